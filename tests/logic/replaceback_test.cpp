// The way back of a stopped replace removes only what that replace put
// there, and an end its record claims is believed only where the folder
// shows it. Over every record the copier writes (a recovery, an import and
// an export, each stopped after each of its steps, its stage kept or lost)
// and over records it never writes (a folder that stood named as made, a
// file that stood named as added, an end over a folder that does not show
// it, and mixes of them), on a disk that keeps links and inode numbers and
// on one that does not (FAT32, exFAT): nothing the folder held before the
// replace is removed or lost, and every start ends in one whole state (all
// old or all new) or refuses with the folder left as it was. A record that
// cannot be read still lets the start tell, from the stage and the aside
// folder, which files were in place.
#include "files/exportfiles.h"
#include "files/foldercopy.h"
#include "files/leftovers.h"
#include "files/replacerecord.h"

#include "exfat_support.h"
#include "killed_support.h"
#include "nolinks_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace kotori;
using files::FolderCopyOptions;
using files::ReplaceMove;
using files::ReplaceRecord;
using files::ReplaceRepair;
using Purpose = FolderCopyOptions::Purpose;
using Outcome = ReplaceRepair::Outcome;
using Tree = QMap<QString, QByteArray>;

namespace {

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry below root as it is: a folder, a link, something else, or a
// file's bytes.
Tree tree(const QString& root) {
  Tree out;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    const QString rel = QDir(root).relativeFilePath(path);
    if (S_ISLNK(st.st_mode))
      out[rel] = "link";
    else if (S_ISDIR(st.st_mode))
      out[rel] = "folder";
    else if (!S_ISREG(st.st_mode))
      out[rel] = "special";
    else
      out[rel] = bytesOf(path);
  }
  return out;
}

std::string listing(const Tree& t) {
  std::string out;
  for (auto it = t.begin(); it != t.end(); ++it)
    out += "  " + it.key().toStdString() + (it.value() == "folder" ? "/" : " = " + it.value().trimmed().toStdString()) + "\n";
  return out;
}

QByteArray enc(const QString& s) { return QFile::encodeName(s); }

// A replace drawn from seed, made in a folder of its own (below under, or
// the system's temporary folder): a recovery of the shop's data folder from
// a backup, an import of one department from a child's medium, or an export
// of one department onto a medium. The same seed draws the same trees in
// every folder.
struct Scene {
  QTemporaryDir dir;
  Purpose purpose = Purpose::Recovery;
  QString home, usb;  // the parent's data folder and the medium's
  QString source, target, dataRoot;
  FolderCopyOptions options;
  QString drawn;  // what was drawn, for a failure
  Tree before;    // of dataRoot

