// Enter acts only where a window says so, and a list window's list picks an
// entry only on a click or an arrow key. Every box of the department,
// premium-band and holiday windows takes Enter without inserting, saving,
// turning the month or asking anything; no push button of any window is a
// dialog default but the login's OK.
#include "rulewindows_support.h"

#include "clock/gui/stampconfirmdialog.h"
#include "files/deptlist.h"
#include "masters/gui/holidaycalendarwindow.h"
#include "masters/gui/premiumbandswindow.h"
#include "masters/gui/menuclasseswindow.h"
#include "masters/gui/departmentswindow.h"
#include "ui/qt/listeditorpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using rulewindows_test::Office;
using A = ui::Dialogs::Answer;

namespace {

// Every file under the data root with its bytes.
QMap<QString, QByteArray> snapshot(const QString& root) {
  QMap<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(folder)"));
  }
  return files;
}

QStringList defaultButtons(QWidget* w) {
  QStringList out;
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->isDefault() || b->autoDefault()) out << b->objectName() + QLatin1Char(' ') + b->text();
  return out;
}

// Enter in every box of w but those named in skip; returns what changed.
QString enterEverywhere(QWidget* w, const Office& office, ui::ScriptedDialogs& dialogs, const QStringList& skip,
                        const std::function<QString()>& shown = {}) {
  dialogs.log.clear();
  const auto before = snapshot(office.shared.folder.dataRoot());
  const QString shownBefore = shown ? shown() : QString();
  QWidgetList boxes;
  for (QLineEdit* e : w->findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(e->parentWidget())) boxes << e;
  for (QComboBox* c : w->findChildren<QComboBox*>()) boxes << c;
  QStringList changed;
  for (QWidget* box : boxes) {
    if (skip.contains(box->objectName()) || !box->isVisible() || !box->isEnabled()) continue;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    if (!w->isVisible()) return box->objectName() + QStringLiteral(": the window closed");
    if (!dialogs.log.empty()) return box->objectName() + QStringLiteral(": ") + dialogs.transcript();
    if (snapshot(office.shared.folder.dataRoot()) != before) return box->objectName() + QStringLiteral(": a file changed");
    if (shown && shown() != shownBefore) return box->objectName() + QStringLiteral(": ") + shown();
  }
  return {};
}

}  // namespace

class TestEnterKeys : public QObject {
  Q_OBJECT

 private slots:
  void theDepartmentWindow() {
    Office office({QStringLiteral("本店")});
    masters::DepartmentsWindow w(office.shared, office.dialogs, nullptr);
    QVERIFY(w.prepare());
    w.show();
    ui::ListEditorPanel& p = w.panel();
    rulewindows_test::typeText(p.nameBox, QStringLiteral("駅前店"));  // 挿入 enabled
    QVERIFY(p.insert->isEnabled());
    QVERIFY2(defaultButtons(&w).isEmpty(), qPrintable(defaultButtons(&w).join(QLatin1Char(','))));
    // The name box inserts on Enter (its own action); the postal box looks up.
    const QString fault = enterEverywhere(&w, office, office.dialogs, {p.nameBox->objectName(), "Text2_3"},
                                          [&] { return QString::number(p.list->count()); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(!QFileInfo::exists(office.shared.folder.dataRoot() + QStringLiteral("/駅前店")));
  }

  void thePremiumBandWindow() {
    Office office({QStringLiteral("本店")});
    masters::PremiumBandsWindow w(office.shared, office.dialogs);
    QVERIFY(w.prepare());
    w.show();
    QVERIFY2(defaultButtons(&w).isEmpty(), qPrintable(defaultButtons(&w).join(QLatin1Char(','))));
    const QString fault = enterEverywhere(&w, office, office.dialogs, {});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(!office.exists(QStringLiteral("本店"), QStringLiteral("jikan.dat")));
  }

  void theHolidayWindow() {
    Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
    masters::HolidayCalendarWindow w(office.shared, office.dialogs);
    w.prepare();
    w.show();
    QVERIFY2(defaultButtons(&w).isEmpty(), qPrintable(defaultButtons(&w).join(QLatin1Char(','))));
    const QString fault = enterEverywhere(&w, office, office.dialogs, {}, [&] { return w.windowTitle(); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // A button that has the focus still answers Enter.
  void aFocusedButtonAnswersEnter() {
    clock::StampConfirmDialog w(QStringLiteral("林"), QStringLiteral("出勤"));
    w.show();
    QVERIFY(defaultButtons(&w).isEmpty());
    w.noButton()->setFocus();
    QTest::keyClick(w.noButton(), Qt::Key_Return);
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(!w.isVisible());
  }

  // Tabbing into the list makes its first line current but picks nothing: the
  // next 挿入 appends, as with no entry chosen. An arrow key picks.
  void focusIsNoClick() {
    Office office({QStringLiteral("本店")});
    QVERIFY(files::writeMenuClasses(office.shared.folder, QStringLiteral("本店"),
                                    {{{2, QStringLiteral("前菜")}, {4, QStringLiteral("主菜")}}})
                .ok);
    masters::MenuClassesWindow w(office.shared, office.dialogs);
    w.prepare();
    w.show();
    ui::ListEditorPanel& p = w.panel();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(p.list, &in);
    QVERIFY(!p.remove->isEnabled());
    QCOMPARE(w.editor().selected(), -1);
    rulewindows_test::typeText(p.nameBox, QStringLiteral("甘味"));
    QTest::mouseClick(p.insert, Qt::LeftButton);
    QCOMPARE(p.list->item(2)->text(), QStringLiteral("甘味"));  // appended, not put before 前菜

    p.list->setCurrentRow(-1);
    QTest::keyClick(p.list, Qt::Key_Down);
    QVERIFY(p.list->currentRow() >= 0);
    QCOMPARE(w.editor().selected(), p.list->currentRow());
    QVERIFY(p.remove->isEnabled());
  }
};

QTEST_MAIN(TestEnterKeys)
#include "tst_enterkeys.moc"
