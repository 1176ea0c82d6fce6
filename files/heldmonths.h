#pragma once
// Which months a department's folder holds files of, from one listing of the
// folder. A run over many months (a carried balance worked out from the
// first month of a book, a period of centuries) asks it, and reads from the
// disk only the months that hold a file: its cost follows the months with
// data, not the months of the range.
//
//   const files::HeldMonths held(folder.deptFolder(store));
//   if (held.holds(year, month, QStringLiteral("u.dat"))) ... loadVoucherMonth(...)
#include <QSet>
#include <QString>

#include <vector>

namespace kotori::files {

class HeldMonths {
 public:
  // An empty path holds nothing.
  explicit HeldMonths(const QString& folderPath);

  // Whether an entry of year/month's file stands in the folder, under the
  // first name (monthFileName(prefix, year, month, suffix)) or the older one
  // (olderMonthFileName(year, month, suffix)), in any case. Entries of every
  // sort count (a folder or a FIFO of that name is a damaged month for the
  // reader). A folder that exists but could not be listed may hold every
  // month.
  bool holds(int year, int month, const QString& suffix, const QString& prefix = {}) const;

  // The months of which a file "<y><m>" + suffix stands in the folder, by the
  // names holds() takes, as year * 12 + month - 1 in ascending order; none
  // for a folder that could not be listed.
  std::vector<int> monthIndexes(const QString& suffix) const;

 private:
  QSet<QString> names_;  // case-folded
  bool everything_ = false;
};

}  // namespace kotori::files
