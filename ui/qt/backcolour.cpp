#include "ui/qt/backcolour.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace kotori::ui {

namespace {

// Lives as long as the widget it paints (it is that widget's child).
class BackColourFiller : public QObject {
 public:
  BackColourFiller(QWidget* widget, const QColor& colour) : QObject(widget), widget_(widget), colour_(colour) {
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Called inside the widget's paint event, so the painter may open on it;
    // the widget's own paintEvent then draws over the fill.
    if (watched == widget_ && event->type() == QEvent::Paint) QPainter(widget_).fillRect(widget_->rect(), colour_);
    return false;
  }

 private:
  QWidget* widget_;
  QColor colour_;
};

}  // namespace

void paintBackColour(QWidget* widget, const QColor& colour) {
  new BackColourFiller(widget, colour);
}

}  // namespace kotori::ui
