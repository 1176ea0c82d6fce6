/*
 * Shows the vouchers of one closing-day month in two read-only grids and hands the same result to
 * the printer or a CSV file. Everything passes through refresh, which combines month, closing day
 * and list filters into result_ and refills both grid models from it. Changing a list, moving the
 * month and 再計算 lead there, while editing the closing day changes closing_ alone and waits for the
 * next refresh. Printing and export reuse result_ and compute nothing anew.
 */
#include "books/gui/monthlyexpensewindow.h"

#include "ui/qt/digitbox.h"
#include "ui/qt/backcolour.h"
#include "ui/qt/uifonts.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/stepper.h"
#include "ui/qt/windowparts.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace kotori::books::gui {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

// Geometry is given in twips relative to the parent, so a button inside a frame counts from the
// frame's corner and not the window's.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height, bool yellow = false) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(px(left), px(top), px(width), px(height));
  if (yellow) b->setStyleSheet(QStringLiteral("background: #ffff00;"));
  return b;
}

}  // namespace

// The department is copied into store_ here, so the window stays with the store it was opened on
// even if shared.currentDept changes later.
MonthlyExpenseWindow::MonthlyExpenseWindow(files::SharedState& shared, ui::Dialogs& dialogs, int purchaseClosingDay,
                                           QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), store_(shared.currentDept), closing_(purchaseClosingDay) {
  // Must come first: it creates the lists that fill() loads and the closing-day box that
  // showClosingText writes to.
  buildWindow();
  ui::noDefaultButton(this);
  boxes_.fill(shared_, store_);
  // Connected only after the lists are filled, as a change signalled during the filling would run
  // refresh while year_ and month_ are still 0.
  connect(&boxes_, &SummaryFilterBoxes::changed, this, &MonthlyExpenseWindow::refresh);
  showClosingText();
  // Today's month, whatever month the voucher book shows.
  const QDate today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  year_ = today.year();
  month_ = today.month();
  stepMonth(year_, month_, 0);
  refresh();
}

MonthlyExpenseWindow::~MonthlyExpenseWindow() = default;

// exec returns once the dialog is closed, so the local window, which holds shared and dialogs by
// reference, does not outlive the call.
void MonthlyExpenseWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, int purchaseClosingDay,
                                QWidget* parent) {
  MonthlyExpenseWindow w(shared, dialogs, purchaseClosingDay, parent);
  w.exec();
}

// Creates the widgets at fixed places and connects them, but loads no data; the constructor does
// that afterwards. Later code relies on the pointers set here, among them caption_ and
// closingEdit_.
void MonthlyExpenseWindow::buildWindow() {
  setObjectName(QStringLiteral("frmGHJ2"));
  setWindowTitle(monthlytexts::kCaption);
  // Belongs before the window is shown, because changing the flags of a visible widget hides it.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  ui::paintBackColour(this, QColor(0xc0, 0x00, 0x00));
  QFont f = ui::gothicFont(9);
  f.setBold(true);
  setFont(f);
  setFixedSize(px(14835), px(10440));

  ui::placedLabel(this, QStringLiteral("種別"), 300, 420);
  boxes_.addList(SummaryFilterBoxes::KindList, this, 60, 720);
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setGeometry(px(2040), px(120), px(5895), px(1095));
  ui::placedLabel(frame1, QStringLiteral("どこから"), 480, 180);
  boxes_.addList(SummaryFilterBoxes::FromList, frame1, 120, 480);
  ui::placedLabel(frame1, QStringLiteral("どこへ"), 2460, 180);
  boxes_.addList(SummaryFilterBoxes::ToList, frame1, 2160, 480);
  boxes_.addMatchOption(0, frame1, 4260, 300, 1275);
  boxes_.addMatchOption(1, frame1, 4260, 720, 1515);
  ui::placedLabel(this, QStringLiteral("勘定科目"), 8280, 420);
  boxes_.addList(SummaryFilterBoxes::TitleList, this, 8040, 720);
  ui::placedLabel(this, QStringLiteral("補助科目"), 10380, 420);
  boxes_.addList(SummaryFilterBoxes::SubAccountList, this, 10080, 720);

  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("Label2"));
  caption_->setGeometry(px(11760), px(60), px(2355), px(315));
  auto* prev = button(this, "Command1", QStringLiteral("前の月"), 12540, 420, 1275, 315, true);
  connect(prev, &QPushButton::clicked, this, &MonthlyExpenseWindow::previousMonth);
  auto* next = button(this, "Command2", QStringLiteral("次の月"), 12540, 840, 1275, 315, true);
  connect(next, &QPushButton::clicked, this, &MonthlyExpenseWindow::nextMonth);

  grid1View_ = new ui::qt::GridWidget(this);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setGeometry(px(180), px(1320), px(13455), px(7395));
  grid1View_->setModel(&grid1_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid1View_->setShowCurrentCell(false);
  grid2View_ = new ui::qt::GridWidget(this);
  grid2View_->setObjectName(QStringLiteral("Grid2"));
  grid2View_->setGeometry(px(180), px(8700), px(13455), px(915));
  grid2View_->setModel(&grid2_);
  grid2View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid2View_->setShowCurrentCell(false);

  auto* frame4 = new QGroupBox(QStringLiteral("締め日"), this);
  frame4->setObjectName(QStringLiteral("Frame4_0"));
  frame4->setGeometry(px(600), px(9660), px(3075), px(675));
  closingEdit_ = new QLineEdit(frame4);
  closingEdit_->setObjectName(QStringLiteral("Text4_0"));
  ui::qt::startDigitsOnly(closingEdit_);
  closingEdit_->setGeometry(px(240), px(240), px(855), px(315));
  // textEdited reports only what the user types, so the setText in showClosingText does not lead
  // back into typeClosingDay.
  connect(closingEdit_, &QLineEdit::textEdited, this, &MonthlyExpenseWindow::typeClosingDay);
  closingSpinner_ = new ui::Stepper(frame4);
  closingSpinner_->setObjectName(QStringLiteral("VScroll3_0"));
  closingSpinner_->setGeometry(px(1080), px(240), px(195), px(315));
  connect(closingSpinner_, &ui::Stepper::stepped, this, &MonthlyExpenseWindow::stepClosingDay);
  ui::placedLabel(frame4, QStringLiteral("日"), 1320, 300);
  auto* recompute = button(frame4, "Command4", QStringLiteral("再計算"), 1920, 240, 915, 375);
  connect(recompute, &QPushButton::clicked, this, &MonthlyExpenseWindow::refresh);

  auto* csv = button(this, "Command6", QStringLiteral("CSVファイル"), 9060, 9840, 1365, 345, true);
  connect(csv, &QPushButton::clicked, this, &MonthlyExpenseWindow::exportCsv);
  auto* print = button(this, "Command5", QStringLiteral("印刷"), 10800, 9840, 1275, 315, true);
  connect(print, &QPushButton::clicked, this, &MonthlyExpenseWindow::printSummary);
  auto* back = button(this, "Command3", QStringLiteral("戻る"), 13440, 9780, 975, 435);
  connect(back, &QPushButton::clicked, this, &MonthlyExpenseWindow::reject);
}

