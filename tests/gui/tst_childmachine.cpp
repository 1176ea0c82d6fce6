// A child machine serving 駅前店, the second department of its medium: the
// payroll list, the day's pay list, the monthly report and the voucher book
// still list every department, but another chosen there is that window's
// view alone. Opened from the main window, each is turned to 本店 and closed;
// the main window then still serves 駅前店 with its staff, and nothing was
// written outside 駅前店's folder (no 本店 folder appears on the medium).
// 締め日 and 決算日の設定 opened from the voucher book on 本店 cannot write
// there: left without a change they write nothing and ask nothing; after a
// change they can be left without saving.
#include "app/mainwindow.h"
#include "files/childdept.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "masters/gui/closingdaywindow.h"
#include "masters/gui/fiscalclosingwindow.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/stepper.h"
#include "files/clock.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace kotori;
using A = ui::Dialogs::Answer;

namespace {

// Every file in the folders of the medium's data root but the child's
// department folder, with its bytes (the root files, opt.dat among them, are
// the child's own).
QMap<QString, QByteArray> filesOutside(const QString& root, const QString& ownFolder) {
  QMap<QString, QByteArray> out;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  const QDir base(root);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = base.relativeFilePath(path);
    if (!rel.contains(QLatin1Char('/')) || rel.startsWith(ownFolder + QLatin1Char('/'))) continue;
    QFile f(path);
    out.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
  }
  return out;
}

}  // namespace

class TstChildMachine : public QObject {
  Q_OBJECT

 private slots:
  void otherDepartmentsAreViewsOfTheirWindowAlone();
};

void TstChildMachine::otherDepartmentsAreViewsOfTheirWindowAlone() {
  QTemporaryDir dir;
  files::SharedState shared;
  shared.folder = files::DataFolder(dir.path());
  QVERIFY(shared.folder.ensureTree());
  files::DeptList depts;
  for (const char16_t* name : {u"本店", u"駅前店"}) {
    files::DeptRecord r;
    r.name = QString::fromUtf16(name);
    r.id = int(depts.records.size()) * 2 + 2;
    depts.records.push_back(r);
  }
  QVERIFY(files::writeDeptList(shared.folder, depts).ok);
  QVERIFY(files::writeChildDeptIndex(shared.folder, files::ChildDeptIndex{1}).ok);
  files::EmployeeTable staff;
  for (int i = 0; i < 2; ++i) {
    files::EmployeeRecord e;
    e.id = 10 + i;
    e.name = i == 0 ? QStringLiteral("山田 花子") : QStringLiteral("鈴木 次郎");
    staff.employees.push_back(e);
  }
  QVERIFY(shared.folder.ensureDeptFolder(QStringLiteral("駅前店")));
  QVERIFY(files::writeEmployees(shared.folder, QStringLiteral("駅前店"), staff).ok);
  shared.isChildMachine = true;
  shared.currentDept = 1;  // from kore.dat
  shared.today = QDate(2007, 6, 15);

  ui::ScriptedDialogs dialogs;
  files::SetClock clock;
  clock.set(2007, 6, 15, 10, 0, 0);
  auto main = std::make_unique<app::MainWindow>(shared, dialogs, clock);
  main->load();
  main->show();
  QVERIFY(QTest::qWaitForWindowExposed(main.get()));
  QCOMPARE(main->departmentList()->currentText(), QStringLiteral("駅前店"));
  QCOMPARE(main->staffList()->count(), 2);
  const QString root = shared.folder.dataRoot();
  const QMap<QString, QByteArray> before = filesOutside(root, QStringLiteral("駅前店"));
  const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

  struct Window {
    const char* control;
    const char* combo;
  };
  const Window windows[] = {{"Command12", "Combo1"}, {"Command36", "Combo1"}, {"Command41", "Combo1"},
                            {"Command24", "Combo5"}};
  for (const Window& w : windows) {
    const QString control = QString::fromLatin1(w.control);
    QPushButton* button = main->launcherButton(control);
    QVERIFY2(button && button->isEnabled(), w.control);
    bool viewed = false, kogutiClosed = false;
    QStringList simeClosed;  // how each 締め日 went, and what it asked
    QTimer::singleShot(0, [&] {
      QWidget* window = QApplication::activeModalWidget();
      auto* combo = window ? window->findChild<QComboBox*>(QString::fromLatin1(w.combo)) : nullptr;
      if (!combo) return;
      combo->setCurrentIndex(0);
      emit combo->activated(0);
      viewed = combo->currentText() == QStringLiteral("本店") && shared.currentDept == 0;
      if (control == QLatin1String("Command24")) {
        // 決算日 on 本店: its write is refused; はい leaves without saving.
        QTimer::singleShot(0, [&] {
          auto* koguti = qobject_cast<masters::FiscalClosingWindow*>(QApplication::activeModalWidget());
          if (!koguti) return;
          emit koguti->dateEntry()->monthSpinner()->stepped(-1);
          dialogs.answer(A::Yes);
          koguti->close();
          kogutiClosed = !koguti->isVisible();
        });
        window->findChild<QAction*>(QStringLiteral("mnukesan"))->trigger();
        // 締め日 on 本店, its department fixed: OK without a change goes at
        // once; after a change OK asks, and はい leaves without saving.
        for (const bool change : {false, true}) {
          QTimer::singleShot(0, [&, change] {
            auto* sime = qobject_cast<masters::ClosingDayWindow*>(QApplication::activeModalWidget());
            if (!sime) return;
            const int asked = int(dialogs.messageTexts().size());
            if (change) {
              emit sime->daySpinner()->stepped(-1);
              dialogs.answer(A::Yes);
            }
            QTest::mouseClick(sime->okButton(), Qt::LeftButton);
            simeClosed << QStringLiteral("%1 %2 %3")
                              .arg(sime->departmentChoice()->currentText(),
                                   sime->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
                              .arg(int(dialogs.messageTexts().size()) - asked);
          });
          window->findChild<QAction*>(QStringLiteral("mnusime"))->trigger();
        }
      }
      window->close();
    });
    button->click();
    QVERIFY2(viewed, w.control);
    if (control == QLatin1String("Command24")) {
      QVERIFY(kogutiClosed);
      QCOMPARE(simeClosed, (QStringList{QStringLiteral("本店 closed 0"), QStringLiteral("本店 closed 1")}));
    }
    QCOMPARE(shared.currentDept, 1);
    QCOMPARE(main->departmentList()->currentText(), QStringLiteral("駅前店"));
    QCOMPARE(main->staffList()->count(), 2);
    QVERIFY2(!QFileInfo::exists(shared.folder.deptFolder(QStringLiteral("本店"))), w.control);
    QCOMPARE(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
    QCOMPARE(filesOutside(root, QStringLiteral("駅前店")), before);
  }

  main.reset();
  // Without the main window of a child nothing is fenced any more.
  QVERIFY(!files::isFenced(shared.folder.deptFile(QStringLiteral("本店"), QStringLiteral("kesan.dat"))));
}

QTEST_MAIN(TstChildMachine)
#include "tst_childmachine.moc"
