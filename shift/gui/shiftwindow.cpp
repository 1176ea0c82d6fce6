/*
 * Runs the work schedule window: a grid of persons by days, with counts, totals panels, prints and
 * exports around it. The Schedule holds the period and the roster, counts_ and estimate_ hold
 * figures worked out from it, and the grids only show them. A click goes through clickCell, which
 * edits the Schedule; afterCellEdit then recounts and redraws just what that cell touches, while
 * larger changes go through rebuild. Changing the department or month, opening a master or
 * employee window and closing all ask about unsaved edits first. Grid rows and columns differ from
 * period rows and columns, so the handlers convert between them.
 */
#include "shift/gui/shiftwindow.h"

#include "ui/qt/digitbox.h"
#include "ui/qt/backcolour.h"
#include "ui/qt/uifonts.h"
#include "files/employees.h"
#include "files/workkinds.h"
#include "masters/bankdb.h"
#include "masters/damagedfile.h"
#include "masters/employeelist.h"
#include "masters/gui/employeewindow.h"
#include "masters/gui/closingdaywindow.h"
#include "masters/gui/masterwindows.h"
#include "pay/gui/timecard2window.h"
#include "pay/paydept.h"
#include "pay/payrolllist.h"
#include "roster/gui/rosteroutputs.h"
#include "shift/gui/floatingpanel.h"
#include "shift/gui/parttimechartwindow.h"
#include "shift/gui/printchoicedialog.h"
#include "shift/schedulecsv.h"
#include "shift/scheduleflow.h"
#include "shift/scheduleprints.h"
#include "ui/exportflow.h"
#include "ui/grid.h"
#include "ui/qt/busyprinter.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/windowparts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace kotori::shift {

namespace {

using ui::GridColor;
using ui::gridRgb;
using Dialogs = ui::Dialogs;

// Back colour of the day cells on even grid rows; normalBack gives it to cells that are not lit.
constexpr GridColor kEvenRowBack = gridRgb(253, 224, 254);
constexpr GridColor kHighlight = gridRgb(235, 251, 198);
constexpr GridColor kWhite = gridRgb(255, 255, 255);

GridColor paletteRgb(int number) {
  const std::array<int, 3> c = paletteColor(number);
  return gridRgb(c[0], c[1], c[2]);
}

QPushButton* colouredButton(const QString& text, QWidget* parent, const char* rgb = "#00c0c0") {
  auto* b = new QPushButton(text, parent);
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; padding: 2px 6px; }").arg(QLatin1String(rgb)));
  return b;
}

// The tooltip of a palette button: the kind's name and its times, each number
// with its leading blank ("早番 9時 0分～ 17時 0分").
QString kindTip(const files::WorkKind& k) {
  // The eight numbers are pairs of hour and minute: start, first leave, return, end. For 9 0 12 0
  // 13 0 17 0 the last return below gives the long text, with the leave at 12 and the return at
  // 13.
  const auto& t = k.times;
  const auto n = [](int v) { return pay::signedText(v); };
  const QString h = QStringLiteral("時"), m = QStringLiteral("分");
  const QString start = k.name + n(t[0]) + h + n(t[1]) + QStringLiteral("分～");
  // Leave and return at the same time mean no gap, so only start and end are named: 9 0 12 0 12 0
  // 17 0 reads as 9 to 17.
  if (t[2] == t[4] && t[3] == t[5]) return start + n(t[6]) + h + n(t[7]) + m;
  // Here the return falls on the end, so the second part has no length and the first leave is the
  // real end: 9 0 17 0 22 0 22 0 reads as 9 to 17.
  if (t[5] == t[7] && t[4] == t[6]) return start + n(t[2]) + h + n(t[3]) + m;
  return start + n(t[2]) + h + n(t[3]) + QStringLiteral("分退出;再入") + n(t[4]) + h + n(t[5]) +
         QStringLiteral("分～") + n(t[6]) + h + n(t[7]) + m;
}

// Starts on Sunday, so the index from weekdayOf has to run from 0 for Sunday to 6 for Saturday.
const char16_t* const kWeekdays[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};

}  // namespace

ShiftWindow::ShiftWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : GuardedDialog(parent), shared_(shared), dialogs_(dialogs) {
  // Only the widgets are made here. The department and the period are loaded by open, and until
  // then schedule_ is the empty default.
  build();
}

ShiftWindow::~ShiftWindow() = default;

// ------------------------------------------------------------ the window

