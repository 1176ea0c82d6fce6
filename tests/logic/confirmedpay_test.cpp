// The confirmed-pay month file kkd<y><m>.dat (its layout, round trips, older
// and damaged files, the data checker) and confirming, showing and deleting
// an employee's confirmed pay with their questions.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/confirmedpay.h"
#include "files/kinds.h"
#include "pay/confirmedpay.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::files;
using namespace kotori::pay;
using Status = ReadResult::Status;
using Answer = ui::Dialogs::Answer;

namespace {

// A record whose every value differs from its neighbours, so that a value in
// the wrong place shows.
ConfirmedPayRecord sampleRecord(int n) {
  // The hours are multiples of 1/8 and 1/16, which a float holds exactly, so they survive the way
  // through text and can be compared with ==. A stamp is 1000 n + 10 d + c; with c at most 8 no
  // two cells of a record are equal, and for the largest n used here, 9, the value still fits 16
  // bits.
  ConfirmedPayRecord r;
  r.employeeId = 100 + n;
  r.dependants = static_cast<std::int16_t>(n % 5);
  r.taxColumnKou = static_cast<std::int16_t>(n % 2);
  r.daysWorked = static_cast<std::int16_t>(10 + n);
  for (std::size_t k = 0; k < 8; ++k) {
    r.workTimes[k] = 0.125f * float(k + 1) + float(n);
    r.amounts[k] = 1000.f * float(k + 1) + float(n);
  }
  for (std::size_t k = 0; k < 7; ++k) r.outTimes[k] = 0.0625f * float(k + 1) + float(n);
  for (std::size_t k = 0; k < 5; ++k) {
    r.allowanceAmounts[k] = 10.f + float(k) + float(n);
    r.insuranceAmounts[k] = 20.f + float(k) + float(n);
    r.deductionAmounts[k] = 30.f + float(k) + float(n);
  }
  r.totalWage = 200000 + n;
  r.allowanceTotal = 201 + n;
  r.grossPay = 202 + n;
  r.insuranceTotal = 203 + n;
  r.taxableAmount = 204 + n;
  r.incomeTax = 205 + n;
  r.deductionTotal = 206 + n;
  r.netPay = 207 + n;
  for (std::size_t d = 0; d < kConfirmedStampRows; ++d)
    for (std::size_t c = 0; c < kConfirmedStampColumns; ++c)
      r.stamps[d][c] = static_cast<std::int16_t>(1000 * n + 10 * int(d) + int(c));
  r.wageDescription = QStringLiteral(" 時給 ¥1,0%1").arg(n);
  r.overtimePay = 300 + n;
  r.spareLong = 400 + n;
  return r;
}

// Latin-1 maps each byte to one character, so the CP932 bytes of the wage text pass through here
// and joined() unchanged. The empty piece after the final line end is dropped, which makes the
// size of the list the number of lines in the file.
QStringList linesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Reverses linesOf(), including the line end after the last line. Tests cut or alter the list in
// between to make older or damaged files.
QByteArray joined(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1(); }

// Creates the parent folders as well. An ASSERT leaves only this helper, so the calling test
// carries on after a failure here.
void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray get(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

}  // namespace

// ---- The file --------------------------------------------------------------

TEST(ConfirmedPayFile, LayoutOfOneRecord) {
  // A single record makes line numbers equal to positions within the record plus one. With more
  // records each block holds the values of all of them before the next block starts, as the line
  // counts in OlderFilesHoldOnlyTheFirstBlocks show.
  ConfirmedPayMonth m;
  m.records.push_back(sampleRecord(1));
  const QStringList l = linesOf(confirmedPayBytes(m));
  ASSERT_EQ(l.size(), 1 + kConfirmedPayLinesPerRecord);
  auto at = [&](int line) { return l[line - 1]; };  // 1-based, as the file is read
  EXPECT_EQ(at(1), "1");
  EXPECT_EQ(at(2), "101");      // EmployeeId
  EXPECT_EQ(at(3), "1");        // Dependants
  EXPECT_EQ(at(5), "11");       // DaysWorked
  EXPECT_EQ(at(6), "200001");   // TotalWage
  EXPECT_EQ(at(13), "208");     // NetPay
  EXPECT_EQ(at(14), "1.125");   // WorkTimes[0]
  EXPECT_EQ(at(15), "1001");    // Amounts[0]
  EXPECT_EQ(at(27), "7001");    // Amounts[6]
  EXPECT_EQ(at(28), "11");      // AllowanceAmounts[0]
  EXPECT_EQ(at(29), "21");      // InsuranceAmounts[0]
  EXPECT_EQ(at(30), "31");      // DeductionAmounts[0]
  EXPECT_EQ(at(42), "35");      // DeductionAmounts[4]
  // Stamps column by column: Stamps[d][c] on line 43 + 32 c + d.
  for (int c : {0, 1, 8})
    for (int d : {0, 1, 31}) EXPECT_EQ(at(43 + 32 * c + d), QString::number(1000 + 10 * d + c)) << d << "," << c;
  EXPECT_EQ(at(331), "1.0625");  // OutTimes[0]
  EXPECT_EQ(at(337), "1.4375");  // OutTimes[6]
  EXPECT_EQ(confirmedPayBytes(m).split('\n')[337], QByteArray("\" \x8E\x9E\x8B\x8B \\1,01\"\r"));  // CP932 text
  EXPECT_EQ(at(339), "2");       // WorkTimes[7]
  EXPECT_EQ(at(340), "8001");    // Amounts[7]
  EXPECT_EQ(at(341), "301");     // OvertimePay
  EXPECT_EQ(at(342), "401");     // SpareLong

  EXPECT_EQ(confirmedPayBytes(ConfirmedPayMonth{}), QByteArray("0\r\n"));
}

TEST(ConfirmedPayFile, RoundTripKeepsEveryField) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kkd20076.dat"));
  ConfirmedPayMonth m;
  for (int n = 0; n < 3; ++n) m.records.push_back(sampleRecord(n));
  ASSERT_TRUE(writeConfirmedPays(path, m));
  EXPECT_EQ(linesOf(get(path)).size(), 1 + 3 * kConfirmedPayLinesPerRecord);
  ConfirmedPayMonth back;
  const ReadResult r = readConfirmedPays(path, back);
  EXPECT_EQ(r.status, Status::Ok) << r.message.toStdString();
  EXPECT_EQ(back, m);

