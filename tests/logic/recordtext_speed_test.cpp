// The fast paths of the record-text engine: lines found eight bytes at a
// time, and CP932 through remembered iconv answers. Each must give what a
// plain reading and iconv itself give.
#include <gtest/gtest.h>

#include "files/cp932.h"
#include "files/recordtext.h"

#include <iconv.h>

#include <QByteArray>
#include <QString>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace kotori::files;

namespace {

// iconv on its own, one call for the whole input; nullopt when it refuses.
std::optional<QByteArray> iconvAlone(const char* to, const char* from, const QByteArray& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  QByteArray out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.constData());
  size_t srcLeft = static_cast<size_t>(in.size());
  char* dst = out.data();
  size_t dstLeft = static_cast<size_t>(out.size());
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - static_cast<qsizetype>(dstLeft));
  return out;
}

// The lines a reader sees, split the plain way: at LF, one CR before it
// dropped, a last line without its line end kept.
std::vector<QByteArray> plainLines(const QByteArray& bytes) {
  std::vector<QByteArray> lines;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype nl = bytes.indexOf('\n', start);
    if (nl < 0) nl = bytes.size();
    qsizetype end = nl;
    if (end > start && bytes[end - 1] == '\r') --end;
    lines.push_back(bytes.mid(start, end - start));
    start = nl + 1;
  }
  return lines;
}

}  // namespace

TEST(RecordTextLines, EveryLineLengthAndPlaceAgainstAPlainSplit) {
  // Lines of 0 to 19 bytes, some with a Japanese character at every offset,
  // some with only CR or LF, so that line ends and high bytes fall on every
  // place of the eight-byte steps; with and without a final line end.
  const QByteArray kanji = kotori::cp932::encode(QStringLiteral("名"));
  for (int shift = 0; shift < 8; ++shift) {
    QByteArray bytes(shift, '7');
    bytes += "\r\n";
    for (int len = 0; len < 20; ++len) {
      QByteArray ascii(len, 'a' + len % 26);
      bytes += '"' + ascii + "\"\r\n";
      if (len >= 2) {
        QByteArray mixed = ascii;
        mixed.replace(len / 2, 2, kanji);
        bytes += '"' + mixed + "\"\n";  // LF alone ends a line too
      }
      bytes += QByteArray::number(len * 37 - 100) + "\r\n";
    }
    for (const QByteArray& tail : {QByteArray(), QByteArray("\r\n"), QByteArray("\"末尾\""), QByteArray("\r")}) {
      const QByteArray all = bytes + QByteArray("12345") + (tail == "\"末尾\"" ? QByteArray("\r\n") + kotori::cp932::encode(QStringLiteral("\"末尾\"")) : tail);
      const std::vector<QByteArray> expected = plainLines(all);
      RecordReader r(all);
      ASSERT_EQ(r.lineCount(), static_cast<int>(expected.size())) << "shift " << shift;
      for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_FALSE(r.atEnd()) << "line " << i + 1;
        const QString want = *kotori::cp932::decode(expected[i]);
        const auto got = r.readString();
        ASSERT_TRUE(got.has_value()) << "line " << i + 1 << ": " << r.error().toStdString();
        const QString unquoted = want.startsWith(QLatin1Char('"')) ? want.mid(1).section(QLatin1Char('"'), 0, 0) : want.trimmed();
        EXPECT_EQ(*got, unquoted) << "shift " << shift << " line " << i + 1;
      }
      EXPECT_TRUE(r.atEnd());
    }
  }
}

TEST(RecordTextLines, NumbersAndFlagsAtTheFileEndWithoutALineEnd) {
  struct Case {
    QByteArray bytes;
    bool isFlag;
    double number;
    bool flag;
  };
  const Case cases[] = {
      {"0", false, 0, false},         {"-32768", false, -32768, false}, {"12345678", false, 12345678, false},
      {"1.5\r", false, 1.5, false},   {"#TRUE#", true, 0, true},        {"#FALSE#", true, 0, false},
      {" #true# ", true, 0, true},    {"\"#FALSE#\"", true, 0, false},  {"-1", true, 0, true},
  };
  for (const Case& c : cases) {
    RecordReader r(QByteArray("1\r\n") + c.bytes);
    ASSERT_EQ(r.readLong(), 1);
    if (c.isFlag) EXPECT_EQ(r.readBoolean(), c.flag) << c.bytes.constData();
    else EXPECT_EQ(r.readDouble(), c.number) << c.bytes.constData();
    EXPECT_TRUE(r.atEnd()) << c.bytes.constData();
    EXPECT_EQ(r.lineNumber(), 2);
  }
}

