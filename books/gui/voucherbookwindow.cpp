/*
 * Shows one store's vouchers for one day in a grid and lets the user edit them through editor
 * widgets laid over the cells. clickCell loads and places an editor, the editor's signal passes
 * the new value to book_, and refreshAfterEdit redraws the grids from the book, or editRefused
 * deals with a refusal. Changing the store or the month, opening another window and leaving first
 * ask book_.settle, and a false answer leaves things as they are. Grid row r stands for voucher r
 * - 1, since row 0 is not a voucher.
 */
#include "books/gui/voucherbookwindow.h"

#include "ui/qt/digitbox.h"
#include "ui/qt/backcolour.h"
#include "books/gui/cashbookwindow.h"
#include "books/gui/monthlyexpensewindow.h"
#include "books/gui/periodsummarywindow.h"

#include "files/vbformat.h"

#include "masters/gui/masterwindows.h"
#include "masters/gui/rulewindows.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/windowparts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace kotori::books::gui {

using D = ui::Dialogs;

namespace {

// Where Enter in each editor goes: the column of the same row (the memo
// goes to the in/out kind of the next row).
int enterTarget(int col) {
  // Enter runs from kind through from-party, title and sub-account to the memo and back to the
  // kind, while amount and to-party lead to each other. Other columns give -1, on which
  // enterPressed does nothing.
  switch (col) {
    case ColIoKind: return ColFrom;
    case ColFrom: return ColTitle;
    case ColTitle: return ColSubAccount;
    case ColSubAccount: return ColMemo;
    case ColAmount: return ColTo;
    case ColTo: return ColAmount;
    case ColMemo: return ColIoKind;
    default: return -1;
  }
}

ui::qt::GridWidget* totalsGridWidget(QWidget* parent, const QString& name) {
  auto* g = new ui::qt::GridWidget(parent);
  g->setObjectName(name);
  g->setEditTriggers(ui::qt::GridWidget::NoEditing);
  g->setShowCurrentCell(false);
  g->setMinimumHeight(100);
  return g;
}

}  // namespace

