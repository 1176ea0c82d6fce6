#include "files/holidaymonth.h"

namespace kotori::files {

namespace {

// A stop before the 31st mark is a failure; what was read stays.
ReadResult classify(ReadResult r) {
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
    // Tolerant throughout so that the marks read stay; classify() makes an
    // early end within the marks a failure again.
    l.emptiesTarget().tolerant();
    for (int d = 1; d <= kHolidayMarkDays; ++d)
      l.field<std::int16_t>(QStringLiteral("HolidayMarks[%1]").arg(d),
                            [d](HolidayMonth& m) -> std::int16_t& { return m.marks[static_cast<std::size_t>(d - 1)]; });
    l.field("HolidayFileReflectFlag", &HolidayMonth::reflectFlag);
    return l;
  }();
  return layout;
}

FileKind holidayMonthKind() {
  FileKind k = makeKind<HolidayMonth>("mt", "holiday month of a department", FileKind::Place::Department,
                                      "mt\\d{4}(1[0-2]|[1-9])\\.dat", holidayMonthLayout);
  auto dump = k.dump;
  auto rewrite = k.rewrite;
  k.dump = [dump](const QByteArray& bytes, QJsonObject* out) { return classify(dump(bytes, out)); };
  k.rewrite = [rewrite](const QByteArray& bytes, QByteArray* out) { return classify(rewrite(bytes, out)); };
  return k;
}

QString holidayMonthFileName(int year, int month) {
  if (month < 1 || month > 12 || year < 1000 || year > 9999) return {};
  return monthFileName(QStringLiteral("mt"), year, month, QStringLiteral(".dat"));
}

ReadResult readHolidayMonth(const DataFolder& folder, const QString& dept, int year, int month, HolidayMonth& hm) {
  return classify(readFile(pathOf(folder, dept, year, month), holidayMonthLayout(), hm));
}

WriteResult writeHolidayMonth(const DataFolder& folder, const QString& dept, int year, int month,
                              const HolidayMonth& hm) {
  return writeFile(pathOf(folder, dept, year, month), holidayMonthLayout(), hm);
}

}  // namespace kotori::files
