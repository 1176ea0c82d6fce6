// The daily report as a session: the issue's example day typed and saved,
// moving between days and months with the save question, the cash carried
// over the month's end, negative figures kept, the lists with their pickers
// and the 51-entry limit, and a damaged month file that is named and never
// written over.
#include <gtest/gtest.h>

#include "test_support.h"

#include "daily/reportsession.h"
#include "daily/slipsession.h"
#include "files/accountlists.h"
#include "files/childdept.h"
#include "files/closingdays.h"
#include "files/deptlist.h"
#include "files/menus.h"
#include "files/options.h"
#include "files/vbformat.h"
#include "files/vouchers.h"
#include "ui/scripteddialogs.h"
#include "ui/unheldtext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::files;
using daily::DayList;
using daily::ReportSession;
using Answer = ui::Dialogs::Answer;
using Sheet = daily::CashCounts::Sheet;

namespace {

struct Shop {
  QTemporaryDir base;
  SharedState shared;
  ui::ScriptedDialogs dialogs;

  Shop() {
    shared.folder = DataFolder(base.path());
    shared.folder.ensureTree();
    DeptList list;
    for (const char* name : {"本店", "支店"}) {
      DeptRecord r;
      r.name = QString::fromUtf8(name);
      r.id = int(list.records.size()) + 1;
      r.bankName = QStringLiteral("みずほ");
      r.branchName = QStringLiteral("新宿");
      r.accountType = 0;
      r.accountNumber = QStringLiteral("1234567");
      r.extraBankNames[0] = QStringLiteral("りそな");
      r.extraBranchNames[0] = QStringLiteral("渋谷");
      r.extraAccountTypes[0] = 1;
      r.extraAccountNumbers[0] = QStringLiteral("7654321");
      r.extraAccountTypes[1] = 7;  // no type text
      list.records.push_back(r);
      shared.folder.ensureDeptFolder(r.name);
    }
    writeDeptList(shared.folder, list);
    buildSharedLists(list);
    shared.depts = list;
    SupplierList suppliers;
    suppliers.suppliers = {{QStringLiteral("酒屋"), 10, 0}, {QStringLiteral("八百屋"), 12, 1}};
    writeSuppliers(shared.folder, suppliers);
    SubAccountList subs = defaultSubAccounts();
    subs.subAccounts.push_back({QStringLiteral("山本様"), 41, 4});
    subs.subAccounts.push_back({QStringLiteral("山本様"), 41, 2});
    subs.subAccounts.push_back({QStringLiteral("佐藤様"), 43, 4});
    writeSubAccounts(shared.folder, subs);
    shared.today = QDate(2007, 6, 15);
  }
  QString file(const QString& name, const QString& store = QStringLiteral("本店")) const {
    return shared.folder.deptFile(store, name);
  }
  DailyReportMonth month(int y, int m) const {
    DailyReportMonth r;
    readDailyReportMonth(dailyReportPath(shared.folder, QStringLiteral("本店"), y, m), r);
    return r;
  }
  void putMonth(int y, int m, const DailyReportMonth& r) const {
    ASSERT_TRUE(writeDailyReportMonth(dailyReportPath(shared.folder, QStringLiteral("本店"), y, m), r).ok);
  }
  QByteArray bytes(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// Start 30,000 (the register's top-up from the reserve), cash sales
// 120,000, and an afternoon count worth 149,000.
void typeIssueDay(ReportSession& s) {
  s.typeFigure(RegisterTopUp, QStringLiteral("30,000"));
  s.typeFigure(CashSales, QStringLiteral("120000"));
  s.typeCount(Sheet::Afternoon, 0, QStringLiteral("14"));
  s.typeCount(Sheet::Afternoon, 1, QStringLiteral("1"));
  s.typeCount(Sheet::Afternoon, 3, QStringLiteral("4"));
}

}  // namespace

TEST(ReportSession, TheIssueDayCascadesIsKeptAcrossDaysAndSaved) {
  Shop shop;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  EXPECT_EQ(s.caption(), QStringLiteral("本店業務日報　　 2007年 6月 15日"));
  // Showing a day of a month without a file changes nothing, so no file is made.
  EXPECT_EQ(shop.month(2007, 6), DailyReportMonth{});
  EXPECT_FALSE(QFile::exists(shop.file(QStringLiteral("20076.dat"))));
  EXPECT_FALSE(s.changed());

  typeIssueDay(s);
  EXPECT_EQ(s.sheet().boxText(RegisterTopUp), QStringLiteral("30000"));
  EXPECT_EQ(s.sheet().boxText(StartCash), QStringLiteral("30000"));
  EXPECT_EQ(s.sheet().boxText(RegisterClosingCash), QStringLiteral("150000"));
  EXPECT_EQ(s.sheet().cash().countedTotalText(), QStringLiteral("149,000"));
  EXPECT_EQ(s.sheet().cash().differenceText(), QStringLiteral("-1,000"));
  EXPECT_EQ(s.sheet().startCashLabel(), QStringLiteral("30,000"));
  EXPECT_EQ(s.sheet().cashSalesLabel(), QStringLiteral("120,000"));
  EXPECT_TRUE(s.changed());

  // Within the month: no question, the day left is in the month file.
  ASSERT_TRUE(s.moveTo(2007, 6, 16));
  EXPECT_TRUE(shop.dialogs.log.empty()) << shop.dialogs.transcript().toStdString();
  EXPECT_EQ(shop.month(2007, 6).day(15)->figure(CashSales), 120000);
  EXPECT_EQ(shop.month(2007, 6).day(15)->afternoonCash[0], 14);
  // The final balance of the 15th is the 16th's cash from the day before.
  const double balance = shop.month(2007, 6).day(15)->figure(FinalBalance);
  EXPECT_EQ(balance, 150000 - 30000);
  EXPECT_EQ(s.sheet().boxText(PreviousDayCash), QString::number(balance, 'f', 0));

  ASSERT_TRUE(s.moveTo(2007, 6, 15));
  EXPECT_EQ(s.sheet().boxText(CashSales), QStringLiteral("120000"));
  EXPECT_EQ(s.sheet().boxText(StartCash), QStringLiteral("30000"));
  EXPECT_EQ(s.sheet().cash().differenceText(), QStringLiteral("-1,000"));

  shop.dialogs.answer(Answer::Yes);
  ASSERT_TRUE(s.close());
  ASSERT_EQ(shop.dialogs.messages().size(), 1u);
  EXPECT_EQ(shop.dialogs.messages()[0].text, QStringLiteral("データを保存しますか"));
  EXPECT_EQ(shop.dialogs.messages()[0].title, QStringLiteral("確認"));
  EXPECT_EQ(shop.dialogs.messages()[0].buttons, ui::Dialogs::Buttons::YesNoCancel);
  EXPECT_TRUE(QFile::exists(shop.file(QStringLiteral("20076.vbdat"))));
  VoucherMonth vouchers;
  ASSERT_TRUE(readVoucherMonth(voucherPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6), vouchers).ok());
  ASSERT_EQ(vouchers.day(15)->count(), 1);
  EXPECT_EQ(vouchers.day(15)->vouchers[0].amount, 120000);
  EXPECT_EQ(vouchers.day(15)->vouchers[0].memo, QStringLiteral("当日分現金売上"));
  EXPECT_TRUE(QFile::exists(shop.shared.folder.rootFile(QStringLiteral("opt.dat"))));
}

TEST(ReportSession, LeavingTheMonthAsksAndCancelStays) {
  Shop shop;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  s.typeFigure(CashSales, QStringLiteral("5000"));
  ASSERT_TRUE(s.moveTo(2007, 6, 30));
  EXPECT_TRUE(shop.dialogs.log.empty());

  shop.dialogs.answer(Answer::Cancel);
  EXPECT_FALSE(s.moveTo(2007, 7, 1));
  EXPECT_EQ(s.month(), 6);
  EXPECT_EQ(s.day(), 30);
  EXPECT_TRUE(s.changed());

  // いいえ: on into July; nothing more is written, no hourly file, no posting.
  shop.dialogs.answer(Answer::No);
  ASSERT_TRUE(s.moveTo(2007, 7, 1));
  EXPECT_EQ(s.month(), 7);
  EXPECT_FALSE(s.changed());
  EXPECT_EQ(shop.month(2007, 6).day(15)->figure(CashSales), 5000);  // written when the 30th was shown
  EXPECT_FALSE(QFile::exists(shop.file(QStringLiteral("20076.vbdat"))));
  EXPECT_FALSE(QFile::exists(voucherPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6)));

