// The grid's model read without a window: shape changes keep the cells they
// should, the current cell never lands on a heading, merges stay whole or
// go, the selection covers whole merges, and one fill gives one change notice.
#include "ui/grid.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kotori::ui;

namespace {

// A timecard-like grid: 10 columns, two heading rows and two fixed columns.
void fillDayGrid(GridModel& m, int days) {
  m.setColumnCount(10);
  m.setRowCount(2);
  m.setFixedRows(2);
  m.setFixedColumns(2);
  m.setText(0, 2, QStringLiteral("出勤"));
  for (int d = 1; d <= days; ++d) {
    const int r = m.appendRow();
    m.setText(r, 0, QStringLiteral(" 6月 %1日").arg(d));
    for (int c = 2; c < 10; ++c) m.setText(r, c, QString::number(r * 10 + c));
  }
}

// The change notices a model gave, with their layout flags.
struct Notices {
  explicit Notices(GridModel& m) {
    QObject::connect(&m, &GridModel::changed, [this](bool layout) { layouts.push_back(layout); });
  }
  std::vector<bool> layouts;
};

}  // namespace

TEST(GridModel, ShapeChangesKeepCellsAndRefuseOutsideWrites) {
  GridModel m;
  fillDayGrid(m, 3);
  ASSERT_EQ(m.rowCount(), 5);
  EXPECT_EQ(m.text(4, 9), QStringLiteral("49"));
  EXPECT_FALSE(m.setText(5, 0, QStringLiteral("x")));
  EXPECT_FALSE(m.setText(0, 10, QStringLiteral("x")));
  EXPECT_FALSE(m.setBackColor(-1, 0, gridRgb(255, 0, 0)));
  EXPECT_TRUE(m.text(99, 99).isEmpty());
  EXPECT_EQ(m.backColor(-3, 2), kGridDefaultColor);

  // More columns: every old cell stays where it was.
  m.setColumnCount(12);
  EXPECT_EQ(m.text(3, 9), QStringLiteral("39"));
  EXPECT_EQ(m.text(0, 2), QStringLiteral("出勤"));
  EXPECT_TRUE(m.text(3, 11).isEmpty());
  m.setColumnCount(10);

  // Insert and remove move the rows below, with their heights.
  m.setRowHeightTwips(3, 30);
  ASSERT_TRUE(m.insertRow(3));
  EXPECT_TRUE(m.text(3, 2).isEmpty());
  EXPECT_EQ(m.text(4, 2), QStringLiteral("32"));
  EXPECT_EQ(m.rowHeightTwips(4), 30);
  EXPECT_EQ(m.rowHeightTwips(3), GridModel::kDefaultRowTwips);
  ASSERT_TRUE(m.removeRow(2));
  EXPECT_EQ(m.text(3, 2), QStringLiteral("32"));
  EXPECT_EQ(m.rowCount(), 5);
  EXPECT_FALSE(m.removeRow(5));
  EXPECT_FALSE(m.insertRow(7));

  // Cutting back to the heading rows, as a refill does, drops the day rows.
  m.setRowCount(2);
  m.appendRow();
  EXPECT_TRUE(m.text(2, 2).isEmpty());
  EXPECT_EQ(m.text(0, 2), QStringLiteral("出勤"));
}

TEST(GridModel, SizesInTwips) {
  struct Case {
    int twips, pixels;
  } cases[] = {{1000, 67}, {600, 40}, {400, 27}, {1500, 100}, {30, 2}, {15, 1}, {0, 0}, {-60, 0}};
  for (const Case& c : cases) EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;

  GridModel m;
  m.setColumnCount(3);
  m.setRowCount(2);
  EXPECT_EQ(m.columnWidthTwips(1), GridModel::kDefaultColumnTwips);
  m.setColumnWidthTwips(1, -5);  // a negative width hides the column, it never goes below 0
  EXPECT_EQ(m.columnWidthTwips(1), 0);
  m.setDefaultRowHeightTwips(240);
  m.setRowHeightTwips(0, 30);
  EXPECT_EQ(m.rowHeightTwips(0), 30);
  EXPECT_EQ(m.rowHeightTwips(1), 240);
  EXPECT_EQ(m.columnWidthTwips(7), 0);
}

