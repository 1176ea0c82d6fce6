// The first-run set-up on a new installation, as a new user goes through
// it: the departments window (asked again while no department exists), a
// department with its address from the postal code and its transfer header
// with bank and branch from the bank database, then the work kinds, then
// the time bands from their defaults, then the closing hint. Afterwards
// misena.dat, kinmu.dat and jikan.dat hold what was entered. The messages
// go through the scripted dialogs; the windows are driven like a user would.
#include "app/mainwindow.h"
#include "files/deptlist.h"
#include "files/idcounters.h"
#include "files/timebands.h"
#include "files/workkinds.h"
#include "masters/firstrun.h"
#include "masters/gui/premiumbandswindow.h"
#include "masters/gui/workkindswindow.h"
#include "masters/gui/departmentswindow.h"
#include "masters/gui/masterwindows.h"
#include "pay/gui/dailypaylistwindow.h"
#include "pay/gui/timecardviewerwindow.h"
#include "pay/gui/timecardwindow.h"
#include "shift/gui/shiftwindow.h"
#include "files/clock.h"
#include "ui/launcher.h"
#include "ui/qt/listeditorpanel.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QPointer>
#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>

using namespace kotori;
using A = ui::Dialogs::Answer;

namespace {

// Runs each step on the next modal window of the expected name as soon as
// it is shown (one step per opening).
class WindowScript : public QObject {
 public:
  // window is the objectName the next modal window must have. act runs while that window is open
  // and should end by closing it, because the code under test is blocked until it closes.
  struct Step {
    QString window;
    std::function<void(QWidget*)> act;
  };
  // Steps are used strictly in the order added, so a window that opens twice needs two steps.
  void add(const QString& window, std::function<void(QWidget*)> act) { steps_.push_back({window, std::move(act)}); }
  void start() {
    // A script that went wrong must not leave the test waiting forever.
    watchdog_.setSingleShot(true);
    // qFatal ends the process. A failed QVERIFY returns only from its own function and could not
    // get the test out of a modal window that nobody closes. The 60 seconds cover the whole
    // script, and the timer is disarmed when the script is destroyed at the end of the test.
    connect(&watchdog_, &QTimer::timeout, this, [] { qFatal("the window script did not finish"); });
    watchdog_.start(60000);
    timer_.setInterval(10);
    // The timer goes on ticking inside the event loops of the modal windows, which is how poll()
    // gets to run while the test itself is blocked.
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start();
  }
  // The names of the windows that used up a step, in order; tests print it when the script did not
  // finish.
  QStringList seen;
  // A step leaves the queue before it runs, so this says that each one was started, not how it
  // went.
  bool done() const { return steps_.empty(); }

 private:
  // Can be entered again while a step is running, as act may open another modal window whose loop
  // keeps the timer ticking. For that reason last_ is set and the step is taken off the queue
  // before act is called.
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    // A window already served is passed over until another one becomes active, so one opening uses
    // one step however many ticks it lasts.
    if (!w || w == last_ || !w->isVisible()) return;
    if (steps_.empty()) {
      qWarning("unexpected window %s", qPrintable(w->objectName()));
      last_ = w;
      // Closing the surplus window lets the blocked call return, and the test then fails in its
      // own checks instead of waiting for the watchdog.
      static_cast<QDialog*>(w)->reject();
      return;
    }
    last_ = w;
    seen << w->objectName();
    Step step = std::move(steps_.front());
    steps_.pop_front();
    // The step is used up even when the name is wrong; the window is closed so that the chain can
    // move on, and both names go to the log.
    if (w->objectName() != step.window) {
      qWarning("expected %s, got %s", qPrintable(step.window), qPrintable(w->objectName()));
      static_cast<QDialog*>(w)->reject();
      return;
    }
    step.act(w);
  }
  std::deque<Step> steps_;
  QTimer timer_;
  QTimer watchdog_;
  // A QPointer turns null when the window is deleted, so a later window created at the same
  // address is not mistaken for the one already served.
  QPointer<QWidget> last_;
};

