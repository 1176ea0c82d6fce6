/*
 * Holds a grid's cells in one row-major vector and keeps sizes, merges and the current cell in
 * step as rows and columns come and go. A cell setter checks its coordinates, changes the data and
 * ends in touch(), which counts the change and either emits changed() or leaves that to the end of
 * the outermost Batch. Changes of shape store the new counts before dropMergesOutside and
 * fitCurrent run, because both judge by those counts. The current cell and the selection have
 * signals of their own, which a Batch does not hold back.
 */
#include "ui/grid.h"

#include <algorithm>

namespace kotori::ui {

namespace {

// Static, because cell() returns a reference that has to outlive the call.
const GridCell& emptyCell() {
  static const GridCell empty;
  return empty;
}

// U+3000 is the full-width space of Japanese text.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); }

}  // namespace

// The mark comes before the sign, so "\\-5" is a number and "-\\5" is not. A comma needs a digit
// before it and no point yet: "1,234.5" passes, ",5" and "1.2,3" fail. Group lengths are not
// checked, so "1,2" passes too.
bool gridTextLooksNumeric(const QString& text) {
  qsizetype i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (n > i && isBlank(text[n - 1])) --n;
  // Blank text ends here, which also keeps the next line from reading past the end.
  if (i == n) return false;
  if (text[i] == QLatin1Char('\\') || text[i] == QChar(0xA5) || text[i] == QChar(0xFFE5)) ++i;
  if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
  bool digits = false, point = false;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      digits = true;
    } else if (c == QLatin1Char(',') && digits && !point) {
      continue;
    } else if (c == QLatin1Char('.') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A sign, mark or point alone is no number; ".5" is one.
  return digits;
}

GridModel::GridModel(QObject* parent) : QObject(parent) {}

// The version counters rise at once even inside a Batch; the signal alone waits. One layout change
// in a batch makes its single notice a layout notice.
void GridModel::touch(bool layout) {
  ++version_;
  if (layout) ++layoutVersion_;
  if (batchDepth_ > 0) {
    pending_ = true;
    pendingLayout_ = pendingLayout_ || layout;
    return;
  }
  emit changed(layout);
}

void GridModel::endBatch() {
  // With nested batches the inner ends just lower the depth; the one that brings it to 0 emits.
  if (--batchDepth_ > 0 || !pending_) return;
  const bool layout = pendingLayout_;
  // Cleared before the signal, so that a slot which changes the grid again starts from clean
  // flags.
  pending_ = pendingLayout_ = false;
  emit changed(layout);
}

// ---- shape -------------------------------------------------------------

void GridModel::reshape(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  if (rows == rows_ && cols == cols_) return;
  // With the column count unchanged every cell keeps its index and a resize is enough. Otherwise
  // the indexes shift: cell (1, 0) is number 3 in a grid of 3 columns and number 4 in one of 4.
  if (cols == cols_) {
    cells_.resize(std::size_t(rows) * std::size_t(cols));
  } else {
    std::vector<GridCell> next(std::size_t(rows) * std::size_t(cols));
    const int keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
    // at() computes the old position from cols_, so the new counts may be stored only after this
    // loop.
    for (int r = 0; r < keepRows; ++r)
      for (int c = 0; c < keepCols; ++c) next[std::size_t(r) * cols + c] = std::move(at(r, c));
    cells_ = std::move(next);
    colTwips_.resize(std::size_t(cols), -1);
    colAlign_.resize(std::size_t(cols), GridAlign::General);
  }
  rowTwips_.resize(std::size_t(rows), -1);
  rows_ = rows;
  cols_ = cols;
  fixedRows_ = std::min(fixedRows_, rows_);
  fixedCols_ = std::min(fixedCols_, cols_);
  dropMergesOutside();
  fitCurrent();
  touch(true);
}

void GridModel::setRowCount(int rows) { reshape(rows, cols_); }
void GridModel::setColumnCount(int cols) { reshape(rows_, cols); }

// Sets aside memory without adding rows. The amount is reckoned with the present column count, so
// it helps most once the columns are set.
void GridModel::reserveRows(int rows) {
  if (rows <= 0) return;
  cells_.reserve(std::size_t(rows) * std::size_t(std::max(cols_, 1)));
  rowTwips_.reserve(std::size_t(rows));
}

int GridModel::appendRow() {
  reshape(rows_ + 1, cols_);
  return rows_ - 1;
}

bool GridModel::insertRow(int row) {
  if (row < 0 || row > rows_) return false;
  if (row == rows_) {
    appendRow();
    return true;
  }
  cells_.insert(cells_.begin() + std::ptrdiff_t(row) * cols_, std::size_t(cols_), GridCell());
  rowTwips_.insert(rowTwips_.begin() + row, -1);
  ++rows_;
  // A merge of rows 3 to 5 moves to 4 to 6 for an insert at 3, grows to 3 to 6 for one at 4, and
  // stays for one at 6.
  for (GridRange& m : merges_) {
    if (m.top >= row) {
      ++m.top;
      ++m.bottom;
    } else if (m.bottom >= row) {
      ++m.bottom;
    }
  }
  // A row inserted right at the boundary becomes a body row: with 2 fixed rows, an insert at 2
  // leaves the count at 2.
  if (row < fixedRows_) ++fixedRows_;
  // The current cell and the corner travel with their contents.
  if (curRow_ >= row) ++curRow_;
  if (cornerRow_ >= row) ++cornerRow_;
  dropMergesOutside();
  fitCurrent();
  touch(true);
  return true;
}

bool GridModel::removeRow(int row) {
  if (row < 0 || row >= rows_) return false;
  cells_.erase(cells_.begin() + std::ptrdiff_t(row) * cols_, cells_.begin() + std::ptrdiff_t(row + 1) * cols_);
  rowTwips_.erase(rowTwips_.begin() + row);
  --rows_;
  // A merge of rows 3 to 5 becomes 2 to 4 when row 2 goes, and 3 to 4 when any row from 3 to 5
  // goes.
  for (GridRange& m : merges_) {
    if (m.top > row) {
      --m.top;
      --m.bottom;
    } else if (m.bottom >= row) {
      --m.bottom;  // a one-row merge of this row becomes invalid and is dropped below
    }
  }
  if (row < fixedRows_) --fixedRows_;
  // If the current row itself is removed, its number stays and now means the row that followed;
  // the check below steps back when there was none.
  if (curRow_ > row) --curRow_;
  if (cornerRow_ > row) --cornerRow_;
  if (curRow_ >= rows_) curRow_ = rows_ - 1;
  if (cornerRow_ >= rows_) cornerRow_ = rows_ - 1;
  dropMergesOutside();
  fitCurrent();
  touch(true);
  return true;
}

// Widths, heights, merges, fixed counts and the font names in families_ stay, hence no layout
// change.
void GridModel::clear() {
  for (GridCell& c : cells_) c = GridCell();
  touch(false);
}

void GridModel::setFixedRows(int n) {
  n = std::clamp(n, 0, rows_);
  if (n == fixedRows_) return;
  fixedRows_ = n;
  // A merge that the moved boundary now cuts is dropped: rows 1 to 2 do not survive a change from
  // 1 to 2 fixed rows.
  dropMergesOutside();
  fitCurrent();
  touch(true);
}

void GridModel::setFixedColumns(int n) {
  n = std::clamp(n, 0, cols_);
  if (n == fixedCols_) return;
  fixedCols_ = n;
  dropMergesOutside();
  fitCurrent();
  touch(true);
}

// ---- sizes ---------------------------------------------------------------

int GridModel::columnWidthTwips(int col) const {
  if (col < 0 || col >= cols_) return 0;
  return colTwips_[std::size_t(col)] < 0 ? kDefaultColumnTwips : colTwips_[std::size_t(col)];
}

int GridModel::rowHeightTwips(int row) const {
  if (row < 0 || row >= rows_) return 0;
  return rowTwips_[std::size_t(row)] < 0 ? defaultRowTwips_ : rowTwips_[std::size_t(row)];
}

void GridModel::setColumnWidthTwips(int col, int twips) {
  if (col < 0 || col >= cols_) return;
  // Negative values are kept for "no width of its own", so a negative request becomes 0, which
  // hides the column.
  colTwips_[std::size_t(col)] = std::max(twips, 0);
  touch(true);
}

void GridModel::setRowHeightTwips(int row, int twips) {
  if (row < 0 || row >= rows_) return;
  rowTwips_[std::size_t(row)] = std::max(twips, 0);
  touch(true);
}

void GridModel::setDefaultRowHeightTwips(int twips) {
  defaultRowTwips_ = std::max(twips, 0);
  touch(true);
}

GridAlign GridModel::columnAlignment(int col) const {
  return col >= 0 && col < cols_ ? colAlign_[std::size_t(col)] : GridAlign::General;
}

void GridModel::setColumnAlignment(int col, GridAlign align) {
  if (col < 0 || col >= cols_) return;
  // Default in a cell means "ask the column"; a column has nothing further to ask, so it stores
  // General.
  colAlign_[std::size_t(col)] = align == GridAlign::Default ? GridAlign::General : align;
  touch(false);
}

// ---- cells ---------------------------------------------------------------

const GridCell& GridModel::cell(int row, int col) const {
  if (!contains(row, col)) return emptyCell();
  return cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)];
}

