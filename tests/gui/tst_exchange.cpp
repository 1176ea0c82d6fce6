// The exchange with a child machine from the main window: 書き出しデータ作成
// with the department chosen in bSentaku, the child's new employee and
// stamps on the medium, データ読み取り bringing them back and the main window
// showing the department reloaded; and bSentaku itself (nothing chosen, a
// choice, cancel and Esc).
#include "backup/gui/exportdepartmentdialog.h"
#include "app/mainwindow.h"
#include "files/attendance.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/idcounters.h"
#include "rulewindows_support.h"
#include "files/clock.h"
#include "backup/exchange.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace kotori;
using A = ui::Dialogs::Answer;
namespace T = backup::exchangetexts;

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  // The marker keeps a file that was never written from comparing equal to one that exists but is
  // empty.
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// Runs act on the modal bSentaku once it is up.
void whenChoiceShows(std::function<void(backup::ExportDepartmentDialog*)> act) {
  // choose() runs the dialog modally and returns only when it closes, so a test has to arm this
  // before the call. The timer then ticks inside the dialog's own event loop, every 10 ms, until
  // the dialog is the active modal widget.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* w = qobject_cast<backup::ExportDepartmentDialog*>(QApplication::activeModalWidget());
    if (!w) return;
    // Stopped before act runs, since act may spin the event loop and another tick would run it a
    // second time. deleteLater is needed because the timer is still emitting the signal being
    // handled here.
    timer->stop();
    timer->deleteLater();
    act(w);
  });
  timer->start();
}

}  // namespace

