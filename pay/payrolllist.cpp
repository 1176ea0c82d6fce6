#include "pay/payrolllist.h"

#include "files/parallel.h"
#include "files/prefault.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/employeeedit.h"
#include "masters/payperiod.h"
#include "masters/timebands.h"
#include "pay/netpay.h"
#include "pay/paydecimal.h"
#include "pay/paytexts.h"
#include "pay/timecardpay.h"
#include "ui/grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace kotori::pay {

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }


// List columns that hold durations.
bool isTimeColumn(int listColumn) {
  return listColumn == ListWorkTime || listColumn == ListOutingTime ||
         (listColumn >= ListBandTimes && listColumn <= ListOvertimeTime);
}

// The grid column of a summed list column.
int gridColumnOfSummed(int listColumn) { return listColumn + (int{ColDependants} - int{ListDependants}); }

// The grid and list columns of the decimal hours of a time list column.
int decimalGridColumnOf(int listColumn) {
  if (listColumn == ListWorkTime) return ColWorkHours;
  if (listColumn == ListOutingTime) return ColOutingHours;
  return listColumn - ListBandTimes + ColBandHours;
}
int decimalListColumnOf(int listColumn) {
  if (listColumn == ListWorkTime) return ListWorkHours;
  if (listColumn == ListOutingTime) return ListOutingHours;
  return listColumn - ListBandTimes + ListBandHours;
}

QString plain(std::int64_t value) { return QString::number(value); }

// Where a confirmed record keeps its times and pays after the five bands.
constexpr int kConfirmedHoliday = 5;
constexpr int kConfirmedSaturday = 6;
constexpr int kConfirmedOvertime = 7;

using Cells = std::array<QString, kPayrollColumns>;
using ListRow = std::array<QString, kListCellColumns>;
using SlipRow = std::array<QString, kPayslipCellColumns>;

// Writes a cell of an employee row into the grid row and, where it has one,
// its list column.
struct RowWriter {
  Cells& cells;
  ListRow& list;
  void set(int gridColumn, const QString& text) {
    cells[at(gridColumn)] = text;
    const int lc = listColumnOfGridColumn(gridColumn);
    // The band and overtime hours texts of an employee row keep only their
    // decimal form in the list.
    if (lc >= 0 && !(gridColumn >= ColBandTimes && gridColumn <= ColOvertimeTime)) list[at(lc)] = text;
  }
  void duration(int gridColumn, int decimalColumn, std::int64_t seconds) {
    set(gridColumn, durationText(seconds));
    set(decimalColumn, decimalHoursText(seconds));
  }
};

}  // namespace

// ---- texts

QString durationText(std::int64_t seconds) {
  const bool negative = seconds < 0;
  const std::int64_t s = negative ? -seconds : seconds;
  const std::int64_t hours = s / 3600;
  const std::int64_t minutes = (s % 3600) / 60;
  return minutesText(negative ? "-" : " ", static_cast<unsigned long long>(hours * 60 + minutes));
}

QString durationCsvText(const QString& shown) {
  if (!shownMinutes(shown)) return shown;
  QString out = shown;
  return out.insert(out.indexOf(QLatin1Char(':')) + 1, QLatin1Char(' '));
}

QString decimalHoursText(std::int64_t seconds) {
  const bool negative = seconds < 0;
  const std::int64_t s = negative ? -seconds : seconds;
  const std::int64_t hours = s / 3600;
  const std::int64_t minutes = (s % 3600) / 60;
  const std::int64_t hundredths = hours * 100 + minutes * 100 / 60;
  // Written backwards into one buffer: a list writes thousands of these.
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  const auto frac = static_cast<int>(hundredths % 100);
  if (frac != 0) {
    if (frac % 10 != 0) *--p = static_cast<char>('0' + frac % 10);
    *--p = static_cast<char>('0' + frac / 10);
    *--p = '.';
  }
  std::int64_t whole = hundredths / 100;
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative && hundredths != 0) *--p = '-';
  return QString::fromLatin1(p, static_cast<qsizetype>(end - p));
}

std::int64_t secondsOfDays(double days) { return std::llround(days * 86400.0); }

