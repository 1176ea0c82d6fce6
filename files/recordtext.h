#pragma once
// The record-text form shared by every data file: one value to a line, each
// line ended by CR LF, text in CP932. Strings stand between double quotes,
// numbers are plain with "." as the decimal point, flags are #TRUE#/#FALSE#.
//
// RecordReader and RecordWriter handle single values; files/layout.h builds
// whole files from a description of their values.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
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

  bool atEnd() const { return pos_ >= bytes_.size(); }
  int lineNumber() const { return next_; }  // lines consumed so far
  int lineCount() const;  // a last line without its line end counts

  std::optional<QString> readString();
  std::optional<std::int16_t> readInteger();
  std::optional<std::int32_t> readLong();
  std::optional<float> readSingle();
  std::optional<double> readDouble();
  std::optional<bool> readBoolean();
  std::optional<Variant> readVariant();

  // Why the last read failed, with its line number (1-based).
  const QString& error() const { return error_; }
  int errorLine() const { return errorLine_; }

 private:
  struct Token {
    QString text;
    bool quoted = false;
  };
  // The line at pos_, found once however often it is looked at.
  struct Line {
    const char* begin = nullptr;
    const char* end = nullptr;  // before its CR LF
    qsizetype next = 0;         // where the line after it starts
    bool ascii = true;
  };
  const Line& current() { return lineFound_ ? line_ : findLine(); }
  const Line& findLine();
  void advance();
  // The value of the current line as text, without moving on.
  bool peekToken(ValueType type, Token& t);
  std::optional<Token> take(ValueType type);
  std::optional<double> takeNumber(ValueType type, double low, double high, bool whole);
  void fail(const QString& why);

  // Lines are found one at a time as they are read and stay as bytes; only
  // the lines read as text are decoded. Numbers, the bulk of most files, are
  // parsed straight from their ASCII bytes.
  QByteArray bytes_;
  qsizetype pos_ = 0;  // start of the next line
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
  void writeString(const QString& text);
  void writeInteger(std::int16_t v);
  void writeLong(std::int32_t v);
  void writeSingle(float v);
  void writeDouble(double v);
  void writeBoolean(bool v);
  void writeVariant(const Variant& v);

  QByteArray bytes() const;
  int valueCount() const { return count_; }

 private:
  // Room for n more bytes at the end of what is written; end(p) takes the
  // bytes up to p as written and ends the value's line.
  char* room(qsizetype n);
  void end(char* p);
  void ascii(const char* s, qsizetype n);
  mutable QByteArray bytes_;  // already CP932; beyond used_ is spare room
  qsizetype used_ = 0;
  int count_ = 0;
};

// The text a String value is stored with: a double quote becomes "＂" and CR
// or LF a blank, so that the value never breaks its line.
QString storableText(const QString& text);

}  // namespace kotori::files
