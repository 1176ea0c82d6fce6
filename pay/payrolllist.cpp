/*
 * Builds a department's monthly salary table from timecards and confirmed pay records, then turns
 * its rows into texts for the screen grid and the list. buildPayrollTable first plans every row in
 * order, next works out the employee rows in parallel, and last walks the plan in order to add up
 * groups and the total. Figures stay numeric in each row; payrollGridCells makes their texts, and
 * payrollListCells rearranges those same texts into list columns, so grid, list and CSV cannot
 * disagree. The passes share the Builder's running sums, which makes the order of the last walk
 * essential. Helpers beside them check a date sub-range and name the days whose stamps do not
 * pair.
 */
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
  // The range test relies on the band columns and the overtime column standing together in the
  // list layout. A column inserted between them would be printed as a duration.
  return listColumn == ListWorkTime || listColumn == ListOutingTime ||
         (listColumn >= ListBandTimes && listColumn <= ListOvertimeTime);
}

// The grid column of a summed list column.
int gridColumnOfSummed(int listColumn) { return listColumn + (int{ColDependants} - int{ListDependants}); }

// The grid column of the decimal hours of a time list column.
int decimalGridColumnOf(int listColumn) {
  // Expects a column that isTimeColumn accepts. The last line also serves overtime, so overtime
  // has to follow the bands at the same distance in the list's durations and in the grid's decimal
  // hours.
  if (listColumn == ListWorkTime) return ColWorkHours;
  if (listColumn == ListOutingTime) return ColOutingHours;
  return listColumn - ListBandTimes + ColBandHours;
}

// No blank in the sign's place, unlike signedText.
QString plain(std::int64_t value) { return QString::number(value); }

// Where a confirmed record keeps its times and pays after the five bands.
constexpr int kConfirmedHoliday = 5;
// These are indexes into both workTimes and amounts of the record, so one constant reads a time
// and its pay.
constexpr int kConfirmedSaturday = 6;
constexpr int kConfirmedOvertime = 7;

using Cells = std::array<QString, kPayrollColumns>;

}  // namespace

// ---- texts

QString durationText(std::int64_t seconds) {
  // The sign is split off first, so that the divisions work on a magnitude and leftover seconds
  // drop towards zero: 5430 s gives 90 minutes, and -5430 s gives 90 minutes with "-". A
  // non-negative value gets a blank where the sign would stand.
  const bool negative = seconds < 0;
  const std::int64_t s = negative ? -seconds : seconds;
  const std::int64_t hours = s / 3600;
  const std::int64_t minutes = (s % 3600) / 60;
  return minutesText(negative ? "-" : " ", static_cast<unsigned long long>(hours * 60 + minutes));
}

// Puts a blank after the first colon, so "8:05" becomes "8: 05". A text that shownMinutes does not
// take for a duration comes back unchanged, which lets the CSV pass every cell of a row through
// here, names of forms and money included.
QString durationCsvText(const QString& shown) {
  if (!shownMinutes(shown)) return shown;
  QString out = shown;
  return out.insert(out.indexOf(QLatin1Char(':')) + 1, QLatin1Char(' '));
}

// Hours in hundredths, cut and not rounded: 27900 s is 7 h 45 min, 7 * 100 + 45 * 100 / 60 = 775,
// shown as "7.75". Twenty minutes give 33 and "0.33". Leftover seconds are dropped before the
// conversion, as in durationText.
QString decimalHoursText(std::int64_t seconds) {
  const bool negative = seconds < 0;
  const std::int64_t s = negative ? -seconds : seconds;
  const std::int64_t hours = s / 3600;
  const std::int64_t minutes = (s % 3600) / 60;
  const std::int64_t hundredths = hours * 100 + minutes * 100 / 60;
  // Written backwards into one buffer: a list writes thousands of these.
  char buf[32];
  // p moves down from the end of the buffer, so the digits go in last to first: hundredths,
  // tenths, point, whole hours, sign. The text is what lies between p and end.
  char* end = buf + sizeof buf;
  char* p = end;
  const auto frac = static_cast<int>(hundredths % 100);
  if (frac != 0) {
    // A zero in the hundredths is left out, so 150 gives "1.5". The tenths digit is written even
    // when it is 0, because 5 has to become ".05".
    if (frac % 10 != 0) *--p = static_cast<char>('0' + frac % 10);
    *--p = static_cast<char>('0' + frac / 10);
    *--p = '.';
  }
  std::int64_t whole = hundredths / 100;
  // The loop body runs before its test so that a whole part of 0 still gets its digit, as in "0.5"
  // or "0".
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  // A negative time too short to leave a hundredth shows as "0", not "-0": -30 s has 0 minutes and
  // therefore 0 hundredths.
  if (negative && hundredths != 0) *--p = '-';
  return QString::fromLatin1(p, static_cast<qsizetype>(end - p));
}

// Rounds to the nearest second because a fraction of a day is rarely exact in binary. Eight hours
// stored a hair low could come to 28799.99 s; cutting that would give 28799, which durationText
// shows as a whole minute less.
std::int64_t secondsOfDays(double days) { return std::llround(days * 86400.0); }

