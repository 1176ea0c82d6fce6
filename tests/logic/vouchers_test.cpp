// The voucher month file <y><m>u.dat: its layout, round trips with Japanese
// memos and full days, older and damaged files, the two names and the data
// checker.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/kinds.h"
#include "files/vouchers.h"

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

// Every field differs from its neighbours', so a value in the wrong place shows.
Voucher sample(int n) {
  // The kinds cycle through small ranges and the ids and amounts count up from different bases:
  // sample(3) has toKind 0, fromKind 1, toId 103 and tax 73.25. The fractions .5 and .25 are exact
  // in binary, so tests can compare these values with ==.
  Voucher v;
  v.toKind = std::int16_t(n % 3);
  v.toId = 100 + n;
  v.amount = 1000.5 + n;
  v.tax = 70.25 + n;
  v.ioKind = std::int16_t(n % 5);
  v.fromKind = std::int16_t((n + 1) % 3);
  v.fromId = 200 + n;
  v.accountId = 300 + n;
  v.subAccountId = 400 + n;
  v.memo = QStringLiteral("備考・仕入れ%1").arg(n);
  v.taxExempt = std::int16_t(n % 2);
  return v;
}

// Latin-1 maps each byte to one character, so CP932 memo bytes pass through here and back through
// joined() unchanged. The file ends with a line break, which split() turns into an extra empty
// entry. Dropping it makes size() the number of lines, and 0 for an empty file.
QStringList linesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
// Puts a line break after the last line too, so a file cut with mid() ends on a whole line and
// tests missing values, not a half-written one.
QByteArray joined(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1(); }

// ASSERT_TRUE needs a void function, and its failure returns from put() but not from the test that
// called it.
void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
// The marker keeps a file that cannot be opened apart from one that is empty.
QByteArray get(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Day 1 with two vouchers, day 31 with one.
VoucherMonth smallMonth() {
  // In file order the vouchers are sample(1), sample(2) and sample(3), with 29 empty days between
  // the second and third. Expected values below rely on this order.
  VoucherMonth m;
  m.day(1)->vouchers = {sample(1), sample(2)};
  m.day(31)->vouchers = {sample(3)};
  return m;
}

}  // namespace

TEST(VoucherFile, SevenBlocksWalkTheDaysInOrder) {
  // A day without vouchers still takes its count line in block 1, and the later blocks add nothing
  // for it.
  EXPECT_EQ(voucherBytes(VoucherMonth{}), QByteArray("0\r\n").repeated(31));

  QStringList want;
  // Block 1 gives each day's count, then ToId, Amount, FromId and AccountId for each of its
  // vouchers. The later blocks carry no counts, so a reader needs those of block 1 to assign their
  // values.
  want << "2" << "101" << "1001.5" << "201" << "301" << "102" << "1002.5" << "202" << "302";
  for (int d = 2; d <= 30; ++d) want << "0";
  want << "1" << "103" << "1003.5" << "203" << "303";
  want << "401" << "402" << "403";                    // block 2: SubAccountId
  want << "\"\"" << "\"\"" << "\"\"";                 // block 3: Memo (checked as bytes below)
  want << "1" << "0" << "1";                          // block 4: TaxExempt
  want << "1" << "2" << "3";                          // block 5: IoKind
  // sample(1) gives 1 and 2, sample(2) gives 2 and 0, sample(3) gives 0 and 1.
  want << "1" << "2" << "2" << "0" << "0" << "1";     // block 6: ToKind, FromKind per voucher
  want << "71.25" << "72.25" << "73.25";              // block 7: Tax
  VoucherMonth m = smallMonth();
  for (VoucherDay& d : m.days)
    for (Voucher& v : d.vouchers) v.memo.clear();
  EXPECT_EQ(linesOf(voucherBytes(m)), want);
  // Each voucher takes 11 lines: four in block 1, two in block 6 and one in each of the other five
  // blocks. Here that is 31 + 33 = 64.
  EXPECT_EQ(linesOf(voucherBytes(m)).size(), 31 + 11 * 3);

  // Memos in CP932 between quotes; a typed double quote cannot break the line.
  VoucherMonth quoted;
  quoted.day(2)->vouchers = {sample(0)};
  quoted.day(2)->vouchers[0].memo = QStringLiteral("\"特売\" 〜酒");
  const QByteArray bytes = voucherBytes(quoted);
  const QByteArray memoLine = bytes.split('\n')[31 + 4 + 1];  // day 2's voucher: block 1, block 2, then its memo
  EXPECT_EQ(memoLine.count('"'), 2) << memoLine.toStdString();
  EXPECT_TRUE(memoLine.startsWith('"') && memoLine.endsWith("\"\r"));
  VoucherMonth back;
  EXPECT_EQ(readVoucherMonth(bytes, back).status, Status::Ok);
  // The memo does not come back character for character: the typed quotes return as full-width
  // ones, and the wave dash as the full-width tilde.
  EXPECT_EQ(back.day(2)->vouchers[0].memo, QStringLiteral("＂特売＂ ～酒"));
  EXPECT_EQ(back.day(2)->vouchers[0].tax, quoted.day(2)->vouchers[0].tax) << "the values after the memo stay in place";
}

