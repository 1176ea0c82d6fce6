/*
 * Finds the bank fee for a transfer, and reads and writes the table it comes from. accountRelation
 * compares the two accounts' codes, and transferFee turns that relation into a fee column, while
 * the pattern and the amount choose the row. The caller owns the table and fills it before looking
 * anything up: a fresh one holds only zeros, so every valid look-up gives a fee of 0.
 */
#include "files/transferfees.h"

namespace kotori::files {

namespace {

constexpr int kBoundColumn = 1;

bool inTable(int column, int row) { return column >= 0 && column < kFeeColumns && row >= 0 && row < kFeeRows; }

}  // namespace

std::optional<float> TransferFeeTable::cell(int column, int row) const {
  if (!inTable(column, row)) return std::nullopt;
  return fees[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

bool TransferFeeTable::setCell(int column, int row, float value) {
  if (!inTable(column, row)) return false;
  fees[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = value;
  return true;
}

AccountRelation accountRelation(const QString& deptBankCode, const QString& deptBranchCode,
                                const QString& bankCode, const QString& branchCode) {
  if (deptBankCode != bankCode) return AccountRelation::OtherBank;
  if (deptBranchCode != branchCode) return AccountRelation::SameBankOtherBranch;
  return AccountRelation::SameBranch;
}

std::optional<float> transferFee(const TransferFeeTable& table, int pattern, std::int64_t amount,
                                 AccountRelation relation) {
  if (pattern < 0 || pattern >= kFeePatterns) return std::nullopt;
  const int column = relation == AccountRelation::SameBranch            ? 2
                     : relation == AccountRelation::SameBankOtherBranch ? 3
                                                                        : 4;
  // Pattern 2 starts at row 10 and ends at row 14. With bounds 10000, 30000, 0 and 0, an amount of
  // 10000 is not below the first bound and takes row 11; 30000 passes them all and takes row 14.
  const int first = pattern * kFeeBrackets;
  for (int b = 0; b < kFeeBrackets - 1; ++b) {
    const double bound = *table.cell(kBoundColumn, first + b);
    // The first match wins, so nonzero bounds must ascend: with 30000 ahead of 10000, an amount of
    // 5000 would get the 30000 row's fee.
    if (bound != 0 && static_cast<double>(amount) < bound) return table.cell(column, first + b);
  }
  return table.cell(column, first + kFeeBrackets - 1);
}

const Layout<TransferFeeTable>& transferFeesLayout() {
  static const Layout<TransferFeeTable> layout = [] {
    Layout<TransferFeeTable> l;
    // Tolerant so that what was read stays; the reader reports an early end as a failure.
    l.tolerant();
    for (int c = 0; c < kFeeColumns; ++c) {
      l.array<float, kFeeRows>(QStringLiteral("Column%1").arg(c),
                               [c](TransferFeeTable& t) -> std::array<float, kFeeRows>& {
                                 // c is captured by value because the static layout outlives the
                                 // loop variable.
                                 return t.fees[static_cast<std::size_t>(c)];
                               });
    }
    return l;
  }();
  return layout;
}

constexpr DataFile<TransferFeeTable> kTransferFeesFile{
    .name = "fkts", .description = "transfer-fee table", .place = FileKind::Place::Root, .fileName = "fkts.dat",
    .layout = transferFeesLayout, .earlyEnd = EarlyEnd::Damage};

ReadResult readTransferFees(const DataFolder& folder, TransferFeeTable& table) {
  return kTransferFeesFile.read(folder, table);
}

WriteResult writeTransferFees(const DataFolder& folder, const TransferFeeTable& table) {
  return kTransferFeesFile.write(folder, table);
}

}  // namespace kotori::files
