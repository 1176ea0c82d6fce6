/*
 * Builds the time card dialog and keeps its widgets in step with a TimecardSession. A click or an
 * edit is passed to the session, and one of the refresh methods then reads the session back into
 * the widgets: refresh() for the whole window, refreshCellColours() and refreshPay() for smaller
 * changes. Keys and input-method text for the day grid arrive through an event filter rather than
 * a cell editor. open() loads and sizes the window, run() follows it with the modal loop, and
 * mayClose() copies the outcome to the shared state once the session agrees to close.
 */
#include "pay/gui/timecardwindow.h"

#include "ui/qt/backcolour.h"
#include "ui/qt/uifonts.h"
#include "pay/gui/cardgrid.h"
#include "pay/gui/cardwindowparts.h"
#include "pay/timecardprints.h"
#include "pay/gui/stamphistorypanel.h"
#include "masters/gui/masterwindows.h"
#include "ui/exportflow.h"
#include "ui/grid.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kotori::pay {

namespace {

using Field = TimecardSession::Field;

// The parent owns the label, so callers can drop the pointer when the text never changes, and keep
// it where refresh() rewrites it.
QLabel* text(const QString& t, QWidget* parent) { return new QLabel(t, parent); }

}  // namespace

// The order matters: build() binds the pay boxes to *session_, so the session comes first, and
// buildHistory() uses the button, captions, grid and layout that build() makes.
TimecardWindow::TimecardWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent,
                               const WithholdingTables* tables)
    : GuardedDialog(parent), shared_(shared), dialogs_(dialogs) {
  // The session starts from the values of the shared state. This class assigns to shared_ itself
  // in one place, handBackState(), so a cancelled close leaves those fields as they were.
  TimecardSession::Setup setup;
  setup.folder = shared.folder;
  setup.deptNames = shared.depts.names;
  setup.depts = shared.depts;
  setup.deptIndex = shared.currentDept;
  setup.selectedEmployee = shared.selectedEmployee;
  // An unset working date falls back to the computer's date, so the session is given a valid day
  // to start from.
  setup.today = shared.today.isValid() ? shared.today : QDate::currentDate();
  setup.childMachine = shared.isChildMachine;
  setup.timeRounding = shared.timecardSettings.timeRounding;
  setup.tables = tables;
  session_ = std::make_unique<TimecardSession>(setup, dialogs);
  build();
  buildHistory();
  ui::noDefaultButton(this);
}

TimecardWindow::~TimecardWindow() = default;

