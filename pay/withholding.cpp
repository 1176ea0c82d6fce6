/*
 * Works out the monthly withholding tax from a taxable amount, the pay date, the tax column and
 * the number of dependants. WithholdingTables::tax is the way in: it settles amounts of 0 or less
 * and invalid dates, then sends dates before kFirstEditionDate to the two before-2020 functions
 * and later ones to editionFor, whose edition gives the tax through kouTax or otsuTax. The parsers
 * give up at the first error, so the edition lookups can rely on rows that start at 0 and rise.
 * Parsed editions and failure messages are cached behind one mutex, while the older tax.csv is
 * read again on each call that needs it.
 */
#include "pay/withholding.h"

#include "files/datafolder.h"
#include "files/io.h"
#include "files/recordtext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kotori::pay {

namespace {

// floor(a / b) for b > 0.
__int128 floorDiv(__int128 a, __int128 b) {
  // Integer division in C++ cuts toward zero, so a negative quotient with a remainder is still one
  // too high: -7 / 2 gives -3 with remainder -1, and the step down makes it -4.
  __int128 q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}

// ceil(a / b) for b > 0.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
  // The ceiling is the negated floor of the negated value: for 7 / 2, floorDiv(-7, 2) is -4, so
  // the result is 4.
  return static_cast<std::int64_t>(-floorDiv(-static_cast<__int128>(a), b));
}

std::optional<std::int64_t> wholeNumber(const QString& text) {
  // At most 15 digits are let through, so toLongLong cannot overflow; signs are allowed here and
  // the callers refuse negative values themselves.
  static const QRegularExpression re(QStringLiteral("^-?\\d{1,15}$"));
  if (!re.match(text).hasMatch()) return std::nullopt;
  return text.toLongLong();
}

// Keeps decimal text as a fraction so that no binary rounding enters the tax: "0.2042" has four
// decimals, giving denominator 10000 and numerator 0 × 10000 + 2042. With 6 digits before the
// point and 12 after it, the numerator stays below 10^18 and fits in 64 bits. A sign, an exponent
// or a bare point gives nullopt.
std::optional<TaxRate> rateOf(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,6})(?:\\.(\\d{1,12}))?$"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const QString decimals = m.captured(2);
  TaxRate r;
  r.denominator = 1;
  for (qsizetype i = 0; i < decimals.size(); ++i) r.denominator *= 10;
  r.numerator = m.captured(1).toLongLong() * r.denominator + (decimals.isEmpty() ? 0 : decimals.toLongLong());
  return r;
}

QString yen(std::int64_t v) { return QString::number(v); }

}  // namespace

std::int64_t applyRate(std::int64_t amount, const TaxRate& rate) {
  if (amount <= 0 || rate.denominator <= 0) return 0;
  // The product is formed in 128 bits, since amount times numerator may exceed 64. With rate
  // 2042/10000, an amount of 1001 gives 204.4042 and so 204.
  return static_cast<std::int64_t>(floorDiv(static_cast<__int128>(amount) * rate.numerator, rate.denominator));
}

std::int64_t WithholdingEdition::kouTax(std::int64_t amount, int dependants) const {
  if (amount <= 0 || kou.empty()) return 0;
  dependants = std::max(dependants, 0);
  // Finds the first row whose limit is above the amount; the row before it covers the amount. An
  // amount equal to a limit therefore belongs to the row which that limit opens. The binary search
  // needs ascending limits, which parseEdition enforces.
  const auto next = std::upper_bound(kou.begin(), kou.end(), amount,
                                     [](std::int64_t a, const KouRow& r) { return a < r.lowerLimit; });
  if (next == kou.begin()) return 0;
  const KouRow& row = *(next - 1);
  // The index is held to the last column, as parseEdition gives each row exactly maxDependants + 1
  // taxes.
  const int column = std::min(dependants, maxDependants);
  std::int64_t tax = row.taxes[static_cast<std::size_t>(column)];
  if (row.rate) tax += applyRate(amount - row.lowerLimit, *row.rate);
  // Dependants beyond the last column each take off a fixed sum: with 7 as the last column and
  // 1610 per head, 9 dependants lower the tax by 3220. The result can fall below zero, hence the
  // floor at 0 in the return.
  if (dependants > maxDependants) tax -= extraDependantDeduction * (dependants - maxDependants);
  return std::max<std::int64_t>(tax, 0);
}

