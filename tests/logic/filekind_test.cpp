// The description of a data file (files/filekind.h): its readers, writer and
// checker kind, on a small file of its own.
#include <gtest/gtest.h>

#include "files/filekind.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kotori::files;
using Status = ReadResult::Status;

namespace {

// The default member values matter: a default-made Pair, 0 and an empty string, is what an emptied
// target is compared with.
struct Pair {
  std::int16_t first = 0;
  QString second;
  bool operator==(const Pair&) const = default;
};

// Strict first value, tolerant second: an older file may end after the first.
const Layout<Pair>& pairLayout() {
  // Built on the first call and kept for good. The descriptions below store the function, not the
  // layout, which lets them be constexpr while the layout is made at run time.
  static const Layout<Pair> layout = [] {
    Layout<Pair> l;
    // The place of tolerant() in the chain counts: First is added before it and Second after it.
    l.field("First", &Pair::first).tolerant().field("Second", &Pair::second);
    return l;
  }();
  return layout;
}

// Tolerant throughout and emptied first, as the strict files that keep what
// was read are.
const Layout<Pair>& keptLayout() {
  static const Layout<Pair> layout = [] {
    Layout<Pair> l;
    // Without emptiesTarget() a read of a missing file would leave the caller's old values, as it
    // does with pairLayout.
    l.emptiesTarget().tolerant().field("First", &Pair::first).field("Second", &Pair::second);
    return l;
  }();
  return layout;
}

// Only a good result can be turned into damage; one that is already not ok passes through with its
// own status.
ReadResult secretIsDamage(ReadResult r, const Pair& p) {
  return r.ok() && p.second == QStringLiteral("secret") ? ReadResult::failed(QStringLiteral("secret"), 2) : r;
}
// Leaves Second out, so a dump made through this function can be told from one that shows the
// whole Pair.
QJsonObject onlyFirst(const Pair& p) { return QJsonObject{{QStringLiteral("First"), p.first}}; }

// Lives in a department folder, so path, read and write take the department's name. It sets no
// earlyEnd, and the default lets a cut file count as Partial.
constexpr DataFile<Pair> kPairFile{.name = "pair", .description = "a test pair", .place = FileKind::Place::Department,
                                   .fileName = "pair.dat", .layout = pairLayout};
// The layout tolerates a missing value, yet EarlyEnd::Damage makes the read as a whole fail when
// the file ends early.
constexpr DataFile<Pair> kKeptFile{.name = "kept", .description = "a kept pair", .place = FileKind::Place::Root,
                                   .fileName = "kept.dat", .layout = keptLayout, .earlyEnd = EarlyEnd::Damage};
// Named by a pattern instead of one file name. It shares pairLayout with kPairFile, so bytes
// written by one can be read by the other.
constexpr DataFile<Pair> kCheckedFile{.name = "checked", .description = "a checked pair",
                                      .place = FileKind::Place::Root, .namePattern = "ch\\d+\\.dat",
                                      .layout = pairLayout, .shown = onlyFirst, .checked = secretIsDamage};

// base must stay declared before folder, whose initializer uses its path; the directory is deleted
// when base is destroyed.
struct Folder {
  QTemporaryDir base;
  DataFolder folder{base.path()};
  Folder() {
    QDir().mkpath(folder.dataRoot());
    QDir().mkpath(folder.deptFolder(QStringLiteral("本店")));
  }
};

}  // namespace

TEST(DataFile, WritesAndReadsBackInItsPlace) {
  Folder f;
  const Pair p{7, QStringLiteral("七")};
  ASSERT_TRUE(kPairFile.write(f.folder, QStringLiteral("本店"), p).ok);
  EXPECT_EQ(kPairFile.path(f.folder, QStringLiteral("本店")), f.folder.deptFile(QStringLiteral("本店"), "pair.dat"));
  QFile file(kPairFile.path(f.folder, QStringLiteral("本店")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), kPairFile.bytes(p));

  Pair back;
  EXPECT_EQ(kPairFile.read(f.folder, QStringLiteral("本店"), back).status, Status::Ok);
  EXPECT_EQ(back, p);
}

TEST(DataFile, AMissingFileEmptiesOnlyWhereTheLayoutSays) {
  Folder f;
  // Starts from values other than the defaults, otherwise an emptied Pair and an untouched one
  // would look alike.
  Pair kept{3, QStringLiteral("x")};
  EXPECT_EQ(kPairFile.read(f.folder, QStringLiteral("本店"), kept).status, Status::Missing);
  EXPECT_EQ(kept, (Pair{3, QStringLiteral("x")}));
  Pair emptied{3, QStringLiteral("x")};
  EXPECT_EQ(kKeptFile.read(f.folder, emptied).status, Status::Missing);
  EXPECT_EQ(emptied, Pair{});
}

