/*
 * Draws the schedule's charts and tables on a print surface and starts their print jobs. A print
 * function names the output file after the work month and passes its draw function to
 * ui::runPrintJob; the draw function sets the page units, then places texts and rules by
 * arithmetic on row and column numbers. Where a table can run over several pages, a row reaching
 * the page's limit closes the frame, starts a page and repeats the header. Page totals are worked
 * out before drawing since the titles print them.
 */
#include "shift/scheduleprints.h"

#include "masters/payperiod.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <algorithm>

namespace kotori::shift {

namespace {

const QString kChartDocument = QStringLiteral("出勤表");

// A blank stands where a minus sign would: 5 gives " 5" and -1 gives "-1".
QString blankLed(int n) { return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n); }

// A schedule print is named as a file after its period's work month.
void nameTheFile(ui::Printer& printer, const QString& document, const Schedule& schedule) {
  printer.setFileTitle(ui::monthFileTitle(document, schedule.period().year, schedule.period().month));
}

// Column rules stand 3 units left of a column's start; a text ends 2 before.
constexpr double kRuleClearance = 5;

ui::Font font(double points) {
  ui::Font f;
  f.pointSize = points;
  return f;
}

ui::Rgb rgb(int paletteNumber) {
  const std::array<int, 3> c = paletteColor(paletteNumber);
  return {c[0], c[1], c[2]};
}

QString monthDay(const pay::PeriodColumn& d) {
  return QString::number(d.month) + QStringLiteral("月") + QString::number(d.day) + QStringLiteral("日");
}

QString hm(int h, int m) { return QString::number(h) + QLatin1Char(':') + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); }

// Indexed by weekdayOf, from 0 for Sunday to 6 for Saturday; the drawing code falls back to entry
// 0 for a negative weekday.
const QString kWeekdays[7] = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                              QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};

}  // namespace

std::pair<QString, QString> halfPeriodTooltips(const pay::TimecardPeriod& period) {
  const int n = period.columnCount();
  // Fixed texts serve a period within one month, and also an empty one, whose days have no front
  // or back to read.
  if (!period.spansTwoMonths() || n == 0)
    return {QStringLiteral("1～15日までを印刷します"), QStringLiteral("16日から月末までを印刷します")};
  const auto& d = period.days;
  // The halves split by column, not by date, as in chartColumns: 31 columns from 3月16日 end the
  // first half at 3月30日 and start the second at 3月31日. With 15 columns or fewer the second text is
  // empty.
  const int firstEnd = std::min(n, 15);
  const QString first = monthDay(d.front()) + QStringLiteral("～") + monthDay(d[std::size_t(firstEnd - 1)]) +
                        QStringLiteral("までを印刷します");
  const QString second = n > 15 ? monthDay(d[15]) + QStringLiteral("から") + monthDay(d.back()) +
                                      QStringLiteral("までを印刷します")
                                : QString();
  return {first, second};
}

// Gives the first period column, the number of columns and the width of each. 31 days give columns
// 1 to 31 at width 50, or for the second half 16 to 31 at width 100. With 15 days or fewer the
// second half has 0 columns.
ChartColumns chartColumns(int dayCount, const PrintChoice& choice) {
  if (!choice.halfPeriod) return {1, dayCount, 50};
  if (!choice.secondHalf) return {1, std::min(dayCount, 15), 100};
  return {16, std::max(0, dayCount - 15), 100};
}

QString chartHeading(const QString& dept, int year, int month, int closingDay, int page, int pageTotal) {
  return dept + QStringLiteral("  ： ") + periodHeading(year, month, closingDay) + QStringLiteral(" 月の出勤表") +
         blankLed(page) + QLatin1Char('/') + blankLed(pageTotal);
}

