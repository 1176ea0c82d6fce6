#pragma once
// One run of kotori-data for the tests of its commands: the exit status and
// what it printed (UTF-8).
#include "files/datafolder.h"
#include "files/deptlist.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace datatool_support {

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

inline ToolRun tool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A misena.dat listing the departments named, in that order, as the
// commands need it to know a department.
inline void listDepartments(const kotori::files::DataFolder& folder, const QStringList& names) {
  kotori::files::DeptList depts;
  for (const QString& name : names) {
    kotori::files::DeptRecord rec;
    rec.name = name;
    rec.id = std::int16_t(depts.records.size() + 1);
    depts.records.push_back(rec);
  }
  kotori::files::buildSharedLists(depts);
  EXPECT_TRUE(kotori::files::writeDeptList(folder, depts).ok);
}

}  // namespace datatool_support
