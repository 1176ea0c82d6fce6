#pragma once
// Printing on Qt: PainterSurface draws the print surface with a QPainter on
// any device, QtPrinter hands it out on a QPrinter chosen in QPrintDialog
// (which also offers PDF output).
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QPageSize>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>

class QFont;
class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace kotori::ui {

// The Qt font a report's font is drawn in: the print face (a monospaced
// Japanese Gothic, Noto Sans Mono CJK JP with a character map under which a
// PDF's text reads back as drawn) unless the report names another face.
QFont printFont(const Font& font);

// Where the print faces are looked for, in order: the folder named by
// KOTORI_PRINT_FACES (alone, when set), the program folder's fonts, the
// system's and the user's data folders (kotori/fonts), the install prefix
// and the build tree the program was built in.
QStringList printFaceFolders();
// The first of them that holds both faces; empty when none does.
QString printFaceFolder();
// True when the print faces are loaded (they are loaded on first use).
bool printFacesAvailable();
// What the user is told when a PDF cannot be written for want of them.
QString missingPrintFacesMessage();

// The print surface on a painter. The report's units span area (in the
// painter's device pixels); fonts take their point size from the device's
// resolution, line widths are cosmetic device pixels. The painter keeps an
// identity transform: every position is mapped here, so text is never
// stretched by the page units. nextPage is called by newPage; it returns
// false when the next page could not be started.
class PainterSurface : public PrintSurface {
 public:
  PainterSurface(QPainter& painter, QRectF area, std::function<bool()> nextPage = {});

  void setPageUnits(double width, double height) override;
  void setPageOrigin(double left, double top) override;
  void text(double x, double y, const QString& text, const Font& font, Rgb color = kBlack) override;
  double textWidth(const QString& text, const Font& font) override;
  double textHeight(const Font& font) override;
  double emHeight(const Font& font) override;
  void line(double x1, double y1, double x2, double y2, double widthPx = 1,
            Rgb color = kBlack) override;
  void dashedLine(double x1, double y1, double x2, double y2, double widthPx = 1,
                  Rgb color = kBlack) override;
  void box(double x, double y, double w, double h, double widthPx = 1, Rgb color = kBlack) override;
  void fillBox(double x, double y, double w, double h, Rgb color) override;
  void circle(double cx, double cy, double r, double widthPx = 1, Rgb color = kBlack) override;
  void fillCircle(double cx, double cy, double r, Rgb color) override;
  void fillPie(double cx, double cy, double r, double start, double span, Rgb fill,
               double widthPx = 1, Rgb outline = kBlack) override;
  bool picture(double x, double y, double w, double h, const QString& imageFile) override;
  bool pictureData(double x, double y, double w, double h, const QByteArray& encoded) override;
  void newPage() override;

  // False once a page could not be started.
  bool ok() const { return ok_; }

 private:
  double sx() const { return area_.width() / unitsW_; }
  double sy() const { return area_.height() / unitsH_; }
  QPointF map(double x, double y) const;
  QRectF mapRect(double x, double y, double w, double h) const;
  bool active() const;

  QPainter& painter_;
  QRectF area_;
  std::function<bool()> nextPage_;
  double unitsW_;
  double unitsH_;
  double left_ = 0;
  double top_ = 0;
  bool ok_ = true;
};

// The paper a print goes out on after the printer dialog: the print's own
// (printPaper) unless the user picked another. The dialog shows the chosen
// queue's default paper in place of the one the print set, so a paper that
// is the queue's default (queueDefault) and not the print's was put there by
// the dialog, not by the user: the print's paper is kept.
QPageSize keptPaper(const QPageSize& printPaper, const QPageSize& afterDialog, const QPageSize& queueDefault);

class QtPrinter : public Printer {
 public:
  // The printer dialog: true when the user accepted the printer (and, for
  // printing into a file, the file name) set on the QPrinter.
  using Chooser = std::function<bool(QPrinter&)>;
  // The default paper of a printer queue, by its name (invalid for none).
  using QueuePaper = std::function<QPageSize(const QString& printerName)>;

  // Asks for the printer in QPrintDialog, modal to parent. Printing into a
  // file proposes a name made of the document's name, and asks on dialogs
  // (QtDialogs on parent when null) before it replaces a file.
  explicit QtPrinter(QWidget* parent = nullptr, Dialogs* dialogs = nullptr);
  // Another printer dialog in place of QPrintDialog (tests).
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  // Other queues' default papers in place of the system's (tests).
  void setQueuePaper(QueuePaper paper) { queuePaper_ = std::move(paper); }
  // Prints into a PDF file without asking (tests, previews).
  static std::unique_ptr<QtPrinter> toPdf(const QString& path);
  ~QtPrinter() override;

  std::unique_ptr<PrintSurface> begin(Orientation orientation, const QString& documentName) override;
  bool end() override;
  void abort() override;
  bool failed() const override;
  void setFileTitle(const QString& title) override { fileTitle_ = title; }

 private:
  bool choose(const QString& fileTitle);

  QWidget* parent_ = nullptr;
  Dialogs* dialogs_ = nullptr;
  std::unique_ptr<Dialogs> ownDialogs_;
  Chooser chooser_;
  QueuePaper queuePaper_;
  QString pdfPath_;
  QString fileTitle_;  // for the next begin
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  bool failed_ = false;
};

// The printer of a window's prints: the one set (a test's), else the
// system's, made when first used and kept while the window lives.
class PrinterChoice {
 public:
  explicit PrinterChoice(QWidget* window) : window_(window) {}
  void set(Printer* printer) { given_ = printer; }
  Printer& get() {
    if (given_) return *given_;
    if (!own_) own_ = std::make_unique<QtPrinter>(window_);
    return *own_;
  }

 private:
  QWidget* window_;
  Printer* given_ = nullptr;
  std::unique_ptr<Printer> own_;
};

}  // namespace kotori::ui
