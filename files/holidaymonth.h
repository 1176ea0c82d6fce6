#pragma once
// mt<y><m>.dat: the holiday month of a department — one DayMark for each day
// and the flag that copies the schedule's planned times into the timecards.
// masters/holidaymonth.h builds a missing month from the Sundays and the
// public holidays.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>

namespace kotori::files {

// DayMark values.
enum DayMark : std::int16_t {
  kOrdinaryDay = 0,
  kHolidayMark = 1,   // Sunday, public holiday or a day the user marked
  kSaturdayMark = 2,  // written by the schedule and timecard windows
};

inline constexpr int kHolidayMarkDays = 31;

struct HolidayMonth {
  std::array<std::int16_t, kHolidayMarkDays> marks{};  // HolidayMarks of days 1..31, at [day - 1]
  std::int16_t reflectFlag = 0;  // HolidayFileReflectFlag: 1 予定表の入力をタイムカードに反映させる

  // The mark of day 1..31; 0 for any other day number.
  std::int16_t mark(int day) const { return day >= 1 && day <= kHolidayMarkDays ? marks[static_cast<std::size_t>(day - 1)] : std::int16_t{0}; }
  void setMark(int day, std::int16_t m) {
    if (day >= 1 && day <= kHolidayMarkDays) marks[static_cast<std::size_t>(day - 1)] = m;
  }
  bool operator==(const HolidayMonth&) const = default;
};

// 31 marks, then the flag (a file of 31 lines reads with the flag 0). The
// reader sets everything to 0 first; a file that ends or holds a value that
// does not fit before its 31st mark fails, with the marks read so far in
// place.
const Layout<HolidayMonth>& holidayMonthLayout();
extern const DataFile<HolidayMonth> kHolidayMonthFile;

// The file name: mt + year + month + ".dat" (mt20076.dat); empty for a month
// outside 1..12.
QString holidayMonthFileName(int year, int month);

// Reads the plain name and, when no file has it, the older name with blanks
// ("mt 2007 6.dat"), as every month file is read (loadMonthFile); the writer
// writes the plain name.
ReadResult readHolidayMonth(const DataFolder& folder, const QString& dept, int year, int month, HolidayMonth& hm);
WriteResult writeHolidayMonth(const DataFolder& folder, const QString& dept, int year, int month,
                              const HolidayMonth& hm);

}  // namespace kotori::files
