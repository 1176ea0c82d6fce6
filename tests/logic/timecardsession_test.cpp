// The timecard window's logic: the cell editor, the pay fields, handing the
// card back, the save question and confirming, driven as the window drives
// them, on copies of the fixture departments.
#include <gtest/gtest.h>

#include "test_support.h"
#include "timecard_support.h"

#include "files/attendance.h"
#include "ui/closeunsaved.h"
#include "files/confirmedpay.h"
#include "pay/timecardsession.h"
#include "ui/unheldtext.h"
#include "ui/scripteddialogs.h"

#include <csignal>
#include <sys/resource.h>

using namespace kotori;
using namespace timecard_support;
using pay::CardKey;
using pay::TimecardSession;
using Answer = ui::Dialogs::Answer;

namespace {

// A session on 本店 (index 0) or 支店 (index 1) opened on 10 June 2007.
struct Window {
  PayRoot root;
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<TimecardSession> s;

  explicit Window(int dept = 0, int employee = 0) {
    TimecardSession::Setup setup;
    setup.folder = root.folder;
    setup.deptNames = {kMainShop, kBranch};
    setup.deptIndex = dept;
    setup.selectedEmployee = employee;
    setup.today = QDate(2007, 6, 10);
    s = std::make_unique<TimecardSession>(setup, dialogs);
    s->open();
  }
  files::AttendanceMonth month(const QString& dept, int m) const {
    files::AttendanceMonth a;
    files::readAttendanceMonth(files::attendancePath(root.folder, dept, 2007, m), a);
    return a;
  }
};

}  // namespace

// Typing goes through a hidden editor: each change replaces the cell's text.
TEST(TimecardCellEditor, KeySequences) {
  struct Step {
    const char* typed;  // typed text, or nullptr for the key
    CardKey key;
  };
  struct Case {
    const char* what;
    int row, col;               // the cell clicked
    std::vector<Step> steps;
    int checkRow, checkCol;     // the cell looked at
    const char* text;           // its text afterwards
    int endRow, endCol;         // where the editor is afterwards
  };
  const Case cases[] = {
      {"typing replaces the text", 5, 2, {{"1", {}}, {"2", {}}}, 5, 2, "12", 5, 2},
      {"backspacing to nothing leaves the first digit", 5, 3, {{"7", {}}, {nullptr, CardKey::Backspace}}, 5, 3, "7", 5, 3},
      {"commas never reach the cell", 5, 3, {{"1,", {}}, {"，5", {}}}, 5, 3, "15", 5, 3},
      {"an hour of three digits is a time", 10, 2, {{"9", {}}, {"3", {}}, {"0", {}}}, 10, 2, "9", 10, 2},
      {"... and its minutes go beside it", 10, 2, {{"930", {}}}, 10, 3, "30", 10, 2},
      {"four digits too", 10, 8, {{"1845", {}}}, 10, 9, "45", 10, 8},
      {"a minute cell takes no time: refused, it keeps what it held", 10, 3, {{"930", {}}}, 10, 3, "0", 10, 3},
      {"no time past 59 minutes: refused", 10, 2, {{"975", {}}}, 10, 2, "0", 10, 2},
      {"an hour past 23 is refused", 5, 8, {{"3", {}}, {"0", {}}, {"0", {}}, {"0", {}}}, 5, 8, "18", 5, 8},
      {"... and leaves the minutes as they were", 5, 8, {{"3000", {}}}, 5, 9, "0", 5, 8},
      {"digits on the way to a time hold the cell", 10, 8, {{"1", {}}, {"8", {}}, {"4", {}}}, 10, 8, "0", 10, 8},
      {"... until they are one", 10, 8, {{"1", {}}, {"8", {}}, {"4", {}}, {"5", {}}}, 10, 9, "45", 10, 8},
      {"left at the first stamp column stays", 5, 2, {{nullptr, CardKey::Left}}, 5, 2, "9", 5, 2},
      {"up at the first day stays", 2, 4, {{nullptr, CardKey::Up}}, 2, 4, "0", 2, 4},
      {"right at the last column stays", 5, 9, {{nullptr, CardKey::Right}}, 5, 9, "0", 5, 9},
      {"down at the last day stays", 31, 2, {{nullptr, CardKey::Down}}, 31, 2, "0", 31, 2},
      {"enter does nothing", 5, 2, {{nullptr, CardKey::Enter}}, 5, 2, "9", 5, 2},
      {"an arrow moves and starts afresh", 5, 2, {{"1", {}}, {nullptr, CardKey::Right}, {"4", {}}}, 5, 3, "4", 5, 3},
      {"a click on a heading is no edit", 1, 2, {{"5", {}}}, 5, 2, "9", -1, -1},
  };
  for (const Case& c : cases) {
    Window w;  // 本店, 山田 花子: 9:00–18:00 on the 4th (grid row 5)
    ASSERT_EQ(w.s->dayCount(), 30);
    w.s->clickCell(c.row, c.col);
    for (const Step& st : c.steps) {
      if (st.typed) w.s->typeText(QString::fromUtf8(st.typed));
      else w.s->pressKey(st.key);
    }
    EXPECT_EQ(w.s->cellText(c.checkRow - 1, c.checkCol - 2), QString::fromUtf8(c.text)) << c.what;
    if (c.endRow >= 0) {
      EXPECT_EQ(w.s->cursor().row, c.endRow) << c.what;
      EXPECT_EQ(w.s->cursor().col, c.endCol) << c.what;
    } else {
      EXPECT_FALSE(w.s->gridEdited()) << c.what;
    }
  }
}

