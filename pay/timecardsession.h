#pragma once
// The timecard window without its widgets: one employee's card of a pay
// period of one department, the cell editor, the pay fields with their live
// sums, handing the card back into the period, the save question, and
// confirming and deleting the month's pay. The window only shows what this
// holds and passes the user's actions on; a test drives it the same way.
//
// Leaving the shown card (another employee, month or department, closing)
// always goes: hand the card back into the period rows, then — when the
// period or the department is left — the save question; a cancelled question
// leaves everything as it was.
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "pay/confirmedpay.h"
#include "pay/paydept.h"
#include "pay/stamphistory.h"
#include "pay/stampexceptions.h"
#include "pay/timecardpay.h"
#include "pay/timecardperiod.h"
#include "ui/closeunsaved.h"
#include "ui/dialogs.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kotori::pay {

// ---- the day grid

// Grid rows 0 and 1 are the headings; period column d is grid row d + 1.
// Columns 0 and 1 hold the date and the weekday, 2..9 the eight stamp cells.
inline constexpr int kCardHeadingRows = 2;
inline constexpr int kFirstStampColumn = 2;
inline constexpr int kLastStampColumn = 9;

// " 6月 1日": the month and the day, each after one blank.
QString cardDateText(const QDate& date);
// The caption of an employee's card of the pay period that ends in
// year/month, naming the months of its first and last days:
// "山田 さんのタイムカード：  2007 年  5 月～ 6 月のタイムカード" for a closing
// day of 20, the one month for the month end (31 or 0) and for a period
// that lies in one month (closing day 30 in March: 3/1 to 3/30).
QString cardCaption(const QString& name, int closingDay, int year, int month);
// 日, 月, 火, 水, 木, 金, 土.
QString cardWeekdayText(const QDate& date);


// The keys the cell editor knows; every other key does nothing.
enum class CardKey { Left, Up, Right, Down, Enter, Backspace };

struct CardCursor {
  int row = kCardHeadingRows;
  int col = kFirstStampColumn;
  bool operator==(const CardCursor&) const = default;
};

// Where an arrow key moves the editing cell: inside rows 2 .. lastRow and
// columns 2..9; at an edge (and for Enter) it stays.
CardCursor movedCursor(CardCursor at, CardKey key, int lastRow);

// The cells an editor text puts into the card, or nothing when the text
// changes no cell. Full-width figures count as their half-width forms
// (typedNumberText: "９３０" is "930"), and commas ("," "，") never reach a
// cell; an empty text leaves
// the cell as it was (a cell cannot be blanked). A number of three or four
// digits typed into an hour cell is a time: "930" is 9 in the hour cell and
// 30 in its minute cell, "1845" is 18 and 45.
//
// What is typed is a time of day, 0:00 to 23:59 (pay/daytimes.h
// isTimeOfDay), as the time clock files it: a shift past midnight is typed
// as the next day's time, 6:00 and not 30:00. An hour cell takes 0..23, a
// minute cell 0..59 (the cell's value as stampCellValue reads it), a time
// typed into an hour cell 0:00..23:59. Any other text is refused, and the
// cells keep what they held before the typing began; a text of digits that
// is no time yet but becomes one as more digits are typed ("18" → "184" →
// "1845") is unfinished: the cells hold what they held until it is one, and
// leaving the cell so is refused as well. This is the one reading of a typed
// stamp, for both timecard forms.
enum class CardTypingOutcome { Accepted, Unfinished, Refused };
struct CardTyping {
  QString editorText;              // the editor's text without commas
  std::optional<QString> cell;     // the current cell's new text
  std::optional<QString> minuteCell;  // the minute cell beside an hour cell, for a time
  CardTypingOutcome outcome = CardTypingOutcome::Accepted;
};
CardTyping cardTyping(const QString& typed, int col);

