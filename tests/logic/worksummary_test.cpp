// The accountant's outputs of the payroll list: the second-style work
// summary (print and CSV) and the time-record list (print and CSV), each from
// the month table and the period it was built from.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/cp932.h"
#include "pay/bandorder.h"
#include "pay/timerecordlist.h"
#include "pay/worksummary.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"
#include "payroll_support.h"
#include "print_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::pay;
using payroll_support::employee;
using payroll_support::stamp;
using ui::RecordingPrinter;

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

QString textLine(double x, double y, const QString& text, const QString& font) {
  return QStringLiteral("text %1,%2 \"%3\" %4").arg(ui::formatNumber(x), ui::formatNumber(y), text, font);
}
QString heavyRule(double y) { return QStringLiteral("line 25,%1-1570,%1 4px").arg(ui::formatNumber(y)); }
const QString k12 = QStringLiteral("default 12pt");
// A figure of the summary is right-aligned by its measure on the page of 1600 units.
double listWidth(const QString& text) { return print_support::recordedWidth(text, ui::Font{QString(), 8}, 1600); }
const QString k11 = QStringLiteral("default 11pt");
const QString k9 = QStringLiteral("default 9pt");
const QString k8 = QStringLiteral("default 8pt");
const QString k7 = QStringLiteral("default 7pt");

// June 2007 (the calendar month) of 本店 with two employment forms:
//  - 青木 (正社員, hourly 1,200 yen): 1 June 9:00 to 18:00, out 12:00 to 13:00;
//  - 千葉 (パート, daily 8,000 yen), confirmed twice: the last record has
//    9:00 to 18:30 on the 2nd and a lone clock-in at 10:00 on the 3rd; his
//    attendance row holds another day, which the record replaces;
//  - 佐藤 (no form, hourly 900 yen) without a stamp;
//  - a row of ID 99, who has left the roster, with a stamp.
// A day above 8:30 of work takes a 45-minute break; overtime above 8:00.
struct Office : payroll_support::PayrollShop {
  Office() {
    period.year = 2007;
    period.month = 6;
    period.closingDay = 31;
    pay.bands = payroll_support::shopBands();
    pay.bands.breakThresholds[0] = 8.5 / 24.0;
    pay.bands.breakMinutes[0] = 45;
    for (int d = 1; d <= 30; ++d) {
      const std::int16_t mark = QDate(2007, 6, d).dayOfWeek() == 6 ? 2 : 0;
      period.days.push_back(PeriodColumn{2007, 6, d, mark, mark});
    }
    for (int k = 0; k < files::kPayItemCount; ++k) items[at(k)] = files::defaultPayItemName(k);
    forms.forms = {{10, "正社員", "正"}, {20, "パート", "パ"}};

    files::EmployeeRecord a = employee(1, "青木", 0, 10, 1200, 2007);
    files::EmployeeRecord b = employee(2, "千葉", 2, 20, 0, 2007);
    b.text(files::DailyWage) = "8000";
    files::EmployeeRecord c = employee(3, "佐藤", 0, 0, 900, 2007);
    pay.roster.employees = {a, b, c};

    period.rows.resize(4);
    period.rows[0].employeeId = 3;
    period.rows[1].employeeId = 2;
    stamp(period.rows[1].day(5), {9, 0, 0, 0, 0, 0, 17, 0});
    period.rows[2].employeeId = 99;
    stamp(period.rows[2].day(1), {9, 0, 0, 0, 0, 0, 17, 0});
    period.rows[3].employeeId = 1;
    stamp(period.rows[3].day(1), {9, 0, 12, 0, 13, 0, 18, 0});

    files::ConfirmedPayRecord old;
    old.employeeId = 2;
    old.stamps[7] = {9, 0, 0, 0, 0, 0, 17, 0, 0};
    files::ConfirmedPayRecord last;
    last.employeeId = 2;
    last.daysWorked = 2;
    last.wageDescription = QStringLiteral(" 日給 ¥8,000");
    last.stamps[2] = {9, 0, 0, 0, 0, 0, 18, 30, 0};
    last.stamps[3] = {10, 0, 0, 0, 0, 0, 0, 0, 0};
    last.stamps[4] = {0, 0, 0, 0, 0, 0, 0, 0, 0};  // a lone stamp at 0:00 reads as none
    confirmed.records = {old, last};
  }
};

