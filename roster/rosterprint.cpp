#include "roster/rosterprint.h"

#include "ui/printfit.h"
#include "ui/printjob.h"

#include <algorithm>

namespace kotori::roster {

namespace {

constexpr double kThick = 4;
constexpr double kThin = 1;
constexpr double kLeftRule = 15;
constexpr int kLastLine = kRosterPageLines - 1;

bool isBreak(QChar c) {
  return c == QChar(13) || c == QChar(10) || c == QChar(0x2228) || c == QChar(0x2227);
}

double lineTop(int line) { return 150.0 + 50.0 * line; }
// The rule under a row whose last text line is line.
double ruleBelow(int line) { return 50.0 * line + 195.0; }

class RosterPages {
 public:
  RosterPages(ui::PrintSurface& s, const QString& deptName, const RosterPrintLayout& l)
      : s_(s), title_(rosterCaption(deptName)), l_(l), font_{QString(), l.pointSize} {}

  void head() {
    s_.text(80, 40, title_, ui::Font{QString(), 12});
    // A heading wider than its column (社員番号 over 50 units) is set smaller
    // before the next column's rule.
    for (int k : l_.columns)
      ui::fittedText(s_, 20 + l_.offset[std::size_t(k)], 100, rosterPrintHeadings()[std::size_t(k)], font_,
                     kLeftRule + l_.offset[std::size_t(k)] + rosterPrintWidths()[std::size_t(k)] - 5);
  }

  // The frame of a page whose last row ends on line last (-1: no row).
  void frame(int last) {
    const double t = l_.tableWidth;
    const double bottom = ruleBelow(last);
    s_.line(kLeftRule, 95, t, 95, kThick);
    s_.line(kLeftRule, 145, t, 145, kThick);
    s_.line(kLeftRule, bottom, t, bottom, kThick);
    s_.line(kLeftRule, 95, kLeftRule, bottom, kThick);
    s_.line(t, 95, t, bottom, kThick);
    for (int k : l_.columns) {
      const double x = kLeftRule + l_.offset[std::size_t(k)];
      s_.line(x, 95, x, bottom, kThin);
    }
  }

  // Prints the cell of column k from line first; returns its extra lines on
  // this page.
  int cell(int k, const QString& text, int first) {
    const CellLayout layout = layoutRosterCell(text, l_.lineChars[std::size_t(k)]);
    const double x0 = 20 + l_.offset[std::size_t(k)];
    for (const CellChar& ch : layout.chars) {
      // A row taller than a page keeps to the page: its lines beyond the
      // last one are not printed below the frame.
      if (first + ch.line > kLastLine) continue;
      s_.text(x0 + ch.position * l_.pitch(), lineTop(first + ch.line), ch.c, font_);
    }
    return std::min(layout.extraLines, kLastLine - first);
  }

 private:
  ui::PrintSurface& s_;
  QString title_;
  const RosterPrintLayout& l_;
  ui::Font font_;
};

}  // namespace

RosterColumnChoice defaultRosterColumns() {
  RosterColumnChoice c{};
  c[0] = c[3] = c[5] = true;
  return c;
}

const std::array<QString, kRosterPrintColumns>& rosterPrintHeadings() {
  static const std::array<QString, kRosterPrintColumns> h = {
      QStringLiteral("名前"),     QStringLiteral("社員番号"), QStringLiteral("従業形態"),
      QStringLiteral("電話番号"), QStringLiteral("携帯電話"), QStringLiteral("住所"),
      QStringLiteral("誕生日"),   QStringLiteral("給料設定"), QStringLiteral("振込先")};
  return h;
}

const std::array<int, kRosterPrintColumns>& rosterPrintWidths() {
  static const std::array<int, kRosterPrintColumns> w = {150, 50, 150, 100, 100, 300, 100, 100, 300};
  return w;
}

RosterPrintLayout rosterPrintLayout(const RosterColumnChoice& choice) {
  RosterPrintLayout l;
  double offset = 0;
  for (int k = 0; k < kRosterPrintColumns; ++k) {
    if (!choice[std::size_t(k)]) continue;
    l.columns.push_back(k);
    l.offset[std::size_t(k)] = offset;
    offset += rosterPrintWidths()[std::size_t(k)];
  }
  l.tableWidth = offset;
  l.chosen = int(l.columns.size());
  const bool narrow = l.chosen >= 8;
  l.pointSize = narrow ? 8 : 9;
  l.tableChars = narrow ? 95 : 80;
  l.pitchPerMille = narrow ? 10 : 12;
  if (l.tableWidth > 0) {
    for (int k : l.columns) {
      const int n = int(l.tableChars * rosterPrintWidths()[std::size_t(k)] / l.tableWidth);
      l.lineChars[std::size_t(k)] = std::max(n, 3);
    }
  }
  return l;
}

CellLayout layoutRosterCell(const QString& text, int lineChars) {
  CellLayout out;
  int j = -1;
  int m = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    const qsizetype units = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
    const QString whole = text.mid(i, units);
    i += units - 1;
    if (++j == lineChars) {
      j = 0;
      ++m;
    }
    if (isBreak(c)) {
      if (j > 1) {
        j = 0;
        ++m;
      } else if (j == 1) {
        j = 0;
      }
      continue;
    }
    out.chars.push_back({j, m, whole});
  }
  out.extraLines = m;
  return out;
}

void drawRoster(ui::PrintSurface& surface, const QString& deptName, const std::vector<RosterRow>& rows,
                const RosterColumnChoice& choice) {
  const RosterPrintLayout l = rosterPrintLayout(choice);
  if (l.tableWidth <= 0) return;
  surface.setPageUnits(l.pageWidth(), 2000);
  RosterPages pages(surface, deptName, l);
  pages.head();

  int r = -1;     // the first line of the current row
  int prev = 0;   // the extra lines of the row printed last
  for (const RosterRow& row : rows) {
    int extra = 0;
    for (int k : l.columns)
      extra = std::max(extra, layoutRosterCell(row[std::size_t(k)], l.lineChars[std::size_t(k)]).extraLines);
    extra = std::min(extra, kLastLine);
    if (r + extra + prev + 2 > kRosterPageLines) {
      pages.frame(r + prev);
      r = 0;
      surface.newPage();
      pages.head();
    } else {
      r = r + prev + 1;
    }
    prev = 0;
    for (int k : l.columns) prev = std::max(prev, pages.cell(k, row[std::size_t(k)], r));
    surface.line(kLeftRule, ruleBelow(r + prev), l.tableWidth, ruleBelow(r + prev), kThin);
  }
  pages.frame(r + prev);
}

bool printRoster(ui::Dialogs& dialogs, ui::Printer& printer, const QString& deptName,
                 const std::vector<RosterRow>& rows, const RosterColumnChoice& choice) {
  if (rosterPrintLayout(choice).tableWidth <= 0) return false;
  return ui::runPrintJob(dialogs, printer, ui::Orientation::Landscape, rosterCaption(deptName),
                         [&](ui::PrintSurface& s) { drawRoster(s, deptName, rows, choice); });
}

}  // namespace kotori::roster
