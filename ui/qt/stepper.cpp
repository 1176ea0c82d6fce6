/*
 * Makes a vertical scroll bar a pair of step buttons: it keeps no number of its own and emits
 * signed deltas.
 */
#include "ui/qt/stepper.h"

namespace kotori::ui {

Stepper::Stepper(QWidget* parent, int pageStep) : QScrollBar(Qt::Vertical, parent), page_(pageStep) {
  setRange(0, 2);
  setValue(1);
  setSingleStep(1);
  setPageStep(1);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    int delta = 0;
    switch (action) {
      case SliderSingleStepSub: delta = 1; break;  // the up arrow
      case SliderSingleStepAdd: delta = -1; break;
      case SliderPageStepSub: delta = page_; break;
      case SliderPageStepAdd: delta = -page_; break;
      default: break;
    }
    // actionTriggered comes before the value changes, so centring the slider here undoes the move
    // and leaves room both ways.
    setSliderPosition(1);
    if (delta != 0) emit stepped(delta);
  });
}

QSize Stepper::sizeHint() const {
  const QSize s = QScrollBar::sizeHint();
  // Width 16 gives 36; width 10 gives 24, raised to 26.
  return {s.width(), std::max(s.width() * 2 + 4, 26)};
}

}  // namespace kotori::ui
