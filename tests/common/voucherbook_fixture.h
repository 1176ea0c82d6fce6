#pragma once
// A shop for the voucher book's tests: 本店 (department ID 4, with its main
// bank account and one extra account) and 二号店 in a fresh data folder,
// today 15 June 2007, the consumption tax of the law (5 % from April 1997,
// 8 % from April 2014, 10 % from October 2019), suppliers of 本店, of all
// stores and of 二号店, the default-like account titles and two
// sub-accounts; and a daily report of 本店 whose 15 June holds two equal
// cash purchases, a credit purchase, a deposit, a withdrawal, a credit sale,
// 本部から入金, collections equal to the cash sales.
#include "files/accountlists.h"
#include "files/dailyreport.h"
#include "files/deptlist.h"
#include "files/sharedstate.h"
#include "files/vouchers.h"

#include <QDir>
#include <QTemporaryDir>

namespace voucherbook_test {

inline const QString kStore = QStringLiteral("本店");
inline const QString kOtherStore = QStringLiteral("二号店");

struct Shop {
  QTemporaryDir base;
  kotori::files::SharedState shared;

  Shop() {
    using namespace kotori::files;
    shared.folder = DataFolder(base.path());
    shared.folder.ensureTree();
    DeptList list;
    DeptRecord a;
    a.name = kStore;
    a.id = 4;
    a.bankName = QStringLiteral("ことり銀行");
    a.branchName = QStringLiteral("駅前支店");
    a.accountType = 0;
    a.accountNumber = QStringLiteral("1234567");
    a.extraBankCodes[0] = QStringLiteral("みどり信金");
    a.extraBranchCodes[0] = QStringLiteral("本町");
    a.extraAccountTypes[0] = 1;
    a.extraAccountNumbers[0] = QStringLiteral("7654321");
    DeptRecord b;
    b.name = kOtherStore;
    b.id = 6;
    list.records = {a, b};
    for (const DeptRecord& r : list.records) shared.folder.ensureDeptFolder(r.name);
    writeDeptList(shared.folder, list);
    buildSharedLists(list);
    shared.depts = list;
    shared.currentDept = 0;
    shared.today = QDate(2007, 6, 15);
    shared.options.taxPeriods = {{1997, 4, 1, 5}, {2014, 4, 1, 8}, {2019, 10, 1, 10}};
    shared.options.taxRounding = 0;
    shared.suppliers.suppliers = {{QStringLiteral("酒屋"), 7, 1, 0, 4, 0, 0},
                                  {QStringLiteral("米屋"), 8, 0, 0, 0, 0, 1},
                                  {QStringLiteral("他店の魚屋"), 9, 1, 0, 6, 0, 1}};
    shared.accountTitles.titles = {{QStringLiteral("仕入"), 1},   {QStringLiteral("売上"), 2},
                                   {QStringLiteral("消耗品費"), 3}, {QStringLiteral("売掛金"), 4},
                                   {QStringLiteral("買掛金"), 5}};
    shared.subAccounts.subAccounts = {{QStringLiteral("洗剤"), 21, 3}, {QStringLiteral("山田様"), 22, 4},
                                      {QStringLiteral("共通"), 23, 0}};
  }

  QString storeFile(const QString& file, const QString& store = kStore) const {
    return shared.folder.deptFile(store, file);
  }

  kotori::files::VoucherMonth readMonth(int year, int month, const QString& store = kStore) const {
    kotori::files::VoucherMonth m;
    kotori::files::readVoucherMonth(kotori::files::voucherPath(shared.folder, store, year, month), m);
    return m;
  }

  // The daily report of 本店, June 2007, with the fixture day on the 15th.
  static kotori::files::DailyReportDay reportDay() {
    using namespace kotori::files;
    DailyReportDay r;
    r.petty = {{7, 1080, 0}, {7, 1080, 0}};
    r.credit = {{8, 5400, 0}};
    r.deposits = {{1, 50000}};
    r.withdrawals = {{2, 20000}};
    r.receivables = {{22, 3000}};
    r.values[ReceivedFromHeadOffice] = 10000;
    r.values[ReceivableCollections] = 4000;
    r.values[CashSales] = 4000;
    return r;
  }
  void writeDailyReport() const {
    kotori::files::DailyReportMonth m;
    *m.day(15) = reportDay();
    kotori::files::writeDailyReportMonth(kotori::files::dailyReportPath(shared.folder, kStore, 2007, 6), m);
  }
};

// The shop's misena.dat with one value after its first block made unreadable:
// the names still read, the bank accounts after them would be shifted.
inline void damageDeptListAfterItsFirstBlock(const Shop& shop) {
  using namespace kotori::files;
  const QString path = shop.shared.folder.rootFile(QStringLiteral("misena.dat"));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QList<QByteArray> lines = f.readAll().split('\n');
  f.close();
  for (qsizetype i = lines.size() - 2; i > 0; --i) {
    QList<QByteArray> changed = lines;
    changed[i] = "\"x\r";
    const QByteArray bytes = changed.join('\n');
    DeptList list;
    const ReadResult r = kDeptListFile.parse(bytes, list);
    if (r.status == ReadResult::Status::Failed && r.keptRead && list.records.size() == 2) {
      QFile out(path);
      if (out.open(QIODevice::WriteOnly)) out.write(bytes);
      return;
    }
  }
}

}  // namespace voucherbook_test
