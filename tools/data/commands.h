#pragma once
// The computing commands of kotori-data (withholding, timecard, payroll, ...).
// Each lives in its own file in tools/data/ and registers itself with one
// line:
//   static const kotori::tools::CommandRegistration reg{
//       "withholding", "withholding KIND AMOUNT DEPENDANTS PAYDATE", 4, 4, &run};
// run gets the arguments after the command's name and returns the exit
// status: 0 done, 1 a file is damaged or the data cannot give the answer,
// 2 usage error. Output goes to standard output as UTF-8. Every command
// checks its arguments with the checks below (DATAROOT, DEPT, a day, YEAR
// MONTH, a number), so that a bad one is refused alike everywhere with one
// line "COMMAND: why" on standard error, and names each damaged file it
// reads with reportDamaged.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/kinds.h"
#include "files/leftovers.h"
#include "files/options.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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
// Bytes already in UTF-8.
inline void printOut(const QByteArray& utf8) { std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stdout); }
inline void printErr(const QString& s) { std::fputs(s.toUtf8().constData(), stderr); }

// The base folder of a data folder named on the command line: the folder
// holding the data root, whether the data root itself or its base is named.
inline QString baseFolderOf(const QDir& root) {
  return root.exists(QLatin1String(files::kDataFolderName)) ? root.absolutePath()
                                                            : QFileInfo(root.absolutePath()).path();
}

// The shared argument checks. Each prints "COMMAND: why" on one line and
// returns the exit status (0 when the argument is good, 2 a usage error, 1
// for the department list that cannot be read).

// DATAROOT: an existing folder, the data root itself or its base.
inline int dataFolderArg(const char* command, const QString& text, files::DataFolder& folder) {
  const QDir root(text);
  if (text.isEmpty() || !root.exists()) {
    printErr(QStringLiteral("%1: %2: no such folder\n").arg(QLatin1String(command), text));
    return 2;
  }
  folder = files::DataFolder(baseFolderOf(root));
  // A recovery or an import cut short: the program's next start ends it;
  // until then the folder may hold old and new files side by side.
  if (files::replacePending(folder.dataRoot()))
    printErr(QStringLiteral("%1: warning: %2: a recovery or import was cut short while it replaced files; "
                            "the folder may hold old and new files mixed until the program starts on it again\n")
                 .arg(QLatin1String(command), folder.dataRoot()));
  return 0;
}

// A command that writes into the data folder holds it while it runs (a
// start of the program meanwhile waits for it, and leaves its temporaries
// alone); it writes only with that hold in hand, or where the file system
// keeps no locks, after saying so. Returns 1 (said so) when the folder is in
// use or cannot be held; claim lives as long as the writing.
inline int writeClaimArg(const char* command, const files::WriteClaim& claim) {
  const QString shown = QDir::toNativeSeparators(claim.dataRoot());
  if (claim.noLocks()) {
    printErr(QStringLiteral("%1: warning: %2 lies where files cannot be locked; "
                            "a running ことり帳 on it cannot be detected\n")
                 .arg(QLatin1String(command), shown));
    return 0;
  }
  if (claim.mayWrite()) return 0;
  printErr((claim.inUse() ? QStringLiteral("%1: %2 is in use by a running ことり帳; nothing was written\n")
                          : QStringLiteral("%1: %2 cannot be opened to be held; nothing was written\n"))
               .arg(QLatin1String(command), shown));
  return 1;
}

// A whole number of 1 to 9 ASCII digits within [min, max] (no sign, no
// spaces, no full-width digits).
inline bool parseNumber(const QString& text, int min, int max, int& out) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
  if (!digits.match(text).hasMatch()) return false;
  const int v = text.toInt();
  if (v < min || v > max) return false;
  out = v;
  return true;
}

// A year of four digits, 0100 to 9999 (the years the program's dates hold).
inline bool parseYear(const QString& text, int& out) { return text.size() == 4 && parseNumber(text, 100, 9999, out); }

