/*
 * Keeps one day's slips in step with two grids while the user types. The slip grid has two heading
 * rows, a totals row, a row per slip and, below the slip limit, a blank row that starts the next
 * slip; the order panel lists menu items with the current slip's quantities. open resets the
 * selection and fills the slip grid, selectCell then fixes the current row and column and says
 * what to open, and typeCell, choosePayment and typeQuantity act on that cell. Totals are worked
 * out from the slips, not from the cell texts.
 */
#include "daily/slipsession.h"

#include "daily/daysheet.h"
#include "daily/reportsession.h"
#include "daily/sliptotals.h"
#include "files/textutil.h"
#include "files/vbformat.h"

#include <cmath>
#include <limits>

namespace kotori::daily {

using namespace files;

namespace {

constexpr ui::GridColor kHighlight = ui::gridRgb(192, 255, 192);
constexpr int kHighlightTwips = 90;

// A time value of a slip as a whole number, or nothing outside 16 bits.
std::optional<int> timeValue(float v) {
  // The range is tested on the rounded double because converting an infinite or oversized value to
  // int is undefined. Halves go to the even number, so 12.5 gives 12.
  const double d = double(v);
  if (!std::isfinite(d)) return std::nullopt;
  const double r = roundHalfEven(d);
  if (r < -32768 || r > 32767) return std::nullopt;
  return int(r);
}

// The value a grid column stores into; -1 for a column that stores nothing.
int storedValue(int col) {
  // The first four stored values lie in the order of their columns, men to girls, so the column
  // offset is the index; the four time values likewise run on from SlipEntryHour.
  if (col >= kColMen && col <= kColGirls) return col - kColMen;                          // 0..3
  if (col >= kColEntryHour && col <= kColExitMinute) return SlipEntryHour + col - kColEntryHour;  // 4..7
  if (col == kColSettled) return SlipSettled;
  return -1;
}

double persons(const DailySlip& s) {
  return double(s.values[SlipMen] + s.values[SlipWomen] + s.values[SlipBoys] + s.values[SlipGirls]);
}

}  // namespace

// Works in minutes since midnight, so a minute above 59 simply carries: 10:75 counts as 11:15. In
// at 23:30 and out at 1:15 gives 75 - 1410 = -1335, plus 1440 = 105 minutes. Equal times give 0.
std::optional<int> slipStayMinutes(const DailySlip& slip) {
  const auto eh = timeValue(slip.values[SlipEntryHour]);
  const auto em = timeValue(slip.values[SlipEntryMinute]);
  const auto xh = timeValue(slip.values[SlipExitHour]);
  const auto xm = timeValue(slip.values[SlipExitMinute]);
  if (!eh || !em || !xh || !xm) return std::nullopt;
  const qint64 entry = qint64(*eh) * 60 + *em;
  const qint64 exit = qint64(*xh) * 60 + *xm;
  qint64 d = exit - entry;
  if (d < 0) d += 24 * 60;  // out after midnight
  // One day is added at most. In at 30:00 and out at 5:00 is still -60 after it, and in at 0:00
  // and out at 24:00 is a full 1440; both give nothing.
  if (d < 0 || d >= 24 * 60) return std::nullopt;
  return int(d);
}

// An exit of 0:00 means that none has been entered, unless the entry is 0:00 too, as on an empty
// slip. A party in at 18:30 and out at midnight therefore gets a stay only with the exit written
// as 24:00: 1440 - 1110 = 330 minutes.
bool slipStillSeated(const DailySlip& slip) {
  auto zero = [&](int k) { return timeValue(slip.values[std::size_t(k)]) == 0; };
  return zero(SlipExitHour) && zero(SlipExitMinute) && !(zero(SlipEntryHour) && zero(SlipEntryMinute));
}

QString stayText(qint64 minutes) { return hoursMinutesText(minutes); }

QString perPersonText(double amount, double persons) {
  // The negated comparison also catches a head count that is not a number, which a plain test for
  // zero or less would let through to the division.
  if (!(persons > 0)) return {};
  // The exact quotient of the stored amount and head count: a division in
  // single precision would be off in the cents beyond 100,000 yen a guest.
  return Format(amount / persons, QStringLiteral("\\@###,###.##"), FigureUse::Screen);
}

// Kind 0, nothing chosen, shows as an empty cell, and so does a number outside 1 to 3.
QString slipKindCellText(float kind) {
  if (kind == 1) return QStringLiteral("現金");
  if (kind == 2) return QStringLiteral("カード");
  if (kind == 3) return QStringLiteral("掛売");
  return {};
}

// The inverse of slipKindCellText, by exact match. selectCell finds the list position through it,
// so the texts of both functions must change together.
int slipKindOfCellText(const QString& text) {
  if (text == QStringLiteral("現金")) return 1;
  if (text == QStringLiteral("カード")) return 2;
  if (text == QStringLiteral("掛売")) return 3;
  return 0;
}

// A name's position is the kind number choosePayment takes. The last name is worded differently
// from the cell text 掛売, so these names cannot be passed to slipKindOfCellText: 売掛 would give 0.
QStringList slipKindNames() {
  return {QStringLiteral("未選択"), QStringLiteral("現金"), QStringLiteral("カード"), QStringLiteral("売掛")};
}

// ---------------------------------------------------------------- session

SlipSession::SlipSession(DailyReportDay& day, const MenuClassList& classes, const MenuItemList& items,
                         ui::Dialogs& dialogs, int year, int month, int dayOfMonth)
    : day_(day), classes_(classes), items_(items), dialogs_(dialogs), year_(year), month_(month),
      dayOfMonth_(dayOfMonth) {
  // Only what holds for any set of slips is set up here. The slip rows, the totals and the fixed
  // rows come from fill.
  grid_.setColumnCount(kSlipColumns);
  grid_.setRowCount(3);
  const char* const second[kSlipColumns] = {"No", "男性", "女性", "男児", "女児", "大人合計", "子供合計", "合計人数", "時",
                                            "分", "時",   "分",   "滞在時間", "ご注文", "ご清算", "客単価", "種別"};
  // The headings are plain char literals, so they must be compiled as UTF-8 for this conversion to
  // read them.
  for (int c = 0; c < kSlipColumns; ++c) grid_.setText(1, c, QString::fromUtf8(second[c]));
  grid_.setText(0, kColEntryHour, QStringLiteral("入店"));
  grid_.setText(0, kColExitHour, QStringLiteral("出店"));
  for (int c : {0, 1, 2, 3, 4, 8, 9, 10, 11}) grid_.setColumnWidthTwips(c, 600);
  grid_.setColumnWidthTwips(kColSettled, 1600);
  grid_.setColumnWidthTwips(kColPerPerson, 1000);
  for (int c = 1; c < kSlipColumns; ++c)
    if (c != kColOrder && c != kColKind) grid_.setColumnAlignment(c, ui::GridAlign::Right);
  grid_.setFixedColumns(1);

  panel_.setColumnCount(3);
  panel_.setRowCount(1);
  panel_.setText(0, 0, QStringLiteral("メニュー"));
  panel_.setText(0, 1, QStringLiteral("単価"));
  panel_.setText(0, 2, QStringLiteral("購入数"));
  panel_.setColumnWidthTwips(0, 3000);
  panel_.setColumnWidthTwips(1, 1100);
  panel_.setColumnWidthTwips(2, 800);
  panel_.setColumnAlignment(1, ui::GridAlign::Right);
  panel_.setColumnAlignment(2, ui::GridAlign::Right);
  panel_.setFixedRows(1);
  // With the name and the price fixed, the quantity is the one column left to edit, the same
  // column selectPanelCell accepts.
  panel_.setFixedColumns(2);
}

void SlipSession::open() {
  apply_ = true;
  changed_ = false;
  highlighted_ = 0;
  // A row chosen in an earlier opening (perhaps of another day) is no
  // target here: delete waits for a row chosen now.
  row_ = col_ = 0;
  filter_ = -1;
  // Panel row 0 is the heading, so typeQuantity stores nothing until selectPanelCell has chosen a
  // menu row.
  panelRow_ = panelCol_ = 0;
  fill();
}

QString SlipSession::caption() const {
  return QStringLiteral("%1年%2月%3").arg(year_).arg(month_).arg(dayOfMonth_) + slipTexts::kCaptionEnd;
}

void SlipSession::fill() {
  const ui::GridModel::Batch batch(grid_);
  // The fixed rows are lifted while the grid shrinks below three rows and are set again once the
  // rows exist. Going down to two rows drops the old totals and slip rows and keeps the two
  // heading rows.
  grid_.setFixedRows(0);
  grid_.setRowCount(2);
  grid_.setRowCount(3);
  grid_.setText(kTotalsRow, kColNo, slipTexts::kTotal);
  for (int s = 0; s < slipCount(); ++s) {
    grid_.appendRow();
    fillSlipRow(s);
    writeSlipTotals(s);
  }
  writeDayTotals();
  appendBlankRow();
  grid_.setFixedRows(3);
  if (highlighted_ > kTotalsRow && highlighted_ < grid_.rowCount()) {
    const int row = highlighted_;
    // Cleared first because highlight skips a row it believes is already highlighted, and the
    // rebuilt row has neither the colour nor the extra height yet.
    highlighted_ = 0;
    highlight(row);
  } else {
    highlighted_ = 0;
  }
}

void SlipSession::appendBlankRow() {
  // At the limit there is no blank row, and the grid ends with the last slip.
  if (slipCount() >= kMaxSlips) return;
  const int r = grid_.appendRow();
  // The number is taken from the slip count, so a new slip must be stored before this runs: with
  // three slips stored the blank row shows 4.
  grid_.setText(r, kColNo, QString::number(slipCount() + 1));
}

void SlipSession::fillSlipRow(int s) {
  const DailySlip& slip = day_.slips[std::size_t(s)];
  const int r = kFirstSlipRow + s;
  grid_.setText(r, kColNo, QString::number(s + 1));
  // Only columns that store a value may be listed: storedValue gives -1 for the others, which
  // would index outside the values. The computed columns are left to writeSlipTotals.
  for (int col : {1, 2, 3, 4, 8, 9, 10, 11, 14})
    grid_.setText(r, col, singleText(slip.values[std::size_t(storedValue(col))]));
  grid_.setText(r, kColKind, slipKindCellText(slip.values[SlipPaymentKind]));
}

void SlipSession::writeSlipTotals(int s) {
  const DailySlip& slip = day_.slips[std::size_t(s)];
  const int r = kFirstSlipRow + s;
  const auto& v = slip.values;
  grid_.setText(r, kColAdults, singleText(v[SlipMen] + v[SlipWomen]));
  grid_.setText(r, kColChildren, singleText(v[SlipBoys] + v[SlipGirls]));
  grid_.setText(r, kColPersons, singleText(v[SlipMen] + v[SlipWomen] + v[SlipBoys] + v[SlipGirls]));
  // Without guests the amount per person is cleared, never left standing.
  grid_.setText(r, kColPerPerson, perPersonText(double(v[SlipSettled]), persons(slip)));
  // This test has to come before the stay is worked out, since slipStayMinutes would read the
  // missing exit as midnight and show a stay for guests still at the table.
  if (slipStillSeated(slip)) {
    grid_.setText(r, kColStay, QString());
  } else if (const auto stay = slipStayMinutes(slip)) {
    grid_.setText(r, kColStay, stayText(*stay));
  } else {
    grid_.setText(r, kColStay, QString());
    dialogs_.message(slipTexts::kBadTime, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::None);
  }
}

void SlipSession::writeDayTotals() {
  std::array<double, 4> heads{};
  double settled = 0;
  qint64 stays = 0;
  for (const DailySlip& s : day_.slips) {
    for (int k = 0; k < 4; ++k) heads[std::size_t(k)] += double(s.values[std::size_t(k)]);
    settled += double(s.values[SlipSettled]);
    // Slips still seated or with unusable times add nothing to the day's stay, though their guests
    // and amounts are counted.
    if (const auto stay = slipStayMinutes(s); stay && !slipStillSeated(s)) stays += *stay;
  }
  const int r = kTotalsRow;
  for (int k = 0; k < 4; ++k) grid_.setText(r, kColMen + k, sheetNumberText(heads[std::size_t(k)]));
  const double all = heads[0] + heads[1] + heads[2] + heads[3];
  grid_.setText(r, kColAdults, sheetNumberText(heads[0] + heads[1]));
  grid_.setText(r, kColChildren, sheetNumberText(heads[2] + heads[3]));
  grid_.setText(r, kColPersons, sheetNumberText(all));
  grid_.setText(r, kColStay, stayText(stays));  // whole days are kept: 13:00 and 12:00 make 25:00
  grid_.setText(r, kColSettled, sheetNumberText(settled));
  // The day's amount over the day's guests, not the mean of the rows: 6000 for two guests and 1000
  // for one give 7000 / 3 = 2333.33, where the mean of 3000 and 1000 would be 2000.
  grid_.setText(r, kColPerPerson, all > 0 ? Format(settled / all, QStringLiteral("\\@###,###.##"), FigureUse::Screen) : QString());
}

void SlipSession::highlight(int row) {
  const int normal = grid_.defaultRowHeightTwips();
  // A highlighted_ of 0 stands for no highlight. The old row is restored only if the grid still
  // has it, as the row count may have fallen since.
  if (highlighted_ > kTotalsRow && highlighted_ < grid_.rowCount() && highlighted_ != row) {
    grid_.setRowHeightTwips(highlighted_, normal);
    for (int c = 1; c < kSlipColumns; ++c) grid_.setBackColor(highlighted_, c, ui::kGridDefaultColor);
  }
  if (highlighted_ != row) {
    grid_.setRowHeightTwips(row, normal + kHighlightTwips);
    for (int c = 1; c < kSlipColumns; ++c) grid_.setBackColor(row, c, kHighlight);
  }
  highlighted_ = row;
}

// The blank row has no slip and gives null, so the methods that may start a slip call makeSlip
// first and ask for the current slip afterwards.
DailySlip* SlipSession::currentSlip() {
  return isSlipRow(row_) ? &day_.slips[std::size_t(row_ - kFirstSlipRow)] : nullptr;
}

// The blank row itself becomes the new slip's row and a new blank row is added below, so row_
// stays valid and now names a slip. The caller writes the totals.
void SlipSession::makeSlip() {
  if (slipCount() >= kMaxSlips) return;
  day_.slips.emplace_back();
  appendBlankRow();
}

SlipSession::Opens SlipSession::selectCell(int row, int col) {
  // The headings, the totals row and the number column cannot be chosen, but the blank row can,
  // since typing there starts a slip.
  if (row < kFirstSlipRow || row >= grid_.rowCount() || col < 1 || col >= kSlipColumns) return Opens::Nothing;
  row_ = row;
  col_ = col;
  {
    const ui::GridModel::Batch batch(grid_);
    highlight(row);
    grid_.setCurrentCell(row, col);
  }
  if (col == kColOrder) {
    // Each entry into the order column goes back to the full menu, whatever filter was chosen
    // before.
    chooseFilter(0);
    return Opens::Panel;
  }
  if (col == kColKind) {
    paymentIndex_ = slipKindOfCellText(grid_.text(row, col));
    return Opens::PaymentList;
  }
  // Computed columns become current and highlighted but open no editor.
  if (storedValue(col) < 0) return Opens::Nothing;
  const QString cell = grid_.text(row, col);
  // A cell holding 0 opens an empty editor, so the user need not delete the zero before typing.
  editorText_ = leadingNumber(cell) > 0 ? cell : QString();
  return Opens::Editor;
}

QString SlipSession::typeCell(const QString& text) {
  const QString cleaned = typedNumberText(text);
  const int value = storedValue(col_);
  if (row_ < kFirstSlipRow || row_ >= grid_.rowCount() || value < 0) return cleaned;
  changed_ = true;
  const ui::GridModel::Batch batch(grid_);
  grid_.setText(row_, col_, cleaned);
  // Clearing the editor on the blank row starts no slip; the first text left after cleaning does.
  if (isBlankRow(row_) && !cleaned.isEmpty()) makeSlip();
  if (DailySlip* slip = currentSlip()) {
    // A number beyond a Single's range is kept as 0, as the month file would keep it.
    const float typed = float(leadingNumber(cleaned));
    slip->values[std::size_t(value)] = std::isfinite(typed) ? typed : 0.0f;
    writeSlipTotals(row_ - kFirstSlipRow);
  }
  writeDayTotals();
  grid_.setCurrentCell(row_, col_);
  return cleaned;
}

SlipSession::Opens SlipSession::key(Key k) {
  int row = row_, col = col_;
  if (row < kFirstSlipRow) return Opens::Nothing;
  switch (k) {
    case Key::Right:
    case Key::Enter:
      if (col == kColSettled) {
        // Right stops at the settled amount; Enter goes on to the first column of the next row.
        if (k == Key::Right) break;
        if (row < lastRow()) {
          ++row;
        } else if (isBlankRow(row)) {
          makeSlip();  // Enter on the blank row's last cell starts the next slip
          const ui::GridModel::Batch batch(grid_);
          writeSlipTotals(row - kFirstSlipRow);
          writeDayTotals();
          row = lastRow();
        }
        // On a last row that is a slip, which happens at the slip limit, Enter returns to the
        // start of the same row.
        col = kColMen;
      } else if (col == kColGirls) {
        // Right, Enter and Left jump over the computed columns: from girls (4) to the entry hour
        // (8), and from the exit minute (11) to the settled amount (14). These cases must come
        // before the general step, which would land on a column that opens no editor.
        col = kColEntryHour;
      } else if (col == kColExitMinute) {
        col = kColSettled;
      } else if (col >= kColMen && col < kColExitMinute) {
        ++col;
      }
      break;
    case Key::Left:
      if (col == kColEntryHour) col = kColGirls;
      else if (col == kColSettled) col = kColExitMinute;
      else if (col > kColMen && col <= kColExitMinute) --col;
      break;
    case Key::Up:
      if (row > kFirstSlipRow) --row;
      break;
    case Key::Down:
      if (row < lastRow()) ++row;
      break;
  }
  // Runs even when the position has not changed, so the editor text, payment choice or panel is
  // loaded again for that cell.
  return selectCell(row, col);
}

void SlipSession::choosePayment(int kind) {
  if (kind < 0 || kind > 3 || row_ < kFirstSlipRow || row_ >= grid_.rowCount()) return;
  if (isBlankRow(row_)) {
    if (kind == 0) return;  // nothing chosen on the blank row
    makeSlip();
  }
  DailySlip* slip = currentSlip();
  if (!slip) return;
  // Choosing the kind already stored and shown leaves the slip unmarked as changed.
  if (slip->values[SlipPaymentKind] == float(kind) && grid_.text(row_, kColKind) == slipKindCellText(float(kind)))
    return;
  const ui::GridModel::Batch batch(grid_);
  slip->values[SlipPaymentKind] = float(kind);
  grid_.setText(row_, kColKind, slipKindCellText(float(kind)));
  writeSlipTotals(row_ - kFirstSlipRow);
  writeDayTotals();
  changed_ = true;
}

// ---------------------------------------------------------------- the panel

QStringList SlipSession::filterNames() const {
  // Position 0 is the whole menu and position p is class p - 1, the numbering chooseFilter relies
  // on.
  QStringList names{slipTexts::kAllMenus};
  for (const MenuClass& c : classes_.classes) names << c.name;
  return names;
}

double SlipSession::itemPrice(std::int16_t menuId) const {
  for (const MenuItem& m : items_.items)
    if (m.id == menuId) return double(m.price);
  // A menu item no longer listed counts as 0, so its lines stay on the slip but add nothing to
  // slipTotal.
  return 0;
}

void SlipSession::chooseFilter(int position) {
  if (position < 0 || position > int(classes_.classes.size())) return;
  filter_ = position;
  listed_.clear();
  const ui::GridModel::Batch batch(panel_);
  panel_.setFixedRows(0);
  panel_.setRowCount(1);
  const std::int16_t classId = position > 0 ? classes_.classes[std::size_t(position - 1)].id : 0;
  const DailySlip* slip = currentSlip();
  for (std::size_t i = 0; i < items_.items.size(); ++i) {
    const MenuItem& item = items_.items[i];
    if (position > 0 && item.classId != classId) continue;
    // Entry r - 1 of listed_ is the index of the item shown in panel row r; typeQuantity finds its
    // item that way, so rows and entries must be added together.
    listed_.push_back(int(i));
    const int r = panel_.appendRow();
    panel_.setText(r, 0, item.name);
    panel_.setText(r, 1, singleText(item.price));
    if (slip)
      for (const SlipLine& line : slip->lines)
        if (line.menuId == item.id) {
          panel_.setText(r, 2, QString::number(line.quantity));
          break;
        }
  }
  panelTitle_ = QString::number(row_ - kTotalsRow) + slipTexts::kSlipNumberEnd;
  // panelTotals writes into the last row, so the totals row has to be there before it is called.
  panel_.appendRow();
  panelTotals();
  panel_.setFixedRows(1);
}

void SlipSession::panelTotals() {
  listedTotal_ = 0;
  listedQuantity_ = 0;
  if (const DailySlip* slip = currentSlip()) {
    // Counts only the items the filter lists. With 2 × 500 listed and 1 × 800 filtered out, the
    // panel shows 1000 while slipTotal gives 1800.
    for (int i : listed_) {
      const MenuItem& item = items_.items[std::size_t(i)];
      for (const SlipLine& line : slip->lines)
        if (line.menuId == item.id) {
          listedTotal_ += double(line.quantity) * double(item.price);
          listedQuantity_ += line.quantity;
          break;
        }
    }
  }
  const int r = panel_.rowCount() - 1;
  panel_.setText(r, 0, slipTexts::kTotal);
  panel_.setText(r, 1, Format(listedTotal_, QStringLiteral("\\\\###,###"), FigureUse::Screen));
  panel_.setAlignment(r, 1, ui::GridAlign::Right);
  panel_.setText(r, 2, QString::number(listedQuantity_) + QStringLiteral("個"));
  panel_.setAlignment(r, 2, ui::GridAlign::Right);
}

double SlipSession::slipTotal() const {
  const DailySlip* slip = isSlipRow(row_) ? &day_.slips[std::size_t(row_ - kFirstSlipRow)] : nullptr;
  if (!slip) return 0;
  double total = 0;
  for (const SlipLine& line : slip->lines) total += double(line.quantity) * itemPrice(line.menuId);
  return total;
}

bool SlipSession::selectPanelCell(int row, int col) {
  // The heading and the totals row are refused: with three items listed, rows 1 to 3 can be chosen
  // and row 4 holds the totals.
  if (row < 1 || row >= panel_.rowCount() - 1 || col != 2 || row - 1 >= int(listed_.size())) return false;
  panelRow_ = row;
  panelCol_ = col;
  panel_.setCurrentCell(row, col);
  const QString cell = panel_.text(row, col);
  quantityText_ = leadingNumber(cell) > 0 ? cell : QString();
  return true;
}

QString SlipSession::typeQuantity(const QString& text) {
  const QString cleaned = typedNumberText(text);
  if (panelRow_ < 1 || panelRow_ - 1 >= int(listed_.size()) || row_ < kFirstSlipRow) return cleaned;
  const MenuItem& item = items_.items[std::size_t(listed_[std::size_t(panelRow_ - 1)])];
  const double typed = leadingNumber(cleaned);
  const double rounded = std::isfinite(typed) ? roundHalfEven(typed) : 0;
  changed_ = true;
  const ui::GridModel::Batch batch(panel_);
  panel_.setText(panelRow_, 2, cleaned);
  // Quantities are stored in 16 bits. From 32768 up the user is told and the slip's line keeps its
  // former quantity.
  if (typed > 0 && rounded > std::numeric_limits<std::int16_t>::max()) {
    dialogs_.message(slipTexts::kQuantityTooLarge, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::None);
  } else {
    // A line typed on the blank row makes it a slip.
    if (isBlankRow(row_) && typed > 0) {
      const ui::GridModel::Batch gridBatch(grid_);
      makeSlip();
      writeSlipTotals(row_ - kFirstSlipRow);
      writeDayTotals();
    }
    if (DailySlip* slip = currentSlip()) {
      auto found = slip->lines.end();
      for (auto it = slip->lines.begin(); it != slip->lines.end(); ++it)
        if (it->menuId == item.id) {
          found = it;
          break;
        }
      if (found != slip->lines.end()) {
        // Typing 0 or clearing the quantity removes the line from the slip.
        if (typed > 0) found->quantity = std::int16_t(rounded);
        else slip->lines.erase(found);
      } else if (int(slip->lines.size()) >= kMaxLinesPerSlip) {
        dialogs_.message(slipTexts::kLinesFull, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::None);
      } else if (typed > 0) {
        slip->lines.push_back({item.id, std::int16_t(rounded)});
      }
    }
  }
  panelTotals();
  panel_.setCurrentCell(panelRow_, panelCol_);
  if (apply_) transferOrderTotal();
  return cleaned;
}

void SlipSession::transferOrderTotal() {
  DailySlip* slip = currentSlip();
  if (!slip) return;
  // The settled amount is the whole slip's order, whatever the filter lists.
  const double total = slipTotal();
  const ui::GridModel::Batch batch(grid_);
  // Replaces whatever settled amount was typed by hand, on every quantity entry while apply_ is
  // on.
  slip->values[SlipSettled] = float(total);
  grid_.setText(row_, kColSettled, sheetNumberText(total));
  writeSlipTotals(row_ - kFirstSlipRow);
  writeDayTotals();
  grid_.setCurrentCell(row_, col_ >= 1 ? col_ : kColOrder);
  changed_ = true;
}

bool SlipSession::panelKey(Key k) {
  int row = panelRow_;
  // The last panel row holds the totals, so the last menu row is the one before it. With nothing
  // listed this is 0 and Down does nothing.
  const int lastMenuRow = panel_.rowCount() - 2;
  if (k == Key::Up && row > 1) --row;
  else if ((k == Key::Down || k == Key::Enter) && row < lastMenuRow) ++row;
  else return false;
  return selectPanelCell(row, 2);
}

// ---------------------------------------------------------------- delete

void SlipSession::deleteCurrent() {
  if (!isSlipRow(row_)) return;
  const ui::Dialogs::Answer a =
      dialogs_.message(QString::number(row_ - kTotalsRow) + slipTexts::kDeleteQuestion, slipTexts::kDeleteTitle,
                       ui::Dialogs::Buttons::YesNo, ui::Dialogs::Icon::Question, 0);
  if (a != ui::Dialogs::Answer::Yes) return;
  // Later slips move up one place and are renumbered by fill, since a slip's number is its
  // position. row_ keeps its value and so names the slip that moved up, or the blank row if the
  // last slip was deleted.
  day_.slips.erase(day_.slips.begin() + (row_ - kFirstSlipRow));
  highlighted_ = 0;
  fill();
  changed_ = true;
}

}  // namespace kotori::daily
