/*
 * Does the arithmetic of the voucher book: the tax inside an amount, the totals up to the shown
 * day, the import of a day record and the party choices for each in/out kind. For the totals,
 * totalsPeriod picks the days from two months, voucherTotals sums them at each day's own rate, and
 * the row functions lay the sums out in list order. Computed taxes come from splitTax on whole
 * yen; voucherTax prefers a stored tax, while the two setters work it out afresh.
 */
#include "books/voucherbook.h"

#include "books/posting.h"
#include "masters/taxrates.h"

#include <QDate>
#include <QDir>

#include <cmath>
#include <tuple>

namespace kotori::books {

using files::Voucher;

QString damagedBookMessage(const QString& book, BookOutput output, const QStringList& paths) {
  QStringList names;
  for (const QString& p : paths) names << QDir::toNativeSeparators(p);
  const QString what = output == BookOutput::Csv ? QStringLiteral("%1をCSVファイルに書き出せません").arg(book)
                                                 : QStringLiteral("%1を印刷できません").arg(book);
  return QStringLiteral("次の伝票ファイルが壊れているため、%1。このファイルは書き換えません。\n%2")
      .arg(what, names.join(QLatin1Char('\n')));
}

namespace {

// Both for a numerator >= 0 and a denominator > 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b; }
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// An invalid year or month has 0 days, which totalsPeriod then takes as a month with nothing to
// scan.
int daysIn(int year, int month) {
  const QDate d(year, month, 1);
  return d.isValid() ? d.daysInMonth() : 0;
}

int rateOn(const files::OptionSet& options, int year, int month, int day) {
  return masters::taxRateOn(options.taxPeriods, year, month, day).value_or(0);
}

QString num(int n) { return QStringLiteral(" %1").arg(n); }

}  // namespace

std::int64_t wholeYen(double amount) {
  // Rounding NaN or an infinity to an integer has no defined result, so such an amount counts as
  // 0. Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(amount)) return 0;
  return std::llround(amount);
}

TaxSplit splitTax(std::int64_t amount, int rate, std::int16_t taxRounding, bool taxExempt) {
  if (taxExempt || rate <= 0) return {amount, 0};
  // A negative amount (a refund) splits as its positive counterpart does.
  if (amount < 0) {
    // The divisions below hold only for a numerator of 0 or more, hence the detour over the
    // positive amount. At rate 8 with rounding up, -1000 gives net -926 and tax -74.
    const TaxSplit s = splitTax(-amount, rate, taxRounding, false);
    return {-s.net, -s.tax};
  }
  const std::int64_t numerator = amount * 100;
  const std::int64_t denominator = 100 + rate;
  // Rounding acts on the net, so the tax moves the other way. For 1000 at rate 10 the quotient is
  // 909.09: taxRounding 1 gives net 909 and tax 91, any other value net 910 and tax 90. Taking the
  // tax as the difference keeps net plus tax equal to the amount.
  const std::int64_t net = taxRounding == 1 ? floorDiv(numerator, denominator) : ceilDiv(numerator, denominator);
  return {net, amount - net};
}

std::int64_t voucherTax(const Voucher& v, int rate, std::int16_t taxRounding) {
  // The exempt mark comes first, so a tax stored on an exempt voucher is ignored.
  if (v.taxExempt != 0) return 0;
  const std::int64_t stored = wholeYen(v.tax);
  if (stored != 0) return stored;
  return splitTax(wholeYen(v.amount), rate, taxRounding, false).tax;
}

// Settling again at another rate changes nothing once a nonzero tax is stored.
void settleVoucherTax(Voucher& v, int rate, std::int16_t taxRounding) { v.tax = double(voucherTax(v, rate, taxRounding)); }

// The stored tax belonged to the old amount, so it is dropped and worked out anew, unlike in
// settleVoucherTax.
void setVoucherAmount(Voucher& v, double amount, int rate, std::int16_t taxRounding) {
  v.amount = amount;
  v.tax = double(splitTax(wholeYen(amount), rate, taxRounding, v.taxExempt != 0).tax);
}

void setVoucherExempt(Voucher& v, bool exempt, int rate, std::int16_t taxRounding) {
  v.taxExempt = exempt ? 1 : 0;
  v.tax = double(splitTax(wholeYen(v.amount), rate, taxRounding, exempt).tax);
}

QString TotalsPeriod::caption() const {
  if (startDay == 1 && startMonth == shownMonth)
    return num(shownMonth) + QStringLiteral("月 1日～") + num(shownDay) + QStringLiteral("日までの合計");
  return num(startMonth) + QStringLiteral("月") + num(startDay) + QStringLiteral("日～") + num(shownMonth) +
         QStringLiteral("月") + num(shownDay) + QStringLiteral("日までの合計");
}

// The shown day itself is in neither range; voucherTotals adds it separately. With closing day 20,
// 25 April scans 21 to 24 April, while 10 April scans 21 to 31 March and then 1 to 9 April.
TotalsPeriod totalsPeriod(int year, int month, int day, std::int16_t purchaseClosingDay) {
  TotalsPeriod p;
  p.shownYear = year;
  p.shownMonth = month;
  p.shownDay = day;
  const int prevYear = month == 1 ? year - 1 : year;
  const int prevMonth = month == 1 ? 12 : month - 1;
  // A last day of 0 makes the range empty. The range before the shown day becomes empty the same
  // way on the 1st.
  p.previous = {prevYear, prevMonth, 1, 0};
  p.before = {year, month, 1, day - 1};
  p.startMonth = month;
  p.startDay = 1;
  const int c = purchaseClosingDay;
  // A closing day outside 1 to 30 means no carry-over: the totals start on the 1st of the shown
  // month.
  if (c < 1 || c > 30) return p;
  if (c < day) {
    p.before.first = c + 1;
    p.startDay = c + 1;
    return p;
  }
  const int prevDays = daysIn(prevYear, prevMonth);
  // A shown day equal to the closing day also gets here, as the last day of its closing period. If
  // the previous month has no day after the closing day, as with 30 and February, nothing is taken
  // from it and the start stays on the 1st.
  if (c + 1 <= prevDays) {
    p.previous.first = c + 1;
    p.previous.last = prevDays;
    p.startMonth = prevMonth;
    p.startDay = c + 1;
  }
  return p;
}

VoucherTotals voucherTotals(const TotalsPeriod& period, const files::VoucherMonth& shownMonth,
                            const files::VoucherMonth& previousMonth, const files::OptionSet& options) {
  VoucherTotals t;
  auto addVoucher = [&](const Voucher& v, int rate) {
    const std::int64_t a = wholeYen(v.amount);
    const std::int64_t n = a - voucherTax(v, rate, options.taxRounding);
    t.byTitle[v.accountId].add(a, n);
    if (v.toKind == files::SupplierParty) t.bySupplier[v.toId].add(a, n);
    // Tests the kind only, so payments from the head office, which is a store party too, count
    // here as well.
    if (v.fromKind == files::StoreParty) t.store.add(a, n);
  };
  auto addRange = [&](const DayRange& r, const files::VoucherMonth& m) {
    for (int d = r.first; d <= r.last; ++d) {
      const files::VoucherDay* day = m.day(d);
      if (!day) continue;
      // Looked up for each day, so a rate change within the period applies from its own day on.
      const int rate = rateOn(options, r.year, r.month, d);
      for (const Voucher& v : day->vouchers) addVoucher(v, rate);
    }
  };
  addRange(period.previous, previousMonth);
  addRange(period.before, shownMonth);
  t.shownDayRate = rateOn(options, period.shownYear, period.shownMonth, period.shownDay);
  if (const files::VoucherDay* day = shownMonth.day(period.shownDay)) {
    for (const Voucher& v : day->vouchers) {
      addVoucher(v, t.shownDayRate);
      t.dayTotal += wholeYen(v.amount);
    }
  }
  return t;
}

std::vector<TotalsRow> supplierRows(const VoucherTotals& totals, const files::SupplierList& suppliers) {
  std::vector<TotalsRow> rows;
  // The list decides the rows: a supplier without vouchers still gets one, and sums under an ID
  // the list lacks appear in none. titleRows works the same way.
  for (const files::Supplier& s : suppliers.suppliers) {
    const auto it = totals.bySupplier.find(s.id);
    rows.push_back({s.name, it == totals.bySupplier.end() ? AmountPair{} : it->second});
  }
  return rows;
}

std::vector<TotalsRow> titleRows(const VoucherTotals& totals, const files::AccountTitleList& titles) {
  std::vector<TotalsRow> rows;
  for (const files::AccountTitle& s : titles.titles) {
    const auto it = totals.byTitle.find(s.id);
    rows.push_back({s.name, it == totals.byTitle.end() ? AmountPair{} : it->second});
  }
  return rows;
}

QString plainAmountText(std::int64_t amount) { return amount == 0 ? QString() : QString::number(amount); }

namespace {

// What makes two vouchers the same movement for the import. The account
// title is left out (the user may give a purchase its title, and the titles
// of sales follow the sales-recognition option); the memo tells a cash sale
// from a collection.
using MovementKey = std::tuple<std::int16_t, std::int32_t, std::int16_t, std::int32_t, std::int16_t, std::int32_t,
                               std::int64_t, QString>;

// Tax and exempt mark are left out as well, so editing them does not make the import add the
// voucher again. The memo counts only for vouchers without source party and kind.
MovementKey movementKey(const Voucher& v) {
  const bool sale = v.fromKind == files::NoParty && v.ioKind == files::NoIo;
  return {v.fromKind, v.fromId, v.toKind, v.toId, v.ioKind, v.subAccountId, wholeYen(v.amount),
          sale ? v.memo : QString()};
}

}  // namespace

ImportResult importDailyReport(const files::DailyReportDay& report, std::int16_t salesRecognition, int rate,
                               std::int16_t taxRounding, files::VoucherDay& day) {
  // Counts rather than a plain set, so equal movements are matched one for one: with two purchases
  // of 500 in the record and one held, the first uses up the held one and the second is added.
  std::map<MovementKey, int> held;
  for (const Voucher& v : day.vouchers) ++held[movementKey(v)];
  ImportResult r;
  for (Voucher& v : books::importedVouchers(report, salesRecognition)) {
    int& n = held[movementKey(v)];
    if (n > 0) {
      --n;
      continue;
    }
    // Tested after the matching, so a movement already held is not reported as left out when the
    // day is full.
    if (day.count() >= files::kMaxVouchersPerDay) {
      ++r.notAdded;
      continue;
    }
    settleVoucherTax(v, rate, taxRounding);
    day.vouchers.push_back(v);
    ++r.added;
  }
  return r;
}

}  // namespace kotori::books

