/*
 * Gives a department's holiday marks for a month: the stored file when it reads, otherwise marks
 * worked out from the calendar, which are written back if the file was missing.
 */
#include "masters/holidaymonth.h"

#include "files/dates.h"
#include "files/textutil.h"
#include "masters/holidays.h"

namespace kotori::masters {

void buildHolidayMonth(int year, int month, files::HolidayMonth& hm) {
  if (month < 1 || month > 12) return;
  const int days = daysInMonth(year, month);
  for (int d = 1; d <= days; ++d) {
    const QDate date(year, month, d);
    if (!date.isValid()) continue;
    if (weekdaySundayZero(date) == 0 || !publicHolidayName(date).isEmpty()) hm.setMark(d, files::kHolidayMark);
  }
}

HolidayMonthLoad loadHolidayMonth(const files::DataFolder& folder, const QString& dept, int year, int month) {
  HolidayMonthLoad out;
  out.read = files::readHolidayMonth(folder, dept, year, month, out.month);
  if (out.read.ok()) return out;

  buildHolidayMonth(year, month, out.month);
  out.built = true;
  // After a failed read out.write keeps its default, so built without written can mean an
  // unreadable file or a failed write; read.status tells which.
  if (out.read.status == files::ReadResult::Status::Missing) {
    out.write = files::writeHolidayMonth(folder, dept, year, month, out.month);
    out.written = out.write.ok;
  }
  return out;
}

}  // namespace kotori::masters