std::int64_t WithholdingEdition::otsuTax(std::int64_t amount) const {
  if (amount <= 0 || otsu.empty()) return 0;
  // Same search as in kouTax: the row before the first higher limit applies.
  const auto next = std::upper_bound(otsu.begin(), otsu.end(), amount,
                                     [](std::int64_t a, const OtsuRow& r) { return a < r.lowerLimit; });
  if (next == otsu.begin()) return 0;
  const OtsuRow& row = *(next - 1);
  std::int64_t tax = row.tax;
  if (row.rate) tax += applyRate(amount - row.lowerLimit, *row.rate);
  return std::max<std::int64_t>(tax, 0);
}

std::optional<WithholdingEdition> parseEdition(const QByteArray& bytes, QString* why) {
  auto fail = [why](int line, const QString& reason) -> std::optional<WithholdingEdition> {
    if (why) *why = line > 0 ? QStringLiteral("%1行目: %2").arg(line).arg(reason) : reason;
    return std::nullopt;
  };
  WithholdingEdition e;
  // Tracks that the file itself states the column count, because the struct's default of 7 would
  // otherwise hide a missing line.
  bool haveMax = false;
  const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const int lineNo = i + 1;
    QString line = lines[i];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    const QString key = f[0];
    if (key == QLatin1String("from")) {
      if (f.size() != 2) return fail(lineNo, QStringLiteral("from の値がありません"));
      e.from = QDate::fromString(f[1], QStringLiteral("yyyy-MM-dd"));
      if (!e.from.isValid()) return fail(lineNo, QStringLiteral("日付が正しくありません"));
    } else if (key == QLatin1String("max-dependants")) {
      const auto v = f.size() == 2 ? wholeNumber(f[1]) : std::nullopt;
      // The column count must come before the first kou row, since it decides how many fields such
      // a row has; once a row is stored, a change is refused.
      if (!v || *v < 0 || *v > 99 || !e.kou.empty()) return fail(lineNo, QStringLiteral("扶養人数の列数が正しくありません"));
      e.maxDependants = static_cast<int>(*v);
      haveMax = true;
    } else if (key == QLatin1String("extra-dependant-deduction")) {
      // This line may be left out; the default in WithholdingEdition then stays in force.
      const auto v = f.size() == 2 ? wholeNumber(f[1]) : std::nullopt;
      if (!v || *v < 0) return fail(lineNo, QStringLiteral("扶養控除額が正しくありません"));
      e.extraDependantDeduction = *v;
    } else if (key == QLatin1String("kou")) {
      // A kou line holds the key, the lower limit, the taxes and perhaps a rate: with
      // maxDependants 7 that is 8 taxes, so 10 or 11 fields.
      const int taxes = e.maxDependants + 1;
      if (f.size() != 2 + taxes && f.size() != 3 + taxes)
        return fail(lineNo, QStringLiteral("甲欄の列の数が正しくありません"));
      WithholdingEdition::KouRow row;
      const auto lower = wholeNumber(f[1]);
      if (!lower || *lower < 0) return fail(lineNo, QStringLiteral("下限の金額が正しくありません"));
      row.lowerLimit = *lower;
      for (int k = 0; k < taxes; ++k) {
        const auto t = wholeNumber(f[2 + k]);
        if (!t || *t < 0) return fail(lineNo, QStringLiteral("税額が正しくありません"));
        row.taxes.push_back(*t);
      }
      if (f.size() == 3 + taxes) {
        row.rate = rateOf(f[2 + taxes]);
        if (!row.rate) return fail(lineNo, QStringLiteral("税率が正しくありません"));
      }
      // The first limit must be 0 and each later one strictly higher, so duplicates are refused
      // too. kouTax depends on this to find exactly one row for a positive amount.
      if (e.kou.empty() ? row.lowerLimit != 0 : row.lowerLimit <= e.kou.back().lowerLimit)
        return fail(lineNo, QStringLiteral("下限の金額が昇順ではありません"));
      e.kou.push_back(std::move(row));
    } else if (key == QLatin1String("otsu")) {
      if (f.size() != 3 && f.size() != 4) return fail(lineNo, QStringLiteral("乙欄の列の数が正しくありません"));
      WithholdingEdition::OtsuRow row;
      const auto lower = wholeNumber(f[1]);
      const auto t = wholeNumber(f[2]);
      if (!lower || *lower < 0) return fail(lineNo, QStringLiteral("下限の金額が正しくありません"));
      if (!t || *t < 0) return fail(lineNo, QStringLiteral("税額が正しくありません"));
      row.lowerLimit = *lower;
      row.tax = *t;
      if (f.size() == 4) {
        row.rate = rateOf(f[3]);
        if (!row.rate) return fail(lineNo, QStringLiteral("税率が正しくありません"));
      }
      if (e.otsu.empty() ? row.lowerLimit != 0 : row.lowerLimit <= e.otsu.back().lowerLimit)
        return fail(lineNo, QStringLiteral("下限の金額が昇順ではありません"));
      e.otsu.push_back(row);
    } else {
      return fail(lineNo, QStringLiteral("読めない行です"));
    }
  }
  // These checks wait until the end because the lines may come in nearly free order.
  if (!e.from.isValid()) return fail(0, QStringLiteral("適用開始日 (from) がありません"));
  if (!haveMax) return fail(0, QStringLiteral("扶養人数の列数 (max-dependants) がありません"));
  if (e.kou.empty() || e.otsu.empty()) return fail(0, QStringLiteral("甲欄または乙欄の行がありません"));
  return e;
}

