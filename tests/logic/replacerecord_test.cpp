// The record of a replace cut short is outside input: the start follows it
// only when it is the program's own record whole and every path it names
// lies inside the data folder or that replace's own stage and aside folders,
// reached without a link. Any other record is refused whole: nothing outside
// the folder changes and the folder loses nothing.
#include "files/replacerecord.h"

#include "files/foldercopy.h"
#include "files/leftovers.h"

#include "killed_support.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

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

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry below root as it is: a folder, a link and where it points, a
// FIFO, or a file's bytes (a large one by its size).
QMap<QString, QByteArray> tree(const QString& root) {
  QMap<QString, QByteArray> out;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    const QString rel = QDir(root).relativeFilePath(path);
    if (S_ISLNK(st.st_mode))
      out[rel] = "link " + QFile::encodeName(QFile::symLinkTarget(path));
    else if (S_ISDIR(st.st_mode))
      out[rel] = "folder";
    else if (!S_ISREG(st.st_mode))
      out[rel] = "special";
    else if (st.st_size > (4 << 20))
      out[rel] = "large " + QByteArray::number(qlonglong(st.st_size));
    else
      out[rel] = bytesOf(path);
  }
  return out;
}

// The record's text with its checksum made again, so that only the rules
// for its paths and its places can refuse it.
QByteArray resigned(QByteArray text) {
  const qsizetype sumAt = text.lastIndexOf("\nsum ") + 1;
  text.truncate(sumAt);
  return text + "sum " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
}

// A recovery of a shop's data folder from its backup, killed once its
// record is written and before the first file moved; a guard tree beside
// the shop's folder that no record may touch.
struct Shop {
  QTemporaryDir dir;
  files::DataFolder folder{dir.filePath("home")};
  QString guard = dir.filePath("guard");
  QString record, stage, aside;

  void make() {
    ASSERT_TRUE(folder.ensureTree());
    put(data("misena.dat"), "the shop's departments\r\n");
    put(data("本店/meibo.dat"), "the shop's staff\r\n");
    put(folder.backupRoot() + "/misena.dat", "the automatic backup\r\n");
    put(guard + "/g.dat", "not the shop's\r\n");
    put(guard + "/sub/h.dat", "nor this\r\n");
    const QString usb = dir.filePath("usb/hnkotori");
    put(usb + "/misena.dat", "the backup's departments\r\n");
    put(usb + "/本店/meibo.dat", "the backup's staff\r\n");
    put(usb + "/本店/kyday.dat", "a file the folder lacks\r\n");
    ASSERT_TRUE(kotori::testing::killedAtStep(0, [&] {
      files::FolderCopyOptions options;
      options.allOrNothing = true;
      options.flushToDisk = false;
      files::FolderCopier(usb, folder.dataRoot(), options).run();
    }));
    record = files::replaceRecordPath(folder.dataRoot());
    const QDir home(folder.base());
    stage = home.entryList({".hnkotori.kotori-new-*"}, QDir::Dirs | QDir::Hidden).value(0);
    aside = home.entryList({".hnkotori.kotori-old-*"}, QDir::Dirs | QDir::Hidden).value(0);
    ASSERT_FALSE(stage.isEmpty());
    ASSERT_FALSE(aside.isEmpty());
    ASSERT_TRUE(files::replacePending(folder.dataRoot()));
  }
  QString data(const QString& rel) const { return folder.dataRoot() + QLatin1Char('/') + rel; }
  QString home(const QString& rel) const { return folder.base() + QLatin1Char('/') + rel; }
  void moveToGuardAndLink(const QString& rel, const QString& name) {
    ASSERT_EQ(::rename(QFile::encodeName(home(rel)).constData(), QFile::encodeName(guard + QLatin1Char('/') + name).constData()), 0);
    ASSERT_TRUE(QFile::link(guard + QLatin1Char('/') + name, home(rel)));
  }
};

struct Replace : ::testing::Test, Shop {
  void SetUp() override { make(); }
};

}  // namespace

