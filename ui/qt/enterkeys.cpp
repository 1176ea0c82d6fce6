/*
 * Takes the default role from a dialog's push buttons and answers Enter on the focused button
 * itself. One EnterKeys object, a child of the dialog, filters the events of the dialog and its
 * buttons; sweep() runs when it is made, on Polish and Show, and on each later noDefaultButton()
 * call.
 */
#include "ui/qt/enterkeys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace kotori::ui {

namespace {

class EnterKeys : public QObject {
 public:
  EnterKeys(QDialog* dialog, QPushButton* keep) : QObject(dialog), dialog_(dialog), keep_(keep) {
    setObjectName(QLatin1String(kName));
    dialog->installEventFilter(this);
    sweep();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_) {
      // Before QDialog picks a default of its own when it is shown.
      if (event->type() == QEvent::Show || event->type() == QEvent::Polish) sweep();
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Enter on the number pad carries KeypadModifier, so that one is let through; Enter with Ctrl,
    // Shift or Alt is left to Qt.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->isEnabled()) return false;  // keys go to the focus widget
    button->click();
    return true;
  }

  static constexpr const char* kName = "kotoriEnterKeys";

  void sweep() {
    for (QPushButton* b : dialog_->findChildren<QPushButton*>()) {
      // The kept button is passed over entirely: it is not made the default here, and Enter on it
      // stays with Qt.
      if (b == keep_) continue;
      b->setAutoDefault(false);
      b->setDefault(false);
      if (!b->property(kWatched).toBool()) {
        b->setProperty(kWatched, true);
        b->installEventFilter(this);
      }
    }
  }

 private:
  static constexpr const char* kWatched = "kotoriEnterKeysWatched";
  QDialog* dialog_;
  QPointer<QPushButton> keep_;
};

}  // namespace

void noDefaultButton(QDialog* dialog, QPushButton* keep) {
  if (!dialog) return;
  if (auto* keys = dialog->findChild<QObject*>(QLatin1String(EnterKeys::kName), Qt::FindDirectChildrenOnly))
    static_cast<EnterKeys*>(keys)->sweep();
  else
    new EnterKeys(dialog, keep);
}

}  // namespace kotori::ui
