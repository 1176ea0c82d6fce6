#pragma once
// 勤務表: a department's shift schedule for one pay period as a chart of
// days, planned by clicking work kinds from the palette into it, with the
// head counts of every day and person, the hourly head counts, the weekday
// fill, holidays, undo and the save questions. The main window opens it
// modally from its button "勤務表".
//
// What the window decides lives in shift::Schedule, ScheduleCounts and
// scheduleflow.h; the window shows them and passes the clicks on.
//
//   kotori::shift::ShiftWindow w(shared, dialogs, parent);
//   w.run();
#include "files/employmentforms.h"
#include "files/sharedstate.h"
#include "pay/paydept.h"
#include "shift/schedule.h"
#include "shift/schedulecounts.h"
#include "shift/scheduleestimate.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"

#include "ui/qt/guardeddialog.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::masters {
class BankDatabase;
}

namespace kotori::shift {

class ShiftWindow : public ui::GuardedDialog {
  Q_OBJECT

 public:
  static constexpr int kPaletteButtons = 50;
  static constexpr int kFirstPersonRow = 8;  // grid row of period row 0

  ShiftWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~ShiftWindow() override;

  // Loads the current department at the current month; then exec().
  void open();
  void run();

  // The printer of every print of the window; null: the system printer,
  // chosen in the printer dialog.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }
  // How the print-method choice (and its half question) and the employee
  // window are run; the default is their exec(). Tests drive them here.
  void setModalRunner(std::function<void(QDialog&)> runner) { runModal_ = std::move(runner); }
  // The first-run set-up, run when there is no department yet; the default
  // is the chain of the department, work-kind and time-band windows.
  void setFirstRun(std::function<void()> firstRun) { firstRun_ = std::move(firstRun); }
  // The bank database of the employee window's bank pickers; null: the
  // process's.
  void setBankDatabase(masters::BankDatabase* banks) { banks_ = banks; }

  const Schedule& schedule() const { return schedule_; }
  const ScheduleCounts& counts() const { return counts_; }
  int year() const { return year_; }
  int month() const { return month_; }
  int selectedKind() const { return selectedKind_; }  // -1 erase mode

  ui::qt::GridWidget* grid() const { return grid_; }
  ui::qt::GridWidget* hourlyGrid() const { return grid7_; }
  QWidget* hourlyPanel() const { return picture5_; }
  QWidget* previousPanel() const { return picture1_; }         // 先月の最終出勤状態
  ui::qt::GridWidget* previousGrid() const { return grid2_; }
  QPushButton* previousButton() const { return command16_; }   // 先月最終
  QWidget* dailyPanel() const { return picture2_; }             // 日別集計表
  QWidget* personPanel() const { return picture3_; }            // 従業員別集計表
  QWidget* estimatePanel() const { return picture6_; }          // 予定表からの給料一覧
  ui::qt::GridWidget* dailyGrid() const { return grid3_; }
  ui::qt::GridWidget* personGrid() const { return grid4_; }
  ui::qt::GridWidget* estimateGrid() const { return grid6_; }
  QPushButton* dailyButton() const { return command21_; }
  QPushButton* personButton() const { return command22_; }
  QPushButton* estimateButton() const { return command36_; }
  const ScheduleEstimate& estimate() const { return estimate_; }
  QComboBox* departmentList() const { return combo1_; }
  QComboBox* moreKinds() const { return combo2_; }
  QPushButton* paletteButton(int k) const { return palette_[std::size_t(k)]; }
  QPushButton* eraseButton() const { return command4_; }
  QPushButton* undoButton() const { return command1_; }
  QPushButton* redoButton() const { return command28_; }
  QPushButton* saveButton() const { return command8_; }
  QPushButton* backButton() const { return command3_; }
  QPushButton* previousMonthButton() const { return command5_; }
  QPushButton* nextMonthButton() const { return command6_; }
  QPushButton* newEmployeesButton() const { return command10_; }
  QPushButton* hourlyButton() const { return command29_; }
  QPushButton* workKindsButton() const { return command11_; }   // 勤務設定
  QPushButton* timeBandsButton() const { return command13_; }   // 時間帯設定
  QPushButton* departmentsButton() const { return command14_; } // 部署の追加
  QPushButton* closingDayButton() const { return command18_; }  // 締め日
  QPushButton* timecardButton() const { return command9_; }     // タイムカード, never shown
  QCheckBox* reflectBox() const { return check1_; }
  QPushButton* printButton() const { return command7_; }        // 印刷: the print-method choice
  QPushButton* csvButton() const { return command12_; }         // csvﾌｧｲﾙ作成: the whole chart
  QPushButton* dailyPrintButton() const { return command26_; }
  QPushButton* dailyCsvButton() const { return command27_; }
  QPushButton* personPrintButton() const { return command24_; }
  QPushButton* personCsvButton() const { return command25_; }
  QPushButton* estimatePrintButton() const { return command34_; }
  QPushButton* estimateCsvButton() const { return command33_; }
  QPushButton* hourlyPrintButton() const { return command31_; }
  QPushButton* hourlyCsvButton() const { return command30_; }
  QLineEdit* numberSearch() const { return text1_; }
  QWidget* remarksPanel() const { return picture7_; }           // 備考
  QLabel* remarksLabel() const { return label15_; }
  QPushButton* remarksButton() const { return command38_; }     // 備考表示