VoucherBookWindow::VoucherBookWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : GuardedDialog(parent), shared_(shared), dialogs_(dialogs), book_(shared) {
  setObjectName(QStringLiteral("frmSiire"));
  setWindowTitle(QStringLiteral("小口支出一覧"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Maps the window name carried by a menu action to the call that opens it. The closing day and
  // fiscal closing are read from the book at that moment, not when the menu is built.
  opener_ = [this](const QString& window) {
    if (window == QLatin1String("frmYHJ")) {
      PeriodSummaryWindow::open(shared_, dialogs_, book_.fiscalClosing(), this);
      return;
    }
    if (window == QLatin1String("frmGHJ2")) {
      MonthlyExpenseWindow::open(shared_, dialogs_, book_.purchaseClosingDay(), this);
      return;
    }
    if (window == QLatin1String("frmKG")) {
      CashBookOptions options;
      options.purchaseClosingDay = book_.purchaseClosingDay();
      openCashBook(shared_, dialogs_, this, options);
      return;
    }
    const masters::MasterWindowContext ctx{shared_, dialogs_, this};
    // The rule windows are tried when openMasterWindow returns false for the name.
    if (!masters::openMasterWindow(window, ctx)) masters::openRuleWindow(window, ctx);
  };
  buildWindow();
  buildMenu();
  ui::noDefaultButton(this);
}

VoucherBookWindow::~VoucherBookWindow() = default;

void VoucherBookWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent, const QDate& date) {
  VoucherBookWindow w(shared, dialogs, parent);
  // prepare loads the book and fills the grids before exec shows the window; without a store it
  // has given its message and the window does not appear.
  if (!w.prepare(date)) return;
  w.exec();
}

bool VoucherBookWindow::prepare(const QDate& date) {
  if (shared_.depts.count() == 0) {
    dialogs_.message(vouchertexts::kNoStore);
    return false;
  }
  refreshOn(date);
  return true;
}

// ------------------------------------------------------------ building

void VoucherBookWindow::buildWindow() {
  ui::paintBackColour(this, QColor(0xff, 0xe0, 0xc0));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 4, 8, 8);

  auto* top = new QHBoxLayout;
  date_ = new ui::DateEntryWidget(ui::DateEntryGroup::Boxes::YearMonthDay, this);
  date_->setObjectName(QStringLiteral("dateEntry"));
  top->addWidget(date_);
  top->addWidget(new QLabel(QStringLiteral("曜日"), this));
  top->addSpacing(24);
  combo5_ = new QComboBox(this);
  combo5_->setObjectName(QStringLiteral("Combo5"));
  combo5_->setMinimumWidth(180);
  top->addWidget(combo5_);
  top->addStretch(1);
  command3_ = new QPushButton(QStringLiteral("戻る"), this);
  command3_->setObjectName(QStringLiteral("Command3"));
  top->addWidget(command3_);
  outer->addLayout(top);

  outer->addWidget(new QLabel(QStringLiteral("「売上」の場合は「どこから」を未選択にし、「どこへ」でお店または銀行を選択して、"
                                             "勘定科目で売上を選択してください"),
                              this));
  grid1_ = new ui::qt::GridWidget(this);
  grid1_->setObjectName(QStringLiteral("Grid1"));
  // The grid's own editing is off because cell values are changed through the overlaid editors,
  // which write to the book rather than to the grid model.
  grid1_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid1_->setMinimumSize(ui::twipsToPixels(14265), ui::twipsToPixels(3675));
  outer->addWidget(grid1_, 1);
  outer->addWidget(ui::placedLabel(this,
                                   QStringLiteral("各伝票は「どこから」出金し、「どこへ」お金が入金されたか、"
                                                  "というかたちで入力しいってください。"),
                                   0, 0, true));

  auto* buttons = new QHBoxLayout;
  command7_ = new QPushButton(QStringLiteral("選択データの削除"), this);
  command7_->setObjectName(QStringLiteral("Command7"));
  buttons->addWidget(command7_);
  buttons->addSpacing(24);
  buttons->addWidget(new QLabel(QStringLiteral("合計"), this));
  label4_ = new QLabel(this);
  label4_->setObjectName(QStringLiteral("Label4"));
  label4_->setMinimumWidth(110);
  label4_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label4_->setFrameShape(QFrame::Panel);
  label4_->setFrameShadow(QFrame::Sunken);
  buttons->addWidget(label4_);
  buttons->addWidget(new QLabel(QStringLiteral("円"), this));
  buttons->addSpacing(24);
  buttons->addWidget(new QLabel(QStringLiteral("詳細な集計はメニューの「ツール」の「集計」で表示できます"), this));
  buttons->addStretch(1);
  command1_ = new QPushButton(QStringLiteral("日報会計の吸収"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  buttons->addWidget(command1_);
  outer->addLayout(buttons);

  frame1_ = new QGroupBox(this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  auto* totals = new QGridLayout(frame1_);
  grid2_ = totalsGridWidget(frame1_, QStringLiteral("Grid2"));
  grid3_ = totalsGridWidget(frame1_, QStringLiteral("Grid3"));
  grid4_ = totalsGridWidget(frame1_, QStringLiteral("Grid4"));
  grid5_ = totalsGridWidget(frame1_, QStringLiteral("Grid5"));
  const std::pair<ui::qt::GridWidget*, const char16_t*> parts[] = {
      {grid2_, u"銀行・店舗からの出金額の合計です"},
      {grid3_, u"仕入先や銀行へ出金したもの全ての合計です"},
      {grid4_, u"勘定科目別の入出金の合計額です"},
      {grid5_, u"顧客から店舗へ入金があった場合の集計です"}};
  // Two by two, so that each grid shows its three columns whole.
  for (int i = 0; i < 4; ++i) {
    // Each grid takes an even row and its caption the row below: i = 3 gives row 2, column 1, with
    // the caption in row 3.
    const int row = (i / 2) * 2, col = i % 2;
    parts[i].first->setMinimumWidth(ui::twipsToPixels(2000 + 1500 + 1500) + 24);
    totals->addWidget(parts[i].first, row, col);
    totals->addWidget(new QLabel(QString::fromUtf16(parts[i].second), frame1_), row + 1, col);
  }
  totals->setColumnStretch(2, 1);
  outer->addWidget(frame1_, 1);

  // The editors laid over the voucher grid, hidden until a cell is clicked.
  QWidget* over = grid1_->viewport();
  // The editors are children of the viewport, so placeEditor can use the rectangle from cellRect
  // as their geometry without converting it.
  check1_ = new QCheckBox(over);
  check1_->setObjectName(QStringLiteral("Check1"));
  combo6_ = new QComboBox(over);
  combo6_->setObjectName(QStringLiteral("Combo6"));
  combo6_->addItems(ioKindTexts());
  combo2_ = new QComboBox(over);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo1_ = new QComboBox(over);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo3_ = new QComboBox(over);
  combo3_->setObjectName(QStringLiteral("Combo3"));
  combo4_ = new QComboBox(over);
  combo4_->setObjectName(QStringLiteral("Combo4"));
  text24_ = new QLineEdit(over);
  text24_->setObjectName(QStringLiteral("Text24"));
  text24_->setAlignment(Qt::AlignRight);
  text2_ = new QLineEdit(over);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setAlignment(Qt::AlignRight);
  text1_ = new QLineEdit(over);
  text1_->setObjectName(QStringLiteral("Text1"));
  // The event filter lets eventFilter see Enter before the editor does. An editor added to the
  // window must also be added to this list and to the one in hideEditors.
  for (QWidget* e : std::initializer_list<QWidget*>{check1_, combo6_, combo2_, combo1_, combo3_, combo4_, text24_,
                                                    text2_, text1_}) {
    e->hide();
    e->installEventFilter(this);
  }
  ui::qt::startDigitsOnly(text24_);
  ui::qt::startDigitsOnly(text2_);

  connect(grid1_, &ui::qt::GridWidget::cellClicked, this, [this](int row, int col, Qt::MouseButton) {
    clickCell(row, col);
  });
  // Enter or F2 on the grid's current cell opens its editor as a click does.
  connect(grid1_, &ui::qt::GridWidget::keyPressed, this, [this](int key, Qt::KeyboardModifiers, int row, int col) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) clickCell(row, col);
  });
  // An open editor does not move with its cell, so scrolling hides it. Code that scrolls on
  // purpose while an editor is to stay open blocks these signals first.
  connect(grid1_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditors(); });
  connect(grid1_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditors(); });

  // The editors are wired to clicked, activated and textEdited, which Qt raises for user input and
  // not for setChecked, setCurrentIndex or setText. clickCell can therefore load an editor without
  // writing the value back to the book.
  connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
    if (book_.setTaxExempt(voucherRow(), on)) refreshAfterEdit();
    else editRefused();
  });
  connect(combo6_, &QComboBox::activated, this, [this](int i) {
    if (book_.setIoKind(voucherRow(), i)) refreshAfterEdit();
    else editRefused();
  });
  connect(combo2_, &QComboBox::activated, this, [this](int i) {
    // The row is a position in fromChoices_, which clickCell filled together with the box; the
    // other choice boxes pair with their vectors in the same way.
    if (i < 0 || i >= int(fromChoices_.size())) return;
    if (book_.setFromParty(voucherRow(), fromChoices_[std::size_t(i)])) refreshAfterEdit();
    else editRefused();
  });
  connect(combo1_, &QComboBox::activated, this, [this](int i) {
    if (i < 0 || i >= int(toChoices_.size())) return;
    if (book_.setToParty(voucherRow(), toChoices_[std::size_t(i)])) refreshAfterEdit();
    else editRefused();
  });
  connect(combo3_, &QComboBox::activated, this, [this](int i) {
    if (i < 0 || i >= int(titleIds_.size())) return;
    if (book_.setAccountTitle(voucherRow(), titleIds_[std::size_t(i)])) refreshAfterEdit();
    else editRefused();
  });
  connect(combo4_, &QComboBox::activated, this, [this](int i) {
    if (i < 0 || i >= int(subAccountIds_.size())) return;
    if (book_.setSubAccount(voucherRow(), subAccountIds_[std::size_t(i)])) refreshAfterEdit();
    else editRefused();
  });
  connect(text24_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (book_.typeAmount(voucherRow(), t)) refreshAfterEdit();
    else editRefused();
  });
  connect(text2_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (book_.typeTax(voucherRow(), t)) refreshAfterEdit();
    else editRefused();
  });
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (book_.typeMemo(voucherRow(), t)) refreshAfterEdit();
    else editRefused();
  });

  connect(combo5_, &QComboBox::activated, this, &VoucherBookWindow::storeChosen);
  connect(date_, &ui::DateEntryWidget::changed, this, &VoucherBookWindow::dateChanged);
  connect(command3_, &QPushButton::clicked, this, &VoucherBookWindow::reject);
  connect(command7_, &QPushButton::clicked, this, &VoucherBookWindow::deleteClicked);
  connect(command1_, &QPushButton::clicked, this, &VoucherBookWindow::importClicked);
  resize(ui::twipsToPixels(15000), 760);
}

