// The voucher book without its window: the blank row becoming a voucher,
// the taxes kept as typed or stored, the exempt mark following the in/out
// kind, the grid and the captions, the months loaded with the month before
// (also across a year and under the older name), the save question with a
// failed save kept pending, and the import counted entry by entry.
#include <gtest/gtest.h>

#include "test_support.h"
#include "voucherbook_fixture.h"

#include "books/voucherbooksession.h"
#include "books/posting.h"
#include "ui/scripteddialogs.h"
#include "ui/unheldtext.h"

#include <QDir>
#include <QFile>

using namespace kotori;
using namespace kotori::files;
using namespace kotori::books;
using voucherbook_test::Shop;
using A = ui::Dialogs::Answer;

namespace {

PartyChoice party(std::int16_t kind, std::int32_t id) { return {QString(), kind, id}; }

}  // namespace

TEST(VoucherBookSession, BlankRowBecomesAVoucherAndTaxesStayAsTyped) {
  Shop shop;
  VoucherBook book(shop.shared);
  ASSERT_TRUE(book.chooseStore(0));
  EXPECT_EQ(book.count(), 0);
  EXPECT_FALSE(book.typeAmount(0, QString()));  // an empty amount in the blank row makes no voucher
  EXPECT_FALSE(book.changed());

  ASSERT_TRUE(book.setIoKind(0, Payment));
  ASSERT_TRUE(book.setFromParty(0, party(StoreParty, kStoreId)));
  ASSERT_TRUE(book.setToParty(0, party(SupplierParty, 7)));
  ASSERT_TRUE(book.typeAmount(0, QStringLiteral("1,050")));
  EXPECT_EQ(book.count(), 1);
  EXPECT_TRUE(book.changed());
  const Voucher& first = book.shownDay().vouchers[0];
  EXPECT_EQ(first.amount, 1050);
  EXPECT_EQ(first.tax, 50);

  ASSERT_TRUE(book.typeAmount(1, QStringLiteral("1000")));
  ASSERT_TRUE(book.typeTax(1, QStringLiteral("40")));  // typed by hand
  ASSERT_TRUE(book.typeAmount(2, QStringLiteral("1000")));
  EXPECT_EQ(book.shownDay().vouchers[1].tax, 40);
  EXPECT_EQ(book.shownDay().vouchers[2].tax, 47);
  // Typing another amount recomputes that row alone.
  ASSERT_TRUE(book.typeAmount(2, QStringLiteral("2100")));
  EXPECT_EQ(book.shownDay().vouchers[1].tax, 40);
  EXPECT_EQ(book.shownDay().vouchers[2].tax, 100);

  ui::GridModel g;
  book.fillVoucherGrid(g);
  ASSERT_EQ(g.rowCount(), 5);  // header, three vouchers, the blank row
  EXPECT_EQ(g.text(0, ColTax), QStringLiteral("消費税( 5%)"));
  const QStringList row1 = {"1", "", "支払い", "本店", "1050", "50", "1000", "酒屋", "", "", ""};
  for (int c = 0; c < kVoucherColumns; ++c) EXPECT_EQ(g.text(1, c), row1[c]) << c;
  EXPECT_EQ(g.text(2, ColNet), QStringLiteral("960"));
  EXPECT_EQ(g.text(4, ColNumber), QStringLiteral("4"));
  EXPECT_EQ(g.text(4, ColAmount), QString());
  EXPECT_NE(g.backColor(4, ColExempt), ui::kGridDefaultColor);
  EXPECT_EQ(book.dayTotalText(), QStringLiteral("¥4,150"));
}