  // back still holds three records from the first read, so a count of 0 also shows that reading
  // replaces the old content.
  ASSERT_TRUE(writeConfirmedPays(path, ConfirmedPayMonth{}));
  EXPECT_EQ(readConfirmedPays(path, back).status, Status::Ok);
  EXPECT_EQ(back.count(), 0);
}

// Files of earlier versions end after block 1 (or a later block) and load
// with the rest empty; they may be written back. One that ends inside a
// block is damaged and keeps what it read.
TEST(ConfirmedPayFile, OlderFilesHoldOnlyTheFirstBlocks) {
  ConfirmedPayMonth m;
  for (int n = 0; n < 2; ++n) m.records.push_back(sampleRecord(n));
  const QStringList full = linesOf(confirmedPayBytes(m));
  const int n = 2;
  struct Case {
    const char* name;
    int lines;  // the first lines kept
    bool hasOutTimes, hasWageText;
    Status status;
  };
  const Case cases[] = {
      {"head and block 1", 1 + 329 * n, false, false, Status::Partial},
      {"to block 2", 1 + 336 * n, true, false, Status::Partial},
      {"to block 3", 1 + 337 * n, true, true, Status::Partial},
      {"cut inside block 4", 1 + 337 * n + 3, true, true, Status::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfirmedPayMonth back;
    // This record must not survive in any case; every record expected below comes from m.
    back.records.push_back(sampleRecord(9));  // a month loaded before
    const ReadResult r = readConfirmedPays(joined(full.mid(0, c.lines)), back);
    EXPECT_EQ(r.status, c.status) << r.message.toStdString();
    // Even the failed case stays usable, because the first blocks were read whole.
    EXPECT_TRUE(r.usable());
    ASSERT_EQ(back.count(), n);
    // The pairs of workTimes[7] and amounts[7] for all records come first in this block, so record
    // i finds them at positions 2i and 2i + 1. With three values present, record 1 keeps its hours
    // (3 > 2) but loses its amount (3 <= 3). The overtime pay comes after all the pairs and is
    // missing in every case.
    const int block4Values = std::max(0, c.lines - (1 + 337 * n));
    for (int i = 0; i < n; ++i) {
      ConfirmedPayRecord want = m.records[std::size_t(i)];
      if (!c.hasOutTimes) want.outTimes = {};
      if (!c.hasWageText) want.wageDescription.clear();
      if (block4Values <= 2 * i) want.workTimes[7] = 0;
      if (block4Values <= 2 * i + 1) want.amounts[7] = 0;
      want.overtimePay = 0;
      want.spareLong = 0;
      EXPECT_EQ(back.records[std::size_t(i)], want) << "record " << i;
    }
  }
  // Such a file is written back whole.
  ConfirmedPayMonth old;
  readConfirmedPays(joined(full.mid(0, 1 + 329 * n)), old);
  // An old month becomes a full one as soon as it is saved: the writer puts out all blocks, with
  // the defaults for what the old file did not have.
  EXPECT_EQ(linesOf(confirmedPayBytes(old)).size(), 1 + kConfirmedPayLinesPerRecord * n);
}

TEST(ConfirmedPayFile, DamagedAndMissingFiles) {
  ConfirmedPayMonth m;
  for (int n = 0; n < 2; ++n) m.records.push_back(sampleRecord(n));
  const QStringList full = linesOf(confirmedPayBytes(m));

  QStringList badBlock1 = full;
  badBlock1[100] = QStringLiteral("x");
  QStringList badBlock4 = full;
  // Index 675 is the first value of block 4, the hours of record 0. Blocks 1 to 3 have been read
  // by then, which is why both records stay.
  badBlock4[1 + 337 * 2] = QStringLiteral("12:30");
  QStringList tooMany = full;
  // The count is checked against the limit of 1001 records, so a file that claims more is rejected
  // as a whole.
  tooMany[0] = QStringLiteral("1002");
  struct Case {
    const char* name;
    QByteArray bytes;
    int recordsKept;
  };
  const Case cases[] = {
      {"block 1 short", joined(full.mid(0, 1 + 329 * 2 - 1)), 0},
      {"not a number in block 1", joined(badBlock1), 0},
      {"count above 1001", joined(tooMany), 0},
      {"empty file", QByteArray(), 0},
      // A bad value in a later block is damage, not an older file: what was
      // read before it stays.
      {"not a number in block 4", joined(badBlock4), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfirmedPayMonth back;
    back.records.push_back(sampleRecord(9));
    EXPECT_EQ(readConfirmedPays(c.bytes, back).status, Status::Failed);
    EXPECT_EQ(back.count(), c.recordsKept);
  }
  QTemporaryDir dir;
  // Starts with the two records of m, so the count of 0 below shows that a missing file clears the
  // table instead of leaving it alone.
  ConfirmedPayMonth back = m;
  EXPECT_EQ(readConfirmedPays(dir.filePath(QStringLiteral("kkd20241.dat")), back).status, Status::Missing);
  EXPECT_EQ(back.count(), 0) << "a missing month leaves no records of another month";

  ConfirmedPayMonth full1002;
  // One record over the limit. The writer refuses before it creates the file, so no partial month
  // is left behind.
  full1002.records.resize(1002);
  EXPECT_FALSE(writeConfirmedPays(dir.filePath(QStringLiteral("kkd20242.dat")), full1002));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kkd20242.dat"))));
}

TEST(ConfirmedPayFile, NamesAndTheDataChecker) {
  // The month is not padded with a zero, so June has a shorter name than December. The checker has
  // to accept both lengths, and it matches names in either case of letters.
  EXPECT_EQ(confirmedPayFileName(2007, 6), "kkd20076.dat");
  EXPECT_EQ(confirmedPayFileName(2007, 12), "kkd200712.dat");
  ASSERT_NE(findKind(QStringLiteral("kkd")), nullptr);
  EXPECT_EQ(kindOfFile(QStringLiteral("kkd200712.dat"), FileKind::Place::Department), findKind(QStringLiteral("kkd")));
  EXPECT_EQ(kindOfFile(QStringLiteral("KKD20076.DAT"), FileKind::Place::Department), findKind(QStringLiteral("kkd")));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kkd20076.dat"));
  ConfirmedPayMonth m;
  m.records = {sampleRecord(1), sampleRecord(2)};
  ASSERT_TRUE(writeConfirmedPays(path, m));
  // Runs the real data tool as a separate process and returns its exit code with what it printed.
  // The wait ends after 30 seconds.
  auto tool = [](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
    p.waitForFinished(30000);
    return std::pair{p.exitCode(), p.readAllStandardOutput()};
  };
  const auto [dumpCode, dump] = tool({"dump", "kkd", path});
  ASSERT_EQ(dumpCode, 0);
  const QJsonObject content = QJsonDocument::fromJson(dump).object().value("content").toObject();
  EXPECT_EQ(content.value("Count").toInt(), 2);
  const QJsonObject second = content.value("Records").toArray().at(1).toObject();
  EXPECT_EQ(second.value("EmployeeId").toInt(), 102);
  EXPECT_EQ(second.value("OvertimePay").toInt(), 302);
  // The text is back in Unicode here, with ¥ where the file has the backslash byte.
  EXPECT_EQ(second.value("WageDescription").toString(), QStringLiteral(" 時給 ¥1,02"));

  const QString copy = dir.filePath(QStringLiteral("copy.dat"));
  EXPECT_EQ(tool({"roundtrip", "kkd", path, copy}).first, 0);
  // Byte equality is stricter than comparing the values: number format, quoting and line ends must
  // come out the same too.
  EXPECT_EQ(get(copy), get(path));
}

// ---- Confirming, showing and deleting -------------------------------------

namespace {

// Sets how many stamp rows computed() supplies and how many confirmedView() is asked for. The
// records have 32 rows, so with 30 days the rows 0 and 31 belong to no day of the period.
constexpr int kPeriodDays = 30;

// dependants is a double as in the employee record, while the confirmed record stores a 16-bit
// integer; the value 2.5 in a test below shows how it is rounded.
EmployeeRecord employee(std::int32_t id, double dependants = 0, std::int16_t kou = 1) {
  EmployeeRecord e;
  e.id = id;
  e.name = QStringLiteral("社員%1").arg(id);
  e.dependants = dependants;
  e.taxColumnKou = kou;
  return e;
}

// What a calculation shows for an employee: figures that tell employees apart.
ShownPay computed(int n) {
  ShownPay p;
  p.daysWorked = 20;
  for (std::size_t k = 0; k < 7; ++k) {
    p.bandHours[k] = 0.25f * float(k + 1) + float(n);
    p.outingHours[k] = 0.03125f * float(k + 1) + float(n);
    p.bandAmounts[k] = 1000 * std::int64_t(k + 1) + n;
  }
  p.overtimeHours = 0.5f + float(n);
  p.overtimePay = 3000 + n;
  p.totalWage = 180000 + n;
  p.allowanceAmounts = {500, 1000, 0, 2000};
  p.allowanceTotal = 13000;
  p.grossPay = 193000 + n;
  p.insuranceAmounts = {9000, 15000, 0, 1200};
  p.insuranceTotal = 25200;
  p.taxableAmount = 157800 + n;
  p.incomeTax = 3400;
  p.deductionAmounts = {1000, 0, 0, 0};
  p.deductionTotal = 1000;
  p.netPay = 163400 + n;
  // Entry d - 1 belongs to day d, while a record stores the day in row d. The minute equals the
  // day, so a row shifted by one shows, and the last cell carries n.
  for (int d = 1; d <= kPeriodDays; ++d)
    p.stamps.push_back({std::int16_t(9), std::int16_t(d % 60), 0, 0, 0, 0, std::int16_t(18), std::int16_t(n)});
  p.wageText = QStringLiteral(" 時給 ¥1,050");
  return p;
}

// A data folder of its own for each test, removed when the object goes. dir has to stay above
// folder, because members are initialised in the order of declaration and folder takes its path
// from dir.
struct Month {
  QTemporaryDir dir;
  DataFolder folder{dir.path()};
  const QString dept = QStringLiteral("本店");
  QString path() const { return confirmedPayPath(folder, dept, 2024, 6); }
  // Takes the dialogs because loading a damaged month shows a message; the test must have queued
  // an answer for it beforehand. A missing file loads as an empty book without one.
  ConfirmedPayBook load(ui::Dialogs& dialogs) {
    ConfirmedPayBook b;
    b.load(folder, dept, 2024, 6, dialogs);
    return b;
  }
  void write(const ConfirmedPayMonth& m) {
    EXPECT_TRUE(folder.ensureDeptFolder(dept));
    ASSERT_TRUE(writeConfirmedPays(path(), m));
  }
  // Reads the file again instead of asking the book, so tests can check that memory and disk
  // agree. It expects a whole file and reports a failure for an older or damaged one.
  ConfirmedPayMonth onDisk() const {
    ConfirmedPayMonth m;
    EXPECT_TRUE(readConfirmedPays(path(), m).ok());
    return m;
  }
};

}  // namespace

TEST(ConfirmPay, NewEmployeeIsAddedAtTheEnd) {
  Month month;
  ConfirmedPayMonth before;
  before.records = {sampleRecord(1), sampleRecord(2)};
  month.write(before);
  ui::ScriptedDialogs dialogs;
  ConfirmedPayBook book = month.load(dialogs);
  const EmployeeRecord e = employee(7, 2.5, 1);
  // Answers are queued before the call that uses them. A new employee causes just one dialog, the
  // notice at the end; an overwrite question would find this Ok in its place.
  dialogs.answer(Answer::Ok);
  EXPECT_EQ(confirmPay(book, &e, computed(0), dialogs), ConfirmOutcome::Done);
  EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().toStdString();
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("確定データを作成しました")});
  EXPECT_EQ(dialogs.log.at(0).title, ui::kAppTitle);

  const ConfirmedPayMonth disk = month.onDisk();
  EXPECT_EQ(disk, book.month());
  ASSERT_EQ(disk.count(), 3);
  EXPECT_EQ(disk.records[0], before.records[0]);
  EXPECT_EQ(disk.records[1], before.records[1]);
  const ConfirmedPayRecord& r = disk.records[2];
  const ShownPay p = computed(0);
  EXPECT_EQ(r.employeeId, 7);
  // Half to even takes 2.5 down to 2, where rounding half up would store 3.
  EXPECT_EQ(r.dependants, 2);  // 2.5 half to even
  EXPECT_EQ(r.taxColumnKou, 1);
  EXPECT_EQ(r.daysWorked, 20);
  EXPECT_EQ(r.workTimes[4], p.bandHours[4]);
  EXPECT_EQ(r.workTimes[7], p.overtimeHours);
  EXPECT_EQ(r.outTimes[5], p.outingHours[5]);
  EXPECT_EQ(r.amounts[6], 7000.f);
  // Overtime pay is stored twice, as the eighth amount in floating point and as the integer
  // overtimePay.
  EXPECT_EQ(r.amounts[7], 3000.f);  // the overtime pay
  EXPECT_EQ(r.overtimePay, 3000);
  EXPECT_EQ(r.totalWage, 180000);
  EXPECT_EQ(r.allowanceAmounts[3], 2000.f);
  // The calculation has four allowances, so the fifth place keeps the 0 of a fresh record.
  EXPECT_EQ(r.allowanceAmounts[4], 0.f);
  EXPECT_EQ(r.insuranceAmounts[1], 15000.f);
  EXPECT_EQ(r.deductionAmounts[0], 1000.f);
  EXPECT_EQ(r.grossPay, 193000);
  EXPECT_EQ(r.taxableAmount, 157800);
  EXPECT_EQ(r.incomeTax, 3400);
  EXPECT_EQ(r.netPay, 163400);
  // Row 0 is not used; day 1 goes to row 1 and day 30 to row 30. The period has no 31st day, so
  // row 31 stays zero, and so does the ninth column, which a calculation does not supply.
  EXPECT_EQ(r.stamps[0], (std::array<std::int16_t, 9>{}));
  EXPECT_EQ(r.stamps[1], (std::array<std::int16_t, 9>{9, 1, 0, 0, 0, 0, 18, 0, 0}));
  EXPECT_EQ(r.stamps[30][1], 30);
  EXPECT_EQ(r.stamps[31], (std::array<std::int16_t, 9>{}));
  EXPECT_EQ(r.wageDescription, QStringLiteral(" 時給 ¥1,050"));
  EXPECT_EQ(r.spareLong, 0);
}