template <class T>
T* child(QWidget* w, const QString& name) {
  // findChild searches by objectName and type through all levels of children. The warning names a
  // missing control before the caller goes on to use the pointer.
  T* c = w->findChild<T*>(name);
  if (!c) qWarning("no control %s", qPrintable(name));
  return c;
}

// Types as a user would instead of calling setText, so the length limits and the edit signals of
// the box take part. The selection makes the first key replace the old text; an empty text sends
// no key and so clears nothing.
void type(QWidget* w, const QString& name, const QString& text) {
  auto* box = child<QLineEdit>(w, name);
  box->setFocus();
  box->selectAll();
  // One key press per character, Japanese text included.
  for (QChar c : text) {
    // A line edit inserts the text carried by the event, so key code 0 will do for characters such
    // as 駅 that have no key of their own.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
}

// Looked up through the base class, so push buttons and other kinds of button share this helper.
void click(QWidget* w, const QString& name) { child<QAbstractButton>(w, name)->click(); }

void choose(QWidget* w, const QString& comboName, const QString& itemText) {
  auto* c = child<QComboBox>(w, comboName);
  // findText gives -1 when the entry is missing; the check then names the text that was looked
  // for.
  const int i = c->findText(itemText);
  QVERIFY2(i >= 0, qPrintable(itemText));
  c->setCurrentIndex(i);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // signal is sent by hand for code that listens to it.
  emit c->activated(i);
}

QString fixture(const QString& name) {
  // KOTORI_FIXTURES is a string literal supplied by the build, joined to the slash at compile
  // time.
  return QStringLiteral(KOTORI_FIXTURES "/") + name;
}

// Prepares the file from which the test's bank database gets its rows. No table is created here:
// the inserts rely on open() having set up the tables in the new file.
void makeBankSeed(const QString& seed) {
  masters::BankDatabase db(seed, QStringLiteral("/nonexistent"), QStringLiteral("seed-maker"));
  QVERIFY(db.open());
  QSqlQuery q(db.database());
  QVERIFY(q.exec(QStringLiteral("INSERT INTO \"金融機関コード\" VALUES ('0005', '三菱ＵＦＪ銀行', 'ミツビシユーエフジエイ')")));
  QVERIFY(q.exec(QStringLiteral("INSERT INTO \"金融機関コード\" VALUES ('0009', '三井住友銀行', 'ミツイスミトモ')")));
  // Branch code 001 is used under both banks, so a branch is identified only together with its
  // bank code. Bank 0005 has two branches and 0009 one, which lets the test see whether the branch
  // box is filtered by bank.
  QVERIFY(q.exec(QStringLiteral("INSERT INTO \"支店コード\" VALUES ('0005', '001', '本店', 'ホンテン')")));
  QVERIFY(q.exec(QStringLiteral("INSERT INTO \"支店コード\" VALUES ('0005', '002', '丸の内支店', 'マルノウチ')")));
  QVERIFY(q.exec(QStringLiteral("INSERT INTO \"支店コード\" VALUES ('0009', '001', '東京営業部', 'トウキヨウ')")));
  // Closed so that the rows are in the file before another database object uses it as its seed.
  db.close();
}

}  // namespace

// Each test builds its own temporary folder, shared state and scripted answers, so nothing is
// carried over through members. Where modal windows open, the order is fixed: queue the answers
// and steps, start the script, and only then make the call that opens the first window, because
// that call blocks until the windows are closed.
class TestFirstRun : public QObject {
  Q_OBJECT

 private slots:
  void newInstallationIsWalkedToAWorkingSetUp() {
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path() + QStringLiteral("/base"));
    QVERIFY(shared.folder.ensureTree());
    makeBankSeed(dir.path() + QStringLiteral("/seed.sqlite"));
    // db2.sqlite does not exist yet; the banks offered in the window come from the seed made
    // above.
    masters::BankDatabase banks(dir.path() + QStringLiteral("/db2.sqlite"), dir.path() + QStringLiteral("/seed.sqlite"),
                                QStringLiteral("first-run"));

