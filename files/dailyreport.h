#pragma once
// A store's daily reports of one month, <y><m>.dat, and the sales of each
// hour of its days, <y><m>.vbdat.
//
// <y><m>.dat is the month's fixed cost, then thirteen blocks, each walking
// the days 1..31 (also in shorter months) before the next begins:
//   1. figures 0..24, then the three Longs (spare, weather, staff in charge);
//   2. petty-cash purchases: count, then supplier and amount per entry;
//   3. their tax-exempt marks;
//   4. deposits into the bank: count, then account and amount per entry;
//   5. withdrawals from the bank: the same;
//   6. credit sales: count, then customer and amount per entry;
//   7. the spare list: count, then its two values per entry;
//   8. figures 25..40;
//   9. customer slips: count, then per slip its 11 values, its line count and
//      the menu ID of each line;
//  10. the quantity of each line of each slip;
//  11. the cash counts: ten in the morning, ten in the afternoon;
//  12. credit purchases: count, then supplier, amount and tax-exempt mark;
//  13. the three extra values of the monthly report.
// An empty month has 2295 lines. The header and block 1 came with the first
// version and must read completely; the later blocks were appended by later
// versions, so a file that ends in one of them loads with the rest empty.
//
// <y><m>.vbdat is 31 days of 25 hour slots (slot h is the clock hour h; slot
// 24 is carried but never shown), day by day: 775 lines, all required.
#include "files/datafolder.h"
#include "files/filekind.h"
#include "files/monthfile.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kDailyReportDays = 31;
inline constexpr int kDailyFigures = 41;
inline constexpr int kMaxDailyListEntries = 51;  // each of the six lists
inline constexpr int kMaxSlips = 141;
inline constexpr int kMaxSlipLines = 91;
inline constexpr int kSlipValues = 11;
inline constexpr int kCashDenominations = 10;
inline constexpr int kHourSlots = 25;
inline constexpr int kEmptyDailyReportLines = 2295;
inline constexpr int kHourlySalesLines = kDailyReportDays * kHourSlots;

// The day-sheet figures: index into DailyReportDay::values.
enum DailyFigure : int {
  PettyPurchaseTotal = 0, CashSalesTax = 1, OtherPayout1 = 2, OtherPayout2 = 3, PayoutTotal = 4,
  CashSales = 5, CardSales = 6, TotalSales = 7, StartCash = 8, RegisterCashSales = 9,
  PaidOutTotal = 10, RegisterClosingCash = 11, GroupCount = 12, CustomerCount = 13,
  PriceReductions = 14, SalesPerCustomer = 15, SalesPerGroup = 16, Discounts = 17,
  Spare18 = 18, Spare19 = 19, Spare20 = 20, VirtualGrossProfit = 21, CumulativeSales = 22,
  Spare23 = 23, Spare24 = 24, PreviousDayCash = 25, RegisterTopUp = 26, ReserveBalance = 27,
  FinalBalance = 28, PaidToHeadOffice = 29, PaidOutOther = 30, CashOnHand = 31,
  BankDepositTotal = 32, AfterClosingPayoutTotal = 33, BankWithdrawalTotal = 34,
  ReceivedOther = 35, ReceivedFromHeadOffice = 36, CreditSalesTotal = 37,
  ReceivableCollections = 38, Spare39 = 39, Spare40 = 40,
};
// The name of a figure, as the data checker shows it.
QString dailyFigureName(int figure);

// The values of a customer slip: index into DailySlip::values.
enum SlipValue : int {
  SlipMen = 0, SlipWomen = 1, SlipBoys = 2, SlipGirls = 3, SlipEntryHour = 4, SlipEntryMinute = 5,
  SlipExitHour = 6, SlipExitMinute = 7, SlipSettled = 8, SlipPaymentKind = 9, SlipSpare = 10,
};
// SlipPaymentKind: 0 未選択, 1 現金, 2 カード, 3 売掛.

struct PurchaseEntry {  // petty-cash purchases (小口現金仕入れ) and credit purchases (掛け仕入れ)
  std::int32_t supplierId = 0;  // -1 "その他"
  float amount = 0;
  std::int16_t taxExempt = 0;   // 1 非課税
  bool operator==(const PurchaseEntry&) const = default;
};
struct BankEntry {  // deposits (銀行へ入金) and withdrawals (銀行から引出し)
  std::int32_t accountId = 0;  // store account 1..4
  double amount = 0;
  bool operator==(const BankEntry&) const = default;
};
struct ReceivableEntry {  // credit sales (売掛金)
  std::int32_t customerId = 0;  // sub-account under 売掛金
  double amount = 0;
  bool operator==(const ReceivableEntry&) const = default;
};
struct SpareEntry {  // a list no window fills
  double first = 0;
  double second = 0;
  bool operator==(const SpareEntry&) const = default;
};
struct SlipLine {
  std::int16_t menuId = 0;  // MenuItem.Id
  std::int16_t quantity = 0;
  bool operator==(const SlipLine&) const = default;
};
struct DailySlip {
  std::array<float, kSlipValues> values{};
  std::vector<SlipLine> lines;  // at most 91
  bool operator==(const DailySlip&) const = default;
};

