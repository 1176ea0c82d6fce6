// The bank database: made from the seed or empty, kept once in the
// application data folder (taking over the doubled folder's file), the
// branch query with its bound parameter, and literal search text.
#include "masters/bankdb.h"
#include "masters/banknames.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kotori::masters;

namespace {

// Shared ground for the database tests. The test framework builds a new fixture object for each
// test, so each starts with its own empty folder and no database. Several BankDatabase objects may
// work on files of one folder, and those of one test carry different names as their third
// argument.
class BankDb : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. Qt loads its SQL drivers as plugins and needs an
  // application object for that.
  static void SetUpTestSuite() {
    ensureCoreApplication();
  }

  // Joins text only and creates nothing: a name such as "user/data/db2.sqlite" points into folders
  // that do not exist yet.
  QString path(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }

  // A small seed with tricky names: an apostrophe, a percent sign, an
  // underscore-free set so that "_" matches nothing.
  QString makeSeed() {
    // The file name is fixed, so call this once per test: a second call would open the first seed
    // and insert the same rows again.
    const QString seed = path(QStringLiteral("seed.sqlite"));
    // The seed is made by the class under test. Its own seed path "none" does not exist, so open()
    // starts with empty tables for the inserts below.
    BankDatabase db(seed, path(QStringLiteral("none")), QStringLiteral("seed-maker"));
    EXPECT_TRUE(db.open()) << db.lastError().toStdString();
    QSqlQuery bank(db.database()), branch(db.database());
    bank.prepare(QStringLiteral("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)"));
    branch.prepare(QStringLiteral("INSERT INTO \"支店コード\" VALUES (?, ?, ?, ?)"));
    const QStringList banks[] = {
        {"0001", "みずほ銀行", "ミズホ"},
        {"0005", "三菱ＵＦＪ銀行", "ミツビシユーエフジエイ"},
        {"0009", "三井住友銀行", "ミツイスミトモ"},
        {"1234", "ことり'信用金庫", "コトリシンキン"},
        {"2345", "100%信用組合", "ヒヤクパーセント"},
    };
    for (const QStringList& b : banks) {
      // The values fill the placeholders in order. After exec() the next addBindValue starts at
      // the first placeholder again, so one prepared query serves each row.
      for (const QString& v : b) bank.addBindValue(v);
      EXPECT_TRUE(bank.exec());
    }
    // Bank 0005 gets branch 002 before 001 on purpose: a list that comes out in code order then
    // owes it to the query and not to the order of insertion.
    const QStringList branches[] = {
        {"0005", "002", "丸の内支店", "マルノウチ"}, {"0005", "001", "本店", "ホンテン"},
        {"0009", "001", "東京営業部", "トウキヨウ"}, {"1234", "010", "駅前'支店", "エキマエ"},
        {"1234", "011", "50%支店", "ゴジユウ"},     {"1234", "012", "中央支店", "チユウオウ"},
    };
    for (const QStringList& r : branches) {
      for (const QString& v : r) branch.addBindValue(v);
      EXPECT_TRUE(branch.exec());
    }
    // Closed before the path is handed out, because the tests read the file's bytes and copy it as
    // a plain file.
    db.close();
    return seed;
  }

  // Removes the folder when the fixture is destroyed. That comes after the test body has ended, so
  // the databases declared there are gone first.
  QTemporaryDir tmp;
};

// Turns rows into texts such as "0005-001" and keeps their order, so that comparing with a list
// checks the sorting as well as the content.
QStringList codes(const std::vector<Branch>& rows) {
  QStringList out;
  for (const Branch& b : rows) out << b.bankCode + u'-' + b.code;
  return out;
}

QStringList codes(const std::vector<Bank>& rows) {
  QStringList out;
  for (const Bank& b : rows) out << b.code;
  return out;
}

}  // namespace

