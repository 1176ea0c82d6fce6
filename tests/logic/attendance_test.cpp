// The attendance month file sif<y><m>.dat: its byte layout, round trips,
// files of earlier versions, damage, and the names of month files.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/attendance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kotori::files;
using Status = ReadResult::Status;

namespace {

// A month whose every value differs from its neighbours, so that a value in
// the wrong place shows.
AttendanceMonth sampleMonth(int rows) {
  AttendanceMonth m;
  for (int r = 0; r < rows; ++r) {
    AttendanceRow row;
    row.employeeId = static_cast<std::int16_t>(2 + 2 * r);
    for (int d = 1; d <= kAttendanceDays; ++d) {
      AttendanceDay& day = row.day(d);
      // Rows sit 40 apart and a month has 31 days, so no two days within 50 successive rows share
      // a base: row 0 day 31 has 31, row 1 day 1 has 41. From row 50 on the bases repeat, but
      // employeeId and kindId still tell the rows apart.
      const int base = (r % 50) * 40 + d;
      // Distinct k give distinct values within one day, and the modulo keeps them well inside 16
      // bits. Row 0 day 1 gets 7 + 1 = 8 for v(1) and 27 for v(20).
      auto v = [&](int k) { return static_cast<std::int16_t>((base * 7 + k) % 3000); };
      // Too big for 16 bits, like the second spare long, so a value cut to an Integer on the way
      // would show. The first spare long adds a negative number.
      day.kindId = 100000 + r * 100 + d;
      day.spareLongs = {-d, 70000 + d};
      day.planStartHour = v(1);
      day.planEndHour = v(2);
      day.planStartMinute = v(3);
      day.planEndMinute = v(4);
      for (int k = 0; k < 8; ++k) day.spareIntegers[static_cast<std::size_t>(k)] = v(10 + k);
      day.clockInHour = v(20);
      day.clockInMinute = v(21);
      day.goOutHour = v(22);
      day.goOutMinute = v(23);
      day.backInHour = v(24);
      day.backInMinute = v(25);
      day.clockOutHour = v(26);
      day.clockOutMinute = v(27);
      day.planBackInHour = v(30);
      day.planFinalEndHour = v(31);
      day.planBackInMinute = v(32);
      day.planFinalEndMinute = v(33);
      // One flag in three is set, and the pattern shifts by one with each day and row: row 0 day 1
      // sets flags 2 and 5, row 0 day 2 sets 1, 4 and 7.
      for (int k = 0; k < 8; ++k) day.editedFlags[static_cast<std::size_t>(k)] = (d + k + r) % 3 == 0;
    }
    row.lastClockInHour = static_cast<std::int16_t>(r % 24);
    row.lastClockInMinute = static_cast<std::int16_t>(r % 60);
    row.stampState = static_cast<std::int16_t>(r % 4);
    m.rows.push_back(row);
  }
  return m;
}

QStringList linesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  // Text that ends in CR LF splits into one empty string too many. Only that one goes, so a blank
  // line at the end of the content still counts.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The first n lines of a file, each with its CR LF.
QByteArray firstLines(const QByteArray& bytes, int n) {
  // Each step moves to just past the next LF; n = 0 gives no bytes. n must not exceed the number
  // of line ends: past the last one indexOf returns -1, `at` falls back to 0 and the count starts
  // again from the top.
  qsizetype at = 0;
  for (int i = 0; i < n; ++i) at = bytes.indexOf('\n', at) + 1;
  return bytes.left(at);
}

// The file with line `line` (1-based) replaced.
QByteArray withLine(const QByteArray& bytes, int line, const QByteArray& text) {
  // Splitting at LF leaves the CR on each piece, so the new text needs its own. The empty piece
  // after the last LF makes join put the final line end back.
  QList<QByteArray> lines = bytes.split('\n');
  lines[line - 1] = text + '\r';
  return lines.join('\n');
}

// The states and stamps of a row as they read back after a cut, for comparing.
AttendanceRow planOnly(const AttendanceRow& r) {
  // Only the ID and the 15 values a day of section 1 are copied. Stamps, row state and flags keep
  // the defaults of a new row, which is what a reader must leave there when the file stops after
  // section 1.
  AttendanceRow p;
  p.employeeId = r.employeeId;
  for (int d = 1; d <= kAttendanceDays; ++d) {
    const AttendanceDay& s = r.day(d);
    AttendanceDay& t = p.day(d);
    t.kindId = s.kindId;
    t.spareLongs = s.spareLongs;
    t.planStartHour = s.planStartHour;
    t.planEndHour = s.planEndHour;
    t.planStartMinute = s.planStartMinute;
    t.planEndMinute = s.planEndMinute;
    t.spareIntegers = s.spareIntegers;
  }
  return p;
}

}  // namespace