// A typed stamp is a time of day: anything else is refused with the
// message, at once or, for digits still on the way to a time, when the cell
// is left (for another cell or another employee), and nothing of the card
// changes.
TEST(TimecardCellEditor, ATimePastTheClockIsRefusedAndChangesNothing) {
  struct Case {
    const char* typed;
    bool leaveByEmployee;  // leave by showing another employee, else by an arrow
    const char* named;     // the text the message names
  };
  const Case cases[] = {{"3000", false, "3000"}, {"24", false, "24"}, {"24", true, "24"}, {"99", false, "99"},
                        {"2400", true, "2400"}};
  for (const Case& c : cases) {
    Window w;
    w.s->clickCell(5, 8);  // 4 June, 退出 hour: 18
    for (const QChar ch : QString::fromUtf8(c.typed)) w.s->typeText(QString(ch));
    if (c.leaveByEmployee) w.s->chooseEmployee(2);
    else w.s->pressKey(CardKey::Down);
    EXPECT_EQ(w.dialogs.messageTexts(), QStringList{pay::cardTexts::kNoTimeOfDay.arg(QString::fromUtf8(c.named))})
        << c.typed;
    if (c.leaveByEmployee) w.s->chooseEmployee(0);
    EXPECT_EQ(w.s->cellText(4, 6), "18") << c.typed;
    EXPECT_EQ(w.s->cellText(4, 7), "0") << c.typed;
    EXPECT_FALSE(w.s->cellEdited(4, 6)) << c.typed;
    EXPECT_FALSE(w.s->gridEdited()) << c.typed;
  }
  EXPECT_EQ(pay::cardTexts::kNoTimeOfDay.arg("3000"),
            "「3000」は時刻として入力できません。\n時刻は 0:00～23:59 で入力してください（時は 0～23、分は 0～59）。\n"
            "日付をまたぐ勤務は、翌日の時刻で入力します（30:00 ではなく 6:00）。\nセルは入力前のままです。");
}

// A typed cell is orange and marked in the period row at once, and shows so
// again when the employee comes back; 930 is 9:30.
TEST(TimecardCellEditor, TypedCellsAreMarkedAndPaid) {
  Window w;
  EXPECT_EQ(w.s->shownPay().daysWorked, 3);
  w.s->clickCell(12, 2);  // 11 June
  w.s->typeText("930");
  w.s->clickCell(12, 8);
  w.s->typeText("1730");
  EXPECT_EQ(w.s->cellText(11, 0), "9");
  EXPECT_EQ(w.s->cellText(11, 1), "30");
  EXPECT_EQ(w.s->cellColour(11, 0), pay::kEditedCellColour);
  EXPECT_EQ(w.s->cellColour(11, 1), pay::kEditedCellColour);
  EXPECT_TRUE(w.s->gridEdited());
  EXPECT_EQ(w.s->shownPay().daysWorked, 3);  // the pay waits for 再計算
  w.s->recompute();
  EXPECT_EQ(w.s->shownPay().daysWorked, 4);
  EXPECT_EQ(w.s->shownPay().totalWage, 9000 + 8416 + 2000 + 8000);

  w.s->chooseEmployee(2);  // switching employees never asks
  w.s->chooseEmployee(0);
  EXPECT_EQ(w.s->cellText(11, 1), "30");
  EXPECT_TRUE(w.s->cellEdited(11, 1));
  EXPECT_TRUE(w.dialogs.log.empty()) << w.dialogs.transcript().toStdString();
}

// 交通費 is per day for 時給 and 日給 and per month for 月給.
TEST(TimecardPayFields, TransportByPayType) {
  struct Case {
    int payType;
    std::int64_t transport;
  };
  const Case cases[] = {{0, 800 * 3}, {1, 800}, {2, 800 * 3}};  // 3 days worked
  for (const Case& c : cases) {
    Window w;
    files::EmployeeRecord e = *w.s->shownEmployee();
    ASSERT_EQ(e.id, 1);
    // The pay type is the employee master's; here set through the record.
    const_cast<files::EmployeeRecord*>(w.s->shownEmployee())->params[files::PayType] = c.payType;
    const_cast<files::EmployeeRecord*>(w.s->shownEmployee())->text(files::DailyWage) = "8000";
    w.s->setAmountField(TimecardSession::Field::Allowance, 0, "800");
    w.s->setAmountField(TimecardSession::Field::Allowance, 1, "0");
    EXPECT_EQ(w.s->shownPay().allowanceTotal, c.transport) << c.payType;
    EXPECT_EQ(w.s->shownPay().taxableAmount,
              w.s->shownPay().grossPay - w.s->shownPay().insuranceTotal - c.transport)
        << c.payType;
  }
}