TEST(GridModel, CurrentCellIsNeverFixed) {
  GridModel m;
  m.setColumnCount(10);
  m.setRowCount(2);
  m.setFixedRows(2);
  m.setFixedColumns(2);
  EXPECT_EQ(m.currentRow(), -1);  // headings only: no cell to be on
  int moved = 0;
  QObject::connect(&m, &GridModel::currentCellChanged, [&](int r, int c, int pr, int pc) {
    ++moved;
    EXPECT_EQ(pr, -1);
    EXPECT_EQ(pc, -1);
  });
  m.appendRow();
  EXPECT_EQ(m.currentRow(), 2);
  EXPECT_EQ(m.currentColumn(), 2);
  EXPECT_EQ(moved, 1);
  QObject::disconnect(&m, &GridModel::currentCellChanged, nullptr, nullptr);

  for (int i = 0; i < 5; ++i) m.appendRow();
  struct Case {
    int row, col;
    bool ok;
  } cases[] = {{7, 9, true}, {1, 5, false}, {4, 1, false}, {8, 2, false}, {2, 10, false}, {-1, 3, false}};
  for (const Case& c : cases) {
    m.setCurrentCell(3, 3);
    EXPECT_EQ(m.setCurrentCell(c.row, c.col), c.ok) << c.row << "," << c.col;
    EXPECT_EQ(m.currentRow(), c.ok ? c.row : 3);
    EXPECT_EQ(m.currentColumn(), c.ok ? c.col : 3);
  }

  m.setCurrentCell(7, 9);
  m.setRowCount(5);  // the current row went away: back onto the last row
  EXPECT_EQ(m.currentRow(), 4);
  EXPECT_EQ(m.currentColumn(), 9);
  m.setRowCount(2);
  EXPECT_EQ(m.currentRow(), -1);
  EXPECT_FALSE(m.selection().isValid());
}

TEST(GridModel, SelectionRunsFromCurrentCellAndCoversWholeMerges) {
  GridModel m;
  m.setColumnCount(6);
  m.setRowCount(8);
  m.setFixedRows(1);
  m.setFixedColumns(1);
  m.setCurrentCell(5, 4);
  m.extendSelection(2, 2);  // dragged up and to the left
  EXPECT_EQ(m.selection(), (GridRange{2, 2, 5, 4}));
  EXPECT_EQ(m.currentRow(), 5);
  m.extendSelection(0, 0);  // onto the headings: held at the first body cell
  EXPECT_EQ(m.selection(), (GridRange{1, 1, 5, 4}));

  m.setSelectionMode(GridModel::SelectionMode::Rows);
  m.setCurrentCell(3, 2);
  EXPECT_EQ(m.selection(), (GridRange{3, 1, 3, 5}));
  m.setSelectionMode(GridModel::SelectionMode::Cells);

  // A selection touching a merge takes it whole, and what the merge then
  // reaches as well.
  ASSERT_TRUE(m.merge({3, 3, 4, 4}));
  ASSERT_TRUE(m.merge({4, 5, 6, 5}));
  m.setCurrentCell(2, 4);
  m.extendSelection(3, 5);
  EXPECT_EQ(m.selection(), (GridRange{2, 3, 6, 5}));
}