  explicit Scene(unsigned seed, const QString& under = {})
      : dir((under.isEmpty() ? QDir::tempPath() : under) + QStringLiteral("/replace-XXXXXX")) {
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    home = dir.filePath("home/hnkotori");
    usb = dir.filePath("usb/hnkotori");
    purpose = Purpose(seed % 3);
    const QStringList depts{QStringLiteral("本店"), QStringLiteral("駅前店"), QStringLiteral("Ekimae")};
    const QStringList names{"meibo.dat", "kyday.dat", "sif20076.dat", "mt20075.dat", "20076u.dat", "sif20074.dat",
                            "kkd20071.dat", "memo.dat"};
    int serial = 0;
    const auto draw = [&](const QString& folder, int n, const char* text) {
      QSet<QString> taken;
      for (int i = 0; i < n; ++i) {
        const QString name = names[pick(names.size())];
        if (taken.contains(name)) continue;
        taken.insert(name);
        put(folder + '/' + name, QByteArray(text) + QByteArray::number(++serial) + "\r\n");
        drawn += QStringLiteral(" %1/%2").arg(QDir(dir.path()).relativeFilePath(folder), name);
      }
    };
    options.allOrNothing = true;
    options.flushToDisk = false;
    options.purpose = purpose;
    const QString dept = depts[pick(depts.size())];
    switch (purpose) {
      case Purpose::Recovery: {
        put(home + "/misena.dat", "the shop's departments\r\n");
        put(usb + "/misena.dat", "the backup's departments\r\n");
        draw(home + '/' + dept, 2 + pick(4), "the shop's ");
        draw(usb + '/' + dept, 1 + pick(4), "the backup's ");
        // A department only the backup holds (a folder the recovery makes),
        // at times with a folder inside it.
        const QString other = depts[(depts.indexOf(dept) + 1 + pick(2)) % depts.size()];
        if (pick(3) != 0) {
          draw(usb + '/' + other, 1 + pick(3), "the backup's new ");
          if (pick(2)) draw(usb + '/' + other + "/sub", 1, "deeper ");
        } else {
          draw(home + '/' + other, 1 + pick(2), "the shop's other ");
        }
        source = usb;
        target = dataRoot = home;
        break;
      }
      case Purpose::Import:
        put(home + "/misena.dat", "the shop's departments\r\n");
        draw(home + '/' + dept, 2 + pick(4), "the parent's ");
        draw(usb + '/' + dept, 1 + pick(4), "the child's ");
        source = usb + '/' + dept;
        target = home + '/' + dept;
        dataRoot = home;
        options.stageBeside = home;
        options.filter = [](const QString&, bool isFolder) { return !isFolder; };
        break;
      case Purpose::Export: {
        put(home + "/misena.dat", "the shop's departments\r\n");
        draw(home + '/' + dept, 1 + pick(4), "the parent's ");
        draw(home + '/' + depts[(depts.indexOf(dept) + 1) % depts.size()], 1, "not sent ");
        put(usb + "/misena.dat", "last month's departments\r\n");
        if (pick(3) != 0) {
          // An earlier export's months, some of which this one no longer sends.
          draw(usb + '/' + dept, 1 + pick(4), "an earlier export's ");
          for (const QString& f : QDir(usb + '/' + dept).entryList(QDir::Files))
            if (files::isMonthFileName(f) && pick(2)) options.removedFiles << dept + '/' + f;
        }
        options.extraFiles.push_back({"kakidasi.dat", "the export's mark\r\n"});
        // The export makes the medium's department folder before it copies,
        // and sends a department's masters and months only.
        EXPECT_TRUE(QDir().mkpath(usb + '/' + dept));
        source = home;
        target = dataRoot = usb;
        options.filter = [dept](const QString& rel, bool isFolder) {
          if (isFolder) return rel == dept;
          if (!rel.contains('/')) return true;
          const QString file = rel.mid(dept.size() + 1);
          return rel.startsWith(dept + '/') &&
                 (files::deptMasterFileNames().contains(file) || files::exportMaySend(file, QDate::currentDate()));
        };
        break;
      }
    }
    before = tree(dataRoot);
  }

  QString beside() const { return QFileInfo(dataRoot).absolutePath(); }
  QString record() const { return files::replaceRecordPath(dataRoot); }
  QByteArray name() const { return "hnkotori"; }
  void run() const { files::FolderCopier(source, target, options).run(); }
  const char* road() const {
    return purpose == Purpose::Recovery ? "recovery" : purpose == Purpose::Import ? "import" : "export";
  }
};

// The steps of a scene's replace run whole, and the data folder it leaves.
struct Whole {
  int steps = 0;
  Tree after;
};

Whole wholeRun(unsigned seed, const QString& under = {}) {
  Scene s(seed, under);
  Whole w;
  w.steps = kotori::testing::placementSteps([&] { s.run(); });
  w.after = tree(s.dataRoot);
  return w;
}

// A record the copier does not write, made from one it wrote for a replace
// stopped in scene: false where it does not apply.
using Forgery = std::function<bool(const Scene&, ReplaceRecord&, std::mt19937&)>;

ReplaceMove* anyMove(ReplaceRecord& r, std::mt19937& rng, const std::function<bool(const ReplaceMove&)>& which) {
  std::vector<ReplaceMove*> fit;
  for (ReplaceMove& m : r.moves)
    if (which(m)) fit.push_back(&m);
  return fit.empty() ? nullptr : fit[rng() % fit.size()];
}

// The identity the copier's own file operations give what stands at path.
files::FileIdentity identityOf(const QString& path) {
  return files::identityAt(enc(path)).value_or(files::FileIdentity{});
}

// The department folders the data folder held before the replace.
QStringList departments(const Scene& s) {
  QStringList out;
  for (auto it = s.before.begin(); it != s.before.end(); ++it)
    if (it.value() == "folder" && !it.key().contains('/')) out << it.key();
  return out;
}

