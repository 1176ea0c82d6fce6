/*
 * Draws a GridModel as a scrolling table with fixed headings, and handles its keys, mouse and
 * in-cell editing. The model holds the cells, the current cell and the selection; the widget keeps
 * pixel edges (colX_, rowY_), which ensureGeometry() builds from the model's twips and on which
 * drawing and hit tests rely. The scroll bars count rows and columns, not pixels. Editing runs
 * from editCell() through editorKey() or a loss of focus to commitEdit() or cancelEdit(); editRow_
 * >= 0 means that an edit is open.
 */
#include "ui/qt/gridwidget.h"

#include "ui/qt/uifonts.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>
#include <cmath>

namespace kotori::ui::qt {

// The one-line editor laid over a cell. It keeps Enter, Esc, Tab and the
// arrow keys for the grid, so they never press a dialog's default button,
// close the dialog or move the focus away.
class GridCellEditor : public QLineEdit {
 public:
  explicit GridCellEditor(GridWidget* grid) : QLineEdit(grid->viewport()), grid_(grid) {
    setFrame(false);
    hide();
  }

 protected:
  bool event(QEvent* e) override {
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of a
    // shortcut, so that it reaches editorKey().
    if (e->type() == QEvent::ShortcutOverride) {
      switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
          e->accept();
          return true;
        default:
          break;
      }
    }
    // QWidget::event() would use Tab to move the focus before keyPressEvent() saw it, so Tab is
    // taken here.
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        grid_->editorKey(k->key(), k->modifiers());
        k->accept();
        return true;
      }
    }
    return QLineEdit::event(e);
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (grid_->editorKey(e->key(), e->modifiers())) {
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
    e->accept();  // nothing typed here goes on to the window around the grid
  }

  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    // Switching to another window or opening the editor's context menu leaves the edit open.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // Leaving the editor for another control commits what was typed, once
    // the press that moved the focus has been handled.
    QPointer<GridWidget> grid(grid_);
    // By then the focus may be back in the editor, the edit closed or a commit handler running; in
    // each of these cases nothing is committed here.
    QTimer::singleShot(0, grid_, [grid, this] {
      if (grid && grid->isEditing() && !hasFocus() && !grid->committing_) grid->commitEdit();
    });
  }

 private:
  GridWidget* grid_;
};

// One of the four parts paintCells() splits the viewport into. paintPane() uses fixed only to
// choose the line colour; a cell's default back colour comes from the model's isFixed().
struct GridWidget::Pane {
  QRect clip;
  int r0, r1, c0, c1;  // half-open ranges of rows and columns
  bool fixed;
};

namespace {
// Pixels left free at the left and right of a text. cutHeadings(), fitHeadingTexts() and
// textWidthTwips() measure with it too, so that they agree with what paintPane() draws.
constexpr int kTextPad = 2;
}

GridWidget::GridWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  setFont(ui::gothicFont(9));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // The panes cover the whole viewport with their fills, so Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // One unit of a scroll bar is a whole row or column, so a single step moves by one.
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  editor_ = new GridCellEditor(this);
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (isEditing()) emit editorTextChanged(editRow_, editCol_, text);
  });
  connectModel();
  syncScrollBars();
}

GridWidget::~GridWidget() = default;

// A null model falls back to ownModel_. An open edit is closed without being committed, and before
// the switch, because its row and column belong to the old model.
void GridWidget::setModel(GridModel* model) {
  if (!model) model = &ownModel_;
  if (model == model_) return;
  if (isEditing()) closeEditor();
  disconnect(changedConn_);
  model_ = model;
  // The new model may have the same layout version as the old one; this value makes
  // ensureGeometry() rebuild the edges all the same.
  geometryVersion_ = ~std::uint64_t(0);
  connectModel();
  syncScrollBars();
  viewport()->update();
}

void GridWidget::connectModel() {
  changedConn_ = connect(model_, &GridModel::changed, this, &GridWidget::onModelChanged);
}

void GridWidget::onModelChanged(bool layout) {
  // A cell that has gone or become a heading can no longer take the text, so the editor closes and
  // what was typed is dropped.
  if (isEditing() && (!model_->contains(editRow_, editCol_) || model_->isFixed(editRow_, editCol_))) closeEditor();
  if (layout) {
    syncScrollBars();
    if (isEditing()) placeEditor();
  }
  viewport()->update();
}

// ---- geometry ------------------------------------------------------------

void GridWidget::ensureGeometry() const {
  if (geometryVersion_ == model_->layoutVersion()) return;
  const int rows = model_->rowCount(), cols = model_->columnCount();
  // Edges are running sums with one entry more than there are columns: widths 40, 0 and 30 give 0,
  // 40, 40, 70. A width is thus the difference of two neighbours, and a hidden column shows as two
  // equal edges.
  colX_.assign(std::size_t(cols) + 1, 0);
  for (int c = 0; c < cols; ++c) colX_[c + 1] = colX_[c] + twipsToPixels(model_->columnWidthTwips(c));
  rowY_.assign(std::size_t(rows) + 1, 0);
  for (int r = 0; r < rows; ++r) rowY_[r + 1] = rowY_[r] + twipsToPixels(model_->rowHeightTwips(r));
  geometryVersion_ = model_->layoutVersion();
}