TEST(AttendanceFile, RoundTripKeepsEveryValueAndTheLineCount) {
  // No rows and the most rows allowed are the two ends of the range.
  for (int rows : {0, 1, 3, kMaxAttendanceRows}) {
    SCOPED_TRACE(rows);
    const AttendanceMonth m = sampleMonth(rows);
    const QByteArray bytes = attendanceBytes(m);
    EXPECT_EQ(recordLineCount(bytes), 1 + kAttendanceLinesPerRow * rows);
    AttendanceMonth back = sampleMonth(2);  // the reader empties its target
    EXPECT_EQ(readAttendanceMonth(bytes, back).status, Status::Ok);
    EXPECT_TRUE(back == m);
    // Writing the month again must give the same bytes, which also pins the spelling of each value
    // and the line ends, not just what they read as.
    EXPECT_EQ(attendanceBytes(back), bytes);
  }
  EXPECT_EQ(attendanceBytes(AttendanceMonth{}), QByteArray("0\r\n"));
}

TEST(AttendanceFile, EachValueStandsOnItsLine) {
  // Two rows: every section runs over both rows before the next begins.
  AttendanceMonth m;
  m.rows.resize(2);
  m.rows[0].employeeId = 7;
  m.rows[1].employeeId = -5;
  AttendanceRow& r0 = m.rows[0];
  AttendanceRow& r1 = m.rows[1];
  r0.day(1).planEndHour = 17;      // section 1: hour, hour, minute, minute
  r0.day(1).planStartMinute = 45;
  r0.day(2).spareIntegers[7] = 99;
  r1.day(31).kindId = 123456;
  r0.day(1).clockInHour = 9;       // section 2
  r0.day(1).goOutMinute = 5;
  r1.day(1).clockInHour = 8;
  r0.day(1).backInHour = 13;       // section 3
  r1.day(31).clockOutMinute = 59;
  r0.day(1).planBackInHour = 15;   // section 4: hour, hour, minute, minute
  r0.day(1).planFinalEndHour = 22;
  r0.day(1).planBackInMinute = 10;
  r1.stampState = 2;               // section 5
  r0.day(31).editedFlags[ClockOutMinuteValue] = true;  // section 6
  r1.day(1).editedFlags[GoOutHourValue] = true;

  // The row count multiplies the size of all earlier sections, because a section starts only after
  // the previous one has run through every row.
  const int n = 2;
  struct Line {
    const char* what;
    int line;
    const char* text;
  };
  const Line cases[] = {
      {"count", 1, "2"},
      {"row 0 ID", 2, "7"},
      {"row 0 day 1 PlanEndHour", 3 + 4, "17"},
      {"row 0 day 1 PlanStartMinute", 3 + 5, "45"},
      {"row 0 day 2 SpareIntegers 7", 3 + 15 + 14, "99"},
      {"row 1 ID", 2 + 466, "-5"},
      {"row 1 day 31 KindId", 3 + 466 + 15 * 30, "123456"},
      {"row 0 day 1 ClockInHour", 2 + 466 * n, "9"},
      {"row 0 day 1 GoOutMinute", 2 + 466 * n + 3, "5"},
      {"row 1 day 1 ClockInHour", 2 + 466 * n + 124, "8"},
      {"row 0 day 1 BackInHour", 2 + 590 * n, "13"},
      {"row 1 day 31 ClockOutMinute", 2 + 590 * n + 124 + 4 * 30 + 3, "59"},
      {"row 0 day 1 PlanBackInHour", 2 + 714 * n, "15"},
      {"row 0 day 1 PlanFinalEndHour", 2 + 714 * n + 1, "22"},
      {"row 0 day 1 PlanBackInMinute", 2 + 714 * n + 2, "10"},
      {"row 1 StampState", 2 + 838 * n + 3 + 2, "2"},
      {"row 0 day 31 flag 7", 2 + 841 * n + 8 * 30 + 7, "#TRUE#"},
      {"row 1 day 1 flag 2", 2 + 841 * n + 248 + 2, "#TRUE#"},
      {"row 1 day 1 flag 1", 2 + 841 * n + 248 + 1, "#FALSE#"},
      {"last line", 1 + 1089 * n, "#FALSE#"},
  };
  const QStringList lines = linesOf(attendanceBytes(m));
  // A wrong total ends the test here, since the loop below indexes the list by line number.
  ASSERT_EQ(lines.size(), 1 + 1089 * n);
  for (const Line& c : cases) EXPECT_EQ(lines[c.line - 1], QString::fromLatin1(c.text)) << c.what;
}

