// The record of a replace cut short is outside input: the start follows it
// only when it is the program's own record whole and every path it names
// lies inside the data folder or that replace's own stage and aside folders,
// reached without a link. Any other record is refused whole: nothing outside
// the folder changes and the folder loses nothing.
#include "files/replacerecord.h"

#include "backup/exchange.h"
#include "files/attendance.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/exportfiles.h"
#include "files/foldercopy.h"
#include "files/idcounters.h"
#include "files/leftovers.h"
#include "files/options.h"
#include "ui/scripteddialogs.h"

#include "killed_support.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kotori;
using Purpose = kotori::files::FolderCopyOptions::Purpose;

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
      {"a department folder replaced by an empty folder of the stage",
       [&](Shop& t, QByteArray& text) {
         ASSERT_TRUE(QDir().mkdir(t.home(t.stage + "/empty")));
         struct stat dept {}, empty {};
         ASSERT_EQ(::lstat(QFile::encodeName(t.data("本店")).constData(), &dept), 0);
         ASSERT_EQ(::lstat(QFile::encodeName(t.home(t.stage + "/empty")).constData(), &empty), 0);
         QList<QByteArray> lines = text.split('\n');
         lines.removeIf([](const QByteArray& l) { return l.startsWith("move "); });
         const QByteArray dir = QFile::encodeName(QStringLiteral("本店")).toPercentEncoding("/");
         lines.insert(4, "move hnkotori/" + dir + ' ' + QFile::encodeName(t.aside) + '/' + dir + ' ' +
                             QFile::encodeName(t.stage) + "/empty " + QByteArray::number(qulonglong(dept.st_ino)) +
                             " - - " + QByteArray::number(qulonglong(empty.st_ino)) + " - -");
         text = lines.join('\n').replace("\nmoves 3\n", "\nmoves 1\n");
       },
       true},
      {"a recovery that removes the staff",
       move(QByteArray("hnkotori/") + QFile::encodeName(QStringLiteral("本店/meibo.dat")).toPercentEncoding("/"),
            [](QList<QByteArray>& f) {
              for (const int i : {3, 7, 8, 9}) f[i] = "-";
            }),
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

namespace {

// A replace the copier makes, on trees drawn from seed: a recovery of the
// data folder, an import of one department, or an export onto a medium that
// holds an earlier export's months. Its record as the copier writes it,
// read once it is written (the run killed there), and the name of the
// folder it is for.
struct WrittenRecord {
  Purpose purpose = Purpose::Recovery;
  QByteArray text;
  QByteArray name = "hnkotori";
  QString scene;  // what was drawn, for the failing case
};

WrittenRecord writtenRecord(unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  const QStringList depts{QStringLiteral("本店"), QStringLiteral("駅前店"), QStringLiteral("Ekimae")};
  const QStringList names{"meibo.dat", "kyday.dat", "sif20076.dat", "mt20075.dat", "20076u.dat", "200612kt.dat",
                          "kkd20071.dat"};
  WrittenRecord out;
  out.purpose = Purpose(pick(3));
  QTemporaryDir dir;
  const QString home = dir.filePath("home/hnkotori"), usb = dir.filePath("usb/hnkotori");
  QSet<QString> drawn;  // by folder and name in any case: the lookup finds one of each
  const auto draw = [&](const QString& root, const QString& dept, int n, const char* text) {
    for (int i = 0; i < n; ++i) {
      QString name = names[pick(names.size())];
      if (drawn.contains(root + '/' + dept + '/' + name)) continue;
      drawn.insert(root + '/' + dept + '/' + name);
      if (pick(4) == 0) name = name.toUpper();  // written on Windows
      put(root + '/' + dept + '/' + name, QByteArray(text) + QByteArray::number(pick(1000)) + "\r\n");
      out.scene += QStringLiteral(" %1/%2/%3").arg(QFileInfo(root).path().section('/', -1), dept, name);
    }
  };
  files::FolderCopyOptions options;
  options.allOrNothing = true;
  options.flushToDisk = false;
  options.purpose = out.purpose;
  QString source, target;
  const QString dept = depts[pick(depts.size())];
  switch (out.purpose) {
    case Purpose::Recovery:
      put(home + "/misena.dat", "the shop's departments\r\n");
      for (const QString& d : depts) {
        if (pick(2)) draw(home, d, 1 + pick(3), "the shop's ");
        if (pick(2)) draw(usb, d, 1 + pick(3), "the backup's ");
      }
      put(usb + "/misena.dat", "the backup's departments\r\n");
      if (pick(2)) draw(usb, dept + "/sub", 1 + pick(2), "a deeper ");
      source = usb;
      target = home;
      break;
    case Purpose::Import:
      draw(home, dept, 1 + pick(3), "the parent's ");
      draw(usb, dept, 1 + pick(4), "the child's ");
      source = usb + '/' + dept;
      target = home + '/' + dept;
      options.stageBeside = home;
      options.filter = [](const QString&, bool isFolder) { return !isFolder; };
      break;
    case Purpose::Export:
      draw(home, dept, 1 + pick(4), "the parent's ");
      put(home + "/misena.dat", "the shop's departments\r\n");
      if (pick(2)) {
        draw(usb, dept, 1 + pick(3), "an earlier export's ");
        const QStringList left = QDir(usb + '/' + dept).entryList(QDir::Files);
        for (const QString& f : left)
          if (pick(2)) options.removedFiles << dept + '/' + f;
      }
      put(usb + "/misena.dat", "last month's departments\r\n");
      // The export makes the medium's department folder before it copies.
      EXPECT_TRUE(QDir().mkpath(usb + '/' + dept));
      options.extraFiles.push_back({"kakidasi.dat", "the export's mark\r\n"});
      source = home;
      target = usb;
      options.filter = [dept](const QString& rel, bool isFolder) { return isFolder ? rel == dept : true; };
      break;
  }
  EXPECT_TRUE(kotori::testing::killedAtStep(0, [&] { files::FolderCopier(source, target, options).run(); }))
      << out.scene.toStdString();
  out.text = bytesOf(files::replaceRecordPath(QFileInfo(target).fileName() == "hnkotori" ? target : home));
  return out;
}

// The record's text again for r, its count of moves and its checksum made
// anew.
QByteArray textOf(const files::ReplaceRecord& r) { return files::replaceRecordText(r); }

}  // namespace

// Every record the reader accepts is one the copier could have written:
// each record the copier writes reads back, and each change that takes a
// move out of the copier's shapes for the record's purpose (a folder
// replaced, a file turned into a folder, a removal outside an export or of
// what is no month file, a copy bound for another place, a move inside a
// folder the record makes, an import reaching another department) is
// refused, its count and checksum made anew; a change the copier could have
// written (other contents, fewer moves) still reads.
TEST(ReplaceRecord, EveryRecordReadIsOneTheCopierCouldHaveWritten) {
  using files::ReplaceMove;
  using files::ReplaceRecord;
  using Change = std::function<bool(ReplaceRecord&, std::mt19937&)>;  // false: not applicable
  const auto anyMove = [](ReplaceRecord& r, std::mt19937& rng, const std::function<bool(const ReplaceMove&)>& which)
      -> ReplaceMove* {
    std::vector<ReplaceMove*> fit;
    for (ReplaceMove& m : r.moves)
      if (which(m)) fit.push_back(&m);
    return fit.empty() ? nullptr : fit[rng() % fit.size()];
  };
  const auto replacing = [](const ReplaceMove& m) { return !m.aside.isEmpty() && !m.removes(); };
  const auto comps = [](const QByteArray& p) { return p.split('/'); };
  struct Mutation {
    const char* what;
    bool writable;  // the copier could have written the changed record
    Change change;
  };
  const std::vector<Mutation> mutations = {
      {"a replaced file made a folder", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         ReplaceMove* m = anyMove(r, rng, [](const ReplaceMove& m) { return !m.aside.isEmpty(); });
         if (!m) return false;
         m->old.size = -1;
         m->old.sha256.clear();
         return true;
       }},
      {"a department folder replaced by a folder of the stage", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         ReplaceMove* m = anyMove(r, rng, replacing);
         if (!m) return false;
         const QList<QByteArray> place = comps(m->place);
         if (place.size() < 3) return false;
         m->place = place[0] + '/' + place[1];
         m->aside = r.aside + '/' + place[1];
         m->fresh = r.stage + '/' + place[1];
         m->old = {m->old.inode, -1, {}};
         m->made = {m->made.inode, -1, {}};
         r.moves.erase(std::remove_if(r.moves.begin(), r.moves.end(),
                                      [&](const ReplaceMove& o) { return &o != m && o.place.startsWith(m->place + '/'); }),
                       r.moves.end());
         return true;
       }},
      {"a file replaced by a folder", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         ReplaceMove* m = anyMove(r, rng, replacing);
         if (!m) return false;
         m->made = {m->made.inode, -1, {}};
         return true;
       }},
      {"a replaced file removed", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         if (r.purpose == Purpose::Export) return false;
         ReplaceMove* m = anyMove(r, rng, replacing);
         if (!m) return false;
         m->fresh.clear();
         m->made = {};
         return true;
       }},
      {"an export removing what is no month file", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         if (r.purpose != Purpose::Export) return false;
         ReplaceMove* m = anyMove(r, rng, [&](const ReplaceMove& m) {
           const QList<QByteArray> p = comps(m.place);
           return replacing(m) && (p.size() != 3 || !files::isMonthFileName(QFile::decodeName(p.last())));
         });
         if (!m) return false;
         m->fresh.clear();
         m->made = {};
         return true;
       }},
      {"an import's removal", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         r.purpose = Purpose::Import;
         return anyMove(r, rng, [](const ReplaceMove& m) { return m.removes(); }) != nullptr;
       }},
      {"a copy bound for another place", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         ReplaceMove* m = anyMove(r, rng, [](const ReplaceMove& m) { return !m.removes(); });
         if (!m) return false;
         m->fresh += "x";
         return true;
       }},
      {"a move inside a folder the record makes", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         ReplaceMove* m = anyMove(r, rng, [](const ReplaceMove& m) { return !m.removes() && m.made.folder(); });
         if (!m) return false;
         ReplaceMove inner = *m;
         inner.place += "/meibo.dat";
         inner.fresh += "/meibo.dat";
         inner.made = {inner.made.inode + 1, 3, QByteArray(32, 'k')};
         r.moves.push_back(inner);
         return true;
       }},
      {"an import reaching another department", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         if (r.purpose != Purpose::Import || r.moves.size() < 2) return false;
         ReplaceMove* m = anyMove(r, rng, [](const ReplaceMove&) { return true; });
         QList<QByteArray> p = comps(m->place);
         p[1] += "2";
         m->place = p.join('/');
         if (!m->aside.isEmpty()) m->aside = r.aside + m->place.mid(p[0].size());
         return true;
       }},
      {"an import bringing a copy from a folder of the stage", false,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         if (r.purpose != Purpose::Import) return false;
         ReplaceMove* m = anyMove(r, rng, [](const ReplaceMove&) { return true; });
         if (m->removes()) return false;
         const QList<QByteArray> p = comps(m->place);
         m->place = p[0] + '/' + p[1] + "/sub/" + p[2];
         m->fresh = r.stage + "/sub/" + p[2];
         if (!m->aside.isEmpty()) m->aside = r.aside + m->place.mid(p[0].size());
         return true;
       }},
      {"other contents and numbers", true,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         ReplaceMove* m = anyMove(r, rng, [](const ReplaceMove& m) { return !m.removes() && !m.made.folder(); });
         if (!m) return false;
         m->made.inode += 7;
         m->made.size += 1;
         m->made.sha256[0] = char(m->made.sha256[0] ^ 1);
         return true;
       }},
      {"fewer moves", true,
       [&](ReplaceRecord& r, std::mt19937& rng) {
         if (r.moves.size() < 2) return false;
         r.moves.erase(r.moves.begin() + std::ptrdiff_t(rng() % r.moves.size()));
         return true;
       }},
  };
  std::vector<int> applied(mutations.size(), 0);
  for (unsigned seed = 1; seed <= 48; ++seed) {
    const WrittenRecord written = writtenRecord(seed);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const std::string shown = "seed " + std::to_string(seed) + ":" + written.scene.toStdString() + "\n" +
                              written.text.toStdString();
    ReplaceRecord read;
    ASSERT_EQ(files::parseReplaceRecord(written.text, written.name, read), QString()) << shown;
    ASSERT_EQ(read.purpose, written.purpose) << shown;
    ASSERT_EQ(textOf(read), written.text) << shown;
    for (std::size_t i = 0; i < mutations.size(); ++i) {
      std::mt19937 rng(seed * 131 + unsigned(i));
      ReplaceRecord changed = read;
      if (!mutations[i].change(changed, rng)) continue;
      ++applied[i];
      const QByteArray text = textOf(changed);
      ReplaceRecord again;
      const QString why = files::parseReplaceRecord(text, written.name, again);
      EXPECT_EQ(why.isEmpty(), mutations[i].writable)
          << mutations[i].what << " (" << why.toStdString() << ")\n" << shown << "changed to\n" << text.toStdString();
    }
  }
  // Every change met a record it applies to.
  for (std::size_t i = 0; i < mutations.size(); ++i) EXPECT_GT(applied[i], 0) << mutations[i].what;
}


