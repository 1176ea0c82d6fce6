// Gross pay, taxable amount, tax and net pay of a period, and the shared
// rounding to a number of digits.
#include <gtest/gtest.h>

#include "test_support.h"

#include "pay/netpay.h"
#include "ui/scripteddialogs.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::pay;
using files::PayKind;

namespace {

const WithholdingTables& tables() {
  static const WithholdingTables t(
      QFileInfo(QStringLiteral(KOTORI_DATA_TOOL)).absolutePath() + QStringLiteral("/share/kotori/withholding"),
      QStringLiteral(KOTORI_FIXTURES "/tax.csv"));
  return t;
}

}  // namespace

// One employee of each wage type; taxes from the 2020 edition (pay date in
// 2024): 甲 139,400 yen with one dependant 1,050; 乙 233,500 yen 31,300.
TEST(NetPay, GrossTaxableAndNetForEachWageType) {
  NetPayInput hourly;
  hourly.payType = PayKind::Hourly;
  hourly.payTotal = 150000;
  hourly.overtimePay = 5000;  // an hourly wage total includes the overtime premiums
  hourly.monthlyWage = 999999;  // not used for an hourly employee
  hourly.transportAmount = 10000;
  hourly.allowances = {3000, 2000, 0};
  hourly.insuranceAmounts = {8000, 12000, 0, 600};
  hourly.deductionAmounts = {1000, 0, 0, 500};
  hourly.taxColumnKou = 1;
  hourly.dependants = 1;
  hourly.payDate = QDate(2024, 5, 25);

  NetPayInput monthly;
  monthly.payType = PayKind::Monthly;
  monthly.payTotal = 123456;  // the band pays and the overtime pay are only shown
  monthly.overtimePay = 4567;
  monthly.monthlyWage = 250000;
  monthly.transportAmount = 15000;
  monthly.allowances = {5000, 0, 0};
  monthly.insuranceAmounts = {12000, 8000, 0, 1500};
  monthly.deductionAmounts = {2000, 0, 0, 0};
  monthly.taxColumnKou = 0;
  monthly.dependants = 2;  // the 乙 column has no dependants
  monthly.payDate = QDate(2024, 5, 25);

  NetPayInput daily;
  daily.payType = PayKind::Daily;
  daily.payTotal = 70000;
  daily.dailyWage = 8000;
  daily.daysWorked = 12;
  daily.transportAmount = 6000;
  daily.insuranceAmounts = {4000, 0, 0, 0};
  daily.taxColumnKou = 1;
  daily.noIncomeTax = true;  // the department withholds no income tax
  daily.payDate = QDate(2024, 5, 25);

  struct Expected {
    const NetPayInput* in;
    std::int64_t wage, allowances, insurance, deductions, gross, taxable, tax, net;
  };
  const Expected cases[] = {
      {&hourly, 155000, 15000, 20600, 1500, 170000, 139400, 1050, 146850},
      {&monthly, 250000, 20000, 21500, 2000, 270000, 233500, 31300, 215200},
      {&daily, 96000, 6000, 4000, 0, 102000, 92000, 0, 98000},
  };
  for (const Expected& e : cases) {
    const NetPayResult r = computeNetPay(*e.in, tables());
    SCOPED_TRACE(static_cast<int>(e.in->payType));
    EXPECT_EQ(r.wageTotal, e.wage);
    EXPECT_EQ(r.allowanceTotal, e.allowances);
    EXPECT_EQ(r.insuranceTotal, e.insurance);
    EXPECT_EQ(r.deductionTotal, e.deductions);
    EXPECT_EQ(r.grossPay, e.gross);
    EXPECT_EQ(r.taxableAmount, e.taxable);
    EXPECT_EQ(r.incomeTax, e.tax);
    EXPECT_EQ(r.netPay, e.net);
    EXPECT_TRUE(r.taxProblem.isEmpty());
    // Running it again gives the same figures.
    const NetPayResult again = computeNetPay(*e.in, tables());
    EXPECT_EQ(again.netPay, r.netPay);
    EXPECT_EQ(again.incomeTax, r.incomeTax);
  }
}

