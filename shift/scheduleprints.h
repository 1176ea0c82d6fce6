#pragma once
// The shift schedule's printouts without the window: the print-method
// choice (印刷方法の選択) and which print it leads to, and the schedule chart
// (月の出勤表) drawn on the print surface. The window only shows the
// dialogs and calls the entry functions.
#include "shift/schedule.h"
#include "shift/schedulecounts.h"
#include "shift/scheduleestimate.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace kotori::shift {

// ---------------------------------------------------------------- the choice

// What the print button prints: the index of the dialog's button pressed.
enum class PrintMethod { ChartOnly = 0, HourlyOnly = 1, Both = 2 };

// The choices the print dialog leaves. times and halfPeriod are kept in the
// install settings (read at start, written at the parent's exit); method and
// secondHalf last for the process only.
struct PrintChoice {
  PrintMethod method = PrintMethod::ChartOnly;
  bool times = false;       // シフト表には時間で記入する
  bool halfPeriod = false;  // シフト表を半月単位で印刷する
  bool secondHalf = false;  // 後半

  bool operator==(const PrintChoice&) const = default;
};

// The dialog's two boxes, changing the choice when clicked (a cancel keeps
// them). Ticking the time box also ticks the half-period box and disables
// it; unticking enables it again and leaves its tick.
class PrintChoiceDialogState {
 public:
  explicit PrintChoiceDialogState(PrintChoice& choice) : choice_(choice) { setTimes(choice.times); }
  void setTimes(bool on) {
    choice_.times = on;
    if (on) choice_.halfPeriod = true;
  }
  void setHalfPeriod(bool on) {
    if (!choice_.times) choice_.halfPeriod = on;
  }
  bool timesTicked() const { return choice_.times; }
  bool halfPeriodTicked() const { return choice_.halfPeriod; }
  bool halfPeriodEnabled() const { return !choice_.times; }
  // A button pressed: whether the half question (前半 / 後半) comes first. It
  // is asked for all three buttons; only the chart-only print uses it.
  bool asksHalf() const { return choice_.halfPeriod; }
  void choose(PrintMethod m) { choice_.method = m; }

 private:
  PrintChoice& choice_;
};

// The tooltips of 前半 and 後半 for the loaded period: the halves are the
// period's first 15 day columns and the rest, so with a closing day they
// name the real dates of each half.
std::pair<QString, QString> halfPeriodTooltips(const pay::TimecardPeriod& period);

// ---------------------------------------------------------------- the chart

inline constexpr int kChartRowsPerPage = 17;

// The day columns a chart prints: period columns first..first+count-1.
struct ChartColumns {
  int first = 1;
  int count = 0;
  int width = 50;  // units; 100 for half a period
};
ChartColumns chartColumns(int dayCount, const PrintChoice& choice);


// "本店  ：  2007 年  6 月の出勤表 1/ 2" (with a closing day the two months,
// and in January the two years).
QString chartHeading(const QString& dept, int year, int month, int closingDay, int page, int pageTotal);

// The legend lines under a whole-period chart: the kinds at list positions 1
// to 13 as "abbr：name.   ", a new line before an entry that would make the
// line longer than 70 characters.
QStringList kindLegendLines(const files::WorkKindList& kinds);

// The planned times of a day as written in time mode: one line "9:0～17:0",
// or two for a shift with a break.
QStringList planTimeLines(const files::AttendanceDay& day);

// Draws the chart on a landscape page of 2000 × 1000 units, 17 rows a page.
void drawScheduleChart(ui::PrintSurface& surface, const Schedule& schedule, const PrintChoice& choice);

// The panel's print with シフト表だけ chosen: the orientation reminder, the
// printer dialog and the chart. True when printed.
bool printScheduleChart(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                        const PrintChoice& choice);

// ------------------------------------------------------- the hourly table

// "本店  ：  2007 年  6 月の時間別集計表 1/ 1".
QString hourlyTableHeading(const QString& dept, int year, int month, int closingDay);

// The hourly head-count table on one landscape page of 2000 × 1000 units:
// 24 hour rows, one column per period day, the counts of the schedule's
// totals.
void drawHourlyTable(ui::PrintSurface& surface, const Schedule& schedule, const ScheduleCounts& counts);

// The hourly panel's 印刷 (and 時間帯集計表だけ). True when printed.
bool printHourlyTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                      const ScheduleCounts& counts);

// ------------------------------------------------- the per-employee table

inline const QString kA4LandscapeReminder = QStringLiteral("A4用紙で印刷の向きを横に指定してください");
inline constexpr int kPerEmployeeLastLine = 37;

// A text in pieces of 8 characters, one under the other; an empty text is
// one empty piece.
QStringList textPieces(const QString& text, int width = 8);

// 人別出勤集計表: the days each person has each work kind, the kinds in
// blocks of 10 columns (each block from a new page), labels and headings
// in 8-character pieces, lines 100 units apart down to line 37, on pages
// of 3450 × 4000 units.
void drawPerEmployeeTable(ui::PrintSurface& surface, const Schedule& schedule, const ScheduleCounts& counts,
                          const files::EmploymentFormList& forms);
bool printPerEmployeeTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                           const ScheduleCounts& counts, const files::EmploymentFormList& forms);

// -------------------------------------------------------- the daily table

inline constexpr int kDailyRowsPerPage = 17;

// 日別集計表: one row per work kind with the persons planned on each period
// day, 17 rows a page of 2000 × 1000 units.
void drawDailyTable(ui::PrintSurface& surface, const Schedule& schedule, const ScheduleCounts& counts);
bool printDailyTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                     const ScheduleCounts& counts);

// ------------------------------------------------ the hours-and-pay table

inline constexpr int kEstimateRowsPerPage = 25;

// 総出勤時間と単純給料: the heading row, one row per person and the total
// row, the texts as the table shows them, 25 rows a page of 2000 × 1000.
void drawEstimateTable(ui::PrintSurface& surface, const Schedule& schedule, const ScheduleEstimate& estimate);
bool printEstimateTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                        const ScheduleEstimate& estimate);

// ------------------------------------------------- the chart with the table

inline constexpr int kDenseRowsPerPage = 37;

// The pages of the dense chart with the hourly table for rowCount rows: the
// chart's pages, and one more when the table does not fit under the last.
int denseChartPageCount(int rowCount);

// 両方: the whole period's chart at 37 rows a page (abbreviations only),
// then the hourly table under it when the chart's last page leaves room for
// its header (last row at position 20 or above), else on a page of its own;
// what does not fit goes on to the next page under the table header again.
// Pages of 2000 × 1280 units.
void drawDenseChartWithTable(ui::PrintSurface& surface, const Schedule& schedule, const ScheduleCounts& counts);

bool printDenseChartWithTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                              const ScheduleCounts& counts);

// The schedule window's 印刷 after the choice: the print the method names.
bool printByChoice(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                   const ScheduleCounts& counts, const PrintChoice& choice);

}  // namespace kotori::shift
