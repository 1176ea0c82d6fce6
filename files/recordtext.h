#pragma once
// The record-text form shared by every data file: one value to a line, each
// line ended by CR LF, text in CP932. Strings stand between double quotes,
// numbers are plain with "." as the decimal point, flags are #TRUE#/#FALSE#.
//
// RecordReader and RecordWriter handle single values; files/layout.h builds
// whole files from a description of their values.
#include "files/cp932.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace kotori::files {

enum class ValueType { String, Integer, Long, Single, Double, Boolean, Variant };

QString typeName(ValueType type);

// A value whose type changes with what it holds (a number, a text, a flag or
// nothing). Written by the type it holds.
struct Variant {
  enum class Kind { Empty, Number, Text, Flag };
  Kind kind = Kind::Empty;
  double number = 0;
  QString text;
  bool flag = false;

  static Variant fromNumber(double v) { return {Kind::Number, v, {}, false}; }
  static Variant fromText(QString t) { return {Kind::Text, 0, std::move(t), false}; }
  static Variant fromFlag(bool f) { return {Kind::Flag, 0, {}, f}; }
  bool operator==(const Variant&) const = default;
};

// Number text in the files' own form. Singles are written with 7 significant
// digits, Doubles with 15, where that reads back the same value, else with
// the fewest more digits that do (at most 9 and 17), so every value written
// reads back unchanged (also FLT_MAX and DBL_MAX). A whole number has no
// point; very large or small magnitudes use the exponent form "1E+07".
QString formatSingle(float value);
QString formatDouble(double value);

// Parses a number as the files hold it: "5", "-1", "1.5", ".5", "-.25",
// "1E+07", "2.5e-3". Blanks around it are allowed; anything else is refused.
std::optional<double> parseNumber(QStringView text);

// Reads values one line at a time from the raw bytes of a file.
class RecordReader {
 public:
  explicit RecordReader(const QByteArray& bytes);

  bool atEnd() const { return at_ >= limit_; }
  int lineNumber() const { return next_; }  // lines consumed so far
  int lineCount() const;  // a last line without its line end counts
  // The lines not read yet (a last line without its line end counts).
  int linesLeft() const;

  // The usual line, a whole number, a flag word or a quoted text and
  // nothing else, is read here in one step; every other line goes the
  // longer way.
  std::optional<QString> readString() {
    const char* text = nullptr;
    const char* textEnd = nullptr;
    bool ascii = true;
    if (const char* next = plainText(text, textEnd, ascii)) {
      if (ascii) {
        advanceTo(next);
        // "" (most of a roster's texts) is the same empty text
        // fromLatin1 gives, without the call.
        if (text == textEnd) return QStringLiteral("");
        return QString::fromLatin1(text, textEnd - text);
      }
      // Text that is not CP932, or that iconv must decide, goes the longer way.
      QString decoded;
      if (cp932::decodeKnown(QByteArrayView(text, textEnd - text), decoded) == cp932::Decoding::Ok) {
        advanceTo(next);
        return decoded;
      }
    }
    return otherString();
  }
  std::optional<std::int16_t> readInteger() {
    std::int64_t v = 0;
    if (const char* next = plainWhole(v); next && v >= -32768 && v <= 32767) {
      advanceTo(next);
      return static_cast<std::int16_t>(v);
    }
    return otherInteger();
  }
  std::optional<std::int32_t> readLong() {
    std::int64_t v = 0;
    if (const char* next = plainWhole(v); next && v >= -2147483648LL && v <= 2147483647LL) {
      advanceTo(next);
      return static_cast<std::int32_t>(v);
    }
    return otherLong();
  }
  std::optional<float> readSingle() {
    std::int64_t v = 0;
    if (const char* next = plainWhole(v)) {  // at most 18 digits: well inside a Single's range
      advanceTo(next);
      return static_cast<float>(static_cast<double>(v));
    }
    return otherSingle();
  }
  std::optional<double> readDouble() {
    std::int64_t v = 0;
    if (const char* next = plainWhole(v)) {
      advanceTo(next);
      return static_cast<double>(v);
    }
    return otherDouble();
  }
  std::optional<bool> readBoolean() {
    bool v = false;
    if (const char* next = plainFlag(v)) {
      advanceTo(next);
      return v;
    }
    return otherBoolean();
  }
  std::optional<Variant> readVariant();

  // Why the last read failed, with its line number (1-based).
  const QString& error() const { return error_; }
  int errorLine() const { return errorLine_; }

