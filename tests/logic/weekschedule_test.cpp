// The weekly schedule: a week across a month end read from two month files,
// drags written into the edited day's file only, rows found by employee ID,
// untouched plans kept as stored, damaged and unwritable files; and its two
// printouts.
#include <gtest/gtest.h>

#include "print_support.h"
#include "test_support.h"

#include "files/attendance.h"
#include "files/deptlist.h"
#include "shift/weekprints.h"
#include "shift/weekschedule.h"
#include "ui/printjob.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

using namespace kotori;
using files::AttendanceMonth;
using files::AttendanceRow;
using shift::DayPlan;
using shift::WeekSchedule;

namespace {

const QString kDept = QStringLiteral("本店");
const QDate kSunday(2007, 7, 29);  // to Saturday 4 August

DayPlan onePart(int sh, int sm, int eh, int em) { return {sh, sm, 0, 0, 0, 0, eh, em}; }

files::EmployeeRecord employee(std::int32_t id, const QString& name, bool retired = false) {
  files::EmployeeRecord e;
  e.id = id;
  e.name = name;
  e.retired = retired ? 1 : 0;
  return e;
}

AttendanceRow row(std::int16_t id) {
  AttendanceRow r;
  r.employeeId = id;
  return r;
}

struct Root {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  files::EmployeeTable roster;
  Root() { QDir().mkpath(folder.deptFolder(kDept)); }
  QString path(int y, int m) const { return files::attendancePath(folder, kDept, y, m); }
  void write(int y, int m, const AttendanceMonth& month) const {
    ASSERT_TRUE(files::writeAttendanceMonth(path(y, m), month).ok);
  }
  AttendanceMonth read(int y, int m) const {
    AttendanceMonth month;
    EXPECT_TRUE(files::readAttendanceMonth(path(y, m), month).ok());
    return month;
  }
  QByteArray bytes(int y, int m) const {
    QFile f(path(y, m));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  WeekSchedule week(const QDate& d = kSunday) const { return WeekSchedule::load(folder, kDept, d, roster); }
};

// July: 青木 (1) 9:30-17:30 on the 31st with stamps, 井上 (2) two parts on the
// 30th, 上田 (3) retired. August lists 井上 first, then 青木, then 江藤 (4);
// 青木 works 20:00-4:00 on the 1st and 井上 9:15-17:45 on the 1st.
struct WeekFixture : ::testing::Test {
  Root root;
  void SetUp() override {
    root.roster.employees = {employee(1, QStringLiteral("青木")), employee(2, QStringLiteral("井上")),
                             employee(3, QStringLiteral("上田"), true), employee(4, QStringLiteral("江藤"))};
    AttendanceMonth july;
    july.rows = {row(1), row(2), row(3)};
    shift::putPlan(july.rows[0].day(31), onePart(9, 30, 17, 30));
    july.rows[0].day(31).clockInHour = 9;
    july.rows[0].day(31).clockInMinute = 28;
    shift::putPlan(july.rows[1].day(30), {9, 0, 12, 0, 13, 0, 17, 0});
    shift::putPlan(july.rows[2].day(29), onePart(10, 0, 15, 0));
    root.write(2007, 7, july);
    AttendanceMonth august;
    august.rows = {row(2), row(1), row(4)};
    shift::putPlan(august.rows[1].day(1), onePart(20, 0, 4, 0));
    shift::putPlan(august.rows[0].day(1), onePart(9, 15, 17, 45));
    root.write(2007, 8, august);
  }
};

}  // namespace

TEST_F(WeekFixture, ReadsEachDayFromItsOwnMonth) {
  const WeekSchedule w = root.week(QDate(2007, 8, 2));  // any day of the week
  EXPECT_EQ(w.start(), kSunday);
  EXPECT_EQ(w.weekLabel(), QStringLiteral("2007年7月29日 ～ 2007年8月4日"));
  EXPECT_EQ(w.day(0).label(), QStringLiteral("2007年7月29日(日)"));
  EXPECT_EQ(w.day(6).label(), QStringLiteral("2007年8月4日(土)"));
  ASSERT_EQ(w.months().size(), 2u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(w.day(i).month, i < 3 ? 0 : 1) << i;
  // July: its three rows and 江藤 added (not retired, no row); August: its
  // own three, without the retired 上田.
  QStringList july, august;
  for (const auto& r : w.day(0).rows) july << r.name;
  for (const auto& r : w.day(3).rows) august << r.name;
  EXPECT_EQ(july.join(','), QStringLiteral("青木,井上,上田,江藤"));
  EXPECT_EQ(august.join(','), QStringLiteral("井上,青木,江藤"));
  EXPECT_EQ(w.day(2).rows[0].timesText(), QStringLiteral("9～17"));
  EXPECT_EQ(w.day(1).rows[1].timesText(), QStringLiteral("9～12 13～17"));
  EXPECT_EQ(w.day(3).rows[1].timesText(), QStringLiteral("20～4"));
  EXPECT_EQ(w.day(3).totals()[22], 1);
  EXPECT_EQ(w.firstMarkedHour(), 9);
  EXPECT_EQ(w.lastMarkedHour(), 27);
  EXPECT_TRUE(w.loadMessages().isEmpty());
}

TEST_F(WeekFixture, ADragWritesTheChangedRowsOfThatDayOnly) {
  const QByteArray julyBefore = root.bytes(2007, 7);
  const WeekSchedule w = root.week();
  // Wednesday 1 August, 江藤 (row 2), 10:00-13:00, dragged from the right.
  const auto result = w.drag(3, 2, 12, 2, 10, true);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.written, 1);
  EXPECT_EQ(root.bytes(2007, 7), julyBefore);  // July untouched
  const AttendanceMonth aug = root.read(2007, 8);
  ASSERT_EQ(aug.count(), 3);
  EXPECT_EQ(shift::planOf(aug.rows[2].day(1)), onePart(10, 0, 13, 0));
  // The others of that day keep their minutes and night part as stored.
  EXPECT_EQ(shift::planOf(aug.rows[0].day(1)), onePart(9, 15, 17, 45));
  EXPECT_EQ(shift::planOf(aug.rows[1].day(1)), onePart(20, 0, 4, 0));

  // A drag that changes no mark writes nothing.
  const QByteArray augBefore = root.bytes(2007, 8);
  EXPECT_EQ(root.week().drag(3, 2, 10, 2, 12, true).written, 0);
  EXPECT_EQ(root.bytes(2007, 8), augBefore);
}

TEST_F(WeekFixture, EditedRowsBecomeWholeHoursAndKeepTheirStamps) {
  // Tuesday 31 July, 青木: clear 16:00; the plan 9:30-17:30 becomes 9-16.
  EXPECT_TRUE(root.week().drag(2, 0, 16, 0, 16, false).ok());
  AttendanceMonth july = root.read(2007, 7);
  EXPECT_EQ(shift::planOf(july.rows[0].day(31)), onePart(9, 0, 16, 0));
  EXPECT_EQ(july.rows[0].day(31).clockInMinute, 28);
  // Monday, 井上: filling 12:00 joins the two parts.
  EXPECT_TRUE(root.week().drag(1, 1, 12, 1, 12, true).ok());
  july = root.read(2007, 7);
  EXPECT_EQ(shift::planOf(july.rows[1].day(30)), onePart(9, 0, 17, 0));
  // A row the file lacked (江藤, added for the view) is appended by ID.
  EXPECT_TRUE(root.week().drag(0, 3, 8, 3, 8, true).ok());
  july = root.read(2007, 7);
  ASSERT_EQ(july.count(), 4);
  EXPECT_EQ(july.rows[3].employeeId, 4);
  EXPECT_EQ(shift::planOf(july.rows[3].day(29)), onePart(8, 0, 9, 0));
}

TEST_F(WeekFixture, NextMorningMarksGoIntoTheNextDayAcrossTheMonthEnd) {
  // Tuesday 31 July, 井上: marks at 1:00 and 2:00 of the next morning are
  // Wednesday 1 August's plan, added to the one August holds (9:15-17:45
  // cannot be shown as marks, so nothing is merged into it: refused).
  auto result = root.week().drag(2, 1, 25, 1, 26, true);
  EXPECT_EQ(result.notMoved, QStringList{QStringLiteral("井上")});
  EXPECT_EQ(shift::planOf(root.read(2007, 8).rows[0].day(1)), onePart(9, 15, 17, 45));
  // 江藤 has nothing on the 1st: stored there as 1-3.
  result = root.week().drag(2, 3, 25, 3, 26, true);
  EXPECT_TRUE(result.ok());
  const AttendanceMonth aug = root.read(2007, 8);
  EXPECT_EQ(shift::planOf(aug.rows[2].day(1)), onePart(1, 0, 3, 0));
  EXPECT_TRUE(shift::planOf(root.read(2007, 7).rows[3].day(31)).empty());
}

TEST_F(WeekFixture, ADamagedMonthIsNeverWritten) {
  // August cut inside its strict first section: August shows only the
  // roster's rows, and the file is never written.
  QFile f(root.path(2007, 8));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("3\r\n2\r\n0\r\n");
  f.close();
  const QByteArray damaged = root.bytes(2007, 8);
  const WeekSchedule w = root.week();
  ASSERT_EQ(w.loadMessages().size(), 1);
  EXPECT_TRUE(w.loadMessages()[0].contains(root.path(2007, 8)));
  const auto result = w.drag(4, 0, 9, 0, 12, true);
  EXPECT_EQ(result.damaged, QStringList{root.path(2007, 8)});
  EXPECT_FALSE(result.messages().isEmpty());
  EXPECT_EQ(root.bytes(2007, 8), damaged);
}

TEST_F(WeekFixture, AFailedWriteIsReported) {
  // A file size limit of one byte stands in for a full disk: the month
  // reads, its write fails, and the old file stays whole.
  const QByteArray before = root.bytes(2007, 7);
  const WeekSchedule w = root.week();
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 1;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const auto result = w.drag(0, 0, 9, 0, 9, true);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result.failed, QStringList{root.path(2007, 7)});
  EXPECT_EQ(result.written, 0);
  EXPECT_TRUE(result.messages().join(QString()).contains(QStringLiteral("保存できませんでした")));
  EXPECT_EQ(root.bytes(2007, 7), before);
}

