// Address entry: the postal-code table and its lookup, the address tree in
// Sitem.dat, and the address combo group that learns typed names.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/addresstree.h"
#include "files/cp932.h"
#include "files/kinds.h"
#include "files/postalcodes.h"
#include "masters/addresses.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace kotori::files;
using kotori::masters::AddressComboGroup;
using kotori::masters::PostalLookup;
using kotori::masters::lookupPostalCode;
using Status = ReadResult::Status;
using Learned = AddressComboGroup::Learned;

namespace {

// KOTORI_FIXTURES has to be a string literal defined by the build, because it is joined to "/" by
// literal concatenation at compile time. The name is read as Latin-1, so a fixture with a Japanese
// file name can't be reached through this helper.
QString fixture(const char* name) { return QStringLiteral(KOTORI_FIXTURES "/") + QLatin1String(name); }

// The line end follows each line, the last one included, as the data files are written. An empty
// list therefore gives an empty text, which the damaged-file cases use for a file without content.
QByteArray crlf(const QStringList& lines) {
  QString text;
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return kotori::cp932::encode(text);
}

// A file that can't be opened gives a marker instead of an empty array, so that comparing the
// bytes before and after a save also notices a file that was created or has disappeared.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces whatever the file held, since WriteOnly without Append truncates. The return type must
// stay void for ASSERT_TRUE to compile, and a failed assertion leaves this helper but not the
// calling test, which goes on with the file unwritten.
void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

// ---------------------------------------------------------------------------
// KenAll.csv and lookupPostalCode

TEST(StaffPostal, TheFixtureTableReadsRowByRow) {
  const PostalCodeTable t = readPostalCodes(fixture("KenAll.csv"));
  ASSERT_EQ(t.loaded.status, Status::Ok);
  // Skipped: a row of three values, a row of five, and the last row, which
  // the end of the file cuts short. The empty line is no row.
  EXPECT_EQ(t.skippedRows, 3);
  ASSERT_EQ(t.count(), 9);
  EXPECT_EQ(t.rows[0], (PostalCodeRow{"0600000", QStringLiteral("北海道"), QStringLiteral("札幌市中央区"),
                                      QStringLiteral("以下に掲載がない場合")}));
  // Quotes removed, also around the code; a comma inside quotes stays.
  EXPECT_EQ(t.rows[5], (PostalCodeRow{"1000003", QStringLiteral("東京都"), QStringLiteral("千代田区"),
                                      QStringLiteral("一ツ橋,一丁目")}));
  EXPECT_EQ(t.rows[7].town, QString());
  EXPECT_EQ(t.rows[8].zip, "9071800");
}

TEST(StaffPostal, Lookup) {
  const PostalCodeTable t = readPostalCodes(fixture("KenAll.csv"));
  struct Case {
    QString typed;
    // Because an empty town stands for a failed lookup, a row that is found but has no town, such
    // as row 7 of the fixture, can't be expressed as a case here.
    QString town;  // empty: not found
  };
  // Codes are compared as numbers, so 0600000 and 600000 are the same code. The typed text is
  // first freed of the postal mark, blanks and hyphens and its full-width digits are accepted; the
  // stored text gets no such cleaning, which is why 600-0001 in the table is not found by 6000001.
  const std::vector<Case> cases = {
      {"060-0000", QStringLiteral("以下に掲載がない場合")},
      {"0600000", QStringLiteral("以下に掲載がない場合")},
      {"600000", QStringLiteral("以下に掲載がない場合")},
      {QStringLiteral("〒 064-0941"), QStringLiteral("旭ケ丘")},
      {"1000001", QStringLiteral("千代田")},   // two rows: the upper one wins
      {"1000002", QStringLiteral("皇居外苑")},  // after a short row: no shift
      {"1000003", QStringLiteral("一ツ橋,一丁目")},
      {"9071800", QStringLiteral("以下に掲載がない場合")},  // after a row of five values
      {"1000005", {}},                   // that row was skipped
      {"9071801", {}},
      {"9000000", {}},                   // cut short by the end of the file
      {"6000001", {}},                   // stored as 600-0001: never matches
      {QStringLiteral("０６０００００"), QStringLiteral("以下に掲載がない場合")},  // pasted full width
      {QStringLiteral("〒０６４－０９４１"), QStringLiteral("旭ケ丘")},
      {"", {}},
      {"abc", {}},
      {"99999999999999999999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const PostalLookup r = lookupPostalCode(t, c.typed);
    if (c.town.isEmpty()) {
      EXPECT_EQ(r.status, PostalLookup::Status::NotFound);
      EXPECT_EQ(r.message(), QStringLiteral("その郵便番号は使われていません"));
    } else {
      ASSERT_TRUE(r.found());
      EXPECT_EQ(r.row.town, c.town);
      EXPECT_TRUE(r.message().isEmpty());
    }
  }
}

TEST(StaffPostal, AMissingTableIsReportedNotACrash) {
  QTemporaryDir dir;
  const PostalCodeTable t = readPostalCodes(dir.filePath("KenAll.csv"));
  EXPECT_EQ(t.loaded.status, Status::Missing);
  EXPECT_EQ(t.count(), 0);
  const PostalLookup r = lookupPostalCode(t, "0600000");
  // A table that was not read has its own status and message. Telling the user that the code is
  // not in use would be wrong when there was nothing to search.
  EXPECT_EQ(r.status, PostalLookup::Status::NoTable);
  EXPECT_FALSE(r.message().isEmpty());
  EXPECT_NE(r.message(), QStringLiteral("その郵便番号は使われていません"));

  // An empty file is a table without rows.
  put(dir.filePath("KenAll.csv"), {});
  EXPECT_EQ(lookupPostalCode(readPostalCodes(dir.filePath("KenAll.csv")), "0600000").status,
            PostalLookup::Status::NotFound);
}

TEST(StaffPostal, TheProgramFolderTableIsFoundInAnyCase) {
  QTemporaryDir dir;
  put(dir.filePath("KENALL.CSV"), crlf({"0600000,\"北海道\",\"札幌市中央区\",\"\""}));
  // The overload without a path takes the folder from this variable. The environment belongs to
  // the whole test process, so the variable is removed right after the read, before any
  // expectation, and later tests don't pick up the temporary folder.
  qputenv("KOTORI_SHARE", dir.path().toLocal8Bit());
  const PostalCodeTable t = readPostalCodes();
  qunsetenv("KOTORI_SHARE");
  EXPECT_EQ(t.loaded.status, Status::Ok);
  EXPECT_EQ(t.count(), 1);
}

TEST(StaffPostal, OnlyTheFirst130001RowsAreUsed) {
  QByteArray bytes;
  // The codes rise by one from 1000000, so a code tells its row. With the limit of 130001 from the
  // test's name, the last row kept is 1130000 and the first one dropped is 1130001; the two
  // lookups below check both sides of that edge.
  for (int i = 0; i < kMaxPostalCodeRows + 5; ++i)
    bytes += QByteArray::number(1000000 + i) + ",\"A\",\"B\",\"C\"\r\n";
  const PostalCodeTable t = parsePostalCodes(bytes);
  EXPECT_EQ(t.count(), kMaxPostalCodeRows);
  EXPECT_TRUE(lookupPostalCode(t, QString::number(1000000 + kMaxPostalCodeRows - 1)).found());
  EXPECT_FALSE(lookupPostalCode(t, QString::number(1000000 + kMaxPostalCodeRows)).found());
}

// Reading skips leading blanks, takes the digits up to the first other character and gives -1
// where no number of zero or more begins the text. So 060-0000 becomes 60, not 600000: a hyphen in
// a stored code makes it a different number, whereas a typed code loses its hyphen before the
// search.
TEST(StaffPostal, StoredCodesReadAsNumbers) {
  struct Case {
    const char* text;
    std::int64_t number;
  };
  for (const Case& c : std::vector<Case>{{"0600000", 600000}, {" 0600000", 600000}, {"060-0000", 60},
                                         {"1000001x", 1000001}, {"", -1}, {"-5", -1}, {"郵便番号", -1}})
    EXPECT_EQ(zipNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

// ---------------------------------------------------------------------------
// Sitem.dat

namespace {

// Covers the shapes a file can hold: towns with a fractional, a zero and a negative value, a city
// without towns, a prefecture without cities and a repeated name. The tests below address lines of
// the written form by index and cut bytes off its end, so a change here shifts what they damage.
AddressTree sampleTree() {
  AddressTree t;
  AddressPrefecture hokkaido{QStringLiteral("北海道"), {}};
  hokkaido.cities.push_back({QStringLiteral("札幌市"), {{QStringLiteral("中央区"), 1.5f}, {QStringLiteral("北区"), 0}}});
  hokkaido.cities.push_back({QStringLiteral("函館市"), {}});
  t.prefectures.push_back(hokkaido);
  t.prefectures.push_back({QStringLiteral("東京都"), {{QStringLiteral("千代田区"), {{QStringLiteral("丸の内"), -2}}}}});
  t.prefectures.push_back({QStringLiteral("北海道"), {}});  // a duplicate from the file stays
  return t;
}

}  // namespace

TEST(StaffAddressTree, DepthFirstRoundTrip) {
  // Each level writes its count first, then its entries, and an entry's whole subtree comes before
  // its next sibling. A town ends with its value instead of a count, so 札幌市 is followed by 2, then
  // 中央区 and 1.5, then 北区 and 0.
  const QByteArray bytes = addressTreeLayout().write(sampleTree());
  EXPECT_EQ(bytes, crlf({"3", QStringLiteral("\"北海道\""), "2", QStringLiteral("\"札幌市\""), "2",
                         QStringLiteral("\"中央区\""), "1.5", QStringLiteral("\"北区\""), "0",
                         QStringLiteral("\"函館市\""), "0", QStringLiteral("\"東京都\""), "1",
                         QStringLiteral("\"千代田区\""), "1", QStringLiteral("\"丸の内\""), "-2",
                         QStringLiteral("\"北海道\""), "0"}));
  QTemporaryDir dir;
  put(dir.filePath("Sitem.dat"), bytes);
  AddressTree back;
  EXPECT_EQ(readAddressTree(dir.filePath("Sitem.dat"), back).status, Status::Ok);
  EXPECT_EQ(back, sampleTree());

  EXPECT_EQ(addressTreeLayout().write(AddressTree{}), QByteArray("0\r\n"));
  // The target is filled again before a file with the count 0 is read, so the comparison shows
  // that reading replaces the old tree instead of adding to it.
  back = sampleTree();
  put(dir.filePath("Sitem.dat"), "0\r\n");
  EXPECT_EQ(readAddressTree(dir.filePath("Sitem.dat"), back).status, Status::Ok);
  EXPECT_EQ(back, AddressTree{});
}

TEST(StaffAddressTree, DamagedFilesKeepWhatWasRead) {
  // Skipping empty parts drops the piece after the final line end, so each index is one line of
  // the file and crlf() can put the lines together again without adding an empty one.
  const QStringList lines = kotori::cp932::decodeLossy(addressTreeLayout().write(sampleTree()))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  struct Case {
    const char* what;
    QStringList lines;
    Status status;
    std::function<void(const AddressTree&)> check;
  };
  QStringList tooMany = lines;
  tooMany[2] = "52";  // the cities of 北海道
  QStringList badValue = lines;
  badValue[6] = "x";  // the value of 中央区
  const std::vector<Case> cases = {
      {"cut after the first city", lines.mid(0, 9), Status::Failed,
       [](const AddressTree& t) {
         // The nine lines kept end with the value of 北区. All three prefectures are there although
         // the file stops inside the first, because the count read at the top already sets the
         // size; those not reached have empty names.
         ASSERT_EQ(t.prefectures.size(), 3u);
         EXPECT_EQ(t.prefectures[0].cities[0].towns[1].name, QStringLiteral("北区"));
         EXPECT_TRUE(t.prefectures[1].name.isEmpty());
       }},
      {"a node of 52 names", tooMany, Status::Failed,
       [](const AddressTree& t) {
         // The refused count leaves the cities of 北海道 empty instead of making 52 blank ones, while
         // the three prefectures announced at the top remain.
         ASSERT_EQ(t.prefectures.size(), 3u);
         EXPECT_EQ(t.prefectures[0].name, QStringLiteral("北海道"));
         EXPECT_TRUE(t.prefectures[0].cities.empty());
       }},
      {"a value that is no number", badValue, Status::Failed,
       [](const AddressTree& t) { EXPECT_EQ(t.prefectures[0].cities[0].towns[0].name, QStringLiteral("中央区")); }},
      {"an empty file", {}, Status::Failed, [](const AddressTree& t) { EXPECT_TRUE(t.prefectures.empty()); }},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(dir.filePath("Sitem.dat"), crlf(c.lines));
    // Starts from a full tree on purpose: anything the reader failed to clear would show up in the
    // checks, such as the name 東京都 in the second place after the cut file.
    AddressTree t = sampleTree();
    EXPECT_EQ(readAddressTree(dir.filePath("Sitem.dat"), t).status, c.status);
    c.check(t);
  }
  AddressTree t = sampleTree();
  // A missing file empties the tree as well, but reports Missing and not Failed, so callers can
  // tell a first start from damage.
  EXPECT_EQ(readAddressTree(dir.filePath("none.dat"), t).status, Status::Missing);
  EXPECT_EQ(t, AddressTree{});
}

// Automatic writes happen only after a change and a whole read.
TEST(StaffAddressTree, WrittenOnlyWhenChangedAndReadWhole) {
  struct Case {
    const char* what;
    std::optional<QByteArray> onDisk;  // nullopt: no file
    bool learn;
    LearnedWrite::Outcome outcome;
    bool fileChanges;
  };
  const QByteArray whole = addressTreeLayout().write(sampleTree());
  // The last five bytes are the line end after the last name, the digit 0 and its own line end.
  // Cutting them takes away the city count of the last prefecture, so the read fails although all
  // names are still in the file.
  const QByteArray damaged = whole.left(whole.size() - 5);
  // Without a learned name the state of the file doesn't matter and nothing is written. With one,
  // a missing file is created, but a damaged one is left as it is, because writing the partly read
  // tree over it would destroy the rest of its data.
  const std::vector<Case> cases = {
      {"whole, nothing learned", whole, false, LearnedWrite::Outcome::Unchanged, false},
      {"whole, a name learned", whole, true, LearnedWrite::Outcome::Written, true},
      {"damaged, nothing learned", damaged, false, LearnedWrite::Outcome::Unchanged, false},
      {"damaged, a name learned", damaged, true, LearnedWrite::Outcome::KeptDamaged, false},
      {"missing, nothing learned", std::nullopt, false, LearnedWrite::Outcome::Unchanged, false},
      {"missing, a name learned", std::nullopt, true, LearnedWrite::Outcome::Written, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir base;
    DataFolder folder(base.path());
    ASSERT_TRUE(folder.ensureTree());
    const QString path = folder.rootFile("Sitem.dat");
    if (c.onDisk) put(path, *c.onDisk);
    const QByteArray before = fileBytes(path);

    // This one object links the steps: loading stores the tree and the result of the read in it,
    // the combo group adds names to it and marks the change, and the save decides from both. They
    // must run in this order on the same object.
    AddressTreeFile state;
    loadAddressTree(folder, state);
    AddressComboGroup group(state);
    group.fillPrefectureList();
    if (c.learn) {
      group.setText(AddressComboGroup::Prefecture, QStringLiteral("沖縄県"));
      EXPECT_EQ(group.leave(AddressComboGroup::Prefecture), Learned::Learned);
    }
    EXPECT_EQ(saveAddressTreeIfChanged(folder, state).outcome, c.outcome);
    // For the missing file, the earlier bytes are the marker of fileBytes(), so creating the file
    // counts as a change too.
    EXPECT_EQ(fileBytes(path) != before, c.fileChanges);
    if (c.fileChanges) {
      AddressTree back;
      ASSERT_EQ(readAddressTree(folder, back).status, Status::Ok);
      EXPECT_EQ(back.prefectures.back().name, QStringLiteral("沖縄県"));
      // Written once: the next close has nothing to write.
      EXPECT_EQ(saveAddressTreeIfChanged(folder, state).outcome, LearnedWrite::Outcome::Unchanged);
    }
  }
}

TEST(StaffAddressTree, TheDataCheckerKnowsTheFile) {
  // The name is given in capitals to check that the kind is found whatever the case of the file on
  // disk.
  const FileKind* k = kindOfFile(QStringLiteral("SITEM.DAT"), FileKind::Place::Root);
  ASSERT_NE(k, nullptr);
  const QByteArray bytes = addressTreeLayout().write(sampleTree());
  QByteArray again;
  EXPECT_EQ(k->rewrite(bytes, &again).status, Status::Ok);
  EXPECT_EQ(again, bytes);
  // An early end is damage, not an older file.
  EXPECT_EQ(k->rewrite(bytes.left(bytes.size() - 4), &again).status, Status::Failed);
}

// ---------------------------------------------------------------------------
// The address combo group

namespace {

// A tree of 北海道 (0) and 東京都 (1), read whole.
struct Groups {
  // A combo group works on this object and not on a copy: names it learns appear here, and names
  // pushed here later are seen by it. Declare it before the groups that use it, so that it
  // outlives them.
  AddressTreeFile tree;
  Groups() {
    tree.lastRead = ReadResult{};
    // Filling the data directly bypasses learning and leaves the changed flag unset. Tests can
    // therefore take a set flag as the work of a group.
    tree.data.prefectures.push_back({QStringLiteral("北海道"), {{QStringLiteral("札幌市"), {}}}});
    tree.data.prefectures.push_back({QStringLiteral("東京都"), {{QStringLiteral("千代田区"), {}}}});
  }
  const AddressPrefecture& pref(int p) const { return tree.data.prefectures[static_cast<std::size_t>(p)]; }
  QStringList cities(int p) const {
    QStringList l;
    for (const auto& c : pref(p).cities) l << c.name;
    return l;
  }
};

constexpr int P = AddressComboGroup::Prefecture;
constexpr int C = AddressComboGroup::City;
constexpr int T = AddressComboGroup::Town;

}  // namespace

TEST(StaffAddressGroup, APrefectureTypedIntoAnEmptyTreeIsLearnedOnce) {
  AddressTreeFile tree;
  AddressComboGroup g(tree);
  g.fillPrefectureList();
  g.setText(P, QStringLiteral("沖縄県"));
  EXPECT_EQ(g.leave(P), Learned::Learned);
  // Leaving the box again without a new text finds the name just added, so repeated focus changes
  // don't create duplicates.
  EXPECT_EQ(g.leave(P), Learned::Known);
  g.setText(P, QStringLiteral("沖縄県"));
  EXPECT_EQ(g.leave(P), Learned::Known);
  ASSERT_EQ(tree.data.prefectures.size(), 1u);
  EXPECT_EQ(g.list(P), QStringList{QStringLiteral("沖縄県")});
  EXPECT_TRUE(tree.changed);
}

TEST(StaffAddressGroup, ACityTypedAfterAChoiceJoinsThatPrefecture) {
  Groups s;
  AddressComboGroup g(s.tree);
  g.fillPrefectureList();
  ASSERT_TRUE(g.choose(P, 1));
  EXPECT_EQ(g.text(P), QStringLiteral("東京都"));
  EXPECT_EQ(g.list(C), QStringList{QStringLiteral("千代田区")});
  g.setText(C, QStringLiteral("港区"));
  EXPECT_EQ(g.leave(C), Learned::Learned);
  EXPECT_EQ(g.position(C), 1);
  EXPECT_EQ(s.cities(1), QStringList({QStringLiteral("千代田区"), QStringLiteral("港区")}));
  EXPECT_EQ(s.cities(0), QStringList{QStringLiteral("札幌市")});

  // The next choice of 東京都 offers the new city at the end.
  ASSERT_TRUE(g.choose(P, 0));
  ASSERT_TRUE(g.choose(P, 1));
  EXPECT_EQ(g.list(C), QStringList({QStringLiteral("千代田区"), QStringLiteral("港区")}));
  ASSERT_TRUE(g.choose(C, 1));
  g.setText(T, QStringLiteral("芝公園"));
  EXPECT_EQ(g.leave(T), Learned::Learned);
  EXPECT_EQ(s.pref(1).cities[1].towns.size(), 1u);
  // A learned town has no value of its own yet and gets 0.
  EXPECT_EQ(s.pref(1).cities[1].towns[0].value, 0.0f);
  // A position outside the list, here 5 and -1 with a single town, is refused by the return value.
  EXPECT_FALSE(g.choose(T, 5));
  EXPECT_FALSE(g.choose(T, -1));
}

// Names are filed under the prefecture and city the boxes show, whatever
// position was remembered before.
TEST(StaffAddressGroup, NamesJoinThePrefectureShownNotAStalePosition) {
  struct Case {
    const char* what;
    std::function<void(AddressComboGroup&)> before;
  };
  const std::vector<Case> cases = {
      {"a postal lookup right after opening (positions 0, i.e. 北海道)",
       [](AddressComboGroup& g) {
         g.fill({"1000005", QStringLiteral("東京都"), QStringLiteral("新宿区"), QStringLiteral("西新宿")});
       }},
      {"北海道 chosen, then a postal lookup",
       [](AddressComboGroup& g) {
         g.choose(P, 0);
         g.fill({"1000005", QStringLiteral("東京都"), QStringLiteral("新宿区"), QStringLiteral("西新宿")});
       }},
      {"北海道 chosen, then another record shown",
       [](AddressComboGroup& g) {
         g.choose(P, 0);
         g.show({QStringLiteral("東京都"), QStringLiteral("新宿区"), QStringLiteral("西新宿")});
       }},
      {"北海道 chosen, then 東京都 typed",
       [](AddressComboGroup& g) {
         g.choose(P, 0);
         // The order from top to bottom matters: typing a prefecture empties the city and town
         // boxes, so names set before it would be lost.
         g.setText(P, QStringLiteral("東京都"));
         g.setText(C, QStringLiteral("新宿区"));
         g.setText(T, QStringLiteral("西新宿"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Groups s;
    AddressComboGroup g(s.tree);
    g.fillPrefectureList();
    c.before(g);
    // Leaving the city box looks up the prefecture by the text shown. 東京都 is found at index 1, the
    // remembered position moves from 0 to 1, and 新宿区 becomes the second city there. Trusting the
    // old position would have filed it under 北海道.
    EXPECT_EQ(g.leave(C), Learned::Learned);
    EXPECT_EQ(g.position(P), 1);
    EXPECT_EQ(s.cities(1), QStringList({QStringLiteral("千代田区"), QStringLiteral("新宿区")}));
    EXPECT_EQ(s.cities(0), QStringList{QStringLiteral("札幌市")});
    // The town goes through the same search one level deeper, into city 1 of prefecture 1, and 札幌市
    // must stay without towns.
    EXPECT_EQ(g.leave(T), Learned::Learned);
    ASSERT_EQ(s.pref(1).cities[1].towns.size(), 1u);
    EXPECT_EQ(s.pref(1).cities[1].towns[0].name, QStringLiteral("西新宿"));
    EXPECT_TRUE(s.pref(0).cities[0].towns.empty());
  }
}

TEST(StaffAddressGroup, AShownPrefectureTheTreeLacksIsLearnedFirst) {
  Groups s;
  AddressComboGroup g(s.tree);
  g.fillPrefectureList();
  g.fill({"9000000", QStringLiteral("沖縄県"), QStringLiteral("那覇市"), QStringLiteral("泉崎")});
  // Just the town box is left, yet all three names are new. The levels above are added first, from
  // the top down, since a town needs a city and a city a prefecture to be filed under.
  EXPECT_EQ(g.leave(T), Learned::Learned);
  ASSERT_EQ(s.tree.data.prefectures.size(), 3u);
  EXPECT_EQ(s.pref(2).name, QStringLiteral("沖縄県"));
  ASSERT_EQ(s.cities(2), QStringList{QStringLiteral("那覇市")});
  EXPECT_EQ(s.pref(2).cities[0].towns[0].name, QStringLiteral("泉崎"));
  EXPECT_EQ(g.list(P).back(), QStringLiteral("沖縄県"));
  EXPECT_EQ(g.position(P), 2);
}

TEST(StaffAddressGroup, TextChangesEmptyTheBoxesBelow) {
  Groups s;
  AddressComboGroup g(s.tree);
  g.fillPrefectureList();
  g.choose(P, 1);
  g.choose(C, 0);
  g.setText(T, QStringLiteral("丸の内"));
  // The cleaned text equals the prefecture already chosen, but setting it still counts as a change
  // and empties both the texts and the lists below. The prefecture list itself keeps its two
  // names.
  g.setText(P, QStringLiteral("東京,都"));  // commas are removed
  EXPECT_EQ(g.text(P), QStringLiteral("東京都"));
  EXPECT_TRUE(g.text(C).isEmpty());
  EXPECT_TRUE(g.text(T).isEmpty());
  EXPECT_TRUE(g.list(C).isEmpty());
  EXPECT_TRUE(g.list(T).isEmpty());
  EXPECT_EQ(g.list(P).size(), 2);

  // A postal lookup still ends with all three filled; it learns nothing.
  g.fill({"1000001", QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("千代田")});
  EXPECT_EQ(g.text(P), QStringLiteral("東京都"));
  EXPECT_EQ(g.text(C), QStringLiteral("千代田区"));
  EXPECT_EQ(g.text(T), QStringLiteral("千代田"));
  // Names enter the tree when a box is left, not when it is filled, so a lookup alone gives the
  // next save nothing to write.
  EXPECT_FALSE(s.tree.changed);
}

TEST(StaffAddressGroup, EditsCountButShowingARecordDoesNot) {
  Groups s;
  AddressComboGroup g(s.tree);
  g.show({QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("丸の内")});
  EXPECT_FALSE(g.dataChanged());
  EXPECT_EQ(g.text(T), QStringLiteral("丸の内"));
  g.setLoading(true);
  // The same text is set twice, so that the loading flag is the one difference between the call
  // that doesn't count as an edit and the call that does.
  g.setText(C, QStringLiteral("港区"));
  EXPECT_FALSE(g.dataChanged());
  g.setLoading(false);
  g.setText(C, QStringLiteral("港区"));
  EXPECT_TRUE(g.dataChanged());
  g.clearDataChanged();
  // Unlike show(), a postal lookup changes the record being edited and so has to mark it as
  // changed.
  g.fill({"1000001", QStringLiteral("東京都"), QStringLiteral("千代田区"), QStringLiteral("千代田")});
  EXPECT_TRUE(g.dataChanged());
}

TEST(StaffAddressGroup, NothingToLearn) {
  Groups s;
  AddressComboGroup g(s.tree);
  g.fillPrefectureList();
  EXPECT_EQ(g.leave(P), Learned::Nothing);  // an empty box
  g.setText(P, QString());
  g.setText(C, QStringLiteral("札幌市"));
  // 札幌市 exists under 北海道, but no prefecture is guessed from the city's name: with the box above
  // empty, the name isn't filed at all.
  EXPECT_EQ(g.leave(C), Learned::NoParent);  // no prefecture shown
  // An empty box gives Nothing whatever is missing above it; the parents count once there is a
  // name to file.
  EXPECT_EQ(g.leave(T), Learned::Nothing);
  EXPECT_FALSE(s.tree.changed);
  EXPECT_EQ(s.tree.data.prefectures.size(), 2u);
}

TEST(StaffAddressGroup, AKnownNameTakesThePositionOfTheLastEqualOne) {
  Groups s;
  s.tree.data.prefectures.push_back({QStringLiteral("北海道"), {}});  // a duplicate from the file
  AddressComboGroup g(s.tree);
  g.fillPrefectureList();
  g.setText(P, QStringLiteral("北海道"));
  EXPECT_EQ(g.leave(P), Learned::Known);
  // 北海道 stands at 0 and at 2, and the later one is taken. Cities learned afterwards would go to
  // that entry, so the choice between duplicates has an effect.
  EXPECT_EQ(g.position(P), 2);
  g.setText(P, QStringLiteral("ほっかいどう"));  // exact comparison: another name
  EXPECT_EQ(g.leave(P), Learned::Learned);
  EXPECT_EQ(g.position(P), 3);
}

TEST(StaffAddressGroup, ANodeHoldsAtMost51Names) {
  Groups s;
  // Starts at 1 because 札幌市 already takes one place. With the limit of 51 this adds 市1 to 市50 and
  // fills the node exactly.
  for (int i = 1; i < kMaxAddressNames; ++i)
    s.tree.data.prefectures[0].cities.push_back({QStringLiteral("市%1").arg(i), {}});
  ASSERT_EQ(s.cities(0).size(), kMaxAddressNames);
  AddressComboGroup g(s.tree);
  g.fillPrefectureList();
  g.choose(P, 0);
  g.setText(C, QStringLiteral("新しい市"));
  EXPECT_EQ(g.leave(C), Learned::Full);
  EXPECT_EQ(g.text(C), QStringLiteral("新しい市"));  // stays in the box
  EXPECT_EQ(s.cities(0).size(), kMaxAddressNames);
  EXPECT_FALSE(g.list(C).contains(QStringLiteral("新しい市")));
  EXPECT_FALSE(s.tree.changed);
  g.setText(C, QStringLiteral("市50"));
  // Being full stops additions and not the search: a name that is already there is still
  // recognised.
  EXPECT_EQ(g.leave(C), Learned::Known);

  // A full prefecture level: a town under a new prefecture cannot be filed.
  for (int i = 2; i < kMaxAddressNames; ++i) s.tree.data.prefectures.push_back({QStringLiteral("県%1").arg(i), {}});
  g.fill({"1", QStringLiteral("新県"), QStringLiteral("新市"), QStringLiteral("新町")});
  // The refusal comes from the prefecture, two levels above the box that was left. It is passed on
  // as the result for the town, and the number of prefectures stays the same.
  EXPECT_EQ(g.leave(T), Learned::Full);
  EXPECT_EQ(s.tree.data.prefectures.size(), static_cast<std::size_t>(kMaxAddressNames));
}

// The employee window's two groups keep their own positions.
TEST(StaffAddressGroup, TwoGroupsOfOneWindowShareTheTreeOnly) {
  Groups s;
  // Both groups refer to the same tree, while the positions, texts and lists belong to each group.
  AddressComboGroup home(s.tree), emergency(s.tree);
  home.fillPrefectureList();
  emergency.fillPrefectureList();
  home.choose(P, 1);       // 東京都
  emergency.choose(P, 0);  // 北海道
  home.setText(C, QStringLiteral("港区"));
  EXPECT_EQ(home.leave(C), Learned::Learned);
  EXPECT_EQ(s.cities(1).back(), QStringLiteral("港区"));
  EXPECT_EQ(s.cities(0), QStringList{QStringLiteral("札幌市")});
  EXPECT_EQ(emergency.position(P), 0);

  // A prefecture learned by one group is offered by the other's next fill,
  // at the same index as in the tree.
  home.setText(P, QStringLiteral("沖縄県"));
  EXPECT_EQ(home.leave(P), Learned::Learned);
  emergency.setText(P, QStringLiteral("京都府"));
  // 沖縄県 was added by the other group at index 2, so 京都府 gets index 3. Learning it also refills
  // this group's list, which grows from two names to four and matches the tree again; without
  // that, choosing index 3 would miss its entry.
  EXPECT_EQ(emergency.leave(P), Learned::Learned);
  EXPECT_EQ(emergency.list(P).size(), 4);
  ASSERT_TRUE(emergency.choose(P, 3));
  EXPECT_EQ(emergency.text(P), QStringLiteral("京都府"));
  EXPECT_EQ(emergency.position(P), 3);
}
