// The exchange with a child machine without its windows: the months and the
// files of an export and an import, an export then an import on temporary
// folders checked byte for byte, the ID counters merged, and the media that
// must not be trusted: a department name that climbs out of the medium, a
// damaged month file, a parent or medium that refuses the write, the parent's
// own data folder chosen as the medium.
#include "backup/exchange.h"

#include "files/attendance.h"
#include "files/childdept.h"
#include "files/dailyreport.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/foldercopy.h"
#include "files/idcounters.h"
#include "files/leftovers.h"
#include "files/options.h"
#include "files/stamplog.h"
#include "files/vouchers.h"
#include "ui/scripteddialogs.h"

#include "cuts_support.h"
#include "killed_support.h"
#include "nolinks_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kotori;
using A = ui::Dialogs::Answer;
namespace T = backup::exchangetexts;
using backup::ExchangeOutcome;
using backup::YearMonth;

namespace {

// A store's daily-report month and voucher month, told apart by a figure
// and a memo.
QByteArray reportMonth(int month) {
  files::DailyReportMonth m;
  m.day(1)->values[files::CashSales] = 1000 * month;
  return files::dailyReportBytes(m);
}
QByteArray voucherMonth(const char* memo) {
  files::VoucherMonth m;
  m.day(1)->vouchers.resize(1);
  m.day(1)->vouchers[0].memo = QString::fromUtf8(memo);
  return files::voucherBytes(m);
}

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// Every file below folder, as paths inside it, sorted.
QStringList filesBelow(const QString& folder) {
  QStringList out;
  const QDir root(folder);
  std::function<void(const QString&)> walk = [&](const QString& dir) {
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      if (f.isDir())
        walk(f.absoluteFilePath());
      else
        out << root.relativeFilePath(f.absoluteFilePath());
    }
  };
  walk(folder);
  out.sort();
  return out;
}

// Every file and folder below folder with its bytes (folders as "<dir>").
std::map<QString, QByteArray> treeOf(const QString& folder) {
  std::map<QString, QByteArray> out;
  const QDir root(folder);
  std::function<void(const QString&)> walk = [&](const QString& dir) {
    for (const QFileInfo& f :
         QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
      const QString rel = root.relativeFilePath(f.absoluteFilePath());
      if (f.isDir()) {
        out[rel] = "<dir>";
        walk(f.absoluteFilePath());
      } else {
        out[rel] = bytesOf(f.absoluteFilePath());
      }
    }
  };
  walk(folder);
  return out;
}

QByteArray attendanceBytes(std::int16_t employeeId, int day, int hour) {
  files::AttendanceMonth m;
  files::AttendanceRow row;
  row.employeeId = employeeId;
  row.days[std::size_t(day - 1)].clockInHour = std::int16_t(hour);
  m.rows.push_back(row);
  QTemporaryDir d;
  const QString p = d.filePath("sif.dat");
  EXPECT_TRUE(files::writeAttendanceMonth(p, m).ok);
  return bytesOf(p);
}

// Files one a line, each with the month it holds, as the questions name them.
QString withMonthsOf(const QStringList& names) {
  QStringList lines;
  for (const QString& name : names) {
    const QString month = backup::monthOfFile(name);
    lines << (month.isEmpty() ? name : name + QStringLiteral("（") + month + QStringLiteral("）"));
  }
  return lines.join(QLatin1Char('\n'));
}

// A parent with 東口, 本店 and 駅前 (本店 is exported, the second of the list),
// in June 2007: month files of April to July, one of March (too old), the
// masters, the root files, and files that never leave the parent.
struct Exchange : ::testing::Test {
  QTemporaryDir dir;
  files::SharedState shared;
  QString usb;
  ui::ScriptedDialogs dialogs;
  const QDate june15{2007, 6, 15};
  backup::PasswordCheck acceptPassword = [](files::PasswordLogin&) { return true; };

  void SetUp() override {
    shared.folder = files::DataFolder(dir.filePath("home"));
    ASSERT_TRUE(shared.folder.ensureTree());
    for (const char* name : {"東口", "本店", "駅前"}) {
      files::DeptRecord d;
      d.name = QString::fromUtf8(name);
      d.id = std::int32_t(shared.depts.records.size() + 1) * 2;
      shared.depts.records.push_back(d);
    }
    files::buildSharedLists(shared.depts);
    ASSERT_TRUE(files::writeDeptList(shared.folder, shared.depts).ok);
    shared.idCounters.employee = 120;
    shared.idCounters.deptMenu = 40;
    ASSERT_TRUE(files::writeIdCounters(shared.folder, shared.idCounters).ok);

    for (int m = 4; m <= 7; ++m) {
      put(dept(QStringLiteral("sif2007%1.dat").arg(m)), attendanceBytes(107, 1, 9));
      put(dept(QStringLiteral("2007%1.dat").arg(m)), reportMonth(m));
      put(dept(QStringLiteral("2007%1u.dat").arg(m)), voucherMonth("vouchers"));
    }
    put(dept("sif20073.dat"), attendanceBytes(107, 2, 9));
    files::EmployeeTable staff;
    files::EmployeeRecord e;
    e.id = 107;
    e.name = QStringLiteral("鈴木 花子");
    staff.employees = {e};
    ASSERT_TRUE(files::writeEmployees(shared.folder, QStringLiteral("本店"), staff).ok);
    staffBytes = bytesOf(dept("meibo.dat"));
    put(dept("kouza.dat"), "accounts\r\n");
    files::StampLog log;
    log.entries.push_back(files::stampLogEntry(107, QDateTime(QDate(2007, 6, 1), QTime(9, 0)), files::StampKind::ClockIn));
    ASSERT_TRUE(files::writeStampLog(dept("kiroku20076.dat"), log).ok);
    logBytes = bytesOf(dept("kiroku20076.dat"));
    ASSERT_TRUE(files::writeOptions(shared.folder, files::OptionSet{}).ok);
    put(data("passw.dat"), "secret\r\n");
    put(data("tcdt.dat"), "timecard\r\n");
    put(data("駅前/sif20076.dat"), attendanceBytes(9, 1, 9));

    usb = dir.filePath("media/USB");
    ASSERT_TRUE(QDir().mkpath(usb));
  }
  QString data(const QString& rel) const { return shared.folder.dataRoot() + QLatin1Char('/') + rel; }
  QString dept(const QString& name) const { return data(QStringLiteral("本店/") + name); }
  QString onUsb(const QString& rel) const { return usb + QStringLiteral("/hnkotori/") + rel; }

  ExchangeOutcome exportTo(const QString& folder, const QString& sub = {}, std::optional<int> choice = 1,
                           backup::ExportReport* report = nullptr) {
    int asked = 0;
    const auto r = backup::exportForChild(
        shared, dialogs, {folder, sub, june15},
        [&](const files::DeptList&) {
          ++asked;
          return choice;
        },
        nullptr, report);
    chooserAsked = asked;
    return r;
  }
  // The department list and kore.dat naming dept, as an export leaves them
  // on the medium.
  void indexMedium(int dept, const files::DeptList& list) {
    ASSERT_TRUE(files::writeDeptList(files::DataFolder(usb), list).ok);
    ASSERT_TRUE(files::writeChildDeptIndex(files::DataFolder(usb), files::ChildDeptIndex{dept}).ok);
  }
  void indexMedium(int dept) { indexMedium(dept, shared.depts); }
  ExchangeOutcome importFrom(const QString& folder, bool vouchers = false, backup::ImportReport* report = nullptr) {
    return backup::importFromChild(shared, dialogs, {folder, vouchers, june15}, acceptPassword, nullptr, report);
  }
  int chooserAsked = 0;
  QByteArray staffBytes;
  QByteArray logBytes;  // the parent's stamp log of June
};

}  // namespace

