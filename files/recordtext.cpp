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

// General format with the given significant digits, upper-case exponent with
// a sign and at least two digits, no trailing zeros: what the files hold.
template <class F>
QString formatGeneral(F value, int precision) {
  if (value == 0) return QStringLiteral("0");  // also for -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  QString s = QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
  const qsizetype e = s.indexOf(QLatin1Char('e'));
  if (e >= 0) s[e] = QLatin1Char('E');
  return s;
}

}  // namespace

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

}  // namespace

// The fewest digits from the usual 7 (Single) or 15 (Double) on that read
// back as the same value: ordinary values keep the form they always had,
// and a value such as FLT_MAX or DBL_MAX gets the digits it needs.
QString formatSingle(float value) {
  if (!std::isfinite(value)) value = 0;
  for (int p = 7; p < 9; ++p) {
    QString s = formatGeneral(value, p);
    const auto back = parseNumber(s);
    if (back && toSingle(*back) == value) return s;
  }
  return formatGeneral(value, 9);  // 9 digits always read back
}

QString formatDouble(double value) {
  if (!std::isfinite(value)) value = 0;
  for (int p = 15; p < 17; ++p) {
    QString s = formatGeneral(value, p);
    if (parseNumber(s) == value) return s;
  }
  return formatGeneral(value, 17);  // 17 digits always read back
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

RecordReader::RecordReader(const QByteArray& bytes) : bytes_(bytes) {}

int RecordReader::lineCount() const {
  const qsizetype n = bytes_.size();
  if (n == 0) return 0;
  return static_cast<int>(bytes_.count('\n') + (bytes_.back() != '\n' ? 1 : 0));
}

const RecordReader::Line& RecordReader::current() {
  if (lineFound_) return line_;
  // The line runs to the next LF (CP932 never uses 0x0A or 0x0D inside a
  // character); the CR before it is dropped. A last line without its line end
  // still counts. Eight bytes at a time: where the first LF is, and whether a
  // byte before it has its high bit set (the line is not plain ASCII).
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
  const char* data = bytes_.constData();
  const char* b = data + pos_;
  const char* limit = data + bytes_.size();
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
  line_.next = p < limit ? (p - data) + 1 : bytes_.size();
  const char* e = p;
  if (e > b && e[-1] == '\r') --e;
  line_.begin = b;
  line_.end = e;
  line_.ascii = (high & kHighs) == 0;
  lineFound_ = true;
  return line_;
}

void RecordReader::advance() {
  pos_ = current().next;
  lineFound_ = false;
  ++next_;
}

void RecordReader::fail(const QString& why) {
  error_ = why;
  errorLine_ = next_ + 1;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value of a line: after leading blanks, the text between quotes, or
// the text up to a comma or the line end without trailing blanks.
void splitValue(const char* b, const char* e, const char*& vb, const char*& ve, bool& quoted) {
  while (b < e && isBlank(*b)) ++b;
  quoted = b < e && *b == '"';
  if (quoted) {
    vb = b + 1;
    const void* close = std::memchr(vb, '"', static_cast<std::size_t>(e - vb));
    ve = close ? static_cast<const char*>(close) : e;
    return;
  }
  vb = b;
  const void* comma = std::memchr(b, ',', static_cast<std::size_t>(e - b));
  ve = comma ? static_cast<const char*>(comma) : e;
  while (ve > vb && isBlank(ve[-1])) --ve;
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

std::optional<QString> RecordReader::readString() {
  auto t = take(ValueType::String);
  if (!t) return std::nullopt;
  return std::move(t->text);
}

std::optional<double> RecordReader::takeNumber(ValueType type, double low, double high, bool whole) {
  // Fast path: a plain ASCII number on its own line.
  if (!atEnd()) {
    const Line& ln = current();
    if (ln.ascii) {
      const char* vb;
      const char* ve;
      bool quoted = false;
      splitValue(ln.begin, ln.end, vb, ve, quoted);
      if (!quoted && vb < ve) {
        const char* p = (*vb == '+') ? vb + 1 : vb;
        double x = 0;
        bool ok = false;
        if (p < ve && (*p == '-' || (*p >= '0' && *p <= '9') || *p == '.')) {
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

std::optional<std::int16_t> RecordReader::readInteger() {
  auto v = takeNumber(ValueType::Integer, -32768, 32767, true);
  if (!v) return std::nullopt;
  return static_cast<std::int16_t>(*v);
}

std::optional<std::int32_t> RecordReader::readLong() {
  auto v = takeNumber(ValueType::Long, -2147483648.0, 2147483647.0, true);
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

std::optional<float> RecordReader::readSingle() {
  // The range is that of the value once rounded to a Single.
  auto v = takeNumber(ValueType::Single, -kSingleLimit, kSingleLimit, false);
  if (!v) return std::nullopt;
  return toSingle(*v);
}

std::optional<double> RecordReader::readDouble() {
  const double m = std::numeric_limits<double>::max();
  return takeNumber(ValueType::Double, -m, m, false);
}

std::optional<bool> RecordReader::readBoolean() {
  // Fast path: the flag words as the writer writes them.
  if (!atEnd()) {
    const Line& ln = current();
    if (ln.ascii) {
      const char* vb;
      const char* ve;
      bool quoted = false;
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

char* RecordWriter::room(qsizetype n) {
  if (used_ + n > bytes_.size())
    bytes_.resize(std::max({used_ + n, 2 * bytes_.size(), qsizetype{4096}}));
  return bytes_.data() + used_;
}

void RecordWriter::end(char* p) {
  *p++ = '\r';
  *p++ = '\n';
  used_ = p - bytes_.constData();
  ++count_;
}

void RecordWriter::ascii(const char* s, qsizetype n) {
  char* p = room(n + 2);
  std::memcpy(p, s, static_cast<std::size_t>(n));
  end(p + n);
}

void RecordWriter::writeString(const QString& text) {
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

namespace {

// The text of a number as toLatin1() gives it.
void latin1(const QString& s, char* p) {
  for (QChar c : s) *p++ = c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?';
}

}  // namespace

void RecordWriter::writeInteger(std::int16_t v) {
  char* p = room(8);
  end(std::to_chars(p, p + 6, v).ptr);
}
void RecordWriter::writeLong(std::int32_t v) {
  char* p = room(13);
  end(std::to_chars(p, p + 11, v).ptr);
}
void RecordWriter::writeSingle(float v) {
  const QString t = formatSingle(v);
  char* p = room(t.size() + 2);
  latin1(t, p);
  end(p + t.size());
}
void RecordWriter::writeDouble(double v) {
  const QString t = formatDouble(v);
  char* p = room(t.size() + 2);
  latin1(t, p);
  end(p + t.size());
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
  if (bytes_.size() != used_) bytes_.resize(used_);  // drop the spare room
  return bytes_;
}

}  // namespace kotori::files
