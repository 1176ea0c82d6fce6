// What the charts, the clipboard and the prints of the sales analyses are
// given: the ranked items, the chosen item's points, the heading texts of
// each output and the ranking table as the grid shows it.
#include <gtest/gtest.h>

#include "analysis/chartinputs.h"

using namespace kotori;
using namespace kotori::analysis;

namespace {

// One row holds the input of a ranking and the texts expected from it. The helpers below build the
// ranking, the series and the heading from the same row, so the three agree with each other.
struct Case {
  const char* name;
  AnalysisKind kind;
  DisplayItem item;
  DisplayOrder order;
  std::vector<RankRow> rows;
  bool chosen;
  // Expected.
  bool traffic, hourOrder;
  QString firstRank;        // grid column 0 of the first data row
  QString barPrintConditions;
  QString tablePrintConditions;
  QString title;
};

Ranking rankingOf(const Case& c) {
  Ranking r;
  r.kind = c.kind;
  r.displayItem = c.item;
  r.displayOrder = c.order;
  r.rows = c.rows;
  return r;
}

// Name and points are filled even when nothing is chosen. The trafficSalesByHour case can thus
// show that the chosen flag, not an empty series, keeps the line chart blank.
ItemSeries seriesOf(const Case& c) {
  ItemSeries s;
  s.kind = c.kind;
  s.chosen = c.chosen;
  s.itemName = c.rows.empty() ? QString() : c.rows.front().label;
  s.labels = {QStringLiteral("6月1日"), QStringLiteral("2日"), QStringLiteral("3日")};
  s.values = {4, 0, 7};
  return s;
}

// The item text follows the chosen flag. Conditions other than the period stay at their defaults,
// which print as 全て, and the axis is not set to weeks, so no week note is expected.
AnalysisHeading headingOf(const Case& c, const ItemSeries& s) {
  AnalysisHeading h;
  h.kind = c.kind;
  h.conditions.period = Period{2007, 6, 1, 2007, 6, 30};
  h.displayItem = c.item;
  h.displayOrder = c.order;
  h.rankCount = int(c.rows.size());
  h.itemText = s.chosen ? s.itemName : QString();
  return h;
}

// The closing 】 pairs with the 【 that opens the period line. This constant has to stay above
// kCases, which copies it during initialization; globals in one source file are initialized in
// order of definition.
const QString kMenuConditions = QStringLiteral(" 曜日:全て  時間帯:全て  客層:全て  分類:全て】");

// The rows include a tie at rank 1 followed by rank 3, a fractional value, zero values and an
// empty ranking. In hour order the ranks are 0 and the grid's rank column is expected to be blank.
// The sales case names no customer type in its conditions.
const Case kCases[] = {
    {"menu", AnalysisKind::Menu, DisplayItem::Visitors, DisplayOrder::ByRank,
     {{1, QStringLiteral("ラーメン"), 62, 10, 0}, {1, QStringLiteral("餃子"), 62, 11, 1}, {3, QStringLiteral("炒飯"), 2.5, 12, 2}},
     true, false, false, QStringLiteral("1"), kMenuConditions, kMenuConditions, QStringLiteral("売れ筋メニューレポート")},
    {"trafficVisitorsByRank", AnalysisKind::Traffic, DisplayItem::Visitors, DisplayOrder::ByRank,
     {{1, QStringLiteral("19時"), 30, 19}, {2, QStringLiteral("12時"), 20, 12}, {3, QStringLiteral("0時"), 0, 0}},
     true, true, false, QStringLiteral("1"), QStringLiteral(" 曜日:全て  客層:全て  表示項目:来客数"),
     QStringLiteral(" 曜日:全て  客層:全て  表示項目:来客数"), QStringLiteral("集客状況レポート")},
    {"trafficSalesByHour", AnalysisKind::Traffic, DisplayItem::Sales, DisplayOrder::ByHour,
     {{0, QStringLiteral("10時"), 0, 10}, {0, QStringLiteral("11時"), 12000, 11}, {0, QStringLiteral("12時"), 62000, 12}},
     false, true, true, QString(), QStringLiteral(" 曜日:全て  表示項目:売上金額"),
     QStringLiteral(" 曜日:全て  表示項目:売上金額"), QStringLiteral("集客状況レポート")},
    {"empty", AnalysisKind::Menu, DisplayItem::Visitors, DisplayOrder::ByRank, {}, false, false, false, QString(),
     kMenuConditions, kMenuConditions, QStringLiteral("売れ筋メニューレポート")},
};

}  // namespace

