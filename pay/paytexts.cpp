/*
 * Turns the figures of a period's pay into the texts, cell colours and foot note that are shown,
 * printed or exported. Both hours overloads come down to whole minutes and share hoursMinutesText;
 * the blank and CSV forms then work on the finished text instead of the number.
 */
#include "pay/paytexts.h"

#include "files/textutil.h"
#include "pay/stampexceptions.h"
#include "ui/printfit.h"

#include <cmath>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

QString hoursText(int minutes) { return hoursMinutesText(minutes); }

QString hoursText(float days) {
  const double v = days;
  const double whole = std::floor(v);
  float f = static_cast<float>(v - whole);
  long long hours = static_cast<long long>(whole) * 24;
  // Half a second is about 0.0000058 of a day, so a fraction above this limit rounds up to 24:00.
  // The hours carry it into the next day here, while the minutes below wrap to 0 through the
  // modulo.
  if (f > 0.9999942f) {
    f = 0;
    hours += 24;
  }
  // The time of day a fraction stands for, to the nearest second.
  auto secondsOfDay = [](double fraction) {
    // Rounding comes before the split into hours and minutes: 8:05 held a hair short, at 29099.99
    // seconds, must give 29100 and so 5 minutes, not 4.
    long long s = std::llround(fraction * 86400.0) % 86400;
    return s < 0 ? s + 86400 : s;
  };
  hours += secondsOfDay(f) / 3600;
  const long long minutes = secondsOfDay(v - whole) / 60 % 60;
  return hoursMinutesText(hours * 60 + minutes);
}

namespace {

QString signBlank(long long n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

// Goes by the sign in the text, because the hours of -5 minutes are 0 and only "-0:05" still shows
// the minus.
QString blankOf(const QString& shown) { return shown.startsWith(QLatin1Char('-')) ? shown : QLatin1Char(' ') + shown; }

}  // namespace

QString blankHoursText(int minutes) { return blankOf(hoursText(minutes)); }

QString blankHoursText(float days) { return blankOf(hoursText(days)); }

QString csvHoursText(const QString& shown) {
  const std::optional<long long> m = shownMinutes(shown);
  if (!m) return shown;
  const long long a = *m < 0 ? -*m : *m;
  // The sign is written apart from the hours: for -5 they are 0 and would lose it, where "-0:5" is
  // wanted.
  return (*m < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 60) + QLatin1Char(':') +
         QString::number(a % 60);
}

QString csvBlankHoursText(const QString& shown) {
  const std::optional<long long> m = shownMinutes(shown);
  if (!m) return shown;
  // Hours and minutes each carry their own sign, so -90 becomes "-1:-30".
  if (*m < 0) return signBlank(-(-*m / 60)) + QLatin1Char(':') + signBlank(-(-*m % 60));
  return signBlank(*m / 60) + QLatin1Char(':') + signBlank(*m % 60);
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
    // Takes 0 and also a count outside 1 to 4.
    default: return kNoStampsColour;
  }
}

void drawMissingStampNote(ui::PrintSurface& page, double x, double y, const ui::Font& font, double right) {
  const QString& note = exceptionTexts::kFootNote;
  const ui::FittedText one = ui::fitText(page, note, font, right - x);
  const qsizetype end = note.indexOf(QStringLiteral("。"));
  // One line is enough when the note came back whole, and is all there can be when nothing follows
  // its first "。".
  if (one.text == note || end < 0 || end + 1 >= note.size()) {
    page.text(x, y, one.text, one.font);
    return;
  }
  const QString first = note.left(end + 1), last = note.mid(end + 1);
  const ui::Font a = ui::fitText(page, first, font, right - x).font, b = ui::fitText(page, last, font, right - x).font;
  // Each half is fitted alone, then both take the smaller of the two sizes so that the lines
  // match.
  const ui::Font both = a.pointSize <= b.pointSize ? a : b;
  page.text(x, y, ui::cutToFit(page, first, both, right - x), both);
  page.text(x, y + 0.95 * page.emHeight(both), ui::cutToFit(page, last, both, right - x), both);
}

}  // namespace kotori::pay
