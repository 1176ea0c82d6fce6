/*
 * Builds the modal cash book dialog and carries input and results between its widgets and one
 * CashBookSession. A new filter, account, month or typed balance goes to the session first; the
 * two grids are then refilled from the session's scan, so they follow the session and not the
 * widgets. Before the month or the account changes, leaveTyped must have stored the typed balance
 * or let the user drop it. What the session has to report is queued there and shown through
 * dialogs_ once the grids are up to date. openCashBook gathers the setup from the shared state and
 * runs the window as a local object.
 */
#include "books/gui/cashbookwindow.h"

#include "ui/qt/digitbox.h"
#include "ui/qt/uifonts.h"
#include "files/closingdays.h"
#include "ui/closeunsaved.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/windowparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kotori::books::gui {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

// The size policy keeps the width from following the longest item, so a long account name does not
// push the row of lists apart; the minimum width, given in twips, sets the room instead.
QComboBox* list(QWidget* parent, const QString& name, int widthTwips) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(false);
  c->setMinimumWidth(px(widthTwips));
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return c;
}

// Buttons in a QDialog are auto-default unless told otherwise, and Enter in the balance box could
// then press one of them.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

CashBookWindow::CashBookWindow(CashBookSetup setup, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmKG"));
  setWindowTitle(QStringLiteral("出納帳"));
  setModal(true);
  setFont(ui::gothicFont(9));

  ui::WaitCursor wait;
  session_ = std::make_unique<CashBookSession>(std::move(setup));
  // Read the setup through the session from here on: the parameter was moved from in the line
  // above.
  const CashBookSetup& s = session_->setup();

  auto* outer = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  outer->addLayout(lists);
  auto labelled = [&](const QString& label, QComboBox* box) {
    lists->addWidget(new QLabel(label, this));
    lists->addWidget(box);
  };
  account_ = list(this, QStringLiteral("Combo1_0"), 2600);
  title_ = list(this, QStringLiteral("Combo1_2"), 2000);
  subAccount_ = list(this, QStringLiteral("Combo1_3"), 2000);
  ioKind_ = list(this, QStringLiteral("Combo1_4"), 1600);
  labelled(QStringLiteral("表示会計"), account_);
  labelled(QStringLiteral("勘定科目"), title_);
  labelled(QStringLiteral("補助科目"), subAccount_);
  labelled(QStringLiteral("種別"), ioKind_);
  lists->addStretch(1);

  // Items go in the order of session_->accounts(), because the handler below passes the list
  // position straight to setAccount.
  for (const CashAccount& a : session_->accounts()) account_->addItem(a.label);
  // 全て takes position 0, which puts titles[n] at position n + 1. titleChosen and filterChanged
  // both subtract that 1 again.
  title_->addItem(QStringLiteral("全て"));
  for (const files::AccountTitle& t : s.titles.titles) title_->addItem(t.name);
  // The position itself becomes the filter's ioKind: 0 is 全て, 1 支払い, up to 4 for 銀行へ入金. Reordering
  // these texts would change what the filter selects.
  for (const char* k : {"全て", "支払い", "入金", "銀行から出金", "銀行へ入金"}) ioKind_->addItem(QString::fromUtf8(k));
  account_->setCurrentIndex(0);
  title_->setCurrentIndex(0);
  ioKind_->setCurrentIndex(0);

  auto* controls = new QHBoxLayout;
  outer->addLayout(controls);
  QPushButton* prev = button(this, QStringLiteral("Command1"), QStringLiteral("前の月"));
  QPushButton* next = button(this, QStringLiteral("Command2"), QStringLiteral("次の月"));
  controls->addWidget(prev);
  controls->addWidget(next);
  controls->addSpacing(px(400));
  controls->addWidget(new QLabel(QStringLiteral("先月残高"), this));
  opening_ = new QLineEdit(this);
  opening_->setObjectName(QStringLiteral("Text1"));
  ui::qt::startDigitsOnly(opening_);
  opening_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  opening_->setFixedWidth(px(1800));
  controls->addWidget(opening_);
  controls->addSpacing(px(400));
  receivables_ = new QCheckBox(QStringLiteral("売掛金をはずす"), this);
  receivables_->setObjectName(QStringLiteral("Check1"));
  payables_ = new QCheckBox(QStringLiteral("買掛金をはずす"), this);
  payables_->setObjectName(QStringLiteral("Check2"));
  controls->addWidget(receivables_);
  controls->addWidget(payables_);
  controls->addStretch(1);

  grid1View_ = new ui::qt::GridWidget(this);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setModel(&grid1_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid1View_->setShowCurrentCell(false);
  outer->addWidget(grid1View_, 1);
  grid2View_ = new ui::qt::GridWidget(this);
  grid2View_->setObjectName(QStringLiteral("Grid2"));
  grid2View_->setModel(&grid2_);
  grid2View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid2View_->setShowCurrentCell(false);
  grid2View_->setFixedHeight(px(2 * ui::GridModel::kDefaultRowTwips + 120));
  outer->addWidget(grid2View_);

  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  QPushButton* csv = button(this, QStringLiteral("Command4"), QStringLiteral("CSVファイル"));
  QPushButton* pri = button(this, QStringLiteral("Command5"), QStringLiteral("印刷"));
  QPushButton* back = button(this, QStringLiteral("Command3"), QStringLiteral("戻る"));
  buttons->addWidget(csv);
  buttons->addWidget(pri);
  buttons->addStretch(1);
  buttons->addWidget(back);

  // The session still holds the old account while leaveTyped asks. If the user stays, the list is
  // set back to that account under a blocker, since the correction would otherwise run this
  // handler again and repeat the question.
  connect(account_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (loading_ || i < 0) return;
    if (!leaveTyped()) {
      const QSignalBlocker block(account_);
      account_->setCurrentIndex(session_->accountIndex());
      return;
    }
    session_->setAccount(i);
    showOpening();
    showScan();
    tellMessages();
  });
  connect(title_, &QComboBox::currentIndexChanged, this, [this](int i) { titleChosen(i); });
  connect(subAccount_, &QComboBox::currentIndexChanged, this, [this] { filterChanged(); });
  connect(ioKind_, &QComboBox::currentIndexChanged, this, [this] { filterChanged(); });
  connect(receivables_, &QCheckBox::toggled, this, [this] { filterChanged(); });
  connect(payables_, &QCheckBox::toggled, this, [this] { filterChanged(); });
  // textChanged also fires when the program sets the text, unlike textEdited; showOpening and
  // openingTyped therefore block the box's signals around their own setText.
  connect(opening_, &QLineEdit::textChanged, this, [this](const QString& t) { openingTyped(t); });
  connect(prev, &QPushButton::clicked, this, &CashBookWindow::previousMonth);
  connect(next, &QPushButton::clicked, this, &CashBookWindow::nextMonth);
  connect(csv, &QPushButton::clicked, this, &CashBookWindow::exportCsv);
  connect(pri, &QPushButton::clicked, this, &CashBookWindow::print);
  // close() ends in done() by way of QDialog's close handling, so this button and the close box
  // share the storing and the question there.
  connect(back, &QPushButton::clicked, this, &QDialog::close);
  ui::noDefaultButton(this);

  showOpening();
  showScan();
  // loading_ starts out true and makes the handlers connected above return early; from here on
  // they react to the user.
  loading_ = false;
  resize(px(15000), px(9000));
  tellMessages();
}

