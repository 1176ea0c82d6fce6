#pragma once
// Files that read as whole though they are not: department files as the
// program writes them, and from each the newcomers that must never replace
// it: every cut inside its last value (its line end included), and, for a
// file that starts with a list's count, that count lowered.
#include "files/attendance.h"
#include "files/cashbalances.h"
#include "files/closingdays.h"
#include "files/employees.h"
#include "files/fiscalclosing.h"
#include "files/menus.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace cuts_support {

struct WholeFile {
  QString name;  // in the department's folder
  QByteArray bytes;
  bool counted = false;  // its first line is the count of a list
};

// meibo.dat, a sif month, a cash-balance month, mbun.dat, simebi.dat and
// kesan.dat of a department, each with a last value of several characters.
inline std::vector<WholeFile> wholeDeptFiles() {
  using namespace kotori::files;
  std::vector<WholeFile> out;

  EmployeeTable staff;
  for (int i = 0; i < 3; ++i) {
    EmployeeRecord e;
    e.id = std::int16_t(107 + i);
    e.name = QStringLiteral("社員 %1").arg(i);
    e.wages.resize(2);
    e.breakEnds[1] = 0.5625;  // 13:30, the file's last value
    staff.employees.push_back(e);
  }
  out.push_back({QStringLiteral("meibo.dat"), kEmployeeFile.bytes(staff), true});

  AttendanceMonth month;
  for (std::int16_t id = 107; id < 110; ++id) {
    AttendanceRow row;
    row.employeeId = id;
    for (auto& day : row.days) day.clockInHour = 9;
    month.rows.push_back(row);
  }
  out.push_back({QStringLiteral("sif20076.dat"), kotori::files::attendanceBytes(month), true});

  CashBalanceList balances;
  balances.entries = {{1, 1, 120000}, {1, 2, 500000}};
  out.push_back({QStringLiteral("20076v.dat"), kCashBalanceFile.bytes(balances), true});

  MenuClassList classes;
  classes.classes = {{1, QStringLiteral("ドリンク")}, {2, QStringLiteral("お酒")}, {3, QStringLiteral("フード")}};
  out.push_back({QStringLiteral("mbun.dat"), kMenuClassesFile.bytes(classes), true});

  out.push_back({QStringLiteral("simebi.dat"), kClosingDaysFile.bytes(ClosingDays{20, 25, 20, 31}), false});
  out.push_back({QStringLiteral("kesan.dat"), kFiscalClosingFile.bytes(FiscalClosing{3, 31}), false});
  return out;
}

struct Newcomer {
  std::string what;
  QString name;
  QByteArray bytes;
};

// The last line of whole starts here.
inline qsizetype lastLineStart(const QByteArray& whole) { return whole.lastIndexOf('\n', whole.size() - 2) + 1; }

// Every cut of whole inside its last line: the value shortened, its quote
// or its line end lost.
inline void addCuts(const WholeFile& f, std::vector<Newcomer>& out) {
  for (qsizetype n = lastLineStart(f.bytes) + 1; n < f.bytes.size(); ++n)
    out.push_back({f.name.toStdString() + " cut to " + std::to_string(n) + " of " + std::to_string(f.bytes.size()),
                   f.name, f.bytes.left(n)});
}

// The count line of whole lowered to 0 and to one less.
inline void addLoweredCounts(const WholeFile& f, std::vector<Newcomer>& out) {
  const qsizetype end = f.bytes.indexOf("\r\n");
  const int count = f.bytes.left(end).toInt();
  for (int lowered : {0, count - 1})
    out.push_back({f.name.toStdString() + " count " + std::to_string(count) + " lowered to " + std::to_string(lowered),
                   f.name, QByteArray::number(lowered) + f.bytes.mid(end)});
}

inline std::vector<Newcomer> worseNewcomers(const std::vector<WholeFile>& files) {
  std::vector<Newcomer> out;
  for (const WholeFile& f : files) {
    addCuts(f, out);
    if (f.counted) addLoweredCounts(f, out);
  }
  return out;
}

}  // namespace cuts_support
