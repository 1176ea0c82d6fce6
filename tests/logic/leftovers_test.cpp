// What killed runs leave in and beside the data folder: the start clears
// the writer's temporaries and the recovery's stages when no other program
// or writer holds the folder, keeps what may be the only copy of replaced
// files, and touches nothing else; the copies never carry a temporary.
#include "files/leftovers.h"

#include "files/foldercopy.h"
#include "files/writer.h"

#include "held_start.h"
#include "killed_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kotori;

namespace {

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A temporary as the one writer names it, left as a killed write leaves it.
QString leaveTemporary(const QString& dir, const char* name) {
  QByteArray temp;
  const int fd = files::openTemporary(QFile::encodeName(dir), name, 0644, temp);
  EXPECT_GE(fd, 0);
  if (fd >= 0) {
    EXPECT_EQ(::write(fd, "half", 4), 4);
    ::close(fd);
  }
  return QFile::decodeName(temp);
}

// The names in dir, in plain code-unit order.
QStringList entriesOf(const QString& dir) {
  QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.sort();
  return names;
}

struct Leftovers : ::testing::Test {
  QTemporaryDir dir;
  files::DataFolder folder{dir.filePath("home")};
  void SetUp() override {
    ASSERT_TRUE(folder.ensureTree());
    put(data("misena.dat"), "1\r\n");
    put(data("本店/meibo.dat"), "staff\r\n");
  }
  QString data(const QString& rel) const { return folder.dataRoot() + QLatin1Char('/') + rel; }
};

}  // namespace

TEST_F(Leftovers, TheStartClearsTemporariesAndKeepsEverythingElse) {
  const QStringList temporaries = {leaveTemporary(folder.dataRoot(), "misena.dat"),
                                   leaveTemporary(data("本店"), "meibo.dat"),
                                   leaveTemporary(data("sift/csv"), "out.csv"),
                                   leaveTemporary(folder.backupRoot(), "misena.dat")};
  // Names of other forms, and things that are no regular files, stay.
  const QStringList kept = {data("本店/.meibo.dat.kotori-ABCDEFGH"), data("本店/meibo.dat.kotori-abcd1234"),
                            data("本店/.meibo.dat.kotori-abc123"), data("本店/memo.txt")};
  for (const QString& k : kept) put(k, "user's\r\n");
  ASSERT_EQ(::mkfifo(QFile::encodeName(data("本店/.pipe.kotori-abcd1234")).constData(), 0644), 0);
  ASSERT_TRUE(QFile::link(data("本店/meibo.dat"), data("本店/.link.kotori-abcd1234")));
  ASSERT_TRUE(QDir().mkpath(data("本店/.folder.kotori-abcd1234")));
  // A link to a folder elsewhere is not entered.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
  const QString outside = leaveTemporary(dir.filePath("elsewhere"), "x.dat");
  ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), data("linked")));

  const files::LeftoverSweep s = files::claimDataFolder(folder, true);
  EXPECT_TRUE(s.claimed);
  EXPECT_TRUE(s.swept);
  EXPECT_EQ(s.removed, 4);
  for (const QString& t : temporaries) EXPECT_FALSE(QFileInfo::exists(t)) << t.toStdString();
  for (const QString& k : kept) EXPECT_TRUE(QFileInfo::exists(k)) << k.toStdString();
  EXPECT_EQ(entriesOf(data("本店")),
            (QStringList{".folder.kotori-abcd1234", ".link.kotori-abcd1234", ".meibo.dat.kotori-ABCDEFGH",
                         ".meibo.dat.kotori-abc123", ".pipe.kotori-abcd1234", "meibo.dat", "meibo.dat.kotori-abcd1234",
                         "memo.txt"}));
  EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(Leftovers, TheStagesOfAKilledRecoveryGo) {
  // A recovery killed while it copies into its stage.
  const QString backup = dir.filePath("usb/hnkotori");
  for (int i = 0; i < 5; ++i) put(backup + QStringLiteral("/本店/f%1.dat").arg(i), "backed up\r\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct KillMidway : files::CopyProgress {
      bool advance(qint64 done, qint64, const QString&) override {
        if (done >= 2) ::_exit(0);
        return true;
      }
    } kill;
    files::FolderCopyOptions options;
    options.allOrNothing = true;
    options.flushToDisk = false;
    files::FolderCopier(backup, folder.dataRoot(), options).run(&kill);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  QStringList beside = entriesOf(folder.base());
  ASSERT_EQ(beside.size(), 4) << beside.join(' ').toStdString();  // hnkotori, hnkotoribu, a stage and an empty aside

  // With no record of a replace left, a folder of replaced files holds only
  // what a finished one no longer needs.
  const QString aside = folder.base() + QStringLiteral("/.hnkotori.kotori-old-Ab12Cd");
  put(aside + QStringLiteral("/本店/meibo.dat"), "the data folder's file\r\n");
  // Another program's folder of a like name stays.
  ASSERT_TRUE(QDir().mkpath(folder.base() + QStringLiteral("/.other.kotori-new-Ab12Cd")));

  const files::LeftoverSweep s = files::claimDataFolder(folder, true);
  EXPECT_TRUE(s.swept);
  EXPECT_EQ(s.removed, 3);
  EXPECT_EQ(s.repair.outcome, files::ReplaceRepair::Outcome::None);
  EXPECT_EQ(entriesOf(folder.base()), (QStringList{".other.kotori-new-Ab12Cd", "hnkotori", "hnkotoribu"}));
  EXPECT_EQ(entriesOf(data("本店")), QStringList{"meibo.dat"});
}