TEST(TimecardPayFields, EditsGoIntoTheRecordAndTheSumsFollow) {
  Window w;
  EXPECT_EQ(w.s->setAmountField(TimecardSession::Field::Insurance, 1, "1,500"), "1500");
  EXPECT_EQ(w.s->shownEmployee()->insuranceAmounts[1], 1500.f);
  EXPECT_EQ(w.s->shownPay().insuranceTotal, 300 + 1500);
  w.s->setAmountField(TimecardSession::Field::Allowance, 1, "");
  EXPECT_EQ(w.s->shownEmployee()->allowances[1], "0");
  EXPECT_EQ(w.s->shownPay().allowanceTotal, 1500);
  const std::optional<std::int64_t> otsu = w.s->shownPay().incomeTax;
  w.s->setTaxColumnKou(true);  // 甲 below 88,000 yen: no tax
  EXPECT_EQ(w.s->shownPay().incomeTax, 0);
  EXPECT_NE(otsu, 0);

  // The roster is written when the card is handed back.
  w.dialogs.answer(Answer::No).answer(Answer::Yes);  // nothing of the attendance to save
  w.s->setTimeRounding(1);
  ASSERT_TRUE(w.s->nextMonth());
  files::EmployeeTable t;
  ASSERT_TRUE(files::readEmployees(w.root.folder, kMainShop, t).ok());
  EXPECT_EQ(t.employees[0].insuranceAmounts[1], 1500.f);
  EXPECT_EQ(t.employees[0].taxColumnKou, 1);
}

