// The data checker as a shop uses it on a data folder.
#include <gtest/gtest.h>

#include "cuts_support.h"
#include "datatool_support.h"
#include "deptlist_cut.h"
#include "test_support.h"

#include "files/cp932.h"
#include "files/kinds.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using datatool_support::tool;
using datatool_support::ToolRun;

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

// `kotori-data --help` is the README's usage block, byte for byte; a call it
// does not know prints the same help as a usage error, and each command's
// line there is the line a wrong call of that command prints.
TEST(DataTool, HelpIsTheReadmesUsage) {
  const ToolRun help = tool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

  // The fixtures are tests/fixtures of the source tree.
  const QByteArray readme = get(QDir::cleanPath(QStringLiteral(KOTORI_FIXTURES "/../../README.md")));
  const qsizetype marker = readme.indexOf("<!-- The block below is the output of `kotori-data --help`");
  ASSERT_GE(marker, 0) << "README: no marker before the usage block";
  const QByteArray fence = "\n```text\n";
  const qsizetype open = readme.indexOf(fence, marker);
  ASSERT_GE(open, 0);
  const qsizetype begin = open + fence.size();
  const qsizetype close = readme.indexOf("\n```\n", begin - 1);
  ASSERT_GT(close, open);
  EXPECT_EQ(readme.mid(begin, close + 1 - begin).toStdString(), help.out.toUtf8().toStdString());

  for (const QStringList& call : {QStringList{}, QStringList{"nosuchcommand"}, QStringList{"help"}}) {
    const ToolRun r = tool(call);
    EXPECT_EQ(r.exitCode, 2) << call.join(' ').toStdString();
    EXPECT_EQ(r.err.toStdString(), help.out.toStdString()) << call.join(' ').toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  const QString prefix = QStringLiteral("  kotori-data ");
  for (const QString& line : help.out.split(QLatin1Char('\n'))) {
    if (!line.startsWith(prefix)) continue;
    const QString usage = line.mid(prefix.size());
    const ToolRun r = tool(QStringList{usage.section(QLatin1Char(' '), 0, 0)} + QStringList(13, QStringLiteral("x")));
    EXPECT_EQ(r.exitCode, 2) << usage.toStdString();
    EXPECT_EQ(r.err.toStdString(), ("usage: kotori-data " + usage + "\n").toStdString());
  }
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
  // A folder without a data folder in it, or with a file of that name.
  for (const bool file : {false, true}) {
    QTemporaryDir empty;
    if (file) put(empty.filePath("hnkotori"), "x");
    const ToolRun none = tool({"check", empty.path()});
    EXPECT_EQ(none.exitCode, 1) << none.out.toStdString();
    EXPECT_TRUE(none.err.contains(empty.path() + ": no data folder there")) << none.err.toStdString();
    EXPECT_FALSE(none.out.contains("files read")) << none.out.toStdString();
  }
  // A data folder without one data file in it (a stick never written, a
  // folder emptied): no data there, never a sound one. Named by its base or
  // by itself.
  for (const bool byRoot : {false, true}) {
    QTemporaryDir empty;
    QDir().mkpath(empty.filePath("hnkotori/本店"));
    const QString named = byRoot ? empty.filePath("hnkotori") : empty.path();
    const ToolRun none = tool({"check", named});
    EXPECT_EQ(none.exitCode, 1) << none.out.toStdString();
    EXPECT_TRUE(none.err.contains(named + ": no data there")) << none.err.toStdString();
  }
}

// A recovery cut short while it replaced files: the checker calls the
// folder damaged, a reading command says so on standard error, and nothing
// is written into it.
TEST(DataTool, AReplaceCutShortIsCalledOut) {
  QTemporaryDir base;
  const kotori::files::DataFolder folder(base.path());
  ASSERT_TRUE(folder.ensureTree());
  datatool_support::listDepartments(folder, {QStringLiteral("本店")});
  put(base.filePath(".hnkotori.kotori-replace"), "kotori replace record 1\n");
  const ToolRun c = tool({"check", base.path()});
  EXPECT_EQ(c.exitCode, 1) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains("DAMAGED  " + base.filePath(".hnkotori.kotori-replace"))) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains(" 1 damaged,")) << c.out.toStdString();
  const ToolRun read = tool({"post", base.path(), QStringLiteral("本店"), "2024-04-01"});
  EXPECT_TRUE(read.err.contains("post: warning: ")) << read.err.toStdString();
  const ToolRun write = tool({"post", base.path(), QStringLiteral("本店"), "2024-04-01", "--write"});
  EXPECT_EQ(write.exitCode, 1);
  EXPECT_TRUE(write.err.contains("nothing written")) << write.err.toStdString();
}

