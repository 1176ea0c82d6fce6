#pragma once
// Opening the pay settings, closing-day, pay-day, accounting closing date,
// holiday calendar, menu class and menu item windows (and the two older
// work-rule windows, which no button opens) from anywhere.
//
//   kotori::masters::MasterWindowContext ctx{shared, dialogs, mainWindow};
//   kotori::masters::openRuleWindow(QStringLiteral("frmcalender"), ctx);
//
// Each shows its window modally and returns when it closed; the caller then
// reloads what it shows (the holiday calendar and the menu windows may have
// changed the current department, the calendar also the working month).
#include "masters/gui/masterwindows.h"

#include <QString>

#include <set>

namespace kotori::masters {

void openPaySettings(const MasterWindowContext& ctx);    // frmKS 給料計算設定
void openClosingDay(const MasterWindowContext& ctx);     // frmSime 締め日
void openPayDay(const MasterWindowContext& ctx);         // frmKyDay 給料日
void openFiscalClosing(const MasterWindowContext& ctx);  // frmKoguti 決算日の設定 (kesan.dat of the current department)
void openHolidayCalendar(const MasterWindowContext& ctx);  // frmcalender 休日設定
void openMenuClasses(const MasterWindowContext& ctx);    // frmMenuB メニュー分類項目
void openMenuItems(const MasterWindowContext& ctx);      // frmMenuD メニュー
void openBreakTable(const MasterWindowContext& ctx);     // frmKyukei 休憩時間設定
void openLegacyTimeBands(const MasterWindowContext& ctx);  // frmJiSet 割増設定 (the root jikan.dat)

// The window names these open, as the launcher knows them.
std::set<QString> ruleWindowNames();
// Opens the window of that name; false when it is none of these.
bool openRuleWindow(const QString& window, const MasterWindowContext& ctx);

}  // namespace kotori::masters