// Flattens the file into one run of numbers, so it makes no difference where lines break. Item 0
// is the row count n, and row i takes items 1 + 2i and 2 + 2i: "2,1000,50,2000,90" gives the rows
// (1000, 50) and (2000, 90).
std::optional<std::vector<OldOtsuRow>> parseOldOtsuTable(const QByteArray& bytes, QString* why) {
  auto fail = [why](const QString& reason) -> std::optional<std::vector<OldOtsuRow>> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // Items separated by commas or line ends; blank lines carry no item.
  QByteArray text = bytes;
  // A UTF-8 byte order mark would otherwise stick to the first item, the row count.
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  std::vector<double> items;
  for (QByteArray line : text.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    for (const QByteArray& item : line.split(',')) {
      const auto v = files::parseNumber(QString::fromLatin1(item));
      if (!v || *v != std::floor(*v))
        return fail(QStringLiteral("数値でない項目「%1」があります").arg(QString::fromLatin1(item.trimmed())));
      items.push_back(*v);
    }
  }
  if (items.empty()) return fail(QStringLiteral("行数がありません"));
  const double count = items[0];
  // A count of 0 is accepted and gives an empty table, not a failure.
  if (count < 0 || count > 32767) return fail(QStringLiteral("行数 %1 が正しくありません").arg(count));
  const auto n = static_cast<std::size_t>(count);
  // Only too few items are an error; items after the last counted row are ignored.
  if (items.size() < 1 + 2 * n) return fail(QStringLiteral("%1 行のはずが途中で終わっています").arg(n));
  std::vector<OldOtsuRow> rows;
  for (std::size_t i = 0; i < n; ++i) {
    const double bound = items[1 + 2 * i];
    const double tax = items[2 + 2 * i];
    // Checked before the casts below, because converting a double outside the target's range is
    // undefined in C++.
    if (std::abs(bound) > 2147483647.0 || std::abs(tax) > 2147483647.0)
      return fail(QStringLiteral("%1 行目の金額が大きすぎます").arg(i + 1));
    rows.push_back({static_cast<std::int32_t>(bound), static_cast<std::int32_t>(tax)});
  }
  return rows;
}

