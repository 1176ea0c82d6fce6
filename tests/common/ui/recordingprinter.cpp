/*
 * Stands in for a real printer by turning each drawing call into a line of text that can be
 * compared. Starting a job resets its state and hands out a surface; the surface formats its calls
 * and passes them to the printer, which puts them in a running log and, while the job is active,
 * on the current page. The surface keeps a reference to its printer, so the printer must outlive
 * it. A preset outcome decides whether the job is cancelled, fails or ends well.
 */
#include "ui/recordingprinter.h"

#include <cmath>

namespace kotori::ui {

namespace {

// A4 is 210 by 297 mm; at 25.4 mm and 72 points to the inch that is about 595.28 by 841.89 points.
constexpr double kA4ShortPt = 210.0 / 25.4 * 72.0;
constexpr double kA4LongPt = 297.0 / 25.4 * 72.0;

// As in the print face: ASCII, the yen sign (CP932's 0x5C) and half-width
// katakana are half an em.
bool isHalfWidth(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x80 || u == 0x00A5 || (u >= 0xFF61 && u <= 0xFF9F);
}

QString colorSuffix(Rgb color) {
  // Black adds nothing to the line, so a colour at the end of a text, line or outline entry means
  // it was not black. Fills name their colour even when it is black.
  return color == kBlack ? QString() : QLatin1Char(' ') + describeColor(color);
}

class RecordingSurface : public PrintSurface {
 public:
  RecordingSurface(RecordingPrinter& printer, Orientation o) : printer_(printer) {
    paperW_ = o == Orientation::Portrait ? kA4ShortPt : kA4LongPt;
    paperH_ = o == Orientation::Portrait ? kA4LongPt : kA4ShortPt;
    // Until other units are set, one page unit is one point.
    unitsW_ = paperW_;
    unitsH_ = paperH_;
  }

  void setPageUnits(double width, double height) override {
    // A width of zero or less and a height of zero keep the former scale, but a negative height is
    // accepted. The recorded line shows the values as they were passed, even those not taken over.
    if (width > 0) unitsW_ = width;
    if (height != 0) unitsH_ = height;
    printer_.record(QStringLiteral("units %1x%2").arg(formatNumber(width), formatNumber(height)));
  }

  void setPageOrigin(double left, double top) override {
    // The origin is only noted; later coordinates are recorded as the caller gave them, not
    // shifted.
    printer_.record(QStringLiteral("origin %1,%2").arg(formatNumber(left), formatNumber(top)));
  }

  void text(double x, double y, const QString& text, const Font& font, Rgb color) override {
    // All the values go into one arg call, which fills the places in a single pass. A printed text
    // that itself contains "%1" is therefore recorded unchanged.
    printer_.record(QStringLiteral("text %1,%2 \"%3\" %4")
                        .arg(formatNumber(x), formatNumber(y), text, describeFont(font)) +
                    colorSuffix(color));
  }

  double textWidth(const QString& text, const Font& font) override {
    double ems = 0;
    for (QChar c : text) ems += isHalfWidth(c) ? 0.5 : 1.0;
    // Ems times point size gives points, which are then scaled to page units. Two full-width
    // characters at 10 pt are 20 points; on a portrait page 210 units wide that is 20 * 210 /
    // 595.28, about 7.06 units.
    return ems * font.pointSize * unitsW_ / paperW_;
  }

  double textHeight(const Font& font) override {
    // The absolute value keeps the height positive under a negative page height: 12 pt on a
    // portrait page of -297 units gives about 4.23.
    return font.pointSize * std::abs(unitsH_) / paperH_;
  }

  void line(double x1, double y1, double x2, double y2, double widthPx, Rgb color) override {
    printer_.record(QStringLiteral("line %1,%2-%3,%4 %5px")
                        .arg(formatNumber(x1), formatNumber(y1), formatNumber(x2),
                             formatNumber(y2), formatNumber(widthPx)) +
                    colorSuffix(color));
  }

  void dashedLine(double x1, double y1, double x2, double y2, double widthPx, Rgb color) override {
    printer_.record(QStringLiteral("dashedLine %1,%2-%3,%4 %5px")
                        .arg(formatNumber(x1), formatNumber(y1), formatNumber(x2),
                             formatNumber(y2), formatNumber(widthPx)) +
                    colorSuffix(color));
  }

  void box(double x, double y, double w, double h, double widthPx, Rgb color) override {
    printer_.record(QStringLiteral("box %1,%2 %3x%4 %5px")
                        .arg(formatNumber(x), formatNumber(y), formatNumber(w), formatNumber(h),
                             formatNumber(widthPx)) +
                    colorSuffix(color));
  }

  void fillBox(double x, double y, double w, double h, Rgb color) override {
    printer_.record(QStringLiteral("fillBox %1,%2 %3x%4 %5")
                        .arg(formatNumber(x), formatNumber(y), formatNumber(w), formatNumber(h),
                             describeColor(color)));
  }

  void circle(double cx, double cy, double r, double widthPx, Rgb color) override {
    printer_.record(QStringLiteral("circle %1,%2 r%3 %4px")
                        .arg(formatNumber(cx), formatNumber(cy), formatNumber(r),
                             formatNumber(widthPx)) +
                    colorSuffix(color));
  }

  void fillCircle(double cx, double cy, double r, Rgb color) override {
    printer_.record(QStringLiteral("fillCircle %1,%2 r%3 %4")
                        .arg(formatNumber(cx), formatNumber(cy), formatNumber(r),
                             describeColor(color)));
  }

