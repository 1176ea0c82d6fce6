// The root files of the data folder: ID counters and their allotment rules,
// the department list, options, timecard settings, the accounting lists, the
// fee table, the exchange settings, the install information, the child's
// department index and the legacy break table.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/accountlists.h"
#include "files/breaktable.h"
#include "files/childdept.h"
#include "files/cp932.h"
#include "files/dates.h"
#include "files/deptlist.h"
#include "files/exchangesettings.h"
#include "files/idcounters.h"
#include "files/installinfo.h"
#include "files/io.h"
#include "files/kinds.h"
#include "files/options.h"
#include "files/timecardsettings.h"
#include "files/transferfees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <limits>

using namespace kotori::files;
using Status = ReadResult::Status;

namespace {

// One value a line, CR LF after each, CP932.
QByteArray crlf(const QStringList& lines) {
  // An empty list gives an empty byte array, so crlf({}) stands for a file of zero length, not for
  // one blank line. The last value gets its CR LF too, as the byte-for-byte comparisons need.
  QString text;
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return kotori::cp932::encode(text);
}

// The text between the quotes goes in as it is; a quote inside it would not be doubled.
QString q(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The second argument is a count, not an end: numbers(-3, 20) gives -3 to 16.
QStringList numbers(int from, int count) {
  QStringList l;
  for (int i = 0; i < count; ++i) l << QString::number(from + i);
  return l;
}

// A data root in a temporary base folder.
struct Root {
  // Must stay declared before `folder`, which is built from its path. It is also destroyed last,
  // and that removes the whole temporary tree.
  QTemporaryDir base;
  DataFolder folder{base.path()};
  // put() only opens the file and creates no folder, so the data root has to exist before a test
  // writes into it.
  Root() { QDir().mkpath(folder.dataRoot()); }
  QString path(const QString& name) const { return folder.dataRoot() + QLatin1Char('/') + name; }
  // ASSERT_TRUE needs a void function, and a failure here leaves put() alone: the calling test
  // runs on without the file.
  void put(const QString& name, const QByteArray& bytes) const {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A missing file and an empty one both come back as an empty array; has() tells them apart.
  QByteArray get(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool has(const QString& name) const { return QFileInfo::exists(path(name)); }
  // Only files directly in the data root, sorted by name. A folder does not show up here, nor does
  // a file inside one.
  QStringList files() const { return QDir(folder.dataRoot()).entryList(QDir::Files, QDir::Name); }
};

// misena.dat in file order for departments named by `names` (IDs 2, 4, 6,
// ...), every value distinct so that a misplaced value shows.
QStringList misenaLines(const QStringList& names) {
  // The file is a count followed by blocks, each running through all departments before the next
  // begins. One department takes 2 + 6 + 1 + 9 + 28 + 16 = 62 lines, so one gives 63 lines and two
  // give 125. Tests that cut or change lines by index rely on this layout.
  const int n = static_cast<int>(names.size());
  QStringList l{QString::number(n)};
  for (int i = 0; i < n; ++i) l << q(names[i]) << QString::number(2 * (i + 1));
  // Six address lines per department, one department after the other, so a cut can fall in the
  // middle of one department's address.
  for (int i = 0; i < n; ++i)
    for (const char* f : {"北海道", "札幌市", "中央区", "1-2-3", "011-111", "011-222"})
      l << q(QString::fromUtf8(f) + QString::number(i));
  // The postal codes are a block of their own after all the addresses: one line per department.
  for (int i = 0; i < n; ++i) l << q(QStringLiteral("060-000%1").arg(i));
  // Nine lines per department; numbers stand bare and codes are quoted, which keeps leading zeros
  // such as 0501 and 001.
  for (int i = 0; i < n; ++i)
    l << QString::number(i % 4) << q(QStringLiteral("012345678%1").arg(i)) << q(QStringLiteral("ｺﾄﾘｼｮｳｼﾞ"))
      << q(QStringLiteral("北洋銀行")) << q(QStringLiteral("0501")) << q(QStringLiteral("本店")) << q("001")
      << QString::number(1) << q(QStringLiteral("123456%1").arg(i));
  // Four groups of seven lines per department, 28 in all. Both i and t go into the first value, so
  // groups of different departments stay distinguishable.
  for (int i = 0; i < n; ++i)
    for (int t = 0; t < 4; ++t)
      l << q(QStringLiteral("x%1%2").arg(i).arg(t)) << q(QStringLiteral("銀行%1").arg(t)) << q("000" + QString::number(t))
        << q(QStringLiteral("支店%1").arg(t)) << q("10" + QString::number(t)) << QString::number(t % 3)
        << q("765432" + QString::number(t));
  // The last block, 16 item names per department. With a single department it is exactly the last
  // 16 lines of the file.
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 16; ++k) l << q(QStringLiteral("項目%1-%2").arg(i).arg(k));
  return l;
}

}  // namespace

// ---------------------------------------------------------------- every kind

TEST(RootFixtures, EveryKindRoundTripsItsFileByteForByte) {
  // 246 is 6 columns of 41 rows. Whole numbers and halves alternate so that both spellings, such
  // as 3 and 4.5, are tried; halves are exact in binary, so the text can come back unchanged.
  QStringList fees;
  for (int i = 0; i < 246; ++i) fees << (i % 3 == 0 ? QString::number(i) : QString::number(i + 0.5));
  // Kind and file name are separate fields because they need not be spelled alike: the kind
  // kkjikan is looked up here through a file called kkJikan.dat.
  const struct Case {
    const char* kind;
    QString fileName;
    QStringList lines;
  } cases[] = {
      {"ttid", "ttid.dat", numbers(1, 10)},
      {"misena", "misena.dat", misenaLines({QStringLiteral("本店"), QStringLiteral("すすきの店")})},
      {"opt", "opt.dat",
       {"2", "1989", "4", "1", "3", "2019", "10", "1", "10", "1", "1", "17", q("来客数"), q(""), q("組数"), "25"}},
      {"tcdt", "tcdt.dat", numbers(-3, 20) << "2"},
      {"tekiyou", "tekiyou.dat", {"2", q("仕入"), "1", q("雑費"), "16"}},
      {"ty", "ty.dat", {"2", q("電気"), "1", "13", q("水道"), "2", "13"}},
      {"siire", "siire.dat",
       {"2", q("酒屋"), "3", "0", "20", q("八百屋"), "5", "1", "31", "2", "0", "1", "2", "0", "2"}},
      {"kanri", "kanri.dat", {"1", q("店長"), "700"}},
      {"fkts", "fkts.dat", fees},
      {"fcset", "fcset.dat", {q("/media/usb/交換"), "1"}},
      {"abc", "abc.dat", {"39448", "0", "7", "1", "#TRUE#", "#FALSE#"}},
      {"kore", "kore.dat", {"2"}},
      {"kkjikan", "kkJikan.dat", numbers(0, 18)},
  };
  // Both lookups, by kind name and by file name, must end at the same FileKind object, hence the
  // comparison of pointers. rewrite() then reads the bytes and writes them again in memory, with
  // no data root involved.
  for (const Case& c : cases) {
    const FileKind* kind = findKind(QLatin1String(c.kind));
    ASSERT_NE(kind, nullptr) << c.kind;
    EXPECT_EQ(kindOfFile(c.fileName, FileKind::Place::Root), kind) << c.kind;
    const QByteArray bytes = crlf(c.lines);
    QByteArray again;
    const ReadResult r = kind->rewrite(bytes, &again);
    EXPECT_EQ(r.status, Status::Ok) << c.kind << ": " << r.message.toStdString();
    EXPECT_EQ(again, bytes) << c.kind;
  }
}

// A damaged file of each kind gives the reader's own result, never more than
// that: strict files fail, tolerant ones end early with what was read.
TEST(RootFixtures, EveryKindReportsADamagedFile) {
  // One value fewer than the 246 the fee table needs.
  QStringList fees;
  for (int i = 0; i < 245; ++i) fees << "0";
  // Partial and Failed are told apart by where a file ends. The siire case with one supplier's
  // four first values stops at the end of a block and is Partial; with one value less it stops
  // inside the block and is Failed. A value of the wrong type is Failed as well. For opt, the
  // count 1002 fails here because no periods follow it.
  const struct Case {
    const char* kind;
    QStringList lines;
    Status expected;
  } cases[] = {
      {"ttid", {"1", "2", "x"}, Status::Failed},
      {"ttid", {"1", "2"}, Status::Partial},
      {"misena", {"302"}, Status::Failed},
      {"misena", {"1", q("本店"), q("二")}, Status::Failed},  // a text where the ID belongs
      {"opt", {"1002"}, Status::Failed},
      {"opt", {"1", "2000", "1"}, Status::Failed},
      {"opt", {"1", "2000", "1", "1", "5"}, Status::Partial},
      {"tcdt", numbers(0, 20), Status::Failed},
      {"tekiyou", {"2", q("仕入"), "1"}, Status::Failed},
      {"tekiyou", {"2002"}, Status::Failed},
      {"ty", {"1", q("電気"), "1", q("x")}, Status::Failed},
      {"siire", {"1", q("酒屋"), "3", "0"}, Status::Failed},
      {"siire", {"1", q("酒屋"), "3", "0", "20"}, Status::Partial},
      {"kanri", {"302"}, Status::Failed},
      {"fkts", fees, Status::Failed},
      {"fcset", {q("/media/usb")}, Status::Failed},
      {"abc", {q("x")}, Status::Failed},
      {"abc", {"39448", "0"}, Status::Partial},
      {"kore", {q("二")}, Status::Failed},
      {"kkjikan", numbers(0, 12), Status::Failed},
  };
  // Only the status matters here, so dump() gets no place to put its text. The lines are joined
  // into the failure message because one kind has several cases.
  for (const Case& c : cases) {
    const FileKind* kind = findKind(QLatin1String(c.kind));
    ASSERT_NE(kind, nullptr) << c.kind;
    EXPECT_EQ(kind->dump(crlf(c.lines), nullptr).status, c.expected) << c.kind << " " << c.lines.join(' ').toStdString();
  }
}

// A list beyond its file's capacity is refused instead of being written as a
// file that would not read back; the file on disk stays as it was.
TEST(RootFixtures, ListsBeyondTheirCapacityAreNotWritten) {
  // Each entry fills a list with default records; their contents play no part, only their number
  // does. For the department list 302 is exactly one too many, as the write of 301 at the end of
  // this test shows.
  const struct Case {
    const char* file;
    std::function<WriteResult(const DataFolder&)> write;
  } cases[] = {
      {"misena.dat",
       [](const DataFolder& f) {
         DeptList l;
         l.records.resize(302);
         return writeDeptList(f, l);
       }},
      {"opt.dat",
       [](const DataFolder& f) {
         OptionSet o;
         o.taxPeriods.resize(1002);
         return writeOptions(f, o);
       }},
      {"tekiyou.dat",
       [](const DataFolder& f) {
         AccountTitleList l;
         l.titles.resize(2002);
         return writeAccountTitles(f, l);
       }},
      {"ty.dat",
       [](const DataFolder& f) {
         SubAccountList l;
         l.subAccounts.resize(2002);
         return writeSubAccounts(f, l);
       }},
      {"siire.dat",
       [](const DataFolder& f) {
         SupplierList l;
         l.suppliers.resize(502);
         return writeSuppliers(f, l);
       }},
      {"kanri.dat",
       [](const DataFolder& f) {
         ManagerList l;
         l.managers.resize(302);
         return writeManagers(f, l);
       }},
  };
  // The file holds a valid "0" beforehand. If a writer opened or truncated it before checking the
  // size, the comparison with the old bytes would fail even though the write reported an error.
  for (const Case& c : cases) {
    Root root;
    root.put(c.file, crlf({"0"}));
    const WriteResult w = c.write(root.folder);
    EXPECT_FALSE(w.ok) << c.file;
    EXPECT_FALSE(w.message.isEmpty()) << c.file;
    EXPECT_EQ(root.get(c.file), crlf({"0"})) << c.file;
  }

  // At the capacity the file is written and reads back whole.
  Root root;
  // 301 records have the indexes 0 to 300. Only `records` is filled, without a call to
  // buildSharedLists(), since the writer is expected to work from the records. Status Ok on the
  // way back means that no block was missing.
  DeptList full;
  full.records.resize(301);
  for (std::size_t i = 0; i < full.records.size(); ++i) full.records[i].name = QStringLiteral("店%1").arg(i);
  ASSERT_TRUE(writeDeptList(root.folder, full).ok);
  DeptList back;
  EXPECT_EQ(readDeptList(root.folder, back).status, Status::Ok);
  EXPECT_EQ(back.count(), 301);
}

// ---------------------------------------------------------------- ttid.dat

TEST(RootIdCounters, AllotmentRules) {
  using Rule = std::optional<std::int32_t> (*)(std::int32_t&, std::int32_t);
  // What the cases pin down: allotAboveLargest goes 2 above the larger of counter and largest ID
  // in use (20 and 16 give 22). allotPlain goes 1 above it (0 and 7 give 8), and so does
  // allotKindId except that it steps over 9999. allotEmployeeId adds 2 to a live counter (5 gives
  // 7), but after a lost counter the result is 1 above the largest ID (0 and 5 give 6).
  const struct Case {
    const char* what;
    Rule rule;
    std::int32_t counter, largest, id;
  } cases[] = {
      {"departments 2, 4, 6, counter 6", &allotAboveLargest, 6, 6, 8},
      {"departments 2, 4, 6, counter lost", &allotAboveLargest, 0, 6, 8},
      {"first account title after the defaults", &allotAboveLargest, 20, 16, 22},
      {"empty list, fresh counter", &allotAboveLargest, 0, 0, 2},
      {"employees 1, 3, 5, counter 5", &allotEmployeeId, 5, 5, 7},
      {"employees 1, 3, 5, counter lost", &allotEmployeeId, 0, 5, 6},
      {"work kind, counter 10", &allotPlain, 10, 0, 11},
      {"work kind, counter above the list", &allotPlain, 10, 7, 11},
      {"work kind, counter lost, kinds up to 7 in use", &allotPlain, 0, 7, 8},
      {"kind ID, counter 10", &allotKindId, 10, 0, 11},
      {"kind ID, 9999 is reserved: counter 9998", &allotKindId, 9998, 0, 10000},
      {"kind ID, 9999 is reserved: kinds up to 9998 in use", &allotKindId, 0, 9998, 10000},
      {"kind ID, counter past the reserved ID", &allotKindId, 9999, 0, 10000},
  };
  for (const Case& c : cases) {
    // The rule changes the counter through a reference, so each case works on a copy. Result and
    // counter must agree, otherwise the next allotment would start from the wrong ID.
    std::int32_t counter = c.counter;
    EXPECT_EQ(c.rule(counter, c.largest), c.id) << c.what;
    EXPECT_EQ(counter, c.id) << c.what << ": the counter holds the last ID handed out";
  }

  // An ID that would not fit a Long is refused and the counter stays.
  for (Rule rule : {Rule(&allotAboveLargest), Rule(&allotEmployeeId), Rule(&allotPlain), Rule(&allotKindId)}) {
    std::int32_t counter = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(rule(counter, 0).has_value());
    EXPECT_EQ(counter, std::numeric_limits<std::int32_t>::max());
  }

  // The largest ID stands in the middle, so taking the first or the last one would be noticed. An
  // empty list gives 0, the same as a fresh counter, and from there allotAboveLargest hands out 2.
  const std::int32_t ids[] = {2, 6, 4};
  EXPECT_EQ(largestId(ids), 6);
  EXPECT_EQ(largestId({}), 0);
}

TEST(RootIdCounters, ShortOrDamagedFileKeepsTheRestAndMissingFileChangesNothing) {
  Root root;
  IdCounters counters;
  // Values that differ from the defaults, so that a reader which resets the counters before
  // reading would be caught.
  counters.kind = 99;
  counters.deptMenu = 98;
  EXPECT_EQ(readIdCounters(root.folder, counters).status, Status::Missing);
  EXPECT_EQ(counters.kind, 99);

  root.put("ttid.dat", crlf({"12", "0", "abc", "31"}));
  const ReadResult r = readIdCounters(root.folder, counters);
  EXPECT_EQ(r.status, Status::Failed);  // damaged: the value after the bad line must not be lost
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(counters.employee, 12);
  EXPECT_EQ(counters.kind, 99);
  EXPECT_EQ(counters.deptMenu, 98);

  // A direct write stores all counters as they now are in memory, whatever the last read returned.
  // The reader then finds a complete file and gives Ok.
  ASSERT_TRUE(writeIdCounters(root.folder, counters).ok);
  IdCounters back;
  EXPECT_EQ(readIdCounters(root.folder, back).status, Status::Ok);
  EXPECT_EQ(back, counters);
}

// Parent and child may both have handed out IDs since their last exchange. Taking the larger value
// keeps either side's IDs from being given out a second time. The comparison runs counter by
// counter: here `employee` comes from the child (45 over 40) and `kind` from the parent (9 over
// 3).
TEST(RootIdCounters, ImportKeepsTheLargerOfEachCounter) {
  IdCounters parent, child;
  parent.employee = 40;
  child.employee = 45;
  parent.kind = 9;
  child.kind = 3;
  const IdCounters merged = largerCounters(parent, child);
  EXPECT_EQ(merged.employee, 45);
  EXPECT_EQ(merged.kind, 9);
}

// ---------------------------------------------------------------- misena.dat

TEST(RootDeptList, OlderFileWithOnlyTheFirstBlockLoadsWithDefaultPayItems) {
  Root root;
  // The file stops exactly after the name and ID pairs, which is a permitted end: the status is
  // Partial rather than Failed.
  root.put("misena.dat", crlf({"2", q("本店"), "2", q("すすきの店"), "4"}));
  DeptList list;
  const ReadResult r = readDeptList(root.folder, list);
  EXPECT_EQ(r.status, Status::Partial);
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.names, QStringList({"本店", "すすきの店"}));
  EXPECT_EQ(list.ids, (std::vector<std::int32_t>{2, 4}));
  // Eleven defaults for sixteen places: items 0 to 10 have one, items 11 to 15 stay empty.
  const QStringList defaults = {"手当て1", "手当て2", "手当て3", "控除1", "控除2", "控除3",
                                "控除4",   "健康保険", "年金",    "年金基金", "労働保険"};
  // The default has to reach both payItemName() and the record itself, because a later save writes
  // what the record holds.
  for (int i = 0; i < 2; ++i) {
    const DeptRecord& d = list.records[static_cast<std::size_t>(i)];
    EXPECT_TRUE(d.prefecture.isEmpty() && d.zip.isEmpty() && d.bankCode.isEmpty());
    EXPECT_EQ(d.transferKind, 0);
    for (int k = 0; k < 16; ++k) {
      const QString expected = k < 11 ? defaults[k] : QString();
      EXPECT_EQ(list.payItemName(i, k), expected) << i << " " << k;
      EXPECT_EQ(d.payItemNames[static_cast<std::size_t>(k)], expected) << "the record takes the default too";
    }
  }
  EXPECT_TRUE(list.refusedNames.isEmpty());
  EXPECT_EQ(root.files(), QStringList{"misena.dat"}) << "reading writes nothing";
}

TEST(RootDeptList, EmptyPayItemComesBackAsItsDefaultAndTheNextSaveWritesIt) {
  Root root;
  QStringList lines = misenaLines({QStringLiteral("本店")});
  // With one department the file has 63 lines, so item 0 is at index 47. The two emptied lines are
  // item 2, which has a default, and item 12, which has none.
  const int item0 = static_cast<int>(lines.size()) - 16;
  lines[item0 + 2] = q("");
  lines[item0 + 12] = q("");
  root.put("misena.dat", crlf(lines));

  DeptList list;
  ASSERT_EQ(readDeptList(root.folder, list).status, Status::Ok);
  // An empty name gives way to the default, a name that is set stays, and an item without a
  // default stays empty. An index beyond the departments gives an empty string instead of reading
  // past the end.
  EXPECT_EQ(list.payItemName(0, 2), QStringLiteral("手当て3"));
  EXPECT_EQ(list.payItemName(0, 12), QString());
  EXPECT_EQ(list.payItemName(0, 3), QStringLiteral("項目0-3"));
  EXPECT_EQ(list.payItemName(1, 0), QString()) << "outside the list";

  // The default was filled in while reading, so the save turns the empty item 2 into 手当て3. Item 12
  // remains an empty text and all other lines are unchanged, which is why only one expected line
  // is altered.
  ASSERT_TRUE(writeDeptList(root.folder, list).ok);
  lines[item0 + 2] = q("手当て3");
  EXPECT_EQ(root.get("misena.dat"), crlf(lines));
}

TEST(RootDeptList, DamagedFirstBlockFailsAndLeavesTheListAsItWas) {
  QStringList cut = misenaLines({QStringLiteral("本店"), QStringLiteral("支店")});
  // These are the count, the first pair and the second name; the second ID is missing, so the cut
  // falls inside a pair.
  cut = cut.mid(0, 4);  // count 2, but only one name and ID
  // The 302 pairs are really there, so this case can fail only because of the count and not
  // because the file is too short.
  QStringList over{"302"};
  for (int i = 0; i < 302; ++i) over << q(QStringLiteral("店%1").arg(i)) << QString::number(i);
  // An empty file counts as damaged, unlike a missing one: not even the department count can be
  // read from it.
  const struct Case {
    const char* what;
    QStringList lines;
  } cases[] = {
      {"302 departments counted", over},
      {"a text where the ID belongs", {"1", q("本店"), q("二")}},
      {"block 1 cut short", cut},
      {"empty file", {}},
  };
  for (const Case& c : cases) {
    Root root;
    const QByteArray bytes = crlf(c.lines);
    root.put("misena.dat", bytes);
    DeptList list;
    // A list already in use, as at a second read. `names` is derived from the records by
    // buildSharedLists(), so that call must follow every change of a record's name.
    list.records.resize(1);
    list.records[0].name = QStringLiteral("前の店");
    buildSharedLists(list);
    // The first block is taken over as a whole or not at all. In the second case the name 本店 is
    // readable before the bad ID, yet the old name must still be in the list afterwards.
    const ReadResult r = readDeptList(root.folder, list);
    EXPECT_EQ(r.status, Status::Failed) << c.what;
    EXPECT_FALSE(r.message.isEmpty()) << c.what;
    EXPECT_EQ(list.names, QStringList{"前の店"}) << c.what;
    EXPECT_EQ(root.get("misena.dat"), bytes) << c.what;
  }
}

TEST(RootDeptList, TolerantBlockCutShortKeepsPreviousValuesOfTheRest) {
  Root root;
  QStringList lines = misenaLines({QStringLiteral("本店"), QStringLiteral("支店")});
  // 5 lines are the count and two pairs, 6 the first address and 3 the prefecture, city and town
  // of the second department. The next value would have been a field of the second address.
  lines = lines.mid(0, 5 + 6 + 3);  // block 1, department 0's address, half of department 1's
  root.put("misena.dat", crlf(lines));
  DeptList list;
  // Previous values in two places the cut file does not reach: one in the block that is cut and
  // one in the block after it.
  list.records.resize(2);
  list.records[1].fax = QStringLiteral("前のFAX");
  list.records[1].zip = QStringLiteral("前の郵便番号");
  // No version ends the file inside a block: damaged, what was read kept.
  const ReadResult r = readDeptList(root.folder, list);
  // Failed does not mean that nothing was loaded: usable() is still true because the first block
  // was complete. Callers that only look at the status would throw away a department list that can
  // be worked with.
  EXPECT_EQ(r.status, Status::Failed);
  EXPECT_TRUE(r.usable());
  // 011-222 with the department number 0 appended, so this value comes from the file.
  EXPECT_EQ(list.records[0].fax, QStringLiteral("011-2220"));
  EXPECT_EQ(list.records[1].town, QStringLiteral("中央区1"));
  EXPECT_EQ(list.records[1].fax, QStringLiteral("前のFAX"));
  EXPECT_EQ(list.records[1].zip, QStringLiteral("前の郵便番号"));
  // The pay item block was never reached, but the default names are filled in all the same.
  EXPECT_EQ(list.payItemName(1, 10), QStringLiteral("労働保険"));
}

// A department's name is also the name of its folder, so ../外 would lead out of the data root.
// Such a department keeps its place in the list, because other data refers to departments by
// index; it only gets no folder. Callers of folderOf() must therefore expect an empty path, both
// for a refused name and for an index outside the list.
TEST(RootDeptList, NameThatIsNoFolderNameIsRefusedButKept) {
  Root root;
  const QStringList lines = misenaLines({QStringLiteral("本店"), QStringLiteral("../外"), QStringLiteral("支店")});
  root.put("misena.dat", crlf(lines));
  DeptList list;
  ASSERT_TRUE(readDeptList(root.folder, list).ok());
  EXPECT_EQ(list.refusedNames, QStringList{"../外"});
  EXPECT_TRUE(list.isUsable(0));
  EXPECT_FALSE(list.isUsable(1));
  EXPECT_TRUE(list.isUsable(2));
  EXPECT_EQ(list.folderOf(root.folder, 0), root.folder.dataRoot() + QStringLiteral("/本店"));
  EXPECT_TRUE(list.folderOf(root.folder, 1).isEmpty());
  EXPECT_TRUE(list.folderOf(root.folder, 3).isEmpty());
  EXPECT_EQ(list.names[2], QStringLiteral("支店")) << "later departments keep their indexes";

  ASSERT_TRUE(writeDeptList(root.folder, list).ok);
  EXPECT_EQ(root.get("misena.dat"), crlf(lines)) << "a save writes the refused department back unchanged";
}

// ---------------------------------------------------------------- opt.dat

TEST(RootOptions, MissingFileGetsTheMachinesDefaults) {
  {
    Root root;
    OptionSet o;
    // With false the defaults equal parentDefaultOptions() and end in the divisor 20; with true
    // the second block expects the same lines ending in 0.
    const DefaultsResult d = loadOptionsAtStart(root.folder, false, o);
    EXPECT_EQ(d.read.status, Status::Missing);
    EXPECT_TRUE(d.wroteDefaults && d.write.ok && d.ok());
    // The rates of the law with their dates.
    EXPECT_EQ(root.get("opt.dat"), crlf({"4", "1989", "4", "1", "3", "1997", "4", "1", "5", "2014", "4", "1", "8", "2019",
                                         "10", "1", "10", "0", "0", "0", q(""), q(""), q(""), "20"}));
    EXPECT_EQ(o, parentDefaultOptions());
  }
  {
    Root root;
    OptionSet o;
    EXPECT_TRUE(loadOptionsAtStart(root.folder, true, o).wroteDefaults);
    EXPECT_EQ(root.get("opt.dat"), crlf({"4", "1989", "4", "1", "3", "1997", "4", "1", "5", "2014", "4", "1", "8", "2019",
                                         "10", "1", "10", "0", "0", "0", q(""), q(""), q(""), "0"}));
    EXPECT_EQ(o.taxPeriods, lawTaxPeriods());
  }
}

TEST(RootOptions, EarlyEndKeepsWhatWasReadAndSetsTheDivisorTo20) {
  // More periods than the list can hold, followed by a complete tail. Year and rate depend on i so
  // that each kept period can be recognised: i = 1000 gives the year 2000 and the rate 0. The tail
  // carries values (1, 9, 30) that must not appear in the result.
  QStringList overfull{"1002"};
  for (int i = 0; i < 1002; ++i) overfull << QString::number(1000 + i) << "1" << "1" << QString::number(i % 50);
  overfull << "1" << "1" << "9" << q("a") << q("b") << q("c") << "30";
  // Expected state after the read. -1 marks a value that must still be as the test set it; the
  // status is Partial unless a case names another.
  const struct Case {
    const char* what;
    QStringList lines;
    std::size_t periods;
    std::int16_t rounding;  // -1: as before the read
    std::int16_t startHour;
    Status status = Status::Partial;
  } cases[] = {
      {"ends after the tax periods", {"1", "2000", "1", "1", "5"}, 1, -1, -1},
      {"a text where the start hour belongs", {"1", "2000", "1", "1", "5", "1", "0", q("九"), q("x")}, 1, 1, -1,
       Status::Failed},
      {"1002 periods counted", overfull, 1001, -1, -1},
      {"empty file", {}, 3, -1, -1, Status::Failed},
      {"cut inside the tax periods", {"2", "2000", "1", "1", "5", "2019"}, 2, -1, -1, Status::Failed},
  };
  for (const Case& c : cases) {
    Root root;
    const QByteArray bytes = crlf(c.lines);
    root.put("opt.dat", bytes);
    // Every preset differs from what a file or a default would give, so the checks show where each
    // value came from. The three periods tell an untouched list from a resized one: an empty file
    // leaves 3, while a file that counts 2 and is cut in the second leaves 2.
    OptionSet o;
    o.taxPeriods.resize(3, TaxPeriod{1, 1, 1, 1});
    o.taxRounding = -1;
    o.hourlyStartHour = -1;
    o.reportItemNames[2] = QStringLiteral("前");
    o.wageDivisorDays = 31;
    const DefaultsResult d = loadOptionsAtStart(root.folder, false, o);
    EXPECT_EQ(d.read.status, c.status) << c.what;
    // Defaults are written only for a missing file. A damaged one stays on disk byte for byte, so
    // its contents are not lost.
    EXPECT_FALSE(d.wroteDefaults) << c.what;
    EXPECT_EQ(root.get("opt.dat"), bytes) << c.what << ": not rewritten";
    // Whatever the place of the early end, the divisor becomes 20: neither the 31 set before nor
    // the 30 in the overfull file's tail survives.
    EXPECT_EQ(o.wageDivisorDays, 20) << c.what;
    EXPECT_EQ(o.taxPeriods.size(), c.periods) << c.what;
    EXPECT_EQ(o.taxRounding, c.rounding) << c.what;
    EXPECT_EQ(o.hourlyStartHour, c.startHour) << c.what;
    EXPECT_EQ(o.reportItemNames[2], QStringLiteral("前")) << c.what;
  }

  // The overfull file gives its first 1001 periods, the last one read included.
  Root root;
  // Periods 0 to 1000 are kept and the one at index 1001 is dropped. Index 999 has the year 1999
  // and the rate 999 % 50 = 49.
  root.put("opt.dat", crlf(overfull));
  OptionSet o;
  ASSERT_EQ(readOptions(root.folder, o).status, Status::Partial);
  ASSERT_EQ(o.taxPeriods.size(), 1001u);
  EXPECT_EQ(o.taxPeriods[1000], (TaxPeriod{2000, 1, 1, 0}));
  EXPECT_EQ(o.taxPeriods[999], (TaxPeriod{1999, 1, 1, 49}));
}

TEST(RootOptions, FileThatCannotBeReadIsNotReplaced) {
  Root root;
  // A folder under the file's name makes opening fail on any platform, without changing
  // permissions. The reader has to report this as Failed and not as Missing, since Missing would
  // lead to defaults being written.
  ASSERT_TRUE(QDir().mkpath(root.path("opt.dat")));  // exists, but is no file
  OptionSet o;
  const DefaultsResult d = loadOptionsAtStart(root.folder, false, o);
  EXPECT_EQ(d.read.status, Status::Failed);
  EXPECT_FALSE(d.wroteDefaults);
  EXPECT_FALSE(d.ok());
  EXPECT_TRUE(QFileInfo(root.path("opt.dat")).isDir());
  // No defaults in memory either: the caller gets the set as it was passed in.
  EXPECT_TRUE(o.taxPeriods.empty());
}

TEST(RootOptions, CompleteFileSetsTheDivisorFromTheFile) {
  Root root;
  // The divisor is 25 so that it cannot be confused with the 20 that an incomplete file leaves
  // behind.
  const QByteArray bytes = crlf({"1", "2019", "10", "1", "10", "1", "0", "17", q("来客数"), q(""), q(""), "25"});
  root.put("opt.dat", bytes);
  OptionSet o;
  ASSERT_EQ(readOptions(root.folder, o).status, Status::Ok);
  EXPECT_EQ(o.wageDivisorDays, 25);
  EXPECT_EQ(o.taxPeriods, (std::vector<TaxPeriod>{{2019, 10, 1, 10}}));
  EXPECT_EQ(o.reportItemNames[0], QStringLiteral("来客数"));
  ASSERT_TRUE(writeOptions(root.folder, o).ok);
  EXPECT_EQ(root.get("opt.dat"), bytes);
}

// ---------------------------------------------------------------- tcdt.dat

TEST(RootTimecard, OnlyTheLegacyValuesLeaveTheRoundingAndFail) {
  Root root;
  // Twenty legacy values without the rounding, which would be the 21st line.
  root.put("tcdt.dat", crlf(numbers(1, 20)));
  TimecardSettings s;
  EXPECT_EQ(readTimecardSettings(root.folder, s).status, Status::Failed);
  EXPECT_EQ(s.timeRounding, 0);
  EXPECT_EQ(s.legacyTable[19], 20) << "the values read before the failure stay";

  root.put("tcdt.dat", crlf(numbers(1, 20) << "2"));
  EXPECT_EQ(readTimecardSettings(root.folder, s).status, Status::Ok);
  EXPECT_EQ(static_cast<RoundingMode>(s.timeRounding), RoundingMode::HalfHour);
  // The same `s` is read into three times. This value and the rounding 2 from the complete file
  // must outlive the next, damaged read, which has only five good lines: index 4 becomes 5, index
  // 5 is where the text stands.
  s.legacyTable[5] = 77;
  root.put("tcdt.dat", crlf(numbers(1, 5) << q("x")));
  EXPECT_EQ(readTimecardSettings(root.folder, s).status, Status::Failed);
  EXPECT_EQ(s.legacyTable[4], 5);
  EXPECT_EQ(s.legacyTable[5], 77) << "the rest keep their previous contents";
  EXPECT_EQ(s.timeRounding, 2);
}

// ---------------------------------------------------------------- accounting lists

TEST(RootAccountLists, NewDataRootGetsTheDefaultListsAndRaisedCounters) {
  Root root;
  AccountTitleList titles;
  SubAccountList subs;
  IdCounters counters;
  // Both loads share one `counters`, and each raises its own counter in it. Because the counters
  // are saved along with the lists, ttid.dat must hold both raised values after the second call.
  const DefaultsResult t = loadAccountTitles(root.folder, titles, counters);
  const DefaultsResult s = loadSubAccounts(root.folder, subs, counters);
  EXPECT_TRUE(t.wroteDefaults && t.ok());
  EXPECT_TRUE(s.wroteDefaults && s.ok());

  QStringList expectTitles{"16"};
  const char* names[] = {"仕入", "売上", "現金", "売掛金", "買掛金", "交通費", "通信費", "給与",
                         "事務用品費", "消耗品費", "交際費", "会議費", "水道光熱費", "賃借料", "リース料", "雑費"};
  // The default titles are numbered 1 to 16 without gaps, unlike IDs allotted later. The counter
  // is set to 20, so the next title gets 22, as the allotment cases show.
  for (int i = 0; i < 16; ++i) expectTitles << q(QString::fromUtf8(names[i])) << QString::number(i + 1);
  EXPECT_EQ(root.get("tekiyou.dat"), crlf(expectTitles));
  // Each entry is a name, its ID and the ID of its parent title: 13 is 水道光熱費 for electricity and
  // water, 8 is 給与 for the two pay entries. The defaults of both lists therefore have to be
  // changed together.
  EXPECT_EQ(root.get("ty.dat"), crlf({"4", q("電気"), "1", "13", q("水道"), "2", "13", q("日払い給料"), "3", "8",
                                      q("体験入店費"), "4", "8"}));
  // The counters on disk must equal those in memory, otherwise IDs could be handed out twice after
  // a restart.
  IdCounters onDisk;
  ASSERT_EQ(readIdCounters(root.folder, onDisk).status, Status::Ok);
  EXPECT_EQ(onDisk.accountTitle, 20);
  EXPECT_EQ(onDisk.subAccount, 10);
  EXPECT_EQ(onDisk, counters);

  // Loading again reads the files and raises nothing.
  AccountTitleList again;
  EXPECT_FALSE(loadAccountTitles(root.folder, again, counters).wroteDefaults);
  EXPECT_EQ(again, titles);
  EXPECT_EQ(counters.accountTitle, 20);
}

TEST(RootAccountLists, ReadableEmptyListIsKeptAndDamagedFilesAreNeverReplaced) {
  // A count of 0 is a list the user emptied, so it must not be filled up with defaults again. The
  // damaged cases must not be either, because the write would destroy what is left of the file.
  const struct Case {
    const char* what;
    const char* file;
    QStringList lines;
    Status expected;
  } cases[] = {
      {"a valid empty list", "tekiyou.dat", {"0"}, Status::Ok},
      {"titles cut short", "tekiyou.dat", {"3", q("仕入"), "1", q("売上"), "2"}, Status::Failed},
      {"2002 titles counted", "tekiyou.dat", {"2002"}, Status::Failed},
      {"a text where the parent ID belongs", "ty.dat", {"1", q("電気"), "1", q("十三")}, Status::Failed},
      {"an empty sub-account file", "ty.dat", {}, Status::Failed},
  };
  for (const Case& c : cases) {
    Root root;
    const QByteArray bytes = crlf(c.lines);
    root.put(c.file, bytes);
    AccountTitleList titles;
    SubAccountList subs;
    IdCounters counters;
    // The table mixes two kinds of file, so the file name picks the loader. The list of the other
    // kind stays empty, and the last check relies on that.
    const bool titlesFile = QLatin1String(c.file) == QLatin1String("tekiyou.dat");
    const DefaultsResult d =
        titlesFile ? loadAccountTitles(root.folder, titles, counters) : loadSubAccounts(root.folder, subs, counters);
    EXPECT_EQ(d.read.status, c.expected) << c.what;
    EXPECT_FALSE(d.wroteDefaults) << c.what;
    EXPECT_EQ(root.get(c.file), bytes) << c.what;
    // Without a write of defaults there is no reason to raise a counter, so no ttid.dat may come
    // into being as a side effect.
    EXPECT_EQ(counters, IdCounters{}) << c.what;
    EXPECT_FALSE(root.has("ttid.dat")) << c.what;
    EXPECT_TRUE(titles.titles.empty() && subs.subAccounts.empty()) << c.what;
  }
}

TEST(RootAccountLists, SuppliersFromTheFirstBlockOnly) {
  Root root;
  // Two suppliers with four values each make up the first block; the single 7 after it begins the
  // store block.
  root.put("siire.dat", crlf({"2", q("酒屋"), "3", "0", "20", q("八百屋"), "5", "1", "31", "7"}));
  SupplierList list;
  list.suppliers.resize(2);
  // Values from before the read in fields that the cut file never reaches for the second supplier.
  list.suppliers[1].storeId = 9;
  list.suppliers[1].category = 2;
  // It ends inside the store block, where no version ends it: damaged, with
  // what was read kept.
  const ReadResult cut = readSuppliers(root.folder, list);
  EXPECT_EQ(cut.status, Status::Failed);
  EXPECT_TRUE(cut.usable());
  ASSERT_EQ(list.suppliers.size(), 2u);
  // The 7 arrives as the store ID of the first supplier. The second takes name, ID and the next
  // two numbers from the file but keeps the store 9 and the category 2 from memory.
  EXPECT_EQ(list.suppliers[0], (Supplier{"酒屋", 3, 0, 20, 7, 0, 0}));
  EXPECT_EQ(list.suppliers[1], (Supplier{"八百屋", 5, 1, 31, 9, 0, 2})) << "the rest keep their previous values";

  // This file ends right between the two blocks, so it is Partial, and the fields of the later
  // block stay 0 in a new list.
  SupplierList fresh;
  root.put("siire.dat", crlf({"1", q("酒屋"), "3", "0", "20"}));
  EXPECT_EQ(readSuppliers(root.folder, fresh).status, Status::Partial);
  EXPECT_EQ(fresh.suppliers[0], (Supplier{"酒屋", 3, 0, 20, 0, 0, 0}));
}

TEST(RootAccountLists, ManagersRoundTripAndOverCapacityFails) {
  Root root;
  ManagerList list;
  // One ordinary and one negative number, so the sign has to survive the round trip.
  list.managers = {{QStringLiteral("店長"), 700}, {QStringLiteral("副店長"), -1}};
  ASSERT_TRUE(writeManagers(root.folder, list).ok);
  EXPECT_EQ(root.get("kanri.dat"), crlf({"2", q("店長"), "700", q("副店長"), "-1"}));
  ManagerList back;
  EXPECT_EQ(readManagers(root.folder, back).status, Status::Ok);
  EXPECT_EQ(back, list);

  // `back` still holds the two managers from the first read and must keep them: the count is
  // checked before the list is changed.
  root.put("kanri.dat", crlf({"302"}));
  EXPECT_EQ(readManagers(root.folder, back).status, Status::Failed);
  EXPECT_EQ(back, list);
}

// ---------------------------------------------------------------- fkts.dat

TEST(RootTransferFees, CellsStandColumnByColumn) {
  Root root;
  // A fresh table is written out in full, as 246 lines reading "0" and not "0.0".
  ASSERT_TRUE(writeTransferFees(root.folder, TransferFeeTable{}).ok);
  QStringList zeros;
  for (int i = 0; i < 246; ++i) zeros << "0";
  EXPECT_EQ(root.get("fkts.dat"), crlf(zeros));

  // Each value equals its position in the file, so cell (c, r) must hold 41 * c + r. If rows and
  // columns were exchanged, cell (1, 0) would be 1 instead of 41.
  root.put("fkts.dat", crlf(numbers(0, 246)));
  TransferFeeTable t;
  ASSERT_EQ(readTransferFees(root.folder, t).status, Status::Ok);
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 41; ++r) EXPECT_EQ(t.cell(c, r), float(41 * c + r)) << c << " " << r;
  // Row 11 is 2 * 5 + 1, that is pattern index 2 and bracket 1. Column 1 gives 41 + 11 = 52 and
  // column 4 gives 164 + 11 = 175.
  EXPECT_EQ(t.cell(1, 11), 52.0f) << "bound of パターン3, bracket 1";
  EXPECT_EQ(t.cell(4, 11), 175.0f) << "its other-bank fee";
  // Columns run from 0 to 5 and rows from 0 to 40. Outside that, reading gives no value and
  // writing returns false.
  EXPECT_FALSE(t.cell(6, 0).has_value());
  EXPECT_FALSE(t.cell(0, 41).has_value());
  EXPECT_FALSE(t.setCell(-1, 0, 1));
}

