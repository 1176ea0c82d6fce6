// kotori-data gekkan DATAROOT STORE YEAR MONTH [CLOSINGDAY]
//   DATAROOT the data folder (hnkotori) or the folder holding it, STORE a
//   department (its folder), YEAR MONTH the month shown, CLOSINGDAY the
//   purchase closing day (default: the store's own, from simebi.dat).
// Prints the monthly expense summary (月間支出集計) of the store's vouchers of
// that closing-day month, every list at "全て", as its CSV shows it: a row per
// voucher with the running sums, then the total row. It reads the one or two
// voucher months under either name and computes with the window's own code.
// Exit status 1 when the department list, the suppliers, the options (opt.dat:
// the tax rates) or a voucher month cannot be read; without opt.dat it takes
// the law's rates, as the program's new opt.dat holds them.
#include "books/monthlyexpense.h"
#include "files/accountlists.h"
#include "files/closingdays.h"
#include "files/deptlist.h"
#include "files/options.h"
#include "files/sharedstate.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  files::SharedState shared;
  int year = 0, mon = 0, closingDay = -1;
  if (const int s = tools::dataFolderArg("gekkan", args[0], shared.folder)) return s;
  if (const int s = tools::yearMonthArgs("gekkan", args[2], args[3], year, mon)) return s;
  // 0 and 31: the month's end.
  if (args.size() > 4)
    if (const int s = tools::numberArg("gekkan", "CLOSINGDAY", args[4], 0, 31, closingDay)) return s;
  // A list damaged after its first block would label the bank account with
  // shifted values.
  int store = -1;
  if (const int s = tools::departmentArg("gekkan", shared.folder, args[1], shared.depts, store)) return s;
  if (files::readSuppliers(shared.folder, shared.suppliers).status == files::ReadResult::Status::Failed)
    return tools::reportDamaged("gekkan", {shared.folder.rootFile(QStringLiteral("siire.dat"))});
  // The tax rates: a voucher stored with tax 0 shows the tax of its day's rate.
  if (!tools::readCommandOptions(shared.folder, shared.options))
    return tools::reportDamaged("gekkan", {shared.folder.rootFile(QStringLiteral("opt.dat"))});
  if (closingDay < 0) {
    files::ReadResult closingRead = files::ReadResult::missing();
    closingDay = files::loadClosingDays(shared.folder, args[1], &closingRead).purchaseClosingDay;
    if (closingRead.status == files::ReadResult::Status::Failed)
      return tools::reportDamaged("gekkan", {shared.folder.deptFile(args[1], QStringLiteral("simebi.dat"))});
  }
  const books::MonthlyExpense m =
      books::summarizeClosingMonth(shared, store, year, mon, closingDay, books::SummaryFilters{});
  tools::printOut(books::monthlyCsvText(m));
  if (!m.summary.message().isEmpty()) tools::printErr(m.summary.message() + QLatin1Char('\n'));
  return m.summary.damagedFiles.isEmpty() ? 0 : 1;
}

const tools::CommandRegistration reg{"gekkan", "gekkan DATAROOT STORE YEAR MONTH [CLOSINGDAY]", 4, 5, &run};

}  // namespace
