#pragma once
// The one grid of the program's windows: it paints a ui::GridModel itself
// (only the visible cells, the fixed rows and columns held in place while
// the rest scrolls by whole rows and columns), lets the user move the
// current cell and the selection with the mouse and the keys, and types into
// a cell through a one-line editor laid over it.
//
// What a typed value means is the window's business: a commit handler gets
// (row, column, text) when the user presses Enter, an arrow key or Tab, or
// leaves the editor, and answers whether the editor may close; without a
// handler the text goes into the cell as typed. Enter and Esc in the editor
// never reach the dialog around the grid (no default button, no closing).
//
//   ui::qt::GridWidget grid;
//   grid.model().setColumnCount(10);                      // fill the model
//   grid.setCommitHandler([&](int r, int c, const QString& t) {
//     return grid.model().setText(r, c, normalise(t));    // false keeps the editor open
//   });
//   connect(&grid, &ui::qt::GridWidget::cellClicked, ...);
#include "ui/grid.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QLineEdit;
class QPainter;

namespace kotori::ui::qt {

class GridCellEditor;

class GridWidget : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum EditTrigger { NoEditing = 0, Typing = 1, F2Key = 2, DoubleClick = 4 };
  Q_DECLARE_FLAGS(EditTriggers, EditTrigger)

  using CommitHandler = std::function<bool(int row, int col, const QString& text)>;
  using EditFilter = std::function<bool(int row, int col)>;

  explicit GridWidget(QWidget* parent = nullptr);
  ~GridWidget() override;

  // The model shown: the widget's own one unless another was set (not owned;
  // nullptr goes back to the own one).
  GridModel& model() { return *model_; }
  const GridModel& model() const { return *model_; }
  void setModel(GridModel* model);

  // Geometry, in viewport coordinates (the editor's parent is viewport()).
  // cellRect covers the whole merge the cell is in; it lies where the cell
  // is drawn, outside the viewport when the cell is scrolled away.
  QRect cellRect(int row, int col) const;
  bool isCellVisible(int row, int col) const;
  int rowAt(int y) const;     // -1 outside the rows
  int columnAt(int x) const;  // -1 outside the columns
  int columnLeft(int col) const;  // content position, before scrolling
  int rowTop(int row) const;
  int contentWidth() const;
  int contentHeight() const;
  // The narrowest column width, in twips, that shows the text uncut in the
  // grid's font at that size (0: the grid's size).
  int textWidthTwips(const QString& text, int pointSize = 0) const;
  // The heading cells (fixed rows and columns) whose text is drawn cut,
  // one line each: "0,3 「カード売上」: needs 62 px wide, has 48". Hidden rows
  // and columns show nothing and are not counted.
  QStringList cutHeadings() const;
  // Sets each heading text that its cell would show cut in a smaller size,
  // the largest whole point size down to minPoints at which it fits (a
  // heading set smaller is read whole; a cut one is not). Called once the
  // model is filled; headings that fit are left as they are.
  void fitHeadingTexts(int minPoints = 6);

  // Scrolling by whole rows and columns.
  int topRow() const;     // the first body row shown
  int leftColumn() const; // the first body column shown
  void setTopRow(int row);
  void setLeftColumn(int col);
  void ensureVisible(int row, int col);

  // The editor.
  void setEditTriggers(EditTriggers triggers) { triggers_ = triggers; }
  EditTriggers editTriggers() const { return triggers_; }
  void setEditFilter(EditFilter filter) { editFilter_ = std::move(filter); }
  void setCommitHandler(CommitHandler handler) { commit_ = std::move(handler); }
  bool canEdit(int row, int col) const;
  // Opens the editor over the cell with the given text. replacing: the text
  // was typed over the cell (arrow keys then leave the editor); otherwise
  // the cell is being corrected and Left and Right move within the text.
  bool editCell(int row, int col, const QString& text, bool replacing = false);
  bool commitEdit();   // false: the handler kept the editor open
  void cancelEdit();
  bool isEditing() const;
  int editRow() const { return editRow_; }
  int editColumn() const { return editCol_; }
  QLineEdit* editor() const;

