#pragma once
// The schedule window's five CSV exports: each writes one grid as its cells
// stand, a line per grid row, every cell preceded by a comma, nothing quoted
// or changed. The hourly table's file starts with a title line and has "日"
// after each cell of its first row.
#include "ui/dialogs.h"
#include "ui/grid.h"

#include <QString>

namespace kotori::shift {

// The grid's text: for each row, ",cell" per column and CR LF. prefix comes
// before the first line; row0Suffix follows every cell of row 0.
QString gridCsvText(const ui::GridModel& grid, const QString& prefix = {}, const QString& row0Suffix = {});

// The hourly table's text: the title line (the period heading and
// " 月の時間別集計表", no leading comma), then the grid with "日" after every
// cell of row 0.
QString hourlyCsvText(const ui::GridModel& hourlyGrid, int year, int month, int closingDay);

// The buttons (csvﾌｧｲﾙ作成 and the four panels' CSV): the save dialog, the
// overwrite question and the write, as every export does. True when written.
bool exportScheduleGridCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& scheduleGrid);
bool exportPerEmployeeCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& perEmployeeGrid);
bool exportDailyCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& dailyGrid);
bool exportHourlyCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& hourlyGrid, int year,
                     int month, int closingDay);
bool exportHoursAndPayCsv(ui::Dialogs& dialogs, const QString& startFolder, const ui::GridModel& hoursAndPayGrid);

}  // namespace kotori::shift
