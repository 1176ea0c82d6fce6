// タイムカード表示 without its window: the periods it loads (no day in no
// period, no date that does not exist), the colours of the day rows, the
// confirmed stamps, the search, moving between departments and months, the
// page it prints, and that nothing it does writes a file.
#include <gtest/gtest.h>

#include "test_support.h"
#include "timecard_support.h"

#include "files/attendance.h"
#include "files/clock.h"
#include "files/closingdays.h"
#include "files/confirmedpay.h"
#include "files/employees.h"
#include "pay/paytexts.h"
#include "pay/timecardsession.h"
#include "pay/timecardviewer.h"
#include "ui/printjob.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QDateTime>
#include <QMap>

#include <set>

using namespace kotori;
using namespace timecard_support;
using pay::TimecardViewer;

namespace {

const QString kThird = QStringLiteral("三号店");

files::EmployeeRecord person(const QString& name, int id, const QString& number, bool retired = false) {
  files::EmployeeRecord e;
  e.name = name;
  e.id = id;
  e.text(files::EmployeeNumber) = number;
  e.retired = retired ? 1 : 0;
  return e;
}

struct Stamps {
  int day;
  std::array<std::int16_t, 8> v;
};

// The fixture departments 本店 and 支店, and 三号店 with its own roster
// (山田 花子 101, 佐藤 一郎 102 retired, 鈴木 三郎 103) and closing day.
struct Folder {
  PayRoot root;

  explicit Folder(int thirdClosingDay = 31) {
    root.folder.ensureDeptFolder(kThird);
    files::EmployeeTable t;
    t.employees = {person(QStringLiteral("山田 花子"), 1, QStringLiteral("101")),
                   person(QStringLiteral("佐藤 一郎"), 2, QStringLiteral("102"), true),
                   person(QStringLiteral("鈴木 三郎"), 3, QStringLiteral("103"))};
    EXPECT_TRUE(files::writeEmployees(root.folder, kThird, t).ok);
    files::ClosingDays c;
    c.workClosingDay = static_cast<std::int16_t>(thirdClosingDay);
    EXPECT_TRUE(files::writeClosingDays(root.folder, kThird, c).ok);
  }

  // A month file of 三号店 with rows for these employees.
  void month(int y, int m, const std::vector<std::pair<int, std::vector<Stamps>>>& rows,
             const std::vector<std::pair<int, int>>& edited = {}) const {
    files::AttendanceMonth a;
    for (const auto& [id, days] : rows) {
      files::AttendanceRow r;
      r.employeeId = static_cast<std::int16_t>(id);
      for (const Stamps& s : days) {
        files::AttendanceDay& d = r.day(s.day);
        d.clockInHour = s.v[0], d.clockInMinute = s.v[1], d.goOutHour = s.v[2], d.goOutMinute = s.v[3];
        d.backInHour = s.v[4], d.backInMinute = s.v[5], d.clockOutHour = s.v[6], d.clockOutMinute = s.v[7];
      }
      for (const auto& [day, cell] : edited) r.day(day).editedFlags[std::size_t(cell)] = true;
      a.rows.push_back(r);
    }
    EXPECT_TRUE(files::writeAttendanceMonth(files::attendancePath(root.folder, kThird, y, m), a).ok);
  }

  TimecardViewer::Setup setup(int dept, const QDate& today, int employee = 0) const {
    TimecardViewer::Setup s;
    s.folder = root.folder;
    s.deptNames = {kMainShop, kBranch, kThird};
    s.deptIndex = dept;
    s.selectedEmployee = employee;
    s.today = today;
    return s;
  }
};

std::vector<QDate> datesOf(const TimecardViewer& v) {
  std::vector<QDate> d;
  for (int c = 1; c <= v.dayCount(); ++c) d.push_back(v.dayDate(c));
  return d;
}

// Every file under the data root with its bytes and modification time.
QMap<QString, QPair<QByteArray, qint64>> snapshot(const files::DataFolder& folder) {
  QMap<QString, QPair<QByteArray, qint64>> m;
  QDirIterator it(folder.dataRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    m.insert(f, {bytesOf(f), QFileInfo(f).lastModified().toMSecsSinceEpoch()});
  }
  return m;
}

}  // namespace

