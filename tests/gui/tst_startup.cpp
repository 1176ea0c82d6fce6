// The start of the program on a temporary base: a new parent, the next
// start, damaged files beside existing data, a child machine started from a
// folder standing for a removable disk, and a data folder that another
// running program holds. Messages are answered by ScriptedDialogs, the login
// window and the folder window by doubles.
#include "app/startup.h"

#include "backup/backup.h"
#include "backup/exchange.h"
#include "files/attendance.h"
#include "files/childdept.h"
#include "files/dates.h"
#include "files/employees.h"
#include "files/leftovers.h"
#include "files/foldercopy.h"
#include "files/replacerecord.h"
#include "ui/scripteddialogs.h"

#include "exfat_support.h"
#include "held_start.h"
#include "killed_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <functional>

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kotori;
using namespace kotori::app;
using files::DataFolder;
using files::PasswordLogin;
using Answer = ui::Dialogs::Answer;

namespace {

// Answers the login window: texts typed one after another (each wrong one is
// noted and the next one tried), then OK, Cancel or a close.
class ScriptedLogin : public LoginPrompt {
 public:
  struct Shown {
    Window window = Window::Login;
    bool acceptNew = false;
    QStringList wrong;
    LoginOutcome outcome = LoginOutcome::Closed;
  };

  ScriptedLogin& type(const QString& text) {
    steps_.push_back({Kind::Type, text});
    return *this;
  }
  ScriptedLogin& cancel() {
    steps_.push_back({Kind::Cancel, {}});
    return *this;
  }
  ScriptedLogin& close() {
    steps_.push_back({Kind::Close, {}});
    return *this;
  }

  LoginOutcome showLogin(PasswordLogin& login, Window window) override {
    Shown s;
    s.window = window;
    s.acceptNew = login.acceptsNewPassword();
    s.outcome = LoginOutcome::Closed;
    while (!steps_.empty()) {
      const Step step = steps_.front();
      steps_.pop_front();
      if (step.kind == Kind::Cancel) {
        s.outcome = LoginOutcome::Cancelled;
        break;
      }
      if (step.kind == Kind::Close) break;
      if (login.submit(step.text) == PasswordLogin::Outcome::Wrong) {
        s.wrong << step.text;
        continue;
      }
      s.outcome = LoginOutcome::Accepted;
      break;
    }
    shown.push_back(s);
    return s.outcome;
  }

  std::vector<Shown> shown;

 private:
  enum class Kind { Type, Cancel, Close };
  struct Step {
    Kind kind;
    QString text;
  };
  std::deque<Step> steps_;
};

// Answers the folder window of the child start.
class ScriptedFolder : public FolderPrompt {
 public:
  std::optional<QString> answer;
  int asked = 0;
  std::optional<QString> chooseMediumFolder(const DataFolder&, files::ExchangeSettings&) override {
    ++asked;
    return answer;
  }
};

// ScriptedDialogs that can change the disk while a message is up (the user
// inserting the medium before pressing OK).
class Dialogs : public ui::ScriptedDialogs {
 public:
  std::function<void(const QString&)> whileShown;
  Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon, int def,
                 Escape escape) override {
    if (whileShown) whileShown(text);
    return ScriptedDialogs::message(text, title, buttons, icon, def, escape);
  }
};

const QDate kToday(2024, 4, 1);

void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
  f.write(bytes);
}

QByteArray readBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

files::DeptList threeDepts() {
  files::DeptList list;
  for (const char* name : {"本店", "駅前店", "西口店"}) {
    files::DeptRecord r;
    r.name = QString::fromUtf8(name);
    r.id = static_cast<std::int32_t>(list.records.size() * 2 + 2);
    list.records.push_back(r);
  }
  return list;
}

// A data root of an earlier parent installation: departments, counters,
// abc.dat and the password "abc".
void earlierParent(const DataFolder& folder) {
  QVERIFY(folder.ensureTree());
  QVERIFY(files::writeDeptList(folder, threeDepts()));
  files::IdCounters ids;
  ids.employee = 7;
  QVERIFY(files::writeIdCounters(folder, ids));
  files::InstallInfo info;
  info.firstStartDate = 39234;
  QVERIFY(files::writeInstallInfo(folder, info));
  QVERIFY(files::writePassword(folder, QStringLiteral("abc")));
}

// What a parent's export leaves on a medium.
void exportedMedium(const QString& mediumBase, int deptIndex) {
  const DataFolder medium(mediumBase);
  QVERIFY(QDir().mkpath(medium.dataRoot()));
  QVERIFY(files::writeDeptList(medium, threeDepts()));
  QVERIFY(files::writeChildDeptIndex(medium, files::ChildDeptIndex{deptIndex}));
}

struct Run {
  QTemporaryDir tmp;
  Dialogs dialogs;
  ScriptedLogin login;
  ScriptedFolder folder;
  QString base() const { return tmp.path() + QStringLiteral("/home"); }
  QString mediumBase() const { return tmp.path() + QStringLiteral("/media/KOTORI"); }
  DataFolder local() const { return DataFolder(base()); }
  DataFolder medium() const { return DataFolder(mediumBase()); }
  bool mediumInserted = true;
  bool mountedMedium = false;  // the chosen folder's own mount point, as the program finds it

  std::optional<StartState> start() {
    StartEnvironment env;
    env.base = base();
    env.today = kToday;
    // The medium's mount point holds every folder below it.
    if (!mountedMedium) env.mediumBase = [this](const QString& chosen) {
      if (!mediumInserted) return QString();
      return chosen.startsWith(mediumBase()) ? mediumBase() : tmp.path() + QStringLiteral("/elsewhere");
    };
    env.checkFolder = [this](const QString& root) {
      checked << root;
      return QStringLiteral("0 files read, 0 damaged\n");
    };
    Startup startup(dialogs, login, folder, env);
    return startup.run();
  }
  QStringList checked;  // the folders checked before they were used as they stand
  QString passw(const DataFolder& f) const { return f.dataRoot() + QStringLiteral("/passw.dat"); }
  QString storedPassword(const DataFolder& f) const {
    QString s;
    files::readPassword(f, s);
    return s;
  }
};

// Every entry below dir, hidden ones included: a file by its bytes, a folder
// by an empty value.
QMap<QString, QByteArray> treeOf(const QString& dir) {
  QMap<QString, QByteArray> tree;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    tree.insert(path, it.fileInfo().isDir() ? QByteArray() : readBytes(path));
  }
  return tree;
}