// Qt Test runs the private slots on one object, so init and cleanup rebuild these members around
// each test. The window keeps working on shared_ and dialogs_ themselves: a test can script new
// answers while the window is open and read the changed counters from shared_.
class TestExchange : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  files::SharedState shared_;
  ui::ScriptedDialogs dialogs_;
  files::SetClock clock_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<app::MainWindow> window_;

  QString usb() const { return dir_->filePath(QStringLiteral("media/USB")); }
  QString data(const QString& rel) const { return shared_.folder.dataRoot() + QLatin1Char('/') + rel; }

 private slots:
  // Closing the last window in one test must not quit the application under the tests that follow.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Wipes what the previous test left in memory; the new temporary folder alone would not do
    // that.
    shared_ = {};
    dialogs_ = {};
    shared_.folder = files::DataFolder(dir_->filePath(QStringLiteral("home")));
    QVERIFY(shared_.folder.ensureTree());
    QVERIFY(QDir().mkpath(usb()));
    files::DeptList depts;
    for (const char* name : {"本店", "駅前"}) {
      files::DeptRecord d;
      d.name = QString::fromUtf8(name);
      // The size is read before the push, so 本店 gets 0 * 2 + 3 = 3 and 駅前 gets 1 * 2 + 3 = 5.
      d.id = int(depts.records.size()) * 2 + 3;
      depts.records.push_back(d);
      QVERIFY(shared_.folder.ensureDeptFolder(d.name));
    }
    QVERIFY(files::writeDeptList(shared_.folder, depts).ok);
    files::EmployeeTable staff;
    files::EmployeeRecord e;
    e.name = QStringLiteral("山田 花子");
    e.id = 2;
    staff.employees = {e};
    QVERIFY(files::writeEmployees(shared_.folder, QStringLiteral("本店"), staff).ok);
    // The counter equals the highest employee id in use, 2, both in memory and on disk. The import
    // later has to raise it to the child's 4.
    shared_.idCounters.employee = 2;
    QVERIFY(files::writeIdCounters(shared_.folder, shared_.idCounters).ok);

    clock_.set(2007, 6, 15, 9, 0, 0);
    settings_ = std::make_unique<QSettings>(dir_->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // Built only after the lists are on disk, because load() below fills the window from the data
    // folder.
    window_ = std::make_unique<app::MainWindow>(shared_, dialogs_, clock_);
    window_->setExitSettings(settings_.get());
    // Accepts every login, so load() is not held up by a password.
    window_->setPasswordCheck([](files::PasswordLogin&) { return true; });
    window_->load();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    // The window goes first because it was given the settings pointer, then the settings, whose
    // file lies in the temporary folder that is removed last.
    window_.reset();
    settings_.reset();
    dir_.reset();
  }

  void exportThenImportFromTheMainWindow() {
    QPushButton* exportButton = window_->launcherButton(QStringLiteral("Command7"));
    QPushButton* importButton = window_->launcherButton(QStringLiteral("Command8"));
    QVERIFY(exportButton->isEnabled());
    QVERIFY(importButton->isEnabled());
    QCOMPARE(exportButton->text(), QStringLiteral("書き出しデータ作成"));

    bool importing = false;
    // Takes the place of the folder window and records the direction asked for: false for the
    // export, true for the import.
    window_->setExchangeFolderPrompt([&](bool i) -> std::optional<app::MainWindow::ExchangeFolder> {
      importing = i;
      return app::MainWindow::ExchangeFolder{usb(), {}, false};
    });
    int choices = 0;
    // The result is an index into the list, 0 being 本店. QVERIFY contains a bare return, which a
    // lambda with a result cannot hold, so a wrong list answers "no choice" and shows up in the
    // checks after the click.
    window_->setDeptChoice([&](const files::DeptList& d) -> std::optional<int> {
      ++choices;
      if (d.names != QStringList({QStringLiteral("本店"), QStringLiteral("駅前")})) return std::nullopt;
      return 0;
    });
    // Yes goes to the question about the folder, which init has already created, and Ok to the
    // closing message.
    dialogs_.answer(A::Yes).answer(A::Ok);
    exportButton->click();
    QVERIFY(!importing);
    QCOMPARE(choices, 1);
    QCOMPARE(dialogs_.messageTexts(), (QStringList{T::kFolderExists, T::kExportDone}));
    QCOMPARE(bytesOf(usb() + "/hnkotori/本店/meibo.dat"), bytesOf(data("本店/meibo.dat")));
    QVERIFY(window_->clockRunning());

    // On the child: a new employee.
    files::EmployeeTable childStaff;
    // The medium has the layout of a data folder, so the ordinary readers and writers can play the
    // child machine on it.
    QVERIFY(files::readEmployees(files::DataFolder(usb()), QStringLiteral("本店"), childStaff).ok());
    files::EmployeeRecord e;
    e.name = QStringLiteral("佐藤 一郎");
    e.id = 4;
    childStaff.employees.push_back(e);
    QVERIFY(files::writeEmployees(files::DataFolder(usb()), QStringLiteral("本店"), childStaff).ok);
    files::IdCounters childIds = shared_.idCounters;
    // Raised along with the new employee's id, as the child would have done; the import is checked
    // to carry this 4 back.
    childIds.employee = 4;
    QVERIFY(files::writeIdCounters(files::DataFolder(usb()), childIds).ok);

    // Clears the log as well, so the messages compared below are those of the import alone.
    dialogs_ = {};
    dialogs_.answer(A::Yes).answer(A::Ok);
    importButton->click();
    QVERIFY(importing);
    QCOMPARE(dialogs_.messageTexts(), (QStringList{T::kImportQuestion.arg("本店"), T::kImportDone}));
    QCOMPARE(shared_.idCounters.employee, 4);
    // The current department was loaded again: the child's employee shows.
    QList<QListWidgetItem*> found = window_->staffList()->findItems(QStringLiteral("佐藤"), Qt::MatchContains);
    QCOMPARE(found.size(), 1);
    QVERIFY(window_->clockRunning());
  }

  void theDepartmentChoice() {
    files::DeptList none;
    ui::ScriptedDialogs dialogs;
    {
      // An empty list: OK says so and the window stays; only cancel leaves.
      std::optional<int> result = 7;
      bool stayed = false;
      whenChoiceShows([&](backup::ExportDepartmentDialog* w) {
        QCOMPARE(w->windowTitle(), T::kChooseDeptCaption);
        QCOMPARE(w->List1->count(), 0);
        w->Command1->click();
        stayed = w->isVisible();
        w->Command2->click();
      });
      result = backup::ExportDepartmentDialog::choose(none, dialogs);
      QVERIFY(stayed);
      QCOMPARE(dialogs.messageTexts(), QStringList{T::kNoDeptChosen});
      // result started as 7, so an empty value can only have come from choose().
      QVERIFY(!result);
    }
    files::DeptList depts;
    for (const char* name : {"本店", "駅前", "西口"}) {
      files::DeptRecord d;
      d.name = QString::fromUtf8(name);
      depts.records.push_back(d);
    }
    // No file is read here, so the lists derived from the records are built by hand, once the last
    // record is in.
    files::buildSharedLists(depts);
    whenChoiceShows([](backup::ExportDepartmentDialog* w) {
      QCOMPARE(w->List1->count(), 3);
      rulewindows_test::saveShot(w, QStringLiteral("bSentaku"));
      w->List1->setCurrentRow(2);
      w->Command1->click();
    });
    // The value returned is the zero-based row: row 2, 西口, comes back as 2.
    QCOMPARE(backup::ExportDepartmentDialog::choose(depts, dialogs), std::optional<int>(2));
    whenChoiceShows([](backup::ExportDepartmentDialog* w) {
      // A row is selected first, so the empty result shows that Esc drops a selection and not
      // merely that there was none.
      w->List1->setCurrentRow(1);
      QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(backup::ExportDepartmentDialog::choose(depts, dialogs), std::optional<int>());
  }
};

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that the slots would have no meta-object to be run from.
QTEST_MAIN(TestExchange)
#include "tst_exchange.moc"
