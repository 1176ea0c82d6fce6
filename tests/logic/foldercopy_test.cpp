// The one folder copier: a merge into an existing tree with nested Japanese
// folder names, times kept, counts; a read-only target file, a full disk and
// a cancel midway (no half-written file, reported as a failure); links left
// out; names that differ only in case; overlapping folders refused.
#include "files/foldercopy.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using kotori::files::CopyProgress;
using kotori::files::CopyResult;
using kotori::files::FolderCopier;
using kotori::files::FolderCopyOptions;

namespace {

// Makes the parent folders and replaces what the file held. A failed ASSERT in here leaves only
// this helper; the calling test runs on.
void put(const QString& path, const QByteArray& bytes, const QDateTime& when = {}) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
  f.close();
  // The time is set after the contents are closed, since a later write would move it again.
  // ReadWrite reopens the file without emptying it.
  if (when.isValid()) {
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  }
}

// The marker keeps a missing file apart from an empty one, which gives an empty array.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// Every file below root, as paths inside it, with hidden ones.
QStringList filesBelow(const QString& root) {
  QStringList out;
  // QDir::System brings in FIFOs too, so one that was wrongly copied would show up in the list.
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
  // QDirIterator promises no order, and the tests compare whole lists.
  out.sort();
  return out;
}

// Looks at the whole relative path, so a file inside a temporary folder counts as well as a
// temporary file. Empty folders are not seen.
QStringList temporaries(const QString& root) {
  QStringList out;
  for (const QString& f : filesBelow(root))
    if (f.contains(QStringLiteral(".kotori-"))) out << f;
  return out;
}

// Stops the copy once `after` files are done (or within the first large file).
struct StopAfter : CopyProgress {
  qint64 after = 0;
  // -1 means that begin() was never called, which a total of 0 would not tell.
  qint64 totalFiles = -1, totalBytes = -1;
  int calls = 0;
  bool ended = false;
  explicit StopAfter(qint64 n) : after(n) {}
  void begin(qint64 files, qint64 bytes) override {
    totalFiles = files;
    totalBytes = bytes;
  }
  // Returning false asks for the stop. With after = 2 the answers for 0 and 1 files done are true
  // and for 2 it is false; with after = 0 the very first call says stop.
  bool advance(qint64 filesDone, qint64, const QString&) override {
    ++calls;
    return filesDone < after;
  }
  void end() override { ended = true; }
};

struct Trees : ::testing::Test {
  QTemporaryDir dir;
  QString src, dst;
  // Only names the two trees. Neither exists until a test puts something there, which lets tests
  // check that a refused copy did not create dst.
  void SetUp() override {
    src = dir.filePath(QStringLiteral("hnkotori"));
    dst = dir.filePath(QStringLiteral("medium/hnkotori"));
  }
  FolderCopyOptions noFlush() const {
    FolderCopyOptions o;
    o.flushToDisk = false;
    return o;
  }
};

TEST_F(Trees, MergesNestedJapaneseFoldersKeepingTimesAndTargetOnlyFiles) {
  // Whole seconds, so the comparison with the copied time needs no finer resolution from the file
  // system.
  const QDateTime june = QDateTime(QDate(2007, 6, 30), QTime(23, 15, 7));
  put(src + "/misena.dat", "new list\r\n", june);
  put(src + "/本店/sif20076.dat", QByteArray(5000, 'x'), june);
  put(src + "/本店/データ/二〇〇七年/控え.dat", "deep\r\n");
  put(src + "/空き/.keep", "");
  QDir().mkpath(src + "/空のフォルダ");
  // The target already holds an older copy and files of its own.
  put(dst + "/misena.dat", "old list\r\n");
  put(dst + "/本店/mt20075.dat", "only in the target\r\n");
  put(dst + "/支店/meibo.dat", "another department\r\n");

  // Far more than the four files, so this progress only records and never stops the copy.
  StopAfter progress(1000);
  const CopyResult r = FolderCopier(src, dst).run(&progress);
  ASSERT_TRUE(r.ok()) << r.message.toStdString();
  EXPECT_EQ(r.files, 4);
  // "new list\r\n" has 10 bytes, the x file 5000, "deep\r\n" 6 and .keep none, which makes 5016.
  // The empty file still counts as a file, the empty folder does not.
  EXPECT_EQ(r.bytes, 10 + 5000 + 6 + 0);
  EXPECT_EQ(progress.totalFiles, 4);
  EXPECT_EQ(progress.totalBytes, 5016);
  EXPECT_TRUE(progress.ended);
  EXPECT_TRUE(r.skipped.isEmpty());

  EXPECT_EQ(bytesOf(dst + "/misena.dat"), "new list\r\n");
  EXPECT_EQ(bytesOf(dst + "/本店/sif20076.dat"), QByteArray(5000, 'x'));
  EXPECT_EQ(bytesOf(dst + "/本店/データ/二〇〇七年/控え.dat"), "deep\r\n");
  EXPECT_TRUE(QFileInfo(dst + "/空のフォルダ").isDir());
  EXPECT_EQ(bytesOf(dst + "/本店/mt20075.dat"), "only in the target\r\n");
  EXPECT_EQ(bytesOf(dst + "/支店/meibo.dat"), "another department\r\n");
  EXPECT_EQ(QFileInfo(dst + "/本店/sif20076.dat").lastModified(), june);
  EXPECT_EQ(QFileInfo(dst + "/misena.dat").lastModified(), june);
  EXPECT_TRUE(temporaries(dst).isEmpty());

  // Copying again over the copy changes nothing and fails nothing.
  const CopyResult again = FolderCopier(src, dst).run();
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.files, 4);
  // files counts every file copied again, folders only those that had to be made, and by now all
  // of them exist.
  EXPECT_EQ(again.folders, 0);
}

