#pragma once
// frmbusyo (従業員登録): the department employee list. Lists the employees of
// one department, and apart the staff still in service; registers, shows and
// edits employees in the employee window, deletes and reorders them, and
// saves the department's meibo.dat with ttid.dat. Choosing a department here
// makes it the current one.
//
// The main window opens it modally and reads its department again
// afterwards (the table may hold edits the user chose not to save, and the
// current department may have changed):
//
//   masters::gui::DepartmentStaffWindow w(shared, dialogs, masters::bankDatabase(), this);
//   w.exec();
//   ... reload shared.currentDept ...
#include "files/employmentforms.h"
#include "files/sharedstate.h"
#include "files/timebands.h"
#include "files/workkinds.h"
#include "masters/bankdb.h"
#include "masters/employeelist.h"
#include "masters/gui/employeewindow.h"
#include "masters/damagedfile.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kotori::masters::gui {

class DepartmentStaffWindow : public QDialog {
  Q_OBJECT
 public:
  DepartmentStaffWindow(files::SharedState& shared, ui::Dialogs& dialogs, BankDatabase& banks, QWidget* parent = nullptr);

  // Reads the department list and shows the current department. False when
  // the list cannot be read ("先に部署を登録する必要があります。"): the window
  // is not to be shown. Called by exec(); runs once.
  bool prepare();
  int exec() override;

  // How the employee window (and nothing else) is run; the default is its
  // exec(). Tests drive the window here.
  void setModalRunner(std::function<void(QDialog&)> runner) { runModal_ = std::move(runner); }
  // 名簿の一覧 belongs to the roster outputs; without a handler the button is
  // disabled. The handler gets a copy of the table, unsaved edits included,
  // and the department's employment forms.
  using RosterHandler = std::function<void(QWidget* parent, const files::EmployeeTable& table,
                                           const files::EmploymentFormList& forms)>;
  void setRosterHandler(RosterHandler handler);
  // The employee window's print menu, passed on.
  void setPrintHandler(EmployeeWindow::PrintHandler handler) { print_ = std::move(handler); }

  // The table differs from the file.
  bool dataChanged() const { return dataChanged_; }
  int selectedIndex() const { return selected_; }

  // The window's actions, public for tests.
  void selectDepartment(int index);  // a choice in the department list
  void select(int row);              // a click in the left list
  void addEmployee();                // 新規追加
  void showEmployee();               // 変更・表示
  void deleteEmployee();             // 削除
  void move(ListMove move);          // ∧ ∨ ≫ ≪
  bool save();                       // 名簿の保存

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void selTenpo(int index);
  void lstIre();
  // The save question; closing says whether the window is closing. False:
  // the pending action is held back.
  bool kakunin(bool closing = false);
  // 名簿の保存. When closing, a failed save offers to close without saving.
  enum class SaveOutcome { Saved, Kept, LeftUnsaved };
  SaveOutcome save(bool closing);
  void openEmployeeWindow(PersOpening opening);
  void enableSelection(bool on);
  bool hasDepartment() const;

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  BankDatabase& banks_;
  files::WorkKindList workKinds_;
  files::EmploymentFormList forms_;
  files::TimeBandSettings timeBands_;
  DamagedFile meibo_;  // the shown department's meibo.dat, when it is damaged
  bool prepared_ = false;
  bool dataChanged_ = false;
  bool resetting_ = false;
  int selected_ = -1;
  int shownDept_ = -1;

  std::function<void(QDialog&)> runModal_;
  RosterHandler roster_;
  EmployeeWindow::PrintHandler print_;

  QComboBox* deptList_ = nullptr;      // Combo1
  QListWidget* allList_ = nullptr;     // List1
  QListWidget* staffList_ = nullptr;   // List2
  QPushButton* newButton_ = nullptr;   // cmdname(3)
  QPushButton* showButton_ = nullptr;  // cmdname(2)
  QPushButton* deleteButton_ = nullptr;  // cmdname(1)
  QPushButton* moves_[4] = {};         // Command4(0..3)
  QPushButton* saveButton_ = nullptr;  // Command5
  QPushButton* rosterButton_ = nullptr;  // Command3
  QPushButton* closeButton_ = nullptr;   // Command6
};

}  // namespace kotori::masters::gui
