#pragma once
// The holiday month of a department: loaded from its file, or built from the
// Sundays and the public holidays when the month has no file yet.
#include "files/datafolder.h"
#include "files/holidaymonth.h"

namespace kotori::masters {

// Marks every Sunday and every public holiday of the month as a holiday, over
// the marks already there; other days, the days past the month's end and the
// flag stay as they are. Saturdays are not marked.
void buildHolidayMonth(int year, int month, files::HolidayMonth& hm);

struct HolidayMonthLoad {
  files::HolidayMonth month;  // the month to show and to compute with
  files::ReadResult read;     // how reading the file went
  bool built = false;         // the month was built (it has no usable file)
  bool written = false;       // the built month was stored
  files::WriteResult write;   // how storing it went
};

// Loads the holiday month of a department (loadHolidayMonth). A month read
// from its file is used as it is and never rebuilt, whatever its marks. A
// month without a file is built and stored at once; when the write fails,
// the built month is still returned, and it is built again next time. A file
// that exists but cannot be read (it ends before its 31st mark or holds a
// value that does not fit) is left as it is: the month is built over the
// marks read so far for this time only, and read.status says Failed so that
// the caller can name the file.
HolidayMonthLoad loadHolidayMonth(const files::DataFolder& folder, const QString& dept, int year, int month);

}  // namespace kotori::masters