// to_chars without a precision writes the shortest decimal that reads back as the same float, and
// the fixed format keeps exponents out. Zero is handled apart so that a negative zero does not
// come out as "-0".
QString singleText(float value) {
  if (value == 0) return QStringLiteral("0");
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

QString moneyText(std::int64_t yen) { return yenText(static_cast<qint64>(yen)); }

// A non-negative number gets a blank in the sign's place: 5 gives " 5" and -5 gives "-5".
QString signedText(std::int64_t value) {
  return value >= 0 ? QStringLiteral(" ") + QString::number(value) : QString::number(value);
}

// ---- layout

std::array<QString, kPayrollColumns> payrollHeadings(const std::array<QString, files::kPayItemCount>& items,
                                                     const std::array<QString, files::kBandNameCount>& bands) {
  std::array<QString, kPayrollColumns> h;
  const char* fixed[] = {"名前", "給料設定", "従業形態", "データ種別", "扶養家族", "申告", "出勤日数",
                         "労働時間", "外出時間", "基本給", "交通費"};
  // The column number itself picks the name, so the names must stand in the order of the columns
  // from ColName to ColTransport, with ColName being 0. A new column among them needs its name at
  // the same place.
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
  // The band names head two blocks, the durations here and the decimal hours further down. Both
  // blocks run in the same band order, which setDuration's callers count on.
  for (int i = 0; i < 5; ++i) h[at(ColBandTimes + i)] = bands[at(i)];
  h[ColOvertimeTime] = QStringLiteral("残業対象");
  h[ColWorkHours] = QStringLiteral("労働時間(小数点)");
  h[ColOutingHours] = QStringLiteral("外出時間(小数点)");
  for (int i = 0; i < 5; ++i) h[at(ColBandHours + i)] = bands[at(i)] + QStringLiteral("(小数点)");
  h[ColOvertimeHours] = QStringLiteral("残業対象(小数点)");
  return h;
}

// The widths go by position: the name and wage columns are wide, everything up to the overtime
// duration is narrow, and the decimal hours after it are wide again for their longer headings.
int payrollColumnTwips(int column) {
  if (column <= ColWageSetting) return 1500;
  if (column <= ColOvertimeTime) return 1000;
  return 1500;
}

// Gives -1 for the data-kind column, which has no place in the list. Callers must test for it
// before using the result as an index.
int listColumnOfGridColumn(int column) {
  if (column == ColName) return ListName;
  if (column == ColWageSetting) return ListWageSetting;
  if (column == ColForm) return ListForm;
  if (column == ColKind) return -1;
  // From the dependants to the overtime duration both layouts hold the same columns in the same
  // order, so one shift converts them all. gridColumnOfSummed is the reverse of this line, and a
  // column added to one layout has to be added to the other.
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
  // Division in C++ cuts towards zero, so negative months need the extra -11 to carry a full year
  // back. Month 0 gives m0 = -1, (-1 - 11) / 12 = -1, hence December of the year before; month 13
  // gives m0 = 12 and January of the next year.
  const int y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
  const int m = ((m0 % 12) + 12) % 12 + 1;
  const QDate first(y, m, 1);
  // Days are counted from the first of the month, so day 0 is the last day of the month before,
  // and 31 February 2023 becomes 3 March. An unusable year yields an invalid date, which callers
  // have to expect.
  return first.isValid() ? first.addDays(day - 1) : QDate();
}

void stepSpinner(Spinner& s, int delta) {
  // The bounds may run downwards: a period from December to January has month bounds 12 and 1. A
  // step is then turned round, and equal bounds give direction 0, so the value does not move. The
  // clamp uses minimum() and maximum(), since std::clamp needs its lower bound first.
  const int direction = s.top > s.bottom ? 1 : (s.top < s.bottom ? -1 : 0);
  s.value = std::clamp(s.value + delta * direction, s.minimum(), s.maximum());
}

RangeSpinners rangeSpinners(int workYear, int workMonth, int closingDay) {
  RangeSpinners s;
  const masters::PayPeriod p = masters::payPeriod(workYear, workMonth, closingDay);
  // A month that gives no valid period leaves the spinners at their defaults.
  if (!p.isValid()) return s;
  const QDate& a = p.first;
  const QDate& b = p.last;
  // One upper limit serves both day spinners. For 21 January to 20 February it is max(31, 20) =
  // 31, so that the start can reach the end of January. The end spinner can therefore also stand
  // on a day past the end of its month.
  const int dayTop = std::max(a.daysInMonth(), b.day());
  for (int i = 0; i < 2; ++i) {
    const QDate& d = i == 0 ? a : b;
    // Index 0 is the start of the range and index 1 the end; year and month move between those of
    // the period's first and last day.
    s.year[at(i)] = {d.year(), a.year(), b.year()};
    s.month[at(i)] = {d.month(), a.month(), b.month()};
    s.day[at(i)] = {d.day(), 1, dayTop};
  }
  return s;
}

RangeCheck checkCalcRange(const QDate& start, const QDate& end, const std::vector<PeriodColumn>& columns) {
  RangeCheck r;
  // The order is tested first because the column test below depends on start not being after end.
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
  // Columns count from 1. In a period of 31 columns from 21 January to 20 February, a start of 25
  // January is 4 days after the first, so column 5; an end of 10 February is 10 days before the
  // last, so column 31 - 10 = 21. This holds as long as the columns are consecutive days.
  const auto firstColumn = static_cast<int>(first.daysTo(start)) + 1;
  const auto lastColumn = count - static_cast<int>(end.daysTo(last));
  // Two tests are enough: with start not after end, the first column cannot lie past the last one,
  // nor the last one before the first.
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
  // The day goes through computeDayTimes under the rounding mode and band order given, and only
  // the split by band is kept from the result.
  const DayRules rules{&settings, &order, roundingModeOf(timeRounding), true};
  const DayTimes times = computeDayTimes(stamps, dayMark, rules);
  DaySplit d;
  for (int b = 0; b < kBands; ++b) {
    d.work[at(b)] = times.dayBandHours[at(b)];
    d.breaks[at(b)] = times.dayOutingHours[at(b)];
  }
  // Overtime is what the day's work exceeds the threshold by: 500 minutes against 480 leave 20.
  // Work equal to the threshold gives none, and overtime then keeps its initial value. The
  // overtime minutes also stay in their bands; they are not taken out of work.
  const int threshold = masters::overtimeThresholdMinutes(settings);
  if (d.workTotal() > threshold) d.overtime = d.workTotal() - threshold;
  return d;
}

// ---- confirmed rows

PayrollFigures confirmedPayFigures(const files::ConfirmedPayRecord& r) {
  // Takes the confirmed amounts as recorded, so a later change to wages or tax tables does not
  // alter the row. entered stays empty, which makes employeeCells print the numbers and not the
  // texts of the employee's record.
  PayrollFigures f;
  f.daysWorked = r.daysWorked;
  double workDays = 0, outDays = 0;
  for (int k = 0; k < 5; ++k) {
    workDays += static_cast<double>(r.workTimes[at(k)]);
    outDays += static_cast<double>(r.outTimes[at(k)]);
  }
  // The bands are added as days and turned into seconds once. Adding the bandSeconds below could
  // differ by a second, since each of those is rounded by itself.
  f.workSeconds = secondsOfDays(static_cast<float>(workDays));
  f.outingSeconds = secondsOfDays(static_cast<float>(outDays));
  f.wageTotal = r.totalWage;
  std::int64_t allowances = 0;
  for (int i = 1; i <= 3; ++i) {
    f.allowances[at(i - 1)] = yenOfSingle(r.allowanceAmounts[at(i)]);
    allowances += f.allowances[at(i - 1)];
  }
  f.allowanceTotal = r.allowanceTotal;
  // Transport is what the recorded total leaves after the three allowances: a total of 25000 with
  // 10000, 5000 and 0 gives 10000. The four parts therefore add up to the total shown beside them.
  f.transport = std::int64_t{r.allowanceTotal} - allowances;
  f.grossPay = r.grossPay;
  for (int i = 0; i < 4; ++i) f.insurance[at(i)] = yenOfSingle(r.insuranceAmounts[at(i)]);
  f.insuranceTotal = r.insuranceTotal;
  f.taxableAmount = r.taxableAmount;
  f.incomeTax = r.incomeTax;
  for (int i = 0; i < 4; ++i) f.deductions[at(i)] = yenOfSingle(r.deductionAmounts[at(i)]);
  f.deductionTotal = r.deductionTotal;
  f.netPay = r.netPay;

  f.dependants = r.dependants;
  f.taxColumnKou = r.taxColumnKou == 1;
  // The record's times and pays: the five bands, holiday, Saturday, overtime.
  for (int k = 0; k < 5; ++k) {
    f.bandSeconds[at(k)] = secondsOfDays(r.workTimes[at(k)]);
    f.bandPay[at(k)] = yenOfSingle(r.amounts[at(k)]);
    f.slipDays.bands[at(k)] = r.workTimes[at(k)];
  }
  // Holiday and Saturday times go to slipDays alone; workSeconds above covers just the five bands.
  f.overtimeSeconds = secondsOfDays(r.workTimes[kConfirmedOvertime]);
  f.holidayPay = yenOfSingle(r.amounts[kConfirmedHoliday]);
  f.saturdayPay = yenOfSingle(r.amounts[kConfirmedSaturday]);
  f.overtimePay = yenOfSingle(r.amounts[kConfirmedOvertime]);
  // Added from the raw amounts, before yenOfSingle, so it need not equal holidayPay + saturdayPay.
  f.recordedPremium = r.amounts[kConfirmedHoliday] + r.amounts[kConfirmedSaturday];
  f.slipDays.work = static_cast<float>(workDays);
  f.slipDays.holiday = r.workTimes[kConfirmedHoliday];
  f.slipDays.saturday = r.workTimes[kConfirmedSaturday];
  f.slipDays.overtime = r.workTimes[kConfirmedOvertime];
  return f;
}

// ---- the texts of a row

namespace {

// The tax and the net pay a row shows: no net pay where the tax could not
// be worked out, no tax where the row lists none.
std::optional<std::int64_t> shownNetPay(const PayrollFigures& f) {
  // Depends on the tax being known, not on its being listed: a row that leaves its tax cell empty
  // because none is listed still shows a net pay. Cells, sums and t.netPays all come through here
  // and so agree.
  return f.incomeTax ? f.netPay : std::nullopt;
}
std::optional<std::int64_t> shownIncomeTax(const PayrollFigures& f) {
  return f.taxListed ? f.incomeTax : std::nullopt;
}

// Adds an employee's month to the sums of a group or the total as the list
// counts it: a tax or net pay the row does not show is not added.
void addListed(PayrollFigures& sum, const PayrollFigures& f) {
  // Fields such as bandPay, holidayPay and slipDays are not added, so a group or total row must
  // not be read for them.
  sum.daysWorked += f.daysWorked;
  sum.workSeconds += f.workSeconds;
  sum.outingSeconds += f.outingSeconds;
  sum.wageTotal += f.wageTotal;
  sum.transport += f.transport;
  for (std::size_t i = 0; i < f.allowances.size(); ++i) sum.allowances[i] += f.allowances[i];
  sum.allowanceTotal += f.allowanceTotal;
  sum.grossPay += f.grossPay;
  for (std::size_t i = 0; i < f.insurance.size(); ++i) sum.insurance[i] += f.insurance[i];
  sum.insuranceTotal += f.insuranceTotal;
  sum.taxableAmount += f.taxableAmount;
  // An empty optional counts as 0 on both sides, so the first employee added turns the sum into a
  // number.
  sum.incomeTax = sum.incomeTax.value_or(0) + shownIncomeTax(f).value_or(0);
  for (std::size_t i = 0; i < f.deductions.size(); ++i) sum.deductions[i] += f.deductions[i];
  sum.deductionTotal += f.deductionTotal;
  sum.netPay = sum.netPay.value_or(0) + shownNetPay(f).value_or(0);
  // Once set, the mark stays for the whole group or total. It is raised by a tax that could not be
  // worked out, not by one that is merely not listed, because the latter leaves nothing out of the
  // sum.
  sum.taxNotWhole = sum.taxNotWhole || f.taxNotWhole || !f.incomeTax;
  for (std::size_t b = 0; b < f.bandSeconds.size(); ++b) sum.bandSeconds[b] += f.bandSeconds[b];
  sum.overtimeSeconds += f.overtimeSeconds;
}

// The sum a group or total row shows in a summed list column (0 for 扶養家族
// and 申告, which are not added up).
std::int64_t summedValue(const PayrollFigures& s, int listColumn) {
  switch (listColumn) {
    case ListDaysWorked: return s.daysWorked;
    case ListWorkTime: return s.workSeconds;
    case ListOutingTime: return s.outingSeconds;
    case ListBaseWage: return s.wageTotal;
    case ListTransport: return s.transport;
    case ListAllowanceTotal: return s.allowanceTotal;
    case ListGrossPay: return s.grossPay;
    case ListInsuranceTotal: return s.insuranceTotal;
    case ListTaxable: return s.taxableAmount;
    case ListIncomeTax: return s.incomeTax.value_or(0);
    case ListDeductionTotal: return s.deductionTotal;
    case ListNetPay: return s.netPay.value_or(0);
    case ListOvertimeTime: return s.overtimeSeconds;
    default: break;
  }
  // The blocks of several columns are found by their distance from the block's first column, in
  // the order of the figures' arrays.
  if (listColumn >= ListAllowances && listColumn < ListAllowances + 3) return s.allowances[at(listColumn - ListAllowances)];
  if (listColumn >= ListInsurance && listColumn < ListInsurance + 4) return s.insurance[at(listColumn - ListInsurance)];
  if (listColumn >= ListDeductions && listColumn < ListDeductions + 4) return s.deductions[at(listColumn - ListDeductions)];
  if (listColumn >= ListBandTimes && listColumn < ListBandTimes + kBands) return s.bandSeconds[at(listColumn - ListBandTimes)];
  // With 0 returned for them, the columns that are not added up stay blank in sumCells.
  return 0;
}

void setDuration(Cells& c, int gridColumn, int decimalColumn, std::int64_t seconds) {
  c[at(gridColumn)] = durationText(seconds);
  c[at(decimalColumn)] = decimalHoursText(seconds);
}

void employeeCells(Cells& c, const PayrollRow& row) {
  const PayrollFigures& f = row.figures;
  const std::optional<PayrollFigures::EnteredAmounts>& entered = f.entered;
  c[ColName] = row.name;
  c[ColWageSetting] = row.wageSetting;
  c[ColForm] = row.form;
  c[ColKind] = row.confirmed ? payrollTexts::kConfirmedKind : payrollTexts::kCalculatedKind;
  // Marks a row with unpaired days. A row coloured merely for an odd stamp count has no such days
  // and gets no mark.
  if (!row.exceptions.empty()) c[ColKind] += QStringLiteral("※");
  c[ColDependants] = masters::plainNumber(f.dependants);
  c[ColTaxColumn] = f.taxColumnKou ? QStringLiteral("甲") : QStringLiteral("乙");
  c[ColDaysWorked] = plain(f.daysWorked);
  setDuration(c, ColWorkTime, ColWorkHours, f.workSeconds);
  setDuration(c, ColOutingTime, ColOutingHours, f.outingSeconds);
  // Confirmed rows and hourly pay show the bare number. Monthly and daily pay carry a prefix and
  // the blank of signedText, as in "(月) 250000".
  if (row.confirmed || f.payKind == files::PayKind::Hourly) c[ColBaseWage] = plain(f.wageTotal);
  else if (f.payKind == files::PayKind::Monthly) c[ColBaseWage] = QStringLiteral("(月)") + signedText(f.wageTotal);
  else c[ColBaseWage] = QStringLiteral("(日)") + signedText(f.wageTotal);
  // A calculated row shows the amounts as texts from the record or the pay engine, while the sums
  // use the yen numbers in the figures. The two come from the same entries but need not be spelled
  // alike.
  c[ColTransport] = entered ? entered->transport : plain(f.transport);
  for (int i = 0; i < 3; ++i)
    c[at(ColAllowances + i)] = entered ? entered->allowances[at(i)] : plain(f.allowances[at(i)]);
  c[ColAllowanceTotal] = plain(f.allowanceTotal);
  c[ColGrossPay] = plain(f.grossPay);
  for (int i = 0; i < 4; ++i) c[at(ColInsurance + i)] = plain(f.insurance[at(i)]);
  c[ColInsuranceTotal] = plain(f.insuranceTotal);
  c[ColTaxable] = plain(f.taxableAmount);
  // The cell stays empty both when the tax could not be worked out and when the row lists none;
  // the net pay below tells the two apart, since it is missing only in the first case.
  if (f.incomeTax && f.taxListed) c[ColIncomeTax] = plain(*f.incomeTax);
  for (int i = 0; i < 4; ++i)
    c[at(ColDeductions + i)] = entered ? entered->deductions[at(i)] : plain(f.deductions[at(i)]);
  c[ColDeductionTotal] = plain(f.deductionTotal);
  if (const std::optional<std::int64_t> net = shownNetPay(f)) c[ColNetPay] = plain(*net);
  for (int b = 0; b < kBands; ++b) setDuration(c, ColBandTimes + b, ColBandHours + b, f.bandSeconds[at(b)]);
  setDuration(c, ColOvertimeTime, ColOvertimeHours, f.overtimeSeconds);
}

// The sums of the list columns: a sum of 0 shows nothing, a negative one
// shows, a tax or net pay sum that leaves an employee out says so.
void sumCells(Cells& c, const PayrollFigures& sums) {
  for (int n = kFirstSummedColumn; n <= kLastSummedColumn; ++n) {
    const std::int64_t v = summedValue(sums, n);
    const int g = gridColumnOfSummed(n);
    // Has to come before the test for 0. If the tax of a group's one employee is unknown, the sum
    // is 0, and the cell would stay blank instead of saying that someone is left out.
    if (sums.taxNotWhole && (n == ListIncomeTax || n == ListNetPay)) c[at(g)] = payrollTexts::kNotWhole;
    else if (v == 0) continue;
    else if (isTimeColumn(n)) setDuration(c, g, decimalGridColumnOf(n), v);
    else c[at(g)] = plain(v);
  }
}

}  // namespace

// A deleted row falls to figures, which deletedRow never fills, so it yields the defaults.
const PayrollFigures& shownFigures(const PayrollRow& row) {
  return row.kind == PayrollRowKind::Group || row.kind == PayrollRowKind::Total ? row.sums : row.figures;
}

// Cells that a kind of row does not set stay empty strings, and fillPayrollGrid skips those.
std::array<QString, kPayrollColumns> payrollGridCells(const PayrollRow& row) {
  Cells c;
  switch (row.kind) {
    case PayrollRowKind::Employee: employeeCells(c, row); break;
    case PayrollRowKind::Deleted: c[ColName] = payrollTexts::kDeleted; break;
    case PayrollRowKind::Group:
      c[ColName] = row.form + QStringLiteral("計");
      c[ColForm] = signedText(row.persons) + QStringLiteral("名");
      sumCells(c, row.sums);
      break;
    case PayrollRowKind::Total:
      c[ColName] = payrollTexts::kTotal;
      c[ColForm] = signedText(row.persons) + QStringLiteral("名");
      sumCells(c, row.sums);
      break;
  }
  return c;
}

std::array<QString, kListCellColumns> payrollListCells(const PayrollRow& row) {
  // The list starts from the grid's finished texts and moves them, so a change to a cell's wording
  // reaches the list and the CSV too.
  const Cells cells = payrollGridCells(row);
  std::array<QString, kListCellColumns> list;
  for (int g = 0; g < kPayrollColumns; ++g) {
    const int lc = listColumnOfGridColumn(g);
    if (lc < 0) continue;
    // The band and overtime hours texts of an employee row keep only their
    // decimal form in the list.
    if (row.kind == PayrollRowKind::Employee && g >= ColBandTimes && g <= ColOvertimeTime) continue;
    list[at(lc)] = cells[at(g)];
  }
  switch (row.kind) {
    case PayrollRowKind::Employee:
      list[ListNumber] = row.number;
      list[ListStampExceptions] = exceptionDaysText(row.exceptions);
      break;
    case PayrollRowKind::Group:  // the label stands in the number's column
      list[ListNumber] = list[ListName];
      list[ListName].clear();
      break;
    // The head count goes into the grid's form cell alone. In the list, and so in the CSV's total
    // line, that cell is blank.
    case PayrollRowKind::Total: list[ListForm].clear(); break;
    case PayrollRowKind::Deleted: break;
  }
  return list;
}

// ---- calculated rows

namespace {

// The days of a confirmed record that do not pair at in.now: of the stamps it
// was confirmed with, day 1 in its row 1.
std::vector<StampException> confirmedExceptions(const PayrollInputs& in, const files::ConfirmedPayRecord& r) {
  // Without a period there are no dates to give the stamps, so no day is reported.
  if (!in.period) return {};
  // Row 0 of the record's stamps is skipped, which puts day 1 at cells[0] beside period->days[0].
  // The loop ends at the shorter of the two: 32 stamp rows against a period of 28 days give 28
  // cells.
  std::vector<std::array<std::int16_t, 8>> cells;
  for (std::size_t d = 1; d < r.stamps.size() && d <= in.period->days.size(); ++d) {
    std::array<std::int16_t, 8> day{};
    for (std::size_t c = 0; c < 8; ++c) day[c] = r.stamps[d][c];
    cells.push_back(day);
  }
  // Can be negative when the employee has a confirmed record but no row in the period; the row
  // pointer is then null and the record's stamps are judged without it.
  const int periodRow = in.period->rowOf(r.employeeId);
  return cellExceptions(cells, in.period->days, in.now, in.period->logged.get(), r.employeeId,
                        dayAfterClockIn(*in.period, periodRow),
                        periodRow >= 0 ? &in.period->rows[at(periodRow)] : nullptr);
}

// The days of a period row over the range that do not pair at in.now.
std::vector<StampException> calculatedExceptions(const PayrollInputs& in, const CalcRange& range, int periodRow) {
  std::vector<StampException> out;
  if (periodRow < 0 || !in.period) return out;
  const TimecardPeriod& period = *in.period;
  // The range is cut to the columns the period really has and to kMaxPeriodDays, and its start is
  // raised to 1, because c - 1 is used as an index.
  const int days = std::min({range.last, period.columnCount(), kMaxPeriodDays});
  for (int c = std::max(range.first, 1); c <= days; ++c) {
    const QDate date = period.days[at(c - 1)].date();
    const MissingStamps m =
        missingStamps(periodDayStamps(period, periodRow, c), date, in.now, nextClockIn(period, periodRow, c));
    if (m.any()) out.push_back({date, m});
  }
  return out;
}

// What an employee's row tells the table besides its figures.
struct RowNotes {
  std::optional<QString> taxProblem;  // set when the tax could not be worked out
};

// A row of the list as it is planned before anything is computed: which
// employee, group or total it shows and where its cells go.
struct PlannedRow {
  PayrollRowKind kind = PayrollRowKind::Employee;
  std::size_t periodRow = 0;           // employee and deleted rows
  int rosterIndex = -1;                // employee rows
  // Points at a name held elsewhere, either in the inputs' forms or in the local noForm of
  // buildPayrollTable, so a plan must not outlive that call.
  const QString* formName = nullptr;   // employee rows (empty: no form) and group rows
  std::size_t slipIndex = 0;           // employee rows: the slip's place among the listed
};

// Fills t.rows according to the plan in two passes. writeEmployeeRows runs in parallel and touches
// no running sum; countEmployee, groupRow, deletedRow and totalRow then run one after another in
// plan order, since they share total, group and listedCount.
struct Builder {
  const PayrollInputs& in;
  PayrollTable& t;
  std::map<std::int32_t, int> rosterIndexOf;  // the last roster index of each ID
  PayrollFigures total{};
  PayrollFigures group{};
  int listedAtGroupStart = 0;

  // Every employee's row, worked out on the machine's cores straight into
  // its place in the table: each row depends on its employee alone. The
  // rows are added up in list order afterwards.
  void writeEmployeeRows(const std::vector<PlannedRow>& plan, const std::vector<std::size_t>& employeeRows,
                         std::vector<RowNotes>& notes) {
    // Reads t.range, which has to be settled before this pass. The same range feeds the pay and
    // the search for unpaired days.
    PayCalcOptions options = PayCalcOptions::timecard();
    options.dayRange = PayCalcOptions::DayRange{t.range.first, t.range.last};
    // No lock is needed because each call writes just its own row and note, and employeeRows names
    // each list row once. t.rows and notes must have their full size beforehand; growing either
    // here would break the references held by other threads.
    parallelFor(
        employeeRows.size(),
        [&](std::size_t j) {
          const std::size_t listRow = employeeRows[j];
          const PlannedRow& p = plan[listRow];
          PayrollRow& row = t.rows[listRow];
          writeEmployee(row, notes[listRow], static_cast<int>(p.periodRow), p.rosterIndex, options);
          row.form = *p.formName;
        },
        32);
  }

  // Called from several threads at once: it may write to row and notes, but everything reached
  // through in and t is shared and must only be read. Sums belong in countEmployee.
  void writeEmployee(PayrollRow& row, RowNotes& notes, int periodRow, int rosterIndex,
                     const PayCalcOptions& options) const {
    const files::EmployeeRecord& e = in.dept->roster.employees[at(rosterIndex)];
    row.kind = PayrollRowKind::Employee;
    row.employeeId = e.id;
    row.rosterIndex = rosterIndex;
    row.name = e.name;
    row.number = e.text(files::EmployeeNumber);

    // A confirmed record takes precedence over calculation, employee by employee, so one table can
    // hold both kinds. With no confirmed data every row is calculated.
    const std::optional<int> confirmedIndex = in.confirmed ? in.confirmed->indexOf(e.id) : std::nullopt;
    if (confirmedIndex) {
      const files::ConfirmedPayRecord& r = in.confirmed->records[at(*confirmedIndex)];
      row.confirmed = true;
      row.wageSetting = r.wageDescription;
      row.figures = confirmedPayFigures(r);
      row.exceptions = confirmedExceptions(in, r);
      if (!row.exceptions.empty()) row.oddStamps = true;
    } else {
      // The timecard's pay of the employee over the range: the list and the
      // timecard show one figure.
      const TimecardPeriod& period = *in.period;
      const TimecardPay tp =
          computeTimecardPay(*in.dept, period, periodRow, e, *in.tables, period.year, period.month, options);
      writeCalculatedRow(row, notes, tp, e, periodRow);
    }
  }

  // An employee's written row counted in list order: the sums, the net pay
  // and the tax message.
  void countEmployee(std::size_t listRow, const PlannedRow& p, const RowNotes& notes) {
    const PayrollRow& row = t.rows[listRow];
    // Slip places were given out in list order, so payslipEmployeeIds follows the order of the
    // employee rows.
    t.payslipEmployeeIds[p.slipIndex] = row.employeeId;
    ++t.listedCount;
    // Each employee goes into both sums. Those without a listed form also reach group, but no
    // group row follows them, so they show up in the total alone.
    addListed(total, row.figures);
    addListed(group, row.figures);
    // Indexed by the employee's roster place, not by the list row. An empty value means the tax
    // could not be worked out; a roster employee without a row keeps the 0 set in
    // buildPayrollTable.
    t.netPays[at(p.rosterIndex)] = shownNetPay(row.figures);
    // Several employees often share one cause, so each message is kept once.
    if (notes.taxProblem && !t.taxProblems.contains(*notes.taxProblem)) t.taxProblems.push_back(*notes.taxProblem);
  }

  // Expects fresh figures: the insurance total, the deduction total and the outing time are built
  // with +=, so a second call on the same row would double them.
  void writeCalculatedRow(PayrollRow& row, RowNotes& notes, const TimecardPay& tp,
                          const files::EmployeeRecord& e, int periodRow) const {
    const CalcRange range = t.range;
    const PeriodPayResult& pay = tp.period;
    PayrollFigures& f = row.figures;

    for (int c = range.first; c <= range.last && c <= kMaxPeriodDays; ++c) {
      const int engine = pay.stampCounts[at(c - 1)];
      const bool inPeriod = in.period && periodRow >= 0 && c <= in.period->columnCount();
      // Within the period the count is adjusted by coloursStampCount with the day's stamps;
      // otherwise the engine's count stands as it is.
      const int n = inPeriod ? coloursStampCount(engine, periodDayStamps(*in.period, periodRow, c)) : engine;
      // One or three stamps mean that one lacks its partner. This colours the row even if no day
      // is named below, in which case the row gets no tooltip.
      if (n == 1 || n == 3) row.oddStamps = true;
    }
    row.exceptions = calculatedExceptions(in, range, periodRow);
    if (!row.exceptions.empty()) row.oddStamps = true;
    f.dependants = e.dependants;
    f.taxColumnKou = e.taxColumnKou == 1;

    // Insurance.
    for (int i = 0; i < 4; ++i) {
      // Each amount becomes whole yen before it is added, so the total equals the sum of the cells
      // shown. Allowances and deductions below do the same.
      f.insurance[at(i)] = yenOfSingle(e.insuranceAmounts[at(i)]);
      f.insuranceTotal += f.insurance[at(i)];
    }

    // Transport: the engine's, per day worked unless paid monthly; the
    // allowances and deductions as the record holds them.
    PayrollFigures::EnteredAmounts& entered = f.entered.emplace();
    f.transport = tp.netInput.transportAmount;
    entered.transport = e.payType() == 1 ? e.allowances[0] : pay.transportAmount.text();
    // The total starts with transport: 8000 with allowances of 5000, 3000 and 0 makes 16000.
    // confirmedPayFigures undoes this sum to get transport back. Place 0 of the record's
    // allowances is transport, hence the loop from 1.
    f.allowanceTotal = f.transport;
    for (int i = 1; i <= 3; ++i) {
      f.allowances[at(i - 1)] = yenOfText(e.allowances[at(i)]);
      entered.allowances[at(i - 1)] = e.allowances[at(i)];
      f.allowanceTotal += f.allowances[at(i - 1)];
    }
    for (int i = 0; i < 4; ++i) {
      f.deductions[at(i)] = yenOfText(e.deductions[at(i)]);
      entered.deductions[at(i)] = e.deductions[at(i)];
      f.deductionTotal += f.deductions[at(i)];
    }

    // Hours.
    f.daysWorked = pay.daysWorked;
    f.workSeconds = std::int64_t{pay.workMinutes()} * 60;
    for (int b = 0; b < kBands; ++b) f.outingSeconds += std::int64_t{pay.outingHours[at(b)]} * 60;
    // slipDays holds fractions of a day, the unit of a confirmed record's workTimes, so 480
    // minutes become 480 / 1440 = 0.333. Payslips can then read both kinds of row alike.
    if (f.workSeconds > 0) f.slipDays.work = static_cast<float>(pay.workMinutes() / 1440.0);
    for (int b = 0; b < kBands; ++b) {
      f.bandSeconds[at(b)] = std::int64_t{pay.bandHours[at(b)]} * 60;
      f.slipDays.bands[at(b)] = static_cast<float>(pay.bandHours[at(b)] / 1440.0);
      f.bandPay[at(b)] = pay.bandPay[at(b)];
    }
    f.overtimeSeconds = std::int64_t{pay.overtimeHours} * 60;
    f.slipDays.holiday = static_cast<float>(pay.bandHours[kHolidayTime] / 1440.0);
    f.slipDays.saturday = static_cast<float>(pay.bandHours[kSaturdayTime] / 1440.0);
    f.slipDays.overtime = static_cast<float>(pay.overtimeHours / 1440.0);
    f.holidayPay = pay.bandPay[kHolidayTime];
    f.saturdayPay = pay.bandPay[kSaturdayTime];
    f.overtimePay = pay.overtimePay;

    // Gross, taxable, tax and net: the timecard's.
    const NetPayInput& ni = tp.netInput;
    // A copy, since the rule below may replace the tax and the net pay while the timecard's own
    // result stays as it was.
    NetPayResult net = tp.net;
    // The list's tax rule: a 甲 amount below 88,000 yen pays no tax, whatever
    // the table's method (the method before 2020 gives some yen there).
    const bool kouBelowThreshold = e.taxColumnKou == 1 && net.taxableAmount < 88000;
    // The net pay has to be rebuilt because the old one reckoned with another tax or is missing.
    // Gross 90000, insurance 5000 and deductions 2000 give a taxable amount of, say, 85000: the
    // tax is 0 and the net pay 90000 - 5000 - 2000 = 83000. Clearing the problem goes with it, as
    // the tax is now known.
    if (kouBelowThreshold) {
      net.incomeTax = 0;
      net.netPay = net.grossPay - net.insuranceTotal - net.deductionTotal;
      net.taxProblem.clear();
    }

    row.wageSetting = pay.wageText;
    f.payKind = pay.payKind;
    f.wageTotal = net.wageTotal;
    f.grossPay = net.grossPay;
    f.taxableAmount = net.taxableAmount;
    f.incomeTax = net.incomeTax;
    f.netPay = net.netPay;
    // The list writes no tax for a department without income tax, nor for
    // a 甲 amount below 88,000 yen (whose tax is 0).
    f.taxListed = !ni.noIncomeTax && !kouBelowThreshold;
    // Comes after the threshold rule, so an employee whose tax that rule settles raises no
    // message.
    if (!net.incomeTax) notes.taxProblem = net.taxProblem;
  }

  void groupRow(std::size_t listRow, const QString& formName) {
    PayrollRow& row = t.rows[listRow];
    row.kind = PayrollRowKind::Group;
    row.form = formName;
    // The employees counted since the last group row: 7 listed now and 3 at the start give 4. A
    // form without employees still gets its row, with 0 persons.
    row.persons = t.listedCount - listedAtGroupStart;
    row.sums = group;
    // Reset after the row has taken its copy, so the next form starts from nothing.
    group = PayrollFigures{};
    listedAtGroupStart = t.listedCount;
  }

  void deletedRow(std::size_t listRow, std::int32_t employeeId) {
    PayrollRow& row = t.rows[listRow];
    row.kind = PayrollRowKind::Deleted;
    row.employeeId = employeeId;
    // Deleted staff count in the total row's number of persons but add no money, and they are not
    // part of listEmployeeCount, which counts payslips.
    ++t.listedCount;
  }

  // Must come last, when total and listedCount cover all rows before it.
  void totalRow(std::size_t listRow) {
    PayrollRow& row = t.rows[listRow];
    row.kind = PayrollRowKind::Total;
    row.persons = t.listedCount;
    row.sums = total;
  }
};

}  // namespace

// in.dept and in.period must be set, and in.tables as well once an employee's pay has to be
// calculated. Confirmed records, forms and the range may be absent: pay is then calculated, no
// groups are made, and the whole period counts.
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
  // With a closing day other than 31 the period begins in the month before. Work month January
  // 2024 gives first month 12 and first year 2023; May gives month 4 and leaves the year at 0,
  // which stands for the work year itself.
  if (masters::effectiveClosingDay(period.closingDay) != 31) {
    t.periodFirstMonth = period.month == 1 ? 12 : period.month - 1;
    t.periodFirstYear = period.month == 1 ? period.year - 1 : 0;
  }
  t.range = in.range ? *in.range : CalcRange{1, period.columnCount()};
  t.netPays.assign(in.dept->roster.employees.size(), std::int64_t{0});

  // The values are matched to Builder's fields by position, so a field added there in the middle
  // needs one here too.
  Builder b{in, t, {}, {}, {}, 0};
  for (int i = 0; i < static_cast<int>(in.dept->roster.employees.size()); ++i)
    b.rosterIndexOf[in.dept->roster.employees[at(i)].id] = i;
  auto rosterIndex = [&](std::size_t row) -> int {
    // -1 tells that the period has a row for someone no longer in the roster.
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
    // Taken before the push, so plan.size() is the place the new row is about to get.
    employeeRows.push_back(plan.size());
    plan.push_back({PayrollRowKind::Employee, periodRow, e, formName, slips++});
  };
  // Keeps a period row from being planned twice, for instance when two forms carry the same ID:
  // the first one takes the employees. What is still unplaced after the forms goes into the last
  // loop.
  std::vector<bool> placed(period.rows.size(), false);
  for (const files::EmploymentForm& form : forms) {
    for (std::size_t i = 0; i < period.rows.size(); ++i) {
      if (placed[i]) continue;
      const int e = rosterIndex(i);
      // The test for a negative index has to come first, as it guards the roster access beside it.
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

  // The rows get their final size here in one go, because the threads write into them through
  // references.
  reservePrefaulted(t.rows, plan.size());
  t.rows.resize(plan.size());
  t.payslipEmployeeIds.resize(slips);

  std::vector<RowNotes> notes(plan.size());
  b.writeEmployeeRows(plan, employeeRows, notes);
  // Runs in plan order on one thread: a group row takes the sums gathered since the previous one,
  // so any other order would credit employees to the wrong form.
  for (std::size_t r = 0; r < plan.size(); ++r) {
    const PlannedRow& p = plan[r];
    switch (p.kind) {
      case PayrollRowKind::Employee: b.countEmployee(r, p, notes[r]); break;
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

// Null for a table without rows or one that does not end in a total, so callers have to test it.
// The pointer leads into t.rows and lasts as long as that vector is left alone.
const PayrollRow* payrollTotalRow(const PayrollTable& t) {
  return !t.rows.empty() && t.rows.back().kind == PayrollRowKind::Total ? &t.rows.back() : nullptr;
}

// Returns pointers into the table, which must outlive them unchanged. The order is that of
// payslipEmployeeIds, and groups, deleted staff and the total are passed over.
std::vector<const PayrollRow*> payslipRowsOf(const PayrollTable& t) {
  std::vector<const PayrollRow*> slips;
  for (const PayrollRow& row : t.rows) {
    if (static_cast<int>(slips.size()) >= t.listEmployeeCount) break;
    if (row.kind == PayrollRowKind::Employee) slips.push_back(&row);
  }
  return slips;
}

void fillPayrollGrid(const PayrollTable& table, ui::GridModel& grid) {
  ui::GridModel::Batch batch(grid);
  grid.clearMerges();
  grid.setRowCount(0);
  grid.setColumnCount(kPayrollColumns);
  // One row more than the table, for the headings: table row r stands in grid row r + 1.
  grid.setRowCount(1 + static_cast<int>(table.rows.size()));
  grid.clear();
  for (int c = 0; c < kPayrollColumns; ++c) {
    grid.setColumnWidthTwips(c, payrollColumnTwips(c));
    grid.setText(0, c, table.headings[at(c)]);
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const PayrollRow& row = table.rows[r];
    const int g = static_cast<int>(r) + 1;
    const Cells cells = payrollGridCells(row);
    for (int c = 0; c < kPayrollColumns; ++c)
      if (!cells[at(c)].isEmpty()) grid.setText(g, c, cells[at(c)]);
    if (row.kind == PayrollRowKind::Employee || row.kind == PayrollRowKind::Deleted)
      grid.setPointSize(g, ColName, 8);
    if (row.oddStamps) {
      // Red, green and blue are taken from the high, middle and low byte of the colour.
      const auto rgb = kOddStampsColour;
      grid.setRangeBackColor({g, 0, g, kPayrollColumns - 1},
                             ui::gridRgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)));
      // The row is a month: the mouse on it names the days, as the CSV does.
      if (!row.exceptions.empty())
        grid.setRangeToolTip({g, 0, g, kPayrollColumns - 1},
                             exceptionTexts::kMark + QLatin1Char(':') + exceptionDaysText(row.exceptions));
    }
  }
  // The heading row is fixed only when there is a row beneath it.
  grid.setFixedRows(grid.rowCount() > 1 ? 1 : 0);
  grid.setFixedColumns(1);
}

// Gives the days found when the table was built, without looking at the clock again.
std::vector<NamedExceptions> payrollExceptions(const PayrollTable& table) {
  std::vector<NamedExceptions> out;
  for (const PayrollRow& row : table.rows)
    if (row.kind == PayrollRowKind::Employee && !row.exceptions.empty()) out.push_back({row.name, row.exceptions});
  return out;
}

// Judges the days anew at in.now, so the answer can differ from the table's stored days; the table
// itself is not changed. Calculated rows keep to the table's range, whereas confirmed rows are
// checked over all their recorded days.
std::vector<NamedExceptions> payrollExceptions(const PayrollTable& table, const PayrollInputs& in) {
  std::vector<NamedExceptions> out;
  for (const PayrollRow& row : table.rows) {
    if (row.kind != PayrollRowKind::Employee) continue;
    const std::optional<int> confirmed = in.confirmed ? in.confirmed->indexOf(row.employeeId) : std::nullopt;
    const std::vector<StampException> days =
        confirmed ? confirmedExceptions(in, in.confirmed->records[at(*confirmed)])
                  : calculatedExceptions(in, table.range, in.period ? in.period->rowOf(row.employeeId) : -1);
    if (!days.empty()) out.push_back({row.name, days});
  }
  return out;
}

// Gives texts such as "1月21日再入 1月22日退出", the days parted by a blank. No days give an empty text,
// by which the CSV knows to leave out the mark.
QString exceptionDaysText(const std::vector<StampException>& days) {
  QStringList texts;
  for (const StampException& d : days)
    texts << QStringLiteral("%1月%2日").arg(d.day.month()).arg(d.day.day()) + d.missing.captions();
  return texts.join(QLatin1Char(' '));
}

}  // namespace kotori::pay