// The stage's path for a place, as the copier stages it (an import's
// department files at the stage's top).
QByteArray stagedAt(const Scene& s, const ReplaceRecord& r, const QByteArray& place) {
  const QList<QByteArray> parts = place.split('/');
  if (s.purpose == Purpose::Import) return r.stage + '/' + parts.last();
  return r.stage + place.mid(s.name().size());
}

// A department that stood named as a folder the replace made, with its own
// inode, and for what it holds the contents the stage has under its name,
// none recorded, or other contents.
bool departmentAsMade(const Scene& s, ReplaceRecord& r, std::mt19937& rng) {
  const QStringList depts = departments(s);
  if (depts.isEmpty()) return false;
  const QString dept = depts[int(rng() % unsigned(depts.size()))];
  const QByteArray place = s.name() + '/' + enc(dept);
  r.moves.erase(std::remove_if(r.moves.begin(), r.moves.end(),
                               [&](const ReplaceMove& m) { return m.place == place || m.place.startsWith(place + '/'); }),
                r.moves.end());
  ReplaceMove m;
  m.place = place;
  m.fresh = r.stage + '/' + enc(dept);
  m.made = identityOf(s.dataRoot + '/' + dept);
  switch (rng() % 3) {
    case 0: m.made.sha256.clear(); break;  // as records were written before folders carried their contents
    case 1: m.made.sha256 = files::folderDigest(enc(s.beside()) + '/' + m.fresh); break;
    default: m.made.sha256 = QByteArray(32, char(rng() % 256)); break;
  }
  r.moves.push_back(m);
  return true;
}

// The record of the shop's report: two moves, a file added whose copy the
// stage lacks (so only the way back is open) and a department that stood
// named as made.
bool departmentEmptiedBack(const Scene& s, ReplaceRecord& r, std::mt19937& rng) {
  const QStringList depts = departments(s);
  if (depts.isEmpty()) return false;
  const QString dept = depts[int(rng() % unsigned(depts.size()))];
  const QString other = depts.size() > 1 ? depts[(depts.indexOf(dept) + 1) % depts.size()] : dept;
  r.moves.clear();
  ReplaceMove added;
  added.place = s.name() + '/' + enc(other) + "/kkd20099.dat";
  added.fresh = stagedAt(s, r, added.place);
  added.made = {12345, 19, QByteArray(32, 'k')};
  ReplaceMove made;
  made.place = s.name() + '/' + enc(dept);
  made.fresh = r.stage + '/' + enc(dept);
  made.made = identityOf(s.dataRoot + '/' + dept);
  made.made.sha256.clear();
  r.moves = {added, made};
  return true;
}

// A file the replace replaced, named as one it added where nothing stood.
bool replacedAsAdded(const Scene&, ReplaceRecord& r, std::mt19937& rng) {
  ReplaceMove* m = anyMove(r, rng, [](const ReplaceMove& m) { return !m.aside.isEmpty() && !m.removes(); });
  if (!m) return false;
  m->aside.clear();
  m->old = {};
  return true;
}

// A file that stood in the folder and that the replace did not touch, named
// as added, with its own inode and size but other contents.
bool untouchedAsAdded(const Scene& s, ReplaceRecord& r, std::mt19937& rng) {
  QSet<QByteArray> named;
  for (const ReplaceMove& m : r.moves) named.insert(m.place);
  std::vector<QString> fit;
  for (auto it = s.before.begin(); it != s.before.end(); ++it) {
    const QByteArray place = s.name() + '/' + enc(it.key());
    const int depth = int(it.key().count('/'));
    if (it.value() == "folder" || named.contains(place) || depth != 1) continue;
    if (!QFileInfo(s.dataRoot + '/' + it.key()).isFile()) continue;  // gone at the stop: not untouched
    if (s.purpose == Purpose::Import && enc(it.key()).split('/')[0] != r.moves.front().place.split('/')[1]) continue;
    fit.push_back(it.key());
  }
  if (fit.empty()) return false;
  const QString rel = fit[rng() % fit.size()];
  ReplaceMove m;
  m.place = s.name() + '/' + enc(rel);
  m.fresh = stagedAt(s, r, m.place);
  m.made = identityOf(s.dataRoot + '/' + rel);
  if (m.made.sha256.isEmpty()) return false;
  m.made.sha256[0] = char(m.made.sha256[0] ^ 0x5a);
  r.moves.push_back(m);
  return true;
}

