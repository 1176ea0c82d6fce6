// The accounting masters without their windows: the ID rules (stepping by
// two, counter + 1, and both after a lost ttid.dat), the tax rate in force
// over a table of periods and dates, the period list's order and refusals,
// the sub-accounts' twins and moves within the whole list, the default
// titles of a missing tekiyou.dat and the damaged files that are named and
// kept, and kouza.dat.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/accountlists.h"
#include "files/bankaccounts.h"
#include "files/cp932.h"
#include "files/idcounters.h"
#include "files/kinds.h"
#include "masters/accountmasters.h"
#include "masters/taxrates.h"
#include "ui/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace kotori;
using A = ui::Dialogs::Answer;

namespace {

struct Office {
  QTemporaryDir base;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;

  Office() {
    shared.folder = files::DataFolder(base.path());
    shared.folder.ensureTree();
    files::DeptRecord r;
    r.name = QStringLiteral("本店");
    r.id = 4;
    shared.depts.records.push_back(r);
    files::buildSharedLists(shared.depts);
    shared.folder.ensureDeptFolder(r.name);
  }
  void put(const QString& path, const QStringList& lines) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  }
  QByteArray bytes(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString root(const char* name) const { return shared.folder.rootFile(QString::fromLatin1(name)); }
  QString kouza() const { return shared.folder.deptFile(QStringLiteral("本店"), QStringLiteral("kouza.dat")); }
};

}  // namespace

