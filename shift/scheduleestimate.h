#pragma once
// The planned hours and the pay estimate of a schedule (予定表からの給料一覧):
// per period row the planned working time, outing and days as the plan
// gives them, and the pay the plan would bring. An hourly employee's pay
// comes from the one pay engine on the planned times (the rounding of
// tcdt.dat, no automatic breaks, no overtime), each day at the wage in force
// on that day; a monthly employee gets the monthly wage, a daily employee the
// daily wage and transport for each planned day.
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "pay/paydecimal.h"
#include "pay/payengine.h"
#include "shift/schedule.h"

#include <QString>

#include <array>
#include <vector>

namespace kotori::shift {

// The note beside the table.
inline const QString kEstimateWageNote = QStringLiteral(
    "時給は表示されている勤務表のそれぞれの日に有効な時給で計算されます。休憩の自動控除と残業は計算に含まれません。");

// The column titles 1 to 8.
const std::array<QString, 8>& estimateTitles();

// What the plan of a row gives, before any pay: the minutes of its parts
// (each part across midnight when it ends before its start), the gaps
// between the two parts of split days, and the planned days (a one-part day
// of some length, or any two-part day).
struct PlannedTime {
  int workMinutes = 0;
  int outingMinutes = 0;
  int days = 0;
  bool operator==(const PlannedTime&) const = default;
};
PlannedTime plannedTimeOf(const files::AttendanceRow& row, int columnCount);

struct EstimateRow {
  QString title;               // as the totals tables show it
  bool hasEmployee = false;    // false: 名簿削除, no pay
  PlannedTime planned;
  pay::Decimal basePay;        // 基本給
  pay::Decimal transport;      // 交通費
  pay::Decimal otherAllowances;  // 他手当て: 手当て1..3
  bool operator==(const EstimateRow&) const = default;
};

struct EstimateTotals {
  int workMinutes = 0;
  int outingMinutes = 0;
  int netMinutes = 0;  // 差引時間: working time less outing, summed over the rows
  int days = 0;
  pay::Decimal basePay;
  pay::Decimal transport;
  pay::Decimal otherAllowances;
  bool operator==(const EstimateTotals&) const = default;
};

// Hours of a number of minutes as the table writes them: at most two
// decimals (halves up), no trailing zeros ("7", "8.75", "0.33").
QString hoursText(int minutes);
// 時給(算出): the base pay over the planned hours, to the nearest yen
// (halves up); empty when that is 0, "-" without planned hours.
QString derivedWageText(const pay::Decimal& basePay, int workMinutes);

class ScheduleEstimate {
 public:
  struct Settings {
    files::TimeBandSettings bands;
    std::int16_t timeRounding = 0;
    files::EmploymentFormList forms;
  };

  void recomputeAll(const Schedule& schedule, const Settings& settings);
  // After an edit of one row: that row again, and the totals.
  void recomputeRow(const Schedule& schedule, const Settings& settings, int row);

  const std::vector<EstimateRow>& rows() const { return rows_; }
  const EstimateTotals& totals() const { return totals_; }

  // The table as shown: rows 0..rows()−1 the persons, row rows() the totals
  // (合計); column 0 the title, columns 1..8 as estimateTitles().
  QString cellText(int row, int column) const;

  bool operator==(const ScheduleEstimate&) const = default;

 private:
  EstimateRow computeRow(const Schedule& schedule, const Settings& settings, int row) const;
  void total();

  std::vector<EstimateRow> rows_;
  EstimateTotals totals_;
};

}  // namespace kotori::shift
