#pragma once
// The annual pay lists (年間給料, 個人年間給料): a year of pay of a department,
// month by month for every employee of its roster.
//
// Each of the twelve work months is the payroll list's month: its period from
// the one period loader, its confirmed pay, and the payroll list's own
// computation (buildPayrollTable), so an employee's month is the same figure
// here as in the payroll list. A confirmed month gives the confirmed record's
// figures; any other month the computed ones, except a month whose period
// has not begun yet (on today's date) or ended before the employee's hire
// date, which adds nothing. The year runs January to December, or December
// of the year before to November when the department pays in the month after
// the period closes (kyday.dat).
//
// Amounts are whole yen and times whole seconds in 64 bits: the texts are
// plain digits, never an exponent form, and times " h: m" without limit.
#include "files/confirmedpay.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "masters/payperiod.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "pay/withholding.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kotori::ui {
class GridModel;
}

namespace kotori::pay {

namespace annualTexts {
inline const QString kInitialCaption = QStringLiteral("給料一覧～タイムカードデータからの給料一覧～");
inline const QString kTotal = QStringLiteral("合計");
inline const QString kConfirmedKind = QStringLiteral("確定給料");
inline const QString kCalculatedKind = QStringLiteral("計算");
}  // namespace annualTexts

inline constexpr int kAnnualColumns = 27;  // grid columns of the all-employee list
inline constexpr int kAnnualItems = 26;    // figure items k = 0..25 (grid column k + 1)

// The figure items: k = 0 the confirmed months, 1 and 2 texts (dependants,
// 甲/乙), 3 days worked, 4 work time and 5 outing time (seconds), 6 base pay,
// 7 transport, 8..10 allowances, 11 allowance total, 12 gross, 13..16
// insurances, 17 insurance total, 18 taxable, 19 income tax, 20..23
// deductions, 24 deduction total, 25 net pay.
using AnnualItems = std::array<std::int64_t, kAnnualItems>;
inline bool isAnnualTimeItem(int k) { return k == 4 || k == 5; }

// A month's figures as items (k = 0 and the text items stay 0).
AnnualItems annualItemsOf(const PayrollFigures& figures);

enum class AnnualMonthKind {
  None,       // nothing for the month
  Confirmed,  // the confirmed pay
  Computed    // computed from the attendance month files
};

struct AnnualEmployeeMonth {
  AnnualMonthKind kind = AnnualMonthKind::None;
  AnnualItems items{};
  bool taxMissing = false;  // computed without a readable tax table: no tax, no net
  // A begun month of the employee's time without an attendance row (a
  // retired employee's): nothing to sum, shown in the employee's own list as
  // 計算 with 0 throughout.
  bool withoutRow = false;
  // 扶養家族 and 申告 of the month: the confirmed record's, else the roster's.
  QString dependantsText;
  QString taxColumnText;
};

struct AnnualEmployee {
  int rosterIndex = 0;
  std::int32_t id = 0;
  QString name;
  QString nameLabel;       // 名前(略称)
  QString dependantsText;  // 扶養家族
  QString taxColumnText;   // 甲 or 乙
  std::array<AnnualEmployeeMonth, 12> months;
  AnnualItems sums{};      // the year; k = 0 the confirmed months
};

struct AnnualYear {
  QString deptName;
  int year = 0;             // the year shown
  bool payNextMonth = false;  // December of the year before to November
  std::array<masters::YearMonth, 12> months{};
  std::array<QString, files::kPayItemCount> payItemNames;
  std::vector<AnnualEmployee> employees;  // roster order, retired ones included
  AnnualItems totals{};     // over the employees
  QStringList damaged;      // files that exist but could not be read
  QStringList taxProblems;  // tax tables that could not be read
  QStringList leftOut;      // employees some month's period could not give a row (periodLoadTexts)
};

// The twelve work months of a year.
std::array<masters::YearMonth, 12> annualMonths(int year, bool payNextMonth);

// Builds the year of a department read by readPayrollDepartment. today
// decides which months have begun. progress, when given, is called after each
// month with (months done, 12).
AnnualYear buildAnnualYear(const files::DataFolder& folder, const PayrollDepartment& dept, int year, const QDate& today,
                           const WithholdingTables& tables,
                           const std::function<void(int done, int total)>& progress = {});

// ---- texts

// Plain digits with a minus sign when negative.
QString annualNumberText(std::int64_t value);
// Hours and two-digit minutes after one blank (a minus sign for a negative
// time): 162 h is " 162:00", 7 h 45 " 7:45".
QString annualTimeText(std::int64_t seconds);
// The CSV files' form of such a text: hours and minutes, each after one
// blank (a minus sign for a negative time): " 162: 0", " 7: 45", "-3:-5".
// Any other text as it is.
QString annualCsvTimeText(const QString& shown);
// The text of item k (times for 4 and 5).
QString annualItemText(int k, std::int64_t value);

// The window caption and the title of the prints and the CSV: the department,
// "  ： ", the year after one blank and " 年の年間給料等合計額".
QString annualCaption(const QString& deptName, int year);

// The 27 headings with the department's pay-item names.
std::array<QString, kAnnualColumns> annualHeadings(const std::array<QString, files::kPayItemCount>& payItemNames);
// Column widths in twips: 0 is 1500, 1..21 1000, 22..26 the grid's default.
int annualColumnTwips(int column);

// The all-employee table as the grid, the print and the CSV show it
// (CellTexts): row i the employee i, the last row 合計. cells[c] is grid
// column c. A total of 0 leaves its cell empty; a negative one is shown.
struct AnnualTable {
  QString caption;
  QString deptName;
  int year = 0;
  std::array<QString, files::kPayItemCount> payItemNames;
  std::array<QString, kAnnualColumns> headings;
  std::vector<std::array<QString, kAnnualColumns>> rows;  // employees, then 合計
  int employeeCount() const { return static_cast<int>(rows.size()) - 1; }
};
AnnualTable annualTable(const AnnualYear& year);

// Shows the table: headings as the fixed row, the name cells in 8 point.
void fillAnnualGrid(const AnnualTable& table, ui::GridModel& grid);

// ---- one employee's year (個人年間給料)

inline constexpr int kEmployeeYearRows = 13;  // the twelve months, then 合計

// " 2006年 12月".
QString annualMonthLabel(const masters::YearMonth& month);
// The 27 headings: 労働月, データ種別, then those of the all-employee list.
std::array<QString, kAnnualColumns> annualEmployeeHeadings(const std::array<QString, files::kPayItemCount>& payItemNames);

// One employee's twelve months and 合計 as the grid, the print and the CSV
// show them. cells[c] is grid column c: 0 the month, 1 確定給料 or 計算 (empty
// for a month that adds nothing), 2 and 3 the month's dependants and 甲/乙,
// 4..26 the month's figures (empty for a month that adds nothing).
struct AnnualEmployeeTable {
  QString caption;
  QString deptName;
  QString employeeName;  // empty: no employee shown
  int year = 0;
  std::array<QString, files::kPayItemCount> payItemNames;
  std::array<QString, kAnnualColumns> headings;
  std::array<std::array<QString, kAnnualColumns>, kEmployeeYearRows> rows{};
};
// employeeIndex outside the year's employees gives the table without an
// employee: headings of the department, every row empty but 合計.
AnnualEmployeeTable annualEmployeeTable(const AnnualYear& year, int employeeIndex);
void fillAnnualEmployeeGrid(const AnnualEmployeeTable& table, ui::GridModel& grid);

}  // namespace kotori::pay