namespace cardTexts {
// A typed stamp that is no time of day (%1: the text typed). The cell keeps
// what it held.
inline const QString kNoTimeOfDay = QStringLiteral(
    "「%1」は時刻として入力できません。\n"
    "時刻は 0:00～23:59 で入力してください（時は 0～23、分は 0～59）。\n"
    "日付をまたぐ勤務は、翌日の時刻で入力します（30:00 ではなく 6:00）。\n"
    "セルは入力前のままです。");
inline const QString kNoTimeOfDayTitle = QStringLiteral("時刻の入力");
}  // namespace cardTexts

// Tells that a typed text is no time of day (cardTexts::kNoTimeOfDay).
void tellNoTimeOfDay(ui::Dialogs& dialogs, const QString& typed);

// A day's stamp cells and edit marks as they stood when the typing into one
// of its cells began: what the cells go back to while the text typed is no
// time of day.
struct CardTypingStart {
  CardDayCells cells;
  std::array<bool, 8> cardFlags{};  // the card's own edit marks
  std::array<bool, 8> rowFlags{};   // the period row's edited flags
  bool edited = false;              // the card counted as edited
};

// The hidden one-line editor over the card's stamp cells, as both timecard
// forms have it: the cell it stands on, whether it shows, and what was typed
// since it was put there. The session applies what the typing gives.
class CardEditor {
 public:
  // Whether a grid cell is a stamp cell of a day row (rows 2 .. lastRow).
  static bool isStampCell(int gridRow, int gridCol, int lastRow) {
    return gridRow >= kCardHeadingRows && gridRow <= lastRow && gridCol >= kFirstStampColumn &&
           gridCol <= kLastStampColumn;
  }
  const CardCursor& cursor() const { return cursor_; }
  bool shown() const { return shown_; }
  const QString& text() const { return text_; }
  // The text typed is digits that are no time yet (CardTypingOutcome::Unfinished).
  bool unfinished() const {
    return shown_ && !text_.isEmpty() && cardTyping(text_, cursor_.col).outcome == CardTypingOutcome::Unfinished;
  }
  bool isAt(int column, int cell) const {
    return shown_ && cursor_.row == column + 1 && cursor_.col == cell + kFirstStampColumn;
  }
  // Put on a cell with nothing typed.
  void moveTo(int gridRow, int gridCol) {
    cursor_ = {gridRow, gridCol};
    shown_ = true;
    clearText();
  }
  // Taken off the card (another card is shown).
  void hide() {
    shown_ = false;
    clearText();
  }
  void clearText() {
    text_.clear();
    start_.reset();
  }
  // The day's cells when this typing began: kept at its first change, given
  // up when the editor moves, hides or is emptied.
  const CardTypingStart& typingStart(const CardTypingStart& now) {
    if (!start_) start_ = now;
    return *start_;
  }
  // More text typed: what it puts into the cells.
  CardTyping type(const QString& more) {
    CardTyping t = cardTyping(text_ + more, cursor_.col);
    text_ = t.editorText;
    return t;
  }
  // Backspace: the text less its last character, to be typed again into an
  // empty editor; nothing when that empties it (an emptied editor leaves the
  // cell as it was).
  std::optional<QString> backspace() {
    QString t = text_;
    t.chop(1);
    text_.clear();
    if (t.isEmpty()) return std::nullopt;
    return t;
  }

 private:
  CardCursor cursor_;
  bool shown_ = false;
  QString text_;
  std::optional<CardTypingStart> start_;
};

// A press of key on a card: Backspace retypes the editor's text less its
// last character, an arrow moves the editor by clicking the cell it reaches.
template <class Session>
void pressCardEditorKey(Session& session, CardEditor& editor, CardKey key, int lastRow) {
  if (!editor.shown()) return;
  if (key == CardKey::Backspace) {
    if (const std::optional<QString> t = editor.backspace()) session.typeText(*t);
    return;
  }
  const CardCursor moved = movedCursor(editor.cursor(), key, lastRow);
  if (moved != editor.cursor()) session.clickCell(moved.row, moved.col);
}

