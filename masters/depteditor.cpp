/*
 * Edits the shared department records in memory, together with the folders named after them. open
 * remembers the current department's ID and then reads the list and the address tree afresh; close
 * rebuilds the shared lists and finds that ID again. insertEntry and renameEntry check the name
 * before they touch the disk, then make or move the folder at once, while the data files wait for
 * save.
 */
#include "masters/depteditor.h"

#include "files/fixedfolders.h"
#include "files/idcounters.h"
#include "files/kinds.h"
#include "ui/unheldtext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kotori::masters {

using A = ui::Dialogs::Answer;
using B = ui::Dialogs::Buttons;
using I = ui::Dialogs::Icon;

namespace {

// The name of a file of the data root: one the program keeps there (in any
// case, whether it is there yet or not), or any other thing that is no
// folder standing there now.
bool isRootFileName(const files::DataFolder& folder, const QString& name) {
  if (files::kindOfFile(name, files::FileKind::Place::Root)) return true;
  const QFileInfo there(folder.rootFile(name));
  // exists() follows a link and is false when its target is gone, so isSymLink() is asked as well:
  // a dangling link still occupies the name.
  return (there.exists() || there.isSymLink()) && !there.isDir();
}

}  // namespace

bool DeptEditor::nameTaken(const QString& name, int except) const {
  // Names that find one folder are one name, whatever their case; so is a
  // name whose folder is another department's (as a file system that folds
  // more than case sees it).
  const QFileInfo folder(shared_.folder.deptFolder(name));
  const auto& records = shared_.depts.records;
  for (int i = 0; i < int(records.size()); ++i) {
    if (i == except) continue;
    const QString& other = records[std::size_t(i)].name;
    if (files::sameFileName(other, name)) return true;
    // Both sides must be existing folders before the paths are compared: canonicalFilePath() is
    // empty for a missing one, and two missing folders would otherwise count as the same.
    if (!folder.filePath().isEmpty() && folder.isDir()) {
      const QFileInfo theirs(shared_.folder.deptFolder(other));
      if (!theirs.filePath().isEmpty() && theirs.isDir() && theirs.canonicalFilePath() == folder.canonicalFilePath())
        return true;
    }
  }
  return false;
}

DeptEditor::DeptEditor(files::SharedState& shared, ui::Dialogs& dialogs) : shared_(shared), dialogs_(dialogs) {}

void DeptEditor::open(const QString& postalCodesPath) {
  currentIndexAtOpen_ = shared_.currentDept;
  // The ID is taken before readDepartments replaces the list, while the index still belongs to it.
  // With an index outside the list currentId_ stays empty, and close goes by the index alone.
  currentId_.reset();
  if (shared_.depts.contains(shared_.currentDept))
    currentId_ = shared_.depts.records[std::size_t(shared_.currentDept)].id;
  postal_ = files::readPostalCodes(postalCodesPath);
  readDepartments();
  readTree();
}

void DeptEditor::close() {
  postal_.clear();
  // Must come before the search, which compares the IDs this call builds from the edited records.
  files::buildSharedLists(shared_.depts);
  const int n = shared_.depts.count();
  int current = -1;
  if (currentId_) {
    for (int i = 0; i < n; ++i)
      if (shared_.depts.ids[std::size_t(i)] == *currentId_) current = i;
  }
  // The remembered ID was not found, so the old index is used, held inside the list: 4 stays 4
  // with six departments left, becomes 3 with four left, and 0 with none.
  if (current < 0) current = std::clamp(currentIndexAtOpen_, 0, std::max(0, n - 1));
  shared_.currentDept = current;
}

// Reads into a fresh list and replaces the shared one whole, so an unusable read leaves an empty
// list and not the former departments. Only Failed is told in a message.
void DeptEditor::readDepartments() {
  files::DeptList fresh;
  const files::ReadResult r = files::readDeptList(shared_.folder, fresh);
  if (r.status == files::ReadResult::Status::Failed)
    dialogs_.message(depttexts::kFileUnreadable.arg(shared_.folder.rootFile(QStringLiteral("misena.dat"))));
  if (!r.usable()) fresh = files::DeptList{};
  shared_.depts = std::move(fresh);
}

void DeptEditor::readTree() {
  const files::ReadResult r = files::loadAddressTree(shared_.folder, tree_);
  if (r.status == files::ReadResult::Status::Failed)
    dialogs_.message(depttexts::kFileUnreadable.arg(shared_.folder.rootFile(QStringLiteral("Sitem.dat"))));
}

QString DeptEditor::nameAt(int index) const {
  return shared_.depts.contains(index) ? shared_.depts.records[std::size_t(index)].name : QString();
}

