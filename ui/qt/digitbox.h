#pragma once
// Boxes that take only figures (amounts, counts, codes, postal codes, hours
// and minutes) start with the input method off, as Japanese desktop programs
// have them, so that a Japanese keyboard types half-width digits there.
//
// On X11 (ibus, fcitx) the one switch Qt honours is the widget attribute:
// with Qt::WA_InputMethodEnabled off the platform input context is never
// asked, and keys arrive as the keyboard types them. The hints
// (Qt::ImhFormattedNumbersOnly, Qt::ImhNoPredictiveText) are for on-screen
// keyboards; X11 input methods ignore them. QLineEdit turns the attribute on
// again in setReadOnly(false) and setEchoMode(), so call this after those.
// Pasted text may still be full width: every reader of such a box takes its
// figures through halfWidthFigures or typedNumberText (files/textutil.h).
#include <QLineEdit>

namespace kotori::ui::qt {

inline void startDigitsOnly(QLineEdit* box) {
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  box->setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
}

}  // namespace kotori::ui::qt
