#pragma once
// The payroll list (給料一覧): the month's pay of every employee of a
// department in one table of 43 columns, grouped by employment form with a
// subtotal row per form and a 合計 row, each employee row either taken from
// the confirmed pay of the month or calculated by the pay engine.
//
// buildPayrollTable works out the whole table as plain data: the grid's
// rows with each employee's figures and each group's sums, and what the
// transfer run reads (NetPays, PayslipEmployeeIds). The grid, the slips, the
// prints and the CSV files each write their texts from the rows' figures;
// the window only shows it (fillPayrollGrid).
//
// Amounts are whole yen and durations whole seconds (the engine's minutes ×
// 60, a confirmed record's fractions of a day rounded to the second), so
// every sum is exact; texts hold plain digits, never an exponent form.
#include "files/closingdays.h"
#include "files/confirmedpay.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "pay/paydept.h"
#include "pay/stampexceptions.h"
#include "pay/payengine.h"
#include "pay/timecardperiod.h"
#include "pay/withholding.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::ui {
class GridModel;
}

namespace kotori::pay {

namespace payrollTexts {
inline const QString kInitialCaption = QStringLiteral("給料一覧～タイムカードデータからの給料一覧～");
inline const QString kRangeReversed = QStringLiteral("計算期間の順序が逆になっています。");
inline const QString kRangeOutside = QStringLiteral("計算期間が範囲外です");
inline const QString kDeleted = QStringLiteral("名簿削除");
inline const QString kTotal = QStringLiteral("合計");
// A group's or the total's 所得税 and 差引支給額 that leave out an employee
// with no tax figure: no sum is shown as if whole.
inline const QString kNotWhole = QStringLiteral("不明");
inline const QString kConfirmedKind = QStringLiteral("確定給料");
inline const QString kCalculatedKind = QStringLiteral("計算");
}  // namespace payrollTexts

inline constexpr int kPayrollColumns = 43;        // grid columns
inline constexpr int kListCellColumns = 61;       // list texts, ListColumn 0..60
// Where the department's pay-item names stand: the three allowances, the
// four deductions, the four insurance items.
inline constexpr int kAllowanceItems = 0;
inline constexpr int kDeductionItems = 3;
inline constexpr int kInsuranceItems = 7;

// The grid columns of the list.
enum PayrollColumn : int {
  ColName = 0,
  ColWageSetting = 1,     // 給料設定: the wage description
  ColForm = 2,            // 従業形態
  ColKind = 3,            // データ種別
  ColDependants = 4,
  ColTaxColumn = 5,       // 申告: 甲 or 乙
  ColDaysWorked = 6,
  ColWorkTime = 7,
  ColOutingTime = 8,
  ColBaseWage = 9,        // 基本給
  ColTransport = 10,
  ColAllowances = 11,     // 11..13
  ColAllowanceTotal = 14,
  ColGrossPay = 15,
  ColInsurance = 16,      // 16..19
  ColInsuranceTotal = 20,
  ColTaxable = 21,
  ColIncomeTax = 22,
  ColDeductions = 23,     // 23..26
  ColDeductionTotal = 27,
  ColNetPay = 28,
  ColBandTimes = 29,      // 29..33
  ColOvertimeTime = 34,
  ColWorkHours = 35,      // the decimal hours of 7, 8 and 29..34
  ColOutingHours = 36,
  ColBandHours = 37,      // 37..41
  ColOvertimeHours = 42,
};

// The list columns: a row's texts as the prints and the CSV files show them
// (payrollListCells). 2..32 are the columns that add up; an employee row
// keeps its band and overtime times only as decimal hours.
enum ListColumn : int {
  ListName = 0,           // the name, 名簿削除 or 合計
  ListForm = 1,           // the form name; the persons of a group row
  ListDependants = 2,
  ListTaxColumn = 3,
  ListDaysWorked = 4,
  ListWorkTime = 5,
  ListOutingTime = 6,
  ListBaseWage = 7,
  ListTransport = 8,
  ListAllowances = 9,     // 9..11
  ListAllowanceTotal = 12,
  ListGrossPay = 13,
  ListInsurance = 14,     // 14..17
  ListInsuranceTotal = 18,
  ListTaxable = 19,
  ListIncomeTax = 20,
  ListDeductions = 21,    // 21..24
  ListDeductionTotal = 25,
  ListNetPay = 26,
  ListBandTimes = 27,     // 27..31, group and total rows only
  ListOvertimeTime = 32,  // group and total rows only
  ListNumber = 40,        // the employee number; a group row's label
  ListWageSetting = 41,   // the wage description
  ListWorkHours = 51,     // decimal hours
  ListOutingHours = 52,
  ListBandHours = 53,     // 53..57
  ListOvertimeHours = 58,
  // An employee row with days whose stamps do not pair: those days and the
  // stamps missing, "1月21日再入 1月22日退出" (empty when none).
  ListStampExceptions = 59,
  kFirstSummedColumn = ListDependants,
  kLastSummedColumn = ListOvertimeTime,
};

// The rows a payroll list was made for: employees, group rows and the 合計
// row together. A longer list is still built whole (nobody may drop out of
// the totals or the transfer), and says so.
inline constexpr int kPayrollRowLimit = 1001;

// ---- texts of numbers and durations

// The duration text of the list: the hours (24 per whole day, may pass 24)
// with one leading blank (a minus sign when negative), ":" and two-digit
// minutes: 8 h 30 is " 8:30", 27 h 5 is " 27:05", 0 is " 0:00".
QString durationText(std::int64_t seconds);
// The form the list's CSV files write such a text in, a blank after the
// colon (" 8: 30", "-1: 05"); any other text as it is.
QString durationCsvText(const QString& shown);
// Decimal hours: the hours plus the minutes' hundredths of an hour cut, not
// rounded, in plain digits: 8 h 20 is "8.33", 7 h 59 "7.98", 24 h "24".
QString decimalHoursText(std::int64_t seconds);
// A Single fraction of a day (a confirmed record's times) to the nearest
// second, so a value less than half a second short of a day is the day.
std::int64_t secondsOfDays(double days);
// The shortest plain text of a Single (the general text of the payslip's
// raw times and amounts): 0.3333333 for 8 hours, 1500, never an exponent.
QString singleText(float value);
// "\###,###": money of the payslip texts; 0 shows nothing (no yen sign alone).
QString moneyText(std::int64_t yen);
// The signed rule: one leading blank before a number of 0 or more.
QString signedText(std::int64_t value);

// ---- layout

// The 43 grid headings with the department's pay-item and band names.
std::array<QString, kPayrollColumns> payrollHeadings(const std::array<QString, files::kPayItemCount>& payItemNames,
                                                     const std::array<QString, files::kBandNameCount>& bandNames);
// Column widths in twips: 0 and 1 are 1500, 2..34 1000, 35..42 1500.
int payrollColumnTwips(int column);
// The list column of each grid column (-1 for データ種別, which has none).
int listColumnOfGridColumn(int column);

// ---- the month and its sub-range

// The pay period as the list's caption, prints and CSV name it, numbers with
// their leading blank: " 2007 年  6 月" for month end, " 2007 年  5 月～ 6 月"
// with a closing day, " 2006 年  12 月～ 2007 年  1 月" for a January; the
// months of the period's first and last days.
QString payrollPeriodText(int workYear, int workMonth, int closingDay);
// The window caption of a month table: the department, "  ： " and the period.
QString payrollCaption(const QString& deptName, int workYear, int workMonth, int closingDay);

// One of the six spinners of the 期間計算 frame: its value between bottom and
// top (top may be below bottom: the January month spinner runs 12 to 1).
struct Spinner {
  int value = 0;
  int bottom = 0;
  int top = 0;
  int minimum() const { return std::min(bottom, top); }
  int maximum() const { return std::max(bottom, top); }
};
// A press on an arrow: the up arrow (delta > 0) moves toward top, the down
// arrow toward bottom, never past either end.
void stepSpinner(Spinner& s, int delta);
struct RangeSpinners {
  std::array<Spinner, 2> year, month, day;  // [0] the start, [1] the end
};
// The spinners after a department choice or a month move: the start and end
// of the whole period (masters/payperiod.h). The day spinners reach every day
// of the period, also the days after the previous month's length when the
// closing day is 28 to 30.
RangeSpinners rangeSpinners(int workYear, int workMonth, int closingDay);

// The day of a year, month and day as the date arithmetic counts it: a day
// past the month's end runs on into the next month (2 月 30 日 is 3 月 2 日 in
// a common year).
QDate normalisedDate(int year, int month, int day);

// The period columns the calculated rows count, 1-based, both included.
struct CalcRange {
  int first = 1;
  int last = 0;
};
struct RangeCheck {
  std::optional<CalcRange> range;  // set when the dates are accepted
  QString message;                 // else one of the two messages
};
// 期間給与計算: the columns of start..end in a period whose columns are given.
RangeCheck checkCalcRange(const QDate& start, const QDate& end, const std::vector<PeriodColumn>& columns);

// ---- one day's split (the time-record list and its CSV)

// One day's work and break per band and its overtime: 実労 is the sum of
// work, 休憩 the sum of breaks (outing and automatic break), 残業 overtime.
struct DaySplit {
  std::array<int, kBands> work{};    // minutes per band after outings and the automatic break
  std::array<int, kBands> breaks{};  // outing plus the automatic break taken from the band
  int overtime = 0;                  // the work above the department's overtime threshold
  int workTotal() const;
  int breakTotal() const;
};
// The same day computation as the pay (rounding, outing, automatic break),
// with the overtime step. order is bandOrderOf(settings).
DaySplit splitDay(const DayStamps& stamps, int dayMark, const files::TimeBandSettings& settings,
                  const BandOrder& order, std::int16_t timeRounding);

// ---- the table

enum class PayrollRowKind { Employee, Group, Total, Deleted };

// The figures of one employee's month as the list's row holds them, in whole
// yen, days and seconds: what the annual lists add up month by month, so an
// employee's month is one figure wherever it is shown. Every output of the
// list (grid, slips, prints, CSV files) writes its texts from these.
struct PayrollFigures {
  std::int64_t daysWorked = 0;
  std::int64_t workSeconds = 0;    // 労働時間
  std::int64_t outingSeconds = 0;  // 外出時間
  std::int64_t wageTotal = 0;      // 基本給
  std::int64_t transport = 0;      // 交通費
  std::array<std::int64_t, 3> allowances{};  // pay items 0..2
  std::int64_t allowanceTotal = 0;
  std::int64_t grossPay = 0;
  std::array<std::int64_t, 4> insurance{};   // pay items 7..10
  std::int64_t insuranceTotal = 0;
  std::int64_t taxableAmount = 0;
  // No figure when the tax table in force could not be read.
  std::optional<std::int64_t> incomeTax;
  std::array<std::int64_t, 4> deductions{};  // pay items 3..6
  std::int64_t deductionTotal = 0;
  std::optional<std::int64_t> netPay;
  // Sums: an employee they add up has no tax figure, so their 所得税 and
  // 差引支給額 are not whole (shown as payrollTexts::kNotWhole).
  bool taxNotWhole = false;

