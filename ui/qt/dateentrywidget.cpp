/*
 * Lays out year, month and day boxes with their steppers and keeps them in step with one
 * DateEntryGroup, which holds the date. Typing or stepping goes to the group first; refresh() then
 * writes the group's texts back into the boxes and emits changed(). showDate() and setGroup() also
 * end in showBoxes(), but without the signal. Boxes left out by the chosen Boxes value stay null,
 * and the code passes them by.
 */
#include "ui/qt/dateentrywidget.h"

#include "ui/qt/digitbox.h"
#include "ui/qt/stepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kotori::ui {

namespace {

using Boxes = ui::DateEntryGroup::Boxes;

QLineEdit* numberBox(QWidget* parent, const QString& name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFixedWidth(width);
  e->setAlignment(Qt::AlignRight);
  qt::startDigitsOnly(e);
  return e;
}

// Does nothing for a null box or an unchanged text. setText() would leave the cursor at the end,
// so its place is restored, held to the new length: a cursor at 3 lands at 2 when the text becomes
// "31".
void setQuietly(QLineEdit* box, const QString& text) {
  if (!box || box->text() == text) return;
  const QSignalBlocker b(box);
  const int cursor = box->cursorPosition();
  box->setText(text);
  box->setCursorPosition(std::min<int>(cursor, int(text.size())));
}

}  // namespace

DateEntryWidget::DateEntryWidget(Boxes boxes, Options options, QWidget* parent)
    : QWidget(parent), group_(boxes, options.fixedYear) {
  group_.setLeadingBlank(options.leadingBlank);
  build(options);
}

DateEntryWidget::DateEntryWidget(Boxes boxes, QWidget* parent) : DateEntryWidget(boxes, Options{}, parent) {}

void DateEntryWidget::build(const Options& options) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // The members are filled through the references, so where a call is left out, that box and its
  // stepper stay null.
  auto add = [&](QLineEdit*& box, Stepper*& spin, const char* boxName, const char* spinName, const QString& caption,
                 int width) {
    box = numberBox(this, QString::fromLatin1(boxName), width);
    spin = new Stepper(this, options.pageStep);
    spin->setObjectName(QString::fromLatin1(spinName));
    row->addWidget(box);
    row->addWidget(spin);
    if (options.captions) {
      row->addWidget(new QLabel(caption, this));
      if (options.captionGap > 0) row->addSpacing(options.captionGap);
    }
  };
  const Boxes boxes = group_.boxes();
  if (boxes != Boxes::MonthDay) add(txy_, vsy_, "txy", "VSy", QStringLiteral("年"), 48);
  add(txm_, vsm_, "txm", "VSm", QStringLiteral("月"), 30);
  if (boxes != Boxes::YearMonth) add(txd_, vsd_, "txd", "VSd", QStringLiteral("日"), 30);
  label6_ = new QLabel(this);
  label6_->setObjectName(QStringLiteral("Label6"));
  // A hidden weekday takes no room in the row: it is not measured.
  if (options.weekdayLabel)
    label6_->setMinimumWidth(label6_->fontMetrics().horizontalAdvance(QStringLiteral("（水）")));
  row->addWidget(label6_);
  label6_->setVisible(options.weekdayLabel);
  row->addStretch();

  if (txy_) {
    connect(txy_, &QLineEdit::textEdited, this, [this](const QString& t) {
      group_.typeYear(t);
      refresh();
    });
    connect(vsy_, &Stepper::stepped, this, [this](int d) {
      // The stepper reports only a difference, so the new value is reckoned from the group's year,
      // not from the text in the box.
      group_.spinYear(group_.year() + d);
      refresh();
    });
  }
  connect(txm_, &QLineEdit::textEdited, this, [this](const QString& t) {
    group_.typeMonth(t);
    refresh();
  });
  connect(vsm_, &Stepper::stepped, this, [this](int d) {
    group_.spinMonth(group_.month() + d);
    refresh();
  });
  if (txd_) {
    connect(txd_, &QLineEdit::textEdited, this, [this](const QString& t) {
      group_.typeDay(t);
      refresh();
    });
    connect(vsd_, &Stepper::stepped, this, [this](int d) {
      group_.spinDay(group_.day() + d);
      refresh();
    });
  }
}

void DateEntryWidget::showDate(int year, int month, int day) {
  group_.show(year, month, day);
  showBoxes();
}

void DateEntryWidget::setGroup(const ui::DateEntryGroup& group) {
  // The assignment overwrites the leading-blank setting too, hence the save and restore. The boxes
  // on screen are not rebuilt for a group with another Boxes value.
  const bool blank = group_.leadingBlank();
  group_ = group;
  group_.setLeadingBlank(blank);
  showBoxes();
}

void DateEntryWidget::showBoxes() {
  // The box being typed into shows what the group made of its text (commas
  // gone, a day above 31 as "31"); the others follow their spinners.
  setQuietly(txy_, group_.yearText());
  setQuietly(txm_, group_.monthText());
  setQuietly(txd_, group_.dayText());
  label6_->setText(group_.weekday());
}

void DateEntryWidget::refresh() {
  showBoxes();
  emit changed();
}

}  // namespace kotori::ui