// The pay fields of a card: group Insurance (健康保険 .. 労働保険), Allowance
// (交通費, 手当て1..3) and Deduction (控除1..4), each k 0..3.
enum class PayField { Insurance, Allowance, Deduction };

// A pay field typed into its box: the text without commas, and its number
// (0 when it has none) stored in the employee's record: insurance as a
// Single, allowances and deductions as their plain text. When figures is
// given (the card shows a confirmed record's own figures) the yen go into
// them too.
struct StoredPayField {
  QString text;
  double number = 0;
};
StoredPayField storePayField(files::EmployeeRecord& employee, PayField group, int k, const QString& typed,
                             ShownPay* figures);
// The leading number of a typed text without commas, 0 when it has none
// (the number a pay box's text stands for).
double typedNumber(const QString& clean);
// The bank account line of a card: bank, branch, account kind and number.
QString cardBankText(const files::EmployeeRecord& employee);

// The roster entry whose pay fields all show "0" instead of the record's
// amounts (an employee kept in the roster under this name after leaving).
inline const QString kDeletedEmployeeName = QStringLiteral("削除者");

namespace historyTexts {
// The question before the history replaces the card (three lines).
inline const QString kCopyQuestion = QStringLiteral(
    "この処理を行うと、現在タイムカードに記載されているデータは全て消去され、履歴にあるデータがタイムカードのデータに移行されます。\n"
    "また、タイムカードに表示されている期間だけが移行されます。\n"
    "本当に移行しますか？");
inline const QString kCopyTitle = QStringLiteral("移行確認");
// Followed by a line with each file.
inline const QString kDamagedLog = QStringLiteral(
    "次の打刻記録のファイルが壊れているため、その月の履歴は表示できません。このファイルは書き換えずにそのまま残します。");
}  // namespace historyTexts

// When a file could not be written on leaving: the files, one a line, follow
// the first text; Yes goes on without them, No stays with the edits.
namespace leaveTexts {
using ui::kGoOnMoving;
using ui::kNotSaved;
}  // namespace leaveTexts

// ---- the session

class TimecardSession {
 public:
  struct Setup {
    files::DataFolder folder;
    QStringList deptNames;
    // The department list with the pay-item captions (the shared one). The
    // session reads misena.dat again when it opens; when that file is
    // missing this list is used, and when this list is empty too, one is
    // made from deptNames (and never written).
    files::DeptList depts;
    int deptIndex = 0;
    int selectedEmployee = 0;       // roster index shown when the window opens
    QDate today;
    bool childMachine = false;
    std::int16_t timeRounding = 0;  // the shared TimeRounding
    const WithholdingTables* tables = nullptr;  // installed() when null
  };

  TimecardSession(Setup setup, ui::Dialogs& dialogs);

  // Loads the department at Setup::deptIndex and fixes the pay month from
  // today and its closing day. The department list is read again: a damaged
  // one is named, unless deptListNamed says the window named it already.
  void open(bool deptListNamed = false);

  // ---- where the window stands
  const QStringList& deptNames() const { return depts_.names; }
  // The department list as edited here (the captions), for the shared state.
  const files::DeptList& deptList() const { return depts_; }
  int deptIndex() const { return deptIndex_; }
  bool deptListEnabled() const { return !setup_.childMachine; }
  QStringList employeeNames() const;
  int currentEmployee() const { return current_; }  // roster index, -1 none
  int selectedEmployee() const { return selected_; }
  const files::EmployeeRecord* shownEmployee() const;
  int year() const { return year_; }
  int month() const { return month_; }
  QString caption() const;  // empty before an employee is shown
  const PayDepartment& department() const { return dept_; }
  const TimecardPeriod& period() const { return period_; }
  std::int16_t timeRounding() const { return dept_.timecard.timeRounding; }
  bool gridEdited() const { return gridEdited_; }
  bool attendanceChanged() const { return attendanceChanged_; }
  bool showingConfirmed() const { return showingConfirmed_; }

