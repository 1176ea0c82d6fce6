/*
 * Turns ranked items or a run of points into the bar, pie and line charts. The *Picture functions
 * give size and scroll range from the item count alone, while the matching draw* functions set
 * their own page units and then draw in them. Scales, slices, cut labels and number texts come
 * from small helpers that keep no state, so the draw functions can be called in any order. The
 * withTexts flag switches headings, labels and figures on or off; for the bar chart it also
 * changes the page units.
 */
#include "analysis/charts.h"

#include "daily/daysheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kotori::analysis {

namespace {

using ui::Font;
using ui::PrintSurface;
using ui::Rgb;

// The window's font: a proportional Gothic, bold.
Font screenFont(double size) {
  Font f;
  f.family = QStringLiteral("ＭＳ Ｐゴシック");
  f.pointSize = size;
  f.bold = true;
  return f;
}

constexpr double kBarShownWidthTwips = 7545;
constexpr double kBarFigureWidthTwips = 7395;
constexpr double kBarFrameViewTwips = 5080;
constexpr double kPieHeightTwips = 7215;
constexpr double kLineHeightTwips = 1995;
constexpr double kLineFrameViewTwips = 11835;

// A picture that fits the view needs no steps. Otherwise the hidden part is counted in steps of
// 100 twips: ten bars are 7500 twips high, 2420 more than the 5080 shown, which gives 24.
int scrollSteps(double sizeTwips, double viewTwips) {
  if (sizeTwips < viewTwips) return 0;
  return int(std::nearbyint((sizeTwips - viewTwips) / 100.0));
}

}  // namespace

Rgb pieColor(int k) {
  static constexpr Rgb kCycle[] = {
      {0, 0, 255},   {0, 255, 0},   {0, 255, 255}, {255, 0, 0}, {255, 0, 255},
      {255, 255, 0}, {0, 0, 0},     {0, 0, 128},   {0, 128, 0}, {0, 128, 128},
      {128, 0, 0},   {128, 0, 128}, {128, 128, 0},
  };
  constexpr int n = int(std::size(kCycle));
  // C++ keeps the sign of the dividend in %, so n is added and the remainder taken again: k = -1
  // gives index 12, k = 13 gives 0.
  return kCycle[((k % n) + n) % n];
}

// The general number form is the one the day sheet writes its figures in.
QString chartNumber(double v) { return daily::sheetNumberText(v); }

QString signedChartNumber(double v) {
  const QString s = chartNumber(v);
  // A negative number already has its minus sign in that place, so it gets no blank.
  return s.startsWith(QLatin1Char('-')) ? s : QLatin1Char(' ') + s;
}

double middleScaleValue(double max, double min) {
  const double m = (max - min) / 2 + min;
  // Cut down to one decimal; the tiny allowance keeps 61.7 from becoming
  // 61.6999… on its way through the binary fraction.
  return std::floor(m * 10 + 1e-9) / 10;
}

// Empty text gives no lines at all. perLine is raised to at least 1 because the loop would never
// advance with a step of 0.
QStringList cutText(const QString& text, int perLine) {
  QStringList out;
  if (perLine <= 0) perLine = 1;
  for (int i = 0; i < text.size(); i += perLine) out << text.mid(i, perLine);
  return out;
}

// Rounds up, so 16 characters make one piece and 17 make two; the lower limit covers empty text.
int sixteenPieces(const QString& text) { return std::max<int>(1, int((text.size() + 15) / 16)); }

double shrunkSize(int pieces) { return std::max(1, 9 - pieces); }

// Digits pair from the left, so "12月" gives 12, 月 and "123" gives 12, 3. Full-width digits fail
// the range test and stand alone.
QStringList labelCells(const QString& label) {
  QStringList cells;
  auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  for (int i = 0; i < label.size();) {
    if (i + 1 < label.size() && digit(label[i]) && digit(label[i + 1])) {
      cells << label.mid(i, 2);
      i += 2;
    } else {
      cells << label.mid(i, 1);
      i += 1;
    }
  }
  return cells;
}

// min stays 0 in both orders. Ranked input must come best first, because only the first value is
// read; if that is negative, max is negative too and drawBarChart draws no bars. By hour the
// largest value can be anywhere, so all are searched.
ChartScale barChartScale(const ChartItems& items) {
  ChartScale s;
  s.pointCount = items.count();
  if (s.pointCount == 0) return s;
  if (items.traffic && items.hourOrder) {
    for (int i = 0; i < s.pointCount; ++i) s.max = std::max(s.max, items.values[i]);
  } else {
    s.max = items.values[0];
  }
  return s;
}

// hourOrder counts only together with traffic; a menu ranking is cut to ten whatever the flag
// says.
int pieItemCount(const ChartItems& items) {
  const int n = items.count();
  if (items.traffic) return (n >= 10 && !items.hourOrder) ? 10 : n;
  return n > 9 ? 10 : n;
}