TEST(AttendanceFile, FilesOfEarlierVersionsLoadAndMayBeWrittenBack) {
  const AttendanceMonth full = sampleMonth(3);
  const QByteArray bytes = attendanceBytes(full);
  const int n = 3;

  {
    SCOPED_TRACE("plan only: the file ends after section 1");
    AttendanceMonth m;
    const ReadResult r = readAttendanceMonth(firstLines(bytes, 1 + 466 * n), m);
    EXPECT_EQ(r.status, Status::Partial);
    ASSERT_EQ(m.count(), n);
    for (int i = 0; i < n; ++i) EXPECT_TRUE(m.rows[i] == planOnly(full.rows[i])) << i;
  }
  {
    SCOPED_TRACE("cut in the middle of section 3, inside row 1");
    AttendanceMonth m;
    // Keeps 50 values of row 1 in section 3. At four a day that is days 1 to 12 whole (48 values)
    // and the two BackIn cells of day 13. The result is Failed and yet usable: what was read
    // before the cut stays.
    const ReadResult r = readAttendanceMonth(firstLines(bytes, 1 + 590 * n + 124 + 50), m);
    EXPECT_EQ(r.status, Status::Failed);  // no version ends a file there
    EXPECT_TRUE(r.usable());
    ASSERT_EQ(m.count(), n);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(m.rows[i].day(31).clockInHour, full.rows[i].day(31).clockInHour) << i;  // section 2 whole
      EXPECT_EQ(m.rows[i].day(31).goOutMinute, full.rows[i].day(31).goOutMinute) << i;
      EXPECT_EQ(m.rows[i].stampState, 0) << i;                                           // section 5 not reached
    }
    EXPECT_EQ(m.rows[0].day(31).clockOutMinute, full.rows[0].day(31).clockOutMinute);  // row 0 of section 3
    EXPECT_EQ(m.rows[1].day(12).backInHour, full.rows[1].day(12).backInHour);          // 48 values into row 1
    EXPECT_EQ(m.rows[1].day(13).backInHour, full.rows[1].day(13).backInHour);
    EXPECT_EQ(m.rows[1].day(13).backInMinute, full.rows[1].day(13).backInMinute);
    EXPECT_EQ(m.rows[1].day(13).clockOutHour, 0);                                      // value 51: cut
    EXPECT_EQ(m.rows[2].day(1).backInHour, 0);
    EXPECT_EQ(m.rows[2].day(1).planBackInHour, 0);
    // Section 6 was never reached, so even the row whose stamps are whole has no flag set.
    for (int d = 1; d <= kAttendanceDays; ++d)
      for (bool f : m.rows[0].day(d).editedFlags) EXPECT_FALSE(f);
  }
}