  // No edit since: leaving the month asks nothing.
  const auto asked = shop.dialogs.log.size();
  ASSERT_TRUE(s.moveTo(2007, 8, 1));
  EXPECT_EQ(shop.dialogs.log.size(), asked);
  // A date that does not exist is not moved to.
  EXPECT_FALSE(s.moveTo(2007, 2, 30));
  EXPECT_FALSE(s.moveTo(10000, 1, 1));
  EXPECT_EQ(s.month(), 8);
}

TEST(ReportSession, AYesWhoseFilesCannotBeWrittenKeepsTheDayAndTheWindow) {
  Shop shop;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  s.typeFigure(CashSales, QStringLiteral("5000"));
  // Something stands where the month file goes: it cannot be written.
  const QString path = dailyReportPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6);
  ASSERT_TRUE(QDir().mkpath(path));

  shop.dialogs.answer(Answer::Yes);
  EXPECT_FALSE(s.moveTo(2007, 7, 1));
  EXPECT_TRUE(shop.dialogs.messageTexts().join(u'|').contains(daily::reportTexts::kWriteFailed))
      << shop.dialogs.transcript().toStdString();
  EXPECT_EQ(s.month(), 6);
  EXPECT_EQ(s.day(), 15);
  EXPECT_TRUE(s.changed());
  EXPECT_EQ(s.slipDay()->figure(CashSales), 5000);
  // Closing: the failed save names the file with its folder and offers the
  // way out; いいえ keeps the day and the window.
  shop.dialogs.answer(Answer::Yes).answer(Answer::No);
  EXPECT_FALSE(s.close());
  const QString asked = shop.dialogs.messageTexts().back();
  EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(path))) << asked.toStdString();
  EXPECT_TRUE(asked.endsWith(QStringLiteral("\n保存しないまま閉じますか？"))) << asked.toStdString();
  EXPECT_TRUE(s.changed());

  // Once the file can be written, the same Yes saves and leaves.
  ASSERT_TRUE(QDir(path).removeRecursively());
  shop.dialogs.answer(Answer::Yes);
  ASSERT_TRUE(s.moveTo(2007, 7, 1));
  EXPECT_EQ(s.month(), 7);
  EXPECT_EQ(shop.month(2007, 6).day(15)->figure(CashSales), 5000);
}

// The options the window edits go to opt.dat as it closes, only when they
// differ from the file; a failed write offers the way out.
TEST(ReportSession, ClosingWritesTheOptionsOnlyWhenChanged) {
  Shop shop;
  ASSERT_TRUE(writeOptions(shop.shared.folder, shop.shared.options).ok);
  setFencedFolders({shop.shared.folder.dataRoot()});
  {
    ReportSession s(shop.shared, shop.dialogs);
    s.open();
    EXPECT_TRUE(s.close());  // unchanged: nothing to write, nothing asked
    EXPECT_TRUE(shop.dialogs.log.empty()) << shop.dialogs.transcript().toStdString();
  }
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  ASSERT_TRUE(s.typeDivisorDays(QStringLiteral("22")));
  shop.dialogs.answer(Answer::No).answer(Answer::Yes);
  EXPECT_FALSE(s.close());
  const QString asked = shop.dialogs.messageTexts().back();
  EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(shop.shared.folder.rootFile(QStringLiteral("opt.dat")))))
      << asked.toStdString();
  EXPECT_TRUE(asked.endsWith(QStringLiteral("\n保存しないまま閉じますか？")));
  EXPECT_TRUE(s.close());
  EXPECT_TRUE(shop.dialogs.allScripted());
  setFencedFolders({});
  OptionSet stored;
  ASSERT_EQ(readOptions(shop.shared.folder, stored).status, ReadResult::Status::Ok);
  EXPECT_NE(stored.wageDivisorDays, 22);
}

