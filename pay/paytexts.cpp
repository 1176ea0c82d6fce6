#include "pay/paytexts.h"

#include <cmath>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

QString hoursText(int minutes) {
  if (minutes < 0) return QLatin1Char('-') + hoursText(-minutes);
  return QString::number(minutes / 60) + QLatin1Char(':') + QString::number(minutes % 60);
}

QString hoursText(float days) {
  const double v = days;
  const double whole = std::floor(v);
  float f = static_cast<float>(v - whole);
  long long hours = static_cast<long long>(whole) * 24;
  if (f > 0.9999942f) {
    f = 0;
    hours += 24;
  }
  // The time of day a fraction stands for, to the nearest second.
  auto secondsOfDay = [](double fraction) {
    long long s = std::llround(fraction * 86400.0) % 86400;
    return s < 0 ? s + 86400 : s;
  };
  hours += secondsOfDay(f) / 3600;
  const long long minutes = secondsOfDay(v - whole) / 60 % 60;
  return QStringLiteral("%1:%2").arg(hours).arg(minutes);
}

namespace {

QString signBlank(long long n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

// "H:M" (either part may carry a minus) in sign-blank form.
QString blankOfPlain(const QString& plain) {
  const qsizetype colon = plain.indexOf(QLatin1Char(':'));
  return signBlank(plain.left(colon).toLongLong()) + QLatin1Char(':') + signBlank(plain.mid(colon + 1).toLongLong());
}

}  // namespace

QString blankHoursText(int minutes) {
  if (minutes < 0) return signBlank(-(static_cast<long long>(-minutes) / 60)) + QLatin1Char(':') + signBlank(-((-minutes) % 60));
  return blankOfPlain(hoursText(minutes));
}

QString blankHoursText(float days) { return blankOfPlain(hoursText(days)); }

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