TEST(ConfirmPay, OverwriteAsksAndKeepsThePlace) {
  Month month;
  ConfirmedPayMonth before;
  before.records = {sampleRecord(1), sampleRecord(2), sampleRecord(3)};
  month.write(before);
  const QByteArray bytes = get(month.path());
  // Number 102 is the second of three records, so both neighbours can be checked for changes.
  const EmployeeRecord e = employee(102);  // sampleRecord(2)

  ui::ScriptedDialogs no;
  ConfirmedPayBook book = month.load(no);
  no.answer(Answer::No);
  EXPECT_EQ(confirmPay(book, &e, computed(0), no), ConfirmOutcome::Declined);
  ASSERT_EQ(no.log.size(), 1u);
  const auto& q = no.log[0];
  EXPECT_EQ(q.text, QStringLiteral("既に確定給料データがあります。上書きしますか"));
  EXPECT_EQ(q.title, QStringLiteral("上書き確認"));
  EXPECT_EQ(q.buttons, ui::Dialogs::Buttons::YesNo);
  EXPECT_EQ(q.icon, ui::Dialogs::Icon::Question);
  // After No, the file and the table in memory are both as before; the question is asked before
  // anything is changed.
  EXPECT_EQ(get(month.path()), bytes);
  EXPECT_EQ(book.month(), before);

  ui::ScriptedDialogs yes;
  // Two dialogs follow here, the overwrite question and then the notice that the record was made.
  yes.answer(Answer::Yes).answer(Answer::Ok);
  EXPECT_EQ(confirmPay(book, &e, computed(5), yes), ConfirmOutcome::Done);
  EXPECT_EQ(yes.messageTexts().last(), QStringLiteral("確定データを作成しました"));
  const ConfirmedPayMonth disk = month.onDisk();
  ASSERT_EQ(disk.count(), 3);
  EXPECT_EQ(disk.records[0], before.records[0]);
  EXPECT_EQ(disk.records[2], before.records[2]);
  const ConfirmedPayRecord& r = disk.records[1];
  EXPECT_EQ(r.employeeId, 102);
  // computed(5) gives 163400 + 5. Together with the 5 in the stamp row of day 1 this shows that
  // the new calculation was stored.
  EXPECT_EQ(r.netPay, 163405);
  EXPECT_EQ(r.stamps[1][7], 5);
  // What confirming does not set keeps its value.
  EXPECT_EQ(r.spareLong, before.records[1].spareLong);
  // Rows 0 and 31 lie outside the 30 days, so the old stamps stay. The fifth allowance stays as
  // well, unlike for a new employee, whose record starts from zeros.
  EXPECT_EQ(r.stamps[31], before.records[1].stamps[31]);
  EXPECT_EQ(r.stamps[0], before.records[1].stamps[0]);
  EXPECT_EQ(r.allowanceAmounts[4], before.records[1].allowanceAmounts[4]);
}

