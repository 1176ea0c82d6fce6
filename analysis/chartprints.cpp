/*
 * Draws the printouts of an analysis on a PrintSurface: bars, pie, line and ranking table. The
 * print functions name the PDF and hand the matching draw function to a print job. The drawing
 * code sets its own page units and places things by row or point number. Where a print with a
 * frame or axes runs over several pages, these are drawn last on each page, from marks kept while
 * its rows or points were placed, so a page has to be closed before the next is begun.
 */
#include "analysis/chartprints.h"

#include "ui/printfit.h"
#include "ui/printjob.h"

#include <algorithm>
#include <cmath>

namespace kotori::analysis {

namespace {

using ui::Font;
using ui::PrintSurface;

// The prints set font sizes only: the printer's own face.
Font printFont(double size) {
  Font f;
  f.pointSize = size;
  return f;
}

// ---- Bar chart, menu analysis --------------------------------------------

class MenuBarPrint {
 public:
  MenuBarPrint(PrintSurface& s, const ChartItems& items, const ChartHeading& heading)
      : s_(s), items_(items), heading_(heading), scale_(barChartScale(items)) {}

  // Rows are 100 units high, and row_ counts the condition lines after the first as well as the
  // bars. One condition line leaves rows 1 to 33 for bars; three leave rows 3 to 33, so 31 bars.
  void run() {
    s_.setPageUnits(2200, 3900);
    row_ = 0;
    pageHeading();
    const double range = scale_.max - scale_.min;
    if (range > 0) {
      const int n = items_.count();
      for (int k = 0; k < n; ++k) {
        int r = ++row_;
        if (r > 33) {
          // The frame needs the marks of the page just filled, and pageHeading() overwrites
          // firstRowMark_, so the page is closed first.
          closePage();
          lastRowMark_ = 0;
          s_.newPage();
          row_ = 0;
          pageHeading();
          r = ++row_;
        }
        label(items_.labels[k], r);
        const double value = items_.values[k];
        // The full range spans the frame's 1400 units. On a scale of 0 to 1000, a value of 500
        // gives 700 and ends at x 1300, where closePage() sets the middle tick.
        const double length = value / range * 1400;
        s_.fillBox(600, 100.0 * r + 400, length, 60, kChartRed);
        s_.text(600 + length, 100.0 * r + 415, signedChartNumber(value), printFont(9));
        lastRowMark_ = r - 1;
      }
    }
    closePage();
  }

 private:
  void pageHeading() {
    const Font big = printFont(12);
    s_.text(200, 100, heading_.title, big);
    s_.text(400, 270, heading_.periodLine, big);
    const QStringList pieces = cutText(heading_.barPrintConditions, 45);
    for (int j = 0; j < pieces.size(); ++j) {
      s_.text(400, 330 + 60.0 * j, pieces[j], big);
      // The condition lines stand 60 apart, but each one after the first moves the bars down a
      // whole row of 100, so they keep clear of it.
      if (j > 0) ++row_;
    }
    firstRowMark_ = row_;
  }

  void label(const QString& name, int r) {
    if (name.size() > 16) {
      // The cut width grows with the piece count: 16 for two pieces, 19 for three, 22 for four.
      // The lines are 32 apart, so up to four start before the next row's label does.
      const int pieces = sixteenPieces(name);
      const QStringList lines = cutText(name, 3 * pieces + 10);
      for (int j = 0; j < lines.size(); ++j)
        s_.text(100, 100.0 * r + 390 + 32 * j, lines[j], printFont(shrunkSize(pieces)));
    } else {
      s_.text(100, 100.0 * r + 420, name, printFont(9));
    }
  }

  void closePage() {
    // lastRowMark_ is one less than the last bar's row. With one condition line and bars in rows 1
    // to 5 the marks are 0 and 4, and the frame runs from 480 to 1010; the last bar ends at 960.
    const double top = 100.0 * (firstRowMark_ + 1) + 380;
    const double bottom = 100.0 * (lastRowMark_ + 1) + 510;
    s_.box(600, top, 1400, bottom - top, 3, kChartBlue);
    s_.line(1300, top + 10, 1300, top, 3, kChartBlue);
    s_.line(1300, bottom, 1300, bottom - 10, 3, kChartBlue);
    const Font f = printFont(10);
    const QString mid = signedChartNumber(middleScaleValue(scale_.max, scale_.min));
    for (double y : {top - 80, bottom}) {
      s_.text(580, y, signedChartNumber(scale_.min), f);
      s_.text(1280, y, mid, f);
      s_.text(1980, y, signedChartNumber(scale_.max), f);
    }
  }

