#pragma once
// A printer that shows the hourglass while a document is drawn and sent:
// from the end of the printer dialog (the document started) until it is
// ended or dropped. The dialog itself, and any message after the print,
// keep the normal pointer.
//
//   ui::BusyPrinter busy(printer());
//   printSomething(dialogs, busy, ...);
#include "ui/print.h"

#include <QGuiApplication>

namespace kotori::ui {

class BusyPrinter : public Printer {
 public:
  explicit BusyPrinter(Printer& inner) : inner_(inner) {}
  ~BusyPrinter() override { idle(); }
  BusyPrinter(const BusyPrinter&) = delete;
  BusyPrinter& operator=(const BusyPrinter&) = delete;

  std::unique_ptr<PrintSurface> begin(Orientation orientation, const QString& documentName) override {
    std::unique_ptr<PrintSurface> surface = inner_.begin(orientation, documentName);
    if (surface && !busy_) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      busy_ = true;
    }
    return surface;
  }
  bool end() override {
    const bool ok = inner_.end();
    idle();
    return ok;
  }
  void abort() override {
    inner_.abort();
    idle();
  }
  bool failed() const override { return inner_.failed(); }
  void setFileTitle(const QString& title) override { inner_.setFileTitle(title); }

  // The hourglass is up (a document is being drawn).
  bool busy() const { return busy_; }

 private:
  void idle() {
    if (!busy_) return;
    QGuiApplication::restoreOverrideCursor();
    busy_ = false;
  }

  Printer& inner_;
  bool busy_ = false;
};

}  // namespace kotori::ui
