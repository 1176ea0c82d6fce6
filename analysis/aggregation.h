#pragma once
// The counting of the two sales analyses over the daily reports of a
// period: the ordered quantity of each menu ID (売れ筋メニュー), or the
// visitors of each hour and the sales of each hour column (集客状況), each
// as a total over the period and as series of day, week and month points.
//
// countAnalysis() is a pure function of the months of the period and the
// conditions; countPeriod() reads the months of a store's folder one at a
// time (each month file under its first or its older name) and feeds them
// to the same counting. Every sum is 64-bit.
//
// Points: a day takes a day point when it passes the weekday condition
// (labels "6月1日" on the 1st, else "15日"); weeks are labelled "0週",
// "1週", …; every month of the walk takes a month point ("6月"). Each series
// keeps at most 300 points; the totals count every day. The menu and visitor
// weeks run from Sunday to Saturday, the sales weeks from Monday to Sunday;
// the days after the period's last week end form its last week, and no week
// is stored before the period's first day.
#include "analysis/conditions.h"
#include "files/dailyreport.h"

#include <cstdint>
#include <vector>

namespace kotori::analysis {

inline constexpr int kMaxPoints = 300;
// Menu IDs are allotted from a counter the departments share, up to the
// largest 16-bit value, so every ID of that range is counted.
inline constexpr int kMaxMenuId = 32767;
inline constexpr int kMenuIds = kMaxMenuId + 1;
inline constexpr int kVisitorHours = 31;  // hours 0..30 (slips run past midnight)
inline constexpr int kSalesColumns = files::kHourSlots;  // hour columns 0..24
inline constexpr int kRankedHours = 24;

// Labelled points with one value per item at each point.
template <class T>
struct PointSeries {
  std::vector<QString> labels;
  std::vector<std::vector<T>> byItem;  // byItem[item][point]; a shorter row is 0 beyond its end

  int count() const { return static_cast<int>(labels.size()); }
  T at(int item, int point) const {
    if (item < 0 || item >= static_cast<int>(byItem.size())) return T{};
    const auto& row = byItem[static_cast<std::size_t>(item)];
    return point >= 0 && point < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(point)] : T{};
  }
  std::vector<T> valuesOf(int item) const {
    std::vector<T> v(static_cast<std::size_t>(count()));
    for (int p = 0; p < count(); ++p) v[static_cast<std::size_t>(p)] = at(item, p);
    return v;
  }
  void add(int item, int point, T v) {
    auto& row = byItem[static_cast<std::size_t>(item)];
    if (static_cast<int>(row.size()) <= point) row.resize(static_cast<std::size_t>(point) + 1);
    row[static_cast<std::size_t>(point)] += v;
  }
  bool operator==(const PointSeries&) const = default;
};

struct AnalysisCounts {
  AnalysisKind kind = AnalysisKind::Menu;
  // Menu: the quantity of each menu ID 0..32767; traffic: the visitors of
  // each hour 0..30.
  std::vector<std::int64_t> totals;
  PointSeries<std::int64_t> days, weeks, months;
  // Traffic only: the sales of each hour column 0..24.
  std::vector<double> salesTotals;
  PointSeries<double> salesDays, salesWeeks, salesMonths;
  bool operator==(const AnalysisCounts&) const = default;
};

// The records of one month of the period: its daily reports and (traffic)
// its hourly sales; null counts as a month without records.
struct MonthRecords {
  ScanMonth scan;
  const files::DailyReportMonth* reports = nullptr;
  const files::HourlySalesMonth* sales = nullptr;
};

// The month by month counting; countAnalysis() runs it over a list.
class AnalysisCounter {
 public:
  AnalysisCounter(AnalysisKind kind, const CountConditions& conditions);
  ~AnalysisCounter();
  AnalysisCounter(const AnalysisCounter&) = delete;
  AnalysisCounter& operator=(const AnalysisCounter&) = delete;
  void addMonth(const MonthRecords& month);
  AnalysisCounts finish();

 private:
  struct Impl;
  Impl* impl_;
};

AnalysisCounts countAnalysis(AnalysisKind kind, const std::vector<MonthRecords>& months,
                             const CountConditions& conditions);

// The slip tests, also used on their own.
// Every set condition holds for the slip (weekday aside: that is the day's).
// timeBand is used only by the menu analysis.
bool slipMeets(const files::DailySlip& slip, const CountConditions& c, bool withTimeBand);
// The entry time in minutes after midnight, hour and minute each rounded
// half to even.
int entryMinutes(const files::DailySlip& slip);
// Band n (1..13) holds [120(n − 1), 120n) minutes, so a boundary time
// belongs to the later band only.
bool inTimeBand(int minutes, int band);
// The hours 0..30 in which the slip's guests count as present: from the
// entry hour to the exit hour, without the entry hour when entered at minute
// 55 or later and without a later exit hour when left at minute 5 or
// earlier. A slip without times (entry and exit both 0:00) is present in no
// hour.
std::vector<int> hoursPresent(const files::DailySlip& slip);
// The guests of a slip (men, women, boys and girls), rounded half to even.
std::int64_t guestsOf(const files::DailySlip& slip);

// Files that could not be read during a countPeriod(), for a message.
struct PeriodRead {
  int monthsRead = 0;         // months of the walk
  QStringList damagedFiles;   // files that exist but could not be read whole
};
// Reads every month of the period from the store's folder and counts it.
AnalysisCounts countPeriod(const files::DataFolder& folder, const QString& store, AnalysisKind kind,
                           const CountConditions& conditions, PeriodRead* read = nullptr);

// "6月1日" on the 1st of a month, else "15日"; "6月"; "3週".
QString dayLabel(int month, int day);
QString monthLabel(int month);
QString weekLabel(int index);

}  // namespace kotori::analysis