// Confirming while a confirmed record is shown stores that record's own
// hours, whatever was calculated last (possibly for another employee).
TEST(ConfirmPay, AShownRecordIsStoredWithItsOwnHours) {
  Month month;
  ConfirmedPayMonth before;
  before.records = {sampleRecord(1)};
  month.write(before);
  ui::ScriptedDialogs dialogs;
  ConfirmedPayBook book = month.load(dialogs);
  const EmployeeRecord e = employee(101, 1);
  dialogs.answer(Answer::Ok);
  // Showing the record needs an Ok for its notice. The index it returns points into
  // book.month().records.
  const auto index = confirmedRecordToShow(book, e, dialogs);
  ASSERT_EQ(index, 0);
  const ConfirmedView view = confirmedView(book.month().records[0], e, kPeriodDays);

  dialogs.answer(Answer::Yes).answer(Answer::Ok);
  // view.pay takes the place of a calculation, so the hours and amounts travel from the record to
  // the view and back without being worked out again.
  EXPECT_EQ(confirmPay(book, &e, view.pay, dialogs), ConfirmOutcome::Done);
  const ConfirmedPayRecord r = month.onDisk().records.at(0);
  EXPECT_EQ(r.workTimes, before.records[0].workTimes);
  EXPECT_EQ(r.outTimes, before.records[0].outTimes);
  for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(r.amounts[k], before.records[0].amounts[k]);
  // The sample holds 8001 in amounts[7] but 301 in overtimePay. The view shows overtimePay, so
  // confirming replaces the 8001 by 301 and the two fields agree afterwards.
  EXPECT_EQ(r.amounts[7], float(before.records[0].overtimePay));  // 残業手当 as shown
  EXPECT_EQ(r.netPay, before.records[0].netPay);
  // Rows 1 to 30 are written from the view. Rows 0 and 31 and the ninth column match because
  // confirming leaves them as they were.
  EXPECT_EQ(r.stamps, before.records[0].stamps);
}

