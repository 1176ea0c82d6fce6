/*
 * Turns one day's record of the daily report into vouchers and stores them in the store's month
 * file. Posting and import share one builder: a supplier list switches on the titles of cash
 * purchases, a flag the credit purchases. The builder works out no tax; posting settles it
 * afterwards at the day's rate. The file route loads the month, fills the day only when it is
 * empty, settles the new taxes and writes the whole month back, and each refusal returns before
 * the write.
 */
#include "books/posting.h"

#include "books/voucherbook.h"
#include "masters/taxrates.h"

#include <QDir>

namespace kotori::books {

using files::Voucher;

namespace {

Voucher movement(std::int16_t fromKind, std::int32_t fromId, std::int16_t toKind, std::int32_t toId,
                 std::int16_t ioKind, double amount, std::int16_t taxExempt) {
  Voucher v;
  v.fromKind = fromKind;
  v.fromId = fromId;
  v.toKind = toKind;
  v.toId = toId;
  v.ioKind = ioKind;
  v.amount = amount;
  v.taxExempt = taxExempt;
  return v;
}

// 買掛金 for a supplier whose terms are 買い掛け (the first with the ID);
// none for a cash supplier, one not on the list and "その他".
std::int32_t purchaseTitle(std::int32_t supplierId, const files::SupplierList& suppliers) {
  for (const files::Supplier& s : suppliers.suppliers)
    if (s.id == supplierId) return s.payKind == 0 ? kPayablesTitleId : 0;
  return 0;
}

// The vouchers of a day record in table order. titles: the suppliers whose
// 買い掛け terms give a cash purchase the title 買掛金 (none: no title);
// credit: whether the credit purchases are included.
std::vector<Voucher> vouchersOf(const files::DailyReportDay& report, std::int16_t salesRecognition,
                                const files::SupplierList* titles, bool credit) {
  using namespace files;
  // Decides which of two vouchers carries the sales title, so that a credit sale counts as sales
  // once. With 0 the sale itself gets title 2 and its later collection title 4; with any other
  // value the two titles change places.
  const bool whenMade = salesRecognition == 0;
  std::vector<Voucher> out;
  // The 4 is room for the single-figure vouchers at the end. The credit purchases are counted even
  // when they are left out, which only reserves more than needed.
  out.reserve(report.petty.size() + report.credit.size() + report.deposits.size() + report.withdrawals.size() +
              report.receivables.size() + 4);
  for (const PurchaseEntry& e : report.petty) {
    Voucher v = movement(StoreParty, kStoreId, SupplierParty, e.supplierId, Payment, double(e.amount), e.taxExempt);
    if (titles) v.accountId = purchaseTitle(e.supplierId, *titles);
    out.push_back(v);
  }
  // A purchase on credit is on account (買掛金), as a 買い掛け supplier's
  // purchase is posted: the cash book can then leave it out of the cash.
  if (credit)
    for (const PurchaseEntry& e : report.credit) {
      Voucher v = movement(StoreParty, kStoreId, SupplierParty, e.supplierId, Payment, double(e.amount), e.taxExempt);
      v.accountId = kPayablesTitleId;
      out.push_back(v);
    }
  // Transfers to and from the bank carry the exempt mark 1, so settling the taxes later gives them
  // 0. The head-office transfers below do the same.
  for (const BankEntry& e : report.deposits)
    out.push_back(movement(StoreParty, kStoreId, BankParty, e.accountId, ToBank, e.amount, 1));
  for (const BankEntry& e : report.withdrawals)
    out.push_back(movement(BankParty, e.accountId, StoreParty, kStoreId, FromBank, e.amount, 1));
  for (const ReceivableEntry& e : report.receivables) {
    // The money has no source party; the customer is kept in the sub-account instead. The exempt
    // mark 0 lets the tax be worked out of the amount later.
    Voucher v = movement(NoParty, 0, StoreParty, kStoreId, Receipt, e.amount, 0);
    v.accountId = whenMade ? kSalesTitleId : kReceivablesTitleId;
    v.subAccountId = e.customerId;
    if (whenMade) v.memo = kCreditSaleMemo;
    out.push_back(v);
  }
  if (const double a = report.figure(ReceivedFromHeadOffice); a > 0)
    out.push_back(movement(StoreParty, kHeadOfficeId, StoreParty, kStoreId, NoIo, a, 1));
  if (const double a = report.figure(PaidToHeadOffice); a > 0)
    out.push_back(movement(StoreParty, kStoreId, StoreParty, kHeadOfficeId, NoIo, a, 1));
  // Collections and cash sales have the same parties and kind, so the memo is what keeps two equal
  // amounts apart when the import compares vouchers.
  if (const double a = report.figure(ReceivableCollections); a > 0) {
    Voucher v = movement(NoParty, 0, StoreParty, kStoreId, NoIo, a, 0);
    v.accountId = whenMade ? kReceivablesTitleId : kSalesTitleId;
    v.memo = kCollectionMemo;
    out.push_back(v);
  }
  if (const double a = report.figure(CashSales); a > 0) {
    Voucher v = movement(NoParty, 0, StoreParty, kStoreId, NoIo, a, 0);
    v.accountId = kSalesTitleId;
    v.memo = kCashSalesMemo;
    out.push_back(v);
  }
  return out;
}

}  // namespace

std::vector<Voucher> dayVouchers(const files::DailyReportDay& report, std::int16_t salesRecognition,
                                 const files::SupplierList& suppliers) {
  return vouchersOf(report, salesRecognition, &suppliers, false);
}

std::vector<Voucher> importedVouchers(const files::DailyReportDay& report, std::int16_t salesRecognition) {
  return vouchersOf(report, salesRecognition, nullptr, true);
}

void settlePostedTaxes(std::vector<Voucher>& vouchers, const files::OptionSet& options, int year, int month, int day) {
  // A day without a stored rate counts as rate 0, which leaves a voucher without a stored tax at
  // tax 0.
  const int rate = masters::taxRateOn(options.taxPeriods, year, month, day).value_or(0);
  for (Voucher& v : vouchers) books::settleVoucherTax(v, rate, options.taxRounding);
}

int postDay(const files::DailyReportDay& report, std::int16_t salesRecognition, const files::SupplierList& suppliers,
            files::VoucherDay& day) {
  if (day.count() != 0) return 0;
  std::vector<Voucher> vouchers = dayVouchers(report, salesRecognition, suppliers);
  // Checked before the move, so a record that is too long leaves the day empty instead of partly
  // filled.
  if (vouchers.size() > std::size_t(files::kMaxVouchersPerDay)) return -1;
  day.vouchers = std::move(vouchers);
  return day.count();
}

PostingResult postDayToVoucherFile(const files::DataFolder& folder, const QString& store, int year, int month,
                                   int day, const files::DailyReportDay& report, const files::OptionSet& options,
                                   const files::SupplierList& suppliers) {
  PostingResult result;
  result.path = files::voucherPath(folder, store, year, month);
  // The day must be in range here, because the pointer to the voucher day is dereferenced further
  // down without a null test.
  if (result.path.isEmpty() || day < 1 || day > files::kVoucherDays) {
    result.status = PostingResult::Status::BadStore;
    result.message = QStringLiteral("店舗名または日付が正しくないため、伝票に転記できません。");
    return result;
  }
  const files::MonthFileLoad load = files::loadVoucherMonth(folder, store, year, month, result.vouchers);
  if (!load.autoWriteAllowed()) {
    result.status = PostingResult::Status::Damaged;
    result.message = QStringLiteral("次の伝票ファイルが壊れているため読めません。伝票への転記はせず、このファイルは書き換えません。\n%1")
                         .arg(QDir::toNativeSeparators(load.damagedPath));
    return result;
  }
  files::VoucherDay& target = *result.vouchers.day(day);
  // Taken before posting: postDay returns 0 both for a day that held vouchers and for an empty day
  // with nothing to post, and the status has to tell these apart.
  const bool held = target.count() != 0;
  const int posted = postDay(report, options.salesRecognition, suppliers, target);
  if (posted < 0) {
    result.status = PostingResult::Status::TooMany;
    result.message = QStringLiteral("一日の伝票は%1件までのため、伝票に転記できません。").arg(files::kMaxVouchersPerDay);
    return result;
  }
  // Runs only for vouchers just added, so the taxes of a day that was already held stay as stored.
  if (posted > 0) settlePostedTaxes(target.vouchers, options, year, month, day);
  result.posted = posted;
  result.status = held ? PostingResult::Status::AlreadyHeld : PostingResult::Status::Posted;
  // Reached with nothing posted too, so the month is written back even then. A failed write
  // replaces the status chosen above.
  if (!files::writeVoucherMonth(result.path, result.vouchers)) {
    result.status = PostingResult::Status::WriteFailed;
    result.message = QStringLiteral("伝票ファイルに書き込めませんでした。\n%1").arg(QDir::toNativeSeparators(result.path));
  }
  return result;
}

}  // namespace kotori::books
