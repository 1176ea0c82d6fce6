#pragma once
// Posting a saved day of the daily report into the store's voucher month:
// the day's petty-cash purchases, bank deposits and withdrawals, credit
// sales, head-office transfers, collections and cash sales become vouchers,
// so that the voucher book and the cash book follow the tills.
//
// Only an empty voucher day is filled. A day that already holds a voucher
// (posted before, imported or typed in the voucher book) is left exactly as
// it is, so saving a day twice never doubles it and nothing edited in the
// voucher book is rebuilt.
#include "files/accountlists.h"
#include "files/dailyreport.h"
#include "files/datafolder.h"
#include "files/options.h"
#include "files/vouchers.h"

#include <cstdint>
#include <vector>

namespace kotori::books {

// The account titles the posting uses by ID (the default titles of a new
// data root).
inline constexpr std::int32_t kSalesTitleId = 2;        // 売上
inline constexpr std::int32_t kReceivablesTitleId = 4;  // 売掛金
inline constexpr std::int32_t kPayablesTitleId = 5;     // 買掛金

inline const QString kCreditSaleMemo = QStringLiteral("売掛金");
inline const QString kCollectionMemo = QStringLiteral("売掛金入金");
inline const QString kCashSalesMemo = QStringLiteral("当日分現金売上");

// The vouchers of a day record, in posting order: each petty-cash purchase,
// each deposit, each withdrawal, each credit sale, then 本部から入金, 本部へ
// 入金, 売掛金入金 and 現金売上 when above 0. No consumption tax is put on
// them. salesRecognition 0 counts a credit sale as sales when it is made;
// any other value when it is collected. Credit purchases are not posted; a
// cash purchase from a 買い掛け supplier gets the title 買掛金.
std::vector<files::Voucher> dayVouchers(const files::DailyReportDay& report, std::int16_t salesRecognition,
                                        const files::SupplierList& suppliers);
// The vouchers 日報会計の吸収 makes of a day record: those of dayVouchers()
// with each credit purchase after the cash purchases (from the store to the
// supplier, 支払い, its own tax-exempt mark, title 買掛金: a purchase on
// account) and no account title on a cash purchase. No consumption tax is
// put on them.
std::vector<files::Voucher> importedVouchers(const files::DailyReportDay& report, std::int16_t salesRecognition);

// Gives each voucher of a posted day the tax the voucher book works out for
// it at the rate of the day (a stored tax stays), so that every reader of
// the month shows the same tax.
void settlePostedTaxes(std::vector<files::Voucher>& vouchers, const files::OptionSet& options, int year, int month,
                       int day);

// Fills day with dayVouchers() when it holds no voucher; returns the number
// of vouchers added (0 for a day that already held some: it is unchanged).
// A day record whose vouchers would not fit one voucher day adds nothing
// and returns -1.
int postDay(const files::DailyReportDay& report, std::int16_t salesRecognition, const files::SupplierList& suppliers,
            files::VoucherDay& day);

struct PostingResult {
  enum class Status {
    Posted,       // the day was empty and now holds its vouchers (none, for a day without entries)
    AlreadyHeld,  // the day held vouchers: nothing added; the month was written back as read
    Damaged,      // a voucher file of the month exists but cannot be read: nothing posted, nothing written
    TooMany,      // the day record holds more entries than a voucher day takes: nothing written
    BadStore,     // the store name is not a folder name, or the day not 1..31: nothing read or written
    WriteFailed,  // the file could not be written; the old file stays
  };
  Status status = Status::Posted;
  int posted = 0;       // vouchers added
  QString path;         // the voucher file written (the first name)
  QString message;      // for the user, when not Posted or AlreadyHeld
  files::VoucherMonth vouchers;  // the month as written (as read, when not written)
  bool ok() const { return status == Status::Posted || status == Status::AlreadyHeld; }
};

// Reads the store's voucher month (the first name, else the older name,
// else an empty month), posts the day into it when it is empty (each new
// voucher with the tax the voucher book works out at the day's rate) and writes
// the whole month under the first name, whether or not anything was added.
// A month whose file exists but cannot be read is neither posted into nor
// written (it would be replaced by an almost empty month).
PostingResult postDayToVoucherFile(const files::DataFolder& folder, const QString& store, int year, int month,
                                   int day, const files::DailyReportDay& report, const files::OptionSet& options,
                                   const files::SupplierList& suppliers);

}  // namespace kotori::books
