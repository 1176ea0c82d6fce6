// A press travelling with the exchange: pressed on the parent's time clock
// or on a child's (working on the medium the parent's 書き出しデータ作成
// wrote), carried by the real export and read-back on temporary folders,
// and read on the parent afterwards as on the machine that pressed it: the
// marks and the pay of the payroll list, the timecard and the day's list.
#include <gtest/gtest.h>

#include "payroll_support.h"

#include "backup/exchange.h"
#include "clock/timeclock.h"
#include "files/attendance.h"
#include "files/clock.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/idcounters.h"
#include "files/loggedstamps.h"
#include "files/stamplog.h"
#include "pay/dailypaylist.h"
#include "pay/payrolllist.h"
#include "pay/payrollsource.h"
#include "pay/stampexceptions.h"
#include "pay/timecardsession.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <vector>

using namespace kotori;
using files::StampKind;

namespace {

// The time clock's questions answered as a shop answers them at the clock:
// はい to a forgotten stamp; any other question is the test's own mistake.
class ClockDialogs final : public ui::Dialogs {
 public:
  Answer message(const QString& text, const QString&, Buttons buttons, Icon, int, Escape) override {
    if (buttons != Buttons::YesNo) return Answer::Ok;
    if (text.startsWith(clock::kOverwriteQuestion) || text.startsWith(clock::kClockWentBack.left(10)))
      unexpected << text;
    return Answer::Yes;
  }
  std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
  QString saveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseFolder(const QString&, const QString&) override { return {}; }
  QStringList unexpected;
};

const QString kDept = QStringLiteral("本店");
const QDate kFirst(2026, 7, 15), kSecond(2026, 7, 16);

// One employee's night: stamp `varied` pressed at 23:59, 0:00 or 0:01
// (minute -1, 0, 1), the other three around it where `present` has their
// bit, on the parent or on the child; a 0:00 press may then be cleared by
// hand on the card.
struct Night {
  std::int32_t id = 0;
  int varied = 0;
  int minute = 0;
  int present = 0;
  bool onChild = false;
  bool clearedByHand = false;

  std::vector<std::pair<QDateTime, StampKind>> presses() const {
    static const std::array<std::array<int, 4>, 4> kTimes = {{
        {0, 3 * 60, 3 * 60 + 30, 6 * 60},     // 出勤 about midnight
        {20 * 60, 0, 1 * 60, 4 * 60},         // 外出
        {20 * 60, 23 * 60, 0, 4 * 60},        // 再入
        {18 * 60, 20 * 60, 20 * 60 + 30, 0},  // 退出
    }};
    std::vector<std::pair<QDateTime, StampKind>> out;
    for (int k = 0; k < 4; ++k) {
      if (k != varied && !(present & (1 << k))) continue;
      const int t = k == varied ? (minute + 1440) % 1440 : kTimes[std::size_t(varied)][std::size_t(k)];
      const bool evening = (k < varied || (k == varied && minute < 0)) && t >= 12 * 60;
      out.push_back({QDateTime(evening ? kFirst : kSecond, QTime(t / 60, t % 60, 20)), static_cast<StampKind>(k)});
    }
    return out;
  }
  QString text() const {
    QStringList names;
    for (const auto& [when, kind] : presses())
      names << files::stampCaption(kind) + ' ' + when.toString(QStringLiteral("d日H:mm"));
    return QStringLiteral("employee %1, pressed on the %2: %3%4")
        .arg(id)
        .arg(onChild ? "child" : "parent", names.join(QStringLiteral(", ")),
             clearedByHand ? QStringLiteral(", the 0:00 cleared by hand") : QString());
  }
};

std::vector<Night> nights() {
  std::vector<Night> out;
  for (bool onChild : {false, true})
    for (int varied = 0; varied < 4; ++varied)
      for (int minute : {-1, 0, 1})
        for (int present = 0; present < 16; ++present)
          for (bool cleared : {false, true}) {
            if (present & (1 << varied)) continue;
            if (cleared && minute != 0) continue;
            out.push_back({std::int32_t(out.size() + 1), varied, minute, present, onChild, cleared});
          }
  return out;
}

// A machine: its data folder, its time clock and its clock.
struct Machine {
  files::SharedState shared;
  files::SetClock clock;
  ClockDialogs dialogs;

