#pragma once
// The monthly withholding income tax (源泉徴収税額, 月額表) of a taxable amount,
// by the table in force on the pay date.
//
// Pay dates from the first edition on (2020-01-01) take the edition in force:
// each edition is one table file "monthly-YYYY-MM-DD.tsv" in the program
// folder's "withholding" folder, named by the day it came into force, so a
// later edition is one more file. The file is tab-separated text:
//   # comment lines and empty lines are skipped
//   from<TAB>2020-01-01                       the day the edition came into force
//   max-dependants<TAB>7                      columns 0 .. 7 of the 甲 column
//   extra-dependant-deduction<TAB>1610        per dependant above the last column
//   kou<TAB>lower limit<TAB>tax for 0 .. 7 dependants[<TAB>rate]
//   otsu<TAB>lower limit<TAB>tax[<TAB>rate]
// A row covers its lower limit up to the next row's lower limit; a row with a
// rate adds (amount − lower limit) × rate with the fraction of a yen dropped.
// Each column starts at 0. Rates are decimal text and are kept as exact
// fractions.
//
// Earlier pay dates keep the older method: the 甲 column by the computer
// formula in force from 2007, the 乙 column by formulas outside 88,000 to
// 1,009,999 yen and by tax.csv (program folder) inside that range. tax.csv
// holds a row count and then rows "upper bound,tax" (items separated by
// commas or line ends); the first row whose bound is above the amount gives
// the tax.
//
// A table that is missing or damaged gives no tax figure and a message that
// names it, never a silent 0.
#include "files/closingdays.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace kotori::pay {

enum class TaxColumn { Kou, Otsu };  // 甲欄 (declaration for dependants filed), 乙欄

// The first day of the first edition the program ships; earlier pay dates use
// the older method.
inline const QDate kFirstEditionDate{2020, 1, 1};

// An exact rate numerator / denominator ("0.2042" is 2042 / 10000).
struct TaxRate {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  bool operator==(const TaxRate&) const = default;
};

// floor(amount × rate), exact, for amount ≥ 0.
std::int64_t applyRate(std::int64_t amount, const TaxRate& rate);

struct WithholdingEdition {
  struct KouRow {
    std::int64_t lowerLimit = 0;
    std::vector<std::int64_t> taxes;  // by number of dependants 0 .. maxDependants
    std::optional<TaxRate> rate;
  };
  struct OtsuRow {
    std::int64_t lowerLimit = 0;
    std::int64_t tax = 0;
    std::optional<TaxRate> rate;
  };

  QDate from;
  int maxDependants = 7;
  std::int64_t extraDependantDeduction = 1610;
  std::vector<KouRow> kou;  // ascending lower limits, the first 0
  std::vector<OtsuRow> otsu;

  // The tax of an amount; amount ≤ 0 gives 0, dependants below 0 count as 0.
  std::int64_t kouTax(std::int64_t amount, int dependants) const;
  std::int64_t otsuTax(std::int64_t amount) const;
};

// Parses an edition file. nullopt when it does not follow the format; *why
// then says where (line number and reason, for the message).
std::optional<WithholdingEdition> parseEdition(const QByteArray& text, QString* why = nullptr);

// One row of tax.csv.
struct OldOtsuRow {
  std::int32_t upperBound = 0;
  std::int32_t tax = 0;
};
// Parses tax.csv: the count (an Integer, not negative), then that many rows of
// two Longs. nullopt when it is short or holds something else.
std::optional<std::vector<OldOtsuRow>> parseOldOtsuTable(const QByteArray& text, QString* why = nullptr);

// The 甲 column before 2020 (computer formula with the figures in force from
// 2007), exact: the employment-income deduction, 31,667 yen for the employee
// and for each dependant, the rate table, then rounding to 10 yen (5 up).
std::int64_t kouTaxBefore2020(std::int64_t amount, int dependants);

// The outcome of a tax lookup: the tax, or no figure and a message (Japanese,
// for the user) that says which table is missing or damaged.
struct TaxFigure {
  std::optional<std::int64_t> tax;
  QString problem;
  bool ok() const { return tax.has_value(); }
  static TaxFigure of(std::int64_t t) { return {t, {}}; }
  static TaxFigure none(QString why) { return {std::nullopt, std::move(why)}; }
};

// The 乙 column before 2020 of a whole amount with the table read afresh from
// taxCsvPath (0 or less: 0; below 88,000: 3 %; 1,010,000: 367,400; above:
// 367,400 + 38 % of the excess; else tax.csv).
TaxFigure otsuTaxBefore2020(std::int64_t amount, const QString& taxCsvPath);

// The number of dependants the tax uses: a stored value rounded half to even,
// below 0 (or not a number) counted as 0.
int wholeDependants(double stored);

// The pay date of a pay month: the department's pay day (0 read as 31) in the
// month in which the period closes (当月) or the month after (来月, offset 1),
// clamped to that month's last day.
QDate payDateOf(const files::PayDaySetting& setting, int closingYear, int closingMonth);

// The tables of one program folder.
class WithholdingTables {
 public:
  // editionsFolder holds the edition files; taxCsvPath is tax.csv.
  WithholdingTables(QString editionsFolder, QString taxCsvPath);
  // The tables in the program folder (files::programFolder()).
  static const WithholdingTables& installed();

  // The tax withheld from a monthly taxable amount paid on payDate.
  TaxFigure tax(TaxColumn column, std::int64_t amount, double dependants, const QDate& payDate) const;

  const QString& editionsFolder() const { return editionsFolder_; }
  const QString& taxCsvPath() const { return taxCsvPath_; }

 private:
  struct Loaded {
    std::optional<WithholdingEdition> edition;
    QString problem;
  };
  // The edition in force on date (date ≥ kFirstEditionDate), or why none is.
  // The answer stays where it is for the tables' life.
  const Loaded& editionFor(const QDate& date) const;

  QString editionsFolder_;
  QString taxCsvPath_;
  // The editions are listed and read on first use; the pay of many
  // employees may be worked out at once, so one lookup at a time fills them.
  mutable std::mutex mutex_;
  mutable bool listed_ = false;
  mutable std::map<QDate, QString> files_;  // start date -> file path
  mutable std::map<QDate, Loaded> loaded_;
  mutable std::map<QDate, Loaded> noEdition_;  // per date asked: why no edition is in force
};

}  // namespace kotori::pay
