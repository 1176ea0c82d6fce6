// kotori-data check looks into the user's bank database too: kanji names
// that two banks, or two branches of one bank, share are listed with their
// codes, without changing the database or the exit status.
#include "masters/bankdb.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kotori::masters::BankDatabase;

namespace {

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(BankCheck, ListsSharedKanjiNamesWithTheirCodes) {
  ensureCoreApplication();
  QTemporaryDir home, base;
  // The database goes where the tool will look once XDG_DATA_HOME points to home, so the test does
  // not touch the user's own.
  const QString path = home.path() + QStringLiteral("/ことり帳/db2.sqlite");
  {
    BankDatabase db(path, home.path() + QStringLiteral("/none"), QStringLiteral("bankcheck"));
    ASSERT_TRUE(db.open()) << db.lastError().toStdString();
    // The first two rows share a kanji name under different codes; the third stands alone and must
    // not be listed.
    const char* rows[][3] = {{"0001", "みずほ銀行", "ﾐｽﾞﾎ"}, {"0010", "みずほ銀行", "ﾐｽﾞﾎ"}, {"0005", "三菱ＵＦＪ銀行", ""}};
    for (const auto& r : rows) {
      QSqlQuery q(db.database());
      q.prepare(QStringLiteral("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)"));
      for (const char* v : r) q.addBindValue(QString::fromUtf8(v));
      ASSERT_TRUE(q.exec());
    }
    // Branch names are compared within one bank: 東京 is shared by two branches of 0489, while the
    // one of 0005 is no clash.
    const char* branches[][3] = {{"0489", "001", "東京"}, {"0489", "718", "東京"}, {"0005", "001", "東京"}};
    for (const auto& r : branches) {
      QSqlQuery q(db.database());
      q.prepare(QStringLiteral("INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"漢字支店名\") VALUES (?, ?, ?)"));
      for (const char* v : r) q.addBindValue(QString::fromUtf8(v));
      ASSERT_TRUE(q.exec());
    }
    // Closed before the bytes are taken and the tool starts, so both see the finished file.
    db.close();
  }
  const QByteArray before = fileBytes(path);
  QDir().mkpath(base.path() + QStringLiteral("/hnkotori"));
  {
    QFile ttid(base.path() + QStringLiteral("/hnkotori/ttid.dat"));  // a data folder with data in it
    ASSERT_TRUE(ttid.open(QIODevice::WriteOnly));
    ttid.write("1\r\n2\r\n");
  }

  QProcess p;
  // Starts from the full environment, so the tool still finds its libraries, and changes one
  // variable.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(KOTORI_DATA_TOOL), {QStringLiteral("check"), base.path()});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  // Shared names are warnings only, so the exit code stays 0.
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("warning  bank database: bank name みずほ銀行 is held by codes 0001, 0010")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("warning  bank database: branch name 東京 of bank 0489 is held by codes 001, 718")))
      << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("of bank 0005"))) << out.toStdString();
  // One bank name and one branch name: names are counted, not the four codes that hold them.
  EXPECT_TRUE(out.contains(QStringLiteral("2 kanji names shared"))) << out.toStdString();
  // Byte for byte the same, so the check did no more than read.
  EXPECT_EQ(fileBytes(path), before);
}
