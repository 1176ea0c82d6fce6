#pragma once
// 日報: one day of one store as a sheet of figures on five tabs (売上, 仕入・小口
// ・値引き等, 勤務, レジ金種, 集計), with the store, the date, the weather and the
// person in charge above them. The main window opens it modally from its
// button "日報".
//
// Everything the window decides lives in daily::ReportSession; the window
// shows it and passes the user's typing and clicks on. A figure shows in its
// label; a click on the label opens its box, Enter goes on to the next box.
// The list grids open a picker, an amount box or the tax-exempt box over
// the clicked cell.
//
//   kotori::daily::DailyReportWindow::open(shared, dialogs, parent);
#include "daily/reportsession.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include "ui/qt/guardeddialog.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QFrame;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace kotori::ui {
class DateEntryWidget;
}
namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::daily {

class DailyReportWindow : public ui::GuardedDialog {
  Q_OBJECT

 public:
  DailyReportWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~DailyReportWindow() override;

  // Opens on today for the current store, modally.
  static void open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  // Reads the lists and loads the current store's month (before exec()).
  void start();

  ReportSession& session() { return session_; }
  // The printer of 日報印刷 (tests); null: the system's printer dialog.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }
  // 日報印刷: the screen into the day's record, then the day's report page.
  void printReport();

  // Controls by their names.
  QComboBox* storeList() const { return combo1_[0]; }
  QComboBox* weatherList() const { return combo1_[1]; }
  QComboBox* staffList() const { return combo1_[2]; }
  ui::DateEntryWidget* dateGroup() const { return date_; }
  QTabWidget* tabs() const { return tabs_; }
  QPushButton* backButton() const { return command1_; }
  QPushButton* customerButton() const { return command3_; }
  QPushButton* voucherButton() const { return command4_; }
  QPushButton* printButton() const { return command5_; }
  QPushButton* slipButton() const { return command6_; }
  // Figure i's box (txt) and label (Label10); null where the figure has none.
  QLineEdit* figureBox(int i) const { return txt_[std::size_t(i)]; }
  QLabel* figureLabel(int i) const { return label10_[std::size_t(i)]; }
  QLineEdit* fixedCostBox() const { return text1_; }
  ui::qt::GridWidget* listGrid(DayList list) const { return grids_[std::size_t(list)]; }
  QComboBox* picker(DayList list) const { return pickers_[std::size_t(list)]; }
  QLineEdit* amountEditor(DayList list) const { return amounts_[std::size_t(list)]; }
  QCheckBox* exemptBox(DayList list) const { return exempts_[std::size_t(list)]; }
  QPushButton* deleteButton(DayList list) const { return deletes_[std::size_t(list)]; }
  QLabel* creditTotalLabel() const { return lblSiireKei_; }
  QLabel* shareLabel(DayList list) const { return list == DayList::Credit ? lblSiireWariai_ : lblKogutiWariai_; }
  QLineEdit* countBox(CashCounts::Sheet sheet, int k) const { return counts_[sheet][std::size_t(k)]; }
  QLabel* countAmount(CashCounts::Sheet sheet, int k) const { return countAmounts_[sheet][std::size_t(k)]; }
  QLabel* sheetTotal(CashCounts::Sheet sheet) const { return countAmounts_[sheet][10]; }
  QLabel* checkTotalLabel() const { return lblGoukei_; }       // 現金合計
  QLabel* checkStartLabel() const { return lblStartKin_; }     // つり銭(スタート金)
  QLabel* checkSalesLabel() const { return lblGenkinUriage_; } // 現金売上
  QLabel* differenceLabel() const { return lblGosa_; }         // 現金誤差
  QLabel* cardTotalLabel() const { return lblCred_; }
  QLabel* cardHeadingLabel() const { return label11_; }
  QLabel* yearOnYearLabel(int k) const { return yoy_[std::size_t(k)]; }  // Label25..Label31 at 0..6
  QLabel* lastYearToDayCaption() const { return label2_15_; }
  ui::qt::GridWidget* hourlyGrid() const { return grid6_; }
  QLineEdit* hourlyEditor() const { return text5_; }
  QLineEdit* firstHourBox() const { return text2_; }

  // Opens figure i's box as a click on its label does.
  void openFigure(int i);
  // Opens the editor of a list cell as a click on it does (row 1 is the
  // first entry).
  void openListCell(DayList list, int row, int col);
  // Hides the pickers, amount boxes and tax-exempt boxes of the lists.
  void hideListEditors();
  // The 月給日割り日数 entry is finished: a divisor of 1 or more is taken,
  // anything else refused with the last accepted divisor put back.
  void finishDivisor();

 protected:
  bool mayClose() override;  // the save question
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QWidget* buildSalesTab();
  QWidget* buildPurchaseTab();
  QWidget* buildStaffTab();
  QWidget* buildCashTab();
  QWidget* buildBalanceTab();
  QWidget* figure(int i, QWidget* parent);
  QWidget* listPanel(DayList list, const QString& gridName, QWidget* parent);
  void setUpGrid(DayList list);
  void refresh();
  void refreshGrid(DayList list);
  void refreshHourly();
  void openHourlyCell(int row, int col);
  void fillStores();
  void fillStaff();
  void onDateChanged();
  void closeFigure(int i);
  void customerRegistration();
  void openVoucherBook();  // 伝票入力
  void openSlips();  // 詳細情報入力
  ui::Printer& printer() { return printer_.get(); }

  ReportSession session_;
  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  bool filling_ = false;

  std::array<QComboBox*, 3> combo1_{};
  ui::DateEntryWidget* date_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
  QPushButton* command6_ = nullptr;
  std::array<QLineEdit*, kSheetBoxes> txt_{};
  std::array<QLabel*, kSheetBoxes> label10_{};
  std::array<QStackedWidget*, kSheetBoxes> stacks_{};
  QLineEdit* text1_ = nullptr;
  std::array<QLineEdit*, 3> text7_{};
  std::array<QLineEdit*, 3> text8_{};
  std::array<QLabel*, 3> label24_{};
  QLabel* label21_ = nullptr;
  QLabel* labourNote_ = nullptr;
  int labourShown_ = -1;  // the session's labour run the staff grid shows
  QLabel* label22_ = nullptr;
  QLineEdit* text9_ = nullptr;
  std::array<ui::qt::GridWidget*, kDayLists> grids_{};
  std::array<QComboBox*, kDayLists> pickers_{};
  std::array<QLineEdit*, kDayLists> amounts_{};
  std::array<QCheckBox*, kDayLists> exempts_{};
  std::array<QPushButton*, kDayLists> deletes_{};
  std::array<int, kDayLists> editRow_{};
  QLabel* lblSiireKei_ = nullptr;
  QLabel* lblSiireWariai_ = nullptr;
  QLabel* lblKogutiWariai_ = nullptr;
  std::array<std::array<QLineEdit*, 10>, 2> counts_{};
  std::array<std::array<QLabel*, 11>, 2> countAmounts_{};
  QLabel* lblGoukei_ = nullptr;
  QLabel* lblStartKin_ = nullptr;
  QLabel* lblGenkinUriage_ = nullptr;
  QLabel* lblGosa_ = nullptr;
  QLabel* lblCred_ = nullptr;
  QLabel* label11_ = nullptr;
  QLabel* lblRuikei_ = nullptr;
  std::array<QLabel*, 7> yoy_{};
  QLabel* label2_15_ = nullptr;
  ui::qt::GridWidget* grid6_ = nullptr;
  QFrame* frame9_ = nullptr;   // the first hour's box Text2 with 時台
  QLineEdit* text2_ = nullptr;
  QLineEdit* text5_ = nullptr;  // the amount of an hour
  int hourlyRow_ = 0;           // the grid row Text5 edits; 0 while it is hidden
  ui::qt::GridWidget* grdSyain_ = nullptr;
  ui::PrinterChoice printer_{this};
};

}  // namespace kotori::daily
