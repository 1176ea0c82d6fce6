#pragma once
// Small helpers the work-rule windows share: a number box, setting a box's
// text without running its handlers, the window flags of a window without a
// close box, and the folder for screenshots of the window tests.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSignalBlocker>

#include "masters/deptsettings.h"
#include "ui/qt/digitbox.h"

#include <functional>

namespace kotori::masters::rulewidgets {

inline QLineEdit* numberBox(QWidget* parent, const QString& name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFixedWidth(width);
  e->setAlignment(Qt::AlignRight);
  ui::qt::startDigitsOnly(e);
  return e;
}

inline void setQuietly(QLineEdit* box, const QString& text) {
  if (!box || box->text() == text) return;
  const QSignalBlocker b(box);
  const int cursor = box->cursorPosition();
  box->setText(text);
  box->setCursorPosition(std::min<int>(cursor, int(text.size())));
}

// A modal window with a title bar but no close box.
inline void withoutCloseBox(QDialog* w) {
  w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// A modal window with its close box and no help button.
inline void withCloseBox(QDialog* w) { w->setWindowFlags(w->windowFlags() & ~Qt::WindowContextHelpButtonHint); }

// The department choice of a settings window: choosing another department
// goes through the session (which saves the one shown); when the session
// holds the change back, the choice returns to the department shown.
inline void connectDeptChoice(QComboBox* combo, DeptSettingSession& session, const bool& filling,
                              std::function<void()> show) {
  QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), combo,
                   [combo, &session, &filling, show = std::move(show)](int index) {
                     if (filling || index < 0) return;
                     if (!session.choose(index)) {
                       const QSignalBlocker b(combo);
                       combo->setCurrentIndex(session.shownDept());
                       return;
                     }
                     show();
                   });
}

// Fills the department choice from the session (disabled on a child machine).
inline void fillDeptChoice(QComboBox* combo, const DeptSettingSession& session, bool& filling) {
  filling = true;
  combo->setEnabled(!session.isChildMachine());
  combo->clear();
  combo->addItems(session.deptNames());
  combo->setCurrentIndex(session.shownDept());
  filling = false;
}

}  // namespace kotori::masters::rulewidgets
