// The shared grid as a user works it, offscreen: headings stay put while
// the days scroll, a click or an arrow key moves the current cell, typing
// opens the editor over that very cell, Enter hands the text to the window
// and Esc drops it, neither reaching the dialog behind, and a merged heading
// is painted once across its columns.
#include "ui/qt/gridwidget.h"

#include <QDialog>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

using namespace kotori::ui;
using kotori::ui::qt::GridWidget;

namespace {

constexpr GridColor kOrange = gridRgb(255, 128, 0);
constexpr GridColor kRed = gridRgb(255, 0, 0);

// The timecard's day grid: 10 columns, two heading rows, date and weekday
// fixed on the left, one row per day.
void fillDayGrid(GridModel& m, int days) {
  GridModel::Batch batch(m);
  m.setColumnCount(10);
  m.setRowCount(2);
  const int widths[] = {1000, 400, 600, 600, 600, 600, 600, 600, 600, 600};
  for (int c = 0; c < 10; ++c) m.setColumnWidthTwips(c, widths[c]);
  const char* heads[] = {"出勤", "外出", "再入", "退出"};
  for (int k = 0; k < 4; ++k) {
    m.setText(0, 2 + 2 * k, QString::fromUtf8(heads[k]));
    m.setText(1, 2 + 2 * k, QStringLiteral("時"));
    m.setText(1, 3 + 2 * k, QStringLiteral("分"));
  }
  const QString weekdays = QStringLiteral("日月火水木金土");
  for (int d = 1; d <= days; ++d) {
    const int r = m.appendRow();
    m.setText(r, 0, QStringLiteral(" 6月 %1日").arg(d));
    m.setText(r, 1, weekdays.mid((d + 5) % 7, 1));  // 1 June 2025 was a Sunday
    if ((d + 5) % 7 == 0) m.setForeColor(r, 1, kRed);
    for (int c = 2; c < 10; ++c) m.setText(r, c, d % 7 == 1 || d % 7 == 0 ? QString() : QString::number(c % 2 ? 0 : 9));
  }
  m.setFixedRows(2);
  m.setFixedColumns(2);
  m.setBackColor(5, 3, kOrange);
}

// The payroll list: 43 columns, a heading row with merged group headings
// over the column headings, employees, a coloured subtotal row per group
// and the bold 合計 row.
void fillPayrollList(GridModel& m) {
  GridModel::Batch batch(m);
  m.setColumnCount(43);
  m.setRowCount(2);
  for (int c = 0; c < 43; ++c) m.setColumnWidthTwips(c, c < 2 || c >= 35 ? 1500 : 1000);
  const char* heads[] = {"名前", "給料設定", "従業形態", "データ種別", "扶養家族", "申告", "出勤日数", "労働時間",
                         "外出時間", "基本給", "交通費", "手当1", "手当2", "手当3", "手当て合計", "支給額合計"};
  m.setText(0, 0, QString::fromUtf8(heads[0]));
  for (int c = 1; c < 16; ++c) m.setText(1, c, QString::fromUtf8(heads[c]));
  for (int c = 16; c < 43; ++c) m.setText(1, c, QStringLiteral("項目%1").arg(c));
  m.setText(0, 9, QStringLiteral("支給"));
  m.setText(0, 16, QStringLiteral("控除"));
  m.setText(0, 29, QStringLiteral("時間帯"));
  const char* forms[] = {"正社員", "パート"};
  int persons = 0;
  for (int g = 0; g < 2; ++g) {
    for (int e = 0; e < 4; ++e, ++persons) {
      const int r = m.appendRow();
      m.setText(r, 0, QStringLiteral("社員 %1").arg(persons + 1));
      m.setPointSize(r, 0, 8);
      m.setText(r, 2, QString::fromUtf8(forms[g]));
      m.setText(r, 3, e == 0 ? QStringLiteral("確定給料") : QStringLiteral("計算"));
      for (int c = 4; c < 43; ++c) m.setText(r, c, QString::number((persons + 1) * 1000 + c * 37));
    }
    const int r = m.appendRow();
    m.setText(r, 0, QString::fromUtf8(forms[g]) + QStringLiteral("計"));
    m.setText(r, 2, QStringLiteral(" 4名"));
    for (int c = 4; c < 43; ++c) m.setText(r, c, QString::number(12345678 + c));
    m.setRangeBackColor({r, 0, r, 42}, gridRgb(255, 255, 192));
  }
  const int total = m.appendRow();
  m.setText(total, 0, QStringLiteral("合計"));
  m.setText(total, 2, QStringLiteral(" 8名"));
  for (int c = 4; c < 43; ++c) m.setText(total, c, QString::number(24691356 + c));
  m.setRangeBackColor({total, 0, total, 42}, gridRgb(192, 255, 255));
  m.setRangeBold({total, 0, total, 42}, true);
  m.setFixedRows(2);
  m.setFixedColumns(1);
  m.merge({0, 0, 1, 0});
  m.merge({0, 9, 0, 15});
  m.merge({0, 16, 0, 28});
  m.merge({0, 29, 0, 34});
}

QImage render(GridWidget& grid) {
  QImage image(grid.viewport()->size(), QImage::Format_ARGB32);
  image.fill(Qt::magenta);
  QPainter p(&image);
  grid.paintCells(p, image.rect());
  return image;
}

void saveShot(QWidget& w, const QString& name) {
  const QString folder = qEnvironmentVariable("KOTORI_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QPoint centre(GridWidget& grid, int row, int col) { return grid.cellRect(row, col).center(); }

// Types into whatever has the focus, key by key, as the user does.
void typeKeys(const QString& text) {
  for (const QChar ch : text) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  QVERIFY(target);
  QTest::keyClick(target, key, mods);
}

}  // namespace

class TstGridWidget : public QObject {
  Q_OBJECT

 private slots:
  void fixedRowsAndColumnsStayWhileScrolling();
  void clickSelectsTheCellUnderIt();
  void aRestingMouseShowsTheCellsTip();
  void arrowKeysMoveTheCurrentCell_data();
  void arrowKeysMoveTheCurrentCell();
  void typingEditsTheCellThroughTheHandler();
  void enterAndEscStayOutOfTheDialog();
  void mergedCellsPaintOnce();
  void numberTooWideShowsMarks();
  void screenshots();
};

void TstGridWidget::fixedRowsAndColumnsStayWhileScrolling() {
  GridWidget grid;
  fillDayGrid(grid.model(), 31);
  grid.resize(480, 300);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));