void VoucherBookWindow::buildMenu() {
  menu_ = new QMenuBar(this);
  menu_->setObjectName(QStringLiteral("menu"));
  // An empty window name leaves the action unconnected, so the caller can attach its own slot, as
  // 戻る does with reject.
  auto item = [this](QMenu* m, const char* name, const QString& caption, const QString& window) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!window.isEmpty()) connect(a, &QAction::triggered, this, [this, window] { runCommand(window); });
    return a;
  };
  QMenu* file = menu_->addMenu(QStringLiteral("ファイル(&F)"));
  file->setObjectName(QStringLiteral("mnuF"));
  connect(item(file, "mnuFItem2", QStringLiteral("戻る(&Q)"), {}), &QAction::triggered, this, &VoucherBookWindow::reject);
  QMenu* masters = menu_->addMenu(QStringLiteral("登録(&I)"));
  masters->setObjectName(QStringLiteral("mnuIpt"));
  item(masters, "mnuTItem1", QStringLiteral("仕入先(&S)"), QStringLiteral("frmiin2"));
  item(masters, "mnuTItem2", QStringLiteral("銀行(&B)"), QStringLiteral("frmiinGK"));
  masters->addSeparator();
  item(masters, "mnuTItem5_0", QStringLiteral("勘定科目(&I)"), QStringLiteral("frmiin"));
  item(masters, "mnuTItem5_1", QStringLiteral("補助科目(&R)"), QStringLiteral("frmiin3"));
  QMenu* settings = menu_->addMenu(QStringLiteral("設定(&C)"));
  settings->setObjectName(QStringLiteral("mnuset"));
  item(settings, "mnusime", QStringLiteral("締め日(&C)"), QStringLiteral("frmSime"));
  item(settings, "mnutax", QStringLiteral("税率(&T)"), QStringLiteral("frmOptions"));
  item(settings, "mnukesan", QStringLiteral("決算日(&Y)"), QStringLiteral("frmKoguti"));
  QMenu* tools = menu_->addMenu(QStringLiteral("ツール(&T)"));
  tools->setObjectName(QStringLiteral("mnutulu"));
  item(tools, "mnucalc", QStringLiteral("集計(&C)"), QStringLiteral("frmGHJ2"));
  item(tools, "mnukikan", QStringLiteral("期間集計(&B)"), QStringLiteral("frmYHJ"));
  item(tools, "mnusuitou", QStringLiteral("出納帳(&B)"), QStringLiteral("frmKG"));
  // The layout exists because the constructor runs buildWindow before buildMenu; in the other
  // order layout() would be null here.
  layout()->setMenuBar(menu_);
}

