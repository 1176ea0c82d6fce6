// The stamp log kiroku<y><m>.dat: its bytes, the 10,001-entry limit, logs
// cut short or damaged, and appending a stamp.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/stamplog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace kotori::files;
using Status = ReadResult::Status;
using Outcome = StampLogAppend::Outcome;

namespace {

StampLog sampleLog(int n) {
  StampLog log;
  const QDateTime start(QDate(2007, 6, 1), QTime(8, 0, 0));
  for (int i = 0; i < n; ++i)
    log.entries.push_back(stampLogEntry(2 + 2 * (i % 500), start.addSecs(i * 97), static_cast<StampKind>(i % 4)));
  return log;
}

// The date number is stored with 15 digits: entries are the same when they
// agree to the second.
bool same(const StampLogEntry& a, const StampLogEntry& b) {
  return a.employeeId == b.employeeId && std::llround(a.stampedAt * 86400) == std::llround(b.stampedAt * 86400) &&
         a.day == b.day && a.hour == b.hour && a.minute == b.minute && a.kind == b.kind;
}
bool same(const StampLog& a, const StampLog& b) {
  if (a.count() != b.count()) return false;
  for (int i = 0; i < a.count(); ++i)
    if (!same(a.entries[i], b.entries[i])) return false;
  return true;
}

QByteArray bytesOf(const StampLog& log) { return stampLogLayout().write(log); }

QByteArray firstLines(const QByteArray& bytes, int n) {
  qsizetype at = 0;
  for (int i = 0; i < n; ++i) at = bytes.indexOf('\n', at) + 1;
  return bytes.left(at);
}

QByteArray withLine(const QByteArray& bytes, int line, const QByteArray& text) {
  QList<QByteArray> lines = bytes.split('\n');
  lines[line - 1] = text + '\r';
  return lines.join('\n');
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(StampLogFile, OneStampIsSevenLines) {
  // 退出 of employee 5 at 06:00 on 1 March 2008 (date number 39508).
  StampLog log;
  log.entries.push_back(stampLogEntry(5, QDateTime(QDate(2008, 3, 1), QTime(6, 0, 0)), StampKind::ClockOut));
  EXPECT_EQ(bytesOf(log), QByteArray("1\r\n5\r\n39508.25\r\n1\r\n6\r\n0\r\n3\r\n"));
  EXPECT_EQ(bytesOf(StampLog{}), QByteArray("0\r\n"));

  // The moment keeps its seconds; day, hour and minute are those of the moment.
  const StampLogEntry e = stampLogEntry(70000, QDateTime(QDate(2007, 6, 7), QTime(22, 55, 55, 900)), StampKind::GoOut);
  EXPECT_EQ(e.employeeId, 70000);  // a Long: IDs beyond the attendance file's range are logged as they are
  EXPECT_DOUBLE_EQ(e.stampedAt, 39240 + (22 * 3600 + 55 * 60 + 55) / 86400.0);
  EXPECT_EQ(e.day, 7);
  EXPECT_EQ(e.hour, 22);
  EXPECT_EQ(e.minute, 55);
  EXPECT_EQ(e.kind, 1);
  StampLog back;
  StampLog one;
  one.entries.push_back(e);
  EXPECT_EQ(readStampLog(bytesOf(one), back).status, Status::Ok);
  EXPECT_TRUE(same(back, one));  // the date number reads back to the second
}

TEST(StampLogFile, TheFullLogOf10001EntriesReadsBackAndNoMoreIsWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("kiroku20076.dat");
  const StampLog full = sampleLog(kMaxStampLogEntries);
  ASSERT_TRUE(writeStampLog(path, full).ok);
  StampLog back;
  EXPECT_EQ(readStampLog(path, back).status, Status::Ok);
  EXPECT_EQ(back.count(), kMaxStampLogEntries);
  EXPECT_TRUE(same(back, full));

  StampLog over = full;
  over.entries.push_back(over.entries.front());
  EXPECT_FALSE(writeStampLog(path, over).ok);
  EXPECT_EQ(readStampLog(path, back).status, Status::Ok);
  EXPECT_EQ(back.count(), kMaxStampLogEntries);
}

TEST(StampLogFile, ReadingKeepsExactlyTheCompleteEntries) {
  const StampLog log = sampleLog(5);
  const QByteArray bytes = bytesOf(log);
  struct Case {
    const char* name;
    QByteArray bytes;
    Status status;
    int entries;
  };
  const Case cases[] = {
      {"whole", bytes, Status::Ok, 5},
      {"cut after three entries and two values", firstLines(bytes, 1 + 6 * 3 + 2), Status::Failed, 3},
      {"cut after the count", firstLines(bytes, 1), Status::Failed, 0},
      {"cut inside the last value", bytes.chopped(3), Status::Failed, 4},
      {"an empty file", QByteArray(), Status::Failed, 0},
      {"a bad value in entry 2", withLine(bytes, 2 + 6 * 2 + 4, "x"), Status::Failed, 2},
      {"a count that is no number", withLine(bytes, 1, "fünf"), Status::Failed, 0},
      {"a count above 10,001", withLine(bytes, 1, "10002"), Status::Failed, 0},
      {"a negative count", withLine(bytes, 1, "-1"), Status::Failed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StampLog back = sampleLog(9);  // emptied first
    EXPECT_EQ(readStampLog(c.bytes, back).status, c.status);
    ASSERT_EQ(back.count(), c.entries);
    for (int i = 0; i < c.entries; ++i) EXPECT_TRUE(same(back.entries[i], log.entries[i])) << i;
  }
}

TEST(StampLogFile, AppendingAddsOneEntryAfterTheEntriesRead) {
  const StampLogEntry added = stampLogEntry(42, QDateTime(QDate(2007, 6, 30), QTime(18, 1, 2)), StampKind::ClockOut);
  const QByteArray five = bytesOf(sampleLog(5));
  struct Case {
    const char* name;
    std::optional<QByteArray> before;  // none: no file
    Outcome outcome;
    int entriesRead;                   // entries of the old log kept before the new one
  };
  const Case cases[] = {
      {"no log yet", std::nullopt, Outcome::Appended, 0},
      {"a whole log", five, Outcome::Appended, 5},
      {"a log cut short is left alone", firstLines(five, 1 + 6 * 3 + 4), Outcome::Damaged, 0},
      {"a log with a bad value is left alone", withLine(five, 9, "x"), Outcome::Damaged, 0},
      {"a full log is left alone", bytesOf(sampleLog(kMaxStampLogEntries)), Outcome::Full, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("kiroku20076.dat");
    if (c.before) put(path, *c.before);
    const StampLogAppend a = appendToStampLog(path, added);
    EXPECT_EQ(a.outcome, c.outcome);
    if (c.outcome != Outcome::Appended) {
      EXPECT_EQ(fileBytes(path), *c.before);
      continue;
    }
    StampLog back;
    ASSERT_EQ(readStampLog(path, back).status, Status::Ok);
    ASSERT_EQ(back.count(), c.entriesRead + 1);
    const StampLog old = sampleLog(5);
    for (int i = 0; i < c.entriesRead; ++i) EXPECT_TRUE(same(back.entries[i], old.entries[i])) << i;
    EXPECT_TRUE(same(back.entries.back(), added));
  }

  // A log that cannot be written keeps its old file.
  QTemporaryDir dir;
  const QString path = dir.filePath("kiroku20076.dat");
  ASSERT_TRUE(QDir(dir.path()).mkdir("kiroku20076.dat"));  // something in the way of the file
  EXPECT_EQ(appendToStampLog(path, added).outcome, Outcome::Damaged);
  const QString gone = dir.filePath("nofolder/kiroku20076.dat");
  EXPECT_EQ(appendToStampLog(gone, added).outcome, Outcome::WriteFailed);
}

TEST(StampLogFile, NamesAndTheCheckersKind) {
  EXPECT_EQ(stampLogFileName(2007, 6), QStringLiteral("kiroku20076.dat"));
  EXPECT_EQ(stampLogFileName(2007, 12), QStringLiteral("kiroku200712.dat"));
  const FileKind k = stampLogKind();
  EXPECT_TRUE(k.fileName.match("Kiroku20081.dat").hasMatch());
  EXPECT_FALSE(k.fileName.match("sif20081.dat").hasMatch());
  const QByteArray bytes = bytesOf(sampleLog(3));
  QByteArray out;
  EXPECT_EQ(k.rewrite(bytes, &out).status, Status::Ok);
  EXPECT_EQ(out, bytes);
  EXPECT_EQ(k.dump(firstLines(bytes, 8), nullptr).status, Status::Failed);  // a cut log is damage to the checker
}

namespace {

// "7 出勤 6/1 9:00:00": an entry as a failure names it.
std::string entryText(const StampLogEntry& e) {
  return QStringLiteral("%1 kind %2 day %3 %4:%5 (%6)")
      .arg(e.employeeId)
      .arg(e.kind)
      .arg(e.day)
      .arg(e.hour)
      .arg(e.minute, 2, 10, QLatin1Char('0'))
      .arg(e.stampedAt, 0, 'f', 6)
      .toStdString();
}
std::string logText(const StampLog& log) {
  std::string out;
  for (const StampLogEntry& e : log.entries) out += "\n    " + entryText(e);
  return out;
}
bool isSubsequence(const StampLog& part, const StampLog& whole) {
  std::size_t at = 0;
  for (const StampLogEntry& e : whole.entries)
    if (at < part.entries.size() && part.entries[at] == e) ++at;
  return at == part.entries.size();
}

}  // namespace

// Two machines' logs of a month, from what the last exchange carried (a
// common start, perhaps none), each pressing on: the merge holds every press
// of both, each as often as the log that holds it more often (a double
// press within a second included), keeps each log's own order, and is the
// longer log as it stands where the other pressed nothing since. Tried with
// the other machine's clock ahead, behind and alongside.
TEST(StampLogMerge, EveryPressOfBothMachinesIsKept) {
  const QDateTime start(QDate(2007, 6, 10), QTime(8, 0, 0));
  const auto tail = [&](int n, int firstMinute, int everyMinutes, std::int32_t id, bool doubled) {
    std::vector<StampLogEntry> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(stampLogEntry(id, start.addSecs(60 * (firstMinute + i * everyMinutes)), static_cast<StampKind>(i % 4)));
      if (doubled && i == 0) out.push_back(out.back());
    }
    return out;
  };
  int tried = 0;
  for (int common : {0, 1, 3})
    for (int na : {0, 1, 2, 4})
      for (int nb : {0, 1, 3})
        for (int bStart : {-300, 5, 61, 100})  // b's first press before the common start, among a's, after them
          for (bool doubled : {false, true})
            for (bool sameEmployee : {false, true}) {
              StampLog prefix;
              prefix.entries = tail(common, 0, 20, 4, false);
              StampLog a = prefix, b = prefix;
              for (const StampLogEntry& e : tail(na, 60, 30, 4, doubled)) a.entries.push_back(e);
              for (const StampLogEntry& e : tail(nb, bStart, 45, sameEmployee ? 4 : 6, doubled)) b.entries.push_back(e);
              const StampLog merged = mergedStampLogs(a, b);
              ++tried;
              const std::string shown = "a:" + logText(a) + "\n  b:" + logText(b) + "\n  merged:" + logText(merged);
              std::vector<StampLogEntry> distinct = a.entries;
              distinct.insert(distinct.end(), b.entries.begin(), b.entries.end());
              for (const StampLogEntry& e : distinct) {
                const auto count = [&](const StampLog& l) { return std::count(l.entries.begin(), l.entries.end(), e); };
                ASSERT_EQ(count(merged), std::max(count(a), count(b))) << entryText(e) << "\n  " << shown;
              }
              ASSERT_TRUE(isSubsequence(a, merged)) << shown;
              ASSERT_TRUE(isSubsequence(b, merged)) << shown;
              if (nb == 0) ASSERT_EQ(merged, a) << shown;
              if (na == 0) ASSERT_EQ(merged, b) << shown;
              // The same presses whichever machine takes the other's.
              StampLog other = mergedStampLogs(b, a);
              ASSERT_EQ(other.count(), merged.count()) << shown;
            }
  EXPECT_GT(tried, 0);
}

// The log one machine's folder keeps, taking the other's at an exchange:
// nothing to write where the other holds nothing new, the other's bytes as
// they stand where it holds this one whole at its start, the merge where
// both pressed; refused, with the log named, where either is damaged, cut
// short, no regular file, or the two together overfill a month.
TEST(StampLogMerge, AJoinOfTwoFoldersLogs) {
  const StampLog five = sampleLog(5);
  StampLog sixth = five;
  sixth.entries.push_back(stampLogEntry(9, QDateTime(QDate(2007, 6, 3), QTime(0, 0)), StampKind::ClockOut));
  StampLog other = five;
  other.entries.push_back(stampLogEntry(11, QDateTime(QDate(2007, 6, 2), QTime(0, 0)), StampKind::GoOut));
  StampLog both;
  ASSERT_TRUE(readStampLog(bytesOf(five), both).ok());  // the entries as read back
  StampLog readSixth, readOther;
  ASSERT_TRUE(readStampLog(bytesOf(sixth), readSixth).ok());
  ASSERT_TRUE(readStampLog(bytesOf(other), readOther).ok());
  const QByteArray merged = bytesOf(mergedStampLogs(readOther, readSixth));
  using J = StampLogJoin;
  struct Case {
    const char* what;
    std::optional<QByteArray> into, from;
    J::Outcome outcome;
    std::optional<QByteArray> written = std::nullopt;
    J::Refusal refusal = J::Refusal::None;
    bool refusedFrom = false;
  };
  const Case cases[] = {
      {"no log to take", bytesOf(five), std::nullopt, J::Outcome::Nothing},
      {"no press the log lacks", bytesOf(sixth), bytesOf(five), J::Outcome::Nothing},
      {"the same log", bytesOf(five), bytesOf(five), J::Outcome::Nothing},
      {"a log that pressed on", bytesOf(five), bytesOf(sixth), J::Outcome::Write, bytesOf(sixth)},
      {"no log here yet", std::nullopt, bytesOf(sixth), J::Outcome::Write, bytesOf(sixth)},
      {"both pressed", bytesOf(other), bytesOf(sixth), J::Outcome::Write, merged},
      {"the log here damaged", withLine(bytesOf(five), 9, "x"), bytesOf(sixth), J::Outcome::Refused, std::nullopt,
       J::Refusal::Damaged},
      {"the log here cut short", firstLines(bytesOf(five), 1 + 6 * 3 + 4), bytesOf(sixth), J::Outcome::Refused,
       std::nullopt, J::Refusal::Damaged},
      {"the other log damaged", bytesOf(five), withLine(bytesOf(sixth), 9, "x"), J::Outcome::Refused, std::nullopt,
       J::Refusal::Damaged, true},
      {"the other log cut short", bytesOf(five), firstLines(bytesOf(sixth), 1 + 6 * 5 + 2), J::Outcome::Refused,
       std::nullopt, J::Refusal::Damaged, true},
      {"together more than a month holds", bytesOf(sampleLog(kMaxStampLogEntries)), bytesOf(other),
       J::Outcome::Refused, std::nullopt, J::Refusal::TooMany},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir here, there;
    const QString into = here.filePath("kiroku20076.dat"), from = there.filePath("kiroku20076.dat");
    if (c.into) put(into, *c.into);
    if (c.from) put(from, *c.from);
    const StampLogJoin j = joinStampLogs(into, from);
    EXPECT_EQ(j.outcome, c.outcome);
    EXPECT_EQ(j.refusal, c.refusal);
    if (c.written) EXPECT_EQ(j.bytes, *c.written);
    if (c.outcome == J::Outcome::Refused) EXPECT_EQ(j.refusedPath, c.refusedFrom ? from : into);
    EXPECT_EQ(fileBytes(into), c.into.value_or(QByteArray()));  // the join itself writes nothing
  }

  // A link or a folder at either place is no log to join.
  QTemporaryDir dir;
  put(dir.filePath("real.dat"), bytesOf(sixth));
  put(dir.filePath("here.dat"), bytesOf(five));
  ASSERT_TRUE(QFile::link(dir.filePath("real.dat"), dir.filePath("link.dat")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dat"));
  for (const char* where : {"link.dat", "folder.dat"}) {
    SCOPED_TRACE(where);
    const StampLogJoin asFrom = joinStampLogs(dir.filePath("here.dat"), dir.filePath(where));
    EXPECT_EQ(asFrom.outcome, J::Outcome::Refused);
    EXPECT_EQ(asFrom.refusal, J::Refusal::NotAFile);
    const StampLogJoin asInto = joinStampLogs(dir.filePath(where), dir.filePath("here.dat"));
    EXPECT_EQ(asInto.outcome, J::Outcome::Refused);
    EXPECT_EQ(asInto.refusal, J::Refusal::NotAFile);
    EXPECT_EQ(asInto.refusedPath, dir.filePath(where));
  }
}