namespace {

// The smallest first index f in [first, last] such that the items f..last-1
// fit into room pixels (edges[] are prefix sums).
int firstThatFits(const std::vector<int>& edges, int first, int last, int room) {
  // With edges 0, 20, 40, 60, 80, 100, first 1, last 5 and room 50, target is 50 and the first
  // edge not below it is 60, so the answer is 3: items 3 and 4 take 40 pixels. With room 10 no
  // edge in the range qualifies, and the cap at last - 1 still gives the last item, though it does
  // not fit.
  if (last <= first) return first;
  const int target = edges[last] - std::max(room, 0);
  const auto it = std::lower_bound(edges.begin() + first, edges.begin() + last, target);
  return std::min(int(it - edges.begin()), last - 1);
}

}  // namespace

void GridWidget::syncScrollBars() {
  ensureGeometry();
  const QSize vp = viewport()->size();
  const int rows = model_->rowCount(), cols = model_->columnCount();
  const int fr = model_->fixedRows(), fc = model_->fixedColumns();
  // The furthest scroll position is the first one from which the last row is reached. It is
  // counted from the first body row, so it is 0 when all rows fit.
  const int maxTop = std::max(0, firstThatFits(rowY_, fr, rows, vp.height() - bodyTop()) - fr);
  const int maxLeft = std::max(0, firstThatFits(colX_, fc, cols, vp.width() - bodyLeft()) - fc);
  auto* v = verticalScrollBar();
  auto* h = horizontalScrollBar();
  // setRange() can pull the value back when the grid has shrunk, so the page steps are counted
  // after it, from the value then in force.
  v->setRange(0, maxTop);
  h->setRange(0, maxLeft);
  int bodyRows = 0;
  for (int r = fr + v->value(); r < rows && rowY_[r + 1] - rowY_[fr + v->value()] <= vp.height() - bodyTop(); ++r)
    ++bodyRows;
  v->setPageStep(std::max(1, bodyRows));
  int bodyCols = 0;
  for (int c = fc + h->value(); c < cols && colX_[c + 1] - colX_[fc + h->value()] <= vp.width() - bodyLeft(); ++c)
    ++bodyCols;
  h->setPageStep(std::max(1, bodyCols));
}

int GridWidget::bodyLeft() const {
  ensureGeometry();
  return colX_[model_->fixedColumns()];
}

int GridWidget::bodyTop() const {
  ensureGeometry();
  return rowY_[model_->fixedRows()];
}

int GridWidget::scrollX() const {
  ensureGeometry();
  const int fc = model_->fixedColumns();
  // The scroll bar can still hold a value from a wider grid until the next syncScrollBars(); the
  // cap keeps the index inside colX_.
  const int c = std::min(fc + horizontalScrollBar()->value(), model_->columnCount());
  return colX_[c] - colX_[fc];
}

int GridWidget::scrollY() const {
  ensureGeometry();
  const int fr = model_->fixedRows();
  const int r = std::min(fr + verticalScrollBar()->value(), model_->rowCount());
  return rowY_[r] - rowY_[fr];
}

// Fixed columns stay put and the others move left by scrollX(). The edges must already be current
// (ensureGeometry()), and col may be at most columnCount().
int GridWidget::viewX(int col) const { return col < model_->fixedColumns() ? colX_[col] : colX_[col] - scrollX(); }
int GridWidget::viewY(int row) const { return row < model_->fixedRows() ? rowY_[row] : rowY_[row] - scrollY(); }

int GridWidget::columnLeft(int col) const {
  ensureGeometry();
  return col >= 0 && col <= model_->columnCount() ? colX_[col] : 0;
}

int GridWidget::rowTop(int row) const {
  ensureGeometry();
  return row >= 0 && row <= model_->rowCount() ? rowY_[row] : 0;
}

int GridWidget::contentWidth() const { return columnLeft(model_->columnCount()); }
int GridWidget::contentHeight() const { return rowTop(model_->rowCount()); }

QRect GridWidget::bodyArea() const {
  const QRect vp = viewport()->rect();
  return QRect(QPoint(bodyLeft(), bodyTop()), vp.bottomRight()).intersected(vp);
}

QStringList GridWidget::cutHeadings() const {
  ensureGeometry();
  const GridModel& m = *model_;
  QStringList out;
  for (int r = 0; r < m.rowCount(); ++r) {
    if (rowY_[r + 1] == rowY_[r]) continue;
    for (int c = 0; c < m.columnCount(); ++c) {
      if (!m.isFixed(r, c) || colX_[c + 1] == colX_[c]) continue;
      const GridRange span = m.spanAt(r, c);
      if (span.top != r || span.left != c) continue;  // drawn by its merge's first cell
      const GridCell& cell = m.cell(r, c);
      if (cell.text.isEmpty()) continue;
      // As the cell is drawn: the text's image within the cell less its
      // right and bottom line and the padding on either side.
      const int has = colX_[span.right + 1] - colX_[span.left] - 2 * kTextPad;
      // A column 60 pixels wide has 56 for its text, so an advance of 55 still fits and one of 56
      // is reported.
      const int needs = cellFont(cell).metrics.horizontalAdvance(cell.text) + 1;
      if (needs > has)
        out << QStringLiteral("%1,%2 「%3」: needs %4 px wide, has %5").arg(r).arg(c).arg(cell.text).arg(needs).arg(has);
    }
  }
  return out;
}

