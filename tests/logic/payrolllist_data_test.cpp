// kotori-data payroll on a department's data folder: the table the window
// shows on opening the month, as JSON.
#include <gtest/gtest.h>

#include "datatool_support.h"
#include "test_support.h"
#include "payroll_support.h"

#include "files/attendance.h"
#include "files/closingdays.h"
#include "files/confirmedpay.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "files/timecardsettings.h"
#include "pay/timecardperiod.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;

namespace {

using datatool_support::tool;
using datatool_support::ToolRun;

// Sets only the two hours; the minutes and the outing stamps keep the defaults of AttendanceDay.
// The time records below read day(9, 18) back as 9:00 to 18:00 with no break.
files::AttendanceDay day(int inH, int outH) {
  files::AttendanceDay d;
  d.clockInHour = static_cast<std::int16_t>(inH);
  d.clockOutHour = static_cast<std::int16_t>(outH);
  return d;
}

// A department 本店 with closing day 20: June 2024 runs from 21 May to 20 June.
// Two forms; 青木 (hourly) and 千葉 (daily) computed, 馬場 confirmed, and an
// attendance row of an employee no longer in the roster.
struct DataFolderFixture {
  // Declared before folder, which is initialised from dir.path(): members are built in the order
  // of declaration. Destruction runs the other way, so the directory is removed last.
  QTemporaryDir dir;
  files::DataFolder folder{dir.path()};
  const QString dept = QStringLiteral("本店");

