#include "files/heldmonths.h"

#include "files/datafolder.h"
#include "files/monthfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>

namespace kotori::files {

HeldMonths::HeldMonths(const QString& folderPath) {
  if (folderPath.isEmpty()) return;
  DIR* d = ::opendir(QFile::encodeName(folderPath).constData());
  if (!d) {
    everything_ = errno != ENOENT && errno != ENOTDIR;
    return;
  }
  while (dirent* de = ::readdir(d))
    if (std::strcmp(de->d_name, ".") != 0 && std::strcmp(de->d_name, "..") != 0)
      names_.insert(QFile::decodeName(de->d_name).toCaseFolded());
  ::closedir(d);
}

bool HeldMonths::holds(int year, int month, const QString& suffix, const QString& prefix) const {
  if (everything_) return true;
  if (names_.isEmpty()) return false;
  return names_.contains(monthFileName(prefix, year, month, suffix).toCaseFolded()) ||
         names_.contains(olderMonthFileName(year, month, suffix).toCaseFolded());
}

}  // namespace kotori::files
