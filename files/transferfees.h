#pragma once
// fkts.dat: the bank-transfer fee table, and the fee look-up of the transfer
// run.
//
// The table has 6 columns by 41 rows of Singles. Rows 0 to 34 hold seven
// patterns of five brackets: pattern p (shown "パターン1" to "パターン7") uses
// rows 5p to 5p + 4. Column 1 is the bracket's amount bound (brackets 0 to 3
// hold amounts below it, "円未満"; bracket 4 is the rest, "円以上"), columns 2,
// 3 and 4 the fees to the same branch, another branch of the same bank and
// another bank. Column 0, column 5 and rows 35 to 40 are only carried.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kotori::files {

inline constexpr int kFeeColumns = 6;
inline constexpr int kFeeRows = 41;
inline constexpr int kFeePatterns = 7;
inline constexpr int kFeeBrackets = 5;

struct TransferFeeTable {
  // TransferFees, column by column as the file holds it: fees[c][r].
  std::array<std::array<float, kFeeRows>, kFeeColumns> fees{};

  // Cell (column, row); nothing outside the table.
  std::optional<float> cell(int column, int row) const;
  bool setCell(int column, int row, float value);
  bool operator==(const TransferFeeTable&) const = default;
};

// Where the receiving account is, seen from the department's own account.
enum class AccountRelation {
  SameBranch,         // 同行同一店: column 2
  SameBankOtherBranch,  // 同行他支店: column 3
  OtherBank,          // 他行: column 4
};

// By exact text equality of the codes (an empty code equals an empty code):
// another bank when the bank codes differ, else another branch when the
// branch codes differ, else the same branch.
AccountRelation accountRelation(const QString& deptBankCode, const QString& deptBranchCode,
                                const QString& bankCode, const QString& branchCode);

// The fee of a transfer of amount yen under pattern (0 to 6): the first of
// brackets 0 to 3 whose bound the amount is strictly below (a bound of 0
// never matches), else bracket 4. Nothing for a pattern outside 0 to 6.
std::optional<float> transferFee(const TransferFeeTable& table, int pattern, std::int64_t amount,
                                 AccountRelation relation);

// Strict: the 246 values, all of them. A short file fails; the values read
// before the failure stay, the rest keep their previous contents.
const Layout<TransferFeeTable>& transferFeesLayout();
extern const DataFile<TransferFeeTable> kTransferFeesFile;

ReadResult readTransferFees(const DataFolder& folder, TransferFeeTable& table);
WriteResult writeTransferFees(const DataFolder& folder, const TransferFeeTable& table);

}  // namespace kotori::files