  // Grid geometry: the day column of period column 1..n, the grid row of a
  // period row.
  int dayGridColumn(int column) const { return column + 1; }
  int personGridRow(int row) const { return row + kFirstPersonRow; }

  // The chart's mouse handlers (the grid's signals arrive here).
  void clickCell(int row, int col);
  void doubleClickCell(int row, int col);
  void openPartTimeChartOnSelectedDay();  // 時間出勤表, or a double-click on a header day

 protected:
  bool mayClose() override;  // the save question
  void resizeEvent(QResizeEvent* event) override;


 private:
  void build();
  QWidget* buildPalette();
  void loadDepartment(int index);   // the department's files and the period
  // The period of year_/month_ (read when another is loaded) and the chart.
  void loadPeriod();
  void moveMonth(int delta);
  // A master window opened after the save question; then everything is
  // read again at the current month.
  void openMaster(const std::function<void()>& open);
  void fullReload();
  void openTimecard2();
  // The employee window for the person of an ID (kNewFromSchedule: a new
  // one), then the roster saved or read again and the period reloaded.
  void openEmployeeWindow(std::int32_t id);
  void saveRosterAfterEmployeeWindow();
  void addNewcomers();
  void runModal(QDialog& dialog);
  void buildRemarksPanel();
  void showRemarks();
  void buildPreviousPanel();
  void fillPreviousPanel();
  QWidget* buildTotalsPanel(const QString& name, const QString& title, const QRect& twips, ui::qt::GridWidget*& grid,
                            QPushButton*& print, QPushButton*& csv);
  ui::Printer& printer() { return printer_.get(); }
  // 印刷: the print-method choice, then the print it names.
  void printClicked();
  // A print of one of the totals panels under the hourglass.
  void runPrint(const std::function<bool(ui::Printer&)>& print);
  QString exportFolder() const;
  ScheduleEstimate::Settings estimateSettings() const;
  void drawTotalsTables();             // Grid3, Grid4 and Grid6 whole
  void drawTotalsOf(int row, int column);  // after one day of one row changed
  void drawEstimateRow(int gridRow);
  void rebuild();                   // the whole chart from the schedule
  void fitColumns();
  void drawCell(int row, int column);
  void drawCounts();
  void drawPersonCounts(int row);
  void drawDayCounts(int column);
  void drawHours(int column);
  void drawHourTotals();
  void drawWeekday(int column);
  void afterCellEdit(int row, int column);
  void chooseKind(int k);
  void eraseButtonClicked();
  void undoClicked();
  void redoClicked();
  void saveClicked();
  void searchNumber(const QString& text);
  void showHourly(bool on);
  void highlight(int gridRow, int gridCol);
  ui::GridColor normalBack(int gridRow, int gridCol) const;
  bool ask(const QString& text, const QString& title, ui::Dialogs::Buttons buttons, ui::Dialogs::Icon icon);
  QString deptName() const;

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  ui::PrinterChoice printer_{this};
  std::function<void(QDialog&)> runModal_;
  std::function<void()> firstRun_;
  // This open has named a damaged misena.dat (a read again names it no more).
  bool deptListNamed_ = false;
  masters::BankDatabase* banks_ = nullptr;
  Schedule schedule_;
  ScheduleCounts counts_;
  files::EmploymentFormList forms_;
  pay::PayDepartment dept_;
  int deptIndex_ = -1;
  int closingDay_ = 31;
  int year_ = 0, month_ = 0;
  int selectedKind_ = 0;
  int selectedRow_ = 0;         // grid row of the last click
  int selectedDay_ = 0;         // grid column of the last click − 1
  // The period day 時間出勤表 opens on (0: none clicked yet, the first day):
  // moved only by a click on a day column and by the chart's own day
  // buttons; a change of period or department leaves it (the chart keeps it
  // inside the period).
  int selectedDayColumn_ = 0;
  int remarksRow_ = -1;         // the period row whose remarks the remarks panel shows
  std::int32_t previousKindId_ = 0;
  int highlightRow_ = 0, highlightColumn_ = 0;
  bool swallowClick_ = false;   // the release that follows a double-click
  bool settingUp_ = false;

