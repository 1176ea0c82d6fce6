#include "files/recordtext.h"

#include "files/cp932.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

namespace kotori::files {

QString typeName(ValueType type) {
  switch (type) {
    case ValueType::String: return QStringLiteral("String");
    case ValueType::Integer: return QStringLiteral("Integer");
    case ValueType::Long: return QStringLiteral("Long");
    case ValueType::Single: return QStringLiteral("Single");
    case ValueType::Double: return QStringLiteral("Double");
    case ValueType::Boolean: return QStringLiteral("Boolean");
    case ValueType::Variant: return QStringLiteral("Variant");
  }
  return {};
}

namespace {

// The largest magnitude that still rounds to the largest Single: halfway
// between FLT_MAX and 2^128 (the halfway value itself rounds to even, out of
// range).
const double kSingleLimit = std::nextafter(0x1.ffffffp127, 0.0);

// A number read from a file as the Single it stands for: rounded to the
// nearest Single, refused only when that is out of range. So "3.4028235E+38",
// the written form of FLT_MAX, reads back as FLT_MAX.
std::optional<float> toSingle(double x) {
  if (!(std::fabs(x) <= kSingleLimit)) return std::nullopt;
  if (std::fabs(x) > std::numeric_limits<float>::max())
    return std::copysign(std::numeric_limits<float>::max(), static_cast<float>(x > 0 ? 1 : -1));
  return static_cast<float>(x);
}

// Room for any number text formatGeneral() writes.
constexpr int kNumberRoom = 32;

// General format with the given significant digits, upper-case exponent with
// a sign and at least two digits, no trailing zeros: what the files hold.
// Writes into buf (kNumberRoom bytes) and returns the length.
template <class F>
int formatGeneral(F value, int precision, char* buf) {
  if (value == 0) {  // also for -0
    buf[0] = '0';
    return 1;
  }
  auto res = std::to_chars(buf, buf + kNumberRoom, value, std::chars_format::general, precision);
  const int n = static_cast<int>(res.ptr - buf);
  for (int i = 0; i < n; ++i)
    if (buf[i] == 'e') buf[i] = 'E';
  return n;
}

// The value number text written by formatGeneral() reads back as, as
// parseNumber() reads it (the text is plain: no blanks, no plus sign).
std::optional<double> readBack(const char* buf, int n) {
  double v = 0;
  auto res = std::from_chars(buf, buf + n, v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A whole number of at most `digits` digits, written as plain digits: what
// formatGeneral() gives for it with that precision, and it reads back
// exactly. Returns the length, or 0 when value is not such a number.
template <class F>
int formatWhole(F value, int digits, char* buf) {
  const F limit = digits == 7 ? F(1e7) : F(1e15);
  if (!(std::fabs(value) < limit) || value != std::trunc(value)) return 0;
  if (value == 0) {
    buf[0] = '0';
    return 1;
  }
  return static_cast<int>(std::to_chars(buf, buf + kNumberRoom, static_cast<long long>(value)).ptr - buf);
}

// The fewest digits from the usual 7 (Single) or 15 (Double) on that read
// back as the same value: ordinary values keep the form they always had,
// and a value such as FLT_MAX or DBL_MAX gets the digits it needs.
int formatSingleInto(float value, char* buf) {
  if (!std::isfinite(value)) value = 0;
  if (const int n = formatWhole(value, 7, buf)) return n;
  for (int p = 7; p < 9; ++p) {
    const int n = formatGeneral(value, p, buf);
    const auto back = readBack(buf, n);
    if (back && toSingle(*back) == value) return n;
  }
  return formatGeneral(value, 9, buf);  // 9 digits always read back
}

int formatDoubleInto(double value, char* buf) {
  if (!std::isfinite(value)) value = 0;
  if (const int n = formatWhole(value, 15, buf)) return n;
  for (int p = 15; p < 17; ++p) {
    const int n = formatGeneral(value, p, buf);
    if (readBack(buf, n) == value) return n;
  }
  return formatGeneral(value, 17, buf);  // 17 digits always read back
}

}  // namespace

QString formatSingle(float value) {
  char buf[kNumberRoom];
  return QString::fromLatin1(buf, formatSingleInto(value, buf));
}

QString formatDouble(double value) {
  char buf[kNumberRoom];
  return QString::fromLatin1(buf, formatDoubleInto(value, buf));
}

std::optional<double> parseNumber(QStringView text) {
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  QByteArray ascii;
  ascii.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool ok = (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '+' || u == 'e' || u == 'E';
    if (!ok) return std::nullopt;
    ascii.append(static_cast<char>(u));
  }
  const char* begin = ascii.constData();
  const char* end = begin + ascii.size();
  if (*begin == '+') ++begin;  // from_chars takes no plus sign
  if (begin == end) return std::nullopt;
  double v = 0;
  auto res = std::from_chars(begin, end, v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString storableText(const QString& text) {
  QString s = text;
  for (QChar& c : s) {
    if (c == QLatin1Char('"')) c = QChar(0xFF02);
    else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  }
  return s;
}

// ---------------------------------------------------------------- reading

RecordReader::RecordReader(const QByteArray& bytes)
    : bytes_(bytes), limit_(bytes_.constData() + bytes_.size()), at_(bytes_.constData()) {}

int RecordReader::lineCount() const {
  const qsizetype n = bytes_.size();
  if (n == 0) return 0;
  return static_cast<int>(bytes_.count('\n') + (bytes_.back() != '\n' ? 1 : 0));
}

int RecordReader::linesLeft() const {
  if (at_ >= limit_) return 0;
  const QByteArrayView rest(at_, limit_ - at_);
  return static_cast<int>(rest.count('\n') + (rest.back() != '\n' ? 1 : 0));
}

bool endsWhole(QByteArrayView bytes) { return cutEnd(bytes).isEmpty(); }

QString cutEnd(QByteArrayView bytes) {
  // A cut never leaves a line feed last (of a CR LF it leaves the CR): a
  // file with bare line feeds, from another writer, is whole as well.
  if (bytes.isEmpty()) return QStringLiteral("file is empty");
  if (!bytes.endsWith('\n')) return QStringLiteral("last line has no line end");
  // The last line, without its line end: a text opened there must be
  // closed. (No byte of a CP932 double-byte character is a quote or a line
  // feed.)
  QByteArrayView body = bytes.chopped(1);
  if (body.endsWith('\r')) body.chop(1);
  const QByteArrayView last = body.sliced(body.lastIndexOf('\n') + 1);
  qsizetype i = 0;
  while (i < last.size() && (last[i] == ' ' || last[i] == '\t')) ++i;
  if (i == last.size() || last[i] != '"' || last.sliced(i + 1).contains('"')) return {};
  return QStringLiteral("last text has no closing quote");
}

const RecordReader::Line& RecordReader::findLine() {
  // The line runs to the next LF (CP932 never uses 0x0A or 0x0D inside a
  // character); the CR before it is dropped. A last line without its line end
  // still counts. Eight bytes at a time: where the first LF is, and whether a
  // byte before it has its high bit set (the line is not plain ASCII).
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
  const char* b = at_;
  const char* limit = limit_;
  const char* p = b;
  std::uint64_t high = 0;
  bool found = false;
  while (limit - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t x = w ^ kLineFeeds;
    const std::uint64_t lf = (x - kOnes) & ~x & kHighs;  // lowest set bit: the first LF
    if (lf) {
      const int k = std::countr_zero(lf) >> 3;
      if (k > 0) high |= w & ((std::uint64_t{1} << (8 * k)) - 1);
      p += k;
      found = true;
      break;
    }
    high |= w;
    p += 8;
  }
  if (!found)
    while (p < limit && *p != '\n') high |= static_cast<unsigned char>(*p++);
  line_.next = p < limit ? p + 1 : limit;
  const char* e = p;
  if (e > b && e[-1] == '\r') --e;
  line_.begin = b;
  line_.end = e;
  line_.ascii = (high & kHighs) == 0;
  lineFound_ = true;
  return line_;
}

void RecordReader::fail(const QString& why) {
  error_ = why;
  errorLine_ = next_ + 1;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value of a line: after leading blanks, the text between quotes, or
// the text up to a comma or the line end without trailing blanks.
// The first c in [b, e), or e. Values are short: a plain loop beats memchr.
const char* findByte(const char* b, const char* e, char c) {
  if (e - b > 32) {
    const void* hit = std::memchr(b, c, static_cast<std::size_t>(e - b));
    return hit ? static_cast<const char*>(hit) : e;
  }
  while (b < e && *b != c) ++b;
  return b;
}

void splitValue(const char* b, const char* e, const char*& vb, const char*& ve, bool& quoted) {
  while (b < e && isBlank(*b)) ++b;
  quoted = b < e && *b == '"';
  if (quoted) {
    vb = b + 1;
    ve = findByte(vb, e, '"');
    return;
  }
  vb = b;
  ve = findByte(b, e, ',');
  while (ve > vb && isBlank(ve[-1])) --ve;
}

// A whole number in plain digits with an optional minus sign, as
// std::from_chars reads it into a long long. False for anything else
// (also for more digits than certainly fit).
bool parseWhole(const char* p, const char* e, double& x) {
  const bool minus = p < e && *p == '-';
  if (minus) ++p;
  if (p == e || e - p > 18) return false;
  long long v = 0;
  for (; p < e; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - '0';
    if (d > 9) return false;
    v = v * 10 + d;
  }
  x = static_cast<double>(minus ? -v : v);
  return true;
}

bool isWord(const char* b, const char* e, const char* word, std::size_t n) {
  return static_cast<std::size_t>(e - b) == n && std::memcmp(b, word, n) == 0;
}

}  // namespace

bool RecordReader::peekToken(ValueType type, Token& t) {
  if (atEnd()) {
    error_ = QStringLiteral("file ends where a %1 value belongs").arg(typeName(type));
    errorLine_ = next_ + 1;
    return false;
  }
  const Line& ln = current();
  if (ln.ascii) {
    const char* vb;
    const char* ve;
    splitValue(ln.begin, ln.end, vb, ve, t.quoted);
    t.text = QString::fromLatin1(vb, static_cast<qsizetype>(ve - vb));
    return true;
  }
  {
    // A quoted value is decoded straight from its bytes: a quote, comma or
    // blank byte is never part of a CP932 double-byte character, and CP932
    // has no shift states. The rest of the line is still checked, so a line
    // that is not CP932 fails as a whole; where iconv must decide, the
    // whole line goes through it below.
    const char* vb;
    const char* ve;
    bool quoted = false;
    splitValue(ln.begin, ln.end, vb, ve, quoted);
    if (quoted) {
      using cp932::Decoding;
      Decoding d = cp932::decodeKnown(QByteArrayView(vb, ve - vb), t.text);
      if (d == Decoding::Ok && ve < ln.end) d = cp932::decodeKnown(QByteArrayView(ve, ln.end - ve), wide_);
      if (d == Decoding::Bad) {
        fail(QStringLiteral("line is not CP932 text"));
        return false;
      }
      if (d == Decoding::Ok) {
        t.quoted = true;
        return true;
      }
    }
  }
  if (!cp932::decodeTo(QByteArrayView(ln.begin, ln.end - ln.begin), wide_)) {
    fail(QStringLiteral("line is not CP932 text"));
    return false;
  }
  const QStringView s(wide_);
  qsizetype i = 0;
  while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
  if (i < s.size() && s[i] == QLatin1Char('"')) {
    const qsizetype close = s.indexOf(QLatin1Char('"'), i + 1);
    t.text = (close < 0 ? s.mid(i + 1) : s.mid(i + 1, close - i - 1)).toString();
    t.quoted = true;
  } else {
    const qsizetype comma = s.indexOf(QLatin1Char(','), i);
    t.text = (comma < 0 ? s.mid(i) : s.mid(i, comma - i)).trimmed().toString();
  }
  return true;
}

std::optional<RecordReader::Token> RecordReader::take(ValueType type) {
  Token t;
  if (!peekToken(type, t)) return std::nullopt;
  advance();
  return t;
}

std::optional<QString> RecordReader::otherString() {
  auto t = take(ValueType::String);
  if (!t) return std::nullopt;
  return std::move(t->text);
}

std::optional<double> RecordReader::takeNumber(ValueType type, double low, double high, bool whole) {
  // Fast path: a plain ASCII number on its own line.
  if (!atEnd()) {
    const Line& ln = current();
    if (ln.ascii) {
      // (A whole number alone on its line was taken in one step before.)
      const char* vb;
      const char* ve;
      bool quoted = false;
      splitValue(ln.begin, ln.end, vb, ve, quoted);
      if (!quoted && vb < ve) {
        const char* p = (*vb == '+') ? vb + 1 : vb;
        double x = 0;
        bool ok = false;
        if (parseWhole(p, ve, x)) {
          ok = true;
        } else if (p < ve && (*p == '-' || (*p >= '0' && *p <= '9') || *p == '.')) {
          long long i = 0;
          auto r = std::from_chars(p, ve, i);
          if (r.ec == std::errc() && r.ptr == ve) {
            x = static_cast<double>(i);
            ok = true;
          } else {
            bool plain = true;
            for (const char* q = p; q < ve; ++q)
              if (!((*q >= '0' && *q <= '9') || *q == '.' || *q == '-' || *q == '+' || *q == 'e' || *q == 'E'))
                plain = false;
            if (plain) {
              auto rd = std::from_chars(p, ve, x, std::chars_format::general);
              ok = rd.ec == std::errc() && rd.ptr == ve && std::isfinite(x);
            }
          }
        }
        if (ok) {
          if (whole) x = std::nearbyint(x);
          if (x >= low && x <= high) {
            advance();
            return x;
          }
        }
      }
    }
  }
  Token t;
  if (!peekToken(type, t)) return std::nullopt;
  std::optional<double> v;
  const QString word = t.text.trimmed().toUpper();
  if (word == QLatin1String("#TRUE#")) v = -1;
  else if (word == QLatin1String("#FALSE#")) v = 0;
  else v = parseNumber(t.text);
  if (!v) {
    fail(QStringLiteral("%1 expected, found \"%2\"").arg(typeName(type), t.text.left(40)));
    return std::nullopt;
  }
  double x = *v;
  if (whole) x = std::nearbyint(x);  // a fraction rounds to even, as the files' old reader did
  if (x < low || x > high) {
    fail(QStringLiteral("%1 out of range: %2").arg(typeName(type), t.text.left(40)));
    return std::nullopt;
  }
  advance();
  return x;
}

std::optional<std::int16_t> RecordReader::otherInteger() {
  auto v = takeNumber(ValueType::Integer, -32768, 32767, true);
  if (!v) return std::nullopt;
  return static_cast<std::int16_t>(*v);
}

std::optional<std::int32_t> RecordReader::otherLong() {
  auto v = takeNumber(ValueType::Long, -2147483648.0, 2147483647.0, true);
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

std::optional<float> RecordReader::otherSingle() {
  // The range is that of the value once rounded to a Single.
  auto v = takeNumber(ValueType::Single, -kSingleLimit, kSingleLimit, false);
  if (!v) return std::nullopt;
  return toSingle(*v);
}

std::optional<double> RecordReader::otherDouble() {
  const double m = std::numeric_limits<double>::max();
  return takeNumber(ValueType::Double, -m, m, false);
}

std::optional<bool> RecordReader::otherBoolean() {
  // Fast path: the flag words with blanks or more on their line.
  if (!atEnd()) {
    const Line& ln = current();
    if (ln.ascii) {
      const char* vb;
      const char* ve;
      bool quoted = false;
      // The usual line: the flag word and nothing else.
      if (isWord(ln.begin, ln.end, "#TRUE#", 6)) {
        advance();
        return true;
      }
      if (isWord(ln.begin, ln.end, "#FALSE#", 7)) {
        advance();
        return false;
      }
      splitValue(ln.begin, ln.end, vb, ve, quoted);
      if (isWord(vb, ve, "#TRUE#", 6)) {
        advance();
        return true;
      }
      if (isWord(vb, ve, "#FALSE#", 7)) {
        advance();
        return false;
      }
    }
  }
  Token t;
  if (!peekToken(ValueType::Boolean, t)) return std::nullopt;
  const QString word = t.text.trimmed().toUpper();
  std::optional<bool> v;
  if (word == QLatin1String("#TRUE#") || word == QLatin1String("TRUE")) v = true;
  else if (word == QLatin1String("#FALSE#") || word == QLatin1String("FALSE")) v = false;
  else if (auto n = parseNumber(t.text)) v = *n != 0;
  if (!v) {
    fail(QStringLiteral("Boolean expected, found \"%1\"").arg(t.text.left(40)));
    return std::nullopt;
  }
  advance();
  return v;
}

std::optional<Variant> RecordReader::readVariant() {
  auto t = take(ValueType::Variant);
  if (!t) return std::nullopt;
  if (t->quoted) return Variant::fromText(std::move(t->text));
  const QString word = t->text.trimmed().toUpper();
  if (word.isEmpty()) return Variant{};
  if (word == QLatin1String("#TRUE#")) return Variant::fromFlag(true);
  if (word == QLatin1String("#FALSE#")) return Variant::fromFlag(false);
  if (auto n = parseNumber(t->text)) return Variant::fromNumber(*n);
  return Variant::fromText(std::move(t->text));
}

// ---------------------------------------------------------------- writing

RecordWriter::RecordWriter(qsizetype expectedBytes) {
  // A little more than expected: a file written again after an edit is
  // often a few values longer, and the last value asks for more room than
  // it takes.
  if (expectedBytes > 0) grow(expectedBytes + expectedBytes / 64 + 64);
}

char* RecordWriter::grow(qsizetype n) {
  // Also after bytes(): the text handed out shares bytes_ until it is
  // written to again, and resizing (through data()) makes bytes_ its own.
  bytes_.resize(std::max({used_ + n, 2 * bytes_.size(), qsizetype{4096}}));
  data_ = bytes_.data();
  capacity_ = bytes_.size();
  return data_ + used_;
}

void RecordWriter::ascii(const char* s, qsizetype n) {
  char* p = room(n + 2);
  std::memcpy(p, s, static_cast<std::size_t>(n));
  end(p + n);
}

void RecordWriter::writeString(const QString& text) {
  if (text.isEmpty()) return ascii("\"\"", 2);  // most of a roster's texts
  QStringView v = text;
  QString stored;
  for (QChar c : text)
    if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      stored = storableText(text);
      v = stored;
      break;
    }
  char* p = room(2 * v.size() + 4);  // CP932 takes at most two bytes a unit
  *p++ = '"';
  p += cp932::encodeInto(v, p);
  *p++ = '"';
  end(p);
}

void RecordWriter::writeWhole(std::int32_t v) {
  char* p = room(13);
  end(std::to_chars(p, p + 11, v).ptr);
}
void RecordWriter::writeSingle(float v) {
  char* p = room(kNumberRoom + 2);
  end(p + formatSingleInto(v, p));
}
void RecordWriter::writeDouble(double v) {
  char* p = room(kNumberRoom + 2);
  end(p + formatDoubleInto(v, p));
}
void RecordWriter::writeBoolean(bool v) { v ? ascii("#TRUE#", 6) : ascii("#FALSE#", 7); }

void RecordWriter::writeVariant(const Variant& v) {
  switch (v.kind) {
    case Variant::Kind::Empty: ascii("", 0); break;
    case Variant::Kind::Number: writeDouble(v.number); break;
    case Variant::Kind::Text: writeString(v.text); break;
    case Variant::Kind::Flag: writeBoolean(v.flag); break;
  }
}

QByteArray RecordWriter::bytes() const {
  if (bytes_.size() != used_) {
    bytes_.resize(used_);  // drop the spare room
    // An expected size far above what was written leaves a large buffer.
    if (bytes_.capacity() > 2 * used_ + 4096) bytes_.squeeze();
  }
  capacity_ = 0;  // the next value goes through grow()
  return bytes_;
}

}  // namespace kotori::files
