#include "files/vbformat.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kotori {
namespace {

// A number held as decimal digits: value = digits × 10^exp. Rounding and
// shifting work on the digits, so no binary error creeps in after the number
// has been read.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int exp = 0;

  bool isZero() const { return digits.empty(); }

  void normalize() {
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    while (!digits.empty() && digits.back() == '0') {
      digits.pop_back();
      ++exp;
    }
    if (digits.empty()) exp = 0;
  }

  // Rounds to `decimals` digits after the point, halves away from zero.
  void round(int decimals) {
    if (digits.empty() || -exp <= decimals) return;
    const std::size_t drop = static_cast<std::size_t>(-exp - decimals);
    if (drop > digits.size()) digits.insert(0, drop - digits.size(), '0');
    const bool up = digits[digits.size() - drop] >= '5';
    digits.resize(digits.size() - drop);
    exp += static_cast<int>(drop);
    if (up) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0)
        digits.insert(digits.begin(), '1');
      else
        ++digits[i - 1];
    }
    normalize();
  }

  // The digits before the point, without leading zeros ("" for none).
  std::string integerPart() const {
    if (digits.empty()) return {};
    if (exp >= 0) return digits + std::string(static_cast<std::size_t>(exp), '0');
    const long long len = static_cast<long long>(digits.size()) + exp;
    return len > 0 ? digits.substr(0, static_cast<std::size_t>(len)) : std::string();
  }

  // The digits after the point, exactly `decimals` of them (call round first).
  std::string fractionPart(int decimals) const {
    std::string f;
    if (!digits.empty() && exp < 0) {
      const std::size_t n = static_cast<std::size_t>(-exp);
      f = n > digits.size() ? std::string(n - digits.size(), '0') + digits
                            : digits.substr(digits.size() - n);
    }
    if (decimals > 0 && f.size() < static_cast<std::size_t>(decimals))
      f.append(static_cast<std::size_t>(decimals) - f.size(), '0');
    return f;
  }
};

Decimal fromInteger(qint64 value) {
  Decimal d;
  d.negative = value < 0;
  // Through the unsigned type, so that the most negative value has a magnitude.
  quint64 magnitude = d.negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  d.digits = std::to_string(magnitude);
  d.normalize();
  return d;
}

// Parses "123.456" or "1.23456e+07" (as std::to_chars writes them).
Decimal parseChars(const char* begin, const char* end) {
  Decimal d;
  const char* p = begin;
  if (p != end && *p == '-') {
    d.negative = true;
    ++p;
  }
  int fraction = 0;
  bool afterPoint = false;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    d.digits.push_back(*p);
    if (afterPoint) ++fraction;
  }
  int exponent = 0;
  if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  d.exp = exponent - fraction;
  d.normalize();
  return d;
}

// A finite double as decimal digits: 15 significant digits, which is what a
// double holds reliably and what makes 2.675 read as 2.675. From 1e15 on, the
// shortest digits that read back as the same double (never an exponent).
Decimal fromDouble(double value) {
  char buffer[400];
  std::to_chars_result r;
  if (std::fabs(value) < 1e15)
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  else
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  Decimal d = parseChars(buffer, r.ptr);
  if (d.isZero()) d.negative = false;
  return d;
}

double toDouble(const Decimal& d) {
  if (d.isZero()) return 0.0;
  std::string text = d.digits + "e" + std::to_string(d.exp);
  double v = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return d.negative ? -v : v;
}

// ---- patterns ---------------------------------------------------------------

struct Token {
  enum Kind { Hash, Zero, Point, Comma, Literal } kind;
  QString text;  // for Literal
};

struct Pattern {
  std::vector<Token> tokens;
  bool percent = false;
  bool grouping = false;
  int scale = 0;  // thousands divided away by commas at the end of the integer part
  int integerPlaces = 0;
  int integerMinimum = 0;  // integer digits always shown (from the first '0' on)
  int decimalPlaces = 0;
  int decimalMinimum = 0;  // decimals always shown (up to the last '0')
  bool hasPoint = false;
  bool hasPlaces() const { return integerPlaces > 0 || hasPoint; }
};

