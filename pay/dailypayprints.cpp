#include "pay/dailypayprints.h"

#include "files/textutil.h"
#include "pay/payrolllist.h"
#include "pay/paytexts.h"
#include "pay/stampexceptions.h"
#include "ui/exportflow.h"
#include "ui/printfile.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

#include <algorithm>
#include <vector>

namespace kotori::pay {

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

const ui::Font kTitle{QString(), 12};
const ui::Font kBody{QString(), 8};
constexpr double kHeavy = 4;
constexpr double kThin = 1;
constexpr double kCharWidth = 7.2;  // every character, half-width or full-width
constexpr double kLeft = 25;
constexpr double kRight = 1480;
constexpr double kMarkRule = 1370;

// A text that starts at x in a cell whose rule stands at rule: set smaller
// where it would reach the rule (a name on more lines in its row of 30
// units, from 5 above y).
void putIn(ui::PrintSurface& page, double x, double rule, double y, const QString& text,
           ui::TextKind kind = ui::TextKind::Plain) {
  if (!text.isEmpty()) ui::fittedText(page, x, y, text, kBody, rule - 5, ui::kBlack, kind, {y - 3, y + 23});
}

// A figure ending on right in its cell of 100 units ("(日) 11000" is set
// smaller where it would run to the rule on its left).
void putRight(ui::PrintSurface& page, double right, double y, const QString& text) {
  ui::fitInCell(page, right - 90, right, y, text, kBody, ui::Align::Right, ui::kBlack, ui::TextKind::Amount);
}

void pageHead(ui::PrintSurface& page, const DailyPayList& list, int pageNumber) {
  // The title holds the store name: it ends within the page, never cut.
  ui::fittedText(page, 200, 50, dailyListTitle(list, pageNumber), kTitle, 1530, ui::kBlack, ui::TextKind::Name);
  const char* heads[] = {"コード", "氏名", "従業形態", "労働時間", "外出時間", "支給金額"};
  const double xs[] = {40, 140, 275, 375, 475, 575};
  for (int i = 0; i < 6; ++i) page.text(xs[i], 100, QString::fromUtf8(heads[i]), kBody);
  for (int b = 0; b < kBands; ++b) putIn(page, 675 + 100 * b, 770 + 100 * b, 100, list.bandNames[at(b)]);
  page.text(1175, 100, QStringLiteral("残業対象"), kBody);
}

// The band and overtime cells of a row, always printed.
void timeCells(ui::PrintSurface& page, const DailyFigures& f, double y) {
  for (int k = 1; k <= kBands; ++k) putRight(page, 665 + 100 * k, y, dailyPrintTimeText(f.bands[at(k - 1)]));
  putRight(page, 1265, y, dailyPrintTimeText(f.overtime));
}

// The frame of a page whose last list row stands on `line`; the rule
// between the two cells after 残業対象 leaves out the rows that carry the
// mark (marked, by line), so that the mark stands in the two as one.
void pageFrame(ui::PrintSurface& page, int line, const std::vector<bool>& marked) {
  const double b1 = 155 + 30 * line;
  const double b2 = 185 + 30 * line;
  page.line(kLeft, 95, kRight, 95, kHeavy);
  page.line(kLeft, 125, kRight, 125, kHeavy);
  page.line(kLeft, b1, kRight, b1, kHeavy);
  page.line(kLeft, b2, kRight, b2, kHeavy);
  page.line(kLeft, 95, kLeft, b2, kHeavy);
  page.line(kRight, 95, kRight, b2, kHeavy);
  page.line(137, 95, 137, b2, kThin);
  for (int x = 270; x <= 1270; x += 100) page.line(x, 95, x, b2, kThin);
  double from = 95;
  for (int i = 0; i <= line && i < static_cast<int>(marked.size()); ++i) {
    if (!marked[at(i)]) continue;
    const double top = 125 + 30 * i;
    if (top > from) page.line(kMarkRule, from, kMarkRule, top, kThin);
    from = top + 30;
  }
  page.line(kMarkRule, from, kMarkRule, b2, kThin);
}

// The mark of a day whose stamps do not pair stands whole in the two cells
// after 残業対象, which the list leaves empty: "※打刻漏れ(再入)".
constexpr double kMarkFrom = 1275;

// Under the frame of a page that carries "※": what it means.
void markNote(ui::PrintSurface& page, int line) {
  drawMissingStampNote(page, 40, 190 + 30 * line, kBody, kRight);
}

// A CSV cell of a typed text: never a separator inside it.
QString cell(const QString& text) { return stripCommas(text); }

}  // namespace

int dailyListPageCount(const DailyPayList& list) {
  const int rows = list.listRowCount();
  return rows <= kDailyRowsPerPage ? 1 : (rows + kDailyRowsPerPage - 1) / kDailyRowsPerPage;
}

