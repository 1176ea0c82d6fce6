#pragma once
// The ranking of an analysis and the series of one ranked item.
//
// Menu analysis: every menu item of the department (or of the chosen menu
// class), in menu-list order, as candidates; traffic analysis: the hours
// 0..23, by visitors or by sales. Candidates are ordered by value, highest
// first; among equal values the later candidate stands first. Ranks follow
// the competition rule (5, 5, 3 rank 1, 1, 3). The traffic analysis may
// instead list the hours in clock order from the daily report's first hour,
// without ranks.
#include "analysis/aggregation.h"
#include "files/menus.h"
#include "ui/grid.h"

namespace kotori::analysis {

enum class DisplayItem { Visitors = 0, Sales = 1 };   // 来客数, 売上金額
enum class DisplayOrder { ByRank = 0, ByHour = 1 };   // 順位順, 時間順
enum class Axis { Day = 0, Week = 1, Month = 2 };     // 日, 週, 月

struct RankRow {
  int rank = 0;           // 1, 2, …; 0 in hour order (no rank shown)
  QString label;          // the menu item's name, or the hour and "時"
  double value = 0;       // quantity, visitors or sales
  int item = 0;           // the menu ID, or the hour
  int listPosition = -1;  // menu analysis: the item's position in the menu list
  bool operator==(const RankRow&) const = default;
};

struct Ranking {
  AnalysisKind kind = AnalysisKind::Menu;
  DisplayItem displayItem = DisplayItem::Visitors;
  DisplayOrder displayOrder = DisplayOrder::ByRank;
  std::vector<RankRow> rows;
  int count() const { return static_cast<int>(rows.size()); }
};

// The positions of values ordered highest first, a later position first
// among equal values.
std::vector<int> rankOrder(const std::vector<double>& values);
// Competition ranks of values already in order.
std::vector<int> competitionRanks(const std::vector<double>& orderedValues);

// classFilter: 0 全て, c ≥ 1 the items of classes.classes[c − 1].
Ranking rankMenuItems(const AnalysisCounts& counts, const files::MenuItemList& menu,
                      const files::MenuClassList& classes, int classFilter);
Ranking rankHours(const AnalysisCounts& counts, DisplayItem item, DisplayOrder order, int firstHour);

// A value as the grid and the exports write it: plain digits, a fraction
// only when there is one, no grouping, never an exponent.
QString valueText(double value);

// The grid's heading row ("順位", "メニュー名", "オーダー数" / "順位", "時間帯",
// "来客数" or "売上金額").
QStringList rankingHeadings(AnalysisKind kind, DisplayItem item);
// The ranking grid: 3 columns, row 0 the headings (a fixed row once there
// are data rows), then one row per ranked item.
void fillRankingGrid(const Ranking& ranking, ui::GridModel& grid);

// The series of one item along an axis.
struct ItemSeries {
  bool chosen = false;    // false: no row chosen (no points)
  AnalysisKind kind = AnalysisKind::Menu;
  Axis axis = Axis::Day;
  DisplayItem displayItem = DisplayItem::Visitors;
  int item = 0;           // menu ID or hour
  int listPosition = -1;  // menu analysis
  QString itemName;       // the menu item's name, or the hour and "時"
  std::vector<QString> labels;
  std::vector<double> values;
  int count() const { return static_cast<int>(labels.size()); }
};
ItemSeries seriesOf(const AnalysisCounts& counts, const RankRow& row, Axis axis, DisplayItem item);

}  // namespace kotori::analysis
