#pragma once
// The daily report window (日報) without its widgets: one day of one store,
// its day sheet, its five lists and its cash counts, the store and date
// choice with the save question around them, loading the months (the
// working month, the month before and the same month a year earlier),
// putting a day on the screen, copying it back, and saving it into the
// month files and the voucher file. The window shows what this holds and
// passes the user's actions on; a test drives it the same way.
//
//   kotori::daily::ReportSession s(shared, dialogs);
//   s.open();                       // today, the current store
//   s.typeFigure(files::CashSales, "120000");
//   s.moveTo(2007, 6, 16);          // the day left goes into the month file
//   s.close();                      // the save question; false keeps the window open
//
// Moving to another day of the loaded month copies an edited day into the
// month and writes the month file without a question; a day merely shown
// is left as stored. Leaving the month, choosing
// another store or closing asks "データを保存しますか" when the day was edited;
// はい writes the month file and the hourly-sales file and posts the day into
// the voucher file, いいえ drops the edits, キャンセル stays.
//
// A month file that exists but cannot be read is named when it is loaded
// and never written by a day move; only the user's own save may replace it,
// after a question.
#include "daily/daysheet.h"
#include "files/dailyreport.h"
#include "files/employees.h"
#include "files/menus.h"
#include "files/monthfile.h"
#include "files/sharedstate.h"
#include "pay/daylabourcost.h"
#include "pay/payrollsource.h"
#include "files/clock.h"
#include "ui/closeunsaved.h"
#include "ui/dialogs.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kotori::daily {

namespace reportTexts {
inline const QString kSaveQuestion = QStringLiteral("データを保存しますか");
inline const QString kSaveTitle = QStringLiteral("確認");
inline const QString kOtherSupplier = QStringLiteral("その他");
inline const QString kExemptMark = QStringLiteral("◎");
inline const QString kCaptionMiddle = QStringLiteral("業務日報　　");
// Followed by the file's name.
inline const QString kWriteFailed = QStringLiteral("次のファイルに書き込めませんでした。");
inline const QString kCarryFiguresQuestion = QStringLiteral("詳細情報の客数と売り上げを日報に反映させますか");
inline const QString kCarryHoursQuestion = QStringLiteral("詳細情報の情報を時間帯売上に反映しますか？");
inline const QString kCarryTitle = QStringLiteral("反映確認");
}  // namespace reportTexts

// 晴れ, 曇り, 雨, 雪, 暴風雨: the weather choice; the stored weather is the position.
QStringList weatherNames();
// A store bank account as the bank pickers and lists show it: bank, branch,
// type (普通, 当座, その他; nothing for another value) and number, joined by
// blanks. account 1 is the store's main account, 2..4 its first three extra
// accounts; any other number gives an empty text.
QString storeAccountText(const files::DeptRecord& dept, int account);
// The caption: store + "業務日報　　" + " 2007年 6月 15日".
QString reportCaption(const QString& store, int year, int month, int day);
// A stored figure in its box ("######"): empty for 0, a negative figure as
// it is (a correction or a carried negative balance stays).
QString storedFigureText(double value);
// A 32-bit amount (a purchase, the fixed cost) as plain text, up to 7 digits.
QString singleText(float value);

// The five lists of the day.
enum class DayList { Petty = 0, Credit = 1, Deposits = 2, Withdrawals = 3, Receivables = 4 };
inline constexpr int kDayLists = 5;
// Whether the list has the tax-exempt column (the two purchase lists).
inline bool hasExemptColumn(DayList list) { return list == DayList::Petty || list == DayList::Credit; }

// One entry of a list as its grid row shows it.
struct ListRow {
  QString party;   // supplier, bank account or customer
  QString amount;  // as typed
  bool exempt = false;
};

class ReportSession {
 public:
  ReportSession(files::SharedState& shared, ui::Dialogs& dialogs);

  // Reads the accounting lists (the default titles and sub-accounts where
  // their files are missing), then chooses the current store and today.
  void open();

  // ---- store and date
  QStringList storeNames() const { return shared_.depts.names; }
  int storeIndex() const { return store_; }  // -1 when none is chosen
  const QString& storeName() const { return storeName_; }
  bool storeChoiceEnabled() const { return !shared_.isChildMachine; }
  // false: the save question was cancelled and the previous store stays.
  bool chooseStore(int index);
  int year() const { return year_; }
  int month() const { return month_; }
  int day() const { return day_; }
  QString caption() const { return caption_; }
  // Moves to another day; false when the save question was cancelled or
  // the date does not exist (nothing changed then).
  bool moveTo(int year, int month, int day);
  int monthDays() const { return monthDays_; }

