// The shift schedule's working copy: which days and files a period has, the
// edits of the chart, the weekday fill, undo and the redo, and the save that
// puts the plan back into the month files without touching anything else.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/attendance.h"
#include "files/holidaymonth.h"
#include "files/stamplog.h"
#include "shift/parttimechart.h"
#include "shift/schedule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace kotori;
using files::AttendanceDay;
using files::AttendanceMonth;
using files::AttendanceRow;
using files::EmployeeRecord;
using files::EmployeeTable;
using files::HolidayMonth;
using shift::Schedule;

namespace {

const QString kDept = QStringLiteral("本店");

EmployeeRecord employee(std::int32_t id, const char* name, bool retired = false) {
  EmployeeRecord e;
  e.id = id;
  e.name = QString::fromUtf8(name);
  e.retired = retired ? 1 : 0;
  return e;
}

files::WorkKind kind(std::int32_t id, const char* name, const char* abbrev, std::array<std::int16_t, 8> t) {
  files::WorkKind k;
  k.id = id;
  k.name = QString::fromUtf8(name);
  k.abbrev = QString::fromUtf8(abbrev);
  for (int i = 0; i < 8; ++i) k.times[std::size_t(i)] = t[std::size_t(i)];
  return k;
}

// 早番 9:00-17:00, 遅番 13:00-22:00, 分割 9:00-12:00 and 13:00-18:00, 休み (no times).
files::WorkKindList kinds() {
  files::WorkKindList l;
  l.kinds = {kind(11, "早番", "早", {9, 0, 0, 0, 0, 0, 17, 0}), kind(12, "遅番", "遅", {13, 0, 0, 0, 0, 0, 22, 0}),
             kind(13, "分割", "分", {9, 0, 12, 0, 13, 0, 18, 0}), kind(14, "休み", "休", {})};
  return l;
}

// A day of a file with a plan, stamps, spare values and hand-edit marks, so
// that whatever the schedule does not own is seen to survive a save.
AttendanceDay fileDay(int seed) {
  AttendanceDay d;
  d.kindId = 11;
  d.planStartHour = 9;
  d.planFinalEndHour = 17;
  d.clockInHour = 8;
  d.clockInMinute = static_cast<std::int16_t>(seed % 60);
  d.clockOutHour = 17;
  d.spareLongs = {seed, -seed};
  d.spareIntegers[3] = static_cast<std::int16_t>(seed);
  d.editedFlags[files::ClockInMinuteValue] = true;
  return d;
}

AttendanceRow fileRow(std::int16_t id) {
  AttendanceRow r;
  r.employeeId = id;
  for (int d = 1; d <= 31; ++d) r.day(d) = fileDay(id * 100 + d);
  r.lastClockInHour = 8;
  r.lastClockInMinute = id;
  r.stampState = files::StateClockedIn;
  return r;
}

struct Root {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  Root() { QDir().mkpath(folder.deptFolder(kDept)); }
  QString file(const QString& name) const { return folder.deptFile(kDept, name); }
  void writeMonth(const char* name, const AttendanceMonth& m) const {
    ASSERT_TRUE(files::writeAttendanceMonth(file(QString::fromLatin1(name)), m).ok);
  }
  void writeHoliday(const char* name, const HolidayMonth& hm) const {
    ASSERT_TRUE(files::kHolidayMonthFile.write(file(QString::fromLatin1(name)), hm).ok);
  }
  AttendanceMonth month(const char* name) const {
    AttendanceMonth m;
    EXPECT_TRUE(files::readAttendanceMonth(file(QString::fromLatin1(name)), m).ok()) << name;
    return m;
  }
  HolidayMonth holiday(const char* name) const {
    HolidayMonth hm;
    EXPECT_TRUE(files::kHolidayMonthFile.read(file(QString::fromLatin1(name)), hm).ok()) << name;
    return hm;
  }
  QByteArray bytes(const char* name) const {
    QFile f(file(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// Employees 1 and 2 work, 3 has left, 4 is new and has no row anywhere.
EmployeeTable roster() {
  EmployeeTable t;
  t.employees = {employee(1, "青木"), employee(2, "井上"), employee(3, "上田", true), employee(4, "江藤")};
  return t;
}

int columnOf(const Schedule& s, int month, int day) {
  for (int c = 1; c <= s.columnCount(); ++c) {
    const pay::PeriodColumn& d = s.period().days[std::size_t(c - 1)];
    if (d.month == month && d.day == day) return c;
  }
  return 0;
}

std::vector<std::int16_t> rowIds(const Schedule& s) {
  std::vector<std::int16_t> ids;
  for (int r = 0; r < s.rowCount(); ++r) ids.push_back(s.row(r).employeeId);
  return ids;
}

int rowOfId(const AttendanceMonth& m, std::int16_t id) {
  for (int i = 0; i < m.count(); ++i)
    if (m.rows[std::size_t(i)].employeeId == id) return i;
  return -1;
}

}  // namespace

// ---- the period and its files -------------------------------------------------

TEST(SchedulePeriod, ColumnsAndFilesOfTheClosingDays) {
  struct Case {
    int closingDay, year, month;
    int columns;
    QDate first, last;
    QStringList files;
  } cases[] = {
      {31, 2007, 6, 30, QDate(2007, 6, 1), QDate(2007, 6, 30), {"sif20076.dat"}},
      {0, 2007, 6, 30, QDate(2007, 6, 1), QDate(2007, 6, 30), {"sif20076.dat"}},
      {20, 2007, 6, 31, QDate(2007, 5, 21), QDate(2007, 6, 20), {"sif20075.dat", "sif20076.dat"}},
      {25, 2008, 1, 31, QDate(2007, 12, 26), QDate(2008, 1, 25), {"sif200712.dat", "sif20081.dat"}},
      {20, 2008, 3, 29, QDate(2008, 2, 21), QDate(2008, 3, 20), {"sif20082.dat", "sif20083.dat"}},
  };
  Root root;
  for (const Case& c : cases) {
    const Schedule s = Schedule::load(root.folder, kDept, c.year, c.month, c.closingDay, roster(), kinds());
    ASSERT_TRUE(s.isValid());
    EXPECT_EQ(s.columnCount(), c.columns) << c.closingDay << " " << c.month;
    EXPECT_EQ(s.period().days.front().date(), c.first);
    EXPECT_EQ(s.period().days.back().date(), c.last);
    QStringList names;
    for (const pay::PeriodMonth& m : s.period().months) names << QFileInfo(m.attendancePath).fileName();
    EXPECT_EQ(names, c.files);
    // No file: every employee not retired, in roster order, with empty days.
    EXPECT_EQ(rowIds(s), (std::vector<std::int16_t>{1, 2, 4}));
    EXPECT_TRUE(s.loadMessages().isEmpty());
  }
}

TEST(SchedulePeriod, RowsFollowTheWorkingMonthsFileAndTheOlderFileName) {
  Root root;
  AttendanceMonth june;
  june.rows = {fileRow(3), fileRow(2), fileRow(9)};  // retired 3 and unknown 9 keep their rows
  ASSERT_TRUE(files::writeAttendanceMonth(root.file(QStringLiteral("sif 2007 6.dat")), june).ok);
  const Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), kinds());
  EXPECT_EQ(rowIds(s), (std::vector<std::int16_t>{3, 2, 9, 1, 4}));
  EXPECT_EQ(s.cell(1, 5).clockInMinute, fileDay(205).clockInMinute);
  EXPECT_EQ(s.employeeOf(2), nullptr);  // 名簿削除
  EXPECT_EQ(s.employeeOf(0)->name, QStringLiteral("上田"));

  // 新規名簿登録者の追加 appends the newcomers and keeps what was edited.
  Schedule t = s;
  t.putKind(3, 7, 0);
  EmployeeTable more = roster();
  more.employees.push_back(employee(5, "大野"));
  more.employees.push_back(employee(6, "小川", true));
  EXPECT_EQ(t.addMissingEmployees(more).added, 1);
  EXPECT_EQ(rowIds(t), (std::vector<std::int16_t>{3, 2, 9, 1, 4, 5}));
  EXPECT_EQ(t.cell(3, 7).kindId, 11);
  EXPECT_EQ(t.employeeOf(5)->name, QStringLiteral("大野"));
  EXPECT_EQ(t.cell(5, 7), AttendanceDay{});
}

TEST(SchedulePeriod, EmployeesTheFileCannotHoldAreNamed) {
  Root root;
  EmployeeTable big;
  big.employees.push_back(employee(40000, "大田"));  // beyond the file's 16-bit IDs
  for (int i = 1; i <= files::kMaxAttendanceRows + 1; ++i) big.employees.push_back(employee(i, "社員"));
  big.employees.back().name = QStringLiteral("最後");
  const Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, big, kinds());
  EXPECT_EQ(s.rowCount(), files::kMaxAttendanceRows);
  const QStringList messages = s.loadMessages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0], shift::scheduletexts::kRowsFull.arg(QStringLiteral("最後")));
  EXPECT_EQ(messages[1], shift::scheduletexts::kIdOutOfRange.arg(QStringLiteral("大田")));
}