// Shorter digits are padded, full-width digits become ASCII and outer spaces go, but nothing is
// refused or cut: "12345" keeps its five digits and "5a" is not padded. QString treats null and
// empty as equal, so the last line accepts either.
TEST(BankCodes, AreStoredWithTheirLeadingZeros) {
  EXPECT_EQ(bankCodeText(QStringLiteral("5")), QStringLiteral("0005"));
  EXPECT_EQ(bankCodeText(QStringLiteral("０００５")), QStringLiteral("0005"));
  EXPECT_EQ(bankCodeText(QStringLiteral(" 12 ")), QStringLiteral("0012"));
  EXPECT_EQ(bankCodeText(QStringLiteral("12345")), QStringLiteral("12345"));
  EXPECT_EQ(branchCodeText(QStringLiteral("1")), QStringLiteral("001"));
  EXPECT_EQ(bankCodeText(QStringLiteral("5a")), QStringLiteral("5a"));
  EXPECT_EQ(bankCodeText(QString()), QString());
}

TEST_F(BankDb, FirstUseCopiesTheSeedAndLeavesItUnchanged) {
  const QString seed = makeSeed();
  // The lambda runs at once, and its QFile is closed before the database below uses the seed.
  // Comparing whole bytes also notices changes that a comparison of rows would miss.
  const QByteArray seedBytes = [&] {
    QFile f(seed);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // Neither "user" nor "data" exists yet, so open() has to make the folders before it can place
  // the copy.
  const QString work = path(QStringLiteral("user/data/db2.sqlite"));
  BankDatabase db(work, seed, QStringLiteral("work"));
  ASSERT_TRUE(db.open()) << db.lastError().toStdString();
  EXPECT_TRUE(QFileInfo(work).isFile());
  EXPECT_EQ(codes(db.banks()), QStringList({"0001", "0005", "0009", "1234", "2345"}));
  // Looked up as "5" although stored as "0005". The ASSERT must come first, since the next line
  // dereferences the result.
  ASSERT_TRUE(db.bank(QStringLiteral("5")));
  EXPECT_EQ(db.bank(QStringLiteral("5"))->name, QStringLiteral("三菱ＵＦＪ銀行"));

  // The copy is the user's: edits go to it, not to the seed.
  QSqlQuery q(db.database());
  q.prepare(QStringLiteral("DELETE FROM \"金融機関コード\" WHERE \"金融機関コード\" = ?"));
  q.addBindValue(QStringLiteral("0001"));
  ASSERT_TRUE(q.exec());
  db.close();
  QFile f(seed);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), seedBytes);

  // Reopened, the database is the edited copy, not a fresh one.
  BankDatabase again(work, seed, QStringLiteral("again"));
  // No open() is called here: banks() opens the database on first use. A fresh copy of the seed
  // would list 0001 again.
  EXPECT_EQ(codes(again.banks()), QStringList({"0005", "0009", "1234", "2345"}));
}

TEST_F(BankDb, WithoutASeedStartsEmptyWithEveryTable) {
  BankDatabase db(path(QStringLiteral("db2.sqlite")), path(QStringLiteral("missing-seed.sqlite")),
                  QStringLiteral("empty"));
  ASSERT_TRUE(db.open()) << db.lastError().toStdString();
  EXPECT_TRUE(db.banks().empty());
  EXPECT_TRUE(db.branchesOf(QStringLiteral("0005")).empty());
  // An empty list alone proves little, because banks() and branchesOf() also return one when the
  // file cannot be opened. The tables are therefore looked up by name.
  const QStringList tables = db.database().tables();
  for (const char* t : {"金融機関コード", "支店コード", "かり"})
    EXPECT_TRUE(tables.contains(QString::fromUtf8(t))) << t;
}

