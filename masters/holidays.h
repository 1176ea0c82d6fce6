#pragma once
// The Japanese public holidays as the law in force on each date has them
// (国民の祝日に関する法律 with its amendments, the special laws of 2019 for the
// enthronement and of 2020 and 2021 for the Olympic Games), the equinox
// days, the festival days before 1948, and the date normaliser.
#include "files/recordtext.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::masters {

// The vernal (March) or autumnal (September) equinox day of a year by the
// published formula
//   day = int(base + 0.242194 × (year − 1980) − int((year − k) ÷ 4))
// in exact decimal arithmetic: 1900–1979 base 20.8357 / 23.2588, k = 1983;
// 1980–2099 base 20.8431 / 23.2488, k = 1980; 2100–2150 base 21.8510 /
// 24.2488, k = 1980. Years outside 1900–2150 give an invalid date.
QDate equinoxDate(int year, bool vernal);

// Normalises a value to a date (years 100 to 9999), or nothing:
// - a date: the date, at midnight;
// - a number: its whole part read as eight digits yyyymmdd (20070108);
// - a text: the date it spells ("2007/1/8", "2007-01-08", "2007.1.8",
//   "2007年1月8日", each optionally followed by a time "9:30" or "9:30:15",
//   which is kept), else, when the whole text is a number, that number as
//   above;
// - a general value: by what it holds; empty or a flag gives nothing.
std::optional<QDateTime> dateFromValue(const QDate& date);
std::optional<QDateTime> dateFromValue(const QDateTime& dateTime);
std::optional<QDateTime> dateFromValue(std::int32_t yyyymmdd);
std::optional<QDateTime> dateFromValue(double yyyymmdd);
std::optional<QDateTime> dateFromValue(const QString& text);
std::optional<QDateTime> dateFromValue(const files::Variant& value);

// The name of the public holiday on a date, or an empty text. Substitute
// holidays are "振替休日" and days between two holidays "国民の休日".
QString publicHolidayName(const QDate& date);
// The same for any value dateFromValue takes; a value that gives no date
// gives the empty text.
template <class T>
  requires requires(const T& v) { dateFromValue(v); }
QString publicHolidayName(const T& value) {
  const auto d = dateFromValue(value);
  return d ? publicHolidayName(d->date()) : QString();
}

struct PublicHoliday {
  QDate date;
  QString name;
  bool operator==(const PublicHoliday&) const = default;
};

// Every public holiday of a year (1 to 9999) in date order.
std::vector<PublicHoliday> publicHolidays(int year);

}  // namespace kotori::masters
