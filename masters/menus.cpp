/*
 * Adds menu classes and menu items to their lists and gives them 16-bit IDs. Both inserts go
 * through admit(), which checks the name, the capacity and the ID in that order, and place the
 * entry only when it yields an ID. The counter belongs to the caller and moves only when an ID is
 * allotted.
 */
#include "masters/menus.h"

#include "files/idcounters.h"

#include <algorithm>

namespace kotori::masters {

namespace {

template <class Entry>
std::int32_t largestOf(const std::vector<Entry>& entries) {
  // An empty list gives 0, so the counter alone decides the first ID.
  std::int32_t m = 0;
  for (const Entry& e : entries) m = std::max<std::int32_t>(m, e.id);
  return m;
}

template <class Entry>
bool hasName(const std::vector<Entry>& entries, const QString& name) {
  return std::any_of(entries.begin(), entries.end(), [&name](const Entry& e) { return e.name == name; });
}

// The checks both lists share; the new entry's ID on success.
template <class Entry>
std::optional<std::int16_t> admit(const std::vector<Entry>& entries, const QString& name, int capacity,
                                  std::int32_t& counter, ui::InsertOutcome& out) {
  // An empty name is refused without a message, unlike the other refusals.
  if (name.isEmpty()) return std::nullopt;
  if (hasName(entries, name)) {
    out.message = ui::duplicateNameMessage();
    return std::nullopt;
  }
  if (static_cast<int>(entries.size()) >= capacity) {
    out.message = ui::listFullMessage();
    return std::nullopt;
  }
  // Allotted last, so that a duplicate name or a full list uses up no ID.
  const auto id = allotMenuId(counter, largestOf(entries));
  if (!id) out.message = menuIdsExhaustedMessage();
  return id;
}

}  // namespace

QString menuIdsExhaustedMessage() {
  return QStringLiteral("メニューのIDが上限に達したため、これ以上登録できません。カスタマイズをお問い合わせください");
}

std::optional<std::int16_t> allotMenuId(std::int32_t& deptMenuCounter, std::int32_t largestInList) {
  // Works on a copy, so the caller's counter moves only after the limit test. A counter of 32765
  // gives 32767, which still fits; 32766 would give 32768 and is refused. The test also keeps the
  // cast below from cutting the value.
  std::int32_t trial = deptMenuCounter;
  const auto id = files::allotAboveLargest(trial, largestInList);
  if (!id || *id > kLargestMenuId) return std::nullopt;
  deptMenuCounter = trial;
  return static_cast<std::int16_t>(*id);
}

ui::InsertOutcome insertMenuClass(files::MenuClassList& list, const QString& name, int selected,
                              std::int32_t& deptMenuCounter) {
  ui::InsertOutcome out;
  const auto id = admit(list.classes, name, files::kMenuClassCapacity, deptMenuCounter, out);
  if (!id) return out;
  // Worked out from the size before the insertion, so appending gives the old size as position.
  out.position = ui::insertPosition(selected, static_cast<int>(list.classes.size()));
  list.classes.insert(list.classes.begin() + out.position, files::MenuClass{*id, name});
  out.ok = true;
  return out;
}

ui::InsertOutcome insertMenuItem(files::MenuItemList& list, const QString& name, int selected,
                             std::int32_t& deptMenuCounter) {
  ui::InsertOutcome out;
  const auto id = admit(list.items, name, files::kMenuItemCapacity, deptMenuCounter, out);
  if (!id) return out;
  out.position = ui::insertPosition(selected, static_cast<int>(list.items.size()));
  files::MenuItem item;
  item.id = *id;
  item.name = name;
  list.items.insert(list.items.begin() + out.position, item);
  out.ok = true;
  return out;
}

}  // namespace kotori::masters