TEST(ExchangeMonths, CarryIntoTheYearBothWays) {
  struct Case {
    QDate today;
    int ahead, count;
    std::vector<YearMonth> months;
  };
  const std::vector<Case> cases = {
      // The export: next month back to the month before last.
      {{2007, 12, 3}, 1, 4, {{2008, 1}, {2007, 12}, {2007, 11}, {2007, 10}}},
      {{2008, 1, 31}, 1, 4, {{2008, 2}, {2008, 1}, {2007, 12}, {2007, 11}}},
      {{2008, 2, 1}, 1, 4, {{2008, 3}, {2008, 2}, {2008, 1}, {2007, 12}}},
      // The import: three months ahead back to the month before last.
      {{2007, 10, 9}, 3, 6, {{2008, 1}, {2007, 12}, {2007, 11}, {2007, 10}, {2007, 9}, {2007, 8}}},
      {{2008, 1, 1}, 3, 6, {{2008, 4}, {2008, 3}, {2008, 2}, {2008, 1}, {2007, 12}, {2007, 11}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(backup::exchangeMonths(c.today, c.ahead, c.count), c.months) << c.today.toString().toStdString();
}

TEST(ExchangeFiles, TheExportsListAndWhatEmptyingMayRemove) {
  const QStringList list = backup::exportFileList(QStringLiteral("本店"), QDate(2007, 12, 3));
  ASSERT_EQ(list.size(), 36 + 9 + 6);
  EXPECT_EQ(list.mid(0, 9), (QStringList{"本店/20081.dat", "本店/20081.vbdat", "本店/20081u.dat", "本店/20081v.dat",
                                         "本店/20081vk.dat", "本店/20081kt.dat", "本店/sif20081.dat", "本店/mt20081.dat",
                                         "本店/kkd20081.dat"}));
  EXPECT_EQ(list[9], QStringLiteral("本店/200712.dat"));
  EXPECT_EQ(list[35], QStringLiteral("本店/kkd200710.dat"));
  EXPECT_EQ(list.mid(36, 9), (QStringList{"本店/jpt.dat", "本店/kinmu.dat", "本店/kyday.dat", "本店/meibo.dat",
                                          "本店/simebi.dat", "本店/jikan.dat", "本店/mbun.dat", "本店/menud.dat",
                                          "本店/kesan.dat"}));
  EXPECT_EQ(list.mid(45), (QStringList{"GKitem.dat", "kkjikan.dat", "opt.dat", "Sitem.dat", "misena.dat", "ttid.dat"}));

  // The import: six months, the vouchers only when asked for, no root file.
  const QStringList back = backup::importFileList(QDate(2007, 12, 3), false);
  EXPECT_EQ(back.size(), 6 * 8 + 9);
  EXPECT_EQ(back.first(), QStringLiteral("20083.dat"));
  EXPECT_FALSE(back.contains(QStringLiteral("20083u.dat")));
  EXPECT_EQ(backup::importFileList(QDate(2007, 12, 3), true).size(), 6 * 9 + 9);

  for (const char* name : {"sif20071.dat", "SIF200612.DAT", "20071.vbdat", "20071u.dat", "200711v.dat", "20071vk.dat", "20071kt.dat",
                           "mt20071.dat", "kkd20071.dat", "20071.dat", "meibo.dat", "Jikan.dat"})
    EXPECT_TRUE(backup::isExportedFile(QString::fromUtf8(name))) << name;
  for (const char* name : {"kouza.dat", "kiroku20071.dat", "メモ.txt", "sif.dat", "2007.dat", "passw.dat", "x20071.dat"})
    EXPECT_FALSE(backup::isExportedFile(QString::fromUtf8(name))) << name;
}

TEST_F(Exchange, ExportThenImportCarriesTheChildsWorkBack) {
  // Left on the medium by an earlier export (so the medium holds 本店 and no
  // choice is offered), and the user's own note.
  // The old month is no file the parent wrote, and the medium carries no
  // mark of an export: its history is unknown, and the file asked for.
  put(onUsb("本店/sif20071.dat"), "old\r\n");
  put(onUsb("本店/メモ.txt"), "note\r\n");
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Yes).answer(A::Ok);
  backup::ExportReport report;
  ASSERT_EQ(exportTo(usb, {}, std::nullopt, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(chooserAsked, 0);
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kFolderExists, T::kExportOverwrite.arg("本店"),
                                                 T::kMediumHistoryUnknown.arg(T::kHistoryNoMark, "sif20071.dat（2007年1月）"),
                                                 T::kExportDone}));
  EXPECT_TRUE(dialogs.allScripted()) << dialogs.problems().toStdString();

  // Exactly this export's files, the note, and kore.dat naming 本店 (index 1).
  const QStringList expected = {"kakidasi.dat",
                                "kore.dat",
                                "misena.dat",
                                "opt.dat",
                                "ttid.dat",
                                "本店/20074.dat",
                                "本店/20074u.dat",
                                "本店/20075.dat",
                                "本店/20075u.dat",
                                "本店/20076.dat",
                                "本店/20076u.dat",
                                "本店/20077.dat",
                                "本店/20077u.dat",
                                "本店/kiroku20076.dat",
                                "本店/meibo.dat",
                                "本店/sif20074.dat",
                                "本店/sif20075.dat",
                                "本店/sif20076.dat",
                                "本店/sif20077.dat",
                                "本店/メモ.txt"};
  QStringList sortedExpected = expected;
  sortedExpected.sort();
  EXPECT_EQ(filesBelow(usb + "/hnkotori"), sortedExpected);
  for (const QString& rel : expected)
    if (rel != "kore.dat" && rel != "kakidasi.dat" && rel != "本店/メモ.txt") { EXPECT_EQ(bytesOf(onUsb(rel)), bytesOf(data(rel))) << rel.toStdString(); }
  files::ChildDeptIndex kore;
  files::DeptList mediumDepts;
  ASSERT_TRUE(files::readDeptList(files::DataFolder(usb), mediumDepts).ok());
  ASSERT_TRUE(files::readChildDeptIndex(files::DataFolder(usb), mediumDepts, kore).ok());
  EXPECT_EQ(kore.deptIndex, 1);
  EXPECT_EQ(report.deptIndex, 1);
  // The stamp log goes beside the month files, joined into the medium's.
  EXPECT_EQ(report.copied.size(), expected.size() - 4);
  EXPECT_EQ(report.stampLogs, QStringList{"本店/kiroku20076.dat"});

  // The child stamps on the 20th, hands out employee 125 and keeps a month
  // the parent lacks (August).
  const QByteArray stamped = attendanceBytes(107, 20, 10);
  put(onUsb("本店/sif20076.dat"), stamped);
  put(onUsb("本店/sif20078.dat"), stamped);
  put(onUsb("本店/20076u.dat"), voucherMonth("child vouchers"));
  files::StampLog childLog;
  ASSERT_TRUE(files::readStampLog(onUsb("本店/kiroku20076.dat"), childLog).ok());
  childLog.entries.push_back(
      files::stampLogEntry(107, QDateTime(QDate(2007, 6, 21), QTime(0, 0)), files::StampKind::ClockOut));
  ASSERT_TRUE(files::writeStampLog(onUsb("本店/kiroku20076.dat"), childLog).ok);
  files::IdCounters child = shared.idCounters;
  child.employee = 125;
  child.deptMenu = 30;  // below the parent's: the parent's stays
  ASSERT_TRUE(files::writeIdCounters(files::DataFolder(usb), child).ok);
  const QByteArray parentVouchers = bytesOf(dept("20076u.dat"));
  const QByteArray parentOptions = bytesOf(data("opt.dat"));

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok);
  backup::ImportReport imported;
  ASSERT_EQ(importFrom(usb, false, &imported), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  // The child's June vouchers stay on the medium, and the user is told.
  EXPECT_EQ(dialogs.messageTexts(),
            (QStringList{T::kImportQuestion.arg("本店"), T::kVouchersNotTaken.arg("2007年6月"), T::kImportDone}));
  EXPECT_EQ(imported.vouchersLeft, QStringList{"2007年6月"});
  EXPECT_EQ(dialogs.messages()[2].title, T::kImportDoneTitle);
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), stamped);
  EXPECT_EQ(bytesOf(dept("sif20078.dat")), stamped);
  EXPECT_EQ(bytesOf(dept("20076u.dat")), parentVouchers);  // vouchers not asked for
  // The parent's stamp log takes the child's press (the child's log holds
  // the parent's whole, then its own).
  EXPECT_EQ(bytesOf(dept("kiroku20076.dat")), bytesOf(onUsb("本店/kiroku20076.dat")));
  EXPECT_EQ(imported.stampLogs, QStringList{"kiroku20076.dat"});
  EXPECT_EQ(bytesOf(data("opt.dat")), parentOptions);      // no root file comes back
  EXPECT_TRUE(imported.unreadable.isEmpty());
  files::IdCounters merged;
  ASSERT_TRUE(files::readIdCounters(shared.folder, merged).ok());
  EXPECT_EQ(merged.employee, 125);
  EXPECT_EQ(merged.deptMenu, 40);
  EXPECT_EQ(shared.idCounters, merged);

  // With the vouchers ticked they come back too.
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(importFrom(usb, true), ExchangeOutcome::Done);
  EXPECT_EQ(bytesOf(dept("20076u.dat")), voucherMonth("child vouchers"));
}

// Both machines press in June after the export: the read-back gives the
// parent every press of both, and so does the next export the medium,
// without a question (no press is lost either way). A stamp log that
// cannot be read on the medium is named, and both machines keep their own.
TEST_F(Exchange, TheStampLogsOfBothMachinesAreJoinedBothWays) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(bytesOf(onUsb("本店/kiroku20076.dat")), logBytes);
  const files::StampLogEntry mine =
      files::stampLogEntry(107, QDateTime(QDate(2007, 6, 16), QTime(0, 0)), files::StampKind::ClockOut);
  const files::StampLogEntry theirs =
      files::stampLogEntry(107, QDateTime(QDate(2007, 6, 17), QTime(0, 0)), files::StampKind::GoOut);
  ASSERT_TRUE(files::appendToStampLog(dept("kiroku20076.dat"), mine).ok());
  ASSERT_TRUE(files::appendToStampLog(onUsb("本店/kiroku20076.dat"), theirs).ok());
  put(onUsb("本店/kiroku20077.dat"), "2\r\nx\r\n");  // a July log the parent cannot read
  const QByteArray damaged = bytesOf(onUsb("本店/kiroku20077.dat"));
  const auto logOf = [](const QString& path) {
    files::StampLog log;
    EXPECT_EQ(files::readStampLog(path, log).status, files::ReadResult::Status::Ok) << path.toStdString();
    return log;
  };
  files::StampLog both = logOf(dept("kiroku20076.dat"));
  both.entries.push_back(logOf(onUsb("本店/kiroku20076.dat")).entries.back());

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  backup::ImportReport imported;
  ASSERT_EQ(importFrom(usb, false, &imported), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const QString namedJuly = QDir::toNativeSeparators(onUsb("本店/kiroku20077.dat")) + backup::backuptexts::kFileDamaged;
  EXPECT_EQ(dialogs.messageTexts(),
            (QStringList{T::kImportQuestion.arg("本店"), T::kUnreadableSkipped.arg(namedJuly), T::kImportDone}));
  EXPECT_EQ(imported.stampLogs, QStringList{"kiroku20076.dat"});
  EXPECT_EQ(imported.unreadable, QStringList{namedJuly});
  EXPECT_EQ(logOf(dept("kiroku20076.dat")), both);
  EXPECT_FALSE(QFileInfo::exists(dept("kiroku20077.dat")));

  // The parent presses on, into July too; the next export gives the medium
  // all of June, and leaves the July log it cannot read as it is.
  const files::StampLogEntry later =
      files::stampLogEntry(107, QDateTime(QDate(2007, 6, 18), QTime(9, 0)), files::StampKind::ClockIn);
  ASSERT_TRUE(files::appendToStampLog(dept("kiroku20076.dat"), later).ok());
  ASSERT_TRUE(files::appendToStampLog(dept("kiroku20077.dat"), later).ok());
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  backup::ExportReport exported;
  ASSERT_EQ(exportTo(usb, {}, 1, &exported), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(dialogs.messageTexts(),
            (QStringList{T::kFolderExists, T::kExportOverwrite.arg("本店"), T::kExportDoneExcept.arg(namedJuly)}));
  EXPECT_EQ(exported.kept, QStringList{namedJuly});
  EXPECT_EQ(exported.stampLogs, QStringList{"本店/kiroku20076.dat"});
  EXPECT_EQ(bytesOf(onUsb("本店/kiroku20076.dat")), bytesOf(dept("kiroku20076.dat")));
  EXPECT_EQ(bytesOf(onUsb("本店/kiroku20077.dat")), damaged);
}

TEST_F(Exchange, ANewSubFolderAndTheDepartmentChoice) {
  dialogs.answer(A::Ok);
  backup::ExportReport report;
  ASSERT_EQ(exportTo(usb, QStringLiteral("子機1"), 2, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(chooserAsked, 1);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kExportDone});
  EXPECT_EQ(bytesOf(usb + "/子機1/hnkotori/駅前/sif20076.dat"), bytesOf(data("駅前/sif20076.dat")));
  EXPECT_EQ(report.deptIndex, 2);

  // The choice cancelled: nothing but the (empty) folders.
  dialogs = ui::ScriptedDialogs();
  EXPECT_EQ(exportTo(usb, QStringLiteral("子機2"), std::nullopt), ExchangeOutcome::Ended);
  EXPECT_TRUE(filesBelow(usb + "/子機2").isEmpty());
  EXPECT_TRUE(dialogs.messageTexts().isEmpty());
}

TEST_F(Exchange, TheImportTakesTheIndexedDepartmentOnly) {
  // A medium made for 駅前 (the third of the list) on which a second,
  // near-empty 本店 folder has appeared (the first of the two in the
  // parent's list).
  dialogs.answer(A::Ok);
  ASSERT_EQ(exportTo(usb, {}, 2), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const QByteArray stamped = attendanceBytes(9, 20, 10);
  put(onUsb("駅前/sif20076.dat"), stamped);
  put(onUsb("本店/meibo.dat"), "0\r\n");
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 28, 7));
  const QByteArray parentStamps = bytesOf(dept("sif20076.dat"));

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok);
  backup::ImportReport report;
  ASSERT_EQ(importFrom(usb, false, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kImportQuestion.arg("駅前"), T::kImportDone}));
  EXPECT_EQ(report.deptIndex, 2);
  EXPECT_EQ(bytesOf(data("駅前/sif20076.dat")), stamped);
  EXPECT_EQ(bytesOf(dept("meibo.dat")), staffBytes);
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), parentStamps);
}

TEST_F(Exchange, FoldersThatAreNoMediumOrAreNotThere) {
  // The parent's own base: its hnkotori is the data folder, which the export
  // would empty.
  EXPECT_EQ(exportTo(shared.folder.base()), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{backup::backuptexts::kSameDriveBackup});
  EXPECT_EQ(bytesOf(dept("meibo.dat")), staffBytes);

  // A medium that is not there: asked until Cancel.
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Cancel);
  EXPECT_EQ(exportTo(dir.filePath("media/none")), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kFolderExists, T::kExportNoDisk, T::kExportNoDisk}));

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Cancel);
  EXPECT_EQ(importFrom(dir.filePath("media/none")), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kImportNoDisk});

  dialogs = ui::ScriptedDialogs();
  EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kNoMediumData});

  // No index on the medium, an index naming a department whose folder the
  // medium lacks, one the parent does not list: refused, nothing copied.
  dialogs = ui::ScriptedDialogs();
  ASSERT_TRUE(QDir().mkpath(onUsb("西口")));
  ASSERT_TRUE(QDir().mkpath(onUsb("本店")));
  put(onUsb("本店/meibo.dat"), "0\r\n");
  EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kNoChildDeptIndex});
  dialogs = ui::ScriptedDialogs();
  indexMedium(2);
  EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kChildDeptNotOnMedium.arg("駅前")});
  dialogs = ui::ScriptedDialogs();
  files::DeptList elsewhere = shared.depts;
  elsewhere.records[2].name = QStringLiteral("西口");
  files::buildSharedLists(elsewhere);
  indexMedium(2, elsewhere);
  EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kChildDeptNotHere.arg("西口")});
  EXPECT_EQ(bytesOf(dept("meibo.dat")), staffBytes);

  // A wrong password copies nothing.
  dialogs = ui::ScriptedDialogs();
  acceptPassword = [](files::PasswordLogin&) { return false; };
  EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{backup::backuptexts::kPasswordMismatch});
}

