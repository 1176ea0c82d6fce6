/*
 * Builds fonts from a preference list cut down to the installed families, which are held in one
 * process-wide record that fills on first use and is emptied when a face is added.
 */
#include "ui/qt/uifonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>

namespace kotori::ui {

namespace {

struct Installed {
  bool read = false;
  QSet<QString> names;  // case-folded, as Qt matches them
};

Installed& installedFamilies() {
  static Installed families;
  return families;
}

}  // namespace

QStringList installedFaces(const QStringList& faces) {
  // Returns before the record is marked as read, so a call made once the application exists still
  // reads the database.
  if (!qGuiApp) return faces;
  Installed& installed = installedFamilies();
  if (!installed.read) {
    for (const QString& family : QFontDatabase::families()) installed.names.insert(family.toCaseFolded());
    installed.read = true;
  }
  QStringList found;
  for (const QString& face : faces)
    if (installed.names.contains(face.toCaseFolded())) found << face;
  return found.isEmpty() ? faces : found;
}

void addedFaces() {
  // Clears flag and names together; fonts already built keep their old list.
  installedFamilies() = {};
}

QFont gothicFont(double pointSize, bool bold) {
  static const QStringList faces{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                 QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                                 QStringLiteral("VL PGothic"), QStringLiteral("Droid Sans Fallback")};
  QFont f;
  f.setFamilies(installedFaces(faces));
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

}  // namespace kotori::ui
