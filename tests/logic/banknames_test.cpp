// The bank database's record of the kanji names that two banks, or two
// branches of one bank, share: kept by the database's own triggers through
// any writer's inserts, updates, REPLACEs and deletes, read by the shared
// names search only while its triggers stand as made.
#include "masters/banknames.h"
#include "masters/bankdb.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace kotori::masters;

namespace {

using D = BankDatabase::NameDuplicate;

class BankNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ensureCoreApplication();
  }

  void SetUp() override {
    db = std::make_unique<BankDatabase>(tmp.path() + QStringLiteral("/db2.sqlite"), tmp.path() + QStringLiteral("/none"),
                                        QStringLiteral("banknames"));
    ASSERT_TRUE(db->open()) << db->lastError().toStdString();
    sql("INSERT INTO \"金融機関コード\" VALUES ('0001', 'みずほ銀行', ''), ('0005', '三菱ＵＦＪ銀行', '')");
    sql("INSERT INTO \"支店コード\" VALUES ('0005', '001', '本店', ''), ('0005', '002', '丸の内支店', ''),"
        " ('0009', '001', '本店', '')");
  }

  // A statement as another SQLite writer would run it: past the program's
  // refusal of shared names.
  void sql(const char* text) {
    QSqlQuery q(db->database());
    ASSERT_TRUE(q.exec(QString::fromUtf8(text))) << text;
  }

  QTemporaryDir tmp;
  std::unique_ptr<BankDatabase> db;
};

}  // namespace

TEST_F(BankNames, TheRecordFollowsEveryWriteOfTheTables) {
  QSqlDatabase conn = db->database();
  ASSERT_TRUE(sharedNamesRecorded(conn));
  EXPECT_TRUE(db->duplicateBankNames().empty());
  EXPECT_TRUE(db->duplicateBranchNames().empty());

  // Inserted: a second 本店 of 0005, a third one, a second みずほ銀行.
  sql("INSERT INTO \"支店コード\" VALUES ('0005', '718', '本店', '')");
  sql("INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"漢字支店名\") VALUES ('0005', '100', '本店')");
  sql("INSERT INTO \"金融機関コード\" VALUES ('0010', 'みずほ銀行', '')");
  EXPECT_EQ(db->duplicateBankNames(), (std::vector<D>{{{}, "みずほ銀行", {"0001", "0010"}}}));
  EXPECT_EQ(db->duplicateBranchNames(), (std::vector<D>{{"0005", "本店", {"001", "100", "718"}}}));

  // Renamed into a shared name, moved to another bank, kept apart by case.
  sql("UPDATE \"支店コード\" SET \"漢字支店名\" = '本店' WHERE \"金融機関コード\" = '0005' AND \"支店コード\" = '002'");
  sql("UPDATE \"支店コード\" SET \"金融機関コード\" = '0009' WHERE \"支店コード\" = '100'");
  sql("UPDATE \"金融機関コード\" SET \"漢字金融機関名\" = 'Mizuho' WHERE \"金融機関コード\" = '0001'");
  sql("UPDATE \"金融機関コード\" SET \"漢字金融機関名\" = 'MIZUHO' WHERE \"金融機関コード\" = '0010'");
  EXPECT_TRUE(db->duplicateBankNames().empty());
  EXPECT_EQ(db->duplicateBranchNames(),
            (std::vector<D>{{"0005", "本店", {"001", "002", "718"}}, {"0009", "本店", {"001", "100"}}}));

  // A REPLACE deletes the row it displaces without the delete's triggers; a
  // name no longer shared is not listed though the record still has it.
  sql("INSERT OR REPLACE INTO \"支店コード\" VALUES ('0009', '100', '新宿支店', '')");
  sql("DELETE FROM \"支店コード\" WHERE \"金融機関コード\" = '0005' AND \"支店コード\" IN ('001', '718')");
  EXPECT_EQ(db->duplicateBranchNames(), std::vector<D>{});
  // And one that is shared again is listed again.
  sql("INSERT OR REPLACE INTO \"支店コード\" VALUES ('0009', '100', '本店', '')");
  sql("INSERT INTO \"金融機関コード\" VALUES ('0011', 'MIZUHO', '')");
  EXPECT_EQ(db->duplicateBankNames(), (std::vector<D>{{{}, "MIZUHO", {"0010", "0011"}}}));
  EXPECT_EQ(db->duplicateBranchNames(), (std::vector<D>{{"0009", "本店", {"001", "100"}}}));

  // Closed and opened again (another writer's session), the same.
  db->close();
  BankDatabase again(db->path(), QString(), QStringLiteral("banknames-again"));
  again.setReadOnly(true);
  ASSERT_TRUE(again.open()) << again.lastError().toStdString();
  EXPECT_EQ(again.duplicateBankNames(), (std::vector<D>{{{}, "MIZUHO", {"0010", "0011"}}}));
  EXPECT_EQ(again.duplicateBranchNames(), (std::vector<D>{{"0009", "本店", {"001", "100"}}}));
}

