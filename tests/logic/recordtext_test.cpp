// The record-text form: values, bytes on disk, strict and tolerant blocks.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "test_support.h"

#include "files/attendance.h"
#include "files/childdept.h"
#include "files/cp932.h"
#include "files/io.h"
#include "files/layout.h"
#include "files/prefault.h"
#include "files/recordtext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kotori::files;
using kotori::cp932::encode;

namespace {

// Turns each entry from UTF-8 into CP932 and closes it with CR LF, the last one included, so the
// result ends whole. An entry "" gives a bare line end, which is an empty line, while an empty
// list gives no bytes.
QByteArray crlf(std::initializer_list<const char*> lines) {
  QByteArray out;
  for (const char* l : lines) out += encode(QString::fromUtf8(l)) + "\r\n";
  return out;
}

}  // namespace

// Several characters share one CP932 code, so encoding is not reversible: both 〜 (U+301C) and ～
// (U+FF5E) become 81 60, and both ¥ and the backslash become 5C. What CP932 lacks becomes "?" and
// does not fail the call.
TEST(Cp932, BytesOfTypicalAndTroublesomeCharacters) {
  struct Case {
    const char* text;
    QByteArray bytes;
  } cases[] = {
      {"手当て1", QByteArray("\x8E\xE8\x93\x96\x82\xC4\x31")},
      {"〜", QByteArray("\x81\x60")},   // U+301C, as Linux input methods type it
      {"～", QByteArray("\x81\x60")},   // U+FF5E
      {"¥", QByteArray("\x5C")},
      {"\\", QByteArray("\x5C")},
      {"−", QByteArray("\x81\x7C")},    // U+2212
      {"ｶﾅ", QByteArray("\xB6\xC5")},   // half-width katakana
      {"😀a", QByteArray("?a")},        // not in CP932
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode(QString::fromUtf8(c.text)), c.bytes) << c.text;
  }
  // Decoding picks one character for each shared code: 81 60 comes back as U+FF5E, 81 7C as U+FF0D
  // and 5C as a backslash. Text that went in with U+301C or U+2212 is therefore not equal to what
  // is read back.
  EXPECT_EQ(kotori::cp932::decode(QByteArray("\x81\x60\x5C\x81\x7C")), QString::fromUtf8("～\\－"));
  EXPECT_FALSE(kotori::cp932::decode(QByteArray("\x82")).has_value());  // cut in the middle of a character
}

// The lines carry no type: Integer 20, Long 301 and Single 5 look alike, so a reader has to ask
// for the types in the order they were written. A null QString gives a pair of quotes, not an
// empty line.
TEST(RecordWriter, EachTypeAsItsLine) {
  RecordWriter w;
  w.writeString(QStringLiteral("手当て1"));
  w.writeString(QString());
  w.writeInteger(20);
  w.writeInteger(-1);
  w.writeLong(301);
  w.writeLong(0);
  w.writeSingle(5);
  w.writeSingle(1.5f);
  w.writeDouble(20.25);
  w.writeBoolean(false);
  w.writeBoolean(true);
  // A quote inside a text would end it early and a line break would split it over two lines. The
  // writer therefore puts the full-width ＂ for the quote and one blank each for CR and LF, which
  // is why two blanks stand before 次 below.
  w.writeString(QStringLiteral("言う\"はい\"\r\n次"));
  const QByteArray expected = QByteArray("\x22\x8E\xE8\x93\x96\x82\xC4\x31\x22\x0D\x0A") +
                              "\"\"\r\n20\r\n-1\r\n301\r\n0\r\n5\r\n1.5\r\n20.25\r\n#FALSE#\r\n#TRUE#\r\n" +
                              crlf({"\"言う＂はい＂  次\""});
  EXPECT_EQ(w.bytes(), expected);
}

