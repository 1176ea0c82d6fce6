/*
 * Opens the master windows by name, and ties the launcher buttons and the first-run set-up to the
 * same openers. A name is looked up in the table here first and then among the rule windows. The
 * openers take a MasterWindowContext, and the bank windows fall back to the process's database
 * when its banks pointer is null. Where a cover function is given, the opening runs inside it.
 */
#include "masters/gui/masterwindows.h"

#include "files/deptlist.h"
#include "masters/gui/accountlistwindow.h"
#include "masters/gui/departmentstaffwindow.h"
#include "masters/gui/bankmasterwindow.h"
#include "masters/gui/premiumbandswindow.h"
#include "masters/gui/workkindswindow.h"
#include "masters/gui/optionswindow.h"
#include "masters/gui/departmentswindow.h"
#include "masters/gui/transferfeeswindow.h"
#include "masters/gui/kindlistwindow.h"
#include "masters/gui/rulewindows.h"
#include "masters/gui/windowopeners.h"
#include "ui/launcher.h"

#include <QApplication>
#include <QPushButton>

#include <utility>

namespace kotori::masters {

// Written out because the bank database, rename prompt and postal code path have to be in place
// before run. An empty prompt or path is not passed on, which leaves the window's own default
// standing.
void openDepartments(const MasterWindowContext& ctx) {
  DepartmentsWindow w(ctx.shared, ctx.dialogs, ctx.banks ? ctx.banks : &bankDatabase(), ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  if (!ctx.postalCodesPath.isEmpty()) w.setPostalCodesPath(ctx.postalCodesPath);
  w.run();
}

void openEmploymentForms(const MasterWindowContext& ctx) { showWindow<EmploymentFormsWindow>(ctx); }
void openWorkKinds(const MasterWindowContext& ctx) { showWindow<WorkKindsWindow>(ctx); }
void openTimeBands(const MasterWindowContext& ctx) { showWindow<PremiumBandsWindow>(ctx); }

namespace {

// One holder for the whole process, made on first use, so installing the outputs does not depend
// on the order in which static objects are set up.
EmployeeListOutputs& employeeListOutputs() {
  static EmployeeListOutputs outputs;
  return outputs;
}

}  // namespace

void setEmployeeListOutputs(EmployeeListOutputs outputs) { employeeListOutputs() = std::move(outputs); }

void openEmployeeList(const MasterWindowContext& ctx) {
  gui::DepartmentStaffWindow w(ctx.shared, ctx.dialogs, ctx.banks ? *ctx.banks : bankDatabase(), ctx.parent);
  // An empty function tests false and is skipped. The outputs get the window after it is built and
  // before exec, while they can still attach to it.
  if (const EmployeeListOutputs& outputs = employeeListOutputs()) outputs(w, ctx);
  w.exec();
}

void openBankMaster(const MasterWindowContext& ctx) {
  BankMasterWindow w(BankMasterWindow::Kind::Banks, ctx.shared, ctx.dialogs, ctx.banks ? *ctx.banks : bankDatabase(), ctx.parent);
  w.run();
}

void openBranchMaster(const MasterWindowContext& ctx) {
  BankMasterWindow w(BankMasterWindow::Kind::Branches, ctx.shared, ctx.dialogs, ctx.banks ? *ctx.banks : bankDatabase(), ctx.parent);
  w.run();
}

void openTransferFees(const MasterWindowContext& ctx) { showWindow<TransferFeesWindow>(ctx); }
void openSuppliers(const MasterWindowContext& ctx) { showWindow<SupplierListWindow>(ctx); }
void openAccountTitles(const MasterWindowContext& ctx) { showWindow<AccountTitlesWindow>(ctx); }
void openSubAccounts(const MasterWindowContext& ctx, bool creditCustomers) { showWindow<SubAccountsWindow>(ctx, creditCustomers); }
void openStoreBankAccounts(const MasterWindowContext& ctx) { showWindow<AccountBanksWindow>(ctx); }
void openOptions(const MasterWindowContext& ctx) { showWindow<OptionsWindow>(ctx); }

namespace {

// openSubAccounts needs the lambda: its second parameter has a default, but a default is not part
// of the function's type, so the function itself does not fit a one-argument opener.
const WindowOpeners& openers() {
  static const WindowOpeners table = {
      {QStringLiteral("frmtenpo"), openDepartments},
      {QStringLiteral("frmJK"), openEmploymentForms},
      {QStringLiteral("frmKinmu"), openWorkKinds},
      {QStringLiteral("frmJiSet2"), openTimeBands},
      {QStringLiteral("frmbusyo"), openEmployeeList},
      {QStringLiteral("frmGinko"), openBankMaster},
      {QStringLiteral("frmGinko2"), openBranchMaster},
      {QStringLiteral("frmTesuu"), openTransferFees},
      {QStringLiteral("frmiin2"), openSuppliers},
      {QStringLiteral("frmiin"), openAccountTitles},
      {QStringLiteral("frmiin3"), [](const MasterWindowContext& ctx) { openSubAccounts(ctx); }},
      {QStringLiteral("frmiinGK"), openStoreBankAccounts},
      {QStringLiteral("frmOptions"), openOptions},
  };
  return table;
}

}  // namespace

// merge moves over the names not yet present, so a name known to both tables appears once.
std::set<QString> masterWindowNames() {
  std::set<QString> names = windowNamesOf(openers());
  names.merge(ruleWindowNames());
  return names;
}

// The rule windows are tried only when the table above does not open the name, so for a name in
// both the table wins.
bool openMasterWindow(const QString& window, const MasterWindowContext& ctx) {
  return openFrom(openers(), window, ctx) || openRuleWindow(window, ctx);
}

// A window without a launcher button, or whose control buttonOf does not find, is passed over.
// Calling this twice for the same buttons would connect them twice, and one click would then open
// the window two times in a row.
void connectLaunchers(const std::function<QPushButton*(const QString&)>& buttonOf, const CoverWindow& cover,
                      const MasterWindowContext& ctx) {
  for (const QString& window : masterWindowNames()) {
    const ui::LauncherButton* b = ui::launcherButtonFor(window);
    QPushButton* button = b && buttonOf ? buttonOf(b->control) : nullptr;
    if (!button) continue;
    const bool hourglass = b->hourglass;
    // cover and ctx are copied into the connection, but ctx only refers to the shared state and
    // the dialogs, so those must outlive the buttons. The connection ends with its button.
    QObject::connect(button, &QPushButton::clicked, button, [window, hourglass, cover, ctx] {
      auto open = [&] {
        // Nothing here takes the hourglass off again; the opened window does that, as
        // KindListWindow::prepare does with restoreOverrideCursor.
        if (hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
        openMasterWindow(window, ctx);
      };
      if (cover)
        cover(open);
      else
        open();
    });
  }
}

// The steps capture locals and ctx by reference, so they may be called only until runFirstSetup
// returns. Each window is covered by itself, not the chain as a whole.
void runFirstRunChain(const MasterWindowContext& ctx, const CoverWindow& cover, const FirstRunOptions& options) {
  auto covered = [&cover](const std::function<void()>& open) {
    if (cover)
      cover(open);
    else
      open();
  };
  FirstRunWindows windows;
  windows.departments = [&] { covered([&] { openDepartments(ctx); }); };
  windows.workKinds = [&] { covered([&] { openWorkKinds(ctx); }); };
  windows.timeBands = [&] { covered([&] { openTimeBands(ctx); }); };
  // Counts at the moment of the call, so it sees the departments just entered in the department
  // window.
  windows.deptCount = [&] { return ctx.shared.depts.count(); };
  runFirstSetup(ctx.dialogs, windows, options);
}

// Hands over to the reader that takes the shared state and the dialogs, not to itself. An empty
// setUp is replaced by the chain with an empty cover, so its windows open directly.
bool readDepartmentsOrSetUp(const MasterWindowContext& ctx, const std::function<void()>& setUp,
                            const FirstRunOptions& options, bool* named) {
  return readDepartmentsOrSetUp(ctx.shared, ctx.dialogs, setUp ? setUp : [&] { runFirstRunChain(ctx, {}, options); },
                                named);
}

}  // namespace kotori::masters