// The save question when the period is left: Yes saves, Cancel and No-No
// stay with the edit, No-Yes drops it.
TEST(TimecardSave, QuestionFlow) {
  struct Case {
    std::vector<Answer> answers;
    bool moved;
    bool written;
  };
  const Case cases[] = {
      {{Answer::Yes}, true, true},
      {{Answer::Cancel}, false, false},
      {{Answer::No, Answer::No}, false, false},
      {{Answer::No, Answer::Yes}, true, false},
  };
  for (const Case& c : cases) {
    Window w;
    w.s->clickCell(12, 2);
    w.s->typeText("930");
    for (Answer a : c.answers) w.dialogs.answer(a);
    EXPECT_EQ(w.s->nextMonth(), c.moved);
    EXPECT_EQ(w.s->month(), c.moved ? 7 : 6);
    EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.transcript().toStdString();
    EXPECT_EQ(w.dialogs.messages().front().title, QStringLiteral("保存確認"));
    EXPECT_EQ(w.dialogs.messages().front().text, QStringLiteral("本店のシフトの内容に変更があります。保存しますか？"));
    const files::AttendanceMonth june = w.month(kMainShop, 6);
    const auto row = june.rowOf(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(june.rows[static_cast<std::size_t>(*row)].day(11).clockInHour, c.written ? 9 : 0);
    EXPECT_EQ(june.rows[static_cast<std::size_t>(*row)].day(11).editedFlags[1], c.written);
    if (!c.moved) {  // still on the card with the edit
      EXPECT_EQ(w.s->cellText(11, 1), "30");
      EXPECT_TRUE(w.s->attendanceChanged());
    }
  }
}

// A closing day of 20: the June card spans 21 May to 20 June and a save
// writes both months.
TEST(TimecardSave, TwoMonthPeriodWritesBothFiles) {
  Window w(1);
  ASSERT_EQ(w.s->dayCount(), 31);
  EXPECT_EQ(w.s->caption(), QStringLiteral("山田 花子 さんのタイムカード：  2007 年  5 月～ 6 月のタイムカード"));
  w.s->clickCell(3, 2);  // 22 May
  w.s->typeText("8");
  w.s->clickCell(28, 8);  // 16 June
  w.s->typeText("17");
  w.dialogs.answer(Answer::Yes);
  ASSERT_TRUE(w.s->close());
  const files::AttendanceMonth may = w.month(kBranch, 5), june = w.month(kBranch, 6);
  auto firstRow = [](const files::AttendanceMonth& m) -> const files::AttendanceRow* {
    for (const files::AttendanceRow& r : m.rows)
      if (r.employeeId == 1) return &r;
    return nullptr;
  };
  ASSERT_TRUE(firstRow(may) && firstRow(june));
  EXPECT_EQ(firstRow(may)->day(22).clockInHour, 8);  // May's file holds him twice: the first row is his
  EXPECT_EQ(firstRow(june)->day(16).clockOutHour, 17);
}

// 給料の確定 freezes the card: it then shows the record with its notice, is
// not handed back into the rows, and edits of other cards are still asked
// about; 確定データの削除 brings the calculated card back.
TEST(TimecardConfirm, ConfirmShowAndDelete) {
  Window w;
  const std::int64_t net = *w.s->shownPay().netPay;
  w.dialogs.answer(Answer::Ok).answer(Answer::Ok);  // 確定データを作成しました, then the notice
  EXPECT_EQ(w.s->confirm(), pay::ConfirmOutcome::Done);
  EXPECT_TRUE(w.s->showingConfirmed());
  EXPECT_EQ(w.dialogs.messageTexts().back(), pay::confirmTexts::kShowsConfirmed);
  EXPECT_EQ(*w.s->shownPay().netPay, net);
  files::ConfirmedPayMonth book;
  ASSERT_TRUE(files::readConfirmedPays(files::confirmedPayPath(w.root.folder, kMainShop, 2007, 6), book).ok());
  ASSERT_EQ(book.count(), 1);
  EXPECT_EQ(book.records[0].netPay, net);
  EXPECT_EQ(book.records[0].stamps[4][0], 9);

  // A confirmed card takes no typing; another card's edit is still saved.
  w.s->clickCell(12, 2);
  w.s->typeText("7");
  EXPECT_EQ(w.s->cellText(11, 0), "0");
  w.s->chooseEmployee(2);
  w.s->clickCell(3, 2);
  w.s->typeText("10");
  w.dialogs.answer(Answer::Ok);  // the notice again
  w.s->chooseEmployee(0);
  w.dialogs.answer(Answer::Yes);
  ASSERT_TRUE(w.s->nextMonth());
  ASSERT_TRUE(w.s->previousMonth());
  w.s->chooseEmployee(2);
  EXPECT_EQ(w.s->cellText(2, 0), "10");

  w.s->chooseEmployee(0);
  w.dialogs.answer(Answer::Yes).answer(Answer::Ok);  // 本当に削除しますか？, 確定データを削除しました
  EXPECT_EQ(w.s->deleteConfirmed(), pay::ConfirmOutcome::Done);
  EXPECT_FALSE(w.s->showingConfirmed());
  ASSERT_TRUE(files::readConfirmedPays(files::confirmedPayPath(w.root.folder, kMainShop, 2007, 6), book).ok());
  EXPECT_EQ(book.count(), 0);
}

// The pay month at first open follows today and the closing day.
TEST(TimecardOpen, PayMonthFromTodayAndClosingDay) {
  struct Case {
    int dept;
    QDate today;
    int year, month;
  };
  const Case cases[] = {
      {0, QDate(2007, 6, 25), 2007, 6}, {1, QDate(2007, 6, 20), 2007, 6}, {1, QDate(2007, 6, 21), 2007, 7},
      {1, QDate(2007, 12, 25), 2008, 1}};
  for (const Case& c : cases) {
    PayRoot root;
    ui::ScriptedDialogs dialogs;
    TimecardSession::Setup setup;
    setup.folder = root.folder;
    setup.deptNames = {kMainShop, kBranch};
    setup.deptIndex = c.dept;
    setup.today = c.today;
    TimecardSession s(setup, dialogs);
    s.open();
    EXPECT_EQ(s.year(), c.year) << c.today.toString().toStdString();
    EXPECT_EQ(s.month(), c.month) << c.today.toString().toStdString();
  }
}

namespace {

// Files may not grow past `bytes` while it lives: a longer write fails.
struct FileSizeLimit {
  rlimit old{};
  void (*oldHandler)(int) = nullptr;
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
};

files::DeptList twoDepartments() {
  files::DeptList list;
  std::int32_t id = 0;
  for (const QString& name : {kMainShop, kBranch}) {
    files::DeptRecord d;
    d.name = name;
    d.id = ++id;
    list.records.push_back(d);
  }
  files::buildSharedLists(list);
  return list;
}

std::unique_ptr<TimecardSession> openOn(const PayRoot& root, ui::ScriptedDialogs& dialogs, int dept = 0) {
  TimecardSession::Setup setup;
  setup.folder = root.folder;
  setup.depts = twoDepartments();
  setup.deptNames = setup.depts.names;
  setup.deptIndex = dept;
  setup.today = QDate(2007, 6, 10);
  auto s = std::make_unique<TimecardSession>(setup, dialogs);
  s->open();
  return s;
}

}  // namespace

// The eleven captions belong to the department shown; they are stored as
// typed and reach misena.dat when the window closes, also unchanged.
TEST(TimecardCaptions, StoredAsTypedWhenClosing) {
  PayRoot root;
  ASSERT_TRUE(files::writeDeptList(root.folder, twoDepartments()).ok);
  const QString misena = root.folder.rootFile(QStringLiteral("misena.dat"));
  const QByteArray untouched = bytesOf(misena);
  ui::ScriptedDialogs dialogs;
  {
    auto s = openOn(root, dialogs);
    EXPECT_EQ(s->payItemName(0), QStringLiteral("手当て1"));
    EXPECT_EQ(s->payItemName(10), QStringLiteral("労働保険"));
    QFile::remove(misena);
    ASSERT_TRUE(s->close());
    EXPECT_EQ(bytesOf(misena), untouched);  // written with the names unchanged
  }
  {
    auto s = openOn(root, dialogs);
    s->setPayItemName(0, QStringLiteral("皆勤,手当"));
    s->setPayItemName(7, QStringLiteral("社会保険"));
    EXPECT_EQ(s->deptList().payItemName(0, 0), QStringLiteral("皆勤,手当"));
    ASSERT_TRUE(s->close());
  }
  auto s = openOn(root, dialogs);
  EXPECT_EQ(s->payItemName(0), QStringLiteral("皆勤,手当"));
  EXPECT_EQ(s->payItemName(7), QStringLiteral("社会保険"));
  ASSERT_TRUE(s->chooseDepartment(1));
  EXPECT_EQ(s->payItemName(0), QStringLiteral("手当て1"));
  // 支店's May file holds employee 1 twice: that is all the load says.
  ASSERT_EQ(dialogs.messageTexts().size(), 1) << dialogs.transcript().toStdString();
  EXPECT_TRUE(dialogs.messageTexts()[0].contains(QStringLiteral("ID 1（2行）")));
}

// A caption goes into misena.dat as CP932: one holding a character it lacks
// is named at the close. いいえ keeps the window open with the caption and the
// file as it was; はい writes it with "?".
TEST(TimecardClose, ACaptionTheFilesCannotHoldIsAskedAbout) {
  PayRoot root;
  ASSERT_TRUE(files::writeDeptList(root.folder, twoDepartments()).ok);
  const QByteArray before = bytesOf(root.folder.rootFile(QStringLiteral("misena.dat")));
  ui::ScriptedDialogs dialogs;
  auto s = openOn(root, dialogs);
  s->setPayItemName(2, QStringLiteral("𠮷手当"));
  dialogs.answer(Answer::No);
  EXPECT_FALSE(s->close());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, ui::kUnheldCharacters.arg(QStringLiteral("「𠮷」")));
  EXPECT_EQ(s->payItemName(2), QStringLiteral("𠮷手当"));
  EXPECT_EQ(bytesOf(root.folder.rootFile(QStringLiteral("misena.dat"))), before);
  dialogs.answer(Answer::Yes);
  EXPECT_TRUE(s->close());
  files::DeptList read;
  ASSERT_TRUE(files::readDeptList(root.folder, read).ok());
  EXPECT_EQ(read.records[0].payItemNames[2], QStringLiteral("?手当"));
  EXPECT_TRUE(dialogs.allScripted()) << dialogs.transcript().toStdString();
}

