// The holiday calendar: where each day of a month stands in the grid, what
// a click and the weekday action do to a month's marks, and the window's
// behaviour over a data folder: opening on today's month, the save question
// with each of its answers, moving over the year's end and choosing another
// department.
#include <gtest/gtest.h>

#include "deptlist_cut.h"
#include "test_support.h"

#include "files/deptlist.h"
#include "files/holidaymonth.h"
#include "files/sharedstate.h"
#include "masters/damagedfile.h"
#include "masters/holidaycalendar.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>

using namespace kotori;
using files::HolidayMonth;
using masters::HolidayCalendar;
using masters::HolidayCalendarEditor;
using A = ui::Dialogs::Answer;

namespace {

std::vector<int> holidays(const HolidayMonth& hm) {
  std::vector<int> days;
  for (int d = 1; d <= 31; ++d)
    if (hm.mark(d) == files::kHolidayMark) days.push_back(d);
  return days;
}

// A data folder with departments, and the shared state over it.
struct Office {
  QTemporaryDir base;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;

  explicit Office(const QStringList& names) {
    shared.folder = files::DataFolder(base.path());
    shared.folder.ensureTree();
    files::DeptList list;
    int id = 2;
    for (const QString& n : names) {
      files::DeptRecord r;
      r.name = n;
      r.id = id += 2;
      list.records.push_back(r);
      shared.folder.ensureDeptFolder(n);
    }
    EXPECT_TRUE(files::writeDeptList(shared.folder, list).ok);
    shared.today = QDate(2007, 6, 15);
  }
  QString file(const QString& dept, int y, int m) const {
    return shared.folder.deptFile(dept, files::holidayMonthFileName(y, m));
  }
  bool exists(const QString& dept, int y, int m) const { return QFile::exists(file(dept, y, m)); }
  HolidayMonth stored(const QString& dept, int y, int m) const {
    HolidayMonth hm;
    EXPECT_TRUE(files::readHolidayMonth(shared.folder, dept, y, m, hm).ok());
    return hm;
  }
  void store(const QString& dept, int y, int m, const HolidayMonth& hm) const {
    ASSERT_TRUE(files::writeHolidayMonth(shared.folder, dept, y, m, hm).ok);
  }
};

// The mark row under a day.
std::pair<int, int> markCell(const HolidayCalendar& cal, int day) {
  const auto [row, column] = cal.cellOf(day);
  return {row + 1, column};
}

}  // namespace

TEST(HolidayCalendarGrid, DaysStandUnderTheirWeekdays) {
  struct Case {
    int year, month, day, row, column;
  } cases[] = {
      {2007, 6, 1, 1, 5},   {2007, 6, 2, 1, 6},  {2007, 6, 3, 3, 0},  {2007, 6, 30, 9, 6},
      {2008, 3, 1, 1, 6},   {2008, 3, 2, 3, 0},  {2008, 3, 31, 11, 1},  // the 1st a Saturday: six weeks
      {2015, 2, 1, 1, 0},   {2015, 2, 28, 7, 6},                       // four weeks exactly
      {2007, 6, 31, -1, -1}, {2007, 6, 0, -1, -1},
  };
  for (const Case& c : cases) {
    const HolidayCalendar cal(c.year, c.month, HolidayMonth{});
    EXPECT_EQ(cal.cellOf(c.day), std::make_pair(c.row, c.column)) << c.year << "-" << c.month << "-" << c.day;
    if (c.row > 0) { EXPECT_EQ(cal.dayAt(c.row, c.column), c.day); }
  }

  HolidayMonth june;
  for (int d : {3, 10, 17, 24}) june.setMark(d, files::kHolidayMark);
  const HolidayCalendar cal(2007, 6, june);
  EXPECT_EQ(cal.cellText(0, 0), QStringLiteral("日曜日"));
  EXPECT_EQ(cal.cellText(0, 6), QStringLiteral("土曜日"));
  EXPECT_EQ(cal.cellText(1, 5), QStringLiteral(" 1日"));
  EXPECT_EQ(cal.cellText(1, 0), QString());  // before the 1st
  EXPECT_EQ(cal.cellText(4, 0), QStringLiteral("休日"));   // under the 3rd
  EXPECT_EQ(cal.cellText(4, 1), QString());
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(cal.cellText(11, c), QString());  // week 6 unused in June 2007
    EXPECT_EQ(cal.cellText(12, c), QString());
  }
  EXPECT_EQ(cal.caption(), QStringLiteral("休日カレンダー：  2007年 6月"));
}

