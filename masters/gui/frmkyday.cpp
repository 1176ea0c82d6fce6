/*
 * Lets the user pick a department and set its pay day and month offset, with the session holding
 * the values and the widgets only showing them. Typing, stepping and the month buttons go to the
 * session, and the day box is then rewritten from the session's text. prepare() has to succeed
 * before the window is shown, which run() takes care of. OK and reject() both leave through the
 * session's finish().
 */
#include "masters/gui/frmkyday.h"
#include "ui/qt/enterkeys.h"

#include "masters/gui/rulewidgets.h"
#include "masters/ruletexts.h"
#include "ui/qt/stepper.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kotori::masters {

using namespace rulewidgets;

FrmKyDay::FrmKyDay(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(shared, dialogs) {
  setObjectName(QStringLiteral("frmKyDay"));
  setWindowTitle(ruletexts::kPayDayCaption);
  withoutCloseBox(this);

  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(160);
  auto* deptRow = new QHBoxLayout;
  deptRow->addWidget(combo1_);
  deptRow->addWidget(new QLabel(QStringLiteral("の"), this));
  deptRow->addStretch();

  auto* frame = new QGroupBox(ruletexts::kPayDayCaption, this);
  auto* frameRow = new QHBoxLayout(frame);
  frameRow->addWidget(new QLabel(QStringLiteral("締め日の"), frame));
  auto* group = new QButtonGroup(frame);
  const QString captions[] = {QStringLiteral("当月"), QStringLiteral("来月")};
  auto* options = new QVBoxLayout;
  // The button ids 0 and 1 are the month offsets themselves: idClicked hands the id to
  // chooseOffset(), and showSetting() checks the button whose index equals payMonthOffset.
  for (int i = 0; i < 2; ++i) {
    option1_[std::size_t(i)] = new QRadioButton(captions[i], frame);
    option1_[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    group->addButton(option1_[std::size_t(i)], i);
    options->addWidget(option1_[std::size_t(i)]);
  }
  frameRow->addLayout(options);
  text4_ = numberBox(frame, QStringLiteral("Text4_0"), 36);
  vscroll3_ = new ui::Stepper(frame);
  vscroll3_->setObjectName(QStringLiteral("VScroll3_0"));
  frameRow->addWidget(text4_);
  frameRow->addWidget(vscroll3_);
  frameRow->addWidget(new QLabel(QStringLiteral("日"), frame));
  frameRow->addStretch();

  command6_ = new QPushButton(QStringLiteral("OK"), this);
  command6_->setObjectName(QStringLiteral("Command6"));
  command6_->setMinimumWidth(80);
  command6_->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(deptRow);
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command6_);
  layout->addLayout(buttons);

  connect(group, &QButtonGroup::idClicked, this, [this](int id) { session_.chooseOffset(id); });
  // The session takes the typed text first, and its box then decides what the field shows.
  // textEdited comes from user input only, so text set by code does not start another round.
  connect(text4_, &QLineEdit::textEdited, this, [this](const QString& t) {
    session_.type(t);
    setQuietly(text4_, session_.box().text());
  });
  // The step is applied to the day in the session's box, so typing and stepping work on the same
  // value.
  connect(vscroll3_, &ui::Stepper::stepped, this, [this](int d) {
    session_.step(d);
    setQuietly(text4_, session_.box().text());
  });
  // filling_ is shared with fillDeptChoice() in prepare(). The callback shows the newly chosen
  // department's values.
  rulewidgets::connectDeptChoice(combo1_, session_, filling_, [this] { showSetting(); });
  connect(command6_, &QPushButton::clicked, this, [this] {
    if (session_.finish()) accept();
  });
  ui::noDefaultButton(this);
}

// The session is opened before the list is filled from it. The override cursor is taken off on
// both ways out, so a failed open does not leave it standing.
bool FrmKyDay::prepare() {
  if (!session_.open()) {
    QApplication::restoreOverrideCursor();
    return false;
  }
  rulewidgets::fillDeptChoice(combo1_, session_, filling_);
  showSetting();
  QApplication::restoreOverrideCursor();
  return true;
}

void FrmKyDay::run() {
  if (prepare()) exec();
}

// Closes with the Accepted result, as OK does, and only if finish() agrees; otherwise the window
// stays open.
void FrmKyDay::reject() {
  if (session_.finish()) QDialog::accept();
}

void FrmKyDay::showSetting() {
  setQuietly(text4_, session_.box().text());
  const int offset = session_.setting().payMonthOffset;
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = option1_[std::size_t(i)];
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // change. With offset 1, button 0 is cleared and button 1 checked; an offset other than 0 or 1
    // leaves both clear. setChecked() does not raise idClicked, so chooseOffset() is not called
    // from here.
    o->group()->setExclusive(false);
    o->setChecked(offset == i);
    o->group()->setExclusive(true);
  }
}

}  // namespace kotori::masters