  // Writes the whole data folder through the program's own writers, so the tool run later reads
  // real files. The checks are EXPECT because the fatal ASSERT macros return from the function,
  // which a constructor does not allow.
  explicit DataFolderFixture(bool namedBands = true) {
    QDir().mkpath(folder.deptFolder(dept));
    files::DeptList depts;
    files::DeptRecord rec;
    rec.name = dept;
    rec.id = 1;
    depts.records.push_back(rec);
    files::buildSharedLists(depts);
    EXPECT_TRUE(files::writeDeptList(folder, depts).ok);

    files::ClosingDays closing;
    closing.workClosingDay = 20;
    EXPECT_TRUE(files::writeClosingDays(folder, dept, closing).ok);
    // With these bands a day from 9 to 18 counts 9 hours, all in the band from 9 o'clock, and 1
    // hour of it is overtime, as no automatic break is taken off.
    files::TimeBandSettings bands = payroll_support::shopBands();
    // Clears only the names; the start hours stay, so both variants of the fixture split the same
    // stamps into the same times.
    if (!namedBands) bands.bandNames = {};  // as a new department's are
    EXPECT_TRUE(files::writeTimeBands(folder, dept, bands).ok);
    files::PayDaySetting payDay;
    payDay.payDayOfMonth = 25;
    EXPECT_TRUE(files::writePayDay(folder, dept, payDay).ok);
    EXPECT_TRUE(files::writeTimecardSettings(folder, files::TimecardSettings{}).ok);
    files::EmploymentFormList forms;
    forms.forms = {{10, "正社員", "正"}, {20, "パート", "パ"}};
    EXPECT_TRUE(files::writeEmploymentForms(folder, dept, forms).ok);

    files::EmployeeTable roster;
    // Adds an employee with both wage entries and returns a reference into the vector, for the
    // caller to fill in the rest.
    auto add = [&](std::int32_t id, const char* name, int payType, std::int32_t form) -> files::EmployeeRecord& {
      files::EmployeeRecord e;
      e.id = id;
      e.name = QString::fromUtf8(name);
      e.text(files::EmployeeNumber) = QString::number(100 + id);
      e.params[files::PayType] = payType;
      e.choices[files::EmploymentFormId] = form;
      e.wages.push_back(files::WageEntry{2024, 1, 1, 1000});
      e.wages.push_back(files::WageEntry{2024, 6, 1, 1100});  // a raise within the period
      roster.employees.push_back(e);
      return roster.employees.back();
    };
    // The references handed out by add hold only while the vector does not reallocate. The room
    // for four covers the three employees added here; raise it before adding more than that.
    roster.employees.reserve(4);
    files::EmployeeRecord& a = add(1, "青木", 0, 10);
    // Transport is paid per day worked: 300 yen over 14 days gives the 4200 expected in 交通費.
    a.allowances[0] = "300";
    a.insuranceAmounts[0] = 5000;
    a.taxColumnKou = 1;
    add(2, "馬場", 1, 20).text(files::MonthlyWage) = "250000";
    files::EmployeeRecord& c = add(3, "千葉", 2, 20);
    c.text(files::DailyWage) = "8000";
    // More than the 16,000 yen earned in two days, so the net pay falls below zero whatever the
    // tax.
    c.deductions[0] = "30000";
    EXPECT_TRUE(files::writeEmployees(folder, dept, roster).ok);

    // May: 青木 works the 27th and 28th; June: the 3rd to the 14th, 千葉 two days.
    files::AttendanceMonth may;
    // The rows stand in another order than in June: 青木 is first here and third there. The two
    // months fit together only if rows are matched by employee ID, not by position.
    may.rows.resize(2);
    may.rows[0].employeeId = 1;
    may.rows[0].day(27) = day(9, 18);
    may.rows[0].day(28) = day(9, 18);
    may.rows[1].employeeId = 3;
    EXPECT_TRUE(files::writeAttendanceMonth(files::attendancePath(folder, dept, 2024, 5), may).ok);
    files::AttendanceMonth june;
    // This order carries into the list: within パート, 千葉 comes before 馬場 although the roster has
    // them the other way round.
    june.rows.resize(4);
    june.rows[0].employeeId = 3;
    june.rows[0].day(4) = day(9, 17);
    june.rows[0].day(5) = day(9, 17);
    june.rows[1].employeeId = 77;  // gone from the roster
    june.rows[2].employeeId = 1;
    // Twelve days in a row, weekend included; with the two in May they make the 14 days worked.
    for (int d = 3; d <= 14; ++d) june.rows[2].day(d) = day(9, 18);
    // A row without stamps: the 20 days and 160 hours shown for 馬場 can come only from the
    // confirmed record below.
    june.rows[3].employeeId = 2;
    EXPECT_TRUE(files::writeAttendanceMonth(files::attendancePath(folder, dept, 2024, 6), june).ok);

    files::ConfirmedPayMonth kkd;
    files::ConfirmedPayRecord r;
    r.employeeId = 2;
    r.taxColumnKou = 1;
    r.daysWorked = 20;
    // Work times are held as fractions of a day, so 160 hours is 160/24. Index 2 is the band
    // starting at 9 o'clock.
    r.workTimes[2] = 160.0f / 24.0f;
    r.totalWage = 250000;
    r.allowanceTotal = 0;
    r.grossPay = 250000;
    r.insuranceAmounts[0] = 20000;
    r.insuranceTotal = 20000;
    // The figures of the record agree with each other: 250,000 less 20,000 insurance is 230,000
    // taxable, and 250,000 less 20,000 and 4,770 tax is 225,230 net.
    r.taxableAmount = 230000;
    r.incomeTax = 4770;
    r.netPay = 225230;
    r.wageDescription = " 月給 ¥250,000";
    kkd.records.push_back(r);
    EXPECT_TRUE(files::writeConfirmedPays(files::confirmedPayPath(folder, dept, 2024, 6), kkd).ok);
  }
  QString root() const { return folder.dataRoot(); }
};

// Runs the payroll command for June 2024 and parses its output. Output that is not JSON gives an
// empty object, so a failed run shows up in the callers' checks on the rows instead of a crash.
QJsonObject runPayroll(const DataFolderFixture& f, int* exitCode = nullptr) {
  const ToolRun r = tool({"payroll", f.root(), f.dept, "2024", "6"});
  if (exitCode) *exitCode = r.exitCode;
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

}  // namespace

// Rows come by employment form in the order of the forms list, each form closed by its group row,
// then the row of the ID missing from the roster, then the total.
TEST(PayrollDataTool, RowsNetPaysAndPayslipOrder) {
  DataFolderFixture f;
  const QJsonObject doc = runPayroll(f);
  const QJsonArray rows = doc.value("rows").toArray();
  ASSERT_EQ(rows.size(), 7);
  const char* kinds[] = {"employee", "group", "employee", "employee", "group", "deleted", "total"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rows[i].toObject().value("kind").toString(), kinds[i]) << i;
  EXPECT_EQ(rows[5].toObject().value("EmployeeId").toInt(), 77);
  // isNull() is false for an absent key, so a group row must carry EmployeeId with an explicit
  // null.
  EXPECT_TRUE(rows[1].toObject().value("EmployeeId").isNull());

  // 青木: 2 days in May at 1,000 yen and 12 in June at 1,100 yen, 9 hours a
  // day of which 1 hour is overtime (premium 0): 18,000 + 118,800 yen.
  const QJsonObject a = rows[0].toObject().value("cells").toObject();
  EXPECT_EQ(a.value("名前").toString(), "青木");
  EXPECT_EQ(a.value("データ種別").toString(), "計算");
  EXPECT_EQ(a.value("出勤日数").toString(), "14");
  EXPECT_EQ(a.value("労働時間").toString(), " 126:00");
  EXPECT_EQ(a.value("基本給").toString(), "136800");
  EXPECT_EQ(a.value("交通費").toString(), "4200");
  EXPECT_EQ(a.value("支給額合計").toString(), "141000");
  // Transport and insurance are left out of the taxable amount: 141,000 - 4,200 - 5,000 = 131,800.
  EXPECT_EQ(a.value("課税対象額").toString(), "131800");
  EXPECT_EQ(a.value("残業対象").toString(), " 14:00");
  // Only the wage after the raise is described, although the two days in May were paid at 1,000
  // yen.
  EXPECT_EQ(a.value("給料設定").toString(), " 時給 ¥1,100");

  const QJsonObject b = rows[3].toObject().value("cells").toObject();
  EXPECT_EQ(b.value("データ種別").toString(), "確定給料");
  EXPECT_EQ(b.value("差引支給額").toString(), "225230");

  // 千葉: 2 days at 8,000 yen, 30,000 yen deducted: a negative net pay.
  const QJsonObject c = rows[2].toObject().value("cells").toObject();
  EXPECT_EQ(c.value("基本給").toString(), "(日) 16000");
  // Keyed by employee ID as text: "1" is 青木, "2" 馬場 and "3" 千葉.
  const QJsonObject nets = doc.value("NetPays").toObject();
  EXPECT_EQ(nets.value("2").toInt(), 225230);
  EXPECT_LT(nets.value("3").toInt(), 0);
  EXPECT_EQ(QString::number(nets.value("3").toInt()), c.value("差引支給額").toString());
  EXPECT_EQ(QString::number(nets.value("1").toInt()), a.value("差引支給額").toString());

  const QJsonObject total = rows[6].toObject().value("cells").toObject();
  EXPECT_EQ(total.value("名前").toString(), "合計");
  // The count takes in the row of ID 77, while the net pay below adds up only the three employees.
  EXPECT_EQ(total.value("従業形態").toString(), " 4名");
  EXPECT_EQ(total.value("差引支給額").toString(),
            QString::number(nets.value("1").toInt() + nets.value("2").toInt() + nets.value("3").toInt()));

  // The slips follow the rows of the list, not the roster, hence 3 before 2.
  EXPECT_EQ(doc.value("PayslipEmployeeIds").toArray(), (QJsonArray{1, 3, 2}));
}

// Columns of one heading (the bands' while they have no names) keep a cell
// each, keyed with their column.
TEST(PayrollDataTool, EveryColumnKeepsItsCell) {
  DataFolderFixture f(false);
  const QJsonArray rows = runPayroll(f).value("rows").toArray();
  ASSERT_FALSE(rows.isEmpty());
  // A JSON object holds one value per key, so two columns sharing a key would leave fewer than 43
  // cells. Group, deleted and total rows must have the full set too.
  for (const QJsonValue& row : rows) EXPECT_EQ(row.toObject().value("cells").toObject().size(), 43);
  const QJsonObject a = rows[0].toObject().value("cells").toObject();
  EXPECT_EQ(a.value("名前").toString(), "青木");
  // The number is the grid column: the five band times start at 29 and their decimal hours at 37.
  for (const char* key : {"#29", "#30", "#31", "#32", "#33", "(小数点)#37", "(小数点)#41"})
    EXPECT_TRUE(a.contains(QString::fromUtf8(key))) << key;
  EXPECT_FALSE(a.contains(""));
  // The same times as under the bands' names.
  DataFolderFixture named;
  const QJsonObject n = runPayroll(named).value("rows").toArray()[0].toObject().value("cells").toObject();
  for (int b = 0; b < 5; ++b) {
    const QString name = files::defaultBandName(b);
    EXPECT_EQ(a.value(QStringLiteral("#%1").arg(29 + b)), n.value(name)) << b;
    EXPECT_EQ(a.value(QStringLiteral("(小数点)#%1").arg(37 + b)), n.value(name + "(小数点)")) << b;
  }
  // Two absent cells would also compare equal above. Column 31 is the band from 9 o'clock, where
  // all of 青木's hours lie, so it must hold a text.
  EXPECT_NE(a.value("#31").toString(), "");
}

// kotori-data worktime: the accountant's two CSV texts of the same month,
// whose times are the list's.
TEST(PayrollDataTool, WorkTimeRecordsAndSummary) {
  DataFolderFixture f;
  const ToolRun records = tool({"worktime", f.root(), f.dept, "2024", "6", "records"});
  ASSERT_EQ(records.exitCode, 0) << records.err.toStdString();
  // Each employee's block is a name line, a heading line, one line per day worked and a totals
  // line, with one line between blocks. For 青木 the 14 days fill entries 3 to 16, which puts the
  // totals at 17 and the next name at 19.
  const QStringList lines = records.out.split("\r\n");
  EXPECT_EQ(lines[0], " 2024 年  6 月度　タイムレコード一覧　対象期間 2024/ 5/ 21～ 2024/ 6/ 20");
  EXPECT_EQ(lines[1], "店舗(部署)名: ,本店,氏名: ,101 青木, 時給 ,1100");
  EXPECT_EQ(lines[3], " 5月 27日 (月), 9:00, 18:00, 0:00, 0:00, 0: 00, 9: 00, 1: 00");
  EXPECT_EQ(lines[5], " 6月 3日 (月), 9:00, 18:00, 0:00, 0:00, 0: 00, 9: 00, 1: 00");
  EXPECT_EQ(lines[17], "休憩合計, 0: 00,実労合計, 126: 00,残業対象, 14: 00,日数, 14日");
  EXPECT_EQ(lines[19], "店舗(部署)名: ,本店,氏名: ,103 千葉, 日給 ,8000");
  EXPECT_EQ(lines[23], "休憩合計, 0: 00,実労合計, 16: 00,残業対象, 0: 00,日数, 2日");
  // 馬場 is confirmed with a record of no stamps.
  EXPECT_EQ(lines[25], "店舗(部署)名: ,本店,氏名: ,102 馬場, 月給 ,250000");
  EXPECT_EQ(lines[27], "休憩合計, 0: 00,実労合計, 0: 00,残業対象, 0: 00,日数, 0日");
  // The two empty entries mean that the text ends in two line breaks after the last totals.
  EXPECT_EQ(lines.mid(28), (QStringList{"", ""}));

  const ToolRun summary = tool({"worktime", f.root(), f.dept, "2024", "6", "summary"});
  ASSERT_EQ(summary.exitCode, 0) << summary.err.toStdString();
  const QStringList s = summary.out.split("\r\n");
  EXPECT_EQ(s[0], "本店  ：  2024 年  5 月～ 6 月の給料一覧");
  // The same figures as in the JSON table: 4200 transport, 141000 gross, 14 days, 126:00 worked,
  // all of it in the third band, and 14:00 overtime. Only the start of the line is compared.
  EXPECT_TRUE(s[2].startsWith("101,青木, 時給 ,1100,正社員,4200,141000,14, 126: 00, 0: 00, 0:00, 0:00, 126:00, 0:00, 0:00,"
                              " 14:00,126,0,")) << s[2].toStdString();
  EXPECT_EQ(tool({"worktime", f.root(), f.dept, "2024", "6", "both"}).exitCode, 2);
}

// Exit code 2 stands for arguments that cannot be served: a department not in the list, a month
// 13, a data folder that does not exist.
TEST(PayrollDataTool, UsageAndUnknownDepartment) {
  DataFolderFixture f;
  EXPECT_EQ(tool({"payroll", f.root(), "支店", "2024", "6"}).exitCode, 2);
  EXPECT_EQ(tool({"payroll", f.root(), f.dept, "2024", "13"}).exitCode, 2);
  EXPECT_EQ(tool({"payroll", f.root() + "/nowhere", f.dept, "2024", "6"}).exitCode, 2);
}

// Every calculated row agrees with the employee's timecard (the same engine
// over the whole period); the confirmed employee shows the confirmed figures.
TEST(PayrollDataTool, CalculatedRowsAgreeWithTheTimecard) {
  DataFolderFixture f;
  const QJsonArray rows = runPayroll(f).value("rows").toArray();
  const ToolRun tc = tool({"timecard", f.root(), f.dept, "2024", "6"});
  ASSERT_EQ(tc.exitCode, 0) << tc.err.toStdString();
  const QJsonArray cards = QJsonDocument::fromJson(tc.out.toUtf8()).array();
  int compared = 0;
  for (const QJsonValue& v : cards) {
    const QJsonObject card = v.toObject();
    QJsonObject cells;
    // Finds the list row of the card's employee. Only rows of kind employee count, so a card for
    // an ID outside the roster would leave cells empty and stop the test.
    for (const QJsonValue& r : rows)
      if (r.toObject().value("kind") == "employee" && r.toObject().value("EmployeeId") == card.value("EmployeeId"))
        cells = r.toObject().value("cells").toObject();
    ASSERT_FALSE(cells.isEmpty()) << card.value("EmployeeId").toInt();
    // This row shows the stored record rather than a calculation from stamps, so it is left out of
    // the comparison.
    if (cells.value("データ種別").toString() == "確定給料") continue;
    ++compared;
    const QString id = QString::number(card.value("EmployeeId").toInt());
    // Reads a yen amount of the card as text for comparing with a cell. An absent key reads as 0.
    auto yen = [&](const char* key) { return QString::number(card.value(key).toInteger()); };
    EXPECT_EQ(cells.value("出勤日数").toString(), QString::number(card.value("DaysWorked").toInt())) << id.toStdString();
    // Compares the end only, because the cell of a daily wage has a prefix, as in "(日) 16000".
    EXPECT_TRUE(cells.value("基本給").toString().endsWith(yen("PayTotal"))) << id.toStdString();
    EXPECT_EQ(cells.value("交通費").toString(), yen("TransportAmount")) << id.toStdString();
    EXPECT_EQ(cells.value("手当て合計").toString(), yen("AllowanceTotal")) << id.toStdString();
    EXPECT_EQ(cells.value("保険等合計").toString(), yen("InsuranceTotal")) << id.toStdString();
    EXPECT_EQ(cells.value("控除額合計").toString(), yen("DeductionTotal")) << id.toStdString();
    EXPECT_EQ(cells.value("支給額合計").toString(), yen("GrossPay")) << id.toStdString();
    EXPECT_EQ(cells.value("課税対象額").toString(), yen("TaxableAmount")) << id.toStdString();
    const QString tax = cells.value("所得税").toString();
    // The list leaves the tax cell empty where no tax is due, while the card gives 0.
    EXPECT_EQ(tax.isEmpty() ? QStringLiteral("0") : tax, yen("IncomeTax")) << id.toStdString();
    EXPECT_EQ(cells.value("差引支給額").toString(), yen("NetPay")) << id.toStdString();
    // The five bands together are the working time: 青木's 14 days of 540 minutes make 7560, shown
    // as " 126:00".
    int work = 0;
    for (int b = 0; b < 5; ++b) work += card.value("BandMinutes").toArray()[b].toInt();
    EXPECT_EQ(cells.value("労働時間").toString(), QStringLiteral(" %1:%2").arg(work / 60).arg(work % 60, 2, 10, QLatin1Char('0')));
  }
  // Keeps the test from passing when the loop has compared nothing.
  EXPECT_EQ(compared, 2);  // 青木 and 千葉; 馬場 is confirmed
}

// An employee whose ID the month file cannot hold gets no row: the payroll,
// daily, annual and timecard commands name him on standard error.
TEST(PayrollDataTool, EmployeesWithoutARowAreNamed) {
  DataFolderFixture f;
  files::EmployeeTable roster;
  ASSERT_TRUE(files::readEmployees(f.folder, f.dept, roster).ok());
  files::EmployeeRecord big = roster.employees[0];
  // Above 32767, the largest ID an attendance row can hold. The rest is a copy of 青木, so the ID
  // alone sets this employee apart.
  big.id = 40000;
  big.name = QStringLiteral("大野");
  roster.employees.push_back(big);
  ASSERT_TRUE(files::writeEmployees(f.folder, f.dept, roster).ok);
  const QStringList runs[] = {{"payroll", f.root(), f.dept, "2024", "6"},
                              {"daily", f.root(), f.dept, "2024-06-04"},
                              {"annual", f.root(), f.dept, "2024", "2024-06-30"},
                              {"timecard", f.root(), f.dept, "2024", "6"}};
  for (const QStringList& args : runs) {
    const ToolRun r = tool(args);
    // Being named is a warning, not a failure: the command still succeeds for the other employees.
    EXPECT_EQ(r.exitCode, 0) << args[0].toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("範囲（-32768〜32767）を超えているため")) && r.err.contains("大野"))
        << args[0].toStdString() << ": " << r.err.toStdString();
  }
}