 private:
  struct Token {
    QString text;
    bool quoted = false;
  };
  // The line at at_, found once however often it is looked at.
  struct Line {
    const char* begin = nullptr;
    const char* end = nullptr;   // before its CR LF
    const char* next = nullptr;  // where the line after it starts
    bool ascii = true;
  };
  const Line& current() { return lineFound_ ? line_ : findLine(); }
  const Line& findLine();
  void advance() { advanceTo(current().next); }
  void advanceTo(const char* next) {
    at_ = next;
    lineFound_ = false;
    ++next_;
  }
  // Where the line after p starts, when p is at the end of its line (CR LF,
  // LF, the end of the file, or a last CR); nullptr when more text follows.
  const char* afterLineEnd(const char* p) const {
    if (limit_ - p >= 2 && p[0] == '\r' && p[1] == '\n') return p + 2;
    if (p == limit_) return p;
    if (*p == '\n' || (*p == '\r' && p + 1 == limit_)) return p + 1;
    return nullptr;
  }
  // The usual lines, taken without finding the line first: where the next
  // line is a whole number (an optional minus sign and at most 18 digits),
  // the flag word or a quoted text as written, and nothing
  // more, its value and where the line after it starts; nullptr for any
  // other line.
  const char* plainWhole(std::int64_t& value) const {
    const char* p = at_;
    const bool minus = p < limit_ && *p == '-';
    if (minus) ++p;
    const char* digits = p;
    std::uint64_t v = 0;
    for (unsigned d = 0; p < limit_ && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) v = v * 10 + d;
    if (p == digits || p - digits > 18) return nullptr;
    const char* next = afterLineEnd(p);
    if (next) value = minus ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return next;
  }
  // A quoted text may hold CP932 bytes (ascii false then): no byte of a
  // double-byte character is a quote or a line feed.
  const char* plainText(const char*& text, const char*& textEnd, bool& ascii) const {
    if (at_ >= limit_ || *at_ != '"') return nullptr;
    const char* p = at_ + 1;
    unsigned char high = 0;
    while (p < limit_ && *p != '"' && *p != '\n') high |= static_cast<unsigned char>(*p++);
    if (p == limit_ || *p != '"') return nullptr;
    text = at_ + 1;
    textEnd = p;
    ascii = high < 0x80;
    return afterLineEnd(p + 1);
  }
  const char* plainFlag(bool& value) const {
    if (limit_ - at_ >= 6 && std::memcmp(at_, "#TRUE#", 6) == 0) {
      value = true;
      return afterLineEnd(at_ + 6);
    }
    if (limit_ - at_ >= 7 && std::memcmp(at_, "#FALSE#", 7) == 0) {
      value = false;
      return afterLineEnd(at_ + 7);
    }
    return nullptr;
  }
  // The longer way, for the unusual lines.
  std::optional<QString> otherString();
  [[gnu::cold]] std::optional<std::int16_t> otherInteger();
  [[gnu::cold]] std::optional<std::int32_t> otherLong();
  [[gnu::cold]] std::optional<float> otherSingle();
  [[gnu::cold]] std::optional<double> otherDouble();
  [[gnu::cold]] std::optional<bool> otherBoolean();
  // The value of the current line as text, without moving on.
  bool peekToken(ValueType type, Token& t);
  std::optional<Token> take(ValueType type);
  std::optional<double> takeNumber(ValueType type, double low, double high, bool whole);
  void fail(const QString& why);

  // Lines are found one at a time as they are read and stay as bytes; only
  // the lines read as text are decoded. Numbers, the bulk of most files, are
  // parsed straight from their ASCII bytes.
  QByteArray bytes_;
  const char* limit_ = nullptr;  // the end of bytes_
  const char* at_ = nullptr;     // start of the next line
  int next_ = 0;
  Line line_;
  bool lineFound_ = false;
  QString wide_;  // the decoded current line, reused
  QString error_;
  int errorLine_ = 0;
};

// Builds the text of a file value by value; bytes() encodes it as CP932.
class RecordWriter {
 public:
  // expectedBytes: about how long the file will be (the size it had when it
  // was read), so that its text is built in one buffer.
  explicit RecordWriter(qsizetype expectedBytes = 0);

  void writeString(const QString& text);
  // A single digit, the most common value, is written in one step.
  void writeInteger(std::int16_t v) {
    if (static_cast<std::uint16_t>(v) < 10) digit(v);
    else writeWhole(v);
  }
  void writeLong(std::int32_t v) {
    if (static_cast<std::uint32_t>(v) < 10) digit(v);
    else writeWhole(v);
  }
  void writeSingle(float v);
  void writeDouble(double v);
  void writeBoolean(bool v);
  void writeVariant(const Variant& v);

  QByteArray bytes() const;
  int valueCount() const { return count_; }

 private:
  // Room for n more bytes at the end of what is written; end(p) takes the
  // bytes up to p as written and ends the value's line.
  char* room(qsizetype n) { return used_ + n <= capacity_ ? data_ + used_ : grow(n); }
  char* grow(qsizetype n);
  void digit(int v) {
    char* p = room(3);
    *p = static_cast<char>('0' + v);
    end(p + 1);
  }
  void writeWhole(std::int32_t v);
  void end(char* p) {
    p[0] = '\r';
    p[1] = '\n';
    used_ = p + 2 - data_;
    ++count_;
  }
  void ascii(const char* s, qsizetype n);
  mutable QByteArray bytes_;  // already CP932; beyond used_ is spare room
  char* data_ = nullptr;      // bytes_'s own bytes, while capacity_ is not 0
  mutable qsizetype capacity_ = 0;
  qsizetype used_ = 0;
  int count_ = 0;
};

// Whether bytes end as every file this program writes ends: the last line
// with its line end (CR LF; a bare LF is no cut either), and a quoted text
// on it closed. A file that ends otherwise (also an empty one) has lost its
// end, though the reader still takes a last line without its line end.
bool endsWhole(QByteArrayView bytes);
// Why bytes do not end whole (developer text); empty when they do.
QString cutEnd(QByteArrayView bytes);

// The text a String value is stored with: a double quote becomes "＂" and CR
// or LF a blank, so that the value never breaks its line.
QString storableText(const QString& text);

}  // namespace kotori::files
