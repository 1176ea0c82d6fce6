#include "ui/qt/qtprinter.h"

#include "files/datafolder.h"
#include "ui/printfile.h"
#include "ui/qt/qtdialogs.h"
#include "ui/qt/uifonts.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kotori::ui {

namespace {

QColor qtColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QPen cosmeticPen(double widthPx, Rgb color) {
  QPen pen(qtColor(color));
  pen.setWidthF(widthPx);
  pen.setCosmetic(true);
  return pen;
}

// The print faces (share/kotori/fonts, made at build time from the installed
// Noto Sans CJK): the same glyphs, with a character map under which a PDF's
// text layer reads back as the characters drawn. Without them the installed
// faces stand in on paper; a PDF is not written (its text would read back
// with radicals in place of 金, 月 and 手).
const QString kPrintMono = QStringLiteral("Kotori Mono JP");
const QString kPrintGothic = QStringLiteral("Kotori Gothic JP");

bool loadPrintFaces() {
  static const bool loaded = [] {
    const QString found = printFaceFolder();
    if (found.isEmpty()) return false;
    bool all = true;
    for (const char* weight : {"Regular", "Bold"})
      all = QFontDatabase::addApplicationFont(found + QStringLiteral("/print-%1.ttc").arg(QLatin1String(weight))) >= 0 &&
            all;
    addedFaces();
    return all;
  }();
  return loaded;
}

// The faces of a report's font. A report that names no face draws in the
// print face, a monospaced Japanese Gothic in which a half-width character
// is half an em, as the reports' column budgets assume; so does one that
// names the fixed-width ＭＳ ゴシック when that is not installed. A named
// proportional Gothic or Mincho gets its installed stand-in.
QStringList facesFor(const QString& family) {
  const QStringList mono{kPrintMono, QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic"),
                         QStringLiteral("VL Gothic")};
  if (family.isEmpty()) return mono;
  QStringList faces{family};
  const bool mincho = family.contains(QStringLiteral("明朝")) || family.contains(QLatin1String("Mincho"));
  const bool gothic = family.contains(QStringLiteral("ゴシック")) || family.contains(QLatin1String("Gothic"));
  const bool proportional = family.contains(QStringLiteral("Ｐ")) || family.contains(QLatin1String("PGothic")) ||
                            family.contains(QLatin1String("PMincho"));
  if (gothic && !proportional)
    faces << QStringLiteral("MS Gothic") << mono;
  else if (gothic)
    faces << QStringLiteral("MS PGothic") << kPrintGothic << QStringLiteral("Noto Sans CJK JP")
          << QStringLiteral("IPAPGothic") << QStringLiteral("VL PGothic");
  else if (mincho)
    faces << QStringLiteral("MS Mincho") << QStringLiteral("Noto Serif CJK JP") << QStringLiteral("IPAMincho");
  else
    faces << mono;
  return faces;
}

// The print faces are loaded (two large files) when something is printed;
// a picture on the screen takes them when they are loaded already, else the
// installed faces they were made from.
QFont qtFont(const Font& f, bool forPaper = true) {
  if (forPaper) loadPrintFaces();
  QFont font;
  font.setFamilies(installedFaces(facesFor(f.family)));
  font.setPointSizeF(f.pointSize > 0 ? f.pointSize : 10);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

}  // namespace

QFont printFont(const Font& font) { return qtFont(font); }

QStringList printFaceFolders() {
  QStringList folders;
  const QString env = qEnvironmentVariable("KOTORI_PRINT_FACES");
  if (!env.isEmpty()) return {QDir::cleanPath(env)};
  folders << files::programFolder() + QStringLiteral("/fonts");
  // Installed under another prefix, or for this user alone.
  for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << d + QStringLiteral("/kotori/fonts");
#ifdef KOTORI_INSTALL_SHARE
  folders << QStringLiteral(KOTORI_INSTALL_SHARE "/fonts");
#endif
#ifdef KOTORI_BUILD_SHARE
  // A program copied out of the tree it was built in.
  folders << QStringLiteral(KOTORI_BUILD_SHARE "/fonts");
#endif
  folders.removeDuplicates();
  return folders;
}

QString printFaceFolder() {
  for (const QString& folder : printFaceFolders()) {
    const QDir dir(folder);
    if (dir.exists(QStringLiteral("print-Regular.ttc")) && dir.exists(QStringLiteral("print-Bold.ttc")))
      return dir.absolutePath();
  }
  return {};
}

bool printFacesAvailable() { return loadPrintFaces(); }

QString missingPrintFacesMessage() {
  return QStringLiteral("印刷用の書体 (print-Regular.ttc, print-Bold.ttc) が見つからないため、PDF ファイルを作れません。\n"
                        "ことり帳を入れ直すか、書体のあるフォルダーを環境変数 KOTORI_PRINT_FACES で指定してください。\n"
                        "探したフォルダー:\n%1")
      .arg(printFaceFolders().join(QLatin1Char('\n')));
}

namespace {

// Whether a surface draws onto paper or into a file: not a picture on the
// screen.
bool printing(const QPaintDevice* device) {
  if (!device) return true;
  const int type = device->devType();
  return type != QInternal::Image && type != QInternal::Widget && type != QInternal::Pixmap;
}

// One point in device pixels of the painter's device.
double pixelsPerPoint(const QPaintDevice* device) { return device->logicalDpiY() / 72.0; }

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, QRectF area, std::function<bool()> nextPage)
    : painter_(painter), area_(area), nextPage_(std::move(nextPage)) {
  // Until the report sets its units, a unit is one point.
  const double ppp = painter.device() ? pixelsPerPoint(painter.device()) : 1.0;
  unitsW_ = area_.width() / ppp;
  unitsH_ = area_.height() / ppp;
  if (unitsW_ <= 0) unitsW_ = 1;
  if (unitsH_ <= 0) unitsH_ = 1;
}

bool PainterSurface::active() const { return ok_ && painter_.isActive(); }

QPointF PainterSurface::map(double x, double y) const {
  return QPointF(area_.left() + (x - left_) * sx(), area_.top() + (y - top_) * sy());
}

QRectF PainterSurface::mapRect(double x, double y, double w, double h) const {
  return QRectF(map(x, y), QSizeF(w * sx(), h * sy())).normalized();
}

void PainterSurface::setPageUnits(double width, double height) {
  if (width > 0) unitsW_ = width;
  if (height != 0) unitsH_ = height;  // negative: y runs upwards
}

void PainterSurface::setPageOrigin(double left, double top) {
  left_ = left;
  top_ = top;
}

void PainterSurface::text(double x, double y, const QString& text, const Font& font, Rgb color) {
  if (!active()) return;
  if (painter_.hasClipping() && painter_.transform().type() <= QTransform::TxTranslate) {
    // A line of text wholly above or below the clip draws nothing: it is
    // neither laid out nor drawn (its em box and descent lie within two ems
    // below its top, the ems in pixels as long as nothing scales them).
    const double em = (font.pointSize > 0 ? font.pointSize : 10) * pixelsPerPoint(painter_.device());
    const double top = map(x, y).y();
    const QRectF clip = painter_.clipBoundingRect();
    if (top - em > clip.bottom() || top + 2 * em < clip.top()) return;
  }
  const QFont f = qtFont(font, printing(painter_.device()));
  painter_.setFont(f);
  painter_.setPen(QPen(qtColor(color)));
  const QFontMetricsF fm(painter_.font(), painter_.device());
  const QPointF topLeft = map(x, y);
  // The top of the text is the top of its em box, 0.88 em above the
  // baseline as in the Japanese faces the reports were laid out for; the
  // installed CJK faces give a taller ascent (with their line gap) that
  // would push the text onto the rule below a row.
  const double em = f.pointSizeF() * pixelsPerPoint(painter_.device());
  const double ascent = std::min(fm.ascent(), 0.88 * em);
  painter_.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), text);
}