  const QRect heading = grid.cellRect(0, 2);
  const QRect date = grid.cellRect(10, 0);
  grid.setTopRow(20);
  QCOMPARE(grid.topRow(), 20);
  QCOMPARE(grid.cellRect(0, 2), heading);               // headings in place
  QCOMPARE(grid.cellRect(20, 0).top(), heading.bottom() + 1 + grid.cellRect(1, 0).height());
  QCOMPARE(grid.cellRect(10, 0).left(), date.left());  // the date column only moves up
  QVERIFY(!grid.isCellVisible(10, 0));
  QCOMPARE(grid.rowAt(heading.center().y()), 0);
  QCOMPARE(grid.rowAt(grid.cellRect(20, 2).center().y()), 20);

  // What is painted under the headings is still the headings.
  const QImage shot = render(grid);
  QCOMPARE(QColor(shot.pixel(heading.left() + 2, heading.top() + 2)), grid.palette().color(QPalette::Button));
  QCOMPARE(QColor(shot.pixel(grid.cellRect(20, 2).left() + 2, grid.cellRect(20, 2).top() + 2)), QColor(Qt::white));

  // The last rows can be reached and no further.
  grid.setTopRow(1000);
  QVERIFY(grid.isCellVisible(32, 9));
  QVERIFY(grid.cellRect(32, 9).bottom() < grid.viewport()->height());
  QVERIFY(grid.topRow() > 20);