QString dailyListTitle(const DailyPayList& list, int page) {
  return dailyCaption(list.deptName, list.day) + QStringLiteral("   ") + signedText(page) + QStringLiteral("/") +
         signedText(dailyListPageCount(list));
}

void drawDailyList(ui::PrintSurface& page, const DailyPayList& list) {
  page.setPageOrigin(0, 0);
  page.setPageUnits(1530, 1000);
  int pageNumber = 1;
  pageHead(page, list, pageNumber);

  int line = -1;
  std::vector<bool> marked;  // by line: the row carries "※"
  const auto carries = [&] { return std::find(marked.begin(), marked.end(), true) != marked.end(); };
  const int rows = list.listRowCount();
  for (int r = 0; r < rows; ++r) {
    ++line;
    if (line == kDailyRowsPerPage) {
      pageFrame(page, kDailyRowsPerPage - 1, marked);
      if (carries()) markNote(page, kDailyRowsPerPage - 1);
      marked.clear();
      line = 0;
      page.newPage();
      pageHead(page, list, ++pageNumber);
    }
    const DailyRow& row = list.rows[at(r)];
    const double y = 130 + 30 * line;
    putIn(page, 50, 137, y, row.code);
    putIn(page, 145, 270, y, row.name, ui::TextKind::Name);
    marked.push_back(row.missing.any());
    if (row.missing.any())
      ui::fittedText(page, kMarkFrom, y, QStringLiteral("※") + row.missing.markText(), kBody, kRight - 5,
                     kMissingStampPrintInk);
    putIn(page, 280, 370, y, row.form);
    putRight(page, 465, y, row.texts[0]);
    putRight(page, 565, y, row.texts[1]);
    putRight(page, 665, y, row.texts[2]);
    timeCells(page, row.figures, y);
    page.line(kLeft, y + 25, kRight, y + 25, kThin);
  }

  // The 合計 row on the line after the last list row.
  const double y = 160 + 30 * line;
  page.text(40, y, dailyTexts::kTotal, kBody);
  const QString digits = QString::number(list.shownCount);
  page.text(345 - kCharWidth * static_cast<double>(digits.size()), y, digits + QStringLiteral("名"), kBody);
  if (const DailyRow* total = list.totalRow()) {
    putRight(page, 465, y, total->texts[0]);
    putRight(page, 565, y, total->texts[1]);
    putRight(page, 665, y, total->texts[2]);
    timeCells(page, total->figures, y);
  } else {
    timeCells(page, {}, y);
  }
  pageFrame(page, line, marked);
  if (carries()) markNote(page, line);
}

bool printDailyList(ui::Dialogs& dialogs, ui::Printer& printer, const DailyPayList& list) {
  printer.setFileTitle(ui::dayFileTitle(kDailyListDocument, {list.day.year(), list.day.month(), list.day.day()}));
  return ui::runPrintJob(
      dialogs, printer, ui::Orientation::Landscape, kDailyListDocument,
      [&](ui::PrintSurface& page) { drawDailyList(page, list); }, /*remindOrientation=*/false);
}

QString dailyListCsv(const DailyPayList& list) {
  const QString crlf = QStringLiteral("\r\n");
  QString out = dailyDayText(list.deptName, list.day) + QStringLiteral("日の労働一覧") + crlf;
  QStringList head = {QStringLiteral("コード"),   QStringLiteral("氏名"),     QStringLiteral("従業形態"),
                      QStringLiteral("労働時間"), QStringLiteral("外出時間"), QStringLiteral("支給金額")};
  for (const QString& b : list.bandNames) head << cell(b);
  head << QStringLiteral("残業対象");
  out += head.join(QLatin1Char(',')) + crlf;

  const int rows = list.listRowCount();
  for (int r = 0; r < rows; ++r) {
    const DailyRow& row = list.rows[at(r)];
    QStringList cells = {cell(row.code), cell(row.name), cell(row.form)};
    for (const QString& t : row.texts) cells << durationCsvText(t);
    // Only a day whose stamps do not pair has a cell more: "打刻漏れ(再入)".
    if (row.missing.any()) cells << row.missing.markText();
    out += cells.join(QLatin1Char(',')) + crlf;
  }
  QStringList total = {dailyTexts::kTotal, QString(), QString::number(list.shownCount) + QStringLiteral("名")};
  if (const DailyRow* t = list.totalRow())
    for (const QString& text : t->texts) total << durationCsvText(text);
  else
    for (int k = 0; k < 9; ++k) total << QString();
  out += total.join(QLatin1Char(',')) + crlf;
  return out;
}

bool exportDailyListCsv(ui::Dialogs& dialogs, const QString& startFolder, const DailyPayList& list) {
  return ui::exportCsv(dialogs, startFolder, dailyListCsv(list));
}

}  // namespace kotori::pay