bool GridModel::setText(int row, int col, const QString& text) {
  if (!contains(row, col)) return false;
  GridCell& c = at(row, col);
  c.text = text;
  c.numeric = gridTextLooksNumeric(text);
  touch(false);
  return true;
}

bool GridModel::setBackColor(int row, int col, GridColor color) {
  if (!contains(row, col)) return false;
  at(row, col).back = color;
  touch(false);
  return true;
}

bool GridModel::setForeColor(int row, int col, GridColor color) {
  if (!contains(row, col)) return false;
  at(row, col).fore = color;
  touch(false);
  return true;
}

bool GridModel::setAlignment(int row, int col, GridAlign a) {
  if (!contains(row, col)) return false;
  at(row, col).align = a;
  touch(false);
  return true;
}

bool GridModel::setBold(int row, int col, bool bold) {
  if (!contains(row, col)) return false;
  at(row, col).bold = bold;
  touch(false);
  return true;
}

bool GridModel::setPointSize(int row, int col, int points) {
  if (!contains(row, col)) return false;
  // Clamped before the narrowing: 300 becomes 255, where the bare cast would give 44.
  at(row, col).pointSize = std::uint8_t(std::clamp(points, 0, 255));
  touch(false);
  return true;
}

// Cells store a one-byte index into families_, whose entry 0 is the empty name. A known name
// reuses its index; once 256 entries exist, a new name falls back to 0, the grid's own face.
bool GridModel::setFontFamily(int row, int col, const QString& family) {
  if (!contains(row, col)) return false;
  std::size_t index = 0;
  if (!family.isEmpty()) {
    const auto it = std::find(families_.begin(), families_.end(), family);
    if (it != families_.end()) {
      index = std::size_t(it - families_.begin());
    } else if (families_.size() < 256) {
      families_.push_back(family);
      index = families_.size() - 1;
    }
  }
  at(row, col).family = std::uint8_t(index);
  touch(false);
  return true;
}

