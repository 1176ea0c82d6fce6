// Days whose stamps do not pair: which stamp is missing, the mark on the
// payroll list and the day's list (grid, print, CSV), and the question that
// names them before the pay is confirmed.
#include <gtest/gtest.h>

#include "payroll_support.h"
#include "print_support.h"
#include "timecard2_support.h"

#include "files/stamprules.h"
#include "pay/confirmedpay.h"
#include "pay/dailypaylist.h"
#include "pay/dailypayprints.h"
#include "pay/payrollcsv.h"
#include "pay/payrolllist.h"
#include "pay/payrollprints.h"
#include "pay/paytexts.h"
#include "pay/stampexceptions.h"
#include "pay/stamphistory.h"
#include "ui/grid.h"
#include "ui/scripteddialogs.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace kotori;
using namespace kotori::pay;
using A = ui::Dialogs::Answer;

namespace {

DayStamps stamps(int inH, int inM, int goH, int goM, int backH, int backM, int outH, int outM) {
  return {Stamp{inH, inM, {}}, Stamp{goH, goM, {}}, Stamp{backH, backM, {}}, Stamp{outH, outM, {}}};
}

MissingStamps only(std::initializer_list<StampIndex> which) {
  MissingStamps m;
  for (StampIndex i : which) m.missing[static_cast<std::size_t>(i)] = true;
  return m;
}
MissingStamps overlong(std::initializer_list<StampIndex> which) {
  MissingStamps m = only(which);
  m.overlong = true;
  return m;
}

// Real work 8:53 to 18:07 with lunch 12:04 to 13:02 on 21 January 2026, and
// each stamp forgotten in turn.
struct MissingDay {
  const char* what;
  DayStamps stamps;
  MissingStamps missing;
  const char* captions;
};
const MissingDay kFourDays[] = {
    {"back-in forgotten", stamps(8, 53, 12, 4, 0, 0, 18, 7), only({BackIn}), "再入"},
    {"go-out forgotten", stamps(8, 53, 0, 0, 13, 2, 18, 7), only({GoOut}), "外出"},
    {"clock-in forgotten", stamps(0, 0, 12, 4, 13, 2, 18, 7), only({ClockIn}), "出勤"},
    {"shift left open", stamps(8, 53, 12, 4, 13, 2, 0, 0), only({ClockOut}), "退出"},
};

void put(files::AttendanceDay& d, const DayStamps& s) {
  d.clockInHour = std::int16_t(s[ClockIn].hour);
  d.clockInMinute = std::int16_t(s[ClockIn].minute);
  d.goOutHour = std::int16_t(s[GoOut].hour);
  d.goOutMinute = std::int16_t(s[GoOut].minute);
  d.backInHour = std::int16_t(s[BackIn].hour);
  d.backInMinute = std::int16_t(s[BackIn].minute);
  d.clockOutHour = std::int16_t(s[ClockOut].hour);
  d.clockOutMinute = std::int16_t(s[ClockOut].minute);
}

// January 2026 of one department: employee k (1..4) has the k-th missing
// day on the 21st, employee 5 the whole day; everybody works the 20th whole.
struct Shop {
  PayDepartment pay;
  files::EmploymentFormList forms;
  files::ConfirmedPayMonth confirmed;
  TimecardPeriod period;

  Shop() {
    period.year = 2026;
    period.month = 1;
    period.closingDay = 31;
    pay.dept = QStringLiteral("本店");
    pay.bands = payroll_support::shopBands();
    for (int d = 1; d <= 31; ++d) period.days.push_back(PeriodColumn{2026, 1, d, 0, 0});
    const char* names[] = {"青木", "千葉", "鈴木", "山田", "田中"};
    for (int k = 1; k <= 5; ++k) {
      pay.roster.employees.push_back(payroll_support::employee(k, names[k - 1], 0, 0, 1000, 2026));
      files::AttendanceRow r;
      r.employeeId = std::int16_t(k);
      put(r.day(20), stamps(8, 53, 12, 4, 13, 2, 18, 7));
      put(r.day(21), k <= 4 ? kFourDays[k - 1].stamps : stamps(8, 53, 12, 4, 13, 2, 18, 7));
      period.rows.push_back(r);
    }
  }
  PayrollTable table(const QDateTime& now = {}) const { return buildPayrollTable(inputs(now)); }
  PayrollInputs inputs(const QDateTime& now) const {
    PayrollInputs in;
    in.deptName = QStringLiteral("本店");
    in.dept = &pay;
    in.forms = &forms;
    in.period = &period;
    in.confirmed = &confirmed;
    in.tables = &payroll_support::withholdingTables();
    in.now = now;
    return in;
  }
  DailyPayList day(int d) const {
    return buildDailyPayList({QStringLiteral("本店"), &pay, &forms, &period, QDate(2026, 1, d),
                              QDateTime(QDate(2026, 2, 1), QTime(9, 0))});
  }
};

const PayrollRow& rowOf(const PayrollTable& t, std::int32_t id) {
  for (const PayrollRow& r : t.rows)
    if (r.kind == PayrollRowKind::Employee && r.employeeId == id) return r;
  static const PayrollRow none;
  ADD_FAILURE() << "no row " << id;
  return none;
}

}  // namespace