  // Looks.
  void setShowCurrentCell(bool on);   // a frame round the current cell
  void setShowSelection(bool on);     // a tint over a selection of more than one cell
  void setBodyColor(const QColor& c);       // cells without a colour of their own (white)
  void setFixedColor(const QColor& c);      // fixed cells without a colour of their own
  void setLineColor(const QColor& body, const QColor& fixed);
  void setEmptyColor(const QColor& c);      // the area beyond the last row and column

  // Paints the cells of the viewport area into any painter (the viewport's
  // paint event and the benchmark use it).
  void paintCells(QPainter& painter, const QRect& area) const;

  QSize sizeHint() const override;

 signals:
  void cellPressed(int row, int col, Qt::MouseButton button);
  void cellReleased(int row, int col, Qt::MouseButton button);  // the cell under the pointer at release
  // A release off the cells: below the last row the row is rowCount(), right
  // of the last column the column is columnCount(), before the first -1.
  void releasedOffCells(int row, int col, Qt::MouseButton button);
  void cellClicked(int row, int col, Qt::MouseButton button);   // press and release on one cell
  void cellDoubleClicked(int row, int col);
  // Every key the grid gets while it is not editing, before it moves the cell.
  void keyPressed(int key, Qt::KeyboardModifiers modifiers, int row, int col);
  void editorTextChanged(int row, int col, const QString& text);  // each change the user types
  void cellCommitted(int row, int col, const QString& text);
  void editCancelled(int row, int col);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void scrollContentsBy(int dx, int dy) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class GridCellEditor;
  struct Pane;
  void connectModel();
  void onModelChanged(bool layout);
  void ensureGeometry() const;
  void syncScrollBars();
  int bodyLeft() const;
  int bodyTop() const;
  int scrollX() const;
  int scrollY() const;
  int viewX(int col) const;
  int viewY(int row) const;
  void paintPane(QPainter& p, const Pane& pane) const;
  struct CellFont {
    quint32 key;
    QFont font;
    QFontMetrics metrics;
  };
  struct TextKey {
    QString text;
    quint32 font;
    QRgb color;
    int scale;  // device pixel ratio x 100
    bool operator==(const TextKey&) const = default;
    friend size_t qHash(const TextKey& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.font, k.color, k.scale); }
  };
  const CellFont& cellFont(const GridCell& cell) const;
  const QPixmap& textImage(const QString& text, const CellFont& font, QRgb color, qreal dpr) const;
  void clearTextCache();
  bool moveCurrent(int key, Qt::KeyboardModifiers modifiers);
  bool editorKey(int key, Qt::KeyboardModifiers modifiers);  // from the editor: true when used
  void placeEditor();
  void closeEditor();
  int stepRow(int row, int col, int delta) const;
  int stepColumn(int row, int col, int delta) const;
  QRect bodyArea() const;

  GridModel ownModel_;
  GridModel* model_ = &ownModel_;
  QMetaObject::Connection changedConn_;

  // Pixel geometry, recomputed lazily after a layout change.
  mutable std::vector<int> colX_, rowY_;  // prefix sums, size count + 1
  mutable std::uint64_t geometryVersion_ = ~std::uint64_t(0);
  mutable std::deque<CellFont> fonts_;  // per (size, bold, family); stays put as it grows
  // Texts drawn once into images and then only copied: drawing the glyphs of
  // the Japanese faces is many times slower than copying them. Two
  // generations keep it bounded and keep what the screen shows.
  mutable QHash<TextKey, QPixmap> texts_, olderTexts_;

  EditTriggers triggers_ = EditTriggers(Typing | F2Key);
  EditFilter editFilter_;
  CommitHandler commit_;
  GridCellEditor* editor_ = nullptr;
  int editRow_ = -1, editCol_ = -1;
  bool replacing_ = false;
  bool committing_ = false;

  bool showCurrent_ = true;
  bool showSelection_ = true;
  QColor bodyColor_{255, 255, 255};
  QColor fixedColor_;
  QColor bodyLine_{192, 192, 192};
  QColor fixedLine_{128, 128, 128};
  QColor emptyColor_;

  int pressRow_ = -1, pressCol_ = -1;
  bool dragging_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridWidget::EditTriggers)

}  // namespace kotori::ui::qt
