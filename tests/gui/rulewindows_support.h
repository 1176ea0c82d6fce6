#pragma once
// What the window tests of the work-rule windows share: a data folder with
// departments and the shared state over it, reading files back as lines,
// and screenshots (with KOTORI_SHOTS set to a folder, each test saves its
// windows there as PNG pictures).
#include "files/cp932.h"
#include "files/deptlist.h"
#include "files/sharedstate.h"
#include "ui/scripteddialogs.h"

#include <QAbstractSlider>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace rulewindows_test {

struct Office {
  QTemporaryDir base;
  kotori::files::SharedState shared;
  kotori::ui::ScriptedDialogs dialogs;

  explicit Office(const QStringList& names) {
    shared.folder = kotori::files::DataFolder(base.path());
    shared.folder.ensureTree();
    kotori::files::DeptList list;
    int id = 2;
    for (const QString& n : names) {
      kotori::files::DeptRecord r;
      r.name = n;
      r.id = id += 2;
      list.records.push_back(r);
      shared.folder.ensureDeptFolder(n);
    }
    if (!names.isEmpty()) kotori::files::writeDeptList(shared.folder, list);
    kotori::files::buildSharedLists(list);
    shared.depts = list;
    shared.today = QDate(2007, 6, 15);
  }
  QString path(const QString& dept, const QString& file) const { return shared.folder.deptFile(dept, file); }
  void put(const QString& dept, const QString& file, const QStringList& lines) const {
    QFile f(path(dept, file));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path(dept, file)));
    f.write(kotori::cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  }
  QStringList lines(const QString& dept, const QString& file) const { return linesOf(path(dept, file)); }
  static QStringList linesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = kotori::cp932::decodeLossy(f.readAll()).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
  }
  bool exists(const QString& dept, const QString& file) const { return QFile::exists(path(dept, file)); }
};

inline void saveShot(QWidget* w, const QString& name) {
  const QString folder = qEnvironmentVariable("KOTORI_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The up arrow (+1) or the down arrow (-1) of a spinner.
inline void arrow(QAbstractSlider* spinner, int delta) {
  spinner->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

// Typing any text, Japanese included, key by key.
inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replacing a box's text as a user does: select all, delete, type.
inline void retype(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  typeText(box, text);
}

}  // namespace rulewindows_test