  PrintSurface& s_;
  const ChartItems& items_;
  const ChartHeading& heading_;
  ChartScale scale_;
  int row_ = 0;
  int firstRowMark_ = 0;
  int lastRowMark_ = 0;
};

// ---- Bar chart, traffic analysis -----------------------------------------

void trafficBarPrint(PrintSurface& s, const ChartItems& items, const ChartHeading& heading) {
  s.setPageUnits(2550, 4200);
  // Puts 0, 0 at the frame's corner and leaves 350 units on the left for the labels and 300 above
  // for the heading, which is why those have negative positions.
  s.setPageOrigin(-350, -300);
  s.text(-300, -250, heading.periodLine, printFont(9));
  s.text(-100, -180, heading.barPrintConditions, printFont(9));

  s.line(0, 0, 2000, 0, 3, kChartBlue);
  s.line(0, 3600, 2000, 3600, 3, kChartBlue);
  s.line(2000, 0, 2000, 3600, 3, kChartBlue);
  s.line(0, 0, 0, 3600, 3, kChartBlue);
  s.line(1000, 10, 1000, 0, 3, kChartBlue);
  s.line(1000, 3600, 1000, 3590, 3, kChartBlue);

  const ChartScale scale = barChartScale(items);
  const double range = scale.max - scale.min;
  if (range > 0) {
    for (int i = 0; i < items.count(); ++i) {
      // A row is 150 high, so 24 rows fill the frame's 3600. There is no page change here: the
      // list must not be longer than that.
      const double y0 = 150.0 * i;
      const double value = items.values[i];
      const double length = value / range * 2000;
      s.text(-330, y0 + 40, items.labels[i], printFont(9));
      s.fillBox(0, y0 + 30, length, 90, kChartRed);
      s.text(length, y0 + 35, signedChartNumber(value), printFont(9));
    }
  }
  const Font f = printFont(10);
  const QString mid = signedChartNumber(middleScaleValue(scale.max, scale.min));
  for (double y : {-70.0, 3650.0}) {
    s.text(-50, y, signedChartNumber(scale.min), f);
    s.text(950, y, mid, f);
    s.text(1950, y, signedChartNumber(scale.max), f);
  }
}

// ---- Line chart ------------------------------------------------------------

class LinePrint {
  static constexpr double kPageWidth = 4200;
  static constexpr double kPageLeft = -200;
  // A label cell ("12", "年") is at most this wide at 12 pt.
  static constexpr double kLabelCell = 60;
  // Below the period line, above the value axis (which ends at 2000).
  static constexpr double kConditionsTop = 2135;
  static constexpr double kAxisTop = 2005;

 public:
  LinePrint(PrintSurface& s, const ChartLine& line, const ChartHeading& heading)
      : s_(s), line_(line), heading_(heading) {}