TEST_F(Exchange, ACraftedDepartmentNameAndADamagedMonthFile) {
  // A department list (misena.dat from elsewhere) whose first name climbs out
  // of the medium's data folder, where a folder waits.
  files::DeptRecord evil;
  evil.name = QStringLiteral("..");
  evil.id = 98;
  shared.depts.records.insert(shared.depts.records.begin(), evil);
  files::buildSharedLists(shared.depts);
  ASSERT_TRUE(QDir().mkpath(usb + "/hnkotori"));
  put(usb + "/meibo.dat", "outside\r\n");
  put(onUsb("本店/sif20076.dat"), "this is no attendance month\r\n");
  put(onUsb("本店/sif20077.dat"), attendanceBytes(107, 3, 8));
  ASSERT_TRUE(files::writeIdCounters(files::DataFolder(usb), shared.idCounters).ok);
  const QByteArray before = bytesOf(dept("sif20076.dat"));
  // An index naming the crafted department is refused; the one naming 本店 is read.
  indexMedium(0);
  EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kNoChildDeptIndex});
  dialogs = ui::ScriptedDialogs();
  indexMedium(2);

  // A medium made elsewhere carries no mark: the month it would change is asked about.
  dialogs.answer(A::Yes).answer(A::Yes).answer(A::Ok).answer(A::Ok);
  backup::ImportReport report;
  ASSERT_EQ(importFrom(usb, false, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(dialogs.messageTexts()[0], T::kImportQuestion.arg("本店"));
  EXPECT_EQ(dialogs.messageTexts()[1], T::kReadBackHistoryUnknown.arg(T::kHistoryNoMark, "sif20077.dat（2007年7月）"));
  EXPECT_EQ(dialogs.messageTexts()[2], T::kUnreadableSkipped.arg("sif20076.dat"));
  EXPECT_EQ(report.unreadable, QStringList{"sif20076.dat"});
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), before);
  EXPECT_EQ(bytesOf(dept("sif20077.dat")), attendanceBytes(107, 3, 8));
  EXPECT_EQ(bytesOf(dept("meibo.dat")), staffBytes);
  EXPECT_FALSE(QFileInfo::exists(shared.folder.base() + "/meibo.dat"));
}

TEST_F(Exchange, AWriteThatFailsIsAFailure) {
  // The medium's department folder is write-protected.
  ASSERT_TRUE(QDir().mkpath(onUsb("本店")));
  put(onUsb("本店/sif20076.dat"), "old\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(onUsb("本店")).constData(), 0555), 0);
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Yes).answer(A::Cancel);
  const ExchangeOutcome out = exportTo(usb);
  ::chmod(QFile::encodeName(onUsb("本店")).constData(), 0755);
  EXPECT_EQ(out, ExchangeOutcome::Failed);
  EXPECT_FALSE(dialogs.messageTexts().contains(T::kExportDone)) << dialogs.transcript().toStdString();
  EXPECT_TRUE(dialogs.messageTexts().last().startsWith(T::kMediumFull)) << dialogs.transcript().toStdString();

  // The parent's department folder is write-protected: nothing is written,
  // not even the ID counters held in memory.
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 20, 10));
  indexMedium(1);
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Yes).answer(A::Ok);
  shared.idCounters.employee = 125;
  const auto parent = treeOf(shared.folder.base());
  ASSERT_EQ(::chmod(QFile::encodeName(data("本店")).constData(), 0555), 0);
  const ExchangeOutcome back = importFrom(usb);
  ::chmod(QFile::encodeName(data("本店")).constData(), 0755);
  EXPECT_EQ(back, ExchangeOutcome::Failed);
  EXPECT_EQ(treeOf(shared.folder.base()), parent);
  ASSERT_FALSE(dialogs.messageTexts().isEmpty());
  EXPECT_TRUE(dialogs.messageTexts().last().startsWith(T::kImportWriteFailed.left(10))) << dialogs.transcript().toStdString();
  EXPECT_FALSE(dialogs.messageTexts().contains(T::kImportDone));
}

TEST(ExchangeCounters, TheLargerOfEachPairAfterASanityCheck) {
  struct Case {
    std::int32_t parent, medium, merged;
    bool refused;
  };
  const std::vector<Case> cases = {
      {120, 130, 130, false}, {130, 120, 130, false}, {130, 130, 130, false},
      {0, 99999, 99999, false}, {120, 120 + backup::kMaxCounterLead, 120 + backup::kMaxCounterLead, false},
      {120, 121 + backup::kMaxCounterLead, 120, true},  // far beyond every ID the parent handed out
      {120, -5, 120, true},                             // negative
      {-3, -1, -3, true},
  };
  for (const Case& c : cases) {
    files::IdCounters parent, medium;
    parent.supplier = c.parent;
    medium.supplier = c.medium;
    QStringList refused;
    const files::IdCounters merged = backup::mergeCounters(parent, medium, &refused);
    EXPECT_EQ(merged.supplier, c.merged) << c.parent << " " << c.medium;
    EXPECT_EQ(refused.size(), c.refused ? 1 : 0) << c.parent << " " << c.medium;
  }
}

TEST_F(Exchange, TheMediumsIdFileShortMissingOrOdd) {
  ASSERT_TRUE(QDir().mkpath(onUsb("本店")));
  indexMedium(1);
  // Four values, then the end: the first four merge, the rest stay.
  put(onUsb("ttid.dat"), "130\r\n9\r\n9\r\n9\r\n");
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(importFrom(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(shared.idCounters.employee, 130);
  EXPECT_EQ(shared.idCounters.kind, 9);
  EXPECT_EQ(shared.idCounters.deptMenu, 40);

  // None: the message, the parent's counters, and the import still ends well.
  QFile::remove(onUsb("ttid.dat"));
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  const files::IdCounters before = shared.idCounters;
  ASSERT_EQ(importFrom(usb), ExchangeOutcome::Done);
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kImportQuestion.arg("本店"), T::kIdFileBroken, T::kImportDone}));
  EXPECT_EQ(shared.idCounters, before);

  // A value far beyond: named, not taken.
  files::IdCounters odd = before;
  odd.employee = 2000000000;
  ASSERT_TRUE(files::writeIdCounters(files::DataFolder(usb), odd).ok);
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  ASSERT_EQ(importFrom(usb), ExchangeOutcome::Done);
  ASSERT_EQ(dialogs.messageTexts().size(), 3);
  EXPECT_TRUE(dialogs.messageTexts()[1].contains(QStringLiteral("社員 (子機 2000000000、本体 130)")))
      << dialogs.messageTexts()[1].toStdString();
  EXPECT_EQ(shared.idCounters.employee, 130);
}

TEST_F(Exchange, AMediumFileCutShortNeverReplacesTheParentsWholeFile) {
  // The parent's staff list with everything a cut would take away.
  files::EmployeeTable staff;
  for (int i = 0; i < 3; ++i) {
    files::EmployeeRecord e;
    e.id = 107 + i;
    e.name = QStringLiteral("社員 %1").arg(i);
    e.bankName = QStringLiteral("みずほ");
    e.branchName = QStringLiteral("本店");
    e.accountTypeText = QStringLiteral("普通");
    e.wages.resize(2);
    e.allowances[0] = QStringLiteral("5000");
    e.insuranceAmounts[0] = 1200;
    e.dependants = 2;
    staff.employees.push_back(e);
  }
  ASSERT_TRUE(files::writeEmployees(shared.folder, QStringLiteral("本店"), staff).ok);
  files::AttendanceMonth month;
  for (std::int16_t id = 107; id < 110; ++id) {
    files::AttendanceRow row;
    row.employeeId = id;
    for (auto& day : row.days) day.clockInHour = 9;
    month.rows.push_back(row);
  }
  ASSERT_TRUE(files::writeAttendanceMonth(dept("sif20076.dat"), month).ok);
  ASSERT_TRUE(QDir().mkpath(usb + "/hnkotori"));
  ASSERT_TRUE(files::writeIdCounters(files::DataFolder(usb), shared.idCounters).ok);
  indexMedium(int(shared.depts.names.indexOf(QStringLiteral("本店"))));

  for (const char* name : {"meibo.dat", "sif20076.dat"}) {
    const QString file = QString::fromLatin1(name);
    const QByteArray whole = bytesOf(dept(file));
    for (int percent = 1; percent <= 99; ++percent) {
      const QByteArray cut = whole.left(whole.size() * percent / 100);
      QDir(onUsb("本店")).removeRecursively();
      put(onUsb("本店/" + file), cut);
      dialogs = ui::ScriptedDialogs();
      dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
      backup::ImportReport report;
      ASSERT_EQ(importFrom(usb, false, &report), ExchangeOutcome::Done) << name << " " << percent;
      EXPECT_EQ(report.unreadable, QStringList{file}) << name << " cut to " << percent << " %";
      EXPECT_EQ(bytesOf(dept(file)), whole) << name << " cut to " << percent << " %";
      EXPECT_TRUE(dialogs.messageTexts().contains(T::kUnreadableSkipped.arg(file))) << dialogs.transcript().toStdString();
    }
  }

  // A medium file that reads only partly where the parent has none yet is
  // taken (an older child's month).
  QDir(onUsb("本店")).removeRecursively();
  const QByteArray whole = bytesOf(dept("sif20076.dat"));
  const QByteArray shortMonth = whole.left(whole.size() / 2);
  put(onUsb("本店/sif20077.dat"), shortMonth);
  ASSERT_TRUE(QFile::remove(dept("sif20077.dat")));
  files::AttendanceMonth probe;
  if (files::readAttendanceMonth(onUsb("本店/sif20077.dat"), probe).ok()) {
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok);
    ASSERT_EQ(importFrom(usb), ExchangeOutcome::Done);
    EXPECT_EQ(bytesOf(dept("sif20077.dat")), shortMonth);
  }
}

TEST_F(Exchange, TheImportNamesWhatIsNoFileOnTheMedium) {
  // The medium's 本店 holds a link where the staff list goes and a FIFO
  // where a month file goes: neither is taken, and the closing message
  // names both, as the backup names what it leaves out.
  ASSERT_TRUE(QDir().mkpath(onUsb("本店")));
  ASSERT_TRUE(files::writeIdCounters(files::DataFolder(usb), shared.idCounters).ok);
  indexMedium(int(shared.depts.names.indexOf(QStringLiteral("本店"))));
  put(dir.filePath("elsewhere/meibo.dat"), "0\r\n");
  ASSERT_TRUE(QFile::link(dir.filePath("elsewhere/meibo.dat"), onUsb("本店/meibo.dat")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(onUsb("本店/sif20076.dat")).constData(), 0644), 0);
  const QByteArray stamps = bytesOf(dept("sif20076.dat"));
  dialogs.answer(A::Yes).answer(A::Ok);
  backup::ImportReport report;
  ASSERT_EQ(importFrom(usb, false, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const QStringList left = {"sif20076.dat", "meibo.dat"};
  EXPECT_EQ(report.leftOut, left);
  EXPECT_EQ(dialogs.messageTexts(),
            (QStringList{T::kImportQuestion.arg("本店"), T::kImportDone + '\n' + backup::backuptexts::kLeftOut.arg(left.join('\n'))}));
  EXPECT_EQ(bytesOf(dept("meibo.dat")), staffBytes);
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), stamps);
}