// A work summary of n employee rows made by hand: row i is 社員i, code 100+i,
// one day of 8 hours in band 普通, and the 合計 row.
PayrollTable summaryOf(int n) {
  PayrollTable t;
  t.deptName = QStringLiteral("本店");
  t.workYear = 2007;
  t.workMonth = 6;
  t.closingDay = 31;
  for (int b = 0; b < 5; ++b) t.bandNames[at(b)] = files::defaultBandName(b);
  for (int i = 1; i <= n; ++i) {
    PayrollRow& row = t.rows.emplace_back();
    row.number = QString::number(100 + i);
    row.name = QStringLiteral("社員%1").arg(i);
    row.figures.daysWorked = 1;
    row.figures.bandSeconds[2] = 8 * 3600;
  }
  t.listedCount = n;
  PayrollRow& total = t.rows.emplace_back();
  total.kind = PayrollRowKind::Total;
  total.persons = n;
  total.sums.daysWorked = n;
  total.sums.bandSeconds[2] = std::int64_t{8} * 3600 * n;
  return t;
}

}  // namespace

TEST(WorkSummaryTexts, LongTimeDecimalHoursStampsAndPeriods) {
  struct Time {
    std::int64_t seconds;
    const char* longText;  // the work summary's
    const char* decimal;   // the list's decimal hours
  } times[] = {
      {0, " 0:00", "0"},
      {36 * 3600, " 36:00", "36"},
      {7 * 3600 + 5 * 60, " 7:05", "7.08"},
      {7 * 3600 + 30 * 60, " 7:30", "7.5"},
      {7 * 3600 + 20 * 60, " 7:20", "7.33"},
      {25 * 3600 + 30 * 60, " 25:30", "25.5"},
      {secondsOfDays(1.0 + (86399.6 / 86400.0)), " 48:00", "48"},  // 1 day 23:59:59.6
      {secondsOfDays(static_cast<float>(1.5)), " 36:00", "36"},
      {161 * 3600 + 5 * 60 + 59, " 161:05", "161.08"},
  };
  for (const Time& t : times) {
    EXPECT_EQ(longTimeText(t.seconds), QString::fromUtf8(t.longText)) << t.seconds;
    EXPECT_EQ(decimalHoursText(t.seconds), QString::fromUtf8(t.decimal)) << t.seconds;
  }
  EXPECT_EQ(stampText(9, 5), " 9:05");
  EXPECT_EQ(stampText(0, 0), " 0:00");
  EXPECT_EQ(stampText(18, 30), " 18:30");
  EXPECT_EQ(durationText(std::int64_t{161 * 60 + 5} * 60), " 161:05");

  // The period by its real first and last days, also where the closing day
  // lies beyond the previous month's end.
  struct Period {
    int year, month, closingDay;
    const char* text;
  } periods[] = {
      {2008, 1, 20, " 2007/ 12/ 21～ 2008/ 1/ 20"},
      {2008, 1, 31, " 2008/ 1/ 1～ 2008/ 1/ 31"},
      {2008, 1, 0, " 2008/ 1/ 1～ 2008/ 1/ 31"},
      {2007, 6, 20, " 2007/ 5/ 21～ 2007/ 6/ 20"},
      {2007, 3, 30, " 2007/ 3/ 1～ 2007/ 3/ 30"},
      {2007, 3, 29, " 2007/ 3/ 1～ 2007/ 3/ 29"},
      {2008, 2, 30, " 2008/ 1/ 31～ 2008/ 2/ 29"},
  };
  for (const Period& p : periods)
    EXPECT_EQ(periodDatesText(p.year, p.month, p.closingDay), QString::fromUtf8(p.text)) << p.month << " " << p.closingDay;
}