TEST(HolidayCalendarGrid, ClickTogglesOnlyTheMarkUnderADay) {
  HolidayMonth hm;
  hm.setMark(3, files::kHolidayMark);
  hm.setMark(9, files::kSaturdayMark);
  HolidayCalendar cal(2007, 6, hm);

  // A click on a day number, on row 0, or under an empty cell changes nothing.
  for (auto [row, column] : {std::pair{1, 5}, std::pair{0, 3}, std::pair{2, 0}, std::pair{12, 3}, std::pair{13, 0}}) {
    EXPECT_FALSE(cal.click(row, column)) << row << "," << column;
  }
  EXPECT_EQ(cal.holidayMonth(), hm);

  struct Step {
    int day;
    int markAfter;
  } steps[] = {
      {3, files::kOrdinaryDay},  // 休日 → empty
      {3, files::kHolidayMark},  // and back
      {5, files::kHolidayMark},  // an ordinary day
      {9, files::kHolidayMark},  // a Saturday mark shows nothing and becomes 休日
      {9, files::kOrdinaryDay},
  };
  for (const Step& s : steps) {
    const auto [row, column] = markCell(cal, s.day);
    EXPECT_TRUE(cal.click(row, column));
    EXPECT_EQ(cal.holidayMonth().mark(s.day), s.markAfter) << "day " << s.day;
    EXPECT_EQ(cal.cellText(row, column), s.markAfter == 1 ? QStringLiteral("休日") : QString());
  }
}

TEST(HolidayCalendarGrid, WeekdayActionOnlySetsMarks) {
  HolidayMonth hm;
  hm.setMark(3, files::kHolidayMark);
  hm.setMark(9, files::kSaturdayMark);
  HolidayCalendar cal(2007, 6, hm);
  EXPECT_TRUE(cal.markWeekday(6));  // Saturdays
  EXPECT_EQ(holidays(cal.holidayMonth()), (std::vector<int>{2, 3, 9, 16, 23, 30}));
  EXPECT_TRUE(cal.markWeekday(6));  // again: nothing is cleared
  EXPECT_EQ(holidays(cal.holidayMonth()), (std::vector<int>{2, 3, 9, 16, 23, 30}));
  EXPECT_TRUE(cal.markWeekday(1));  // Mondays: 4, 11, 18, 25
  EXPECT_EQ(holidays(cal.holidayMonth()), (std::vector<int>{2, 3, 4, 9, 11, 16, 18, 23, 25, 30}));
  EXPECT_FALSE(cal.markWeekday(7));
  EXPECT_FALSE(HolidayCalendar().markWeekday(0));  // no month shown
}

