#pragma once
// タイムカード: one employee's pay period of the current department as a
// grid of days with the stamps, the pay fields and the pay they give, and
// confirming the month's pay. The main window opens it modally from its
// button "タイムカード".
//
// Everything the window decides lives in pay::TimecardSession; the window
// only shows it and passes the user's clicks and keys on.
//
//   kotori::pay::TimecardWindow w(shared, dialogs, parent);
//   w.run();
#include "files/sharedstate.h"
#include "pay/timecardsession.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include "ui/qt/guardeddialog.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::pay {

struct PayFieldBoxes;

class StampHistoryPanel;

class TimecardWindow : public ui::GuardedDialog {
  Q_OBJECT

 public:
  // tables: the withholding tables; null: the installed ones.
  TimecardWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr,
                 const WithholdingTables* tables = nullptr);
  ~TimecardWindow() override;

  // Loads the department and the employee of the main window; then exec().
  // A department list that cannot be read runs the first-run set-up first.
  void open();
  void run();
  // The first-run set-up in place of the chain with the master windows.
  void setFirstRun(std::function<void()> firstRun) { firstRun_ = std::move(firstRun); }

  TimecardSession& session() { return *session_; }
  ui::qt::GridWidget* grid() const { return grid_; }
  QComboBox* departmentList() const { return combo2_; }
  QComboBox* employeeList() const { return combo1_; }
  QLineEdit* numberSearch() const { return text2_; }
  QPushButton* previousMonthButton() const { return command7_; }
  QPushButton* nextMonthButton() const { return command8_; }
  QPushButton* backButton() const { return command6_; }
  QPushButton* recomputeButton() const { return recompute_; }
  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* printCardButton() const { return printCard_; }
  QPushButton* printSlipButton() const { return printSlip_; }
  QPushButton* printRecordButton() const { return printRecord_; }  // 第2方式タイムカード印刷
  QPushButton* exportCsvButton() const { return exportCsv_; }      // CSV
  QPushButton* printBothButton() const { return printBoth_; }      // 両方印刷, hidden
  // The printer of タイムカード印刷 and 明細表印刷; null: the system printer,
  // chosen in the printer dialog.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }
  // The result labels: 保険等合計, 手当て合計, 控除合計, 支給額合計, 課税対象額,
  // 所得税, 差し引き支給額 at [1..7], 残業手当 at [0].
  QLabel* totalLabel(int k) const { return label10_[std::size_t(k)]; }
  QLabel* wageTotalLabel() const { return label8_; }
  QLabel* daysWorkedLabel() const { return label22_; }
  QLineEdit* amountBox(TimecardSession::Field group, int k) const;
  // The eleven pay-item caption boxes (txTeate).
  QLineEdit* captionBox(int k) const { return captions_[std::size_t(k)]; }
  QPushButton* historyButton() const { return command28_; }
  StampHistoryPanel* historyPanel() const { return history_; }

  // Sizes the window for a screen's available area (open() does this for
  // the window's own screen).
  void fitTo(const QRect& available);

  // Types into the grid as the keyboard does (for tests and the key filter).
  void typeIntoGrid(const QString& text);

 protected:
  // The rounding written, the card handed back, the save question.
  bool mayClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;


 private:
  void build();
  void buildHistory();
  void fitGrid();
  void fillDepartments();
  void fillEmployees();
  void refresh();       // everything from the session
  void refreshGrid();
  void refreshCellColours();
  void refreshPay();
  void refreshFields();
  PayFieldBoxes payFields() const;
  void handBackState();  // the shared state the main window takes up

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  std::unique_ptr<TimecardSession> session_;
  std::function<void()> firstRun_;
  bool filling_ = false;

  QComboBox* combo2_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QPushButton* command7_ = nullptr;
  QPushButton* command8_ = nullptr;
  QPushButton* command6_ = nullptr;
  ui::qt::GridWidget* grid_ = nullptr;
  std::array<QLabel*, 5> bandNames_{};
  std::array<QLabel*, 8> label11_{};   // hours
  std::array<QLabel*, 7> label12_{};   // amounts
  std::array<QLabel*, 7> label13_{};   // outing hours
  std::array<QLabel*, 8> label10_{};
  QLabel* label15_ = nullptr;  // 労働時間
  QLabel* label22_ = nullptr;  // 出勤日数
  QLabel* label8_ = nullptr;   // 合計
  QLabel* wageUnit_ = nullptr;
  QLabel* label16_ = nullptr;  // 振込み口座
  QListWidget* list1_ = nullptr;
  std::array<QLineEdit*, 11> captions_{};
  std::array<QLineEdit*, 4> text8_{};   // insurance
  std::array<QLineEdit*, 4> text9_{};   // transport, allowances
  std::array<QLineEdit*, 4> text10_{};  // deductions
  QLineEdit* text7_ = nullptr;          // 扶養家族
  QCheckBox* check2_ = nullptr;         // 甲申告
  std::array<QRadioButton*, 3> option1_{};
  QPushButton* recompute_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* printCard_ = nullptr;  // タイムカード印刷
  QPushButton* printSlip_ = nullptr;  // 明細表印刷
  QPushButton* printRecord_ = nullptr;
  QPushButton* exportCsv_ = nullptr;
  QPushButton* printBoth_ = nullptr;
  // The department's pay-item captions the slips print.
  std::array<QString, 11> slipItemNames() const;
  ui::PrinterChoice printer_{this};
  ui::Printer& printer() { return printer_.get(); }
  QPushButton* command28_ = nullptr;  // タイムカード履歴表示
  StampHistoryPanel* history_ = nullptr;
};

}  // namespace kotori::pay
