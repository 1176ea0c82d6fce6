#include "masters/gui/masterwindows.h"

#include "masters/gui/accountlistwindow.h"
#include "masters/gui/frmbusyo.h"
#include "masters/gui/frmginko.h"
#include "masters/gui/frmjiset2.h"
#include "masters/gui/frmkinmu.h"
#include "masters/gui/frmoptions.h"
#include "masters/gui/frmtenpo.h"
#include "masters/gui/frmtesuu.h"
#include "masters/gui/kindlistwindow.h"
#include "masters/gui/rulewindows.h"
#include "roster/gui/rosteroutputs.h"
#include "ui/launcher.h"

#include <QApplication>
#include <QPushButton>

namespace kotori::masters {

void openDepartments(const MasterWindowContext& ctx) {
  FrmTenpo w(ctx.shared, ctx.dialogs, ctx.banks ? ctx.banks : &bankDatabase(), ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  if (!ctx.postalCodesPath.isEmpty()) w.setPostalCodesPath(ctx.postalCodesPath);
  w.run();
}

void openEmploymentForms(const MasterWindowContext& ctx) {
  FrmJK w(ctx.shared, ctx.dialogs, ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  w.run();
}

void openWorkKinds(const MasterWindowContext& ctx) {
  FrmKinmu w(ctx.shared, ctx.dialogs, ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  w.run();
}

void openTimeBands(const MasterWindowContext& ctx) {
  FrmJiSet2 w(ctx.shared, ctx.dialogs, ctx.parent);
  w.run();
}

void openEmployeeList(const MasterWindowContext& ctx) {
  gui::FrmBusyo w(ctx.shared, ctx.dialogs, ctx.banks ? *ctx.banks : bankDatabase(), ctx.parent);
  roster::gui::connectRosterOutputs(w, ctx.shared, ctx.dialogs);
  w.exec();
}

void openBankMaster(const MasterWindowContext& ctx) {
  FrmGinko w(FrmGinko::Kind::Banks, ctx.shared, ctx.dialogs, ctx.banks ? *ctx.banks : bankDatabase(), ctx.parent);
  w.run();
}

void openBranchMaster(const MasterWindowContext& ctx) {
  FrmGinko w(FrmGinko::Kind::Branches, ctx.shared, ctx.dialogs, ctx.banks ? *ctx.banks : bankDatabase(), ctx.parent);
  w.run();
}

void openTransferFees(const MasterWindowContext& ctx) {
  FrmTesuu w(ctx.shared, ctx.dialogs, ctx.parent);
  w.run();
}

void openSuppliers(const MasterWindowContext& ctx) {
  FrmIin2 w(ctx.shared, ctx.dialogs, ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  w.run();
}

void openAccountTitles(const MasterWindowContext& ctx) {
  FrmIin w(ctx.shared, ctx.dialogs, ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  w.run();
}

void openSubAccounts(const MasterWindowContext& ctx, bool creditCustomers) {
  FrmIin3 w(ctx.shared, ctx.dialogs, creditCustomers, ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  w.run();
}

void openStoreBankAccounts(const MasterWindowContext& ctx) {
  FrmIinGK w(ctx.shared, ctx.dialogs, ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  w.run();
}

void openOptions(const MasterWindowContext& ctx) {
  FrmOptions w(ctx.shared, ctx.dialogs, ctx.parent);
  w.run();
}

std::set<QString> masterWindowNames() {
  std::set<QString> names = {QStringLiteral("frmtenpo"), QStringLiteral("frmJK"),    QStringLiteral("frmKinmu"),
                             QStringLiteral("frmJiSet2"), QStringLiteral("frmbusyo"), QStringLiteral("frmGinko"),
                             QStringLiteral("frmGinko2"), QStringLiteral("frmTesuu"),  QStringLiteral("frmiin2"),
                             QStringLiteral("frmiin"),    QStringLiteral("frmiin3"),  QStringLiteral("frmiinGK"),
                             QStringLiteral("frmOptions")};
  names.merge(ruleWindowNames());
  return names;
}

bool openMasterWindow(const QString& window, const MasterWindowContext& ctx) {
  if (window == QLatin1String("frmtenpo")) openDepartments(ctx);
  else if (window == QLatin1String("frmJK")) openEmploymentForms(ctx);
  else if (window == QLatin1String("frmKinmu")) openWorkKinds(ctx);
  else if (window == QLatin1String("frmJiSet2")) openTimeBands(ctx);
  else if (window == QLatin1String("frmbusyo")) openEmployeeList(ctx);
  else if (window == QLatin1String("frmGinko")) openBankMaster(ctx);
  else if (window == QLatin1String("frmGinko2")) openBranchMaster(ctx);
  else if (window == QLatin1String("frmTesuu")) openTransferFees(ctx);
  else if (window == QLatin1String("frmiin2")) openSuppliers(ctx);
  else if (window == QLatin1String("frmiin")) openAccountTitles(ctx);
  else if (window == QLatin1String("frmiin3")) openSubAccounts(ctx);
  else if (window == QLatin1String("frmiinGK")) openStoreBankAccounts(ctx);
  else if (window == QLatin1String("frmOptions")) openOptions(ctx);
  else return openRuleWindow(window, ctx);
  return true;
}

void connectLaunchers(const std::function<QPushButton*(const QString&)>& buttonOf, const CoverWindow& cover,
                      const MasterWindowContext& ctx) {
  for (const QString& window : masterWindowNames()) {
    const ui::LauncherButton* b = ui::launcherButtonFor(window);
    QPushButton* button = b && buttonOf ? buttonOf(b->control) : nullptr;
    if (!button) continue;
    const bool hourglass = b->hourglass;
    QObject::connect(button, &QPushButton::clicked, button, [window, hourglass, cover, ctx] {
      auto open = [&] {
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
  windows.deptCount = [&] { return ctx.shared.depts.count(); };
  runFirstSetup(ctx.dialogs, windows, options);
}

}  // namespace kotori::masters