TEST(RootTransferFees, ShortFileFailsKeepingTheValuesRead) {
  Root root;
  const QByteArray bytes = crlf(numbers(0, 245));
  root.put("fkts.dat", bytes);
  TransferFeeTable t;
  // Only the last cell is missing from the file: 245 values fill everything up to column 5, row
  // 39, which holds 5 * 41 + 39 = 244. The -1 shows that the missing cell is left alone and not
  // set to 0.
  t.setCell(5, 40, -1);
  EXPECT_EQ(readTransferFees(root.folder, t).status, Status::Failed);
  EXPECT_EQ(t.cell(5, 39), 244.0f);
  EXPECT_EQ(t.cell(5, 40), -1.0f);
  EXPECT_EQ(root.get("fkts.dat"), bytes);
}

TEST(RootTransferFees, FeeByBracketAndAccountRelation) {
  TransferFeeTable t;
  // A pattern takes five rows, one for each bracket. Column 1 holds the upper bound and columns 2
  // to 4 the fee for the same branch, another branch of the same bank, and another bank.
  auto row = [&t](int pattern, int bracket, float bound, float same, float branch, float other) {
    const int r = pattern * 5 + bracket;
    t.setCell(1, r, bound);
    t.setCell(2, r, same);
    t.setCell(3, r, branch);
    t.setCell(4, r, other);
  };
  // パターン1: one "円未満" bracket and the last row.
  row(0, 0, 30000, 0, 105, 210);
  row(0, 4, 0, 105, 210, 420);
  // パターン2: four brackets.
  row(1, 0, 10000, 1, 2, 3);
  row(1, 1, 30000, 11, 12, 13);
  row(1, 2, 50000, 21, 22, 23);
  row(1, 3, 100000, 31, 32, 33);
  row(1, 4, 5, 41, 42, 43);  // the last row's bound is not read
  const auto other = AccountRelation::OtherBank;
  // The first bracket whose bound lies above the amount decides: 25000 is not below 10000 but
  // below 30000, so bracket 1 gives 13. 100000 is below none of the four bounds and gets 43 from
  // the last row.
  const struct Case {
    int pattern;
    std::int64_t amount;
    AccountRelation relation;
    float fee;
  } cases[] = {
      {0, 20000, other, 210},
      {0, 30000, other, 420},  // equal to the bound is not below it
      {0, 0, AccountRelation::SameBranch, 0},
      {0, 50000, AccountRelation::SameBankOtherBranch, 210},
      {1, 9999, other, 3},
      {1, 25000, other, 13},
      {1, 99999, other, 33},
      {1, 100000, other, 43},
      {1, 2000000, AccountRelation::SameBranch, 41},
      {6, 1000, other, 0},  // an empty pattern costs nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(transferFee(t, c.pattern, c.amount, c.relation), c.fee) << c.pattern << " " << c.amount;
  // Pattern 7 would begin at row 35, which still lies inside the table, so the pattern number
  // itself has to be checked and not only the cell.
  EXPECT_FALSE(transferFee(t, 7, 1000, other).has_value());
  EXPECT_FALSE(transferFee(t, -1, 1000, other).has_value());

  // The bank decides first: equal branch codes at different banks still mean another bank. Codes
  // are simply compared, so an account without codes is foreign to a department that has them,
  // while two sets of empty codes match.
  const struct RelationCase {
    const char *deptBank, *deptBranch, *bank, *branch;
    AccountRelation relation;
  } relations[] = {
      {"0501", "001", "0501", "001", AccountRelation::SameBranch},
      {"0501", "001", "0501", "002", AccountRelation::SameBankOtherBranch},
      {"0501", "001", "0005", "001", AccountRelation::OtherBank},
      {"0501", "001", "", "", AccountRelation::OtherBank},
      {"", "", "", "", AccountRelation::SameBranch},
  };
  for (const RelationCase& c : relations)
    EXPECT_EQ(accountRelation(c.deptBank, c.deptBranch, c.bank, c.branch), c.relation) << c.bank << " " << c.branch;
}

// ---------------------------------------------------------------- fcset.dat

TEST(RootExchange, MissingShortAndComplete) {
  // `s` is carried through the whole test: the folder kept from the damaged file is what the save
  // further down writes.
  Root root;
  ExchangeSettings s;
  EXPECT_EQ(readExchangeSettings(root.folder, s).status, Status::Missing);
  EXPECT_EQ(s, ExchangeSettings{}) << "no folder remembered, the box unticked";

  // A text where the tick belongs. The folder on the line before it is already read and stays, the
  // tick keeps its 0.
  root.put("fcset.dat", crlf({q("/media/usb/交換"), q("はい")}));
  EXPECT_EQ(readExchangeSettings(root.folder, s).status, Status::Failed);
  EXPECT_EQ(s.exchangeFolder, QStringLiteral("/media/usb/交換"));
  EXPECT_EQ(s.receiveVouchers, 0);

  s.receiveVouchers = 1;
  ASSERT_TRUE(writeExchangeSettings(root.folder, s).ok);
  EXPECT_EQ(root.get("fcset.dat"), crlf({q("/media/usb/交換"), "1"}));
  ExchangeSettings back;
  EXPECT_EQ(readExchangeSettings(root.folder, back).status, Status::Ok);
  EXPECT_EQ(back, s);
}

// ---------------------------------------------------------------- abc.dat

TEST(RootInstallInfo, FirstLineAloneGivesAParentWithoutPrintOptions) {
  Root root;
  // A file that ends after the date is accepted as Partial. The role then keeps its default, which
  // is not the child.
  root.put("abc.dat", crlf({"39448"}));
  InstallInfo info;
  EXPECT_EQ(readInstallInfo(root.folder, info).status, Status::Partial);
  EXPECT_EQ(info.firstStartDate, 39448);
  EXPECT_FALSE(info.isChildMachine());
  EXPECT_FALSE(info.shiftPrintTimes || info.shiftPrintHalfMonth);

  root.put("abc.dat", crlf({q("きのう"), "0", "0", "1"}));
  InstallInfo unread;
  EXPECT_EQ(readInstallInfo(root.folder, unread).status, Status::Failed);
  EXPECT_EQ(unread, InstallInfo{});

  // The expected lines show the order: date, a number not set here, reserved integer, role, then
  // the two print options as #TRUE# or #FALSE#. 1 January 2008 is day 39448 in OLE date counting.
  // The print options differ from each other so that swapping them would show.
  InstallInfo child;
  child.firstStartDate = kotori::oleDate(QDate(2008, 1, 1));
  child.reservedInteger = 7;
  child.machineRole = static_cast<std::int16_t>(MachineRole::Child);
  child.shiftPrintHalfMonth = true;
  ASSERT_TRUE(writeInstallInfo(root.folder, child).ok);
  EXPECT_EQ(root.get("abc.dat"), crlf({"39448", "0", "7", "1", "#FALSE#", "#TRUE#"}));
  InstallInfo back;
  EXPECT_EQ(readInstallInfo(root.folder, back).status, Status::Ok);
  EXPECT_TRUE(back.isChildMachine());
  EXPECT_EQ(back, child);
}

// ---------------------------------------------------------------- kore.dat

TEST(RootChildDept, IndexIsCheckedAgainstTheDepartmentList) {
  DeptList depts;
  // Three departments with an unusable one in the middle. It still takes up index 1, so the last
  // one is reached with 2.
  depts.records.resize(3);
  depts.records[0].name = QStringLiteral("本店");
  depts.records[1].name = QStringLiteral("a:b");
  depts.records[2].name = QStringLiteral("すすきの店");
  buildSharedLists(depts);
  const struct Case {
    // The optional separates a missing file from an empty one: an empty list writes a file of zero
    // length, which is Failed, while no value writes nothing and gives Missing.
    std::optional<QStringList> lines;  // nothing: no kore.dat
    Status expected;
    std::int32_t index;  // after the read; 9 is the value before it
  } cases[] = {
      {QStringList{"2"}, Status::Ok, 2},
      {QStringList{"0"}, Status::Ok, 0},
      {QStringList{"3"}, Status::Failed, 9},
      {QStringList{"-1"}, Status::Failed, 9},
      {QStringList{"1"}, Status::Failed, 9},  // a department without a valid folder name
      {QStringList{q("三")}, Status::Failed, 9},
      {QStringList{}, Status::Failed, 9},
      {std::nullopt, Status::Missing, 9},
  };
  for (const Case& c : cases) {
    Root root;
    if (c.lines) root.put("kore.dat", crlf(*c.lines));
    // 9 lies outside the three departments, so it cannot be mistaken for a result. An index that
    // is refused must not get into `index`, not even together with a Failed status.
    ChildDeptIndex index{9};
    const ReadResult r = readChildDeptIndex(root.folder, depts, index);
    const QString what = c.lines ? c.lines->join(' ') : QStringLiteral("missing");
    EXPECT_EQ(r.status, c.expected) << what.toStdString();
    EXPECT_EQ(index.deptIndex, c.index) << what.toStdString();
    if (r.status == Status::Failed) {
      EXPECT_FALSE(r.message.isEmpty());
    }
  }

  Root root;
  ASSERT_TRUE(writeChildDeptIndex(root.folder, ChildDeptIndex{2}).ok);
  EXPECT_EQ(root.get("kore.dat"), crlf({"2"}));
}

// A child serving 駅前店 writes into no other department's folder, whatever
// the case of the path; a folder that only begins with a department's name,
// the data root and its own folder stay writable.
TEST(RootChildDept, TheFenceKeepsOtherDepartmentsFolders) {
  Root root;
  DeptList depts;
  depts.records.resize(4);
  depts.records[0].name = QStringLiteral("Honten");
  depts.records[1].name = QStringLiteral("a:b");
  depts.records[2].name = QStringLiteral("駅前店");
  depts.records[3].name = QStringLiteral("honten2");
  buildSharedLists(depts);
  // The list leaves out index 2, the child's own department, and index 1, whose name gives no
  // folder that could be protected.
  const QStringList others = otherDeptFolders(root.folder, depts, 2);
  EXPECT_EQ(others, (QStringList{root.folder.deptFolder("Honten"), root.folder.deptFolder("honten2")}));
  // The fence is set by a free function and is not part of Root, so it does not end with the
  // temporary folder. It has to be cleared before the test is over.
  setFencedFolders(others);
  const struct Case {
    const char* path;  // inside the data root
    bool fenced;
  } cases[] = {
      {"Honten/kesan.dat", true}, {"HONTEN/meibo.dat", true}, {"Honten", true},         {"honten2/sif20076.dat", true},
      {"Honten3/x.dat", false},   {"駅前店/kesan.dat", false}, {"misena.dat", false}, {"Honten/../駅前店/x.dat", false},
  };
  for (const Case& c : cases) {
    const QString path = root.path(QString::fromUtf8(c.path));
    EXPECT_EQ(isFenced(path), c.fenced) << c.path;
    // The parent folder is created first, so that a missing folder cannot be the cause when a
    // write is refused.
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_EQ(writeBytes(path, "1\r\n").ok, !c.fenced) << c.path;
  }
  EXPECT_FALSE(QFileInfo::exists(root.path("Honten/kesan.dat")));
  // Refused although the folder already exists by now, created by the mkpath() above: the fence
  // counts, not the state of the disk.
  EXPECT_FALSE(root.folder.ensureDeptFolder("honten2"));
  EXPECT_TRUE(root.folder.ensureDeptFolder("駅前店"));
  // An empty list lifts the fence. The same two calls that were refused before now succeed, which
  // shows that nothing else had blocked them.
  setFencedFolders({});
  EXPECT_TRUE(writeBytes(root.path("Honten/kesan.dat"), "1\r\n").ok);
  EXPECT_TRUE(root.folder.ensureDeptFolder("honten2"));
}

// ---------------------------------------------------------------- kkjikan.dat

TEST(RootBreakTable, ShortFileReplacesTheRowsReadAndFails) {
  Root root;
  // 12 of 18 values, that is four complete rows of three. Rows 0 to 3 are replaced, rows 4 and 5
  // keep the 9s.
  root.put("kkjikan.dat", crlf(numbers(1, 12)));
  BreakTable t;
  for (BreakRule& r : t.rules) r = {9, 9, 9};
  EXPECT_EQ(readBreakTable(root.folder, t).status, Status::Failed);
  EXPECT_EQ(t.rules[0], (BreakRule{1, 2, 3}));
  EXPECT_EQ(t.rules[3], (BreakRule{10, 11, 12}));
  EXPECT_EQ(t.rules[4], (BreakRule{9, 9, 9}));
  EXPECT_EQ(t.rules[5], (BreakRule{9, 9, 9}));
}

TEST(RootBreakTable, EitherSpellingIsReadAndASaveKeepsOneFile) {
  Root root;
  // The spelling with a capital J. The save has to find this file and write to it; a second file
  // in lower case would leave two tables that contradict each other.
  root.put("kkJikan.dat", crlf(numbers(1, 18)));
  BreakTable t;
  ASSERT_EQ(readBreakTable(root.folder, t).status, Status::Ok);
  EXPECT_EQ(t.rules[5], (BreakRule{16, 17, 18}));
  t.rules[0].breakMinutes = 45;
  ASSERT_TRUE(writeBreakTable(root.folder, t).ok);
  EXPECT_EQ(root.files(), QStringList{"kkJikan.dat"});
  QStringList expected = numbers(1, 18);
  // Index 2 is the third value of the first rule, where breakMinutes is stored.
  expected[2] = "45";
  EXPECT_EQ(root.get("kkJikan.dat"), crlf(expected));

  // With no file to follow, the save uses the lower-case name.
  Root fresh;
  ASSERT_TRUE(writeBreakTable(fresh.folder, BreakTable{}).ok);
  EXPECT_EQ(fresh.files(), QStringList{"kkjikan.dat"});
}

// Writing the default account lists raises the counters; a damaged
// ttid.dat is not rewritten by it (its counters after the bad line would be
// stored as 0), a short one of an older version is.
TEST(RootAccountLists, DefaultListsNeverRewriteADamagedIdFile) {
  const struct {
    QStringList ttid;
    bool rewritten;
  } cases[] = {
      {{"12", "x", "3", "40", "5", "6", "7", "8", "9", "10"}, false},
      {{"12", "0", "3"}, true},
  };
  for (const auto& c : cases) {
    Root root;
    const QByteArray before = crlf(c.ttid);
    root.put("ttid.dat", before);
    IdCounters counters;
    // The counters are read before the titles are loaded. tekiyou.dat does not exist in this root,
    // so the load writes the default list and raises the account title counter in both cases.
    EXPECT_EQ(readIdCounters(root.folder, counters).status, c.rewritten ? Status::Partial : Status::Failed);
    AccountTitleList titles;
    const DefaultsResult d = loadAccountTitles(root.folder, titles, counters);
    EXPECT_TRUE(d.wroteDefaults);
    EXPECT_EQ(titles, defaultAccountTitles());
    EXPECT_EQ(counters.accountTitle, 20);  // raised in memory in both cases
    EXPECT_EQ(root.get("ttid.dat") != before, c.rewritten) << c.ttid.join(' ').toStdString();
  }
}