void GridWidget::fitHeadingTexts(int minPoints) {
  ensureGeometry();
  GridModel& m = *model_;
  GridModel::Batch batch(m);
  for (int r = 0; r < m.rowCount(); ++r) {
    if (rowY_[r + 1] == rowY_[r]) continue;
    for (int c = 0; c < m.columnCount(); ++c) {
      if (!m.isFixed(r, c) || colX_[c + 1] == colX_[c]) continue;
      const GridRange span = m.spanAt(r, c);
      if (span.top != r || span.left != c || m.cell(r, c).text.isEmpty()) continue;
      const int has = colX_[span.right + 1] - colX_[span.left] - 2 * kTextPad;
      GridCell cell = m.cell(r, c);
      if (cellFont(cell).metrics.horizontalAdvance(cell.text) + 1 <= has) continue;
      const qreal base = cell.pointSize > 0 ? cell.pointSize : font().pointSizeF();
      // Tries whole sizes below the present one: from 9 points with minPoints 6 it tries 8, 7 and
      // 6, and stops at the first that fits. When none does, the heading is left at the last size
      // tried and cutHeadings() still reports it.
      for (int points = int(std::ceil(base)) - 1; points >= minPoints; --points) {
        cell.pointSize = std::uint8_t(points);
        if (cellFont(cell).metrics.horizontalAdvance(cell.text) + 1 <= has) break;
      }
      m.setPointSize(r, c, cell.pointSize);
    }
  }
}

// The rectangle covers the whole merge the cell belongs to, in viewport coordinates, and may lie
// partly or wholly out of view. It is empty for a cell the model does not contain.
QRect GridWidget::cellRect(int row, int col) const {
  if (!model_->contains(row, col)) return {};
  ensureGeometry();
  const GridRange s = model_->spanAt(row, col);
  return QRect(viewX(s.left), viewY(s.top), colX_[s.right + 1] - colX_[s.left], rowY_[s.bottom + 1] - rowY_[s.top]);
}

bool GridWidget::isCellVisible(int row, int col) const {
  const QRect r = cellRect(row, col);
  if (r.isEmpty()) return false;
  const QRect vp = viewport()->rect();
  // A scrolled body cell can lie under the headings, inside the viewport and yet not seen, so for
  // such a cell only the body's part of the viewport counts.
  QRect pane = vp;
  if (row >= model_->fixedRows()) pane.setTop(bodyTop());
  if (col >= model_->fixedColumns()) pane.setLeft(bodyLeft());
  return r.intersects(pane.intersected(vp));
}

int GridWidget::rowAt(int y) const {
  ensureGeometry();
  const int cy = y < bodyTop() ? y : y + scrollY();
  if (cy < 0 || cy >= rowY_.back()) return -1;
  // upper_bound passes over equal edges, so a hidden row is not hit: with edges 0, 20, 20, 40, a
  // cy of 20 gives row 2, not the hidden row 1.
  const int r = int(std::upper_bound(rowY_.begin(), rowY_.end(), cy) - rowY_.begin()) - 1;
  return r >= 0 && r < model_->rowCount() ? r : -1;
}

int GridWidget::columnAt(int x) const {
  ensureGeometry();
  const int cx = x < bodyLeft() ? x : x + scrollX();
  if (cx < 0 || cx >= colX_.back()) return -1;
  const int c = int(std::upper_bound(colX_.begin(), colX_.end(), cx) - colX_.begin()) - 1;
  return c >= 0 && c < model_->columnCount() ? c : -1;
}

int GridWidget::textWidthTwips(const QString& text, int pointSize) const {
  GridCell cell;
  // Size 0 means the grid's own font. An advance of 50 pixels asks for 50 + 1 + 4 + 1 = 56 pixels
  // before the change to twips.
  cell.pointSize = std::uint8_t(std::clamp(pointSize, 0, 255));
  // The text's image, the pads either side and the cell's grid line.
  return ui::pixelsToTwips(cellFont(cell).metrics.horizontalAdvance(text) + 1 + 2 * kTextPad + 1);
}

// ---- scrolling -------------------------------------------------------------

int GridWidget::topRow() const { return model_->fixedRows() + verticalScrollBar()->value(); }
int GridWidget::leftColumn() const { return model_->fixedColumns() + horizontalScrollBar()->value(); }

void GridWidget::setTopRow(int row) {
  // The range must suit the present model and size first, since setValue() clamps to it; a row
  // past the end then gives the furthest scroll position.
  syncScrollBars();
  verticalScrollBar()->setValue(row - model_->fixedRows());
}

void GridWidget::setLeftColumn(int col) {
  syncScrollBars();
  horizontalScrollBar()->setValue(col - model_->fixedColumns());
}