TEST_F(Trees, AReadOnlyTargetFileStopsTheCopyAndStaysAsItWas) {
  put(src + "/a.dat", "a new\r\n");
  put(src + "/本店/kinmu.dat", "kinmu new\r\n");
  put(src + "/本店/meibo.dat", "meibo new\r\n");
  put(dst + "/本店/kinmu.dat", "kinmu old\r\n");
  // A rename over the file would need write access to its folder only, so mode 0444 does not by
  // itself rule out a replacement. The copy must fail all the same.
  ASSERT_EQ(::chmod(QFile::encodeName(dst + "/本店/kinmu.dat").constData(), 0444), 0);

  const CopyResult r = FolderCopier(src, dst, noFlush()).run();
  EXPECT_EQ(r.status, CopyResult::Status::Failed);
  EXPECT_FALSE(r.ok());
  // Canonical paths on both sides, so a different spelling of the same place does not matter.
  EXPECT_EQ(QFileInfo(r.failedPath).canonicalFilePath(), QFileInfo(dst + "/本店/kinmu.dat").canonicalFilePath());
  EXPECT_EQ(bytesOf(dst + "/本店/kinmu.dat"), "kinmu old\r\n");
  // What was copied before it is whole; nothing after it was started.
  EXPECT_EQ(bytesOf(dst + "/a.dat"), "a new\r\n");
  EXPECT_FALSE(QFileInfo::exists(dst + "/本店/meibo.dat"));
  EXPECT_TRUE(temporaries(dst).isEmpty());
  // The source is only read.
  EXPECT_EQ(filesBelow(src), QStringList({"a.dat", "本店/kinmu.dat", "本店/meibo.dat"}));
}

TEST_F(Trees, AReadOnlyTargetFolderIsAWriteProtectedMedium) {
  put(src + "/a.dat", "a\r\n");
  QDir().mkpath(dir.filePath("medium"));
  // hnkotori would have to be made inside medium, and mode 0555 forbids new entries there.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("medium")).constData(), 0555), 0);
  const CopyResult r = FolderCopier(src, dst, noFlush()).run();
  EXPECT_EQ(r.status, CopyResult::Status::Failed);
  EXPECT_FALSE(QFileInfo::exists(dst));
  ::chmod(QFile::encodeName(dir.filePath("medium")).constData(), 0755);
}