// The indexes the search for shared kanji names reads.
QStringList nameIndexes(QSqlDatabase db) {
  QSqlQuery q(db);
  QStringList out;
  // Only names containing 漢字 count, which leaves out the indexes SQLite makes by itself for
  // primary keys. A failed query returns a marker text, so it cannot pass for a database without
  // indexes.
  if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE '%漢字%' ORDER BY name")))
    return {QStringLiteral("<no schema>")};
  while (q.next()) out << q.value(0).toString();
  return out;
}

// In the order of the query's ORDER BY: SQLite compares the bytes of the names, and 支 comes before
// 金.
const QStringList kNameIndexes = {QStringLiteral("支店コード_漢字支店名"), QStringLiteral("金融機関コード_漢字金融機関名")};

TEST_F(BankDb, ADatabaseWithoutTheNameIndexesGetsThemOnlyWhenOpenedForWriting) {
  // A database from an older seed: the tables alone.
  const QString file = path(QStringLiteral("old.sqlite"));
  {
    // A plain connection is used because opening the file for writing through BankDatabase would
    // add the very indexes that have to be absent.
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old-maker"));
    raw.setDatabaseName(file);
    ASSERT_TRUE(raw.open());
    QSqlQuery q(raw);
    for (const char* s : {"CREATE TABLE \"金融機関コード\" (\"金融機関コード\" TEXT PRIMARY KEY NOT NULL,"
                          " \"漢字金融機関名\" TEXT NOT NULL DEFAULT '', \"カナ金融機関名\" TEXT NOT NULL DEFAULT '')",
                          "CREATE TABLE \"支店コード\" (\"金融機関コード\" TEXT NOT NULL, \"支店コード\" TEXT NOT NULL,"
                          " \"漢字支店名\" TEXT NOT NULL DEFAULT '', \"カナ支店名\" TEXT NOT NULL DEFAULT '',"
                          " PRIMARY KEY (\"金融機関コード\", \"支店コード\"))",
                          "CREATE TABLE \"かり\" (\"銀行\" TEXT, \"支店\" TEXT)",
                          "INSERT INTO \"金融機関コード\" VALUES ('0005', '三菱ＵＦＪ銀行', ''), ('0010', '三菱ＵＦＪ銀行', '')",
                          "INSERT INTO \"支店コード\" VALUES ('0005', '718', '本店', ''), ('0005', '001', '本店', ''),"
                          " ('0005', '002', '丸の内支店', ''), ('0010', '001', '丸の内支店', '')"})
      ASSERT_TRUE(q.exec(QString::fromUtf8(s))) << s;
    raw.close();
  }
  // Must stand outside the block above: Qt wants the QSqlDatabase and QSqlQuery objects of a
  // connection destroyed before the connection is removed.
  QSqlDatabase::removeDatabase(QStringLiteral("old-maker"));
  const auto bytes = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = bytes();
  using D = BankDatabase::NameDuplicate;
  const std::vector<D> banks{{{}, "三菱ＵＦＪ銀行", {"0005", "0010"}}};
  // Bank 0005 has 本店 as 718 and 001, inserted in that order but expected sorted. 丸の内支店 occurs as
  // 0005-002 and 0010-001, under two different banks, and so is not a duplicate.
  const std::vector<D> branches{{"0005", "本店", {"001", "718"}}};
  {
    // The check reads it as it is and leaves its bytes alone.
    BankDatabase check(file, QString(), QStringLiteral("old-check"));
    // Set before open(), since opening for writing is what adds the indexes.
    check.setReadOnly(true);
    ASSERT_TRUE(check.open()) << check.lastError().toStdString();
    EXPECT_EQ(check.duplicateBankNames(), banks);
    EXPECT_EQ(check.duplicateBranchNames(), branches);
    EXPECT_TRUE(nameIndexes(check.database()).isEmpty());
  }
  EXPECT_EQ(bytes(), before);
  // The program's open adds them; the names found stay the same.
  BankDatabase db(file, QString(), QStringLiteral("old-open"));
  ASSERT_TRUE(db.open()) << db.lastError().toStdString();
  EXPECT_EQ(nameIndexes(db.database()), kNameIndexes);
  QSqlDatabase opened = db.database();
  EXPECT_TRUE(sharedNamesRecorded(opened));
  EXPECT_EQ(db.duplicateBankNames(), banks);
  EXPECT_EQ(db.duplicateBranchNames(), branches);
  // An empty first argument stores a new row. Bank 0005 already has a 本店 and refuses another,
  // while bank 0010 has only 丸の内支店 and accepts it.
  EXPECT_EQ(db.storeBranch(QString(), {"0005", "003", "本店", ""}), BankDatabase::Store::DuplicateName);
  EXPECT_EQ(db.storeBranch(QString(), {"0010", "003", "本店", ""}), BankDatabase::Store::Stored);
}

