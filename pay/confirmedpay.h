#pragma once
// Confirming, showing and deleting an employee's confirmed pay of a pay month
// (給料の確定, 確定データの削除), for the timecard window.
//
// The window loads the department's month table (ConfirmedPayBook::load)
// whenever the department or the pay month is chosen. Showing an employee
// with a record shows the record instead of calculating (confirmedRecordToShow,
// then confirmedView); confirming stores what the window shows (confirmPay);
// deleting removes the record (deleteConfirmedPay). Confirming and deleting
// write the whole table at once; neither changes what the window shows.
#include "files/confirmedpay.h"
#include "files/employees.h"
#include "pay/paytexts.h"  // hoursText
#include "pay/stampexceptions.h"
#include "pay/withholding.h"
#include "ui/dialogs.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::pay {

// The texts of the pay month's questions and messages.
namespace confirmTexts {
inline const QString kOverwriteQuestion = QStringLiteral("既に確定給料データがあります。上書きしますか");
inline const QString kOverwriteTitle = QStringLiteral("上書き確認");
inline const QString kConfirmed = QStringLiteral("確定データを作成しました");
inline const QString kDeleteQuestion = QStringLiteral("本当に削除しますか？");
inline const QString kDeleteTitle = QStringLiteral("確定データ削除");
inline const QString kDeleted = QStringLiteral("確定データを削除しました");
inline const QString kShowsConfirmed = QStringLiteral(
    "給料確定データがあるので、そちらを表示します。タイムカード以外の変更は可能です。"
    "タイムカードのデータを修正するには一度確定データを削除してください。");
inline const QString kPrintQuestion = QStringLiteral("このデータを確定給料に保存しますか");
inline const QString kPrintQuestionTitle = QStringLiteral("保存確認");
}  // namespace confirmTexts

// What the timecard shows of one employee's pay: the figures of the last
// calculation, or those of the confirmed record it shows. Confirming stores
// exactly these, so a shown record is stored with its own hours.
struct ShownPay {
  int daysWorked = 0;                     // 出勤日数
  std::array<float, 7> bandHours{};       // days: the five bands, holiday, Saturday
  float overtimeHours = 0;                // days
  std::array<float, 7> outingHours{};     // days, as bandHours
  std::array<std::int64_t, 7> bandAmounts{};  // yen, as bandHours
  std::int64_t overtimePay = 0;           // 残業手当
  std::int64_t totalWage = 0;             // 合計
  std::array<std::int64_t, 4> allowanceAmounts{};  // 交通費 as entered, 手当て1..3
  std::int64_t allowanceTotal = 0;        // 手当て合計
  std::int64_t grossPay = 0;              // 支給額合計
  std::array<std::int64_t, 4> insuranceAmounts{};
  std::int64_t insuranceTotal = 0;        // 保険等合計
  std::int64_t taxableAmount = 0;         // 課税対象額
  std::optional<std::int64_t> incomeTax;  // 所得税; none when the tax table is missing or damaged
  std::array<std::int64_t, 4> deductionAmounts{};
  std::int64_t deductionTotal = 0;        // 控除合計
  std::optional<std::int64_t> netPay;     // 差し引き支給額
  QString taxProblem;                     // why there is no tax figure
  // The stamp cells of each period day (day 1 at [0], at most 31 days):
  // 出勤 hour, minute, 外出 hour, minute, 再入 hour, minute, 退出 hour, minute.
  std::vector<std::array<std::int16_t, 8>> stamps;
  QString wageText;                       // the wage in force, " 時給 ¥1,000"
  // The days of these stamps that do not pair (the window fills them from
  // its period): 給料の確定 names them and asks first.
  std::vector<StampException> exceptions;

  // 労働時間: the five bands (holiday, Saturday and overtime hours lie in them).
  float workingHours() const;
};

// The shortest plain text of a number (no exponent, no separators).
QString plainAmount(double value);

// The window's texts for shown pay.
struct PayTexts {
  std::array<QString, 8> bandHours;     // the five bands, 休日手当て対象, 土曜手当て対象, 残業
  std::array<QString, 7> bandAmounts;
  std::array<QString, 7> outingHours;   // 外出
  QString workingHours;                 // 労働時間
  QString daysWorked;                   // 出勤日数
  QString totalWage;                    // 合計
  // 残業手当, 保険等合計, 手当て合計, 控除合計, 支給額合計, 課税対象額, 所得税,
  // 差し引き支給額; 所得税 and 差し引き支給額 are empty without a tax figure.
  std::array<QString, 8> totals;
  std::array<QString, 4> allowances;    // 交通費 and the three allowances
  std::array<QString, 4> insurance;
  std::array<QString, 4> deductions;
  std::vector<std::array<QString, 8>> stamps;  // every cell of every period day; 0 shows "0"
};
PayTexts payTextsOf(const ShownPay& pay);

