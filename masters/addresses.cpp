/*
 * Turns a typed postal code into a table row, and keeps three linked boxes of names in step with
 * the shared address tree. Texts enter through setText(), which empties the boxes below, so
 * callers work from the prefecture down. choose() and leave() tie a text to a place in the tree
 * and record it in positions_, while show() and fill() change the texts alone and can leave those
 * positions stale. leave() therefore finds the parents again by their text.
 */
#include "masters/addresses.h"

#include "files/textutil.h"

namespace kotori::masters {

using files::AddressTree;
using files::kMaxAddressNames;

QString postalCodeUnusedMessage() { return QStringLiteral("その郵便番号は使われていません"); }

QString postalTableMissingMessage() {
  return QStringLiteral("郵便番号表(KenAll.csv)を読み込めないため、郵便番号から住所を検索できません");
}

QString PostalLookup::message() const {
  switch (status) {
    case Status::Found: return {};
    case Status::NotFound: return postalCodeUnusedMessage();
    case Status::NoTable: return postalTableMissingMessage();
  }
  return {};
}

PostalLookup lookupPostalCode(const files::PostalCodeTable& table, const QString& typed) {
  PostalLookup result;
  // An unloaded table gets its own status, so that the user is not told that a valid code is
  // unused.
  if (!table.loaded.ok()) {
    result.status = PostalLookup::Status::NoTable;
    return result;
  }
  QString digits;
  for (QChar c : halfWidthFigures(typed))
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  const std::int64_t wanted = files::zipNumber(digits);
  if (wanted < 0) return result;  // no digit at all: nothing to look for
  const auto& numbers = table.numbers;
  // numbers and rows run in parallel: the index of a match in one picks the row in the other.
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] == wanted) {
      result.status = PostalLookup::Status::Found;
      result.row = table.rows[i];
      return result;
    }
  }
  return result;
}

AddressComboGroup::AddressComboGroup(files::AddressTreeFile& tree) : tree_(tree) {}

// A parent position out of range gives an empty list. Prefectures ignore both positions and cities
// ignore city, so leave() may pass -1 for what it has not resolved yet.
AddressComboGroup::Names AddressComboGroup::namesAt(int level, int pref, int city) const {
  const AddressTree& t = tree_.data;
  Names names;
  auto inRange = [](int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; };
  if (level == Prefecture) {
    for (const auto& p : t.prefectures) names.push_back(p.name);
  } else if (inRange(pref, t.prefectures.size())) {
    const auto& cities = t.prefectures[static_cast<std::size_t>(pref)].cities;
    if (level == City) {
      for (const auto& c : cities) names.push_back(c.name);
    } else if (inRange(city, cities.size())) {
      for (const auto& w : cities[static_cast<std::size_t>(city)].towns) names.push_back(w.name);
    }
  }
  return names;
}

// Unlike namesAt(), this indexes the parents unchecked, so pref and city must be positions already
// found in the tree.
int AddressComboGroup::learnAt(int level, int pref, int city, const QString& name) {
  AddressTree& t = tree_.data;
  auto append = [&](auto& node, auto entry) -> int {
    if (node.size() >= static_cast<std::size_t>(kMaxAddressNames)) return -1;
    entry.name = name;
    node.push_back(std::move(entry));
    tree_.changed = true;
    return static_cast<int>(node.size()) - 1;
  };
  if (level == Prefecture) return append(t.prefectures, files::AddressPrefecture{});
  auto& p = t.prefectures[static_cast<std::size_t>(pref)];
  if (level == City) return append(p.cities, files::AddressCity{});
  return append(p.cities[static_cast<std::size_t>(city)].towns, files::AddressTown{});
}

// The parents come from positions_, so these must be right before the call.
void AddressComboGroup::fillList(int level) {
  const int pref = positions_[Prefecture];
  const int city = positions_[City];
  const Names names = namesAt(level, pref, city);
  QStringList& list = lists_[static_cast<std::size_t>(level)];
  list.clear();
  for (const QString& n : names) list.append(n);
}

void AddressComboGroup::fillPrefectureList() { fillList(Prefecture); }

QString AddressComboGroup::setText(int level, const QString& text) {
  const QString kept = stripCommas(text);
  texts_[static_cast<std::size_t>(level)] = kept;
  if (!loading_) dataChanged_ = true;
  for (int below = level + 1; below <= Town; ++below) {
    texts_[static_cast<std::size_t>(below)].clear();
    lists_[static_cast<std::size_t>(below)].clear();
  }
  return kept;
}

void AddressComboGroup::show(const std::array<QString, 3>& texts) {
  // The earlier flag is put back rather than false, so a call during the host's own loading does
  // not end it.
  const bool wasLoading = loading_;
  loading_ = true;
  for (int level = Prefecture; level <= Town; ++level) setText(level, texts[static_cast<std::size_t>(level)]);
  loading_ = wasLoading;
}

// The order matters: setting the prefecture last would wipe the city and town just written.
void AddressComboGroup::fill(const files::PostalCodeRow& row) {
  setText(Prefecture, row.prefecture);
  setText(City, row.city);
  setText(Town, row.town);
}

bool AddressComboGroup::choose(int level, int index) {
  const QStringList& list = lists_[static_cast<std::size_t>(level)];
  if (index < 0 || index >= list.size()) return false;
  // Lists are filled from their nodes and the tree only grows at the end,
  // so an entry's index in its list is its position in the node.
  setText(level, list[index]);
  // Must follow setText(), which clears the lists below, and precede fillList(), which reads this
  // position to find the node.
  positions_[static_cast<std::size_t>(level)] = index;
  if (level < Town) fillList(level + 1);
  return true;
}

AddressComboGroup::Learned AddressComboGroup::leave(int level) {
  const QString& name = texts_[static_cast<std::size_t>(level)];
  if (name.isEmpty()) return Learned::Nothing;

  auto lastEqual = [](const Names& names, const QString& s) {
    for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i)
      if (names[static_cast<std::size_t>(i)] == s) return i;
    return -1;
  };

  // The node to search is the one under what the boxes above show now.
  int node[2] = {-1, -1};  // prefecture, city
  for (int above = Prefecture; above < level; ++above) {
    const QString& shown = texts_[static_cast<std::size_t>(above)];
    if (shown.isEmpty()) return Learned::NoParent;
    const Names names = namesAt(above, node[0], node[1]);
    int& remembered = positions_[static_cast<std::size_t>(above)];
    // The remembered position wins while it still holds the shown text. With the names A, B, A and
    // position 0 remembered, A stays at 0, where lastEqual() would give 2.
    int at = remembered >= 0 && static_cast<std::size_t>(remembered) < names.size() &&
                     names[static_cast<std::size_t>(remembered)] == shown
                 ? remembered
                 : lastEqual(names, shown);
    if (at < 0) {
      // A parent learned here stays in the tree even if a lower level then ends in NoParent or
      // Full.
      at = learnAt(above, node[0], node[1], shown);
      if (at < 0) return Learned::Full;
      remembered = at;
      fillList(above);
    }
    remembered = at;
    node[above] = at;
  }

  int& remembered = positions_[static_cast<std::size_t>(level)];
  const int found = lastEqual(namesAt(level, node[0], node[1]), name);
  if (found >= 0) {
    remembered = found;
    return Learned::Known;
  }
  const int at = learnAt(level, node[0], node[1], name);
  if (at < 0) return Learned::Full;
  remembered = at;
  // The loop has set the parents' positions, so this rereads the node that just grew.
  fillList(level);
  return Learned::Learned;
}

}  // namespace kotori::masters
