#pragma once
// A Printer that records, for tests. Every call becomes one readable line:
//   begin Landscape "日報"
//   units 2100x2970
//   origin 70,0
//   text 100,200 "合計" MS 明朝 10pt bold
//   line 0,0-100,0 1px
//   dashedLine 0,0-100,0 1px
//   box 10,20 30x40 1px
//   fillBox 10,20 30x40 #ff0000
//   circle 50,50 r10 1px
//   fillCircle 50,50 r10 #000000
//   fillPie 50,50 r10 0+1.5 #0000ff 1px   (start+span in radians; outline colour appended)
//   picture 0,0 100x100 photo.jpg
//   pictureData 0,0 100x100 1234 bytes
//   newPage
//   end / abort
// Colours other than black are appended as #rrggbb. The drawing lines are
// also kept page by page. It can act out a cancelled printer dialog and
// failures.
//
// Text sizes are estimated on an A4 sheet (printable area = the whole
// sheet): a character is one em wide (half an em for ASCII, the yen sign and
// half-width katakana, as in the monospaced print face) and a line one em
// high, em = the point size.
#include "ui/print.h"

#include <QStringList>
#include <vector>

namespace kotori::ui {

class RecordingPrinter : public Printer {
 public:
  enum class Outcome {
    Print,             // everything works
    Cancel,            // the user cancels the printer dialog
    FailToStart,       // the document cannot be started after the dialog
    FailWhileDrawing,  // the printer fails as soon as drawing starts
    FailAtEnd,         // end() fails
  };

  // What the following jobs do.
  void simulate(Outcome outcome) { outcome_ = outcome; }

  std::unique_ptr<PrintSurface> begin(Orientation orientation, const QString& documentName) override;
  bool end() override;
  void abort() override;
  bool failed() const override { return failed_; }
  void setFileTitle(const QString& title) override { nextFileTitle_ = title; }

  // Every line, all jobs, in order.
  QStringList log;
  // The drawing lines of the last job, one list per page.
  std::vector<QStringList> pages;
  int pageCount() const { return int(pages.size()); }
  // The jobs begun (including cancelled ones).
  int jobs = 0;
  Orientation orientation = Orientation::Portrait;
  QString documentName;
  QString fileTitle;  // of the last job: what a PDF of it would be named after
  bool ended = false;    // the last job was ended successfully
  bool aborted = false;  // the last job was aborted

  // Used by the surface.
  void record(const QString& line);
  void startPage();

 private:
  Outcome outcome_ = Outcome::Print;
  QString nextFileTitle_;
  bool failed_ = false;
  bool active_ = false;
};

// How the recorder writes numbers, fonts and colours.
QString formatNumber(double v);
QString describeFont(const Font& font);
QString describeColor(Rgb color);

}  // namespace kotori::ui
