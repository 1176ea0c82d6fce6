#pragma once
// A panel floating over the schedule window: a dark blue box moved by
// dragging the part no child covers (the strip above its title), brought to
// the front by a click on it or its children.
#include <QFrame>
#include <QPoint>

namespace kotori::shift {

class FloatingPanel : public QFrame {
  Q_OBJECT

 public:
  explicit FloatingPanel(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void childEvent(QChildEvent* event) override;

 private:
  bool dragging_ = false;
  QPoint start_;  // the press, in the window's coordinates
  QPoint panelAt_;
};

}  // namespace kotori::shift
