// The daily report's labour cost of the day (勤務 tab): the staff grid built
// from the store's attendance month, its 人件費 checked against what the
// timecard pays the same people for the same day (kotori-data timecard), the
// employee still at work counted up to the present moment, duplicate
// attendance rows counted once, and the share of sales.
#include <gtest/gtest.h>

#include "test_support.h"

#include "daily/reportsession.h"
#include "files/attendance.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "pay/daylabourcost.h"
#include "pay/payrollsource.h"
#include "ui/scripteddialogs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori;

namespace {

void stamp(files::AttendanceDay& d, int inH, int inM, int outH, int outM) {
  d.clockInHour = std::int16_t(inH);
  d.clockInMinute = std::int16_t(inM);
  d.clockOutHour = std::int16_t(outH);
  d.clockOutMinute = std::int16_t(outM);
}

// 駅前 on 7 June 2007 (a Thursday): bands 3, 6, 9, 18 and 22 o'clock with
// 25% on band 3 (18:00-22:00) and 30% on band 4 (22:00-3:00), overtime
// above 8 hours at 25%, a 45-minute break above 6 hours. Two forms (正社員,
// パート). Stamps of June are on the 7th only, so the month's timecard pay is
// that day's pay.
//   id 2 青木  hourly 1100, パート,  9:00-21:30 with an outing 12:00-13:00
//   id 4 井上  monthly 250000, 正社員, 10:00-19:00
//   id 6 上田  daily 8000, no form known, 17:00-1:15 (past midnight)
//   id 8 江藤  hourly 1000, パート, no stamps
//   id 10 小川 hourly 950, retired, パート, 12:00-16:00 (still has a row)
struct Store {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  files::DeptList depts;
  const QString dept = QStringLiteral("駅前");
  files::AttendanceMonth june;

  Store() {
    folder.ensureTree();
    folder.ensureDeptFolder(dept);
    files::DeptRecord rec;
    rec.name = dept;
    rec.id = 3;
    depts.records.push_back(rec);
    files::buildSharedLists(depts);
    files::writeDeptList(folder, depts);

    files::TimeBandSettings bands;
    const std::int16_t starts[5] = {3, 6, 9, 18, 22};
    for (std::size_t b = 0; b < 5; ++b) {
      bands.bandStartHours[b] = starts[b];
      bands.bandNames[b] = files::defaultBandName(int(b));
    }
    bands.bandPremiums[2] = 25;  // band 3
    bands.bandPremiums[3] = 30;  // band 4
    bands.overtimeThreshold = 8.0 / 24.0;
    bands.overtimePremium = 25;
    bands.breakThresholds[0] = 6.0 / 24.0;
    bands.breakMinutes[0] = 45;
    files::writeTimeBands(folder, dept, bands);

    files::EmploymentFormList forms;
    forms.forms.push_back({101, QStringLiteral("正社員"), QStringLiteral("正")});
    forms.forms.push_back({102, QStringLiteral("パート"), QStringLiteral("パ")});
    files::writeEmploymentForms(folder, dept, forms);

    struct P {
      const char* name;
      int payType;
      const char* wage;
      float hourly;
      int form;
      int retired;
    } people[] = {{"青木", 0, "", 1100, 102, 0},
                  {"井上", 1, "250000", 0, 101, 0},
                  {"上田", 2, "8000", 0, 999, 0},
                  {"江藤", 0, "", 1000, 102, 0},
                  {"小川", 0, "", 950, 102, 1}};
    files::EmployeeTable roster;
    for (int i = 0; i < 5; ++i) {
      files::EmployeeRecord e;
      e.id = 2 + 2 * i;
      e.name = QString::fromUtf8(people[i].name);
      e.params[files::PayType] = people[i].payType;
      if (people[i].payType == 1) e.text(files::MonthlyWage) = QString::fromUtf8(people[i].wage);
      if (people[i].payType == 2) e.text(files::DailyWage) = QString::fromUtf8(people[i].wage);
      if (people[i].hourly > 0) e.wages.push_back(files::WageEntry{2007, 1, 1, people[i].hourly});
      e.choices[files::EmploymentFormId] = people[i].form;
      e.retired = std::int16_t(people[i].retired);
      e.taxColumnKou = 1;  // 甲欄: the withholding needs no tax.csv
      roster.employees.push_back(e);
    }
    files::writeEmployees(folder, dept, roster);

    // Rows of 青木, 井上, 上田, 小川; 江藤 has none (added in memory).
    for (int id : {2, 4, 6, 10}) {
      files::AttendanceRow row;
      row.employeeId = std::int16_t(id);
      june.rows.push_back(row);
    }
    files::AttendanceDay& aoki = june.rows[0].day(7);
    stamp(aoki, 9, 0, 21, 30);
    aoki.goOutHour = 12;
    aoki.backInHour = 13;
    stamp(june.rows[1].day(7), 10, 0, 19, 0);
    stamp(june.rows[2].day(7), 17, 0, 1, 15);
    stamp(june.rows[3].day(7), 12, 0, 16, 0);
    write();
  }
  void write() { files::writeAttendanceMonth(files::attendancePath(folder, dept, 2007, 6), june); }

