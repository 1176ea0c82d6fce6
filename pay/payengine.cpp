#include "pay/payengine.h"

#include "files/vbformat.h"
#include "masters/timebands.h"
#include "pay/netpay.h"
#include "pay/periodpay.h"

#include <algorithm>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Amounts of the wage text: a literal backslash, shown as the yen sign, then
// the amount without decimals, with thousands separators and at least one digit.
const QString kWagePattern = QStringLiteral("\\\\###,##0");

// A stored monthly or daily wage as the wage text shows it: formatted when it
// is a number (a yen sign before it allowed), else as it is stored. A yen
// sign stored in CP932 is byte 0x5C, which reads back as a backslash: it is
// shown as the yen sign.
QString storedWageText(const QString& stored) {
  QString t = stored.trimmed().replace(QLatin1Char('\\'), QChar(0x00A5));
  bool number = false;
  QString digits = QString(t).remove(QLatin1Char(',')).remove(QChar(0xFF0C));
  if (digits.startsWith(QChar(0x00A5))) digits.remove(0, 1);
  const double v = digits.toDouble(&number);
  return number ? Format(v, kWagePattern) : t;
}

}  // namespace

PeriodDay periodDayOf(const QDate& date, int dayMark, const files::AttendanceDay& day) {
  return {date, dayMark, stampedTimes(day), plannedTimes(day)};
}

PeriodPayInput periodPayInput(std::vector<PeriodDay> days, const files::TimeBandSettings& bands,
                              const files::EmployeeRecord& employee, std::int16_t timeRounding) {
  PeriodPayInput in{std::move(days), bands, employee, timeRounding, {}};
  for (int i = 0; i < 4; ++i) in.allowances[at(i)] = employee.allowances[at(i)];
  return in;
}

files::PayKind payKindOf(int payType) {
  if (payType == 0) return files::PayKind::Hourly;
  if (payType == 1) return files::PayKind::Monthly;
  return files::PayKind::Daily;
}

int PeriodPayResult::workMinutes() const {
  int sum = 0;
  for (int b = 0; b < kBands; ++b) sum += bandHours[at(b)];
  return sum;
}

PeriodPayResult computePeriodPay(const PeriodPayInput& in, const PayCalcOptions& options) {
  PeriodPayResult r;
  const files::TimeBandSettings& s = in.bands;
  r.bandOrder = bandOrderOf(s);

  const DayRules rules{&s, &r.bandOrder, options.rounding ? *options.rounding : roundingModeOf(in.timeRounding),
                       options.useBreakRules};
  const WageHistory history(in.employee);
  const WageSwitches switches = wageSwitchesOf(in.employee);
  const Decimal overtimePremium = Decimal::ofSingle(s.overtimePremium);
  const int overtimeThreshold = masters::overtimeThresholdMinutes(s);

  const int dayCount = std::min<int>(kMaxPeriodDays, static_cast<int>(in.days.size()));
  int first = 1, last = dayCount;
  if (options.dayRange) {
    first = options.dayRange->first;
    last = options.dayRange->last;
  }
  if (options.oneDay) first = last = *options.oneDay;
  r.days.resize(at(dayCount));

  for (int d = std::max(first, 1); d <= std::min(last, dayCount); ++d) {
    const PeriodDay& pd = in.days[at(d - 1)];
    DayPay& day = r.days[at(d - 1)];
    const DayStamps& stamps = options.timesSource == PayCalcOptions::Times::Planned ? pd.planned : pd.stamped;

    day.wage = history.inForce(pd.date);
    day.stampCount = stampCount(stamps);
    r.stampCounts[at(d - 1)] = day.stampCount;
    day.times = computeDayTimes(stamps, pd.dayMark, rules);
    if (day.times.counted) ++r.daysWorked;

    const SevenMinutes& t = day.times.dayBandHours;
    int work = 0;
    for (int b = 0; b < kBands; ++b) work += t[at(b)];
    if (options.useOvertime && work > overtimeThreshold) {
      day.overtimeMinutes = work - overtimeThreshold;
      if (day.wage) day.overtimePay = overtimePay(s, overtimePremium, *day.wage, day.overtimeMinutes);
    }
    r.overtimeHours += day.overtimeMinutes;
    r.overtimePay += day.overtimePay;

    for (int k = 0; k < kTimeSlots; ++k) {
      r.outingHours[at(k)] += day.times.dayOutingHours[at(k)];
      r.bandHours[at(k)] += t[at(k)];
    }

    // A day without a wage in force pays nothing, its yen premiums included.
    if (day.wage) day.bandPay = dayBandPay(s, switches, pd.dayMark, *day.wage, t);
    for (int k = 0; k < kTimeSlots; ++k) {
      day.dayPay += day.bandPay[at(k)];
      r.bandPay[at(k)] += day.bandPay[at(k)];
    }
    r.payTotal += day.dayPay;

    r.dayBandHours = t;
    r.dayOutingHours = day.times.dayOutingHours;
    r.lastDayWage = day.wage;
  }

  // After the loop: the wage total and text by wage type, transport and allowances.
  r.payKind = payKindOf(in.employee.payType());
  const Decimal transportTyped = Decimal::ofAmountText(in.allowances[0]);
  const Decimal monthlyWage = Decimal::ofAmountText(in.employee.text(files::MonthlyWage));
  const Decimal dailyWage = Decimal::ofAmountText(in.employee.text(files::DailyWage));
  r.wageTotal = wageTotalBy(r.payKind, Decimal::whole(r.payTotal + r.overtimePay), monthlyWage, dailyWage, r.daysWorked);
  switch (r.payKind) {
    case files::PayKind::Hourly:
      r.wageText = QStringLiteral(" 時給 ") + Format(r.lastDayWage ? r.lastDayWage->toDouble() : 0.0, kWagePattern);
      r.transportAmount = transportTyped * r.daysWorked;
      break;
    case files::PayKind::Monthly:
      r.wageText = QStringLiteral(" 月給 ") + storedWageText(in.employee.text(files::MonthlyWage));
      r.transportAmount = transportTyped;
      break;
    case files::PayKind::Daily:
      r.wageText = QStringLiteral(" 日給 ") + storedWageText(in.employee.text(files::DailyWage));
      r.transportAmount = transportTyped * r.daysWorked;
      break;
  }
  if (!options.useWageText) r.wageText.clear();
  r.allowanceTotal = allowanceTotalOf(r.transportAmount, {Decimal::ofAmountText(in.allowances[1]),
                                                          Decimal::ofAmountText(in.allowances[2]),
                                                          Decimal::ofAmountText(in.allowances[3])});
  return r;
}

}  // namespace kotori::pay
