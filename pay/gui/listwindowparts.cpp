/*
 * Fills the pay list windows' department box and reads a chosen department, telling the user
 * through the dialogs what could not be read.
 */
#include "pay/gui/listwindowparts.h"

#include <QComboBox>

namespace kotori::pay {

void warnDamagedFiles(ui::Dialogs& dialogs, const QStringList& files) {
  if (files.isEmpty()) return;
  dialogs.message(QStringLiteral("次のファイルが壊れているため読めません。読めた分で一覧を作ります。\n%1")
                      .arg(files.join(QLatin1Char('\n'))),
                  {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

PayrollDepartment readListDepartment(const files::SharedState& shared, ui::Dialogs& dialogs, int index) {
  PayrollDepartment dept = readPayrollDepartment(shared.folder, shared.depts, index);
  if (!dept.error.isEmpty()) dialogs.message(dept.error);
  else warnDamagedFiles(dialogs, dept.damaged);
  return dept;
}

void fillDepartmentChoice(QComboBox* combo, const files::SharedState& shared, bool& filling) {
  filling = true;
  combo->clear();
  combo->addItems(shared.depts.names);
  // addItems has made the first name current; back at -1, a later choice of index 0 is still a
  // change and reaches the window's handler.
  combo->setCurrentIndex(-1);
  filling = false;
  combo->setCurrentIndex(shared.depts.contains(shared.currentDept) ? shared.currentDept : -1);
}

}  // namespace kotori::pay
