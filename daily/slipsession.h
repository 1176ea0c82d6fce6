#pragma once
// The customer slips of one day (伝票: one per party of guests) as the slips
// window works on them, without its widgets: the slip grid with each slip's
// head counts, times, settled amount and payment kind, the per-slip and day
// totals, the menu-line panel of one slip with its class filter, adding and
// deleting slips. Every edit goes straight into the day's record; the daily
// report saves that record with its month file.
//
//   kotori::daily::SlipSession s(day, classes, items, dialogs, 2007, 6, 7);
//   s.open();
//   s.selectCell(3, kColMen);          // the blank row, 男性
//   s.typeCell(QStringLiteral("2"));   // the row becomes slip 1
//   s.grid().text(kTotalsRow, kColPersons);  // "2"
//
// Grid rows: 0 and 1 the headings, 2 the day totals, 3 + s slip s, then one
// blank row while the day holds fewer than 141 slips. Whatever is stored on
// the blank row (a typed value, a payment kind, a menu line) makes it a slip.
#include "files/dailyreport.h"
#include "files/menus.h"
#include "ui/dialogs.h"
#include "ui/grid.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kotori::daily {

namespace slipTexts {
inline const QString kCaptionEnd = QStringLiteral("日の詳細");
inline const QString kBadTime = QStringLiteral("時間が不正です");
inline const QString kLinesFull = QStringLiteral("1枚の伝票にはこれ以上追加できません。別の伝票に分けてください");
// Follows the row's number.
inline const QString kDeleteQuestion = QStringLiteral("の行を削除します。よろしいですか？");
inline const QString kDeleteTitle = QStringLiteral("削除確認");
inline const QString kAllMenus = QStringLiteral("全てのメニュー");
inline const QString kTotal = QStringLiteral("合計");
inline const QString kSlipNumberEnd = QStringLiteral("番の伝票");
inline const QString kQuantityTooLarge = QStringLiteral("数量は32767までにしてください");
}  // namespace slipTexts

// The columns of the slip grid.
enum SlipColumn : int {
  kColNo = 0, kColMen = 1, kColWomen = 2, kColBoys = 3, kColGirls = 4, kColAdults = 5, kColChildren = 6,
  kColPersons = 7, kColEntryHour = 8, kColEntryMinute = 9, kColExitHour = 10, kColExitMinute = 11,
  kColStay = 12, kColOrder = 13, kColSettled = 14, kColPerPerson = 15, kColKind = 16,
};
inline constexpr int kSlipColumns = 17;
inline constexpr int kTotalsRow = 2;
inline constexpr int kFirstSlipRow = 3;
inline constexpr int kMaxLinesPerSlip = 90;  // the file has room for one more, which stays free

// The stay of a slip in minutes, from its entry and exit hour and minute
// (each rounded halves to even; hours from 24 on run into the next day and
// minutes from 60 on into the next hour). An exit before the entry is on the
// next day (23:00 to 1:00 is 2 hours). Nothing for a stay of a whole day or
// more, or a time value outside the 16-bit range: the time is wrong.
std::optional<int> slipStayMinutes(const files::DailySlip& slip);
// A party still seated: the exit is 0:00 (not entered) while the entry is
// not. Its stay is not known yet: an empty cell, nothing in the day's sum.
bool slipStillSeated(const files::DailySlip& slip);
// Minutes as hours ":" two-digit minutes: 3:30, 1:05, 0:00, 25:00.
QString stayText(qint64 minutes);
// 客単価: amount / persons as "@1,000." ("\@###,###.##"); empty without persons.
QString perPersonText(double amount, double persons);
// 種別 as the grid shows it: 現金, カード, 掛売, empty for 未選択 and anything else.
QString slipKindCellText(float kind);
// The payment-kind list's entry for a grid text: 現金 1, カード 2, 掛売 3, else 0.
int slipKindOfCellText(const QString& text);
// 未選択, 現金, カード, 売掛: the list position is the payment kind.
QStringList slipKindNames();

class SlipSession {
 public:
  // What selecting a cell opens over it.
  enum class Opens { Nothing, Editor, PaymentList, Panel };
  enum class Key { Left, Right, Up, Down, Enter };

  SlipSession(files::DailyReportDay& day, const files::MenuClassList& classes, const files::MenuItemList& items,
              ui::Dialogs& dialogs, int year, int month, int dayOfMonth);
  SlipSession(const SlipSession&) = delete;
  SlipSession& operator=(const SlipSession&) = delete;

  // The window opens: the order total applies, nothing is changed yet, no
  // row is current or highlighted, and the grid shows the day.
  void open();
  QString caption() const;  // 2007年6月7日の詳細