  // ---- choices above the tabs
  QStringList staffNames() const;
  int weather() const { return weather_; }  // -1: none chosen
  int staff() const { return staff_; }      // -1: none chosen
  void chooseWeather(int index);
  void chooseStaff(int index);

  // ---- the day sheet
  const DaySheet& sheet() const { return sheet_; }
  void typeFigure(int i, const QString& text);
  void typeFixedCost(const QString& text);
  void typeExtraValue(int k, const QString& text);
  void typeReportItemName(int k, const QString& text);
  QString reportItemName(int k) const;
  // 月給日割り日数 typed: taken when it is a whole number of days of 1 or
  // more (false: refused, the divisor stays).
  bool typeDivisorDays(const QString& text);
  QString divisorDaysText() const;
  void typeCount(CashCounts::Sheet sheet, int k, const QString& text);

  // 対前年比 as the day was shown: 前年同月総売上, 前年同月xxxx日までの売上 (with
  // its caption) and 前年同月売上平均.
  const QString& lastYearMonthText() const { return lastYearMonthText_; }
  const QString& lastYearToDayText() const { return lastYearToDayText_; }
  const QString& lastYearToDayCaption() const { return lastYearToDayCaption_; }
  const QString& lastYearAverageText() const { return lastYearAverageText_; }

  // ---- the lists
  // The entries; the grid shows them and one empty entry row after them.
  const std::vector<ListRow>& rows(DayList list) const { return lists_[std::size_t(list)]; }
  bool listFull(DayList list) const { return !dailyListHasRoom(rows(list).size()); }
  // The picker's entries: every supplier then "その他"; the store's four
  // accounts; the customers (sub-accounts under 売掛金).
  QStringList pickerEntries(DayList list) const;
  // The picker entry whose text equals the row's party; -1 for none.
  int pickerIndexOf(DayList list, int row) const;
  // The row is 0-based among the entries; row == rows().size() is the
  // empty entry row, which filling makes an entry. A full list refuses its
  // empty row with a message (false).
  bool choosePick(DayList list, int row, int entry);
  bool typeAmount(DayList list, int row, const QString& text);
  bool setExempt(DayList list, int row, bool exempt);
  void deleteRow(DayList list, int row);
  // 仕入れ合計 of the credit purchases; the share of sales of the purchase
  // lists (対売上 ％).
  const QString& creditTotalText() const { return creditTotal_; }
  const QString& shareText(DayList list) const { return share_[list == DayList::Credit ? 1 : 0]; }
  // The customers were edited elsewhere: the picker reads the sub-accounts again.
  void refreshCustomers();

  // ---- the hourly sales (時間帯別売上): rows 1..24 from the first hour
  int hourlyStartHour() const { return shared_.options.hourlyStartHour; }
  // The first hour typed into its box; a value outside 0..23 is refused
  // and the hour stays (false).
  bool typeHourlyStartHour(const QString& text);
  // The clock hour of grid row 1..24.
  int hourOfHourlyRow(int row) const;
  // The amount typed for the hour of grid row 1..24: its leading number (0
  // without one) goes into the shown day's hour and marks the day edited.
  void typeHourlySales(int row, const QString& text);
  // The row's amount as the grid shows it ("\###,##0") and as its editor
  // starts (plain).
  QString hourlySalesText(int row) const;
  QString hourlySalesPlainText(int row) const;

  // ---- the labour cost of the day (the 勤務 tab), worked out again from
  // the store's attendance month at every showing of a day
  const pay::DayLabourTable& labour() const { return labour_; }
  // Counts the workings-out, so a window redraws the grid only after a new one.
  int labourRun() const { return labourRun_; }
  // 人件費 as plain digits and 構成比 ("18.25%"; empty without sales).
  QString labourCostText() const { return QString::number(labour_.labourCost); }
  QString labourShareText() const;
  // What the staff grid has to say about its figures: attendance rows of one
  // employee counted once, shifts still open, month files that cannot be
  // read; empty when there is nothing to say.
  const QString& labourNote() const { return labourNote_; }
  // Open shifts are counted up to this clock's present moment (the
  // computer's clock unless set).
  void setClock(const files::Clock& clock) { clock_ = &clock; }

