// kotori-data withholding KIND AMOUNT DEPENDANTS PAYDATE
//   KIND kou (甲) or otsu (乙), AMOUNT the monthly taxable amount in whole yen,
//   DEPENDANTS the number of dependants (a fraction is rounded half to even;
//   the 乙 column does not use it), PAYDATE YYYY-MM-DD.
// Prints the income tax withheld, in yen, on one line, by the same lookup as
// the pay: the table in force on the pay date, from the program folder.
#include "pay/netpay.h"
#include "pay/withholding.h"
#include "tools/data/commands.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  const QString& kind = args[0];
  std::int16_t kou;
  if (kind == QLatin1String("kou")) kou = 1;
  else if (kind == QLatin1String("otsu")) kou = 0;
  else {
    tools::printErr(QStringLiteral("withholding: KIND must be kou or otsu, not %1\n").arg(kind));
    return 2;
  }
  static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,15}$"));
  if (!whole.match(args[1]).hasMatch()) {
    tools::printErr(QStringLiteral("withholding: AMOUNT must be whole yen, not %1\n").arg(args[1]));
    return 2;
  }
  const std::int64_t amount = args[1].toLongLong();
  static const QRegularExpression number(QStringLiteral("^[0-9]{1,6}(\\.[0-9]+)?$"));
  if (!number.match(args[2]).hasMatch()) {
    tools::printErr(QStringLiteral("withholding: DEPENDANTS must be a number of 0 or more, not %1\n").arg(args[2]));
    return 2;
  }
  const double dependants = args[2].toDouble();
  QDate payDate;
  if (const int s = tools::dayArg("withholding", "PAYDATE", args[3], payDate)) return s;
  const pay::TaxFigure tax =
      pay::incomeTaxOf(amount, kou, dependants, false, payDate, pay::WithholdingTables::installed());
  if (!tax.ok()) {
    tools::printErr(tax.problem + QLatin1Char('\n'));
    return 1;
  }
  tools::printOut(QString::number(*tax.tax) + QLatin1Char('\n'));
  return 0;
}

const tools::CommandRegistration reg{"withholding", "withholding KIND AMOUNT DEPENDANTS PAYDATE", 4, 4, &run};

}  // namespace
