// kotori-data transfer DATAROOT DEPT YEAR MONTH --date MMDD --fee-pattern N
//                      [--separators] [--bank-db FILE] OUT
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR and MONTH the payroll list's month,
//   MMDD the transfer date, N the fee pattern 1 to 7 (パターン1 .. パターン7),
//   --separators a CR after every record, FILE the bank database (default:
//   the program's own), OUT the transfer file to write.
// Writes the Zengin transfer file exactly as 全銀データ作成 of the payroll
// list writes it with those answers: the net pays of the list, the fee table
// of fkts.dat, the same selection, order and checks. The employees it does
// not pay are listed on standard error. Exit status 1 with the run's message
// when the file cannot be made (nothing is written) or a data file is
// damaged. No data file is changed.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/io.h"
#include "files/transferfees.h"
#include "masters/bankdb.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "pay/withholding.h"
#include "tools/data/commands.h"
#include "transfer/transferflow.h"
#include "transfer/zenginfile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace {

using namespace kotori;

int usage(const QString& why) {
  tools::printErr(QStringLiteral("transfer: %1\n").arg(why));
  return 2;
}

int run(const QStringList& args) {
  QStringList positional;
  QString date, pattern, bankDb;
  bool separators = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--separators")) {
      separators = true;
    } else if (a == QLatin1String("--date") || a == QLatin1String("--fee-pattern") || a == QLatin1String("--bank-db")) {
      if (i + 1 >= args.size()) return usage(QStringLiteral("%1 needs a value").arg(a));
      (a == QLatin1String("--date") ? date : a == QLatin1String("--fee-pattern") ? pattern : bankDb) = args[++i];
    } else if (a.startsWith(QLatin1String("--"))) {
      return usage(QStringLiteral("unknown option %1").arg(a));
    } else {
      positional << a;
    }
  }
  if (positional.size() != 5) return usage(QStringLiteral("DATAROOT DEPT YEAR MONTH and OUT are needed"));
  static const QRegularExpression yearRe(QStringLiteral("^\\d{4}$")), monthRe(QStringLiteral("^\\d{1,2}$")),
      dateRe(QStringLiteral("^(\\d{2})(\\d{2})$")), patternRe(QStringLiteral("^[1-7]$"));
  const int year = positional[2].toInt(), month = positional[3].toInt();
  if (!yearRe.match(positional[2]).hasMatch() || !monthRe.match(positional[3]).hasMatch() || month < 1 || month > 12)
    return usage(QStringLiteral("YEAR MONTH must be a year and a month 1 to 12"));
  const auto dm = dateRe.match(date);
  if (!dm.hasMatch()) return usage(QStringLiteral("--date MMDD is needed (for example 0625)"));
  if (!patternRe.match(pattern).hasMatch()) return usage(QStringLiteral("--fee-pattern must be 1 to 7"));
  transfer::TransferDate when;
  when.month = dm.captured(1).toInt();
  when.day = dm.captured(2).toInt();
  when.year = transfer::transferYear(year, month, when.month, when.day);
  if (!QDate(when.year, when.month, when.day).isValid())
    return usage(QStringLiteral("--date %1 is not a day of %2").arg(date).arg(when.year));

  QDir root(positional[0]);
  if (!root.exists()) return usage(QStringLiteral("%1: no such folder").arg(positional[0]));
  const QString base = tools::baseFolderOf(root);
  const files::DataFolder folder(base);
  files::DeptList depts;
  if (!files::readDeptList(folder, depts).ok()) {
    tools::printErr(QStringLiteral("transfer: misena.dat cannot be read in %1\n").arg(folder.dataRoot()));
    return 1;
  }
  const int index = static_cast<int>(depts.names.indexOf(positional[1]));
  if (index < 0) return usage(QStringLiteral("no department %1").arg(positional[1]));

  // A connection of the command's own (the process's static one would be
  // closed after Qt's database registry is gone).
  std::unique_ptr<masters::BankDatabase> banks;
  if (!bankDb.isEmpty()) {
    if (!QFileInfo(bankDb).isFile()) return usage(QStringLiteral("%1: no such bank database").arg(bankDb));
    // Opening any other file (an empty one too) would make it a new, empty
    // database.
    QFile probe(bankDb);
    if (!probe.open(QIODevice::ReadOnly) || probe.read(16) != QByteArray("SQLite format 3", 16))
      return usage(QStringLiteral("%1: not a bank database (SQLite)").arg(bankDb));
    banks = std::make_unique<masters::BankDatabase>(bankDb, QString(), QStringLiteral("transfer-tool"));
  } else {
    banks = std::make_unique<masters::BankDatabase>(masters::BankDatabase::defaultPath(),
                                                    masters::BankDatabase::defaultSeedPath(),
                                                    QStringLiteral("transfer-tool"));
  }
  if (!banks->open()) {
    tools::printErr(QStringLiteral("transfer: the bank database cannot be opened: %1\n").arg(banks->lastError()));
    return 1;
  }

  // The department and the month exactly as the payroll list loads them.
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(folder, depts, index);
  if (!dept.error.isEmpty()) {
    tools::printErr(dept.error + QLatin1Char('\n'));
    return 1;
  }
  const pay::PayrollMonth m = pay::loadPayrollMonth(folder, dept, year, month);
  int status = 0;
  for (const QString& f : dept.damaged + m.damaged) {
    tools::printErr(QStringLiteral("transfer: %1 cannot be read\n").arg(f));
    status = 1;
  }
  files::TransferFeeTable fees;
  const files::ReadResult feeRead = files::readTransferFees(folder, fees);
  if (feeRead.status == files::ReadResult::Status::Failed) {
    tools::printErr(QStringLiteral("transfer: %1 cannot be read\n").arg(folder.rootFile(QStringLiteral("fkts.dat"))));
    status = 1;
  }
  if (status != 0) return status;
  const pay::PayrollTable table = pay::buildPayrollTable(pay::payrollInputs(dept, m, pay::WithholdingTables::installed()));

  QStringList bankNames{depts.records[size_t(index)].bankName};
  for (const files::EmployeeRecord& e : dept.pay.roster.employees) bankNames << e.bankName;
  const transfer::BankTables tables = transfer::loadBankTables(*banks, bankNames);
  transfer::TransferSource source;
  source.dept = &depts.records[size_t(index)];
  source.employees = &dept.pay.roster;
  source.netPays = &table.netPays;
  source.fees = &fees;
  source.banks = &tables;
  source.feePattern = pattern.toInt() - 1;
  const transfer::TransferFile file = transfer::buildTransferFile(source, when, separators);
  if (!file.ok()) {
    tools::printErr(file.error + QLatin1Char('\n'));
    return 1;
  }
  if (!files::writeBytes(positional[4], file.bytes).ok) {
    tools::printErr(QStringLiteral("transfer: %1 cannot be written\n").arg(positional[4]));
    return 1;
  }
  for (const transfer::NotPaidRow& r : file.plan.notPaid)
    tools::printErr(QStringLiteral("not paid: %1\n").arg(QStringList(r.cells.begin(), r.cells.end()).join(QLatin1Char('\t'))));
  tools::printOut(QStringLiteral("%1 transfers, %2 yen\n").arg(file.summary.transferCount).arg(file.summary.transferTotal));
  return 0;
}

const tools::CommandRegistration reg{
    "transfer", "transfer DATAROOT DEPT YEAR MONTH --date MMDD --fee-pattern N [--separators] [--bank-db FILE] OUT", 9,
    12, &run};

}  // namespace