void GridWidget::ensureVisible(int row, int col) {
  if (!model_->contains(row, col)) return;
  syncScrollBars();
  const GridRange s = model_->spanAt(row, col);
  const QSize vp = viewport()->size();
  if (row >= model_->fixedRows()) {
    if (s.top < topRow()) {
      setTopRow(s.top);
    } else {
      // The view moves down only as far as it takes to bring in the cell's bottom edge. For a
      // merge taller than the body, fits lies below its first row, and the smaller of the two
      // keeps that first row in sight.
      const int fits = firstThatFits(rowY_, model_->fixedRows(), s.bottom + 1, vp.height() - bodyTop());
      if (fits > topRow()) setTopRow(std::min(fits, s.top));
    }
  }
  if (col >= model_->fixedColumns()) {
    if (s.left < leftColumn()) {
      setLeftColumn(s.left);
    } else {
      const int fits = firstThatFits(colX_, model_->fixedColumns(), s.right + 1, vp.width() - bodyLeft());
      if (fits > leftColumn()) setLeftColumn(std::min(fits, s.left));
    }
  }
}

// The offsets passed in are ignored: the bars count rows and columns, so the whole viewport is
// painted anew from their values.
void GridWidget::scrollContentsBy(int, int) {
  syncScrollBars();  // the page steps follow the rows now shown
  if (isEditing()) placeEditor();
  viewport()->update();
}

void GridWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  syncScrollBars();
  if (isEditing()) placeEditor();
}

QSize GridWidget::sizeHint() const {
  const int frame = 2 * frameWidth();
  return QSize(std::min(contentWidth(), 800) + frame + verticalScrollBar()->sizeHint().width(),
               std::min(contentHeight(), 600) + frame + horizontalScrollBar()->sizeHint().height());
}

// ---- painting --------------------------------------------------------------

const GridWidget::CellFont& GridWidget::cellFont(const GridCell& cell) const {
  // The key packs point size, bold and family into one number: 12 points, bold, family 1 is
  // 0x0C0101. The family must stay below 256, or it would run into the bold bit.
  const quint32 key = (quint32(cell.pointSize) << 16) | (quint32(cell.bold) << 8) | cell.family;
  for (const CellFont& f : fonts_)
    if (f.key == key) return f;
  QFont f = font();
  if (cell.pointSize > 0) f.setPointSize(cell.pointSize);
  if (cell.bold) f.setBold(true);
  if (cell.family > 0) {
    QStringList families = f.families();
    // The cell's family goes in front, and the grid's own stay behind it as fallbacks for
    // characters it lacks.
    families.prepend(model_->fontFamily(cell.family));
    f.setFamilies(families);
  }
  fonts_.push_back({key, f, QFontMetrics(f)});
  return fonts_.back();
}

namespace {
// The number of images at which a generation is full; together with the older one, at most twice
// as many are held.
constexpr qsizetype kTextCacheGeneration = 3000;
}

// Keeping the drawn image saves setting the same text again at every paint. The reference is good
// only until the next call, which may insert into texts_ or move its contents away.
const QPixmap& GridWidget::textImage(const QString& text, const CellFont& font, QRgb color, qreal dpr) const {
  TextKey key{text, font.key, color, int(dpr * 100 + 0.5)};
  if (const auto it = texts_.constFind(key); it != texts_.cend()) return *it;
  QPixmap image;
  // A text still in use is carried from the older generation into the current one, so only texts
  // not drawn since the last change of generation are lost.
  if (const auto old = olderTexts_.constFind(key); old != olderTexts_.cend()) {
    image = *old;
  } else {
    const int w = font.metrics.horizontalAdvance(text) + 1;
    const int h = font.metrics.height();
    image = QPixmap(QSize(std::max(w, 1), std::max(h, 1)) * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(font.font);
    p.setPen(QColor::fromRgba(color));
    p.drawText(QPointF(0, font.metrics.ascent()), text);
  }
  // This comes after the lookup in olderTexts_, which it overwrites; image already holds its own
  // copy. clear() puts the moved-from cache into a known state.
  if (texts_.size() >= kTextCacheGeneration) {
    olderTexts_ = std::move(texts_);
    texts_.clear();
  }
  return *texts_.insert(std::move(key), std::move(image));
}

void GridWidget::clearTextCache() {
  fonts_.clear();
  texts_.clear();
  olderTexts_.clear();
}

void GridWidget::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  paintCells(p, event->rect());
}