TEST(VoucherFile, RoundTripsByteForByte) {
  struct Case {
    const char* name;
    VoucherMonth month;
  };
  VoucherMonth full;  // 401 vouchers on one day, the other days a few each
  for (int n = 0; n < kMaxVouchersPerDay; ++n) full.day(15)->vouchers.push_back(sample(n));
  // The other days get 0 to 3 vouchers. Stepping the number by 10 per day keeps them distinct,
  // such as 1310 to 1312 on day 31, so a voucher that lands on the wrong day breaks the
  // comparison.
  for (int d = 1; d <= 31; ++d)
    if (d != 15)
      for (int n = 0; n < d % 4; ++n) full.day(d)->vouchers.push_back(sample(1000 + d * 10 + n));
  VoucherMonth negatives = smallMonth();
  // 0.1 has no exact binary form, so this case also checks that its written text reads back to an
  // equal value.
  negatives.day(1)->vouchers[0] = {4, -1, -2500.75, 0.1, 3, 4, 4, -7, 0, QStringLiteral("本部へ、現金"), 1};
  const Case cases[] = {{"empty month", VoucherMonth{}}, {"small month", smallMonth()},
                        {"401 on a day", full}, {"negative and fractional values", negatives}};
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share this path, so each write after the first also has to replace a longer or
    // shorter file.
    const QString path = dir.filePath(QStringLiteral("20076u.dat"));
    ASSERT_TRUE(writeVoucherMonth(path, c.month));
    const QByteArray bytes = get(path);
    EXPECT_EQ(linesOf(bytes).size(), 31 + 11 * c.month.voucherCount());
    // Starting from a filled month shows that reading replaces the old contents and does not add
    // to them.
    VoucherMonth back = smallMonth();  // a month loaded before
    const ReadResult r = readVoucherMonth(path, back);
    EXPECT_EQ(r.status, Status::Ok) << r.message.toStdString();
    EXPECT_EQ(back, c.month);
    EXPECT_EQ(voucherBytes(back), bytes);
  }
}

