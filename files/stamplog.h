#pragma once
// kiroku<y><m>.dat: every press of a time-clock stamp button of a department
// and month, in the order of the presses: who, when, and which button. The
// attendance month keeps only the latest value of each stamp; the log keeps
// each press, also those overwritten or corrected later.
//
// The file is the entry count, then per entry the employee ID (Long), the
// moment of the stamp as a date number to the second (Double: days since
// 1899-12-30, the time of day as the fraction), and the day, hour, minute and
// button (Integers). With n entries it has 1 + 6 n lines; a month holds at
// most 10,001 entries.
#include "files/attendance.h"
#include "files/datafolder.h"
#include "files/filekind.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::files {

inline constexpr int kMaxStampLogEntries = 10001;

struct StampLogEntry {
  std::int32_t employeeId = 0;  // EmployeeRecord.id
  double stampedAt = 0;         // date number of the moment, to the second
  std::int16_t day = 0;         // day, hour and minute of the moment of the stamp
  std::int16_t hour = 0;        //   (also when the stamp went to the previous day)
  std::int16_t minute = 0;
  std::int16_t kind = 0;        // StampKind
  bool operator==(const StampLogEntry&) const = default;
};

struct StampLog {
  std::vector<StampLogEntry> entries;  // its size is StampLogCount
  int count() const { return static_cast<int>(entries.size()); }
  bool operator==(const StampLog&) const = default;
};

// The entry of a press at moment (seconds kept, milliseconds dropped).
StampLogEntry stampLogEntry(std::int32_t employeeId, const QDateTime& moment, StampKind kind);

// The employee's entry last in the log (the latest press); none when the
// log holds none of his.
std::optional<StampLogEntry> lastEntryOf(const StampLog& log, std::int32_t employeeId);

// "kiroku" + year + month + ".dat": kiroku20076.dat for June 2007.
QString stampLogFileName(int year, int month);
// The first day of the month a stamp log's name is of ("kiroku20076.dat",
// in any case, is June 2007); nullopt for any other name.
std::optional<QDate> monthOfStampLog(const QString& fileName);
// Empty when the department name is not a valid folder name.
QString stampLogPath(const DataFolder& folder, const QString& deptName, int year, int month);

// The months after year/month of which the department's folder holds a stamp
// log (under its name in any case), as year * 12 + month - 1, in ascending
// order; none when the folder cannot be listed.
std::vector<int> stampLogMonthsAfter(const DataFolder& folder, const QString& deptName, int year, int month);

const Layout<StampLog>& stampLogLayout();
extern const DataFile<StampLog> kStampLogFile;
inline FileKind stampLogKind() { return kStampLogFile.kind(); }

// Reads a log; log is emptied first. In every case it then holds exactly the
// complete entries that could be read.
//   Ok: the whole log.
//   Partial: the file ends before the entries its count announces (cut
//     short): the entries before the cut are in place. Such a log may be
//     appended to.
//   Missing: no log yet; empty.
//   Failed: damaged: it cannot be read, the count is not a number from 0 to
//     10,001, or a value is not a number of its type. Never written over
//     without the user asking.
ReadResult readStampLog(const QString& path, StampLog& log);
ReadResult readStampLog(const QByteArray& bytes, StampLog& log);

// Writes the whole log. Refused (nothing written) for more than 10,001
// entries.
WriteResult writeStampLog(const QString& path, const StampLog& log);

// Appends one entry to the log at path: reads it, adds the entry after the
// entries actually read, and writes it back with a count that matches.
struct StampLogAppend {
  enum class Outcome {
    Appended,     // written (a missing log is created with the one entry)
    Full,         // the log already holds 10,001 entries: nothing written
    Damaged,      // the log is damaged (Failed above): nothing written
    WriteFailed   // the write failed; the previous file is whole
  };
  Outcome outcome = Outcome::Appended;
  ReadResult read;     // what reading the log gave
  QString message;     // why the write failed (developer text)
  bool ok() const { return outcome == Outcome::Appended; }
};
StampLogAppend appendToStampLog(const QString& path, const StampLogEntry& entry);

// The presses of two logs of one month, as two machines kept them (the
// parent and a child machine each press into their own and the exchange
// carries them): every entry either holds, and an entry both hold (the
// same press, carried by an earlier exchange) as often as the log that
// holds it more often. Where one log holds the other whole at its start
// (one machine pressed on after the last exchange), the result is that log
// as it stands; otherwise what both hold at their start stays first, and
// after it the entries of b that a lacks are taken in among a's by their
// moment, each log keeping its own order (of equal moments a's first). No
// press of either is ever dropped.
StampLog mergedStampLogs(const StampLog& a, const StampLog& b);

// What the log at `into` becomes when it takes the presses of the log at
// `from` of the same month (mergedStampLogs). Nothing to write when `from`
// holds no press `into` lacks (no log there, or every press in already);
// where the merge is `from` itself its bytes go as they stand. Refused,
// `into` left as it is, where either log does not read whole (damaged or
// cut short: a damaged log is never written over without the user asking,
// and a cut one would lose what its cut hides), where anything but a
// regular file stands at either place, or where the presses together are
// more than one log holds.
struct StampLogJoin {
  enum class Outcome { Nothing, Write, Refused };
  enum class Refusal { None, Damaged, NotAFile, TooMany };
  Outcome outcome = Outcome::Nothing;
  QByteArray bytes;     // Write: the whole log to put at `into`
  Refusal refusal = Refusal::None;
  QString refusedPath;  // Refused: the log that stopped it (into or from)
};
StampLogJoin joinStampLogs(const QString& into, const QString& from);

}  // namespace kotori::files