TEST_F(BankDb, BranchQueryTakesTheBankCodeOnlyAsItsBoundParameter) {
  BankDatabase db(path(QStringLiteral("db2.sqlite")), makeSeed(), QStringLiteral("branches"));
  EXPECT_TRUE(BankDatabase::branchQueryText().contains(QStringLiteral(":Param1")));
  EXPECT_FALSE(BankDatabase::branchQueryText().contains(QStringLiteral("0005")));

  // Two banks one after the other: the second's branches only, by branch code.
  EXPECT_EQ(codes(db.branchesOf(QStringLiteral("0005"))), QStringList({"0005-001", "0005-002"}));
  EXPECT_EQ(codes(db.branchesOf(QStringLiteral("9"))), QStringList({"0009-001"}));
  const auto main = db.branchesOf(QStringLiteral("0005")).front();
  EXPECT_EQ(main.name, QStringLiteral("本店"));
  EXPECT_EQ(main.kana, QStringLiteral("ホンテン"));

  // A bank without branches, and text that would change a built query.
  EXPECT_TRUE(db.branchesOf(QStringLiteral("0001")).empty());
  EXPECT_TRUE(db.branchesOf(QStringLiteral("0005' OR '1'='1")).empty());
  EXPECT_TRUE(db.branchesOf(QStringLiteral("0005\" OR 1=1 --")).empty());

  // The same query for a picker's model: columns 漢字支店名, 支店コード, カナ支店名, 金融機関コード.
  QSqlQuery q = db.branchQuery(QStringLiteral("1234"));
  ASSERT_TRUE(q.isActive());
  QStringList names;
  while (q.next()) names << q.value(0).toString() + u'/' + q.value(1).toString();
  EXPECT_EQ(names, QStringList({"駅前'支店/010", "50%支店/011", "中央支店/012"}));
}

TEST_F(BankDb, SearchTextIsMatchedLiterally) {
  BankDatabase db(path(QStringLiteral("db2.sqlite")), makeSeed(), QStringLiteral("search"));
  struct Case {
    QString text;
    QStringList banks;
  };
  const std::vector<Case> banks = {
      {QStringLiteral("'"), {"1234"}},
      {QStringLiteral("%"), {"2345"}},
      {QStringLiteral("100%"), {"2345"}},
      {QStringLiteral("_"), {}},
      {QStringLiteral("ことり'信用"), {"1234"}},
      {QStringLiteral("' OR '1'='1"), {}},
      {QStringLiteral("三井"), {"0009"}},
      {QStringLiteral("ミツ"), {"0005", "0009"}},  // kana names too
      {QStringLiteral("5"), {"0005"}},              // a code
  };
  for (const Case& c : banks) EXPECT_EQ(codes(db.searchBanks(c.text)), c.banks) << c.text.toStdString();

  EXPECT_EQ(codes(db.searchBranches(QStringLiteral("1234"), QStringLiteral("%"))), QStringList({"1234-011"}));
  EXPECT_EQ(codes(db.searchBranches(QStringLiteral("1234"), QStringLiteral("'"))), QStringList({"1234-010"}));
  EXPECT_EQ(codes(db.searchBranches(QStringLiteral("1234"), QStringLiteral("_"))), QStringList());
  // All three names end in 支店, so the text is found inside a name and not only at its beginning.
  EXPECT_EQ(codes(db.searchBranches(QStringLiteral("1234"), QStringLiteral("支店"))),
            QStringList({"1234-010", "1234-011", "1234-012"}));
  EXPECT_EQ(codes(db.searchBranches(QStringLiteral("0005"), QStringLiteral("1"))), QStringList({"0005-001"}));
}

