#pragma once
// Gross pay, taxable amount, withholding income tax and net pay of one
// employee's pay period, from the period's wages (the pay engine's results)
// and the insurance and deduction amounts the user keeps on the timecard.
//
//   wage total     時給: the day pays + the overtime pay; 月給: the monthly
//                  wage; 日給: the daily wage × the days worked
//   allowances     transport + the three allowances (手当て合計)
//   gross          wage total + allowances                  (支給額合計)
//   taxable        gross − insurance − transport            (課税対象額)
//   tax            by the table in force on the pay date    (所得税)
//   net            gross − insurance − tax − deductions     (差し引き支給額)
//
// The transport allowance is the only allowance kept out of the tax. Every
// amount is whole yen.
#include "files/employees.h"
#include "pay/paydecimal.h"
#include "pay/withholding.h"
#include "ui/dialogs.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kotori::pay {

// What the gross, tax and net of a period are computed from.
struct NetPayInput {
  files::PayKind payType = files::PayKind::Hourly;  // PayType
  std::int64_t payTotal = 0;      // PayTotal: the day pays of the period, without overtime
  std::int64_t overtimePay = 0;   // OvertimePay: the overtime premiums of the period
  std::int64_t monthlyWage = 0;   // MonthlyWage (月給)
  std::int64_t dailyWage = 0;     // DailyWage (日給)
  int daysWorked = 0;             // DaysWorked
  std::int64_t transportAmount = 0;           // TransportAmount: the period's transport allowance
  std::array<std::int64_t, 3> allowances{};   // 手当て1..3
  std::array<std::int64_t, 4> insuranceAmounts{};  // the four insurance amounts
  std::array<std::int64_t, 4> deductionAmounts{};  // the four other deductions
  std::int16_t taxColumnKou = 0;  // TaxColumnKou: 1 甲, anything else 乙
  double dependants = 0;          // Dependants as stored (rounded half to even for the tax)
  bool noIncomeTax = false;       // NoIncomeTax: the department withholds no income tax
  QDate payDate;                  // the day the pay is paid (payDateOf)
};

struct NetPayResult {
  std::int64_t wageTotal = 0;       // 合計
  std::int64_t allowanceTotal = 0;  // 手当て合計
  std::int64_t insuranceTotal = 0;  // 保険等合計
  std::int64_t deductionTotal = 0;  // 控除合計
  std::int64_t grossPay = 0;        // 支給額合計
  std::int64_t taxableAmount = 0;   // 課税対象額
  // No figure when the tax table in force is missing or damaged; taxProblem
  // then says which (for a message), and the net pay has no figure either.
  std::optional<std::int64_t> incomeTax;  // 所得税
  std::optional<std::int64_t> netPay;     // 差し引き支給額
  QString taxProblem;
};

// The wage total of a period by wage type (合計), exact: 時給 the day pays
// plus the overtime pay, 月給 the monthly wage, 日給 the daily wage × the days
// worked. The pay engine and the net pay both take it from here.
Decimal wageTotalBy(files::PayKind payType, const Decimal& payAndOvertime, const Decimal& monthlyWage,
                    const Decimal& dailyWage, int daysWorked);
// 手当て合計: the period's transport allowance plus the three allowances.
Decimal allowanceTotalOf(const Decimal& transportAmount, const std::array<Decimal, 3>& allowances);

// The wage total of the period by the employee's wage type (合計).
std::int64_t wageTotalOf(const NetPayInput& in);

// Gross, taxable, tax and net; running it again on the same input gives the
// same result.
NetPayResult computeNetPay(const NetPayInput& in, const WithholdingTables& tables);

// The withholding tax of one taxable amount: 0 when the department
// withholds none or the amount is 0 or less, else the 甲 or 乙 column of the
// table in force on the pay date.
TaxFigure incomeTaxOf(std::int64_t taxableAmount, std::int16_t taxColumnKou, double dependants, bool noIncomeTax,
                      const QDate& payDate, const WithholdingTables& tables);

// The 乙 column tax of a monthly amount (after social insurance) paid on
// payDate; the payroll list, the annual lists and the second timecard share it.
TaxFigure otsuTaxOf(std::int64_t amount, const QDate& payDate, const WithholdingTables& tables);

// Rounds value to digits − 1 decimal places, upwards when what lies beyond
// is more than 0.45 of the last kept unit: roundToDigits(2.46, 1) is 3,
// roundToDigits(2.45, 1) is 2, roundToDigits(1234.56, 2) is 1234.6. The
// value is taken at its shortest decimal form and the rounding is exact.
// digits below 1 show "桁数は1以上にして下さい" (when dialogs is given) and give 0.
float roundToDigits(float value, int digits, ui::Dialogs* dialogs = nullptr);

}  // namespace kotori::pay
