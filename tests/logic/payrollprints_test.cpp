// The payroll list's outputs: the pay slips in one batch, the salary list
// print and the salary list CSV, each from the month table as built.
#include <gtest/gtest.h>

#include "test_support.h"
#include "payroll_support.h"

#include "files/cp932.h"
#include "files/deptlist.h"
#include "pay/payrollcsv.h"
#include "masters/timebands.h"
#include "pay/payrollprints.h"
#include "pay/timerecordlist.h"
#include "pay/worksummary.h"
#include "ui/grid.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"
#include "print_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::pay;
using payroll_support::employee;
using payroll_support::stamp;
using ui::RecordingPrinter;

namespace {

// June 2024 (the calendar month) of a shop with one employment form and two
// employees: 青木, hourly at 1,000 yen, 9:00 to 17:00 on the 3rd and 4th with
// 100 yen of transport a day and 500 yen of insurance; 千葉, daily at 8,000
// yen, one day, with 10,000 yen deducted, so the net pay is −2,000 yen.
struct Shop : payroll_support::PayrollShop {
  Shop() {
    period.year = 2024;
    period.month = 6;
    period.closingDay = 31;
    pay.bands = payroll_support::shopBands();
    for (int d = 1; d <= 30; ++d) period.days.push_back(PeriodColumn{2024, 6, d, 0, 0});
    for (int k = 0; k < files::kPayItemCount; ++k) items[static_cast<std::size_t>(k)] = files::defaultPayItemName(k);
    forms.forms = {{10, "正社員", "正"}};

    files::EmployeeRecord a = employee(1, "青木", 0, 10, 1000, 2024);
    a.allowances[0] = "100";
    a.taxColumnKou = 1;
    a.insuranceAmounts[0] = 500;
    files::EmployeeRecord c = employee(3, "千葉", 2, 10, 1000, 2024);
    c.text(files::DailyWage) = "8000";
    c.taxColumnKou = 1;
    c.deductions[0] = "10000";
    pay.roster.employees = {a, c};
    period.rows.resize(2);
    period.rows[0].employeeId = 1;
    work(period.rows[0], 3);
    work(period.rows[0], 4);
    period.rows[1].employeeId = 3;
    work(period.rows[1], 10);
  }
  static void work(files::AttendanceRow& r, int day) {
    r.day(day).clockInHour = 9;
    r.day(day).clockOutHour = 17;
  }
  PayrollTable build() const { return buildPayrollTable(inputs()); }
};

// A salary list of n employee rows and its 合計 row, made by hand: row i is
// named 社員i and nets 1000 yen, free of tax.
PayrollTable listOf(int n) {
  PayrollTable t;
  t.deptName = QStringLiteral("本店");
  t.workYear = 2007;
  t.workMonth = 6;
  t.closingDay = 31;
  for (int i = 1; i <= n; ++i) {
    PayrollRow& row = t.rows.emplace_back();
    row.name = QStringLiteral("社員%1").arg(i);
    row.figures.incomeTax = 0;
    row.figures.netPay = 1000;
  }
  PayrollRow& total = t.rows.emplace_back();
  total.kind = PayrollRowKind::Total;
  total.sums.netPay = 1000 * n;
  return t;
}

// The recorded line of a text at x, y (the recorder's number form).
QString textLine(double x, double y, const QString& text, const QString& font) {
  return QStringLiteral("text %1,%2 \"%3\" %4").arg(ui::formatNumber(x), ui::formatNumber(y), text, font);
}
const QString kSlip9 = QStringLiteral("ＭＳ ゴシック 9pt");
const QString kSlip8 = QStringLiteral("ＭＳ ゴシック 8pt");
const QString kList8 = QStringLiteral("default 8pt");
const QString kList12 = QStringLiteral("default 12pt");
// A figure of the salary list is right-aligned by its measure on the page of 1630 units.
double listWidth(const QString& text) {
  return print_support::recordedWidth(text, kotori::ui::Font{QString(), 8}, 1630);
}

}  // namespace

