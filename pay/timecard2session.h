#pragma once
// The second timecard form without its widgets: the pay period that the
// shift schedule has loaded, one row of it at a time. Its list holds one
// entry per period row ("削除者" for a row whose employee is no longer in the
// roster); an entry shows the day grid of its stamps, its pay by the one pay
// engine without automatic breaks, overtime or wage text, the pay fields of
// the employee record, the withholding tax and net pay, and the month's
// confirmed pay when there is a record.
//
// The form works on the schedule's own tables: stamp corrections go into the
// period rows (never into a month file: the schedule saves them after its
// own question, which attendanceChanged() asks for), pay-field changes into
// the employee table (the schedule writes meibo.dat afterwards). The form
// itself writes tcdt.dat when it closes and kkd<y><m>.dat when pay is
// confirmed or deleted.
//
// What the schedule hands over when its button opens the form:
//   Setup::dept       the department as loadPayDepartment read it (bands,
//                     closing day, pay day, tcdt.dat; its roster is not used)
//   Setup::workYear/workMonth  the month in which the loaded period ends
//   Setup::currentRow the schedule's current row (CurrentEmployee)
//   Setup::timeRounding the shared stamp rounding
//   the loaded period (its rows are the entries) and the employee table.
// After close() it takes back attendanceChanged(), timeRounding(),
// currentEntry() and, when employeesChanged(), writes the employee table.
#include "files/datafolder.h"
#include "files/employees.h"
#include "pay/confirmedpay.h"
#include "pay/daytimes.h"
#include "pay/paydept.h"
#include "pay/timecardpay.h"
#include "pay/timecardperiod.h"
#include "pay/timecardsession.h"  // the day grid's cursor and keys
#include "ui/dialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::pay {

namespace timecard2Texts {
// The entry of a period row whose employee is not in the roster.
inline const QString kNoEmployeeEntry = QStringLiteral("削除者");
// The window's caption until an employee is shown.
inline const QString kFirstCaption = QStringLiteral("Form1");
}  // namespace timecard2Texts

// The result labels of the form as texts.
struct Timecard2Figures {
  std::array<QString, 7> bandHours;     // the five bands, 休日手当て対象, 土曜手当て対象 (" 8: 30")
  std::array<QString, 7> bandAmounts;   // yen, plain digits
  std::array<QString, 7> outingHours;   // 外出
  QString workingHours;                 // 労働時間: the five bands
  QString daysWorked;                   // 出勤日数
  QString totalWage;                    // 合計
  QString wageUnit;                     // "円", "円(月給)", "円(日給)"
  // By the labels' own numbers: [1] 保険等合計, [2] 手当て合計, [3] 控除合計,
  // [4] 支給額合計, [5] 課税対象額, [6] 所得税, [7] 差し引き支給額 ([0] unused).
  // 所得税 and 差し引き支給額 are empty when the tax table gives no figure.
  std::array<QString, 8> totals;
};

// The default captions of the department's pay items 0..10 (手当て1 ..
// 労働保険), as the department list fills in an empty name.
std::array<QString, 11> defaultSlipItemNames();

class Timecard2Session {
 public:
  struct Setup {
    files::DataFolder folder;
    PayDepartment dept;
    int workYear = 0;
    int workMonth = 0;
    int currentRow = 0;
    std::int16_t timeRounding = 0;
    const WithholdingTables* tables = nullptr;  // installed() when null
    // The current department's pay-item names 0..10 as the department list
    // holds them (the pay slips print them, whichever employee is shown).
    std::array<QString, 11> payItemNames = defaultSlipItemNames();
    // Today, for a shift still open (invalid: the computer's date).
    QDate today;
  };

  Timecard2Session(Setup setup, TimecardPeriod& period, files::EmployeeTable& employees, ui::Dialogs& dialogs);

  // Reads the month's confirmed pay, lists the entries and shows the entry
  // of Setup::currentRow (nothing when it names no entry or the roster is
  // empty).
  void open();

  // ---- the list
  int entryCount() const { return static_cast<int>(entryEmployees_.size()); }
  QStringList entryNames() const;
  // The index in the employee table of an entry's employee; -1 for "削除者".
  int employeeOfEntry(int entry) const;
  int currentEntry() const { return current_; }    // CurrentEmployee
  int selectedEntry() const { return selected_; }  // the list's selection; -1 none
  int shownEntry() const { return shown_; }        // whose card is on display; -1 none
  // Choosing an entry: the card shown is handed back into its period row,
  // then the entry is shown ("削除者" shows nothing and leaves the display).
  void chooseEntry(int entry);
  // The employee-number search: the first entry whose employee has exactly
  // this number is chosen; without one the list loses its selection and the
  // display stays. Returns the entry chosen or -1.
  int searchNumber(const QString& number);

  QString caption() const;
  // The department's name of band k (0..4) for the result rows.
  QString bandName(int k) const;
  bool showingConfirmed() const { return showingConfirmed_; }
  // The card on display belongs to the entry chosen (not a "削除者" one).
  bool hasCard() const { return shown_ >= 0 && shown_ == current_; }