CashBookWindow::~CashBookWindow() = default;

// Without the blocker the session's own figure would come back through openingTyped as if the user
// had typed it.
void CashBookWindow::showOpening() {
  const QSignalBlocker block(opening_);
  opening_->setText(session_->openingText());
}

// Rows and totals are filled from the same scan, so call this after each change to the session.
// The large grid is hidden meanwhile so that it does not repaint during the refill.
void CashBookWindow::showScan() {
  grid1View_->hide();
  fillCashBookGrid(grid1_, session_->scan());
  fillCashBookTotals(grid2_, session_->scan());
  grid1View_->show();
}

// Rebuilds the sub-account list for the chosen title: position 3 takes titles[2] and lists the
// sub-accounts whose parentId is its id. Position 0 (全て) leaves the list empty. The inner block
// ends the signal blocker before filterChanged is called, so one choice gives one new scan and not
// one for each step of the refill.
void CashBookWindow::titleChosen(int position) {
  {
    const QSignalBlocker block(subAccount_);
    subAccount_->clear();
    subAccountIds_.clear();
    const CashBookSetup& s = session_->setup();
    if (position >= 1 && position <= int(s.titles.titles.size())) {
      const std::int32_t titleId = s.titles.titles[std::size_t(position - 1)].id;
      subAccount_->addItem(QStringLiteral("全て"));
      for (const files::SubAccount& sub : s.subAccounts.subAccounts)
        if (sub.parentId == titleId) {
          subAccount_->addItem(sub.name);
          // Pushed in step with addItem, so the id at index k belongs to list position k + 1,
          // after 全て.
          subAccountIds_.push_back(sub.id);
        }
      subAccount_->setCurrentIndex(0);
    }
  }
  filterChanged();
}

// Builds the whole filter anew from the widgets, so no earlier choice lingers. Position 0, or -1
// for an empty list, leaves the id at the filter's default; sub-account position 2 gives
// subAccountIds_[1].
void CashBookWindow::filterChanged() {
  if (loading_) return;
  CashBookFilter f;
  const CashBookSetup& s = session_->setup();
  const int t = title_->currentIndex();
  if (t >= 1 && t <= int(s.titles.titles.size())) f.accountId = s.titles.titles[std::size_t(t - 1)].id;
  const int sub = subAccount_->currentIndex();
  if (sub >= 1 && sub <= int(subAccountIds_.size())) f.subAccountId = subAccountIds_[std::size_t(sub - 1)];
  // An unselected list reports -1, which is raised to 0 and so counts as 全て.
  f.ioKind = std::int16_t(std::max(0, ioKind_->currentIndex()));
  f.excludeReceivables = receivables_->isChecked();
  f.excludePayables = payables_->isChecked();
  session_->setFilter(f);
  showScan();
}

