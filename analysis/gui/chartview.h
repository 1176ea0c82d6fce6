#pragma once
// A chart picture in its frame: the bar or pie chart of the ranking (scrolled
// up and down) or the line chart of one item (scrolled sideways). The view
// keeps the two pictures of its chart, the one it shows with all texts and
// the figure alone, and copies either whole picture to the clipboard.
#include "analysis/charts.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QScrollBar;

namespace kotori::analysis {

// A chart picture drawn into an image at 96 dots an inch (15 twips a pixel)
// through the print surface; white where nothing is drawn.
QImage renderChartPicture(const ChartPicture& picture,
                          const std::function<void(ui::PrintSurface&)>& draw);
// The same with the drawing clipped to band (pixels of the picture): white
// outside it, and the texts that lie wholly outside it are not laid out.
QImage renderChartPicture(const ChartPicture& picture, const std::function<void(ui::PrintSurface&)>& draw,
                          const QRect& band);

class ChartView : public QWidget {
  Q_OBJECT
 public:
  enum class Frame {
    Ranking,  // bar and pie chart: 7845 × 5145 twips, vertical scroll bar at the right
    Line,     // line chart: 11895 × 2325 twips, horizontal scroll bar at the bottom
  };
  explicit ChartView(Frame frame, QWidget* parent = nullptr);

  // Each draws both pictures afresh and sets the scroll range (the bar chart
  // of no item keeps the pictures' size and the range; the pie of no item
  // leaves them white).
  void showBarChart(const ChartItems& items, const ChartHeading& heading);
  void showPieChart(const ChartItems& items, const ChartHeading& heading);
  void showLineChart(const ChartLine& line, const ChartHeading& heading);
  // White pictures of the same size, the scroll bar back at 0 with range 0
  // (what the bar and pie charts do to the line chart).
  void clearChart();

  // The whole picture, with its texts or the figure alone (drawn when it is
  // first asked for: only the picture with its texts is shown).
  const QImage& picture(bool withTexts) const { return withTexts ? shown() : figure(); }
  // "図と文字" (withTexts) or "図だけ": the whole picture onto the clipboard.
  void copyToClipboard(bool withTexts) const;

  QScrollBar* scrollBar() const { return scroll_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setPictures(QImage shown, QImage figure, int scrollMax);
  void setPictures(QImage shown, const ChartPicture& figure, std::function<void(ui::PrintSurface&)> drawFigure,
                   int scrollMax);
  // The picture with its texts, drawn at first only as far as the frame shows
  // it: the rest is drawn when it is scrolled into the frame or the picture
  // is asked for.
  void setShown(const ChartPicture& picture, std::function<void(ui::PrintSurface&)> draw);
  const QImage& shown() const;
  QRect shownBand() const;
  const QImage& figure() const;
  QImage whiteFigure() const;
  QRect pictureArea() const;

  Frame frame_;
  QScrollBar* scroll_ = nullptr;
  mutable QImage shown_;
  // The picture with its texts still to be drawn whole, its size, and the
  // band of it drawn so far.
  ChartPicture shownPicture_;
  mutable std::function<void(ui::PrintSurface&)> drawShown_;
  QRect shownDrawn_;
  mutable QImage figure_;
  // The figure alone still to be drawn, with its picture's size.
  ChartPicture figurePicture_;
  mutable std::function<void(ui::PrintSurface&)> drawFigure_;
  bool lineDrawn_ = false;  // the first line chart's title keeps the window's size 9
};

}  // namespace kotori::analysis
