#include "ui/printfit.h"

namespace kotori::ui {

Font fittedFont(PrintSurface& surface, const QString& text, const Font& font, double room) {
  constexpr double kStep = 0.25;
  constexpr double kSmallest = 4;
  // Blanks after the last character print nothing: they may run on.
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
  const QString inked = text.left(end);
  Font f = font;
  while (f.pointSize - kStep >= kSmallest && surface.textWidth(inked, f) > room) f.pointSize -= kStep;
  return f;
}

void fittedText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double right,
                Rgb color) {
  surface.text(x, y, text, fittedFont(surface, text, font, right - x), color);
}

void fittedCellText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double from,
                    double to, Rgb color) {
  if (text.isEmpty()) return;
  if (x >= from && x + surface.textWidth(text, font) <= to) {
    surface.text(x, y, text, font, color);
    return;
  }
  const Font fitted = fittedFont(surface, text, font, to - from);
  surface.text(to - surface.textWidth(text, fitted), y, text, fitted, color);
}

void fitInCell(PrintSurface& surface, double from, double to, double y, const QString& text, const Font& font,
               Align align, Rgb color) {
  if (text.isEmpty()) return;
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
  const Font fitted = fittedFont(surface, text, font, to - from);
  const double width = surface.textWidth(text.left(end), fitted);
  double x = from;
  if (align == Align::Right) x = to - width;
  else if (align == Align::Centre) x = from + (to - from - width) / 2;
  surface.text(x, y, text, fitted, color);
}

}  // namespace kotori::ui