  pay::DayLabourTable table(const QDate& day, const QDateTime& now, int divisor = 20) const {
    const pay::PayrollDepartment pd = pay::readPayrollDepartment(folder, depts, 0);
    EXPECT_TRUE(pd.error.isEmpty());
    const pay::TimecardPeriod month = pay::loadDailyMonth(folder, pd, day);
    return pay::dayLabourTable({&pd, &month, divisor, now}, day);
  }

  // kotori-data timecard's wage total (band pay, premiums, overtime) per employee ID.
  std::map<qint64, qint64> timecardPay() const {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL),
            {QStringLiteral("timecard"), folder.dataRoot(), dept, QStringLiteral("2007"), QStringLiteral("6")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::map<qint64, qint64> pay;
    for (const QJsonValue v : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
      const QJsonObject o = v.toObject();
      pay[o.value(QStringLiteral("EmployeeId")).toInteger()] = o.value(QStringLiteral("PayTotal")).toInteger();
    }
    return pay;
  }
};

const QDateTime kLater(QDate(2007, 7, 1), QTime(12, 0));

const pay::LabourRow* rowNamed(const pay::DayLabourTable& t, const QString& name) {
  for (const pay::LabourRow& r : t.rows)
    if (r.cells[0] == name) return &r;
  return nullptr;
}

}  // namespace

TEST(DayLabourTable, CostIsWhatTheTimecardPaysForTheDay) {
  Store store;
  const std::map<qint64, qint64> paid = store.timecardPay();
  ASSERT_TRUE(paid.count(2) && paid.count(6) && paid.count(10));
  // The hourly and the day-paid staff as the timecard pays them; the monthly
  // wage by the day divisor.
  for (int divisor : {20, 25, 0}) {
    const pay::DayLabourTable t = store.table(QDate(2007, 6, 7), kLater, divisor);
    const std::int64_t monthly = divisor < 1 ? 250000 : 250000 / divisor;
    EXPECT_EQ(t.labourCost, paid.at(2) + paid.at(6) + paid.at(10) + monthly) << divisor;
    ASSERT_NE(rowNamed(t, QStringLiteral("青木")), nullptr);
    EXPECT_EQ(rowNamed(t, QStringLiteral("青木"))->cells[6], QString::number(paid.at(2)));
    EXPECT_EQ(rowNamed(t, QStringLiteral("上田"))->cells[6], QStringLiteral("(日) 8000"));
    EXPECT_EQ(rowNamed(t, QStringLiteral("井上"))->cells[6], QStringLiteral("(月) ") + QString::number(monthly));
  }
  // A day without stamps costs nothing, the monthly wage included.
  EXPECT_EQ(store.table(QDate(2007, 6, 8), kLater).labourCost, 0);
  EXPECT_EQ(pay::dayLabourCost({}, QDate(2007, 6, 7)), 0);
}

