#pragma once
// The day grid every timecard window shows: two heading rows (出勤, 外出,
// 再入, 退出 over 時 and 分), the date and weekday columns, and the eight
// stamp columns, read only. And the white result figures beside it.
#include "pay/stampexceptions.h"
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

// Day d's date with "※" after it when its stamps do not pair.
void setCardDayMark(ui::GridModel& m, int day, const QDate& date, const MissingStamps& missing);
// The two cells of stamp k (StampIndex) of day d: their texts in black;
// where the day lacks the stamp and both cells read blank or 0, the stamp's
// name instead, the caption in the hour cell and "なし" in the minute cell
// meeting at the rule between them ("再入|なし"), in the mark's dark red.
void setCardStampCells(ui::GridModel& m, int day, int stamp, const QString& hour, const QString& minute,
                       const MissingStamps& missing);

// A result label: white, bordered, right-aligned, "0" until filled.
QLabel* cardFigure(QWidget* parent, int minWidth = 70);

}  // namespace kotori::pay
