// The employee file meibo.dat, the stored form of the remarks, the wage in
// force on a day, the wage history's order and the ID of a new employee.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/cp932.h"
#include "files/employees.h"
#include "files/kinds.h"
#include "masters/employees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace kotori::files;
using kotori::masters::addWageEntry;
using kotori::masters::appendEmployee;
using kotori::masters::newEmployeeId;
using kotori::masters::wageInForce;
using Status = ReadResult::Status;

namespace {

constexpr int kBlock1 = 140;     // values of block 1 a record
// The 190 are the 140 of block 1, 7 weekday kinds, 1 wage count and the 42 values that follow the
// wage history. A wage entry adds four more: year, month, day and wage. A field added to the
// layout changes this number and every offset computed from it below.
constexpr int kPerRecord = 190;  // values a record without its wage entries

// A record with a distinct value in every stored field, wage entries
// included, and values in the slots that live in memory only.
EmployeeRecord fullRecord(int n, int wageEntries) {
  // The record number n goes into most values, so a value read into the wrong employee or the
  // wrong slot makes the comparison fail. The IDs follow as 100 + n, which is why tests expect
  // "100" for the first employee.
  EmployeeRecord e;
  const QString tag = QString::number(n);
  e.name = QStringLiteral("山田 花子") + tag;
  e.id = 100 + n;
  e.photoPath = QStringLiteral("/home/shop/写真/") + tag + QStringLiteral(".jpg");
  // This fills the slots past kStoredTextSlots too. If the writer put them in the file, the line
  // counts and the comparison with asStored() would show it.
  for (int k = 0; k < kEmployeeTextSlots; ++k) e.texts[k] = QStringLiteral("文%1-%2").arg(n).arg(k);
  e.retired = static_cast<std::int16_t>(n % 2);
  e.homeAddress = {QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("丸の内") + tag};
  e.reservedText1 = QStringLiteral("予備1-") + tag;
  e.emergencyAddress = {QStringLiteral("北海道"), QStringLiteral("札幌市"), QStringLiteral("中央") + tag};
  e.reservedText2 = QStringLiteral("予備2-") + tag;
  for (int j = 0; j < 6; ++j) e.memos[j] = QStringLiteral("メモ%1-%2").arg(n).arg(j);
  // This replaces the memo the loop has just put in that slot, so it must come after the loop. The
  // text goes through storedRemarks() because a raw line break in a value would be split by
  // linesOf() and shift the line offsets.
  e.memos[Remarks] = storedRemarks(QStringLiteral("一行目,続き\r\n二行目"));
  for (int j = 0; j < kChoiceSlots; ++j) e.choices[j] = 1000 * n + j;
  e.managerName = QStringLiteral("店長") + tag;
  for (int j = 0; j < kDateSlots; ++j) {
    e.dateYears[j] = 1990 + j + n;
    e.dateMonths[j] = 1 + (j + n) % 12;
    e.dateDays[j] = 1 + (j * 3 + n) % 28;
  }
  for (int j = 0; j < 6; ++j) e.params[j] = j + n;
  // Slot 3 holds the special kind, which the file shows as 9999. The other slots hold 10 * n + d,
  // so slot 1 of employee 0 is 1 and slot 0 of employee 1 is 10.
  for (int d = 0; d < kWeekdaySlots; ++d) e.weekdayKinds[d] = static_cast<std::int16_t>(d == 3 ? kCannotWork : 10 * n + d);
  // Entry w is dated in the year 2000 + w, so the history is in ascending order. The wages step by
  // 25 from 850.5, values a float holds exactly, so entry 0 appears in the file as "850.5".
  for (int w = 0; w < wageEntries; ++w)
    e.wages.push_back({static_cast<std::int16_t>(2000 + w), static_cast<std::int16_t>(1 + w % 12),
                       static_cast<std::int16_t>(1 + w % 28), 850.5f + 25 * w});
  e.taxColumnKou = 1;
  e.dependants = 2.5 + n;
  for (int j = 0; j < 11; ++j) e.insuranceAmounts[j] = 1234.25f * (j + 1) + n;
  e.hostessTaxation = 1;
  // 0.1f has no exact binary form, so the round trip also checks that the decimal text written for
  // a float reads back as the same float.
  e.reservedSingle1 = 0.1f * (n + 1);
  e.reservedInteger = static_cast<std::int16_t>(-7 - n);
  for (int j = 0; j < 6; ++j) e.allowances[j] = QString::number(1000 * (j + 1) + n);
  for (int j = 0; j < 6; ++j) e.deductions[j] = QString::number(-(100 * (j + 1) + n));
  e.reservedSingle2 = 3.75f + n;
  e.bankName = QStringLiteral("みずほ銀行");
  e.branchName = QStringLiteral("丸の内支店");
  e.accountTypeText = QStringLiteral("普通");
  e.reservedText3 = QStringLiteral("予備3-") + tag;
  e.paymentMethod = static_cast<std::int16_t>(n % 2);
  e.firstTransferState = 2;
  e.accountChangedState = 1;
  e.fixedWageAllBands = 1;
  e.fixedWageAllWeekdays = 0;
  // Times are fractions of a day: 13:30 is 13.5 / 24 = 0.5625. All four are multiples of 1/16, so
  // they are exact in binary and their text is short.
  e.breakStarts = {0.5, 0.75};           // 12:00, 18:00
  e.breakEnds = {0.5625, 0.8125};  // 13:30, 19:30
  return e;
}

// What reading gives back: the memory-only slots come back empty.
EmployeeRecord asStored(EmployeeRecord e) {
  // Expected records must pass through here before they are compared with a record that was read,
  // since fullRecord() fills these slots on purpose.
  for (int k = kStoredTextSlots; k < kEmployeeTextSlots; ++k) e.texts[k].clear();
  e.choices[kChoiceSlots - 1] = 0;
  e.weekdayKinds[kWeekdaySlots - 1] = 0;
  return e;
}

// The list has one number per employee, giving the length of that employee's wage history. {3, 0,
// 5} makes three employees with the IDs 100, 101 and 102, the second without wages.
EmployeeTable department(std::initializer_list<int> wageCounts) {
  EmployeeTable t;
  int n = 0;
  for (int w : wageCounts) t.employees.push_back(fullRecord(n++, w));
  return t;
}

QStringList linesOf(const QByteArray& bytes) {
  QStringList lines = kotori::cp932::decodeLossy(bytes).split(QStringLiteral("\r\n"));
  // The file ends with a line break, so the split leaves one empty string at the end. Dropping it
  // makes the list size equal the number of stored values. Empty input gives an empty list.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// The inverse of linesOf(): each line gets its own line break, the last one included. An empty
// list gives zero bytes, which the damage test uses as its empty file.
QByteArray joinLines(const QStringList& lines) {
  QString text;
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return kotori::cp932::encode(text);
}

// Text values stand in quotes in the file and numbers do not. Quotes inside s are not escaped, so
// this suits plain text only.
QString q(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

}  // namespace

// ---------------------------------------------------------------------------
// meibo.dat

TEST(StaffEmployeeFile, RoundTripOfADepartmentOfThree) {
  const EmployeeTable source = department({3, 0, 5});
  const QByteArray bytes = employeeFileLayout().write(source);

  // Line count: the head, then 190 + 4 per wage entry for each record.
  const QStringList lines = linesOf(bytes);
  // Here that is 1 + 570 + 32 = 603 lines.
  EXPECT_EQ(lines.size(), 1 + 3 * kPerRecord + 4 * (3 + 0 + 5));
  EXPECT_TRUE(bytes.endsWith("\r\n"));

  EmployeeTable back;
  const ReadResult r = employeeFileLayout().read(bytes, back);
  ASSERT_EQ(r.status, Status::Ok) << r.message.toStdString();
  ASSERT_EQ(back.count(), 3);
  // The source is passed through asStored() because its memory-only slots are filled, while those
  // read back are empty.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.employees[i], asStored(source.employees[i])) << "employee " << i;
  // The source and the table read back differ in the memory-only slots, yet give the same bytes,
  // so those slots have no influence on the file.
  EXPECT_EQ(employeeFileLayout().write(back), bytes);
}

// The file is not stored record by record: one block is written for all employees before the next
// block starts. The offsets here pin that order, and files already on disk depend on it.
TEST(StaffEmployeeFile, BlocksFollowEachOtherAcrossAllEmployees) {
  const EmployeeTable source = department({2, 1});
  const QStringList lines = linesOf(employeeFileLayout().write(source));
  // Block 1 of every employee first, each entry whole.
  EXPECT_EQ(lines[0], "2");
  EXPECT_EQ(lines[1], q(source.employees[0].name));
  EXPECT_EQ(lines[2], "100");
  EXPECT_EQ(lines[4], q(source.employees[0].memos[0]));
  EXPECT_EQ(lines[5], "0");  // Params[0] after Memos[0]
  EXPECT_EQ(lines[1 + kBlock1], q(source.employees[1].name));
  EXPECT_EQ(lines[kBlock1], q(QStringLiteral("予備2-0")));  // last of employee 0's block 1
  // Block 2 (weekday kinds) of employee 0, then of employee 1.
  const int block2 = 1 + 2 * kBlock1;
  EXPECT_EQ(lines[block2], "0");
  EXPECT_EQ(lines[block2 + 3], "9999");
  EXPECT_EQ(lines[block2 + 7], "10");  // employee 1, Sunday
  // Block 3: employee 0's count and two entries, then employee 1's.
  const int block3 = block2 + 14;
  EXPECT_EQ(lines.mid(block3, 5), QStringList({"2", "2000", "1", "1", "850.5"}));
  // The first employee's history takes 1 + 2 * 4 = 9 lines, so the next count stands at block3 +
  // 9. Histories vary in length, so later offsets depend on the counts before them.
  EXPECT_EQ(lines[block3 + 9], "1");
  // The last block: break start, end, start, end of the last employee.
  EXPECT_EQ(lines.mid(lines.size() - 4, 4).first(), "0.5");
  EXPECT_EQ(lines.back(), "0.8125");
}

TEST(StaffEmployeeFile, AnEmptyDepartmentIsTheCountAlone) {
  EXPECT_EQ(employeeFileLayout().write(EmployeeTable{}), QByteArray("0\r\n"));
  // The table starts with one employee, so the zero below shows that the read emptied it.
  EmployeeTable t = department({1});
  EXPECT_EQ(employeeFileLayout().read("0\r\n", t).status, Status::Ok);
  EXPECT_EQ(t.count(), 0);
}

TEST(StaffEmployeeFile, AnOlderFileWithOnlyTheFirstBlockLoadsEveryEmployee) {
  const EmployeeTable source = department({2, 3, 1});
  const QStringList lines = linesOf(employeeFileLayout().write(source));
  // The cut falls exactly on the end of block 1, after 1 + 3 * 140 = 421 lines. Ending on a block
  // boundary gives Partial, while the cuts inside a block in DamagedFiles give Failed.
  const QByteArray older = joinLines(lines.mid(0, 1 + 3 * kBlock1));

  EmployeeTable back;
  const ReadResult r = employeeFileLayout().read(older, back);
  EXPECT_EQ(r.status, Status::Partial);
  ASSERT_EQ(back.count(), 3);
  for (int i = 0; i < 3; ++i) {
    const EmployeeRecord& got = back.employees[i];
    // Starting from a default record and copying the fields of block 1 one by one makes the
    // comparison cover the later fields as well: a value left in any of them fails the test.
    EmployeeRecord want;  // block 1 as written, every later field at its default
    const EmployeeRecord& s = source.employees[i];
    want.name = s.name;
    want.id = s.id;
    want.photoPath = s.photoPath;
    want.texts = asStored(s).texts;
    want.retired = s.retired;
    want.homeAddress = s.homeAddress;
    want.reservedText1 = s.reservedText1;
    want.emergencyAddress = s.emergencyAddress;
    want.reservedText2 = s.reservedText2;
    want.memos = s.memos;
    want.choices = asStored(s).choices;
    want.managerName = s.managerName;
    want.dateYears = s.dateYears;
    want.dateMonths = s.dateMonths;
    want.dateDays = s.dateDays;
    want.params = s.params;
    EXPECT_EQ(got, want) << "employee " << i;
  }
}

// Files that end early or hold a bad value, and what the reader keeps.
TEST(StaffEmployeeFile, DamagedFiles) {
  const EmployeeTable source = department({3, 2});
  const QStringList lines = linesOf(employeeFileLayout().write(source));
  const int block2 = 1 + 2 * kBlock1;
  // Each employee stores kStoredWeekdaySlots kinds, one fewer than the slots in memory.
  const int block3 = block2 + 2 * kStoredWeekdaySlots;

  struct Case {
    const char* what;
    // The lines are taken by value, so each case damages its own copy and starts from the intact
    // file.
    std::function<QStringList(QStringList)> damage;
    Status status;
    std::function<void(const EmployeeTable&)> check;
  };
  // Damage in block 1 leaves no employees at all. Damage in a later block also gives Failed, but
  // what was read before it stays and what follows keeps its defaults. Some checks capture source
  // by reference, so it must outlive this vector.
  const std::vector<Case> cases = {
      {"cut inside the first block", [](QStringList l) { return l.mid(0, 1 + kBlock1 + 20); }, Status::Failed,
       [](const EmployeeTable& t) { EXPECT_EQ(t.count(), 0); }},
      {"a bad value in the first block",
       [](QStringList l) { l[2] = "abc"; return l; }, Status::Failed,
       [](const EmployeeTable& t) { EXPECT_EQ(t.count(), 0); }},
      {"more than 1001 employees", [](QStringList l) { l[0] = "1002"; return l; }, Status::Failed,
       [](const EmployeeTable& t) { EXPECT_EQ(t.count(), 0); }},
      {"an empty file", [](QStringList) { return QStringList(); }, Status::Failed,
       [](const EmployeeTable& t) { EXPECT_EQ(t.count(), 0); }},
      {"cut inside the wage history",
       // Employee 0: count 3, entry 0 whole, entry 1 up to its month.
       [block3](QStringList l) { return l.mid(0, block3 + 1 + 4 + 2); }, Status::Failed,
       [&source](const EmployeeTable& t) {
         // The cut keeps the count, the four values of entry 0, and the year and month of entry 1.
         // All weekday kinds come earlier in the file, so both employees still have theirs.
         ASSERT_EQ(t.count(), 2);
         const EmployeeRecord& e = t.employees[0];
         EXPECT_EQ(e.weekdayKinds, asStored(source.employees[0]).weekdayKinds);
         ASSERT_EQ(e.wages.size(), 3u);  // the count read stays
         EXPECT_EQ(e.wages[0], source.employees[0].wages[0]);
         EXPECT_EQ(e.wages[1].year, source.employees[0].wages[1].year);
         EXPECT_EQ(e.wages[1].month, source.employees[0].wages[1].month);
         EXPECT_EQ(e.wages[1].day, 0);
         EXPECT_EQ(e.wages[2], WageEntry{});
         EXPECT_TRUE(t.employees[1].wages.empty());
         EXPECT_EQ(t.employees[1].weekdayKinds, asStored(source.employees[1]).weekdayKinds);
         // fullRecord() sets this to 1, so the 0 proves that the value was not read. The bank name
         // and the break end below are checked for the same reason.
         EXPECT_EQ(e.taxColumnKou, 0);
         EXPECT_TRUE(e.bankName.isEmpty());
         EXPECT_EQ(e.breakEnds[1], 0.0);
         EXPECT_EQ(t.employees[1].name, source.employees[1].name);
       }},
      {"a weekday kind that does not fit an Integer",
       [block2](QStringList l) { l[block2 + 8] = "40000"; return l; }, Status::Failed,
       [&source](const EmployeeTable& t) {
         // The changed line is slot 1 of the second employee, and 40000 is above 32767, the
         // largest 16-bit signed value. Slot 0 just before it was already read and stays at 10.
         ASSERT_EQ(t.count(), 2);
         EXPECT_EQ(t.employees[0].weekdayKinds, asStored(source.employees[0]).weekdayKinds);
         EXPECT_EQ(t.employees[1].weekdayKinds[0], source.employees[1].weekdayKinds[0]);
         EXPECT_EQ(t.employees[1].weekdayKinds[1], 0);
         EXPECT_TRUE(t.employees[0].wages.empty());
         EXPECT_EQ(t.employees[1].id, source.employees[1].id);
       }},
      {"a wage history of more than 1001 entries",
       [block3](QStringList l) { l[block3] = "1002"; return l; }, Status::Failed,
       [](const EmployeeTable& t) {
         // The count is refused before any entry is made, so the history stays empty rather than
         // being cut to the limit.
         ASSERT_EQ(t.count(), 2);
         EXPECT_TRUE(t.employees[0].wages.empty());
         EXPECT_EQ(t.employees[0].weekdayKinds[1], 1);
         EXPECT_EQ(t.employees[0].hostessTaxation, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Four employees are more than any case expects to find, so a record surviving from the
    // earlier load would show up in the count.
    EmployeeTable t = department({1, 1, 1, 1});  // what was loaded before
    const ReadResult r = employeeFileLayout().read(joinLines(c.damage(lines)), t);
    EXPECT_EQ(r.status, c.status) << r.message.toStdString();
    c.check(t);
  }
}

TEST(StaffEmployeeFile, ReadingAnotherDepartmentReplacesTheTable) {
  QTemporaryDir base;
  DataFolder folder(base.path());
  ASSERT_TRUE(folder.ensureDeptFolder(QStringLiteral("本店")));
  ASSERT_TRUE(folder.ensureDeptFolder(QStringLiteral("二号店")));

  EmployeeTable ten;
  // The first department is larger than the second, so rows left over from the first read would
  // show as a count above three.
  for (int i = 0; i < 10; ++i) ten.employees.push_back(fullRecord(i, 1));
  ASSERT_TRUE(writeEmployees(folder, QStringLiteral("本店"), ten));
  ASSERT_TRUE(writeEmployees(folder, QStringLiteral("二号店"), department({0, 0, 0})));

  EmployeeTable table;
  ASSERT_EQ(readEmployees(folder, QStringLiteral("本店"), table).status, Status::Ok);
  EXPECT_EQ(table.count(), 10);
  ASSERT_EQ(readEmployees(folder, QStringLiteral("二号店"), table).status, Status::Ok);
  EXPECT_EQ(table.count(), 3);

  // A department without a file: missing, and no employees.
  ASSERT_TRUE(folder.ensureDeptFolder(QStringLiteral("新店")));
  // A missing file still clears the table. Otherwise the employees of the department read before
  // would appear to belong to this one. The read must not create the file either.
  EXPECT_EQ(readEmployees(folder, QStringLiteral("新店"), table).status, Status::Missing);
  EXPECT_EQ(table.count(), 0);
  EXPECT_FALSE(QFile::exists(folder.deptFolder(QStringLiteral("新店")) + "/meibo.dat"));
}

TEST(StaffEmployeeFile, AFileFromWindowsIsFoundAndWrittenInPlace) {
  QTemporaryDir base;
  DataFolder folder(base.path());
  ASSERT_TRUE(folder.ensureDeptFolder(QStringLiteral("本店")));
  const QString upper = folder.deptFolder(QStringLiteral("本店")) + "/MEIBO.DAT";
  {
    // The inner scope closes the file, which flushes the data to disk before readEmployees() opens
    // it.
    QFile f(upper);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(employeeFileLayout().write(department({1})));
  }
  EmployeeTable t;
  ASSERT_TRUE(readEmployees(folder, QStringLiteral("本店"), t));
  EXPECT_EQ(t.count(), 1);
  t.employees.push_back(fullRecord(1, 0));
  ASSERT_TRUE(writeEmployees(folder, QStringLiteral("本店"), t));
  // On a file system that distinguishes case, writing to a fixed lower-case name would leave two
  // files here, the old one with outdated employees.
  EXPECT_EQ(QDir(folder.deptFolder(QStringLiteral("本店"))).entryList(QDir::Files), QStringList({"MEIBO.DAT"}));
}

TEST(StaffEmployeeFile, TheWriterRefusesWhatTheReaderCouldNotTakeBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("meibo.dat");
  ASSERT_TRUE(writeEmployeeFile(path, department({1})));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  // QFile cannot be opened again while it is open, and the same object is reused at the end to
  // read what is on disk.
  f.close();

  EmployeeTable tooMany;
  tooMany.employees.resize(kMaxEmployees + 1);
  // The refusal must come before the existing file is touched. The bytes compared at the end show
  // that neither failed write changed it.
  EXPECT_FALSE(writeEmployeeFile(path, tooMany));

  EmployeeTable longHistory = department({0});
  longHistory.employees[0].wages.resize(kMaxWageEntries + 1);
  EXPECT_FALSE(writeEmployeeFile(path, longHistory));

  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

TEST(StaffEmployeeFile, TheDataCheckerKnowsTheFile) {
  // The name is given in mixed case, so the lookup must ignore case just as finding the file in a
  // department folder does.
  const FileKind* k = kindOfFile(QStringLiteral("Meibo.dat"), FileKind::Place::Department);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->name, "meibo");
  const QByteArray bytes = employeeFileLayout().write(department({2, 0}));
  QByteArray again;
  // The rewrite reads the bytes and writes them out again, so identical output means that the
  // checker loses nothing from an intact file.
  EXPECT_EQ(k->rewrite(bytes, &again).status, Status::Ok);
  EXPECT_EQ(again, bytes);
  QJsonObject dump;
  ASSERT_TRUE(k->dump(bytes, &dump));
  const QJsonArray employees = dump.value("Employees").toArray();
  ASSERT_EQ(employees.size(), 2);
  EXPECT_EQ(employees[0].toObject().value("Name").toString(), QStringLiteral("山田 花子0"));
  EXPECT_EQ(employees[0].toObject().value("Wages").toArray().size(), 2);
  // The wages are a nested array, but the break times are flat members whose key contains the
  // index in brackets.
  EXPECT_EQ(employees[1].toObject().value("BreakStarts[1]").toDouble(), 0.75);
}

// ---------------------------------------------------------------------------
// Remarks

TEST(StaffRemarks, StoredOnOneLineWithoutCommas) {
  struct Case {
    QString typed, stored, shown;
  };
  // Carriage return and line feed are replaced one by one, so "\n\r" keeps its order. Half-width
  // and full-width commas both become "、", and showing the text does not turn them back: "a,b"
  // comes back as "a、b".
  const std::vector<Case> cases = {
      {"a,b\r\nc", QStringLiteral("a、b∨∧c"), "a、b\r\nc"},
      {QStringLiteral("全角，読点"), QStringLiteral("全角、読点"), QStringLiteral("全角、読点")},
      {"\n\r", QStringLiteral("∧∨"), "\n\r"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storedRemarks(c.typed), c.stored);
    EXPECT_EQ(shownRemarks(c.stored), c.shown);
  }
  // The stored form passes the file unchanged.
  EmployeeTable t = department({0});
  t.employees[0].memos[Remarks] = storedRemarks("a,b\r\nc");
  EmployeeTable back;
  ASSERT_TRUE(employeeFileLayout().read(employeeFileLayout().write(t), back));
  EXPECT_EQ(shownRemarks(back.employees[0].memos[Remarks]), "a、b\r\nc");
}

// ---------------------------------------------------------------------------
// Wage history

namespace {

EmployeeRecord withHistory(std::initializer_list<WageEntry> entries) {
  EmployeeRecord e;
  e.wages = entries;
  return e;
}

}  // namespace

TEST(StaffWage, TheWageInForceOnADay) {
  // The wage in force is that of the last entry dated on or before the day. For 2007-10-17 the
  // entries of April and of 16 October qualify, and the later one gives 1000.5.
  const EmployeeRecord e = withHistory({{2007, 4, 1, 850}, {2007, 10, 16, 1000.5f}, {2008, 1, 1, 1100}});
  struct Case {
    int y, m, d;
    std::optional<float> wage;
  };
  const std::vector<Case> cases = {
      {2007, 3, 31, std::nullopt},  // before the first entry: no rate
      {2007, 4, 1, 850},
      {2007, 10, 15, 850},  // the day before a history date
      {2007, 10, 16, 1000.5f},  // on it
      {2007, 10, 17, 1000.5f},  // after it
      {2007, 12, 31, 1000.5f},
      {2008, 1, 1, 1100},
      {2030, 6, 1, 1100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(c.y).arg(c.m).arg(c.d).toStdString());
    EXPECT_EQ(wageInForce(e, c.y, c.m, c.d), c.wage);
    EXPECT_EQ(wageInForce(e, QDate(c.y, c.m, c.d)), c.wage);
  }
  EXPECT_EQ(wageInForce(EmployeeRecord{}, 2007, 4, 1), std::nullopt);
  // An invalid date gives no wage, even though the employee has a history.
  EXPECT_EQ(wageInForce(e, QDate()), std::nullopt);
}

TEST(StaffWage, EntriesOfTheSameDayKeepTheOrderAdded) {
  EmployeeRecord e = withHistory({{2007, 4, 1, 900}});
  // The result is the index at which the entry was inserted. An equal date goes behind the entries
  // already there, so the wage entered last for a day wins.
  EXPECT_EQ(addWageEntry(e, {2007, 4, 1, 950}), 1);
  EXPECT_EQ(addWageEntry(e, {2007, 4, 1, 1000}), 2);  // after 950: 1000 is in force
  EXPECT_EQ(wageInForce(e, 2007, 4, 1), 1000.0f);
  EXPECT_EQ(addWageEntry(e, {2006, 12, 1, 800}), 0);  // earlier than all: first
  // The order is now 800, 820, 900, 950, 1000. The two lookups below fall before 2007-04-01 and
  // must find 820 and 800.
  EXPECT_EQ(addWageEntry(e, {2007, 1, 10, 820}), 1);
  EXPECT_EQ(wageInForce(e, 2007, 3, 31), 820.0f);
  EXPECT_EQ(wageInForce(e, 2006, 12, 31), 800.0f);

  // This replaces the history with one at its limit. The next entry must be refused without
  // changing the size, because the writer would reject a longer history and the department could
  // no longer be saved.
  e.wages.assign(kMaxWageEntries, WageEntry{2000, 1, 1, 800});
  EXPECT_EQ(addWageEntry(e, {2010, 1, 1, 900}), std::nullopt);
  EXPECT_EQ(e.wages.size(), static_cast<std::size_t>(kMaxWageEntries));
}

// ---------------------------------------------------------------------------
// New employee IDs

TEST(StaffEmployeeId, OneMoreThanCounterPlusOneOrTheHighestId) {
  struct Case {
    std::int32_t counter;
    std::vector<std::int32_t> ids;
    std::int32_t id;
  };
  // The ID is max(counter + 1, highest ID) + 1. Counter 10 with ID 30 gives max(11, 30) + 1 = 31,
  // counter 40 gives max(41, 30) + 1 = 42, and counter 10 with no employees gives 12.
  const std::vector<Case> cases = {
      {10, {30}, 31}, {40, {30}, 42}, {10, {}, 12}, {5, {1, 3, 5}, 7}, {0, {1, 3, 5}, 6}, {30, {30, 2}, 32},
  };
  for (const Case& c : cases) {
    EmployeeTable t;
    for (std::int32_t id : c.ids) {
      EmployeeRecord e;
      e.id = id;
      t.employees.push_back(e);
    }
    // newEmployeeId() also stores the new ID in the counter, so it needs a variable it can change.
    std::int32_t counter = c.counter;
    EXPECT_EQ(newEmployeeId(counter, t), c.id) << "counter " << c.counter;
    EXPECT_EQ(counter, c.id);
  }
}

TEST(StaffEmployeeId, AppendingGivesIdsTwoApartAndStopsWhenFull) {
  EmployeeTable t;
  std::int32_t counter = 10;
  EXPECT_EQ(appendEmployee(t, counter), 0);
  EXPECT_EQ(appendEmployee(t, counter), 1);
  ASSERT_EQ(t.count(), 2);
  EXPECT_EQ(t.employees[0].id, 12);
  // The first call moved the counter to 12, so the second takes max(13, 12) + 1 = 14.
  EXPECT_EQ(t.employees[1].id, 14);
  EXPECT_TRUE(t.employees[1].name.isEmpty());

  t.employees.resize(kMaxEmployees);
  counter = 50;
  EXPECT_EQ(appendEmployee(t, counter), std::nullopt);
  EXPECT_EQ(t.count(), kMaxEmployees);
  // A refused append leaves the counter alone, so no ID is used up for an employee that was not
  // added.
  EXPECT_EQ(counter, 50);
}
