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
#include "tools/data/payrollmonth.h"

#include <QDir>
#include <QRegularExpression>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  const QString& kind = args[4];
  if (kind != QLatin1String("records") && kind != QLatin1String("summary")) {
    tools::printErr(QStringLiteral("worktime: the last argument is records or summary\n"));
    return 2;
  }
  int loadStatus = 0;
  const std::optional<tools::LoadedPayrollMonth> loaded = tools::loadPayrollMonthArgs("worktime", args, &loadStatus);
  if (!loaded) return loadStatus;
  const pay::PayrollDepartment& dept = loaded->dept;
  const pay::PayrollMonth& m = loaded->month;
  const pay::PayrollInputs in = pay::payrollInputs(dept, m, pay::WithholdingTables::installed());
  const pay::PayrollTable t = pay::buildPayrollTable(in);
  tools::printOut(kind == QLatin1String("records") ? pay::timeRecordCsv(pay::buildTimeRecordList(in, t))
                                                   : pay::workSummaryCsv(t));

  const int status = tools::reportDamaged("worktime", dept.damaged + m.damaged);
  for (const QString& p : pay::periodLoadTexts(m.period)) tools::printErr(p + QLatin1Char('\n'));
  return status;
}

const tools::CommandRegistration reg{"worktime", "worktime DATAROOT DEPT YEAR MONTH records|summary", 5, 5, &run};

}  // namespace
