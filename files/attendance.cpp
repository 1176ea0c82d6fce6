#include "files/attendance.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

namespace kotori::files {

namespace {

const QString kPrefix = QStringLiteral("sif");
const QString kSuffix = QStringLiteral(".dat");

}  // namespace

std::int16_t& AttendanceDay::stampHour(StampKind k) {
  switch (k) {
    case StampKind::ClockIn: return clockInHour;
    case StampKind::GoOut: return goOutHour;
    case StampKind::BackIn: return backInHour;
    case StampKind::ClockOut: return clockOutHour;
  }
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

bool AttendanceDay::holdsStamp(StampKind k) const { return stampHour(k) > 0 || stampMinute(k) != 0; }

std::optional<int> AttendanceMonth::rowOf(std::int32_t employeeId) const {
  if (!fitsAttendanceId(employeeId)) return std::nullopt;
  for (int j = count() - 1; j >= 0; --j)
    if (rows[static_cast<std::size_t>(j)].employeeId == employeeId) return j;
  return std::nullopt;
}

QString attendanceFileName(int year, int month) { return monthFileName(kPrefix, year, month, kSuffix); }

QString attendancePath(const DataFolder& folder, const QString& deptName, int year, int month) {
  return folder.deptFile(deptName, attendanceFileName(year, month));
}

const Layout<AttendanceMonth>& attendanceLayout() {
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
  if (bytes.isEmpty()) return 0;
  int lines = static_cast<int>(bytes.count('\n'));
  if (!bytes.endsWith('\n')) ++lines;
  return lines;
}

namespace {

// A tolerant section that stopped before the end of the file stopped on a
// value that does not fit: that is damage, not an older file.
ReadResult classified(ReadResult r, const QByteArray& bytes) {
  if (r.status == ReadResult::Status::Partial && r.line <= recordLineCount(bytes))
    r.status = ReadResult::Status::Failed;
  return r;
}

// The month file is a million lines for a full department and the main
// window reads and writes it on every department choice, so it has a reader
// and a writer of its own that go straight over the bytes. They follow the
// layout above value for value: a line that is not a plain number or flag is
// handed to the record reader, so every value reads exactly as the layout
// reads it (tests hold the two side by side).
class Lines {
 public:
  explicit Lines(const QByteArray& bytes) : p_(bytes.constData()), end_(p_ + bytes.size()) {}
  int consumed() const { return line_; }
  // The next line without its line end; false at the end of the file.
  bool next(const char*& b, const char*& e) {
    if (p_ >= end_) return false;
    b = p_;
    const char* nl = static_cast<const char*>(std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_)));
    e = nl ? nl : end_;
    p_ = nl ? nl + 1 : end_;
    if (e > b && e[-1] == '\r') --e;
    ++line_;
    return true;
  }

 private:
  const char* p_;
  const char* end_;
  int line_ = 0;
};

// A plain decimal whole number within low..high, or nothing when the line is
// anything else.
std::optional<std::int64_t> plainNumber(const char* b, const char* e, std::int64_t low, std::int64_t high) {
  const char* p = b;
  bool negative = false;
  if (p < e && *p == '-') {
    negative = true;
    ++p;
  }
  if (p == e || e - p > 10) return std::nullopt;
  std::int64_t v = 0;
  for (; p < e; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    v = v * 10 + (*p - '0');
  }
  if (negative) v = -v;
  if (v < low || v > high) return std::nullopt;
  return v;
}

template <class T>
std::optional<T> slowValue(const char* b, const char* e) {
  RecordReader r(QByteArray(b, static_cast<qsizetype>(e - b)));
  if constexpr (std::is_same_v<T, bool>) return r.readBoolean();
  else if constexpr (std::is_same_v<T, std::int16_t>) return r.readInteger();
  else return r.readLong();
}

class FastReader {
 public:
  explicit FastReader(const QByteArray& bytes) : lines_(bytes) {}

