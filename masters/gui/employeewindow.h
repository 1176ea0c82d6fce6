#pragma once
// frmpers (個人データ): the employee window. Shows one employee of the current
// department at a time on three tabs (給料関係, 勤務設定, 個人情報), registers
// new employees and searches the department by name or employee number.
//
// Every edit lands in the shared employee table at once; the window never
// writes meibo.dat. Its opener (the department employee list, the shift
// schedule) saves the table afterwards or reads it again, asking when
// dataChanged() is true. The window itself writes only the address lists
// (Sitem.dat) and the legacy bank list (GKitem.dat) when it closes, and only
// when something was learned into a file that was read whole.
//
// What the window decides lives in masters::EmployeeSession; the window
// shows the record and passes the user's edits on.
//
//   EmployeeWindow w({shared, workKinds, forms, timeBands, dialogs, bankDatabase()},
//             PersOpening::existing(row), parent);
//   w.exec();
//   if (w.dataChanged()) ...
#include "files/addresstree.h"
#include "files/employmentforms.h"
#include "files/postalcodes.h"
#include "files/sharedstate.h"
#include "files/timebands.h"
#include "files/workkinds.h"
#include "masters/addresses.h"
#include "masters/bankdb.h"
#include "masters/employeeedit.h"
#include "masters/employeesession.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kotori::masters::gui {

class PersDateEntry;
class TwoWayCheckBox;

using masters::PersContext;
using masters::PersOpening;

class EmployeeWindow : public QDialog {
  Q_OBJECT
 public:
  EmployeeWindow(PersContext context, PersOpening opening, QWidget* parent = nullptr);
  ~EmployeeWindow() override;

  // Loads the lists and the first employee. False when the window is not to
  // be shown: the department is full for a new employee, or the schedule
  // asked for an Id that no record carries and the user did not want a new
  // employee instead. Called by exec(); callers that show the window
  // themselves call it first. Runs once.
  bool prepare();
  int exec() override;

  // Anything was changed (a new employee always counts).
  bool dataChanged() const { return session_.dataChanged(); }
  // The slot shown.
  int shownIndex() const { return session_.index(); }
  const masters::EmployeeSession& session() const { return session_; }

  // 印刷 (表示ページだけ, 全て) belongs to the roster outputs; without a
  // handler its entries are disabled. The handler gets the window's context
  // (its work kinds and employment forms included) and the slot shown.
  using PrintHandler = std::function<void(QWidget* parent, const PersContext& ctx, int index, bool all)>;
  void setPrintHandler(PrintHandler handler);
  // Runs the search-result window; the default is exec(). Tests answer it.
  void setModalRunner(std::function<void(QDialog&)> runner) { runModal_ = std::move(runner); }

  // Window procedures, public for the openers' tests.
  void showRecord(int index);   // Hyouji
  // sinki (新規追加), with the cursor in the first box; false when the
  // department is full.
  bool newEmployee();
  void postalLookup();          // 〒
  void addWage();               // 追加
  void search(SearchField field);

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const files::EmployeeRecord& rec() const { return session_.record(); }
  void build();
  QWidget* buildHead();
  QWidget* buildPayTab();
  QWidget* buildWorkTab();
  QWidget* buildPersonalTab();
  QLineEdit* textBox(files::EmployeeText field);
  QLineEdit* box(files::EmployeeText field) const { return text1_.at(field); }
  void connectEdits();
  void setupEnterKeys();

  void fill(bool fresh);  // the record shown; fresh: just started, its boxes empty
  void startInFirstBox();
  void fillWageList();
  void showPayType(int type);  // -1: none chosen
  void showPaymentMethod(int method);
  void showPhoto(bool fromRecord);
  void showCounter();
  void writeDateSlots();
  void eto();