TEST(WeekScheduleMissingFiles, AMissingMonthShowsTheRosterAndIsCreatedOnEdit) {
  Root root;
  root.roster.employees = {employee(5, QStringLiteral("大野")), employee(6, QStringLiteral("加藤"), true)};
  const WeekSchedule w = root.week(QDate(2007, 12, 30));  // Dec 30 - Jan 5
  EXPECT_EQ(w.day(1).date, QDate(2007, 12, 31));
  EXPECT_EQ(w.day(2).month, 1);
  ASSERT_EQ(w.day(3).rows.size(), 1u);
  EXPECT_EQ(w.day(3).rows[0].timesText(), QStringLiteral("0～0"));
  EXPECT_EQ(w.firstMarkedHour(), -1);
  EXPECT_TRUE(w.drag(3, 0, 9, 0, 16, true).ok());
  EXPECT_FALSE(QFile::exists(root.path(2007, 12)));
  EXPECT_EQ(shift::planOf(root.read(2008, 1).rows[0].day(2)), onePart(9, 0, 17, 0));
}

// ---- the prints

namespace {

// 20 employees a day; July lists 1..20 (21 is added to it, empty), August
// 21, 19, ..., 1 (20 has retired). Each works i:00 to i+3:00 (i = 1 + id % 12) on
// every day of the week.
struct PrintFixture : ::testing::Test {
  Root root;
  void SetUp() override {
    for (int id = 1; id <= 21; ++id)
      root.roster.employees.push_back(employee(id, QStringLiteral("社員%1").arg(id), id == 20));
    AttendanceMonth july, august;
    for (int id = 1; id <= 20; ++id) july.rows.push_back(row(std::int16_t(id)));
    for (int id = 21; id >= 1; --id)
      if (id != 20) august.rows.push_back(row(std::int16_t(id)));
    for (auto* m : {&july, &august})
      for (auto& r : m->rows)
        for (int d = 1; d <= 31; ++d) {
          const int s = 1 + r.employeeId % 12;
          shift::putPlan(r.day(d), onePart(s, 0, s + 3, 0));
        }
    // A two-part day for employee 1 on Thursday 2 August.
    shift::putPlan(august.rows[19].day(2), {9, 0, 12, 0, 13, 0, 17, 0});
    root.write(2007, 7, july);
    root.write(2007, 8, august);
  }
};

}  // namespace