TEST_F(Trees, ACancelMidwayIsReportedAndLeavesEveryFileOldOrWhole) {
  // Each file gets its own letter, f0 a hundred A, f1 a hundred B, so a mixed-up or half-written
  // file cannot pass for the right one.
  for (int i = 0; i < 6; ++i) put(src + QStringLiteral("/本店/f%1.dat").arg(i), QByteArray(100, char('A' + i)));
  for (int i = 0; i < 6; ++i) put(dst + QStringLiteral("/本店/f%1.dat").arg(i), "old");

  StopAfter progress(2);
  const CopyResult r = FolderCopier(src, dst, noFlush()).run(&progress);
  EXPECT_EQ(r.status, CopyResult::Status::Cancelled);
  EXPECT_TRUE(r.cancelled());
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.files, 2);
  // The stop comes at two files done, and files go in name order: f0 and f1 are new, f2 to f5
  // still hold "old".
  for (int i = 0; i < 6; ++i) {
    const QByteArray now = bytesOf(dst + QStringLiteral("/本店/f%1.dat").arg(i));
    EXPECT_EQ(now, i < 2 ? QByteArray(100, char('A' + i)) : QByteArray("old")) << i;
  }
  EXPECT_TRUE(temporaries(dst).isEmpty());
  EXPECT_TRUE(progress.ended);
}

TEST_F(Trees, ACancelInsideALargeFileKeepsTheOldFile) {
  // 9 MiB, large enough for the copier to report progress within the file. No file is done until
  // it ends, so StopAfter(0) refuses while filesDone is still 0.
  put(src + "/big.dat", QByteArray(9 << 20, 'b'));
  put(dst + "/big.dat", "old big");
  StopAfter progress(0);
  const CopyResult r = FolderCopier(src, dst, noFlush()).run(&progress);
  EXPECT_TRUE(r.cancelled());
  EXPECT_EQ(r.files, 0);
  EXPECT_EQ(bytesOf(dst + "/big.dat"), "old big");
  EXPECT_TRUE(temporaries(dst).isEmpty());
}

TEST_F(Trees, AFullDiskFailsOnTheFileThatDidNotFitAndKeepsIt) {
  put(src + "/small.dat", "small\r\n");
  // 262144 bytes against a limit of 65536, while small.dat needs 7. The leading z puts this file
  // after small.dat, which must be whole by then.
  put(src + "/zbig.dat", QByteArray(256 << 10, 'z'));
  put(dst + "/zbig.dat", "old");
  // A file size limit stands in for a full medium.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error the copier can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered; the hard one stays, so raising it back needs no privilege.
  small.rlim_cur = 64 << 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const CopyResult r = FolderCopier(src, dst, noFlush()).run();
  // Limit and handler belong to the whole process, so they are put back before any check can leave
  // the test or print.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(r.status, CopyResult::Status::Failed);
  EXPECT_TRUE(r.failedPath.endsWith(QStringLiteral("/zbig.dat"))) << r.failedPath.toStdString();
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_EQ(bytesOf(dst + "/zbig.dat"), "old");
  EXPECT_EQ(bytesOf(dst + "/small.dat"), "small\r\n");
  EXPECT_TRUE(temporaries(dst).isEmpty());
}

TEST_F(Trees, LinksInTheSourceAreNeverFollowed) {
  const QString outside = dir.filePath("outside");
  put(outside + "/secret.txt", "not data");
  put(src + "/本店/meibo.dat", "meibo");
  ASSERT_TRUE(QFile::link(outside + "/secret.txt", src + "/本店/link.dat"));
  ASSERT_TRUE(QFile::link(outside, src + "/外"));
  // This link leads to a file within the source and is left out all the same: being a link
  // decides, not where it points.
  ASSERT_TRUE(QFile::link(src + "/本店/meibo.dat", src + "/inside.dat"));
  // Opening a FIFO to read waits for a writer, so the copier has to look at the type first or this
  // test would hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(src + "/pipe").constData(), 0600), 0);

  const CopyResult r = FolderCopier(src, dst, noFlush()).run();
  ASSERT_TRUE(r.ok()) << r.message.toStdString();
  EXPECT_EQ(filesBelow(dst), QStringList{"本店/meibo.dat"});
  EXPECT_FALSE(QFileInfo::exists(dst + "/外"));
  QStringList skipped = r.skipped;
  skipped.sort();
  // Skipped entries do not make the copy fail, but each is named by its path inside the source.
  // The sort goes by code unit: ASCII names first, then 外 (U+5916) before 本 (U+672C).
  EXPECT_EQ(skipped, QStringList({"inside.dat", "pipe", "外", "本店/link.dat"}));
}

