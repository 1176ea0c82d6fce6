#include "analysis/aggregation.h"

#include "files/dates.h"
#include "files/folderlisting.h"
#include "files/heldmonths.h"
#include "files/textutil.h"
#include "files/vbformat.h"

#include <cmath>

namespace kotori::analysis {

namespace {

enum class WeekEnd { Saturday, Sunday };  // the last day of a week

// The totals and the three series of one quantity.
template <class T>
class SeriesBuilder {
 public:
  SeriesBuilder(int items, WeekEnd weekEnd)
      : totals(std::size_t(items)), weekEnd_(weekEnd), week_(std::size_t(items)), month_(std::size_t(items)) {
    for (auto* s : {&days, &weeks, &months}) s->byItem.resize(std::size_t(items));
  }

  // A buffer holds the week's or the month's value of each item; only the
  // items that took a value are passed over when it is stored and cleared
  // (a menu has 32768 IDs, of which a store sells some dozens).
  void beginMonth() { month_.clear(); }

  // Before the day's values: a Sunday closes a Sunday-to-Saturday week that
  // has days; the day takes a day point when it counts.
  void beginDay(const QDate& date, bool counts) {
    if (weekEnd_ == WeekEnd::Saturday && date.dayOfWeek() == Qt::Sunday && daysInWeek_ > 0) closeWeek();
    ++daysInWeek_;
    dayPoint_ = -1;
    if (counts && days.count() < kMaxPoints) {
      dayPoint_ = days.count();
      days.labels.push_back(dayLabel(date.month(), date.day()));
    }
  }
  void add(int item, T v) {
    totals[std::size_t(item)] += v;
    if (dayPoint_ >= 0) days.add(item, dayPoint_, v);
    week_.add(item, v);
    month_.add(item, v);
  }
  // After the day's values: a Sunday closes a Monday-to-Sunday week.
  void endDay(const QDate& date) {
    if (weekEnd_ == WeekEnd::Sunday && date.dayOfWeek() == Qt::Sunday) closeWeek();
  }
  void endMonth(int month) {
    if (months.count() >= kMaxPoints) return;
    const int p = months.count();
    months.labels.push_back(monthLabel(month));
    month_.storeInto(months, p);
  }
  // The days after the last week end form the last week. This is on
  // purpose: dropping that unfinished week would leave its sales out of the
  // week chart and the week list, though the totals and the months count
  // them. Keep it.
  void finish() {
    if (daysInWeek_ > 0) closeWeek();
  }

  std::vector<T> totals;
  PointSeries<T> days, weeks, months;

 private:
  void closeWeek() {
    if (weeks.count() < kMaxPoints) {
      const int p = weeks.count();
      weeks.labels.push_back(weekLabel(p));
      week_.storeInto(weeks, p);
    }
    week_.clear();
    daysInWeek_ = 0;
  }

  // The values of one week or month by item, and the items that took one.
  class Buffer {
   public:
    explicit Buffer(std::size_t items) : values_(items), taken_(items) {}
    void add(int item, T v) {
      const auto i = std::size_t(item);
      if (!taken_[i]) {
        taken_[i] = true;
        items_.push_back(item);
      }
      values_[i] += v;
    }
    void storeInto(PointSeries<T>& s, int point) const {
      for (const int item : items_)
        if (values_[std::size_t(item)] != T{}) s.add(item, point, values_[std::size_t(item)]);
    }
    void clear() {
      for (const int item : items_) {
        values_[std::size_t(item)] = T{};
        taken_[std::size_t(item)] = false;
      }
      items_.clear();
    }

   private:
    std::vector<T> values_;
    std::vector<char> taken_;
    std::vector<int> items_;
  };