TEST(GridModel, MergesStayWholeOrGo) {
  GridModel m;
  m.setColumnCount(43);
  m.setRowCount(10);
  m.setFixedRows(2);
  m.setFixedColumns(1);
  EXPECT_TRUE(m.merge({0, 29, 0, 34}));    // a heading over six columns
  EXPECT_TRUE(m.merge({0, 0, 1, 0}));      // the corner over both heading rows
  EXPECT_FALSE(m.merge({0, 30, 1, 31}));   // overlaps the first
  EXPECT_FALSE(m.merge({1, 1, 2, 2}));     // heading row and body row together
  EXPECT_FALSE(m.merge({5, 0, 5, 1}));     // fixed column and body column together
  EXPECT_FALSE(m.merge({5, 5, 5, 5}));     // one cell
  EXPECT_FALSE(m.merge({8, 40, 9, 43}));   // beyond the last column
  EXPECT_TRUE(m.merge({9, 1, 9, 3}));      // a total row's label
  EXPECT_EQ(m.spanAt(0, 31), (GridRange{0, 29, 0, 34}));
  EXPECT_EQ(m.spanAt(4, 4), (GridRange{4, 4, 4, 4}));
  EXPECT_FALSE(m.spanAt(10, 0).isValid());

  m.insertRow(5);  // the total row moves down with its merge
  EXPECT_EQ(m.spanAt(10, 2), (GridRange{10, 1, 10, 3}));
  m.removeRow(10);  // and goes with its row
  EXPECT_EQ(m.merges().size(), 2u);
  m.setColumnCount(32);  // a cut merge is dropped, not shortened into a wrong heading
  EXPECT_EQ(m.merges().size(), 1u);
  EXPECT_TRUE(m.unmerge({0, 0, 0, 0}));
  EXPECT_TRUE(m.merges().empty());
}

TEST(GridModel, OneChangeNoticePerBatch) {
  GridModel m;
  Notices changed(m);
  m.setColumnCount(43);
  EXPECT_EQ(changed.layouts, std::vector<bool>{true});
  changed.layouts.clear();

  const auto before = m.version();
  const auto layoutBefore = m.layoutVersion();
  {
    GridModel::Batch outer(m);
    m.reserveRows(1001);
    for (int r = 0; r < 1001; ++r) {
      m.appendRow();
      GridModel::Batch inner(m);  // nested batches wait for the outermost
      for (int c = 0; c < 43; ++c) m.setText(r, c, QString::number(r * 43 + c));
    }
    EXPECT_TRUE(changed.layouts.empty());
  }
  EXPECT_EQ(changed.layouts, std::vector<bool>{true});
  changed.layouts.clear();
  EXPECT_GT(m.version(), before);
  EXPECT_GT(m.layoutVersion(), layoutBefore);
  EXPECT_EQ(m.text(1000, 42), QString::number(1000 * 43 + 42));

  {
    GridModel::Batch batch(m);
    m.setRangeBackColor({1000, 0, 1000, 42}, gridRgb(255, 255, 192));
    m.setRangeBold({1000, 0, 1000, 42}, true);
  }
  EXPECT_EQ(changed.layouts, std::vector<bool>{false});  // colours only: no new layout
  EXPECT_EQ(m.backColor(1000, 42), gridRgb(255, 255, 192));
  EXPECT_TRUE(m.cell(1000, 0).bold);
  EXPECT_EQ(m.backColor(999, 0), kGridDefaultColor);
}

TEST(GridModel, StyleAndNumbers) {
  GridModel m;
  m.setColumnCount(2);
  m.setRowCount(1);
  m.setFontFamily(0, 0, QStringLiteral("Noto Sans CJK JP"));
  m.setFontFamily(0, 1, QStringLiteral("Noto Sans CJK JP"));
  m.setPointSize(0, 1, 8);
  EXPECT_EQ(m.cell(0, 0).family, m.cell(0, 1).family);
  EXPECT_EQ(m.fontFamily(m.cell(0, 1).family), QStringLiteral("Noto Sans CJK JP"));
  EXPECT_EQ(m.cell(0, 1).pointSize, 8);
  m.setFontFamily(0, 1, QString());
  EXPECT_EQ(m.cell(0, 1).family, 0);

  // General alignment puts numbers to the right: which texts are numbers.
  struct Case {
    const char* text;
    bool numeric;
  } cases[] = {{"1234", true},     {"1,234,567", true}, {"-5", true},   {"30.5", true},   {" 12 ", true},
               {"\\1,000", true},  {"0", true},         {"", false},    {" ", false},     {"9:30", false},
               {"12名", false},    {",1", false},       {"1.2.3", false}, {"-", false},   {"甲", false}};
  for (const Case& c : cases) {
    m.setText(0, 0, QString::fromUtf8(c.text));
    EXPECT_EQ(m.cell(0, 0).numeric, c.numeric) << c.text;
  }
}