double PainterSurface::textWidth(const QString& text, const Font& font) {
  if (!painter_.device()) return 0;
  const QFontMetricsF fm(qtFont(font, printing(painter_.device())), painter_.device());
  return fm.horizontalAdvance(text) / sx();
}

double PainterSurface::textHeight(const Font& font) {
  if (!painter_.device()) return 0;
  const QFontMetricsF fm(qtFont(font, printing(painter_.device())), painter_.device());
  return fm.height() / std::abs(sy());
}

double PainterSurface::emHeight(const Font& font) {
  if (!painter_.device()) return 0;
  return (font.pointSize > 0 ? font.pointSize : 10) * pixelsPerPoint(painter_.device()) / std::abs(sy());
}

void PainterSurface::line(double x1, double y1, double x2, double y2, double widthPx, Rgb color) {
  if (!active()) return;
  painter_.setPen(cosmeticPen(widthPx, color));
  painter_.drawLine(map(x1, y1), map(x2, y2));
}

void PainterSurface::dashedLine(double x1, double y1, double x2, double y2, double widthPx, Rgb color) {
  if (!active()) return;
  QPen pen = cosmeticPen(widthPx, color);
  // Dashes of 3 points and gaps of 2, whatever the device's resolution (Qt's
  // own dash pattern counts in pen widths, which melt into a solid line on a
  // printer of 1200 dots an inch). The pattern is given in pen widths.
  const double ppp = painter_.device() ? pixelsPerPoint(painter_.device()) : 1.0;
  const double w = widthPx > 0 ? widthPx : 1.0;
  pen.setDashPattern({3 * ppp / w, 2 * ppp / w});
  painter_.setPen(pen);
  painter_.drawLine(map(x1, y1), map(x2, y2));
}

