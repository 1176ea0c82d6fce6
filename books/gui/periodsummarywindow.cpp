/*
 * Summarises a store's vouchers between two freely chosen dates, shows them in two read-only grids
 * and prints or exports them. The constructor builds the widgets, fills the filter lists, enters a
 * default period and runs the first refresh. refresh reads both date groups and the list filters,
 * stores the summary in result_ and refills the grid models. Print and CSV take result_ as it
 * stands, so they match the last refresh and not dates edited since.
 */
#include "books/gui/periodsummarywindow.h"

#include "ui/qt/backcolour.h"
#include "ui/qt/uifonts.h"
#include "ui/exportflow.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/windowparts.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace kotori::books::gui {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

// store_ keeps the department current at opening; later changes to shared.currentDept do not move
// this window to another store.
PeriodSummaryWindow::PeriodSummaryWindow(files::SharedState& shared, ui::Dialogs& dialogs,
                                         const files::FiscalClosing& closing, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), store_(shared.currentDept) {
  buildWindow();
  ui::noDefaultButton(this);
  boxes_.fill(shared_, store_);
  // Comes after fill(), so that loading the lists cannot start a summary before the two dates have
  // been entered.
  connect(&boxes_, &SummaryFilterBoxes::changed, this, &PeriodSummaryWindow::refresh);
  const QDate today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  // The starting period is worked out from today and the fiscal closing. A valid date in the
  // shared state stands in for the clock's.
  const SummaryPeriod p = defaultSummaryPeriod(today, closing);
  date_[1]->showDate(p.end.year, p.end.month, p.end.day);
  date_[0]->showDate(p.start.year, p.start.month, p.start.day);
  refresh();
}

PeriodSummaryWindow::~PeriodSummaryWindow() = default;

// Blocks until the dialog is closed, which keeps the references to shared and dialogs valid for
// the whole life of the window.
void PeriodSummaryWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, const files::FiscalClosing& closing,
                               QWidget* parent) {
  PeriodSummaryWindow w(shared, dialogs, closing, parent);
  w.exec();
}

