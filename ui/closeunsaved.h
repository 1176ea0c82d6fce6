#pragma once
// The way out of a window whose save failed as it closes.
#include "ui/dialogs.h"

#include <QString>

namespace kotori::ui {

// The question after a save that failed as its window closes.
inline const QString kCloseUnsaved = QStringLiteral("保存しないまま閉じますか？");

// A save that failed as its window closes: failure (the message naming what
// could not be written) with the question whether to close without saving.
// True for はい (the window goes and the files stay as they were), false for
// いいえ (the window stays, to try again). Every window that saves as it
// closes, or closes after its own OK or save button, asks this way.
inline bool closeWithoutSaving(Dialogs& dialogs, const QString& failure) {
  return dialogs.message(failure + QLatin1Char('\n') + kCloseUnsaved, {}, Dialogs::Buttons::YesNo,
                         Dialogs::Icon::Warning) == Dialogs::Answer::Yes;
}

}  // namespace kotori::ui