// A heading goes into opt.dat as CP932: one holding a character it lacks is
// named before anything is saved. いいえ keeps the window open and the file as
// it was; はい writes it with "?".
TEST(ReportSession, AHeadingTheFilesCannotHoldIsAskedAbout) {
  Shop shop;
  ASSERT_TRUE(writeOptions(shop.shared.folder, shop.shared.options).ok);
  const QString before = shop.shared.options.reportItemNames[1];
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  s.typeReportItemName(1, QStringLiteral("𠮷売上"));
  shop.dialogs.answer(Answer::No);
  EXPECT_FALSE(s.close());
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList{ui::kUnheldCharacters.arg(QStringLiteral("「𠮷」"))});
  OptionSet stored;
  ASSERT_EQ(readOptions(shop.shared.folder, stored).status, ReadResult::Status::Ok);
  EXPECT_EQ(stored.reportItemNames[1], before);
  shop.dialogs.answer(Answer::Yes);
  EXPECT_TRUE(s.close());
  ASSERT_EQ(readOptions(shop.shared.folder, stored).status, ReadResult::Status::Ok);
  EXPECT_EQ(stored.reportItemNames[1], QStringLiteral("?売上"));
  EXPECT_TRUE(shop.dialogs.allScripted()) << shop.dialogs.transcript().toStdString();
}

TEST(ReportSession, ChoosingAnotherStoreAsksAndCancelKeepsTheStore) {
  Shop shop;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  s.chooseWeather(2);
  shop.dialogs.answer(Answer::Cancel);
  EXPECT_FALSE(s.chooseStore(1));
  EXPECT_EQ(s.storeIndex(), 0);
  EXPECT_EQ(shop.shared.currentDept, 0);
  shop.dialogs.answer(Answer::Yes);
  ASSERT_TRUE(s.chooseStore(1));
  EXPECT_EQ(s.storeName(), QStringLiteral("支店"));
  EXPECT_EQ(shop.shared.currentDept, 1);
  EXPECT_EQ(shop.month(2007, 6).day(15)->weather, 2);
}

