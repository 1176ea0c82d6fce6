// Speed of the shared grid: filling the payroll list's 43 columns by 1001
// rows into the model, and painting a full screen of it (also right after
// scrolling), offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "ui/grid.h"
#include "ui/qt/gridwidget.h"

namespace {

using namespace kotori::ui;

QApplication& app() {
  static int argc = 1;
  static char name[] = "grid_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

constexpr int kCols = 43;
constexpr int kRows = 1001;

// The texts of a full list, made once: the fill measures the grid, not the
// number formatting.
const std::vector<QString>& listTexts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> t;
    t.reserve(std::size_t(kCols) * kRows);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        t.push_back(c == 0 ? QStringLiteral("従業員 %1").arg(r) : QString::number(r * 1000 + c * 37));
    return t;
  }();
  return texts;
}

void fillList(GridModel& m) {
  const auto& texts = listTexts();
  GridModel::Batch batch(m);
  m.setColumnCount(kCols);
  m.setRowCount(1);
  m.reserveRows(kRows);
  for (int c = 0; c < kCols; ++c) m.setColumnWidthTwips(c, c < 2 || c >= 35 ? 1500 : 1000);
  for (int r = 1; r < kRows; ++r) {
    m.appendRow();
    for (int c = 0; c < kCols; ++c) m.setText(r, c, texts[std::size_t(r) * kCols + c]);
    m.setPointSize(r, 0, 8);
    if (r % 25 == 0) m.setRangeBackColor({r, 0, r, kCols - 1}, gridRgb(255, 255, 192));
  }
  m.setFixedRows(1);
  m.setFixedColumns(1);
}

void BM_GridFill43x1001(benchmark::State& state) {
  listTexts();
  for (auto _ : state) {
    GridModel m;
    fillList(m);
    benchmark::DoNotOptimize(m.version());
  }
}
BENCHMARK(BM_GridFill43x1001)->Unit(benchmark::kMillisecond);

void BM_GridRepaintFullScreen(benchmark::State& state) {
  app();
  qt::GridWidget grid;
  fillList(grid.model());
  grid.resize(1920, 1080);
  grid.show();  // a hidden widget lays out its viewport only when shown
  QApplication::processEvents();
  QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  state.counters["cells"] = double((grid.rowAt(image.height() - 1) - grid.topRow() + 2) *
                                   (grid.columnAt(image.width() - 1) + 1));
  const bool scrolling = state.range(0) == 1;
  const bool cold = state.range(0) == 2;
  QFont faces[2] = {grid.font(), grid.font()};
  faces[1].setPointSize(faces[0].pointSize() + 1);
  int top = 1;
  int n = 0;
  for (auto _ : state) {
    if (cold) grid.setFont(faces[++n % 2]);  // the first paint of a new font: nothing drawn before
    if (scrolling) {
      top = top >= 900 ? 1 : top + 17;
      grid.setTopRow(top);
    }
    QPainter p(&image);
    grid.paintCells(p, image.rect());
  }
}
// 0: the same screen again, 1: after scrolling 17 rows, 2: the first paint.
BENCHMARK(BM_GridRepaintFullScreen)->Arg(0)->Arg(1)->Arg(2)->ArgName("case")->Unit(benchmark::kMillisecond);

}  // namespace
