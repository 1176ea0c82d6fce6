/*
 * Turns the time-clock presses of a department's month into a file and back, and merges two such
 * logs. One layout serves reading and writing; readStampLog() on bytes cuts the list back to whole
 * entries, and kStampLogFile uses it as its reader. An append reads the log, adds one entry and
 * writes everything again. A join needs both logs whole, merges them in memory and returns the
 * bytes to write, leaving the writing to its caller.
 */
#include "files/stamplog.h"

#include "files/dates.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <tuple>

namespace kotori::files {

namespace {

// Must equal the number of fields stampLogLayout() gives an entry; readStampLog() divides by it.
constexpr int kLinesPerEntry = 6;
constexpr int kFirstEntryLine = 2;

}  // namespace

StampLogEntry stampLogEntry(std::int32_t employeeId, const QDateTime& moment, StampKind kind) {
  const QTime t = moment.time();
  StampLogEntry e;
  e.employeeId = employeeId;
  // Whole seconds over the seconds of a day: 18:00:00 adds 64800 / 86400 = 0.75.
  e.stampedAt = oleDate(moment.date()) + (t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0;
  e.day = static_cast<std::int16_t>(moment.date().day());
  e.hour = static_cast<std::int16_t>(t.hour());
  e.minute = static_cast<std::int16_t>(t.minute());
  e.kind = static_cast<std::int16_t>(kind);
  return e;
}

std::optional<StampLogEntry> lastEntryOf(const StampLog& log, std::int32_t employeeId) {
  for (auto it = log.entries.rbegin(); it != log.entries.rend(); ++it)
    if (it->employeeId == employeeId) return *it;
  return std::nullopt;
}

QString stampLogFileName(int year, int month) {
  return monthFileName(QStringLiteral("kiroku"), year, month, QStringLiteral(".dat"));
}

QString stampLogPath(const DataFolder& folder, const QString& deptName, int year, int month) {
  return folder.deptFile(deptName, stampLogFileName(year, month));
}

std::optional<QDate> monthOfStampLog(const QString& fileName) {
  static const QRegularExpression name(QStringLiteral("^kiroku(\\d{4})(\\d{1,2})\\.dat$"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = name.match(fileName);
  if (!m.hasMatch()) return std::nullopt;
  const int year = m.captured(1).toInt(), month = m.captured(2).toInt();
  if (month < 1 || month > 12) return std::nullopt;
  return QDate(year, month, 1);
}

std::vector<int> stampLogMonthsAfter(const DataFolder& folder, const QString& deptName, int year, int month) {
  std::vector<int> months;
  const QString dir = folder.deptFolder(deptName);
  // QDir takes an empty path as the working directory and would list the files there.
  if (dir.isEmpty()) return months;
  // A running month number compares across years: December 2007 is 2007 * 12 + 11 = 24095, January
  // 2008 is 24096.
  const int after = year * 12 + month - 1;
  const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries) {
    const std::optional<QDate> of = monthOfStampLog(entry);
    if (!of) continue;
    const int at = of->year() * 12 + of->month() - 1;
    if (at > after) months.push_back(at);
  }
  std::sort(months.begin(), months.end());
  // Two files can name one month, as kiroku20076.dat and kiroku200706.dat do. unique() drops only
  // neighbours, so the sort comes first.
  months.erase(std::unique(months.begin(), months.end()), months.end());
  return months;
}

const Layout<StampLog>& stampLogLayout() {
  static const Layout<StampLog> layout = [] {
    Layout<StampLogEntry> e;
    e.field("EmployeeId", &StampLogEntry::employeeId)
        .field("StampedAt", &StampLogEntry::stampedAt)
        .field("Day", &StampLogEntry::day)
        .field("Hour", &StampLogEntry::hour)
        .field("Minute", &StampLogEntry::minute)
        .field("Kind", &StampLogEntry::kind);
    Layout<StampLog> l;
    // Tolerant so that the entries before a cut or a bad value stay in
    // place; readStampLog() tells a cut from damage.
    l.emptiesTarget().tolerant();
    // Stands before the entries because it gives the list its size.
    l.count("Count", ValueType::Long, &StampLog::entries, kMaxStampLogEntries);
    l.entries("Entries", &StampLog::entries, e);
    return l;
  }();
  return layout;
}

ReadResult readStampLog(const QByteArray& bytes, StampLog& log) {
  ReadResult r = stampLogLayout().read(bytes, log);
  if (r.status == ReadResult::Status::Ok) return r;
  // Keep only the entries read completely: the count resized the list to
  // what the file announced.
  const int complete = std::max(0, (r.line - kFirstEntryLine) / kLinesPerEntry);
  if (complete < log.count()) log.entries.resize(static_cast<std::size_t>(complete));
  return r;
}

namespace {

// The checker counts a cut log as damage.
ReadResult cutIsDamage(ReadResult r, const StampLog&) {
  // Applies to the check alone: readStampLog() still reports Partial, which appendToStampLog()
  // accepts.
  if (r.status == ReadResult::Status::Partial) r.status = ReadResult::Status::Failed;
  return r;
}

}  // namespace

constexpr DataFile<StampLog> kStampLogFile{
    .name = "kiroku", .description = "stamp log (every time-clock press of a month)",
    .place = FileKind::Place::Department, .namePattern = "kiroku\\d{4}\\d{1,2}\\.dat", .layout = stampLogLayout,
    .reader = readStampLog, .checked = cutIsDamage};

ReadResult readStampLog(const QString& path, StampLog& log) { return kStampLogFile.read(path, log); }

WriteResult writeStampLog(const QString& path, const StampLog& log) {
  if (log.count() > kMaxStampLogEntries)
    return {false, QStringLiteral("%1 entries, at most %2 fit").arg(log.count()).arg(kMaxStampLogEntries)};
  return kStampLogFile.write(path, log);
}

StampLogAppend appendToStampLog(const QString& path, const StampLogEntry& entry) {
  StampLogAppend out;
  StampLog log;
  out.read = readStampLog(path, log);
  if (out.read.status == ReadResult::Status::Failed) {
    out.outcome = StampLogAppend::Outcome::Damaged;
    return out;
  }
  // At the limit already counts as full, since one more entry is about to be added.
  if (log.count() >= kMaxStampLogEntries) {
    out.outcome = StampLogAppend::Outcome::Full;
    return out;
  }
  // A missing log arrives here empty and a cut one with its whole entries. If 10 were announced
  // and 7 are whole, the file is written back with 8.
  log.entries.push_back(entry);
  const WriteResult w = writeStampLog(path, log);
  if (!w.ok) {
    out.outcome = StampLogAppend::Outcome::WriteFailed;
    out.message = w.message;
  }
  return out;
}

namespace {

using EntryKey = std::tuple<std::int32_t, double, std::int16_t, std::int16_t, std::int16_t, std::int16_t>;
// Gives the entries an order for the map. It has to hold every field that operator== compares, or
// different presses would count as one.
EntryKey keyOf(const StampLogEntry& e) { return {e.employeeId, e.stampedAt, e.day, e.hour, e.minute, e.kind}; }

bool startsWith(const StampLog& log, const StampLog& head) {
  // The size test must come first: std::equal() takes its length from head and would run past the
  // end of a shorter log. An empty head fits any log.
  return head.count() <= log.count() && std::equal(head.entries.begin(), head.entries.end(), log.entries.begin());
}

}  // namespace

// With a = P1 P2 P4 and b = P1 P3 P4, in order of time, the common start is P1, only P3 is extra,
// and the result is P1 P2 P3 P4.
StampLog mergedStampLogs(const StampLog& a, const StampLog& b) {
  if (startsWith(a, b)) return a;
  if (startsWith(b, a)) return b;
  // What both hold at their start (what the last exchange carried) stays
  // first; after it, b's entries that a does not hold, each identical entry
  // matched once.
  const std::size_t common = static_cast<std::size_t>(
      std::mismatch(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end()).first - a.entries.begin());
  std::map<EntryKey, int> inA;
  for (std::size_t i = common; i < a.entries.size(); ++i) ++inA[keyOf(a.entries[i])];
  std::vector<StampLogEntry> extra;
  for (std::size_t i = common; i < b.entries.size(); ++i) {
    // An entry a lacks is inserted here with 0 and so goes to extra. Counting keeps repeats: held
    // twice by a and three times by b, an entry is extra once.
    int& left = inA[keyOf(b.entries[i])];
    if (left > 0) --left;
    else extra.push_back(b.entries[i]);
  }
  StampLog out;
  out.entries.reserve(a.entries.size() + extra.size());
  out.entries.assign(a.entries.begin(), a.entries.begin() + static_cast<std::ptrdiff_t>(common));
  std::size_t i = common, j = 0;
  while (i < a.entries.size() || j < extra.size()) {
    // Only the next entry of each list is compared, so neither list is reordered even where its
    // moments do not ascend. When one list is used up, the other supplies the rest.
    const bool takeA = j == extra.size() || (i < a.entries.size() && a.entries[i].stampedAt <= extra[j].stampedAt);
    out.entries.push_back(takeA ? a.entries[i++] : extra[j++]);
  }
  return out;
}

namespace {

// A log for the join: its bytes and entries; false (with why) where it
// cannot take part. A place with nothing reads as an empty log.
bool readForJoin(const QString& path, QByteArray& bytes, StampLog& log, bool& exists,
                 StampLogJoin::Refusal& why) {
  const QFileInfo info(path);
  // exists() follows links and is false for one whose target is gone; isSymLink() keeps such a
  // link from passing as an empty place.
  exists = info.exists() || info.isSymLink();
  if (!exists) return true;
  if (info.isSymLink() || !info.isFile()) {
    why = StampLogJoin::Refusal::NotAFile;
    return false;
  }
  // Bytes and entries come from a single read, so joinStampLogs() can pass the bytes on as the
  // exact source of the entries.
  const ReadResult got = readBytes(path, bytes);
  if (!got.ok()) {
    why = StampLogJoin::Refusal::Damaged;
    return false;
  }
  if (readStampLog(bytes, log).status == ReadResult::Status::Ok) return true;
  why = StampLogJoin::Refusal::Damaged;
  return false;
}

}  // namespace

StampLogJoin joinStampLogs(const QString& into, const QString& from) {
  StampLogJoin out;
  QByteArray fromBytes, intoBytes;
  StampLog fromLog, intoLog;
  bool fromExists = false, intoExists = false;
  const auto refuse = [&](const QString& path, StampLogJoin::Refusal why) {
    out.outcome = StampLogJoin::Outcome::Refused;
    out.refusal = why;
    out.refusedPath = path;
    return out;
  };
  StampLogJoin::Refusal why = StampLogJoin::Refusal::None;
  if (!readForJoin(from, fromBytes, fromLog, fromExists, why)) return refuse(from, why);
  if (!fromExists) return out;
  if (!readForJoin(into, intoBytes, intoLog, intoExists, why)) return refuse(into, why);
  const StampLog merged = mergedStampLogs(intoLog, fromLog);
  // Without intoExists, an empty log at from would equal the empty intoLog of a missing file, and
  // into would not be created.
  if (intoExists && merged == intoLog) return out;  // every press is in already
  if (merged.count() > kMaxStampLogEntries) return refuse(into, StampLogJoin::Refusal::TooMany);
  out.outcome = StampLogJoin::Outcome::Write;
  out.bytes = merged == fromLog ? fromBytes : kStampLogFile.bytes(merged);
  return out;
}

}  // namespace kotori::files
