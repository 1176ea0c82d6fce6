#pragma once
// The arguments DATAROOT DEPT YEAR MONTH of the payroll list's commands
// (payroll, worktime), read once: the department and its month loaded as
// the payroll list window loads them.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace kotori::tools {

struct LoadedPayrollMonth {
  files::DataFolder folder;
  pay::PayrollDepartment dept;
  pay::PayrollMonth month;
};

// args[0..3] are DATAROOT DEPT YEAR MONTH. Nothing, with the message printed
// and *status the exit status (2 usage, 1 unreadable), when they do not load.
// The folder and the department only (month left empty), for commands that
// do not need the month's pay.
inline std::optional<LoadedPayrollMonth> loadPayrollDepartmentArgs(const char* command, const QStringList& args,
                                                                   int* status) {
  const QString name = QString::fromLatin1(command);
  const auto fail = [&](int code, const QString& text) {
    printErr(name + QStringLiteral(": ") + text + QLatin1Char('\n'));
    *status = code;
    return std::nullopt;
  };
  QDir root(args[0]);
  if (!root.exists()) return fail(2, QStringLiteral("%1: no such folder").arg(args[0]));
  LoadedPayrollMonth out{files::DataFolder(baseFolderOf(root)), {}, {}};
  static const QRegularExpression year(QStringLiteral("^\\d{4}$")), month(QStringLiteral("^\\d{1,2}$"));
  if (!year.match(args[2]).hasMatch() || !month.match(args[3]).hasMatch() || args[3].toInt() < 1 ||
      args[3].toInt() > 12)
    return fail(2, QStringLiteral("YEAR MONTH must be a year and a month 1 to 12"));
  files::DeptList depts;
  if (!files::readDeptList(out.folder, depts).ok())
    return fail(1, QStringLiteral("misena.dat cannot be read in %1").arg(out.folder.dataRoot()));
  const int index = static_cast<int>(depts.names.indexOf(args[1]));
  if (index < 0) return fail(2, QStringLiteral("no department %1").arg(args[1]));
  out.dept = pay::readPayrollDepartment(out.folder, depts, index);
  if (!out.dept.error.isEmpty()) {
    printErr(out.dept.error + QLatin1Char('\n'));
    *status = 1;
    return std::nullopt;
  }
  return out;
}

// The same with the month's pay loaded.
inline std::optional<LoadedPayrollMonth> loadPayrollMonthArgs(const char* command, const QStringList& args,
                                                              int* status) {
  std::optional<LoadedPayrollMonth> out = loadPayrollDepartmentArgs(command, args, status);
  if (out) out->month = pay::loadPayrollMonth(out->folder, out->dept, args[2].toInt(), args[3].toInt());
  return out;
}

}  // namespace kotori::tools
