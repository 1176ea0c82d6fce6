#pragma once
// The monthly report window (月報): one store's month in seven grids (three
// ten-day blocks, each with its 合計 and 平均, and the month's), the store
// list, 前の月 / 次の月, csvファイル and the box 月給日割り日数. The report is
// worked out by daily/monthlyreport.h with each day's labour cost from
// pay/daylabourcost.h. The window keeps a month of its own; the store chosen
// becomes the current department (on a child machine only until the window
// closes). Closing writes opt.dat with the divisor when the divisor was
// changed; when that write fails it asks whether to close without saving.
#include "daily/monthlyreport.h"
#include "files/childdept.h"
#include "files/sharedstate.h"
#include "files/clock.h"
#include "ui/dialogs.h"
#include "ui/grid.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::daily {

class MonthlyReportWindow : public QDialog {
  Q_OBJECT

 public:
  MonthlyReportWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock,
                      QWidget* parent = nullptr);
  ~MonthlyReportWindow() override;

  static void open(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock, QWidget* parent);

  const MonthlyReport& report() const { return report_; }
  // Grid(i), i = 0 to 6, as the window numbers them.
  const ui::GridModel& grid(int i) const { return grids_[std::size_t(i)]; }
  int reportYear() const { return year_; }
  int reportMonth() const { return month_; }

  void chooseStore(int index);  // as a choice in Combo1
  void previousMonth();         // 前の月
  void nextMonth();             // 次の月
  void exportReport();          // csvファイル
  // The divisor box: when the entry is finished (Enter, leaving the box, the
  // window closing) a number of 1 or more (halves to even) takes effect;
  // anything else is refused and the divisor in force is put back.
  void divisorTyped(const QString& text);
  bool divisorFinished();

 protected:
  void done(int result) override;

 private:
  void buildWindow();
  void storeChosen(int index);
  void showMonthLabel(bool opening);
  void showReport();
  void fillGrids();
  // False when the write failed and the user chose to stay.
  bool saveOptions();

  files::SharedState& shared_;
  files::ChildDeptKeeper keepChildDept_{shared_};  // a child: the department chosen here is this window's alone
  ui::Dialogs& dialogs_;
  const files::Clock& clock_;
  int year_ = 0;
  int month_ = 0;
  bool filling_ = false;
  bool closing_ = false;
  std::int16_t openingDivisor_ = 0;  // the divisor as the window opened
  MonthlyReport report_;     // as the grids show it
  MonthlyReport csvReport_;  // the same month in the CSV's own forms

  std::array<ui::GridModel, kReportGrids> grids_;
  QComboBox* combo1_ = nullptr;
  QLabel* label1_ = nullptr;
  QLineEdit* text9_ = nullptr;
  std::array<ui::qt::GridWidget*, kReportGrids> views_{};
};

}  // namespace kotori::daily
