#include "files/datafolder.h"
#include "files/childdept.h"
#include "files/fixedfolders.h"
#include "files/folderlisting.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <cstdio>
#include <QStorageInfo>

#include <dirent.h>

#include <algorithm>
#include <cstring>

namespace kotori::files {

// A relative base is taken from the working folder once, here: every path
// built from it is absolute, so that paths inside the data folder compare
// with the folder's own wherever they were listed from.
DataFolder::DataFolder(QString base)
    : base_(base.isEmpty() ? QString() : QDir::cleanPath(QDir(base).absolutePath())) {}

QString DataFolder::defaultBase() {
  const QString env = qEnvironmentVariable("KOTORI_BASE");
  if (!env.isEmpty()) return QDir::cleanPath(env);
  QSettings settings(QStringLiteral("ことり帳"), QStringLiteral("ことり帳"));
  const QString configured = settings.value(QStringLiteral("Settings/DataBase")).toString();
  if (!configured.isEmpty()) return QDir::cleanPath(configured);
  return QDir::homePath();
}

QString DataFolder::baseOfMedium(const QString& chosenFolder) {
  if (!mediumReady(chosenFolder)) return {};
  const QStorageInfo info(chosenFolder);
  return QDir::cleanPath(info.isValid() ? info.rootPath() : QFileInfo(chosenFolder).absoluteFilePath());
}

bool mediumReady(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return false;
  const QStorageInfo storage(folder);
  return !storage.isValid() || storage.isReady();
}

QString DataFolder::dataRoot() const { return base_ + QLatin1Char('/') + QLatin1String(kDataFolderName); }
QString DataFolder::backupRoot() const { return dataRoot() + QLatin1String("bu"); }
bool DataFolder::dataRootExists() const { return QFileInfo(dataRoot()).isDir(); }

bool DataFolder::ensureTree(bool* createdRoot) const {
  QDir dir;
  const bool existed = dataRootExists();
  if (createdRoot) *createdRoot = !existed;
  if (!existed) {
    if (!dir.mkpath(dataRoot())) return false;
    if (!QFileInfo(backupRoot()).isDir() && !dir.mkpath(backupRoot())) return false;
  }
  for (const char* sub : {"data", "sift", "sift/csv", "siire"}) {
    const QString p = dataRoot() + QLatin1Char('/') + QLatin1String(sub);
    if (!QFileInfo(p).isDir() && !dir.mkpath(p)) return false;
  }
  return true;
}

QString DataFolder::rootFile(const QString& name) const { return findFile(dataRoot(), name); }

QString DataFolder::deptFolder(const QString& deptName) const {
  if (!isValidFolderName(deptName)) return {};
  return findFile(dataRoot(), deptName);
}

QString DataFolder::deptFile(const QString& deptName, const QString& fileName) const {
  const QString folder = deptFolder(deptName);
  if (folder.isEmpty()) return {};
  return findFile(folder, fileName);
}

bool DataFolder::ensureDeptFolder(const QString& deptName) const {
  const QString folder = deptFolder(deptName);
  return !folder.isEmpty() && !isFenced(folder) && QDir().mkpath(folder);
}

bool isValidFolderName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  bool onlyBlanks = true;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F) return false;
    if (QStringView(u"/\\:*?\"<>|").contains(c)) return false;
    if (u != u' ' && u != 0x3000) onlyBlanks = false;
  }
  if (onlyBlanks) return false;
  const QChar last = name.back();
  if (last == QLatin1Char(' ') || last == QLatin1Char('.') || last == QChar(0x3000)) return false;
  return folderNameFits(name);
}

bool folderNameFits(const QString& name) {
  return QFile::encodeName(name).size() <= kMaxFolderNameBytes && name.size() <= kMaxFolderNameBytes;
}

