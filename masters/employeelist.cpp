/*
 * Builds the lines of the department's employee list, edits the table behind them and saves it
 * together with the ID counters. Moves and removals take table slots, so the slots from
 * employeeListLines must be fetched again after any edit, and after a save that drops blank names.
 */
#include "masters/employeelist.h"

#include "masters/employeeedit.h"
#include "ui/listeditor.h"

#include <algorithm>

namespace kotori::masters {

EmployeeListLines employeeListLines(const files::EmployeeTable& table) {
  EmployeeListLines lines;
  for (int i = 0; i < table.count(); ++i) {
    const auto& e = table.employees[static_cast<std::size_t>(i)];
    lines.all.append(e.name);
    if (e.retired == 0) {
      lines.inService.append(e.name);
      lines.inServiceSlots.push_back(i);
    }
  }
  return lines;
}

int moveEmployee(files::EmployeeTable& table, int index, ListMove move) {
  auto& v = table.employees;
  const int n = table.count();
  if (index < 0 || index >= n) return -1;
  int to = index;
  switch (move) {
    case ListMove::Up: to = index > 0 ? index - 1 : index; break;
    case ListMove::Down: to = index < n - 1 ? index + 1 : index; break;
    case ListMove::Top: to = 0; break;
    case ListMove::Bottom: to = n - 1; break;
  }
  ui::moveWithin(v, index, to);
  return to;
}

bool removeEmployee(files::EmployeeTable& table, int index) {
  if (index < 0 || index >= table.count()) return false;
  table.employees.erase(table.employees.begin() + index);
  return true;
}

int dropBlankNames(files::EmployeeTable& table) {
  const auto before = table.employees.size();
  std::erase_if(table.employees, [](const files::EmployeeRecord& e) { return isBlankName(e.name); });
  return static_cast<int>(before - table.employees.size());
}

EmployeeListSave saveEmployeeList(const files::DataFolder& folder, const QString& deptName,
                                  files::EmployeeTable& table, const files::IdCounters& counters,
                                  const EmployeeListSaveRules& rules) {
  EmployeeListSave result;
  if (rules.writeEmployees) {
    // Shortens the caller's table before writing, so memory and file hold the same records.
    // Without writeEmployees this rule has no effect.
    if (rules.dropBlankNames) result.dropped = dropBlankNames(table);
    folder.ensureDeptFolder(deptName);
    if (!files::writeEmployees(folder, deptName, table)) {
      const QString path = folder.deptFile(deptName, QStringLiteral("meibo.dat"));
      // An empty path would give the user nothing to read, so the department and file name stand
      // in for it.
      result.failedPaths.append(path.isEmpty() ? deptName + QStringLiteral("/meibo.dat") : path);
    }
  }
  files::IdCounters onDisk;
  // Only the read status matters; the values read are discarded. A Failed status skips the write
  // without adding to failedPaths, so ok() does not reveal it.
  if (rules.keepUnreadableCounters &&
      files::readIdCounters(folder, onDisk).status == files::ReadResult::Status::Failed)
    return result;
  if (!files::writeIdCounters(folder, counters)) result.failedPaths.append(folder.rootFile(QStringLiteral("ttid.dat")));
  return result;
}

}  // namespace kotori::masters