// A medium file cut inside its last value, or with its count line lowered,
// reads as a whole file with a wrong last value or fewer records: where the
// parent's file ends whole and leaves no line unread, it is named and left
// out, and the parent's file stays.
TEST_F(Exchange, AMediumFileCutInItsLastValueOrCountingFewerIsRefused) {
  const std::vector<cuts_support::WholeFile> whole = cuts_support::wholeDeptFiles();
  for (const cuts_support::WholeFile& f : whole) put(dept(f.name), f.bytes);
  ASSERT_TRUE(QDir().mkpath(usb + "/hnkotori"));
  ASSERT_TRUE(files::writeIdCounters(files::DataFolder(usb), shared.idCounters).ok);
  indexMedium(int(shared.depts.names.indexOf(QStringLiteral("本店"))));
  const auto wholeBytes = [&](const QString& name) {
    for (const cuts_support::WholeFile& f : whole)
      if (f.name == name) return f.bytes;
    return QByteArray();
  };

  const std::vector<cuts_support::Newcomer> worse = cuts_support::worseNewcomers(whole);
  ASSERT_GT(worse.size(), 40u);
  for (const cuts_support::Newcomer& n : worse) {
    QDir(onUsb("本店")).removeRecursively();
    put(onUsb("本店/" + n.name), n.bytes);
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
    backup::ImportReport report;
    ASSERT_EQ(importFrom(usb, false, &report), ExchangeOutcome::Done) << n.what;
    EXPECT_EQ(report.unreadable, QStringList{n.name}) << n.what;
    EXPECT_EQ(bytesOf(dept(n.name)), wholeBytes(n.name)) << n.what;
    EXPECT_TRUE(dialogs.messageTexts().contains(T::kUnreadableSkipped.arg(n.name))) << n.what;
  }

  // A damaged medium file is refused even where the parent's file lacks its
  // own line end, or leaves lines unread itself, or is not there: the
  // parent's stays as it is.
  put(dept("simebi.dat"), wholeBytes("simebi.dat").chopped(2));
  const QByteArray fewerClasses = QByteArray("1") + wholeBytes("mbun.dat").mid(1);
  put(dept("mbun.dat"), fewerClasses);
  ASSERT_TRUE(QFile::remove(dept("kesan.dat")));
  QDir(onUsb("本店")).removeRecursively();
  const QByteArray cutSimebi = wholeBytes("simebi.dat").chopped(3);
  const QByteArray cutKesan = wholeBytes("kesan.dat").chopped(1);
  put(onUsb("本店/simebi.dat"), cutSimebi);
  put(onUsb("本店/mbun.dat"), fewerClasses);
  put(onUsb("本店/kesan.dat"), cutKesan);
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  backup::ImportReport report;
  ASSERT_EQ(importFrom(usb, false, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  QStringList unreadable = report.unreadable;
  unreadable.sort();
  EXPECT_EQ(unreadable, (QStringList{"kesan.dat", "mbun.dat", "simebi.dat"})) << unreadable.join(' ').toStdString();
  EXPECT_EQ(bytesOf(dept("simebi.dat")), wholeBytes("simebi.dat").chopped(2));
  EXPECT_EQ(bytesOf(dept("mbun.dat")), fewerClasses);
  EXPECT_FALSE(QFile::exists(dept("kesan.dat")));
}

// The import replaces the department's files all together or not at all:
// a copy stopped by a write that fails, by a link or a FIFO standing where
// a file goes (never replaced, never followed), or by a cancel leaves every
// file of the parent as it was, and the message says so.
TEST_F(Exchange, AnImportStoppedHalfwayReplacesNothing) {
  ASSERT_TRUE(QDir().mkpath(usb + "/hnkotori"));
  ASSERT_TRUE(files::writeIdCounters(files::DataFolder(usb), shared.idCounters).ok);
  indexMedium(int(shared.depts.names.indexOf(QStringLiteral("本店"))));
  files::EmployeeTable childStaff;
  files::EmployeeRecord e;
  e.id = 108;
  e.name = QStringLiteral("子機 太郎");
  childStaff.employees = {e};
  put(onUsb("本店/meibo.dat"), files::kEmployeeFile.bytes(childStaff));
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 20, 10));
  put(onUsb("本店/sif20077.dat"), attendanceBytes(107, 3, 8));
  put(onUsb("本店/20076.dat"), reportMonth(9));
  put(dir.filePath("elsewhere/meibo.dat"), staffBytes);

  struct CancelAfter : files::CopyProgress {
    bool advance(qint64 files, qint64, const QString&) override { return files < 2; }
  };
  enum class Stop { FolderInTheWay, Link, Fifo, Cancel };
  for (const Stop stop : {Stop::FolderInTheWay, Stop::Link, Stop::Fifo, Stop::Cancel}) {
    const int what = int(stop);
    QString blocked;
    if (stop == Stop::FolderInTheWay) {
      blocked = dept("sif20077.dat");  // the last of the four in name order
      ASSERT_TRUE(QFile::remove(blocked));
      ASSERT_TRUE(QDir().mkpath(blocked));
    } else if (stop == Stop::Link) {
      blocked = dept("meibo.dat");
      ASSERT_TRUE(QFile::remove(blocked));
      ASSERT_TRUE(QFile::link(dir.filePath("elsewhere/meibo.dat"), blocked));
    } else if (stop == Stop::Fifo) {
      blocked = dept("sif20076.dat");
      ASSERT_TRUE(QFile::remove(blocked));
      ASSERT_EQ(::mkfifo(QFile::encodeName(blocked).constData(), 0644), 0);
    }
    std::map<QString, QByteArray> before;
    for (const QFileInfo& f : QDir(data("本店")).entryInfoList(QDir::Files)) before[f.fileName()] = bytesOf(f.filePath());

    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Yes).answer(A::Ok);  // the medium carries no mark: はい to its files
    CancelAfter cancel;
    const ExchangeOutcome out = backup::importFromChild(shared, dialogs, {usb, false, june15}, acceptPassword,
                                                       stop == Stop::Cancel ? &cancel : nullptr);
    EXPECT_EQ(out, ExchangeOutcome::Failed) << what;
    std::map<QString, QByteArray> after;
    for (const QFileInfo& f : QDir(data("本店")).entryInfoList(QDir::Files)) after[f.fileName()] = bytesOf(f.filePath());
    EXPECT_EQ(after, before) << what;
    EXPECT_EQ(bytesOf(dir.filePath("elsewhere/meibo.dat")), staffBytes) << what;
    EXPECT_EQ(QFileInfo(blocked).isSymLink(), stop == Stop::Link) << what;
    const QString said = stop == Stop::Cancel
                             ? T::kImportCancelled
                             : T::kImportWriteFailed.arg(QDir::toNativeSeparators(blocked) +
                                                         (stop == Stop::FolderInTheWay
                                                              ? QString()
                                                              : backup::backuptexts::kFileNotAFile)) +
                                   '\n' + T::kImportNothingReplaced;
    const QStringList texts = dialogs.messageTexts();
    ASSERT_EQ(texts.size(), 3) << dialogs.transcript().toStdString();
    EXPECT_EQ(texts[0], T::kImportQuestion.arg("本店"));
    EXPECT_TRUE(texts[1].startsWith(T::kReadBackHistoryUnknown.arg(T::kHistoryNoMark, QString())))
        << dialogs.transcript().toStdString();
    EXPECT_EQ(texts[2], said) << dialogs.transcript().toStdString();
    // Nothing is left of the stage beside the data folder.
    EXPECT_EQ(QDir(shared.folder.base()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"hnkotori", "hnkotoribu"}))
        << what;

    if (!blocked.isEmpty()) {
      QDir(blocked).removeRecursively();
      ::unlink(QFile::encodeName(blocked).constData());
      put(blocked, before.count(QFileInfo(blocked).fileName()) ? before[QFileInfo(blocked).fileName()]
                                                               : attendanceBytes(107, 1, 9));
    }
  }
}

// A child working on the medium holds its data folder (here this process
// holds it as the child's start does): the export writes nothing there.
TEST_F(Exchange, TheExportLeavesAMediumARunningProgramWorksOn) {
  ASSERT_TRUE(QDir().mkpath(onUsb("本店")));
  indexMedium(1);
  const QByteArray stamps = attendanceBytes(107, 3, 8);
  put(onUsb("本店/sif20076.dat"), stamps);
  const files::DataFolder medium(usb);
  ASSERT_TRUE(files::claimDataFolder(medium, false).claimed);
  const QStringList before = filesBelow(usb);
  EXPECT_EQ(exportTo(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kMediumInUse.arg(QDir::toNativeSeparators(medium.dataRoot()))});
  EXPECT_EQ(filesBelow(usb), before);
  EXPECT_EQ(bytesOf(onUsb("本店/sif20076.dat")), stamps);
}


// The child's work on the medium that was never read back: the export names
// those files with their months and asks, いいえ the default and writing
// nothing; once read back, the next export asks nothing.
TEST_F(Exchange, AnExportOverTheChildsWorkAsksFirst) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  // The child stamps in June and starts July's vouchers; the parent, too,
  // corrects June meanwhile.
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 20, 10));
  put(onUsb("本店/20077u.dat"), voucherMonth("child vouchers"));
  put(dept("sif20075.dat"), attendanceBytes(107, 3, 8));
  const auto medium = treeOf(usb);

  const QString asked = T::kChildWorkOnMedium.arg(QStringLiteral("20077u.dat（2007年7月）\nsif20076.dat（2007年6月）"));
  for (const bool escape : {false, true}) {
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok);
    if (escape) dialogs.escape();
    else dialogs.answer(A::No);
    EXPECT_EQ(exportTo(usb), ExchangeOutcome::Ended) << dialogs.transcript().toStdString();
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kFolderExists, T::kExportOverwrite.arg("本店"), asked}));
    EXPECT_EQ(dialogs.messages()[2].defaultButton, 1);  // いいえ
    EXPECT_EQ(treeOf(usb), medium);
  }

  // Read back (vouchers too), over the parent's own correction of May (asked
  // first), then exported again: nothing to ask.
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(importFrom(usb, true), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(dialogs.messageTexts()[1], T::kParentChangedSinceExport.arg(QStringLiteral("sif20075.dat（2007年5月）")));
  put(dept("sif20076.dat"), attendanceBytes(107, 21, 11));  // the parent goes on working
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  EXPECT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kFolderExists, T::kExportOverwrite.arg("本店"), T::kExportDone}));
  EXPECT_EQ(bytesOf(onUsb("本店/sif20076.dat")), attendanceBytes(107, 21, 11));
}

// The parent's own changes to the department since the export (an employee
// added, a month corrected) are named before the read-back would undo them:
// いいえ, the default, writes nothing, ttid.dat included; a file the child
// left as the export wrote it and the parent did not change is asked about
// by nobody.
TEST_F(Exchange, TheReadBackOverTheParentsEditAsksFirst) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 20, 10));  // the child stamps
  files::EmployeeTable staff;
  ASSERT_TRUE(files::readEmployees(shared.folder, QStringLiteral("本店"), staff).ok());
  files::EmployeeRecord added;
  added.id = 121;
  added.name = QStringLiteral("田中 一郎");
  staff.employees.push_back(added);
  ASSERT_TRUE(files::writeEmployees(shared.folder, QStringLiteral("本店"), staff).ok);
  put(dept("20077.dat"), reportMonth(11));
  shared.idCounters.employee = 121;  // in memory, as the employee window leaves it
  const auto parent = treeOf(dir.path());

  const QString asked = T::kParentChangedSinceExport.arg(QStringLiteral("20077.dat（2007年7月）\nmeibo.dat"));
  for (const bool escape : {false, true}) {
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes);
    if (escape) dialogs.escape();
    else dialogs.answer(A::No);
    EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended) << dialogs.transcript().toStdString();
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kImportQuestion.arg("本店"), asked}));
    EXPECT_EQ(dialogs.messages()[1].defaultButton, 1);  // いいえ
    EXPECT_EQ(treeOf(dir.path()), parent);
  }

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Yes).answer(A::Ok);
  backup::ImportReport report;
  ASSERT_EQ(importFrom(usb, false, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(report.parentChanged, (QStringList{"20077.dat", "meibo.dat"}));
  EXPECT_EQ(bytesOf(dept("meibo.dat")), staffBytes);
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), attendanceBytes(107, 20, 10));
}

