#pragma once
// The stamps every benchmark department works with: each employee of the
// roster clocks in at 9:0x, goes out 12:00 to 13:00 and clocks out at 18:05
// on every day of each month, written as the department's attendance files.
#include "files/attendance.h"
#include "files/datafolder.h"
#include "files/employees.h"

#include <utility>
#include <vector>

namespace kotori::bench {

inline void writeStampedMonths(const files::DataFolder& folder, const QString& dept,
                               const files::EmployeeTable& roster, const std::vector<std::pair<int, int>>& months) {
  for (const auto& [year, month] : months) {
    files::AttendanceMonth m;
    for (const files::EmployeeRecord& e : roster.employees) {
      files::AttendanceRow r;
      r.employeeId = static_cast<std::int16_t>(e.id);
      for (int d = 1; d <= 31; ++d) {
        files::AttendanceDay& day = r.day(d);
        day.clockInHour = 9;
        day.clockInMinute = static_cast<std::int16_t>(d % 10);
        day.goOutHour = 12;
        day.backInHour = 13;
        day.clockOutHour = 18;
        day.clockOutMinute = 5;
      }
      m.rows.push_back(r);
    }
    files::writeAttendanceMonth(files::attendancePath(folder, dept, year, month), m);
  }
}

}  // namespace kotori::bench