// Blanks around the number, a plus sign and a missing zero before the point are accepted. The
// whole text has to be one number: a comma, a second point, the words inf and nan, and full-width
// digits give nullopt.
TEST(RecordText, NumbersReadInEveryAcceptedForm) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"5", 5},       {"1.5", 1.5},    {"-0.25", -0.25}, {".5", 0.5},   {"-.5", -0.5},
      {"1E+07", 1e7}, {"2.5e-3", 0.0025}, {" 7 ", 7},      {"+3", 3},     {"1,5", std::nullopt},
      {"abc", std::nullopt}, {"", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"1.2.3", std::nullopt}, {"５", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The exponent form depends on the digits needed, not on size alone. 1e7 reads back from seven
// digits or fewer and is written 1E+07, while the larger 16777215 needs eight digits and stays
// plain. Negative zero loses its sign in the text.
TEST(RecordText, SinglesAndDoublesWrittenInTheirShortestForm) {
  struct SingleCase {
    float value;
    const char* text;
  } singles[] = {
      {5, "5"}, {1.5f, "1.5"}, {-0.25f, "-0.25"}, {0.5f, "0.5"}, {0, "0"}, {-0.0f, "0"},
      {0.1f, "0.1"}, {1e7f, "1E+07"}, {1234567, "1234567"}, {16777215, "16777215"},
      {0.00001f, "1E-05"}, {700.25f, "700.25"}, {3.4028235e38f, "3.4028235E+38"},
  };
  for (const SingleCase& c : singles) {
    EXPECT_EQ(formatSingle(c.value), QString::fromLatin1(c.text));
    // parseNumber gives a double, so the way back to a float rounds a second time; the written
    // digits have to survive that. Negative zero passes because -0.0f equals 0.
    EXPECT_EQ(static_cast<float>(*parseNumber(formatSingle(c.value))), c.value) << c.text;
  }
  // Fifteen digits are enough for most of these values, and 1e15 goes over to the exponent form.
  // 0.1 + 0.2 needs all seventeen to read back, and 9:20 as a fraction of a day needs sixteen.
  struct DoubleCase {
    double value;
    const char* text;
  } doubles[] = {
      {20.25, "20.25"}, {39234, "39234"}, {0.25, "0.25"}, {-1, "-1"},
      {0.388888888888889, "0.388888888888889"},  // as a file of 15 digits holds it
      {(9 + 20 / 60.0) / 24, "0.3888888888888889"},  // 9:20 computed: 15 digits would not read back
      {1e15, "1E+15"}, {123456789012345.0, "123456789012345"}, {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(formatDouble(c.value), QString::fromLatin1(c.text));
}

// Every value the writer writes reads back unchanged, the ends of the
// ranges included; the written text is the shortest that does.
TEST(RecordText, ExtremeSinglesAndDoublesReadBack) {
  using FL = std::numeric_limits<float>;
  using DL = std::numeric_limits<double>;
  // The smallest values show where shortening stops: the smallest float keeps seven digits,
  // 1.401298E-45, though 1E-45 would read back too, and the smallest double keeps fifteen.
  const struct {
    float value;
    const char* text;  // nullptr: only the round trip is checked
  } singles[] = {
      {FL::max(), "3.4028235E+38"}, {-FL::max(), "-3.4028235E+38"}, {FL::min(), nullptr},
      {FL::denorm_min(), "1.401298E-45"}, {FL::lowest(), nullptr}, {16777217.0f, nullptr},
      {0.1f + 0.2f, nullptr}, {1.0f / 3, nullptr},
  };
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {DL::max(), "1.7976931348623157E+308"}, {-DL::max(), "-1.7976931348623157E+308"},
      {DL::min(), nullptr},     {DL::denorm_min(), "4.94065645841247E-324"},
      {1.0 / 3, nullptr}, {510.0 / 1440, nullptr}, {1234567890123456.7, nullptr},
  };
  RecordWriter w;
  for (const auto& c : singles) {
    if (c.text) { EXPECT_EQ(formatSingle(c.value), QString::fromLatin1(c.text)); }
    w.writeSingle(c.value);
  }
  for (const auto& c : doubles) {
    if (c.text) { EXPECT_EQ(formatDouble(c.value), QString::fromLatin1(c.text)); }
    w.writeDouble(c.value);
  }
  // Singles and doubles share one buffer, so they are read in the order they were written, singles
  // first. atEnd() at the close shows that each value took exactly one line.
  RecordReader r(w.bytes());
  for (const auto& c : singles) EXPECT_EQ(r.readSingle(), std::optional<float>(c.value)) << formatSingle(c.value).toStdString();
  for (const auto& c : doubles) EXPECT_EQ(r.readDouble(), std::optional<double>(c.value)) << formatDouble(c.value).toStdString();
  EXPECT_TRUE(r.atEnd());

  // Beyond the range, once rounded to the target type, stays refused.
  for (const char* line : {"3.40282357E+38", "-3.5E+38", "1.79769313486232E+308"}) {
    // The largest float is written 3.4028235E+38, which is slightly above its true value but
    // rounds to it. 3.40282357E+38 lies past the midpoint to 2^128, so rounding would give
    // infinity and the line is refused.
    RecordReader beyond(crlf({line}));
    const bool single = QByteArray(line).contains("E+38");
    EXPECT_FALSE(single ? beyond.readSingle().has_value() : beyond.readDouble().has_value()) << line;
  }
}

// What surrounds a value is dropped: blanks before a number, anything after a closing quote, and
// anything from the first comma on in unquoted text. A flag word is also taken inside quotes.
TEST(RecordReader, ValuesWithTheirSignsQuotesAndFlags) {
  RecordReader r(crlf({"\"手当て1\"", "\"\"", "-1", "  -32768", "2147483647", "-0.25", "#TRUE#",
                       "\"#FALSE#\"", "\"a\" trailing", "unquoted text, more", "1.5"}));
  EXPECT_EQ(r.readString(), QStringLiteral("手当て1"));
  EXPECT_EQ(r.readString(), QString());
  EXPECT_EQ(r.readInteger(), std::int16_t(-1));
  EXPECT_EQ(r.readInteger(), std::int16_t(-32768));
  EXPECT_EQ(r.readLong(), 2147483647);
  EXPECT_EQ(r.readSingle(), -0.25f);
  EXPECT_EQ(r.readBoolean(), true);
  EXPECT_EQ(r.readBoolean(), false);
  EXPECT_EQ(r.readString(), QStringLiteral("a"));
  EXPECT_EQ(r.readString(), QStringLiteral("unquoted text"));
  EXPECT_EQ(r.readInteger(), std::int16_t(2));  // a fraction rounds to even
  EXPECT_TRUE(r.atEnd());
  // Reading past the end gives nullopt and not an empty text, so a caller can tell the end of the
  // file from a line that holds "".
  EXPECT_FALSE(r.readString().has_value());
}

// The whole line has to be CP932, not just the value: a stray 0x82 after the closing quote refuses
// a text that was itself complete. In the last case 0x82 is a lead byte and the quote 0x22 cannot
// be its second byte.
TEST(RecordReader, QuotedTextAndNumbersInEveryLineShape) {
  const QByteArray name = encode(QStringLiteral("名前～"));
  struct Case {
    QByteArray line;
    std::optional<QString> text;  // nullopt: the line is refused
  } texts[] = {
      {"  \"" + name + "\"", QStringLiteral("名前～")},
      {"\"" + name + "\", 5", QStringLiteral("名前～")},
      {"\"" + name, QStringLiteral("名前～")},  // no closing quote: to the line's end
      {"\"" + name + "\"\x82", std::nullopt},  // not CP932 after the value
      {"\"\x82\"", std::nullopt},              // a lead byte cut off by the quote
  };
  for (const Case& c : texts) {
    RecordReader r(c.line + "\r\n");
    EXPECT_EQ(r.readString(), c.text) << c.line.toHex().constData();
    if (!c.text) { EXPECT_EQ(r.error(), QStringLiteral("line is not CP932 text")); }
  }

  // Leading zeros do not count towards the range, so a number with far more digits than a Long can
  // have still reads as 12 or -7. The exponent form is accepted for a whole number too: 1e2 gives
  // 100.
  RecordReader n(crlf({"-0", "  12  ", "0000000000000000000012", "-000000000000000000007", "32767", "1e2"}));
  EXPECT_EQ(n.readLong(), 0);
  EXPECT_EQ(n.readLong(), 12);
  EXPECT_EQ(n.readLong(), 12);
  EXPECT_EQ(n.readLong(), -7);
  EXPECT_EQ(n.readInteger(), std::int16_t(32767));
  EXPECT_EQ(n.readInteger(), std::int16_t(100));
  EXPECT_TRUE(n.atEnd());
}

// The first three cases lie one step outside their type's range. 1E+39 is a proper number that a
// Double could hold but a Single cannot, and an empty line is refused, not read as zero.
TEST(RecordReader, ValuesThatDoNotFit) {
  struct Case {
    const char* line;
    ValueType type;
  } cases[] = {
      {"32768", ValueType::Integer}, {"-32769", ValueType::Integer}, {"2147483648", ValueType::Long},
      {"\"abc\"", ValueType::Long},  {"abc", ValueType::Single},     {"maybe", ValueType::Boolean},
      {"", ValueType::Double},       {"1E+39", ValueType::Single},
  };
  for (const Case& c : cases) {
    RecordReader r(crlf({c.line}));
    // Starting from true makes a type without a case of its own fail the check below, where it
    // would otherwise pass without having been read.
    bool ok = true;
    switch (c.type) {
      case ValueType::Integer: ok = r.readInteger().has_value(); break;
      case ValueType::Long: ok = r.readLong().has_value(); break;
      case ValueType::Single: ok = r.readSingle().has_value(); break;
      case ValueType::Double: ok = r.readDouble().has_value(); break;
      case ValueType::Boolean: ok = r.readBoolean().has_value(); break;
      default: break;
    }
    EXPECT_FALSE(ok) << c.line;
    EXPECT_EQ(r.errorLine(), 1) << c.line;
  }
}

TEST(RecordReader, LastLineWithoutLineEndAndBareLineFeeds) {
  RecordReader r(QByteArray("12\r\n\"x\"\n34"));
  EXPECT_EQ(r.readLong(), 12);
  EXPECT_EQ(r.readString(), QStringLiteral("x"));
  EXPECT_EQ(r.readLong(), 34);
  EXPECT_TRUE(r.atEnd());
}

// Every file the program writes ends with its line end after a closed text;
// the reader takes a file that ends otherwise, but such a file has lost its
// end (what replaces stored data is refused for it).
TEST(RecordText, WhetherAFileEndsWhole) {
  // Two things are needed: the last byte is LF, and the last line has no text left open. "12\r"
  // fails the first and a lone quote after blanks fails the second. An empty last line, as in
  // "12\r\n\r\n", still counts as whole.
  const struct {
    QByteArray bytes;
    bool whole;
  } cases[] = {
      {"12\r\n", true},
      {"12\r\n\"x\"\r\n", true},
      {encode(QStringLiteral("3\r\n\"フード\"\r\n")), true},
      {"  \"a\", 3\r\n", true},
      {"12\r\n\r\n", true},
      {"12\n34\n", true},
      {"", false},
      {"12", false},
      {"12\r", false},
      {"12\r\n\"x", false},
      {"12\r\n\"x\r\n", false},
      {"12\r\n  \"\r\n", false},
      {encode(QStringLiteral("3\r\n\"フ")), false},
  };
  for (const auto& c : cases) EXPECT_EQ(endsWhole(c.bytes), c.whole) << c.bytes.toStdString();
}

// ---------------------------------------------------------------- layouts

namespace {

// Comparison is exact, for the price too, so the tests use prices a float holds exactly, such as
// 650.5. The defaults given here are what an emptied target shows for fields that were not read.
struct Item {
  QString name;
  std::int32_t id = 0;
  std::int16_t kind = 0;
  float price = 0;
  bool operator==(const Item&) const = default;
};

// The items have a count line in the file, but marks has a fixed size and no count: it always
// takes three lines.
struct Book {
  std::int16_t version = 0;
  std::vector<Item> items;
  double opened = 0;
  bool flag = false;
  std::array<std::int16_t, 3> marks{};
  bool operator==(const Book&) const = default;
};

// First block: version, count, names and IDs entry by entry. Later blocks:
// kinds and prices field by field, then the rest.
Layout<Book> bookLayout(bool empties) {
  Layout<Item> nameAndId;
  nameAndId.field("Name", &Item::name).field("Id", &Item::id);
  Layout<Item> kind;
  kind.field("Kind", &Item::kind);
  Layout<Item> price;
  price.field("Price", &Item::price);
  Layout<Book> l;
  // With this set, the target is reset to defaults for the read, so fields the file does not reach
  // do not keep old values. A failed read then leaves an empty Book, not the former one.
  if (empties) l.emptiesTarget();
  // The order of these calls is the order of the lines. The count has to come before the entries,
  // since it sizes the list they fill, and its last argument is the capacity: a count of 4 is
  // refused. After tolerant() a file may stop at the start of a block and still be read in part.
  l.field("Version", &Book::version)
      .count("Count", ValueType::Integer, &Book::items, 3)
      .entries("Items", &Book::items, nameAndId)
      .tolerant()
      .entries("Items", &Book::items, kind)
      .entries("Items", &Book::items, price)
      .field("Opened", &Book::opened)
      .field("Flag", &Book::flag)
      .array("Marks", &Book::marks);
  return l;
}

// Fifteen lines, which the failure cases below refer to by number: version 1, count 2, names and
// IDs 3 to 6, kinds 7 and 8, prices 9 and 10, Opened 11, Flag 12, marks 13 to 15.
const QByteArray kFullBook = crlf({"1", "2", "\"鮭定食\"", "11", "\"〜ラーメン\"", "12", "0", "-1", "780", "650.5",
                                   "39234", "#TRUE#", "0", "1", "2"});

// The second name is spelled with U+FF5E, although kFullBook is typed with U+301C: both give the
// same bytes, and reading gives U+FF5E. With U+301C here the comparison after a read would fail.
Book fullBook() {
  Book b;
  b.version = 1;
  b.items = {{QStringLiteral("鮭定食"), 11, 0, 780}, {QStringLiteral("～ラーメン"), 12, -1, 650.5f}};
  b.opened = 39234;
  b.flag = true;
  b.marks = {0, 1, 2};
  return b;
}

}  // namespace

TEST(Layout, ReadsAndWritesEveryBlockInFileOrder) {
  Book b;
  ReadResult r = bookLayout(false).read(kFullBook, b);
  EXPECT_EQ(r.status, ReadResult::Status::Ok);
  EXPECT_EQ(b, fullBook());
  EXPECT_EQ(bookLayout(false).write(b), kFullBook);
}

TEST(Layout, ZeroEntriesAreTheCountAlone) {
  Layout<Item> entry;
  entry.field("Name", &Item::name);
  Layout<Book> l;
  l.count("Count", ValueType::Integer, &Book::items, 10).entries("Items", &Book::items, entry);
  Book b;
  EXPECT_EQ(l.write(b), QByteArray("0\r\n"));
  // Two stale entries are put in first, so the read has to shrink the list and not just leave an
  // empty one empty.
  b.items.resize(2);
  ASSERT_TRUE(l.read(QByteArray("0\r\n"), b).ok());
  EXPECT_TRUE(b.items.empty());
}

// A read that ends before the file does tells how many lines it left: what
// a lowered count line leaves. Such a file is damaged, as one whose last
// line lost its line end; what was read stays.
TEST(Layout, LinesLeftAfterTheLastValue) {
  Layout<Item> entry;
  entry.field("Name", &Item::name);
  Layout<Book> l;
  l.count("Count", ValueType::Integer, &Book::items, 10).entries("Items", &Book::items, entry);
  // With the count lowered from 2 to 1, "a" is read and the line of "b" is left, so linesLeft is
  // 1. An empty line left over counts as well. A missing line end or an open quote fails the read
  // with no line left.
  const struct {
    QByteArray bytes;
    std::size_t entries;
    int linesLeft;
    ReadResult::Status status;
  } cases[] = {
      {"2\r\n\"a\"\r\n\"b\"\r\n", 2, 0, ReadResult::Status::Ok},
      {"2\r\n\"a\"\r\n\"b\"", 2, 0, ReadResult::Status::Failed},
      {"2\r\n\"a\"\r\n\"b\r\n", 2, 0, ReadResult::Status::Failed},
      {"1\r\n\"a\"\r\n\"b\"\r\n", 1, 1, ReadResult::Status::Failed},
      {"0\r\n\"a\"\r\n\"b\"\r\n", 0, 2, ReadResult::Status::Failed},
      {"0\r\n\r\n", 0, 1, ReadResult::Status::Failed},
  };
  for (const auto& c : cases) {
    Book b;
    const ReadResult r = l.read(c.bytes, b);
    EXPECT_EQ(r.status, c.status) << c.bytes.toStdString();
    // Failed does not mean that nothing was read: here all the values the count asks for were
    // taken and only the end of the file is wrong. usable() tells this apart.
    EXPECT_TRUE(r.usable()) << c.bytes.toStdString();
    EXPECT_EQ(b.items.size(), c.entries) << c.bytes.toStdString();
    EXPECT_EQ(r.linesLeft, c.linesLeft) << c.bytes.toStdString();
  }
}

TEST(Layout, StrictAndTolerantFailures) {
  // These values differ from both the defaults and the file's, so a target that was half
  // overwritten, or emptied, shows in the comparison.
  const Book before = [] {
    Book b;
    b.version = 9;
    b.items = {{QStringLiteral("前"), 1, 5, 5}};
    b.flag = true;
    return b;
  }();
  struct Case {
    const char* what;
    QByteArray bytes;
    ReadResult::Status status;
    int line;
  } cases[] = {
      {"empty file", QByteArray(), ReadResult::Status::Failed, 1},
      {"ends inside the first block", crlf({"1", "2", "\"鮭定食\"", "11"}), ReadResult::Status::Failed, 5},
      {"text where the count belongs", crlf({"1", "\"two\""}), ReadResult::Status::Failed, 2},
      {"count above the capacity", crlf({"1", "4"}), ReadResult::Status::Failed, 2},
      {"negative count", crlf({"1", "-1"}), ReadResult::Status::Failed, 2},
      {"older file: first block only", kFullBook.left(kFullBook.indexOf("0\r\n-1")), ReadResult::Status::Partial, 7},
      {"ends at a later block's start", kFullBook.left(kFullBook.indexOf("780")), ReadResult::Status::Partial, 9},
      {"ends inside a later block", kFullBook.left(kFullBook.indexOf("650.5")), ReadResult::Status::Failed, 10},
      {"last line without its line end", kFullBook.chopped(2), ReadResult::Status::Failed, 15},
      {"last value cut", kFullBook.left(kFullBook.indexOf("650.5") + 3), ReadResult::Status::Failed, 10},
      {"wrong value in a later block", crlf({"1", "2", "\"a\"", "1", "\"b\"", "2", "x"}), ReadResult::Status::Failed, 7},
      {"not CP932 in the first block", QByteArray("1\r\n1\r\n\"\x82\"\r\n"), ReadResult::Status::Failed, 3},
  };
  for (const Case& c : cases) {
    Book b = before;
    ReadResult r = bookLayout(false).read(c.bytes, b);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.line, c.line) << c.what;
    // A failed read leaves the target as it was only when keptRead is not set, so a caller has to
    // look at both before relying on the old values.
    if (c.status == ReadResult::Status::Failed && !r.keptRead) {
      EXPECT_EQ(b, before) << c.what << ": a failed read leaves the target";
    }
  }
}

TEST(Layout, TolerantStopKeepsWhatWasReadAndEarlierValuesElsewhere) {
  // Ends after the kinds: the prices keep what the entries held before.
  Book b;
  // The list already has the two entries the file counts. The read fills them field by field, so
  // the prices 111 and 222 stay where the file ends before the price block.
  b.items = {{QStringLiteral("古"), 0, 0, 111}, {QStringLiteral("古"), 0, 0, 222}};
  b.opened = 5;
  const QByteArray bytes = kFullBook.left(kFullBook.indexOf("780"));
  ReadResult r = bookLayout(false).read(bytes, b);
  ASSERT_EQ(r.status, ReadResult::Status::Partial);
  ASSERT_EQ(b.items.size(), 2u);
  EXPECT_EQ(b.items[1].name, QStringLiteral("～ラーメン"));
  EXPECT_EQ(b.items[1].kind, -1);
  EXPECT_EQ(b.items[0].price, 111);
  EXPECT_EQ(b.opened, 5);

  // A reader that empties its target gives defaults instead.
  Book e = b;
  ASSERT_EQ(bookLayout(true).read(bytes, e).status, ReadResult::Status::Partial);
  EXPECT_EQ(e.items[0].price, 0);
  EXPECT_EQ(e.opened, 0);
  Book f = b;
  // The very first value is refused here, and the target is emptied all the same.
  ASSERT_EQ(bookLayout(true).read(QByteArray("x\r\n"), f).status, ReadResult::Status::Failed);
  EXPECT_EQ(f, Book{});
}

// The three entry blocks share the name "Items", and the dump gives one array for them: each
// object holds the name, kind and price that stand far apart in the file.
TEST(Layout, DumpMergesTheBlocksOfOneList) {
  const QJsonObject o = bookLayout(false).dump(fullBook());
  EXPECT_EQ(o.value("Count").toInt(), 2);
  const QJsonArray items = o.value("Items").toArray();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[1].toObject().value("Name").toString(), QStringLiteral("～ラーメン"));
  EXPECT_EQ(items[1].toObject().value("Kind").toInt(), -1);
  EXPECT_EQ(items[1].toObject().value("Price").toDouble(), 650.5);
  EXPECT_EQ(o.value("Marks").toArray().size(), 3);
  EXPECT_TRUE(o.value("Flag").toBool());
}

