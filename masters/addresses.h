#pragma once
// Address entry below the windows: the postal-code lookup (lookupPostalCode) and
// the model of an address combo group, three linked lists (prefecture, city,
// town) that offer the names of the address tree level by level and learn
// the names the user types.
#include "files/addresstree.h"
#include "files/postalcodes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kotori::masters {

// The message of a code that the table does not hold.
QString postalCodeUnusedMessage();  // "その郵便番号は使われていません"
// The message when the postal-code table could not be read at all.
QString postalTableMissingMessage();

struct PostalLookup {
  enum class Status { Found, NotFound, NoTable };
  Status status = Status::NotFound;
  files::PostalCodeRow row;  // for Found
  bool found() const { return status == Status::Found; }
  // The text the host shows for NotFound and NoTable; empty for Found.
  QString message() const;
};

// Looks up the text of a postal-code box: full-width digits count as their
// half-width forms (a pasted "０６０－００００"), then only the characters 0
// to 9 are kept ("060-0000" and "0600000" are 600000),
// read as a number and compared with each row's code read as a number; the
// first equal row wins. A text without any digit finds nothing.
PostalLookup lookupPostalCode(const files::PostalCodeTable& table, const QString& typed);

// One address combo group. The host (department window, employee window)
// keeps one per address line, calls fillPrefectureList() when it opens and
// forwards the events of its three boxes; it reads text(), list() and
// dataChanged() back. The tree is shared by every group of the process.
class AddressComboGroup {
 public:
  enum Level { Prefecture = 0, City = 1, Town = 2 };

  enum class Learned {
    Nothing,    // the box is empty
    Known,      // the node already holds the name
    Learned,    // the name joined the tree (and the box's list)
    Full,       // the node already holds 51 names: the name stays in the box only
    NoParent,   // a box above is empty, so there is no node to learn under
  };

  explicit AddressComboGroup(files::AddressTreeFile& tree);

  const QString& text(int level) const { return texts_[static_cast<std::size_t>(level)]; }
  const QStringList& list(int level) const { return lists_[static_cast<std::size_t>(level)]; }
  // The tree positions last chosen or learned, per level; 0 at the start.
  int position(int level) const { return positions_[static_cast<std::size_t>(level)]; }

  // While the host fills its controls from stored data, text changes do not
  // count as the user's edits.
  void setLoading(bool loading) { loading_ = loading; }
  bool dataChanged() const { return dataChanged_; }
  void clearDataChanged() { dataChanged_ = false; }

  // The prefecture list from the tree (when the host opens).
  void fillPrefectureList();

  // The text of a box changes (typed, or set by the program): "," and "，"
  // are removed, the host's data count as changed unless loading, and the
  // boxes below lose their text and list. Returns the text as kept.
  QString setText(int level, const QString& text);

  // Shows a record's address: the three texts, prefecture first, as stored
  // data (not an edit). The remembered positions stay as they are.
  void show(const std::array<QString, 3>& texts);

  // Fills the three texts from a postal row, prefecture first. Learns
  // nothing; the names join the tree when the user leaves the boxes.
  void fill(const files::PostalCodeRow& row);

  // The user picks entry index of a box's list. Its text is set, its
  // position remembered, and the next list filled with the names under it.
  // Returns false (nothing happens) for an index outside the list.
  bool choose(int level, int index);

  // The box loses the focus. A name equal to the box's text in its node makes
  // that position the remembered one (the last equal name); otherwise the text
  // is learned at the end of the node and of the box's list.
  //
  // The node is the one under the prefecture and city that the boxes above
  // show at this moment, not whatever positions were remembered earlier (a
  // postal lookup or another record may have changed the texts since): each
  // box above is found in its node by its text, and learned there first when
  // the tree does not hold it yet.
  Learned leave(int level);

 private:
  using Names = std::vector<QString>;
  Names namesAt(int level, int pref, int city) const;
  int learnAt(int level, int pref, int city, const QString& name);  // -1: the node is full
  void fillList(int level);

  files::AddressTreeFile& tree_;
  std::array<QString, 3> texts_;
  std::array<QStringList, 3> lists_;
  std::array<int, 3> positions_{};
  bool loading_ = false;
  bool dataChanged_ = false;
};

}  // namespace kotori::masters