// Which stamp a day lacks: the four forgotten stamps, and the days that pair.
TEST(StampExceptions, WhichStampIsMissing) {
  const QDate day(2026, 1, 21);
  const QDateTime later(QDate(2026, 2, 10), QTime(12, 0));
  for (const MissingDay& c : kFourDays) {
    const MissingStamps m = missingStamps(c.stamps, day, later);
    EXPECT_EQ(m, c.missing) << c.what;
    EXPECT_EQ(m.captions(), QString::fromUtf8(c.captions)) << c.what;
    EXPECT_EQ(m.markText(), QStringLiteral("打刻漏れ(") + QString::fromUtf8(c.captions) + ")") << c.what;
  }

  struct Case {
    const char* what;
    DayStamps stamps;
    QDate day;
    QDateTime now;
    MissingStamps missing;
  };
  // The fixed break the clock-out writes over the go-out and the back-in.
  const auto brk = files::fixedBreak(8 * 60 + 53, 18 * 60 + 7, false, {12.0 / 24, 0}, {13.0 / 24, 0});
  ASSERT_TRUE(brk);
  // A forgotten clock-in the day after a late shift: the go-out at 12:00 is
  // filed on the day before, whose shift began at 17:00.
  ASSERT_TRUE(files::belongsToPreviousDay(17 * 60, 12 * 60));
  const Case cases[] = {
      {"a whole day", stamps(8, 53, 12, 4, 13, 2, 18, 7), day, later, {}},
      {"no outing", stamps(8, 53, 0, 0, 0, 0, 18, 7), day, later, {}},
      {"no stamp", stamps(0, 0, 0, 0, 0, 0, 0, 0), day, later, {}},
      {"the fixed break on clock-out", stamps(8, 53, brk->goOut / 60, brk->goOut % 60, brk->backIn / 60,
                                              brk->backIn % 60, 18, 7),
       day, later, {}},
      {"a shift still open today", stamps(8, 53, 0, 0, 0, 0, 0, 0), day, QDateTime(day, QTime(15, 0)), {}},
      {"an outing still open today", stamps(8, 53, 12, 4, 0, 0, 0, 0), day, QDateTime(day, QTime(12, 30)), {}},
      {"a night shift open past midnight", stamps(22, 0, 0, 0, 0, 0, 0, 0), day,
       QDateTime(day.addDays(1), QTime(3, 0)), {}},
      {"the shift of yesterday morning", stamps(8, 53, 0, 0, 0, 0, 0, 0), day,
       QDateTime(day.addDays(1), QTime(9, 0)), only({ClockOut})},
      {"an outing not back by the next day", stamps(8, 53, 12, 4, 0, 0, 0, 0), day,
       QDateTime(day.addDays(1), QTime(9, 0)), only({BackIn, ClockOut})},
      {"a day still to come: a clock-out now would go onto another day", stamps(8, 53, 0, 0, 0, 0, 0, 0), day,
       QDateTime(day.addDays(-1), QTime(9, 0)), only({ClockOut})},
      {"a late shift open for 16 hours", stamps(17, 0, 0, 0, 0, 0, 0, 0), day,
       QDateTime(day.addDays(1), QTime(9, 0, 59)), {}},
      {"a late shift open for longer", stamps(17, 0, 0, 0, 0, 0, 0, 0), day,
       QDateTime(day.addDays(1), QTime(9, 1)), only({ClockOut})},
      {"an invalid now: the day has ended", stamps(8, 53, 0, 0, 0, 0, 0, 0), day, QDateTime(), only({ClockOut})},
      {"the late shift's day with the next day's go-out", stamps(17, 0, 12, 0, 0, 0, 23, 0), day, later, overlong({BackIn})},
      {"a go-out and a back-in alone", stamps(0, 0, 12, 4, 13, 2, 0, 0), day, later, only({ClockIn, ClockOut})},
      {"the next day's clock-out filed on the day: 13:00 to 12:00", stamps(13, 0, 0, 0, 0, 0, 12, 0), day, later,
       overlong({})},
      {"a night shift of 16 hours", stamps(20, 0, 0, 0, 0, 0, 12, 0), day, later, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(missingStamps(c.stamps, c.day, c.now), c.missing) << c.what;
  // A late shift left open is named once the next morning's clock-in is
  // made: a clock-out now goes onto that day.
  const QDateTime nextMorning(day.addDays(1), QTime(8, 30));
  EXPECT_EQ(missingStamps(stamps(17, 0, 0, 0, 0, 0, 0, 0), day, nextMorning, Stamp{8, 0, {}}), only({ClockOut}));
  EXPECT_EQ(missingStamps(stamps(17, 0, 0, 0, 0, 0, 0, 0), day, nextMorning, Stamp{8, 45, {}}), MissingStamps{});
  EXPECT_EQ(only({BackIn, ClockOut}).captions(), QStringLiteral("再入・退出"));
  EXPECT_EQ(overlong({ClockIn}).markText(), QStringLiteral("打刻漏れ(出勤・16時間超)"));
  EXPECT_EQ(exceptionLines({{QStringLiteral("青木"), {{day, overlong({ClockIn})}, {day.addDays(1), overlong({})}}}}),
            (QStringList{"青木　1月21日　出勤の打刻なし、打刻の間が16時間超", "青木　1月22日　打刻の間が16時間超"}));
}

// The payroll list marks each of the four days (the light red row, "※" after
// its kind, "※" on the print, the days after the CSV line's last comma),
// calculated or confirmed; the whole day and the whole employee stay as they
// were.
TEST(StampExceptions, MarkedOnThePayrollList) {
  Shop shop;
  const PayrollTable t = shop.table();
  for (int k = 1; k <= 4; ++k) {
    const PayrollRow& r = rowOf(t, k);
    ASSERT_EQ(r.exceptions.size(), 1u) << k;
    EXPECT_EQ(r.exceptions[0].day, QDate(2026, 1, 21));
    EXPECT_EQ(r.exceptions[0].missing, kFourDays[k - 1].missing) << k;
    EXPECT_TRUE(r.oddStamps) << k;
    EXPECT_EQ(payrollGridCells(r)[ColKind], QStringLiteral("計算※"));
    EXPECT_EQ(payrollListCells(r)[ListStampExceptions],
              QStringLiteral("1月21日") + QString::fromUtf8(kFourDays[k - 1].captions));
  }
  const PayrollRow& whole = rowOf(t, 5);
  EXPECT_TRUE(whole.exceptions.empty());
  EXPECT_FALSE(whole.oddStamps);
  EXPECT_EQ(payrollGridCells(whole)[ColKind], QStringLiteral("計算"));

  // The pay of the day is counted as the stamps stand: no yen moves.
  Shop fixed;
  for (files::AttendanceRow& r : fixed.period.rows) put(r.day(21), stamps(0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_GT(rowOf(t, 1).figures.grossPay, rowOf(fixed.table(), 1).figures.grossPay);

  ui::GridModel grid;
  fillPayrollGrid(t, grid);
  EXPECT_EQ(grid.backColor(1, ColNetPay), ui::gridRgb(0xFF, 0x80, 0x80));
  // The row is a month: the mouse on it names the days, as the CSV does.
  for (int c : {int(ColKind), int(ColNetPay)}) {
    EXPECT_EQ(grid.toolTip(1, c), QStringLiteral("打刻漏れ:1月21日再入")) << c;
  }
  EXPECT_EQ(grid.toolTip(5, ColKind), QString());

  const QStringList csv = salaryListCsv(t).split("\r\n");
  const auto line = [&](const char* name) {
    const QStringList found = print_support::startingWith(csv, QString::fromUtf8(name) + QLatin1Char(','));
    return found.size() == 1 ? found[0] : QString();
  };
  EXPECT_TRUE(line("青木").endsWith(QStringLiteral(",打刻漏れ:1月21日再入"))) << line("青木").toStdString();
  EXPECT_TRUE(line("山田").endsWith(QStringLiteral(",打刻漏れ:1月21日退出"))) << line("山田").toStdString();
  EXPECT_TRUE(line("田中").endsWith(QLatin1Char(','))) << line("田中").toStdString();
  EXPECT_EQ(salaryListCsv(t).count(QStringLiteral("打刻漏れ")), 4);

  const QStringList printed = print_support::recorded(
      [&](ui::PrintSurface& page) { drawSalaryList(page, t); }, ui::Orientation::Landscape);
  EXPECT_EQ(printed.filter(QStringLiteral("\"※\"")).size(), 4) << printed.join('\n').toStdString();
  EXPECT_EQ(printed.filter(exceptionTexts::kFootNote).size(), 1) << printed.join('\n').toStdString();

  // A confirmed month is marked from the stamps it was confirmed with.
  Shop confirmed;
  files::ConfirmedPayRecord rec;
  rec.employeeId = 5;
  rec.stamps[21] = {8, 53, 12, 4, 0, 0, 18, 7, 0};
  confirmed.confirmed.records.push_back(rec);
  const PayrollTable confirmedTable = confirmed.table();
  const PayrollRow& c = rowOf(confirmedTable, 5);
  ASSERT_TRUE(c.confirmed);
  ASSERT_EQ(c.exceptions.size(), 1u);
  EXPECT_EQ(c.exceptions[0].missing, only({BackIn}));
  EXPECT_EQ(payrollGridCells(c)[ColKind], QStringLiteral("確定給料※"));

  // A table drawn while 山田's shift of the 21st went on names nothing of
  // it; the question asked the next morning looks again at its own moment.
  const PayrollTable drawn = shop.table(QDateTime(QDate(2026, 1, 21), QTime(15, 0)));
  EXPECT_TRUE(rowOf(drawn, 4).exceptions.empty());
  const std::vector<NamedExceptions> asked =
      payrollExceptions(drawn, shop.inputs(QDateTime(QDate(2026, 1, 22), QTime(9, 0))));
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(exceptionLines({asked[3]}), QStringList{"山田　1月21日　退出の打刻なし"});

  const std::vector<NamedExceptions> named = payrollExceptions(t);
  ASSERT_EQ(named.size(), 4u);
  EXPECT_EQ(exceptionLines(named),
            (QStringList{"青木　1月21日　再入の打刻なし", "千葉　1月21日　外出の打刻なし",
                         "鈴木　1月21日　出勤の打刻なし", "山田　1月21日　退出の打刻なし"}));
}

// A clock-out pressed at 0:00 pairs its day on the payroll list whether the
// month is calculated or confirmed, until the timecard marks it changed by
// hand; a cell that is no 0:00 is never the press, whatever the log holds.
TEST(StampExceptions, APressAtMidnightReadsAlikeCalculatedAndConfirmed) {
  files::StampLog log;
  log.entries.push_back(files::stampLogEntry(5, QDateTime(QDate(2026, 1, 20), QTime(16, 0)), files::StampKind::ClockIn));
  log.entries.push_back(files::stampLogEntry(5, QDateTime(QDate(2026, 1, 21), QTime(0, 0)), files::StampKind::ClockOut));
  const auto logged = std::make_shared<const LoggedStamps>(LoggedStamps::build({{2026, 1, log}}));
  struct Case {
    const char* what;
    int clockOutHour;
    bool editedByHand;
    bool marked;
  };
  const Case cases[] = {{"pressed", 0, false, false},
                        {"cleared by hand", 0, true, true},
                        {"no time of day", -1, false, true}};
  const QDateTime now(QDate(2026, 2, 1), QTime(9, 0));
  for (const Case& c : cases)
    for (bool confirmed : {false, true}) {
      Shop shop;
      shop.period.logged = logged;
      files::AttendanceDay& day = shop.period.rows[4].day(20);
      put(day, stamps(16, 0, 0, 0, 0, 0, c.clockOutHour, 0));
      day.editedFlags[6] = day.editedFlags[7] = c.editedByHand;
      if (confirmed) {
        files::ConfirmedPayRecord rec;
        rec.employeeId = 5;
        rec.stamps[20] = {16, 0, 0, 0, 0, 0, std::int16_t(c.clockOutHour), 0, 0};
        rec.stamps[21] = {8, 53, 12, 4, 13, 2, 18, 7, 0};
        shop.confirmed.records.push_back(rec);
      }
      const PayrollTable t = shop.table(now);
      const PayrollRow& r = rowOf(t, 5);
      const std::string where = std::string(c.what) + (confirmed ? ", confirmed" : ", calculated");
      ASSERT_EQ(r.confirmed, confirmed) << where;
      EXPECT_EQ(!r.exceptions.empty(), c.marked) << where;
      if (c.marked && !r.exceptions.empty()) {
        EXPECT_EQ(r.exceptions[0].day, QDate(2026, 1, 20)) << where;
      }
      const std::vector<NamedExceptions> asked = payrollExceptions(t, shop.inputs(now));
      EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](const NamedExceptions& n) { return n.name == "田中"; }),
                c.marked ? 1 : 0)
          << where;
    }
}

// The day's list (給料一覧(当日)) names the missing stamp in the row, and its
// print and CSV carry the mark.
TEST(StampExceptions, MarkedOnTheDaysList) {
  Shop shop;
  const DailyPayList list = shop.day(21);
  ui::GridModel grid;
  fillDailyGrid(list, grid);
  int marked = 0;
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    const DailyRow& row = list.rows[r];
    if (row.kind != DailyRowKind::Employee) continue;
    const int g = static_cast<int>(r) + 1;
    if (row.employeeId == 5) {
      EXPECT_FALSE(row.missing.any());
      EXPECT_EQ(grid.text(g, 2), QString());
      continue;
    }
    ++marked;
    EXPECT_EQ(row.missing, kFourDays[row.employeeId - 1].missing);
    EXPECT_EQ(grid.text(g, 2), row.missing.markText());
    EXPECT_EQ(grid.backColor(g, 3), ui::gridRgb(0xFF, 0x80, 0x80));
  }
  EXPECT_EQ(marked, 4);
  const QString csv = dailyListCsv(list);
  EXPECT_TRUE(csv.contains(QStringLiteral(",打刻漏れ(再入)\r\n")));
  EXPECT_EQ(csv.count(QStringLiteral("打刻漏れ")), 4);
  // The 20th pairs everywhere: nothing is marked.
  EXPECT_FALSE(dailyListCsv(shop.day(20)).contains(QStringLiteral("打刻漏れ")));
}

