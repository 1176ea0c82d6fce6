// The second timecard form: the pay engine with the form's options (no
// automatic breaks, no overtime, no wage text), and the form's logic driven
// as its window drives it, on the period the schedule loaded from copies of
// the fixture departments.
#include <gtest/gtest.h>

#include "test_support.h"
#include "timecard2_support.h"
#include "timecard_support.h"

#include "files/attendance.h"
#include "files/confirmedpay.h"
#include "files/timecardsettings.h"
#include "pay/payengine.h"
#include "pay/paytexts.h"
#include "pay/timecard2session.h"
#include "ui/scripteddialogs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace kotori;
using namespace timecard_support;
using timecard2_support::Form;
using pay::CardKey;
using pay::ConfirmOutcome;
using pay::Timecard2Session;
using Answer = ui::Dialogs::Answer;
using Field = Timecard2Session::Field;

namespace {

// ---- the engine with the form's options

files::TimeBandSettings bands3691822() {
  files::TimeBandSettings s;
  const std::int16_t starts[5] = {3, 6, 9, 18, 22};
  for (std::size_t b = 0; b < 5; ++b) s.bandStartHours[b] = starts[b];
  return s;
}

pay::PeriodPayInput oneDay(const files::TimeBandSettings& bands, int rounding, std::array<int, 8> v,
                           int dayMark = 0) {
  files::EmployeeRecord e;
  e.wages = {files::WageEntry{2000, 1, 1, 1000}};
  pay::PeriodDay d;
  d.date = QDate(2007, 6, 4);
  d.dayMark = dayMark;
  for (int k = 0; k < 4; ++k) d.stamped[std::size_t(k)] = pay::Stamp{v[std::size_t(2 * k)], v[std::size_t(2 * k + 1)], {}};
  return pay::periodPayInput({d}, bands, e, static_cast<std::int16_t>(rounding));
}

// One day of the notes' cases: work and outing minutes of bands 0..4, the
// day's stamp count and whether it counts as worked.
TEST(Timecard2Engine, DaysWithoutBreaksOrOvertime) {
  files::TimeBandSettings withRules = bands3691822();
  withRules.breakThresholds[0] = 6.0 / 24;  // 45 minutes above 6 hours
  withRules.breakMinutes[0] = 45;
  withRules.overtimeThreshold = 8.0 / 24;   // 25 % above 8 hours
  withRules.overtimePremium = 25;
  struct Case {
    const char* what;
    int rounding;
    std::array<int, 8> stamps;  // 出勤, 外出, 再入, 退出 hour and minute
    int work, outing, stamped, worked;
  };
  const Case cases[] = {
      {"quarter hours round work in and outing out", 1, {9, 7, 12, 10, 12, 50, 17, 52}, 450, 60, 4, 1},
      {"a span under 15 minutes is empty", 1, {9, 5, 0, 0, 0, 0, 9, 12}, 0, 0, 2, 0},
      {"equal 外出 and 再入: one interval", 0, {9, 0, 12, 0, 12, 0, 17, 0}, 480, 0, 4, 1},
      {"23:40 rounds up to 0:00 by half hours", 2, {23, 40, 0, 0, 0, 0, 8, 0}, 480, 0, 2, 1},
      {"equal stamps off the step are empty", 1, {22, 5, 0, 0, 0, 0, 22, 5}, 0, 0, 2, 0},
      {"no break over six hours, no overtime over eight", 0, {8, 0, 0, 0, 0, 0, 18, 0}, 600, 0, 2, 1},
      {"外出 without 再入 reads 0:00", 0, {9, 0, 12, 0, 0, 0, 18, 0}, 21 * 60, 12 * 60, 3, 1},
  };
  for (const Case& c : cases) {
    const pay::PeriodPayResult r =
        pay::computePeriodPay(oneDay(withRules, c.rounding, c.stamps), pay::PayCalcOptions::secondTimecard());
    int outing = 0;
    for (int b = 0; b < 5; ++b) outing += r.outingHours[std::size_t(b)];
    EXPECT_EQ(r.workMinutes(), c.work) << c.what;
    EXPECT_EQ(outing, c.outing) << c.what;
    EXPECT_EQ(r.stampCounts[0], c.stamped) << c.what;
    EXPECT_EQ(r.daysWorked, c.worked) << c.what;
    EXPECT_EQ(r.overtimePay, 0) << c.what;
    EXPECT_EQ(r.overtimeHours, 0) << c.what;
    EXPECT_TRUE(r.wageText.isEmpty()) << c.what;
  }
  // The timecard's own options take the break and pay the overtime on the same day.
  const pay::PeriodPayResult card = pay::computePeriodPay(oneDay(withRules, 0, {8, 0, 0, 0, 0, 0, 18, 0}));
  EXPECT_EQ(card.workMinutes(), 600 - 45);
  EXPECT_GT(card.overtimePay, 0);
  EXPECT_FALSE(card.wageText.isEmpty());
}

// A holiday worked 9 to 17 with a 25 % holiday premium: 8 hours in band 2
// at the wage and the premium on top in the holiday slot; 労働時間 counts
// the 8 hours once.
TEST(Timecard2Engine, HolidayPremiumOnTop) {
  files::TimeBandSettings s = bands3691822();
  s.bandPremiums[4] = 25;
  const pay::PeriodPayResult r =
      pay::computePeriodPay(oneDay(s, 0, {9, 0, 0, 0, 0, 0, 17, 0}, 1), pay::PayCalcOptions::secondTimecard());
  EXPECT_EQ(r.bandHours[2], 480);
  EXPECT_EQ(r.bandHours[pay::kHolidayTime], 480);
  EXPECT_EQ(r.bandPay[2], 8000);
  EXPECT_EQ(r.bandPay[pay::kHolidayTime], 2000);
  EXPECT_EQ(r.workMinutes(), 480);
  EXPECT_EQ(r.payTotal, 10000);
}

TEST(Timecard2Texts, HoursInSignBlankForm) {
  // Shown with two-digit minutes; the CSV keeps each number in sign-blank form.
  const struct {
    int minutes;
    const char* shown;
    const char* csv;
  } cases[] = {{510, " 8:30", " 8: 30"}, {5, " 0:05", " 0: 5"},   {1800, " 30:00", " 30: 0"},
               {31 * 60 + 5, " 31:05", " 31: 5"}, {0, " 0:00", " 0: 0"}, {-65, "-1:05", "-1:-5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(pay::blankHoursText(c.minutes), c.shown) << c.minutes;
    EXPECT_EQ(pay::csvBlankHoursText(pay::blankHoursText(c.minutes)), c.csv) << c.minutes;
  }
  EXPECT_EQ(pay::blankHoursText(1.25f), " 30:00");
  EXPECT_EQ(pay::blankHoursText(1865.f / 1440.f), " 31:05");
}

// ---- the form on the schedule's period

// A confirmed record of employee id with its own figures.
files::ConfirmedPayRecord record(std::int32_t id, int daysWorked, float workDays, std::int16_t clockIn) {
  files::ConfirmedPayRecord r;
  r.employeeId = id;
  r.daysWorked = static_cast<std::int16_t>(daysWorked);
  r.workTimes[2] = workDays;
  r.outTimes[2] = workDays / 8;
  r.amounts[2] = 50000;
  r.totalWage = 50000;
  r.allowanceAmounts[0] = 500;  // 交通費 a day
  r.allowanceTotal = 500 * daysWorked;
  r.grossPay = 50000 + 500 * daysWorked;
  r.taxableAmount = 50000;
  r.incomeTax = 1500;
  r.netPay = 50000 + 500 * daysWorked - 1500;
  r.stamps[1][0] = clockIn;
  r.stamps[1][6] = 17;
  r.wageDescription = QStringLiteral(" 時給 ¥1,000");
  r.overtimePay = 777;
  r.workTimes[7] = 0.125f;
  r.amounts[7] = 777;
  return r;
}

// The list is the period's rows in their order; a row whose employee left
// the roster is "削除者" at its own place and shows nothing.
TEST(Timecard2List, EntriesCaptionsAndSearch) {
  Form f;
  Timecard2Session& s = f.open(f.rowOf(9));  // the row of nobody in the roster
  ASSERT_EQ(s.entryCount(), 4);
  EXPECT_EQ(s.entryNames()[f.rowOf(9)], "削除者");
  EXPECT_EQ(s.entryNames()[f.rowOf(1)], "山田 花子");
  EXPECT_EQ(s.caption(), "Form1");
  EXPECT_EQ(s.dayCount(), 0);
  EXPECT_EQ(s.currentEntry(), f.rowOf(9));

  s.chooseEntry(f.rowOf(1));
  EXPECT_EQ(s.caption(), "山田 花子 さんのタイムカード：  2007 年  6 月のタイムカード");
  EXPECT_EQ(s.dayCount(), 30);
  EXPECT_EQ(s.cellText(4, 0), "9");
  // Choosing "削除者" keeps the display and takes no typing or pay.
  s.chooseEntry(f.rowOf(9));
  EXPECT_EQ(s.shownEntry(), f.rowOf(1));
  EXPECT_FALSE(s.hasCard());
  s.clickCell(5, 2);
  s.typeText("7");
  EXPECT_EQ(s.cellText(4, 0), "9");
  EXPECT_EQ(s.confirm(), ConfirmOutcome::NoEmployee);
  EXPECT_EQ(s.deleteConfirmed(), ConfirmOutcome::NoEmployee);

  // The search walks the rows and passes the one without employee.
  const QString number = f.employees.employees[2].text(files::EmployeeNumber);
  ASSERT_FALSE(number.isEmpty());
  EXPECT_EQ(s.searchNumber(number), f.rowOf(f.employees.employees[2].id));
  EXPECT_EQ(s.searchNumber(QStringLiteral("no such number")), -1);
  EXPECT_EQ(s.selectedEntry(), -1);
  EXPECT_EQ(s.shownEntry(), f.rowOf(f.employees.employees[2].id));
  EXPECT_TRUE(f.dialogs.log.empty()) << f.dialogs.transcript().toStdString();

  Form branch(kBranch);
  EXPECT_EQ(branch.open().caption(), "山田 花子 さんのタイムカード：  2007 年  5 月～ 6 月のタイムカード");
  EXPECT_EQ(branch.s->dayCount(), 31);
}

// A corrected stamp stays in the grid until 再計算, goes into the period
// row when another entry is chosen, and on closing the schedule learns that
// its period changed; the edit of one employee is not lost because the last
// one shown had confirmed pay, and a confirmed card is never handed back.
TEST(Timecard2Card, CorrectionsReachThePeriodAndTheSchedule) {
  Form f;
  f.confirmed({record(3, 20, 1.0f, 7)});
  const files::AttendanceRow suzukiBefore = f.period.rows[std::size_t(f.rowOf(3))];
  Timecard2Session& s = f.open(f.rowOf(1));
  const pay::ShownPay before = s.shownPay();
  EXPECT_EQ(before.totalWage, 9000 + 8416 + 2000);
  s.clickCell(12, 2);  // 11 June, 出勤 hour
  s.typeText("9");
  s.pressKey(CardKey::Right);
  s.typeText("3,0");
  s.pressKey(CardKey::Right);
  s.pressKey(CardKey::Right);
  s.pressKey(CardKey::Right);
  s.pressKey(CardKey::Right);
  s.pressKey(CardKey::Right);
  s.typeText("17");
  s.pressKey(CardKey::Right);
  s.pressKey(CardKey::Right);  // the last stamp column stays
  EXPECT_EQ(s.cursor().col, 9);
  s.typeText("30");
  EXPECT_EQ(s.cellText(11, 1), "30");
  EXPECT_EQ(s.cellColour(11, 7), 0xFFFF00u);  // under the editor
  EXPECT_EQ(s.shownPay().totalWage, before.totalWage);  // the pay waits for 再計算
  s.recompute();
  EXPECT_EQ(s.shownPay().totalWage, before.totalWage + 8000);
  EXPECT_EQ(s.shownPay().daysWorked, before.daysWorked + 1);
  EXPECT_EQ(s.cellColour(11, 0), pay::kEvenStampsColour);

  f.dialogs.answer(Answer::Ok);  // the notice of 鈴木's confirmed pay
  s.chooseEntry(f.rowOf(3));
  const files::AttendanceRow& yamada = f.period.rows[std::size_t(f.rowOf(1))];
  EXPECT_EQ(yamada.day(11).clockInHour, 9);
  EXPECT_EQ(yamada.day(11).clockOutMinute, 30);
  ASSERT_TRUE(s.showingConfirmed());
  EXPECT_EQ(s.cellText(1, 0), "7");  // the record's stamps
  s.clickCell(2, 2);
  s.typeText("5");
  EXPECT_EQ(s.cellText(1, 0), "7");  // a confirmed card takes no typing
  s.setTimeRounding(2);
  s.close();
  EXPECT_TRUE(s.attendanceChanged());
  EXPECT_EQ(f.period.rows[std::size_t(f.rowOf(3))], suzukiBefore);
  files::TimecardSettings tcdt;
  ASSERT_TRUE(files::readTimecardSettings(f.root.folder, tcdt).ok());
  EXPECT_EQ(tcdt.timeRounding, 2);
  EXPECT_EQ(f.dialogs.problems(), QString());
}

// Nothing typed: closing raises no change, and showing an employee never
// writes into his record.
TEST(Timecard2Card, LookingChangesNothing) {
  Form f;
  f.confirmed({record(3, 20, 1.0f, 7)});
  Timecard2Session& s = f.open(f.rowOf(1));
  f.dialogs.answer(Answer::Ok);
  s.chooseEntry(f.rowOf(3));
  s.chooseEntry(f.rowOf(1));
  s.close();
  EXPECT_FALSE(s.attendanceChanged());
  EXPECT_FALSE(s.employeesChanged());
  EXPECT_EQ(f.employees, f.dept.roster);
}

// 鈴木 (paid by the hour here) shown after 山田: the confirmed view shows the record's own
// figures, 手当て合計 and 課税対象額 included, and a field changed there sums
// with the record's days worked; only the field typed reaches his record.
TEST(Timecard2Confirmed, FiguresOfAnEmployeeShownAfterAnother) {
  Form f;
  f.employees.employees[2].params[files::PayType] = 0;  // 時給: transport per day worked
  f.confirmed({record(3, 20, 1.0f, 7)});
  Timecard2Session& s = f.open(f.rowOf(1));
  ASSERT_EQ(s.shownPay().daysWorked, 3);
  f.dialogs.answer(Answer::Ok);
  s.chooseEntry(f.rowOf(3));
  EXPECT_EQ(f.dialogs.messageTexts().back(), pay::confirmTexts::kShowsConfirmed);
  pay::Timecard2Figures t = s.figures();
  EXPECT_EQ(t.daysWorked, "20");
  EXPECT_EQ(t.totals[2], "10000");  // 500 × 20, not × 3
  EXPECT_EQ(t.totals[5], "50000");
  EXPECT_EQ(t.bandHours[2], " 24:00");
  EXPECT_EQ(t.outingHours[2], " 3:00");
  EXPECT_EQ(s.amountFieldText(Field::Allowance, 0), "500");

  const files::EmployeeRecord suzuki = f.employees.employees[2];
  s.setAmountField(Field::Deduction, 1, "1,000");
  t = s.figures();
  EXPECT_EQ(t.totals[2], "10000");
  EXPECT_EQ(t.totals[3], "1000");
  EXPECT_EQ(t.totals[5], "50000");  // gross 60000 − transport 10000
  files::EmployeeRecord expected = suzuki;
  expected.deductions[1] = "1000";
  EXPECT_EQ(f.employees.employees[2], expected);

  // 再計算 replaces the figures by a calculation of the record's stamps.
  s.recompute();
  EXPECT_EQ(s.figures().daysWorked, "1");
}

// 乙 below the first row of the table is taxed as the table says (3 % for
// a pay date of 2007), never 0 because the amount is small.
TEST(Timecard2Tax, OtsuBelowTheFirstRow) {
  Form f;
  Timecard2Session& s = f.open(f.rowOf(1));
  const pay::ShownPay& p = s.shownPay();
  ASSERT_EQ(f.employees.employees[0].taxColumnKou, 0);
  ASSERT_GT(p.taxableAmount, 0);
  ASSERT_LT(p.taxableAmount, 88000);
  EXPECT_EQ(p.incomeTax, p.taxableAmount * 3 / 100);
  EXPECT_GT(*p.incomeTax, 0);
  EXPECT_EQ(*p.netPay, p.grossPay - p.insuranceTotal - *p.incomeTax - p.deductionTotal);
  // 甲 below 88,000 yen: no tax; the check box stores into the record.
  s.setTaxColumnKou(true);
  EXPECT_EQ(s.shownPay().incomeTax, 0);
  EXPECT_EQ(f.employees.employees[0].taxColumnKou, 1);
}

// Confirm, delete and confirm again: the second record carries the figures
// and stamps still on display (the deleted record's own), not those of the
// record that moved into its place, and leaves the overtime and wage text
// of a record it overwrites alone.
TEST(Timecard2Confirmed, ConfirmDeleteConfirmAgain) {
  Form f;
  const files::ConfirmedPayRecord suzuki = record(3, 20, 1.0f, 7);
  files::ConfirmedPayRecord other = record(2, 5, 0.25f, 10);
  f.confirmed({suzuki, other});
  Timecard2Session& s = f.open(f.rowOf(1));
  f.dialogs.answer(Answer::Ok);
  s.chooseEntry(f.rowOf(3));

  // Overwriting keeps what this form does not store.
  f.dialogs.answer(Answer::Yes).answer(Answer::Ok);  // 上書き確認, 確定データを作成しました
  EXPECT_EQ(s.confirm(), ConfirmOutcome::Done);
  files::ConfirmedPayMonth m = f.stored();
  ASSERT_EQ(m.count(), 2);
  EXPECT_EQ(m.records[0].wageDescription, suzuki.wageDescription);
  EXPECT_EQ(m.records[0].overtimePay, 777);
  EXPECT_EQ(m.records[0].workTimes[7], 0.125f);
  EXPECT_EQ(m.records[0].workTimes[2], 1.0f);

  f.dialogs.answer(Answer::Yes).answer(Answer::Ok);  // 本当に削除しますか？, 確定データを削除しました
  EXPECT_EQ(s.deleteConfirmed(), ConfirmOutcome::Done);
  m = f.stored();
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(m.records[0].employeeId, 2);
  EXPECT_TRUE(s.showingConfirmed());  // the removed figures stay on screen

  f.dialogs.answer(Answer::Ok);  // a new record: no question
  EXPECT_EQ(s.confirm(), ConfirmOutcome::Done);
  m = f.stored();
  ASSERT_EQ(m.count(), 2);
  EXPECT_EQ(m.records[0], other);
  const files::ConfirmedPayRecord& again = m.records[1];
  EXPECT_EQ(again.employeeId, 3);
  EXPECT_EQ(again.workTimes[2], 1.0f);
  EXPECT_EQ(again.outTimes[2], 0.125f);
  EXPECT_EQ(again.daysWorked, 20);
  EXPECT_EQ(again.stamps[1][0], 7);
  EXPECT_EQ(again.netPay, suzuki.netPay);
  EXPECT_TRUE(again.wageDescription.isEmpty());
  EXPECT_EQ(again.overtimePay, 0);
  EXPECT_EQ(f.dialogs.messageTexts(),
            (QStringList{pay::confirmTexts::kShowsConfirmed, pay::confirmTexts::kOverwriteQuestion,
                         pay::confirmTexts::kConfirmed, pay::confirmTexts::kDeleteQuestion, pay::confirmTexts::kDeleted,
                         pay::confirmTexts::kConfirmed}));
}

// A calculated card confirmed: the grid's cells as they stand, rounded half
// to even; No to the overwrite question changes nothing.
TEST(Timecard2Confirmed, StampsFromTheGrid) {
  Form f;
  Timecard2Session& s = f.open(f.rowOf(1));
  s.clickCell(2, 2);
  s.typeText("9.5");
  s.pressKey(CardKey::Right);
  s.typeText("8.5");
  s.pressKey(CardKey::Right);
  s.typeText("x");
  // The 1st now has a clock-in and no clock-out: named first, and はい goes on.
  f.dialogs.answer(Answer::Yes).answer(Answer::Ok);
  ASSERT_EQ(s.confirm(), ConfirmOutcome::Done);
  files::ConfirmedPayMonth m = f.stored();
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(m.records[0].stamps[1][0], 10);
  EXPECT_EQ(m.records[0].stamps[1][1], 8);
  EXPECT_EQ(m.records[0].stamps[1][2], 0);
  EXPECT_EQ(m.records[0].netPay, *s.shownPay().netPay);
  EXPECT_FALSE(s.showingConfirmed());  // the display stays as it was

  f.dialogs.answer(Answer::Yes).answer(Answer::No);
  EXPECT_EQ(s.confirm(), ConfirmOutcome::Declined);
  EXPECT_EQ(f.stored(), m);
  EXPECT_EQ(f.dialogs.messages()[0].title, pay::exceptionTexts::kQuestionTitle);
}

// `kotori-data timecard … second` pays as the form shows: with a break rule
// in jikan.dat the timecard takes 45 minutes off each long day, the
// form and the command do not.
TEST(Timecard2Command, PaysAsTheFormShows) {
  Form f;
  files::TimeBandSettings bands = f.dept.bands;
  bands.breakThresholds[0] = 6.0 / 24;
  bands.breakMinutes[0] = 45;
  ASSERT_TRUE(files::writeTimeBands(f.root.folder, kMainShop, bands).ok);
  f.dept = pay::loadPayDepartment(f.root.folder, kMainShop);
  Timecard2Session& s = f.open(f.rowOf(1));
  f.root.listDepartments();

  auto payTotal = [&](QStringList extra) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), QStringList{"timecard", f.root.folder.dataRoot(), kMainShop, "2007", "6"} + extra);
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
      if (v.toObject().value("EmployeeId").toInt() == 1) return v.toObject().value("PayTotal").toInteger();
    return qint64(-1);
  };
  EXPECT_EQ(payTotal({"second"}), s.shownPay().totalWage);
  EXPECT_EQ(s.shownPay().totalWage, 9000 + 8416 + 2000);
  EXPECT_LT(payTotal({}), s.shownPay().totalWage);
  QProcess bad;
  bad.start(QStringLiteral(KOTORI_DATA_TOOL), {"timecard", f.root.folder.dataRoot(), kMainShop, "2007", "6", "third"});
  bad.waitForFinished(30000);
  EXPECT_EQ(bad.exitCode(), 2);
}

}  // namespace