TEST(ConfirmPay, RefusedWithoutTaxFigureWhenFullAndWithoutEmployee) {
  Month month;
  ui::ScriptedDialogs dialogs;
  ConfirmedPayBook book = month.load(dialogs);
  const EmployeeRecord e = employee(1);

  // The check for an employee comes before any dialog, so nothing is logged and no answer is
  // needed.
  EXPECT_EQ(confirmPay(book, nullptr, computed(0), dialogs), ConfirmOutcome::NoEmployee);
  EXPECT_TRUE(dialogs.log.empty());

  // After printing the statement the question comes first.
  dialogs.answer(Answer::No);
  EXPECT_EQ(confirmAfterPrinting(book, &e, computed(0), dialogs), ConfirmOutcome::Declined);
  EXPECT_EQ(dialogs.log.back().text, QStringLiteral("このデータを確定給料に保存しますか"));
  EXPECT_EQ(dialogs.log.back().title, QStringLiteral("保存確認"));
  EXPECT_EQ(dialogs.log.back().buttons, ui::Dialogs::Buttons::YesNo);

  ShownPay noTax = computed(0);
  // Without a tax table there is neither income tax nor net pay, and both are empty, not 0.
  // Confirming then refuses and shows taxProblem, so that no record without these figures reaches
  // the file.
  noTax.incomeTax.reset();
  noTax.netPay.reset();
  noTax.taxProblem = QStringLiteral("源泉徴収税額表 tax.csv がありません");
  // Yes is for the question whether to save, Ok for the message that refuses it.
  dialogs.answer(Answer::Yes).answer(Answer::Ok);
  EXPECT_EQ(confirmAfterPrinting(book, &e, noTax, dialogs), ConfirmOutcome::Refused);
  EXPECT_TRUE(dialogs.messageTexts().last().contains(QStringLiteral("tax.csv")));
  EXPECT_FALSE(QFile::exists(month.path()));

  ConfirmedPayMonth fullMonth;
  // The ids start at 1000, so employee 1 has no record among them and would have to be added.
  for (int i = 0; i < kMaxConfirmedPays; ++i) {
    fullMonth.records.emplace_back();
    fullMonth.records.back().employeeId = 1000 + i;
  }
  month.write(fullMonth);
  // The month was written past the old book, which knows nothing of it; a fresh load is needed
  // before the limit can apply.
  book = month.load(dialogs);
  dialogs.answer(Answer::Ok);
  EXPECT_EQ(confirmPay(book, &e, computed(0), dialogs), ConfirmOutcome::Refused);
  EXPECT_TRUE(dialogs.messageTexts().last().contains(QStringLiteral("1001"))) << dialogs.transcript().toStdString();
  EXPECT_EQ(month.onDisk().count(), kMaxConfirmedPays);
  // An employee with a record can still be confirmed again.
  const EmployeeRecord last = employee(1000 + kMaxConfirmedPays - 1);
  dialogs.answer(Answer::Yes).answer(Answer::Ok);
  EXPECT_EQ(confirmPay(book, &last, computed(0), dialogs), ConfirmOutcome::Done);
}

