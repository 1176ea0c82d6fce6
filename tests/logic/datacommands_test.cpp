// The computing commands of kotori-data as a script uses them: one check
// of their arguments (a usage error is exit 2 with one line on standard
// error), a damaged file a command reads is named, with exit 1, and while
// the program runs on the data folder only the writing is refused.
#include <gtest/gtest.h>

#include "cuts_support.h"
#include "datatool_support.h"
#include "test_support.h"

#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/leftovers.h"
#include "files/options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;

namespace {

using datatool_support::tool;
using datatool_support::ToolRun;

// The tables below spell this name out again in paths such as 本店/20076.dat, so a change here must
// be made there too.
const QString kShop = QStringLiteral("本店");

// A data folder whose misena.dat lists 本店 and two departments whose
// folders cannot exist: a name of 300 characters and one named misena.dat.
struct Office {
  // Declared before folder because members are initialised in this order and folder is built from
  // base.path(). The directory and everything in it goes away with the Office.
  QTemporaryDir base;
  files::DataFolder folder{base.path()};

  Office() {
    // These checks are EXPECT because a fatal ASSERT cannot be used in a constructor. The tree
    // comes first, since the department list and the shop's folder both lie under the data root.
    EXPECT_TRUE(folder.ensureTree());
    // The last two names are listed on purpose: a command that looked no further than the list
    // would accept them. 300 characters of three UTF-8 bytes each exceed what common file systems
    // allow in a name, and misena.dat is already taken by the list file itself.
    datatool_support::listDepartments(folder, {kShop, QString(300, QChar(0x3042)), QStringLiteral("misena.dat")});
    EXPECT_TRUE(folder.ensureDeptFolder(kShop));
  }
  QString root() const { return folder.dataRoot(); }
  // Replaces the whole file, so repeated calls leave nothing of the earlier bytes. The folder in
  // rel must exist already, as QFile creates none. A failed ASSERT here returns from put alone;
  // the calling test goes on.
  void put(const QString& rel, const QByteArray& bytes) const {
    QFile f(root() + QLatin1Char('/') + rel);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << rel.toStdString();
    f.write(bytes);
  }
};

// Every computing command with good arguments for the office above; {ROOT},
// {DEPT}, {DATE}, {YEAR} and {MONTH} stand for the arguments the bad values
// go into.
const QStringList kCommands[] = {
    {"analysis", "menu", "{ROOT}", "{DEPT}", "{DATE}", "2007-06-30"},
    {"annual", "{ROOT}", "{DEPT}", "{YEAR}", "{DATE}"},
    {"cashbook", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}"},
    {"daily", "{ROOT}", "{DEPT}", "{DATE}"},
    {"gekkan", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}"},
    {"kikan", "{ROOT}", "{DEPT}", "{DATE}", "2007-06-30"},
    {"uriage", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}"},
    {"geppou", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}"},
    {"payroll", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}"},
    {"post", "{ROOT}", "{DEPT}", "{DATE}"},
    {"roster", "{ROOT}", "{DEPT}", "stored", "{DATE}"},
    {"schedule", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}", "counts"},
    {"slips", "{ROOT}", "{DEPT}", "{DATE}"},
    {"timecard", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}"},
    {"transfer", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}", "--date", "0625", "--fee-pattern", "1", "{OUT}"},
    {"week", "{ROOT}", "{DEPT}", "{DATE}"},
    {"withholding", "kou", "100000", "0", "{DATE}"},
    {"worktime", "{ROOT}", "{DEPT}", "{YEAR}", "{MONTH}", "summary"},
};

// Swaps placeholders for good values, except that the one equal to key gets value instead. With
// key {DATE} and value 2026-1-1, the daily row becomes daily, the data root, 本店, 2026-1-1. With
// the default empty key no placeholder matches, so all arguments are good. args is a copy, which
// leaves kCommands untouched.
QStringList filled(QStringList args, const Office& office, const QString& key = {}, const QString& value = {}) {
  // {OUT} points beside the data root, not into it, so the file transfer is told to write does not
  // land among the data files.
  const std::pair<QString, QString> good[] = {{"{ROOT}", office.root()},
                                              {"{DEPT}", kShop},
                                              {"{DATE}", "2007-06-15"},
                                              {"{YEAR}", "2007"},
                                              {"{MONTH}", "6"},
                                              {"{OUT}", office.base.filePath("out.dat")}};
  // An argument is replaced when it equals a placeholder as a whole, never inside a longer text.
  // The inner loop goes on after a replacement, so a value must not itself be the text of a later
  // placeholder.
  for (QString& a : args)
    for (const auto& [k, v] : good)
      if (a == k) a = k == key ? value : v;
  return args;
}

}  // namespace