TEST(ReportSession, CashCarriedFromTheDayBeforeAcrossMonthAndYearEnds) {
  Shop shop;
  DailyReportMonth dec;
  dec.days[30].values[FinalBalance] = 12345;  // 31 December 2007
  shop.putMonth(2007, 12, dec);
  DailyReportMonth jan;
  jan.days[1].values[PreviousDayCash] = 777;  // 2 January: stored, not replaced
  jan.days[2].values[FinalBalance] = -4200;   // 3 January: a negative balance carries on
  shop.putMonth(2008, 1, jan);
  DailyReportMonth feb;
  feb.days[28].values[FinalBalance] = 900;  // 29 February 2008
  shop.putMonth(2008, 2, feb);

  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  struct Case {
    int y, m, d;
    const char* shown;
  };
  const Case cases[] = {{2008, 1, 1, "12345"}, {2008, 1, 2, "777"}, {2008, 1, 4, "-4200"},
                        {2008, 3, 1, "900"},   {2008, 3, 2, "900"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(s.moveTo(c.y, c.m, c.d));
    EXPECT_EQ(s.sheet().boxText(PreviousDayCash), QString::fromUtf8(c.shown)) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(ReportSession, NegativeFiguresAreShownAndKeptAsStored) {
  Shop shop;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  s.typeFigure(OtherPayout1, QStringLiteral("-500"));
  s.typeFigure(ReceivedFromHeadOffice, QStringLiteral("-20"));
  EXPECT_EQ(s.sheet().boxText(PayoutTotal), QStringLiteral("-500"));
  ASSERT_TRUE(s.moveTo(2007, 6, 16));
  ASSERT_TRUE(s.moveTo(2007, 6, 15));
  EXPECT_EQ(s.sheet().boxText(OtherPayout1), QStringLiteral("-500"));
  EXPECT_EQ(s.sheet().labelText(OtherPayout1), QStringLiteral("-500"));
  EXPECT_EQ(s.sheet().boxText(ReceivedFromHeadOffice), QStringLiteral("-20"));
  ASSERT_TRUE(s.moveTo(2007, 6, 16));
  EXPECT_EQ(shop.month(2007, 6).day(15)->figure(OtherPayout1), -500);
  EXPECT_EQ(shop.month(2007, 6).day(15)->figure(ReceivedFromHeadOffice), -20);
}

TEST(ReportSession, ListPickersAmountsMarksAndDelete) {
  Shop shop;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  EXPECT_EQ(s.pickerEntries(DayList::Petty), QStringList({"酒屋", "八百屋", "その他"}));
  EXPECT_EQ(s.pickerEntries(DayList::Deposits),
            QStringList({"みずほ 新宿 普通 1234567", "りそな 渋谷 当座 7654321", "   ", "  普通 "}));
  EXPECT_EQ(s.pickerEntries(DayList::Receivables), QStringList({"山本様", "佐藤様"}));

  s.typeFigure(CashSales, QStringLiteral("100000"));
  ASSERT_TRUE(s.choosePick(DayList::Petty, 0, 1));    // 八百屋
  ASSERT_TRUE(s.typeAmount(DayList::Petty, 0, QStringLiteral("12,000")));
  ASSERT_TRUE(s.choosePick(DayList::Petty, 1, 2));    // その他
  ASSERT_TRUE(s.typeAmount(DayList::Petty, 1, QStringLiteral("345")));
  ASSERT_TRUE(s.setExempt(DayList::Petty, 1, true));
  ASSERT_TRUE(s.typeAmount(DayList::Petty, 2, QStringLiteral("1000")));
  ASSERT_TRUE(s.choosePick(DayList::Petty, 3, 0));    // 酒屋, no amount
  EXPECT_EQ(s.rows(DayList::Petty).size(), 4u);
  EXPECT_EQ(s.rows(DayList::Petty)[0].amount, QStringLiteral("12000"));
  EXPECT_EQ(s.sheet().boxText(PettyPurchaseTotal), QStringLiteral("13345"));
  EXPECT_EQ(s.sheet().boxText(PayoutTotal), QStringLiteral("13345"));
  // The share as the last amount left it: 13,345 of 100,000.
  EXPECT_EQ(s.shareText(DayList::Petty), QStringLiteral("13.34"));
  // An empty text typed into the entry row adds nothing.
  ASSERT_TRUE(s.typeAmount(DayList::Petty, 4, QString()));
  EXPECT_EQ(s.rows(DayList::Petty).size(), 4u);

  // Deleting the second row moves the rest up with their parties and marks.
  s.deleteRow(DayList::Petty, 1);
  s.deleteRow(DayList::Petty, 3);  // the entry row: nothing
  ASSERT_EQ(s.rows(DayList::Petty).size(), 3u);
  EXPECT_EQ(s.sheet().boxText(PettyPurchaseTotal), QStringLiteral("13000"));
  EXPECT_EQ(s.shareText(DayList::Petty), QStringLiteral("13.34"));  // a deletion leaves the share

  ASSERT_TRUE(s.choosePick(DayList::Deposits, 0, 1));
  ASSERT_TRUE(s.typeAmount(DayList::Deposits, 0, QStringLiteral("50000")));
  ASSERT_TRUE(s.choosePick(DayList::Receivables, 0, 1));
  ASSERT_TRUE(s.typeAmount(DayList::Receivables, 0, QStringLiteral("3000")));
  EXPECT_EQ(s.sheet().boxText(BankDepositTotal), QStringLiteral("50000"));
  EXPECT_EQ(s.sheet().boxText(TotalSales), QStringLiteral("103000"));
  ASSERT_TRUE(s.typeAmount(DayList::Credit, 0, QStringLiteral("2500")));
  EXPECT_EQ(s.creditTotalText(), QStringLiteral("2,500"));
  EXPECT_EQ(s.sheet().boxText(PettyPurchaseTotal), QStringLiteral("13000"));  // credit purchases stay apart

  ASSERT_TRUE(s.moveTo(2007, 6, 16));
  const DailyReportDay day = *shop.month(2007, 6).day(15);
  ASSERT_EQ(day.petty.size(), 3u);
  EXPECT_EQ(day.petty[0], (PurchaseEntry{12, 12000, 0}));
  EXPECT_EQ(day.petty[1], (PurchaseEntry{0, 1000, 0}));
  EXPECT_EQ(day.petty[2], (PurchaseEntry{10, 0, 0}));
  ASSERT_EQ(day.deposits.size(), 1u);
  EXPECT_EQ(day.deposits[0], (BankEntry{2, 50000}));
  ASSERT_EQ(day.receivables.size(), 1u);
  EXPECT_EQ(day.receivables[0], (ReceivableEntry{43, 3000}));
  ASSERT_EQ(day.credit.size(), 1u);
  EXPECT_EQ(day.credit[0].amount, 2500);

  // Shown again: the names come back from the IDs.
  ASSERT_TRUE(s.moveTo(2007, 6, 15));
  EXPECT_EQ(s.rows(DayList::Petty)[0].party, QStringLiteral("八百屋"));
  EXPECT_EQ(s.rows(DayList::Petty)[1].party, QString());
  EXPECT_EQ(s.rows(DayList::Deposits)[0].party, QStringLiteral("りそな 渋谷 当座 7654321"));
  EXPECT_EQ(s.pickerIndexOf(DayList::Receivables, 0), 1);
  EXPECT_EQ(s.rows(DayList::Credit)[0].amount, QStringLiteral("2500"));
}

TEST(ReportSession, AListTakesFiftyOneEntriesAndRefusesTheNext) {
  Shop shop;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  for (int k = 0; k < kMaxDailyListEntries; ++k) ASSERT_TRUE(s.typeAmount(DayList::Withdrawals, k, QStringLiteral("1")));
  EXPECT_TRUE(s.listFull(DayList::Withdrawals));
  EXPECT_TRUE(shop.dialogs.log.empty());
  // The 52nd row, by amount, by picker and by mark: refused with a message.
  EXPECT_FALSE(s.typeAmount(DayList::Withdrawals, 51, QStringLiteral("2")));
  EXPECT_FALSE(s.choosePick(DayList::Withdrawals, 51, 0));
  shop.dialogs.log.clear();
  EXPECT_FALSE(s.setExempt(DayList::Petty, 5, true));  // beyond the entry row: nothing
  for (int k = 0; k < kMaxDailyListEntries; ++k) ASSERT_TRUE(s.typeAmount(DayList::Petty, k, QStringLiteral("1")));
  EXPECT_FALSE(s.setExempt(DayList::Petty, 51, true));
  ASSERT_EQ(shop.dialogs.messageTexts(), QStringList{dailyListFullMessage()});
  EXPECT_EQ(s.rows(DayList::Withdrawals).size(), 51u);
  EXPECT_EQ(s.sheet().boxText(BankWithdrawalTotal), QStringLiteral("51"));
  // A row deleted makes room again; the full day is written and read back.
  s.deleteRow(DayList::Withdrawals, 0);
  EXPECT_TRUE(s.typeAmount(DayList::Withdrawals, 50, QStringLiteral("3")));
  ASSERT_TRUE(s.moveTo(2007, 6, 16));
  EXPECT_EQ(shop.month(2007, 6).day(15)->withdrawals.size(), 51u);
  EXPECT_EQ(shop.month(2007, 6).day(15)->petty.size(), 51u);
}

TEST(ReportSession, ADamagedMonthFileIsNamedAndNeverWrittenOver) {
  Shop shop;
  const QString path = shop.file(QStringLiteral("20076.dat"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("310000\r\nabc\r\n");
  }
  const QByteArray before = shop.bytes(path);
  shop.dialogs.answer(Answer::Ok);
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  ASSERT_EQ(shop.dialogs.messages().size(), 1u);
  EXPECT_TRUE(shop.dialogs.messages()[0].text.contains(QStringLiteral("20076.dat")));
  EXPECT_TRUE(s.monthDamaged());
  s.typeFigure(CashSales, QStringLiteral("1000"));
  ASSERT_TRUE(s.moveTo(2007, 6, 16));
  ASSERT_TRUE(s.moveTo(2007, 6, 15));
  EXPECT_EQ(s.sheet().boxText(CashSales), QStringLiteral("1000"));  // kept in memory
  EXPECT_EQ(shop.bytes(path), before);

  // The user's save asks before replacing it; いいえ keeps the file, saves
  // nothing else of the day (no hourly file, no vouchers) and stays on it.
  shop.dialogs.answer(Answer::Yes).answer(Answer::No);
  EXPECT_FALSE(s.close());
  EXPECT_EQ(shop.bytes(path), before);
  EXPECT_EQ(shop.dialogs.messages().back().title, QStringLiteral("壊れたファイルの置き換え"));
  EXPECT_FALSE(QFile::exists(hourlySalesPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6)));
  EXPECT_FALSE(QFile::exists(voucherPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6)));
  EXPECT_EQ(s.day(), 15);
  EXPECT_EQ(s.sheet().boxText(CashSales), QStringLiteral("1000"));
  EXPECT_TRUE(s.changed());

  // はい replaces it with what the window holds.
  shop.dialogs.answer(Answer::Ok);
  ReportSession again(shop.shared, shop.dialogs);
  again.open();
  again.typeFigure(CashSales, QStringLiteral("2000"));
  shop.dialogs.answer(Answer::Yes).answer(Answer::Yes);
  ASSERT_TRUE(again.close());
  EXPECT_EQ(shop.month(2007, 6).day(15)->figure(CashSales), 2000);
  EXPECT_TRUE(shop.dialogs.allScripted());
}

TEST(ReportSession, LastYearAndTheCardPeriod) {
  Shop shop;
  DailyReportMonth lastYear;
  for (int d = 1; d <= 20; ++d) lastYear.days[std::size_t(d - 1)].values[TotalSales] = 1000;
  ASSERT_TRUE(writeDailyReportMonth(dailyReportPath(shop.shared.folder, QStringLiteral("本店"), 2006, 6), lastYear).ok);
  ClosingDays closing{31, 31, 31, 20};
  writeClosingDays(shop.shared.folder, QStringLiteral("本店"), closing);
  DailyReportMonth may;
  may.days[20].values[CardSales] = 400;  // 21 May
  may.days[19].values[CardSales] = 999;  // 20 May: before the period
  shop.putMonth(2007, 5, may);

  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  EXPECT_EQ(s.lastYearMonthText(), QStringLiteral("20,000"));
  EXPECT_EQ(s.lastYearToDayText(), QStringLiteral("15,000"));
  EXPECT_EQ(s.lastYearToDayCaption(), QStringLiteral("前年同月15日までの売上"));
  EXPECT_EQ(s.lastYearAverageText(), QStringLiteral("1,000"));
  s.typeFigure(CashSales, QStringLiteral("1500"));
  EXPECT_EQ(s.sheet().sameDayAchievementText(), QStringLiteral("10"));
  s.typeFigure(CardSales, QStringLiteral("300"));
  EXPECT_EQ(s.sheet().cardHeading(), QStringLiteral("累計クレジット; 5月 21日～ 6月 20日のカード売り"));
  EXPECT_EQ(s.sheet().cardTotalText(), QStringLiteral("700"));
}

TEST(ReportSession, HourlySalesTypedSavedAndReadBack) {
  Shop shop;
  shop.shared.options.hourlyStartHour = 22;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  // Rows from 22時台, wrapping past midnight.
  struct Row {
    int row, hour;
  } rows[] = {{1, 22}, {2, 23}, {3, 0}, {24, 21}};
  for (const Row& r : rows) EXPECT_EQ(s.hourOfHourlyRow(r.row), r.hour) << r.row;
  EXPECT_FALSE(s.changed());
  s.typeHourlySales(3, QStringLiteral("12,000"));  // 0時台
  s.typeHourlySales(21, QStringLiteral("3500円"));  // 18時台: the leading number
  EXPECT_TRUE(s.changed());
  EXPECT_EQ(s.hourlySalesText(3), QStringLiteral("¥12,000"));
  EXPECT_EQ(s.hourlySalesPlainText(21), QStringLiteral("3500"));
  // A first hour outside the day is refused; a valid one moves every row.
  EXPECT_FALSE(s.typeHourlyStartHour(QStringLiteral("24")));
  EXPECT_EQ(s.hourlyStartHour(), 22);
  EXPECT_TRUE(s.typeHourlyStartHour(QStringLiteral("18")));
  EXPECT_EQ(s.hourlySalesText(1), QStringLiteral("¥3,500"));
  EXPECT_EQ(s.hourlySalesText(7), QStringLiteral("¥12,000"));

  shop.dialogs.answer(Answer::Yes);
  ASSERT_TRUE(s.close());
  ReportSession again(shop.shared, shop.dialogs);
  again.open();
  EXPECT_EQ(again.hourlySales().at(15, 0), 12000);
  EXPECT_EQ(again.hourlySales().at(15, 18), 3500);
  EXPECT_EQ(again.hourlySales().at(15, 19), 0);
  EXPECT_EQ(again.hourlyStartHour(), 18);
  EXPECT_EQ(again.hourlySalesText(1), QStringLiteral("¥3,500"));
  EXPECT_FALSE(again.changed());
}

TEST(ReportSession, ShowingADayWritesTheMonthOnlyWhenSomethingChanged) {
  Shop shop;
  const QString path = dailyReportPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6);
  // Browsing a month without a file creates none.
  {
    ReportSession s(shop.shared, shop.dialogs);
    s.open();
    ASSERT_TRUE(s.moveTo(2007, 6, 16));
    ASSERT_TRUE(s.moveTo(2007, 6, 15));
    EXPECT_FALSE(QFile::exists(path));
  }
  // A month the window saved is not written again by showing its days.
  {
    ReportSession s(shop.shared, shop.dialogs);
    s.open();
    s.typeFigure(CashSales, QStringLiteral("5000"));
    ASSERT_TRUE(s.save());
  }
  const QByteArray stored = shop.bytes(path);
  ASSERT_FALSE(stored.isEmpty());
  QFile::setPermissions(path, QFileDevice::ReadOwner);  // a write would fail and say so
  {
    ReportSession s(shop.shared, shop.dialogs);
    s.open();
    ASSERT_TRUE(s.moveTo(2007, 6, 16));
    ASSERT_TRUE(s.moveTo(2007, 6, 15));
    EXPECT_EQ(shop.bytes(path), stored);
    EXPECT_TRUE(shop.dialogs.messages().empty());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // An edit reaches the file with the next day move.
    s.typeFigure(CashSales, QStringLiteral("7000"));
    ASSERT_TRUE(s.moveTo(2007, 6, 16));
    EXPECT_EQ(shop.month(2007, 6).day(15)->figure(CashSales), 7000);
  }
}

TEST(ReportSession, SlipsEnteredCarriedIntoTheDaySavedAndShownAgain) {
  Shop shop;
  MenuClassList classes;
  classes.classes = {{1, QStringLiteral("料理")}};
  MenuItemList items;
  items.items = {{10, QStringLiteral("刺身"), 1200, {}, 1}, {11, QStringLiteral("ビール"), 500, {}, 1}};
  ASSERT_TRUE(writeMenuClasses(shop.shared.folder, QStringLiteral("本店"), classes).ok);
  ASSERT_TRUE(writeMenuItems(shop.shared.folder, QStringLiteral("本店"), items).ok);
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  ASSERT_EQ(s.menuItems(), items);
  const int noon = 12 - s.hourlyStartHour() + 1 + (12 < s.hourlyStartHour() ? 24 : 0);
  s.typeHourlySales(noon, QStringLiteral("9999"));  // typed before; the slips overwrite it
  ASSERT_EQ(s.hourlySales().at(15, 12), 9999);

  // The window closed without a change: nothing asked, nothing carried.
  s.slipsClosed(false);
  EXPECT_TRUE(shop.dialogs.log.empty());

  // Three tables: 現金 with 2 × 刺身 at 18:40, カード 5,000 at 19:05, no kind 2,000 at 18:10.
  ASSERT_NE(s.slipDay(), nullptr);
  {
    daily::SlipSession slips(*s.slipDay(), s.menuClasses(), s.menuItems(), shop.dialogs, s.year(), s.month(),
                             s.day());
    slips.open();
    auto type = [&](int row, int col, const char* text) {
      slips.selectCell(row, col);
      slips.typeCell(QString::fromUtf8(text));
    };
    type(3, daily::kColMen, "2");
    type(3, daily::kColEntryHour, "18");
    type(3, daily::kColEntryMinute, "40");
    type(3, daily::kColExitHour, "20");
    slips.selectCell(3, daily::kColKind);
    slips.choosePayment(1);
    slips.selectCell(3, daily::kColOrder);
    ASSERT_TRUE(slips.selectPanelCell(1, 2));
    slips.typeQuantity(QStringLiteral("2"));
    type(4, daily::kColMen, "1");
    type(4, daily::kColWomen, "1");
    type(4, daily::kColEntryHour, "19");
    type(4, daily::kColEntryMinute, "5");
    type(4, daily::kColSettled, "5000");
    slips.selectCell(4, daily::kColKind);
    slips.choosePayment(2);
    type(5, daily::kColWomen, "2");
    type(5, daily::kColEntryHour, "18");
    type(5, daily::kColEntryMinute, "10");
    type(5, daily::kColSettled, "2000");
    EXPECT_EQ(slips.grid().text(daily::kTotalsRow, daily::kColPersons), QStringLiteral("6"));
    EXPECT_EQ(slips.grid().text(daily::kTotalsRow, daily::kColPerPerson), QStringLiteral("@1,566.67"));
    ASSERT_TRUE(slips.slipsChanged());
  }
  EXPECT_TRUE(shop.dialogs.log.empty()) << shop.dialogs.transcript().toStdString();
  shop.dialogs.answer(Answer::Yes).answer(Answer::Yes);
  s.slipsClosed(true);
  ASSERT_EQ(shop.dialogs.log.size(), 2u);
  EXPECT_EQ(shop.dialogs.log[0].text, QStringLiteral("詳細情報の客数と売り上げを日報に反映させますか"));
  EXPECT_EQ(shop.dialogs.log[0].title, QStringLiteral("反映確認"));
  EXPECT_EQ(shop.dialogs.log[1].text, QStringLiteral("詳細情報の情報を時間帯売上に反映しますか？"));
  EXPECT_EQ(s.sheet().boxText(GroupCount), QStringLiteral("3"));
  EXPECT_EQ(s.sheet().boxText(CustomerCount), QStringLiteral("6"));
  EXPECT_EQ(s.sheet().boxText(CashSales), QStringLiteral("4400"));
  EXPECT_EQ(s.sheet().boxText(CardSales), QStringLiteral("5000"));
  EXPECT_EQ(s.sheet().boxText(CreditSalesTotal), QStringLiteral("0"));
  EXPECT_EQ(s.sheet().boxText(TotalSales), QStringLiteral("9400"));
  EXPECT_EQ(s.sheet().boxText(SalesPerCustomer), QStringLiteral("1566.66666666667"));
  EXPECT_EQ(s.sheet().boxText(SalesPerGroup), QStringLiteral("3133.33333333333"));
  EXPECT_EQ(s.hourlySales().at(15, 18), 4400);
  EXPECT_EQ(s.hourlySales().at(15, 19), 5000);
  EXPECT_EQ(s.hourlySales().at(15, 12), 0);
  EXPECT_TRUE(s.changed());

  shop.dialogs.answer(Answer::Yes);  // データを保存しますか
  ASSERT_TRUE(s.close());
  ReportSession again(shop.shared, shop.dialogs);
  again.open();
  const DailyReportDay* day = again.shownDay();
  ASSERT_EQ(day->slips.size(), 3u);
  EXPECT_EQ(day->slips[0].lines, (std::vector<SlipLine>{{10, 2}}));
  EXPECT_EQ(day->slips[0].values[SlipSettled], 2400);
  EXPECT_EQ(day->slips[1].values[SlipPaymentKind], 2);
  EXPECT_EQ(day->slips[2].values[SlipEntryMinute], 10);
  EXPECT_EQ(again.sheet().boxText(CashSales), QStringLiteral("4400"));
  EXPECT_EQ(again.sheet().boxText(CustomerCount), QStringLiteral("6"));
  EXPECT_EQ(again.hourlySales().at(15, 18), 4400);
  EXPECT_FALSE(again.changed());
  // The voucher month holds the posted day: the cash sales.
  VoucherMonth vouchers;
  ASSERT_TRUE(readVoucherMonth(voucherPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6), vouchers).ok());
  ASSERT_EQ(vouchers.day(15)->count(), 1);
  EXPECT_EQ(vouchers.day(15)->vouchers[0].amount, 4400);

  // kotori-data shows the same slips and totals from the saved month.
  QProcess tool;
  tool.start(QStringLiteral(KOTORI_DATA_TOOL),
             {QStringLiteral("slips"), shop.base.path(), QStringLiteral("本店"), QStringLiteral("2007-06-15")});
  ASSERT_TRUE(tool.waitForFinished(30000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()),
            QStringLiteral("slips: 3\nguests: 6\ncash: 4400\ncard: 5000\ncredit: 0\nhour 18: 4400\nhour 19: 5000\n"
                           "slip 1: 2 guests, 18:40-20:0, stay 1:20, 2400, 現金\n"
                           "slip 2: 2 guests, 19:5-0:0, stay -, 5000, カード\n"
                           "slip 3: 2 guests, 18:10-0:0, stay -, 2000, 未選択\n"));

  // A slip changed once more; No to the figures, Yes to the hours.
  {
    daily::SlipSession slips(*again.slipDay(), again.menuClasses(), again.menuItems(), shop.dialogs, 2007, 6, 15);
    slips.open();
    slips.selectCell(5, daily::kColSettled);
    slips.typeCell(QStringLiteral("3000"));
    ASSERT_TRUE(slips.slipsChanged());
  }
  shop.dialogs.answer(Answer::No).answer(Answer::Yes);
  again.slipsClosed(true);
  EXPECT_EQ(again.sheet().boxText(CashSales), QStringLiteral("4400"));
  EXPECT_EQ(again.hourlySales().at(15, 18), 5400);
  EXPECT_TRUE(again.changed());
}

