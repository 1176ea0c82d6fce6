/*
 * Shows one store's month as a stack of grids and works it out again when the store, the month or
 * the wage divisor changes. These inputs all lead to showReport, which reads the month and its
 * labour costs, builds the report once for the screen and once for the CSV, and has fillGrids copy
 * the first into the grids. The divisor is kept in the shared options, so it takes effect before
 * it is saved. Closing runs through done, which finishes a pending divisor entry before
 * saveOptions decides whether to write.
 */
#include "daily/gui/monthlyreportwindow.h"
#include "ui/qt/digitbox.h"
#include "ui/closeunsaved.h"

#include "ui/qt/uifonts.h"
#include "daily/daysheet.h"
#include "files/options.h"
#include "files/textutil.h"
#include "pay/daylabourcost.h"
#include "pay/payrollsource.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/windowparts.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kotori::daily {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

// The window's grid numbers in screen order with the rows each shows at
// most; the grids stand one under the other, each as tall as its rows.
struct GridPlace {
  int number, rows;
};
// The place in this table is also the index into the rows from monthlyReportScreenRows, while
// number is the index into grids_ and views_. Reordering one without the other puts figures in the
// wrong grid.
constexpr std::array<GridPlace, kReportGrids> kPlaces = {{
    {0, 11}, {3, 2}, {1, 10}, {4, 2}, {2, 11}, {5, 2}, {6, 2},
}};
constexpr int kRowTwips = 225;       // 15 pixels
constexpr int kFirstColumnTwips = 900;
// 900 + 16 x 850 = 14500 twips, which fits into the 14655 of the grid. A wider column would be cut
// off, since the scroll bars are switched off.
constexpr int kColumnTwips = 850;    // 16 figure columns within the grid's width
constexpr int kGridTwips = 14655;

const QString kCaption = QStringLiteral("月報 ");
const QString kOptionsNotWritten = QStringLiteral("次のファイルを書き込めませんでした。\n%1");
const QString kOptionsDamaged =
    QStringLiteral("次のファイルが壊れているため読めません。月給日割り日数は保存せず、ファイルはそのままにします。\n%1");

}  // namespace

// The order matters: the controls, the empty report, the month and the divisor must be in place
// before the last line selects a store, because that selection already loads and shows a report.
MonthlyReportWindow::MonthlyReportWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock,
                                         QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), clock_(clock) {
  buildWindow();
  ui::noDefaultButton(this);

  // Adding items to an empty combo box selects the first one and fires currentIndexChanged.
  // Without the flag, storeChosen would overwrite currentDept with 0 before the last line of the
  // constructor reads it.
  filling_ = true;
  combo1_->addItems(shared_.depts.names);
  combo1_->setCurrentIndex(-1);
  filling_ = false;
  report_ = emptyMonthlyReport(shared_.options.reportItemNames);
  csvReport_ = report_;
  fillGrids();

  const QDate today = clock_.now().date();
  year_ = today.year();
  month_ = today.month();
  showMonthLabel(true);
  text9_->setText(QString::number(shared_.options.wageDivisorDays));
  // The value saveOptions compares with to tell whether anything has to be written.
  openingDivisor_ = shared_.options.wageDivisorDays;

  // Goes through the signal to storeChosen and showReport. When currentDept is not in the list, no
  // store is selected and the grids keep the empty report.
  if (shared_.depts.contains(shared_.currentDept)) combo1_->setCurrentIndex(shared_.currentDept);
}

MonthlyReportWindow::~MonthlyReportWindow() = default;

void MonthlyReportWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock,
                               QWidget* parent) {
  MonthlyReportWindow w(shared, dialogs, clock, parent);
  w.exec();
}

