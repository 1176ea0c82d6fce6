// The all-or-nothing replace on the file systems of USB sticks and SD cards
// (no hard links, inode numbers that change with a rename), for the
// recovery, the import and the export: killed after each of its steps, the
// next start (or export) brings the folder to one whole state and says
// which, and clears what the killed run left; and the room a copy takes, checked before anything is written.
#include "files/foldercopy.h"
#include "files/leftovers.h"

#include "killed_support.h"
#include "nolinks_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

using kotori::files::CopyResult;
using kotori::files::FolderCopier;
using kotori::files::FolderCopyOptions;
using kotori::files::ReplaceRepair;
using kotori::testing::NoLinks;
using Purpose = FolderCopyOptions::Purpose;

namespace {

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// Every file below root (hidden ones too) by its path inside root.
QMap<QString, QByteArray> snapshot(const QString& root) {
  QMap<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    files.insert(QDir(root).relativeFilePath(path), f.readAll());
  }
  return files;
}

QStringList entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// One road of the replace on a fresh folder: the parent's data folder
// (base/hnkotori) and a medium (usb/hnkotori), the copy the road makes, and
// the folder whose record the next start or export ends.
struct Road {
  const char* name;
  Purpose purpose;
};

struct Scene {
  QTemporaryDir tmp;
  QString source, target, dataRoot;
  FolderCopyOptions options;
  QMap<QString, QByteArray> before, after;  // of dataRoot

  QString base() const { return tmp.path() + QStringLiteral("/base/hnkotori"); }
  QString usb() const { return tmp.path() + QStringLiteral("/usb/hnkotori"); }

  explicit Scene(Purpose purpose) {
    options.allOrNothing = true;
    options.flushToDisk = false;
    options.purpose = purpose;
    switch (purpose) {
      case Purpose::Recovery:
        // The backup on the medium over the data folder: files replaced, a
        // file and a folder the data folder lacks, a file the backup lacks.
        put(base() + QStringLiteral("/misena.dat"), "the shop's departments\r\n");
        put(base() + QStringLiteral("/本店/meibo.dat"), "the shop's staff\r\n");
        put(base() + QStringLiteral("/本店/memo.dat"), "not in the backup\r\n");
        put(usb() + QStringLiteral("/misena.dat"), "the backup's departments\r\n");
        put(usb() + QStringLiteral("/本店/meibo.dat"), "the backup's staff\r\n");
        put(usb() + QStringLiteral("/本店/kyday.dat"), "a file the folder lacks\r\n");
        put(usb() + QStringLiteral("/支店/meibo.dat"), "a folder the folder lacks\r\n");
        source = usb();
        target = dataRoot = base();
        break;
      case Purpose::Import:
        // The child's department over the parent's, staged beside the data folder.
        put(base() + QStringLiteral("/misena.dat"), "the shop's departments\r\n");
        put(base() + QStringLiteral("/本店/meibo.dat"), "the parent's staff\r\n");
        put(base() + QStringLiteral("/本店/sif20076.dat"), "the parent's June\r\n");
        put(usb() + QStringLiteral("/本店/meibo.dat"), "the child's staff\r\n");
        put(usb() + QStringLiteral("/本店/sif20076.dat"), "the child's June\r\n");
        put(usb() + QStringLiteral("/本店/sif20077.dat"), "the child's July\r\n");
        source = usb() + QStringLiteral("/本店");
        target = base() + QStringLiteral("/本店");
        dataRoot = base();
        options.stageBeside = base();
        break;
      case Purpose::Export:
        // The parent's files of one department over the last export.
        put(base() + QStringLiteral("/misena.dat"), "the shop's departments\r\n");
        put(base() + QStringLiteral("/本店/meibo.dat"), "the parent's staff\r\n");
        put(base() + QStringLiteral("/本店/sif20076.dat"), "the parent's June\r\n");
        put(base() + QStringLiteral("/駅前/sif20076.dat"), "another department\r\n");
        put(usb() + QStringLiteral("/misena.dat"), "last month's departments\r\n");
        put(usb() + QStringLiteral("/本店/meibo.dat"), "last month's staff\r\n");
        put(usb() + QStringLiteral("/本店/sif20075.dat"), "the child's May\r\n");
        put(usb() + QStringLiteral("/本店/sif20074.dat"), "April, which this export no longer sends\r\n");
        source = base();
        target = dataRoot = usb();
        options.filter = [](const QString& rel, bool isFolder) {
          return isFolder ? rel == QStringLiteral("本店") : !rel.startsWith(QStringLiteral("駅前/"));
        };
        options.removedFiles = {QStringLiteral("本店/sif20074.dat")};
        break;
    }
    before = snapshot(dataRoot);
    after = before;
    const QString prefix = QDir(dataRoot).relativeFilePath(target);
    const QMap<QString, QByteArray> sent = snapshot(source);
    for (auto it = sent.begin(); it != sent.end(); ++it) {
      if (options.filter && it.key().startsWith(QStringLiteral("駅前/"))) continue;
      after.insert(prefix == QStringLiteral(".") ? it.key() : prefix + QLatin1Char('/') + it.key(), it.value());
    }
    for (const QString& rel : options.removedFiles) after.remove(prefix == QStringLiteral(".") ? rel : prefix + QLatin1Char('/') + rel);
  }
};