  // Sideways: the list's name column stays while the amounts scroll.
  GridWidget list;
  fillPayrollList(list.model());
  list.resize(700, 300);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  const QRect name = list.cellRect(4, 0);
  list.setLeftColumn(30);
  QCOMPARE(list.leftColumn(), 30);
  QCOMPARE(list.cellRect(4, 0), name);
  QCOMPARE(list.cellRect(4, 30).left(), name.right() + 1);
  QCOMPARE(list.columnAt(name.center().x()), 0);
  QCOMPARE(list.columnAt(list.cellRect(4, 31).center().x()), 31);
  // A merged heading cut by the scroll is drawn from where it really starts.
  QCOMPARE(list.cellRect(0, 30).left(), list.cellRect(4, 29).left());
}

void TstGridWidget::clickSelectsTheCellUnderIt() {
  GridWidget grid;
  fillDayGrid(grid.model(), 31);
  grid.resize(400, 500);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  QList<std::pair<int, int>> clicks;
  connect(&grid, &GridWidget::cellClicked, this, [&](int r, int c, Qt::MouseButton b) {
    if (b == Qt::LeftButton) clicks.append({r, c});
  });

  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(grid, 7, 5));
  QCOMPARE(grid.model().currentRow(), 7);
  QCOMPARE(grid.model().currentColumn(), 5);
  // A click on the edge pixels still lands in the cell that owns them.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(8, 6).topLeft());
  QCOMPARE(grid.model().currentRow(), 8);
  QCOMPARE(grid.model().currentColumn(), 6);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(8, 6).bottomRight());
  QCOMPARE(grid.model().currentRow(), 8);
  QCOMPARE(grid.model().currentColumn(), 6);

  // A heading or a date is reported but never becomes the current cell.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(grid, 0, 4));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(grid, 9, 0));
  QCOMPARE(grid.model().currentRow(), 8);
  QCOMPARE(grid.model().currentColumn(), 6);
  QCOMPARE(clicks, (QList<std::pair<int, int>>{{7, 5}, {8, 6}, {8, 6}, {0, 4}, {9, 0}}));

  // After a scroll the click finds the row now shown there.
  grid.setTopRow(15);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(grid, 16, 3));
  QCOMPARE(grid.model().currentRow(), 16);

  // Shift-click and drag widen the selection; the current cell stays.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(grid, 18, 5));
  QCOMPARE(grid.model().selection(), (GridRange{16, 3, 18, 5}));
  QCOMPARE(grid.model().currentRow(), 16);
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(grid, 17, 2));
  QMouseEvent move(QEvent::MouseMove, centre(grid, 19, 4), grid.viewport()->mapToGlobal(centre(grid, 19, 4)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &move);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(grid, 19, 4));
  QCOMPARE(grid.model().selection(), (GridRange{17, 2, 19, 4}));
  QCOMPARE(clicks.size(), 7);  // the drag ended on another cell: no click
}

void TstGridWidget::aRestingMouseShowsTheCellsTip() {
  GridWidget grid;
  fillDayGrid(grid.model(), 31);
  grid.model().setRangeToolTip({7, 0, 7, 6}, QStringLiteral("打刻漏れ:1月21日再入"));
  grid.resize(400, 500);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  const auto rest = [&](int r, int c) {
    const QPoint pos = centre(grid, r, c);
    QHelpEvent help(QEvent::ToolTip, pos, grid.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(grid.viewport(), &help);
  };
  rest(7, 5);
  QVERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QStringLiteral("打刻漏れ:1月21日再入"));
  rest(8, 5);  // a cell without one hides it
  QTRY_VERIFY(!QToolTip::isVisible());
  grid.setTopRow(5);  // scrolled, the row now shown there tells its own
  rest(7, 3);
  QVERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QStringLiteral("打刻漏れ:1月21日再入"));
}

