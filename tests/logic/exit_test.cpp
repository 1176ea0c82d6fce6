// The exit: what it writes and asks on the parent, on a child, after a
// completed recovery and with the window minimised (one table), the
// automatic backup's copy, abc.dat kept when the backup fails, and root
// files that cannot be read left alone.
#include "clock/exit.h"

#include "files/deptlist.h"
#include "files/employees.h"
#include "files/idcounters.h"
#include "files/installinfo.h"
#include "backup/backup.h"
#include "ui/scripteddialogs.h"

#include "cuts_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>

using namespace kotori;
using A = ui::Dialogs::Answer;

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// A data root with one department, and what the run holds in memory, which
// differs from every root file on disk.
struct ExitFixture {
  QTemporaryDir dir;
  files::SharedState shared;
  QByteArray ttidOnDisk, misenaOnDisk, abcOnDisk;
  int closedWindows = 0, closedDatabase = 0;

  ExitFixture() {
    shared.folder = files::DataFolder(dir.path());
    EXPECT_TRUE(shared.folder.ensureTree());
    files::DeptRecord d;
    d.name = QStringLiteral("本店");
    d.id = 3;
    shared.depts.records = {d};
    files::buildSharedLists(shared.depts);
    EXPECT_TRUE(files::writeDeptList(shared.folder, shared.depts).ok);
    EXPECT_TRUE(shared.folder.ensureDeptFolder(d.name));
    QFile dept(shared.folder.deptFile(d.name, QStringLiteral("meibo.dat")));
    EXPECT_TRUE(dept.open(QIODevice::WriteOnly));
    dept.write("0\r\n");
    dept.close();
    shared.idCounters.employee = 10;
    EXPECT_TRUE(files::writeIdCounters(shared.folder, shared.idCounters).ok);
    EXPECT_TRUE(files::writeInstallInfo(shared.folder, shared.installInfo).ok);
    ttidOnDisk = bytesOf(root("ttid.dat"));
    misenaOnDisk = bytesOf(root("misena.dat"));
    abcOnDisk = bytesOf(root("abc.dat"));
    // What the run changed in memory.
    shared.idCounters.employee = 42;
    shared.depts.records[0].tel = QStringLiteral("011-000-0000");
    shared.installInfo.shiftPrintTimes = true;
  }
  QString root(const char* name) const { return shared.folder.dataRoot() + QLatin1Char('/') + QString::fromUtf8(name); }
  QString backup(const char* name) const {
    return shared.folder.backupRoot() + QLatin1Char('/') + QString::fromUtf8(name);
  }
  clock::ExitSteps steps() {
    clock::ExitSteps s;
    s.closeOtherWindows = [this] { ++closedWindows; };
    s.closeBankDatabase = [this] { ++closedDatabase; };
    return s;
  }
};

struct ExitRow {
  const char* name;
  bool child;
  bool afterRecovery;
  bool minimised;
  std::optional<A> answer;  // the backup question's answer; none: not asked
  QStringList written;      // root files the exit writes
  bool backedUp;
};

class ExitTable : public ::testing::TestWithParam<ExitRow> {};

