/*
 * Draws in page coordinates whose top-left corner is (left_, top_) by handing each call to an
 * inner surface that counts from 0, 0. Positions lose that offset on the way, while sizes, radii,
 * angles and line widths go through as they are. The constructor sets the inner page units first,
 * so measuring and drawing share one scale.
 */
#include "ui/pagearea.h"

namespace kotori::ui {

PageArea::PageArea(PrintSurface& inner, double left, double top, double right, double bottom)
    : inner_(inner), left_(left), top_(top) {
  // Only the span goes in: (70, 0) to (1070, 2000) gives 1000 by 2000, and x 200 later lands at
  // 130. The inner surface has to keep its origin at 0, 0; another origin there would shift the
  // drawing a second time.
  inner_.setPageUnits(right - left, bottom - top);
}

void PageArea::setPageUnits(double width, double height) { inner_.setPageUnits(width, height); }

void PageArea::text(double x, double y, const QString& text, const Font& font, Rgb color) {
  inner_.text(x - left_, y - top_, text, font, color);
}

double PageArea::textWidth(const QString& text, const Font& font) { return inner_.textWidth(text, font); }

double PageArea::textHeight(const Font& font) { return inner_.textHeight(font); }

void PageArea::line(double x1, double y1, double x2, double y2, double widthPx, Rgb color) {
  inner_.line(x1 - left_, y1 - top_, x2 - left_, y2 - top_, widthPx, color);
}

// Overridden so that the dashes reach the inner surface; the base version would draw through line,
// solid.
void PageArea::dashedLine(double x1, double y1, double x2, double y2, double widthPx, Rgb color) {
  inner_.dashedLine(x1 - left_, y1 - top_, x2 - left_, y2 - top_, widthPx, color);
}

void PageArea::box(double x, double y, double w, double h, double widthPx, Rgb color) {
  inner_.box(x - left_, y - top_, w, h, widthPx, color);
}

void PageArea::fillBox(double x, double y, double w, double h, Rgb color) {
  inner_.fillBox(x - left_, y - top_, w, h, color);
}

void PageArea::circle(double cx, double cy, double r, double widthPx, Rgb color) {
  inner_.circle(cx - left_, cy - top_, r, widthPx, color);
}

void PageArea::fillCircle(double cx, double cy, double r, Rgb color) {
  inner_.fillCircle(cx - left_, cy - top_, r, color);
}

void PageArea::fillPie(double cx, double cy, double r, double start, double span, Rgb fill,
                       double widthPx, Rgb outline) {
  inner_.fillPie(cx - left_, cy - top_, r, start, span, fill, widthPx, outline);
}

bool PageArea::picture(double x, double y, double w, double h, const QString& imageFile) {
  return inner_.picture(x - left_, y - top_, w, h, imageFile);
}

bool PageArea::pictureData(double x, double y, double w, double h, const QByteArray& encoded) {
  return inner_.pictureData(x - left_, y - top_, w, h, encoded);
}

void PageArea::newPage() { inner_.newPage(); }

}  // namespace kotori::ui
