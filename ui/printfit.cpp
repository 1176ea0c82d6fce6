#include "ui/printfit.h"

#include <algorithm>

namespace kotori::ui {

namespace {

// Blanks after the last character print nothing: they may run on.
QString inkedPart(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
  return text.left(end);
}

constexpr double kStep = 0.25;

// The lines of a name stand 0.95 em apart: the ink of the Japanese faces
// keeps inside that much of its em box, so the lines never touch, and two
// lines at the smallest size fit a row of 12 points.
double linePitch(PrintSurface& surface, const Font& font) { return 0.95 * surface.emHeight(font); }

// Where a name may break: after a blank (which is dropped) or a middle dot.
bool breaksAfter(QChar c) {
  return c == QLatin1Char(' ') || c == QChar(0x3000) || c == QChar(0x30FB) || c == QChar(0xFF65);
}
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); }

// The text in lines of at most room units in font, each as full as it can
// be (a line of one character that is wider still stays one line); with
// atWords, a line ends after a blank or a middle dot where one falls in its
// second half. Only the blanks at a break are dropped.
QStringList brokenLines(PrintSurface& surface, const QString& text, const Font& font, double room,
                        bool atWords = true) {
  QStringList lines;
  QString rest = text;
  while (!rest.isEmpty()) {
    qsizetype k = rest.size();
    while (k > 1 && surface.textWidth(inkedPart(rest.left(k)), font) > room) {
      --k;
      // A pair of UTF-16 halves is one character: never break between them.
      if (k > 1 && rest.at(k).isLowSurrogate()) --k;
    }
    // A pair too wide even alone stays whole on its line.
    if (k < rest.size() && rest.at(k).isLowSurrogate()) ++k;
    if (atWords && k < rest.size() && !isBlank(rest.at(k)))
      for (qsizetype i = k - 1; i > 0 && 2 * (i + 1) >= k; --i)
        if (breaksAfter(rest.at(i))) {
          k = i + 1;
          break;
        }
    QString line = rest.left(k);
    while (!line.isEmpty() && isBlank(line.back())) line.chop(1);
    rest = rest.mid(k);
    while (!rest.isEmpty() && isBlank(rest.front())) rest.remove(0, 1);
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

// A name's lines: see fitLines.
FittedLines nameLines(PrintSurface& surface, const QString& inked, const Font& font, double room,
                      double bandHeight) {
  const Font one = fittedFont(surface, inked, font, room);
  if (surface.textWidth(inked, one) <= room) return {{inked}, one};
  if (bandHeight <= 0) bandHeight = 1.5 * surface.emHeight(font);
  Font smallest = font;
  smallest.pointSize = std::min(font.pointSize, kSmallestPrintPoints);
  const double smallestEm = linePitch(surface, smallest);
  // The fewest lines at the largest size that holds them.
  const qsizetype most = inked.size();
  for (qsizetype n = 2; n <= most && n * smallestEm <= bandHeight + 1e-9; ++n) {
    for (Font f = font; f.pointSize >= kSmallestPrintPoints - 1e-9; f.pointSize -= kStep) {
      if (n * linePitch(surface, f) > bandHeight + 1e-9) continue;
      // Broken at its words where that takes no more lines, else wherever
      // a line is full.
      QStringList lines = brokenLines(surface, inked, f, room);
      if (lines.size() > n) lines = brokenLines(surface, inked, f, room, false);
      if (lines.size() <= n) return {lines, f};
    }
  }
  // The row holds no more lines: as many as it holds, set smaller.
  const qsizetype held = std::max<qsizetype>(1, qsizetype(bandHeight / smallestEm + 1e-9));
  Font f = smallest;
  QStringList lines = brokenLines(surface, inked, f, room, false);
  while (lines.size() > held && f.pointSize - kStep > 0) {
    f.pointSize -= kStep;
    lines = brokenLines(surface, inked, f, room, false);
  }
  if (lines.size() > held) {
    // Too small a room to break into: one line, as an amount shrinks.
    f = fittedFont(surface, inked, smallest, room, TextKind::Amount);
    lines = QStringList{inked};
  }
  return {lines, f};
}

}  // namespace

Font fittedFont(PrintSurface& surface, const QString& text, const Font& font, double room, TextKind kind) {
  const QString inked = inkedPart(text);
  // An amount is never cut: it goes on below the smallest size, as far as
  // it takes.
  const double floor = kind == TextKind::Amount ? kStep : kSmallestPrintPoints;
  Font f = font;
  while (f.pointSize - kStep >= floor - 1e-9 && surface.textWidth(inked, f) > room) f.pointSize -= kStep;
  return f;
}

QString cutToFit(PrintSurface& surface, const QString& text, const Font& font, double room) {
  const QString inked = inkedPart(text);
  if (surface.textWidth(inked, font) <= room) return text;
  const QString mark = QStringLiteral("…");
  qsizetype keep = inked.size();
  // A pair of UTF-16 halves is one character: never cut between them.
  while (keep > 0) {
    --keep;
    if (keep > 0 && inked.at(keep).isLowSurrogate()) continue;
    const QString cut = inkedPart(inked.left(keep)) + mark;
    if (surface.textWidth(cut, font) <= room) return cut;
  }
  return mark;
}

FittedText fitText(PrintSurface& surface, const QString& text, const Font& font, double room) {
  const Font fitted = fittedFont(surface, text, font, room);
  return {cutToFit(surface, text, fitted, room), fitted};
}

FittedLines fitLines(PrintSurface& surface, const QString& text, const Font& font, double room, TextKind kind,
                     double bandHeight) {
  switch (kind) {
    case TextKind::Name: {
      FittedLines fit = nameLines(surface, inkedPart(text), font, room, bandHeight);
      // A name on one line is drawn as given, its blanks at the end too.
      if (fit.lines.size() == 1) fit.lines.front() = text;
      return fit;
    }
    case TextKind::Amount:
      return {{text}, fittedFont(surface, text, font, room, TextKind::Amount)};
    case TextKind::Plain:
      break;
  }
  const FittedText fit = fitText(surface, text, font, room);
  return {{fit.text}, fit.font};
}

void fittedText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double right,
                Rgb color, TextKind kind, RowBand band) {
  if (kind != TextKind::Plain) {
    fitInCell(surface, x, right, y, text, font, Align::Left, color, kind, band);
    return;
  }
  const FittedText fit = fitText(surface, text, font, right - x);
  surface.text(x, y, fit.text, fit.font, color);
}

