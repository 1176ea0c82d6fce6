#include "files/cashbalances.h"
#include "files/dailyreport.h"
#include "files/kinds.h"
#include "files/vouchers.h"

namespace kotori::files {

// A store's month files: its vouchers, its daily reports and their hourly
// sales, and its cash balances. (The transfer record of a month is with the pay's files.)
void addStoreKinds(std::vector<FileKind>& kinds) {
  kinds.push_back(kVoucherFile.kind());
  kinds.push_back(kDailyReportFile.kind());
  kinds.push_back(kHourlySalesFile.kind());
  kinds.push_back(kCashBalanceFile.kind());
  kinds.push_back(kComputedCashBalanceFile.kind());
}

}  // namespace kotori::files