bool isFixedDataFolderName(const QString& name) {
  for (const char* fixed : {"data", "sift", "siire"})
    if (name.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool isMonthFileName(const QString& name) {
  static const QRegularExpression monthFile(
      QStringLiteral("^(?:(?:sif|mt|kkd)\\d{5,6}\\.dat|\\d{5,6}(?:\\.dat|\\.vbdat|u\\.dat|v\\.dat|vk\\.dat|kt\\.dat))$"),
      QRegularExpression::CaseInsensitiveOption);
  return monthFile.match(name).hasMatch();
}

QString monthFileName(const QString& prefix, int year, int month, const QString& suffix) {
  return prefix + QString::number(year) + QString::number(month) + suffix;
}

namespace {

// The folders listed while a FolderListingScope lives: for each, the entries
// by their case-folded names, the first entry in name order of each name.
struct FolderListings {
  int scopes = 0;
  QHash<QString, QHash<QString, QString>> folders;
};

thread_local FolderListings listings;

// Whether entry a comes before entry b in name order: by their case-folded
// names, then by their spelling, so that of names differing only in case one
// is always the first, whatever order the folder lists them in.
bool comesFirst(const QString& a, const QString& b) {
  const int folded = a.compare(b, Qt::CaseInsensitive);
  return folded != 0 ? folded < 0 : a < b;
}

// The names in dir, every kind of entry, in the folder's own order. Read
// straight from the folder: no entry is looked at further, as only the names
// are compared.
QStringList folderEntries(const QString& dir) {
  QStringList names;
  DIR* d = ::opendir(QFile::encodeName(dir).constData());
  if (!d) return names;
  while (const struct dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.append(QFile::decodeName(e->d_name));
  }
  ::closedir(d);
  return names;
}

}  // namespace

FolderListingScope::FolderListingScope() { ++listings.scopes; }

FolderListingScope::~FolderListingScope() {
  if (--listings.scopes == 0) listings.folders.clear();
}

void forgetFolderListings() { listings.folders.clear(); }

QString findFile(const QString& dir, const QString& name) {
  const QString exact = dir + QLatin1Char('/') + name;
  if (QFileInfo::exists(exact)) return exact;
  if (listings.scopes > 0) {
    auto it = listings.folders.find(dir);
    if (it == listings.folders.end()) {
      QHash<QString, QString> byName;
      for (const QString& e : folderEntries(dir)) {
        QString& first = byName[fileNameKey(e)];
        if (first.isEmpty() || comesFirst(e, first)) first = e;
      }
      it = listings.folders.insert(dir, byName);
    }
    const auto found = it->constFind(fileNameKey(name));
    return found == it->constEnd() ? exact : dir + QLatin1Char('/') + *found;
  }
  const QString key = fileNameKey(name);
  QString first;
  for (const QString& e : folderEntries(dir))
    if (fileNameKey(e) == key && (first.isEmpty() || comesFirst(e, first))) first = e;
  return first.isEmpty() ? exact : dir + QLatin1Char('/') + first;
}

QString listedName(const QString& dir, const QString& name) {
  // Of names differing only in case (a folder that tells them apart), the
  // one spelled as asked, else the first in name order: findFile's choice.
  const QString key = fileNameKey(name);
  QString first;
  for (const QString& e : folderEntries(dir)) {
    if (e == name) return e;
    if (fileNameKey(e) == key && (first.isEmpty() || comesFirst(e, first))) first = e;
  }
  return first;
}

bool sameFileName(const QString& a, const QString& b) { return fileNameKey(a) == fileNameKey(b); }

QString fileNameKey(const QString& name) { return name.toCaseFolded(); }

QString olderMonthPath(const QString& plainPath, const QString& olderFileName) {
  const QFileInfo plain(plainPath);
  if (plain.exists() || plain.isSymLink()) return plain.path() + QLatin1Char('/') + olderFileName;
  return findFile(plain.path(), olderFileName);
}

bool renameEntry(const QString& from, const QString& newName) {
  const QFileInfo info(from);
  const QString dir = info.path();
  const QString oldName = info.fileName();
  const QString to = dir + QLatin1Char('/') + newName;
  if (oldName == newName) return true;
  if (!sameFileName(oldName, newName)) return !QFileInfo::exists(to) && !QFileInfo(to).isSymLink() && QDir().rename(from, to);
  // The same name in another case: another entry of that exact spelling
  // (a file system that tells case apart) is no part of this one.
  if (folderEntries(dir).contains(newName)) return false;
  QString step;
  for (int n = 0;; ++n) {
    step = dir + QStringLiteral("/.%1.kotori-rename-%2").arg(oldName).arg(n);
    if (!QFileInfo::exists(step) && !QFileInfo(step).isSymLink()) break;
    if (n > 1000) return false;
  }
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(step).constData()) != 0) return false;
  if (::rename(QFile::encodeName(step).constData(), QFile::encodeName(to).constData()) == 0) return true;
  ::rename(QFile::encodeName(step).constData(), QFile::encodeName(from).constData());
  return false;
}

int putBackCutRenames(const QString& dir) {
  static const QRegularExpression step(QStringLiteral("^\\.(.+)\\.kotori-rename-\\d+$"));
  const QStringList entries = folderEntries(dir);
  int putBack = 0;
  for (const QString& e : entries) {
    const QRegularExpressionMatch m = step.match(e);
    if (!m.hasMatch()) continue;
    const QString name = m.captured(1);
    // Only where nothing stands under its name in any case: a rename that
    // got as far as the new name leaves its step behind no more.
    if (!isValidFolderName(name) ||
        std::any_of(entries.begin(), entries.end(), [&](const QString& o) { return sameFileName(o, name); }))
      continue;
    const QString from = dir + QLatin1Char('/') + e;
    if (QFileInfo(from).isSymLink()) continue;
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(dir + QLatin1Char('/') + name).constData()) == 0)
      ++putBack;
  }
  return putBack;
}

QString programFolder() {
  const QString env = qEnvironmentVariable("KOTORI_SHARE");
  if (!env.isEmpty()) return QDir::cleanPath(env);
  const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  for (const QString& c : {exe + QLatin1String("/../share/kotori"), exe + QLatin1String("/share/kotori")})
    if (QFileInfo(c).isDir()) return QDir::cleanPath(c);
  return exe;
}

}  // namespace kotori::files