// Makes the widgets, lays them out and then connects them. The wiring comes last because
// payFields() hands out the box pointers as they are at that moment. The texts set here are
// placeholders until the first refresh().
void TimecardWindow::build() {
  setObjectName(QStringLiteral("timecard"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setFont(ui::gothicFont(9, true));
  ui::paintBackColour(this, QColor(255, 255, 128));
  // 15270 × 10005 twips; the Japanese faces need a little more room here.
  setMinimumSize(1018, 667);
  resize(1180, 720);

  auto* top = new QHBoxLayout(this);
  top->setContentsMargins(8, 8, 8, 8);
  top->setSpacing(10);

  // ---- left: lists, months and the day grid
  auto* left = new QVBoxLayout;
  auto* row1 = new QHBoxLayout;
  combo2_ = new QComboBox(this);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setMinimumWidth(130);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(150);
  row1->addWidget(combo2_);
  row1->addWidget(combo1_);
  row1->addWidget(text(QStringLiteral("さんのタイムカード"), this));
  row1->addStretch();
  command28_ = new QPushButton(QStringLiteral("タイムカード履歴表示"), this);
  row1->addWidget(command28_);
  left->addLayout(row1);

  auto* row2 = new QHBoxLayout;
  row2->addWidget(text(QStringLiteral("社員番号検索"), this));
  text2_ = new QLineEdit(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setFixedWidth(80);
  row2->addWidget(text2_);
  command7_ = new QPushButton(QStringLiteral("前の月"), this);
  command8_ = new QPushButton(QStringLiteral("次の月"), this);
  command6_ = new QPushButton(QStringLiteral("戻る"), this);
  command7_->setObjectName(QStringLiteral("Command7"));
  command8_->setObjectName(QStringLiteral("Command8"));
  command6_->setObjectName(QStringLiteral("Command6"));
  row2->addWidget(command7_);
  row2->addWidget(command8_);
  row2->addStretch();
  row2->addWidget(command6_);
  left->addLayout(row2);

  grid_ = new ui::qt::GridWidget(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  // The grid opens no editor of its own: typed text is caught by eventFilter(), goes to the
  // session, and comes back as cell contents.
  grid_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid_->installEventFilter(this);
  setUpCardGrid(grid_->model());
  // Measured after setUpCardGrid(), since the width is taken from the grid as it has been set up.
  grid_->setMinimumWidth(cardGridWidth(*grid_));
  left->addWidget(grid_, 1);
  auto* label3 = new QLabel(
      QStringLiteral("タイムカードで時間を書き換えても右側の「再計算」ボタンをクリックしないと、給料は計算されません。"), this);
  label3->setWordWrap(true);
  left->addWidget(label3);
  // The left side is item 0 of the top layout and the right side, added at the end, is item 1.
  // buildHistory() sets their stretch by these numbers.
  top->addLayout(left, 0);

  // ---- right: the band table, the pay fields and the results
  auto* right = new QVBoxLayout;
  auto* basic = new QGroupBox(QStringLiteral("基本給与"), this);
  // In the window's bold Gothic the rows are taller: the boxes' margins and
  // the rows' spacing are kept small so that the window stays within a
  // 1280 × 800 screen.
  auto* bg = new QGridLayout(basic);
  bg->setContentsMargins(9, 4, 9, 4);
  bg->setHorizontalSpacing(4);
  bg->setVerticalSpacing(1);
  bg->addWidget(text(QStringLiteral("外出"), basic), 0, 5);
  const QString rowNames[3] = {QStringLiteral("休日手当て対象"), QStringLiteral("土曜手当て対象"), QStringLiteral("残業手当")};
  // Eight rows share one loop: k 0 to 4 are the time bands, 5 and 6 the holiday and Saturday rows,
  // 7 the overtime row. Layout row 0 holds the outing heading, so row k sits at k + 1; the holiday
  // row, k = 5, takes rowNames[0] and layout row 6.
  for (int k = 0; k < 8; ++k) {
    QLabel* name = k < 5 ? (bandNames_[std::size_t(k)] = text(files::defaultBandName(k), basic))
                         : text(rowNames[k - 5], basic);
    bg->addWidget(name, k + 1, 0);
    label11_[std::size_t(k)] = cardFigure(basic, 60);
    bg->addWidget(label11_[std::size_t(k)], k + 1, 1);
    bg->addWidget(text(QStringLiteral("時間"), basic), k + 1, 2);
    QLabel* amount = cardFigure(basic);
    // The overtime amount belongs to the totals, so it goes to label10_[0], and label12_ ends at
    // index 6. refreshPay() relies on this split.
    if (k < 7) label12_[std::size_t(k)] = amount;
    else label10_[0] = amount;
    bg->addWidget(amount, k + 1, 3);
    bg->addWidget(text(QStringLiteral("円"), basic), k + 1, 4);
    // The overtime row has no outing hours, which is why label13_ has seven entries against eight
    // in label11_.
    if (k < 7) {
      label13_[std::size_t(k)] = cardFigure(basic, 60);
      bg->addWidget(label13_[std::size_t(k)], k + 1, 5);
      bg->addWidget(text(QStringLiteral("時間"), basic), k + 1, 6);
    }
  }
  bg->addWidget(text(QStringLiteral("労働時間"), basic), 9, 0);
  label15_ = cardFigure(basic, 60);
  bg->addWidget(label15_, 9, 1);
  bg->addWidget(text(QStringLiteral("時間"), basic), 9, 2);
  bg->addWidget(text(QStringLiteral("出勤日数"), basic), 10, 0);
  label22_ = cardFigure(basic, 60);
  bg->addWidget(label22_, 10, 1);
  bg->addWidget(text(QStringLiteral("日"), basic), 10, 2);
  bg->addWidget(text(QStringLiteral("合計"), basic), 11, 0);
  label8_ = cardFigure(basic, 90);
  bg->addWidget(label8_, 11, 1, 1, 3);
  wageUnit_ = text(QStringLiteral("円"), basic);
  bg->addWidget(wageUnit_, 11, 4, 1, 2);
  auto* wageBox = new QVBoxLayout;
  wageBox->addWidget(text(QStringLiteral("時給"), basic));
  list1_ = new QListWidget(basic);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setMinimumWidth(190);
  wageBox->addWidget(list1_);
  bg->addLayout(wageBox, 0, 7, 12, 1);
  auto* note1 = new QLabel(QStringLiteral("休日手当ての時間数は他の時間帯と重複して計算されています。"), basic);
  note1->setWordWrap(true);
  bg->addWidget(note1, 12, 0, 1, 8);
  right->addWidget(basic);

  // The pay fields with their department captions.
  auto* fields = new QGroupBox(this);
  auto* fg = new QGridLayout(fields);
  fg->setContentsMargins(9, 4, 9, 4);
  fg->setHorizontalSpacing(4);
  fg->setVerticalSpacing(0);
  const int deptIndex = shared_.currentDept;
  auto captionOf = [this, deptIndex](int k) {
    // With no department chosen, or an index past the table, the captions start empty instead of
    // reading outside the table. refresh() later replaces them with the session's names.
    if (deptIndex >= 0 && deptIndex < static_cast<int>(shared_.depts.payItemNameTable.size()))
      return shared_.depts.payItemNameTable[std::size_t(deptIndex)][std::size_t(k)];
    return QString();
  };
  auto box = [fields](const QString& name) {
    auto* e = new QLineEdit(fields);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(70);
    return e;
  };
  fg->addWidget(text(QStringLiteral("交通費"), fields), 0, 0);
  // The object names carry the index within the group, so Text9_0 is the transport box and Text9_1
  // to Text9_3 are the allowances.
  for (int k = 0; k < 4; ++k) {
    text9_[std::size_t(k)] = box(QStringLiteral("Text9_%1").arg(k));
    text10_[std::size_t(k)] = box(QStringLiteral("Text10_%1").arg(k));
    text8_[std::size_t(k)] = box(QStringLiteral("Text8_%1").arg(k));
  }
  for (int k = 0; k < 11; ++k) {
    captions_[std::size_t(k)] = new QLineEdit(captionOf(k), fields);
    captions_[std::size_t(k)]->setObjectName(QStringLiteral("txTeate_%1").arg(k));
    captions_[std::size_t(k)]->setMinimumWidth(70);
  }
  // The eleven captions are spread over three rows of boxes. Transport has a fixed label in column
  // 0, so captions 0 to 2 start at column 1; captions 3 to 6 stand over text10_ and 7 to 10 over
  // text8_. For example, captions_[8] is the heading of text8_[1].
  for (int k = 0; k < 3; ++k) fg->addWidget(captions_[std::size_t(k)], 0, k + 1);
  for (int k = 0; k < 4; ++k) fg->addWidget(text9_[std::size_t(k)], 1, k);
  for (int k = 0; k < 4; ++k) fg->addWidget(captions_[std::size_t(k + 3)], 2, k);
  for (int k = 0; k < 4; ++k) fg->addWidget(text10_[std::size_t(k)], 3, k);
  for (int k = 0; k < 4; ++k) fg->addWidget(captions_[std::size_t(k + 7)], 4, k);
  for (int k = 0; k < 4; ++k) fg->addWidget(text8_[std::size_t(k)], 5, k);
  auto* transportNote = new QLabel(QStringLiteral("時給・日給の人の交通費は1日あたりの交通費を入力"), fields);
  fg->addWidget(transportNote, 6, 0, 1, 4);
  right->addWidget(fields);

  // The totals.
  auto* totals = new QGridLayout;
  totals->setHorizontalSpacing(4);
  const QString totalNames[7] = {QStringLiteral("保険等合計"), QStringLiteral("手当て合計"), QStringLiteral("控除合計"),
                                 QStringLiteral("支給額合計"), QStringLiteral("課税対象額"), QStringLiteral("所得税"),
                                 QStringLiteral("差し引き支給額")};
  // Starts at 1 because label10_[0] is already in the band table. Total k stands in column k - 1
  // and takes its name from totalNames[k - 1].
  for (int k = 1; k <= 7; ++k) {
    totals->addWidget(text(totalNames[k - 1], this), 0, k - 1);
    label10_[std::size_t(k)] = cardFigure(this, 76);
    label10_[std::size_t(k)]->setObjectName(QStringLiteral("Label10_%1").arg(k));
    totals->addWidget(label10_[std::size_t(k)], 1, k - 1);
  }
  right->addLayout(totals);
  auto* taxNote = new QLabel(
      QStringLiteral("所得税を計算するかしないかは、各部署個別設定の給料計算設定で行ってください。"), this);
  taxNote->setStyleSheet(QStringLiteral("color: red;"));
  taxNote->setWordWrap(true);
  right->addWidget(taxNote);

  // Tax settings, rounding, the buttons.
  auto* bottom = new QHBoxLayout;
  auto* tax = new QGroupBox(QStringLiteral("所得税設定"), this);
  auto* tl = new QHBoxLayout(tax);
  tl->addWidget(text(QStringLiteral("扶養家族"), tax));
  text7_ = new QLineEdit(tax);
  text7_->setObjectName(QStringLiteral("Text7"));
  text7_->setFixedWidth(40);
  tl->addWidget(text7_);
  tl->addWidget(text(QStringLiteral("人"), tax));
  check2_ = new QCheckBox(QStringLiteral("甲申告"), tax);
  tl->addWidget(check2_);
  bottom->addWidget(tax);

  auto* basis = new QGroupBox(QStringLiteral("計算基準"), this);
  auto* bl = new QGridLayout(basis);
  auto* rounding = new QButtonGroup(this);
  const QString modes[3] = {QStringLiteral("1分毎"), QStringLiteral("15分未満切り捨て"), QStringLiteral("30分未満切り捨て")};
  for (int k = 0; k < 3; ++k) {
    option1_[std::size_t(k)] = new QRadioButton(modes[k], basis);
    // The button's id is its index, and that id is what setTimeRounding() receives and what
    // refreshFields() compares with. Reordering the modes would change the meaning of the stored
    // setting.
    rounding->addButton(option1_[std::size_t(k)], k);
    // Two to a row: buttons 0 and 1 fill the first row and button 2 starts the second, which
    // leaves cell (1, 1) for the recompute button.
    bl->addWidget(option1_[std::size_t(k)], k / 2, k % 2);
  }
  recompute_ = new QPushButton(QStringLiteral("再計算"), basis);
  recompute_->setObjectName(QStringLiteral("recompute"));
  bl->addWidget(recompute_, 1, 1);
  bottom->addWidget(basis);

  auto* buttons = new QVBoxLayout;
  confirm_ = new QPushButton(QStringLiteral("給料の確定"), this);
  delete_ = new QPushButton(QStringLiteral("確定データの削除"), this);
  confirm_->setObjectName(QStringLiteral("confirmPay"));
  delete_->setObjectName(QStringLiteral("deleteConfirmed"));
  buttons->addWidget(confirm_);
  buttons->addWidget(delete_);
  // The print frame sits beside the buttons in two lines, so the window
  // keeps within a 1280 × 800 screen.
  auto* prints = new QFrame(this);
  prints->setObjectName(QStringLiteral("printFrame"));
  prints->setFrameShape(QFrame::StyledPanel);
  auto* pl = new QGridLayout(prints);
  pl->setContentsMargins(4, 1, 4, 1);
  pl->setHorizontalSpacing(3);
  pl->addWidget(text(QStringLiteral("印刷"), prints), 0, 0);
  printCard_ = new QPushButton(QStringLiteral("タイムカード印刷"), prints);
  printSlip_ = new QPushButton(QStringLiteral("明細表印刷"), prints);
  printRecord_ = new QPushButton(QStringLiteral("第2方式タイムカード印刷"), prints);
  exportCsv_ = new QPushButton(QStringLiteral("CSV"), prints);
  printBoth_ = new QPushButton(QStringLiteral("両方印刷"), prints);
  printCard_->setObjectName(QStringLiteral("Command2"));
  printSlip_->setObjectName(QStringLiteral("Command3"));
  printRecord_->setObjectName(QStringLiteral("Command11"));
  exportCsv_->setObjectName(QStringLiteral("Command9"));
  printBoth_->setObjectName(QStringLiteral("Command4"));
  printBoth_->setVisible(false);  // the combined page is kept off the window
  pl->addWidget(printCard_, 0, 1);
  pl->addWidget(printSlip_, 0, 2);
  pl->addWidget(printRecord_, 0, 3);
  pl->addWidget(exportCsv_, 0, 4);
  pl->addWidget(printBoth_, 0, 5);
  buttons->addStretch();
  bottom->addLayout(buttons);
  right->addLayout(bottom);

  auto* bank = new QHBoxLayout;
  bank->addWidget(text(QStringLiteral("振込み口座"), this));
  label16_ = cardFigure(this, 150);
  label16_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  bank->addWidget(label16_, 1);
  bank->addWidget(prints);
  right->addLayout(bank);
  right->addStretch();
  top->addLayout(right, 1);

  // ---- wiring
  connect(combo2_, &QComboBox::activated, this, [this](int index) {
    // A refused change puts the list back on the department the session still has; otherwise the
    // box would name one department while the card belonged to another.
    if (!session_->chooseDepartment(index)) {
      const QSignalBlocker block(combo2_);
      combo2_->setCurrentIndex(session_->deptIndex());
    }
    refresh();
  });
  connect(combo1_, &QComboBox::activated, this, [this](int index) {
    session_->chooseEmployee(index);
    refresh();
  });
  // Searches at each change of the text. An empty box is no search and leaves the current employee
  // alone. refresh() does not write to this box, so the number being typed stays as it is.
  connect(text2_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (filling_ || t.isEmpty()) return;
    // No match blanks the employee list but redraws nothing else, so the rest of the window stays
    // as it was while the user goes on typing.
    if (session_->searchNumber(t) < 0) {
      const QSignalBlocker block(combo1_);
      combo1_->setCurrentIndex(-1);
      return;
    }
    refresh();
  });
  connect(command7_, &QPushButton::clicked, this, [this] {
    session_->previousMonth();
    refresh();
  });
  connect(command8_, &QPushButton::clicked, this, [this] {
    session_->nextMonth();
    refresh();
  });
  connect(command6_, &QPushButton::clicked, this, &TimecardWindow::close);
  // Only the grid cells and the result labels are redrawn. The pay boxes, the captions and the
  // lists are not refilled, unlike after confirming or deleting.
  connect(recompute_, &QPushButton::clicked, this, [this] {
    session_->recompute();
    refreshCellColours();
    refreshPay();
  });
  connect(confirm_, &QPushButton::clicked, this, [this] {
    session_->confirm();
    refresh();
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    session_->deleteConfirmed();
    refresh();
  });
  // The print and export handlers end in a full refresh(), so whatever state the session is in
  // afterwards is what the window shows.
  connect(printCard_, &QPushButton::clicked, this, [this] {
    printTimecard(*session_, printer(), dialogs_);
    refresh();
  });
  connect(printSlip_, &QPushButton::clicked, this, [this] {
    printPaySlip(*session_, slipItemNames(), printer(), dialogs_);
    refresh();
  });
  connect(printRecord_, &QPushButton::clicked, this, [this] {
    printTimeRecord(*session_, printer(), dialogs_);
    refresh();
  });
  connect(exportCsv_, &QPushButton::clicked, this, [this] {
    exportTimecardCsv(*session_, slipItemNames(), dialogs_, ui::exportStartFolder(shared_.folder.base()));
    refresh();
  });
  connect(printBoth_, &QPushButton::clicked, this, [this] {
    printCombined(*session_, slipItemNames(), printer(), dialogs_);
    refresh();
  });
  // Row and column are passed as grid positions, heading rows included, and any mouse button
  // counts as a press.
  connect(grid_, &ui::qt::GridWidget::cellPressed, this, [this](int row, int col, Qt::MouseButton) {
    session_->clickCell(row, col);
    refreshCellColours();
  });
  // The callback runs refreshPay() alone. A full refresh would rewrite the box in which the user
  // is typing.
  bindPayFields(this, payFields(), *session_, [this] { refreshPay(); });
  // idClicked comes from a click and not from setChecked(), so refreshFields() can select the mode
  // without writing it back. Nothing is redrawn here: the results on screen stand until the next
  // refresh.
  connect(rounding, &QButtonGroup::idClicked, this, [this](int id) { session_->setTimeRounding(id); });
}

// The order is insurance, transport and allowances, deductions, dependants, check box. The first
// three members have the same type, so the compiler would not notice two of them exchanged.
PayFieldBoxes TimecardWindow::payFields() const { return {text8_, text9_, text10_, text7_, check2_}; }

QLineEdit* TimecardWindow::amountBox(Field group, int k) const { return payFields().amountBox(group, k); }

// With no valid department the eleven names stay empty strings, so the print and export calls
// still receive a full array.
std::array<QString, 11> TimecardWindow::slipItemNames() const {
  std::array<QString, 11> names;
  const int deptIndex = session_->deptIndex();
  if (deptIndex >= 0 && deptIndex < static_cast<int>(shared_.depts.payItemNameTable.size()))
    for (int k = 0; k < 11; ++k) names[std::size_t(k)] = shared_.depts.payItemNameTable[std::size_t(deptIndex)][std::size_t(k)];
  return names;
}

// Overrides QDialog::open() but does not show the window: it loads and sizes it, and run() shows
// it through exec(). It must come before exec(), because the constructor leaves the lists and the
// grid without the session's data.
void TimecardWindow::open() {
  // A new installation has no department list yet: the first-run set-up
  // leads to a department first, with the normal pointer over its messages.
  // The session then reads the list the set-up wrote.
  bool named = false;
  masters::readDepartmentsOrSetUp(masters::MasterWindowContext{shared_, dialogs_, this, nullptr, {}, {}}, firstRun_,
                                  {.arrowPointer = [] {
                                    // Takes one override pointer off Qt's stack, and only when
                                    // there is one, so that a busy pointer set by the caller does
                                    // not cover the set-up's messages.
                                    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
                                  }},
                                  &named);
  // named is filled in by the call above, so the session can open only after the department list
  // has been dealt with.
  session_->open(named);
  refresh();
  if (const QScreen* s = screen()) fitTo(s->availableGeometry());
}

void TimecardWindow::run() {
  open();
  exec();
}

void TimecardWindow::fillDepartments() {
  const QSignalBlocker block(combo2_);
  combo2_->clear();
  combo2_->addItems(session_->deptNames());
  // The index is set after the items, because adding to an empty combo box selects its first
  // entry. An index of -1 then leaves no department selected.
  combo2_->setCurrentIndex(session_->deptIndex());
  combo2_->setEnabled(session_->deptListEnabled());
}

void TimecardWindow::fillEmployees() {
  const QSignalBlocker block(combo1_);
  combo1_->clear();
  combo1_->addItems(session_->employeeNames());
  combo1_->setCurrentIndex(session_->currentEmployee());
}

// Rewrites the widgets from the session, so it can be called after any change there. filling_ is
// up meanwhile, and the number search ignores text changes until it is down again.
void TimecardWindow::refresh() {
  filling_ = true;
  fillDepartments();
  fillEmployees();
  const QString caption = session_->caption();
  setWindowTitle(caption.isEmpty() ? QStringLiteral("タイムカード") : caption);
  for (int k = 0; k < 5; ++k) {
    const QString name = session_->department().bands.bandNames[std::size_t(k)];
    // A band the department has not named shows the default name for its position.
    bandNames_[std::size_t(k)]->setText(name.isEmpty() ? files::defaultBandName(k) : name);
  }
  // setText() does not send textEdited, which the caption boxes are connected to, so this does not
  // come back to the session as the user's edit.
  for (int k = 0; k < 11; ++k) captions_[std::size_t(k)]->setText(session_->payItemName(k));
  history_->fill(session_->history());
  refreshGrid();
  refreshFields();
  refreshPay();
  filling_ = false;
}

// The grid has two heading rows and then one row for each day. Without a card the day count is 0
// and just the headings remain, which clears the previous employee's days.
void TimecardWindow::refreshGrid() {
  ui::GridModel& m = grid_->model();
  // The batch lasts until the method returns, so it also covers the colours set at the end.
  ui::GridModel::Batch batch(m);
  const int days = session_->hasCard() ? session_->dayCount() : 0;
  m.setRowCount(2 + days);
  setCardGridHeadings(m);
  for (int d = 1; d <= days; ++d) {
    setCardDay(m, d, session_->dayDate(d), session_->dayIsHoliday(d));
    // Day d stands in row d + 1 and session column c in grid column c + 2, after the two leading
    // columns. Day 1, column 0 is therefore cell (2, 2), and the eight columns end at grid column
    // 9.
    for (int c = 0; c < 8; ++c) m.setText(d + 1, c + 2, session_->cellText(d, c));
  }
  refreshCellColours();
}

// Redraws the cells without changing the number of rows, which is enough for a click or a typed
// character. The flag is false when there is no card or no day row yet, so a call before the first
// refreshGrid() has no day to mark.
void TimecardWindow::refreshCellColours() {
  ui::GridModel& m = grid_->model();
  showCardCells(m, *session_, session_->hasCard() && m.rowCount() > kCardHeadingRows);
}

void TimecardWindow::refreshFields() {
  showPayFields(payFields(), *session_);
  const int mode = session_->timeRounding();
  // A mode outside 0 to 2 has no button, so the selection is left as it is.
  if (mode >= 0 && mode < 3) option1_[std::size_t(mode)]->setChecked(true);
  list1_->clear();
  list1_->addItems(session_->wageHistory());
  label16_->setText(session_->bankText());
}

// The texts are fetched once and then shared out, so the labels all come from the same
// calculation. The array positions must match those given in build().
void TimecardWindow::refreshPay() {
  const PayTexts t = session_->payTexts();
  for (int k = 0; k < 8; ++k) label11_[std::size_t(k)]->setText(t.bandHours[std::size_t(k)]);
  for (int k = 0; k < 7; ++k) {
    label12_[std::size_t(k)]->setText(t.bandAmounts[std::size_t(k)]);
    label13_[std::size_t(k)]->setText(t.outingHours[std::size_t(k)]);
  }
  label15_->setText(t.workingHours);
  label22_->setText(t.daysWorked);
  label8_->setText(t.totalWage);
  wageUnit_->setText(session_->wageUnit());
  // 残業手当, 保険等合計, 手当て合計, 控除合計, 支給額合計, 課税対象額, 所得税, 差し引き支給額
  for (int k = 0; k < 8; ++k) label10_[std::size_t(k)]->setText(t.totals[std::size_t(k)]);
}

// Gives the text straight to the session, without a key event and so without passing through
// eventFilter().
void TimecardWindow::typeIntoGrid(const QString& typed) {
  session_->typeText(typed);
  refreshCellColours();
}

// Installed on the day grid in build(). It uses history_ without a check, so buildHistory() must
// have run before the grid gets its first resize or move event.
bool TimecardWindow::eventFilter(QObject* watched, QEvent* event) {
  // The panel is not in a layout and has to follow the grid by hand. The event is not consumed, so
  // the grid still handles its own resize.
  if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    history_->setGeometry(grid_->geometry());
    fitGrid();
  }
  if (watched == grid_ && event->type() == QEvent::InputMethod) {
    if (commitCardInput(*static_cast<QInputMethodEvent*>(event), *session_)) refreshCellColours();
    // Input-method events stop here even when nothing was committed, as during a conversion in
    // progress; cells are redrawn only when the session took some text.
    return true;
  }
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    // A key that pressCardKey() does not take goes on to the grid in the usual way. A key it takes
    // ends here, so the grid does not act on it a second time.
    if (!pressCardKey(*static_cast<QKeyEvent*>(event), *session_)) return QDialog::eventFilter(watched, event);
    refreshCellColours();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Called from mayClose() after the session has agreed to close.
void TimecardWindow::handBackState() {
  shared_.currentDept = session_->deptIndex();
  // With no employee selected the earlier choice in the shared state is kept rather than
  // overwritten with a negative index.
  if (session_->selectedEmployee() >= 0) shared_.selectedEmployee = session_->selectedEmployee();
  shared_.workYear = session_->year();
  shared_.workMonth = session_->month();
  shared_.timecardSettings.timeRounding = session_->timeRounding();
  // An empty shared list stays empty; a filled one is replaced whole by the session's list, edited
  // captions included.
  if (!shared_.depts.records.empty()) shared_.depts = session_->deptList();  // the captions
}

// The stamp history panel over the day grid, and the caption boxes.
void TimecardWindow::buildHistory() {
  command28_->setObjectName(QStringLiteral("Command28"));
  command28_->setToolTip(QStringLiteral("タイムカードを表示できます"));
  // The panel and the grid are both children of this window, so grid_->geometry() can be used for
  // the panel without converting coordinates.
  history_ = new StampHistoryPanel(this);
  history_->hide();
  connect(command28_, &QPushButton::clicked, this, [this] {
    history_->setGeometry(grid_->geometry());
    history_->show();
    history_->raise();
  });
  connect(history_, &StampHistoryPanel::copyRequested, this, [this] {
    // Only the grid is redrawn after a copy. The pay labels keep their figures until something
    // refreshes them.
    if (session_->copyHistory()) refreshGrid();
  });
  // textEdited reports the user's typing alone. k is captured by value, so each box keeps its own
  // item number after the loop.
  for (int k = 0; k < 11; ++k)
    connect(captions_[std::size_t(k)], &QLineEdit::textEdited, this,
            [this, k](const QString& t) { session_->setPayItemName(k, t); });

  // The day grid shares the width with the pay side and grows with it.
  if (auto* top = qobject_cast<QBoxLayout*>(layout())) {
    // Replaces the factors 0 and 1 given in build(): spare width is now divided 2 to 3 between the
    // grid and the pay side.
    top->setStretch(0, 2);
    top->setStretch(1, 3);
  }
  // With its size hint ignored the grid takes whatever room the layout has. The minimum width from
  // build() and the minimum height below keep it from collapsing.
  grid_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  grid_->setMinimumHeight(300);
  // Never smaller than its contents: nothing is cut off.
  setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
}

// The window takes the room the screen gives, up to what its contents can
// use: on a large screen it is wider and every day of the period shows.
void TimecardWindow::fitTo(const QRect& available) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With a smaller minimum, 1280 pixels give 1254 and 1920 give 1600; on a screen
  // narrower than the minimum, the minimum wins.
  const int w = std::clamp(available.width() - 26, minimumWidth(), std::max(minimumWidth(), 1600));
  const int h = std::clamp(available.height() - 50, minimumHeight(), std::max(minimumHeight(), 1000));
  resize(std::min(w, std::max(minimumWidth(), available.width())), std::min(h, std::max(minimumHeight(), available.height())));
}

// The day grid fills its room: the columns widen in their proportions (up
// to 1.6 times their width in twips) and the rows share the height, so that
// every day shows when there is room for it.
void TimecardWindow::fitGrid() {
  ui::GridModel& m = grid_->model();
  static constexpr int kTwips[10] = {1000, 400, 600, 600, 600, 600, 600, 600, 600, 600};
  const int frame = 2 * grid_->frameWidth();
  // Counts at least 31 days and two headings, so the row height does not jump between shorter and
  // longer periods.
  const int rows = std::max(m.rowCount(), 2 + 31);
  // Whole pixels for each row, from 17 to 28. With 33 rows, 698 usable pixels give 21 and need no
  // scroll bar; 498 would give 15, are raised to 17, and the 561 pixels needed then scroll.
  const int rowPixels = std::clamp((grid_->height() - frame) / rows, 17, 28);
  const bool scrolls = rows * rowPixels > grid_->height() - frame;
  // The scroll bar's width is taken off first; otherwise the widened columns would reach under it.
  const int room = grid_->width() - frame - (scrolls ? grid_->verticalScrollBar()->sizeHint().width() : 0);
  int natural = 0;
  for (int t : kTwips) natural += ui::twipsToPixels(t);
  const double scale = std::clamp(double(room) / natural, 1.0, 1.6);
  ui::GridModel::Batch batch(m);
  if (m.defaultRowHeightTwips() != ui::pixelsToTwips(rowPixels)) m.setDefaultRowHeightTwips(ui::pixelsToTwips(rowPixels));
  for (int c = 0; c < 10; ++c) {
    // The product is cut to whole pixels, so rounding cannot push the columns past the room: 40
    // pixels at 1.25 become 50, and 27 become 33.
    const int twips = ui::pixelsToTwips(int(ui::twipsToPixels(kTwips[c]) * scale));
    // Written only when different, so a move or a small resize does not change the model for
    // nothing.
    if (m.columnWidthTwips(c) != twips) m.setColumnWidthTwips(c, twips);
  }
}

// Closing, by 戻る, Esc or the close box: the rounding is written, the card
// handed back and the save question asked; Cancel keeps the window open.
bool TimecardWindow::mayClose() {
  // A refused close still redraws, since the session may have changed while closing. The shared
  // state is handed over only on the other path.
  if (!session_->close()) {
    refresh();
    return false;
  }
  handBackState();
  return true;
}

}  // namespace kotori::pay