// A duplicated ID prints its first row's plan, the row the schedule, the
// timecard and the pay read and the week's edits write.
TEST_F(PrintFixture, ADuplicatedIdPrintsItsFirstRow) {
  AttendanceMonth august = root.read(2007, 8);
  AttendanceRow again = row(5);
  for (int d = 1; d <= 31; ++d) shift::putPlan(again.day(d), onePart(13, 0, 22, 0));
  august.rows.push_back(again);
  root.write(2007, 8, august);
  const WeekSchedule w = root.week();
  int found = 0;
  for (const shift::WeekListLine& line : shift::weekListLines(w)) {
    if (line.name != QStringLiteral("社員5")) continue;
    ++found;
    ASSERT_GE(line.rows[6], 0);
    EXPECT_EQ(w.day(6).rows[std::size_t(line.rows[6])].timesText(), QStringLiteral("6～9"));
  }
  EXPECT_EQ(found, 1);
}

TEST_F(PrintFixture, ListPairsEveryNameWithItsOwnPlanAcrossTheMonthEnd) {
  const WeekSchedule w = root.week();
  const auto lines = shift::weekListLines(w);
  ASSERT_EQ(lines.size(), 21u);  // August's 20, then 20 from July
  EXPECT_EQ(lines[0].name, QStringLiteral("社員21"));
  EXPECT_EQ(lines[0].rows[0], 20);  // July's added row
  EXPECT_EQ(lines[0].rows[6], 0);
  EXPECT_EQ(lines[1].rows[0], 18);  // 社員19: July row 18, August row 1
  EXPECT_EQ(lines[1].rows[6], 1);
  EXPECT_EQ(lines[20].name, QStringLiteral("社員20"));
  EXPECT_EQ(lines[20].rows[6], -1);  // not in August

  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;
  dialogs.answer(ui::Dialogs::Answer::Ok);
  ASSERT_TRUE(shift::printWeekList(dialogs, printer, w));
  EXPECT_EQ(printer.orientation, ui::Orientation::Landscape);
  ASSERT_EQ(printer.pageCount(), 2);  // 17 lines, then 4 under a repeated head
  const QStringList& p1 = printer.pages[0];
  EXPECT_TRUE(p1.contains(QStringLiteral("units 2000x1000")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 200,100 \"週間予定表　2007年7月29日 ～ 2007年8月4日\" default 12pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 430,200 \"29日(日)\" default 12pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 1630,200 \"4日(土)\" default 12pt")));
  // Line 1 is 社員19: Sunday (July) and Saturday (August) both 8～11.
  EXPECT_TRUE(p1.contains(QStringLiteral("text 150,290 \"社員19\" default 12pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 428,290 \"8～11\" default 12pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 1628,290 \"8～11\" default 12pt")));
  // 社員21 has nothing in July: no Sunday text on line 0, Wednesday's own.
  EXPECT_TRUE(p1.contains(QStringLiteral("text 1028,260 \"10～13\" default 12pt")));
  EXPECT_TRUE(print_support::startingWith(p1, QStringLiteral("text 428,260 ")).isEmpty());
  // The frame of a full page ends at 285 + 30 × 16.
  EXPECT_TRUE(p1.contains(QStringLiteral("line 130,765-1845,765 6px")));
  const QStringList& p2 = printer.pages[1];
  EXPECT_TRUE(p2.contains(QStringLiteral("text 200,100 \"週間予定表　2007年7月29日 ～ 2007年8月4日\" default 12pt")));
  // Page 2: 社員3, 社員2, 社員1 (with the two-part Thursday, one size smaller), 社員20.
  EXPECT_TRUE(p2.contains(QStringLiteral("text 150,320 \"社員1\" default 12pt")));
  EXPECT_TRUE(p2.contains(QStringLiteral("text 1228,320 \"9～12 13～17\" default 11pt")));
  EXPECT_TRUE(p2.contains(QStringLiteral("text 150,350 \"社員20\" default 12pt")));
  EXPECT_TRUE(p2.contains(QStringLiteral("text 428,350 \"9～12\" default 12pt")));
  EXPECT_FALSE(p2.contains(QStringLiteral("text 1628,350 \"9～12\" default 12pt")));
  EXPECT_TRUE(p2.contains(QStringLiteral("line 130,375-1845,375 6px")));  // m = 3
}

