// The pay period loader and writer: which days and files a period has, how
// the rows of one or two month files are laid out by period day, and how the
// save puts edits back without disturbing anything else of the files.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/attendance.h"
#include "files/holidaymonth.h"
#include "pay/timecardperiod.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace kotori;
using files::AttendanceDay;
using files::AttendanceMonth;
using files::AttendanceRow;
using files::EmployeeRecord;
using files::EmployeeTable;
using files::HolidayMonth;
using pay::PeriodFileSave;
using pay::TimecardPeriod;
using Outcome = PeriodFileSave::Outcome;

namespace {

const QString kMainShop = QStringLiteral("本店");    // month end
const QString kBranch = QStringLiteral("支店");      // closing day 20

EmployeeRecord employee(std::int32_t id, const char* name, bool retired = false) {
  EmployeeRecord e;
  e.id = id;
  e.name = QString::fromUtf8(name);
  e.retired = retired ? 1 : 0;
  return e;
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A data root holding copies of the fixture departments.
struct Root {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  Root() {
    const QString from = QStringLiteral(KOTORI_FIXTURES "/period");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString rel = QDir(from).relativeFilePath(f);
      if (!rel.contains(QLatin1Char('/'))) continue;  // the generator and its notes
      put(folder.dataRoot() + QLatin1Char('/') + rel, bytesOf(f));
    }
  }
  QString file(const QString& dept, const QString& name) const { return folder.deptFile(dept, name); }
  // Both fixture departments have the same three employees: 1 works, 2 has
  // left, 3 is new and has no row in any month file.
  EmployeeTable roster(const QString& dept) const {
    EmployeeTable t;
    EXPECT_TRUE(files::readEmployees(folder, dept, t).ok());
    EXPECT_EQ(t.count(), 3);
    return t;
  }
  AttendanceMonth month(const QString& dept, const char* name) const {
    AttendanceMonth m;
    EXPECT_TRUE(files::readAttendanceMonth(file(dept, QString::fromLatin1(name)), m).ok()) << name;
    return m;
  }
};

// The card of a period row as the timecard window shows it: each column's
// stamps as text.
std::vector<pay::CardDayCells> cardOf(const TimecardPeriod& p, int row) {
  std::vector<pay::CardDayCells> cells;
  const AttendanceRow& r = p.rows[static_cast<std::size_t>(row)];
  for (int k = 1; k <= p.columnCount(); ++k) {
    const AttendanceDay& d = r.day(k);
    const std::int16_t v[8] = {d.clockInHour, d.clockInMinute, d.goOutHour, d.goOutMinute,
                               d.backInHour,  d.backInMinute,  d.clockOutHour, d.clockOutMinute};
    pay::CardDayCells c;
    for (int i = 0; i < 8; ++i) c[static_cast<std::size_t>(i)] = QString::number(v[i]);
    cells.push_back(c);
  }
  return cells;
}

int columnOf(const TimecardPeriod& p, int month, int day) {
  for (int k = 1; k <= p.columnCount(); ++k) {
    const pay::PeriodColumn& d = p.days[static_cast<std::size_t>(k - 1)];
    if (d.month == month && d.day == day) return k;
  }
  return 0;
}

Outcome outcomeOf(const pay::PeriodSave& s, const QString& path) {
  for (const PeriodFileSave& f : s.files)
    if (f.path == path) return f.outcome;
  ADD_FAILURE() << "not handled: " << path.toStdString();
  return Outcome::Unchanged;
}

}  // namespace

// ------------------------------------------------------------ the period's days

TEST(PeriodLoad, DaysAndMonthsOfEachClosingDay) {
  struct Case {
    int closing, year, month;
    int columns;
    QDate first, last;
    int monthFiles;
  };
  const Case cases[] = {
      {0, 2007, 6, 30, {2007, 6, 1}, {2007, 6, 30}, 1},    // nothing stored: month end
      {31, 2007, 6, 30, {2007, 6, 1}, {2007, 6, 30}, 1},
      {15, 2007, 3, 28, {2007, 2, 16}, {2007, 3, 15}, 2},
      {20, 2008, 1, 31, {2007, 12, 21}, {2008, 1, 20}, 2},  // January starts in December
      {25, 2008, 1, 31, {2007, 12, 26}, {2008, 1, 25}, 2},
      {25, 2007, 5, 30, {2007, 4, 26}, {2007, 5, 25}, 2},   // after a 30-day April
      {28, 2007, 3, 28, {2007, 3, 1}, {2007, 3, 28}, 2},    // February gives no day
      {30, 2007, 3, 30, {2007, 3, 1}, {2007, 3, 30}, 2},
      {29, 2008, 3, 29, {2008, 3, 1}, {2008, 3, 29}, 2},
      {30, 2007, 5, 30, {2007, 5, 1}, {2007, 5, 30}, 2},
      {30, 2007, 6, 31, {2007, 5, 31}, {2007, 6, 30}, 2},
      {30, 2007, 2, 29, {2007, 1, 31}, {2007, 2, 28}, 2},   // no column for days February has not
  };
  Root root;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "closing " << c.closing << ", " << c.year << "-" << c.month);
    const TimecardPeriod p = pay::loadPeriod(root.folder, QStringLiteral("空"), c.year, c.month, c.closing, {});
    ASSERT_TRUE(p.isValid()) << p.error.toStdString();
    ASSERT_EQ(p.columnCount(), c.columns);
    EXPECT_EQ(p.days.front().date(), c.first);
    EXPECT_EQ(p.days.back().date(), c.last);
    for (int k = 1; k < p.columnCount(); ++k)
      EXPECT_EQ(p.days[static_cast<std::size_t>(k - 1)].date().addDays(1), p.days[static_cast<std::size_t>(k)].date());
    ASSERT_EQ(static_cast<int>(p.months.size()), c.monthFiles);
    EXPECT_EQ(p.workMonth().year, c.year);
    EXPECT_EQ(p.workMonth().month, c.month);
    if (c.monthFiles == 2) {
      EXPECT_EQ(p.months[0].year * 12 + p.months[0].month, c.year * 12 + c.month - 1);
      EXPECT_TRUE(p.months[0].attendancePath.endsWith(files::attendanceFileName(p.months[0].year, p.months[0].month)));
    }
  }
  EXPECT_FALSE(pay::loadPeriod(root.folder, QStringLiteral("../x"), 2007, 6, 31, {}).isValid());
  EXPECT_FALSE(pay::loadPeriod(root.folder, kMainShop, 2007, 13, 31, {}).isValid());
}