    // Answers are used in the order in which the messages come. The check near the end demands
    // that none was lacking and none left over, so a message added to the chain needs its answer
    // at the right place here.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(A::Ok);   // まず部署を登録してください。
    dialogs.answer(A::Ok);   // 部署を登録してください (the window was closed without a department)
    dialogs.answer(A::Yes);  // 部署（支払い元）データに変更があります。保存しますか？
    dialogs.answer(A::Ok);   // 続いて勤務の設定をしてください。
    dialogs.answer(A::Yes);  // データを保存しますか
    dialogs.answer(A::Ok);   // the time-band hint
    dialogs.answer(A::Ok);   // 従業員を登録すれば…

    WindowScript script;
    // The first opening is closed without a department, which brings up the second message and
    // opens the same window again for the next step.
    script.add(QStringLiteral("frmtenpo"), [](QWidget* w) { click(w, QStringLiteral("Command6")); });
    // Filled by the time-band step through a reference and compared after the chain has ended, so
    // it has to outlive the script's run.
    QStringList bandStarts;
    script.add(QStringLiteral("frmtenpo"), [](QWidget* w) {
      type(w, QStringLiteral("Text1"), QStringLiteral("駅前店"));
      // Typing the name is what enables the insert button; click() on a disabled button does
      // nothing.
      QVERIFY(child<QPushButton>(w, QStringLiteral("cmdname_0"))->isEnabled());
      click(w, QStringLiteral("cmdname_0"));
      QCOMPARE(child<QListWidget>(w, QStringLiteral("List1"))->count(), 1);
      // The address boxes are filled from KenAll.csv, the postal code file given to the context
      // below.
      type(w, QStringLiteral("Text2_3"), QStringLiteral("100-0001"));
      click(w, QStringLiteral("Command1"));  // 〒
      QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo2_0"))->currentText(), QStringLiteral("東京都"));
      QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo2_2"))->currentText(), QStringLiteral("千代田"));
      type(w, QStringLiteral("Text2_0"), QStringLiteral("1-1,"));  // the comma goes
      type(w, QStringLiteral("Text2_1"), QStringLiteral("03-0000-0000"));
      click(w, QStringLiteral("Option1_0"));
      type(w, QStringLiteral("Text3"), QStringLiteral("1234567890123"));  // at most 10
      type(w, QStringLiteral("Text2_5"), QStringLiteral("ｴｷﾏｴﾃﾝ"));
      choose(w, QStringLiteral("DataCombo1"), QStringLiteral("三菱ＵＦＪ銀行"));
      QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text4"))->text(), QStringLiteral("0005"));
      // Only the branches of bank 0005 are offered: two of the three in the seed.
      QCOMPARE(child<QComboBox>(w, QStringLiteral("DataCombo5"))->count(), 2);
      choose(w, QStringLiteral("DataCombo5"), QStringLiteral("丸の内支店"));
      QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text5"))->text(), QStringLiteral("002"));
      choose(w, QStringLiteral("Combo1"), QStringLiteral("当座"));
      type(w, QStringLiteral("Text6"), QStringLiteral("7654321"));
      click(w, QStringLiteral("Command6"));  // 戻る: the save question, Yes
    });
    script.add(QStringLiteral("frmKinmu"), [](QWidget* w) {
      type(w, QStringLiteral("Text3"), QStringLiteral("早番"));
      click(w, QStringLiteral("cmdname_0"));
      auto* list = child<QListWidget>(w, QStringLiteral("List1"));
      QCOMPARE(list->count(), 1);
      list->setCurrentRow(0);
      // setCurrentRow alone does not emit itemClicked, so the click is sent by hand to make the
      // window load the entry.
      emit list->itemClicked(list->item(0));
      // The abbreviation was not typed: the window made it from the first character of 早番.
      QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text4"))->text(), QStringLiteral("早"));
      type(w, QStringLiteral("Text1_0"), QStringLiteral("9"));
      type(w, QStringLiteral("Text1_3"), QStringLiteral("17"));
      type(w, QStringLiteral("Text2_3"), QStringLiteral("30"));
      // From 9:00 to 17:30 is 8 hours and 30 minutes, shown as 8.5.
      QCOMPARE(child<QLabel>(w, QStringLiteral("Label4"))->text(), QStringLiteral("8.5"));
      click(w, QStringLiteral("Command6"));
    });
    script.add(QStringLiteral("frmJiSet2"), [&bandStarts](QWidget* w) {
      // Read before anything is typed, so these are the defaults the window came up with.
      for (int i = 0; i < 5; ++i) bandStarts << child<QLineEdit>(w, QStringLiteral("Text1_%1").arg(i))->text();
      type(w, QStringLiteral("Text5_3"), QStringLiteral("25"));  // 深夜 +25 %
      type(w, QStringLiteral("Text13_0"), QStringLiteral("6"));
      type(w, QStringLiteral("Text15_0"), QStringLiteral("45"));
      click(w, QStringLiteral("Command1"));  // 保存して終了
    });
    // Started before the chain, which blocks in its first window and gives the test no later
    // chance.
    script.start();

