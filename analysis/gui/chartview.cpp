/*
 * Renders the analysis charts into images and shows them in a frame with one scroll bar. A show
 * call measures the chart, gives setPictures the scroll range and a closure for the figure without
 * texts, and for bar and pie lets setShown draw just the band now in the frame. The closures in
 * drawShown_ and drawFigure_ stand for work still to do: shown() and figure() run them on first
 * need and empty them. setPictures has to come before setShown, since it drops old closures and
 * sets the scroll range the band depends on.
 */
#include "analysis/gui/chartview.h"

#include "ui/grid.h"
#include "ui/qt/qtprinter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace kotori::analysis {

namespace {

// 96 dots an inch in dots a metre.
constexpr int kScreenDotsPerMetre = 3780;

// The frames and their scroll bars, in twips.
constexpr int kRankFrameW = 7845, kRankFrameH = 5145;
constexpr int kRankScrollW = 255, kRankScrollH = 5085;
constexpr int kLineFrameW = 11895, kLineFrameH = 2325;
constexpr int kLineScrollTop = 2010, kLineScrollW = 11835, kLineScrollH = 255;
// The pictures' sizes before the first chart.
constexpr int kRankShownW = 7545, kRankShownH = 5085, kRankFigureW = 7395, kRankFigureH = 3675;
constexpr int kLinePictureW = 11835, kLinePictureH = 1995;

// Twips are rounded to whole pixels: 7545 × 5085 twips at 15 a pixel make 503 × 339. The minimum
// of 1 avoids a null image, on which a QPainter cannot start.
QImage whiteImage(double widthTwips, double heightTwips) {
  const int w = std::max(1, int(std::lround(widthTwips / kTwipsPerPixel)));
  const int h = std::max(1, int(std::lround(heightTwips / kTwipsPerPixel)));
  QImage image(w, h, QImage::Format_ARGB32);
  image.setDotsPerMeterX(kScreenDotsPerMetre);
  image.setDotsPerMeterY(kScreenDotsPerMetre);
  image.fill(Qt::white);
  return image;
}

// The copy shares its pixels with image until fill() detaches it, so the source stays untouched
// while size and resolution carry over.
QImage whiteLike(const QImage& image) {
  QImage out = image;
  out.fill(Qt::white);
  return out;
}

}  // namespace

namespace {

// The image has the picture's full size even with a band; the clip only leaves the rest white.
// setShown, whiteLike and paintEvent rely on that size. A null band draws everything.
QImage renderChart(const ChartPicture& picture, const std::function<void(ui::PrintSurface&)>& draw,
                   const QRect* band) {
  QImage image = whiteImage(picture.widthTwips, picture.heightTwips);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (band) painter.setClipRect(*band);
  ui::PainterSurface surface(painter, QRectF(0, 0, image.width(), image.height()));
  draw(surface);
  painter.end();
  return image;
}

}  // namespace

QImage renderChartPicture(const ChartPicture& picture,
                          const std::function<void(ui::PrintSurface&)>& draw) {
  return renderChart(picture, draw, nullptr);
}

QImage renderChartPicture(const ChartPicture& picture, const std::function<void(ui::PrintSurface&)>& draw,
                          const QRect& band) {
  return renderChart(picture, draw, &band);
}

ChartView::ChartView(Frame frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  // Promises Qt that each pixel gets painted, so no background is erased first; paintEvent keeps
  // the promise by filling the whole widget white.
  setAttribute(Qt::WA_OpaquePaintEvent);
  scroll_ = new QScrollBar(frame == Frame::Ranking ? Qt::Vertical : Qt::Horizontal, this);
  scroll_->setRange(0, 0);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(frame == Frame::Ranking ? 10 : 20);
  if (frame == Frame::Ranking) {
    scroll_->setGeometry(ui::twipsToPixels(kRankFrameW - kRankScrollW), 0,
                         ui::twipsToPixels(kRankScrollW), ui::twipsToPixels(kRankScrollH));
    shown_ = whiteImage(kRankShownW, kRankShownH);
    figure_ = whiteImage(kRankFigureW, kRankFigureH);
  } else {
    scroll_->setGeometry(0, ui::twipsToPixels(kLineScrollTop), ui::twipsToPixels(kLineScrollW),
                         ui::twipsToPixels(kLineScrollH));
    shown_ = whiteImage(kLinePictureW, kLinePictureH);
    figure_ = shown_;
  }
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  resize(sizeHint());
}

QSize ChartView::sizeHint() const {
  return frame_ == Frame::Ranking
             ? QSize(ui::twipsToPixels(kRankFrameW), ui::twipsToPixels(kRankFrameH))
             : QSize(ui::twipsToPixels(kLineFrameW), ui::twipsToPixels(kLineFrameH));
}

// What the scroll bar leaves free. The ranking frame's bar starts at 7845 - 255 = 7590 twips,
// which gives the picture 506 pixels of width.
QRect ChartView::pictureArea() const {
  const QRect sb = scroll_->geometry();
  return frame_ == Frame::Ranking ? QRect(0, 0, sb.left(), height())
                                  : QRect(0, 0, width(), sb.top());
}

// Both closures go with the images they belong to; one left behind would later draw the previous
// chart over the new picture. A negative scrollMax counts as 0.
void ChartView::setPictures(QImage shown, QImage figure, int scrollMax) {
  shown_ = std::move(shown);
  drawShown_ = {};
  figure_ = std::move(figure);
  drawFigure_ = {};
  scroll_->setRange(0, std::max(0, scrollMax));
  update();
}

