// The work-rule files of a department: each round-trips byte for byte, and
// each reader's older layouts and damage load as they must.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/closingdays.h"
#include "files/cp932.h"
#include "files/employmentforms.h"
#include "files/fiscalclosing.h"
#include "files/menus.h"
#include "files/timebands.h"
#include "files/workkinds.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace kotori::files;

namespace {

struct Dept {
  // Declared ahead of folder, which is built from base.path(). Members initialise in declaration
  // order, so swapping the two would read an unconstructed directory. QTemporaryDir deletes the
  // tree again when the Dept goes, so each Dept starts from empty files.
  QTemporaryDir base;
  DataFolder folder{base.path()};
  QString name = QStringLiteral("駅前店");
  Dept() {
    folder.ensureTree();
    folder.ensureDeptFolder(name);
  }
  void put(const QString& file, const QByteArray& bytes) const {
    QFile f(folder.deptFile(name, file));
    // A failed ASSERT only returns from put(), so the calling test goes on after the failure is
    // recorded. The ASSERT macros also need a function returning void, which is why put() reports
    // nothing to its caller.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray get(const QString& file) const {
    QFile f(folder.deptFile(name, file));
    // A file that cannot be opened gives the same empty array as an empty file, so comparing
    // against expected bytes fails in both cases.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// Record text from one value a line.
QByteArray text(const QStringList& values) {
  QString s;
  // The last value gets its line end too, so the number of CRLF pairs in a file equals its number
  // of values. Several tests below count values that way. Quotes are not added here: text values
  // must come in with their own.
  for (const QString& v : values) s += v + QStringLiteral("\r\n");
  return kotori::cp932::encode(s);
}

QStringList repeat(const QString& v, int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << v;
  return l;
}

const FileKind& kind(const QString& name) {
  // Built once, on the first call, and not changed afterwards, so the references handed out stay
  // valid for the whole run.
  static const std::vector<FileKind> kinds = [] {
    std::vector<FileKind> k;
    addWorkRuleKinds(k);
    return k;
  }();
  for (const FileKind& k : kinds)
    if (k.name == name) return k;
  // ADD_FAILURE does not leave the function, so an unknown name still needs something to return a
  // reference to.
  static FileKind none;
  ADD_FAILURE() << "no kind " << name.toStdString();
  return none;
}

// A full jikan.dat: every value distinct where the layout could mix them up.
QStringList fullTimeBands() {
  // Tests cut and patch this list by index, so the positions matter: 0-17 are bands 0 to 5, 18-23
  // six flags, 24-68 bands 6 to 20, 69-72 four more values, 73-102 bands 21 to 30, 103-108 the
  // names, 109-118 the five break rules and 119-121 the overtime values. That makes 122 in all;
  // adding or moving one shifts every index after it.
  QStringList v;
  // Hour, minute and premium grow at different rates, so swapped columns show: band 2 gives 5, 10,
  // 20 and band 5 gives 8, 25, 50.
  for (int i = 0; i <= 5; ++i) v << QString::number(i + 3) << QString::number(i * 5) << QString::number(i * 10);
  v << "1" << "1" << "0" << "1" << "0" << "1";
  for (int i = 6; i <= 20; ++i) v << "0" << "0" << QString::number(i);
  v << "1" << "7" << "0" << "9";
  for (int i = 21; i <= 30; ++i) v << "0" << "0" << QString::number(i);
  // The third name is left empty on purpose: it shows in which cases a reader puts a default name
  // in its place.
  v << "\"早朝A\"" << "\"早朝B\"" << "\"\"" << "\"夜\"" << "\"深夜\"" << "\"予備\"";
  v << "0.25" << "15" << "0.375" << "30" << "0.5" << "45" << "0.75" << "60" << "0.875" << "75";
  v << "0.333333333333333" << "1.5" << "1";
  return v;
}

}  // namespace

// Reads each sample through its kind's rewrite function and expects the very same bytes back, so a
// lost, reordered or reformatted value fails the test. The kinmu sample shows the two blocks of
// that file: the count, then eight values for each kind, then four more for each kind, 1 + 2 * 8 +
// 2 * 4 = 25 values.
TEST(WorkRuleFiles, EachKindRoundTripsByteForByte) {
  struct Case {
    const char* kind;
    const char* file;
    QStringList values;
  } cases[] = {
      {"jpt", "jpt.dat", {"2", "5", "\"社員\"", "\"社\"", "8", "\"パート・アルバイト\"", "\"パ\""}},
      {"jpt", "jpt.dat", {"0"}},
      {"kinmu", "kinmu.dat",
       {"2", "3", "\"早番\"", "\"早\"", "9", "0", "12", "0", "13", "4", "\"遅番\"", "\"◎\"", "22", "30", "0", "0",
        "0", "0", "18", "0", "0", "0", "7", "0", "6"}},  // the reserved time of the second kind is 6
      {"jikan", "jikan.dat", fullTimeBands()},
      {"simebi", "simebi.dat", {"20", "31", "25", "15"}},
      {"kyday", "kyday.dat", {"25", "1"}},
      {"kesan", "kesan.dat", {"3", "31"}},
      {"mbun", "mbun.dat", {"2", "10", "\"ドリンク\"", "12", "\"フード\""}},
      {"menud", "menud.dat", {"2", "7", "\"A1\"", "3", "\"カレー\"", "750", "9", "\"\"", "0", "\"季節のパフェ\"", "12.5"}},
      {"mt", "mt20076.dat", [] { QStringList v = repeat("0", 31); v[2] = "1"; v[5] = "2"; v << "1"; return v; }()},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = text(c.values);
    const FileKind& k = kind(QString::fromLatin1(c.kind));
    // Checked first, because a kind whose pattern misses its own file name would not be the one
    // meant for these bytes.
    ASSERT_TRUE(k.fileName.match(QString::fromLatin1(c.file)).hasMatch()) << c.kind;
    QByteArray again;
    const ReadResult r = k.rewrite(bytes, &again);
    EXPECT_EQ(r.status, ReadResult::Status::Ok) << c.kind << ": " << r.message.toStdString();
    EXPECT_EQ(again, bytes) << c.kind;
  }
  // The holiday month kind knows its names, in any case, and only real months.
  EXPECT_TRUE(kind("mt").fileName.match("MT200712.DAT").hasMatch());
  EXPECT_FALSE(kind("mt").fileName.match("mt200713.dat").hasMatch());
  EXPECT_FALSE(kind("mt").fileName.match("mt2007.dat").hasMatch());
}

TEST(WorkRuleFiles, MenuItemsKeepTheirFileOrder) {
  Dept dept;
  MenuItemList list;
  // The initializer has the name and 750 ahead of A1 and 3, while the file has A1 and 3 first. The
  // expected text below pins the file's order.
  list.items.push_back({7, QStringLiteral("カレー"), 750.0f, QStringLiteral("A1"), 3});
  ASSERT_TRUE(writeMenuItems(dept.folder, dept.name, list));
  EXPECT_EQ(dept.get("menud.dat"), text({"1", "7", "\"A1\"", "3", "\"カレー\"", "750"}));

  MenuItemList back;
  back.items.push_back({});  // a list left from another department
  EXPECT_EQ(readMenuItems(dept.folder, dept.name, back).status, ReadResult::Status::Ok);
  // Equality with the one written item also proves that the reader replaces the old entry instead
  // of adding to it.
  EXPECT_EQ(back, list);
}

TEST(WorkRuleFiles, ListReadersEmptyTheListOnMissingOrDamagedFiles) {
  // One row per reader: the file name, a file over capacity, a cut file, a
  // file with a value that does not fit, and how to read it into a list that
  // already holds an entry from another department.
  struct Reader {
    const char* file;
    QByteArray overCapacity, cut, wrongValue;
    // Each function starts from a list of three entries and returns the size left after reading,
    // so a result of 0 can only come from the reader clearing it.
    std::function<std::pair<ReadResult, std::size_t>(const Dept&)> read;
  } readers[] = {
      {"jpt.dat", text({"102"}), text({"2", "5", "\"社員\"", "\"社\"", "8"}), text({"1", "x", "\"社員\"", "\"社\""}),
       [](const Dept& d) {
         EmploymentFormList l;
         l.forms.resize(3);
         const ReadResult r = readEmploymentForms(d.folder, d.name, l);
         return std::pair{r, l.forms.size()};
       }},
      {"kinmu.dat", text({"2002"}), text({"1", "3", "\"早番\""}), text({"1", "3", "\"早番\"", "\"早\"", "9", "0", "12", "0", "夜"}),
       [](const Dept& d) {
         WorkKindList l;
         l.kinds.resize(3);
         const ReadResult r = readWorkKinds(d.folder, d.name, l);
         return std::pair{r, l.kinds.size()};
       }},
      {"mbun.dat", text({"202"}), text({"3", "10", "\"ドリンク\"", "12", "\"フード\""}), text({"1", "40000", "\"ドリンク\""}),
       [](const Dept& d) {
         MenuClassList l;
         l.classes.resize(3);
         const ReadResult r = readMenuClasses(d.folder, d.name, l);
         return std::pair{r, l.classes.size()};
       }},
      {"menud.dat", text({"1502"}), text({"1", "7", "\"A1\"", "3"}), text({"1", "7", "\"A1\"", "3", "\"カレー\"", "七百"}),
       [](const Dept& d) {
         MenuItemList l;
         l.items.resize(3);
         const ReadResult r = readMenuItems(d.folder, d.name, l);
         return std::pair{r, l.items.size()};
       }},
  };
  for (const Reader& rd : readers) {
    {
      Dept dept;
      const auto [r, n] = rd.read(dept);
      EXPECT_EQ(r.status, ReadResult::Status::Missing) << rd.file;
      EXPECT_EQ(n, 0u) << rd.file << " missing";
    }
    // A fresh Dept for each damaged file keeps one case from leaving its file to the next. The cut
    // jpt.dat, for example, announces two forms but ends after the number of the second; the
    // complete first form must not stay in the list either.
    for (const QByteArray* bytes : {&rd.overCapacity, &rd.cut, &rd.wrongValue}) {
      Dept dept;
      dept.put(rd.file, *bytes);
      const auto [r, n] = rd.read(dept);
      EXPECT_EQ(r.status, ReadResult::Status::Failed) << rd.file << ": " << bytes->toStdString();
      EXPECT_EQ(n, 0u) << rd.file << ": " << bytes->toStdString();
    }
  }
}

// An older kinmu.dat ends after the first block, here 1 + 2 * 8 = 17 values. That is Partial, not
// Failed: the kinds are kept and the four times of the missing block become zero.
TEST(WorkRuleFiles, WorkKindsWithoutTheSecondBlock) {
  Dept dept;
  dept.put("kinmu.dat", text({"2", "3", "\"早番\"", "\"早\"", "9", "0", "12", "0", "13", "4", "\"遅番\"", "\"遅\"",
                              "17", "0", "17", "0", "17"}));
  // The table still holds the kinds of the department shown before.
  WorkKindList list;
  WorkKind stale;
  // Filled with 11 so that leftovers show: the third kind must go, and times 5 to 8 must read 0,
  // not 11.
  stale.times.fill(11);
  list.kinds = {stale, stale, stale};
  const ReadResult r = readWorkKinds(dept.folder, dept.name, list);
  EXPECT_EQ(r.status, ReadResult::Status::Partial);
  ASSERT_EQ(list.kinds.size(), 2u);
  EXPECT_EQ(list.kinds[0].name, QStringLiteral("早番"));
  EXPECT_EQ(list.kinds[0].times, (std::array<std::int16_t, 9>{9, 0, 12, 0, 13, 0, 0, 0, 0}));
  EXPECT_EQ(list.kinds[1].times, (std::array<std::int16_t, 9>{17, 0, 17, 0, 17, 0, 0, 0, 0}));

  // Saved again, the file has both blocks.
  ASSERT_TRUE(writeWorkKinds(dept.folder, dept.name, list));
  // One count and twelve values for each kind: 25 lines, where the file read above had 17.
  EXPECT_EQ(dept.get("kinmu.dat").count("\r\n"), 1 + 12 * 2);
}

// Sets apart three outcomes: a file ending where an older layout ended is Partial and is completed
// on disk, a file ending or breaking elsewhere is Failed and stays untouched, and a complete file
// is Ok. Even a failed read leaves the values ahead of the damage in the settings.
TEST(WorkRuleFiles, TimeBandsOlderLayoutsAndDamage) {
  const QStringList full = fullTimeBands();
  struct Case {
    const char* what;
    QStringList values;
    ReadResult::Status status;
    // Whether the reader itself saved the file again in the full layout. Damaged files must not
    // be, since that would replace the user's remaining data with defaults.
    bool rewritten;
    std::function<void(const TimeBandSettings&)> check;
  } cases[] = {
      {"18 values: the oldest layout", full.mid(0, 18), ReadResult::Status::Partial, true,
       [](const TimeBandSettings& s) {
         // Band 5 is the last one in the 18 values: 5 + 3 = 8 and 5 * 10 = 50. Everything checked
         // after it lies beyond the end of the file and must be zero or a default.
         EXPECT_EQ(s.bandStartHours[5], 8);
         EXPECT_EQ(s.bandPremiums[5], 50);
         EXPECT_EQ(s.bandPremiumUnit, 0);
         EXPECT_EQ(s.noIncomeTax, 0);
         EXPECT_EQ(s.bandOptions, (std::array<std::int16_t, 2>{0, 0}));
         EXPECT_EQ(s.bandNames, (std::array<QString, 6>{"早朝1", "早朝2", "普通", "夜間", "深夜", ""}));
         EXPECT_EQ(s.breakThresholds, (std::array<double, 5>{}));
         EXPECT_EQ(s.overtimeThreshold, 0.0);
       }},
      {"ends after the names (an older layout)", full.mid(0, 109), ReadResult::Status::Partial, true,
       [](const TimeBandSettings& s) {
         // Index 108, the last of the 109 values, so the names are complete and the break rules
         // are absent as a whole.
         EXPECT_EQ(s.bandNames[5], QStringLiteral("予備"));
         EXPECT_EQ(s.breakMinutes[0], 0);
       }},
      // The break rules are one row: no version ends its file inside it.
      {"cut after the fourth break rule", full.mid(0, 117), ReadResult::Status::Failed, false,
       [](const TimeBandSettings& s) {
         // 117 values end after index 116, the minutes of the fourth rule. The four whole rules
         // are kept and the fifth stays zero.
         EXPECT_EQ(s.breakMinutes[3], 60);
         EXPECT_EQ(s.breakThresholds[4], 0.0);
         EXPECT_EQ(s.breakMinutes[4], 0);
         EXPECT_EQ(s.overtimeThreshold, 0.0);
         EXPECT_EQ(s.overtimePremium, 0.0f);
         // Only the empty name gets its default.
         EXPECT_EQ(s.bandNames, (std::array<QString, 6>{"早朝A", "早朝B", "普通", "夜", "深夜", "予備"}));
       }},
      {"complete with empty names", [&] { QStringList v = full; v[103] = v[105] = "\"\""; return v; }(),
       ReadResult::Status::Ok, false,
       [](const TimeBandSettings& s) {
         // In a complete file an empty name is the user's own choice, so no default replaces it,
         // unlike in the older and cut files above.
         EXPECT_EQ(s.bandNames[0], QString());
         EXPECT_EQ(s.bandNames[2], QString());
         EXPECT_EQ(s.overtimePremiumUnit, 1);
       }},
      {"a word among the break rules", [&] { QStringList v = full; v[112] = "三十"; return v; }(),
       ReadResult::Status::Failed, false,
       [](const TimeBandSettings& s) {
         // The word stands at index 112, the minutes of the second rule. Its threshold at index
         // 111 has already been taken in, so the rule is left half filled.
         EXPECT_EQ(s.breakMinutes[0], 15);
         EXPECT_EQ(s.breakThresholds[1], 0.375);
         EXPECT_EQ(s.breakMinutes[1], 0);
         EXPECT_EQ(s.bandNames[2], QStringLiteral("普通"));  // in memory, for the headings
       }},
      {"10 values", full.mid(0, 10), ReadResult::Status::Failed, false,
       [](const TimeBandSettings& s) {
         // Ten values are three whole bands and the hour of the fourth: 3 + 3 = 6 at index 9, with
         // its minute left at zero. No default names are filled in here.
         EXPECT_EQ(s.bandStartHours[2], 5);
         EXPECT_EQ(s.bandStartMinutes[2], 10);
         EXPECT_EQ(s.bandPremiums[2], 20);
         EXPECT_EQ(s.bandStartHours[3], 6);
         EXPECT_EQ(s.bandStartMinutes[3], 0);
         EXPECT_EQ(s.bandNames[0], QString());
       }},
  };
  for (const Case& c : cases) {
    Dept dept;
    const QByteArray bytes = text(c.values);
    dept.put("jikan.dat", bytes);
    TimeBandSettings s;
    s.bandPremiums.fill(99);  // what the department shown before left
    const TimeBandRead r = readTimeBands(dept.folder, dept.name, s);
    EXPECT_EQ(r.read.status, c.status) << c.what;
    EXPECT_EQ(r.rewritten, c.rewritten) << c.what;
    // The premium of band 30 is value 102 counting from 0, so it takes at least 103 values to
    // reach it. Shorter files must leave 0 there, not the 99 set above.
    EXPECT_EQ(s.bandPremiums[30], c.values.size() >= 103 ? 30 : 0) << c.what;
    c.check(s);
    if (c.rewritten) {
      EXPECT_EQ(dept.get("jikan.dat").count("\r\n"), kTimeBandValueCount) << c.what;
      TimeBandSettings again;
      // The completed file must now read as Ok and give equal settings, so the defaults shown
      // after the first read are also what was saved.
      EXPECT_EQ(readTimeBands(dept.folder, dept.name, again).read.status, ReadResult::Status::Ok) << c.what;
      EXPECT_EQ(again, s) << c.what;
    } else {
      EXPECT_EQ(dept.get("jikan.dat"), bytes) << c.what;
    }
  }

  // No file: cleared settings and the caller hears of it.
  Dept none;
  TimeBandSettings s;
  s.noIncomeTax = 1;
  EXPECT_EQ(readTimeBands(none.folder, none.name, s).read.status, ReadResult::Status::Missing);
  EXPECT_EQ(s, TimeBandSettings{});
}

TEST(WorkRuleFiles, TimeBandValuesSurviveWriteAndRead) {
  Dept dept;
  TimeBandSettings s;
  s.bandStartHours = {24, 5, 8, 20, 22};
  s.bandStartMinutes = {0, 60, 0, 30, 0};
  // Gives each slot its own value and covers both signs: slot 0 gets -20, slot 2 gets -6 and slot
  // 3 gets 1.
  for (int i = 0; i < kBandSlotCount; ++i) s.bandPremiums[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 7 - 20);
  s.bandNames = {"早朝1", "早朝2", "普通", "夜間", "深夜", "予備"};
  s.spareFlag1 = 3;
  s.spareFlag2 = -1;
  s.holidayTabPremiumUnit = 1;
  // Thresholds are fractions of a day: 8:20 is 500 minutes, 500 / 1440 = 0.3472..., which has no
  // exact decimal or binary form.
  s.breakThresholds = {(6 * 60 + 0) / 1440.0, (8 * 60 + 20) / 1440.0, 0, 0, 0};
  s.breakMinutes = {45, 60, 0, 0, 0};
  s.overtimeThreshold = (9 * 60 + 20) / 1440.0;
  s.overtimePremium = 1.25f;
  s.overtimePremiumUnit = 1;
  ASSERT_TRUE(writeTimeBands(dept.folder, dept.name, s));
  const QByteArray bytes = dept.get("jikan.dat");
  EXPECT_EQ(bytes.count("\r\n"), kTimeBandValueCount);

  TimeBandSettings back;
  const TimeBandRead r = readTimeBands(dept.folder, dept.name, back);
  EXPECT_EQ(r.read.status, ReadResult::Status::Ok);
  EXPECT_FALSE(r.rewritten);
  EXPECT_EQ(back.bandStartHours[0], 24);   // 24:00 is kept as entered
  // A minute of 60 is likewise not carried over into the hour.
  EXPECT_EQ(back.bandStartMinutes[1], 60);
  EXPECT_EQ(back.bandPremiums, s.bandPremiums);
  EXPECT_EQ(back.bandNames, s.bandNames);
  EXPECT_EQ(back.spareFlag2, -1);
  // Compared in whole minutes, because the decimal text may not give back the same last bits of
  // the double.
  EXPECT_EQ(std::lround(back.breakThresholds[1] * 1440), 8 * 60 + 20);
  EXPECT_EQ(std::lround(back.overtimeThreshold * 1440), 9 * 60 + 20);
  EXPECT_EQ(back.overtimePremium, 1.25f);
  // Writing the values just read gives the same file, so repeated loading and saving does not let
  // the rounded fractions drift.
  EXPECT_EQ(timeBandsLayout().write(back), bytes);
}

// The closing-day rows show how the length decides: four values are Ok, two are an older layout,
// and one or three are damage. From the three values 15, 0, 20 the result is still 15, 31, 20, 31,
// but a single 15 is dropped and all four become 31. A pay day without its second value also falls
// back, to 31 and 0.
TEST(WorkRuleFiles, ClosingDaysPayDayAndFiscalClosing) {
  struct Case {
    const char* what;
    const char* file;
    QByteArray bytes;  // empty: no file
    ReadResult::Status status;
    ClosingDays closing;  // as loaded, zeros turned into 31
    PayDaySetting payDay;
  } cases[] = {
      {"four closing days", "simebi.dat", text({"20", "25", "0", "10"}), ReadResult::Status::Ok, {20, 25, 31, 10}, {31, 0}},
      {"two closing days (older)", "simebi.dat", text({"15", "0"}), ReadResult::Status::Partial, {15, 31, 31, 31}, {31, 0}},
      {"three closing days (cut)", "simebi.dat", text({"15", "0", "20"}), ReadResult::Status::Failed, {15, 31, 20, 31}, {31, 0}},
      {"one closing day (damaged)", "simebi.dat", text({"15"}), ReadResult::Status::Failed, {31, 31, 31, 31}, {31, 0}},
      {"no closing-day file", "simebi.dat", {}, ReadResult::Status::Missing, {31, 31, 31, 31}, {31, 0}},
      {"pay day 0, next month", "kyday.dat", text({"0", "1"}), ReadResult::Status::Ok, {31, 31, 31, 31}, {31, 1}},
      {"pay day 25, this month", "kyday.dat", text({"25", "0"}), ReadResult::Status::Ok, {31, 31, 31, 31}, {25, 0}},
      {"pay day without offset", "kyday.dat", text({"25"}), ReadResult::Status::Failed, {31, 31, 31, 31}, {31, 0}},
  };
  for (const Case& c : cases) {
    Dept dept;
    // Skipped for empty bytes, since writing them would create an empty file where the case needs
    // none.
    if (!c.bytes.isEmpty()) dept.put(c.file, c.bytes);
    ReadResult closingRead, payRead;
    // Both loaders run in every case. The one whose file was not written meets a missing file, so
    // its expected result is the default.
    EXPECT_EQ(loadClosingDays(dept.folder, dept.name, &closingRead), c.closing) << c.what;
    EXPECT_EQ(loadPayDay(dept.folder, dept.name, &payRead), c.payDay) << c.what;
    EXPECT_EQ(QString::fromLatin1(c.file) == "simebi.dat" ? closingRead.status : payRead.status, c.status) << c.what;
  }

  // A new department's OK writes four lines of 31.
  Dept dept;
  ASSERT_TRUE(writeClosingDays(dept.folder, dept.name, loadClosingDays(dept.folder, dept.name)));
  EXPECT_EQ(dept.get("simebi.dat"), text({"31", "31", "31", "31"}));

  // 決算日: a missing or short file leaves 31 March.
  FiscalClosing fc;
  EXPECT_EQ(readFiscalClosing(dept.folder, dept.name, fc).status, ReadResult::Status::Missing);
  EXPECT_EQ(fc, (FiscalClosing{3, 31}));
  dept.put("kesan.dat", text({"12"}));
  EXPECT_EQ(readFiscalClosing(dept.folder, dept.name, fc).status, ReadResult::Status::Failed);
  // The 12 that could be read is not kept: month and day fall back together, not to a mixed 12 and
  // 31.
  EXPECT_EQ(fc, (FiscalClosing{3, 31}));
  ASSERT_TRUE(writeFiscalClosing(dept.folder, dept.name, {12, 20}));
  EXPECT_EQ(dept.get("kesan.dat"), text({"12", "20"}));
  EXPECT_EQ(readFiscalClosing(dept.folder, dept.name, fc).status, ReadResult::Status::Ok);
  EXPECT_EQ(fc, (FiscalClosing{12, 20}));
}

// Runs the data tool as a separate process over one department holding a file of each kind. An
// older layout is reported but not counted as damage, so the only damaged file among the ten is
// the holiday month with 12 values instead of 32.
TEST(WorkRuleFiles, DataCheckerKnowsEveryFile) {
  Dept dept;
  dept.put("jpt.dat", text({"1", "5", "\"社員\"", "\"社\""}));
  dept.put("kinmu.dat", text({"1", "3", "\"早番\"", "\"早\"", "9", "0", "12", "0", "13"}));  // older: no second block
  dept.put("jikan.dat", text(fullTimeBands()));
  dept.put("simebi.dat", text({"20", "31", "31", "31"}));
  dept.put("kyday.dat", text({"25", "1"}));
  dept.put("kesan.dat", text({"3", "31"}));
  dept.put("mbun.dat", text({"0"}));
  dept.put("menud.dat", text({"0"}));
  dept.put("mt20076.dat", text(repeat("0", 32)));
  dept.put("MT20077.DAT", text(repeat("0", 12)));  // damaged, and named in capitals

  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), {QStringLiteral("check"), dept.folder.dataRoot()});
  // False after 30 seconds, and also when the tool could not be started, so the test stops before
  // looking at output that is not there.
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 1) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("10 files read, 1 damaged, 0 not known"))) << out.toStdString();
  // The spaces before the path may vary in number, so a change of column width in the report does
  // not break the test.
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("DAMAGED +駅前店/MT20077.DAT \\(mt\\)")))) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("older +駅前店/kinmu.dat \\(kinmu\\)")))) << out.toStdString();
}