    masters::MasterWindowContext ctx{shared, dialogs};
    ctx.banks = &banks;
    ctx.postalCodesPath = fixture(QStringLiteral("KenAll.csv"));
    // Counts the windows the chain opens through the wrapper below. The wrapper has to call
    // open(), or the window would never appear.
    int covered = 0;
    masters::runFirstRunChain(
        ctx,
        [&covered](const std::function<void()>& open) {
          ++covered;
          open();
        },
        {.longBandHint = true});

    QVERIFY2(script.done(), qPrintable(script.seen.join(u',')));
    // Four openings: the departments window twice, then the work kinds and the time bands once
    // each.
    QCOMPARE(covered, 4);
    // The long hint for the time bands comes from the longBandHint option; the timecard's chain
    // further down shows kBandsNext in the same place.
    QCOMPARE(dialogs.messageTexts(),
             (QStringList{masters::firstruntexts::kRegisterFirst, masters::firstruntexts::kRegisterAgain,
                          QStringLiteral("部署（支払い元）データに変更があります。保存しますか？"),
                          masters::firstruntexts::kWorkKindsNext, QStringLiteral("データを保存しますか"),
                          masters::firstruntexts::kBandsNextLong, masters::firstruntexts::kStaffNext}));
    QVERIFY2(dialogs.allScripted() && dialogs.unusedAnswers() == 0, qPrintable(dialogs.problems()));
    QCOMPARE(bandStarts, (QStringList{"3", "5", "8", "20", "22"}));