TEST(ReportSession, AnEmptyDayShownAndLeftWritesNothing) {
  Shop shop;
  const QString path = dailyReportPath(shop.shared.folder, QStringLiteral("本店"), 2007, 6);
  {
    // A fixed cost of 300,000 makes the 仮想粗利 of a day without sales negative.
    ReportSession s(shop.shared, shop.dialogs);
    s.open();
    s.typeFixedCost(QStringLiteral("300000"));
    s.typeFigure(CashSales, QStringLiteral("50000"));
    shop.dialogs.answer(Answer::Yes);
    ASSERT_TRUE(s.close());
  }
  const QByteArray stored = shop.bytes(path);
  const double entered = shop.month(2007, 6).day(15)->figure(VirtualGrossProfit);
  EXPECT_EQ(entered, 40000);
  {
    ReportSession s(shop.shared, shop.dialogs);
    s.open();
    ASSERT_TRUE(s.moveTo(2007, 6, 16));  // shown, not touched
    EXPECT_EQ(s.sheet().boxText(VirtualGrossProfit), QStringLiteral("-10000"));
    ASSERT_TRUE(s.moveTo(2007, 6, 17));
    ASSERT_TRUE(s.moveTo(2007, 7, 1));
    EXPECT_TRUE(s.close());
  }
  EXPECT_EQ(shop.bytes(path), stored);
  double monthProfit = 0;
  for (int d = 1; d <= 31; ++d) monthProfit += shop.month(2007, 6).day(d)->figure(VirtualGrossProfit);
  EXPECT_EQ(monthProfit, entered);  // the days entered alone
  EXPECT_EQ(shop.dialogs.messages().size(), 1u);  // the save question of the first session alone

  // After an edit of the 15th, the days shown after it stay as stored too.
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  s.typeFigure(CashSales, QStringLiteral("60000"));
  ASSERT_TRUE(s.moveTo(2007, 6, 16));
  ASSERT_TRUE(s.moveTo(2007, 6, 17));
  EXPECT_EQ(shop.month(2007, 6).day(15)->figure(VirtualGrossProfit), 50000);
  EXPECT_EQ(shop.month(2007, 6).day(16)->figure(VirtualGrossProfit), 0);
  shop.dialogs.answer(Answer::No);
  EXPECT_TRUE(s.close());
}

