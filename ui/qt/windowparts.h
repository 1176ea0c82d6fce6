#pragma once
// Small pieces the list windows share: the hourglass while a table is
// rebuilt, and a label placed at a position given in twips.
#include "ui/grid.h"

#include <QGuiApplication>
#include <QLabel>

namespace kotori::ui {

// The hourglass pointer for as long as the object lives.
struct WaitCursor {
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// A label at left/top (twips), sized to its text; red for the warnings.
inline QLabel* placedLabel(QWidget* parent, const QString& text, int left, int top, bool red = false) {
  auto* l = new QLabel(text, parent);
  l->move(twipsToPixels(left), twipsToPixels(top));
  if (red) l->setStyleSheet(QStringLiteral("color: #ff0000;"));
  l->adjustSize();
  return l;
}

}  // namespace kotori::ui
