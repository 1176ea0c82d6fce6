#pragma once
// 月間支出集計 (frmGHJ2): the vouchers of one closing-day month of the current
// store that pass the in/out kind, party, account-title and sub-account
// lists, with running sums over the month, the total row, 前の月 / 次の月,
// the closing-day box (締め日, kept while the window is open, never saved),
// 印刷 and CSVファイル. The voucher book opens it from 集計. It opens on
// today's month and writes no data file.
//
//   books::gui::MonthlyExpenseWindow::open(shared, dialogs, book.purchaseClosingDay(), parent);
#include "books/gui/summaryfilterboxes.h"
#include "books/monthlyexpense.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;

namespace kotori::ui {
class Stepper;
}
namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::books::gui {

class MonthlyExpenseWindow : public QDialog {
  Q_OBJECT

 public:
  using List = SummaryFilterBoxes::List;

  MonthlyExpenseWindow(files::SharedState& shared, ui::Dialogs& dialogs, int purchaseClosingDay,
                       QWidget* parent = nullptr);
  ~MonthlyExpenseWindow() override;

  static void open(files::SharedState& shared, ui::Dialogs& dialogs, int purchaseClosingDay,
                   QWidget* parent = nullptr);

  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

  // As the user's clicks.
  void choose(List list, int index) { boxes_.choose(list, index); }
  void setMatchMode(MatchMode mode) { boxes_.setMatchMode(mode); }
  void previousMonth();  // 前の月
  void nextMonth();      // 次の月
  void refresh();        // 再計算
  void typeClosingDay(const QString& text);
  void stepClosingDay(int delta);  // the spinner's arrows: +1 up, -1 down
  void printSummary();
  void exportCsv();

  int shownYear() const { return year_; }
  int shownMonth() const { return month_; }
  const MonthlyExpense& result() const { return result_; }
  const ClosingDayBox& closingDay() const { return closing_; }
  const ui::GridModel& grid1() const { return grid1_; }
  const ui::GridModel& grid2() const { return grid2_; }
  QString periodCaption() const;
  QLineEdit* closingDayEdit() const { return closingEdit_; }
  QComboBox* list(List which) const { return boxes_.list(which); }
  QRadioButton* matchOption(int i) const { return boxes_.matchOption(i); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildWindow();
  void moveMonth(int delta);
  void showClosingText();
  ui::Printer& printer() { return printer_.get(); }

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  ui::PrinterChoice printer_{this};
  int store_ = 0;
  int year_ = 0, month_ = 0;
  ClosingDayBox closing_;

  SummaryFilterBoxes boxes_;
  MonthlyExpense result_;
  std::set<QString> namedDamaged_;  // damaged files already named while open
  ui::GridModel grid1_, grid2_;

  QLabel* caption_ = nullptr;
  QLineEdit* closingEdit_ = nullptr;
  ui::Stepper* closingSpinner_ = nullptr;
  ui::qt::GridWidget* grid1View_ = nullptr;
  ui::qt::GridWidget* grid2View_ = nullptr;
};

}  // namespace kotori::books::gui
