// The data checker as a shop uses it on a data folder.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/cp932.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

ToolRun tool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray get(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(DataTool, DumpRoundtripAndUsage) {
  QTemporaryDir dir;
  const QString ttid = dir.filePath("ttid.dat");
  const QByteArray bytes("12\r\n0\r\n0\r\n31\r\n5\r\n20\r\n10\r\n0\r\n2\r\n48\r\n");
  put(ttid, bytes);

  ToolRun d = tool({"dump", "ttid", ttid});
  ASSERT_EQ(d.exitCode, 0) << d.err.toStdString();
  const QJsonObject doc = QJsonDocument::fromJson(d.out.toUtf8()).object();
  EXPECT_EQ(doc.value("status").toString(), "ok");
  EXPECT_EQ(doc.value("content").toObject().value("EmployeeIdCounter").toInt(), 12);
  EXPECT_EQ(doc.value("content").toObject().value("DeptMenuIdCounter").toInt(), 48);

  const QString copy = dir.filePath("copy.dat");
  EXPECT_EQ(tool({"roundtrip", "ttid", ttid, copy}).exitCode, 0);
  EXPECT_EQ(get(copy), bytes);

  // A file that does not read back as written is reported.
  put(ttid, "12\n0\n");
  ToolRun r = tool({"roundtrip", "ttid", ttid, copy});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("differ")) << r.err.toStdString();

  EXPECT_EQ(tool({"dump", "nosuchkind", ttid}).exitCode, 2);
  EXPECT_EQ(tool({"dump", "ttid", dir.filePath("missing.dat")}).exitCode, 1);
  EXPECT_EQ(tool({}).exitCode, 2);
}

TEST(DataTool, CheckReadsTheWholeDataRoot) {
  QTemporaryDir base;
  const QString root = base.filePath("hnkotori");
  put(root + "/ttid.dat", "1\r\n2\r\n");  // an older, shorter file: loads
  put(root + QStringLiteral("/本店/unknown.txt"), "x");
  ToolRun c = tool({"check", base.path()});
  EXPECT_EQ(c.exitCode, 0) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains("older    ttid.dat")) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains("0 damaged")) << c.out.toStdString();
  EXPECT_EQ(tool({"check", base.filePath("nothing")}).exitCode, 2);
}
