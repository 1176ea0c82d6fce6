// The time clock without its window: the stamp rules, the stamps of a
// department's staff through a set clock (the day rule, nights past midnight
// and past the end of a month, forgotten stamps, overwriting, the fixed
// break), the department selection, the clock's turn of the month, and what
// happens with damaged files, failed writes and IDs the month file cannot
// hold.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/attendance.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/holidaymonth.h"
#include "files/stamplog.h"
#include "files/clock.h"
#include "files/stamprules.h"
#include "clock/timeclock.h"
#include "files/closingdays.h"
#include "pay/dailypaylist.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "pay/stampexceptions.h"
#include "pay/stamphistory.h"
#include "pay/timecardsession.h"
#include "payroll_support.h"
#include "pay/timecardperiod.h"
#include "ui/exportflow.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

using namespace kotori;
using namespace kotori::files;
using namespace kotori::clock;
using Answer = ui::Dialogs::Answer;
using Result = TimeClock::StampResult;

namespace {

constexpr StampKind In = StampKind::ClockIn;
constexpr StampKind Out = StampKind::GoOut;
constexpr StampKind Back = StampKind::BackIn;
constexpr StampKind Leave = StampKind::ClockOut;

QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi, 17)); }

double frac(int h, int m) { return (h * 60 + m) / 1440.0; }

EmployeeRecord employee(const QString& name, std::int32_t id, const QString& number, bool retired = false) {
  EmployeeRecord e;
  e.name = name;
  e.id = id;
  e.text(EmployeeNumber) = number;
  e.retired = retired ? 1 : 0;
  return e;
}

// Four employees: 山田 with a lunch break, 佐藤 retired, 鈴木 without a break,
// 高橋 with a break in the night.
std::vector<EmployeeRecord> staff() {
  EmployeeRecord yamada = employee(QStringLiteral("山田"), 2, QStringLiteral("001"));
  yamada.breakStarts = {frac(12, 0), frac(15, 0)};
  yamada.breakEnds = {frac(13, 0), frac(15, 15)};
  EmployeeRecord takahashi = employee(QStringLiteral("高橋"), 8, QStringLiteral("004"));
  takahashi.breakStarts = {frac(2, 0), 0};
  takahashi.breakEnds = {frac(2, 30), 0};
  return {yamada, employee(QStringLiteral("佐藤"), 4, QStringLiteral("002"), true),
          employee(QStringLiteral("鈴木"), 6, QStringLiteral("003")), takahashi};
}

constexpr int kYamada = 0, kSato = 1, kSuzuki = 2, kTakahashi = 3;

// A data folder with the department 本店 and its staff, the shared state, a
// set clock and scripted dialogs.
struct Shop {
  QTemporaryDir base;
  SharedState shared;
  ui::ScriptedDialogs dialogs;
  SetClock clock;
  std::unique_ptr<TimeClock> tc;
  const QString dept = QStringLiteral("本店");

  explicit Shop(const std::vector<EmployeeRecord>& employees = staff()) {
    shared.folder = DataFolder(base.path());
    shared.folder.ensureTree();
    shared.folder.ensureDeptFolder(dept);
    DeptRecord r;
    r.name = dept;
    r.id = 3;
    shared.depts.records.push_back(r);
    buildSharedLists(shared.depts);
    EmployeeTable table;
    table.employees = employees;
    writeEmployees(shared.folder, dept, table);
    tc = std::make_unique<TimeClock>(shared, dialogs, clock);
  }

  void open(const QDateTime& when) {
    clock.set(when);
    tc->setWorkMonthToToday();
    tc->selectDepartment(0);
  }
  QString sif(int y, int m) const { return attendancePath(shared.folder, dept, y, m); }
  QString kiroku(int y, int m) const { return stampLogPath(shared.folder, dept, y, m); }
  AttendanceMonth month(int y, int m) const {
    AttendanceMonth out;
    readAttendanceMonth(sif(y, m), out);
    return out;
  }
  StampLog log(int y, int m) const {
    StampLog out;
    readStampLog(kiroku(y, m), out);
    return out;
  }
  // Queues the answers and stamps.
  Result press(const QDateTime& when, StampKind kind, std::vector<Answer> answers = {}, int who = kSuzuki) {
    clock.set(when);
    for (Answer a : answers) dialogs.answer(a);
    return tc->stamp(kind, who);
  }
};

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// (day, kind, hour, minute) of every stamp cell holding a time in a row.
using Stamp = std::tuple<int, int, int, int>;
std::set<Stamp> stampsOf(const AttendanceRow& row) {
  std::set<Stamp> out;
  for (int d = 1; d <= kAttendanceDays; ++d)
    for (int k = 0; k < 4; ++k) {
      const auto kind = static_cast<StampKind>(k);
      if (row.day(d).holdsStamp(kind))
        out.insert({d, k, row.day(d).stampHour(kind), row.day(d).stampMinute(kind)});
    }
  return out;
}

QStringList questionsAsked(const ui::ScriptedDialogs& d) {
  QStringList out;
  for (const auto& c : d.messages())
    if (c.buttons == ui::Dialogs::Buttons::YesNo) out << c.text;
  return out;
}

QStringList otherMessages(const ui::ScriptedDialogs& d) {
  QStringList out;
  for (const auto& c : d.messages())
    if (c.buttons != ui::Dialogs::Buttons::YesNo) out << c.text;
  return out;
}

// While it lives, no file of the process grows beyond limit bytes (0: no
// limit): a write beyond it fails instead of ending the process.
constexpr rlim_t kSizeLimit = 150 * 1024;
struct FileSizeLimit {
  rlimit old{};
  bool set = false;
  explicit FileSizeLimit(rlim_t limit) {
    if (!limit) return;
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit l = old;
    l.rlim_cur = limit;
    set = setrlimit(RLIMIT_FSIZE, &l) == 0;
  }
  ~FileSizeLimit() {
    if (set) setrlimit(RLIMIT_FSIZE, &old);
  }
};

const QString kGoOutQ = forgottenStampQuestion(Out);
const QString kBackInQ = forgottenStampQuestion(Back);
const QString kLeaveQ = forgottenStampQuestion(Leave);

// The overwrite question over the stored stamp "day caption time".
QString overwriteQ(const char* stored) { return kOverwriteQuestion + QLatin1Char('\n') + QString::fromUtf8(stored); }
// The question of a clock set back: the last press, the day the stamp would go to, its caption.
QString clockBackQ(const char* last, const char* day, const char* caption) {
  return kClockWentBack.arg(QString::fromUtf8(last), QString::fromUtf8(day), QString::fromUtf8(caption));
}

}  // namespace

// ------------------------------------------------------------ the rules

