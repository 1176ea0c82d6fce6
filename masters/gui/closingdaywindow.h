#pragma once
// 締め日: a department's work closing day (simebi.dat; the purchase, pay and
// credit closing days are carried as they were read).
//
// Modal; opened by the main window's 締め日, the shift schedule's 締め日 and
// the voucher book's menu 締め日(&C). Its own department choice changes no
// other window's department; moving it saves a changed department without a
// question. The window has no Cancel and no close box: it is left through
// OK, which saves the department shown when it was changed (Esc does the
// same); when that save fails it asks whether to close without saving.
//
//   kotori::masters::ClosingDayWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/deptsettings.h"
#include "masters/gui/daysettingwindow.h"
#include "ui/dialogs.h"

namespace kotori::masters {

class ClosingDayWindow : public DaySettingWindow {
  Q_OBJECT

 public:
  ClosingDayWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  ClosingDaysSession& session() { return session_; }

 private:
  DaySettingSession& daySession() override { return session_; }
  ClosingDaysSession session_;
};

}  // namespace kotori::masters
