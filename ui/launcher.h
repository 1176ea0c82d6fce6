#pragma once
// The launcher of the main window: every button with its control name,
// caption, framed group, tooltip and the window it opens, and which buttons
// can be used for the login state and the machine role.
//
// The main window builds its buttons from launcherButtons() in this order,
// keeps a LauncherStates, and calls
//   applyLoginStates()       when it loads and after each login change,
//   applyDepartmentStates()  after each department selection,
// then enables each button as the states say. A button whose window the
// program cannot open yet is left out of the states' "available" set and
// stays disabled whatever the login.
//
// The same table says which windows a child machine may not open
// (keptFromChildMachine); every window so kept refuses to open there,
// wherever it is opened from.
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace kotori::ui {

// The framed groups of the main window. The settings frame "設定" holds the
// two frames of common and per-department settings; the work frame "勤務関係"
// holds the tool frame "ツール" and the timecard viewer's button.
enum class LauncherGroup {
  Sales,         // 売り上げ関連
  CommonSettings,  // 設定 / 全部所共通設定
  DeptSettings,  // 設定 / 各部署個別設定
  Tools,         // 勤務関係 / ツール
  Work,          // 勤務関係
  Files,         // ファイル処理
  Exchange,      // データ受け渡し処理
  Apart,         // ログイン変更 and 終了, outside every frame
};

// The frame's caption, and the caption of the frame around it (empty for
// none): DeptSettings gives "各部署個別設定" inside "設定".
QString groupCaption(LauncherGroup g);
QString outerGroupCaption(LauncherGroup g);

// What a button does to its role in the states.
enum class LauncherRole {
  Window,         // opens a window; enabled when logged in
  TimecardViewer, // タイムカード表示: usable in time-clock-only mode too
  NeedsEmployees, // 勤務表, タイムカード: also follow the department's employees
  WeekSchedule,   // 週間勤務表: only the department selection enables it
  Login,          // ログイン変更: always enabled
  Exit,           // 終了: always enabled
};

struct LauncherButton {
  QString control;  // "Command14"
  QString caption;  // "部署の設定"
  LauncherGroup group = LauncherGroup::Apart;
  QString window;   // the window it opens ("frmtenpo"); empty for the login change and exit
  QString tooltip;
  LauncherRole role = LauncherRole::Window;
  bool keptFromChild = false;  // disabled on a child machine
  bool hourglass = false;      // the hourglass pointer before the window opens
  bool visible = true;         // 休憩時間設定 and 日付変更時間 are never shown
};

// Every button, frame by frame in the order the main window shows them.
const std::vector<LauncherButton>& launcherButtons();
const LauncherButton* launcherButton(const QString& control);
// The button that opens a window, or none.
const LauncherButton* launcherButtonFor(const QString& window);

// Windows a child machine may not open (the annual pay lists, the weekly
// schedule, the masters shared by every department, backup, recovery and
// the exchange), whoever opens them.
bool keptFromChildMachine(const QString& window);
// What such a window says on a child machine before it closes again.
QString childRefusalMessage();

// The enabled state of every button, by control name.
class LauncherStates {
 public:
  LauncherStates();

  // The windows that can be opened; a button whose window is not among
  // them stays disabled. Backup, recovery, export and import count as the
  // windows "backup", "recovery", "export" and "import".
  void setAvailable(std::set<QString> windows) { available_ = std::move(windows); }
  bool isAvailable(const LauncherButton& b) const;

  // From the login state and the machine role.
  void applyLoginStates(bool timeClockOnly, bool childMachine);
  // After the main window selected a department with this many employees
  // (retired ones included): 勤務表, タイムカード and 週間勤務表 go off
  // without employees, and on again only when logged in on a parent.
  void applyDepartmentStates(int employeeCount, bool timeClockOnly, bool childMachine);

  // Enabled as the states say and the window available.
  bool enabled(const QString& control) const;
  // The controls whose state is on, in table order (for tests and checks).
  QStringList enabledControls() const;

 private:
  std::set<QString> available_;
  std::map<QString, bool> on_;
};

}  // namespace kotori::ui
