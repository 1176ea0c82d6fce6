#include "ui/printfit.h"

namespace kotori::ui {

Font fittedFont(PrintSurface& surface, const QString& text, const Font& font, double room) {
  constexpr double kStep = 0.25;
  constexpr double kSmallest = 4;
  Font f = font;
  while (f.pointSize - kStep >= kSmallest && surface.textWidth(text, f) > room) f.pointSize -= kStep;
  return f;
}

void fittedText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double right,
                Rgb color) {
  surface.text(x, y, text, fittedFont(surface, text, font, right - x), color);
}

}  // namespace kotori::ui