struct DailyReportDay {
  std::array<double, kDailyFigures> values{};
  std::int32_t spareLong = 0;
  std::int32_t weather = 0;          // 0 晴れ, 1 曇り, 2 雨, 3 雪, 4 暴風雨
  std::int32_t staffInChargeId = 0;  // EmployeeRecord.Id
  std::vector<PurchaseEntry> petty;           // at most 51 each
  std::vector<BankEntry> deposits;
  std::vector<BankEntry> withdrawals;
  std::vector<ReceivableEntry> receivables;
  std::vector<SpareEntry> spareList;
  std::vector<DailySlip> slips;               // at most 141
  std::array<std::int32_t, kCashDenominations> morningCash{};    // 10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1 yen
  std::array<std::int32_t, kCashDenominations> afternoonCash{};
  std::vector<PurchaseEntry> credit;
  std::array<double, 3> extraValues{};        // 月報集計用
  std::int32_t labourCost = 0;                // computed when the day is shown; never stored

  double figure(DailyFigure f) const { return values[std::size_t(f)]; }
  bool operator==(const DailyReportDay&) const = default;
};

struct DailyReportMonth {
  float monthlyFixedCost = 0;  // 今月の月間固定費
  std::vector<DailyReportDay> days = std::vector<DailyReportDay>(kDailyReportDays);  // day 1 at [0]
  // Day d (1..31); nullptr outside.
  DailyReportDay* day(int d) { return d >= 1 && d <= int(days.size()) ? &days[std::size_t(d - 1)] : nullptr; }
  const DailyReportDay* day(int d) const {
    return d >= 1 && d <= int(days.size()) ? &days[std::size_t(d - 1)] : nullptr;
  }
  bool operator==(const DailyReportMonth&) const = default;
};

// A list of a day is full: a further entry is refused with this message.
QString dailyListFullMessage();
// What keeps a month from being written (a list, slip or line count above
// its limit, not 31 days): a message for the user, empty when it fits.
QString dailyReportProblem(const DailyReportMonth& month);

struct HourlyDay {
  std::array<double, kHourSlots> hours{};
  bool operator==(const HourlyDay&) const = default;
};
struct HourlySalesMonth {
  std::vector<HourlyDay> days = std::vector<HourlyDay>(kDailyReportDays);  // day 1 at [0]
  // The sales of day d (1..31) in hour slot h (0..24); 0 outside.
  double at(int d, int h) const;
  // Sets them; false (nothing set) outside.
  bool set(int d, int h, double amount);
  bool operator==(const HourlySalesMonth&) const = default;
};

// year + month + ".dat" / ".vbdat": 20076.dat, 20076.vbdat; the month file's
// older name " 2007 6.dat" (the hourly file has none).
QString dailyReportFileName(int year, int month);
QString olderDailyReportFileName(int year, int month);
QString hourlySalesFileName(int year, int month);
// Paths in a store's folder; empty when the name is not a valid folder name.
QString dailyReportPath(const DataFolder& folder, const QString& store, int year, int month);
QString olderDailyReportPath(const DataFolder& folder, const QString& store, int year, int month);
QString hourlySalesPath(const DataFolder& folder, const QString& store, int year, int month);

const Layout<DailyReportMonth>& dailyReportLayout();
const Layout<HourlySalesMonth>& hourlySalesLayout();
extern const DataFile<DailyReportMonth> kDailyReportFile;
extern const DataFile<HourlySalesMonth> kHourlySalesFile;

// Reads one month file; the month (fixed cost included) is emptied first.
//   Ok / Partial (the file ends after block 1: an older file, the rest empty).
//   Missing: an empty month.
//   Failed: damaged. The header or block 1 is short or wrong: an empty
//     month. A later value that does not fit (not a number, a count above its
//     limit): what was read before it stays, no count above its limit.
//   Never written over automatically when Failed.
ReadResult readDailyReportMonth(const QString& path, DailyReportMonth& month);
ReadResult readDailyReportMonth(const QByteArray& bytes, DailyReportMonth& month);
// The first name, else the older one, else an empty month.
MonthFileLoad loadDailyReportMonth(const DataFolder& folder, const QString& store, int year, int month,
                                   DailyReportMonth& reports);
// Refused, nothing written, when dailyReportProblem() names a problem.
WriteResult writeDailyReportMonth(const QString& path, const DailyReportMonth& month);
QByteArray dailyReportBytes(const DailyReportMonth& month);

// All 775 values are required: a short file is damaged and reads as an
// empty month.
ReadResult readHourlySales(const QString& path, HourlySalesMonth& month);
ReadResult readHourlySales(const QByteArray& bytes, HourlySalesMonth& month);
MonthFileLoad loadHourlySales(const DataFolder& folder, const QString& store, int year, int month,
                              HourlySalesMonth& sales);
WriteResult writeHourlySales(const QString& path, const HourlySalesMonth& month);
QByteArray hourlySalesBytes(const HourlySalesMonth& month);

}  // namespace kotori::files
