// kotori-data cashbook DATAROOT DEPT YEAR MONTH [ACCOUNT]
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR MONTH the month shown, ACCOUNT the
//   position in the 表示会計 list (0 the store's cash, the default; 1 本部;
//   2 to 5 the store's bank accounts).
// Prints the cash book of that month as its CSV file holds it (UTF-8 here),
// preceded by a line "先月残高 N" ("先月残高" alone, with no figure, when the
// carried balance rests on a damaged file, as the window's box is empty
// then): the vouchers of the closing-day period and the carried balance read
// exactly as the 出納帳 window reads them when it opens on that month,
// without any filter. Nothing is written. Exit
// status 1 (after the list) when a voucher or balance file, or the list of
// suppliers, account titles or sub-accounts, is damaged.
#include "books/cashbook.h"
#include "files/accountlists.h"
#include "files/closingdays.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  files::DataFolder folder;
  int year = 0, month = 0, account = 0;
  if (const int s = tools::dataFolderArg("cashbook", args[0], folder)) return s;
  if (const int s = tools::yearMonthArgs("cashbook", args[2], args[3], year, month)) return s;
  if (args.size() > 4)
    if (const int s = tools::numberArg("cashbook", "ACCOUNT", args[4], 0, books::kCashAccountCount - 1, account)) return s;
  files::DeptList depts;
  int index = -1;
  if (const int s = tools::departmentArg("cashbook", folder, args[1], depts, index)) return s;

  books::CashBookSetup setup;
  setup.folder = folder;
  setup.store = depts.records[std::size_t(index)];
  // The closing day decides the period the book shows; the lists name the
  // party, the title and the sub-account.
  books::readPurchaseClosingDay(setup);
  QStringList& damaged = setup.damagedFiles;
  if (files::readSuppliers(folder, setup.suppliers).status == files::ReadResult::Status::Failed)
    damaged << folder.rootFile(QStringLiteral("siire.dat"));
  if (files::readAccountTitles(folder, setup.titles).status == files::ReadResult::Status::Failed)
    damaged << folder.rootFile(QStringLiteral("tekiyou.dat"));
  if (files::readSubAccounts(folder, setup.subAccounts).status == files::ReadResult::Status::Failed)
    damaged << folder.rootFile(QStringLiteral("ty.dat"));
  setup.year = year;
  setup.month = month;
  setup.account = account;
  books::CashBookSession session(setup);  // opening only reads; leaving or closing writes

  tools::printOut(session.openingKnown() ? QStringLiteral("先月残高 %1\n").arg(session.opening())
                                         : QStringLiteral("先月残高\n"));
  tools::printOut(books::cashBookCsv(year, month, session.scan()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  const QStringList messages = session.takeMessages();
  for (const QString& m : messages) tools::printErr(QStringLiteral("cashbook: %1\n").arg(m));
  return messages.isEmpty() ? 0 : 1;
}

const tools::CommandRegistration reg{"cashbook", "cashbook DATAROOT DEPT YEAR MONTH [ACCOUNT]", 4, 5, &run};

}  // namespace
