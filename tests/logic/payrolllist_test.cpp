// The payroll list: the month table of a department, its result tables, the
// sub-range of the 期間計算 frame and one day's split for the time-record list.
#include <gtest/gtest.h>

#include "test_support.h"
#include "payroll_support.h"

#include "pay/annualpay.h"
#include "pay/dailypaylist.h"
#include "pay/payrollcsv.h"
#include "pay/payrolllist.h"
#include "pay/payrollprints.h"
#include "pay/timecardpay.h"
#include "ui/grid.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

using namespace kotori;
using namespace kotori::pay;

namespace {

const WithholdingTables& tables() {
  static const WithholdingTables t(
      QFileInfo(QStringLiteral(KOTORI_DATA_TOOL)).absolutePath() + QStringLiteral("/share/kotori/withholding"),
      QStringLiteral(KOTORI_FIXTURES "/tax.csv"));
  return t;
}

Stamp at(int h, int m) { return Stamp{h, m, std::nullopt}; }

// A department with its June 2024 period (the calendar month) built in memory.
struct Dept {
  PayDepartment pay;
  files::EmployeeTable& roster = pay.roster;
  files::EmploymentFormList forms;
  files::ConfirmedPayMonth confirmed;
  TimecardPeriod period;

  Dept() {
    period.year = 2024;
    period.month = 6;
    period.closingDay = 31;
    pay.bands = payroll_support::shopBands();
    roster.employees.reserve(16);  // employee() and row() hand out references
    period.rows.reserve(1100);
    for (int d = 1; d <= 30; ++d) period.days.push_back(PeriodColumn{2024, 6, d, 0, 0});
  }
  files::EmployeeRecord& employee(std::int32_t id, const QString& name, int payType, std::int32_t form = 0) {
    files::EmployeeRecord e;
    e.id = id;
    e.name = name;
    e.text(files::EmployeeNumber) = QString::number(100 + id);
    e.params[files::PayType] = payType;
    e.choices[files::EmploymentFormId] = form;
    e.wages.push_back(files::WageEntry{2024, 1, 1, 1000});
    roster.employees.push_back(e);
    return roster.employees.back();
  }
  files::AttendanceRow& row(std::int16_t id) {
    period.rows.emplace_back();
    period.rows.back().employeeId = id;
    return period.rows.back();
  }
  static void work(files::AttendanceRow& r, int day, int inH, int outH) {
    r.day(day).clockInHour = static_cast<std::int16_t>(inH);
    r.day(day).clockOutHour = static_cast<std::int16_t>(outH);
  }
  PayrollTable build(std::optional<CalcRange> range = std::nullopt, const WithholdingTables* taxTables = nullptr) const {
    PayrollInputs in;
    in.deptName = QStringLiteral("本店");
    in.dept = &pay;
    in.forms = &forms;
    for (int i = 0; i < files::kPayItemCount; ++i) in.payItemNames[static_cast<std::size_t>(i)] = QStringLiteral("項目%1").arg(i);
    in.period = &period;
    in.confirmed = &confirmed;
    in.tables = taxTables ? taxTables : &tables();
    in.range = range;
    return buildPayrollTable(in);
  }
};

QString cell(const PayrollTable& t, int row, int col) {
  return payrollGridCells(t.rows[static_cast<std::size_t>(row)])[static_cast<std::size_t>(col)];
}
QString listCell(const PayrollTable& t, int row, int col) {
  return payrollListCells(t.rows[static_cast<std::size_t>(row)])[static_cast<std::size_t>(col)];
}
// A text of the slip of the n-th listed employee.
QString slipCell(const PayrollTable& t, std::size_t n, int figure) {
  return payslipSheetOf(t, *payslipRowsOf(t).at(n)).figures[static_cast<std::size_t>(figure)];
}
// The figures a group or total row adds up, one after the other.
std::vector<std::int64_t> sumsOf(const PayrollFigures& s) {
  std::vector<std::int64_t> v = {s.daysWorked,     s.workSeconds,   s.outingSeconds,        s.wageTotal,
                                 s.transport,      s.allowanceTotal, s.grossPay,            s.insuranceTotal,
                                 s.taxableAmount,  s.incomeTax.value_or(0), s.deductionTotal, s.netPay.value_or(0),
                                 s.overtimeSeconds};
  v.insert(v.end(), s.allowances.begin(), s.allowances.end());
  v.insert(v.end(), s.insurance.begin(), s.insurance.end());
  v.insert(v.end(), s.deductions.begin(), s.deductions.end());
  v.insert(v.end(), s.bandSeconds.begin(), s.bandSeconds.end());
  return v;
}

}  // namespace