namespace {

QByteArray lines(const QStringList& values) {
  QByteArray b;
  for (const QString& v : values) b += kotori::cp932::encode(v) + "\r\n";
  return b;
}

}  // namespace

// A tolerant block that ends with the file is an older file; one that stops
// on a value with more of the file after it is damage, in every kind.
TEST(DataTool, TolerantStopIsOlderOnlyAtTheFilesEnd) {
  const struct {
    const char* file;  // under the data root
    QStringList values;
    int exitCode;
    const char* mark;
  } cases[] = {
      {"ttid.dat", {"1", "2", "3"}, 0, "older  "},
      {"ttid.dat", {"1", "x", "3", "4", "5", "6", "7", "8", "9", "10"}, 1, "DAMAGED"},
      {"siire.dat", {"1", "\"酒屋\"", "3", "0", "20"}, 0, "older  "},
      {"siire.dat", {"1", "\"酒屋\"", "3", "0", "x", "1", "2"}, 1, "DAMAGED"},
      {"本店/kinmu.dat", {"1", "5", "\"早番\"", "\"早\"", "9", "0", "0", "0", "0"}, 0, "older  "},
      {"本店/kinmu.dat", {"1", "5", "\"早番\"", "\"早\"", "9", "0", "0", "0", "0", "x", "0", "0", "0"}, 1, "DAMAGED"},
      {"本店/simebi.dat", {"15", "20"}, 0, "older  "},
      {"本店/simebi.dat", {"15", "20", "x", "10"}, 1, "DAMAGED"},
      {"abc.dat", {"39448", "0", "x", "1", "#FALSE#", "#FALSE#"}, 1, "DAMAGED"},
  };
  for (const auto& c : cases) {
    QTemporaryDir base;
    put(base.filePath(QStringLiteral("hnkotori/") + QString::fromUtf8(c.file)), lines(c.values));
    const ToolRun r = tool({"check", base.path()});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.file << "\n" << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String(c.mark) + QLatin1Char(' '))) << c.file << "\n" << r.out.toStdString();
  }
}

// Month files stored under the blank names of older versions are read by
// the period loader, so the checker knows them too.
TEST(DataTool, CheckKnowsMonthFilesUnderTheirBlankNames) {
  QTemporaryDir base;
  const QString root = base.filePath("hnkotori");
  for (const char* name : {"本店/sif 2007 6.dat", "本店/mt 2007 12.dat"}) put(root + "/" + QString::fromUtf8(name), "x\r\n1\r\n");
  const ToolRun c = tool({"check", base.path()});
  EXPECT_FALSE(c.out.contains("unknown")) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains(QStringLiteral("本店/sif 2007 6.dat"))) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains(QStringLiteral("本店/mt 2007 12.dat"))) << c.out.toStdString();
}

// The checker names every file it does not know, reads passw.dat without
// showing it, and calls whatever stands where a data file belongs damaged.
TEST(DataTool, CheckNamesUnknownFilesPasswordsAndNonFiles) {
  QTemporaryDir base;
  const QString root = base.filePath("hnkotori");
  const QString verifier = "pbkdf2-sha256$600000$" + QString(32, 'a') + "$" + QString(64, 'b');
  put(root + "/passw.dat", lines({"\"" + verifier + "\""}));
  put(root + "/notes.txt", "x");
  put(root + QStringLiteral("/本店/meibo.bak"), "x");
  ToolRun c = tool({"check", base.path()});
  EXPECT_EQ(c.exitCode, 0) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains("unknown  notes.txt")) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains(QStringLiteral("unknown  本店/meibo.bak"))) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains("2 not known")) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains("1 files read, 0 damaged")) << c.out.toStdString();

  ToolRun d = tool({"dump", "passw", root + "/passw.dat"});
  EXPECT_EQ(d.exitCode, 0) << d.err.toStdString();
  EXPECT_FALSE(d.out.contains(QString(32, 'a'))) << d.out.toStdString();
  EXPECT_TRUE(d.out.contains("verifier")) << d.out.toStdString();

  // An old clear password is accepted and not shown; a broken verifier is damage.
  put(root + "/passw.dat", lines({"\"hiMitsu\""}));
  c = tool({"check", base.path()});
  EXPECT_EQ(c.exitCode, 0) << c.out.toStdString();
  d = tool({"dump", "passw", root + "/passw.dat"});
  EXPECT_FALSE(d.out.contains("hiMitsu")) << d.out.toStdString();
  put(root + "/passw.dat", lines({"\"pbkdf2-sha256$600000$abc$" + QString(64, 'b') + "\""}));
  c = tool({"check", base.path()});
  EXPECT_EQ(c.exitCode, 1) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains("DAMAGED  passw.dat")) << c.out.toStdString();
  EXPECT_FALSE(c.out.contains(QString(64, 'b'))) << c.out.toStdString();
  QFile::remove(root + "/passw.dat");

  // A folder and a FIFO where data files belong.
  ASSERT_TRUE(QDir().mkpath(root + "/misena.dat"));
  ASSERT_EQ(mkfifo(QFile::encodeName(root + QStringLiteral("/本店/sif20076.dat")).constData(), 0600), 0);
  c = tool({"check", base.path()});
  EXPECT_EQ(c.exitCode, 1) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains("DAMAGED  misena.dat")) << c.out.toStdString();
  EXPECT_TRUE(c.out.contains(QStringLiteral("DAMAGED  本店/sif20076.dat"))) << c.out.toStdString();
}

