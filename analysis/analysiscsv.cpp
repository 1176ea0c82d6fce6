/*
 * Builds the two CSV exports by appending lines to the text csvHeading() returns; nothing
 * separates the two here, so that text has to end its own last line.
 */
#include "analysis/analysiscsv.h"

namespace kotori::analysis {

QString rankingCsv(const AnalysisHeading& heading, const ui::GridModel& grid) {
  QString text = csvHeading(heading, HeadingForm::TableCsv);
  for (int r = 0; r < grid.rowCount(); ++r) {
    for (int c = 0; c < grid.columnCount(); ++c) {
      if (c > 0) text += QLatin1Char(',');
      text += grid.text(r, c);
    }
    text += QStringLiteral("\r\n");
  }
  return text;
}

QString seriesCsv(const AnalysisHeading& heading, const ItemSeries& series) {
  QString text = csvHeading(heading, HeadingForm::SeriesCsv);
  // One line per point, so values must reach as far as count().
  for (int p = 0; p < series.count(); ++p)
    text += series.labels[std::size_t(p)] + QLatin1Char(',') + valueText(series.values[std::size_t(p)]) +
            QStringLiteral("\r\n");
  return text;
}

}  // namespace kotori::analysis
