#pragma once
// Dates as the data files store them (OLE Automation date numbers), weekdays
// counted from Sunday, and times of day in whole minutes.
#include <QDate>
#include <QString>

namespace kotori {

// The date number of d: whole days since 1899-12-30 (2000-01-01 is 36526).
// An invalid date gives 0.
double oleDate(const QDate& d);

// The calendar day of a date number; its fraction (the time of day) is
// ignored, also for numbers before 1899-12-30 (-1.5 is 1899-12-29 at noon).
// NaN, infinities and numbers outside the years 100 to 9999 give an invalid
// date.
QDate dateFromOle(double value);

// The minutes of a time-of-day fraction (0.5 is 720), rounded to the nearest
// minute.
int minutesOfDayFraction(double fraction);

// The time-of-day fraction of hours:minutes (12:00 is 0.5).
double dayFraction(int hours, int minutes);

// Sunday 0, Monday 1, …, Saturday 6; -1 for an invalid date.
int weekdaySundayZero(const QDate& d);

// "日", "月", "火", "水", "木", "金", "土" for 0 to 6; an empty text otherwise.
QString weekdayShort(int sundayZero);

// minutes as "hh:nn" (545 is "09:05"); hours go on past 24 ("25:30"), and a
// negative duration gets a leading "-".
QString formatTime(int minutes);

}  // namespace kotori
