#pragma once
// 銀行マスター: the bank master (frmGinko) and the branch master (frmGinko2,
// whose title is the same), thin windows over BankMaster.
//
//   kotori::masters::BankMasterWindow w(BankMasterWindow::Kind::Banks, shared, dialogs, db, parent);
//   w.run();   // opens modally, unless refused (a child machine)
//
// The branch master has a bank picker and a bank-code box above its boxes;
// every change of the box lists that bank's branches, and the bank chosen
// is remembered for the next opening.
#include "files/sharedstate.h"
#include "masters/bankmaster.h"
#include "ui/dialogs.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kotori::masters {

class BankMasterWindow : public QDialog {
  Q_OBJECT

 public:
  using Kind = BankMaster::Kind;

  BankMasterWindow(Kind kind, files::SharedState& shared, ui::Dialogs& dialogs, BankDatabase& db, QWidget* parent = nullptr);

  // Refuses on a child machine; else opens the list and shows the window
  // modally. False when refused.
  bool run();
  // Opens the list without showing the window (tests show it themselves).
  bool prepare();

  BankMaster& master() { return master_; }

  // The boxes: code, kanji name, kana name, and (branches) the branch's own
  // bank code (disabled).
  QLineEdit* codeBox() const { return code_; }
  QLineEdit* nameBox() const { return name_; }
  QLineEdit* kanaBox() const { return kana_; }
  QLineEdit* branchBankBox() const { return branchBank_; }
  // The branch form's bank picker and bank-code box; null for banks.
  QComboBox* bankPicker() const { return picker_; }
  QLineEdit* bankCodeBox() const { return bankCode_; }

  QPushButton* firstButton() const { return first_; }
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* lastButton() const { return last_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* storeButton() const { return store_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* deleteButton() const { return delete_; }
  QAction* findCodeAction() const { return findCode_; }
  QAction* findNameAction() const { return findName_; }
  QAction* sortCodeAction() const { return sortCode_; }
  QAction* sortKanaAction() const { return sortKana_; }

 public slots:
  void done(int result) override;  // stores the pending change first

 private:
  void build();
  void fillPicker();
  void refresh();  // boxes and buttons from the master
  void act(void (BankMaster::*step)());
  void bankCodeChanged(const QString& text);

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  BankDatabase& db_;
  BankMaster master_;
  bool filling_ = false;

  QLineEdit* code_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* kana_ = nullptr;
  QLineEdit* branchBank_ = nullptr;
  QComboBox* picker_ = nullptr;
  QLineEdit* bankCode_ = nullptr;
  QPushButton* first_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* last_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* store_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* delete_ = nullptr;
  QAction* findCode_ = nullptr;
  QAction* findName_ = nullptr;
  QAction* sortCode_ = nullptr;
  QAction* sortKana_ = nullptr;
  QList<QAction*> menus_;
};

}  // namespace kotori::masters