// The exchange's own records are read as every data file is: a damaged
// yomitori.dat or kakidasi.dat is named, and the medium is asked about as
// one whose history is unknown, いいえ writing nothing.
TEST_F(Exchange, ADamagedRecordOfTheExchangeIsNamedAndAsked) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 20, 10));
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(importFrom(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 21, 10));  // the child goes on

  const auto cut = [](const QString& path) {
    const QByteArray whole = bytesOf(path);
    put(path, whole.left(whole.size() - 2));  // the last line without its line end
  };
  for (const char* record : {"yomitori", "kakidasi"}) {
    const bool onMedium = QLatin1String(record) == QLatin1String("kakidasi");
    const QString path = onMedium ? onUsb("kakidasi.dat") : dept("yomitori.dat");
    const QByteArray whole = bytesOf(path);
    cut(path);
    const auto before = treeOf(dir.path());
    const QString shown = QDir::toNativeSeparators(path);

    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::No);
    EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended) << record;
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{T::kImportQuestion.arg("本店"),
                           T::kReadBackHistoryUnknown.arg(T::kHistoryDamaged.arg(shown), "sif20076.dat（2007年6月）")}))
        << record;
    if (dialogs.messages().size() == 2) {
      EXPECT_EQ(dialogs.messages()[1].defaultButton, 1) << record;
    }
    EXPECT_EQ(treeOf(dir.path()), before) << record;

    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok).answer(A::No);
    EXPECT_EQ(exportTo(usb), ExchangeOutcome::Ended) << record;
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{T::kFolderExists, T::kExportOverwrite.arg("本店"),
                           T::kMediumHistoryUnknown.arg(T::kHistoryDamaged.arg(shown), "sif20076.dat（2007年6月）")}))
        << record;
    EXPECT_EQ(dialogs.messages()[2].defaultButton, 1) << record;
    EXPECT_EQ(treeOf(dir.path()), before) << record;
    put(path, whole);
  }
}

// A medium whose mark is gone (written by an earlier version, or deleted),
// is another department's, is cut, or holds a value that does not parse is
// one of unknown history at the read-back as at the export: the files whose
// copy would replace other bytes are named (the child's stamps, the
// parent's own correction and new employee), いいえ the default leaving both
// folders byte for byte; はい reads back what was named.
TEST_F(Exchange, AMediumWithoutAWholeMarkIsOfUnknownHistoryOnBothRoads) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 20, 10));  // the child stamps
  put(dept("sif20075.dat"), attendanceBytes(107, 3, 8));          // the parent corrects May
  files::EmployeeTable staff;
  ASSERT_TRUE(files::readEmployees(shared.folder, QStringLiteral("本店"), staff).ok());
  files::EmployeeRecord added;
  added.id = 121;
  added.name = QStringLiteral("田中 一郎");
  staff.employees.push_back(added);
  ASSERT_TRUE(files::writeEmployees(shared.folder, QStringLiteral("本店"), staff).ok);

  const QString markPath = onUsb("kakidasi.dat");
  const QByteArray mark = bytesOf(markPath);
  QList<QByteArray> lines = mark.split('\n');
  qsizetype hashLine = -1;
  for (qsizetype i = 0; i < lines.size() && hashLine < 0; ++i)
    if (lines[i].size() == 67 && lines[i].startsWith('"') && lines[i].endsWith("\"\r")) hashLine = i;
  ASSERT_GE(hashLine, 0) << mark.toStdString();
  const auto withHashLine = [&](const QByteArray& line) {
    QList<QByteArray> l = lines;
    l[hashLine] = line;
    return l.join('\n');
  };
  QByteArray nonHex = lines[hashLine];
  nonHex[5] = 'g';
  QByteArray moment = mark;
  moment.replace("2007/06/15", "2007/13/15");
  files::ExchangeMark other;
  ASSERT_TRUE(files::kMediumMarkFile.parse(mark, other).ok());
  other.deptName = QStringLiteral("駅前");
  struct Case {
    const char* what;
    std::optional<QByteArray> bytes;  // none: no mark
    bool damaged;
  };
  const Case cases[] = {
      {"no mark", std::nullopt, false},
      {"another department's mark", files::kMediumMarkFile.bytes(other), false},
      {"cut in its last line", mark.left(mark.size() - 2), true},
      {"cut after a line", mark.left(mark.indexOf('\n') + 1), true},
      {"a hash with a byte that is no hex digit", withHashLine(nonHex), true},
      {"a hash without its closing quote", withHashLine(lines[hashLine].left(65) + "\r"), true},
      {"a hash without its opening quote", withHashLine(lines[hashLine].mid(1)), true},
      {"a hash with a second quoted value", withHashLine(lines[hashLine].chopped(1) + ",\"0\"\r"), true},
      {"a moment that is none", moment, true},
  };
  const QString readBackNamed = withMonthsOf({"sif20076.dat", "sif20075.dat", "meibo.dat"});
  const QString exportNamed = withMonthsOf({"meibo.dat", "sif20075.dat", "sif20076.dat"});
  for (const Case& c : cases) {
    if (c.bytes) put(markPath, *c.bytes);
    else QFile::remove(markPath);
    const QString why = c.damaged ? T::kHistoryDamaged.arg(QDir::toNativeSeparators(markPath)) : T::kHistoryNoMark;
    const auto before = treeOf(dir.path());

    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::No);
    EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended) << c.what;
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{T::kImportQuestion.arg("本店"), T::kReadBackHistoryUnknown.arg(why, readBackNamed)}))
        << c.what << "\n" << dialogs.transcript().toStdString();
    if (dialogs.messages().size() == 2) {
      EXPECT_EQ(dialogs.messages()[1].defaultButton, 1) << c.what;  // いいえ
    }
    EXPECT_TRUE(treeOf(dir.path()) == before) << c.what;

    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok).answer(A::No);
    EXPECT_EQ(exportTo(usb), ExchangeOutcome::Ended) << c.what;
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kFolderExists, T::kExportOverwrite.arg("本店"),
                                                   T::kMediumHistoryUnknown.arg(why, exportNamed)}))
        << c.what << "\n" << dialogs.transcript().toStdString();
    EXPECT_TRUE(treeOf(dir.path()) == before) << c.what;
  }

  QFile::remove(markPath);
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Yes).answer(A::Ok);
  backup::ImportReport report;
  ASSERT_EQ(importFrom(usb, false, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(report.parentChanged, (QStringList{"sif20076.dat", "sif20075.dat", "meibo.dat"}));
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), attendanceBytes(107, 20, 10));
  EXPECT_EQ(bytesOf(dept("meibo.dat")), staffBytes);
}

// A medium written before the one last read back for its department is
// read only when the user says so, the question giving both moments.
TEST_F(Exchange, AnOlderMediumIsReadOnlyWhenAsked) {
  const QString older = dir.filePath("media/November");
  ASSERT_TRUE(QDir().mkpath(older));
  const auto exportAt = [&](const QString& folder, const QDate& day, const QTime& time) {
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok);
    return backup::exportForChild(shared, dialogs, {folder, {}, day, time}, [](const files::DeptList&) { return 1; });
  };
  ASSERT_EQ(exportAt(older, {2007, 5, 1}, {9, 5}), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  ASSERT_EQ(exportAt(usb, june15, {18, 30}), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  put(older + "/hnkotori/本店/sif20076.dat", attendanceBytes(107, 2, 7));

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(importFrom(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const auto parent = treeOf(shared.folder.dataRoot());

  const QString question =
      T::kOlderMedium.arg(QStringLiteral("2007年5月1日 9:05:00"), QStringLiteral("2007年6月15日 18:30:00"));
  dialogs = ui::ScriptedDialogs();
  EXPECT_EQ(importFrom(older), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{question});
  EXPECT_EQ(dialogs.messages()[0].defaultButton, 1);
  EXPECT_EQ(treeOf(shared.folder.dataRoot()), parent);

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Yes).answer(A::Ok);
  EXPECT_EQ(importFrom(older), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), attendanceBytes(107, 2, 7));
}

// A failed or cancelled export leaves the medium exactly as it was: a folder
// standing where the medium's misena.dat goes (Cancel at the retry), or the
// progress cancelled after the first file.
TEST_F(Exchange, AFailedOrCancelledExportLeavesTheMediumAsItWas) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  put(dept("sif20076.dat"), attendanceBytes(107, 20, 10));
  QFile::remove(onUsb("misena.dat"));
  ASSERT_TRUE(QDir().mkpath(onUsb("misena.dat")));
  struct CancelAfterOne : files::CopyProgress {
    bool advance(qint64 done, qint64, const QString&) override { return done < 1; }
  };
  for (const bool cancel : {false, true}) {
    const auto medium = treeOf(usb);
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok).answer(A::Cancel);
    CancelAfterOne stop;
    const ExchangeOutcome out = backup::exportForChild(shared, dialogs, {usb, {}, june15},
                                                       [](const files::DeptList&) { return 1; }, cancel ? &stop : nullptr);
    EXPECT_EQ(out, ExchangeOutcome::Failed) << cancel;
    EXPECT_FALSE(dialogs.messageTexts().contains(T::kExportDone)) << dialogs.transcript().toStdString();
    EXPECT_EQ(dialogs.messageTexts().last(),
              cancel ? backup::backuptexts::kCopyCancelled
                     : T::kMediumFull + '\n' + backup::backuptexts::kCopyStoppedAt.arg(onUsb("misena.dat")))
        << dialogs.transcript().toStdString();
    EXPECT_EQ(treeOf(usb), medium) << cancel;
    QDir(onUsb("misena.dat")).removeRecursively();
    put(onUsb("misena.dat"), bytesOf(data("misena.dat")));
  }
}

// The export reads what it sends: a parent file cut short is named, and the
// medium keeps its copy.
TEST_F(Exchange, TheExportNamesADamagedParentFileAndKeepsTheMediumsCopy) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  put(dept("meibo.dat"), staffBytes.left(staffBytes.size() - 7));
  put(dept("sif20076.dat"), attendanceBytes(107, 20, 10));

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  backup::ExportReport report;
  ASSERT_EQ(exportTo(usb, {}, 1, &report), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const QString kept = QStringLiteral("本店/meibo.dat") + backup::backuptexts::kFileCut;
  EXPECT_EQ(dialogs.messageTexts().last(), T::kExportDoneExcept.arg(kept));
  EXPECT_EQ(report.kept, QStringList{kept});
  EXPECT_EQ(bytesOf(onUsb("本店/meibo.dat")), staffBytes);
  EXPECT_EQ(bytesOf(onUsb("本店/sif20076.dat")), attendanceBytes(107, 20, 10));
}

// A department list on the medium cut anywhere is named; the parent's
// files stay unless the list still leads to the department.
TEST_F(Exchange, TheImportNamesACutDepartmentListOnTheMedium) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const QByteArray whole = bytesOf(onUsb("misena.dat"));
  const QByteArray parentList = bytesOf(data("misena.dat"));
  bool wentOn = false;
  for (int size = 1; size < whole.size(); ++size) {
    put(onUsb("misena.dat"), whole.left(size));
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::No);
    importFrom(usb);
    const QStringList said = dialogs.messageTexts();
    ASSERT_FALSE(said.isEmpty()) << size;
    const bool named = said[0].startsWith(T::kMediumDeptListDamaged.left(20)) && said[0].contains(onUsb("misena.dat"));
    // Only a list that reads nothing usable goes without its own words.
    EXPECT_TRUE(named || said == QStringList{T::kNoChildDeptIndex}) << size << " " << dialogs.transcript().toStdString();
    wentOn = wentOn || said.contains(T::kImportQuestion.arg("本店"));
    EXPECT_EQ(bytesOf(data("misena.dat")), parentList) << size;
  }
  EXPECT_TRUE(wentOn);  // a cut past 本店 still leads to it
}

