#pragma once
// Menu classes and menu items: new entries and their IDs. Class and item IDs
// are 16-bit in their files, while DeptMenuIdCounter, which the departments
// share, is 32-bit and moves by two at each allotment; an allotment that
// would pass 32767 is refused, since such an ID would make the whole file
// unreadable.
#include "files/menus.h"
#include "ui/listinsert.h"

#include <cstdint>
#include <optional>

namespace kotori::masters {

inline constexpr std::int32_t kLargestMenuId = 32767;

// The message of a refused allotment.
QString menuIdsExhaustedMessage();

// Allots a class or item ID by the rule "above the largest" over the list's
// IDs: two above the larger of the counter and the largest ID (counter 8 and
// IDs up to 5 give 10). When the new ID would pass 32767 nothing is allotted
// and the counter stays as it was.
std::optional<std::int16_t> allotMenuId(std::int32_t& deptMenuCounter, std::int32_t largestInList);

// Inserts a new class before the selected one (or at the end). Refused with
// a message when a class has exactly this name, when the list holds 201
// classes, or when no ID is left.
ui::InsertOutcome insertMenuClass(files::MenuClassList& list, const QString& name, int selected,
                              std::int32_t& deptMenuCounter);

// Inserts a new item the same way, with no code, price 0 and no class (the
// list holds at most 1501 items).
ui::InsertOutcome insertMenuItem(files::MenuItemList& list, const QString& name, int selected,
                             std::int32_t& deptMenuCounter);

}  // namespace kotori::masters
