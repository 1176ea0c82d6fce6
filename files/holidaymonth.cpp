/*
 * Reads and writes a department's holiday month: 16-bit day marks followed by a reflect flag, with
 * one layout serving both directions. Reading considers the plain file name and an older one, and
 * readMarks() settles how short a file may be; writing goes to the plain name only.
 */
#include "files/holidaymonth.h"

#include "files/folderlisting.h"
#include "files/monthfile.h"

namespace kotori::files {

namespace {

// A stop before the 31st mark is a failure; what was read stays.
ReadResult readMarks(const QByteArray& bytes, HolidayMonth& hm) {
  ReadResult r = holidayMonthLayout().read(bytes, hm);
  if (r.status == ReadResult::Status::Partial && r.line <= kHolidayMarkDays) r.status = ReadResult::Status::Failed;
  return r;
}

QString pathOf(const DataFolder& folder, const QString& dept, int year, int month) {
  const QString name = holidayMonthFileName(year, month);
  return name.isEmpty() ? QString() : folder.deptFile(dept, name);
}

}  // namespace

const Layout<HolidayMonth>& holidayMonthLayout() {
  static const Layout<HolidayMonth> layout = [] {
    Layout<HolidayMonth> l;
    // Tolerant throughout so that the marks read stay; readMarks() makes an
    // early end within the marks a failure again.
    l.emptiesTarget().tolerant();
    // Marks are numbered from 1 in the field names but stored from 0. The accessor captures d by
    // value because it outlives the loop.
    for (int d = 1; d <= kHolidayMarkDays; ++d)
      l.field<std::int16_t>(QStringLiteral("HolidayMarks[%1]").arg(d),
                            [d](HolidayMonth& m) -> std::int16_t& { return m.marks[static_cast<std::size_t>(d - 1)]; });
    l.field("HolidayFileReflectFlag", &HolidayMonth::reflectFlag);
    return l;
  }();
  return layout;
}

constexpr DataFile<HolidayMonth> kHolidayMonthFile{
    .name = "mt", .description = "holiday month of a department", .place = FileKind::Place::Department,
    .namePattern = "mt ?\\d{4} ?(1[0-2]|[1-9])\\.dat", .layout = holidayMonthLayout, .reader = readMarks};

QString holidayMonthFileName(int year, int month) {
  // Keeps the year at four digits, as namePattern expects; month 13 or year 999 yields an empty
  // name, which pathOf() passes on as an empty path.
  if (month < 1 || month > 12 || year < 1000 || year > 9999) return {};
  return monthFileName(QStringLiteral("mt"), year, month, QStringLiteral(".dat"));
}

ReadResult readHolidayMonth(const DataFolder& folder, const QString& dept, int year, int month, HolidayMonth& hm) {
  const FolderListingScope listing;  // one listing for both names
  const QString path = pathOf(folder, dept, year, month);
  // A month out of range ends here with the reader's result for an empty path, before an older
  // name is built from it.
  if (path.isEmpty()) return kHolidayMonthFile.read(path, hm);
  const QString older =
      olderMonthPath(path, QStringLiteral("mt") + olderMonthFileName(year, month, QStringLiteral(".dat")));
  return loadMonthFile(kHolidayMonthFile, path, older, hm).result;
}

WriteResult writeHolidayMonth(const DataFolder& folder, const QString& dept, int year, int month,
                              const HolidayMonth& hm) {
  return kHolidayMonthFile.write(pathOf(folder, dept, year, month), hm);
}

}  // namespace kotori::files