// A file that cannot be written at the close is named; No keeps the window
// open with the edits, and a later close writes them. A damaged misena.dat
// is named as it opens and never written.
TEST(TimecardClose, FailedWritesKeepTheWindowOpen) {
  PayRoot root;
  ASSERT_TRUE(files::writeDeptList(root.folder, twoDepartments()).ok);
  const QString misena = root.folder.rootFile(QStringLiteral("misena.dat"));
  {
    ui::ScriptedDialogs dialogs;
    auto s = openOn(root, dialogs);
    s->setPayItemName(1, QStringLiteral("役職手当"));
    dialogs.answer(Answer::No);
    {
      FileSizeLimit limit(100);
      EXPECT_FALSE(s->close());
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const QString text = dialogs.messages()[0].text;
    EXPECT_TRUE(text.startsWith(pay::leaveTexts::kNotSaved)) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(misena))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(ui::kCloseUnsaved)) << text.toStdString();
    EXPECT_EQ(s->payItemName(1), QStringLiteral("役職手当"));
    ASSERT_TRUE(s->close());
    files::DeptList read;
    ASSERT_TRUE(files::readDeptList(root.folder, read).ok());
    EXPECT_EQ(read.records[0].payItemNames[1], QStringLiteral("役職手当"));
  }
  {
    put(misena, "2\r\n\"本店\"\r\nx\r\n");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(Answer::Ok);  // the damaged list is named as the session opens
    auto s = openOn(root, dialogs);
    s->setPayItemName(1, QStringLiteral("家族手当"));
    dialogs.answer(Answer::No).answer(Answer::Yes);
    EXPECT_FALSE(s->close());
    EXPECT_TRUE(s->close());
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QDir::toNativeSeparators(misena)));
    EXPECT_EQ(bytesOf(misena), QByteArray("2\r\n\"本店\"\r\nx\r\n"));
    EXPECT_TRUE(dialogs.allScripted()) << dialogs.transcript().toStdString();
  }
}

// The pay fields' edits live in the employee file: when it cannot be
// written, leaving the month asks, and No stays with the edit.
TEST(TimecardClose, FailedRosterWriteAsksBeforeLeaving) {
  Window w;
  w.s->setAmountField(TimecardSession::Field::Insurance, 1, "1500");
  w.dialogs.answer(Answer::No);
  {
    FileSizeLimit limit(1000);
    EXPECT_FALSE(w.s->nextMonth());
  }
  EXPECT_EQ(w.s->month(), 6);
  const QString meibo = QDir::toNativeSeparators(w.root.file(kMainShop, QStringLiteral("meibo.dat")));
  ASSERT_EQ(w.dialogs.messages().size(), 1u);
  EXPECT_TRUE(w.dialogs.messages()[0].text.contains(meibo));
  EXPECT_TRUE(w.dialogs.messages()[0].text.endsWith(pay::leaveTexts::kGoOnMoving));
  EXPECT_EQ(w.dialogs.messages()[0].defaultButton, 1);  // いいえ: Enter keeps the edit
  EXPECT_EQ(w.s->amountFieldText(TimecardSession::Field::Insurance, 1), "1500");
  ASSERT_TRUE(w.s->nextMonth());
  files::EmployeeTable t;
  ASSERT_TRUE(files::readEmployees(w.root.folder, kMainShop, t).ok());
  EXPECT_EQ(t.employees[0].insuranceAmounts[1], 1500.f);
}