TEST_F(BankNames, WithoutItsTriggersAsMadeTheRecordIsNotRead) {
  // A trigger dropped, or put back otherwise: rows written meanwhile may be
  // missing from the record, so every name is grouped instead.
  sql("DROP TRIGGER \"共有漢字支店名_追加\"");
  sql("INSERT INTO \"支店コード\" VALUES ('0005', '718', '本店', '')");
  QSqlDatabase conn = db->database();
  EXPECT_FALSE(sharedNamesRecorded(conn));
  EXPECT_EQ(db->duplicateBranchNames(), (std::vector<D>{{"0005", "本店", {"001", "718"}}}));
  sql("CREATE TRIGGER \"共有漢字支店名_追加\" AFTER INSERT ON \"支店コード\" BEGIN SELECT 1; END");
  EXPECT_FALSE(sharedNamesRecorded(conn));
  EXPECT_EQ(db->duplicateBranchNames(), (std::vector<D>{{"0005", "本店", {"001", "718"}}}));

  // Made again, it starts from the names shared now.
  QString why;
  ASSERT_TRUE(recordSharedNames(conn, &why)) << why.toStdString();
  EXPECT_TRUE(sharedNamesRecorded(conn));
  QSqlQuery q(conn);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT \"金融機関コード\", \"漢字支店名\" FROM \"共有漢字支店名\"")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString() + q.value(1).toString(), QStringLiteral("0005本店"));
  EXPECT_FALSE(q.next());
  EXPECT_EQ(db->duplicateBranchNames(), (std::vector<D>{{"0005", "本店", {"001", "718"}}}));
}

TEST_F(BankNames, ADatabaseThatCannotTakeTheRecordNowStillOpens) {
  // A database from an older seed, without the record, that another program
  // is writing when the program opens it.
  sql("DROP TRIGGER \"共有漢字支店名_追加\"");
  sql("INSERT INTO \"支店コード\" VALUES ('0005', '718', '本店', '')");
  db->close();
  {
    QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("banknames-writer"));
    writer.setDatabaseName(db->path());
    writer.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    ASSERT_TRUE(writer.open());
    QSqlQuery lock(writer);
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));

    BankDatabase busy(db->path(), QString(), QStringLiteral("banknames-busy"));
    ASSERT_TRUE(busy.open()) << busy.lastError().toStdString();
    QSqlDatabase conn = busy.database();
    EXPECT_FALSE(sharedNamesRecorded(conn));
    EXPECT_EQ(busy.duplicateBranchNames(), (std::vector<D>{{"0005", "本店", {"001", "718"}}}));
    busy.close();
    ASSERT_TRUE(lock.exec(QStringLiteral("COMMIT")));
    writer.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("banknames-writer"));
  // The next open makes it.
  BankDatabase later(db->path(), QString(), QStringLiteral("banknames-later"));
  ASSERT_TRUE(later.open()) << later.lastError().toStdString();
  QSqlDatabase conn = later.database();
  EXPECT_TRUE(sharedNamesRecorded(conn));
  EXPECT_EQ(later.duplicateBranchNames(), (std::vector<D>{{"0005", "本店", {"001", "718"}}}));
}