TEST(SchedulePeriod, DuplicatedIdsAreNamed) {
  Root root;
  AttendanceMonth june;
  june.rows = {fileRow(1), fileRow(2), fileRow(1)};
  root.writeMonth("sif20076.dat", june);
  const Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), kinds());
  EXPECT_EQ(s.loadMessages(),
            QStringList{pay::periodTexts::kDuplicateIds.arg(root.file(QStringLiteral("sif20076.dat")),
                                                               QStringLiteral("ID 1（2行）"))});
}

TEST(SchedulePeriod, MissingHolidayMonthGetsSundaysPublicHolidaysAndSaturdays) {
  Root root;
  // May 2007: 3, 4 and 5 (a Saturday) are public holidays, 6 is a Sunday.
  const Schedule s = Schedule::load(root.folder, kDept, 2007, 5, 31, roster(), kinds());
  const struct {
    int day;
    std::int16_t mark;
  } marks[] = {{1, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {12, 2}, {13, 1}, {31, 0}};
  for (const auto& m : marks) EXPECT_EQ(s.markOf(m.day), m.mark) << "May " << m.day;
  EXPECT_FALSE(s.reflectsToTimecard());

  // A holiday month on disk is taken as it is, Saturdays added; its flag is the check box.
  HolidayMonth hm;
  hm.setMark(10, files::kHolidayMark);
  hm.reflectFlag = 1;
  root.writeHoliday("mt20075.dat", hm);
  const Schedule t = Schedule::load(root.folder, kDept, 2007, 5, 31, roster(), kinds());
  EXPECT_EQ(t.markOf(3), 0);
  EXPECT_EQ(t.markOf(10), 1);
  EXPECT_EQ(t.markOf(5), 2);
  EXPECT_TRUE(t.reflectsToTimecard());
}

// ---- editing ----------------------------------------------------------------------

TEST(ScheduleEdit, PutEraseAndTheReflectedStamps) {
  Root root;
  AttendanceMonth june;
  june.rows = {fileRow(1)};
  root.writeMonth("sif20076.dat", june);
  for (bool reflect : {false, true}) {
    Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), kinds());
    s.setReflectsToTimecard(reflect);
    const AttendanceDay before = s.cell(0, 4);
    ASSERT_TRUE(s.putKind(0, 4, 2));  // 分割
    const AttendanceDay& d = s.cell(0, 4);
    EXPECT_EQ(d.kindId, 13);
    EXPECT_EQ(shift::planTimesOf(d), (shift::PlanTimes{9, 0, 12, 0, 13, 0, 18, 0}));
    EXPECT_EQ(d.goOutHour, reflect ? 12 : before.goOutHour);
    EXPECT_EQ(d.clockInHour, reflect ? 9 : before.clockInHour);
    EXPECT_TRUE(s.canUndo());
    EXPECT_TRUE(s.changed());

    // The erase button leaves the stamps; the erase-mode click follows the check box.
    s.eraseNow(0, 4);
    EXPECT_EQ(s.cell(0, 4).kindId, 0);
    EXPECT_EQ(s.cell(0, 4).goOutHour, reflect ? 12 : before.goOutHour);
    s.erase(0, 5);
    EXPECT_EQ(shift::planTimesOf(s.cell(0, 5)), shift::PlanTimes{});
    EXPECT_EQ(s.cell(0, 5).clockInHour, reflect ? 0 : before.clockInHour);

    // A palette position without a kind writes ID 0 and no times.
    s.putKind(0, 6, 40);
    EXPECT_EQ(s.cell(0, 6).kindId, 0);
    EXPECT_EQ(shift::planTimesOf(s.cell(0, 6)), shift::PlanTimes{});
    EXPECT_FALSE(s.putKind(0, 31, 0)) << "June has 30 columns";
    EXPECT_FALSE(s.putKind(3, 1, 0)) << "three rows";
  }
}