TEST(ReportSession, YearOnYearFiguresFollowTheFreshRunningTotal) {
  Shop shop;
  DailyReportMonth lastYear;
  for (int d = 1; d <= 20; ++d) lastYear.days[std::size_t(d - 1)].values[TotalSales] = 1000;
  ASSERT_TRUE(writeDailyReportMonth(dailyReportPath(shop.shared.folder, QStringLiteral("本店"), 2006, 6), lastYear).ok);
  // 1 to 14 June saved with 1,000 each; the 15th not yet (its stored running total 0).
  DailyReportMonth june;
  for (int d = 1; d <= 14; ++d) {
    june.days[std::size_t(d - 1)].values[TotalSales] = 1000;
    june.days[std::size_t(d - 1)].values[CumulativeSales] = 1000 * d;
  }
  shop.putMonth(2007, 6, june);
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  EXPECT_EQ(s.sheet().boxText(CumulativeSales), QStringLiteral("14000"));
  EXPECT_EQ(s.sheet().monthAchievementText(), QStringLiteral("70"));
  EXPECT_EQ(s.sheet().sameDayAchievementText(), QStringLiteral("93.33"));
  EXPECT_EQ(s.sheet().dailyAverageText(), QStringLiteral("1,000"));
  EXPECT_EQ(s.sheet().averageAchievementText(), QStringLiteral("100"));
}