  // ---- the customer slips (詳細情報入力)
  // The shown day's record, which the slips window edits in place; null
  // while no store is chosen.
  files::DailyReportDay* slipDay() { return store_ >= 0 ? &record() : nullptr; }
  // The store's menus, read when the store was chosen.
  const files::MenuClassList& menuClasses() const { return menuClasses_; }
  const files::MenuItemList& menuItems() const { return menuItems_; }
  // The slips window has closed. When it changed a slip the day is edited,
  // and two questions offer to carry the slips into the day sheet (組, 名様,
  // 現金売上 with the slips of no payment kind, カード売上, 売掛金合計, each
  // as if typed) and into the hourly sales (hours 0..23 replaced by the
  // settled amounts by entry hour).
  void slipsClosed(bool slipsChanged);

  // ---- saving
  bool changed() const { return changed_ || sheet_.changed(); }
  // The save question on leaving; false when it was cancelled, or when the
  // answer was Yes and the month or hourly file could not be written (the
  // edits stay, and so does the window).
  bool askSave();
  // Copies the screen into the day's record (preHozon).
  void copyScreen();
  // Writes the month and hourly files and posts the day (Hozon); false
  // after a message when a file could not be written.
  bool save();
  // Closing: the save question, then the options file; false keeps the
  // window open.
  bool close();

  // ---- what is loaded
  const files::DailyReportMonth& loadedMonth() const { return month_data_; }
  const files::DailyReportDay* shownDay() const { return month_data_.day(day_); }
  const files::MonthFileLoad& monthLoad() const { return monthLoad_; }
  bool monthDamaged() const { return !damagedMonth_.isEmpty(); }
  const files::HourlySalesMonth& hourlySales() const { return hourly_; }
  const files::EmployeeTable& employees() const { return employees_; }
  int creditClosingDay() const { return creditClosingDay_; }

 private:
  // A file that could not be written: told at once, or kept while the
  // window closes for the question whether to close without saving.
  ui::ClosingFailures closingFailures_;
  void loadStore();
  void loadMonths();
  void computeLabour();
  void showDay();
  void buildLists();
  double carriedCash() const;  // 前日残現金 of the shown day when none is stored
  void listChanged(DayList list, bool shares);
  bool appendEntry(DayList list);
  void writeShownMonth();
  void refreshChangedRunningTotals();
  bool writeMonthFile(bool asked);
  bool writeHourlyFile(bool asked);
  void noteDamage(const files::MonthFileLoad& load, QString& mark);
  void markChanged() {
    if (!showing_) changed_ = dayEdited_ = true;
  }
  files::DailyReportDay& record();

  files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  int store_ = -1;
  QString storeName_;
  int year_ = 0, month_ = 0, day_ = 0;
  int loadedYear_ = 0, loadedMonth_ = 0;  // DailyLoadedYear, DailyLoadedMonth
  QString caption_;
  bool showing_ = false;
  bool changed_ = false;
  bool dayEdited_ = false;  // the shown day itself was edited (changed_ may stand for an earlier day)
  bool opening_ = false;

  files::EmployeeTable employees_;
  files::MenuClassList menuClasses_;
  files::MenuItemList menuItems_;
  int creditClosingDay_ = 31;
  std::vector<int> customerIndex_;  // picker entry -> index in the sub-account list

  files::DailyReportMonth month_data_;
  files::DailyReportMonth inFile_;  // the working month as its file holds it (read or written last)
  files::DailyReportMonth prev_;
  int prevYear_ = 0, prevMonth_ = 0;
  std::array<double, 32> lastYearDaily_{};
  double lastYearMonthSales_ = 0;
  int lastYearSalesDays_ = 0;
  int monthDays_ = 0;
  files::HourlySalesMonth hourly_;
  files::MonthFileLoad monthLoad_;
  bool filesWritten_ = true;  // the last save wrote the month and hourly files
  QString damagedMonth_;   // the month file found damaged; cleared by a save over it
  QString damagedHourly_;

  files::SystemClock systemClock_;
  const files::Clock* clock_ = &systemClock_;
  pay::PayrollDepartment payDept_;  // the store's roster, bands, rounding and forms
  pay::DayLabourTable labour_;
  QString labourNote_;
  int labourRun_ = 0;

  DaySheet sheet_;
  int weather_ = -1, staff_ = -1;
  std::array<std::vector<ListRow>, kDayLists> lists_;
  QString creditTotal_;
  std::array<QString, 2> share_;
  QString lastYearMonthText_, lastYearToDayText_, lastYearToDayCaption_, lastYearAverageText_;
};

}  // namespace kotori::daily