TEST(StampRules, StatesWarningsAndCaptions) {
  struct Case {
    StampKind kind;
    int readState;
    bool expected;
  };
  const Case cases[] = {
      {In, 0, true},    {In, 1, true},    {In, 2, true},    {In, 3, true},
      {Out, 0, false},  {Out, 1, true},   {Out, 2, false},  {Out, 3, false},
      {Back, 0, false}, {Back, 1, false}, {Back, 2, true},  {Back, 3, false},
      {Leave, 0, false}, {Leave, 1, true}, {Leave, 2, false}, {Leave, 3, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isExpectedState(c.kind, c.readState), c.expected) << int(c.kind) << " after " << c.readState;

  EXPECT_EQ(stateAfter(In), 1);
  EXPECT_EQ(stateAfter(Out), 2);
  EXPECT_EQ(stateAfter(Back), 3);
  EXPECT_EQ(stateAfter(Leave), 0);
  EXPECT_EQ(QStringList({stampCaption(In), stampCaption(Out), stampCaption(Back), stampCaption(Leave)}),
            QStringList({"出勤", "外出", "再入", "退出"}));
  EXPECT_TRUE(forgottenStampQuestion(In).isEmpty());
  EXPECT_EQ(kGoOutQ, QStringLiteral("出勤の打刻忘れです。タイムカードの日付に注意してください。このまま処理を続けますか？"));
  EXPECT_EQ(kBackInQ, QStringLiteral("退出の打刻忘れです。このまま処理を続けますか？"));
  EXPECT_EQ(kLeaveQ, QStringLiteral(
                         "出勤または再入の打刻忘れです。タイムカードの日付に注意してください。このまま処理を続けますか？"));

  EXPECT_TRUE(belongsToPreviousDay(22 * 60, 6 * 60));
  EXPECT_FALSE(belongsToPreviousDay(9 * 60, 9 * 60));  // the same minute is today
  EXPECT_FALSE(belongsToPreviousDay(0, 0));             // a row that never clocked in
}

TEST(StampRules, FixedBreakOnClockOut) {
  const auto hm = [](int h, int m) { return h * 60 + m; };
  struct Case {
    const char* name;
    int start, end;
    bool overnight;
    std::array<double, 2> starts, ends;
    std::optional<FixedBreak> expected;
  };
  const std::array<double, 2> lunch{frac(12, 0), 0}, lunchEnd{frac(13, 0), 0};
  const Case cases[] = {
      {"the whole break inside", hm(9, 0), hm(18, 0), false, lunch, lunchEnd, FixedBreak{hm(12, 0), hm(13, 0)}},
      {"the shift starts in the break", hm(12, 30), hm(18, 0), false, lunch, lunchEnd, FixedBreak{hm(12, 30), hm(13, 0)}},
      {"the shift ends in the break", hm(9, 0), hm(12, 30), false, lunch, lunchEnd, FixedBreak{hm(12, 0), hm(12, 30)}},
      {"the shift starts at the break's end", hm(13, 0), hm(18, 0), false, lunch, lunchEnd, std::nullopt},
      {"the shift is the break", hm(12, 0), hm(13, 0), false, lunch, lunchEnd, std::nullopt},
      {"only the first break that fits", hm(9, 0), hm(18, 0), false, {frac(12, 0), frac(15, 0)},
       {frac(13, 0), frac(15, 15)}, FixedBreak{hm(12, 0), hm(13, 0)}},
      {"break 1 when break 0 lies outside", hm(14, 0), hm(18, 0), false, {frac(12, 0), frac(15, 0)},
       {frac(13, 0), frac(15, 15)}, FixedBreak{hm(15, 0), hm(15, 15)}},
      {"no end: the clock-out", hm(9, 0), hm(18, 0), false, lunch, {0, 0}, FixedBreak{hm(12, 0), hm(18, 0)}},
      {"no start: the shift start", hm(9, 0), hm(18, 0), false, {0, 0}, lunchEnd, FixedBreak{hm(9, 0), hm(13, 0)}},
      {"no break set", hm(9, 0), hm(18, 0), false, {0, 0}, {0, 0}, std::nullopt},
      {"negative values are not set", hm(9, 0), hm(18, 0), false, {-0.5, -1}, {-0.25, 0}, std::nullopt},
      {"night break inside", hm(22, 0), hm(6, 0), true, {frac(2, 0), 0}, {frac(2, 30), 0},
       FixedBreak{hm(2, 0), hm(2, 30)}},
      {"a day break in a night shift", hm(22, 0), hm(6, 0), true, lunch, lunchEnd, std::nullopt},
      {"night break past the clock-out", hm(22, 0), hm(6, 0), true, {frac(5, 30), 0}, {frac(6, 30), 0},
       FixedBreak{hm(5, 30), hm(6, 0)}},
      {"night break before the clock-in", hm(22, 0), hm(6, 0), true, {frac(21, 30), 0}, {frac(22, 30), 0},
       FixedBreak{hm(22, 0), hm(22, 30)}},
      {"an unset end is not midnight in a night shift", hm(22, 0), hm(6, 0), true, {frac(2, 0), 0}, {0, 0},
       FixedBreak{hm(2, 0), hm(6, 0)}},
      // Stored Doubles are compared in rounded minutes: 12:00 stored a hair early is 12:00.
      {"a stored time a hair off its minute", hm(12, 0), hm(18, 0), false, {frac(12, 0) - 1e-9, 0},
       {frac(13, 0), 0}, FixedBreak{hm(12, 0), hm(13, 0)}},
  };
  for (const Case& c : cases) {
    const auto got = fixedBreak(c.start, c.end, c.overnight, c.starts, c.ends);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// ------------------------------------------------------------ stamps

namespace {

struct Press {
  QDateTime when;
  StampKind kind;
  std::vector<Answer> answers = {};
  Result result = Result::Done;
  bool tick = true;  // the clock ticked between the last press and this one
};

struct Cell {
  int year, month, day;
  StampKind kind;
  int hour, minute;
};

struct RowState {
  int year, month, state;
};

struct LogCount {
  int year, month, count;
  int lastDay = 0, lastHour = 0, lastMinute = 0, lastKind = 0;  // of the last entry; lastDay 0: not checked
};

struct StampCase {
  const char* name;
  int who;
  std::vector<Press> presses;
  std::vector<Cell> cells;      // every stamp in the employee's rows of these months
  std::vector<RowState> states; // the months' rows of the employee; listed months have no other stamps
  QStringList questions;
  std::vector<LogCount> logs;
  std::function<void(Shop&)> before = {};
  std::function<void(Shop&)> after = {};
  std::optional<QDateTime> opened = std::nullopt;  // default: the first press
};

// Runs the presses of a case in a shop of its own and checks the questions,
// the messages, the employee's stamps and states and the logs.
void runStampCase(const StampCase& c) {
  SCOPED_TRACE(c.name);
  Shop shop;
  shop.open(c.opened.value_or(c.presses.front().when));
  if (c.before) c.before(shop);
  for (std::size_t i = 0; i < c.presses.size(); ++i) {
    const Press& p = c.presses[i];
    shop.clock.set(p.when);
    if (p.tick) shop.tc->followCurrentMonth();
    EXPECT_EQ(shop.press(p.when, p.kind, p.answers, c.who), p.result) << "press " << i;
  }
  EXPECT_EQ(questionsAsked(shop.dialogs), c.questions);
  EXPECT_EQ(shop.dialogs.unusedAnswers(), 0);
  for (const auto& m : shop.dialogs.messages())
    if (m.buttons == ui::Dialogs::Buttons::YesNo) { EXPECT_TRUE(m.scripted) << m.describe().toStdString(); }
  // Besides the questions, only "処理を実行しました。" after each stamp made.
  const auto done = std::count_if(c.presses.begin(), c.presses.end(), [](const Press& p) { return p.result == Result::Done; });
  EXPECT_EQ(otherMessages(shop.dialogs), QStringList(QList<QString>(done, kStampDone)));

  // Every month named: exactly the expected stamps in the employee's row,
  // nothing in anyone else's.
  std::set<std::pair<int, int>> months;
  for (const Cell& cell : c.cells) months.insert({cell.year, cell.month});
  for (const RowState& st : c.states) months.insert({st.year, st.month});
  const std::int32_t id = staff()[static_cast<std::size_t>(c.who)].id;
  for (const auto& [y, m] : months) {
    SCOPED_TRACE(QStringLiteral("%1-%2").arg(y).arg(m).toStdString());
    const AttendanceMonth month = shop.month(y, m);
    const auto row = month.rowOf(id);
    std::set<Stamp> expected;
    for (const Cell& cell : c.cells)
      if (cell.year == y && cell.month == m) expected.insert({cell.day, int(cell.kind), cell.hour, cell.minute});
    // Showing the department writes no month: one that no stamp reached
    // has no file.
    if (!row && expected.empty() && !QFileInfo::exists(shop.sif(y, m))) continue;
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(stampsOf(month.rows[static_cast<std::size_t>(*row)]), expected);
    for (const RowState& st : c.states)
      if (st.year == y && st.month == m) { EXPECT_EQ(month.rows[static_cast<std::size_t>(*row)].stampState, st.state); }
    for (const AttendanceRow& other : month.rows)
      if (other.employeeId != id) { EXPECT_TRUE(stampsOf(other).empty()) << "row of " << other.employeeId; }
  }
  for (const LogCount& l : c.logs) {
    const StampLog log = shop.log(l.year, l.month);
    EXPECT_EQ(log.count(), l.count) << "log " << l.year << "-" << l.month;
    if (l.lastDay && log.count()) {
      const StampLogEntry& e = log.entries.back();
      EXPECT_EQ(std::make_tuple(e.employeeId, e.day, e.hour, e.minute, e.kind),
                std::make_tuple(id, l.lastDay, l.lastHour, l.lastMinute, l.lastKind));
    }
  }
  if (c.after) c.after(shop);
}

}  // namespace

TEST(TimeClockStamps, DayRuleNightsMonthEndsWarningsAndBreaks) {
  const StampCase cases[] = {
      {"a night shift within the month goes to the day it began", kSuzuki,
       {{at(2007, 6, 10, 22, 0), In}, {at(2007, 6, 11, 6, 0), Leave}},
       {{2007, 6, 10, In, 22, 0}, {2007, 6, 10, Leave, 6, 0}},
       {{2007, 6, 0}},
       {},
       {{2007, 6, 2, 11, 6, 0, 3}}},
      {"出勤 twice: Yes replaces the clock-in and the shift start", kSuzuki,
       {{at(2007, 6, 15, 9, 0), In}, {at(2007, 6, 15, 9, 5), In, {Answer::Yes}},
        {at(2007, 6, 15, 9, 3), Out, {Answer::Yes}}},
       {{2007, 6, 15, In, 9, 5}, {2007, 6, 14, Out, 9, 3}},
       {{2007, 6, 2}},
       {overwriteQ("2007年6月15日 出勤 9:00"), clockBackQ("2007年6月15日 9:05", "2007年6月14日", "外出")},
       {{2007, 6, 3}}},
      {"出勤 twice: No leaves everything and logs nothing", kSuzuki,
       {{at(2007, 6, 15, 9, 0), In}, {at(2007, 6, 15, 9, 5), In, {Answer::No}, Result::Declined},
        {at(2007, 6, 15, 9, 3), Out}},
       {{2007, 6, 15, In, 9, 0}, {2007, 6, 15, Out, 9, 3}},
       {{2007, 6, 2}},
       {overwriteQ("2007年6月15日 出勤 9:00")},
       {{2007, 6, 2}}},
      {"a stamp in the minute of the clock-in goes to today", kSuzuki,
       {{at(2007, 6, 14, 9, 0), In}, {at(2007, 6, 15, 9, 0), Out}},
       {{2007, 6, 14, In, 9, 0}, {2007, 6, 15, Out, 9, 0}},
       {{2007, 6, 2}},
       {},
       {{2007, 6, 2}}},
      {"a clock-in at 00:00 is a stored stamp (the log holds the press): another asks before replacing it",
       kSuzuki,
       {{at(2007, 6, 15, 0, 0), In}, {at(2007, 6, 15, 0, 0), In, {Answer::Yes}},
        {at(2007, 6, 15, 8, 0), In, {Answer::Yes}}},
       {{2007, 6, 15, In, 8, 0}},
       {{2007, 6, 1}},
       {overwriteQ("2007年6月15日 出勤 0:00"), overwriteQ("2007年6月15日 出勤 0:00")},
       {{2007, 6, 3}}},
      {"after a forgotten clock-in, 外出 goes to the day of the old shift", kSuzuki,
       {{at(2007, 6, 14, 9, 0), In}, {at(2007, 6, 14, 18, 0), Leave}, {at(2007, 6, 15, 8, 30), Out, {Answer::Yes}}},
       {{2007, 6, 14, In, 9, 0}, {2007, 6, 14, Leave, 18, 0}, {2007, 6, 14, Out, 8, 30}},
       {{2007, 6, 2}},
       {kGoOutQ},
       {{2007, 6, 3}}},
      {"再入 while clocked in asks, Yes writes", kSuzuki,
       {{at(2007, 6, 15, 9, 0), In}, {at(2007, 6, 15, 10, 0), Back, {Answer::Yes}}},
       {{2007, 6, 15, In, 9, 0}, {2007, 6, 15, Back, 10, 0}},
       {{2007, 6, 3}},
       {kBackInQ},
       {{2007, 6, 2}}},
      {"退出 without a clock-in asks, Yes writes", kSuzuki,
       {{at(2007, 6, 15, 18, 0), Leave, {Answer::Yes}}},
       {{2007, 6, 15, Leave, 18, 0}},
       {{2007, 6, 0}},
       {kLeaveQ},
       {{2007, 6, 1}}},
      {"退出 after 外出 asks", kSuzuki,
       {{at(2007, 6, 15, 9, 0), In}, {at(2007, 6, 15, 12, 0), Out}, {at(2007, 6, 15, 18, 0), Leave, {Answer::Yes}}},
       {{2007, 6, 15, In, 9, 0}, {2007, 6, 15, Out, 12, 0}, {2007, 6, 15, Leave, 18, 0}},
       {{2007, 6, 0}},
       {kLeaveQ},
       {{2007, 6, 3}}},
      {"No to a warning writes and logs nothing", kSuzuki,
       {{at(2007, 6, 15, 18, 0), Leave, {Answer::No}, Result::Declined}},
       {},
       {{2007, 6, 0}},
       {kLeaveQ},
       {{2007, 6, 0}}},
      {"the fixed break replaces the stamped outing", kYamada,
       {{at(2007, 6, 15, 9, 0), In}, {at(2007, 6, 15, 13, 10), Out}, {at(2007, 6, 15, 13, 50), Back},
        {at(2007, 6, 15, 18, 0), Leave}},
       {{2007, 6, 15, In, 9, 0}, {2007, 6, 15, Out, 12, 0}, {2007, 6, 15, Back, 13, 0}, {2007, 6, 15, Leave, 18, 0}},
       {{2007, 6, 0}},
       {},
       {{2007, 6, 4}}},
      {"a night into a leap-year March goes to 29 February with its break", kTakahashi,
       {{at(2008, 2, 29, 22, 0), In}, {at(2008, 3, 1, 6, 0), Leave}},
       {{2008, 2, 29, In, 22, 0}, {2008, 2, 29, Out, 2, 0}, {2008, 2, 29, Back, 2, 30}, {2008, 2, 29, Leave, 6, 0}},
       {{2008, 2, 0}, {2008, 3, 0}},
       {},
       {{2008, 2, 1}, {2008, 3, 1, 1, 6, 0, 3}}},
      {"the same night in 2007 goes to 28 February", kSuzuki,
       {{at(2007, 2, 28, 22, 0), In}, {at(2007, 3, 1, 6, 0), Leave}},
       {{2007, 2, 28, In, 22, 0}, {2007, 2, 28, Leave, 6, 0}},
       {{2007, 2, 0}, {2007, 3, 0}},
       {},
       {{2007, 3, 1}}},
      {"New Year's night goes to 31 December of the year before", kSuzuki,
       {{at(2007, 12, 31, 22, 0), In}, {at(2008, 1, 1, 5, 0), Leave}},
       {{2007, 12, 31, In, 22, 0}, {2007, 12, 31, Leave, 5, 0}},
       {{2007, 12, 0}, {2008, 1, 0}},
       {},
       {{2007, 12, 1}, {2008, 1, 1, 1, 5, 0, 3}}},
      {"a night across the month end, press by press", kTakahashi,
       {{at(2007, 6, 30, 22, 0), In}, {at(2007, 7, 1, 2, 0), Out}, {at(2007, 7, 1, 3, 0), Back},
        {at(2007, 7, 1, 6, 0), Leave}},
       {{2007, 6, 30, In, 22, 0}, {2007, 6, 30, Out, 2, 0}, {2007, 6, 30, Back, 2, 30}, {2007, 6, 30, Leave, 6, 0}},
       {{2007, 6, 0}, {2007, 7, 0}},
       {},
       {{2007, 6, 1}, {2007, 7, 3}}},
      {"the first stamp of a month after a closed shift goes to today", kSuzuki,
       {{at(2007, 6, 30, 9, 0), In}, {at(2007, 6, 30, 18, 0), Leave}, {at(2007, 7, 1, 10, 0), Out, {Answer::Yes}}},
       {{2007, 6, 30, In, 9, 0}, {2007, 6, 30, Leave, 18, 0}, {2007, 7, 1, Out, 10, 0}},
       {{2007, 6, 0}, {2007, 7, 2}},
       {kGoOutQ},
       {{2007, 6, 2}, {2007, 7, 1}}},
      {"on the 1st an open shift of the month does not look back", kSuzuki,
       {{at(2007, 7, 1, 9, 0), In}, {at(2007, 7, 1, 12, 0), Out}},
       {{2007, 7, 1, In, 9, 0}, {2007, 7, 1, Out, 12, 0}},
       {{2007, 7, 2}},
       {},
       {{2007, 7, 2}},
       [](Shop& s) { put(s.sif(2007, 6), "damaged\r\n"); },
       [](Shop& s) {
         EXPECT_EQ(fileBytes(s.sif(2007, 6)), QByteArray("damaged\r\n"));
         EXPECT_EQ(otherMessages(s.dialogs), QStringList({kStampDone, kStampDone}));
       }},
      {"on the 1st a stamp before the row's clock-in goes to the month before, in a row of its own", kSuzuki,
       {{at(2007, 7, 1, 9, 0), In}, {at(2007, 7, 1, 8, 0), Out, {Answer::Yes}}},
       {{2007, 7, 1, In, 9, 0}, {2007, 6, 30, Out, 8, 0}},
       {{2007, 6, 2}, {2007, 7, 1}},
       {clockBackQ("2007年7月1日 9:00", "2007年6月30日", "外出")},
       {{2007, 7, 2}},
       {},
       [](Shop& s) {
         const AttendanceMonth june = s.month(2007, 6);
         ASSERT_EQ(june.count(), 1);
         EXPECT_EQ(june.rows[0].employeeId, 6);
       }},
      {"in the month before a 外出 pressed at 0:00 is stored as one at 0:30 is", kSuzuki,
       {{at(2007, 6, 30, 22, 0), In}, {at(2007, 7, 1, 0, 0), Out},
        {at(2007, 7, 1, 0, 30), Out, {Answer::Yes, Answer::Yes}},
        {at(2007, 7, 1, 0, 45), Out, {Answer::Yes, Answer::Yes}}},
       {{2007, 6, 30, In, 22, 0}, {2007, 6, 30, Out, 0, 45}},
       {{2007, 6, 2}, {2007, 7, 0}},
       {kGoOutQ, overwriteQ("2007年6月30日 外出 0:00"), kGoOutQ, overwriteQ("2007年6月30日 外出 0:30")},
       {{2007, 7, 3}}},
      {"No in the month before keeps its file and logs nothing", kSuzuki,
       {{at(2007, 6, 30, 22, 0), In}, {at(2007, 7, 1, 1, 0), Out},
        {at(2007, 7, 1, 1, 30), Out, {Answer::Yes, Answer::No}, Result::Declined}},
       {{2007, 6, 30, In, 22, 0}, {2007, 6, 30, Out, 1, 0}},
       {{2007, 6, 2}},
       {kGoOutQ, overwriteQ("2007年6月30日 外出 1:00")},
       {{2007, 7, 1}}},
      {"再入 in a shift of the month before that is clocked in", kSuzuki,
       {{at(2007, 6, 30, 22, 0), In}, {at(2007, 7, 1, 1, 0), Back, {Answer::Yes}}},
       {{2007, 6, 30, In, 22, 0}, {2007, 6, 30, Back, 1, 0}},
       {{2007, 6, 3}, {2007, 7, 0}},
       {kBackInQ},
       {{2007, 7, 1}}},
      // The clock ran an hour fast at the clock-in and was put right: the
      // stamp is earlier than the clock-in, which would give it to the day
      // before.
      {"a clock set back: 外出 says so and asks, No files nothing", kSuzuki,
       {{at(2008, 1, 14, 9, 0), In}, {at(2008, 1, 14, 17, 0), Leave}, {at(2008, 1, 15, 10, 0), In},
        {at(2008, 1, 15, 9, 45), Out, {Answer::No}, Result::Declined}},
       {{2008, 1, 14, In, 9, 0}, {2008, 1, 14, Leave, 17, 0}, {2008, 1, 15, In, 10, 0}},
       {{2008, 1, 1}},
       {clockBackQ("2008年1月15日 10:00", "2008年1月14日", "外出")},
       {{2008, 1, 3}},
       {},
       [](Shop& s) {
         for (const auto& m : s.dialogs.messages())
           if (m.text.startsWith(QStringLiteral("コンピュータの時計"))) { EXPECT_EQ(m.defaultButton, 1) << "いいえ the default"; }
       }},
      {"a clock set back: Yes to 外出 files it on the day before", kSuzuki,
       {{at(2008, 1, 14, 9, 0), In}, {at(2008, 1, 14, 17, 0), Leave}, {at(2008, 1, 15, 10, 0), In},
        {at(2008, 1, 15, 9, 45), Out, {Answer::Yes}}},
       {{2008, 1, 14, In, 9, 0}, {2008, 1, 14, Out, 9, 45}, {2008, 1, 14, Leave, 17, 0}, {2008, 1, 15, In, 10, 0}},
       {{2008, 1, 2}},
       {clockBackQ("2008年1月15日 10:00", "2008年1月14日", "外出")},
       {{2008, 1, 4, 15, 9, 45, 1}}},
      {"a clock set back: 退出 then names the day and the stamp it would replace", kSuzuki,
       {{at(2008, 1, 14, 9, 0), In}, {at(2008, 1, 14, 17, 0), Leave}, {at(2008, 1, 15, 10, 0), In},
        {at(2008, 1, 15, 9, 50), Leave, {Answer::Yes, Answer::No}, Result::Declined}},
       {{2008, 1, 14, In, 9, 0}, {2008, 1, 14, Leave, 17, 0}, {2008, 1, 15, In, 10, 0}},
       {{2008, 1, 1}},
       {clockBackQ("2008年1月15日 10:00", "2008年1月14日", "退出"), overwriteQ("2008年1月14日 退出 17:00")},
       {{2008, 1, 3}}},
      {"a stamp lands in the current month when another window moved the working month", kSuzuki,
       {{at(2007, 6, 15, 10, 0), In, {}, Result::Done, false}},
       {{2007, 6, 15, In, 10, 0}},
       {{2007, 6, 1}},
       {},
       {{2007, 6, 1}, {2007, 9, 0}},
       [](Shop& s) {
         s.shared.workMonth = 9;  // the schedule went to September and closed
         s.tc->selectDepartment(0);
       },
       [](Shop& s) {
         EXPECT_EQ(s.shared.workMonth, 6);
         // Loading the department in September made no file for it.
         EXPECT_FALSE(QFileInfo::exists(s.sif(2007, 9)));
         EXPECT_FALSE(QFileInfo::exists(s.shared.folder.deptFile(s.dept, holidayMonthFileName(2007, 9))));
       },
       at(2007, 6, 15, 8, 0)},
      {"a stamp after midnight at a month end lands in the new month before the tick", kSuzuki,
       {{at(2007, 6, 30, 23, 59), In}, {at(2007, 7, 1, 0, 5), In, {}, Result::Done, false}},
       {{2007, 6, 30, In, 23, 59}, {2007, 7, 1, In, 0, 5}},
       {{2007, 6, 1}, {2007, 7, 1}},
       {},
       {{2007, 6, 1}, {2007, 7, 1}}},
  };

  for (const StampCase& c : cases) runStampCase(c);
}

// The computer's clock went back: it ran fast and was put right, or it was
// set back by a day, across a month's end or by more than a year (a flat
// clock battery). A stamp earlier than the employee's last press asks first,
// whatever day it would go to and whichever button; No files nothing. A
// night shift and a late clock-out after midnight are no such stamp.
TEST(TimeClockStamps, AStampEarlierThanTheLastPressAsksFirst) {
  const auto nothingOfJanuary = [](Shop& s) {
    EXPECT_FALSE(QFileInfo::exists(s.sif(2026, 1)));
    EXPECT_FALSE(QFileInfo::exists(s.kiroku(2026, 1)));
  };
  const StampCase cases[] = {
      // Clocked in at 23:30 while the clock showed 0:30 of the next day; the
      // clock-out at 23:55 after the clock was put right would go to the
      // 21st, with the fixed break, as a shift of 23:25.
      {"an hour fast across midnight, put right: 退出 on the day before asks, No files nothing", kYamada,
       {{at(2026, 1, 22, 0, 30), In}, {at(2026, 1, 21, 23, 55), Leave, {Answer::No}, Result::Declined}},
       {{2026, 1, 22, In, 0, 30}},
       {{2026, 1, 1}},
       {clockBackQ("2026年1月22日 0:30", "2026年1月21日", "退出")},
       {{2026, 1, 1}},
       {},
       [](Shop& s) {
         for (const auto& m : s.dialogs.messages())
           if (m.buttons == ui::Dialogs::Buttons::YesNo) { EXPECT_EQ(m.defaultButton, 1) << "いいえ the default"; }
       }},
      {"a day ahead and set back: Yes files 退出 on the day it is made", kSuzuki,
       {{at(2026, 1, 22, 9, 0), In}, {at(2026, 1, 21, 18, 0), Leave, {Answer::Yes}}},
       {{2026, 1, 22, In, 9, 0}, {2026, 1, 21, Leave, 18, 0}},
       {{2026, 1, 0}},
       {clockBackQ("2026年1月22日 9:00", "2026年1月21日", "退出")},
       {{2026, 1, 2, 21, 18, 0, 3}}},
      {"back within a day: 再入 and 出勤 ask too", kSuzuki,
       {{at(2026, 1, 21, 9, 0), In}, {at(2026, 1, 21, 12, 30), Out},
        {at(2026, 1, 21, 12, 10), Back, {Answer::No}, Result::Declined},
        {at(2026, 1, 21, 8, 50), In, {Answer::No}, Result::Declined}},
       {{2026, 1, 21, In, 9, 0}, {2026, 1, 21, Out, 12, 30}},
       {{2026, 1, 2}},
       {clockBackQ("2026年1月21日 12:30", "2026年1月21日", "再入"),
        clockBackQ("2026年1月21日 12:30", "2026年1月21日", "出勤")},
       {{2026, 1, 2}}},
      {"back across a month's end: 退出 in January asks before the forgotten clock-in, No files nothing", kSuzuki,
       {{at(2026, 2, 1, 0, 30), In}, {at(2026, 1, 31, 23, 55), Leave, {Answer::No}, Result::Declined}},
       {{2026, 2, 1, In, 0, 30}},
       {{2026, 2, 1}},
       {clockBackQ("2026年2月1日 0:30", "2026年1月31日", "退出")},
       {{2026, 2, 1}},
       {},
       nothingOfJanuary},
      {"back across a month's end: Yes and Yes file 退出 on 31 January", kSuzuki,
       {{at(2026, 2, 1, 0, 30), In}, {at(2026, 1, 31, 23, 55), Leave, {Answer::Yes, Answer::Yes}}},
       {{2026, 2, 1, In, 0, 30}, {2026, 1, 31, Leave, 23, 55}},
       {{2026, 2, 1}, {2026, 1, 0}},
       {clockBackQ("2026年2月1日 0:30", "2026年1月31日", "退出"), kLeaveQ},
       {{2026, 2, 1}, {2026, 1, 1, 31, 23, 55, 3}}},
      {"reset by more than a year: the last press of the latest log is named", kSuzuki,
       {{at(2027, 3, 10, 9, 0), In}, {at(2026, 1, 10, 18, 0), Leave, {Answer::No}, Result::Declined}},
       {{2027, 3, 10, In, 9, 0}},
       {{2027, 3, 1}},
       {clockBackQ("2027年3月10日 9:00", "2026年1月10日", "退出")},
       {{2027, 3, 1}},
       [](Shop& s) {
         // An earlier log of his in a month between, and logs that are not
         // this department's months, are passed over.
         StampLog earlier;
         earlier.entries.push_back(stampLogEntry(6, at(2026, 6, 1, 9, 0), In));
         ASSERT_TRUE(writeStampLog(s.kiroku(2026, 6), earlier).ok);
         put(s.shared.folder.deptFile(s.dept, QStringLiteral("kiroku202713.dat")), "damaged\r\n");
         put(s.shared.folder.deptFile(s.dept, QStringLiteral("kiroku2027.dat")), "damaged\r\n");
       },
       nothingOfJanuary},
      {"controls: a night shift, a late clock-out after midnight and the next clock-in ask nothing", kSuzuki,
       {{at(2026, 1, 20, 22, 0), In}, {at(2026, 1, 21, 6, 0), Leave}, {at(2026, 1, 21, 17, 0), In},
        {at(2026, 1, 22, 1, 30), Leave}, {at(2026, 1, 22, 17, 0), In}},
       {{2026, 1, 20, In, 22, 0}, {2026, 1, 20, Leave, 6, 0}, {2026, 1, 21, In, 17, 0}, {2026, 1, 21, Leave, 1, 30},
        {2026, 1, 22, In, 17, 0}},
       {{2026, 1, 1}},
       {},
       {{2026, 1, 5}}},
  };
  for (const StampCase& c : cases) runStampCase(c);
}

// A press the log could not take is found in the month: with the log cut
// short, a 外出 at 19:00 is kept in the month only, and a 再入 made with the
// clock ten hours back asks first, naming it. A stored 再入 is replaced only
// by a choice: いいえ is the overwrite question's default.
TEST(TimeClockStamps, AClockGoneBackIsFoundInTheMonthWhenTheLogMissedAPress) {
  Shop shop;
  shop.open(at(2026, 7, 16, 9, 0));
  EXPECT_EQ(shop.press(at(2026, 7, 16, 9, 0), In), Result::Done);
  EXPECT_EQ(shop.press(at(2026, 7, 16, 12, 0), Out), Result::Done);
  EXPECT_EQ(shop.press(at(2026, 7, 16, 13, 0), Back), Result::Done);
  QByteArray log = fileBytes(shop.kiroku(2026, 7));
  log.chop(7);
  put(shop.kiroku(2026, 7), log);
  // The forgotten-stamp question, then the overwrite of the 12:00 go-out.
  EXPECT_EQ(shop.press(at(2026, 7, 16, 19, 0), Out, {Answer::Yes, Answer::Yes}), Result::Done);
  EXPECT_TRUE(shop.dialogs.messageTexts().contains(kStampLogDamaged + "\n" + shop.kiroku(2026, 7)));
  const QByteArray sif = fileBytes(shop.sif(2026, 7));

  const auto lastQuestion = [&shop] { return shop.dialogs.messages().back(); };
  EXPECT_EQ(shop.press(at(2026, 7, 16, 9, 5), Back, {Answer::No}), Result::Declined);
  EXPECT_EQ(lastQuestion().text, clockBackQ("2026年7月16日 19:00", "2026年7月16日", "再入"));
  EXPECT_EQ(lastQuestion().defaultButton, 1);
  EXPECT_EQ(shop.press(at(2026, 7, 16, 9, 6), Back, {Answer::Yes, Answer::No}), Result::Declined);
  EXPECT_EQ(lastQuestion().text, overwriteQ("2026年7月16日 再入 13:00"));
  EXPECT_EQ(lastQuestion().defaultButton, 1);
  EXPECT_EQ(fileBytes(shop.sif(2026, 7)), sif);
  EXPECT_EQ(shop.dialogs.unusedAnswers(), 0);
}

// Stamps as the clock files them, read back as the pay reads them: a press
// at 0:00 is a press (the log holds it), a 12:00 clock-out the day rule put
// onto the day of a 13:00 clock-in makes that day 23 hours long, and reading
// changes no file.
TEST(TimeClockStamps, FiledStampsAreMarkedAsThePayReadsThem) {
  Shop shop;
  shop.open(at(2026, 7, 15, 13, 0));
  EXPECT_EQ(shop.press(at(2026, 7, 15, 13, 0), In, {}, kSuzuki), Result::Done);
  EXPECT_EQ(shop.press(at(2026, 7, 15, 16, 0), In, {}, kYamada), Result::Done);
  EXPECT_EQ(shop.press(QDateTime(QDate(2026, 7, 16), QTime(0, 0, 20)), Leave, {}, kYamada), Result::Done);
  EXPECT_EQ(shop.press(QDateTime(QDate(2026, 7, 16), QTime(0, 0, 40)), In, {}, kTakahashi), Result::Done);
  EXPECT_EQ(shop.press(at(2026, 7, 16, 8, 0), Leave, {}, kTakahashi), Result::Done);  // with the 2:00 break
  EXPECT_EQ(shop.press(at(2026, 7, 16, 12, 0), Leave, {}, kSuzuki), Result::Done);
  const QByteArray sif = fileBytes(shop.sif(2026, 7)), kiroku = fileBytes(shop.kiroku(2026, 7));

  const pay::TimecardPeriod period = pay::loadPeriod(shop.shared.folder, shop.dept, 2026, 7, 31, shop.shared.employees,
                                                     pay::PeriodLoadOptions::payrollList());
  const QDateTime later(QDate(2026, 7, 20), QTime(12, 0));
  struct Case {
    const char* what;
    int who;
    int day;
    pay::MissingStamps withLog, fromTheMonthAlone;
  };
  const auto missing = [](std::initializer_list<int> which, bool overlong = false) {
    pay::MissingStamps m;
    for (int k : which) m.missing[std::size_t(k)] = true;
    m.overlong = overlong;
    return m;
  };
  const Case cases[] = {
      {"13:00 to the next day's 12:00", kSuzuki, 15, missing({}, true), missing({}, true)},
      {"the day after it", kSuzuki, 16, {}, {}},
      {"16:00 to a 0:00 clock-out", kYamada, 15, {}, missing({pay::ClockOut})},
      {"a 0:00 clock-in to 8:00", kTakahashi, 16, {}, missing({pay::ClockIn})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int row = period.rowOf(staff()[std::size_t(c.who)].id);
    ASSERT_GE(row, 0);
    const QDate date(2026, 7, c.day);
    EXPECT_EQ(pay::missingStamps(pay::periodDayStamps(period, row, c.day), date, later), c.withLog);
    EXPECT_EQ(pay::missingStamps(pay::stampedTimes(period.rows[std::size_t(row)].day(c.day)), date, later),
              c.fromTheMonthAlone);
  }
  EXPECT_EQ(fileBytes(shop.sif(2026, 7)), sif);
  EXPECT_EQ(fileBytes(shop.kiroku(2026, 7)), kiroku);

  // The clock itself takes the 0:00 press for a stored stamp: another
  // clock-in that day asks before replacing it, いいえ the default.
  EXPECT_EQ(shop.press(at(2026, 7, 16, 9, 0), In, {Answer::No}, kTakahashi), Result::Declined);
  EXPECT_EQ(shop.dialogs.messages().back().text, overwriteQ("2026年7月16日 出勤 0:00"));
  EXPECT_EQ(shop.dialogs.messages().back().defaultButton, 1);
  EXPECT_EQ(fileBytes(shop.sif(2026, 7)), sif);
}

// The days the shop named, pressed on the clock as they happened and read by
// every list at its own present moment: the payroll list's marks (which
// kotori-data payroll and transfer print), the question before 全銀データ作成,
// the card's question before 給料の確定 and the day's list. A shift left open
// on the period's last day is ended by the next day's clock-in, also when
// that day lies in the next month's file.
TEST(TimeClockStamps, TheNamedDaysAreMarkedAndAskedOnEveryList) {
  struct Case {
    const char* what;
    std::vector<Press> presses;
    QDateTime now;
    QStringList marked;  // "2026-07-15 出勤・退出": the employee's days of the July period
    int closingDay = 31;
    std::optional<QDateTime> opened = std::nullopt;  // the program's start; default: the first press
    std::function<void(Shop&)> after = {};
  };
  const QDateTime later = at(2026, 7, 25, 12, 0);
  // A 0:00 clock-out the shop cleared by hand on the timecard.
  const auto clearedByHand = [](Shop& shop) {
    AttendanceMonth m = shop.month(2026, 7);
    AttendanceDay& d = m.rows[std::size_t(*m.rowOf(staff()[kSuzuki].id))].day(15);
    d.editedFlags[6] = d.editedFlags[7] = true;
    ASSERT_TRUE(writeAttendanceMonth(shop.sif(2026, 7), m).ok);
  };
  const Case cases[] = {
      {"clock-in and clock-out forgotten, lunch pressed",
       {{at(2026, 7, 15, 12, 0), Out, {Answer::Yes}}, {at(2026, 7, 15, 13, 0), Back}}, later,
       {"2026-07-15 出勤・退出"}},
      {"a night shift split by a clock an hour fast, then put right",
       {{at(2026, 7, 16, 0, 30), In}, {at(2026, 7, 16, 0, 10), Out, {Answer::Yes}}, {at(2026, 7, 16, 0, 20), Back},
        {at(2026, 7, 16, 6, 0), Leave}},
       later, {"2026-07-15 出勤・退出"}},
      {"a forgotten clock-in after a late shift whose clock-out was forgotten",
       {{at(2026, 7, 15, 13, 0), In}, {at(2026, 7, 16, 12, 0), Leave}}, later, {"2026-07-15 16時間超"}},
      {"a forgotten clock-in after a late shift that clocked out",
       {{at(2026, 7, 15, 13, 0), In}, {at(2026, 7, 15, 22, 0), Leave},
        {at(2026, 7, 16, 12, 0), Leave, {Answer::Yes, Answer::Yes}}},
       later, {"2026-07-15 16時間超"}},
      {"a clock-in without clock-out, at 8:00 the next morning",
       {{at(2026, 7, 15, 9, 0), In}}, at(2026, 7, 16, 8, 0), {"2026-07-15 退出"}},
      {"the same while the shift goes on", {{at(2026, 7, 15, 9, 0), In}}, at(2026, 7, 15, 16, 0), {}},
      {"the program left running since an earlier day", {{at(2026, 7, 15, 9, 0), In}}, at(2026, 7, 16, 9, 30),
       {"2026-07-15 退出"}, 31, at(2026, 7, 10, 9, 0)},
      {"a late shift left open on the month's last day, the next morning's clock-in in August",
       {{at(2026, 7, 31, 17, 0), In}, {at(2026, 8, 1, 8, 0), In}}, at(2026, 8, 1, 8, 30), {"2026-07-31 退出"}},
      {"the same shift without the next morning's clock-in goes on", {{at(2026, 7, 31, 17, 0), In}},
       at(2026, 8, 1, 8, 30), {}},
      {"a late shift left open on the period's last day, the 15th",
       {{at(2026, 7, 15, 17, 0), In}, {at(2026, 7, 16, 8, 0), In}}, at(2026, 7, 16, 8, 30), {"2026-07-15 退出"}, 15},
      {"a clock-out pressed at 0:00", {{at(2026, 7, 15, 16, 0), In}, {at(2026, 7, 16, 0, 0), Leave}}, later, {}},
      {"a clock-out pressed at 0:00 and cleared by hand",
       {{at(2026, 7, 15, 16, 0), In}, {at(2026, 7, 16, 0, 0), Leave}}, later, {"2026-07-15 退出"}, 31,
       std::nullopt, clearedByHand},
  };
  const auto texts = [](const std::vector<pay::StampException>& days) {
    QStringList out;
    for (const pay::StampException& d : days) out << d.day.toString(Qt::ISODate) + ' ' + d.missing.captions();
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop shop;
    if (c.closingDay != 31) {
      ClosingDays days;
      days.workClosingDay = std::int16_t(c.closingDay);
      ASSERT_TRUE(writeClosingDays(shop.shared.folder, shop.dept, days).ok);
    }
    shop.open(c.opened.value_or(c.presses.front().when));
    for (std::size_t i = 0; i < c.presses.size(); ++i)
      EXPECT_EQ(shop.press(c.presses[i].when, c.presses[i].kind, c.presses[i].answers), Result::Done) << "press " << i;
    EXPECT_EQ(shop.dialogs.unusedAnswers(), 0);
    if (c.after) c.after(shop);
    shop.clock.set(c.now);
    pay::setPresentClock(&shop.clock);
    const std::int32_t id = staff()[kSuzuki].id;

    // The payroll list (and the commands, which build the same table) and
    // the question before 全銀データ作成.
    const pay::PayrollDepartment dept = pay::readPayrollDepartment(shop.shared.folder, shop.shared.depts, 0);
    ASSERT_TRUE(dept.error.isEmpty());
    const pay::PayrollMonth month = pay::loadPayrollMonth(shop.shared.folder, dept, 2026, 7);
    pay::PayrollInputs in = pay::payrollInputs(dept, month, payroll_support::withholdingTables());
    in.now = pay::presentMoment();
    const pay::PayrollTable table = pay::buildPayrollTable(in);
    const auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const pay::PayrollRow& r) {
      return r.kind == pay::PayrollRowKind::Employee && r.employeeId == id;
    });
    ASSERT_NE(row, table.rows.end());
    EXPECT_EQ(texts(row->exceptions), c.marked) << "the payroll list";
    EXPECT_EQ(pay::payrollGridCells(*row)[pay::ColKind], c.marked.isEmpty() ? "計算" : "計算※");
    // Its light red: on a marked row, and not on one whose presses all pair
    // (an even number here; a pressed 0:00 counts as the stamp it is).
    if (!c.marked.isEmpty()) {
      EXPECT_TRUE(row->oddStamps);
    } else if (c.presses.size() % 2 == 0) {
      EXPECT_FALSE(row->oddStamps);
    }
    const std::vector<pay::NamedExceptions> asked = pay::payrollExceptions(table, in);
    EXPECT_EQ(texts(asked.empty() ? std::vector<pay::StampException>{} : asked[0].days), c.marked) << "全銀データ作成";

    // The card's question before 給料の確定, the program started earlier.
    pay::TimecardSession::Setup setup;
    setup.folder = shop.shared.folder;
    setup.deptNames = {shop.dept};
    setup.depts = shop.shared.depts;
    setup.today = c.opened.value_or(c.presses.front().when).date();
    setup.tables = &payroll_support::withholdingTables();
    ui::ScriptedDialogs quiet;
    pay::TimecardSession card(setup, quiet);
    card.open();
    card.chooseEmployee(kSuzuki);
    ASSERT_TRUE(card.shownEmployee() && card.shownEmployee()->id == id);
    EXPECT_EQ(texts(card.cardExceptions()), c.marked) << "給料の確定";

    // The day's list of each day the presses touched.
    QStringList daily;
    for (QDate d = c.presses.front().when.date().addDays(-1); d <= c.presses.back().when.date(); d = d.addDays(1)) {
      if (d > month.period.span.last) break;
      const pay::TimecardPeriod dayMonth = pay::loadDailyMonth(shop.shared.folder, dept, d);
      const pay::DailyPayList list = pay::buildDailyPayList({dept.name, &dept.pay, &dept.forms, &dayMonth, d, in.now});
      for (const pay::DailyRow& r : list.rows)
        if (r.kind == pay::DailyRowKind::Employee && r.employeeId == id && r.missing.any())
          daily << d.toString(Qt::ISODate) + ' ' + r.missing.captions();
    }
    EXPECT_EQ(daily, c.marked) << "the day's list";
    pay::setPresentClock(nullptr);
  }
}

// ------------------------------------------------------------ department and clock

TEST(TimeClockDepartment, SelectionListsTheActiveStaffAndTheFirstStampWritesTheMonthWithTheirRows) {
  Shop shop;
  // A row of someone no longer on the staff stays where it is.
  AttendanceMonth before;
  before.rows.resize(1);
  before.rows[0].employeeId = 30;
  before.rows[0].day(3).clockInHour = 9;
  ASSERT_TRUE(writeAttendanceMonth(shop.sif(2007, 6), before).ok);

  const QByteArray stored = fileBytes(shop.sif(2007, 6));
  shop.open(at(2007, 6, 15, 8, 0));
  EXPECT_TRUE(shop.tc->hasDepartment());
  EXPECT_EQ(shop.shared.currentDept, 0);
  EXPECT_EQ(shop.tc->listedNames(), QStringList({"山田", "鈴木", "高橋"}));
  EXPECT_EQ(shop.tc->listedEmployees(), std::vector<int>({kYamada, kSuzuki, kTakahashi}));
  // Shown, the month is as it was; the rows are in memory and the first
  // stamp stores them.
  EXPECT_EQ(fileBytes(shop.sif(2007, 6)), stored);
  EXPECT_EQ(shop.tc->month().count(), 4);
  EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 0), In), Result::Done);
  const AttendanceMonth m = shop.month(2007, 6);
  ASSERT_EQ(m.count(), 4);
  EXPECT_EQ(m.rows[0].employeeId, 30);
  EXPECT_EQ(m.rows[0].day(3).clockInHour, 9);
  EXPECT_EQ(m.rows[1].employeeId, 2);
  EXPECT_EQ(m.rows[2].employeeId, 6);  // the retired employee gets no row
  EXPECT_EQ(m.rows[3].employeeId, 8);
  EXPECT_EQ(shop.tc->rowOfEmployee(kSuzuki), 2);
  EXPECT_EQ(shop.tc->rowOfEmployee(kSato), std::nullopt);
  // The department's holiday month of the working month is made as well.
  EXPECT_TRUE(QFileInfo::exists(shop.shared.folder.deptFile(shop.dept, holidayMonthFileName(2007, 6))));
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList({kStampDone}));

  // The working month's neighbours.
  struct Month {
    int year, month, prevYear, prevMonth, prevDays;
  };
  for (const Month& c : {Month{2008, 1, 2007, 12, 31}, Month{2008, 3, 2008, 2, 29}, Month{2007, 3, 2007, 2, 28},
                         Month{2007, 7, 2007, 6, 30}}) {
    shop.shared.workYear = c.year;
    shop.shared.workMonth = c.month;
    EXPECT_EQ(std::make_tuple(shop.tc->prevYear(), shop.tc->prevMonth(), shop.tc->prevMonthDays()),
              std::make_tuple(c.prevYear, c.prevMonth, c.prevDays));
  }
}

