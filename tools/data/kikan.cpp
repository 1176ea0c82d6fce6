// kotori-data kikan DATAROOT STORE FROM TO
//   DATAROOT the data folder (hnkotori) or the folder holding it, STORE a
//   department (its folder), FROM and TO dates as YYYY-MM-DD.
// Prints the period summary (期間集計表) of the store's vouchers between the
// two dates, every list at "全て", as its CSV shows it: a row per voucher with
// the month's running sums, then the total row. It reads the voucher months
// under either name and computes with the window's own code. Exit status 1
// when the department list, the suppliers, the options (opt.dat: the tax
// rates) or a voucher month cannot be read; without opt.dat it takes the
// law's rates, as the program's new opt.dat holds them.
#include "books/periodsummary.h"
#include "files/accountlists.h"
#include "files/deptlist.h"
#include "files/options.h"
#include "files/sharedstate.h"
#include "tools/data/commands.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  files::SharedState shared;
  QDate from, to;
  if (const int s = tools::dataFolderArg("kikan", args[0], shared.folder)) return s;
  if (const int s = tools::dayArg("kikan", "FROM", args[2], from)) return s;
  if (const int s = tools::dayArg("kikan", "TO", args[3], to)) return s;
  books::SummaryPeriod period;
  period.start = {from.year(), from.month(), from.day()};
  period.end = {to.year(), to.month(), to.day()};
  // A list damaged after its first block would label the bank account with
  // shifted values.
  int store = -1;
  if (const int s = tools::departmentArg("kikan", shared.folder, args[1], shared.depts, store)) return s;
  if (files::readSuppliers(shared.folder, shared.suppliers).status == files::ReadResult::Status::Failed)
    return tools::reportDamaged("kikan", {shared.folder.rootFile(QStringLiteral("siire.dat"))});
  // The tax rates: a voucher stored with tax 0 shows the tax of its day's rate.
  if (!tools::readCommandOptions(shared.folder, shared.options))
    return tools::reportDamaged("kikan", {shared.folder.rootFile(QStringLiteral("opt.dat"))});
  const books::SummaryResult r = books::summarizePeriod(shared, store, period, books::SummaryFilters{});
  tools::printOut(books::summaryCsvText(r));
  if (!r.message().isEmpty()) tools::printErr(r.message() + QLatin1Char('\n'));
  return r.damagedFiles.isEmpty() ? 0 : 1;
}

const tools::CommandRegistration reg{"kikan", "kikan DATAROOT STORE FROM TO", 4, 4, &run};

}  // namespace