TEST(WorkSummaryPrint, TwentySixRowsOnOnePageTwentySevenOnTwo) {
  struct Case {
    int rows;
    int pages;
    double lastRowY;  // the last body row on the last page
    double totalY;    // the 合計 row
  } cases[] = {{26, 1, 903, 933}, {27, 2, 153, 183}, {0, 1, -1, 153}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const PayrollTable t = summaryOf(c.rows);
    ui::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    EXPECT_TRUE(printWorkSummary(dialogs, printer, t));
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(printer.log.front(), "begin Landscape \"勤務集計表\"");
    ASSERT_EQ(printer.pageCount(), c.pages);
    EXPECT_EQ(workSummaryPageCount(t), c.pages);

    const QStringList& first = printer.pages.front();
    EXPECT_TRUE(first.contains("units 1600x1000"));
    const QString title = QStringLiteral("本店  ：  2007 年  6 月度　勤務集計表　対象期間 2007/ 6/ 1～ 2007/ 6/ 30    1/ %1");
    EXPECT_TRUE(first.contains(textLine(200, 50, title.arg(c.pages), k12)));
    for (auto [text, x] : {std::pair{"コード", 40}, {"氏名", 140}, {"従業形態", 375}, {"休憩", 875}, {"残業", 1475}})
      EXPECT_TRUE(first.contains(textLine(x, 100, text, k8))) << text;
    EXPECT_TRUE(first.contains(textLine(1175, 100, "普通", k8)));
    EXPECT_TRUE(first.contains(heavyRule(148)));
    const QStringList& last = printer.pages.back();
    if (c.pages == 2) {
      // Page 1 closes under row 26 and boxes one empty row below it.
      EXPECT_TRUE(first.contains(textLine(145, 903, "社員26", k8)));
      EXPECT_TRUE(first.contains(heavyRule(928)));
      EXPECT_TRUE(first.contains(heavyRule(958)));
      EXPECT_FALSE(first.contains(textLine(40, 933, "合計", k8)));
      EXPECT_TRUE(last.contains(textLine(200, 50, title.arg(2).replace("    1/", "    2/"), k12)));
      EXPECT_TRUE(last.contains(textLine(40, 100, "コード", k8)));
    }
    if (c.rows > 0) {
      const QString code = QString::number(100 + c.rows);
      EXPECT_TRUE(last.contains(textLine(50, c.lastRowY, code, k8)));
      EXPECT_TRUE(last.contains(textLine(145, c.lastRowY, QStringLiteral("社員%1").arg(c.rows), k8)));
      EXPECT_TRUE(last.contains(textLine(765 - listWidth("1"), c.lastRowY, "1", k8)));
      // The band times as long time texts, zero ones too.
      EXPECT_TRUE(last.contains(textLine(1265 - listWidth(" 8:00"), c.lastRowY, " 8:00", k8)));
      EXPECT_TRUE(last.contains(textLine(1065 - listWidth(" 0:00"), c.lastRowY, " 0:00", k8)));
      EXPECT_TRUE(last.contains(textLine(1565 - listWidth(" 0:00"), c.lastRowY, " 0:00", k8)));
      EXPECT_TRUE(last.contains(QStringLiteral("line 25,%1-1570,%1 1px").arg(ui::formatNumber(c.lastRowY + 25))));
    }
    // The 合計 row: the count ending at 445 and the six time totals.
    const QString count = QString::number(c.rows);
    EXPECT_TRUE(last.contains(textLine(40, c.totalY, "合計", k8)));
    EXPECT_TRUE(last.contains(textLine(445 - 7.8 * count.size(), c.totalY, count + "名", k8)));
    const QString band = longTimeText(std::int64_t{8} * 3600 * c.rows);
    EXPECT_TRUE(last.contains(textLine(1265 - listWidth(band), c.totalY, band, k8)));
    EXPECT_TRUE(last.contains(heavyRule(c.totalY - 5)));   // the body's bottom
    EXPECT_TRUE(last.contains(heavyRule(c.totalY + 25)));  // the frame's bottom
    EXPECT_TRUE(last.contains(QStringLiteral("line 1470,95-1470,%1 1px").arg(ui::formatNumber(c.totalY + 25))));
    EXPECT_TRUE(last.contains(QStringLiteral("line 137,95-137,%1 1px").arg(ui::formatNumber(c.totalY + 25))));
    EXPECT_EQ(printer.log.back(), "end");
  }
}