// A month older versions stored only under the older name ("sif 2007 6.dat",
// "mt 2007 6.dat") is the month the clock reads: opening the department and
// the first stamp write the plain name with the older file's rows, and the
// older file stays as it was. The same for the previous month that a night
// shift's clock-out on the 1st goes into.
TEST(TimeClockDepartment, AMonthUnderItsOlderNameIsReadAndCarriedIntoThePlainName) {
  Shop shop;
  const QString olderJune = olderAttendancePath(shop.shared.folder, shop.dept, 2007, 6);
  ASSERT_TRUE(olderJune.endsWith(QStringLiteral("/sif 2007 6.dat")));
  AttendanceMonth june;
  june.rows.resize(1);
  june.rows[0].employeeId = 6;  // 鈴木: ten days worked
  for (int d = 1; d <= 10; ++d) {
    june.rows[0].day(d).clockInHour = 9;
    june.rows[0].day(d).clockOutHour = 17;
  }
  ASSERT_TRUE(writeAttendanceMonth(olderJune, june).ok);
  HolidayMonth marks;
  marks.setMark(12, 1);
  ASSERT_TRUE(kHolidayMonthFile.write(shop.shared.folder.deptFile(shop.dept, QStringLiteral("mt 2007 6.dat")), marks).ok);
  const QByteArray olderBytes = fileBytes(olderJune);

  shop.open(at(2007, 6, 15, 8, 0));
  EXPECT_TRUE(shop.dialogs.log.empty());
  EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 0), In), Result::Done);
  const AttendanceMonth plain = shop.month(2007, 6);
  const auto row = plain.rowOf(6);
  ASSERT_TRUE(row.has_value());
  std::set<Stamp> expected;
  for (int d = 1; d <= 10; ++d) expected.insert({d, int(In), 9, 0}), expected.insert({d, int(Leave), 17, 0});
  expected.insert({15, int(In), 9, 0});
  EXPECT_EQ(stampsOf(plain.rows[std::size_t(*row)]), expected);
  EXPECT_EQ(fileBytes(olderJune), olderBytes);
  // The holiday marks are read there too: no new month of marks hides them.
  EXPECT_FALSE(QFileInfo::exists(shop.shared.folder.deptFile(shop.dept, holidayMonthFileName(2007, 6))));
  HolidayMonth read;
  ASSERT_TRUE(readHolidayMonth(shop.shared.folder, shop.dept, 2007, 6, read).ok());
  EXPECT_EQ(read.mark(12), 1);

  // July 1st, 2:00: the clock-out of a shift begun on 30 June at 22:00 goes
  // into June, of which only the older file exists.
  Shop night;
  june.rows[0].day(30).clockInHour = 22;
  june.rows[0].lastClockInHour = 22;
  june.rows[0].stampState = StateClockedIn;
  ASSERT_TRUE(writeAttendanceMonth(olderAttendancePath(night.shared.folder, night.dept, 2007, 6), june).ok);
  night.open(at(2007, 7, 1, 1, 55));
  EXPECT_EQ(night.press(at(2007, 7, 1, 2, 0), Leave), Result::Done);
  const AttendanceMonth juneNow = night.month(2007, 6);
  ASSERT_TRUE(juneNow.rowOf(6).has_value());
  std::set<Stamp> nightExpected;
  for (int d = 1; d <= 10; ++d) nightExpected.insert({d, int(In), 9, 0}), nightExpected.insert({d, int(Leave), 17, 0});
  nightExpected.insert({30, int(In), 22, 0});
  nightExpected.insert({30, int(Leave), 2, 0});
  EXPECT_EQ(stampsOf(juneNow.rows[std::size_t(*juneNow.rowOf(6))]), nightExpected);
}

