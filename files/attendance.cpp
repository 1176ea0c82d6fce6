/*
 * Turns a department's attendance month into file bytes and back, and finds, adds and checks its
 * rows. One layout serves both directions, so the byte and path readers and the writer all end in
 * kAttendanceFile. Loading tries the plain month name first and then the older one, and leaves its
 * result in the caller's AttendanceMonth. The functions keep no month of their own: row order in
 * that object is the only state, and it decides which of several rows with one ID counts.
 */
#include "files/attendance.h"

#include "files/folderlisting.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace kotori::files {

namespace {

const QString kPrefix = QStringLiteral("sif");
const QString kSuffix = QStringLiteral(".dat");

}  // namespace

// Returns the cell itself, so a caller can store a stamp through it; the const overload goes
// through this one and hands out a copy of the value.
std::int16_t& AttendanceDay::stampHour(StampKind k) {
  switch (k) {
    case StampKind::ClockIn: return clockInHour;
    case StampKind::GoOut: return goOutHour;
    case StampKind::BackIn: return backInHour;
    case StampKind::ClockOut: return clockOutHour;
  }
  // Reached only when k holds a number outside the four enumerators.
  return clockInHour;
}

std::int16_t& AttendanceDay::stampMinute(StampKind k) {
  switch (k) {
    case StampKind::ClockIn: return clockInMinute;
    case StampKind::GoOut: return goOutMinute;
    case StampKind::BackIn: return backInMinute;
    case StampKind::ClockOut: return clockOutMinute;
  }
  return clockInMinute;
}

// 8:00 counts through its hour and 0:05 through its minute. The two tests differ: a negative hour
// with minute 0 counts as empty, while a negative minute counts as a time.
bool AttendanceDay::holdsStamp(StampKind k) const { return stampHour(k) > 0 || stampMinute(k) != 0; }

std::optional<int> AttendanceMonth::rowOf(std::int32_t employeeId) const {
  // The comparison below widens the stored ID, so an ID such as 70000 could match no row; this
  // answers without a scan.
  if (!fitsAttendanceId(employeeId)) return std::nullopt;
  for (int j = 0; j < count(); ++j)
    if (rows[static_cast<std::size_t>(j)].employeeId == employeeId) return j;
  return std::nullopt;
}

AddedEmployees appendMissingEmployees(AttendanceMonth& month, const EmployeeTable& roster,
                                      const std::function<void(int, int)>& progress) {
  AddedEmployees out;
  std::unordered_set<std::int32_t> present;
  // Collected once, so that each roster entry costs one lookup instead of a walk over the rows.
  for (const AttendanceRow& r : month.rows) present.insert(r.employeeId);
  const int total = roster.count();
  for (int i = 0; i < total; ++i) {
    const EmployeeRecord& e = roster.employees[static_cast<std::size_t>(i)];
    if (e.retired == 0) {
      // Must come before the cast below: 65537 narrowed to 16 bits would become 1 and the new row
      // would carry another employee's ID.
      if (!fitsAttendanceId(e.id)) {
        out.idOutOfRange << e.name;
      } else if (!present.count(e.id)) {
        // Tested for each missing employee instead of ending the loop, so that everyone left out
        // is named and the progress still reaches the total.
        if (month.count() >= kMaxAttendanceRows) {
          out.full << e.name;
        } else {
          AttendanceRow row;
          row.employeeId = static_cast<std::int16_t>(e.id);
          month.rows.push_back(std::move(row));
          // Keeps a second roster entry with the same ID from getting a row of its own.
          present.insert(e.id);
          ++out.added;
        }
      }
    }
    // Stands outside the retirement test, so skipped employees count as done too.
    if (progress) progress(i + 1, total);
  }
  return out;
}

