/*
 * Names, reads and writes the file that keeps a department's transfer run for one month.
 * transferRecordPath builds the path that callers hand to the read and write functions; both go
 * through one layout, so reordering its fields changes what is read as well as what is written.
 */
#include "files/transferrecords.h"

namespace kotori::files {

QString transferRecordFileName(int year, int month) { return monthFileName(QString(), year, month, QStringLiteral("kt.dat")); }

QString transferRecordPath(const DataFolder& folder, const QString& deptName, int year, int month) {
  return folder.deptFile(deptName, transferRecordFileName(year, month));
}

const Layout<TransferRecordMonth>& transferRecordLayout() {
  static const Layout<TransferRecordMonth> layout = [] {
    using R = TransferRecord;
    Layout<R> row;
    row.field("EmployeeId", &R::employeeId)
        .field("NetPay", &R::netPay)
        .field("Fee", &R::fee)
        .field("TransferAmount", &R::transferAmount)
        .field("BankCode", &R::bankCode)
        .field("BranchCode", &R::branchCode);
    Layout<TransferRecordMonth> m;
    m.emptiesTarget();
    // The count comes before the rows because it tells how many follow: two records make 1 + 2 * 6
    // = 13 values.
    m.count("Count", ValueType::Long, &TransferRecordMonth::records, kMaxTransferRecords);
    m.entries("Records", &TransferRecordMonth::records, row);
    return m;
  }();
  return layout;
}

constexpr DataFile<TransferRecordMonth> kTransferRecordFile{
    .name = "kt", .description = "kept salary transfer run of a payroll month", .place = FileKind::Place::Department,
    .namePattern = "\\d{4}\\d{1,2}kt\\.dat", .layout = transferRecordLayout};

ReadResult readTransferRecords(const QString& path, TransferRecordMonth& month) {
  return kTransferRecordFile.read(path, month);
}

WriteResult writeTransferRecords(const QString& path, const TransferRecordMonth& month) {
  // Checked before the write starts, so a refused month leaves an existing file as it was; 10001
  // rows pass, 10002 do not.
  if (month.count() > kMaxTransferRecords)
    return {false, QStringLiteral("%1 rows, at most %2 fit").arg(month.count()).arg(kMaxTransferRecords)};
  return kTransferRecordFile.write(path, month);
}

}  // namespace kotori::files
