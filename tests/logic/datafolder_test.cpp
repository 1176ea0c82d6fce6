// The data folder: its tree, department folders, month-file names, the
// folder-name rule and the names found in one listing.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/datafolder.h"
#include "files/folderlisting.h"
#include "files/io.h"
#include "files/vouchers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kotori::files;

TEST(DataFolder, TreeIsCreatedWhereMissing) {
  QTemporaryDir base;
  DataFolder folder(base.path());
  EXPECT_EQ(folder.dataRoot(), base.path() + "/hnkotori");
  EXPECT_EQ(folder.backupRoot(), base.path() + "/hnkotoribu");

  bool created = false;
  ASSERT_TRUE(folder.ensureTree(&created));
  EXPECT_TRUE(created);
  for (const char* sub : {"hnkotori", "hnkotoribu", "hnkotori/data", "hnkotori/sift", "hnkotori/sift/csv", "hnkotori/siire"})
    EXPECT_TRUE(QFileInfo(base.path() + "/" + sub).isDir()) << sub;

  // A later start leaves an existing backup alone and re-creates a lost sub-folder.
  QFile marker(folder.backupRoot() + "/keep.dat");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  ASSERT_TRUE(QDir(folder.dataRoot() + "/sift").removeRecursively());
  ASSERT_TRUE(folder.ensureTree(&created));
  EXPECT_FALSE(created);
  EXPECT_TRUE(QFileInfo(folder.dataRoot() + "/sift/csv").isDir());
  EXPECT_TRUE(marker.exists());
}

TEST(DataFolder, JapaneseDepartmentFolderAndFileCase) {
  QTemporaryDir base;
  DataFolder folder(base.path());
  ASSERT_TRUE(folder.ensureTree());
  const QString dept = QStringLiteral("本店　キッチン");
  ASSERT_TRUE(folder.ensureDeptFolder(dept));
  EXPECT_EQ(folder.deptFolder(dept), folder.dataRoot() + "/" + dept);
  EXPECT_TRUE(QFileInfo(folder.deptFolder(dept)).isDir());
  EXPECT_EQ(folder.deptFile(dept, "meibo.dat"), folder.dataRoot() + "/" + dept + "/meibo.dat");

  // A file copied from Windows in another case is the one found.
  QFile f(folder.deptFolder(dept) + "/kkJikan.dat");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(folder.deptFile(dept, "kkjikan.dat"), folder.deptFolder(dept) + "/kkJikan.dat");
  EXPECT_EQ(folder.rootFile("MISENA.DAT"), folder.dataRoot() + "/MISENA.DAT");  // none yet: the given case

  // A name that is not one folder name gives no path at all.
  EXPECT_TRUE(folder.deptFolder("../etc").isEmpty());
  EXPECT_TRUE(folder.deptFile("a/b", "meibo.dat").isEmpty());
  EXPECT_FALSE(folder.ensureDeptFolder(".."));
}

TEST(DataFolder, FolderNameRule) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"本店", true},       {"Shop 2", true},    {"駅前店（新）", true}, {"a.b", true},
      {"", false},          {".", false},        {"..", false},           {"a/b", false},
      {"a\\b", false},      {"c:", false},       {"a*", false},           {"a?", false},
      {"\"q\"", false},     {"<a>", false},      {"a|b", false},          {"tab\there", false},
      {"   ", false},       {"　　", false},     {"trailing ", false},    {"dot.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidFolderName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

TEST(DataFolder, MonthFileNames) {
  struct Case {
    const char* prefix;
    int year, month;
    const char* suffix;
    const char* name;
  } cases[] = {
      {"sif", 2007, 6, ".dat", "sif20076.dat"},   {"sif", 2008, 1, ".dat", "sif20081.dat"},
      {"sif", 2007, 11, ".dat", "sif200711.dat"}, {"", 2007, 12, "u.dat", "200712u.dat"},
      {"mt", 2007, 6, ".dat", "mt20076.dat"},     {"kiroku", 2010, 10, ".dat", "kiroku201010.dat"},
      {"", 2009, 3, ".vbdat", "20093.vbdat"},     {"", 2009, 3, "kt.dat", "20093kt.dat"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(monthFileName(c.prefix, c.year, c.month, c.suffix), QString::fromLatin1(c.name));
}

TEST(DataFolder, BaseComesFromTheEnvironmentFirst) {
  qputenv("KOTORI_BASE", "/tmp/kotori-base-test/");
  EXPECT_EQ(DataFolder::defaultBase(), QStringLiteral("/tmp/kotori-base-test"));
  qunsetenv("KOTORI_BASE");
  EXPECT_FALSE(DataFolder::defaultBase().isEmpty());
}

// A load of many months lists the store's folder once: names in another
// case and the older names with blanks are still found, the older name only
// when no plain file stands there, and a file the writer adds meanwhile is
// found too.
TEST(DataFolder, OneListingFindsEveryNameAndWhatTheWriterAdds) {
  QTemporaryDir base;
  DataFolder folder(base.path());
  const QString store = QStringLiteral("駅前店");
  ASSERT_TRUE(folder.ensureDeptFolder(store));
  const QString dir = folder.deptFolder(store);
  const auto month = [](double amount) {
    VoucherMonth m;
    Voucher v;
    v.amount = amount;
    m.day(1)->vouchers.push_back(v);
    return m;
  };
  ASSERT_TRUE(writeVoucherMonth(dir + "/20075U.DAT", month(5)).ok);   // copied from Windows
  ASSERT_TRUE(writeVoucherMonth(dir + "/ 2007 6u.dat", month(6)).ok);  // older name only
  ASSERT_TRUE(writeVoucherMonth(dir + "/ 2007 7u.dat", month(70)).ok);  // older name beside the plain one
  ASSERT_TRUE(writeVoucherMonth(dir + "/20077u.dat", month(7)).ok);

  const FolderListingScope listing;
  const struct {
    int month;
    MonthFileLoad::Source source;
    double amount;
  } rows[] = {{5, MonthFileLoad::Source::FirstName, 5},
              {6, MonthFileLoad::Source::OlderName, 6},
              {7, MonthFileLoad::Source::FirstName, 7},
              {8, MonthFileLoad::Source::None, 0}};
  for (const auto& r : rows) {
    VoucherMonth m;
    const MonthFileLoad load = loadVoucherMonth(folder, store, 2007, r.month, m);
    EXPECT_EQ(load.source, r.source) << r.month;
    EXPECT_FALSE(load.damaged()) << r.month;
    EXPECT_EQ(m.day(1)->vouchers.empty() ? 0 : m.day(1)->vouchers.front().amount, r.amount) << r.month;
  }
  ASSERT_TRUE(writeBytes(dir + "/20078U.DAT", voucherBytes(month(8))).ok);
  EXPECT_EQ(findFile(dir, "20078u.dat"), dir + "/20078U.DAT");
  VoucherMonth august;
  EXPECT_EQ(loadVoucherMonth(folder, store, 2007, 8, august).source, MonthFileLoad::Source::FirstName);
}