// Has to run before anything else in the constructor: it creates the lists, the grids and both
// date_ entries that the following steps use.
void PeriodSummaryWindow::buildWindow() {
  setObjectName(QStringLiteral("frmYHJ"));
  setWindowTitle(summarytexts::kCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  ui::paintBackColour(this, QColor(0xc0, 0xff, 0xc0));
  QFont f = ui::gothicFont(9);
  f.setBold(true);
  setFont(f);
  setFixedSize(px(14145), px(9765));

  ui::placedLabel(this, QStringLiteral("種別"), 60, 480);
  boxes_.addList(KindList, this, 60, 720);
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setGeometry(px(2040), px(120), px(5895), px(1095));
  ui::placedLabel(frame1, QStringLiteral("どこから"), 120, 240);
  boxes_.addList(FromList, frame1, 120, 480);
  ui::placedLabel(frame1, QStringLiteral("どこへ"), 2160, 240);
  boxes_.addList(ToList, frame1, 2160, 480);
  boxes_.addMatchOption(0, frame1, 4260, 300, 1275);
  boxes_.addMatchOption(1, frame1, 4260, 720, 1515);
  ui::placedLabel(this, QStringLiteral("勘定科目"), 8040, 480);
  boxes_.addList(TitleList, this, 8040, 720);
  ui::placedLabel(this, QStringLiteral("補助科目"), 10080, 480);
  boxes_.addList(SubAccountList, this, 10080, 720);

  grid1View_ = new ui::qt::GridWidget(this);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setGeometry(px(180), px(1560), px(13455), px(5115));
  grid1View_->setModel(&grid1_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid1View_->setShowCurrentCell(false);
  grid2View_ = new ui::qt::GridWidget(this);
  grid2View_->setObjectName(QStringLiteral("Grid2"));
  grid2View_->setGeometry(px(180), px(6660), px(13455), px(915));
  grid2View_->setModel(&grid2_);
  grid2View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid2View_->setShowCurrentCell(false);

  auto* frame4 = new QGroupBox(QStringLiteral("計算期間"), this);
  frame4->setObjectName(QStringLiteral("Frame4"));
  frame4->setGeometry(px(1800), px(7680), px(7455), px(735));
  ui::DateEntryWidget::Options dateOptions;
  dateOptions.weekdayLabel = false;
  dateOptions.pageStep = 100;
  // Each date group as wide as its boxes need, so that a year shows its
  // four digits; the frame grows with them up to the buttons beside it.
  QLabel* tilde = ui::placedLabel(frame4, QStringLiteral("～"), 3060, 300);
  // Running x position in pixels, already converted, so it is not passed through px() again. It
  // starts at the frame's margin and moves past the first date group, the tilde with a gap of 4
  // pixels, and the second group.
  int left = px(120);
  for (int i = 0; i < 2; ++i) {
    auto* d = new ui::DateEntryWidget(ui::DateEntryGroup::Boxes::YearMonthDay, dateOptions, frame4);
    d->setObjectName(QStringLiteral("Date%1").arg(i));
    const int width = std::max(px(3000), d->sizeHint().width());
    d->setGeometry(left, px(200), width, px(420));
    // Index 0 is the start of the period and index 1 its end; the constructor and refresh both
    // rely on this.
    date_[std::size_t(i)] = d;
    left += width;
    if (i == 0) {
      // The tilde's first x was provisional, as the width of the date group is known only now; its
      // height in the frame is kept.
      tilde->move(left, tilde->y());
      left += tilde->sizeHint().width() + 4;
    }
  }
  auto* recompute = new QPushButton(QStringLiteral("再計算"), frame4);
  recompute->setObjectName(QStringLiteral("Command4"));
  // Takes the usual place unless the dates reach further. If px(6300) is 420 and left has come to
  // 450, the button starts at 456; with left at 400 it stays at 420.
  recompute->setGeometry(std::max(px(6300), left + 6), px(240), px(915), px(375));
  // The frame may widen to leave a margin after the button but never shrinks below the width set
  // above.
  frame4->resize(std::max(frame4->width(), recompute->geometry().right() + px(120)), frame4->height());
  connect(recompute, &QPushButton::clicked, this, &PeriodSummaryWindow::refresh);

  auto* print = new QPushButton(QStringLiteral("印刷"), this);
  print->setObjectName(QStringLiteral("Command5"));
  print->setGeometry(px(9960), px(7920), px(1275), px(315));
  print->setStyleSheet(QStringLiteral("background: #ffff00;"));
  connect(print, &QPushButton::clicked, this, &PeriodSummaryWindow::printSummary);
  auto* csv = new QPushButton(QStringLiteral("CSVファイル"), this);
  csv->setObjectName(QStringLiteral("Command1"));
  csv->setGeometry(px(9930), px(8430), px(1365), px(345));
  connect(csv, &QPushButton::clicked, this, &PeriodSummaryWindow::exportCsv);
  auto* back = new QPushButton(QStringLiteral("戻る"), this);
  back->setObjectName(QStringLiteral("Command3"));
  back->setGeometry(px(12720), px(8400), px(975), px(435));
  connect(back, &QPushButton::clicked, this, &PeriodSummaryWindow::reject);
}

// Does not call refresh itself; the grids follow through the changed signal of boxes_ that the
// constructor connected.
void PeriodSummaryWindow::choose(List which, int index) { boxes_.choose(which, index); }

void PeriodSummaryWindow::setMatchMode(MatchMode mode) { boxes_.setMatchMode(mode); }

// Editing a date starts nothing by itself: the dates are read here, when 再計算 is pressed or a
// filter changes. They are passed on as the groups give them, without a check that the start lies
// before the end. namedDamaged_ lives as long as the window, so the message can take into account
// which files were named by earlier refreshes.
void PeriodSummaryWindow::refresh() {
  ui::WaitCursor wait;
  const ui::DateEntryGroup& a = date_[0]->group();
  const ui::DateEntryGroup& b = date_[1]->group();
  const SummaryPeriod period{{a.year(), a.month(), a.day()}, {b.year(), b.month(), b.day()}};
  result_ = summarizePeriod(shared_, store_, period, boxes_.filters());
  fillSummaryGrids(result_, grid1_, grid2_);
  const QString message = result_.message(namedDamaged_);
  if (!message.isEmpty()) dialogs_.message(message, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

// Runs after the constructor's own refresh has given back its wait cursor, so the loop clears what
// the opener had set, however many layers deep.
void PeriodSummaryWindow::showEvent(QShowEvent* event) {
  // The voucher book shows the hourglass while it opens this window; the
  // window itself starts with the normal pointer.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  QDialog::showEvent(event);
}

// The books:: qualifier is needed, since the plain name would find this member function, which
// takes no arguments.
void PeriodSummaryWindow::printSummary() { books::printSummary(dialogs_, printer(), result_); }

// Exports result_ without summarising again; the wait cursor lasts until the export returns.
void PeriodSummaryWindow::exportCsv() {
  ui::WaitCursor wait;
  exportSummaryCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), result_);
}

}  // namespace kotori::books::gui
