/*
 * Lays out and fills the day grid through its model alone, without touching the widget except to
 * measure it. setUpCardGrid() comes first and leaves only the heading rows; the caller adds the
 * day rows before the setCard functions write to them. Days count from 1 and sit below the two
 * heading rows, and each stamp takes two neighbouring cells, hour then minute.
 */
#include "pay/gui/cardgrid.h"

#include "pay/paytexts.h"
#include "pay/timecardsession.h"
#include "ui/qt/gridwidget.h"

#include <QDate>
#include <QLabel>

namespace kotori::pay {

namespace {
const char* const kHeadings[8] = {"出勤", "", "外出", "", "再入", "", "退出", ""};
}

void setUpCardGrid(ui::GridModel& m) {
  m.setColumnCount(10);
  m.setRowCount(2);
  m.setFixedRows(2);
  m.setFixedColumns(2);
  m.setColumnWidthTwips(0, 1000);
  m.setColumnWidthTwips(1, 400);
  for (int c = 2; c < 10; ++c) {
    m.setColumnWidthTwips(c, 600);
    m.setColumnAlignment(c, ui::GridAlign::Right);
  }
  m.setColumnAlignment(1, ui::GridAlign::Center);
  setCardGridHeadings(m);
}

void setCardGridHeadings(ui::GridModel& m) {
  for (int c = 0; c < 8; ++c) {
    // The caption stands over the hour column only; the minute column's entry is empty.
    m.setText(0, c + 2, QString::fromUtf8(kHeadings[c]));
    m.setText(1, c + 2, c % 2 == 0 ? QStringLiteral("時") : QStringLiteral("分"));
  }
}

int cardGridWidth(const ui::qt::GridWidget& grid) {
  const ui::GridModel& m = grid.model();
  // The frame counts once for each side, and the 20 pixels leave room for the scroll bar.
  int width = 2 * grid.frameWidth() + 20;
  for (int c = 0; c < m.columnCount(); ++c) width += ui::twipsToPixels(m.columnWidthTwips(c));
  return width;
}

void setCardDay(ui::GridModel& m, int day, const QDate& date, bool holiday) {
  // Rows 0 and 1 are headings, so day 1 goes to row 2 and day 31 to row 32.
  const int r = day + 1;
  m.setText(r, 0, cardDateText(date));
  m.setText(r, 1, cardWeekdayText(date));
  // Black is set explicitly so that a row reused for another month loses the red of an earlier
  // holiday.
  m.setForeColor(r, 1, holiday ? ui::gridRgb(255, 0, 0) : ui::gridRgb(0, 0, 0));
}

void setCardDayMark(ui::GridModel& m, int day, const QDate& date, const MissingStamps& missing) {
  // The whole text is written again from the date, so repeated calls never pile up marks and a
  // completed day loses its mark.
  m.setText(day + 1, 0, cardDateText(date) + (missing.any() ? QStringLiteral("※") : QString()));
}

void setCardStampCells(ui::GridModel& m, int day, int stamp, const QString& hour, const QString& minute,
                       const MissingStamps& missing) {
  // Blank, "0" and "00" count as no time. Text that is not a number, such as "1x", does not, so it
  // stays visible.
  auto noTime = [](const QString& t) {
    bool number = false;
    const double value = t.trimmed().toDouble(&number);
    return t.trimmed().isEmpty() || (number && value == 0);
  };
  const bool lacking = !missing.stampText(stamp).isEmpty();
  // The name replaces the cells only if both are without a time. With hour "9" and a blank minute
  // the typed 9 stays and just the colour tells of the lacking stamp.
  const bool named = lacking && noTime(hour) && noTime(minute);
  const ui::GridColor fore = lacking ? 0xFF000000u | kMissingStampInk : ui::gridRgb(0, 0, 0);
  const int r = day + 1;
  for (int half = 0; half < 2; ++half) {
    // Stamp 2, for example, fills cells 4 and 5.
    const int cell = 2 * stamp + half;
    const int c = cell + kFirstStampColumn;
    m.setText(r, c, named ? missing.cellText(cell) : half == 0 ? hour : minute);
    // Default is restored for every other case, so a minute cell that held the name goes back to
    // its column's alignment once a time is entered.
    m.setAlignment(r, c, named && half == 1 ? ui::GridAlign::Left : ui::GridAlign::Default);
    m.setForeColor(r, c, fore);
  }
}

QLabel* cardFigure(QWidget* parent, int minWidth) {
  auto* l = new QLabel(QStringLiteral("0"), parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(minWidth);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setStyleSheet(QStringLiteral("background: white;"));
  return l;
}

}  // namespace kotori::pay
