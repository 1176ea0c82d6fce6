#pragma once
// What the window tests share to check fonts: a control that sets no font of
// its own must show the font it inherits, that of the nearest widget above
// it that sets one (the window's at last), however deep inside frames, group
// boxes and panels it sits.
#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace windowfont_test {

// The font the control inherits: that of its nearest parent that has a font
// of its own, or of its window.
inline QFont inheritedFont(const QWidget* control) {
  const QWidget* p = control->parentWidget();
  while (p && !p->isWindow() && !p->testAttribute(Qt::WA_SetFont)) p = p->parentWidget();
  return p ? p->font() : control->font();
}

// The window's captioned controls (labels, buttons, boxes, group boxes,
// shown or not) that inherit their font and yet show another face, weight
// or size, each as "name class font (expected font)". The controls that set
// their own font keep it, and those of other windows (popups) are left out.
inline QStringList controlsOffTheirFont(QWidget* window) {
  QStringList off;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (c->window() != window || c->testAttribute(Qt::WA_SetFont)) continue;
    if (!qobject_cast<QLabel*>(c) && !qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLineEdit*>(c) &&
        !qobject_cast<QGroupBox*>(c))
      continue;
    const QFont want = inheritedFont(c);
    const QFont got = c->font();
    if (QFontInfo(got).family() != QFontInfo(want).family() || got.bold() != want.bold() ||
        got.pointSizeF() != want.pointSizeF())
      off << QStringLiteral("%1 %2 %3 (%4)")
                 .arg(c->objectName(), QLatin1String(c->metaObject()->className()),
                      QFontInfo(got).family() + QLatin1Char(' ') + got.toString(),
                      QFontInfo(want).family() + QLatin1Char(' ') + want.toString());
  }
  return off;
}

}  // namespace windowfont_test
