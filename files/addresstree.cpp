#include "files/addresstree.h"

#include "files/rootfile.h"

namespace kotori::files {

namespace {

const QString kFileName = QStringLiteral("Sitem.dat");

}  // namespace

const Layout<AddressTree>& addressTreeLayout() {
  static const Layout<AddressTree> layout = [] {
    // Every node is read under tolerance so that a damaged file keeps what
    // came before the damage; the readers report the early end as a failure.
    Layout<AddressTown> town;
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
    l.emptiesTarget()
        .tolerant()
        .count("PrefectureCount", ValueType::Long, &AddressTree::prefectures, kMaxAddressNames)
        .entries("Prefectures", &AddressTree::prefectures, pref);
    return l;
  }();
  return layout;
}

FileKind addressTreeKind() {
  return strictKeepingKind(makeKind<AddressTree>("Sitem", "address tree (prefectures, cities, towns)",
                                                 FileKind::Place::Root, "sitem\\.dat", addressTreeLayout));
}

ReadResult readAddressTree(const QString& path, AddressTree& tree) {
  return readStrictKeeping(path, addressTreeLayout(), tree);
}

ReadResult readAddressTree(const DataFolder& folder, AddressTree& tree) {
  return readAddressTree(folder.rootFile(kFileName), tree);
}

WriteResult writeAddressTree(const QString& path, const AddressTree& tree) {
  return writeFile(path, addressTreeLayout(), tree);
}

WriteResult writeAddressTree(const DataFolder& folder, const AddressTree& tree) {
  return writeAddressTree(folder.rootFile(kFileName), tree);
}

ReadResult loadAddressTree(const DataFolder& folder, AddressTreeFile& state) {
  return loadLearned<AddressTree>(state, [&folder](AddressTree& t) { return readAddressTree(folder, t); });
}

LearnedWrite saveAddressTreeIfChanged(const DataFolder& folder, AddressTreeFile& state) {
  return writeIfChanged<AddressTree>(state,
                                     [&folder](const AddressTree& t) { return writeAddressTree(folder, t); });
}

}  // namespace kotori::files