TEST(ScheduleEdit, DoubleClickWalksTheKinds) {
  Root root;
  files::WorkKindList noAbbrev = kinds();
  noAbbrev.kinds[1].abbrev.clear();
  const struct {
    const char* what;
    files::WorkKindList list;
    std::int32_t previous;
    int expected;
  } cases[] = {
      {"empty day", kinds(), 0, 0},        {"first kind", kinds(), 11, 1},
      {"last kind wraps", kinds(), 14, 0}, {"deleted kind: the second", kinds(), 77, 1},
      {"deleted kind, second without abbreviation", noAbbrev, 77, 0},
      {"next without abbreviation", noAbbrev, 11, 0},
  };
  for (const auto& c : cases) {
    Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), c.list);
    s.putKind(0, 3, 3);  // the click before the double-click
    EXPECT_EQ(s.cycleKind(0, 3, c.previous), c.expected) << c.what;
    EXPECT_EQ(s.cell(0, 3).kindId, c.list.kinds[std::size_t(c.expected)].id) << c.what;
    // The click and its double-click are one edit: undo goes back to the day before the click.
    s.undo();
    EXPECT_EQ(s.cell(0, 3), AttendanceDay{}) << c.what;
  }
  Schedule none = Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), {});
  EXPECT_EQ(none.cycleKind(0, 3, 0), -1);
  EXPECT_EQ(none.cell(0, 3).kindId, 0);
}

TEST(ScheduleEdit, WeekdayFillAndUndo) {
  Root root;
  EmployeeTable t = roster();
  // Sunday cannot work, Monday 早番, Tuesday a deleted kind, Wednesday 分割, the rest nothing.
  t.employees[0].weekdayKinds = {files::kCannotWork, 11, 555, 13, 0, 0, 0, 0};
  t.employees[1].weekdayKinds = t.employees[0].weekdayKinds;
  AttendanceMonth june;
  june.rows = {fileRow(1)};  // stamped 8:xx to 17:00 every day; 井上 gets an empty row
  root.writeMonth("sif20076.dat", june);
  Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, t, kinds());
  s.setReflectsToTimecard(true);
  const AttendanceRow loaded = s.row(0);
  EXPECT_TRUE(s.replacesStamps(0, 4));
  EXPECT_FALSE(s.replacesStamps(1, 4));
  ASSERT_TRUE(s.fillFromWeekdays(1));
  const AttendanceRow filled = s.row(1);
  ASSERT_TRUE(s.fillFromWeekdays(0));
  // June 2007: the 3rd is a Sunday, the 4th a Monday. The recorded stamps of
  // 青木 stay as they are (the day takes the plan); 井上's empty days take
  // the plan's times as stamps.
  const struct {
    int day;
    std::int32_t kind;
    std::int16_t start, clockIn;
  } days[] = {{3, 0, 0, 0}, {4, 11, 9, 9}, {5, 0, 0, 0}, {6, 13, 9, 9}, {7, 0, 0, 0}, {10, 0, 0, 0}, {11, 11, 9, 9}};
  for (const auto& d : days) {
    for (int r : {0, 1}) {
      EXPECT_EQ(s.cell(r, d.day).kindId, d.kind) << d.day;
      EXPECT_EQ(s.cell(r, d.day).planStartHour, d.start) << d.day;
    }
    EXPECT_EQ(s.cell(0, d.day).clockInHour, 8) << d.day;
    EXPECT_EQ(s.cell(0, d.day).clockInMinute, loaded.day(d.day).clockInMinute) << d.day;
    EXPECT_EQ(s.cell(0, d.day).clockOutHour, 17) << d.day;
    EXPECT_EQ(s.cell(1, d.day).clockInHour, d.clockIn) << d.day;
  }
  EXPECT_TRUE(s.unavailableOn(0, 3));
  EXPECT_FALSE(s.unavailableOn(0, 4));
  // A day whose stamps are its plan is no recorded stamp: an edit may follow it.
  EXPECT_FALSE(s.replacesStamps(1, 4));
  EXPECT_TRUE(s.replacesStamps(0, 4));
  // Undo brings back everything the last edit changed, the stamps included;
  // the edit before it stays.
  ASSERT_TRUE(s.undo());
  EXPECT_FALSE(s.canUndo());
  EXPECT_EQ(s.row(0), loaded);
  EXPECT_EQ(s.row(1), filled);
  EXPECT_FALSE(s.undo());
  // A row whose employee is gone from the roster is not filled.
  EmployeeTable without = t;
  without.employees.erase(without.employees.begin());
  Schedule u = Schedule::load(root.folder, kDept, 2007, 6, 31, without, kinds());
  EXPECT_FALSE(u.fillFromWeekdays(0));
}