TEST(RecordTextLines, AFailedValueNamesItsLineAndStaysUnread) {
  RecordReader r(QByteArray("7\r\nx7\r\n#MAYBE#\r\n\"\x81\"\r\n"));
  ASSERT_EQ(r.readInteger(), 7);
  EXPECT_FALSE(r.readInteger().has_value());
  EXPECT_EQ(r.errorLine(), 2);
  EXPECT_EQ(r.readString(), QStringLiteral("x7"));  // the failed line is read again
  EXPECT_FALSE(r.readBoolean().has_value());
  EXPECT_EQ(r.errorLine(), 3);
  EXPECT_EQ(r.readString(), QStringLiteral("#MAYBE#"));
  EXPECT_FALSE(r.readString().has_value());  // a lead byte cut short by the quote
  EXPECT_EQ(r.errorLine(), 4);
  EXPECT_EQ(r.error(), QStringLiteral("line is not CP932 text"));
  EXPECT_EQ(r.lineNumber(), 3);
}

TEST(Cp932Answers, EveryByteAndBytePairDecodesAsIconvDecodesIt) {
  for (int lead = 0; lead < 256; ++lead) {
    const QByteArray one(1, static_cast<char>(lead));
    const auto whole = iconvAlone("UTF-16LE", "CP932", one);
    const auto ours = kotori::cp932::decode(one);
    ASSERT_EQ(ours.has_value(), whole.has_value()) << "byte " << lead;
    if (whole) {
      EXPECT_EQ(*ours, QString::fromUtf16(reinterpret_cast<const char16_t*>(whole->constData()), whole->size() / 2)) << lead;
      continue;
    }
    for (int trail = 0; trail < 256; ++trail) {
      const char two[] = {static_cast<char>(lead), static_cast<char>(trail)};
      const QByteArray pair(two, 2);
      const auto w = iconvAlone("UTF-16LE", "CP932", pair);
      const auto o = kotori::cp932::decode(pair);
      ASSERT_EQ(o.has_value(), w.has_value()) << lead << " " << trail;
      if (w) { ASSERT_EQ(*o, QString::fromUtf16(reinterpret_cast<const char16_t*>(w->constData()), w->size() / 2)); }
    }
  }
}

TEST(Cp932Answers, EveryCharacterEncodesAsIconvEncodesIt) {
  for (char32_t u = 0x80; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const QString text = QStringLiteral("a") + QChar(static_cast<char16_t>(u)) + QStringLiteral("z");
    const auto w = iconvAlone("CP932", "UTF-8", kotori::cp932::normalize(text).toUtf8());
    ASSERT_EQ(kotori::cp932::encode(text), w ? *w : QByteArray("a?z")) << "U+" << std::hex << static_cast<int>(u);
  }
  // Outside the table: a character beyond U+FFFF and a lone surrogate become "?".
  EXPECT_EQ(kotori::cp932::encode(QString::fromUtf16(u"名\U0001F600")), kotori::cp932::encode(QStringLiteral("名?")));
}

// The characters named as lacking are exactly those encode() writes as "?",
// over every character of the Basic Multilingual Plane and beyond it.
TEST(Cp932Answers, UnheldCharactersAreThoseWrittenAsQuestionMarks) {
  for (char32_t u = 0x20; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const QString c(QChar(static_cast<char16_t>(u)));
    const bool lost = u != u'?' && kotori::cp932::encode(c) == "?";
    ASSERT_EQ(kotori::cp932::unheldCharacters(QStringLiteral("田") + c + QStringLiteral("中")), lost ? c : QString())
        << "U+" << std::hex << static_cast<int>(u);
  }
  // Each once, in the order they first stand; a pair of UTF-16 units is one character.
  EXPECT_EQ(kotori::cp932::unheldCharacters(QStringLiteral("𠮷田?😀𠮷〜¥")), QStringLiteral("𠮷😀"));
  EXPECT_EQ(kotori::cp932::encode(QStringLiteral("𠮷田")), kotori::cp932::encode(QStringLiteral("?田")));
}

TEST(Cp932Answers, LossyDecodingReplacesEachBadByte) {
  // 0x80 is no CP932 byte; 0x82 followed by 0x20 is no pair, so only the
  // lead byte is replaced; a lead byte at the end is cut short.
  const QByteArray bytes("A\x80\x82 \x82\xA0Z\x82", 8);
  EXPECT_EQ(kotori::cp932::decodeLossy(bytes), QString::fromUtf16(u"A\uFFFD\uFFFD あZ\uFFFD"));
  EXPECT_FALSE(kotori::cp932::decode(bytes).has_value());
}

TEST(RecordTextWriter, ManyValuesGrowOneBufferAndBytesCanBeTakenMidway) {
  RecordWriter w;
  w.writeString(QStringLiteral("名前\"引用\"\r\n改行"));
  const QByteArray first = w.bytes();
  for (int i = 0; i < 5000; ++i) w.writeLong(i - 2500);
  w.writeBoolean(true);
  const QByteArray all = w.bytes();
  EXPECT_EQ(first, kotori::cp932::encode(QStringLiteral("\"名前＂引用＂  改行\"\r\n")));
  EXPECT_TRUE(all.startsWith(first));
  EXPECT_TRUE(all.endsWith("2499\r\n#TRUE#\r\n"));
  EXPECT_EQ(w.valueCount(), 5002);
  RecordReader r(all);
  EXPECT_EQ(r.lineCount(), 5002);
}