// A month file holding one employee ID in two rows: every command that loads
// the period names it in the schedule's words (the first row is used).
TEST(PayrollDataTool, DuplicatedIdsAreNamed) {
  DataFolderFixture f;
  const QString june = files::attendancePath(f.folder, f.dept, 2024, 6);
  files::AttendanceMonth m;
  ASSERT_TRUE(files::readAttendanceMonth(june, m).ok());
  // Relies on the file keeping its row order: index 2 is where the fixture put 青木. The copy goes
  // to the end, so the original stays the first row.
  m.rows.push_back(m.rows[2]);  // 青木 again
  ASSERT_TRUE(files::writeAttendanceMonth(june, m).ok);
  // Built from the program's own message text, with the path of the month file and the ID with its
  // number of rows, so a change of wording there needs none here.
  const QString named = pay::periodTexts::kDuplicateIds.arg(june, QStringLiteral("ID 1（2行）"));
  const QStringList runs[] = {{"payroll", f.root(), f.dept, "2024", "6"},
                              {"daily", f.root(), f.dept, "2024-06-04"},
                              {"annual", f.root(), f.dept, "2024", "2024-06-30"},
                              {"timecard", f.root(), f.dept, "2024", "6"},
                              {"schedule", f.root(), f.dept, "2024", "6", "counts"},
                              {"worktime", f.root(), f.dept, "2024", "6", "records"}};
  for (const QStringList& args : runs) {
    const ToolRun r = tool(args);
    EXPECT_EQ(r.exitCode, 0) << args[0].toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(named)) << args[0].toStdString() << ": " << r.err.toStdString();
  }
}
