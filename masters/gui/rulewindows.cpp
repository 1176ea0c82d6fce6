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
#include "masters/gui/windowopeners.h"


namespace kotori::masters {

void openPaySettings(const MasterWindowContext& ctx) { showWindow<FrmKS>(ctx); }
void openClosingDay(const MasterWindowContext& ctx) { showWindow<FrmSime>(ctx); }
void openPayDay(const MasterWindowContext& ctx) { showWindow<FrmKyDay>(ctx); }
void openFiscalClosing(const MasterWindowContext& ctx) { showWindow<FrmKoguti>(ctx); }

void openHolidayCalendar(const MasterWindowContext& ctx) {
  FrmCalender w(ctx.shared, ctx.dialogs, ctx.parent);
  w.setFirstRun([&ctx] { runFirstRunChain(ctx); });
  w.run();
}

void openMenuClasses(const MasterWindowContext& ctx) { showWindow<FrmMenuB>(ctx); }
void openMenuItems(const MasterWindowContext& ctx) { showWindow<FrmMenuD>(ctx); }
void openBreakTable(const MasterWindowContext& ctx) { showWindow<FrmKyukei>(ctx); }
void openLegacyTimeBands(const MasterWindowContext& ctx) { showWindow<FrmJiSet>(ctx); }

namespace {

const WindowOpeners& openers() {
  static const WindowOpeners table = {
      {QStringLiteral("frmKS"), openPaySettings},         {QStringLiteral("frmSime"), openClosingDay},
      {QStringLiteral("frmKyDay"), openPayDay},           {QStringLiteral("frmKoguti"), openFiscalClosing},
      {QStringLiteral("frmcalender"), openHolidayCalendar}, {QStringLiteral("frmMenuB"), openMenuClasses},
      {QStringLiteral("frmMenuD"), openMenuItems},        {QStringLiteral("frmKyukei"), openBreakTable},
      {QStringLiteral("frmJiSet"), openLegacyTimeBands},
  };
  return table;
}

}  // namespace

std::set<QString> ruleWindowNames() { return windowNamesOf(openers()); }

bool openRuleWindow(const QString& window, const MasterWindowContext& ctx) { return openFrom(openers(), window, ctx); }

}  // namespace kotori::masters
