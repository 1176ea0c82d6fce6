#pragma once
// misena.dat: the departments with their address, transfer-header data,
// further store accounts and sixteen pay-item names, and the department list
// that every window shares (names, IDs and pay-item names with their
// defaults).
//
// A department whose name is not a valid folder name (a misena.dat written
// elsewhere may hold one) stays in the list so that indexes (kore.dat, the
// current department) keep their meaning and a save writes it back
// unchanged, but it is marked unusable: folderOf() gives no path for it and
// refusedNames names it for the caller's message.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxDepts = 301;
inline constexpr int kPayItemCount = 16;
inline constexpr int kExtraAccountCount = 4;

struct DeptRecord {
  QString name;  // also the name of its folder under the data root
  std::int32_t id = 0;
  QString prefecture, city, town, addressRest;
  QString tel, fax;
  QString zip;
  std::int16_t transferKind = 0;  // 0 unset, 1 給与振込, 2 賞与振込, 3 総合振込
  QString consignorCode;          // 会社コード, 10 digits
  QString consignorName;          // half-width kana, up to 40 characters
  QString bankName, bankCode;
  QString branchName, branchCode;
  std::int16_t accountType = 0;   // 0 普通, 1 当座, 2 その他
  QString accountNumber;
  // Four further store accounts; kept and written back, no window edits them.
  std::array<QString, kExtraAccountCount> extraAccountField0;
  std::array<QString, kExtraAccountCount> extraBankNames;
  std::array<QString, kExtraAccountCount> extraBankCodes;
  std::array<QString, kExtraAccountCount> extraBranchNames;
  std::array<QString, kExtraAccountCount> extraBranchCodes;
  std::array<std::int16_t, kExtraAccountCount> extraAccountTypes{};
  std::array<QString, kExtraAccountCount> extraAccountNumbers;
  std::array<QString, kPayItemCount> payItemNames;
  bool operator==(const DeptRecord&) const = default;
};

struct DeptList {
  std::vector<DeptRecord> records;  // DeptRecords; its size is DeptCount

  // Built from the records by buildSharedLists() (the reader calls it).
  QStringList names;                                       // DeptNames
  std::vector<std::int32_t> ids;                           // DeptIds
  std::vector<std::array<QString, kPayItemCount>> payItemNameTable;  // [dept][k], defaults filled in
  QStringList refusedNames;  // names that are not valid folder names, in list order

  int count() const { return static_cast<int>(records.size()); }
  bool contains(int index) const { return index >= 0 && index < count(); }
  // In the list, and its name is a valid folder name.
  bool isUsable(int index) const;
  // The department's folder; empty for an index outside the list or an
  // unusable department.
  QString folderOf(const DataFolder& folder, int index) const;
  // Pay-item name k of department index from the shared table; empty outside.
  QString payItemName(int index, int k) const;
};

// The default caption of pay item k for an empty name: 手当て1 ... 労働保険 for
// k = 0 to 10, empty for 11 to 15.
QString defaultPayItemName(int k);

// Fills names, ids, payItemNameTable and refusedNames from the
// records. An empty pay-item name 0 to 10 takes its default in the table and
// in the record itself, so that the next save writes the default.
void buildSharedLists(DeptList& list);

// Block 1 (count, names and IDs) strict; blocks 2 to 6 tolerant.
const Layout<DeptList>& deptListLayout();
extern const DataFile<DeptList> kDeptListFile;

// Reads misena.dat and builds the shared lists (also after a tolerant block
// ended early). Missing, or Failed in block 1 (also a count above 301): the
// list is left as it was and the caller starts the first-run set-up.
ReadResult readDeptList(const DataFolder& folder, DeptList& list);
WriteResult writeDeptList(const DataFolder& folder, const DeptList& list);

}  // namespace kotori::files
