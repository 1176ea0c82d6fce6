#pragma once
// The two CSV texts of the sales analyses: the ranking table as the grid
// shows it, and the chosen item's series. Both begin with the three heading
// lines; cells are joined by "," with nothing after the last and nothing
// quoted; every line ends with CR LF (the export adds the final empty
// line).
#include "analysis/heading.h"
#include "ui/grid.h"

namespace kotori::analysis {

// Every row of the grid, the heading row included.
QString rankingCsv(const AnalysisHeading& heading, const ui::GridModel& grid);
// "label,value" per point.
QString seriesCsv(const AnalysisHeading& heading, const ItemSeries& series);

}  // namespace kotori::analysis
