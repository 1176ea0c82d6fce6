/*
 * Shows a store's sales totals for one month in two grids, prints them and exports them as CSV.
 * The typed and stepped year and month go through boxes_, and when it reports a move, monthMoved
 * passes the month on to the shared state and reloads. loadMonth builds the totals twice from one
 * reading, for the screen and print and for the CSV. The department list and the supplier classes
 * are read once, at opening, and must be ready before a store is selected, since the selection
 * loads the month. When the department list cannot be used, open does not show the window.
 */
#include "daily/gui/salestotalswindow.h"

#include "ui/qt/digitbox.h"
#include "masters/damagedfile.h"
#include "ui/qt/uifonts.h"
#include "files/deptlist.h"
#include "files/textutil.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/stepper.h"
#include "ui/qt/windowparts.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kotori::daily {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

SalesTotalsWindow::SalesTotalsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs) {
  buildWindow();
  ui::noDefaultButton(this);

  // On a child machine the list shows the one department it serves.
  combo1_->setEnabled(!shared_.isChildMachine);

  // Today's month, whatever month other windows worked on last.
  const QDate today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  // The working month is shared, so opening this window moves it to today's month for whatever
  // else reads it.
  shared_.workYear = today.year();
  shared_.workMonth = today.month();
  boxes_.open(shared_.workYear, shared_.workMonth);
  showBoxes();
  // Until a store is chosen the grids stay empty.
  totals_.year = boxes_.year();
  // The empty totals carry the month as well, so a print or export before a store is chosen still
  // has one.
  totals_.month = boxes_.month();
  csvTotals_ = totals_;
  fillSalesGrids(totals_, grid1_, grid2_);
  fitHeadings();

  // The stores as the department file lists them now.
  if (!masters::readDepartmentList(shared_.folder, depts_, dialogs_).usable()) {
    // open reads this flag after construction and skips exec. The message has been shown by then,
    // and the store list stays empty.
    usable_ = false;
    dialogs_.message(kNoStoreYet);
    return;
  }
  // The suppliers as their file lists them now; when it cannot be read, the
  // list the program holds, and the file is named.
  files::SupplierList suppliers;
  const files::ReadResult read = files::readSuppliers(shared_.folder, suppliers);
  // Made once for the life of the window; each loadMonth sorts by these classes. Only a failed
  // read is reported below, while a list unusable for another reason is replaced without a
  // message.
  classes_ = SupplierClasses(read.usable() ? suppliers : shared_.suppliers);
  if (read.status == files::ReadResult::Status::Failed)
    dialogs_.message(kSuppliersDamaged.arg(QDir::toNativeSeparators(shared_.folder.rootFile(QStringLiteral("siire.dat")))),
                     {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);

  // Filling the empty list selects its first entry and fires the signal, which would load that
  // store needlessly. Going back to -1 also makes sure that selecting index 0 below counts as a
  // change and loads.
  filling_ = true;
  combo1_->addItems(depts_.names);
  combo1_->setCurrentIndex(-1);
  filling_ = false;
  // This also works on a child machine: a disabled combo box refuses the user, not a selection
  // made by the program.
  if (depts_.contains(shared_.currentDept)) combo1_->setCurrentIndex(shared_.currentDept);
}

SalesTotalsWindow::~SalesTotalsWindow() = default;

// The constructor already shows its messages and loads the month, so exec only has to run the
// finished window.
void SalesTotalsWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  SalesTotalsWindow w(shared, dialogs, parent);
  if (w.usable()) w.exec();
}