void GridWidget::paintCells(QPainter& p, const QRect& area) const {
  ensureGeometry();
  const GridModel& m = *model_;
  const QRect vp = viewport()->rect();
  const int fr = m.fixedRows(), fc = m.fixedColumns();
  const int bx = bodyLeft(), by = bodyTop();
  const int rows = m.rowCount(), cols = m.columnCount();

  // Rows and columns of the body that the viewport shows.
  const int top = std::min(topRow(), rows), left = std::min(leftColumn(), cols);
  int bottomEnd = top, rightEnd = left;
  while (bottomEnd < rows && viewY(bottomEnd) < vp.height()) ++bottomEnd;
  while (rightEnd < cols && viewX(rightEnd) < vp.width()) ++rightEnd;
  int fixedBottom = 0, fixedRight = 0;
  while (fixedBottom < fr && rowY_[fixedBottom] < vp.height()) ++fixedBottom;
  while (fixedRight < fc && colX_[fixedRight] < vp.width()) ++fixedRight;

  const QRect clipArea = area.intersected(vp);
  // The body, the column headings above it, the row headings beside it and the corner. Each is
  // clipped on its own, so that scrolled cells cannot run over the headings.
  const Pane panes[] = {
      {QRect(bx, by, vp.width() - bx, vp.height() - by), top, bottomEnd, left, rightEnd, false},
      {QRect(bx, 0, vp.width() - bx, by), 0, fixedBottom, left, rightEnd, true},
      {QRect(0, by, bx, vp.height() - by), top, bottomEnd, 0, fixedRight, true},
      {QRect(0, 0, bx, by), 0, fixedBottom, 0, fixedRight, true},
  };
  for (const Pane& pane : panes) {
    Pane clipped = pane;
    clipped.clip = pane.clip.intersected(clipArea);
    if (!clipped.clip.isEmpty()) paintPane(p, clipped);
  }

  // The selection's tint and the current cell's frame, over the body.
  const int cr = m.currentRow(), cc = m.currentColumn();
  if (cr < 0) return;
  const QRect body = panes[0].clip.intersected(clipArea);
  if (body.isEmpty()) return;
  const QRect current = cellRect(cr, cc).adjusted(0, 0, -1, -1);
  const GridRange sel = m.selection();
  p.setClipRect(body);
  // A selection of a single cell gets no tint. In a larger one the current cell is cut out of the
  // clip and so keeps its own colour.
  if (showSelection_ && sel.isValid() && (sel.rowCount() > 1 || sel.columnCount() > 1)) {
    const QRect selRect(viewX(sel.left), viewY(sel.top), colX_[sel.right + 1] - colX_[sel.left] - 1,
                        rowY_[sel.bottom + 1] - rowY_[sel.top] - 1);
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlpha(70);
    p.setClipRegion(QRegion(body) - QRegion(current));
    p.fillRect(selRect, tint);
    p.setClipRect(body);
  }
  if (showCurrent_ && current.isValid()) {
    QPen pen(hasFocus() || isEditing() ? QColor(0, 0, 0) : QColor(96, 96, 96));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(current).adjusted(1, 1, -0.5, -0.5));
  }
  p.setClipping(false);
}

void GridWidget::paintPane(QPainter& p, const Pane& pane) const {
  const GridModel& m = *model_;
  p.setClipRect(pane.clip);
  p.fillRect(pane.clip, emptyColor_.isValid() ? emptyColor_ : palette().color(QPalette::Window));
  if (pane.r0 >= pane.r1 || pane.c0 >= pane.c1) return;

  const int x0 = viewX(pane.c0), x1 = viewX(pane.c1 - 1) + (colX_[pane.c1] - colX_[pane.c1 - 1]);
  const int y0 = viewY(pane.r0), y1 = viewY(pane.r1 - 1) + (rowY_[pane.r1] - rowY_[pane.r1 - 1]);
  // The grid lines are what the cells, each drawn one pixel short on the
  // right and at the bottom, leave of this fill.
  p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), pane.fixed ? fixedLine_ : bodyLine_);

  std::vector<const GridRange*> merges;
  // A pane's ranges end before r1 and c1, while a GridRange includes its last row and column,
  // hence the - 1.
  const GridRange visible{pane.r0, pane.c0, pane.r1 - 1, pane.c1 - 1};
  for (const GridRange& g : m.merges())
    if (g.intersects(visible)) merges.push_back(&g);

  const QColor fixedBack = fixedColor_.isValid() ? fixedColor_ : palette().color(QPalette::Button);
  const QColor defaultText = palette().color(QPalette::Text);
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;

  auto drawCell = [&](int r, int c, const QRect& rect) {
    const GridCell& cell = m.cell(r, c);
    const bool fixed = m.isFixed(r, c);
    const QRect inner(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
    if (inner.width() <= 0 || inner.height() <= 0) return;
    if (cell.back != kGridDefaultColor) {
      p.fillRect(inner, QColor::fromRgba(cell.back));
    } else {
      p.fillRect(inner, fixed ? fixedBack : bodyColor_);
    }
    if (cell.text.isEmpty()) return;
    const CellFont& f = cellFont(cell);
    const QRgb pen = cell.fore != kGridDefaultColor ? QRgb(cell.fore) : defaultText.rgba();
    GridAlign a = cell.align;
    // In the heading rows the default is centred; elsewhere, heading columns included, it is the
    // column's alignment.
    if (a == GridAlign::Default) a = r < m.fixedRows() ? GridAlign::Center : m.columnAlignment(c);
    const QRect room = inner.adjusted(kTextPad, 0, -kTextPad, 0);
    const QPixmap* image = &textImage(cell.text, f, pen, dpr);
    QSize size = image->deviceIndependentSize().toSize();
    // The image is one pixel wider than the text's advance, which is why one pixel over the room
    // still counts as fitting.
    if (size.width() > room.width() + 1 && cell.numeric) {
      // A number is never shown cut: a wrong amount is worse than none.
      image = &textImage(QStringLiteral("###"), f, pen, dpr);
      size = image->deviceIndependentSize().toSize();
    }
    // A text that is too wide starts at the left whatever its alignment, so that its beginning
    // stays readable.
    int x = room.left();
    if (size.width() <= room.width() + 1) {
      if (a == GridAlign::Center) x = room.left() + (room.width() - size.width()) / 2;
      else if (a == GridAlign::Right || (a == GridAlign::General && cell.numeric)) x = room.right() + 1 - size.width();
    }
    const QRect target = QRect(QPoint(x, inner.top() + (inner.height() - size.height()) / 2), size)
                             .intersected(QRect(room.left(), inner.top(), room.width() + 1, inner.height()));
    if (target.isEmpty()) return;
    // What is cut off at the top must be skipped in the image too: an image 18 high in a cell with
    // 14 inside starts 2 above it, so the source begins 2 down, times dpr for the image's own
    // pixels.
    const QPoint from = target.topLeft() - QPoint(x, inner.top() + (inner.height() - size.height()) / 2);
    p.drawPixmap(target, *image, QRectF(QPointF(from) * dpr, QSizeF(target.size()) * dpr).toRect());
  };

  for (int r = pane.r0; r < pane.r1; ++r) {
    const int h = rowY_[r + 1] - rowY_[r];
    if (h == 0) continue;
    const int y = viewY(r);
    for (int c = pane.c0; c < pane.c1; ++c) {
      const int w = colX_[c + 1] - colX_[c];
      if (w == 0) continue;
      if (!merges.empty() &&
          std::any_of(merges.begin(), merges.end(), [&](const GridRange* g) { return g->contains(r, c); }))
        continue;
      drawCell(r, c, QRect(viewX(c), y, w, h));
    }
  }
  // A merge is drawn at its full size even when its first cell is scrolled out of view; the clip
  // cuts it, so its text keeps its place within the merge while scrolling.
  for (const GridRange* g : merges) {
    const QRect rect(viewX(g->left), viewY(g->top), colX_[g->right + 1] - colX_[g->left],
                     rowY_[g->bottom + 1] - rowY_[g->top]);
    drawCell(g->top, g->left, rect);
  }
}