// Transport raises the gross pay but not the taxable amount; the older
// method for a pay date in 2008.
TEST(NetPay, TransportStaysOutOfTheTaxAndTheOlderMethodBefore2020) {
  NetPayInput in;
  in.payTotal = 100000;
  in.transportAmount = 10000;
  in.allowances = {5000, 0, 0};
  in.insuranceAmounts = {8000, 0, 0, 0};
  in.taxColumnKou = 1;
  in.payDate = QDate(2008, 6, 25);
  NetPayResult r = computeNetPay(in, tables());
  EXPECT_EQ(r.grossPay, 115000);
  EXPECT_EQ(r.taxableAmount, 97000);
  EXPECT_EQ(r.incomeTax, kouTaxBefore2020(97000, 0));
  EXPECT_EQ(r.netPay, 115000 - 8000 - *r.incomeTax);

  in.payTotal = 203000;  // taxable 200,000: the 2007 example, 4,670
  r = computeNetPay(in, tables());
  EXPECT_EQ(r.taxableAmount, 200000);
  EXPECT_EQ(r.incomeTax, 4670);
  EXPECT_EQ(r.netPay, 218000 - 8000 - 4670);
}

TEST(NetPay, NoTaxFigureMeansNoNetPay) {
  NetPayInput in;
  in.payTotal = 100000;
  in.taxColumnKou = 0;
  in.payDate = QDate(2012, 6, 25);
  QTemporaryDir dir;
  const WithholdingTables noCsv(tables().editionsFolder(), dir.filePath(QStringLiteral("tax.csv")));
  const NetPayResult r = computeNetPay(in, noCsv);
  EXPECT_EQ(r.grossPay, 100000);
  EXPECT_FALSE(r.incomeTax.has_value());
  EXPECT_FALSE(r.netPay.has_value());
  EXPECT_TRUE(r.taxProblem.contains(QStringLiteral("tax.csv"))) << r.taxProblem.toStdString();

  // The department that withholds no tax needs no table at all.
  in.noIncomeTax = true;
  EXPECT_EQ(computeNetPay(in, noCsv).netPay, 100000);
}

// Insurance and transport above the gross pay: tax 0 in both columns, never
// a negative 乙 tax that would raise the net pay.
TEST(NetPay, NegativeTaxableAmountHasNoTax) {
  for (std::int16_t kou : {0, 1}) {
    for (const QDate& d : {QDate(2008, 6, 25), QDate(2024, 6, 25)}) {
      NetPayInput in;
      in.payTotal = 20000;
      in.transportAmount = 15000;
      in.insuranceAmounts = {30000, 0, 0, 0};
      in.taxColumnKou = kou;
      in.payDate = d;
      const NetPayResult r = computeNetPay(in, tables());
      EXPECT_EQ(r.taxableAmount, -10000);
      EXPECT_EQ(r.incomeTax, 0);
      EXPECT_EQ(r.netPay, 35000 - 30000);
    }
  }
}

TEST(RoundToDigits, MoreThanPoint45OfTheLastUnitRoundsUp) {
  struct Case {
    float value;
    int digits;
    float expected;
  };
  const Case cases[] = {
      {2.46f, 1, 3},       {2.44f, 1, 2},          {2.45f, 1, 2},        {1234.56f, 2, 1234.6f},
      {3.146f, 2, 3.2f},   {3.145f, 2, 3.1f},      {123456.f, 2, 123456.f},  // a whole pay total stays
      {0.f, 2, 0.f},       {-2.44f, 1, -2},        {-2.46f, 1, -2},      {9.95f, 2, 10.f},
  };
  for (const Case& c : cases) EXPECT_EQ(roundToDigits(c.value, c.digits), c.expected) << c.value << " " << c.digits;

  ui::ScriptedDialogs dialogs;
  dialogs.answer(ui::Dialogs::Answer::Ok);
  EXPECT_EQ(roundToDigits(2.46f, 0, &dialogs), 0.f);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("桁数は1以上にして下さい")});
  EXPECT_EQ(dialogs.log.at(0).title, ui::kAppTitle);
}
