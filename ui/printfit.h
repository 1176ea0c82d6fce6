#pragma once
// Text that must stay inside a width: a title whose place is fixed and whose
// words vary (a long name, a wage, a two-month period) keeps its place and
// is set smaller when it would cross the rule or the page edge at its size;
// it is never stretched. What happens to a text too long even at the
// smallest size depends on its kind (TextKind): a plain text is cut, and ends
// in "…" where it was cut, so that it never prints over a rule or another
// text; a name takes more lines in its row; an amount is set smaller still.
// A name or an amount is never cut.
#include "ui/print.h"

#include <QStringList>

namespace kotori::ui {

// The smallest size a text is set down to: below 6 points a print cannot be
// read on paper, so a text that does not fit at this size is cut instead.
inline constexpr double kSmallestPrintPoints = 6;

// What a text is, for fitting it into its room.
enum class TextKind {
  // Set smaller down to kSmallestPrintPoints, then cut with "…".
  Plain,
  // A person's, a bank's or a branch's name: set smaller down to
  // kSmallestPrintPoints, then broken onto a second line (more where its row
  // holds them) within the height of its row; set smaller than the smallest
  // size only where the row holds no more lines. Never cut.
  Name,
  // A printed amount or figure (money, a count, a time): set smaller as far
  // as it takes to fit, below kSmallestPrintPoints too. Never cut.
  Amount,
};

// The height a name may take in its row, from top to bottom (inside the
// row's rules), in vertical page units. An empty band (bottom not below top)
// stands for the line's own em box and a quarter of an em above and below.
struct RowBand {
  double top = 0;
  double bottom = 0;
};

// The font the text takes to end within room units of the page from where it
// starts: font itself when it fits, else the same face at the largest size
// (in steps of a quarter point, not below kSmallestPrintPoints) that fits.
// Blanks at its end print nothing and are not counted. An amount
// (TextKind::Amount) goes on below that size until it fits.
Font fittedFont(PrintSurface& surface, const QString& text, const Font& font, double room,
                TextKind kind = TextKind::Plain);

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

// The lines a text of its kind takes in room units across and bandHeight
// units down, all in one font: one line, fitted (fitText) for a plain text,
// (fittedFont) for an amount; for a name one line where it fits at the
// smallest size, else the fewest lines (broken after a blank or "・" where
// one falls near the end of a full line) at the largest size that fits them
// across and, 0.95 em apart, down; past the lines the band holds, those lines
// set smaller still. Every character of a name or an amount is kept.
struct FittedLines {
  QStringList lines;
  Font font;
};
FittedLines fitLines(PrintSurface& surface, const QString& text, const Font& font, double room, TextKind kind,
                     double bandHeight = 0);

// Draws the text at (x, y), set smaller (or cut) where it would end past
// right.
// A name (TextKind::Name) takes its lines within band, centred on the line
// at y.
void fittedText(PrintSurface& surface, double x, double y, const QString& text, const Font& font,
                double right, Rgb color = kBlack, TextKind kind = TextKind::Plain, RowBand band = {});

// Draws head (a name) followed by tail (a date, a title, a page number) at
// (x, y), set smaller where it would end past right; when it does not fit
// even at the smallest size, it takes more lines within band as a name
// does (fittedText), so that neither the name nor the tail is cut.
void fittedTextWithTail(PrintSurface& surface, double x, double y, const QString& head, const QString& tail,
                        const Font& font, double right, Rgb color = kBlack, RowBand band = {});

// Draws a figure its print places at x in a cell whose room runs from `from`
// to `to` (inside the cell's rules): at x when it lies within that room at
// its size; otherwise right-aligned on `to`, set smaller when it is wider
// than the room (and, a plain text, cut when it does not fit it at the
// smallest size).
void fittedCellText(PrintSurface& surface, double x, double y, const QString& text, const Font& font, double from,
                    double to, Rgb color = kBlack, TextKind kind = TextKind::Plain);

// Where a text sits in its cell.
enum class Align { Left, Right, Centre };

// Draws a text inside the room of its cell, from `from` to `to` (inside the
// cell's rules, with whatever gap the print keeps from them): starting at
// from, ending on to or centred between them, on the line at y. A text wider
// than the room is set smaller (fittedFont) and keeps its alignment; it is
// never stretched, and cut only as fitText cuts a plain text. A name takes
// the lines fitLines gives it, centred as a block on the line at y within
// band. Blanks at its end are not counted.
void fitInCell(PrintSurface& surface, double from, double to, double y, const QString& text, const Font& font,
               Align align = Align::Left, Rgb color = kBlack, TextKind kind = TextKind::Plain,
               RowBand band = {});

}  // namespace kotori::ui