QStringList kindLegendLines(const files::WorkKindList& kinds) {
  QStringList entries;
  // The kind at position 0 is left out, and at most positions 1 to 13 are listed. An empty list
  // gives last = -1 and no entries.
  const int last = std::min(13, int(kinds.kinds.size()) - 1);
  for (int p = 1; p <= last; ++p) {
    const files::WorkKind& k = kinds.kinds[std::size_t(p)];
    entries << k.abbrev + QStringLiteral("：") + k.name + QStringLiteral(".   ");
  }
  QStringList lines;
  QString line;
  for (int i = 0; i < entries.size(); ++i) {
    line += entries[i];
    // Looks ahead, so an entry is not split: with 60 characters on the line and 12 in the next
    // entry, 72 is over 70 and the line ends here. After the final entry the line stays open for
    // the append below.
    if (i + 1 < entries.size() && line.size() + entries[i + 1].size() > 70) {
      lines << line;
      line.clear();
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// Uses the same test as plannedTimeOf for a day in one part; drawCell picks its layout by the
// number of lines.
QStringList planTimeLines(const files::AttendanceDay& d) {
  if (d.planEndHour == d.planBackInHour && d.planEndMinute == d.planBackInMinute)
    return {hm(d.planStartHour, d.planStartMinute) + QStringLiteral("～") + hm(d.planFinalEndHour, d.planFinalEndMinute)};
  return {hm(d.planStartHour, d.planStartMinute) + QStringLiteral("～") + hm(d.planEndHour, d.planEndMinute),
          hm(d.planBackInHour, d.planBackInMinute) + QStringLiteral("～") + hm(d.planFinalEndHour, d.planFinalEndMinute)};
}

namespace {

// The day numbers at y 200 and the weekdays at y 230 (a holiday in red, a
// Saturday in blue), then the thick rule under them.
void drawDayHeader(ui::PrintSurface& s, const Schedule& sch, const ChartColumns& cols, double x0, double right,
                   const QString& afterDay) {
  for (int i = 1; i <= cols.count; ++i) {
    // i counts columns on the page, c in the period: in the second half i = 1 is column 16, found
    // at days[15].
    const int c = cols.first + i - 1;
    // A two-digit day keeps its place and is set smaller within its column.
    ui::fittedText(s, x0 + cols.width * i, 200, blankLed(sch.period().days[std::size_t(c - 1)].day) + afterDay,
                   font(12), x0 + cols.width * (i + 1) - kRuleClearance);
  }
  for (int i = 1; i <= cols.count; ++i) {
    const int c = cols.first + i - 1;
    const int w = sch.weekdayOf(c);
    // The holiday mark wins over Saturday, so a marked Saturday is red; a Sunday without the mark
    // stays black.
    const ui::Rgb color = sch.markOf(c) == files::kHolidayMark ? rgb(12) : w == 6 ? rgb(9) : ui::kBlack;
    s.text(x0 + cols.width * i + 5, 230, kWeekdays[w < 0 ? 0 : w], font(12), color);
  }
  s.line(130, 255, right, 255, 4);
}

// Prints one row per person over the chosen columns. k is the row's place on its page, r its place
// in the schedule; the row takes the band from y 255 + 30k to 285 + 30k. The constructor fixes the
// column widths and the page total, and draw runs once per object, since page_ is not set back.
class ChartPainter {
 public:
  ChartPainter(ui::PrintSurface& s, const Schedule& schedule, const PrintChoice& choice)
      : s_(s), sch_(schedule), choice_(choice), cols_(chartColumns(schedule.columnCount(), choice)) {
    half_ = choice.halfPeriod;
    right_ = (half_ ? 345 : 365) + cols_.width * cols_.count;
    // Rounded up, and at least 1 because a schedule without rows still prints its header.
    pageTotal_ = std::max(1, (schedule.rowCount() + kChartRowsPerPage - 1) / kChartRowsPerPage);
  }

  void draw() {
    s_.setPageOrigin(0, 0);
    s_.setPageUnits(2000, 1000);
    startPage();
    int k = -1;
    for (int r = 0; r < sch_.rowCount(); ++r) {
      // The page turns only when a further row needs it, so an exactly full last page is not
      // followed by an empty one and the count agrees with pageTotal_.
      if (++k == kChartRowsPerPage) {
        endPage(kChartRowsPerPage - 1);
        s_.newPage();
        startPage();
        k = 0;
      }
      drawRow(r, k);
    }
    // Without rows k is still -1, which puts the bottom edge at 255, on the rule under the
    // weekdays.
    endPage(k);
  }

 private:
  // Left edge of page column i, counted from 1: 350 for the first in a full chart, 330 in a half
  // one. The column's rule stands 3 units before it.
  double base(int i) const { return (half_ ? 230 : 300) + cols_.width * i; }

  void startPage() {
    ++page_;
    const pay::TimecardPeriod& p = sch_.period();
    // The title holds the store name: it ends within the page, never cut.
    ui::fittedText(s_, 200, 100, chartHeading(p.dept, p.year, p.month, p.closingDay, page_, pageTotal_), font(12),
                   2000, ui::kBlack, ui::TextKind::Name);
    drawDayHeader(s_, sch_, cols_, half_ ? 230 : 300, right_, QString());
  }

  void drawRow(int r, int k) {
    const double y = 260 + 30 * k;
    const files::EmployeeRecord* e = sch_.employeeOf(r);
    ui::fittedText(s_, 150, y, e ? e->name : QStringLiteral("名簿削除"), font(12), base(1) - kRuleClearance, ui::kBlack,
                   ui::TextKind::Name, {y - 3, y + 23});
    for (int i = 1; i <= cols_.count; ++i)
      drawCell(sch_.cell(r, cols_.first + i - 1), base(i) + 10, y, base(i + 1) - kRuleClearance);
    s_.line(130, 255 + 30 * k, right_, 255 + 30 * k, 1);
  }

  // A cell's texts from x, its planned times set smaller to end by right.
  void drawCell(const files::AttendanceDay& d, double x, double y, double right) {
    const int p = sch_.kindIndex().positionOf(d.kindId);
    if (choice_.times) {
      // With times shown, a cell without a known kind stays blank unless it is a help day, which
      // is then printed in black.
      if (p < 0 && !isHelpDay(d, sch_.kindIndex())) return;
      const ui::Rgb color = p >= 0 ? rgb(kindColor(p)) : ui::kBlack;
      const QStringList lines = planTimeLines(d);
      if (lines.size() == 1) {
        ui::fittedText(s_, x - 12, y, lines[0], font(8), right, color);
      } else {
        ui::fittedText(s_, x - 12, y - 3, lines[0], font(8), right, color);
        ui::fittedText(s_, x - 12, y + 12, lines[1], font(8), right, color);
      }
      return;
    }
    // Text and colour come from cellLook; only size and place are chosen here. A text starting
    // with a bracket is set smaller and 10 units further left.
    const CellLook look = cellLook(d, sch_.kinds(), sch_.kindIndex());
    if (look.text.isEmpty()) return;
    if (look.help)
      s_.text(x, y, look.text, font(7), rgb(look.color));
    else if (look.text.startsWith(QLatin1Char('(')))
      s_.text(x - 10, y, look.text, font(8), rgb(look.color));
    else
      s_.text(x, y, look.text, font(12), rgb(look.color));
  }

  // Column rules start at 195, above the day numbers, and end under row kLast, so they can be
  // drawn only once the page's last row is known.
  void endPage(int kLast) {
    const double b = 285 + 30 * kLast;
    for (int i = 1; i <= cols_.count; ++i) s_.line(base(i) - 3, 195, base(i) - 3, b, 1);
    s_.line(130, 195, right_, 195, 6);
    s_.line(130, b, right_, b, 6);
    s_.line(130, 195, 130, b, 6);
    s_.line(right_, 195, right_, b, 6);
    if (half_) return;
    const QStringList legend = kindLegendLines(sch_.kinds());
    for (int l = 0; l < legend.size(); ++l) s_.text(100, b + 5 + 30 * l, legend[l], font(12));
  }

  ui::PrintSurface& s_;
  const Schedule& sch_;
  const PrintChoice& choice_;
  ChartColumns cols_;
  bool half_ = false;
  double right_ = 0;
  int page_ = 0;
  int pageTotal_ = 1;
};

}  // namespace

void drawScheduleChart(ui::PrintSurface& surface, const Schedule& schedule, const PrintChoice& choice) {
  ChartPainter(surface, schedule, choice).draw();
}

bool printScheduleChart(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                        const PrintChoice& choice) {
  nameTheFile(printer, kChartDocument, schedule);
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, kChartDocument,
                         [&](ui::PrintSurface& page) { drawScheduleChart(page, schedule, choice); });
}

QString hourlyTableHeading(const QString& dept, int year, int month, int closingDay) {
  return dept + QStringLiteral("  ： ") + periodHeading(year, month, closingDay) + QStringLiteral(" 月の時間別集計表") +
         blankLed(1) + QLatin1Char('/') + blankLed(1);
}

void drawHourlyTable(ui::PrintSurface& s, const Schedule& sch, const ScheduleCounts& counts) {
  const pay::TimecardPeriod& p = sch.period();
  // The smaller of the two column numbers keeps both the period days and the counts within range.
  const int n = std::min(sch.columnCount(), counts.columns());
  const ChartColumns cols{1, n, 50};
  const double right = 50.0 * n + 365;
  s.setPageOrigin(0, 0);
  s.setPageUnits(2000, 1000);
  // The title holds the store name: it ends within the page, never cut.
  ui::fittedText(s, 200, 100, hourlyTableHeading(p.dept, p.year, p.month, p.closingDay), font(12), 2000, ui::kBlack,
                 ui::TextKind::Name);
  drawDayHeader(s, sch, cols, 300, right, QStringLiteral(" "));
  for (int h = 0; h < kClockHours; ++h) {
    const double y = 30.0 * h + 260;
    s.text(150, y, blankLed(h) + QStringLiteral(":00～") + blankLed(h + 1) + QStringLiteral(":00"), font(9));
    for (int d = 1; d <= n; ++d) {
      const QString count = QString::number(counts.hourCount(h, d));
      // Right-aligned by allowing 11 units a digit: in column 1 the count 12 starts at 370 and
      // ends about 392, 5 before the next rule at 397.
      s.text(50.0 * d + 342 - 11.0 * count.size(), y, count, font(8));
    }
    s.line(130, 30.0 * h + 255, right, 30.0 * h + 255, 1);
  }
  const double bottom = 30.0 * (kClockHours - 1) + 285;
  for (int d = 1; d <= n; ++d) s.line(50.0 * d + 297, 195, 50.0 * d + 297, bottom, 1);
  s.line(130, 195, right, 195, 6);
  s.line(130, bottom, right, bottom, 6);
  s.line(130, 195, 130, bottom, 6);
  s.line(right, 195, right, bottom, 6);
}

bool printHourlyTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                      const ScheduleCounts& counts) {
  nameTheFile(printer, QStringLiteral("時間別集計表"), schedule);
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, QStringLiteral("時間別集計表"),
                         [&](ui::PrintSurface& page) { drawHourlyTable(page, schedule, counts); });
}