TEST(TimeClockDepartment, SearchByEmployeeNumberTakesTheLastExactMatch) {
  std::vector<EmployeeRecord> people = staff();
  people.push_back(employee(QStringLiteral("伊藤"), 10, QStringLiteral("003")));  // the same number as 鈴木
  Shop shop(people);
  shop.open(at(2007, 6, 15, 8, 0));
  struct Case {
    const char* text;
    int line;
  };
  for (const Case& c : {Case{"001", 0}, Case{"003", 3}, Case{"002", -1} /* retired */, Case{"００１", 0} /* as the input method types it */,
                        Case{"01", -1}, Case{"", -1}, Case{"004", 2}})
    EXPECT_EQ(shop.tc->lineOfEmployeeNumber(QString::fromUtf8(c.text)), c.line) << c.text;
}

TEST(TimeClockDepartment, NoDepartmentNothingToStampInto) {
  Shop shop;
  shop.clock.set(at(2007, 6, 15, 8, 0));
  shop.tc->setWorkMonthToToday();
  EXPECT_FALSE(shop.tc->selectDepartment(5));
  EXPECT_FALSE(shop.tc->hasDepartment());
  EXPECT_TRUE(shop.tc->listedEmployees().empty());
  EXPECT_EQ(shop.tc->stamp(In, 0), Result::Refused);
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList({kNoSelection}));

  // A department whose name is no folder name is refused before anything is read or written.
  shop.shared.depts.records.push_back(DeptRecord{});
  shop.shared.depts.records.back().name = QStringLiteral("..");
  buildSharedLists(shop.shared.depts);
  EXPECT_FALSE(shop.tc->selectDepartment(1));
  EXPECT_EQ(shop.dialogs.messageTexts().last(), kBadDeptName.arg(".."));
  EXPECT_FALSE(shop.tc->hasDepartment());
}

