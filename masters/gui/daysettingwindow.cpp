/*
 * Lays out a department choice, a day box with its stepper and OK, and leaves the value and its
 * saving to the session behind daySession(). The derived window completes the layout with
 * addDayBoxAndOk(), and prepare() then opens the session and fills the boxes before the dialog is
 * shown. Typing and stepping go to the session first, and its text is shown back.
 */
#include "masters/gui/daysettingwindow.h"
#include "ui/qt/enterkeys.h"

#include "masters/gui/rulewidgets.h"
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

DaySettingWindow::DaySettingWindow(const QString& objectName, const QString& title, const QString& frameCaption,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(objectName);
  setWindowTitle(title);
  withoutCloseBox(this);

  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(160);
  deptRow_ = new QHBoxLayout;
  deptRow_->addWidget(combo1_);
  deptRow_->addWidget(new QLabel(QStringLiteral("の"), this));
  deptRow_->addStretch();

  frame_ = new QGroupBox(frameCaption, this);
  frameRow_ = new QHBoxLayout(frame_);
}

// Must be called from the derived constructor's body: daySession() is pure virtual in this class,
// and the session it returns is a member of the derived window, not yet built while the base
// constructor runs.
void DaySettingWindow::addDayBoxAndOk() {
  text4_ = numberBox(frame_, QStringLiteral("Text4_0"), 36);
  vscroll3_ = new ui::Stepper(frame_);
  vscroll3_->setObjectName(QStringLiteral("VScroll3_0"));
  frameRow_->addWidget(text4_);
  frameRow_->addWidget(vscroll3_);
  frameRow_->addWidget(new QLabel(QStringLiteral("日"), frame_));
  frameRow_->addStretch();

  command6_ = new QPushButton(QStringLiteral("OK"), this);
  command6_->setObjectName(QStringLiteral("Command6"));
  command6_->setMinimumWidth(80);
  command6_->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(deptRow_);
  layout->addWidget(frame_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command6_);
  layout->addLayout(buttons);

  connect(text4_, &QLineEdit::textEdited, this, [this](const QString& t) {
    daySession().type(t);
    // The session decides what the box holds, which may differ from what was typed, so its text is
    // put back.
    setQuietly(text4_, daySession().box().text());
  });
  connect(vscroll3_, &ui::Stepper::stepped, this, [this](int d) {
    daySession().step(d);
    setQuietly(text4_, daySession().box().text());
  });
  connectDeptChoice(combo1_, daySession(), filling_, [this] { showSetting(); });
  connect(command6_, &QPushButton::clicked, this, [this] {
    if (daySession().finish()) accept();
  });
  ui::noDefaultButton(this);
}

bool DaySettingWindow::prepare() {
  if (!daySession().open()) {
    QApplication::restoreOverrideCursor();
    return false;
  }
  fillDeptChoice(combo1_, daySession(), filling_);
  showSetting();
  QApplication::restoreOverrideCursor();
  return true;
}

void DaySettingWindow::run() {
  if (prepare()) exec();
}

void DaySettingWindow::reject() {
  // Closes with the Accepted result, as OK does; when finish() returns false the dialog stays
  // open.
  if (daySession().finish()) QDialog::accept();
}

void DaySettingWindow::showSetting() { setQuietly(text4_, daySession().box().text()); }

}  // namespace kotori::masters
