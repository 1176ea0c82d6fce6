// The transfer run of the payroll list as a user answers it, on a data
// folder and a bank database: the questions in their order, the file written
// only after every check, the confirmation into meibo.dat and kt.dat, and
// `kotori-data transfer` writing the same bytes.
#include <gtest/gtest.h>

#include "test_support.h"
#include "transfer_fixture.h"

#include "files/attendance.h"
#include "files/confirmedpay.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/transferfees.h"
#include "files/transferrecords.h"
#include "masters/bankdb.h"
#include "pay/stampexceptions.h"
#include "transfer/transferflow.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::transfer;
using A = ui::Dialogs::Answer;

namespace {

// A file that is missing or cannot be opened gives the same empty bytes as an empty file. Where
// that difference matters the tests ask for the file's existence or size instead.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const char* name) { return bytesOf(QStringLiteral(KOTORI_FIXTURES "/zengin/") + QString::fromUtf8(name)); }

// Stands in for the two dialogs that ask for the fee pattern and the transfer date. An empty
// optional is the user's cancel. The pattern counts from 0, while the command line counts from 1,
// so 0 here and --fee-pattern 1 there mean the same fees and lead to the same file.
struct ScriptedAnswers : TransferRunAnswers {
  std::optional<int> pattern = 0;
  std::optional<TransferDate> date = TransferDate{2007, 6, 25};
  int patternAsked = 0;
  std::vector<std::array<int, 4>> dateAsked;  // list year, list month, preset month, preset day
  std::optional<int> pickFeePattern() override {
    ++patternAsked;
    return pattern;
  }
  // The preset is only recorded; the scripted date is returned whatever the run proposed. A test
  // that cares about the preset looks in dateAsked.
  std::optional<TransferDate> pickDate(int y, int m, int pm, int pd) override {
    dateAsked.push_back({y, m, pm, pd});
    return date;
  }
};

// The shared transfer office (transfer_fixture.h) as a data folder: June
// 2007 of 本店 with 鈴木 and 山田 confirmed, the fees in fkts.dat and the
// banks in a bank database.
struct TransferOffice {
  // Has to stay the first member: the data folder, the bank path and the output path are built
  // from it in the order of declaration. As members are destroyed in reverse, it also removes the
  // folder only after the bank database object is gone.
  QTemporaryDir dir;
  files::DataFolder folder{dir.path()};
  const QString deptName = QStringLiteral("本店");
  files::DeptList depts;
  files::EmployeeTable staff;
  // Goes by position with staff.employees: 150000 is 鈴木's, 200000 is 山田's. Another order or length
  // in one of the two would give an employee the wrong pay.
  std::vector<std::optional<std::int64_t>> nets{150000, 200000};
  files::TransferFeeTable fees;
  QString bankPath = dir.filePath(QStringLiteral("db2.sqlite"));
  masters::BankDatabase banks{bankPath, QString(), QStringLiteral("transferrun")};
  ui::ScriptedDialogs dialogs;
  ScriptedAnswers answers;
  TransferRunState state;
  QString out = dir.filePath(QStringLiteral("zengin.dat"));
  std::vector<QString> printed;

  // Builds the office twice over, in memory for runTransfer and as files for the tool, which gets
  // only paths. The two have to agree, or the tests that expect the same bytes from both would
  // fail. The department's folder is made first, because the roster and the month's files are
  // written into it.
  TransferOffice() {
    QDir().mkpath(folder.deptFolder(deptName));
    files::DeptRecord d;
    d.name = deptName;
    d.id = 1;
    transfer_fixture::setTransferAccount(d);
    depts.records.push_back(d);
    files::buildSharedLists(depts);
    // EXPECT and not ASSERT: the fatal form returns from the function, which gtest does not allow
    // in a constructor. A failed write is therefore reported and the set-up goes on.
    EXPECT_TRUE(files::writeDeptList(folder, depts).ok);

    staff.employees = {transfer_fixture::suzuki(), transfer_fixture::yamada()};
    EXPECT_TRUE(files::writeEmployees(folder, deptName, staff).ok);

    // The list's net pays come from the month's confirmed pay.
    files::ConfirmedPayMonth kkd;
    files::AttendanceMonth sif;
    // One confirmed pay and one attendance row for each employee, with the same id in both. The
    // pay is taken from nets, so the figures in the file are those that a run in memory gets.
    for (std::size_t i = 0; i < staff.employees.size(); ++i) {
      files::ConfirmedPayRecord r;
      r.employeeId = staff.employees[i].id;
      r.grossPay = r.taxableAmount = r.netPay = std::int32_t(*nets[i]);
      r.totalWage = r.netPay;
      kkd.records.push_back(r);
      files::AttendanceRow row;
      row.employeeId = staff.employees[i].id;
      sif.rows.push_back(row);
    }
    EXPECT_TRUE(files::writeConfirmedPays(files::confirmedPayPath(folder, deptName, 2007, 6), kkd).ok);
    EXPECT_TRUE(files::writeAttendanceMonth(files::attendancePath(folder, deptName, 2007, 6), sif).ok);

    transfer_fixture::setPatternOneFees(fees);
    EXPECT_TRUE(files::writeTransferFees(folder, fees).ok);

    // The database has to be open before it is filled, as the fill works on this connection. It
    // reports by text: an empty string means that it went well.
    EXPECT_TRUE(banks.open()) << banks.lastError().toStdString();
    const QString filled = transfer_fixture::fillBankDatabase(banks.database());
    EXPECT_TRUE(filled.isEmpty()) << filled.toStdString();
  }

