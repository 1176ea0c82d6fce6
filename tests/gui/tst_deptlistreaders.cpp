// Every reader of misena.dat in the program's windows and starts names a
// damaged list once in its open (a read again after a master window closes
// names it no more) and leaves the file as it is: cut in its first block,
// where nothing of it can be shown, and cut in its last line, where the
// departments can.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "files/childdept.h"
#include "files/clock.h"
#include "files/installinfo.h"
#include "files/password.h"
#include "masters/damagedfile.h"
#include "pay/gui/timecardwindow.h"
#include "pay/timecardsession.h"
#include "shift/gui/shiftwindow.h"
#include "ui/scripteddialogs.h"

#include "deptlist_cut.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace kotori;
using deptlist_test::Cut;
using A = ui::Dialogs::Answer;

namespace {

const QStringList kNames = {QStringLiteral("本店"), QStringLiteral("駅前店"), QStringLiteral("東口")};

// Types the password once.
class TypedLogin : public app::LoginPrompt {
 public:
  explicit TypedLogin(QString password) : password_(std::move(password)) {}
  app::LoginOutcome showLogin(files::PasswordLogin& login, Window) override {
    return login.submit(password_) == files::PasswordLogin::Outcome::Wrong ? app::LoginOutcome::Cancelled
                                                                            : app::LoginOutcome::Accepted;
  }

 private:
  QString password_;
};

class ChosenFolder : public app::FolderPrompt {
 public:
  explicit ChosenFolder(QString folder) : folder_(std::move(folder)) {}
  std::optional<QString> chooseMediumFolder(const files::DataFolder&, files::ExchangeSettings&) override {
    return folder_;
  }

 private:
  QString folder_;
};

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A data folder with the shop's departments and their folders.
struct Shop {
  QTemporaryDir dir;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;
  QByteArray whole;
  explicit Shop(const QString& base = {}) {
    shared.folder = files::DataFolder(base.isEmpty() ? dir.path() : base);
    shared.folder.ensureTree();
    for (const QString& n : kNames) shared.folder.ensureDeptFolder(n);
    whole = deptlist_test::writeFullList(shared.folder, kNames);
    files::readDeptList(shared.folder, shared.depts);
    shared.today = QDate(2007, 6, 15);
  }
  QString list() const { return shared.folder.rootFile(QStringLiteral("misena.dat")); }
  bool cut(Cut c) const { return deptlist_test::writeBytes(list(), deptlist_test::cutList(whole, c)); }
};

// Each reader: reads the shop's list (cut by cut, before or while its
// window is open) with dialogs answering.
using Reader = std::function<void(Shop& shop, Cut cut)>;

void mainWindowLoads(Shop& shop, Cut cut) {
  QVERIFY(shop.cut(cut));
  files::SetClock clock;
  clock.set(2007, 6, 15, 10, 0, 0);
  app::MainWindow w(shop.shared, shop.dialogs, clock);
  w.setFirstRunChain([] { QFAIL("the first-run set-up ran over a damaged list"); });
  w.load();
}

// A child machine starts on the medium (the shop's folder), then its main
// window loads: the start names the list, the main window no more.
void childStartsAndLoads(Shop& shop, Cut cut) {
  QTemporaryDir home;
  const files::DataFolder local(home.path());
  QVERIFY(local.ensureTree());
  files::InstallInfo child;
  child.machineRole = 1;
  QVERIFY(files::writeInstallInfo(local, child).ok);
  QVERIFY(files::writeChildDeptIndex(shop.shared.folder, files::ChildDeptIndex{1}).ok);
  QVERIFY(files::writePassword(shop.shared.folder, QStringLiteral("m")));
  QVERIFY(shop.cut(cut));
  app::StartEnvironment env;
  env.base = home.path();
  env.today = shop.shared.today;
  const QString medium = shop.shared.folder.base();
  env.mediumBase = [medium](const QString&) { return medium; };
  env.checkFolder = [](const QString&) { return QStringLiteral("0 files read, 0 damaged\n"); };
  TypedLogin login(QStringLiteral("m"));
  ChosenFolder folder(medium);
  shop.dialogs.answer(A::Ok).answer(A::Cancel);  // the damage named; no other medium
  app::Startup startup(shop.dialogs, login, folder, env);
  const std::optional<app::StartState> state = startup.run();
  if (!state) return;  // nothing of the list could be read
  files::SharedState shared = app::sharedStateFrom(*state);
  files::SetClock clock;
  clock.set(2007, 6, 15, 10, 0, 0);
  app::MainWindow w(shared, shop.dialogs, clock);
  w.load(state->deptListNamed);
}

// While the closing-day window opened from the schedule is up, run
// meanwhile, then close it: the schedule reads the list again.
void throughClosingDay(shift::ShiftWindow& w, const std::function<void()>& meanwhile) {
  QTimer::singleShot(0, [&] {
    meanwhile();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  w.closingDayButton()->click();
}

void shiftWindowOpensCutAndReadsAgain(Shop& shop, Cut cut) {
  QVERIFY(shop.cut(cut));
  shift::ShiftWindow w(shop.shared, shop.dialogs);
  w.setFirstRun([] { QFAIL("the first-run set-up ran over a damaged list"); });
  w.open();
  throughClosingDay(w, [] {});
}

void shiftWindowFindsItCutAfterAMasterWindow(Shop& shop, Cut cut) {
  shift::ShiftWindow w(shop.shared, shop.dialogs);
  w.open();
  QVERIFY2(shop.dialogs.log.empty(), qPrintable(shop.dialogs.transcript()));
  throughClosingDay(w, [&] { QVERIFY(shop.cut(cut)); });
  throughClosingDay(w, [] {});
}

void timecardWindowOpens(Shop& shop, Cut cut) {
  QVERIFY(shop.cut(cut));
  pay::TimecardWindow w(shop.shared, shop.dialogs);
  w.setFirstRun([] { QFAIL("the first-run set-up ran over a damaged list"); });
  w.open();
}

void timecardSessionOpens(Shop& shop, Cut cut) {
  QVERIFY(shop.cut(cut));
  pay::TimecardSession::Setup setup;
  setup.folder = shop.shared.folder;
  setup.deptNames = kNames;
  setup.depts = shop.shared.depts;
  setup.deptIndex = 0;
  setup.today = shop.shared.today;
  pay::TimecardSession session(setup, shop.dialogs);
  session.open();
}

}  // namespace

Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Cut)

class TstDeptListReaders : public QObject {
  Q_OBJECT

