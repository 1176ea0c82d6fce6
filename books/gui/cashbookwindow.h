#pragma once
// The cash book window frmKG (出納帳): the movements of one cash account of
// the current store over a closing-day month, with the carried balance
// "先月残高", the filters 勘定科目, 補助科目 and 種別, the two exclusions, the
// totals row, 前の月 / 次の月, the CSV file and the print. The window holds
// no arithmetic of its own: books::CashBookSession does it and keeps the
// cash-balance files.
//
//   books::gui::openCashBook(shared, dialogs, this);   // the voucher book's 出納帳
#include "books/cashbook.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::books::gui {

class CashBookWindow : public QDialog {
  Q_OBJECT

 public:
  CashBookWindow(CashBookSetup setup, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~CashBookWindow() override;

  // The printer of 印刷; null (the default) the system's.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

  // The buttons' commands, public for tests.
  // A typed 先月残高 whose file refuses it keeps the month unless the user
  // lets it go (保存しないまま移りますか？).
  void previousMonth();  // 前の月
  void nextMonth();      // 次の月
  // Both refused over a damaged voucher file of the month; the CSV file also
  // while the opening rests on a damaged file.
  void exportCsv();      // CSVファイル
  void print();          // 印刷

  const CashBookSession& session() const { return *session_; }
  const ui::GridModel& rowsModel() const { return grid1_; }
  const ui::GridModel& totalsModel() const { return grid2_; }
  CashBookPrintTitle printTitle() const;

  // Closing (戻る or the close box) stores the held balance; when its file
  // refuses it, the window asks whether to close without saving.
  void done(int result) override;

 private:
  void showScan();      // Grid1 and Grid2 from the session's scan
  void showOpening();   // "先月残高" from the session, without re-reading it
  void titleChosen(int position);
  void filterChanged();
  void openingTyped(const QString& text);
  void tellMessages();
  // Stores a typed 先月残高 before the month or the account is left; false
  // when it could not be written and the user stays with it.
  bool leaveTyped();
  void changeMonth(int step);
  ui::Printer& printer() { return printer_.get(); }

  std::unique_ptr<CashBookSession> session_;
  ui::Dialogs& dialogs_;
  ui::PrinterChoice printer_{this};
  std::vector<std::int32_t> subAccountIds_;  // the 補助科目 list's entries from position 1
  bool loading_ = true;

  ui::GridModel grid1_, grid2_;
  QComboBox* account_ = nullptr;     // Combo1(0) 表示会計
  QComboBox* title_ = nullptr;       // Combo1(2) 勘定科目
  QComboBox* subAccount_ = nullptr;  // Combo1(3) 補助科目
  QComboBox* ioKind_ = nullptr;      // Combo1(4) 種別
  QLineEdit* opening_ = nullptr;     // Text1 先月残高
  QCheckBox* receivables_ = nullptr; // Check1 売掛金をはずす
  QCheckBox* payables_ = nullptr;    // Check2 買掛金をはずす
  ui::qt::GridWidget* grid1View_ = nullptr;
  ui::qt::GridWidget* grid2View_ = nullptr;
};

struct CashBookOptions {
  // The printer of 印刷; null: the system's, chosen in the dialog.
  ui::Printer* printer = nullptr;
  // The month shown first is today's; invalid: the clock's date.
  QDate today;
  // The closing day as the voucher book holds it; nothing: read from the
  // store's simebi.dat.
  std::optional<int> purchaseClosingDay;
  // How the window is run; the default shows it modally.
  std::function<void(CashBookWindow&)> run;
};

// Opens the cash book on the current department of shared (refused with a
// message when it has no usable store).
void openCashBook(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent,
                  CashBookOptions options = {});

}  // namespace kotori::books::gui
