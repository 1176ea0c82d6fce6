#pragma once
// The windows of the accounting masters on the one list editor: the
// supplier list 仕入先一覧 (frmiin2, with the supplier's terms, days, class
// and store beside the list), the account titles 勘定科目登録 (frmiin), the
// sub-accounts of a title 補助科目一覧 (frmiin3) and a store's bank accounts
// 銀行登録 (frmiinGK). Each opens with nothing selected, so a first insert
// appends; 戻る (and Esc) asks the save question when something changed.
#include "masters/accountmasters.h"
#include "ui/dialogs.h"
#include "ui/listeditor.h"
#include "ui/qt/renamedialog.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <map>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QVBoxLayout;

namespace kotori::ui {
class ListEditorPanel;
class Stepper;
}  // namespace kotori::ui

namespace kotori::masters {

class AccountListWindow : public QDialog {
  Q_OBJECT

 public:
  ~AccountListWindow() override;

  void setRenamePrompt(ui::RenamePrompt prompt) { rename_ = std::move(prompt); }

  // hajime: reads the list (or takes it from memory) and shows it with
  // nothing selected. False, after its message, on a child machine for the
  // windows kept from it.
  bool prepare();
  // prepare(), then shown modally until it closes.
  void run();

  ui::ListEditor& editor() { return *editor_; }
  ui::ListEditorPanel& panel() { return *panel_; }
  QLabel* instruction() const { return instruction_; }

 public slots:
  void reject() override;  // 戻る and Esc: the save question first

 protected:
  AccountListWindow(std::unique_ptr<AccountListHost> host, ui::ListEditor::Options options, ui::Dialogs& dialogs,
                    const QString& windowName, const QString& caption, const QString& instruction,
                    const QString& renameCaption, const QColor& background, QWidget* parent);

  AccountListHost& baseHost() { return *host_; }
  // Above the list (the sub-account master's title choice).
  QVBoxLayout* topArea() const { return top_; }
  // Right of the list (the supplier's details).
  QVBoxLayout* detailArea() const { return details_; }
  bool filling() const;

  // modosi at opening; by default the host reads its file.
  virtual void openList() { host_->reload(); }
  // Hyouji of the entry clicked or moved (-1: none selected).
  virtual void showDetails(int) {}

  void finishBuilding();

  ui::Dialogs& dialogs_;

 private:
  std::unique_ptr<AccountListHost> host_;
  std::unique_ptr<ui::ListEditor> editor_;
  ui::ListEditorPanel* panel_ = nullptr;
  ui::RenamePrompt rename_;
  QString renameCaption_;
  QLabel* instruction_ = nullptr;
  QVBoxLayout* top_ = nullptr;
  QVBoxLayout* details_ = nullptr;
};

// 仕入先一覧.
class SupplierListWindow : public AccountListWindow {
  Q_OBJECT

 public:
  SupplierListWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  SupplierListHost& host() { return static_cast<SupplierListHost&>(baseHost()); }

  QRadioButton* payKind(int i) const { return option1_[std::size_t(i)]; }    // Option1: 買い掛け, 現金仕入れ
  QLineEdit* dayBox(int i) const { return text4_[std::size_t(i)]; }          // Text4: 日締め, 月後
  ui::Stepper* daySpinner(int i) const { return vscroll3_[std::size_t(i)]; }  // VScroll3
  QRadioButton* category(int i) const { return option2_[std::size_t(i)]; }   // Option2: 酒類, 食品一般, その他雑費
  QListWidget* storeList() const { return list2_; }                          // List2: 全て, then the departments

 protected:
  void openList() override;
  void showDetails(int index) override;

 private:
  // The supplier whose details may be edited; -1 after the message that none is selected.
  int editable();
  void showStored();
  void setDaysEnabled(bool on);
  void payKindClicked(int kind);
  void categoryClicked(int kind);
  void dayTyped(int box, const QString& text);
  void dayStepped(int box, int delta);
  void storeClicked(int row);

  files::SharedState& shared_;
  std::array<QRadioButton*, 2> option1_{};
  std::array<QLineEdit*, 2> text4_{};
  std::array<ui::Stepper*, 2> vscroll3_{};
  std::array<int, 2> spin_{31, 1};
  std::array<QRadioButton*, 3> option2_{};
  QListWidget* list2_ = nullptr;
  std::map<std::int32_t, int> deptRow_;  // department ID → its row in List2 (after 全て)
  bool spinGuard_ = false;
};

// 勘定科目登録.
class AccountTitlesWindow : public AccountListWindow {
  Q_OBJECT

 public:
  AccountTitlesWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  AccountTitleListHost& host() { return static_cast<AccountTitleListHost&>(baseHost()); }
};

// 補助科目一覧; in credit-customer mode (売掛用お客様登録) it opens on 売掛金.
class SubAccountsWindow : public AccountListWindow {
  Q_OBJECT

 public:
  SubAccountsWindow(files::SharedState& shared, ui::Dialogs& dialogs, bool creditCustomers = false, QWidget* parent = nullptr);
  SubAccountListHost& host() { return static_cast<SubAccountListHost&>(baseHost()); }
  QComboBox* titleChoice() const { return combo1_; }  // Combo1

 protected:
  void openList() override;

 private:
  void chooseTitle(int index);

  bool creditCustomers_;
  QComboBox* combo1_ = nullptr;
  bool fillingCombo_ = false;
};

// 銀行登録, for the current department.
class AccountBanksWindow : public AccountListWindow {
  Q_OBJECT

 public:
  AccountBanksWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  BankAccountListHost& host() { return static_cast<BankAccountListHost&>(baseHost()); }
};

}  // namespace kotori::masters
