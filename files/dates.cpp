/*
 * Converts calendar days and times of day to and from numeric forms and texts, keeping no state
 * but the constant epoch. Bad input gives 0, -1, an empty text or an invalid date, never an error;
 * oleDate's 0 is also the number of the epoch day itself.
 */
#include "files/dates.h"

#include <cmath>

namespace kotori {
namespace {

const QDate& oleEpoch() {
  static const QDate epoch(1899, 12, 30);
  return epoch;
}

// The date numbers of 0100-01-01 and 9999-12-31.
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;

}  // namespace

double oleDate(const QDate& d) {
  if (!d.isValid()) return 0;
  return static_cast<double>(oleEpoch().daysTo(d));
}

QDate dateFromOle(double value) {
  if (!std::isfinite(value)) return {};
  // Truncation goes toward zero; floor would turn -1.25 into -2, one day too early.
  const double day = std::trunc(value);
  if (day < kFirstDay || day > kLastDay) return {};
  return oleEpoch().addDays(static_cast<qint64>(day));
}

int minutesOfDayFraction(double fraction) {
  const double minutes = std::round(fraction * 1440.0);
  // NaN fails every comparison, so the negated test catches it before the cast, which would be
  // undefined.
  if (!(std::fabs(minutes) <= 2147483647.0)) return 0;  // NaN or beyond any time
  return static_cast<int>(minutes);
}

double dayFraction(int hours, int minutes) {
  return (hours * 60.0 + minutes) / 1440.0;
}

int weekdaySundayZero(const QDate& d) {
  if (!d.isValid()) return -1;
  // Qt numbers Monday 1 to Sunday 7; the remainder changes only Sunday, to 0.
  return d.dayOfWeek() % 7;
}

QString weekdayShort(int sundayZero) {
  static const char16_t* const names[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
  if (sundayZero < 0 || sundayZero > 6) return {};
  return QString::fromUtf16(names[sundayZero]);
}

QString formatTime(int minutes) {
  // Widened first, since negating the smallest int would overflow.
  const qint64 m = minutes;
  const qint64 magnitude = m < 0 ? -m : m;
  QString out = m < 0 ? QStringLiteral("-") : QString();
  out += QStringLiteral("%1:%2")
             .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
             .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
  return out;
}

}  // namespace kotori