// Closing day 30 after the 28 days of February 2007: the periods of
// February, March and April lie end to end, 31 January to 30 April, without
// a day left out and without a date that does not exist; 29 and 30 March
// are shown with their stamps.
TEST(TimecardViewerPeriod, ClosingDay30AfterAShortFebruary) {
  Folder f(30);
  f.month(2007, 1, {{1, {{31, {8, 0, 0, 0, 0, 0, 17, 0}}}}});
  f.month(2007, 3, {{1, {{29, {9, 0, 0, 0, 0, 0, 18, 0}}, {30, {10, 0, 0, 0, 0, 0, 19, 0}}, {31, {11, 0, 0, 0, 0, 0, 20, 0}}}}});
  ui::ScriptedDialogs dialogs;
  TimecardViewer v(f.setup(2, QDate(2007, 3, 10)), dialogs);
  v.open();
  ASSERT_EQ(v.year(), 2007);
  ASSERT_EQ(v.month(), 3);
  EXPECT_EQ(v.dayCount(), 30);
  EXPECT_EQ(v.dayDate(1), QDate(2007, 3, 1));
  EXPECT_EQ(v.dayDate(30), QDate(2007, 3, 30));
  EXPECT_EQ(v.cellText(29, 0), QStringLiteral("9"));
  EXPECT_EQ(v.cellText(30, 6), QStringLiteral("19"));
  // The period lies in March alone, and the caption names March alone.
  EXPECT_EQ(v.caption(), QStringLiteral("山田 花子 さんのタイムカード：  2007 年  3 月のタイムカード"));

  std::vector<QDate> seen;
  v.previousMonth();  // February: 31 January to 28 February
  EXPECT_EQ(v.dayCount(), 29);
  EXPECT_EQ(v.dayDate(1), QDate(2007, 1, 31));
  EXPECT_EQ(v.cellText(1, 0), QStringLiteral("8"));
  EXPECT_EQ(v.currentEmployee(), 0);
  for (const QDate& d : datesOf(v)) seen.push_back(d);
  v.nextMonth();
  for (const QDate& d : datesOf(v)) seen.push_back(d);
  v.nextMonth();  // April: 31 March to 30 April
  EXPECT_EQ(v.dayDate(1), QDate(2007, 3, 31));
  EXPECT_EQ(v.cellText(1, 0), QStringLiteral("11"));
  for (const QDate& d : datesOf(v)) seen.push_back(d);
  ASSERT_EQ(seen.size(), std::size_t(QDate(2007, 1, 31).daysTo(QDate(2007, 4, 30)) + 1));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_TRUE(seen[i].isValid()) << i;
    EXPECT_EQ(seen[i], QDate(2007, 1, 31).addDays(qint64(i)));
  }
  EXPECT_TRUE(dialogs.log.empty()) << dialogs.transcript().toStdString();
}

// The month end: the calendar month, one month named; and which work month
// today's date opens on for closing day 20.
TEST(TimecardViewerPeriod, MonthEndAndTheWorkMonthOfToday) {
  {
    Folder f(31);
    ui::ScriptedDialogs dialogs;
    TimecardViewer v(f.setup(2, QDate(2007, 2, 28)), dialogs);
    v.open();
    EXPECT_EQ(v.month(), 2);
    EXPECT_EQ(datesOf(v).front(), QDate(2007, 2, 1));
    EXPECT_EQ(v.dayCount(), 28);
    v.nextMonth();
    EXPECT_EQ(v.dayCount(), 31);
    EXPECT_EQ(datesOf(v).back(), QDate(2007, 3, 31));
    EXPECT_EQ(v.caption(), QStringLiteral("山田 花子 さんのタイムカード：  2007 年  3 月のタイムカード"));
  }
  struct Case {
    QDate today;
    int month, days;
    QDate first;
  };
  for (const Case& c : {Case{QDate(2007, 6, 25), 7, 30, QDate(2007, 6, 21)},
                        Case{QDate(2007, 6, 20), 6, 31, QDate(2007, 5, 21)},
                        Case{QDate(2007, 12, 21), 1, 31, QDate(2007, 12, 21)}}) {
    Folder f;
    ui::ScriptedDialogs dialogs;
    TimecardViewer v(f.setup(1, c.today), dialogs);  // 支店: closing day 20
    v.open();
    EXPECT_EQ(v.month(), c.month) << c.today.toString().toStdString();
    EXPECT_EQ(v.dayCount(), c.days) << c.today.toString().toStdString();
    EXPECT_EQ(v.dayDate(1), c.first) << c.today.toString().toStdString();
  }
}