QStringList textPieces(const QString& text, int width) {
  // An empty text still gives one piece, so it takes up a line like any other. The loop needs a
  // width above 0; with width 3, abcdefg gives abc, def and g.
  if (text.isEmpty()) return {QString()};
  QStringList out;
  for (int i = 0; i < text.size(); i += width) out << text.mid(i, width);
  return out;
}

namespace {

// Laid out twice: once without drawing to learn the page total, then drawn.
class PerEmployeePainter {
 public:
  // s may be null: text, line and newPage then do nothing, while header still counts pages. The
  // layout depends on the labels, headings and kinds, not on the surface, so both passes break
  // pages at the same rows.
  PerEmployeePainter(ui::PrintSurface* s, const Schedule& sch, const ScheduleCounts& counts,
                     const files::EmploymentFormList& forms, int pageTotal)
      : s_(s), sch_(sch), counts_(counts), pageTotal_(pageTotal) {
    kinds_ = std::min(int(sch.kinds().kinds.size()), counts.kinds());
    for (int r = 0; r < sch.rowCount(); ++r) labels_ << personTitle(sch.employeeOf(r), forms);
  }

  int pages() const { return page_; }

  void draw() {
    if (s_) {
      s_->setPageOrigin(0, 0);
      s_->setPageUnits(3450, 4000);
    }
    // Ten kinds to a block, rounded up: 23 kinds give blocks of 10, 10 and 3. A block after the
    // first starts a new page, and each lists all the persons again.
    const int blocks = (kinds_ + 9) / 10;
    if (blocks == 0) {
      header();
      return;
    }
    for (int b = 0; b < blocks; ++b) {
      if (b > 0) newPage();
      block(b);
    }
  }