TEST(DataCommands, EveryCommandRefusesBadArgumentsAlike) {
  const Office office;
  // The values fail for different reasons: 2026-02-30 has the right shape but is no day, 0099 has
  // four digits but lies before the year 100, ２００７ uses full-width digits, and 倉庫 is a sound name
  // that is not listed.
  const struct {
    const char* key;
    QStringList values;
  } bad[] = {
      {"{ROOT}", {"", office.base.filePath("nowhere")}},
      {"{DEPT}", {"", "倉庫", QString(300, QChar(0x3042)), "misena.dat"}},
      {"{DATE}", {"-2026-01-01", "2026-1-1", "2026-02-30", "２０２６-01-01", "0099-12-31", "20260101"}},
      {"{YEAR}", {"-2026", "+2026", "26", "２００７", "0099", "2007x"}},
      {"{MONTH}", {"0", "13", "-1", "+6", "６", ""}},
  };
  for (const QStringList& command : kCommands) {
    const std::string name = command[0].toStdString();
    // Shows that the row itself is well formed; otherwise the bad values below could get exit 2
    // for some other reason. The office holds no sales or staff files, so an exit code other than
    // 0 is accepted here.
    const ToolRun good = tool(filled(command, office));
    EXPECT_NE(good.exitCode, 2) << name << ": " << good.err.toStdString();
    for (const auto& b : bad) {
      // A row without this placeholder would run with good arguments alone and not exit 2.
      // withholding, for instance, has {DATE} but no {ROOT}, and so is tried with the six bad
      // dates only.
      if (!command.contains(QLatin1String(b.key))) continue;
      for (const QString& value : b.values) {
        const ToolRun r = tool(filled(command, office, QLatin1String(b.key), value));
        const std::string what = name + " " + b.key + "=\"" + value.toStdString() + "\"";
        EXPECT_EQ(r.exitCode, 2) << what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(command[0] + QStringLiteral(": "))) << what << ": " << r.err.toStdString();
        // One newline means one line of error, and the empty standard output below shows that the
        // refusal comes before any result is printed.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << what;
      }
    }
    // Too few or too many arguments: that command's usage line alone.
    const QStringList args = filled(command, office);
    // The short list keeps the command and one argument, fewer than any row needs; the long one
    // adds 13 to a full row. For daily that makes 1 and 16 arguments. The values are good ones, so
    // their number is the sole fault.
    for (const QStringList& wrong : {args.mid(0, 2), args + QStringList(13, QStringLiteral("x"))}) {
      const ToolRun r = tool(wrong);
      EXPECT_EQ(r.exitCode, 2) << name << " with " << wrong.size() - 1;
      EXPECT_TRUE(r.err.startsWith(QStringLiteral("usage: kotori-data ") + command[0] + QLatin1Char(' ')))
          << name << ": " << r.err.toStdString();
      EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << name << ": " << r.err.toStdString();
    }
  }
}

