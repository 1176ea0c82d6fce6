#pragma once
// 子機用データ作成部署の選択.
// The department choice bSentaku of the export to a child machine: the
// department list in list order, OK with a department chosen, cancel (or Esc,
// or the close box) with none.
//
//   const std::optional<int> dept = ExportDepartmentDialog::choose(shared.depts, dialogs, mainWindow);
#include "files/deptlist.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

namespace kotori::backup {

class ExportDepartmentDialog : public QDialog {
  Q_OBJECT

 public:
  ExportDepartmentDialog(const files::DeptList& depts, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // ExportDeptIndex once OK was pressed with a department chosen.
  std::optional<int> chosen() const { return chosen_; }

  static std::optional<int> choose(const files::DeptList& depts, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  QListWidget* List1 = nullptr;
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // cancel

 private:
  void Command1_Click();

  ui::Dialogs& dialogs_;
  std::optional<int> chosen_;
};

}  // namespace kotori::backup