  QComboBox* combo1_ = nullptr;
  QPushButton* command5_ = nullptr;
  QPushButton* command6_ = nullptr;
  QPushButton* command8_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command10_ = nullptr;
  QPushButton* command9_ = nullptr;
  QPushButton* command11_ = nullptr;
  QPushButton* command13_ = nullptr;
  QPushButton* command14_ = nullptr;
  QPushButton* command18_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  ui::qt::GridWidget* grid_ = nullptr;
  QPushButton* command28_ = nullptr;
  QPushButton* command29_ = nullptr;
  std::array<QPushButton*, kPaletteButtons> palette_{};
  QComboBox* combo2_ = nullptr;
  QPushButton* command4_ = nullptr;
  QWidget* picture5_ = nullptr;
  QWidget* picture1_ = nullptr;
  ui::qt::GridWidget* grid2_ = nullptr;
  QPushButton* command16_ = nullptr;
  QWidget* picture2_ = nullptr;
  QWidget* picture3_ = nullptr;
  QWidget* picture6_ = nullptr;
  ui::qt::GridWidget* grid3_ = nullptr;
  ui::qt::GridWidget* grid4_ = nullptr;
  ui::qt::GridWidget* grid6_ = nullptr;
  QPushButton* command21_ = nullptr;
  QPushButton* command22_ = nullptr;
  QPushButton* command36_ = nullptr;
  QPushButton* command7_ = nullptr;
  QWidget* picture7_ = nullptr;
  QLabel* label15_ = nullptr;
  QPushButton* command38_ = nullptr;
  QPushButton* command12_ = nullptr;
  QPushButton* command24_ = nullptr;
  QPushButton* command25_ = nullptr;
  QPushButton* command26_ = nullptr;
  QPushButton* command27_ = nullptr;
  QPushButton* command30_ = nullptr;
  QPushButton* command31_ = nullptr;
  QPushButton* command33_ = nullptr;
  QPushButton* command34_ = nullptr;
  ScheduleEstimate estimate_;
  ui::qt::GridWidget* grid7_ = nullptr;
};

}  // namespace kotori::shift
