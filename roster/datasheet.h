#pragma once
// The employee data sheet (個人データの印刷): one framed page per employee
// with the personal data and photo, the weekly work pattern, the pay setting,
// allowances, deductions, insurance, the tax column, the bank and the
// remarks. The employee window prints the employee it shows (表示ページだけ)
// or every employee of the department (全て).
//
// Every position is in sheet units: the printable area is 1000 units across
// and 2000 down, the axes scaled apart (on A4 portrait a unit is about
// 0.2 mm across and 0.14 mm down).
//
//   roster::SheetContext ctx = roster::sheetContext(shared, kinds, forms, QDate::currentDate());
//   roster::printEmployeeSheets(dialogs, printer, shared.employees, shown, all, ctx);
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/sharedstate.h"
#include "files/workkinds.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kotori::roster {

inline const QString kSheetAdvice = QStringLiteral("A4用紙で縦向きに印刷するとうまく印刷されます");
inline constexpr double kSheetWidth = 1000;
inline constexpr double kSheetHeight = 2000;

// What a sheet needs besides the employee: the department's name and pay-item
// captions, its work kinds by ID, its employment forms, and the day whose
// hourly wage is printed.
struct SheetContext {
  QString deptName;
  std::array<QString, files::kPayItemCount> payItemNames;
  // Work-kind ID to name; of two kinds with one ID the later in the list.
  std::unordered_map<std::int32_t, QString> workKindNames;
  files::EmploymentFormList forms;
  QDate today;
};

// The context of the current department of shared, with its work kinds and
// employment forms as the employee window loaded them, and today's date.
SheetContext sheetContext(const files::SharedState& shared, const files::WorkKindList& kinds,
                          const files::EmploymentFormList& forms, const QDate& today);

// ---- Texts of the sheet -------------------------------------------------------

// The employment form's name: the last form whose ID matches; empty for none.
QString employmentFormName(const files::EmploymentFormList& forms, std::int32_t id);
// 昭和 55年 3月 9日生まれ: the era (0 昭和, any other 平成) and the stored
// numbers of the birth date, each after one blank (a minus sign when
// negative); nothing is checked or converted.
QString birthDateText(const files::EmployeeRecord& e);
// " 2005年 4月 1日入社": the hire date's stored numbers.
QString hireDateText(const files::EmployeeRecord& e);
// The weekday's work kind: the kind's name, "出勤不可" for 9999, else empty.
QString weekdayKindText(const SheetContext& ctx, int kindId);
// The pay type and its amount: 時給 with the money text of the hourly wage in
// force on ctx.today (nothing when none is), 月給 or 日給 with the
// money text of the typed amount (nothing for an empty one); both empty for
// any other pay type.
struct PayLine {
  QString type;
  QString amount;
};
PayLine payLine(const files::EmployeeRecord& e, const QDate& today);
// The money text of an amount kept as typed text: empty for an empty text,
// else its leading number as "¥1,500" (0: nothing).
QString typedMoneyText(const QString& typed);
// " 2人", " 1.5人".
QString dependantsText(double dependants);
// Bank code, branch code and account type, a blank, the account number, a
// blank and the holder.
QString bankLineText(const files::EmployeeRecord& e);

// One character of the remarks and its place.
struct PlacedChar {
  double x = 0;
  double y = 0;
  QChar c;
  bool operator==(const PlacedChar&) const = default;
};
// The remarks laid out from (x0, y0): at most four lines 50 units apart,
// characters 15 units apart; the first line after the start or a line break
// holds 53 characters (from x0 + 15), a continuation line 54 (from x0). CR and
// LF (or their stored forms ∨ and ∧) break the line; a run of breaks makes
// one, and breaks before the first character are ignored.
std::vector<PlacedChar> remarksLayout(const QString& remarks, double x0 = 90, double y0 = 1750);

// ---- Drawing --------------------------------------------------------------------

// The ruled frame, the same on every page.
void drawSheetFrame(ui::PrintSurface& page);
// The title and the personal block with the photo.
void drawPersonalBlock(ui::PrintSurface& page, const files::EmployeeRecord& e, const SheetContext& ctx);
// The work pattern, pay, tax and bank block down to the heading 備考.
void drawPayBlock(ui::PrintSurface& page, const files::EmployeeRecord& e, const SheetContext& ctx);
// One whole page: frame, personal block, pay block and the remarks.
void drawEmployeeSheet(ui::PrintSurface& page, const files::EmployeeRecord& e, const SheetContext& ctx);

// The print run: the advice (OK only), the printer dialog (a cancel ends it
// silently), then the employee at shownIndex alone, or every employee of the
// table in table order with one page each. Orientation and paper are left to
// the printer dialog (portrait is offered). "全て" with no employees ends
// without a page. A printer failure shows "プリンターが接続されていません". True
// when something was printed.
bool printEmployeeSheets(ui::Dialogs& dialogs, ui::Printer& printer, const files::EmployeeTable& table,
                         int shownIndex, bool all, const SheetContext& ctx);

}  // namespace kotori::roster
