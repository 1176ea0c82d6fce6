#pragma once
// 給料日: a department's pay day and whether it falls in the month in which
// the pay period closes (当月) or in the month after (来月), kept in kyday.dat.
//
// Modal; opened by the main window's 給料日. Its own department choice
// changes no other window's department; moving it saves the department
// shown without a question. No Cancel and no close box: OK saves the
// department shown and closes (Esc does the same).
//
//   kotori::masters::FrmKyDay w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/deptsettings.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kotori::ui {
class Stepper;
}

namespace kotori::masters {

class FrmKyDay : public QDialog {
  Q_OBJECT

 public:
  FrmKyDay(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  bool prepare();
  void run();

  PayDaySession& session() { return session_; }
  QComboBox* departmentChoice() const { return combo1_; }
  QRadioButton* option(int index) const { return option1_[std::size_t(index)]; }
  QLineEdit* dayBox() const { return text4_; }
  ui::Stepper* daySpinner() const { return vscroll3_; }
  QPushButton* okButton() const { return command6_; }

 public slots:
  void reject() override;  // as OK

 private:
  void showSetting();

  PayDaySession session_;
  bool filling_ = false;
  QComboBox* combo1_ = nullptr;
  std::array<QRadioButton*, 2> option1_{};
  QLineEdit* text4_ = nullptr;
  ui::Stepper* vscroll3_ = nullptr;
  QPushButton* command6_ = nullptr;
};

}  // namespace kotori::masters