TEST(TimeClockDepartment, MidnightAtTheMonthEndLoadsTheNewMonthWithoutWritingIt) {
  Shop shop;
  shop.open(at(2007, 6, 30, 23, 59));
  shop.clock.set(at(2007, 6, 30, 23, 59).addSecs(30));
  EXPECT_FALSE(shop.tc->followCurrentMonth());
  shop.clock.set(at(2007, 7, 1, 0, 0));
  EXPECT_TRUE(shop.tc->followCurrentMonth());
  EXPECT_EQ(std::make_tuple(shop.shared.workYear, shop.shared.workMonth), std::make_tuple(2007, 7));
  EXPECT_EQ(shop.shared.today, QDate(2007, 7, 1));
  EXPECT_EQ(shop.tc->monthMonth(), 7);
  EXPECT_EQ(shop.tc->month().count(), 3);  // the staff's rows, in memory
  EXPECT_FALSE(QFileInfo::exists(shop.sif(2007, 7)));
  EXPECT_FALSE(shop.tc->followCurrentMonth());
}

// ------------------------------------------------------------ files that fail

TEST(TimeClockFailures, AFailedMonthWriteIsToldAndTheStampIsNotKeptHalfway) {
  Shop shop;
  ASSERT_TRUE(writeAttendanceMonth(shop.sif(2007, 6), AttendanceMonth{}).ok);  // a month stored earlier
  shop.open(at(2007, 6, 15, 8, 0));
  const QByteArray before = fileBytes(shop.sif(2007, 6));
  // Something in the way of the new file: the write fails, the old file stays.
  ASSERT_TRUE(QFile::rename(shop.sif(2007, 6), shop.sif(2007, 6) + ".keep"));
  ASSERT_TRUE(QDir().mkdir(shop.sif(2007, 6)));
  EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 0), In), Result::Failed);
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList({ui::kWriteFailure + "\n" + shop.sif(2007, 6)}));
  EXPECT_FALSE(QFileInfo::exists(shop.kiroku(2007, 6)));  // nothing logged for a stamp not stored
  EXPECT_FALSE(shop.tc->month().rows[1].day(15).holdsStamp(In));

  // Once the file can be written the same stamp goes through without a question.
  ASSERT_TRUE(QDir().rmdir(shop.sif(2007, 6)));
  ASSERT_TRUE(QFile::rename(shop.sif(2007, 6) + ".keep", shop.sif(2007, 6)));
  EXPECT_EQ(fileBytes(shop.sif(2007, 6)), before);
  shop.dialogs.log.clear();
  EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 1), In), Result::Done);
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList({kStampDone}));
}

