#include "masters/gui/rulewindows.h"

#include "masters/gui/frmcalender.h"
#include "masters/gui/frmjiset.h"
#include "masters/gui/frmkoguti.h"
#include "masters/gui/frmks.h"
#include "masters/gui/frmkyday.h"
#include "masters/gui/frmkyukei.h"
#include "masters/gui/frmmenub.h"
#include "masters/gui/frmmenud.h"
#include "masters/gui/frmsime.h"

#include <functional>
#include <map>

namespace kotori::masters {

void openPaySettings(const MasterWindowContext& ctx) {
  FrmKS w(ctx.shared, ctx.dialogs, ctx.parent);
  w.run();
}

void openClosingDay(const MasterWindowContext& ctx) {
  FrmSime w(ctx.shared, ctx.dialogs, ctx.parent);
  w.run();
}

void openPayDay(const MasterWindowContext& ctx) {
  FrmKyDay w(ctx.shared, ctx.dialogs, ctx.parent);
  w.run();
}

void openFiscalClosing(const MasterWindowContext& ctx) {
  FrmKoguti w(ctx.shared, ctx.dialogs, ctx.parent);
  w.exec();
}

void openHolidayCalendar(const MasterWindowContext& ctx) {
  FrmCalender w(ctx.shared, ctx.dialogs, ctx.parent);
  w.setFirstRun([&ctx] { runFirstRunChain(ctx); });
  w.run();
}

void openMenuClasses(const MasterWindowContext& ctx) {
  FrmMenuB w(ctx.shared, ctx.dialogs, ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  w.run();
}

void openMenuItems(const MasterWindowContext& ctx) {
  FrmMenuD w(ctx.shared, ctx.dialogs, ctx.parent);
  if (ctx.rename) w.setRenamePrompt(ctx.rename);
  w.run();
}

void openBreakTable(const MasterWindowContext& ctx) {
  FrmKyukei w(ctx.shared, ctx.dialogs, ctx.parent);
  w.exec();
}

void openLegacyTimeBands(const MasterWindowContext& ctx) {
  FrmJiSet w(ctx.shared, ctx.dialogs, ctx.parent);
  w.exec();
}

namespace {

const std::map<QString, std::function<void(const MasterWindowContext&)>>& openers() {
  static const std::map<QString, std::function<void(const MasterWindowContext&)>> table = {
      {QStringLiteral("frmKS"), openPaySettings},         {QStringLiteral("frmSime"), openClosingDay},
      {QStringLiteral("frmKyDay"), openPayDay},           {QStringLiteral("frmKoguti"), openFiscalClosing},
      {QStringLiteral("frmcalender"), openHolidayCalendar}, {QStringLiteral("frmMenuB"), openMenuClasses},
      {QStringLiteral("frmMenuD"), openMenuItems},        {QStringLiteral("frmKyukei"), openBreakTable},
      {QStringLiteral("frmJiSet"), openLegacyTimeBands},
  };
  return table;
}

}  // namespace

std::set<QString> ruleWindowNames() {
  std::set<QString> names;
  for (const auto& [name, open] : openers()) names.insert(name);
  return names;
}

bool openRuleWindow(const QString& window, const MasterWindowContext& ctx) {
  const auto it = openers().find(window);
  if (it == openers().end()) return false;
  it->second(ctx);
  return true;
}

}  // namespace kotori::masters