// Every day of two month files carries its own date as its clock-in (hour =
// month, minute = day) and its state triplet names its month; each column,
// each off-period day and each triplet must come from the right slot.
TEST(PeriodLoad, RowsAndMarksComeFromTheRightDayOfTheRightFile) {
  struct Case {
    int closing, year, month;
  };
  const Case cases[] = {{31, 2007, 6}, {20, 2007, 6}, {25, 2008, 1}, {20, 2008, 1}, {15, 2007, 3},
                        {30, 2007, 3}, {30, 2007, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "closing " << c.closing << ", " << c.year << "-" << c.month);
    Root root;
    const QString dept = QStringLiteral("試験");
    const int py = c.month == 1 ? c.year - 1 : c.year, pm = c.month == 1 ? 12 : c.month - 1;
    const int ny = c.month == 12 ? c.year + 1 : c.year, nm = c.month == 12 ? 1 : c.month + 1;
    for (const auto& [y, m] : {std::pair{py, pm}, std::pair{c.year, c.month}, std::pair{ny, nm}}) {
      AttendanceMonth month;
      AttendanceRow r;
      r.employeeId = 5;
      for (int d = 1; d <= 31; ++d) {
        r.day(d).clockInHour = static_cast<std::int16_t>(m);
        r.day(d).clockInMinute = static_cast<std::int16_t>(d);
        r.day(d).editedFlags[7] = d % 2 == 0;
      }
      r.lastClockInHour = static_cast<std::int16_t>(m);
      r.stampState = 1;
      month.rows.push_back(r);
      ASSERT_TRUE(root.folder.ensureDeptFolder(dept));
      ASSERT_TRUE(files::writeAttendanceMonth(files::attendancePath(root.folder, dept, y, m), month).ok);
      HolidayMonth hm;
      hm.setMark(1, 1);  // the 1st of each month is a holiday
      ASSERT_TRUE(files::writeHolidayMonth(root.folder, dept, y, m, hm).ok);
    }
    EmployeeTable roster;
    roster.employees = {employee(5, "五")};
    const TimecardPeriod p = pay::loadPeriod(root.folder, dept, c.year, c.month, c.closing, roster);
    ASSERT_EQ(p.rows.size(), 1u);
    const AttendanceRow& row = p.rows[0];
    for (int k = 1; k <= p.columnCount(); ++k) {
      const pay::PeriodColumn& d = p.days[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(row.day(k).clockInHour, d.month) << "column " << k;
      EXPECT_EQ(row.day(k).clockInMinute, d.day) << "column " << k;
      EXPECT_EQ(row.day(k).editedFlags[7], d.day % 2 == 0) << "column " << k;
      const bool saturday = d.date().dayOfWeek() == Qt::Saturday;
      EXPECT_EQ(d.mark, d.day == 1 ? 1 : saturday ? 2 : 0) << "column " << k;
    }
    for (int k = p.columnCount() + 1; k <= 31; ++k) EXPECT_EQ(row.day(k), AttendanceDay{});
    // The day after the period, from M's file or the next month's.
    const QDate after = p.days.back().date().addDays(1);
    ASSERT_EQ(p.dayAfter.size(), 1u);
    EXPECT_EQ(p.dayAfter[0].clockInHour, after.month());
    EXPECT_EQ(p.dayAfter[0].clockInMinute, after.day());
    EXPECT_EQ(p.dayAfter[0].editedFlags[7], after.day() % 2 == 0);

    // Days outside the period, by day of month: M−1's before the period, M's after it.
    const AttendanceRow& off = p.offPeriodRows[0];
    const int lastOfM = p.days.back().month == c.month ? p.days.back().day : 0;
    for (int d = 1; d <= 31; ++d) {
      int from = 0;  // the month whose day d lies outside the period
      if (p.spansTwoMonths() && QDate(py, pm, d).isValid() && QDate(py, pm, d) < p.span.first) from = pm;
      if (d > lastOfM && QDate(c.year, c.month, d).isValid()) from = c.month;
      EXPECT_EQ(off.day(d).clockInHour, from) << "day " << d;
      EXPECT_EQ(off.day(d).clockInMinute, from ? d : 0) << "day " << d;
    }

    if (p.spansTwoMonths()) {
      EXPECT_EQ(row.stampState, 0);
      EXPECT_EQ(row.periodStampCopies[0][0], pm);
      EXPECT_EQ(row.periodStampCopies[1][0], c.month);
      EXPECT_EQ(p.holidayFileMarks[0], 1);  // M−1's 1st is never in a period
    } else {
      EXPECT_EQ(row.lastClockInHour, c.month);
      EXPECT_EQ(row.stampState, 1);
      EXPECT_EQ(row.periodStampCopies, (std::array<std::array<std::int16_t, 3>, 2>{}));
    }
  }
}

TEST(PeriodLoad, MainShopFixtureRowsAndMarks) {
  Root root;
  const TimecardPeriod p = pay::loadPeriod(root.folder, kMainShop, 2007, 6, 31, root.roster(kMainShop));
  // The file's rows (the retired employee's and one of nobody in the roster
  // included), then the new employee.
  ASSERT_EQ(p.rows.size(), 3u + 1u);
  EXPECT_EQ(p.rows[0].employeeId, 1);
  EXPECT_EQ(p.rows[1].employeeId, 2);
  EXPECT_EQ(p.rows[2].employeeId, 9);
  EXPECT_EQ(p.rows[3].employeeId, 3);
  EXPECT_EQ(p.rows[3], AttendanceRow{.employeeId = 3});
  EXPECT_EQ(p.added.added, 1);

  const AttendanceRow& r = p.rows[0];
  EXPECT_EQ(r.day(5).clockInMinute, 5);
  EXPECT_EQ(r.day(5).clockOutMinute, 30);
  EXPECT_EQ(r.day(5).planBackInHour, 13);
  EXPECT_TRUE(r.day(5).editedFlags[0]);
  EXPECT_FALSE(r.day(5).editedFlags[2]);
  EXPECT_EQ(r.day(4).spareIntegers, (std::array<std::int16_t, 8>{}));  // not carried
  EXPECT_EQ(r.day(31), AttendanceDay{});                               // June has no 31st
  EXPECT_EQ(r.stampState, 1);
  EXPECT_EQ(r.lastClockInHour, 22);

  // Saturdays: 2 and 23 stored as ordinary days show as Saturdays, 9 stored
  // as a holiday stays one; Sundays are holidays.
  const std::pair<int, int> marks[] = {{1, 0}, {2, 2}, {3, 1}, {9, 1}, {16, 2}, {23, 2}, {29, 0}, {30, 2}};
  for (auto [day, mark] : marks) EXPECT_EQ(p.days[static_cast<std::size_t>(day - 1)].mark, mark) << day;
  EXPECT_EQ(p.workMonth().holidayFile.reflectFlag, 1);
  EXPECT_EQ(p.workMonth().holidayFile.mark(2), 0);  // as stored
}

TEST(PeriodLoad, BranchFixtureMatchesMayRowsById) {
  Root root;
  const TimecardPeriod p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  ASSERT_EQ(p.columnCount(), 31);
  // June's file has employee 1 only: the retired employee 2, who has a row in
  // May only, is not in the period; 3 is added.
  ASSERT_EQ(p.rows.size(), 2u);
  EXPECT_EQ(p.rows[0].employeeId, 1);
  EXPECT_EQ(p.rows[1].employeeId, 3);
  ASSERT_EQ(p.months[0].duplicateIds.size(), 1u);
  EXPECT_EQ(p.months[0].duplicateIds[0], (files::DuplicateAttendanceId{1, 2}));

  // Employee 1 has two rows in May: the first one is his.
  const AttendanceRow& r = p.rows[0];
  EXPECT_EQ(r.day(columnOf(p, 5, 25)).clockInHour, 8);
  EXPECT_EQ(r.day(columnOf(p, 5, 25)).clockOutMinute, 15);
  EXPECT_TRUE(r.day(columnOf(p, 5, 31)).editedFlags[0]);
  EXPECT_EQ(p.offPeriodRows[0].day(18).planStartHour, 9);
  EXPECT_EQ(p.offPeriodRows[0].day(18).clockInHour, 9);
  EXPECT_EQ(r.day(columnOf(p, 6, 5)).backInHour, 13);
  EXPECT_EQ(p.offPeriodRows[0].day(25).kindId, 4);
  EXPECT_EQ(r.periodStampCopies[0], (std::array<std::int16_t, 3>{21, 0, 1}));
  EXPECT_EQ(r.periodStampCopies[1], (std::array<std::int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(p.rows[1].day(1), AttendanceDay{});

  // May's marks: 3 and 4 May are holidays, 26 May a Saturday; 5 May lies
  // outside the period and is kept with its Saturday.
  EXPECT_EQ(p.days[static_cast<std::size_t>(columnOf(p, 5, 26) - 1)].mark, 2);
  EXPECT_EQ(p.days[static_cast<std::size_t>(columnOf(p, 5, 27) - 1)].mark, 1);
  EXPECT_EQ(p.holidayFileMarks[3 - 1], 1);
  EXPECT_EQ(p.holidayFileMarks[5 - 1], 2);
  EXPECT_EQ(p.holidayFileMarks[21 - 1], 0);  // June 21: a Thursday after the period
  EXPECT_EQ(p.holidayFileMarks[24 - 1], 1);  // June 24: a Sunday after the period
}

TEST(PeriodLoad, PayrollListCarriesOnlyWhatThePayNeeds) {
  Root root;
  const TimecardPeriod card = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  const TimecardPeriod list =
      pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch), pay::PeriodLoadOptions::payrollList());
  ASSERT_EQ(list.rows.size(), card.rows.size());
  EXPECT_TRUE(list.offPeriodRows.empty());
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    const AttendanceRow& a = list.rows[r];
    const AttendanceRow& b = card.rows[r];
    EXPECT_EQ(a.stampState, 0);
    EXPECT_EQ(a.periodStampCopies, (std::array<std::array<std::int16_t, 3>, 2>{}));
    // The days whole, edited marks included: they tell a stamp cleared by
    // hand from the clock's press at 0:00.
    for (int k = 1; k <= list.columnCount(); ++k) EXPECT_EQ(a.day(k), b.day(k)) << "row " << r << " column " << k;
    EXPECT_EQ(list.dayAfter[r], card.dayAfter[r]) << "row " << r;
  }
  for (int k = 0; k < list.columnCount(); ++k)
    EXPECT_EQ(list.days[static_cast<std::size_t>(k)].mark, card.days[static_cast<std::size_t>(k)].mark);
}

