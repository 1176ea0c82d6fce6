#pragma once
// mbun.dat and menud.dat: a department's menu classes (メニュー分類項目) and
// menu items. Their IDs are 16-bit and come from DeptMenuIdCounter, which
// the departments share (masters/menus.h allots them).
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kMenuClassCapacity = 201;
inline constexpr int kMenuItemCapacity = 1501;

struct MenuClass {
  std::int16_t id = 0;
  QString name;
  bool operator==(const MenuClass&) const = default;
};

struct MenuClassList {
  std::vector<MenuClass> classes;  // MenuClasses; its size is MenuClassCount
  bool operator==(const MenuClassList&) const = default;
};

struct MenuItem {
  std::int16_t id = 0;
  QString name;
  float price = 0;          // 単価
  QString code;             // コード番号, as typed
  std::int16_t classId = 0; // 0: no class; may name a class that was deleted
  bool operator==(const MenuItem&) const = default;
};

struct MenuItemList {
  std::vector<MenuItem> items;  // MenuItems; its size is MenuItemCount
  bool operator==(const MenuItemList&) const = default;
};

// Integer n, then n × (Id, Name). Strict; the reader empties the list first,
// so a missing or damaged file (also one that ends before the classes it
// announces) leaves no classes.
const Layout<MenuClassList>& menuClassesLayout();
extern const DataFile<MenuClassList> kMenuClassesFile;
ReadResult readMenuClasses(const DataFolder& folder, const QString& dept, MenuClassList& list);
WriteResult writeMenuClasses(const DataFolder& folder, const QString& dept, const MenuClassList& list);

// Integer n, then for each item in the file's own order: Id, Code, ClassId,
// Name, Price (Single). Strict; the reader empties the list first.
const Layout<MenuItemList>& menuItemsLayout();
extern const DataFile<MenuItemList> kMenuItemsFile;
ReadResult readMenuItems(const DataFolder& folder, const QString& dept, MenuItemList& list);
WriteResult writeMenuItems(const DataFolder& folder, const QString& dept, const MenuItemList& list);

}  // namespace kotori::files