TEST_F(Replace, TheProgramsOwnRecordIsFollowedAndSaidAgainUntilDismissed) {
  const QByteArray text = bytesOf(record);
  EXPECT_TRUE(text.startsWith("kotori replace record 2\npurpose recovery\nstage .hnkotori.kotori-new-")) << text.data();
  EXPECT_FALSE(text.contains(QFile::encodeName(folder.base()))) << "paths are relative to the record's folder";
  EXPECT_TRUE(text.contains("\nmoves 3\n")) << text.data();

  const files::ReplaceRepair r = files::finishInterruptedReplace(folder.dataRoot());
  ASSERT_EQ(r.outcome, files::ReplaceRepair::Outcome::RolledForward) << r.message.toStdString();
  EXPECT_EQ(bytesOf(data("本店/meibo.dat")), "the backup's staff\r\n");
  EXPECT_EQ(bytesOf(data("本店/kyday.dat")), "a file the folder lacks\r\n");
  EXPECT_FALSE(QFileInfo::exists(home(stage)));
  EXPECT_FALSE(QFileInfo::exists(home(aside)));
  // Ended, but not yet said: the record stays, marked, and a start stopped
  // here says the same next time without moving anything.
  EXPECT_TRUE(QFileInfo::exists(record));
  EXPECT_FALSE(files::replacePending(folder.dataRoot()));
  const auto before = tree(folder.base());
  EXPECT_EQ(files::finishInterruptedReplace(folder.dataRoot()).outcome, files::ReplaceRepair::Outcome::RolledForward);
  EXPECT_EQ(tree(folder.base()), before);
  EXPECT_TRUE(files::dismissReplaceRecord(r));
  EXPECT_FALSE(QFileInfo::exists(record));
  EXPECT_EQ(files::finishInterruptedReplace(folder.dataRoot()).outcome, files::ReplaceRepair::Outcome::None);
}

