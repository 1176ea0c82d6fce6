#pragma once
// The time clock's presses as its stamp logs (files/stamplog.h) hold them,
// sorted onto the card days the clock filed them on. The log keeps the
// calendar day of each press; the clock puts a 外出, 再入 or 退出 whose time of
// day is earlier than the open shift's clock-in on the day before (a shift
// past midnight, files/stamprules.h), and the sorting follows the same rule:
// the last clock-in is carried from entry to entry and month to month
// (midnight before the first). A later press of the same kind for the same
// card day replaces the earlier one.
#include "files/attendance.h"
#include "files/stamplog.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kotori::files {

// One month of a log as read.
struct StampLogMonth {
  int year = 0;
  int month = 0;
  StampLog log;
};

// Places the entries of consecutive months, taken in order, on their card days.
class StampDaySorter {
 public:
  struct CardDay {
    int year = 0, month = 0, day = 0;
  };
  // None for an entry whose day or kind is no card cell (a clock-in still
  // opens the shift).
  std::optional<CardDay> place(const StampLogMonth& m, const StampLogEntry& e);

 private:
  std::unordered_map<std::int32_t, int> shiftStart_;  // minutes after midnight
};

// The stamps the time clock logged for every employee over some months:
// whether a stamp a card holds is the one the clock made (the shop's record
// of the work, whatever its value, a press at 0:00 included), as opposed to
// one written from a plan or an empty one.
class LoggedStamps {
 public:
  // The months in order (normally consecutive); a month outside 1..12 adds
  // nothing.
  static LoggedStamps build(const std::vector<StampLogMonth>& months);
  // The clock's last stamp of that kind for the employee's card day is
  // hour:minute.
  bool holds(std::int32_t employeeId, const QDate& cardDay, StampKind kind, int hour, int minute) const;
  bool empty() const { return days_.empty(); }

 private:
  struct Day {
    std::array<std::int16_t, 8> cells{};  // hour and minute of each stamp kind
    std::array<bool, 4> logged{};
  };
  std::unordered_map<std::uint64_t, Day> days_;  // by employee ID and the card day's Julian day
};

}  // namespace kotori::files
