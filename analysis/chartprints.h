#pragma once
// The sales analyses' printouts: the bar, pie and line charts and the ranking
// table. Each print* runs the whole print job (no orientation reminder, a
// cancelled printer dialog ends silently, a failure shows the printout's own
// message); each draw* lays out the pages on a surface whose page units it
// sets itself. The inputs are those of the screen charts (analysis/charts.h).
#include "analysis/charts.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <array>
#include <vector>

namespace kotori::analysis {

// The failure texts: the bar and line chart prints end theirs with "。", the
// pie chart and table prints do not.
inline const QString kBarLinePrintFailure = QStringLiteral("プリンターが接続されていません。");
inline const QString kPieTablePrintFailure = QStringLiteral("プリンターが接続されていません");

// The ranking table as the window's grid shows it, data rows only.
struct PrintedTable {
  // Rank, item and value texts of each row, exactly as the grid holds them.
  std::vector<std::array<QString, 3>> rows;
  bool traffic = false;
  // Traffic analysis listed by hour: the rank column is left empty.
  bool hourOrder = false;
};

// Bar chart: the menu analysis on as many portrait pages as its items need
// (at most 33 rows a page less the extra condition pieces); the traffic
// analysis on one page of its hours. Returns whether anything was printed.
bool printBarChart(ui::Dialogs& dialogs, ui::Printer& printer, const ChartItems& items,
                   const ChartHeading& heading);
// Draws the bar chart print; false when there is nothing to print.
bool drawBarChartPrint(ui::PrintSurface& surface, const ChartItems& items,
                       const ChartHeading& heading);

// Pie chart: the pie, the heading and the legend in three columns.
bool printPieChart(ui::Dialogs& dialogs, ui::Printer& printer, const ChartItems& items,
                   const ChartHeading& heading);
void drawPieChartPrint(ui::PrintSurface& surface, const ChartItems& items,
                       const ChartHeading& heading);

// Line chart: landscape pages of 41 points under the repeated heading.
bool printLineChart(ui::Dialogs& dialogs, ui::Printer& printer, const ChartLine& line,
                    const ChartHeading& heading);
void drawLineChartPrint(ui::PrintSurface& surface, const ChartLine& line,
                        const ChartHeading& heading);

// Ranking table: portrait pages of ruled rows under the period and
// condition lines.
bool printRankTable(ui::Dialogs& dialogs, ui::Printer& printer, const PrintedTable& table,
                    const ChartHeading& heading);
void drawRankTablePrint(ui::PrintSurface& surface, const PrintedTable& table,
                        const ChartHeading& heading);

}  // namespace kotori::analysis
