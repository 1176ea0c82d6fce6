/*
 * Copies the state of an analysis into plain structures for drawing, so that the drawing code
 * needs neither the session nor the ranking. The session overload of chartInputs() passes its
 * parts to the other one, which calls the four converters; none of them changes its source.
 */
#include "analysis/chartinputs.h"

namespace kotori::analysis {

ChartHeading chartHeading(const AnalysisHeading& h) {
  ChartHeading c;
  c.title = titleText(h.kind);
  c.itemLabel = itemLabel(h);
  c.weekNote = weekNote(h);
  c.periodLine = periodLine(h);
  const Period& p = h.conditions.period;
  // arg() fills the lowest-numbered marker left, so the calls must keep this order: 1 April to 30
  // June 2024 gives 2024年4月1日-2024年6月30日.
  c.filePeriod = QStringLiteral("%1年%2月%3日-%4年%5月%6日")
                     .arg(p.startYear)
                     .arg(p.startMonth)
                     .arg(p.startDay)
                     .arg(p.endYear)
                     .arg(p.endMonth)
                     .arg(p.endDay);
  c.screenConditions = conditionLine(h, HeadingForm::ScreenBar);
  c.screenPieConditions = conditionLine(h, HeadingForm::ScreenPie);
  c.barPrintConditions = conditionLine(h, HeadingForm::BarPrint);
  c.chartPrintConditions = conditionLine(h, HeadingForm::PiePrint);
  c.tablePrintConditions = conditionLine(h, HeadingForm::TablePrint);
  return c;
}

ChartItems chartItems(const Ranking& ranking) {
  ChartItems items;
  items.traffic = ranking.kind == AnalysisKind::Traffic;
  // A menu ranking does not count as being in hour order, whatever its displayOrder holds.
  items.hourOrder = items.traffic && ranking.displayOrder == DisplayOrder::ByHour;
  items.labels.reserve(ranking.rows.size());
  items.values.reserve(ranking.rows.size());
  for (const RankRow& row : ranking.rows) {
    items.labels.push_back(row.label);
    items.values.push_back(row.value);
  }
  return items;
}

ChartLine chartLine(const ItemSeries& series) {
  ChartLine line;
  line.traffic = series.kind == AnalysisKind::Traffic;
  if (!series.chosen) return line;
  // The shorter list sets the length, so each label has a value: 12 labels with 10 values give 10
  // points.
  const std::size_t n = std::min(series.labels.size(), series.values.size());
  line.labels.assign(series.labels.begin(), series.labels.begin() + std::ptrdiff_t(n));
  line.values.assign(series.values.begin(), series.values.begin() + std::ptrdiff_t(n));
  return line;
}

PrintedTable printedTable(const Ranking& ranking, const ui::GridModel& grid) {
  PrintedTable table;
  table.traffic = ranking.kind == AnalysisKind::Traffic;
  table.hourOrder = table.traffic && ranking.displayOrder == DisplayOrder::ByHour;
  // Columns 0 to 2 become row[0] to row[2], which the table print uses as rank, item and value.
  for (int r = 1; r < grid.rowCount(); ++r)
    table.rows.push_back({grid.text(r, 0), grid.text(r, 1), grid.text(r, 2)});
  return table;
}

ChartInputs chartInputs(const Ranking& ranking, const ItemSeries& series, const AnalysisHeading& heading,
                        const ui::GridModel& grid) {
  ChartInputs in;
  in.items = chartItems(ranking);
  in.line = chartLine(series);
  in.heading = chartHeading(heading);
  in.table = printedTable(ranking, grid);
  return in;
}

ChartInputs chartInputs(const AnalysisSession& session) {
  return chartInputs(session.ranking(), session.series(), session.heading(), session.grid());
}

}  // namespace kotori::analysis