  // Points stand 100 apart, at positions 0 to 40, so a page takes 41 of them: 100 points fill two
  // pages and leave 18 for a third.
  void run() {
    // y runs upwards: the value axis stands from 0 to 2000.
    s_.setPageUnits(kPageWidth, -3100);
    s_.setPageOrigin(kPageLeft, 2400);
    const ChartScale scale = lineChartScale(line_);
    const double top = scale.max;
    pageHeading();
    if (top > 0) {
      const Font f = printFont(12);
      double prevX = 0, prevY = 0;
      for (int i = 0; i < line_.count(); ++i) {
        ++p_;
        bool continued = false;
        if (p_ > 40) {
          // axes() draws the time axis as far as lastPos_, so it comes before the reset and the
          // page change.
          axes();
          s_.newPage();
          lastPos_ = 0;
          pageHeading();
          ++p_;
          continued = true;
        }
        const double x = 100.0 * p_;
        const QStringList cells = labelCells(line_.labels[i]);
        // The last point of a page stands on its right edge: its label
        // ends there rather than past it, set smaller where it would reach
        // the label of the point before.
        const double pageRight = kPageLeft + kPageWidth;
        // The cells of a label are stacked downwards below the time axis. At position 40, x is
        // 4000, the page edge, so a cell starting at 3990 has 10 units. A wider one gets the room
        // from 3955 to 4000, which begins 5 units past a previous cell 60 wide.
        for (int k = 0; k < cells.size(); ++k) {
          if (x - 10 + s_.textWidth(cells[k], f) <= pageRight)
            s_.text(x - 10, -50 - 80.0 * k, cells[k], f);
          else
            ui::fitInCell(s_, x - 110 + kLabelCell + 5, pageRight, -50 - 80.0 * k, cells[k], f, ui::Align::Right);
        }
        const double y = line_.values[i] / top * 2000;
        // Each page's line starts at its value axis, with the page's first
        // point.
        if (i > 0 && !continued) plotSegment(prevX, prevY, x, y);
        prevX = x;
        prevY = y;
        lastPos_ = p_;
      }
    }
    axes();
  }

 private:
  void pageHeading() {
    const Font f = printFont(12);
    s_.text(-100, 2300, heading_.title + heading_.itemLabel + heading_.weekNote, f);
    s_.text(-50, 2200, heading_.periodLine, f);
    const QStringList pieces = cutText(heading_.chartPrintConditions, 45);
    if (pieces.size() <= 1) {
      for (const QString& piece : pieces) s_.text(-50, 2100, piece, f);
    } else {
      // Several condition lines share the room between the period line and
      // the top of the value axis, set smaller as they need, so that the
      // axis never runs through them.
      const double pitch = (kConditionsTop - kAxisTop) / double(pieces.size());
      // Two lines share 130 units, 65 each. If 12 pt text is 100 units high, 12 × 65 / 100 is 7.8,
      // rounded down to 7.75 so that the lines stay within their pitch. The min keeps low text
      // from being enlarged.
      Font small = f;
      small.pointSize = std::min(f.pointSize, std::floor(f.pointSize * pitch / s_.textHeight(f) * 4) / 4);
      for (int j = 0; j < pieces.size(); ++j) s_.text(-50, kConditionsTop - pitch * j, pieces[j], small);
    }
    // run() adds 1 before it places a point, so the page's first one lands at position 0, on the
    // value axis.
    p_ = -1;
  }

  // The part of the line from (x0, y0) to (x1, y1) that lies in the plot,
  // above the time axis: a value below 0 draws no line beneath it.
  void plotSegment(double x0, double y0, double x1, double y1) {
    if (y0 < 0 && y1 < 0) return;
    if (y0 < 0 || y1 < 0) {
      // Exactly one end is below 0 here, so y0 − y1 is not 0. From (100, −500) to (200, 1500) the
      // crossing is 100 + 100 × 500 / 2000 = 125, and the line starts there.
      const double crossX = x0 + (x1 - x0) * y0 / (y0 - y1);
      if (y0 < 0) {
        x0 = crossX;
        y0 = 0;
      } else {
        x1 = crossX;
        y1 = 0;
      }
    }
    s_.line(x0, y0, x1, y1, 1, kChartRed);
  }

  void axes() {
    s_.line(0, 0, 0, 2000, 3, kChartBlue);
    s_.line(0, 0, 100.0 * lastPos_, 0, 3, kChartBlue);
    s_.line(0, 1000, 10, 1000, 3, kChartBlue);
  }

  PrintSurface& s_;
  const ChartLine& line_;
  const ChartHeading& heading_;
  int p_ = -1;
  int lastPos_ = 0;
};

// ---- Ranking table ---------------------------------------------------------

class TablePrint {
 public:
  TablePrint(PrintSurface& s, const PrintedTable& table, const ChartHeading& heading)
      : s_(s), table_(table), heading_(heading) {}