bool GridModel::setCellData(int row, int col, const GridCell& data) {
  if (!contains(row, col)) return false;
  GridCell& c = at(row, col);
  c = data;
  // The index is read against this model's own families_, so one beyond the table returns to the
  // grid's face.
  if (c.family >= families_.size()) c.family = 0;
  // The flag in data is not taken over; it always follows from the text.
  c.numeric = gridTextLooksNumeric(c.text);
  touch(false);
  return true;
}

QString GridModel::fontFamily(int index) const {
  return index > 0 && std::size_t(index) < families_.size() ? families_[std::size_t(index)] : QString();
}

namespace {

// Clips the range to the grid before visiting it. A default range (all -1) gives top 0 and bottom
// -1, so no cell is visited.
template <class F>
void forRange(GridRange range, int rows, int cols, F f) {
  range.top = std::max(range.top, 0);
  range.left = std::max(range.left, 0);
  range.bottom = std::min(range.bottom, rows - 1);
  range.right = std::min(range.right, cols - 1);
  for (int r = range.top; r <= range.bottom; ++r)
    for (int c = range.left; c <= range.right; ++c) f(r, c);
}

}  // namespace

void GridModel::setRangeBackColor(const GridRange& range, GridColor color) {
  forRange(range, rows_, cols_, [&](int r, int c) { at(r, c).back = color; });
  touch(false);
}

void GridModel::setRangeForeColor(const GridRange& range, GridColor color) {
  forRange(range, rows_, cols_, [&](int r, int c) { at(r, c).fore = color; });
  touch(false);
}

void GridModel::setRangeBold(const GridRange& range, bool bold) {
  forRange(range, rows_, cols_, [&](int r, int c) { at(r, c).bold = bold; });
  touch(false);
}

void GridModel::setRangeToolTip(const GridRange& range, const QString& tip) {
  forRange(range, rows_, cols_, [&](int r, int c) { at(r, c).tip = tip; });
  touch(false);
}

// ---- merges --------------------------------------------------------------

bool GridModel::mergeFitsRegions(const GridRange& m) const {
  if (!m.isValid() || m.bottom >= rows_ || m.right >= cols_) return false;
  const bool rowsOk = m.bottom < fixedRows_ || m.top >= fixedRows_;
  const bool colsOk = m.right < fixedCols_ || m.left >= fixedCols_;
  return rowsOk && colsOk;
}

bool GridModel::merge(const GridRange& range) {
  if (!mergeFitsRegions(range)) return false;
  if (range.rowCount() == 1 && range.columnCount() == 1) return false;
  for (const GridRange& m : merges_)
    if (m.intersects(range)) return false;
  merges_.push_back(range);
  touch(true);
  return true;
}

