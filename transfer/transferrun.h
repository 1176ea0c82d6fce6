#pragma once
// What a salary transfer run hands to its outputs: the statement print and
// the cover sheet read it, the run fills it (emptied at the start of each run).

#include <QString>

#include <cstdint>
#include <vector>

namespace kotori::transfer {

// The day the bank is to move the money. The year is the one in which that
// month and day next falls from the payroll list's month (a December list
// paid on 10 January is paid in January of the next year).
struct TransferDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

// One data record of the transfer file just written, as ten texts already
// cut and converted by the run.
struct StatementRow {
  QString bankName;       // kanji, first 5 characters
  QString bankCode;       // plain number, no leading zeros
  QString branchName;     // kanji, first 5 characters
  QString branchCode;     // plain number, no leading zeros
  QString accountType;    // "普通", "当座", "貯蓄" or the stored text
  QString accountNumber;
  QString holder;         // kana, first 12 characters
  QString netPay;         // plain numbers
  QString fee;
  QString amount;         // net pay minus fee
};

// The last run of a payroll list window, in data-record order.
struct TransferRunSummary {
  std::vector<StatementRow> rows;
  std::int64_t transferCount = 0;  // data records written
  std::int64_t netPayTotal = 0;    // yen
  std::int64_t feeTotal = 0;
  std::int64_t transferTotal = 0;
  TransferDate date;
};

}  // namespace kotori::transfer
