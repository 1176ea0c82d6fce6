/*
 * Turns a month's marks into grid cells and runs the editing around them. load() fills calendar_
 * from the department's file through loadHolidayMonth; clicks and bulk marks change that copy in
 * memory and raise changed_; write() puts it back into the file and lowers the flag. Moving to
 * another month or department goes through askSave() first, then changes the working month or
 * current department in shared_, then calls load(), which replaces whatever calendar_ held.
 */
#include "masters/holidaycalendar.h"

#include "masters/firstrun.h"
#include "ui/closeunsaved.h"

#include "files/dates.h"
#include "files/textutil.h"
#include "masters/holidaymonth.h"
#include "masters/payperiod.h"
#include "masters/ruletexts.h"

#include <QDate>

namespace kotori::masters {

namespace {

using A = ui::Dialogs::Answer;
using B = ui::Dialogs::Buttons;
using I = ui::Dialogs::Icon;

bool isMarkRow(int row) { return row >= 2 && row < HolidayCalendar::kRows && row % 2 == 0; }
bool isDayRow(int row) { return row >= 1 && row < HolidayCalendar::kRows && row % 2 == 1; }

}  // namespace

QString longWeekdayName(int weekday) {
  static const char16_t* const names[] = {u"日曜日", u"月曜日", u"火曜日", u"水曜日",
                                          u"木曜日", u"金曜日", u"土曜日"};
  return weekday >= 0 && weekday < 7 ? QString::fromUtf16(names[weekday]) : QString();
}

// An impossible date leaves month_ at 0, which is what hasMonth() tests, so the object behaves as
// having no month although hm_ was copied.
HolidayCalendar::HolidayCalendar(int year, int month, const files::HolidayMonth& hm) : hm_(hm) {
  const QDate first(year, month, 1);
  if (!first.isValid()) return;
  year_ = year;
  month_ = month;
  days_ = daysInMonth(year, month);
  firstColumn_ = weekdaySundayZero(first);
}

std::pair<int, int> HolidayCalendar::cellOf(int day) const {
  if (!hasMonth() || day < 1 || day > days_) return {-1, -1};
  // The week goes up at every Sunday but the 1st.
  const int offset = firstColumn_ + day - 1;
  // June 2007 begins on a Friday, so firstColumn_ is 5 and the 3rd has offset 7: week 1, row 3,
  // column 0. The largest offset is 6 + 30 = 36, week 5, row 11, so six weeks of rows hold any
  // month.
  const int week = offset / 7;
  return {2 * week + 1, offset % 7};
}

int HolidayCalendar::dayAt(int row, int column) const {
  if (!hasMonth() || !isDayRow(row) || column < 0 || column >= kColumns) return 0;
  // The inverse of cellOf: row 3, column 0 in June 2007 gives 7 + 0 - 5 + 1 = 3. Cells before the
  // 1st come out at 0 or below, those after the month's end above days_; both become 0.
  const int day = ((row - 1) / 2) * 7 + column - firstColumn_ + 1;
  return day >= 1 && day <= days_ ? day : 0;
}

QString HolidayCalendar::cellText(int row, int column) const {
  if (column < 0 || column >= kColumns) return {};
  // Answered before any look at the month, so the weekday names show over an empty calendar too.
  if (row == 0) return longWeekdayName(column);
  if (isDayRow(row)) {
    const int day = dayAt(row, column);
    return day > 0 ? QStringLiteral(" %1日").arg(day) : QString();
  }
  if (isMarkRow(row)) {
    const int day = dayAt(row - 1, column);
    return day > 0 && hm_.mark(day) == files::kHolidayMark ? ruletexts::kHolidayText : QString();
  }
  return {};
}

QString HolidayCalendar::caption() const {
  if (!hasMonth()) return ruletexts::kCalendarCaption.trimmed();
  return ruletexts::kCalendarCaption + QStringLiteral(" %1年 %2月").arg(year_).arg(month_);
}

bool HolidayCalendar::click(int row, int column) {
  if (!isMarkRow(row)) return false;
  const int day = dayAt(row - 1, column);
  if (day == 0) return false;
  hm_.setMark(day, hm_.mark(day) == files::kHolidayMark ? files::kOrdinaryDay : files::kHolidayMark);
  return true;
}

bool HolidayCalendar::markWeekday(int weekday) {
  if (!hasMonth() || weekday < 0 || weekday >= kColumns) return false;
  for (int row = 1; row < kRows; row += 2) {
    const int day = dayAt(row, weekday);
    if (day > 0) hm_.setMark(day, files::kHolidayMark);
  }
  return true;
}

// The editor.

HolidayCalendarEditor::HolidayCalendarEditor(files::SharedState& shared, ui::Dialogs& dialogs)
    : shared_(shared), dialogs_(dialogs) {}

void HolidayCalendarEditor::open(const std::function<void()>& firstRun) {
  changed_ = false;
  const QDate today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  shared_.workYear = today.year();
  shared_.workMonth = today.month();

  // Has to come before load(), which looks currentDept up in the list read here or left by
  // firstRun.
  readDepartmentsOrSetUp(shared_, dialogs_, firstRun);
  load();
}

void HolidayCalendarEditor::load() {
  // Cleared before the checks below, so an early return leaves an empty calendar with nothing to
  // save and no marks of the month shown before.
  changed_ = false;
  calendar_ = HolidayCalendar();
  shownDept_ = -1;
  const int dept = shared_.currentDept;
  if (!shared_.depts.contains(dept)) return;
  // Set before the usability check: an unusable department still counts as the shown one, with no
  // month beside it.
  shownDept_ = dept;
  const QString name = shared_.depts.names.value(dept);
  if (!shared_.depts.isUsable(dept)) {
    dialogs_.message(ruletexts::kUnusableDept.arg(name), {}, B::Ok, I::Warning);
    return;
  }
  const HolidayMonthLoad loaded = loadHolidayMonth(shared_.folder, name, shared_.workYear, shared_.workMonth);
  if (loaded.read.status == files::ReadResult::Status::Failed) {
    // The file stays as it is; what is shown was built for this time only.
    dialogs_.message(ruletexts::kFileUnreadable.arg(shared_.folder.deptFile(
                         name, files::holidayMonthFileName(shared_.workYear, shared_.workMonth))),
                     {}, B::Ok, I::Warning);
  }
  calendar_ = HolidayCalendar(shared_.workYear, shared_.workMonth, loaded.month);
}

bool HolidayCalendarEditor::click(int row, int column) {
  if (!calendar_.click(row, column)) return false;
  changed_ = true;
  return true;
}

bool HolidayCalendarEditor::markWeekday(int weekday) {
  if (weekday < 0 || weekday > 6) {
    dialogs_.message(ruletexts::kChooseWeekday);
    return false;
  }
  if (!calendar_.markWeekday(weekday)) return false;
  changed_ = true;
  return true;
}

std::optional<QString> HolidayCalendarEditor::write() {
  // Department, year and month come from what is shown, not from the working month in shared_, so
  // the marks go into the file of the month on screen.
  const QString name = shared_.depts.names.value(shownDept_);
  const files::WriteResult w = files::writeHolidayMonth(shared_.folder, name, calendar_.year(), calendar_.month(),
                                                        calendar_.holidayMonth());
  if (!w.ok)
    return ruletexts::kFileUnwritable.arg(
        shared_.folder.deptFile(name, files::holidayMonthFileName(calendar_.year(), calendar_.month())));
  changed_ = false;
  return std::nullopt;
}

bool HolidayCalendarEditor::save() {
  if (!calendar_.hasMonth() || !shared_.depts.isUsable(shownDept_)) return false;
  if (const std::optional<QString> failure = write()) {
    dialogs_.message(*failure, {}, B::Ok, I::Warning);
    return false;
  }
  return true;
}

bool HolidayCalendarEditor::askSave(bool closing) {
  saveCancelled_ = false;
  if (!changed_) return true;
  bool goOn = false;
  switch (dialogs_.message(ruletexts::kCalendarSaveQuestion, QStringLiteral("保存確認"), B::YesNoCancel, I::Question)) {
    case A::Yes:
      // While closing, write() is called directly so that its failure text goes into the offer to
      // close without saving; otherwise, or with nothing writable, save() decides and reports a
      // failed write itself.
      if (!closing || !calendar_.hasMonth() || !shared_.depts.isUsable(shownDept_)) {
        goOn = save();
      } else if (const std::optional<QString> failure = write()) {
        goOn = ui::closeWithoutSaving(dialogs_, *failure);
        if (goOn) {
          changed_ = false;
          return true;
        }
      } else {
        goOn = true;
      }
      break;
    case A::No:
      goOn = dialogs_.message(QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください"),
                              QStringLiteral("保存再確認"), B::YesNo, I::Question) == A::Yes;
      // Only the flag is dropped; the edited marks stay in calendar_ until load() replaces them.
      if (goOn) changed_ = false;
      break;
    default:
      break;
  }
  if (!goOn) {
    saveCancelled_ = true;
    changed_ = true;
  }
  return goOn;
}

bool HolidayCalendarEditor::moveMonth(int delta) {
  if (!askSave()) return false;
  const YearMonth to = stepMonth({shared_.workYear, shared_.workMonth}, delta);
  shared_.workYear = to.year;
  shared_.workMonth = to.month;
  load();
  return true;
}

bool HolidayCalendarEditor::previousMonth() { return moveMonth(-1); }
bool HolidayCalendarEditor::nextMonth() { return moveMonth(+1); }

bool HolidayCalendarEditor::chooseDepartment(int index) {
  // The department already shown is accepted without a question or a reload; any other index
  // outside the list is refused.
  if (!shared_.depts.contains(index) || index == shownDept_) return index == shownDept_;
  if (!askSave()) return false;
  shared_.currentDept = index;
  load();
  return true;
}

}  // namespace kotori::masters
