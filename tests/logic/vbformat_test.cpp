#include <gtest/gtest.h>

#include "files/cp932.h"
#include "files/textutil.h"
#include "files/vbformat.h"

#include <cmath>
#include <limits>

using kotori::Format;

namespace {

// The pattern texts as the program writes them: "\\" in the pattern text is
// the yen sign, so the C++ literal doubles it once more.
const QString kYen = QStringLiteral("\\\\###,###");
const QString kYenZero = QStringLiteral("\\\\###,##0");
const QString kYenWide = QStringLiteral("\\\\###,###,###");
const QString kYenSign = QString(QChar(0x00A5));

QString yen(const char* rest) { return kYenSign + QString::fromUtf8(rest); }

}  // namespace

TEST(VbFormat, DoublePatterns) {
  struct Case {
    double value;
    QString pattern;
    QString expected;
  };
  const Case cases[] = {
      // yen amounts
      {1200, kYen, yen("1,200")},
      {0, kYen, yen("")},
      {1234567, kYen, yen("1,234,567")},
      {-1200, kYen, "-" + yen("1,200")},
      {999, kYen, yen("999")},
      {1000, kYen, yen("1,000")},
      {0, kYenZero, yen("0")},
      {5, kYenZero, yen("5")},
      {1234567890, kYenWide, yen("1,234,567,890")},
      {12, kYenWide, yen("12")},
      // grouping without a prefix
      {0, "###,###", ""},
      {0, "###,##0", "0"},
      {7, "###,##0", "7"},
      {100000, "###,###", "100,000"},
      {1000000, "###,###", "1,000,000"},
      {-1234567, "###,###", "-1,234,567"},
      {1e20, "###,###", "100,000,000,000,000,000,000"},
      // plain digit places
      {0, "######", ""},
      {1234567, "######", "1234567"},
      {0, "#####0", "0"},
      {42, "#####0", "42"},
      {2.5, "#####0", "3"},
      {-2.5, "#####0", "-3"},
      {0.4, "######", ""},
      // decimals: '#' drops trailing zeros, the point stays
      {8, "###.##", "8."},
      {0.5, "###.##", ".5"},
      {0, "###.##", "."},
      {12.345, "##.##", "12.35"},
      {2.675, "##.##", "2.68"},
      {-2.675, "##.##", "-2.68"},
      {1.005, "###.##", "1.01"},
      {0.1 + 0.2, "##.##", ".3"},
      {1.10, "##.##", "1.1"},
      {9.999, "##.##", "10."},
      {123.456, "#.##", "123.46"},
      {1234.5, "###,###.##", "1,234.5"},
      {999.995, "###,###.##", "1,000."},
      {1234567.891, "###,###.##", "1,234,567.89"},
      // a value that rounds to nothing shows no sign
      {-0.004, "##.##", "."},
      {-0.4, "###,###", ""},
      {-0.4, "###,##0", "0"},
      // percent
      {0.125, "###.##%", "12.5%"},
      {0.5, "###.##%", "50.%"},
      {1, "###.##%", "100.%"},
      {0.12345, "###.##%", "12.35%"},
      {0, "###.##%", ".%"},
      {-0.25, "###.##%", "-25.%"},
      // zero padding
      {7, "00", "07"},
      {123, "00", "123"},
      {0, "0000", "0000"},
      {42, "000000", "000042"},
      {42, "0000000000", "0000000042"},
      {1234567890123456.0, "0000000000000000", "1234567890123456"},
      {3.6, "00", "04"},
      {-7, "0000", "-0007"},
      // literals
      {5, "\"No.\"00", "No.05"},
      {5, "\\#00", "#05"},
      {1200, QString(QChar(0x00A5)) + "###,###", yen("1,200")},
      {30, "##分", "30分"},
      // a comma at the end of the integer places shows thousands
      {1234567, "#,", "1235"},
      {1234567, "#,##0,,", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.value, c.pattern), c.expected)
        << c.value << " with \"" << c.pattern.toStdString() << "\"";
  }
}

