#pragma once
// The rules of the employee window that need no window: how typed amounts,
// dependants and break times become stored values, the wage-history list,
// the zodiac from the birth year, the three-state transfer marks, the
// weekday and employment-form lists, the defaults of a new employee and the
// search. The window (masters/gui/frmpers) puts its controls over these.
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/workkinds.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kotori::masters {

// ---- Texts of the window -------------------------------------------------

namespace persTexts {
inline const QString kBlankName = QStringLiteral("氏名欄が空白のままではデータは保存されません");
inline const QString kNoWage = QStringLiteral("時給が入力されていません");
inline const QString kWageNotPlain =
    QStringLiteral("時給は円単位の数字だけで入力してください（例：1200）。1円から999999円までです。");
inline const QString kWageDateInvalid = QStringLiteral("日付が正しくありません");
inline const QString kWageHistoryFull = QStringLiteral("これ以上時給の履歴を登録できません。");
inline const QString kDepartmentFull = QStringLiteral("これ以上登録できません。この部署の従業員は1001人までです。");
inline const QString kNotFound = QStringLiteral("データが見つかりません");
// The stored photo cannot be shown; a chosen file is no picture.
inline const QString kPhotoNotFound = QStringLiteral("画像ファイルが見つかりません");
inline const QString kNoPicture = QStringLiteral("このファイルは画像として読み込めません");
inline const QString kSearchTitle = QStringLiteral("名簿検索");
inline const QString kSearchByName = QStringLiteral("名前を入力してください。");
inline const QString kSearchByNumber = QStringLiteral("社員番号を入力してください。");
// The schedule asked for an employee that the department does not hold.
inline const QString kUnknownEmployee =
    QStringLiteral("その従業員のデータは名簿にありません。新しい従業員として登録しますか？");
inline const QString kUnknownEmployeeTitle = QStringLiteral("確認");
inline const QString kUnwritable = QStringLiteral("次のファイルを書き込めません。\n%1");
inline const QString kKeptDamaged = QStringLiteral(
    "次のファイルは読み込めなかったため、書き換えずにそのまま残してあります。入力した内容はこのファイルには保存されません。\n%1");
}  // namespace persTexts

// The fixed lists of the window, in list order (the stored value is the
// position).
const QStringList& zodiacNames();   // ねずみ .. いのしし
const QStringList& commuteModes();  // 車, 電車・バス等, 送迎, その他
const QStringList& birthEras();     // 昭和, 平成
const QStringList& accountTypes();  // 普通, 当座, 貯蓄, その他

// The position of an account type among accountTypes(); -1 for any other
// text, the empty one included.
int accountTypePosition(const QString& text);

// ---- Names ---------------------------------------------------------------

// A name that the employee list drops when it saves: empty, or one to five
// half-width spaces only, or one to five ideographic spaces only. Six or more
// spaces, or the two kinds mixed, are a name.
bool isBlankName(const QString& name);

// ---- Numbers as the window shows and stores them --------------------------

// The shortest plain decimal text that reads back as value: no exponent, no
// separators, no trailing zeros ("850", "1000.5", "0", "-3").
QString plainNumber(double value);
QString plainSingle(float value);

// An allowance or deduction box: the leading number of the typed text (commas
// removed, blanks ignored, 0 when there is none) as its plain text. "1,200" and
// "1200円" give "1200", "abc" and "" give "0".
QString amountText(const QString& typed);

// An insurance box: the leading number as a Single; shown only when above 0.
float insuranceAmount(const QString& typed);
QString insuranceText(float stored);

// 扶養家族: the leading number, at most 7. When the box held more, the box is
// set to "7" (capped).
struct DependantsEntry {
  double value = 0;
  bool capped = false;
};
inline constexpr double kMaxDependants = 7;
DependantsEntry dependantsEntry(const QString& typed);

// ---- Wage history ----------------------------------------------------------

// One line of the wage-history list: 2007年4月1日～850円.
QString wageLine(const files::WageEntry& entry);
// The whole list, newest first: line i shows entry count - 1 - i.
QStringList wageLines(const files::EmployeeRecord& e);
// The entry a list line shows; nothing for a line outside the list.
std::optional<int> wageEntryOfLine(const files::EmployeeRecord& e, int line);

// 追加: the rate typed (its leading number) from the date of the group.
enum class WageAdd { Added, NoRate, NotPlain, InvalidDate, Full };
struct WageAddResult {
  WageAdd status = WageAdd::Added;
  int index = -1;  // where the entry went, for Added
  // The message for the user; empty for Added.
  QString message() const;
};
// The rate must be a plain number of yen: digits with an optional decimal
// part, blanks and commas ignored, an optional trailing 円, from 1 to
// kMaxHourlyWage. A text without a leading number (or 0) is NoRate; any
// other text ("12a", "1200円x", "-5", "12001100") is NotPlain.
// The date must be a calendar date (years 100 to 9999).
inline constexpr double kMaxHourlyWage = 999999;
WageAdd checkWageRate(const QString& rateText, float* rate = nullptr);
WageAddResult addWage(files::EmployeeRecord& e, int year, int month, int day, const QString& rateText);

// 選択した時給の削除 on a line of the list. False when the line shows no entry.
bool removeWageLine(files::EmployeeRecord& e, int line);

// ---- Breaks ----------------------------------------------------------------

// A break time from its hour and minute boxes: (H + M / 60) / 24, each box's
// leading number rounded half to even, an empty box 0.
double breakTime(const QString& hourText, const QString& minuteText);
// The hour and minute a stored break time shows (the time of day, to the
// nearest minute).
std::pair<int, int> breakHourMinute(double stored);

// ---- Zodiac ------------------------------------------------------------------

// The zodiac position for the era list's position (0 昭和, 1 平成, anything
// else none) and the birth-year box: the year's remainder by 12 plus 1 for 昭和
// or 4 for 平成, less 12 above 11; 0 without an era. 昭和1 gives 2, 昭和45 10,
// 平成1 5, 平成8 0, 平成19 11.
int zodiacFor(int eraPosition, const QString& birthYearText);

// ---- Transfer marks ----------------------------------------------------------

// 新規振込み者 is checked for state 0 (the first transfer is still to come);
// checking stores 0, unchecking 1.
inline bool firstTransferChecked(std::int16_t state) { return state == 0; }
inline std::int16_t firstTransferState(bool checked) { return checked ? 0 : 1; }

// 指定口座変更 shows the stored state: 0 unchecked, 1 checked, 2 (in a written
// transfer file) grey. A click gives only checked or unchecked: grey and
// unchecked become checked, checked becomes unchecked. Checked stores 1,
// unchecked 0.
enum class TriState { Unchecked, Checked, Grey };
TriState accountChangedShown(std::int16_t state);
inline std::int16_t accountChangedState(bool checked) { return checked ? 1 : 0; }
TriState clickedState(TriState shown);

// ---- Weekday and employment-form lists ----------------------------------------

// A weekday list: 出勤不可 first, then the names of the work kinds.
QStringList weekdayEntries(const files::WorkKindList& kinds);
// The position a stored weekday kind shows: 0 for 9999, k + 1 for the k-th
// work kind with that ID, -1 (no choice) for anything else, 0 included.
int weekdayPosition(std::int16_t stored, const files::WorkKindList& kinds);
// What a position stores: 9999 for 0, the kind's ID for k + 1, 0 for no
// choice (or an ID that does not fit the field).
std::int16_t weekdayKindAt(int position, const files::WorkKindList& kinds);

// The employment-form list: name, " (", abbreviation, ")".
QStringList employmentFormEntries(const files::EmploymentFormList& forms);
// The line of the form with that ID; -1 when none has it.
int employmentFormPosition(std::int32_t id, const files::EmploymentFormList& forms);

// ---- A new employee ------------------------------------------------------------

// The values a new employee starts with (its ID is issued separately): ホステス
// 式課税 on, 振込み, first transfer to come, hire date today, birth date 平成 1
// with this month and today's day, the wage-history date today, 平成 and へび;
// everything else empty or 0.
void prepareNewEmployee(files::EmployeeRecord& e, const QDate& today);

// ---- Search ----------------------------------------------------------------------

enum class SearchField { Name, EmployeeNumber };
QString searchPrompt(SearchField field);
// The slots whose name (or employee number) contains text, exactly as typed,
// in table order; retired employees too.
std::vector<int> searchEmployees(const files::EmployeeTable& table, const QString& text, SearchField field);
// A line of the result list: employee number, " ; ", name.
QString searchLine(const files::EmployeeRecord& e);

}  // namespace kotori::masters
