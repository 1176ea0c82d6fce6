#include "files/menus.h"

namespace kotori::files {

namespace {

const QString kClassFile = QStringLiteral("mbun.dat");
const QString kItemFile = QStringLiteral("menud.dat");

}  // namespace

const Layout<MenuClassList>& menuClassesLayout() {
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

FileKind menuClassesKind() {
  return makeKind<MenuClassList>("mbun", "menu classes of a department", FileKind::Place::Department, "mbun\\.dat",
                                 menuClassesLayout);
}

ReadResult readMenuClasses(const DataFolder& folder, const QString& dept, MenuClassList& list) {
  return readFile(folder.deptFile(dept, kClassFile), menuClassesLayout(), list);
}

WriteResult writeMenuClasses(const DataFolder& folder, const QString& dept, const MenuClassList& list) {
  return writeFile(folder.deptFile(dept, kClassFile), menuClassesLayout(), list);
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
    l.emptiesTarget()
        .count("MenuItemCount", ValueType::Integer, &MenuItemList::items, kMenuItemCapacity)
        .entries("MenuItems", &MenuItemList::items, item);
    return l;
  }();
  return layout;
}

FileKind menuItemsKind() {
  return makeKind<MenuItemList>("menud", "menu items of a department", FileKind::Place::Department, "menud\\.dat",
                                menuItemsLayout);
}

ReadResult readMenuItems(const DataFolder& folder, const QString& dept, MenuItemList& list) {
  return readFile(folder.deptFile(dept, kItemFile), menuItemsLayout(), list);
}

WriteResult writeMenuItems(const DataFolder& folder, const QString& dept, const MenuItemList& list) {
  return writeFile(folder.deptFile(dept, kItemFile), menuItemsLayout(), list);
}

}  // namespace kotori::files
