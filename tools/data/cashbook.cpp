// kotori-data cashbook DATAROOT DEPT YEAR MONTH [ACCOUNT]
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR MONTH the month shown, ACCOUNT the
//   position in the 表示会計 list (0 the store's cash, the default; 1 本部;
//   2 to 5 the store's bank accounts).
// Prints the cash book of that month as its CSV file holds it (UTF-8 here),
// preceded by a line "先月残高 N": the vouchers of the closing-day period
// and the carried balance read exactly as the 出納帳 window reads them when
// it opens on that month, without any filter. Nothing is written. Exit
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
  QDir root(args[0]);
  if (!root.exists()) {
    tools::printErr(QStringLiteral("cashbook: %1: no such folder\n").arg(args[0]));
    return 2;
  }
  const QString base = tools::baseFolderOf(root);
  const files::DataFolder folder(base);
  bool yearOk = false, monthOk = false, accountOk = true;
  const int year = args[2].toInt(&yearOk);
  const int month = args[3].toInt(&monthOk);
  const int account = args.size() > 4 ? args[4].toInt(&accountOk) : 0;
  if (!yearOk || !monthOk || !accountOk || year < 100 || year > 9999 || month < 1 || month > 12 || account < 0 ||
      account >= books::kCashAccountCount) {
    tools::printErr(QStringLiteral("cashbook: YEAR MONTH must be a month (100..9999, 1..12), ACCOUNT 0..5\n"));
    return 2;
  }

  files::DeptList depts;
  if (!files::readDeptList(folder, depts).ok()) {
    tools::printErr(QStringLiteral("cashbook: misena.dat cannot be read in %1\n").arg(folder.dataRoot()));
    return 1;
  }
  const int index = static_cast<int>(depts.names.indexOf(args[1]));
  if (index < 0) {
    tools::printErr(QStringLiteral("cashbook: no department %1\n").arg(args[1]));
    return 2;
  }
  if (!depts.isUsable(index)) {
    tools::printErr(QStringLiteral("cashbook: %1 is not a valid folder name\n").arg(args[1]));
    return 1;
  }

  books::CashBookSetup setup;
  setup.folder = folder;
  setup.store = depts.records[std::size_t(index)];
  setup.purchaseClosingDay = files::loadClosingDays(folder, setup.store.name).purchaseClosingDay;
  // The lists that name the party, the title and the sub-account.
  QStringList damaged;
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

  tools::printOut(QStringLiteral("先月残高 %1\n").arg(session.opening()));
  tools::printOut(books::cashBookCsv(year, month, session.scan()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  const QStringList messages = session.takeMessages();
  for (const QString& m : messages) tools::printErr(QStringLiteral("cashbook: %1\n").arg(m));
  for (const QString& f : damaged) tools::printErr(QStringLiteral("cashbook: %1 cannot be read\n").arg(f));
  return messages.isEmpty() && damaged.isEmpty() ? 0 : 1;
}

const tools::CommandRegistration reg{"cashbook", "cashbook DATAROOT DEPT YEAR MONTH [ACCOUNT]", 4, 5, &run};

}  // namespace