TEST(PayslipTexts, TimeCellsAndHeadings) {
  const std::pair<const char*, const char*> times[] = {
      {"0.3541667", "8時間30分"}, {"1.5", "36時間00分"},     {"", "0時間00分"},
      {"0.9999999", "24時間00分"}, {"2.25", "54時間00分"},    {"0.33333334", "8時間00分"},
      {"6.6666665", "160時間00分"}, {"0.0006944444", "0時間01分"}, {"壊れた", "0時間00分"},
  };
  for (auto [cell, text] : times) EXPECT_EQ(slipTimeText(QString::fromUtf8(cell)), QString::fromUtf8(text)) << cell;

  PayrollTable t;
  PayrollRow slip;
  slip.number = "101";
  slip.name = "青木";
  slip.wageSetting = " 時給 ¥1,000";
  struct Case {
    int year, month, closingDay;
    const char* heading;
  } cases[] = {
      {2007, 6, 31, "社員コード; 101   青木 さんの給料明細：  2007 年  6 月分"},
      {2007, 6, 20, "社員コード; 101   青木 さんの給料明細：  2007 年  5 月～ 6 月分   時給 ¥1,000"},
      {2008, 1, 20, "社員コード; 101   青木 さんの給料明細：  2007 年  12 月～ 2008 年  1 月分   時給 ¥1,000"},
      // Closing day 30 in March: 3/1 to 3/30, the one month.
      {2007, 3, 30, "社員コード; 101   青木 さんの給料明細：  2007 年  3 月分   時給 ¥1,000"},
  };
  for (const Case& c : cases) {
    t.workYear = c.year;
    t.workMonth = c.month;
    t.closingDay = c.closingDay;
    EXPECT_EQ(slipHeading(t, slip), QString::fromUtf8(c.heading)) << c.closingDay;
  }
}

