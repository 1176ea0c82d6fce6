/*
 * Lets the list editor work on the menu classes or menu items of one department, and converts an
 * item's price, code and class to and from what its boxes show. load() settles dept_, reads the
 * file and calls afterLoad(); save() writes the list, then the ID counters. Opening and switching
 * hide the list from the editor for a moment through hidden_, so that nothing ends up selected.
 * Switching also changes the current department that the other windows share.
 */
#include "masters/menulists.h"

#include "files/textutil.h"
#include "files/idcounters.h"
#include "files/vbformat.h"
#include "masters/menus.h"
#include "masters/ruletexts.h"

#include <cfloat>
#include <cmath>

namespace kotori::masters {

namespace {

using B = ui::Dialogs::Buttons;
using I = ui::Dialogs::Icon;

}  // namespace

// The shared part.

DeptMenuHost::DeptMenuHost(files::SharedState& shared, ui::Dialogs& dialogs, QString fileName)
    : shared_(shared), dialogs_(dialogs), fileName_(std::move(fileName)) {}

// Empty when no department is loaded or its name cannot serve as a folder, since there is no path
// to build then.
QString DeptMenuHost::filePath() const {
  return shared_.depts.isUsable(dept_) ? shared_.folder.deptFile(shared_.depts.names.value(dept_), fileName_)
                                       : QString();
}

void DeptMenuHost::load(int dept) {
  // Emptied before anything else, so that no early return leaves the previous department's entries
  // under the new index.
  clearList();
  dept_ = shared_.depts.contains(dept) ? dept : -1;
  if (dept_ < 0) {
    // Called on every path, with an empty name when there is no usable department, so that the
    // item list also drops the classes of the department before.
    afterLoad(QString());
    return;
  }
  const QString name = shared_.depts.names.value(dept_);
  if (!shared_.depts.isUsable(dept_)) {
    afterLoad(QString());
    dialogs_.message(ruletexts::kUnusableDept.arg(name), {}, B::Ok, I::Warning);
    return;
  }
  const files::ReadResult r = readList(name);
  // Any read that is not fully ok leaves the list empty, but only a failed one is reported; a
  // missing file is normal for a department without menus.
  if (!r.ok()) clearList();
  if (r.status == files::ReadResult::Status::Failed)
    dialogs_.message(ruletexts::kFileUnreadable.arg(filePath()), {}, B::Ok, I::Warning);
  afterLoad(name);
}

void DeptMenuHost::loadInto(ui::ListEditor& editor, int dept, bool opening) {
  load(dept);
  // The editor selects the first entry of what it is given; it is given an
  // empty list for that moment, so that nothing is selected.
  hidden_ = true;
  editor.loaded(opening);
  hidden_ = false;
}

void DeptMenuHost::open(ui::ListEditor& editor) { loadInto(editor, shared_.currentDept, true); }

bool DeptMenuHost::switchTo(ui::ListEditor& editor, int dept) {
  if (!shared_.depts.contains(dept)) return false;
  // The current department changes inside the callback, so it stays as it was when the editor does
  // not go on. hidden_ is set there too, after the load: until then count() gives the old list's
  // real length.
  const bool goOn = editor.switchList([this, dept] {
    shared_.currentDept = dept;
    load(dept);
    hidden_ = true;
  });
  // Cleared whether or not the callback ran; left set, it would make count() report 0 for a filled
  // list.
  hidden_ = false;
  return goOn;
}

// True only when both files were written. If the counters fail, the list file is already on disk,
// but the result is still false.
bool DeptMenuHost::save() {
  if (!shared_.depts.isUsable(dept_)) {
    if (shared_.depts.contains(dept_))
      dialogs_.message(ruletexts::kUnusableDept.arg(shared_.depts.names.value(dept_)), {}, B::Ok, I::Warning);
    return false;
  }
  if (!writeList(shared_.depts.names.value(dept_)).ok) {
    tellUnwritable(dialogs_, ruletexts::kFileUnwritable.arg(filePath()));
    return false;
  }
  if (!files::writeIdCounters(shared_.folder, shared_.idCounters).ok) {
    tellUnwritable(dialogs_, ruletexts::kFileUnwritable.arg(shared_.folder.rootFile(QStringLiteral("ttid.dat"))));
    return false;
  }
  return true;
}

// Menu classes.

MenuClassesHost::MenuClassesHost(files::SharedState& shared, ui::Dialogs& dialogs)
    : DeptMenuHost(shared, dialogs, QStringLiteral("mbun.dat")) {}

// Tests against listCount() rather than count(), so the names can be read even while hidden_ is
// set.
QString MenuClassesHost::nameAt(int index) const {
  return index >= 0 && index < listCount() ? list_.classes[std::size_t(index)].name : QString();
}

// Classes and items share one counter, but the largest ID is sought in this list alone.
ui::InsertOutcome MenuClassesHost::insertEntry(const QString& name, int selected) {
  return insertMenuClass(list_, name, selected, shared_.idCounters.deptMenu);
}

void MenuClassesHost::removeEntry(int index) {
  if (index >= 0 && index < listCount()) list_.classes.erase(list_.classes.begin() + index);
}

void MenuClassesHost::moveEntry(int from, int to) { ui::moveWithin(list_.classes, from, to); }

// An index outside the list changes nothing and gives the same result as a rename.
ui::ListEditorHost::Renamed MenuClassesHost::renameEntry(int index, const QString& newName) {
  if (index >= 0 && index < listCount()) list_.classes[std::size_t(index)].name = newName;
  return {};
}

files::ReadResult MenuClassesHost::readList(const QString& dept) {
  return files::readMenuClasses(shared_.folder, dept, list_);
}

files::WriteResult MenuClassesHost::writeList(const QString& dept) {
  return files::writeMenuClasses(shared_.folder, dept, list_);
}

// Menu items.

MenuItemsHost::MenuItemsHost(files::SharedState& shared, ui::Dialogs& dialogs)
    : DeptMenuHost(shared, dialogs, QStringLiteral("menud.dat")) {}

QString MenuItemsHost::nameAt(int index) const {
  return index >= 0 && index < listCount() ? list_.items[std::size_t(index)].name : QString();
}

QStringList MenuItemsHost::typedTexts() const {
  QStringList texts;
  for (const files::MenuItem& item : list_.items) texts << item.name << item.code;
  return texts;
}

ui::InsertOutcome MenuItemsHost::insertEntry(const QString& name, int selected) {
  return insertMenuItem(list_, name, selected, shared_.idCounters.deptMenu);
}

void MenuItemsHost::removeEntry(int index) {
  if (index >= 0 && index < listCount()) list_.items.erase(list_.items.begin() + index);
}

void MenuItemsHost::moveEntry(int from, int to) { ui::moveWithin(list_.items, from, to); }

ui::ListEditorHost::Renamed MenuItemsHost::renameEntry(int index, const QString& newName) {
  if (index >= 0 && index < listCount()) list_.items[std::size_t(index)].name = newName;
  return {};
}

files::ReadResult MenuItemsHost::readList(const QString& dept) {
  return files::readMenuItems(shared_.folder, dept, list_);
}

files::WriteResult MenuItemsHost::writeList(const QString& dept) {
  return files::writeMenuItems(shared_.folder, dept, list_);
}

void MenuItemsHost::afterLoad(const QString& dept) {
  // The class choice offers the department's classes; a class file that
  // cannot be read offers none (this window never writes it).
  classes_.classes.clear();
  // An empty name means no usable department, so the classes just stay cleared.
  if (!dept.isEmpty() && !files::readMenuClasses(shared_.folder, dept, classes_).ok()) classes_.classes.clear();
}

// The item details.

QString menuPriceText(float price) {
  // The float is widened, and seven digits hide the noise this brings: 0.1f is about 0.10000000149
  // as a double but prints as "0.1". Infinity and NaN give "0".
  const double v = double(price);
  if (!std::isfinite(v)) return QStringLiteral("0");
  QString t = QString::number(v, 'g', 7);
  // Zero leaves here as "0", so the logarithm below never meets it.
  if (!t.contains(QLatin1Char('e'))) return t;
  // Seven significant digits, written out in full.
  const int exponent = int(std::floor(std::log10(std::fabs(v))));
  // Enough decimals for seven significant digits: 0.00002 has exponent -5 and gets 11. From
  // exponent 6 up there are none.
  const int decimals = std::max(0, 6 - exponent);
  // Large values are rounded to seven digits by scaling: 12345678 has exponent 7, so the scale is
  // 10 and the result 12345680.
  const double scale = std::pow(10.0, exponent - 6);
  const double rounded = exponent >= 6 ? std::round(v / scale) * scale : v;
  t = QString::number(rounded, 'f', decimals);
  // Zeros are dropped only after a decimal point; otherwise 12345680 would shrink to 1234568.
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  return t;
}

MenuItemDetails menuItemDetails(const files::MenuItem& item, const files::MenuClassList& classes) {
  MenuItemDetails d;
  d.price = menuPriceText(item.price);
  d.code = item.code;
  for (std::size_t i = 0; i < classes.classes.size(); ++i) {
    // The first match wins; without one classIndex keeps its -1.
    if (classes.classes[i].id == item.classId) {
      d.classIndex = int(i);
      break;
    }
  }
  return d;
}

void storeMenuItemDetails(files::MenuItem& item, const MenuItemDetails& details, const files::MenuClassList& classes) {
  const double price = leadingNumber(typedNumberText(details.price));
  // Clamped before the conversion, because a double beyond the float range has no defined result:
  // 1e39 becomes FLT_MAX. A price that is not finite is stored as 0.
  item.price = std::isfinite(price) ? float(std::clamp(price, -double(FLT_MAX), double(FLT_MAX))) : 0.0f;
  item.code = details.code;
  // An item whose class is not in the list shows as -1, and storing it again leaves its class ID
  // intact.
  if (details.classIndex >= 0 && details.classIndex < int(classes.classes.size()))
    item.classId = classes.classes[std::size_t(details.classIndex)].id;
}

// The editors' options.

ui::ListEditor::Options menuClassesEditorOptions() {
  ui::ListEditor::Options o;
  o.form = ui::ListEditor::Form::Guarded;
  o.word = ruletexts::kMenuWord;
  o.deleteWarning = ruletexts::kMenuDeleteWarning;
  o.renameWarning = ruletexts::kMenuRenameWarning;
  o.listName = ruletexts::kMenuClassesListName;
  return o;
}

ui::ListEditor::Options menuItemsEditorOptions() {
  // Built on the class options, so a change to the shared texts there reaches the item window too.
  ui::ListEditor::Options o = menuClassesEditorOptions();
  o.listName = ruletexts::kMenuItemsListName;
  // A new item is selected as well as shown, so its price and code take
  // typing at once.
  o.selectInserted = true;
  return o;
}

}  // namespace kotori::masters