// An entry named 削除者 shows 0 in all twelve pay fields and is paid from
// them; the record keeps its amounts until a field is typed into.
TEST(TimecardPayFields, DeletedEmployeeShowsZeroes) {
  PayRoot root;
  files::EmployeeTable t;
  ASSERT_TRUE(files::readEmployees(root.folder, kMainShop, t).ok());
  t.employees[0].name = pay::kDeletedEmployeeName;
  ASSERT_TRUE(files::writeEmployees(root.folder, kMainShop, t).ok);
  ui::ScriptedDialogs dialogs;
  auto s = openOn(root, dialogs);
  using F = TimecardSession::Field;
  for (F g : {F::Insurance, F::Allowance, F::Deduction})
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s->amountFieldText(g, k), "0");
  EXPECT_EQ(s->shownPay().insuranceTotal, 0);
  EXPECT_EQ(s->shownPay().allowanceTotal, 0);
  EXPECT_EQ(s->shownPay().deductionTotal, 0);
  EXPECT_EQ(s->shownPay().grossPay, s->shownPay().totalWage);
  EXPECT_EQ(s->shownEmployee()->insuranceAmounts[0], 300.f);
  EXPECT_EQ(s->shownEmployee()->allowances[0], "500");

  s->setAmountField(F::Insurance, 1, "700");
  EXPECT_EQ(s->amountFieldText(F::Insurance, 1), "700");
  EXPECT_EQ(s->amountFieldText(F::Insurance, 0), "0");
  EXPECT_EQ(s->shownPay().insuranceTotal, 700);
  EXPECT_EQ(s->shownEmployee()->insuranceAmounts[1], 700.f);

  s->chooseEmployee(2);  // 鈴木 三郎: his own amounts
  EXPECT_EQ(s->amountFieldText(F::Allowance, 0), "800");
}

// Amounts of 10,000,000 yen and more are shown in plain digits.
TEST(TimecardPayFields, LargeTotalsInPlainDigits) {
  PayRoot root;
  files::EmployeeTable t;
  ASSERT_TRUE(files::readEmployees(root.folder, kMainShop, t).ok());
  t.employees[2].text(files::MonthlyWage) = QStringLiteral("12,345,678");
  ASSERT_TRUE(files::writeEmployees(root.folder, kMainShop, t).ok);
  ui::ScriptedDialogs dialogs;
  auto s = openOn(root, dialogs);
  s->chooseEmployee(2);  // 鈴木 三郎, monthly, 800 transport
  const pay::PayTexts texts = s->payTexts();
  EXPECT_EQ(texts.totalWage, QStringLiteral("12345678"));
  EXPECT_EQ(texts.totals[4], QStringLiteral("12346478"));  // 支給額合計
  EXPECT_FALSE(texts.totals[7].contains(QLatin1Char('e')));
}

// On a confirmed card the fields stay editable: their sums and the totals
// follow from the record's wage total, the edit goes into the employee's
// record, and the confirmed record stays as it was.
TEST(TimecardConfirm, FieldsOfAConfirmedCard) {
  Window w;
  w.dialogs.answer(Answer::Ok).answer(Answer::Ok);
  ASSERT_EQ(w.s->confirm(), pay::ConfirmOutcome::Done);
  const pay::ShownPay before = w.s->shownPay();
  EXPECT_EQ(before.insuranceTotal, 300);
  w.s->setAmountField(TimecardSession::Field::Insurance, 1, "1,000");
  EXPECT_EQ(w.s->amountFieldText(TimecardSession::Field::Insurance, 1), "1000");
  EXPECT_EQ(w.s->shownPay().insuranceTotal, 1300);
  EXPECT_EQ(w.s->shownPay().totalWage, before.totalWage);
  EXPECT_EQ(w.s->shownPay().grossPay, before.grossPay);
  EXPECT_EQ(w.s->shownPay().taxableAmount, before.taxableAmount - 1000);
  EXPECT_LT(*w.s->shownPay().netPay, *before.netPay);
  EXPECT_EQ(w.s->shownEmployee()->insuranceAmounts[1], 1000.f);
  w.s->setTaxColumnKou(true);  // 甲 below 88,000 yen: no tax
  EXPECT_EQ(w.s->shownPay().incomeTax, 0);
  files::ConfirmedPayMonth book;
  ASSERT_TRUE(files::readConfirmedPays(files::confirmedPayPath(w.root.folder, kMainShop, 2007, 6), book).ok());
  EXPECT_EQ(book.records[0].insuranceTotal, 300);

  // 再計算 shows the pay of the card's stamps as they are paid now.
  w.s->recompute();
  EXPECT_TRUE(w.s->showingConfirmed());
  EXPECT_EQ(w.s->shownPay().insuranceTotal, 1300);
  EXPECT_EQ(w.s->shownPay().totalWage, before.totalWage);
}