TEST(ReportSession, ADivisorBelowOneIsRefused) {
  Shop shop;
  shop.shared.options.wageDivisorDays = 20;
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  for (const char* typed : {"0", "-3", "0.4", "", "abc"}) {
    EXPECT_FALSE(s.typeDivisorDays(QString::fromUtf8(typed))) << typed;
    EXPECT_EQ(s.divisorDaysText(), QStringLiteral("20")) << typed;
  }
  EXPECT_TRUE(s.typeDivisorDays(QStringLiteral("22")));
  EXPECT_EQ(shop.shared.options.wageDivisorDays, 22);
}

// A December of entered days 1 to 15 and 31 at a fixed cost of 310,000; the
// cost changed to 620,000 with each day on the screen at saving (entered or
// not): every entered day takes the new cost, the days never entered stay
// empty, and the month's 仮想粗利 is one figure.
TEST(ReportSession, AFixedCostChangeAppliesToEveryEnteredDayWhicheverDayIsShown) {
  DailyReportMonth december;
  december.monthlyFixedCost = 310000;
  std::vector<int> entered;
  for (int d = 1; d <= 15; ++d) entered.push_back(d);
  entered.push_back(31);
  for (int d : entered) {
    DailyReportDay& day = *december.day(d);
    day.values[CashSales] = 40000 + 1000 * d;
    day.values[TotalSales] = 40000 + 1000 * d;
    day.values[PettyPurchaseTotal] = day.values[PayoutTotal] = day.values[PaidOutTotal] = 3000;
    day.values[VirtualGrossProfit] = daily::virtualGrossProfitOf(40000 + 1000 * d, 3000, 310000, 31);
  }
  DailyReportMonth expected = december;
  daily::applyFixedCost(expected, 620000, 31);
  double expectedTotal = 0;
  for (int d : entered) expectedTotal += expected.day(d)->figure(VirtualGrossProfit);
  EXPECT_EQ(expected.day(1)->figure(VirtualGrossProfit), 41000 - (20000 + 3000));

  for (int shown : {1, 2, 15, 16, 31}) {
    Shop shop;
    shop.shared.today = QDate(2006, 12, shown);
    shop.putMonth(2006, 12, december);
    ReportSession s(shop.shared, shop.dialogs);
    s.open();
    s.typeFixedCost(QStringLiteral("620,000"));
    // The day on the screen and the running 累計仮想粗利 follow at once.
    double toShown = 0;
    for (int d = 1; d <= shown; ++d) toShown += expected.day(d)->figure(VirtualGrossProfit);
    if (shown != 16) {
      EXPECT_EQ(s.sheet().figure(VirtualGrossProfit), expected.day(shown)->figure(VirtualGrossProfit)) << shown;
      EXPECT_EQ(s.sheet().cumulativeProfitText(), Format(toShown, QStringLiteral("###,###"))) << shown;
    } else {
      EXPECT_EQ(s.sheet().cumulativeProfitText(),
                Format(toShown + s.sheet().figure(VirtualGrossProfit), QStringLiteral("###,###")));
    }
    EXPECT_TRUE(s.changed()) << shown;
    shop.dialogs.answer(Answer::Yes);
    ASSERT_TRUE(s.close()) << shown;
    const DailyReportMonth back = shop.month(2006, 12);
    EXPECT_EQ(back.monthlyFixedCost, 620000.0f) << shown;
    double total = 0;
    for (int d = 1; d <= 31; ++d) {
      EXPECT_EQ(back.day(d)->figure(VirtualGrossProfit), expected.day(d)->figure(VirtualGrossProfit))
          << "shown " << shown << " day " << d;
      total += back.day(d)->figure(VirtualGrossProfit);
    }
    EXPECT_EQ(total, expectedTotal) << shown;
    EXPECT_FALSE(daily::isEnteredDay(*back.day(16))) << shown;  // shown and left as it was
  }
}