  // ---- moving
  // false: the save question was cancelled and nothing changed.
  bool chooseDepartment(int index);
  void chooseEmployee(int index);
  bool previousMonth();
  bool nextMonth();
  // Closing: writes misena.dat (the captions) and tcdt.dat (the rounding),
  // hands the card back and asks the save question; false keeps the window
  // open. A file that could not be written is named, and the window closes
  // without it only when the user says so.
  bool close();
  // The employee-number search: the first period row whose employee has
  // exactly this number is shown; -1 in currentEmployee's place when none.
  // Returns the roster index chosen, or -1.
  int searchNumber(const QString& number);

  // ---- the card
  int dayCount() const { return period_.columnCount(); }
  int lastGridRow() const { return kCardHeadingRows + dayCount() - 1; }
  QDate dayDate(int column) const;  // period column 1..n
  bool dayIsHoliday(int column) const;
  // The stamp cell of a period column (1..n) and a cell 0..7.
  QString cellText(int column, int cell) const;
  bool cellEdited(int column, int cell) const;
  bool hasCard() const { return current_ >= 0; }
  bool hasPeriodRow() const { return periodRow_ >= 0; }
  // The colour of a stamp cell (0xRRGGBB): orange when typed, light yellow
  // under the editor, else by the day's stamps of the last calculation.
  std::uint32_t cellColour(int column, int cell) const;
  // The stamps a day of the card lacks as the grid stands (a confirmed
  // card's own stamps too): such a day shows light red and is named before
  // 給料の確定.
  MissingStamps dayMissing(int column) const;
  // Every such day of the card.
  std::vector<StampException> cardExceptions() const;
  const CardCursor& cursor() const { return editor_.cursor(); }

  // ---- the cell editor (a hidden one-line editor whose text goes into the
  // current cell at every change)
  void clickCell(int gridRow, int gridCol);
  void typeText(const QString& text);  // appends to the editor's text
  void pressKey(CardKey key);
  const QString& editorText() const { return editor_.text(); }

  // ---- pay
  // 再計算: the pay of the card's cells as they stand.
  void recompute();
  const ShownPay& shownPay() const { return shown_; }
  // What the prints show: a confirmed card's own record, whatever was
  // typed or recomputed on it since; else the pay shown.
  const ShownPay& printedPay() const { return showingConfirmed_ ? confirmedShown_ : shown_; }
  PayTexts payTexts() const { return payTextsOf(shown_); }
  const QString& wageUnit() const { return wageUnit_; }
  QStringList wageHistory() const;
  QString bankText() const;

  // The eleven pay-item captions of the department shown (手当て1..3,
  // 控除1..4, 健康保険, 年金, 年金基金, 労働保険 by default). A caption is
  // stored as typed, commas included, and reaches misena.dat when the
  // window closes.
  QString payItemName(int k) const;
  void setPayItemName(int k, const QString& text);

  // The stamp history of the employee shown (refreshed with every employee
  // shown, also a confirmed one).
  const StampHistory& history() const { return history_; }
  // 移行: after the question 移行確認 (OK), the logged stamps of the period
  // replace every stamp cell of the card, without edited marks; the pay
  // waits for 再計算. A confirmed card is not changed. Returns whether the
  // card's cells were replaced.
  bool copyHistory();

  // The pay fields: group 0 insurance, 1 transport and allowances, 2
  // deductions; k 0..3. The text loses its commas; the number goes into the
  // employee's record and the sums follow at once. Returns the cleaned text.
  using Field = PayField;
  QString setAmountField(Field group, int k, const QString& text);
  QString amountFieldText(Field group, int k) const;
  QString setDependants(const QString& text);
  void setTaxColumnKou(bool kou);
  void setTimeRounding(int mode);
  QString dependantsText() const;
  bool taxColumnKou() const;

  // 給料の確定 and 確定データの削除; afterwards the employee is shown anew.
  ConfirmOutcome confirm();
  ConfirmOutcome deleteConfirmed();

