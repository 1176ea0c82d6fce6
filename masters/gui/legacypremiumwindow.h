#pragma once
// 割増設定 (the older editor): the five premium time bands with their starts
// and ends, the premiums of bands 0, 1, 3 and 4 and the holiday premium, in
// the jikan.dat at the data root. Nothing opens it: the main window moves
// such a root file into every department at its next start. Its premiums
// take 0 to 200; everything else in the file is written back as it was read.
//
//   kotori::masters::LegacyPremiumWindow w(shared, dialogs, parent);
//   w.exec();
#include "files/sharedstate.h"
#include "files/timebands.h"
#include "masters/gui/timerowswindow.h"
#include "ui/dialogs.h"

namespace kotori::masters {

class LegacyPremiumWindow : public TimeRowsWindow {
  Q_OBJECT

 public:
  LegacyPremiumWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  const files::TimeBandSettings& settings() const { return settings_; }

 protected:
  std::optional<QString> save() override;
  ui::Dialogs& dialogs() override { return dialogs_; }

 private:
  QString filePath() const;

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  files::TimeBandSettings settings_;
};

}  // namespace kotori::masters
