/*
 * Adds the choice between this month and next month to the shared day window and ties it to the
 * pay day session. Clicks go straight to the session, and showSetting brings the buttons back in
 * line with it.
 */
#include "masters/gui/paydaywindow.h"

#include "masters/ruletexts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kotori::masters {

// session_ is constructed after the base class, so the base constructor must not call
// daySession().
PayDayWindow::PayDayWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : DaySettingWindow(QStringLiteral("frmKyDay"), ruletexts::kPayDayCaption, ruletexts::kPayDayCaption,
                       parent),
      session_(shared, dialogs) {
  frameRow()->addWidget(new QLabel(QStringLiteral("締め日の"), frame()));
  auto* group = new QButtonGroup(frame());
  const QString captions[] = {QStringLiteral("当月"), QStringLiteral("来月")};
  auto* options = new QVBoxLayout;
  for (int i = 0; i < 2; ++i) {
    option1_[std::size_t(i)] = new QRadioButton(captions[i], frame());
    option1_[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    group->addButton(option1_[std::size_t(i)], i);
    options->addWidget(option1_[std::size_t(i)]);
  }
  frameRow()->addLayout(options);
  addDayBoxAndOk();
  // The id is the month offset itself: 0 for 当月, 1 for 来月.
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { session_.chooseOffset(id); });
}

void PayDayWindow::showSetting() {
  DaySettingWindow::showSetting();
  const int offset = session_.setting().payMonthOffset;
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = option1_[std::size_t(i)];
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the change. An offset of 2, for example, then leaves both buttons off.
    o->group()->setExclusive(false);
    o->setChecked(offset == i);
    o->group()->setExclusive(true);
  }
}

}  // namespace kotori::masters