// 給料の確定 names the employee's days and asks first; いいえ (the default)
// writes nothing, はい goes on as before.
TEST(StampExceptions, NamedBeforeConfirming) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kkd.dat"));
  ui::ScriptedDialogs quiet;
  ConfirmedPayBook book;
  book.loadPath(path, quiet);
  files::EmployeeRecord e = payroll_support::employee(1, "青木", 0, 0, 1000, 2026);
  ShownPay pay;
  pay.incomeTax = 0;
  pay.netPay = 1000;
  pay.exceptions = {{QDate(2026, 1, 21), only({BackIn})}, {QDate(2026, 1, 22), only({ClockIn, ClockOut})}};

  ui::ScriptedDialogs no;
  no.answer(A::No);
  EXPECT_EQ(confirmPay(book, &e, pay, no), ConfirmOutcome::Declined);
  ASSERT_EQ(no.messages().size(), 1u);
  const auto asked = no.messages()[0];
  EXPECT_EQ(asked.defaultButton, 1);  // いいえ
  EXPECT_EQ(asked.buttons, ui::Dialogs::Buttons::YesNo);
  EXPECT_TRUE(asked.text.contains(QStringLiteral("青木　1月21日　再入の打刻なし")));
  EXPECT_TRUE(asked.text.contains(QStringLiteral("青木　1月22日　出勤・退出の打刻なし")));
  EXPECT_FALSE(QFile::exists(path));

  ui::ScriptedDialogs yes;
  yes.answer(A::Yes).answer(A::Ok);
  EXPECT_EQ(confirmPay(book, &e, pay, yes), ConfirmOutcome::Done);
  EXPECT_EQ(yes.messageTexts().back(), confirmTexts::kConfirmed);
  EXPECT_TRUE(QFile::exists(path));

  // A month without such days asks nothing more than before.
  pay.exceptions.clear();
  ui::ScriptedDialogs plain;
  plain.answer(A::Yes).answer(A::Ok);  // the overwrite question, then the message
  EXPECT_EQ(confirmPay(book, &e, pay, plain), ConfirmOutcome::Done);
  EXPECT_EQ(plain.messageTexts(), (QStringList{confirmTexts::kOverwriteQuestion, confirmTexts::kConfirmed}));
}