TEST(WorkSummaryPrint, BandHeadingsGroupRowsAndATitleOfAClosingDay) {
  PayrollTable t = summaryOf(1);
  t.closingDay = 20;
  t.workYear = 2008;
  t.workMonth = 1;
  t.bandNames[1] = QStringLiteral("あいうえおかきくけこ");  // 10 characters: two lines in 7 pt
  t.bandNames[2] = QStringLiteral("ABCDEF");                // 6: one line in 8 pt
  t.bandNames[3] = QStringLiteral("一二三四五六七八九十壱弐参四五六");  // cut after 14
  // A group row after the employee.
  PayrollRow& group = *t.rows.insert(t.rows.begin() + 1, PayrollRow{});
  group.kind = PayrollRowKind::Group;
  group.form = QStringLiteral("正社員");
  group.persons = 1;
  group.sums = t.rows[0].figures;
  EXPECT_EQ(workSummaryTitle(t, 1),
            "本店  ：  2008 年  1 月度　勤務集計表　対象期間 2007/ 12/ 21～ 2008/ 1/ 20    1/ 1");

  ui::ScriptedDialogs dialogs;
  RecordingPrinter printer;
  ASSERT_TRUE(printWorkSummary(dialogs, printer, t));
  const QStringList& page = printer.pages.front();
  for (const QString& line :
       {textLine(975, 100, "早朝1", k8), textLine(1075, 100, "あいうえおかき", k7), textLine(1075, 122, "くけこ", k7),
        textLine(1175, 100, "ABCDEF", k8), textLine(1275, 100, "一二三四五六七", k7),
        textLine(1275, 122, "八九十壱弐参四", k7), textLine(50, 183, "正社員計", k8), textLine(380, 183, " 1名", k8),
        textLine(1265 - listWidth(" 8:00"), 183, " 8:00", k8), textLine(40, 213, "合計", k8)})
    EXPECT_TRUE(page.contains(line)) << line.toStdString();
}

TEST(WorkSummaryCsv, RowsGroupsTotalAndAnEmptyList) {
  PayrollTable t = summaryOf(1);
  PayrollRow& row = t.rows[0];
  row.name = QStringLiteral("青木");
  row.wageSetting = QStringLiteral(" 時給 ¥1,050");
  row.form = QStringLiteral("パート");
  row.figures.transport = 300;
  row.figures.grossPay = 9000;
  row.figures.workSeconds = 8 * 3600;
  row.figures.outingSeconds = 3600;
  PayrollRow group;
  group.kind = PayrollRowKind::Group;
  group.form = QStringLiteral("パート");
  group.persons = 1;
  group.sums = row.figures;
  t.rows.insert(t.rows.begin() + 1, group);
  PayrollFigures& total = t.rows.back().sums;
  total.transport = 300;
  total.grossPay = 9000;
  total.workSeconds = 8 * 3600;
  t.bandNames[4] = QStringLiteral("深夜,割増");  // a comma in a name stays out of the cells

  const QString expected = QStringLiteral(
      "本店  ：  2007 年  6 月の給料一覧\r\n"
      "コード,氏名,給料タイプ,給料額,従業形態,交通費,支給金額,日数,実労,休憩,早朝1,早朝2,普通,夜間,深夜割増,残業対象,"
      "実労(小数点),休憩(小数点),早朝1(小数点),早朝2(小数点),普通(小数点),夜間(小数点),深夜割増(小数点),"
      "残業対象(小数点)\r\n"
      "101,青木, 時給 ,1050,パート,300,9000,1, 8: 00, 1: 00, 0:00, 0:00, 8:00, 0:00, 0:00, 0:00,8,1,0,0,8,0,0,0\r\n"
      "パート計,,,, 1名,300,9000,1, 8: 00, 1: 00, 0:00, 0:00, 8:00, 0:00, 0:00, 0:00,8,1,,,8,,,\r\n"
      "合計,,1名,,,300,9000,1, 8: 00,, 0:00, 0:00, 8:00, 0:00, 0:00, 0:00\r\n");
  const QString text = workSummaryCsv(t);
  EXPECT_EQ(text, expected);
  const QStringList lines = text.split("\r\n");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines[i].split(',').size(), kWorkSummaryCsvCells) << i;
  EXPECT_EQ(lines[4].split(',').size(), kWorkSummaryCsvTotalCells);

  // A closing day in January names both years; no body row leaves the total.
  PayrollTable empty = summaryOf(0);
  empty.closingDay = 20;
  empty.workYear = 2008;
  empty.workMonth = 1;
  const QStringList e = workSummaryCsv(empty).split("\r\n");
  ASSERT_EQ(e.size(), 4);
  EXPECT_EQ(e[0], "本店  ：  2007 年  12 月～ 2008 年  1 月の給料一覧");
  EXPECT_EQ(e[2], "合計,,0名,,,,,,,, 0:00, 0:00, 0:00, 0:00, 0:00, 0:00");
  EXPECT_EQ(e[3], "");

  // The file: CP932 and the writer's CR LF.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("勤務集計.csv"));
  ui::ScriptedDialogs dialogs;
  dialogs.choose(path);
  ASSERT_TRUE(exportWorkSummaryCsv(dialogs, dir.path(), t));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"ﾌｧｲﾙ処理に成功しました"});
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), cp932::encode(expected + "\r\n"));
}