namespace {

// Says yes (or OK) to every question of the export: whatever the medium
// holds, the export goes on, as a user who agrees to everything would.
class YesToAll : public ui::ScriptedDialogs {
 public:
  Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon, int def,
                 Escape escape) override {
    ScriptedDialogs::message(text, title, buttons, icon, def, escape);
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
  }
};

QByteArray attendanceOf(int employee, int day) {
  files::AttendanceMonth month;
  files::AttendanceRow row;
  row.employeeId = std::int16_t(employee);
  row.days[std::size_t(day - 1)].clockInHour = 9;
  month.rows.push_back(row);
  QTemporaryDir d;
  const QString path = d.filePath("sif.dat");
  EXPECT_TRUE(files::writeAttendanceMonth(path, month).ok);
  return bytesOf(path);
}

// A parent that exports one of its three departments onto a medium today,
// drawn from seed: which root files and which months around today it
// holds (some named in capitals, as copied from Windows), for the
// department and for another, and a medium that is new, holds an earlier
// export of some months ago, or holds besides that a note, a folder of the
// user's and the child's work of this month, which the parent lacks.
struct ExportScene {
  QTemporaryDir dir;
  files::SharedState shared;
  QString usb;
  int dept = 0;
  QDate today = QDate::currentDate();
  QString childWork;  // in the medium's department folder, or empty
  std::string scene;  // what was drawn, for the failing case