  // The context holds pointers into this office, so it must not outlive it, and depts.records must
  // not grow while it is in use, since that could move the record it points to. The default day,
  // 28 June 2007, lies in the list's own month, so the question about first transfers is offered.
  TransferRunContext context(const QDate& today = QDate(2007, 6, 28)) {
    TransferRunContext c;
    c.folder = folder;
    c.dept = &depts.records[0];
    c.employees = &staff;
    c.netPays = &nets;
    c.fees = &fees;
    c.banks = &banks;
    c.workYear = 2007;
    c.workMonth = 6;
    c.today = today;
    // Day 25 in the list's month. The second number is how many months later the pay falls: with
    // {10, 1} a December list is paid on 10 January.
    c.payDay = {25, 0};
    c.startFolder = dir.path();
    return c;
  }
  // The hooks only note what would be printed, with the number of transfers for the statement and
  // the transfer month for the cover sheet. state belongs to the office, so a second run on the
  // same office starts with what the first one left there.
  TransferRunOutcome run(const QDate& today = QDate(2007, 6, 28)) {
    TransferRunHooks hooks;
    hooks.printStatement = [this](const TransferRunSummary& s) { printed.push_back("statement " + QString::number(s.transferCount)); };
    hooks.printCoverSheet = [this](const TransferRunSummary& s) { printed.push_back("cover " + QString::number(s.date.month)); };
    return runTransfer(context(today), state, dialogs, answers, hooks);
  }
  // Reads the roster back from the disk. Compared with staff it shows which marks were saved and
  // which exist only in memory.
  files::EmployeeTable savedStaff() {
    files::EmployeeTable t;
    files::readEmployees(folder, deptName, t);
    return t;
  }
  QString ktPath() const { return files::transferRecordPath(folder, deptName, 2007, 6); }
};

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

// The arguments go over as a list without a shell, so the kanji department name and the paths need
// no quoting. Output and errors are kept apart because the tests look for messages on standard
// error.
ToolRun tool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(TransferRun, AWholeRunAnsweredYes) {
  TransferOffice o;
  o.answers.pattern = 0;
  // In order: the output file, Yes to separators, Ok to the done message, Yes to the first
  // transfers, Yes to keeping the record, Yes to the statement and No to the cover sheet. An added
  // or moved question shifts every answer after it, which is why allScripted and unusedAnswers are
  // checked as well.
  o.dialogs.choose(o.out).answer(A::Yes).answer(A::Ok).answer(A::Yes).answer(A::Yes).answer(A::Yes).answer(A::No);
  EXPECT_EQ(o.run(), TransferRunOutcome::Written);
  EXPECT_TRUE(o.dialogs.allScripted()) << o.dialogs.problems().toStdString();
  EXPECT_EQ(o.dialogs.unusedAnswers(), 0);
  EXPECT_EQ(o.dialogs.messageTexts(),
            QStringList({transferTexts::kSeparatorQuestion, transferTexts::kDone, transferTexts::kFirstTransferQuestion,
                         transferTexts::kKeepQuestion, transferTexts::kStatementQuestion,
                         transferTexts::kCoverSheetQuestion}));
  EXPECT_EQ(o.dialogs.log[0].filter, transferTexts::kDatFilter);
  EXPECT_EQ(o.dialogs.messages()[3].title, transferTexts::kKeepTitle);
  ASSERT_EQ(o.answers.dateAsked.size(), 1u);
  EXPECT_EQ(o.answers.dateAsked[0], (std::array<int, 4>{2007, 6, 6, 25}));

  EXPECT_EQ(bytesOf(o.out), fixture("two-employees-crlf.dat"));
  EXPECT_FALSE(QFileInfo::exists(o.out + ".new"));
  EXPECT_EQ(o.printed, (std::vector<QString>{"statement 2"}));
  // 200000 less a fee of 420 is 199580, and 150000 less 525 is 149475; together they make 349055.
  EXPECT_EQ(o.state.summary.transferTotal, 349055);

  // Confirmed: 山田's first transfer is done, 鈴木's changed account too.
  const files::EmployeeTable saved = o.savedStaff();
  EXPECT_EQ(saved.employees[1].firstTransferState, 1);
  EXPECT_EQ(saved.employees[0].accountChangedState, 0);
  EXPECT_EQ(o.staff.employees[1].firstTransferState, 1);
  files::TransferRecordMonth kt;
  ASSERT_TRUE(files::readTransferRecords(o.ktPath(), kt).ok());
  // Each record starts with the id, the net pay, the fee and the amount sent. The one of 200000
  // comes first although 山田 is second in the roster, so the order here is not that of
  // staff.employees.
  EXPECT_EQ(kt.records, (std::vector<files::TransferRecord>{{115, 200000, 420, 199580, 9, 12},
                                                            {107, 150000, 525, 149475, 9, 34}}));

  // The next run of the month writes new code 0 for both.
  o.dialogs = {};
  // The file of the first run is still there, so the first Yes allows it to be overwritten. The No
  // after it leaves out the separators, and the offsets below depend on that.
  o.dialogs.choose(o.out).answer(A::Yes).answer(A::No).answer(A::Ok).answer(A::No).answer(A::No).answer(A::No).answer(A::No);
  EXPECT_EQ(o.run(), TransferRunOutcome::Written);
  const QByteArray again = bytesOf(o.out);
  // Without separators each record is 120 bytes and record 0 comes before the employees. Their new
  // codes are therefore at 120 + 90 = 210 and 240 + 90 = 330; with CR LF each record would push
  // the next one two bytes further.
  EXPECT_EQ(again.mid(1 * 120 + 90, 1), "0");
  EXPECT_EQ(again.mid(2 * 120 + 90, 1), "0");
}

TEST(TransferRun, UnconfirmedMarksStayInMemoryOnly) {
  TransferOffice o;
  // The first No is for the separators, the second for the first transfers. The Yes after it keeps
  // the month's record, so the two decisions are shown to be independent: kt.dat is written
  // although the marks are not confirmed.
  o.dialogs.choose(o.out).answer(A::No).answer(A::Ok).answer(A::No).answer(A::Yes).answer(A::No).answer(A::No);
  EXPECT_EQ(o.run(), TransferRunOutcome::Written);
  EXPECT_EQ(bytesOf(o.out), fixture("two-employees.dat"));
  // 2 means written to a file but not yet confirmed. A Yes would turn the first transfer into 1
  // and the changed account into 0, and save both; after the No the roster on the disk still has
  // its 0.
  EXPECT_EQ(o.staff.employees[1].firstTransferState, 2);
  EXPECT_EQ(o.staff.employees[0].accountChangedState, 2);
  EXPECT_EQ(o.savedStaff().employees[1].firstTransferState, 0);
  EXPECT_TRUE(QFileInfo::exists(o.ktPath()));
}

TEST(TransferRun, CancelsAndStopsWriteNothing) {
  {  // the pattern dialog cancelled: nothing else is asked
    TransferOffice o;
    o.answers.pattern.reset();
    EXPECT_EQ(o.run(), TransferRunOutcome::Cancelled);
    EXPECT_TRUE(o.answers.dateAsked.empty());
    EXPECT_TRUE(o.dialogs.log.empty());
  }
  {  // the date cancelled, then the file dialog cancelled
    TransferOffice o;
    o.answers.date.reset();
    EXPECT_EQ(o.run(), TransferRunOutcome::Cancelled);
    EXPECT_TRUE(o.dialogs.log.empty());
    o.answers.date = TransferDate{2007, 6, 25};
    // An empty path is a cancelled file dialog. The log then has one entry, the file dialog
    // itself, because the run before it on the same office stopped at the date without opening
    // any.
    o.dialogs.choose(QString());
    EXPECT_EQ(o.run(), TransferRunOutcome::Cancelled);
    EXPECT_EQ(o.dialogs.log.size(), 1u);
  }
  {  // a file that exists: No asks again, Yes overwrites
    TransferOffice o;
    QFile f(o.out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // No to overwriting leads back to the file dialog, so a second path has to be scripted before
    // the Yes. After that come No to separators, Ok to the done message and four times No to the
    // remaining questions.
    o.dialogs.choose(o.out).answer(A::No).choose(o.out).answer(A::Yes).answer(A::No).answer(A::Ok).answer(A::No).answer(A::No).answer(A::No).answer(A::No);
    EXPECT_EQ(o.run(), TransferRunOutcome::Written);
    EXPECT_TRUE(o.dialogs.allScripted()) << o.dialogs.problems().toStdString();
    EXPECT_EQ(bytesOf(o.out), fixture("two-employees.dat"));
  }
  {  // a kanji holder name: the message names the employee; the old file stays
    TransferOffice o;
    QFile f(o.out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    o.staff.employees[1].text(files::AccountHolder) = "山田 太郎";
    // Yes to overwriting and No to separators, then Ok to the error message. The old content must
    // survive even this Yes, because the records are checked before the output file is touched.
    o.dialogs.choose(o.out).answer(A::Yes).answer(A::No).answer(A::Ok);
    EXPECT_EQ(o.run(), TransferRunOutcome::Stopped);
    EXPECT_EQ(bytesOf(o.out), "old");
    const QStringList texts = o.dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[2].startsWith("データエラー　ID：15")) << texts[2].toStdString();
    EXPECT_TRUE(texts[2].contains("口座名義"));
    // Marks are set only by a run that gets its file written. If a stopped run set them, a later
    // confirmation would count a first transfer that was never sent.
    EXPECT_EQ(o.staff.employees[1].firstTransferState, 0);  // nobody marked
    EXPECT_TRUE(o.state.notPaid.empty());
  }
}

// The first-transfer question comes when the list shows this month, or when
// the transfer falls in the month after the list's (pay day next month).
TEST(TransferRun, FirstTransferQuestionAlsoForPayNextMonth) {
  // Today in June is enough by itself, and so is a transfer in July. On 5 July a transfer dated 29
  // June meets neither condition, and on 1 August a transfer on 10 August is already two months
  // after the list.
  struct Case {
    QDate today;
    TransferDate date;
    bool asked;
  };
  for (const Case& c : std::vector<Case>{{QDate(2007, 6, 28), {2007, 6, 25}, true},
                                         {QDate(2007, 7, 5), {2007, 7, 10}, true},
                                         {QDate(2007, 7, 5), {2007, 6, 29}, false},
                                         {QDate(2007, 8, 1), {2007, 8, 10}, false}})
    EXPECT_EQ(offersFirstTransferConfirmation(2007, 6, c.today, c.date), c.asked) << c.today.toString().toStdString();
  // The month after December is January of the next year, so a comparison of bare month numbers
  // would fail here.
  EXPECT_TRUE(offersFirstTransferConfirmation(2007, 12, QDate(2008, 1, 9), {2008, 1, 10}));
  EXPECT_EQ(transferYear(2007, 12, 1, 10), 2008);
  EXPECT_EQ(transferYear(2007, 6, 6, 25), 2007);

  // The date dialog opens on the pay day, in the next month when paid then.
  EXPECT_EQ(presetTransferDate(2007, 6, {25, 0}), std::make_pair(6, 25));
  EXPECT_EQ(presetTransferDate(2007, 12, {10, 1}), std::make_pair(1, 10));
  // With no pay day set the preset is day 31 of the list's own month, also in April: the day is
  // not fitted to the month's length.
  EXPECT_EQ(presetTransferDate(2007, 4, {0, 0}), std::make_pair(4, 31));

  TransferOffice o;
  o.answers.date = TransferDate{2007, 7, 10};
  // Today is 5 July, so only the transfer date in July brings up the question. The Yes in third
  // place answers it, and the saved roster shows that it was really asked.
  o.dialogs.choose(o.out).answer(A::No).answer(A::Ok).answer(A::Yes).answer(A::No).answer(A::No).answer(A::No);
  EXPECT_EQ(o.run(QDate(2007, 7, 5)), TransferRunOutcome::Written);
  EXPECT_TRUE(o.dialogs.allScripted()) << o.dialogs.problems().toStdString();
  EXPECT_EQ(o.savedStaff().employees[1].firstTransferState, 1);
}

TEST(TransferRun, ConfirmationLeavesADamagedRosterAlone) {
  TransferOffice o;
  const QString meibo = o.folder.deptFile(o.deptName, "meibo.dat");
  QFile f(meibo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // An opening quote that is never closed makes the roster unreadable.
  f.write("\"broken\r\n");
  f.close();
  o.staff.employees[1].firstTransferState = 2;
  const QString problem = confirmFirstTransfers(o.folder, o.deptName, o.staff);
  EXPECT_TRUE(problem.contains("meibo.dat")) << problem.toStdString();
  EXPECT_EQ(bytesOf(meibo), "\"broken\r\n");
  // The mark in memory stays at 2 as well, so memory does not claim a confirmation that the disk
  // lacks. The returned text names the file, and the file keeps its bytes.
  EXPECT_EQ(o.staff.employees[1].firstTransferState, 2);
}

TEST(TransferDataTool, WritesWhatTheRunWrites) {
  TransferOffice o;
  // The tool is a process of its own and opens the same file, so this connection is closed first.
  o.banks.close();
  ToolRun r = tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0625", "--fee-pattern", "1",
                    "--separators", "--bank-db", o.bankPath, o.out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(bytesOf(o.out), fixture("two-employees-crlf.dat"));
  const QString plain = o.dir.filePath("plain.dat");
  // The two options have changed places and --separators is gone: their order does not matter, and
  // without the switch the records follow each other directly.
  r = tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--fee-pattern", "1", "--date", "0625",
            "--bank-db", o.bankPath, plain});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(bytesOf(plain), fixture("two-employees.dat"));
  EXPECT_EQ(o.savedStaff().employees[1].firstTransferState, 0);  // no data file changes

  // A paid-by-hand employee is listed on standard error.
  o.staff.employees[0].paymentMethod = 1;
  // The tool sees only the files, so a change to staff has no effect on it until the roster is
  // written.
  ASSERT_TRUE(files::writeEmployees(o.folder, o.deptName, o.staff).ok);
  r = tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0625", "--fee-pattern", "1",
            "--bank-db", o.bankPath, plain});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("paid by hand: 鈴木 花子\t")) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("not paid:")) << r.err.toStdString();

  // The run's own message, exit 1, nothing written.
  o.staff.employees[1].text(files::AccountHolder) = "山田";
  // The holder name is now kanji, which cannot go into the transfer file. This is an error in the
  // data and ends with exit code 1; the wrong arguments further down end with 2.
  ASSERT_TRUE(files::writeEmployees(o.folder, o.deptName, o.staff).ok);
  const QString none = o.dir.filePath("none.dat");
  r = tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0625", "--fee-pattern", "1",
            "--bank-db", o.bankPath, none});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("データエラー　ID：15")) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(none));

  // Usage errors.
  EXPECT_EQ(tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0230", "--fee-pattern", "1",
                  "--bank-db", o.bankPath, none}).exitCode, 2);
  // The patterns count from 1 here, and 8 is past the last one.
  EXPECT_EQ(tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0625", "--fee-pattern", "8",
                  "--bank-db", o.bankPath, none}).exitCode, 2);
  EXPECT_EQ(tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0625", "--fee-pattern", "1",
                  "--bank-db", o.dir.filePath("missing.sqlite"), none}).exitCode, 2);
  // A file that is no SQLite database is refused and left as it is.
  const QString empty = o.dir.filePath("empty.sqlite");
  // Opening for writing is enough to create the file with no bytes in it. SQLite takes such a file
  // for a new database and would fill it at the first write, so the size of 0 checked below shows
  // that the tool did not.
  QFile(empty).open(QIODevice::WriteOnly);
  EXPECT_EQ(tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0625", "--fee-pattern", "1",
                  "--bank-db", empty, none}).exitCode, 2);
  EXPECT_EQ(QFileInfo(empty).size(), 0);
  EXPECT_FALSE(QFileInfo::exists(none));
}