  // index_ is the last row in use, in steps of 100 units, and includes the condition lines after
  // the first. Row 41 is the last of a page: its rule lies at 4380 of 4400.
  void run() {
    s_.setPageUnits(3450, 4400);
    const Font f = printFont(9);
    const double valueRight = table_.traffic ? 2200 : 3100;
    const bool ranks = !(table_.traffic && table_.hourOrder);
    index_ = 0;
    pageHeading();
    for (const auto& row : table_.rows) {
      int first = ++index_;
      const QStringList pieces = cutText(row[1], 47);
      const int lines = std::max<int>(1, int(pieces.size()));
      if (first + lines - 1 > 41) {
        // An entry is kept whole. One of three lines starting at row 40 would end at 42, so index_
        // goes back to 39, where closePage() ends the frame, and the entry moves to the next page.
        index_ = first - 1;
        closePage();
        s_.newPage();
        index_ = 0;
        pageHeading();
        first = headingLast_ + 1;
      }
      const double y = 200 + 100.0 * first;
      // Each character is reckoned as 28 units, which ends the digits near 400: "12" starts at
      // 344. A list in hour order shows no ranks.
      if (ranks) s_.text(400 - 28.0 * row[0].size(), y, row[0] + QStringLiteral("位"), f);
      // A value too long for its column is set smaller within it.
      ui::fittedCellText(s_, valueRight - 28.0 * row[2].size(), y, row[2], f, divider() + 5, valueRight, ui::kBlack,
                         ui::TextKind::Amount);
      for (int j = 0; j < pieces.size(); ++j) s_.text(500, 200 + 100.0 * (first + j), pieces[j], f);
      index_ = first + lines - 1;
      s_.line(250, 280 + 100.0 * index_, 3200, 280 + 100.0 * index_, 1);
    }
    closePage();
  }

 private:
  void pageHeading() {
    const Font f = printFont(9);
    s_.text(300, 40, heading_.periodLine, f);
    const QStringList pieces = cutText(heading_.tablePrintConditions, 45);
    for (int k = 0; k < pieces.size(); ++k) {
      s_.text(400, 140 + 100.0 * k, pieces[k], f);
      if (k > 0) ++index_;
    }
    headingLast_ = index_;
  }

  // The rule between the item and the value columns.
  double divider() const { return table_.traffic ? 1980 : 2880; }

  void closePage() {
    // With one condition line and entries in rows 1 to 5, the frame runs from 280 to 780, the
    // latter being the rule under row 5.
    const double top = 280 + 100.0 * headingLast_;
    const double bottom = 280 + 100.0 * index_;
    s_.line(480, top, 480, bottom, 1);
    s_.line(divider(), top, divider(), bottom, 1);
    s_.box(250, top, 2950, bottom - top, 4);
  }