  QString deptName() const { return shared.depts.names[dept]; }
  QString mediumRoot() const { return files::DataFolder(usb).dataRoot(); }
  QString record() const { return files::replaceRecordPath(mediumRoot()); }

  backup::ExchangeOutcome exportOn(const QDate& day) const {
    YesToAll dialogs;
    const int chosen = dept;
    return backup::exportForChild(shared, dialogs, {usb, {}, day, QTime(10, 0)},
                                  [chosen](const files::DeptList&) { return std::optional<int>(chosen); });
  }

  void draw(unsigned seed) {
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    shared.folder = files::DataFolder(dir.filePath("home"));
    ASSERT_TRUE(shared.folder.ensureTree());
    for (const char* name : {"本店", "駅前店", "Ekimae"}) {
      files::DeptRecord d;
      d.name = QString::fromUtf8(name);
      d.id = std::int32_t(shared.depts.records.size() + 1) * 2;
      shared.depts.records.push_back(d);
    }
    files::buildSharedLists(shared.depts);
    ASSERT_TRUE(files::writeDeptList(shared.folder, shared.depts).ok);
    for (const QString& name : shared.depts.names) ASSERT_TRUE(shared.folder.ensureDeptFolder(name));
    dept = pick(3);
    scene = "department " + deptName().toStdString() + ";";
    if (pick(2)) {
      shared.idCounters.employee = 20;
      ASSERT_TRUE(files::writeIdCounters(shared.folder, shared.idCounters).ok);
      scene += " ttid.dat";
    }
    if (pick(2)) {
      ASSERT_TRUE(files::writeOptions(shared.folder, files::OptionSet{}).ok);
      scene += " opt.dat";
    }
    if (pick(2)) {
      files::EmployeeTable staff;
      files::EmployeeRecord e;
      e.id = 7;
      e.name = QStringLiteral("鈴木 花子");
      staff.employees = {e};
      ASSERT_TRUE(files::writeEmployees(shared.folder, deptName(), staff).ok);
      scene += " meibo.dat";
    }
    for (int k = -5; k <= 2; ++k) {
      const QDate month = today.addMonths(k);
      for (const int d : {dept, (dept + 1) % 3}) {
        if (!pick(2)) continue;
        QString name = files::monthFileName(QStringLiteral("sif"), month.year(), month.month(), QStringLiteral(".dat"));
        if (pick(4) == 0) name = name.toUpper();
        put(shared.folder.dataRoot() + '/' + shared.depts.names[d] + '/' + name, attendanceOf(7, 1 + pick(28)));
        scene += ' ' + shared.depts.names[d].toStdString() + '/' + name.toStdString();
      }
    }
    usb = dir.filePath("media/USB");
    ASSERT_TRUE(QDir().mkpath(usb));
    const int medium = pick(3);
    if (medium == 0) {
      scene += "; a new medium";
      return;
    }
    const int ago = 1 + pick(4);
    scene += "; the medium exported " + std::to_string(ago) + " months ago";
    ASSERT_EQ(exportOn(today.addMonths(-ago)), backup::ExchangeOutcome::Done) << scene;
    if (medium == 2) {
      const QString onMedium = mediumRoot() + '/' + deptName() + '/';
      put(onMedium + QStringLiteral("メモ.txt"), "the user's note\r\n");
      put(onMedium + QStringLiteral("sub/x.dat"), "the user's folder\r\n");
      childWork = files::monthFileName({}, today.year(), today.month(), QStringLiteral("kt.dat"));
      put(onMedium + childWork, "the child's transfers of this month\r\n");
      scene += ", a note, a folder and the child's " + childWork.toStdString();
    }
  }
};