bool doneForward(const Scene&, ReplaceRecord& r, std::mt19937&) {
  r.done = ReplaceRecord::Done::Forward;
  return true;
}

bool doneBack(const Scene&, ReplaceRecord& r, std::mt19937&) {
  r.done = ReplaceRecord::Done::Back;
  return true;
}

struct Named {
  const char* what;
  Forgery forge;  // empty: the record as the copier wrote it
};

const std::vector<Named>& records() {
  static const std::vector<Named> all = [] {
    std::vector<Named> v = {
        {"as the copier wrote it", {}},
        {"ended forward", doneForward},
        {"ended back", doneBack},
        {"a department named as made", departmentAsMade},
        {"the way back over a department named as made", departmentEmptiedBack},
        {"a replaced file named as added", replacedAsAdded},
        {"an untouched file named as added", untouchedAsAdded},
    };
    // Mixes: two of the forgeries on one record.
    const std::vector<Forgery> parts = {doneForward, doneBack, departmentAsMade, replacedAsAdded, untouchedAsAdded};
    v.push_back({"a mix of two", [parts](const Scene& s, ReplaceRecord& r, std::mt19937& rng) {
                   const std::size_t a = rng() % parts.size(), b = rng() % parts.size();
                   return parts[a](s, r, rng) && parts[b](s, r, rng);
                 }});
    return v;
  }();
  return all;
}

// One stopped replace and one record over it, ended by the next start: the
// outcome against the folder before the replace and after it whole. False
// where the record does not apply to that stop.
bool checkStart(unsigned seed, const Whole& whole, int stop, bool stageLost, const Named& named, const char* fs,
                const QString& under) {
  Scene s(seed, under);
  EXPECT_TRUE(kotori::testing::killedAtStep(stop, [&] { s.run(); })) << "seed " << seed << " stop " << stop;
  if (stageLost) {
    for (const QString& stage : QDir(s.beside()).entryList({".hnkotori.kotori-new-*"}, QDir::Dirs | QDir::Hidden)) {
      EXPECT_TRUE(QDir(s.beside() + '/' + stage).removeRecursively());
    }
  }
  const bool recorded = QFileInfo::exists(s.record());
  if (named.forge) {
    if (!recorded) return false;
    ReplaceRecord r;
    EXPECT_EQ(files::readReplaceRecord(enc(s.record()), r), QString()) << "seed " << seed << " stop " << stop;
    std::mt19937 rng(seed * 7919u + unsigned(stop) * 31u + (stageLost ? 1u : 0u));
    if (!named.forge(s, r, rng)) return false;
    put(s.record(), files::replaceRecordText(r));
  }
  const QByteArray text = bytesOf(s.record());
  const Tree atStop = tree(s.beside());
  const ReplaceRepair repair = files::finishReplaceAndClearStages(s.dataRoot);
  const Tree now = tree(s.dataRoot);
  const auto outcomeName = [](Outcome o) {
    switch (o) {
      case Outcome::None: return "none";
      case Outcome::RolledBack: return "rolled back";
      case Outcome::RolledForward: return "rolled forward";
      case Outcome::Failed: return "failed";
      case Outcome::Refused: return "refused";
    }
    return "?";
  };
  const std::string shown = std::string(fs) + ", seed " + std::to_string(seed) + " (" + s.road() + ":" +
                            s.drawn.toStdString() + "), stopped after step " + std::to_string(stop) +
                            (stageLost ? ", stage lost" : "") + ", record " + named.what + ": " +
                            outcomeName(repair.outcome) + " (" + repair.message.toStdString() + ")\nthe record:\n" +
                            text.toStdString() + "beside the folder at the stop:\n" + listing(atStop) +
                            "the folder before the replace:\n" + listing(s.before) + "the folder now:\n" + listing(now);
  switch (repair.outcome) {
    case Outcome::None:
      EXPECT_FALSE(recorded) << shown;
      EXPECT_TRUE(now == whole.after) << shown;
      break;
    case Outcome::RolledBack:
      EXPECT_TRUE(now == s.before) << shown;
      break;
    case Outcome::RolledForward:
      EXPECT_TRUE(now == whole.after) << shown;
      break;
    case Outcome::Refused:
      EXPECT_TRUE(named.forge) << shown;
      EXPECT_TRUE(tree(s.beside()) == atStop) << shown;
      break;
    case Outcome::Failed:
      ADD_FAILURE() << shown;
      break;
  }
  if (repair.outcome == Outcome::RolledBack || repair.outcome == Outcome::RolledForward) {
    // Said, the record goes, and nothing of the replace is left beside the folder.
    EXPECT_TRUE(files::dismissReplaceRecord(repair)) << shown;
    EXPECT_EQ(QDir(s.beside()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"hnkotori"})
        << shown;
  }
  return true;
}