TEST_P(ExitTable, WritesAsksAndCopies) {
  const ExitRow& row = GetParam();
  ExitFixture f;
  f.shared.isChildMachine = row.child;
  ui::ScriptedDialogs dialogs;
  if (row.answer) dialogs.answer(*row.answer);
  if (row.backedUp) dialogs.answer(A::Ok);
  QSettings settings(f.dir.filePath("settings.ini"), QSettings::IniFormat);
  clock::ExitOptions options;
  options.afterRecovery = row.afterRecovery;
  if (!row.minimised) options.placement = clock::WindowPlacement{1500, 750, 17700, 11100};
  options.settings = &settings;

  const clock::ExitReport report = clock::runExit(f.shared, dialogs, options, f.steps());
  EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.transcript().toStdString();

  EXPECT_EQ(report.written, row.written);
  EXPECT_EQ(bytesOf(f.root("ttid.dat")) != f.ttidOnDisk, row.written.contains("ttid.dat"));
  EXPECT_EQ(bytesOf(f.root("misena.dat")) != f.misenaOnDisk, row.written.contains("misena.dat"));
  EXPECT_EQ(bytesOf(f.root("abc.dat")) != f.abcOnDisk, row.written.contains("abc.dat"));
  if (row.written.contains("ttid.dat")) {
    files::IdCounters back;
    ASSERT_TRUE(files::readIdCounters(f.shared.folder, back).ok());
    EXPECT_EQ(back.employee, 42);
  }

  EXPECT_EQ(report.askedBackup, row.answer.has_value());
  if (row.answer) {
    const auto asked = dialogs.messages().front();
    EXPECT_EQ(asked.text, backup::backuptexts::kAutoBackupQuestion);
    EXPECT_EQ(asked.title, QStringLiteral("バックアップの確認"));
    EXPECT_EQ(asked.buttons, ui::Dialogs::Buttons::YesNo);
    EXPECT_EQ(asked.icon, ui::Dialogs::Icon::Question);
  }
  EXPECT_EQ(report.backup.has_value(), row.backedUp);
  EXPECT_EQ(QFileInfo::exists(f.backup("本店/meibo.dat")), row.backedUp);
  if (row.backedUp) {
    ASSERT_TRUE(report.backup->ok());
    EXPECT_EQ(dialogs.messageTexts().back(), QStringLiteral("バックアップが正常に終了しました"));
    // The backup holds the files as the exit wrote them, abc.dat included.
    for (const char* name : {"ttid.dat", "misena.dat", "abc.dat"}) EXPECT_EQ(bytesOf(f.backup(name)), bytesOf(f.root(name)));
  }

  EXPECT_EQ(f.closedWindows, 1);
  EXPECT_EQ(f.closedDatabase, row.child ? 0 : 1);
  EXPECT_EQ(report.placementSaved, !row.minimised);
  settings.beginGroup("Settings");
  EXPECT_EQ(settings.contains("MainLeft"), !row.minimised);
  if (!row.minimised) {
    EXPECT_EQ(settings.value("MainLeft").toString(), "1500");
    EXPECT_EQ(settings.value("MainTop").toString(), "750");
    EXPECT_EQ(settings.value("MainWidth").toString(), "17700");
    EXPECT_EQ(settings.value("MainHeight").toString(), "11100");
  }
}

const QStringList kAll = {"ttid.dat", "misena.dat", "abc.dat"};
const QStringList kShared = {"ttid.dat", "misena.dat"};

INSTANTIATE_TEST_SUITE_P(
    Exit, ExitTable,
    ::testing::Values(ExitRow{"ParentYes", false, false, false, A::Yes, kAll, true},
                      ExitRow{"ParentNo", false, false, false, A::No, kAll, false},
                      ExitRow{"ParentMinimised", false, false, true, A::No, kAll, false},
                      ExitRow{"Child", true, false, false, std::nullopt, kShared, false},
                      ExitRow{"ChildMinimised", true, false, true, std::nullopt, kShared, false},
                      ExitRow{"AfterRecoveryNo", false, true, false, A::No, {}, false},
                      ExitRow{"AfterRecoveryYes", false, true, false, A::Yes, {}, true}),
    [](const ::testing::TestParamInfo<ExitRow>& info) { return std::string(info.param.name); });

TEST(Exit, AFailedAutomaticBackupSaysSoAndStillKeepsTheInstallInformation) {
  ExitFixture f;
  // A backup folder marked read-only.
  QDir().mkpath(f.shared.folder.backupRoot());
  ASSERT_EQ(::chmod(QFile::encodeName(f.shared.folder.backupRoot()).constData(), 0555), 0);
  ui::ScriptedDialogs dialogs;
  dialogs.answer(A::Yes).answer(A::Ok);
  const clock::ExitReport report = clock::runExit(f.shared, dialogs, {}, f.steps());
  ::chmod(QFile::encodeName(f.shared.folder.backupRoot()).constData(), 0755);

  ASSERT_TRUE(report.backup.has_value());
  EXPECT_FALSE(report.backup->ok());
  const QString said = dialogs.messageTexts().back();
  EXPECT_TRUE(said.startsWith(backup::backuptexts::kBackupFailed)) << said.toStdString();
  EXPECT_TRUE(said.contains(QDir::toNativeSeparators(f.shared.folder.backupRoot()))) << said.toStdString();
  EXPECT_EQ(report.written, kAll);
  files::InstallInfo back;
  ASSERT_TRUE(files::readInstallInfo(f.shared.folder, back).ok());
  EXPECT_TRUE(back.shiftPrintTimes);
  EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.transcript().toStdString();
}