TEST(TimeRecordList, EmployeesByFormConfirmedStampsAndTheEnginesFigures) {
  const Office office;
  const PayrollInputs in = office.inputs();
  const PayrollTable table = buildPayrollTable(in);
  const TimeRecordList list = buildTimeRecordList(in, table);

  // 正社員, then パート, then no form; the departed ID 99 is left out.
  ASSERT_EQ(list.employees.size(), 3u);
  EXPECT_EQ(list.employees[0].employeeId, 1);
  EXPECT_EQ(list.employees[1].employeeId, 2);
  EXPECT_EQ(list.employees[2].employeeId, 3);
  EXPECT_FALSE(list.employees[0].confirmed);
  EXPECT_TRUE(list.employees[1].confirmed);
  EXPECT_EQ(list.employees[1].wageText, " 日給 ¥8,000");
  EXPECT_TRUE(list.employees[2].days.empty());

  // Every day's figures are the engine's day split of its stamps.
  const BandOrder order = bandOrderOf(office.pay.bands);
  int days = 0;
  for (const TimeRecordEmployee& e : list.employees) {
    for (const TimeRecordDay& d : e.days) {
      const DaySplit split =
          splitDay(d.stamps, office.period.days[at(d.column - 1)].mark, office.pay.bands, order, office.pay.timeRounding());
      EXPECT_EQ(d.workMinutes, split.workTotal()) << e.employeeId << " " << d.column;
      EXPECT_EQ(d.breakMinutes, split.breakTotal()) << e.employeeId << " " << d.column;
      EXPECT_EQ(d.overtimeMinutes, split.overtime) << e.employeeId << " " << d.column;
      ++days;
    }
  }
  EXPECT_EQ(days, 3);
  // And the period's work is the list's 労働時間 of the employee.
  for (const PayrollRow& r : table.rows) {
    if (r.kind == PayrollRowKind::Employee && r.employeeId == 1) {
      EXPECT_EQ(payrollGridCells(r)[ColWorkTime], durationText(std::int64_t{list.employees[0].workTotal} * 60));
    }
  }

  const QString title = QStringLiteral(" 2007 年  6 月度　タイムレコード一覧　対象期間 2007/ 6/ 1～ 2007/ 6/ 30\r\n");
  const QString headings = QStringLiteral("日付,出勤時間,退出時間,外出,再入,休憩,実労,残業対象\r\n");
  const QString expected =
      title + QStringLiteral("店舗(部署)名: ,本店,氏名: ,101 青木, 時給 ,1200\r\n") + headings +
      QStringLiteral(" 6月 1日 (金), 9:00, 18:00, 12:00, 13:00, 1: 00, 8: 00, 0: 00\r\n"
                     "休憩合計, 1: 00,実労合計, 8: 00,残業対象, 0: 00,日数, 1日\r\n") +
      title + QStringLiteral("店舗(部署)名: ,本店,氏名: ,102 千葉, 日給 ,8000\r\n") + headings +
      QStringLiteral(" 6月 2日 (土), 9:00, 18:30, 0:00, 0:00, 0: 45, 8: 45, 0: 45\r\n"
                     " 6月 3日 (日), 10:00, 0:00, 0:00, 0:00, 0: 45, 13: 15, 5: 15\r\n"
                     "休憩合計, 1: 30,実労合計, 22: 00,残業対象, 6: 00,日数, 2日\r\n") +
      title + QStringLiteral("店舗(部署)名: ,本店,氏名: ,103 佐藤, 時給 ,900\r\n") + headings +
      QStringLiteral("休憩合計, 0: 00,実労合計, 0: 00,残業対象, 0: 00,日数, 0日\r\n") + QStringLiteral("\r\n");
  EXPECT_EQ(timeRecordCsv(list), expected);

  // The file: CP932, ending in the last totals line and two empty lines.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("タイムカード一覧.csv"));
  ui::ScriptedDialogs dialogs;
  dialogs.choose(path);
  ASSERT_TRUE(exportTimeRecordCsv(dialogs, QString(), list));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{"ﾌｧｲﾙ処理に成功しました"});
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes, cp932::encode(expected + "\r\n"));
  EXPECT_TRUE(bytes.endsWith(cp932::encode(" 0日\r\n\r\n\r\n")));
  // The full-width blanks of the title and the wave dash as CP932.
  EXPECT_TRUE(bytes.startsWith(QByteArray(" 2007 \x94\x4e  6 \x8c\x8e\x93\x78\x81\x40")));
  EXPECT_TRUE(bytes.contains(QByteArray(" 1\x81\x60 2007")));

  // A department without attendance rows: two empty lines.
  TimeRecordList none = list;
  none.employees.clear();
  EXPECT_EQ(timeRecordCsv(none), "\r\n");
}

