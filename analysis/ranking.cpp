/*
 * Turns the counted figures into the ranking, fills the grid with it and extracts the series of
 * one chosen row. rankMenuItems and rankHours build candidate rows, and rankRows sorts them
 * through rankOrder and numbers them through competitionRanks. A row carries its item, a menu
 * item's id or an hour, and seriesOf later uses that to find the row's values in the same counts.
 * Rank 0 marks a row without a rank, as the order by hour produces.
 */
#include "analysis/ranking.h"

#include "daily/daysheet.h"
#include "daily/hourly.h"

#include <algorithm>
#include <numeric>

namespace kotori::analysis {

std::vector<int> rankOrder(const std::vector<double>& values) {
  // Inserting each candidate before the first entry not above it: descending,
  // the later candidate first among equals.
  std::vector<int> order(values.size());
  // Filled from the back, so the indexes start out descending and the stable sort keeps the later
  // one first among equals. Values 5, 7, 5 start as 2, 1, 0 and end as 1, 2, 0.
  std::iota(order.rbegin(), order.rend(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return values[std::size_t(a)] > values[std::size_t(b)]; });
  return order;
}

// The values must already be in order, since only neighbours are compared. Equal values share a
// rank and the next one skips ahead: 7, 5, 5, 3 get 1, 2, 2, 4.
std::vector<int> competitionRanks(const std::vector<double>& orderedValues) {
  std::vector<int> ranks(orderedValues.size());
  for (std::size_t i = 0; i < orderedValues.size(); ++i)
    ranks[i] = i > 0 && orderedValues[i] == orderedValues[i - 1] ? ranks[i - 1] : int(i) + 1;
  return ranks;
}

namespace {

// Expects out.rows to be empty, because the ranks are written from index 0 on.
void rankRows(std::vector<RankRow>& candidates, Ranking& out) {
  std::vector<double> values;
  values.reserve(candidates.size());
  for (const RankRow& r : candidates) values.push_back(r.value);
  std::vector<double> ordered;
  for (int i : rankOrder(values)) {
    out.rows.push_back(candidates[std::size_t(i)]);
    ordered.push_back(values[std::size_t(i)]);
  }
  const std::vector<int> ranks = competitionRanks(ordered);
  for (std::size_t i = 0; i < ranks.size(); ++i) out.rows[i].rank = ranks[i];
}

QString hourName(int h) { return QString::number(h) + QStringLiteral("時"); }

}  // namespace

Ranking rankMenuItems(const AnalysisCounts& counts, const files::MenuItemList& menu,
                      const files::MenuClassList& classes, int classFilter) {
  Ranking out;
  out.kind = AnalysisKind::Menu;
  // classFilter is a position in the class list counted from 1, not a class id. 0 or a position
  // past the end means no filter, so the whole menu is ranked.
  const bool filtered = classFilter >= 1 && classFilter <= int(classes.classes.size());
  const int classId = filtered ? classes.classes[std::size_t(classFilter - 1)].id : 0;
  std::vector<RankRow> candidates;
  candidates.reserve(menu.items.size());
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const files::MenuItem& m = menu.items[i];
    if (filtered && m.classId != classId) continue;
    const int id = m.id;
    // An item whose id lies outside the totals still gets a row, with the value 0.
    const double v = id >= 0 && id < int(counts.totals.size()) ? double(counts.totals[std::size_t(id)]) : 0.0;
    candidates.push_back({0, m.name, v, id, int(i)});
  }
  rankRows(candidates, out);
  return out;
}