void SalesTotalsWindow::buildWindow() {
  setObjectName(QStringLiteral("frmUitiran"));
  setWindowTitle(QStringLiteral("売上集計"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(ui::gothicFont(9));
  setFixedSize(px(15240), px(10380));

  txy_ = new QLineEdit(this);
  txy_->setObjectName(QStringLiteral("txy"));
  ui::qt::startDigitsOnly(txy_);
  txy_->setGeometry(px(840), px(240), px(675), px(315));
  vsy_ = new ui::Stepper(this);
  vsy_->setObjectName(QStringLiteral("VSy"));
  vsy_->setGeometry(px(1515), px(240), px(255), px(315));
  ui::placedLabel(this, QStringLiteral("年"), 1770, 300);
  txm_ = new QLineEdit(this);
  txm_->setObjectName(QStringLiteral("txm"));
  ui::qt::startDigitsOnly(txm_);
  txm_->setGeometry(px(2160), px(240), px(675), px(315));
  vsm_ = new ui::Stepper(this);
  vsm_->setObjectName(QStringLiteral("VSm"));
  vsm_->setGeometry(px(2835), px(240), px(195), px(315));
  ui::placedLabel(this, QStringLiteral("月分"), 3030, 300);
  ui::placedLabel(this, QStringLiteral("店名"), 3900, 0);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(px(3660), px(240), px(2800), px(315));

  auto* print = new QPushButton(QStringLiteral("印刷"), this);
  print->setObjectName(QStringLiteral("Command2"));
  print->setGeometry(px(9420), px(120), px(1455), px(435));
  auto* csv = new QPushButton(QStringLiteral("CSVファイル"), this);
  csv->setObjectName(QStringLiteral("Command3"));
  csv->setGeometry(px(11040), px(120), px(1455), px(435));
  auto* back = new QPushButton(QStringLiteral("戻る"), this);
  back->setObjectName(QStringLiteral("Command1"));
  back->setGeometry(px(13740), px(90), px(1335), px(465));

  grid1View_ = new ui::qt::GridWidget(this);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  // Grid1 ends at 600 + 7300 = 7900 twips, 50 above Grid2. Grid2 ends at 7950 + 2130 = 10080, 60
  // above the note, so a taller grid needs the ones below it moved.
  grid1View_->setGeometry(px(120), px(600), px(15000), px(7300));
  grid1View_->setModel(&grid1_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid1View_->setShowCurrentCell(false);
  grid2View_ = new ui::qt::GridWidget(this);
  grid2View_->setObjectName(QStringLiteral("Grid2"));
  grid2View_->setGeometry(px(150), px(7950), px(14970), px(2130));
  grid2View_->setModel(&grid2_);
  grid2View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid2View_->setShowCurrentCell(false);
  auto* note = ui::placedLabel(this, kSalesTotalsNote, 780, 10140);
  note->setObjectName(QStringLiteral("Label3"));
  note->setStyleSheet(QStringLiteral("color: #c0a000;"));

  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) storeChosen(i);
  });
  connect(txy_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The box is corrected before boxes_ sees the text, so both hold the same. setText does not
    // fire textEdited, so this does not run twice.
    const QString kept = typedNumberText(text);
    if (kept != text) txy_->setText(kept);
    if (boxes_.yearTyped(kept)) monthMoved();
  });
  connect(txm_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString kept = typedNumberText(text);
    if (kept != text) txm_->setText(kept);
    if (boxes_.monthTyped(kept)) monthMoved();
  });
  connect(vsy_, &ui::Stepper::stepped, this, [this](int delta) {
    if (boxes_.yearStepped(delta)) monthMoved();
  });
  connect(vsm_, &ui::Stepper::stepped, this, [this](int delta) {
    if (boxes_.monthStepped(delta)) monthMoved();
  });
  connect(print, &QPushButton::clicked, this, &SalesTotalsWindow::printTotals);
  connect(csv, &QPushButton::clicked, this, &SalesTotalsWindow::exportTotals);
  // Nothing has to be saved here, so going back simply closes the dialog.
  connect(back, &QPushButton::clicked, this, &QDialog::accept);
}

void SalesTotalsWindow::fitHeadings() {
  grid1View_->fitHeadingTexts();
  grid2View_->fitHeadingTexts();
}

// Brings both boxes in line with boxes_. Text that already matches is left alone, because setText
// would move the cursor to the end while the user types.
void SalesTotalsWindow::showBoxes() {
  if (txy_->text() != boxes_.yearText()) txy_->setText(boxes_.yearText());
  if (txm_->text() != boxes_.monthText()) txm_->setText(boxes_.monthText());
}

// Empty while no store is selected; print and export pass that empty name on.
QString SalesTotalsWindow::storeName() const {
  const int i = combo1_->currentIndex();
  return depts_.contains(i) ? depts_.names[i] : QString();
}

void SalesTotalsWindow::chooseStore(int index) { combo1_->setCurrentIndex(index); }

// The choice stays within this window: shared_.currentDept is read at opening but not changed
// here.
void SalesTotalsWindow::storeChosen(int index) {
  if (index < 0) return;
  loadMonth();
}

// Called only when boxes_ reports a move. Without a store the month is just noted, and the next
// storeChosen loads it from boxes_. The boxes are refreshed last so that they show the year and
// month boxes_ settled on.
void SalesTotalsWindow::monthMoved() {
  shared_.workYear = boxes_.year();
  shared_.workMonth = boxes_.month();
  if (combo1_->currentIndex() >= 0) loadMonth();
  showBoxes();
}

// Expects a selected store. Both totals are replaced together, so that print and CSV cannot come
// from different months.
void SalesTotalsWindow::loadMonth() {
  ui::WaitCursor wait;
  const QString store = storeName();
  setWindowTitle(store + kSalesTotalsCaptionTail);
  files::DailyReportMonth month;
  const files::MonthFileLoad load =
      files::loadDailyReportMonth(shared_.folder, store, boxes_.year(), boxes_.month(), month);
  ++monthLoads_;
  totals_ = buildSalesTotals(boxes_.year(), boxes_.month(), month, classes_);
  csvTotals_ = buildSalesTotals(boxes_.year(), boxes_.month(), month, classes_, FigureUse::File);
  // Hidden until the new figures are in and the headings fit, so no half-filled grid is seen.
  grid1View_->hide();
  grid2View_->hide();
  fillSalesGrids(totals_, grid1_, grid2_);
  fitHeadings();
  grid1View_->show();
  grid2View_->show();
  // The window writes nothing, so a damaged month stays as it is; it is
  // named so that zeros are not taken for the store's figures.
  if (load.damaged())
    dialogs_.message(load.damageMessage(), {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

// Prints the totals in their screen form, as the grids show them.
void SalesTotalsWindow::printTotals() { printSalesTotals(dialogs_, printer(), totals_, storeName()); }

// Takes the totals built for files, not the texts of the grids.
void SalesTotalsWindow::exportTotals() {
  ui::WaitCursor wait;
  ui::exportCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), salesTotalsCsv(csvTotals_, storeName()));
}

}  // namespace kotori::daily
