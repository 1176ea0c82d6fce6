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

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::shift {

class ShiftWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPaletteButtons = 50;
  static constexpr int kFirstPersonRow = 8;  // grid row of period row 0

  ShiftWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~ShiftWindow() override;

  // Loads the current department at the current month; then exec().
  void open();
  void run();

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
  QLineEdit* numberSearch() const { return text1_; }

  // Grid geometry: the day column of period column 1..n, the grid row of a
  // period row.
  int dayGridColumn(int column) const { return column + 1; }
  int personGridRow(int row) const { return row + kFirstPersonRow; }

  // The chart's mouse handlers (the grid's signals arrive here).
  void clickCell(int row, int col);
  void doubleClickCell(int row, int col);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 public slots:
  void reject() override;  // Esc closes as 戻る does

 private:
  void build();
  QWidget* buildPalette();
  void loadDepartment(int index);   // the department's files and the period
  void loadPeriod();                // the period of year_/month_ and the chart
  void moveMonth(int delta);
  // A master window opened after the save question; then everything is
  // read again at the current month.
  void openMaster(const std::function<void()>& open);
  void fullReload();
  void openTimecard2();
  void buildPreviousPanel();
  void fillPreviousPanel();
  QWidget* buildTotalsPanel(const QString& name, const QString& title, const QRect& twips, ui::qt::GridWidget*& grid);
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
  bool leave();
  QString deptName() const;

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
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
  std::int32_t previousKindId_ = 0;
  int highlightRow_ = 0, highlightColumn_ = 0;
  bool swallowClick_ = false;   // the release that follows a double-click
  bool settingUp_ = false;
  bool closing_ = false;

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
  ScheduleEstimate estimate_;
  ui::qt::GridWidget* grid7_ = nullptr;
};

}  // namespace kotori::shift
