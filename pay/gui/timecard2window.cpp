/*
 * Builds the timecard2 window and links its controls to a Timecard2Session, which holds the state;
 * the widgets only show it. An input calls the session and then the narrowest refresh that covers
 * the change: refresh for another employee, refreshPay for the figures, refreshCellColours for the
 * day grid. open has to run before the window is shown, since the constructor leaves the employee
 * list empty. runTimecard2 does both and hands the session's results back to the caller.
 */
#include "pay/gui/timecard2window.h"

#include "ui/qt/backcolour.h"
#include "ui/qt/uifonts.h"
#include "pay/gui/cardgrid.h"
#include "pay/gui/cardwindowparts.h"
#include "pay/timecard2prints.h"
#include "ui/exportflow.h"
#include "ui/grid.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kotori::pay {

namespace {

using Field = Timecard2Session::Field;

QLabel* text(const QString& t, QWidget* parent) { return new QLabel(t, parent); }

QLabel* note(const QString& t, QWidget* parent) {
  auto* l = new QLabel(t, parent);
  l->setWordWrap(true);
  return l;
}

QPushButton* button(const QString& caption, const char* name, const char* colour, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(QLatin1String(colour)));
  return b;
}

}  // namespace

// The session is made before build, because build already binds the pay fields to *session_. setup
// is moved into the session, while period and employees are passed on by reference.
Timecard2Window::Timecard2Window(Timecard2Session::Setup setup, TimecardPeriod& period,
                                 files::EmployeeTable& employees, ui::Dialogs& dialogs, QWidget* parent)
    : GuardedDialog(parent),
      session_(std::make_unique<Timecard2Session>(std::move(setup), period, employees, dialogs)),
      dialogs_(dialogs) {
  build();
  ui::noDefaultButton(this);
}

Timecard2Window::~Timecard2Window() = default;