TEST(TimeRecordList, OnePortraitPagePerEmployee) {
  const Office office;
  const PayrollInputs in = office.inputs();
  const PayrollTable table = buildPayrollTable(in);
  const TimeRecordList list = buildTimeRecordList(in, table);

  ui::ScriptedDialogs dialogs;
  RecordingPrinter printer;
  ASSERT_TRUE(printTimeRecordList(dialogs, printer, list));
  EXPECT_TRUE(dialogs.log.empty());
  EXPECT_EQ(printer.log.front(), "begin Portrait \"タイムレコード一覧\"");
  ASSERT_EQ(printer.pageCount(), 3);

  const QStringList& aoki = printer.pages[0];
  EXPECT_TRUE(aoki.contains("units 900x2000"));
  const QString wage = payslipRowsOf(table).at(0)->wageSetting;
  for (const QString& line :
       {textLine(200, 50, "本店  ：  2007 年  6 月度　タイムレコード一覧　対象期間 2007/ 6/ 1～ 2007/ 6/ 30", k11),
        textLine(100, 110, "店舗(部署)名: 本店", k11), textLine(100, 160, "氏名: 101 青木  " + wage, k11),
        textLine(70, 230, "日付", k9), textLine(770, 230, "残業", k9), textLine(70, 280, " 6月 1日", k9),
        textLine(128, 280, " (金)", QStringLiteral("default 8.25pt")), textLine(240 - 6 * 5, 280, " 9:00", k9),
        textLine(340 - 6 * 6, 280, " 18:00", k9), textLine(440 - 6 * 6, 280, " 12:00", k9),
        textLine(540 - 6 * 6, 280, " 13:00", k9), textLine(640 - 6 * 5, 280, " 1:00", k9),
        textLine(740 - 6 * 5, 280, " 8:00", k9), textLine(840 - 6 * 5, 280, " 0:00", k9),
        QStringLiteral("line 60,315-860,315 1px"), textLine(70, 330, "合計", k9),
        textLine(740 - 6 * 5, 330, " 8:00", k9), textLine(70, 380, "日数", k9), textLine(170, 380, " 1日", k9),
        QStringLiteral("box 60,205 800x160 4px"), QStringLiteral("line 60,265-860,265 4px"),
        QStringLiteral("line 160,205-160,365 1px"), QStringLiteral("line 760,205-760,365 1px")})
    EXPECT_TRUE(aoki.contains(line)) << line.toStdString();
  EXPECT_TRUE(wage.startsWith(" 時給 "));

  // The confirmed employee's two days from the record.
  const QStringList& chiba = printer.pages[1];
  EXPECT_TRUE(chiba.contains(textLine(100, 160, "氏名: 102 千葉   日給 ¥8,000", k11)));
  EXPECT_TRUE(chiba.contains(textLine(70, 330, " 6月 3日", k9)));
  EXPECT_TRUE(chiba.contains(textLine(740 - 6 * 6, 380, " 22:00", k9)));
  EXPECT_FALSE(chiba.contains(textLine(70, 380, " 6月 5日", k9)));
  EXPECT_TRUE(chiba.contains(QStringLiteral("box 60,205 800x210 4px")));

  // No stamp: an empty table, zero totals and a frame from 205 to 315.
  const QStringList& sato = printer.pages[2];
  for (const QString& line : {textLine(70, 280, "合計", k9), textLine(640 - 6 * 5, 280, " 0:00", k9),
                              textLine(170, 330, " 0日", k9), QStringLiteral("box 60,205 800x110 4px")})
    EXPECT_TRUE(sato.contains(line)) << line.toStdString();
  EXPECT_EQ(printer.log.back(), "end");

  // No one to print: the printer dialog, then nothing.
  TimeRecordList none = list;
  none.employees.clear();
  RecordingPrinter empty;
  EXPECT_FALSE(printTimeRecordList(dialogs, empty, none));
  EXPECT_TRUE(dialogs.log.empty());
  EXPECT_EQ(empty.jobs, 1);
  EXPECT_TRUE(empty.aborted);
  EXPECT_FALSE(empty.log.contains("end"));
}

