#pragma once
// The sales analyses' charts: the bar and pie charts of the ranking and the
// line chart of one item's values over the period. Each chart is drawn by one
// function onto a print surface, in the chart picture's own user units; the
// screen, the clipboard picture and the tests all go through it. A chart is
// drawn in two forms: with its texts (the picture the window shows) and as
// the figure alone (frame and bars, slices, axes and line) for "図だけ".
//
// The inputs are plain values that the analysis window fills from its
// ranking, its selected-item values and its heading.
#include "ui/print.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace kotori::analysis {

// The ranked items, best first, as the ranking table lists them.
struct ChartItems {
  // The label of each item: the menu item's name, or the hour followed by
  // "時" ("9時") in the traffic analysis.
  std::vector<QString> labels;
  // The value of each item (order count, visitors or sales).
  std::vector<double> values;
  // The traffic analysis (hours) rather than the menu analysis.
  bool traffic = false;
  // Traffic analysis only: listed by hour (時間順) rather than by rank.
  bool hourOrder = false;

  int count() const { return int(std::min(labels.size(), values.size())); }
};

// One item's values along the period (day, week or month points).
struct ChartLine {
  std::vector<QString> labels;  // the period name of each point
  std::vector<double> values;   // the value of each point
  bool traffic = false;

  int count() const { return int(std::min(labels.size(), values.size())); }
};

// Every heading text a chart or a printout writes, each as the analysis
// heading builds it for that output.
struct ChartHeading {
  QString title;        // "売れ筋メニューレポート" / "集客状況レポート"
  QString itemLabel;    // "【", the item, "】": the line chart's item
  // Which week a week axis counts ("(週:日曜～土曜)"), after the item label
  // of the line chart print; empty unless the axis is 週.
  QString weekNote;
  QString periodLine;   // "【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 "
  // The period in the name a print proposes for its PDF file
  // ("2007年6月1日-2007年6月30日"); empty: the print's name alone.
  QString filePeriod;
  // The condition line of the screen bar chart (no head counts, no sales
  // switch).
  QString screenConditions;
  // The same for the screen pie chart, with the top-ten note when it applies.
  QString screenPieConditions;
  // The bar chart print: menu with the head counts; traffic with the sales
  // switch and without head counts.
  QString barPrintConditions;
  // The pie and line chart prints: with the head counts (and, traffic, the
  // sales switch).
  QString chartPrintConditions;
  // The ranking table print: with the head counts, without the sales switch.
  QString tablePrintConditions;
};

// The size of a chart picture and how far it scrolls.
struct ChartPicture {
  double widthTwips = 0;
  double heightTwips = 0;
  // The scroll bar's maximum: vertical for the bar chart, horizontal for the
  // line chart, 0 for the pie. One step moves the picture by 100 twips.
  int scrollMax = 0;
  // False when there is nothing to draw: the picture stays cleared (and the
  // bar chart keeps its earlier size and scroll range).
  bool drawn = false;
};

// The scale a chart works out: full scale, lower end and number of points.
struct ChartScale {
  double max = 0;
  double min = 0;
  int pointCount = 0;
};

// Twips of a chart picture in screen pixels (96 dots an inch).
inline constexpr double kTwipsPerPixel = 15.0;

// Frame and axis blue, bar and line red, the pie's colour cycle.
inline constexpr ui::Rgb kChartBlue{0, 0, 255};
inline constexpr ui::Rgb kChartRed{255, 0, 0};
inline constexpr ui::Rgb kChartGreen{0, 128, 0};
// The colour of the k-th slice drawn (from 0): the cycle of 13 palette
// colours that starts with blue (0, 0, 255).
ui::Rgb pieColor(int k);

// Numbers as the charts write them: plain decimal digits, no separators,
// decimals only when not whole (15 significant digits), never an exponent.
QString chartNumber(double v);
// The same with one leading blank, the place of the sign (" 12").
QString signedChartNumber(double v);
// The middle scale number: (max − min) / 2 + min cut down to one decimal.
double middleScaleValue(double max, double min);
// A label cut into lines of perLine characters.
QStringList cutText(const QString& text, int perLine);
// How many 16-character pieces a long label makes (1 for 16 or fewer).
int sixteenPieces(const QString& text);
// The font size of a label of n pieces: 9 − n, never below 1.
double shrunkSize(int pieces);
// The cells of a line chart label, written downwards: two half-width digits
// together, any other character alone ("6月1日" gives 6, 月, 1, 日).
QStringList labelCells(const QString& label);

// The bar chart's scale: the first item's value, or by hour the largest
// value and at least 0.
ChartScale barChartScale(const ChartItems& items);
// The pie takes the ten best items (all hours when listed by hour).
int pieItemCount(const ChartItems& items);
// The line chart's scale: the largest value, at least 0.
ChartScale lineChartScale(const ChartLine& line);

// One slice of the pie: the item, its angle and colour.
struct PieSlice {
  int item = 0;          // index into ChartItems
  double start = 0;      // radians, counter-clockwise from 3 o'clock
  double span = 0;
  ui::Rgb color;
};
// The slices of the pie, lowest-ranked item taken first, each a share of a
// full turn of the positive values of the items taken; items of 0 or less
// get no slice and no colour. Empty when no value is above 0.
std::vector<PieSlice> pieSlices(const ChartItems& items);

// The bar chart (pictures 7545 twips wide with texts, 7395 the figure alone,
// 600·N + 1500 twips high).
ChartPicture barChartPicture(const ChartItems& items, bool withTexts);
void drawBarChart(ui::PrintSurface& surface, const ChartItems& items, const ChartHeading& heading,
                  bool withTexts);

// The pie chart (7215 twips high, not scrolled).
ChartPicture pieChartPicture(const ChartItems& items, bool withTexts);
void drawPieChart(ui::PrintSurface& surface, const ChartItems& items, const ChartHeading& heading,
                  bool withTexts);

// The line chart (600·N + 4200 twips wide, 1995 high). titleSize is the
// point size of the item label (9 for the window's first line chart, 8
// after).
ChartPicture lineChartPicture(const ChartLine& line);
void drawLineChart(ui::PrintSurface& surface, const ChartLine& line, const ChartHeading& heading,
                   bool withTexts, double titleSize = 8);

}  // namespace kotori::analysis
