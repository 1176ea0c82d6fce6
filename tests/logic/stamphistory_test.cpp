// The stamp history beside the timecard: the logged stamps sorted into card
// cells (the after-midnight rule), the list's lines, and 移行 copying the
// history over the card of the shown period, through the timecard session.
#include <gtest/gtest.h>

#include "test_support.h"
#include "timecard_support.h"

#include "files/attendance.h"
#include "files/stamplog.h"
#include "pay/stamphistory.h"
#include "pay/timecardsession.h"
#include "ui/scripteddialogs.h"

using namespace kotori;
using namespace timecard_support;
using pay::StampHistory;
using pay::StampHistoryMonth;
using pay::TimecardSession;
using Answer = ui::Dialogs::Answer;

namespace {

struct Stamp {
  int month;  // index into the months given
  int employee, day, hour, minute, kind;
};

std::vector<StampHistoryMonth> logs(std::vector<std::pair<int, int>> months, const std::vector<Stamp>& stamps) {
  std::vector<StampHistoryMonth> out;
  for (auto [y, m] : months) out.push_back({y, m, {}});
  for (const Stamp& s : stamps)
    out[std::size_t(s.month)].log.entries.push_back(
        {s.employee, 0.0, std::int16_t(s.day), std::int16_t(s.hour), std::int16_t(s.minute), std::int16_t(s.kind)});
  return out;
}

constexpr int kIn = 0, kOut = 1, kBack = 2, kLeave = 3;

}  // namespace

// Each stamp goes to its card day; 外出, 再入 and 退出 earlier in the day than
// the shift's clock-in go to the day before, as the time clock books them.
TEST(StampHistory, SortsStampsIntoCardDays) {
  struct Cell {
    int month, day, c, value;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> months;
    std::vector<Stamp> stamps;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {"a clock-out after midnight belongs to the day before",
       {{2007, 6}},
       {{0, 1, 10, 22, 0, kIn}, {0, 1, 11, 2, 0, kLeave}},
       {{6, 10, 0, 22}, {6, 10, 6, 2}, {6, 11, 6, 0}}},
      {"... also across the month",
       {{2007, 5}, {2007, 6}},
       {{0, 1, 31, 22, 0, kIn}, {1, 1, 1, 3, 0, kLeave}},
       {{5, 31, 0, 22}, {5, 31, 6, 3}, {6, 1, 6, 0}}},
      {"... and across the year",
       {{2007, 12}, {2008, 1}},
       {{0, 1, 31, 22, 30, kIn}, {1, 1, 1, 2, 15, kLeave}},
       {{12, 31, 6, 2}, {12, 31, 7, 15}}},
      {"a 外出 after the 退出 of a day shift stays on its day",
       {{2007, 6}},
       {{0, 1, 5, 9, 0, kIn}, {0, 1, 5, 17, 0, kLeave}, {0, 1, 5, 16, 0, kOut}},
       {{6, 5, 6, 17}, {6, 5, 2, 16}, {6, 4, 2, 0}}},
      {"a go-out and a back-in after midnight stay with the night shift",
       {{2007, 6}},
       {{0, 1, 8, 20, 0, kIn}, {0, 1, 9, 1, 0, kOut}, {0, 1, 9, 1, 30, kBack}, {0, 1, 9, 4, 0, kLeave}},
       {{6, 8, 2, 1}, {6, 8, 4, 1}, {6, 8, 5, 30}, {6, 8, 6, 4}, {6, 9, 2, 0}}},
      {"the shift's clock-in holds until the next 出勤, also after a 退出",
       {{2007, 6}},
       {{0, 1, 5, 22, 0, kIn}, {0, 1, 5, 23, 0, kLeave}, {0, 1, 6, 1, 0, kOut}},
       {{6, 5, 2, 1}, {6, 6, 2, 0}}},
      {"the later of two clock-ins wins",
       {{2007, 6}},
       {{0, 1, 7, 8, 0, kIn}, {0, 1, 7, 9, 15, kIn}},
       {{6, 7, 0, 9}, {6, 7, 1, 15}}},
      {"other employees' stamps are passed over",
       {{2007, 6}},
       {{0, 3, 7, 8, 0, kIn}, {0, 9, 7, 10, 0, kIn}},
       {{6, 7, 0, 0}}},
  };
  for (const Case& c : cases) {
    const StampHistory h = pay::buildStampHistory(logs(c.months, c.stamps), 1, QStringLiteral("山田 花子"));
    for (const Cell& x : c.cells)
      EXPECT_EQ(h.cell(x.month, x.day, x.c), x.value) << c.what << ": " << x.month << "/" << x.day << " cell " << x.c;
  }
}

