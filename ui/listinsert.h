#pragma once
// What inserting into a department's list (employment forms, work kinds,
// menu classes, menu items) gave: the new entry's place, or the message that
// refused it.
#include <QString>

namespace kotori::ui {

struct InsertOutcome {
  bool ok = false;
  int position = -1;  // where the new entry went
  QString message;    // why it was refused (empty for an empty name, which the window never passes)
  explicit operator bool() const { return ok; }
};

// The messages of the list editors.
inline QString duplicateNameMessage() { return QStringLiteral("同じ名前があります"); }
inline QString listFullMessage() { return QStringLiteral("これ以上登録できません。カスタマイズをお問い合わせください"); }

// Where an insert goes: before the selected entry, or at the end when none
// is selected (selected < 0 or past the end).
inline int insertPosition(int selected, int count) { return selected >= 0 && selected < count ? selected : count; }

}  // namespace kotori::ui