  // ---- printing the card
  // First step of every print: the card handed back into the period (the
  // employee file written when a pay field changed). False when the
  // employee file could not be written; a message has named it.
  bool handBackForPrint();
  // After the pay slip is printed: the question "このデータを確定給料に保存しますか"
  // and, on Yes, confirming the shown pay as 給料の確定 does. The window goes
  // on showing what it showed.
  ConfirmOutcome confirmAfterPrint();

  // The card's days as the pay engine splits them (実労 and 休憩 of every
  // period day, day 1 at [0]), the grid's cells as they stand. Computed
  // apart from the window's pay: the shown pay, the days worked and the
  // transport stay what the last calculation made them.
  std::vector<DayWorkAndBreak> cardDayTimes() const;

  // The employee file could not be written at the last hand-back.
  const QString& lastWriteProblem() const { return writeProblem_; }
  // Whether misena.dat will be written at the close (it was read whole, or
  // is missing; a damaged one is left alone).
  bool writesDeptList() const { return deptListWritable_; }

 private:
  void loadDepartment(bool keepEmployee);
  void showEmployee();
  void fillCardFromRow();
  void calculate(std::vector<PeriodDay> days);
  void recomputeTotals();
  void confirmedTotals();
  bool handBack();  // false: the employee file could not be written (named in writeProblem_)
  // false: stay. closing: a month that cannot be written may be left unsaved.
  bool askSave(bool closing);
  void handBackAndTell();  // a failed write of the employee file is named
  bool goOnWithout(const QStringList& files, const QString& question);
  void readDeptList();
  void refreshHistory();
  files::EmployeeRecord amountsEmployee() const;
  bool leavePeriod(bool closing = false, const QStringList& notSaved = {});
  bool changeMonth(int delta);
  std::vector<PeriodDay> cardDays() const;
  files::EmployeeRecord* employee();

  Setup setup_;
  files::DeptList depts_;
  bool deptListWritable_ = false;
  bool deptListNamed_ = false;  // a damaged misena.dat was named in this open
  bool deptListChanged_ = false;
  bool madeFromNames_ = false;  // the list was made from Setup::deptNames
  StampHistory history_;
  QSet<QString> reportedLogs_;
  // The twelve pay fields of a 削除者 entry, which show "0" whatever the
  // record holds (insurance, allowances, deductions).
  bool zeroedFields_ = false;
  double shownDependants_ = 0;  // 扶養家族 and 甲申告 of a confirmed card as shown
  bool shownKou_ = false;
  std::array<std::array<QString, 4>, 3> zeroFieldTexts_;
  ui::Dialogs& dialogs_;
  const WithholdingTables& tables_;
  bool firstOpen_ = true;
  int deptIndex_ = -1;
  int year_ = 0, month_ = 0;
  PayDepartment dept_;
  TimecardPeriod period_;
  // Column k's stamps as the card shows them, a 0:00 press told by the log.
  DayStamps cardDayStamps(int column) const;
  ConfirmedPayBook book_;
  int current_ = -1;
  int selected_ = 0;
  int periodRow_ = -1;
  std::vector<CardDayCells> cells_;
  std::vector<std::array<bool, 8>> edited_;  // for a card without a period row
  std::vector<int> stampCounts_;
  bool gridEdited_ = false;
  bool attendanceChanged_ = false;
  bool showingConfirmed_ = false;
  CardEditor editor_;
  std::vector<PeriodDay> lastDays_;  // what the last calculation ran on
  std::optional<TimecardPay> pay_;
  ShownPay shown_;
  ShownPay confirmedShown_;  // the confirmed record as it was shown
  QString wageUnit_;
  QString writeProblem_;
  files::EmployeeTable savedRoster_;  // the roster as last read or written
};

// What the window shows of a calculation, as a confirmed record would keep it.
ShownPay shownPayOf(const TimecardPay& pay, const std::vector<CardDayCells>& cells,
                    const files::EmployeeRecord& employee);

}  // namespace kotori::pay
