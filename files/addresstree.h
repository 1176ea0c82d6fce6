#pragma once
// Sitem.dat: the address tree, the prefectures, cities and towns that the
// address lists of the department and employee windows have learned. One
// file at the data root for every department.
//
// Stored depth first: the number of prefectures, then for each prefecture its
// name and number of cities, for each city its name and number of towns, for
// each town its name and a number (a Single) that nothing uses but that is
// kept. An empty tree is the single line "0".
#include "files/datafolder.h"
#include "files/filekind.h"
#include "files/learnedfile.h"

#include <vector>

namespace kotori::files {

// Every node holds at most this many names: prefectures, the cities of a
// prefecture, the towns of a city.
inline constexpr int kMaxAddressNames = 51;

struct AddressTown {
  QString name;
  float value = 0;  // kept from the file; 0 for a learned town
  bool operator==(const AddressTown&) const = default;
};

struct AddressCity {
  QString name;
  std::vector<AddressTown> towns;
  bool operator==(const AddressCity&) const = default;
};

struct AddressPrefecture {
  QString name;
  std::vector<AddressCity> cities;
  bool operator==(const AddressPrefecture&) const = default;
};

// Names keep the order in which they entered the tree (file order, then
// learned names at the end); nothing is sorted or removed, and duplicates
// that stand in the file stay.
struct AddressTree {
  std::vector<AddressPrefecture> prefectures;
  bool operator==(const AddressTree&) const = default;
};

// The shared tree of the process with its read state.
using AddressTreeFile = LearnedFile<AddressTree>;

const Layout<AddressTree>& addressTreeLayout();
extern const DataFile<AddressTree> kAddressTreeFile;

// Reads Sitem.dat into tree, which is emptied first. Missing: an empty tree
// (normal before the first save). Failed: the file ends early or holds a
// value that does not fit (also a node of more than 51 names); the tree keeps
// what was read before that point.
ReadResult readAddressTree(const QString& path, AddressTree& tree);
ReadResult readAddressTree(const DataFolder& folder, AddressTree& tree);
WriteResult writeAddressTree(const QString& path, const AddressTree& tree);
WriteResult writeAddressTree(const DataFolder& folder, const AddressTree& tree);

// The same through the shared state: load() starts a new round; save writes
// only when something was learned and the last read took the whole file.
ReadResult loadAddressTree(const DataFolder& folder, AddressTreeFile& state);
LearnedWrite saveAddressTreeIfChanged(const DataFolder& folder, AddressTreeFile& state);

}  // namespace kotori::files