TEST(Exit, ARootFileThatCannotBeReadIsLeftAlone) {
  ExitFixture f;
  QFile bad(f.root("misena.dat"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("x\r\n");
  bad.close();
  const QByteArray damaged = bytesOf(f.root("misena.dat"));
  ui::ScriptedDialogs dialogs;
  dialogs.answer(A::No);
  const clock::ExitReport report = clock::runExit(f.shared, dialogs, {}, f.steps());
  EXPECT_EQ(bytesOf(f.root("misena.dat")), damaged);
  EXPECT_EQ(report.keptDamaged, QStringList{f.root("misena.dat")});
  EXPECT_EQ(report.written, QStringList({"ttid.dat", "abc.dat"}));
}

TEST(Exit, FilesThatCannotBeWrittenAreNamedAndTheExitGoesOn) {
  ExitFixture f;
  ui::ScriptedDialogs dialogs;
  dialogs.answer(A::Ok).answer(A::Ok).answer(A::Ok).answer(A::No);
  // A file size limit of one byte stands in for a full disk.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 1;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const clock::ExitReport report = clock::runExit(f.shared, dialogs, {}, f.steps());
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(report.unwritable, QStringList({f.root("ttid.dat"), f.root("misena.dat"), f.root("abc.dat")}));
  EXPECT_TRUE(report.written.isEmpty());
  EXPECT_EQ(dialogs.messageTexts().front(),
            QStringLiteral("次のファイルを書き込めません。\n%1").arg(QDir::toNativeSeparators(f.root("ttid.dat"))));
  // The old files stay whole.
  EXPECT_EQ(bytesOf(f.root("ttid.dat")), f.ttidOnDisk);
  EXPECT_EQ(bytesOf(f.root("misena.dat")), f.misenaOnDisk);
  EXPECT_TRUE(report.askedBackup);
  EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.transcript().toStdString();
}

// The automatic backup over a damaged data folder: a file that is damaged or
// reads only partly never replaces the backup's good copy (the copy a
// recovery needs); the backup names it, keeps the copy, copies the rest and
// does not call itself a plain success.
TEST(Exit, TheAutomaticBackupKeepsTheGoodCopiesOfDamagedFiles) {
  ExitFixture f;
  const auto put = [](const QString& path, const QByteArray& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  };
  const QString dept = QStringLiteral("本店");
  const std::vector<cuts_support::WholeFile> whole = cuts_support::wholeDeptFiles();
  for (const cuts_support::WholeFile& w : whole) put(f.shared.folder.deptFile(dept, w.name), w.bytes);
  QStringList kept;
  ASSERT_TRUE(clock::copyToAutomaticBackup(f.shared.folder, nullptr, kept).ok());
  ASSERT_TRUE(kept.isEmpty()) << kept.join('\n').toStdString();
  const auto backedUp = [&](const QString& name) { return bytesOf(f.shared.folder.backupRoot() + '/' + name); };
  const QByteArray goodDeptList = backedUp("misena.dat");

  // The department list damaged, the staff list cut, a cash balance cut
  // inside its last value, a month's count line lowered; closing days
  // changed as a whole file.
  const auto bytesOfWhole = [&](const char* name) {
    for (const cuts_support::WholeFile& w : whole)
      if (w.name == QLatin1String(name)) return w.bytes;
    return QByteArray();
  };
  put(f.root("misena.dat"), "x\r\n");
  const QByteArray staff = bytesOfWhole("meibo.dat");
  put(f.shared.folder.deptFile(dept, "meibo.dat"), staff.left(staff.size() * 7 / 10));
  put(f.shared.folder.deptFile(dept, "20076v.dat"), bytesOfWhole("20076v.dat").chopped(4));
  const QByteArray month = bytesOfWhole("sif20076.dat");
  put(f.shared.folder.deptFile(dept, "sif20076.dat"), "0" + month.mid(month.indexOf('\r')));
  const QByteArray closing = files::kClosingDaysFile.bytes(files::ClosingDays{15, 15, 15, 15});
  put(f.shared.folder.deptFile(dept, "simebi.dat"), closing);

  ui::ScriptedDialogs dialogs;
  dialogs.answer(A::Yes).answer(A::Ok);
  const clock::ExitReport report = clock::runExit(f.shared, dialogs, {}, f.steps());
  EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.transcript().toStdString();
  EXPECT_EQ(report.keptDamaged, QStringList{f.root("misena.dat")});
  ASSERT_TRUE(report.backup.has_value());
  EXPECT_TRUE(report.backup->ok());

  // The good copies stay; the rest is backed up.
  EXPECT_EQ(backedUp("misena.dat"), goodDeptList);
  for (const char* name : {"meibo.dat", "20076v.dat", "sif20076.dat"})
    EXPECT_EQ(backedUp(dept + '/' + name), bytesOfWhole(name)) << name;
  EXPECT_EQ(backedUp(dept + "/simebi.dat"), closing);
  EXPECT_EQ(backedUp("ttid.dat"), bytesOf(f.root("ttid.dat")));
  EXPECT_NE(backedUp("ttid.dat"), f.ttidOnDisk);

  namespace T = backup::backuptexts;
  const QString staffLine = QDir::toNativeSeparators(dept + "/meibo.dat");
  QStringList named = {"misena.dat" + T::kFileDamaged, QDir::toNativeSeparators(dept + "/20076v.dat") + T::kFileCut,
                       report.keptInBackup.value(2), QDir::toNativeSeparators(dept + "/sif20076.dat") + T::kFileCut};
  EXPECT_TRUE(named[2] == staffLine + T::kFileCut || named[2] == staffLine + T::kFileDamaged) << named[2].toStdString();
  EXPECT_EQ(report.keptInBackup, named);
  const auto said = dialogs.messages().back();
  EXPECT_EQ(said.text, T::kBackupDoneExcept.arg(named.join('\n')));
  EXPECT_FALSE(said.text.contains(T::kBackupDone));
  EXPECT_EQ(said.icon, ui::Dialogs::Icon::Warning);
}

// After a day's work the backup writes only the files whose bytes differ
// from its copies (a change of the same size too); a copy that already
// holds a file's bytes is not written again and keeps its times, and a
// damaged file still never replaces its good copy.
TEST(Exit, TheAutomaticBackupWritesOnlyWhatDiffers) {
  ExitFixture f;
  const QString dept = QStringLiteral("本店");
  const auto put = [&](const char* name, const QByteArray& bytes) {
    QFile out(f.shared.folder.deptFile(dept, QString::fromUtf8(name)));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  };
  const struct {
    const char* name;
    QByteArray before, after;
  } rows[] = {{"memo.txt", "same\r\n", "same\r\n"},
              {"note.txt", "abcd\r\n", "abce\r\n"},
              {"list.txt", "ab\r\n", "abc\r\n"}};
  for (const auto& r : rows) put(r.name, r.before);
  QStringList kept;
  ASSERT_TRUE(clock::copyToAutomaticBackup(f.shared.folder, nullptr, kept).ok());
  const QString copyOf = f.shared.folder.backupRoot() + '/' + dept + '/';
  const auto mtime = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mtim.tv_sec : -1;
  };
  // Every copy made long ago, so that a rewrite shows.
  const struct timespec old[2] = {{978307200, 0}, {978307200, 0}};
  for (const QString& name : QDir(copyOf).entryList(QDir::Files))
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copyOf + name).constData(), old, 0), 0);

  for (const auto& r : rows) put(r.name, r.after);
  put("meibo.dat", "0\r");  // cut in its last line
  ASSERT_TRUE(clock::copyToAutomaticBackup(f.shared.folder, nullptr, kept).ok());
  for (const auto& r : rows) {
    EXPECT_EQ(bytesOf(copyOf + r.name), r.after) << r.name;
    EXPECT_EQ(mtime(copyOf + r.name) == old[1].tv_sec, r.before == r.after) << r.name;
  }
  EXPECT_EQ(bytesOf(copyOf + "meibo.dat"), "0\r\n");
  EXPECT_EQ(mtime(copyOf + "meibo.dat"), old[1].tv_sec);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(kept[0].startsWith(QDir::toNativeSeparators(dept + "/meibo.dat"))) << kept[0].toStdString();
}

}  // namespace

// ttid.dat lost before the start (which warned and went on with every
// counter 0): the exit writes no counter below an ID already handed out.
TEST(Exit, CountersReadAsZeroAreWrittenAboveTheIdsInUse) {
  ExitFixture f;
  files::EmployeeTable staff;
  for (std::int32_t id = 2; id <= 18; ++id) {
    files::EmployeeRecord e;
    e.id = id;
    staff.employees.push_back(e);
  }
  ASSERT_TRUE(files::writeEmployees(f.shared.folder, QStringLiteral("本店"), staff).ok);
  ASSERT_TRUE(QFile::remove(f.root("ttid.dat")));
  f.shared.idCounters = {};
  f.shared.idCounters.supplier = 5;  // a counter above its list stays as it is
  ui::ScriptedDialogs dialogs;
  dialogs.answer(A::No);
  clock::runExit(f.shared, dialogs, {}, f.steps());
  files::IdCounters written;
  ASSERT_TRUE(files::readIdCounters(f.shared.folder, written).ok());
  files::IdCounters expected;
  expected.employee = 18;
  expected.deptMenu = 3;
  expected.supplier = 5;
  EXPECT_EQ(written, expected);
}