// 1 January's 現金売上 changed from 70,000 to 90,000, then 5 January shown:
// 累計総売上 is the month to date as the days now stand, on the screen, in
// the ratios beside it and in the file.
TEST(ReportSession, TheRunningTotalFollowsAnEarlierDayChanged) {
  Shop shop;
  shop.shared.today = QDate(2007, 1, 1);
  DailyReportMonth january;
  const double sales[5] = {70000, 30000, 40000, 25000, 20000};
  double running = 0;
  for (int d = 1; d <= 5; ++d) {
    DailyReportDay& day = *january.day(d);
    day.values[CashSales] = day.values[TotalSales] = sales[d - 1];
    running += sales[d - 1];
    day.values[CumulativeSales] = running;
  }
  shop.putMonth(2007, 1, january);
  ReportSession s(shop.shared, shop.dialogs);
  s.open();
  s.typeFigure(CashSales, QStringLiteral("90000"));
  ASSERT_TRUE(s.moveTo(2007, 1, 5));
  EXPECT_EQ(s.sheet().boxText(CumulativeSales), QStringLiteral("205000"));
  EXPECT_EQ(s.sheet().dailyAverageText(), QStringLiteral("41,000"));  // 205,000 over 5 days with sales
  // The day moved from was written with every stored running total after it.
  const DailyReportMonth back = shop.month(2007, 1);
  const double fresh[5] = {90000, 120000, 160000, 185000, 205000};
  for (int d = 1; d <= 5; ++d) EXPECT_EQ(back.day(d)->figure(CumulativeSales), fresh[d - 1]) << d;
  EXPECT_FALSE(daily::isEnteredDay(*back.day(6)));
  // Unsaved: the shown day's own change counts at once.
  s.typeFigure(CashSales, QStringLiteral("10000"));
  EXPECT_EQ(s.sheet().boxText(CumulativeSales), QStringLiteral("195000"));
}