TEST_F(PrintFixture, DatePrintBreaksPagesAndPlacesBars) {
  const WeekSchedule w = root.week();
  // Hours 1..16 are marked somewhere (1 + id % 12 up to 12 + 3, and 13-17):
  // 16 columns, w = ⌊1300 / 14⌋ = 92, held to 80.
  const auto cols = shift::weekPrintColumns(w);
  EXPECT_EQ(cols.first, 1);
  EXPECT_EQ(cols.count, 16);
  EXPECT_EQ(cols.width, 80);

  ui::RecordingPrinter printer;
  ui::ScriptedDialogs dialogs;  // no reminder expected
  ASSERT_TRUE(shift::printWeekByDate(dialogs, printer, w, kDept));
  EXPECT_EQ(printer.orientation, ui::Orientation::Portrait);
  // Each day takes its date, two label lines... : Sunday's date at line 0,
  // labels at line 1, 20 employee lines 2..21, empty line 22; Monday's date
  // 23, labels 24, lines 25..44, empty 45; Tuesday's date 46, labels 47,
  // employees from 48: the eighth (k 55) ends the page.
  ASSERT_GE(printer.pageCount(), 3);
  const QStringList& p1 = printer.pages[0];
  EXPECT_TRUE(p1.contains(QStringLiteral("units 2100x2970")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 100,20 \"本店\" default 12pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 550,20 \"週間予定表　2007年7月29日 ～ 2007年8月4日\" default 12pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 150,350 \"2007年7月29日(日)\" default 10pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 620,395 \"1\" default 10pt")));    // first hour label
  EXPECT_TRUE(p1.contains(QStringLiteral("text 1820,395 \"16\" default 10pt")));  // last
  EXPECT_TRUE(p1.contains(QStringLiteral("line 90,390-1880,390 1px")));   // T of Sunday
  // Line 2 is 社員1 (July's first row), 2～5: bars in hour columns 2, 3, 4.
  EXPECT_TRUE(p1.contains(QStringLiteral("text 100,440 \"社員1\" default 10pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 400,440 \"2～5\" default 10pt")));
  EXPECT_TRUE(p1.contains(QStringLiteral("fillBox 680,448.5 80x18 #0000ff")));
  EXPECT_TRUE(p1.contains(QStringLiteral("fillBox 840,448.5 80x18 #0000ff")));
  EXPECT_FALSE(p1.contains(QStringLiteral("fillBox 920,448.5 80x18 #0000ff")));
  // Dotted vertical rules of Sunday from T to the top of line 22.
  EXPECT_TRUE(p1.contains(QStringLiteral("dashedLine 600,390-600,1335 1px")));
  EXPECT_TRUE(p1.contains(QStringLiteral("text 150,2420 \"2007年7月31日(火)\" default 10pt")));
  // The page ends after the employee line at k 54: rules to the top of 55.
  EXPECT_TRUE(p1.contains(QStringLiteral("dashedLine 600,2460-600,2820 1px")));
  // Page 2 starts with the header and the hour labels, no date.
  const QStringList& p2 = printer.pages[1];
  EXPECT_TRUE(p2.contains(QStringLiteral("text 100,20 \"本店\" default 12pt")));
  EXPECT_TRUE(p2.contains(QStringLiteral("text 620,350 \"1\" default 10pt")));
  EXPECT_TRUE(print_support::startingWith(p2, QStringLiteral("text 150,350 ")).isEmpty());
}