std::vector<DuplicateAttendanceId> duplicateAttendanceIds(const AttendanceMonth& month) {
  std::unordered_map<std::int16_t, int> counts;
  // The counts are complete before the second pass, which walks the rows again because the map has
  // no dependable order.
  for (const AttendanceRow& r : month.rows) ++counts[r.employeeId];
  std::vector<DuplicateAttendanceId> out;
  for (const AttendanceRow& r : month.rows) {
    auto it = counts.find(r.employeeId);
    if (it == counts.end() || it->second < 2) continue;
    out.push_back({r.employeeId, it->second});
    // For the IDs 5, 7, 5 the first row reports 5 with 2 rows; the last row then finds no entry
    // and is passed over.
    counts.erase(it);  // once per ID
  }
  return out;
}

QStringList attendanceWarnings(const AttendanceMonth& month) {
  QStringList out;
  for (const DuplicateAttendanceId& d : duplicateAttendanceIds(month))
    out << QStringLiteral("employee ID %1 has %2 rows; the first of them is used").arg(d.id).arg(d.rows);
  return out;
}

QString attendanceFileName(int year, int month) { return monthFileName(kPrefix, year, month, kSuffix); }

QString attendancePath(const DataFolder& folder, const QString& deptName, int year, int month) {
  return folder.deptFile(deptName, attendanceFileName(year, month));
}

QString olderAttendancePath(const DataFolder& folder, const QString& deptName, int year, int month) {
  return folder.deptFile(deptName, kPrefix + olderMonthFileName(year, month, kSuffix));
}

const Layout<AttendanceMonth>& attendanceLayout() {
  // Built once, on the first call. The order of the calls is the order of the lines in the file,
  // so swapping two fields changes the format. A row takes 1 + 31 × 15 = 466 lines in section 1,
  // 31 × 4 = 124 in each of sections 2 to 4, 3 in section 5 and 31 × 8 = 248 in section 6,
  // together 1089.
  static const Layout<AttendanceMonth> layout = [] {
    using D = AttendanceDay;
    using R = AttendanceRow;

    Layout<D> plan;
    plan.field("KindId", &D::kindId)
        .array("SpareLongs", &D::spareLongs)
        .field("PlanStartHour", &D::planStartHour)
        .field("PlanEndHour", &D::planEndHour)
        .field("PlanStartMinute", &D::planStartMinute)
        .field("PlanEndMinute", &D::planEndMinute)
        .array("SpareIntegers", &D::spareIntegers);
    Layout<R> section1;
    // No number of days is stored; the 31 entries come from the default value of
    // AttendanceRow::days.
    section1.field("EmployeeId", &R::employeeId).entries("Days", &R::days, plan);

    Layout<D> inOut;
    inOut.field("ClockInHour", &D::clockInHour)
        .field("ClockInMinute", &D::clockInMinute)
        .field("GoOutHour", &D::goOutHour)
        .field("GoOutMinute", &D::goOutMinute);
    Layout<R> section2;
    section2.entries("Days", &R::days, inOut);

    Layout<D> backOut;
    backOut.field("BackInHour", &D::backInHour)
        .field("BackInMinute", &D::backInMinute)
        .field("ClockOutHour", &D::clockOutHour)
        .field("ClockOutMinute", &D::clockOutMinute);
    Layout<R> section3;
    section3.entries("Days", &R::days, backOut);

    Layout<D> secondPart;
    secondPart.field("PlanBackInHour", &D::planBackInHour)
        .field("PlanFinalEndHour", &D::planFinalEndHour)
        .field("PlanBackInMinute", &D::planBackInMinute)
        .field("PlanFinalEndMinute", &D::planFinalEndMinute);
    Layout<R> section4;
    section4.entries("Days", &R::days, secondPart);

    Layout<R> section5;
    section5.field("LastClockInHour", &R::lastClockInHour)
        .field("LastClockInMinute", &R::lastClockInMinute)
        .field("StampState", &R::stampState);

    Layout<D> edited;
    edited.array("EditedFlags", &D::editedFlags);
    Layout<R> section6;
    section6.entries("Days", &R::days, edited);

    Layout<AttendanceMonth> m;
    m.emptiesTarget();
    m.count("Count", ValueType::Integer, &AttendanceMonth::rows, kMaxAttendanceRows);
    m.entries("Rows", &AttendanceMonth::rows, section1);
    // Applies to the sections added after it. Its place behind section 1 is what makes a file cut
    // short there fail, while one cut short later is partial.
    m.tolerant();
    m.entries("Rows", &AttendanceMonth::rows, section2);
    m.entries("Rows", &AttendanceMonth::rows, section3);
    m.entries("Rows", &AttendanceMonth::rows, section4);
    m.entries("Rows", &AttendanceMonth::rows, section5);
    m.entries("Rows", &AttendanceMonth::rows, section6);
    return m;
  }();
  return layout;
}

