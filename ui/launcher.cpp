/*
 * Builds one fixed table of launcher buttons and answers from it which frame captions to draw,
 * which button belongs to a control or window, and which buttons can be used. LauncherStates holds
 * one on/off flag per control name, starting at off. The login step writes the flags first, then
 * the department step corrects those that depend on employees, so that order matters. The flag
 * alone does not enable a button: enabled() also asks, at the moment of the query, whether its
 * window is available.
 */
#include "ui/launcher.h"

namespace kotori::ui {

namespace {

using G = LauncherGroup;
using R = LauncherRole;

// Turns one table row of literals into a LauncherButton. The arguments are positional, so a row
// that sets hourglass must also spell out the role and keptFromChild before it.
LauncherButton b(const char* control, const char16_t* caption, G group, const char* window, const char16_t* tip,
                 R role = R::Window, bool keptFromChild = false, bool hourglass = false, bool visible = true) {
  LauncherButton out;
  out.control = QString::fromLatin1(control);
  out.caption = QString::fromUtf16(caption);
  out.group = group;
  out.window = QString::fromLatin1(window);
  out.tooltip = QString::fromUtf16(tip);
  out.role = role;
  out.keptFromChild = keptFromChild;
  out.hourglass = hourglass;
  out.visible = visible;
  return out;
}

constexpr bool kChildNo = true;  // kept from a child machine
constexpr bool kHourglass = true;

}  // namespace

QString groupCaption(LauncherGroup g) {
  switch (g) {
    case G::Sales: return QStringLiteral("売り上げ関連");
    case G::CommonSettings: return QStringLiteral("全部所共通設定");
    case G::DeptSettings: return QStringLiteral("各部署個別設定");
    case G::Tools: return QStringLiteral("ツール");
    case G::Work: return QStringLiteral("勤務関係");
    case G::Files: return QStringLiteral("ファイル処理");
    case G::Exchange: return QStringLiteral("データ受け渡し処理");
    case G::Apart: return {};
  }
  // Reached only by a value that is not one of the enumerators, since each of them returns above.
  return {};
}

// Work gets no outer caption because its own frame is already "勤務関係", the same frame that
// surrounds Tools.
QString outerGroupCaption(LauncherGroup g) {
  switch (g) {
    case G::CommonSettings:
    case G::DeptSettings: return QStringLiteral("設定");
    case G::Tools: return QStringLiteral("勤務関係");
    default: return {};
  }
}

// The table is built on the first call and then stays unchanged until the program ends, so the
// pointers the lookups return into it stay valid. Row order matters: lookups take the first match,
// and enabledControls() reports in this order.
const std::vector<LauncherButton>& launcherButtons() {
  static const std::vector<LauncherButton> buttons = {
      b("Command23", u"日報", G::Sales, "frmNippou2", u""),
      b("Command24", u"伝票処理", G::Sales, "frmSiire", u""),
      b("Command41", u"月報", G::Sales, "frmGeppou", u""),
      b("Command25", u"売上集計", G::Sales, "frmUitiran", u""),
      b("Command34", u"売れ筋メニュー", G::Sales, "frmUresuji", u""),
      b("Command35", u"集客状況", G::Sales, "frmKyaku", u"", R::Window, false,
        kHourglass),

      b("Command14", u"部署の設定", G::CommonSettings, "frmtenpo", u"",
        R::Window, kChildNo),
      b("Command26", u"仕入先", G::CommonSettings, "frmiin2", u"", R::Window, kChildNo),
      b("Command28", u"勘定科目", G::CommonSettings, "frmiin", u"", R::Window, kChildNo, kHourglass),
      b("Command29", u"補助科目", G::CommonSettings, "frmiin3", u"", R::Window, kChildNo, kHourglass),
      b("Command31", u"振り込み手数料", G::CommonSettings, "frmTesuu", u"", R::Window,
        kChildNo),
      b("Command27", u"銀行マスター", G::CommonSettings, "frmGinko", u"", R::Window,
        kChildNo),
      b("Command30", u"支店マスター", G::CommonSettings, "frmGinko2", u"", R::Window,
        kChildNo),

      b("Command11", u"勤務設定", G::DeptSettings, "frmKinmu", u"", R::Window,
        false, kHourglass),
      b("Command9", u"従業形態設定", G::DeptSettings, "frmJK", u"", R::Window, false,
        kHourglass),
      b("Command16", u"給料日", G::DeptSettings, "frmKyDay", u"", R::Window, false, kHourglass),
      b("Command18", u"締め日", G::DeptSettings, "frmSime", u"", R::Window, false, kHourglass),
      b("Command4", u"従業員管理", G::DeptSettings, "frmbusyo", u"", R::Window, false,
        kHourglass),
      b("Command32", u"メニュー分類項目", G::DeptSettings, "frmMenuB", u"", R::Window, false,
        kHourglass),
      b("Command33", u"メニュー", G::DeptSettings, "frmMenuD", u"", R::Window, false,
        kHourglass),
      b("Command13", u"時間帯設定", G::DeptSettings, "frmJiSet2", u"",
        R::Window, false, kHourglass),
      b("Command37", u"休日設定", G::DeptSettings, "frmcalender", u""),
      b("Command39", u"給料計算設定", G::DeptSettings, "frmKS", u""),
      b("Command10", u"休憩時間設定", G::DeptSettings, "frmKyukei", u"", R::Window, kChildNo, false, false),

      b("Command1", u"勤務表", G::Tools, "Shift", u"", R::NeedsEmployees),
      b("Command40", u"週間勤務表", G::Tools, "frmWeekSchedule", u"", R::WeekSchedule,
        kChildNo),
      b("Command2", u"タイムカード", G::Tools, "timecard", u"", R::NeedsEmployees),
      b("Command36", u"給料一覧(当日)", G::Tools, "frmItiran7", u""),
      b("Command12", u"給料一覧", G::Tools, "frmItiran", u"1ヶ月の給料の一覧を表示します。"),
      b("Command15", u"年間給料", G::Tools, "frmItiran2", u"", R::Window, kChildNo),
      b("Command19", u"個人年間給料", G::Tools, "frmItiran3", u"年間の給料の一覧を個人別に表示します。", R::Window,
        kChildNo),
      b("Command22", u"日付変更時間", G::Tools, "", u"", R::Window, false, false, false),

      b("Command21", u"タイムカード表示", G::Work, "timecard3", u"",
        R::TimecardViewer),

      b("Command6", u"バックアップ", G::Files, "backup", u"勤務のデータを一括でバックアップします", R::Window,
        kChildNo),
      b("Command5", u"リカバリー", G::Files, "recovery", u"勤務のデータを一括でリカバリーします", R::Window, kChildNo),

      b("Command7", u"書き出しデータ作成", G::Exchange, "export", u"子機用のフロッピーデータを作成します。", R::Window,
        kChildNo),
      b("Command8", u"データ読み取り", G::Exchange, "import", u"フロッピーから子機のデータを吸い上げます。", R::Window, kChildNo),

      b("Command38", u"ログイン変更", G::Apart, "", u"", R::Login),
      b("Command3", u"終了", G::Apart, "", u"", R::Exit),
  };
  return buttons;
}

const LauncherButton* launcherButton(const QString& control) {
  for (const LauncherButton& b : launcherButtons())
    if (b.control == control) return &b;
  return nullptr;
}

const LauncherButton* launcherButtonFor(const QString& window) {
  // Command22, Command38 and Command3 have an empty window; without this test an empty name would
  // find Command22, the first of them.
  if (window.isEmpty()) return nullptr;
  for (const LauncherButton& b : launcherButtons())
    if (b.window == window) return &b;
  return nullptr;
}

// A window with no button in the table counts as not kept. Visibility plays no part: "frmKyukei"
// gives true although its button is hidden.
bool keptFromChildMachine(const QString& window) {
  const LauncherButton* b = launcherButtonFor(window);
  return b && b->keptFromChild;
}

QString childRefusalMessage() { return QStringLiteral("この画面は子機では使用できません。親機で操作してください。"); }

// Gives each control an entry that is off, so nothing is enabled before applyLoginStates() has
// run.
LauncherStates::LauncherStates() {
  for (const LauncherButton& b : launcherButtons()) on_[b.control] = false;
}

// Login and Exit are answered first because they have no window to look for. Command22 has no
// window either but is a plain Window button, so it is never available, even with its flag on.
bool LauncherStates::isAvailable(const LauncherButton& b) const {
  if (b.role == R::Login || b.role == R::Exit) return true;
  return !b.window.isEmpty() && available_.count(b.window) > 0;
}

// Employee counts are not known here: 勤務表 and タイムカード go on for a full login even if the department
// has nobody, and applyDepartmentStates() has to run afterwards to turn them off.
void LauncherStates::applyLoginStates(bool timeClockOnly, bool childMachine) {
  for (const LauncherButton& b : launcherButtons()) {
    bool& on = on_[b.control];
    switch (b.role) {
      case R::Login:
      // The continue moves on to the next button, so the restrictions after the switch never touch
      // these two; a break would let time-clock-only mode turn them off.
      case R::Exit: on = true; continue;
      // The flag keeps its earlier value here and can only be turned off below. After
      // time-clock-only mode it takes a department selection to turn it on again.
      case R::WeekSchedule: break;  // only the department selection enables it
      default: on = true; break;
    }
    // Time-clock-only mode outranks the machine role: it leaves on just Command21 besides the
    // login change and exit, on parent and child alike.
    if (timeClockOnly) {
      if (b.role != R::TimecardViewer) on = false;
    } else if (childMachine && b.keptFromChild) {
      on = false;
    }
  }
}

// Zero employees turns the buttons off in any mode, but employees turn them on only for a full
// login on a parent. Otherwise the flags stay as the login step left them: with 5 employees on a
// child, Command1 stays on and Command40 stays off.
void LauncherStates::applyDepartmentStates(int employeeCount, bool timeClockOnly, bool childMachine) {
  for (const LauncherButton& b : launcherButtons()) {
    if (b.role != R::NeedsEmployees && b.role != R::WeekSchedule) continue;
    if (employeeCount == 0)
      on_[b.control] = false;
    else if (!timeClockOnly && !childMachine)
      on_[b.control] = true;
  }
}

// An unknown control name gives false. Because availability is tested here and not stored in on_,
// a new setAvailable() set counts at once, without applying the states again.
bool LauncherStates::enabled(const QString& control) const {
  const LauncherButton* b = launcherButton(control);
  if (!b) return false;
  const auto it = on_.find(control);
  return it != on_.end() && it->second && isAvailable(*b);
}

QStringList LauncherStates::enabledControls() const {
  QStringList out;
  // Walks the table and not on_, whose string keys would put "Command10" before "Command2". Hidden
  // buttons are not filtered out.
  for (const LauncherButton& b : launcherButtons())
    if (enabled(b.control)) out << b.control;
  return out;
}

}  // namespace kotori::ui