TEST(PayslipBatch, TwoEmployeesOneSlipEachWithTheListsFigures) {
  Shop shop;
  shop.pay.bands.bandNames[2] = QStringLiteral("普通時間帯の勤務");  // 8 characters: two lines, 8 pt in the pay block
  const PayrollTable t = shop.build();
  ASSERT_EQ(t.listEmployeeCount, 2);

  ui::ScriptedDialogs dialogs;
  RecordingPrinter printer;
  EXPECT_TRUE(printPayslips(dialogs, printer, t));
  EXPECT_TRUE(dialogs.log.empty()) << dialogs.transcript().toStdString();  // no orientation reminder
  EXPECT_EQ(printer.log.front(), "begin Portrait \"給料明細\"");
  EXPECT_EQ(printer.log.back(), "end");
  EXPECT_EQ(printer.log.count("end"), 1);
  ASSERT_EQ(printer.pageCount(), 2);

  const QStringList& first = printer.pages[0];
  EXPECT_EQ(first.mid(0, 2), (QStringList{"origin 70,0", "units 1000x2000"}));
  EXPECT_TRUE(first.contains(textLine(200, 100, "社員コード; 101   青木 さんの給料明細：  2024 年  6 月分", kSlip9)));
  const QString expected[] = {
      textLine(300, 250, "2日", kSlip9),
      textLine(600, 250, " 時給 ¥1,000", kSlip9),
      textLine(430, 450, "16時間00分", kSlip9),      // band 2, 普通
      textLine(850, 450, "16時間00分", kSlip9),      // 合計時間
      textLine(250, 500, "0時間00分", kSlip9),       // 休日手当て分
      textLine(1015 - 7.5 * 7, 700, "¥16,000", kSlip9),  // 合計 (the wage total)
      textLine(295 - 7.5 * 4, 800, "¥200", kSlip9),      // 交通費
      textLine(1010 - 7.5 * 4, 800, "¥200", kSlip9),     // 手当て合計
      textLine(1010 - 7.5 * 7, 850, "¥16,200", kSlip9),  // 支給額合計
      textLine(295 - 7.5 * 4, 950, "¥500", kSlip9),      // 健康保険
      textLine(400, 1000, "¥15,500", kSlip9),            // 課税対象額, left-aligned
      textLine(1010 - 7.5 * 7, 1150, "¥15,700", kSlip9), // 差し引き支給額
      textLine(340, 750, "手当て1", kSlip9),
      textLine(160, 900, "健康保険", kSlip9),
      textLine(400, 350, "普通時間帯の勤", kSlip9),
      textLine(400, 400, "務", kSlip9),
      textLine(342, 600, "普通時間帯の勤", kSlip8),
      textLine(342, 650, "務", kSlip8),
      textLine(452, 600, "夜間", kSlip9),
      QStringLiteral("line 120,240-1020,240 6px"),
      QStringLiteral("line 120,290-1020,290 4px"),
      QStringLiteral("line 120,340-1020,340 1px"),
      QStringLiteral("line 120,1140-1020,1140 4px"),
      QStringLiteral("line 260,340-260,490 1px"),
  };
  for (const QString& line : expected) EXPECT_TRUE(first.contains(line)) << line.toStdString();
  // An allowance of 0 yen (手当て1 to 3) prints nothing, not the yen sign alone.
  for (const QString& line : first) EXPECT_FALSE(line.contains(QStringLiteral("\"¥\""))) << line.toStdString();
  // No rule where the band names take two lines; no income tax below 88,000 yen (甲).
  EXPECT_FALSE(first.contains("line 120,390-1020,390 1px"));
  EXPECT_FALSE(first.contains("line 120,640-1020,640 1px"));
  for (const QString& line : first) EXPECT_FALSE(line.startsWith("text 700,1000 ")) << line.toStdString();

  // 千葉: the deductions exceed the pay; the slip shows the list's −2,000 yen.
  const QStringList& second = printer.pages[1];
  EXPECT_EQ(first.back(), "newPage");
  EXPECT_TRUE(second.contains(textLine(200, 100, "社員コード; 103   千葉 さんの給料明細：  2024 年  6 月分", kSlip9)));
  EXPECT_TRUE(second.contains(textLine(300, 250, "1日", kSlip9)));
  EXPECT_TRUE(second.contains(textLine(295 - 7.5 * 7, 1100, "¥10,000", kSlip9)));
  EXPECT_TRUE(second.contains(textLine(1010 - 7.5 * 7, 1150, "-¥2,000", kSlip9)));
  EXPECT_EQ(payrollGridCells(t.rows[1])[ColNetPay], "-2000");
}

TEST(PayslipBatch, APrinterFailureShowsOneMessageNamingTheUnprintedSlips) {
  const PayrollTable t = Shop().build();
  // The document is dropped whole: every slip of it is named.
  const QString unprinted = QStringLiteral(
      "プリンターが接続されていません\n\n次の給料明細は印刷されていません。\n101 青木　103 千葉");
  {
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    printer.simulate(RecordingPrinter::Outcome::FailWhileDrawing);
    EXPECT_FALSE(printPayslips(dialogs, printer, t));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{unprinted});
    EXPECT_EQ(printer.pageCount(), 1);  // the batch stopped after the first slip
    EXPECT_EQ(printer.log.count("abort"), 1);
    EXPECT_EQ(printer.log.count("end"), 0);
  }
  for (const auto outcome : {RecordingPrinter::Outcome::FailAtEnd, RecordingPrinter::Outcome::FailToStart}) {
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    printer.simulate(outcome);
    EXPECT_FALSE(printPayslips(dialogs, printer, t));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{unprinted});
  }
  {
    // Three slips a line, every one of a long list named once.
    PayrollTable seven = listOf(7);
    seven.listEmployeeCount = 7;
    const QStringList lines = unprintedSlipsMessage(seven).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[3].split(QStringLiteral("　")).size(), 3);
    EXPECT_EQ(lines[5].split(QStringLiteral("　")).size(), 1);
    for (const PayrollRow* row : payslipRowsOf(seven))
      EXPECT_EQ(lines.mid(3).join(QStringLiteral("　")).count(row->name), 1) << row->name.toStdString();
  }
  {
    // A cancelled printer dialog: nothing, silently.
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    printer.simulate(RecordingPrinter::Outcome::Cancel);
    EXPECT_FALSE(printPayslips(dialogs, printer, t));
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(printer.log, (QStringList{"begin Portrait \"給料明細\"", "cancelled"}));
  }
  {
    // No employee: the batch says so before the printer dialog, and no
    // document is begun (no file is chosen, replaced or written).
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    EXPECT_FALSE(printPayslips(dialogs, printer, PayrollTable{}));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{kNoSlipsToPrint});
    EXPECT_TRUE(printer.log.isEmpty());
    EXPECT_EQ(printer.jobs, 0);
  }
}

