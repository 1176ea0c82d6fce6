/*
 * Ties a child machine to the department it serves and tells which folders it must not write to.
 * The stored index is accepted after a check against the department list; otherDeptFolders turns
 * an index into the folders of the other departments, a list in the form setFencedFolders takes.
 * That list is shared by the whole process, and isFenced compares paths with it.
 */
#include "files/childdept.h"

#include <QDir>
#include <QFileInfo>

namespace kotori::files {

const Layout<ChildDeptIndex>& childDeptIndexLayout() {
  static const auto layout = Layout<ChildDeptIndex>().field("DeptIndex", &ChildDeptIndex::deptIndex);
  return layout;
}

constexpr DataFile<ChildDeptIndex> kChildDeptIndexFile{
    .name = "kore", .description = "department index of a child machine", .place = FileKind::Place::Root,
    .fileName = "kore.dat", .layout = childDeptIndexLayout};

ReadResult readChildDeptIndex(const DataFolder& folder, const DeptList& depts, ChildDeptIndex& index) {
  // Reads into a copy, so a failed read or a rejected index leaves the caller's value alone.
  ChildDeptIndex read = index;
  ReadResult r = kChildDeptIndexFile.read(folder, read);
  if (!r.ok()) return r;
  if (!depts.contains(read.deptIndex))
    return ReadResult::failed(QStringLiteral("department index %1 outside the department list (%2 departments)")
                                  .arg(read.deptIndex)
                                  .arg(depts.count()),
                              1);
  // Has to follow the range check, because the message below uses the index to reach into records.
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

QStringList otherDeptFolders(const DataFolder& folder, const DeptList& depts, int index) {
  const QString own = depts.folderOf(folder, index);
  QStringList others;
  for (int i = 0; i < depts.count(); ++i) {
    const QString f = depts.folderOf(folder, i);
    // Comparing without case also leaves out a second list entry that names the same folder as
    // "Shop" and "shop". An empty folder stands for an unusable name and is skipped.
    if (!f.isEmpty() && f.compare(own, Qt::CaseInsensitive) != 0) others << f;
  }
  return others;
}

namespace {

// Cleaned absolute paths, folded to lower case: a folder copied from Windows
// may name a department's folder in another case.
QStringList& fencedFolders() {
  static QStringList folders;
  return folders;
}

// Both sides of the comparison in isFenced pass through here, so "/data/x/../Shop" and
// "/data/shop" come out alike.
QString fencePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toLower(); }

}  // namespace

void setFencedFolders(const QStringList& folders) {
  QStringList& fenced = fencedFolders();
  // Each call replaces the former fence; an empty list lifts it.
  fenced.clear();
  for (const QString& f : folders)
    if (!f.isEmpty()) fenced << fencePath(f);
}

bool isFenced(const QString& path) {
  const QStringList& fenced = fencedFolders();
  if (fenced.isEmpty() || path.isEmpty()) return false;
  const QString p = fencePath(path);
  // The added slash keeps the match to whole folder names: "/data/shop" fences "/data/shop/a.dat"
  // but not "/data/shop2/a.dat".
  for (const QString& f : fenced)
    if (p == f || p.startsWith(f + QLatin1Char('/'))) return true;
  return false;
}

}  // namespace kotori::files