TEST_F(BankDb, FindsBanksAndBranchesByTheNamesThePickersStore) {
  BankDatabase db(path(QStringLiteral("db2.sqlite")), makeSeed(), QStringLiteral("names"));
  ASSERT_TRUE(db.bankByName(QStringLiteral("ことり'信用金庫")));
  EXPECT_EQ(db.bankByName(QStringLiteral("ことり'信用金庫"))->code, QStringLiteral("1234"));
  // The whole name has to be equal. Bank 2345 has a percent sign in its name, yet "%" alone does
  // not find it.
  EXPECT_FALSE(db.bankByName(QStringLiteral("%")));
  ASSERT_TRUE(db.branchByName(QStringLiteral("1234"), QStringLiteral("50%支店")));
  EXPECT_EQ(db.branchByName(QStringLiteral("1234"), QStringLiteral("50%支店"))->code, QStringLiteral("011"));
  EXPECT_FALSE(db.branchByName(QStringLiteral("0005"), QStringLiteral("50%支店")));
  ASSERT_TRUE(db.branch(QStringLiteral("5"), QStringLiteral("2")));
  EXPECT_EQ(db.branch(QStringLiteral("5"), QStringLiteral("2"))->name, QStringLiteral("丸の内支店"));
}

TEST_F(BankDb, AnUnusableFileFailsWithoutThrowingAndCanBeRetried) {
  const QString work = path(QStringLiteral("db2.sqlite"));
  {
    QFile f(work);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists, so the seed is not copied over it, and SQLite cannot read this text as a
    // database.
    f.write("this is not a database");
  }
  BankDatabase db(work, makeSeed(), QStringLiteral("broken"));
  EXPECT_FALSE(db.open());
  EXPECT_FALSE(db.lastError().isEmpty());
  EXPECT_TRUE(db.banks().empty());
  EXPECT_TRUE(db.branchesOf(QStringLiteral("0005")).empty());
  // Once the file is usable again the next use opens it.
  ASSERT_TRUE(QFile::remove(work));
  // A failed open is not remembered. With the bad file gone this is a first use again, and the
  // five banks come from the seed.
  EXPECT_TRUE(db.open()) << db.lastError().toStdString();
  EXPECT_EQ(db.banks().size(), 5u);
}

TEST_F(BankDb, LivesOnceInTheApplicationDataFolder) {
  // The names the program sets; Qt's AppDataLocation then doubles the folder,
  // which is where earlier builds kept the database.
  const QString org = QCoreApplication::organizationName(), app = QCoreApplication::applicationName();
  QCoreApplication::setOrganizationName(QStringLiteral("ことり帳"));
  QCoreApplication::setApplicationName(QStringLiteral("ことり帳"));
  const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString doubled = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/db2.sqlite");
  QCoreApplication::setOrganizationName(org);
  QCoreApplication::setApplicationName(app);
  EXPECT_EQ(BankDatabase::defaultPath(), generic + QStringLiteral("/ことり帳/db2.sqlite"));
  EXPECT_EQ(BankDatabase::doubledFolderPath(), doubled);
}