  ui::GridModel& grid() { return grid_; }
  const ui::GridModel& grid() const { return grid_; }
  int slipCount() const { return int(day_.slips.size()); }
  const std::vector<files::DailySlip>& slips() const { return day_.slips; }
  int year() const { return year_; }
  int month() const { return month_; }
  int dayOfMonth() const { return dayOfMonth_; }
  ui::Dialogs& dialogs() { return dialogs_; }
  // The grid row of the blank row; -1 on a full day.
  int blankRow() const { return slipCount() < files::kMaxSlips ? kFirstSlipRow + slipCount() : -1; }
  int lastRow() const { return grid_.rowCount() - 1; }
  int currentRow() const { return row_; }     // 0 until a cell is selected in this opening
  int currentColumn() const { return col_; }
  int highlightedRow() const { return highlighted_; }
  // True once a slip was changed in this opening (SlipsChanged).
  bool slipsChanged() const { return changed_; }

  // A cell chosen by a click (or by a key of the cell editor): the row is
  // highlighted and the editor, the payment-kind list or the menu panel
  // opens there. Fixed cells choose nothing.
  Opens selectCell(int row, int col);
  // What the cell editor starts with: the cell's text when it reads as a
  // number above 0, else nothing.
  const QString& editorText() const { return editorText_; }
  // The payment-kind list's preselection for the current 種別 cell.
  int paymentIndex() const { return paymentIndex_; }
  // The cell editor's text changed: commas go, the cell shows the text, the
  // value (its leading number) goes into the slip and the totals follow. The
  // text without commas is returned for the editor.
  QString typeCell(const QString& text);
  // A key of the cell editor: moves the current cell and selects it.
  Opens key(Key key);
  // A payment kind picked from the list (0..3).
  void choosePayment(int kind);

  // ---- the menu-line panel of the current slip
  QStringList filterNames() const;  // 全てのメニュー, then every menu class
  int filter() const { return filter_; }
  // Lists the panel's items under the filter position (0 every item, p the
  // class p - 1) with the slip's quantities and the total row.
  void chooseFilter(int position);
  ui::GridModel& panel() { return panel_; }
  const ui::GridModel& panel() const { return panel_; }
  const QString& panelTitle() const { return panelTitle_; }  // 3番の伝票
  int panelRow() const { return panelRow_; }
  // A quantity cell chosen: true when the quantity editor opens there.
  bool selectPanelCell(int row, int col);
  const QString& quantityEditorText() const { return quantityText_; }
  // The quantity editor's text changed: the slip's line for the item is
  // added, changed or removed; the total row follows and, with the box
  // ticked, the slip's settled amount becomes the total of all its lines.
  QString typeQuantity(const QString& text);
  // Up, Down or Enter in the quantity editor; true when it moved.
  bool panelKey(Key key);
  // The total of the slip's listed lines (the total row) and of all its lines.
  double listedTotal() const { return listedTotal_; }
  double slipTotal() const;

  // ご清算額に伝票の合計金額を適用する
  bool applyOrderTotal() const { return apply_; }
  void setApplyOrderTotal(bool on) { apply_ = on; }

  // 選択データの削除: asks, then deletes the current slip; nothing on a row
  // that holds no slip or before a row was chosen in this opening.
  void deleteCurrent();

 private:
  void fill();
  void fillSlipRow(int s);
  void writeSlipTotals(int s);
  void writeDayTotals();
  void highlight(int row);
  void appendBlankRow();
  void makeSlip();
  bool isSlipRow(int row) const { return row >= kFirstSlipRow && row - kFirstSlipRow < slipCount(); }
  bool isBlankRow(int row) const { return row >= kFirstSlipRow && row == blankRow(); }
  files::DailySlip* currentSlip();
  void panelTotals();
  void transferOrderTotal();
  double itemPrice(std::int16_t menuId) const;

  files::DailyReportDay& day_;
  const files::MenuClassList& classes_;
  const files::MenuItemList& items_;
  ui::Dialogs& dialogs_;
  int year_, month_, dayOfMonth_;

  ui::GridModel grid_;
  ui::GridModel panel_;
  int row_ = 0, col_ = 0;
  int highlighted_ = 0;
  bool changed_ = false;
  bool apply_ = true;
  QString editorText_;
  int paymentIndex_ = 0;

  int filter_ = -1;
  std::vector<int> listed_;  // the item index (into the menu items) of each panel position
  int panelRow_ = 0, panelCol_ = 0;
  QString panelTitle_;
  QString quantityText_;
  double listedTotal_ = 0;
  qint64 listedQuantity_ = 0;
};

}  // namespace kotori::daily