QString MonthlyExpenseWindow::periodCaption() const { return caption_->text(); }

// refresh reads year_ and month_, so the step has to be taken first.
void MonthlyExpenseWindow::moveMonth(int delta) {
  stepMonth(year_, month_, delta);
  refresh();
}

void MonthlyExpenseWindow::previousMonth() { moveMonth(-1); }
void MonthlyExpenseWindow::nextMonth() { moveMonth(1); }

// The typed text goes to closing_, and what closing_ then holds is written back. The box thus ends
// up with the text closing_ accepts, whatever was typed.
void MonthlyExpenseWindow::typeClosingDay(const QString& text) {
  closing_.typed(text);
  showClosingText();
}

void MonthlyExpenseWindow::stepClosingDay(int delta) {
  closing_.stepped(delta);
  showClosingText();
}

// Equal text returns at once and leaves cursor and selection alone. Otherwise setText would send
// the cursor to the end, so the old position is restored, capped at the new length: cursor 2 with
// a new text of one character becomes 1.
void MonthlyExpenseWindow::showClosingText() {
  // The new day counts from the next refresh (再計算, a list, a month move).
  if (closingEdit_->text() == closing_.text()) return;
  const int cursor = closingEdit_->cursorPosition();
  closingEdit_->setText(closing_.text());
  closingEdit_->setCursorPosition(std::min(cursor, int(closing_.text().size())));
}

// Caption and summary take the closing day from closing_ in the same pass, so the period named
// always fits the rows. result_ is kept as a member because printing and export read it later. An
// empty message opens no dialog; namedDamaged_ is handed in so that files already named while the
// window is open are remembered between refreshes.
void MonthlyExpenseWindow::refresh() {
  ui::WaitCursor wait;
  caption_->setText(closingMonthCaption(year_, month_, closing_.closingDay()));
  result_ = summarizeClosingMonth(shared_, store_, year_, month_, closing_.closingDay(), boxes_.filters());
  fillMonthlyGrids(result_, grid1_, grid2_);
  const QString message = result_.summary.message(namedDamaged_);
  if (!message.isEmpty()) dialogs_.message(message, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

// Override cursors form a stack and each restore takes off one, hence the loop. If the opener
// restores its own cursor afterwards, Qt finds the stack empty and does nothing.
void MonthlyExpenseWindow::showEvent(QShowEvent* event) {
  // The voucher book shows the hourglass while it opens this window; the
  // window itself starts with the normal pointer.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  QDialog::showEvent(event);
}

// Prints the result of the last refresh. A closing day edited since then is not in it until 再計算 or
// another refresh.
void MonthlyExpenseWindow::printSummary() { printMonthlyExpense(dialogs_, printer(), result_); }

// Like the print, this writes result_ as last computed; the shared data folder only determines
// where the export flow starts.
void MonthlyExpenseWindow::exportCsv() {
  ui::WaitCursor wait;
  exportMonthlyCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), result_);
}

}  // namespace kotori::books::gui
