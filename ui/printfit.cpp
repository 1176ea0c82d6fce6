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

}  // namespace

Font fittedFont(PrintSurface& surface, const QString& text, const Font& font, double room) {
  constexpr double kStep = 0.25;
  const QString inked = inkedPart(text);
  Font f = font;
  while (f.pointSize - kStep >= kSmallestPrintPoints && surface.textWidth(inked, f) > room) f.pointSize -= kStep;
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

void fittedText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double right,
                Rgb color) {
  const FittedText fit = fitText(surface, text, font, right - x);
  surface.text(x, y, fit.text, fit.font, color);
}

void fittedTextWithTail(PrintSurface& surface, double x, double y, const QString& head, const QString& tail,
                        const Font& font, double right, Rgb color) {
  const double room = right - x;
  const Font fitted = fittedFont(surface, head + tail, font, room);
  QString text = head + tail;
  if (surface.textWidth(inkedPart(text), fitted) > room)
    text = cutToFit(surface, head, fitted, std::max(0.0, room - surface.textWidth(inkedPart(tail), fitted))) + tail;
  surface.text(x, y, text, fitted, color);
}

void fittedCellText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double from,
                    double to, Rgb color) {
  if (text.isEmpty()) return;
  if (x >= from && x + surface.textWidth(text, font) <= to) {
    surface.text(x, y, text, font, color);
    return;
  }
  const FittedText fit = fitText(surface, text, font, to - from);
  surface.text(to - surface.textWidth(fit.text, fit.font), y, fit.text, fit.font, color);
}

void fitInCell(PrintSurface& surface, double from, double to, double y, const QString& text, const Font& font,
               Align align, Rgb color) {
  if (text.isEmpty()) return;
  const FittedText fit = fitText(surface, text, font, to - from);
  const double width = surface.textWidth(inkedPart(fit.text), fit.font);
  double x = from;
  if (align == Align::Right) x = to - width;
  else if (align == Align::Centre) x = from + (to - from - width) / 2;
  surface.text(x, y, fit.text, fit.font, color);
}

}  // namespace kotori::ui
