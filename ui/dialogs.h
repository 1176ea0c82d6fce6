#pragma once
// Every question a window asks goes through Dialogs: message boxes, input
// boxes, file and folder choices. Windows take a Dialogs& so that a test can
// answer them (ScriptedDialogs, in tests/common); the program uses QtDialogs.
#include <QString>
#include <optional>
#include <vector>

namespace kotori::ui {

// The title of every message that has none of its own.
inline const QString kAppTitle = QStringLiteral("ことり帳");

// title, or the application's title when title is empty.
inline QString titleOrApp(const QString& title) { return title.isEmpty() ? kAppTitle : title; }

class Dialogs {
 public:
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
  enum class Icon { None, Information, Question, Warning, Critical };
  enum class Answer { Ok, Cancel, Yes, No };
  // What Esc and the window's close button do on a message box.
  //   Usual:   they give the answer that writes nothing: キャンセル where the
  //            box has one, いいえ on a はい/いいえ box, the only button of an
  //            OK box.
  //   Refused: they do nothing; only the box's own buttons answer. For a
  //            question whose every answer is written for good (the machine
  //            role).
  enum class Escape { Usual, Refused };

  virtual ~Dialogs() = default;

  // A message box. An empty title shows kAppTitle. defaultButton counts the
  // buttons from the left from 0 (for YesNo: 0 = はい, 1 = いいえ).
  virtual Answer message(const QString& text, const QString& title = {},
                         Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                         int defaultButton = 0, Escape escape = Escape::Usual) = 0;

  // An input box; nullopt when it was cancelled. masked hides what is typed.
  // An empty title shows kAppTitle.
  virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                       const QString& initial = {}, bool masked = false) = 0;

  // File and folder choices; an empty text when cancelled. filter is written
  // the program's way, "desc|pattern" pairs: "csvﾌｧｲﾙ (*.csv)|*.csv". A save
  // dialog never asks about overwriting (the caller asks its own question)
  // and gives a name without extension the extension of the chosen filter.
  virtual QString saveFile(const QString& caption, const QString& filter,
                           const QString& startFolder, const QString& suggestedName = {}) = 0;
  virtual QString openFile(const QString& caption, const QString& filter,
                           const QString& startFolder) = 0;
  virtual QString chooseFolder(const QString& caption, const QString& startFolder) = 0;
};

// The buttons of a set from the left, and the button a box answers with
// when its default is taken (an out-of-range index means the first button).
inline std::vector<Dialogs::Answer> answersOf(Dialogs::Buttons buttons) {
  using A = Dialogs::Answer;
  switch (buttons) {
    case Dialogs::Buttons::Ok: return {A::Ok};
    case Dialogs::Buttons::OkCancel: return {A::Ok, A::Cancel};
    case Dialogs::Buttons::YesNo: return {A::Yes, A::No};
    case Dialogs::Buttons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
  }
  return {A::Ok};
}

inline Dialogs::Answer defaultAnswer(Dialogs::Buttons buttons, int defaultButton) {
  const auto answers = answersOf(buttons);
  if (defaultButton < 0 || defaultButton >= int(answers.size())) return answers.front();
  return answers[size_t(defaultButton)];
}

// The answer Esc and the close button give on a box of these buttons;
// nothing when they are refused.
inline std::optional<Dialogs::Answer> escapeAnswer(Dialogs::Buttons buttons, Dialogs::Escape escape) {
  using A = Dialogs::Answer;
  if (escape == Dialogs::Escape::Refused) return std::nullopt;
  switch (buttons) {
    case Dialogs::Buttons::Ok: return A::Ok;
    case Dialogs::Buttons::OkCancel: return A::Cancel;
    case Dialogs::Buttons::YesNo: return A::No;
    case Dialogs::Buttons::YesNoCancel: return A::Cancel;
  }
  return std::nullopt;
}

}  // namespace kotori::ui
