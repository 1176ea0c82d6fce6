// The launcher's button states: logged in on a parent, logged in on a
// child, and time-clock-only, with the buttons that also follow the
// department's employees; the windows a child machine may not open; and a
// button whose window cannot be opened yet staying disabled.
#include <gtest/gtest.h>

#include "test_support.h"

#include "ui/launcher.h"

#include <set>

using namespace kotori::ui;

namespace {

// Every window of the table is available.
std::set<QString> allWindows() {
  // Buttons without a window are passed over, and buttons that share a window give one entry.
  std::set<QString> out;
  for (const LauncherButton& b : launcherButtons())
    if (!b.window.isEmpty()) out.insert(b.window);
  return out;
}

// Turns captions into control names by looking each one up in the launcher's table, so that the
// groups below read like the screen. The whole caption has to match, and one borne by two buttons
// would bring in both. A caption no button bears adds nothing and gives a failed check that names
// it.
QStringList byCaption(std::initializer_list<const char16_t*> captions) {
  QStringList controls;
  for (const char16_t* c : captions) {
    const QString caption = QString::fromUtf16(c);
    bool found = false;
    for (const LauncherButton& b : launcherButtons())
      if (b.caption == caption) {
        controls << b.control;
        found = true;
      }
    EXPECT_TRUE(found) << caption.toStdString();
  }
  return controls;
}

// These lists are filled before main runs, so launcherButtons() has to work during static
// initialisation.
const QStringList kAlways = byCaption({u"ログイン変更", u"終了", u"タイムカード表示"});
const QStringList kLoggedIn =
    byCaption({u"日報", u"伝票処理", u"月報", u"売上集計", u"売れ筋メニュー", u"集客状況", u"勤務設定",
               u"従業形態設定", u"給料日", u"締め日", u"従業員管理", u"メニュー分類項目", u"メニュー", u"時間帯設定",
               u"休日設定", u"給料計算設定", u"給料一覧(当日)", u"給料一覧"});
const QStringList kWithEmployees = byCaption({u"勤務表", u"タイムカード"});
// Kept apart from the group above because a child machine does not get it, and a parent gets it
// only once a department with employees is selected.
const QStringList kWeek = byCaption({u"週間勤務表"});
const QStringList kParentOnly =
    byCaption({u"年間給料", u"個人年間給料", u"部署の設定", u"仕入先", u"勘定科目", u"補助科目", u"振り込み手数料",
               u"銀行マスター", u"支店マスター", u"バックアップ", u"リカバリー", u"書き出しデータ作成",
               u"データ読み取り"});
// The state cases leave these out; the table test checks that they are not visible.
const QStringList kNeverShown = byCaption({u"休憩時間設定", u"日付変更時間"});

struct StateCase {
  const char* what;
  bool timeClockOnly;
  bool child;
  int employees;  // -1: no department selected yet
  // Which of the groups above are enabled.
  bool loggedIn, withEmployees, week, parentOnly;
};

// In the first row the login alone enables the employee buttons but not the weekly schedule. A
// selected department then decides: on a parent 3 employees switch both on, and 0 switch both off
// while the other logged-in buttons stay.
const std::vector<StateCase> kStates = {
    {"parent, logged in, before any department", false, false, -1, true, true, false, true},
    {"parent, logged in, department with staff", false, false, 3, true, true, true, true},
    {"parent, logged in, department without staff", false, false, 0, true, false, false, true},
    {"child, logged in, department with staff", false, true, 3, true, true, false, false},
    {"child, logged in, department without staff", false, true, 0, true, false, false, false},
    {"time clock only on a parent", true, false, 3, false, false, false, false},
    {"time clock only on a child", true, true, 3, false, false, false, false},
};

// googletest finds this by the argument's type and prints the row's text for a failed case instead
// of its raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.what; }

class LauncherStateCases : public ::testing::TestWithParam<StateCase> {};

TEST_P(LauncherStateCases, GroupsAreEnabledAsTheLoginAndRoleSay) {
  const StateCase& c = GetParam();
  LauncherStates states;
  states.setAvailable(allWindows());
  states.applyLoginStates(c.timeClockOnly, c.child);
  // With -1 the department step is skipped, so the row shows what the login alone leaves. The step
  // comes after the login because applyLoginStates takes back what a department selection enabled.
  if (c.employees >= 0) states.applyDepartmentStates(c.employees, c.timeClockOnly, c.child);

  auto expect = [&](const QStringList& group, bool on, const char* name) {
    // The lookup for the message runs only when a check fails, and it finds the control because
    // byCaption took it from the same table.
    for (const QString& control : group)
      EXPECT_EQ(states.enabled(control), on) << name << " " << control.toStdString() << " ("
                                             << launcherButton(control)->caption.toStdString() << ")";
  };
  expect(kAlways, true, "always");
  expect(kLoggedIn, c.loggedIn, "logged in");
  expect(kWithEmployees, c.withEmployees, "with employees");
  expect(kWeek, c.week, "weekly schedule");
  expect(kParentOnly, c.parentOnly, "parent only");
}

INSTANTIATE_TEST_SUITE_P(Roles, LauncherStateCases, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                           // A case name may hold only letters, digits and underscores, so the
                           // index is used and not the text with its spaces and commas.
                           return "case" + std::to_string(info.index);
                         });