void TstGridWidget::arrowKeysMoveTheCurrentCell_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("toRow");
  QTest::addColumn<int>("toCol");
  // Five days: rows 2..6, stamp columns 2..9.
  QTest::newRow("left") << 4 << 5 << int(Qt::Key_Left) << 4 << 4;
  QTest::newRow("left at column 2") << 4 << 2 << int(Qt::Key_Left) << 4 << 2;
  QTest::newRow("up") << 4 << 5 << int(Qt::Key_Up) << 3 << 5;
  QTest::newRow("up at row 2") << 2 << 5 << int(Qt::Key_Up) << 2 << 5;
  QTest::newRow("right") << 4 << 5 << int(Qt::Key_Right) << 4 << 6;
  QTest::newRow("right at column 9") << 4 << 9 << int(Qt::Key_Right) << 4 << 9;
  QTest::newRow("down") << 4 << 5 << int(Qt::Key_Down) << 5 << 5;
  QTest::newRow("down at the last row") << 6 << 5 << int(Qt::Key_Down) << 6 << 5;
  QTest::newRow("enter") << 4 << 5 << int(Qt::Key_Return) << 4 << 5;
  QTest::newRow("home") << 4 << 5 << int(Qt::Key_Home) << 4 << 2;
  QTest::newRow("end") << 4 << 5 << int(Qt::Key_End) << 4 << 9;
}

void TstGridWidget::arrowKeysMoveTheCurrentCell() {
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(int, key);
  QFETCH(int, toRow);
  QFETCH(int, toCol);
  GridWidget grid;
  fillDayGrid(grid.model(), 5);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  grid.model().setCurrentCell(row, col);
  QTest::keyClick(&grid, Qt::Key(key));
  QCOMPARE(grid.model().currentRow(), toRow);
  QCOMPARE(grid.model().currentColumn(), toCol);
  QVERIFY(!grid.isEditing());
}

void TstGridWidget::typingEditsTheCellThroughTheHandler() {
  GridWidget grid;
  fillDayGrid(grid.model(), 31);
  grid.resize(400, 300);
  grid.show();
  grid.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&grid));
  grid.setFocus();
  GridModel& m = grid.model();

  // The window's rule: "1215" becomes 12:15 in the hour and minute cells and
  // turns them orange; text without a digit is refused.
  QList<QString> handed;
  grid.setCommitHandler([&](int r, int c, const QString& text) {
    handed.append(QStringLiteral("%1,%2:%3").arg(r).arg(c).arg(text));
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok) return false;
    m.setText(r, c, QString::number(v / 100));
    m.setText(r, c + 1, QString::number(v % 100));
    m.setBackColor(r, c, kOrange);
    m.setBackColor(r, c + 1, kOrange);
    return true;
  });
  QList<QString> live;
  connect(&grid, &GridWidget::editorTextChanged, this, [&](int, int, const QString& t) { live.append(t); });

  // A day far down: the grid scrolls it into view and lays the editor on it.
  m.setCurrentCell(25, 4);
  grid.ensureVisible(25, 4);
  const QString before = m.text(25, 4);
  typeKeys(QStringLiteral("1"));
  QVERIFY(grid.isEditing());
  QCOMPARE(grid.editRow(), 25);
  QCOMPARE(grid.editColumn(), 4);
  QVERIFY(grid.editor()->isVisible());
  QCOMPARE(grid.editor()->geometry(), grid.cellRect(25, 4).adjusted(0, 0, -1, -1));
  QVERIFY(grid.isCellVisible(25, 4));
  typeKeys(QStringLiteral("215"));
  QCOMPARE(grid.editor()->text(), QStringLiteral("1215"));
  QCOMPARE(m.text(25, 4), before);  // nothing reaches the cell before the commit
  pressKey(Qt::Key_Return);
  QVERIFY(!grid.isEditing());
  QCOMPARE(handed, (QList<QString>{QStringLiteral("25,4:1215")}));
  QCOMPARE(m.text(25, 4), QStringLiteral("12"));
  QCOMPARE(m.text(25, 5), QStringLiteral("15"));
  QCOMPARE(m.backColor(25, 5), kOrange);
  QCOMPARE(live, (QList<QString>{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("121"),
                                 QStringLiteral("1215")}));
  QCOMPARE(QApplication::focusWidget(), &grid);

  // Refused text keeps the editor open on the same cell.
  typeKeys(QStringLiteral("x"));
  pressKey(Qt::Key_Return);
  QVERIFY(grid.isEditing());
  QCOMPARE(grid.editor()->text(), QStringLiteral("x"));
  QCOMPARE(QApplication::focusWidget(), grid.editor());
  pressKey(Qt::Key_Backspace);
  typeKeys(QStringLiteral("1745"));
  // An arrow commits and moves on, the typed-over cell first.
  pressKey(Qt::Key_Right);
  QVERIFY(!grid.isEditing());
  QCOMPARE(m.text(25, 4), QStringLiteral("17"));
  QCOMPARE(m.currentColumn(), 5);

  // Esc drops the typing and leaves the cell as it was.
  typeKeys(QStringLiteral("5"));
  QSignalSpy cancelled(&grid, &GridWidget::editCancelled);
  pressKey(Qt::Key_Escape);
  QVERIFY(!grid.isEditing());
  QCOMPARE(cancelled.count(), 1);
  QCOMPARE(m.text(25, 5), QStringLiteral("45"));
  QCOMPARE(handed.size(), 3);

  // Without a handler the typed text goes in as it is; F2 corrects the
  // text in place, where Left moves within it.
  grid.setCommitHandler({});
  m.setCurrentCell(3, 2);
  pressKey(Qt::Key_F2);
  QCOMPARE(grid.editor()->text(), m.text(3, 2));
  pressKey(Qt::Key_Left);
  QVERIFY(grid.isEditing());
  typeKeys(QStringLiteral("1"));
  pressKey(Qt::Key_Down);
  QCOMPARE(m.text(3, 2), QStringLiteral("19"));
  QCOMPARE(m.currentRow(), 4);

  // Japanese typed through the input method opens the editor too.
  QInputMethodEvent ime(QString(), {});
  ime.setCommitString(QStringLiteral("休"));
  QApplication::sendEvent(&grid, &ime);
  QVERIFY(grid.isEditing());
  QCOMPARE(grid.editor()->text(), QStringLiteral("休"));
  pressKey(Qt::Key_Return);
  QCOMPARE(m.text(4, 2), QStringLiteral("休"));

  // Headings and cells the window keeps read-only are not edited.
  grid.setEditFilter([](int, int c) { return c != 9; });
  m.setCurrentCell(4, 9);
  typeKeys(QStringLiteral("7"));
  QVERIFY(!grid.isEditing());
  QVERIFY(!grid.editCell(0, 3, QStringLiteral("x")));
  QVERIFY(grid.editCell(6, 3, QStringLiteral("8")));
  QVERIFY(grid.isEditing());
  // Rows cut away under the editor close it without a write.
  m.setRowCount(5);
  QVERIFY(!grid.isEditing());
  QVERIFY(!grid.editor()->isVisible());
}