  template <class T>
  bool read(T& out) {
    const char* b;
    const char* e;
    if (!lines_.next(b, e)) {
      failLine_ = lines_.consumed() + 1;
      return false;
    }
    std::optional<T> v;
    if constexpr (std::is_same_v<T, bool>) {
      const std::size_t n = static_cast<std::size_t>(e - b);
      if (n == 7 && std::memcmp(b, "#FALSE#", 7) == 0) v = false;
      else if (n == 6 && std::memcmp(b, "#TRUE#", 6) == 0) v = true;
      else v = slowValue<bool>(b, e);
    } else {
      if (auto n = plainNumber(b, e, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
        v = static_cast<T>(*n);
      else
        v = slowValue<T>(b, e);
    }
    if (!v) {
      failLine_ = lines_.consumed();
      return false;
    }
    out = *v;
    return true;
  }
  int failLine() const { return failLine_; }

 private:
  Lines lines_;
  int failLine_ = 0;
};

bool readPlanSection(FastReader& in, AttendanceRow& row) {
  if (!in.read(row.employeeId)) return false;
  for (AttendanceDay& d : row.days) {
    if (!in.read(d.kindId) || !in.read(d.spareLongs[0]) || !in.read(d.spareLongs[1]) || !in.read(d.planStartHour) ||
        !in.read(d.planEndHour) || !in.read(d.planStartMinute) || !in.read(d.planEndMinute))
      return false;
    for (std::int16_t& v : d.spareIntegers)
      if (!in.read(v)) return false;
  }
  return true;
}

// Sections 2 to 6, row after row within each; false where the reading stops.
bool readLaterSections(FastReader& in, AttendanceMonth& m) {
  for (AttendanceRow& r : m.rows)
    for (AttendanceDay& d : r.days)
      if (!in.read(d.clockInHour) || !in.read(d.clockInMinute) || !in.read(d.goOutHour) || !in.read(d.goOutMinute))
        return false;
  for (AttendanceRow& r : m.rows)
    for (AttendanceDay& d : r.days)
      if (!in.read(d.backInHour) || !in.read(d.backInMinute) || !in.read(d.clockOutHour) ||
          !in.read(d.clockOutMinute))
        return false;
  for (AttendanceRow& r : m.rows)
    for (AttendanceDay& d : r.days)
      if (!in.read(d.planBackInHour) || !in.read(d.planFinalEndHour) || !in.read(d.planBackInMinute) ||
          !in.read(d.planFinalEndMinute))
        return false;
  for (AttendanceRow& r : m.rows)
    if (!in.read(r.lastClockInHour) || !in.read(r.lastClockInMinute) || !in.read(r.stampState)) return false;
  for (AttendanceRow& r : m.rows)
    for (AttendanceDay& d : r.days)
      for (bool& f : d.editedFlags)
        if (!in.read(f)) return false;
  return true;
}

ReadResult fastRead(const QByteArray& bytes, AttendanceMonth& month) {
  month = AttendanceMonth{};
  FastReader in(bytes);
  std::int16_t count = 0;
  if (!in.read(count)) return ReadResult::failed(QStringLiteral("no row count"), in.failLine());
  if (count < 0 || count > kMaxAttendanceRows)
    return ReadResult::failed(QStringLiteral("count %1 outside 0..%2").arg(count).arg(kMaxAttendanceRows), 1);
  AttendanceMonth m;
  m.rows.resize(static_cast<std::size_t>(count));
  for (AttendanceRow& r : m.rows)
    if (!readPlanSection(in, r)) return ReadResult::failed(QStringLiteral("section 1 ends or holds a bad value"), in.failLine());
  ReadResult result;
  if (!readLaterSections(in, m)) {
    result.status = ReadResult::Status::Partial;
    result.line = in.failLine();
    result.message = QStringLiteral("a later section ends or holds a bad value");
  }
  month = std::move(m);
  return classified(result, bytes);
}

void put(QByteArray& out, std::int32_t v) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<qsizetype>(res.ptr - buf));
  out.append("\r\n", 2);
}

void put(QByteArray& out, bool v) { out.append(v ? "#TRUE#\r\n" : "#FALSE#\r\n"); }

}  // namespace