// The session decides which text is acceptable and returns it. When that differs from the box, the
// box is corrected and the cursor shifted by the difference in length: with the cursor at 3 and
// one character removed it lands at 2, and it is never set below 0. The new scan follows on every
// change, so the grids keep up with the typing.
void CashBookWindow::openingTyped(const QString& text) {
  if (loading_) return;
  const QString cleaned = session_->typeOpening(text);
  if (cleaned != text) {
    const QSignalBlocker block(opening_);
    const int cursor = opening_->cursorPosition() - int(text.size() - cleaned.size());
    opening_->setText(cleaned);
    opening_->setCursorPosition(std::max(0, cursor));
  }
  showScan();
}

void CashBookWindow::previousMonth() { changeMonth(-1); }

void CashBookWindow::nextMonth() { changeMonth(1); }

// True means the caller may move on, either because the session stored the figure or because the
// user agreed to lose it and dropTyped discarded it. In that second case other messages stay
// queued, and both callers show them after the move.
bool CashBookWindow::leaveTyped() {
  if (session_->storeTyped()) return true;
  // いいえ stays with the typed figure in the box, to try again.
  if (!ui::moveWithoutSaving(dialogs_, session_->takeUnwrittenMessage())) {
    tellMessages();
    return false;
  }
  session_->dropTyped();
  return true;
}

// leaveTyped has to come before the step, while the session is still on the month the typed figure
// belongs to. Its question also comes up before this wait cursor is set.
void CashBookWindow::changeMonth(int step) {
  if (!leaveTyped()) return;
  ui::WaitCursor wait;
  if (step < 0) session_->previousMonth();
  else session_->nextMonth();
  showOpening();
  showScan();
  tellMessages();
}

void CashBookWindow::tellMessages() {
  for (const QString& m : session_->takeMessages())
    dialogs_.message(m, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

void CashBookWindow::exportCsv() {
  // A book over a damaged file is no book to hand on.
  if (const QString problem = session_->outputProblem(BookOutput::Csv); !problem.isEmpty()) {
    dialogs_.message(problem, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    return;
  }
  // Exports the session's current scan, thus with the account, month and filters that the grids
  // show.
  ui::exportCsv(dialogs_, ui::exportStartFolder(session_->setup().folder.base()),
                cashBookCsv(session_->year(), session_->month(), session_->scan()));
}

// Year and month come from the session, the rest from the lists as they read now. With 全て as the
// title the sub-account list is empty, and so is its text here.
CashBookPrintTitle CashBookWindow::printTitle() const {
  CashBookPrintTitle t;
  t.year = session_->year();
  t.month = session_->month();
  t.ioKind = ioKind_->currentText();
  t.account = account_->currentText();
  t.title = title_->currentText();
  t.subAccount = subAccount_->currentText();
  return t;
}

void CashBookWindow::print() {
  if (const QString problem = session_->outputProblem(BookOutput::Print); !problem.isEmpty()) {
    dialogs_.message(problem, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    return;
  }
  printCashBook(dialogs_, printer(), printTitle(), session_->scan());
}

// The session is closed first, because that is what can produce the failure text. Returning
// without calling QDialog::done leaves the dialog open; an empty failure text skips the question.
void CashBookWindow::done(int result) {
  session_->close();
  const QString failure = session_->takeUnwrittenMessage();
  tellMessages();
  // A balance that could not be written stays in the box: いいえ keeps the
  // window, to try again.
  if (!failure.isEmpty() && !ui::closeWithoutSaving(dialogs_, failure)) return;
  QDialog::done(result);
}

void openCashBook(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent, CashBookOptions options) {
  // This check must stay ahead of the setup: currentDept is used below as an index into the
  // records without another test.
  if (!shared.depts.isUsable(shared.currentDept)) {
    dialogs.message(QStringLiteral("先に店舗を登録する必要があります。"));
    return;
  }
  CashBookSetup setup;
  setup.folder = shared.folder;
  setup.store = shared.depts.records[std::size_t(shared.currentDept)];
  // A day passed by the caller wins over the stored one. readPurchaseClosingDay has only the setup
  // to work from, so folder and store are filled in before it.
  if (options.purchaseClosingDay) setup.purchaseClosingDay = *options.purchaseClosingDay;
  else readPurchaseClosingDay(setup);
  setup.suppliers = shared.suppliers;
  setup.titles = shared.accountTitles;
  setup.subAccounts = shared.subAccounts;
  const QDate today = options.today.isValid() ? options.today : QDate::currentDate();
  setup.year = today.year();
  setup.month = today.month();

  // The window lives only until this function returns, so options.run must finish with it before
  // returning and keep no reference to it. The printer is set before either way of running.
  CashBookWindow w(std::move(setup), dialogs, parent);
  if (options.printer) w.setPrinter(options.printer);
  if (options.run) options.run(w);
  else w.exec();
}

}  // namespace kotori::books::gui