TEST(HolidayCalendarEditor, OpensOnTodaysMonthAndBuildsIt) {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  office.shared.currentDept = 1;
  office.shared.workYear = 2001;  // another window left the working month elsewhere
  office.shared.workMonth = 2;
  HolidayCalendarEditor ed(office.shared, office.dialogs);
  bool firstRun = false;
  ed.open([&] { firstRun = true; });

  EXPECT_FALSE(firstRun);
  EXPECT_EQ(office.shared.workYear, 2007);
  EXPECT_EQ(office.shared.workMonth, 6);
  EXPECT_EQ(office.shared.depts.count(), 2);
  EXPECT_EQ(ed.shownDept(), 1);
  EXPECT_EQ(holidays(ed.calendar().holidayMonth()), (std::vector<int>{3, 10, 17, 24}));
  EXPECT_TRUE(office.exists(QStringLiteral("駅前店"), 2007, 6));  // built and stored at once
  EXPECT_FALSE(ed.changed());
  EXPECT_TRUE(office.dialogs.log.empty());

  // A month on disk is shown as it is, never rebuilt.
  HolidayMonth kept;
  kept.setMark(1, files::kSaturdayMark);
  office.store(QStringLiteral("駅前店"), 2007, 7, kept);
  EXPECT_TRUE(ed.nextMonth());
  EXPECT_EQ(ed.calendar().holidayMonth(), kept);
}