void Timecard2Window::build() {
  setObjectName(QStringLiteral("timecard2"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setFont(ui::gothicFont(9, true));
  ui::paintBackColour(this, QColor(192, 192, 255));
  setWindowTitle(timecard2Texts::kFirstCaption);

  auto* top = new QHBoxLayout(this);
  top->setContentsMargins(8, 6, 8, 6);
  top->setSpacing(10);

  // ---- left: the list, the search and the day grid
  auto* left = new QVBoxLayout;
  auto* row1 = new QHBoxLayout;
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(180);
  row1->addWidget(combo1_);
  row1->addWidget(text(QStringLiteral("さんのタイムカード"), this));
  row1->addStretch();
  left->addLayout(row1);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(text(QStringLiteral("社員番号検索"), this));
  text2_ = new QLineEdit(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setFixedWidth(140);
  row2->addWidget(text2_);
  row2->addStretch();
  left->addLayout(row2);

  grid_ = new ui::qt::GridWidget(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  // Lets eventFilter see the grid's key and input method events before the grid does.
  grid_->installEventFilter(this);
  setUpCardGrid(grid_->model());
  grid_->setMinimumWidth(cardGridWidth(*grid_));
  grid_->setMinimumHeight(400);
  left->addWidget(grid_, 1);
  left->addWidget(note(QStringLiteral("出勤を打刻忘れた場合、日付をまたいだ｢外出」「再入」「退出」は次の日に表示されてしまいます。"
                                      "後で訂正してください。"),
                       this));
  top->addLayout(left, 0);

  // ---- right
  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  auto* head = new QHBoxLayout;
  head->addWidget(note(QStringLiteral("タイムカードで時間を書き換えても右側の「再計算」ボタンをクリックしないと、給料は計算されません。"),
                       this),
                  1);
  command6_ = button(QStringLiteral("戻る"), "Command6", "rgb(128,128,255)", this);
  head->addWidget(command6_, 0, Qt::AlignTop);
  right->addLayout(head);

  // 印刷: the five outputs, in a group the form keeps hidden.
  frame4_ = new QGroupBox(QStringLiteral("印刷"), this);
  frame4_->setObjectName(QStringLiteral("Frame4"));
  auto* pg = new QGridLayout(frame4_);
  command2_ = button(QStringLiteral("タイムカード印刷"), "Command2", "rgb(255,255,0)", frame4_);
  command3_ = button(QStringLiteral("明細表印刷"), "Command3", "rgb(255,255,0)", frame4_);
  command4_ = button(QStringLiteral("両方印刷"), "Command4", "rgb(255,255,0)", frame4_);
  command11_ = button(QStringLiteral("第2方式タイムカード印刷"), "Command11", "rgb(255,255,0)", frame4_);
  command9_ = button(QStringLiteral("CSV"), "Command9", "rgb(128,255,255)", frame4_);
  pg->addWidget(command2_, 0, 0);
  pg->addWidget(command3_, 1, 0);
  pg->addWidget(command4_, 2, 0);
  pg->addWidget(command11_, 0, 1, 2, 1);
  pg->addWidget(command9_, 2, 1);
  frame4_->setVisible(false);
  right->addWidget(frame4_);

  auto* basis = new QGroupBox(QStringLiteral("計算基準"), this);
  // In the window's bold Gothic the rows are taller: the options stand in
  // two columns, as on the first timecard window, with 再計算 beside them,
  // and the boxes' margins and spacings are kept small, so that the notes
  // under 基本給与 show whole and the window stays within a 1280 × 800 screen.
  auto* bl = new QHBoxLayout(basis);
  bl->setContentsMargins(9, 2, 9, 2);
  auto* options = new QGridLayout;
  options->setVerticalSpacing(0);
  auto* rounding = new QButtonGroup(this);
  const QString modes[3] = {QStringLiteral("1分毎"), QStringLiteral("15分未満切り捨て"), QStringLiteral("30分未満切り捨て")};
  // The button id k is the rounding mode itself: a click passes it to setTimeRounding, and
  // refreshFields uses the mode as index to check the button again. The three fill two columns, so
  // modes 0 and 1 share the first row and mode 2 starts the second.
  for (int k = 0; k < 3; ++k) {
    option1_[std::size_t(k)] = new QRadioButton(modes[k], basis);
    option1_[std::size_t(k)]->setObjectName(QStringLiteral("Option1_%1").arg(k));
    rounding->addButton(option1_[std::size_t(k)], k);
    options->addWidget(option1_[std::size_t(k)], k / 2, k % 2);
  }
  bl->addLayout(options);
  command1_ = button(QStringLiteral("再計算"), "Command1", "rgb(255,255,0)", basis);
  command1_->setMinimumHeight(40);
  bl->addWidget(command1_);
  bl->addStretch();
  right->addWidget(basis);

  // 基本給与: the seven rows and the wage history.
  auto* basic = new QGroupBox(QStringLiteral("基本給与"), this);
  auto* bg = new QGridLayout(basic);
  bg->setContentsMargins(9, 4, 9, 4);
  bg->setHorizontalSpacing(4);
  bg->setVerticalSpacing(1);
  bg->addWidget(text(QStringLiteral("時給"), basic), 0, 0);
  list1_ = new QListWidget(basic);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setMinimumWidth(170);
  bg->addWidget(list1_, 1, 0, 7, 1);
  bg->addWidget(text(QStringLiteral("外出"), basic), 0, 6);
  const QString rowNames[2] = {QStringLiteral("休日手当て対象"), QStringLiteral("土曜手当て対象")};
  // Rows 0 to 4 are time bands, whose labels are kept in bandNames_ because open replaces the
  // default names with the session's. Rows 5 and 6 have fixed names, so k = 5 takes rowNames[0].
  // Grid row 0 holds the headings, hence k + 1 throughout; the wage list spans the same seven
  // rows.
  for (int k = 0; k < 7; ++k) {
    QLabel* name = k < 5 ? (bandNames_[std::size_t(k)] = text(files::defaultBandName(k), basic)) : text(rowNames[k - 5], basic);
    bg->addWidget(name, k + 1, 1);
    label11_[std::size_t(k)] = cardFigure(basic, 64);
    label11_[std::size_t(k)]->setObjectName(QStringLiteral("Label11_%1").arg(k));
    bg->addWidget(label11_[std::size_t(k)], k + 1, 2);
    bg->addWidget(text(QStringLiteral("時間"), basic), k + 1, 3);
    label12_[std::size_t(k)] = cardFigure(basic, 76);
    label12_[std::size_t(k)]->setObjectName(QStringLiteral("Label12_%1").arg(k));
    bg->addWidget(label12_[std::size_t(k)], k + 1, 4);
    bg->addWidget(text(QStringLiteral("円"), basic), k + 1, 5);
    label13_[std::size_t(k)] = cardFigure(basic, 64);
    label13_[std::size_t(k)]->setObjectName(QStringLiteral("Label13_%1").arg(k));
    bg->addWidget(label13_[std::size_t(k)], k + 1, 6);
    bg->addWidget(text(QStringLiteral("時間"), basic), k + 1, 7);
  }
  bg->addWidget(note(QStringLiteral("休日手当ての時間数は他の時間帯と重複して計算されています。"), basic), 8, 0, 1, 8);
  bg->addWidget(note(QStringLiteral("時間帯設定の時間帯割り増しで「休日の割り増しを含めてアップする」にチェックが入っている場合は、"
                                    "休日手当て対象のところの金額は表示されません。それより上の欄で既に計算に含まれています。"),
                     basic),
                9, 0, 1, 8);
  right->addWidget(basic);

  // 出勤日数, 労働時間, 合計.
  auto* sums = new QHBoxLayout;
  sums->addWidget(text(QStringLiteral("出勤日数"), this));
  label22_ = cardFigure(this, 50);
  label22_->setObjectName(QStringLiteral("Label22"));
  sums->addWidget(label22_);
  sums->addWidget(text(QStringLiteral("日"), this));
  sums->addSpacing(12);
  sums->addWidget(text(QStringLiteral("労働時間"), this));
  label15_ = cardFigure(this, 70);
  label15_->setObjectName(QStringLiteral("Label15"));
  sums->addWidget(label15_);
  sums->addWidget(text(QStringLiteral("時間"), this));
  sums->addSpacing(12);
  sums->addWidget(text(QStringLiteral("合計"), this));
  label8_ = cardFigure(this, 90);
  label8_->setObjectName(QStringLiteral("Label8"));
  sums->addWidget(label8_);
  label9_ = text(QStringLiteral("円"), this);
  label9_->setObjectName(QStringLiteral("Label9"));
  sums->addWidget(label9_);
  sums->addStretch();
  right->addLayout(sums);

  // The pay fields under their fixed headings, each row with its total.
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(4);
  fields->setVerticalSpacing(1);
  auto box = [this](const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(70);
    return e;
  };
  // Makes the total label and stores it under its number in one step. The calls below cover 1 to 7
  // once each, which refreshPay relies on when it writes those labels without a null check.
  auto total = [this](int k) {
    label10_[std::size_t(k)] = cardFigure(this, 80);
    label10_[std::size_t(k)]->setObjectName(QStringLiteral("Label10_%1").arg(k));
    return label10_[std::size_t(k)];
  };
  const QString allowanceNames[4] = {QStringLiteral("交通費"), QStringLiteral("手当て1"), QStringLiteral("手当て2"),
                                     QStringLiteral("手当て3")};
  const QString insuranceNames[4] = {QStringLiteral("健康保険"), QStringLiteral("年金"), QStringLiteral("年金基金"),
                                     QStringLiteral("労働保険")};
  const QString deductionNames[4] = {QStringLiteral("控除1"), QStringLiteral("控除2"), QStringLiteral("控除3"),
                                     QStringLiteral("控除4")};
  // Each group takes a name row and a box row: 0 and 1, 3 and 4, 6 and 7. Rows 2 and 5 stay free
  // for the notes that span the columns.
  for (int k = 0; k < 4; ++k) {
    text9_[std::size_t(k)] = box(QStringLiteral("Text9_%1").arg(k));
    text8_[std::size_t(k)] = box(QStringLiteral("Text8_%1").arg(k));
    text10_[std::size_t(k)] = box(QStringLiteral("Text10_%1").arg(k));
    fields->addWidget(text(allowanceNames[k], this), 0, k);
    fields->addWidget(text9_[std::size_t(k)], 1, k);
    fields->addWidget(text(insuranceNames[k], this), 3, k);
    fields->addWidget(text8_[std::size_t(k)], 4, k);
    fields->addWidget(text(deductionNames[k], this), 6, k);
    fields->addWidget(text10_[std::size_t(k)], 7, k);
  }
  fields->addWidget(text(QStringLiteral("手当て合計"), this), 0, 4);
  fields->addWidget(total(2), 1, 4);
  fields->addWidget(text(QStringLiteral("支給額合計"), this), 0, 5);
  fields->addWidget(total(4), 1, 5);
  fields->addWidget(note(QStringLiteral("時給・日給の人の交通費は1日あたりの交通費を入力"), this), 2, 0, 1, 6);
  fields->addWidget(text(QStringLiteral("保険等合計"), this), 3, 4);
  fields->addWidget(total(1), 4, 4);
  fields->addWidget(text(QStringLiteral("課税対象額"), this), 3, 5);
  fields->addWidget(total(5), 4, 5);
  fields->addWidget(text(QStringLiteral("所得税"), this), 3, 6);
  fields->addWidget(total(6), 4, 6);
  auto* taxNote = note(QStringLiteral("所得税を計算するかしないかは、各部署個別設定の給料計算設定で行ってください。"), this);
  taxNote->setStyleSheet(QStringLiteral("color: red;"));
  fields->addWidget(taxNote, 5, 0, 1, 7);
  fields->addWidget(text(QStringLiteral("控除合計"), this), 6, 4);
  fields->addWidget(total(3), 7, 4);
  fields->addWidget(text(QStringLiteral("差し引き支給額"), this), 6, 5);
  fields->addWidget(total(7), 7, 5);
  right->addLayout(fields);

  // 所得税設定, the two confirm buttons, the bank account.
  auto* bottom = new QHBoxLayout;
  auto* tax = new QGroupBox(QStringLiteral("所得税設定"), this);
  auto* tl = new QHBoxLayout(tax);
  check2_ = new QCheckBox(QStringLiteral("扶養申告有り"), tax);
  check2_->setObjectName(QStringLiteral("Check2"));
  tl->addWidget(check2_);
  tl->addWidget(text(QStringLiteral("扶養家族"), tax));
  text7_ = new QLineEdit(tax);
  text7_->setObjectName(QStringLiteral("Text7"));
  text7_->setFixedWidth(40);
  tl->addWidget(text7_);
  tl->addWidget(text(QStringLiteral("人"), tax));
  bottom->addWidget(tax);
  bottom->addStretch();
  command5_ = button(QStringLiteral("給料の確定"), "Command5", "rgb(255,128,128)", this);
  command10_ = button(QStringLiteral("確定データの削除"), "Command10", "rgb(255,0,0)", this);
  bottom->addWidget(command5_);
  bottom->addWidget(command10_);
  right->addLayout(bottom);
  auto* bank = new QHBoxLayout;
  bank->addWidget(text(QStringLiteral("振込み口座"), this));
  label16_ = cardFigure(this, 300);
  label16_->setObjectName(QStringLiteral("Label16"));
  label16_->setAlignment(Qt::AlignCenter);
  bank->addWidget(label16_, 1);
  right->addLayout(bank);
  right->addStretch();
  top->addLayout(right, 1);

  // ---- wiring
  connect(combo1_, &QComboBox::activated, this, [this](int index) {
    session_->chooseEntry(index);
    refresh();
  });
  // The search runs at each change of the text: typing 12 looks for 1 and then for 12. Emptying
  // the box is no search and leaves the employee shown.
  connect(text2_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) return;
    session_->searchNumber(t);
    refresh();
  });
  connect(command6_, &QPushButton::clicked, this, &Timecard2Window::close);
  // Cells and figures are both redrawn after the calculation; the pay fields the user filled in
  // are not rewritten.
  connect(command1_, &QPushButton::clicked, this, [this] {
    session_->recompute();
    refreshCellColours();
    refreshPay();
  });
  connect(command5_, &QPushButton::clicked, this, [this] {
    session_->confirm();  // calculates the grid as it stands first
    refreshCellColours();
    refreshPay();
  });
  connect(command10_, &QPushButton::clicked, this, [this] { session_->deleteConfirmed(); });
  connect(grid_, &ui::qt::GridWidget::cellPressed, this, [this](int row, int col, Qt::MouseButton) {
    session_->clickCell(row, col);
    refreshCellColours();
  });
  // Has to come after the boxes are made, since payFields hands over their pointers as they are
  // now. The callback redraws the figures only.
  bindPayFields(this, payFields(), *session_, [this] { refreshPay(); });
  // No refresh follows, so the figures on show stay as they are until 再計算 or another action
  // redraws them.
  connect(rounding, &QButtonGroup::idClicked, this, [this](int id) { session_->setTimeRounding(id); });
  connect(command2_, &QPushButton::clicked, this, [this] { printTimecard(*session_, printer(), dialogs_); });
  connect(command3_, &QPushButton::clicked, this, [this] { printPaySlip(*session_, printer(), dialogs_); });
  connect(command4_, &QPushButton::clicked, this, [this] { printCombined(*session_, printer(), dialogs_); });
  connect(command11_, &QPushButton::clicked, this, [this] { printTimeRecord(*session_, printer(), dialogs_); });
  connect(command9_, &QPushButton::clicked, this, [this] {
    exportTimecardCsv(*session_, dialogs_, ui::exportStartFolder(session_->dataFolder().base()));
  });

  // The width must be settled before the height, because the wrapped notes need more height the
  // narrower they are. If the layout asks for at least 900 × 600 and needs 640 at the width of
  // 1018, the window is first 1018 × 661, then its minimum height rises to 640 and it ends as 1018
  // × 640.
  setMinimumSize(layout()->totalMinimumSize());
  resize(minimumSize().expandedTo(QSize(1018, 661)));
  // The notes wrap: the window is as high as they need at its width.
  setMinimumHeight(std::max(minimumHeight(), layout()->totalHeightForWidth(width())));
  resize(width(), minimumHeight());
}

// The order must follow the members of PayFieldBoxes. text8_, text9_ and text10_ each hold four
// line edits, so a swapped pair could go unnoticed and put insurance amounts in the allowance
// boxes.
PayFieldBoxes Timecard2Window::payFields() const { return {text8_, text9_, text10_, text7_, check2_}; }

QLineEdit* Timecard2Window::amountBox(Field group, int k) const { return payFields().amountBox(group, k); }

// The session is opened before its entry names are asked for. Filling the box makes its first item
// current, which need not be the session's entry; the refresh at the end sets the right one.
void Timecard2Window::open() {
  for (int k = 0; k < 5; ++k) bandNames_[std::size_t(k)]->setText(session_->bandName(k));
  session_->open();
  {
    const QSignalBlocker block(combo1_);
    combo1_->clear();
    combo1_->addItems(session_->entryNames());
  }
  refresh();
}

// Redraws everything for the session's entry. The box is set too, because a search by number can
// move to another employee without touching it.
void Timecard2Window::refresh() {
  {
    const QSignalBlocker block(combo1_);
    combo1_->setCurrentIndex(session_->selectedEntry());
  }
  setWindowTitle(session_->caption());
  refreshGrid();
  refreshFields();
  refreshPay();
}

void Timecard2Window::refreshGrid() {
  ui::GridModel& m = grid_->model();
  ui::GridModel::Batch batch(m);
  const int days = session_->dayCount();
  // Two rows come on top of the days, so a month of 31 days has 33. Days count from 1, not from 0.
  m.setRowCount(2 + days);
  for (int d = 1; d <= days; ++d) {
    setCardDay(m, d, session_->dayDate(d), session_->dayIsHoliday(d));
  }
  refreshCellColours();
}

// More than colours depends on this: after typed input it is the only redraw, so the new cell
// contents have to come through showCardCells as well.
void Timecard2Window::refreshCellColours() {
  showCardCells(grid_->model(), *session_, session_->cursorShown());
}

void Timecard2Window::refreshFields() {
  showPayFields(payFields(), *session_);
  const int mode = session_->timeRounding();
  // The mode is used as an index into the three buttons, so a value outside 0 to 2 is skipped and
  // the buttons stay as they were.
  if (mode >= 0 && mode < 3) {
    const QSignalBlocker b(option1_[std::size_t(mode)]);
    option1_[std::size_t(mode)]->setChecked(true);
  }
  list1_->clear();
  list1_->addItems(session_->wageHistory());
  label16_->setText(session_->bankText());
}

// The figures are fetched once, so all labels show the same state of the session. The totals start
// at 1 because build makes no label for 0.
void Timecard2Window::refreshPay() {
  const Timecard2Figures f = session_->figures();
  for (std::size_t k = 0; k < 7; ++k) {
    label11_[k]->setText(f.bandHours[k]);
    label12_[k]->setText(f.bandAmounts[k]);
    label13_[k]->setText(f.outingHours[k]);
  }
  label15_->setText(f.workingHours);
  label22_->setText(f.daysWorked);
  label8_->setText(f.totalWage);
  label9_->setText(f.wageUnit);
  for (std::size_t k = 1; k < 8; ++k) label10_[k]->setText(f.totals[k]);
}

// Enters text without a key event. Only the cells are redrawn; the pay figures wait for a
// recalculation.
void Timecard2Window::typeIntoGrid(const QString& typed) {
  session_->typeText(typed);
  refreshCellColours();
}

bool Timecard2Window::eventFilter(QObject* watched, QEvent* event) {
  // Input method events for the grid end here even when nothing was committed, so the grid itself
  // does not act on them; the cells are redrawn only when text reached the session.
  if (watched == grid_ && event->type() == QEvent::InputMethod) {
    if (commitCardInput(*static_cast<QInputMethodEvent*>(event), *session_)) refreshCellColours();
    return true;
  }
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    // A key that pressCardKey does not take is passed on, so the grid can still handle it; a key
    // it takes is stopped here, or it would act twice.
    if (!pressCardKey(*static_cast<QKeyEvent*>(event), *session_)) return QDialog::eventFilter(watched, event);
    refreshCellColours();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Closing, by 戻る, Esc or the close box.
bool Timecard2Window::mayClose() {
  // The session is closed before the window goes; the answer is always true, so closing is not
  // refused.
  session_->close();
  return true;
}

// open comes before exec, so that the list and the grid are filled when the window appears. How
// the window was closed does not matter, and the result of exec is not used. The session belongs
// to the window, so the outcome is read while w still exists, after mayClose has closed the
// session.
Timecard2Outcome runTimecard2(Timecard2Session::Setup setup, TimecardPeriod& period, files::EmployeeTable& employees,
                              ui::Dialogs& dialogs, QWidget* parent) {
  Timecard2Window w(std::move(setup), period, employees, dialogs, parent);
  w.open();
  w.exec();
  Timecard2Session& s = w.session();
  return {s.attendanceChanged(), s.employeesChanged(), s.timeRounding(), s.currentEntry()};
}

}  // namespace kotori::pay