void everyRecordOverEveryStop(const char* fs, unsigned seeds = 9, const QString& under = {}) {
  std::vector<int> applied(records().size(), 0);
  for (unsigned seed = 0; seed < seeds; ++seed) {
    const Whole whole = wholeRun(seed, under);
    ASSERT_GT(whole.steps, 2) << "seed " << seed;
    for (int stop = 0; stop < whole.steps; ++stop)
      for (const bool stageLost : {false, true})
        for (std::size_t i = 0; i < records().size(); ++i) {
          if (checkStart(seed, whole, stop, stageLost, records()[i], fs, under)) ++applied[i];
          if (::testing::Test::HasFailure()) return;  // the first case that breaks the rule, printed whole
        }
  }
  // Every record met stops it applies to.
  for (std::size_t i = 0; i < records().size(); ++i) EXPECT_GT(applied[i], 0) << records()[i].what;
}

}  // namespace

TEST(ReplaceBack, EveryRecordOverEveryStopEndsWholeOrIsRefusedLosingNothing) { everyRecordOverEveryStop("ext4"); }

TEST(ReplaceBack, EveryRecordOverEveryStopEndsWholeOrIsRefusedLosingNothingWithoutLinks) {
  kotori::testing::NoLinks fs;
  everyRecordOverEveryStop("no links");
}

// The same on an exFAT stick itself (through its FUSE driver), one replace
// of each road.
TEST(ReplaceBack, EveryRecordOverEveryStopEndsWholeOrIsRefusedLosingNothingOnAnExfatStick) {
  QTemporaryDir tmp;
  ExfatStick stick(tmp.path());
  if (!stick.ready()) GTEST_SKIP() << stick.why().toStdString();
  everyRecordOverEveryStop("exFAT", 3, stick.mountPoint());
}

