#include "files/childdept.h"

namespace kotori::files {

const Layout<ChildDeptIndex>& childDeptIndexLayout() {
  static const auto layout = Layout<ChildDeptIndex>().field("DeptIndex", &ChildDeptIndex::deptIndex);
  return layout;
}

constexpr DataFile<ChildDeptIndex> kChildDeptIndexFile{
    .name = "kore", .description = "department index of a child machine", .place = FileKind::Place::Root,
    .fileName = "kore.dat", .layout = childDeptIndexLayout};

ReadResult readChildDeptIndex(const DataFolder& folder, const DeptList& depts, ChildDeptIndex& index) {
  ChildDeptIndex read = index;
  ReadResult r = kChildDeptIndexFile.read(folder, read);
  if (!r.ok()) return r;
  if (!depts.contains(read.deptIndex))
    return ReadResult::failed(QStringLiteral("department index %1 outside the department list (%2 departments)")
                                  .arg(read.deptIndex)
                                  .arg(depts.count()),
                              1);
  if (!depts.isUsable(read.deptIndex))
    return ReadResult::failed(QStringLiteral("department index %1 names \"%2\", which is not a valid folder name")
                                  .arg(read.deptIndex)
                                  .arg(depts.records[static_cast<std::size_t>(read.deptIndex)].name),
                              1);
  index = read;
  return r;
}

WriteResult writeChildDeptIndex(const DataFolder& folder, const ChildDeptIndex& index) {
  return kChildDeptIndexFile.write(folder, index);
}

}  // namespace kotori::files