void GridWidget::changeEvent(QEvent* event) {
  // Cached fonts are built from the grid's font, which their keys do not contain, so after a font
  // change the old face would go on showing.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) clearTextCache();
  QAbstractScrollArea::changeEvent(event);
}

void GridWidget::setShowCurrentCell(bool on) {
  showCurrent_ = on;
  viewport()->update();
}

void GridWidget::setShowSelection(bool on) {
  showSelection_ = on;
  viewport()->update();
}

void GridWidget::setBodyColor(const QColor& c) {
  bodyColor_ = c;
  viewport()->update();
}

void GridWidget::setFixedColor(const QColor& c) {
  fixedColor_ = c;
  viewport()->update();
}

void GridWidget::setLineColor(const QColor& body, const QColor& fixed) {
  bodyLine_ = body;
  fixedLine_ = fixed;
  viewport()->update();
}

void GridWidget::setEmptyColor(const QColor& c) {
  emptyColor_ = c;
  viewport()->update();
}

// ---- the current cell and the keys -------------------------------------------

int GridWidget::stepRow(int row, int col, int delta) const {
  // Starts from the edge of the cell's merge, so that one step leaves the whole merge, and passes
  // over rows of zero height. The result is -1 when no such row is left on that side.
  const GridRange s = model_->spanAt(row, col);
  for (int n = (delta > 0 ? s.bottom : s.top) + delta; n >= model_->fixedRows() && n < model_->rowCount(); n += delta)
    if (model_->rowHeightTwips(n) > 0) return n;
  return -1;
}

int GridWidget::stepColumn(int row, int col, int delta) const {
  const GridRange s = model_->spanAt(row, col);
  for (int n = (delta > 0 ? s.right : s.left) + delta; n >= model_->fixedColumns() && n < model_->columnCount();
       n += delta)
    if (model_->columnWidthTwips(n) > 0) return n;
  return -1;
}

