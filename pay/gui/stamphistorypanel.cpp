/*
 * Builds the two buttons and a five-column grid whose heading row is written once; fill then
 * replaces the rows below it. The copy button only emits copyRequested and leaves the work to the
 * listener, while the other button hides the panel itself.
 */
#include "pay/gui/stamphistorypanel.h"

#include "ui/qt/backcolour.h"
#include "ui/grid.h"
#include "ui/qt/gridwidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::pay {

StampHistoryPanel::StampHistoryPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Picture1"));
  ui::paintBackColour(this, QColor(0, 0, 192));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 8, 8, 8);
  auto* buttons = new QHBoxLayout;
  copy_ = new QPushButton(QStringLiteral("←このデータを移行する"), this);
  copy_->setObjectName(QStringLiteral("Command12"));
  hide_ = new QPushButton(QStringLiteral("非表示"), this);
  hide_->setObjectName(QStringLiteral("Command15"));
  buttons->addWidget(copy_);
  buttons->addStretch();
  buttons->addWidget(hide_);
  v->addLayout(buttons);

  grid_ = new ui::qt::GridWidget(this);
  grid_->setObjectName(QStringLiteral("Grid2"));
  grid_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid_->setShowCurrentCell(false);
  ui::GridModel& m = grid_->model();
  m.setColumnCount(5);
  m.setRowCount(1);
  m.setFixedRows(1);
  const int widths[5] = {2100, 700, 1000, 700, 600};
  for (int c = 0; c < 5; ++c) {
    m.setColumnWidthTwips(c, widths[c]);
    m.setText(0, c, stampHistoryHeadings()[std::size_t(c)]);
    if (c >= 2) m.setColumnAlignment(c, ui::GridAlign::Right);
  }
  v->addWidget(grid_, 1);

  connect(copy_, &QPushButton::clicked, this, &StampHistoryPanel::copyRequested);
  connect(hide_, &QPushButton::clicked, this, &QWidget::hide);
}

// The heading takes one row, so three lines give four rows and an empty history leaves the heading
// alone. Rows may be left from an earlier fill: each cell is overwritten, and bold is set to false
// as well as true, or an old month line would stay bold.
void StampHistoryPanel::fill(const StampHistory& history) {
  ui::GridModel& m = grid_->model();
  ui::GridModel::Batch batch(m);
  m.setRowCount(1 + static_cast<int>(history.lines.size()));
  int r = 1;
  for (const StampHistoryLine& l : history.lines) {
    for (int c = 0; c < 5; ++c) m.setText(r, c, l.texts[std::size_t(c)]);
    m.setRangeBold({r, 0, r, 4}, l.monthLine);
    ++r;
  }
  grid_->setTopRow(1);
}

}  // namespace kotori::pay
