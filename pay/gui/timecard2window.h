#pragma once
// The second timecard form: the period the shift schedule has loaded, one
// row at a time, with its stamps to correct, its pay without automatic
// breaks or overtime, the tax and net pay, and the month's confirmed pay.
// The schedule opens it modally from its hidden button "タイムカード".
//
// Everything the form decides lives in pay::Timecard2Session; the window
// only shows it and passes the user's clicks and keys on.
//
//   const Timecard2Outcome o = runTimecard2(setup, period, employees, dialogs, schedule);
//   if (o.employeesChanged) ...write meibo.dat...; if (o.attendanceChanged) ...ask to save...
#include "pay/timecard2session.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include "ui/qt/guardeddialog.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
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

class Timecard2Window : public ui::GuardedDialog {
  Q_OBJECT

 public:
  Timecard2Window(Timecard2Session::Setup setup, TimecardPeriod& period, files::EmployeeTable& employees,
                  ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~Timecard2Window() override;

  // The Load event: the confirmed pay, the list and the first entry.
  void open();

  Timecard2Session& session() { return *session_; }
  ui::qt::GridWidget* grid() const { return grid_; }
  QComboBox* entryList() const { return combo1_; }
  QLineEdit* numberSearch() const { return text2_; }
  QPushButton* recomputeButton() const { return command1_; }
  QPushButton* confirmButton() const { return command5_; }
  QPushButton* deleteButton() const { return command10_; }
  QPushButton* backButton() const { return command6_; }
  QLineEdit* amountBox(Timecard2Session::Field group, int k) const;
  QLineEdit* dependantsBox() const { return text7_; }
  QCheckBox* kouBox() const { return check2_; }
  QRadioButton* roundingOption(int k) const { return option1_[std::size_t(k)]; }
  // Label10(1..7): 保険等合計, 手当て合計, 控除合計, 支給額合計, 課税対象額, 所得税, 差し引き支給額.
  QLabel* totalLabel(int k) const { return label10_[std::size_t(k)]; }
  QLabel* daysWorkedLabel() const { return label22_; }
  QLabel* wageTotalLabel() const { return label8_; }
  QLabel* workHoursLabel() const { return label15_; }

  // The group "印刷" with the five outputs; the form keeps it hidden.
  QGroupBox* printGroup() const { return frame4_; }
  QPushButton* printCardButton() const { return command2_; }    // タイムカード印刷
  QPushButton* printSlipButton() const { return command3_; }    // 明細表印刷
  QPushButton* printBothButton() const { return command4_; }    // 両方印刷
  QPushButton* printListButton() const { return command11_; }   // 第2方式タイムカード印刷
  QPushButton* csvButton() const { return command9_; }          // CSV
  // The printer of the four prints; null: the system printer, chosen in the
  // printer dialog.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }

  // Types into the grid as the keyboard does (for tests and the key filter).
  void typeIntoGrid(const QString& text);

 protected:
  // tcdt.dat, the card handed back, the change noted for the schedule.
  // Never refused.
  bool mayClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;


 private:
  void build();
  void refresh();
  void refreshGrid();
  void refreshCellColours();
  void refreshPay();
  void refreshFields();
  PayFieldBoxes payFields() const;

  ui::Printer& printer() { return printer_.get(); }

  std::unique_ptr<Timecard2Session> session_;
  ui::Dialogs& dialogs_;
  ui::PrinterChoice printer_{this};

  QGroupBox* frame4_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command11_ = nullptr;
  QPushButton* command9_ = nullptr;

  QComboBox* combo1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  ui::qt::GridWidget* grid_ = nullptr;
  std::array<QRadioButton*, 3> option1_{};
  QPushButton* command1_ = nullptr;   // 再計算
  QPushButton* command5_ = nullptr;   // 給料の確定
  QPushButton* command10_ = nullptr;  // 確定データの削除
  QPushButton* command6_ = nullptr;   // 戻る
  QListWidget* list1_ = nullptr;
  std::array<QLabel*, 5> bandNames_{};
  std::array<QLabel*, 7> label11_{};  // hours
  std::array<QLabel*, 7> label12_{};  // amounts
  std::array<QLabel*, 7> label13_{};  // outing hours
  std::array<QLabel*, 8> label10_{};
  QLabel* label22_ = nullptr;  // 出勤日数
  QLabel* label15_ = nullptr;  // 労働時間
  QLabel* label8_ = nullptr;   // 合計
  QLabel* label9_ = nullptr;   // its unit
  QLabel* label16_ = nullptr;  // 振込み口座
  std::array<QLineEdit*, 4> text8_{};   // insurance
  std::array<QLineEdit*, 4> text9_{};   // transport, allowances
  std::array<QLineEdit*, 4> text10_{};  // deductions
  QLineEdit* text7_ = nullptr;          // 扶養家族
  QCheckBox* check2_ = nullptr;         // 扶養申告有り
};

// What the schedule takes back when the form has closed.
struct Timecard2Outcome {
  bool attendanceChanged = false;  // the period rows changed: the schedule's save question asks
  bool employeesChanged = false;   // pay fields changed: the schedule writes meibo.dat
  std::int16_t timeRounding = 0;   // the shared stamp rounding
  int currentEntry = -1;           // CurrentEmployee: the row chosen last
};

// The schedule's hidden button "タイムカード": the form opened modally over
// the schedule's loaded period and employee table.
Timecard2Outcome runTimecard2(Timecard2Session::Setup setup, TimecardPeriod& period, files::EmployeeTable& employees,
                              ui::Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace kotori::pay
