/*
 * Ties the date-entry group to one payroll list: the group asks transferYear for the year of a
 * month and day, and transferDateOf turns the boxes back into a date.
 */
#include "transfer/transferdate.h"

namespace kotori::transfer {

int transferYear(int listYear, int listMonth, int month, int day) {
  (void)day;  // every day of a month lies on the same side of the list's month
  if (listMonth < 1 || listMonth > 12) listMonth = 1;
  return month < listMonth ? listYear + 1 : listYear;
}

ui::DateEntryGroup transferDateEntry(int listYear, int listMonth, int presetMonth, int presetDay) {
  // The list's month is captured by value because the returned group still uses this function
  // after the parameters are gone.
  ui::DateEntryGroup group(
      [listYear, listMonth](int month, int day) { return transferYear(listYear, listMonth, month, day); });
  if (presetMonth < 1 || presetMonth > 12) presetMonth = listMonth >= 1 && listMonth <= 12 ? listMonth : 1;
  group.typeMonth(QString::number(presetMonth));
  group.fillDay(presetDay);
  return group;
}

std::optional<TransferDate> transferDateOf(const ui::DateEntryGroup& group) {
  if (group.dateInvalid()) return std::nullopt;
  return TransferDate{group.year(), group.month(), group.day()};
}

}  // namespace kotori::transfer
