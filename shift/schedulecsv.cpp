/*
 * Builds the whole CSV text of a grid in memory and hands it to ui::exportCsv with the dialogs and
 * the start folder; the result of that call is returned as it is. The exports differ only in the
 * grid they are given, except the hourly one, whose text goes through hourlyCsvText to get its
 * title line.
 */
#include "shift/schedulecsv.h"

#include "shift/scheduleprints.h"
#include "ui/exportflow.h"

namespace kotori::shift {

QString gridCsvText(const ui::GridModel& grid, const QString& prefix, const QString& row0Suffix) {
  QString out = prefix;
  for (int r = 0; r < grid.rowCount(); ++r) {
    for (int c = 0; c < grid.columnCount(); ++c) {
      // The comma comes first, so cells a and b give ",a,b": a leading empty field and no trailing
      // comma.
      out += QLatin1Char(',') + grid.text(r, c);
      if (r == 0) out += row0Suffix;
    }
    out += QStringLiteral("\r\n");
  }
  return out;
}

QString hourlyCsvText(const ui::GridModel& hourlyGrid, int year, int month, int closingDay) {
  // The prefix brings its own CR LF, because gridCsvText ends only grid rows.
  return gridCsvText(hourlyGrid, periodHeading(year, month, closingDay) + QStringLiteral(" 月の時間別集計表\r\n"),
                     QStringLiteral("日"));
}

bool exportScheduleGridCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& grid) {
  return ui::exportCsv(dialogs, startFolder, gridCsvText(grid));
}
bool exportPerEmployeeCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& grid) {
  return ui::exportCsv(dialogs, startFolder, gridCsvText(grid));
}
bool exportDailyCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& grid) {
  return ui::exportCsv(dialogs, startFolder, gridCsvText(grid));
}
bool exportHourlyCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& grid, int year, int month,
                     int closingDay) {
  return ui::exportCsv(dialogs, startFolder, hourlyCsvText(grid, year, month, closingDay));
}
bool exportHoursAndPayCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& grid) {
  return ui::exportCsv(dialogs, startFolder, gridCsvText(grid));
}

}  // namespace kotori::shift
