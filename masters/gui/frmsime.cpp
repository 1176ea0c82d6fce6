/*
 * Lets the user pick a department and set its closing day. The session owns the day: typed text
 * and steps go to it, and the field is rewritten from its box afterwards. run() shows the window
 * only after prepare() has opened the session and filled the department list. Both OK and reject()
 * close through the session's finish().
 */
#include "masters/gui/frmsime.h"
#include "ui/qt/enterkeys.h"

#include "masters/gui/rulewidgets.h"
#include "masters/ruletexts.h"
#include "ui/qt/stepper.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::masters {

using namespace rulewidgets;

FrmSime::FrmSime(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(shared, dialogs) {
  setObjectName(QStringLiteral("frmSime"));
  setWindowTitle(ruletexts::kClosingDayCaption);
  withoutCloseBox(this);

  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(160);
  auto* deptRow = new QHBoxLayout;
  deptRow->addWidget(combo1_);
  deptRow->addWidget(new QLabel(QStringLiteral("の"), this));
  deptRow->addStretch();

  auto* frame = new QGroupBox(ruletexts::kWorkClosingDayFrame, this);
  auto* frameRow = new QHBoxLayout(frame);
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

  // What the field shows after a keystroke is the session's text, which may differ from what was
  // typed. Writing it back by code does not raise textEdited again.
  connect(text4_, &QLineEdit::textEdited, this, [this](const QString& t) {
    session_.type(t);
    setQuietly(text4_, session_.box().text());
  });
  // The step goes to the session as a difference, so it starts from the day last typed or shown.
  connect(vscroll3_, &ui::Stepper::stepped, this, [this](int d) {
    session_.step(d);
    setQuietly(text4_, session_.box().text());
  });
  // Choosing another department ends in showDay(), which replaces the day on display; filling_ is
  // the same flag that prepare() passes when it fills the list.
  rulewidgets::connectDeptChoice(combo1_, session_, filling_, [this] { showDay(); });
  // A false finish() keeps the window open with its contents.
  connect(command6_, &QPushButton::clicked, this, [this] {
    if (session_.finish()) accept();
  });
  ui::noDefaultButton(this);
}

// Returns false without touching the widgets when the session cannot be opened. Both ways out take
// one override cursor off, so callers need not do so after a failure.
bool FrmSime::prepare() {
  if (!session_.open()) {
    QApplication::restoreOverrideCursor();
    return false;
  }
  rulewidgets::fillDeptChoice(combo1_, session_, filling_);
  showDay();
  QApplication::restoreOverrideCursor();
  return true;
}

void FrmSime::run() {
  if (prepare()) exec();
}

// Leaving this way still runs finish() and gives Accepted, so the caller cannot tell it from OK by
// the result.
void FrmSime::reject() {
  if (session_.finish()) QDialog::accept();
}

void FrmSime::showDay() { setQuietly(text4_, session_.box().text()); }

}  // namespace kotori::masters
