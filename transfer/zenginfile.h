#pragma once
// The salary transfer file in the Zengin fixed-length format (全銀 給与振込 /
// 総合振込): one header record, one data record per paid employee, one
// trailer and one end record, each 120 one-byte characters in CP932.
//
// Who is paid, and in which order, is decided once (planTransfers) and read
// by the file, the transfer list CSV and `kotori-data transfer`:
// - each employee is matched to one bank and one branch of the bank database
//   by the kanji names the employee window stored; a name that fits two rows
//   is settled by the stored code, else the run stops and names the employee;
// - the fee (the receiver's) comes from the fee table by the codes actually
//   matched for the department and the employee (same branch, same bank,
//   another bank);
// - an employee without a bank or branch found, or whose net pay does not
//   exceed the fee, is not paid and is listed; an employee paid by hand
//   (手渡し) is not paid either and is listed apart with the net pay;
// - the paid come grouped by bank in bank order, then by branch in branch
//   order, then in employee-table order.
//
// Every field is checked before anything is written: a numeric field holds
// digits only and fits its width (never cut), a text field fits its width
// after the half-width narrowing and holds only the Zengin character set,
// and every record is 120 bytes in CP932. A failure names the header or the
// employee and the field.
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/transferfees.h"
#include "files/transferrecords.h"
#include "masters/bankdb.h"
#include "transfer/transferrun.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kotori::transfer {

namespace transferTexts {
inline const QString kTransferKindMissing = QStringLiteral(
    "振込みの種別(給与振込、相互振込等)が選択されていません。メイン画面の部署の設定のところで設定してください。");
inline const QString kHeaderError =
    QStringLiteral("データエラー　ヘッダーデータ部署の設定のところで全銀ヘッダーを確認してください");
inline const QString kAccountBlank = QStringLiteral("データエラー　口座番号にスペースがついています。ID：");
inline const QString kRecordError = QStringLiteral("データエラー　ID：");
inline const QString kFooterError = QStringLiteral("データエラー　フッターデータ");
inline const QString kPaidByHand = QStringLiteral("手渡し");
// The heading over those paid by hand in the not-paid grid.
inline const QString kByHandHeading = QStringLiteral("手渡し（振込みしません）");
inline const QString kByHandAmount = QStringLiteral("差引支給額");
}  // namespace transferTexts

// The rows of the bank database that a run reads: every bank in the bank
// query's order, and the branches of the banks asked for.
struct BankTables {
  std::vector<masters::Bank> banks;
  std::map<QString, std::vector<masters::Branch>> branches;  // by bank code ("0005")
};

// The banks, and the branches of every bank whose kanji name is in bankNames.
BankTables loadBankTables(masters::BankDatabase& db, const QStringList& bankNames);

// One account matched in the bank tables.
struct AccountMatch {
  enum class Status { Found, NoBank, NoBranch, Ambiguous };
  Status status = Status::NoBank;
  const masters::Bank* bank = nullptr;      // Found (and NoBranch: the bank)
  const masters::Branch* branch = nullptr;  // Found
  int bankIndex = -1;                       // in BankTables::banks
  int branchIndex = -1;                     // in the bank's branches
  QString problem;                          // Ambiguous: which name fits which rows
  bool found() const { return status == Status::Found; }
};

// The bank whose kanji name is bankName and, in it, the branch whose kanji
// name is branchName. A name that fits more than one row takes the row whose
// code is the stored code; when that does not settle it, Ambiguous.
AccountMatch matchAccount(const BankTables& tables, const QString& bankName, const QString& branchName,
                          const QString& storedBankCode, const QString& storedBranchCode);

// What a transfer is made from.
struct TransferSource {
  const files::DeptRecord* dept = nullptr;
  const files::EmployeeTable* employees = nullptr;
  // The payroll list's net pay by employee index (0 or missing for an
  // employee the list does not show; nullopt: the list has no net pay, the
  // tax table in force could not be read).
  const std::vector<std::optional<std::int64_t>>* netPays = nullptr;
  const files::TransferFeeTable* fees = nullptr;
  const BankTables* banks = nullptr;
  int feePattern = 0;  // 0..6, "パターン1" .. "パターン7"
};

// The fee of one transfer (TesuuKeisan): the fee table's value for the net
// pay under the pattern, in the column of the relation of the two accounts'
// bank and branch codes (compared as stored codes, "5" equal to "0005").
double transferFeeFor(const files::TransferFeeTable& fees, int pattern, std::int64_t netPay,
                      const QString& deptBankCode, const QString& deptBranchCode, const QString& bankCode,
                      const QString& branchCode);

struct PlannedTransfer {
  int employee = -1;  // index in the employee table
  AccountMatch match;
  std::int64_t netPay = 0;
  double fee = 0;
  std::int64_t amount = 0;  // floor(net pay − fee), above 0
};

// One row of the not-paid grid (Grid2).
struct NotPaidRow {
  int employee = -1;
  QString reason;   // empty, or 手渡し
  // 銀行名, 支店名, 口座番号・口座名義, 振り込み額 (net pay minus the fee), 従業員名.
  // An employee paid by hand: no account ("手渡し"), the net pay whole (no
  // fee: nothing is transferred), the name.
  std::array<QString, 5> cells;
};

struct TransferPlan {
  QString error;  // set when the run must stop (an ambiguous name, no net pay)
  AccountMatch deptMatch;
  QString deptBankCode, deptBranchCode;  // the codes the fees compare with
  std::vector<PlannedTransfer> transfers;  // file order
  std::vector<NotPaidRow> notPaid;         // employee-table order: a faulty account or too little pay
  std::vector<NotPaidRow> byHand;          // employee-table order: paid by hand, listed apart
  bool ok() const { return error.isEmpty(); }
};

TransferPlan planTransfers(const TransferSource& source);

// The states an employee's record takes when it is paid in a file: a first
// transfer not yet done (0) becomes 2, a changed account (1) becomes 2.
void markTransferred(files::EmployeeRecord& e);
// The data record's new code of an employee already marked: "1" while the
// first transfer is not confirmed, else "2" for a changed account, else "0".
QString newCodeOf(const files::EmployeeRecord& marked);

// A code as a plain number without its leading zeros: "0009" is "9".
QString plainNumberText(const QString& code);

struct TransferFile {
  QString error;     // the run's message when it stops; nothing is then to be written
  QByteArray bytes;  // the whole file, CP932: records of 120 bytes, each followed by CR LF with separators
  TransferPlan plan;
  TransferRunSummary summary;
  files::TransferRecordMonth records;
  bool ok() const { return error.isEmpty(); }
};

// Builds and checks the whole file. separators: a CR LF after every record, the end record
// included; without them nothing but the records.
TransferFile buildTransferFile(const TransferSource& source, const TransferDate& date, bool separators);

}  // namespace kotori::transfer