TEST(TimeClockFailures, TheLogCannotTakeTheStamp) {
  struct Case {
    const char* name;
    std::function<void(Shop&)> spoil;
    QString message;  // told before "処理を実行しました。"
    int entriesAfter;  // in the log afterwards; -1: the log stays as it was
    bool limitFileSize = false;
  };
  const Case cases[] = {
      {"a log that cannot be written",
       [](Shop& s) {
         // A long log, and files limited to a size that the month file keeps within and the log does not.
         StampLog big;
         big.entries.assign(9000, stampLogEntry(6, at(2007, 6, 14, 9, 0), In));
         ASSERT_TRUE(writeStampLog(s.kiroku(2007, 6), big).ok);
         ASSERT_GT(QFileInfo(s.kiroku(2007, 6)).size(), 3 * kSizeLimit / 2);
         ASSERT_LT(QFileInfo(s.sif(2007, 6)).size(), kSizeLimit / 2);
       },
       ui::kWriteFailure, -1, true},
      {"a damaged log is left alone",
       [](Shop& s) { put(s.kiroku(2007, 6), "2\r\n6\r\nx\r\n"); }, kStampLogDamaged, -1},
      {"a full log",
       [](Shop& s) {
         StampLog full;
         full.entries.resize(kMaxStampLogEntries);
         ASSERT_TRUE(writeStampLog(s.kiroku(2007, 6), full).ok);
       },
       kStampLogFull, kMaxStampLogEntries},
      {"a log cut short is damaged and left alone",
       [](Shop& s) { put(s.kiroku(2007, 6), "5\r\n6\r\n39248.3\r\n15\r\n7\r\n12\r\n0\r\n2\r\n"); }, kStampLogDamaged, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shop shop;
    shop.open(at(2007, 6, 15, 8, 0));
    c.spoil(shop);
    const QByteArray logBefore = QFileInfo(shop.kiroku(2007, 6)).isFile() ? fileBytes(shop.kiroku(2007, 6)) : QByteArray();
    {
      const FileSizeLimit limit(c.limitFileSize ? kSizeLimit : 0);
      EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 0), In), Result::Done);
    }
    QStringList expected;
    if (!c.message.isEmpty()) expected << c.message + "\n" + shop.kiroku(2007, 6);
    expected << kStampDone;
    EXPECT_EQ(shop.dialogs.messageTexts(), expected);
    // The stamp itself is stored.
    EXPECT_EQ(shop.month(2007, 6).rows[1].day(15).clockInHour, 9);
    if (c.entriesAfter < 0) {
      if (QFileInfo(shop.kiroku(2007, 6)).isFile()) { EXPECT_EQ(fileBytes(shop.kiroku(2007, 6)), logBefore); }
      continue;
    }
    const StampLog log = shop.log(2007, 6);
    ASSERT_EQ(log.count(), c.entriesAfter);
    if (c.message.isEmpty()) EXPECT_EQ(log.entries.back().employeeId, 6);
    else EXPECT_EQ(fileBytes(shop.kiroku(2007, 6)), logBefore);
  }
}