void PainterSurface::box(double x, double y, double w, double h, double widthPx, Rgb color) {
  if (!active()) return;
  painter_.setPen(cosmeticPen(widthPx, color));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(mapRect(x, y, w, h));
}

void PainterSurface::fillBox(double x, double y, double w, double h, Rgb color) {
  if (!active()) return;
  painter_.fillRect(mapRect(x, y, w, h), qtColor(color));
}

void PainterSurface::circle(double cx, double cy, double r, double widthPx, Rgb color) {
  if (!active()) return;
  painter_.setPen(cosmeticPen(widthPx, color));
  painter_.setBrush(Qt::NoBrush);
  const double rd = r * sx();
  painter_.drawEllipse(map(cx, cy), rd, rd);
}

void PainterSurface::fillCircle(double cx, double cy, double r, Rgb color) {
  if (!active()) return;
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(qtColor(color));
  const double rd = r * sx();
  painter_.drawEllipse(map(cx, cy), rd, rd);
  painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::fillPie(double cx, double cy, double r, double start, double span, Rgb fill,
                             double widthPx, Rgb outline) {
  if (!active()) return;
  const double rd = r * sx();
  const QPointF c = map(cx, cy);
  // Qt counts sixteenths of a degree, counter-clockwise from 3 o'clock on the
  // device, which is the page as seen whichever way the report's y runs.
  constexpr double kSixteenthsPerRadian = 180.0 * 16.0 / 3.14159265358979323846;
  painter_.setPen(cosmeticPen(widthPx, outline));
  painter_.setBrush(qtColor(fill));
  painter_.drawPie(QRectF(c.x() - rd, c.y() - rd, 2 * rd, 2 * rd), int(std::lround(start * kSixteenthsPerRadian)),
                   int(std::lround(span * kSixteenthsPerRadian)));
  painter_.setBrush(Qt::NoBrush);
}

bool PainterSurface::picture(double x, double y, double w, double h, const QString& imageFile) {
  QImage image;
  if (!image.load(imageFile)) return false;
  if (active()) painter_.drawImage(mapRect(x, y, w, h), image);
  return true;
}

bool PainterSurface::pictureData(double x, double y, double w, double h, const QByteArray& encoded) {
  QImage image;
  if (!image.loadFromData(encoded)) return false;
  if (active()) painter_.drawImage(mapRect(x, y, w, h), image);
  return true;
}

void PainterSurface::newPage() {
  if (!active()) return;
  if (nextPage_ && !nextPage_()) ok_ = false;
}

QPageSize keptPaper(const QPageSize& printPaper, const QPageSize& afterDialog, const QPageSize& queueDefault) {
  if (!afterDialog.isValid()) return printPaper;
  if (queueDefault.isValid() && afterDialog.isEquivalentTo(queueDefault) && !afterDialog.isEquivalentTo(printPaper))
    return printPaper;
  return afterDialog;
}

QtPrinter::QtPrinter(QWidget* parent, Dialogs* dialogs) : parent_(parent), dialogs_(dialogs) {}

std::unique_ptr<QtPrinter> QtPrinter::toPdf(const QString& path) {
  auto printer = std::make_unique<QtPrinter>();
  printer->pdfPath_ = path;
  return printer;
}

QtPrinter::~QtPrinter() {
  if (painter_ && painter_->isActive()) abort();
}

std::unique_ptr<PrintSurface> QtPrinter::begin(Orientation orientation,
                                               const QString& documentName) {
  if (painter_ && painter_->isActive()) abort();
  failed_ = false;
  if (!printer_) {
    // One QPrinter for the life of this object, so the dialog remembers the
    // user's choice from one print to the next.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdfPath_.isEmpty()) {
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setOutputFileName(pdfPath_);
    }
  }
  // Every print is laid out on A4 in its own orientation: each job starts
  // from them, whatever the last one was printed on.
  const QPageSize printPaper(QPageSize::A4);
  printer_->setPageSize(printPaper);
  printer_->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
  const QString fileTitle = fileTitle_.isEmpty() ? documentName : fileTitle_;
  fileTitle_.clear();
  // The job's name, which the dialog also proposes for a first PDF file: the
  // print's own file name without ".pdf".
  printer_->setDocName(pdfFileName(fileTitle).chopped(4));

  if (pdfPath_.isEmpty()) {
    if (!choose(fileTitle)) return nullptr;
    // The dialog puts the queue's default paper in place of the print's;
    // what the user picked there stays.
    if (!queuePaper_)
      queuePaper_ = [](const QString& name) { return QPrinterInfo::printerInfo(name).defaultPageSize(); };
    const QPageSize paper =
        keptPaper(printPaper, printer_->pageLayout().pageSize(), queuePaper_(printer_->printerName()));
    if (!paper.isEquivalentTo(printer_->pageLayout().pageSize())) printer_->setPageSize(paper);
  }

  if (printer_->outputFormat() == QPrinter::PdfFormat && !printFacesAvailable()) {
    // Said here, in place of the print's own failure message: the print
    // ends as a cancelled one.
    if (dialogs_) dialogs_->message(missingPrintFacesMessage(), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
    failed_ = !dialogs_;
    return nullptr;
  }

  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    failed_ = true;
    return nullptr;
  }
  // The painter's origin is the top-left corner of the printable area.
  const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
  QPrinter* device = printer_.get();
  return std::make_unique<PainterSurface>(*painter_, QRectF(QPointF(0, 0), page.size()),
                                          [this, device] {
                                            if (device->newPage()) return true;
                                            failed_ = true;
                                            return false;
                                          });
}

