/*
 * Holds one department's employment forms or work kinds in memory while a list window edits them.
 * open() refreshes the shared department list, load() fills the list from a department's file, the
 * entry methods change the copy in memory, and save() writes it back, followed by the shared ID
 * counters. The base class does the checks and messages and reaches the list through virtual
 * methods, so the two subclasses supply the list type, its file and its IDs. load() has to come
 * before save(), because loaded_ decides which department's file is written.
 */
#include "masters/kindlists.h"

#include "masters/damagedfile.h"
#include "files/idcounters.h"
#include "masters/workkinds.h"

#include <algorithm>

namespace kotori::masters {

using B = ui::Dialogs::Buttons;
using I = ui::Dialogs::Icon;

// Built once, at the first call. The text is split at single spaces, so a doubled space would add
// an empty symbol.
const QStringList& abbrevSymbols() {
  static const QStringList symbols = QString::fromUtf16(u"○ ● ◎ ◇ ◆ □ ■ △ ▲ ▽ ▼ ＃ ※ ☆ ♂ ♀ ∧ ∨ ↑ & % $ 〆")
                                         .split(QLatin1Char(' '));
  return symbols;
}

DeptKindList::DeptKindList(files::SharedState& shared, ui::Dialogs& dialogs) : shared_(shared), dialogs_(dialogs) {}

// Reads into a local list, so that a failed or empty read leaves the shared department list as it
// was.
bool DeptKindList::open() {
  files::DeptList fresh;
  const files::ReadResult r = readDepartmentList(shared_.folder, fresh, dialogs_);
  if (!r.usable() || fresh.count() == 0) {
    dialogs_.message(kindtexts::kNoDepartments);
    return false;
  }
  shared_.depts = std::move(fresh);
  return true;
}

int DeptKindList::firstDept() const {
  return shared_.depts.contains(shared_.currentDept) ? shared_.currentDept : 0;
}

void DeptKindList::load(int deptIndex) {
  // Set even when the department turns out unusable, so that save() meets the same index and
  // refuses it too.
  loaded_ = deptIndex;
  clearList();
  if (!shared_.depts.isUsable(deptIndex)) {
    // No file belongs to this list now, so damage noted for the department loaded before must not
    // carry over.
    damaged_.clear();
    // An index outside the list has no name to show; it gives an empty list without a message.
    if (shared_.depts.contains(deptIndex))
      dialogs_.message(kindtexts::kUnusableDept.arg(shared_.depts.names.value(deptIndex)), {}, B::Ok, I::Warning);
    return;
  }
  const files::ReadResult r = readList(deptIndex);
  if (!r.ok()) clearList();
  // A damaged file is named now and replaced only when the user says so.
  damaged_.noteRead(dialogs_, shared_.folder.deptFile(shared_.depts.names.value(deptIndex), fileName()), r);
}

// Starts from the IDs in memory, which include unsaved entries, then reads both files of each
// usable department. The one file left out is that of the list being edited, whose copy in memory
// counts instead. With the forms of department 1 of 0 to 2 loaded, it reads the forms of 0 and 2
// and the work kinds of 0, 1 and 2.
std::int32_t DeptKindList::largestKindId() const {
  std::int32_t m = files::largestId(loadedIds());
  for (int d = 0; d < shared_.depts.count(); ++d) {
    if (!shared_.depts.isUsable(d)) continue;
    const QString name = shared_.depts.names.value(d);
    if (d != loaded_ || !editsForms()) {
      files::EmploymentFormList forms;
      if (files::readEmploymentForms(shared_.folder, name, forms).ok())
        for (const auto& f : forms.forms) m = std::max(m, f.id);
    }
    if (d != loaded_ || editsForms()) {
      files::WorkKindList kinds;
      if (files::readWorkKinds(shared_.folder, name, kinds).usable())
        for (const auto& k : kinds.kinds) m = std::max(m, k.id);
    }
  }
  return m;
}

bool DeptKindList::save() {
  if (!shared_.depts.isUsable(loaded_)) {
    if (shared_.depts.contains(loaded_))
      dialogs_.message(kindtexts::kUnusableDept.arg(shared_.depts.names.value(loaded_)), {}, B::Ok, I::Warning);
    return false;
  }
  const QString dept = shared_.depts.names.value(loaded_);
  // Asked before the write, since afterwards the damaged file would already be gone.
  if (!damaged_.mayReplace(dialogs_)) return false;
  if (!writeList().ok) {
    tellUnwritable(dialogs_, kindtexts::kFileUnwritable.arg(shared_.folder.deptFile(dept, fileName())));
    return false;
  }
  // Told only once the write has succeeded, so a failed write does not count as a replacement.
  damaged_.replaced();
  // The list is safe; a counter that cannot be written heals itself from the
  // largest ID in use at the next insert.
  if (!files::writeIdCounters(shared_.folder, shared_.idCounters).ok)
    tellUnwritable(dialogs_, kindtexts::kFileUnwritable.arg(shared_.folder.rootFile(QStringLiteral("ttid.dat"))));
  return true;
}

// removeAt() erases without a test of its own, so the index must be checked here; one outside the
// list changes nothing.
void DeptKindList::removeEntry(int index) {
  if (index >= 0 && index < count()) removeAt(index);
}

void DeptKindList::moveEntry(int from, int to) { moveAt(from, to); }

// Changes the name alone: the abbreviation stays, and the new name is taken without a check for
// duplicates.
ui::ListEditorHost::Renamed DeptKindList::renameEntry(int index, const QString& newName) {
  if (index < 0 || index >= count()) return {false, {}};
  setName(index, newName);
  return {};
}

// Employment forms.

QString EmploymentFormsList::nameAt(int index) const {
  return index >= 0 && index < count() ? list_.forms[std::size_t(index)].name : QString();
}

QStringList EmploymentFormsList::typedTexts() const {
  QStringList texts;
  for (const files::EmploymentForm& f : list_.forms) texts << f.name << f.abbrev;
  return texts;
}

// Forms and work kinds draw on the same counter, which is why largestKindId() looks at both kinds.
ui::InsertOutcome EmploymentFormsList::insertEntry(const QString& name, int selected) {
  return insertEmploymentForm(list_, name, selected, shared_.idCounters.kind, largestKindId());
}

files::ReadResult EmploymentFormsList::readList(int dept) {
  return files::readEmploymentForms(shared_.folder, shared_.depts.names.value(dept), list_);
}

// Writes to the loaded department, which need not be the program's current one.
files::WriteResult EmploymentFormsList::writeList() {
  return files::writeEmploymentForms(shared_.folder, shared_.depts.names.value(loaded_), list_);
}

void EmploymentFormsList::removeAt(int index) { list_.forms.erase(list_.forms.begin() + index); }
void EmploymentFormsList::moveAt(int from, int to) { ui::moveWithin(list_.forms, from, to); }
void EmploymentFormsList::setName(int index, const QString& name) { list_.forms[std::size_t(index)].name = name; }

std::vector<std::int32_t> EmploymentFormsList::loadedIds() const {
  std::vector<std::int32_t> ids;
  for (const auto& f : list_.forms) ids.push_back(f.id);
  return ids;
}

// Work kinds.

QString WorkKindsList::nameAt(int index) const {
  return index >= 0 && index < count() ? list_.kinds[std::size_t(index)].name : QString();
}

// Name and abbreviation alternate, in list order.
QStringList WorkKindsList::typedTexts() const {
  QStringList texts;
  for (const files::WorkKind& k : list_.kinds) texts << k.name << k.abbrev;
  return texts;
}

ui::InsertOutcome WorkKindsList::insertEntry(const QString& name, int selected) {
  return insertWorkKind(list_, name, selected, shared_.idCounters.kind, largestKindId());
}

files::ReadResult WorkKindsList::readList(int dept) {
  return files::readWorkKinds(shared_.folder, shared_.depts.names.value(dept), list_);
}

files::WriteResult WorkKindsList::writeList() {
  return files::writeWorkKinds(shared_.folder, shared_.depts.names.value(loaded_), list_);
}

void WorkKindsList::removeAt(int index) { list_.kinds.erase(list_.kinds.begin() + index); }
void WorkKindsList::moveAt(int from, int to) { ui::moveWithin(list_.kinds, from, to); }
void WorkKindsList::setName(int index, const QString& name) { list_.kinds[std::size_t(index)].name = name; }

std::vector<std::int32_t> WorkKindsList::loadedIds() const {
  std::vector<std::int32_t> ids;
  for (const auto& k : list_.kinds) ids.push_back(k.id);
  return ids;
}

}  // namespace kotori::masters