// firstHour matters only in the order by hour, where it decides which hour the first row shows. By
// rank, the candidates always run from hour 0 up, so of two hours with equal values the later one
// comes first. Hours beyond the end of the totals count as 0.
Ranking rankHours(const AnalysisCounts& counts, DisplayItem item, DisplayOrder order, int firstHour) {
  Ranking out;
  out.kind = AnalysisKind::Traffic;
  out.displayItem = item;
  out.displayOrder = order;
  auto valueAt = [&](int h) -> double {
    if (item == DisplayItem::Sales)
      return h < int(counts.salesTotals.size()) ? counts.salesTotals[std::size_t(h)] : 0.0;
    return h < int(counts.totals.size()) ? double(counts.totals[std::size_t(h)]) : 0.0;
  };
  if (order == DisplayOrder::ByHour) {
    for (int row = 1; row <= kRankedHours; ++row) {
      const int h = daily::hourOfRow(firstHour, row);
      // The rank stays 0, which the grid shows as an empty cell; -1 stands for no place in the
      // menu list.
      out.rows.push_back({0, hourName(h), valueAt(h), h, -1});
    }
    return out;
  }
  std::vector<RankRow> candidates;
  for (int h = 0; h < kRankedHours; ++h) candidates.push_back({0, hourName(h), valueAt(h), h, -1});
  rankRows(candidates, out);
  return out;
}

// The grid and the exports write figures as the charts and the day sheet do.
QString valueText(double value) { return daily::sheetNumberText(value); }

QStringList rankingHeadings(AnalysisKind kind, DisplayItem item) {
  if (kind == AnalysisKind::Menu)
    return {QStringLiteral("順位"), QStringLiteral("メニュー名"), QStringLiteral("オーダー数")};
  return {QStringLiteral("順位"), QStringLiteral("時間帯"),
          item == DisplayItem::Sales ? QStringLiteral("売上金額") : QStringLiteral("来客数")};
}

void fillRankingGrid(const Ranking& ranking, ui::GridModel& grid) {
  ui::GridModel::Batch batch(grid);
  // The grid may still hold an earlier ranking, so it goes back to a single row without a fixed
  // one before it is filled again.
  grid.setFixedRows(0);
  grid.setColumnCount(3);
  grid.setRowCount(1);
  grid.setColumnWidthTwips(0, 600);
  grid.setColumnWidthTwips(1, 1900);
  grid.setColumnWidthTwips(2, 1000);
  const QStringList headings = rankingHeadings(ranking.kind, ranking.displayItem);
  for (int c = 0; c < 3; ++c) grid.setText(0, c, headings[c]);
  grid.reserveRows(ranking.count() + 1);
  for (const RankRow& r : ranking.rows) {
    const int row = grid.appendRow();
    grid.setText(row, 0, r.rank > 0 ? QString::number(r.rank) : QString());
    grid.setText(row, 1, r.label);
    grid.setText(row, 2, valueText(r.value));
  }
  // The heading row becomes fixed only once a data row stands below it; an empty ranking leaves it
  // as an ordinary row.
  if (ranking.count() > 0) grid.setFixedRows(1);
}

ItemSeries seriesOf(const AnalysisCounts& counts, const RankRow& row, Axis axis, DisplayItem item) {
  ItemSeries s;
  s.chosen = true;
  s.kind = counts.kind;
  s.axis = axis;
  s.displayItem = item;
  s.item = row.item;
  s.listPosition = row.listPosition;
  s.itemName = row.label;
  // Generic so that one body serves the head-count and the sales series; both end up as doubles.
  // Labels and values are copied, so the result does not depend on counts afterwards.
  auto take = [&](const auto& series) {
    s.labels = series.labels;
    s.values.reserve(series.labels.size());
    for (int p = 0; p < series.count(); ++p) s.values.push_back(double(series.at(row.item, p)));
  };
  // The menu analysis has no sales series to choose, so it takes the counts even if item says
  // Sales.
  const bool sales = counts.kind == AnalysisKind::Traffic && item == DisplayItem::Sales;
  switch (axis) {
    case Axis::Day: sales ? take(counts.salesDays) : take(counts.days); break;
    case Axis::Week: sales ? take(counts.salesWeeks) : take(counts.weeks); break;
    case Axis::Month: sales ? take(counts.salesMonths) : take(counts.months); break;
  }
  return s;
}

}  // namespace kotori::analysis