// The colour of a day follows its stamps: one or three light red, two or
// four light green, none white (a clock-in at 0:00 is no stamp); a cell
// changed by hand on the timecard is orange whatever the day holds.
TEST(TimecardViewerGrid, CompletenessColours) {
  Folder f;
  f.month(2007, 3,
          {{1,
            {{1, {9, 0, 0, 0, 0, 0, 0, 0}},
             {2, {9, 0, 0, 0, 0, 0, 18, 0}},
             {3, {9, 0, 12, 0, 13, 0, 0, 0}},
             {4, {9, 0, 12, 0, 13, 0, 18, 30}},
             {6, {0, 0, 0, 0, 0, 0, 0, 0}},
             {7, {9, 5, 0, 0, 0, 0, 0, 0}},
             {8, {0, 30, 0, 0, 0, 0, 0, 0}}}}},
          {{7, 1}});
  ui::ScriptedDialogs dialogs;
  TimecardViewer v(f.setup(2, QDate(2007, 3, 10)), dialogs);
  v.open();
  ASSERT_TRUE(v.hasPeriodRow());
  struct Day {
    int day;
    std::uint32_t colour;
  };
  for (const Day& d : {Day{1, pay::kOddStampsColour}, Day{2, pay::kEvenStampsColour}, Day{3, pay::kOddStampsColour},
                       Day{4, pay::kEvenStampsColour}, Day{5, pay::kNoStampsColour}, Day{6, pay::kNoStampsColour},
                       Day{8, pay::kOddStampsColour}})
    for (int c = 0; c < 8; ++c) EXPECT_EQ(v.cellColour(d.day, c), d.colour) << "day " << d.day << " cell " << c;
  EXPECT_EQ(v.cellColour(7, 1), pay::kEditedCellColour);
  EXPECT_EQ(v.cellColour(7, 0), pay::kOddStampsColour);
  EXPECT_EQ(v.cellText(4, 7), QStringLiteral("30"));
  EXPECT_EQ(v.cellText(5, 0), QStringLiteral("0"));  // a stamp never made shows 0

  // 鈴木 has no row in the file: the load gives him one of zeros.
  v.chooseEmployee(2);
  ASSERT_TRUE(v.hasPeriodRow());
  EXPECT_EQ(v.cellText(1, 0), QStringLiteral("0"));
  EXPECT_EQ(v.cellColour(1, 0), pay::kNoStampsColour);
  // The retired 佐藤 without a row has dates only.
  v.chooseEmployee(1);
  EXPECT_FALSE(v.hasPeriodRow());
  EXPECT_EQ(v.cellText(1, 0), QString());
  EXPECT_EQ(v.cellColour(1, 0), std::nullopt);
  EXPECT_EQ(v.dayCount(), 31);
}