// A count line lowered leaves the records after it unread: the file reads
// as whole with fewer records. The checker calls a file with lines left over
// damaged, and the dump says how many it left.
TEST(DataTool, CheckNamesAFileWithLinesLeftOver) {
  for (const cuts_support::WholeFile& f : cuts_support::wholeDeptFiles()) {
    if (!f.counted) continue;
    QTemporaryDir base;
    const QString rel = QStringLiteral("本店/") + f.name;
    const QString path = base.filePath(QStringLiteral("hnkotori/") + rel);
    put(path, f.bytes);
    ToolRun r = tool({"check", base.path()});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    std::vector<cuts_support::Newcomer> lowered;
    cuts_support::addLoweredCounts(f, lowered);
    for (const cuts_support::Newcomer& n : lowered) {
      put(path, n.bytes);
      r = tool({"check", base.path()});
      EXPECT_EQ(r.exitCode, 1) << n.what << "\n" << r.out.toStdString();
      EXPECT_TRUE(r.out.contains(QStringLiteral("DAMAGED  ") + rel)) << n.what << "\n" << r.out.toStdString();
    }
    // Lowered to 0, every record is left over.
    put(path, lowered.front().bytes);
    r = tool({"check", base.path()});
    EXPECT_TRUE(r.out.contains("lines left over")) << f.name.toStdString() << "\n" << r.out.toStdString();
    const QString kind = kotori::files::kindOfFile(f.name, kotori::files::FileKind::Place::Department)->name;
    r = tool({"dump", kind, path});
    EXPECT_EQ(r.exitCode, 1) << f.name.toStdString() << "\n" << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("lines left over")) << f.name.toStdString() << "\n" << r.err.toStdString();
  }
}

// Every version writes each block whole and ends every line: a file that
// ends at a block's end is older; one cut inside a block, inside its last
// value (its line end or a text's closing quote lost) is damaged, in every
// file of the table, and its dump says so.
TEST(DataTool, CheckCallsACutInsideABlockOrTheLastValueDamaged) {
  using cuts_support::Newcomer;
  struct Case {
    std::string what;
    QString rel;  // under the data root
    QByteArray bytes;
    bool damaged;
  };
  std::vector<Case> cases;
  const auto add = [&cases](const QString& folder, const std::vector<Newcomer>& newcomers, bool damaged) {
    for (const Newcomer& n : newcomers) cases.push_back({n.what, folder + n.name, n.bytes, damaged});
  };
  for (const cuts_support::BlockedFile& f : {cuts_support::wholeVoucherMonth(), cuts_support::wholeOptions(),
                                             cuts_support::wholeTimeBands(), cuts_support::wholeClosingDays()}) {
    const QString folder = f.file.name == QLatin1String("opt.dat") ? QString() : QStringLiteral("本店/");
    add(folder, {{f.file.name.toStdString() + " whole", f.file.name, f.file.bytes}}, false);
    add(folder, cuts_support::olderFiles(f), false);
    std::vector<Newcomer> cuts;
    cuts_support::addBlockCuts(f, cuts);
    cuts_support::addCuts(f.file, cuts);
    add(folder, cuts, true);
  }
  for (const cuts_support::WholeFile& f : cuts_support::wholeDeptFiles()) {
    std::vector<Newcomer> cuts;
    cuts_support::addCuts(f, cuts);
    add(QStringLiteral("本店/"), cuts, true);
  }
  add({}, {{"opt.dat empty", "opt.dat", ""}, {"opt.dat counting 99, cut", "opt.dat", "99\r\n1989\r\n4\r\n"}}, true);

  for (const Case& c : cases) {
    QTemporaryDir base;
    const QString path = base.filePath(QStringLiteral("hnkotori/") + c.rel);
    put(path, c.bytes);
    const ToolRun r = tool({"check", base.path()});
    EXPECT_EQ(r.exitCode, c.damaged ? 1 : 0) << c.what << "\n" << r.out.toStdString();
    EXPECT_EQ(r.out.contains(QStringLiteral("DAMAGED  ") + c.rel + QStringLiteral(" (")), c.damaged)
        << c.what << "\n" << r.out.toStdString();
    if (!c.damaged && c.what.find(" ending with block ") != std::string::npos) {
      EXPECT_TRUE(r.out.contains(QStringLiteral("older    ") + c.rel)) << c.what << "\n" << r.out.toStdString();
    }
    const auto place = c.rel.contains(QLatin1Char('/')) ? kotori::files::FileKind::Place::Department
                                                        : kotori::files::FileKind::Place::Root;
    const ToolRun d = tool({"dump", kotori::files::kindOfFile(QFileInfo(path).fileName(), place)->name, path});
    EXPECT_EQ(d.exitCode, c.damaged ? 1 : 0) << c.what << "\n" << d.err.toStdString();
    if (c.damaged) {
      EXPECT_FALSE(d.out.contains("\"ok\"")) << c.what << "\n" << d.out.toStdString();
    }
  }
}