 private:
  void text(double x, double y, const QString& t, double size) {
    if (s_) s_->text(x, y, t, font(size));
  }
  void line(double x1, double y1, double x2, double y2, double w) {
    if (s_) s_->line(x1, y1, x2, y2, w);
  }
  void newPage() {
    if (s_) s_->newPage();
  }

  void header() {
    // Counted outside the surface check, because the dry run needs it for pages().
    ++page_;
    const pay::TimecardPeriod& p = sch_.period();
    // The title holds the store name: it ends within the page, never cut.
    if (s_)
      ui::fittedText(*s_, 300, 40,
                     p.dept + QStringLiteral("  ： ") + periodHeading(p.year, p.month, p.closingDay) +
                         QStringLiteral(" 月の人別出勤集計表") + blankLed(page_) + QLatin1Char('/') + blankLed(pageTotal_),
                     font(11), 3450, ui::kBlack, ui::TextKind::Name);
  }

  void block(int b) {
    const int first = 10 * b, count = std::min(10, kinds_ - first);
    std::vector<QStringList> headings;
    // Headings are cut into pieces set one below the other; the longest sets how many lines the
    // heading takes, and rows start at line depth.
    int depth = 1;
    for (int j = 0; j < count; ++j) {
      headings.push_back(textPieces(sch_.kinds().kinds[std::size_t(first + j)].abbrev));
      depth = std::max(depth, int(headings.back().size()));
    }
    const auto pageHead = [&] {
      header();
      for (int j = 0; j < count; ++j)
        for (int k = 1; k <= headings[std::size_t(j)].size(); ++k)
          text(400 + 300 * j, 50 + 100 * k, headings[std::size_t(j)][k - 1], 8);
      // With depth 2 the pieces stand at y 150 and 250, this rule at 380 and the first row's text
      // at 400.
      line(30, 180 + 100 * depth, 3400, 180 + 100 * depth, 1);
    };
    const auto close = [&](int lastLine) {
      // Below 0 means that no row was drawn, and the frame then ends at the heading rule.
      const double e = lastLine < 0 ? 180 + 100 * depth : 280 + 100 * lastLine;
      // Ten columns are ruled even in a block with fewer kinds, so the table keeps its width.
      for (int j = 0; j < 10; ++j) line(380 + 300 * j, 130, 380 + 300 * j, e, 1);
      line(30, 130, 3400, 130, 4);
      line(30, e, 3400, e, 4);
      line(30, 130, 30, e, 4);
      line(3400, 130, 3400, e, 4);
    };
    pageHead();
    int last = -1;  // the page's last row line
    int next = depth;
    for (int r = 0; r < int(labels_.size()); ++r) {
      const QStringList pieces = textPieces(labels_[r]);
      int g = next;
      int h = g + int(pieces.size()) - 1;
      // A person's label can take several lines, g to h, and is moved to the next page as a whole.
      // last >= 0 stops the block's first row from leaving an empty page behind, even if its label
      // is taller than the page.
      if (h > kPerEmployeeLastLine && last >= 0) {
        close(last);
        newPage();
        pageHead();
        g = depth;
        h = g + int(pieces.size()) - 1;
      }
      for (int k = 0; k < pieces.size(); ++k) text(40, 200 + 100 * (g + k), pieces[k], 8);
      for (int j = 0; j < count; ++j) {
        const QString n = QString::number(counts_.kindPersonCount(r, first + j));
        // The count stands on the label's last line, 16 units a digit, ending at 660 + 300j, which
        // is 20 before the next column rule.
        text(660 + 300 * j - 16 * n.size(), 200 + 100 * h, n, 8);
      }
      line(30, 280 + 100 * h, 3400, 280 + 100 * h, 1);
      last = h;
      next = h + 1;
    }
    close(last);
  }

