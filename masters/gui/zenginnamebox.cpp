#include "masters/gui/zenginnamebox.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace kotori::masters {

namespace {

class LeaveCheck : public QObject {
 public:
  LeaveCheck(QLineEdit* box, ZenginProblem problem, ui::Dialogs& dialogs)
      : QObject(box), box_(box), problem_(std::move(problem)), dialogs_(dialogs) {
    box->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::FocusOut && !pending_) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // A menu, a drop-down or another window taking the focus is no leaving.
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
          !problem_(box_->text()).isEmpty()) {
        pending_ = true;
        // After the focus change is done: a message box inside it would
        // leave the focus half moved.
        QTimer::singleShot(0, this, [this] { tell(); });
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void tell() {
    pending_ = false;
    QWidget* window = box_->window();
    if (!window->isVisible()) return;
    const QString problem = problem_(box_->text());
    if (problem.isEmpty()) return;
    dialogs_.message(problem, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    if (box_->isVisible() && box_->isEnabled()) {
      box_->setFocus(Qt::OtherFocusReason);
      box_->selectAll();
    }
  }

  QLineEdit* box_;
  ZenginProblem problem_;
  ui::Dialogs& dialogs_;
  bool pending_ = false;
};

}  // namespace

void checkZenginTextOnLeaving(QLineEdit* box, ZenginProblem problem, ui::Dialogs& dialogs) {
  new LeaveCheck(box, std::move(problem), dialogs);
}

}  // namespace kotori::masters
