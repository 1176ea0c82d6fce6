#pragma once
// Exact decimal amounts for pay. A wage kept as a Single in meibo.dat, a
// premium kept as a Single in jikan.dat, or an amount typed as text is taken
// at the decimal value it is written with (999.5 is 999.5, 1000.1 is 1000.1,
// never the nearest binary fraction), so every product the pay is built from
// can be formed exactly and rounded once.
#include <QString>

#include <cstdint>

namespace kotori::pay {

struct Decimal {
  // The value is units / 10^scale, scale 0 to kMaxScale.
  std::int64_t units = 0;
  int scale = 0;

  static constexpr int kMaxScale = 18;

  static Decimal whole(std::int64_t yen) { return {yen, 0}; }
  // The value as the data files write a Single (files/recordtext.h
  // formatSingle): 1000.1f is 1000.1.
  static Decimal ofSingle(float value);
  // The shortest decimal that reads back as the same double.
  static Decimal ofDouble(double value);
  // The leading number of a text, as every label and box is read (an empty
  // or non-numeric text is 0).
  static Decimal ofText(const QString& text);
  // An amount as typed or stored as text: the same, with thousands
  // separators ("," and "，") left out first, so "250,000" is 250000.
  static Decimal ofAmountText(const QString& text);
  // Parses plain decimal text with an optional exponent ("-12.5", "1E+07");
  // nothing that is not such a number gives 0. Values beyond ±9.2e18 are
  // held at the limit; digits beyond 18 decimals are dropped.
  static Decimal ofDecimalText(const QString& text);

  bool isZero() const { return units == 0; }
  double toDouble() const;
  // The largest whole number not above the value.
  std::int64_t floor() const;
  // Plain digits, a point only when there is a fraction, never an exponent:
  // "96000", "-12.5", "0.05".
  QString text() const;

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, std::int64_t n);
  friend bool operator==(const Decimal& a, const Decimal& b);
  friend int compare(const Decimal& a, const Decimal& b);  // -1, 0, 1
};

// 10^n for n = 0..18.
std::int64_t powerOfTen(int n);

}  // namespace kotori::pay