TEST(TimeRecordList, ClosingDayInJanuaryLabelsBothMonths) {
  Office office;
  office.period.year = 2008;
  office.period.month = 1;
  office.period.closingDay = 20;
  office.period.days.clear();
  for (QDate d(2007, 12, 21); d <= QDate(2008, 1, 20); d = d.addDays(1))
    office.period.days.push_back(PeriodColumn{d.year(), d.month(), d.day(), 0, 0});
  office.confirmed.records.clear();
  auto& aoki = office.period.rows[3];
  aoki.days.assign(files::kAttendanceDays, files::AttendanceDay{});
  stamp(aoki.day(1), {9, 0, 0, 0, 0, 0, 17, 0});   // 21 December
  stamp(aoki.day(11), {9, 0, 0, 0, 0, 0, 17, 0});  // 31 December
  stamp(aoki.day(12), {9, 0, 0, 0, 0, 0, 17, 0});  // 1 January
  const PayrollInputs in = office.inputs();
  const TimeRecordList list = buildTimeRecordList(in, buildPayrollTable(in));
  const QStringList lines = timeRecordCsv(list).split("\r\n");
  EXPECT_EQ(lines[0], " 2008 年  1 月度　タイムレコード一覧　対象期間 2007/ 12/ 21～ 2008/ 1/ 20");
  EXPECT_TRUE(lines[3].startsWith(" 12月 21日 (金),"));
  EXPECT_TRUE(lines[4].startsWith(" 12月 31日 (月),"));
  EXPECT_TRUE(lines[5].startsWith(" 1月 1日 (火),"));
}