TEST(TransferDataTool, LeavesTheBankDatabaseByteForByte) {
  // A database as an older seed made it: without the indexes and the record
  // of shared names that a read-write open adds.
  TransferOffice o;
  {
    // The query lives in a block of its own so that it is gone before the database is closed; Qt
    // warns about a connection that is closed down while queries still use it.
    QSqlQuery q(o.banks.database());
    ASSERT_TRUE(q.exec("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
    QStringList triggers;
    while (q.next()) triggers << q.value(0).toString();
    // The names are collected and the select is finished before anything is dropped, as SQLite can
    // refuse a change of the schema while a statement is still reading.
    q.finish();
    for (const QString& t : triggers) ASSERT_TRUE(q.exec("DROP TRIGGER \"" + t + "\"")) << t.toStdString();
    for (const char* sql : {"DROP TABLE \"共有漢字金融機関名\"", "DROP TABLE \"共有漢字支店名\"",
                            "DROP INDEX \"支店コード_漢字支店名\"", "DROP INDEX \"金融機関コード_漢字金融機関名\""})
      ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql << q.lastError().text().toStdString();
  }
  o.banks.close();
  const QByteArray before = bytesOf(o.bankPath);
  // Hidden files are listed too, so a journal or a temporary file left beside the database would
  // show up in the second listing.
  const QStringList beside = QDir(o.dir.path()).entryList(QDir::Files | QDir::Hidden);
  const ToolRun r = tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0625", "--fee-pattern",
                          "1", "--separators", "--bank-db", o.bankPath, o.out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(bytesOf(o.out), fixture("two-employees-crlf.dat"));
  EXPECT_EQ(bytesOf(o.bankPath), before);
  // entryList sorts by name, and the new name is simply put at the end. That fits because
  // zengin.dat sorts after db2.sqlite; an output name from the front of the alphabet would fail
  // here although nothing is wrong.
  EXPECT_EQ(QDir(o.dir.path()).entryList(QDir::Files | QDir::Hidden), beside + QStringList{QFileInfo(o.out).fileName()});
}

TEST(TransferDataTool, AnOutputThatIsALinkIsRefused) {
  TransferOffice o;
  o.banks.close();
  // out.dat names the department list.
  const QString deptList = o.folder.rootFile("misena.dat");
  const QByteArray before = bytesOf(deptList);
  const QString link = o.dir.filePath("link.dat");
  ASSERT_TRUE(QFile::link(deptList, link));
  const ToolRun r = tool({"transfer", o.folder.dataRoot(), o.deptName, "2007", "6", "--date", "0625", "--fee-pattern",
                          "1", "--bank-db", o.bankPath, link});
  // Exit code 1 and not 2: the arguments are well formed, it is the output that is refused. Both
  // ends are checked afterwards, as the department list must keep its bytes and the link must not
  // have been replaced by a plain file.
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_FALSE(r.err.isEmpty());
  EXPECT_EQ(bytesOf(deptList), before);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// Days whose stamps do not pair are named before anything of the run;
// いいえ (the default) ends it with nothing asked or written, はい goes on.
TEST(TransferRun, DaysWithAMissingStampAreNamedFirst) {
  TransferOffice o;
  pay::MissingStamps backIn;
  backIn.missing[pay::BackIn] = true;
  const std::vector<pay::NamedExceptions> days = {{QStringLiteral("山田 太郎"), {{QDate(2007, 6, 21), backIn}}}};
  TransferRunContext c = o.context();
  // The lambda holds days by reference, so days has to live as long as the context is used. It
  // gets the run's own dialogs, which puts its question into the same log as the others.
  c.goOnFirst = [&days](ui::Dialogs& d) { return pay::goOnDespiteExceptions(days, d); };
  o.dialogs.answer(A::No);
  EXPECT_EQ(runTransfer(c, o.state, o.dialogs, o.answers), TransferRunOutcome::Cancelled);
  EXPECT_EQ(o.answers.patternAsked, 0);
  EXPECT_FALSE(QFile::exists(o.out));
  ASSERT_EQ(o.dialogs.messages().size(), 1u);
  EXPECT_EQ(o.dialogs.messages()[0].defaultButton, 1);
  EXPECT_TRUE(o.dialogs.messages()[0].text.contains(QStringLiteral("山田 太郎　6月21日　再入の打刻なし")));

  // Cancelling the pattern ends the second run right after the question about the stamps, so
  // nothing more has to be scripted. The count of 1 below comes from this run alone, as the first
  // one never got that far.
  o.answers.pattern = std::nullopt;
  o.dialogs.answer(A::Yes);
  EXPECT_EQ(runTransfer(c, o.state, o.dialogs, o.answers), TransferRunOutcome::Cancelled);
  EXPECT_EQ(o.answers.patternAsked, 1);
}