ChartScale lineChartScale(const ChartLine& line) {
  ChartScale s;
  s.pointCount = line.count();
  for (int i = 0; i < s.pointCount; ++i) s.max = std::max(s.max, line.values[i]);
  return s;
}

// Values 50, 30 and 20 give the third item the first slice with a fifth of the turn, then the
// second item three tenths, then the first item half. Each slice starts where the previous one
// ended.
std::vector<PieSlice> pieSlices(const ChartItems& items) {
  std::vector<PieSlice> slices;
  const int n = pieItemCount(items);
  // Only values above 0 make slices, so only they make up the whole: a
  // negative value must not leave the others adding up to more than a turn.
  double total = 0;
  for (int i = 0; i < n; ++i)
    if (items.values[i] > 0) total += items.values[i];
  // Stops before the division below could divide by zero.
  if (!(total > 0)) return slices;
  double angle = 1e-10;
  for (int i = n - 1; i >= 0; --i) {
    const double v = items.values[i];
    if (!(v > 0)) continue;
    PieSlice s;
    s.item = i;
    s.start = angle;
    s.span = v / total * 2 * std::numbers::pi;
    // The colour follows the number of slices made so far, not the rank, so a skipped item leaves
    // no gap in the cycle.
    s.color = pieColor(int(slices.size()));
    angle += s.span;
    slices.push_back(s);
  }
  return slices;
}

// ---- Bar chart ------------------------------------------------------------

ChartPicture barChartPicture(const ChartItems& items, bool withTexts) {
  ChartPicture p;
  const int n = items.count();
  p.widthTwips = withTexts ? kBarShownWidthTwips : kBarFigureWidthTwips;
  if (n == 0) return p;
  p.drawn = true;
  p.heightTwips = 600.0 * n + 1500;
  // The scroll range follows the shown picture.
  p.scrollMax = scrollSteps(p.heightTwips, kBarFrameViewTwips);
  return p;
}

void drawBarChart(PrintSurface& s, const ChartItems& items, const ChartHeading& heading,
                  bool withTexts) {
  const int n = items.count();
  if (n == 0) return;
  const bool traffic = items.traffic;
  if (withTexts) {
    s.setPageUnits(3000, 100.0 * n + 500);
    // The origin is the page's top left corner. The room left of x = 0 holds the item labels: 850
    // units for menu names, 350 for the short hour labels.
    s.setPageOrigin(traffic ? -350 : -850, -300);
    s.text(traffic ? -300 : -800, -250, heading.periodLine, screenFont(9));
    s.text(traffic ? -100 : -400, -180, heading.screenConditions, screenFont(9));
  } else {
    s.setPageUnits(2100, 100.0 * n + 500);
    s.setPageOrigin(-50, -100);
  }

  const double bottom = 100.0 * n;
  s.line(0, 0, 2000, 0, 3, kChartBlue);
  s.line(0, bottom, 2000, bottom, 3, kChartBlue);
  s.line(2000, 0, 2000, bottom, 3, kChartBlue);
  s.line(0, 0, 0, bottom, 3, kChartBlue);
  s.line(1000, 10, 1000, 0, 3, kChartBlue);
  s.line(1000, bottom, 1000, bottom - 10, 3, kChartBlue);

  const ChartScale scale = barChartScale(items);
  const double range = scale.max - scale.min;
  // With a range of 0 or less no length can be worked out, so labels and bars are left out; the
  // frame and the scale numbers still appear.
  if (range > 0) {
    const double labelX = traffic ? -330 : -830;
    for (int k = 0; k < n; ++k) {
      const double y0 = 100.0 * k;
      const double value = items.values[k];
      // The frame is 2000 units wide at full scale: a value of 30 against a maximum of 120 makes a
      // bar of 500.
      const double length = value / range * 2000;
      if (withTexts) {
        const QString& label = items.labels[k];
        if (label.size() > 16) {
          const int pieces = sixteenPieces(label);
          // Smaller type fits more characters on a line. A label of 20 characters is two pieces:
          // 11 characters a line at 7 points, so two lines, 25 units apart.
          const QStringList lines = cutText(label, 3 * pieces + 5);
          for (int j = 0; j < lines.size(); ++j)
            s.text(labelX, y0 + 20 + 25 * j, lines[j], screenFont(shrunkSize(pieces)));
        } else {
          s.text(labelX, y0 + 40, label, screenFont(9));
        }
      }
      s.fillBox(0, y0 + 20, length, 60, kChartRed);
      // A value text stands at the end of its bar; a negative bar's stub lies
      // left of the frame, and its value there would sit on the stub and the
      // frame line, where its sign cannot be read: it stands inside the frame.
      if (withTexts) s.text(length < 0 ? 10 : length, y0 + 35, signedChartNumber(value), screenFont(9));
    }
  }

  if (withTexts) {
    s.text(-50, -70, signedChartNumber(scale.min), screenFont(10));
    s.text(950, -70, signedChartNumber(middleScaleValue(scale.max, scale.min)), screenFont(10));
    s.text(1950, -70, signedChartNumber(scale.max), screenFont(10));
  }
}