TEST(AttendanceFile, DamagedFilesFail) {
  const AttendanceMonth full = sampleMonth(2);
  const QByteArray bytes = attendanceBytes(full);
  const int n = 2;
  struct Case {
    const char* name;
    QByteArray bytes;
    bool keepsSection1;  // the rows read before the damage stay
  };
  const Case cases[] = {
      {"count not a number", withLine(bytes, 1, "zwei"), false},
      {"count above 1001", withLine(bytes, 1, "1002"), false},
      {"count below 0", withLine(bytes, 1, "-1"), false},
      {"section 1 cut short", firstLines(bytes, 1 + 466 + 100), false},
      {"letters in section 1", withLine(bytes, 300, "x"), false},
      {"a broken number in section 1", withLine(bytes, 3, "1.5e"), false},
      {"letters in section 3", withLine(bytes, 2 + 590 * n + 10, "abc"), true},
      {"a flag that is no flag", withLine(bytes, 2 + 841 * n + 5, "#MAYBE#"), true},
      {"an Integer out of range in section 5", withLine(bytes, 2 + 838 * n, "40000"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a row in it, so a count of 0 afterwards shows that the reader emptied the month
    // even though it failed.
    AttendanceMonth m = sampleMonth(1);
    const ReadResult r = readAttendanceMonth(c.bytes, m);
    EXPECT_EQ(r.status, Status::Failed);
    if (c.keepsSection1) {
      ASSERT_EQ(m.count(), n);
      EXPECT_EQ(m.rows[1].day(31).kindId, full.rows[1].day(31).kindId);
      // Section 2 lies before the damage in each of the later cases, so its stamps must have
      // survived too.
      EXPECT_EQ(m.rows[1].day(31).clockInHour, full.rows[1].day(31).clockInHour);
    } else {
      EXPECT_EQ(m.count(), 0);
    }
  }
}

TEST(AttendanceFile, MissingFileLeavesAnEmptyMonthAndWritesAreWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sif20076.dat");
  AttendanceMonth m = sampleMonth(2);
  EXPECT_EQ(readAttendanceMonth(path, m).status, Status::Missing);
  EXPECT_EQ(m.count(), 0);

  ASSERT_TRUE(writeAttendanceMonth(path, sampleMonth(2)).ok);
  EXPECT_EQ(readAttendanceMonth(path, m).status, Status::Ok);
  EXPECT_EQ(m.count(), 2);

  // Too many rows are refused and the file stays as it was.
  EXPECT_FALSE(writeAttendanceMonth(path, sampleMonth(kMaxAttendanceRows + 1)).ok);
  // The read replaces whatever m held, so the two rows counted next come from the disk and not
  // from the call before.
  EXPECT_EQ(readAttendanceMonth(path, m).status, Status::Ok);
  EXPECT_EQ(m.count(), 2);

  // A folder that does not exist cannot take the file.
  EXPECT_FALSE(writeAttendanceMonth(dir.filePath("gone/sif20076.dat"), m).ok);
}

TEST(AttendanceFile, RowsAndCells) {
  AttendanceMonth m;
  m.rows.resize(3);
  m.rows[0].employeeId = 4;
  m.rows[1].employeeId = 6;
  m.rows[2].employeeId = 4;
  EXPECT_EQ(m.rowOf(4), 0);  // the first row of an ID is the employee's
  EXPECT_EQ(m.rowOf(6), 1);
  EXPECT_EQ(m.rowOf(8), std::nullopt);
  // 65540 cut to 16 bits would be 4 and find row 0, so the lookup has to compare the full number.
  EXPECT_EQ(m.rowOf(65536 + 4), std::nullopt);  // never the row of a wrapped ID
  EXPECT_TRUE(fitsAttendanceId(32767));
  EXPECT_FALSE(fitsAttendanceId(32768));

  AttendanceDay d;
  struct Cell {
    int hour, minute;
    bool holds;
  };
  // 0:00 stands for no stamp, which makes a stamp at midnight sharp look like an empty cell. At
  // hour 0 a minute other than 0 is enough, even -1, while an hour of -1 with minute 0 holds
  // nothing.
  for (const Cell& c : {Cell{0, 0, false}, Cell{0, 30, true}, Cell{1, 0, true}, Cell{0, -1, true}, Cell{-1, 0, false}}) {
    // stampHour and stampMinute give references into the day, so assigning through them changes
    // the named fields, as the checks after the loop confirm.
    d.stampHour(StampKind::BackIn) = static_cast<std::int16_t>(c.hour);
    d.stampMinute(StampKind::BackIn) = static_cast<std::int16_t>(c.minute);
    EXPECT_EQ(d.holdsStamp(StampKind::BackIn), c.holds) << c.hour << ":" << c.minute;
  }
  // The cells of the kind, not another's.
  EXPECT_EQ(d.backInHour, -1);
  EXPECT_EQ(d.goOutHour, 0);
  EXPECT_EQ(d.clockOutMinute, 0);
  d.stampMinute(StampKind::ClockOut) = 45;
  EXPECT_EQ(d.clockOutMinute, 45);
  EXPECT_EQ(d.stampHour(StampKind::ClockIn), 0);
}

TEST(AttendanceFile, NamesAndTheCheckersKind) {
  // The month has no leading zero: June gives one digit, December two.
  EXPECT_EQ(attendanceFileName(2007, 6), QStringLiteral("sif20076.dat"));
  EXPECT_EQ(attendanceFileName(2007, 12), QStringLiteral("sif200712.dat"));
  EXPECT_EQ(attendanceFileName(2008, 1), QStringLiteral("sif20081.dat"));

  const FileKind k = attendanceKind();
  EXPECT_EQ(k.place, FileKind::Place::Department);
  // The pattern ignores case, asks for digits after sif and must cover the whole name, so a backup
  // with a further ending is not taken for a month file.
  for (const char* name : {"sif20076.dat", "SIF200712.DAT"}) EXPECT_TRUE(k.fileName.match(name).hasMatch()) << name;
  for (const char* name : {"sif.dat", "kiroku20076.dat", "sif20076.dat.bak"})
    EXPECT_FALSE(k.fileName.match(name).hasMatch()) << name;

  const QByteArray bytes = attendanceBytes(sampleMonth(1));
  QByteArray out;
  EXPECT_EQ(k.rewrite(bytes, &out).status, Status::Ok);
  EXPECT_EQ(out, bytes);
  // With one row, 467 lines are the count and the whole of section 1. A null target asks dump for
  // the status alone.
  EXPECT_EQ(k.dump(firstLines(bytes, 467), nullptr).status, Status::Partial);  // an older file
  EXPECT_EQ(k.dump(withLine(bytes, 600, "?"), nullptr).status, Status::Failed);
}

TEST(AttendanceFile, TheQuickReaderAndWriterAgreeWithTheLayout) {
  for (int rows : {0, 1, 3}) EXPECT_EQ(attendanceBytes(sampleMonth(rows)), attendanceBytesByLayout(sampleMonth(rows)));

  // Cut anywhere, or one line replaced by anything a file might hold: both
  // readers give the same status and the same month.
  const QByteArray bytes = attendanceBytes(sampleMonth(2));
  const int lines = recordLineCount(bytes);
  std::vector<std::pair<std::string, QByteArray>> variants;
  // For two rows this gives 168 cuts, from an empty file to 2171 of 2179 lines. The step of 13
  // lands at many different places within rows and days; only the cut at 1677 meets a section end,
  // that of section 4.
  for (int n = 0; n <= lines; n += 13) variants.push_back({"cut after " + std::to_string(n), firstLines(bytes, n)});
  variants.push_back({"no last line end", bytes.left(bytes.size() - 2)});
  variants.push_back({"a blank last line", bytes + "\r\n"});
  // Spellings on which two number parsers could part ways: signs, blanks, quotes, exponents,
  // leading zeros, and values at or past the 16 and 32 bit limits. 5.5 and 4.5 would expose
  // different rounding of halves: half up gives 6 and 5, half to even 6 and 4.
  const QByteArray tokens[] = {"x", " 5 ", "5.5", "4.5", "+3", "#true#", "TRUE", "\"7\"", "1e2", "40000", "-32768",
                               "-32769", "", "3,4", "\x81", "2147483648", "-0", "007", "#FALSE#", "0x10"};
  // The count, the first ID, the first two values of a day, the last section 1 line of each row
  // (467 and 933), a stamp in section 3, the three section 5 lines of row 1 (1681 to 1683), and
  // the first and last flag.
  const int places[] = {1, 2, 3, 4, 467, 933, 1300, 1681, 1682, 1683, 1684, lines};
  for (int place : places)
    for (const QByteArray& t : tokens)
      variants.push_back({"line " + std::to_string(place) + " = '" + t.toStdString() + "'", withLine(bytes, place, t)});

  for (const auto& [name, v] : variants) {
    SCOPED_TRACE(name);
    // Both start empty for each variant, so nothing left from an earlier one can make them agree
    // or differ.
    AttendanceMonth quick, layout;
    const ReadResult a = readAttendanceMonth(v, quick);
    const ReadResult b = readAttendanceMonthByLayout(v, layout);
    EXPECT_EQ(a.status, b.status);
    // Compared after a failure as well: the readers must also keep the same part of a damaged
    // file.
    EXPECT_TRUE(quick == layout);
  }
}