// 給料の確定 after typing, without 再計算: the record holds the grid as shown
// and the card then shows what was typed.
TEST(TimecardConfirm, ConfirmTakesTheGridAsShown) {
  Window w;
  const pay::ShownPay before = w.s->shownPay();
  w.s->clickCell(12, 2);  // 11 June
  w.s->typeText("930");
  w.s->clickCell(12, 8);
  w.s->typeText("1730");
  w.dialogs.answer(Answer::Ok).answer(Answer::Ok);  // 確定データを作成しました, then the notice
  EXPECT_EQ(w.s->confirm(), pay::ConfirmOutcome::Done);
  files::ConfirmedPayMonth book;
  ASSERT_TRUE(files::readConfirmedPays(files::confirmedPayPath(w.root.folder, kMainShop, 2007, 6), book).ok());
  ASSERT_EQ(book.count(), 1);
  EXPECT_EQ(book.records[0].stamps[11][0], 9);
  EXPECT_EQ(book.records[0].stamps[11][1], 30);
  EXPECT_EQ(book.records[0].daysWorked, before.daysWorked + 1);
  EXPECT_EQ(book.records[0].totalWage, before.totalWage + 8000);
  EXPECT_EQ(w.s->cellText(11, 0), "9");
  EXPECT_EQ(w.s->cellText(11, 7), "30");
}

// Nobody is left out without a word: an employee whose ID the month file
// cannot hold is named when the period loads and his card takes no typing;
// the pay fields of an employee without a row (the retired 佐藤) are stored
// like anyone's; after a department change a month step keeps the employee
// on screen.
TEST(TimecardRows, UnstorableNamedFieldsKeptAndTheMonthStep) {
  {
    PayRoot root;
    files::EmployeeTable t;
    ASSERT_TRUE(files::readEmployees(root.folder, kMainShop, t).ok());
    files::EmployeeRecord big = t.employees[0];
    big.id = 40000;
    big.name = QStringLiteral("大野 四郎");
    t.employees.push_back(big);
    ASSERT_TRUE(files::writeEmployees(root.folder, kMainShop, t).ok);
    // A month file with the first row's ID twice is named in the schedule's words.
    const QString june = files::attendancePath(root.folder, kMainShop, 2007, 6);
    files::AttendanceMonth m;
    ASSERT_TRUE(files::readAttendanceMonth(june, m).ok());
    ASSERT_FALSE(m.rows.empty());
    m.rows.push_back(m.rows[0]);
    ASSERT_TRUE(files::writeAttendanceMonth(june, m).ok);
    ui::ScriptedDialogs dialogs;
    TimecardSession::Setup setup;
    setup.folder = root.folder;
    setup.deptNames = {kMainShop, kBranch};
    setup.today = QDate(2007, 6, 10);
    setup.selectedEmployee = 3;
    dialogs.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
    TimecardSession s(setup, dialogs);
    s.open();
    ASSERT_GE(dialogs.messageTexts().size(), 2);
    EXPECT_EQ(dialogs.messageTexts().front(), pay::periodTexts::kIdOutOfRange.arg(QStringLiteral("大野 四郎")));
    EXPECT_EQ(dialogs.messageTexts()[1],
              pay::periodTexts::kDuplicateIds.arg(june, QStringLiteral("ID %1（2行）").arg(m.rows[0].employeeId)));
    ASSERT_FALSE(s.hasPeriodRow());
    s.clickCell(12, 2);
    s.typeText("9");
    EXPECT_EQ(dialogs.messageTexts().back(), pay::periodTexts::kNoRowToType);
    EXPECT_EQ(s.cellText(11, 0), QString());
    EXPECT_FALSE(s.gridEdited());
  }
  {
    Window w(1, 1);  // 支店's retired 佐藤 次郎 has no row in the June period
    ASSERT_FALSE(w.s->hasPeriodRow());
    w.s->setAmountField(TimecardSession::Field::Deduction, 1, QStringLiteral("250"));
    ASSERT_TRUE(w.s->nextMonth());
    files::EmployeeTable t;
    ASSERT_TRUE(files::readEmployees(w.root.folder, kBranch, t).ok());
    EXPECT_EQ(t.employees[1].deductions[1], "250");
  }
  {
    Window w(0, 2);
    ASSERT_TRUE(w.s->chooseDepartment(1));
    EXPECT_EQ(w.s->currentEmployee(), 0);
    ASSERT_TRUE(w.s->nextMonth());
    EXPECT_EQ(w.s->currentEmployee(), 0);
    EXPECT_EQ(w.s->selectedEmployee(), 0);
  }
}

