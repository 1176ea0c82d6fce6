#pragma once
// What the menu class window and the menu item window share: the
// department choice that makes the department current, the list with its
// name box, 挿入, 削除, 変更, the four moves, 保存 and 戻る, and the save
// question on every way out.
#include "masters/menulists.h"
#include "ui/dialogs.h"
#include "ui/listeditor.h"
#include "ui/qt/renamedialog.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;

namespace kotori::ui {
class ListEditorPanel;
}

namespace kotori::masters {

class MenuListWindow : public QDialog {
  Q_OBJECT

 public:
  ~MenuListWindow() override;

  // How a new name is asked for; the rename dialog by default.
  void setRenamePrompt(ui::RenamePrompt prompt) { rename_ = std::move(prompt); }

  // Fills the department choice and opens on the current department.
  void prepare();
  // prepare(), then shown modally until it closes.
  void run();

  ui::ListEditor& editor() { return *editor_; }
  ui::ListEditorPanel& panel() { return *panel_; }
  QComboBox* departmentChoice() const { return deptChoice_; }

 public slots:
  void reject() override;  // 戻る and the close box: the save question first

 protected:
  MenuListWindow(std::unique_ptr<DeptMenuHost> host, ui::ListEditor::Options options, ui::Dialogs& dialogs,
                 bool childMachine, const QString& deptChoiceName, const QString& caption,
                 const QString& renameCaption, const QString& hint, QWidget* parent);

  // The grid right of the list, for the window's own detail controls.
  QGridLayout* detailArea() const { return details_; }
  DeptMenuHost& host() { return *host_; }
  bool filling() const { return editor_->filling(); }

  // Hyouji and preHozon of the window's details (none for the classes).
  virtual void showDetails(int index) {}
  virtual void storeDetails(int index) {}
  // After a department was loaded (the item window fills its classes).
  virtual void departmentLoaded() {}

  void finishBuilding();

  ui::Dialogs& dialogs_;

 private:
  void chooseDepartment(int index);
  void afterLoad();

  std::unique_ptr<DeptMenuHost> host_;
  std::unique_ptr<ui::ListEditor> editor_;
  ui::ListEditorPanel* panel_ = nullptr;
  ui::RenamePrompt rename_;
  QString renameCaption_;
  bool childMachine_ = false;
  bool settingChoice_ = false;
  QComboBox* deptChoice_ = nullptr;
  QLabel* hint_ = nullptr;
  QGridLayout* details_ = nullptr;
};

}  // namespace kotori::masters
