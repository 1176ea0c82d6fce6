#pragma once
// The transfer date: the day the bank is to move the salaries, picked as a
// month and a day in the transfer date dialog. The year is never typed: it is
// the year in which that month and day next come, counted from the payroll
// list's month, so a December list paid on 10 January is paid in January of
// the next year, and 29 February is a date only when that year has it.
#include "ui/dateentry.h"
#include "transfer/transferrun.h"

#include <optional>

namespace kotori::transfer {

// The year of the transfer date month/day for the payroll list of
// listYear/listMonth: the list's year for its own month and the months after
// it, the next year for the months before it (they come round again only
// after the year's end). A list month outside 1 to 12 counts as January.
int transferYear(int listYear, int listMonth, int month, int day);

// The dialog's month and day boxes without the window. Its rules are those of
// the date-entry group: the day spinner steps over into the next or previous
// month (31 December up gives 1 January, and the year follows), the month
// spinner runs round from 12 to 1 and from 1 to 12 and lowers a day the new
// month does not have to its last day, a typed month outside 1 to 12 changes
// nothing, a typed day is held to 0..31 (0 is the previous month's last day,
// a day the month does not have the 1st of the next month). Every date is
// checked in the year transferYear gives it.
//
// Opening puts the preset month into the month box, then the preset day into
// the day box the way a window fills itself: a day the month does not have
// becomes the month's last day (pay day 31 in April opens on 30 April). A
// preset month outside 1 to 12 opens on the list's month.
ui::DateEntryGroup transferDateEntry(int listYear, int listMonth, int presetMonth, int presetDay);

// The date the boxes stand for, with its year; nullopt when it is no date
// (a year beyond 9999).
std::optional<TransferDate> transferDateOf(const ui::DateEntryGroup& group);

}  // namespace kotori::transfer