namespace {

// A record damaged so that it cannot be read as a record at all.
enum class Damage { Checksum, CutShort, OtherBytes };

void damage(const QString& record, Damage how) {
  QByteArray text = bytesOf(record);
  switch (how) {
    case Damage::Checksum: text[text.size() - 2] = text[text.size() - 2] == 'a' ? 'b' : 'a'; break;
    case Damage::CutShort: text.truncate(text.size() / 2); break;
    case Damage::OtherBytes: text = "\x81\x40 not a record of this program\r\n"; break;
  }
  put(record, text);
}

QStringList sorted(QStringList l) {
  l.sort();
  return l;
}

QStringList only(const QStringList& l, const QSet<QString>& kept) {
  QStringList out;
  for (const QString& s : l)
    if (kept.contains(s)) out << s;
  return sorted(out);
}

void accountOverEveryStop(const char* fs) {
  for (unsigned seed = 0; seed < 9; ++seed) {
    const Whole whole = wholeRun(seed);
    for (int stop = 0; stop < whole.steps; ++stop)
      for (const bool stageLost : {false, true})
        for (const Damage how : {Damage::Checksum, Damage::CutShort, Damage::OtherBytes}) {
          Scene s(seed);
          ASSERT_TRUE(kotori::testing::killedAtStep(stop, [&] { s.run(); }));
          if (stageLost) {
            for (const QString& stage : QDir(s.beside()).entryList({".hnkotori.kotori-new-*"}, QDir::Dirs | QDir::Hidden)) {
              ASSERT_TRUE(QDir(s.beside() + '/' + stage).removeRecursively());
            }
          }
          if (!QFileInfo::exists(s.record())) continue;
          ReplaceRepair repair;
          repair.outcome = Outcome::Refused;
          repair.record = s.record();
          // What the record says, as its replace left the folder; what the
          // stage and the aside folder can show of it.
          files::ReplaceAccount truth = files::replaceAccount(repair);
          ASSERT_TRUE(truth.known);
          ReplaceRecord r;
          ASSERT_EQ(files::readReplaceRecord(enc(s.record()), r), QString());
          QSet<QString> kept, seen;  // an old file kept aside; that, or a copy still in the stage
          QMap<QString, QString> madeFolders;
          bool anyKept = false;
          for (const ReplaceMove& m : r.moves) {
            const QString shown = QFile::decodeName(m.place.mid(m.place.indexOf('/') + 1));
            const bool aside = !m.aside.isEmpty() && QFileInfo::exists(s.beside() + '/' + QFile::decodeName(m.aside));
            const bool staged = !m.removes() && QFileInfo::exists(s.beside() + '/' + QFile::decodeName(m.fresh));
            if (aside) kept << shown;
            if (aside || staged) seen << shown;
            // Where no link is made, a place is empty between its old file
            // renamed aside and its new copy renamed in: with the stage gone
            // that is told as a place emptied, as a file removed is.
            if (aside && !staged && !QFileInfo::exists(s.beside() + '/' + QFile::decodeName(m.place)) &&
                truth.notPlaced.removeAll(shown) > 0)
              truth.placed << shown, truth.removed << shown;
            anyKept = anyKept || aside;
            if (!m.removes() && m.made.folder()) madeFolders[shown + '/'] = shown;
          }
          const QString record = QString::fromUtf8(bytesOf(s.record()));
          damage(s.record(), how);
          files::ReplaceAccount told = files::replaceAccount(repair);
          // A folder the replace makes is told by the files it holds.
          for (QStringList* l : {&told.placed, &told.notPlaced}) {
            for (QString& name : *l)
              for (auto it = madeFolders.begin(); it != madeFolders.end(); ++it)
                if (name.startsWith(it.key())) name = it.value();
            l->removeDuplicates();
          }
          // Where neither an old file kept aside nor the record's text names
          // the department an import brings, its files go by their names.
          QSet<QString> keptNames = kept, seenNames = seen;
          if (s.purpose == Purpose::Import && !anyKept && how == Damage::OtherBytes) {
            const auto strip = [](const QSet<QString>& in) {
              QSet<QString> out;
              for (const QString& n : in) out << n.section('/', 1);
              return out;
            };
            keptNames = strip(kept);
            seenNames = strip(seen);
            for (QStringList* l : {&truth.placed, &truth.notPlaced})
              for (QString& n : *l) n = n.section('/', 1);
          }
          const std::string shown = std::string(fs) + ", seed " + std::to_string(seed) + " (" + s.road() +
                                    "), stopped after step " + std::to_string(stop) + (stageLost ? ", stage lost" : "") +
                                    ", damage " + std::to_string(int(how)) + "\nthe record before:\n" +
                                    record.toStdString() + "beside the folder:\n" + listing(tree(s.beside())) +
                                    "told in place: " + told.placed.join(' ').toStdString() +
                                    "\ntold not yet: " + told.notPlaced.join(' ').toStdString() + "\n";
          EXPECT_FALSE(told.known) << shown;
          EXPECT_EQ(told.fromFolders, !seen.isEmpty()) << shown;
          EXPECT_EQ(sorted(told.placed), only(truth.placed, keptNames)) << shown;
          EXPECT_EQ(sorted(told.notPlaced), only(truth.notPlaced, seenNames)) << shown;
          EXPECT_EQ(sorted(told.removed), only(truth.removed, keptNames)) << shown;
          if (::testing::Test::HasFailure()) return;
        }
  }
}

}  // namespace

// A record that cannot be read (its checksum broken, cut short, other bytes
// in its place) over a replace stopped after each step: the stage and the
// aside folder still tell which files were in place and which not, as the
// record would have: an old file kept aside with its copy gone from the
// stage is in place (its place empty: removed), one whose place still holds
// it is not, and a copy still in the stage is not in place.
TEST(ReplaceBack, ARecordThatCannotBeReadStillLetsTheFoldersTellWhatWasInPlace) { accountOverEveryStop("ext4"); }

TEST(ReplaceBack, ARecordThatCannotBeReadStillLetsTheFoldersTellWhatWasInPlaceWithoutLinks) {
  kotori::testing::NoLinks fs;
  accountOverEveryStop("no links");
}