void MonthlyReportWindow::buildWindow() {
  setObjectName(QStringLiteral("frmGeppou"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(ui::gothicFont(8));
  const QFont buttons = ui::gothicFont(11.25, true);

  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(px(300), px(120), px(2200), px(315));
  auto* before = new QPushButton(QStringLiteral("前の月"), this);
  before->setObjectName(QStringLiteral("Command1"));
  before->setFont(buttons);
  before->setGeometry(px(2640), px(60), px(1000), px(400));
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setFont(ui::gothicFont(11.25));
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
  label1_->setGeometry(px(3750), px(60), px(3750), px(400));
  auto* after = new QPushButton(QStringLiteral("次の月"), this);
  after->setObjectName(QStringLiteral("Command2"));
  after->setFont(buttons);
  after->setGeometry(px(7620), px(60), px(1000), px(400));
  auto* csv = new QPushButton(QStringLiteral("csvファイル"), this);
  csv->setObjectName(QStringLiteral("Command3"));
  csv->setFont(buttons);
  csv->setGeometry(px(9210), px(30), px(1500), px(430));
  auto* label18 = new QLabel(QStringLiteral("月給日割り日数"), this);
  label18->setObjectName(QStringLiteral("Label18"));
  label18->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label18->setGeometry(px(11310), px(120), px(2000), px(300));
  text9_ = new QLineEdit(this);
  text9_->setObjectName(QStringLiteral("Text9"));
  ui::qt::startDigitsOnly(text9_);
  text9_->setAlignment(Qt::AlignRight);
  text9_->setGeometry(px(13410), px(60), px(735), px(360));
  ui::placedLabel(this, QStringLiteral("日"), 14190, 120);

  // At 15 twips to the pixel, Grid0 starts at 32 and is 11 x 15 + 4 = 169 high, so the next grid
  // starts at 32 + 169 + 3 = 204.
  int top = px(480);
  for (const GridPlace& p : kPlaces) {
    auto* view = new ui::qt::GridWidget(this);
    view->setObjectName(QStringLiteral("Grid%1").arg(p.number));
    const int height = p.rows * px(kRowTwips) + 4;
    view->setGeometry(px(240), top, px(kGridTwips), height);
    top += height + 3;
    view->setModel(&grids_[std::size_t(p.number)]);
    view->setEditTriggers(ui::qt::GridWidget::NoEditing);
    view->setShowCurrentCell(false);
    // Each grid is as tall as its largest number of rows, so scroll bars would only cover figures.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    views_[std::size_t(p.number)] = view;
  }
  // With the present table top ends at 681, so the fixed height of 692 pixels applies. The maximum
  // matters only when kPlaces gains rows.
  resize(px(15240), std::max(px(10380), top + 8));

  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) storeChosen(i);
  });
  connect(before, &QPushButton::clicked, this, &MonthlyReportWindow::previousMonth);
  connect(after, &QPushButton::clicked, this, &MonthlyReportWindow::nextMonth);
  connect(csv, &QPushButton::clicked, this, &MonthlyReportWindow::exportReport);
  // textEdited fires for the user's typing but not for setText, so divisorTyped can correct the
  // box without calling itself.
  connect(text9_, &QLineEdit::textEdited, this, &MonthlyReportWindow::divisorTyped);
  // Closing can take the focus from the box and fire this again. While closing_ is set, done
  // handles the entry itself.
  connect(text9_, &QLineEdit::editingFinished, this, [this] {
    if (!closing_) divisorFinished();
  });
}

void MonthlyReportWindow::showMonthLabel(bool opening) {
  const QString label = reportMonthLabel(year_, month_, opening);
  label1_->setText(label);
  setWindowTitle(kCaption + label);
}

// Choosing the index already selected fires no signal and so reloads nothing.
void MonthlyReportWindow::chooseStore(int index) { combo1_->setCurrentIndex(index); }

// An index of -1 means that no store is selected; currentDept must not take it.
void MonthlyReportWindow::storeChosen(int index) {
  if (index < 0) return;
  shared_.currentDept = index;
  showReport();
}

