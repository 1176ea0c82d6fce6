#pragma once
// 週間スケジュール表 (frmWeekSchedule): a week, Sunday to Saturday, of the
// current department's planned hours in seven grids of 31 hour columns. A
// left drag marks, another drag clears; each release writes the edited rows
// into the day's month file at once and the week is read again
// (shift::WeekSchedule). 前の週 / 次の週, the department list, and the two
// prints 印刷(日付別) and 印刷(一覧). The main window opens it modally from
// 週間勤務表.
//
//   kotori::shift::WeekScheduleWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "shift/weekschedule.h"
#include "ui/dialogs.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::shift {

class WeekScheduleWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kFirstDataRow = 2;
  static constexpr int kFirstHourColumn = 2;

  WeekScheduleWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~WeekScheduleWindow() override;

  // Shows the week of today for the current department; then exec().
  void open();
  void run();

  // The printer of both prints; null: the system printer, chosen in the
  // printer dialog.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

  const WeekSchedule& week() const { return week_; }
  bool hasWeek() const { return hasWeek_; }
  QComboBox* departmentList() const { return combo1_; }
  QLabel* weekLabel() const { return label1_; }
  QLabel* dayLabel(int i) const { return dayLabels_[std::size_t(i)]; }
  ui::qt::GridWidget* grid(int i) const { return grids_[std::size_t(i)]; }
  QPushButton* previousButton() const { return command1_; }
  QPushButton* nextButton() const { return command2_; }
  QPushButton* datePrintButton() const { return command3_; }
  QPushButton* listPrintButton() const { return command4_; }

  // The grids' mouse (their signals arrive here).
  void press(int day, int gridRow, int gridCol);
  void release(int day, int gridRow, int gridCol, Qt::MouseButton button);
  // Another week, another department (the list's choice).
  void moveWeek(int weeks);
  void chooseDepartment(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void load(bool tell);
  void showWeek();
  ui::Printer& printer() { return printer_.get(); }

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  WeekSchedule week_;
  QDate start_;
  bool hasWeek_ = false;
  int dragDay_ = -1, dragRow_ = 0, dragCol_ = 0;
  ui::PrinterChoice printer_{this};

  QComboBox* combo1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QLabel* label1_ = nullptr;
  std::array<QLabel*, 7> dayLabels_{};
  std::array<ui::qt::GridWidget*, 7> grids_{};
};

}  // namespace kotori::shift
