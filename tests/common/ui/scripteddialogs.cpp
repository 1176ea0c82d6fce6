/*
 * Plays back dialog replies that a test has queued and keeps a record of what was asked. Three
 * independent queues feed it: message boxes (buttons and escapes mixed), text inputs, and file or
 * folder choices, so queueing order matters only within one queue. A request builds a Call, takes
 * its reply from the front of its queue or falls back to a default, appends the Call to log and
 * returns the reply. Replies must therefore be queued before the code under test asks. The
 * reporting functions turn the log and the leftovers in the queues into text.
 */
#include "ui/scripteddialogs.h"

#include <algorithm>

namespace kotori::ui {

QString toString(Dialogs::Answer a) {
  switch (a) {
    case Dialogs::Answer::Ok: return QStringLiteral("Ok");
    case Dialogs::Answer::Cancel: return QStringLiteral("Cancel");
    case Dialogs::Answer::Yes: return QStringLiteral("Yes");
    case Dialogs::Answer::No: return QStringLiteral("No");
  }
  // Reached only by a value outside the cases above. Leaving out a default label lets compilers
  // warn when a new enumerator is not handled.
  return QStringLiteral("?");
}

QString toString(Dialogs::Buttons b) {
  switch (b) {
    case Dialogs::Buttons::Ok: return QStringLiteral("Ok");
    case Dialogs::Buttons::OkCancel: return QStringLiteral("OkCancel");
    case Dialogs::Buttons::YesNo: return QStringLiteral("YesNo");
    case Dialogs::Buttons::YesNoCancel: return QStringLiteral("YesNoCancel");
  }
  return QStringLiteral("?");
}

QString toString(Dialogs::Icon i) {
  switch (i) {
    case Dialogs::Icon::None: return QStringLiteral("None");
    case Dialogs::Icon::Information: return QStringLiteral("Information");
    case Dialogs::Icon::Question: return QStringLiteral("Question");
    case Dialogs::Icon::Warning: return QStringLiteral("Warning");
    case Dialogs::Icon::Critical: return QStringLiteral("Critical");
  }
  return QStringLiteral("?");
}

namespace {

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// For file and folder choices an empty path means cancelled, just like nullopt. Input boxes don't
// use this helper, because there an empty text is a real reply and must print as "".
QString replyText(const std::optional<QString>& reply) {
  if (!reply) return QStringLiteral("(cancelled)");
  if (reply->isEmpty()) return QStringLiteral("(cancelled)");
  return quoted(*reply);
}

}  // namespace

QString ScriptedDialogs::Call::describe() const {
  QString out;
  switch (kind) {
    case Kind::Message:
      // The multi-argument arg() fills all places in one pass, so a "%2" inside the message text
      // is not mistaken for a placeholder.
      out = QStringLiteral("message %1 [%2] %3 %4 -> %5")
                .arg(quoted(text), title, toString(buttons), toString(icon), toString(answer));
      if (byEscape) out += QStringLiteral(" (escape)");
      if (escapesRefused > 0) out += QStringLiteral(" (escape refused %1x)").arg(escapesRefused);
      break;
    case Kind::Input:
      out = QStringLiteral("input %1 [%2]%3 -> %4")
                .arg(quoted(text), title, masked ? QStringLiteral(" masked") : QString(),
                     reply ? quoted(*reply) : QStringLiteral("(cancelled)"));
      break;
    case Kind::SaveFile:
    case Kind::OpenFile:
      out = QStringLiteral("%1 %2 %3 in %4 -> %5")
                .arg(kind == Kind::SaveFile ? QStringLiteral("saveFile") : QStringLiteral("openFile"),
                     quoted(text), quoted(filter), quoted(startFolder), replyText(reply));
      break;
    case Kind::ChooseFolder:
      out = QStringLiteral("chooseFolder %1 in %2 -> %3")
                .arg(quoted(text), quoted(startFolder), replyText(reply));
      break;
  }
  if (!scripted) out += QStringLiteral("  (unscripted)");
  return out;
}

ScriptedDialogs& ScriptedDialogs::answer(Answer a) {
  answers_.push_back({false, a});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::escape() {
  // The Cancel here is only a filler: message() looks at the escape flag first and takes the
  // result from escapeAnswer().
  answers_.push_back({true, Answer::Cancel});
  return *this;
}

ScriptedDialogs& ScriptedDialogs::type(std::optional<QString> text) {
  inputs_.push_back(std::move(text));
  return *this;
}

ScriptedDialogs& ScriptedDialogs::choose(const QString& path) {
  choices_.push_back(path);
  return *this;
}

// A program that asks one question again and again without an answer queued
// (a retry loop that the script's default answer keeps going) would hang the
// test: past this many asks in a row the test stops, naming the question.
void ScriptedDialogs::stopEndlessRepeat() const {
  constexpr std::size_t kMostRepeats = 1000;
  // Besides setting the threshold, this keeps the unsigned subtraction below from wrapping.
  if (log.size() < kMostRepeats) return;
  const Call& last = log.back();
  // One scripted call anywhere in the last 1000 breaks the run, so only an unbroken series with
  // the same kind and text is fatal.
  if (last.scripted) return;
  for (std::size_t i = log.size() - kMostRepeats; i < log.size(); ++i)
    if (log[i].scripted || log[i].kind != last.kind || log[i].text != last.text) return;
  qFatal("ScriptedDialogs: asked %zu times in a row with no answer queued: %s", kMostRepeats,
         qUtf8Printable(last.describe()));
}

Dialogs::Answer ScriptedDialogs::message(const QString& text, const QString& title,
                                         Buttons buttons, Icon icon, int defaultButton, Escape escape) {
  Call c;
  c.kind = Kind::Message;
  c.text = text;
  c.title = titleOrApp(title);
  c.buttons = buttons;
  c.icon = icon;
  c.defaultButton = defaultButton;
  c.escape = escape;
  const auto allowed = answersOf(buttons);
  const std::optional<Answer> onEscape = escapeAnswer(buttons, escape);
  bool answered = false;
  // Refused escapes are used up until something fits. With escape then Yes queued, a YesNo box
  // that refuses escape pops the escape, counts 1 refusal, then takes Yes and is logged as "-> Yes
  // (escape refused 1x)".
  while (!answered && !answers_.empty()) {
    // A copy, not a reference: pop_front() destroys the queued element before q.answer is read.
    const Queued q = answers_.front();
    if (q.escape) {
      answers_.pop_front();
      if (onEscape) {
        c.answer = *onEscape;
        c.byEscape = true;
        answered = true;
      } else {
        ++c.escapesRefused;  // the box stays up
      }
    } else if (std::find(allowed.begin(), allowed.end(), q.answer) != allowed.end()) {
      answers_.pop_front();
      c.answer = q.answer;
      answered = true;
    } else {
      // The unfitting answer stays at the front and blocks the entries behind it until a box
      // offers that button.
      break;
    }
  }
  if (!answered) {
    // Also reached when refused escapes emptied the queue; the call then counts as unscripted
    // although escapes were consumed.
    c.answer = defaultAnswer(buttons, defaultButton);
    c.scripted = false;
  }
  // Must come before the repeat check, which judges the newest entry in log.
  log.push_back(c);
  stopEndlessRepeat();
  return c.answer;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString& initial, bool masked) {
  Call c;
  c.kind = Kind::Input;
  c.text = prompt;
  c.title = titleOrApp(title);
  c.initial = initial;
  c.masked = masked;
  if (!inputs_.empty()) {
    // This may be a queued nullopt: a cancel the test asked for, which stays scripted, unlike the
    // same result from the empty queue below.
    c.reply = inputs_.front();
    inputs_.pop_front();
  } else {
    c.reply = std::nullopt;
    c.scripted = false;
  }
  log.push_back(c);
  return c.reply;
}

// The three file dialogs share one queue, so a queued path goes to whichever of them asks next,
// whatever its kind.
QString ScriptedDialogs::choice(Kind kind, const QString& caption, const QString& filter,
                                const QString& startFolder, const QString& suggestedName) {
  Call c;
  c.kind = kind;
  c.text = caption;
  c.filter = filter;
  c.startFolder = startFolder;
  c.initial = suggestedName;
  if (!choices_.empty()) {
    c.reply = choices_.front();
    choices_.pop_front();
  } else {
    // An empty string rather than nullopt, since reply is dereferenced on return.
    c.reply = QString();
    c.scripted = false;
  }
  log.push_back(c);
  return *c.reply;
}

QString ScriptedDialogs::saveFile(const QString& caption, const QString& filter,
                                  const QString& startFolder, const QString& suggestedName) {
  return choice(Kind::SaveFile, caption, filter, startFolder, suggestedName);
}

QString ScriptedDialogs::openFile(const QString& caption, const QString& filter,
                                  const QString& startFolder) {
  return choice(Kind::OpenFile, caption, filter, startFolder, {});
}

QString ScriptedDialogs::chooseFolder(const QString& caption, const QString& startFolder) {
  return choice(Kind::ChooseFolder, caption, {}, startFolder, {});
}

std::vector<ScriptedDialogs::Call> ScriptedDialogs::messages() const {
  std::vector<Call> out;
  for (const Call& c : log)
    if (c.kind == Kind::Message) out.push_back(c);
  return out;
}

QStringList ScriptedDialogs::messageTexts() const {
  QStringList out;
  for (const Call& c : log)
    if (c.kind == Kind::Message) out << c.text;
  return out;
}

bool ScriptedDialogs::allScripted() const {
  // True for an empty log as well, and it says nothing about replies still queued.
  return std::all_of(log.begin(), log.end(), [](const Call& c) { return c.scripted; });
}

int ScriptedDialogs::unusedAnswers() const {
  return int(answers_.size() + inputs_.size() + choices_.size());
}

// Unscripted calls come first in log order, then the leftovers of each queue. A test that queued
// Yes and saw no dialog gets the single line "unused answer Yes".
QString ScriptedDialogs::problems() const {
  QStringList lines;
  for (const Call& c : log)
    if (!c.scripted) lines << c.describe();
  for (const Queued& q : answers_)
    lines << (q.escape ? QStringLiteral("unused escape") : QStringLiteral("unused answer %1").arg(toString(q.answer)));
  for (const auto& t : inputs_)
    lines << QStringLiteral("unused input %1").arg(t ? quoted(*t) : QStringLiteral("(cancel)"));
  for (const QString& p : choices_)
    lines << QStringLiteral("unused choice %1").arg(p.isEmpty() ? QStringLiteral("(cancel)") : quoted(p));
  return lines.join(QLatin1Char('\n'));
}

QString ScriptedDialogs::transcript() const {
  QStringList lines;
  for (const Call& c : log) lines << c.describe();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace kotori::ui