TEST(WeekPrintColumns, WidthNeverDividesByZero) {
  Root root;
  root.roster.employees = {employee(1, QStringLiteral("青木"))};
  struct Case {
    DayPlan plan;
    int first, count, width;
  };
  const Case cases[] = {
      {{}, 0, 0, 80},                    // nothing marked: no columns
      {onePart(9, 0, 10, 0), 9, 1, 80},  // one column
      {onePart(9, 0, 11, 0), 9, 2, 80},  // two columns
      {onePart(9, 0, 23, 0), 9, 14, 80},
      {onePart(5, 0, 1, 0), 5, 20, 72},
      {{0, 0, 1, 0, 23, 0, 7, 0}, 0, 31, 44},
  };
  for (const Case& c : cases) {
    AttendanceMonth m;
    m.rows = {row(1)};
    shift::putPlan(m.rows[0].day(5), c.plan);
    root.write(2007, 8, m);
    const WeekSchedule w = root.week(QDate(2007, 8, 5));
    const auto cols = shift::weekPrintColumns(w);
    EXPECT_EQ(cols.first, c.first);
    EXPECT_EQ(cols.count, c.count);
    EXPECT_EQ(cols.width, c.width);
    if (c.count == 31) {
      EXPECT_EQ(cols.right(), 1964);
    }
    // Whatever the span, the print completes.
    ui::RecordingPrinter printer;
    ui::ScriptedDialogs dialogs;
    EXPECT_TRUE(shift::printWeekByDate(dialogs, printer, w, kDept));
  }
}