// A file that exists but cannot be read is named and never written over;
// a failed write keeps the table and says so.
TEST(ConfirmPay, DamagedFileIsNeverOverwrittenAndFailedWritesAreReported) {
  Month month;
  month.write(ConfirmedPayMonth{{sampleRecord(1), sampleRecord(2)}});
  QStringList lines = linesOf(get(month.path()));
  lines[100] = QStringLiteral("壊れた");
  put(month.path(), joined(lines));
  const QByteArray damaged = get(month.path());

  ui::ScriptedDialogs dialogs;
  dialogs.answer(Answer::Ok);
  ConfirmedPayBook book = month.load(dialogs);
  ASSERT_EQ(dialogs.messageTexts().size(), 1);
  EXPECT_TRUE(dialogs.messageTexts()[0].contains(QStringLiteral("kkd20246.dat"))) << dialogs.transcript().toStdString();
  EXPECT_FALSE(book.writable());

  const EmployeeRecord e = employee(101);
  // One answer is enough: the refusal is the only dialog, with no question before it.
  dialogs.answer(Answer::Ok);
  EXPECT_EQ(confirmPay(book, &e, computed(0), dialogs), ConfirmOutcome::Refused);
  EXPECT_TRUE(dialogs.messageTexts().last().contains(QStringLiteral("kkd20246.dat")));
  EXPECT_EQ(get(month.path()), damaged);

  // A later block damaged: the records read show, but nothing is written.
  lines = linesOf(confirmedPayBytes(ConfirmedPayMonth{{sampleRecord(1), sampleRecord(2)}}));
  lines[1 + 337 * 2] = QStringLiteral("x");  // block 4
  put(month.path(), joined(lines));
  const QByteArray laterDamage = get(month.path());
  dialogs.answer(Answer::Ok);
  book = month.load(dialogs);
  EXPECT_EQ(book.month().count(), 2);
  // Employee 101 is in the table this time. The delete question still comes first and the refusal
  // follows, so two answers are used.
  dialogs.answer(Answer::Yes).answer(Answer::Ok);
  EXPECT_EQ(deleteConfirmedPay(book, &e, dialogs), ConfirmOutcome::Refused);
  EXPECT_EQ(get(month.path()), laterDamage);
  // Also catches a dialog that came without an answer in the script.
  EXPECT_TRUE(dialogs.allScripted()) << dialogs.transcript().toStdString();

  // The folder is gone when the write comes: the table stays as it was.
  Month other;
  other.write(ConfirmedPayMonth{{sampleRecord(1)}});
  ui::ScriptedDialogs d2;
  ConfirmedPayBook b2 = other.load(d2);
  const QString folder = other.folder.deptFolder(other.dept);
  ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral("-moved")));
  // A plain file now bears the name of the folder, so the write cannot succeed by creating the
  // folder again.
  put(folder, "a file where the folder was");
  const EmployeeRecord newcomer = employee(5);
  d2.answer(Answer::Ok);
  EXPECT_EQ(confirmPay(b2, &newcomer, computed(0), d2), ConfirmOutcome::WriteFailed);
  EXPECT_TRUE(d2.messageTexts().last().contains(QStringLiteral("保存できませんでした"))) << d2.transcript().toStdString();
  // The new record was meant to be the second. Since the save failed the table has one record
  // still, so the screen does not show as confirmed what is not on disk.
  EXPECT_EQ(b2.month(), (ConfirmedPayMonth{{sampleRecord(1)}}));
}

