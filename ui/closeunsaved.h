#pragma once
// The way out of a window whose save failed as it closes.
#include "ui/dialogs.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace kotori::ui {

// The default of a question whose はい would drop what was typed: いいえ.
inline constexpr int kKeepTypedButton = 1;

// The question after a save that failed as its window closes.
inline const QString kCloseUnsaved = QStringLiteral("保存しないまま閉じますか？");

// A save that failed as its window closes: failure (the message naming what
// could not be written) with the question whether to close without saving.
// True for はい (the window goes and the files stay as they were), false for
// いいえ (the window stays, to try again), the default: a press of Enter
// never throws away what was typed. Every window that saves as it closes,
// or closes after its own OK or save button, asks this way.
inline bool closeWithoutSaving(Dialogs& dialogs, const QString& failure) {
  return dialogs.message(failure + QLatin1Char('\n') + kCloseUnsaved, {}, Dialogs::Buttons::YesNo,
                         Dialogs::Icon::Warning, kKeepTypedButton) == Dialogs::Answer::Yes;
}

// The question after a save that failed as its window moves on (to another
// month, another account), and what it says first: the files that could not
// be written follow it, one a line.
inline const QString kNotSaved = QStringLiteral("次のファイルを保存できませんでした。入力した内容は画面に残っています。");
inline const QString kGoOnMoving = QStringLiteral("保存しないまま移りますか？");

// A save that failed as its window moves on: failure (the message naming
// what could not be written) with the question whether to move on without
// it. True for はい (the window moves on and the files stay as they were),
// false for いいえ (the window stays where it was, with what was typed), the
// default.
inline bool moveWithoutSaving(Dialogs& dialogs, const QString& failure) {
  return dialogs.message(failure + QLatin1Char('\n') + kGoOnMoving, {}, Dialogs::Buttons::YesNo,
                         Dialogs::Icon::Warning, kKeepTypedButton) == Dialogs::Answer::Yes;
}

// The failures of a save that may run as its window closes: each file that
// could not be written is told at once, or, while the window closes, kept
// for the one question whether to close without saving.
class ClosingFailures {
 public:
  // A file the save could not write, message naming it.
  void tell(Dialogs& dialogs, const QString& failure) {
    if (closing_) failures_ << failure;
    else dialogs.message(failure, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }

  enum class Outcome {
    Saved,         // the save went on: the window may go (what failed beside it was told)
    LeftUnsaved,   // the save failed and the user chose to close without saving
    Stays,         // cancelled, refused with its own message, or いいえ to the question
  };
  // Runs save (true: the window may go) with the failures kept.
  template <class Save>
  Outcome close(Dialogs& dialogs, Save&& save) {
    failures_.clear();
    closing_ = true;
    const bool saved = save();
    closing_ = false;
    const QStringList failures = std::exchange(failures_, {});
    if (saved) {
      for (const QString& f : failures) dialogs.message(f, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      return Outcome::Saved;
    }
    if (failures.isEmpty()) return Outcome::Stays;
    return closeWithoutSaving(dialogs, failures.join(QLatin1Char('\n'))) ? Outcome::LeftUnsaved : Outcome::Stays;
  }

 private:
  bool closing_ = false;
  QStringList failures_;
};

}  // namespace kotori::ui