void ShiftWindow::build() {
  setObjectName(QStringLiteral("Shift"));
  setWindowTitle(QStringLiteral("勤務表"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  setFont(ui::gothicFont(9, true));
  ui::paintBackColour(this, QColor(192, 192, 255));

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(3);

  auto* row1 = new QHBoxLayout;
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(ui::twipsToPixels(2475));
  row1->addWidget(combo1_);
  command5_ = colouredButton(QStringLiteral("前の月"), this);
  command6_ = colouredButton(QStringLiteral("次の月"), this);
  command8_ = colouredButton(QStringLiteral("保存"), this);
  row1->addWidget(command5_);
  row1->addWidget(command6_);
  row1->addWidget(command8_);
  command7_ = colouredButton(QStringLiteral("印刷"), this);
  command7_->setObjectName(QStringLiteral("Command7"));
  command12_ = colouredButton(QStringLiteral("csvﾌｧｲﾙ作成"), this);
  command12_->setObjectName(QStringLiteral("Command12"));
  row1->addWidget(command7_);
  row1->addWidget(command12_);
  command13_ = colouredButton(QStringLiteral("時間帯設定"), this);
  command18_ = colouredButton(QStringLiteral("締め日"), this);
  row1->addWidget(command13_);
  row1->addWidget(command18_);
  command16_ = colouredButton(QStringLiteral("先月最終"), this);
  command16_->setToolTip(QStringLiteral("先月の最終出勤状態ウィンドウを表示します"));
  row1->addWidget(command16_);
  row1->addStretch(1);
  command3_ = colouredButton(QStringLiteral("戻る"), this, "#c0c000");
  row1->addWidget(command3_);
  v->addLayout(row1);

  auto* row2 = new QHBoxLayout;
  command14_ = colouredButton(QStringLiteral("部署の追加"), this);
  row2->addWidget(command14_);
  auto* hint = new QLabel(QStringLiteral("曜日クリックで祭日(赤色)表示切替"), this);
  hint->setStyleSheet(QStringLiteral("color: #ff0000;"));
  row2->addWidget(hint);
  command1_ = colouredButton(QStringLiteral("処理をひとつ戻す"), this);
  // Nothing can be undone yet; later the edits set this button from schedule_.canUndo.
  command1_->setEnabled(false);
  row2->addWidget(command1_);
  command10_ = colouredButton(QStringLiteral("新規名簿登録者の追加"), this);
  row2->addWidget(command10_);
  command9_ = colouredButton(QStringLiteral("タイムカード"), this);
  command9_->setToolTip(QStringLiteral("タイムカードの記録、労働時間、給料の計算ができます"));
  command9_->setVisible(false);
  row2->addWidget(command9_);
  check1_ = new QCheckBox(QStringLiteral("予定表の入力をタイムカードに反映させる"), this);
  row2->addWidget(check1_);
  row2->addStretch(1);
  v->addLayout(row2);

  auto* row3 = new QHBoxLayout;
  row3->addWidget(new QLabel(QStringLiteral("社員番号検索"), this));
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  ui::qt::startDigitsOnly(text1_);
  text1_->setFixedWidth(ui::twipsToPixels(2085));
  row3->addWidget(text1_);
  command11_ = colouredButton(QStringLiteral("勤務設定"), this);
  row3->addWidget(command11_);
  // 時間出勤表: the part-timer chart on the day last clicked (the first day
  // at first); the chart edits the period in memory.
  auto* command19 = colouredButton(QStringLiteral("時間出勤表"), this);
  command19->setObjectName(QStringLiteral("Command19"));
  row3->addWidget(command19);
  connect(command19, &QPushButton::clicked, this, &ShiftWindow::openPartTimeChartOnSelectedDay);
  command21_ = colouredButton(QStringLiteral("日別集計表示"), this);
  command22_ = colouredButton(QStringLiteral("人別集計表示"), this);
  command36_ = colouredButton(QStringLiteral("予定表からの給料一覧"), this);
  row3->addWidget(command21_);
  row3->addWidget(command22_);
  row3->addWidget(command36_);
  command38_ = colouredButton(QStringLiteral("備考表示"), this);
  command38_->setObjectName(QStringLiteral("Command38"));
  row3->addWidget(command38_);
  row3->addStretch(1);
  v->addLayout(row3);

  grid_ = new ui::qt::GridWidget(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid_->setShowSelection(false);
  v->addWidget(grid_, 1);

  // The hourly panel, docked below the chart.
  picture5_ = new QWidget(this);
  picture5_->setObjectName(QStringLiteral("Picture5"));
  ui::paintBackColour(picture5_, QColor(0, 0, 192));
  auto* pv = new QVBoxLayout(picture5_);
  pv->setContentsMargins(2, 2, 2, 2);
  auto* ph = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("時間別集計表"), picture5_);
  title->setStyleSheet(QStringLiteral("color: rgb(128,0,0); background: rgb(192,192,192); padding: 1px 4px;"));
  ph->addWidget(title);
  ph->addStretch(1);
  command31_ = colouredButton(QStringLiteral("印刷"), picture5_);
  command31_->setObjectName(QStringLiteral("Command31"));
  command30_ = colouredButton(QStringLiteral("CSV"), picture5_);
  command30_->setObjectName(QStringLiteral("Command30"));
  ph->addWidget(command31_);
  ph->addWidget(command30_);
  auto* command32 = colouredButton(QStringLiteral("×"), picture5_);
  ph->addWidget(command32);
  pv->addLayout(ph);
  grid7_ = new ui::qt::GridWidget(picture5_);
  grid7_->setObjectName(QStringLiteral("Grid7"));
  grid7_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid7_->setShowSelection(false);
  grid7_->setMinimumHeight(ui::twipsToPixels(2200));
  pv->addWidget(grid7_);
  picture5_->setMaximumHeight(ui::twipsToPixels(4000));
  picture5_->setVisible(false);
  v->addWidget(picture5_, 0);

  auto* bottom = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  command28_ = colouredButton(QStringLiteral("シフト表やりなおし"), this, "#ffff00");
  command28_->setToolTip(QStringLiteral("これまでの変更を全てクリアして個人データからシフトを作り直します。"));
  command29_ = colouredButton(QStringLiteral("時間別人数表の表示"), this, "#ffff00");
  left->addWidget(command28_);
  left->addWidget(command29_);
  left->addStretch(1);
  bottom->addLayout(left);
  bottom->addWidget(buildPalette(), 1);
  v->addLayout(bottom);
  auto* doubleClickHint = new QLabel(QStringLiteral("シフト表の集計項目をダブルクリックすると集計項目を切り替えることができます。"
                                         "　表内のセルをダブルクリックしてもシフトを切り替えることができます。"
                                         "　人の名前をダブルクリックすると個人データの変更ができます。"),
                          this);
  doubleClickHint->setWordWrap(true);  // the whole hint, over as many lines as the window's width needs
  v->addWidget(doubleClickHint);

  connect(combo1_, &QComboBox::activated, this, [this](int index) {
    if (settingUp_) return;
    // Choosing the department that is already loaded neither asks nor reloads, so its unsaved
    // edits stay.
    if (index == deptIndex_) return;
    // The combo box shows the new department by now while deptIndex_ still holds the old one, so a
    // refusal has to put the old entry back.
    if (!askToSave(schedule_, deptName(), dialogs_)) {
      const QSignalBlocker block(combo1_);
      combo1_->setCurrentIndex(deptIndex_);
      return;
    }
    loadDepartment(index);
  });
  connect(command5_, &QPushButton::clicked, this, [this] { moveMonth(-1); });
  connect(command6_, &QPushButton::clicked, this, [this] { moveMonth(1); });
  connect(command8_, &QPushButton::clicked, this, &ShiftWindow::saveClicked);
  connect(command3_, &QPushButton::clicked, this, &ShiftWindow::close);
  connect(command1_, &QPushButton::clicked, this, &ShiftWindow::undoClicked);
  connect(command28_, &QPushButton::clicked, this, &ShiftWindow::redoClicked);
  // The context is made anew at each click. The lambda itself is copied into the slots, since they
  // outlive this method, and it holds nothing but this.
  const auto context = [this] { return masters::MasterWindowContext{shared_, dialogs_, this, nullptr, {}, {}}; };
  // The inner lambda may take context by reference because openMaster calls it before it returns.
  connect(command11_, &QPushButton::clicked, this, [this, context] { openMaster([&] { masters::openWorkKinds(context()); }); });
  connect(command13_, &QPushButton::clicked, this, [this, context] { openMaster([&] { masters::openTimeBands(context()); }); });
  connect(command14_, &QPushButton::clicked, this, [this, context] { openMaster([&] { masters::openDepartments(context()); }); });
  connect(command18_, &QPushButton::clicked, this, [this] {
    openMaster([this] {
      masters::ClosingDayWindow w(shared_, dialogs_, this);
      w.run();
    });
  });
  connect(command9_, &QPushButton::clicked, this, &ShiftWindow::openTimecard2);
  connect(command29_, &QPushButton::clicked, this, [this] { showHourly(true); });
  connect(command32, &QPushButton::clicked, this, [this] { showHourly(false); });
  // 新規名簿登録者の追加: the employee window on a new employee, behind the
  // save question; the period is read again afterwards.
  connect(command10_, &QPushButton::clicked, this,
          [this] { openEmployeeWindow(masters::gui::PersOpening::kNewFromSchedule); });
  // toggled also fires when loadPeriod sets the box, so settingUp_ keeps a value just loaded from
  // being taken as a change by the user.
  connect(check1_, &QCheckBox::toggled, this, [this](bool on) {
    if (settingUp_) return;
    schedule_.setReflectsToTimecard(on);
  });
  connect(text1_, &QLineEdit::textChanged, this, &ShiftWindow::searchNumber);
  // A double click ends with a second release, which arrives as one more click. The flag set after
  // the double click drops that click, so the cell is not edited once more. A new press clears a
  // flag that is left over when the extra click never came.
  connect(grid_, &ui::qt::GridWidget::cellPressed, this, [this](int, int, Qt::MouseButton) { swallowClick_ = false; });
  connect(grid_, &ui::qt::GridWidget::cellClicked, this, [this](int r, int c, Qt::MouseButton b) {
    if (swallowClick_) {
      swallowClick_ = false;
      return;
    }
    if (b == Qt::LeftButton) clickCell(r, c);
  });
  connect(grid_, &ui::qt::GridWidget::cellDoubleClicked, this, [this](int r, int c) {
    // The first click of the pair has already gone through clickCell, so the selected row and day
    // that doubleClickCell reads are set, and the cell may already have been edited.
    doubleClickCell(r, c);
    swallowClick_ = true;
  });
  buildPreviousPanel();
  buildRemarksPanel();
  picture2_ = buildTotalsPanel(QStringLiteral("Picture2"), QStringLiteral("　日別集計表"), QRect(690, 3750, 13425, 4845), grid3_,
                               command26_, command27_);
  picture3_ = buildTotalsPanel(QStringLiteral("Picture3"), QStringLiteral("従業員別集計表"), QRect(2880, 3000, 4560, 6810), grid4_,
                               command24_, command25_);
  picture6_ = buildTotalsPanel(QStringLiteral("Picture6"), QStringLiteral("総出勤時間と単純給料"), QRect(2760, 2490, 10905, 5670),
                               grid6_, command34_, command33_);
  {
    auto* note = new QLabel(kEstimateWageNote, picture6_);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: rgb(255,255,255);"));
    // The panel's layout holds the title row at 0 and the grid at 1, so index 2 puts the note
    // below the grid. The cast relies on buildTotalsPanel using a QVBoxLayout.
    static_cast<QVBoxLayout*>(picture6_->layout())->insertWidget(2, note);
  }
  // The panels float and can cover one another, so showing one also brings it to the top, even
  // when it was open already.
  const auto front = [](QWidget* panel) {
    panel->show();
    panel->raise();
  };
  connect(command21_, &QPushButton::clicked, this, [this, front] { front(picture2_); });
  connect(command22_, &QPushButton::clicked, this, [this, front] { front(picture3_); });
  connect(command36_, &QPushButton::clicked, this, [this, front] {
    // The label is found by the object name that buildTotalsPanel gives it. The panel was built
    // under another title, which this button replaces.
    if (auto* title = picture6_->findChild<QLabel*>(QStringLiteral("title")))
      title->setText(QStringLiteral("予定表からの給料一覧"));
    front(picture6_);
  });
  connect(command16_, &QPushButton::clicked, this, [this] { picture1_->show(); });
  connect(command38_, &QPushButton::clicked, this, [this] { picture7_->show(); });

  // The prints and the CSV exports read the period and the grids as they
  // stand; nothing is reloaded or recounted.
  connect(command7_, &QPushButton::clicked, this, &ShiftWindow::printClicked);
  connect(command31_, &QPushButton::clicked, this,
          [this] { runPrint([this](ui::Printer& p) { return printHourlyTable(dialogs_, p, schedule_, counts_); }); });
  connect(command26_, &QPushButton::clicked, this,
          [this] { runPrint([this](ui::Printer& p) { return printDailyTable(dialogs_, p, schedule_, counts_); }); });
  connect(command24_, &QPushButton::clicked, this, [this] {
    runPrint([this](ui::Printer& p) { return printPerEmployeeTable(dialogs_, p, schedule_, counts_, forms_); });
  });
  connect(command34_, &QPushButton::clicked, this,
          [this] { runPrint([this](ui::Printer& p) { return printEstimateTable(dialogs_, p, schedule_, estimate_); }); });
  connect(command12_, &QPushButton::clicked, this,
          [this] { exportScheduleGridCsv(dialogs_, exportFolder(), grid_->model()); });
  connect(command25_, &QPushButton::clicked, this,
          [this] { exportPerEmployeeCsv(dialogs_, exportFolder(), grid4_->model()); });
  connect(command27_, &QPushButton::clicked, this, [this] { exportDailyCsv(dialogs_, exportFolder(), grid3_->model()); });
  connect(command30_, &QPushButton::clicked, this, [this] {
    exportHourlyCsv(dialogs_, exportFolder(), grid7_->model(), year_, month_, closingDay_);
  });
  connect(command33_, &QPushButton::clicked, this,
          [this] { exportHoursAndPayCsv(dialogs_, exportFolder(), grid6_->model()); });
  setMinimumSize(900, 600);
}

void ShiftWindow::buildPreviousPanel() {
  auto* panel = new FloatingPanel(this);
  panel->setObjectName(QStringLiteral("Picture1"));
  auto* v = new QVBoxLayout(panel);
  // The 300 twips left free above the title are the bare strip by which the panel is dragged.
  v->setContentsMargins(0, ui::twipsToPixels(300), 0, 0);
  v->setSpacing(2);
  auto* title = new QLabel(QStringLiteral("先月の最終出勤状態"), panel);
  title->setStyleSheet(QStringLiteral("color: rgb(128,0,0); background: rgb(192,192,192); padding: 1px 4px;"));
  v->addWidget(title);
  auto* h = new QHBoxLayout;
  auto* hint = new QLabel(QStringLiteral("上の青い部分をドラッグすると移動します"), panel);
  hint->setStyleSheet(QStringLiteral("color: rgb(255,255,255);"));
  h->addWidget(hint, 1);
  auto* command15 = colouredButton(QStringLiteral("非表示"), panel);
  h->addWidget(command15);
  v->addLayout(h);
  grid2_ = new ui::qt::GridWidget(panel);
  grid2_->setObjectName(QStringLiteral("Grid2"));
  grid2_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid2_->setShowSelection(false);
  v->addWidget(grid2_, 1);
  // The panel is placed by hand and belongs to none of the window's layouts, so it lies over the
  // chart and a resize of the window does not move it.
  panel->setGeometry(ui::twipsToPixels(7170), ui::twipsToPixels(2400), ui::twipsToPixels(5200),
                     ui::twipsToPixels(5232));
  panel->hide();
  connect(command15, &QPushButton::clicked, panel, &QWidget::hide);
  picture1_ = panel;
}

// 備考: the remarks of the person clicked last, kept until another person
// row is clicked.
void ShiftWindow::buildRemarksPanel() {
  auto* panel = new FloatingPanel(this);
  panel->setObjectName(QStringLiteral("Picture7"));
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, ui::twipsToPixels(300), 0, 0);
  v->setSpacing(2);
  auto* h = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("備考"), panel);
  title->setStyleSheet(QStringLiteral("color: rgb(128,0,0); background: rgb(192,192,192); padding: 1px 4px;"));
  h->addWidget(title);
  auto* hint = new QLabel(QStringLiteral("上の青い部分をドラッグすると移動します"), panel);
  hint->setStyleSheet(QStringLiteral("color: rgb(255,255,255);"));
  h->addWidget(hint, 1);
  auto* command37 = colouredButton(QStringLiteral("×"), panel);
  h->addWidget(command37);
  v->addLayout(h);
  label15_ = new QLabel(panel);
  label15_->setObjectName(QStringLiteral("Label15"));
  label15_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label15_->setWordWrap(true);
  // Remarks are free text; as plain text, a "<" in them is shown and not read as markup.
  label15_->setTextFormat(Qt::PlainText);
  label15_->setAutoFillBackground(true);
  label15_->setStyleSheet(QStringLiteral("QLabel#Label15 { background: rgb(255,255,255); padding: 2px; }"));
  v->addWidget(label15_, 1);
  panel->setGeometry(ui::twipsToPixels(9000), ui::twipsToPixels(2400), ui::twipsToPixels(4500),
                     ui::twipsToPixels(3000));
  panel->hide();
  connect(command37, &QPushButton::clicked, panel, &QWidget::hide);
  picture7_ = panel;
}