  ui::PrintSurface* s_;
  const Schedule& sch_;
  const ScheduleCounts& counts_;
  QStringList labels_;
  int kinds_ = 0;
  int page_ = 0;
  int pageTotal_;
};

}  // namespace

void drawPerEmployeeTable(ui::PrintSurface& surface, const Schedule& schedule, const ScheduleCounts& counts,
                          const files::EmploymentFormList& forms) {
  // A first pass without a surface counts the pages; its total of 0 is never printed. The second
  // pass needs a new painter, since page_ must start from 0 again.
  PerEmployeePainter dry(nullptr, schedule, counts, forms, 0);
  dry.draw();
  PerEmployeePainter(&surface, schedule, counts, forms, dry.pages()).draw();
}

bool printPerEmployeeTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                           const ScheduleCounts& counts, const files::EmploymentFormList& forms) {
  dialogs.message(kA4LandscapeReminder, QString(), ui::Dialogs::Buttons::Ok);
  nameTheFile(printer, QStringLiteral("人別出勤集計表"), schedule);
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, QStringLiteral("人別出勤集計表"),
      [&](ui::PrintSurface& page) { drawPerEmployeeTable(page, schedule, counts, forms); }, false);
}

void drawDailyTable(ui::PrintSurface& s, const Schedule& sch, const ScheduleCounts& counts) {
  const pay::TimecardPeriod& p = sch.period();
  const int n = std::min(sch.columnCount(), counts.columns());
  const int kinds = std::min(int(sch.kinds().kinds.size()), counts.kinds());
  const double right = 50.0 * n + 365;
  const int pageTotal = std::max(1, (kinds + kDailyRowsPerPage - 1) / kDailyRowsPerPage);
  int page = 0;
  const auto header = [&] {
    ++page;
    // The title holds the store name: it ends within the page, never cut.
    ui::fittedText(s, 200, 100,
                   p.dept + QStringLiteral("  ： ") + periodHeading(p.year, p.month, p.closingDay) +
                       QStringLiteral(" 月の日別出勤集計表") + blankLed(page) + QLatin1Char('/') + blankLed(pageTotal),
                   font(12), 2000, ui::kBlack, ui::TextKind::Name);
    for (int d = 1; d <= n; ++d)
      ui::fittedText(s, 50.0 * d + 300, 200, blankLed(p.days[std::size_t(d - 1)].day) + QLatin1Char(' '), font(12),
                     50.0 * (d + 1) + 300 - kRuleClearance);
    for (int d = 1; d <= n; ++d) {
      const int w = sch.weekdayOf(d);
      s.text(50.0 * d + 305, 230, kWeekdays[w < 0 ? 0 : w], font(12));
    }
    s.line(130, 255, right, 255, 4);
  };
  const auto close = [&](int m) {
    // m is the last row on the page. For -1, a table without kinds, the bottom falls on the header
    // rule at 255.
    const double bottom = 30.0 * m + 285;
    for (int d = 1; d <= n; ++d) s.line(50.0 * d + 297, 195, 50.0 * d + 297, bottom, 1);
    s.line(130, 195, right, 195, 6);
    s.line(130, bottom, right, bottom, 6);
    s.line(130, 195, 130, bottom, 6);
    s.line(right, 195, right, bottom, 6);
  };
  s.setPageOrigin(0, 0);
  s.setPageUnits(2000, 1000);
  header();
  int m = -1;
  for (int i = 0; i < kinds; ++i) {
    if (++m == kDailyRowsPerPage) {
      close(kDailyRowsPerPage - 1);
      s.newPage();
      header();
      m = 0;
    }
    const double y = 30.0 * m + 260;
    s.text(150, y, sch.kinds().kinds[std::size_t(i)].name, font(9));
    for (int d = 1; d <= n; ++d) {
      const QString count = QString::number(counts.kindDayCount(i, d));
      s.text(50.0 * d + 342 - 11.0 * count.size(), y, count, font(8));
    }
    s.line(130, 30.0 * m + 255, right, 30.0 * m + 255, 1);
  }
  close(m);
}