// A stamp equal to the day's plan is the shop's record when it was typed on
// a timecard (its hand-edit mark) or the time clock logged it for that card
// day (a clock-out after midnight belongs to the day of its clock-in, also
// across the month end); only stamps the schedule wrote from a plan follow a
// new plan. 読 keeps a recorded stamp, a single click asks first; once a
// click has replaced them the stamps are the schedule's own.
TEST(ScheduleEdit, StampsEqualToThePlanAreRecordedWhenTypedOrLogged) {
  struct Logged {
    std::int32_t employeeId;
    int month, day, hour, minute;
    files::StampKind kind;
  };
  using files::StampKind;
  const struct {
    const char* what;
    int day;
    std::int16_t inHour, outHour, outMinute;  // plan and stamps alike
    bool typed;
    std::vector<Logged> log;
    bool recorded;
  } cases[] = {
      {"written by the schedule", 4, 9, 17, 0, false, {}, false},
      {"typed on the timecard", 4, 9, 17, 0, true, {}, true},
      {"stamped at the clock", 4, 9, 17, 0, false, {{1, 6, 4, 9, 0, StampKind::ClockIn}, {1, 6, 4, 17, 0, StampKind::ClockOut}}, true},
      {"logged at other times, since replaced by the plan", 4, 9, 17, 0, false,
       {{1, 6, 4, 8, 55, StampKind::ClockIn}, {1, 6, 4, 17, 10, StampKind::ClockOut}}, false},
      {"a night shift into July, stamped at the clock", 30, 22, 2, 30, false,
       {{1, 6, 30, 22, 0, StampKind::ClockIn}, {1, 7, 1, 2, 30, StampKind::ClockOut}}, true},
      {"another employee's stamps", 4, 9, 17, 0, false,
       {{2, 6, 4, 9, 0, StampKind::ClockIn}, {2, 6, 4, 17, 0, StampKind::ClockOut}}, false},
  };
  for (const auto& c : cases) {
    Root root;
    EmployeeTable t = roster();
    t.employees[0].weekdayKinds = {12, 12, 12, 12, 12, 12, 12, 0};  // 遅番 13:00-22:00 every day
    AttendanceMonth june;
    june.rows.resize(1);
    june.rows[0].employeeId = 1;
    AttendanceDay& d = june.rows[0].day(c.day);
    d.kindId = 11;
    d.planStartHour = d.clockInHour = c.inHour;
    d.planFinalEndHour = d.clockOutHour = c.outHour;
    d.planFinalEndMinute = d.clockOutMinute = c.outMinute;
    if (c.typed) d.editedFlags[files::ClockInHourValue] = d.editedFlags[files::ClockOutMinuteValue] = true;
    root.writeMonth("sif20076.dat", june);
    std::map<int, files::StampLog> logs;
    for (const Logged& l : c.log)
      logs[l.month].entries.push_back(
          files::stampLogEntry(l.employeeId, QDateTime(QDate(2007, l.month, l.day), QTime(l.hour, l.minute)), l.kind));
    for (const auto& [month, log] : logs)
      ASSERT_TRUE(files::writeStampLog(files::stampLogPath(root.folder, kDept, 2007, month), log).ok);

    Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, t, kinds());
    s.setReflectsToTimecard(true);
    EXPECT_EQ(s.replacesStamps(0, c.day), c.recorded) << c.what;
    ASSERT_TRUE(s.fillFromWeekdays(0));
    EXPECT_EQ(s.cell(0, c.day).planStartHour, 13) << c.what;
    EXPECT_EQ(s.cell(0, c.day).clockInHour, c.recorded ? c.inHour : 13) << c.what;
    EXPECT_EQ(s.cell(0, c.day).clockOutHour, c.recorded ? c.outHour : 22) << c.what;
    EXPECT_EQ(s.cell(0, c.day).editedFlags[files::ClockInHourValue], c.typed) << c.what;
    // The click the window asked for: the stamps follow the plan and are the schedule's own.
    ASSERT_TRUE(s.putKind(0, c.day, 1));
    EXPECT_EQ(s.cell(0, c.day).clockInHour, 13) << c.what;
    EXPECT_EQ(s.cell(0, c.day).editedFlags, (std::array<bool, 8>{})) << c.what;
    EXPECT_FALSE(s.replacesStamps(0, c.day)) << c.what;
    // Undo brings the recorded stamps back with their marks.
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.cell(0, c.day).clockInHour, c.recorded ? c.inHour : 13) << c.what;
    EXPECT_EQ(s.cell(0, c.day).editedFlags[files::ClockOutMinuteValue], c.typed) << c.what;
  }
}