  PrintSurface& s_;
  const PrintedTable& table_;
  const ChartHeading& heading_;
  int index_ = 0;
  int headingLast_ = 0;
};

}  // namespace

namespace {

// A chart's PDF is named after the print and the period it covers.
void nameTheFile(ui::Printer& printer, const QString& document, const ChartHeading& heading) {
  if (!heading.filePeriod.isEmpty()) printer.setFileTitle(document + QLatin1Char(' ') + heading.filePeriod);
}

}  // namespace

// ---- Bar chart -------------------------------------------------------------

bool drawBarChartPrint(PrintSurface& surface, const ChartItems& items, const ChartHeading& heading) {
  // The result tells runPrintJobIfAny() whether anything was drawn; with no items the surface is
  // left untouched.
  if (items.count() == 0) return false;
  if (items.traffic) {
    trafficBarPrint(surface, items, heading);
  } else {
    MenuBarPrint(surface, items, heading).run();
  }
  return true;
}

bool printBarChart(ui::Dialogs& dialogs, ui::Printer& printer, const ChartItems& items,
                   const ChartHeading& heading) {
  // The menu analysis asks for no printer when there is nothing to print; the
  // traffic analysis asks and then prints nothing.
  if (!items.traffic && items.count() == 0) return false;
  nameTheFile(printer, QStringLiteral("棒グラフ"), heading);
  return ui::runPrintJobIfAny(
      dialogs, printer, ui::Orientation::Portrait, QStringLiteral("棒グラフ"),
      [&](PrintSurface& s) { return drawBarChartPrint(s, items, heading); },
      /*remindOrientation=*/false, kBarLinePrintFailure);
}

// ---- Pie chart -------------------------------------------------------------

void drawPieChartPrint(PrintSurface& s, const ChartItems& items, const ChartHeading& heading) {
  s.setPageUnits(2200, 3900);
  const std::vector<PieSlice> slices = pieSlices(items);
  for (const PieSlice& slice : slices)
    s.fillPie(1100, 1000, 600, slice.start, slice.span, slice.color, 1, ui::kBlack);

  const Font big = printFont(12);
  s.text(200, 1980, heading.title, big);
  s.text(200, 2150, heading.periodLine, big);
  const QStringList pieces = cutText(heading.chartPrintConditions, 45);
  for (int j = 0; j < pieces.size(); ++j) s.text(400, 2230 + 80.0 * j, pieces[j], big);

  if (slices.empty()) return;
  // The legend begins one row of 80 further down for each condition line: with a single line at
  // 2230 the first colour box stands at 2490.
  int row = 26 + int(pieces.size());
  int column = 0;       // entries already in the current row
  int tallest = 0;      // the most lines an entry of the current row was cut into
  for (const PieSlice& slice : slices) {
    if (column == 3) {
      // Three entries make a row. The next row clears the tallest entry: with one cut into two
      // lines it lies three rows down, with none cut just one.
      row += 1 + tallest;
      column = 0;
      tallest = 0;
    }
    if (column == 0 && row > 48) {
      s.newPage();
      row = 1;
    }
    const double x = 700.0 * column;
    s.fillBox(20 + x, 330 + 80.0 * row, 60, 30, slice.color);
    const QString text =
        items.labels[slice.item] + QStringLiteral("; ") + chartNumber(items.values[slice.item]);
    if (text.size() > 16) {
      const int p = sixteenPieces(text);
      const Font f = printFont(shrunkSize(p));
      // The same widths as for the menu bar labels, 16 for two pieces and 19 for three, but here
      // the line step is the font's height plus 25.
      const QStringList lines = cutText(text, 16 + 3 * (p - 2));
      double y = 340 + 80.0 * row;
      for (const QString& line : lines) {
        s.text(100 + x, y, line, f);
        y += s.textHeight(f) + 25;
      }
      tallest = std::max(tallest, int(lines.size()));
    } else {
      s.text(100 + x, 335 + 80.0 * row, text, printFont(9));
    }
    ++column;
  }
}

bool printPieChart(ui::Dialogs& dialogs, ui::Printer& printer, const ChartItems& items,
                   const ChartHeading& heading) {
  if (pieItemCount(items) == 0) return false;
  nameTheFile(printer, QStringLiteral("円グラフ"), heading);
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Portrait, QStringLiteral("円グラフ"),
      [&](PrintSurface& s) { drawPieChartPrint(s, items, heading); },
      /*remindOrientation=*/false, kPieTablePrintFailure);
}

// ---- Line chart ------------------------------------------------------------

void drawLineChartPrint(PrintSurface& surface, const ChartLine& line, const ChartHeading& heading) {
  LinePrint(surface, line, heading).run();
}

bool printLineChart(ui::Dialogs& dialogs, ui::Printer& printer, const ChartLine& line,
                    const ChartHeading& heading) {
  if (line.count() == 0) return false;
  nameTheFile(printer, QStringLiteral("折れ線グラフ"), heading);
  // Landscape suits the drawing's page of 4200 by 3100 units; the other prints are higher than
  // wide.
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, QStringLiteral("折れ線グラフ"),
      [&](PrintSurface& s) { drawLineChartPrint(s, line, heading); },
      /*remindOrientation=*/false, kBarLinePrintFailure);
}

// ---- Ranking table -----------------------------------------------------------

void drawRankTablePrint(PrintSurface& surface, const PrintedTable& table, const ChartHeading& heading) {
  TablePrint(surface, table, heading).run();
}

bool printRankTable(ui::Dialogs& dialogs, ui::Printer& printer, const PrintedTable& table,
                    const ChartHeading& heading) {
  // Unlike the other prints, an empty list is not refused here: the heading is still drawn.
  nameTheFile(printer, QStringLiteral("順位表"), heading);
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Portrait, QStringLiteral("順位表"),
      [&](PrintSurface& s) { drawRankTablePrint(s, table, heading); },
      /*remindOrientation=*/false, kPieTablePrintFailure);
}

}  // namespace kotori::analysis
