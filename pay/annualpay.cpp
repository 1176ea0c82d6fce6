/*
 * Builds a department's pay for twelve months and lays it out as tables for all employees or for
 * one. buildAnnualYear takes a confirmed record where there is one and computed figures otherwise,
 * and adds the items into each employee's sums and then into the totals. The table functions only
 * turn that result into text, and the fill functions copy the texts into a grid. Item k stands in
 * grid column k + 1 throughout, so the item order, the headings and the table loops have to change
 * together.
 */
#include "pay/annualpay.h"

#include "files/textutil.h"
#include "masters/employeeedit.h"
#include "ui/grid.h"

#include <map>

namespace kotori::pay {

namespace {

// The loops count in int while the containers index by size_t; a negative index would turn into a
// huge one.
constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The hire date of the roster record; invalid when none is stored.
QDate hireDateOf(const files::EmployeeRecord& e) {
  return QDate(e.dateYears[files::HireDate], e.dateMonths[files::HireDate], e.dateDays[files::HireDate]);
}

// The first form with the employee's form ID gives the abbreviation; without a match the
// parentheses stay empty.
QString nameLabelOf(const files::EmployeeRecord& e, const files::EmploymentFormList& forms) {
  QString abbrev;
  for (const files::EmploymentForm& f : forms.forms) {
    if (f.id == e.choices[files::EmploymentFormId]) {
      abbrev = f.abbrev;
      break;
    }
  }
  return e.name + QStringLiteral("(") + abbrev + QStringLiteral(")");
}

}  // namespace

// Items 0 to 2 are left at 0: buildAnnualYear sets the confirmed count itself, and the other two
// are shown as texts. A missing income tax or net pay counts as 0 here, so the caller has to note
// the gap separately, as taxMissing does.
AnnualItems annualItemsOf(const PayrollFigures& f) {
  AnnualItems v{};
  v[3] = f.daysWorked;
  v[4] = f.workSeconds;
  v[5] = f.outingSeconds;
  v[6] = f.wageTotal;
  v[7] = f.transport;
  for (int i = 0; i < 3; ++i) v[at(8 + i)] = f.allowances[at(i)];
  v[11] = f.allowanceTotal;
  v[12] = f.grossPay;
  for (int i = 0; i < 4; ++i) v[at(13 + i)] = f.insurance[at(i)];
  v[17] = f.insuranceTotal;
  v[18] = f.taxableAmount;
  v[19] = f.incomeTax.value_or(0);
  for (int i = 0; i < 4; ++i) v[at(20 + i)] = f.deductions[at(i)];
  v[24] = f.deductionTotal;
  v[25] = f.netPay.value_or(0);
  return v;
}

// With payment in the next month the steps run from -1 to 10: for 2007 that is December 2006 to
// November 2007.
std::array<masters::YearMonth, 12> annualMonths(int year, bool payNextMonth) {
  std::array<masters::YearMonth, 12> m{};
  for (int i = 0; i < 12; ++i)
    m[at(i)] = payNextMonth ? masters::stepMonth({year, 1}, i - 1) : masters::YearMonth{year, i + 1};
  return m;
}

AnnualYear buildAnnualYear(const files::DataFolder& folder, const PayrollDepartment& dept, int year, const QDate& today,
                           const WithholdingTables& tables, const std::function<void(int, int)>& progress) {
  AnnualYear y;
  y.deptName = dept.name;
  y.year = year;
  y.payItemNames = dept.payItemNames;
  // Read afresh with the department: a missing kyday.dat is 当月.
  y.payNextMonth = dept.pay.payDay.payMonthOffset == 1;
  y.months = annualMonths(year, y.payNextMonth);

  const std::vector<files::EmployeeRecord>& roster = dept.pay.roster.employees;
  // One entry for each roster record in the same order; the month loop below relies on index i
  // meaning the same employee in both.
  y.employees.resize(roster.size());
  for (std::size_t i = 0; i < roster.size(); ++i) {
    const files::EmployeeRecord& e = roster[i];
    AnnualEmployee& a = y.employees[i];
    a.rosterIndex = static_cast<int>(i);
    a.id = e.id;
    a.name = e.name;
    a.nameLabel = nameLabelOf(e, dept.forms);
    a.dependantsText = masters::plainNumber(e.dependants);
    a.taxColumnText = e.taxColumnKou == 1 ? QStringLiteral("甲") : QStringLiteral("乙");
  }
  // Left only after the roster part is filled, so a department with an error still lists its
  // employees, with no months and all sums 0.
  if (!dept.error.isEmpty()) return y;

  for (int m = 0; m < 12; ++m) {
    const masters::YearMonth ym = y.months[at(m)];
    const masters::PayPeriod span = masters::payPeriod(ym.year, ym.month, dept.pay.workClosingDay);
    // Without a valid today, every month with a valid period counts as begun. A period starting
    // today has begun as well.
    const bool begun = span.isValid() && (!today.isValid() || span.first <= today);

    PayrollMonth month;
    PayrollTable table;
    // The pointers refer to rows of this month's table, so the table must neither change nor go
    // away while the map is in use. Both are made anew for each month.
    std::map<std::int32_t, const PayrollRow*> computedRows;  // by employee ID: the last row counts
    if (begun) {
      month = loadPayrollMonth(folder, dept, ym.year, ym.month);
      table = buildPayrollTable(payrollInputs(dept, month, tables));
      // Confirmed rows are left out, since their figures come from the confirmed record below.
      for (const PayrollRow& r : table.rows)
        if (r.kind == PayrollRowKind::Employee && !r.confirmed) computedRows[r.employeeId] = &r;
      // The same problem can turn up in several months; it is listed once for the year.
      for (const QString& p : table.taxProblems)
        if (!y.taxProblems.contains(p)) y.taxProblems << p;
      for (const QString& p : periodLoadTexts(month.period))
        if (!y.leftOut.contains(p)) y.leftOut << p;
    } else {
      // A month to come: only what was confirmed for it already.
      const QString kkd = files::confirmedPayPath(folder, dept.name, ym.year, ym.month);
      if (!kkd.isEmpty()) {
        const files::ReadResult r = files::readConfirmedPays(kkd, month.confirmed);
        // Drops whatever an unsuccessful read may have left, so that no partial record is taken as
        // confirmed pay. Only a Failed status puts the path on the damaged list.
        if (!r.ok()) month.confirmed.records.clear();
        if (r.status == files::ReadResult::Status::Failed) month.damaged << kkd;
      }
    }
    for (const QString& d : month.damaged)
      if (!y.damaged.contains(d)) y.damaged << d;

    for (std::size_t i = 0; i < roster.size(); ++i) {
      AnnualEmployee& a = y.employees[i];
      AnnualEmployeeMonth& em = a.months[at(m)];
      // The confirmed record goes first, before the hire date and the begun check, so it counts
      // even for a month still to come.
      if (const std::optional<int> c = month.confirmed.indexOf(a.id)) {
        const files::ConfirmedPayRecord& r = month.confirmed.records[at(*c)];
        em.kind = AnnualMonthKind::Confirmed;
        em.items = annualItemsOf(confirmedPayFigures(r));
        // A one for each confirmed month makes the sum of item 0 the number of confirmed months.
        em.items[0] = 1;
        em.dependantsText = QString::number(r.dependants);
        em.taxColumnText = r.taxColumnKou == 1 ? QStringLiteral("甲") : QStringLiteral("乙");
      } else if (begun) {
        const QDate hired = hireDateOf(roster[i]);
        // Only a period that lies wholly before the hire date is skipped; an employee hired on its
        // last day keeps the month. An invalid hire date skips nothing.
        if (hired.isValid() && span.last < hired) continue;  // before the employee was hired
        const auto it = computedRows.find(a.id);
        // The kind stays None and the sums are passed over; withoutRow alone tells this month from
        // one that is not shown.
        if (it == computedRows.end()) {  // no row in the month (retired)
          em.withoutRow = true;
          em.dependantsText = a.dependantsText;
          em.taxColumnText = a.taxColumnText;
          continue;
        }
        em.kind = AnnualMonthKind::Computed;
        // The figures are copied out here, as the row behind the pointer lasts only for this
        // month.
        em.items = annualItemsOf(it->second->figures);
        em.dependantsText = a.dependantsText;
        em.taxColumnText = a.taxColumnText;
        em.taxMissing = !it->second->figures.incomeTax.has_value();
      }
      // Reached with None when the month has not begun and the employee has no confirmed record
      // for it.
      if (em.kind == AnnualMonthKind::None) continue;
      for (int k = 0; k < kAnnualItems; ++k) a.sums[at(k)] += em.items[at(k)];
    }
    if (progress) progress(m + 1, 12);
  }
  // Runs after all months, when the employees' sums are complete.
  for (const AnnualEmployee& a : y.employees)
    for (int k = 0; k < kAnnualItems; ++k) y.totals[at(k)] += a.sums[at(k)];
  return y;
}

// ---- texts

QString annualNumberText(std::int64_t value) { return QString::number(value); }

// Seconds short of a full minute are dropped only here, after summing, so they still add up over
// the months: 27959 s is 465 full minutes, shown as 7:45.
QString annualTimeText(std::int64_t seconds) {
  const bool negative = seconds < 0;
  const std::int64_t s = negative ? -seconds : seconds;
  return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + hoursMinutesText(s / 60);
}

QString annualCsvTimeText(const QString& shown) {
  const std::optional<long long> minutes = shownMinutes(shown);
  if (!minutes) return shown;
  const bool negative = *minutes < 0;
  // The sign is taken off before dividing, because the remainder of a negative number brings its
  // own minus: -185 minutes becomes 3 and 5, each then given the sign once.
  const long long m = negative ? -*minutes : *minutes;
  const QString sign = negative ? QStringLiteral("-") : QStringLiteral(" ");
  return sign + QString::number(m / 60) + QStringLiteral(":") + sign + QString::number(m % 60);
}

QString annualItemText(int k, std::int64_t value) {
  return isAnnualTimeItem(k) ? annualTimeText(value) : annualNumberText(value);
}

QString annualCaption(const QString& deptName, int year) {
  // The blank takes the place a minus sign would have.
  const QString y = year >= 0 ? QStringLiteral(" ") + QString::number(year) : QString::number(year);
  return deptName + QStringLiteral("  ： ") + y + QStringLiteral(" 年の年間給料等合計額");
}

std::array<QString, kAnnualColumns> annualHeadings(const std::array<QString, files::kPayItemCount>& items) {
  std::array<QString, kAnnualColumns> h;
  const char* fixed[] = {"名前", "確定データ数", "扶養家族", "申告", "出勤日数", "労働時間", "外出時間", "基本給", "交通費"};
  for (int c = 0; c <= 8; ++c) h[at(c)] = QString::fromUtf8(fixed[c]);
  // The pay-item names are not stored in column order: 0 to 2 are the allowances, 3 to 6 the
  // deductions and 7 to 10 the insurances, while the insurances come before the deductions in the
  // columns.
  for (int i = 0; i < 3; ++i) h[at(9 + i)] = items[at(i)];
  h[12] = QStringLiteral("手当て合計");
  h[13] = QStringLiteral("支給額合計");
  for (int i = 0; i < 4; ++i) h[at(14 + i)] = items[at(7 + i)];
  h[18] = QStringLiteral("保険等合計");
  h[19] = QStringLiteral("課税対象額");
  h[20] = QStringLiteral("所得税");
  for (int i = 0; i < 4; ++i) h[at(21 + i)] = items[at(3 + i)];
  h[25] = QStringLiteral("控除額合計");
  h[26] = QStringLiteral("差引支給額");
  return h;
}

// Columns 22..26 are as wide as the other figures: a year's net pay needs it.
int annualColumnTwips(int column) { return column == 0 ? 1500 : 1000; }

AnnualTable annualTable(const AnnualYear& y) {
  AnnualTable t;
  t.caption = annualCaption(y.deptName, y.year);
  t.deptName = y.deptName;
  t.year = y.year;
  t.payItemNames = y.payItemNames;
  t.headings = annualHeadings(y.payItemNames);
  t.rows.reserve(y.employees.size() + 1);
  for (const AnnualEmployee& a : y.employees) {
    auto& row = t.rows.emplace_back();
    row[0] = a.nameLabel;
    for (int k = 0; k < kAnnualItems; ++k) {
      // Items 1 and 2 have no sums; their columns take the roster's texts instead.
      if (k == 1) row[2] = a.dependantsText;
      else if (k == 2) row[3] = a.taxColumnText;
      else row[at(k + 1)] = annualItemText(k, a.sums[at(k)]);
    }
  }
  auto& total = t.rows.emplace_back();
  total[0] = annualTexts::kTotal;
  // Starts at 3, so the confirmed count and the two text columns stay empty in the total row.
  for (int k = 3; k < kAnnualItems; ++k)
    if (y.totals[at(k)] != 0) total[at(k + 1)] = annualItemText(k, y.totals[at(k)]);
  return t;
}

void fillAnnualGrid(const AnnualTable& table, ui::GridModel& grid) {
  ui::GridModel::Batch batch(grid);
  grid.clearMerges();
  grid.setRowCount(0);
  grid.setColumnCount(kAnnualColumns);
  grid.setRowCount(1 + static_cast<int>(table.rows.size()));
  grid.clear();
  for (int c = 0; c < kAnnualColumns; ++c) {
    grid.setColumnWidthTwips(c, annualColumnTwips(c));
    if (c > 0) grid.setColumnAlignment(c, ui::GridAlign::Right);
    grid.setText(0, c, table.headings[at(c)]);
  }
  const int employees = table.employeeCount();
  for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
    for (int c = 0; c < kAnnualColumns; ++c) {
      const QString& text = table.rows[at(r)][at(c)];
      if (!text.isEmpty()) grid.setText(r + 1, c, text);
    }
    // Only employee rows get the small type; the total row comes after them and keeps the grid's
    // size.
    if (r < employees) grid.setPointSize(r + 1, 0, 8);
  }
  // A table without rows leaves the heading alone in the grid, and then no row is fixed.
  grid.setFixedRows(grid.rowCount() > 1 ? 1 : 0);
  grid.setFixedColumns(1);
}