Pattern parsePattern(const QString& section) {
  Pattern p;
  const qsizetype n = section.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = section[i];
    if (c == u'#') {
      p.tokens.push_back({Token::Hash, {}});
    } else if (c == u'0') {
      p.tokens.push_back({Token::Zero, {}});
    } else if (c == u'.' && !p.hasPoint) {
      p.hasPoint = true;
      p.tokens.push_back({Token::Point, {}});
    } else if (c == u',') {
      p.tokens.push_back({Token::Comma, {}});
    } else if (c == u'\\') {
      if (i + 1 < n) {
        ++i;
        // An escaped backslash is the yen sign of the Japanese code page.
        p.tokens.push_back({Token::Literal, section[i] == u'\\' ? QString(QChar(0x00A5))
                                                                : QString(section[i])});
      }
    } else if (c == u'"') {
      const qsizetype close = section.indexOf(u'"', i + 1);
      const qsizetype stop = close < 0 ? n : close;
      p.tokens.push_back({Token::Literal, section.mid(i + 1, stop - i - 1)});
      i = stop;
    } else {
      if (c == u'%') p.percent = true;
      p.tokens.push_back({Token::Literal, QString(c)});
    }
  }

  // Count the places and settle what each comma means.
  bool afterPoint = false;
  int lastIntegerPlace = -1;  // token index
  int firstIntegerZero = -1;  // place index
  for (std::size_t i = 0; i < p.tokens.size(); ++i) {
    const Token& t = p.tokens[i];
    if (t.kind == Token::Point) afterPoint = true;
    if (t.kind != Token::Hash && t.kind != Token::Zero) continue;
    if (afterPoint) {
      ++p.decimalPlaces;
      if (t.kind == Token::Zero) p.decimalMinimum = p.decimalPlaces;
    } else {
      if (t.kind == Token::Zero && firstIntegerZero < 0) firstIntegerZero = p.integerPlaces;
      ++p.integerPlaces;
      lastIntegerPlace = static_cast<int>(i);
    }
  }
  if (firstIntegerZero >= 0) p.integerMinimum = p.integerPlaces - firstIntegerZero;

  afterPoint = false;
  bool placeBefore = false;
  for (std::size_t i = 0; i < p.tokens.size(); ++i) {
    Token& t = p.tokens[i];
    if (t.kind == Token::Point) afterPoint = true;
    if (t.kind == Token::Hash || t.kind == Token::Zero) placeBefore = true;
    if (t.kind != Token::Comma) continue;
    if (afterPoint || !placeBefore) {
      t = {Token::Literal, QStringLiteral(",")};
    } else if (static_cast<int>(i) < lastIntegerPlace) {
      p.grouping = true;
    } else {
      ++p.scale;  // "#," shows thousands, "#,," millions
    }
  }
  return p;
}

QString render(Decimal d, const Pattern& p, bool showSign, FigureUse use) {
  if (p.percent) d.exp += 2;
  d.exp -= 3 * p.scale;
  if (d.isZero()) d.exp = 0;
  d.round(p.decimalPlaces);
  const bool minus = showSign && d.negative && !d.isZero();

  QString out;
  if (minus) out.append(u'-');
  if (!p.hasPlaces()) {
    for (const Token& t : p.tokens)
      if (t.kind == Token::Literal) out.append(t.text);
    return out;
  }

  std::string integer = d.integerPart();
  if (integer.size() < static_cast<std::size_t>(p.integerMinimum))
    integer.insert(0, static_cast<std::size_t>(p.integerMinimum) - integer.size(), '0');
  // One unit per digit, carrying the thousands comma that follows it; units
  // from..last appended.
  const int length = static_cast<int>(integer.size());
  out.reserve(out.size() + length + length / 3 + 8);
  auto appendUnits = [&](int from, int last) {
    for (int i = from; i <= last; ++i) {
      out.append(QLatin1Char(integer[static_cast<std::size_t>(i)]));
      if (p.grouping && i != length - 1 && (length - 1 - i) % 3 == 0) out.append(u',');
    }
  };

  std::string fraction = d.fractionPart(p.decimalPlaces);
  while (fraction.size() > static_cast<std::size_t>(p.decimalMinimum) && fraction.back() == '0')
    fraction.pop_back();

  // Digits fill the integer places from the right; the leftmost place takes
  // every digit that does not fit.
  int place = 0;
  int decimal = 0;
  bool afterPoint = false;
  qsizetype pointAt = -1;
  for (const Token& t : p.tokens) {
    switch (t.kind) {
      case Token::Literal:
        out.append(t.text);
        break;
      case Token::Comma:
        break;
      case Token::Point:
        if (p.integerPlaces == 0) appendUnits(0, length - 1);
        pointAt = out.size();
        out.append(u'.');
        afterPoint = true;
        break;
      case Token::Hash:
      case Token::Zero:
        if (afterPoint) {
          if (static_cast<std::size_t>(decimal) < fraction.size())
            out.append(QChar(fraction[static_cast<std::size_t>(decimal)]));
          ++decimal;
        } else {
          const int first = place == 0 ? 0 : length - p.integerPlaces + place;
          const int last = length - p.integerPlaces + place;  // inclusive
          appendUnits(std::max(first, 0), last);
          ++place;
        }
        break;
    }
  }
  if (use == FigureUse::Screen) {
    // A number or nothing: no digit at all leaves the signs and the point
    // standing alone, and a point without decimals ends nothing.
    if (integer.empty() && fraction.empty()) return {};
    if (pointAt >= 0 && fraction.empty()) out.remove(pointAt, 1);
  }
  return out;
}

