/*
 * Opens the work-rule windows modally, either through one function per window or by a launcher
 * name looked up in a single table. The list of names and the open-by-name call both read that
 * table, so a name that is reported can also be opened. Most windows go through showWindow; the
 * holiday calendar is built by hand because it also takes a first-run callback.
 */
#include "masters/gui/rulewindows.h"

#include "masters/gui/holidaycalendarwindow.h"
#include "masters/gui/legacypremiumwindow.h"
#include "masters/gui/fiscalclosingwindow.h"
#include "masters/gui/paysettingswindow.h"
#include "masters/gui/paydaywindow.h"
#include "masters/gui/breaktablewindow.h"
#include "masters/gui/menuclasseswindow.h"
#include "masters/gui/menuitemswindow.h"
#include "masters/gui/closingdaywindow.h"
#include "masters/gui/windowopeners.h"


namespace kotori::masters {

void openPaySettings(const MasterWindowContext& ctx) { showWindow<PaySettingsWindow>(ctx); }
void openClosingDay(const MasterWindowContext& ctx) { showWindow<ClosingDayWindow>(ctx); }
void openPayDay(const MasterWindowContext& ctx) { showWindow<PayDayWindow>(ctx); }
void openFiscalClosing(const MasterWindowContext& ctx) { showWindow<FiscalClosingWindow>(ctx); }

void openHolidayCalendar(const MasterWindowContext& ctx) {
  HolidayCalendarWindow w(ctx.shared, ctx.dialogs, ctx.parent);
  // The callback holds ctx by reference, so it must not outlive this call; w is a local and takes
  // it along on return. It has to be set before run(), which comes back only after the window has
  // closed.
  w.setFirstRun([&ctx] { runFirstRunChain(ctx); });
  w.run();
}

void openMenuClasses(const MasterWindowContext& ctx) { showWindow<MenuClassesWindow>(ctx); }
void openMenuItems(const MasterWindowContext& ctx) { showWindow<MenuItemsWindow>(ctx); }
void openBreakTable(const MasterWindowContext& ctx) { showWindow<BreakTableWindow>(ctx); }
void openLegacyTimeBands(const MasterWindowContext& ctx) { showWindow<LegacyPremiumWindow>(ctx); }

namespace {

// Built on the first call and kept from then on. Names match exactly, case included.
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
