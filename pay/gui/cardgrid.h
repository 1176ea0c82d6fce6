#pragma once
// The day grid every timecard window shows: two heading rows (出勤, 外出,
// 再入, 退出 over 時 and 分), the date and weekday columns, and the eight
// stamp columns, read only. And the white result figures beside it.
#include "ui/grid.h"

class QDate;
class QLabel;
class QWidget;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::pay {

// Ten columns, two fixed heading rows, the widths and alignments.
void setUpCardGrid(ui::GridModel& m);
// The heading texts of the stamp columns (rows 0 and 1).
void setCardGridHeadings(ui::GridModel& m);
// The pixels the ten columns take, frame and scroll bar included.
int cardGridWidth(const ui::qt::GridWidget& grid);
// Day d's date and weekday (red on a holiday) in grid row d + 1.
void setCardDay(ui::GridModel& m, int day, const QDate& date, bool holiday);

// A result label: white, bordered, right-aligned, "0" until filled.
QLabel* cardFigure(QWidget* parent, int minWidth = 70);

}  // namespace kotori::pay