TEST(StampHistory, ListsMonthsAndTheEmployeesStamps) {
  const StampHistory h = pay::buildStampHistory(
      logs({{2007, 5}, {2007, 6}, {2007, 7}},
           {{0, 3, 30, 9, 0, kIn}, {1, 1, 11, 2, 5, kLeave}, {1, 1, 12, 8, 0, kIn}, {1, 1, 12, 12, 0, 7}}),
      1, QStringLiteral("山田 花子"));
  using L = std::array<QString, 5>;
  std::vector<L> lines;
  for (const pay::StampHistoryLine& l : h.lines) lines.push_back(l.texts);
  const std::vector<L> expected = {
      {"", "", " 2007年", " 5月", ""},
      {"", "", " 2007年", " 6月", ""},
      {"山田 花子", "退出", "11", "2", "5"},
      {"山田 花子", "出勤", "12", "8", "0"},
      {"山田 花子", "", "12", "12", "0"},  // a kind the clock does not make: listed, never sorted
      {"", "", " 2007年", " 7月", ""},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(h.lines[0].monthLine);
  EXPECT_FALSE(h.lines[2].monthLine);
}

namespace {

// 支店 (closing day 20): the June 2007 card runs from 21 May to 20 June.
struct BranchCard {
  PayRoot root;
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<TimecardSession> s;

  explicit BranchCard(int employee = 0) {
    files::StampLog may, june, july;
    auto add = [](files::StampLog& log, int id, int day, int hour, int minute, int kind) {
      log.entries.push_back({id, 0.0, std::int16_t(day), std::int16_t(hour), std::int16_t(minute), std::int16_t(kind)});
    };
    add(may, 1, 5, 9, 0, kIn);     // before the period
    add(may, 1, 21, 8, 0, kIn);    // column 1
    add(may, 1, 21, 17, 0, kLeave);
    add(may, 1, 31, 22, 0, kIn);   // column 11, clock-out after midnight
    add(june, 1, 1, 3, 0, kLeave);
    add(june, 1, 20, 9, 0, kIn);   // the last column
    add(june, 1, 21, 9, 0, kIn);   // after the period
    add(july, 1, 1, 9, 0, kIn);    // listed, never copied
    EXPECT_TRUE(files::writeStampLog(files::stampLogPath(root.folder, kBranch, 2007, 5), may).ok);
    EXPECT_TRUE(files::writeStampLog(files::stampLogPath(root.folder, kBranch, 2007, 6), june).ok);
    EXPECT_TRUE(files::writeStampLog(files::stampLogPath(root.folder, kBranch, 2007, 7), july).ok);
    TimecardSession::Setup setup;
    setup.folder = root.folder;
    setup.deptNames = {kMainShop, kBranch};
    setup.deptIndex = 1;
    setup.selectedEmployee = employee;
    setup.today = QDate(2007, 6, 10);
    s = std::make_unique<TimecardSession>(setup, dialogs);
    dialogs.answer(Answer::Ok);  // the load names May's two rows of employee 1
    s->open();
  }
  files::AttendanceRow row(int month) const {
    files::AttendanceMonth m;
    files::readAttendanceMonth(files::attendancePath(root.folder, kBranch, 2007, month), m);
    for (const files::AttendanceRow& r : m.rows)
      if (r.employeeId == 1) return r;  // his first row
    return {};
  }
};

}  // namespace

// 移行 replaces every stamp cell of the period with the log's, without
// edited marks; the card reaches the month files through the save question.
TEST(StampHistory, CopyReplacesTheCardOfThePeriod) {
  BranchCard w;
  ASSERT_EQ(w.s->dayCount(), 31);
  EXPECT_EQ(w.s->history().lines.size(), 3u + 8u);
  const QString before = w.s->cellText(5, 0);  // 25 May as the card holds it
  ASSERT_EQ(before, QStringLiteral("8"));

  // May's file holds employee 1 twice: the load names it.
  ASSERT_EQ(w.dialogs.messages().size(), 1u);
  EXPECT_TRUE(w.dialogs.messages()[0].text.contains(QStringLiteral("ID 1（2行）")));
  w.dialogs.answer(Answer::Cancel);
  EXPECT_FALSE(w.s->copyHistory());
  EXPECT_EQ(w.s->cellText(5, 0), before);
  EXPECT_FALSE(w.s->gridEdited());
  ASSERT_EQ(w.dialogs.messages().size(), 2u);
  EXPECT_EQ(w.dialogs.messages()[1].title, pay::historyTexts::kCopyTitle);
  EXPECT_EQ(w.dialogs.messages()[1].text, pay::historyTexts::kCopyQuestion);

  std::vector<bool> marks;
  for (int d = 1; d <= 31; ++d)
    for (int c = 0; c < 8; ++c) marks.push_back(w.s->cellEdited(d, c));
  w.dialogs.answer(Answer::Ok);
  EXPECT_TRUE(w.s->copyHistory());
  EXPECT_TRUE(w.s->gridEdited());
  struct Check {
    int column, cell;
    const char* text;
  };
  const Check checks[] = {
      {1, 0, "8"}, {1, 1, "0"}, {1, 6, "17"},  // 21 May
      {5, 0, "0"}, {5, 1, "0"},                // 25 May: what the card held is gone
      {16, 0, "0"},                            // 5 June too
      {11, 0, "22"}, {11, 6, "3"},             // 31 May to 3:00 on 1 June
      {12, 6, "0"},                            // 1 June keeps no clock-out
      {31, 0, "9"},                            // 20 June
  };
  for (const Check& c : checks)
    EXPECT_EQ(w.s->cellText(c.column, c.cell), QString::fromLatin1(c.text)) << c.column << "/" << c.cell;
  std::vector<bool> marksAfter;
  for (int d = 1; d <= 31; ++d)
    for (int c = 0; c < 8; ++c) marksAfter.push_back(w.s->cellEdited(d, c));
  EXPECT_EQ(marksAfter, marks) << "a copy sets no edited mark";

  w.dialogs.answer(Answer::Yes);
  ASSERT_TRUE(w.s->close());
  const files::AttendanceRow may = w.row(5), june = w.row(6);
  EXPECT_EQ(may.day(21).clockInHour, 8);
  EXPECT_EQ(may.day(31).clockOutHour, 3);
  EXPECT_EQ(may.day(25).clockInHour, 0);
  EXPECT_EQ(june.day(5).clockOutHour, 0);
  EXPECT_EQ(june.day(20).clockInHour, 9);
  EXPECT_EQ(june.day(21).clockInHour, 0);  // after the period: untouched
  EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.transcript().toStdString();
}

TEST(StampHistory, CopyWithoutACardOrOnAConfirmedOne) {
  {  // no employee shown: nothing copied, still a change of the card
    BranchCard w(99);
    EXPECT_FALSE(w.s->hasCard());
    EXPECT_EQ(w.s->history().lines.size(), 3u);  // the month lines
    w.dialogs.answer(Answer::Ok);
    EXPECT_FALSE(w.s->copyHistory());
    EXPECT_TRUE(w.s->gridEdited());
  }
  {  // a confirmed month's card stays the record's
    BranchCard w;
    // The card's open days are named first; はい goes on.
    w.dialogs.answer(Answer::Yes).answer(Answer::Ok).answer(Answer::Ok);
    ASSERT_EQ(w.s->confirm(), pay::ConfirmOutcome::Done);
    const QString held = w.s->cellText(5, 0);
    w.dialogs.answer(Answer::Ok).answer(Answer::Ok);
    EXPECT_FALSE(w.s->copyHistory());
    EXPECT_EQ(w.s->cellText(5, 0), held);
    EXPECT_EQ(w.dialogs.messageTexts().back(), pay::confirmTexts::kShowsConfirmed);
    EXPECT_FALSE(w.s->gridEdited());
  }
}

// A damaged log lists no stamps for its month and is named once, not at
// every employee shown; the file is left as it is.
TEST(StampHistory, DamagedLogIsNamedOnce) {
  PayRoot root;
  const QString path = files::stampLogPath(root.folder, kMainShop, 2007, 6);
  put(path, "three\r\n");
  ui::ScriptedDialogs dialogs;
  TimecardSession::Setup setup;
  setup.folder = root.folder;
  setup.deptNames = {kMainShop, kBranch};
  setup.today = QDate(2007, 6, 10);
  TimecardSession s(setup, dialogs);
  s.open();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages()[0].text.startsWith(pay::historyTexts::kDamagedLog));
  EXPECT_TRUE(dialogs.messages()[0].text.contains(QDir::toNativeSeparators(path)));
  EXPECT_EQ(s.history().lines.size(), 3u);
  s.chooseEmployee(2);
  s.chooseEmployee(0);
  EXPECT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(bytesOf(path), QByteArray("three\r\n"));
}
