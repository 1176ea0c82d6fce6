#pragma once
// The standard-time rows of the work-kind window: 出勤, 外出, 再入 and 退出,
// each an hour box and a minute box with a spinner beside it, and the
// standard hours they give.
//
// The spinners hold the values; a box shows what was typed into it, is
// corrected when it goes out of range, and drives its spinner:
//   hours   typed below 0 become "0", above 24 "24"; the spinner wraps
//           24 to 0 and -1 to 23, so typing 24 or 30 gives the hour 0;
//   minutes typed below 0 become "0", above 60 "60"; the spinner wraps 60 to
//           0 and carries into the hour (and -1 to 59, borrowing), so 75
//           typed at 9 o'clock gives 10:00.
// An hour spinner that no kind has set yet holds 25; while one does, the
// standard hours keep their last text.
#include "files/workkinds.h"

#include <QString>

#include <array>

namespace kotori::masters {

class WorkKindTimes {
 public:
  static constexpr int kRows = 4;  // 出勤, 外出, 再入, 退出
  static constexpr int kUnsetHour = 25;
  static constexpr int kMinutePage = 15;

  WorkKindTimes();

  // A kind is shown: every spinner from its times, every box from its spinner.
  void show(const std::array<std::int16_t, files::kWorkKindTimeCount>& times);
  // The department has no kinds: the clock-in and go-out rows show 0.
  void showNoKind();

  // Typing into a box; the text has lost its commas already.
  void typeHour(int row, const QString& text);
  void typeMinute(int row, const QString& text);
  // The spinners' arrows (delta +1 up, -1 down; minutes also ±15).
  void stepHour(int row, int delta);
  void stepMinute(int row, int delta);
  // When the user leaves a box, the boxes show the spinners' values again
  // (a carry or a wrap while typing changes a spinner without its box).
  void resync();

  QString hourText(int row) const { return hourText_[std::size_t(row)]; }
  QString minuteText(int row) const { return minuteText_[std::size_t(row)]; }
  int hour(int row) const { return hour_[std::size_t(row)]; }
  int minute(int row) const { return minute_[std::size_t(row)]; }

  // preHozon: Times[2r] and Times[2r+1] from the spinners; Times[8] is not
  // touched.
  void storeInto(std::array<std::int16_t, files::kWorkKindTimeCount>& times) const;
  // The label of the standard hours ("8.", "8.5", ".").
  const QString& standardHoursLabel() const { return label_; }

 private:
  void setHour(int row, int value, bool writeBox);
  void setMinute(int row, int value, bool writeBox);
  void recompute();

  std::array<int, kRows> hour_{};
  std::array<int, kRows> minute_{};
  std::array<QString, kRows> hourText_;
  std::array<QString, kRows> minuteText_;
  QString label_;
};

}  // namespace kotori::masters