TEST(DataCommands, AnUnreadableDepartmentListIsNamed) {
  const Office office;
  // The opening quote is never closed, which makes the list unreadable.
  office.put("misena.dat", "\"broken\r\n");
  for (const QStringList& command : kCommands) {
    // withholding is given its figures on the command line and no data folder, so it has no
    // department list to stumble over.
    if (command[0] == QLatin1String("withholding")) continue;
    const ToolRun r = tool(filled(command, office));
    EXPECT_EQ(r.exitCode, 1) << command[0].toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("misena.dat")) << command[0].toStdString() << ": " << r.err.toStdString();
  }
}

// For each command, the files it reads and uses: damaged as the checker
// sees it, each is named and the command exits 1.
TEST(DataCommands, EveryCommandNamesADamagedFileItReads) {
  // Names without a folder lie directly in the data root and are shared by the departments. A row
  // may name a file of another month than the one asked for: cashbook for June 2007 also reads
  // 20075v.dat of May. withholding has no row because it takes no data folder.
  const struct {
    const char* command;
    QStringList files;  // under the data root
  } cases[] = {
      {"analysis", {"opt.dat", "本店/20076.dat", "本店/menud.dat", "本店/mbun.dat"}},
      {"annual", {"本店/meibo.dat", "本店/jikan.dat", "本店/kkd20076.dat", "本店/sif20076.dat"}},
      {"cashbook", {"siire.dat", "tekiyou.dat", "ty.dat", "本店/simebi.dat", "本店/20076u.dat", "本店/20075v.dat"}},
      {"daily", {"本店/meibo.dat", "本店/jikan.dat", "本店/jpt.dat", "tcdt.dat", "本店/sif20076.dat"}},
      {"gekkan", {"siire.dat", "opt.dat", "本店/simebi.dat", "本店/20076u.dat"}},
      {"kikan", {"siire.dat", "opt.dat", "本店/20076u.dat"}},
      {"uriage", {"siire.dat", "本店/20076.dat"}},
      {"geppou", {"opt.dat", "本店/20076.dat", "本店/meibo.dat", "本店/sif20076.dat"}},
      {"payroll", {"本店/meibo.dat", "本店/jikan.dat", "本店/kyday.dat", "本店/jpt.dat", "本店/sif20076.dat", "本店/kkd20076.dat"}},
      {"post", {"opt.dat", "siire.dat", "本店/20076.dat", "本店/20076u.dat"}},
      {"roster", {"本店/meibo.dat", "本店/jpt.dat", "Sitem.dat"}},
      {"schedule", {"本店/meibo.dat", "本店/kinmu.dat", "本店/sif20076.dat", "本店/mt20076.dat"}},
      {"slips", {"本店/20076.dat"}},
      {"timecard", {"本店/meibo.dat", "本店/jikan.dat", "本店/simebi.dat", "tcdt.dat", "本店/sif20076.dat"}},
      {"transfer", {"本店/meibo.dat", "本店/sif20076.dat", "fkts.dat"}},
      {"week", {"本店/meibo.dat", "本店/sif20076.dat"}},
      {"worktime", {"本店/meibo.dat", "本店/sif20076.dat"}},
  };
  for (const auto& c : cases) {
    // Finds the full argument row by the command's name, so the arguments are written down once.
    // The ASSERT below stops on a name that kCommands lacks, before the pointer is used.
    const QStringList* command = nullptr;
    for (const QStringList& k : kCommands)
      if (k[0] == QLatin1String(c.command)) command = &k;
    ASSERT_NE(command, nullptr) << c.command;
    for (const QString& file : c.files) {
      const std::string what = std::string(c.command) + " " + file.toStdString();
      // A new office for each file keeps the damage to one file per run; with a shared one, an
      // earlier damaged file could be the one that gets named.
      const Office office;
      office.put(file, "\"broken\r\n1\r\n");
      // First makes sure that the checker takes these bytes for damage in this very file. The " ("
      // after the name keeps a longer name from matching.
      const ToolRun check = tool({"check", office.root()});
      ASSERT_TRUE(check.out.contains(QStringLiteral("DAMAGED  ") + file + QStringLiteral(" ("))) << what << "\n"
                                                                                              << check.out.toStdString();
      const ToolRun r = tool(filled(*command, office));
      EXPECT_EQ(r.exitCode, 1) << what << ": " << r.err.toStdString();
      // Compares the bare file name, which leaves the form of the path in the message open.
      EXPECT_TRUE(r.err.contains(QFileInfo(file).fileName())) << what << ": " << r.err.toStdString();
    }
  }
}

