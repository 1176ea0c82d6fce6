/*
 * Keeps three editable combo boxes and an AddressComboGroup in agreement. The group holds the
 * texts and lists; each user action is passed to it first, and refresh then copies its state back
 * into the boxes. The callbacks run after that, so they find group and boxes already matching.
 */
#include "masters/gui/addresscombos.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>

namespace kotori::masters {

AddressCombos::AddressCombos(AddressComboGroup& group, std::array<QComboBox*, 3> boxes, QObject* parent)
    : QObject(parent), group_(group), boxes_(boxes) {
  for (int level = 0; level < 3; ++level) {
    QComboBox* b = boxes_[std::size_t(level)];
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completion would add letters to the typed text before the group sees it.
    b->setCompleter(nullptr);
    b->setToolTip(kAddressComboTip);
    b->lineEdit()->installEventFilter(this);
    connect(b->lineEdit(), &QLineEdit::textEdited, this, [this, level](const QString& t) { typed(level, t); });
    connect(b, qOverload<int>(&QComboBox::activated), this, [this, level](int index) { picked(level, index); });
  }
  refresh();
}

void AddressCombos::refresh() {
  refreshing_ = true;
  for (int level = 0; level < 3; ++level) {
    QComboBox* b = boxes_[std::size_t(level)];
    const QSignalBlocker block(b);
    const QSignalBlocker blockEdit(b->lineEdit());
    QStringList shown;
    for (int i = 0; i < b->count(); ++i) shown << b->itemText(i);
    // An unchanged list is left alone, so the box is not emptied and refilled at each keystroke.
    if (shown != group_.list(level)) {
      b->clear();
      b->addItems(group_.list(level));
    }
    // Adding items to an empty box makes Qt select the first and show its name; this check puts
    // the group's text back.
    if (b->lineEdit()->text() != group_.text(level)) {
      // Must come before setText, because dropping the current item clears the line.
      b->setCurrentIndex(-1);
      b->lineEdit()->setText(group_.text(level));
    }
  }
  refreshing_ = false;
}

void AddressCombos::typed(int level, const QString& text) {
  if (refreshing_) return;
  // Read before refresh, which may set the text and so move the cursor to the end. With the cursor
  // at 5 and a kept text of 3 characters it lands at 3.
  const int cursor = boxes_[std::size_t(level)]->lineEdit()->cursorPosition();
  const QString kept = group_.setText(level, text);
  refresh();
  boxes_[std::size_t(level)]->lineEdit()->setCursorPosition(std::min<int>(cursor, int(kept.size())));
  if (changed) changed();
}

void AddressCombos::picked(int level, int index) {
  if (refreshing_) return;
  if (allowChoice && !allowChoice()) {
    // The box already shows the refused choice, so the group's text is put back. Without
    // allowChoice set, choices are accepted.
    refresh();
    return;
  }
  group_.choose(level, index);
  refresh();
  if (changed) changed();
  if (chosen) chosen(level);
}

bool AddressCombos::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (int level = 0; level < 3; ++level) {
      if (watched == boxes_[std::size_t(level)]->lineEdit()) {
        // Closing the box's own drop-down list is no leaving.
        if (!boxes_[std::size_t(level)]->view()->isVisible()) {
          group_.leave(level);
          refresh();
        }
        break;
      }
    }
  }
  // The event is only observed and still goes on to its box.
  return QObject::eventFilter(watched, event);
}

}  // namespace kotori::masters