constexpr Road kRoads[] = {
    {"recovery", Purpose::Recovery},
    {"import", Purpose::Import},
    {"export", Purpose::Export},
};

}  // namespace

// Each road over a file system without links: the whole replace, then the
// replace killed after each step (the record written, each old file renamed
// aside, each new copy renamed in, the record removed), its stage kept or
// lost with the crash. The next start finds every place whole: as before, or
// with every new copy (a place left empty between renaming its old file
// aside and its new copy in is filled either way), says which, and leaves
// nothing beside the folder.
TEST(MediaWithoutLinks, AReplaceKilledAtEveryStepIsFinishedOrUndone) {
  NoLinks fs;
  for (const Road& road : kRoads) {
    int steps = 0;
    {
      Scene scene(road.purpose);
      CopyResult r;
      steps = kotori::testing::placementSteps([&] { r = FolderCopier(scene.source, scene.target, scene.options).run(); });
      ASSERT_TRUE(r.ok()) << road.name << ": " << r.message.toStdString();
      EXPECT_EQ(snapshot(scene.dataRoot), scene.after) << road.name;
      EXPECT_EQ(entries(QFileInfo(scene.dataRoot).absolutePath()),
                QStringList{QFileInfo(scene.dataRoot).fileName()})
          << road.name;
      ASSERT_GT(fs.linksRefused, 0) << road.name;
      ASSERT_GT(steps, 4) << road.name;
    }
    for (const bool stageLost : {false, true})
      for (int stop = 0; stop < steps; ++stop) {
        const std::string what =
            std::string(road.name) + ", stop " + std::to_string(stop) + (stageLost ? ", stage lost" : "");
        Scene scene(road.purpose);
        const QString beside = QFileInfo(scene.dataRoot).absolutePath();
        const QStringList around = entries(beside);
        ASSERT_TRUE(kotori::testing::killedAtStep(stop, [&] {
          FolderCopier(scene.source, scene.target, scene.options).run();
        })) << what;
        if (stageLost) {
          for (const QString& stage :
               QDir(beside).entryList({QStringLiteral(".*.kotori-new-*")}, QDir::Dirs | QDir::Hidden)) {
            ASSERT_TRUE(QDir(beside + QLatin1Char('/') + stage).removeRecursively()) << what;
          }
        }

        // The next start: it ends the replace and clears what the killed
        // run left beside the folder.
        const kotori::files::LeftoverSweep start = kotori::files::claimDataFolder(kotori::files::DataFolder(beside), true);
        ASSERT_TRUE(start.claimed) << what;
        const ReplaceRepair& repair = start.repair;
        const bool recordGone = stop == steps - 1;
        // The steps after the last new copy is in (the files the replace
        // removes renamed aside, the record removed) need no stage.
        const bool forward = !stageLost || stop >= steps - 2 - int(scene.options.removedFiles.size());
        EXPECT_EQ(repair.outcome, recordGone ? ReplaceRepair::Outcome::None
                                  : forward  ? ReplaceRepair::Outcome::RolledForward
                                             : ReplaceRepair::Outcome::RolledBack)
            << what << ": " << repair.message.toStdString();
        if (!recordGone) {
          EXPECT_EQ(repair.purpose, road.purpose) << what;
        }
        EXPECT_EQ(snapshot(scene.dataRoot), forward ? scene.after : scene.before) << what;
        EXPECT_TRUE(kotori::files::dismissReplaceRecord(repair)) << what;
        EXPECT_EQ(entries(beside), around) << what;
      }
  }
}

