#pragma once
// The arguments DATAROOT DEPT YEAR MONTH of the payroll list's commands
// (payroll, worktime), read once: the department and its month loaded as
// the payroll list window loads them.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "tools/data/commands.h"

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
  LoadedPayrollMonth out;
  int year = 0, month = 0;
  files::DeptList depts;
  int index = -1;
  if ((*status = dataFolderArg(command, args[0], out.folder)) != 0 ||
      (*status = yearMonthArgs(command, args[2], args[3], year, month)) != 0 ||
      (*status = departmentArg(command, out.folder, args[1], depts, index)) != 0)
    return std::nullopt;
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