TEST(WeekPrints, CancelPrintsNothingAndSaysNothing) {
  Root root;
  const WeekSchedule w = root.week();
  ui::RecordingPrinter printer;
  printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  ui::ScriptedDialogs dialogs;
  EXPECT_FALSE(shift::printWeekByDate(dialogs, printer, w, kDept));
  dialogs.answer(ui::Dialogs::Answer::Ok);
  EXPECT_FALSE(shift::printWeekList(dialogs, printer, w));
  EXPECT_TRUE(printer.pages.empty() || printer.pages.front().isEmpty());
  EXPECT_EQ(dialogs.messageTexts(), QStringList{ui::kLandscapeReminder});
  // With no rows the list is the head and a frame from 195 to 255.
  ui::RecordingPrinter ok;
  dialogs.answer(ui::Dialogs::Answer::Ok);
  ASSERT_TRUE(shift::printWeekList(dialogs, ok, w));
  EXPECT_TRUE(ok.pages[0].contains(QStringLiteral("line 130,255-1845,255 6px")));
}

// kotori-data week prints the week as the window shows it.
TEST_F(WeekFixture, DataToolPrintsTheWeek) {
  files::DeptList depts;
  files::DeptRecord rec;
  rec.name = kDept;
  rec.id = 1;
  depts.records.push_back(rec);
  files::buildSharedLists(depts);
  ASSERT_TRUE(files::writeDeptList(root.folder, depts).ok);
  ASSERT_TRUE(files::writeEmployees(root.folder, kDept, root.roster).ok);
  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), {QStringLiteral("week"), root.folder.dataRoot(), kDept, QStringLiteral("2007-08-02")});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 20);
  EXPECT_EQ(lines[0], QStringLiteral("2007年7月29日 ～ 2007年8月4日"));
  const int wed = int(lines.indexOf(QStringLiteral("2007年8月1日(水)")));
  ASSERT_GT(wed, 0);
  EXPECT_EQ(lines[wed + 2], QStringLiteral("青木\t20～4\t") + QString(20, QLatin1Char('.')) + QString(8, QChar(0x25CE)) +
                                QString(3, QLatin1Char('.')));

  // A damaged staff list is named, not shown as names removed from it.
  const QString meibo = root.folder.deptFile(kDept, QStringLiteral("meibo.dat"));
  QFile broken(meibo);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("\"broken\r\n");
  broken.close();
  QProcess again;
  again.start(QStringLiteral(KOTORI_DATA_TOOL), {QStringLiteral("week"), root.folder.dataRoot(), kDept, QStringLiteral("2007-08-02")});
  ASSERT_TRUE(again.waitForFinished(60000));
  EXPECT_EQ(again.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(again.readAllStandardError()).contains(QStringLiteral("meibo.dat")));
}
