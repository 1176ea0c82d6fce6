// The main window as a time clock: loading a data folder with two
// departments, choosing a department, finding an employee by number, stamping
// 出勤 and 退出 through the confirmation dialog and the scripted messages,
// reading the month file back, a cancelled confirmation, the return from a
// window left on another year, and the clock at the turn of a month.
//
// With KOTORI_SHOTS set to a folder, the window and the confirmation are
// saved there as PNG pictures.
#include "clock/gui/stampconfirmdialog.h"
#include "app/mainwindow.h"
#include "files/attendance.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/holidaymonth.h"
#include "files/stamplog.h"
#include "pay/gui/annualpaywindow.h"
#include "files/clock.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace kotori;
using files::StampKind;

namespace {

// The number is kept as text, so "001" keeps its leading zeros and can be searched for as typed.
// The id is a separate key: the attendance rows and the stamp log refer to an employee by it, not
// by number or position.
files::EmployeeRecord person(const QString& name, int id, const QString& number, bool retired = false) {
  files::EmployeeRecord e;
  e.name = name;
  e.id = id;
  e.text(files::EmployeeNumber) = number;
  e.retired = retired ? 1 : 0;
  return e;
}

QString shotsFolder() { return qEnvironmentVariable("KOTORI_SHOTS"); }

// Does nothing while KOTORI_SHOTS is unset or empty. The results of mkpath and save are not used,
// so a picture that cannot be written does not fail a test.
void saveShot(QWidget* w, const QString& name) {
  if (shotsFolder().isEmpty()) return;
  QDir().mkpath(shotsFolder());
  w->grab().save(shotsFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Answers the confirmation as soon as it is shown: はい or いいえ. Records what
// it showed.
struct Confirmation {
  // What the last answered confirmation showed. answerNext resets only seen, so the texts and the
  // size still hold the values of an earlier dialog until a new one is answered; check seen first
  // where that matters.
  QString name, stamp, title;
  QSize size;
  bool seen = false;
  // Call this before the click that opens the confirmation. That click returns only after the
  // modal dialog has closed, so the answer has to come from a timer that fires in the dialog's own
  // event loop. The timer holds this, so the object must still exist when it fires.
  void answerNext(bool yes, const QString& shot = {}) {
    seen = false;
    QTimer::singleShot(0, [this, yes, shot] {
      auto* dialog = qobject_cast<clock::StampConfirmDialog*>(QApplication::activeModalWidget());
      // With no confirmation open seen stays false, which is how a test can tell that none was
      // shown.
      if (!dialog) return;
      seen = true;
      // Texts, size and picture are taken before the click below, because that click answers the
      // dialog.
      name = dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text();
      stamp = dialog->findChild<QLabel*>(QStringLiteral("Label6"))->text();
      title = dialog->windowTitle();
      size = dialog->size();
      if (!shot.isEmpty()) saveShot(dialog, shot);
      QTest::mouseClick(yes ? dialog->yesButton() : dialog->noButton(), Qt::LeftButton);
    });
  }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, and all but the last test share
// one window, data folder, clock and message log. Each test therefore starts from what the earlier
// ones left: the June 2007 file written by the clock-in test is the one the cancelled confirmation
// compares, and after the turn of the month the work month stays at July. Moving or removing a
// test can break later ones. The first-start test builds its own folder, state, dialogs and clock.
class TstMainWindow : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> base_;
  files::SharedState shared_;
  ui::ScriptedDialogs dialogs_;
  files::SetClock clock_;
  // The window works on shared_, dialogs_ and clock_ themselves, so a test steers it by changing
  // them. It is declared after them and so is destroyed before them.
  std::unique_ptr<app::MainWindow> window_;
  Confirmation confirm_;

  QString sif(int y, int m) const {
    return files::attendancePath(shared_.folder, QStringLiteral("本店"), y, m);
  }
  // Reads the file from disk on each call, so a check on the result is about what was written and
  // not about what the window holds in memory. The read status is dropped; the tests notice a
  // failed read by the row count or the missing row.
  files::AttendanceMonth month(int y, int m) const {
    files::AttendanceMonth out;
    files::readAttendanceMonth(sif(y, m), out);
    return out;
  }
  // The click is synchronous: when this returns, the confirmation and the messages are over. Any
  // answer must be prepared before the call.
  void stamp(StampKind kind) { window_->stampButton(kind)->click(); }

 private slots:
  void initTestCase() {
    base_ = std::make_unique<QTemporaryDir>();
    shared_.folder = files::DataFolder(base_->path());
    // A failed check in initTestCase makes Qt Test skip the tests, so none of them runs against a
    // half-built folder.
    QVERIFY(shared_.folder.ensureTree());
    files::DeptList depts;
    for (const char16_t* name : {u"本店", u"二号店"}) {
      files::DeptRecord r;
      r.name = QString::fromUtf16(name);
      // The ids come out as 0 * 2 + 3 = 3 and 1 * 2 + 3 = 5, so neither equals the department's
      // list position, 0 or 1, which is what currentDept holds.
      r.id = static_cast<int>(depts.records.size()) * 2 + 3;
      depts.records.push_back(r);
      QVERIFY(shared_.folder.ensureDeptFolder(r.name));
    }
    QVERIFY(files::writeDeptList(shared_.folder, depts).ok);
    files::EmployeeTable staff;
    staff.employees = {person(QStringLiteral("山田 花子"), 2, QStringLiteral("001")),
                       person(QStringLiteral("佐藤 一郎"), 4, QStringLiteral("002"), true),
                       person(QStringLiteral("鈴木 次郎"), 6, QStringLiteral("003")),
                       person(QStringLiteral("高橋 三郎"), 8, QStringLiteral("004"))};
    QVERIFY(files::writeEmployees(shared_.folder, QStringLiteral("本店"), staff).ok);

    // The clock is set before the window is built and loaded, since the work month and the first
    // time shown come from it.
    clock_.set(2007, 6, 15, 8, 59, 50);
    window_ = std::make_unique<app::MainWindow>(shared_, dialogs_, clock_);
    window_->load();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void loadingShowsTheCurrentDepartment() {
    QCOMPARE(window_->departmentList()->count(), 2);
    QCOMPARE(window_->departmentList()->currentText(), QStringLiteral("本店"));
    QStringList names;
    for (int i = 0; i < window_->staffList()->count(); ++i) names << window_->staffList()->item(i)->text();
    QCOMPARE(names, QStringList({"山田 花子", "鈴木 次郎", "高橋 三郎"}));
    QCOMPARE(window_->selectedRow(), -1);
    QCOMPARE(window_->timeLabel()->text(), QStringLiteral("8:59:50"));
    QCOMPARE(window_->dateLabel()->text(), QStringLiteral("6月15日"));
    QVERIFY(window_->clockRunning());
    // Showing the department writes no month file (the first stamp does).
    QVERIFY(!QFileInfo::exists(files::attendancePath(shared_.folder, QStringLiteral("本店"), 2007, 6)));
    for (int k = 0; k < 4; ++k) QVERIFY(window_->stampButton(static_cast<StampKind>(k))->isEnabled());
    QCOMPARE(window_->stampButton(StampKind::BackIn)->text(), QStringLiteral("再入"));
    QVERIFY(window_->launcherButton("Command34")->isEnabled());  // 売れ筋メニュー
    QVERIFY(window_->launcherButton("Command35")->isEnabled());  // 集客状況
    QVERIFY(window_->launcherButton("Command1")->isEnabled());  // 勤務表
    QVERIFY(window_->launcherButton("Command23")->isEnabled());  // 日報
    QVERIFY(window_->launcherButton("Command24")->isEnabled());  // 伝票処理
    QVERIFY(window_->launcherButton("Command40")->isEnabled());  // 週間勤務表
    QVERIFY(window_->launcherButton("Command21")->isEnabled());  // タイムカード表示
    QVERIFY(window_->launcherButton("Command8")->isEnabled());   // データ読み取り
    QVERIFY(window_->launcherButton("Command25")->isEnabled());  // 売上集計
    QVERIFY(window_->launcherButton("Command41")->isEnabled());  // 月報
    QCOMPARE(window_->launcherButton("Command6")->toolTip(), QStringLiteral("勤務のデータを一括でバックアップします"));
    // isVisible is false for every child of a window that is not shown, so this check says
    // something only because initTestCase has shown the window.
    QVERIFY(!window_->launcherButton("Command10")->isVisible());
    QVERIFY(window_->launcherButton("Command3")->isEnabled());
    QVERIFY(dialogs_.log.empty());
    saveShot(window_.get(), QStringLiteral("frmmain"));
  }

  void choosingADepartmentListsItsStaff() {
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
    // test emits it by hand. On the way back the index is set as well, to bring the box itself to
    // 本店.
    emit window_->departmentList()->activated(1);
    QCOMPARE(shared_.currentDept, 1);
    // No employee file was written for 二号店, so its list is empty.
    QCOMPARE(window_->staffList()->count(), 0);
    QVERIFY(!QFileInfo::exists(files::attendancePath(shared_.folder, QStringLiteral("二号店"), 2007, 6)));
    window_->departmentList()->setCurrentIndex(0);
    emit window_->departmentList()->activated(0);
    QCOMPARE(shared_.currentDept, 0);
    QCOMPARE(window_->staffList()->count(), 3);
  }

  void nothingSelectedIsToldAndTheClockRuns() {
    // The log gathers messages across tests; it is cleared so that the comparison sees only those
    // of this stamp.
    dialogs_.log.clear();
    stamp(StampKind::ClockIn);
    QCOMPARE(dialogs_.messageTexts(), QStringList({"人が選択されていません"}));
    QVERIFY(window_->clockRunning());
  }

  void clockInAndOutThroughTheConfirmation() {
    // Setting the text is enough to select the employee; no Enter is sent.
    window_->searchBox()->setText(QStringLiteral("003"));
    QCOMPARE(window_->selectedRow(), 1);
    QCOMPARE(shared_.selectedEmployee, 2);  // the index in the employee table, not the line

    dialogs_.log.clear();
    clock_.set(2007, 6, 15, 9, 0, 10);
    confirm_.answerNext(true, QStringLiteral("frmkakunin"));
    stamp(StampKind::ClockIn);
    QVERIFY(confirm_.seen);
    QCOMPARE(confirm_.name, QStringLiteral("鈴木 次郎"));
    QCOMPARE(confirm_.stamp, QStringLiteral("出勤"));
    QCOMPARE(confirm_.title, QStringLiteral("打刻の確認"));
    QCOMPARE(confirm_.size.width(), 388);
    QVERIFY(confirm_.size.height() >= 225);  // taller where the face's line needs it
    QCOMPARE(dialogs_.messageTexts(), QStringList({"処理を実行しました。"}));
    QVERIFY(window_->clockRunning());
    QCOMPARE(window_->selectedRow(), 1);  // the list keeps its selection
    // The first stamp wrote the month with a row for every employee on the clock.
    QCOMPARE(month(2007, 6).count(), 3);

    dialogs_.log.clear();
    clock_.set(2007, 6, 15, 18, 2, 0);
    // No new search is needed, because the selection outlived the first stamp.
    confirm_.answerNext(true);
    stamp(StampKind::ClockOut);
    QCOMPARE(confirm_.stamp, QStringLiteral("退出"));
    QCOMPARE(dialogs_.messageTexts(), QStringList({"処理を実行しました。"}));

    const files::AttendanceMonth m = month(2007, 6);
    const auto row = m.rowOf(6);
    QVERIFY(row.has_value());
    // The stamps were made at 9:00:10 and 18:02:00. The day keeps hours and minutes in separate
    // fields, so 9 and 0, then 18 and 2, are expected.
    const files::AttendanceDay& day = m.rows[*row].day(15);
    QCOMPARE(day.clockInHour, 9);
    QCOMPARE(day.clockInMinute, 0);
    QCOMPARE(day.clockOutHour, 18);
    QCOMPARE(day.clockOutMinute, 2);
    QCOMPARE(m.rows[*row].stampState, 0);
    files::StampLog log;
    QCOMPARE(files::readStampLog(files::stampLogPath(shared_.folder, QStringLiteral("本店"), 2007, 6), log).status,
             files::ReadResult::Status::Ok);
    // One entry for each confirmed stamp. The earlier click with nobody selected added none, or
    // the count would be 3.
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.entries[1].kind, 3);
    QCOMPARE(log.entries[1].employeeId, 6);
  }

  // Ctrl+click clears the highlighted line: the stamp then has no one to go
  // to, though the list's current row is still that line.
  void aStampFollowsTheSelectionTheListShows() {
    QListWidget* list = window_->staffList();
    // visualItemRect gives viewport coordinates, so the clicks below go to the viewport and not to
    // the list widget.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(window_->selectedRow(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(window_->selectedRow(), -1);

    dialogs_.log.clear();
    confirm_.answerNext(false);  // declines the confirmation should it open
    stamp(StampKind::ClockIn);
    QCoreApplication::processEvents();  // the answer's timer runs now, not in a later test
    QVERIFY(!confirm_.seen);
    QCOMPARE(dialogs_.messageTexts(), QStringList({"人が選択されていません"}));
    QVERIFY(window_->clockRunning());
  }

  void aCancelledConfirmationWritesNothingAndReloads() {
    window_->searchBox()->setText(QStringLiteral("001"));
    QCOMPARE(window_->selectedRow(), 0);
    // The bytes of the month file left by the clock-in test. Were the file missing, this would be
    // empty, but the checked open further down would then fail the test.
    const QByteArray before = [&] {
      QFile f(sif(2007, 6));
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    dialogs_.log.clear();
    confirm_.answerNext(false);
    stamp(StampKind::GoOut);
    QVERIFY(confirm_.seen);
    // Declining is silent: neither the 処理を実行しました。 message nor any other follows.
    QVERIFY(dialogs_.log.empty());
    QCOMPARE(window_->selectedRow(), -1);         // reloaded as after any window
    QVERIFY(window_->searchBox()->text().isEmpty());
    QVERIFY(window_->clockRunning());
    QFile f(sif(2007, 6));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
  }

  // 年間給料 moved to 2006 and closed: the main window is back on June 2007
  // and no file was made for December 2006.
  void returningFromAnotherYearWritesNoFile() {
    bool seen = false;
    // Set before the click on Command15, which returns only once the modal window has closed. The
    // lambda uses the local seen by reference, so it has to run before this test returns.
    QTimer::singleShot(0, [&] {
      auto* annual = qobject_cast<pay::AnnualPayWindow*>(QApplication::activeModalWidget());
      if (!annual) return;
      seen = true;
      annual->findChild<QAction*>(QStringLiteral("mae"))->trigger();
      QCOMPARE(shared_.workYear, 2006);
      annual->close();
    });
    window_->launcherButton("Command15")->click();
    QVERIFY(seen);
    // Both values are compared as one pair, so a failure in either the year or the month is caught
    // here.
    QCOMPARE(std::make_pair(shared_.workYear, shared_.workMonth), std::make_pair(2007, 6));
    QVERIFY(!QFileInfo::exists(sif(2006, 12)));
    QVERIFY(!QFileInfo::exists(shared_.folder.deptFile(QStringLiteral("本店"), files::holidayMonthFileName(2006, 12))));
    QCOMPARE(window_->staffList()->count(), 3);
    QVERIFY(window_->stampButton(StampKind::ClockIn)->isEnabled());
  }

  void theClockFollowsTheTurnOfTheMonth() {
    window_->searchBox()->setText(QStringLiteral("004"));
    QCOMPARE(window_->selectedRow(), 2);
    // First a tick within June, as the counterpart: the time moves on and the selection stays.
    // Only the next tick, one second later in July, reloads the list and drops the selection.
    clock_.set(2007, 6, 30, 23, 59, 59);
    window_->tick();
    QCOMPARE(window_->timeLabel()->text(), QStringLiteral("23:59:59"));
    QCOMPARE(window_->selectedRow(), 2);
    clock_.set(2007, 7, 1, 0, 0, 0);
    // tick is called directly, so the test does not have to wait for the window's timer.
    window_->tick();
    QCOMPARE(window_->dateLabel()->text(), QStringLiteral("7月1日"));
    QCOMPARE(window_->timeLabel()->text(), QStringLiteral("0:00:00"));
    QCOMPARE(shared_.workMonth, 7);
    QCOMPARE(window_->selectedRow(), -1);
    QCOMPARE(window_->staffList()->count(), 3);
    QVERIFY(window_->stampButton(StampKind::ClockIn)->isEnabled());
    QVERIFY(!QFileInfo::exists(sif(2007, 7)));  // written by the first stamp, not by the clock
  }

  void aCurrentDepartmentThatIsGoneLeavesNothingToStampInto() {
    // Only indexes 0 and 1 exist, so 7 points at no department. reactivate must then show an empty
    // choice and disable the stamp instead of keeping the old staff.
    shared_.currentDept = 7;  // as after the department was deleted elsewhere
    window_->reactivate();
    QCOMPARE(window_->departmentList()->currentIndex(), -1);
    QCOMPARE(window_->staffList()->count(), 0);
    QVERIFY(!window_->stampButton(StampKind::ClockIn)->isEnabled());
    // Going back to a valid index shows that the window recovers, and leaves the shared state
    // usable.
    shared_.currentDept = 0;
    window_->reactivate();
    QCOMPARE(window_->staffList()->count(), 3);
    QVERIFY(window_->stampButton(StampKind::ClockIn)->isEnabled());
  }

  void theFirstStartRunsTheSetUpChain() {
    QTemporaryDir base;
    files::SharedState shared;
    shared.folder = files::DataFolder(base.path());
    QVERIFY(shared.folder.ensureTree());
    ui::ScriptedDialogs dialogs;
    files::SetClock clock(QDateTime(QDate(2008, 1, 1), QTime(0, 30)));

    {
      // Until the set-up chain exists there is no department to choose.
      app::MainWindow plain(shared, dialogs, clock);
      // An empty chain creates no department, so load ends with nothing to choose and the stamp
      // disabled.
      plain.setFirstRunChain([] {});
      plain.load();
      QCOMPARE(plain.departmentList()->count(), 0);
      QVERIFY(!plain.stampButton(StampKind::ClockIn)->isEnabled());
    }

    app::MainWindow w(shared, dialogs, clock);
    bool coveredWhileRunning = false;
    // The chain must be set before load, which runs it when there is no department yet.
    w.setFirstRunChain([&] {
      // Sampled inside the chain, because by the time load returns the window is no longer busy
      // and the clock runs again.
      coveredWhileRunning = w.busy() && !w.clockRunning();
      files::DeptRecord r;
      r.name = QStringLiteral("一号店");
      r.id = 3;
      // The department is put into the shared list in memory and also into its folder and the list
      // file, so state and disk agree when load goes on to show it.
      shared.depts.records.push_back(r);
      files::buildSharedLists(shared.depts);
      shared.folder.ensureDeptFolder(r.name);
      files::writeDeptList(shared.folder, shared.depts);
    });
    w.load();
    QVERIFY(coveredWhileRunning);
    QVERIFY(!w.busy());
    QVERIFY(w.clockRunning());
    QCOMPARE(w.departmentList()->currentText(), QStringLiteral("一号店"));
    QCOMPARE(w.dateLabel()->text(), QStringLiteral("1月1日"));
    // Shown, the new department gets no month file before its first stamp.
    QVERIFY(!QFileInfo::exists(files::attendancePath(shared.folder, QStringLiteral("一号店"), 2008, 1)));
    QVERIFY(dialogs.log.empty());
  }

  // Destroys the window while the folder, state, dialogs and clock it uses still exist.
  void cleanupTestCase() { window_.reset(); }
};

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