// remarksRow_ is -1 until a person is clicked, and after a reload it may lie past the last row, so
// both ends are checked. A row without an employee record also gives an empty text.
void ShiftWindow::showRemarks() {
  const files::EmployeeRecord* e =
      remarksRow_ >= 0 && remarksRow_ < schedule_.rowCount() ? schedule_.employeeOf(remarksRow_) : nullptr;
  label15_->setText(e ? files::shownRemarks(e->memos[files::Remarks]) : QString());
}

// Builds one floating table and hands its grid and two buttons back through the reference
// parameters, which the caller fills with the window's own members. Only the close button is
// connected here; printing and CSV are left to the caller. The rectangle is in twips and is
// converted when the panel is placed.
QWidget* ShiftWindow::buildTotalsPanel(const QString& name, const QString& title, const QRect& twips,
                                       ui::qt::GridWidget*& grid, QPushButton*& print, QPushButton*& csv) {
  auto* panel = new FloatingPanel(this);
  panel->setObjectName(name);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, ui::twipsToPixels(300), 0, 0);
  v->setSpacing(2);
  auto* h = new QHBoxLayout;
  auto* label = new QLabel(title, panel);
  label->setObjectName(QStringLiteral("title"));
  label->setStyleSheet(QStringLiteral("color: rgb(128,0,0); background: rgb(192,192,192); padding: 1px 4px;"));
  h->addWidget(label, 0, Qt::AlignVCenter);
  auto* hint = new QLabel(QStringLiteral("上の青い部分をドラッグすると移動します"), panel);
  hint->setStyleSheet(QStringLiteral("color: rgb(255,255,255);"));
  hint->setWordWrap(true);  // over more lines where the panel is narrow (従業員別集計表)
  h->addWidget(hint, 1);
  print = colouredButton(QStringLiteral("印刷"), panel);
  csv = colouredButton(QStringLiteral("CSV"), panel);
  h->addWidget(print);
  h->addWidget(csv);
  auto* close = colouredButton(QStringLiteral("×"), panel);
  h->addWidget(close);
  v->addLayout(h);
  grid = new ui::qt::GridWidget(panel);
  // The panel's name decides the name of its grid, and whatever is not Picture2 or Picture3
  // becomes Grid6, so a further panel would need a case of its own.
  grid->setObjectName(name == QLatin1String("Picture2")   ? QStringLiteral("Grid3")
                      : name == QLatin1String("Picture3") ? QStringLiteral("Grid4")
                                                          : QStringLiteral("Grid6"));
  grid->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid->setShowSelection(false);
  v->addWidget(grid, 1);
  panel->setGeometry(ui::twipsToPixels(twips.x()), ui::twipsToPixels(twips.y()), ui::twipsToPixels(twips.width()),
                     ui::twipsToPixels(twips.height()));
  panel->hide();
  connect(close, &QPushButton::clicked, panel, &QWidget::hide);
  return panel;
}

// ------------------------------------------------------------ printing

void ShiftWindow::runPrint(const std::function<bool(ui::Printer&)>& print) {
  // The chart and the totals tables are printed by way of this method, so this one test keeps an
  // invalid period from the printer. The busy printer wraps the window's printer for the length of
  // the call.
  if (!schedule_.isValid()) return;
  ui::BusyPrinter busy(printer());
  print(busy);
}

// The two options come from the install settings and go back there at once
// (a box ticked and then cancelled stays ticked); the method and the half
// last for the run of the program.
void ShiftWindow::printClicked() {
  if (!schedule_.isValid()) return;
  PrintChoice& choice = sessionPrintChoice();
  choice.times = shared_.installInfo.shiftPrintTimes;
  choice.halfPeriod = shared_.installInfo.shiftPrintHalfMonth;
  bool chosen = false;
  {
    // The dialog works on choice by reference and is destroyed at the end of this block, before
    // the settings are stored and the printing begins.
    PrintChoiceDialog dialog(choice, halfPeriodTooltips(schedule_.period()), this);
    // The half-period dialog inside gets the same runner, so whoever answers the dialogs from
    // outside reaches both.
    if (runModal_) dialog.setModalRunner(runModal_);
    runModal(dialog);
    chosen = dialog.result() == QDialog::Accepted;
  }
  shared_.installInfo.shiftPrintTimes = choice.times;
  shared_.installInfo.shiftPrintHalfMonth = choice.halfPeriod;
  if (!chosen) return;
  runPrint([&](ui::Printer& p) { return printByChoice(dialogs_, p, schedule_, counts_, choice); });
}

// A runner set from outside answers the dialog in place of exec; the callers then read the result
// from the dialog in the same way.
void ShiftWindow::runModal(QDialog& dialog) {
  if (runModal_) runModal_(dialog);
  else dialog.exec();
}

QString ShiftWindow::exportFolder() const { return ui::exportStartFolder(shared_.folder.base()); }

// Put together at each use, so the bands, rounding and forms of a newly loaded department apply
// from the next recompute.
ScheduleEstimate::Settings ShiftWindow::estimateSettings() const {
  return {dept_.bands, dept_.timeRounding(), forms_};
}