// An export killed while it moved files onto the medium (a crash, the
// medium pulled) leaves its record there; the next export ends that replace
// first and then writes the medium anew, rather than refusing for ever.
TEST_F(Exchange, AnExportCutShortOnTheMediumIsEndedByTheNextExport) {
  put(dept("sif20076.dat"), attendanceBytes(107, 20, 10));
  // The record written, the first old file linked aside.
  ASSERT_TRUE(kotori::testing::killedAtStep(1, [&] {
    dialogs.answer(A::Yes).answer(A::Ok);
    exportTo(usb);
  }));
  const files::DataFolder medium(usb);
  ASSERT_TRUE(files::replacePending(medium.dataRoot()));

  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Ok).answer(A::Yes).answer(A::Ok).answer(A::Ok);
  EXPECT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_FALSE(files::replacePending(medium.dataRoot()));
  EXPECT_EQ(bytesOf(onUsb("本店/sif20076.dat")), attendanceBytes(107, 20, 10));
  // Said first, as the start says it of its own data folder.
  const QString shown = QDir::toNativeSeparators(medium.dataRoot());
  ASSERT_FALSE(dialogs.messageTexts().isEmpty());
  EXPECT_TRUE(dialogs.messageTexts()[0] == T::kMediumReplaceRolledBack.arg(T::kReplaceOfExport, shown) ||
              dialogs.messageTexts()[0] == T::kMediumReplaceRolledForward.arg(T::kReplaceOfExport, shown))
      << dialogs.transcript().toStdString();
}

// An export refused or stopped before its copy is done leaves an empty
// medium empty: the folders it made for the new sub-folder, the data folder
// and the department go again, whatever ended it.
TEST_F(Exchange, ARefusedExportLeavesAnEmptyMediumAsItWas) {
  struct CancelAtOnce : files::CopyProgress {
    bool advance(qint64, qint64, const QString&) override { return false; }
  };
  struct Case {
    const char* what;
    QString sub;
    std::optional<int> choice;
    bool cancelCopy;
    ExchangeOutcome outcome;
  };
  const Case cases[] = {
      {"the department not chosen", {}, std::nullopt, false, ExchangeOutcome::Ended},
      {"the department not chosen, in a new sub-folder", QStringLiteral("子機用"), std::nullopt, false,
       ExchangeOutcome::Ended},
      {"the copy cancelled", {}, 1, true, ExchangeOutcome::Failed},
      {"the copy cancelled, in a new sub-folder", QStringLiteral("子機用"), 1, true, ExchangeOutcome::Failed},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(QDir(usb).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(usb));
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok);
    CancelAtOnce stop;
    const ExchangeOutcome out = backup::exportForChild(
        shared, dialogs, {usb, c.sub, june15}, [&](const files::DeptList&) { return c.choice; },
        c.cancelCopy ? &stop : nullptr);
    EXPECT_EQ(out, c.outcome) << c.what << "\n" << dialogs.transcript().toStdString();
    EXPECT_EQ(treeOf(usb), (std::map<QString, QByteArray>{})) << c.what;
  }
}

// The medium's mark is a file of the export's replace: an export killed at
// any step of moving its files onto the medium, and the parent's work gone
// on meanwhile, leaves a medium whose next export finds no child's work
// (the child did nothing); and the stages a killed export left beside the
// medium's data folder go with it.
TEST_F(Exchange, AnExportKilledMidwayLeavesAMarkOfWhatTheMediumHolds) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  // How many steps the second export takes, counted on a copy of the medium.
  put(dept("sif20076.dat"), attendanceBytes(107, 20, 10));
  const QString scratch = dir.filePath("media/scratch");
  ASSERT_TRUE(files::FolderCopier(usb, scratch).run().ok());
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  ExchangeOutcome counted = ExchangeOutcome::Ended;
  const int steps = kotori::testing::placementSteps([&] { counted = exportTo(scratch); });
  ASSERT_EQ(counted, ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  ASSERT_GT(steps, 4);

  for (const int stop : {1, steps / 2, steps - 2}) {
    put(dept("sif20076.dat"), attendanceBytes(107, 20, 10 + stop));
    ASSERT_TRUE(kotori::testing::killedAtStep(stop, [&] {
      dialogs = ui::ScriptedDialogs();
      dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
      exportTo(usb);
    })) << stop;
    ASSERT_TRUE(files::replacePending(files::DataFolder(usb).dataRoot())) << stop;
    ASSERT_TRUE(QDir().mkpath(usb + "/.hnkotori.kotori-new-Ab12Cd/本店"));  // a stage of an export killed earlier

    put(dept("sif20076.dat"), attendanceBytes(107, 21, 10 + stop));  // the parent goes on working
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Ok).answer(A::Yes).answer(A::Ok).answer(A::Ok);
    EXPECT_EQ(exportTo(usb), ExchangeOutcome::Done) << stop;
    const QString shown = QDir::toNativeSeparators(files::DataFolder(usb).dataRoot());
    QStringList said = dialogs.messageTexts();
    // The replace cut short is ended first and said so.
    ASSERT_FALSE(said.isEmpty()) << stop;
    EXPECT_TRUE(said[0] == T::kMediumReplaceRolledBack.arg(T::kReplaceOfExport, shown) ||
                said[0] == T::kMediumReplaceRolledForward.arg(T::kReplaceOfExport, shown))
        << stop << dialogs.transcript().toStdString();
    said.removeFirst();
    EXPECT_EQ(said, (QStringList{T::kFolderExists, T::kExportOverwrite.arg("本店"), T::kExportDone}))
        << stop << dialogs.transcript().toStdString();
    EXPECT_EQ(bytesOf(onUsb("本店/sif20076.dat")), attendanceBytes(107, 21, 10 + stop)) << stop;
    EXPECT_EQ(QDir(usb).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"hnkotori"})
        << stop;
  }
}

// A read-back that brings the child's stamp log with a month file, killed at
// every step of moving them into place: the start follows its record (a
// log is a regular file of the department, replaced or added) and leaves
// the parent's log its own or the joined one, never one press short.
TEST_F(Exchange, AReadBackKilledAtAnyStepKeepsEveryPressOfTheLogs) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  ASSERT_TRUE(files::appendToStampLog(onUsb("本店/kiroku20076.dat"),
                                      files::stampLogEntry(107, QDateTime(QDate(2007, 6, 20), QTime(0, 0)),
                                                           files::StampKind::ClockOut))
                  .ok());
  ASSERT_TRUE(files::appendToStampLog(onUsb("本店/kiroku20077.dat"),
                                      files::stampLogEntry(107, QDateTime(QDate(2007, 7, 1), QTime(0, 0)),
                                                           files::StampKind::ClockIn))
                  .ok());
  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 20, 10));
  const QByteArray parentSif = bytesOf(dept("sif20076.dat"));
  int killed = 0;
  for (int stop = 0;; ++stop) {
    const bool ended = kotori::testing::killedAtStep(stop, [&] {
      dialogs = ui::ScriptedDialogs();
      dialogs.answer(A::Yes).answer(A::Ok);
      importFrom(usb);
    });
    if (!ended) break;
    ++killed;
    const files::ReplaceRepair repair = files::finishReplaceAndClearStages(shared.folder.dataRoot());
    // (Killed at the last step, the replace had ended: nothing to repair.)
    ASSERT_TRUE(repair.outcome == files::ReplaceRepair::Outcome::RolledBack ||
                repair.outcome == files::ReplaceRepair::Outcome::RolledForward ||
                repair.outcome == files::ReplaceRepair::Outcome::None)
        << stop << ": " << repair.message.toStdString();
    files::dismissReplaceRecord(repair);
    const bool forward = repair.outcome != files::ReplaceRepair::Outcome::RolledBack;
    EXPECT_EQ(bytesOf(dept("kiroku20076.dat")), forward ? bytesOf(onUsb("本店/kiroku20076.dat")) : logBytes) << stop;
    EXPECT_EQ(bytesOf(dept("kiroku20077.dat")), forward ? bytesOf(onUsb("本店/kiroku20077.dat")) : "<missing>")
        << stop;
    EXPECT_EQ(bytesOf(dept("sif20076.dat")), forward ? attendanceBytes(107, 20, 10) : parentSif) << stop;
    // As before the read-back, for the next stop.
    put(dept("kiroku20076.dat"), logBytes);
    put(dept("sif20076.dat"), parentSif);
    QFile::remove(dept("kiroku20077.dat"));
  }
  EXPECT_GT(killed, 2);
}

// An export some months on drops the months the medium no longer needs as
// files of its replace. Killed at any step, the start on the medium (the
// child's, or the next export's) ends it as a whole export or puts the
// medium back as it was: never the new months with the older ones beside
// them, which its mark does not name.
TEST_F(Exchange, AnExportKilledAtAnyStepLeavesNoMonthItNoLongerSends) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const auto before = treeOf(usb);
  for (const char* old : {"hnkotori/本店/sif20074.dat", "hnkotori/本店/20074u.dat", "hnkotori/本店/20075.dat"})
    ASSERT_EQ(before.count(QString::fromUtf8(old)), 1u) << old;
  const QString saved = dir.filePath("media/saved");
  ASSERT_TRUE(files::FolderCopier(usb, saved).run().ok());
  // In August the export sends June to September: April and May go.
  const auto exportInAugust = [&](const QString& folder) {
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
    return backup::exportForChild(
        shared, dialogs, {folder, {}, QDate(2007, 8, 15), QTime(10, 0)},
        [](const files::DeptList&) { return std::optional<int>(1); }, nullptr, nullptr);
  };
  const QString scratch = dir.filePath("media/scratch");
  ASSERT_TRUE(files::FolderCopier(usb, scratch).run().ok());
  ExchangeOutcome whole = ExchangeOutcome::Ended;
  const int steps = kotori::testing::placementSteps([&] { whole = exportInAugust(scratch); });
  ASSERT_EQ(whole, ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const auto after = treeOf(scratch);
  EXPECT_EQ(after.count("hnkotori/本店/sif20076.dat"), 1u);
  for (const auto& [rel, bytes] : after)
    EXPECT_FALSE(rel.contains("20074") || rel.contains("20075")) << rel.toStdString();
  ASSERT_GT(steps, 6);

  for (int stop = 0; stop < steps; ++stop) {
    ASSERT_TRUE(QDir(usb).removeRecursively());
    ASSERT_TRUE(files::FolderCopier(saved, usb).run().ok());
    ASSERT_TRUE(kotori::testing::killedAtStep(stop, [&] {
      exportInAugust(usb);
    })) << stop;

    const files::ReplaceRepair repair = files::finishReplaceAndClearStages(files::DataFolder(usb).dataRoot());
    const bool ended = stop == steps - 1;  // the record already gone
    EXPECT_EQ(repair.outcome, ended ? files::ReplaceRepair::Outcome::None : files::ReplaceRepair::Outcome::RolledForward)
        << stop << ": " << repair.message.toStdString();
    EXPECT_TRUE(files::dismissReplaceRecord(repair)) << stop;
    const auto now = treeOf(usb);
    QStringList names, expected;
    for (const auto& [rel, bytes] : now) names << rel;
    for (const auto& [rel, bytes] : after) expected << rel;
    EXPECT_EQ(names, expected) << stop;
    EXPECT_TRUE(now == after) << stop << ": the same files, other bytes";
  }
}