TEST(TimecardCaptions, NameTheMonthsOfThePeriodsFirstAndLastDays) {
  struct Case {
    int closingDay, year, month;
    const char* caption;
  };
  const Case cases[] = {
      {20, 2007, 6, "山田 さんのタイムカード：  2007 年  5 月～ 6 月のタイムカード"},
      {20, 2008, 1, "山田 さんのタイムカード：  2007 年  12 月～ 2008 年  1 月のタイムカード"},
      {31, 2007, 6, "山田 さんのタイムカード：  2007 年  6 月のタイムカード"},
      // 3/1 to 3/30: February has no day after its 30th.
      {30, 2007, 3, "山田 さんのタイムカード：  2007 年  3 月のタイムカード"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pay::cardCaption(QStringLiteral("山田"), c.closingDay, c.year, c.month).toStdString(), c.caption)
        << c.closingDay << " " << c.year << "/" << c.month;
}

// A day whose stamps do not pair is light red with its stamp named, on the
// card and on the confirmed card; 給料の確定 names it and いいえ writes nothing.
TEST(TimecardConfirm, ADayWithAMissingStampIsMarkedAndNamed) {
  Window w;  // 山田 花子: 9:00–18:00 on the 4th
  EXPECT_FALSE(w.s->dayMissing(4).any());
  w.s->clickCell(5, 8);  // the 4th's clock-out hour
  w.s->typeText("0");
  pay::MissingStamps clockOut;
  clockOut.missing[pay::ClockOut] = true;
  EXPECT_EQ(w.s->dayMissing(4), clockOut);
  EXPECT_EQ(w.s->cellColour(4, 0), pay::kOddStampsColour);
  EXPECT_EQ(w.s->cellColour(4, 6), pay::kEditedCellColour);

  const QString path = files::confirmedPayPath(w.root.folder, kMainShop, 2007, 6);
  w.dialogs.answer(Answer::No);
  EXPECT_EQ(w.s->confirm(), pay::ConfirmOutcome::Declined);
  ASSERT_FALSE(w.dialogs.messages().empty());
  const auto asked = w.dialogs.messages().back();
  EXPECT_EQ(asked.title, pay::exceptionTexts::kQuestionTitle);
  EXPECT_EQ(asked.defaultButton, 1);
  EXPECT_TRUE(asked.text.contains(QStringLiteral("山田 花子　6月4日　退出の打刻なし"))) << asked.text.toStdString();
  files::ConfirmedPayMonth book;
  files::readConfirmedPays(path, book);
  EXPECT_EQ(book.count(), 0);

  w.dialogs.answer(Answer::Yes).answer(Answer::Ok).answer(Answer::Ok);  // go on, 確定データを作成しました, the notice
  EXPECT_EQ(w.s->confirm(), pay::ConfirmOutcome::Done);
  ASSERT_TRUE(files::readConfirmedPays(path, book).ok());
  EXPECT_EQ(book.count(), 1);
  ASSERT_TRUE(w.s->showingConfirmed());
  EXPECT_EQ(w.s->dayMissing(4), clockOut);
  EXPECT_EQ(w.s->cellColour(4, 0), pay::kOddStampsColour);
}

// The program started on 10 June and left running: the card's marks and the
// question before 給料の確定 take the clock's moment when they are drawn or
// asked, not the day the program started.
TEST(TimecardConfirm, AProgramLeftRunningTakesTheClocksMoment) {
  PayRoot root;
  const QString sif = files::attendancePath(root.folder, kMainShop, 2007, 6);
  files::AttendanceMonth m;
  ASSERT_TRUE(files::readAttendanceMonth(sif, m).ok());
  const auto row = m.rowOf(1);
  ASSERT_TRUE(row);
  // 山田 clocked in at 9:00 on 11 June and has not clocked out.
  files::AttendanceDay& day = m.rows[std::size_t(*row)].day(11);
  day = files::AttendanceDay{};
  day.clockInHour = 9;
  ASSERT_TRUE(files::writeAttendanceMonth(sif, m).ok);

  files::SetClock& clock = root.present;  // the clock the lists read
  clock.set(2007, 6, 11, 15, 0);
  TimecardSession::Setup setup;
  setup.folder = root.folder;
  setup.deptNames = {kMainShop, kBranch};
  setup.today = QDate(2007, 6, 10);
  ui::ScriptedDialogs dialogs;
  TimecardSession s(setup, dialogs);
  s.open();
  ASSERT_EQ(s.shownEmployee()->id, 1);
  EXPECT_FALSE(s.dayMissing(11).any()) << "at work at 15:00";

  clock.set(2007, 6, 12, 8, 0);  // 23 hours after the clock-in, the same session
  EXPECT_TRUE(s.dayMissing(11).missing[pay::ClockOut]);
  dialogs.answer(Answer::No);
  EXPECT_EQ(s.confirm(), pay::ConfirmOutcome::Declined);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().text.contains(QStringLiteral("山田 花子　6月11日　退出の打刻なし")))
      << dialogs.messages().back().text.toStdString();
}