// For example, 300000 with no dependants: the deduction d is 60000 + 45000 = 105000, b is 300000 -
// 105000 - 31667 = 163333, t100 is 1633330 - 812500 = 820830 (8208.30 yen), and the rounding gives
// 8210.
std::int64_t kouTaxBefore2020(std::int64_t a, int dependants) {
  if (a < 88000) return 0;
  dependants = std::max(dependants, 0);
  // The employment-income deduction, rounded up to whole yen.
  std::int64_t d;
  // The bands are tested from the lowest up, so each condition needs only its upper end; the order
  // must stay ascending.
  if (a <= 135416) d = 54167;
  else if (a <= 149999) d = ceilDiv(a * 4, 10);
  else if (a <= 299999) d = ceilDiv(a * 3, 10) + 15000;
  else if (a <= 549999) d = ceilDiv(a * 2, 10) + 45000;
  else if (a <= 833333) d = ceilDiv(a, 10) + 100000;
  else d = ceilDiv(a * 5, 100) + 141667;
  // The + 1 counts the employee along with the dependants. b may turn negative, which the next
  // step takes as no tax.
  const std::int64_t b = a - d - (static_cast<std::int64_t>(dependants) + 1) * 31667;
  // The tax before rounding, in hundredths of a yen.
  std::int64_t t100;
  // Working in hundredths turns percentages into whole factors: 5 × b is 5 %. The subtracted
  // constants join the bands: at b = 162500 both the 5 % and the 10 % formula give 812500.
  if (b < 0) t100 = 0;
  else if (b <= 162500) t100 = 5 * b;
  else if (b <= 275000) t100 = 10 * b - 812500;
  else if (b <= 579166) t100 = 20 * b - 3562500;
  else if (b <= 750000) t100 = 23 * b - 5300000;
  else if (b <= 1500000) t100 = 33 * b - 12800000;
  else t100 = 40 * b - 23300000;
  // To the nearest 10 yen, 5 yen and more upwards.
  return static_cast<std::int64_t>(floorDiv(static_cast<__int128>(t100) + 500, 1000)) * 10;
}

TaxFigure otsuTaxBefore2020(std::int64_t amount, const QString& taxCsvPath) {
  if (amount <= 0) return TaxFigure::of(0);
  // Integer division drops the fraction: 87999 gives 2639. The file is not touched here or from
  // 1010000 up, so a missing tax.csv matters only for the amounts between.
  if (amount < 88000) return TaxFigure::of(amount * 3 / 100);
  if (amount == 1010000) return TaxFigure::of(367400);
  if (amount > 1010000) return TaxFigure::of(367400 + (amount - 1010000) * 38 / 100);
  QByteArray bytes;
  const files::ReadResult r = files::readBytes(taxCsvPath, bytes);
  const QString shown = QDir::toNativeSeparators(taxCsvPath);
  if (r.status == files::ReadResult::Status::Missing)
    return TaxFigure::none(QStringLiteral("源泉徴収税額表 tax.csv がありません（%1）。乙欄の所得税を計算できません。").arg(shown));
  if (!r.ok())
    return TaxFigure::none(QStringLiteral("源泉徴収税額表 tax.csv を読み込めません（%1）。乙欄の所得税を計算できません。").arg(shown));
  QString why;
  const auto rows = parseOldOtsuTable(bytes, &why);
  if (!rows)
    return TaxFigure::none(QStringLiteral("源泉徴収税額表 tax.csv が壊れています（%1: %2）。乙欄の所得税を計算できません。")
                               .arg(shown, why));
  // Rows are tried in file order and the bound is exclusive, so an amount equal to a bound moves
  // on to a later row.
  for (const OldOtsuRow& row : *rows)
    if (row.upperBound > amount) return TaxFigure::of(row.tax);
  return TaxFigure::none(QStringLiteral("源泉徴収税額表 tax.csv に %1円の行がありません（%2）。乙欄の所得税を計算できません。")
                             .arg(yen(amount), shown));
}

int wholeDependants(double stored) {
  if (!(stored > 0)) return 0;  // also NaN
  // No table has a column this far out: beyond it every tax is 0 already.
  if (stored > 10000) return 10000;
  // In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4. The cap
  // above also keeps the value within int.
  return static_cast<int>(std::nearbyint(stored));
}

// Starts from day 1 so that adding a month cannot be cut short and December runs on into January.
// For a period closing in January 2023 with offset 1 and pay day 31, the result is 2023-02-28. An
// impossible year or month returns an invalid date, which tax() answers with a message.
QDate payDateOf(const files::PayDaySetting& setting, int closingYear, int closingMonth) {
  QDate month(closingYear, closingMonth, 1);
  if (!month.isValid()) return {};
  if (setting.payMonthOffset == 1) month = month.addMonths(1);
  int day = setting.payDayOfMonth;
  if (day <= 0 || day > month.daysInMonth()) day = month.daysInMonth();
  return QDate(month.year(), month.month(), day);
}