void TstGridWidget::enterAndEscStayOutOfTheDialog() {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* grid = new GridWidget(&dialog);
  fillDayGrid(grid->model(), 10);
  auto* other = new QLineEdit(&dialog);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);
  layout->addWidget(grid);
  layout->addWidget(other);
  layout->addWidget(ok);
  int pressed = 0;
  connect(ok, &QPushButton::clicked, this, [&] { ++pressed; });
  dialog.resize(420, 400);
  dialog.show();
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  grid->setFocus();
  grid->model().setCurrentCell(3, 2);

  pressKey(Qt::Key_Return);  // on the grid itself
  typeKeys(QStringLiteral("8"));
  QVERIFY(grid->isEditing());
  pressKey(Qt::Key_Enter);  // in the editor
  QCOMPARE(grid->model().text(3, 2), QStringLiteral("8"));
  typeKeys(QStringLiteral("7"));
  pressKey(Qt::Key_Escape);
  QCOMPARE(pressed, 0);
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.result(), 0);
  QCOMPARE(grid->model().text(3, 2), QStringLiteral("8"));

  // Leaving the editor for another control keeps what was typed.
  typeKeys(QStringLiteral("6"));
  QTest::mouseClick(other, Qt::LeftButton);
  QTRY_VERIFY(!grid->isEditing());
  QCOMPARE(grid->model().text(3, 2), QStringLiteral("6"));

  // Esc on the grid (not editing) is the dialog's again.
  grid->setFocus();
  pressKey(Qt::Key_Escape);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(pressed, 0);
}

