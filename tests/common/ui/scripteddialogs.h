#pragma once
// A Dialogs that answers from a script, for tests. Answers are queued per
// kind and taken in order; every call is logged with what it showed and what
// it answered. A call that finds no fitting answer queued takes its default
// (a message: its default button; an input or a file choice: cancel) and is
// logged as unscripted, so a test can tell that something unexpected was
// asked.
#include "ui/dialogs.h"

#include <QStringList>
#include <deque>

namespace kotori::ui {

class ScriptedDialogs : public Dialogs {
 public:
  enum class Kind { Message, Input, SaveFile, OpenFile, ChooseFolder };

  struct Call {
    Kind kind = Kind::Message;
    QString text;         // message text, input prompt or dialog caption
    QString title;        // messages and inputs: the title shown (kAppTitle for none)
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0;
    QString initial;      // input: the initial text; saveFile: the suggested name
    bool masked = false;
    QString filter;
    QString startFolder;
    Escape escape = Escape::Usual;  // messages: what Esc and the close button do
    Answer answer = Answer::Ok;     // messages
    bool byEscape = false;          // messages: answered by Esc or the close button
    int escapesRefused = 0;         // messages: Esc or close pressed with no effect
    std::optional<QString> reply;   // inputs and choices; nullopt or empty = cancelled
    bool scripted = true;

    // One line, e.g. `message "本当に削除しますか？" [ことり帳] YesNo Question -> Yes`.
    QString describe() const;
  };

  // Queue the next answer of a message box. An answer that is not one of the
  // box's buttons stays queued; the box takes its default, unscripted.
  ScriptedDialogs& answer(Answer a);
  // Queue Esc (or the window's close button) on the next message box: it
  // answers what the box gives on escape; on a box that refuses escape it
  // does nothing and the box takes the next queued answer.
  ScriptedDialogs& escape();
  // Queue the next input box's text; nullopt cancels it.
  ScriptedDialogs& type(std::optional<QString> text);
  // Queue the next file or folder choice; an empty path cancels it.
  ScriptedDialogs& choose(const QString& path);

  Answer message(const QString& text, const QString& title = {}, Buttons buttons = Buttons::Ok,
                 Icon icon = Icon::None, int defaultButton = 0, Escape escape = Escape::Usual) override;
  std::optional<QString> input(const QString& prompt, const QString& title,
                               const QString& initial = {}, bool masked = false) override;
  QString saveFile(const QString& caption, const QString& filter, const QString& startFolder,
                   const QString& suggestedName = {}) override;
  QString openFile(const QString& caption, const QString& filter,
                   const QString& startFolder) override;
  QString chooseFolder(const QString& caption, const QString& startFolder) override;

  // Every call in order.
  std::vector<Call> log;

  std::vector<Call> messages() const;
  QStringList messageTexts() const;
  // True when every call found its answer queued.
  bool allScripted() const;
  // Answers queued and never asked for.
  int unusedAnswers() const;
  // The unscripted calls and the unused answers, one a line; empty when the
  // script matched exactly. Meant for test failure output.
  QString problems() const;
  // The whole log, one call a line.
  QString transcript() const;

 private:
  void stopEndlessRepeat() const;
  QString choice(Kind kind, const QString& caption, const QString& filter,
                 const QString& startFolder, const QString& suggestedName);

  struct Queued {
    bool escape = false;
    Answer answer = Answer::Ok;
  };
  std::deque<Queued> answers_;
  std::deque<std::optional<QString>> inputs_;
  std::deque<QString> choices_;
};

QString toString(Dialogs::Answer a);
QString toString(Dialogs::Buttons b);
QString toString(Dialogs::Icon i);

}  // namespace kotori::ui