int count(const QStringList& list, const QString& text) { return static_cast<int>(list.count(text)); }

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void newParentMakesTheTreeAsksOnceAndStoresTheAnswer() {
    Run r;
    r.dialogs.answer(Answer::Yes).type(QStringLiteral("とり123")).type(QStringLiteral("とり123"));
    r.login.type(QStringLiteral("違う")).type(QStringLiteral("とり123"));
    const auto s = r.start();
    QVERIFY2(s, qPrintable(r.dialogs.transcript()));
    QVERIFY2(r.dialogs.problems().isEmpty(), qPrintable(r.dialogs.problems()));

    for (const char* sub : {"hnkotori", "hnkotoribu", "hnkotori/data", "hnkotori/sift", "hnkotori/sift/csv",
                            "hnkotori/siire"})
      QVERIFY2(QFileInfo(r.base() + u'/' + QString::fromUtf8(sub)).isDir(), sub);

    // One role question without a title, then the masked password twice; no ID warning.
    const auto& log = r.dialogs.log;
    QCOMPARE(int(log.size()), 3);
    QCOMPARE(log[0].text, texts::kRoleQuestion);
    QCOMPARE(log[0].title, ui::kAppTitle);
    QCOMPARE(ui::toString(log[0].buttons), ui::toString(ui::Dialogs::Buttons::YesNo));
    QCOMPARE(log[1].text, texts::kFirstPassword);
    QVERIFY(log[1].masked);
    QVERIFY(log[2].masked);

    QVERIFY(s->firstStart);
    QVERIFY(!s->childMachine);
    QVERIFY(!s->timeClockOnly);
    QCOMPARE(s->folder.dataRoot(), r.local().dataRoot());

    // abc.dat: parent, first started today.
    files::InstallInfo info;
    QVERIFY(files::readInstallInfo(r.local(), info));
    QCOMPARE(info.machineRole, std::int16_t(0));
    QCOMPARE(info.firstStartDate, kotori::oleDate(kToday));

    // The answer is the password, and the login window checked it.
    QCOMPARE(int(r.login.shown.size()), 1);
    QVERIFY(!r.login.shown[0].acceptNew);
    QCOMPARE(r.login.shown[0].wrong, QStringList({QStringLiteral("違う")}));
    const QString stored = r.storedPassword(r.local());
    QVERIFY(files::isPasswordVerifier(stored));
    QVERIFY(files::checkPassword(stored, QStringLiteral("とり123")));

    // opt.dat with the parent's defaults.
    files::OptionSet opt;
    QVERIFY(files::readOptions(r.local(), opt));
    QCOMPARE(opt, files::parentDefaultOptions());
    QCOMPARE(int(opt.taxPeriods.size()), 4);
    QCOMPARE(opt.taxPeriods[0], (files::TaxPeriod{1989, 4, 1, 3}));
    QCOMPARE(opt.taxPeriods[3], (files::TaxPeriod{2019, 10, 1, 10}));
    QCOMPARE(opt.wageDivisorDays, std::int16_t(20));
    QCOMPARE(s->options, opt);
  }

  void nextStartGoesStraightToTheLogin() {
    Run r;
    r.dialogs.answer(Answer::Yes).type(QStringLiteral("pw")).type(QStringLiteral("pw"));
    r.login.type(QStringLiteral("pw"));
    QVERIFY(r.start());
    const QByteArray passw = readBytes(r.passw(r.local()));
    const QByteArray abc = readBytes(r.local().rootFile(QStringLiteral("abc.dat")));

    Run again;
    again.dialogs.log.clear();
    // Same base: reuse the first run's folder.
    StartEnvironment env;
    env.base = r.base();
    env.today = kToday.addDays(1);
    again.login.type(QStringLiteral("PW")).type(QStringLiteral("pw"));
    const auto s = Startup(again.dialogs, again.login, again.folder, env).run();
    QVERIFY(s);
    QVERIFY2(again.dialogs.log.empty(), qPrintable(again.dialogs.transcript()));
    QVERIFY(!s->firstStart);
    QVERIFY(!s->timeClockOnly);
    QCOMPARE(again.login.shown[0].wrong, QStringList({QStringLiteral("PW")}));
    QCOMPARE(readBytes(r.passw(r.local())), passw);
    QCOMPARE(readBytes(r.local().rootFile(QStringLiteral("abc.dat"))), abc);
  }

  // What the start reads reaches the shared state the later windows use:
  // the stamp rounding, the options, abc.dat with its print options and, on
  // a child whose medium has no opt.dat, the tax rate 5.
  void whatTheStartReadsReachesTheSharedState() {
    {
      Run r;
      earlierParent(r.local());
      files::InstallInfo info;
      info.firstStartDate = 39234;
      info.shiftPrintTimes = true;
      info.shiftPrintHalfMonth = true;
      QVERIFY(files::writeInstallInfo(r.local(), info));
      files::TimecardSettings tc;
      tc.timeRounding = 3;
      tc.legacyTable[5] = 9;
      QVERIFY(files::writeTimecardSettings(r.local(), tc));
      files::OptionSet opt = files::parentDefaultOptions();
      opt.taxRounding = 1;
      opt.wageDivisorDays = 22;
      opt.reportItemNames[1] = QStringLiteral("客数");
      QVERIFY(files::writeOptions(r.local(), opt));
      r.login.type(QStringLiteral("abc"));
      const auto s = r.start();
      QVERIFY2(s, qPrintable(r.dialogs.transcript()));
      const files::SharedState shared = sharedStateFrom(*s);
      QCOMPARE(shared.timecardSettings, tc);
      QCOMPARE(shared.options, opt);
      QCOMPARE(shared.installInfo, info);
      QCOMPARE(shared.currentTaxRate, 0);
      QCOMPARE(shared.idCounters.employee, 7);
      QVERIFY(!shared.isChildMachine);
    }
    {
      Run r;
      files::InstallInfo child;
      child.machineRole = 1;
      QVERIFY(r.local().ensureTree());
      QVERIFY(files::writeInstallInfo(r.local(), child));
      exportedMedium(r.mediumBase(), 1);
      r.folder.answer = r.mediumBase();
      r.login.type(QStringLiteral("pw"));
      const auto s = r.start();
      QVERIFY2(s, qPrintable(r.dialogs.transcript()));
      const files::SharedState shared = sharedStateFrom(*s);
      QCOMPARE(shared.currentTaxRate, 10);  // the rate of the law in force today
      QVERIFY(shared.isChildMachine);
      QVERIFY(shared.installInfo.isChildMachine());
      QCOMPARE(shared.currentDept, 1);
      QCOMPARE(shared.folder.dataRoot(), r.medium().dataRoot());
    }
  }

  void firstStartPasswordIsOptionalAndConfirmed() {
    // Nothing entered: an empty password, which an empty login then passes.
    {
      Run r;
      r.dialogs.answer(Answer::Yes).type(QString());
      r.login.type(QStringLiteral("x")).type(QString());
      const auto s = r.start();
      QVERIFY(s && !s->timeClockOnly);
      QVERIFY2(r.dialogs.problems().isEmpty(), qPrintable(r.dialogs.problems()));
      QCOMPARE(r.login.shown[0].wrong, QStringList({QStringLiteral("x")}));
      QVERIFY(files::checkPassword(r.storedPassword(r.local()), QString()));
    }
    // A differing confirmation asks again from the start.
    {
      Run r;
      r.dialogs.answer(Answer::Yes)
          .type(QStringLiteral("abc"))
          .type(QStringLiteral("abd"))
          .answer(Answer::Ok)
          .type(QStringLiteral("xyz"))
          .type(QStringLiteral("xyz"));
      r.login.type(QStringLiteral("xyz"));
      QVERIFY(r.start());
      QVERIFY2(r.dialogs.problems().isEmpty(), qPrintable(r.dialogs.problems()));
      QCOMPARE(count(r.dialogs.messageTexts(), texts::kPasswordsDiffer), 1);
      QVERIFY(files::checkPassword(r.storedPassword(r.local()), QStringLiteral("xyz")));
    }
  }

  void cancelledLoginGivesTimeClockOnlyAndWritesNothing() {
    Run r;
    earlierParent(r.local());
    QVERIFY(QFile::remove(r.passw(r.local())));  // no password yet: the login would take a new one
    r.login.cancel();
    const auto s = r.start();
    QVERIFY(s);
    QVERIFY(s->timeClockOnly);
    QVERIFY(r.login.shown[0].acceptNew);
    QVERIFY(!QFileInfo::exists(r.passw(r.local())));

    // Closed without OK or Cancel: on the parent also time-clock-only, nothing written.
    Run c;
    earlierParent(c.local());
    const QByteArray before = readBytes(c.passw(c.local()));
    c.login.close();
    const auto t = c.start();
    QVERIFY(t && t->timeClockOnly);
    QCOMPARE(readBytes(c.passw(c.local())), before);
  }

  void missingPasswordFileTakesTheFirstTextTyped() {
    Run r;
    earlierParent(r.local());
    QVERIFY(QFile::remove(r.passw(r.local())));
    r.login.type(QStringLiteral("新しい"));
    const auto s = r.start();
    QVERIFY(s && !s->timeClockOnly);
    QVERIFY2(r.dialogs.log.empty(), qPrintable(r.dialogs.transcript()));
    QVERIFY(r.login.shown[0].acceptNew);
    QVERIFY(files::checkPassword(r.storedPassword(r.local()), QStringLiteral("新しい")));
  }

  void leftoversOfAKilledRunAreClearedAtTheStart() {
    Run r;
    earlierParent(r.local());
    // A save killed before its rename, a backup killed midway and a
    // recovery killed in its stage; and the folder of replaced files of one
    // that left no record of its moves (none had begun, or all had ended).
    const QString temp = r.local().dataRoot() + QStringLiteral("/本店/.meibo.dat.kotori-k3x9a0zq");
    const QString backupTemp = r.local().backupRoot() + QStringLiteral("/.misena.dat.kotori-0a1b2c3d");
    const QString stage = r.base() + QStringLiteral("/.hnkotori.kotori-new-Qx12ab");
    const QString aside = r.base() + QStringLiteral("/.hnkotori.kotori-old-Qx34cd");
    writeBytes(temp, "half a staff list");
    writeBytes(backupTemp, "half a list");
    writeBytes(stage + QStringLiteral("/本店/meibo.dat"), "backed up\r\n");
    writeBytes(aside + QStringLiteral("/0"), "replaced\r\n");
    r.login.type(QStringLiteral("abc"));
    QVERIFY(r.start());
    QVERIFY(!QFileInfo::exists(temp));
    QVERIFY(!QFileInfo::exists(backupTemp));
    QVERIFY(!QFileInfo::exists(stage));
    QVERIFY(!QFileInfo::exists(aside));
    QVERIFY2(r.dialogs.log.empty(), qPrintable(r.dialogs.transcript()));
  }

  // A recovery killed after each step of moving the backup into place (the
  // record written, each old file linked aside, each new copy renamed in,
  // the record removed), its stage kept or lost with the crash: the next
  // start leaves the data folder as it was or as the backup, says which,
  // and leaves nothing beside it.
  void aRecoveryCutShortIsEndedBeforeTheStartReadsAnything() {
    const auto snapshot = [](const QString& root) {
      QMap<QString, QByteArray> files;
      QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), readBytes(path));
      }
      return files;
    };
    int steps = 0;  // of the whole placement, found by the first run
    for (const bool stageLost : {false, true})
      for (int stop = 0; steps == 0 || stop < steps; ++stop) {
        const QString what = QStringLiteral("stop %1%2").arg(stop).arg(stageLost ? ", stage lost" : "");
        Run r;
        earlierParent(r.local());
        // Nothing the start itself would write: the options are there, the
        // password stored as the start keeps it.
        QVERIFY(files::writeOptions(r.local(), files::parentDefaultOptions()));
        QVERIFY(files::writePassword(r.local(), *files::makePasswordVerifier(QStringLiteral("abc"))));
        writeBytes(r.local().dataRoot() + QStringLiteral("/本店/meibo.dat"), "the shop's staff\r\n");
        writeBytes(r.local().dataRoot() + QStringLiteral("/本店/memo.dat"), "not in the backup\r\n");
        const QString backup = r.tmp.path() + QStringLiteral("/usb/hnkotori");
        QVERIFY(files::FolderCopier(r.local().dataRoot(), backup).run().ok());
        QVERIFY(QFile::remove(backup + QStringLiteral("/本店/memo.dat")));
        writeBytes(backup + QStringLiteral("/本店/meibo.dat"), "the backup's staff\r\n");
        writeBytes(backup + QStringLiteral("/本店/kyday.dat"), "a file the folder lacks\r\n");
        writeBytes(backup + QStringLiteral("/支店/meibo.dat"), "a folder the folder lacks\r\n");
        files::IdCounters ids;
        ids.employee = 9;
        QVERIFY(files::writeIdCounters(files::DataFolder(r.tmp.path() + QStringLiteral("/usb")), ids));
        const auto before = snapshot(r.local().dataRoot());
        const auto after = [&] {
          auto a = snapshot(backup);
          a.insert(QStringLiteral("本店/memo.dat"), before.value(QStringLiteral("本店/memo.dat")));
          return a;
        }();

        files::FolderCopyOptions options;
        options.allOrNothing = true;
        options.flushToDisk = false;
        if (steps == 0) {
          // The first time through, in this process: how many steps there are.
          const QString temp = r.tmp.path() + QStringLiteral("/count");
          QVERIFY(files::FolderCopier(r.local().dataRoot(), temp).run().ok());
          bool copied = false;
          steps = kotori::testing::placementSteps([&] { copied = files::FolderCopier(backup, temp, options).run().ok(); });
          QVERIFY(copied);
          QVERIFY(steps > 4);
        }
        QVERIFY2(kotori::testing::killedAtStep(stop, [&] {
          files::FolderCopier(backup, r.local().dataRoot(), options).run();
        }), qPrintable(what));
        if (stageLost)
          for (const QString& stage : QDir(r.base()).entryList({QStringLiteral(".hnkotori.kotori-new-*")},
                                                                QDir::Dirs | QDir::Hidden))
            QVERIFY(QDir(r.base() + QLatin1Char('/') + stage).removeRecursively());

        r.login.type(QStringLiteral("abc"));
        const auto s = r.start();
        QVERIFY2(s, qPrintable(what));
        const bool recordGone = stop == steps - 1;
        const bool forward = !stageLost || stop >= steps - 2;
        QVERIFY2(snapshot(r.local().dataRoot()) == (forward ? after : before), qPrintable(what));
        const QString folder = QDir::toNativeSeparators(r.local().dataRoot());
        const QStringList said =
            recordGone ? QStringList{}
                       : QStringList{(forward ? texts::kReplaceRolledForward : texts::kReplaceRolledBack)
                                         .arg(texts::kRecoveryName, folder)};
        QVERIFY2(r.dialogs.messageTexts() == said, qPrintable(what + QLatin1Char('\n') + r.dialogs.transcript()));
        QVERIFY2(s->idCounters.employee == (forward ? 9 : 7), qPrintable(what));
        QCOMPARE(QDir(r.base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("hnkotori"), QStringLiteral("hnkotoribu")}));
      }
  }

  // A data folder on a file system that keeps no locks (a network share),
  // with a recovery killed while it moved files into place: the start says
  // once that another program cannot be detected there, and still ends the
  // recovery before it reads the folder.
  void aStartWithoutLocksStillEndsAReplaceCutShort() {
    Run r;
    earlierParent(r.local());
    QVERIFY(files::writeOptions(r.local(), files::parentDefaultOptions()));
    QVERIFY(files::writePassword(r.local(), *files::makePasswordVerifier(QStringLiteral("abc"))));
    writeBytes(r.local().dataRoot() + QStringLiteral("/本店/meibo.dat"), "the shop's staff\r\n");
    const QString backup = r.tmp.path() + QStringLiteral("/usb/hnkotori");
    QVERIFY(files::FolderCopier(r.local().dataRoot(), backup).run().ok());
    writeBytes(backup + QStringLiteral("/本店/meibo.dat"), "the backup's staff\r\n");
    // The record written, the old file linked aside.
    QVERIFY(kotori::testing::killedAtStep(1, [&] {
      files::FolderCopyOptions options;
      options.allOrNothing = true;
      options.flushToDisk = false;
      files::FolderCopier(backup, r.local().dataRoot(), options).run();
    }));
    QVERIFY(files::replacePending(r.local().dataRoot()));

    files::setLocksMissingForTests(true);
    r.login.type(QStringLiteral("abc"));
    const auto s = r.start();
    files::setLocksMissingForTests(false);
    QVERIFY2(s, qPrintable(r.dialogs.transcript()));
    const QString folder = QDir::toNativeSeparators(r.local().dataRoot());
    QCOMPARE(r.dialogs.messageTexts(), (QStringList{texts::kNoLocks.arg(folder),
                                                    texts::kReplaceRolledForward.arg(texts::kRecoveryName, folder)}));
    QCOMPARE(readBytes(r.local().dataRoot() + QStringLiteral("/本店/meibo.dat")), QByteArray("the backup's staff\r\n"));
    QVERIFY(!files::replacePending(r.local().dataRoot()));
    QCOMPARE(QDir(r.base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("hnkotori"), QStringLiteral("hnkotoribu")}));
  }

  // The exchange, the backup and the recovery on an exFAT stick: two
  // exports (the second replaces the first's files), a third killed while
  // one file's place stood empty (its old file renamed aside, its new copy
  // not yet in) and the stick pulled and put back, the child's start on it
  // (which ends that export and says so), the child's work read back, a
  // backup onto the stick and a recovery from it.
  void anExfatStickCarriesTheExchangeTheBackupAndTheRecovery() {
    QTemporaryDir tmp;
    ExfatStick stick(tmp.path());
    if (!stick.ready()) QSKIP(qPrintable(stick.why()));
    const QString usb = stick.mountPoint();
    const DataFolder medium(usb);

    files::SharedState shared;
    shared.folder = DataFolder(tmp.path() + QStringLiteral("/parent"));
    earlierParent(shared.folder);
    shared.depts = threeDepts();
    files::buildSharedLists(shared.depts);
    shared.idCounters.employee = 7;
    const QString dept = shared.folder.dataRoot() + QStringLiteral("/本店/");
    QVERIFY(QDir().mkpath(dept));
    const QString onStick = medium.dataRoot() + QStringLiteral("/本店/");
    const auto parentWork = [&](const char* name, int hour) {
      files::EmployeeTable staff;
      files::EmployeeRecord e;
      e.id = 3;
      e.name = QString::fromUtf8(name);
      staff.employees = {e};
      QVERIFY(files::writeEmployees(shared.folder, QStringLiteral("本店"), staff).ok);
      files::AttendanceMonth month;
      files::AttendanceRow row;
      row.employeeId = 3;
      row.days[0].clockInHour = std::int16_t(hour);
      month.rows.push_back(row);
      QVERIFY(files::writeAttendanceMonth(dept + QStringLiteral("sif20244.dat"), month).ok);
    };
    const auto exportOnce = [&](ui::ScriptedDialogs& d) {
      return backup::exportForChild(shared, d, {usb, {}, kToday},
                                    [](const files::DeptList&) { return std::optional<int>(0); });
    };
    const auto sameOnStick = [&] {
      for (const char* name : {"meibo.dat", "sif20244.dat"})
        if (readBytes(onStick + QString::fromLatin1(name)) != readBytes(dept + QString::fromLatin1(name))) return false;
      return true;
    };

    parentWork("一郎", 9);
    {
      ui::ScriptedDialogs d;
      d.answer(Answer::Yes).answer(Answer::Ok);
      QCOMPARE(exportOnce(d), backup::ExchangeOutcome::Done);
      QVERIFY2(d.messageTexts().last() == backup::exchangetexts::kExportDone, qPrintable(d.transcript()));
    }
    parentWork("二郎", 10);
    {
      ui::ScriptedDialogs d;
      d.answer(Answer::Yes).answer(Answer::Ok).answer(Answer::Ok);
      QCOMPARE(exportOnce(d), backup::ExchangeOutcome::Done);
      QVERIFY2(d.messageTexts().last() == backup::exchangetexts::kExportDone, qPrintable(d.transcript()));
    }
    QVERIFY(sameOnStick());
    QCOMPARE(QDir(usb).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("hnkotori")});

    parentWork("三郎", 11);
    // The record written (0), the first old file renamed aside (1).
    QVERIFY(kotori::testing::killedAtStep(1, [&] {
      ui::ScriptedDialogs d;
      d.answer(Answer::Yes).answer(Answer::Ok).answer(Answer::Ok);
      exportOnce(d);
    }));
    QVERIFY(files::replacePending(medium.dataRoot()));
    QVERIFY(stick.remount());

    Run r;
    files::InstallInfo info;
    info.machineRole = 1;
    QVERIFY(r.local().ensureTree());
    QVERIFY(files::writeInstallInfo(r.local(), info));
    r.folder.answer = usb;
    r.mountedMedium = true;
    r.login.type(QStringLiteral("子機pw"));
    const auto s = r.start();
    QVERIFY2(s, qPrintable(r.dialogs.transcript()));
    QCOMPARE(r.dialogs.messageTexts(),
             QStringList{texts::kReplaceRolledForward.arg(texts::kExportName,
                                                          QDir::toNativeSeparators(medium.dataRoot()))});
    QCOMPARE(s->folder.dataRoot(), medium.dataRoot());
    QCOMPARE(s->depts.names.value(s->currentDeptIndex), QStringLiteral("本店"));
    QVERIFY(sameOnStick());
    QVERIFY(!files::replacePending(medium.dataRoot()));

    // The child's work, read back.
    files::AttendanceMonth work;
    files::AttendanceRow row;
    row.employeeId = 3;
    row.days[1].clockInHour = 8;
    work.rows.push_back(row);
    QVERIFY(files::writeAttendanceMonth(onStick + QStringLiteral("sif20244.dat"), work).ok);
    const QByteArray childMonth = readBytes(onStick + QStringLiteral("sif20244.dat"));
    {
      ui::ScriptedDialogs d;
      d.answer(Answer::Yes).answer(Answer::Ok);
      QCOMPARE(backup::importFromChild(shared, d, {usb, false, kToday}, [](files::PasswordLogin&) { return true; }),
               backup::ExchangeOutcome::Done);
      QVERIFY2(d.messageTexts().last() == backup::exchangetexts::kImportDone, qPrintable(d.transcript()));
    }
    QCOMPARE(readBytes(dept + QStringLiteral("sif20244.dat")), childMonth);

    // A backup onto the stick (twice: the second replaces files there), and
    // the recovery from it.
    const QString backupFolder = usb + QStringLiteral("/バックアップ");
    QVERIFY(QDir().mkpath(backupFolder));
    for (int round = 0; round < 2; ++round) {
      if (round == 1) parentWork("四郎", 12);
      ui::ScriptedDialogs d;
      backup::MediumCopy copy(backup::MediumCopy::Operation::Backup, shared, d);
      QVERIFY2(copy.submit(backupFolder), qPrintable(d.transcript()));
    }
    const QByteArray backedUp = readBytes(dept + QStringLiteral("meibo.dat"));
    parentWork("五郎", 13);
    {
      ui::ScriptedDialogs d;
      backup::MediumCopy copy(backup::MediumCopy::Operation::Recovery, shared, d);
      QVERIFY2(copy.submit(backupFolder), qPrintable(d.transcript()));
      QVERIFY(copy.restored());
    }
    QCOMPARE(readBytes(dept + QStringLiteral("meibo.dat")), backedUp);
  }

  // A record of a replace that cannot be followed (here it names a file
  // outside the folder by its absolute path, as a record from another
  // program or machine may): the start names it with its folder and asks;
  // いいえ, the default, ends with nothing touched, はい sets the record aside,
  // checks the folder, says what the check found and goes on with the folder
  // as it stands. The same on a child's medium.
  void aRecordThatCannotBeFollowedIsNamedAndSetAsideWhenAsked() {
    QFETCH(bool, child);
    Run r;
    DataFolder held = r.local();
    if (child) {
      files::InstallInfo info;
      info.machineRole = 1;
      QVERIFY(r.local().ensureTree());
      QVERIFY(files::writeInstallInfo(r.local(), info));
      exportedMedium(r.mediumBase(), 1);
      held = r.medium();
    } else {
      earlierParent(r.local());
    }
    const QString guard = r.tmp.path() + QStringLiteral("/guard.dat");
    writeBytes(guard, "not the shop's\r\n");
    const QString beside = QFileInfo(held.dataRoot()).absolutePath();
    const QString stage = beside + QStringLiteral("/.hnkotori.kotori-new-Ab12Cd");
    writeBytes(stage + QStringLiteral("/misena.dat"), "a new copy\r\n");
    QVERIFY(QDir().mkpath(beside + QStringLiteral("/.hnkotori.kotori-old-Ab12Cd")));
    QByteArray text = "kotori replace record 2\npurpose import\nstage .hnkotori.kotori-new-Ab12Cd\n"
                      "aside .hnkotori.kotori-old-Ab12Cd\nmove " +
                      QFile::encodeName(guard) +
                      " .hnkotori.kotori-old-Ab12Cd/guard.dat .hnkotori.kotori-new-Ab12Cd/misena.dat 1 - - 2 - -\n"
                      "moves 1\n";
    text += "sum " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
    const QString record = beside + QStringLiteral("/.hnkotori.kotori-replace");
    writeBytes(record, text);
    const QString refused = texts::kReplaceRecordRefused.arg(QDir::toNativeSeparators(record),
                                                             QDir::toNativeSeparators(held.dataRoot()));
    const auto before = treeOf(beside);

    if (child) r.folder.answer = r.mediumBase();
    QVERIFY(!r.start());
    QCOMPARE(r.dialogs.messageTexts(), QStringList{refused});
    QCOMPARE(treeOf(beside), before);
    QCOMPARE(readBytes(guard), QByteArray("not the shop's\r\n"));
    QVERIFY(r.checked.isEmpty());

    r.dialogs.log.clear();
    r.dialogs.answer(Answer::Yes);
    if (child) {
      r.folder.answer = r.mediumBase();
      r.login.type(QStringLiteral("pw"));
    } else {
      r.login.type(QStringLiteral("abc"));
    }
    const auto s = r.start();
    QVERIFY2(s, qPrintable(r.dialogs.transcript()));
    QCOMPARE(r.checked, QStringList{held.dataRoot()});
    const QStringList aside =
        QDir(beside).entryList({QStringLiteral(".hnkotori.kotori-replace.refused-*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(r.dialogs.messageTexts(),
             (QStringList{refused, texts::kReplaceRecordSetAside.arg(
                                       QDir::toNativeSeparators(beside + QLatin1Char('/') + aside[0]),
                                       // The record read no further: its stage tells a copy not yet in place.
                                       texts::kReplaceAccountFromFolders.arg(texts::kNoFiles, QStringLiteral("misena.dat")),
                                       texts::kCheckSummary.arg(QStringLiteral("0"), QStringLiteral("0")))}));
    QCOMPARE(readBytes(guard), QByteArray("not the shop's\r\n"));
    QVERIFY(!QFileInfo::exists(record));
    // The folders the record may name stay beside it while it is there.
    QVERIFY(QFileInfo::exists(stage + QStringLiteral("/misena.dat")));
  }
  void aRecordThatCannotBeFollowedIsNamedAndSetAsideWhenAsked_data() {
    QTest::addColumn<bool>("child");
    QTest::newRow("parent") << false;
    QTest::newRow("child's medium") << true;
  }

  // A record in the copier's own shapes whose two moves would empty a
  // department on the way back: a file added whose copy the stage lacks (so
  // only the way back is open) and the department, which stood, named as a
  // folder the replace made, with its own inode and no record of what it
  // held. The start refuses the record whole and names it; いいえ ends with
  // every file of the department and everything beside the folder as it
  // was. The same on a child's medium.
  void aDepartmentThatStoodIsNeverTakenBackAsAFolderTheReplaceMade() {
    QFETCH(bool, child);
    Run r;
    DataFolder held = r.local();
    if (child) {
      files::InstallInfo info;
      info.machineRole = 1;
      QVERIFY(r.local().ensureTree());
      QVERIFY(files::writeInstallInfo(r.local(), info));
      exportedMedium(r.mediumBase(), 1);
      held = r.medium();
    } else {
      earlierParent(r.local());
    }
    const int count = child ? 21 : 23;
    const QString dept = held.dataRoot() + QStringLiteral("/本店");
    for (int i = 0; i < count; ++i)
      writeBytes(dept + QStringLiteral("/kkd%1.dat").arg(20001 + i), "the shop's month " + QByteArray::number(i) + "\r\n");
    const QString beside = QFileInfo(held.dataRoot()).absolutePath();
    const QByteArray stage = ".hnkotori.kotori-new-Ab12Cd", aside = ".hnkotori.kotori-old-Ab12Cd";
    writeBytes(beside + '/' + QFile::decodeName(stage) + QStringLiteral("/本店/meibo.dat"), "a new copy\r\n");
    QVERIFY(QDir().mkpath(beside + '/' + QFile::decodeName(aside)));
    files::ReplaceRecord record;
    record.purpose = child ? files::FolderCopyOptions::Purpose::Export : files::FolderCopyOptions::Purpose::Recovery;
    record.stage = stage;
    record.aside = aside;
    files::ReplaceMove added;
    added.place = "hnkotori/" + QFile::encodeName(QStringLiteral("駅前/kyday.dat"));
    added.fresh = stage + '/' + QFile::encodeName(QStringLiteral("駅前/kyday.dat"));
    added.made = {77, 5, QByteArray(32, 'k')};
    files::ReplaceMove made;
    made.place = "hnkotori/" + QFile::encodeName(QStringLiteral("本店"));
    made.fresh = stage + '/' + QFile::encodeName(QStringLiteral("本店"));
    made.made = files::identityAt(QFile::encodeName(dept)).value();
    made.made.sha256.clear();
    record.moves = {added, made};
    const QString recordPath = beside + QStringLiteral("/.hnkotori.kotori-replace");
    writeBytes(recordPath, files::replaceRecordText(record));
    const auto before = treeOf(beside);

    if (child) r.folder.answer = r.mediumBase();
    QVERIFY(!r.start());
    QCOMPARE(r.dialogs.messageTexts(),
             QStringList{texts::kReplaceRecordRefused.arg(QDir::toNativeSeparators(recordPath),
                                                          QDir::toNativeSeparators(held.dataRoot()))});
    QCOMPARE(treeOf(beside), before);
    QCOMPARE(QDir(dept).entryList(QDir::Files).size(), count);
  }
  void aDepartmentThatStoodIsNeverTakenBackAsAFolderTheReplaceMade_data() {
    QTest::addColumn<bool>("child");
    QTest::newRow("parent") << false;
    QTest::newRow("child's medium") << true;
  }

  // A record that reads but is no shape the copier writes (a recovery that
  // removes a file): set aside, the start names in Japanese which files the
  // stopped replace had already put in place and which not, as the record
  // says and the folder holds, and the check's summary in Japanese.
  void aSetAsideRecordNamesWhatItsReplaceHadPutInPlace() {
    Run r;
    earlierParent(r.local());
    const QString root = r.local().dataRoot();
    const QString beside = QFileInfo(root).absolutePath();
    writeBytes(root + QStringLiteral("/本店/meibo.dat"), "the shop's staff\r\n");
    writeBytes(root + QStringLiteral("/本店/kyday.dat"), "the shop's days\r\n");
    const QString stage = QStringLiteral(".hnkotori.kotori-new-Ab12Cd"), old = QStringLiteral(".hnkotori.kotori-old-Ab12Cd");
    writeBytes(beside + '/' + stage + QStringLiteral("/本店/meibo.dat"), "the backup's staff\r\n");
    // The department list already replaced: its place holds the new copy.
    QVERIFY(QDir().mkpath(beside + '/' + old));
    QVERIFY(QFile::copy(root + QStringLiteral("/misena.dat"), beside + '/' + old + QStringLiteral("/misena.dat")));
    const auto identity = [](const QString& path) {
      struct stat st {};
      ::lstat(QFile::encodeName(path).constData(), &st);
      return QByteArray::number(qulonglong(st.st_ino)) + ' ' + QByteArray::number(qlonglong(st.st_size)) + ' ' +
             QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256).toHex();
    };
    const auto field = [](const QString& path) { return QFile::encodeName(path).toPercentEncoding("/"); };
    QByteArray text = "kotori replace record 2\npurpose recovery\nstage " + field(stage) + "\naside " + field(old) + '\n';
    text += "move hnkotori/misena.dat " + field(old + QStringLiteral("/misena.dat")) + ' ' +
            field(stage + QStringLiteral("/misena.dat")) + ' ' + identity(beside + '/' + old + QStringLiteral("/misena.dat")) +
            ' ' + identity(root + QStringLiteral("/misena.dat")) + '\n';
    text += "move " + field(QStringLiteral("hnkotori/本店/meibo.dat")) + ' ' + field(old + QStringLiteral("/本店/meibo.dat")) +
            ' ' + field(stage + QStringLiteral("/本店/meibo.dat")) + ' ' + identity(root + QStringLiteral("/本店/meibo.dat")) +
            ' ' + identity(beside + '/' + stage + QStringLiteral("/本店/meibo.dat")) + '\n';
    text += "move " + field(QStringLiteral("hnkotori/本店/kyday.dat")) + ' ' + field(old + QStringLiteral("/本店/kyday.dat")) +
            " - " + identity(root + QStringLiteral("/本店/kyday.dat")) + " - - -\nmoves 3\n";
    text += "sum " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
    const QString record = beside + QStringLiteral("/.hnkotori.kotori-replace");
    writeBytes(record, text);
    const QByteArray staff = readBytes(root + QStringLiteral("/本店/meibo.dat"));

    r.dialogs.answer(Answer::Yes);
    r.login.type(QStringLiteral("abc"));
    QVERIFY2(r.start(), qPrintable(r.dialogs.transcript()));
    const QStringList aside =
        QDir(beside).entryList({QStringLiteral(".hnkotori.kotori-replace.refused-*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(aside.size(), 1);
    const QStringList said = r.dialogs.messageTexts();
    QVERIFY2(said.size() >= 2, qPrintable(r.dialogs.transcript()));
    QCOMPARE(said[1], texts::kReplaceRecordSetAside.arg(
                          QDir::toNativeSeparators(beside + QLatin1Char('/') + aside[0]),
                          texts::kReplaceAccount.arg(texts::kRecoveryName, QStringLiteral("misena.dat"),
                                                     QStringLiteral("本店/meibo.dat\n本店/kyday.dat")),
                          texts::kCheckSummary.arg(QStringLiteral("0"), QStringLiteral("0"))));
    // Nothing was moved for the record.
    QCOMPARE(readBytes(root + QStringLiteral("/本店/meibo.dat")), staff);
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/本店/kyday.dat")));
  }

  // The check said in the start's words: damaged files by their paths, the
  // summary in Japanese; what is not the check's (no output) said so.
  void theFolderCheckIsSaidInJapanese() {
    const struct {
      const char* printed;
      QString said;
    } cases[] = {
        {"32 files read, 0 damaged, 0 not known to this version\n", texts::kCheckSummary.arg(QStringLiteral("32"), QStringLiteral("0"))},
        {"DAMAGED  本店/meibo.dat (meibo): line 3: a field does not parse\nunknown  x.txt\n"
         "bank database db2.sqlite: 0 kanji names shared\n5 files read, 1 damaged, 1 not known to this version\n",
         texts::kCheckDamagedFile.arg(QStringLiteral("本店/meibo.dat")) + '\n' + texts::kCheckSummary.arg(QStringLiteral("5"), QStringLiteral("1")) + '\n' +
             texts::kCheckUnknownFiles.arg(QStringLiteral("1"))},
        {"", texts::kFolderCheckUnavailable},
    };
    for (const auto& c : cases) QCOMPARE(folderCheckText(QString::fromUtf8(c.printed)), c.said);
  }

  // A start stopped after its repair but before it said what the repair
  // did: the next start says it.
  void aStartStoppedBeforeItToldOfTheRepairTellsItNextTime() {
    Run r;
    earlierParent(r.local());
    QVERIFY(files::writeOptions(r.local(), files::parentDefaultOptions()));
    writeBytes(r.local().dataRoot() + QStringLiteral("/本店/meibo.dat"), "the shop's staff\r\n");
    const QString backup = r.tmp.path() + QStringLiteral("/usb/hnkotori");
    QVERIFY(files::FolderCopier(r.local().dataRoot(), backup).run().ok());
    writeBytes(backup + QStringLiteral("/本店/meibo.dat"), "the backup's staff\r\n");
    QVERIFY(kotori::testing::killedAtStep(1, [&] {
      files::FolderCopyOptions options;
      options.allOrNothing = true;
      options.flushToDisk = false;
      files::FolderCopier(backup, r.local().dataRoot(), options).run();
    }));
    // The repair of a start killed before its message.
    QCOMPARE(files::finishInterruptedReplace(r.local().dataRoot()).outcome,
             files::ReplaceRepair::Outcome::RolledForward);

    r.login.type(QStringLiteral("abc"));
    QVERIFY(r.start());
    QCOMPARE(r.dialogs.messageTexts(),
             QStringList{texts::kReplaceRolledForward.arg(texts::kRecoveryName,
                                                          QDir::toNativeSeparators(r.local().dataRoot()))});
    QCOMPARE(readBytes(r.local().dataRoot() + QStringLiteral("/本店/meibo.dat")), QByteArray("the backup's staff\r\n"));
    QCOMPARE(QDir(r.base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("hnkotori"), QStringLiteral("hnkotoribu")}));
  }

  // A second start on a data folder that another running program holds
  // (the parent's, or the medium a child works on) says so, naming it, and
  // ends with nothing written or cleared; once that program has ended
  // (killed here), the next start goes on.
  void aSecondStartOnAFolderInUseEndsWritingNothing() {
    QFETCH(bool, child);
    Run r;
    DataFolder held = r.local();
    if (child) {
      files::InstallInfo info;
      info.machineRole = 1;
      QVERIFY(r.local().ensureTree());
      QVERIFY(files::writeInstallInfo(r.local(), info));
      exportedMedium(r.mediumBase(), 1);
      r.folder.answer = r.mediumBase();
      r.login.type(QStringLiteral("pw"));
      held = r.medium();
    } else {
      earlierParent(r.local());
      r.login.type(QStringLiteral("abc"));
    }
    // No opt.dat (and on the medium no passw.dat): a start would write them.
    writeBytes(held.dataRoot() + QStringLiteral("/.misena.dat.kotori-k3x9a0zq"), "half a list");

    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t program = ::fork();
    QVERIFY(program >= 0);
    if (program == 0) {
      ::close(ready[0]);
      if (!files::claimDataFolder(held, false).claimed || ::write(ready[1], "x", 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
    ::close(ready[0]);

    const QMap<QString, QByteArray> before = treeOf(r.tmp.path());
    const bool refused = !r.start();
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    QVERIFY(refused);
    QCOMPARE(r.dialogs.messageTexts(),
             QStringList{texts::kAlreadyRunning.arg(QDir::toNativeSeparators(held.dataRoot()))});
    QVERIFY(r.login.shown.empty());
    QCOMPARE(treeOf(r.tmp.path()), before);

    r.dialogs.log.clear();
    const auto s = r.start();
    QVERIFY2(s, qPrintable(r.dialogs.transcript()));
    QCOMPARE(s->folder.dataRoot(), held.dataRoot());
    QVERIFY(QFileInfo::exists(held.rootFile(QStringLiteral("opt.dat"))));
  }
  void aSecondStartOnAFolderInUseEndsWritingNothing_data() {
    QTest::addColumn<bool>("child");
    QTest::newRow("parent") << false;
    QTest::newRow("child's medium") << true;
  }

  // Two first starts on a new installation, one held at a look of its
  // claim of the data folder while the other runs (the other held too where
  // it must wait for the first's base): the one that makes the folder goes
  // on, the other says the folder is in use and ends, having written
  // nothing, even when the folder appeared between two of its looks.
  void ofTwoFirstStartsOneGoesOnTheOtherSaysTheFolderIsInUse() {
    using kotori::testing::HeldStart;
    using Look = files::StartLook;
    QFETCH(int, look);
    const Look at = Look(look);
    QTemporaryDir tmp;
    const QString base = tmp.path() + QStringLiteral("/home");
    const QString shown = QDir::toNativeSeparators(DataFolder(base).dataRoot());
    // G: went on as the first start of a parent; E: said only that the
    // folder is in use, asked nothing, showed no login.
    const auto start = [&] {
      Dialogs dialogs;
      ScriptedLogin login;
      ScriptedFolder folder;
      dialogs.answer(Answer::Yes).type(std::nullopt);
      login.cancel();
      StartEnvironment env;
      env.base = base;
      env.today = kToday;
      const auto s = Startup(dialogs, login, folder, env).run();
      if (s && s->firstStart && dialogs.messageTexts() == QStringList{texts::kRoleQuestion}) return 'G';
      if (!s && dialogs.log.size() == 1 && login.shown.empty() &&
          dialogs.messageTexts() == QStringList{texts::kAlreadyRunning.arg(shown)})
        return 'E';
      std::fprintf(stderr, "%s\n", qPrintable(dialogs.transcript()));
      return '?';
    };
    QMap<QString, QByteArray> before;
    char winner = 0, loser = 0;
    if (at != Look::TreeMaking) {
      HeldStart held({at}, start);
      QVERIFY(held.reached(at));
      HeldStart other({}, start);
      winner = other.result();
      before = treeOf(tmp.path());
      held.release();
      loser = held.result();
      QVERIFY(held.end());
      QVERIFY(other.end());
    } else {
      // Held where it holds the base: the other waits for the base, and is
      // held once it has it, before it would make anything.
      HeldStart held({at}, start), other({at}, start);
      QVERIFY(held.reached(at));
      QVERIFY(other.reached(Look::BaseClaim));
      held.release();
      winner = held.result();
      QVERIFY(other.reached(at));
      before = treeOf(tmp.path());
      other.release();
      loser = other.result();
      QVERIFY(held.end());
      QVERIFY(other.end());
    }
    QCOMPARE(winner, 'G');
    QCOMPARE(loser, 'E');
    QCOMPARE(treeOf(tmp.path()), before);
    QVERIFY(QFileInfo::exists(DataFolder(base).rootFile(QStringLiteral("abc.dat"))));
  }
  void ofTwoFirstStartsOneGoesOnTheOtherSaysTheFolderIsInUse_data() {
    QTest::addColumn<int>("look");
    QTest::newRow("held at the first claim") << int(files::StartLook::FirstClaim);
    QTest::newRow("held before the folder's existence is looked at") << int(files::StartLook::FolderExists);
    QTest::newRow("held before the base's claim") << int(files::StartLook::BaseClaim);
    QTest::newRow("held before the tree is made") << int(files::StartLook::TreeMaking);
  }

  void olderClearPasswordIsAcceptedAndRewritten() {
    Run r;
    earlierParent(r.local());
    writeBytes(r.passw(r.local()), "\"abc\"\r\n");
    r.login.type(QStringLiteral("abc"));
    QVERIFY(r.start());
    const QString stored = r.storedPassword(r.local());
    QVERIFY(files::isPasswordVerifier(stored));
    QVERIFY(files::checkPassword(stored, QStringLiteral("abc")));

    // Cancelled instead: the clear password stays as it was.
    Run c;
    earlierParent(c.local());
    writeBytes(c.passw(c.local()), "\"abc\"\r\n");
    c.login.cancel();
    QVERIFY(c.start());
    QCOMPARE(readBytes(c.passw(c.local())), QByteArray("\"abc\"\r\n"));
  }

  void damagedPasswordFileRefusesTheLogin() {
    Run r;
    earlierParent(r.local());
    writeBytes(r.passw(r.local()), QByteArray());
    const auto s = r.start();
    QVERIFY(s);
    QVERIFY(s->timeClockOnly);
    QVERIFY(r.login.shown.empty());  // no window that would take a new password
    const auto msgs = r.dialogs.messages();
    QCOMPARE(int(msgs.size()), 1);
    QVERIFY(msgs[0].text.contains(r.passw(r.local())));
    QCOMPARE(readBytes(r.passw(r.local())), QByteArray());
  }

  void damagedInstallInfoBesideDataAsksTheRoleAgainAndKeepsThePassword() {
    QFETCH(QByteArray, abc);
    Run r;
    earlierParent(r.local());
    const QString abcPath = r.local().rootFile(QStringLiteral("abc.dat"));
    if (abc.isNull()) QVERIFY(QFile::remove(abcPath));
    else writeBytes(abcPath, abc);
    const QByteArray passw = readBytes(r.passw(r.local()));
    r.dialogs.answer(Answer::Ok).answer(Answer::Yes);
    r.login.type(QStringLiteral("x")).type(QStringLiteral("abc"));
    const auto s = r.start();
    QVERIFY(s);
    QVERIFY2(r.dialogs.problems().isEmpty(), qPrintable(r.dialogs.problems()));

    const auto msgs = r.dialogs.messages();
    QCOMPARE(int(msgs.size()), 2);  // the report naming the file, then the role question
    QVERIFY(msgs[0].text.contains(abcPath));
    QCOMPARE(msgs[1].text, texts::kRoleQuestion);
    // No first-start password question: the stored password is checked and stays.
    QVERIFY(!s->firstStart);
    QVERIFY(!r.login.shown[0].acceptNew);
    QCOMPARE(r.login.shown[0].wrong, QStringList({QStringLiteral("x")}));
    QCOMPARE(readBytes(r.passw(r.local())), passw);
    files::InstallInfo info;
    QVERIFY(files::readInstallInfo(r.local(), info));
    QVERIFY(!info.isChildMachine());
  }
  void damagedInstallInfoBesideDataAsksTheRoleAgainAndKeepsThePassword_data() {
    QTest::addColumn<QByteArray>("abc");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not a number") << QByteArray("\"x\"\r\n0\r\n0\r\n0\r\n");
  }

  void installInfoOfOneLineStartsAParent() {
    Run r;
    earlierParent(r.local());
    writeBytes(r.local().rootFile(QStringLiteral("abc.dat")), "39234\r\n");
    r.login.type(QStringLiteral("abc"));
    const auto s = r.start();
    QVERIFY(s && !s->childMachine);
    QVERIFY(!s->installInfo.shiftPrintTimes && !s->installInfo.shiftPrintHalfMonth);
    QVERIFY(r.dialogs.log.empty());
  }

  void idWarningOnlyBesideExistingData() {
    // Counters lost beside departments: the warning once, counters 0.
    {
      Run r;
      earlierParent(r.local());
      QVERIFY(QFile::remove(r.local().rootFile(QStringLiteral("ttid.dat"))));
      r.login.type(QStringLiteral("abc"));
      const auto s = r.start();
      QVERIFY(s);
      QCOMPARE(r.dialogs.messageTexts(), QStringList({texts::kIdFileWarning}));
      QCOMPARE(ui::toString(r.dialogs.messages()[0].buttons), ui::toString(ui::Dialogs::Buttons::Ok));
      QCOMPARE(s->idCounters, files::IdCounters{});
    }
    // Present: read, no warning.
    {
      Run r;
      earlierParent(r.local());
      r.login.type(QStringLiteral("abc"));
      const auto s = r.start();
      QVERIFY(s && r.dialogs.log.empty());
      QCOMPARE(s->idCounters.employee, 7);
    }
  }

  void damagedOptionsAreReportedAndLeftAlone() {
    Run r;
    earlierParent(r.local());
    const QString opt = r.local().rootFile(QStringLiteral("opt.dat"));
    QVERIFY(QDir().mkpath(opt));  // exists, cannot be opened as a file
    r.login.type(QStringLiteral("abc"));
    const auto s = r.start();
    QVERIFY(s);
    QCOMPARE(int(r.dialogs.messages().size()), 1);
    QVERIFY(r.dialogs.messages()[0].text.contains(opt));
    QVERIFY(QFileInfo(opt).isDir());
    QCOMPARE(s->options, files::parentDefaultOptions());
  }

  void roleNoMakesEveryStartAChildStart() {
    Run r;
    r.dialogs.answer(Answer::No);
    r.folder.answer = std::nullopt;  // the folder window cancelled: the program ends
    QVERIFY(!r.start());
    QCOMPARE(r.folder.asked, 1);
    files::InstallInfo info;
    QVERIFY(files::readInstallInfo(r.local(), info));
    QVERIFY(info.isChildMachine());
    QVERIFY(r.login.shown.empty());
    QVERIFY(!QFileInfo::exists(r.passw(r.local())));  // a child asks no first password

    // Again: no question, straight to the folder window.
    r.dialogs.log.clear();
    QVERIFY(!r.start());
    QVERIFY(r.dialogs.log.empty());
    QCOMPARE(r.folder.asked, 2);
  }

  // Esc or the close button on the role question must not make the
  // computer a child for good: the question stays until a button answers.
  void escapeOnTheRoleQuestionDecidesNothing() {
    Run r;
    r.dialogs.escape().escape().answer(Answer::Yes).type(QString());
    r.login.close();
    const auto s = r.start();
    QVERIFY(s);
    QVERIFY(!s->childMachine);
    const auto msgs = r.dialogs.messages();
    QCOMPARE(msgs[0].text, texts::kRoleQuestion);
    QVERIFY(msgs[0].escape == ui::Dialogs::Escape::Refused);
    QCOMPARE(msgs[0].escapesRefused, 2);
    QVERIFY(msgs[0].answer == Answer::Yes);
    files::InstallInfo info;
    QVERIFY(files::readInstallInfo(r.local(), info));
    QVERIFY(!info.isChildMachine());
  }

  void childStartsFromTheMediumRootWithItsDepartment() {
    Run r;
    files::InstallInfo child;
    child.machineRole = 1;
    QVERIFY(r.local().ensureTree());
    QVERIFY(files::writeInstallInfo(r.local(), child));
    exportedMedium(r.mediumBase(), 2);
    const QString chosen = r.mediumBase() + QStringLiteral("/Shop/Data");
    QVERIFY(QDir().mkpath(chosen));
    // What killed exports left beside the medium's data folder goes; a
    // folder of another name stays.
    writeBytes(r.mediumBase() + QStringLiteral("/.hnkotori.kotori-new-Ab12Cd/本店/meibo.dat"), "staged\r\n");
    writeBytes(r.mediumBase() + QStringLiteral("/.hnkotori.kotori-old-Zz99Yy/本店/meibo.dat"), "kept\r\n");
    QVERIFY(QDir().mkpath(r.mediumBase() + QStringLiteral("/.other.kotori-new-Ab12Cd")));
    // A rename of the department's folder in another case killed between
    // its two steps: the start puts the folder back under its name.
    writeBytes(r.medium().dataRoot() + QStringLiteral("/.西口店.kotori-rename-0/meibo.dat"), "staff\r\n");
    r.folder.answer = chosen;
    r.login.type(QStringLiteral("子機pw"));
    const auto s = r.start();
    QVERIFY2(s, qPrintable(r.dialogs.transcript()));
    QCOMPARE(readBytes(r.medium().dataRoot() + QStringLiteral("/西口店/meibo.dat")), QByteArray("staff\r\n"));
    QVERIFY(!QFileInfo::exists(r.medium().dataRoot() + QStringLiteral("/.西口店.kotori-rename-0")));
    QVERIFY2(r.dialogs.log.empty(), qPrintable(r.dialogs.transcript()));
    QCOMPARE(QDir(r.mediumBase()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{QStringLiteral(".other.kotori-new-Ab12Cd"), QStringLiteral("Shop"), QStringLiteral("hnkotori")}));

    QVERIFY(s->childMachine);
    QCOMPARE(s->chosenFolder, chosen);  // kept in its case
    QCOMPARE(s->folder.dataRoot(), r.medium().dataRoot());
    QCOMPARE(s->currentDeptIndex, 2);
    QCOMPARE(s->depts.names.value(2), QStringLiteral("西口店"));
    QVERIFY(!s->timeClockOnly);

    // No passw.dat on the medium: the first text typed is its password, written there.
    QVERIFY(r.login.shown[0].window == LoginPrompt::Window::ChildLogin);
    QVERIFY(r.login.shown[0].acceptNew);
    QVERIFY(files::checkPassword(r.storedPassword(r.medium()), QStringLiteral("子機pw")));
    QVERIFY(!QFileInfo::exists(r.passw(r.local())));
    // No opt.dat on the medium: written with the rates of the law, the tax
    // rate the one in force today.
    files::OptionSet opt;
    QVERIFY(files::readOptions(r.medium(), opt));
    QCOMPARE(opt.taxPeriods, files::lawTaxPeriods());
    QCOMPARE(s->currentTaxRate, 10);
  }

  void childRetriesWithOkAndEndsWithCancel() {
    Run r;
    files::InstallInfo child;
    child.machineRole = 1;
    QVERIFY(r.local().ensureTree());
    QVERIFY(files::writeInstallInfo(r.local(), child));
    QVERIFY(QDir().mkpath(r.mediumBase()));
    r.folder.answer = r.mediumBase();
    r.mediumInserted = false;
    // No medium; OK after inserting one that has no data yet; OK after the
    // parent's export reached it, but with an index outside the list; Cancel.
    int shown = 0;
    r.dialogs.whileShown = [&](const QString&) {
      ++shown;
      if (shown == 1) r.mediumInserted = true;
      if (shown == 2) exportedMedium(r.mediumBase(), 5);
    };
    r.dialogs.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Cancel);
    QVERIFY(!r.start());
    QVERIFY2(r.dialogs.problems().isEmpty(), qPrintable(r.dialogs.problems()));
    QCOMPARE(r.dialogs.messageTexts(),
             QStringList({texts::kInsertMedium, texts::kNoDataOnMedium, texts::kNoDataOnMedium}));
    for (const auto& m : r.dialogs.messages()) {
      QCOMPARE(m.title, texts::kMediumTitle);
      QCOMPARE(ui::toString(m.buttons), ui::toString(ui::Dialogs::Buttons::OkCancel));
    }
    QVERIFY(r.login.shown.empty());
    // Nothing was written to the medium.
    QVERIFY(!QFileInfo::exists(r.medium().rootFile(QStringLiteral("opt.dat"))));
    QVERIFY(!QFileInfo::exists(r.passw(r.medium())));
  }

  void childRetryFindsTheIndexOnceItIsThere() {
    Run r;
    files::InstallInfo child;
    child.machineRole = 1;
    QVERIFY(r.local().ensureTree());
    QVERIFY(files::writeInstallInfo(r.local(), child));
    exportedMedium(r.mediumBase(), 1);
    QVERIFY(QFile::remove(r.medium().rootFile(QStringLiteral("kore.dat"))));
    r.folder.answer = r.mediumBase();
    r.dialogs.whileShown = [&](const QString&) {
      QVERIFY(files::writeChildDeptIndex(r.medium(), files::ChildDeptIndex{1}));
    };
    r.dialogs.answer(Answer::Ok);
    QVERIFY(files::writePassword(r.medium(), QStringLiteral("m")));
    r.login.type(QStringLiteral("m"));
    const auto s = r.start();
    QVERIFY(s);
    QCOMPARE(r.dialogs.messageTexts(), QStringList({texts::kNoDataOnMedium}));
    QCOMPARE(s->currentDeptIndex, 1);
    QVERIFY(!r.login.shown[0].acceptNew);
  }

  void childLoginClosedEndsCancelledRunsTheClock() {
    for (bool closeIt : {true, false}) {
      Run r;
      files::InstallInfo child;
      child.machineRole = 1;
      QVERIFY(r.local().ensureTree());
      QVERIFY(files::writeInstallInfo(r.local(), child));
      exportedMedium(r.mediumBase(), 0);
      r.folder.answer = r.mediumBase();
      if (closeIt) r.login.close();
      else r.login.cancel();
      const auto s = r.start();
      if (closeIt) {
        QVERIFY(!s);
      } else {
        QVERIFY(s && s->timeClockOnly);
        QCOMPARE(s->currentDeptIndex, 0);
      }
      // Neither writes a password to the medium.
      QVERIFY(!QFileInfo::exists(r.passw(r.medium())));
    }
  }

  void childWithDamagedPasswordOnTheMediumRefuses() {
    Run r;
    files::InstallInfo child;
    child.machineRole = 1;
    QVERIFY(r.local().ensureTree());
    QVERIFY(files::writeInstallInfo(r.local(), child));
    exportedMedium(r.mediumBase(), 0);
    writeBytes(r.passw(r.medium()), QByteArray("\x82\r\n", 3));
    r.folder.answer = r.mediumBase();
    const auto s = r.start();
    QVERIFY(s && s->timeClockOnly);
    QVERIFY(r.login.shown.empty());
    QCOMPARE(int(r.dialogs.messages().size()), 1);
    QVERIFY(r.dialogs.messages()[0].text.contains(r.passw(r.medium())));
  }

  // The program itself: --help and --version print and end, before any
  // window, setting or data folder; the base, home and settings folders stay
  // empty.
  void helpAndVersionTouchNothing() {
    const struct {
      const char* argument;
      QString output;
    } cases[] = {
        {"--help", QStringLiteral("使い方: kotori [--help | --version]")},
        {"-h", QStringLiteral("使い方: kotori [--help | --version]")},
        {"--version", ui::kAppTitle + QStringLiteral(" Ver.")},
    };
    for (const auto& c : cases) {
      QTemporaryDir dir;
      QVERIFY(dir.isValid());
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("KOTORI_BASE"), dir.filePath(QStringLiteral("base")));
      env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
      env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
      env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("share")));
      QProcess p;
      p.setProcessEnvironment(env);
      p.setWorkingDirectory(dir.path());
      p.start(QStringLiteral(KOTORI_PROGRAM), {QString::fromUtf8(c.argument)});
      if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        QFAIL(qPrintable(QStringLiteral("%1 did not end").arg(QString::fromUtf8(c.argument))));
      }
      const QString out = QString::fromUtf8(p.readAllStandardOutput());
      QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, c.argument);
      QVERIFY2(out.startsWith(c.output), qPrintable(QString::fromUtf8(c.argument) + u'\n' + out));
      QVERIFY2(treeOf(dir.path()).isEmpty(), qPrintable(QStringList(treeOf(dir.path()).keys()).join(u'\n')));
    }
  }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
