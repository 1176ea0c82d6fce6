#pragma once
// The department window 会社情報登録: the departments with their folders,
// each department's address (with the postal-code lookup and the learned
// address lists) and its Zengin header data (transfer kind, company code and
// name, paying bank, branch and account).
//
// Modal; opened by the main window's 部署の設定, the shift schedule's
// 部署の追加 and the first-run set-up. A child machine is refused it.
//
//   DepartmentsWindow w(shared, dialogs, &bankDatabase(), parent);
//   w.run();   // opens, unless refused, and returns when it closed
#include "files/sharedstate.h"
#include "masters/addresses.h"
#include "masters/bankdb.h"
#include "masters/depteditor.h"
#include "ui/dialogs.h"
#include "ui/listeditor.h"
#include "ui/qt/renamedialog.h"

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kotori::ui {
class ListEditorPanel;
}

namespace kotori::masters {

class AddressCombos;

class DepartmentsWindow : public QDialog {
  Q_OBJECT

 public:
  // banks may be null: the pickers then list nothing.
  DepartmentsWindow(files::SharedState& shared, ui::Dialogs& dialogs, BankDatabase* banks, QWidget* parent = nullptr);
  ~DepartmentsWindow() override;

  void setRenamePrompt(ui::RenamePrompt prompt) { rename_ = std::move(prompt); }
  void setPostalCodesPath(const QString& path) { postalPath_ = path; }

  // Reads everything and fills the window; false (after a message) on a
  // child machine, where the window does not open.
  bool prepare();
  // prepare(), then shown modally until it closes.
  void run();

  ui::ListEditor& editor() { return *editor_; }
  DeptEditor& departments() { return host_; }
  ui::ListEditorPanel& panel() { return *panel_; }

  // 保存.
  void save();
  // 戻る, Esc and the close box: the save question first.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void showDept(int index);   // Hyouji
  void storeDept(int index);  // preHozon
  void refill();          // lstIre
  void edited();
  void lookUpPostalCode();
  void fillBanks();
  void showBranches();    // busyohyouji
  void bankChosen(int index);
  void branchChosen(int index);
  void setTransferKind(int kind);

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  BankDatabase* banks_;
  DeptEditor host_;
  std::unique_ptr<ui::ListEditor> editor_;
  AddressComboGroup group_;
  ui::RenamePrompt rename_;
  QString postalPath_;
  bool loading_ = false;
  bool closing_ = false;

  ui::ListEditorPanel* panel_ = nullptr;
  AddressCombos* address_ = nullptr;
  std::array<QComboBox*, 3> combo2_{};    // prefecture, city, town
  std::array<QLineEdit*, 6> text2_{};     // rest, TEL, Fax, 〒, (unused), company name
  QLineEdit* text3_ = nullptr;            // company code
  QLineEdit* text4_ = nullptr;            // bank code
  QLineEdit* text5_ = nullptr;            // branch code
  QLineEdit* text6_ = nullptr;            // account number
  QComboBox* bankPicker_ = nullptr;       // DataCombo1
  QComboBox* branchPicker_ = nullptr;     // DataCombo5
  QComboBox* accountType_ = nullptr;      // Combo1
  std::array<QRadioButton*, 3> option1_{};
  QButtonGroup* transferKinds_ = nullptr;
  QList<QWidget*> dataFields_;
};

}  // namespace kotori::masters