TEST(DayLabourTable, HourlyWageShowsAsTheSingleReads) {
  // A wage with a fraction shows as typed, not as its binary expansion.
  Store store;
  files::EmployeeTable roster;
  ASSERT_TRUE(files::readEmployees(store.folder, store.dept, roster).ok());
  roster.employees[0].wages.back().hourlyWage = 1050.3f;
  files::writeEmployees(store.folder, store.dept, roster);
  const pay::DayLabourTable t = store.table(QDate(2007, 6, 7), kLater);
  ASSERT_NE(rowNamed(t, QStringLiteral("青木")), nullptr);
  EXPECT_EQ(rowNamed(t, QStringLiteral("青木"))->cells[1], QStringLiteral("1050.3"));
}

TEST(DayLabourTable, GridRowsGroupsAndTotal) {
  Store store;
  const pay::DayLabourTable t = store.table(QDate(2007, 6, 7), kLater);
  EXPECT_EQ(t.headings[0], QStringLiteral("名前"));
  EXPECT_EQ(t.headings[1], QStringLiteral("時給(日給・月給)"));
  EXPECT_EQ(t.headings[3], QStringLiteral("データ種別"));
  EXPECT_EQ(t.headings[12], QStringLiteral("残業対象"));
  // 正社員: 井上; パート: 青木, 小川 (retired, but with stamps); then 上田
  // outside every form; 江藤 worked nothing.
  std::vector<QString> names;
  for (const pay::LabourRow& r : t.rows) names.push_back(r.cells[0]);
  const std::vector<QString> expected = {QStringLiteral("井上"), QStringLiteral("正社員計"), QStringLiteral("青木"),
                                         QStringLiteral("小川"), QStringLiteral("パート計"), QStringLiteral("上田"),
                                         QStringLiteral("合計")};
  EXPECT_EQ(names, expected);
  const pay::LabourRow& aoki = *rowNamed(t, QStringLiteral("青木"));
  EXPECT_EQ(aoki.cells[1], QStringLiteral("1100"));
  EXPECT_EQ(aoki.cells[2], QStringLiteral("パート"));
  EXPECT_EQ(aoki.cells[4], pay::dailyTimeText(12 * 60 + 30 - 60 - 45));  // the outing and the break
  EXPECT_EQ(aoki.cells[5], pay::dailyTimeText(60 + 45));
  EXPECT_TRUE(rowNamed(t, QStringLiteral("井上"))->cells[1].isEmpty());
  EXPECT_TRUE(rowNamed(t, QStringLiteral("上田"))->cells[2].isEmpty());
  EXPECT_EQ(rowNamed(t, QStringLiteral("正社員計"))->cells[1], QStringLiteral(" 1名"));
  EXPECT_EQ(rowNamed(t, QStringLiteral("パート計"))->cells[1], QStringLiteral(" 2名"));
  const pay::LabourRow& total = t.rows.back();
  EXPECT_EQ(total.cells[1], QStringLiteral(" 4名"));
  EXPECT_EQ(total.cells[6], QString::number(t.labourCost));
  // The group's base pay is the sum of its people's.
  const qint64 part = rowNamed(t, QStringLiteral("青木"))->cells[6].toLongLong() +
                      rowNamed(t, QStringLiteral("小川"))->cells[6].toLongLong();
  EXPECT_EQ(rowNamed(t, QStringLiteral("パート計"))->cells[6], QString::number(part));
  EXPECT_EQ(t.openCount, 0);
  EXPECT_TRUE(t.duplicates.empty());
}