QString singleText(float value) {
  if (value == 0) return QStringLiteral("0");
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

QString moneyText(std::int64_t yen) { return yenText(static_cast<qint64>(yen)); }

QString signedText(std::int64_t value) {
  return value >= 0 ? QStringLiteral(" ") + QString::number(value) : QString::number(value);
}

// ---- layout

std::array<QString, kPayrollColumns> payrollHeadings(const std::array<QString, files::kPayItemCount>& items,
                                                     const std::array<QString, files::kBandNameCount>& bands) {
  std::array<QString, kPayrollColumns> h;
  const char* fixed[] = {"名前", "給料設定", "従業形態", "データ種別", "扶養家族", "申告", "出勤日数",
                         "労働時間", "外出時間", "基本給", "交通費"};
  for (int c = ColName; c <= ColTransport; ++c) h[at(c)] = QString::fromUtf8(fixed[c]);
  for (int i = 0; i < 3; ++i) h[at(ColAllowances + i)] = items[at(kAllowanceItems + i)];
  h[ColAllowanceTotal] = QStringLiteral("手当て合計");
  h[ColGrossPay] = QStringLiteral("支給額合計");
  for (int i = 0; i < 4; ++i) h[at(ColInsurance + i)] = items[at(kInsuranceItems + i)];
  h[ColInsuranceTotal] = QStringLiteral("保険等合計");
  h[ColTaxable] = QStringLiteral("課税対象額");
  h[ColIncomeTax] = QStringLiteral("所得税");
  for (int i = 0; i < 4; ++i) h[at(ColDeductions + i)] = items[at(kDeductionItems + i)];
  h[ColDeductionTotal] = QStringLiteral("控除額合計");
  h[ColNetPay] = QStringLiteral("差引支給額");
  for (int i = 0; i < 5; ++i) h[at(ColBandTimes + i)] = bands[at(i)];
  h[ColOvertimeTime] = QStringLiteral("残業対象");
  h[ColWorkHours] = QStringLiteral("労働時間(小数点)");
  h[ColOutingHours] = QStringLiteral("外出時間(小数点)");
  for (int i = 0; i < 5; ++i) h[at(ColBandHours + i)] = bands[at(i)] + QStringLiteral("(小数点)");
  h[ColOvertimeHours] = QStringLiteral("残業対象(小数点)");
  return h;
}

int payrollColumnTwips(int column) {
  if (column <= ColWageSetting) return 1500;
  if (column <= ColOvertimeTime) return 1000;
  return 1500;
}

int listColumnOfGridColumn(int column) {
  if (column == ColName) return ListName;
  if (column == ColWageSetting) return ListWageSetting;
  if (column == ColForm) return ListForm;
  if (column == ColKind) return -1;
  if (column <= ColOvertimeTime) return column - ColDependants + ListDependants;
  if (column == ColWorkHours) return ListWorkHours;
  if (column == ColOutingHours) return ListOutingHours;
  return column - ColBandHours + ListBandHours;
}

// ---- month and sub-range

QString payrollPeriodText(int workYear, int workMonth, int closingDay) {
  return masters::periodMonthsText(workYear, workMonth, closingDay) + QStringLiteral(" 月");
}

QString payrollCaption(const QString& dept, int workYear, int workMonth, int closingDay) {
  return dept + QStringLiteral("  ： ") + payrollPeriodText(workYear, workMonth, closingDay);
}

QDate normalisedDate(int year, int month, int day) {
  // Months outside 1..12 carry into the year, days past the end into the next months.
  const int m0 = month - 1;
  const int y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
  const int m = ((m0 % 12) + 12) % 12 + 1;
  const QDate first(y, m, 1);
  return first.isValid() ? first.addDays(day - 1) : QDate();
}

void stepSpinner(Spinner& s, int delta) {
  const int direction = s.top > s.bottom ? 1 : (s.top < s.bottom ? -1 : 0);
  s.value = std::clamp(s.value + delta * direction, s.minimum(), s.maximum());
}

RangeSpinners rangeSpinners(int workYear, int workMonth, int closingDay) {
  RangeSpinners s;
  const masters::PayPeriod p = masters::payPeriod(workYear, workMonth, closingDay);
  if (!p.isValid()) return s;
  const QDate& a = p.first;
  const QDate& b = p.last;
  const int dayTop = std::max(a.daysInMonth(), b.day());
  for (int i = 0; i < 2; ++i) {
    const QDate& d = i == 0 ? a : b;
    s.year[at(i)] = {d.year(), a.year(), b.year()};
    s.month[at(i)] = {d.month(), a.month(), b.month()};
    s.day[at(i)] = {d.day(), 1, dayTop};
  }
  return s;
}

RangeCheck checkCalcRange(const QDate& start, const QDate& end, const std::vector<PeriodColumn>& columns) {
  RangeCheck r;
  if (start > end) {
    r.message = payrollTexts::kRangeReversed;
    return r;
  }
  const int count = static_cast<int>(columns.size());
  if (count == 0 || !start.isValid() || !end.isValid()) {
    r.message = payrollTexts::kRangeOutside;
    return r;
  }
  const QDate first = normalisedDate(columns.front().year, columns.front().month, columns.front().day);
  const QDate last = normalisedDate(columns.back().year, columns.back().month, columns.back().day);
  const auto firstColumn = static_cast<int>(first.daysTo(start)) + 1;
  const auto lastColumn = count - static_cast<int>(end.daysTo(last));
  if (firstColumn > 0 && lastColumn <= count) {
    r.range = CalcRange{firstColumn, lastColumn};
  } else {
    r.message = payrollTexts::kRangeOutside;
  }
  return r;
}

// ---- one day's split

int DaySplit::workTotal() const {
  int s = 0;
  for (int v : work) s += v;
  return s;
}
int DaySplit::breakTotal() const {
  int s = 0;
  for (int v : breaks) s += v;
  return s;
}

DaySplit splitDay(const DayStamps& stamps, int dayMark, const files::TimeBandSettings& settings,
                  const BandOrder& order, std::int16_t timeRounding) {
  const DayRules rules{&settings, &order, roundingModeOf(timeRounding), true};
  const DayTimes times = computeDayTimes(stamps, dayMark, rules);
  DaySplit d;
  for (int b = 0; b < kBands; ++b) {
    d.work[at(b)] = times.dayBandHours[at(b)];
    d.breaks[at(b)] = times.dayOutingHours[at(b)];
  }
  const int threshold = masters::overtimeThresholdMinutes(settings);
  if (d.workTotal() > threshold) d.overtime = d.workTotal() - threshold;
  return d;
}

// ---- confirmed rows

PayrollFigures confirmedPayFigures(const files::ConfirmedPayRecord& r) {
  PayrollFigures f;
  f.daysWorked = r.daysWorked;
  double workDays = 0, outDays = 0;
  for (int k = 0; k < 5; ++k) {
    workDays += static_cast<double>(r.workTimes[at(k)]);
    outDays += static_cast<double>(r.outTimes[at(k)]);
  }
  f.workSeconds = secondsOfDays(static_cast<float>(workDays));
  f.outingSeconds = secondsOfDays(static_cast<float>(outDays));
  f.wageTotal = r.totalWage;
  std::int64_t allowances = 0;
  for (int i = 1; i <= 3; ++i) {
    f.allowances[at(i - 1)] = yenOfSingle(r.allowanceAmounts[at(i)]);
    allowances += f.allowances[at(i - 1)];
  }
  f.allowanceTotal = r.allowanceTotal;
  f.transport = std::int64_t{r.allowanceTotal} - allowances;
  f.grossPay = r.grossPay;
  for (int i = 0; i < 4; ++i) f.insurance[at(i)] = yenOfSingle(r.insuranceAmounts[at(i)]);
  f.insuranceTotal = r.insuranceTotal;
  f.taxableAmount = r.taxableAmount;
  f.incomeTax = r.incomeTax;
  for (int i = 0; i < 4; ++i) f.deductions[at(i)] = yenOfSingle(r.deductionAmounts[at(i)]);
  f.deductionTotal = r.deductionTotal;
  f.netPay = r.netPay;
  return f;
}

// ---- calculated rows

namespace {

// What an employee's row adds to the table's totals and results, summed in
// list order once every row is written.
struct RowSums {
  std::array<std::int64_t, kColumnTotalCount> sums{};       // added to ColumnTotals
  std::array<std::int64_t, kBandTimeSlots> bandSeconds{};   // BandTimeCells, k = 1..6
  std::optional<std::int64_t> netPay;                      // none: the tax table could not be read
  std::optional<QString> taxProblem;                       // set when the tax could not be worked out
};

// An employee's row being written in its place in the table: its grid row,
// list cells and slip cells, and what it adds to the totals.
struct RowDraft {
  PayrollRow& row;
  ListRow& list;
  SlipRow& slip;
  RowSums& out;
};

// A row of the list as it is planned before anything is computed: which
// employee, group or total it shows and where its cells go.
struct PlannedRow {
  PayrollRowKind kind = PayrollRowKind::Employee;
  std::size_t periodRow = 0;           // employee and deleted rows
  int rosterIndex = -1;                // employee rows
  const QString* formName = nullptr;   // employee rows (empty: no form) and group rows
  std::size_t slipIndex = 0;           // employee rows: the row of PayslipCells
};

void addTotal(RowDraft& d, int listColumn, std::int64_t v) { d.out.sums[at(listColumn)] += v; }

struct Builder {
  const PayrollInputs& in;
  PayrollTable& t;
  std::map<std::int32_t, int> rosterIndexOf;  // the last roster index of each ID
  std::array<std::int64_t, kColumnTotalCount> groupStart{};
  std::array<std::int64_t, kBandTimeSlots> bandGroupStart{};
  int listedAtGroupStart = 0;

  // Every employee's row, worked out on the machine's cores straight into
  // its place in the table: each row depends on its employee alone. What the
  // rows add to the totals is kept per row (sums, by list row) and summed in
  // list order afterwards.
  void writeEmployeeRows(const std::vector<PlannedRow>& plan, const std::vector<std::size_t>& employeeRows,
                         std::vector<RowSums>& sums) {
    PayCalcOptions options = PayCalcOptions::timecard();
    options.dayRange = PayCalcOptions::DayRange{t.range.first, t.range.last};
    parallelFor(
        employeeRows.size(),
        [&](std::size_t j) {
          const std::size_t listRow = employeeRows[j];
          const PlannedRow& p = plan[listRow];
          RowDraft d{t.rows[listRow], t.listCells[listRow], t.payslipCells[p.slipIndex], sums[listRow]};
          writeDraft(d, static_cast<int>(p.periodRow), p.rosterIndex, options);
          RowWriter{d.row.cells, d.list}.set(ColForm, *p.formName);
        },
        32);
  }

  void writeDraft(RowDraft& d, int periodRow, int rosterIndex, const PayCalcOptions& options) const {
    const files::EmployeeRecord& e = in.dept->roster.employees[at(rosterIndex)];
    PayrollRow& row = d.row;
    row.kind = PayrollRowKind::Employee;
    row.employeeId = e.id;
    row.rosterIndex = rosterIndex;
    RowWriter w{row.cells, d.list};
    w.set(ColName, e.name);
    d.list[ListNumber] = e.text(files::EmployeeNumber);
    d.slip[PayslipNumber] = e.text(files::EmployeeNumber);
    d.slip[PayslipName] = e.name;

    const std::optional<int> confirmedIndex = in.confirmed ? in.confirmed->indexOf(e.id) : std::nullopt;
    if (confirmedIndex) {
      row.confirmed = true;
      writeConfirmedRow(d, w, in.confirmed->records[at(*confirmedIndex)]);
    } else {
      // The timecard's pay of the employee over the range: the list and the
      // timecard show one figure.
      const TimecardPeriod& period = *in.period;
      const TimecardPay tp =
          computeTimecardPay(*in.dept, period, periodRow, e, *in.tables, period.year, period.month, options);
      writeCalculatedRow(d, w, tp, e);
    }
  }

  static void writeBandTimes(RowDraft& d, RowWriter& w, const std::array<std::int64_t, kBandTimeSlots>& seconds) {
    for (int k = BandTimeBands; k <= BandTimeOvertime; ++k) {
      d.out.bandSeconds[at(k)] = seconds[at(k)];
      addTotal(d, ListBandTimes + k - BandTimeBands, seconds[at(k)]);
      w.duration(ColBandTimes + k - BandTimeBands, ColBandHours + k - BandTimeBands, seconds[at(k)]);
    }
  }

  // An employee's written row counted in list order: the totals, the band
  // times, the net pay and the tax message.
  void countEmployee(std::size_t listRow, const PlannedRow& p, const RowSums& s) {
    t.bandTimeCells[listRow] = s.bandSeconds;
    t.payslipEmployeeIds[p.slipIndex] = t.rows[listRow].employeeId;
    ++t.listedCount;
    for (std::size_t n = 0; n < s.sums.size(); ++n) t.columnTotals[n] += s.sums[n];
    for (int k = BandTimeBands; k <= BandTimeOvertime; ++k) t.bandTimeTotals[at(k)] += s.bandSeconds[at(k)];
    t.netPays[at(p.rosterIndex)] = s.netPay;
    if (s.taxProblem && !t.taxProblems.contains(*s.taxProblem)) t.taxProblems.push_back(*s.taxProblem);
  }

  void writeCalculatedRow(RowDraft& d, RowWriter& w, const TimecardPay& tp, const files::EmployeeRecord& e) const {
    const CalcRange range = t.range;
    const PeriodPayResult& pay = tp.period;
    PayrollRow& row = d.row;
    SlipRow& slip = d.slip;

    for (int c = range.first; c <= range.last && c <= kMaxPeriodDays; ++c) {
      const int n = pay.stampCounts[at(c - 1)];
      if (n == 1 || n == 3) row.oddStamps = true;
    }

    w.set(ColKind, payrollTexts::kCalculatedKind);
    w.set(ColDependants, masters::plainNumber(e.dependants));
    w.set(ColTaxColumn, e.taxColumnKou == 1 ? QStringLiteral("甲") : QStringLiteral("乙"));

    // Insurance.
    std::int64_t insuranceTotal = 0;
    std::array<std::int64_t, 4> insurance{};
    for (int i = 0; i < 4; ++i) {
      insurance[at(i)] = yenOfSingle(e.insuranceAmounts[at(i)]);
      w.set(ColInsurance + i, plain(insurance[at(i)]));
      addTotal(d, ListInsurance + i, insurance[at(i)]);
      insuranceTotal += insurance[at(i)];
      if (insurance[at(i)] > 0) slip[at(PayslipInsurance + i)] = moneyText(insurance[at(i)]);
    }
    w.set(ColInsuranceTotal, plain(insuranceTotal));
    addTotal(d, ListInsuranceTotal, insuranceTotal);
    PayrollFigures& f = row.figures;
    f.insurance = insurance;
    f.insuranceTotal = insuranceTotal;
    if (insuranceTotal > 0) slip[PayslipInsuranceTotal] = moneyText(insuranceTotal);

    // Transport: the engine's, per day worked unless paid monthly.
    const std::int64_t transport = tp.netInput.transportAmount;
    w.set(ColTransport, e.payType() == 1 ? e.allowances[0] : pay.transportAmount.text());
    addTotal(d, ListTransport, transport);
    if (transport > 0) slip[PayslipTransport] = moneyText(transport);
    std::int64_t allowanceTotal = transport;

    std::array<std::int64_t, 3> allowances{};
    for (int i = 1; i <= 3; ++i) {
      const std::int64_t v = yenOfText(e.allowances[at(i)]);
      allowances[at(i - 1)] = v;
      w.set(ColAllowances + i - 1, e.allowances[at(i)]);
      addTotal(d, ListAllowances + i - 1, v);
      allowanceTotal += v;
      slip[at(PayslipAllowances + i - 1)] = moneyText(v);
    }
    w.set(ColAllowanceTotal, plain(allowanceTotal));
    addTotal(d, ListAllowanceTotal, allowanceTotal);
    f.transport = transport;
    f.allowances = allowances;
    f.allowanceTotal = allowanceTotal;
    if (allowanceTotal > 0) slip[PayslipAllowanceTotal] = moneyText(allowanceTotal);

    std::array<std::int64_t, 4> deductions{};
    std::int64_t deductionTotal = 0;
    for (int i = 0; i < 4; ++i) {
      const std::int64_t v = yenOfText(e.deductions[at(i)]);
      deductions[at(i)] = v;
      w.set(ColDeductions + i, e.deductions[at(i)]);
      addTotal(d, ListDeductions + i, v);
      deductionTotal += v;
      if (v > 0) slip[at(PayslipDeductions + i)] = moneyText(v);
    }
    w.set(ColDeductionTotal, plain(deductionTotal));
    addTotal(d, ListDeductionTotal, deductionTotal);
    f.deductions = deductions;
    f.deductionTotal = deductionTotal;
    if (deductionTotal > 0) slip[PayslipDeductionTotal] = moneyText(deductionTotal);

    // Hours.
    w.set(ColDaysWorked, plain(pay.daysWorked));
    addTotal(d, ListDaysWorked, pay.daysWorked);
    slip[PayslipDaysWorked] = plain(pay.daysWorked);
    const std::int64_t work = std::int64_t{pay.workMinutes()} * 60;
    std::int64_t outing = 0;
    for (int b = 0; b < kBands; ++b) outing += std::int64_t{pay.outingHours[at(b)]} * 60;
    addTotal(d, ListWorkTime, work);
    addTotal(d, ListOutingTime, outing);
    f.daysWorked = pay.daysWorked;
    f.workSeconds = work;
    f.outingSeconds = outing;
    w.duration(ColWorkTime, ColWorkHours, work);
    w.duration(ColOutingTime, ColOutingHours, outing);
    if (work > 0) slip[PayslipWorkTime] = singleText(static_cast<float>(pay.workMinutes() / 1440.0));
    std::array<std::int64_t, kBandTimeSlots> bandSeconds{};
    for (int b = 0; b < kBands; ++b) {
      bandSeconds[at(BandTimeBands + b)] = std::int64_t{pay.bandHours[at(b)]} * 60;
      slip[at(PayslipBandWork + b)] = singleText(static_cast<float>(pay.bandHours[at(b)] / 1440.0));
      if (pay.bandPay[at(b)] > 0) slip[at(PayslipBandPay + b)] = moneyText(pay.bandPay[at(b)]);
    }
    bandSeconds[BandTimeOvertime] = std::int64_t{pay.overtimeHours} * 60;
    writeBandTimes(d, w, bandSeconds);
    slip[PayslipHolidayWork] = singleText(static_cast<float>(pay.bandHours[kHolidayTime] / 1440.0));
    slip[PayslipSaturdayWork] = singleText(static_cast<float>(pay.bandHours[kSaturdayTime] / 1440.0));
    slip[PayslipOvertimeWork] = singleText(static_cast<float>(pay.overtimeHours / 1440.0));
    const std::int64_t holidayPay = pay.bandPay[kHolidayTime];
    const std::int64_t saturdayPay = pay.bandPay[kSaturdayTime];
    if (holidayPay + saturdayPay > 0) slip[PayslipPremiumPay] = moneyText(holidayPay + saturdayPay);
    if (saturdayPay > 0) slip[PayslipSaturdayPay] = moneyText(saturdayPay);
    if (pay.overtimePay > 0) slip[PayslipOvertimePay] = moneyText(pay.overtimePay);

    // Gross, taxable, tax and net: the timecard's.
    const NetPayInput& ni = tp.netInput;
    NetPayResult net = tp.net;
    // The list's tax rule: a 甲 amount below 88,000 yen pays no tax, whatever
    // the table's method (the method before 2020 gives some yen there).
    const bool kouBelowThreshold = e.taxColumnKou == 1 && net.taxableAmount < 88000;
    if (kouBelowThreshold) {
      net.incomeTax = 0;
      net.netPay = net.grossPay - net.insuranceTotal - net.deductionTotal;
      net.taxProblem.clear();
    }

    w.set(ColWageSetting, pay.wageText);
    slip[PayslipWageSetting] = pay.wageText;
    const std::int64_t base = net.wageTotal;
    switch (pay.payKind) {
      case files::PayKind::Monthly: w.set(ColBaseWage, QStringLiteral("(月)") + signedText(base)); break;
      case files::PayKind::Daily: w.set(ColBaseWage, QStringLiteral("(日)") + signedText(base)); break;
      case files::PayKind::Hourly: w.set(ColBaseWage, plain(base)); break;
    }
    addTotal(d, ListBaseWage, base);
    if (base > 0) slip[PayslipBaseWage] = moneyText(base);
    f.wageTotal = base;
    f.grossPay = net.grossPay;
    f.taxableAmount = net.taxableAmount;
    f.incomeTax = net.incomeTax;
    f.netPay = net.netPay;

    w.set(ColGrossPay, plain(net.grossPay));
    addTotal(d, ListGrossPay, net.grossPay);
    if (net.grossPay > 0) slip[PayslipGrossPay] = moneyText(net.grossPay);
    w.set(ColTaxable, plain(net.taxableAmount));
    addTotal(d, ListTaxable, net.taxableAmount);
    if (net.taxableAmount > 0) slip[PayslipTaxable] = moneyText(net.taxableAmount);

    // The list writes no tax cell for a department without income tax, nor
    // for a 甲 amount below 88,000 yen (whose tax is 0).
    const bool taxShown = !ni.noIncomeTax && !kouBelowThreshold;
    if (!net.incomeTax) {
      d.out.taxProblem = net.taxProblem;
      d.out.netPay = std::nullopt;
      return;
    }
    if (taxShown) {
      w.set(ColIncomeTax, plain(*net.incomeTax));
      addTotal(d, ListIncomeTax, *net.incomeTax);
      if (*net.incomeTax > 0) slip[PayslipIncomeTax] = moneyText(*net.incomeTax);
    }
    w.set(ColNetPay, plain(*net.netPay));
    addTotal(d, ListNetPay, *net.netPay);
    // A negative net pay is on the slip too, as the list shows it.
    if (*net.netPay != 0) slip[PayslipNetPay] = moneyText(*net.netPay);
    d.out.netPay = *net.netPay;
  }

  static void writeConfirmedRow(RowDraft& d, RowWriter& w, const files::ConfirmedPayRecord& r) {
    PayrollRow& row = d.row;
    SlipRow& slip = d.slip;
    const PayrollFigures& f = row.figures = confirmedPayFigures(r);
    w.set(ColWageSetting, r.wageDescription);
    slip[PayslipWageSetting] = r.wageDescription;
    w.set(ColKind, payrollTexts::kConfirmedKind);
    w.set(ColDependants, plain(r.dependants));
    w.set(ColTaxColumn, r.taxColumnKou == 1 ? QStringLiteral("甲") : QStringLiteral("乙"));
    w.set(ColDaysWorked, plain(r.daysWorked));
    addTotal(d, ListDaysWorked, r.daysWorked);
    slip[PayslipDaysWorked] = plain(r.daysWorked);

    double workDays = 0;
    for (int k = 0; k < 5; ++k) workDays += static_cast<double>(r.workTimes[at(k)]);
    const std::int64_t work = f.workSeconds;
    const std::int64_t outing = f.outingSeconds;
    w.duration(ColWorkTime, ColWorkHours, work);
    addTotal(d, ListWorkTime, work);
    slip[PayslipWorkTime] = singleText(static_cast<float>(workDays));
    w.duration(ColOutingTime, ColOutingHours, outing);
    addTotal(d, ListOutingTime, outing);

    // Each amount is in its grid column (the list column two to the left)
    // and the sums; with a slot, on the slip too.
    auto amount = [&](int gridColumn, std::int64_t v, std::optional<int> slot, bool always) {
      w.set(gridColumn, plain(v));
      addTotal(d, gridColumn - (int{ColDependants} - int{ListDependants}), v);
      if (slot && (always || v > 0)) slip[at(*slot)] = moneyText(v);
    };
    amount(ColBaseWage, r.totalWage, PayslipBaseWage, false);
    amount(ColTransport, f.transport, PayslipTransport, false);
    for (int i = 0; i < 3; ++i)
      amount(ColAllowances + i, yenOfSingle(r.allowanceAmounts[at(1 + i)]), PayslipAllowances + i, true);
    amount(ColAllowanceTotal, r.allowanceTotal, PayslipAllowanceTotal, false);
    amount(ColGrossPay, r.grossPay, PayslipGrossPay, false);
    for (int i = 0; i < 4; ++i)
      amount(ColInsurance + i, yenOfSingle(r.insuranceAmounts[at(i)]), PayslipInsurance + i, false);
    amount(ColInsuranceTotal, r.insuranceTotal, PayslipInsuranceTotal, false);
    amount(ColTaxable, r.taxableAmount, PayslipTaxable, false);
    amount(ColIncomeTax, r.incomeTax, PayslipIncomeTax, false);
    for (int i = 0; i < 4; ++i)
      amount(ColDeductions + i, yenOfSingle(r.deductionAmounts[at(i)]), PayslipDeductions + i, false);
    amount(ColDeductionTotal, r.deductionTotal, PayslipDeductionTotal, false);
    amount(ColNetPay, r.netPay, std::nullopt, false);
    if (r.netPay != 0) slip[PayslipNetPay] = moneyText(r.netPay);  // a negative one too
    d.out.netPay = r.netPay;

    // The record's times and pays: the five bands, holiday, Saturday, overtime.
    std::array<std::int64_t, kBandTimeSlots> bandSeconds{};
    for (int k = 0; k < 5; ++k) bandSeconds[at(BandTimeBands + k)] = secondsOfDays(r.workTimes[at(k)]);
    bandSeconds[BandTimeOvertime] = secondsOfDays(r.workTimes[kConfirmedOvertime]);
    writeBandTimes(d, w, bandSeconds);

    for (int k = 0; k < 5; ++k) slip[at(PayslipBandWork + k)] = singleText(r.workTimes[at(k)]);
    slip[PayslipHolidayWork] = singleText(r.workTimes[kConfirmedHoliday]);
    for (int k = 0; k < 5; ++k)
      if (yenOfSingle(r.amounts[at(k)]) > 0) slip[at(PayslipBandPay + k)] = moneyText(yenOfSingle(r.amounts[at(k)]));
    slip[PayslipPremiumPay] = singleText(r.amounts[kConfirmedHoliday] + r.amounts[kConfirmedSaturday]);
    slip[PayslipSaturdayWork] = singleText(r.workTimes[kConfirmedSaturday]);
    if (yenOfSingle(r.amounts[kConfirmedSaturday]) > 0)
      slip[PayslipSaturdayPay] = moneyText(yenOfSingle(r.amounts[kConfirmedSaturday]));
    slip[PayslipOvertimeWork] = singleText(r.workTimes[kConfirmedOvertime]);
    if (yenOfSingle(r.amounts[kConfirmedOvertime]) > 0)
      slip[PayslipOvertimePay] = moneyText(yenOfSingle(r.amounts[kConfirmedOvertime]));
  }

  // Writes the sums of the list columns: group rows the change since the
  // group's start, the total row the whole. Negative sums are shown too.
  void writeSums(std::size_t listRow, const std::array<std::int64_t, kColumnTotalCount>& sums) {
    PayrollRow& row = t.rows[listRow];
    ListRow& list = t.listCells[listRow];
    for (int n = kFirstSummedColumn; n <= kLastSummedColumn; ++n) {
      const std::int64_t d = sums[at(n)];
      if (d == 0) continue;
      const int g = gridColumnOfSummed(n);
      if (isTimeColumn(n)) {
        row.cells[at(g)] = durationText(d);
        list[at(n)] = row.cells[at(g)];
        row.cells[at(decimalGridColumnOf(n))] = decimalHoursText(d);
        list[at(decimalListColumnOf(n))] = row.cells[at(decimalGridColumnOf(n))];
      } else {
        row.cells[at(g)] = plain(d);
        list[at(n)] = row.cells[at(g)];
      }
    }
  }

  void groupRow(std::size_t listRow, const QString& formName) {
    PayrollRow& row = t.rows[listRow];
    row.kind = PayrollRowKind::Group;
    row.cells[ColName] = formName + QStringLiteral("計");
    t.listCells[listRow][ListNumber] = row.cells[ColName];
    row.cells[ColForm] = signedText(t.listedCount - listedAtGroupStart) + QStringLiteral("名");
    t.listCells[listRow][ListForm] = row.cells[ColForm];
    std::array<std::int64_t, kColumnTotalCount> d{};
    for (int n = kFirstSummedColumn; n <= kLastSummedColumn; ++n) d[at(n)] = t.columnTotals[at(n)] - groupStart[at(n)];
    writeSums(listRow, d);
    groupStart = t.columnTotals;
    for (int k = BandTimeBands; k <= BandTimeOvertime; ++k)
      t.bandTimeCells[listRow][at(k)] = t.bandTimeTotals[at(k)] - bandGroupStart[at(k)];
    bandGroupStart = t.bandTimeTotals;
    listedAtGroupStart = t.listedCount;
  }

  void deletedRow(std::size_t listRow, std::int32_t employeeId) {
    PayrollRow& row = t.rows[listRow];
    row.kind = PayrollRowKind::Deleted;
    row.employeeId = employeeId;
    row.cells[ColName] = payrollTexts::kDeleted;
    t.listCells[listRow][ListName] = payrollTexts::kDeleted;
    ++t.listedCount;
  }

  void totalRow(std::size_t listRow) {
    PayrollRow& row = t.rows[listRow];
    row.kind = PayrollRowKind::Total;
    row.cells[ColName] = payrollTexts::kTotal;
    t.listCells[listRow][ListName] = row.cells[ColName];
    writeSums(listRow, t.columnTotals);
    row.cells[ColForm] = signedText(t.listedCount) + QStringLiteral("名");
    t.bandTimeCells[listRow] = t.bandTimeTotals;
  }
};

}  // namespace

PayrollTable buildPayrollTable(const PayrollInputs& in) {
  PayrollTable t;
  const TimecardPeriod& period = *in.period;
  std::array<QString, files::kBandNameCount> bandNames;
  for (int i = 0; i < files::kBandNameCount; ++i) bandNames[at(i)] = in.dept->bands.bandNames[at(i)];
  t.headings = payrollHeadings(in.payItemNames, bandNames);
  t.caption = payrollCaption(in.deptName, period.year, period.month, period.closingDay);
  t.deptName = in.deptName;
  t.workYear = period.year;
  t.workMonth = period.month;
  t.closingDay = masters::effectiveClosingDay(period.closingDay);
  t.payItemNames = in.payItemNames;
  t.bandNames = bandNames;
  if (masters::effectiveClosingDay(period.closingDay) != 31) {
    t.periodFirstMonth = period.month == 1 ? 12 : period.month - 1;
    t.periodFirstYear = period.month == 1 ? period.year - 1 : 0;
  }
  t.range = in.range ? *in.range : CalcRange{1, period.columnCount()};
  t.netPays.assign(in.dept->roster.employees.size(), std::int64_t{0});

  Builder b{in, t, {}, {}, {}, 0};
  for (int i = 0; i < static_cast<int>(in.dept->roster.employees.size()); ++i)
    b.rosterIndexOf[in.dept->roster.employees[at(i)].id] = i;
  auto rosterIndex = [&](std::size_t row) -> int {
    const auto it = b.rosterIndexOf.find(period.rows[row].employeeId);
    return it == b.rosterIndexOf.end() ? -1 : it->second;
  };

  // The rows in their order: each form's employees (in the period's order)
  // and the form's group row, then the employees of no listed form and the
  // rows of employees deleted from the roster, then the total.
  const std::vector<files::EmploymentForm> noForms;
  const std::vector<files::EmploymentForm>& forms = in.forms ? in.forms->forms : noForms;
  const QString noForm;
  std::vector<PlannedRow> plan;
  plan.reserve(period.rows.size() + forms.size() + 1);
  std::vector<std::size_t> employeeRows;  // list rows of employees
  std::size_t slips = 0;
  auto planEmployee = [&](std::size_t periodRow, int e, const QString* formName) {
    employeeRows.push_back(plan.size());
    plan.push_back({PayrollRowKind::Employee, periodRow, e, formName, slips++});
  };
  std::vector<bool> placed(period.rows.size(), false);
  for (const files::EmploymentForm& form : forms) {
    for (std::size_t i = 0; i < period.rows.size(); ++i) {
      if (placed[i]) continue;
      const int e = rosterIndex(i);
      if (e < 0 || in.dept->roster.employees[at(e)].choices[files::EmploymentFormId] != form.id) continue;
      placed[i] = true;
      planEmployee(i, e, &form.name);
    }
    plan.push_back({PayrollRowKind::Group, 0, -1, &form.name, 0});
  }
  for (std::size_t i = 0; i < period.rows.size(); ++i) {
    if (placed[i]) continue;
    if (const int e = rosterIndex(i); e >= 0) planEmployee(i, e, &noForm);
    else plan.push_back({PayrollRowKind::Deleted, i, -1, nullptr, 0});
  }
  plan.push_back({PayrollRowKind::Total, 0, -1, nullptr, 0});

  reservePrefaulted(t.rows, plan.size());
  t.rows.resize(plan.size());
  reservePrefaulted(t.listCells, plan.size());
  t.listCells.resize(plan.size());
  t.bandTimeCells.resize(plan.size());
  reservePrefaulted(t.payslipCells, slips);
  t.payslipCells.resize(slips);
  t.payslipEmployeeIds.resize(slips);

  std::vector<RowSums> sums(plan.size());
  b.writeEmployeeRows(plan, employeeRows, sums);
  for (std::size_t r = 0; r < plan.size(); ++r) {
    const PlannedRow& p = plan[r];
    switch (p.kind) {
      case PayrollRowKind::Employee: b.countEmployee(r, p, sums[r]); break;
      case PayrollRowKind::Group: b.groupRow(r, *p.formName); break;
      case PayrollRowKind::Deleted: b.deletedRow(r, period.rows[p.periodRow].employeeId); break;
      case PayrollRowKind::Total: b.totalRow(r); break;
    }
  }
  t.listEmployeeCount = static_cast<int>(slips);
  // The notice speaks of the employees listed: rows of staff no longer in the
  // roster alone (a roster that cannot be read) make no list to tell about.
  if (t.rows.size() > std::size_t(kPayrollRowLimit) && slips > 0)
    t.rowLimitNotice = QStringLiteral("給料一覧の行数（従業員、従業形態ごとの小計と合計）が%1行を超えて%2行になりました。"
                                      "すべての従業員を一覧、合計、印刷、CSV、振込みに含めています。")
                           .arg(kPayrollRowLimit)
                           .arg(t.rows.size());
  return t;
}

void fillPayrollGrid(const PayrollTable& table, ui::GridModel& grid) {
  ui::GridModel::Batch batch(grid);
  grid.clearMerges();
  grid.setRowCount(0);
  grid.setColumnCount(kPayrollColumns);
  grid.setRowCount(1 + static_cast<int>(table.rows.size()));
  grid.clear();
  for (int c = 0; c < kPayrollColumns; ++c) {
    grid.setColumnWidthTwips(c, payrollColumnTwips(c));
    grid.setText(0, c, table.headings[at(c)]);
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const PayrollRow& row = table.rows[r];
    const int g = static_cast<int>(r) + 1;
    for (int c = 0; c < kPayrollColumns; ++c)
      if (!row.cells[at(c)].isEmpty()) grid.setText(g, c, row.cells[at(c)]);
    if (row.kind == PayrollRowKind::Employee || row.kind == PayrollRowKind::Deleted)
      grid.setPointSize(g, ColName, 8);
    if (row.oddStamps) {
      const auto rgb = kOddStampsColour;
      grid.setRangeBackColor({g, 0, g, kPayrollColumns - 1},
                             ui::gridRgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)));
    }
  }
  grid.setFixedRows(grid.rowCount() > 1 ? 1 : 0);
  grid.setFixedColumns(1);
}

}  // namespace kotori::pay