// Every command that reads a department's data reads misena.dat first: cut
// in its first block or in its last line, the list is named on standard
// error with exit 1, nothing is printed as if whole, and the file stays.
TEST(DataTool, EveryDepartmentCommandNamesACutDepartmentList) {
  using kotori::deptlist_test::Cut;
  QTemporaryDir dir;
  const kotori::files::DataFolder folder(dir.path());
  ASSERT_TRUE(folder.ensureTree());
  const QStringList names = {QStringLiteral("本店"), QStringLiteral("駅前店")};
  for (const QString& n : names) ASSERT_TRUE(folder.ensureDeptFolder(n));
  const QByteArray whole = kotori::deptlist_test::writeFullList(folder, names);
  ASSERT_FALSE(whole.isEmpty());
  const QString list = folder.rootFile(QStringLiteral("misena.dat"));
  const QString root = folder.dataRoot();
  const QString out = dir.filePath(QStringLiteral("zengin.txt"));
  const QStringList commands[] = {
      {"payroll", root, "本店", "2007", "6"},
      {"timecard", root, "本店", "2007", "6"},
      {"worktime", root, "本店", "2007", "6", "records"},
      {"transfer", root, "本店", "2007", "6", "--date", "0625", "--fee-pattern", "1", out},
      {"daily", root, "本店", "2007-06-15"},
      {"annual", root, "本店", "2007"},
      {"schedule", root, "本店", "2007", "6", "counts"},
      {"week", root, "本店", "2007-06-15"},
      {"roster", root, "本店"},
      {"post", root, "本店", "2007-06-15"},
      {"slips", root, "本店", "2007-06-15"},
      {"uriage", root, "本店", "2007", "6"},
      {"geppou", root, "本店", "2007", "6"},
      {"cashbook", root, "本店", "2007", "6"},
      {"kikan", root, "本店", "2007-06-01", "2007-06-30"},
      {"gekkan", root, "本店", "2007", "6"},
      {"analysis", "menu", root, "本店", "2007-06-01", "2007-06-30"},
  };
  for (const Cut cut : {Cut::InFirstBlock, Cut::InLastLine}) {
    const QByteArray cutBytes = kotori::deptlist_test::cutList(whole, cut);
    ASSERT_TRUE(kotori::deptlist_test::writeBytes(list, cutBytes));
    for (const QStringList& args : commands) {
      const std::string shown = args.join(' ').toStdString() + ", " + kotori::deptlist_test::cutName(cut);
      const ToolRun r = tool(args);
      EXPECT_EQ(r.exitCode, 1) << shown << "\n" << r.err.toStdString();
      EXPECT_TRUE(r.err.contains(list + QStringLiteral(" cannot be read"))) << shown << "\n" << r.err.toStdString();
      EXPECT_TRUE(r.out.isEmpty()) << shown << "\n" << r.out.toStdString();
      EXPECT_FALSE(QFileInfo::exists(out)) << shown;
      QFile f(list);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), cutBytes) << shown;
    }
  }
}