TEST(TimeClockFailures, ADamagedMonthIsNamedLeftAloneAndTakesNoStamp) {
  Shop shop;
  shop.open(at(2007, 6, 15, 8, 0));
  ASSERT_TRUE(writeAttendanceMonth(shop.sif(2007, 6), shop.tc->month()).ok);  // the month as a stamp stores it
  // A letter in the stamps of an otherwise whole file.
  QByteArray bytes = fileBytes(shop.sif(2007, 6));
  QList<QByteArray> lines = bytes.split('\n');
  lines[1 + 466 * 3 + 5] = "x\r";
  bytes = lines.join('\n');
  put(shop.sif(2007, 6), bytes);
  shop.dialogs.log.clear();

  shop.tc->selectDepartment(0);
  EXPECT_TRUE(shop.tc->monthDamaged());
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList({kDamagedFile + "\n" + shop.sif(2007, 6)}));
  EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 0), In), Result::Refused);
  EXPECT_EQ(shop.dialogs.messageTexts().last(), kDamagedMonthNoStamp + "\n" + shop.sif(2007, 6));
  EXPECT_EQ(fileBytes(shop.sif(2007, 6)), bytes);
  EXPECT_FALSE(QFileInfo::exists(shop.kiroku(2007, 6)));

  // A damaged month before the 1st stops a look-back as well, and stays whole.
  Shop first;
  put(first.sif(2007, 6), bytes);
  first.open(at(2007, 7, 1, 6, 0));
  EXPECT_EQ(first.press(at(2007, 7, 1, 6, 0), Leave), Result::Refused);
  EXPECT_EQ(first.dialogs.messageTexts(), QStringList({kDamagedMonthNoStamp + "\n" + first.sif(2007, 6)}));
  EXPECT_EQ(fileBytes(first.sif(2007, 6)), bytes);
}

