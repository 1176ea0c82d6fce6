#include "files/stamplog.h"

#include "files/dates.h"

#include <QDir>
#include <QRegularExpression>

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

std::vector<int> stampLogMonthsAfter(const DataFolder& folder, const QString& deptName, int year, int month) {
  std::vector<int> months;
  const QString dir = folder.deptFolder(deptName);
  if (dir.isEmpty()) return months;
  static const QRegularExpression name(QStringLiteral("^kiroku(\\d{4})(\\d{1,2})\\.dat$"),
                                       QRegularExpression::CaseInsensitiveOption);
  const int after = year * 12 + month - 1;
  const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries) {
    const QRegularExpressionMatch m = name.match(entry);
    if (!m.hasMatch()) continue;
    const int y = m.captured(1).toInt(), mo = m.captured(2).toInt();
    if (mo >= 1 && mo <= 12 && y * 12 + mo - 1 > after) months.push_back(y * 12 + mo - 1);
  }
  std::sort(months.begin(), months.end());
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

}  // namespace kotori::files