// Rebuilds the three totals grids. The first two only read counts_, so it has to be recounted
// before this is called; the estimate is recomputed here.
void ShiftWindow::drawTotalsTables() {
  const int n = schedule_.columnCount();
  const int persons = schedule_.rowCount();
  const auto& kinds = schedule_.kinds().kinds;
  // The loops below index both the kind list and the counts, so they stop at the shorter of the
  // two.
  const int k = std::min<int>(int(kinds.size()), counts_.kinds());
  {
    ui::GridModel& g = grid3_->model();
    const ui::GridModel::Batch batch(g);
    // Going through zero rows and columns drops the old cells before the new size is set, so
    // nothing from a longer period or kind list stays behind.
    g.setRowCount(0);
    g.setColumnCount(0);
    g.setColumnCount(n + 1);
    g.setRowCount(k + 1);
    // The heading is fixed only when there is at least one row below it.
    g.setFixedRows(k > 0 ? 1 : 0);
    g.setFixedColumns(1);
    g.setColumnWidthTwips(0, 1500);
    g.setText(0, 0, QStringLiteral("勤務項目"));
    for (int c = 1; c <= n; ++c) {
      g.setColumnWidthTwips(c, 320);
      g.setColumnAlignment(c, ui::GridAlign::Center);
      // Period columns count from 1 and the days vector from 0, hence c - 1.
      g.setText(0, c, QString::number(schedule_.period().days[std::size_t(c - 1)].day));
    }
    for (int i = 0; i < k; ++i) {
      g.setText(i + 1, 0, kinds[std::size_t(i)].name);
      for (int c = 1; c <= n; ++c) g.setText(i + 1, c, QString::number(counts_.kindDayCount(i, c)));
    }
  }
  {
    ui::GridModel& g = grid4_->model();
    const ui::GridModel::Batch batch(g);
    g.setRowCount(0);
    g.setColumnCount(0);
    g.setColumnCount(k + 1);
    g.setRowCount(persons + 1);
    g.setFixedRows(persons > 0 ? 1 : 0);
    g.setFixedColumns(k > 0 ? 1 : 0);
    g.setColumnWidthTwips(0, 1500);
    for (int i = 0; i < k; ++i) {
      g.setColumnWidthTwips(i + 1, 300);
      g.setColumnAlignment(i + 1, ui::GridAlign::Center);
      g.setText(0, i + 1, kinds[std::size_t(i)].abbrev);
    }
    for (int r = 0; r < persons; ++r) {
      g.setText(r + 1, 0, personTitle(schedule_.employeeOf(r), forms_));
      for (int i = 0; i < k; ++i) g.setText(r + 1, i + 1, QString::number(counts_.kindPersonCount(r, i)));
    }
  }
  // This has to come before the third grid is filled, because drawEstimateRow only reads texts
  // from estimate_.
  estimate_.recomputeAll(schedule_, estimateSettings());
  {
    ui::GridModel& g = grid6_->model();
    const ui::GridModel::Batch batch(g);
    g.setRowCount(0);
    g.setColumnCount(0);
    g.setColumnCount(9);
    // One heading, a row for each person and one closing row: 10 persons give 12 rows, of which 1
    // to 11 are drawn from the estimate. The closing row is drawn again after each cell edit as
    // well.
    g.setRowCount(persons + 2);
    g.setFixedRows(1);
    g.setFixedColumns(1);
    g.setColumnWidthTwips(0, 1700);
    for (int c = 1; c <= 8; ++c) {
      g.setColumnWidthTwips(c, 1000);
      g.setColumnAlignment(c, ui::GridAlign::Right);
      g.setText(0, c, estimateTitles()[std::size_t(c - 1)]);
    }
    for (int r = 1; r < persons + 2; ++r) drawEstimateRow(r);
  }
}

// The estimate has no heading row, so grid row 1 is its row 0, the first person.
void ShiftWindow::drawEstimateRow(int gridRow) {
  ui::GridModel& g = grid6_->model();
  for (int c = 0; c <= 8; ++c) g.setText(gridRow, c, estimate_.cellText(gridRow - 1, c));
}

// Redraws what one edited cell changes: the day's column in the daily table, the person's row in
// the per-employee table, and the person's row and the closing row in the estimate. counts_ must
// hold the new figures already. row counts from 0 and column from 1, so only the row is shifted
// past the heading.
void ShiftWindow::drawTotalsOf(int row, int column) {
  const int k = std::min<int>(int(schedule_.kinds().kinds.size()), counts_.kinds());
  {
    ui::GridModel& g = grid3_->model();
    const ui::GridModel::Batch batch(g);
    for (int i = 0; i < k; ++i) g.setText(i + 1, column, QString::number(counts_.kindDayCount(i, column)));
  }
  {
    ui::GridModel& g = grid4_->model();
    const ui::GridModel::Batch batch(g);
    for (int i = 0; i < k; ++i) g.setText(row + 1, i + 1, QString::number(counts_.kindPersonCount(row, i)));
  }
  estimate_.recomputeRow(schedule_, estimateSettings(), row);
  ui::GridModel& g = grid6_->model();
  const ui::GridModel::Batch batch(g);
  drawEstimateRow(row + 1);
  drawEstimateRow(schedule_.rowCount() + 1);
}

// The last ten days of the period before the one shown, read only.
void ShiftWindow::fillPreviousPanel() {
  ui::GridModel& g = grid2_->model();
  const ui::GridModel::Batch batch(g);
  g.setRowCount(0);
  g.setColumnCount(0);
  // One column for the name and ten for the days.
  g.setColumnCount(11);
  g.setRowCount(1);
  g.setFixedColumns(1);
  g.setColumnWidthTwips(0, 1500);
  // The grid is emptied before this test, so an invalid schedule leaves no names or days of an
  // earlier one on the panel.
  if (!schedule_.isValid()) return;
  const PreviousPeriod prev =
      loadPreviousPeriod(shared_.folder, deptName(), year_, month_, closingDay_, schedule_.roster());
  const int total = prev.period.columnCount();
  // Ten columns that end on the last day: a period of 31 days shows 22 to 31. One with fewer than
  // ten days starts at 1.
  const int first = std::max(1, total - 9);
  // 320 twips a day, or as wide as "Help" needs in the grid's font.
  const int dayWidth = std::max(320, grid2_->textWidthTwips(QStringLiteral("Help"), 7));
  for (int c = first; c <= total; ++c) {
    const int gc = c - first + 1;
    g.setColumnWidthTwips(gc, dayWidth);
    g.setColumnAlignment(gc, ui::GridAlign::Center);
    g.setText(0, gc, QString::number(prev.period.days[std::size_t(c - 1)].day));
  }
  // The panel grows when wider days would not fit in it.
  const int wanted = ui::twipsToPixels(1500 + (total - first + 1) * dayWidth) + 2 * grid2_->frameWidth() +
                     grid2_->verticalScrollBar()->sizeHint().width();
  // The panel is not made narrower here. Ten days of 320 twips need 1500 + 3200 = 4700 of the 5200
  // twips it starts with, and the frame and the scroll bar come on top of that.
  if (picture1_->width() < wanted) picture1_->resize(wanted, picture1_->height());
  for (const files::AttendanceRow& row : prev.period.rows) {
    const int r = g.appendRow();
    QString name;
    // The attendance row carries only the ID, so the name is looked up in the current roster.
    // Someone no longer listed there keeps the row, with an empty name.
    for (const files::EmployeeRecord& e : schedule_.roster().employees)
      if (e.id == row.employeeId) {
        name = e.name;
        break;
      }
    g.setText(r, 0, name);
    for (int c = first; c <= total; ++c) {
      // The cells of the earlier period are read with the work kinds loaded for the current one.
      const CellLook look = cellLook(row.day(c), schedule_.kinds(), schedule_.kindIndex());
      const int gc = c - first + 1;
      g.setText(r, gc, look.text);
      g.setForeColor(r, gc, paletteRgb(look.color));
      if (look.help) g.setPointSize(r, gc, 7);
    }
  }
}

QWidget* ShiftWindow::buildPalette() {
  auto* frame = new QGroupBox(QStringLiteral("出勤種別"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* g = new QGridLayout(frame);
  g->setContentsMargins(4, 2, 4, 2);
  g->setHorizontalSpacing(1);
  g->setVerticalSpacing(1);
  for (int k = 0; k < kPaletteButtons; ++k) {
    auto* b = new QPushButton(frame);
    b->setObjectName(QStringLiteral("Command2_%1").arg(k));
    b->setMinimumWidth(24);
    b->setFixedHeight(22);
    b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255,255,255); padding: 0px; }"));
    // 25 buttons to a row: button 30 stands in row 1, column 5. The drop-down and the erase button
    // take row 2, so there is room for 50 above them.
    g->addWidget(b, k / 25, k % 25);
    connect(b, &QPushButton::clicked, this, [this, k] { chooseKind(k); });
    palette_[std::size_t(k)] = b;
  }
  combo2_ = new QComboBox(frame);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setToolTip(QStringLiteral("51個目からは下のドロップダウンに表示されます"));
  g->addWidget(combo2_, 2, 0, 1, 8);
  command4_ = colouredButton(QStringLiteral("消去"), frame, "#ff0000");
  command4_->setObjectName(QStringLiteral("Command4"));
  g->addWidget(command4_, 2, 21, 1, 4);
  // The drop-down carries on where the palette ends, so its entry 0 is kind 50 and entry 3 is kind
  // 53. The offset has to agree with kPaletteButtons, by which rebuild splits the kinds.
  connect(combo2_, &QComboBox::activated, this, [this](int index) { chooseKind(50 + index); });
  connect(command4_, &QPushButton::clicked, this, &ShiftWindow::eraseButtonClicked);
  return frame;
}

