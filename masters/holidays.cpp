/*
 * Finds the name of a Japanese public holiday for a date, and turns loosely typed values into
 * dates. A day is first sought in kRows, where each rule carries the period it was in force and
 * the equinoxes are computed by equinoxDate; a day without a name of its own may then become a
 * holiday through its neighbours. The dateFromValue overloads rest on atMidnight and, for numbers,
 * fromDigits, and give no value when the input is no date.
 */
#include "masters/holidays.h"

#include "files/dates.h"

#include <QRegularExpression>

#include <cmath>

namespace kotori::masters {

namespace {

// How a row finds its day in its month.
enum class On { Day, Monday, Vernal, Autumnal };

// A rule that changed has one row per period, the end of one being the start of the next: 15
// January holds up to 1999-12-31, the second Monday from 2000-01-01. A further change means
// closing the old row and adding another, since overlapping periods would let both match.
struct Row {
  int month;
  On on;
  int n;  // the day for On::Day; which Monday for On::Monday
  int fromY, fromM, fromD;      // in force on or after this date
  int beforeY, beforeM, beforeD;  // and strictly before this one (0: still in force)
  const char16_t* name;
};

// Year 0 marks an open end; rowHolds tests beforeY alone, so no QDate is made from the zeros.
constexpr int kNow = 0;

// Holidays and festival days fixed by law, one row per rule and period; the
// days one law gave once are rows of a single day.
constexpr Row kRows[] = {
    // 国民の祝日に関する法律, 1948-07-20, with its amendments.
    {1, On::Day, 1, 1948, 7, 20, kNow, 0, 0, u"元日"},
    {1, On::Day, 15, 1948, 7, 20, 2000, 1, 1, u"成人の日"},
    {1, On::Monday, 2, 2000, 1, 1, kNow, 0, 0, u"成人の日"},
    {2, On::Day, 11, 1966, 6, 25, kNow, 0, 0, u"建国記念の日"},
    {2, On::Day, 23, 2019, 5, 1, kNow, 0, 0, u"天皇誕生日"},
    {3, On::Vernal, 0, 1948, 7, 20, kNow, 0, 0, u"春分の日"},
    {4, On::Day, 29, 1948, 7, 20, 1989, 2, 17, u"天皇誕生日"},
    {4, On::Day, 29, 1989, 2, 17, 2007, 1, 1, u"みどりの日"},
    {4, On::Day, 29, 2007, 1, 1, kNow, 0, 0, u"昭和の日"},
    {5, On::Day, 3, 1948, 7, 20, kNow, 0, 0, u"憲法記念日"},
    {5, On::Day, 4, 2007, 1, 1, kNow, 0, 0, u"みどりの日"},
    {5, On::Day, 5, 1948, 7, 20, kNow, 0, 0, u"こどもの日"},
    {7, On::Day, 20, 1996, 1, 1, 2003, 1, 1, u"海の日"},
    {7, On::Monday, 3, 2003, 1, 1, 2020, 1, 1, u"海の日"},
    {7, On::Day, 23, 2020, 1, 1, 2021, 1, 1, u"海の日"},
    {7, On::Day, 24, 2020, 1, 1, 2021, 1, 1, u"スポーツの日"},
    {7, On::Day, 22, 2021, 1, 1, 2022, 1, 1, u"海の日"},
    {7, On::Day, 23, 2021, 1, 1, 2022, 1, 1, u"スポーツの日"},
    {7, On::Monday, 3, 2022, 1, 1, kNow, 0, 0, u"海の日"},
    {8, On::Day, 11, 2016, 1, 1, 2020, 1, 1, u"山の日"},
    {8, On::Day, 10, 2020, 1, 1, 2021, 1, 1, u"山の日"},
    {8, On::Day, 8, 2021, 1, 1, 2022, 1, 1, u"山の日"},
    {8, On::Day, 11, 2022, 1, 1, kNow, 0, 0, u"山の日"},
    {9, On::Day, 15, 1966, 6, 25, 2003, 1, 1, u"敬老の日"},
    {9, On::Monday, 3, 2003, 1, 1, kNow, 0, 0, u"敬老の日"},
    {9, On::Autumnal, 0, 1948, 7, 20, kNow, 0, 0, u"秋分の日"},
    {10, On::Day, 10, 1966, 6, 25, 2000, 1, 1, u"体育の日"},
    {10, On::Monday, 2, 2000, 1, 1, 2020, 1, 1, u"体育の日"},
    {10, On::Monday, 2, 2022, 1, 1, kNow, 0, 0, u"スポーツの日"},
    {11, On::Day, 3, 1948, 7, 20, kNow, 0, 0, u"文化の日"},
    {11, On::Day, 23, 1948, 7, 20, kNow, 0, 0, u"勤労感謝の日"},
    {12, On::Day, 23, 1989, 2, 17, 2019, 5, 1, u"天皇誕生日"},

    // Days given once.
    {11, On::Day, 10, 1915, 11, 10, 1915, 11, 11, u"即位ノ禮"},
    {11, On::Day, 14, 1915, 11, 14, 1915, 11, 15, u"大嘗祭"},
    {11, On::Day, 16, 1915, 11, 16, 1915, 11, 17, u"即位禮及大嘗祭後大饗第一日"},
    {11, On::Day, 10, 1928, 11, 10, 1928, 11, 11, u"即位ノ禮"},
    {11, On::Day, 14, 1928, 11, 14, 1928, 11, 15, u"大嘗祭"},
    {11, On::Day, 16, 1928, 11, 16, 1928, 11, 17, u"即位禮及大嘗祭後大饗第一日"},
    {4, On::Day, 10, 1959, 4, 10, 1959, 4, 11, u"明仁親王結婚の儀"},
    {2, On::Day, 24, 1989, 2, 24, 1989, 2, 25, u"大喪の礼"},
    {11, On::Day, 12, 1990, 11, 12, 1990, 11, 13, u"即位礼正殿の儀"},
    {6, On::Day, 9, 1993, 6, 9, 1993, 6, 10, u"徳仁親王結婚の儀"},
    {5, On::Day, 1, 2019, 5, 1, 2019, 5, 2, u"即位の日"},
    {10, On::Day, 22, 2019, 10, 22, 2019, 10, 23, u"即位礼正殿の儀"},

    // Festival days before 1948.
    {1, On::Day, 3, 1873, 10, 14, 1948, 7, 20, u"元始祭"},
    {1, On::Day, 5, 1873, 10, 14, 1948, 7, 20, u"新年宴會"},
    {1, On::Day, 30, 1873, 10, 14, 1912, 9, 3, u"孝明天皇祭"},
    {2, On::Day, 11, 1873, 10, 14, 1948, 7, 20, u"紀元節"},
    {4, On::Day, 3, 1873, 10, 14, 1948, 7, 20, u"神武天皇祭"},
    {4, On::Day, 29, 1927, 3, 3, 1948, 7, 20, u"天長節"},
    {7, On::Day, 30, 1912, 9, 3, 1927, 3, 3, u"明治天皇祭"},
    {8, On::Day, 31, 1912, 9, 3, 1927, 3, 3, u"天長節"},
    {9, On::Day, 17, 1873, 10, 14, 1879, 7, 5, u"神嘗祭"},
    {10, On::Day, 17, 1879, 7, 5, 1948, 7, 20, u"神嘗祭"},
    {10, On::Day, 31, 1913, 7, 16, 1927, 3, 3, u"天長節祝日"},
    {11, On::Day, 3, 1873, 10, 14, 1912, 9, 3, u"天長節"},
    {11, On::Day, 3, 1927, 3, 3, 1948, 7, 20, u"明治節"},
    {11, On::Day, 23, 1873, 10, 14, 1948, 7, 20, u"新嘗祭"},
    {12, On::Day, 25, 1927, 3, 3, 1948, 7, 20, u"大正天皇祭"},
};

const QDate kSubstituteLaw(1973, 4, 12);   // a holiday on a Sunday gives the Monday
const QDate kBetweenLaw(1985, 12, 27);     // a day between two holidays is a holiday
const QDate kNearestFreeDay(2007, 1, 1);   // the substitute is the next day that is no holiday

bool isSunday(const QDate& d) { return weekdaySundayZero(d) == 0; }

bool rowHolds(const Row& r, const QDate& d) {
  if (r.month != d.month()) return false;
  if (d < QDate(r.fromY, r.fromM, r.fromD)) return false;
  if (r.beforeY != kNow && d >= QDate(r.beforeY, r.beforeM, r.beforeD)) return false;
  switch (r.on) {
    case On::Day: return d.day() == r.n;
    // For the third Monday, days 15 to 21 give (day - 1) / 7 = 2 = n - 1, as Monday 17 July 2006
    // does.
    case On::Monday: return weekdaySundayZero(d) == 1 && (d.day() - 1) / 7 == r.n - 1;
    // Outside 1900 to 2150 equinoxDate gives an invalid date, which equals no valid d, so no
    // equinox is found there.
    case On::Vernal: return equinoxDate(d.year(), true) == d;
    case On::Autumnal: return equinoxDate(d.year(), false) == d;
  }
  return false;
}

// The holiday that a law names for the day itself (国民の祝日, the days given
// once and the old festival days), without substitutes.
QString namedHoliday(const QDate& d) {
  for (const Row& r : kRows)
    if (rowHolds(r, d)) return QString::fromUtf16(r.name);
  return {};
}

// UTC has no clock changes, so midnight exists on every date. Years outside 100 to 9999 give
// nothing, so the digits 70603, read as year 7, are refused.
std::optional<QDateTime> atMidnight(const QDate& d) {
  if (!d.isValid() || d.year() < 100 || d.year() > 9999) return std::nullopt;
  return QDateTime(d, QTime(0, 0), Qt::UTC);
}

std::optional<QDateTime> fromDigits(double value) {
  // Must precede the range test, which NaN would pass, and the cast, which is undefined for it.
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  if (whole < 0 || whole > 99999999) return std::nullopt;
  const auto n = static_cast<std::int64_t>(whole);
  // 20070603.9 is cut to 20070603 and split into 2007, 6 and 3; a month 13 or a day 0 makes an
  // invalid QDate, which atMidnight refuses.
  return atMidnight(QDate(static_cast<int>(n / 10000), static_cast<int>(n / 100 % 100), static_cast<int>(n % 100)));
}

}  // namespace

QDate equinoxDate(int year, bool vernal) {
  // Millionths of a day, so that the arithmetic is exact.
  std::int64_t base = 0, fourYears = 0;
  if (year >= 1900 && year <= 1979) {
    base = vernal ? 20835700 : 23258800;
    // 1978 gives -5 / 4 = -1 and in the end 21351312, the 21st of March; rounding down to -2 would
    // add another day and give the 22nd.
    fourYears = (year - 1983) / 4;  // truncates toward zero, as the formula's int()
  } else if (year >= 1980 && year <= 2099) {
    base = vernal ? 20843100 : 23248800;
    fourYears = (year - 1980) / 4;
  } else if (year >= 2100 && year <= 2150) {
    base = vernal ? 21851000 : 24248800;
    fourYears = (year - 1980) / 4;
  } else {
    return {};
  }
  // Spring 2007: 20843100 + 242194 * 27 - 6 * 1000000 = 21382338, whose whole days give 21 March.
  const std::int64_t micro = base + 242194 * std::int64_t{year - 1980} - fourYears * 1000000;
  return QDate(year, vernal ? 3 : 9, static_cast<int>(micro / 1000000));
}

std::optional<QDateTime> dateFromValue(const QDate& date) { return atMidnight(date); }

std::optional<QDateTime> dateFromValue(const QDateTime& dateTime) { return atMidnight(dateTime.date()); }

std::optional<QDateTime> dateFromValue(std::int32_t yyyymmdd) { return fromDigits(yyyymmdd); }

std::optional<QDateTime> dateFromValue(double yyyymmdd) { return fromDigits(yyyymmdd); }

// Tries a date with separators, then one with 年月日, then a plain number such as 20070603. The back
// reference asks for the same separator twice, so 2007/6-3 does not match. A missing time leaves
// its captures empty, which toInt reads as 0, so the result is midnight.
std::optional<QDateTime> dateFromValue(const QString& text) {
  static const QRegularExpression separated(QStringLiteral(
      "^\\s*(\\d{3,4})([/.\\-])(\\d{1,2})\\2(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
  static const QRegularExpression kanji(QStringLiteral(
      "^\\s*(\\d{3,4})年(\\d{1,2})月(\\d{1,2})日(?:\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
  int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
  bool spelt = false;
  if (const auto s = separated.match(text); s.hasMatch()) {
    y = s.captured(1).toInt(), m = s.captured(3).toInt(), d = s.captured(4).toInt();
    hh = s.captured(5).toInt(), mm = s.captured(6).toInt(), ss = s.captured(7).toInt();
    spelt = true;
  } else if (const auto k = kanji.match(text); k.hasMatch()) {
    y = k.captured(1).toInt(), m = k.captured(2).toInt(), d = k.captured(3).toInt();
    hh = k.captured(4).toInt(), mm = k.captured(5).toInt(), ss = k.captured(6).toInt();
    spelt = true;
  }
  if (spelt) {
    const QTime time(hh, mm, ss);
    auto date = atMidnight(QDate(y, m, d));
    // An impossible date or time, such as 2007/2/30 or 25:00, is not refused here but goes on to
    // the number reading below.
    if (date && time.isValid()) return QDateTime(date->date(), time, Qt::UTC);
  }
  if (const auto n = files::parseNumber(text)) return fromDigits(*n);
  return std::nullopt;
}

std::optional<QDateTime> dateFromValue(const files::Variant& value) {
  switch (value.kind) {
    case files::Variant::Kind::Number: return fromDigits(value.number);
    case files::Variant::Kind::Text: return dateFromValue(value.text);
    case files::Variant::Kind::Empty:
    case files::Variant::Kind::Flag: break;
  }
  return std::nullopt;
}

QString publicHolidayName(const QDate& date) {
  if (!date.isValid()) return {};
  // A day's own name goes before the derived ones. The neighbours below are also asked through
  // namedHoliday, so one derived holiday cannot give rise to another.
  QString name = namedHoliday(date);
  if (!name.isEmpty()) return name;

  if (date >= kSubstituteLaw) {
    if (date < kNearestFreeDay) {
      const QDate before = date.addDays(-1);
      // In this period the Monday right after is the one day that can be the substitute, as 30
      // April 1973 is. A Monday with its own name has already returned, and the holiday moves no
      // further.
      if (isSunday(before) && !namedHoliday(before).isEmpty()) return QStringLiteral("振替休日");
    } else {
      // Back over the holidays just before this day: one of them on a Sunday
      // moves here. A run of holidays is never longer than a week.
      QDate p = date.addDays(-1);
      // For 6 May 2008 the 5th is a named Monday and the 4th a named Sunday, so the 6th is the
      // substitute. The first day without a name ends the walk.
      for (int i = 0; i < 7 && !namedHoliday(p).isEmpty(); ++i, p = p.addDays(-1))
        if (isSunday(p)) return QStringLiteral("振替休日");
    }
  }
  // Comes after the substitute test: 4 May 1987 follows a Sunday holiday and also lies between
  // two, and is called 振替休日. 22 September 2009, between the third Monday and the equinox on the
  // 23rd, is 国民の休日.
  if (date >= kBetweenLaw && !namedHoliday(date.addDays(-1)).isEmpty() && !namedHoliday(date.addDays(1)).isEmpty()) {
    // Until 2006 a Sunday between two holidays stayed a plain Sunday.
    if (date >= kNearestFreeDay || !isSunday(date)) return QStringLiteral("国民の休日");
  }
  return {};
}

std::vector<PublicHoliday> publicHolidays(int year) {
  std::vector<PublicHoliday> out;
  const QDate first(year, 1, 1);
  if (!first.isValid()) return out;
  // Every day is asked, since derived holidays stand in no row; the result comes out in date
  // order.
  for (QDate d = first; d.year() == year; d = d.addDays(1)) {
    QString name = publicHolidayName(d);
    if (!name.isEmpty()) out.push_back({d, std::move(name)});
  }
  return out;
}

}  // namespace kotori::masters