// The form of the line decides what is held: quoted 12 is text, bare 12 a number, an empty line
// the empty Variant and #FALSE# a flag. These have to stay distinct, or writing would not give the
// same bytes back.
TEST(Layout, VariantKeepsWhatItHolds) {
  struct V {
    Variant a, b, c, d, e;
  };
  Layout<V> l;
  l.field("A", &V::a).field("B", &V::b).field("C", &V::c).field("D", &V::d).field("E", &V::e);
  const QByteArray bytes = crlf({"\"12\"", "12", "0.5", "", "#FALSE#"});
  V v;
  ASSERT_TRUE(l.read(bytes, v).ok());
  EXPECT_EQ(v.a, Variant::fromText("12"));
  EXPECT_EQ(v.b, Variant::fromNumber(12));
  EXPECT_EQ(v.c, Variant::fromNumber(0.5));
  EXPECT_EQ(v.d, Variant{});
  EXPECT_EQ(v.e, Variant::fromFlag(false));
  EXPECT_EQ(l.write(v), bytes);
}

// ---------------------------------------------------------------- files on disk

TEST(FileIo, MissingFileAndCaseOfNames) {
  QTemporaryDir dir;
  Book b = fullBook();
  EXPECT_EQ(readFile(dir.filePath("book.dat"), bookLayout(false), b).status, ReadResult::Status::Missing);
  EXPECT_EQ(b, fullBook());

  // A file copied from Windows in another case is found, and written over in place.
  {
    // The braces end the life of the QFile, which flushes and closes it before the file is read
    // below.
    QFile f(dir.filePath("BOOK.DAT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kFullBook);
  }
  Book read;
  ASSERT_EQ(readFile(dir.filePath("book.dat"), bookLayout(false), read).status, ReadResult::Status::Ok);
  EXPECT_EQ(read, fullBook());
  read.version = 2;
  ASSERT_TRUE(writeFile(dir.filePath("book.dat"), bookLayout(false), read).ok);
  // Had the write taken the asked name as it stands, a second file book.dat would appear beside
  // BOOK.DAT on a file system that tells case apart.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"BOOK.DAT"});
}

TEST(FileIo, FailedWriteLeavesThePreviousFileWhole) {
  QTemporaryDir dir;
  const QString sub = dir.filePath("ro");
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString path = sub + "/book.dat";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kFullBook);
  }
  // Without write permission on the folder no file can be created, renamed or removed in it, so
  // replacing through a temporary file fails as well as writing in place.
  ASSERT_EQ(chmod(sub.toLocal8Bit().constData(), 0555), 0);
  // QTemporaryDir makes its folder for the owner alone. The child that gives up root has to pass
  // through it to reach the file.
  chmod(dir.path().toLocal8Bit().constData(), 0755);
  chmod(path.toLocal8Bit().constData(), 0444);

  // Root ignores permission bits: the write is tried by an unprivileged child.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group goes first, because after setuid the process may no longer change it. The child
    // leaves by _exit, so its copy of the QTemporaryDir does not delete the folder the parent
    // still uses. Exit codes: 0 written, 1 refused as expected, 2 unchanged bytes refused, 3 root
    // not given up.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    // The bytes the file holds already: nothing to write, the save succeeds.
    if (!writeBytes(path, kFullBook).ok) _exit(2);
    Book other;
    _exit(writeFile(path, bookLayout(false), other).ok ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The permission is given back before any check that can leave the test early, so that the
  // temporary folder can be removed.
  chmod(sub.toLocal8Bit().constData(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the write must report its failure";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), kFullBook);
  // A temporary file left behind by the failed write would show up in this listing.
  EXPECT_EQ(QDir(sub).entryList(QDir::Files), QStringList{"book.dat"});

  // So in another department's folder on a child machine.
  setFencedFolders({sub});
  // The folder can be written again by now, so its mode is not what refuses the change. Bytes the
  // file already holds pass, since there is nothing to write.
  EXPECT_TRUE(writeBytes(path, kFullBook).ok);
  EXPECT_FALSE(writeBytes(path, "1\r\n").ok);
  // The fence outlasts the calls it was set for, so it is lifted before the next ASSERT can return
  // and leave it in place for other tests.
  setFencedFolders({});
  ASSERT_TRUE(f.seek(0));
  EXPECT_EQ(f.readAll(), kFullBook);
}

namespace {

// A new QFileInfo is made for each call, since an existing one may answer from what it has cached.
QDateTime modifiedAt(const QString& path) { return QFileInfo(path).fileTime(QFileDevice::FileModificationTime); }

// An hour back is far more than any clock step of the file system, so a rewrite is sure to change
// the time. The ASSERTs need a void function and return from this helper only, not from the test
// that called it.
void backdate(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

}  // namespace

// The reader gives a file's bytes exactly: a large file of a size that is no
// whole number of pages, an empty one, and one that reports no size (as the
// files of /proc do) read to its end.
TEST(ReadBytes, GivesEveryByteOfTheFile) {
  QTemporaryDir dir;
  QByteArray large(300 * 1024 + 13, Qt::Uninitialized);
  // i * 131 alone repeats every 256 bytes and would make all pages alike. Adding i / 4096 shifts
  // each page by one, so a page read twice or out of order is noticed. The size is 75 pages of
  // 4096 bytes and 13 bytes more.
  for (qsizetype i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
  const QString largePath = dir.filePath("sif20076.dat");
  ASSERT_TRUE(writeBytes(largePath, large).ok);
  const QString emptyPath = dir.filePath("empty.dat");
  ASSERT_TRUE(writeBytes(emptyPath, QByteArray()).ok);

  QByteArray got;
  ASSERT_TRUE(readBytes(largePath, got).ok());
  EXPECT_EQ(got, large);
  // Old content in the buffer shows that reading an empty file clears it.
  got = "left over";
  ASSERT_TRUE(readBytes(emptyPath, got).ok());
  EXPECT_TRUE(got.isEmpty());
  ASSERT_TRUE(readBytes(QStringLiteral("/proc/self/status"), got).ok());
  EXPECT_TRUE(got.contains("Name:"));
}

// Taking a buffer's pages ahead leaves what it holds as it was, also for a
// range that starts and ends inside a page.
TEST(Prefault, LeavesTheBufferAsItWas) {
  std::vector<unsigned char> buffer(1024 * 1024 + 100);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<unsigned char>(i * 7 + 3);
  const std::vector<unsigned char> before = buffer;
  // The range starts 37 bytes in and ends 13 bytes before the end of the buffer, since 37 + size -
  // 50 = size - 13.
  kotori::prefault(buffer.data() + 37, buffer.size() - 50);
  kotori::prefault(buffer.data(), 100);  // too small to ask: nothing happens
  EXPECT_EQ(buffer, before);
}

// The writer replaces a data file only: whatever else stands at the path
// stays, and the write is reported as failed.
TEST(WriteBytes, RefusesToReplaceAnythingButARegularFile) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("meibo.dat");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString fifo = dir.filePath("sif20076.dat");
  // Opening a FIFO can wait until someone opens its other end, so the kind of the target has to be
  // known before it is opened; otherwise this test could hang and not fail.
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);

  for (const QString& target : {folder, fifo}) {
    const WriteResult w = writeBytes(target, "1\r\n");
    EXPECT_FALSE(w.ok) << target.toStdString();
    EXPECT_FALSE(QFileInfo(target).isFile()) << target.toStdString();
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_TRUE(writeBytes(dir.filePath("new.dat"), "1\r\n").ok);  // a missing target is created
}

// Nothing is written when nothing changed: a month file rewritten with the
// same rows keeps its modification time.
TEST(WriteBytes, ALargeFileIsComparedToItsLastByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath("meibo.dat");
  // The size is no whole number of blocks, and further down only the last byte changes while the
  // length stays. Comparing sizes, or whole blocks alone, would miss the change and skip a write
  // that is needed.
  QByteArray bytes(200 * 1024 + 7, 'a');
  ASSERT_TRUE(writeBytes(path, bytes).ok);
  backdate(path);
  const QDateTime before = modifiedAt(path);
  ASSERT_TRUE(writeBytes(path, bytes).ok);
  EXPECT_EQ(modifiedAt(path), before);

  bytes[bytes.size() - 1] = 'b';
  ASSERT_TRUE(writeBytes(path, bytes).ok);
  EXPECT_NE(modifiedAt(path), before);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytes);
}

TEST(WriteBytes, AnUnchangedMonthFileIsNotWritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sif20076.dat");
  AttendanceMonth month;
  month.rows.resize(2);
  month.rows[0].employeeId = 7;
  month.rows[0].day(3).clockInHour = 9;
  ASSERT_TRUE(writeAttendanceMonth(path, month).ok);
  backdate(path);
  const QDateTime before = modifiedAt(path);

  ASSERT_TRUE(writeAttendanceMonth(path, month).ok);
  EXPECT_EQ(modifiedAt(path), before);

  // One changed field is enough to make the bytes differ, so this save has to reach the disk, and
  // the month read back has to equal the changed one.
  month.rows[0].day(3).clockInMinute = 1;
  ASSERT_TRUE(writeAttendanceMonth(path, month).ok);
  EXPECT_NE(modifiedAt(path), before);
  AttendanceMonth back;
  ASSERT_EQ(readAttendanceMonth(path, back).status, ReadResult::Status::Ok);
  EXPECT_EQ(back, month);
}
