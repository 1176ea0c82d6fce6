// The daily-report month file <y><m>.dat and the hourly-sales file
// <y><m>.vbdat: layouts and line counts, round trips with every list full,
// older and damaged files, the limits, the older name and the data checker.
#include <gtest/gtest.h>

#include "test_support.h"

#include "daily/hourly.h"
#include "files/dailyreport.h"
#include "files/kinds.h"
#include "files/options.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace kotori::files;
using Status = ReadResult::Status;
using Source = MonthFileLoad::Source;

namespace {

// Undoes joined: the final CR LF leaves an empty last piece, which is dropped so that the size is
// the number of lines. Empty input gives an empty list.
QStringList linesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
// Ends the last line with CR LF too, so a file cut with mid() stops cleanly after a whole line.
QByteArray joined(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1(); }
// Creates the parent folder when needed. A failed ASSERT leaves just this helper, and the calling
// test runs on.
void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray get(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// A day whose values all differ; lists of the given length, slips with
// lines lines each.
DailyReportDay sampleDay(int n, int entries, int slips, int lines) {
  DailyReportDay d;
  // The value tells its origin: day 2, figure 24 is 2024.5. The half is exact in binary and
  // survives the way through text unchanged.
  for (int i = 0; i < kDailyFigures; ++i) d.values[std::size_t(i)] = 1000.0 * n + i + 0.5;
  d.spareLong = n;
  d.weather = n % 5;
  d.staffInChargeId = 500 + n;
  for (int k = 0; k < entries; ++k) {
    // The first purchase has the id -1, so a negative id is part of the round trip.
    d.petty.push_back({k == 0 ? -1 : 10 + k, 100.25f + float(k), std::int16_t(k % 2)});
    d.deposits.push_back({1 + k % 4, 20000.0 + k});
    d.withdrawals.push_back({1 + (k + 1) % 4, 3000.5 + k});
    d.receivables.push_back({40 + k, 7000.0 + k});
    d.spareList.push_back({double(k), -double(k)});
    d.credit.push_back({20 + k, 880.5f + float(k), std::int16_t((k + 1) % 2)});
  }
  for (int s = 0; s < slips; ++s) {
    DailySlip slip;
    // Quarters are exact in a float, which allows the slips to be compared with ==.
    for (int v = 0; v < kSlipValues; ++v) slip.values[std::size_t(v)] = float(s + v) + 0.25f;
    // The menu ID must fit 16 bits. With the most slips and lines allowed, 141 and 91, it reaches
    // 140 × 100 + 90 = 14090.
    for (int l = 0; l < lines; ++l) slip.lines.push_back({std::int16_t(s * 100 + l), std::int16_t(l + 1)});
    d.slips.push_back(slip);
  }
  // Morning and afternoon differ from each other on every day from 1 on, so swapped halves would
  // show.
  for (int c = 0; c < kCashDenominations; ++c) {
    d.morningCash[std::size_t(c)] = n + c;
    d.afternoonCash[std::size_t(c)] = 2 * n + c;
  }
  d.extraValues = {1.5 * n, 2.5, -3.25};
  return d;
}

// A day takes 74 lines before any entry: 28 in block 1, one count each for the petty cash, the
// four lists of blocks 4 to 7, the slips and the credit sales, 16 figures in block 8, 20 cash
// counts and 3 extra values. A slip adds 11 values and its line count, and each slip line adds a
// menu ID and, in a later block, a quantity. An empty month is 1 + 31 × 74 = 2295 lines.
int expectedLines(const DailyReportMonth& m) {
  int lines = 1;
  for (const DailyReportDay& d : m.days) {
    int slipLines = 0;
    for (const DailySlip& s : d.slips) slipLines += int(s.lines.size());
    lines += 74 + 3 * int(d.petty.size()) + 2 * int(d.deposits.size()) + 2 * int(d.withdrawals.size()) +
             2 * int(d.receivables.size()) + 2 * int(d.spareList.size()) + 12 * int(d.slips.size()) +
             2 * slipLines + 3 * int(d.credit.size());
  }
  return lines;
}

DailyReportMonth pettyMonth() {  // day 1 with two petty-cash purchases, day 5 with figures
  DailyReportMonth m;
  m.monthlyFixedCost = 310000;
  // One purchase is marked tax exempt and one is not, and the second has the id -1.
  m.day(1)->petty = {{12, 1500.5f, 1}, {-1, 300, 0}};
  m.day(5)->values[CashSales] = 50000;
  m.day(5)->values[ReceivableCollections] = 3000;
  return m;
}

}  // namespace

TEST(DailyReportFile, LayoutAndLineCounts) {
  const QStringList empty = linesOf(dailyReportBytes(DailyReportMonth{}));
  EXPECT_EQ(empty.size(), kEmptyDailyReportLines);
  EXPECT_EQ(empty, QStringList(kEmptyDailyReportLines, QStringLiteral("0")));

  DailyReportMonth m;
  // Day 2 gets one entry in each list and a slip of two lines, while the other days stay empty.
  // The entries shift the later blocks, and the offsets below add these extra lines step by step.
  m.monthlyFixedCost = 123456.5f;
  *m.day(2) = sampleDay(2, 1, 1, 2);
  const QStringList l = linesOf(dailyReportBytes(m));
  ASSERT_EQ(l.size(), expectedLines(m));
  // Takes line numbers counted from 1. The calls of l.mid count from 0, so l.mid(block2 - 1, ...)
  // starts on the first line of block 2 and l.mid(block9, ...) one line after the start of block
  // 9.
  auto at = [&](int line) { return l[line - 1]; };
  EXPECT_EQ(at(1), "123456.5");                   // the fixed cost
  EXPECT_EQ(at(2 + 28), "2000.5");                // day 2: figure 0
  EXPECT_EQ(at(2 + 28 + 24), "2024.5");           // figure 24
  EXPECT_EQ(at(2 + 28 + 25), "2");                // SpareLong, Weather, StaffInChargeId
  EXPECT_EQ(at(2 + 28 + 26), "2");
  EXPECT_EQ(at(2 + 28 + 27), "502");
  const int block2 = 1 + 31 * 28 + 1;
  EXPECT_EQ(l.mid(block2 - 1, 5), QStringList({"0", "1", "-1", "100.25", "0"}));  // day 1 none; day 2 one entry
  // 31 counts and the two values of the one purchase. The purchase's tax-exempt mark is not beside
  // them but in the block after.
  const int block3 = block2 + 31 + 2;
  EXPECT_EQ(at(block3), "0");                     // day 2's tax-exempt mark
  const int block4 = block3 + 1;
  EXPECT_EQ(l.mid(block4 - 1, 4), QStringList({"0", "1", "1", "20000"}));
  // Blocks 4 to 7 have one shape: 31 counts and one entry of two values.
  const int block8 = block4 + 4 * (31 + 2);
  EXPECT_EQ(at(block8 + 16), "2025.5");           // day 2: figure 25
  // Block 8 holds figures 25 to 40 of each day, 16 lines with no counts.
  const int block9 = block8 + 31 * 16;
  // Reads from day 2 on: one slip, its 11 values, its line count of 2 and the first menu ID.
  EXPECT_EQ(l.mid(block9, 14), QStringList({"1", "0.25", "1.25", "2.25", "3.25", "4.25", "5.25", "6.25", "7.25",
                                            "8.25", "9.25", "10.25", "2", "0"}));
  EXPECT_EQ(at(block9 + 15), "1");                // the second line's menu ID
  // The quantities of the slip lines follow in a block of their own, after the slips of the whole
  // month.
  const int block10 = block9 + 31 + 12 + 2;       // a day without slips is one 0 here and nothing in block 10
  EXPECT_EQ(l.mid(block10 - 1, 2), QStringList({"1", "2"}));
  const int block11 = block10 + 2;
  EXPECT_EQ(at(block11 + 20), "2");               // day 2: 10000-yen notes in the morning
  EXPECT_EQ(at(block11 + 30), "4");               // in the afternoon
  // 20 cash counts a day, ten in the morning and ten in the afternoon.
  const int block12 = block11 + 31 * 20;
  EXPECT_EQ(l.mid(block12, 4), QStringList({"1", "20", "880.5", "1"}));
  const int block13 = block12 + 31 + 3;
  EXPECT_EQ(l.mid(block13 + 2, 3), QStringList({"3", "2.5", "-3.25"}));
  // Day 31 of the extra values ends the file, so no line is left over.
  EXPECT_EQ(block13 + 31 * 3 - 1, l.size());
}

TEST(DailyReportFile, RoundTripsWithEveryListFull) {
  DailyReportMonth full;
  full.monthlyFixedCost = 310000;
  *full.day(1) = sampleDay(1, kMaxDailyListEntries, kMaxSlips, kMaxSlipLines);
  // The three remainders make days with different mixes of empty and filled lists, so a count read
  // in the wrong place would shift what follows.
  for (int d = 2; d <= 31; ++d) *full.day(d) = sampleDay(d, d % 4, d % 3, d % 5);
  DailyReportMonth onlyFigures;
  // Large, fractional and negative figures check that the text keeps enough digits to give back
  // the same double.
  onlyFigures.day(30)->values[TotalSales] = 1e15;
  onlyFigures.day(30)->values[VirtualGrossProfit] = 139666.666666667;
  onlyFigures.day(30)->values[PriceReductions] = -20;
  struct Case {
    const char* name;
    DailyReportMonth month;
  };
  const Case cases[] = {{"empty", DailyReportMonth{}}, {"every list full", full}, {"figures only", onlyFigures}};
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QStringLiteral("20076.dat"));
    ASSERT_TRUE(writeDailyReportMonth(path, c.month));
    const QByteArray bytes = get(path);
    EXPECT_EQ(linesOf(bytes).size(), expectedLines(c.month));
    // The target starts with other data, so a value the reader failed to replace would show in the
    // comparison.
    DailyReportMonth back = pettyMonth();
    const ReadResult r = readDailyReportMonth(path, back);
    EXPECT_EQ(r.status, Status::Ok) << r.message.toStdString();
    EXPECT_EQ(back, c.month);
    // Writing the month again must give the same bytes, which also catches a number that reads
    // back equal but is written differently.
    EXPECT_EQ(dailyReportBytes(back), bytes);
  }
  // The labour cost lives in memory only.
  DailyReportMonth withCost = pettyMonth();
  withCost.day(3)->labourCost = 54321;
  DailyReportMonth back;
  ASSERT_TRUE(readDailyReportMonth(dailyReportBytes(withCost), back).ok());
  // The cost set on day 3 does not reach the file, and so the bytes equal those of a month without
  // it.
  EXPECT_EQ(back.day(3)->labourCost, 0);
  EXPECT_EQ(dailyReportBytes(withCost), dailyReportBytes(pettyMonth()));
}

