#pragma once
// The data behind every grid of the program: a table of cells with text,
// colours, font and alignment, fixed heading rows and columns, merged
// ranges, column widths and row heights in twips, the current cell and the
// selection. Windows fill it from their logic and tests read it back with no
// window; ui::qt::GridWidget paints it and lets the user move and type in it.
//
// Row and column numbers count from 0 and include the fixed ones, so a grid
// with two heading rows shows its first data row as row 2. Writes outside the
// grid are refused (false) and reads outside it give an empty cell, never a
// crash.
//
//   ui::GridModel m;
//   m.setColumnCount(10);
//   m.setRowCount(2);
//   m.setFixedRows(2);
//   m.setFixedColumns(2);
//   m.setColumnWidthTwips(0, 1000);
//   {
//     ui::GridModel::Batch batch(m);       // one change notice for the whole fill
//     const int r = m.appendRow();
//     m.setText(r, 0, QStringLiteral(" 6月 1日"));
//     m.setBackColor(r, 3, ui::gridRgb(255, 128, 0));
//   }
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace kotori::ui {

// A colour as 0xAARRGGBB; 0 (alpha 0) means "the grid's own colour".
using GridColor = std::uint32_t;
inline constexpr GridColor kGridDefaultColor = 0;
constexpr GridColor gridRgb(int r, int g, int b) {
  return 0xFF000000u | (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) | std::uint32_t(b & 0xFF);
}
constexpr int gridRed(GridColor c) { return int((c >> 16) & 0xFF); }
constexpr int gridGreen(GridColor c) { return int((c >> 8) & 0xFF); }
constexpr int gridBlue(GridColor c) { return int(c & 0xFF); }

// Horizontal placement of a cell's text; the text is always centred
// vertically. General puts numbers to the right and other text to the left.
enum class GridAlign : std::uint8_t { Default, General, Left, Center, Right };

// 1 twip = 1/1440 inch, so 15 twips make one pixel at 96 dots per inch.
constexpr int twipsToPixels(int twips) { return twips <= 0 ? 0 : (twips + 7) / 15; }
constexpr int pixelsToTwips(int pixels) { return pixels <= 0 ? 0 : pixels * 15; }

struct GridCell {
  QString text;
  GridColor back = kGridDefaultColor;
  GridColor fore = kGridDefaultColor;
  GridAlign align = GridAlign::Default;  // Default: the column's alignment
  std::uint8_t pointSize = 0;            // 0: the grid's font size
  std::uint8_t family = 0;               // 0: the grid's face; else GridModel::fontFamily(family)
  bool bold = false;
  bool numeric = false;                  // set from the text: it reads as a number
  QString tip;                           // shown while the mouse rests on the cell; empty for none
};

struct GridRange {
  int top = -1, left = -1, bottom = -1, right = -1;  // inclusive
  bool isValid() const { return top >= 0 && left >= 0 && bottom >= top && right >= left; }
  bool contains(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
  bool intersects(const GridRange& o) const {
    return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
  }
  int rowCount() const { return isValid() ? bottom - top + 1 : 0; }
  int columnCount() const { return isValid() ? right - left + 1 : 0; }
  bool operator==(const GridRange&) const = default;
};

class GridModel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultColumnTwips = 960;
  static constexpr int kDefaultRowTwips = 300;

  enum class SelectionMode : std::uint8_t { Cells, Rows };

  explicit GridModel(QObject* parent = nullptr);

  // Shape. Growing adds empty cells; shrinking drops the cells, the merges
  // and the sizes beyond the new edge and pulls the current cell back in.
  int rowCount() const { return rows_; }
  int columnCount() const { return cols_; }
  void setRowCount(int rows);
  void setColumnCount(int cols);
  void reserveRows(int rows);
  int appendRow();               // the new row's number
  bool insertRow(int row);       // before row; row == rowCount() appends
  bool removeRow(int row);
  void clear();                  // every cell back to empty text and default style; shape kept

  int fixedRows() const { return fixedRows_; }
  int fixedColumns() const { return fixedCols_; }
  void setFixedRows(int n);      // clamped to 0 .. rowCount()
  void setFixedColumns(int n);
  bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

  // Sizes in twips; a width or height of 0 hides the column or row.
  int columnWidthTwips(int col) const;
  int rowHeightTwips(int row) const;
  void setColumnWidthTwips(int col, int twips);
  void setRowHeightTwips(int row, int twips);
  int defaultRowHeightTwips() const { return defaultRowTwips_; }
  void setDefaultRowHeightTwips(int twips);  // for rows that got no height of their own
  GridAlign columnAlignment(int col) const;
  void setColumnAlignment(int col, GridAlign align);

  // Cells.
  bool contains(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
  const GridCell& cell(int row, int col) const;
  QString text(int row, int col) const { return cell(row, col).text; }
  GridColor backColor(int row, int col) const { return cell(row, col).back; }
  GridColor foreColor(int row, int col) const { return cell(row, col).fore; }
  bool setText(int row, int col, const QString& text);
  bool setCell(int row, int col, const QString& text) { return setText(row, col, text); }
  bool setBackColor(int row, int col, GridColor c);
  bool setForeColor(int row, int col, GridColor c);
  bool setAlignment(int row, int col, GridAlign a);
  bool setBold(int row, int col, bool bold);
  bool setPointSize(int row, int col, int points);  // 0 = the grid's size
  bool setFontFamily(int row, int col, const QString& family);  // empty = the grid's face
  bool setCellData(int row, int col, const GridCell& cell);
  // Style over a range (a whole total row, say); text is left alone.
  void setRangeBackColor(const GridRange& range, GridColor c);
  void setRangeForeColor(const GridRange& range, GridColor c);
  void setRangeBold(const GridRange& range, bool bold);
  // What the mouse resting on the cells shows (empty for nothing).
  void setRangeToolTip(const GridRange& range, const QString& tip);
  QString toolTip(int row, int col) const { return cell(row, col).tip; }
  QString fontFamily(int index) const;  // index 0: empty, the grid's face

  // Merged ranges: the top-left cell's text and style cover the range. A
  // merge may not overlap another, and lies wholly among the fixed rows or
  // wholly below them, and likewise for the columns (so it never tears
  // while scrolling); otherwise it is refused.
  bool merge(const GridRange& range);
  bool unmerge(const GridRange& range);  // the merge that starts at range's top-left
  void clearMerges();
  const std::vector<GridRange>& merges() const { return merges_; }
  // The merge covering the cell, or the cell alone.
  GridRange spanAt(int row, int col) const;

  // Current cell and selection. The current cell is never a fixed cell;
  // without a non-fixed cell it is (-1, -1). The selection runs from the
  // current cell to its far corner, widened to whole rows in Rows mode.
  int currentRow() const { return curRow_; }
  int currentColumn() const { return curCol_; }
  int selectionCornerRow() const { return cornerRow_; }     // the far corner, where Shift moves
  int selectionCornerColumn() const { return cornerCol_; }
  bool setCurrentCell(int row, int col);  // also collapses the selection; false when not a body cell
  bool extendSelection(int row, int col); // moves the far corner, the current cell stays
  GridRange selection() const;
  SelectionMode selectionMode() const { return selectionMode_; }
  void setSelectionMode(SelectionMode mode);

  // Every change adds to version(). changed() comes once per change, or once
  // at the end of a Batch; layout is true when rows, columns, sizes, fixed
  // counts or merges changed (the view then recomputes its scroll range).
  std::uint64_t version() const { return version_; }
  std::uint64_t layoutVersion() const { return layoutVersion_; }

  class Batch {
   public:
    explicit Batch(GridModel& m) : m_(m) { ++m_.batchDepth_; }
    ~Batch() { m_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    GridModel& m_;
  };

 signals:
  void changed(bool layout);
  void currentCellChanged(int row, int col, int previousRow, int previousCol);
  void selectionChanged();

 private:
  GridCell& at(int row, int col) { return cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)]; }
  void touch(bool layout);
  void endBatch();
  void reshape(int rows, int cols);
  void fitCurrent();
  void dropMergesOutside();
  bool mergeFitsRegions(const GridRange& r) const;

  int rows_ = 0, cols_ = 0;
  int fixedRows_ = 0, fixedCols_ = 0;
  std::vector<GridCell> cells_;                 // row-major, rows_ * cols_
  std::vector<int> colTwips_;                   // -1: default
  std::vector<int> rowTwips_;                   // -1: default
  std::vector<GridAlign> colAlign_;
  int defaultRowTwips_ = kDefaultRowTwips;
  std::vector<GridRange> merges_;
  std::vector<QString> families_{QString()};
  int curRow_ = -1, curCol_ = -1;
  int cornerRow_ = -1, cornerCol_ = -1;
  SelectionMode selectionMode_ = SelectionMode::Cells;
  std::uint64_t version_ = 0, layoutVersion_ = 0;
  int batchDepth_ = 0;
  bool pending_ = false, pendingLayout_ = false;
};

// True when the text reads as a number for General alignment: optional sign
// or yen mark, digits with optional separators, an optional decimal part,
// and nothing else but blanks around it ("1,234", "-5", "\\1,000", "30.5").
bool gridTextLooksNumeric(const QString& text);

}  // namespace kotori::ui
