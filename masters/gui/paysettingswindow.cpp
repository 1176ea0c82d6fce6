/*
 * Shows one department's income tax choice and passes each change to the session, which holds the
 * settings and decides whether the window may open or close. run calls prepare, which opens the
 * session, fills the department choice and shows the settings. A change of department leads back
 * to showSettings, so the option buttons follow the session.
 */
#include "masters/gui/paysettingswindow.h"
#include "ui/qt/enterkeys.h"

#include "masters/gui/rulewidgets.h"

#include "masters/ruletexts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kotori::masters {

PaySettingsWindow::PaySettingsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(shared, dialogs) {
  setObjectName(QStringLiteral("frmKS"));
  setWindowTitle(ruletexts::kPaySettingsCaption);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* heading = new QLabel(QStringLiteral("部署名"), this);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(180);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  auto* taxPage = new QWidget(tabs_);
  auto* taxLayout = new QHBoxLayout(taxPage);
  auto* group = new QButtonGroup(taxPage);
  const QString captions[] = {QStringLiteral("する"), QStringLiteral("しない")};
  for (int i = 0; i < 2; ++i) {
    option1_[std::size_t(i)] = new QRadioButton(captions[i], taxPage);
    option1_[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    group->addButton(option1_[std::size_t(i)], i);
    taxLayout->addWidget(option1_[std::size_t(i)]);
  }
  taxLayout->addStretch();
  tabs_->addTab(taxPage, ruletexts::kIncomeTaxTab);
  // The second tab is an empty page.
  tabs_->addTab(new QWidget(tabs_), ruletexts::kOtherTab);
  tabs_->setMinimumSize(260, 90);

  command1_ = new QPushButton(QStringLiteral("ok"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setMinimumWidth(80);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  auto* deptRow = new QHBoxLayout;
  deptRow->addWidget(combo1_);
  deptRow->addStretch();
  layout->addLayout(deptRow);
  layout->addWidget(tabs_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command1_);
  layout->addLayout(buttons);

  // The id is passed on as the value, and the sense is negative: する is 0 and しない is 1, so 1 means
  // no income tax. idClicked fires for the user's clicks only, so showSettings does not write back
  // through it.
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { session_.chooseNoIncomeTax(id); });
  rulewidgets::connectDeptChoice(combo1_, session_, filling_, [this] { showSettings(); });
  // When finish returns false the window stays open.
  connect(command1_, &QPushButton::clicked, this, [this] {
    if (session_.finish()) accept();
  });
  ui::noDefaultButton(this);
}

// The session has to open first, since the choice and the buttons are filled from it. On false
// nothing has been filled, and run does not show the window.
bool PaySettingsWindow::prepare() {
  QApplication::restoreOverrideCursor();
  if (!session_.open()) return false;
  // The same filling_ flag goes to connectDeptChoice and to this call, so both work with one
  // state.
  rulewidgets::fillDeptChoice(combo1_, session_, filling_);
  showSettings();
  return true;
}

void PaySettingsWindow::run() {
  if (prepare()) exec();
}

void PaySettingsWindow::showSettings() {
  const int tax = session_.noIncomeTax();
  // Another value than 0 or 1 selects no option and is written back as it is.
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = option1_[std::size_t(i)];
    // Qt keeps one button of an exclusive group checked once one is, so exclusivity is off while
    // the state is set. Otherwise a department with a value of 2 would keep showing the choice of
    // the department before it.
    o->group()->setExclusive(false);
    o->setChecked(tax == i);
    o->group()->setExclusive(true);
  }
}

}  // namespace kotori::masters
