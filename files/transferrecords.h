#pragma once
// <y><m>kt.dat: the transferred amounts of a department's last kept salary
// transfer run for one payroll month, one TransferRecord per data record of
// the transfer file, in file order.
//
// The file is the row count (a Long), then six lines a row: EmployeeId
// (Long), NetPay, Fee, TransferAmount (Singles, yen), BankCode, BranchCode
// (Integers: the receiving bank's and branch's codes as numbers). A run with
// nobody paid is the single line "0". Each kept run replaces the month's file.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxTransferRecords = 10001;

struct TransferRecord {
  std::int32_t employeeId = 0;
  float netPay = 0;
  float fee = 0;
  float transferAmount = 0;  // whole part of net pay minus fee
  std::int16_t bankCode = 0;
  std::int16_t branchCode = 0;
  bool operator==(const TransferRecord&) const = default;
};

struct TransferRecordMonth {
  std::vector<TransferRecord> records;  // TransferRecords; its size is TransferRecordCount
  int count() const { return static_cast<int>(records.size()); }
  bool operator==(const TransferRecordMonth&) const = default;
};

// year + month without a leading zero + "kt.dat": 20076kt.dat, 200712kt.dat.
QString transferRecordFileName(int year, int month);
// The file of a department's month; empty when the name is not a folder name.
QString transferRecordPath(const DataFolder& folder, const QString& deptName, int year, int month);

// Strict throughout; the reader empties the month first.
const Layout<TransferRecordMonth>& transferRecordLayout();
extern const DataFile<TransferRecordMonth> kTransferRecordFile;

ReadResult readTransferRecords(const QString& path, TransferRecordMonth& month);
// Through a temporary file renamed into place. Refused, nothing written, for
// more than 10,001 rows.
WriteResult writeTransferRecords(const QString& path, const TransferRecordMonth& month);

}  // namespace kotori::files
