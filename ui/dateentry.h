#pragma once
// The date-entry group without its window: a year, a month and a day box,
// each with a spinner, kept consistent with each other and the calendar.
// A day steps over into the next or previous month, a month into the next
// or previous year, and a day the month does not have is pulled back to a
// valid one. The window puts its controls over this model and runs its own
// hook after each change.
#include "files/fiscalclosing.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace kotori::ui {

class DateEntryGroup {
 public:
  enum class Boxes {
    YearMonthDay,
    MonthDay,   // no year box: the group works in a year the window fixes
    YearMonth,  // no day box: no day to check
  };
  static constexpr int kYearSpinMax = 20000;  // spinner ranges, 0 up to these
  static constexpr int kMonthSpinMax = 13;
  static constexpr int kDaySpinMax = 32;
  static constexpr int kFirstYear = 100;  // the years a date may have
  static constexpr int kLastYear = 9999;

  explicit DateEntryGroup(Boxes boxes = Boxes::YearMonthDay, int fixedYear = 0);

  // A month and day group whose year follows from the month and day shown
  // (the transfer date: the year in which that month and day next come).
  // The year is worked out again after every change, before the date is
  // checked, so a day steps over into a month of another year as well.
  using YearOf = std::function<int(int month, int day)>;
  explicit DateEntryGroup(YearOf yearOf);

  // Typing: the box's whole new text. Commas are removed; the number at the
  // start of the text (0 when there is none), rounded half to even, moves the
  // spinner: a day below 0 or above 31 is first replaced by "0" or "31" in
  // the box; only a month 1 to 12 and a year 0 to 10000 reach their
  // spinners. A box that is being typed into keeps its text while the group
  // moves its spinner.
  void typeYear(const QString& text);
  void typeMonth(const QString& text);
  void typeDay(const QString& text);

  // Moving a spinner to a value (an arrow is the current value ± 1; a value
  // beyond the spinner's range stops at its end). Moving to the value it
  // already has changes nothing.
  void spinYear(int value);
  void spinMonth(int value);
  void spinDay(int value);

  // A stored day put into the day box while the window fills itself: a day
  // the month does not have is lowered to the month's last day (31 in April
  // gives 30) instead of moving on to the 1st of the next month, and the box
  // shows the day the group settled on.
  void fillDay(int day);

  // Shows a stored date as the windows do: year, month and day typed into
  // their boxes in this order, so the group's rules apply to it.
  void show(int year, int month, int day);

  // A box that follows its moved spinner shows the number after one blank
  // (" 1"), as the analysis windows write it; off by default (plain "1").
  // Typed texts and shown dates stay as they are.
  void setLeadingBlank(bool on) { leadingBlank_ = on; }
  bool leadingBlank() const { return leadingBlank_; }

  Boxes boxes() const { return boxes_; }
  int year() const { return year_; }  // the spinners: the date worked out
  int month() const { return month_; }
  int day() const { return day_; }
  const QString& yearText() const { return yearText_; }
  const QString& monthText() const { return monthText_; }
  const QString& dayText() const { return dayText_; }

  // DateInvalid of the last check: the spinners give no calendar date in the
  // years 100 to 9999. A group without a day box checks its 1st.
  bool dateInvalid() const { return !date().has_value(); }
  std::optional<QDate> date() const;
  // The short weekday name ("月" … "日"); empty for an invalid date.
  QString weekday() const;

 private:
  enum class Spinner { Year, Month, Day };
  enum class Box { None, Year, Month, Day };
  void move(Spinner which, int value, Box typing, bool lowerInvalidDay = false);
  int yearFor(int y, int m, int d) const { return yearOf_ ? yearOf_(m, d) : y; }
  bool hasYear() const { return boxes_ != Boxes::MonthDay; }
  bool hasDay() const { return boxes_ != Boxes::YearMonth; }

  Boxes boxes_;
  YearOf yearOf_;
  int year_ = 1, month_ = 1, day_ = 1;
  QString yearText_, monthText_, dayText_;
  bool leadingBlank_ = false;
};

// The accounting closing date window's pair of month and day, worked out in
// the year 1999 so that 29 February is never accepted.
inline constexpr int kFiscalClosingYear = 1999;
DateEntryGroup fiscalClosingEntry(const files::FiscalClosing& closing);
files::FiscalClosing fiscalClosingOf(const DateEntryGroup& group);

}  // namespace kotori::ui
