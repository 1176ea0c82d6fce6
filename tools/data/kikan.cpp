// kotori-data kikan DATAROOT STORE FROM TO
//   DATAROOT the data folder (hnkotori) or the folder holding it, STORE a
//   department (its folder), FROM and TO dates as YYYY-MM-DD.
// Prints the period summary (期間集計表) of the store's vouchers between the
// two dates, every list at "全て", as its CSV shows it: a row per voucher with
// the month's running sums, then the total row. It reads the voucher months
// under either name and computes with the window's own code. Exit status 1
// when the department list, the suppliers or a voucher month cannot be read.
#include "books/periodsummary.h"
#include "files/accountlists.h"
#include "files/deptlist.h"
#include "files/sharedstate.h"
#include "tools/data/commands.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

bool parseDate(const QString& text, books::SummaryDate& out) {
  const QDate d = QDate::fromString(text, Qt::ISODate);
  if (!d.isValid() || d.year() < 100 || d.year() > 9999) return false;
  out = {d.year(), d.month(), d.day()};
  return true;
}

int run(const QStringList& args) {
  QDir root(args[0]);
  if (!root.exists()) {
    tools::printErr(QStringLiteral("kikan: %1: no such folder\n").arg(args[0]));
    return 2;
  }
  books::SummaryPeriod period;
  if (!parseDate(args[2], period.start) || !parseDate(args[3], period.end)) {
    tools::printErr(QStringLiteral("kikan: FROM and TO must be dates YYYY-MM-DD in the years 100 to 9999\n"));
    return 2;
  }
  const QString base = tools::baseFolderOf(root);
  files::SharedState shared;
  shared.folder = files::DataFolder(base);
  // A list damaged after its first block would label the bank account with
  // shifted values.
  if (!files::readDeptList(shared.folder, shared.depts).ok()) {
    tools::printErr(QStringLiteral("kikan: %1 cannot be read\n").arg(shared.folder.rootFile(QStringLiteral("misena.dat"))));
    return 1;
  }
  const int store = int(shared.depts.names.indexOf(args[1]));
  if (store < 0) {
    tools::printErr(QStringLiteral("kikan: %1 is not a department\n").arg(args[1]));
    return 2;
  }
  if (files::readSuppliers(shared.folder, shared.suppliers).status == files::ReadResult::Status::Failed) {
    tools::printErr(QStringLiteral("kikan: siire.dat cannot be read\n"));
    return 1;
  }
  const books::SummaryResult r = books::summarizePeriod(shared, store, period, books::SummaryFilters{});
  tools::printOut(books::summaryCsvText(r));
  if (!r.message().isEmpty()) tools::printErr(r.message() + QLatin1Char('\n'));
  return r.damagedFiles.isEmpty() ? 0 : 1;
}

const tools::CommandRegistration reg{"kikan", "kikan DATAROOT STORE FROM TO", 4, 4, &run};

}  // namespace
