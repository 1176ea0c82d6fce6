#pragma once
// 給料日: a department's pay day and whether it falls in the month in which
// the pay period closes (当月) or in the month after (来月), kept in kyday.dat.
//
// Modal; opened by the main window's 給料日. Its own department choice
// changes no other window's department; moving it saves the department
// shown without a question when it was changed. No Cancel and no close box:
// OK saves the department shown when it was changed and closes (Esc does
// the same); a failed save asks whether to close without saving.
//
//   kotori::masters::PayDayWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/deptsettings.h"
#include "masters/gui/daysettingwindow.h"
#include "ui/dialogs.h"

#include <array>

class QRadioButton;

namespace kotori::masters {

class PayDayWindow : public DaySettingWindow {
  Q_OBJECT

 public:
  PayDayWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  PayDaySession& session() { return session_; }
  QRadioButton* option(int index) const { return option1_[std::size_t(index)]; }

 private:
  DaySettingSession& daySession() override { return session_; }
  void showSetting() override;

  PayDaySession session_;
  std::array<QRadioButton*, 2> option1_{};
};

}  // namespace kotori::masters
