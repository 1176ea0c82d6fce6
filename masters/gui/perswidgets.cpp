/*
 * Keeps the three boxes of a date in step with one group_ object that works the date out, and adds
 * a few small controls beside it. A keystroke arrives in typed() and an arrow click in step();
 * both hand it to group_, then refresh() copies the group's texts back into the boxes. The signals
 * go out only after that, so a slot finds boxes and values already in agreement. The check box,
 * the sideways button and the photo loader share no state with the date entry.
 */
#include "masters/gui/perswidgets.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kotori::masters::gui {

PersDateEntry::PersDateEntry(const QString& dayLabel, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  const QString labels[3] = {QStringLiteral("年"), QStringLiteral("月"), dayLabel};
  const int widths[3] = {44, 30, 30};
  for (int b = 0; b < 3; ++b) {
    auto* box = new QLineEdit(this);
    box->setFixedWidth(widths[b]);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    boxes_[b] = box;
    // textEdited comes only from the user's typing, not from setText(), so refresh() can write the
    // boxes without landing in typed() again.
    connect(box, &QLineEdit::textEdited, this, [this, b](const QString& t) { typed(b, t); });

    auto* spin = new QWidget(this);
    spin->setFixedSize(14, 22);
    auto* col = new QVBoxLayout(spin);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (int dir = 0; dir < 2; ++dir) {
      auto* arrow = new QToolButton(spin);
      arrow->setArrowType(dir == 0 ? Qt::UpArrow : Qt::DownArrow);
      arrow->setAutoRepeat(true);
      arrow->setFixedSize(14, 11);
      // Without focus of its own an arrow leaves the cursor in the box being typed in.
      arrow->setFocusPolicy(Qt::NoFocus);
      col->addWidget(arrow);
      (dir == 0 ? ups_ : downs_)[b] = arrow;
      connect(arrow, &QToolButton::clicked, this, [this, b, dir] { step(b, dir == 0 ? 1 : -1); });
    }
    row->addWidget(box);
    row->addWidget(spin);
    auto* label = new QLabel(labels[b], this);
    row->addWidget(label);
    if (b < 2) row->addSpacing(2);
  }
  row->addStretch(1);
  refresh(-1);
}

void PersDateEntry::setBoxNames(const QString& yearName, const QString& monthName, const QString& dayName) {
  boxes_[0]->setObjectName(yearName);
  boxes_[1]->setObjectName(monthName);
  boxes_[2]->setObjectName(dayName);
}

QString PersDateEntry::yearText() const { return boxes_[0]->text(); }

void PersDateEntry::showStored(int year, int month, int day) {
  // A 0 (a date never set) shows as 1. It is replaced before it reaches the
  // group, where a day 0 would step the date back into the month before.
  group_.show(year == 0 ? 1 : year, month == 0 ? 1 : month, day == 0 ? 1 : day);
  refresh(-1);
}

void PersDateEntry::typed(int box, const QString& text) {
  const QString before = group_.yearText();
  switch (box) {
    case 0: group_.typeYear(text); break;
    case 1: group_.typeMonth(text); break;
    default: group_.typeDay(text); break;
  }
  refresh(-1);
  emit changed();
  // Typing in the year box counts as a year change even when the group's text ends up the same;
  // the other boxes count only when the group changed the year text.
  if (box == 0 || group_.yearText() != before) emit yearChanged();
}

// Starts from the group's number, not the box's text. Nothing is limited here: a step up from
// month 12 hands 13 to the group, which settles the result.
void PersDateEntry::step(int box, int delta) {
  const QString before = group_.yearText();
  switch (box) {
    case 0: group_.spinYear(group_.year() + delta); break;
    case 1: group_.spinMonth(group_.month() + delta); break;
    default: group_.spinDay(group_.day() + delta); break;
  }
  refresh(-1);
  emit changed();
  if (group_.yearText() != before) emit yearChanged();
}

void PersDateEntry::refresh(int) {
  const QString texts[3] = {group_.yearText(), group_.monthText(), group_.dayText()};
  for (int b = 0; b < 3; ++b) {
    // setText() would move the cursor and drop the selection, so a box that is already right is
    // left alone. Otherwise the cursor is held within the new text: position 4 becomes 2 when the
    // text shrinks to two characters.
    if (boxes_[b]->text() == texts[b]) continue;
    const int cursor = boxes_[b]->cursorPosition();
    boxes_[b]->setText(texts[b]);
    boxes_[b]->setCursorPosition(std::min(cursor, static_cast<int>(texts[b].size())));
  }
}

void TwoWayCheckBox::nextCheckState() {
  setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

SidewaysButton::SidewaysButton(const QString& caption, QWidget* parent) : QPushButton(parent), caption_(caption) {
  setAccessibleName(caption);
}

QSize SidewaysButton::sizeHint() const {
  // The caption is not the button's text, so the base hint does not allow for it. Turned, the font
  // height counts towards the width and the caption length towards the height: a caption 60 pixels
  // long needs a height of at least 70.
  QSize s = QPushButton::sizeHint();
  const QFontMetrics fm(font());
  return {std::max(s.width(), fm.height() + 16), std::max(s.height(), fm.horizontalAdvance(caption_) + 10)};
}

void SidewaysButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  p.drawControl(QStyle::CE_PushButton, option);
  p.save();
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(-90);
  // After the turn the x axis runs along the button's height, so the sides are swapped: a button
  // 24 wide and 80 high gives (-40, -12, 80, 24).
  const QRectF r(-height() / 2.0, -width() / 2.0, height(), width());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.drawText(r, Qt::AlignCenter, caption_);
  p.restore();
}

QPixmap loadPhoto(const QString& path) {
  if (path.isEmpty()) return {};
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) return {};
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return {};
  const QSize size = reader.size();
  // Checked before the picture is decoded. The cast makes the product 64 bits wide, so large sides
  // cannot overflow an int; 20000 x 5000 is exactly the limit and still passes.
  if (size.isValid() && static_cast<qint64>(size.width()) * size.height() > 100'000'000) return {};
  const QImage image = reader.read();
  if (image.isNull()) return {};
  return QPixmap::fromImage(image);
}

}  // namespace kotori::masters::gui