bool GridWidget::moveCurrent(int key, Qt::KeyboardModifiers modifiers) {
  GridModel& m = *model_;
  if (m.currentRow() < 0) return false;
  const bool extend = modifiers & Qt::ShiftModifier;
  const bool ctrl = modifiers & Qt::ControlModifier;
  // With Shift the step starts from the selection's corner and ends in extendSelection(); without
  // it, it starts from the current cell and ends in setCurrentCell().
  int row = extend ? m.selectionCornerRow() : m.currentRow();
  int col = extend ? m.selectionCornerColumn() : m.currentColumn();
  const int firstRow = m.fixedRows(), lastRow = m.rowCount() - 1;
  const int firstCol = m.fixedColumns(), lastCol = m.columnCount() - 1;
  // With no further cell (-1) the place stays as it is, yet the key still counts as handled and
  // does not go on to the scroll area.
  auto step = [](int from, int next) { return next < 0 ? from : next; };
  switch (key) {
    case Qt::Key_Left: col = step(col, stepColumn(row, col, -1)); break;
    case Qt::Key_Right: col = step(col, stepColumn(row, col, +1)); break;
    case Qt::Key_Up: row = step(row, stepRow(row, col, -1)); break;
    case Qt::Key_Down: row = step(row, stepRow(row, col, +1)); break;
    case Qt::Key_PageUp: row = std::max(firstRow, row - verticalScrollBar()->pageStep()); break;
    case Qt::Key_PageDown: row = std::min(lastRow, row + verticalScrollBar()->pageStep()); break;
    case Qt::Key_Home:
      col = firstCol;
      if (ctrl) row = firstRow;
      break;
    case Qt::Key_End:
      col = lastCol;
      if (ctrl) row = lastRow;
      break;
    default:
      return false;
  }
  if (extend) {
    m.extendSelection(row, col);
  } else {
    m.setCurrentCell(row, col);
  }
  ensureVisible(row, col);
  viewport()->update();
  return true;
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
  GridModel& m = *model_;
  const int key = event->key();
  // Sent first, with the cell that was current before the key moves it.
  emit keyPressed(key, event->modifiers(), m.currentRow(), m.currentColumn());
  if (moveCurrent(key, event->modifiers())) {
    event->accept();
    return;
  }
  const int r = m.currentRow(), c = m.currentColumn();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    event->accept();  // the grid keeps Enter: no default button fires behind it
    return;
  }
  if (key == Qt::Key_F2 && (triggers_ & F2Key) && canEdit(r, c)) {
    editCell(r, c, m.text(r, c), false);
    event->accept();
    return;
  }
  const QString typed = event->text();
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plain && !typed.isEmpty() && typed.at(0).isPrint() && (triggers_ & Typing) && canEdit(r, c)) {
    // The typed character takes the place of the cell's text. Passing true for replacing makes
    // Left and Right commit later instead of moving in the text.
    editCell(r, c, typed, true);
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool GridWidget::event(QEvent* event) {
  // Enter belongs to the grid, also before a dialog looks for shortcuts.
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool GridWidget::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int r = rowAt(help->pos().y()), c = columnAt(help->pos().x());
    const QString tip = r >= 0 && c >= 0 ? model_->toolTip(r, c) : QString();
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      // The cell's rectangle is passed so that the tip goes away once the pointer leaves that
      // cell.
      QToolTip::showText(help->globalPos(), tip, viewport(), cellRect(r, c));
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void GridWidget::inputMethodEvent(QInputMethodEvent* event) {
  // Japanese typed through the input method opens the editor like a key.
  const int r = model_->currentRow(), c = model_->currentColumn();
  // The editor starts empty because the composed characters arrive with this event, which is then
  // passed on to it; otherwise the first of them would be lost.
  if ((!event->commitString().isEmpty() || !event->preeditString().isEmpty()) && (triggers_ & Typing) &&
      canEdit(r, c) && editCell(r, c, QString(), true)) {
    QApplication::sendEvent(editor_, event);
    return;
  }
  QAbstractScrollArea::inputMethodEvent(event);
}

QVariant GridWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
    const QRect r = cellRect(model_->currentRow(), model_->currentColumn());
    // The input method places its window by this rectangle, which must be in the widget's
    // coordinates, not the viewport's.
    return r.isValid() ? QRect(viewport()->mapTo(this, r.topLeft()), r.size()) : QRect();
  }
  if (query == Qt::ImEnabled) return (triggers_ & Typing) != 0;
  return QAbstractScrollArea::inputMethodQuery(query);
}

void GridWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void GridWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// ---- the mouse ---------------------------------------------------------------

void GridWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int r = rowAt(pos.y()), c = columnAt(pos.x());
  // Remembered even off the cells (-1), so that a release over a cell after such a press is no
  // click.
  pressRow_ = r;
  pressCol_ = c;
  dragging_ = false;
  if (r < 0 || c < 0) return;
  // A press on another cell commits the open edit first. When the text is refused, the press goes
  // no further: the current cell stays and cellPressed is not sent.
  if (isEditing() && !(r == editRow_ && c == editCol_) && !commitEdit()) return;
  GridModel& m = *model_;
  if (event->button() == Qt::LeftButton && !m.isFixed(r, c)) {
    if ((event->modifiers() & Qt::ShiftModifier) && m.currentRow() >= 0) {
      m.extendSelection(r, c);
    } else {
      m.setCurrentCell(r, c);
    }
    ensureVisible(r, c);
    dragging_ = true;
    viewport()->update();
  }
  emit cellPressed(r, c, event->button());
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint pos = event->position().toPoint();
  const QRect body = bodyArea();
  // Dragging past the edge of the body scrolls one row or column at a time.
  if (pos.y() >= body.bottom()) setTopRow(topRow() + 1);
  else if (pos.y() < body.top() && topRow() > model_->fixedRows()) setTopRow(topRow() - 1);
  if (pos.x() >= body.right()) setLeftColumn(leftColumn() + 1);
  else if (pos.x() < body.left() && leftColumn() > model_->fixedColumns()) setLeftColumn(leftColumn() - 1);
  // After the scroll the point is pulled back into the body, so that the selection grows into the
  // row or column just brought in and not into a heading.
  const QPoint inside(std::clamp(pos.x(), body.left(), body.right()), std::clamp(pos.y(), body.top(), body.bottom()));
  const int r = rowAt(inside.y()), c = columnAt(inside.x());
  if (r >= 0 && c >= 0) {
    model_->extendSelection(r, c);
    viewport()->update();
  }
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  const QPoint pos = event->position().toPoint();
  const int r = rowAt(pos.y()), c = columnAt(pos.x());
  if (r < 0 || c < 0) {
    const int cy = pos.y() < bodyTop() ? pos.y() : pos.y() + scrollY();
    const int cx = pos.x() < bodyLeft() ? pos.x() : pos.x() + scrollX();
    // Past the last row or column the signal carries rowCount() or columnCount(), and before the
    // first it carries -1: below a grid of 10 rows, over column 2, it is 10 and 2.
    emit releasedOffCells(r >= 0 ? r : cy >= rowY_.back() ? model_->rowCount() : -1,
                          c >= 0 ? c : cx >= colX_.back() ? model_->columnCount() : -1, event->button());
    return;
  }
  emit cellReleased(r, c, event->button());
  if (r == pressRow_ && c == pressCol_) emit cellClicked(r, c, event->button());
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int r = rowAt(pos.y()), c = columnAt(pos.x());
  if (r < 0 || c < 0) return;
  emit cellDoubleClicked(r, c);
  if (event->button() == Qt::LeftButton && (triggers_ & DoubleClick) && canEdit(r, c))
    editCell(r, c, model_->text(r, c), false);
}