// Suppliers step by two above the larger of the counter and the highest ID;
// store bank accounts take the counter + 1, and after a lost counter still
// start above every ID of the list.
TEST(AccountMasters, IdRules) {
  struct Case {
    const char* what;
    bool bank;
    std::vector<std::int32_t> existing;
    std::int32_t counter;
    std::vector<std::int32_t> expected;  // the IDs of three inserts
    std::int32_t counterAfter;
  };
  const Case cases[] = {
      {"suppliers, counter ahead", false, {12, 16}, 20, {22, 24, 26}, 26},
      {"suppliers, counter lost (0)", false, {57, 3}, 0, {59, 61, 63}, 63},
      {"suppliers, counter equal to the highest", false, {36}, 36, {38, 40, 42}, 42},
      {"suppliers, empty list and counter", false, {}, 0, {2, 4, 6}, 6},
      {"bank accounts, counter 41", true, {}, 41, {42, 43, 44}, 44},
      {"bank accounts, counter lost (0)", true, {40, 42}, 0, {43, 44, 45}, 45},
      {"bank accounts, counter ahead of the list", true, {5}, 90, {91, 92, 93}, 93},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Office o;
    std::vector<std::int32_t> got;
    if (c.bank) {
      o.shared.idCounters.bankAccount = c.counter;
      files::BankAccountList l;
      for (auto id : c.existing) l.accounts.push_back({QStringLiteral("口座%1").arg(id), id});
      ASSERT_TRUE(files::writeBankAccounts(o.shared.folder, QStringLiteral("本店"), l).ok);
      masters::BankAccountListHost h(o.shared, o.dialogs);
      h.reload();
      for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(h.insertEntry(QString::fromLatin1(n), -1).ok);
      for (const auto& a : h.list().accounts)
        if (std::find(c.existing.begin(), c.existing.end(), a.id) == c.existing.end()) got.push_back(a.id);
      EXPECT_EQ(o.shared.idCounters.bankAccount, c.counterAfter);
    } else {
      o.shared.idCounters.supplier = c.counter;
      for (auto id : c.existing) o.shared.suppliers.suppliers.push_back(masters::newSupplier(QString::number(id), id));
      masters::SupplierListHost h(o.shared, o.dialogs);
      for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(h.insertEntry(QString::fromLatin1(n), -1).ok);
      for (const auto& s : h.list().suppliers)
        if (std::find(c.existing.begin(), c.existing.end(), s.id) == c.existing.end()) got.push_back(s.id);
      EXPECT_EQ(o.shared.idCounters.supplier, c.counterAfter);
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(AccountMasters, SupplierInsertDefaultsPlaceAndRefusals) {
  Office o;
  masters::SupplierListHost h(o.shared, o.dialogs);
  for (const char* n : {"酒屋", "八百屋", "魚屋"}) ASSERT_TRUE(h.insertEntry(QString::fromUtf8(n), -1).ok);
  const auto before = h.insertEntry(QStringLiteral("肉屋"), 2);  // the third row selected
  ASSERT_TRUE(before.ok);
  EXPECT_EQ(before.position, 2);
  EXPECT_EQ(h.nameAt(2), QStringLiteral("肉屋"));
  EXPECT_EQ(h.nameAt(3), QStringLiteral("魚屋"));
  const files::Supplier& s = h.supplier(2);
  EXPECT_EQ(s, masters::newSupplier(QStringLiteral("肉屋"), s.id));
  EXPECT_EQ(s.payKind, 1);
  EXPECT_EQ(s.closingDay, 31);
  EXPECT_EQ(s.payMonthsLater, 1);
  EXPECT_EQ(s.storeId, 0);
  EXPECT_EQ(s.category, 0);

  const auto dup = h.insertEntry(QStringLiteral("酒屋"), -1);
  EXPECT_FALSE(dup.ok);
  EXPECT_EQ(dup.message, ui::duplicateNameMessage());
  while (h.count() < files::kMaxSuppliers) ASSERT_TRUE(h.insertEntry(QStringLiteral("s%1").arg(h.count()), -1).ok);
  const std::int32_t counter = o.shared.idCounters.supplier;
  const auto full = h.insertEntry(QStringLiteral("もう一軒"), -1);
  EXPECT_FALSE(full.ok);
  EXPECT_EQ(full.message, ui::listFullMessage());
  EXPECT_EQ(o.shared.idCounters.supplier, counter);  // a refusal gives out no ID
}

// The rate of the latest period begun on the date; none before the first.
TEST(TaxRates, RateInForce) {
  const std::vector<files::TaxPeriod> history = {
      {1989, 4, 1, 3}, {1997, 4, 1, 5}, {2014, 4, 1, 8}, {2019, 10, 1, 10}};
  struct Case {
    int y, m, d;
    std::optional<int> rate;
  };
  const Case cases[] = {
      {1989, 3, 31, std::nullopt}, {1989, 4, 1, 3}, {1997, 3, 31, 3},  {1997, 4, 1, 5},
      {2014, 3, 31, 5},            {2014, 4, 1, 8}, {2019, 9, 30, 8},  {2019, 10, 1, 10},
      {2026, 12, 15, 10},          {1, 1, 1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(masters::taxRateOn(history, c.y, c.m, c.d), c.rate) << c.y << "-" << c.m << "-" << c.d;
  EXPECT_EQ(masters::taxRateOn({}, 2020, 1, 1), std::nullopt);
  // A list out of order (an old file) still gives the latest period begun.
  const std::vector<files::TaxPeriod> unordered = {{2014, 4, 1, 8}, {2000, 1, 1, 5}};
  EXPECT_EQ(masters::taxRateOn(unordered, 2015, 1, 1), 8);
  EXPECT_EQ(masters::taxRateOn(unordered, 2010, 1, 1), 5);
}

TEST(TaxRates, AddingKeepsTheListInDateOrderAndRefusesWhatCannotBeARate) {
  std::vector<files::TaxPeriod> p = {{2000, 1, 1, 5}, {2014, 4, 1, 8}};
  struct Case {
    int y, m, d;
    const char* rate;
    bool ok;
    QString message;
    int position;
  };
  const Case cases[] = {
      {2010, 1, 1, "6", true, {}, 1},                        // between the two
      {2019, 10, 1, "10", true, {}, 3},                      // after the last
      {1990, 1, 1, "3", true, {}, 0},                        // before the first
      {2014, 4, 1, "10", false, masters::taxtexts::kSameDate, -1},
      {2020, 1, 1, "abc", false, masters::taxtexts::kNoRate, -1},
      {2020, 1, 1, "0", false, masters::taxtexts::kNoRate, -1},
      {2020, 1, 1, "101", false, masters::taxtexts::kRateRange, -1},
      {2020, 1, 1, "-5", false, masters::taxtexts::kRateRange, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const auto r = masters::addTaxPeriod(p, c.y, c.m, c.d, QString::fromLatin1(c.rate));
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.position, c.position);
  }
  const std::vector<files::TaxPeriod> expected = {
      {1990, 1, 1, 3}, {2000, 1, 1, 5}, {2010, 1, 1, 6}, {2014, 4, 1, 8}, {2019, 10, 1, 10}};
  EXPECT_EQ(p, expected);

  // Halves go to the even neighbour.
  std::vector<files::TaxPeriod> q;
  ASSERT_TRUE(masters::addTaxPeriod(q, 2001, 1, 1, QStringLiteral("8.5")).ok);
  ASSERT_TRUE(masters::addTaxPeriod(q, 2002, 1, 1, QStringLiteral("7.5")).ok);
  ASSERT_TRUE(masters::addTaxPeriod(q, 2003, 1, 1, QStringLiteral("6.5")).ok);
  EXPECT_EQ(q[0].rate, 8);
  EXPECT_EQ(q[1].rate, 8);
  EXPECT_EQ(q[2].rate, 6);

  EXPECT_TRUE(masters::removeTaxPeriod(q, 0));
  EXPECT_EQ(q.front().year, 2002);
  EXPECT_FALSE(masters::removeTaxPeriod(q, -1));
  EXPECT_FALSE(masters::removeTaxPeriod(q, 2));

  std::vector<files::TaxPeriod> full(files::kMaxTaxPeriods, files::TaxPeriod{1900, 1, 1, 1});
  EXPECT_EQ(masters::addTaxPeriod(full, 2020, 1, 1, QStringLiteral("10")).message, masters::taxtexts::kFull);

  EXPECT_EQ(masters::taxPeriodLine({2000, 1, 1, 5}), QStringLiteral(" 2000年 1月 1日: 5％"));
  EXPECT_EQ(masters::taxPeriodLine({2019, 10, 1, 10}), QStringLiteral(" 2019年 10月 1日: 10％"));
}

TEST(AccountMasters, SupplierDayBoxes) {
  struct Case {
    const char* typed;
    int value;
    const char* box;
    int spinner;
  };
  const Case cases[] = {
      {"45", 31, "31", 31}, {"-3", 0, "0", 31}, {"abc", 0, "abc", 31}, {"2.5", 2, "2.5", 2},
      {"3.5", 4, "3.5", 4}, {"15", 15, "15", 15}, {"0", 0, "0", 31},
  };
  for (const Case& c : cases) {
    const auto v = masters::dayBoxValue(QString::fromLatin1(c.typed));
    EXPECT_EQ(v.value, c.value) << c.typed;
    EXPECT_EQ(v.boxText, QString::fromLatin1(c.box)) << c.typed;
    EXPECT_EQ(v.spinner, c.spinner) << c.typed;
  }
  EXPECT_EQ(masters::dayBoxStep(31, 1), 1);
  EXPECT_EQ(masters::dayBoxStep(1, -1), 31);
  EXPECT_EQ(masters::dayBoxStep(15, 1), 16);
}

// A customer under 売掛金 gets its twin under 売上 with the same ID; deleting
// either removes both; moves work on the whole list and leave other titles'
// entries where they are.
TEST(AccountMasters, SubAccountsTwinsAndMoves) {
  Office o;
  o.shared.accountTitles = files::defaultAccountTitles();
  o.shared.subAccounts = files::defaultSubAccounts();
  o.shared.idCounters.subAccount = 12;
  o.shared.subAccounts.subAccounts.push_back({QStringLiteral("旧客"), 12, 9});
  masters::SubAccountListHost h(o.shared, o.dialogs);
  EXPECT_EQ(h.openingTitle(false), 0);
  EXPECT_EQ(h.openingTitle(true), 3);  // 売掛金

  h.chooseTitle(h.openingTitle(true));
  ASSERT_TRUE(h.insertEntry(QStringLiteral("山田様"), -1).ok);
  const auto& all = o.shared.subAccounts.subAccounts;
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[5], (files::SubAccount{QStringLiteral("山田様"), 14, 4}));
  EXPECT_EQ(all[6], (files::SubAccount{QStringLiteral("山田様"), 14, 2}));
  EXPECT_EQ(o.shared.idCounters.subAccount, 14);

  h.chooseTitle(1);  // 売上 shows the twin
  ASSERT_EQ(h.count(), 1);
  EXPECT_EQ(h.nameAt(0), QStringLiteral("山田様"));
  h.removeEntry(0);
  EXPECT_EQ(all.size(), 5u);  // both gone

  // Under 水道光熱費 an insert appends at the end of the whole list even with
  // a row selected; the same name under another title is allowed, twice
  // under one it is not.
  h.chooseTitle(12);
  ASSERT_TRUE(h.insertEntry(QStringLiteral("ガス"), 0).ok);
  EXPECT_EQ(all.back().name, QStringLiteral("ガス"));
  EXPECT_EQ(h.nameAt(h.count() - 1), QStringLiteral("ガス"));
  h.chooseTitle(7);  // 給与
  EXPECT_TRUE(h.insertEntry(QStringLiteral("ガス"), -1).ok);
  EXPECT_EQ(h.insertEntry(QStringLiteral("日払い給料"), -1).message, ui::duplicateNameMessage());

  // 給与: 日払い給料 (2), 体験入店費 (3), ガス (6). ≫ on 体験入店費 makes it the
  // first entry of the whole list; ∨ on 日払い給料 swaps it with the next
  // 給与 entry only.
  auto names = [&] {
    QStringList l;
    for (const auto& s : all) l << s.name;
    return l;
  };
  h.moveEntryBy(1, 0, false);
  EXPECT_EQ(names(), (QStringList{QStringLiteral("体験入店費"), QStringLiteral("電気"), QStringLiteral("水道"),
                                  QStringLiteral("日払い給料"), QStringLiteral("旧客"), QStringLiteral("ガス"),
                                  QStringLiteral("ガス")}));
  h.moveEntryBy(1, 2, true);
  EXPECT_EQ(names(), (QStringList{QStringLiteral("体験入店費"), QStringLiteral("電気"), QStringLiteral("水道"),
                                  QStringLiteral("ガス"), QStringLiteral("旧客"), QStringLiteral("ガス"),
                                  QStringLiteral("日払い給料")}));
  EXPECT_EQ(all[3].parentId, 8);  // 給与's ガス; 水道光熱費's stayed in its place
  EXPECT_EQ(all[5].parentId, 13);
  h.moveEntryBy(0, 2, false);  // ≪ on 体験入店費: the last of the whole list
  EXPECT_EQ(all.back().name, QStringLiteral("体験入店費"));
  EXPECT_EQ(h.nameAt(h.count() - 1), QStringLiteral("体験入店費"));

  // No title (credit-customer mode after 売掛金 was deleted).
  o.shared.accountTitles.titles.erase(o.shared.accountTitles.titles.begin() + 3);
  EXPECT_EQ(h.openingTitle(true), -1);
  h.chooseTitle(-1);
  EXPECT_EQ(h.count(), 0);
  EXPECT_EQ(h.insertEntry(QStringLiteral("佐藤様"), -1).message, masters::accounttexts::kNoTitleChosen);
}

// A missing tekiyou.dat becomes the sixteen defaults with the counter raised
// by 20 (ty.dat untouched); a damaged one is named, kept on disk and the
// list keeps what memory holds.
TEST(AccountMasters, AccountTitlesDefaultsOnlyForAMissingFile) {
  Office o;
  masters::AccountTitleListHost h(o.shared, o.dialogs);
  h.reload();
  EXPECT_EQ(o.shared.accountTitles, files::defaultAccountTitles());
  EXPECT_EQ(o.shared.idCounters.accountTitle, 20);
  files::IdCounters onDisk;
  ASSERT_TRUE(files::readIdCounters(o.shared.folder, onDisk).ok());
  EXPECT_EQ(onDisk.accountTitle, 20);
  EXPECT_FALSE(QFile::exists(o.root("ty.dat")));
  EXPECT_TRUE(o.dialogs.log.empty());
  ASSERT_TRUE(h.insertEntry(QStringLiteral("広告費"), -1).ok);
  EXPECT_EQ(o.shared.accountTitles.titles.back().id, 22);

  o.put(o.root("tekiyou.dat"), {QStringLiteral("3"), QStringLiteral("\"仕入\""), QStringLiteral("1"),
                                QStringLiteral("\"売上\"")});
  const QByteArray damaged = o.bytes(o.root("tekiyou.dat"));
  const auto held = o.shared.accountTitles;
  h.reload();
  ASSERT_EQ(o.dialogs.log.size(), 1u);
  EXPECT_TRUE(o.dialogs.log[0].text.contains(o.root("tekiyou.dat")));
  EXPECT_EQ(o.shared.accountTitles, held);
  EXPECT_EQ(o.bytes(o.root("tekiyou.dat")), damaged);
  // The user's own save asks first; いいえ keeps the file.
  o.dialogs.answer(A::No);
  EXPECT_FALSE(h.save());
  EXPECT_EQ(o.bytes(o.root("tekiyou.dat")), damaged);
  o.dialogs.answer(A::Yes);
  EXPECT_TRUE(h.save());
  files::AccountTitleList back;
  ASSERT_TRUE(files::readAccountTitles(o.shared.folder, back).ok());
  EXPECT_EQ(back, held);
}

TEST(AccountMasters, StoreBankAccountsFile) {
  Office o;
  masters::BankAccountListHost h(o.shared, o.dialogs);
  h.reload();  // no kouza.dat: an empty list, silently
  EXPECT_EQ(h.count(), 0);
  EXPECT_TRUE(o.dialogs.log.empty());
  ASSERT_TRUE(h.save());
  EXPECT_EQ(o.bytes(o.kouza()), QByteArray("0\r\n"));

  o.shared.idCounters.bankAccount = 41;
  ASSERT_TRUE(h.insertEntry(QStringLiteral("三井住友，本店"), -1).ok);
  ASSERT_TRUE(h.insertEntry(QStringLiteral("ゆうちょ"), -1).ok);
  ASSERT_TRUE(h.save());
  EXPECT_EQ(o.bytes(o.kouza()), cp932::encode(QStringLiteral("2\r\n\"三井住友，本店\"\r\n42\r\n\"ゆうちょ\"\r\n43\r\n")));
  files::IdCounters onDisk;
  ASSERT_TRUE(files::readIdCounters(o.shared.folder, onDisk).ok());
  EXPECT_EQ(onDisk.bankAccount, 43);

  // A count above 301: an empty list, the file named and kept.
  o.put(o.kouza(), {QStringLiteral("302")});
  h.reload();
  EXPECT_EQ(h.count(), 0);
  ASSERT_EQ(o.dialogs.log.size(), 1u);
  EXPECT_TRUE(o.dialogs.log[0].text.contains(QStringLiteral("kouza.dat")));
  EXPECT_TRUE(h.damaged().damaged());

  // A short file is damaged too; the kind reads and rewrites a sound one.
  const files::FileKind* kind = files::findKind(QStringLiteral("kouza"));
  ASSERT_NE(kind, nullptr);
  EXPECT_FALSE(kind->dump(cp932::encode(QStringLiteral("2\r\n\"a\"\r\n1\r\n")), nullptr).ok());
  QByteArray again;
  const QByteArray sound = cp932::encode(QStringLiteral("1\r\n\"当座\"\r\n7\r\n"));
  ASSERT_TRUE(kind->rewrite(sound, &again).ok());
  EXPECT_EQ(again, sound);

  // No usable department: empty, and a save says why.
  o.shared.currentDept = 5;
  h.reload();
  EXPECT_EQ(h.count(), 0);
  EXPECT_FALSE(h.save());
  EXPECT_EQ(o.dialogs.log.back().text, QStringLiteral("先に部署を登録する必要があります。"));
}
