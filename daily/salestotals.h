#pragma once
// The monthly sales totals (売上集計) of one store: a row per day of the month
// with sales, gross profit, customers, cash paid out and the petty-cash
// purchases by supplier class, and the summary rows 合計, 上平均, 下平均,
// 平均1 and 平均2; their print on one landscape page and their CSV.
//
// Everything is worked out once into SalesTotals, the texts both grids of
// the window show; the grids, the print and the CSV all take those texts.
#include "files/accountlists.h"
#include "files/dailyreport.h"
#include "files/vbformat.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kotori::daily {

inline const QString kSalesTotalsNote =
    QStringLiteral("平均1はその月の総日数で割っています。平均2は売上のある日数で割っています。");
inline const QString kSalesTotalsCaptionTail = QStringLiteral("の売上げ一覧を表示しています");
inline const QString kNoStoreYet = QStringLiteral("先に店舗を登録する必要があります。");
// siire.dat cannot be read when the window opens (%1 the file).
inline const QString kSuppliersDamaged = QStringLiteral(
    "次のファイルが壊れているため読めません。仕入れの分類はプログラムが持っている仕入先で集計します。\n%1");

inline constexpr int kSalesDayColumns = 16;      // day, weekday, 13 figures, one empty
inline constexpr int kSalesSummaryColumns = 15;  // label, 13 figures, one empty
inline constexpr int kSalesSummaryRows = 6;      // headings, 合計, 上平均, 下平均, 平均1, 平均2

// The class (0 酒類, 1 食品一般, 2 その他雑費) of each supplier, found by its
// ID. Any ID may be looked up: IDs grow without bound as suppliers are added.
class SupplierClasses {
 public:
  SupplierClasses() = default;
  explicit SupplierClasses(const files::SupplierList& list);
  // The class of the supplier with this ID; nothing when no listed supplier
  // has it.
  std::optional<std::int32_t> classOf(std::int32_t supplierId) const;

 private:
  std::unordered_map<std::int32_t, std::int32_t> byId_;
};

struct SalesTotals {
  int year = 0;
  int month = 0;
  int monthDays = 0;  // 28 to 31; 0 for a year the calendar does not hold
  int salesDays = 0;  // days whose 総売上 is above 0
  // Row 0 the headings, row d day d; columns as the day grid shows them.
  std::vector<std::array<QString, kSalesDayColumns>> dayRows;
  // Row 0 the headings, rows 1 to 5 合計, 上平均, 下平均, 平均1, 平均2.
  std::array<std::array<QString, kSalesSummaryColumns>, kSalesSummaryRows> summary{};
};

// The number of days of the month; 0 for a year outside 1 to 9999.
int salesMonthDays(int year, int month);

// The texts for year/month from the loaded month's day records (days beyond
// the month are not read). The shares (###.##%) are set for use: the grids
// and the print show a number or nothing ("50%", not "50.%"), the CSV keeps
// the pattern's own form (build it with FigureUse::File).
SalesTotals buildSalesTotals(int year, int month, const files::DailyReportMonth& reports,
                             const SupplierClasses& classes, FigureUse use = FigureUse::Screen);

// The day grid (Grid1) and the summary grid (Grid2) filled with the texts.
void fillSalesGrids(const SalesTotals& totals, ui::GridModel& grid1, ui::GridModel& grid2);

// " 2007年 6月　本店": the title of the print and the first line of the CSV.
QString salesTotalsTitle(int year, int month, const QString& store);

// The page: 4450 units across, 70 × (days + 4) + 300 down, so that the whole
// month fills one landscape page.
double salesPrintHeight(int monthDays);
void drawSalesTotals(ui::PrintSurface& page, const SalesTotals& totals, const QString& store);
// 印刷: landscape, without the orientation reminder; true when printed.
bool printSalesTotals(ui::Dialogs& dialogs, ui::Printer& printer, const SalesTotals& totals,
                      const QString& store);

// The CSV text (the writer adds the last line end).
QString salesTotalsCsv(const SalesTotals& totals, const QString& store);

// The year and month boxes of the window with their spinners. The boxes
// hold what the user typed; the spinners hold the month shown. A change that
// moves the month shown returns true: the window then loads that month.
class SalesMonthBoxes {
 public:
  static constexpr int kMaxYearSpinner = 20000;
  static constexpr int kMaxTypedYear = 10000;

  // The window opens on this month: the boxes show it as plain digits.
  void open(int year, int month);

  // The box's text after the user changed it: commas are dropped, and a
  // number in range (month 1 to 12, year 0 to 10000; halves to even) moves
  // the spinner when it differs from it. The box itself keeps its text.
  bool monthTyped(const QString& text);
  bool yearTyped(const QString& text);
  // An arrow of a spinner: +1 up, -1 down. A month beyond December or
  // before January carries into the year (the year stays within 0 to 20000).
  bool monthStepped(int delta);
  bool yearStepped(int delta);

  int year() const { return year_; }
  int month() const { return month_; }
  const QString& yearText() const { return yearText_; }
  const QString& monthText() const { return monthText_; }

 private:
  void monthSpinnerChanged(bool typing);
  void yearSpinnerChanged(bool typing);

  int year_ = 1;
  int month_ = 1;
  QString yearText_;
  QString monthText_;
};

}  // namespace kotori::daily