// ---- Pie chart ------------------------------------------------------------

ChartPicture pieChartPicture(const ChartItems& items, bool withTexts) {
  ChartPicture p;
  p.widthTwips = withTexts ? kBarShownWidthTwips : kBarFigureWidthTwips;
  p.heightTwips = kPieHeightTwips;
  p.drawn = items.count() > 0;
  return p;
}

void drawPieChart(PrintSurface& s, const ChartItems& items, const ChartHeading& heading,
                  bool withTexts) {
  if (items.count() == 0) return;
  const double width = withTexts ? kBarShownWidthTwips : kBarFigureWidthTwips;
  // The units equal the picture's size in twips, so positions here read directly as twips.
  s.setPageUnits(width, kPieHeightTwips);
  s.setPageOrigin(-425, -115);
  if (withTexts) {
    s.text(120, 10, heading.periodLine, screenFont(9));
    s.text(200, 220, heading.screenPieConditions, screenFont(9));
  }

  // Counts legend rows of 200 units. Starting at 2 puts the first entry below the two heading
  // lines.
  int row = 2;
  for (const PieSlice& slice : pieSlices(items)) {
    s.fillPie(4400, 2800, 2100, slice.start, slice.span, slice.color, 1, ui::kBlack);
    if (!withTexts) continue;
    s.fillBox(-140, 200.0 * row + 140, 160, 100, slice.color);
    s.box(-140, 200.0 * row + 140, 160, 100, 1, slice.color);
    const QString text =
        items.labels[slice.item] + QStringLiteral("; ") + chartNumber(items.values[slice.item]);
    // The length tested is that of the whole entry, with separator and number, so a label shorter
    // than 16 characters can still be cut.
    if (text.size() > 16) {
      const int pieces = sixteenPieces(text);
      const Font font = screenFont(shrunkSize(pieces));
      const QStringList lines = cutText(text, 3 * pieces + 10);
      double y = 200.0 * row + 120;
      for (const QString& line : lines) {
        s.text(100, y, line, font);
        y += s.textHeight(font) + 25;
        // Each line of a cut entry takes a row, and the increment after the branch adds one more:
        // an entry of two lines moves the next one down by three rows.
        ++row;
      }
    } else {
      s.text(100, 200.0 * row + 115, text, screenFont(9));
    }
    ++row;
  }
}

// ---- Line chart -----------------------------------------------------------

ChartPicture lineChartPicture(const ChartLine& line) {
  ChartPicture p;
  p.widthTwips = 600.0 * line.count() + 4200;
  p.heightTwips = kLineHeightTwips;
  p.scrollMax = scrollSteps(p.widthTwips, kLineFrameViewTwips);
  // Drawn even without points, since the axes and scale numbers do not depend on them.
  p.drawn = true;
  return p;
}

void drawLineChart(PrintSurface& s, const ChartLine& line, const ChartHeading& heading,
                   bool withTexts, double titleSize) {
  const int n = line.count();
  // y runs upwards: the value axis stands from 0 to 2000.
  s.setPageUnits(100.0 * n + 400, -3100);
  // With the negative height, the page runs from 2400 at the top down to -700, which leaves room
  // under the axis for the downward labels.
  s.setPageOrigin(-200, 2400);
  if (withTexts) s.text(-50, 2380, heading.itemLabel, screenFont(titleSize));

  s.line(0, 0, 0, 2000, 3, kChartBlue);
  s.line(0, 0, 100.0 * n, 0, 3, kChartBlue);
  s.line(0, 1000, 10, 1000, 3, kChartBlue);

  const ChartScale scale = lineChartScale(line);
  const double range = scale.max - scale.min;
  const Font small = screenFont(8);
  // The scale starts at 0, so a line with no value above 0 has no range: its points and their
  // labels are left out, and the axes and scale numbers remain.
  if (range > 0) {
    double prevX = 0, prevY = 0;
    for (int i = 0; i < n; ++i) {
      // The first point lies on the value axis, and the last ends 100 units short of the base
      // line's end.
      const double x = 100.0 * i;
      const double y = line.values[i] / range * 2000;
      if (withTexts) {
        const QStringList cells = labelCells(line.labels[i]);
        for (int k = 0; k < cells.size(); ++k)
          s.text(x - 10, -50 - 230.0 * k, cells[k], small, kChartGreen);
      }
      // A segment needs an earlier point, so a single point leaves no mark.
      if (i > 0) s.line(prevX, prevY, x, y, 2, kChartRed);
      prevX = x;
      prevY = y;
    }
  }

  if (withTexts) {
    // Shifts the start left by 10 units a character so that the texts end near the axis: " 120"
    // has four characters and starts at -55.
    auto number = [&](double v, double y) {
      const QString t = signedChartNumber(v);
      s.text(-15 - 10.0 * t.size(), y, t, small, kChartGreen);
    };
    number(scale.max, 2100);
    number(middleScaleValue(scale.max, scale.min), 1100);
    number(scale.min, 100);
  }
}

}  // namespace kotori::analysis