  // ---- what the outputs read
  const files::DataFolder& dataFolder() const { return setup_.folder; }
  int workYear() const { return setup_.workYear; }
  int workMonth() const { return setup_.workMonth; }
  const QString& deptName() const { return dept_.dept; }
  const std::array<QString, 11>& payItemNames() const { return setup_.payItemNames; }
  // The employee of the card on display; null when none is shown.
  const files::EmployeeRecord* shownEmployee() const { return hasCard() ? employeeOf(shown_) : nullptr; }
  // The outputs run only for an entry chosen in the list whose employee is
  // shown: not after a search that found no one, not for "削除者".
  bool canOutput() const { return selected_ >= 0 && hasCard(); }
  // Each day of the card as the form's calculation splits it (実労 and
  // 休憩 of the five bands, day 1 at [0]), the grid's cells as they stand;
  // computed apart from the form's own figures, which stay as they are.
  std::vector<DayWorkAndBreak> cardDayTimes() const;

  // ---- the day grid: rows 0 and 1 are the headings, period column d is row d + 1
  int dayCount() const { return static_cast<int>(cells_.size()); }
  int lastGridRow() const { return kCardHeadingRows + dayCount() - 1; }
  QDate dayDate(int column) const;
  bool dayIsHoliday(int column) const;
  QString cellText(int column, int cell) const;  // cell 0..7
  // 0xRRGGBB: yellow under the editor, light red on a day whose stamps do
  // not pair (a confirmed record's too), else by the day's stamps of the
  // last calculation (white before one and on a confirmed record).
  std::uint32_t cellColour(int column, int cell) const;
  // The stamps a day lacks as the grid stands; every such day of the card.
  MissingStamps dayMissing(int column) const;
  std::vector<StampException> cardExceptions() const;
  const CardCursor& cursor() const { return editor_.cursor(); }
  bool cursorShown() const { return editor_.shown(); }
  void clickCell(int gridRow, int gridCol);
  void typeText(const QString& text);  // the hidden editor's text grows by text
  void pressKey(CardKey key);
  const QString& editorText() const { return editor_.text(); }

  // ---- pay
  void recompute();  // 再計算
  const ShownPay& shownPay() const { return pay_; }
  Timecard2Figures figures() const;
  QStringList wageHistory() const;  // " 2006年 4月 1日～ 850円", the latest entry first
  QString bankText() const;

  // The pay fields; the text loses its commas, the number goes into the
  // employee record and the totals follow.
  using Field = TimecardSession::Field;
  QString amountFieldText(Field group, int k) const;
  QString setAmountField(Field group, int k, const QString& text);
  QString dependantsText() const;
  bool taxColumnKou() const;
  QString setDependants(const QString& text);
  void setTaxColumnKou(bool kou);
  std::int16_t timeRounding() const { return dept_.timecard.timeRounding; }
  void setTimeRounding(int mode);

  // 給料の確定 and 確定データの削除 of the entry chosen; the display stays.
  ConfirmOutcome confirm();
  ConfirmOutcome deleteConfirmed();
  // After a pay slip has been printed: "このデータを確定給料に保存しますか"
  // (保存確認, Yes the default) and on Yes 給料の確定. A failed save says so
  // in its own message and leaves the month as its file holds it.
  ConfirmOutcome confirmAfterPrint();

  // The card on display into its period row (stamps and open shift); a
  // confirmed record's card and a "削除者" entry are never handed back.
  void handBack();

  // Closing: tcdt.dat with the rounding, the card handed back, and whether
  // the schedule's period changed. Never refused.
  void close();
  bool attendanceChanged() const { return attendanceChanged_; }
  bool employeesChanged() const;

 private:
  const files::EmployeeRecord* employeeOf(int entry) const;
  files::EmployeeRecord* currentEmployee();
  void show(int entry);
  void calculate();
  void retotal();
  files::EmployeeRecord payEmployee() const;  // the record with the fields and tax settings as shown
  std::vector<PeriodDay> cardDays() const;
  void takeGridStampsIntoPay();

  Setup setup_;
  TimecardPeriod& period_;
  // Column k's stamps as the card shows them, a 0:00 press told by the log.
  DayStamps cardDayStamps(int column) const;
  files::EmployeeTable& employees_;
  files::EmployeeTable employeesAtOpen_;
  ui::Dialogs& dialogs_;
  const WithholdingTables& tables_;
  PayDepartment dept_;
  ConfirmedPayBook book_;
  std::vector<int> entryEmployees_;   // per entry: the employee index, -1 none
  std::vector<bool> editedRows_;      // per entry: its stamps were corrected
  bool listFilling_ = false;
  int current_ = -1;
  int selected_ = -1;
  int shown_ = -1;
  QString caption_;
  bool showingConfirmed_ = false;
  bool recordFigures_ = false;        // the figures on display are the record's own
  std::vector<CardDayCells> cells_;
  std::vector<int> stampCounts_;
  std::vector<PeriodDay> lastDays_;   // what the last calculation ran on
  std::array<std::array<QString, 4>, 3> boxes_;
  double dependants_ = 0;
  bool kou_ = false;
  ShownPay pay_;
  QString wageUnit_ = QStringLiteral("円");
  CardEditor editor_;
  bool attendanceChanged_ = false;
};

}  // namespace kotori::pay
