#pragma once
// What the charts, their clipboard pictures and the four printouts draw,
// taken from the state of an analysis: the ranked items, the chosen item's
// values, every heading text and the ranking table as the grid holds it.
// One conversion for the screen, the clipboard and the paper, so that each
// output shows the same figures under the same heading.
#include "analysis/analysissession.h"
#include "analysis/chartprints.h"
#include "analysis/charts.h"
#include "analysis/heading.h"
#include "analysis/ranking.h"
#include "ui/grid.h"

namespace kotori::analysis {

struct ChartInputs {
  ChartItems items;     // the bar and pie charts and their prints
  ChartLine line;       // the line chart and its print (no points without a chosen item)
  ChartHeading heading;
  PrintedTable table;   // the ranking table print
};

// The heading texts of every chart output.
ChartHeading chartHeading(const AnalysisHeading& h);
// The ranked items in the ranking's order; traffic listed by hour keeps the
// hours' clock order.
ChartItems chartItems(const Ranking& ranking);
// The chosen item's points; none when no item is chosen.
ChartLine chartLine(const ItemSeries& series);
// The grid's data rows (row 1 on), their texts as shown.
PrintedTable printedTable(const Ranking& ranking, const ui::GridModel& grid);

ChartInputs chartInputs(const Ranking& ranking, const ItemSeries& series, const AnalysisHeading& heading,
                        const ui::GridModel& grid);
ChartInputs chartInputs(const AnalysisSession& session);

}  // namespace kotori::analysis