TEST(DataFile, AnEarlyEndIsAnOlderFileOrDamageAsDescribed) {
  // One complete line for First and nothing at all for Second.
  const QByteArray cut = "5\r\n";
  Pair p;
  const ReadResult older = kPairFile.parse(cut, p);
  EXPECT_EQ(older.status, Status::Partial);
  EXPECT_EQ(p.first, 5);

  Pair q;
  const ReadResult damaged = kKeptFile.parse(cut, q);
  EXPECT_EQ(damaged.status, Status::Failed);
  EXPECT_FALSE(damaged.usable());  // whole or not usable, never written over
  EXPECT_EQ(q.first, 5);           // what was read stays

  // The checker's kind judges the same bytes the same way.
  EXPECT_EQ(kPairFile.kind().dump(cut, nullptr).status, Status::Partial);
  EXPECT_EQ(kKeptFile.kind().rewrite(cut, nullptr).status, Status::Failed);
}

TEST(DataFile, TheCheckersKind) {
  const FileKind pair = kPairFile.kind();
  EXPECT_EQ(pair.name, QStringLiteral("pair"));
  EXPECT_EQ(pair.place, FileKind::Place::Department);
  EXPECT_TRUE(pair.fileName.match(QStringLiteral("PAIR.DAT")).hasMatch());
  // The first name shows that the dot is literal, the other two that the expression is bound at
  // both ends.
  for (const char* other : {"pairxdat", "pair.dat.bak", "xpair.dat"})
    EXPECT_FALSE(pair.fileName.match(QLatin1String(other)).hasMatch()) << other;

  const QByteArray bytes = kPairFile.bytes(Pair{9, QStringLiteral("九")});
  QByteArray again;
  // rewrite() reads the bytes and writes them out again; equal bytes mean that nothing was lost or
  // reformatted on the way.
  EXPECT_EQ(pair.rewrite(bytes, &again).status, Status::Ok);
  EXPECT_EQ(again, bytes);

  // What the checker shows and counts as damage beyond the program's read.
  const FileKind checked = kCheckedFile.kind();
  EXPECT_TRUE(checked.fileName.match(QStringLiteral("ch12.dat")).hasMatch());
  QJsonObject shown;
  EXPECT_EQ(checked.dump(bytes, &shown).status, Status::Ok);
  EXPECT_EQ(shown, (QJsonObject{{QStringLiteral("First"), 9}}));
  const QByteArray secret = kCheckedFile.bytes(Pair{1, QStringLiteral("secret")});
  // The same bytes fail here and parse as Ok below, because only the kind applies secretIsDamage.
  EXPECT_EQ(checked.dump(secret, &shown).status, Status::Failed);
  Pair read;
  EXPECT_EQ(kCheckedFile.parse(secret, read).status, Status::Ok);  // the program still reads it
}

// A kind named by one file name is found without its expression for most
// names (letter case aside, also beyond ASCII); the kind found is still the
// first whose expression matches.
TEST(FileKinds, AFileIsTheFirstKindWhoseExpressionMatchesItsName) {
  // Near misses of real names. A trailing newline is here because "$" in such expressions also
  // matches just before a final one. U+212A folds to k and U+017F to s, while U+0280 is no case
  // form of r.
  const QStringList names = {
      QStringLiteral("meibo.dat"),   QStringLiteral("MEIBO.DAT"),    QStringLiteral("Meibo.Dat"),
      QStringLiteral("meibo.dat\n"), QStringLiteral("meibo.datx"),   QStringLiteral("meibo.da"),
      QStringLiteral("xmeibo.dat"),  QStringLiteral("misena.dat"),   QStringLiteral("MISENA.DAT\n"),
      QStringLiteral("tcdt.dat"),    QStringLiteral("sif20076.dat"), QStringLiteral("SIF 2007 12.DAT"),
      QStringLiteral("jpt.dat"),     QStringLiteral("simebi.dat"),   QStringLiteral("fkts.dat"),
      QStringLiteral("本店"),         QString(),                      QStringLiteral("\u212Airoku20081.dat"),
      QStringLiteral("mi\u017Fena.dat"), QStringLiteral("MEIBO.dat\r"),  QStringLiteral("meibo.dat\r\n"),
      QStringLiteral("Meibo.dat "),    QStringLiteral("\u212Aore.dat"), QStringLiteral("ko\u0280e.dat")};
  for (const FileKind::Place place : {FileKind::Place::Root, FileKind::Place::Department}) {
    for (const QString& name : names) {
      const FileKind* expected = nullptr;
      // The plain search that kindOfFile() must agree with: list order decides, and expected stays
      // null when nothing matches.
      for (const FileKind& k : allKinds()) {
        if (k.place == place && k.fileName.match(name).hasMatch()) {
          expected = &k;
          break;
        }
      }
      // Compares addresses, so the result has to be the element of allKinds() itself, not an equal
      // copy.
      EXPECT_EQ(kindOfFile(name, place), expected) << name.toStdString();
    }
  }
  // Keeps the loop above from passing merely because both sides are null everywhere.
  EXPECT_NE(kindOfFile(QStringLiteral("MEIBO.DAT"), FileKind::Place::Department), nullptr);
  EXPECT_NE(kindOfFile(QStringLiteral("misena.dat"), FileKind::Place::Root), nullptr);
}
