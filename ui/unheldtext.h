#pragma once
// Typed text the shop's files cannot hold. Data files are CP932, which
// writes a character it lacks (𠮷, emoji, ...) as "?". Before a form writes
// what was typed, it asks here: the characters are named and the user may
// go back and change them.
#include "files/cp932.h"
#include "ui/closeunsaved.h"
#include "ui/dialogs.h"

#include <QString>
#include <QStringList>

namespace kotori::ui {

inline const QString kUnheldCharacters = QStringLiteral(
    "次の文字はファイルに保存できないため、「?」として保存されます。\n%1\n"
    "このまま保存しますか？\n（「いいえ」で入力に戻り、書き直すことができます）");

// The characters of texts that CP932 lacks, each once, in the order they
// first stand.
inline QString unheldCharacters(const QStringList& texts) {
  return cp932::unheldCharacters(texts.join(QLatin1Char('\n')));
}

// The characters of texts that CP932 lacks as the messages name them:
// 「𠮷」「…」; empty when there are none.
inline QString unheldCharactersNamed(const QStringList& texts) {
  QString named;
  for (const char32_t c : unheldCharacters(texts).toUcs4())
    named += QStringLiteral("「") + QString::fromUcs4(&c, 1) + QStringLiteral("」");
  return named;
}

// The question before texts are saved: true when they hold only characters
// the files keep, or when the user answers はい (they are saved with "?");
// false for いいえ, the default (nothing is saved; the form stays as it is).
// A store that keeps every character itself (the bank database) asks with
// its own words: question is a text like kUnheldCharacters whose %1 names
// the characters.
inline bool mayStoreUnheldCharacters(Dialogs& dialogs, const QStringList& texts, const QString& question) {
  const QString named = unheldCharactersNamed(texts);
  if (named.isEmpty()) return true;
  return dialogs.message(question.arg(named), {}, Dialogs::Buttons::YesNo, Dialogs::Icon::Warning,
                         kKeepTypedButton) == Dialogs::Answer::Yes;
}
inline bool mayStoreUnheldCharacters(Dialogs& dialogs, const QStringList& texts) {
  return mayStoreUnheldCharacters(dialogs, texts, kUnheldCharacters);
}

}  // namespace kotori::ui
