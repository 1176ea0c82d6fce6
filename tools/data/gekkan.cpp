// kotori-data gekkan DATAROOT STORE YEAR MONTH [CLOSINGDAY]
//   DATAROOT the data folder (hnkotori) or the folder holding it, STORE a
//   department (its folder), YEAR MONTH the month shown, CLOSINGDAY the
//   purchase closing day (default: the store's own, from simebi.dat).
// Prints the monthly expense summary (月間支出集計) of the store's vouchers of
// that closing-day month, every list at "全て", as its CSV shows it: a row per
// voucher with the running sums, then the total row. It reads the one or two
// voucher months under either name and computes with the window's own code.
// Exit status 1 when the department list, the suppliers or a voucher month
// cannot be read.
#include "books/monthlyexpense.h"
#include "files/accountlists.h"
#include "files/closingdays.h"
#include "files/deptlist.h"
#include "files/sharedstate.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  QDir root(args[0]);
  if (!root.exists()) {
    tools::printErr(QStringLiteral("gekkan: %1: no such folder\n").arg(args[0]));
    return 2;
  }
  bool yearOk = false, monthOk = false;
  const int year = args[2].toInt(&yearOk);
  const int mon = args[3].toInt(&monthOk);
  if (!yearOk || !monthOk || year < 100 || year > 9999 || mon < 1 || mon > 12) {
    tools::printErr(QStringLiteral("gekkan: YEAR must be 100 to 9999 and MONTH 1 to 12\n"));
    return 2;
  }
  int closingDay = -1;
  if (args.size() > 4) {
    bool ok = false;
    closingDay = args[4].toInt(&ok);
    if (!ok || closingDay < 0 || closingDay > 31) {
      tools::printErr(QStringLiteral("gekkan: CLOSINGDAY must be a day 0 to 31 (0 and 31: the month's end)\n"));
      return 2;
    }
  }
  const QString base = tools::baseFolderOf(root);
  files::SharedState shared;
  shared.folder = files::DataFolder(base);
  // A list damaged after its first block would label the bank account with
  // shifted values.
  if (!files::readDeptList(shared.folder, shared.depts).ok()) {
    tools::printErr(QStringLiteral("gekkan: %1 cannot be read\n").arg(shared.folder.rootFile(QStringLiteral("misena.dat"))));
    return 1;
  }
  const int store = int(shared.depts.names.indexOf(args[1]));
  if (store < 0) {
    tools::printErr(QStringLiteral("gekkan: %1 is not a department\n").arg(args[1]));
    return 2;
  }
  if (files::readSuppliers(shared.folder, shared.suppliers).status == files::ReadResult::Status::Failed) {
    tools::printErr(QStringLiteral("gekkan: siire.dat cannot be read\n"));
    return 1;
  }
  if (closingDay < 0) closingDay = files::loadClosingDays(shared.folder, args[1]).purchaseClosingDay;
  const books::MonthlyExpense m =
      books::summarizeClosingMonth(shared, store, year, mon, closingDay, books::SummaryFilters{});
  tools::printOut(books::monthlyCsvText(m));
  if (!m.summary.message().isEmpty()) tools::printErr(m.summary.message() + QLatin1Char('\n'));
  return m.summary.damagedFiles.isEmpty() ? 0 : 1;
}

const tools::CommandRegistration reg{"gekkan", "gekkan DATAROOT STORE YEAR MONTH [CLOSINGDAY]", 4, 5, &run};

}  // namespace