TEST(SalaryListPrint, TwentySevenRowsOnOnePageTwentyEightOnTwo) {
  struct Case {
    int rows;
    int pages;
    double lastRowY;  // the last list row on the last page
    double totalY;    // the 合計 line
  } cases[] = {{27, 1, 910, 940}, {28, 2, 130, 160}, {0, 1, -1, 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const PayrollTable t = listOf(c.rows);
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    EXPECT_TRUE(printSalaryList(dialogs, printer, t));
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(printer.log.front(), "begin Landscape \"給料一覧表\"");
    ASSERT_EQ(printer.pageCount(), c.pages);
    EXPECT_EQ(salaryListPageCount(t), c.pages);

    const QStringList& first = printer.pages.front();
    EXPECT_TRUE(first.contains("units 1630x1000"));
    EXPECT_TRUE(first.contains(textLine(200, 50, QStringLiteral("本店  ：  2007 年  6 月の給料一覧 1/ %1").arg(c.pages), kList12)));
    EXPECT_TRUE(first.contains(textLine(1490, 100, "差引支給額", kList8)));
    const QStringList& last = printer.pages.back();
    if (c.pages == 2) {
      // Page 1 is full: its frame closes under row 27 at 935.
      EXPECT_TRUE(first.contains(textLine(30, 910, "社員27", kList8)));
      EXPECT_TRUE(first.contains("line 25,935-1580,935 4px"));
      EXPECT_TRUE(first.contains("line 1580,95-1580,935 4px"));
      EXPECT_FALSE(first.contains(textLine(40, 940, "合計", kList8)));
      EXPECT_TRUE(last.contains(textLine(200, 50, "本店  ：  2007 年  6 月の給料一覧 2/ 2", kList12)));
      EXPECT_TRUE(last.contains(textLine(40, 100, "名前", kList8)));
    }
    if (c.rows > 0) {
      EXPECT_TRUE(last.contains(textLine(30, c.lastRowY, QStringLiteral("社員%1").arg(c.rows), kList8)));
      EXPECT_TRUE(last.contains(textLine(1565 - listWidth("1000"), c.lastRowY, "1000", kList8)));
    }
    // The 合計 line's net pay; a sum of 0 shows nothing, as on the list's 合計 row.
    const QString total = QString::number(1000 * c.rows);
    EXPECT_TRUE(last.contains(textLine(40, c.totalY, "合計", kList8)));
    EXPECT_EQ(last.contains(textLine(1565 - listWidth(total), c.totalY, total, kList8)), c.rows > 0);
    const QString bottom = ui::formatNumber(c.totalY + 25);
    EXPECT_TRUE(last.contains(QStringLiteral("line 25,%1-1580,%1 4px").arg(bottom)));
    EXPECT_TRUE(last.contains(QStringLiteral("line 1580,95-1580,%1 1px").arg(bottom)));  // the last column rule
    EXPECT_TRUE(last.contains(QStringLiteral("line 180,95-180,%1 1px").arg(bottom)));
    EXPECT_EQ(printer.log.back(), "end");
  }
}

TEST(SalaryListPrint, RowCellsAndTitleOfAClosingDay) {
  PayrollTable t = listOf(1);
  t.closingDay = 20;
  t.workYear = 2008;
  t.workMonth = 1;
  PayrollRow& r = t.rows[0];
  r.wageSetting = QStringLiteral(" 時給 ¥1,000");
  r.form = QStringLiteral("パート");
  r.figures.daysWorked = 12;
  r.figures.workSeconds = 96 * 3600;
  r.figures.payKind = files::PayKind::Daily;
  r.figures.wageTotal = 8000;
  r.figures.dependants = 3;  // dependants: not printed
  EXPECT_EQ(salaryListTitle(t, 1), "本店  ：  2007 年  12 月～ 2008 年  1 月の給料一覧 1/ 1");

  ui::ScriptedDialogs dialogs;
  RecordingPrinter printer;
  ASSERT_TRUE(printSalaryList(dialogs, printer, t));
  const QStringList& page = printer.pages.front();
  for (const QString& line : {textLine(230, 130, " 時給 ¥1,000", kList8), textLine(384, 130, "パート", kList8),
                              textLine(565 - listWidth("12"), 130, "12", kList8), textLine(665 - listWidth(" 96:00"), 130, " 96:00", kList8),
                              textLine(865 - listWidth("(日) 8000"), 130, "(日) 8000", kList8)})
    EXPECT_TRUE(page.contains(line)) << line.toStdString();
  int texts = 0;
  for (const QString& line : page) texts += line.startsWith("text ") ? 1 : 0;
  // Title, 13 headings, the row's 14 cells (its zero figures and net pay too), 合計 and its one figure.
  EXPECT_EQ(texts, 1 + 13 + 14 + 2);
}

TEST(SalaryListCsv, TwoEmployeesAndACommaInAPayItemName) {
  Shop shop;
  shop.items[0] = QStringLiteral("住宅,家族手当");
  const PayrollTable t = shop.build();
  const QString text = salaryListCsv(t);
  const QString expected = QStringLiteral(
      "本店  ：  2024 年  6 月の給料一覧\r\n"
      "名前,給料タイプ,給料額,従業形態,扶養家族,申告,出勤日数,労働時間,外出時間,基本給,交通費,住宅家族手当,手当て2,"
      "手当て3,手当て合計,支給額合計,健康保険,年金,年金基金,労働保険,保健等合計,課税対象額,所得税,控除1,控除2,控除3,"
      "控除4,控除額合計,差引支給額\r\n"
      "青木, 時給 ,1000,正社員,0,甲,2, 16: 00, 0: 00,16000,200,,,,200,16200,500,0,0,0,500,15500,,,,,,0,15700,\r\n"
      "千葉, 日給 ,8000,正社員,0,甲,1, 8: 00, 0: 00,(日) 8000,0,,,,0,8000,0,0,0,0,0,8000,,10000,,,,10000,-2000,\r\n"
      ",,, 2名,,,3, 24: 00,,24000,200,,,,200,24200,500,,,,500,23500,,10000,,,,10000,13700,\r\n"
      "合計,,,,,,3, 24: 00,,24000,200,,,,200,24200,500,,,,500,23500,,10000,,,,10000,13700,\r\n");
  EXPECT_EQ(text, expected);
  // Every line of the list has the header's 29 cells and its trailing comma.
  const QStringList lines = text.split("\r\n");
  EXPECT_EQ(lines[1].split(',').size(), kSalaryCsvCells);
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(lines[i].split(',').size(), kSalaryCsvCells + 1) << i;

  // The file: CP932 with the writer's CR LF after the 合計 line.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("給料一覧.csv"));
  ui::ScriptedDialogs dialogs;
  dialogs.choose(path);
  ASSERT_TRUE(exportSalaryListCsv(dialogs, dir.path(), t));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"ﾌｧｲﾙ処理に成功しました"});
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes, cp932::encode(expected + "\r\n"));
  EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("967b935820208146202032303234")));  // 本店  ：  2024
  EXPECT_TRUE(bytes.endsWith("13700,\r\n\r\n"));
}

