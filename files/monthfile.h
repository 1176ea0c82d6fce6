#pragma once
// Finding and reading a store's month file that may also stand under its
// older name (a blank before the year and one before the month), and
// knowing afterwards whether the program may write the month back on its
// own (showing a day, posting a day) or must leave the file alone.
#include "files/filekind.h"

#include <QString>

namespace kotori::files {

// " " + year + " " + month without a leading zero + suffix: " 2007 6u.dat".
QString olderMonthFileName(int year, int month, const QString& suffix);

struct MonthFileLoad {
  enum class Source { None, FirstName, OlderName };
  Source source = Source::None;  // whose values are in place; None: an empty month
  ReadResult result;             // the read of that file (of the first name when none was read)
  QString path;                  // the first name: where writers write
  // A file of this month that exists but cannot be read whole. Writing the
  // month back automatically would lose it (over it, or in front of it under
  // the first name), so nothing is written until the user asks.
  QString damagedPath;

  bool damaged() const { return !damagedPath.isEmpty(); }
  // The month may be written back without asking: it was read (an older,
  // shorter file included) or no file of it exists.
  bool autoWriteAllowed() const { return !damaged(); }
  // For the user: which file is damaged and that it is left as it is.
  QString damageMessage() const;
};

// Reads the first name; when no file stands there, the older name. A file
// that exists but cannot be read is not replaced by the other name's
// contents silently: the read goes on to the older name only to show it,
// and the load stays damaged. target is emptied where the layout says so.
template <class R>
MonthFileLoad loadMonthFile(const DataFile<R>& file, const QString& path, const QString& olderPath, R& target) {
  MonthFileLoad load;
  load.path = path;
  load.result = file.read(path, target);
  if (load.result.usable()) {
    load.source = MonthFileLoad::Source::FirstName;
    if (!load.result.ok()) load.damagedPath = path;
    return load;
  }
  if (load.result.status == ReadResult::Status::Failed) load.damagedPath = path;
  if (olderPath.isEmpty()) return load;
  const ReadResult older = file.read(olderPath, target);
  if (older.usable()) {
    load.source = MonthFileLoad::Source::OlderName;
    load.result = older;
    if (!older.ok() && load.damagedPath.isEmpty()) load.damagedPath = olderPath;
  } else {
    if (older.status == ReadResult::Status::Failed && load.damagedPath.isEmpty()) {
      load.damagedPath = olderPath;
      load.result = older;
    }
    target = R{};
  }
  return load;
}

}  // namespace kotori::files