// The shapes of an export's record the export does not write, each made
// from a record it wrote (r, for the department folder dept as the record
// names it) and refused whole; and changes it could have written, read.
struct Shape {
  std::string what;
  bool written;  // the export could have written the changed record
  std::function<bool(files::ReplaceRecord&)> change;  // false: not applicable to this record
};

std::vector<Shape> exportShapes(const files::ReplaceRecord& read, const QByteArray& dept, const QDate& today) {
  using files::ReplaceMove;
  using files::ReplaceRecord;
  const QByteArray name = "hnkotori";
  // A move of the path rel below the medium's data folder: 'a' adds a file,
  // 'r' replaces one, 'x' removes one, 'f' makes a folder.
  const auto move = [name, &read](const QByteArray& rel, char kind) {
    ReplaceMove m;
    m.place = name + '/' + rel;
    if (kind == 'r' || kind == 'x') {
      m.aside = read.aside + '/' + rel;
      m.old = {4711, 5, QByteArray(32, 'o')};
    }
    if (kind != 'x') m.fresh = read.stage + '/' + rel;
    if (kind == 'a' || kind == 'r') m.made = {4712, 5, QByteArray(32, 'n')};
    if (kind == 'f') m.made = {4713, -1, {}};
    return m;
  };
  const auto add = [](ReplaceRecord& r, const ReplaceMove& m) {
    for (const ReplaceMove& o : r.moves)
      if (o.place == m.place) return false;
    r.moves.push_back(m);
    return true;
  };
  // A removal of what the record brings takes the place of that move.
  const auto removal = [](ReplaceRecord& r, const ReplaceMove& m) {
    for (ReplaceMove& o : r.moves)
      if (o.place == m.place) {
        o = m;
        return true;
      }
    r.moves.push_back(m);
    return true;
  };
  const auto enc = [](const QString& s) { return QFile::encodeName(s); };
  // The first move of a file in the department folder, brought or removed.
  const auto inDept = [](ReplaceRecord& r) -> ReplaceMove* {
    for (ReplaceMove& m : r.moves)
      if (m.place.count('/') == 2) return &m;
    return nullptr;
  };
  // Moves m to the path rel below the data folder, its aside and its copy
  // with it.
  const auto rehome = [name, &read](ReplaceMove& m, const QByteArray& rel) {
    m.place = name + '/' + rel;
    if (!m.aside.isEmpty()) m.aside = read.aside + '/' + rel;
    if (!m.removes()) m.fresh = read.stage + '/' + rel;
  };
  const auto monthName = [&](int offset, int kind) {
    const QDate m = today.addMonths(offset);
    return enc(backup::monthFileNames({m.year(), m.month()})[kind]);
  };
  const QByteArray old = monthName(-14, 0);  // a month the export no longer sends
  std::vector<Shape> shapes;

  // Removals of each kind of month file: only of a month before the four
  // the export sends; never this month's, nor one it sends or a later one.
  for (int kind = 0; kind < 9; ++kind)
    for (const int offset : {-14, -3, -2, -1, 0, 1, 2, 13}) {
      const QByteArray file = monthName(offset, kind);
      shapes.push_back({"a removal of " + file.toStdString() + " (" + std::to_string(offset) + " months)",
                        offset <= -3, [=](ReplaceRecord& r) { return removal(r, move(dept + '/' + file, 'x')); }});
    }
  // Removals of what the export never removes.
  for (const char* rel : {"DEPT/meibo.dat", "DEPT/kyday.dat", "DEPT/kiroku20071.dat", "DEPT/メモ.txt", "DEPT/sif200706.dat",
                          "DEPT/sif200713.dat", "DEPT/200799u.dat", "misena.dat", "kakidasi.dat", "ttid.dat"}) {
    const QByteArray path = QByteArray(rel).replace("DEPT", dept);
    shapes.push_back({"a removal of " + path.toStdString(), false,
                      [=](ReplaceRecord& r) { return removal(r, move(path, 'x')); }});
  }
  // Files brought: the root files, the masters and months it may send, the
  // stamp logs of those months, its mark; never another root file, another
  // department file or a month later than the next.
  const std::vector<std::pair<QByteArray, bool>> brought = {
      {"GKitem.dat", true},          {"SITEM.DAT", true},          {"KAKIDASI.DAT", false},
      {"passw.dat", false},          {"kore.dat", false},         {"tcdt.dat", false},
      {"siire.dat", false},          {"DEPT/kyday.dat", true},    {"DEPT/KINMU.DAT", true},
      {"DEPT/" + monthName(0, 3), true}, {"DEPT/" + monthName(1, 8), true}, {"DEPT/" + monthName(-14, 2), true},
      {"DEPT/" + monthName(2, 0), false}, {"DEPT/" + monthName(13, 5), false}, {"DEPT/kouza.dat", false},
      {"DEPT/kiroku" + monthName(0, 0).mid(0, monthName(0, 0).indexOf('.')) + ".dat", true},
      {"DEPT/kiroku" + monthName(2, 0).mid(0, monthName(2, 0).indexOf('.')) + ".dat", false},
      {"DEPT/sif200706.dat", false}, {"DEPT/misena.dat", false}};
  for (const auto& [rel, written] : brought) {
    const QByteArray path = QByteArray(rel).replace("DEPT", dept);
    for (const char kind : {'a', 'r'})
      shapes.push_back({std::string(kind == 'a' ? "an added " : "a replaced ") + path.toStdString(), written,
                        [=](ReplaceRecord& r) { return add(r, move(path, kind)); }});
  }
  // A second department, however it is reached.
  for (const QByteArray& other : {enc(QStringLiteral("駅前店")) == dept ? enc(QStringLiteral("本店")) : enc(QStringLiteral("駅前店")),
                                  dept + "2", QByteArray("data")}) {
    const std::string to = " in " + other.toStdString();
    shapes.push_back({"one of the department's files moved" + to, false, [=](ReplaceRecord& r) {
                        ReplaceMove* m = inDept(r);
                        // Another of the department's files stays where it is.
                        if (!m || std::count_if(r.moves.begin(), r.moves.end(),
                                                [](const ReplaceMove& o) { return o.place.count('/') == 2; }) < 2)
                          return false;
                        rehome(*m, other + '/' + m->place.split('/').last());
                        return true;
                      }});
    shapes.push_back({"a master added" + to, false,
                      [=](ReplaceRecord& r) { return add(r, move(other + "/meibo.dat", 'a')); }});
    shapes.push_back({"an old month removed" + to, false,
                      [=](ReplaceRecord& r) { return add(r, move(other + '/' + old, 'x')); }});
  }
  // Folders at each depth below the department folder, and below the
  // medium's data folder.
  for (int depth = 1; depth <= 3; ++depth) {
    QByteArray folders;
    for (int i = 0; i < depth; ++i) folders += "sub" + QByteArray::number(i) + '/';
    const std::string at = " " + std::to_string(depth) + " down";
    shapes.push_back({"a department file" + at, false, [=](ReplaceRecord& r) {
                        ReplaceMove* m = inDept(r);
                        if (!m) return false;
                        rehome(*m, dept + '/' + folders + m->place.split('/').last());
                        return true;
                      }});
    shapes.push_back({"an old month removed" + at, false,
                      [=](ReplaceRecord& r) { return add(r, move(dept + '/' + folders + old, 'x')); }});
    shapes.push_back({"a master added" + at, false,
                      [=](ReplaceRecord& r) { return add(r, move(dept + '/' + folders + "meibo.dat", 'a')); }});
    shapes.push_back({"a root file" + at + " the data folder", false,
                      [=](ReplaceRecord& r) { return add(r, move(folders + "misena.dat", 'r')); }});
  }
  // Folders made: the export makes its department folder before it copies.
  shapes.push_back({"the department folder made, its files in it", false, [=](ReplaceRecord& r) {
                      r.moves.erase(std::remove_if(r.moves.begin(), r.moves.end(),
                                                   [&](const ReplaceMove& m) { return m.place.count('/') == 2; }),
                                    r.moves.end());
                      return add(r, move(dept, 'f'));
                    }});
  shapes.push_back({"the department folder named as made beside its files", false,
                    [=](ReplaceRecord& r) { return add(r, move(dept, 'f')); }});
  shapes.push_back({"a folder made in the department", false,
                    [=](ReplaceRecord& r) { return add(r, move(dept + "/sub", 'f')); }});
  shapes.push_back({"another department's folder made", false,
                    [=](ReplaceRecord& r) { return add(r, move(dept + "2", 'f')); }});
  // Mixes: a change the export could have written with one it could not.
  shapes.push_back({"an old month and this month removed", false, [=](ReplaceRecord& r) {
                      return add(r, move(dept + '/' + old, 'x')) && add(r, move(dept + '/' + monthName(0, 6), 'x'));
                    }});
  shapes.push_back({"an old month removed here and in another department", false, [=](ReplaceRecord& r) {
                      return add(r, move(dept + '/' + old, 'x')) && add(r, move(dept + "2/" + old, 'x'));
                    }});
  shapes.push_back({"an old month removed and a master one down", false, [=](ReplaceRecord& r) {
                      return add(r, move(dept + '/' + old, 'x')) && add(r, move(dept + "/sub/meibo.dat", 'a'));
                    }});
  shapes.push_back({"an old month removed and this month brought", true, [=](ReplaceRecord& r) {
                      return add(r, move(dept + '/' + old, 'x')) && add(r, move(dept + '/' + monthName(0, 0), 'a'));
                    }});
  // What the export writes otherwise.
  shapes.push_back({"fewer moves", true, [](ReplaceRecord& r) {
                      if (r.moves.size() < 2) return false;
                      r.moves.pop_back();
                      return true;
                    }});
  shapes.push_back({"other contents", true, [](ReplaceRecord& r) {
                      for (ReplaceMove& m : r.moves)
                        if (!m.removes()) {
                          m.made.size += 1;
                          m.made.sha256[0] = char(m.made.sha256[0] ^ 1);
                          return true;
                        }
                      return false;
                    }});
  return shapes;
}

}  // namespace

