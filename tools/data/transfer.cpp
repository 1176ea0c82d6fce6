// kotori-data transfer DATAROOT DEPT YEAR MONTH --date MMDD --fee-pattern N
//                      [--separators] [--bank-db FILE] OUT
//   DATAROOT the data folder (hnkotori) or the folder holding it, DEPT a
//   department of its misena.dat, YEAR and MONTH the payroll list's month,
//   MMDD the transfer date, N the fee pattern 1 to 7 (パターン1 .. パターン7),
//   --separators a CR LF after every record, FILE the bank database (default:
//   the program's own, read only), OUT the transfer file to write.
// Writes the Zengin transfer file exactly as 全銀データ作成 of the payroll
// list writes it with those answers: the net pays of the list, the fee table
// of fkts.dat, the same selection, order and checks. The employees it does
// not pay are listed on standard error. Exit status 1 with the run's message
// when the file cannot be made (nothing is written) or a data file is
// damaged. No data file and no byte of the bank database is changed.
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
#include <QDateTime>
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
  static const QRegularExpression dateRe(QStringLiteral("^([0-9]{2})([0-9]{2})$")), patternRe(QStringLiteral("^[1-7]$"));
  int year = 0, month = 0;
  if (const int s = tools::yearMonthArgs("transfer", positional[2], positional[3], year, month)) return s;
  const auto dm = dateRe.match(date);
  if (!dm.hasMatch()) return usage(QStringLiteral("--date MMDD is needed (for example 0625)"));
  if (!patternRe.match(pattern).hasMatch()) return usage(QStringLiteral("--fee-pattern must be 1 to 7"));
  transfer::TransferDate when;
  when.month = dm.captured(1).toInt();
  when.day = dm.captured(2).toInt();
  when.year = transfer::transferYear(year, month, when.month, when.day);
  if (!QDate(when.year, when.month, when.day).isValid())
    return usage(QStringLiteral("--date %1 is not a day of %2").arg(date).arg(when.year));

  files::DataFolder folder;
  if (const int s = tools::dataFolderArg("transfer", positional[0], folder)) return s;
  files::DeptList depts;
  int index = -1;
  if (const int s = tools::departmentArg("transfer", folder, positional[1], depts, index)) return s;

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
  } else {
    bankDb = masters::BankDatabase::pathInUse();
  }
  // Read only: the command changes no byte of the database (an older one
  // is upgraded by the program's start alone). Its shared-name search falls
  // back to grouping the names, as for a seed.
  banks = std::make_unique<masters::BankDatabase>(bankDb, QString(), QStringLiteral("transfer-tool"));
  banks->setReadOnly(true);
  // The department and the month exactly as the payroll list loads them.
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(folder, depts, index);
  if (!dept.error.isEmpty()) {
    tools::printErr(dept.error + QLatin1Char('\n'));
    return 1;
  }
  const pay::PayrollMonth m = pay::loadPayrollMonth(folder, dept, year, month);
  QStringList damaged = dept.damaged + m.damaged;
  files::TransferFeeTable fees;
  if (files::readTransferFees(folder, fees).status == files::ReadResult::Status::Failed)
    damaged << folder.rootFile(QStringLiteral("fkts.dat"));
  if (const int status = tools::reportDamaged("transfer", damaged)) return status;
  if (bankDb.isEmpty()) {
    tools::printErr(QStringLiteral("transfer: there is no bank database yet (the program makes it at its start); "
                                   "name one with --bank-db\n"));
    return 1;
  }
  if (!banks->open()) {
    tools::printErr(QStringLiteral("transfer: the bank database cannot be opened: %1\n").arg(banks->lastError()));
    return 1;
  }
  pay::PayrollInputs inputs = pay::payrollInputs(dept, m, pay::WithholdingTables::installed());
  inputs.now = pay::presentMoment();
  const pay::PayrollTable table = pay::buildPayrollTable(inputs);
  // Days whose stamps do not pair are paid as they stand: each is named.
  for (const QString& line : pay::exceptionLines(pay::payrollExceptions(table)))
    tools::printErr(QStringLiteral("stamp exception: %1\n").arg(line));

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
  if (const files::WriteResult w = files::writeBytes(positional[4], file.bytes); !w.ok) {
    // The reason, when it is what stands at OUT: a link is never followed.
    const QFileInfo at(positional[4]);
    const QString why = at.isSymLink()                   ? QStringLiteral("it is a symbolic link")
                        : at.exists() && !at.isFile()    ? QStringLiteral("it is not a regular file")
                        : at.isFile() && !at.isWritable() ? QStringLiteral("it is write-protected")
                                                          : w.message;
    tools::printErr(QStringLiteral("transfer: %1 cannot be written: %2\n").arg(positional[4], why));
    return 1;
  }
  for (const transfer::NotPaidRow& r : file.plan.notPaid)
    tools::printErr(QStringLiteral("not paid: %1\n").arg(QStringList(r.cells.begin(), r.cells.end()).join(QLatin1Char('\t'))));
  for (const transfer::NotPaidRow& r : file.plan.byHand)
    tools::printErr(QStringLiteral("paid by hand: %1\t%2\n").arg(r.cells[4], r.cells[3]));
  tools::printOut(QStringLiteral("%1 transfers, %2 yen\n").arg(file.summary.transferCount).arg(file.summary.transferTotal));
  return 0;
}

const tools::CommandRegistration reg{
    "transfer", "transfer DATAROOT DEPT YEAR MONTH --date MMDD --fee-pattern N [--separators] [--bank-db FILE] OUT", 9,
    12, &run};

}  // namespace
