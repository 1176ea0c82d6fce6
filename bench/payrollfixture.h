#pragma once
// The full department (bench/fixtures/fulldept.h) in a temporary data
// folder, for the payroll, annual and transfer benchmarks.
#include <QTemporaryDir>

#include "bench/fixtures/fulldept.h"

#include <utility>
#include <vector>

namespace kotori::bench {

struct FullDept {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  const QString dept = QStringLiteral("本店");
  std::vector<std::pair<int, int>> months;
  files::DeptList depts;

  explicit FullDept(int closingDay = 20, std::vector<std::pair<int, int>> workMonths = {{2007, 5}, {2007, 6}})
      : months(std::move(workMonths)), depts(writeFullDepartment(folder, dept, closingDay, months)) {}

  // Every file the lists read (the folder holds nothing else).
  QStringList inputFiles() const { return dataFiles(folder); }
};

}  // namespace kotori::bench