bool printDailyTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                     const ScheduleCounts& counts) {
  nameTheFile(printer, QStringLiteral("日別出勤集計表"), schedule);
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, QStringLiteral("日別出勤集計表"),
                         [&](ui::PrintSurface& page) { drawDailyTable(page, schedule, counts); });
}

void drawEstimateTable(ui::PrintSurface& s, const Schedule& sch, const ScheduleEstimate& estimate) {
  const pay::TimecardPeriod& p = sch.period();
  const int gridRows = int(estimate.rows().size()) + 2;  // heading, persons, 合計
  // Shifts the rows by one to make room for the headings: with 3 persons, grid row 0 holds the
  // titles, 1 to 3 the persons, and row 4 reads row 3 of the estimate, its totals.
  const auto cellText = [&](int i, int j) {
    if (i == 0) return j == 0 ? QString() : estimateTitles()[std::size_t(j - 1)];
    return estimate.cellText(i - 1, j);
  };
  const int pageTotal = (gridRows + kEstimateRowsPerPage - 1) / kEstimateRowsPerPage;
  int page = 0;
  const auto header = [&] {
    ++page;
    // The title holds the store name: it ends within the page, never cut.
    ui::fittedText(s, 200, 100,
                   p.dept + QStringLiteral("  ： ") + periodHeading(p.year, p.month, p.closingDay) +
                       QStringLiteral(" 月の出勤時間と単純給料") + blankLed(page) + QLatin1Char('/') + blankLed(pageTotal),
                   font(12), 2000, ui::kBlack, ui::TextKind::Name);
    // Stands under the first row of the page. The column titles are grid row 0 and so appear on
    // page 1 only; later pages have a person or the total above this rule.
    s.line(130, 185, 1950, 185, 4);
  };
  const auto close = [&](int m) {
    const double bottom = 30.0 * m + 185;
    s.line(130, 155, 1950, 155, 6);
    s.line(130, bottom, 1950, bottom, 6);
    s.line(130, 155, 130, bottom, 6);
    s.line(1950, 155, 1950, bottom, 6);
    for (int x = 350; x <= 1750; x += 200) s.line(x, 155, x, bottom, 1);
  };
  s.setPageOrigin(0, 0);
  s.setPageUnits(2000, 1000);
  header();
  int m = -1;
  for (int i = 0; i < gridRows; ++i) {
    if (++m == kEstimateRowsPerPage) {
      close(kEstimateRowsPerPage - 1);
      s.newPage();
      header();
      m = 0;
    }
    const double y = 30.0 * m + 160;
    // A long name is set smaller before the first column's rule; each figure
    // ends 8 units before its column's right rule.
    ui::fittedText(s, 150, y, cellText(i, 0), font(9), 350 - kRuleClearance, ui::kBlack, ui::TextKind::Name,
                   {y - 3, y + 23});
    for (int j = 1; j <= 8; ++j)
      ui::fitInCell(s, 200.0 * j + 150 + kRuleClearance, 200.0 * j + 342, y, cellText(i, j), font(9), ui::Align::Right,
                    ui::kBlack, ui::TextKind::Amount);
    s.line(130, 30.0 * m + 155, 1950, 30.0 * m + 155, 1);
  }
  close(m);
}

