#include "shift/gui/floatingpanel.h"

#include "ui/qt/backcolour.h"

#include <QChildEvent>
#include <QMouseEvent>

namespace kotori::shift {

FloatingPanel::FloatingPanel(QWidget* parent) : QFrame(parent) {
  // Painted, not set by a palette the controls on it would inherit.
  ui::paintBackColour(this, QColor(0, 0, 192));
}

void FloatingPanel::mousePressEvent(QMouseEvent* event) {
  raise();
  dragging_ = true;
  start_ = mapToParent(event->position().toPoint());
  panelAt_ = pos();
}

// The panel moves once, at the release, by the way the pointer went.
void FloatingPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return;
  dragging_ = false;
  const QPoint to = mapToParent(event->position().toPoint());
  move(panelAt_ + to - start_);
}

void FloatingPanel::childEvent(QChildEvent* event) {
  QFrame::childEvent(event);
  if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
}

bool FloatingPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) raise();
  return QFrame::eventFilter(watched, event);
}

}  // namespace kotori::shift
