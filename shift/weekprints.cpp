/*
 * Draws the week's plan in two layouts, day by day with hour bars and as a list of employees, and
 * starts the print job for each. Each print function first sets the proposed file title, then
 * hands ui::runPrintJob a callback that does the drawing. The dated layout takes its hour columns
 * from weekPrintColumns; the list takes its order and row indexes from weekListLines. Both drawing
 * functions count lines by hand and must finish the rules of a page before they call newPage,
 * because the new header starts the count again.
 */
#include "shift/weekprints.h"

#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kotori::shift {

using ui::Font;
using ui::PrintSurface;

namespace {

const QString kTitle = QStringLiteral("週間予定表　");
// The times text of a row without planned hours. Both layouts compare against it, so it must match
// what timesText() returns character for character, including the full-width wave.
const QString kNoPlan = QStringLiteral("0～0");
constexpr ui::Rgb kBarBlue{0, 0, 255};

Font font(double size) {
  Font f;
  f.pointSize = size;
  return f;
}

// Columns from 24 on are hours after midnight and show the clock hour: column 25 is labelled 1.
QString hourLabel(int hourColumn) { return QString::number(hourColumn <= 23 ? hourColumn : hourColumn - 24); }

ui::FileDay fileDay(const QDate& d) { return {d.year(), d.month(), d.day()}; }

// Both weekly prints propose their file under the week's seven days.
void setWeekFileTitle(ui::Printer& printer, const WeekSchedule& week) {
  printer.setFileTitle(
      ui::periodFileTitle(QStringLiteral("週間予定表"), fileDay(week.start()), fileDay(week.start().addDays(6))));
}

}  // namespace

WeekPrintColumns weekPrintColumns(const WeekSchedule& week) {
  WeekPrintColumns c;
  const int first = week.firstMarkedHour(), last = week.lastMarkedHour();
  // A negative first hour means that nothing is marked; the default result has no columns, and
  // right() is then 600.
  if (first < 0) return c;
  c.first = first;
  c.count = last - first + 1;
  // The integer division keeps the table inside the 2100 unit page: 18 columns stay at 80 (1300 /
  // 16 = 81) and end at 2040, while 31 columns become 44 wide and end at 1964.
  c.width = c.count > 2 ? std::min(80, 1300 / (c.count - 2)) : 80;
  return c;
}

void drawWeekByDate(PrintSurface& s, const WeekSchedule& week, const QString& deptName) {
  s.setPageUnits(2100, 2970);
  const WeekPrintColumns cols = weekPrintColumns(week);
  const double right = cols.right();
  // Line k has its text 5 units below its upper rule, so ruleY(k + 1) is the lower edge of line k.
  const auto textY = [](int line) { return 350.0 + 45.0 * line; };
  const auto ruleY = [](int line) { return 345.0 + 45.0 * line; };
  const auto columnX = [&](int c) { return 600.0 + double(cols.width) * (c - cols.first); };
  int k = 0;
  double tableTop = 0;

  const auto header = [&] {
    // A long name is set smaller before the title, then takes more lines
    // above the table; never cut.
    ui::fittedText(s, 100, 20, deptName, font(12), 530, ui::kBlack, ui::TextKind::Name, {5, 150});
    ui::fittedText(s, 550, 20, kTitle + week.weekLabel(), font(12), 2100);
    k = 0;
  };
  const auto rule = [&](int line) { s.line(90, ruleY(line), right, ruleY(line)); };
  // Sets tableTop to the rule above the labels, where verticalRules later starts. It leaves k on
  // the first employee line.
  const auto hourRow = [&] {
    for (int c = cols.first; c < cols.first + cols.count; ++c)
      s.text(columnX(c) + 20, textY(k), hourLabel(c), font(10));
    rule(k);
    tableTop = ruleY(k);
    ++k;
    rule(k);
  };
  const auto verticalRules = [&] {
    for (int c = cols.first; c < cols.first + cols.count; ++c)
      s.dashedLine(columnX(c), tableTop, columnX(c), ruleY(k));
  };

  header();
  for (const WeekDay& day : week.days()) {
    s.text(150, textY(k), day.label(), font(10));
    ++k;
    if (k >= 55) {
      s.newPage();
      header();
    }
    hourRow();
    for (const WeekRow& row : day.rows) {
      const QString times = row.timesText();
      // Skipped before k moves, so an employee without a plan takes up no line.
      if (times == kNoPlan) continue;
      // A long name is set smaller before the times, and times of two parts
      // before the first hour's rule, clear of its mark.
      ui::fittedText(s, 100, textY(k), row.name, font(10), 390, ui::kBlack, ui::TextKind::Name,
                     {ruleY(k) + 1, ruleY(k + 1) - 1});
      ui::fittedText(s, 400, textY(k), times, font(10), columnX(cols.first) - 5);
      for (int c = cols.first; c < cols.first + cols.count; ++c)
        if (row.marks[std::size_t(c)])
          s.fillBox(columnX(c), 345.0 + 45.0 * (k + 0.3), cols.width, 45.0 * 0.4, kBarBlue);
      ++k;
      rule(k);
      if (k >= 55) {
        // The dashed rules need the old k and tableTop, so they come before header() and hourRow()
        // set both anew.
        verticalRules();
        s.newPage();
        header();
        hourRow();
      }
    }
    // Drawn before the empty line is counted, so that the dashed rules end at the last employee's
    // lower rule.
    verticalRules();
    ++k;  // an empty line between days
  }
}