// ------------------------------------------------------------ loading

void ShiftWindow::open() {
  // shared_.today takes the place of the machine's clock whenever it is valid; fullReload follows
  // the same rule.
  year_ = shared_.today.isValid() ? shared_.today.year() : QDate::currentDate().year();
  month_ = shared_.today.isValid() ? shared_.today.month() : QDate::currentDate().month();
  // The department list as it is on disk; when it cannot be read, the
  // first-run set-up leads the user to a department, its work kinds and its
  // bands. A list that can be read stands, even one without a department.
  deptListNamed_ = false;
  masters::readDepartmentsOrSetUp(masters::MasterWindowContext{shared_, dialogs_, this, nullptr, {}, {}}, firstRun_, {},
                                  &deptListNamed_);
  {
    const QSignalBlocker block(combo1_);
    combo1_->clear();
    for (const files::DeptRecord& d : shared_.depts.records) combo1_->addItem(d.name);
  }
  combo1_->setEnabled(!shared_.isChildMachine);
  // Without a current department the grids still get their frame, with no days and no persons.
  if (shared_.depts.contains(shared_.currentDept)) loadDepartment(shared_.currentDept);
  else rebuild();
  // Fills the screen but for a small margin, and never goes below the minimum size: 1920 by 1040
  // available pixels give 1904 by 1000.
  if (const QScreen* s = screen()) {
    const QRect a = s->availableGeometry();
    resize(std::max(minimumWidth(), a.width() - 16), std::max(minimumHeight(), a.height() - 40));
  }
  showHourly(true);
}

// The master windows can change the files the schedule is built from. Unsaved edits are therefore
// settled first, and everything is read again afterwards whether or not something was changed
// there. When the save question is cancelled, the window does not open.
void ShiftWindow::openMaster(const std::function<void()>& open) {
  if (!askToSave(schedule_, deptName(), dialogs_)) return;
  open();
  fullReload();
}

// After a master window: the department list and the department's files
// read again, at the current month. A list found damaged now is named
// unless this open named it already; the list read before stays.
void ShiftWindow::fullReload() {
  files::DeptList depts;
  if (masters::readDepartmentList(shared_.folder, depts, dialogs_, deptListNamed_).ok()) shared_.depts = depts;
  const QDate today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  year_ = today.year();
  month_ = today.month();
  {
    const QSignalBlocker block(combo1_);
    combo1_->clear();
    for (const files::DeptRecord& d : shared_.depts.records) combo1_->addItem(d.name);
  }
  if (shared_.depts.contains(shared_.currentDept)) loadDepartment(shared_.currentDept);
  else rebuild();
  showHourly(true);  // every load shows the hourly panel, also after the user closed it
}

