// kotori-data roster DATAROOT DEPT [SORT [DATE]]
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, SORT one of stored (the default), number,
//   reading, address, DATE the day whose hourly wage is shown (YYYY-MM-DD,
//   default today).
// Prints the department's roster as its CSV file holds it (UTF-8 here), read
// from meibo.dat, jpt.dat and Sitem.dat and sorted exactly as the 名簿一覧
// window does. Exit status 1 (after the list) when one of those files is
// damaged.
#include "files/addresstree.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "roster/roster.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  files::DataFolder folder;
  if (const int s = tools::dataFolderArg("roster", args[0], folder)) return s;

  roster::RosterSort sort = roster::RosterSort::Stored;
  const QString sortName = args.size() > 2 ? args[2] : QStringLiteral("stored");
  if (sortName == QLatin1String("number")) sort = roster::RosterSort::ByNumber;
  else if (sortName == QLatin1String("reading")) sort = roster::RosterSort::ByReading;
  else if (sortName == QLatin1String("address")) sort = roster::RosterSort::ByAddress;
  else if (sortName != QLatin1String("stored")) {
    tools::printErr(QStringLiteral("roster: SORT must be stored, number, reading or address\n"));
    return 2;
  }
  QDate today = QDate::currentDate();
  if (args.size() > 3)
    if (const int s = tools::dayArg("roster", "DATE", args[3], today)) return s;
  if (const int s = tools::checkDepartmentArg("roster", folder, args[1])) return s;

  QStringList damaged;
  auto note = [&damaged](const files::ReadResult& r, const QString& path) {
    if (r.status == files::ReadResult::Status::Failed) damaged << path;
  };
  files::EmployeeTable employees;
  note(files::readEmployees(folder, args[1], employees), folder.deptFile(args[1], QStringLiteral("meibo.dat")));
  roster::RosterContext ctx;
  ctx.deptName = args[1];
  ctx.today = today;
  note(files::readEmploymentForms(folder, args[1], ctx.forms), folder.deptFile(args[1], QStringLiteral("jpt.dat")));
  files::AddressTree tree;
  if (const QString bad = roster::readSortAddresses(folder, tree); !bad.isEmpty()) damaged << bad;

  const auto rows = roster::rosterRows(employees, roster::rosterOrder(employees, sort, tree), ctx);
  tools::printOut(roster::rosterCsv(ctx.deptName, rows).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  return tools::reportDamaged("roster", damaged);
}

const tools::CommandRegistration reg{"roster", "roster DATAROOT DEPT [stored|number|reading|address [DATE]]", 2, 4,
                                     &run};

}  // namespace
