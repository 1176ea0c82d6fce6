/*
 * Edits the tax periods, the tax rounding and the sales rule directly in shared_.options, so the
 * window holds no copy of its own. Buttons and lists change that memory at once; the file follows
 * only when OK or 適用 calls writeChanged. Leaving through reject reads the file back over the
 * memory, which makes the last written state, not the state at opening, the one returned to.
 * prepare has to run before the window is shown, since the constructor leaves the choices and the
 * period list empty.
 */
#include "masters/gui/optionswindow.h"
#include "ui/qt/digitbox.h"
#include "ui/closeunsaved.h"

#include "masters/ruletexts.h"
#include "masters/taxrates.h"
#include "ui/qt/dateentrywidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kotori::masters {

OptionsWindow::OptionsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(taxtexts::kCaption);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));

  // 消費税.
  auto* taxPage = new QWidget(tabs_);
  auto* rateFrame = new QGroupBox(QStringLiteral("消費税率"), taxPage);
  ui::DateEntryWidget::Options dateOptions;
  dateOptions.weekdayLabel = false;
  date_ = new ui::DateEntryWidget(ui::DateEntryGroup::Boxes::YearMonthDay, dateOptions, rateFrame);
  rate_ = new QLineEdit(rateFrame);
  rate_->setObjectName(QStringLiteral("Text1"));
  ui::qt::startDigitsOnly(rate_);
  rate_->setFixedWidth(48);
  rate_->setAlignment(Qt::AlignRight);
  add_ = new QPushButton(QStringLiteral("追加"), rateFrame);
  add_->setObjectName(QStringLiteral("Command1"));
  list1_ = new QListWidget(rateFrame);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setMinimumHeight(140);
  delete_ = new QPushButton(QStringLiteral("削除"), rateFrame);
  delete_->setObjectName(QStringLiteral("Command2"));
  auto* rateRow = new QHBoxLayout;
  rateRow->addWidget(new QLabel(QStringLiteral("税率"), rateFrame));
  rateRow->addWidget(rate_);
  rateRow->addWidget(new QLabel(QStringLiteral("％"), rateFrame));
  rateRow->addStretch();
  rateRow->addWidget(add_);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(list1_, 1);
  auto* deleteColumn = new QVBoxLayout;
  deleteColumn->addStretch();
  deleteColumn->addWidget(delete_);
  listRow->addLayout(deleteColumn);
  auto* rateLayout = new QVBoxLayout(rateFrame);
  rateLayout->addWidget(date_);
  rateLayout->addLayout(rateRow);
  rateLayout->addLayout(listRow);

  auto* roundFrame = new QGroupBox(QStringLiteral("消費税小数点以下"), taxPage);
  auto* roundLayout = new QHBoxLayout(roundFrame);
  auto* roundGroup = new QButtonGroup(this);
  const QString roundNames[] = {QStringLiteral("切り捨て"), QStringLiteral("切り上げ")};
  for (int i = 0; i < 2; ++i) {
    rounding_[std::size_t(i)] = new QRadioButton(roundNames[i], roundFrame);
    rounding_[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    roundGroup->addButton(rounding_[std::size_t(i)], i);
    roundLayout->addWidget(rounding_[std::size_t(i)]);
    // The loop index is both the button's id and the stored value: 0 for 切り捨て, 1 for 切り上げ. clicked
    // comes from the user and not from setChecked, so showing the options in prepare does not
    // change them.
    connect(rounding_[std::size_t(i)], &QRadioButton::clicked, this,
            [this, i] { shared_.options.taxRounding = std::int16_t(i); });
  }
  roundLayout->addStretch();
  auto* taxLayout = new QVBoxLayout(taxPage);
  taxLayout->addWidget(rateFrame, 1);
  taxLayout->addWidget(roundFrame);
  tabs_->addTab(taxPage, QStringLiteral("消費税"));

  // 売掛金の処理.
  auto* salesPage = new QWidget(tabs_);
  auto* salesLayout = new QVBoxLayout(salesPage);
  auto* salesGroup = new QButtonGroup(this);
  const QString salesNames[] = {QStringLiteral("掛売り発生時に売上として処理する"),
                                QStringLiteral("集金時に売上として処理する")};
  for (int i = 0; i < 2; ++i) {
    sales_[std::size_t(i)] = new QRadioButton(salesNames[i], salesPage);
    sales_[std::size_t(i)]->setObjectName(QStringLiteral("Option2_%1").arg(i));
    salesGroup->addButton(sales_[std::size_t(i)], i);
    salesLayout->addWidget(sales_[std::size_t(i)]);
    // As with the rounding, the index is the stored value: 0 counts the sale when it is made on
    // credit, 1 when the money is collected.
    connect(sales_[std::size_t(i)], &QRadioButton::clicked, this,
            [this, i] { shared_.options.salesRecognition = std::int16_t(i); });
  }
  salesLayout->addStretch();
  tabs_->addTab(salesPage, QStringLiteral("売掛金の処理"));

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  apply_ = new QPushButton(QStringLiteral("適用(&A)"), this);
  apply_->setObjectName(QStringLiteral("cmdApply"));
  // Buttons in a dialog are auto-default in Qt; without this, Enter in a field could close the
  // window or write the file through one of these three.
  for (QPushButton* b : {ok_, cancel_, apply_}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(apply_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(buttons);

  // Ctrl+Tab and Ctrl+Shift+Tab go round the tabs wherever the focus is.
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
  connect(next, &QShortcut::activated, this,
          [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count()); });
  // Qt reports Tab with Shift as Key_Backtab, so the sequence has to name that key.
  auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
  // Adding the count before subtracting keeps the value from going negative: with two tabs, tab 0
  // gives (0 + 2 - 1) % 2 = 1.
  connect(previous, &QShortcut::activated, this,
          [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + tabs_->count() - 1) % tabs_->count()); });

  connect(add_, &QPushButton::clicked, this, &OptionsWindow::addPeriod);
  connect(delete_, &QPushButton::clicked, this, &OptionsWindow::deletePeriod);
  connect(list1_, &QListWidget::itemClicked, this, [this] { delete_->setEnabled(true); });
  // A successful write closes the window with the options as they are. After a failed one, closing
  // without saving goes through reject, so memory returns to what the file holds if it can be
  // read; otherwise the window stays open and the changes remain.
  connect(ok_, &QPushButton::clicked, this, [this] {
    const std::optional<QString> failure = writeChanged();
    if (!failure) accept();
    else if (ui::closeWithoutSaving(dialogs_, *failure)) reject();
  });
  connect(apply_, &QPushButton::clicked, this, [this] { write(); });
  connect(cancel_, &QPushButton::clicked, this, &OptionsWindow::reject);
  adjustSize();
}

