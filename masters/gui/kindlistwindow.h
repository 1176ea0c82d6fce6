#pragma once
// What the employment-form window and the work-kind window share: their
// own department choice (which changes no other window's department), the
// list of the chosen department with its name box and buttons, the
// abbreviation box 表示略語 with the symbol list 記号リスト, and the plain
// save question "データを保存しますか".
#include "masters/kindlists.h"
#include "ui/dialogs.h"
#include "ui/listeditor.h"
#include "ui/qt/renamedialog.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kotori::ui {
class ListEditorPanel;
}

namespace kotori::masters {

class KindListWindow : public QDialog {
  Q_OBJECT

 public:
  ~KindListWindow() override;

  void setRenamePrompt(ui::RenamePrompt prompt) { rename_ = std::move(prompt); }

  // Reads the department list and opens on the current department; false
  // (after its message) when there is no department yet.
  bool prepare();
  // prepare(), then shown modally until it closes.
  void run();

  ui::ListEditor& editor() { return *editor_; }
  ui::ListEditorPanel& panel() { return *panel_; }
  DeptKindList& host() { return *host_; }
  const DeptKindList& host() const { return *host_; }
  QComboBox* departmentChoice() const { return combo1_; }

  // 戻る, Esc and the close box: the save question first.
  void reject() override;

 protected:
  // instruction: the label above the list; abbrevHint: the label above the
  // abbreviation box (none when empty).
  KindListWindow(std::unique_ptr<DeptKindList> host, ui::Dialogs& dialogs, bool childMachine, const QString& caption,
                 const QString& word, const QString& instruction, const QString& abbrevHint, QWidget* parent);

  // The window's own detail controls go into this layout, right of the list.
  QVBoxLayout* detailArea() const { return details_; }
  QLineEdit* abbreviationBox() const { return text4_; }
  bool filling() const;

  // Hyouji and preHozon of the details beside the abbreviation.
  virtual void showDetails(int index) = 0;
  virtual void storeDetails(int index) = 0;
  virtual QString abbrevOf(int index) const = 0;  // of host()'s list
  virtual void setAbbrev(int index, const QString& abbrev) = 0;
  // After every change of the list or the selection (the frame captions).
  virtual void refreshCaptions() {}

  void finishBuilding();

  ui::Dialogs& dialogs_;

 private:
  void chooseDepartment(int index);
  void fillSymbols();

  std::unique_ptr<DeptKindList> host_;
  bool childMachine_;
  QString word_;
  std::unique_ptr<ui::ListEditor> editor_;
  ui::RenamePrompt rename_;
  ui::ListEditorPanel* panel_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QVBoxLayout* details_ = nullptr;
  QLabel* instruction_ = nullptr;
  QLabel* abbrevHint_ = nullptr;
  bool fillingCombo_ = false;
  bool closing_ = false;
};

// 従業形態設定.
class EmploymentFormsWindow : public KindListWindow {
  Q_OBJECT

 public:
  EmploymentFormsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  EmploymentFormsList& forms() { return static_cast<EmploymentFormsList&>(host()); }

 protected:
  void showDetails(int) override {}
  void storeDetails(int) override {}
  QString abbrevOf(int index) const override;
  void setAbbrev(int index, const QString& abbrev) override;
};

}  // namespace kotori::masters
