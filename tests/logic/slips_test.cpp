// The customer slips of a day: what they add up to for the daily report (the
// issue's three slips, guests, payment kinds, entry hours), the stay times
// across midnight and the refused day-long stay, 客単価, and the slips
// window's session: the blank row becoming a slip, the menu panel with its
// class filter, the 90-line limit and deleting a slip.
#include <gtest/gtest.h>

#include "test_support.h"

#include "daily/sliptotals.h"
#include "daily/slipsession.h"
#include "ui/scripteddialogs.h"

using namespace kotori;
using namespace kotori::files;
using daily::SlipSession;
using Answer = ui::Dialogs::Answer;

namespace {

// men, women, boys, girls, entry h:m, exit h:m, settled, kind
DailySlip slip(std::array<float, 10> v) {
  DailySlip s;
  for (std::size_t k = 0; k < v.size(); ++k) s.values[k] = v[k];
  return s;
}

struct Menus {
  MenuClassList classes;
  MenuItemList items;
  Menus() {
    classes.classes = {{1, QStringLiteral("料理")}, {2, QStringLiteral("飲物")}};
    items.items = {{10, QStringLiteral("刺身"), 1200, {}, 1},
                   {11, QStringLiteral("ビール"), 500, {}, 2},
                   {12, QStringLiteral("焼鳥"), 300, {}, 1}};
  }
};

}  // namespace