// The search goes down through the menus, which own the actions. A name that matches none gives
// null.
QAction* VoucherBookWindow::menuAction(const QString& objectName) const { return menu_->findChild<QAction*>(objectName); }

// The number is the one in the grid's object name, 2 to 5, and not a position from zero.
ui::qt::GridWidget* VoucherBookWindow::totalsGrid(int i) const {
  switch (i) {
    case 2: return grid2_;
    case 3: return grid3_;
    case 4: return grid4_;
    case 5: return grid5_;
    default: return nullptr;
  }
}

// ------------------------------------------------------------ showing

void VoucherBookWindow::refreshFromToday() { refreshOn({}); }

// Reloads the window for a day: the given date if valid, else the shared today, else the system
// date. The store comes from shared_.currentDept, so a different store shown before is dropped.
void VoucherBookWindow::refreshOn(const QDate& date) {
  hideEditors();
  const QDate today = date.isValid() ? date : shared_.today.isValid() ? shared_.today : QDate::currentDate();
  // The book takes the date before the date boxes do. Should showDate raise changed(), dateChanged
  // finds the same date in both and stops there.
  book_.setDate(today.year(), today.month(), today.day());
  date_->showDate(today.year(), today.month(), today.day());
  {
    QSignalBlocker block(combo5_);
    combo5_->clear();
    combo5_->addItems(shared_.depts.names);
    // An unknown current department leaves the box without a selection, and the branch below then
    // reloads the book without choosing a store.
    combo5_->setCurrentIndex(shared_.depts.contains(shared_.currentDept) ? shared_.currentDept : -1);
  }
  if (shared_.depts.contains(shared_.currentDept)) {
    book_.chooseStore(shared_.currentDept);
    // Choosing a store reports damage to the store's files as well as damage found by the load; a
    // change of month in dateChanged reports the latter alone.
    tellStoreFiles();
    afterLoad();
  } else {
    book_.reload();
  }
  showDay();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void VoucherBookWindow::tellStoreFiles() {
  const QString damage = book_.storeDamageMessage();
  if (!damage.isEmpty()) dialogs_.message(damage, {}, D::Buttons::Ok, D::Icon::Warning);
}

void VoucherBookWindow::afterLoad() {
  const QString damage = book_.damageMessage();
  if (!damage.isEmpty()) dialogs_.message(damage, {}, D::Buttons::Ok, D::Icon::Warning);
}

// Redraws everything for a newly loaded or changed day and forgets the chosen and edited cells,
// since the old row numbers may now belong to other vouchers. Edits in progress use
// refreshAfterEdit instead.
void VoucherBookWindow::showDay() {
  hideEditors();
  chosenRow_ = -1;
  editRow_ = editCol_ = -1;
  // The shared rate follows the book whenever a day is shown, so code reading it from the shared
  // state gets the rate of this day.
  shared_.currentTaxRate = book_.rate();
  setWindowTitle(book_.caption());
  book_.fillVoucherGrid(grid1_->model());
  book_.fillTotalsGrids(grid2_->model(), grid3_->model(), grid4_->model(), grid5_->model());
  label4_->setText(book_.dayTotalText());
  frame1_->setTitle(book_.period().caption());
}

// Redraws after an accepted edit while the editor stays open. The position and the top row are
// read before the refill and put back after it, so the user can go on typing in the same place.
void VoucherBookWindow::refreshAfterEdit() {
  const int row = editRow_, col = editCol_;
  const int top = grid1_->topRow();
  book_.fillVoucherGrid(grid1_->model());
  book_.fillTotalsGrids(grid2_->model(), grid3_->model(), grid4_->model(), grid5_->model());
  label4_->setText(book_.dayTotalText());
  {
    // Without the blockers, restoring the top row could raise valueChanged and hide the editor
    // being typed in.
    QSignalBlocker v(grid1_->verticalScrollBar());
    QSignalBlocker h(grid1_->horizontalScrollBar());
    grid1_->setTopRow(top);
  }
  grid1_->model().setCurrentCell(row, col);
  chosenRow_ = row;
  // A text the exempt mark or the amount changed is shown at once in the
  // cells beside the editor; the editor itself keeps what is being typed.
}

// Speaks up when a new voucher was being started on a full day; other refusals pass silently and
// leave the editor open. With three vouchers, indexes 0 to 2 are existing ones and 3 is the blank
// row.
void VoucherBookWindow::editRefused() {
  if (voucherRow() >= book_.count() && book_.dayFull()) {
    hideEditors();
    dialogs_.message(vouchertexts::dayFull(), {}, D::Buttons::Ok, D::Icon::Information);
  }
}

// Hides the widgets but keeps editRow_, editCol_ and chosenRow_, because deleteClicked calls this
// first and then still needs the chosen row.
void VoucherBookWindow::hideEditors() {
  for (QWidget* e : std::initializer_list<QWidget*>{check1_, combo6_, combo2_, combo1_, combo3_, combo4_, text24_,
                                                    text2_, text1_})
    if (e) e->hide();
}

void VoucherBookWindow::placeEditor(QWidget* editor, int row, int col) {
  const QRect r = grid1_->cellRect(row, col);
  // The editor is at least 40 pixels wide and as tall as its size hint, so over a small cell it
  // may cover part of its neighbours.
  editor->setGeometry(r.x(), r.y(), std::max(r.width(), 40), std::max(r.height(), editor->sizeHint().height()));
  editor->show();
  editor->raise();
  editor->setFocus();
}

// Opens the editor for one cell, loaded from the book or from the cell text. It serves mouse
// clicks, Enter and F2 on the grid, and the step to the next cell in enterPressed.
void VoucherBookWindow::clickCell(int row, int col) {
  hideEditors();
  const ui::GridModel& g = grid1_->model();
  // A click on the heading row or outside the columns closes the open editor but leaves the chosen
  // row as it was.
  if (row < 1 || row >= g.rowCount() || col < 0 || col >= kVoucherColumns) return;
  editRow_ = row;
  editCol_ = col;
  chosenRow_ = row;
  {
    // The scroll to the cell has to come before placeEditor asks for its rectangle; the blockers
    // keep it from calling hideEditors.
    QSignalBlocker v(grid1_->verticalScrollBar());
    QSignalBlocker h(grid1_->horizontalScrollBar());
    grid1_->ensureVisible(row, col);
  }
  // The current cell is kept off column 0, while editCol_ still holds the column that was really
  // clicked.
  grid1_->model().setCurrentCell(row, std::max(col, 1));
  const int i = row - 1;
  // Null on the blank row, where the editors then start empty: with three vouchers, row 4 gives i
  // = 3, which is not below the count.
  const files::Voucher* v = i < book_.count() ? &book_.shownDay().vouchers[std::size_t(i)] : nullptr;
  const QString cell = g.text(row, col);
  // Fills a party box and selects the first entry whose kind and id both match, since the id alone
  // does not name a party. No party, or one that is no longer among the choices, leaves the box
  // unselected.
  auto selectParty = [](QComboBox* box, const std::vector<PartyChoice>& choices, std::int16_t kind, std::int32_t id) {
    box->clear();
    for (const PartyChoice& c : choices) box->addItem(c.text);
    box->setCurrentIndex(-1);
    if (kind == files::NoParty) return;
    for (std::size_t k = 0; k < choices.size(); ++k)
      if (choices[k].kind == kind && choices[k].id == id) {
        box->setCurrentIndex(int(k));
        return;
      }
  };
  switch (col) {
    case ColAmount:
    case ColTax: {
      QLineEdit* box = col == ColAmount ? text24_ : text2_;
      // A cell without a positive number opens as an empty box. Otherwise the text is selected
      // below, so the first key typed replaces it.
      box->setText(leadingNumber(cell) > 0 ? cell : QString());
      placeEditor(box, row, col);
      box->selectAll();
      break;
    }
    case ColIoKind:
      // The stored kind is used directly as the row of the list, just as the activated handler
      // passes the row back to setIoKind.
      combo6_->setCurrentIndex(v ? v->ioKind : -1);
      placeEditor(combo6_, row, col);
      break;
    case ColFrom:
      // Asked again at each opening because the choices are given per voucher; the vector must
      // stay in the order of the box rows.
      fromChoices_ = book_.fromChoices(i);
      selectParty(combo2_, fromChoices_, v ? v->fromKind : 0, v ? v->fromId : 0);
      placeEditor(combo2_, row, col);
      break;
    case ColTo:
      toChoices_ = book_.toChoices(i);
      selectParty(combo1_, toChoices_, v ? v->toKind : 0, v ? v->toId : 0);
      placeEditor(combo1_, row, col);
      break;
    case ColExempt:
      check1_->setChecked(!cell.isEmpty());
      placeEditor(check1_, row, col);
      break;
    case ColTitle: {
      combo3_->clear();
      titleIds_.clear();
      for (const files::AccountTitle& t : shared_.accountTitles.titles) {
        combo3_->addItem(t.name);
        titleIds_.push_back(t.id);
      }
      const auto it = v ? std::find(titleIds_.begin(), titleIds_.end(), v->accountId) : titleIds_.end();
      // Account id 0 means no title and shows as unselected, as does an id that is missing from
      // the current titles.
      combo3_->setCurrentIndex(v && v->accountId != 0 && it != titleIds_.end() ? int(it - titleIds_.begin()) : -1);
      placeEditor(combo3_, row, col);
      break;
    }
    case ColSubAccount: {
      combo4_->clear();
      subAccountIds_.clear();
      int current = -1;
      for (const files::SubAccount& s : book_.subAccountChoices(i)) {
        // The count before addItem is the row this entry is about to get: a match on the third
        // entry finds a count of 2. The test on current keeps the first match.
        if (v && v->subAccountId != 0 && s.id == v->subAccountId && current < 0) current = combo4_->count();
        combo4_->addItem(s.name);
        subAccountIds_.push_back(s.id);
      }
      combo4_->setCurrentIndex(current);
      placeEditor(combo4_, row, col);
      break;
    }
    case ColMemo:
      text1_->setText(cell);
      placeEditor(text1_, row, col);
      break;
    default: break;
  }
}

// Takes Enter from a visible editor and moves on to the next cell; returning true keeps the key
// from reaching the editor or the dialog. The tax box and the exempt mark are left out and handle
// the key themselves.
bool VoucherBookWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched != text2_ && watched != check1_) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isVisible()) {
        enterPressed();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void VoucherBookWindow::enterPressed() {
  const int target = enterTarget(editCol_);
  if (target < 0 || editRow_ < 1) return;
  int row = editRow_;
  // With three vouchers, Enter in the memo of row 3 goes to row 4, but on the blank row 4 it stays
  // there, as 3 is not below 3. If the next row is not in the grid, clickCell just hides the
  // editors.
  if (editCol_ == ColMemo && row - 1 < book_.count()) ++row;  // the next row: the blank row follows a voucher
  clickCell(row, target);
}

// ------------------------------------------------------------ store and date

void VoucherBookWindow::storeChosen(int index) {
  if (revertingStore_ || index < 0) return;
  hideEditors();
  if (!book_.settle(dialogs_)) {
    revertingStore_ = true;
    // The box already shows the newly picked store when settle refuses, so it is set back to the
    // one the book still holds.
    combo5_->setCurrentIndex(book_.store());
    revertingStore_ = false;
    return;
  }
  book_.chooseStore(index);
  tellStoreFiles();
  afterLoad();
  showDay();
}

void VoucherBookWindow::dateChanged() {
  const ui::DateEntryGroup& g = date_->group();
  // While the boxes do not hold a valid date, the book keeps showing its last day.
  if (g.dateInvalid()) return;
  const int y = g.year(), m = g.month(), d = g.day();
  if (y == book_.year() && m == book_.month() && d == book_.day()) return;
  hideEditors();
  // Another day of the loaded month, say from the 3rd to the 20th, needs neither settle nor a
  // damage report. A different month goes through both.
  if (book_.isShownMonth(y, m)) {
    book_.showDate(y, m, d);
    showDay();
    return;
  }
  if (!book_.settle(dialogs_)) {
    // The book has not moved, so the boxes return to its date; if that raises changed(), the
    // comparison above ends it.
    date_->showDate(book_.year(), book_.month(), book_.day());
    return;
  }
  book_.showDate(y, m, d);
  afterLoad();
  showDay();
}

// ------------------------------------------------------------ buttons

void VoucherBookWindow::deleteClicked() {
  hideEditors();
  const int row = chosenRow_;
  // Row 0, no choice and the blank row lead to the request to choose: with three vouchers, row 4
  // gives 3, which is not below the count.
  if (row < 1 || row - 1 >= book_.count()) {
    dialogs_.message(vouchertexts::kChooseRow, {}, D::Buttons::Ok, D::Icon::Information);
    return;
  }
  if (dialogs_.message(vouchertexts::deleteQuestion(row), vouchertexts::kDeleteTitle, D::Buttons::YesNo,
                       D::Icon::Question, 1) != D::Answer::Yes)
    return;
  book_.removeVoucher(row - 1);
  // Clears chosenRow_ as well, so pressing the button again asks for a row instead of deleting the
  // voucher that moved up into this one.
  showDay();
}

void VoucherBookWindow::importClicked() {
  hideEditors();
  const VoucherBook::ImportOutcome r = book_.importDailyReport();
  if (!r.message.isEmpty()) dialogs_.message(r.message, {}, D::Buttons::Ok, D::Icon::Information);
  // The day is redrawn whatever the outcome, because the import works on the book and not on the
  // grids.
  showDay();
}

// Settles the book before another window opens, since the refresh afterwards loads it again from
// the shared state. If settle refuses, nothing is opened.
void VoucherBookWindow::runCommand(const QString& window) {
  hideEditors();
  if (!book_.settle(dialogs_)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (opener_) opener_(window);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // The opened window may have changed parties, titles, closing days or rates, so everything is
  // read again. The window returns to today's date, not to the day that was shown before.
  refreshFromToday();
}

// ------------------------------------------------------------ leaving

bool VoucherBookWindow::mayClose() {
  hideEditors();
  // Settle's answer decides whether the window may close. This call passes true as the second
  // argument, where the calls for a store, month or menu change leave the default.
  return book_.settle(dialogs_, true);
}

}  // namespace kotori::books::gui
