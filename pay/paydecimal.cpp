/*
 * Turns numbers and text into exact decimal amounts, adds, scales and compares them, and writes
 * them out again. Singles, doubles and typed text all become plain decimal text first and pass
 * through one parser, so no binary fraction enters the units. Parsed values, sums and products are
 * formed in 128 bits and then brought to one reduced form that fits 64-bit units. What does not
 * fit loses decimals first and is then held at the limit.
 */
#include "pay/paydecimal.h"

#include "files/recordtext.h"
#include "files/vbformat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kotori::pay {

namespace {

using Wide = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t held(Wide v) {
  if (v > kMax) return kMax;
  if (v < kMin) return kMin;
  return static_cast<std::int64_t>(v);
}

// Drops trailing zero decimals so that equal values look alike.
Decimal normalised(Wide units, int scale) {
  while (scale > Decimal::kMaxScale) {
    units /= 10;
    --scale;
  }
  // Zero ends at scale 0 here, whatever scale it came with.
  while (scale > 0 && units % 10 == 0) {
    units /= 10;
    --scale;
  }
  // Too large for the units at this scale: give up decimals first.
  while (scale > 0 && (units > kMax || units < kMin)) {
    // Division cuts toward zero: units 12345678901234567895 at scale 1 become 1234567890123456789
    // at scale 0.
    units /= 10;
    --scale;
  }
  return {held(units), scale};
}

Decimal parse(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  Wide units = 0;
  int scale = 0;
  int exponent = 0;
  bool anyDigit = false, point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      // Units stop growing once they reach the 64-bit limit, so they stay below ten times it and
      // fit Wide. Fraction digits after that are dropped without raising the scale.
      if (units < Wide(1) * kMax) {
        units = units * 10 + (c - '0');
        if (point) ++scale;
      } else if (!point) {
        ++exponent;  // a digit beyond the range still counts as a place
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    // Looks ahead with its own index: a letter without digits after it leaves the exponent alone,
    // so "5E" is 5.
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
    int e = 0;
    bool any = false;
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
      any = true;
      // The cap keeps a long run of exponent digits from overflowing the int.
      if (e < 10000) e = e * 10 + (s[j] - '0');
    }
    if (any) exponent += expNegative ? -e : e;
  }
  // "1.25E+1" has units 125, scale 2 and exponent 1, which gives scale 1, or 12.5. "1E+07" gives
  // scale -7, and the loop below multiplies it back to scale 0.
  scale -= exponent;
  while (scale < 0) {
    units *= 10;
    ++scale;
    if (units > Wide(1) * kMax) {
      units = kMax;
      scale = 0;
      break;
    }
  }
  if (scale > 40) return {};  // far below a yen's smallest part
  return normalised(negative ? -units : units, scale);
}

}  // namespace

// Stops at 10^18, because 10^19 no longer fits 64 bits; a negative n gives 1.
std::int64_t powerOfTen(int n) {
  std::int64_t p = 1;
  for (int i = 0; i < n && i < 18; ++i) p *= 10;
  return p;
}

Decimal Decimal::ofSingle(float value) { return ofDecimalText(files::formatSingle(value)); }

// Infinity and NaN count as 0. The shortest form of a double is far below 64 characters, so the
// conversion cannot run out of buffer.
Decimal Decimal::ofDouble(double value) {
  if (!std::isfinite(value)) return {};
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return parse(std::string(buffer, r.ptr));
}

Decimal Decimal::ofText(const QString& text) { return ofDouble(leadingNumber(text)); }

Decimal Decimal::ofAmountText(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char(',')).remove(QChar(0xFF0C));
  return ofText(t);
}

// One character outside ASCII makes the whole text 0, so the cast to char never cuts a code.
Decimal Decimal::ofDecimalText(const QString& text) {
  std::string s;
  s.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return {};
    s.push_back(static_cast<char>(c.unicode()));
  }
  return parse(s);
}

double Decimal::toDouble() const {
  // Through the decimal text, so that the double is the one nearest the value.
  return std::strtod(text().toLatin1().constData(), nullptr);
}

std::int64_t Decimal::floor() const {
  const std::int64_t p = powerOfTen(scale);
  std::int64_t q = units / p;
  // Division rounds toward zero, so a negative value with a fraction needs one less: -12.5 gives
  // -12, then -13.
  if (units % p != 0 && units < 0) --q;
  return q;
}

QString Decimal::text() const {
  const bool negative = units < 0;
  // The magnitude as unsigned, so that the lowest value has one too.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
  std::string digits = std::to_string(magnitude);
  if (scale > 0) {
    // Pads so that a digit stands before the point: units 5 at scale 2 become "005", then "0.05".
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<std::size_t>(scale - digits.size() + 1), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
  }
  if (negative) digits.insert(0, 1, '-');
  return QString::fromLatin1(digits.c_str());
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.scale, b.scale);
  // Both sides are brought to the larger scale: 12.5 + 0.25 is 1250 + 25 = 1275 at scale 2. Even
  // the largest units times 10^18 leave room in 128 bits for the sum.
  const Wide sum = Wide(a.units) * powerOfTen(scale - a.scale) + Wide(b.units) * powerOfTen(scale - b.scale);
  return normalised(sum, scale);
}

Decimal operator*(const Decimal& a, std::int64_t n) { return normalised(Wide(a.units) * n, a.scale); }

int compare(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.scale, b.scale);
  const Wide x = Wide(a.units) * powerOfTen(scale - a.scale);
  const Wide y = Wide(b.units) * powerOfTen(scale - b.scale);
  return x < y ? -1 : x > y ? 1 : 0;
}

bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }

}  // namespace kotori::pay