TEST(VbFormat, WholeNumbersAreExact) {
  struct Case {
    qint64 value;
    QString pattern;
    QString expected;
  };
  const qint64 max = std::numeric_limits<qint64>::max();
  const qint64 min = std::numeric_limits<qint64>::min();
  const Case cases[] = {
      {1200, kYen, yen("1,200")},
      {0, kYen, yen("")},
      {0, kYenZero, yen("0")},
      {-1200, kYen, "-" + yen("1,200")},
      {max, kYen, yen("9,223,372,036,854,775,807")},
      {min, "###,###", "-9,223,372,036,854,775,808"},
      // beyond a double's 53 bits: every digit kept
      {9007199254740993LL, "######", "9007199254740993"},
      {1234567890123456LL, "0000000000000000", "1234567890123456"},
      {12, "0000000000000000", "0000000000000012"},
      {3, "###.##%", "300.%"},
      {max, "#%", "922337203685477580700%"},
      {5, "###.##", "5."},
      {0, "###,##0", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format(c.value, c.pattern), c.expected)
        << c.value << " with \"" << c.pattern.toStdString() << "\"";
  }
  // Other whole-number types take the exact path too.
  EXPECT_EQ(Format(1200, kYen), yen("1,200"));
  EXPECT_EQ(Format(1200L, kYen), yen("1,200"));
  EXPECT_EQ(Format(1200U, "000000"), "001200");
}

// On screen and paper a figure shows a number or nothing; a file keeps the
// pattern's own form. Each case: value, pattern, the file form, the shown form.
TEST(VbFormat, ScreenFormShowsANumberOrNothing) {
  struct Case {
    double value;
    QString pattern;
    QString file;
    QString shown;
  };
  const QString perGuest = QStringLiteral("\\@###,###.##");
  const Case cases[] = {
      // a bare sign or point
      {0, kYen, yen(""), ""},
      {0.4, kYen, yen(""), ""},
      {-0.4, kYen, yen(""), ""},
      {0, "###.##", ".", ""},
      {-0.004, "##.##", ".", ""},
      {0, "###.##%", ".%", ""},
      {0, perGuest, "@.", ""},
      {0, "\\@###,###", "@", ""},
      // a point that no decimal follows
      {117000, "###,###.##", "117,000.", "117,000"},
      {4680, "##.##", "4680.", "4680"},
      {8, "###.##", "8.", "8"},
      {9.999, "##.##", "10.", "10"},
      {0.5, "###.##%", "50.%", "50%"},
      {-0.25, "###.##%", "-25.%", "-25%"},
      {1234, "#,###.", "1,234.", "1,234"},
      {1500, perGuest, "@1,500.", "@1,500"},
      // unchanged: digits around the point, a zero placeholder, a sign with digits
      {8.5, "###.##", "8.5", "8.5"},
      {0.5, "###.##", ".5", ".5"},
      {1234.5, "###,###.##", "1,234.5", "1,234.5"},
      {1234.5, perGuest, "@1,234.5", "@1,234.5"},
      {1200, kYen, yen("1,200"), yen("1,200")},
      {-1200, kYen, "-" + yen("1,200"), "-" + yen("1,200")},
      {0, kYenZero, yen("0"), yen("0")},
      {0, "0.0", "0.0", "0.0"},
      {0, "0.##", "0.", "0"},
      {0, "###,###", "", ""},
      // a pattern of literal text alone is no figure: its text either way
      {0, "\"なし\"", "なし", "なし"},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.value) + " with \"" + c.pattern.toStdString() + "\"";
    EXPECT_EQ(Format(c.value, c.pattern), c.file) << what;
    EXPECT_EQ(Format(c.value, c.pattern, kotori::FigureUse::File), c.file) << what;
    EXPECT_EQ(Format(c.value, c.pattern, kotori::FigureUse::Screen), c.shown) << what;
    // Whole values take the exact path with the same result.
    if (c.value == std::trunc(c.value)) {
      EXPECT_EQ(Format(qint64(c.value), c.pattern, kotori::FigureUse::Screen), c.shown) << what;
      EXPECT_EQ(Format(qint64(c.value), c.pattern, kotori::FigureUse::File), c.file) << what;
    }
  }
  // The zero section of a pattern is the zero's own text.
  EXPECT_EQ(Format(0.0, "#,##0.##;(#,##0.##);\"－\"", kotori::FigureUse::Screen), "－");
  EXPECT_EQ(Format(-8.0, "#,##0.##;(#,##0.##)", kotori::FigureUse::Screen), "(8)");
}

// The money text of windows and prints, and the same in a file.
TEST(VbFormat, YenTextOnScreenAndInFiles) {
  EXPECT_EQ(kotori::yenText(qint64{0}), "");
  EXPECT_EQ(kotori::yenText(0.4), "");
  EXPECT_EQ(kotori::yenText(std::nan("")), "");
  EXPECT_EQ(kotori::yenText(qint64{0}, kotori::FigureUse::File), yen(""));
  EXPECT_EQ(kotori::yenText(0.4, kotori::FigureUse::File), yen(""));
  EXPECT_EQ(kotori::yenText(2.5), yen("3"));
  EXPECT_EQ(kotori::yenText(-1200), "-" + yen("1,200"));
  EXPECT_EQ(kotori::yenText(qint64{1234567}, kotori::FigureUse::File), yen("1,234,567"));
}