// ---- one employee's year

QString annualMonthLabel(const masters::YearMonth& m) {
  return QStringLiteral(" ") + QString::number(m.year) + QStringLiteral("年 ") + QString::number(m.month) +
         QStringLiteral("月");
}

std::array<QString, kAnnualColumns> annualEmployeeHeadings(const std::array<QString, files::kPayItemCount>& items) {
  // Takes the shared headings and replaces the first two, so the figure columns keep the same
  // order in both lists.
  std::array<QString, kAnnualColumns> h = annualHeadings(items);
  h[0] = QStringLiteral("労働月");
  h[1] = QStringLiteral("データ種別");
  return h;
}

AnnualEmployeeTable annualEmployeeTable(const AnnualYear& y, int employeeIndex) {
  AnnualEmployeeTable t;
  t.deptName = y.deptName;
  t.year = y.year;
  t.payItemNames = y.payItemNames;
  t.headings = annualEmployeeHeadings(y.payItemNames);
  t.caption = y.deptName + QStringLiteral("  ： ") + QStringLiteral(" ") + QString::number(y.year) +
              QStringLiteral(" 年の年間給料等");
  // Labelled before the index check, so the table without an employee still has its total row.
  auto& total = t.rows[at(kEmployeeYearRows - 1)];
  total[0] = annualTexts::kTotal;
  if (employeeIndex < 0 || employeeIndex >= static_cast<int>(y.employees.size())) return t;
  const AnnualEmployee& a = y.employees[at(employeeIndex)];
  t.employeeName = a.name;
  for (int m = 0; m < 12; ++m) {
    auto& row = t.rows[at(m)];
    const AnnualEmployeeMonth& em = a.months[at(m)];
    row[0] = annualMonthLabel(y.months[at(m)]);
    // A month that adds nothing shows only its label. One with withoutRow goes on: its kind is not
    // Confirmed, so it gets the calculated label, and its untouched items print as zeros.
    if (em.kind == AnnualMonthKind::None && !em.withoutRow) continue;
    row[1] = em.kind == AnnualMonthKind::Confirmed ? annualTexts::kConfirmedKind : annualTexts::kCalculatedKind;
    row[2] = em.dependantsText;
    row[3] = em.taxColumnText;
    for (int k = 3; k < kAnnualItems; ++k) row[at(k + 1)] = annualItemText(k, em.items[at(k)]);
  }
  // A zero sum leaves its cell empty, whereas the month rows above print their zeros.
  for (int k = 3; k < kAnnualItems; ++k)
    if (a.sums[at(k)] != 0) total[at(k + 1)] = annualItemText(k, a.sums[at(k)]);
  return t;
}

void fillAnnualEmployeeGrid(const AnnualEmployeeTable& table, ui::GridModel& grid) {
  ui::GridModel::Batch batch(grid);
  grid.clearMerges();
  grid.setRowCount(0);
  grid.setColumnCount(kAnnualColumns);
  // The row count is fixed at the heading plus 13, so one row can be fixed below without the check
  // fillAnnualGrid needs.
  grid.setRowCount(1 + kEmployeeYearRows);
  grid.clear();
  for (int c = 0; c < kAnnualColumns; ++c) {
    grid.setColumnWidthTwips(c, annualColumnTwips(c));
    // Column 1 holds the kind of data as text here, so right alignment starts one column later
    // than in fillAnnualGrid.
    if (c > 1) grid.setColumnAlignment(c, ui::GridAlign::Right);
    grid.setText(0, c, table.headings[at(c)]);
  }
  for (int r = 0; r < kEmployeeYearRows; ++r)
    for (int c = 0; c < kAnnualColumns; ++c)
      if (!table.rows[at(r)][at(c)].isEmpty()) grid.setText(r + 1, c, table.rows[at(r)][at(c)]);
  grid.setFixedRows(1);
  grid.setFixedColumns(1);
}

}  // namespace kotori::pay