// The room a copy takes at its most, against the room free on the target's
// file system (blocks of 4 KB): a staged copy needs every file beside the
// files it replaces; a merging copy (the backup) needs each new file beside
// the one it replaces only until the rename frees that one, so the room the
// replaced files free counts. Too little is said before anything is written.
TEST(MediaWithoutLinks, TheRoomACopyTakesIsCheckedBeforeAnythingIsWritten) {
  constexpr qint64 kKB = 1024;
  QTemporaryDir tmp;
  const QString parent = tmp.filePath(QStringLiteral("hnkotori"));
  const QString medium = tmp.filePath(QStringLiteral("usb/hnkotori"));
  // An export of 104 KB, its largest file 38 KB, over a medium that holds
  // the previous one.
  put(parent + QStringLiteral("/本店/sif20076.dat"), QByteArray(38 * kKB, 'a'));
  put(parent + QStringLiteral("/本店/sif20077.dat"), QByteArray(34 * kKB, 'b'));
  put(parent + QStringLiteral("/本店/meibo.dat"), QByteArray(32 * kKB, 'c'));
  put(medium + QStringLiteral("/本店/sif20076.dat"), QByteArray(30 * kKB, 'x'));
  put(medium + QStringLiteral("/本店/meibo.dat"), QByteArray(30 * kKB, 'y'));
  const auto held = snapshot(tmp.path() + QStringLiteral("/usb"));
  FolderCopyOptions staged;
  staged.allOrNothing = true;
  staged.flushToDisk = false;
  staged.purpose = Purpose::Export;

  NoLinks fs;
  fs.freeRoom = 58 * kKB;
  const CopyResult r = FolderCopier(parent, medium, staged).run();
  EXPECT_EQ(r.status, CopyResult::Status::Failed);
  EXPECT_TRUE(r.noRoom);
  EXPECT_EQ(r.failedPath, medium);
  EXPECT_EQ(r.roomFree, 58 * kKB);
  // The three files whole in the stage, in whole blocks; a block for each
  // of the stage's folder, its 本店, the aside folder, its 本店 and the record.
  EXPECT_EQ(r.roomNeeded, (40 + 36 + 32) * kKB + 5 * 4 * kKB);
  EXPECT_EQ(snapshot(tmp.path() + QStringLiteral("/usb")), held);
  EXPECT_EQ(entries(tmp.path() + QStringLiteral("/usb")), QStringList{QStringLiteral("hnkotori")});

  // A file the replace brings beside the copy (a joined stamp log) takes
  // its room too.
  FolderCopyOptions withExtra = staged;
  withExtra.extraFiles.push_back({QStringLiteral("本店/kiroku20076.dat"), QByteArray(9 * kKB, 'k')});
  fs.freeRoom = r.roomNeeded;
  const CopyResult more = FolderCopier(parent, medium, withExtra).run();
  EXPECT_TRUE(more.noRoom);
  EXPECT_EQ(more.roomNeeded, r.roomNeeded + 12 * kKB);
  EXPECT_EQ(snapshot(tmp.path() + QStringLiteral("/usb")), held);

  EXPECT_TRUE(FolderCopier(parent, medium, staged).run().ok());

  // The backup: two files of 40 KB grow to 48 KB each. Each needs its 48 KB
  // until its old 40 KB is freed: 8 + 8 + 40 KB in all.
  const QString backup = tmp.filePath(QStringLiteral("bu/hnkotori"));
  for (const char* name : {"/a.dat", "/b.dat"}) {
    put(parent + QString::fromLatin1(name), QByteArray(48 * kKB, 'n'));
    put(backup + QString::fromLatin1(name), QByteArray(40 * kKB, 'o'));
  }
  FolderCopyOptions merge;
  merge.flushToDisk = false;
  merge.filter = [](const QString& rel, bool isFolder) { return !isFolder && !rel.contains(QLatin1Char('/')); };
  fs.freeRoom = 56 * kKB - 1;
  const CopyResult tight = FolderCopier(parent, backup, merge).run();
  EXPECT_TRUE(tight.noRoom);
  EXPECT_EQ(tight.roomNeeded, 56 * kKB);
  EXPECT_EQ(snapshot(backup).value(QStringLiteral("a.dat")), QByteArray(40 * kKB, 'o'));
  fs.freeRoom = 56 * kKB;
  EXPECT_TRUE(FolderCopier(parent, backup, merge).run().ok());
  EXPECT_EQ(snapshot(backup).value(QStringLiteral("b.dat")), QByteArray(48 * kKB, 'n'));
}