// Only a regular file of the target is replaced: a link or a FIFO where a
// file goes stops the copy, is named and stays, and what the link points to
// is untouched; an all-or-nothing copy then replaces nothing at all.
TEST_F(Trees, ALinkOrFifoInTheTargetIsNamedAndLeft) {
  const QString outside = dir.filePath("outside.txt");
  put(outside, "keep me");
  // Four rounds, each with a fresh target. The source is simply written again with the same
  // contents.
  for (const bool allOrNothing : {false, true})
    for (const bool fifo : {false, true}) {
      const std::string what = std::string(allOrNothing ? "all or nothing, " : "plain, ") + (fifo ? "fifo" : "link");
      QDir(dst).removeRecursively();
      put(src + "/misena.dat", "new list\r\n");
      put(src + "/ttid.dat", "10\r\n");
      put(dst + "/misena.dat", "old list\r\n");
      const QByteArray at = QFile::encodeName(dst + "/ttid.dat");
      ASSERT_EQ(fifo ? ::mkfifo(at.constData(), 0644) : ::symlink(QFile::encodeName(outside).constData(), at.constData()),
                0);
      FolderCopyOptions o = noFlush();
      o.allOrNothing = allOrNothing;
      const CopyResult r = FolderCopier(src, dst, o).run();
      EXPECT_EQ(r.status, CopyResult::Status::Failed) << what;
      EXPECT_TRUE(r.notAFile) << what;
      EXPECT_EQ(QFileInfo(r.failedPath).fileName(), QStringLiteral("ttid.dat")) << what;
      // Shows that the entry is still what it was: a link in the link rounds, not a link in the
      // FIFO rounds. The FIFO is not opened, as reading it would block.
      EXPECT_EQ(QFileInfo(dst + "/ttid.dat").isSymLink(), !fifo) << what;
      EXPECT_EQ(bytesOf(outside), "keep me") << what;
      // Name order: the list before ttid.dat; all or nothing keeps it too.
      EXPECT_EQ(bytesOf(dst + "/misena.dat"), allOrNothing ? "old list\r\n" : "new list\r\n") << what;
      EXPECT_TRUE(temporaries(dir.path()).isEmpty()) << what;
      // Also catches an empty folder left beside the target, which temporaries() would miss
      // because it lists files only.
      EXPECT_EQ(QDir(dir.filePath("medium")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList{"hnkotori"})
          << what;
    }
}

TEST_F(Trees, ATargetNameDifferingOnlyInCaseIsTheOneReplaced) {
  put(src + "/misena.dat", "restored");
  put(src + "/Data/x.dat", "x");
  put(dst + "/MISENA.DAT", "older");
  put(dst + "/data/y.dat", "y");
  const CopyResult r = FolderCopier(src, dst, noFlush()).run();
  ASSERT_TRUE(r.ok());
  // The target's spelling wins for files and folders alike: Data/x.dat lands in data beside y.dat,
  // and no second misena.dat appears. This needs a file system that tells case apart.
  EXPECT_EQ(filesBelow(dst), QStringList({"MISENA.DAT", "data/x.dat", "data/y.dat"}));
  EXPECT_EQ(bytesOf(dst + "/MISENA.DAT"), "restored");
}

TEST_F(Trees, OverlappingFoldersAndAMissingSourceAreRefused) {
  put(src + "/a.dat", "a");
  // The source itself, a folder inside it and a folder that contains it.
  for (const QString& target : {src, src + "/sub/hnkotori", dir.path()}) {
    const CopyResult r = FolderCopier(src, target, noFlush()).run();
    EXPECT_EQ(r.status, CopyResult::Status::Failed) << target.toStdString();
  }
  EXPECT_EQ(filesBelow(src), QStringList{"a.dat"});
  const CopyResult none = FolderCopier(dir.filePath("none"), dst, noFlush()).run();
  EXPECT_EQ(none.status, CopyResult::Status::Failed);
  EXPECT_FALSE(QFileInfo::exists(dst));
  // The path leads through x, which does not exist, and back to the source, so it has to be
  // cleaned before the comparison.
  EXPECT_TRUE(kotori::files::foldersOverlap(src, src + "/x/../"));
  // "hnkotoribu" begins with "hnkotori" but is a sibling; comparing paths as bare text prefixes
  // would take it for a subfolder.
  EXPECT_FALSE(kotori::files::foldersOverlap(src, src + "bu"));
}

// The data folder reached by another path than its own (a bind mount of its
// base) is the data folder: no backup to it, no recovery from it.
TEST_F(Trees, TheSameFolderReachedByAnotherMountIsRefused) {
  const QString base = dir.filePath("home"), other = dir.filePath("mnt");
  const QString data = base + "/hnkotori", reached = other + "/hnkotori";
  put(data + "/misena.dat", "the shop's\r\n");
  ASSERT_TRUE(QDir().mkpath(other));
  // The mount is made in a child process, so the test program keeps its own view of the file
  // system and the mount vanishes with the child. The child reports through its exit status, since
  // its failed expectations would not reach the parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A mount of one's own needs a user and mount namespace of its own.
    const uid_t uid = ::getuid();
    // Both ids are read before unshare(), because in a new user namespace without maps they read
    // as the overflow id.
    const gid_t gid = ::getgid();
    // 77 stands for "cannot be tried here" and becomes a skip below. CLONE_NEWUSER requires a
    // single-threaded process, which a freshly forked child is. _exit() avoids running the
    // parent's exit handlers and flushing its copied output buffers a second time.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
    const auto say = [](const char* path, const QByteArray& text) {
      QFile f(QString::fromLatin1(path));
      return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    // Without privilege the kernel accepts a gid_map only after setgroups has been denied, so this
    // write has to come first.
    say("/proc/self/setgroups", "deny");
    // A map line holds the id inside, the id outside and a count: for uid 1000, "0 1000 1" makes
    // that user root within the namespace, which the mount needs.
    if (!say("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
        !say("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1") ||
        ::mount(QFile::encodeName(base).constData(), QFile::encodeName(other).constData(), nullptr, MS_BIND,
                nullptr) != 0)
      ::_exit(77);
    // One bit for each check, so the status names all that went wrong: 18 is 2 + 16. The highest
    // sum is 31, so it cannot be mistaken for 77.
    int wrong = 0;
    if (!kotori::files::foldersOverlap(data, reached)) wrong |= 1;
    // 本店/new does not exist, so the overlap must be found through a parent folder that does.
    if (!kotori::files::foldersOverlap(reached + "/本店/new", data)) wrong |= 2;
    if (kotori::files::foldersOverlap(data, other + "/hnkotoribu")) wrong |= 4;
    if (FolderCopier(data, reached, noFlush()).run().ok()) wrong |= 8;
    FolderCopyOptions all = noFlush();
    all.allOrNothing = true;
    // The other direction, as in a recovery: the source is the folder reached through the mount
    // and the target is the data itself.
    if (FolderCopier(reached, data, all).run().ok()) wrong |= 16;
    ::_exit(wrong);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(filesBelow(base), QStringList{"hnkotori/misena.dat"});
}

TEST_F(Trees, TheFilterLeavesOutFoldersWithTheirContents) {
  put(src + "/misena.dat", "m");
  put(src + "/passw.dat", "p");
  put(src + "/本店/sif20076.dat", "s");
  put(src + "/支店/sif20076.dat", "s");
  FolderCopyOptions o = noFlush();
  // A refused folder is not entered: 支店/sif20076.dat would pass the rule for files but is never
  // reached. Paths come relative to the source, so "passw.dat" means only the one at the top.
  o.filter = [](const QString& rel, bool folder) {
    if (folder) return rel == QStringLiteral("本店");
    return rel != QStringLiteral("passw.dat");
  };
  const CopyResult r = FolderCopier(src, dst, o).run();
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(filesBelow(dst), QStringList({"misena.dat", "本店/sif20076.dat"}));
}

TEST_F(Trees, TheFlushToDiskIsPartOfASuccess) {
  put(src + "/a.dat", "a");
  // No options are given, so this copy runs with the defaults and not with noFlush().
  const CopyResult r = FolderCopier(src, dst).run();
  ASSERT_TRUE(r.ok()) << r.message.toStdString();
  EXPECT_EQ(bytesOf(dst + "/a.dat"), "a");
}

}  // namespace

TEST_F(Trees, AnAllOrNothingCopyIntoANewFolderGivesItTheUsualPermissions) {
  put(src + "/misena.dat", "list\r\n");
  FolderCopyOptions o = noFlush();
  o.allOrNothing = true;
  ASSERT_TRUE(FolderCopier(src, dst, o).run().ok());
  EXPECT_EQ(bytesOf(dst + "/misena.dat"), "list\r\n");
  // umask() can be read only by setting it, so the old value is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(dst).constData(), &st), 0);
  // With a mask of 022 this expects 0755, what a plain mkdir would give.
  EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);  // not the stage's own 0700
  EXPECT_TRUE(temporaries(dir.path()).isEmpty());
}