ReadResult readAttendanceMonth(const QByteArray& bytes, AttendanceMonth& month) { return fastRead(bytes, month); }

ReadResult readAttendanceMonthByLayout(const QByteArray& bytes, AttendanceMonth& month) {
  return classified(attendanceLayout().read(bytes, month), bytes);
}

ReadResult readAttendanceMonth(const QString& path, AttendanceMonth& month) {
  QByteArray bytes;
  const ReadResult r = readBytes(path, bytes);
  if (!r.ok()) {
    month = AttendanceMonth{};
    return r;
  }
  return readAttendanceMonth(bytes, month);
}

QByteArray attendanceBytes(const AttendanceMonth& month) {
  QByteArray out;
  out.reserve(16 + static_cast<qsizetype>(month.rows.size()) * kAttendanceLinesPerRow * 5);
  put(out, static_cast<std::int32_t>(month.rows.size()));
  for (const AttendanceRow& r : month.rows) {
    put(out, r.employeeId);
    for (const AttendanceDay& d : r.days) {
      for (std::int32_t v : {d.kindId, d.spareLongs[0], d.spareLongs[1]}) put(out, v);
      for (std::int16_t v : {d.planStartHour, d.planEndHour, d.planStartMinute, d.planEndMinute}) put(out, v);
      for (std::int16_t v : d.spareIntegers) put(out, v);
    }
  }
  for (const AttendanceRow& r : month.rows)
    for (const AttendanceDay& d : r.days)
      for (std::int16_t v : {d.clockInHour, d.clockInMinute, d.goOutHour, d.goOutMinute}) put(out, v);
  for (const AttendanceRow& r : month.rows)
    for (const AttendanceDay& d : r.days)
      for (std::int16_t v : {d.backInHour, d.backInMinute, d.clockOutHour, d.clockOutMinute}) put(out, v);
  for (const AttendanceRow& r : month.rows)
    for (const AttendanceDay& d : r.days)
      for (std::int16_t v : {d.planBackInHour, d.planFinalEndHour, d.planBackInMinute, d.planFinalEndMinute})
        put(out, v);
  for (const AttendanceRow& r : month.rows)
    for (std::int16_t v : {r.lastClockInHour, r.lastClockInMinute, r.stampState}) put(out, v);
  for (const AttendanceRow& r : month.rows)
    for (const AttendanceDay& d : r.days)
      for (bool f : d.editedFlags) put(out, f);
  return out;
}

QByteArray attendanceBytesByLayout(const AttendanceMonth& month) { return attendanceLayout().write(month); }

WriteResult writeAttendanceMonth(const QString& path, const AttendanceMonth& month) {
  if (month.count() > kMaxAttendanceRows)
    return {false, QStringLiteral("%1 rows, at most %2 fit").arg(month.count()).arg(kMaxAttendanceRows)};
  for (const AttendanceRow& r : month.rows)
    if (r.days.size() != static_cast<std::size_t>(kAttendanceDays))
      return {false, QStringLiteral("a row of employee %1 has %2 days").arg(r.employeeId).arg(r.days.size())};
  return writeBytes(path, attendanceBytes(month));
}

FileKind attendanceKind() {
  FileKind k = makeKind<AttendanceMonth>("sif", "attendance month (stamps and planned shifts)",
                                         FileKind::Place::Department, "sif\\d{4}\\d{1,2}\\.dat",
                                         attendanceLayout);
  auto dump = k.dump;
  auto rewrite = k.rewrite;
  k.dump = [dump](const QByteArray& bytes, QJsonObject* out) { return classified(dump(bytes, out), bytes); };
  k.rewrite = [rewrite](const QByteArray& bytes, QByteArray* out) {
    return classified(rewrite(bytes, out), bytes);
  };
  return k;
}

}  // namespace kotori::files
