#pragma once
// Text that must stay inside a width: a title whose place is fixed and whose
// words vary (a long name, a wage, a two-month period) keeps its place and
// is set smaller when it would cross the rule or the page edge at its size;
// it is never stretched. Only a text too long even at the smallest size is
// cut, and ends in "…" where it was cut, so that it never prints over a rule
// or another text.
#include "ui/print.h"

namespace kotori::ui {

// The smallest size a text is set down to: below 6 points a print cannot be
// read on paper, so a text that does not fit at this size is cut instead.
inline constexpr double kSmallestPrintPoints = 6;

// The font the text takes to end within room units of the page from where it
// starts: font itself when it fits, else the same face at the largest size
// (in steps of a quarter point, not below kSmallestPrintPoints) that fits.
// Blanks at its end print nothing and are not counted.
Font fittedFont(PrintSurface& surface, const QString& text, const Font& font, double room);

// The text as it fits room units in font: itself when it does, else its
// longest beginning followed by "…" that does ("…" alone for no room).
// Blanks at its end are not counted.
QString cutToFit(PrintSurface& surface, const QString& text, const Font& font, double room);

// The text set to fit room, with its font: the fitted font, and the text cut
// (cutToFit) when it is wider than room even at the smallest size.
struct FittedText {
  QString text;
  Font font;
};
FittedText fitText(PrintSurface& surface, const QString& text, const Font& font, double room);

// Draws the text at (x, y), set smaller (or cut) where it would end past
// right.
void fittedText(PrintSurface& surface, double x, double y, const QString& text, const Font& font,
                double right, Rgb color = kBlack);

// Draws head followed by tail at (x, y), set smaller where it would end
// past right; when it does not fit even at the smallest size, head (a name)
// is cut with "…" so that tail (a date, a title, a page number) prints whole.
void fittedTextWithTail(PrintSurface& surface, double x, double y, const QString& head, const QString& tail,
                        const Font& font, double right, Rgb color = kBlack);

// Draws a figure its print places at x in a cell whose room runs from `from`
// to `to` (inside the cell's rules): at x when it lies within that room at
// its size; otherwise right-aligned on `to`, set smaller when it is wider
// than the room (and cut when it does not fit it at the smallest size).
void fittedCellText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double from,
                    double to, Rgb color = kBlack);

// Where a text sits in its cell.
enum class Align { Left, Right, Centre };

// Draws a text inside the room of its cell, from `from` to `to` (inside the
// cell's rules, with whatever gap the print keeps from them): starting at
// from, ending on to or centred between them, on the line at y. A text wider
// than the room is set smaller (fittedFont) and keeps its alignment; it is
// never stretched, and cut only as fitText cuts. Blanks at its end are not
// counted.
void fitInCell(PrintSurface& surface, double from, double to, double y, const QString& text, const Font& font,
               Align align = Align::Left, Rgb color = kBlack);

}  // namespace kotori::ui