// Comparing the top-left corner is enough, since merges never overlap and so no two start at the
// same cell.
bool GridModel::unmerge(const GridRange& range) {
  const auto it = std::find_if(merges_.begin(), merges_.end(),
                               [&](const GridRange& m) { return m.top == range.top && m.left == range.left; });
  if (it == merges_.end()) return false;
  merges_.erase(it);
  touch(true);
  return true;
}

void GridModel::clearMerges() {
  if (merges_.empty()) return;
  merges_.clear();
  touch(true);
}

// Also drops merges that a removed row has shrunk to a single cell, which merge() would not accept
// either.
void GridModel::dropMergesOutside() {
  std::erase_if(merges_, [this](const GridRange& m) {
    return !mergeFitsRegions(m) || (m.rowCount() == 1 && m.columnCount() == 1);
  });
}

GridRange GridModel::spanAt(int row, int col) const {
  if (!contains(row, col)) return {};
  for (const GridRange& m : merges_)
    if (m.contains(row, col)) return m;
  return {row, col, row, col};
}

// ---- current cell and selection --------------------------------------------

void GridModel::fitCurrent() {
  const int prevRow = curRow_, prevCol = curCol_;
  const bool body = rows_ > fixedRows_ && cols_ > fixedCols_;
  if (!body) {
    curRow_ = curCol_ = cornerRow_ = cornerCol_ = -1;
  } else {
    if (curRow_ < fixedRows_ || curRow_ >= rows_ || curCol_ < fixedCols_ || curCol_ >= cols_) {
      curRow_ = std::clamp(curRow_, fixedRows_, rows_ - 1);
      curCol_ = std::clamp(curCol_, fixedCols_, cols_ - 1);
    }
    cornerRow_ = std::clamp(cornerRow_, fixedRows_, rows_ - 1);
    cornerCol_ = std::clamp(cornerCol_, fixedCols_, cols_ - 1);
  }
  if (prevRow != curRow_ || prevCol != curCol_) emit currentCellChanged(curRow_, curCol_, prevRow, prevCol);
}

bool GridModel::setCurrentCell(int row, int col) {
  if (!contains(row, col) || isFixed(row, col)) return false;
  const int prevRow = curRow_, prevCol = curCol_;
  // Worked out before the fields are overwritten; a selection that collapses onto an unchanged
  // current cell still has to be announced.
  const bool selectionMoved = cornerRow_ != row || cornerCol_ != col || prevRow != row || prevCol != col;
  curRow_ = cornerRow_ = row;
  curCol_ = cornerCol_ = col;
  if (prevRow != row || prevCol != col) emit currentCellChanged(row, col, prevRow, prevCol);
  if (selectionMoved) emit selectionChanged();
  return true;
}

bool GridModel::extendSelection(int row, int col) {
  if (curRow_ < 0) return false;
  // A target among the headings or beyond the edge stops at the nearest body cell. The test above
  // ensures that there is one.
  row = std::clamp(row, fixedRows_, rows_ - 1);
  col = std::clamp(col, fixedCols_, cols_ - 1);
  if (row == cornerRow_ && col == cornerCol_) return true;
  cornerRow_ = row;
  cornerCol_ = col;
  emit selectionChanged();
  return true;
}

GridRange GridModel::selection() const {
  if (curRow_ < 0) return {};
  GridRange r{std::min(curRow_, cornerRow_), std::min(curCol_, cornerCol_), std::max(curRow_, cornerRow_),
              std::max(curCol_, cornerCol_)};
  if (selectionMode_ == SelectionMode::Rows) {
    r.left = fixedCols_;
    r.right = cols_ - 1;
  }
  // A merge cut by the selection's edge widens it, until nothing is cut.
  for (bool grown = true; grown;) {
    // Growing for one merge can cut another already passed in this round, so the rounds repeat.
    // Take row 2 selected over columns 2 and 3, with merges of rows 3 to 4 in column 3 and rows 2
    // to 3 in column 2, in that order: round one reaches row 3, round two row 4. It ends because
    // the range only grows and the merges bound it.
    grown = false;
    for (const GridRange& m : merges_) {
      if (!m.intersects(r)) continue;
      const GridRange u{std::min(r.top, m.top), std::min(r.left, m.left), std::max(r.bottom, m.bottom),
                        std::max(r.right, m.right)};
      if (!(u == r)) {
        r = u;
        grown = true;
      }
    }
  }
  return r;
}

// The current cell and the corner stay; selection() derives a different range from them, hence the
// signal.
void GridModel::setSelectionMode(SelectionMode mode) {
  if (mode == selectionMode_) return;
  selectionMode_ = mode;
  emit selectionChanged();
}

}  // namespace kotori::ui