std::vector<WeekListLine> weekListLines(const WeekSchedule& week) {
  std::vector<WeekListLine> lines;
  std::unordered_set<std::int32_t> seen;
  // Per day: the row of each employee ID (the first row of an ID, as every
  // reader and writer of the month takes it).
  std::array<std::unordered_map<std::int32_t, int>, 7> byId;
  for (int g = 0; g < 7; ++g) {
    const auto& rows = week.day(g).rows;
    for (int r = 0; r < int(rows.size()); ++r) byId[std::size_t(g)].try_emplace(rows[std::size_t(r)].employeeId, r);
  }
  const auto addFrom = [&](const WeekDay& day) {
    for (const WeekRow& row : day.rows) {
      // The first row of a repeated ID supplies the name, the same row that try_emplace kept in
      // byId.
      if (!seen.insert(row.employeeId).second) continue;
      WeekListLine line;
      line.employeeId = row.employeeId;
      line.name = row.name;
      for (int g = 0; g < 7; ++g) {
        const auto it = byId[std::size_t(g)].find(row.employeeId);
        line.rows[std::size_t(g)] = it == byId[std::size_t(g)].end() ? -1 : it->second;
      }
      lines.push_back(line);
    }
  };
  // Seven days touch at most two months, so the last and the first day cover both. When they share
  // a month, the second call finds its IDs already seen.
  addFrom(week.day(6));
  addFrom(week.day(0));
  return lines;
}

void drawWeekList(PrintSurface& s, const WeekSchedule& week) {
  s.setPageUnits(2000, 1000);
  const auto head = [&] {
    s.text(200, 100, kTitle + week.weekLabel(), font(12));
    for (int g = 0; g < 7; ++g) {
      const QString label = week.day(g).label();
      // Keeps only what follows 月, as the title already names the week. Without that character
      // indexOf gives -1 and the whole label is printed.
      s.text(430 + 200 * g, 200, label.mid(label.indexOf(QStringLiteral("月")) + 1), font(12));
    }
    s.line(130, 255, 1845, 255, 4);
  };
  // m is the index of the page's last line. Its text starts at 260 + 30 * m, and the bottom edge
  // lies 25 units below that.
  const auto frame = [&](int m) {
    const double bottom = 285 + 30 * m;
    for (int k = 0; k <= 6; ++k) s.line(427 + 200 * k, 195, 427 + 200 * k, bottom, 1);
    s.line(130, 195, 1845, 195, 6);
    s.line(130, bottom, 1845, bottom, 6);
    s.line(130, 195, 130, bottom, 6);
    s.line(1845, 195, 1845, bottom, 6);
  };

  head();
  int n = -1;
  for (const WeekListLine& line : weekListLines(week)) {
    ++n;
    if (n == 17) {
      frame(16);
      s.newPage();
      head();
      n = 0;
    }
    const double y = 260 + 30 * n;
    ui::fittedText(s, 150, y, line.name, font(12), 427 - 5, ui::kBlack, ui::TextKind::Name, {y - 3, y + 23});
    for (int g = 0; g < 7; ++g) {
      const int r = line.rows[std::size_t(g)];
      if (r < 0) continue;
      const QString text = week.day(g).rows[std::size_t(r)].timesText();
      if (text == kNoPlan) continue;
      // Times in two parts contain a space and start one point smaller. The right limit stays 3
      // units before the next day's rule, 624 against 627 for the first day.
      ui::fittedText(s, 428 + 200 * g, y, text, font(text.contains(QLatin1Char(' ')) ? 11 : 12), 427 + 200 * (g + 1) - 3);
    }
    s.line(130, 255 + 30 * n, 1845, 255 + 30 * n, 1);
  }
  // Closes the last page, which the loop leaves open. With no employees n is still -1 and the
  // bottom edge falls on the heading's rule at 255.
  frame(n);
}

bool printWeekByDate(ui::Dialogs& dialogs, ui::Printer& printer, const WeekSchedule& week, const QString& deptName) {
  setWeekFileTitle(printer, week);
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Portrait, QStringLiteral("週間予定表"),
      [&](PrintSurface& s) { drawWeekByDate(s, week, deptName); }, false);
}

bool printWeekList(ui::Dialogs& dialogs, ui::Printer& printer, const WeekSchedule& week) {
  setWeekFileTitle(printer, week);
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, QStringLiteral("週間予定表"),
                         [&](PrintSurface& s) { drawWeekList(s, week); });
}

}  // namespace kotori::shift
