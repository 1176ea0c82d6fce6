#pragma once
// The daily pay list (給料一覧(当日)): one day of a department, every
// employee with worked time in the premium bands that day (or a day marked
// for its stamps, pay/stampexceptions.h, whatever it counts), with the day's
// working and outing time, base pay, the time of each of the five bands and
// the overtime, grouped by employment form with a row per form and a 合計
// row.
//
// Each employee's day is the pay engine's one-day calculation
// (dailyPayOf); a shift still open at the moment the list is built is
// counted up to that moment and marked (pay/openshift.h). buildDailyPayList
// works out the whole list as plain data; the window shows it, the print and
// the CSV read it. Durations are whole minutes and money whole yen (a daily
// wage as it is typed), so every sum is exact.
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/timebands.h"
#include "pay/openshift.h"
#include "pay/stampexceptions.h"
#include "pay/paydecimal.h"
#include "pay/paydept.h"
#include "pay/payengine.h"
#include "pay/payrollsource.h"
#include "pay/timecardperiod.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::ui {
class GridModel;
}

namespace kotori::pay {

namespace dailyTexts {
inline const QString kInitialCaption = QStringLiteral("給料一覧～タイムカードデータからの給料一覧～");
inline const QString kDateQuestion = QStringLiteral("日付は変わっていますか？");
inline const QString kDateTitle = QStringLiteral("日付確認");
inline const QString kLabel1 = QStringLiteral("タイムカードに登録してあるデータから計算しています。");
inline const QString kLabel2 = QStringLiteral("給料には月給の人は表示されず、集計にも含まれません。");
inline const QString kTotal = QStringLiteral("合計");
inline const QString kMonthly = QStringLiteral("(月)");
inline const QString kDaily = QStringLiteral("(日)");
// The データ種別 cell of an employee whose shift is still open.
inline const QString kAtWork = QStringLiteral("勤務中");
inline const QString kOnOuting = QStringLiteral("外出中");
}  // namespace dailyTexts

inline constexpr int kDailyColumns = 12;
inline constexpr int kDailyKindColumn = 2;  // データ種別: 勤務中, 外出中, the mark of a day whose stamps do not pair

// ---- one employee's day

// The figures of one day as the list shows them.
struct DailyFigures {
  int work = 0;                  // 労働時間: bands 0..4 after the break, minutes
  int outing = 0;                // 外出時間: outings and the break, minutes
  Decimal basePay;               // 基本給 (0 for a monthly wage)
  std::array<int, kBands> bands{};  // work per band, minutes
  int overtime = 0;              // 残業対象, minutes

  void add(const DailyFigures& o);
};

struct DailyPay {
  DailyFigures figures;
  files::PayKind payKind = files::PayKind::Hourly;
  bool counted = false;          // a worked or outing interval (DaysWorked 1)
  ShiftState shift = ShiftState::Closed;
  // Listed: a day the engine counts as worked (an outing alone included),
  // so the rows of a period's days add up to the timecard.
  bool listed() const { return counted || figures.work > 0; }
};

// The day of one employee: the engine's one-day run over the day's stamps
// (as counted at `now`, see stampsUpToNow; nextClockIn the next day's), with the rounding, the break
// rules and the overtime of the settings. The base pay: hourly, the day pay
// with the overtime premium; daily, the daily wage when the day counts;
// monthly, 0.
DailyPay dailyPayOf(const files::EmployeeRecord& employee, const files::TimeBandSettings& bands,
                    std::int16_t timeRounding, const QDate& day, int dayMark, const DayStamps& stamps,
                    const QDateTime& now, const Stamp& nextClockIn = {});

// ---- texts

// Grid and CSV time text: " 8: 30", " 0: 45", " 25: 05".
QString dailyTimeText(int minutes);
// The print's own time text: " 7:30", " 36:00", " 0:00".
QString dailyPrintTimeText(int minutes);
// The base pay text: plain digits (hourly); "(月) 0"; "(日) 8000".
QString basePayText(files::PayKind kind, const Decimal& pay);
// A list's day: the department, "  ： ", then year, " 年 ", month, " 月", day,
// each number with its leading blank: "本店  ：  2007 年  6 月 15".
QString dailyDayText(const QString& deptName, const QDate& day);
// The window caption: dailyDayText + " 日".
QString dailyCaption(const QString& deptName, const QDate& day);

// ---- the list

enum class DailyRowKind { Employee, Group, Total };

struct DailyRow {
  DailyRowKind kind = DailyRowKind::Employee;
  std::int32_t employeeId = 0;   // employee rows
  int rosterIndex = -1;
  ShiftState shift = ShiftState::Closed;
  // Employee rows: the stamps the day lacks (pay/stampexceptions.h). Such a
  // row is light red and reads "打刻漏れ(再入)" in column 2; its print has
  // "※" after the name, its CSV line the same text after its last cell.
  MissingStamps missing;
  QString code;                  // the employee number, or the group's label
  QString name;                  // the name; empty on group and total rows
  QString form;                  // the form's name, or the group's head count (" 3名"); empty on the total row
  QString countText;             // the total row's head count as the grid shows it (" 3名")
  // The texts of grid columns 3..11: 労働時間, 外出時間, 基本給, the five bands, 残業対象.
  std::array<QString, 9> texts;
  DailyFigures figures;          // the row's figures (a group's or the list's sums)
};

struct DailyPayInputs {
  QString deptName;
  const PayDepartment* dept = nullptr;               // roster, bands, the stamp rounding
  const files::EmploymentFormList* forms = nullptr;
  const TimecardPeriod* period = nullptr;            // the calendar month of the day
  QDate day;
  QDateTime now;                                     // open shifts are counted up to it
};

struct DailyPayList {
  QString deptName;
  QDate day;
  QString caption;
  std::array<QString, kDailyColumns> headings;
  std::array<QString, kBands> bandNames;
  std::vector<DailyRow> rows;    // grid rows 1..: the list rows, the 合計 row last
  int shownCount = 0;            // employee rows
  int openCount = 0;             // employee rows with a shift still open

  // The list rows (all but the 合計 row).
  int listRowCount() const;
  const DailyRow* totalRow() const;
};

DailyPayList buildDailyPayList(const DailyPayInputs& inputs);

// The calendar month of `day` as the list reads it, whatever the
// department's closing day: its attendance and holiday month files (each
// also under its older name with blanks), a row added for every employee
// who is not retired and has none. Nothing is written.
TimecardPeriod loadDailyMonth(const files::DataFolder& folder, const PayrollDepartment& dept, const QDate& day);
// The month's files that exist but cannot be read (full paths).
QStringList damagedMonthFiles(const TimecardPeriod& month);

// An empty list: the headings and a 合計 row with nobody in it.
DailyPayList emptyDailyPayList(const QString& deptName, const QDate& day, const files::TimeBandSettings& bands);

// Column widths in twips (0 for the grid's own width).
int dailyColumnTwips(int column);

// Shows the list in the grid: the headings as the fixed row, font size 8 in
// the name of employee rows.
void fillDailyGrid(const DailyPayList& list, ui::GridModel& grid);

}  // namespace kotori::pay