 private slots:
  void aCutListIsNamedOnceAndKept_data() {
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<Cut>("cut");
    const struct {
      const char* name;
      Reader reader;
    } readers[] = {
        {"main window", mainWindowLoads},
        {"child start and its main window", childStartsAndLoads},
        {"schedule, cut as it opens", shiftWindowOpensCutAndReadsAgain},
        {"schedule, cut while a master window is up", shiftWindowFindsItCutAfterAMasterWindow},
        {"timecard window", timecardWindowOpens},
        {"timecard session", timecardSessionOpens},
    };
    for (const auto& r : readers)
      for (const Cut c : {Cut::InFirstBlock, Cut::InLastLine})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(r.name), QLatin1String(deptlist_test::cutName(c)))))
            << r.reader << c;
  }

  void aCutListIsNamedOnceAndKept() {
    QFETCH(Reader, reader);
    QFETCH(Cut, cut);
    Shop shop;
    QVERIFY(!shop.whole.isEmpty());
    const QByteArray cutBytes = deptlist_test::cutList(shop.whole, cut);
    {
      // The cut is the one meant: damaged, and showable only after the first block.
      QVERIFY(deptlist_test::writeBytes(shop.list(), cutBytes));
      files::DeptList probe;
      const files::ReadResult r = files::readDeptList(shop.shared.folder, probe);
      QVERIFY(masters::isDamaged(r));
      QCOMPARE(r.usable(), cut == Cut::InLastLine);
      QVERIFY(deptlist_test::writeBytes(shop.list(), shop.whole));
    }
    reader(shop, cut);
    if (QTest::currentTestFailed()) return;
    const QString named = masters::damagedTexts::kDamaged.arg(QDir::toNativeSeparators(shop.list()));
    QVERIFY2(shop.dialogs.messageTexts().count(named) == 1, qPrintable(shop.dialogs.transcript()));
    QCOMPARE(bytesOf(shop.list()), cutBytes);
  }
};

QTEST_MAIN(TstDeptListReaders)
#include "tst_deptlistreaders.moc"
