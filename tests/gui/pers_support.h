#pragma once
// What the employee-window tests share: a data folder with one or two
// departments, their work kinds and employment forms, a small bank database,
// the postal fixture, and a few ways to act on controls as a user does.
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/sharedstate.h"
#include "files/workkinds.h"
#include "masters/bankdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace perstest {

using namespace kotori;

inline QString fixtures() { return QStringLiteral(KOTORI_FIXTURES); }

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The bytes meibo.dat holds for table.
inline QByteArray employeeFileBytes(const files::EmployeeTable& table, const QString& scratch) {
  files::writeEmployeeFile(scratch, table);
  return readAll(scratch);
}

// A data root with departments 本店 (and 駅前店), each with two work kinds and
// two employment forms.
struct Shop {
  QTemporaryDir dir;
  files::SharedState shared;
  std::unique_ptr<masters::BankDatabase> banks;

  explicit Shop(const QStringList& depts = {QStringLiteral("本店"), QStringLiteral("駅前店")}) {
    qputenv("KOTORI_SHARE", fixtures().toUtf8());
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    shared.today = QDate(2024, 5, 17);
    shared.idCounters.employee = 10;
    files::DeptList list;
    int id = 2;
    for (const QString& name : depts) {
      files::DeptRecord d;
      d.name = name;
      d.id = id;
      id += 2;
      list.records.push_back(d);
      shared.folder.ensureDeptFolder(name);
      files::WorkKindList kinds;
      kinds.kinds = {{31, QStringLiteral("早番"), QStringLiteral("早"), {}}, {33, QStringLiteral("遅番"), QStringLiteral("遅"), {}}};
      files::writeWorkKinds(shared.folder, name, kinds);
      files::EmploymentFormList forms;
      forms.forms = {{5, QStringLiteral("社員"), QStringLiteral("社")}, {7, QStringLiteral("パート"), QStringLiteral("パ")}};
      files::writeEmploymentForms(shared.folder, name, forms);
    }
    files::writeDeptList(shared.folder, list);
    files::readDeptList(shared.folder, shared.depts);
    shared.currentDept = 0;
    // The main window reads the legacy bank list at start; there is none yet.
    files::loadBankBranchList(shared.folder, shared.bankBranches);

    static int connection = 0;
    banks = std::make_unique<masters::BankDatabase>(dir.filePath(QStringLiteral("db2.sqlite")),
                                                    dir.filePath(QStringLiteral("no-seed.sqlite")),
                                                    QStringLiteral("PersTest%1").arg(++connection));
    if (banks->open()) {
      QSqlQuery q(banks->database());
      const char* bankRows[][3] = {{"0005", "三菱ＵＦＪ", "ﾐﾂﾋﾞｼﾕ-ｴﾌｼﾞｴｲ"}, {"0009", "三井住友", "ﾐﾂｲｽﾐﾄﾓ"}};
      for (auto& r : bankRows) {
        q.prepare(QStringLiteral("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)"));
        for (auto* v : r) q.addBindValue(QString::fromUtf8(v));
        q.exec();
      }
      const char* branchRows[][4] = {{"0005", "001", "本店", "ﾎﾝﾃﾝ"}, {"0005", "002", "丸の内", "ﾏﾙﾉｳﾁ"},
                                     {"0009", "100", "東京", "ﾄｳｷﾖｳ"}};
      for (auto& r : branchRows) {
        q.prepare(QStringLiteral("INSERT INTO \"支店コード\" VALUES (?, ?, ?, ?)"));
        for (auto* v : r) q.addBindValue(QString::fromUtf8(v));
        q.exec();
      }
    }
  }

  QString meiboPath(const QString& dept = QStringLiteral("本店")) const {
    return shared.folder.deptFile(dept, QStringLiteral("meibo.dat"));
  }
  QString rootFile(const QString& name) const { return shared.folder.rootFile(name); }
  QString scratch() const { return dir.filePath(QStringLiteral("expected.dat")); }
};

template <class W>
W* child(QWidget* parent, const QString& name) {
  W* w = parent->findChild<W*>(name);
  if (!w) qWarning("no control %s", qPrintable(name));
  return w;
}

// Typing text, one key a character (Japanese text too).
inline void keys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

// Typing into a box as the user does, over what it held: the first key
// replaces the selected text (every key a textEdited); an empty text deletes.
inline void type(QWidget* parent, const QString& name, const QString& text) {
  auto* box = parent->findChild<QLineEdit*>(name);
  if (!box) {
    if (auto* combo = child<QComboBox>(parent, name)) box = combo->lineEdit();
  }
  box->selectAll();
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  keys(box, text);
}

inline void enter(QWidget* parent, const QString& name) {
  QTest::keyClick(parent->findChild<QWidget*>(name), Qt::Key_Return);
}

// A choice from a drop-down list.
inline void pick(QWidget* parent, const QString& name, int row) {
  auto* c = child<QComboBox>(parent, name);
  c->setCurrentIndex(row);
  emit c->activated(row);
}

inline void click(QWidget* parent, const QString& name) { child<QAbstractButton>(parent, name)->click(); }

// The focus leaves a control for another one.
inline void leave(QWidget* w) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &out);
}

}  // namespace perstest