bool printEstimateTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                        const ScheduleEstimate& estimate) {
  nameTheFile(printer, QStringLiteral("出勤時間と単純給料"), schedule);
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, QStringLiteral("出勤時間と単純給料"),
                         [&](ui::PrintSurface& page) { drawEstimateTable(page, schedule, estimate); });
}

// last is the place of the final person on the last chart page, -1 for none. From 8 on, that is
// with nine or more rows there, a page is added for the hourly table. DensePainter::draw does not
// use this result to place the table, so its row limits and this test have to be changed together.
int denseChartPageCount(int rowCount) {
  const int chartPages = std::max(1, (rowCount + kDenseRowsPerPage - 1) / kDenseRowsPerPage);
  const int last = rowCount == 0 ? -1 : (rowCount - 1) % kDenseRowsPerPage;
  return chartPages + (last >= 8 ? 1 : 0);
}

namespace {

// Prints the chart and then the hourly table, which starts on the chart's last page if few enough
// rows stand there. A chart row is ruled above its text, an hour row below it.
class DensePainter {
 public:
  DensePainter(ui::PrintSurface& s, const Schedule& sch, const ScheduleCounts& counts)
      : s_(s), sch_(sch), counts_(counts), n_(std::min(sch.columnCount(), counts.columns())) {
    right_ = 50.0 * n_ + 365;
    pageTotal_ = denseChartPageCount(sch.rowCount());
  }

  void draw() {
    s_.setPageOrigin(0, 0);
    s_.setPageUnits(2000, 1280);
    chartHeader();
    int r = -1;
    // Font size left by the last cell drawn, which the next name takes over: after a row ending in
    // a kind the next name is set in 8 points, after Help in 7. Each page starts with 9 again.
    double size = 9;
    for (int v = 0; v < sch_.rowCount(); ++v) {
      if (++r == kDenseRowsPerPage) {
        chartFrame(kDenseRowsPerPage - 1);
        s_.newPage();
        chartHeader();
        r = 0;
        size = 9;
      }
      const files::EmployeeRecord* e = sch_.employeeOf(v);
      ui::fittedText(s_, 150, 30.0 * r + 160, e ? e->name : QStringLiteral("名簿削除"), font(size),
                     50.0 + 297 - kRuleClearance, ui::kBlack, ui::TextKind::Name,
                     {30.0 * r + 157, 30.0 * r + 183});
      for (int d = 1; d <= n_; ++d) size = cell(sch_.cell(v, d), 50.0 * d + 310, 30.0 * r + 160, size);
      s_.line(130, 30.0 * r + 155, right_, 30.0 * r + 155, 1);
    }
    chartFrame(r);
    int h0;
    // r is the last chart row. Past 20 the table starts on a new page with h0 = -1; otherwise its
    // header takes line r + 5. With r = 10 the chart ends at y 485 and the table's frame starts at
    // 535.
    if (r > 20) {
      s_.newPage();
      // Counted here because tableHeader prints page_ without raising it: the table can also share
      // the chart's page, which chartHeader has counted.
      ++page_;
      h0 = -1;
    } else {
      h0 = r + 5;
    }
    tableHeader(h0);
    r = h0;
    for (int h = 0; h < kClockHours; ++h) {
      // The table itself can also reach the end of the page; its part is framed from h0, and the
      // header is repeated at the top.
      if (++r == kDenseRowsPerPage) {
        tableFrame(h0, kDenseRowsPerPage - 1);
        s_.newPage();
        ++page_;
        h0 = -1;
        tableHeader(h0);
        r = 0;
      }
      const double y = 30.0 * r + 110;
      s_.text(150, y, blankLed(h) + QStringLiteral(":00～") + blankLed(h + 1) + QStringLiteral(":00"), font(8));
      for (int d = 1; d <= n_; ++d) {
        const QString count = QString::number(counts_.hourCount(h, d));
        s_.text(50.0 * d + 342 - 11.0 * count.size(), y, count, font(8));
      }
      s_.line(130, 30.0 * r + 135, right_, 30.0 * r + 135, 1);
    }
    tableFrame(h0, r);
  }

