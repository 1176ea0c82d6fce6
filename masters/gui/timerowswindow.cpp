/*
 * Builds and runs the grid of start and end times that the older work-rule windows derive from.
 * Typing or stepping goes into form_ first, then refresh() writes the form's text back into the
 * boxes, so the form is the one source of what is shown. A derived window calls addNumberBox() as
 * needed and then finish(), which lays out the grid, adds the buttons and fills the boxes. Saving
 * is left to the derived class.
 */
#include "masters/gui/timerowswindow.h"
#include "ui/closeunsaved.h"
#include "ui/qt/enterkeys.h"

#include "masters/gui/rulewidgets.h"
#include "ui/qt/stepper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::masters {

using namespace rulewidgets;

TimeRowsWindow::TimeRowsWindow(TimeRowsForm::Kind kind, const std::array<QString, 4>& timeCaptions, QWidget* parent)
    : QDialog(parent), form_(kind) {
  withCloseBox(this);
  grid_ = new QGridLayout;
  grid_->setHorizontalSpacing(3);
  for (int row = 0; row < TimeRowsForm::kRows; ++row) {
    for (int box = 0; box < 4; ++box) {
      const auto tb = TimeRowsForm::TimeBox(box);
      auto* e = rulewidgets::numberBox(this, QStringLiteral("Text%1_%2").arg(box + 1).arg(row), 34);
      const bool minute = tb == TimeRowsForm::StartMinute || tb == TimeRowsForm::EndMinute;
      auto* s = new ui::Stepper(this, minute ? 15 : 1);
      s->setObjectName(QStringLiteral("VScroll%1_%2").arg(box + 1).arg(row));
      time_[std::size_t(box)][std::size_t(row)] = e;
      timeSpin_[std::size_t(box)][std::size_t(row)] = s;
      // Each time box takes three columns: edit, stepper, caption. EndHour, if it is box 2, would
      // thus start at column 6, and row 4 lies in grid row 5.
      grid_->addWidget(e, row + 1, box * 3);
      grid_->addWidget(s, row + 1, box * 3 + 1);
      grid_->addWidget(new QLabel(timeCaptions[std::size_t(box)], this), row + 1, box * 3 + 2);
      // textEdited fires for typing only, not for setText, so the refresh below cannot come back
      // here. tb and row are captured by value because the loop variables are gone when the signal
      // arrives.
      connect(e, &QLineEdit::textEdited, this, [this, tb, row](const QString& t) {
        form_.setTimeText(tb, row, t);
        refresh();
      });
      connect(s, &ui::Stepper::stepped, this, [this, tb, row](int d) {
        form_.stepTime(tb, row, d);
        refresh();
      });
    }
  }
  ui::noDefaultButton(this);
}

// Takes four grid columns from gridColumn on: caption, box, stepper, caption. k indexes the arrays
// unchecked and must lie in 0 to kNumbers - 1; a k never added leaves its pointers null.
void TimeRowsWindow::addNumberBox(int k, int gridRow, int gridColumn, const QString& before, const QString& after) {
  auto* e = rulewidgets::numberBox(this, QStringLiteral("Text5_%1").arg(k), 40);
  auto* s = new ui::Stepper(this);
  s->setObjectName(QStringLiteral("VScroll5_%1").arg(k));
  number_[std::size_t(k)] = e;
  numberSpin_[std::size_t(k)] = s;
  grid_->addWidget(new QLabel(before, this), gridRow, gridColumn, Qt::AlignRight);
  grid_->addWidget(e, gridRow, gridColumn + 1);
  grid_->addWidget(s, gridRow, gridColumn + 2);
  grid_->addWidget(new QLabel(after, this), gridRow, gridColumn + 3);
  connect(e, &QLineEdit::textEdited, this, [this, k](const QString& t) {
    form_.setNumberText(k, t);
    refresh();
  });
  connect(s, &ui::Stepper::stepped, this, [this, k](int d) {
    form_.stepNumber(k, d);
    refresh();
  });
}

// Number boxes that were never added are null, and setQuietly passes over them. It also leaves a
// box alone whose text already matches, so the cursor stays put while the user types.
void TimeRowsWindow::refresh() {
  for (int box = 0; box < 4; ++box)
    for (int row = 0; row < TimeRowsForm::kRows; ++row)
      setQuietly(time_[std::size_t(box)][std::size_t(row)], form_.timeText(TimeRowsForm::TimeBox(box), row));
  for (int k = 0; k < TimeRowsForm::kNumbers; ++k) setQuietly(number_[std::size_t(k)], form_.numberText(k));
}

// Call last in the derived constructor: only here does the grid join the window's layout, and the
// closing refresh() fills just the boxes that exist by then.
void TimeRowsWindow::finish(const QStringList& notes) {
  ok_ = new QPushButton(QStringLiteral("ok"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel_->setObjectName(QStringLiteral("Command2"));
  for (QPushButton* b : {ok_, cancel_}) b->setMinimumWidth(84);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  auto* rows = new QHBoxLayout;
  rows->addLayout(grid_);
  rows->addStretch();
  layout->addLayout(rows);
  for (const QString& n : notes) {
    auto* l = new QLabel(n, this);
    l->setWordWrap(true);
    layout->addWidget(l);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  // save() and dialogs() are pure virtual, so they are called on the click, when the derived
  // object is complete, and not while building. After a failed save the window closes as rejected
  // if the user agrees to lose the changes; otherwise it stays open with the entries still in
  // form_.
  connect(ok_, &QPushButton::clicked, this, [this] {
    const std::optional<QString> failure = save();
    if (!failure) accept();
    else if (ui::closeWithoutSaving(dialogs(), *failure)) reject();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  refresh();
}

}  // namespace kotori::masters