int recordLineCount(const QByteArray& bytes) {
  // Without this an empty file would count as one line, since it does not end in a line feed.
  // "a\nb" and "a\nb\n" both give 2.
  if (bytes.isEmpty()) return 0;
  int lines = static_cast<int>(bytes.count('\n'));
  if (!bytes.endsWith('\n')) ++lines;
  return lines;
}

// The layout is named, not called, so this constant needs no layout at compile time. The optional
// blanks in the pattern let it match both sif20076.dat and "sif 2007 6.dat".
constexpr DataFile<AttendanceMonth> kAttendanceFile{
    .name = "sif", .description = "attendance month (stamps and planned shifts)", .place = FileKind::Place::Department,
    .namePattern = "sif ?\\d{4} ?\\d{1,2}\\.dat", .layout = attendanceLayout,
    .warnings = attendanceWarnings};

ReadResult readAttendanceMonth(const QByteArray& bytes, AttendanceMonth& month) {
  return kAttendanceFile.parse(bytes, month);
}

ReadResult readAttendanceMonthByLayout(const QByteArray& bytes, AttendanceMonth& month) {
  return readAttendanceMonth(bytes, month);
}

ReadResult readAttendanceMonth(const QString& path, AttendanceMonth& month) {
  return kAttendanceFile.read(path, month);
}

QByteArray attendanceBytes(const AttendanceMonth& month) { return kAttendanceFile.bytes(month); }

QByteArray attendanceBytesByLayout(const AttendanceMonth& month) { return attendanceBytes(month); }

MonthFileLoad loadAttendanceMonth(const DataFolder& folder, const QString& deptName, int year, int month,
                                  AttendanceMonth& target) {
  const FolderListingScope listing;  // one listing for both names
  const QString path = attendancePath(folder, deptName, year, month);
  if (path.isEmpty()) {
    // Emptied here because no reader runs on this path; the caller would otherwise keep the rows
    // of the month loaded before.
    target = AttendanceMonth{};
    MonthFileLoad load;
    load.result = ReadResult::failed(QStringLiteral("department name is not a valid folder name"));
    return load;
  }
  const QString older = olderMonthPath(path, kPrefix + olderMonthFileName(year, month, kSuffix));
  return loadMonthFile(kAttendanceFile, path, older, target);
}

// Compares whole rows, not just stamps: a planned shift, an edited flag or a value in
// periodStampCopies also makes the answer false. A month without rows gives true.
bool holdsNoStamps(const AttendanceMonth& month) {
  return std::all_of(month.rows.begin(), month.rows.end(), [](const AttendanceRow& row) {
    AttendanceRow fresh;
    fresh.employeeId = row.employeeId;
    return row == fresh;
  });
}

WriteResult writeAttendanceMonth(const QString& path, const AttendanceMonth& month) {
  if (month.count() > kMaxAttendanceRows)
    return {false, QStringLiteral("%1 rows, at most %2 fit").arg(month.count()).arg(kMaxAttendanceRows)};
  // With no number of days in the file, a row of 30 days would leave 15 lines out of section 1,
  // and the values after the gap would be read into the wrong cells.
  for (const AttendanceRow& r : month.rows)
    if (r.days.size() != static_cast<std::size_t>(kAttendanceDays))
      return {false, QStringLiteral("a row of employee %1 has %2 days").arg(r.employeeId).arg(r.days.size())};
  return kAttendanceFile.write(path, month);
}

}  // namespace kotori::files