void ChartView::setPictures(QImage shown, const ChartPicture& figure,
                            std::function<void(ui::PrintSurface&)> drawFigure, int scrollMax) {
  // Has to run first, because it empties drawFigure_, which is set again below.
  setPictures(std::move(shown), QImage(), scrollMax);
  figurePicture_ = figure;
  drawFigure_ = std::move(drawFigure);
}

QRect ChartView::shownBand() const {
  // The rows of the picture in the frame at the scroll bar's value, a pixel
  // more either side for the rounding of the offset.
  const QRect area = pictureArea();
  // Value 3 is 300 twips or 20 pixels, so the band starts at 19; value 1 is 6.67 pixels and the
  // band starts at 5.
  const double offset = scroll_->value() * 100.0 / kTwipsPerPixel;
  if (frame_ == Frame::Ranking)
    return QRect(0, int(std::floor(offset)) - 1, area.width(), area.height() + 3);
  return QRect(int(std::floor(offset)) - 1, 0, area.width() + 3, area.height());
}

// Expects drawShown_ to be empty, as setPictures leaves it. When the band takes in the whole
// picture nothing remains to be drawn and the closure is dropped; otherwise it is kept with the
// band, so that paintEvent can tell when the drawn part no longer suffices.
void ChartView::setShown(const ChartPicture& picture, std::function<void(ui::PrintSurface&)> draw) {
  const QRect band = shownBand();
  shown_ = renderChartPicture(picture, draw, band);
  if (band.contains(shown_.rect())) return;
  shownPicture_ = picture;
  shownDrawn_ = band;
  drawShown_ = std::move(draw);
}

const QImage& ChartView::shown() const {
  if (drawShown_) {
    // Draws the whole picture rather than the next band, so one more rendering at most follows
    // setShown, however far the user scrolls.
    shown_ = renderChartPicture(shownPicture_, drawShown_);
    drawShown_ = {};
  }
  return shown_;
}

const QImage& ChartView::figure() const {
  if (drawFigure_) {
    figure_ = renderChartPicture(figurePicture_, drawFigure_);
    drawFigure_ = {};
  }
  return figure_;
}

// While the figure is still to be drawn, figure_ is a null image without a size to copy, so the
// size comes from figurePicture_.
QImage ChartView::whiteFigure() const {
  return drawFigure_ ? whiteImage(figurePicture_.widthTwips, figurePicture_.heightTwips) : whiteLike(figure_);
}

void ChartView::showBarChart(const ChartItems& items, const ChartHeading& heading) {
  const ChartPicture shown = barChartPicture(items, true);
  if (!shown.drawn) {
    // No ranked item: the pictures are cleared and keep their size and the range.
    setPictures(whiteLike(shown_), whiteFigure(), scroll_->maximum());
    return;
  }
  // The closures copy items and heading because they can run long after this call, when the
  // caller's objects may be gone.
  setPictures(QImage(), barChartPicture(items, false),
              [items, heading](ui::PrintSurface& s) { drawBarChart(s, items, heading, false); }, shown.scrollMax);
  setShown(shown, [items, heading](ui::PrintSurface& s) { drawBarChart(s, items, heading, true); });
}

void ChartView::showPieChart(const ChartItems& items, const ChartHeading& heading) {
  const ChartPicture shown = pieChartPicture(items, true);
  if (!shown.drawn) {
    setPictures(whiteLike(shown_), whiteFigure(), 0);
    return;
  }
  setPictures(QImage(), pieChartPicture(items, false),
              [items, heading](ui::PrintSurface& s) { drawPieChart(s, items, heading, false); }, 0);
  setShown(shown, [items, heading](ui::PrintSurface& s) { drawPieChart(s, items, heading, true); });
}

void ChartView::showLineChart(const ChartLine& line, const ChartHeading& heading) {
  const ChartPicture picture = lineChartPicture(line);
  // clearChart leaves lineDrawn_ set, so clearing the view does not bring size 9 back.
  const double titleSize = lineDrawn_ ? 8 : 9;
  lineDrawn_ = true;
  // This closure runs at once and may capture by reference; the figure's closure is kept, so it
  // copies line and heading.
  setPictures(renderChartPicture(picture,
                                 [&](ui::PrintSurface& s) { drawLineChart(s, line, heading, true, titleSize); }),
              picture, [line, heading](ui::PrintSurface& s) { drawLineChart(s, line, heading, false); },
              picture.scrollMax);
}

void ChartView::clearChart() {
  scroll_->setValue(0);
  setPictures(whiteLike(shown_), whiteFigure(), 0);
}

void ChartView::copyToClipboard(bool withTexts) const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  clipboard->clear();
  clipboard->setImage(picture(withTexts));
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRect area = pictureArea();
  painter.setClipRect(area);
  // One scroll step moves the picture by 100 twips.
  if (drawShown_ && !shownDrawn_.contains(shownBand())) shown();
  const double offset = scroll_->value() * 100.0 / kTwipsPerPixel;
  const QPointF at = frame_ == Frame::Ranking ? QPointF(0, -offset) : QPointF(-offset, 0);
  painter.drawImage(at, shown_);
}

}  // namespace kotori::analysis
