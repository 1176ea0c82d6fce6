// kotori-data post DATAROOT STORE DATE [--write]
//   DATAROOT the data folder (hnkotori) or the folder holding it, STORE a
//   department (its folder), DATE the day (YYYY-MM-DD).
// Prints the vouchers that saving the day in the daily report posts into the
// store's voucher month, one line each (from kind/ID, to kind/ID, in/out
// kind, account title, sub-account, amount, tax, tax-exempt, memo), made by
// the daily report's own posting from the store's daily-report month, the
// options and the suppliers. A voucher day that already holds vouchers gets
// none: the line "held: N" says so. With --write the posting is done (the
// voucher month is written back as the daily report's save does).
// Exit status 1 when the daily-report month, the voucher month, opt.dat or
// siire.dat cannot be read, or with --write while the program runs on the
// data folder (nothing is written then).
#include "books/posting.h"
#include "files/datafolder.h"
#include "files/recordtext.h"
#include "tools/data/commands.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

using namespace kotori;

QString voucherLine(const files::Voucher& v) {
  return QStringLiteral("%1/%2 -> %3/%4 io %5 title %6 sub %7 amount %8 tax %9 exempt %10 \"%11\"\n")
      .arg(v.fromKind).arg(v.fromId).arg(v.toKind).arg(v.toId).arg(v.ioKind).arg(v.accountId).arg(v.subAccountId)
      .arg(files::formatDouble(v.amount), files::formatDouble(v.tax)).arg(v.taxExempt).arg(v.memo);
}

int run(const QStringList& args) {
  const bool write = args.size() > 3;
  if (write && args[3] != QLatin1String("--write")) {
    tools::printErr(QStringLiteral("post: the fourth argument can only be --write\n"));
    return 2;
  }
  files::DataFolder folder;
  const QString store = args[1];
  QDate day;
  if (const int s = tools::dataFolderArg("post", args[0], folder)) return s;
  if (write && files::replacePending(folder.dataRoot())) {
    tools::printErr(QStringLiteral("post: nothing written into a folder whose replace was cut short\n"));
    return 1;
  }
  if (const int s = tools::dayArg("post", "DATE", args[2], day)) return s;
  if (const int s = tools::checkDepartmentArg("post", folder, store)) return s;
  std::optional<files::WriteClaim> claim;
  if (write) {
    claim.emplace(folder);
    if (const int s = tools::writeClaimArg("post", *claim)) return s;
  }

  files::DailyReportMonth reports;
  const files::MonthFileLoad load = files::loadDailyReportMonth(folder, store, day.year(), day.month(), reports);
  files::OptionSet options;
  const bool optionsRead = tools::readCommandOptions(folder, options);
  files::SupplierList suppliers;
  const files::ReadResult sup = files::readSuppliers(folder, suppliers);
  QStringList damaged;
  if (load.damaged()) damaged << load.damagedPath;
  if (!optionsRead) damaged << folder.rootFile(QStringLiteral("opt.dat"));
  if (sup.status == files::ReadResult::Status::Failed) damaged << folder.rootFile(QStringLiteral("siire.dat"));
  if (const int status = tools::reportDamaged("post", damaged)) return status;
  const files::DailyReportDay& report = *reports.day(day.day());

  if (!write) {
    files::VoucherMonth vouchers;
    const files::MonthFileLoad v = files::loadVoucherMonth(folder, store, day.year(), day.month(), vouchers);
    if (v.damaged()) return tools::reportDamaged("post", {v.damagedPath});
    if (const int held = vouchers.day(day.day())->count(); held != 0) {
      tools::printOut(QStringLiteral("held: %1\n").arg(held));
      return 0;
    }
    std::vector<files::Voucher> posted = books::dayVouchers(report, options.salesRecognition, suppliers);
    books::settlePostedTaxes(posted, options, day.year(), day.month(), day.day());
    for (const files::Voucher& x : posted) tools::printOut(voucherLine(x));
    return 0;
  }

  const books::PostingResult r =
      books::postDayToVoucherFile(folder, store, day.year(), day.month(), day.day(), report, options, suppliers);
  if (!r.ok()) {
    tools::printErr(QStringLiteral("post: ") + r.message + QLatin1Char('\n'));
    return 1;
  }
  if (r.status == books::PostingResult::Status::AlreadyHeld) {
    tools::printOut(QStringLiteral("held: %1\n").arg(r.vouchers.day(day.day())->count()));
    return 0;
  }
  for (const files::Voucher& x : r.vouchers.day(day.day())->vouchers) tools::printOut(voucherLine(x));
  return 0;
}

const tools::CommandRegistration reg{"post", "post DATAROOT STORE DATE [--write]", 3, 4, &run};

}  // namespace