TEST(DayLabourTable, StillAtWorkCountsUpToNowAndIsMarked) {
  Store store;
  // 江藤 gets a row: clocked in at 10:00 on the 7th, no clock-out.
  files::AttendanceRow etou;
  etou.employeeId = 8;
  etou.day(7).clockInHour = 10;
  store.june.rows.push_back(etou);
  store.write();
  struct Case {
    QTime now;
    int minutes;  // counted so far
  } cases[] = {{QTime(13, 0), 180}, {QTime(15, 30), 330}};
  for (const Case& c : cases) {
    const pay::DayLabourTable t = store.table(QDate(2007, 6, 7), QDateTime(QDate(2007, 6, 7), c.now));
    const pay::LabourRow* row = rowNamed(t, QStringLiteral("江藤"));
    ASSERT_NE(row, nullptr) << c.minutes;
    EXPECT_EQ(row->shift, pay::ShiftState::AtWork);
    EXPECT_EQ(row->cells[3], QStringLiteral("勤務中"));
    EXPECT_EQ(row->cells[4], pay::dailyTimeText(c.minutes));
    EXPECT_EQ(row->cells[6], QString::number(c.minutes * 1000 / 60));
    EXPECT_EQ(t.openCount, 1);
  }
}

TEST(DayLabourTable, DuplicateRowsCountOnceAndAreReported) {
  Store store;
  const std::int64_t once = store.table(QDate(2007, 6, 7), kLater).labourCost;
  store.june.rows.push_back(store.june.rows[0]);  // 青木 twice
  store.write();
  const pay::DayLabourTable t = store.table(QDate(2007, 6, 7), kLater);
  EXPECT_EQ(t.labourCost, once);
  int aoki = 0;
  for (const pay::LabourRow& r : t.rows) aoki += r.cells[0] == QStringLiteral("青木");
  EXPECT_EQ(aoki, 1);
  ASSERT_EQ(t.duplicates.size(), 1u);
  EXPECT_EQ(t.duplicates[0].id, 2);
  EXPECT_EQ(t.duplicates[0].rows, 2);
}

TEST(DayLabourTable, ShareOfSales) {
  struct Case {
    std::int64_t cost;
    double sales;
    const char* text;
  } cases[] = {{18254, 100000, "18.25%"}, {25, 100, "25%"}, {1, 200, ".5%"}, {0, 100, ""},
               {5000, 0, ""},            {5000, -10, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(pay::labourShareText(c.cost, c.sales), QString::fromUtf8(c.text)) << c.cost << " " << c.sales;
}

TEST(DayLabourTable, TheDailyReportShowsItForTheShownDay) {
  Store store;
  store.june.rows.push_back(store.june.rows[1]);  // 井上 twice
  store.write();
  files::SharedState shared;
  shared.folder = store.folder;
  shared.depts = store.depts;
  shared.today = QDate(2007, 6, 7);
  shared.options.wageDivisorDays = 25;
  ui::ScriptedDialogs dialogs;
  files::SetClock clock(kLater);
  daily::ReportSession s(shared, dialogs);
  s.setClock(clock);
  s.open();
  const std::int64_t cost = store.table(QDate(2007, 6, 7), kLater, 25).labourCost;
  ASSERT_GT(cost, 0);
  EXPECT_EQ(s.labourCostText(), QString::number(cost));
  EXPECT_EQ(s.shownDay()->labourCost, cost);
  EXPECT_EQ(s.labour().rows.back().cells[0], QStringLiteral("合計"));
  EXPECT_TRUE(s.labourNote().contains(QStringLiteral("井上"))) << s.labourNote().toStdString();
  EXPECT_TRUE(s.labourShareText().isEmpty());  // no sales typed
  // Another day is worked out again; the labour cost is never stored.
  const int run = s.labourRun();
  ASSERT_TRUE(s.moveTo(2007, 6, 8));
  EXPECT_GT(s.labourRun(), run);
  EXPECT_EQ(s.labourCostText(), QStringLiteral("0"));
  EXPECT_EQ(s.labour().rows.back().cells[1], QStringLiteral(" 0名"));
  files::DailyReportMonth stored;
  files::readDailyReportMonth(files::dailyReportPath(store.folder, store.dept, 2007, 6), stored);
  EXPECT_EQ(stored.day(7)->labourCost, 0);
}
