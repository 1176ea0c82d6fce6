/*
 * Describes two month files as ordered layouts and puts the naming, reading, writing and limit
 * checks of each on top of them. A layout lists the fields in file order, and a DataFile object
 * ties it to a name pattern and a place, so parsing, loading and writing work from the same
 * description. The load functions build a path from store, year and month and hand it on to
 * loadMonthFile. Writing first checks the month's shape, because the layouts rest on 31 days and
 * on bounded lists.
 */
#include "files/dailyreport.h"

#include "files/folderlisting.h"

namespace kotori::files {

namespace {

// The position in this table is the figure's index, so the order must match DailyFigure. Too few
// names would still compile and leave null pointers at the end.
constexpr const char* kFigureNames[kDailyFigures] = {
    "PettyPurchaseTotal", "CashSalesTax", "OtherPayout1", "OtherPayout2", "PayoutTotal",
    "CashSales", "CardSales", "TotalSales", "StartCash", "RegisterCashSales",
    "PaidOutTotal", "RegisterClosingCash", "GroupCount", "CustomerCount", "PriceReductions",
    "SalesPerCustomer", "SalesPerGroup", "Discounts", "Spare18", "Spare19",
    "Spare20", "VirtualGrossProfit", "CumulativeSales", "Spare23", "Spare24",
    "PreviousDayCash", "RegisterTopUp", "ReserveBalance", "FinalBalance", "PaidToHeadOffice",
    "PaidOutOther", "CashOnHand", "BankDepositTotal", "AfterClosingPayoutTotal", "BankWithdrawalTotal",
    "ReceivedOther", "ReceivedFromHeadOffice", "CreditSalesTotal", "ReceivableCollections", "Spare39",
    "Spare40",
};

using Day = DailyReportDay;

// Both ends are included: 0 to 24 adds 25 fields.
void addFigures(Layout<Day>& l, int from, int to) {
  for (int i = from; i <= to; ++i) {
    const std::size_t k = std::size_t(i);
    // k is captured by value because it ends with each turn of the loop, while the accessor is
    // handed to the layout.
    l.field<double>(QString::fromLatin1(kFigureNames[k]), [k](Day& d) -> double& { return d.values[k]; });
  }
}

// Declares the count ahead of the entries, both on the same vector, since a reader must know the
// length before it reaches the first entry.
template <class E>
void addList(Layout<Day>& l, const char* countName, const char* listName, std::vector<E> Day::*member,
             const Layout<E>& entry) {
  l.count(QString::fromLatin1(countName), ValueType::Integer, member, kMaxDailyListEntries);
  l.entries(QString::fromLatin1(listName), member, entry);
}

}  // namespace

// A figure outside 0..40 gives an empty string.
QString dailyFigureName(int figure) {
  return figure >= 0 && figure < kDailyFigures ? QString::fromLatin1(kFigureNames[figure]) : QString();
}

QString dailyListFullMessage() {
  return QStringLiteral("一日に入力できるのは%1件までです。").arg(kMaxDailyListEntries);
}

// Stops at the first problem, going through the days in order. The limits themselves are allowed:
// 51 entries in a list pass, 52 are refused.
QString dailyReportProblem(const DailyReportMonth& month) {
  // Must come before the loop: day(d) returns nullptr beyond the vector's end, and the loop
  // dereferences it unchecked.
  if (month.days.size() != std::size_t(kDailyReportDays))
    return QStringLiteral("日報の月は%1日分でなければなりません。").arg(kDailyReportDays);
  for (int d = 1; d <= kDailyReportDays; ++d) {
    const Day& day = *month.day(d);
    for (std::size_t n : {day.petty.size(), day.deposits.size(), day.withdrawals.size(), day.receivables.size(),
                          day.spareList.size(), day.credit.size()})
      if (n > std::size_t(kMaxDailyListEntries))
        return QStringLiteral("%1日: ").arg(d) + dailyListFullMessage();
    if (day.slips.size() > std::size_t(kMaxSlips))
      return QStringLiteral("%1日: 伝票は%2枚までです。").arg(d).arg(kMaxSlips);
    for (const DailySlip& s : day.slips)
      if (s.lines.size() > std::size_t(kMaxSlipLines))
        return QStringLiteral("%1日: 伝票一枚のメニューは%2行までです。").arg(d).arg(kMaxSlipLines);
  }
  return {};
}

// Days count from 1 and hours from 0, so at(31, 24) reads days[30].hours[24]. A result of 0 can
// mean no sales or a position outside the month.
double HourlySalesMonth::at(int d, int h) const {
  if (d < 1 || d > int(days.size()) || h < 0 || h >= kHourSlots) return 0;
  return days[std::size_t(d - 1)].hours[std::size_t(h)];
}

bool HourlySalesMonth::set(int d, int h, double amount) {
  if (d < 1 || d > int(days.size()) || h < 0 || h >= kHourSlots) return false;
  days[std::size_t(d - 1)].hours[std::size_t(h)] = amount;
  return true;
}

QString dailyReportFileName(int year, int month) { return monthFileName({}, year, month, QStringLiteral(".dat")); }
QString olderDailyReportFileName(int year, int month) { return olderMonthFileName(year, month, QStringLiteral(".dat")); }
QString hourlySalesFileName(int year, int month) { return monthFileName({}, year, month, QStringLiteral(".vbdat")); }

// The path stays empty when deptFile() rejects the store name; the load functions test for that
// before they touch a file.
QString dailyReportPath(const DataFolder& folder, const QString& store, int year, int month) {
  return folder.deptFile(store, dailyReportFileName(year, month));
}
QString olderDailyReportPath(const DataFolder& folder, const QString& store, int year, int month) {
  return folder.deptFile(store, olderDailyReportFileName(year, month));
}
QString hourlySalesPath(const DataFolder& folder, const QString& store, int year, int month) {
  return folder.deptFile(store, hourlySalesFileName(year, month));
}

// Built once, on the first call. The order of the entries() calls on m is the file format, so a
// moved block or field would misread existing files. With no lists filled, a day takes 28 lines in
// block 1, 16 in block 8, 20 in block 11, 3 in block 13 and one for each of seven counts: 74. 31 *
// 74 + 1 for the fixed cost = 2295.
const Layout<DailyReportMonth>& dailyReportLayout() {
  static const Layout<DailyReportMonth> layout = [] {
    Layout<Day> block1;
    addFigures(block1, 0, 24);
    block1.field("SpareLong", &Day::spareLong).field("Weather", &Day::weather).field("StaffInChargeId", &Day::staffInChargeId);

    Layout<PurchaseEntry> pettyEntry;
    pettyEntry.field("SupplierId", &PurchaseEntry::supplierId).field("Amount", &PurchaseEntry::amount);
    Layout<Day> block2;
    addList(block2, "PettyCount", "Petty", &Day::petty, pettyEntry);
    Layout<Day> block3;
    // Has no count of its own: it walks the entries block 2 has already sized, so it has to follow
    // that block.
    block3.entries("Petty", &Day::petty, Layout<PurchaseEntry>().field("TaxExempt", &PurchaseEntry::taxExempt));

    Layout<BankEntry> bankEntry;
    bankEntry.field("AccountId", &BankEntry::accountId).field("Amount", &BankEntry::amount);
    Layout<Day> block4;
    addList(block4, "DepositCount", "Deposits", &Day::deposits, bankEntry);
    Layout<Day> block5;
    addList(block5, "WithdrawalCount", "Withdrawals", &Day::withdrawals, bankEntry);

    Layout<ReceivableEntry> receivableEntry;
    receivableEntry.field("CustomerId", &ReceivableEntry::customerId).field("Amount", &ReceivableEntry::amount);
    Layout<Day> block6;
    addList(block6, "ReceivableCount", "Receivables", &Day::receivables, receivableEntry);

    Layout<SpareEntry> spareEntry;
    spareEntry.field("First", &SpareEntry::first).field("Second", &SpareEntry::second);
    Layout<Day> block7;
    addList(block7, "SpareListCount", "SpareList", &Day::spareList, spareEntry);

    Layout<Day> block8;
    addFigures(block8, 25, 40);

    Layout<DailySlip> slipHead;
    slipHead.array("Values", &DailySlip::values)
        .count("LineCount", ValueType::Integer, &DailySlip::lines, kMaxSlipLines)
        .entries("Lines", &DailySlip::lines, Layout<SlipLine>().field("MenuId", &SlipLine::menuId));
    Layout<Day> block9;
    block9.count("SlipCount", ValueType::Integer, &Day::slips, kMaxSlips).entries("Slips", &Day::slips, slipHead);
    Layout<DailySlip> slipQuantities;
    // Again without counts: the slips and their lines were sized in block 9, and this pass fills
    // in the quantity beside each menu ID.
    slipQuantities.entries("Lines", &DailySlip::lines, Layout<SlipLine>().field("Quantity", &SlipLine::quantity));
    Layout<Day> block10;
    block10.entries("Slips", &Day::slips, slipQuantities);

    Layout<Day> block11;
    block11.array("MorningCash", &Day::morningCash).array("AfternoonCash", &Day::afternoonCash);

    Layout<PurchaseEntry> creditEntry;
    creditEntry.field("SupplierId", &PurchaseEntry::supplierId)
        .field("Amount", &PurchaseEntry::amount)
        .field("TaxExempt", &PurchaseEntry::taxExempt);
    Layout<Day> block12;
    addList(block12, "CreditCount", "Credit", &Day::credit, creditEntry);

    Layout<Day> block13;
    block13.array("ExtraValues", &Day::extraValues);

    using M = DailyReportMonth;
    Layout<M> m;
    m.emptiesTarget();
    m.field("MonthlyFixedCost", &M::monthlyFixedCost);
    // Each block gets its own pass over the days. Joining blocks into one day layout would
    // interleave them day by day and change the file.
    m.entries("Days", &M::days, block1);
    // Marks where a file may end early. Placed any higher, a file cut off inside block 1 would
    // pass for an older one.
    m.tolerant();
    for (const Layout<Day>* b : {&block2, &block3, &block4, &block5, &block6, &block7, &block8, &block9, &block10,
                                 &block11, &block12, &block13})
      m.entries("Days", &M::days, *b);
    return m;
  }();
  return layout;
}

const Layout<HourlySalesMonth>& hourlySalesLayout() {
  static const Layout<HourlySalesMonth> layout = [] {
    Layout<HourlySalesMonth> m;
    m.emptiesTarget();
    m.entries("Days", &HourlySalesMonth::days, Layout<HourlyDay>().array("Slots", &HourlyDay::hours));
    return m;
  }();
  return layout;
}

// The extern declaration in the header gives this constant external linkage, which constexpr alone
// would not. The optional spaces let the pattern match both "20076.dat" and the older " 2007
// 6.dat".
constexpr DataFile<DailyReportMonth> kDailyReportFile{
    .name = "nippou", .description = "a store's daily reports of one month", .place = FileKind::Place::Department,
    .namePattern = " ?\\d{4} ?\\d{1,2}\\.dat", .layout = dailyReportLayout};
constexpr DataFile<HourlySalesMonth> kHourlySalesFile{
    .name = "vb", .description = "a store's sales by the hour of one month", .place = FileKind::Place::Department,
    .namePattern = "\\d{4}\\d{1,2}\\.vbdat", .layout = hourlySalesLayout};

ReadResult readDailyReportMonth(const QByteArray& bytes, DailyReportMonth& month) {
  return kDailyReportFile.parse(bytes, month);
}
ReadResult readDailyReportMonth(const QString& path, DailyReportMonth& month) {
  return kDailyReportFile.read(path, month);
}

MonthFileLoad loadDailyReportMonth(const DataFolder& folder, const QString& store, int year, int month,
                                   DailyReportMonth& reports) {
  // Needs a name and the whole function as its scope; an unnamed temporary would end before
  // loadMonthFile() looks for the files.
  const FolderListingScope listing;  // one listing for both names
  const QString path = dailyReportPath(folder, store, year, month);
  if (path.isEmpty()) {
    // Clears what the caller passed in, so a failed load doesn't leave another month's figures on
    // show.
    reports = DailyReportMonth{};
    MonthFileLoad load;
    load.result = ReadResult::failed(QStringLiteral("store name is not a valid folder name"));
    return load;
  }
  return loadMonthFile(kDailyReportFile, path, olderMonthPath(path, olderDailyReportFileName(year, month)), reports);
}

QByteArray dailyReportBytes(const DailyReportMonth& month) { return kDailyReportFile.bytes(month); }

// The check runs before the file is touched, and its message is handed back as the error text.
WriteResult writeDailyReportMonth(const QString& path, const DailyReportMonth& month) {
  const QString problem = dailyReportProblem(month);
  if (!problem.isEmpty()) return {false, problem};
  return kDailyReportFile.write(path, month);
}

ReadResult readHourlySales(const QByteArray& bytes, HourlySalesMonth& month) {
  return kHourlySalesFile.parse(bytes, month);
}
ReadResult readHourlySales(const QString& path, HourlySalesMonth& month) { return kHourlySalesFile.read(path, month); }

MonthFileLoad loadHourlySales(const DataFolder& folder, const QString& store, int year, int month,
                              HourlySalesMonth& sales) {
  const QString path = hourlySalesPath(folder, store, year, month);
  if (path.isEmpty()) {
    sales = HourlySalesMonth{};
    MonthFileLoad load;
    load.result = ReadResult::failed(QStringLiteral("store name is not a valid folder name"));
    return load;
  }
  // The empty older path stands for the hourly file having only one name.
  return loadMonthFile(kHourlySalesFile, path, QString(), sales);
}

QByteArray hourlySalesBytes(const HourlySalesMonth& month) { return kHourlySalesFile.bytes(month); }

WriteResult writeHourlySales(const QString& path, const HourlySalesMonth& month) {
  // Only the number of days can be wrong here, as each day's 25 slots are a fixed array: 31 * 25
  // gives the 775 values a reader requires.
  if (month.days.size() != std::size_t(kDailyReportDays))
    return {false, QStringLiteral("%1 days, an hourly-sales month holds %2").arg(month.days.size()).arg(kDailyReportDays)};
  return kHourlySalesFile.write(path, month);
}

}  // namespace kotori::files