void TstGridWidget::mergedCellsPaintOnce() {
  GridWidget grid;
  fillPayrollList(grid.model());
  grid.resize(1400, 300);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
  GridModel& m = grid.model();
  grid.setShowCurrentCell(false);

  const QRect merged = grid.cellRect(0, 10);
  QCOMPARE(merged, grid.cellRect(0, 9));
  QCOMPARE(merged.left(), grid.cellRect(1, 9).left());
  QCOMPARE(merged.right(), grid.cellRect(1, 15).right());

  // Texts hidden under a merge never show: the picture is the same with
  // and without them.
  const QImage clean = render(grid);
  for (int c = 10; c <= 15; ++c) m.setText(0, c, QStringLiteral("隠れた%1").arg(c));
  QCOMPARE(render(grid), clean);

  // No grid line inside the merge, one at its edges.
  const QColor fixedBack = grid.palette().color(QPalette::Button);
  const int y = merged.top() + 1;
  for (int c = 9; c < 15; ++c)
    QCOMPARE(QColor(clean.pixel(grid.cellRect(1, c).right(), y)), fixedBack);
  QVERIFY(QColor(clean.pixel(merged.right(), y)) != fixedBack);
  QVERIFY(QColor(clean.pixel(merged.left() - 1, y)) != fixedBack);

  // Its text is centred over the whole merge, not over its first column.
  int minX = INT_MAX, maxX = -1;
  for (int x = merged.left(); x < merged.right(); ++x)
    for (int yy = merged.top(); yy < merged.bottom(); ++yy)
      if (qGray(clean.pixel(x, yy)) < 100) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  QVERIFY(maxX > minX);
  QVERIFY(std::abs((minX + maxX) / 2 - merged.center().x()) <= 3);

  // The corner merge over both heading rows, and the row colours.
  QCOMPARE(grid.cellRect(1, 0), grid.cellRect(0, 0));
  const QRect sub = grid.cellRect(6, 12);
  QCOMPARE(QColor(clean.pixel(sub.left() + 1, sub.top() + 1)), QColor(255, 255, 192));
  QCOMPARE(QColor(clean.pixel(grid.cellRect(5, 12).left() + 1, grid.cellRect(5, 12).top() + 1)), QColor(Qt::white));
}

void TstGridWidget::numberTooWideShowsMarks() {
  // A total wider than its column never shows with its leading digits cut.
  auto paintWith = [](const QString& text) {
    GridWidget grid;
    grid.model().setColumnCount(2);
    grid.model().setRowCount(2);
    grid.model().setColumnWidthTwips(1, 600);
    grid.model().setText(1, 1, text);
    grid.model().setAlignment(1, 1, GridAlign::Right);
    grid.setShowCurrentCell(false);
    grid.resize(200, 100);
    grid.show();
    return render(grid);
  };
  const QImage marks = paintWith(QStringLiteral("###"));
  QCOMPARE(paintWith(QStringLiteral("123456789012")), marks);
  QVERIFY(paintWith(QStringLiteral("1234")) != marks);
  QVERIFY(paintWith(QStringLiteral("従業員の名前がとても長い")) != marks);  // a text shows what fits
}

void TstGridWidget::screenshots() {
  if (qEnvironmentVariableIsEmpty("KOTORI_SHOTS")) QSKIP("KOTORI_SHOTS names no folder");
  GridWidget day;
  fillDayGrid(day.model(), 30);
  day.model().setBackColor(6, 2, gridRgb(255, 255, 0));
  day.model().setCurrentCell(6, 2);
  day.resize(480, 560);
  day.show();
  QVERIFY(QTest::qWaitForWindowExposed(&day));
  day.setFocus();
  saveShot(day, QStringLiteral("grid-timecard"));
  day.setTopRow(12);
  day.editCell(20, 4, QStringLiteral("93"), true);
  saveShot(day, QStringLiteral("grid-timecard-scrolled-editing"));

  GridWidget list;
  fillPayrollList(list.model());
  list.model().setCurrentCell(4, 9);
  list.model().extendSelection(6, 12);
  list.resize(1280, 400);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  saveShot(list, QStringLiteral("grid-payroll"));
  list.setLeftColumn(20);
  saveShot(list, QStringLiteral("grid-payroll-scrolled"));
}

QTEST_MAIN(TstGridWidget)
#include "tst_gridwidget.moc"
