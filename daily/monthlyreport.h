#pragma once
// The monthly report (月報) of one store: the days 1 to 10, 11 to 20 and 21
// to the end of the month as three blocks of day rows, each followed by its
// 合計 and its 平均 over the block's sales days, then the month's 月間合計 and
// 月間平均; and its CSV.
//
// A sales day is a day whose 総売上 is above 0: every day adds into the
// sums, only the sales days divide them. The 人件費 of a day is worked out
// from the store's stamps by the pay engine (pay/daylabourcost.h), the same
// figure the daily report shows for that day.
#include "files/dailyreport.h"
#include "files/vbformat.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::daily {

inline constexpr int kReportColumns = 17;
inline constexpr int kReportBlocks = 3;
inline constexpr int kReportGrids = 7;
using ReportRow = std::array<QString, kReportColumns>;

inline const QString kDivisorRefused =
    QStringLiteral("月給日割り日数には1以上の数を入れてください。");

struct MonthlyReport {
  int year = 0;
  int month = 0;
  int monthDays = 0;
  ReportRow headings;                                        // Grid(0) row 0
  std::array<std::vector<ReportRow>, kReportBlocks> days;    // Grid(0) rows 1.., Grid(1), Grid(2)
  std::array<std::array<ReportRow, 2>, kReportBlocks> blockTotals;  // Grid(3), Grid(4), Grid(5)
  std::array<ReportRow, 2> monthTotals;                      // Grid(6)
};

// The column headings: 日付 … 人件費 and the three report item names.
ReportRow monthlyReportHeadings(const std::array<QString, 3>& itemNames);

// What the grids show before a store is chosen: the headings and the row
// labels, 10, 10 and 11 empty day rows.
MonthlyReport emptyMonthlyReport(const std::array<QString, 3>& itemNames);

// The report of year/month. labourCosts[d − 1] is the labour cost of day d
// (missing days count 0). The averages and unit prices (##.##) are set for
// use: the grids show a number or nothing ("4680", not "4680."), the CSV
// keeps the pattern's own form (build it with FigureUse::File).
MonthlyReport buildMonthlyReport(int year, int month, const files::DailyReportMonth& reports,
                                 const std::vector<std::int64_t>& labourCosts,
                                 const std::array<QString, 3>& itemNames, FigureUse use = FigureUse::Screen);

// The purchases column of a day: the credit purchases added one by one, the
// running total turned into whole yen (halves to even) after each addition.
std::int32_t creditPurchaseTotal(const files::DailyReportDay& day);

// The seven grids' rows in screen order: days 1-10, their totals, days
// 11-20, their totals, days 21-, their totals, the month's.
std::array<std::vector<ReportRow>, kReportGrids> monthlyReportScreenRows(const MonthlyReport& report);

// The CSV of a report built with FigureUse::File: every row of the seven grids in screen order, every cell in
// double quotes (a quote inside doubled) and followed by a comma. The writer
// adds the last line end.
QString monthlyReportCsv(const MonthlyReport& report);

// "yyyy年MM月" at opening, "yyyy年M月" after a move (the caption follows).
QString reportMonthLabel(int year, int month, bool opening);

}  // namespace kotori::daily