// An employee with confirmed pay of the month: the message each time he is
// shown, the record's stamps without colours; the print still takes the
// month file's stamps.
TEST(TimecardViewerGrid, ConfirmedStampsAndTheirMessage) {
  Folder f;
  f.month(2007, 3, {{1, {{2, {9, 0, 0, 0, 0, 0, 18, 0}}}}});
  files::ConfirmedPayMonth kkd;
  files::ConfirmedPayRecord r;
  r.employeeId = 1;
  r.stamps[2] = {7, 15, 0, 0, 0, 0, 16, 45, 0};
  kkd.records.push_back(r);
  ASSERT_TRUE(files::writeConfirmedPays(files::confirmedPayPath(f.root.folder, kThird, 2007, 3), kkd).ok);

  ui::ScriptedDialogs dialogs;
  TimecardViewer v(f.setup(2, QDate(2007, 3, 10)), dialogs);
  v.open();
  EXPECT_EQ(dialogs.messageTexts(), QStringList{pay::viewerTexts::kShowsConfirmed});
  EXPECT_TRUE(v.showingConfirmed());
  EXPECT_EQ(v.cellText(2, 0), QStringLiteral("7"));
  EXPECT_EQ(v.cellText(2, 7), QStringLiteral("45"));
  EXPECT_EQ(v.cellColour(2, 0), std::nullopt);
  const std::optional<pay::TimecardPage> page = v.printPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->days[1].stamps, (std::array<std::int16_t, 8>{9, 0, 0, 0, 0, 0, 18, 0}));

  v.chooseEmployee(2);
  EXPECT_FALSE(v.showingConfirmed());
  EXPECT_EQ(dialogs.messageTexts().size(), 1);
  v.chooseEmployee(0);
  EXPECT_EQ(dialogs.messageTexts().size(), 2);
  v.nextMonth();  // April has no confirmed pay
  EXPECT_FALSE(v.showingConfirmed());
  EXPECT_EQ(v.cellColour(2, 0), pay::kNoStampsColour);
}

// タイムカード表示 marks the days the timecard marks, through the same rule,
// for every combination of the four stamps on a past day, for today's shift
// still running, and for a confirmed month: the same missing stamps, light
// red cells, and the marks on its print.
TEST(TimecardViewerGrid, MarksTheDaysTheTimecardMarks) {
  Folder f;
  const std::int16_t times[8] = {9, 0, 12, 0, 13, 0, 18, 0};  // 出勤, 外出, 再入, 退出
  auto combination = [&](int flags) {
    std::array<std::int16_t, 8> v{};
    for (int k = 0; k < 4; ++k)
      if ((flags >> k) & 1) v[std::size_t(2 * k)] = times[2 * k], v[std::size_t(2 * k + 1)] = times[2 * k + 1];
    return v;
  };
  std::vector<Stamps> days;
  for (int flags = 0; flags < 16; ++flags) days.push_back({flags + 1, combination(flags)});
  days.push_back({20, combination(1)});  // today, at work since 9:00
  days.push_back({21, combination(1)});  // a day to come
  f.month(2007, 3, {{1, days}, {3, days}});
  files::ConfirmedPayMonth kkd;
  files::ConfirmedPayRecord r;
  r.employeeId = 3;  // 鈴木 三郎: a confirmed month of the same days
  for (const Stamps& d : days)
    for (int c = 0; c < 8; ++c) r.stamps[std::size_t(d.day)][std::size_t(c)] = d.v[std::size_t(c)];
  kkd.records.push_back(r);
  ASSERT_TRUE(files::writeConfirmedPays(files::confirmedPayPath(f.root.folder, kThird, 2007, 3), kkd).ok);

  const QDate today(2007, 3, 20);
  // The lists' present moment: noon of the 20th, its shift going on.
  files::SetClock present{QDateTime(today, QTime(12, 0))};
  pay::setPresentClock(&present);
  struct Reset {
    ~Reset() { pay::setPresentClock(nullptr); }
  } reset;
  for (int employee : {0, 2}) {
    ui::ScriptedDialogs dialogs;
    TimecardViewer v(f.setup(2, today, employee), dialogs);
    v.open();
    pay::TimecardSession::Setup setup;
    setup.folder = f.root.folder;
    setup.deptNames = {kMainShop, kBranch, kThird};
    setup.deptIndex = 2;
    setup.selectedEmployee = employee;
    setup.today = today;
    pay::TimecardSession card(setup, dialogs);
    card.open();
    ASSERT_EQ(v.showingConfirmed(), employee == 2);
    ASSERT_EQ(card.showingConfirmed(), employee == 2);
    ASSERT_EQ(v.dayCount(), card.dayCount());
    const std::optional<pay::TimecardPage> page = v.printPage();
    ASSERT_TRUE(page);
    int marked = 0;
    for (int d = 1; d <= v.dayCount(); ++d) {
      const pay::MissingStamps m = card.dayMissing(d);
      EXPECT_EQ(v.dayMissing(d), m) << "employee " << employee << " day " << d << " " << m.markText().toStdString();
      if (m.any()) ++marked;
      if (m.any()) {
        for (int c = 0; c < 8; ++c) EXPECT_EQ(v.cellColour(d, c), pay::kOddStampsColour) << "day " << d << " cell " << c;
      }
      // The print always takes the month file's stamps: the same days here.
      EXPECT_EQ(page->days[std::size_t(d - 1)].missing, m) << "employee " << employee << " day " << d;
    }
    EXPECT_GT(marked, 0) << employee;
    EXPECT_FALSE(v.dayMissing(20).any());  // today's shift runs on
    // A clock-in on a day to come: a clock-out pressed now would not go
    // onto it, so it lacks one.
    EXPECT_TRUE(v.dayMissing(21).missing[pay::ClockOut]);
  }
}