// Files of earlier versions end after block 1 or a later block; a file cut
// inside the slips keeps the slips read so far.
TEST(DailyReportFile, OlderFilesLoadAsFarAsTheyGo) {
  DailyReportMonth m;
  m.monthlyFixedCost = 1000;
  *m.day(1) = sampleDay(1, 0, 2, 3);
  *m.day(2) = sampleDay(2, 0, 1, 1);
  const QStringList full = linesOf(dailyReportBytes(m));
  const int block1End = 1 + 31 * 28;
  // Five blocks of 31 counts and the 31 × 16 figures of block 8 lie between: 869 + 155 + 496 + 1 =
  // 1521.
  const int block9 = block1End + 5 * 31 + 31 * 16 + 1;  // no list entries: one count a day in blocks 2, 4 to 7

  {
    SCOPED_TRACE("header and block 1");
    DailyReportMonth back;
    // A file that ends exactly after a block is Partial, not damaged.
    EXPECT_EQ(readDailyReportMonth(joined(full.mid(0, block1End)), back).status, Status::Partial);
    DailyReportMonth want;
    want.monthlyFixedCost = 1000;
    // Block 1 holds figures 0 to 24 and three whole numbers. The other figures of the expected
    // month stay 0, as they belong to block 8.
    for (int d : {1, 2})
      for (int i = 0; i <= 24; ++i) want.day(d)->values[std::size_t(i)] = m.day(d)->values[std::size_t(i)];
    want.day(1)->spareLong = 1, want.day(1)->weather = 1, want.day(1)->staffInChargeId = 501;
    want.day(2)->spareLong = 2, want.day(2)->weather = 2, want.day(2)->staffInChargeId = 502;
    EXPECT_EQ(back, want);
    EXPECT_EQ(linesOf(dailyReportBytes(back)).size(), kEmptyDailyReportLines) << "written back with every block";
  }
  {
    SCOPED_TRACE("cut after the second slip's line count");
    const int cut = block9 + 1 + 12 + 3 + 11;  // day 1: count, slip 0 whole, slip 1's values and line count
    DailyReportMonth back;
    // No version ends a file inside a block: damaged, what was read kept.
    const ReadResult r = readDailyReportMonth(joined(full.mid(0, cut)), back);
    EXPECT_EQ(r.status, Status::Failed);
    // Failed and usable together: the status reports damage, yet the values read before the cut
    // can be shown.
    EXPECT_TRUE(r.usable());
    const DailyReportDay& d1 = *back.day(1);
    ASSERT_EQ(d1.slips.size(), 2u);
    EXPECT_EQ(d1.slips[0].values, m.day(1)->slips[0].values);
    // The menu IDs come with the slip, but the quantities stand in the next block, which the cut
    // file does not reach.
    EXPECT_EQ(d1.slips[0].lines, (std::vector<SlipLine>{{0, 0}, {1, 0}, {2, 0}})) << "no quantities yet";
    EXPECT_EQ(d1.slips[1].values, m.day(1)->slips[1].values);
    EXPECT_EQ(d1.slips[1].lines, std::vector<SlipLine>(3)) << "a count read keeps its value, without menu IDs";
    // The slips are stored day by day, so the cut within day 1 leaves day 2 without any.
    EXPECT_TRUE(back.day(2)->slips.empty());
    EXPECT_EQ(back.day(2)->values[Spare40], m.day(2)->values[Spare40]) << "block 8 was read";
    EXPECT_EQ(back.day(1)->morningCash, (std::array<std::int32_t, 10>{}));
  }
}

