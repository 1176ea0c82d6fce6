#pragma once
// 休憩時間設定: the legacy break table (kkjikan.dat at the data root), five
// rows of a working-time span and the break for it. No calculation uses the
// table any more; the window is kept for the files that still hold it, and
// the main window never shows its button.
//
//   kotori::masters::BreakTableWindow w(shared, dialogs, parent);
//   w.exec();  // ok writes the table, キャンセル leaves it
#include "files/breaktable.h"
#include "files/sharedstate.h"
#include "masters/gui/timerowswindow.h"
#include "ui/dialogs.h"

namespace kotori::masters {

class BreakTableWindow : public TimeRowsWindow {
  Q_OBJECT

 public:
  BreakTableWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  const files::BreakTable& table() const { return table_; }

 protected:
  std::optional<QString> save() override;
  ui::Dialogs& dialogs() override { return dialogs_; }

 private:
  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  files::BreakTable table_;  // as read; row 5 is written back unchanged
};

}  // namespace kotori::masters