TEST(VoucherBookSession, ExemptMarkFollowsTheKindAndTitleOwnsTheSubAccount) {
  Shop shop;
  VoucherBook book(shop.shared);
  book.chooseStore(0);
  book.typeAmount(0, QStringLiteral("1080"));
  book.typeTax(0, QStringLiteral("80"));
  // A bank movement holds no tax; back to a taxed kind the tax is worked out
  // again (1080 at 5 %); a change between taxed kinds keeps a typed tax.
  struct Step {
    int ioKind;
    const char* typedTax;  // typed before the kind is chosen; null: none
    bool exempt;
    double tax;
  };
  const Step steps[] = {{ToBank, nullptr, true, 0},
                        {FromBank, nullptr, true, 0},
                        {Payment, nullptr, false, 51},
                        {Receipt, "60", false, 60},
                        {NoIo, nullptr, false, 60}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ioKind);
    if (s.typedTax) book.typeTax(0, QString::fromUtf8(s.typedTax));
    book.setIoKind(0, s.ioKind);
    EXPECT_EQ(book.shownDay().vouchers[0].taxExempt != 0, s.exempt);
    EXPECT_EQ(book.shownDay().vouchers[0].tax, s.tax);
  }
  book.setTaxExempt(0, true);  // by hand
  EXPECT_EQ(book.shownDay().vouchers[0].tax, 0);
  book.setIoKind(0, Payment);
  EXPECT_EQ(book.shownDay().vouchers[0].taxExempt, 0);

  book.setAccountTitle(0, 3);
  book.setSubAccount(0, 21);
  book.setAccountTitle(0, 3);
  EXPECT_EQ(book.shownDay().vouchers[0].subAccountId, 21);  // the same title keeps it
  book.setAccountTitle(0, 1);
  EXPECT_EQ(book.shownDay().vouchers[0].subAccountId, 0);

  std::vector<QString> names;
  for (const SubAccount& s : book.subAccountChoices(0)) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<QString>{"共通"}));
  names.clear();
  for (const SubAccount& s : book.subAccountChoices(1)) names.push_back(s.name);  // no title: every one
  EXPECT_EQ(names, (std::vector<QString>{"洗剤", "山田様", "共通"}));
}