// A confirmed card is read whole from its record: a shift of the 19th still
// going on at 3:00 the next night is not ended by a clock-in the month file
// holds on the 20th but the record does not, in the viewer as on the card.
TEST(TimecardViewerGrid, AConfirmedCardTakesTheNextClockInFromItsRecord) {
  Folder f;
  f.month(2007, 3, {{3, {{19, {22, 0, 0, 0, 0, 0, 0, 0}}, {20, {2, 0, 0, 0, 0, 0, 0, 0}}}}});
  files::ConfirmedPayMonth kkd;
  files::ConfirmedPayRecord r;
  r.employeeId = 3;
  r.stamps[19] = {22, 0, 0, 0, 0, 0, 0, 0, 0};
  kkd.records.push_back(r);
  ASSERT_TRUE(files::writeConfirmedPays(files::confirmedPayPath(f.root.folder, kThird, 2007, 3), kkd).ok);

  const QDate today(2007, 3, 20);
  files::SetClock present{QDateTime(today, QTime(3, 0))};
  pay::setPresentClock(&present);
  struct Reset {
    ~Reset() { pay::setPresentClock(nullptr); }
  } reset;
  ui::ScriptedDialogs dialogs;
  TimecardViewer v(f.setup(2, today, 2), dialogs);
  v.open();
  pay::TimecardSession::Setup setup;
  setup.folder = f.root.folder;
  setup.deptNames = {kMainShop, kBranch, kThird};
  setup.deptIndex = 2;
  setup.selectedEmployee = 2;
  setup.today = today;
  pay::TimecardSession card(setup, dialogs);
  card.open();
  ASSERT_TRUE(v.showingConfirmed());
  ASSERT_TRUE(card.showingConfirmed());
  EXPECT_FALSE(card.dayMissing(19).any());
  EXPECT_EQ(v.dayMissing(19), card.dayMissing(19));
}

