#pragma once
// The roster's print: the columns the user ticks, as a ruled table that
// fills the printable width (meant for landscape). The page is 1.01 × T units
// across and 2000 down, T being the sum of the chosen columns' widths; it
// holds 36 text lines 50 units apart. Characters are set one by one at a
// fixed pitch and long texts wrap inside their column; a row never splits
// over two pages, and every page repeats the title and the headings.
#include "roster/roster.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <array>
#include <vector>

namespace kotori::roster {

inline constexpr int kRosterPrintColumns = 9;
inline constexpr int kRosterPageLines = 36;

// Which of the nine printable columns are printed: 名前, 社員番号, 従業形態,
// 電話番号, 携帯電話, 住所, 誕生日, 給料設定, 振込先 (grid columns 0 to 8).
using RosterColumnChoice = std::array<bool, kRosterPrintColumns>;
// 名前, 電話番号 and 住所: what the column dialog offers every time.
RosterColumnChoice defaultRosterColumns();
const std::array<QString, kRosterPrintColumns>& rosterPrintHeadings();
const std::array<int, kRosterPrintColumns>& rosterPrintWidths();

// The figures of one print run.
struct RosterPrintLayout {
  double tableWidth = 0;  // T
  int chosen = 0;         // n
  double pointSize = 9;   // 9 up to seven columns, 8 for eight or nine
  int tableChars = 80;    // A: 80, or 95 for eight or nine columns
  int pitchPerMille = 12; // p: 12, or 10 for eight or nine columns
  std::vector<int> columns;                       // the chosen columns in index order
  std::array<double, kRosterPrintColumns> offset{};  // C(k)
  std::array<int, kRosterPrintColumns> lineChars{};  // N(k), at least 3

  double pitch() const { return pitchPerMille * tableWidth / 1000.0; }
  double pageWidth() const { return 1.01 * tableWidth; }
};
RosterPrintLayout rosterPrintLayout(const RosterColumnChoice& choice);

// A cell's characters by position in the line and line below the row's
// first; CR and LF (and their stored forms ∨ and ∧) break the line, a run of
// them makes one break, and a break first in the text leaves position 0
// empty. A character is whole: one outside the basic plane (𠮷) is its two
// UTF-16 units.
struct CellChar {
  int position = 0;
  int line = 0;
  QString c;
  bool operator==(const CellChar&) const = default;
};
struct CellLayout {
  std::vector<CellChar> chars;
  int extraLines = 0;
};
CellLayout layoutRosterCell(const QString& text, int lineChars);

// Draws the whole roster (every page) on a surface.
void drawRoster(ui::PrintSurface& surface, const QString& deptName, const std::vector<RosterRow>& rows,
                const RosterColumnChoice& choice);

// Prints it: nothing without a chosen column; otherwise the landscape
// reminder, the printer dialog (a cancel ends silently) and the pages.
// True when printed.
bool printRoster(ui::Dialogs& dialogs, ui::Printer& printer, const QString& deptName,
                 const std::vector<RosterRow>& rows, const RosterColumnChoice& choice);

}  // namespace kotori::roster