  double dependants = 0;     // 扶養家族
  bool taxColumnKou = false; // 申告: 甲, else 乙
  // How a calculated month shows its base wage: (月) and (日) before a
  // monthly and a daily wage; a confirmed month shows the plain amount.
  files::PayKind payKind = files::PayKind::Hourly;
  // False where the row shows no tax: a department without income tax, a
  // 甲 amount below 88,000 yen.
  bool taxListed = true;
  std::array<std::int64_t, kBands> bandSeconds{};  // the five bands' work
  std::int64_t overtimeSeconds = 0;                // 残業対象
  std::array<std::int64_t, kBands> bandPay{};      // yen per band
  std::int64_t holidayPay = 0;                     // the holiday premium
  std::int64_t saturdayPay = 0;                    // the Saturday premium
  std::int64_t overtimePay = 0;
  // A confirmed record's holiday and Saturday amounts added as the Singles
  // it keeps them in: its slip shows that sum in the Single's plain text.
  std::optional<float> recordedPremium;
  // The slip's times as Single fractions of a day, the form a confirmed
  // record keeps them in (a calculated month's minutes over 1440): the
  // slip's hours and minutes are read from these.
  struct SlipDays {
    std::array<float, kBands> bands{};
    float work = 0;  // the five bands together
    float holiday = 0;
    float saturday = 0;
    float overtime = 0;
  } slipDays;
  // A calculated row shows 交通費, the three allowances and the four
  // deductions as the employee's record holds them (交通費 of a wage not
  // paid monthly as the engine's exact amount, a fraction of a yen kept);
  // the figures above are their whole yen.
  struct EnteredAmounts {
    QString transport;
    std::array<QString, 3> allowances;
    std::array<QString, 4> deductions;
  };
  std::optional<EnteredAmounts> entered;
};

// A confirmed month's figures: the record's own amounts; the transport is
// what its allowance total holds beyond the three allowances, so the month
// adds up to its gross pay.
PayrollFigures confirmedPayFigures(const files::ConfirmedPayRecord& record);

struct PayrollRow {
  PayrollRowKind kind = PayrollRowKind::Employee;
  std::int32_t employeeId = 0;  // employee and deleted rows: the attendance row's ID
  int rosterIndex = -1;         // employee rows: index in the roster
  bool confirmed = false;       // from the confirmed pay
  // A calculated row one of whose counted days has one or three stamps (a
  // stamp forgotten), or any row with a day whose stamps do not pair: shown
  // in the timecard's light red.
  bool oddStamps = false;
  // The days whose stamps do not pair: over the counted range of a
  // calculated row, the record's own stamps of a confirmed one. Its kind
  // reads "計算※" or "確定給料※", and 全銀データ作成 names them first.
  std::vector<StampException> exceptions;
  QString name;         // employee rows
  QString number;       // employee rows: the employee number
  QString wageSetting;  // employee rows: the wage description
  QString form;         // employee rows: the form name (empty: none); group rows: the form
  int persons = 0;      // group and total rows: the employees they count
  PayrollFigures figures{};  // employee rows: the month's figures
  // Group and total rows: the sums of the employee figures they add up, as
  // the list counts them (a tax or net pay the row does not show is not added).
  PayrollFigures sums{};
};

// The figures a row shows: an employee's month, a group's or the total's sums.
const PayrollFigures& shownFigures(const PayrollRow& row);
// The 43 grid texts of a row.
std::array<QString, kPayrollColumns> payrollGridCells(const PayrollRow& row);
// The texts of a row by ListColumn, as the prints and the CSV files show
// them. 2..32 are the columns that add up; an employee row keeps its band
// and overtime times only as decimal hours.
std::array<QString, kListCellColumns> payrollListCells(const PayrollRow& row);

// What the list is built from: the department as read, the loaded period and
// the month's confirmed pay.
struct PayrollInputs {
  QString deptName;
  // The department's pay settings: roster, bands and income-tax switch,
  // closing day, pay day, the stamp rounding.
  const PayDepartment* dept = nullptr;
  const files::EmploymentFormList* forms = nullptr;
  std::array<QString, files::kPayItemCount> payItemNames;
  const TimecardPeriod* period = nullptr;
  const files::ConfirmedPayMonth* confirmed = nullptr;
  const WithholdingTables* tables = nullptr;
  std::optional<CalcRange> range;  // the sub-range; none: the whole period
  // The present moment, for a shift still open (pay/stampexceptions.h);
  // invalid: every day has ended.
  QDateTime now;
};

struct PayrollTable {
  QString caption;
  std::array<QString, kPayrollColumns> headings;
  // What the prints and the CSV name: the department, the month the period
  // ends in, the closing day as the list holds it (31: month end, also for
  // a department whose closing day is 0), the pay-item and band names.
  QString deptName;
  int workYear = 0;
  int workMonth = 0;
  int closingDay = 31;
  std::array<QString, files::kPayItemCount> payItemNames;
  std::array<QString, files::kBandNameCount> bandNames;
  std::vector<PayrollRow> rows;  // grid rows 1.. (row 0 holds the headings)

