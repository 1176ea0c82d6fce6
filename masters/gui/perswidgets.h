#pragma once
// Small controls of the employee windows: the date-entry group (year, month
// and day boxes with spinners over masters/dateentry), a check box whose
// grey state only the program sets, a button with a caption turned on its
// side, and the photo loader.
#include "ui/dateentry.h"

#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kotori::masters::gui {

// Year, month and day boxes, each followed by its spinner and its label
// (年, 月, and 日 or 日から). Typing and the spinners go through one
// DateEntryGroup; changed() follows every change the user makes, and
// yearChanged() a change of the year box's text by the user.
class PersDateEntry : public QWidget {
  Q_OBJECT
 public:
  explicit PersDateEntry(const QString& dayLabel = QStringLiteral("日"), QWidget* parent = nullptr);

  // Shows a stored date: the numbers typed into the boxes, a 0 shown as 1.
  // No signal.
  void showStored(int year, int month, int day);
  // The spinners' values (the date worked out).
  int year() const { return group_.year(); }
  int month() const { return group_.month(); }
  int day() const { return group_.day(); }
  QString yearText() const;

  QLineEdit* yearBox() const { return boxes_[0]; }
  QLineEdit* monthBox() const { return boxes_[1]; }
  QLineEdit* dayBox() const { return boxes_[2]; }
  // The spinner buttons of a box (0 year, 1 month, 2 day), for tests.
  QToolButton* upButton(int box) const { return ups_[box]; }
  QToolButton* downButton(int box) const { return downs_[box]; }

  // Box names for findChild: prefix + "y", "m", "d" (txy, txm, txd).
  void setBoxNames(const QString& yearName, const QString& monthName, const QString& dayName);

 signals:
  void changed();
  void yearChanged();

 private:
  void typed(int box, const QString& text);
  void step(int box, int delta);
  void refresh(int keepBox);

  ui::DateEntryGroup group_;
  QLineEdit* boxes_[3] = {};
  QToolButton* ups_[3] = {};
  QToolButton* downs_[3] = {};
};

// A check box that shows a third, grey state when the program sets it, but
// gives only checked or unchecked from a click: grey and unchecked become
// checked, checked becomes unchecked.
class TwoWayCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override;
};

// A push button whose caption is drawn turned a quarter to the left, as the
// captions of the list's moves to the top and to the bottom stand.
class SidewaysButton : public QPushButton {
  Q_OBJECT
 public:
  SidewaysButton(const QString& caption, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

// The picture of a file the user chose: only a regular, readable file whose
// contents are a picture Qt can decode, not larger than 100 megapixels.
// Anything else gives a null pixmap.
QPixmap loadPhoto(const QString& path);

}  // namespace kotori::masters::gui