// The employee-number search and the moves: the box is cleared at the first
// character and selects the employee at the whole number; the month buttons
// keep the employee, a department choice shows its first; only the viewer's
// own department is ever changed.
TEST(TimecardViewerMoves, SearchMonthsAndDepartments) {
  Folder f;
  ui::ScriptedDialogs dialogs;
  TimecardViewer v(f.setup(2, QDate(2007, 3, 10), 0), dialogs);
  v.open();
  EXPECT_EQ(v.boxSelection(), 0);
  EXPECT_EQ(v.searchNumber(QStringLiteral("1")), -1);
  EXPECT_EQ(v.boxSelection(), -1);
  EXPECT_EQ(v.currentEmployee(), 0);  // the card stays as it was
  EXPECT_EQ(v.searchNumber(QStringLiteral("10")), -1);
  EXPECT_EQ(v.searchNumber(QStringLiteral("103")), 2);
  EXPECT_EQ(v.boxSelection(), 2);
  EXPECT_EQ(v.searchNumber(QStringLiteral("102")), -1);  // retired, no row in the period
  EXPECT_EQ(v.searchNumber(QString()), -1);               // nothing happens
  EXPECT_EQ(v.boxSelection(), -1);
  EXPECT_EQ(v.currentEmployee(), 2);

  v.previousMonth();
  EXPECT_EQ(v.currentEmployee(), 2);
  EXPECT_EQ(v.month(), 2);
  EXPECT_EQ(v.employeeForMainWindow(2), 2);
  EXPECT_EQ(v.employeeForMainWindow(0), std::nullopt);

  v.chooseDepartment(0);  // 本店: its first employee, the same month
  EXPECT_EQ(v.deptIndex(), 0);
  EXPECT_EQ(v.currentEmployee(), 0);
  EXPECT_EQ(v.month(), 2);
  EXPECT_EQ(v.employeeForMainWindow(2), std::nullopt);
  v.chooseDepartment(2);
  EXPECT_EQ(v.currentEmployee(), 0);
  EXPECT_EQ(v.employeeForMainWindow(2), 0);

  // A department without a folder: nobody, nothing shown.
  TimecardViewer::Setup s = f.setup(0, QDate(2007, 3, 10));
  s.deptNames = {QStringLiteral("四号店")};
  TimecardViewer empty(s, dialogs);
  empty.open();
  EXPECT_EQ(empty.currentEmployee(), -1);
  EXPECT_TRUE(empty.caption().isEmpty());
  EXPECT_EQ(empty.employeeForMainWindow(0), std::nullopt);
  empty.nextMonth();
  EXPECT_EQ(empty.month(), 4);
}

// タイムカード印刷: the reminder, a portrait page with the title, a row per
// period day with its eight stamps right-aligned, the red weekday of a
// holiday and the frame at 290 + 50 × days.
TEST(TimecardViewerPrint, ThePageRecorded) {
  Folder f;
  f.month(2007, 2, {{1, {{1, {9, 5, 12, 0, 13, 0, 18, 30}}}}});
  ui::ScriptedDialogs dialogs;
  TimecardViewer v(f.setup(2, QDate(2007, 2, 10)), dialogs);
  v.open();
  ui::RecordingPrinter printer;
  EXPECT_EQ(pay::printViewerTimecard(v, printer, dialogs), pay::CardPrintOutcome::Printed);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{ui::kPortraitReminder});
  EXPECT_EQ(printer.orientation, ui::Orientation::Portrait);
  EXPECT_EQ(printer.fileTitle, QStringLiteral("タイムカード 2007年2月"));
  ASSERT_EQ(printer.pageCount(), 1);
  const QStringList& lines = printer.pages[0];
  EXPECT_EQ(lines.value(0), QStringLiteral("units 1000x2000"));
  EXPECT_EQ(lines.value(1), QStringLiteral("text 200,100 \"社員コード; 101   山田 花子 さん ：  2007 年  2 月のタイムカード\" default 12pt"));
  for (const char* want : {"text 100,300 \" 2月 1日\" default 12pt", "text 200,300 \"(木)\" default 12pt",
                           "text 310,300 \" 9\" default 12pt", "text 400,300 \" 5\" default 12pt",
                           "text 480,300 \" 12\" default 12pt", "text 580,300 \" 0\" default 12pt",
                           "text 930,300 \" 30\" default 12pt", "text 310,350 \" 0\" default 12pt",
                           "text 100,1650 \" 2月 28日\" default 12pt", "line 80,1690-975,1690 6px",
                           "line 80,240-80,1690 6px", "line 340,290-340,1690 1px"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(want))) << want;
  EXPECT_FALSE(lines.contains(QStringLiteral("text 100,1700 \" 3月 1日\" default 12pt")));
  EXPECT_TRUE(printer.ended);

  // Closing day 20 in June: 31 rows from 21 May, the Sundays' weekdays red
  // (the holiday month of May marks them), the dates black.
  ui::ScriptedDialogs d2;
  TimecardViewer branch(f.setup(1, QDate(2007, 6, 10)), d2);
  branch.open();
  ui::RecordingPrinter p2;
  EXPECT_EQ(pay::printViewerTimecard(branch, p2, d2), pay::CardPrintOutcome::Printed);
  const QStringList& l2 = p2.pages.at(0);
  EXPECT_TRUE(l2.value(1).endsWith(QStringLiteral("さん ：  2007 年  5 月～ 6 月のタイムカード\" default 12pt"))) << l2.value(1).toStdString();
  EXPECT_TRUE(l2.contains(QStringLiteral("text 200,600 \"(日)\" default 12pt #ff0000")));  // 27 May
  EXPECT_TRUE(l2.contains(QStringLiteral("text 100,600 \" 5月 27日\" default 12pt")));
  EXPECT_TRUE(l2.contains(QStringLiteral("text 200,550 \"(土)\" default 12pt")));
  EXPECT_TRUE(l2.contains(QStringLiteral("line 80,1840-975,1840 6px")));
}