TEST(ReplaceRecord, ARecordThatCannotBeFollowedIsRefusedWhole) {
  struct Case {
    const char* what;
    std::function<void(Shop&, QByteArray& text)> change;  // the record's text and the tree around it
    bool resign;                                             // a checksum made for the changed text
  };
  const auto swap = [](const QByteArray& from, const QByteArray& to) {
    return [from, to](Shop& t, QByteArray& text) {
      QByteArray f = from, g = to;
      f.replace("STAGE", QFile::encodeName(t.stage)).replace("ASIDE", QFile::encodeName(t.aside));
      g.replace("STAGE", QFile::encodeName(t.stage)).replace("ASIDE", QFile::encodeName(t.aside));
      g.replace("GUARD", QFile::encodeName(t.guard));
      ASSERT_TRUE(text.contains(f)) << f.data();
      text.replace(f, g);
    };
  };
  // The fields of the move line of place changed by edit.
  const auto move = [](const QByteArray& place, std::function<void(QList<QByteArray>&)> edit) {
    return [place, edit](Shop&, QByteArray& text) {
      QList<QByteArray> lines = text.split('\n');
      bool found = false;
      for (QByteArray& l : lines) {
        QList<QByteArray> f = l.split(' ');
        if (f.size() < 2 || f[0] != "move" || f[1] != place) continue;
        edit(f);
        l = f.join(' ');
        found = true;
      }
      ASSERT_TRUE(found) << place.data();
      text = lines.join('\n');
    };
  };
  const std::vector<Case> cases = {
      {"a place by its absolute path", swap(" hnkotori/misena.dat ", " GUARD/g.dat "), true},
      {"a place climbing out", swap(" hnkotori/misena.dat ASIDE/misena.dat",
                                    " hnkotori/../../guard/g.dat ASIDE/../../guard/g.dat"), true},
      {"a . component", swap(" hnkotori/misena.dat ASIDE/misena.dat", " hnkotori/./misena.dat ASIDE/./misena.dat"), true},
      {"an empty component", swap(" hnkotori/misena.dat ASIDE/misena.dat", " hnkotori//misena.dat ASIDE//misena.dat"),
       true},
      {"an empty field", swap(" hnkotori/misena.dat ", "  "), true},
      {"a link inside a place",
       [&](Shop& t, QByteArray& text) {
         ASSERT_TRUE(QFile::link(t.guard, t.data("lnk")));
         swap(" hnkotori/misena.dat ASIDE/misena.dat", " hnkotori/lnk/g.dat ASIDE/lnk/g.dat")(t, text);
       },
       true},
      {"the data folder as the stage", swap("stage STAGE\n", "stage hnkotori\n"), true},
      {"the backup as the aside folder", swap("aside ASIDE\n", "aside hnkotoribu\n"), true},
      {"the folder above as the stage", swap("stage STAGE\n", "stage ..\n"), true},
      {"the record's folder as the aside folder", swap("aside ASIDE\n", "aside .\n"), true},
      {"a sibling as the stage",
       [&](Shop& t, QByteArray& text) {
         put(t.home("other/misena.dat"), "another folder\r\n");
         swap("stage STAGE\n", "stage other\n")(t, text);
       },
       true},
      {"a stage that is a link", [](Shop& t, QByteArray&) { t.moveToGuardAndLink(t.stage, "stage"); }, false},
      {"an aside folder that is a link", [](Shop& t, QByteArray&) { t.moveToGuardAndLink(t.aside, "aside"); },
       false},
      {"a place name changed", swap("hnkotori/misena.dat ASIDE/misena.dat", "hnkotori/misenb.dat ASIDE/misenb.dat"),
       true},
      {"a place name changed, its checksum not", swap("hnkotori/misena.dat", "hnkotori/misenb.dat"), false},
      {"its move lines gone",
       [](Shop&, QByteArray& text) {
         QList<QByteArray> lines = text.split('\n');
         lines.removeIf([](const QByteArray& l) { return l.startsWith("move "); });
         text = lines.join('\n');
       },
       false},
      {"its move lines gone, signed again",
       [](Shop&, QByteArray& text) {
         QList<QByteArray> lines = text.split('\n');
         lines.removeIf([](const QByteArray& l) { return l.startsWith("move "); });
         text = lines.join('\n');
       },
       true},
      {"a removal that keeps nothing aside",
       move(QByteArray("hnkotori/") + QFile::encodeName(QStringLiteral("本店/kyday.dat")).toPercentEncoding("/"),
            [](QList<QByteArray>& f) {
              for (const int i : {3, 7, 8, 9}) f[i] = "-";
            }),
       true},
      {"a removal that names a new copy", move("hnkotori/misena.dat", [](QList<QByteArray>& f) { f[3] = "-"; }), true},
      {"a removal of a folder",
       move("hnkotori/misena.dat",
            [](QList<QByteArray>& f) {
              for (const int i : {3, 5, 6, 7, 8, 9}) f[i] = "-";
            }),
       true},
      {"a removal whose place holds another file",
       [&](Shop& t, QByteArray& text) {
         move("hnkotori/misena.dat", [](QList<QByteArray>& f) {
           for (const int i : {3, 7, 8, 9}) f[i] = "-";
         })(t, text);
         put(t.data("misena.dat"), "changed since the record was written\r\n");
       },
       true},
      {"a record that is a link",
       [](Shop& t, QByteArray&) { t.moveToGuardAndLink(".hnkotori.kotori-replace", "record"); }, false},
      {"a record cut short", [](Shop&, QByteArray& text) { text.truncate(text.size() / 2); }, false},
      {"a FIFO",
       [](Shop& t, QByteArray& text) {
         text.clear();
         ASSERT_TRUE(QFile::remove(t.record));
         ASSERT_EQ(::mkfifo(QFile::encodeName(t.record).constData(), 0644), 0);
       },
       false},
      {"a folder",
       [](Shop& t, QByteArray& text) {
         text.clear();
         ASSERT_TRUE(QFile::remove(t.record));
         ASSERT_TRUE(QDir().mkdir(t.record));
       },
       false},
      {"a record of 3 GB",
       [](Shop& t, QByteArray& text) {
         text.clear();
         ASSERT_TRUE(QFile(t.record).resize(qint64(3) << 30));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop t;  // a fresh tree for each record
    t.make();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QByteArray text = bytesOf(t.record);
    c.change(t, text);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (!text.isEmpty()) {
      if (c.resign) text = resigned(text);
      QFile f(t.record);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(text);
    }
    const auto guarded = tree(t.guard);
    const auto shop = tree(t.folder.base());
    const files::LeftoverSweep s = files::claimDataFolder(t.folder, true);
    ASSERT_TRUE(s.claimed);
    EXPECT_EQ(s.repair.outcome, files::ReplaceRepair::Outcome::Refused);
    EXPECT_FALSE(s.repair.message.isEmpty());
    EXPECT_EQ(s.repair.record, t.record);
    EXPECT_EQ(tree(t.guard), guarded);
    EXPECT_EQ(tree(t.folder.base()), shop);  // nothing moved or removed, the stage and aside folders kept
    EXPECT_TRUE(files::replacePending(t.folder.dataRoot()));

    // Set aside, the folder is used as it stands; the folders the record
    // may name stay beside it while it is there.
    const QString setAside = files::setReplaceRecordAside(s.repair);
    ASSERT_TRUE(setAside.startsWith(t.record + ".refused-")) << setAside.toStdString();
    EXPECT_FALSE(files::replacePending(t.folder.dataRoot()));
    files::claimDataFolder(t.folder, true);
    auto expected = shop;
    expected.insert(QFileInfo(setAside).fileName(), expected.take(".hnkotori.kotori-replace"));
    EXPECT_EQ(tree(t.folder.base()), expected);
    EXPECT_EQ(tree(t.guard), guarded);
  }
}
