/*
 * Turns a period's rows into head-count tables by walking each row once for its person's counts
 * and each day column once for its day's counts. A full recount sizes the tables first, then fills
 * rows, columns and finally the hour totals, which are summed from the finished columns. Kind IDs
 * go through the KindIndex to list positions, and those positions index the tables and are
 * compared with the choices. The partial recounts rewrite only their own part and rely on the
 * sizes set by an earlier full recount.
 */
#include "shift/schedulecounts.h"

#include <algorithm>

namespace kotori::shift {

namespace {

// Hours h with s <= h < e (e raised by a day when below s), within 0..23.
std::uint32_t pieceHours(int s, int e) {
  // 22 to 5 becomes 22 to 29, which the loop cuts at 24, leaving hours 22 and 23. Equal hours give
  // an empty piece, so a day with all times 0 covers nothing.
  if (s > e) e += 24;
  std::uint32_t bits = 0;
  for (int h = std::max(s, 0); h < std::min(e, kClockHours); ++h) bits |= 1u << h;
  return bits;
}

}  // namespace

std::uint32_t coveredHours(const files::AttendanceDay& d) {
  // The end hour is exclusive, so minutes push it up by one: 17:30 gives 18 and hour 17 counts,
  // while 17:00 stops after hour 16.
  const int finalEnd = d.planFinalEndHour + (d.planFinalEndMinute > 0 ? 1 : 0);
  if (d.planEndHour == d.planBackInHour && d.planEndMinute == d.planBackInMinute)
    return pieceHours(d.planStartHour, finalEnd);
  // 9:00-12:30 and 13:30-18:00 give hours 9-12 and 13-17. The OR keeps an hour touched by both
  // pieces a single bit.
  return pieceHours(d.planStartHour, d.planEndHour + (d.planEndMinute > 0 ? 1 : 0)) |
         pieceHours(d.planBackInHour, finalEnd);
}

int nextCountedKind(const files::WorkKindList& kinds, int current) {
  // An empty list makes this -1, so the loop is skipped and 0 is returned.
  const int last = std::min<int>(49, static_cast<int>(kinds.kinds.size()) - 1);
  for (int j = std::max(current + 1, 0); j <= last; ++j)
    if (!kinds.kinds[std::size_t(j)].abbrev.isEmpty()) return j;
  // Position 0 is returned without looking at its abbreviation.
  return 0;
}

QString personTitle(const files::EmployeeRecord* e, const files::EmploymentFormList& forms) {
  if (!e) return QStringLiteral("名簿削除");
  QString abbrev;
  for (const files::EmploymentForm& f : forms.forms)
    if (f.id == e->choices[files::EmploymentFormId]) {
      abbrev = f.abbrev;
      break;
    }
  return e->name + QLatin1Char('(') + abbrev + QLatin1Char(')');
}

void ScheduleCounts::resize(const pay::TimecardPeriod& p, const KindIndex& kinds) {
  rows_ = static_cast<int>(p.rows.size());
  columns_ = p.columnCount();
  kinds_ = kinds.count();
  person_.assign(std::size_t(rows_), {});
  day_.assign(std::size_t(columns_), {});
  hours_.assign(std::size_t(columns_), {});
  // One run of columns_ entries per kind: with 30 columns, kind 2 on day 5 is at 2 * 30 + 4 = 64.
  // kindPerson_ instead holds one run of kinds_ entries per row.
  kindDay_.assign(std::size_t(kinds_) * std::size_t(columns_), 0);
  kindPerson_.assign(std::size_t(rows_) * std::size_t(kinds_), 0);
}

// Rule 1 and the person's row of 従業員別集計表.
void ScheduleCounts::countRow(const pay::TimecardPeriod& p, const KindIndex& kinds, int r) {
  std::array<int, 3>& tally = person_[std::size_t(r)];
  tally = {};
  int* perKind = kindPerson_.data() + std::size_t(r) * std::size_t(kinds_);
  std::fill(perKind, perKind + kinds_, 0);
  const files::AttendanceRow& row = p.rows[std::size_t(r)];
  for (int c = 1; c <= columns_; ++c) {
    const int k = kinds.positionOf(row.day(c).kindId);
    if (k < 0) continue;
    ++tally[2];
    // Separate tests, so a kind chosen in both slots counts in both.
    if (k == choices.personKinds[0]) ++tally[0];
    if (k == choices.personKinds[1]) ++tally[1];
    ++perKind[k];
  }
}

// Rules 2 and 3 and the day's column of 日別集計表.
void ScheduleCounts::countDay(const pay::TimecardPeriod& p, const KindIndex& kinds, int c) {
  std::array<int, 5>& tally = day_[std::size_t(c - 1)];
  std::array<int, kClockHours>& hours = hours_[std::size_t(c - 1)];
  tally = {};
  hours = {};
  for (int k = 0; k < kinds_; ++k) kindDay_[std::size_t(k) * std::size_t(columns_) + std::size_t(c - 1)] = 0;
  for (const files::AttendanceRow& row : p.rows) {
    const files::AttendanceDay& d = row.day(c);
    // Taken before the kind is looked up, so a day with planned times but no listed kind still
    // adds to the hours.
    std::uint32_t bits = coveredHours(d);
    while (bits) {
      const int h = __builtin_ctz(bits);
      ++hours[std::size_t(h)];
      // Clears the lowest set bit, the hour just counted; the loop ends at 0, for which
      // __builtin_ctz is undefined.
      bits &= bits - 1;
    }
    const int k = kinds.positionOf(d.kindId);
    if (k < 0) continue;
    ++tally[4];
    for (int s = 0; s < 4; ++s)
      if (choices.summaryKinds[std::size_t(s)] == k) ++tally[std::size_t(s)];
    ++kindDay_[std::size_t(k) * std::size_t(columns_) + std::size_t(c - 1)];
  }
}

void ScheduleCounts::totalHours() {
  hourTotals_ = {};
  for (const auto& day : hours_)
    for (int h = 0; h < kClockHours; ++h) hourTotals_[std::size_t(h)] += day[std::size_t(h)];
}

void ScheduleCounts::recountAll(const pay::TimecardPeriod& p, const KindIndex& kinds) {
  resize(p, kinds);
  for (int r = 0; r < rows_; ++r) countRow(p, kinds, r);
  for (int c = 1; c <= columns_; ++c) countDay(p, kinds, c);
  totalHours();
}

void ScheduleCounts::recountCell(const pay::TimecardPeriod& p, const KindIndex& kinds, int r, int c) {
  // The flat tables are indexed with the stored sizes, so a changed row, column or kind count
  // needs new tables before a single cell can be recounted.
  if (rows_ != static_cast<int>(p.rows.size()) || columns_ != p.columnCount() || kinds_ != kinds.count()) {
    recountAll(p, kinds);
    return;
  }
  if (r < 0 || r >= rows_ || c < 1 || c > columns_) return;
  countRow(p, kinds, r);
  countDay(p, kinds, c);
  totalHours();
}

void ScheduleCounts::recountPersonColumn(const pay::TimecardPeriod& p, const KindIndex& kinds, int slot) {
  if (slot < 0 || slot > 1) return;
  for (int r = 0; r < rows_ && r < static_cast<int>(p.rows.size()); ++r) {
    int n = 0;
    for (int c = 1; c <= columns_; ++c) {
      const int k = kinds.positionOf(p.rows[std::size_t(r)].day(c).kindId);
      // The k >= 0 test keeps days without a listed kind out even if the choice were -1.
      if (k >= 0 && k == choices.personKinds[std::size_t(slot)]) ++n;
    }
    person_[std::size_t(r)][std::size_t(slot)] = n;
  }
}

void ScheduleCounts::recountSummaryRow(const pay::TimecardPeriod& p, const KindIndex& kinds, int slot) {
  if (slot < 0 || slot > 3) return;
  for (int c = 1; c <= columns_ && c <= p.columnCount(); ++c) {
    int n = 0;
    for (const files::AttendanceRow& row : p.rows) {
      const int k = kinds.positionOf(row.day(c).kindId);
      if (k >= 0 && k == choices.summaryKinds[std::size_t(slot)]) ++n;
    }
    // Only this slot is replaced; the total in slot 4 doesn't depend on the choices.
    day_[std::size_t(c - 1)][std::size_t(slot)] = n;
  }
}

}  // namespace kotori::shift