TEST(AnalysisChartInputs, OneConversionForScreenClipboardAndPrints) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Ranking ranking = rankingOf(c);
    const ItemSeries series = seriesOf(c);
    ui::GridModel grid;
    // The grid has to be filled before chartInputs runs, since the table rows are taken from its
    // texts.
    fillRankingGrid(ranking, grid);
    const ChartInputs in = chartInputs(ranking, series, headingOf(c, series), grid);

    // The charts take the ranking's order, labels and values as they are.
    ASSERT_EQ(in.items.count(), int(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(in.items.labels[i], c.rows[i].label);
      EXPECT_EQ(in.items.values[i], c.rows[i].value);
    }
    EXPECT_EQ(in.items.traffic, c.traffic);
    EXPECT_EQ(in.items.hourOrder, c.hourOrder);

    // The line chart has points only for a chosen item.
    EXPECT_EQ(in.line.traffic, c.traffic);
    if (c.chosen) {
      EXPECT_EQ(in.line.labels, series.labels);
      EXPECT_EQ(in.line.values, series.values);
      EXPECT_EQ(in.heading.itemLabel, QStringLiteral("【") + c.rows.front().label + QStringLiteral("】"));
    } else {
      // The series passed in has three points here too; they must be dropped when no item is
      // chosen.
      EXPECT_EQ(in.line.count(), 0);
    }

    // The table print takes the grid's texts, data rows only.
    EXPECT_EQ(in.table.traffic, c.traffic);
    EXPECT_EQ(in.table.hourOrder, c.hourOrder);
    ASSERT_EQ(in.table.rows.size(), c.rows.size());
    if (!c.rows.empty()) {
      EXPECT_EQ(in.table.rows[0][0], c.firstRank);
      EXPECT_EQ(in.table.rows[0][1], c.rows[0].label);
      // Grid row 0 is the header, so the first table row matches grid row 1. Comparing with the
      // grid's own text ties the print to the number format on screen.
      EXPECT_EQ(in.table.rows[0][2], grid.text(1, 2));
    }

    EXPECT_EQ(in.heading.title, c.title);
    // Month and day are padded with a space to two places, and the line ends in a space.
    EXPECT_EQ(in.heading.periodLine, c.kind == AnalysisKind::Menu
                                         ? QStringLiteral("【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 ")
                                         : QStringLiteral("【集客状況 2007年 6月 1日～ 2007年 6月 30日 "));
    EXPECT_EQ(in.heading.barPrintConditions, c.barPrintConditions);
    EXPECT_EQ(in.heading.tablePrintConditions, c.tablePrintConditions);
    EXPECT_TRUE(in.heading.weekNote.isEmpty());
  }
}

TEST(AnalysisChartInputs, HeadingFormsDifferWhereTheOutputsDo) {
  AnalysisHeading h;
  h.kind = AnalysisKind::Menu;
  h.conditions.customerType = kDetailedCustomerType;
  // Counts and modes pair up by position, so the men read "2人以上" and the other three "0人ピタ".
  h.conditions.headCounts = {2, 0, 0, 0};
  h.conditions.headCountModes = {AtLeast, Exactly, Exactly, Exactly};
  // Twelve ranked items are more than the ten the pie is limited to, so its conditions gain the
  // 上位10品 note.
  h.rankCount = 12;
  h.itemText = QStringLiteral("餃子");
  h.axis = Axis::Week;
  const ChartHeading c = chartHeading(h);
  // Shared by the expected print texts below. It sits directly after the customer type, before
  // whatever condition comes next.
  const QString heads = QStringLiteral("  男性: 2人以上  女性: 0人ピタ  男児: 0人ピタ  女児: 0人ピタ");
  // The screen charts leave the head counts out; the pie notes the top ten.
  EXPECT_EQ(c.screenConditions, QStringLiteral(" 曜日:全て  時間帯:全て  客層:詳細設定  分類:全て】"));
  EXPECT_EQ(c.screenPieConditions, QStringLiteral(" 曜日:全て  時間帯:全て  客層:詳細設定  分類:全て(上位10品)】"));
  EXPECT_EQ(c.barPrintConditions, QStringLiteral(" 曜日:全て  時間帯:全て  客層:詳細設定") + heads + QStringLiteral("  分類:全て】"));
  EXPECT_EQ(c.chartPrintConditions, c.barPrintConditions);
  EXPECT_EQ(c.tablePrintConditions, c.barPrintConditions);
  EXPECT_EQ(c.itemLabel, QStringLiteral("【餃子】"));
  EXPECT_EQ(c.weekNote, QStringLiteral("(週:日曜～土曜)"));

  // Traffic sales by week count Monday to Sunday; the bar print states no
  // head counts.
  h.kind = AnalysisKind::Traffic;
  // The heading is reused, so the detailed customer type, head counts and week axis carry over
  // from the menu part. Traffic conditions have no time band or menu category and end with the
  // display item instead.
  h.displayItem = DisplayItem::Visitors;
  const ChartHeading visitors = chartHeading(h);
  EXPECT_EQ(visitors.barPrintConditions, QStringLiteral(" 曜日:全て  客層:詳細設定  表示項目:来客数"));
  // Unlike the bar print, the chart print does state the head counts, so the two texts differ here
  // although they were equal for the menu.
  EXPECT_EQ(visitors.chartPrintConditions, QStringLiteral(" 曜日:全て  客層:詳細設定") + heads + QStringLiteral("  表示項目:来客数"));
  h.displayItem = DisplayItem::Sales;
  // Only the display item has changed since the last heading, so it alone decides that the weeks
  // are described as Monday to Sunday.
  EXPECT_EQ(chartHeading(h).weekNote, QStringLiteral("(週:月曜～日曜)"));
}