WithholdingTables::WithholdingTables(QString editionsFolder, QString taxCsvPath)
    : editionsFolder_(std::move(editionsFolder)), taxCsvPath_(std::move(taxCsvPath)) {}

const WithholdingTables& WithholdingTables::installed() {
  // Built once, on the first call, so both paths stay fixed for the rest of the run.
  static const WithholdingTables tables(files::programFolder() + QStringLiteral("/withholding"),
                                        files::findFile(files::programFolder(), QStringLiteral("tax.csv")));
  return tables;
}

const WithholdingTables::Loaded& WithholdingTables::editionFor(const QDate& date) const {
  // Held through listing, reading and parsing, so two threads never fill the maps at once. The
  // returned reference outlives the lock because std::map does not move its entries and nothing
  // here erases them.
  const std::lock_guard lock(mutex_);
  // The folder is listed once per object; an edition file added later is not noticed by it.
  if (!listed_) {
    listed_ = true;
    static const QRegularExpression re(QStringLiteral("^monthly-(\\d{4}-\\d{2}-\\d{2})\\.tsv$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList entries = QDir(editionsFolder_).entryInfoList(QDir::Files);
    for (const QFileInfo& fi : entries) {
      const auto m = re.match(fi.fileName());
      if (!m.hasMatch()) continue;
      const QDate from = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
      if (from.isValid()) files_[from] = fi.filePath();
    }
  }
  // Finds the first edition that starts after the date, then steps back to the one in force; a
  // date equal to a start day gets that edition. At begin() there is nothing to step back to.
  auto it = files_.upper_bound(date);
  if (it == files_.begin()) {
    // Kept per date asked, since the message names that date.
    Loaded& none = noEdition_[date];
    if (none.problem.isEmpty())
      none.problem =
          QStringLiteral("%1 に支給する給与の源泉徴収税額表がありません（%2）。所得税を計算できません。")
              .arg(date.toString(QStringLiteral("yyyy年M月d日")), QDir::toNativeSeparators(editionsFolder_));
    return none;
  }
  --it;
  auto done = loaded_.find(it->first);
  // Failures are cached as well: a damaged file is read once and keeps giving its message, with no
  // fallback to an earlier edition.
  if (done != loaded_.end()) return done->second;
  Loaded l;
  const QString shown = QDir::toNativeSeparators(it->second);
  QByteArray bytes;
  const files::ReadResult r = files::readBytes(it->second, bytes);
  QString why;
  if (!r.ok()) {
    l.problem = QStringLiteral("源泉徴収税額表 %1 を読み込めません。所得税を計算できません。").arg(shown);
  } else if (auto e = parseEdition(bytes, &why); !e) {
    l.problem = QStringLiteral("源泉徴収税額表 %1 が壊れています（%2）。所得税を計算できません。").arg(shown, why);
  } else if (e->from != it->first) {
    // The file name decides which dates select the edition, so a different day inside the file
    // makes it unusable.
    l.problem = QStringLiteral("源泉徴収税額表 %1 の適用開始日がファイル名と違います。所得税を計算できません。").arg(shown);
  } else {
    l.edition = std::move(e);
  }
  return loaded_.emplace(it->first, std::move(l)).first->second;
}

TaxFigure WithholdingTables::tax(TaxColumn column, std::int64_t amount, double dependants,
                                 const QDate& payDate) const {
  // Comes before the date check, so an amount of 0 or less gives 0 even when the pay date is
  // invalid or its table is missing.
  if (amount <= 0) return TaxFigure::of(0);
  if (!payDate.isValid()) return TaxFigure::none(QStringLiteral("支給日が正しくないため、所得税を計算できません。"));
  const int deps = wholeDependants(dependants);
  if (payDate < kFirstEditionDate) {
    if (column == TaxColumn::Kou) return TaxFigure::of(kouTaxBefore2020(amount, deps));
    return otsuTaxBefore2020(amount, taxCsvPath_);
  }
  // The entry is read here without the lock; that works because editionFor does not change an
  // entry once it has been filled.
  const Loaded& l = editionFor(payDate);
  if (!l.edition) return TaxFigure::none(l.problem);
  return TaxFigure::of(column == TaxColumn::Kou ? l.edition->kouTax(amount, deps) : l.edition->otsuTax(amount));
}

}  // namespace kotori::pay
