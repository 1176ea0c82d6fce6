#pragma once
// The roster (名簿一覧): every employee of a department on one row, in the
// stored order or sorted by employee number, by the reading of the name or
// by home address. The rows' texts are the one source of the window's grid,
// the CSV file and the print.
#include "files/addresstree.h"
#include "files/datafolder.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "ui/grid.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::roster {

inline constexpr int kRosterColumns = 10;

// One grid row: 名前, 社員番号, 従業形態, 電話番号, 携帯電話, 住所, 誕生日, 給料,
// 振込先 and an empty tenth cell.
using RosterRow = std::array<QString, kRosterColumns>;

// What the rows need besides the employees: the department's employment
// forms and the day whose hourly wage is shown.
struct RosterContext {
  QString deptName;
  files::EmploymentFormList forms;
  QDate today;
};

// "<department>の名簿一覧": the window's caption, the CSV's first line and the
// print's title.
QString rosterCaption(const QString& deptName);
const std::array<QString, kRosterColumns>& rosterHeadings();
const std::array<int, kRosterColumns>& rosterColumnTwips();

// 昭和 45年 3月 12日: the era (0 昭和, any other 平成) and the stored numbers,
// each after one blank (a minus sign for a negative one).
QString rosterBirthDate(const files::EmployeeRecord& e);
// 時給 850円 (the hourly wage in force on today, 0 when none is), 月給250000円,
// 日給8000円 (the amounts as typed; any pay type other than 0 and 1 is 日給).
QString rosterPayText(const files::EmployeeRecord& e, const QDate& today);
RosterRow rosterRow(const files::EmployeeRecord& e, const RosterContext& ctx);

enum class RosterSort { Stored, ByNumber, ByReading, ByAddress };

// The employee-number key: the number the text starts with, 0 for none
// ("007" and "7" are equal, "12A" and "12-3" are 12).
double employeeNumberKey(const QString& employeeNumber);
// The two-digit code of a half-width kana of the reading: ｱ 1 … ﾝ 50; 60 for
// every other character (voiced marks, small kana, ｰ, full-width text).
int readingCode(QChar c);
// The reading key: the codes of the first five characters (60 for a missing
// one) as one ten-digit number.
std::int64_t readingKey(const QString& furigana);
// The address key: the positions of the prefecture, of the city under it and
// of the town under that in the address lists, as p1 × 10000 + p2 × 100 + p3.
// A name the lists do not hold counts 0, and so do the levels below it.
std::int64_t addressKey(const files::EmployeeRecord& e, const files::AddressTree& tree);
// The address lists for the sort by address from the data root's
// Sitem.dat: a missing or damaged file leaves what could be read (those
// names count 0). The path of a damaged file, else empty.
QString readSortAddresses(const files::DataFolder& folder, files::AddressTree& tree);
// The roster window's warning for a damaged Sitem.dat (%1 the file).
inline const QString kAddressesDamaged =
    QStringLiteral("次のファイルが壊れているため読めません。住所の並べ替えは読めた分で行います。\n%1");

// The table's indexes in the order of the sort: ascending by key, equal keys
// in the stored order.
std::vector<int> rosterOrder(const files::EmployeeTable& table, RosterSort sort, const files::AddressTree& tree);
std::vector<RosterRow> rosterRows(const files::EmployeeTable& table, const std::vector<int>& order,
                                  const RosterContext& ctx);

// The grid: the heading row and column 0 fixed, every column centred, the
// widths of rosterColumnTwips.
void fillRosterGrid(ui::GridModel& grid, const std::vector<RosterRow>& rows);

// The CSV text: the caption, the headings 名前 … 給料 (column 4 is headed
// 携帯番号), then columns 0 to 7 of each row, every line ended by CR LF. A
// text holding a comma or a double quote is quoted (csvField), so that it
// stays in its column. The export writes one more CR LF.
QString rosterCsv(const QString& deptName, const std::vector<RosterRow>& rows);

}  // namespace kotori::roster