TEST(PeriodLoad, MonthFilesUnderTheOlderNameOrMissingOrDamaged) {
  Root root;
  const QString dir = root.folder.deptFolder(kBranch);
  // The May files only under the older name with blanks.
  ASSERT_TRUE(QFile::rename(dir + "/sif20075.dat", dir + "/sif 2007 5.dat"));
  ASSERT_TRUE(QFile::rename(dir + "/mt20075.dat", dir + "/mt 2007 5.dat"));
  TimecardPeriod p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  EXPECT_EQ(p.rows[0].day(columnOf(p, 5, 25)).clockInHour, 8);
  EXPECT_EQ(p.days[static_cast<std::size_t>(columnOf(p, 5, 27) - 1)].mark, 1);
  EXPECT_TRUE(p.months[0].attendanceReadFrom.endsWith("sif 2007 5.dat"));
  EXPECT_TRUE(p.months[0].attendancePath.endsWith("sif20075.dat"));

  // An edit is saved under the plain name, with every row of the older file;
  // the older file stays as it was.
  const QByteArray older = [&] {
    QFile f(dir + "/sif 2007 5.dat");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  AttendanceMonth asRead;
  ASSERT_TRUE(files::readAttendanceMonth(dir + "/sif 2007 5.dat", asRead).ok());
  p.rows[0].day(columnOf(p, 5, 25)).clockOutHour = 19;
  pay::PeriodSave s = pay::savePeriod(p);
  EXPECT_TRUE(s.ok());
  EXPECT_TRUE(s.wrote(dir + "/sif20075.dat"));
  AttendanceMonth plain;
  ASSERT_TRUE(files::readAttendanceMonth(dir + "/sif20075.dat", plain).ok());
  ASSERT_EQ(plain.count(), asRead.count());
  for (int i = 0; i < plain.count(); ++i)
    EXPECT_EQ(plain.rows[static_cast<std::size_t>(i)].employeeId, asRead.rows[static_cast<std::size_t>(i)].employeeId);
  {
    QFile f(dir + "/sif 2007 5.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), older);
  }
  // The next load reads the plain name, the edit included.
  p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  EXPECT_EQ(p.rows[0].day(columnOf(p, 5, 25)).clockOutHour, 19);
  EXPECT_EQ(p.months[0].attendanceReadFrom, p.months[0].attendancePath);

  // A damaged file under the plain name is named; the older one is not read
  // in its place.
  put(dir + "/sif20075.dat", "1\r\n1\r\n0\r\n");
  p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  EXPECT_TRUE(p.months[0].attendanceDamaged());
  EXPECT_TRUE(p.months[0].attendanceReadFrom.endsWith("sif20075.dat"));
  EXPECT_NE(p.rows[0].day(columnOf(p, 5, 25)).clockInHour, 8);

  // June missing: every employee of the roster who works there gets an
  // empty row, in roster order; a damaged June file is read as far as it
  // goes and marked.
  QFile::remove(dir + "/sif20076.dat");
  QFile::remove(dir + "/mt20076.dat");
  p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  ASSERT_EQ(p.rows.size(), 2u);
  EXPECT_EQ(p.rows[0].employeeId, 1);
  EXPECT_EQ(p.rows[1].employeeId, 3);
  EXPECT_TRUE(p.workMonth().holidayMissing());
  EXPECT_FALSE(p.workMonth().attendanceDamaged());
  EXPECT_EQ(p.days[static_cast<std::size_t>(columnOf(p, 6, 2) - 1)].mark, 2);   // Saturday
  EXPECT_EQ(p.days[static_cast<std::size_t>(columnOf(p, 6, 3) - 1)].mark, 0);   // Sunday: no file, no mark

  put(dir + "/sif20076.dat", "1\r\n1\r\n0\r\n");
  p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  EXPECT_TRUE(p.workMonth().attendanceDamaged());
  EXPECT_TRUE(p.workMonth().attendancePath.endsWith("sif20076.dat"));
}

TEST(PeriodLoad, ADuplicateIdInTheWorkMonthIsOneEmployeeWithHisFirstRow) {
  Root root;
  AttendanceMonth june;
  for (std::int16_t id : {1, 3, 1}) {
    AttendanceRow r;
    r.employeeId = id;
    r.day(1).clockInHour = static_cast<std::int16_t>(june.count() + 1);  // 1, 2, 3
    june.rows.push_back(r);
  }
  const QString path = root.file(kMainShop, "sif20076.dat");
  ASSERT_TRUE(files::writeAttendanceMonth(path, june).ok);
  TimecardPeriod p = pay::loadPeriod(root.folder, kMainShop, 2007, 6, 31, root.roster(kMainShop));
  ASSERT_EQ(p.rows.size(), 2u);
  EXPECT_EQ(p.rows[0].employeeId, 1);
  EXPECT_EQ(p.rows[0].day(1).clockInHour, 1);
  EXPECT_EQ(p.rows[1].employeeId, 3);
  EXPECT_EQ(p.workMonth().duplicateIds, (std::vector<files::DuplicateAttendanceId>{{1, 2}}));

  // The save writes into that first row and leaves the later one as it is.
  p.rows[0].day(2).clockInHour = 9;
  EXPECT_TRUE(pay::savePeriod(p).wrote(path));
  AttendanceMonth expected = june;
  expected.rows[0].day(2).clockInHour = 9;
  EXPECT_EQ(root.month(kMainShop, "sif20076.dat"), expected);
}

TEST(PeriodLoad, AddingMissingEmployeesRefusesWhatTheFileCannotHold) {
  EmployeeTable roster;
  roster.employees = {employee(40000, "大きい"), employee(4, "四"), employee(5, "五", true), employee(6, "六")};
  AttendanceMonth m;
  m.rows.resize(files::kMaxAttendanceRows - 1);
  for (int i = 0; i < m.count(); ++i) m.rows[static_cast<std::size_t>(i)].employeeId = static_cast<std::int16_t>(100 + i);
  std::vector<std::pair<int, int>> progress;
  const files::AddedEmployees a =
      files::appendMissingEmployees(m, roster, [&](int done, int total) { progress.push_back({done, total}); });
  EXPECT_EQ(a.added, 1);
  EXPECT_EQ(m.rows.back().employeeId, 4);
  EXPECT_EQ(a.idOutOfRange, QStringList{QStringLiteral("大きい")});
  EXPECT_EQ(a.full, QStringList{QStringLiteral("六")});
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

// ------------------------------------------------------------ the card

TEST(TimecardCard, StampCellsReadTheNumberAtTheStart) {
  const std::pair<const char*, int> cases[] = {
      {"7.5", 8},   {"6.5", 6},   {"1 2", 12}, {"7a", 7},      {"1E2", 100}, {"", 0},
      {"abc", 0},   {"-3", -3},   {"&H1A", 26}, {"&O17", 15},   {"99999", 32767},
      {"-99999", -32768},         {"0.5", 0},  {"1.5", 2},      {"　９", 0}};
  for (auto [text, value] : cases) EXPECT_EQ(pay::stampCellValue(QString::fromUtf8(text)), value) << text;
}

TEST(TimecardCard, TheLastStampedDayDecidesTheState) {
  struct Stamps {
    int ci[2] = {}, go[2] = {}, bi[2] = {}, co[2] = {};
  };
  struct Case {
    const char* what;
    std::vector<Stamps> days;  // columns 1..
    int state, lastHour, lastMinute;
  };
  // The row starts with the state (7:07, state 3) in all three triplets.
  const Case cases[] = {
      {"no stamps", {{}, {}}, 3, 7, 7},
      {"clock-in only", {{{9, 0}}}, 1, 9, 0},
      {"clock-in and go-out", {{{9, 15}, {12, 0}}}, 2, 7, 7},
      {"back in as well", {{{9, 15}, {12, 0}, {13, 0}}}, 3, 7, 7},
      {"clock-out", {{{9, 15}, {12, 0}, {13, 0}, {18, 0}}}, 0, 7, 7},
      {"clock-out only", {{{}, {}, {}, {18, 0}}}, 0, 7, 7},
      {"0:00 is no stamp", {{{9, 0}}, {{0, 0}, {0, 0}}}, 1, 9, 0},
      {"a later clock-in", {{{9, 0}, {}, {}, {18, 0}}, {}, {{22, 30}}}, 1, 22, 30},
      {"a minute alone counts", {{{0, 45}}}, 1, 0, 45},
      {"the last day with a stamp", {{{22, 30}}, {{8, 0}, {}, {}, {17, 0}}, {}}, 0, 22, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AttendanceRow row;
    row.lastClockInHour = 7;
    row.lastClockInMinute = 7;
    row.stampState = 3;
    row.periodStampCopies = {{{7, 7, 3}, {7, 7, 3}}};
    for (std::size_t k = 0; k < c.days.size(); ++k) {
      AttendanceDay& d = row.days[k];
      const Stamps& s = c.days[k];
      d.clockInHour = static_cast<std::int16_t>(s.ci[0]);
      d.clockInMinute = static_cast<std::int16_t>(s.ci[1]);
      d.goOutHour = static_cast<std::int16_t>(s.go[0]);
      d.goOutMinute = static_cast<std::int16_t>(s.go[1]);
      d.backInHour = static_cast<std::int16_t>(s.bi[0]);
      d.backInMinute = static_cast<std::int16_t>(s.bi[1]);
      d.clockOutHour = static_cast<std::int16_t>(s.co[0]);
      d.clockOutMinute = static_cast<std::int16_t>(s.co[1]);
    }
    pay::deriveStampState(row, 31);
    const std::array<std::int16_t, 3> expected{static_cast<std::int16_t>(c.lastHour),
                                               static_cast<std::int16_t>(c.lastMinute),
                                               static_cast<std::int16_t>(c.state)};
    EXPECT_EQ((std::array<std::int16_t, 3>{row.lastClockInHour, row.lastClockInMinute, row.stampState}), expected);
    EXPECT_EQ(row.periodStampCopies[0], expected);
    EXPECT_EQ(row.periodStampCopies[1], expected);
  }
}

TEST(TimecardCard, TakingTheCardSetsStampsAndStateOnly) {
  Root root;
  TimecardPeriod p = pay::loadPeriod(root.folder, kMainShop, 2007, 6, 31, root.roster(kMainShop));
  const TimecardPeriod loaded = p;
  std::vector<pay::CardDayCells> cells = cardOf(p, 0);
  EXPECT_TRUE(pay::takeCardStamps(p, 0, cells));
  EXPECT_EQ(p.rows, loaded.rows);  // the card as loaded changes nothing

  cells[29][6] = QStringLiteral("6");  // 30 June: 退出 06:00 after the 22:00 clock-in of the 29th
  cells[29][7] = QStringLiteral("0");
  EXPECT_TRUE(pay::takeCardStamps(p, 0, cells));
  EXPECT_EQ(p.rows[0].day(30).clockOutHour, 6);
  EXPECT_EQ(p.rows[0].stampState, 0);
  EXPECT_EQ(p.rows[0].lastClockInHour, 22);
  EXPECT_EQ(p.rows[0].day(5).editedFlags, loaded.rows[0].day(5).editedFlags);

  // An empty card (no day rows) and a row that does not exist change nothing.
  const auto before = p.rows;
  EXPECT_TRUE(pay::takeCardStamps(p, 0, {}));
  EXPECT_FALSE(pay::takeCardStamps(p, 4, cells));
  EXPECT_EQ(p.rows, before);
}

// ------------------------------------------------------------ saving

TEST(PeriodSave, CalendarMonthRoundTrip) {
  Root root;
  const QString sif = root.file(kMainShop, "sif20076.dat");
  const QString mt = root.file(kMainShop, "mt20076.dat");
  const AttendanceMonth original = root.month(kMainShop, "sif20076.dat");
  const QByteArray holidayBytes = bytesOf(mt);

  TimecardPeriod p = pay::loadPeriod(root.folder, kMainShop, 2007, 6, 31, root.roster(kMainShop));
  // Nothing changed: nothing written.
  pay::PeriodSave s = pay::savePeriod(p);
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(outcomeOf(s, sif), Outcome::Unchanged);
  EXPECT_EQ(outcomeOf(s, mt), Outcome::Unchanged);

  std::vector<pay::CardDayCells> cells = cardOf(p, 0);
  cells[4][6] = QStringLiteral("19");  // 5 June 退出 18:30 becomes 19:30
  cells[29][0] = QStringLiteral("8");  // 30 June 出勤 08:15
  cells[29][1] = QStringLiteral("15");
  ASSERT_TRUE(pay::takeCardStamps(p, 0, cells));
  p.rows[0].day(5).editedFlags[6] = true;
  s = pay::savePeriod(p);
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(outcomeOf(s, sif), Outcome::Written);
  EXPECT_EQ(outcomeOf(s, mt), Outcome::Unchanged);
  EXPECT_TRUE(bytesOf(mt) == holidayBytes);

  // The file is the original with exactly the edit and its state: the other
  // employees' rows, the spare values, the 31st slot and no row for the new
  // employee, who has nothing in June.
  AttendanceMonth expected = original;
  expected.rows[0].day(5).clockOutHour = 19;
  expected.rows[0].day(5).editedFlags[6] = true;
  expected.rows[0].day(30).clockInHour = 8;
  expected.rows[0].day(30).clockInMinute = 15;
  expected.rows[0].lastClockInHour = 8;
  expected.rows[0].lastClockInMinute = 15;
  expected.rows[0].stampState = 1;
  EXPECT_EQ(root.month(kMainShop, "sif20076.dat"), expected);

  const TimecardPeriod again = pay::loadPeriod(root.folder, kMainShop, 2007, 6, 31, root.roster(kMainShop));
  EXPECT_EQ(again.rows, p.rows);
  EXPECT_EQ(pay::savePeriod(p).notSaved(), QStringList{});
  EXPECT_EQ(outcomeOf(pay::savePeriod(p), sif), Outcome::Unchanged);
}

TEST(PeriodSave, ClosingDay20RoundTripPutsEachDayIntoItsMonthByEmployee) {
  Root root;
  const QString may = root.file(kBranch, "sif20075.dat");
  const QString june = root.file(kBranch, "sif20076.dat");
  const AttendanceMonth mayBefore = root.month(kBranch, "sif20075.dat");
  const AttendanceMonth juneBefore = root.month(kBranch, "sif20076.dat");
  const QByteArray mtMay = bytesOf(root.file(kBranch, "mt20075.dat"));
  const QByteArray mtJune = bytesOf(root.file(kBranch, "mt20076.dat"));

  TimecardPeriod p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  EXPECT_EQ(pay::savePeriod(p).notSaved(), QStringList{});
  EXPECT_EQ(root.month(kBranch, "sif20075.dat"), mayBefore);

  // Employee 1: 25 May and 20 June. Employee 3, added for the period: 21 May.
  auto card1 = cardOf(p, 0);
  card1[static_cast<std::size_t>(columnOf(p, 5, 25) - 1)][6] = QStringLiteral("20");
  card1[static_cast<std::size_t>(columnOf(p, 6, 20) - 1)][0] = QStringLiteral("10");
  ASSERT_TRUE(pay::takeCardStamps(p, 0, card1));
  auto card3 = cardOf(p, 1);
  card3[static_cast<std::size_t>(columnOf(p, 5, 21) - 1)][0] = QStringLiteral("9");
  card3[static_cast<std::size_t>(columnOf(p, 5, 21) - 1)][6] = QStringLiteral("17");
  ASSERT_TRUE(pay::takeCardStamps(p, 1, card3));

  const pay::PeriodSave s = pay::savePeriod(p);
  ASSERT_EQ(s.files.size(), 4u);
  EXPECT_EQ(s.files[0].path, may);  // the earlier month first
  EXPECT_EQ(s.files[2].path, june);
  EXPECT_EQ(s.files[0].outcome, Outcome::Written);
  EXPECT_EQ(s.files[1].outcome, Outcome::Unchanged);
  EXPECT_EQ(s.files[2].outcome, Outcome::Written);
  EXPECT_EQ(s.files[3].outcome, Outcome::Unchanged);
  EXPECT_TRUE(bytesOf(root.file(kBranch, "mt20075.dat")) == mtMay);
  EXPECT_TRUE(bytesOf(root.file(kBranch, "mt20076.dat")) == mtJune);

  // May: employee 1's days go into his first row; the later row of his ID,
  // the retired employee's row and the days 1..20 stay; employee 3 gets a row.
  AttendanceMonth mayExpected = mayBefore;
  AttendanceRow& first1 = mayExpected.rows[0];
  first1.day(25).clockOutHour = 20;
  first1.lastClockInHour = 10;  // the state of the period's last stamped day, 20 June
  first1.lastClockInMinute = 0;
  first1.stampState = 1;
  AttendanceRow new3;
  new3.employeeId = 3;
  new3.day(21).clockInHour = 9;
  new3.day(21).clockOutHour = 17;
  mayExpected.rows.push_back(new3);
  EXPECT_EQ(root.month(kBranch, "sif20075.dat"), mayExpected);

  // June: employee 1's 20th; the 25th (outside the period) and its spare
  // values stay. Employee 3 has nothing for June (his state is out): no row.
  AttendanceMonth juneExpected = juneBefore;
  juneExpected.rows[0].day(20).clockInHour = 10;
  juneExpected.rows[0].lastClockInHour = 10;
  juneExpected.rows[0].stampState = 1;
  EXPECT_EQ(root.month(kBranch, "sif20076.dat"), juneExpected);

  const TimecardPeriod again = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  EXPECT_EQ(again.rows, p.rows);
  EXPECT_EQ(again.offPeriodRows, p.offPeriodRows);
  const pay::PeriodSave second = pay::savePeriod(p);
  for (const PeriodFileSave& f : second.files) EXPECT_EQ(f.outcome, Outcome::Unchanged) << f.path.toStdString();
}

TEST(PeriodSave, ChangedMarksOnlyAndEachFileKeepsItsOwnFlag) {
  Root root;
  TimecardPeriod p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  p.days[static_cast<std::size_t>(columnOf(p, 5, 22) - 1)].mark = files::kHolidayMark;
  p.days[static_cast<std::size_t>(columnOf(p, 6, 4) - 1)].mark = files::kHolidayMark;
  const pay::PeriodSave s = pay::savePeriod(p);
  EXPECT_EQ(outcomeOf(s, root.file(kBranch, "mt20075.dat")), Outcome::Written);
  EXPECT_EQ(outcomeOf(s, root.file(kBranch, "mt20076.dat")), Outcome::Written);
  EXPECT_EQ(outcomeOf(s, root.file(kBranch, "sif20075.dat")), Outcome::Unchanged);

  HolidayMonth may, june;
  ASSERT_TRUE(files::readHolidayMonth(root.folder, kBranch, 2007, 5, may).ok());
  ASSERT_TRUE(files::readHolidayMonth(root.folder, kBranch, 2007, 6, june).ok());
  EXPECT_EQ(may.mark(22), 1);
  EXPECT_EQ(may.mark(26), 0);  // a Saturday the load marked is not written into the file
  EXPECT_EQ(may.mark(3), 1);
  EXPECT_EQ(may.reflectFlag, 1);
  EXPECT_EQ(june.mark(4), 1);
  EXPECT_EQ(june.mark(24), 1);
  EXPECT_EQ(june.reflectFlag, 0);

  // Back to what it was: written again.
  p.days[static_cast<std::size_t>(columnOf(p, 5, 22) - 1)].mark = files::kOrdinaryDay;
  EXPECT_EQ(outcomeOf(pay::savePeriod(p), root.file(kBranch, "mt20075.dat")), Outcome::Written);
  ASSERT_TRUE(files::readHolidayMonth(root.folder, kBranch, 2007, 5, may).ok());
  EXPECT_EQ(may.mark(22), 0);
}

TEST(PeriodSave, ADamagedFileIsNamedAndLeftAlone) {
  Root root;
  const QString may = root.file(kBranch, "sif20075.dat");
  // A value of the stamps (the second section) that is no number.
  QList<QByteArray> lines = bytesOf(may).split('\n');
  const int stampsStart = 1 + 3 * (1 + 31 * 15);
  lines[stampsStart + 1] = "x\r";
  const QByteArray damaged = lines.join('\n');
  put(may, damaged);

  TimecardPeriod p = pay::loadPeriod(root.folder, kBranch, 2007, 6, 20, root.roster(kBranch));
  ASSERT_TRUE(p.months[0].attendanceDamaged());
  p.rows[0].day(columnOf(p, 5, 30)).clockInHour = 9;
  p.rows[0].day(columnOf(p, 6, 1)).clockInHour = 9;
  const pay::PeriodSave s = pay::savePeriod(p);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.notSaved(), QStringList{may});
  EXPECT_EQ(outcomeOf(s, may), Outcome::Damaged);
  EXPECT_EQ(outcomeOf(s, root.file(kBranch, "sif20076.dat")), Outcome::Written);
  EXPECT_TRUE(bytesOf(may) == damaged);

  // A file that became unreadable after the load is not written either.
  TimecardPeriod q = pay::loadPeriod(root.folder, kMainShop, 2007, 6, 31, root.roster(kMainShop));
  q.rows[0].day(1).clockInHour = 9;
  const QString sif = root.file(kMainShop, "sif20076.dat");
  put(sif, "3\r\n1\r\n");
  const pay::PeriodSave t = pay::savePeriod(q);
  EXPECT_EQ(outcomeOf(t, sif), Outcome::Damaged);
  EXPECT_EQ(bytesOf(sif), QByteArray("3\r\n1\r\n"));
}

TEST(PeriodSave, AFailedWriteKeepsTheOldFileAndTheEdit) {
  Root root;
  const QString sif = root.file(kMainShop, "sif20076.dat");
  const QByteArray before = bytesOf(sif);
  TimecardPeriod p = pay::loadPeriod(root.folder, kMainShop, 2007, 6, 31, root.roster(kMainShop));
  p.rows[0].day(1).clockInHour = 9;
  p.days[0].mark = files::kHolidayMark;
  const auto edited = p.rows;
  const QStringList filesBefore = QDir(root.folder.deptFolder(kMainShop)).entryList(QDir::Files);

  // Files may not grow past 1000 bytes: the attendance month cannot be
  // written, the small holiday month can.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const pay::PeriodSave s = pay::savePeriod(p);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(outcomeOf(s, sif), Outcome::Failed);
  EXPECT_EQ(outcomeOf(s, root.file(kMainShop, "mt20076.dat")), Outcome::Written);
  EXPECT_EQ(s.notSaved(), QStringList{sif});
  EXPECT_TRUE(bytesOf(sif) == before);
  EXPECT_EQ(p.rows, edited);
  EXPECT_EQ(QDir(root.folder.deptFolder(kMainShop)).entryList(QDir::Files), filesBefore);  // no temporary left

  // The edit is still there to be saved.
  EXPECT_EQ(outcomeOf(pay::savePeriod(p), sif), Outcome::Written);
  EXPECT_EQ(root.month(kMainShop, "sif20076.dat").rows[0].day(1).clockInHour, 9);
}

TEST(PeriodSave, TheDataCheckerWarnsOfDuplicateIds) {
  Root root;
  QProcess tool;
  tool.start(QStringLiteral(KOTORI_DATA_TOOL), {QStringLiteral("check"), root.base.path()});
  ASSERT_TRUE(tool.waitForFinished(30000));
  const QString out = QString::fromUtf8(tool.readAllStandardOutput());
  EXPECT_EQ(tool.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("warning  支店/sif20075.dat (sif): employee ID 1 has 2 rows")))
      << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("本店/sif20076.dat"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral(" 0 damaged"))) << out.toStdString();
}