// Another process on the data folder: a running program keeps it (a start
// leaves it at once, unswept, and a writer is refused) until it ends, a
// crash included; a writer is waited for.
TEST_F(Leftovers, AFolderAnotherProgramHoldsIsLeftUntilItEnds) {
  const QString temp = leaveTemporary(data("本店"), "meibo.dat");
  // A child process that holds the folder as hold does; hold calls held()
  // once it holds it. Returns when it does (or has died).
  int ready[2] = {-1, -1};
  const auto held = [&] {
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
  };
  const auto holder = [&](auto hold) {
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      hold();
      ::_exit(1);
    }
    ::close(ready[1]);
    char c = 0;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    return child;
  };

  const pid_t program = holder([&] {
    if (!files::claimDataFolder(folder, false).claimed) return;
    held();
    for (;;) ::pause();
  });
  const files::LeftoverSweep second = files::claimDataFolder(folder, true);
  EXPECT_TRUE(second.inUse);
  EXPECT_FALSE(second.claimed);
  EXPECT_FALSE(second.swept);
  EXPECT_TRUE(QFileInfo::exists(temp));
  EXPECT_TRUE(files::WriteClaim(folder).refused());
  ::kill(program, SIGKILL);
  ::waitpid(program, nullptr, 0);

  // A writer that ends after a moment: the start waits for it, then holds
  // the folder alone and sweeps.
  const pid_t writer = holder([&] {
    const files::WriteClaim claim(folder);
    if (!claim.mayWrite()) return;
    held();
    ::usleep(200 * 1000);
    ::_exit(0);
  });
  const files::LeftoverSweep alone = files::claimDataFolder(folder, true);
  EXPECT_FALSE(alone.inUse);
  EXPECT_TRUE(alone.claimed);
  EXPECT_TRUE(alone.swept);
  EXPECT_FALSE(QFileInfo::exists(temp));
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // A folder that is not there is held by nobody, which is no claim: no
  // start goes on on it and nothing is written into it.
  const files::DataFolder missing(dir.filePath("gone"));
  const files::WriteClaim none(missing);
  EXPECT_TRUE(none.absent());
  EXPECT_FALSE(none.refused());
  EXPECT_FALSE(none.mayWrite());
  EXPECT_FALSE(files::claimDataFolder(missing, true).mayGoOn());
}

