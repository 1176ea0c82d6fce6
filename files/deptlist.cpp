/*
 * Loads and saves the department records and derives from them the lists that windows share. One
 * layout describes the file for both directions; reading goes through kDeptListFile and then
 * buildSharedLists. The derived lists are copies, so code that changes names, ids or pay items in
 * the records has to call buildSharedLists again. Whether a department is usable is decided from
 * its record, while payItemName answers from the derived table.
 */
#include "files/deptlist.h"

namespace kotori::files {

namespace {

const QString kList = QStringLiteral("Departments");

// Declares one array element as a field of its own, such as "ExtraBankNames[2]" for t = 2. The
// accessor captures the member pointer and index by value, so it stays valid after this call
// returns.
template <class T, std::size_t N>
void addIndexed(Layout<DeptRecord>& l, const QString& name, std::array<T, N> DeptRecord::*member, int t) {
  l.field<T>(QStringLiteral("%1[%2]").arg(name).arg(t),
             [member, t](DeptRecord& d) -> T& { return (d.*member)[static_cast<std::size_t>(t)]; });
}

}  // namespace

QString defaultPayItemName(int k) {
  static const char16_t* const names[] = {u"手当て1", u"手当て2", u"手当て3", u"控除1",  u"控除2",   u"控除3",
                                          u"控除4",   u"健康保険", u"年金",    u"年金基金", u"労働保険"};
  if (k < 0 || k >= static_cast<int>(std::size(names))) return {};
  return QString::fromUtf16(names[k]);
}

bool DeptList::isUsable(int index) const {
  return contains(index) && isValidFolderName(records[static_cast<std::size_t>(index)].name);
}

QString DeptList::folderOf(const DataFolder& folder, int index) const {
  if (!isUsable(index)) return {};
  return folder.deptFolder(records[static_cast<std::size_t>(index)].name);
}

QString DeptList::payItemName(int index, int k) const {
  // The bound is the table's size, not the record count: until buildSharedLists has run the table
  // is empty, and the answer is an empty text.
  if (index < 0 || index >= static_cast<int>(payItemNameTable.size()) || k < 0 || k >= kPayItemCount) return {};
  return payItemNameTable[static_cast<std::size_t>(index)][static_cast<std::size_t>(k)];
}

void buildSharedLists(DeptList& list) {
  // Cleared first so that a repeated call does not append duplicates. The first three lists get
  // one entry per record and share its index; refusedNames gets only the refused ones, so a
  // position in it is no department index.
  list.names.clear();
  list.ids.clear();
  list.payItemNameTable.clear();
  list.refusedNames.clear();
  for (DeptRecord& d : list.records) {
    list.names.append(d.name);
    list.ids.push_back(d.id);
    for (int k = 0; k < kPayItemCount; ++k) {
      QString& item = d.payItemNames[static_cast<std::size_t>(k)];
      // Filled in through the reference before the row is copied into the table, so record and
      // table agree.
      if (item.isEmpty()) item = defaultPayItemName(k);
    }
    list.payItemNameTable.push_back(d.payItemNames);
    if (!isValidFolderName(d.name)) list.refusedNames.append(d.name);
  }
}

const Layout<DeptList>& deptListLayout() {
  static const Layout<DeptList> layout = [] {
    Layout<DeptRecord> nameAndId;
    nameAndId.field("Name", &DeptRecord::name).field("Id", &DeptRecord::id);

    Layout<DeptRecord> address;
    address.field("Prefecture", &DeptRecord::prefecture)
        .field("City", &DeptRecord::city)
        .field("Town", &DeptRecord::town)
        .field("AddressRest", &DeptRecord::addressRest)
        .field("Tel", &DeptRecord::tel)
        .field("Fax", &DeptRecord::fax);

    Layout<DeptRecord> zip;
    zip.field("Zip", &DeptRecord::zip);

    Layout<DeptRecord> transfer;
    transfer.field("TransferKind", &DeptRecord::transferKind)
        .field("ConsignorCode", &DeptRecord::consignorCode)
        .field("ConsignorName", &DeptRecord::consignorName)
        .field("BankName", &DeptRecord::bankName)
        .field("BankCode", &DeptRecord::bankCode)
        .field("BranchName", &DeptRecord::branchName)
        .field("BranchCode", &DeptRecord::branchCode)
        .field("AccountType", &DeptRecord::accountType)
        .field("AccountNumber", &DeptRecord::accountNumber);

    Layout<DeptRecord> extra;
    // The account index is the outer loop: the layout holds all seven fields of account 0, then
    // those of account 1. Swapping the loops would change the field order.
    for (int t = 0; t < kExtraAccountCount; ++t) {
      addIndexed(extra, "ExtraAccountField0", &DeptRecord::extraAccountField0, t);
      addIndexed(extra, "ExtraBankNames", &DeptRecord::extraBankNames, t);
      addIndexed(extra, "ExtraBankCodes", &DeptRecord::extraBankCodes, t);
      addIndexed(extra, "ExtraBranchNames", &DeptRecord::extraBranchNames, t);
      addIndexed(extra, "ExtraBranchCodes", &DeptRecord::extraBranchCodes, t);
      addIndexed(extra, "ExtraAccountTypes", &DeptRecord::extraAccountTypes, t);
      addIndexed(extra, "ExtraAccountNumbers", &DeptRecord::extraAccountNumbers, t);
    }

    Layout<DeptRecord> payItems;
    payItems.array("PayItemNames", &DeptRecord::payItemNames);

    Layout<DeptList> l;
    // Each entries call runs over the same records with other fields, so a department's data is
    // spread over the blocks. The place of tolerant() in the chain keeps names and ids strict.
    l.count("DeptCount", ValueType::Long, &DeptList::records, kMaxDepts)
        .entries(kList, &DeptList::records, nameAndId)
        .tolerant()
        .entries(kList, &DeptList::records, address)
        .entries(kList, &DeptList::records, zip)
        .entries(kList, &DeptList::records, transfer)
        .entries(kList, &DeptList::records, extra)
        .entries(kList, &DeptList::records, payItems);
    return l;
  }();
  return layout;
}

// Holds the layout function, not its result, so this object can be a compile-time constant while
// the layout is built on first use.
constexpr DataFile<DeptList> kDeptListFile{
    .name = "misena", .description = "departments", .place = FileKind::Place::Root, .fileName = "misena.dat",
    .layout = deptListLayout};

ReadResult readDeptList(const DataFolder& folder, DeptList& list) {
  const ReadResult r = kDeptListFile.read(folder, list);
  if (r.usable()) buildSharedLists(list);
  return r;
}

WriteResult writeDeptList(const DataFolder& folder, const DeptList& list) {
  // Checked before anything is written, because a file with a count above 301 fails in its first
  // block when read back.
  if (WriteResult refused; overCapacity(list.records.size(), kMaxDepts, kDeptListFile.fileName, refused))
    return refused;
  return kDeptListFile.write(folder, list);
}

}  // namespace kotori::files