ui::InsertOutcome DeptEditor::insertEntry(const QString& name, int selected) {
  ui::InsertOutcome out;
  if (name.isEmpty()) return out;
  auto& records = shared_.depts.records;
  if (nameTaken(name)) {
    out.message = ui::duplicateNameMessage();
    return out;
  }
  if (!files::isValidFolderName(name)) {
    out.message = files::folderNameFits(name) ? depttexts::kBadName : depttexts::kNameTooLong;
    return out;
  }
  if (const QString unheld = ui::unheldCharactersNamed({name}); !unheld.isEmpty()) {
    out.message = depttexts::kUnheldName.arg(unheld);
    return out;
  }
  if (files::isFixedDataFolderName(name)) {
    out.message = depttexts::kReservedName;
    return out;
  }
  if (isRootFileName(shared_.folder, name)) {
    out.message = depttexts::kRootFileName.arg(name);
    return out;
  }
  if (count() >= files::kMaxDepts) {
    out.message = ui::listFullMessage();
    return out;
  }
  // Asked after the other name checks and before an ID is allotted, so Cancel uses up no ID. It
  // returns neither ok nor a message.
  const QString folder = shared_.folder.deptFolder(name);
  if (QFileInfo(folder).isDir()) {
    if (dialogs_.message(depttexts::kOldFolder.arg(name), depttexts::kOldFolderTitle, B::OkCancel, I::Warning) !=
        A::Ok)
      return out;  // refused by the user: nothing to add
  }
  // IDs must stay distinct, as close finds the current department by its ID, so the largest one in
  // use is passed along with the counter. When no ID can be given, the user is told that the list
  // is full.
  std::vector<std::int32_t> ids;
  for (const files::DeptRecord& d : records) ids.push_back(d.id);
  const auto id = files::allotAboveLargest(shared_.idCounters.deptMenu, files::largestId(ids));
  if (!id) {
    out.message = ui::listFullMessage();
    return out;
  }
  files::DeptRecord rec;
  rec.name = name;
  rec.id = *id;
  out.position = ui::insertPosition(selected, count());
  records.insert(records.begin() + out.position, rec);
  // A folder that cannot be made is not reported: the department is made all
  // the same, and its first save into the folder tells.
  shared_.folder.ensureDeptFolder(name);
  out.ok = true;
  return out;
}

void DeptEditor::removeEntry(int index) {
  auto& records = shared_.depts.records;
  if (index < 0 || index >= int(records.size())) return;
  records.erase(records.begin() + index);
}

void DeptEditor::moveEntry(int from, int to) { ui::moveWithin(shared_.depts.records, from, to); }

ui::ListEditorHost::Renamed DeptEditor::renameEntry(int index, const QString& newName) {
  if (!shared_.depts.contains(index)) return {false, {}};
  files::DeptRecord& d = record(index);
  if (d.name == newName) return {};
  if (nameTaken(newName, index)) return {false, ui::duplicateNameMessage()};
  if (!files::isValidFolderName(newName))
    return {false, files::folderNameFits(newName) ? depttexts::kBadName : depttexts::kNameTooLong};
  if (const QString unheld = ui::unheldCharactersNamed({newName}); !unheld.isEmpty())
    return {false, depttexts::kUnheldName.arg(unheld)};
  if (files::isFixedDataFolderName(newName)) return {false, depttexts::kReservedName};
  if (isRootFileName(shared_.folder, newName)) return {false, depttexts::kRootFileName.arg(newName)};
  const QString from = shared_.folder.deptFolder(d.name);  // empty for a name that was never a folder name
  const QString to = shared_.folder.deptFolder(newName);
  if (!from.isEmpty() && QFileInfo(from).isDir()) {
    // A name that differs only in case finds the folder itself where names
    // ignore case; renameEntry gives it the new spelling.
    const bool sameFolder =
        files::sameFileName(QFileInfo(from).fileName(), newName)
            ? !QDir(shared_.folder.dataRoot())
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                   .contains(newName)
            : QFileInfo(to).canonicalFilePath() == QFileInfo(from).canonicalFilePath();
    // For a change of case the listing of the data root decides. From Abc to ABC, a listing with
    // only Abc means both paths find one folder, and the move goes on; one that also holds ABC
    // means a second folder, and the name is refused. Other names are compared by canonical path.
    if (QFileInfo::exists(to) && !sameFolder) return {false, depttexts::kRenameTargetExists.arg(newName)};
    if (!files::renameEntry(from, newName)) return {false, depttexts::kRenameFailed.arg(from)};
  } else {
    shared_.folder.ensureDeptFolder(newName);
  }
  d.name = newName;
  return {};
}

bool DeptEditor::reportWrite(const files::WriteResult& w, const QString& path) {
  if (w.ok) return true;
  tellUnwritable(dialogs_, depttexts::kFileUnwritable.arg(path));
  return false;
}

QStringList DeptEditor::typedTexts() const {
  QStringList texts;
  for (const files::DeptRecord& d : shared_.depts.records) {
    texts << d.name << d.prefecture << d.city << d.town << d.addressRest << d.tel << d.fax << d.zip
          << d.consignorName << d.bankName << d.branchName;
    // Bank k and branch k belong together; the loop runs on the bank count, so the branch list
    // must be at least as long.
    for (std::size_t k = 0; k < d.extraBankNames.size(); ++k) texts << d.extraBankNames[k] << d.extraBranchNames[k];
    for (const QString& t : d.payItemNames) texts << t;
  }
  return texts;
}

// Tries each write even after an earlier one failed, since reportWrite stands to the left of &&
// ok: when misena.dat fails and ttid.dat succeeds, the second step gives true && false, and the
// result stays false. The address tree changes ok only when its outcome is Failed.
bool DeptEditor::save() {
  files::buildSharedLists(shared_.depts);
  bool ok = reportWrite(files::writeDeptList(shared_.folder, shared_.depts),
                        shared_.folder.rootFile(QStringLiteral("misena.dat")));
  ok = reportWrite(files::writeIdCounters(shared_.folder, shared_.idCounters),
                   shared_.folder.rootFile(QStringLiteral("ttid.dat"))) && ok;
  const files::LearnedWrite t = files::saveAddressTreeIfChanged(shared_.folder, tree_);
  if (t.outcome == files::LearnedWrite::Outcome::Failed)
    ok = reportWrite({false, t.message}, shared_.folder.rootFile(QStringLiteral("Sitem.dat"))) && ok;
  return ok;
}

void DeptEditor::reload() {
  readDepartments();
  readTree();
}

}  // namespace kotori::masters
