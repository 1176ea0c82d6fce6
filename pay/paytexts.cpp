#include "pay/paytexts.h"

#include <cmath>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Seconds of the time of day of a day value, rounded to the nearest second
// (a whole day when it rounds up to midnight).
long long secondsOfTime(double days) {
  const double part = std::fabs(days - std::trunc(days));
  return std::llround(part * 86400.0);
}

}  // namespace

QString hoursText(int minutes) {
  if (minutes < 0) return QLatin1Char('-') + hoursText(-minutes);
  return QString::number(minutes / 60) + QLatin1Char(':') + QString::number(minutes % 60);
}

QString hoursTextOfDays(float days) {
  if (!std::isfinite(days)) return QStringLiteral("0:0");
  const float whole = std::floor(days);
  long long hours = static_cast<long long>(whole) * 24;
  float fraction = days - whole;
  if (fraction > 0.9999942) {  // less than half a second short of a whole day
    hours += 24;
    fraction = 0;
  }
  hours += (secondsOfTime(fraction) / 3600) % 24;
  const long long minutes = (secondsOfTime(days) / 60) % 60;
  return QString::number(hours) + QLatin1Char(':') + QString::number(minutes);
}

QString wageUnitText(files::PayKind kind) {
  switch (kind) {
    case files::PayKind::Hourly: return QStringLiteral("円");
    case files::PayKind::Monthly: return QStringLiteral("円(月給)");
    case files::PayKind::Daily: break;
  }
  return QStringLiteral("円(日給)");
}

QString plainNumber(std::int64_t yen) { return QString::number(yen); }

TimecardFigures timecardFigures(const PeriodPayResult& r) {
  TimecardFigures f;
  for (int k = 0; k < kTimeSlots; ++k) {
    f.hours[at(k)] = hoursText(r.bandHours[at(k)]);
    f.amounts[at(k)] = plainNumber(r.bandPay[at(k)]);
    f.outings[at(k)] = hoursText(r.outingHours[at(k)]);
  }
  f.hours[7] = hoursText(r.overtimeHours);
  f.workHours = hoursText(r.workMinutes());
  f.wageTotal = r.wageTotal.text();
  f.wageUnit = wageUnitText(r.payKind);
  f.daysWorked = QString::number(r.daysWorked);
  f.allowanceTotal = r.allowanceTotal.text();
  f.overtimePay = plainNumber(r.overtimePay);
  return f;
}

std::uint32_t stampCellColour(int stampCount, bool editedByHand) {
  if (editedByHand) return kEditedCellColour;
  switch (stampCount) {
    case 1:
    case 3: return kOddStampsColour;
    case 2:
    case 4: return kEvenStampsColour;
    default: return kNoStampsColour;
  }
}

}  // namespace kotori::pay
