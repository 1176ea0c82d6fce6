// The withholding income tax: the shipped monthly tables against the
// published table, the edition in force on the pay date, the older method for
// pay dates before 2020 with tax.csv, broken tables, the pay date, and the
// kotori-data withholding command.
#include <gtest/gtest.h>

#include "test_support.h"

#include "pay/withholding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <map>

using namespace kotori;
using namespace kotori::pay;

namespace {

const QString kFixtures = QStringLiteral(KOTORI_FIXTURES);

// The tables as the build installs them beside the programs.
QString installedEditions() {
  return QFileInfo(QStringLiteral(KOTORI_DATA_TOOL)).absolutePath() + QStringLiteral("/share/kotori/withholding");
}

const WithholdingTables& tables() {
  static const WithholdingTables t(installedEditions(), kFixtures + QStringLiteral("/tax.csv"));
  return t;
}

std::int64_t taxOf(TaxColumn c, std::int64_t amount, double deps, const QDate& date) {
  const TaxFigure f = tables().tax(c, amount, deps, date);
  EXPECT_TRUE(f.ok()) << f.problem.toStdString();
  return f.tax.value_or(-1);
}

void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// ---- An independent reading of the published table (the YAML copies) -----

struct Rate {
  std::int64_t num = 0, den = 1;
};
struct PublishedRow {
  std::int64_t lower = 0;
  std::vector<std::int64_t> amounts;  // 甲: by dependants 0..7; 乙: one
  std::optional<Rate> rate;
};
struct Published {
  std::int64_t perExtra = 0;
  std::vector<PublishedRow> kou, otsu;
};

Rate rateOf(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  Rate r;
  const QString decimals = parts.value(1);
  for (int i = 0; i < decimals.size(); ++i) r.den *= 10;
  r.num = parts[0].toLongLong() * r.den + decimals.toLongLong();
  return r;
}

Published readYaml(const QString& name) {
  QFile f(kFixtures + QStringLiteral("/withholding/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  Published p;
  std::vector<PublishedRow>* section = nullptr;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    const QString value = line.section(QLatin1Char(':'), 1).trimmed();
    if (line == QLatin1String("general:")) section = &p.kou;
    else if (line == QLatin1String("default:")) section = &p.otsu;
    else if (line.startsWith(QLatin1String("perExtraDependentDeduction:"))) p.perExtra = value.toLongLong();
    else if (section && line.startsWith(QLatin1String("- lowerLimit:"))) section->push_back({value.toLongLong(), {}, {}});
    else if (section && line.startsWith(QLatin1String("amount:"))) section->back().amounts.push_back(value.toLongLong());
    else if (section && line.startsWith(QLatin1String("overLowerLimitRate:"))) section->back().rate = rateOf(value);
  }
  return p;
}

// The published tax of an amount in a column: its row's figure plus the rate
// part, dependants above 7 less the deduction for each, never below 0.
std::int64_t publishedTax(const std::vector<PublishedRow>& rows, std::int64_t perExtra, std::int64_t amount,
                          int deps) {
  const PublishedRow* row = nullptr;
  for (const PublishedRow& r : rows)
    if (r.lower <= amount) row = &r;
  std::int64_t tax = row->amounts[static_cast<std::size_t>(std::min<int>(deps, int(row->amounts.size()) - 1))];
  if (row->rate) tax += static_cast<std::int64_t>((__int128(amount - row->lower) * row->rate->num) / row->rate->den);
  if (deps > 7) tax -= perExtra * (deps - 7);
  return std::max<std::int64_t>(tax, 0);
}

struct Edition {
  const char* yaml;
  QDate payDate;
};

}  // namespace

// Every row's lower limit and the yen below it, for 0, 1, 3, 7 and 9
// dependants and for 乙, in both editions.
TEST(WithholdingTable, EveryRowBoundaryMatchesThePublishedTable) {
  for (const Edition& e : {Edition{"monthly-2020-01-01.yaml", QDate(2023, 6, 25)},
                           Edition{"monthly-2026-01-01.yaml", QDate(2026, 1, 25)}}) {
    SCOPED_TRACE(e.yaml);
    const Published p = readYaml(QString::fromLatin1(e.yaml));
    ASSERT_GT(p.kou.size(), 200u);
    ASSERT_GT(p.otsu.size(), 200u);
    ASSERT_EQ(p.perExtra, 1610);
    for (const PublishedRow& row : p.kou) {
      ASSERT_EQ(row.amounts.size(), 8u) << row.lower;
      for (std::int64_t amount : {row.lower, row.lower - 1}) {
        if (amount < 1) continue;
        for (int deps : {0, 1, 3, 7, 9}) {
          const auto got = tables().tax(TaxColumn::Kou, amount, deps, e.payDate);
          ASSERT_TRUE(got.ok()) << got.problem.toStdString();
          ASSERT_EQ(*got.tax, publishedTax(p.kou, p.perExtra, amount, deps)) << "甲 " << amount << " yen, " << deps;
        }
      }
    }
    for (const PublishedRow& row : p.otsu) {
      for (std::int64_t amount : {row.lower, row.lower - 1}) {
        if (amount < 1) continue;
        const auto got = tables().tax(TaxColumn::Otsu, amount, 0, e.payDate);
        ASSERT_TRUE(got.ok()) << got.problem.toStdString();
        ASSERT_EQ(*got.tax, publishedTax(p.otsu, 0, amount, 0)) << "乙 " << amount << " yen";
      }
    }
  }
}

// The rows at the top of the table add a rate to their lower limit's tax;
// figures worked out by hand from the published wording.
TEST(WithholdingTable, RateRowsAtTheTop) {
  struct Case {
    TaxColumn column;
    std::int64_t amount;
    int deps;
    QDate date;
    std::int64_t tax;
  };
  const QDate y2023(2023, 4, 25), y2026(2026, 4, 25);
  const Case cases[] = {
      {TaxColumn::Kou, 779999, 0, y2023, 73390 + 8167},       // 740,000 + 20.42 % of 39,999 (8,167.79…)
      {TaxColumn::Kou, 800000, 0, y2023, 81560 + 4696},       // 780,000 + 23.483 % of 20,000
      {TaxColumn::Kou, 1000000, 2, y2023, 108540 + 16846},    // 950,000 + 33.693 % of 50,000 (16,846.5)
      {TaxColumn::Kou, 4000000, 7, y2023, 1080350 + 229725},  // 3,500,000 + 45.945 % of 500,000
      {TaxColumn::Kou, 4000000, 9, y2023, 1080350 + 229725 - 2 * 1610},
      {TaxColumn::Kou, 800000, 0, y2026, 81890 + 2348},       // 2026: 790,000 + 23.483 % of 10,000
      {TaxColumn::Otsu, 50000, 0, y2023, 1531},               // 3.063 % of 50,000 (1,531.5)
      {TaxColumn::Otsu, 87999, 0, y2023, 2695},
      {TaxColumn::Otsu, 1000000, 0, y2023, 259800 + 106184},  // 740,000 + 40.84 % of 260,000
      {TaxColumn::Otsu, 2000000, 0, y2023, 651900 + 137835},  // 1,700,000 + 45.945 % of 300,000
      {TaxColumn::Otsu, 2000000, 0, y2026, 655400 + 133240},  // 2026: 1,710,000 + 45.945 % of 290,000
  };
  for (const Case& c : cases)
    EXPECT_EQ(taxOf(c.column, c.amount, c.deps, c.date), c.tax) << c.amount << " yen, " << c.deps;
}

TEST(WithholdingTable, ManyDependantsNeverGoBelowZero) {
  const QDate d(2024, 1, 25);
  EXPECT_EQ(taxOf(TaxColumn::Kou, 300000, 30, d), 0);
  EXPECT_EQ(taxOf(TaxColumn::Kou, 300000, 1e9, d), 0);
}

// The edition is the one in force on the pay date; before 2020 the older
// formula holds. 甲 88,000 yen, no dependants: 110 (older formula), 130
// (2020 edition), 0 (2026 edition, whose first taxed row is 105,000).
TEST(WithholdingTable, EditionInForceOnThePayDate) {
  EXPECT_EQ(taxOf(TaxColumn::Kou, 88000, 0, QDate(2019, 12, 31)), 110);
  EXPECT_EQ(taxOf(TaxColumn::Kou, 88000, 0, QDate(2020, 1, 1)), 130);
  EXPECT_EQ(taxOf(TaxColumn::Kou, 88000, 0, QDate(2025, 12, 31)), 130);
  EXPECT_EQ(taxOf(TaxColumn::Kou, 88000, 0, QDate(2026, 1, 1)), 0);
  EXPECT_EQ(taxOf(TaxColumn::Kou, 105000, 0, QDate(2026, 1, 1)), 170);
}

TEST(WithholdingTable, AmountsOfZeroOrLessAndFractionalDependants) {
  for (const QDate& d : {QDate(2008, 4, 25), QDate(2023, 4, 25), QDate(2026, 4, 25)}) {
    for (TaxColumn c : {TaxColumn::Kou, TaxColumn::Otsu}) {
      EXPECT_EQ(taxOf(c, 0, 0, d), 0);
      EXPECT_EQ(taxOf(c, -50000, 0, d), 0) << "a negative taxable amount never raises the net pay";
    }
    // Half to even: 2.5 counts as 2, 3.5 as 4.
    EXPECT_EQ(taxOf(TaxColumn::Kou, 300000, 2.5, d), taxOf(TaxColumn::Kou, 300000, 2, d));
    EXPECT_EQ(taxOf(TaxColumn::Kou, 300000, 3.5, d), taxOf(TaxColumn::Kou, 300000, 4, d));
    EXPECT_EQ(taxOf(TaxColumn::Kou, 300000, 2.6, d), taxOf(TaxColumn::Kou, 300000, 3, d));
  }
  EXPECT_EQ(wholeDependants(-1), 0);
  EXPECT_EQ(wholeDependants(std::nan("")), 0);
}

// Pay dates before 2020: the 甲 formula in force from 2007.
TEST(WithholdingBefore2020, KouFormula) {
  struct Case {
    std::int64_t amount;
    int deps;
    std::int64_t tax;
  };
  const Case cases[] = {
      {200000, 0, 4670},   // D 75,000, B 93,333, T 4,666.65
      {300000, 2, 5000},   // D 105,000, B 99,999, T 4,999.95
      {88000, 0, 110},     // D 54,167, B 2,166, T 108.3
      {87999, 0, 0},
      {140000, 0, 2620},   // D exactly 56,000
      {135416, 0, 2480},
      {135417, 0, 2480},
      {150000, 0, 2920},
      {1000000, 0, 128300},
      {1600000, 0, 316400},
      {150000, 6, 0},      // B below 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kouTaxBefore2020(c.amount, c.deps), c.tax) << c.amount;
    EXPECT_EQ(taxOf(TaxColumn::Kou, c.amount, c.deps, QDate(2008, 1, 25)), c.tax) << c.amount;
  }
}

// Pay dates before 2020: the 乙 formulas and tax.csv (fixture rows in the
// published form: "89000,3200" is 88,000 to 88,999 yen).
TEST(WithholdingBefore2020, OtsuFormulasAndTaxCsv) {
  const QDate d(2008, 3, 25);
  struct Case {
    std::int64_t amount;
    std::int64_t tax;
  };
  const Case cases[] = {
      {50000, 1500},  {87999, 2639},    {1010000, 367400}, {1110000, 405400},
      {1010001, 367400},  // 0.38 yen rounds down
      {88000, 3200},  {91999, 3200},    {92000, 3300},  // a bound is exclusive
      {95999, 3400},
  };
  for (const Case& c : cases) EXPECT_EQ(taxOf(TaxColumn::Otsu, c.amount, 0, d), c.tax) << c.amount;

  // No row covers the amount: no figure, not 0.
  const TaxFigure beyond = tables().tax(TaxColumn::Otsu, 96000, 0, d);
  EXPECT_FALSE(beyond.ok());
  EXPECT_TRUE(beyond.problem.contains(QStringLiteral("tax.csv"))) << beyond.problem.toStdString();
}

TEST(WithholdingBefore2020, MissingOrDamagedTaxCsvGivesNoFigure) {
  QTemporaryDir dir;
  const QDate d(2015, 7, 25);
  struct Case {
    const char* name;
    std::optional<QByteArray> bytes;  // nullopt: no file
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", QByteArray()},
      {"short", QByteArray("3\r\n89000,3200\r\n90000,3200\r\n")},
      {"not a number", QByteArray("2\r\n89000,3200\r\n90000,abc\r\n")},
      {"negative count", QByteArray("-1\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QStringLiteral("%1/tax.csv").arg(QString::fromLatin1(c.name)));
    if (c.bytes) put(path, *c.bytes);
    const WithholdingTables t(installedEditions(), path);
    const TaxFigure f = t.tax(TaxColumn::Otsu, 89500, 0, d);
    EXPECT_FALSE(f.ok());
    EXPECT_TRUE(f.problem.contains(QStringLiteral("tax.csv"))) << f.problem.toStdString();
    // Amounts outside the table's range and the 甲 column need no tax.csv.
    EXPECT_EQ(t.tax(TaxColumn::Otsu, 50000, 0, d).tax, 1500);
    EXPECT_EQ(t.tax(TaxColumn::Kou, 200000, 0, d).tax, 4670);
  }
  // Items may also be separated by commas only.
  const QString oneLine = dir.filePath(QStringLiteral("one/tax.csv"));
  put(oneLine, "2,89000,3200,90000,3250\r\n");
  EXPECT_EQ(WithholdingTables(installedEditions(), oneLine).tax(TaxColumn::Otsu, 89500, 0, d).tax, 3250);
}

TEST(WithholdingTable, MissingOrDamagedEditionGivesNoFigure) {
  QTemporaryDir dir;
  const QDate d(2024, 5, 25);
  {
    const WithholdingTables none(dir.filePath(QStringLiteral("nothing")), QString());
    const TaxFigure f = none.tax(TaxColumn::Kou, 300000, 0, d);
    EXPECT_FALSE(f.ok());
    EXPECT_TRUE(f.problem.contains(QStringLiteral("nothing"))) << f.problem.toStdString();
  }
  QFile shipped(installedEditions() + QStringLiteral("/monthly-2020-01-01.tsv"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray good = shipped.readAll();
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  QByteArray badRate = good;
  badRate.replace("0.2042", "0,2042");
  QByteArray shortRow = good;
  shortRow.replace("kou\t88000\t130\t0\t", "kou\t88000\t130\t");
  QByteArray unordered = good;
  unordered.replace("kou\t89000\t", "kou\t87000\t");
  QByteArray otherDate = good;
  otherDate.replace("from\t2020-01-01", "from\t2020-02-01");
  const Case cases[] = {{"rate", badRate}, {"short row", shortRow}, {"order", unordered},
                        {"start date", otherDate}, {"cut", good.left(good.indexOf("kou\t"))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = dir.filePath(QString::fromLatin1(c.name));
    put(folder + QStringLiteral("/monthly-2020-01-01.tsv"), c.bytes);
    const TaxFigure f = WithholdingTables(folder, QString()).tax(TaxColumn::Kou, 300000, 0, d);
    EXPECT_FALSE(f.ok());
    EXPECT_TRUE(f.problem.contains(QStringLiteral("monthly-2020-01-01.tsv"))) << f.problem.toStdString();
  }
  // A later edition is one more file: a copy from 2024-04-01 on takes over
  // from then, the older one stays for earlier pay dates.
  const QString more = dir.filePath(QStringLiteral("more"));
  put(more + QStringLiteral("/monthly-2020-01-01.tsv"), good);
  QByteArray later = good;
  later.replace("from\t2020-01-01", "from\t2024-04-01");
  later.replace("kou\t88000\t130\t", "kou\t88000\t999\t");
  put(more + QStringLiteral("/monthly-2024-04-01.tsv"), later);
  const WithholdingTables two(more, QString());
  EXPECT_EQ(two.tax(TaxColumn::Kou, 88000, 0, QDate(2024, 3, 31)).tax, 130);
  EXPECT_EQ(two.tax(TaxColumn::Kou, 88000, 0, QDate(2024, 4, 1)).tax, 999);
}

TEST(PayDate, PayDayInTheClosingMonthOrTheNextClampedToItsEnd) {
  struct Case {
    std::int16_t day, offset;
    int year, month;
    QDate expected;
  };
  const Case cases[] = {
      {25, 0, 2024, 2, QDate(2024, 2, 25)},  {31, 0, 2024, 2, QDate(2024, 2, 29)},
      {30, 0, 2023, 2, QDate(2023, 2, 28)},  {0, 0, 2024, 4, QDate(2024, 4, 30)},   // 0 is read as 31
      {10, 1, 2019, 12, QDate(2020, 1, 10)},  // 来月: the edition of the next year
      {31, 1, 2024, 1, QDate(2024, 2, 29)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(payDateOf({c.day, c.offset}, c.year, c.month), c.expected) << c.day << " " << c.offset;
}

// ---- kotori-data withholding ------------------------------------------------

namespace {

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

ToolRun withholding(const QStringList& args, const QString& share = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (share.isEmpty()) env.remove(QStringLiteral("KOTORI_SHARE"));
  else env.insert(QStringLiteral("KOTORI_SHARE"), share);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(KOTORI_DATA_TOOL), QStringList{QStringLiteral("withholding")} + args);
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(WithholdingCommand, PrintsTheTaxOfTheTableInForce) {
  EXPECT_EQ(withholding({"kou", "800000", "0", "2023-04-25"}).out, QStringLiteral("86256\n"));
  EXPECT_EQ(withholding({"otsu", "2000000", "3", "2026-04-25"}).out, QStringLiteral("788640\n"));
  EXPECT_EQ(withholding({"kou", "300000", "2", "2008-01-25"}).out, QStringLiteral("5000\n"));

  // Before 2020 the 乙 table is tax.csv in the program folder.
  QTemporaryDir share;
  ASSERT_TRUE(QFile::copy(kFixtures + QStringLiteral("/tax.csv"), share.filePath(QStringLiteral("tax.csv"))));
  const ToolRun withCsv = withholding({"otsu", "92000", "0", "2008-01-25"}, share.path());
  EXPECT_EQ(withCsv.exitCode, 0) << withCsv.err.toStdString();
  EXPECT_EQ(withCsv.out, QStringLiteral("3300\n"));
  QFile::remove(share.filePath(QStringLiteral("tax.csv")));
  const ToolRun without = withholding({"otsu", "92000", "0", "2008-01-25"}, share.path());
  EXPECT_EQ(without.exitCode, 1);
  EXPECT_TRUE(without.out.isEmpty());
  EXPECT_TRUE(without.err.contains(QStringLiteral("tax.csv"))) << without.err.toStdString();
}

TEST(WithholdingCommand, UsageErrorsExitTwo) {
  const QStringList bad[] = {
      {"ko", "300000", "0", "2024-01-25"},   {"kou", "300000.5", "0", "2024-01-25"},
      {"kou", "30万", "0", "2024-01-25"},    {"kou", "300000", "-1", "2024-01-25"},
      {"kou", "300000", "0", "2024-02-30"},  {"kou", "300000", "0", "20240125"},
      {"kou", "300000", "0"},
  };
  for (const QStringList& args : bad) {
    const ToolRun r = withholding(args);
    EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
}
