/*
 * Builds the transfer list as one text in memory, without writing a file or marking an employee.
 * planTransfers decides who is paid and how much, and each planned transfer becomes one line. The
 * result carries either an error or a text, so a caller checks the error first.
 */
#include "transfer/transferlist.h"

#include "files/textutil.h"
#include "masters/payperiod.h"

#include <cmath>

namespace kotori::transfer {

QString transferListTitle(const QString& deptName, int workYear, int workMonth, int closingDay) {
  // The months of the period's first and last days.
  const QString period = masters::periodMonthsText(workYear, workMonth, closingDay, false);
  return deptName + QStringLiteral("  ： ") + period + QStringLiteral(" 月の給料振込み一覧");
}

TransferListText transferListText(const TransferSource& s, const QString& deptName, int workYear, int workMonth,
                                  int closingDay) {
  TransferListText out;
  const TransferPlan plan = planTransfers(s);
  if (!plan.ok()) {
    out.error = plan.error;
    return out;
  }
  const QString crlf = QStringLiteral("\r\n");
  // The title and heading go in before the loop, so a plan without transfers still gives these two
  // lines.
  QString t = transferListTitle(deptName, workYear, workMonth, closingDay) + crlf + kTransferListHeader + crlf;
  for (const PlannedTransfer& p : plan.transfers) {
    // p.employee indexes the table the plan was made from, and a planned transfer has to carry a
    // found bank and branch. The fee is cut toward zero, so 420.9 is listed as 420.
    const files::EmployeeRecord& e = s.employees->employees[size_t(p.employee)];
    // Typed texts hold no comma; one in a copied file must not shift the cells.
    const QStringList cells{stripCommas(e.name),
                            stripCommas(p.match.bank->name),
                            stripCommas(p.match.branch->name),
                            stripCommas(e.accountTypeText),
                            stripCommas(e.text(files::AccountNumber)),
                            stripCommas(e.text(files::AccountHolder)),
                            QString::number(p.amount),
                            QString::number(static_cast<qint64>(std::trunc(p.fee)))};
    t += cells.join(QLatin1Char(',')) + crlf;
  }
  out.text = t;
  return out;
}

}  // namespace kotori::transfer
