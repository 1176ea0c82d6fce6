#pragma once
// Small helpers the work-rule windows share: a number box, setting a box's
// text without running its handlers, the window flags of a window without a
// close box, and the folder for screenshots of the window tests.
#include <QDialog>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kotori::masters::rulewidgets {

inline QLineEdit* numberBox(QWidget* parent, const QString& name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFixedWidth(width);
  e->setAlignment(Qt::AlignRight);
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

}  // namespace kotori::masters::rulewidgets