TEST_F(BankDb, TakesOverTheDatabaseOfTheDoubledFolderOnce) {
  const QString seed = makeSeed();
  const QString work = path(QStringLiteral("share/ことり帳/db2.sqlite"));
  const QString earlier = path(QStringLiteral("share/ことり帳/ことり帳/db2.sqlite"));
  {  // An earlier build's database, with the user's edit: bank 0001 deleted.
    BankDatabase old(earlier, seed, QStringLiteral("earlier"));
    // database() opens the file by itself, here as a first use that copies the seed to the earlier
    // path.
    QSqlQuery q(old.database());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM \"金融機関コード\" WHERE \"金融機関コード\" = '0001'")));
  }
  {
    BankDatabase db(work, seed, QStringLiteral("moved"), earlier);
    ASSERT_TRUE(db.open()) << db.lastError().toStdString();
    // Bank 0001 is still in the seed, so its absence shows that the earlier file was preferred to
    // a new copy.
    EXPECT_EQ(codes(db.banks()), QStringList({"0005", "0009", "1234", "2345"}));
  }
  EXPECT_FALSE(QFileInfo::exists(earlier));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(earlier).absolutePath()));  // the emptied doubled folder

  // Once moved, the database stays the user's: a file that turns up in the
  // doubled folder again (an earlier build run once more) replaces nothing.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(earlier).absolutePath()));
  ASSERT_TRUE(QFile::copy(seed, earlier));
  // The working file exists now and wins over both other sources. Taking the file at the earlier
  // path, a plain copy of the seed, would bring 0001 back.
  BankDatabase again(work, seed, QStringLiteral("again"), earlier);
  EXPECT_EQ(codes(again.banks()), QStringList({"0005", "0009", "1234", "2345"}));
  EXPECT_TRUE(QFileInfo(earlier).isFile());
}

TEST_F(BankDb, AMoveThatFailsKeepsTheEarlierDatabaseAndMakesNoNewOne) {
  const QString seed = makeSeed();
  const QString earlier = path(QStringLiteral("old/ことり帳/db2.sqlite"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(earlier).absolutePath()));
  ASSERT_TRUE(QFile::copy(seed, earlier));
  {  // The target's folder cannot be made: a file stands where it belongs.
    QFile blocker(path(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  const QString work = path(QStringLiteral("blocked/db2.sqlite"));
  BankDatabase db(work, seed, QStringLiteral("blocked"), earlier);
  // Falling back to the seed would be worse than failing: a new database at the target would win
  // on later opens, and the user's earlier one would never be taken over.
  EXPECT_FALSE(db.open());
  EXPECT_FALSE(db.lastError().isEmpty());
  EXPECT_TRUE(QFileInfo(earlier).isFile());
  EXPECT_FALSE(QFileInfo::exists(work));

  // Once the way is free the next use moves it.
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("blocked"))));
  ASSERT_TRUE(db.open()) << db.lastError().toStdString();
  EXPECT_EQ(db.banks().size(), 5u);
  EXPECT_FALSE(QFileInfo::exists(earlier));
}

TEST_F(BankDb, TheShippedSeedHoldsRealBanks) {
  // The build always makes the seed (it fails when it cannot).
  const QString seed = BankDatabase::defaultSeedPath();
  ASSERT_TRUE(QFileInfo(seed).isFile()) << "no seed built at " << seed.toStdString();
  BankDatabase db(path(QStringLiteral("db2.sqlite")), seed, QStringLiteral("shipped"));
  ASSERT_TRUE(db.open()) << db.lastError().toStdString();
  EXPECT_GT(db.banks().size(), 1000u);
  const auto mizuho = db.bank(QStringLiteral("0001"));
  ASSERT_TRUE(mizuho);
  EXPECT_EQ(mizuho->name, QStringLiteral("みずほ"));
  EXPECT_FALSE(db.branchesOf(QStringLiteral("0001")).empty());
  // It carries the indexes of the kanji names, so that a check of it sorts nothing.
  BankDatabase read(seed, QString(), QStringLiteral("shipped-read"));
  read.setReadOnly(true);
  ASSERT_TRUE(read.open()) << read.lastError().toStdString();
  EXPECT_EQ(nameIndexes(read.database()), kNameIndexes);
}