// A medium of USB stick or SD card tells no names apart that differ only in
// case, where the parent's folder does. Of two such files the one the
// folder lookup finds is sent, over the medium's file of another case; the
// read-back takes only the one it finds on the medium, so that neither
// folder gets a second one beside it.
TEST_F(Exchange, NamesDifferingOnlyInCaseAreOneFileOnTheMediumAndBack) {
  put(dept("SIF20076.DAT"), "a copy from another machine\r\n");
  put(onUsb("本店/MEIBO.DAT"), staffBytes);
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const QStringList onMedium = QDir(onUsb("本店")).entryList(QDir::Files);
  EXPECT_TRUE(onMedium.contains("MEIBO.DAT"));
  EXPECT_FALSE(onMedium.contains("meibo.dat"));
  EXPECT_TRUE(onMedium.contains("sif20076.dat"));
  EXPECT_FALSE(onMedium.contains("SIF20076.DAT"));
  EXPECT_EQ(bytesOf(onUsb("本店/sif20076.dat")), bytesOf(dept("sif20076.dat")));

  ASSERT_TRUE(QFile::remove(dept("SIF20076.DAT")));
  const QByteArray stamped = attendanceBytes(107, 20, 10);
  put(onUsb("本店/sif20076.dat"), stamped);
  put(onUsb("本店/SIF20076.DAT"), attendanceBytes(107, 21, 11));
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(importFrom(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), stamped);
  EXPECT_FALSE(QDir(data("本店")).entryList(QDir::Files).contains("SIF20076.DAT"));
}

// A medium without the room the export takes: said with the room needed and
// the room free, before anything is written; the medium stays as it was.
TEST_F(Exchange, AnExportWithoutRoomOnTheMediumSaysHowMuchBeforeWritingAnything) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  put(dept("sif20076.dat"), attendanceBytes(107, 20, 10));
  std::map<QString, QByteArray> held;
  for (const QString& f : filesBelow(usb)) held[f] = bytesOf(usb + QLatin1Char('/') + f);

  kotori::testing::NoLinks fs;
  fs.freeRoom = 8 * 1024;
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Cancel);
  EXPECT_EQ(exportTo(usb), ExchangeOutcome::Failed);
  const QString said = dialogs.messageTexts().last();
  const QString noRoom = backup::backuptexts::kNoRoom;
  EXPECT_TRUE(said.startsWith(T::kMediumFull + QLatin1Char('\n') +
                              noRoom.left(noRoom.indexOf(QLatin1Char('%'))) + onUsb("").chopped(1)))
      << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("空きは 8 KB です"))) << said.toStdString();
  std::map<QString, QByteArray> now;
  for (const QString& f : filesBelow(usb)) now[f] = bytesOf(usb + QLatin1Char('/') + f);
  EXPECT_EQ(now, held);
}

// A record on the medium naming a file outside it (another machine may have
// written it) is never followed: the export names it and asks; いいえ, the
// default, ends with nothing touched, はい sets it aside and writes the
// medium as it stands.
TEST_F(Exchange, AReplaceRecordOnTheMediumNamingAFileOutsideIsNotFollowed) {
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const QString guard = dir.filePath("guard/g.dat");
  put(guard, "not the medium's\r\n");
  const QString stage = usb + QStringLiteral("/.hnkotori.kotori-new-Ab12Cd");
  put(stage + QStringLiteral("/g.dat"), "a new copy\r\n");
  ASSERT_TRUE(QDir().mkpath(usb + QStringLiteral("/.hnkotori.kotori-old-Ab12Cd")));
  const QByteArray same = QCryptographicHash::hash("not the medium's\r\n", QCryptographicHash::Sha256).toHex();
  struct stat g {}, s {};
  ASSERT_EQ(::lstat(QFile::encodeName(guard).constData(), &g), 0);
  ASSERT_EQ(::lstat(QFile::encodeName(stage + QStringLiteral("/g.dat")).constData(), &s), 0);
  QByteArray text = "kotori replace record 2\npurpose export\nstage .hnkotori.kotori-new-Ab12Cd\n"
                    "aside .hnkotori.kotori-old-Ab12Cd\nmove " +
                    QFile::encodeName(guard) + " .hnkotori.kotori-old-Ab12Cd/g.dat .hnkotori.kotori-new-Ab12Cd/g.dat " +
                    QByteArray::number(qulonglong(g.st_ino)) + " 18 " + same + ' ' +
                    QByteArray::number(qulonglong(s.st_ino)) + " 12 " +
                    QCryptographicHash::hash("a new copy\r\n", QCryptographicHash::Sha256).toHex() + "\nmoves 1\n";
  text += "sum " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
  const QString record = usb + QStringLiteral("/.hnkotori.kotori-replace");
  put(record, text);
  const auto medium = treeOf(usb);

  const QString refused = T::kMediumRecordRefused.arg(QDir::toNativeSeparators(record),
                                                      QDir::toNativeSeparators(files::DataFolder(usb).dataRoot()));
  EXPECT_EQ(exportTo(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts().count(refused), 1) << dialogs.transcript().toStdString();
  EXPECT_EQ(treeOf(usb), medium);
  EXPECT_EQ(bytesOf(guard), "not the medium's\r\n");

  dialogs.answer(A::Yes).answer(A::Yes).answer(A::Ok).answer(A::Ok);
  EXPECT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(dialogs.messageTexts().count(refused), 2);
  EXPECT_EQ(bytesOf(guard), "not the medium's\r\n");
  EXPECT_FALSE(QFileInfo::exists(record));
  EXPECT_FALSE(files::replacePending(files::DataFolder(usb).dataRoot()));
  EXPECT_EQ(QDir(usb).entryList({".hnkotori.kotori-replace.refused-*"}, QDir::AllEntries | QDir::Hidden).size(), 1);
}

// A medium that tells case apart and holds the department's folder in
// another case (written while the department was "cafe"): the export
// finds that folder, writes into it and gives it the department's
// spelling; no second folder stands beside it, and what the child's
// folder held besides stays in it.
TEST(ExchangeFolderCase, AnExportFindsTheDepartmentsFolderInAnotherCase) {
  QTemporaryDir dir;
  files::SharedState shared;
  shared.folder = files::DataFolder(dir.filePath(QStringLiteral("parent")));
  ASSERT_TRUE(shared.folder.ensureTree());
  files::DeptList list;
  files::DeptRecord cafe;
  cafe.name = QStringLiteral("CAFE");
  cafe.id = 2;
  list.records.push_back(cafe);
  files::buildSharedLists(list);
  ASSERT_TRUE(files::writeDeptList(shared.folder, list).ok);
  shared.depts = list;
  ASSERT_TRUE(shared.folder.ensureDeptFolder(QStringLiteral("CAFE")));
  put(shared.folder.dataRoot() + QStringLiteral("/CAFE/kinmu.dat"), "0\r\n");
  const QString medium = dir.filePath(QStringLiteral("medium"));
  const QString old = medium + QStringLiteral("/hnkotori/cafe/memo.txt");
  put(old, "the child's own\r\n");
  ui::ScriptedDialogs dialogs;
  dialogs.answer(A::Yes).answer(A::Ok).answer(A::Ok);
  ASSERT_EQ(backup::exportForChild(shared, dialogs, {medium, {}, QDate(2007, 6, 15)},
                                   [](const files::DeptList&) { return std::optional<int>(0); }),
            ExchangeOutcome::Done)
      << dialogs.transcript().toStdString();
  const QString root = medium + QStringLiteral("/hnkotori");
  EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("CAFE")});
  EXPECT_EQ(bytesOf(root + QStringLiteral("/CAFE/kinmu.dat")), QByteArray("0\r\n"));
  EXPECT_EQ(bytesOf(root + QStringLiteral("/CAFE/memo.txt")), QByteArray("the child's own\r\n"));
}

