// The holiday month of a department: built from Sundays and public holidays
// when its file is missing, stored at once, and never rebuilt once on disk.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/cp932.h"
#include "files/holidaymonth.h"
#include "masters/holidaymonth.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kotori::files;
using kotori::masters::loadHolidayMonth;

namespace {

struct Dept {
  QTemporaryDir base;
  DataFolder folder{base.path()};
  QString name = QStringLiteral("本店");
  Dept() {
    folder.ensureTree();
    folder.ensureDeptFolder(name);
  }
  QString path(const QString& file) const { return folder.deptFile(name, file); }
  void put(const QString& file, const QByteArray& bytes) const {
    QFile f(path(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray get(const QString& file) const {
    QFile f(path(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

QByteArray lines(const std::vector<int>& values) {
  QByteArray b;
  for (int v : values) b += QByteArray::number(v) + "\r\n";
  return b;
}

std::vector<int> holidayDays(const HolidayMonth& hm) {
  std::vector<int> days;
  for (int d = 1; d <= 31; ++d)
    if (hm.mark(d) == kHolidayMark) days.push_back(d);
  return days;
}

}  // namespace

TEST(HolidayMonth, MissingMonthIsBuiltAndStored) {
  struct Case {
    int year, month;
    std::vector<int> holidays;
  } cases[] = {
      {2007, 6, {3, 10, 17, 24}},
      {2007, 4, {1, 8, 15, 22, 29, 30}},            // 29 is also 昭和の日, 30 振替休日
      {2019, 5, {1, 2, 3, 4, 5, 6, 12, 19, 26}},     // the enthronement week
      {2026, 9, {6, 13, 20, 21, 22, 23, 27}},        // 敬老の日, 国民の休日, 秋分の日
      {2008, 2, {3, 10, 11, 17, 24}},                // 29 February is an ordinary Friday
      {2007, 2, {4, 11, 12, 18, 25}},                // no day 29 to 31
  };
  for (const Case& c : cases) {
    Dept dept;
    const auto load = loadHolidayMonth(dept.folder, dept.name, c.year, c.month);
    EXPECT_TRUE(load.built) << c.year << "-" << c.month;
    EXPECT_TRUE(load.written);
    EXPECT_EQ(load.read.status, ReadResult::Status::Missing);
    EXPECT_EQ(holidayDays(load.month), c.holidays) << c.year << "-" << c.month;
    EXPECT_EQ(load.month.reflectFlag, 0);

    // Stored as 32 lines, and read back as built.
    const QByteArray stored = dept.get(holidayMonthFileName(c.year, c.month));
    EXPECT_EQ(stored.count("\r\n"), 32);
    EXPECT_EQ(stored, holidayMonthLayout().write(load.month));
    const auto again = loadHolidayMonth(dept.folder, dept.name, c.year, c.month);
    EXPECT_FALSE(again.built);
    EXPECT_EQ(again.month, load.month);
  }
}

TEST(HolidayMonth, StoredMonthIsNeverRebuilt) {
  Dept dept;
  // Saved by a window before the month was built: no Sundays, Saturday marks, the flag set.
  std::vector<int> marks(31, 0);
  marks[5] = 2;
  marks[12] = 2;
  std::vector<int> values = marks;
  values.push_back(1);
  dept.put("mt20076.dat", lines(values));

  const auto load = loadHolidayMonth(dept.folder, dept.name, 2007, 6);
  EXPECT_FALSE(load.built);
  EXPECT_EQ(load.read.status, ReadResult::Status::Ok);
  EXPECT_TRUE(holidayDays(load.month).empty());
  EXPECT_EQ(load.month.mark(6), kSaturdayMark);
  EXPECT_EQ(load.month.reflectFlag, 1);
  EXPECT_EQ(dept.get("mt20076.dat"), lines(values));

  // A file of 31 lines is an older one: the flag is 0, no error, nothing written.
  dept.put("mt20077.dat", lines(marks));
  const auto older = loadHolidayMonth(dept.folder, dept.name, 2007, 7);
  EXPECT_FALSE(older.built);
  EXPECT_EQ(older.read.status, ReadResult::Status::Partial);
  EXPECT_EQ(older.month.reflectFlag, 0);
  EXPECT_EQ(dept.get("mt20077.dat"), lines(marks));
}

TEST(HolidayMonth, DamagedMonthIsBuiltButNotOverwritten) {
  struct Case {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"ends at day 10", lines({0, 2, 0, 0, 0, 0, 0, 0, 2, 1})},
      {"a word at day 5", lines({0, 2, 0, 0}) + "x\r\n" + lines(std::vector<int>(27, 0))},
      {"a mark beyond 16 bits", lines({0, 2, 0, 0, 40000}) + lines(std::vector<int>(27, 0))},
  };
  for (const Case& c : cases) {
    Dept dept;
    dept.put("mt20076.dat", c.bytes);
    const auto load = loadHolidayMonth(dept.folder, dept.name, 2007, 6);
    EXPECT_EQ(load.read.status, ReadResult::Status::Failed) << c.what;
    EXPECT_TRUE(load.built) << c.what;
    EXPECT_FALSE(load.written) << c.what;
    EXPECT_EQ(dept.get("mt20076.dat"), c.bytes) << c.what;
    // The marks read stay and the Sundays are added for this time.
    EXPECT_EQ(load.month.mark(2), kSaturdayMark) << c.what;
    EXPECT_EQ(load.month.mark(3), kHolidayMark) << c.what;
    EXPECT_EQ(load.month.mark(24), kHolidayMark) << c.what;
  }
}

TEST(HolidayMonth, WriteFailureStillGivesTheMonth) {
  Dept dept;
  const QString gone = QStringLiteral("閉店");  // a department without its folder
  const auto load = loadHolidayMonth(dept.folder, gone, 2007, 6);
  EXPECT_TRUE(load.built);
  EXPECT_FALSE(load.written);
  EXPECT_FALSE(load.write.ok);
  EXPECT_EQ(holidayDays(load.month), (std::vector<int>{3, 10, 17, 24}));

  // No month 13, no file for it.
  const auto none = loadHolidayMonth(dept.folder, dept.name, 2007, 13);
  EXPECT_FALSE(none.written);
  EXPECT_TRUE(holidayDays(none.month).empty());
  EXPECT_EQ(holidayMonthFileName(2007, 12), QStringLiteral("mt200712.dat"));
  EXPECT_EQ(holidayMonthFileName(2007, 13), QString());
}