// Every road that writes plans into stamps, over three days planned 早番
// 9:00-17:00 with the check box on: the 4th with both stamps cleared on a
// timecard (stamps 0, their hand-edit marks set), the 5th stamped at the
// clock at the plan's times, the 6th with the stamps the schedule wrote. The
// first two are the shop's record: a single edit asks first (the window then
// answers OK, or Cancel for the chart), 読 and the chart without OK keep them;
// the schedule's own follow the plan. Undo brings back every day as loaded,
// stamps, marks and the open shift included.
TEST(ScheduleEdit, EveryRoadKeepsRecordedStampsAndUndoBringsThemBack) {
  using Stamps = shift::PlanTimes;
  const auto stampsOf = [](const AttendanceDay& d) {
    return Stamps{d.clockInHour, d.clockInMinute, d.goOutHour,   d.goOutMinute,
                  d.backInHour,  d.backInMinute,  d.clockOutHour, d.clockOutMinute};
  };
  enum Day { Cleared = 4, Logged = 5, Made = 6 };
  const Stamps none{}, early{9, 0, 0, 0, 0, 0, 17, 0}, late{13, 0, 0, 0, 0, 0, 22, 0};
  const Stamps earlyAndEvening{9, 0, 17, 0, 20, 0, 22, 0};
  const struct {
    const char* road;
    std::function<void(Schedule&, int day)> edit;
    bool asks;  // the single edit's question comes for a recorded day
    Stamps cleared, logged, made;
    bool marksStay;  // the hand-edit marks of the cleared day stay
  } roads[] = {
      {"palette click, OK", [](Schedule& s, int d) { s.putKind(0, d, 1); }, true, late, late, late, false},
      {"読", [](Schedule& s, int) { s.fillFromWeekdays(0); }, false, none, early, late, true},
      {"double-click, OK",
       [](Schedule& s, int d) {
         const std::int32_t before = s.cell(0, d).kindId;
         s.putKind(0, d, 2);       // its click: 分割
         s.cycleKind(0, d, before);  // then the kind after 早番: 遅番
       },
       true, late, late, late, false},
      {"chart 20:00-22:00, Cancel",
       [](Schedule& s, int d) {
         shift::PartTimeChart chart(s, d);
         chart.mark(0, 40, 0, 43, true);
         chart.writeBack(false);
       },
       true, none, early, earlyAndEvening, true},
      {"シフト表やりなおし", [](Schedule& s, int) { s.redo(); }, false, none, none, none, true},
  };
  Root root;
  EmployeeTable t = roster();
  t.employees[0].weekdayKinds = {12, 12, 12, 12, 12, 12, 12, 0};  // 遅番 every day
  AttendanceMonth june;
  june.rows.resize(1);
  AttendanceRow& row = june.rows[0];
  row.employeeId = 1;
  for (int d : {Cleared, Logged, Made}) {
    row.day(d).kindId = 11;
    shift::setPlanTimes(row.day(d), {9, 0, 0, 0, 0, 0, 17, 0});
    if (d != Cleared) {
      row.day(d).clockInHour = 9;
      row.day(d).clockOutHour = 17;
    }
  }
  row.day(Cleared).editedFlags[files::ClockInHourValue] = row.day(Cleared).editedFlags[files::ClockOutHourValue] = true;
  row.lastClockInHour = 9;
  row.stampState = files::StateClockedIn;
  root.writeMonth("sif20076.dat", june);
  files::StampLog log;
  log.entries = {files::stampLogEntry(1, QDateTime(QDate(2007, 6, Logged), QTime(9, 0)), files::StampKind::ClockIn),
                 files::stampLogEntry(1, QDateTime(QDate(2007, 6, Logged), QTime(17, 0)), files::StampKind::ClockOut)};
  ASSERT_TRUE(files::writeStampLog(files::stampLogPath(root.folder, kDept, 2007, 6), log).ok);

  for (const auto& road : roads) {
    for (const Day day : {Cleared, Logged, Made}) {
      SCOPED_TRACE(std::string(road.road) + ", day " + std::to_string(int(day)));
      Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, t, kinds());
      s.setReflectsToTimecard(true);
      const AttendanceRow loaded = s.row(0);
      if (road.asks) {
        EXPECT_EQ(s.replacesStamps(0, day), day != Made);
      }
      road.edit(s, day);
      const Stamps expected = day == Cleared ? road.cleared : day == Logged ? road.logged : road.made;
      EXPECT_EQ(stampsOf(s.cell(0, day)), expected);
      if (day == Cleared) {
        const std::array<bool, 8> marks = road.marksStay ? loaded.day(day).editedFlags : std::array<bool, 8>{};
        EXPECT_EQ(s.cell(0, day).editedFlags, marks);
      }
      ASSERT_TRUE(s.canUndo());
      ASSERT_TRUE(s.undo());
      EXPECT_EQ(s.row(0), loaded);
    }
  }
}

TEST(ScheduleEdit, WeekdayRowTogglesHolidays) {
  Root root;
  Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), kinds());
  // 1 June 2007 a Friday (0), the 2nd a Saturday (2), the 3rd a Sunday (1).
  const struct {
    int day;
    std::int16_t first, second;
  } cases[] = {{1, 1, 0}, {2, 1, 0}, {3, 0, 1}};
  for (const auto& c : cases) {
    s.toggleHoliday(c.day);
    EXPECT_EQ(s.markOf(c.day), c.first) << c.day;
    s.toggleHoliday(c.day);
    EXPECT_EQ(s.markOf(c.day), c.second) << c.day;
  }
  EXPECT_FALSE(s.toggleHoliday(31));
}