// The one rule for the medium's mark, over generated marks: only the mark
// the parent wrote is believed (the read-back names the parent's own edit,
// the export the child's stamps); every other one (its moment empty, moved
// earlier or later, a digit of it changed, another shop's mark, another
// department's, the parent's record and the medium's mark swapped, the
// mark of a stick written a month later) makes the medium one of unknown
// history on both roads, asked with いいえ the default, and いいえ leaves the
// parent and the medium byte for byte. A parent that remembers no export
// (no record, or an earlier version's) believes the true mark of a stick
// written before the upgrade, and no mark without a moment, of a moment
// after the exchange, of another department, listing files the stick does
// not hold or older than the months it holds; a parent that remembers its
// exports refuses each of them, and a mark that only looks like an earlier
// version's.
TEST_F(Exchange, OnlyTheMarkTheParentWroteIsBelievedOnBothRoads) {
  const auto exportAt = [&](const QString& folder, const QDate& day, const QTime& time) {
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok);
    return backup::exportForChild(shared, dialogs, {folder, {}, day, time}, [](const files::DeptList&) { return 1; });
  };
  ASSERT_EQ(exportAt(usb, june15, {10, 20, 30}), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  // A stick written a month later, with the month the parent has begun.
  const QString later = dir.filePath("media/July");
  ASSERT_TRUE(QDir().mkpath(later));
  put(dept("sif20078.dat"), attendanceBytes(107, 1, 9));
  ASSERT_EQ(exportAt(later, {2007, 7, 20}, {9, 0, 0}), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  QFile::remove(dept("sif20078.dat"));

  put(onUsb("本店/sif20076.dat"), attendanceBytes(107, 20, 10));  // the child stamps
  files::EmployeeTable staff;
  ASSERT_TRUE(files::readEmployees(shared.folder, QStringLiteral("本店"), staff).ok());
  files::EmployeeRecord added;
  added.id = 121;
  added.name = QStringLiteral("田中 一郎");
  staff.employees.push_back(added);
  ASSERT_TRUE(files::writeEmployees(shared.folder, QStringLiteral("本店"), staff).ok);  // the parent's own edit

  const QString markPath = onUsb("kakidasi.dat");
  const QString recordPath = dept("yomitori.dat");
  const QByteArray trueMark = bytesOf(markPath);
  const QByteArray trueRecord = bytesOf(recordPath);
  files::ExchangeMark mark;
  ASSERT_TRUE(files::kMediumMarkFile.parse(trueMark, mark).ok());
  const auto withMoment = [&](const QString& moment) {
    files::ExchangeMark m = mark;
    m.writtenAt = moment;
    return files::kMediumMarkFile.bytes(m);
  };
  struct Case {
    QString what;
    QByteArray markBytes;
    std::optional<QByteArray> recordBytes;  // the parent's record, when not its own
    enum Why { Believed, NotWrittenHere, Damaged, NoMark } why;
    // What the export names beside the child's stamps: the medium's copy
    // of the employees, unless the parent's record says a read-back took it.
    QStringList exportNamed = {"meibo.dat", "sif20076.dat"};
    // The read-back asks in the words for another shop's medium: none of
    // the mark's files is one the parent holds or last took.
    bool anotherShopsWords = false;
  };
  std::vector<Case> cases{{"the mark the parent wrote", trueMark, std::nullopt, Case::Believed},
                          {"no moment", withMoment({}), std::nullopt, Case::NotWrittenHere}};
  for (const qint64 seconds : {-366LL * 86400, -86400LL, -3600LL, -60LL, -1LL, 1LL, 60LL, 3600LL, 86400LL, 366LL * 86400})
    cases.push_back({QStringLiteral("the moment moved by %1 s").arg(seconds),
                     withMoment(mark.written().addSecs(seconds).toString("yyyy/MM/dd HH:mm:ss")), std::nullopt,
                     Case::NotWrittenHere});
  for (qsizetype i = 0; i < mark.writtenAt.size(); ++i) {
    if (!mark.writtenAt[i].isDigit()) continue;
    QString moment = mark.writtenAt;
    moment[i] = QChar(u'0' + (moment[i].unicode() - u'0' + 1) % 10);
    const bool parses = QDateTime::fromString(moment, "yyyy/MM/dd HH:mm:ss").isValid();
    cases.push_back({QStringLiteral("digit %1 changed: %2").arg(i).arg(moment), withMoment(moment), std::nullopt,
                     parses ? Case::NotWrittenHere : Case::Damaged});
  }
  files::ExchangeMark otherShop = mark;
  for (files::ExchangeFileHash& f : otherShop.files)
    f.hash = QString::fromLatin1(QCryptographicHash::hash(f.name.toUtf8(), QCryptographicHash::Sha256).toHex());
  cases.push_back({"another shop's mark at the same moment", files::kMediumMarkFile.bytes(otherShop), std::nullopt,
                   Case::NotWrittenHere});
  cases.back().anotherShopsWords = true;
  files::ExchangeMark otherDept = mark;
  otherDept.deptName = QStringLiteral("駅前");
  cases.push_back({"another department's mark", files::kMediumMarkFile.bytes(otherDept), std::nullopt, Case::NoMark});
  cases.push_back({"the mark and the parent's record swapped", trueRecord, trueMark, Case::NotWrittenHere,
                   {"sif20076.dat"}, true});
  cases.push_back({"the mark of a stick written a month later", bytesOf(later + "/hnkotori/kakidasi.dat"), std::nullopt,
                   Case::NotWrittenHere});

  // Both roads over one mark and one record of the parent (none: no
  // record), the read-back and the export at the moment given.
  const auto askedOnBothRoads = [&](const Case& c, const std::optional<QByteArray>& record, const QDate& day,
                                    const QTime& at) {
    put(markPath, c.markBytes);
    if (record) put(recordPath, *record);
    else QFile::remove(recordPath);
    const QString why = c.why == Case::Damaged ? T::kHistoryDamaged.arg(QDir::toNativeSeparators(markPath))
                        : c.why == Case::NoMark ? T::kHistoryNoMark
                                                : T::kHistoryNotWrittenHere;
    const auto before = treeOf(dir.path());

    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::No);
    EXPECT_EQ(backup::importFromChild(shared, dialogs, {usb, false, day, at}, acceptPassword), ExchangeOutcome::Ended);
    const QString readBackAsked =
        c.why == Case::Believed ? T::kParentChangedSinceExport.arg("meibo.dat")
        : c.anotherShopsWords   ? T::kMediumOfAnotherShop.arg(withMonthsOf({"sif20076.dat", "meibo.dat"}))
                                : T::kReadBackHistoryUnknown.arg(why, withMonthsOf({"sif20076.dat", "meibo.dat"}));
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kImportQuestion.arg("本店"), readBackAsked}))
        << dialogs.transcript().toStdString();
    if (dialogs.messages().size() == 2) {
      EXPECT_EQ(dialogs.messages()[1].defaultButton, 1);  // いいえ
    }
    EXPECT_TRUE(treeOf(dir.path()) == before);

    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok).answer(A::No);
    EXPECT_EQ(backup::exportForChild(shared, dialogs, {usb, {}, day, at}, [](const files::DeptList&) { return 1; }),
              ExchangeOutcome::Ended);
    const QString exportAsked =
        c.why == Case::Believed ? T::kChildWorkOnMedium.arg(withMonthsOf({"sif20076.dat"}))
                                : T::kMediumHistoryUnknown.arg(why, withMonthsOf(c.exportNamed));
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kFolderExists, T::kExportOverwrite.arg("本店"), exportAsked}))
        << dialogs.transcript().toStdString();
    if (dialogs.messages().size() == 3) {
      EXPECT_EQ(dialogs.messages()[2].defaultButton, 1);
    }
    EXPECT_TRUE(treeOf(dir.path()) == before);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what.toStdString());
    askedOnBothRoads(c, c.recordBytes.value_or(trueRecord), june15, {23, 59, 59});
  }

  // The parents of before the upgrade, and one that remembers its exports,
  // reading back the day of the export or a month later. The earlier
  // version's record tells of a read-back of May and remembers no export.
  const QDateTime sameDay(june15, {12, 0, 0});
  const QDateTime monthLater(QDate(2007, 7, 20), {12, 0, 0});
  files::ExchangeMark earlier;
  ASSERT_TRUE(files::kReadBackMarkFile.parse(trueRecord, earlier).ok());
  ASSERT_FALSE(files::rememberedExports(earlier).empty());
  std::erase_if(earlier.files, [](const files::ExchangeFileHash& f) { return f.name.startsWith("kakidasi-"); });
  earlier.writtenAt = QStringLiteral("2007/05/20 09:00:00");
  struct Parent {
    const char* what;
    std::optional<QByteArray> record;
    bool remembers;
  };
  const Parent parents[] = {{"a parent without a record", std::nullopt, false},
                            {"a parent with an earlier version's record", files::kReadBackMarkFile.bytes(earlier),
                             false},
                            {"a parent that remembers its exports", trueRecord, true}};
  const auto shown = [](const QDateTime& moment) { return moment.toString("yyyy/MM/dd HH:mm:ss"); };
  struct MarkCase {
    QString what;
    QByteArray markBytes;
    QDateTime readBack;
    Case::Why whyLegacy, whyRemembering;
  };
  const MarkCase marks[] = {
      {"the true mark, the same day", trueMark, sameDay, Case::Believed, Case::Believed},
      {"the true mark, a month later", trueMark, monthLater, Case::Believed, Case::Believed},
      {"no moment", withMoment({}), sameDay, Case::NotWrittenHere, Case::NotWrittenHere},
      {"a moment a second after the read-back", withMoment(shown(sameDay.addSecs(1))), sameDay, Case::NotWrittenHere,
       Case::NotWrittenHere},
      {"a moment a day after the read-back", withMoment(shown(mark.written().addDays(1))), sameDay,
       Case::NotWrittenHere, Case::NotWrittenHere},
      {"the year's last digit changed", withMoment(QString(mark.writtenAt).replace(3, 1, u'8')), monthLater,
       Case::NotWrittenHere, Case::NotWrittenHere},
      {"a moment moved later, before the read-back, past the stick's months",
       withMoment(shown(monthLater.addSecs(-3600))), monthLater, Case::NotWrittenHere, Case::NotWrittenHere},
      {"the mark of a stick written a month later", bytesOf(later + "/hnkotori/kakidasi.dat"), monthLater,
       Case::NotWrittenHere, Case::NotWrittenHere},
      {"another department's mark", files::kMediumMarkFile.bytes(otherDept), sameDay, Case::NoMark, Case::NoMark},
      {"a mark as an earlier version wrote it, a minute before the true one",
       withMoment(shown(mark.written().addSecs(-60))), sameDay, Case::Believed, Case::NotWrittenHere},
  };
  for (const Parent& p : parents)
    for (const MarkCase& m : marks) {
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(p.what, m.what).toStdString());
      askedOnBothRoads({m.what, m.markBytes, std::nullopt, p.remembers ? m.whyRemembering : m.whyLegacy}, p.record,
                       m.readBack.date(), m.readBack.time());
    }
}

// Two sticks of one department: what the read-back of one brought is asked
// about before the other replaces it (いいえ writing nothing), in either
// order, and the older-medium question tells two exports of one minute
// apart by their seconds; a second read-back of the same stick asks nothing.
TEST_F(Exchange, TwoSticksOfOneDepartmentAskBeforeOneUndoesTheOther) {
  const QString stickA = dir.filePath("media/A");
  const QString stickB = dir.filePath("media/B");
  ASSERT_TRUE(QDir().mkpath(stickA));
  ASSERT_TRUE(QDir().mkpath(stickB));
  const auto exportAt = [&](const QString& folder, const QTime& time) {
    dialogs = ui::ScriptedDialogs();
    dialogs.answer(A::Yes).answer(A::Ok);
    return backup::exportForChild(shared, dialogs, {folder, {}, june15, time}, [](const files::DeptList&) { return 1; });
  };
  ASSERT_EQ(exportAt(stickA, {10, 0, 5}), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  ASSERT_EQ(exportAt(stickB, {10, 0, 40}), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  const auto on = [](const QString& stick, const QString& name) { return stick + "/hnkotori/本店/" + name; };
  put(on(stickA, "sif20076.dat"), attendanceBytes(107, 20, 10));  // one child's days
  put(on(stickB, "sif20076.dat"), attendanceBytes(107, 21, 11));  // the other's
  const auto readBack = [&](const QString& stick, const std::vector<A>& answers) {
    dialogs = ui::ScriptedDialogs();
    for (const A a : answers) dialogs.answer(a);
    return importFrom(stick);
  };

  struct Order {
    const char* what;
    QString first, second;
    std::vector<A> firstAnswers;  // the second order's first read-back replaces what the first brought
    QString firstWritten;
    bool secondOlder;
  };
  const Order orders[] = {
      {"A then B", stickA, stickB, {A::Yes, A::Ok}, QStringLiteral("2007年6月15日 10:00:05"), false},
      {"B then A", stickB, stickA, {A::Yes, A::Yes, A::Ok}, QStringLiteral("2007年6月15日 10:00:40"), true}};
  for (const Order& o : orders) {
    SCOPED_TRACE(o.what);
    ASSERT_EQ(readBack(o.first, o.firstAnswers), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
    const QByteArray brought = bytesOf(dept("sif20076.dat"));
    EXPECT_EQ(brought, bytesOf(on(o.first, "sif20076.dat")));
    const auto before = treeOf(dir.path());

    const QString asked =
        T::kBroughtFromAnotherMedium.arg(T::kWrittenAtShown.arg(o.firstWritten), "sif20076.dat（2007年6月）");
    QStringList said;
    if (o.secondOlder)
      said << T::kOlderMedium.arg(QStringLiteral("2007年6月15日 10:00:05"), QStringLiteral("2007年6月15日 10:00:40"));
    said << T::kImportQuestion.arg("本店") << asked;
    for (const bool escape : {false, true}) {
      dialogs = ui::ScriptedDialogs();
      if (o.secondOlder) dialogs.answer(A::Yes);
      dialogs.answer(A::Yes);
      if (escape) dialogs.escape();
      else dialogs.answer(A::No);
      EXPECT_EQ(importFrom(o.second), ExchangeOutcome::Ended);
      EXPECT_EQ(dialogs.messageTexts(), said) << dialogs.transcript().toStdString();
      if (dialogs.messages().size() == said.size()) {
        EXPECT_EQ(dialogs.messages().back().defaultButton, 1);  // いいえ
      }
      EXPECT_TRUE(treeOf(dir.path()) == before);
    }
  }
  // Read once more from the stick last read: the days it brought go
  // without a word.
  put(on(stickB, "sif20076.dat"), attendanceBytes(107, 22, 12));
  ASSERT_EQ(readBack(stickB, {A::Yes, A::Ok}), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kImportQuestion.arg("本店"), T::kImportDone}));
  EXPECT_EQ(bytesOf(dept("sif20076.dat")), attendanceBytes(107, 22, 12));
}

// An attendance month the parent holds without a stamp in it (an earlier
// version made one on merely showing the department) is no change of the
// parent's: the read-back takes the child's month without a question.
TEST_F(Exchange, AMonthWithoutAStampIsNoChangeAtTheReadBack) {
  QFile::remove(dept("sif20077.dat"));
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(exportTo(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  files::AttendanceMonth blank;
  blank.rows.resize(2);
  blank.rows[0].employeeId = 107;
  blank.rows[1].employeeId = 108;
  ASSERT_TRUE(files::writeAttendanceMonth(dept("sif20077.dat"), blank).ok);
  put(onUsb("本店/sif20077.dat"), attendanceBytes(107, 2, 9));  // the child's July
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::Ok);
  ASSERT_EQ(importFrom(usb), ExchangeOutcome::Done) << dialogs.transcript().toStdString();
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kImportQuestion.arg("本店"), T::kImportDone}));
  EXPECT_EQ(bytesOf(dept("sif20077.dat")), attendanceBytes(107, 2, 9));

  // One stamp in it is the parent's work, and asked about.
  blank.rows[1].day(3).clockInHour = 8;
  ASSERT_TRUE(files::writeAttendanceMonth(dept("sif20077.dat"), blank).ok);
  dialogs = ui::ScriptedDialogs();
  dialogs.answer(A::Yes).answer(A::No);
  EXPECT_EQ(importFrom(usb), ExchangeOutcome::Ended);
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kImportQuestion.arg("本店"),
                                                 T::kParentChangedSinceExport.arg("sif20077.dat（2007年7月）")}));
}
