#pragma once
// 期間集計表 (frmYHJ): the vouchers of the current store between two dates
// that pass the in/out kind, party, account-title and sub-account lists, with
// the month's running sums, the period's total row, 印刷 and CSVファイル. The
// voucher book opens it. The figures come from books/periodsummary.h; the
// window shows them and writes no data file.
//
//   books::gui::PeriodSummaryWindow::open(shared, dialogs, book.fiscalClosing(), parent);
#include "books/gui/summaryfilterboxes.h"
#include "books/periodsummary.h"
#include "files/fiscalclosing.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace kotori::ui {
class DateEntryWidget;
}
namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::books::gui {

class PeriodSummaryWindow : public QDialog {
  Q_OBJECT

 public:
  // The lists of Combo1: 0 to-party, 1 from-party, 2 account title,
  // 3 sub-account, 4 in/out kind.
  using List = SummaryFilterBoxes::List;
  static constexpr List ToList = SummaryFilterBoxes::ToList, FromList = SummaryFilterBoxes::FromList,
                        TitleList = SummaryFilterBoxes::TitleList, SubAccountList = SummaryFilterBoxes::SubAccountList,
                        KindList = SummaryFilterBoxes::KindList;

  PeriodSummaryWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::FiscalClosing& closing,
                      QWidget* parent = nullptr);
  ~PeriodSummaryWindow() override;

  static void open(files::SharedState& shared, ui::Dialogs& dialogs, const files::FiscalClosing& closing,
                   QWidget* parent = nullptr);

  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

  // As the user's clicks.
  void choose(List list, int index);
  void setMatchMode(MatchMode mode);
  void refresh();  // 再計算
  void printSummary();
  void exportCsv();

  const SummaryResult& result() const { return result_; }
  const ui::GridModel& grid1() const { return grid1_; }
  const ui::GridModel& grid2() const { return grid2_; }
  QComboBox* list(List which) const { return boxes_.list(which); }
  ui::DateEntryWidget* startDate() const { return date_[0]; }
  ui::DateEntryWidget* endDate() const { return date_[1]; }
  QRadioButton* matchOption(int i) const { return boxes_.matchOption(i); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildWindow();
  ui::Printer& printer() { return printer_.get(); }

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  ui::PrinterChoice printer_{this};
  int store_ = 0;

  SummaryFilterBoxes boxes_;
  SummaryResult result_;
  std::set<QString> namedDamaged_;  // damaged files already named while open
  ui::GridModel grid1_, grid2_;

  std::array<ui::DateEntryWidget*, 2> date_{};
  ui::qt::GridWidget* grid1View_ = nullptr;
  ui::qt::GridWidget* grid2View_ = nullptr;
};

}  // namespace kotori::books::gui
