#pragma once
// The small vertical scroll bar that sits beside a number box as its
// spinner: its up arrow raises the number, its down arrow lowers it, and a
// click above or below the handle moves by the page step. The bar holds no
// value of its own; the box's model does, so that wrapping and carrying stay
// in one place.
#include <QScrollBar>

namespace kotori::ui {

class Stepper : public QScrollBar {
  Q_OBJECT

 public:
  explicit Stepper(QWidget* parent = nullptr, int pageStep = 1);
  QSize sizeHint() const override;

 signals:
  // +1 / -1 for the arrows, +pageStep / -pageStep for a click beside the
  // handle.
  void stepped(int delta);

 private:
  int page_;
};

}  // namespace kotori::ui
