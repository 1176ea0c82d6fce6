/*
 * Describes the address tree as nested layouts, towns within cities within prefectures, with a
 * count ahead of each list. Reading and writing, by path or by data folder, go through one file
 * description. The load and save functions at the end put the folder versions behind a state
 * object, so that saving can be skipped when nothing changed.
 */
#include "files/addresstree.h"

namespace kotori::files {

const Layout<AddressTree>& addressTreeLayout() {
  static const Layout<AddressTree> layout = [] {
    // Every node is read under tolerance so that a damaged file keeps what
    // came before the damage; the readers report the early end as a failure.
    Layout<AddressTown> town;
    // The layouts are built from the inside out, since each parent's entries need the child's
    // layout.
    town.field("Name", &AddressTown::name).field("Value", &AddressTown::value);

    Layout<AddressCity> city;
    city.field("Name", &AddressCity::name)
        .count("TownCount", ValueType::Long, &AddressCity::towns, kMaxAddressNames)
        .entries("Towns", &AddressCity::towns, town);

    Layout<AddressPrefecture> pref;
    pref.field("Name", &AddressPrefecture::name)
        .count("CityCount", ValueType::Long, &AddressPrefecture::cities, kMaxAddressNames)
        .entries("Cities", &AddressPrefecture::cities, city);

    Layout<AddressTree> l;
    // tolerant() stands before the first count so that it covers the whole tree, down to the last
    // town.
    l.emptiesTarget()
        .tolerant()
        .count("PrefectureCount", ValueType::Long, &AddressTree::prefectures, kMaxAddressNames)
        .entries("Prefectures", &AddressTree::prefectures, pref);
    return l;
  }();
  return layout;
}

// EarlyEnd::Damage makes a file that stops too soon a failure, although the tolerant layout lets
// the nodes before the break through.
constexpr DataFile<AddressTree> kAddressTreeFile{
    .name = "Sitem", .description = "address tree (prefectures, cities, towns)", .place = FileKind::Place::Root,
    .fileName = "Sitem.dat", .layout = addressTreeLayout, .earlyEnd = EarlyEnd::Damage};

ReadResult readAddressTree(const QString& path, AddressTree& tree) { return kAddressTreeFile.read(path, tree); }

ReadResult readAddressTree(const DataFolder& folder, AddressTree& tree) { return kAddressTreeFile.read(folder, tree); }

WriteResult writeAddressTree(const QString& path, const AddressTree& tree) {
  return kAddressTreeFile.write(path, tree);
}

WriteResult writeAddressTree(const DataFolder& folder, const AddressTree& tree) {
  return kAddressTreeFile.write(folder, tree);
}

ReadResult loadAddressTree(const DataFolder& folder, AddressTreeFile& state) {
  // The lambda supplies the folder, leaving the shared helper to deal with the tree alone.
  return loadLearned<AddressTree>(state, [&folder](AddressTree& t) { return readAddressTree(folder, t); });
}

LearnedWrite saveAddressTreeIfChanged(const DataFolder& folder, AddressTreeFile& state) {
  return writeIfChanged<AddressTree>(state,
                                     [&folder](const AddressTree& t) { return writeAddressTree(folder, t); });
}

}  // namespace kotori::files