TEST(DeleteConfirmedPay, AsksThenRemovesAndTheRestMoveUp) {
  Month month;
  month.write(ConfirmedPayMonth{{sampleRecord(1), sampleRecord(2), sampleRecord(3)}});
  ui::ScriptedDialogs dialogs;
  ConfirmedPayBook book = month.load(dialogs);

  // No employee shown: nothing, not even the question.
  EXPECT_EQ(deleteConfirmedPay(book, nullptr, dialogs), ConfirmOutcome::NoEmployee);
  EXPECT_TRUE(dialogs.log.empty());

  // Asked even without a record; then nothing is written and nothing said.
  const QByteArray bytes = get(month.path());
  const EmployeeRecord stranger = employee(55);
  // Only Yes is queued: whether a record exists is looked up after the question, and finding none
  // is not reported in a dialog.
  dialogs.answer(Answer::Yes);
  EXPECT_EQ(deleteConfirmedPay(book, &stranger, dialogs), ConfirmOutcome::NoRecord);
  ASSERT_EQ(dialogs.log.size(), 1u);
  EXPECT_EQ(dialogs.log[0].text, QStringLiteral("本当に削除しますか？"));
  EXPECT_EQ(dialogs.log[0].title, QStringLiteral("確定データ削除"));
  EXPECT_EQ(dialogs.log[0].buttons, ui::Dialogs::Buttons::YesNo);
  EXPECT_EQ(dialogs.log[0].icon, ui::Dialogs::Icon::Question);
  EXPECT_EQ(get(month.path()), bytes);

  const EmployeeRecord first = employee(101);
  dialogs.answer(Answer::No);
  EXPECT_EQ(deleteConfirmedPay(book, &first, dialogs), ConfirmOutcome::Declined);
  EXPECT_EQ(get(month.path()), bytes);

  dialogs.answer(Answer::Yes).answer(Answer::Ok);
  EXPECT_EQ(deleteConfirmedPay(book, &first, dialogs), ConfirmOutcome::Done);
  EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("確定データを削除しました"));
  // The count on the first line goes down with the records.
  EXPECT_EQ(linesOf(get(month.path())).first(), "2");
  EXPECT_EQ(month.onDisk(), (ConfirmedPayMonth{{sampleRecord(2), sampleRecord(3)}}));
  // The book has dropped the record too, so later calls work on the same indexes as the file.
  EXPECT_EQ(book.month(), month.onDisk());
  EXPECT_TRUE(dialogs.allScripted()) << dialogs.transcript().toStdString();
}

