/*
 * Works out what one day's staff cost, as a table for the grid and as a single yen figure.
 * dayLabourTable does the whole computation on top of the daily pay list; dayLabourCost keeps only
 * its total, and monthLabourCosts asks for that once per day, building the pay list again each
 * time. The amount from labourBasePay feeds the employee's cell, the group sum and the day's sum
 * alike. Rows are read in list order, and a group row closes the sum of the employees before it.
 */
#include "pay/daylabourcost.h"

#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/employees.h"
#include "pay/payrolllist.h"
#include "ui/grid.h"

namespace kotori::pay {

// The wage is cut to whole yen before it is divided. A wage of 230,015 with divisor 20 gives
// 11,500 (from 11,500.75); with divisor 0 the early return gives 230,015 and avoids a division by
// zero.
std::int64_t monthlyWageDayShare(const files::EmployeeRecord& employee, int wageDivisorDays) {
  const Decimal wage = Decimal::ofAmountText(employee.text(files::MonthlyWage));
  const std::int64_t yen = wage.floor();
  if (wageDivisorDays < 1) return yen;
  // Whole yen of wage / divisor, the fraction dropped towards zero.
  const std::int64_t share = yen / wageDivisorDays;
  return share;
}

namespace {

// The base pay of one listed employee by the labour-cost rule.
Decimal labourBasePay(const files::EmployeeRecord& e, const DailyRow& row, int wageDivisorDays) {
  // A monthly share ignores the row's figures, so the hours worked do not change it. Day pay
  // passes through with its decimals, which is why the sums can hold fractions of a yen. Hourly
  // pay leaves the switch and is floored below.
  switch (payKindOf(e.params[files::PayType])) {
    case files::PayKind::Monthly: return Decimal::whole(monthlyWageDayShare(e, wageDivisorDays));
    case files::PayKind::Daily: return row.figures.basePay;
    case files::PayKind::Hourly: break;
  }
  return Decimal::whole(row.figures.basePay.floor());
}

// The leading space takes the place of a minus sign after the pay kind's label; zero gets the
// space too.
QString signedDecimalText(const Decimal& d) {
  return (compare(d, Decimal{}) >= 0 ? QStringLiteral(" ") : QString()) + d.text();
}

}  // namespace

DayLabourTable dayLabourTable(const DayLabourInputs& in, const QDate& day) {
  DayLabourTable table;
  // Without a department, a month or an error-free load, the table is built on the empty list, so
  // it still has its caption and headings. The null tests must come before error is read.
  const bool usable = in.dept && in.month && in.dept->error.isEmpty();
  const DailyPayList list =
      usable ? buildDailyPayList({in.dept->name, &in.dept->pay, &in.dept->forms, in.month, day, in.now})
             : emptyDailyPayList(in.dept ? in.dept->name : QString(), day, files::TimeBandSettings{});
  table.caption = list.caption;
  table.openCount = list.openCount;
  table.headings[0] = list.headings[0];
  table.headings[1] = QStringLiteral("時給(日給・月給)");
  // The wage heading is inserted as column 1, so list column 1 moves to column 2 and so on; the
  // list may have at most kLabourColumns - 1 columns.
  for (int c = 1; c < kDailyColumns; ++c) table.headings[std::size_t(c + 1)] = list.headings[std::size_t(c)];
  if (usable) {
    for (const PeriodMonth& m : in.month->months)
      if (m.year == day.year() && m.month == day.month()) table.duplicates = m.duplicateIds;
  }

  static const std::vector<files::EmployeeRecord> noRoster;
  const auto& roster = usable ? in.dept->pay.roster.employees : noRoster;
  Decimal group, total;
  for (const DailyRow& row : list.rows) {
    LabourRow out;
    out.kind = row.kind;
    out.shift = row.shift;
    auto& c = out.cells;
    // 労働時間, 外出時間, 基本給, the bands and 残業対象 sit one column further right.
    for (std::size_t k = 0; k < row.texts.size(); ++k) c[k + 4] = row.texts[k];
    // Column 6 already holds the pay list's own base pay text, copied just above. The cases below
    // replace it with the labour-cost amount.
    switch (row.kind) {
      case DailyRowKind::Employee: {
        // This continue acts on the row loop, so a row without a roster entry is neither shown nor
        // added to the sums.
        if (row.rosterIndex < 0 || row.rosterIndex >= int(roster.size())) continue;
        const files::EmployeeRecord& e = roster[std::size_t(row.rosterIndex)];
        const Decimal pay = labourBasePay(e, row, in.wageDivisorDays);
        group = group + pay;
        total = total + pay;
        c[0] = row.name;
        c[2] = row.form;
        if (row.shift == ShiftState::AtWork) c[3] = dailyTexts::kAtWork;
        if (row.shift == ShiftState::OnOuting) c[3] = dailyTexts::kOnOuting;
        switch (payKindOf(e.params[files::PayType])) {
          case files::PayKind::Hourly:
            c[1] = singleText(masters::wageInForce(e, day).value_or(0.0f));
            c[6] = pay.text();
            break;
          case files::PayKind::Monthly: c[6] = dailyTexts::kMonthly + signedDecimalText(pay); break;
          case files::PayKind::Daily: c[6] = dailyTexts::kDaily + signedDecimalText(pay); break;
        }
        break;
      }
      case DailyRowKind::Group:
        c[0] = row.code;
        c[1] = row.form;  // the head count
        c[6] = compare(group, Decimal{}) > 0 ? group.text() : QString();
        // Only the group sum starts again here; total runs on to the last row.
        group = Decimal{};
        break;
      case DailyRowKind::Total:
        c[0] = row.code;
        c[1] = row.countText;
        c[6] = compare(total, Decimal{}) > 0 ? total.text() : QString();
        break;
    }
    table.rows.push_back(std::move(out));
  }
  // The day's total is rounded once, halves to even.
  table.labourCost = std::int64_t(roundHalfEven(total.toDouble()));
  return table;
}

std::int64_t dayLabourCost(const DayLabourInputs& in, const QDate& day) { return dayLabourTable(in, day).labourCost; }

QString labourShareText(std::int64_t labourCost, double totalSales) {
  // Written as a negation so that a NaN is turned away as well, which a test for 0 or less would
  // let through.
  if (!(totalSales > 0)) return {};
  const QString share = Format(double(labourCost) / totalSales * 100.0, QStringLiteral("##.##"), FigureUse::Screen);
  return share.isEmpty() ? share : share + QStringLiteral("%");
}

void fillLabourGrid(const DayLabourTable& table, ui::GridModel& grid) {
  ui::GridModel::Batch batch(grid);
  grid.clearMerges();
  grid.setRowCount(0);
  grid.setColumnCount(kLabourColumns);
  grid.setRowCount(1 + int(table.rows.size()));
  grid.clear();
  for (int c = 0; c < kLabourColumns; ++c) {
    const int twips = c == 0 ? 1800 : c <= 5 ? 1200 : ui::GridModel::kDefaultColumnTwips;
    grid.setColumnWidthTwips(c, twips);
    grid.setText(0, c, table.headings[std::size_t(c)]);
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    // Grid row 0 holds the headings, so table row 0 goes to grid row 1.
    const int g = int(r) + 1;
    for (int c = 0; c < kLabourColumns; ++c) grid.setText(g, c, table.rows[r].cells[std::size_t(c)]);
    if (table.rows[r].kind == DailyRowKind::Employee) grid.setPointSize(g, 0, 8);
  }
  grid.setFixedRows(1);
}

std::vector<std::int64_t> monthLabourCosts(const DayLabourInputs& in, int year, int month) {
  std::vector<std::int64_t> costs;
  // A year or month out of range gives an empty vector, not zeros, so callers must check the size
  // before indexing by day.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return costs;
  const int days = daysInMonth(year, month);
  costs.reserve(std::size_t(days));
  for (int d = 1; d <= days; ++d) costs.push_back(dayLabourCost(in, QDate(year, month, d)));
  return costs;
}

}  // namespace kotori::pay