// Blocks 2 to 7 came with later versions: a file that ends after one of
// them loads with the rest 0 or empty and writes back whole. One that ends
// inside a block is damaged (no version wrote it), and keeps what it read.
TEST(VoucherFile, OlderFilesEndAfterAnyBlock) {
  const VoucherMonth m = smallMonth();
  const QStringList full = linesOf(voucherBytes(m));
  const int block1 = 31 + 4 * 3;
  struct Case {
    const char* name;
    int lines;
    int subAccounts, memos, exempt, io, kinds, tax;  // values of each block kept
    Status status;
  };
  // Block 1 is 43 lines. The second case keeps 48: block 1, three SubAccountIds and two of three
  // memos. The last keeps 58, which ends block 6 after voucher 1's pair and voucher 2's ToKind.
  const Case cases[] = {
      {"only block 1", block1, 0, 0, 0, 0, 0, 0, Status::Partial},
      {"cut inside block 3", block1 + 3 + 2, 3, 2, 0, 0, 0, 0, Status::Failed},
      {"after block 6", block1 + 3 * 5 + 3, 3, 3, 3, 3, 6, 0, Status::Partial},
      {"cut between ToKind and FromKind", block1 + 3 * 4 + 3, 3, 3, 3, 3, 3, 0, Status::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VoucherMonth back;
    const ReadResult r = readVoucherMonth(joined(full.mid(0, c.lines)), back);
    EXPECT_EQ(r.status, c.status) << r.message.toStdString();
    EXPECT_TRUE(r.usable());
    // The expected month is the full one with every value past the cut reset; k numbers the
    // vouchers in file order across the days.
    VoucherMonth want = m;
    int k = 0;
    for (VoucherDay& d : want.days)
      for (Voucher& v : d.vouchers) {
        if (k >= c.subAccounts) v.subAccountId = 0;
        if (k >= c.memos) v.memo.clear();
        if (k >= c.exempt) v.taxExempt = 0;
        if (k >= c.io) v.ioKind = 0;
        // Block 6 holds two values per voucher, at 2k and 2k + 1. With 3 kept, voucher 0 has both,
        // voucher 1 keeps ToKind (2 < 3) but loses FromKind, and voucher 2 loses both.
        if (2 * k >= c.kinds) v.toKind = 0;
        if (2 * k + 1 >= c.kinds) v.fromKind = 0;
        if (k >= c.tax) v.tax = 0;
        ++k;
      }
    EXPECT_EQ(back, want);
    EXPECT_EQ(linesOf(voucherBytes(back)).size(), full.size()) << "written back with every block";
  }
}

TEST(VoucherFile, DamagedFilesAndNegativeCounts) {
  const QStringList full = linesOf(voucherBytes(smallMonth()));
  // Takes a line number counted from 1 and changes a copy, so each case has just one damaged line.
  auto with = [&](int line, const char* text) {
    QStringList l = full;
    l[line - 1] = QString::fromLatin1(text);
    return joined(l);
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    int vouchersKept;  // -1: the month is empty
  };
  const Case cases[] = {
      {"a day counts 402", with(1, "402"), -1},
      {"not a number in block 1", with(3, "12円"), -1},
      {"a Long too big for FromId", with(4, "2147483648"), -1},
      {"ends inside block 1", joined(full.mid(0, 20)), -1},
      {"empty file", QByteArray(), -1},
      // Damage after block 1: what was read stays; never written over.
      {"not a number in block 5", with(31 + 12 + 3 + 3 + 3 + 1, "x"), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VoucherMonth back = smallMonth();
    const ReadResult r = readVoucherMonth(c.bytes, back);
    EXPECT_EQ(r.status, Status::Failed);
    if (c.vouchersKept < 0) {
      // Damage in block 1 leaves nothing usable, and the vouchers that were in the month before
      // the call must be gone as well.
      EXPECT_EQ(back, VoucherMonth{});
    } else {
      EXPECT_TRUE(r.usable());
      EXPECT_EQ(back.voucherCount(), c.vouchersKept);
      EXPECT_EQ(back.day(1)->vouchers[0].taxExempt, 1) << "block 4 was read";
      EXPECT_EQ(back.day(1)->vouchers[0].memo, QStringLiteral("備考・仕入れ1"));
      EXPECT_EQ(back.day(1)->vouchers[0].ioKind, 0) << "block 5 stopped at its first value";
    }
  }

  // A negative count is a day without vouchers.
  VoucherMonth back;
  // Day 2 has the negative count. With day 1 before it and 29 zeros after it, the file has its
  // full 31 counts.
  EXPECT_EQ(readVoucherMonth(QByteArray("0\r\n-3\r\n") + QByteArray("0\r\n").repeated(29), back).status, Status::Ok);
  EXPECT_EQ(back, VoucherMonth{});

  // Writing refuses what the file cannot hold; the previous file stays.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("20076u.dat"));
  ASSERT_TRUE(writeVoucherMonth(path, smallMonth()));
  VoucherMonth tooFull;
  tooFull.day(3)->vouchers.resize(kMaxVouchersPerDay + 1);
  VoucherMonth short30;
  short30.days.resize(30);
  EXPECT_FALSE(writeVoucherMonth(path, tooFull));
  EXPECT_FALSE(writeVoucherMonth(path, short30));
  EXPECT_EQ(get(path), voucherBytes(smallMonth()));
  // Days run from 1 to 31; outside that range day() returns null, so a caller with an unchecked
  // day must test the result.
  EXPECT_EQ(VoucherMonth{}.day(0), nullptr);
  EXPECT_EQ(VoucherMonth{}.day(32), nullptr);
}

// Every reader: the first name, else the older name with blanks, else an
// empty month; a file that exists but cannot be read is never lost to an
// automatic write.
TEST(VoucherFile, FirstNameThenOlderName) {
  // The first name writes the month without padding, while the older one pads it to two places
  // with a blank and starts with a blank.
  EXPECT_EQ(voucherFileName(2007, 6), "20076u.dat");
  EXPECT_EQ(voucherFileName(2007, 12), "200712u.dat");
  EXPECT_EQ(olderVoucherFileName(2007, 6), " 2007 6u.dat");

  const QByteArray good = voucherBytes(smallMonth());
  VoucherMonth one;
  one.day(9)->vouchers = {sample(9)};
  const QByteArray older = voucherBytes(one);
  // A count over the limit fails in block 1, so this file yields no vouchers at all.
  const QByteArray broken = QByteArray("402\r\n");
  struct Case {
    const char* name;
    const char* firstName;  // the file's name on disk, or nullptr
    QByteArray first;
    QByteArray second;  // under " 2007 6u.dat", empty: none
    Source source;
    int vouchers;
    bool damaged;
  };
  // The first file holds three vouchers and the older one holds one, so the count shows which was
  // loaded. When the first is damaged and the older is shown, the load still counts as damaged,
  // which blocks automatic writes.
  const Case cases[] = {
      {"no file", nullptr, {}, {}, Source::None, 0, false},
      {"first name", "20076u.dat", good, older, Source::FirstName, 3, false},
      {"first name in other case", "20076U.DAT", good, {}, Source::FirstName, 3, false},
      {"only the older name", nullptr, {}, older, Source::OlderName, 1, false},
      {"first damaged, older shown", "20076u.dat", broken, older, Source::OlderName, 1, true},
      {"first damaged alone", "20076u.dat", broken, {}, Source::None, 0, true},
      {"older damaged", nullptr, {}, broken, Source::None, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    DataFolder folder(dir.path());
    const QString store = QStringLiteral("本店");
    ASSERT_TRUE(folder.ensureDeptFolder(store));
    if (c.firstName) put(folder.deptFolder(store) + "/" + c.firstName, c.first);
    if (!c.second.isEmpty()) put(folder.deptFolder(store) + "/ 2007 6u.dat", c.second);
    VoucherMonth m = smallMonth();
    const MonthFileLoad load = loadVoucherMonth(folder, store, 2007, 6, m);
    EXPECT_EQ(load.source, c.source);
    EXPECT_EQ(m.voucherCount(), c.vouchers);
    EXPECT_EQ(load.damaged(), c.damaged);
    EXPECT_EQ(load.autoWriteAllowed(), !c.damaged);
    // The path is that of the first name even when the vouchers came from the older file, and it
    // keeps the letter case found on disk.
    EXPECT_EQ(QFileInfo(load.path).fileName(), c.firstName ? QString::fromLatin1(c.firstName) : "20076u.dat");
    if (c.damaged) {
      EXPECT_TRUE(load.damageMessage().contains("u.dat")) << load.damageMessage().toStdString();
    }
  }
}

TEST(VoucherFile, DataChecker) {
  // Without this check, the comparisons below could pass with null on both sides.
  ASSERT_NE(findKind(QStringLiteral("voucher")), nullptr);
  for (const char* name : {"200712u.dat", "20076u.dat", " 2007 6u.dat", "20076U.DAT"})
    EXPECT_EQ(kindOfFile(QString::fromLatin1(name), FileKind::Place::Department), findKind("voucher")) << name;

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("20076u.dat"));
  ASSERT_TRUE(writeVoucherMonth(path, smallMonth()));
  auto tool = [](const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
    p.waitForFinished(30000);
    return std::pair{p.exitCode(), p.readAllStandardOutput()};
  };
  const auto [code, dump] = tool({"dump", "voucher", path});
  ASSERT_EQ(code, 0);
  // Qt's JSON conversions return empty values on a missing key or wrong type, so malformed output
  // ends up as a size of 0 in the next check.
  const QJsonArray days = QJsonDocument::fromJson(dump).object().value("content").toObject().value("Days").toArray();
  ASSERT_EQ(days.size(), 31);
  // Days and vouchers count from 0 here, so this is day 1's second voucher, sample(2).
  const QJsonObject second = days.at(0).toObject().value("Vouchers").toArray().at(1).toObject();
  EXPECT_EQ(second.value("ToId").toInt(), 102);
  EXPECT_EQ(second.value("Memo").toString(), QStringLiteral("備考・仕入れ2"));
  EXPECT_EQ(second.value("Tax").toDouble(), 72.25);
  const QString copy = dir.filePath(QStringLiteral("copy.dat"));
  EXPECT_EQ(tool({"roundtrip", "voucher", path, copy}).first, 0);
  EXPECT_EQ(get(copy), get(path));
}