  // The ID of each listed employee's slip, in list order (the employee rows).
  std::vector<std::int32_t> payslipEmployeeIds;
  // Net pay by roster index: 0 for an employee not listed; none when the
  // tax table in force could not be read (the row shows no tax and no net).
  std::vector<std::optional<std::int64_t>> netPays;
  int listedCount = 0;       // employee rows, roster-deleted ones included
  int listEmployeeCount = 0; // the employees with a slip
  int periodFirstYear = 0;
  int periodFirstMonth = 0;
  CalcRange range;           // the columns the calculated rows counted

  // Tax tables that could not be read (one message each).
  QStringList taxProblems;
  // The message of a list longer than kPayrollRowLimit rows; empty otherwise.
  QString rowLimitNotice;
};

PayrollTable buildPayrollTable(const PayrollInputs& inputs);

// The employee rows' days whose stamps do not pair, by name, in list order.
std::vector<NamedExceptions> payrollExceptions(const PayrollTable& table);
// The same looked at again at in.now, for a question asked later than the
// table was built (the table's rows and range, the inputs' stamps).
std::vector<NamedExceptions> payrollExceptions(const PayrollTable& table, const PayrollInputs& in);
// The text of such days: "1月21日再入 1月22日退出".
QString exceptionDaysText(const std::vector<StampException>& days);

// The 合計 row (the table's last), or null when the table has none.
const PayrollRow* payrollTotalRow(const PayrollTable& table);
// The employee rows with a slip: the first listEmployeeCount employee rows,
// in list order.
std::vector<const PayrollRow*> payslipRowsOf(const PayrollTable& table);

// Shows the table in the grid: headings as the fixed row, column 0 fixed,
// widths, font size 8 in column 0 of employee rows, light red rows with a
// forgotten stamp, whose cells name its days as a tooltip, as the CSV does:
// "打刻漏れ:1月21日再入".
void fillPayrollGrid(const PayrollTable& table, ui::GridModel& grid);

}  // namespace kotori::pay
