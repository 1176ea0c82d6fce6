#pragma once
// The surface every printout draws on, and the printer that hands it out.
//
// A report sets its own page units (for example 2100 by 2970, tenths of a
// millimetre on A4); they span the printable area from its top-left corner,
// and the two axes may scale differently. A report may also name the units
// of that corner (a page whose x runs from 70 to 1070 has its origin at 70).
// A negative height turns the vertical axis upwards (a chart whose y grows
// towards the top of the page); text still hangs down from its top-left
// corner on the page. Until setPageUnits is called a unit
// is one point (1/72 inch) on both axes. Text is placed by the top-left
// corner of its first character and always drawn at its true point size,
// never stretched with the page units. Line widths are cosmetic: device
// pixels of the printer, whatever the units.
#include <QByteArray>
#include <QString>
#include <memory>

namespace kotori::ui {

struct Font {
  QString family;  // empty: the printer's default face
  double pointSize = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};

class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  // The page is width units across and height units down (negative height:
  // |height| units up).
  virtual void setPageUnits(double width, double height) = 0;
  // The units of the printable area's left and top edges; 0, 0 until set.
  virtual void setPageOrigin(double left, double top) = 0;

  virtual void text(double x, double y, const QString& text, const Font& font,
                    Rgb color = kBlack) = 0;
  // The size text takes, in page units of the matching axis (a magnitude,
  // also on an upward axis).
  virtual double textWidth(const QString& text, const Font& font) = 0;
  virtual double textHeight(const Font& font) = 0;
  // The height of the font's em box in vertical page units: the pitch at
  // which lines of Japanese text are set solid, one under the other. A
  // surface that does not know it answers textHeight (a taller pitch).
  virtual double emHeight(const Font& font) { return textHeight(font); }

  virtual void line(double x1, double y1, double x2, double y2, double widthPx = 1,
                    Rgb color = kBlack) = 0;
  // The same line dashed; a surface that cannot dash draws it solid.
  virtual void dashedLine(double x1, double y1, double x2, double y2, double widthPx = 1,
                          Rgb color = kBlack) {
    line(x1, y1, x2, y2, widthPx, color);
  }
  virtual void box(double x, double y, double w, double h, double widthPx = 1,
                   Rgb color = kBlack) = 0;
  virtual void fillBox(double x, double y, double w, double h, Rgb color) = 0;
  // A round circle whose radius is measured in horizontal units.
  virtual void circle(double cx, double cy, double r, double widthPx = 1, Rgb color = kBlack) = 0;
  virtual void fillCircle(double cx, double cy, double r, Rgb color) = 0;
  // A sector of the round circle (radius in horizontal units) from the angle
  // start through span, in radians counter-clockwise from 3 o'clock as seen
  // on the page, filled with fill and outlined (both radii and the arc) in
  // outline.
  virtual void fillPie(double cx, double cy, double r, double start, double span, Rgb fill,
                       double widthPx = 1, Rgb outline = kBlack) = 0;
  // A picture stretched into the box; false when it cannot be read.
  virtual bool picture(double x, double y, double w, double h, const QString& imageFile) = 0;
  virtual bool pictureData(double x, double y, double w, double h, const QByteArray& encoded) = 0;

  // Ends the page and starts the next one (same page units).
  virtual void newPage() = 0;
};

enum class Orientation { Portrait, Landscape };

// One print job at a time: begin, draw on the surface, then end (or abort).
// The surface must not be used after end or abort.
class Printer {
 public:
  virtual ~Printer() = default;

  // Sets the orientation, lets the user choose the printer and starts the
  // document. nullptr when the user cancelled (failed() false) or the
  // document could not be started (failed() true).
  virtual std::unique_ptr<PrintSurface> begin(Orientation orientation,
                                              const QString& documentName) = 0;
  // Ends the document and sends it; false when printing failed.
  virtual bool end() = 0;
  // Drops the document without sending it (after a failure while drawing).
  virtual void abort() = 0;
  // True when something in the current job has failed (a page could not be
  // started, the device went away, ...).
  virtual bool failed() const = 0;
  // What the next document is called as a file (its name, the month it
  // covers): the name proposed when it is printed into a PDF file. It holds
  // for the next begin only; without it the document's name is proposed.
  virtual void setFileTitle(const QString& title) { (void)title; }
};

}  // namespace kotori::ui