// The digits of a number without any pattern: plain, never an exponent.
QString plain(Decimal d) {
  QString out;
  if (d.negative && !d.isZero()) out.append(u'-');
  const std::string integer = d.integerPart();
  out.append(integer.empty() ? QStringLiteral("0") : QString::fromLatin1(integer));
  if (d.exp < 0) {
    out.append(u'.');
    out.append(QString::fromLatin1(d.fractionPart(-d.exp)));
  }
  return out;
}

QString formatDecimal(const Decimal& d, const QString& pattern, FigureUse use) {
  if (pattern.isEmpty()) return plain(d);
  const QStringList sections = pattern.split(u';');
  QString section = sections[0];
  bool showSign = true;
  if (d.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
    section = sections[2];
  } else if (d.negative && sections.size() > 1 && !sections[1].isEmpty()) {
    section = sections[1];
    showSign = false;
  }
  return render(d, parsePattern(section), showSign, use);
}

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\u3000';
}

}  // namespace

QString Format(double value, const QString& pattern, FigureUse use) {
  if (!std::isfinite(value)) return {};
  return formatDecimal(fromDouble(value), pattern, use);
}

QString Format(qint64 value, const QString& pattern, FigureUse use) {
  return formatDecimal(fromInteger(value), pattern, use);
}

double leadingNumber(const QString& text) {
  std::string s;
  s.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    if (isBlank(c)) continue;
    if (c.unicode() >= 0x80) break;
    s.push_back(static_cast<char>(c.unicode()));
  }

  // &H and &O start a hexadecimal and an octal number.
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    double v = 0.0;
    for (std::size_t j = 2; j < s.size(); ++j) {
      const char c = s[j];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0 || digit >= base) break;
      v = v * base + digit;
    }
    return v;
  }

  std::size_t i = 0;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') number.push_back('-');
    ++i;
  }
  bool anyDigit = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      number.push_back(c);
      anyDigit = true;
    } else if (c == '.' && !point) {
      number.push_back(c);
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;

  bool exponentNegative = false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      if (s[j] == '-') {
        exponent.push_back('-');
        exponentNegative = true;
      }
      ++j;
    }
    const std::size_t digitsStart = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent.push_back(s[j++]);
    if (j > digitsStart) number += exponent;
    else exponentNegative = false;
  }

  double v = 0.0;
  const bool negative = number[0] == '-';
  const char* begin = number.data() + (negative ? 1 : 0);
  const auto r = std::from_chars(begin, number.data() + number.size(), v);
  if (r.ec == std::errc::result_out_of_range)
    v = exponentNegative ? 0.0 : std::numeric_limits<double>::infinity();
  return negative ? -v : v;
}

double roundHalfUp(double value, int digits) {
  if (!std::isfinite(value)) return value;
  // A double has no digits beyond these: nothing to round, or nothing left.
  if (digits > 400) return value;
  if (digits < -400) return 0.0;
  Decimal d = fromDouble(value);
  d.round(digits);
  return toDouble(d);
}

double roundHalfEven(double value) {
  return std::nearbyint(value);
}

namespace {
const QString kYenPattern = QStringLiteral("\\\\###,###");
}  // namespace

QString yenText(double amount, FigureUse use) {
  if (!std::isfinite(amount)) amount = 0.0;
  return Format(roundHalfUp(amount, 0), kYenPattern, use);
}

QString yenText(qint64 amount, FigureUse use) {
  // Format(amount, kYenPattern) with the pattern read once: a payroll list
  // writes this text thousands of times.
  static const Pattern pattern = parsePattern(QStringLiteral("\\\\###,###"));
  return render(fromInteger(amount), pattern, true, use);
}

}  // namespace kotori