    // misena.dat: the department with its address and header.
    files::DeptList depts;
    // Read into a fresh list, so the checks below see what is on disk and not what the windows
    // left in memory.
    QVERIFY(files::readDeptList(shared.folder, depts).ok());
    QCOMPARE(depts.count(), 1);
    const files::DeptRecord& d = depts.records[0];
    QCOMPARE(d.name, QStringLiteral("駅前店"));
    QCOMPARE(d.zip, QStringLiteral("100-0001"));
    QCOMPARE(d.prefecture, QStringLiteral("東京都"));
    // Neither typed nor checked in the window; it came with the postal code, like the prefecture
    // and the town.
    QCOMPARE(d.city, QStringLiteral("千代田区"));
    QCOMPARE(d.town, QStringLiteral("千代田"));
    QCOMPARE(d.addressRest, QStringLiteral("1-1"));
    QCOMPARE(d.tel, QStringLiteral("03-0000-0000"));
    // The option with index 0 is stored as 1.
    QCOMPARE(d.transferKind, std::int16_t(1));
    // Thirteen digits were typed; the box took the first ten and ignored 123.
    QCOMPARE(d.consignorCode, QStringLiteral("1234567890"));
    QCOMPARE(d.consignorName, QStringLiteral("ｴｷﾏｴﾃﾝ"));
    QCOMPARE(d.bankName, QStringLiteral("三菱ＵＦＪ銀行"));
    QCOMPARE(d.bankCode, QStringLiteral("0005"));
    QCOMPARE(d.branchName, QStringLiteral("丸の内支店"));
    QCOMPARE(d.branchCode, QStringLiteral("002"));
    QCOMPARE(d.accountType, std::int16_t(1));
    QCOMPARE(d.accountNumber, QStringLiteral("7654321"));
    // The first department of a new installation gets id 2, and the stored counter checked further
    // down holds the same number.
    QCOMPARE(d.id, 2);
    QVERIFY(QFileInfo(shared.folder.deptFolder(d.name)).isDir());
    // The state in memory has to match the file, with the new department as the current one,
    // because the later windows of the chain work on it.
    QCOMPARE(shared.depts.names, QStringList{QStringLiteral("駅前店")});
    QCOMPARE(shared.currentDept, 0);

    // kinmu.dat: the work kind with its times.
    files::WorkKindList kinds;
    QVERIFY(files::readWorkKinds(shared.folder, d.name, kinds).ok());
    QCOMPARE(int(kinds.kinds.size()), 1);
    const files::WorkKind& k = kinds.kinds[0];
    QCOMPARE(k.name, QStringLiteral("早番"));
    QCOMPARE(k.abbrev, QStringLiteral("早"));
    // times holds hour and minute in turn, so the box pair with index 3 lands at 3 * 2 = 6 for the
    // hour and 7 for the minute: 17 and 30. The start hour, from index 0, is at 0.
    QCOMPARE(k.times[0], std::int16_t(9));
    QCOMPARE(k.times[6], std::int16_t(17));
    QCOMPARE(k.times[7], std::int16_t(30));
    files::IdCounters counters;
    QVERIFY(files::readIdCounters(shared.folder, counters).ok());
    // Compared with the id of the stored kind instead of a fixed number: the counter must have
    // kept up with the id handed out.
    QCOMPARE(counters.kind, k.id);
    QCOMPARE(counters.deptMenu, 2);