TEST(ScheduleLook, KindColoursCellsAndCaption) {
  const struct {
    int position, color;
  } colors[] = {{0, 0}, {6, 6}, {7, 8}, {13, 14}, {14, 0}, {21, 8}, {27, 14}, {28, 0}, {49, 8}, {55, 14}, {56, 0}, {-1, 0}};
  for (const auto& c : colors) EXPECT_EQ(shift::kindColor(c.position), c.color) << c.position;
  EXPECT_EQ(shift::paletteColor(9), (std::array<int, 3>{0, 0, 255}));

  const files::WorkKindList list = kinds();
  const shift::KindIndex index(list);
  AttendanceDay d;
  EXPECT_EQ(shift::cellLook(d, list, index), shift::CellLook{});
  d.kindId = 13;
  shift::setPlanTimes(d, {9, 0, 12, 0, 13, 0, 18, 0});
  EXPECT_EQ(shift::cellLook(d, list, index), (shift::CellLook{QStringLiteral("分"), 2, false}));
  d.planFinalEndHour = 19;
  EXPECT_EQ(shift::cellLook(d, list, index), (shift::CellLook{QStringLiteral("(分)"), 2, false}));
  d.kindId = 0;
  EXPECT_EQ(shift::cellLook(d, list, index), (shift::CellLook{QStringLiteral("Help"), 9, true}));

}

// The caption names the real months of the period's first and last days.
TEST(ScheduleLook, CaptionNamesThePeriodsMonths) {
  const struct {
    int year, month, closingDay;
    const char* caption;
  } cases[] = {
      {2007, 6, 0, "本店  ：  2007 年  6 月"},
      {2007, 6, 20, "本店  ：  2007 年  5 月～ 6 月"},
      {2007, 1, 20, "本店  ：  2006 年  12 月～ 2007 年  1 月"},
      // Closing day 30 in March: 3/1 to 3/30, February having no 31st.
      {2007, 3, 30, "本店  ：  2007 年  3 月"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shift::scheduleCaption(kDept, c.year, c.month, c.closingDay), QString::fromUtf8(c.caption))
        << c.year << "/" << c.month << " closing " << c.closingDay;
}

// Planned times without a kind of the department (none, or one since
// deleted) are "Help": the working copy and then the file get the help kind.
TEST(ScheduleLook, HelpDaysGetTheHelpKind) {
  Root root;
  AttendanceMonth june;
  june.rows = {fileRow(1)};
  june.rows[0].day(3).kindId = 0;
  june.rows[0].day(4).kindId = 77;  // deleted
  june.rows[0].day(5) = AttendanceDay{};
  june.rows[0].day(5).kindId = 77;  // no times: stays as it is
  root.writeMonth("sif20076.dat", june);
  Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), kinds());
  s.markHelpDays();
  EXPECT_FALSE(s.changed());
  EXPECT_EQ(s.cell(0, 3).kindId, shift::kHelpKindId);
  EXPECT_EQ(s.cell(0, 4).kindId, shift::kHelpKindId);
  EXPECT_EQ(s.cell(0, 5).kindId, 77);
  EXPECT_EQ(s.cell(0, 6).kindId, 11);
  ASSERT_TRUE(s.save().ok());
  const AttendanceMonth saved = root.month("sif20076.dat");
  EXPECT_EQ(saved.rows[0].day(3).kindId, 9999);
  EXPECT_EQ(saved.rows[0].day(4).kindId, 9999);
  EXPECT_EQ(saved.rows[0].day(5).kindId, 77);
}

// ---- saving -------------------------------------------------------------------------

// Closing day 20, working month June 2007: 21 May .. 20 June. The May file
// holds 2 and 1, the June file 3 (retired), 2 and 1: not the roster order.
struct TwoMonths : ::testing::Test {
  Root root;
  AttendanceMonth may, june;
  HolidayMonth mayMarks, juneMarks;
  void SetUp() override {
    may.rows = {fileRow(2), fileRow(1)};
    june.rows = {fileRow(3), fileRow(2), fileRow(1)};
    root.writeMonth("sif20075.dat", may);
    root.writeMonth("sif20076.dat", june);
    mayMarks.setMark(3, 1);
    mayMarks.setMark(25, 1);
    juneMarks.setMark(10, 1);
    juneMarks.setMark(25, 1);
    juneMarks.reflectFlag = 0;
    root.writeHoliday("mt20075.dat", mayMarks);
    root.writeHoliday("mt20076.dat", juneMarks);
  }
  Schedule load() { return Schedule::load(root.folder, kDept, 2007, 6, 20, roster(), kinds()); }
};