bool QtPrinter::choose(const QString& fileTitle) {
  // A file printed before is not offered again: the dialog proposes this
  // print's own name in the same folder.
  const bool toFile = printer_->outputFormat() == QPrinter::PdfFormat;
  if (toFile)
    printer_->setOutputFileName(proposedPdfPath(printer_->outputFileName(), fileTitle, QDir::homePath()));
  if (!chooser_) {
    chooser_ = [this](QPrinter& printer) {
      QPrintDialog dialog(&printer, parent_);
      dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
      return dialog.exec() == QDialog::Accepted;
    };
  }
  if (!dialogs_) {
    ownDialogs_ = std::make_unique<QtDialogs>(parent_);
    dialogs_ = ownDialogs_.get();
  }
  for (;;) {
    if (!chooser_(*printer_)) return false;
    const bool file = printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty();
    if (!file || mayWriteFile(*dialogs_, printer_->outputFileName())) return true;
  }
}

bool QtPrinter::end() {
  if (!painter_) {
    failed_ = true;
    return false;
  }
  bool ok = painter_->end();
  painter_.reset();
  if (!ok || failed()) failed_ = true;
  return !failed_;
}

void QtPrinter::abort() {
  if (printer_) printer_->abort();
  if (painter_) {
    if (painter_->isActive()) painter_->end();
    painter_.reset();
  }
}

bool QtPrinter::failed() const {
  return failed_ || (printer_ && printer_->printerState() == QPrinter::Error);
}

}  // namespace kotori::ui