  // The nights pressed here, as the clock presses them, in the order they
  // were made; a 0:00 press to clear is then cleared on the card (its cells
  // marked changed by hand, the value 0:00 as typed).
  void press(const std::vector<Night>& all, bool child) {
    std::vector<std::tuple<QDateTime, StampKind, int>> presses;
    for (const Night& n : all)
      if (n.onChild == child)
        for (const auto& [when, kind] : n.presses()) presses.push_back({when, kind, n.id});
    std::stable_sort(presses.begin(), presses.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    clock.set(QDateTime(kFirst, QTime(8, 0)));
    clock::TimeClock tc(shared, dialogs, clock);
    tc.setWorkMonthToToday();
    ASSERT_TRUE(tc.selectDepartment(0));
    for (const auto& [when, kind, id] : presses) {
      clock.set(when);
      const auto& staff = shared.employees.employees;
      const auto e = std::find_if(staff.begin(), staff.end(), [&](const files::EmployeeRecord& r) { return r.id == id; });
      ASSERT_NE(e, staff.end());
      ASSERT_EQ(tc.stamp(kind, int(e - staff.begin())), clock::TimeClock::StampResult::Done) << id;
    }
    ASSERT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join('\n').toStdString();

    const QString sif = files::attendancePath(shared.folder, kDept, 2026, 7);
    files::AttendanceMonth month;
    ASSERT_TRUE(files::readAttendanceMonth(sif, month).ok());
    files::StampLog log;
    files::readStampLog(files::stampLogPath(shared.folder, kDept, 2026, 7), log);
    const files::LoggedStamps logged = files::LoggedStamps::build({{2026, 7, log}});
    for (const Night& n : all) {
      if (n.onChild != child || !n.clearedByHand) continue;
      const auto row = month.rowOf(n.id);
      ASSERT_TRUE(row);
      const StampKind kind = static_cast<StampKind>(n.varied);
      for (const QDate& d : {kFirst, kSecond})
        if (logged.holds(n.id, d, kind, 0, 0)) {
          files::AttendanceDay& day = month.rows[std::size_t(*row)].day(d.day());
          day.editedFlags[std::size_t(2 * n.varied)] = day.editedFlags[std::size_t(2 * n.varied + 1)] = true;
        }
    }
    ASSERT_TRUE(files::writeAttendanceMonth(sif, month).ok);
  }
};

// What the machine shows of each employee at `now`: the payroll list's row
// (every cell, and the days it names), the card's days asked about before
// 給料の確定, and the day's list of the 15th and the 16th (the mark, the shift
// going on, every figure).
std::map<std::int32_t, QStringList> shown(const files::SharedState& shared, const QDateTime& now, int staffCount) {
  std::map<std::int32_t, QStringList> out;
  const auto days = [](const std::vector<pay::StampException>& list) {
    QStringList t;
    for (const pay::StampException& d : list) t << d.day.toString(Qt::ISODate) + ' ' + d.missing.captions();
    return t.join(QLatin1Char(','));
  };
  files::SetClock present(now);
  pay::setPresentClock(&present);
  const pay::PayrollDepartment dept = pay::readPayrollDepartment(shared.folder, shared.depts, 0);
  EXPECT_TRUE(dept.error.isEmpty()) << dept.error.toStdString();
  const pay::PayrollMonth month = pay::loadPayrollMonth(shared.folder, dept, 2026, 7);
  pay::PayrollInputs in = pay::payrollInputs(dept, month, payroll_support::withholdingTables());
  in.now = now;
  const pay::PayrollTable table = pay::buildPayrollTable(in);
  for (const pay::PayrollRow& r : table.rows) {
    if (r.kind != pay::PayrollRowKind::Employee) continue;
    QStringList cells;
    for (const QString& c : pay::payrollGridCells(r)) cells << c;
    out[r.employeeId] << QStringLiteral("pay: payroll list ") + cells.join(QLatin1Char('|'))
                      << QStringLiteral("mark: payroll list names ") + days(r.exceptions);
  }
  for (const QDate& d : {kFirst, kSecond}) {
    const pay::TimecardPeriod dayMonth = pay::loadDailyMonth(shared.folder, dept, d);
    const pay::DailyPayList list = pay::buildDailyPayList({dept.name, &dept.pay, &dept.forms, &dayMonth, d, now});
    for (const pay::DailyRow& r : list.rows)
      if (r.kind == pay::DailyRowKind::Employee)
        out[r.employeeId] << QStringLiteral("mark: day's list %1 \"%2\" shift %3").arg(d.day()).arg(r.missing.markText()).arg(int(r.shift))
                          << QStringLiteral("pay: day's list %1 ").arg(d.day()) +
                                 QStringList(r.texts.begin(), r.texts.end()).join(QLatin1Char('|'));
  }
  pay::TimecardSession::Setup setup;
  setup.folder = shared.folder;
  setup.deptNames = {kDept};
  setup.depts = shared.depts;
  setup.today = now.date();
  setup.tables = &payroll_support::withholdingTables();
  ui::ScriptedDialogs quiet;
  pay::TimecardSession card(setup, quiet);
  card.open();
  for (int i = 0; i < staffCount; ++i) {
    card.chooseEmployee(i);
    if (const files::EmployeeRecord* e = card.shownEmployee())
      out[e->id] << QStringLiteral("mark: timecard names ") + days(card.cardExceptions());
  }
  pay::setPresentClock(nullptr);
  return out;
}

}  // namespace

// Every stamp pressed at 23:59, 0:00 and 0:01, on nights whose stamps pair
// and nights that lack any of the other three, on the parent before the
// export or on the child after it, a 0:00 press also cleared by hand where
// it was made: after the read-back the parent shows each employee's marks
// and pay as the machine that pressed them did, while the shift went on and
// after it, and the child shows the parent's presses as the parent does.
TEST(StampTravel, APressReadsOnTheParentAsOnTheMachineThatMadeIt) {
  QTemporaryDir dir;
  const std::vector<Night> all = nights();
  const int staffCount = int(all.size());
  Machine parent;
  parent.shared.folder = files::DataFolder(dir.filePath("home"));
  ASSERT_TRUE(parent.shared.folder.ensureTree());
  files::DeptRecord d;
  d.name = kDept;
  d.id = 2;
  parent.shared.depts.records.push_back(d);
  files::buildSharedLists(parent.shared.depts);
  ASSERT_TRUE(files::writeDeptList(parent.shared.folder, parent.shared.depts).ok);
  parent.shared.idCounters.employee = std::int32_t(all.size() + 1);
  ASSERT_TRUE(files::writeIdCounters(parent.shared.folder, parent.shared.idCounters).ok);
  ASSERT_TRUE(parent.shared.folder.ensureDeptFolder(kDept));
  files::EmployeeTable staff;
  for (const Night& n : all)
    staff.employees.push_back(payroll_support::employee(n.id, "青木", 0, 0, 1200, 2026));
  ASSERT_TRUE(files::writeEmployees(parent.shared.folder, kDept, staff).ok);

  const std::vector<QDateTime> moments = {QDateTime(kSecond, QTime(3, 15)), QDateTime(kSecond, QTime(7, 0)),
                                          QDateTime(kSecond.addDays(9), QTime(12, 0))};
  const auto compare = [&](const std::map<std::int32_t, QStringList>& made,
                           const std::map<std::int32_t, QStringList>& read, bool onChild, const char* where,
                           const QDateTime& now) {
    int failures = 0;
    for (const Night& n : all) {
      if (n.onChild != onChild) continue;
      const auto a = made.find(n.id), b = read.find(n.id);
      const QStringList was = a == made.end() ? QStringList() : a->second;
      const QStringList is = b == read.end() ? QStringList() : b->second;
      if (was == is) continue;
      if (++failures > 3) continue;
      ADD_FAILURE() << n.text().toStdString() << ", now " << now.toString(Qt::ISODate).toStdString() << ", read on the "
                    << where << ":\n  where pressed: " << was.join(QStringLiteral("\n                 ")).toStdString()
                    << "\n  after travel:  " << is.join(QStringLiteral("\n                 ")).toStdString();
    }
    EXPECT_EQ(failures, 0) << where;
  };

  // The parent's presses, and how the parent reads them.
  parent.press(all, false);
  if (HasFatalFailure()) return;
  std::map<QDateTime, std::map<std::int32_t, QStringList>> onParent;
  for (const QDateTime& now : moments) onParent[now] = shown(parent.shared, now, staffCount);

  // The export, onto a medium in a folder of its own.
  const QString usb = dir.filePath("media/USB");
  ASSERT_TRUE(QDir().mkpath(usb));
  ui::ScriptedDialogs asked;
  asked.answer(ui::Dialogs::Answer::Yes).answer(ui::Dialogs::Answer::Ok);
  ASSERT_EQ(backup::exportForChild(parent.shared, asked, {usb, {}, QDate(2026, 7, 16), QTime(8, 0)},
                                   [](const files::DeptList&) { return std::optional<int>(0); }),
            backup::ExchangeOutcome::Done)
      << asked.transcript().toStdString();
  EXPECT_TRUE(asked.allScripted()) << asked.problems().toStdString();

  // The child works on the medium: it reads the parent's presses as the
  // parent does, and presses its own.
  Machine child;
  child.shared.folder = files::DataFolder(usb);
  child.shared.isChildMachine = true;
  ASSERT_TRUE(files::readDeptList(child.shared.folder, child.shared.depts).ok());
  files::buildSharedLists(child.shared.depts);
  ASSERT_TRUE(files::readIdCounters(child.shared.folder, child.shared.idCounters).ok());
  for (const QDateTime& now : moments) compare(onParent[now], shown(child.shared, now, staffCount), false, "child", now);
  child.press(all, true);
  if (HasFatalFailure()) return;
  std::map<QDateTime, std::map<std::int32_t, QStringList>> onChild;
  for (const QDateTime& now : moments) onChild[now] = shown(child.shared, now, staffCount);

  // The read-back, and the parent's reading of every press.
  asked = ui::ScriptedDialogs();
  asked.answer(ui::Dialogs::Answer::Yes).answer(ui::Dialogs::Answer::Ok);
  backup::ImportReport report;
  ASSERT_EQ(backup::importFromChild(parent.shared, asked, {usb, false, QDate(2026, 7, 17)},
                                    [](files::PasswordLogin&) { return true; }, nullptr, &report),
            backup::ExchangeOutcome::Done)
      << asked.transcript().toStdString();
  EXPECT_TRUE(asked.allScripted()) << asked.problems().toStdString();
  EXPECT_EQ(report.stampLogs, QStringList{files::stampLogFileName(2026, 7)});
  for (const QDateTime& now : moments) {
    const std::map<std::int32_t, QStringList> read = shown(parent.shared, now, staffCount);
    compare(onChild[now], read, true, "parent", now);
    compare(onParent[now], read, false, "parent", now);
  }

  // And what the machines agree on is the rule: a press at 0:00 is marked
  // on every list as the same press at 0:01 (no day is named for a stamp
  // that was pressed); a night whose four stamps were pressed, one at 0:00,
  // is named nowhere, and cleared by hand it is named on the payroll list,
  // the card and the day's list.
  const auto marks = [](const QStringList& lines) { return lines.filter(QRegularExpression(QStringLiteral("^mark: "))); };
  for (const QDateTime& now : moments) {
    const std::map<std::int32_t, QStringList> read = shown(parent.shared, now, staffCount);
    for (const Night& n : all) {
      if (n.minute != 0) continue;
      if (!n.clearedByHand) {
        const auto twin = std::find_if(all.begin(), all.end(), [&](const Night& t) {
          return t.minute == 1 && t.varied == n.varied && t.present == n.present && t.onChild == n.onChild;
        });
        ASSERT_NE(twin, all.end());
        EXPECT_EQ(marks(read.at(n.id)), marks(read.at(twin->id)))
            << n.text().toStdString() << ", now " << now.toString(Qt::ISODate).toStdString() << ", against "
            << twin->text().toStdString();
      }
      if (n.present != (15 & ~(1 << n.varied)) || now != moments.back()) continue;
      const QStringList lines = marks(read.at(n.id));
      const qsizetype named = std::count_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.contains(pay::exceptionTexts::kMark) || QRegularExpression(QStringLiteral("names \\d")).match(l).hasMatch();
      });
      EXPECT_EQ(named, n.clearedByHand ? 3 : 0) << n.text().toStdString() << '\n' << lines.join('\n').toStdString();
    }
  }
}
