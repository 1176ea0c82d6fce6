#pragma once
// The two sales analysis windows (売れ筋メニュー, 集客状況), one class for both
// kinds: the department list, the period options and the two date groups,
// the condition lists with the detailed head counts, the menu class (menu
// analysis), the measure and order (traffic analysis), the ranking grid,
// the axis of the chosen row's series, the chart kind and the CSV exports.
// The figures live in analysis::AnalysisSession; the window passes its
// controls in and shows what comes out.
//
// chartView() shows the ranking chart (bar or pie) and lineChartView() the
// chosen row's line chart. resultChanged() follows every new ranking
// (recalculation, measure, order) and redraws the ranking chart, which
// clears the line chart; seriesChanged() follows every change of the chosen
// row's series and draws its line chart again. The chart prints, the table
// print and the clipboard buttons take the same figures and heading as the
// screen (analysis/chartinputs.h).
#include "analysis/analysissession.h"
#include "analysis/conditions.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <array>
#include <memory>
#include <set>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kotori::ui {
class DateEntryWidget;
}
namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::analysis {

class ChartView;

class AnalysisWindow : public QDialog {
  Q_OBJECT

 public:
  AnalysisWindow(AnalysisKind kind, files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~AnalysisWindow() override;

  static void open(AnalysisKind kind, files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent);

  AnalysisSession& session() { return session_; }
  const AnalysisSession& session() const { return session_; }
  AnalysisKind kind() const { return session_.kind(); }

  // The conditions the controls hold now (the next recalculation's).
  CountConditions conditions() const;
  int chartKind() const { return chartKind_; }  // 0 棒グラフ, 1 円グラフ

  // As the user would: a period option, 再計算, the two exports.
  void choosePeriodOption(PeriodOption option);
  void recalculate();
  void exportTable();
  void exportSeries();

  // The two prints of the charts and the table print, as 表印刷 and the
  // グラフの印刷 buttons run them; the clipboard copies (0, 1 the ranking
  // chart's figure alone and with its texts; 2, 3 the line chart's).
  void printChart();
  void printLineChart();
  void printTable();
  void copyChart(int index);
  // The printer the prints go to (tests); the system printer without one.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

  QWidget* chartHost() const;
  QWidget* lineChartHost() const;
  ChartView* chartView() const { return chart_; }
  ChartView* lineChartView() const { return lineChart_; }
  QComboBox* deptList() const { return combo1_; }
  QComboBox* menuClassList() const { return combo2_; }  // null in the traffic analysis
  QListWidget* weekdayList() const { return list1_; }
  QListWidget* timeBandList() const { return list2_; }  // null in the traffic analysis
  QListWidget* customerTypeList() const { return list3_; }
  QGroupBox* detailFrame() const { return frame1_; }
  QLineEdit* headCountBox(int row) {
    fillDetail();
    return text5_[std::size_t(row)];
  }
  QRadioButton* headCountMode(int row, int mode) {
    fillDetail();
    return modeButtons_[std::size_t(row)][std::size_t(mode)];
  }
  QRadioButton* periodOption(PeriodOption o) const { return option2_[std::size_t(o)]; }
  QRadioButton* chartKindOption(int k) const { return option1_[std::size_t(k)]; }
  QRadioButton* axisOption(Axis a) const { return option7_[std::size_t(a)]; }
  QRadioButton* displayItemOption(DisplayItem i) const { return option8_[std::size_t(i)]; }  // traffic
  QRadioButton* displayOrderOption(DisplayOrder o) const { return option9_[std::size_t(o)]; }  // traffic
  ui::DateEntryWidget* dateGroup(int index) const { return dates_[std::size_t(index)]; }
  ui::qt::GridWidget* grid() const { return grid1_; }
  QPushButton* button(const QString& objectName) const;

 signals:
  void resultChanged();
  void seriesChanged();
  void printChartRequested();        // グラフの印刷 by the ranking chart
  void printLineChartRequested();    // グラフの印刷 by the line chart
  void copyChartRequested(int index);  // 図だけ / 図と文字: 0, 1 ranking chart; 2, 3 line chart
  void printTableRequested();        // 表印刷

 private:
  void buildWindow();
  void buildConditions();
  void buildDetail();
  void fillDetail();
  void buildViewControls();
  void deptChosen(int index);
  void requestRecalculation();
  void dateChanged(int group);
  void dateEdited(int group);
  void headCountTyped(int row, const QString& text);
  void showDamaged();
  void drawRankingChart();
  void drawLineChart();
  ui::Printer& printer() { return printer_.get(); }
  QDate today() const;

  AnalysisSession session_;
  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  bool loading_ = false;
  bool classListFilling_ = false;
  bool periodOptionFilling_ = false;
  int chartKind_ = 0;
  std::array<int, 4> headCounts_{};
  std::array<int, 4> headCountModes_{};
  std::array<QDate, 2> lastValid_;
  std::set<QString> reported_;

  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  std::array<QRadioButton*, 4> option2_{};
  std::array<ui::DateEntryWidget*, 2> dates_{};
  QListWidget* list1_ = nullptr;
  QListWidget* list2_ = nullptr;
  QListWidget* list3_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  std::array<QLineEdit*, 4> text5_{};
  std::array<std::array<QRadioButton*, 3>, 4> modeButtons_{};
  std::array<QRadioButton*, 2> option1_{};
  std::array<QRadioButton*, 3> option7_{};
  std::array<QRadioButton*, 2> option8_{};
  std::array<QRadioButton*, 2> option9_{};
  ui::qt::GridWidget* grid1_ = nullptr;
  ChartView* chart_ = nullptr;      // Picture1
  ChartView* lineChart_ = nullptr;  // Picture4
  ui::PrinterChoice printer_{this};
};

}  // namespace kotori::analysis