TEST(SalaryListCsv, WageSettingsGroupRowsAndAnEmptyList) {
  PayrollTable t = listOf(0);
  EXPECT_EQ(salaryListCsv(t).split("\r\n").mid(2),
            (QStringList{QStringLiteral("合計,,,") + QString(26, QLatin1Char(',')), ""}));

  t = listOf(2);
  t.rows[0].wageSetting = QStringLiteral(" 月給 ¥250,000");
  t.rows[1].wageSetting = QStringLiteral("月給");  // shorter than the kind's four characters
  t.rows[1].name = QStringLiteral("鈴木,一郎");  // a name with a comma stays in its cell
  const QStringList lines = salaryListCsv(t).split("\r\n");
  EXPECT_TRUE(lines[2].startsWith("社員1, 月給 ,250000,,"));
  EXPECT_TRUE(lines[3].startsWith("鈴木一郎,月給,,,"));
  EXPECT_EQ(lines[3].split(',').size(), kSalaryCsvCells + 1);
}

namespace {

// A month of every kind of row, with figures of every sign: two forms, a
// form-less employee without a stamp, a confirmed month whose every time and
// amount is set, a row of an employee gone from the roster, holiday and
// Saturday premiums, outings, overtime and a forgotten stamp.
struct MixedMonth : payroll_support::PayrollShop {
  MixedMonth() {
    period.year = 2024;
    period.month = 6;
    period.closingDay = 20;
    pay.bands = payroll_support::shopBands();
    pay.bands.bandPremiums[0] = 10;
    pay.bands.bandPremiums[3] = 25;
    pay.bands.bandPremiums[masters::kHolidayPremiumSlot] = 35;
    pay.bands.bandPremiums[masters::kSaturdayPremiumSlot] = 15;
    pay.bands.overtimePremium = 25;
    pay.bands.breakThresholds[0] = 8.5 / 24.0;
    pay.bands.breakMinutes[0] = 45;
    // 21 May to 20 June.
    for (QDate d(2024, 5, 21); d <= QDate(2024, 6, 20); d = d.addDays(1)) {
      const std::int16_t mark = d.dayOfWeek() == 7 ? 1 : (d.dayOfWeek() == 6 ? 2 : 0);
      period.days.push_back(PeriodColumn{d.year(), d.month(), d.day(), mark, mark});
    }
    for (int k = 0; k < files::kPayItemCount; ++k) items[static_cast<std::size_t>(k)] = files::defaultPayItemName(k);
    items[1] = QStringLiteral("家族,手当");
    forms.forms = {{10, "正社員", "正"}, {20, "パート", "パ"}};

    files::EmployeeRecord a = employee(1, "青木", 0, 10, 1150, 2024);
    a.allowances = {"120", "1500", "-300", "", ""};
    a.deductions = {"", "2500", "", ""};
    a.insuranceAmounts = {500, 0, 0, 120.5f, 0};
    a.taxColumnKou = 1;
    a.dependants = 2;
    files::EmployeeRecord b = employee(2, "馬場", 1, 10, 0, 2024);
    b.text(files::MonthlyWage) = "280000";
    b.allowances = {"15000", "10000", "", "", ""};
    b.insuranceAmounts = {14000, 25000, 0, 900, 0};
    b.deductions = {"3000", "", "", "1200"};
    b.taxColumnKou = 1;
    b.dependants = 1;
    files::EmployeeRecord c = employee(3, "千葉", 2, 20, 0, 2024);
    c.text(files::DailyWage) = "8000";
    c.deductions = {"30000", "", "", ""};
    files::EmployeeRecord d = employee(4, "土井", 0, 20, 980, 2024);
    d.allowances = {"400", "", "", "", ""};
    files::EmployeeRecord e = employee(5, "江藤", 0, 0, 900, 2024);
    pay.roster.employees = {a, b, c, d, e};

    period.rows.resize(6);
    period.rows[0].employeeId = 5;
    period.rows[1].employeeId = 3;
    stamp(period.rows[1].day(10), {9, 0, 0, 0, 0, 0, 17, 0});
    period.rows[2].employeeId = 99;
    stamp(period.rows[2].day(3), {9, 0, 0, 0, 0, 0, 17, 0});
    period.rows[3].employeeId = 1;
    stamp(period.rows[3].day(1), {5, 30, 12, 0, 13, 0, 20, 15});   // 21 May, early and late
    stamp(period.rows[3].day(5), {9, 0, 0, 0, 0, 0, 23, 0});       // 25 May, a Saturday, into the night
    stamp(period.rows[3].day(6), {10, 0, 0, 0, 0, 0, 16, 45});     // 26 May, a Sunday
    stamp(period.rows[3].day(12), {9, 0, 0, 0, 0, 0, 0, 0});       // a forgotten clock-out
    period.rows[4].employeeId = 2;
    for (int day = 14; day <= 18; ++day) stamp(period.rows[4].day(day), {8, 45, 0, 0, 0, 0, 18, 10});
    period.rows[5].employeeId = 4;

    files::ConfirmedPayRecord r;
    r.employeeId = 4;
    r.dependants = 0;
    r.taxColumnKou = 0;
    r.daysWorked = 13;
    r.workTimes = {0.0208333f, 0.0625f, 3.3333333f, 0.1458333f, 0.0104167f, 0.3541667f, 0.6666667f, 0.1770833f};
    r.outTimes = {0, 0, 0.125f, 0.0104167f, 0, 0, 0};
    r.amounts = {612.5f, 1470, 78400, 4287.5f, 306.25f, 2900.5f, 1176, 4165};
    r.totalWage = 93317;
    r.allowanceAmounts = {400, 2000, 0, -150, 0};
    r.allowanceTotal = 7050;
    r.grossPay = 100367;
    r.insuranceAmounts = {4900, 9150, 0, 300.4f, 0};
    r.insuranceTotal = 14350;
    r.taxableAmount = 80817;
    r.incomeTax = 2430;
    r.deductionAmounts = {0, 0, 1800, 0, 0};
    r.deductionTotal = 1800;
    r.netPay = 81787;
    r.wageDescription = QStringLiteral(" 時給 ¥980");
    r.stamps[2] = {9, 0, 0, 0, 0, 0, 17, 30, 0};
    r.stamps[9] = {13, 0, 15, 0, 15, 20, 22, 0, 0};
    confirmed.records = {r};
  }
};

// Every output of a month table in one text: the grid, the three CSV texts,
// the four prints as the recorder writes them and the figures the transfer
// and the annual lists read.
QString everyOutputOf(const PayrollInputs& in, const PayrollTable& t) {
  QString out;
  ui::GridModel grid;
  fillPayrollGrid(t, grid);
  out += QStringLiteral("== grid\n");
  for (int r = 0; r < grid.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c) cells << grid.text(r, c);
    out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
  }
  out += QStringLiteral("== rows\n");
  for (const PayrollRow& row : t.rows) {
    const PayrollFigures& f = row.figures;
    QStringList v = {QString::number(int(row.kind)), QString::number(row.employeeId), QString::number(row.rosterIndex),
                     QString::number(row.confirmed), QString::number(row.oddStamps), QString::number(f.daysWorked),
                     QString::number(f.workSeconds), QString::number(f.outingSeconds), QString::number(f.wageTotal),
                     QString::number(f.transport), QString::number(f.allowanceTotal), QString::number(f.grossPay),
                     QString::number(f.insuranceTotal), QString::number(f.taxableAmount),
                     f.incomeTax ? QString::number(*f.incomeTax) : QStringLiteral("-"),
                     QString::number(f.deductionTotal), f.netPay ? QString::number(*f.netPay) : QStringLiteral("-")};
    for (auto x : f.allowances) v << QString::number(x);
    for (auto x : f.insurance) v << QString::number(x);
    for (auto x : f.deductions) v << QString::number(x);
    out += v.join(QLatin1Char(' ')) + QLatin1Char('\n');
  }
  out += QStringLiteral("== results\n");
  for (const auto& n : t.netPays) out += (n ? QString::number(*n) : QStringLiteral("-")) + QLatin1Char(' ');
  for (auto id : t.payslipEmployeeIds) out += QString::number(id) + QLatin1Char(' ');
  out += QString::number(t.listedCount) + QLatin1Char(' ') + QString::number(t.listEmployeeCount) + QLatin1Char(' ') +
         QString::number(t.periodFirstYear) + QLatin1Char(' ') + QString::number(t.periodFirstMonth) +
         QLatin1Char(' ') + t.taxProblems.join(QLatin1Char('/')) + QLatin1Char('\n');
  out += QStringLiteral("== salary list csv\n") + salaryListCsv(t);
  out += QStringLiteral("== work summary csv\n") + workSummaryCsv(t);
  const TimeRecordList records = buildTimeRecordList(in, t);
  out += QStringLiteral("== time record csv\n") + timeRecordCsv(records);
  auto printed = [&](const char* title, const std::function<void(ui::Dialogs&, ui::Printer&)>& print) {
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    print(dialogs, printer);
    out += QStringLiteral("== ") + QString::fromUtf8(title) + QLatin1Char('\n') + printer.fileTitle +
           QLatin1Char('\n') + dialogs.transcript() + QLatin1Char('\n') + printer.log.join(QLatin1Char('\n')) +
           QLatin1Char('\n');
  };
  printed("payslips", [&](ui::Dialogs& d, ui::Printer& p) { printPayslips(d, p, t); });
  printed("salary list", [&](ui::Dialogs& d, ui::Printer& p) { printSalaryList(d, p, t); });
  printed("work summary", [&](ui::Dialogs& d, ui::Printer& p) { printWorkSummary(d, p, t); });
  printed("time records", [&](ui::Dialogs& d, ui::Printer& p) { printTimeRecordList(d, p, records); });
  return out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
}

}  // namespace

// Every output of the list as recorded once: a change to how the list keeps
// its figures must leave each of them as it was, to the character.
TEST(PayrollOutputs, EveryOutputOfAMixedMonthIsAsRecorded) {
  const MixedMonth month;
  const PayrollInputs in = month.inputs();
  const QString actual = everyOutputOf(in, buildPayrollTable(in));

  QFile golden(QStringLiteral(KOTORI_FIXTURES "/payroll/mixedmonth_outputs.txt"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
  const QString expected = QString::fromUtf8(golden.readAll());
  if (actual != expected) {
    QFile f(QDir::temp().filePath(QStringLiteral("mixedmonth_outputs.actual.txt")));
    if (f.open(QIODevice::WriteOnly)) f.write(actual.toUtf8());
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    qsizetype i = 0;
    while (i < a.size() && i < e.size() && a[i] == e[i]) ++i;
    FAIL() << "line " << i + 1 << "\n expected: " << (i < e.size() ? e[i] : QString()).toStdString()
           << "\n actual:   " << (i < a.size() ? a[i] : QString()).toStdString() << "\n (all of it in "
           << f.fileName().toStdString() << ")";
  }
}
