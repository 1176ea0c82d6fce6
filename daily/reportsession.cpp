#include "daily/reportsession.h"

#include "daily/hourly.h"
#include "books/posting.h"
#include "daily/sliptotals.h"
#include "files/accountlists.h"
#include "files/closingdays.h"
#include "files/options.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/accountmasters.h"
#include "masters/damagedfile.h"
#include "ui/closeunsaved.h"
#include "ui/dateentry.h"
#include "ui/unheldtext.h"

#include <QDir>

#include <cmath>

namespace kotori::daily {

using files::DailyFigure;

namespace {

QString accountTypeText(int type) {
  switch (type) {
    case 0: return QStringLiteral("普通");
    case 1: return QStringLiteral("当座");
    case 2: return QStringLiteral("その他");
    default: return {};
  }
}

QString withoutSeparators(const QString& s) { return typedNumberText(s); }

double amountOf(const QString& text) { return leadingNumber(text); }

// The figure box of each list's total; -1 for the credit purchases (仕入れ合計 only).
int totalFigure(DayList list) {
  switch (list) {
    case DayList::Petty: return DailyFigure::PettyPurchaseTotal;
    case DayList::Deposits: return DailyFigure::BankDepositTotal;
    case DayList::Withdrawals: return DailyFigure::BankWithdrawalTotal;
    case DayList::Receivables: return DailyFigure::CreditSalesTotal;
    case DayList::Credit: return -1;
  }
  return -1;
}

// The share of sales of a purchase total: percent, cut to two decimals.
QString shareOf(double total, double sales) {
  if (!(sales > 0)) return {};
  return sheetNumberText(std::floor(total / sales * 10000) / 100);
}

}  // namespace

QStringList weatherNames() {
  return {QStringLiteral("晴れ"), QStringLiteral("曇り"), QStringLiteral("雨"), QStringLiteral("雪"),
          QStringLiteral("暴風雨")};
}

QString storeAccountText(const files::DeptRecord& dept, int account) {
  if (account == 1)
    return QStringList{dept.bankName, dept.branchName, accountTypeText(dept.accountType), dept.accountNumber}.join(
        u' ');
  if (account >= 2 && account <= 4) {
    const std::size_t k = std::size_t(account - 2);
    return QStringList{dept.extraBankNames[k], dept.extraBranchNames[k], accountTypeText(dept.extraAccountTypes[k]),
                       dept.extraAccountNumbers[k]}
        .join(u' ');
  }
  return {};
}

QString reportCaption(const QString& store, int year, int month, int day) {
  return store + reportTexts::kCaptionMiddle + QStringLiteral(" %1年 %2月 %3日").arg(year).arg(month).arg(day);
}

QString storedFigureText(double value) {
  if (value == 0 || std::isnan(value)) return {};
  return Format(value, QStringLiteral("######"));
}

QString singleText(float value) {
  const double v = double(value);
  if (std::isnan(v) || std::isinf(v) || v == 0) return QStringLiteral("0");
  if (std::fabs(v) >= 1e7) return QString::number(v, 'f', 0);
  QString s = QString::number(v, 'g', 7);
  if (s.contains(u'e')) s = sheetNumberText(QString::number(v, 'g', 7).toDouble());
  return s;
}

// ---------------------------------------------------------------- session

ReportSession::ReportSession(files::SharedState& shared, ui::Dialogs& dialogs) : shared_(shared), dialogs_(dialogs) {}

void ReportSession::open() {
  opening_ = true;
  // The accounting lists: a failed supplier read keeps what is held; the
  // titles and sub-accounts get their defaults only where the file is missing.
  files::SupplierList suppliers;
  if (files::readSuppliers(shared_.folder, suppliers).ok()) shared_.suppliers = suppliers;
  const files::DefaultsResult titles = files::loadAccountTitles(shared_.folder, shared_.accountTitles, shared_.idCounters);
  if (masters::isDamaged(titles.read))
    dialogs_.message(masters::damagedTexts::kDamaged.arg(QStringLiteral("tekiyou.dat")), {},
                     ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  const files::DefaultsResult subs = files::loadSubAccounts(shared_.folder, shared_.subAccounts, shared_.idCounters);
  if (masters::isDamaged(subs.read))
    dialogs_.message(masters::damagedTexts::kDamaged.arg(QStringLiteral("ty.dat")), {}, ui::Dialogs::Buttons::Ok,
                     ui::Dialogs::Icon::Warning);
  refreshCustomers();

  const QDate today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  year_ = today.year();
  month_ = today.month();
  day_ = today.day();
  loadedYear_ = loadedMonth_ = 0;
  opening_ = false;
  if (shared_.depts.contains(shared_.currentDept)) chooseStore(shared_.currentDept);
}

void ReportSession::refreshCustomers() {
  customerIndex_.clear();
  const auto& subs = shared_.subAccounts.subAccounts;
  for (std::size_t i = 0; i < subs.size(); ++i)
    if (subs[i].parentId == masters::kReceivableTitleId) customerIndex_.push_back(int(i));
}

QStringList ReportSession::staffNames() const {
  QStringList names;
  for (const files::EmployeeRecord& e : employees_.employees) names << e.name;
  return names;
}

bool ReportSession::chooseStore(int index) {
  if (!shared_.depts.contains(index)) return false;
  if (store_ >= 0 && !askSave()) return false;
  store_ = index;
  shared_.currentDept = index;
  storeName_ = shared_.depts.records[std::size_t(index)].name;
  loadStore();
  loadedYear_ = loadedMonth_ = 0;
  loadMonths();
  return true;
}

void ReportSession::loadStore() {
  // selTenpo: the masters this window uses; a failed read is passed over.
  employees_ = files::EmployeeTable{};
  menuClasses_ = files::MenuClassList{};
  menuItems_ = files::MenuItemList{};
  if (shared_.depts.isUsable(store_)) {
    files::readEmployees(shared_.folder, storeName_, employees_);
    files::readMenuClasses(shared_.folder, storeName_, menuClasses_);
    files::readMenuItems(shared_.folder, storeName_, menuItems_);
    creditClosingDay_ = files::loadClosingDays(shared_.folder, storeName_).creditClosingDay;
  } else {
    creditClosingDay_ = 31;
  }
  shared_.employees = employees_;
  // The masters of the labour cost, as the pay windows read them.
  payDept_ = shared_.depts.contains(store_) ? pay::readPayrollDepartment(shared_.folder, shared_.depts, store_)
                                            : pay::PayrollDepartment{};
}

void ReportSession::computeLabour() {
  labour_ = pay::DayLabourTable{};
  labourNote_.clear();
  ++labourRun_;
  const QDate date(year_, month_, day_);
  if (!date.isValid() || store_ < 0) return;
  QStringList notes;
  if (payDept_.error.isEmpty() && !payDept_.name.isEmpty()) {
    const pay::TimecardPeriod attendance = pay::loadDailyMonth(shared_.folder, payDept_, date);
    labour_ = pay::dayLabourTable({&payDept_, &attendance, shared_.options.wageDivisorDays, clock_->now()}, date);
    QStringList damaged = payDept_.damaged;
    damaged << pay::damagedMonthFiles(attendance);
    if (!damaged.isEmpty())
      notes << QStringLiteral("次のファイルが壊れているため読めません。読めた分で計算しています: ") +
                   damaged.join(QStringLiteral("、"));
  } else {
    labour_ = pay::dayLabourTable({}, date);
  }
  for (const files::DuplicateAttendanceId& d : labour_.duplicates) {
    QString name;
    for (const files::EmployeeRecord& e : payDept_.pay.roster.employees)
      if (e.id == d.id) name = e.name;
    notes << QStringLiteral("社員ID %1%2 の出勤データが %3 行あります。最初の行だけを数えています。")
                 .arg(d.id)
                 .arg(name.isEmpty() ? QString() : QStringLiteral("（%1）").arg(name))
                 .arg(d.rows);
  }
  if (labour_.openCount > 0)
    notes << QStringLiteral("勤務中の人が %1 名います。現在の時刻までを数えています。").arg(labour_.openCount);
  labourNote_ = notes.join(QLatin1Char('\n'));
  record().labourCost = std::int32_t(labour_.labourCost);
}

QString ReportSession::labourShareText() const {
  return pay::labourShareText(labour_.labourCost, sheet_.figure(DailyFigure::TotalSales));
}

bool ReportSession::moveTo(int year, int month, int day) {
  if (year < ui::DateEntryGroup::kFirstYear || year > ui::DateEntryGroup::kLastYear || !QDate(year, month, day).isValid()) return false;
  if (year == year_ && month == month_ && day == day_) return true;
  if ((year != year_ || month != month_) && !askSave()) return false;
  // Only a day the user edited is taken into the month: the figures the
  // rules work out for a day merely shown (仮想粗利 of an empty day) are
  // not the shop's entries.
  if (store_ >= 0 && (dayEdited_ || sheet_.changed())) copyScreen();
  year_ = year;
  month_ = month;
  day_ = day;
  shared_.workYear = year;
  shared_.workMonth = month;
  if (store_ >= 0) loadMonths();
  else caption_.clear();
  return true;
}

void ReportSession::noteDamage(const files::MonthFileLoad& load, QString& mark) {
  mark = load.damaged() ? load.damagedPath : QString();
  if (load.damaged())
    dialogs_.message(load.damageMessage(), {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

void ReportSession::loadMonths() {
  prevYear_ = month_ == 1 ? year_ - 1 : year_;
  prevMonth_ = month_ == 1 ? 12 : month_ - 1;
  caption_ = reportCaption(storeName_, year_, month_, day_);
  shared_.workYear = year_;
  shared_.workMonth = month_;
  if (loadedYear_ == year_ && loadedMonth_ == month_) {
    showDay();
    return;
  }
  const files::DataFolder& folder = shared_.folder;
  // The month before (for the carried cash and the card period).
  files::loadDailyReportMonth(folder, storeName_, prevYear_, prevMonth_, prev_);
  // The same month a year earlier, under its first name only.
  lastYearDaily_.fill(0);
  lastYearMonthSales_ = 0;
  lastYearSalesDays_ = 0;
  {
    files::DailyReportMonth lastYear;
    const QString path = files::dailyReportPath(folder, storeName_, year_ - 1, month_);
    if (!path.isEmpty()) files::readDailyReportMonth(path, lastYear);
    for (int d = 1; d <= files::kDailyReportDays; ++d) {
      const double sales = lastYear.day(d)->figure(DailyFigure::TotalSales);
      lastYearDaily_[std::size_t(d)] = sales;
      lastYearMonthSales_ += sales;
      if (sales > 0) ++lastYearSalesDays_;
    }
  }
  // The working month and its hourly sales.
  monthLoad_ = files::loadDailyReportMonth(folder, storeName_, year_, month_, month_data_);
  noteDamage(monthLoad_, damagedMonth_);
  inFile_ = month_data_;
  const files::MonthFileLoad hourly = files::loadHourlySales(folder, storeName_, year_, month_, hourly_);
  if (!hourly.result.usable()) hourly_ = files::HourlySalesMonth{};
  noteDamage(hourly, damagedHourly_);
  monthDays_ = daysInMonth(year_, month_);
  loadedYear_ = year_;
  loadedMonth_ = month_;
  showDay();
}

files::DailyReportDay& ReportSession::record() { return *month_data_.day(day_); }

void ReportSession::showDay() {
  files::DailyReportDay& day = record();
  showing_ = true;

  // 対前年比 from the stored figures.
  const double T = lastYearMonthSales_;
  double toDay = 0;
  for (int d = 1; d <= day_; ++d) toDay += lastYearDaily_[std::size_t(d)];
  const double average = T > 0 && lastYearSalesDays_ > 0 ? T / lastYearSalesDays_ : 0;
  int daysWithSales = 0;
  for (int d = 1; d <= day_; ++d)
    if (month_data_.day(d)->figure(DailyFigure::TotalSales) > 0) ++daysWithSales;
  lastYearMonthText_ = Format(T, QStringLiteral("###,###"));
  lastYearToDayText_ = Format(toDay, QStringLiteral("###,###"));
  lastYearToDayCaption_ = QStringLiteral("前年同月%1日までの売上").arg(day_);
  lastYearAverageText_ = average > 0 ? Format(average, QStringLiteral("###,###.##"), FigureUse::Screen) : QString();

  DaySheetContext ctx;
  ctx.month = &month_data_;
  ctx.prevMonth = &prev_;
  ctx.shownDay = day_;
  ctx.workMonth = month_;
  ctx.prevMonthNumber = prevMonth_;
  ctx.monthDays = monthDays_;
  ctx.creditClosingDay = creditClosingDay_;
  ctx.lastYearMonthSales = T;
  ctx.lastYearSalesToDay = toDay;
  ctx.lastYearDailyAverage = average;
  ctx.daysWithSales = daysWithSales;
  changed_ = changed();  // the edit mark outlasts the day's sheet
  dayEdited_ = false;
  sheet_ = DaySheet{};
  sheet_.setContext(ctx);
  sheet_.setShowing(true);
  sheet_.attachDay(&day);
  // The ratios from the stored running total first; the rule of the
  // total-sales box works them out again from the fresh running total as
  // the boxes are filled below.
  sheet_.showStoredYearOnYear(day.figure(DailyFigure::CumulativeSales));

  buildLists();

  // The figures 0..22 in their boxes, then the cash counts, the fixed cost
  // and the figures 25..38; each box's rules run as it is filled.
  const files::DailyReportDay stored = day;
  for (int i = 0; i <= 22; ++i)
    if (hasSheetBox(i)) sheet_.setBoxText(i, storedFigureText(stored.values[std::size_t(i)]));
  for (int k = 0; k < files::kCashDenominations; ++k)
    sheet_.setCountText(CashCounts::Morning, k, QString::number(stored.morningCash[std::size_t(k)]));
  for (int k = 0; k < files::kCashDenominations; ++k)
    sheet_.setCountText(CashCounts::Afternoon, k, QString::number(stored.afternoonCash[std::size_t(k)]));
  sheet_.setFixedCostText(singleText(month_data_.monthlyFixedCost));
  for (int i = 25; i <= 38; ++i) sheet_.setBoxText(i, storedFigureText(stored.values[std::size_t(i)]));

  // The cash carried from the day before and the list totals, into empty figures.
  if (stored.figure(DailyFigure::PreviousDayCash) == 0)
    sheet_.setBoxText(DailyFigure::PreviousDayCash, storedFigureText(carriedCash()));
  if (stored.figure(DailyFigure::PettyPurchaseTotal) == 0)
    sheet_.setBoxText(DailyFigure::PettyPurchaseTotal, sheetNumberText(dailyListTotal(stored.petty)));
  if (stored.figure(DailyFigure::CreditSalesTotal) == 0)
    sheet_.setBoxText(DailyFigure::CreditSalesTotal, sheetNumberText(dailyListTotal(stored.receivables)));
  if (stored.figure(DailyFigure::BankWithdrawalTotal) == 0)
    sheet_.setBoxText(DailyFigure::BankWithdrawalTotal, sheetNumberText(dailyListTotal(stored.withdrawals)));
  if (stored.figure(DailyFigure::BankDepositTotal) == 0)
    sheet_.setBoxText(DailyFigure::BankDepositTotal, sheetNumberText(dailyListTotal(stored.deposits)));

  // 累計総売上 from the days as they now stand: a day stored before an
  // earlier day changed holds an older running total.
  sheet_.showRunningTotal();

  // Weather, person in charge, the monthly-report values.
  weather_ = stored.weather >= 0 && stored.weather < int(weatherNames().size()) ? stored.weather : -1;
  staff_ = -1;
  for (int i = 0; i < employees_.count(); ++i)
    if (employees_.employees[std::size_t(i)].id == stored.staffInChargeId) staff_ = i;
  for (int k = 0; k < 3; ++k) sheet_.setExtraValueText(k, sheetNumberText(stored.extraValues[std::size_t(k)]));

  sheet_.setShowing(false);
  showing_ = false;
  sheet_.showCardAndProfitTotals();

  // The purchases as a share of sales.
  const double sales = sheet_.figure(DailyFigure::TotalSales);
  share_[0] = shareOf(sheet_.figure(DailyFigure::PettyPurchaseTotal), sales);
  double credit = 0;
  for (const ListRow& r : rows(DayList::Credit)) credit = roundHalfEven(credit + amountOf(r.amount));
  share_[1] = shareOf(credit, sales);

  computeLabour();
  writeShownMonth();
}

double ReportSession::carriedCash() const {
  // A day shown but never entered is not stored, so the cash passes over it
  // to the day after as it came into it: the final balance of the latest
  // entered day before the shown one (this month or the month before).
  const auto entered = [](const files::DailyReportDay& d) { return isEnteredDay(d); };
  for (int d = day_ - 1; d >= 1; --d)
    if (const files::DailyReportDay* r = month_data_.day(d); r && entered(*r))
      return r->figure(DailyFigure::FinalBalance);
  for (int d = daysInMonth(prevYear_, prevMonth_); d >= 1; --d)
    if (const files::DailyReportDay* r = prev_.day(d); r && entered(*r)) return r->figure(DailyFigure::FinalBalance);
  return 0;
}

void ReportSession::buildLists() {
  const files::DailyReportDay& day = record();
  const files::DeptRecord* dept = shared_.depts.contains(store_) ? &shared_.depts.records[std::size_t(store_)] : nullptr;
  auto supplierName = [this](std::int32_t id) {
    if (id == -1) return reportTexts::kOtherSupplier;
    for (const files::Supplier& s : shared_.suppliers.suppliers)
      if (s.id == id) return s.name;
    return QString();
  };
  auto customerName = [this](std::int32_t id) {
    for (const files::SubAccount& s : shared_.subAccounts.subAccounts)
      if (s.id == id) return s.name;
    return QString();
  };
  auto purchases = [&](const std::vector<files::PurchaseEntry>& entries) {
    std::vector<ListRow> rows;
    for (const files::PurchaseEntry& e : entries)
      rows.push_back({supplierName(e.supplierId), singleText(e.amount), e.taxExempt == 1});
    return rows;
  };
  auto bank = [&](const std::vector<files::BankEntry>& entries) {
    std::vector<ListRow> rows;
    for (const files::BankEntry& e : entries)
      rows.push_back({dept ? storeAccountText(*dept, e.accountId) : QString(), sheetNumberText(e.amount), false});
    return rows;
  };
  lists_[std::size_t(DayList::Petty)] = purchases(day.petty);
  lists_[std::size_t(DayList::Credit)] = purchases(day.credit);
  lists_[std::size_t(DayList::Deposits)] = bank(day.deposits);
  lists_[std::size_t(DayList::Withdrawals)] = bank(day.withdrawals);
  std::vector<ListRow> receivables;
  for (const files::ReceivableEntry& e : day.receivables)
    receivables.push_back({customerName(e.customerId), sheetNumberText(e.amount), false});
  lists_[std::size_t(DayList::Receivables)] = std::move(receivables);
  double credit = 0;
  for (const ListRow& r : rows(DayList::Credit)) credit = roundHalfEven(credit + amountOf(r.amount));
  creditTotal_ = Format(credit, QStringLiteral("###,###"));
}

namespace {

// The month as its file holds it: the labour cost is worked out at every
// showing and never stored.
bool sameStoredMonth(const files::DailyReportMonth& a, const files::DailyReportMonth& b) {
  files::DailyReportMonth x = a, y = b;
  for (int d = 1; d <= files::kDailyReportDays; ++d) {
    if (auto* day = x.day(d)) day->labourCost = 0;
    if (auto* day = y.day(d)) day->labourCost = 0;
  }
  return x == y;
}

}  // namespace

void ReportSession::refreshChangedRunningTotals() {
  // The stored running totals from the first day whose total sales differ
  // from the file's; those before it stand as they are (also one typed).
  for (int d = 1; d <= files::kDailyReportDays; ++d) {
    const files::DailyReportDay* now = month_data_.day(d);
    const files::DailyReportDay* was = inFile_.day(d);
    if (now && was && now->figure(DailyFigure::TotalSales) == was->figure(DailyFigure::TotalSales)) continue;
    refreshRunningTotals(month_data_, d);
    return;
  }
}

void ReportSession::writeShownMonth() {
  // Showing a day keeps the month file up to date: it is written when the
  // day left or the day shown changed what the file holds, and never over a
  // file that could not be read.
  if (!damagedMonth_.isEmpty() || monthLoad_.path.isEmpty()) return;
  if (sameStoredMonth(month_data_, inFile_)) return;
  refreshChangedRunningTotals();
  const files::WriteResult w = files::writeDailyReportMonth(monthLoad_.path, month_data_);
  if (w.ok) inFile_ = month_data_;
  if (!w.ok)
    dialogs_.message(reportTexts::kWriteFailed + u'\n' + QDir::toNativeSeparators(monthLoad_.path), {},
                     ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

// ---------------------------------------------------------------- choices

void ReportSession::chooseWeather(int index) {
  if (index < 0 || index >= int(weatherNames().size()) || index == weather_) return;
  weather_ = index;
  markChanged();
}

void ReportSession::chooseStaff(int index) {
  if (index < 0 || index >= employees_.count() || index == staff_) return;
  staff_ = index;
  markChanged();
}

// ---------------------------------------------------------------- the sheet

void ReportSession::typeFigure(int i, const QString& text) {
  if (store_ < 0) return;
  sheet_.setBoxText(i, text);
}

void ReportSession::typeFixedCost(const QString& text) {
  if (store_ < 0) return;
  const double before = sheet_.fixedCost();
  const bool dayChanged = sheet_.changed();
  sheet_.setFixedCostText(text);
  // The shown day's 仮想粗利 follows in its box, but that makes no entry of
  // the day: a day not entered stays so.
  if (!dayChanged) sheet_.clearChanged();
  if (sheet_.fixedCost() == before) return;
  // The month's fixed cost: every entered day's 仮想粗利 follows it, not
  // only the day shown, so the month's total does not depend on the day
  // that was on the screen when it was saved.
  applyFixedCost(month_data_, sheet_.fixedCost(), monthDays_);
  sheet_.showCardAndProfitTotals();
  if (!showing_) changed_ = true;
}

void ReportSession::typeExtraValue(int k, const QString& text) {
  if (store_ < 0) return;
  sheet_.setExtraValueText(k, text);
}

void ReportSession::typeReportItemName(int k, const QString& text) {
  if (k >= 0 && k < 3) shared_.options.reportItemNames[std::size_t(k)] = text;
}

QString ReportSession::reportItemName(int k) const {
  return k >= 0 && k < 3 ? shared_.options.reportItemNames[std::size_t(k)] : QString();
}

bool ReportSession::typeHourlyStartHour(const QString& text) {
  const auto hour = typedStartHour(leadingNumber(typedNumberText(text)));
  if (!hour) return false;
  shared_.options.hourlyStartHour = std::int16_t(*hour);
  return true;
}

int ReportSession::hourOfHourlyRow(int row) const { return hourOfRow(shared_.options.hourlyStartHour, row); }

void ReportSession::typeHourlySales(int row, const QString& text) {
  if (row < 1 || row > kHourRows || day_ < 1) return;
  hourly_.set(day_, hourOfHourlyRow(row), leadingNumber(typedNumberText(text)));
  markChanged();
}

QString ReportSession::hourlySalesText(int row) const {
  return Format(hourly_.at(day_, hourOfHourlyRow(row)), QStringLiteral("\\\\###,##0"));
}

QString ReportSession::hourlySalesPlainText(int row) const {
  return QString::number(hourly_.at(day_, hourOfHourlyRow(row)), 'g', 15);
}

bool ReportSession::typeDivisorDays(const QString& text) {
  const auto days = usableDivisorDays(text);
  if (days) shared_.options.wageDivisorDays = *days;
  return days.has_value();
}

QString ReportSession::divisorDaysText() const { return QString::number(shared_.options.wageDivisorDays); }

void ReportSession::typeCount(CashCounts::Sheet sheet, int k, const QString& text) {
  if (store_ < 0) return;
  sheet_.setCountText(sheet, k, text);
}

// ---------------------------------------------------------------- the lists

QStringList ReportSession::pickerEntries(DayList list) const {
  QStringList entries;
  switch (list) {
    case DayList::Petty:
    case DayList::Credit:
      for (const files::Supplier& s : shared_.suppliers.suppliers) entries << s.name;
      entries << reportTexts::kOtherSupplier;
      break;
    case DayList::Deposits:
    case DayList::Withdrawals:
      if (shared_.depts.contains(store_))
        for (int n = 1; n <= 4; ++n) entries << storeAccountText(shared_.depts.records[std::size_t(store_)], n);
      break;
    case DayList::Receivables:
      for (int i : customerIndex_) entries << shared_.subAccounts.subAccounts[std::size_t(i)].name;
      break;
  }
  return entries;
}

int ReportSession::pickerIndexOf(DayList list, int row) const {
  const auto& r = rows(list);
  if (row < 0 || row >= int(r.size()) || r[std::size_t(row)].party.isEmpty()) return -1;
  return int(pickerEntries(list).indexOf(r[std::size_t(row)].party));
}

bool ReportSession::appendEntry(DayList list) {
  auto& r = lists_[std::size_t(list)];
  if (!dailyListHasRoom(r.size())) {
    dialogs_.message(files::dailyListFullMessage(), {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Information);
    return false;
  }
  r.push_back({});
  files::DailyReportDay& day = record();
  switch (list) {
    case DayList::Petty: day.petty.resize(r.size()); break;
    case DayList::Credit: day.credit.resize(r.size()); break;
    case DayList::Deposits: day.deposits.resize(r.size()); break;
    case DayList::Withdrawals: day.withdrawals.resize(r.size()); break;
    case DayList::Receivables: day.receivables.resize(r.size()); break;
  }
  return true;
}

bool ReportSession::choosePick(DayList list, int row, int entry) {
  if (store_ < 0) return false;
  const QStringList entries = pickerEntries(list);
  auto& r = lists_[std::size_t(list)];
  if (entry < 0 || entry >= int(entries.size()) || row < 0 || row > int(r.size())) return false;
  if (row == int(r.size()) && !appendEntry(list)) return false;
  r[std::size_t(row)].party = entries[entry];
  files::DailyReportDay& day = record();
  const std::size_t slot = std::size_t(row);
  switch (list) {
    case DayList::Petty:
    case DayList::Credit: {
      const auto& suppliers = shared_.suppliers.suppliers;
      const std::int32_t id = entry < int(suppliers.size()) ? suppliers[std::size_t(entry)].id : -1;
      (list == DayList::Petty ? day.petty : day.credit)[slot].supplierId = id;
      break;
    }
    case DayList::Deposits: day.deposits[slot].accountId = entry + 1; break;
    case DayList::Withdrawals: day.withdrawals[slot].accountId = entry + 1; break;
    case DayList::Receivables:
      day.receivables[slot].customerId =
          shared_.subAccounts.subAccounts[std::size_t(customerIndex_[std::size_t(entry)])].id;
      break;
  }
  markChanged();
  return true;
}

bool ReportSession::typeAmount(DayList list, int row, const QString& text) {
  if (store_ < 0) return false;
  auto& r = lists_[std::size_t(list)];
  if (row < 0 || row > int(r.size())) return false;
  const QString cleaned = withoutSeparators(text);
  if (row == int(r.size())) {
    if (cleaned.isEmpty()) return true;
    if (!appendEntry(list)) return false;
  }
  r[std::size_t(row)].amount = cleaned;
  listChanged(list, true);
  markChanged();
  return true;
}

bool ReportSession::setExempt(DayList list, int row, bool exempt) {
  if (store_ < 0 || !hasExemptColumn(list)) return false;
  auto& r = lists_[std::size_t(list)];
  if (row < 0 || row > int(r.size())) return false;
  if (row == int(r.size()) && !appendEntry(list)) return false;
  r[std::size_t(row)].exempt = exempt;
  (list == DayList::Petty ? record().petty : record().credit)[std::size_t(row)].taxExempt = exempt ? 1 : 0;
  changed_ = dayEdited_ = true;
  return true;
}

void ReportSession::deleteRow(DayList list, int row) {
  if (store_ < 0) return;
  auto& r = lists_[std::size_t(list)];
  if (row < 0 || row >= int(r.size())) return;  // the heading or the empty entry row
  r.erase(r.begin() + row);
  files::DailyReportDay& day = record();
  auto drop = [row](auto& v) {
    if (row < int(v.size())) v.erase(v.begin() + row);
  };
  switch (list) {
    case DayList::Petty: drop(day.petty); break;
    case DayList::Credit: drop(day.credit); break;
    case DayList::Deposits: drop(day.deposits); break;
    case DayList::Withdrawals: drop(day.withdrawals); break;
    case DayList::Receivables: drop(day.receivables); break;
  }
  listChanged(list, false);
  markChanged();
}

void ReportSession::listChanged(DayList list, bool shares) {
  double total = 0;
  for (const ListRow& row : rows(list)) total += amountOf(row.amount);
  if (const int f = totalFigure(list); f >= 0) {
    sheet_.setBoxText(f, sheetNumberText(total));
  } else {
    creditTotal_ = Format(total, QStringLiteral("###,###"));
  }
  if (shares && hasExemptColumn(list))
    share_[list == DayList::Credit ? 1 : 0] = shareOf(total, sheet_.figure(DailyFigure::TotalSales));
}

// ---------------------------------------------------------------- the slips

void ReportSession::slipsClosed(bool slipsChanged) {
  if (store_ < 0 || !slipsChanged) return;
  changed_ = dayEdited_ = true;  // the slips are in the day's record already
  const SlipDayTotals t = slipDayTotals(record().slips);
  if (dialogs_.message(reportTexts::kCarryFiguresQuestion, reportTexts::kCarryTitle, ui::Dialogs::Buttons::YesNo,
                       ui::Dialogs::Icon::Question, 0) == ui::Dialogs::Answer::Yes) {
    sheet_.setBoxText(DailyFigure::GroupCount, sheetNumberText(t.groups));
    sheet_.setBoxText(DailyFigure::CustomerCount, sheetNumberText(t.customers));
    sheet_.setBoxText(DailyFigure::CashSales, sheetNumberText(t.cash));
    sheet_.setBoxText(DailyFigure::CardSales, sheetNumberText(t.card));
    sheet_.setBoxText(DailyFigure::CreditSalesTotal, sheetNumberText(t.credit));
  }
  if (dialogs_.message(reportTexts::kCarryHoursQuestion, reportTexts::kCarryTitle, ui::Dialogs::Buttons::YesNo,
                       ui::Dialogs::Icon::Question, 0) == ui::Dialogs::Answer::Yes) {
    for (int h = 0; h < 24; ++h) hourly_.set(day_, h, t.hours[std::size_t(h)]);
  }
}

// ---------------------------------------------------------------- saving

void ReportSession::copyScreen() {
  if (store_ < 0) return;
  files::DailyReportDay& day = record();
  auto purchases = [](std::vector<files::PurchaseEntry>& entries, const std::vector<ListRow>& rows) {
    entries.resize(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) entries[k].amount = float(amountOf(rows[k].amount));
  };
  auto bank = [](auto& entries, const std::vector<ListRow>& rows) {
    entries.resize(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) entries[k].amount = amountOf(rows[k].amount);
  };
  purchases(day.petty, rows(DayList::Petty));
  purchases(day.credit, rows(DayList::Credit));
  bank(day.deposits, rows(DayList::Deposits));
  bank(day.withdrawals, rows(DayList::Withdrawals));
  bank(day.receivables, rows(DayList::Receivables));
  for (int i = 0; i < kSheetBoxes; ++i)
    if (hasSheetBox(i)) day.values[std::size_t(i)] = sheet_.figure(i);
  month_data_.monthlyFixedCost = float(sheet_.fixedCost());
  if (weather_ >= 0) day.weather = weather_;
  if (staff_ >= 0 && staff_ < employees_.count()) day.staffInChargeId = employees_.employees[std::size_t(staff_)].id;
}

bool ReportSession::askSave() {
  if (!changed()) return true;
  const ui::Dialogs::Answer a = dialogs_.message(reportTexts::kSaveQuestion, reportTexts::kSaveTitle,
                                                 ui::Dialogs::Buttons::YesNoCancel, ui::Dialogs::Icon::Question, 0);
  if (a == ui::Dialogs::Answer::Cancel) return false;
  if (a == ui::Dialogs::Answer::Yes) {
    // The shown day goes into the month only when it was edited: a month
    // value changed on a day merely shown (the fixed cost) is no entry of it.
    if (dayEdited_ || sheet_.changed()) copyScreen();
    save();
    // The day lives only here while its month or hourly file could not be
    // written: stay on it (as after Cancel) so that nothing is lost unasked.
    // A failed posting holds no one: the month file has the day.
    if (!filesWritten_) return false;
  }
  changed_ = false;
  sheet_.clearChanged();
  return true;
}

bool ReportSession::writeMonthFile(bool asked) {
  const QString path = files::dailyReportPath(shared_.folder, storeName_, year_, month_);
  if (path.isEmpty()) return false;
  if (!damagedMonth_.isEmpty() && !asked) return true;
  refreshChangedRunningTotals();
  const files::WriteResult w = files::writeDailyReportMonth(path, month_data_);
  if (!w.ok) {
    closingFailures_.tell(dialogs_, reportTexts::kWriteFailed + u'\n' + QDir::toNativeSeparators(path));
    return false;
  }
  damagedMonth_.clear();
  monthLoad_.damagedPath.clear();
  inFile_ = month_data_;
  return true;
}

bool ReportSession::writeHourlyFile(bool asked) {
  const QString path = files::hourlySalesPath(shared_.folder, storeName_, year_, month_);
  if (path.isEmpty()) return false;
  if (!damagedHourly_.isEmpty() && !asked) return true;
  if (!files::writeHourlySales(path, hourly_).ok) {
    closingFailures_.tell(dialogs_, reportTexts::kWriteFailed + u'\n' + QDir::toNativeSeparators(path));
    return false;
  }
  damagedHourly_.clear();
  return true;
}

bool ReportSession::save() {
  filesWritten_ = true;
  if (store_ < 0) return false;
  // A damaged file is replaced only when the user says so.
  auto mayReplace = [this](const QString& damaged) {
    if (damaged.isEmpty()) return true;
    return dialogs_.message(masters::damagedTexts::kReplace.arg(QDir::toNativeSeparators(damaged)),
                            masters::damagedTexts::kReplaceTitle, ui::Dialogs::Buttons::YesNo,
                            ui::Dialogs::Icon::Warning, 1) == ui::Dialogs::Answer::Yes;
  };
  // Declining to replace a damaged month file saves nothing of the day:
  // neither its hours nor its vouchers reach a file the month file does not
  // back, and the day stays on the screen.
  if (!mayReplace(damagedMonth_)) {
    filesWritten_ = false;
    return false;
  }
  bool ok = writeMonthFile(true);
  ok = writeHourlyFile(mayReplace(damagedHourly_)) && ok;
  filesWritten_ = ok;
  const books::PostingResult posted = books::postDayToVoucherFile(shared_.folder, storeName_, year_, month_, day_, record(),
                                                    shared_.options, shared_.suppliers);
  if (!posted.ok()) {
    closingFailures_.tell(dialogs_, posted.message);
    ok = false;
  }
  return ok;
}

bool ReportSession::close() {
  // The headings typed here go into opt.dat as CP932: a character it lacks
  // is named before anything is saved, and いいえ keeps the window open.
  // opt.dat is compared once: the day's save below leaves the options as
  // they are.
  const bool optionsDiffer =
      files::compareStoredOptions(shared_.folder, shared_.options) == files::StoredOptions::Other;
  const std::array<QString, 3>& names = shared_.options.reportItemNames;
  if (optionsDiffer && !ui::mayStoreUnheldCharacters(dialogs_, QStringList(names.begin(), names.end())))
    return false;
  // A save that fails as the window closes offers to close without saving.
  switch (closingFailures_.close(dialogs_, [this] { return askSave(); })) {
    case ui::ClosingFailures::Outcome::Saved: break;
    case ui::ClosingFailures::Outcome::LeftUnsaved: return true;
    case ui::ClosingFailures::Outcome::Stays: return false;
  }
  // The options edited here (the monthly-report headings, the day divisor,
  // the first hour), when they differ from what opt.dat holds, unless it is
  // there but cannot be read.
  if (!optionsDiffer) return true;
  if (files::writeOptions(shared_.folder, shared_.options).ok) return true;
  return ui::closeWithoutSaving(
      dialogs_, reportTexts::kWriteFailed + u'\n' + QDir::toNativeSeparators(shared_.folder.rootFile(QStringLiteral("opt.dat"))));
}

}  // namespace kotori::daily