TEST(RecordTextLines, OneStepNumbersAndFlagsReadAsTheLongerWayReadsThem) {
  // A whole number or a flag word alone on its line is read in one step; a
  // blank before it sends the same value the longer way. Both must agree
  // on every line, at every kind of line end.
  const char* values[] = {"0",        "7",           "-0",          "-",           "00012",
                          "-32768",   "-32769",      "32767",       "32768",       "2147483647",
                          "2147483648", "-2147483649", "123456789012345678", "1234567890123456789",
                          "-999999999999999999", "5\r", "5\rX", "5 ", "5,6", "5x", "#TRUE#", "#FALSE#",
                          "#TRUE#x", "#TRUE#,1", "#FALSE# ", "#TRUE#\r", ""};
  const char* ends[] = {"\r\n", "\n", "", "\r"};
  using Read = std::function<std::optional<double>(RecordReader&)>;
  auto asDouble = [](auto v) { return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt; };
  const std::pair<const char*, Read> types[] = {
      {"Integer", [&](RecordReader& r) { return asDouble(r.readInteger()); }},
      {"Long", [&](RecordReader& r) { return asDouble(r.readLong()); }},
      {"Single", [&](RecordReader& r) { return asDouble(r.readSingle()); }},
      {"Double", [&](RecordReader& r) { return asDouble(r.readDouble()); }},
      {"Boolean", [&](RecordReader& r) { return asDouble(r.readBoolean()); }},
  };
  for (const char* value : values)
    for (const char* end : ends)
      for (const auto& [type, read] : types) {
        const QByteArray line = QByteArray(value) + end + "9\r\n";
        RecordReader oneStep(line);
        RecordReader longer(" " + line);
        const auto a = read(oneStep);
        const auto b = read(longer);
        const std::string what = std::string(type) + " of " + QByteArray(line).toHex().toStdString();
        ASSERT_EQ(a, b) << what;
        if (a) { EXPECT_EQ(std::signbit(*a), std::signbit(*b)) << what; }  // "-0" as the longer way reads it
        EXPECT_EQ(oneStep.lineNumber(), longer.lineNumber()) << what;
        EXPECT_EQ(oneStep.errorLine(), longer.errorLine()) << what;
        if (a) { EXPECT_EQ(oneStep.readLong(), longer.readLong()) << what; }  // the next line, where both stand
      }
  const QByteArray kanji = kotori::cp932::encode(QStringLiteral("名"));
  const QByteArray texts[] = {"\"abc\"", "\"\"", "\"a\rb\"", "\"a,b\"", "\"abc\" x", "\"abc\",5", "\"abc",
                              "\"abc\"\"", "\"" + kanji + "\"", "\"a" + kanji + "\"", "\"x\"" + kanji, "abc", "",
                              // CP932 bytes between the quotes: half-width kana, a trail byte 0x5C
                              // (表), a byte that is no CP932, a lead byte cut short by the quote.
                              "\"\xB1\xB2 " + kanji + "\"", "\"\x95\x5C\"", "\"a\x80\"", "\"a\x82\"",
                              "\"" + kanji + "\"\x80", "\"" + kanji + "," + kanji + "\""};
  for (const QByteArray& text : texts)
    for (const char* end : ends) {
      const QByteArray line = text + end + "9\r\n";
      RecordReader oneStep(line);
      RecordReader longer(" " + line);
      const std::string what = "String of " + line.toHex().toStdString();
      ASSERT_EQ(oneStep.readString(), longer.readString()) << what;
      EXPECT_EQ(oneStep.lineNumber(), longer.lineNumber()) << what;
      EXPECT_EQ(oneStep.errorLine(), longer.errorLine()) << what;
      EXPECT_EQ(oneStep.error(), longer.error()) << what;
      EXPECT_EQ(oneStep.readString(), longer.readString()) << what;
    }
}

TEST(RecordTextWriter, AnExpectedSizeGivesTheSameBytesWhateverItIs) {
  const auto fill = [](RecordWriter& w, int from, int to) {
    for (int i = from; i < to; ++i) {
      w.writeInteger(static_cast<std::int16_t>(i % 23 - 11));
      w.writeLong(i * 7919);
      w.writeString(QStringLiteral("名前%1").arg(i));
      w.writeBoolean(i % 3 == 0);
      w.writeDouble(i / 8.0);
    }
  };
  RecordWriter plain;
  fill(plain, 0, 500);
  const QByteArray expected = plain.bytes();
  for (qsizetype size : {qsizetype{0}, qsizetype{1}, expected.size() - 10, expected.size(), expected.size() * 50}) {
    RecordWriter w(size);
    fill(w, 0, 250);
    const QByteArray half = w.bytes();
    fill(w, 250, 500);  // writing on after the text was taken leaves that text as it was
    EXPECT_EQ(w.bytes(), expected) << size;
    EXPECT_EQ(half, expected.left(half.size())) << size;
  }
}