 private:
  void days(double dayY, double weekdayY) {
    for (int d = 1; d <= n_; ++d)
      s_.text(50.0 * d + 300, dayY, blankLed(sch_.period().days[std::size_t(d - 1)].day) + QLatin1Char(' '), font(9));
    for (int d = 1; d <= n_; ++d) {
      const int w = sch_.weekdayOf(d);
      const ui::Rgb color = sch_.markOf(d) == files::kHolidayMark ? rgb(12) : w == 6 ? rgb(9) : ui::kBlack;
      s_.text(50.0 * d + 305, weekdayY, kWeekdays[w < 0 ? 0 : w], font(9), color);
    }
  }

  void chartHeader() {
    ++page_;
    const pay::TimecardPeriod& p = sch_.period();
    // The title holds the store name: it ends within the page, never cut.
    ui::fittedText(s_, 200, 40, chartHeading(p.dept, p.year, p.month, p.closingDay, page_, pageTotal_), font(9), 2000,
                   ui::kBlack, ui::TextKind::Name);
    days(100, 130);
    s_.line(130, 155, right_, 155, 4);
  }

  // Returns the font size the cell leaves in force.
  double cell(const files::AttendanceDay& d, double x, double y, double size) {
    const int p = sch_.kindIndex().positionOf(d.kindId);
    if (p >= 0) {
      const CellLook look = cellLook(d, sch_.kinds(), sch_.kindIndex());
      const bool bracketed = look.text.startsWith(QLatin1Char('('));
      s_.text(bracketed ? x - 10 : x, y, look.text, font(8), rgb(look.color));
      return 8;
    }
    if (!isHelpDay(d, sch_.kindIndex())) return size;
    s_.text(x, y, QStringLiteral("Help"), font(7), rgb(kHelpColor));
    return 7;
  }

  void frame(double top, double bottom) {
    for (int d = 1; d <= n_; ++d) s_.line(50.0 * d + 297, top, 50.0 * d + 297, bottom, 1);
    s_.line(130, top, right_, top, 6);
    s_.line(130, bottom, right_, bottom, 6);
    s_.line(130, top, 130, bottom, 6);
    s_.line(right_, top, right_, bottom, 6);
  }
  void chartFrame(int r) { frame(95, 30.0 * r + 185); }

  // h is the line of the header, not of an hour: the first hour row is h + 1. With -1 the title is
  // at y 30 and the rule at 105, just above the first hour's text at 110.
  void tableHeader(int h) {
    s_.text(200, 30.0 * h + 60, QStringLiteral(" 時間別集計表") + blankLed(page_) + QLatin1Char('/') + blankLed(pageTotal_),
            font(12));
    days(30.0 * h + 90, 30.0 * h + 110);
    s_.line(130, 30.0 * h + 135, right_, 30.0 * h + 135, 4);
  }
  void tableFrame(int h, int r) { frame(30.0 * h + 85, 30.0 * r + 135); }

  ui::PrintSurface& s_;
  const Schedule& sch_;
  const ScheduleCounts& counts_;
  int n_;
  double right_ = 0;
  int page_ = 0;
  int pageTotal_ = 1;
};

}  // namespace

void drawDenseChartWithTable(ui::PrintSurface& surface, const Schedule& schedule, const ScheduleCounts& counts) {
  DensePainter(surface, schedule, counts).draw();
}

bool printDenseChartWithTable(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                              const ScheduleCounts& counts) {
  nameTheFile(printer, kChartDocument, schedule);
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, kChartDocument,
                         [&](ui::PrintSurface& page) { drawDenseChartWithTable(page, schedule, counts); });
}

// The choice of half period and times reaches only the chart; the other two methods take no
// account of it. A method outside the three prints nothing and gives false.
bool printByChoice(ui::Dialogs& dialogs, ui::Printer& printer, const Schedule& schedule,
                   const ScheduleCounts& counts, const PrintChoice& choice) {
  switch (choice.method) {
    case PrintMethod::ChartOnly: return printScheduleChart(dialogs, printer, schedule, choice);
    case PrintMethod::HourlyOnly: return printHourlyTable(dialogs, printer, schedule, counts);
    case PrintMethod::Both: return printDenseChartWithTable(dialogs, printer, schedule, counts);
  }
  return false;
}

}  // namespace kotori::shift
