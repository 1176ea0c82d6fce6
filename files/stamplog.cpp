#include "files/stamplog.h"

#include "files/dates.h"

#include <algorithm>

namespace kotori::files {

namespace {

constexpr int kLinesPerEntry = 6;
constexpr int kFirstEntryLine = 2;

}  // namespace

StampLogEntry stampLogEntry(std::int32_t employeeId, const QDateTime& moment, StampKind kind) {
  const QTime t = moment.time();
  StampLogEntry e;
  e.employeeId = employeeId;
  e.stampedAt = oleDate(moment.date()) + (t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0;
  e.day = static_cast<std::int16_t>(moment.date().day());
  e.hour = static_cast<std::int16_t>(t.hour());
  e.minute = static_cast<std::int16_t>(t.minute());
  e.kind = static_cast<std::int16_t>(kind);
  return e;
}

QString stampLogFileName(int year, int month) {
  return monthFileName(QStringLiteral("kiroku"), year, month, QStringLiteral(".dat"));
}

QString stampLogPath(const DataFolder& folder, const QString& deptName, int year, int month) {
  return folder.deptFile(deptName, stampLogFileName(year, month));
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
  // what the file announced. (A cut is Partial, a bad value Failed.)
  const int complete = std::max(0, (r.line - kFirstEntryLine) / kLinesPerEntry);
  if (complete < log.count()) log.entries.resize(static_cast<std::size_t>(complete));
  return r;
}

ReadResult readStampLog(const QString& path, StampLog& log) {
  QByteArray bytes;
  const ReadResult r = readBytes(path, bytes);
  if (!r.ok()) {
    log = StampLog{};
    return r;
  }
  return readStampLog(bytes, log);
}

WriteResult writeStampLog(const QString& path, const StampLog& log) {
  if (log.count() > kMaxStampLogEntries)
    return {false, QStringLiteral("%1 entries, at most %2 fit").arg(log.count()).arg(kMaxStampLogEntries)};
  return writeFile(path, stampLogLayout(), log);
}

StampLogAppend appendToStampLog(const QString& path, const StampLogEntry& entry) {
  StampLogAppend out;
  StampLog log;
  out.read = readStampLog(path, log);
  if (out.read.status == ReadResult::Status::Failed) {
    out.outcome = StampLogAppend::Outcome::Damaged;
    return out;
  }
  if (log.count() >= kMaxStampLogEntries) {
    out.outcome = StampLogAppend::Outcome::Full;
    return out;
  }
  log.entries.push_back(entry);
  const WriteResult w = writeStampLog(path, log);
  if (!w.ok) {
    out.outcome = StampLogAppend::Outcome::WriteFailed;
    out.message = w.message;
  }
  return out;
}

FileKind stampLogKind() {
  FileKind k = makeKind<StampLog>("kiroku", "stamp log (every time-clock press of a month)",
                                  FileKind::Place::Department, "kiroku\\d{4}\\d{1,2}\\.dat", stampLogLayout);
  // The checker reads through readStampLog(): a cut log is damage there too.
  k.dump = [](const QByteArray& bytes, QJsonObject* out) {
    StampLog log;
    ReadResult r = readStampLog(bytes, log);
    if (r.status == ReadResult::Status::Partial) r.status = ReadResult::Status::Failed;
    if (out && r.ok()) *out = stampLogLayout().dump(log);
    return r;
  };
  k.rewrite = [](const QByteArray& bytes, QByteArray* out) {
    StampLog log;
    ReadResult r = readStampLog(bytes, log);
    if (r.status == ReadResult::Status::Partial) r.status = ReadResult::Status::Failed;
    if (out && r.ok()) *out = stampLogLayout().write(log);
    return r;
  };
  return k;
}

}  // namespace kotori::files