// A day YYYY-MM-DD with a four-digit year as above: "-2026-01-01" or
// "2026-1-1" are not days.
inline bool parseDay(const QString& text, QDate& out) {
  static const QRegularExpression day(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
  const QRegularExpressionMatch m = day.match(text);
  int year = 0;
  if (!m.hasMatch() || !parseYear(m.captured(1), year)) return false;
  const QDate d(year, m.captured(2).toInt(), m.captured(3).toInt());
  if (!d.isValid()) return false;
  out = d;
  return true;
}

// A day argument; what names it in the message (DATE, START, ...).
inline int dayArg(const char* command, const char* what, const QString& text, QDate& out) {
  if (parseDay(text, out)) return 0;
  printErr(QStringLiteral("%1: %2 must be a day YYYY-MM-DD (years 0100 to 9999), not \"%3\"\n")
               .arg(QLatin1String(command), QLatin1String(what), text));
  return 2;
}

// YEAR MONTH: a year as above and a month 1 to 12.
inline int yearMonthArgs(const char* command, const QString& yearText, const QString& monthText, int& year,
                         int& month) {
  if (parseYear(yearText, year) && monthText.size() <= 2 && parseNumber(monthText, 1, 12, month)) return 0;
  printErr(QStringLiteral("%1: YEAR MONTH must be a year of four digits (0100 to 9999) and a month 1 to 12, not "
                          "\"%2\" \"%3\"\n")
               .arg(QLatin1String(command), yearText, monthText));
  return 2;
}

// A whole-number argument within [min, max]; what names it in the message.
inline int numberArg(const char* command, const char* what, const QString& text, int min, int max, int& out) {
  if (parseNumber(text, min, max, out)) return 0;
  printErr(QStringLiteral("%1: %2 must be a whole number %3 to %4, not \"%5\"\n")
               .arg(QLatin1String(command), QLatin1String(what))
               .arg(min)
               .arg(max)
               .arg(text));
  return 2;
}

// A department's folder can stand in the data root: its name fits a file
// system's 255 bytes, is not the name of one of the root's data files, and
// nothing but a folder stands there already.
inline bool departmentFolderCanExist(const files::DataFolder& folder, const QString& dept) {
  if (dept.toUtf8().size() > 255) return false;
  if (files::kindOfFile(dept, files::FileKind::Place::Root)) return false;
  const QFileInfo fi(folder.deptFolder(dept));
  return !fi.exists() || fi.isDir();
}

// The department argument DEPT of a command: listed in the data folder's
// misena.dat and usable as a folder name. 0 when it is, with the list read
// into depts and the department's place in it in index; else the message is
// printed and the exit status returned (1 misena.dat cannot be read, 2 no
// such department or one whose folder cannot exist).
inline int departmentArg(const char* command, const files::DataFolder& folder, const QString& dept,
                         files::DeptList& depts, int& index) {
  const QString name = QString::fromLatin1(command);
  if (!files::readDeptList(folder, depts).ok()) {
    printErr(QStringLiteral("%1: %2 cannot be read\n").arg(name, folder.rootFile(QStringLiteral("misena.dat"))));
    return 1;
  }
  index = static_cast<int>(depts.names.indexOf(dept));
  if (dept.isEmpty() || index < 0) {
    printErr(QStringLiteral("%1: no department \"%2\"\n").arg(name, dept));
    return 2;
  }
  if (!depts.isUsable(index)) {
    printErr(QStringLiteral("%1: %2 is not a valid folder name\n").arg(name, dept));
    return 2;
  }
  if (!departmentFolderCanExist(folder, dept)) {
    printErr(QStringLiteral("%1: the folder of department %2 cannot exist in %3\n").arg(name, dept, folder.dataRoot()));
    return 2;
  }
  return 0;
}

// The same for a command that needs only the check.
inline int checkDepartmentArg(const char* command, const files::DataFolder& folder, const QString& dept) {
  files::DeptList depts;
  int index = -1;
  return departmentArg(command, folder, dept, depts, index);
}

// Reads opt.dat (the tax rates and the other options) for a command. A
// missing file gives the options the program writes into a new one at its
// start (the law's tax rates with their dates). False when the file is
// damaged: what was read is in options, but no tax is to be computed over it.
inline bool readCommandOptions(const files::DataFolder& folder, files::OptionSet& options) {
  const files::ReadResult r = files::readOptions(folder, options);
  if (r.status == files::ReadResult::Status::Missing) options = files::parentDefaultOptions();
  return r.status != files::ReadResult::Status::Failed;
}

// Prints "COMMAND: PATH cannot be read" for each damaged file; 1 when there
// is any, else 0.
inline int reportDamaged(const char* command, const QStringList& damaged) {
  for (const QString& f : damaged) printErr(QStringLiteral("%1: %2 cannot be read\n").arg(QLatin1String(command), f));
  return damaged.isEmpty() ? 0 : 1;
}

}  // namespace kotori::tools