TEST(VbFormat, SectionsForNegativeAndZero) {
  EXPECT_EQ(Format(5.0, "#,##0;(#,##0)"), "5");
  EXPECT_EQ(Format(-1234.0, "#,##0;(#,##0)"), "(1,234)");
  EXPECT_EQ(Format(qint64{-1234}, "#,##0;(#,##0)"), "(1,234)");
  EXPECT_EQ(Format(0.0, "#,##0;(#,##0);\"なし\""), "なし");
  EXPECT_EQ(Format(qint64{0}, "#,##0;(#,##0);\"なし\""), "なし");
  // An empty section falls back to the first, with its minus sign.
  EXPECT_EQ(Format(-5.0, "#,##0;;\"なし\""), "-5");
}

TEST(VbFormat, EmptyPatternAndNonFiniteValues) {
  EXPECT_EQ(Format(1234.5, ""), "1234.5");
  EXPECT_EQ(Format(1e20, ""), "100000000000000000000");
  EXPECT_EQ(Format(-0.25, ""), "-0.25");
  EXPECT_EQ(Format(qint64{-42}, ""), "-42");
  EXPECT_EQ(Format(std::nan(""), kYen), "");
  EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), kYen), "");
}

// A displayed amount goes into a CSV cell through csvCellText and into a file
// through CP932, where the yen sign is byte 0x5C again.
TEST(VbFormat, YenAmountsLeaveAsCodePageBytes) {
  EXPECT_EQ(kotori::csvCellText(Format(qint64{1234567}, kYen)), "1234567");
  EXPECT_EQ(kotori::cp932::encode(Format(qint64{1200}, kYen)), QByteArray("\x5C" "1,200"));
  EXPECT_EQ(kotori::cp932::encode(Format(-1200.0, kYen)), QByteArray("-\x5C" "1,200"));
}

TEST(VbFormat, LeadingNumber) {
  struct Case {
    QString text;
    double expected;
  };
  const Case cases[] = {
      {"1200円", 1200},
      {"12.5円", 12.5},
      {"abc", 0},
      {" 1 2 3", 123},
      {"-5", -5},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1E3", 1000},
      {"1d2", 100},
      {"1D+2", 100},
      {"-1.5e-1", -0.15},
      {"1e", 1},
      {"1e+", 1},
      {"1ex", 1},
      {"", 0},
      {".", 0},
      {"-", 0},
      {"--5", 0},
      {"1.2.3", 1.2},
      {"1,000", 1},
      {"\t-\u3000 3 時", -3},
      {"12\n34", 1234},
      {"\uFF11\uFF12", 0},  // full-width digits are no number
      {"3\uFF14", 3},
      {"0012", 12},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(kotori::leadingNumber(c.text), c.expected) << c.text.toStdString();
  }
  EXPECT_EQ(kotori::leadingNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(kotori::leadingNumber("1e-400"), 0.0);
}

TEST(VbFormat, Rounding) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  const Case halfUp[] = {
      {2.5, 0, 3},        {-2.5, 0, -3},       {3.5, 0, 4},        {2.4999, 0, 2},
      {2.675, 2, 2.68},   {-2.675, 2, -2.68},  {1.005, 2, 1.01},   {0.285, 2, 0.29},
      {1.15 * 100, 0, 115},  // 114.99999999999999 in binary
      {1234.5, -1, 1230}, {1235, -1, 1240},    {-1250, -2, -1300}, {49, -2, 0},
      {0.0, 2, 0},        {1e20, 0, 1e20},     {123.456, 5, 123.456},
  };
  for (const Case& c : halfUp) {
    EXPECT_DOUBLE_EQ(kotori::roundHalfUp(c.value, c.digits), c.expected)
        << c.value << " to " << c.digits;
  }
  const Case halfEven[] = {
      {0.5, 0, 0}, {1.5, 0, 2}, {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {2.6, 0, 3}, {-2.4, 0, -2},
  };
  for (const Case& c : halfEven) {
    EXPECT_DOUBLE_EQ(kotori::roundHalfEven(c.value), c.expected) << c.value;
  }
  EXPECT_TRUE(std::isnan(kotori::roundHalfUp(std::nan(""), 2)));
}
