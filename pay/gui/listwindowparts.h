#pragma once
// What the pay list windows (給料一覧, 給料一覧(当日), 年間給料, 個人年間給料)
// share: the department choice Combo1 filled from the shared list, the
// department read with its messages, and the message naming damaged files.
#include "files/sharedstate.h"
#include "pay/payrollsource.h"
#include "ui/dialogs.h"

#include <QStringList>

class QComboBox;

namespace kotori::pay {

// "次のファイルが壊れているため読めません。読めた分で一覧を作ります。" with the
// files, one a line, as a warning; nothing when there are none.
void warnDamagedFiles(ui::Dialogs& dialogs, const QStringList& files);

// The department at index read afresh; a department that cannot be read is
// said in its own message, damaged files of a readable one are named.
PayrollDepartment readListDepartment(const files::SharedState& shared, ui::Dialogs& dialogs, int index);

// Combo1 filled with the departments, with `filling` set meanwhile so that
// the fill is no choice of the user's; then the current department is
// chosen (none when it is not listed), which runs the window's choice.
void fillDepartmentChoice(QComboBox* combo, const files::SharedState& shared, bool& filling);

}  // namespace kotori::pay