// The second form reads a typed time as the timecard does ("930" is 9:30)
// and confirms the grid as shown, without 再計算 first.
TEST(Timecard2Card, TypedTimeAndConfirmFromTheGrid) {
  Form f;
  Timecard2Session& s = f.open(f.rowOf(1));
  const pay::ShownPay before = s.shownPay();
  s.clickCell(12, 2);  // 11 June, 出勤 hour
  s.typeText("930");
  EXPECT_EQ(s.cellText(11, 0), "9");
  EXPECT_EQ(s.cellText(11, 1), "30");
  s.clickCell(12, 8);
  s.typeText("1730");
  EXPECT_EQ(s.cellText(11, 6), "17");
  EXPECT_EQ(s.cellText(11, 7), "30");
  f.dialogs.answer(Answer::Ok);  // 確定データを作成しました
  EXPECT_EQ(s.confirm(), ConfirmOutcome::Done);
  const files::ConfirmedPayMonth book = f.stored();
  ASSERT_EQ(book.count(), 1);
  EXPECT_EQ(book.records[0].stamps[11][0], 9);
  EXPECT_EQ(book.records[0].stamps[11][1], 30);
  EXPECT_EQ(book.records[0].daysWorked, before.daysWorked + 1);
  EXPECT_EQ(book.records[0].totalWage, before.totalWage + 8000);
}