namespace kotori::books {

namespace {

enum PartyGroup : unsigned { Suppliers = 1, Store = 2, HeadOffice = 4, MainAccount = 8, ExtraAccounts = 16 };

std::vector<PartyChoice> parties(unsigned groups, const PartySources& s) {
  std::vector<PartyChoice> out;
  // Without a supplier list there are simply no supplier entries. A storeId of 0 offers the
  // supplier in every store.
  if ((groups & Suppliers) && s.suppliers)
    for (const files::Supplier& sup : s.suppliers->suppliers)
      if (sup.storeId == 0 || sup.storeId == s.storeId) out.push_back({sup.name, files::SupplierParty, sup.id});
  if (groups & Store) out.push_back({s.storeName, files::StoreParty, files::kStoreId});
  if (groups & HeadOffice) out.push_back({QStringLiteral("本部"), files::StoreParty, files::kHeadOfficeId});
  if (groups & MainAccount) out.push_back({s.mainAccount, files::BankParty, 1});
  // Bank IDs follow the position: the main account is 1 and the extra accounts are 2 to 4.
  if (groups & ExtraAccounts)
    for (int i = 0; i < 3; ++i) out.push_back({s.extraAccounts[std::size_t(i)], files::BankParty, 2 + i});
  return out;
}

constexpr unsigned kAll = Suppliers | Store | HeadOffice | MainAccount | ExtraAccounts;
constexpr unsigned kCash = Store | HeadOffice;
constexpr unsigned kBanks = MainAccount | ExtraAccounts;

}  // namespace

std::vector<PartyChoice> fromParties(std::int16_t ioKind, const PartySources& sources) {
  switch (ioKind) {
    case files::Payment: return parties(kCash | kBanks, sources);
    // A receipt offers no source, in line with the receipts built from a day record, which have no
    // source party.
    case files::Receipt: return {};
    case files::FromBank: return parties(kBanks, sources);
    case files::ToBank: return parties(kCash, sources);
    default: return parties(kAll, sources);
  }
}

std::vector<PartyChoice> toParties(std::int16_t ioKind, const PartySources& sources) {
  switch (ioKind) {
    case files::Payment: return parties(Suppliers, sources);
    case files::Receipt: return parties(kCash | kBanks, sources);
    case files::FromBank: return parties(Suppliers | kCash, sources);
    case files::ToBank: return parties(kBanks, sources);
    default: return parties(kAll, sources);
  }
}

}  // namespace kotori::books