TEST(ShowConfirmedPay, NoticeTextsAndGrid) {
  Month month;
  ConfirmedPayRecord r = sampleRecord(0);
  // Hours are stored as fractions of a day: 0.25 is 6:00 and 0.0625 is 1:30. The first five bands
  // add up to 0.4375 days, which is 10:30; the 12:00 and 6:00 of the last two are set so that
  // counting them by mistake would show.
  r.workTimes = {0.25f, 0.125f, 0.0f, 0.0625f, 0.f, 0.5f, 0.25f, 0.125f};  // bands 10.5 hours
  // 1.25 days must read 30:00, since the hours are a total and do not start again at 24.
  r.outTimes = {0.5f, 1.25f, 0, 0, 0, 0, 0};
  r.amounts[0] = 6000;
  r.stamps = {};
  r.stamps[1] = {9, 0, 12, 0, 13, 0, 18, 30, 0};
  r.dependants = 2;
  r.taxColumnKou = 1;
  month.write(ConfirmedPayMonth{{r}});
  ui::ScriptedDialogs dialogs;
  ConfirmedPayBook book = month.load(dialogs);

  EmployeeRecord e = employee(100, 0, 0);
  e.wages = {{2007, 4, 1, 850.f}, {2008, 10, 16, 900.5f}};
  // An employee without a record gets no index and no notice, so the caller can go on to the
  // calculated figures.
  EXPECT_EQ(confirmedRecordToShow(book, employee(77), dialogs), std::nullopt);
  EXPECT_TRUE(dialogs.log.empty());
  dialogs.answer(Answer::Ok);
  ASSERT_EQ(confirmedRecordToShow(book, e, dialogs), 0);
  EXPECT_TRUE(dialogs.messageTexts()[0].startsWith(QStringLiteral("給料確定データがあるので、そちらを表示します。")));

  const ConfirmedView v = confirmedView(book.month().records[0], e, kPeriodDays);
  EXPECT_EQ(v.texts.bandHours[0], "6:00");
  EXPECT_EQ(v.texts.bandHours[1], "3:00");
  EXPECT_EQ(v.texts.bandHours[3], "1:30");
  EXPECT_EQ(v.texts.bandHours[5], "12:00");
  EXPECT_EQ(v.texts.bandHours[7], "3:00");  // overtime
  EXPECT_EQ(v.texts.workingHours, "10:30") << "労働時間 is the five bands, as the computed display shows it";
  EXPECT_EQ(v.texts.outingHours[1], "30:00");
  EXPECT_EQ(v.texts.bandAmounts[0], "6000");
  EXPECT_EQ(v.texts.totalWage, "200000");
  EXPECT_EQ(v.texts.totals[0], "300");     // 残業手当 from OvertimePay
  EXPECT_EQ(v.texts.totals[7], "207");     // 差し引き支給額
  EXPECT_EQ(v.texts.allowances[0], "10");
  EXPECT_EQ(v.pay.wageText, QStringLiteral(" 時給 ¥1,00"));
  // The employee now has 0 dependants and no tax column mark, the record 2 and 1. The view shows
  // what held when the pay was confirmed.
  EXPECT_EQ(v.dependants, "2");            // the record's, not the employee's
  EXPECT_TRUE(v.taxColumnKou);
  ASSERT_EQ(v.texts.stamps.size(), std::size_t(kPeriodDays));
  // Row 1 of the record is day 1 and comes first in the view, which has one row per day of the
  // period and leaves out the ninth column.
  EXPECT_EQ(v.texts.stamps[0], (std::array<QString, 8>{"9", "0", "12", "0", "13", "0", "18", "30"}));
  for (std::size_t d = 1; d < v.texts.stamps.size(); ++d)
    for (const QString& cell : v.texts.stamps[d]) EXPECT_EQ(cell, "0");
  // The rates are listed newest first although the employee record holds them oldest first, and a
  // fraction of a yen appears only where there is one.
  EXPECT_EQ(v.wageHistory, (QStringList{QStringLiteral("2008年10月16日～900.5円"), QStringLiteral("2007年4月1日～850円")}));
}

TEST(HoursText, WholeHoursColonMinutes) {
  struct Case {
    float days;
    const char* text;
  };
  const Case cases[] = {
      {0.f, "0:00"},
      {0.5f, "12:00"},
      {1.25f, "30:00"},
      {1.5f, "36:00"},
      {float(8.5 / 24), "8:30"},
      {float((8 * 60 + 5) / 1440.0), "8:05"},
      {float(1 - 0.1 / 86400), "24:00"},    // a tenth of a second short of a day
      {float(2 - 0.4 / 86400), "48:00"},
      {float((100 * 60 + 59) / 1440.0), "100:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(hoursText(c.days), QString::fromLatin1(c.text)) << c.days;
  // The timecard CSV keeps minutes without a leading zero.
  EXPECT_EQ(csvHoursText(hoursText(float((8 * 60 + 5) / 1440.0))), "8:5");
  EXPECT_EQ(csvHoursText(hoursText(0.f)), "0:0");
}