// A missing stamp reads by its name without colour, in every combination of
// missing stamps: "再入なし" where its time would stand, and over a card's
// two cells the caption in the hour cell and "なし" in the minute cell.
TEST(StampExceptions, AMissingStampReadsByItsName) {
  const char* captions[4] = {"出勤", "外出", "再入", "退出"};
  for (int flags = 0; flags < 16; ++flags) {
    MissingStamps m;
    for (int k = 0; k < 4; ++k) m.missing[std::size_t(k)] = (flags >> k) & 1;
    for (int k = 0; k < 4; ++k) {
      const bool lacks = (flags >> k) & 1;
      const QString name = QString::fromUtf8(captions[k]);
      const std::string where = "flags " + std::to_string(flags) + " stamp " + std::to_string(k);
      EXPECT_EQ(m.stampText(k), lacks ? name + QStringLiteral("なし") : QString()) << where;
      EXPECT_EQ(m.cellText(2 * k), lacks ? name : QString()) << where;
      EXPECT_EQ(m.cellText(2 * k + 1), lacks ? QStringLiteral("なし") : QString()) << where;
      if (lacks) {
        EXPECT_TRUE(m.markText().contains(name)) << where;
      }
    }
    for (int outside : {-1, 4}) EXPECT_EQ(m.stampText(outside), QString()) << flags;
    for (int outside : {-1, 8}) EXPECT_EQ(m.cellText(outside), QString()) << flags;
  }
}

// A day's words stand in its row as a missing stamp's name does: "16時間超"
// and "時刻の範囲外" each in the next stamp that holds no time and is not
// missing, over its two cells as "16時間" and "超", "時刻の" and "範囲外". A
// stored stamp outside the clock names the day whatever else it holds.
TEST(StampExceptions, TheDaysWordsStandInItsRow) {
  const QDate day(2026, 1, 21);
  const QDateTime later(QDate(2026, 2, 10), QTime(12, 0));
  struct Case {
    const char* what;
    DayStamps stamps;
    const char* captions;
    std::array<const char*, 4> words;  // stampText of each stamp
  };
  const Case cases[] = {
      {"the clock-out typed as 30:00 after an outing", stamps(22, 0, 1, 0, 1, 30, 30, 0), "16時間超・時刻の範囲外",
       {"", "", "", ""}},
      {"a clock-out of 30:00 without an outing", stamps(22, 0, 0, 0, 0, 0, 30, 0), "時刻の範囲外",
       {"", "時刻の範囲外", "", ""}},
      {"a minute of 75", stamps(9, 0, 0, 0, 0, 0, 18, 75), "時刻の範囲外", {"", "時刻の範囲外", "", ""}},
      {"an hour below 0 reads as no stamp", stamps(-1, 0, 0, 0, 0, 0, 18, 0), "出勤・時刻の範囲外",
       {"出勤なし", "時刻の範囲外", "", ""}},
      {"13:00 to the next day's 12:00", stamps(13, 0, 0, 0, 0, 0, 12, 0), "16時間超", {"", "16時間超", "", ""}},
      {"both words", stamps(9, 0, 0, 0, 0, 0, 40, 0), "16時間超・時刻の範囲外",
       {"", "16時間超", "時刻の範囲外", ""}},
      {"no place left beside a missing back-in", stamps(17, 0, 12, 0, 0, 0, 23, 0), "再入・16時間超",
       {"", "", "再入なし", ""}},
  };
  for (const Case& c : cases) {
    const MissingStamps m = missingStamps(c.stamps, day, later);
    EXPECT_TRUE(m.any()) << c.what;
    EXPECT_EQ(m.captions(), QString::fromUtf8(c.captions)) << c.what;
    for (int k = 0; k < 4; ++k) {
      const QString word = QString::fromUtf8(c.words[std::size_t(k)]);
      EXPECT_EQ(m.stampText(k), word) << c.what << " stamp " << k;
      EXPECT_EQ(m.cellText(2 * k) + m.cellText(2 * k + 1), word) << c.what << " stamp " << k;
      EXPECT_EQ(m.cellText(2 * k).isEmpty(), word.isEmpty()) << c.what << " stamp " << k;
    }
  }
  EXPECT_EQ(missingStamps(stamps(22, 0, 0, 0, 0, 0, 30, 0), day, later).markText(), QStringLiteral("打刻漏れ(時刻の範囲外)"));
  MissingStamps outside;
  outside.outOfRange = true;
  EXPECT_EQ(exceptionLines({{QStringLiteral("青木"), {{day, outside}, {day.addDays(1), overlong({BackIn})}}}}),
            (QStringList{"青木　1月21日　時刻の範囲外", "青木　1月22日　再入の打刻なし、打刻の間が16時間超"}));
}

