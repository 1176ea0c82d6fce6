/*
 * Works out net pay from the amounts in a NetPayInput and holds a separate decimal rounding
 * helper. computeNetPay() builds the wage and allowance totals, takes off insurance and transport
 * to get the taxable amount, asks the withholding tables for the tax, and subtracts down to the
 * net.
 */
#include "pay/netpay.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace kotori::pay {

// Only hourly pay uses payAndOvertime; monthly pay is the fixed wage. Daily pay leaves the switch
// for the final return: 8000 for 20 days gives 160000.
Decimal wageTotalBy(files::PayKind payType, const Decimal& payAndOvertime, const Decimal& monthlyWage,
                    const Decimal& dailyWage, int daysWorked) {
  switch (payType) {
    case files::PayKind::Hourly: return payAndOvertime;
    case files::PayKind::Monthly: return monthlyWage;
    case files::PayKind::Daily: break;
  }
  return dailyWage * daysWorked;
}

Decimal allowanceTotalOf(const Decimal& transportAmount, const std::array<Decimal, 3>& allowances) {
  Decimal sum = transportAmount;
  for (const Decimal& a : allowances) sum = sum + a;
  return sum;
}

std::int64_t wageTotalOf(const NetPayInput& in) {
  return wageTotalBy(in.payType, Decimal::whole(in.payTotal + in.overtimePay), Decimal::whole(in.monthlyWage),
                     Decimal::whole(in.dailyWage), in.daysWorked)
      .floor();
}

TaxFigure otsuTaxOf(std::int64_t amount, const QDate& payDate, const WithholdingTables& tables) {
  return tables.tax(TaxColumn::Otsu, amount, 0, payDate);
}

TaxFigure incomeTaxOf(std::int64_t taxableAmount, std::int16_t taxColumnKou, double dependants, bool noIncomeTax,
                      const QDate& payDate, const WithholdingTables& tables) {
  // Returns a real zero rather than a missing figure, so computeNetPay() still produces a net pay.
  if (noIncomeTax || taxableAmount <= 0) return TaxFigure::of(0);
  // Only the value 1 selects Kou; other values use Otsu.
  return tables.tax(taxColumnKou == 1 ? TaxColumn::Kou : TaxColumn::Otsu, taxableAmount, dependants, payDate);
}

NetPayResult computeNetPay(const NetPayInput& in, const WithholdingTables& tables) {
  NetPayResult r;
  r.wageTotal = wageTotalOf(in);
  r.allowanceTotal = allowanceTotalOf(Decimal::whole(in.transportAmount),
                                      {Decimal::whole(in.allowances[0]), Decimal::whole(in.allowances[1]),
                                       Decimal::whole(in.allowances[2])})
                         .floor();
  for (std::int64_t a : in.insuranceAmounts) r.insuranceTotal += a;
  for (std::int64_t a : in.deductionAmounts) r.deductionTotal += a;
  r.grossPay = r.wageTotal + r.allowanceTotal;
  // Transport is part of gross pay but not taxed. A wage of 200000, transport of 10000 and
  // allowances of 5000 make 215000 gross; with insurance of 30000, 175000 is taxable.
  r.taxableAmount = r.grossPay - r.insuranceTotal - in.transportAmount;
  const TaxFigure tax = incomeTaxOf(r.taxableAmount, in.taxColumnKou, in.dependants, in.noIncomeTax, in.payDate, tables);
  r.incomeTax = tax.tax;
  r.taxProblem = tax.problem;
  // Without a tax figure the net pay stays unset and taxProblem carries the reason.
  if (r.incomeTax) r.netPay = r.grossPay - r.insuranceTotal - *r.incomeTax - r.deductionTotal;
  return r;
}

namespace {

// Division truncates towards zero, so a negative inexact quotient is lowered by one: -7 / 2 gives
// -4. b must be positive.
__int128 floorDiv(__int128 a, __int128 b) {
  __int128 q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}

__int128 pow10(int n) {
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

// Keeps digits - 1 decimals: 1.25 with digits 2 gives k = 12, d = 5 and so 1.3, while -1.25 gives
// k = -13 and so -1.2.
float roundToDigits(float value, int digits, ui::Dialogs* dialogs) {
  if (digits < 1) {
    if (dialogs) dialogs->message(QStringLiteral("桁数は1以上にして下さい"));
    return 0;
  }
  if (!std::isfinite(value) || value == 0) return value;
  // The value's shortest decimal form: mantissa × 10^exponent.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  bool negative = false;
  std::int64_t mantissa = 0;
  int exponent = 0;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') { negative = true; ++i; }
  bool afterPoint = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') { afterPoint = true; continue; }
    mantissa = mantissa * 10 + (text[i] - '0');
    if (afterPoint) --exponent;
  }
  if (i < text.size()) {
    int e = 0;
    // from_chars does not accept a plus sign, so it is skipped.
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), e);
    exponent += e;
  }
  if (negative) mantissa = -mantissa;

  // N = value × 10^digits; k = Int(N / 10); the remainder d = N − 10k in [0, 10).
  const int p = exponent + digits;
  if (p >= 1) return value;  // nothing beyond the kept decimals
  if (p < -18) return 0;     // far below the last kept unit
  // q can reach 10^18 and is multiplied by 10 below, which needs 128 bits.
  const __int128 q = pow10(-p);  // N = mantissa / q
  const __int128 k = floorDiv(mantissa, 10 * q);
  const __int128 rest = mantissa - k * 10 * q;  // d = rest / q
  __int128 d = rest / q;
  const __int128 fraction = rest - d * q;
  // d may become 10, which still carries correctly: 12.996 with digits 1 has k = 12 and gives 13.
  if (2 * fraction > q || (2 * fraction == q && d % 2 == 1)) ++d;  // to the nearest, halves to even
  const __int128 kept = d <= 4 ? k : k + 1;
  return static_cast<float>(static_cast<double>(kept) / std::pow(10.0, digits - 1));
}

}  // namespace kotori::pay