TEST(Launcher, TableCoversEveryButtonOnce) {
  const auto& buttons = launcherButtons();
  std::set<QString> controls;
  for (const LauncherButton& b : buttons) EXPECT_TRUE(controls.insert(b.control).second) << b.control.toStdString();
  // A button added to the table without a place in one of the groups makes the totals differ.
  EXPECT_EQ(buttons.size(), std::size_t(kAlways.size() + kLoggedIn.size() + kWithEmployees.size() + kWeek.size() +
                                        kParentOnly.size() + kNeverShown.size()));
  for (const QString& c : kNeverShown) EXPECT_FALSE(launcherButton(c)->visible);
  // Frames as the window groups them.
  EXPECT_EQ(launcherButton(QStringLiteral("Command14"))->group, LauncherGroup::CommonSettings);
  EXPECT_EQ(outerGroupCaption(LauncherGroup::CommonSettings), QStringLiteral("設定"));
  EXPECT_EQ(groupCaption(LauncherGroup::DeptSettings), QStringLiteral("各部署個別設定"));
  EXPECT_EQ(launcherButton(QStringLiteral("Command21"))->group, LauncherGroup::Work);
  EXPECT_EQ(outerGroupCaption(LauncherGroup::Tools), QStringLiteral("勤務関係"));
  EXPECT_EQ(launcherButton(QStringLiteral("Command6"))->tooltip, QStringLiteral("勤務のデータを一括でバックアップします"));
  EXPECT_EQ(launcherButton(QStringLiteral("Command8"))->tooltip, QStringLiteral("フロッピーから子機のデータを吸い上げます。"));
  EXPECT_EQ(launcherButton(QStringLiteral("Command12"))->tooltip, QStringLiteral("1ヶ月の給料の一覧を表示します。"));
  EXPECT_EQ(launcherButton(QStringLiteral("Command19"))->tooltip, QStringLiteral("年間の給料の一覧を個人別に表示します。"));
}

// Logging in again after a cancelled login change restores the logged-in
// states; the weekly schedule comes back only with the next department
// selection.
TEST(Launcher, LoginChangeRoundTrip) {
  LauncherStates states;
  states.setAvailable(allWindows());
  states.applyLoginStates(false, false);
  states.applyDepartmentStates(2, false, false);
  const QStringList before = states.enabledControls();

  states.applyLoginStates(true, false);
  // These three are the kAlways group; the comparison also fixes the order in which
  // enabledControls gives them.
  EXPECT_EQ(states.enabledControls(), (QStringList{"Command21", "Command38", "Command3"}));

  states.applyLoginStates(false, false);
  QStringList after = states.enabledControls();
  EXPECT_FALSE(after.contains(QStringLiteral("Command40")));
  states.applyDepartmentStates(2, false, false);
  EXPECT_EQ(states.enabledControls(), before);
}

TEST(Launcher, WindowsNotYetAvailableStayDisabled) {
  LauncherStates states;
  states.setAvailable({QStringLiteral("frmtenpo"), QStringLiteral("frmKinmu")});
  states.applyLoginStates(false, false);
  states.applyDepartmentStates(5, false, false);
  // Command21 is enabled in the round trip above even for the time clock only, yet it is missing
  // here, since its window is not one of the two made available.
  EXPECT_EQ(states.enabledControls(), (QStringList{"Command14", "Command11", "Command38", "Command3"}));
}

TEST(Launcher, ChildMachineKeepsItsWindowsClosed) {
  for (const char* w : {"frmtenpo", "frmiin", "frmiin2", "frmiin3", "frmGinko", "frmGinko2", "frmTesuu", "frmItiran2",
                        "frmItiran3", "frmWeekSchedule", "backup", "recovery", "export", "import"})
    EXPECT_TRUE(keptFromChildMachine(QString::fromLatin1(w))) << w;
  // frmItiran may be opened although frmItiran2 and frmItiran3 above may not, so names have to be
  // compared whole and not by how they begin.
  for (const char* w : {"frmKinmu", "frmJK", "frmJiSet2", "frmcalender", "Shift", "timecard", "timecard3", "frmItiran"})
    EXPECT_FALSE(keptFromChildMachine(QString::fromLatin1(w))) << w;
  EXPECT_FALSE(childRefusalMessage().isEmpty());
}

}  // namespace