TEST_F(TwoMonths, SaveWritesOnlyTheEditsAndKeepsEverythingElse) {
  Schedule s = load();
  EXPECT_EQ(rowIds(s), (std::vector<std::int16_t>{3, 2, 1, 4}));
  const int r1 = 2, r4 = 3;
  const int may28 = columnOf(s, 5, 28), june5 = columnOf(s, 6, 5);
  ASSERT_TRUE(s.putKind(r1, june5, 1));  // 遅番
  ASSERT_TRUE(s.putKind(r4, may28, 0));  // the new employee in the earlier month
  s.toggleHoliday(june5);
  const pay::PeriodSave saved = s.save();
  ASSERT_TRUE(saved.ok());
  EXPECT_FALSE(s.changed());

  // The May file gains a row for employee 4 holding that day; nothing else changes.
  AttendanceMonth mayExpected = may;
  AttendanceRow added;
  added.employeeId = 4;
  added.day(28).kindId = 11;
  added.day(28).planStartHour = 9;
  added.day(28).planFinalEndHour = 17;
  mayExpected.rows.push_back(added);
  EXPECT_EQ(root.month("sif20075.dat"), mayExpected);

  AttendanceMonth juneExpected = june;
  AttendanceDay& d = juneExpected.rows[2].day(5);
  d.kindId = 12;
  shift::setPlanTimes(d, {13, 0, 0, 0, 0, 0, 22, 0});
  EXPECT_EQ(root.month("sif20076.dat"), juneExpected) << "edited marks, spares and days after the 20th stay";

  HolidayMonth juneMarksExpected = juneMarks;
  juneMarksExpected.setMark(5, 1);
  EXPECT_EQ(root.holiday("mt20076.dat"), juneMarksExpected);
  EXPECT_EQ(root.holiday("mt20075.dat"), mayMarks);

  // Saving again with nothing changed writes nothing.
  const QByteArray before = root.bytes("sif20076.dat");
  for (const pay::PeriodFileSave& f : s.save().files) EXPECT_EQ(f.outcome, pay::PeriodFileSave::Outcome::Unchanged);
  EXPECT_EQ(root.bytes("sif20076.dat"), before);
}

// What undo shows is what the next save writes: undo after a save marks
// the period changed, and the save puts the files back as they were. A
// window that edited the period in place (the second timecard form) leaves
// nothing older to undo.
TEST_F(TwoMonths, UndoAfterASaveIsAChangeAndAnEditElsewhereIsNotUndone) {
  Schedule s = load();
  const int june5 = columnOf(s, 6, 5);
  ASSERT_TRUE(s.putKind(2, june5, 1));  // employee 1, 遅番
  ASSERT_TRUE(s.save().ok());
  ASSERT_NE(root.month("sif20076.dat"), june);
  ASSERT_TRUE(s.undo());
  EXPECT_TRUE(s.changed()) << "leaving asks";
  ASSERT_TRUE(s.save().ok());
  EXPECT_EQ(root.month("sif20076.dat"), june);

  ASSERT_TRUE(s.putKind(2, june5, 1));
  s.periodForEditing().rows[2].day(june5).clockInHour = 7;  // typed on the other form
  s.keepOutsideEdits();
  EXPECT_FALSE(s.canUndo());
  EXPECT_FALSE(s.undo());
  ASSERT_TRUE(s.save().ok());
  const AttendanceMonth saved = root.month("sif20076.dat");
  const AttendanceDay& d = saved.rows[std::size_t(rowOfId(saved, 1))].day(5);
  EXPECT_EQ(d.clockInHour, 7);
  EXPECT_EQ(d.kindId, 12);
}

TEST_F(TwoMonths, RedoEmptiesThePeriodAndLaterEditsReachTheirOwnEmployees) {
  Schedule s = load();
  s.setReflectsToTimecard(true);
  const Schedule loaded = s;
  s.redo();
  EXPECT_TRUE(s.changed());
  for (int c = 1; c <= s.columnCount(); ++c) EXPECT_EQ(s.markOf(c), 0) << "every day an ordinary day: " << c;
  // One edit: undo brings back the whole period as loaded, holiday marks
  // included, until it is saved.
  ASSERT_TRUE(s.canUndo());
  ASSERT_TRUE(s.undo());
  for (int r = 0; r < s.rowCount(); ++r) EXPECT_EQ(s.row(r), loaded.row(r)) << r;
  for (int c = 1; c <= s.columnCount(); ++c) EXPECT_EQ(s.markOf(c), loaded.markOf(c)) << c;
  EXPECT_EQ(s.markOf(columnOf(s, 6, 10)), 1);
  s.redo();
  EXPECT_TRUE(s.reflectsToTimecard()) << "the check box stays as it is";
  const int june5 = columnOf(s, 6, 5), may22 = columnOf(s, 5, 22);
  ASSERT_TRUE(s.save().ok());
  EXPECT_FALSE(s.canUndo()) << "the emptied period is saved";
  s.putKind(2, june5, 0);  // employee 1
  s.putKind(1, may22, 1);  // employee 2
  ASSERT_TRUE(s.save().ok());

  const AttendanceMonth juneNow = root.month("sif20076.dat");
  const AttendanceMonth mayNow = root.month("sif20075.dat");
  for (std::int16_t id : {1, 2, 3}) {
    const AttendanceRow& now = juneNow.rows[std::size_t(rowOfId(juneNow, id))];
    const AttendanceRow& was = june.rows[std::size_t(rowOfId(june, id))];
    for (int day = 1; day <= 31; ++day) {
      if (day > 20) {
        EXPECT_EQ(now.day(day), was.day(day)) << "outside the period: " << id << " " << day;
        continue;
      }
      const bool planned = id == 1 && day == 5;
      EXPECT_EQ(now.day(day).kindId, planned ? 11 : 0) << id << " " << day;
      EXPECT_EQ(now.day(day).clockInHour, planned ? 9 : 0) << id << " " << day;
      // The edited marks stay, except where the plan wrote the stamps: those
      // are the schedule's own now.
      EXPECT_EQ(now.day(day).editedFlags, (planned ? std::array<bool, 8>{} : was.day(day).editedFlags))
          << id << " " << day;
    }
  }
  for (std::int16_t id : {1, 2}) {
    const AttendanceRow& now = mayNow.rows[std::size_t(rowOfId(mayNow, id))];
    const AttendanceRow& was = may.rows[std::size_t(rowOfId(may, id))];
    for (int day = 1; day <= 20; ++day) EXPECT_EQ(now.day(day), was.day(day)) << id << " " << day;
    EXPECT_EQ(now.day(22).kindId, id == 2 ? 12 : 0) << id;
  }
  // Both holiday months lose the marks of the period's days, keep those
  // outside it and take the check box's flag.
  HolidayMonth mayFlag = mayMarks, juneFlag = juneMarks;
  mayFlag.setMark(25, 0);
  juneFlag.setMark(10, 0);
  mayFlag.reflectFlag = juneFlag.reflectFlag = 1;
  EXPECT_EQ(root.holiday("mt20075.dat"), mayFlag);
  EXPECT_EQ(root.holiday("mt20076.dat"), juneFlag);
}

