/*
 * Saves a schedule, settles its unsaved changes before the caller moves on, and finds the period
 * row for an employee number. A failed save sets the changed flag again and dropping the changes
 * clears it, so the flag tells the next askToSave whether to ask.
 */
#include "shift/scheduleflow.h"
#include "ui/closeunsaved.h"
#include "files/textutil.h"

namespace kotori::shift {

using Dialogs = ui::Dialogs;

bool saveNow(Schedule& schedule, ui::Dialogs& dialogs) {
  const pay::PeriodSave result = schedule.save();
  if (result.ok()) return true;
  schedule.setChanged(true);
  dialogs.message(Schedule::saveMessage(result), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  return false;
}

bool askToSave(Schedule& schedule, const QString& dept, ui::Dialogs& dialogs, bool closing) {
  // Nothing to save, or no valid schedule: the caller may go on without a question.
  if (!schedule.changed() || !schedule.isValid()) return true;
  const Dialogs::Answer a = dialogs.message(scheduletexts::kSaveQuestion.arg(dept), scheduletexts::kSaveTitle,
                                            Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question, 0);
  // saveNow is not used when closing: its message offers only OK, while here the failure text goes
  // into the question whether to close anyway.
  if (a == Dialogs::Answer::Yes && closing) {
    const pay::PeriodSave result = schedule.save();
    if (result.ok()) return true;
    schedule.setChanged(true);
    if (!ui::closeWithoutSaving(dialogs, Schedule::saveMessage(result))) return false;
    schedule.setChanged(false);
    return true;
  }
  if (a == Dialogs::Answer::Yes) return saveNow(schedule, dialogs);
  if (a == Dialogs::Answer::No) {
    const Dialogs::Answer again = dialogs.message(scheduletexts::kSaveAgainQuestion, scheduletexts::kSaveAgainTitle,
                                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Question, 0);
    if (again == Dialogs::Answer::Yes) {
      schedule.setChanged(false);
      return true;
    }
  }
  return false;
}

int rowOfEmployeeNumber(const Schedule& schedule, const QString& number) {
  if (number.isEmpty()) return -1;
  std::int32_t id = 0;
  bool found = false;
  // No stop at the first match, so a later one overwrites the id.
  for (const files::EmployeeRecord& e : schedule.roster().employees) {
    if (e.retired != 0) continue;
    if (sameNumberText(e.texts[files::EmployeeNumber], number)) {
      id = e.id;
      found = true;
    }
  }
  return found ? schedule.period().rowOf(id) : -1;
}

}  // namespace kotori::shift
