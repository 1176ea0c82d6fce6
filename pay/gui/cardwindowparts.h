#pragma once
// What the two timecard windows share: the pay boxes under the day grid
// (insurance, allowances, deductions, dependants and the 甲 column) bound to
// their session, and the keys typed into the day grid. Each session answers
// the same calls (setAmountField, amountFieldText, setDependants,
// dependantsText, setTaxColumnKou, taxColumnKou, pressKey, typeText), so
// one binding serves both.
#include "pay/gui/cardgrid.h"
#include "pay/timecardsession.h"
#include "ui/grid.h"
#include "ui/qt/digitbox.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

namespace kotori::pay {

struct PayFieldBoxes {
  std::array<QLineEdit*, 4> insurance{};  // Text8
  std::array<QLineEdit*, 4> allowance{};  // Text9
  std::array<QLineEdit*, 4> deduction{};  // Text10
  QLineEdit* dependants = nullptr;        // Text7
  QCheckBox* kou = nullptr;               // Check2

  QLineEdit* amountBox(TimecardSession::Field group, int k) const {
    switch (group) {
      case TimecardSession::Field::Insurance: return insurance[std::size_t(k)];
      case TimecardSession::Field::Allowance: return allowance[std::size_t(k)];
      case TimecardSession::Field::Deduction: break;
    }
    return deduction[std::size_t(k)];
  }
};

// The boxes start with the input method off (startDigitsOnly). A box keeps
// the text the session took (half-width, commas dropped); `changed` runs
// after every edit so the window shows the new pay.
template <class Session>
void bindPayFields(QObject* owner, const PayFieldBoxes& boxes, Session& session, std::function<void()> changed) {
  using Field = TimecardSession::Field;
  auto keepClean = [](QLineEdit* e, const QString& typed, const QString& clean) {
    if (clean == typed) return;
    const QSignalBlocker block(e);
    e->setText(clean);
  };
  for (Field group : {Field::Insurance, Field::Allowance, Field::Deduction})
    for (int k = 0; k < 4; ++k) {
      QLineEdit* e = boxes.amountBox(group, k);
      ui::qt::startDigitsOnly(e);
      QObject::connect(e, &QLineEdit::textEdited, owner, [&session, e, group, k, changed, keepClean](const QString& t) {
        keepClean(e, t, session.setAmountField(group, k, t));
        changed();
      });
    }
  QLineEdit* dependants = boxes.dependants;
  ui::qt::startDigitsOnly(dependants);
  QObject::connect(dependants, &QLineEdit::textEdited, owner, [&session, dependants, changed, keepClean](const QString& t) {
    keepClean(dependants, t, session.setDependants(t));
    changed();
  });
  QObject::connect(boxes.kou, &QCheckBox::clicked, owner, [&session, changed](bool on) {
    session.setTaxColumnKou(on);
    changed();
  });
}

// Shows the session's values without counting them as edits.
template <class Session>
void showPayFields(const PayFieldBoxes& boxes, const Session& session) {
  using Field = TimecardSession::Field;
  const QSignalBlocker b7(boxes.dependants), b2(boxes.kou);
  for (Field group : {Field::Insurance, Field::Allowance, Field::Deduction})
    for (int k = 0; k < 4; ++k) {
      QLineEdit* e = boxes.amountBox(group, k);
      const QSignalBlocker block(e);
      e->setText(session.amountFieldText(group, k));
    }
  boxes.dependants->setText(session.dependantsText());
  boxes.kou->setChecked(session.taxColumnKou());
}

// The eight stamp cells of every day shown in the grid with their colours
// (0xRRGGBB from the session), and the editor's cell as the current one when
// showCursor. A day whose stamps do not pair has "※" after its date and its
// missing stamps' names in their cells (setCardStampCells).
template <class Session>
void showCardCells(ui::GridModel& m, const Session& session, bool showCursor) {
  ui::GridModel::Batch batch(m);
  const int days = std::min(session.dayCount(), m.rowCount() - kCardHeadingRows);
  for (int d = 1; d <= days; ++d) {
    const MissingStamps missing = session.dayMissing(d);
    setCardDayMark(m, d, session.dayDate(d), missing);
    for (int k = 0; k < 4; ++k)
      setCardStampCells(m, d, k, session.cellText(d, 2 * k), session.cellText(d, 2 * k + 1), missing);
    for (int c = 0; c < 8; ++c) m.setBackColor(d + 1, c + kFirstStampColumn, 0xFF000000u | session.cellColour(d, c));
  }
  if (showCursor) m.setCurrentCell(session.cursor().row, session.cursor().col);
}

// A key typed into the day grid: the arrows and Backspace move or clear,
// a printable character is typed into the cell, Enter is left to the
// grid. False when the key is not the card's.
template <class Session>
bool pressCardKey(const QKeyEvent& key, Session& session) {
  switch (key.key()) {
    case Qt::Key_Left: session.pressKey(CardKey::Left); return true;
    case Qt::Key_Up: session.pressKey(CardKey::Up); return true;
    case Qt::Key_Right: session.pressKey(CardKey::Right); return true;
    case Qt::Key_Down: session.pressKey(CardKey::Down); return true;
    case Qt::Key_Backspace: session.pressKey(CardKey::Backspace); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: break;
  }
  if (key.text().isEmpty() || !key.text().at(0).isPrint()) return false;
  session.typeText(key.text());
  return true;
}

// What the input method commits into the day grid (full-width digits while
// it is on) is typed into the cell like keys; its composing text shows
// nothing. False when the event commits nothing.
template <class Session>
bool commitCardInput(const QInputMethodEvent& event, Session& session) {
  if (event.commitString().isEmpty()) return false;
  session.typeText(event.commitString());
  return true;
}

}  // namespace kotori::pay