// The mark's letters keep a contrast of 4.5 : 1 (the common floor for text)
// on every colour a marked cell can have and on white and grey paper.
TEST(StampExceptions, TheMarkReadsOnEveryBackground) {
  auto luminance = [](std::uint32_t rgb) {
    auto channel = [](std::uint32_t v) {
      const double c = double(v & 0xFF) / 255.0;
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
  };
  const std::uint32_t backs[] = {kOddStampsColour, kEditedCellColour, 0xFFFF00 /* under the editor */,
                                 kEvenStampsColour, kNoStampsColour, 0xC0C0C0 /* grey paper */};
  for (std::uint32_t back : backs) {
    const double a = luminance(kMissingStampInk) + 0.05, b = luminance(back) + 0.05;
    EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5) << std::hex << back;
  }
  const ui::Rgb ink = kMissingStampPrintInk;
  EXPECT_EQ(std::uint32_t(ink.r << 16 | ink.g << 8 | ink.b), kMissingStampInk);
}

namespace {

// The time clock's filing of presses, as it files them: a 外出, 再入 or 退出
// earlier in the day than the last clock-in goes onto the day before, a
// clock-out writes the employee's fixed break, and every press is logged.
struct PressedDays {
  std::map<QDate, files::AttendanceDay> days;
  files::StampLog log;
  int lastClockIn = 0;  // a row that has never clocked in holds 0:00

  void press(files::StampKind kind, const QDateTime& moment, const files::EmployeeRecord& e) {
    const int t = moment.time().hour() * 60 + moment.time().minute();
    const bool overnight = kind != files::StampKind::ClockIn && files::belongsToPreviousDay(lastClockIn, t);
    files::AttendanceDay& day = days[overnight ? moment.date().addDays(-1) : moment.date()];
    day.stampHour(kind) = std::int16_t(t / 60);
    day.stampMinute(kind) = std::int16_t(t % 60);
    if (kind == files::StampKind::ClockOut)
      if (const auto b = files::fixedBreak(lastClockIn, t, overnight, e.breakStarts, e.breakEnds)) {
        day.goOutHour = std::int16_t(b->goOut / 60);
        day.goOutMinute = std::int16_t(b->goOut % 60);
        day.backInHour = std::int16_t(b->backIn / 60);
        day.backInMinute = std::int16_t(b->backIn % 60);
      }
    if (kind == files::StampKind::ClockIn) lastClockIn = t;
    log.entries.push_back(files::stampLogEntry(e.id, moment, kind));
  }
};

// A shift's four presses as times of day, each on the day of the one before
// or, when earlier in the day, on the next.
struct Shift {
  const char* what;
  std::array<int, 4> times;  // minutes after midnight
};
const Shift kShifts[] = {
    {"day 9:00-12:00/13:00-18:00", {9 * 60, 12 * 60, 13 * 60, 18 * 60}},
    {"late 17:00-21:00/21:30-2:00", {17 * 60, 21 * 60, 21 * 60 + 30, 2 * 60}},
    {"evening 16:00-19:00/19:30-0:00", {16 * 60, 19 * 60, 19 * 60 + 30, 0}},
    {"from midnight 0:00-3:00/3:30-8:00", {0, 3 * 60, 3 * 60 + 30, 8 * 60}},
    {"afternoon 13:00-17:00/17:30-22:00", {13 * 60, 17 * 60, 17 * 60 + 30, 22 * 60}},
};

QString stampsText(const DayStamps& s) {
  QStringList out;
  for (const Stamp& x : s)
    out << QStringLiteral("%1:%2%3").arg(x.hour).arg(x.minute, 2, 10, QLatin1Char('0')).arg(x.pressedAtMidnight ? "*" : "");
  return out.join(QLatin1Char(' '));
}

// "出勤 外出 / 退出": the presses of the first and the second day.
QString pressedText(int present) {
  QStringList days;
  for (int shift = 0; shift < 2; ++shift) {
    QStringList names;
    for (int k = 0; k < 4; ++k)
      if (present & (1 << (shift * 4 + k))) names << files::stampCaption(static_cast<files::StampKind>(k));
    days << (names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(' ')));
  }
  return days.join(QStringLiteral(" / "));
}

}  // namespace

