/*
 * Runs the settings windows that each keep one small file per department. DeptSettingSession
 * drives the common path: open gets a department list, show reads a department through the
 * subclass's readFrom and takes the values as the baseline with keepAsRead, and choose, save and
 * finish store them through writeTo. Leaving a department or closing writes only after an edit
 * that differs from the baseline, or when a missing file must be stored. FiscalClosingSession
 * stands apart and works on the shared current department.
 */
#include "masters/deptsettings.h"

#include "masters/damagedfile.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/ruletexts.h"
#include "masters/timebands.h"
#include "ui/closeunsaved.h"

#include <algorithm>

namespace kotori::masters {

namespace {

using B = ui::Dialogs::Buttons;
using I = ui::Dialogs::Icon;
using Status = files::ReadResult::Status;

// 0 becomes 31 and other values pass unchanged: 25 stays 25, and 40 stays 40.
std::int16_t dayOrMonthEnd(std::int16_t v) { return v == 0 ? std::int16_t{31} : v; }

}  // namespace

// The day box.

void DayBox::show(int day) { type(QString::number(day)); }

// The number is pulled into 0 to 31 before it is rounded, so the cast stays in range. 14.5 gives
// 14 and 15.5 gives 16; -3 shows 0 in the box, and spin turns that 0 into day 31.
void DayBox::type(const QString& text) {
  text_ = typedNumberText(text);
  double v = leadingNumber(text_);
  if (v < 0) {
    text_ = QStringLiteral("0");
    v = 0;
  } else if (v > 31) {
    text_ = QStringLiteral("31");
    v = 31;
  }
  spin(static_cast<int>(roundHalfEven(v)), true);
}

void DayBox::step(int delta) { spin(spinner_ + delta, false); }

// Clamps first and wraps after, so this is no modulo: 31 + 1 gives 32 and then 1, and 30 + 5 is
// held at 32 and gives 1 as well.
void DayBox::spin(int value, bool fromBox) {
  value = std::clamp(value, 0, 32);
  if (value == 0) value = 31;
  if (value == 32) value = 1;
  spinner_ = value;
  if (!fromBox) text_ = QString::number(value);
}

// The session.

DeptSettingSession::DeptSettingSession(files::SharedState& shared, ui::Dialogs& dialogs, QString fileName,
                                       bool readsDeptList)
    : shared_(shared), dialogs_(dialogs), fileName_(std::move(fileName)), readsDeptList_(readsDeptList) {}

QString DeptSettingSession::filePath() const {
  return shared_.depts.isUsable(shown_) ? shared_.folder.deptFile(shared_.depts.names.value(shown_), fileName_)
                                        : QString();
}

bool DeptSettingSession::open() {
  bool have = !readsDeptList_ && shared_.depts.count() > 0;
  if (!have) {
    files::DeptList fresh;
    // The shared list is replaced only by one that is usable and not empty; otherwise it stays as
    // it was and open returns false.
    if (readDepartmentList(shared_.folder, fresh, dialogs_).usable() && fresh.count() > 0) {
      shared_.depts = std::move(fresh);
      have = true;
    }
  }
  if (!have) {
    dialogs_.message(ruletexts::kNoDepartments);
    return false;
  }
  show(shared_.depts.contains(shared_.currentDept) ? shared_.currentDept : 0);
  return true;
}

void DeptSettingSession::show(int dept) {
  shown_ = dept;
  damaged_ = false;
  edited_ = false;
  mustStore_ = false;
  const QString name = shared_.depts.names.value(dept);
  if (!shared_.depts.isUsable(dept)) {
    readFrom(QString());  // the defaults
    keepAsRead();
    dialogs_.message(ruletexts::kUnusableDept.arg(name), {}, B::Ok, I::Warning);
    return;
  }
  const ReadOutcome read = readFrom(name);
  // The baseline is taken after the reader has adjusted the values, so a stored 0 shown as 31 is
  // no change by itself.
  keepAsRead();
  if (read == ReadOutcome::Damaged) {
    damaged_ = true;
    dialogs_.message(ruletexts::kFileUnreadable.arg(filePath()), {}, B::Ok, I::Warning);
  }
  // Set after keepAsRead, when the values equal the baseline and edited_ alone would not count as
  // a change. With mustStore_ the pay settings are written on leaving or closing even if the user
  // touched nothing.
  if (read == ReadOutcome::Missing && missingFileIsAChange()) edited_ = mustStore_ = true;
}

// Writes whether or not a value changed. After a failed write the flags and the baseline stay as
// they were, so the change still counts and can be saved again.
bool DeptSettingSession::save() {
  if (!shared_.depts.isUsable(shown_)) {
    if (shared_.depts.contains(shown_))
      dialogs_.message(ruletexts::kUnusableDept.arg(shared_.depts.names.value(shown_)), {}, B::Ok, I::Warning);
    return false;
  }
  if (!writeTo(shared_.depts.names.value(shown_)).ok) {
    dialogs_.message(ruletexts::kFileUnwritable.arg(filePath()), {}, B::Ok, I::Warning);
    return false;
  }
  damaged_ = false;
  edited_ = false;
  mustStore_ = false;
  keepAsRead();
  return true;
}

bool DeptSettingSession::choose(int dept) {
  if (!shared_.depts.contains(dept)) return false;
  if (dept == shown_) return true;
  // The department left is written only when the user changed it; a
  // department that cannot be stored is left as it is.
  if (changed() && shared_.depts.isUsable(shown_) && !save()) return false;
  show(dept);
  return true;
}

bool DeptSettingSession::finish() {
  // Nothing changed, or nothing that can be stored: nothing is written (a
  // file that could not be read stays as it is) and the window closes.
  if (!changed() || !shared_.depts.isUsable(shown_)) return true;
  // Writes directly and not through save, which would show its own message before the closing
  // question.
  if (writeTo(shared_.depts.names.value(shown_)).ok) {
    damaged_ = false;
    edited_ = false;
    mustStore_ = false;
    keepAsRead();
    return true;
  }
  // はい leaves without saving (the file stays as it was); いいえ stays to try again.
  return ui::closeWithoutSaving(dialogs_, ruletexts::kFileUnwritable.arg(filePath()));
}

// 給料計算設定.

PaySettingsSession::PaySettingsSession(files::SharedState& shared, ui::Dialogs& dialogs)
    : DeptSettingSession(shared, dialogs, QStringLiteral("jikan.dat"), true) {}

void PaySettingsSession::chooseNoIncomeTax(int option) {
  if (settings_.noIncomeTax == option) return;  // the option already chosen
  settings_.noIncomeTax = static_cast<std::int16_t>(option);
  edited();
}

DeptSettingSession::ReadOutcome PaySettingsSession::readFrom(const QString& dept) {
  if (dept.isEmpty()) {
    settings_ = newDepartmentTimeBands();
    return ReadOutcome::Missing;
  }
  const files::TimeBandRead r = files::readTimeBands(shared_.folder, dept, settings_);
  // After a read that is not ok, the settings are replaced whole by the defaults unless
  // stoppedLate is set; then the values the reader left are kept.
  if (!r.read.ok() && !r.stoppedLate) settings_ = newDepartmentTimeBands();
  if (r.read.status == Status::Missing) return ReadOutcome::Missing;
  // An older, shorter file was read whole (and written back at full length
  // by the reader); a stop at a value that does not fit is damage.
  if (r.read.status == Status::Failed || (r.read.status == Status::Partial && !r.olderLayout))
    return ReadOutcome::Damaged;
  return ReadOutcome::Read;
}

files::WriteResult PaySettingsSession::writeTo(const QString& dept) {
  return files::writeTimeBands(shared_.folder, dept, settings_);
}

// 締め日.

void DaySettingSession::type(const QString& text) {
  // The day is compared, not the text: with the spinner at 31, typing 0 gives 31 again and marks
  // nothing.
  const int before = box_.day();
  box_.type(text);
  keepDay(static_cast<std::int16_t>(box_.day()));
  if (box_.day() != before) edited();  // a text that keeps the day changes nothing stored
}

void DaySettingSession::step(int delta) {
  box_.step(delta);
  keepDay(static_cast<std::int16_t>(box_.day()));
  // Needs no comparison here, since changed() looks at the baseline: one step up and one down
  // leave nothing to write.
  edited();
}

// The box may change the day, so its result goes back into the setting and the two agree: 40
// becomes 31.
void DaySettingSession::showDay(std::int16_t& day) {
  box_.show(day);
  day = static_cast<std::int16_t>(box_.day());
}

ClosingDaysSession::ClosingDaysSession(files::SharedState& shared, ui::Dialogs& dialogs)
    : DaySettingSession(shared, dialogs, QStringLiteral("simebi.dat"), false) {}

DeptSettingSession::ReadOutcome ClosingDaysSession::readFrom(const QString& dept) {
  days_ = files::ClosingDays{};
  const files::ReadResult r =
      dept.isEmpty() ? files::ReadResult::missing() : files::readClosingDays(shared_.folder, dept, days_);
  // This runs on the defaults too. Only the work closing day then goes through the box; the other
  // three are carried as they come out here.
  days_.workClosingDay = dayOrMonthEnd(days_.workClosingDay);
  days_.purchaseClosingDay = dayOrMonthEnd(days_.purchaseClosingDay);
  days_.payClosingDay = dayOrMonthEnd(days_.payClosingDay);
  days_.creditClosingDay = dayOrMonthEnd(days_.creditClosingDay);
  showDay(days_.workClosingDay);
  if (r.status == Status::Missing) return ReadOutcome::Missing;
  // Only Failed counts as damage here; a partial read is taken as read.
  return r.status == Status::Failed ? ReadOutcome::Damaged : ReadOutcome::Read;
}

files::WriteResult ClosingDaysSession::writeTo(const QString& dept) {
  return files::writeClosingDays(shared_.folder, dept, days_);
}

// 給料日.

PayDaySession::PayDaySession(files::SharedState& shared, ui::Dialogs& dialogs)
    : DaySettingSession(shared, dialogs, QStringLiteral("kyday.dat"), false) {}

void PayDaySession::chooseOffset(int option) {
  if (setting_.payMonthOffset == option) return;  // the option already chosen
  setting_.payMonthOffset = static_cast<std::int16_t>(option);
  edited();
}

DeptSettingSession::ReadOutcome PayDaySession::readFrom(const QString& dept) {
  // Starts afresh so that nothing of the department shown before remains when this one has no
  // file.
  setting_ = files::PayDaySetting{};
  const files::ReadResult r =
      dept.isEmpty() ? files::ReadResult::missing() : files::readPayDay(shared_.folder, dept, setting_);
  setting_.payDayOfMonth = dayOrMonthEnd(setting_.payDayOfMonth);
  showDay(setting_.payDayOfMonth);
  if (r.status == Status::Missing) return ReadOutcome::Missing;
  return r.status == Status::Failed ? ReadOutcome::Damaged : ReadOutcome::Read;
}

files::WriteResult PayDaySession::writeTo(const QString& dept) {
  return files::writePayDay(shared_.folder, dept, setting_);
}

// 決算日の設定.

FiscalClosingSession::FiscalClosingSession(files::SharedState& shared, ui::Dialogs& dialogs)
    : shared_(shared), dialogs_(dialogs) {}

// Asks for the shared current department at each call and not one remembered by open, so the
// current department must stay the same from open to close.
QString FiscalClosingSession::filePath() const {
  return shared_.depts.isUsable(shared_.currentDept)
             ? shared_.folder.deptFile(shared_.currentDeptName(), QStringLiteral("kesan.dat"))
             : QString();
}

void FiscalClosingSession::open() {
  files::FiscalClosing closing;  // 31 March
  damaged_ = false;
  if (shared_.depts.isUsable(shared_.currentDept)) {
    const files::ReadResult r = files::readFiscalClosing(shared_.folder, shared_.currentDeptName(), closing);
    // A read that is not ok may have filled part of closing, so the defaults are set again as a
    // whole.
    if (!r.ok()) closing = files::FiscalClosing{};
    if (r.status == Status::Failed) {
      damaged_ = true;
      dialogs_.message(ruletexts::kFileUnreadable.arg(filePath()), {}, B::Ok, I::Warning);
    }
  }
  open(closing);
  edited_ = false;
}

void FiscalClosingSession::open(const files::FiscalClosing& start) {
  group_ = ui::fiscalClosingEntry(start);
  edited_ = false;
}

// Goes by edited_ alone: there is no baseline as in the other sessions, so a date changed and
// changed back is still written.
bool FiscalClosingSession::close() {
  if (!shared_.depts.isUsable(shared_.currentDept)) {
    if (shared_.depts.contains(shared_.currentDept))
      dialogs_.message(ruletexts::kUnusableDept.arg(shared_.currentDeptName()), {}, B::Ok, I::Warning);
    return true;  // nothing can be stored; the window closes all the same
  }
  // Nothing changed: nothing is written (a damaged file stays as it is).
  if (!edited_) return true;
  if (!files::writeFiscalClosing(shared_.folder, shared_.currentDeptName(), closing()).ok) {
    // はい leaves without saving (the file stays as it was); いいえ stays to try again.
    return ui::closeWithoutSaving(dialogs_, ruletexts::kFileUnwritable.arg(filePath()));
  }
  damaged_ = false;
  edited_ = false;
  return true;
}

}  // namespace kotori::masters