  void textEdited(files::EmployeeText field, QLineEdit* box);
  void nameEdited();
  void breakEdited(int w, bool start);
  void loadBranches();  // busyohyouji
  void chooseBank(int row);
  void chooseBranch(int row);
  void bankPickerLeft(bool bank);
  void choosePhoto();
  void leaveAddress(int group, int level);
  void syncAddress(int group);
  void nameLeft();

  masters::EmployeeSession session_;
  const PersContext& ctx_;
  bool prepared_ = false;
  bool closing_ = false;

  PrintHandler print_;
  std::function<void(QDialog&)> runModal_;

  // Head
  QLabel* counter_ = nullptr;
  QComboBox* formList_ = nullptr;
  QCheckBox* retired_ = nullptr;
  QPushButton* first_ = nullptr;
  QPushButton* prev_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* last_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* backButton_ = nullptr;
  QPlainTextEdit* remarks_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QAction* printPage_ = nullptr;
  QAction* printAll_ = nullptr;
  QLineEdit* name_ = nullptr;                     // 氏名
  std::map<files::EmployeeText, QLineEdit*> text1_;  // the boxes of the record's texts

  // 給料関係
  QButtonGroup* payType_ = nullptr;
  QWidget* monthlyBox_ = nullptr;  // Text1(14) with 円
  QWidget* dailyBox_ = nullptr;    // Text1(10) with 円
  QGroupBox* wageFrame_ = nullptr;  // Frame2(1)
  PersDateEntry* wageDate_ = nullptr;
  QLineEdit* wageRate_ = nullptr;   // Text5
  QPushButton* wageAdd_ = nullptr;  // Command11
  QListWidget* wageList_ = nullptr;  // List1
  QPushButton* wageRemove_ = nullptr;  // Command10
  QCheckBox* fixedBands_ = nullptr;    // Check5
  QCheckBox* fixedWeekdays_ = nullptr;  // Check7
  std::array<QLineEdit*, 4> allowances_{};  // Text9
  std::array<QLineEdit*, 4> deductions_{};  // Text10
  std::array<QLineEdit*, 4> insurance_{};   // Text7
  QCheckBox* taxKou_ = nullptr;       // Check2
  QLineEdit* dependants_ = nullptr;   // Text6
  QCheckBox* hostess_ = nullptr;      // Check3
  QButtonGroup* payment_ = nullptr;   // Option3
  QGroupBox* bankFrame_ = nullptr;    // Frame9
  QComboBox* bankPicker_ = nullptr;   // DataCombo1
  QComboBox* branchPicker_ = nullptr;  // DataCombo5
  QComboBox* accountType_ = nullptr;  // cmbGK(2)
  QCheckBox* firstTransfer_ = nullptr;  // Check4
  TwoWayCheckBox* accountChanged_ = nullptr;  // Check6

  // 勤務設定
  std::array<QComboBox*, 7> weekdays_{};  // Combo3
  std::array<QPushButton*, 7> weekdayClear_{};  // Command8
  std::array<std::array<QLineEdit*, 4>, 2> breaks_{};  // Text4, Text8, Text11, Text12 of each setting

  // 個人情報
  QLabel* photo_ = nullptr;      // Image1
  QLabel* photoName_ = nullptr;  // the name under the photo
  QPushButton* photoButton_ = nullptr;  // Command1
  QPushButton* postalButton_ = nullptr;  // Command7
  std::array<std::array<QComboBox*, 3>, 2> address_{};  // Combo2, Combo22
  PersDateEntry* hireDate_ = nullptr;   // txy(0)
  PersDateEntry* birthDate_ = nullptr;  // txy(1)
  QComboBox* commute_ = nullptr;  // Combo1(2)
  QComboBox* era_ = nullptr;      // Combo1(3)
  QComboBox* zodiac_ = nullptr;   // Combo1(0)
  QButtonGroup* sex_ = nullptr;   // Option1

  std::map<QObject*, QWidget*> enterNext_;
  std::map<QObject*, std::function<void()>> enterAction_;
};

}  // namespace kotori::masters::gui