TEST(TimeClockFailures, AnIdTheMonthCannotHoldIsRefusedAndNeverStampsAnotherRow) {
  // The employee listed first has an ID beyond 16 bits; 65542 would wrap to 6.
  std::vector<EmployeeRecord> people = {employee(QStringLiteral("大木"), 65542, QStringLiteral("900")),
                                        employee(QStringLiteral("鈴木"), 6, QStringLiteral("003"))};
  Shop shop(people);
  shop.open(at(2007, 6, 15, 8, 0));
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList({kIdOutOfRange + "\n大木"}));
  EXPECT_EQ(shop.tc->listedNames(), QStringList({"大木", "鈴木"}));
  ASSERT_EQ(shop.tc->month().count(), 1);
  EXPECT_EQ(shop.tc->rowOfEmployee(0), std::nullopt);
  EXPECT_EQ(shop.tc->rowOfEmployee(1), 0);

  shop.dialogs.log.clear();
  EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 0), In, {}, 0), Result::Refused);
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList({kIdOutOfRange + "\n大木"}));
  EXPECT_TRUE(stampsOf(shop.tc->month().rows[0]).empty());
  EXPECT_FALSE(QFileInfo::exists(shop.sif(2007, 6)));
  EXPECT_FALSE(QFileInfo::exists(shop.kiroku(2007, 6)));
}

TEST(TimeClockFailures, AFullMonthTakesNoMoreRows) {
  Shop shop;
  AttendanceMonth full;
  full.rows.resize(kMaxAttendanceRows);
  for (int i = 0; i < kMaxAttendanceRows; ++i) full.rows[i].employeeId = static_cast<std::int16_t>(1000 + i);
  full.rows[0].employeeId = 2;  // 山田 has a row, the others do not
  ASSERT_TRUE(writeAttendanceMonth(shop.sif(2007, 6), full).ok);
  shop.open(at(2007, 6, 15, 8, 0));
  EXPECT_EQ(shop.dialogs.messageTexts(), QStringList({kRowsFull + "\n鈴木\n高橋"}));
  EXPECT_EQ(shop.month(2007, 6).count(), kMaxAttendanceRows);
  EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 0), In, {}, kYamada), Result::Done);
  EXPECT_EQ(shop.press(at(2007, 6, 15, 9, 0), In, {}, kSuzuki), Result::Refused);
  EXPECT_EQ(shop.dialogs.messageTexts().last(), kRowsFull + "\n鈴木");
}

// ------------------------------------------------------------ showing writes nothing

namespace {
// Every file below folder with its bytes.
std::map<QString, QByteArray> filesIn(const QString& folder) {
  std::map<QString, QByteArray> out;
  const QDir root(folder);
  std::function<void(const QString&)> walk = [&](const QString& dir) {
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
      if (f.isDir()) walk(f.absoluteFilePath());
      else out[root.relativeFilePath(f.absoluteFilePath())] = fileBytes(f.absoluteFilePath());
    }
  };
  walk(folder);
  return out;
}
}  // namespace

// Every road by which a window shows a department's month, opened on
// months that have no file: none makes or changes a file. The time
// clock's showing stores only the holiday calendar of the clock's month
// (built from the dates alone), as it always has.
TEST(ShowingWritesNothing, NoWindowThatOnlyShowsMakesAMonthFile) {
  struct Road {
    const char* what;
    std::function<void(Shop&)> show;
    bool storesHolidayMonth = false;
  };
  const auto period = [](const pay::PeriodLoadOptions& options) {
    return [options](Shop& s) {
      EmployeeTable roster;
      readEmployees(s.shared.folder, s.dept, roster);
      for (const int closing : {0, 20}) pay::loadPeriod(s.shared.folder, s.dept, 2007, 6, closing, roster, options);
    };
  };
  const Road roads[] = {
      {"the main window shows the department", [](Shop& s) { s.open(at(2007, 6, 15, 8, 0)); }, true},
      {"the main window shows the department on the 1st", [](Shop& s) { s.open(at(2007, 7, 1, 6, 0)); }, true},
      {"the main window shows it again", [](Shop& s) {
         s.open(at(2007, 6, 15, 8, 0));
         s.tc->selectDepartment(0);
       }, true},
      {"the clock turns to the next month", [](Shop& s) {
         s.open(at(2007, 6, 30, 23, 59));
         s.clock.set(at(2007, 7, 1, 0, 0));
         s.tc->followCurrentMonth();
       }, true},
      {"the timecard's period", period(pay::PeriodLoadOptions::timecard())},
      {"the payroll list's period", period(pay::PeriodLoadOptions::payrollList())},
      {"the schedule's period", period(pay::PeriodLoadOptions::schedule())},
      {"a read-only period", period(pay::PeriodLoadOptions::readOnly())},
      {"the daily pay list's month", [](Shop& s) {
         pay::loadDailyMonth(s.shared.folder, pay::readPayrollDepartment(s.shared.folder, s.shared.depts, 0),
                             QDate(2007, 6, 15));
       }},
      {"the payroll list's month", [](Shop& s) {
         pay::loadPayrollMonth(s.shared.folder, pay::readPayrollDepartment(s.shared.folder, s.shared.depts, 0), 2007, 6);
       }},
      {"the stamp history", [](Shop& s) {
         EmployeeTable roster;
         readEmployees(s.shared.folder, s.dept, roster);
         pay::loadStampHistory(s.shared.folder, s.dept, 2007, 6, &roster.employees[0]);
       }},
  };
  for (const Road& road : roads) {
    Shop shop;
    const auto before = filesIn(shop.base.path());
    road.show(shop);
    QStringList made;
    for (const auto& [name, bytes] : filesIn(shop.base.path())) {
      const auto it = before.find(name);
      if (it != before.end() && it->second == bytes) continue;
      if (road.storesHolidayMonth && QFileInfo(name).fileName().startsWith(QStringLiteral("mt"))) continue;
      made << name;
    }
    EXPECT_TRUE(made.isEmpty()) << road.what << ": " << made.join(QStringLiteral(", ")).toStdString();
  }
}