// The second timecard form over the loaded period and roster; afterwards
// the chart is drawn and counted anew and its changes wait for the save.
void ShiftWindow::openTimecard2() {
  if (!schedule_.isValid()) return;
  pay::Timecard2Session::Setup setup;
  setup.folder = shared_.folder;
  setup.dept = dept_;
  // dept_ carries the roster as it was read from the file; the schedule's own takes its place so
  // that the form works on the persons the chart shows.
  setup.dept.roster = schedule_.roster();
  setup.workYear = year_;
  setup.workMonth = month_;
  // The form opens on the person selected in the chart. A selection in the heading rows, or none
  // at all, means the first person.
  setup.currentRow = selectedRow_ >= kFirstPersonRow ? selectedRow_ - kFirstPersonRow : 0;
  setup.timeRounding = shared_.timecardSettings.timeRounding;
  setup.today = shared_.today;
  // The form edits the period in place, so a copy is needed to compare with. The comparison also
  // finds changes that the outcome's flag does not report.
  const std::vector<files::AttendanceRow> rowsBefore = schedule_.period().rows;
  const pay::Timecard2Outcome o =
      pay::runTimecard2(setup, schedule_.periodForEditing(), schedule_.rosterForEditing(), dialogs_, this);
  // What was typed there is no edit of the chart: undo never takes it back.
  if (o.attendanceChanged || schedule_.period().rows != rowsBefore) {
    schedule_.keepOutsideEdits();
    command1_->setEnabled(false);
  }
  shared_.timecardSettings.timeRounding = o.timeRounding;
  // The roster (when the form changed it) and the ID counters go back
  // through the employee list's save, with every record as it is. A roster
  // file that exists but could not be read is never written over, nor is a
  // ttid.dat that cannot be read: that one is left for the user to replace.
  masters::EmployeeListSaveRules rules;
  rules.writeEmployees = false;
  rules.dropBlankNames = false;
  rules.keepUnreadableCounters = true;
  if (o.employeesChanged) {
    if (dept_.rosterRead.status == files::ReadResult::Status::Failed)
      dialogs_.message(dept_.problemText(), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    else
      rules.writeEmployees = true;
  }
  // The save works on a copy of the roster. shared_.employees takes it over only when the roster
  // was to be written and meibo.dat is not among the failed paths.
  files::EmployeeTable roster = schedule_.roster();
  const masters::EmployeeListSave saved =
      masters::saveEmployeeList(shared_.folder, deptName(), roster, shared_.idCounters, rules);
  if (rules.writeEmployees && !saved.failedPaths.contains(shared_.folder.deptFile(deptName(), QStringLiteral("meibo.dat"))))
    shared_.employees = roster;
  if (!saved.ok())
    dialogs_.message(scheduletexts::kSaveFailed.arg(saved.failedPaths.join(QLatin1Char('\n'))), {},
                     Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  if (o.attendanceChanged || schedule_.period().rows != rowsBefore) schedule_.setChanged(true);
  rebuild();
}

// 個人データ for a person of the chart (or a new employee): asked to save
// first; afterwards, when something was changed, asked whether to keep it
// (はい writes meibo.dat and ttid.dat, いいえ reads meibo.dat again); then
// the same period is read again with the roster as it now is.
void ShiftWindow::openEmployeeWindow(std::int32_t id) {
  if (!schedule_.isValid()) return;
  if (!askToSave(schedule_, deptName(), dialogs_)) return;
  // The employee window works on shared_.employees, so that has to match the roster of the chart
  // before it opens.
  shared_.employees = schedule_.roster();
  // A copy, because both the window and the load further down need the kinds, and schedule_ is
  // replaced in between.
  const files::WorkKindList kinds = schedule_.kinds();
  bool changed = false;
  {
    masters::gui::EmployeeWindow window({shared_, kinds, forms_, dept_.bands, dialogs_, banks_ ? *banks_ : masters::bankDatabase()},
                                 masters::gui::PersOpening::fromSchedule(id), this);
    window.setPrintHandler(roster::gui::sheetPrintHandler());
    if (window.prepare()) runModal(window);
    changed = window.dataChanged();
  }
  // The roster has to be settled before the reload: いいえ puts the one from meibo.dat back, and the
  // period must be loaded with whichever roster is left.
  if (changed) saveRosterAfterEmployeeWindow();
  dept_.roster = shared_.employees;
  schedule_ = Schedule::load(shared_.folder, deptName(), year_, month_, closingDay_, shared_.employees, kinds);
  loadPeriod();
  // loadPeriod has drawn the period as the files hold it; this adds rows for persons entered in
  // the employee window and draws it again.
  addNewcomers();
  // The remarks may have been edited in the window, so the panel is filled again for the same row.
  showRemarks();
  showHourly(true);
}

// Whoever the roster lists without a row in the period gets one; whoever
// cannot get one is named.
void ShiftWindow::addNewcomers() {
  if (!schedule_.isValid()) return;
  // One call can add some persons and turn others away. The two lists lead to separate messages,
  // and the rebuild at the end runs in any case, so those who did get a row appear.
  const files::AddedEmployees added = schedule_.addMissingEmployees(shared_.employees);
  if (!added.full.isEmpty())
    dialogs_.message(scheduletexts::kRowsFull.arg(added.full.join(QLatin1Char('\n'))), {}, Dialogs::Buttons::Ok,
                     Dialogs::Icon::Warning);
  if (!added.idOutOfRange.isEmpty())
    dialogs_.message(scheduletexts::kIdOutOfRange.arg(added.idOutOfRange.join(QLatin1Char('\n'))), {},
                     Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  rebuild();
}

void ShiftWindow::saveRosterAfterEmployeeWindow() {
  const QString dept = deptName();
  const QString meibo = shared_.folder.deptFile(dept, QStringLiteral("meibo.dat"));
  if (ask(scheduletexts::kEmployeeSaveQuestion, scheduletexts::kEmployeeSaveTitle, Dialogs::Buttons::YesNo,
          Dialogs::Icon::Question)) {
    // A roster that could not be read whole is replaced only when the user,
    // told so, says so; until then the edits stay in memory only.
    if (masters::isDamaged(dept_.rosterRead) &&
        dialogs_.message(masters::damagedTexts::kReplace.arg(meibo), masters::damagedTexts::kReplaceTitle,
                         Dialogs::Buttons::YesNo, Dialogs::Icon::Warning, 1) != Dialogs::Answer::Yes)
      return;
    const masters::EmployeeListSave saved =
        masters::saveEmployeeList(shared_.folder, dept, shared_.employees, shared_.idCounters);
    // Once meibo.dat has been written, the result of the earlier read no longer describes it. A
    // fresh result takes its place, so later saves do not go by a file that has since been
    // replaced.
    if (!saved.failedPaths.contains(meibo)) dept_.rosterRead = files::ReadResult{};
    // The save covers the ID counters too, so a failure can be reported here although the roster
    // itself was written.
    if (!saved.ok())
      dialogs_.message(masters::busyoTexts::kUnwritable.arg(saved.failedPaths.join(QLatin1Char('\n'))), {},
                       Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  // いいえ: the edits are dropped. IDs handed out meanwhile stay handed out.
  files::EmployeeTable table;
  // The result of this read replaces the stored one as well, so later saves judge the file by its
  // latest state.
  dept_.rosterRead = files::readEmployees(shared_.folder, dept, table);
  shared_.employees = table;
}

void ShiftWindow::run() {
  open();
  exec();
}

// Empty when deptIndex_ is not in the list; rebuild then falls back on the plain window title if
// the schedule is not valid either.
QString ShiftWindow::deptName() const {
  return shared_.depts.contains(deptIndex_) ? shared_.depts.records[std::size_t(deptIndex_)].name : QString();
}

void ShiftWindow::loadDepartment(int index) {
  const ui::WaitCursor wait;
  // Set before anything is read, because deptName looks the name up by this index and the reads
  // below build on it.
  deptIndex_ = index;
  {
    const QSignalBlocker block(combo1_);
    combo1_->setCurrentIndex(index);
  }
  dept_ = pay::loadPayDepartment(shared_.folder, deptName());
  const pay::PayDepartment& dept = dept_;
  closingDay_ = dept.workClosingDay;
  // The work kinds and the employment forms the schedule shows.
  QStringList damaged = dept.damagedFiles;
  files::WorkKindList kinds;
  if (files::readWorkKinds(shared_.folder, deptName(), kinds).status == files::ReadResult::Status::Failed)
    damaged << shared_.folder.deptFile(deptName(), QStringLiteral("kinmu.dat"));
  // Emptied before the read, so the forms of the department shown before cannot carry over.
  forms_ = {};
  if (files::readEmploymentForms(shared_.folder, deptName(), forms_).status == files::ReadResult::Status::Failed)
    damaged << shared_.folder.deptFile(deptName(), QStringLiteral("jpt.dat"));
  shared_.employees = dept.roster;
  shared_.currentDept = index;
  // The counted kinds, the highlight, the selection and the remarks are positions in the
  // department being left, and would point at other kinds or persons in the new one.
  counts_.choices = {};
  highlightRow_ = highlightColumn_ = 0;
  selectedRow_ = selectedDay_ = 0;
  remarksRow_ = -1;
  label15_->clear();
  schedule_ = Schedule();
  schedule_ = Schedule::load(shared_.folder, deptName(), year_, month_, closingDay_, dept.roster, kinds);
  if (!damaged.isEmpty())
    dialogs_.message(pay::damagedPayFilesText(damaged), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  // The period just loaded already has the wanted year and month, so loadPeriod reads nothing a
  // second time and only shows it.
  loadPeriod();
}

void ShiftWindow::loadPeriod() {
  const ui::WaitCursor wait;
  // Reads the files only when the period in memory is not the wanted one, as after moveMonth. The
  // roster and the kinds are carried over from the old schedule, since they belong to the
  // department and not to the month. A schedule that is not valid is left as it is.
  if (schedule_.isValid() && (schedule_.period().year != year_ || schedule_.period().month != month_)) {
    schedule_ = Schedule::load(shared_.folder, deptName(), year_, month_, closingDay_, schedule_.roster(),
                               schedule_.kinds());
  }
  shared_.workYear = year_;
  shared_.workMonth = month_;
  for (const QString& m : schedule_.loadMessages())
    dialogs_.message(m, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  {
    settingUp_ = true;
    check1_->setChecked(schedule_.reflectsToTimecard());
    settingUp_ = false;
  }
  fillPreviousPanel();
  rebuild();
}

void ShiftWindow::moveMonth(int delta) {
  if (!askToSave(schedule_, deptName(), dialogs_)) return;
  // Counting from the 1st makes the step exact: no day can be missing in the target month, and
  // December plus one month gives January of the next year.
  const QDate d = QDate(year_, month_, 1).addMonths(delta);
  year_ = d.year();
  month_ = d.month();
  highlightRow_ = highlightColumn_ = 0;
  loadPeriod();
}

// ------------------------------------------------------------ the chart

void ShiftWindow::rebuild() {
  // Draws the chart, the palette and the tables from the Schedule. The order matters: help days
  // are marked before the cells are read, the frames must stand before figures are written into
  // them, and the recount must come before drawCounts and drawTotalsTables.
  const ui::WaitCursor wait;
  ui::GridModel& m = grid_->model();
  const int n = schedule_.columnCount();
  const int persons = schedule_.rowCount();
  schedule_.markHelpDays();
  {
    const ui::GridModel::Batch batch(m);
    m.clearMerges();
    m.setRowCount(0);  // drops the sizes of the rows of the last build
    m.setColumnCount(0);
    // Column 0 is the name, 1 is 読, 2 to n + 1 are the days, n + 2 is a narrow gap and n + 3 to n
    // + 5 are the person's counts. With 31 days that makes 37 columns, with the counts in 34 to
    // 36.
    m.setColumnCount(n + 6);
    m.setRowCount(kFirstPersonRow + persons + 1);
    m.setFixedRows(2);  // the dates and weekdays stay in view while the persons scroll
    m.setFixedColumns(2);
    m.setColumnWidthTwips(0, 1500);
    m.setColumnWidthTwips(1, 300);
    m.setColumnWidthTwips(n + 2, 30);
    for (int c = n + 3; c <= n + 5; ++c) m.setColumnWidthTwips(c, 350);
    // Row 7 and the last row are thin rules of 30 twips. The last one is why clickCell ignores
    // rowCount - 1 and highlight stops at rowCount - 2.
    m.setRowHeightTwips(7, 30);
    m.setRowHeightTwips(m.rowCount() - 1, 30);
    for (int c = 2; c < n + 6; ++c) m.setColumnAlignment(c, ui::GridAlign::Center);
    for (int c = 1; c <= n; ++c) {
      m.setText(0, c + 1, QString::number(schedule_.period().days[std::size_t(c - 1)].day));
      drawWeekday(c);
    }
    m.setText(0, n + 5, QStringLiteral("計"));
    m.setText(6, 0, QStringLiteral("合計人数"));
    for (int r = 0; r < persons; ++r) {
      const int gr = personGridRow(r);
      m.setText(gr, 0, personTitle(schedule_.employeeOf(r), forms_));
      m.setPointSize(gr, 0, 8);
      m.setText(gr, 1, QStringLiteral("読"));
      m.setBackColor(gr, 1, paletteRgb(8));
      for (int c = 1; c <= n; ++c) drawCell(r, c);
    }
    // The palette and the drop-down.
    const auto& kinds = schedule_.kinds().kinds;
    combo2_->clear();
    for (int k = 0; k < int(kinds.size()); ++k) {
      const files::WorkKind& kind = kinds[std::size_t(k)];
      if (k < kPaletteButtons) {
        palette_[std::size_t(k)]->setText(kind.abbrev);
        palette_[std::size_t(k)]->setToolTip(kindTip(kind));
        const std::array<int, 3> col = paletteColor(kindColor(k));
        palette_[std::size_t(k)]->setStyleSheet(
            QStringLiteral("QPushButton { background: rgb(255,255,255); color: rgb(%1,%2,%3); padding: 0px; }")
                .arg(col[0]).arg(col[1]).arg(col[2]));
      } else {
        combo2_->addItem(kind.abbrev + QLatin1Char(';') + kind.name);
      }
    }
    // The hourly table's frame.
    ui::GridModel& h = grid7_->model();
    h.setRowCount(0);
    h.setColumnCount(0);
    h.setColumnCount(n + 3);
    // A heading and 24 hours; the hour from 0時 to 1時 stands in row 1.
    h.setRowCount(25);
    h.setFixedRows(1);
    h.setFixedColumns(1);
    h.setColumnWidthTwips(0, 1500);
    h.setColumnWidthTwips(n + 1, 30);
    h.setColumnWidthTwips(n + 2, 500);
    for (int c = 1; c < n + 3; ++c) h.setColumnAlignment(c, ui::GridAlign::Center);
    for (int c = 1; c <= n; ++c) h.setText(0, c, QString::number(schedule_.period().days[std::size_t(c - 1)].day));
    h.setText(0, n + 2, QStringLiteral("合計"));
    for (int hour = 1; hour <= 24; ++hour)
      h.setText(hour, 0, QStringLiteral(" %1時～ %2時").arg(hour - 1).arg(hour));
  }
  setWindowTitle(schedule_.isValid() || !deptName().isEmpty()
                     ? scheduleCaption(deptName(), year_, month_, closingDay_)
                     : QStringLiteral("勤務表"));
  counts_.recountAll(schedule_.period(), schedule_.kindIndex());
  drawCounts();
  drawTotalsTables();
  fitColumns();
  // highlight treats the two members as the old position, so they are cleared before it is called.
  // The former place is lit again only if the new grid still contains it; otherwise the highlight
  // is dropped.
  if (highlightRow_ > 0 || highlightColumn_ > 0) {
    const int r = highlightRow_, c = highlightColumn_;
    highlightRow_ = highlightColumn_ = 0;
    if (m.contains(r, c)) highlight(r, c);
  }
}

void ShiftWindow::fitColumns() {
  const int n = schedule_.columnCount();
  // No days, as before the first load, would mean a division by zero below.
  if (n <= 0) return;
  // The window's inner width less the grid's frame and its vertical scroll bar.
  const int inner = ui::pixelsToTwips(width() - 8 - 2 * grid_->frameWidth() - 18);
  // The 3000 twips are kept for the columns that are not days, which take 1500 + 300 + 30 + 3 *
  // 350 = 2880. With 18000 twips inside and 30 days, each day gets (18000 - 3000 - 30) / 30 = 499.
  // With 10000 twips and 31 days the result would be 224, so the floor of 240 applies and the
  // chart is wider than the window.
  const int width = std::max(240, (inner - 3000 - n) / n);
  ui::GridModel& m = grid_->model();
  ui::GridModel& h = grid7_->model();
  const ui::GridModel::Batch batch(m);
  const ui::GridModel::Batch hb(h);
  for (int c = 1; c <= n; ++c) {
    m.setColumnWidthTwips(c + 1, width);
    // The hourly table has no 読 column, so its day c lies one column further left than in the
    // chart.
    h.setColumnWidthTwips(c, width);
  }
}

// Runs for each day in rebuild and again when a click switches a holiday, so the colour is written
// in both states; otherwise a day switched back would stay coloured.
void ShiftWindow::drawWeekday(int column) {
  ui::GridModel& m = grid_->model();
  m.setText(1, column + 1, QString::fromUtf16(kWeekdays[schedule_.weekdayOf(column)]));
  m.setForeColor(1, column + 1, schedule_.markOf(column) == 1 ? paletteRgb(12) : paletteRgb(0));
}

// The colour a cell has when it is not lit: 読 keeps its own, day cells on even grid rows are
// tinted, the rest take the grid's default. drawCell and highlight both fall back on it, so a cell
// that loses the highlight looks as it did when first drawn.
ui::GridColor ShiftWindow::normalBack(int gridRow, int gridCol) const {
  if (gridCol == 1 && gridRow >= kFirstPersonRow && gridRow < kFirstPersonRow + schedule_.rowCount()) return paletteRgb(8);
  const int n = schedule_.columnCount();
  if (gridRow >= kFirstPersonRow && gridCol >= 2 && gridCol <= n + 1 && gridRow % 2 == 0) return kEvenRowBack;
  return ui::kGridDefaultColor;
}

void ShiftWindow::drawCell(int row, int column) {
  ui::GridModel& m = grid_->model();
  const int gr = personGridRow(row), gc = dayGridColumn(column);
  const CellLook look = cellLook(schedule_.cell(row, column), schedule_.kinds(), schedule_.kindIndex());
  m.setText(gr, gc, look.text);
  m.setForeColor(gr, gc, paletteRgb(look.color));
  // The size is written for ordinary cells too, because the cell may have shown help before and
  // would otherwise keep the 7 points.
  m.setPointSize(gr, gc, look.help ? 7 : 0);
  // A cell redrawn after an edit usually lies in the lit row or column, so the highlight is worked
  // out again here.
  const bool lit = gr == highlightRow_ || gc == highlightColumn_;
  m.setBackColor(gr, gc, lit ? kHighlight : normalBack(gr, gc));
}

void ShiftWindow::drawPersonCounts(int row) {
  ui::GridModel& m = grid_->model();
  const int n = schedule_.columnCount();
  for (int slot = 0; slot < 3; ++slot) m.setText(personGridRow(row), n + 3 + slot, QString::number(counts_.personCount(row, slot)));
}

// Slots 0 to 3 are the chosen kinds in rows 2 to 5, and slot 4 is 合計人数 in row 6.
void ShiftWindow::drawDayCounts(int column) {
  ui::GridModel& m = grid_->model();
  for (int slot = 0; slot < 5; ++slot) m.setText(2 + slot, column + 1, QString::number(counts_.dayCount(column, slot)));
}

void ShiftWindow::drawHours(int column) {
  ui::GridModel& h = grid7_->model();
  for (int hour = 0; hour < kClockHours; ++hour) {
    h.setText(hour + 1, column, QString::number(counts_.hourCount(hour, column)));
  }
}

// The totals stand in column n + 2, past the narrow gap. They run over the whole period, so they
// are written again even when a single cell has changed.
void ShiftWindow::drawHourTotals() {
  ui::GridModel& h = grid7_->model();
  const int n = schedule_.columnCount();
  for (int hour = 0; hour < kClockHours; ++hour) h.setText(hour + 1, n + 2, QString::number(counts_.hourTotal(hour)));
}

void ShiftWindow::drawCounts() {
  ui::GridModel& m = grid_->model();
  const ui::GridModel::Batch batch(m);
  const ui::GridModel::Batch hb(grid7_->model());
  const auto& kinds = schedule_.kinds().kinds;
  // A choice outside the kind list gives an empty label instead of an index past the end of the
  // vector.
  const auto kindText = [&](int k, bool name) {
    if (k < 0 || k >= int(kinds.size())) return QString();
    return name ? kinds[std::size_t(k)].name : kinds[std::size_t(k)].abbrev;
  };
  const int n = schedule_.columnCount();
  // The four row labels use the full name of the kind, while the narrow count columns have room
  // only for the abbreviation.
  for (int slot = 0; slot < 4; ++slot) m.setText(2 + slot, 0, kindText(counts_.choices.summaryKinds[std::size_t(slot)], true));
  for (int slot = 0; slot < 2; ++slot) m.setText(0, n + 3 + slot, kindText(counts_.choices.personKinds[std::size_t(slot)], false));
  for (int c = 1; c <= n; ++c) {
    drawDayCounts(c);
    drawHours(c);
  }
  for (int r = 0; r < schedule_.rowCount(); ++r) drawPersonCounts(r);
  drawHourTotals();
}

// The short way after a single cell has changed. The recount comes first, since all that is drawn
// here reads from counts_. A change that reaches further cells needs rebuild instead, as the fill
// from weekdays does. row counts from 0, column from 1.
void ShiftWindow::afterCellEdit(int row, int column) {
  counts_.recountCell(schedule_.period(), schedule_.kindIndex(), row, column);
  ui::GridModel& m = grid_->model();
  const ui::GridModel::Batch batch(m);
  const ui::GridModel::Batch hb(grid7_->model());
  drawCell(row, column);
  drawPersonCounts(row);
  drawDayCounts(column);
  drawHours(column);
  drawHourTotals();
  drawTotalsOf(row, column);
  command1_->setEnabled(schedule_.canUndo());
}

// The clicked row and column get the highlight colour; the ones lit before
// get their own colours back.
void ShiftWindow::highlight(int gridRow, int gridCol) {
  ui::GridModel& m = grid_->model();
  const int n = schedule_.columnCount();
  const int lastBody = m.rowCount() - 2;
  const ui::GridModel::Batch batch(m);
  const int oldRow = highlightRow_, oldCol = highlightColumn_;
  const bool isDay = gridCol >= 2 && gridCol <= n + 1;
  const bool person = gridRow >= kFirstPersonRow && gridRow <= lastBody;
  // A day in the heading rows moves the lit column and keeps the row, a day cell of a person moves
  // both, and a name moves the row and keeps the column. Other cells, such as 読 and the counts,
  // return without a change. 0 means that nothing is lit in that direction.
  int newRow = 0, newCol = 0;
  if (isDay && gridRow < 7) newCol = gridCol;
  else if (isDay && person) newRow = gridRow, newCol = gridCol;
  else if (gridCol == 0 && person) newRow = gridRow, newCol = oldCol;
  else return;
  if (isDay && gridRow < 7) newRow = oldRow;
  highlightRow_ = newRow;
  highlightColumn_ = newCol;
  // The members hold the new position by the time this runs, so old and new lines go through the
  // same test, and a cell where an old line crosses a new one stays lit. A row is lit over the
  // days only, a column from the weekday down to the last row before the closing rule.
  const auto repaint = [&](int r, int c) {
    if (!m.contains(r, c)) return;
    const bool lit = (r == highlightRow_ && c >= 2 && c <= n + 1) || (c == highlightColumn_ && r >= 1 && r <= lastBody);
    m.setBackColor(r, c, lit ? kHighlight : normalBack(r, c));
  };
  for (int c = 2; c <= n + 1; ++c) {
    if (oldRow > 0) repaint(oldRow, c);
    if (newRow > 0) repaint(newRow, c);
  }
  for (int r = 1; r <= lastBody; ++r) {
    if (oldCol > 0) repaint(r, oldCol);
    if (newCol > 0) repaint(r, newCol);
  }
}

// ------------------------------------------------------------ editing

bool ShiftWindow::ask(const QString& text, const QString& title, Dialogs::Buttons buttons, Dialogs::Icon icon) {
  // Lets callers treat OK/Cancel and Yes/No questions alike; an answer other than these two counts
  // as a no.
  const Dialogs::Answer a = dialogs_.message(text, title, buttons, icon);
  return a == Dialogs::Answer::Ok || a == Dialogs::Answer::Yes;
}

// Only remembers the kind; no cell changes until one is clicked. A value below 0, as the erase
// button sets it, makes the next clicks erase.
void ShiftWindow::chooseKind(int k) { selectedKind_ = k; }

void ShiftWindow::clickCell(int r, int c) {
  const int n = schedule_.columnCount();
  ui::GridModel& m = grid_->model();
  if (!m.contains(r, c)) return;
  // Only a day column moves the day 時間出勤表 opens on: a click on a name,
  // on 読 or on a count column leaves it on the day last clicked.
  if (c >= 2 && c - 1 <= n) selectedDayColumn_ = c - 1;
  if (r == m.rowCount() - 1) return;
  // selectedRow_ is a grid row but selectedDay_ a period column: 読 gives 0 and the name -1.
  // doubleClickCell, eraseButtonClicked and openTimecard2 convert them back on that basis. Both
  // are stored before the returns below, so clicks on headings and counts are remembered as well.
  selectedRow_ = r;
  selectedDay_ = c - 1;
  highlight(r, c);
  // The gap and the count columns take the selection and nothing else; doubleClickCell uses it to
  // change the counted kind.
  if (c - 1 > n) return;
  if (r == 1 && c >= 2) {
    if (schedule_.toggleHoliday(c - 1)) drawWeekday(c - 1);
    return;
  }
  if (r < kFirstPersonRow) return;
  const int row = r - kFirstPersonRow;
  // The remarks follow the person clicked, even when one of the questions below is then declined.
  remarksRow_ = row;
  showRemarks();
  if (c == 1) {
    // Filling from the weekdays can change many cells of the row, so the whole chart is drawn
    // again and not just one cell.
    if (schedule_.fillFromWeekdays(row)) {
      rebuild();
      command1_->setEnabled(schedule_.canUndo());
    }
    return;
  }
  // Only the name column is left at this point: a single click on it shows the remarks and edits
  // nothing.
  if (c < 2) return;
  const int column = c - 1;
  // This question and the next are independent, so one click can bring up both. They come before
  // any change, and a refusal of either leaves the cell as it was.
  if (schedule_.unavailableOn(row, column) &&
      !ask(scheduletexts::kUnavailableQuestion, scheduletexts::kUnavailableTitle, Dialogs::Buttons::OkCancel,
           Dialogs::Icon::None))
    return;
  if (schedule_.replacesStamps(row, column) &&
      !ask(scheduletexts::kStampQuestion, scheduletexts::kStampTitle, Dialogs::Buttons::OkCancel, Dialogs::Icon::Question))
    return;
  // Has to be stored before the edit: when this is the first click of a double click, the cell is
  // overwritten by the time doubleClickCell runs, and cycleKind needs the kind it held before.
  previousKindId_ = schedule_.cell(row, column).kindId;
  const bool done = selectedKind_ < 0 ? schedule_.erase(row, column) : schedule_.putKind(row, column, selectedKind_);
  if (done) afterCellEdit(row, column);
}

// The part-timer chart writes into the period without going through clickCell, so the grid, the
// counts and the undo button are all brought up to date here after it closes.
void ShiftWindow::openPartTimeChartOnSelectedDay() {
  // The chart's own day buttons move the day it opens on next time.
  if (openPartTimeChart(schedule_, selectedDayColumn_, dialogs_, this)) schedule_.setChanged(true);
  rebuild();
  command1_->setEnabled(schedule_.canUndo());  // the visit is one edit
  showHourly(true);
}

void ShiftWindow::doubleClickCell(int r, int c) {
  const int n = schedule_.columnCount();
  ui::GridModel& m = grid_->model();
  if (!m.contains(r, c) || r == m.rowCount() - 1) return;
  if (c >= 2 && c <= n + 1 && r < kFirstPersonRow) {  // a day of the header rows: its part-timer chart
    selectedDayColumn_ = c - 1;
    openPartTimeChartOnSelectedDay();
    return;
  }
  // From here the position is the one stored by the last accepted click, which in a double click
  // is normally the same cell. Adding 1 turns the period column back into a grid column.
  r = selectedRow_;
  c = selectedDay_ + 1;
  // The name was stored as day -1, so it comes back as column 0 and opens that person's data.
  if (r >= kFirstPersonRow && r - kFirstPersonRow < schedule_.rowCount() && c == 0) {
    openEmployeeWindow(schedule_.row(r - kFirstPersonRow).employeeId);
    return;
  }
  // A double click on the headings of the first two count columns moves on to the next kind
  // counted there. With 31 days these are columns 34 and 35, choices 0 and 1; 計 in column 36 has
  // no choice.
  if ((c == n + 3 || c == n + 4) && r < 7) {
    int& k = counts_.choices.personKinds[std::size_t(c - n - 3)];
    // k refers to the stored choice itself, so the recount that follows already works with the new
    // kind.
    k = nextCountedKind(schedule_.kinds(), k);
    counts_.recountPersonColumn(schedule_.period(), schedule_.kindIndex(), c - n - 3);
    drawCounts();
    return;
  }
  // Rows 2 to 5 carry the four kinds the user can change; 合計人数 in row 6 stays what it is.
  if (c == 0 && r >= 2 && r <= 5) {
    int& k = counts_.choices.summaryKinds[std::size_t(r - 2)];
    k = nextCountedKind(schedule_.kinds(), k);
    counts_.recountSummaryRow(schedule_.period(), schedule_.kindIndex(), r - 2);
    drawCounts();
    return;
  }
  if (r < kFirstPersonRow || c < 2 || c > n + 1 || r - kFirstPersonRow >= schedule_.rowCount()) return;
  const int row = r - kFirstPersonRow, column = c - 1;
  if (schedule_.replacesStamps(row, column) &&
      !ask(scheduletexts::kStampQuestion, scheduletexts::kStampTitle, Dialogs::Buttons::OkCancel, Dialogs::Icon::Question))
    return;
  // The kind from before the first click is passed along because that click may have put another
  // one in the cell. A negative result means nothing was set, so nothing is recounted.
  if (schedule_.cycleKind(row, column, previousKindId_) >= 0) afterCellEdit(row, column);
}

void ShiftWindow::eraseButtonClicked() {
  // Makes erasing the tool for the clicks that follow, and also clears the selected cell at once.
  // With nothing selected, or a heading or name, the range test below ends the method and only the
  // tool has changed.
  selectedKind_ = -1;
  const int row = selectedRow_ - kFirstPersonRow, column = selectedDay_;
  if (row < 0 || row >= schedule_.rowCount() || column < 1 || column > schedule_.columnCount()) return;
  // afterCellEdit sets the undo button from canUndo. The former state is put back afterwards, so
  // this erase does not switch the button on or off.
  const bool undoWas = command1_->isEnabled();
  if (schedule_.eraseNow(row, column)) {
    afterCellEdit(row, column);
    command1_->setEnabled(undoWas);
  }
}

void ShiftWindow::undoClicked() {
  // The button goes dark first, and rebuild does not touch it, so a second undo has to wait for a
  // new edit. The whole chart is drawn again because one step can cover more than one cell.
  command1_->setEnabled(false);
  if (schedule_.undo()) rebuild();
}

void ShiftWindow::redoClicked() {
  // Not the opposite of undo: this throws the edits away and builds the period anew, so the user
  // is asked first.
  if (!ask(scheduletexts::kRedoQuestion, scheduletexts::kRedoTitle, Dialogs::Buttons::OkCancel, Dialogs::Icon::Question))
    return;
  schedule_.redo();
  rebuild();
  command1_->setEnabled(schedule_.canUndo());  // undo brings the whole period back
}

void ShiftWindow::saveClicked() {
  if (!schedule_.isValid()) return;
  saveNow(schedule_, dialogs_);
  if (!schedule_.canUndo()) command1_->setEnabled(false);  // a saved redo is not undone
}

// Runs at each change of the text, so the chart scrolls while the number is being typed. A number
// without a match leaves the view where it is. The selection and the highlight do not move.
void ShiftWindow::searchNumber(const QString& text) {
  const int row = rowOfEmployeeNumber(schedule_, text);
  if (row >= 0) grid_->setTopRow(personGridRow(row));
}

// The panel is part of the window's layout, so hiding it leaves its room to the chart.
void ShiftWindow::showHourly(bool on) {
  picture5_->setVisible(on);
}

// ------------------------------------------------------------ leaving

bool ShiftWindow::mayClose() { return askToSave(schedule_, deptName(), dialogs_, true); }

// The day columns are sized from the window's width, so they are worked out again after each
// resize. Before a period is loaded fitColumns finds no days and returns.
void ShiftWindow::resizeEvent(QResizeEvent* event) {
  GuardedDialog::resizeEvent(event);
  fitColumns();
}

}  // namespace kotori::shift
