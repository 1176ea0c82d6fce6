#pragma once
// What the print tests read back from a recording printer.
#include "ui/recordingprinter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace print_support {

// The drawing lines of one page drawn straight on a recording surface (on
// the paper the print uses: a text set to fit is measured on it).
template <class Draw>
QStringList recorded(Draw draw, kotori::ui::Orientation orientation = kotori::ui::Orientation::Portrait) {
  kotori::ui::RecordingPrinter printer;
  std::unique_ptr<kotori::ui::PrintSurface> surface = printer.begin(orientation, QStringLiteral("test"));
  draw(*surface);
  surface.reset();
  printer.end();
  EXPECT_EQ(printer.pageCount(), 1);
  return printer.pages.front();
}

// The width a recording surface gives a text on a page `across` units wide:
// where a print right-aligns a text by its measure, it starts this far
// before its right edge.
inline double recordedWidth(const QString& text, const kotori::ui::Font& font, double across,
                            kotori::ui::Orientation orientation = kotori::ui::Orientation::Landscape) {
  kotori::ui::RecordingPrinter printer;
  std::unique_ptr<kotori::ui::PrintSurface> surface = printer.begin(orientation, QStringLiteral("width"));
  surface->setPageUnits(across, 1000);
  return surface->textWidth(text, font);
}

inline QStringList startingWith(const QStringList& lines, const QString& prefix) {
  QStringList out;
  for (const QString& l : lines)
    if (l.startsWith(prefix)) out << l;
  return out;
}

}  // namespace print_support
