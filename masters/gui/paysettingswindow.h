#pragma once
// 給料計算設定: whether the withholding income tax of a department's pay is
// computed (NoIncomeTax of its jikan.dat; the rest of the file is written
// back as it was read).
//
// Modal; opened by the main window's 給料計算設定. Its own department choice
// changes no other window's department; moving it saves the department
// shown without a question when it was changed. "ok" saves a changed
// department and closes (a failed save asks whether to close without
// saving); closing otherwise does not save the department shown.
//
//   kotori::masters::PaySettingsWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/deptsettings.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kotori::masters {

class PaySettingsWindow : public QDialog {
  Q_OBJECT

 public:
  PaySettingsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // Reads the department list and shows the current department; false
  // (after its message) when there is no department yet.
  bool prepare();
  // prepare(), then shown modally until it closes.
  void run();

  PaySettingsSession& session() { return session_; }
  QComboBox* departmentChoice() const { return combo1_; }
  QRadioButton* option(int index) const { return option1_[std::size_t(index)]; }
  QTabWidget* tabs() const { return tabs_; }
  QPushButton* okButton() const { return command1_; }

 private:
  void showSettings();  // Hyouji

  PaySettingsSession session_;
  bool filling_ = false;
  QComboBox* combo1_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QRadioButton*, 2> option1_{};
  QPushButton* command1_ = nullptr;
};

}  // namespace kotori::masters