TEST_F(TwoMonths, DamagedFileIsNamedAndNeverWritten) {
  // The May file cut inside its first section.
  QByteArray cut = root.bytes("sif20075.dat");
  cut.truncate(cut.size() / 20);
  {
    QFile f(root.file(QStringLiteral("sif20075.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cut);
  }
  Schedule s = load();
  const QStringList messages = s.loadMessages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("sif20075.dat")));
  s.putKind(2, columnOf(s, 5, 25), 1);
  s.putKind(2, columnOf(s, 6, 5), 1);
  const pay::PeriodSave saved = s.save();
  EXPECT_FALSE(saved.ok());
  EXPECT_TRUE(s.changed()) << "the changes stay pending";
  EXPECT_EQ(root.bytes("sif20075.dat"), cut);
  EXPECT_TRUE(saved.wrote(root.file(QStringLiteral("sif20076.dat")))) << "the readable month is saved";
  const QString message = Schedule::saveMessage(saved);
  EXPECT_TRUE(message.contains(QStringLiteral("sif20075.dat")));
  EXPECT_FALSE(message.contains(QStringLiteral("sif20076.dat")));
}

TEST_F(TwoMonths, FailedWriteKeepsTheChangesAndNamesTheFile) {
  Schedule s = load();
  s.putKind(2, columnOf(s, 6, 5), 1);
  // A folder where the file's temporary copy would go makes the write fail.
  QFile::remove(root.file(QStringLiteral("sif20076.dat")));
  QDir().mkpath(root.file(QStringLiteral("sif20076.dat")));
  const pay::PeriodSave saved = s.save();
  EXPECT_FALSE(saved.ok());
  EXPECT_TRUE(s.changed());
  EXPECT_TRUE(Schedule::saveMessage(saved).contains(QStringLiteral("sif20076.dat")));
}

TEST(ScheduleSave, JanuaryPeriodWritesDecemberOfTheYearBefore) {
  Root root;
  Schedule s = Schedule::load(root.folder, kDept, 2008, 1, 25, roster(), kinds());
  ASSERT_EQ(s.columnCount(), 31);
  s.putKind(0, 1, 0);   // 26 December 2007
  s.putKind(0, 31, 1);  // 25 January 2008
  ASSERT_TRUE(s.save().ok());
  const AttendanceMonth dec = root.month("sif200712.dat");
  const AttendanceMonth jan = root.month("sif20081.dat");
  ASSERT_EQ(rowOfId(dec, 1), 0);
  EXPECT_EQ(dec.rows[0].day(26).kindId, 11);
  EXPECT_EQ(jan.rows[std::size_t(rowOfId(jan, 1))].day(25).kindId, 12);
}

TEST(ScheduleSave, ReflectFlagAloneIsSaved) {
  Root root;
  Schedule s = Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), kinds());
  s.setReflectsToTimecard(true);
  EXPECT_TRUE(s.changed());
  ASSERT_TRUE(s.save().ok());
  const HolidayMonth hm = root.holiday("mt20076.dat");
  EXPECT_EQ(hm.reflectFlag, 1);
  EXPECT_EQ(hm.mark(2), files::kSaturdayMark);
  EXPECT_EQ(hm.mark(3), files::kHolidayMark);
  EXPECT_TRUE(Schedule::load(root.folder, kDept, 2007, 6, 31, roster(), kinds()).reflectsToTimecard());
}

// ---- the previous period --------------------------------------------------------------

TEST(SchedulePreviousPeriod, LastTenDaysOfThePeriodBefore) {
  Root root;
  AttendanceMonth may;
  may.rows = {fileRow(2)};
  may.rows[0].day(20).kindId = 14;
  root.writeMonth("sif20075.dat", may);
  const struct {
    int closingDay, year, month;
    std::vector<int> days;
  } cases[] = {
      {20, 2007, 6, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {31, 2007, 3, {19, 20, 21, 22, 23, 24, 25, 26, 27, 28}},
      {31, 2007, 1, {22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
      {5, 2007, 8, {26, 27, 28, 29, 30, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    const shift::PreviousPeriod p = shift::loadPreviousPeriod(root.folder, kDept, c.year, c.month, c.closingDay, roster());
    EXPECT_EQ(p.lastDays(), c.days) << c.closingDay << " " << c.month;
  }
  const shift::PreviousPeriod p = shift::loadPreviousPeriod(root.folder, kDept, 2007, 6, 20, roster());
  ASSERT_EQ(p.period.rows.size(), 3u);  // 2 from the file, then 1 and 4
  EXPECT_EQ(p.lastKinds(0).back(), 14);
  EXPECT_EQ(p.lastKinds(1), std::vector<std::int32_t>(10, 0));
}