  void fillPie(double cx, double cy, double r, double start, double span, Rgb fill, double widthPx,
               Rgb outline) override {
    // The angles are written as start+span in the caller's own unit. The fill colour is part of
    // each line, the outline's only when it is not black.
    printer_.record(QStringLiteral("fillPie %1,%2 r%3 %4+%5 %6 %7px")
                        .arg(formatNumber(cx), formatNumber(cy), formatNumber(r), formatNumber(start),
                             formatNumber(span), describeColor(fill), formatNumber(widthPx)) +
                    colorSuffix(outline));
  }

  bool picture(double x, double y, double w, double h, const QString& imageFile) override {
    printer_.record(QStringLiteral("picture %1,%2 %3x%4 %5")
                        .arg(formatNumber(x), formatNumber(y), formatNumber(w), formatNumber(h),
                             imageFile));
    // The image file is not opened, so a missing one counts as drawn too.
    return true;
  }

  bool pictureData(double x, double y, double w, double h, const QByteArray& encoded) override {
    // Only the size of the data is recorded, so two pictures of equal length at the same place
    // give the same line.
    printer_.record(QStringLiteral("pictureData %1,%2 %3x%4 %5 bytes")
                        .arg(formatNumber(x), formatNumber(y), formatNumber(w), formatNumber(h))
                        .arg(encoded.size()));
    return true;
  }

  void newPage() override {
    // Recorded before the page changes, so the entry is the last line of the page being left and
    // not the first of the new one.
    printer_.record(QStringLiteral("newPage"));
    printer_.startPage();
  }

 private:
  RecordingPrinter& printer_;
  double paperW_, paperH_;
  double unitsW_, unitsH_;
};

}  // namespace

// Twelve significant digits hide rounding noise, so 0.1 + 0.2 is written as 0.3, and whole numbers
// carry no decimal point.
QString formatNumber(double v) { return QString::number(v, 'g', 12); }

QString describeFont(const Font& font) {
  // The styles follow in a fixed order, so equal fonts give equal text, such as "default 10.5pt
  // bold".
  QString out = font.family.isEmpty() ? QStringLiteral("default") : font.family;
  out += QLatin1Char(' ') + formatNumber(font.pointSize) + QStringLiteral("pt");
  if (font.bold) out += QStringLiteral(" bold");
  if (font.italic) out += QStringLiteral(" italic");
  if (font.underline) out += QStringLiteral(" underline");
  return out;
}

QString describeColor(Rgb color) {
  // Each part is cut to eight bits and padded to two digits: 255, 0, 10 becomes #ff000a.
  return QStringLiteral("#%1%2%3")
      .arg(color.r & 0xFF, 2, 16, QLatin1Char('0'))
      .arg(color.g & 0xFF, 2, 16, QLatin1Char('0'))
      .arg(color.b & 0xFF, 2, 16, QLatin1Char('0'));
}

std::unique_ptr<PrintSurface> RecordingPrinter::begin(Orientation o, const QString& name) {
  ++jobs;
  orientation = o;
  documentName = name;
  // A title set beforehand serves one job and is then cleared, even if that job is cancelled or
  // fails to start.
  fileTitle = nextFileTitle_.isEmpty() ? name : nextFileTitle_;
  nextFileTitle_.clear();
  // The pages belong to the latest job only, while the log is not cleared here and runs on over
  // several jobs.
  pages.clear();
  ended = false;
  aborted = false;
  failed_ = false;
  log << QStringLiteral("begin %1 \"%2\"")
             .arg(o == Orientation::Landscape ? QStringLiteral("Landscape")
                                              : QStringLiteral("Portrait"),
                  name);
  switch (outcome_) {
    // Cancelling returns no surface, as a failed start does, but leaves the failure flag off, so
    // the two can be told apart.
    case Outcome::Cancel:
      log << QStringLiteral("cancelled");
      return nullptr;
    case Outcome::FailToStart:
      failed_ = true;
      log << QStringLiteral("failed to start");
      return nullptr;
    case Outcome::FailWhileDrawing:
      // The job still gets a surface and its drawing is recorded; the flag set here makes the end
      // report failure.
      failed_ = true;
      break;
    case Outcome::Print:
    case Outcome::FailAtEnd:
      break;
  }
  active_ = true;
  // The first page must exist before anything is drawn, since lines are added to the last page.
  pages.emplace_back();
  return std::make_unique<RecordingSurface>(*this, o);
}

bool RecordingPrinter::end() {
  log << QStringLiteral("end");
  // Remembered before it is cleared, so ending a job twice, or after an abort, returns false.
  const bool wasActive = active_;
  active_ = false;
  if (!wasActive || failed_ || outcome_ == Outcome::FailAtEnd) {
    failed_ = true;
    return false;
  }
  ended = true;
  return true;
}

void RecordingPrinter::abort() {
  log << QStringLiteral("abort");
  // The pages recorded so far stay readable, but later drawing no longer reaches them.
  active_ = false;
  aborted = true;
}

void RecordingPrinter::record(const QString& line) {
  log << line;
  // Drawing outside an active job still shows in the log, though on no page.
  if (active_ && !pages.empty()) pages.back() << line;
}

void RecordingPrinter::startPage() {
  // Without an active job no page is added, so the page count stays that of the finished job.
  if (active_) pages.emplace_back();
}

}  // namespace kotori::ui