// ---- the editor ----------------------------------------------------------------

bool GridWidget::canEdit(int row, int col) const {
  if (!model_->contains(row, col) || model_->isFixed(row, col)) return false;
  return !editFilter_ || editFilter_(row, col);
}

bool GridWidget::isEditing() const { return editRow_ >= 0; }
QLineEdit* GridWidget::editor() const { return editor_; }

bool GridWidget::editCell(int row, int col, const QString& text, bool replacing) {
  if (!canEdit(row, col)) return false;
  // An edit open in another cell is committed first, and a refusal there stops this one. Opening
  // the cell already being edited just sets a new text.
  if (isEditing() && !(row == editRow_ && col == editCol_) && !commitEdit()) return false;
  model_->setCurrentCell(row, col);
  ensureVisible(row, col);
  editRow_ = row;
  editCol_ = col;
  replacing_ = replacing;
  const GridCell& cell = model_->cell(row, col);
  editor_->setFont(cellFont(cell).font);
  GridAlign a = cell.align == GridAlign::Default ? model_->columnAlignment(col) : cell.align;
  // General puts figures on the right and other text on the left; an empty text counts as figures.
  if (a == GridAlign::General) a = gridTextLooksNumeric(text) || text.isEmpty() ? GridAlign::Right : GridAlign::Left;
  editor_->setAlignment((a == GridAlign::Right    ? Qt::AlignRight
                         : a == GridAlign::Center ? Qt::AlignHCenter
                                                  : Qt::AlignLeft) |
                        Qt::AlignVCenter);
  editor_->setText(text);
  editor_->end(false);
  placeEditor();
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
  viewport()->update();
  // setText() does not send textEdited, so the first typed character is reported by hand.
  if (replacing && !text.isEmpty()) emit editorTextChanged(row, col, text);
  return true;
}

void GridWidget::placeEditor() {
  if (!isEditing()) return;
  // One pixel short on the right and at the bottom, so that the grid lines stay visible beside the
  // editor.
  const QRect r = cellRect(editRow_, editCol_).adjusted(0, 0, -1, -1);
  editor_->setGeometry(r);
  editor_->setVisible(r.intersects(bodyArea()));
}

void GridWidget::closeEditor() {
  // The order matters: the row is cleared first, so that the deferred commit in focusOutEvent()
  // finds no edit, and the focus goes to the grid before the editor hides, as hiding would pass it
  // to some other widget.
  const bool hadFocus = editor_->hasFocus();
  editRow_ = editCol_ = -1;
  if (hadFocus) setFocus(Qt::OtherFocusReason);
  editor_->hide();
  viewport()->update();
}

bool GridWidget::commitEdit() {
  if (!isEditing()) return true;
  // A handler may show a message box and so let events run; a second commit in that time is
  // refused rather than nested.
  if (committing_) return false;
  const int r = editRow_, c = editCol_;
  const QString text = editor_->text();
  committing_ = true;
  // When set, commit_ takes the place of the model's setText(), so storing the text is then up to
  // the handler.
  const bool ok = commit_ ? commit_(r, c, text) : model_->setText(r, c, text);
  committing_ = false;
  if (!isEditing()) return ok;  // the handler closed or moved the editor itself
  if (!ok) {
    // A refused text stays in the editor, which takes the focus back for correction.
    if (!editor_->hasFocus() && editor_->isVisible()) editor_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  closeEditor();
  emit cellCommitted(r, c, text);
  return true;
}

void GridWidget::cancelEdit() {
  if (!isEditing()) return;
  // Saved because closeEditor() resets both to -1 before the signal goes out.
  const int r = editRow_, c = editCol_;
  closeEditor();
  emit editCancelled(r, c);
}

bool GridWidget::editorKey(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      commitEdit();
      return true;
    case Qt::Key_Escape:
      cancelEdit();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // The move waits for an accepted text, and it is made without modifiers so that a held Shift
      // does not extend the selection.
      if (commitEdit()) moveCurrent(key, Qt::NoModifier);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (!replacing_) return false;  // correcting a text: the keys move in it
      if (commitEdit()) moveCurrent(key, Qt::NoModifier);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift. At the end of a row the move
      // goes nowhere; it does not wrap to the next row.
      const bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
      if (commitEdit()) moveCurrent(back ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kotori::ui::qt