TEST(HolidayCalendarEditor, SaveQuestionAnswers) {
  // What each way of answering the question on 次の月 does to the month
  // shown, the file and the state.
  struct Case {
    const char* name;
    std::vector<A> answers;
    bool moves;        // the next month is shown
    bool written;      // the marks reached the file
    bool changedAfter;
  } cases[] = {
      {"yes saves", {A::Yes}, true, true, false},
      {"no then yes drops", {A::No, A::Yes}, true, false, false},
      {"no then no stays", {A::No, A::No}, false, false, true},
      {"cancel stays", {A::Cancel}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Office office({QStringLiteral("本店")});
    HolidayCalendarEditor ed(office.shared, office.dialogs);
    ed.open({});
    const HolidayMonth built = office.stored(QStringLiteral("本店"), 2007, 6);
    ASSERT_TRUE(ed.markWeekday(6));
    for (A a : c.answers) office.dialogs.answer(a);

    EXPECT_EQ(ed.nextMonth(), c.moves);
    EXPECT_EQ(office.shared.workMonth, c.moves ? 7 : 6);
    EXPECT_EQ(ed.calendar().month(), c.moves ? 7 : 6);
    EXPECT_EQ(ed.changed(), c.changedAfter);
    EXPECT_EQ(ed.saveCancelled(), !c.moves);
    const HolidayMonth onDisk = office.stored(QStringLiteral("本店"), 2007, 6);
    EXPECT_EQ(holidays(onDisk), c.written ? (std::vector<int>{2, 3, 9, 10, 16, 17, 23, 24, 30}) : holidays(built));
    if (!c.moves) {
      // The marks stay on screen and the question comes again.
      EXPECT_EQ(holidays(ed.calendar().holidayMonth()), (std::vector<int>{2, 3, 9, 10, 16, 17, 23, 24, 30}));
      office.dialogs.answer(A::Cancel);
      EXPECT_FALSE(ed.nextMonth());
    }
    ASSERT_GE(office.dialogs.log.size(), 1u);
    const auto& q = office.dialogs.log.front();
    EXPECT_EQ(q.text, QStringLiteral("日程に変更があります。保存しますか？"));
    EXPECT_EQ(q.title, QStringLiteral("保存確認"));
    EXPECT_EQ(q.buttons, ui::Dialogs::Buttons::YesNoCancel);
    if (c.answers.front() == A::No) {
      EXPECT_EQ(office.dialogs.log[1].text, QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください"));
      EXPECT_EQ(office.dialogs.log[1].title, QStringLiteral("保存再確認"));
    }
    EXPECT_TRUE(office.dialogs.allScripted()) << office.dialogs.problems().toStdString();
  }
}

TEST(HolidayCalendarEditor, SavingClosingAndMovingOverTheYear) {
  Office office({QStringLiteral("本店")});
  office.shared.today = QDate(2007, 12, 3);
  HolidayCalendarEditor ed(office.shared, office.dialogs);
  ed.open({});

  // 保存 writes without a word; a clean window closes without a question.
  const auto [row, column] = markCell(ed.calendar(), 25);
  ASSERT_TRUE(ed.click(row, column));
  EXPECT_TRUE(ed.changed());
  EXPECT_TRUE(ed.save());
  EXPECT_FALSE(ed.changed());
  EXPECT_EQ(office.stored(QStringLiteral("本店"), 2007, 12).mark(25), files::kHolidayMark);
  EXPECT_TRUE(ed.close());
  EXPECT_TRUE(office.dialogs.log.empty());

  // Over the year's end and back.
  EXPECT_TRUE(ed.nextMonth());
  EXPECT_EQ(std::make_pair(office.shared.workYear, office.shared.workMonth), std::make_pair(2008, 1));
  EXPECT_EQ(ed.calendar().caption(), QStringLiteral("休日カレンダー：  2008年 1月"));
  EXPECT_TRUE(ed.previousMonth());
  EXPECT_TRUE(ed.previousMonth());
  EXPECT_EQ(std::make_pair(office.shared.workYear, office.shared.workMonth), std::make_pair(2007, 11));

  // Closing after an edit: No then Yes closes without writing.
  const HolidayMonth before = office.stored(QStringLiteral("本店"), 2007, 11);
  ASSERT_TRUE(ed.markWeekday(3));
  office.dialogs.answer(A::No).answer(A::Yes);
  EXPECT_TRUE(ed.close());
  EXPECT_EQ(office.stored(QStringLiteral("本店"), 2007, 11), before);

  // No weekday chosen.
  EXPECT_FALSE(ed.markWeekday(-1));
  EXPECT_EQ(office.dialogs.messageTexts().back(), QStringLiteral("曜日を選んでください"));
  EXPECT_FALSE(ed.changed());
}

TEST(HolidayCalendarEditor, ChoosingADepartmentMakesItCurrent) {
  Office office({QStringLiteral("本店"), QStringLiteral("駅前店")});
  HolidayCalendarEditor ed(office.shared, office.dialogs);
  ed.open({});
  ASSERT_TRUE(ed.nextMonth());  // July 2007

  // Cancelled: the department and its marks stay.
  ASSERT_TRUE(ed.markWeekday(2));
  const HolidayMonth edited = ed.calendar().holidayMonth();
  office.dialogs.answer(A::Cancel);
  EXPECT_FALSE(ed.chooseDepartment(1));
  EXPECT_EQ(office.shared.currentDept, 0);
  EXPECT_EQ(ed.shownDept(), 0);
  EXPECT_EQ(ed.calendar().holidayMonth(), edited);

  // Saved, then the other department's month of the same working month.
  office.dialogs.answer(A::Yes);
  EXPECT_TRUE(ed.chooseDepartment(1));
  EXPECT_EQ(office.shared.currentDept, 1);
  EXPECT_EQ(ed.calendar().year(), 2007);
  EXPECT_EQ(ed.calendar().month(), 7);
  EXPECT_EQ(office.stored(QStringLiteral("本店"), 2007, 7), edited);
  EXPECT_TRUE(office.exists(QStringLiteral("駅前店"), 2007, 7));
  EXPECT_EQ(holidays(ed.calendar().holidayMonth()), (std::vector<int>{1, 8, 15, 16, 22, 29}));  // 海の日 16 July
}

TEST(HolidayCalendarEditor, NoDepartmentsAndDamagedMonths) {
  // No department file: the first-run set-up comes first, then the month of
  // the department it registered.
  {
    QTemporaryDir base;
    files::SharedState shared;
    shared.folder = files::DataFolder(base.path());
    shared.folder.ensureTree();
    shared.today = QDate(2007, 6, 1);
    ui::ScriptedDialogs dialogs;
    HolidayCalendarEditor ed(shared, dialogs);
    ed.open([&] {
      files::DeptRecord r;
      r.name = QStringLiteral("新店");
      shared.depts.records.push_back(r);
      files::buildSharedLists(shared.depts);
      shared.folder.ensureDeptFolder(r.name);
    });
    EXPECT_EQ(ed.shownDept(), 0);
    EXPECT_EQ(holidays(ed.calendar().holidayMonth()), (std::vector<int>{3, 10, 17, 24}));
  }
  // A current department that the list does not hold: an empty calendar.
  {
    Office office({QStringLiteral("本店")});
    office.shared.currentDept = 5;
    HolidayCalendarEditor ed(office.shared, office.dialogs);
    ed.open({});
    EXPECT_EQ(ed.shownDept(), -1);
    EXPECT_FALSE(ed.calendar().hasMonth());
    EXPECT_FALSE(ed.click(2, 5));
    EXPECT_TRUE(ed.close());
  }
  // A month file that cannot be read is named and left alone until the user saves.
  {
    Office office({QStringLiteral("本店")});
    QFile f(office.file(QStringLiteral("本店"), 2007, 6));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\r\n0\r\n");
    f.close();
    HolidayCalendarEditor ed(office.shared, office.dialogs);
    ed.open({});
    ASSERT_EQ(office.dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(office.dialogs.messageTexts().front().contains(office.file(QStringLiteral("本店"), 2007, 6)));
    EXPECT_EQ(QFileInfo(office.file(QStringLiteral("本店"), 2007, 6)).size(), 6);
    EXPECT_EQ(holidays(ed.calendar().holidayMonth()), (std::vector<int>{1, 3, 10, 17, 24}));
    EXPECT_TRUE(ed.save());
    EXPECT_EQ(holidays(office.stored(QStringLiteral("本店"), 2007, 6)), (std::vector<int>{1, 3, 10, 17, 24}));
  }
}

// The calendar reads the department list as every window does. Cut at any
// length, a shop's misena.dat (every block filled) is either an older whole
// file, ending line end and all where an earlier version ended it (after a
// block), and read without a word, or it is damaged and named once; either
// way it is left as it is and the first-run set-up never runs over it.
TEST(HolidayCalendarEditor, ADepartmentListCutAnywhereIsNamedOrReadAsAnOlderFile) {
  const QStringList names = {QStringLiteral("本店"), QStringLiteral("駅前店"), QStringLiteral("東口")};
  Office office(names);
  const QByteArray whole = deptlist_test::writeFullList(office.shared.folder, names);
  ASSERT_FALSE(whole.isEmpty());
  const QString path = office.shared.folder.rootFile(QStringLiteral("misena.dat"));
  QFile file(path);
  // Where an earlier version ended the file: after the count with the names
  // and IDs, the addresses, the postal codes, the transfer data and the
  // further accounts (the pay-item names come last).
  const int n = int(names.size());
  std::set<qsizetype> olderEnds;
  int lines = 0;
  for (const int block : {1 + 2 * n, 6 * n, n, 9 * n, 28 * n}) {
    lines += block;
    qsizetype at = 0;
    for (int k = 0; k < lines; ++k) at = whole.indexOf('\n', at) + 1;
    olderEnds.insert(at);
  }
  const QString named = masters::damagedTexts::kDamaged.arg(QDir::toNativeSeparators(path));

  for (qsizetype size = 1; size < whole.size(); ++size) {
    const QByteArray cut = whole.left(size);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(cut);
    file.close();
    office.dialogs = ui::ScriptedDialogs();
    office.shared.depts = files::DeptList{};
    bool setUp = false;
    HolidayCalendarEditor ed(office.shared, office.dialogs);
    ed.open([&] { setUp = true; });
    const bool older = olderEnds.count(size) > 0;
    EXPECT_EQ(office.dialogs.messageTexts().count(named), older ? 0 : 1)
        << "cut to " << size << " bytes: " << office.dialogs.transcript().toStdString();
    EXPECT_FALSE(setUp) << "cut to " << size << " bytes";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), cut) << "cut to " << size << " bytes";
    file.close();
    if (older) {
      EXPECT_EQ(office.shared.depts.names, names) << "cut to " << size << " bytes";
    }
  }
}