// The header and block 1 are required; a later value that does not fit
// (above all a count above its limit) ends the read there, keeps what was
// read, never overruns a list, and marks the file damaged.
TEST(DailyReportFile, DamagedFilesAndCountsAboveTheirLimits) {
  const QStringList full = linesOf(dailyReportBytes(pettyMonth()));
  // Replaces one line, counted from 1, and keeps the number of lines, so the damage lies in the
  // value alone.
  auto with = [&](int line, const char* text) {
    QStringList l = full;
    l[line - 1] = QString::fromLatin1(text);
    return joined(l);
  };
  const int block2 = 1 + 31 * 28 + 1;
  const int block4 = block2 + 31 + 4 + 2;  // day 1's two purchases: 4 values in block 2, 2 marks in block 3
  const int block9 = block4 + 4 * 31 + 31 * 16;
  struct Case {
    const char* name;
    QByteArray bytes;
    bool keptRead;
  };
  const Case cases[] = {
      {"fixed cost not a number", with(1, "abc"), false},
      {"cut inside block 1", joined(full.mid(0, 500)), false},
      {"empty file", QByteArray(), false},
      {"52 deposits", with(block4, "52"), true},
      {"a negative count", with(block4 + 1, "-1"), true},
      {"142 slips", with(block9, "142"), true},
      {"a figure of block 8 not a number", with(block4 + 4 * 31 + 3, "12:30"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DailyReportMonth back = pettyMonth();
    // Day 9 has no deposits in the files, so three entries left here would mean the old month was
    // not cleared.
    back.day(9)->deposits.resize(3);
    const ReadResult r = readDailyReportMonth(c.bytes, back);
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_EQ(r.usable(), c.keptRead);
    if (!c.keptRead) {
      // Without a full block 1 the caller gets an empty month, not the one it passed in.
      EXPECT_EQ(back, DailyReportMonth{});
      continue;
    }
    EXPECT_EQ(back.monthlyFixedCost, 310000);
    EXPECT_EQ(back.day(1)->petty, pettyMonth().day(1)->petty) << "blocks 2 and 3 stay loaded";
    for (const DailyReportDay& d : back.days) {
      EXPECT_LE(d.deposits.size(), std::size_t(kMaxDailyListEntries));
      EXPECT_LE(d.slips.size(), std::size_t(kMaxSlips));
    }
    EXPECT_TRUE(back.day(9)->deposits.empty()) << "nothing of the month loaded before";
  }

  // A 52nd entry, a 142nd slip or a 92nd line is refused with a message;
  // nothing is written and the file stays.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("20076.dat"));
  ASSERT_TRUE(writeDailyReportMonth(path, pettyMonth()));
  DailyReportMonth tooMany[4] = {pettyMonth(), pettyMonth(), pettyMonth(), pettyMonth()};
  tooMany[0].day(31)->receivables.resize(kMaxDailyListEntries + 1);
  tooMany[1].day(7)->slips.resize(kMaxSlips + 1);
  tooMany[2].day(7)->slips.resize(1);
  tooMany[2].day(7)->slips[0].lines.resize(kMaxSlipLines + 1);
  // A month must hold 31 days whatever the calendar says. June has 30, and a list of 30 days is
  // still refused.
  tooMany[3].days.resize(30);
  for (const DailyReportMonth& m : tooMany) {
    EXPECT_FALSE(dailyReportProblem(m).isEmpty());
    // The refusal must come before the file is opened for writing, since the comparison below
    // expects its old bytes.
    EXPECT_FALSE(writeDailyReportMonth(path, m));
  }
  EXPECT_TRUE(dailyReportProblem(pettyMonth()).isEmpty());
  EXPECT_EQ(get(path), dailyReportBytes(pettyMonth()));
  EXPECT_EQ(dailyListFullMessage(), QStringLiteral("一日に入力できるのは51件までです。"));
}

TEST(DailyReportFile, NamesOlderNameAndDamage) {
  // The month is written without a leading zero. The older name has a blank before each number
  // instead.
  EXPECT_EQ(dailyReportFileName(2007, 6), "20076.dat");
  EXPECT_EQ(olderDailyReportFileName(2007, 6), " 2007 6.dat");
  EXPECT_EQ(hourlySalesFileName(2007, 12), "200712.vbdat");

  QTemporaryDir dir;
  DataFolder folder(dir.path());
  const QString store = QStringLiteral("駅前店");
  ASSERT_TRUE(folder.ensureDeptFolder(store));
  put(folder.deptFolder(store) + QStringLiteral("/ 2007 6.dat"), dailyReportBytes(pettyMonth()));
  DailyReportMonth m;
  MonthFileLoad load = loadDailyReportMonth(folder, store, 2007, 6, m);
  // With just the older name in the folder, its content is loaded and the load reports where it
  // came from.
  EXPECT_EQ(load.source, Source::OlderName);
  EXPECT_TRUE(load.autoWriteAllowed());
  EXPECT_EQ(m, pettyMonth());
  EXPECT_EQ(QFileInfo(load.path).fileName(), "20076.dat") << "writers use the name without blanks";

  // A first-name file that exists but cannot be read is left alone.
  put(folder.deptFolder(store) + QStringLiteral("/20076.dat"), QByteArray("310000\r\n1\r\n"));
  // The older file is still there and readable, but it does not stand in for the damaged one.
  // Falling back to it would hide the damage and let a later save overwrite the file.
  load = loadDailyReportMonth(folder, store, 2007, 6, m);
  EXPECT_TRUE(load.damaged());
  EXPECT_FALSE(load.autoWriteAllowed());
  EXPECT_EQ(load.damageMessage(),
            QStringLiteral("次のファイルが壊れているため読めません。このファイルは書き換えません。\n") +
                QDir::toNativeSeparators(folder.deptFolder(store) + QStringLiteral("/20076.dat")));

  DailyReportMonth none = pettyMonth();
  // A department name that leads out of the data folder gives no path, and the month passed in is
  // emptied.
  load = loadDailyReportMonth(folder, QStringLiteral("../外"), 2007, 6, none);
  EXPECT_TRUE(load.path.isEmpty());
  EXPECT_EQ(none, DailyReportMonth{});
}

// A double quote typed into a report heading (kept in opt.dat beside the
// divisor) never shifts the values after it.
TEST(DailyReportFile, QuotesInReportHeadings) {
  OptionSet o = parentDefaultOptions();
  o.reportItemNames = {QStringLiteral("\"宴会\"客"), QStringLiteral("a\"b"), QStringLiteral("改行\r\nあり")};
  // These two are checked after the read: a heading that broke its quotes or its line would shift
  // them.
  o.wageDivisorDays = 22;
  o.hourlyStartHour = 17;
  OptionSet back;
  const ReadResult r = readOptions(kOptionsFile.bytes(o), back);
  EXPECT_EQ(r.status, Status::Ok) << r.message.toStdString();
  // Double quotes become their full-width form, and below the CR and the LF turn into one blank
  // each, so a heading stays on one line.
  EXPECT_EQ(back.reportItemNames[0], QStringLiteral("＂宴会＂客"));
  EXPECT_EQ(back.reportItemNames[1], QStringLiteral("a＂b"));
  EXPECT_EQ(back.reportItemNames[2], QStringLiteral("改行  あり"));
  EXPECT_EQ(back.wageDivisorDays, 22);
  EXPECT_EQ(back.hourlyStartHour, 17);
}

TEST(HourlySalesFile, SevenHundredSeventyFiveValuesDayByDay) {
  HourlySalesMonth m;
  for (int d = 1; d <= 31; ++d)
    for (int h = 0; h < kHourSlots; ++h) ASSERT_TRUE(m.set(d, h, d * 100 + h + (h == 24 ? 0.5 : 0)));
  // The value for day d and slot h is line (d - 1) × 25 + h counted from 0. Day 31, slot 24 is
  // therefore l[774], the last of 31 × 25 = 775.
  const QStringList l = linesOf(hourlySalesBytes(m));
  ASSERT_EQ(l.size(), kHourlySalesLines);
  EXPECT_EQ(l[0], "100");
  EXPECT_EQ(l[24], "124.5");
  EXPECT_EQ(l[25], "200");
  EXPECT_EQ(l[774], "3124.5");
  EXPECT_EQ(linesOf(hourlySalesBytes(HourlySalesMonth{})), QStringList(kHourlySalesLines, QStringLiteral("0")));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("20076.vbdat"));
  ASSERT_TRUE(writeHourlySales(path, m));
  HourlySalesMonth back;
  EXPECT_EQ(readHourlySales(path, back).status, Status::Ok);
  EXPECT_EQ(back, m);
  EXPECT_EQ(hourlySalesBytes(back), get(path));

  // Every value is required: a short or bad file is damaged and reads empty.
  for (const QByteArray& bad : {joined(l.mid(0, 774)), joined(QStringList(l).replaceInStrings("3124.5", "x"))}) {
    // Filled again before each read, so that an empty result proves the reader cleared it.
    back = m;
    EXPECT_EQ(readHourlySales(bad, back).status, Status::Failed);
    EXPECT_EQ(back, HourlySalesMonth{});
  }
  back = m;
  // A file that does not exist is told apart from a damaged one, but it empties the month as well.
  EXPECT_EQ(readHourlySales(dir.filePath(QStringLiteral("20077.vbdat")), back).status, Status::Missing);
  EXPECT_EQ(back, HourlySalesMonth{});

  // No slot outside the day is ever reached.
  for (auto [d, h] : {std::pair{0, 0}, std::pair{32, 0}, std::pair{1, -1}, std::pair{1, 25}}) {
    // The days run from 1 to 31 and the slots from 0 to 24. Outside them set refuses and at gives
    // 0.
    EXPECT_FALSE(back.set(d, h, 1)) << d << " " << h;
    EXPECT_EQ(back.at(d, h), 0);
  }
}

TEST(HourlySalesFile, RowsWrapPastMidnightAndTheFirstHourStaysInTheDay) {
  struct Case {
    int start, row, hour;
  };
  // Rows count from 1, so the hour is start + row - 1, wrapped into 0 to 23. From 22, row 3 is 24
  // and becomes 0. Negative starts wrap upwards too: -25 with row 2 is -24 and gives 0.
  const Case cases[] = {{0, 1, 0}, {0, 24, 23}, {22, 1, 22}, {22, 2, 23}, {22, 3, 0}, {22, 24, 21},
                        {5, 20, 0}, {24, 1, 0}, {30, 1, 6}, {-1, 1, 23}, {-25, 2, 0}, {1000, 24, 15}};
  for (const Case& c : cases)
    EXPECT_EQ(kotori::daily::hourOfRow(c.start, c.row), c.hour) << c.start << " row " << c.row;

  struct Typed {
    double typed;
    std::optional<int> hour;
  };
  // A typed number is rounded first and then checked against 0 to 23. Halves go to the even
  // neighbour: 8.5 becomes 8 and 9.5 becomes 10. So 23.5 becomes 24 and is refused, while -0.4
  // becomes 0 and is accepted.
  const Typed typed[] = {{0, 0}, {23, 23}, {9.5, 10}, {8.5, 8}, {23.4, 23}, {23.5, std::nullopt},
                         {24, std::nullopt}, {-1, std::nullopt}, {-0.4, 0}};
  for (const Typed& t : typed) EXPECT_EQ(kotori::daily::typedStartHour(t.typed), t.hour) << t.typed;
}

TEST(StoreFiles, DataChecker) {
  struct Named {
    const char* file;
    const char* kind;
  };
  // The suffix decides between files of the same month: u and kt belong to other kinds than the
  // plain name. The older name with blanks is still recognized.
  for (const Named& n : {Named{"20076.dat", "nippou"}, Named{" 2007 12.dat", "nippou"}, Named{"200712.vbdat", "vb"},
                         Named{"20076u.dat", "voucher"}, Named{"20076kt.dat", "kt"}})
    EXPECT_EQ(kindOfFile(QString::fromLatin1(n.file), FileKind::Place::Department), findKind(n.kind)) << n.file;

  QTemporaryDir dir;
  auto tool = [](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
    p.waitForFinished(30000);
    return std::pair{p.exitCode(), p.readAllStandardOutput()};
  };
  DailyReportMonth m = pettyMonth();
  *m.day(3) = sampleDay(3, 2, 2, 2);
  const QString daily = dir.filePath(QStringLiteral("20076.dat"));
  ASSERT_TRUE(writeDailyReportMonth(daily, m));
  const auto [code, dump] = tool({"dump", "nippou", daily});
  ASSERT_EQ(code, 0);
  const QJsonObject content = QJsonDocument::fromJson(dump).object().value("content").toObject();
  EXPECT_EQ(content.value("MonthlyFixedCost").toDouble(), 310000);
  // The array counts from 0, so index 2 is day 3.
  const QJsonObject day3 = content.value("Days").toArray().at(2).toObject();
  EXPECT_EQ(day3.value("CashSales").toDouble(), 3005.5);
  // In sampleDay the second purchase has k = 1 and therefore the mark 1.
  EXPECT_EQ(day3.value("Petty").toArray().at(1).toObject().value("TaxExempt").toInt(), 1);
  // Menu IDs and quantities lie in separate blocks of the file but are joined again in the dump.
  // The second line of a slip has the quantity 2.
  EXPECT_EQ(day3.value("Slips").toArray().at(1).toObject().value("Lines").toArray().at(1).toObject().value("Quantity").toInt(), 2);

  HourlySalesMonth h;
  // The last value of the file, so a reader that stopped early would lose it.
  h.set(31, 24, 77);
  const QString hourly = dir.filePath(QStringLiteral("20076.vbdat"));
  ASSERT_TRUE(writeHourlySales(hourly, h));
  for (const auto& [kind, path] : {std::pair{"nippou", daily}, std::pair{"vb", hourly}}) {
    const QString copy = dir.filePath(QStringLiteral("copy"));
    // The tool reads the file and writes it again, and the copy must match byte for byte. Both
    // kinds use the same copy path, so the second run replaces the first copy.
    EXPECT_EQ(tool({"roundtrip", kind, path, copy}).first, 0) << kind;
    EXPECT_EQ(get(copy), get(path)) << kind;
  }
}