TEST(DataCommands, AWeekThatReachesOutOfTheYearsIsRefused) {
  const Office office;
  // 9999-12-31 is a Friday: its week ends on a day no date holds; 0100-01-01
  // is a Friday too, its week begins in the year 99.
  for (const char* day : {"9999-12-31", "9999-12-26", "0100-01-01", "0100-01-02"}) {
    const ToolRun r = tool({"week", office.root(), kShop, day});
    EXPECT_EQ(r.exitCode, 2) << day << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("week: ")) << day << ": " << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("10000年"))) << day;
  }
  // The nearest days that are still accepted. Weeks run from Sunday to Saturday: 9999-12-25 is a
  // Saturday and closes the last full week, while 9999-12-26 opens one that would end on 1 January
  // 10000. 0100-01-03 is the first Sunday of the year 100.
  for (const char* day : {"9999-12-25", "0100-01-03"}) {
    const ToolRun r = tool({"week", office.root(), kShop, day});
    EXPECT_NE(r.exitCode, 2) << day << ": " << r.err.toStdString();
  }
}

// A file cut inside one of its blocks or inside its last value, or with its
// count lowered, is damaged wherever a command reads it: the command names
// it and exits 1, never taking it for whole (a cut voucher month for every
// later month's carried balance too), and leaves it as it is.
TEST(DataCommands, ACutOrLoweredFileIsNamedByTheCommandsThatReadIt) {
  using cuts_support::Newcomer;
  // The whole files serve twice: the cuts are made from them, and they are put into each office as
  // its healthy state.
  const cuts_support::BlockedFile vouchers = cuts_support::wholeVoucherMonth();
  const cuts_support::BlockedFile options = cuts_support::wholeOptions();
  cuts_support::WholeFile staff;
  for (const cuts_support::WholeFile& f : cuts_support::wholeDeptFiles())
    if (f.name == QLatin1String("meibo.dat")) staff = f;
  std::vector<Newcomer> voucherCuts, optionCuts, staffCuts, deptListCuts, bandCuts, closingCuts;
  // The pairs carry pointers because the loop sees const copies; through them the cuts still land
  // in the two vectors declared above.
  for (const auto& [whole, cuts] : {std::pair{cuts_support::wholeTimeBands(), &bandCuts},
                                    std::pair{cuts_support::wholeClosingDays(), &closingCuts}}) {
    cuts_support::addBlockCuts(whole, *cuts);
    cuts_support::addCuts(whole.file, *cuts);
  }
  cuts_support::addBlockCuts(vouchers, voucherCuts);
  cuts_support::addCuts(vouchers.file, voucherCuts);
  cuts_support::addBlockCuts(options, optionCuts);
  cuts_support::addCuts(options.file, optionCuts);
  // Two cases written by hand: a file of no bytes at all, and one whose first line counts 99 while
  // two lines follow.
  optionCuts.push_back({"opt.dat empty", "opt.dat", ""});
  optionCuts.push_back({"opt.dat counting 99, cut", "opt.dat", "99\r\n1989\r\n4\r\n"});
  cuts_support::addCuts(staff, staffCuts);
  cuts_support::addLoweredCounts(staff, staffCuts);
  QByteArray deptList;
  {
    // Takes the list as Office itself writes it, so the lowered versions differ from a working
    // list in their count and not in their departments. The block ends the office once the bytes
    // are read.
    const Office office;
    QFile f(office.root() + QStringLiteral("/misena.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    deptList = f.readAll();
  }
  cuts_support::addLoweredCounts({QStringLiteral("misena.dat"), deptList, true}, deptListCuts);

  // Each row runs one command over one set of cut files. The cashbook row for month 11 uses the
  // same cut voucher month as the one for month 6, and meets it through the carried balance.
  const struct {
    QStringList command;  // {ROOT} for the data root
    const char* folder;   // of the file, under the data root
    const std::vector<Newcomer>* newcomers;
  } cases[] = {
      {{"kikan", "{ROOT}", kShop, "2007-06-01", "2007-06-30"}, "本店/", &voucherCuts},
      {{"gekkan", "{ROOT}", kShop, "2007", "6", "31"}, "本店/", &voucherCuts},
      {{"cashbook", "{ROOT}", kShop, "2007", "6"}, "本店/", &voucherCuts},
      {{"cashbook", "{ROOT}", kShop, "2007", "11"}, "本店/", &voucherCuts},
      {{"kikan", "{ROOT}", kShop, "2007-06-01", "2007-06-30"}, "", &optionCuts},
      {{"gekkan", "{ROOT}", kShop, "2007", "6", "31"}, "", &optionCuts},
      {{"payroll", "{ROOT}", kShop, "2007", "6"}, "本店/", &staffCuts},
      {{"payroll", "{ROOT}", kShop, "2007", "6"}, "", &deptListCuts},
      {{"cashbook", "{ROOT}", kShop, "2007", "6"}, "", &deptListCuts},
      {{"payroll", "{ROOT}", kShop, "2007", "6"}, "本店/", &bandCuts},
      {{"timecard", "{ROOT}", kShop, "2007", "6"}, "本店/", &bandCuts},
      {{"payroll", "{ROOT}", kShop, "2007", "6"}, "本店/", &closingCuts},
      {{"timecard", "{ROOT}", kShop, "2007", "6"}, "本店/", &closingCuts},
      {{"cashbook", "{ROOT}", kShop, "2007", "6"}, "本店/", &closingCuts},
      {{"gekkan", "{ROOT}", kShop, "2007", "6"}, "本店/", &closingCuts},
  };
  for (const auto& c : cases) {
    const Office office;
    QStringList args = c.command;
    // {ROOT} stands at index 1 in each of these rows; its value is not known before the office of
    // this round exists.
    args.replace(1, office.root());
    office.put(QStringLiteral("本店/") + vouchers.file.name, vouchers.file.bytes);
    office.put(options.file.name, options.file.bytes);
    office.put(QStringLiteral("本店/") + staff.name, staff.bytes);
    // The run before any cut is the reference: it must not be a usage error, and it must not name
    // the file that is cut next. Otherwise finding that name in the later error would prove
    // nothing.
    const ToolRun whole = tool(args);
    const std::string command = args.join(QLatin1Char(' ')).toStdString();
    ASSERT_NE(whole.exitCode, 2) << command << ": " << whole.err.toStdString();
    for (const Newcomer& n : *c.newcomers) {
      const QString rel = QString::fromUtf8(c.folder) + n.name;
      const std::string what = command + " over " + n.what;
      ASSERT_FALSE(whole.err.contains(n.name)) << what << ": " << whole.err.toStdString();
      // Overwrites the whole file or the cut before it, so the cuts of a row can share one office.
      office.put(rel, n.bytes);
      const ToolRun r = tool(args);
      EXPECT_EQ(r.exitCode, 1) << what << ": " << r.err.toStdString();
      EXPECT_TRUE(r.err.contains(n.name)) << what << ": " << r.err.toStdString();
      // Equal bytes show that the command neither mended the file nor replaced it with a new one.
      // A file that is gone fails here as well, because it cannot be opened.
      QFile left(office.root() + QLatin1Char('/') + rel);
      EXPECT_TRUE(left.open(QIODevice::ReadOnly) && left.readAll() == n.bytes) << what << ": written over";
    }
  }
}

// Without opt.dat a command computes the tax with the rates the program
// writes into a new one at its start: the law's, with their dates.
TEST(DataCommands, WithoutOptDatTheTaxFollowsTheLawsRates) {
  const cuts_support::BlockedFile vouchers = cuts_support::wholeVoucherMonth();
  const Office office;
  office.put(QStringLiteral("本店/") + vouchers.file.name, vouchers.file.bytes);
  const QString optPath = office.root() + QStringLiteral("/opt.dat");
  for (const QStringList& command : {QStringList{"kikan", office.root(), kShop, "2007-06-01", "2007-06-30"},
                                     QStringList{"gekkan", office.root(), kShop, "2007", "6", "31"}}) {
    const std::string name = command[0].toStdString();
    // Needed from the second round on, when the opt.dat put in at the end of the round before is
    // still there. In the first round a failed removal does no harm.
    QFile::remove(optPath);
    const ToolRun none = tool(command);
    office.put("opt.dat", files::kOptionsFile.bytes(files::parentDefaultOptions()));
    const ToolRun law = tool(command);
    // The third run guards the comparison of the other two: if the rates did not show in the
    // output at all, none and law would be equal without meaning anything.
    office.put("opt.dat", files::kOptionsFile.bytes(files::OptionSet{}));
    const ToolRun noRate = tool(command);
    EXPECT_EQ(none.exitCode, 0) << name << ": " << none.err.toStdString();
    EXPECT_EQ(none.out, law.out) << name;
    EXPECT_NE(none.out, noRate.out) << name << ": the voucher stored with tax 0 takes its day's rate";
  }
}

// While the program runs on the data folder (here this process holds it as
// a start does), the reading commands answer as before and post --write
// writes nothing; on a folder no program holds it writes the voucher month.
TEST(DataCommands, WhileTheProgramRunsOnTheFolderOnlyTheWriteIsRefused) {
  // office is the folder that gets claimed; other stays free for the write that must succeed.
  const Office office, other;
  // Runs the commands in the order of kCommands, so index i means the same command in before,
  // during and kCommands. post stands there without --write.
  const auto runAll = [&] {
    std::vector<ToolRun> runs;
    for (const QStringList& command : kCommands) runs.push_back(tool(filled(command, office)));
    return runs;
  };
  // Must come before the claim, as it records what the commands answer on a free folder.
  const std::vector<ToolRun> before = runAll();
  ASSERT_TRUE(files::claimDataFolder(office.folder, true).claimed);
  const std::vector<ToolRun> during = runAll();
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::string name = kCommands[i][0].toStdString();
    EXPECT_EQ(during[i].exitCode, before[i].exitCode) << name << ": " << during[i].err.toStdString();
    EXPECT_EQ(during[i].out, before[i].out) << name;
    // Error text is compared too: a command that fails for lack of data must fail in the same
    // words while the folder is held.
    EXPECT_EQ(during[i].err, before[i].err) << name;
  }

  // The month has no leading zero in the file name: 2007-06-15 belongs to 20076u.dat.
  const QString vouchers = QStringLiteral("/本店/20076u.dat");
  const QStringList write = {"post", "{ROOT}", "{DEPT}", "{DATE}", "--write"};
  const ToolRun refused = tool(filled(write, office));
  EXPECT_EQ(refused.exitCode, 1);
  // The message gives the folder with the platform's own separators, so the expected text is
  // converted in the same way.
  EXPECT_TRUE(refused.err.startsWith(QStringLiteral("post: ") + QDir::toNativeSeparators(office.root())))
      << refused.err.toStdString();
  EXPECT_EQ(refused.err.count(QLatin1Char('\n')), 1) << refused.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(office.root() + vouchers));

  // The same arguments on the free folder succeed, which ties the refusal above to the claim and
  // not to the arguments or the lack of sales files.
  const ToolRun posted = tool(filled(write, other));
  EXPECT_EQ(posted.exitCode, 0) << posted.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(other.root() + vouchers));
}
