#pragma once
// What the two annual windows (年間給料, 年間個人別) share: their menu, the
// department read with its messages, and the year worked out behind a
// progress bar with its messages.
#include "files/sharedstate.h"
#include "pay/annualpay.h"
#include "pay/payrollsource.h"
#include "ui/dialogs.h"

#include <functional>

class QDialog;
class QMenuBar;
class QWidget;

namespace kotori::pay {

struct AnnualMenuActions {
  std::function<void()> print;         // 印刷
  std::function<void()> exportCsv;     // CSVファイル
  std::function<void()> previousYear;  // 前の年
  std::function<void()> nextYear;      // 次の年
};

// The menu bar 印刷, CSVファイル, 前の年, 次の年 over the window's layout.
QMenuBar* addAnnualMenu(QDialog* window, const AnnualMenuActions& actions);

// Reads the department and names what could not be read.
PayrollDepartment readAnnualDepartment(const files::SharedState& shared, ui::Dialogs& dialogs, int deptIndex);

// The department's year shared.workYear (an empty year when the department
// could not be read), a progress bar when it takes longer than half a
// second; names damaged files and tax problems. Sets shared.workMonth to the
// year's last month.
AnnualYear loadAnnualYear(QWidget* parent, files::SharedState& shared, const PayrollDepartment& dept,
                          const WithholdingTables& tables, ui::Dialogs& dialogs);

}  // namespace kotori::pay