void fittedTextWithTail(PrintSurface& surface, double x, double y, const QString& head, const QString& tail,
                        const Font& font, double right, Rgb color, RowBand band) {
  fittedText(surface, x, y, head + tail, font, right, color, TextKind::Name, band);
}

void fittedCellText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double from,
                    double to, Rgb color, TextKind kind) {
  if (text.isEmpty()) return;
  if (x >= from && x + surface.textWidth(text, font) <= to) {
    surface.text(x, y, text, font, color);
    return;
  }
  fitInCell(surface, from, to, y, text, font, Align::Right, color, kind);
}

void fitInCell(PrintSurface& surface, double from, double to, double y, const QString& text, const Font& font,
               Align align, Rgb color, TextKind kind, RowBand band) {
  if (inkedPart(text).isEmpty()) return;
  const double em = surface.emHeight(font);
  if (band.bottom <= band.top) band = {y - em / 4, y + em + em / 4};
  const FittedLines fit = fitLines(surface, text, font, to - from, kind, band.bottom - band.top);
  // More lines than one stand as a block centred on the line at y, inside
  // the band.
  const double pitch = linePitch(surface, fit.font);
  double top = y;
  if (fit.lines.size() > 1) {
    const double block = pitch * double(fit.lines.size());
    top = std::max(band.top, std::min(y + em / 2 - block / 2, band.bottom - block));
  }
  for (qsizetype i = 0; i < fit.lines.size(); ++i) {
    const QString& line = fit.lines.at(i);
    const double width = surface.textWidth(inkedPart(line), fit.font);
    double x = from;
    if (align == Align::Right) x = to - width;
    else if (align == Align::Centre) x = from + (to - from - width) / 2;
    surface.text(x, top + pitch * double(i), line, fit.font, color);
  }
}

}  // namespace kotori::ui
