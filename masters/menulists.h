#pragma once
// The menu classes and menu items of a department as the list editor edits
// them (メニュー分類項目設定 and メニュー情報登録), without their windows.
//
// Both windows choose their department in their own list, and the choice
// becomes the current department of the program. Unlike the other list
// windows nothing is selected after a department is loaded, so the next
// insert appends. New IDs come from DeptMenuIdCounter and stay within 16
// bits (masters/menus.h); saving writes the list's file and ttid.dat.
#include "files/menus.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/listeditor.h"

#include <QString>

namespace kotori::masters {

class DeptMenuHost : public ui::ListEditorHost {
 public:
  DeptMenuHost(files::SharedState& shared, ui::Dialogs& dialogs, QString fileName);

  // The department whose list is held; -1 for none (an index outside the
  // department list leaves the list empty).
  int dept() const { return dept_; }
  QString filePath() const;
  files::SharedState& shared() const { return shared_; }

  // Opening: loads the current department and hands it to the editor with
  // nothing selected. The window refills its list box afterwards.
  void open(ui::ListEditor& editor);
  // The department choice: the editor's save question first; when it goes
  // on, the chosen department becomes current and its list is loaded with
  // nothing selected. False when the question held it back (the choice goes
  // back to dept()). The window refills its list box afterwards.
  bool switchTo(ui::ListEditor& editor, int dept);

  int count() const final { return hidden_ ? 0 : listCount(); }
  bool save() override;
  void reload() override { load(dept_); }

  // Reads the department's file (modosi); a missing file leaves an empty
  // list, a damaged one too, after a message that names it.
  void load(int dept);

 protected:
  virtual int listCount() const = 0;
  virtual files::ReadResult readList(const QString& dept) = 0;  // empties the list first
  virtual files::WriteResult writeList(const QString& dept) = 0;
  virtual void clearList() = 0;
  // After the list was read (the item list also reads the classes).
  virtual void afterLoad(const QString& dept) {}

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;

 private:
  void loadInto(ui::ListEditor& editor, int dept, bool opening);

  QString fileName_;
  int dept_ = -1;
  bool hidden_ = false;  // while the editor takes a new list in
};

class MenuClassesHost : public DeptMenuHost {
 public:
  MenuClassesHost(files::SharedState& shared, ui::Dialogs& dialogs);
  const files::MenuClassList& list() const { return list_; }

  QString nameAt(int index) const override;
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  void removeEntry(int index) override;
  void moveEntry(int from, int to) override;
  Renamed renameEntry(int index, const QString& newName) override;

 protected:
  int listCount() const override { return int(list_.classes.size()); }
  files::ReadResult readList(const QString& dept) override;
  files::WriteResult writeList(const QString& dept) override;
  void clearList() override { list_.classes.clear(); }

 private:
  files::MenuClassList list_;
};

class MenuItemsHost : public DeptMenuHost {
 public:
  MenuItemsHost(files::SharedState& shared, ui::Dialogs& dialogs);
  const files::MenuItemList& list() const { return list_; }
  files::MenuItem& item(int index) { return list_.items[std::size_t(index)]; }
  // The department's classes, for the class choice (mbun.dat is only read).
  const files::MenuClassList& classes() const { return classes_; }

  QString nameAt(int index) const override;
  ui::InsertOutcome insertEntry(const QString& name, int selected) override;
  void removeEntry(int index) override;
  void moveEntry(int from, int to) override;
  Renamed renameEntry(int index, const QString& newName) override;
  // Every item's name and code (コード番号).
  QStringList typedTexts() const override;

 protected:
  int listCount() const override { return int(list_.items.size()); }
  files::ReadResult readList(const QString& dept) override;
  files::WriteResult writeList(const QString& dept) override;
  void clearList() override { list_.items.clear(); }
  void afterLoad(const QString& dept) override;

 private:
  files::MenuItemList list_;
  files::MenuClassList classes_;
};

// The details of the selected item as its boxes show them.
struct MenuItemDetails {
  QString price;       // Text2(0)
  QString code;        // Text2(1)
  int classIndex = -1; // Combo1: position in the department's classes, -1 none
};

// Hyouji: the price with at most seven significant digits and no trailing
// zeros, never in exponent form (480 → "480", 12.5 → "12.5"), the code, and
// the first class whose Id is the item's ClassId (none when no class has it).
MenuItemDetails menuItemDetails(const files::MenuItem& item, const files::MenuClassList& classes);
// preHozon: the price is the number at the start of its box (0 when there
// is none), the code as typed; a chosen class gives its Id, no choice keeps
// the item's class.
void storeMenuItemDetails(files::MenuItem& item, const MenuItemDetails& details, const files::MenuClassList& classes);
QString menuPriceText(float price);

// The list editor's options of the two windows.
ui::ListEditor::Options menuClassesEditorOptions();
ui::ListEditor::Options menuItemsEditorOptions();

}  // namespace kotori::masters