// Takes the program's own date for the entry boxes and falls back to the system clock when that
// date is not valid.
void OptionsWindow::prepare() {
  QApplication::restoreOverrideCursor();
  const QDate today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  date_->showDate(today.year(), today.month(), today.day());
  // Any value but 1 is shown as the first choice, but the stored value stays until a button is
  // clicked: a taxRounding of 2 shows 切り捨て and is still 2 in memory.
  const int rounding = shared_.options.taxRounding == 1 ? 1 : 0;
  const int sales = shared_.options.salesRecognition == 1 ? 1 : 0;
  rounding_[std::size_t(rounding)]->setChecked(true);
  sales_[std::size_t(sales)]->setChecked(true);
  fillPeriods();
  tabs_->setCurrentIndex(0);
  // No row is chosen yet; a click on a period enables the button.
  delete_->setEnabled(false);
}

void OptionsWindow::run() {
  prepare();
  exec();
}

// Adds one row for each period in stored order, so a row number is also the index into taxPeriods.
// deletePeriod relies on this.
void OptionsWindow::fillPeriods() {
  list1_->clear();
  for (const files::TaxPeriod& p : shared_.options.taxPeriods) list1_->addItem(taxPeriodLine(p));
}

// A refused entry leaves the list and the typed values alone, so the user can correct them. After
// a success the whole list is rebuilt, which keeps the rows in step with the periods wherever the
// new one went.
void OptionsWindow::addPeriod() {
  const ui::DateEntryGroup& g = date_->group();
  const TaxPeriodAdded added = addTaxPeriod(shared_.options.taxPeriods, g.year(), g.month(), g.day(), rate_->text());
  if (!added.ok) {
    dialogs_.message(added.message);
    return;
  }
  fillPeriods();
}

// The button goes off first, whatever follows, so each deletion needs a new click on a row.
void OptionsWindow::deletePeriod() {
  delete_->setEnabled(false);
  const int row = list1_->currentRow();
  // The button can still be enabled after addPeriod has rebuilt the list and dropped the
  // selection. Being current is not enough either, as Qt can make a row current without selecting
  // it, for instance when the list gets the focus.
  if (row < 0 || list1_->currentItem() == nullptr || !list1_->currentItem()->isSelected()) return;
  removeTaxPeriod(shared_.options.taxPeriods, row);
  fillPeriods();
}

// The 適用 path: a failure is only reported, and the window stays open with the changes in memory.
bool OptionsWindow::write() {
  const std::optional<QString> failure = writeChanged();
  if (!failure) return true;
  dialogs_.message(*failure, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  return false;
}

// An empty result means the file holds these options, whether or not a write was needed. Any
// comparison result other than Same leads to a write, and a failed write returns the message for
// the caller to show.
std::optional<QString> OptionsWindow::writeChanged() {
  // opt.dat is written only when it holds other options than these.
  if (files::compareStoredOptions(shared_.folder, shared_.options) == files::StoredOptions::Same) return std::nullopt;
  if (files::writeOptions(shared_.folder, shared_.options).ok) return std::nullopt;
  return ruletexts::kFileUnwritable.arg(files::kOptionsFile.path(shared_.folder));
}

void OptionsWindow::reject() {
  // Every change since the last write is undone from the file; when it
  // cannot be read the changes stay in memory.
  files::OptionSet stored = shared_.options;
  // Reading goes into a copy, so a read that fails partway cannot leave shared_.options half
  // replaced.
  if (files::readOptions(shared_.folder, stored).ok()) shared_.options = stored;
  QDialog::reject();
}

}  // namespace kotori::masters