// The figures of a confirmed record as shown pay (amounts to whole yen).
// periodDays is the number of days of the pay period (at most 31).
ShownPay shownPayOf(const files::ConfirmedPayRecord& record, int periodDays);

// What the window shows for a confirmed record.
struct ConfirmedView {
  ShownPay pay;
  PayTexts texts;
  QString dependants;      // 扶養家族, the record's
  bool taxColumnKou = false;  // 甲申告, the record's
  QStringList wageHistory;    // the employee's wage history, the latest entry first
};
ConfirmedView confirmedView(const files::ConfirmedPayRecord& record, const files::EmployeeRecord& employee,
                            int periodDays);

// A department's confirmed pay of one pay month, as the window loaded it.
class ConfirmedPayBook {
 public:
  // Loads the month. A missing file is an empty month; a file that exists but
  // cannot be read is named in a message, shows what could be read, and is
  // never written by confirming or deleting.
  void load(const files::DataFolder& folder, const QString& deptName, int year, int month, ui::Dialogs& dialogs);
  // The same from a path already built (the caller checked the name).
  void loadPath(const QString& path, ui::Dialogs& dialogs);

  const files::ConfirmedPayMonth& month() const { return month_; }
  const QString& path() const { return path_; }
  const files::ReadResult& readResult() const { return read_; }
  // Whether confirming and deleting may write the file.
  bool writable() const;

  // The employee's record (the last with the ID).
  std::optional<int> indexOf(std::int32_t employeeId) const { return month_.indexOf(employeeId); }

  // Writes changed as the month's file and, when that worked, takes it as
  // the table. A failed write keeps the old file and the table and says so.
  bool store(files::ConfirmedPayMonth changed, ui::Dialogs& dialogs);

 private:
  files::ConfirmedPayMonth month_;
  QString path_;
  files::ReadResult read_ = files::ReadResult::missing();
};

enum class ConfirmOutcome {
  Done,          // written, and the closing message shown
  NoEmployee,    // no employee shown: nothing happens
  Declined,      // the user answered No
  NoRecord,      // deleting: the employee has no record; nothing written, no message
  Refused,       // a message said why nothing was stored (damaged file, full month, no tax figure)
  WriteFailed    // the file could not be written; the old file and the table stay as they were
};

// What confirming stores besides the figures every timecard shows.
enum class ConfirmScope {
  Full,                        // also the overtime (time, pay) and the wage text
  WithoutOvertimeAndWageText   // the second timecard form: a record overwritten keeps those as they were
};

// 給料の確定: stores the shown pay as the employee's record and writes the
// month. Days whose stamps do not pair are named first and いいえ (the
// default) stores nothing; then an employee with a record is asked whether
// to overwrite it (the record keeps its place). employee is null when none
// is shown.
ConfirmOutcome confirmPay(ConfirmedPayBook& book, const files::EmployeeRecord* employee, const ShownPay& pay,
                          ui::Dialogs& dialogs, ConfirmScope scope = ConfirmScope::Full);

// The totals of shown pay after one of its amounts changed, from its own
// wage total and days worked (a confirmed record on display): 手当て合計
// (the transport per day × the days worked for 時給 and 日給), 保険等合計,
// 控除合計, 支給額合計, 課税対象額, 所得税 and 差し引き支給額.
void retotalShownPay(ShownPay& pay, files::PayKind payKind, std::int16_t taxColumnKou, double dependants,
                     bool noIncomeTax, const QDate& payDate, const WithholdingTables& tables);

// After the statement is printed: asks "このデータを確定給料に保存しますか"
// (保存確認) and on Yes confirms as confirmPay does.
ConfirmOutcome confirmAfterPrinting(ConfirmedPayBook& book, const files::EmployeeRecord* employee,
                                    const ShownPay& pay, ui::Dialogs& dialogs,
                                    ConfirmScope scope = ConfirmScope::Full);

// 確定データの削除 (nothing when no employee is shown): asks, then removes the employee's record (the later records
// move up) and writes the month.
ConfirmOutcome deleteConfirmedPay(ConfirmedPayBook& book, const files::EmployeeRecord* employee,
                                  ui::Dialogs& dialogs);

// Showing an employee: the index of the confirmed record to show instead of a
// calculation, after the notice that says so; nullopt: calculate as usual.
std::optional<int> confirmedRecordToShow(const ConfirmedPayBook& book, const files::EmployeeRecord& employee,
                                         ui::Dialogs& dialogs);

}  // namespace kotori::pay
