/*
 * Takes one listing of a folder at construction and answers every later question from the
 * case-folded names it kept, so files added afterwards go unseen. holds() builds a month's two
 * possible names and looks them up; monthIndexes() works the other way, parsing months out of the
 * names.
 */
#include "files/heldmonths.h"

#include "files/datafolder.h"
#include "files/monthfile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <cstring>

#include <dirent.h>

namespace kotori::files {

HeldMonths::HeldMonths(const QString& folderPath) {
  if (folderPath.isEmpty()) return;
  DIR* d = ::opendir(QFile::encodeName(folderPath).constData());
  if (!d) {
    // Only these two errors mean there is no such folder; after any other the contents are
    // unknown, so no month may be ruled out.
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

std::vector<int> HeldMonths::monthIndexes(const QString& suffix) const {
  std::vector<int> months;
  const QRegularExpression name(QStringLiteral("^ ?(\\d{4}) ?(\\d{1,2})") +
                                QRegularExpression::escape(suffix.toCaseFolded()) + QStringLiteral("$"));
  for (const QString& entry : names_) {
    const QRegularExpressionMatch m = name.match(entry);
    if (!m.hasMatch()) continue;
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt();
    // The pattern is looser than the names holds() builds, so each hit is confirmed there. January
    // 2024 becomes 2024 * 12 + 0 = 24288.
    if (month >= 1 && month <= 12 && holds(year, month, suffix)) months.push_back(year * 12 + month - 1);
  }
  std::sort(months.begin(), months.end());
  // A month present under both names was pushed twice.
  months.erase(std::unique(months.begin(), months.end()), months.end());
  return months;
}

}  // namespace kotori::files