// A file system that keeps no locks (a network share): no claim is taken
// and the start is told so; a recovery killed midway is still ended before
// anything reads the folder, and nothing else is swept (a writer of another
// program may be at work there).
TEST_F(Leftovers, WithoutLocksAReplaceCutShortIsStillEnded) {
  const QString backup = dir.filePath("usb/hnkotori");
  put(backup + QStringLiteral("/本店/meibo.dat"), "the backup's staff\r\n");
  put(backup + QStringLiteral("/本店/kyday.dat"), "new\r\n");
  // The record written and both old files dealt with halfway.
  ASSERT_TRUE(kotori::testing::killedAtStep(2, [&] {
    files::FolderCopyOptions options;
    options.allOrNothing = true;
    options.flushToDisk = false;
    files::FolderCopier(backup, folder.dataRoot(), options).run();
  }));
  ASSERT_TRUE(files::replacePending(folder.dataRoot()));
  const QString temp = leaveTemporary(data("本店"), "meibo.dat");

  files::setLocksMissingForTests(true);
  const files::LeftoverSweep s = files::claimDataFolder(folder, true);
  const files::WriteClaim writer(folder);
  const bool writerRefused = writer.refused(), writerTold = writer.noLocks() && writer.mayWrite();
  files::setLocksMissingForTests(false);
  EXPECT_TRUE(s.noLocks);
  EXPECT_TRUE(s.mayGoOn());  // once told that no other program can be seen
  EXPECT_FALSE(s.claimed);
  EXPECT_FALSE(s.inUse);
  EXPECT_FALSE(s.swept);
  EXPECT_FALSE(writerRefused);
  EXPECT_TRUE(writerTold);
  EXPECT_TRUE(s.repair.outcome == files::ReplaceRepair::Outcome::RolledForward ||
              s.repair.outcome == files::ReplaceRepair::Outcome::RolledBack);
  EXPECT_FALSE(files::replacePending(folder.dataRoot()));
  // One whole state: every file as before, or every file as in the backup.
  const QByteArray staff = [&] {
    QFile f(data("本店/meibo.dat"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }();
  if (s.repair.outcome == files::ReplaceRepair::Outcome::RolledForward) {
    EXPECT_EQ(staff, "the backup's staff\r\n");
    EXPECT_TRUE(QFileInfo::exists(data("本店/kyday.dat")));
  } else {
    EXPECT_EQ(staff, "staff\r\n");
    EXPECT_FALSE(QFileInfo::exists(data("本店/kyday.dat")));
  }
  EXPECT_TRUE(QFileInfo::exists(temp));
  // The record stays, marked done, until the start has said what was done.
  EXPECT_EQ(entriesOf(folder.base()), (QStringList{".hnkotori.kotori-replace", "hnkotori", "hnkotoribu"}));
  files::dismissReplaceRecord(s.repair);
  EXPECT_EQ(entriesOf(folder.base()), (QStringList{"hnkotori", "hnkotoribu"}));
}

TEST_F(Leftovers, CopiesLeaveTemporariesOut) {
  leaveTemporary(data("本店"), "meibo.dat");
  const files::CopyResult r = files::FolderCopier(folder.dataRoot(), folder.backupRoot()).run();
  ASSERT_TRUE(r.ok()) << r.message.toStdString();
  EXPECT_TRUE(r.skipped.isEmpty());
  EXPECT_EQ(entriesOf(folder.backupRoot() + QStringLiteral("/本店")), QStringList{"meibo.dat"});
}

// Two first starts of a new installation at once, both held where each has
// found no data folder to claim: exactly one makes and holds the folder, the
// other finds it in use; neither runs on it unclaimed.
// A rename of a department folder in another case stopped between its two
// steps leaves the folder under its temporary name: the start puts it back
// under its own, unless something stands under that name in any case (the
// rename got further), and the department's files are there again.
TEST_F(Leftovers, TheStartPutsBackAFolderARenameLeftUnderItsTemporaryName) {
  struct Case {
    const char* what;
    QString step;         // the temporary name the stopped rename left
    QString standing;     // what else stands in the data root ("" none)
    QStringList entries;  // the data root's department folders after the start
  };
  const Case cases[] = {
      {"stopped between its steps", QStringLiteral(".本店.kotori-rename-0"), {}, {"本店"}},
      {"stopped between its steps, a later attempt", QStringLiteral(".Shop.kotori-rename-3"), {}, {"Shop"}},
      {"the new spelling already there", QStringLiteral(".Shop.kotori-rename-0"), QStringLiteral("SHOP"),
       {".Shop.kotori-rename-0", "SHOP"}},
      {"no valid name in it", QStringLiteral(".本店 .kotori-rename-0"), {}, {".本店 .kotori-rename-0"}},
  };
  // Every start: held alone, on a file system without locks, and a
  // child's on its medium.
  enum class Start { Held, NoLocks, ChildMedium };
  for (const Start start : {Start::Held, Start::NoLocks, Start::ChildMedium})
  for (const Case& c : cases) {
    SCOPED_TRACE(start == Start::Held ? "held" : start == Start::NoLocks ? "no locks" : "a child's medium");
    QTemporaryDir home;
    files::DataFolder f{home.filePath("home")};
    ASSERT_TRUE(f.ensureTree());
    const QString root = f.dataRoot();
    put(root + "/misena.dat", "1\r\n");
    put(root + '/' + c.step + "/meibo.dat", "staff\r\n");
    if (!c.standing.isEmpty()) put(root + '/' + c.standing + "/meibo.dat", "other\r\n");
    if (start == Start::Held) {
      EXPECT_TRUE(files::claimDataFolder(f, true).claimed) << c.what;
    } else if (start == Start::NoLocks) {
      files::setLocksMissingForTests(true);
      EXPECT_TRUE(files::claimDataFolder(f, true).noLocks) << c.what;
      files::setLocksMissingForTests(false);
    } else {
      // As the child's start does it: claimed without the sweep, then mended.
      EXPECT_TRUE(files::claimDataFolder(f, false).claimed) << c.what;
      files::mendFolder(root, true);
    }
    QStringList depts;
    for (const QString& e : entriesOf(root))
      if (QFileInfo::exists(root + '/' + e + "/meibo.dat")) depts << e;
    EXPECT_EQ(depts, c.entries) << c.what;
    if (c.standing.isEmpty()) {
      EXPECT_TRUE(QFileInfo::exists(root + '/' + c.entries.first() + "/meibo.dat")) << c.what;
    }
  }
}

// Two first starts on a new installation, one held at each look of its
// claim while the other runs (the other held too where it waits for the
// first's base), or both held at the same look and let go at once: exactly
// one goes on, on the folder it holds, and the other finds it in use. A
// folder that appeared between two looks is claimed, never gone on with
// because nobody held it a moment ago.
TEST(FirstStart, OfTwoStartsAtOnceExactlyOneRunsWhereverEachIsHeld) {
  using Look = files::StartLook;
  using kotori::testing::HeldStart;
  const Look looks[] = {Look::FirstClaim, Look::FolderExists, Look::BaseClaim, Look::TreeMaking};
  for (const bool baseMissing : {false, true}) {
    for (const Look at : looks) {
      for (const bool together : {false, true}) {
        // Two starts cannot both stand where the base is held.
        if (together && at == Look::TreeMaking) continue;
        const std::string what = std::string(baseMissing ? "the base made with the data folder" : "the base there") +
                                 ", held at look " + std::to_string(int(at)) +
                                 (together ? ", both let go at once" : ", the other start run meanwhile");
        SCOPED_TRACE(what);
        QTemporaryDir dir;
        const files::DataFolder folder(baseMissing ? dir.filePath("new/home") : dir.path());
        // M: holds the folder it made; C: holds a folder it did not make
        // (the other made it a moment before and was slower to claim it);
        // U: told it is in use; anything else would run on a folder it does
        // not hold, or end without a word.
        const auto start = [&] {
          bool created = false;
          const files::LeftoverSweep s = files::claimDataFolderAtStart(folder, &created);
          if (s.claimed) return created ? 'M' : 'C';
          return s.inUse && !s.noLocks ? 'U' : '?';
        };
        // Exactly one holds the folder, whichever of the two made it; the
        // other is told it is in use.
        const auto exactlyOneRuns = [](std::string said) {
          std::sort(said.begin(), said.end());
          return said == "MU" || said == "CU";
        };
        std::string said;
        if (together) {
          HeldStart a({at}, start), b({at}, start);
          ASSERT_TRUE(a.reached(at));
          ASSERT_TRUE(b.reached(at));
          a.release();
          b.release();
          said = {a.result(), b.result()};
          EXPECT_TRUE(a.end());
          EXPECT_TRUE(b.end());
          EXPECT_TRUE(exactlyOneRuns(said)) << said;
        } else {
          HeldStart held({at}, start);
          ASSERT_TRUE(held.reached(at));
          HeldStart other({}, start);
          if (at == Look::TreeMaking) {
            // The held start holds the base: the other waits for it.
            ASSERT_TRUE(other.reached(Look::BaseClaim));
            held.release();
            said = {held.result(), other.result()};
          } else {
            const char first = other.result();
            held.release();
            said = {first, held.result()};
          }
          EXPECT_TRUE(held.end());
          EXPECT_TRUE(other.end());
          EXPECT_TRUE(exactlyOneRuns(said)) << said;
        }
        EXPECT_TRUE(folder.dataRootExists());
      }
    }
  }
}