TEST(SlipTotals, PartiesGuestsPaymentKindsAndHours) {
  struct Case {
    const char* what;
    std::vector<DailySlip> slips;
    int groups;
    double customers, cash, card, credit;
    std::vector<std::pair<int, double>> hours;  // the hours that are not 0
  } cases[] = {
      {"the issue's three slips: 未選択 counts as cash",
       {slip({2, 0, 0, 0, 18, 40, 20, 0, 3000, 1}), slip({1, 1, 0, 0, 19, 5, 21, 0, 5000, 2}),
        slip({0, 2, 0, 0, 18, 10, 19, 0, 2000, 0})},
       3, 6, 5000, 5000, 0, {{18, 5000}, {19, 5000}}},
      {"head counts of every kind; 売掛 is a credit sale",
       {slip({2, 1, 0, 1, 12, 0, 13, 0, 4000, 3}), slip({1, 1, 0, 0, 12, 30, 13, 0, 1500, 1})},
       2, 6, 1500, 0, 4000, {{12, 5500}}},
      {"an entry hour past midnight counts in the payments, in no hour",
       {slip({1, 0, 0, 0, 24, 10, 25, 0, 800, 1}), slip({1, 0, 0, 0, 23.5f, 0, 24, 0, 700, 1})},
       2, 2, 1500, 0, 0, {{23, 0}, {0, 0}}},  // 23.5 rounds to 24, halves to even
      {"a kind from elsewhere counts in no payment",
       {slip({1, 0, 0, 0, 9, 0, 10, 0, 999, 7})}, 1, 1, 0, 0, 0, {{9, 999}}},
      {"amounts beyond a Single's exact sum are kept to the yen",
       {slip({1, 0, 0, 0, 10, 0, 11, 0, 16777216, 1}), slip({1, 0, 0, 0, 10, 0, 11, 0, 1, 1})},
       2, 2, 16777217, 0, 0, {{10, 16777217}}},
      {"no slips", {}, 0, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    const daily::SlipDayTotals t = daily::slipDayTotals(c.slips);
    EXPECT_EQ(t.groups, c.groups) << c.what;
    EXPECT_EQ(t.customers, c.customers) << c.what;
    EXPECT_EQ(t.cash, c.cash) << c.what;
    EXPECT_EQ(t.card, c.card) << c.what;
    EXPECT_EQ(t.credit, c.credit) << c.what;
    std::array<double, 24> hours{};
    for (const auto& [h, amount] : c.hours) hours[std::size_t(h)] = amount;
    EXPECT_EQ(t.hours, hours) << c.what;
  }
}

TEST(SlipTotals, StayTimesAcrossMidnightAndTheRefusedDay) {
  struct Case {
    float eh, em, xh, xm;
    const char* stay;  // nullptr: refused
  } cases[] = {
      {22, 0, 25, 30, "3:30"}, {9, 50, 11, 5, "1:15"}, {23, 0, 1, 0, "2:00"},  // out after midnight
      {12, 0, 12, 5, "0:05"},   {0, 0, 0, 0, "0:00"},    {18, 70, 20, 0, "0:50"},  // minutes run into the hour
      {20, 0, 19, 59, "23:59"}, {12, 0, 36, 0, nullptr},  // a whole day
      {40000, 0, 1, 0, nullptr}, {10, 0, 12.5f, 0, "2:00"},  // 12.5 rounds to 12
  };
  for (const Case& c : cases) {
    const auto stay = daily::slipStayMinutes(slip({1, 0, 0, 0, c.eh, c.em, c.xh, c.xm, 0, 0}));
    const std::string what = std::to_string(c.eh) + ":" + std::to_string(c.em) + " " + std::to_string(c.xh);
    if (!c.stay) {
      EXPECT_FALSE(stay.has_value()) << what;
    } else {
      ASSERT_TRUE(stay.has_value()) << what;
      EXPECT_EQ(daily::stayText(*stay), QString::fromLatin1(c.stay)) << what;
    }
  }
  // No exit entered yet: still seated, no stay; nothing entered at all is 0:0.
  EXPECT_TRUE(daily::slipStillSeated(slip({2, 0, 0, 0, 19, 5, 0, 0, 0, 0})));
  EXPECT_FALSE(daily::slipStillSeated(slip({2, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
  EXPECT_FALSE(daily::slipStillSeated(slip({2, 0, 0, 0, 22, 0, 24, 0, 0, 0})));
  EXPECT_EQ(daily::stayText(25 * 60), QStringLiteral("25:00"));
  EXPECT_EQ(daily::perPersonText(4000, 4), QStringLiteral("@1,000"));
  EXPECT_EQ(daily::perPersonText(1000, 3), QStringLiteral("@333.33"));
  EXPECT_EQ(daily::perPersonText(1000, 0), QString());
  // Worked out exactly, as the totals row does: a banquet's slip shows the
  // same 客単価 on its own row as in the totals row of a day of one slip.
  EXPECT_EQ(daily::perPersonText(1000000, 3), QStringLiteral("@333,333.33"));
  EXPECT_EQ(daily::perPersonText(2000000, 3), QStringLiteral("@666,666.67"));
  EXPECT_EQ(daily::perPersonText(12345678, 7), QStringLiteral("@1,763,668.29"));
}

TEST(SlipSession, AnEmptyDayTheBlankRowBecomesASlipAndTheTotalsFollow) {
  DailyReportDay day;
  Menus menus;
  ui::ScriptedDialogs dialogs;
  SlipSession s(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
  s.open();
  const ui::GridModel& g = s.grid();
  EXPECT_EQ(s.caption(), QStringLiteral("2007年6月7日の詳細"));
  ASSERT_EQ(g.rowCount(), 4);
  EXPECT_EQ(g.text(2, 0), QStringLiteral("合計"));
  for (int c : {1, 2, 3, 4, 5, 6, 7, 14}) EXPECT_EQ(g.text(2, c), QStringLiteral("0")) << c;
  EXPECT_EQ(g.text(2, daily::kColStay), QStringLiteral("0:00"));
  EXPECT_EQ(g.text(2, daily::kColPerPerson), QString());
  EXPECT_EQ(g.text(3, 0), QStringLiteral("1"));

  // Delete before any row was chosen in this opening: nothing, not even a question.
  s.deleteCurrent();
  EXPECT_TRUE(dialogs.log.empty());

  // 2 men, 1 woman, 1 boy; 22:00 to 25:30; 4,000 yen.
  EXPECT_EQ(s.selectCell(3, daily::kColMen), SlipSession::Opens::Editor);
  EXPECT_EQ(s.typeCell(QStringLiteral("2")), QStringLiteral("2"));
  EXPECT_EQ(s.slipCount(), 1);
  EXPECT_EQ(g.rowCount(), 5);
  EXPECT_EQ(g.text(4, 0), QStringLiteral("2"));
  EXPECT_TRUE(s.slipsChanged());
  auto type = [&](int col, const char* text) {
    s.selectCell(s.currentRow(), col);
    s.typeCell(QString::fromUtf8(text));
  };
  type(daily::kColWomen, "1");
  type(daily::kColBoys, "1");
  type(daily::kColEntryHour, "22");
  type(daily::kColExitHour, "25");
  type(daily::kColExitMinute, "30");
  type(daily::kColSettled, "4,000");
  EXPECT_EQ(g.text(3, daily::kColSettled), QStringLiteral("4000"));
  EXPECT_EQ(g.text(3, daily::kColAdults), QStringLiteral("3"));
  EXPECT_EQ(g.text(3, daily::kColChildren), QStringLiteral("1"));
  EXPECT_EQ(g.text(3, daily::kColPersons), QStringLiteral("4"));
  EXPECT_EQ(g.text(3, daily::kColStay), QStringLiteral("3:30"));
  EXPECT_EQ(g.text(3, daily::kColPerPerson), QStringLiteral("@1,000"));
  EXPECT_EQ(day.slips[0].values[SlipSettled], 4000);
  EXPECT_EQ(day.slips[0].values[SlipExitHour], 25);

  // A second party from 23:00 to 1:00 the next morning (Enter on 14 goes to the next row).
  s.selectCell(3, daily::kColSettled);
  EXPECT_EQ(s.key(SlipSession::Key::Enter), SlipSession::Opens::Editor);
  EXPECT_EQ(s.currentRow(), 4);
  EXPECT_EQ(s.currentColumn(), daily::kColMen);
  type(daily::kColMen, "2");
  type(daily::kColEntryHour, "23");
  EXPECT_EQ(g.text(4, daily::kColStay), QString());  // still seated
  EXPECT_EQ(g.text(2, daily::kColStay), QStringLiteral("3:30"));
  type(daily::kColExitHour, "1");
  type(daily::kColSettled, "3000");
  EXPECT_EQ(g.text(4, daily::kColStay), QStringLiteral("2:00"));
  EXPECT_EQ(g.text(2, daily::kColPersons), QStringLiteral("6"));
  EXPECT_EQ(g.text(2, daily::kColSettled), QStringLiteral("7000"));
  EXPECT_EQ(g.text(2, daily::kColStay), QStringLiteral("5:30"));
  EXPECT_EQ(g.text(2, daily::kColPerPerson), QStringLiteral("@1,166.67"));

  // No guests left: 客単価 goes, for the slip and the day.
  s.selectCell(4, daily::kColMen);
  s.typeCell(QString());
  EXPECT_EQ(g.text(4, daily::kColPerPerson), QString());
  for (int c : {1, 2, 3}) {
    s.selectCell(3, c);
    s.typeCell(QStringLiteral("0"));
  }
  EXPECT_EQ(g.text(3, daily::kColPerPerson), QString());
  EXPECT_EQ(g.text(2, daily::kColPerPerson), QString());

  // A stay of a day or more is refused, and its cell is not left standing.
  s.selectCell(4, daily::kColExitHour);
  dialogs.answer(Answer::Ok);
  s.typeCell(QStringLiteral("47"));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("時間が不正です")});
  EXPECT_EQ(g.text(4, daily::kColStay), QString());
  EXPECT_EQ(g.text(2, daily::kColStay), QStringLiteral("3:30"));
  EXPECT_TRUE(dialogs.allScripted());
}

TEST(SlipSession, EnterOnTheBlankRowMakesAnEmptySlipWithoutAnEdit) {
  DailyReportDay day;
  Menus menus;
  ui::ScriptedDialogs dialogs;
  SlipSession s(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
  s.open();
  s.selectCell(3, daily::kColSettled);
  s.key(SlipSession::Key::Enter);
  EXPECT_EQ(s.slipCount(), 1);
  EXPECT_EQ(s.currentRow(), 4);
  EXPECT_EQ(s.grid().text(4, 0), QStringLiteral("2"));
  EXPECT_EQ(s.grid().text(3, daily::kColStay), QStringLiteral("0:00"));
  EXPECT_FALSE(s.slipsChanged());
  // Keys at the edges stay.
  s.selectCell(3, daily::kColMen);
  s.key(SlipSession::Key::Up);
  s.key(SlipSession::Key::Left);
  EXPECT_EQ(s.currentRow(), 3);
  EXPECT_EQ(s.currentColumn(), daily::kColMen);
  s.selectCell(3, daily::kColGirls);
  s.key(SlipSession::Key::Right);
  EXPECT_EQ(s.currentColumn(), daily::kColEntryHour);
  // An amount beyond a Single's range is kept as 0, never as infinity.
  s.selectCell(3, daily::kColSettled);
  s.typeCell(QStringLiteral("1e40"));
  EXPECT_EQ(day.slips[0].values[SlipSettled], 0);
  EXPECT_EQ(s.grid().text(daily::kTotalsRow, daily::kColSettled), QStringLiteral("0"));
}

TEST(SlipSession, MenuLinesTheClassFilterNeverSettlesAPartialTotal) {
  DailyReportDay day;
  day.slips.push_back(slip({2, 0, 0, 0, 18, 0, 19, 0, 0, 1}));
  Menus menus;
  ui::ScriptedDialogs dialogs;
  SlipSession s(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
  s.open();
  EXPECT_EQ(s.grid().text(3, daily::kColKind), QStringLiteral("現金"));
  EXPECT_EQ(s.selectCell(3, daily::kColOrder), SlipSession::Opens::Panel);
  EXPECT_EQ(s.panelTitle(), QStringLiteral("1番の伝票"));
  const ui::GridModel& p = s.panel();
  ASSERT_EQ(p.rowCount(), 5);  // heading, three items, total
  EXPECT_EQ(p.text(4, 0), QStringLiteral("合計"));
  EXPECT_EQ(p.text(4, 1), QString());  // 0 yen shows nothing, not "¥" alone
  EXPECT_EQ(p.text(4, 2), QStringLiteral("0個"));
  EXPECT_EQ(p.text(2, 1), QStringLiteral("500"));

  ASSERT_TRUE(s.selectPanelCell(1, 2));  // 刺身 1,200 × 2
  s.typeQuantity(QStringLiteral("2"));
  ASSERT_TRUE(s.panelKey(SlipSession::Key::Enter));  // ビール 500 × 4
  s.typeQuantity(QStringLiteral("4"));
  EXPECT_EQ(p.text(4, 1), QStringLiteral("¥4,400"));
  EXPECT_EQ(p.text(4, 2), QStringLiteral("6個"));
  EXPECT_EQ(s.grid().text(3, daily::kColSettled), QStringLiteral("4400"));
  EXPECT_EQ(s.grid().text(3, daily::kColPerPerson), QStringLiteral("@2,200"));

  // 料理 only: the total row shows the class's lines; a quantity edit there
  // still settles the whole slip.
  s.chooseFilter(1);
  ASSERT_EQ(p.rowCount(), 4);
  EXPECT_EQ(p.text(1, 0), QStringLiteral("刺身"));
  EXPECT_EQ(p.text(2, 0), QStringLiteral("焼鳥"));
  EXPECT_EQ(p.text(1, 2), QStringLiteral("2"));
  EXPECT_EQ(p.text(3, 1), QStringLiteral("¥2,400"));
  ASSERT_TRUE(s.selectPanelCell(2, 2));  // 焼鳥 300 × 3
  s.typeQuantity(QStringLiteral("3"));
  EXPECT_EQ(p.text(3, 1), QStringLiteral("¥3,300"));
  EXPECT_EQ(day.slips[0].values[SlipSettled], 5300);
  EXPECT_EQ(s.grid().text(3, daily::kColSettled), QStringLiteral("5300"));
  EXPECT_EQ(s.grid().text(2, daily::kColSettled), QStringLiteral("5300"));

  // Removing a line: the later lines move up.
  ASSERT_TRUE(s.selectPanelCell(1, 2));
  EXPECT_EQ(s.quantityEditorText(), QStringLiteral("2"));
  s.typeQuantity(QString());
  ASSERT_EQ(day.slips[0].lines.size(), 2u);
  EXPECT_EQ(day.slips[0].lines[0], (SlipLine{11, 4}));
  EXPECT_EQ(day.slips[0].lines[1], (SlipLine{12, 3}));
  EXPECT_EQ(day.slips[0].values[SlipSettled], 2900);

  // Without the box ticked only the total row follows.
  s.setApplyOrderTotal(false);
  ASSERT_TRUE(s.selectPanelCell(2, 2));
  s.typeQuantity(QStringLiteral("1"));
  EXPECT_EQ(day.slips[0].values[SlipSettled], 2900);
  EXPECT_EQ(p.text(3, 1), QStringLiteral("¥300"));
  EXPECT_TRUE(dialogs.log.empty());
}

TEST(SlipSession, NinetyLinesASlipAndAPanelOfEveryMenuItem) {
  Menus menus;
  menus.items.items.clear();
  for (int i = 0; i < kMenuItemCapacity; ++i)
    menus.items.items.push_back({std::int16_t(100 + i), QStringLiteral("品%1").arg(i), 100, {}, 1});
  DailyReportDay day;
  DailySlip full = slip({1, 0, 0, 0, 12, 0, 13, 0, 0, 1});
  for (int i = 0; i < 90; ++i) full.lines.push_back({std::int16_t(100 + i), 1});
  day.slips.push_back(full);
  ui::ScriptedDialogs dialogs;
  SlipSession s(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
  s.open();
  s.selectCell(3, daily::kColOrder);
  ASSERT_EQ(s.panel().rowCount(), kMenuItemCapacity + 2);  // all 1,501 items are listed
  EXPECT_EQ(s.panel().text(kMenuItemCapacity, 0), QStringLiteral("品1500"));
  ASSERT_TRUE(s.selectPanelCell(kMenuItemCapacity, 2));
  s.typeQuantity(QStringLiteral("1"));
  EXPECT_EQ(dialogs.messageTexts(),
            QStringList{QStringLiteral("1枚の伝票にはこれ以上追加できません。別の伝票に分けてください")});
  EXPECT_EQ(day.slips[0].lines.size(), 90u);
  ASSERT_TRUE(s.selectPanelCell(1, 2));  // an existing line still changes
  s.typeQuantity(QStringLiteral("5"));
  EXPECT_EQ(day.slips[0].lines[0].quantity, 5);
  EXPECT_EQ(day.slips[0].values[SlipSettled], 9400);
}

TEST(SlipSession, DeleteAsksAndMovesTheLaterSlipsUp) {
  DailyReportDay day;
  for (int k = 1; k <= 3; ++k) {
    DailySlip s = slip({float(k), 0, 0, 0, 12, 0, 13, 0, float(1000 * k), 1});
    s.lines.push_back({std::int16_t(10 + k), std::int16_t(k)});
    day.slips.push_back(s);
  }
  Menus menus;
  ui::ScriptedDialogs dialogs;
  SlipSession s(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
  s.open();
  // The blank row holds no slip.
  s.selectCell(6, daily::kColMen);
  s.deleteCurrent();
  EXPECT_TRUE(dialogs.log.empty());

  s.selectCell(4, daily::kColPersons);
  dialogs.answer(Answer::No);
  s.deleteCurrent();
  EXPECT_EQ(s.slipCount(), 3);
  dialogs.answer(Answer::Yes);
  s.deleteCurrent();
  ASSERT_EQ(dialogs.log.size(), 2u);
  EXPECT_EQ(dialogs.log[1].text, QStringLiteral("2の行を削除します。よろしいですか？"));
  EXPECT_EQ(dialogs.log[1].title, QStringLiteral("削除確認"));
  ASSERT_EQ(s.slipCount(), 2);
  EXPECT_EQ(day.slips[1].values[SlipMen], 3);
  EXPECT_EQ(day.slips[1].lines, (std::vector<SlipLine>{{13, 3}}));
  EXPECT_EQ(s.grid().text(4, daily::kColSettled), QStringLiteral("3000"));
  EXPECT_EQ(s.grid().text(5, 0), QStringLiteral("3"));
  EXPECT_EQ(s.grid().text(2, daily::kColSettled), QStringLiteral("4000"));
  EXPECT_EQ(s.highlightedRow(), 0);
  EXPECT_TRUE(s.slipsChanged());

  // A fresh opening forgets the row chosen before.
  SlipSession again(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
  again.open();
  again.deleteCurrent();
  EXPECT_EQ(dialogs.log.size(), 2u);
  EXPECT_FALSE(again.slipsChanged());
}

TEST(SlipSession, PaymentKindsAndTheFullDay) {
  DailyReportDay day;
  day.slips.push_back(slip({1, 0, 0, 0, 12, 0, 13, 0, 1000, 3}));
  Menus menus;
  ui::ScriptedDialogs dialogs;
  SlipSession s(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
  s.open();
  EXPECT_EQ(s.grid().text(3, daily::kColKind), QStringLiteral("掛売"));
  EXPECT_EQ(s.selectCell(3, daily::kColKind), SlipSession::Opens::PaymentList);
  EXPECT_EQ(s.paymentIndex(), 3);
  EXPECT_FALSE(s.slipsChanged());  // opening the list changes nothing
  // On the blank row a kind makes the row a slip.
  EXPECT_EQ(s.selectCell(4, daily::kColKind), SlipSession::Opens::PaymentList);
  EXPECT_EQ(s.paymentIndex(), 0);
  s.choosePayment(2);
  EXPECT_EQ(s.slipCount(), 2);
  EXPECT_EQ(day.slips[1].values[SlipPaymentKind], 2);
  EXPECT_EQ(s.grid().text(4, daily::kColKind), QStringLiteral("カード"));
  EXPECT_TRUE(s.slipsChanged());

  // 140 slips: typing on the blank row makes the 141st, and no blank row follows.
  day.slips.resize(140);
  SlipSession full(day, menus.classes, menus.items, dialogs, 2007, 6, 7);
  full.open();
  full.selectCell(full.blankRow(), daily::kColMen);
  full.typeCell(QStringLiteral("1"));
  EXPECT_EQ(full.slipCount(), kMaxSlips);
  EXPECT_EQ(full.blankRow(), -1);
  EXPECT_EQ(full.grid().rowCount(), 3 + kMaxSlips);
  full.key(SlipSession::Key::Down);
  EXPECT_EQ(full.currentRow(), 2 + kMaxSlips);
}