// An export's record is followed exactly in the shapes the export writes.
// Each record the real export writes, stopped after each of its steps,
// reads and is ended; every shape it does not write, made from it (a
// second department, a file or a folder at any depth, a folder made, a
// removal of any month it still sends, this month's above all, or of what
// is no month file, a file it never sends, and mixes of these with what it
// writes), is refused whole on the medium: nothing moves, nothing goes.
// Whole, the export takes away only the months it no longer sends, and
// keeps the child's work of this month that the parent lacks.
TEST(ReplaceRecord, AnExportsRecordIsFollowedOnlyInTheShapesTheExportWrites) {
  std::vector<int> applied;
  std::vector<std::string> named;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    ExportScene s;
    s.draw(seed);
    ASSERT_FALSE(::testing::Test::HasFatalFailure()) << s.scene;
    const std::string scene = "seed " + std::to_string(seed) + ": " + s.scene;
    const QString saved = s.dir.filePath("media/saved");
    ASSERT_TRUE(files::FolderCopier(s.usb, saved).run().ok()) << scene;
    int stop = 0;
    for (;; ++stop) {
      ASSERT_TRUE(QDir(s.usb).removeRecursively());
      ASSERT_TRUE(files::FolderCopier(saved, s.usb).run().ok());
      if (!kotori::testing::killedAtStep(stop, [&] { s.exportOn(s.today); })) break;
      const QByteArray text = bytesOf(s.record());
      if (text.isEmpty()) continue;  // stopped once the record had gone
      const std::string shown = scene + "\nstopped at step " + std::to_string(stop) + ", the record:\n" +
                                text.toStdString();
      files::ReplaceRecord read;
      ASSERT_EQ(files::readReplaceRecord(QFile::encodeName(s.record()), read), QString()) << shown;
      ASSERT_EQ(read.purpose, Purpose::Export) << shown;
      if (stop == 0) {
        QByteArray dept = QFile::encodeName(s.deptName());
        for (const files::ReplaceMove& m : read.moves)
          if (m.place.count('/') == 2) dept = m.place.split('/')[1];
        const std::vector<Shape> shapes = exportShapes(read, dept, s.today);
        applied.resize(shapes.size());
        named.resize(shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i) {
          const Shape& shape = shapes[i];
          files::ReplaceRecord changed = read;
          if (!shape.change(changed)) continue;
          ++applied[i];
          named[i] = shape.what;
          const QByteArray other = files::replaceRecordText(changed);
          files::ReplaceRecord again;
          const QString why = files::parseReplaceRecord(other, "hnkotori", again, s.today);
          EXPECT_EQ(why.isEmpty(), shape.written)
              << shape.what << " (" << why.toStdString() << ")\n" << shown << "changed to\n" << other.toStdString();
          if (shape.written || why.isEmpty()) continue;
          // On the medium the export left, the record is refused whole.
          {
            QFile f(s.record());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(other);
          }
          const auto before = tree(s.usb);
          const files::ReplaceRepair repair = files::finishReplaceAndClearStages(s.mediumRoot());
          EXPECT_EQ(repair.outcome, files::ReplaceRepair::Outcome::Refused)
              << shape.what << "\n" << shown << "changed to\n" << other.toStdString();
          EXPECT_EQ(tree(s.usb), before) << shape.what << "\n" << shown;
        }
        QFile f(s.record());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
      }
      const files::ReplaceRepair repair = files::finishInterruptedReplace(s.mediumRoot());
      EXPECT_TRUE(repair.outcome == files::ReplaceRepair::Outcome::RolledBack ||
                  repair.outcome == files::ReplaceRepair::Outcome::RolledForward)
          << repair.message.toStdString() << "\n" << shown;
    }
    ASSERT_GT(stop, 2) << scene;
    // Run whole (the last run): the months it no longer sends are gone, the
    // child's work of this month stays.
    const QString mediumDept = s.mediumRoot() + '/' + s.deptName();
    for (const QString& f : QDir(mediumDept).entryList(QDir::Files))
      EXPECT_FALSE(files::exportNoLongerSends(f, s.today)) << f.toStdString() << "\n" << scene;
    if (!s.childWork.isEmpty()) {
      EXPECT_TRUE(QFileInfo::exists(mediumDept + '/' + s.childWork)) << scene;
      EXPECT_TRUE(QFileInfo::exists(mediumDept + QStringLiteral("/sub/x.dat"))) << scene;
    }
    EXPECT_FALSE(QFileInfo::exists(s.record())) << scene;
  }
  // Every shape met a record it applies to.
  for (std::size_t i = 0; i < applied.size(); ++i) EXPECT_GT(applied[i], 0) << "shape " << i << " " << named[i];
}