// From January the month drops to 0 and becomes 12 of the year before. Without a store only the
// label and the title change.
void MonthlyReportWindow::previousMonth() {
  if (--month_ == 0) {
    month_ = 12;
    --year_;
  }
  showMonthLabel(false);
  if (combo1_->currentIndex() >= 0) showReport();
}

void MonthlyReportWindow::nextMonth() {
  if (++month_ == 13) {
    month_ = 1;
    ++year_;
  }
  showMonthLabel(false);
  if (combo1_->currentIndex() >= 0) showReport();
}

void MonthlyReportWindow::showReport() {
  ui::WaitCursor wait;
  const int index = combo1_->currentIndex();
  if (!shared_.depts.contains(index)) return;
  const QString store = shared_.depts.names[index];
  // Damaged files are collected along the way and named in one message after the grids are filled,
  // so the user sees what could be read behind it.
  QStringList damaged;

  // The month's daily reports, under either name; an empty month when none.
  files::DailyReportMonth month;
  const files::MonthFileLoad load = files::loadDailyReportMonth(shared_.folder, store, year_, month_, month);
  if (load.damaged()) damaged << load.damagedPath;

  // Each day's labour cost from the store's stamps of the calendar month.
  std::vector<std::int64_t> costs;
  // The month buttons set no limit to the year. Outside this range, or when the department cannot
  // be read, costs stays empty and the report is built from the daily reports alone.
  if (year_ >= 1 && year_ <= 9999) {
    const pay::PayrollDepartment dept = pay::readPayrollDepartment(shared_.folder, shared_.depts, index);
    if (dept.error.isEmpty()) {
      damaged << dept.damaged;
      const pay::TimecardPeriod attendance = pay::loadDailyMonth(shared_.folder, dept, QDate(year_, month_, 1));
      damaged << pay::damagedMonthFiles(attendance);
      // The divisor in force goes into the costs here, which is why a changed divisor needs a full
      // showReport and not just a repaint.
      costs = pay::monthLabourCosts({&dept, &attendance, shared_.options.wageDivisorDays, clock_.now()}, year_, month_);
    }
  }
  report_ = buildMonthlyReport(year_, month_, month, costs, shared_.options.reportItemNames);
  // Built from the same month and costs as report_, so screen and CSV differ only in the form of
  // the figures. Both must be renewed together.
  csvReport_ = buildMonthlyReport(year_, month_, month, costs, shared_.options.reportItemNames, FigureUse::File);
  fillGrids();
  if (!damaged.isEmpty())
    dialogs_.message(QStringLiteral("次のファイルが壊れているため読めません。読めた分で表示します。\n") +
                         damaged.join(QLatin1Char('\n')),
                     {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

// Copies report_ into the grid models. The views are hidden meanwhile and shown again once the
// headings fit.
void MonthlyReportWindow::fillGrids() {
  for (auto* v : views_) v->hide();
  const auto rows = monthlyReportScreenRows(report_);
  for (std::size_t s = 0; s < kPlaces.size(); ++s) {
    ui::GridModel& g = grids_[std::size_t(kPlaces[s].number)];
    ui::GridModel::Batch batch(g);
    // Drops the rows of the month shown before, so none of its cells can remain under the new one.
    g.setRowCount(0);
    g.setColumnCount(kReportColumns);
    g.setRowCount(int(rows[s].size()));
    // Only Grid0 carries the heading row. The other grids rely on having the same column widths to
    // line up under it.
    g.setFixedRows(kPlaces[s].number == 0 ? 1 : 0);
    g.setFixedColumns(1);
    g.setDefaultRowHeightTwips(kRowTwips);
    g.setColumnWidthTwips(0, kFirstColumnTwips);
    for (int c = 1; c < kReportColumns; ++c) g.setColumnWidthTwips(c, kColumnTwips);
    for (int c = 1; c < kReportColumns; ++c) g.setColumnAlignment(c, ui::GridAlign::Right);
    // Each row must hold kReportColumns cells; the loop reads that many without asking.
    for (int r = 0; r < int(rows[s].size()); ++r)
      for (int c = 0; c < kReportColumns; ++c) g.setText(r, c, rows[s][std::size_t(r)][std::size_t(c)]);
  }
  // Sixteen figure columns share the grid's width: a heading longer than
  // its column ("カード売上", "現金消費税", a long item name) is set smaller.
  for (auto* v : views_) v->fitHeadingTexts();
  for (auto* v : views_) v->show();
}

void MonthlyReportWindow::divisorTyped(const QString& text) {
  const QString kept = typedNumberText(text);
  // Written back only when something was removed, because setText moves the cursor to the end and
  // would disturb typing in the middle.
  if (kept != text) text9_->setText(kept);
}

// Returns true when the box holds the divisor in force, false when the entry was refused. Neither
// caller here uses the result, so a refused entry does not keep the window open.
bool MonthlyReportWindow::divisorFinished() {
  // The divisor is taken when the entry is finished, never from the digits
  // on the way. A box left as it was shown (also a stored divisor below 1)
  // asks nothing; a refused entry puts the divisor in force back.
  const QString inForce = QString::number(shared_.options.wageDivisorDays);
  if (text9_->text() == inForce) return true;
  if (const std::optional<std::int16_t> divisor = usableDivisorDays(text9_->text())) {
    text9_->setText(QString::number(*divisor));
    // The same number typed in another form, such as 025 for 25, only tidies the box and does not
    // reload the month.
    if (*divisor != shared_.options.wageDivisorDays) {
      shared_.options.wageDivisorDays = *divisor;
      if (combo1_->currentIndex() >= 0) showReport();
    }
    return true;
  }
  // Put back before the message appears: the message takes the focus, which can fire
  // editingFinished again, and that pass then finds the divisor in force and returns.
  text9_->setText(inForce);
  dialogs_.message(kDivisorRefused, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  return false;
}

void MonthlyReportWindow::exportReport() {
  ui::WaitCursor wait;
  ui::exportCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), monthlyReportCsv(csvReport_));
}

bool MonthlyReportWindow::saveOptions() {
  // Only a changed divisor is written: the options as they stand, with the
  // divisor. A damaged opt.dat is named and left alone.
  if (shared_.options.wageDivisorDays == openingDivisor_) return true;
  const QString path = shared_.folder.rootFile(QStringLiteral("opt.dat"));
  files::OptionSet onDisk;
  // Read only to learn whether the file is damaged; the contents of onDisk are not used. What is
  // written below is the whole of shared_.options.
  const files::ReadResult read = files::readOptions(shared_.folder, onDisk);
  if (read.status == files::ReadResult::Status::Failed) {
    dialogs_.message(kOptionsDamaged.arg(path), {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    // True lets the window close. The new divisor stays in force in the shared options although
    // the file keeps the old one.
    return true;
  }
  if (files::writeOptions(shared_.folder, shared_.options)) {
    // The saved divisor becomes the new basis, so another call without a change writes nothing.
    openingDivisor_ = shared_.options.wageDivisorDays;
    return true;
  }
  // はい leaves without saving (the divisor stays in force for this run);
  // いいえ stays to try again.
  return ui::closeWithoutSaving(dialogs_, kOptionsNotWritten.arg(path));
}

// Accepting, rejecting, Esc and the title bar's close button all arrive here. The divisor is
// finished first because saveOptions compares the shared options: with 25 in force and 20 just
// typed, saving first would see no change.
void MonthlyReportWindow::done(int result) {
  if (!closing_) {
    closing_ = true;
    divisorFinished();
    if (!saveOptions()) {
      // The user chose to stay, so the divisor box must react again and the next attempt to close
      // must save again.
      closing_ = false;
      return;
    }
  }
  QDialog::done(result);
}

}  // namespace kotori::daily