// The rule as a property: whatever stamps a day and the day before hold, as
// the clock files them (the day rule, the fixed break, a press at 0:00), at
// every rounding and at moments during and after the shifts, a day is either
// marked or paid no longer than from its clock-in to its clock-out (to now
// while its shift is going on). The pay is the daily list's run of the
// engine; the mark is missingStamps of the stamps as the log tells them.
TEST(StampExceptions, AnUnmarkedDayIsPaidNoLongerThanItsOwnShift) {
  const QDate first(2026, 7, 15), second(2026, 7, 16);
  const files::TimeBandSettings bands = payroll_support::shopBands();
  files::EmployeeRecord withBreak = payroll_support::employee(7, "青木", 0, 0, 1000, 2026);
  withBreak.breakStarts = {12.0 / 24, 0};
  withBreak.breakEnds = {13.0 / 24, 0};
  files::EmployeeRecord noBreak = withBreak;
  noBreak.breakStarts = {0, 0};
  noBreak.breakEnds = {0, 0};
  const std::vector<QDateTime> moments = {
      QDateTime(first, QTime(10, 0)),  QDateTime(first, QTime(20, 0)),  QDateTime(second, QTime(1, 0)),
      QDateTime(second, QTime(8, 0)),  QDateTime(second, QTime(12, 30)), QDateTime(second, QTime(20, 0)),
      QDateTime(second.addDays(1), QTime(3, 0)), QDateTime(second.addDays(1), QTime(9, 0)),
      QDateTime(second.addDays(3), QTime(0, 0))};

  QStringList failures;
  for (const Shift& a : kShifts)
    for (const Shift& b : kShifts)
      for (int present = 0; present < 256; ++present)
        for (const files::EmployeeRecord* e : {&noBreak, &withBreak})
          for (const QDateTime& now : moments) {
            // The presses made by now, in the order they were made.
            std::vector<std::pair<QDateTime, int>> presses;
            for (int shift = 0; shift < 2; ++shift) {
              const Shift& s = shift == 0 ? a : b;
              QDateTime at(shift == 0 ? first : second, QTime(0, 0));
              at = at.addSecs(s.times[0] * 60);
              for (int k = 0; k < 4; ++k) {
                if (k > 0) at = at.addSecs(((s.times[std::size_t(k)] - s.times[std::size_t(k - 1)] + 1440) % 1440) * 60);
                if (present & (1 << (shift * 4 + k)) && at <= now) presses.push_back({at, k});
              }
            }
            std::stable_sort(presses.begin(), presses.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            PressedDays filed;
            for (const auto& [when, k] : presses) filed.press(static_cast<files::StampKind>(k), when, *e);
            const LoggedStamps logged = LoggedStamps::build({{2026, 7, filed.log}});

            for (const auto& [date, day] : filed.days) {
              const DayStamps stamps = loggedDayStamps(day, logged, e->id, date);
              const auto next = filed.days.find(date.addDays(1));
              const Stamp nextIn = next == filed.days.end()
                                       ? Stamp{}
                                       : loggedDayStamps(next->second, logged, e->id, date.addDays(1))[ClockIn];
              if (missingStamps(stamps, date, now, nextIn).any()) continue;
              const DayStamps counted = stampsUpToNow(stamps, date, now, nextIn).stamps;
              const int shiftLength =
                  (counted[ClockOut].clockMinutes() - counted[ClockIn].clockMinutes() + 1440) % 1440;
              for (std::int16_t rounding : {0, 1, 2}) {
                const int paid = dailyPayOf(*e, bands, rounding, date, 0, stamps, now, nextIn).figures.work;
                if (paid <= shiftLength) continue;
                failures << QStringLiteral("%1 then %2, pressed %3, %4, rounding %5, now %6: %7 [%8] paid %9 min "
                                           "over a shift of %10 min, unmarked")
                                .arg(QString::fromUtf8(a.what), QString::fromUtf8(b.what))
                                .arg(pressedText(present))
                                .arg(e == &withBreak ? "fixed break" : "no break")
                                .arg(rounding)
                                .arg(now.toString(Qt::ISODate), date.toString(Qt::ISODate), stampsText(stamps))
                                .arg(paid)
                                .arg(shiftLength);
              }
            }
          }
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failing, the first: " << failures.value(0).toStdString();
}

namespace {

// The pay of a day its mark leaves unmarked, at every rounding, against the
// time from its clock-in to its clock-out: a line for each rounding that
// pays more, empty when none does.
QStringList paidBeyondTheShift(const files::EmployeeRecord& e, const DayStamps& stamps, const QDate& date,
                               const QDateTime& now) {
  QStringList out;
  if (missingStamps(stamps, date, now).any()) return out;
  const int shift = (stamps[ClockOut].clockMinutes() - stamps[ClockIn].clockMinutes() + 1440) % 1440;
  for (std::int16_t rounding : {0, 1, 2}) {
    const int paid = dailyPayOf(e, payroll_support::shopBands(), rounding, date, 0, stamps, now).figures.work;
    if (paid > shift)
      out << QStringLiteral("%1 rounding %2: paid %3 min over a shift of %4 min, unmarked")
                 .arg(stampsText(stamps))
                 .arg(rounding)
                 .arg(paid)
                 .arg(shift);
  }
  return out;
}

// The typing of one text into a card's cell, a key at a time as the window
// passes them, ended by a click on a cell of another day. A message ends it
// as it would at the window: the keys typed on go to the message box.
template <class Session>
void typeInto(Session& s, int gridRow, int gridCol, const QString& text, const ui::ScriptedDialogs& dialogs) {
  s.clickCell(gridRow, gridCol);
  const auto told = dialogs.log.size();
  for (const QChar c : text) {
    s.typeText(QString(c));
    if (dialogs.log.size() != told) return;
  }
  s.clickCell(gridRow + 10, kFirstStampColumn);
}

// What a refused typing must leave as it was: the day's eight cells and the
// period row's edited flags of the day.
struct TypedDay {
  std::array<QString, 8> cells;
  std::array<bool, 8> flags{};
  bool operator==(const TypedDay&) const = default;
};

// Every cell of a day of a timecard form typed with every hour 0..47 and
// minute 0..99, an hour cell and its minute cell apart and the two as one
// time in the hour cell ("930", "3000"): a time of day is taken as typed;
// anything else is refused with the message and leaves the day as it was.
// Either way every cell holds a time of day, and the day is marked or paid
// no longer than from its clock-in to its clock-out.
template <class Session, class Flags>
QStringList typedStampFailures(Session& s, int column, Flags flagsOf, const ui::ScriptedDialogs& dialogs,
                               const files::EmployeeRecord& e, const char* form) {
  QStringList failures;
  const int row = column + 1;
  auto dayNow = [&] {
    TypedDay d;
    for (int c = 0; c < 8; ++c) d.cells[std::size_t(c)] = s.cellText(column, c);
    d.flags = flagsOf();
    return d;
  };
  auto messages = [&] { return dialogs.log.size(); };  // the card asks nothing else here
  auto check = [&](const QString& what, int cell, const QString& typed, bool fits, int hour, int minute,
                   bool time) {
    const TypedDay before = dayNow();
    const auto told = messages();
    typeInto(s, row, kFirstStampColumn + cell, typed, dialogs);
    const TypedDay after = dayNow();
    const QString at = QStringLiteral("%1, day %2, cell %3 typed \"%4\" (%5)").arg(form).arg(column).arg(cell).arg(typed, what);
    if (fits) {
      if (messages() != told) failures << at + QStringLiteral(": a time of day was refused");
      const bool hourCell = cell % 2 == 0;
      const int want = hourCell ? hour : minute;
      if (stampCellValue(after.cells[std::size_t(cell)]) != want)
        failures << at + QStringLiteral(": the cell holds ") + after.cells[std::size_t(cell)];
      if (time && stampCellValue(after.cells[std::size_t(cell + 1)]) != minute)
        failures << at + QStringLiteral(": the minute cell holds ") + after.cells[std::size_t(cell + 1)];
    } else {
      // Refused as soon as no more digits can make it a time, naming what
      // was typed by then.
      const QString message = dialogs.log.empty() ? QString() : dialogs.log.back().text;
      const QString named = message.section(QStringLiteral("」"), 0, 0).mid(1);
      if (messages() != told + 1 || message != cardTexts::kNoTimeOfDay.arg(named) || !typed.startsWith(named) ||
          named.isEmpty())
        failures << at + QStringLiteral(": not refused with its message");
      if (after != before) failures << at + QStringLiteral(": the day changed");
    }
    DayStamps stamps;
    for (int k = 0; k < 4; ++k) {
      const int h = stampCellValue(after.cells[std::size_t(2 * k)]), m = stampCellValue(after.cells[std::size_t(2 * k + 1)]);
      if (!isTimeOfDay(h, m)) failures << at + QStringLiteral(": stamp %1 holds %2:%3").arg(k).arg(h).arg(m);
      stamps[std::size_t(k)] = Stamp{h, m, {}};
    }
    // The card's own mark and pay of the day (a day left as it was stays
    // as it was checked).
    if (after != before && !s.dayMissing(column).any()) {
      const int shift = (stamps[ClockOut].clockMinutes() - stamps[ClockIn].clockMinutes() + 1440) % 1440;
      const int paid = s.cardDayTimes()[std::size_t(column - 1)].work;
      if (paid > shift)
        failures << at + QStringLiteral(": %1 paid %2 min over a shift of %3 min, unmarked")
                             .arg(stampsText(stamps))
                             .arg(paid)
                             .arg(shift);
    }
    if (after != before) failures << paidBeyondTheShift(e, stamps, s.dayDate(column), presentMoment());
  };
  for (int k = 0; k < 4; ++k) {
    const QString hourHeld = s.cellText(column, 2 * k), minuteHeld = s.cellText(column, 2 * k + 1);
    for (int hour = 0; hour <= 47; ++hour)
      for (int minute = 0; minute <= 99; ++minute) {
        check(QStringLiteral("hour"), 2 * k, QString::number(hour), hour <= 23, hour, minute, false);
        check(QStringLiteral("minute"), 2 * k + 1, QString::number(minute), minute <= 59, hour, minute, false);
        check(QStringLiteral("time"), 2 * k, QString::number(hour) + QString::number(minute).rightJustified(2, QLatin1Char('0')),
              isTimeOfDay(hour, minute), hour, minute, true);
        if (failures.size() > 20) return failures;
        // The stamp as the day held it, typed back.
        typeInto(s, row, kFirstStampColumn + 2 * k, hourHeld, dialogs);
        typeInto(s, row, kFirstStampColumn + 2 * k + 1, minuteHeld, dialogs);
      }
  }
  return failures;
}

// A night's shift with stamp `varied` pressed at 0:00 + minute on the 16th,
// the other three at times around it; `present` says which of those three
// are pressed (bit k for stamp k).
struct MidnightShift {
  std::array<QDateTime, 4> moments;
  std::array<bool, 4> pressed{};
};
MidnightShift midnightShift(int varied, int minute, int present) {
  const QDate first(2026, 7, 15), second(2026, 7, 16);
  const auto at = [](const QDate& d, int h, int m) { return QDateTime(d, QTime(h, m, 12)); };
  static const std::array<std::array<int, 4>, 4> kTimes = {{
      {0, 3 * 60, 3 * 60 + 30, 6 * 60},          // 出勤 at midnight
      {20 * 60, 0, 1 * 60, 4 * 60},              // 外出 at midnight
      {20 * 60, 23 * 60, 0, 4 * 60},             // 再入 at midnight
      {18 * 60, 20 * 60, 20 * 60 + 30, 0},       // 退出 at midnight
  }};
  MidnightShift s;
  for (int k = 0; k < 4; ++k) {
    const int t = k == varied ? minute : kTimes[std::size_t(varied)][std::size_t(k)];
    const bool beforeMidnight = k < varied && t >= 12 * 60;
    s.moments[std::size_t(k)] = at(beforeMidnight ? first : second, t / 60, t % 60);
    s.pressed[std::size_t(k)] = k == varied || (present & (1 << k));
  }
  return s;
}

}  // namespace

// The rule for typed stamps, on both timecard forms: a typed stamp is a time
// of day or refused, so a typed day is marked or paid within its own shift.
TEST(StampExceptions, ATypedStampIsATimeOfDayOnBothCards) {
  using timecard_support::kMainShop;
  const files::EmployeeRecord e = payroll_support::employee(7, "青木", 0, 0, 1000, 2007);
  const int column = 4;  // 山田 花子's 9:00–18:00 of 4 June 2007
  {
    timecard_support::PayRoot root;
    ui::ScriptedDialogs dialogs;
    TimecardSession::Setup setup;
    setup.folder = root.folder;
    setup.deptNames = {kMainShop, timecard_support::kBranch};
    setup.today = QDate(2007, 6, 10);
    TimecardSession s(setup, dialogs);
    s.open();
    ASSERT_EQ(s.cellText(column, 0), "9");
    auto flags = [&] { return s.period().rows[std::size_t(s.period().rowOf(1))].day(column).editedFlags; };
    const QStringList failures = typedStampFailures(s, column, flags, dialogs, e, "タイムカード");
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failing, the first: " << failures.value(0).toStdString();
  }
  {
    timecard2_support::Form f;
    Timecard2Session& s = f.open(f.rowOf(1));
    ASSERT_EQ(s.cellText(column, 0), "9");
    auto flags = [&] { return f.period.rows[std::size_t(f.rowOf(1))].day(column).editedFlags; };
    const QStringList failures = typedStampFailures(s, column, flags, f.dialogs, e, "第2タイムカード");
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failing, the first: " << failures.value(0).toStdString();
  }
}

// The rule for stored stamps: a month file (a foreign or an old one) may
// hold any value. A day with a stamp that is no time of day is marked
// "時刻の範囲外" whatever else it holds; every day is either marked or paid
// no longer than from its clock-in to its clock-out, the pay reading each
// stamp as it stands.
TEST(StampExceptions, AStoredStampOfAnyValueIsMarkedOrPaidWithinItsShift) {
  const QDate date(2026, 7, 15);
  const QDateTime now(date.addDays(3), QTime(9, 0));
  const files::EmployeeRecord e = payroll_support::employee(7, "青木", 0, 0, 1000, 2026);
  const DayStamps days[] = {stamps(9, 0, 12, 0, 13, 0, 18, 0), stamps(9, 0, 0, 0, 0, 0, 18, 0),
                            stamps(22, 0, 1, 0, 1, 30, 6, 0), stamps(17, 0, 0, 0, 0, 0, 2, 0)};
  QStringList failures;
  for (const DayStamps& base : days)
    for (int k = 0; k < 4; ++k)
      for (int hour = -1; hour <= 47; ++hour)
        for (int minute = -1; minute <= 99; ++minute) {
          files::AttendanceDay stored;
          DayStamps typed = base;
          typed[std::size_t(k)] = Stamp{hour, minute, {}};
          put(stored, typed);
          const DayStamps read = stampedTimes(stored);
          const MissingStamps m = missingStamps(read, date, now);
          bool outside = false;
          for (const Stamp& x : read) outside = outside || !isTimeOfDay(x.hour, x.minute);
          if (m.outOfRange != outside)
            failures << stampsText(read) + (outside ? QStringLiteral(": outside the clock, not named")
                                                   : QStringLiteral(": named outside the clock"));
          if (outside && !m.captions().contains(exceptionTexts::kOutOfRange))
            failures << stampsText(read) + QStringLiteral(": 時刻の範囲外 not in ") + m.captions();
          failures << paidBeyondTheShift(e, read, date, now);
        }
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failing, the first: " << failures.value(0).toStdString();
}

// A press at 0:00 the log holds is read as the same press at 0:01 is, for
// every stamp, on days that pair and days that do not, at moments during
// and after the shift: the same mark, the same shift going on (at work or
// out) in the day's list, and on a day neither marks the same work and
// outing but for the one minute.
TEST(StampExceptions, APressAtMidnightReadsAsOneAMinuteLater) {
  const files::TimeBandSettings bands = payroll_support::shopBands();
  const files::EmployeeRecord e = payroll_support::employee(7, "青木", 0, 0, 1000, 2026);
  const QDate first(2026, 7, 15), second(2026, 7, 16);
  const std::vector<QDateTime> moments = {
      QDateTime(first, QTime(19, 0)),  QDateTime(first, QTime(21, 0)),  QDateTime(first, QTime(23, 30)),
      QDateTime(second, QTime(0, 30)), QDateTime(second, QTime(2, 0)),  QDateTime(second, QTime(3, 0)),
      QDateTime(second, QTime(3, 45)), QDateTime(second, QTime(5, 0)),  QDateTime(second, QTime(7, 0)),
      QDateTime(second, QTime(18, 0)), QDateTime(second.addDays(2), QTime(9, 0))};
  const auto pressedBy = [&](const MidnightShift& s, const QDateTime& now) {
    std::vector<std::pair<QDateTime, int>> presses;
    for (int k = 0; k < 4; ++k)
      if (s.pressed[std::size_t(k)] && s.moments[std::size_t(k)] <= now) presses.push_back({s.moments[std::size_t(k)], k});
    std::stable_sort(presses.begin(), presses.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    PressedDays filed;
    for (const auto& [when, k] : presses) filed.press(static_cast<files::StampKind>(k), when, e);
    return filed;
  };
  struct Read {
    MissingStamps missing;
    ShiftState shift = ShiftState::Closed;
    int work = 0, outing = 0;
    DayStamps stamps;
  };
  const auto readDay = [&](const PressedDays& filed, const QDate& date, const QDateTime& now) {
    const LoggedStamps logged = LoggedStamps::build({{2026, 7, filed.log}});
    Read r;
    const auto day = filed.days.find(date);
    if (day == filed.days.end()) return r;
    r.stamps = loggedDayStamps(day->second, logged, e.id, date);
    const auto next = filed.days.find(date.addDays(1));
    const Stamp nextIn =
        next == filed.days.end() ? Stamp{} : loggedDayStamps(next->second, logged, e.id, date.addDays(1))[ClockIn];
    r.missing = missingStamps(r.stamps, date, now, nextIn);
    const DailyPay pay = dailyPayOf(e, bands, 0, date, 0, r.stamps, now, nextIn);
    r.shift = pay.shift;
    r.work = pay.figures.work;
    r.outing = pay.figures.outing;
    return r;
  };

  QStringList failures;
  int compared = 0;
  for (int varied = 0; varied < 4; ++varied)
    for (int present = 0; present < 16; ++present) {
      if (present & (1 << varied)) continue;
      const MidnightShift atZero = midnightShift(varied, 0, present), atOne = midnightShift(varied, 1, present);
      for (const QDateTime& now : moments) {
        const PressedDays zero = pressedBy(atZero, now), one = pressedBy(atOne, now);
        for (const QDate& date : {first, second}) {
          const Read a = readDay(zero, date, now), b = readDay(one, date, now);
          ++compared;
          const bool same = a.missing == b.missing && a.shift == b.shift &&
                            (a.missing.any() || (std::abs(a.work - b.work) <= 1 && std::abs(a.outing - b.outing) <= 1));
          if (same) continue;
          QStringList names;
          for (int k = 0; k < 4; ++k)
            if (atZero.pressed[std::size_t(k)]) names << files::stampCaption(static_cast<files::StampKind>(k));
          failures << QStringLiteral("%1 at 0:00 (pressed %2), now %3, day %4: [%5] marked \"%6\", shift %7, work %8, "
                                     "outing %9; at 0:01 [%10] marked \"%11\", shift %12, work %13, outing %14")
                          .arg(files::stampCaption(static_cast<files::StampKind>(varied)), names.join(QLatin1Char(' ')),
                               now.toString(Qt::ISODate), date.toString(Qt::ISODate), stampsText(a.stamps),
                               a.missing.captions())
                          .arg(int(a.shift))
                          .arg(a.work)
                          .arg(a.outing)
                          .arg(stampsText(b.stamps), b.missing.captions())
                          .arg(int(b.shift))
                          .arg(b.work)
                          .arg(b.outing);
        }
      }
    }
  EXPECT_GT(compared, 0);
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failing of " << compared << ", the first: "
                                  << failures.value(0).toStdString();
}

// The shop's go-out at 0:00 during a 22:00 shift, looked at 3:00 while the
// outing goes on: no mark, 外出中 in the day's list, and the work up to the
// go-out only (two hours), as its 0:01 control counts two hours and a minute.
TEST(StampExceptions, AGoOutAtMidnightIsAnOutingGoingOn) {
  const files::EmployeeRecord e = payroll_support::employee(7, "青木", 0, 0, 1640, 2026);
  const QDate day(2026, 7, 15);
  const QDateTime now(day.addDays(1), QTime(3, 0));
  for (int minute : {0, 1}) {
    SCOPED_TRACE(minute);
    PressedDays filed;
    filed.press(files::StampKind::ClockIn, QDateTime(day, QTime(22, 0)), e);
    filed.press(files::StampKind::GoOut, QDateTime(day.addDays(1), QTime(0, minute)), e);
    const LoggedStamps logged = LoggedStamps::build({{2026, 7, filed.log}});
    const DayStamps s = loggedDayStamps(filed.days.at(day), logged, e.id, day);
    EXPECT_FALSE(missingStamps(s, day, now).any()) << stampsText(s).toStdString();
    const DailyPay pay = dailyPayOf(e, payroll_support::shopBands(), 0, day, 0, s, now);
    EXPECT_EQ(pay.shift, ShiftState::OnOuting);
    EXPECT_EQ(pay.figures.work, 120 + minute);
    EXPECT_EQ(pay.figures.outing, 180 - minute);
  }
}