TEST(PayrollListTexts, DurationAndDecimalHours) {
  struct Case {
    std::int64_t seconds;
    const char* text;
    const char* decimal;
  } cases[] = {
      {(8 * 60 + 30) * 60, " 8:30", "8.5"},   {(8 * 60 + 20) * 60, " 8:20", "8.33"},
      {(7 * 60 + 59) * 60, " 7:59", "7.98"},  {(27 * 60 + 5) * 60, " 27:05", "27.08"},
      {(30 * 60 + 30) * 60, " 30:30", "30.5"}, {24 * 3600, " 24:00", "24"},
      {36 * 3600, " 36:00", "36"},             {0, " 0:00", "0"},
      {-(1 * 60 + 5) * 60, "-1:05", "-1.08"}, {3 * 60, " 0:03", "0.05"},
      {-30 * 60, "-0:30", "-0.5"},             {59, " 0:00", "0"},
      {(100000LL * 60 + 59) * 60, " 100000:59", "100000.98"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(durationText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    EXPECT_EQ(decimalHoursText(c.seconds), QString::fromUtf8(c.decimal)) << c.seconds;
    // The list's CSV files keep the blank after the colon.
    QString csv = QString::fromUtf8(c.text);
    EXPECT_EQ(durationCsvText(durationText(c.seconds)), csv.insert(csv.indexOf(':') + 1, ' ')) << c.seconds;
  }
  // A Single fraction of a day: 1.5 days, and a quarter of a second short of a day.
  EXPECT_EQ(durationText(secondsOfDays(1.5f)), " 36:00");
  EXPECT_EQ(durationText(secondsOfDays(1.0 - 0.25 / 86400.0)), " 24:00");
  EXPECT_EQ(singleText(1.0f / 3.0f), "0.33333334");
  EXPECT_EQ(singleText(12345678.0f), "12345678");
  EXPECT_EQ(moneyText(1500), "¥1,500");
}

TEST(PayrollListLayout, HeadingsWidthsAndListColumns) {
  std::array<QString, files::kPayItemCount> items;
  for (int i = 0; i < files::kPayItemCount; ++i) items[static_cast<std::size_t>(i)] = QStringLiteral("P%1").arg(i);
  std::array<QString, files::kBandNameCount> bands;
  for (int i = 0; i < 5; ++i) bands[static_cast<std::size_t>(i)] = files::defaultBandName(i);
  const auto h = payrollHeadings(items, bands);
  EXPECT_EQ(h[0], "名前");
  EXPECT_EQ(h[11], "P0");
  EXPECT_EQ(h[16], "P7");
  EXPECT_EQ(h[19], "P10");
  EXPECT_EQ(h[20], "保険等合計");
  EXPECT_EQ(h[23], "P3");
  EXPECT_EQ(h[28], "差引支給額");
  EXPECT_EQ(h[31], "普通");
  EXPECT_EQ(h[39], "普通(小数点)");
  EXPECT_EQ(h[42], "残業対象(小数点)");
  EXPECT_EQ(payrollColumnTwips(1), 1500);
  EXPECT_EQ(payrollColumnTwips(34), 1000);
  EXPECT_EQ(payrollColumnTwips(35), 1500);
  const std::pair<int, int> lists[] = {{0, 0}, {1, 41}, {2, 1}, {3, -1}, {10, 8}, {28, 26}, {34, 32}, {35, 51}, {36, 52}, {37, 53}, {42, 58}};
  for (auto [g, l] : lists) EXPECT_EQ(listColumnOfGridColumn(g), l) << g;
}

TEST(PayrollListRange, JanuaryWithClosingDay) {
  // Closing day 20, work month January 2025: 21 December 2024 to 20 January.
  const RangeSpinners s = rangeSpinners(2025, 1, 20);
  EXPECT_EQ(s.year[0].value, 2024);
  EXPECT_EQ(s.month[0].value, 12);
  EXPECT_EQ(s.day[0].value, 21);
  EXPECT_EQ(s.month[0].bottom, 12);  // the month spinners run from 12 to 1
  EXPECT_EQ(s.month[0].top, 1);
  EXPECT_EQ(s.year[1].value, 2025);
  EXPECT_EQ(s.month[1].value, 1);
  EXPECT_EQ(s.day[1].value, 20);

  std::vector<PeriodColumn> cols;
  for (QDate d(2024, 12, 21); d <= QDate(2025, 1, 20); d = d.addDays(1)) cols.push_back({d.year(), d.month(), d.day(), 0, 0});
  ASSERT_EQ(cols.size(), 31u);
  struct Case {
    QDate start, end;
    int first, last;  // 0, 0: refused
    const QString* message;
  } cases[] = {
      {{2024, 12, 21}, {2025, 1, 20}, 1, 31, nullptr},
      {{2025, 1, 1}, {2025, 1, 10}, 12, 21, nullptr},
      {{2024, 12, 31}, {2024, 12, 31}, 11, 11, nullptr},
      {{2024, 12, 20}, {2025, 1, 20}, 0, 0, &payrollTexts::kRangeOutside},
      {{2024, 12, 21}, {2025, 1, 21}, 0, 0, &payrollTexts::kRangeOutside},
      {{2025, 1, 10}, {2025, 1, 9}, 0, 0, &payrollTexts::kRangeReversed},
  };
  for (const Case& c : cases) {
    const RangeCheck r = checkCalcRange(c.start, c.end, cols);
    if (c.message) {
      EXPECT_FALSE(r.range) << c.start.toString().toStdString();
      EXPECT_EQ(r.message, *c.message);
    } else {
      ASSERT_TRUE(r.range) << c.start.toString().toStdString();
      EXPECT_EQ(r.range->first, c.first);
      EXPECT_EQ(r.range->last, c.last);
    }
  }
  // A spinner date past the month's end runs on into the next month.
  EXPECT_EQ(normalisedDate(2025, 2, 30), QDate(2025, 3, 2));
}

TEST(PayrollListRange, SpinnersReachEveryDayOfALongClosingDay) {
  // Closing day 30 after a 28-day February: the period is 1 to 30 March; the
  // untouched spinners give the whole period.
  const RangeSpinners s = rangeSpinners(2025, 3, 30);
  EXPECT_EQ(s.month[0].value, 3);
  EXPECT_EQ(s.day[0].value, 1);
  EXPECT_EQ(s.day[1].value, 30);
  EXPECT_GE(s.day[1].maximum(), 30);
  std::vector<PeriodColumn> cols;
  for (int d = 1; d <= 30; ++d) cols.push_back({2025, 3, d, 0, 0});
  const RangeCheck r = checkCalcRange(normalisedDate(s.year[0].value, s.month[0].value, s.day[0].value),
                                      normalisedDate(s.year[1].value, s.month[1].value, s.day[1].value), cols);
  ASSERT_TRUE(r.range);
  EXPECT_EQ(r.range->first, 1);
  EXPECT_EQ(r.range->last, 30);
  // Month end: the calendar month.
  const RangeSpinners m = rangeSpinners(2024, 2, 31);
  EXPECT_EQ(m.day[1].value, 29);
  EXPECT_EQ(m.day[1].top, 29);
}

TEST(PayrollListCaption, MonthEndClosingDayAndJanuary) {
  EXPECT_EQ(payrollCaption("本店", 2007, 6, 31), "本店  ：  2007 年  6 月");
  EXPECT_EQ(payrollCaption("本店", 2007, 6, 0), "本店  ：  2007 年  6 月");
  EXPECT_EQ(payrollCaption("本店", 2007, 6, 20), "本店  ：  2007 年  5 月～ 6 月");
  EXPECT_EQ(payrollCaption("本店", 2007, 1, 20), "本店  ：  2006 年  12 月～ 2007 年  1 月");
}

TEST(PayrollListDaySplit, TableOfDays) {
  struct Case {
    const char* what;
    DayStamps stamps;
    std::int16_t rounding;
    int breakAbove;  // minutes; 0: no rule
    int breakMinutes;
    std::array<int, 5> work;
    std::array<int, 5> breaks;
    int overtime;
  } cases[] = {
      {"8-17", {at(8, 0), {}, {}, at(17, 0)}, 0, 0, 0, {0, 60, 480, 0, 0}, {}, 60},
      {"8-17 with a break", {at(8, 0), {}, {}, at(17, 0)}, 0, 360, 45, {0, 60, 435, 0, 0}, {0, 0, 45, 0, 0}, 15},
      {"night 22-6", {at(22, 0), {}, {}, at(6, 0)}, 0, 0, 0, {180, 0, 0, 0, 300}, {}, 0},
      {"clock-in only", {at(9, 0), {}, {}, {}}, 0, 0, 0, {0, 0, 540, 240, 120}, {}, 420},
      {"outing", {at(9, 0), at(12, 0), at(13, 0), at(18, 0)}, 0, 0, 0, {0, 0, 480, 0, 0}, {0, 0, 60, 0, 0}, 0},
      {"quarter hours", {at(8, 50), at(12, 10), at(12, 50), at(18, 5)}, 1, 0, 0, {0, 0, 480, 0, 0}, {0, 0, 60, 0, 0}, 0},
      {"short outing", {at(9, 0), at(12, 0), at(12, 10), at(18, 0)}, 1, 0, 0, {0, 0, 525, 0, 0}, {}, 45},
      {"break above the work", {at(9, 0), {}, {}, at(9, 30)}, 0, 10, 60, {}, {0, 0, 30, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    files::TimeBandSettings s = payroll_support::shopBands();
    if (c.breakAbove) {
      s.breakThresholds[0] = c.breakAbove / 1440.0;
      s.breakMinutes[0] = static_cast<std::int16_t>(c.breakMinutes);
    }
    const DaySplit d = splitDay(c.stamps, 0, s, bandOrderOf(s), c.rounding);
    EXPECT_EQ(d.work, c.work) << c.what;
    EXPECT_EQ(d.breaks, c.breaks) << c.what;
    EXPECT_EQ(d.overtime, c.overtime) << c.what;
  }
  // No overtime threshold: the whole day is overtime.
  files::TimeBandSettings s = payroll_support::shopBands();
  s.overtimeThreshold = 0;
  EXPECT_EQ(splitDay({at(9, 0), {}, {}, at(12, 0)}, 0, s, bandOrderOf(s), 0).overtime, 180);
  // Two bands with one start: band 1 holds nothing.
  s = payroll_support::shopBands();
  s.bandStartHours[1] = 9;
  const DaySplit d = splitDay({at(22, 0), {}, {}, at(7, 0)}, 0, s, bandOrderOf(s), 0);
  EXPECT_EQ(d.work, (std::array<int, 5>{240, 0, 0, 0, 300}));
}

TEST(PayrollListRows, BasePayByPayType) {
  struct Case {
    int payType;
    const char* wage;  // monthly or daily wage text
    int days;
    const char* baseCell;
    std::int64_t base;
    const char* description;
  } cases[] = {
      {1, "250000", 3, "(月) 250000", 250000, " 月給 ¥250,000"},
      {2, "8000", 12, "(日) 96000", 96000, " 日給 ¥8,000"},
      {0, "", 2, "16000", 16000, " 時給 ¥1,000"},
      {0, "", 0, "0", 0, " 時給 ¥1,000"},
  };
  for (const Case& c : cases) {
    Dept d;
    files::EmployeeRecord& e = d.employee(1, "甲野", c.payType);
    e.text(c.payType == 1 ? files::MonthlyWage : files::DailyWage) = QString::fromUtf8(c.wage);
    files::AttendanceRow& r = d.row(1);
    for (int day = 1; day <= c.days; ++day) Dept::work(r, day, 9, 17);
    const PayrollTable t = d.build();
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(cell(t, 0, 9), QString::fromUtf8(c.baseCell)) << c.payType;
    EXPECT_EQ(cell(t, 0, 1), QString::fromUtf8(c.description)) << c.payType;
    EXPECT_EQ(cell(t, 0, 6), QString::number(c.days));
    EXPECT_EQ(payrollTotalRow(t)->sums.wageTotal, c.base);
    EXPECT_EQ(slipCell(t, 0, SlipBaseWage), c.base > 0 ? moneyText(c.base) : QString());
  }
}

// Two employment forms, a computed and a confirmed employee, an unknown ID
// and a negative net pay.
TEST(PayrollListTable, FixtureDepartment) {
  Dept d;
  d.forms.forms = {{10, "正社員", "正"}, {20, "パート", "パ"}};
  files::EmployeeRecord& a = d.employee(1, "青木", 0, 10);  // hourly, calculated
  a.allowances[0] = "100";
  a.taxColumnKou = 1;
  a.insuranceAmounts[0] = 500;
  files::EmployeeRecord& b = d.employee(2, "馬場", 1, 20);  // monthly now, confirmed
  b.dependants = 3;                                         // changed since the month was confirmed
  files::EmployeeRecord& c = d.employee(3, "千葉", 2, 20);  // daily, net pay below 0
  c.text(files::DailyWage) = "8000";
  c.taxColumnKou = 1;
  c.deductions[0] = "10000";

  Dept::work(d.row(3), 10, 9, 17);
  d.row(99);  // gone from the roster
  files::AttendanceRow& ra = d.row(1);
  Dept::work(ra, 3, 9, 17);
  Dept::work(ra, 4, 9, 17);
  d.row(2);

  files::ConfirmedPayRecord rec;
  rec.employeeId = 2;
  rec.dependants = 1;
  rec.taxColumnKou = 1;
  rec.daysWorked = 20;
  rec.workTimes[2] = 160.0f / 24.0f;
  rec.totalWage = 250000;
  rec.allowanceAmounts[0] = 30;  // per day when confirmed: 600 yen in the allowance total
  rec.allowanceAmounts[1] = 5000;
  rec.allowanceTotal = 5600;
  rec.grossPay = 255600;
  rec.insuranceAmounts[0] = 20000;
  rec.insuranceTotal = 20000;
  rec.taxableAmount = 235000;
  rec.incomeTax = 5000;
  rec.netPay = 230600;
  rec.wageDescription = " 月給 ¥250,000";
  files::ConfirmedPayRecord older = rec;
  older.netPay = 1;  // an earlier record of the same employee: the later one counts
  d.confirmed.records = {older, rec};

  const PayrollTable t = d.build();
  ASSERT_EQ(t.rows.size(), 7u);
  using K = PayrollRowKind;
  const K kinds[] = {K::Employee, K::Group, K::Employee, K::Employee, K::Group, K::Deleted, K::Total};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(t.rows[i].kind, kinds[i]) << i;

  // 青木: 2 days of 8 hours at 1,000 yen, transport 100 a day.
  EXPECT_EQ(cell(t, 0, 0), "青木");
  EXPECT_EQ(cell(t, 0, 2), "正社員");
  EXPECT_EQ(cell(t, 0, 3), "計算");
  EXPECT_EQ(cell(t, 0, 7), " 16:00");
  EXPECT_EQ(cell(t, 0, 35), "16");
  EXPECT_EQ(cell(t, 0, 9), "16000");
  EXPECT_EQ(cell(t, 0, 10), "200");
  EXPECT_EQ(cell(t, 0, 15), "16200");
  EXPECT_EQ(cell(t, 0, 21), "15500");
  EXPECT_EQ(cell(t, 0, 22), "");  // 甲 below 88,000 yen: no tax cell
  EXPECT_EQ(cell(t, 0, 28), "15700");
  EXPECT_EQ(cell(t, 0, 31), " 16:00");
  EXPECT_EQ(listCell(t, 0, ListNumber), "101");
  EXPECT_EQ(listCell(t, 0, ListBandTimes + 2), "");  // band hours texts of an employee row: only the decimal
  EXPECT_EQ(listCell(t, 0, ListBandHours + 2), "16");

  EXPECT_EQ(cell(t, 1, 0), "正社員計");
  EXPECT_EQ(cell(t, 1, 2), " 1名");
  EXPECT_EQ(cell(t, 1, 28), "15700");

  // 千葉: one day at 8,000 yen, 10,000 yen deducted.
  EXPECT_EQ(cell(t, 2, 9), "(日) 8000");
  EXPECT_EQ(cell(t, 2, 28), "-2000");
  EXPECT_EQ(slipCell(t, 1, SlipNetPay), "-¥2,000");  // the slip shows a negative net pay as the list does

  // 馬場: the confirmed record, its transport its own (600, not the master's 30).
  EXPECT_EQ(cell(t, 3, 3), "確定給料");
  EXPECT_EQ(cell(t, 3, 4), "1");
  EXPECT_EQ(cell(t, 3, 1), " 月給 ¥250,000");
  EXPECT_EQ(cell(t, 3, 7), " 160:00");
  EXPECT_EQ(cell(t, 3, 10), "600");
  EXPECT_EQ(cell(t, 3, 14), "5600");
  EXPECT_EQ(cell(t, 3, 22), "5000");
  EXPECT_EQ(cell(t, 3, 28), "230600");

  EXPECT_EQ(cell(t, 4, 0), "パート計");
  EXPECT_EQ(cell(t, 4, 2), " 2名");
  EXPECT_EQ(cell(t, 4, 28), "228600");
  EXPECT_EQ(cell(t, 4, 10), "600");

  EXPECT_EQ(cell(t, 5, 0), "名簿削除");
  EXPECT_EQ(cell(t, 5, 28), "");

  EXPECT_EQ(cell(t, 6, 0), "合計");
  EXPECT_EQ(cell(t, 6, 2), " 4名");
  EXPECT_EQ(cell(t, 6, 6), "23");
  EXPECT_EQ(cell(t, 6, 7), " 184:00");
  EXPECT_EQ(cell(t, 6, 35), "184");
  EXPECT_EQ(cell(t, 6, 10), "800");
  EXPECT_EQ(cell(t, 6, 28), "244300");
  EXPECT_EQ(t.rows[6].sums.netPay, 244300);
  EXPECT_EQ(listCell(t, 6, ListNetPay), "244300");
  EXPECT_EQ(t.rows.size(), 7u);

  EXPECT_EQ(t.listedCount, 4);
  EXPECT_EQ(t.listEmployeeCount, 3);
  EXPECT_EQ(t.payslipEmployeeIds, (std::vector<std::int32_t>{1, 3, 2}));
  ASSERT_EQ(t.netPays.size(), 3u);
  EXPECT_EQ(t.netPays[0], 15700);
  EXPECT_EQ(t.netPays[1], 230600);
  EXPECT_EQ(t.netPays[2], -2000);
  EXPECT_EQ(t.caption, "本店  ：  2024 年  6 月");

  // The grid shows exactly the rows.
  ui::GridModel grid;
  fillPayrollGrid(t, grid);
  EXPECT_EQ(grid.rowCount(), 8);
  EXPECT_EQ(grid.columnCount(), kPayrollColumns);
  EXPECT_EQ(grid.fixedRows(), 1);
  EXPECT_EQ(grid.text(0, 28), "差引支給額");
  EXPECT_EQ(grid.text(7, 28), "244300");
  EXPECT_EQ(grid.columnWidthTwips(0), 1500);
}

// A calculated row shows its transport, allowances and deductions as the
// employee's record holds them (the transport of a wage paid by the hour as
// the engine's exact amount), while the sums, the slip and the transfer take
// their whole yen.
TEST(PayrollListTable, EnteredAmountsShowAsHeldAndAddUpInWholeYen) {
  Dept d;
  files::EmployeeRecord& e = d.employee(1, "甲野", 0);
  e.allowances = {"100.25", "1,500", "", "", ""};
  e.deductions = {"250.9", "", "", ""};
  files::AttendanceRow& r = d.row(1);
  Dept::work(r, 1, 9, 17);
  Dept::work(r, 2, 9, 17);
  const PayrollTable t = d.build();
  ASSERT_EQ(t.rows.size(), 2u);
  const PayrollFigures& f = t.rows[0].figures;
  EXPECT_EQ(f.transport, 200);
  EXPECT_EQ(f.allowances[0], yenOfText("1,500"));
  EXPECT_EQ(f.deductions[0], 250);
  const QString allowanceTotal = QString::number(200 + yenOfText("1,500"));
  struct Cell {
    int column;
    QString employee;  // the row as the record holds it
    QString total;     // the 合計 row: whole yen, nothing for 0
  } cells[] = {
      {ColTransport, "200.5", "200"},
      {ColAllowances, "1,500", QString::number(yenOfText("1,500"))},
      {ColAllowances + 1, "", ""},
      {ColDeductions, "250.9", "250"},
      {ColAllowanceTotal, allowanceTotal, allowanceTotal},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(cell(t, 0, c.column), c.employee) << c.column;
    EXPECT_EQ(cell(t, 1, c.column), c.total) << c.column;
    EXPECT_EQ(listCell(t, 0, listColumnOfGridColumn(c.column)), cell(t, 0, c.column)) << c.column;
  }
  EXPECT_EQ(slipCell(t, 0, SlipTransport), moneyText(200));
  EXPECT_EQ(slipCell(t, 0, SlipDeductions), moneyText(250));
  EXPECT_EQ(t.netPays[0], f.netPay);
}

TEST(PayrollListTable, NegativeSumsAndTaxOfANegativeTaxable) {
  // Insurance above the pay: the 乙 tax of a negative taxable amount is 0,
  // and the group and total rows show the negative sums.
  Dept d;
  d.forms.forms = {{10, "正社員", "正"}};
  files::EmployeeRecord& e = d.employee(1, "乙部", 0, 10);
  e.insuranceAmounts[0] = 20000;
  Dept::work(d.row(1), 1, 9, 17);
  const PayrollTable t = d.build();
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(cell(t, 0, 21), "-12000");
  EXPECT_EQ(cell(t, 0, 22), "0");
  EXPECT_EQ(cell(t, 0, 28), "-12000");
  EXPECT_EQ(cell(t, 1, 21), "-12000");
  EXPECT_EQ(cell(t, 2, 28), "-12000");
  EXPECT_EQ(listCell(t, 2, ListNetPay), "-12000");
}

TEST(PayrollListTable, SubRangeCountsOnlyItsDays) {
  Dept d;
  files::EmployeeRecord& e = d.employee(1, "甲野", 0);
  e.allowances[0] = "80";
  files::AttendanceRow& r = d.row(1);
  for (int day = 1; day <= 10; ++day) Dept::work(r, day, 9, 17);
  const PayrollTable whole = d.build();
  EXPECT_EQ(cell(whole, 0, 6), "10");
  EXPECT_EQ(cell(whole, 0, 10), "800");
  const PayrollTable part = d.build(CalcRange{3, 5});
  EXPECT_EQ(cell(part, 0, 6), "3");
  EXPECT_EQ(cell(part, 0, 9), "24000");
  EXPECT_EQ(cell(part, 0, 10), "240");
  const PayrollTable none = d.build(CalcRange{20, 20});
  EXPECT_EQ(cell(none, 0, 6), "0");
  EXPECT_EQ(cell(none, 0, 7), " 0:00");
  EXPECT_EQ(cell(none, 0, 9), "0");
}

TEST(PayrollListTable, ForgottenStampMarksTheRow) {
  Dept d;
  d.employee(1, "甲野", 0);
  d.employee(2, "乙野", 0);
  files::AttendanceRow& r1 = d.row(1);
  Dept::work(r1, 1, 9, 17);
  r1.day(2).clockInHour = 9;  // no clock-out
  Dept::work(d.row(2), 1, 9, 17);
  const PayrollTable t = d.build();
  EXPECT_TRUE(t.rows[0].oddStamps);
  EXPECT_FALSE(t.rows[1].oddStamps);
  // Outside the sub-range the day does not mark the row.
  EXPECT_FALSE(d.build(CalcRange{1, 1}).rows[0].oddStamps);
  ui::GridModel grid;
  fillPayrollGrid(t, grid);
  EXPECT_EQ(grid.backColor(1, 5), ui::gridRgb(0xFF, 0x80, 0x80));
  EXPECT_NE(grid.backColor(2, 5), ui::gridRgb(0xFF, 0x80, 0x80));
}

TEST(PayrollListTable, AFullDepartmentIsListedWithItsGroupsAndTotal) {
  // 1001 staff in two employment forms: every employee, both group rows
  // and the total, more rows than the old fixed list held.
  Dept d;
  d.forms.forms = {{10, "正社員", "正"}, {20, "パート", "パ"}};
  for (int i = 1; i <= 1001; ++i) {
    d.employee(i, "社員", 0, i % 2 ? 10 : 20);
    Dept::work(d.row(static_cast<std::int16_t>(i)), 1, 9, 17);
  }
  const PayrollTable t = d.build();
  ASSERT_EQ(t.rows.size(), 1004u);
  EXPECT_EQ(cell(t, 1003, 0), "合計");
  EXPECT_EQ(cell(t, 1003, 2), " 1001名");
  // The list says it passed its 1001 rows, and keeps everyone in the pay.
  EXPECT_TRUE(t.rowLimitNotice.contains("1004行")) << t.rowLimitNotice.toStdString();
  EXPECT_EQ(t.netPays.size(), 1001u);
  EXPECT_TRUE(std::all_of(t.netPays.begin(), t.netPays.end(), [](const auto& n) { return n && *n > 0; }));
  // At 998 staff in two forms the list is exactly 1001 rows: no notice.
  Dept full;
  full.forms.forms = d.forms.forms;
  for (int i = 1; i <= 998; ++i) {
    full.employee(i, "社員", 0, i % 2 ? 10 : 20);
    Dept::work(full.row(static_cast<std::int16_t>(i)), 1, 9, 17);
  }
  const PayrollTable exact = full.build();
  EXPECT_EQ(exact.rows.size(), 1001u);
  EXPECT_TRUE(exact.rowLimitNotice.isEmpty());
  // The month's 1001 rows without a roster (meibo.dat unreadable): no
  // employee is listed, so there is no notice about listing them.
  Dept noRoster;
  for (int i = 1; i <= 1001; ++i) Dept::work(noRoster.row(static_cast<std::int16_t>(i)), 1, 9, 17);
  const PayrollTable unlisted = noRoster.build();
  EXPECT_EQ(unlisted.rows.size(), 1002u);
  EXPECT_EQ(unlisted.listEmployeeCount, 0);
  EXPECT_TRUE(unlisted.rowLimitNotice.isEmpty()) << unlisted.rowLimitNotice.toStdString();
}

TEST(PayrollListTable, EachRowIsItsEmployeesOwnWhenWorkedOutTogether) {
  // A department large enough that its rows are written on several cores:
  // every employee differs in pay type, wage, stamps, allowances and tax
  // column; some are confirmed, some rows belong to nobody. Each employee's
  // row, slip and net pay must be those of the same employee listed alone,
  // and the totals the sums of the rows in list order.
  auto shape = [](Dept& d, int i) {
    files::EmployeeRecord& e = d.employee(i, QStringLiteral("社員%1").arg(i), i % 3, i % 4 == 0 ? 20 : 10);
    e.wages.back().hourlyWage = static_cast<float>(900 + i);
    e.text(files::MonthlyWage) = QString::number(180000 + 137 * i);
    e.text(files::DailyWage) = QString::number(7000 + 11 * i);
    e.allowances[0] = QString::number(i % 5 * 100);
    e.allowances[1] = QString::number(i % 7 * 1000);
    e.taxColumnKou = i % 6 == 0 ? 0 : 1;
    e.dependants = i % 4;
    e.insuranceAmounts[0] = static_cast<float>(i % 9 * 700);
    files::AttendanceRow& r = d.row(static_cast<std::int16_t>(i));
    for (int day = 1; day <= 30; ++day)
      if ((day + i) % 3 != 0) Dept::work(r, day, 6 + (i + day) % 5, 14 + (i * day) % 9);
    if (i % 11 == 0) r.day(5).clockOutHour = 0;  // a forgotten stamp
    if (i % 7 == 0) {
      files::ConfirmedPayRecord rec;
      rec.employeeId = i;
      rec.daysWorked = i % 20;
      rec.totalWage = 1000 * i;
      rec.grossPay = 1000 * i;
      rec.taxableAmount = 1000 * i;
      rec.netPay = 990 * i;
      rec.wageDescription = QStringLiteral(" 確定 %1").arg(i);
      d.confirmed.records.push_back(rec);
    }
  };
  auto withForms = [](Dept& d) { d.forms.forms = {{10, "正社員", "正"}, {20, "パート", "パ"}}; };

  Dept all;
  withForms(all);
  all.roster.employees.reserve(400);
  for (int i = 1; i <= 400; ++i) {
    shape(all, i);
    if (i % 50 == 0) all.row(static_cast<std::int16_t>(2000 + i));  // gone from the roster
  }
  const PayrollTable t = all.build();
  ASSERT_EQ(t.payslipEmployeeIds.size(), 400u);

  std::vector<std::int64_t> sums = sumsOf({});
  int listed = 0;
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    const PayrollRow& row = t.rows[r];
    if (row.kind != PayrollRowKind::Employee) continue;
    const int i = row.employeeId;
    Dept one;
    withForms(one);
    shape(one, i);
    const PayrollTable alone = one.build();
    ASSERT_EQ(payslipRowsOf(alone).size(), 1u) << i;
    const std::size_t at = alone.rows[0].kind == PayrollRowKind::Employee ? 0 : 1;
    const PayrollRow& own = alone.rows[at];
    EXPECT_EQ(payrollGridCells(row), payrollGridCells(own)) << "employee " << i;
    EXPECT_EQ(row.oddStamps, own.oddStamps) << i;
    EXPECT_EQ(row.confirmed, i % 7 == 0) << i;
    EXPECT_EQ(payrollListCells(row), payrollListCells(own)) << i;
    EXPECT_EQ(row.figures.bandSeconds, own.figures.bandSeconds) << i;
    EXPECT_EQ(row.figures.overtimeSeconds, own.figures.overtimeSeconds) << i;
    EXPECT_EQ(t.payslipEmployeeIds[static_cast<std::size_t>(listed)], i);
    EXPECT_EQ(payslipRowsOf(t).at(static_cast<std::size_t>(listed)), &row) << i;
    EXPECT_EQ(payslipSheetOf(t, row).figures, payslipSheetOf(alone, own).figures) << i;
    EXPECT_EQ(slipHeading(t, row), slipHeading(alone, own)) << i;
    EXPECT_EQ(t.netPays[static_cast<std::size_t>(row.rosterIndex)], alone.netPays[0]) << i;
    const std::vector<std::int64_t> ownSums = sumsOf(payrollTotalRow(alone)->sums);
    for (std::size_t n = 0; n < sums.size(); ++n) sums[n] += ownSums[n];
    ++listed;
  }
  EXPECT_EQ(listed, 400);
  EXPECT_EQ(sumsOf(payrollTotalRow(t)->sums), sums);
  // The same inputs give the same table every time.
  const PayrollTable again = all.build();
  for (std::size_t r = 0; r < t.rows.size(); ++r)
    EXPECT_EQ(payrollGridCells(t.rows[r]), payrollGridCells(again.rows[r])) << r;
  EXPECT_EQ(t.netPays, again.netPays);
}

TEST(PayrollListTable, EmptyPeriodHasGroupAndTotalRows) {
  Dept d;
  d.forms.forms = {{10, "正社員", "正"}, {20, "パート", "パ"}};
  const PayrollTable t = d.build();
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(cell(t, 0, 2), " 0名");
  EXPECT_EQ(cell(t, 1, 2), " 0名");
  EXPECT_EQ(cell(t, 2, 0), "合計");
  EXPECT_EQ(cell(t, 2, 2), " 0名");
}

TEST(PayrollListTable, KouTaxFromEightyEightThousandYen) {
  // Paid in 2007 (the method before 2020): a 甲 amount of 87,999 yen has no
  // tax and no tax cell; from 88,000 yen the method's tax is withheld.
  struct Case {
    const char* wage;
    const char* taxCell;
    const char* netCell;
  } cases[] = {{"87999", "", "87999"}, {"88000", "110", "87890"}};
  for (const Case& c : cases) {
    Dept d;
    d.period.year = 2007;
    for (PeriodColumn& col : d.period.days) col.year = 2007;
    files::EmployeeRecord& e = d.employee(1, "甲野", 1);
    e.taxColumnKou = 1;
    e.text(files::MonthlyWage) = QString::fromUtf8(c.wage);
    d.row(1);
    const PayrollTable t = d.build();
    EXPECT_EQ(cell(t, 0, 21), QString::fromUtf8(c.wage));
    EXPECT_EQ(cell(t, 0, 22), QString::fromUtf8(c.taxCell)) << c.wage;
    EXPECT_EQ(cell(t, 0, 28), QString::fromUtf8(c.netCell)) << c.wage;
  }
}

// A total that leaves out an employee with no tax figure (乙 paid before 2020
// without tax.csv) says so in its 所得税 and 差引支給額, in the grid and in
// the texts of its prints and CSV files.
TEST(PayrollListTable, ATotalWithoutAnEmployeesTaxSaysItIsNotWhole) {
  QTemporaryDir dir;
  const WithholdingTables noCsv(tables().editionsFolder(), dir.filePath(QStringLiteral("tax.csv")));
  Dept d;
  d.period.year = 2007;
  for (PeriodColumn& col : d.period.days) col.year = 2007;
  for (std::int32_t id : {1, 2}) {
    files::EmployeeRecord& e = d.employee(id, id == 1 ? "甲野" : "乙川", 1);
    e.taxColumnKou = id == 1 ? 1 : 0;
    e.text(files::MonthlyWage) = QStringLiteral("88000");
    d.row(std::int16_t(id));
  }
  for (const WithholdingTables* taxTables : {&tables(), &noCsv}) {
    const bool whole = taxTables == &tables();
    const PayrollTable t = d.build(std::nullopt, taxTables);
    EXPECT_EQ(t.taxProblems.isEmpty(), whole);
    const PayrollRow* total = payrollTotalRow(t);
    ASSERT_NE(total, nullptr);
    const auto grid = payrollGridCells(*total);
    const auto list = payrollListCells(*total);
    for (const QString& text : {grid[22], grid[28], list[ListIncomeTax], list[ListNetPay]})
      EXPECT_EQ(text == payrollTexts::kNotWhole, !whole) << text.toStdString();
    EXPECT_EQ(salaryListCsv(t).contains(payrollTexts::kNotWhole), !whole);
    EXPECT_EQ(grid[21], QStringLiteral("176000"));  // the sums that are whole stay
  }
}

// A day whose only non-empty interval after rounding is the outing (9:02 in,
// out 9:10, back 11:00, clock-out 11:06 by quarter hours) is a day worked
// wherever the month is shown: the timecard, the list's days and transport,
// its gross and net, NetPays, the annual items and the daily list of each day.
TEST(PayrollListTable, OneFigureForAnOutingOnlyDay) {
  struct Case {
    int payType;
    const char* dailyWage;
  } cases[] = {{0, ""}, {2, "8000"}};
  for (const Case& c : cases) {
    Dept d;
    d.pay.timecard.timeRounding = static_cast<std::int16_t>(files::RoundingMode::QuarterHour);
    files::EmployeeRecord& e = d.employee(1, "甲野", c.payType);
    e.text(files::DailyWage) = QString::fromUtf8(c.dailyWage);
    e.allowances[0] = "800";
    files::AttendanceRow& r = d.row(1);
    for (int day = 1; day <= 15; ++day) Dept::work(r, day, 9, 17);
    files::AttendanceDay& outing = r.day(16);
    outing.clockInHour = 9;
    outing.clockInMinute = 2;
    outing.goOutHour = 9;
    outing.goOutMinute = 10;
    outing.backInHour = 11;
    outing.clockOutHour = 11;
    outing.clockOutMinute = 6;

    const TimecardPay card = computeTimecardPay(d.pay, d.period, 0, e, tables(), 2024, 6);
    ASSERT_EQ(card.period.daysWorked, 16) << c.payType;
    ASSERT_TRUE(card.net.netPay.has_value());
    const PayrollTable t = d.build();
    const PayrollFigures& f = t.rows[0].figures;
    EXPECT_EQ(cell(t, 0, 6), "16") << c.payType;
    EXPECT_EQ(cell(t, 0, 10), "12800") << c.payType;
    EXPECT_EQ(f.transport, 16 * 800);
    EXPECT_EQ(f.grossPay, card.net.grossPay);
    EXPECT_EQ(f.netPay, card.net.netPay);
    EXPECT_EQ(t.netPays[0], card.net.netPay);
    EXPECT_EQ(slipCell(t, 0, SlipTransport), moneyText(16 * 800));
    const AnnualItems annual = annualItemsOf(f);
    EXPECT_EQ(annual[3], 16);
    EXPECT_EQ(annual[7], 16 * 800);
    EXPECT_EQ(annual[25], *card.net.netPay);

    // The daily list of every day of the period adds up to the card.
    Decimal basePays;
    int rows = 0;
    for (int day = 1; day <= 30; ++day) {
      const DailyPayList list = buildDailyPayList(
          {QStringLiteral("本店"), &d.pay, &d.forms, &d.period, QDate(2024, 6, day), QDateTime(QDate(2024, 7, 1), QTime(0, 0))});
      rows += list.listRowCount();
      basePays = basePays + list.totalRow()->figures.basePay;
    }
    EXPECT_EQ(rows, 16) << c.payType;
    EXPECT_EQ(basePays.floor(), card.net.wageTotal) << c.payType;
  }
}
