#pragma once
// The two older work-rule windows without their windows: the legacy break
// table 休憩時間設定 (kkjikan.dat) and the older premium editor 割増設定, which
// edits the jikan.dat at the data root. Both show five rows of a start and an
// end time, each of hours and minutes with a spinner, and five number boxes
// (the break of each row, or the premiums of bands 0, 1, 3, 4 and the
// holiday premium).
//
// The boxes behave like those of the premium time-band window: typing
// strips commas and pulls a number below 0 back to "0" and one above the
// limit (24 hours, 60 minutes, 200 for the number boxes) to the limit; the
// spinner takes the number without writing back into the box. Hour spinners
// cycle over 0..23, minute spinners over 0..59 and carry into the hour, the
// number spinners cycle over 0..200. A changed start or end is passed on to
// the neighbouring row:
//   Bands: row i ends where row i+1 starts (row 4 where row 0 starts), in a
//     circle.
//   BreakTable: row i ends one minute before row i+1 starts; a new start of
//     rows 1..4 moves the end of the row before, a new end of rows 0..3 the
//     start of the row after.
#include "files/breaktable.h"
#include "files/timebands.h"

#include <QString>

#include <array>

namespace kotori::masters {

class TimeRowsForm {
 public:
  enum TimeBox { StartHour = 0, StartMinute = 1, EndHour = 2, EndMinute = 3 };
  enum class Kind { Bands, BreakTable };
  static constexpr int kRows = 5;
  static constexpr int kNumbers = 5;
  static constexpr int kNumberLimit = 200;

  explicit TimeRowsForm(Kind kind);

  // Shows the starts and the numbers; each end is worked out from the next
  // row's start. Nothing is passed on meanwhile.
  void show(const std::array<int, kRows>& startHours, const std::array<int, kRows>& startMinutes,
            const std::array<int, kNumbers>& numbers);

  void setTimeText(TimeBox box, int row, const QString& text);
  void stepTime(TimeBox box, int row, int delta);  // ±1, minutes also ±15
  const QString& timeText(TimeBox box, int row) const { return time_[box][std::size_t(row)]; }
  int timeSpinner(TimeBox box, int row) const { return timeSpin_[box][std::size_t(row)]; }

  void setNumberText(int k, const QString& text);
  void stepNumber(int k, int delta);
  const QString& numberText(int k) const { return number_[std::size_t(k)]; }
  int numberSpinner(int k) const { return numberSpin_[std::size_t(k)]; }

  // The number of a box, rounded to a whole number (halves to even).
  int startHour(int row) const;
  int startMinute(int row) const;
  int number(int k) const;

 private:
  void applyTimeRules(TimeBox box, int row, const QString& text);
  void setTimeSpinner(TimeBox box, int row, int value, bool writeBox);
  void propagate(TimeBox box, int row);
  void setNumberSpinner(int k, int value, bool writeBox);

  Kind kind_;
  std::array<std::array<QString, kRows>, 4> time_;
  std::array<std::array<int, kRows>, 4> timeSpin_{};
  std::array<QString, kNumbers> number_;
  std::array<int, kNumbers> numberSpin_{};
  bool loading_ = false;
  bool spinnerFlag_ = false;
  std::array<bool, 4> guards_{};
};

// 休憩時間設定: rows 0..4 of the table; the number box k is row k's break.
TimeRowsForm breakTableForm(const files::BreakTable& table);
// ok: rows 0..4 from the boxes (the ends are not stored), row 5 as it was.
files::BreakTable storedBreakTable(const TimeRowsForm& form, const files::BreakTable& read);

// 割増設定 (the older editor): the five bands; number box k is premium slot k
// (bands 0, 1, 3, 4, then the holiday premium).
TimeRowsForm legacyBandsForm(const files::TimeBandSettings& settings);
// The starts of bands 0..4 and slots 0..4 from the boxes, every other value
// as it was read.
files::TimeBandSettings storedLegacyBands(const TimeRowsForm& form, const files::TimeBandSettings& read);
// The row of band premium slot 0..3 (bands 0, 1, 3, 4); -1 for band 2.
int legacyPremiumSlotOfRow(int row);

}  // namespace kotori::masters
