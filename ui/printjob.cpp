/*
 * Runs a printout from the orientation reminder to the ended document, and turns its outcome into
 * a bool and at most one failure message. runPrintJob wraps its draw so that it counts as having
 * printed something, and hands over to runPrintJobIfAny.
 */
#include "ui/printjob.h"

namespace kotori::ui {

bool runPrintJob(Dialogs& dialogs, Printer& printer, Orientation orientation,
                 const QString& documentName, const std::function<void(PrintSurface&)>& draw,
                 bool remindOrientation, const QString& failureMessage) {
  return runPrintJobIfAny(
      dialogs, printer, orientation, documentName,
      [&](PrintSurface& surface) {
        draw(surface);
        return true;
      },
      remindOrientation, failureMessage);
}

bool runPrintJobIfAny(Dialogs& dialogs, Printer& printer, Orientation orientation,
                      const QString& documentName, const std::function<bool(PrintSurface&)>& draw,
                      bool remindOrientation, const QString& failureMessage) {
  if (remindOrientation)
    dialogs.message(orientation == Orientation::Landscape ? kLandscapeReminder : kPortraitReminder);

  std::unique_ptr<PrintSurface> surface = printer.begin(orientation, documentName);
  if (!surface) {
    if (printer.failed()) dialogs.message(failureMessage);
    return false;
  }

  bool drawn = true;
  bool anything = true;
  try {
    anything = draw(*surface);
  } catch (...) {
    drawn = false;
  }
  // The surface is destroyed before failed(), abort() or end() is called, so that a failure in
  // finishing it still counts.
  surface.reset();

  // An empty printout is dropped silently only when the printer did not fail; a failure goes on to
  // the message below.
  if (drawn && !anything && !printer.failed()) {
    printer.abort();
    return false;
  }

  if (!drawn || printer.failed()) {
    printer.abort();
    dialogs.message(failureMessage);
    return false;
  }
  if (!printer.end()) {
    dialogs.message(failureMessage);
    return false;
  }
  return true;
}

}  // namespace kotori::ui
