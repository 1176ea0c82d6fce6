#pragma once
// What the two sales analyses count: the period (two calendar dates), the
// weekday, the two-hour time band, the customer type with its head counts,
// and the lists the analysis windows offer for them. Plain values: the
// window hands one CountConditions to the counting and keeps it as the
// record of what its figures were computed with.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kotori::analysis {

enum class AnalysisKind { Menu, Traffic };  // 売れ筋メニュー, 集客状況

// The years a period may have; no walk runs beyond them.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

struct Period {
  int startYear = 2000, startMonth = 1, startDay = 1;
  int endYear = 2000, endMonth = 1, endDay = 1;
  bool operator==(const Period&) const = default;
};

// A period of two valid dates (in any order).
Period periodOf(const QDate& start, const QDate& end);
// Both ends are calendar dates of the years 100 to 9999.
bool periodValid(const Period& p);

// The period options of the frame 計算期間, by their option index.
enum class PeriodOption { ThisMonth = 0, ThisYear = 1, Free = 2, LastMonth = 3 };
// 先月: the whole month before today's; 今月: its 1st to today; 今年: 1
// January to today; 自由: nothing (the dates stay).
std::optional<Period> presetPeriod(PeriodOption option, const QDate& today);

// One month of the walk over a period: its days firstDay..lastDay (none
// when firstDay > lastDay).
struct ScanMonth {
  int year = 0, month = 0, firstDay = 1, lastDay = 0;
  bool operator==(const ScanMonth&) const = default;
};
// The months the period touches, oldest first: from the start month to the
// end month, the first from the start day, the last up to the end day (at
// most the month's last day). An end before the start gives no month; the
// same month with the end day before the start day gives the month with no
// day. A period outside the years 100 to 9999 gives nothing.
std::vector<ScanMonth> monthsOfPeriod(const Period& p);

enum HeadCountMode : int { Exactly = 0, AtLeast = 1, Below = 2 };  // ピタ, 以上, 未満
inline constexpr int kHeadCountMax = 100;
inline constexpr int kDetailedCustomerType = 9;  // 詳細設定

struct CountConditions {
  Period period;
  int weekday = 0;       // List1: 0 全て, 1 日曜日 … 7 土曜日
  int timeBand = 0;      // List2 (menu analysis): 0 全て, n = 1..13 the band (2n − 2):00 to 2n:00
  int customerType = 0;  // List3: 0 全て … 9 詳細設定
  std::array<int, 4> headCounts{};      // 男性, 女性, 男児, 女児, 0..100
  std::array<int, 4> headCountModes{};  // HeadCountMode of each
  bool operator==(const CountConditions&) const = default;
};

// The list texts, by index.
const QStringList& weekdayTexts();       // "全て", "日曜日" … "土曜日"
const QStringList& timeBandTexts();      // "全て", " 0時～ 2時" … " 24時～ 26時"
const QStringList& customerTypeTexts();  // "全て" … "詳細設定"
// The text of index i of a list; "全て" outside it.
QString listText(const QStringList& list, int i);

// A head-count box's typed text: commas removed, the leading number rounded
// half to even and kept within 0..100; text is set to what the box shows
// afterwards ("100" for 150, "0" for -3, the text as typed otherwise).
int typedHeadCount(QString& text);

}  // namespace kotori::analysis