TEST(VoucherBookSession, PartiesShowTheirNames) {
  Shop shop;
  VoucherBook book(shop.shared);
  book.chooseStore(0);
  struct Case {
    std::int16_t kind;
    std::int32_t id;
    bool to;
    const char* text;
  };
  const Case cases[] = {
      {SupplierParty, 8, true, "米屋"},
      {SupplierParty, -1, true, "その他"},
      {SupplierParty, -1, false, ""},
      {SupplierParty, 99, true, ""},
      {StoreParty, 0, false, "本店"},
      {StoreParty, 1, true, "本部"},
      {BankParty, 1, true, "ことり銀行 駅前支店 普通 1234567"},
      {BankParty, 2, true, "みどり信金 本町 当座 7654321"},
      {BankParty, 5, true, ""},
      {NoParty, 0, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(book.partyText(c.kind, c.id, c.to), QString::fromUtf8(c.text)) << c.text;
  // The lists leave the type word out and offer no supplier of another store.
  const auto to = book.toChoices(0);
  ASSERT_EQ(to.size(), 8u);  // 2 suppliers, the store, 本部, 4 accounts
  EXPECT_EQ(to[0].text, QStringLiteral("酒屋"));
  EXPECT_EQ(to[1].text, QStringLiteral("米屋"));
  EXPECT_EQ(to[4].text, QStringLiteral("ことり銀行 駅前支店 1234567"));
  EXPECT_EQ(book.caption(), QStringLiteral("仕入仕訳票(本店)   2007年 6月 15日"));
}

TEST(VoucherBookSession, LoadsTheMonthBeforeAndSavesUnderThePlainName) {
  Shop shop;
  // December 2006 under the older name, with a voucher on the 31st; January
  // 2007 only under the older name as well.
  VoucherMonth dec;
  Voucher v;
  v.fromKind = StoreParty;
  v.toKind = SupplierParty;
  v.toId = 7;
  v.amount = 2100;
  v.accountId = 1;
  dec.day(31)->vouchers = {v};
  ASSERT_TRUE(writeVoucherMonth(shop.storeFile(QStringLiteral(" 2006 12u.dat")), dec));
  VoucherMonth jan;
  v.amount = 1050;
  jan.day(3)->vouchers = {v};
  ASSERT_TRUE(writeVoucherMonth(shop.storeFile(QStringLiteral(" 2007 1u.dat")), jan));
  ASSERT_TRUE(writeClosingDays(shop.shared.folder, voucherbook_test::kStore, ClosingDays{20, 20, 0, 0}));

  shop.shared.today = QDate(2007, 1, 5);
  VoucherBook book(shop.shared);
  book.chooseStore(0);
  EXPECT_EQ(book.purchaseClosingDay(), 20);
  EXPECT_EQ(book.vouchers().day(3)->count(), 1);
  EXPECT_EQ(book.previousMonth().day(31)->count(), 1);
  EXPECT_EQ(book.period().caption(), QStringLiteral(" 12月 21日～ 1月 5日までの合計"));
  const VoucherTotals t = book.totals();
  EXPECT_EQ(t.bySupplier.at(7).amount, 3150);
  EXPECT_EQ(t.bySupplier.at(7).net, 3000);
  EXPECT_EQ(t.dayTotal, 0);

  book.typeAmount(0, QStringLiteral("500"));
  const VoucherBook::SaveOutcome s = book.save();
  ASSERT_TRUE(s.ok) << s.message.toStdString();
  EXPECT_FALSE(book.changed());
  EXPECT_TRUE(QFile::exists(shop.storeFile(QStringLiteral("20071u.dat"))));
  const VoucherMonth back = shop.readMonth(2007, 1);
  EXPECT_EQ(back.day(3)->vouchers, jan.day(3)->vouchers);
  ASSERT_EQ(back.day(5)->count(), 1);
  EXPECT_EQ(back.day(5)->vouchers[0].amount, 500);
  EXPECT_EQ(back.day(5)->vouchers[0].tax, 23);
}

TEST(VoucherBookSession, SaveQuestionKeepsAFailedSavePending) {
  Shop shop;
  VoucherBook book(shop.shared);
  book.chooseStore(0);
  ui::ScriptedDialogs none;
  EXPECT_TRUE(book.settle(none));  // nothing changed: nothing asked
  EXPECT_TRUE(none.log.empty());

  book.typeAmount(0, QStringLiteral("1000"));
  book.typeMemo(0, QStringLiteral("割り箸"));
  // The store's folder is gone (a child's medium holds only its own).
  ASSERT_TRUE(QDir(shop.shared.folder.deptFolder(voucherbook_test::kStore)).removeRecursively());
  ui::ScriptedDialogs yes;
  yes.answer(A::Yes);
  EXPECT_FALSE(book.settle(yes));
  ASSERT_EQ(yes.log.size(), 2u);
  EXPECT_EQ(yes.log[0].text, QStringLiteral("データを保存しますか"));
  EXPECT_EQ(yes.log[0].title, QStringLiteral("確認"));
  EXPECT_EQ(yes.log[0].buttons, ui::Dialogs::Buttons::YesNoCancel);
  EXPECT_TRUE(yes.log[1].text.startsWith(QStringLiteral("伝票ファイルに書き込めませんでした。"))) << yes.transcript().toStdString();
  EXPECT_TRUE(book.changed());
  EXPECT_EQ(book.shownDay().vouchers[0].memo, QStringLiteral("割り箸"));

  ui::ScriptedDialogs cancel;
  cancel.answer(A::Cancel);
  EXPECT_FALSE(book.settle(cancel));
  EXPECT_TRUE(book.changed());

  ASSERT_TRUE(shop.shared.folder.ensureDeptFolder(voucherbook_test::kStore));
  ui::ScriptedDialogs again;
  again.answer(A::Yes);
  EXPECT_TRUE(book.settle(again));
  EXPECT_FALSE(book.changed());
  EXPECT_EQ(shop.readMonth(2007, 6).day(15)->vouchers[0].memo, QStringLiteral("割り箸"));

  book.typeMemo(0, QStringLiteral("紙皿"));
  ui::ScriptedDialogs no;
  no.answer(A::No);
  EXPECT_TRUE(book.settle(no));
  book.reload();  // what the next load shows: the month as stored
  EXPECT_EQ(book.shownDay().vouchers[0].memo, QStringLiteral("割り箸"));
}

// A 備考 goes into the month file as CP932: one holding a character it lacks
// is named after はい to the save question. いいえ goes back to the vouchers,
// nothing written; はい writes it with "?".
TEST(VoucherBookSession, AMemoTheFilesCannotHoldIsAskedAbout) {
  Shop shop;
  VoucherBook book(shop.shared);
  book.chooseStore(0);
  ASSERT_TRUE(book.typeMemo(0, QStringLiteral("𠮷野家")));
  for (const A answer : {A::No, A::Yes}) {
    ui::ScriptedDialogs d;
    d.answer(A::Yes).answer(answer);
    EXPECT_EQ(book.settle(d), answer == A::Yes);
    ASSERT_EQ(d.log.size(), 2u) << d.transcript().toStdString();
    EXPECT_EQ(d.log[1].text, ui::kUnheldCharacters.arg(QStringLiteral("「𠮷」")));
    EXPECT_EQ(book.changed(), answer == A::No);
    EXPECT_EQ(QFile::exists(shop.storeFile(QStringLiteral("20076u.dat"))), answer == A::Yes);
  }
  EXPECT_EQ(shop.readMonth(2007, 6).day(15)->vouchers[0].memo, QStringLiteral("?野家"));
}

TEST(VoucherBookSession, DamagedMonthIsNamedAndLeftAlone) {
  Shop shop;
  QFile f(shop.storeFile(QStringLiteral("20076u.dat")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("0\r\nx\r\n");
  f.close();
  VoucherBook book(shop.shared);
  book.chooseStore(0);
  // Named with its folder, so that the user can find it.
  const QString shown = QLatin1Char('\n') + QDir::toNativeSeparators(shop.storeFile(QStringLiteral("20076u.dat")));
  EXPECT_TRUE(book.damageMessage().endsWith(shown)) << book.damageMessage().toStdString();
  EXPECT_EQ(book.count(), 0);
  auto bytesOnDisk = [&] {
    QFile again(shop.storeFile(QStringLiteral("20076u.dat")));
    return again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray();
  };
  // The user's save replaces it only when asked twice.
  book.typeAmount(0, QStringLiteral("100"));
  ui::ScriptedDialogs keep;
  keep.answer(A::Yes).answer(A::No);
  EXPECT_FALSE(book.settle(keep));
  ASSERT_EQ(keep.log.size(), 2u);
  EXPECT_TRUE(keep.log[1].text.endsWith(shown)) << keep.log[1].text.toStdString();
  EXPECT_TRUE(book.changed());
  EXPECT_EQ(bytesOnDisk(), QByteArray("0\r\nx\r\n"));
  ui::ScriptedDialogs replace;
  replace.answer(A::Yes).answer(A::Yes);
  EXPECT_TRUE(book.settle(replace));
  EXPECT_EQ(shop.readMonth(2007, 6).day(15)->count(), 1);
  EXPECT_TRUE(book.damageMessage().isEmpty());
}

TEST(VoucherBookSession, ImportAddsTheDayOnceAndKeepsTypedRows) {
  Shop shop;
  shop.writeDailyReport();
  VoucherBook book(shop.shared);
  book.chooseStore(0);
  book.typeAmount(0, QStringLiteral("300"));
  book.typeMemo(0, QStringLiteral("手入力"));
  const VoucherBook::ImportOutcome first = book.importDailyReport();
  const auto expected = books::importedVouchers(Shop::reportDay(), 0);
  EXPECT_EQ(first.added, int(expected.size()));
  EXPECT_TRUE(first.message.isEmpty());
  ASSERT_EQ(book.count(), 1 + int(expected.size()));
  EXPECT_EQ(book.shownDay().vouchers[0].memo, QStringLiteral("手入力"));
  EXPECT_EQ(book.shownDay().vouchers[0].amount, 300);
  // Two equal purchases are two vouchers.
  EXPECT_EQ(book.shownDay().vouchers[1].amount, 1080);
  EXPECT_EQ(book.shownDay().vouchers[2].amount, 1080);
  // Each comes with the tax the book shows (5 % on 15 June 2007), the
  // credit purchase from 米屋 among them, with the title 買掛金.
  EXPECT_EQ(book.shownDay().vouchers[1].tax, 51);
  EXPECT_EQ(book.shownDay().vouchers[3].toId, 8);
  EXPECT_EQ(book.shownDay().vouchers[3].amount, 5400);
  EXPECT_EQ(book.shownDay().vouchers[3].tax, 257);
  EXPECT_EQ(book.shownDay().vouchers[3].accountId, books::kPayablesTitleId);
  for (const Voucher& v : book.shownDay().vouchers)
    EXPECT_EQ(wholeYen(v.tax), voucherTax(v, book.rate(), shop.shared.options.taxRounding));
  EXPECT_TRUE(book.changed());
  ASSERT_TRUE(book.save().ok);

  const VoucherBook::ImportOutcome second = book.importDailyReport();
  EXPECT_EQ(second.added, 0);
  EXPECT_FALSE(book.changed());
  EXPECT_EQ(book.count(), 1 + int(expected.size()));

  // Another day of the month has no report entries: nothing.
  book.showDate(2007, 6, 16);
  EXPECT_EQ(book.importDailyReport().added, 0);
  EXPECT_EQ(book.count(), 0);
}

TEST(VoucherBookSession, ADayHoldsAtMost401Vouchers) {
  Shop shop;
  VoucherBook book(shop.shared);
  book.chooseStore(0);
  for (int i = 0; i < kMaxVouchersPerDay; ++i) ASSERT_TRUE(book.typeAmount(i, QStringLiteral("10")));
  EXPECT_TRUE(book.dayFull());
  EXPECT_FALSE(book.typeAmount(kMaxVouchersPerDay, QStringLiteral("10")));
  EXPECT_FALSE(book.setIoKind(kMaxVouchersPerDay, Payment));
  EXPECT_EQ(book.count(), kMaxVouchersPerDay);
  shop.writeDailyReport();
  const VoucherBook::ImportOutcome r = book.importDailyReport();
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(r.notAdded, 9);  // the credit purchase among them
  EXPECT_TRUE(r.message.startsWith(QStringLiteral("一日の伝票は401件までです。")));
  EXPECT_TRUE(book.save().ok);
  EXPECT_EQ(shop.readMonth(2007, 6).day(15)->count(), kMaxVouchersPerDay);
}