// Nobody to print: an employee without a period row is told so and nothing
// else happens; a cancelled dialog and a printer that fails end as they
// should.
TEST(TimecardViewerPrint, NoCardCancelAndFailure) {
  Folder f;
  ui::ScriptedDialogs dialogs;
  TimecardViewer v(f.setup(2, QDate(2007, 3, 10)), dialogs);
  v.open();
  v.chooseEmployee(1);  // retired, no row
  ui::RecordingPrinter printer;
  EXPECT_EQ(pay::printViewerTimecard(v, printer, dialogs), pay::CardPrintOutcome::NoCard);
  EXPECT_EQ(dialogs.messageTexts(), QStringList{pay::viewerTexts::kNoCard});
  EXPECT_EQ(printer.jobs, 0);

  v.chooseEmployee(0);
  printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  EXPECT_EQ(pay::printViewerTimecard(v, printer, dialogs), pay::CardPrintOutcome::Cancelled);
  printer.simulate(ui::RecordingPrinter::Outcome::FailWhileDrawing);
  EXPECT_EQ(pay::printViewerTimecard(v, printer, dialogs), pay::CardPrintOutcome::Failed);
  EXPECT_EQ(dialogs.messageTexts().back(), ui::kPrinterFailure);

  TimecardViewer::Setup s = f.setup(0, QDate(2007, 3, 10));
  s.deptNames.clear();
  TimecardViewer none(s, dialogs);
  none.open();
  const int before = dialogs.messageTexts().size();
  EXPECT_EQ(pay::printViewerTimecard(none, printer, dialogs), pay::CardPrintOutcome::NoEmployee);
  EXPECT_EQ(dialogs.messageTexts().size(), before);
}

// Whatever is opened, shown, searched and printed, no file of the data
// folder changes, nor does any appear; a damaged month file is named and
// left as it is.
TEST(TimecardViewerWrites, NothingIsWritten) {
  Folder f(20);
  f.month(2007, 5, {{1, {{25, {9, 0, 0, 0, 0, 0, 18, 0}}}}});
  timecard_support::put(files::attendancePath(f.root.folder, kThird, 2007, 6), QByteArray("broken\r\n"));
  // Every file an hour old, so that a write of the same bytes shows too.
  const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
  QDirIterator files(f.root.folder.dataRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
  }
  const auto before = snapshot(f.root.folder);
  ui::ScriptedDialogs dialogs;
  {
    TimecardViewer v(f.setup(2, QDate(2007, 6, 10), 2), dialogs);
    v.open();
    ui::RecordingPrinter printer;
    for (int dept : {2, 0, 1}) {
      v.chooseDepartment(dept);
      for (int e = 0; e < 3; ++e) {
        v.chooseEmployee(e);
        pay::printViewerTimecard(v, printer, dialogs);
      }
      v.previousMonth();
      v.searchNumber(QStringLiteral("1"));
      v.nextMonth();
      v.nextMonth();
    }
  }
  EXPECT_TRUE(dialogs.messageTexts().join(QLatin1Char('\n')).contains(pay::viewerTexts::kDamaged));
  const auto after = snapshot(f.root.folder);
  EXPECT_EQ(after.keys(), before.keys());
  for (auto it = before.begin(); it != before.end(); ++it) {
    EXPECT_EQ(after.value(it.key()).first, it.value().first) << it.key().toStdString();
    EXPECT_EQ(after.value(it.key()).second, it.value().second) << it.key().toStdString();
  }
}