  WeekEnd weekEnd_;
  Buffer week_, month_;
  int daysInWeek_ = 0;
  int dayPoint_ = -1;
};

int whole(float v) {
  const double r = roundHalfEven(double(v));
  if (!std::isfinite(r)) return 0;
  return r > 1e6 ? 1000000 : r < -1e6 ? -1000000 : int(r);
}

bool headCountHolds(double count, int wanted, int mode) {
  switch (mode) {
    case AtLeast: return count >= wanted;
    case Below: return count < wanted;
    default: return count == wanted;
  }
}

}  // namespace

QString dayLabel(int month, int day) {
  return day == 1 ? QStringLiteral("%1月%2日").arg(month).arg(day) : QStringLiteral("%1日").arg(day);
}
QString monthLabel(int month) { return QStringLiteral("%1月").arg(month); }
QString weekLabel(int index) { return QStringLiteral("%1週").arg(index); }

int entryMinutes(const files::DailySlip& slip) {
  return 60 * whole(slip.values[files::SlipEntryHour]) + whole(slip.values[files::SlipEntryMinute]);
}

// A band runs from its start up to, not including, its end: a slip entered
// exactly on a boundary (2:00) belongs to the later band only. This is on
// purpose: counting it in both neighbouring bands would count one slip
// twice across the bands. Keep the end open.
bool inTimeBand(int minutes, int band) { return minutes >= 120 * (band - 1) && minutes < 120 * band; }

bool slipMeets(const files::DailySlip& slip, const CountConditions& c, bool withTimeBand) {
  if (withTimeBand && c.timeBand >= 1 && !inTimeBand(entryMinutes(slip), c.timeBand)) return false;
  const double m = slip.values[files::SlipMen], w = slip.values[files::SlipWomen];
  const double b = slip.values[files::SlipBoys], g = slip.values[files::SlipGirls];
  switch (c.customerType) {
    case 0: return true;
    case 1: return m != 0;
    case 2: return w != 0;
    case 3: return b != 0;
    case 4: return g != 0;
    case 5: return m == 1 && w == 1;
    case 6: return m != 0 && w != 0 && m + w >= 3;
    case 7: return m >= 2 && w <= 0;
    case 8: return w >= 2 && m <= 0;
    case kDetailedCustomerType: {
      const double counts[4] = {m, w, b, g};
      for (int i = 0; i < 4; ++i)
        if (!headCountHolds(counts[i], c.headCounts[std::size_t(i)], c.headCountModes[std::size_t(i)])) return false;
      return true;
    }
    default: return true;
  }
}

std::vector<int> hoursPresent(const files::DailySlip& slip) {
  const int e = whole(slip.values[files::SlipEntryHour]), em = whole(slip.values[files::SlipEntryMinute]);
  const int x = whole(slip.values[files::SlipExitHour]), xm = whole(slip.values[files::SlipExitMinute]);
  std::vector<int> hours;
  if (e == 0 && em == 0 && x == 0 && xm == 0) return hours;  // no time typed
  for (int h = std::max(e, 0); h <= std::min(x, kVisitorHours - 1); ++h) {
    if (h == e && em >= 55) continue;
    if (h != e && h == x && xm <= 5) continue;
    hours.push_back(h);
  }
  return hours;
}

std::int64_t guestsOf(const files::DailySlip& slip) {
  const double n = double(slip.values[files::SlipMen]) + slip.values[files::SlipWomen] +
                   slip.values[files::SlipBoys] + slip.values[files::SlipGirls];
  const double r = roundHalfEven(n);
  return std::isfinite(r) ? static_cast<std::int64_t>(r) : 0;
}

struct AnalysisCounter::Impl {
  Impl(AnalysisKind k, const CountConditions& c)
      : kind(k), conditions(c),
        main(k == AnalysisKind::Menu ? kMenuIds : kVisitorHours, WeekEnd::Saturday),
        sales(k == AnalysisKind::Menu ? 0 : kSalesColumns, WeekEnd::Sunday) {}
  AnalysisKind kind;
  CountConditions conditions;
  SeriesBuilder<std::int64_t> main;
  SeriesBuilder<double> sales;
};

AnalysisCounter::AnalysisCounter(AnalysisKind kind, const CountConditions& conditions)
    : impl_(new Impl(kind, conditions)) {}
AnalysisCounter::~AnalysisCounter() { delete impl_; }

void AnalysisCounter::addMonth(const MonthRecords& month) {
  Impl& s = *impl_;
  const bool traffic = s.kind == AnalysisKind::Traffic;
  const ScanMonth& scan = month.scan;
  s.main.beginMonth();
  if (traffic) s.sales.beginMonth();
  const int last = std::min(scan.lastDay, daysInMonth(scan.year, scan.month));
  for (int d = std::max(scan.firstDay, 1); d <= last; ++d) {
    const QDate date(scan.year, scan.month, d);
    const bool counts = s.conditions.weekday == 0 || weekdaySundayZero(date) + 1 == s.conditions.weekday;
    const files::DailyReportDay* day = month.reports ? month.reports->day(d) : nullptr;
    if (traffic) {
      s.sales.beginDay(date, counts);
      if (counts && month.sales)
        for (int h = 0; h < kSalesColumns; ++h) {
          const double v = month.sales->at(d, h);
          if (v != 0 && std::isfinite(v)) s.sales.add(h, v);
        }
      s.sales.endDay(date);
    }
    s.main.beginDay(date, counts);
    if (counts && day) {
      for (const files::DailySlip& slip : day->slips) {
        if (!slipMeets(slip, s.conditions, !traffic)) continue;
        if (traffic) {
          const std::int64_t n = guestsOf(slip);
          if (n == 0) continue;
          for (int h : hoursPresent(slip)) s.main.add(h, n);
        } else {
          for (const files::SlipLine& line : slip.lines)
            if (line.menuId >= 0 && line.menuId <= kMaxMenuId && line.quantity != 0)
              s.main.add(line.menuId, line.quantity);
        }
      }
    }
    s.main.endDay(date);
  }
  s.main.endMonth(scan.month);
  if (traffic) s.sales.endMonth(scan.month);
}

AnalysisCounts AnalysisCounter::finish() {
  Impl& s = *impl_;
  s.main.finish();
  AnalysisCounts out;
  out.kind = s.kind;
  out.totals = std::move(s.main.totals);
  out.days = std::move(s.main.days);
  out.weeks = std::move(s.main.weeks);
  out.months = std::move(s.main.months);
  if (s.kind == AnalysisKind::Traffic) {
    s.sales.finish();
    out.salesTotals = std::move(s.sales.totals);
    out.salesDays = std::move(s.sales.days);
    out.salesWeeks = std::move(s.sales.weeks);
    out.salesMonths = std::move(s.sales.months);
  }
  return out;
}

AnalysisCounts countAnalysis(AnalysisKind kind, const std::vector<MonthRecords>& months,
                             const CountConditions& conditions) {
  AnalysisCounter counter(kind, conditions);
  for (const MonthRecords& m : months) counter.addMonth(m);
  return counter.finish();
}

AnalysisCounts countPeriod(const files::DataFolder& folder, const QString& store, AnalysisKind kind,
                           const CountConditions& conditions, PeriodRead* read) {
  AnalysisCounter counter(kind, conditions);
  files::DailyReportMonth reports;
  files::HourlySalesMonth sales;
  // Every month of the period is counted (its days and weeks are points of
  // the series), but only the months that hold a file are read from the
  // disk: a period of centuries costs what its data cost.
  const QString storeFolder = folder.deptFolder(store);
  const files::HeldMonths held(storeFolder);
  const files::FolderListingScope listing;
  const QString reportSuffix = QStringLiteral(".dat"), salesSuffix = QStringLiteral(".vbdat");
  for (const ScanMonth& scan : monthsOfPeriod(conditions.period)) {
    if (read) ++read->monthsRead;
    MonthRecords month{scan, nullptr, nullptr};
    // A name that is no folder name is read as before: the reader says so.
    if (storeFolder.isEmpty() || held.holds(scan.year, scan.month, reportSuffix)) {
      const files::MonthFileLoad load = files::loadDailyReportMonth(folder, store, scan.year, scan.month, reports);
      if (read && load.damaged()) read->damagedFiles << load.damagedPath;
      month.reports = &reports;
    }
    if (kind == AnalysisKind::Traffic && (storeFolder.isEmpty() || held.holds(scan.year, scan.month, salesSuffix))) {
      const files::MonthFileLoad hourly = files::loadHourlySales(folder, store, scan.year, scan.month, sales);
      if (read && hourly.damaged()) read->damagedFiles << hourly.damagedPath;
      month.sales = &sales;
    }
    counter.addMonth(month);
  }
  return counter.finish();
}

}  // namespace kotori::analysis
