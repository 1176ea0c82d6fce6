#pragma once
// Page coordinates that do not start at 0: a report that addresses its page
// as (left, top)-(right, bottom), for example the pay slip's (70, 0) to
// (1070, 2000), draws through a PageArea over the printer's surface. The area
// spans the printable area as setPageUnits does; every position is moved by
// (left, top), sizes and line widths are passed on unchanged.
//
//   ui::PageArea page(surface, 70, 0, 1070, 2000);
//   page.text(200, 100, title, font);   // 130 units from the left edge
#include "ui/print.h"

namespace kotori::ui {

class PageArea : public PrintSurface {
 public:
  // Sets the inner surface's page units to (right − left) × (bottom − top).
  PageArea(PrintSurface& inner, double left, double top, double right, double bottom);

  // Sets the area anew: (left, top) stay, the size becomes width × height.
  void setPageUnits(double width, double height) override;
  // Moves the area's own origin; the inner surface is not asked.
  void setPageOrigin(double left, double top) override {
    left_ = left;
    top_ = top;
  }
  void text(double x, double y, const QString& text, const Font& font, Rgb color = kBlack) override;
  double textWidth(const QString& text, const Font& font) override;
  double textHeight(const Font& font) override;
  double emHeight(const Font& font) override { return inner_.emHeight(font); }
  void line(double x1, double y1, double x2, double y2, double widthPx = 1, Rgb color = kBlack) override;
  void dashedLine(double x1, double y1, double x2, double y2, double widthPx = 1, Rgb color = kBlack) override;
  void box(double x, double y, double w, double h, double widthPx = 1, Rgb color = kBlack) override;
  void fillBox(double x, double y, double w, double h, Rgb color) override;
  void circle(double cx, double cy, double r, double widthPx = 1, Rgb color = kBlack) override;
  void fillCircle(double cx, double cy, double r, Rgb color) override;
  void fillPie(double cx, double cy, double r, double start, double span, Rgb fill,
               double widthPx = 1, Rgb outline = kBlack) override;
  bool picture(double x, double y, double w, double h, const QString& imageFile) override;
  bool pictureData(double x, double y, double w, double h, const QByteArray& encoded) override;
  void newPage() override;

 private:
  PrintSurface& inner_;
  double left_;
  double top_;
};

}  // namespace kotori::ui
