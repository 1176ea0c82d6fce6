#pragma once
// The head counts of a schedule: per person the days with two chosen kinds
// and with any kind (計), per day the persons with four chosen kinds and with
// any kind (合計人数), persons per kind and day (日別集計表), days per kind
// and person (従業員別集計表), and persons at work per clock hour and day
// with each hour's total over the period (時間別集計表).
//
// A day counts for a kind only when its kind ID is a kind of the department
// (a day-off kind counts like any other); a day without a kind, with a kind
// since deleted or a Help day counts in no kind count. The hours count from
// the planned times alone, whatever the kind.
//
// A full recount and a recount of one edited cell give the same numbers: a
// cell changes only its own person's and its own day's counts. Every table is
// sized to the period it counts (up to 1001 rows and 31 days).
#include "files/attendance.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/workkinds.h"
#include "pay/timecardperiod.h"
#include "shift/schedule.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::shift {

inline constexpr int kClockHours = 24;

// The clock hours 0..23 (bit h for h:00 to h+1:00) that a day's plan covers
// on its own day: one piece from the start to the final end when the end of
// the first part equals the return (hour and minute), else two pieces. Whole
// hours: a start's minutes are ignored, an end with minutes covers its own
// hour; a piece ending before its start runs past midnight and counts to
// 24:00 only. A person counts once in an hour covered by both pieces.
std::uint32_t coveredHours(const files::AttendanceDay& day);

// The kinds the count columns and summary rows show, as positions in the
// department's kind list. Reset whenever a department is loaded.
struct CountChoices {
  std::array<int, 2> personKinds{0, 1};
  std::array<int, 4> summaryKinds{0, 1, 2, 3};
  bool operator==(const CountChoices&) const = default;
};
// The double-click on a count column's head or a summary row's title: the
// next kind among the first fifty with an abbreviation, after the last one
// the first kind.
int nextCountedKind(const files::WorkKindList& kinds, int current);

// The title of a person row in the totals tables: "name(form abbreviation)"
// ("name()" when the form is not listed), "名簿削除" for an employee who is
// no longer in the roster.
QString personTitle(const files::EmployeeRecord* employee, const files::EmploymentFormList& forms);

class ScheduleCounts {
 public:
  CountChoices choices;

  // Everything anew.
  void recountAll(const pay::TimecardPeriod& period, const KindIndex& kinds);
  // After one day of one row changed (a click, a double-click, an erase).
  void recountCell(const pay::TimecardPeriod& period, const KindIndex& kinds, int row, int column);
  // After choices.personKinds[slot] or choices.summaryKinds[slot] changed.
  void recountPersonColumn(const pay::TimecardPeriod& period, const KindIndex& kinds, int slot);
  void recountSummaryRow(const pay::TimecardPeriod& period, const KindIndex& kinds, int slot);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int kinds() const { return kinds_; }

  // Per person row: slot 0 and 1 the chosen kinds, 2 計.
  int personCount(int row, int slot) const { return person_[std::size_t(row)][std::size_t(slot)]; }
  // Per day column 1..columns(): slots 0..3 the summary rows, 4 合計人数.
  int dayCount(int column, int slot) const { return day_[std::size_t(column - 1)][std::size_t(slot)]; }
  // Persons at work in clock hour 0..23 of a day column, and its period total.
  int hourCount(int hour, int column) const { return hours_[std::size_t(column - 1)][std::size_t(hour)]; }
  int hourTotal(int hour) const { return hourTotals_[std::size_t(hour)]; }
  // 日別集計表: persons with kind position k on a day column.
  int kindDayCount(int kind, int column) const { return kindDay_[std::size_t(kind) * std::size_t(columns_) + std::size_t(column - 1)]; }
  // 従業員別集計表: days of a person row with kind position k.
  int kindPersonCount(int row, int kind) const { return kindPerson_[std::size_t(row) * std::size_t(kinds_) + std::size_t(kind)]; }

  bool operator==(const ScheduleCounts&) const = default;

 private:
  void resize(const pay::TimecardPeriod& period, const KindIndex& kinds);
  void countRow(const pay::TimecardPeriod& period, const KindIndex& kinds, int row);
  void countDay(const pay::TimecardPeriod& period, const KindIndex& kinds, int column);
  void totalHours();

  int rows_ = 0, columns_ = 0, kinds_ = 0;
  std::vector<std::array<int, 3>> person_;
  std::vector<std::array<int, 5>> day_;
  std::vector<std::array<int, kClockHours>> hours_;
  std::array<int, kClockHours> hourTotals_{};
  std::vector<int> kindDay_;
  std::vector<int> kindPerson_;
};

}  // namespace kotori::shift
