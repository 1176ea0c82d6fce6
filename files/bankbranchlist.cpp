/*
 * Reads, writes and shows a list whose line pattern depends on a number stored in the file itself.
 * Before a read, the second line is looked at to choose one of five layouts; for writing and
 * showing, the list's own number of type names chooses it. kBankBranchListFile ties these choices
 * together, and the load and save functions at the end run the same reader and writer through the
 * learned-file state.
 */
#include "files/bankbranchlist.h"

#include <algorithm>

namespace kotori::files {

namespace {

Layout<BankBranchList> buildLayout(int typeCount) {
  Layout<LegacyBranch> branch;
  branch.field("Name", &LegacyBranch::name);
  // With two types a branch takes three lines: its name, Values[0] and Values[1]. The accessor
  // captures t by value because it is used after this loop has ended.
  for (int t = 0; t < typeCount; ++t)
    branch.field<double>(QStringLiteral("Values[%1]").arg(t),
                         [t](LegacyBranch& b) -> double& { return b.values[static_cast<std::size_t>(t)]; });

  Layout<LegacyBank> bank;
  bank.field("Name", &LegacyBank::name)
      .count("BranchCount", ValueType::Long, &LegacyBank::branches, kMaxLegacyBranches)
      .entries("Branches", &LegacyBank::branches, branch);

  Layout<QString> typeName;
  // The entry is the string itself, so the accessor returns what it is given.
  typeName.field<QString>("Name", [](QString& s) -> QString& { return s; });

  // Read under tolerance throughout so that a damaged file keeps what came
  // before the damage; the readers report the early end as a failure.
  Layout<BankBranchList> l;
  // Both counts stand ahead of the banks because they are the first two lines, although the type
  // names themselves come last.
  l.emptiesTarget()
      .tolerant()
      .count("BankCount", ValueType::Long, &BankBranchList::banks, kMaxLegacyBanks)
      .count("TypeCount", ValueType::Long, &BankBranchList::typeNames, kMaxAccountTypes)
      .entries("Banks", &BankBranchList::banks, bank)
      .entries("TypeNames", &BankBranchList::typeNames, typeName);
  return l;
}

// The stored number of account types, as far as the second line tells it; a
// file without a usable one reads with no types and fails where it goes wrong.
int storedTypeCount(const QByteArray& bytes) {
  // A reader of its own, so that the real read starts again at the first line.
  RecordReader r(bytes);
  // The bank count is read only to get past it; its range is checked by the layout.
  if (!r.readLong()) return 0;
  const auto t = r.readLong();
  // A stored 7 gives 0 here, and the layout's own limit of 4 then rejects the same line.
  return t && *t >= 0 && *t <= kMaxAccountTypes ? *t : 0;
}

}  // namespace

const Layout<BankBranchList>& bankBranchListLayout(int typeCount) {
  // One layout for each count from 0 to 4, built together on the first call and kept, so the
  // returned references stay valid.
  static const std::array<Layout<BankBranchList>, kMaxAccountTypes + 1> layouts = [] {
    std::array<Layout<BankBranchList>, kMaxAccountTypes + 1> a;
    for (int t = 0; t <= kMaxAccountTypes; ++t) a[static_cast<std::size_t>(t)] = buildLayout(t);
    return a;
  }();
  // Keeps the index inside the array: -1 becomes 0 and 9 becomes 4.
  return layouts[static_cast<std::size_t>(std::clamp(typeCount, 0, kMaxAccountTypes))];
}

namespace {

// The file's values are read, written and shown with the layout of its own
// number of account types.
const Layout<BankBranchList>& layoutOfStoredTypes(const QByteArray& bytes) {
  return bankBranchListLayout(storedTypeCount(bytes));
}
const Layout<BankBranchList>& layoutOf(const BankBranchList& list) {
  return bankBranchListLayout(static_cast<int>(list.typeNames.size()));
}
// Fills the layout member of the file description, which has no place for a type count; the
// reader, writer and shown functions beside it choose by count.
const Layout<BankBranchList>& anyLayout() { return bankBranchListLayout(0); }

ReadResult readList(const QByteArray& bytes, BankBranchList& list) {
  return layoutOfStoredTypes(bytes).read(bytes, list);
}
QByteArray listBytes(const BankBranchList& list) { return layoutOf(list).write(list); }
QJsonObject shownList(const BankBranchList& list) { return layoutOf(list).dump(list); }

}  // namespace

// Damage as the early end makes a short file a failure, even though the layout is tolerant and
// keeps what it read.
constexpr DataFile<BankBranchList> kBankBranchListFile{
    .name = "GKitem", .description = "legacy bank and branch list with the account-type names",
    .place = FileKind::Place::Root, .fileName = "GKitem.dat", .layout = anyLayout, .earlyEnd = EarlyEnd::Damage,
    .reader = readList, .writer = listBytes, .shown = shownList};

ReadResult readBankBranchList(const QByteArray& bytes, BankBranchList& list) {
  return kBankBranchListFile.parse(bytes, list);
}

ReadResult readBankBranchList(const QString& path, BankBranchList& list) {
  return kBankBranchListFile.read(path, list);
}

ReadResult readBankBranchList(const DataFolder& folder, BankBranchList& list) {
  return kBankBranchListFile.read(folder, list);
}

QByteArray bankBranchListBytes(const BankBranchList& list) { return kBankBranchListFile.bytes(list); }

WriteResult writeBankBranchList(const QString& path, const BankBranchList& list) {
  // layoutOf would clamp five names to the layout with four values a branch, while the reader
  // takes a type count of at most 4.
  if (list.typeNames.size() > static_cast<std::size_t>(kMaxAccountTypes))
    return {false, QStringLiteral("more than %1 account types").arg(kMaxAccountTypes)};
  if (list.banks.size() > static_cast<std::size_t>(kMaxLegacyBanks))
    return {false, QStringLiteral("more than %1 banks").arg(kMaxLegacyBanks)};
  for (const LegacyBank& b : list.banks)
    if (b.branches.size() > static_cast<std::size_t>(kMaxLegacyBranches))
      return {false, QStringLiteral("more than %1 branches").arg(kMaxLegacyBranches)};
  return kBankBranchListFile.write(path, list);
}

WriteResult writeBankBranchList(const DataFolder& folder, const BankBranchList& list) {
  // Goes through the path overload so that the three limits are checked here too.
  return writeBankBranchList(kBankBranchListFile.path(folder), list);
}

ReadResult loadBankBranchList(const DataFolder& folder, BankBranchFile& state) {
  return loadLearned<BankBranchList>(state,
                                     [&folder](BankBranchList& l) { return readBankBranchList(folder, l); });
}

LearnedWrite saveBankBranchListIfChanged(const DataFolder& folder, BankBranchFile& state) {
  // Saving the learned state uses the checked writer as well, so a list over a limit is refused
  // here in the same way.
  return writeIfChanged<BankBranchList>(
      state, [&folder](const BankBranchList& l) { return writeBankBranchList(folder, l); });
}

}  // namespace kotori::files
