/*
 * Sorts logged presses onto card days and answers whether a given stamp is among them. build feeds
 * the entries through one sorter, in the order given, keeping the last time per employee, card day
 * and kind. holds looks it up under the same key.
 */
#include "files/loggedstamps.h"

#include "files/stamprules.h"

namespace kotori::files {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The ID fills the upper 32 bits and the day the lower 32, so two employees never share a key.
std::uint64_t dayKey(std::int32_t employeeId, const QDate& date) {
  return (std::uint64_t(std::uint32_t(employeeId)) << 32) | std::uint32_t(date.toJulianDay());
}

}  // namespace

std::optional<StampDaySorter::CardDay> StampDaySorter::place(const StampLogMonth& m, const StampLogEntry& e) {
  const int d = e.day, time = e.hour * 60 + e.minute;
  const bool dayKnown = d >= 1 && d <= 31;
  if (e.kind == 0) {
    shiftStart_[e.employeeId] = time;
    if (!dayKnown) return std::nullopt;
    return CardDay{m.year, m.month, d};
  }
  if (e.kind < 1 || e.kind > 3 || !dayKnown) return std::nullopt;
  const auto it = shiftStart_.find(e.employeeId);
  if (!belongsToPreviousDay(it == shiftStart_.end() ? 0 : it->second, time)) return CardDay{m.year, m.month, d};
  if (d > 1) return CardDay{m.year, m.month, d - 1};
  // On 1 January 2024, a press at 2:00 (120) after a clock-in at 18:00 (1080) falls on 31 December
  // 2023.
  const int prevYear = m.month == 1 ? m.year - 1 : m.year, prevMonth = m.month == 1 ? 12 : m.month - 1;
  return CardDay{prevYear, prevMonth, QDate(prevYear, prevMonth, 1).daysInMonth()};
}

LoggedStamps LoggedStamps::build(const std::vector<StampLogMonth>& months) {
  LoggedStamps out;
  StampDaySorter sorter;
  for (const StampLogMonth& m : months) {
    if (m.month < 1 || m.month > 12) continue;
    for (const StampLogEntry& e : m.log.entries) {
      const auto card = sorter.place(m, e);
      if (!card) continue;
      const QDate date(card->year, card->month, card->day);
      // place lets 31 April through, since it checks only for 1 to 31; such a day is dropped here.
      if (!date.isValid()) continue;
      Day& day = out.days_[dayKey(e.employeeId, date)];
      day.cells[at(2 * e.kind)] = e.hour;
      day.cells[at(2 * e.kind + 1)] = e.minute;
      // Unset cells also read 0:00, so this flag alone tells a midnight press from none.
      day.logged[at(e.kind)] = true;
    }
  }
  return out;
}

bool LoggedStamps::holds(std::int32_t employeeId, const QDate& cardDay, StampKind kind, int hour, int minute) const {
  const auto it = days_.find(dayKey(employeeId, cardDay));
  if (it == days_.end()) return false;
  const int k = static_cast<int>(kind);
  return it->second.logged[at(k)] && it->second.cells[at(2 * k)] == hour && it->second.cells[at(2 * k + 1)] == minute;
}

}  // namespace kotori::files