    // jikan.dat: the default bands with the premium and the break rule.
    files::TimeBandSettings s;
    QVERIFY(files::readTimeBands(shared.folder, d.name, s).read.status == files::ReadResult::Status::Ok);
    // The first and the last of the five default starts, 3 and 22, were saved although only other
    // boxes were typed in.
    QCOMPARE(s.bandStartHours[0], std::int16_t(3));
    QCOMPARE(s.bandStartHours[4], std::int16_t(22));
    QCOMPARE(s.bandPremiums[3], std::int16_t(25));
    // The threshold is stored as a fraction of a day: 6 hours are 0.25, times 1440 minutes makes
    // 360. It is rounded because the fraction is a floating-point number.
    QCOMPARE(qRound(s.breakThresholds[0] * 1440), 360);
    QCOMPARE(s.breakMinutes[0], std::int16_t(45));
  }

  // The same walk from the main window of a new installation: afterwards it
  // lists the new department, and its launcher opens each window again.
  void mainWindowRunsTheSetUpAndReopensTheWindows() {
    // Has to come before the window is built, so that the standard paths already point to the test
    // locations when the bank database is looked up.
    QStandardPaths::setTestModeEnabled(true);  // the bank database of the test user
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    QVERIFY(shared.folder.ensureTree());
    ui::ScriptedDialogs dialogs;
    // Five answers instead of seven: the department is registered at the first opening, so nothing
    // is asked again, and the work kinds window is closed unchanged, so it has no save question.
    dialogs.answer(A::Ok).answer(A::Yes).answer(A::Ok).answer(A::Ok).answer(A::Ok);
    WindowScript script;
    script.add(QStringLiteral("frmtenpo"), [](QWidget* w) {
      type(w, QStringLiteral("Text1"), QStringLiteral("本店"));
      click(w, QStringLiteral("cmdname_0"));
      click(w, QStringLiteral("Command6"));
    });
    script.add(QStringLiteral("frmKinmu"), [](QWidget* w) { click(w, QStringLiteral("Command6")); });
    // Saves the bands just as they came up, which is enough to create jikan.dat.
    script.add(QStringLiteral("frmJiSet2"), [](QWidget* w) { click(w, QStringLiteral("Command1")); });
    // Then from the launcher.
    QStringList opened;
    // The names stand in the same order as the launcher buttons clicked below; each click uses up
    // one of these steps.
    for (const char* window : {"frmtenpo", "frmKinmu", "frmJK", "frmJiSet2"})
      script.add(QString::fromLatin1(window), [&opened](QWidget* w) {
        opened << w->windowTitle();
        // Closed without entering anything, so no save question and no further answer is needed.
        static_cast<QDialog*>(w)->reject();
      });
    script.start();

    files::SetClock clock(QDateTime(QDate(2008, 4, 1), QTime(9, 0)));
    app::MainWindow main(shared, dialogs, clock);
    // Runs the whole set-up before it returns, so the three windows have come and gone by the next
    // line.
    main.load();
    QCOMPARE(main.departmentList()->count(), 1);
    QCOMPARE(main.departmentList()->currentText(), QStringLiteral("本店"));
    QVERIFY(main.clockRunning());
    QVERIFY(QFileInfo::exists(shared.folder.deptFile(QStringLiteral("本店"), QStringLiteral("jikan.dat"))));
    for (const char* control : {"Command14", "Command11", "Command9", "Command13"}) {
      QVERIFY2(main.launcherButton(control)->isEnabled(), control);
      // click() returns only after the script has closed the window it opened; the clock has to be
      // running again by then.
      main.launcherButton(control)->click();
      QVERIFY(main.clockRunning());
    }
    QVERIFY(main.launcherButton("Command34")->isEnabled());  // 売れ筋メニュー
    QVERIFY2(script.done(), qPrintable(script.seen.join(u',')));
    // The titles follow the order of the clicks, so this also proves that each button opens its
    // own window.
    QCOMPARE(opened, (QStringList{"会社情報登録", "勤務設定", "従業形態設定", "割増設定"}));
    QCOMPARE(dialogs.messageTexts().first(), masters::firstruntexts::kRegisterFirst);
    QVERIFY2(dialogs.allScripted(), qPrintable(dialogs.problems()));
  }

  // タイムカード on a new installation walks the same chain through the
  // master windows, then opens on the department registered there.
  void timecardRunsTheChain() {
    QStandardPaths::setTestModeEnabled(true);  // the bank database of the test user
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    QVERIFY(shared.folder.ensureTree());
    shared.today = QDate(2008, 4, 1);
    ui::ScriptedDialogs dialogs;
    // The same five answers as for the main window: the first message, the save question, then the
    // hints for the work kinds, the bands and the staff.
    dialogs.answer(A::Ok).answer(A::Yes).answer(A::Ok).answer(A::Ok).answer(A::Ok);
    WindowScript script;
    script.add(QStringLiteral("frmtenpo"), [](QWidget* w) {
      type(w, QStringLiteral("Text1"), QStringLiteral("本店"));
      click(w, QStringLiteral("cmdname_0"));
      click(w, QStringLiteral("Command6"));
    });
    script.add(QStringLiteral("frmKinmu"), [](QWidget* w) { click(w, QStringLiteral("Command6")); });
    script.add(QStringLiteral("frmJiSet2"), [](QWidget* w) { click(w, QStringLiteral("Command1")); });
    script.start();

    // No setFirstRun here, unlike the data-driven test below, so the window goes through the real
    // chain.
    pay::TimecardWindow card(shared, dialogs);
    card.open();
    QVERIFY2(script.done(), qPrintable(script.seen.join(u',')));
    const QStringList said = dialogs.messageTexts();
    // value() gives an empty string for an index past the end, so a chain that stopped early fails
    // the comparison instead of hitting an assertion.
    QCOMPARE(said.value(0), masters::firstruntexts::kRegisterFirst);
    QVERIFY(said.contains(masters::firstruntexts::kBandsNext));
    QCOMPARE(said.value(4), masters::firstruntexts::kStaffNext);
    QCOMPARE(card.departmentList()->count(), 1);
    QCOMPARE(card.departmentList()->currentText(), QStringLiteral("本店"));
    QVERIFY2(dialogs.allScripted(), qPrintable(dialogs.problems()));
  }

  // On a child machine the department window stays closed, whoever opens it.
  void childMachineIsRefusedTheDepartments() {
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    // Set before the window is built. prepare() then shows the refusal and returns false, and the
    // window is never shown.
    shared.isChildMachine = true;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(A::Ok);
    masters::DepartmentsWindow w(shared, dialogs, nullptr);
    QVERIFY(!w.prepare());
    QCOMPARE(dialogs.messageTexts(), QStringList{ui::childRefusalMessage()});
  }

  // The set-up runs where there is no department list; a list that reads
  // well but holds no department (the last one deleted) opens the window as
  // any other list does, and a damaged one is named and left alone, with no
  // set-up writing a new list over it. タイムカード then opens on the new
  // department instead of naming an empty department name.
  void setUpOnlyWhereThereIsNoList_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("list");  // 0 none, 1 without a department, 2 damaged
    // Ten rows come out of this: three for each of three hosts and one for タイムカード.
    for (const char* host : {"勤務表", "給料一覧(当日)", "タイムカード", "タイムカード表示"}) {
      const QString h = QString::fromUtf8(host);
      QTest::newRow(qPrintable(h + QStringLiteral(", no list"))) << h << 0;
      // (タイムカード over a list without a department names the missing
      // department, as it does for any department it cannot load.)
      if (h == QStringLiteral("タイムカード")) continue;
      QTest::newRow(qPrintable(h + QStringLiteral(", a list without a department"))) << h << 1;
      QTest::newRow(qPrintable(h + QStringLiteral(", a damaged list"))) << h << 2;
    }
  }
  void setUpOnlyWhereThereIsNoList() {
    QFETCH(QString, host);
    QFETCH(int, list);
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    QVERIFY(shared.folder.ensureTree());
    shared.today = QDate(2007, 6, 15);
    const QString listPath = shared.folder.rootFile(QStringLiteral("misena.dat"));
    // An empty list is written as a proper file. For list 0 nothing is written, so the file is
    // truly absent.
    if (list == 1) QVERIFY(files::writeDeptList(shared.folder, files::DeptList{}).ok);
    if (list == 2) {
      QFile f(listPath);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // A quoted text that is never closed, so the file exists but cannot be read as a list.
      f.write("\"broken\r\n");
    }
    // The bytes as they were before the window opens; used for the damaged list, which must come
    // through untouched.
    const QByteArray before = [&] {
      QFile f(listPath);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // In the chain's place: a department registered as its window does.
    int runs = 0;
    // Leaves behind what the real chain would: the department's folder, the list on disk and the
    // same list in shared.depts. runs tells whether the host called it at all.
    auto firstRun = [&] {
      ++runs;
      files::DeptList registered;
      files::DeptRecord d;
      d.name = QStringLiteral("本店");
      d.id = 2;
      registered.records.push_back(d);
      QVERIFY(shared.folder.ensureDeptFolder(d.name));
      QVERIFY(files::writeDeptList(shared.folder, registered).ok);
      QVERIFY(files::readDeptList(shared.folder, shared.depts).ok());
    };
    ui::ScriptedDialogs dialogs;
    files::SetClock clock(QDateTime(QDate(2007, 6, 15), QTime(10, 0)));
    std::unique_ptr<QDialog> w;
    QString deptBox = QStringLiteral("Combo1");
    // Queued ahead of the answer for the damaged list, because this host asks about the date
    // first.
    if (host == QStringLiteral("給料一覧(当日)")) dialogs.answer(A::No);  // 日付は変わっていますか？
    if (list == 2) dialogs.answer(A::Ok);  // the damaged list named
    if (host == QStringLiteral("給料一覧(当日)")) {
      // Takes the set-up callback in its constructor and needs no open(): the start-up checks have
      // already run when the object exists.
      w = std::make_unique<pay::DailyPayListWindow>(shared, dialogs, clock, nullptr, firstRun);
    } else if (host == QStringLiteral("勤務表")) {
      auto schedule = std::make_unique<shift::ShiftWindow>(shared, dialogs);
      // Has to be set before open(), which is where the set-up is started; the same goes for the
      // two timecard windows.
      schedule->setFirstRun(firstRun);
      schedule->open();
      w = std::move(schedule);
    } else if (host == QStringLiteral("タイムカード")) {
      auto card = std::make_unique<pay::TimecardWindow>(shared, dialogs);
      card->setFirstRun(firstRun);
      card->open();
      w = std::move(card);
      deptBox = QStringLiteral("Combo2");
    } else {
      auto viewer = std::make_unique<pay::TimecardViewerWindow>(shared, dialogs);
      viewer->setFirstRun(firstRun);
      viewer->open();
      w = std::move(viewer);
      deptBox = QStringLiteral("Combo2");
    }
    // An empty list and a damaged one both count as a list being there, so the set-up runs for the
    // absent file alone.
    QCOMPARE(runs, list == 0 ? 1 : 0);
    auto* depts = w->findChild<QComboBox*>(deptBox);
    // With the set-up the one new department is offered; in the other two cases the window is open
    // with nothing to choose from.
    QCOMPARE(depts->count(), list == 0 ? 1 : 0);
    if (list == 0) QCOMPARE(depts->currentText(), QStringLiteral("本店"));
    if (list == 2) {
      // The message has to give the full path of the damaged file, written with the separators of
      // the platform.
      QVERIFY2(dialogs.messageTexts().join(u'\n').contains(QDir::toNativeSeparators(listPath)),
               qPrintable(dialogs.transcript()));
      QFile f(listPath);
      QVERIFY(f.open(QIODevice::ReadOnly));
      // Byte for byte the same, so neither opening the window nor reporting the damage wrote to
      // the file.
      QCOMPARE(f.readAll(), before);
    }
    QVERIFY2(dialogs.allScripted(), qPrintable(dialogs.problems()));
  }

  // The work-rule windows need a department first.
  void workRuleWindowsNeedADepartment() {
    QTemporaryDir dir;
    files::SharedState shared;
    shared.folder = files::DataFolder(dir.path());
    shared.folder.ensureTree();
    ui::ScriptedDialogs dialogs;
    // One answer for each of the two refusals.
    dialogs.answer(A::Ok).answer(A::Ok);
    masters::WorkKindsWindow kinmu(shared, dialogs);
    // These windows only refuse when there is no department; they do not start the set-up
    // themselves.
    QVERIFY(!kinmu.prepare());
    masters::PremiumBandsWindow bands(shared, dialogs);
    QVERIFY(!bands.prepare());
    QCOMPARE(dialogs.messageTexts(),
             (QStringList{masters::kindtexts::kNoDepartments, masters::kindtexts::kNoDepartments}));
  }
};

// Creates the QApplication on whose modal windows and event loop WindowScript depends.
QTEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
