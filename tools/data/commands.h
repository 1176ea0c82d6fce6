#pragma once
// The computing commands of kotori-data (withholding, timecard, payroll, ...).
// Each lives in its own file in tools/data/ and registers itself with one
// line:
//   static const kotori::tools::CommandRegistration reg{
//       "withholding", "withholding KIND AMOUNT DEPENDANTS PAYDATE", 4, 4, &run};
// run gets the arguments after the command's name and returns the exit
// status: 0 done, 1 a file is damaged or the data cannot give the answer,
// 2 usage error. Output goes to standard output as UTF-8.
#include "files/datafolder.h"
#include "files/deptlist.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace kotori::tools {

struct DataCommand {
  const char* name;
  const char* usage;  // the usage line without "kotori-data "
  int minArgs;
  int maxArgs;
  int (*run)(const QStringList& args);
};

inline std::vector<DataCommand>& dataCommands() {
  static std::vector<DataCommand> commands;
  return commands;
}

struct CommandRegistration {
  CommandRegistration(const char* name, const char* usage, int minArgs, int maxArgs,
                      int (*run)(const QStringList&)) {
    dataCommands().push_back({name, usage, minArgs, maxArgs, run});
  }
};

inline void printOut(const QString& s) { std::fputs(s.toUtf8().constData(), stdout); }
inline void printErr(const QString& s) { std::fputs(s.toUtf8().constData(), stderr); }

// The base folder of a data folder named on the command line: the folder
// holding the data root, whether the data root itself or its base is named.
inline QString baseFolderOf(const QDir& root) {
  return root.exists(QLatin1String(files::kDataFolderName)) ? root.absolutePath()
                                                            : QFileInfo(root.absolutePath()).path();
}

// The department argument DEPT of a command: listed in the data folder's
// misena.dat and usable as a folder name. 0 when it is; else the message is
// printed and the exit status returned (1 misena.dat cannot be read, 2 no
// such department).
inline int checkDepartmentArg(const char* command, const files::DataFolder& folder, const QString& dept) {
  const QString name = QString::fromLatin1(command);
  files::DeptList depts;
  if (!files::readDeptList(folder, depts).ok()) {
    printErr(QStringLiteral("%1: %2 cannot be read\n").arg(name, folder.rootFile(QStringLiteral("misena.dat"))));
    return 1;
  }
  const int index = static_cast<int>(depts.names.indexOf(dept));
  if (dept.isEmpty() || index < 0) {
    printErr(QStringLiteral("%1: no department %2\n").arg(name, dept));
    return 2;
  }
  if (!depts.isUsable(index)) {
    printErr(QStringLiteral("%1: %2 is not a valid folder name\n").arg(name, dept));
    return 2;
  }
  return 0;
}

}  // namespace kotori::tools
