#pragma once
// 締め日: a department's work closing day (simebi.dat; the purchase, pay and
// credit closing days are carried as they were read).
//
// Modal; opened by the main window's 締め日, the shift schedule's 締め日 and
// the voucher book's menu 締め日(&C). Its own department choice changes no
// other window's department; moving it saves the department shown without a
// question. The window has no Cancel and no close box: it is left through
// OK, which saves the department shown (Esc does the same).
//
//   kotori::masters::FrmSime w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "masters/deptsettings.h"
#include "ui/dialogs.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kotori::ui {
class Stepper;
}

namespace kotori::masters {

class FrmSime : public QDialog {
  Q_OBJECT

 public:
  FrmSime(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // Reads the department list and shows the current department; false
  // (after its message) when there is no department yet.
  bool prepare();
  void run();

  ClosingDaysSession& session() { return session_; }
  QComboBox* departmentChoice() const { return combo1_; }
  QLineEdit* dayBox() const { return text4_; }
  ui::Stepper* daySpinner() const { return vscroll3_; }
  QPushButton* okButton() const { return command6_; }

 public slots:
  void reject() override;  // as OK

 private:
  void showDay();

  ClosingDaysSession session_;
  bool filling_ = false;
  QComboBox* combo1_ = nullptr;
  QLineEdit* text4_ = nullptr;
  ui::Stepper* vscroll3_ = nullptr;
  QPushButton* command6_ = nullptr;
};

}  // namespace kotori::masters
