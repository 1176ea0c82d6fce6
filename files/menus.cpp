/*
 * Ties each of a department's two menu files to a layout that fixes the order of its values. The
 * read and write functions go through the same file descriptor, so both directions follow one
 * field order. Reordering a layout's fields would make existing files read wrongly.
 */
#include "files/menus.h"

namespace kotori::files {

const Layout<MenuClassList>& menuClassesLayout() {
  // Built on the first call and shared by later ones; C++ runs this initialisation once even when
  // threads race to it.
  static const Layout<MenuClassList> layout = [] {
    Layout<MenuClass> c;
    c.field("Id", &MenuClass::id).field("Name", &MenuClass::name);
    Layout<MenuClassList> l;
    l.emptiesTarget()
        .count("MenuClassCount", ValueType::Integer, &MenuClassList::classes, kMenuClassCapacity)
        .entries("MenuClasses", &MenuClassList::classes, c);
    return l;
  }();
  return layout;
}

// The header's extern declaration gives this constant external linkage; constexpr alone would keep
// it local to this source file.
constexpr DataFile<MenuClassList> kMenuClassesFile{
    .name = "mbun", .description = "menu classes of a department", .place = FileKind::Place::Department,
    .fileName = "mbun.dat", .layout = menuClassesLayout};

ReadResult readMenuClasses(const DataFolder& folder, const QString& dept, MenuClassList& list) {
  return kMenuClassesFile.read(folder, dept, list);
}

WriteResult writeMenuClasses(const DataFolder& folder, const QString& dept, const MenuClassList& list) {
  return kMenuClassesFile.write(folder, dept, list);
}

const Layout<MenuItemList>& menuItemsLayout() {
  static const Layout<MenuItemList> layout = [] {
    Layout<MenuItem> item;  // the file's order, not the record's
    item.field("Id", &MenuItem::id)
        .field("Code", &MenuItem::code)
        .field("ClassId", &MenuItem::classId)
        .field("Name", &MenuItem::name)
        .field("Price", &MenuItem::price);
    Layout<MenuItemList> l;
    // The count precedes the items: two items are stored as 2, then five values for the first and
    // five for the second.
    l.emptiesTarget()
        .count("MenuItemCount", ValueType::Integer, &MenuItemList::items, kMenuItemCapacity)
        .entries("MenuItems", &MenuItemList::items, item);
    return l;
  }();
  return layout;
}

constexpr DataFile<MenuItemList> kMenuItemsFile{
    .name = "menud", .description = "menu items of a department", .place = FileKind::Place::Department,
    .fileName = "menud.dat", .layout = menuItemsLayout};

ReadResult readMenuItems(const DataFolder& folder, const QString& dept, MenuItemList& list) {
  return kMenuItemsFile.read(folder, dept, list);
}

WriteResult writeMenuItems(const DataFolder& folder, const QString& dept, const MenuItemList& list) {
  return kMenuItemsFile.write(folder, dept, list);
}

}  // namespace kotori::files
