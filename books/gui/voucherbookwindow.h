#pragma once
// 伝票処理 (frmSiire): a store's vouchers entered and looked at one day at a
// time, with the day's total and the totals of the closing-day period below
// them, the import of the day's daily report (日報会計の吸収) and the menu of
// the masters and settings the vouchers depend on. It opens on today and on
// the current department; choosing another store makes that the current
// department for the whole program (on a child machine only until the window
// closes, and nothing is written into that store's folder there).
//
// What it decides lives in books::VoucherBook; the window lays an editor
// over the clicked cell of the voucher grid and passes each choice and
// keystroke on.
//
//   books::gui::VoucherBookWindow::open(shared, dialogs, parent);
#include "books/voucherbooksession.h"
#include "files/childdept.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"

#include "ui/qt/guardeddialog.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace kotori::ui {
class DateEntryWidget;
}
namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::books::gui {

class VoucherBookWindow : public ui::GuardedDialog {
  Q_OBJECT

 public:
  VoucherBookWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~VoucherBookWindow() override;

  // Opens the book modally on today (or on the date given: the daily
  // report's day); with no department registered it says so and opens
  // nothing.
  static void open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr,
                   const QDate& date = {});
  // False, after its message, when there is no department; else the book
  // shows today (or the date given) of the current department.
  bool prepare(const QDate& date = {});

  // How a menu command opens its window (by the launcher's window name:
  // frmiin2, frmiinGK, frmiin, frmiin3, frmSime, frmOptions, frmKoguti). By
  // default the master and setting windows open modally over the book.
  using WindowOpener = std::function<void(const QString& window)>;
  void setWindowOpener(WindowOpener opener) { opener_ = std::move(opener); }

  VoucherBook& book() { return book_; }
  const VoucherBook& book() const { return book_; }

  // The controls, by their names in the book.
  ui::DateEntryWidget* dateEntry() const { return date_; }
  QComboBox* storeList() const { return combo5_; }            // Combo5
  ui::qt::GridWidget* grid() const { return grid1_; }          // Grid1
  ui::qt::GridWidget* totalsGrid(int i) const;                 // 2..5: Grid2..Grid5
  QLabel* dayTotal() const { return label4_; }                 // Label4
  QGroupBox* totalsFrame() const { return frame1_; }           // Frame1
  QPushButton* deleteButton() const { return command7_; }      // 選択データの削除
  QPushButton* importButton() const { return command1_; }      // 日報会計の吸収
  QPushButton* backButton() const { return command3_; }        // 戻る
  QCheckBox* exemptEditor() const { return check1_; }          // Check1
  QComboBox* ioKindEditor() const { return combo6_; }          // Combo6
  QComboBox* fromEditor() const { return combo2_; }            // Combo2
  QComboBox* toEditor() const { return combo1_; }              // Combo1
  QComboBox* titleEditor() const { return combo3_; }           // Combo3
  QComboBox* subAccountEditor() const { return combo4_; }      // Combo4
  QLineEdit* amountEditor() const { return text24_; }          // Text24
  QLineEdit* taxEditor() const { return text2_; }              // Text2
  QLineEdit* memoEditor() const { return text1_; }             // Text1
  QMenuBar* menu() const { return menu_; }
  QAction* menuAction(const QString& objectName) const;

  // Opens the editor of a cell as a click does (grid row, header row 0).
  void clickCell(int row, int col);
  // The grid row that 選択データの削除 removes; -1 until a row is clicked.
  int chosenRow() const { return chosenRow_; }

  // After a window opened from the menu closes: today, the current store,
  // its months read again.
  void refreshFromToday();
  // The same on the date given (today when it is not valid).
  void refreshOn(const QDate& date);

 protected:
  bool mayClose() override;  // 戻る, Esc, the close box: the save question first
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void buildMenu();
  void showDay();
  void refreshAfterEdit();
  void hideEditors();
  void placeEditor(QWidget* editor, int row, int col);
  // The store's damaged closing-day files, named once when the store is chosen.
  void tellStoreFiles();
  void afterLoad();
  void editRefused();
  int voucherRow() const { return editRow_ - 1; }

  void storeChosen(int index);
  void dateChanged();
  void enterPressed();
  void deleteClicked();
  void importClicked();
  void runCommand(const QString& window);

  files::SharedState& shared_;
  files::ChildDeptKeeper keepChildDept_{shared_};  // a child: the department chosen here is this window's alone
  ui::Dialogs& dialogs_;
  VoucherBook book_;
  WindowOpener opener_;

  ui::DateEntryWidget* date_ = nullptr;
  QComboBox* combo5_ = nullptr;
  QPushButton* command3_ = nullptr;
  ui::qt::GridWidget* grid1_ = nullptr;
  ui::qt::GridWidget* grid2_ = nullptr;
  ui::qt::GridWidget* grid3_ = nullptr;
  ui::qt::GridWidget* grid4_ = nullptr;
  ui::qt::GridWidget* grid5_ = nullptr;
  QLabel* label4_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QPushButton* command7_ = nullptr;
  QPushButton* command1_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QComboBox* combo6_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QComboBox* combo3_ = nullptr;
  QComboBox* combo4_ = nullptr;
  QLineEdit* text24_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QMenuBar* menu_ = nullptr;

  std::vector<PartyChoice> fromChoices_, toChoices_;
  std::vector<std::int32_t> titleIds_, subAccountIds_;
  int editRow_ = -1, editCol_ = -1;  // the cell whose editor is open
  int chosenRow_ = -1;               // the row the user chose
  bool revertingStore_ = false;
};

}  // namespace kotori::books::gui
