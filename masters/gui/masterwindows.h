#pragma once
// Opening the department and work-rule windows (departments 会社情報登録,
// employment forms 従業形態設定, work kinds 勤務設定, premium time bands
// 割増設定), the bank and branch masters and the transfer-fee table from
// anywhere, and the first-run set-up that leads a new
// installation through them.
//
//   kotori::masters::MasterWindowContext ctx{shared, dialogs, mainWindow};
//   kotori::masters::openDepartments(ctx);
//   kotori::masters::runFirstRunChain(ctx, [&](auto open) { mainWindow->runCovered(open); },
//                                     {.longBandHint = true});
#include "files/sharedstate.h"
#include "masters/bankdb.h"
#include "masters/firstrun.h"
#include "ui/dialogs.h"
#include "ui/qt/renamedialog.h"

#include <QString>

#include <functional>
#include <set>

class QPushButton;
class QWidget;

namespace kotori::masters {

struct MasterWindowContext {
  files::SharedState& shared;
  ui::Dialogs& dialogs;
  QWidget* parent = nullptr;
  // The bank and branch pickers of the department window; null: the
  // process's bank database.
  BankDatabase* banks = nullptr;
  // KenAll.csv; empty: the one in the program folder.
  QString postalCodesPath{};
  // How a new name is asked for; empty: the rename dialog.
  ui::RenamePrompt rename{};
};

namespace gui {
class DepartmentStaffWindow;
}

// What the department employee list gets from the folders above this one
// (the roster window behind 名簿の一覧 and the employee data sheet print).
// The program installs it once at start; without it the list opens with
// its employees only.
using EmployeeListOutputs = std::function<void(gui::DepartmentStaffWindow&, const MasterWindowContext&)>;
void setEmployeeListOutputs(EmployeeListOutputs outputs);

// Each shows its window modally and returns when it closed; a window that
// cannot open (a child machine, no department yet) says why and returns.
void openDepartments(const MasterWindowContext& ctx);
void openEmploymentForms(const MasterWindowContext& ctx);
void openWorkKinds(const MasterWindowContext& ctx);
void openTimeBands(const MasterWindowContext& ctx);
// The department employee list 従業員管理 (and from it the employee window).
void openEmployeeList(const MasterWindowContext& ctx);
// The bank master 銀行マスター, the branch master 支店マスター (on ctx.banks,
// or the process's bank database) and the transfer-fee table 振り込み手数料.
void openBankMaster(const MasterWindowContext& ctx);
void openBranchMaster(const MasterWindowContext& ctx);
void openTransferFees(const MasterWindowContext& ctx);
// The accounting masters: suppliers 仕入先一覧, account titles 勘定科目登録,
// sub-accounts 補助科目一覧 (creditCustomers: opened on 売掛金 for the
// daily report's customers), the current store's bank accounts 銀行登録,
// and the tax periods and options ｵﾌﾟｼｮﾝ.
void openSuppliers(const MasterWindowContext& ctx);
void openAccountTitles(const MasterWindowContext& ctx);
void openSubAccounts(const MasterWindowContext& ctx, bool creditCustomers = false);
void openStoreBankAccounts(const MasterWindowContext& ctx);
void openOptions(const MasterWindowContext& ctx);

// The window names these open, as the launcher knows them.
std::set<QString> masterWindowNames();
// Opens the window of that name; false when it is none of these.
bool openMasterWindow(const QString& window, const MasterWindowContext& ctx);

// Wraps the opening of each window of the chain (the main window stops its
// clock around it); by default the window just opens.
using CoverWindow = std::function<void(const std::function<void()>& open)>;

// Connects the launcher buttons of these windows: each opens its window
// inside cover (the main window stops its clock around it and reloads the
// current department afterwards), with the hourglass first where the
// launcher asks for it. buttonOf finds a button by its control name.
void connectLaunchers(const std::function<QPushButton*(const QString& control)>& buttonOf,
                      const CoverWindow& cover, const MasterWindowContext& ctx);

// runFirstSetup with the department, work-kind and time-band windows.
void runFirstRunChain(const MasterWindowContext& ctx, const CoverWindow& cover = {},
                      const FirstRunOptions& options = {});

// The department list as a window reads it while it opens. When there is
// no list (a new installation), the first-run set-up runs first: setUp when
// given (a host's own wrapping, or a test's), else the chain over ctx with
// options; the list it left is then read again. A list that can be read
// stands, even one without a department; one that is there but damaged (in
// its first block or after it) is named and kept as far as it reads, with
// no set-up over it. True when the set-up ran. named: as for the plain
// reader (masters/firstrun.h).
bool readDepartmentsOrSetUp(const MasterWindowContext& ctx, const std::function<void()>& setUp = {},
                            const FirstRunOptions& options = {}, bool* named = nullptr);

}  // namespace kotori::masters
