// kotori-data worktime DATAROOT DEPT YEAR MONTH records|summary
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR and MONTH the work month.
// Prints the text of a CSV file of the payroll list for the accountant, as
// the list window builds it on opening that month: "records" the
// time-record list (タイムカード一覧), "summary" the second-style work summary
// (給料一覧第2方式). The text is printed as UTF-8 with its CR LF line ends;
// the file the window writes is this text in CP932 with one more CR LF.
// Exit status 1 (after the text) when a file of the month is damaged.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "pay/timerecordlist.h"
#include "pay/withholding.h"
#include "pay/worksummary.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QRegularExpression>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  QDir root(args[0]);
  if (!root.exists()) {
    tools::printErr(QStringLiteral("worktime: %1: no such folder\n").arg(args[0]));
    return 2;
  }
  const QString& kind = args[4];
  if (kind != QLatin1String("records") && kind != QLatin1String("summary")) {
    tools::printErr(QStringLiteral("worktime: the last argument is records or summary\n"));
    return 2;
  }
  QString base = root.exists(QLatin1String(files::kDataFolderName)) ? root.absolutePath()
                                                                      : QFileInfo(root.absolutePath()).path();
  const files::DataFolder folder(base);
  static const QRegularExpression year(QStringLiteral("^\\d{4}$")), month(QStringLiteral("^\\d{1,2}$"));
  if (!year.match(args[2]).hasMatch() || !month.match(args[3]).hasMatch() || args[3].toInt() < 1 ||
      args[3].toInt() > 12) {
    tools::printErr(QStringLiteral("worktime: YEAR MONTH must be a year and a month 1 to 12\n"));
    return 2;
  }
  files::DeptList depts;
  if (!files::readDeptList(folder, depts).ok()) {
    tools::printErr(QStringLiteral("worktime: misena.dat cannot be read in %1\n").arg(folder.dataRoot()));
    return 1;
  }
  const int index = static_cast<int>(depts.names.indexOf(args[1]));
  if (index < 0) {
    tools::printErr(QStringLiteral("worktime: no department %1\n").arg(args[1]));
    return 2;
  }
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(folder, depts, index);
  if (!dept.error.isEmpty()) {
    tools::printErr(dept.error + QLatin1Char('\n'));
    return 1;
  }
  const pay::PayrollMonth m = pay::loadPayrollMonth(folder, dept, args[2].toInt(), args[3].toInt());
  const pay::PayrollInputs in = pay::payrollInputs(dept, m, pay::WithholdingTables::installed());
  const pay::PayrollTable t = pay::buildPayrollTable(in);
  tools::printOut(kind == QLatin1String("records") ? pay::timeRecordCsv(pay::buildTimeRecordList(in, t))
                                                   : pay::workSummaryCsv(t));

  int status = 0;
  for (const QString& f : dept.damaged + m.damaged) {
    tools::printErr(QStringLiteral("worktime: %1 cannot be read\n").arg(f));
    status = 1;
  }
  return status;
}

const tools::CommandRegistration reg{"worktime", "worktime DATAROOT DEPT YEAR MONTH records|summary", 5, 5, &run};

}  // namespace
