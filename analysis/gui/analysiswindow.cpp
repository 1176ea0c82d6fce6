/*
 * Runs the modal window for either sales analysis, menu or traffic, leaving the counting to
 * session_ and the drawing to two chart views. A changed condition leads to requestRecalculation,
 * which reads the boxes into one CountConditions, has the session recompute, and then emits
 * resultChanged and seriesChanged. The order of these signals matters, because drawing the ranking
 * chart clears the line chart that the second signal fills again. Dates and head counts wait for a
 * recalculation button, while lists, period options and the chart kind recount at once. Controls
 * that exist for one kind only stay null for the other, and loading_ holds back recounts while the
 * window is being set up.
 */
#include "analysis/gui/analysiswindow.h"

#include "ui/qt/digitbox.h"
#include "analysis/chartinputs.h"
#include "analysis/gui/chartview.h"
#include "ui/qt/uifonts.h"
#include "files/monthfile.h"
#include "ui/exportflow.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/backcolour.h"
#include "ui/qt/busyprinter.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/textfit.h"
#include "ui/qt/stepper.h"
#include "ui/qt/windowparts.h"

#include <QButtonGroup>
#include <algorithm>
#include <optional>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kotori::analysis {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

// Positions and sizes in this window are given in twips, relative to the parent widget, and
// converted here; raw pixel values must not be mixed in.
void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(px(left), px(top), px(width), px(height)); }

QPushButton* makeButton(QWidget* parent, const QString& caption, const char* name, int left, int top, int width,
                    int height, bool yellow = false) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  place(b, left, top, width, height);
  b->setStyleSheet(yellow ? QStringLiteral("background-color: rgb(255,255,0);")
                          : QStringLiteral("background-color: rgb(255,128,255);"));
  return b;
}

// The window's back colour: the window and its option buttons are painted
// with it, and the frames and labels let it show through.
const QColor kBackColour(192, 192, 255);

// The default width suits short captions; the height is fixed, so a caption has to fit on one
// line.
QRadioButton* radio(QWidget* parent, const QString& caption, const QString& name, int left, int top, int width = 900) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(name);
  ui::paintBackColour(r, kBackColour);
  place(r, left, top, width, 255);
  return r;
}

QListWidget* list(QWidget* parent, const char* name, const QStringList& entries, int left, int top) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  place(l, left, top, 1965, 1860);
  l->addItems(entries);
  return l;
}

const QString kVisitorNote =
    QStringLiteral("来客数には入店・退店の両方の時間の登録されたものしかカウントされません。");
const QString kPeriodNote = QStringLiteral("集計期間を変更した場合は「再計算」ボタンをクリックしてください。");

}  // namespace

// Builds the controls first, then connects the window's own signals, and only then makes the
// initial choices. The department comes last because choosing it computes and draws at once, which
// needs the other conditions filled in and the drawing slots connected.
AnalysisWindow::AnalysisWindow(AnalysisKind kind, files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(kind, shared), shared_(shared), dialogs_(dialogs) {
  buildWindow();
  ui::noDefaultButton(this);
  connect(this, &AnalysisWindow::resultChanged, this, &AnalysisWindow::drawRankingChart);
  connect(this, &AnalysisWindow::seriesChanged, this, &AnalysisWindow::drawLineChart);
  // The print and copy buttons emit request signals rather than calling the work directly; these
  // connections are what make them act.
  connect(this, &AnalysisWindow::printChartRequested, this, &AnalysisWindow::printChart);
  connect(this, &AnalysisWindow::printLineChartRequested, this, &AnalysisWindow::printLineChart);
  connect(this, &AnalysisWindow::printTableRequested, this, &AnalysisWindow::printTable);
  connect(this, &AnalysisWindow::copyChartRequested, this, &AnalysisWindow::copyChart);

  // While this is set, the condition handlers return without a recount. Without it, most of the
  // initial choices below would ask for one of their own.
  loading_ = true;
  // Disabling the box stops the user from changing the department, but setCurrentIndex below still
  // works on it.
  combo1_->setEnabled(!shared_.isChildMachine);
  list1_->setCurrentRow(0);
  if (list2_) list2_->setCurrentRow(0);
  list3_->setCurrentRow(0);
  option1_[0]->setChecked(true);
  // Besides filling the date boxes, this gives lastValid_ its first dates, which conditions()
  // falls back on.
  choosePeriodOption(PeriodOption::LastMonth);
  option7_[0]->setChecked(true);
  if (option8_[0]) option8_[0]->setChecked(true);
  if (option9_[0]) option9_[0]->setChecked(true);
  {
    // Adding entries to an empty combo box selects the first one and would start a count for
    // department 0. Blocking the signal and going back to -1 also makes a later choice of
    // department 0 a real change, which is then signalled.
    const QSignalBlocker block(combo1_);
    combo1_->addItems(shared_.depts.names);
    combo1_->setCurrentIndex(-1);
  }
  // The current department is chosen and computed, also while opening.
  if (shared_.depts.contains(shared_.currentDept) && shared_.currentDept < combo1_->count())
    combo1_->setCurrentIndex(shared_.currentDept);
  // deptChosen does not look at loading_, so the first count has already run when this is cleared.
  loading_ = false;
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::open(AnalysisKind kind, files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  // The traffic analysis counts its first month while it opens, under the
  // hourglass; the menu analysis shows it itself while it ranks and draws.
  std::optional<ui::WaitCursor> wait;
  if (kind == AnalysisKind::Traffic) wait.emplace();
  AnalysisWindow w(kind, shared, dialogs, parent);
  // The hourglass must end before exec, which returns only when the window closes; otherwise it
  // would stay over the window during its whole use.
  wait.reset();
  w.exec();
}

// The shared date takes precedence over the system clock, so the period options follow the
// program's idea of today when it has one.
QDate AnalysisWindow::today() const { return shared_.today.isValid() ? shared_.today : QDate::currentDate(); }

QPushButton* AnalysisWindow::button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

// Creates the controls for the window's kind without choosing anything. The handlers connected
// here refer to widgets made later, such as frame1_, so no selection may be made until this has
// finished.
void AnalysisWindow::buildWindow() {
  const bool menu = kind() == AnalysisKind::Menu;
  setObjectName(menu ? QStringLiteral("frmUresuji") : QStringLiteral("frmKyaku"));
  setWindowTitle(QStringLiteral("売れ筋メニュー分析"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(ui::gothicFont(9, true));
  setFixedSize(px(15270), px(10485));
  ui::paintBackColour(this, kBackColour);

  auto* deptLabel = ui::placedLabel(this, QStringLiteral("部署名"), 30, 180);
  deptLabel->setObjectName(QStringLiteral("deptLabel"));
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  place(combo1_, 30, 420, 2085, 300);
  connect(combo1_, &QComboBox::currentIndexChanged, this, &AnalysisWindow::deptChosen);

  // 計算期間
  auto* period = new QGroupBox(QStringLiteral("計算期間"), this);
  period->setObjectName(QStringLiteral("periodFrame"));
  place(period, 2280, 180, 12945, 615);
  // Listed from left to right as they appear, not by option value. The value indexes captions and
  // option2_ and serves as the button id: LastMonth is 3, takes the fourth caption and stands
  // leftmost.
  const std::pair<PeriodOption, int> options[] = {
      {PeriodOption::LastMonth, 90}, {PeriodOption::ThisMonth, 870}, {PeriodOption::ThisYear, 1620}, {PeriodOption::Free, 2370}};
  const QString captions[] = {QStringLiteral("今月"), QStringLiteral("今年"), QStringLiteral("自由"), QStringLiteral("先月")};
  auto* periodGroup = new QButtonGroup(this);
  for (auto [o, left] : options) {
    const int i = int(o);
    option2_[std::size_t(i)] = radio(period, captions[i], QStringLiteral("Option2_%1").arg(i), left, 240, 750);
    periodGroup->addButton(option2_[std::size_t(i)], i);
  }
  // idClicked reports user clicks only, so the setChecked calls in choosePeriodOption and
  // dateChanged do not come back here. With idToggled, choosing a period would call itself again.
  connect(periodGroup, &QButtonGroup::idClicked, this, [this](int id) { choosePeriodOption(PeriodOption(id)); });
  ui::DateEntryWidget::Options dateOptions;
  dateOptions.weekdayLabel = false;
  // The group is 3060 twips wide: the Japanese faces need the caption gaps
  // for the boxes themselves.
  dateOptions.captionGap = 0;
  // A box that follows its spinner shows the number after a blank (" 1").
  dateOptions.leadingBlank = true;
  // Group 0 is the start date and group 1 the end date; lastValid_ and conditions() use the same
  // numbering.
  for (int g = 0; g < 2; ++g) {
    auto* w = new ui::DateEntryWidget(ui::DateEntryGroup::Boxes::YearMonthDay, dateOptions, period);
    w->setObjectName(QStringLiteral("dateGroup%1").arg(g));
    place(w, g == 0 ? 3090 : 6450, 180, 3060, 400);
    dates_[std::size_t(g)] = w;
    // Two stages per group: changed follows the value while it is being altered and records valid
    // dates, and editingFinished then puts the date in use back into the boxes.
    connect(w, &ui::DateEntryWidget::changed, this, [this, g] { dateChanged(g); });
    for (QLineEdit* box : {w->yearBox(), w->monthBox(), w->dayBox()})
      connect(box, &QLineEdit::editingFinished, this, [this, g] { dateEdited(g); });
  }
  auto* between = new QLabel(QStringLiteral("～"), period);
  place(between, 6200, 240, 250, 255);
  auto* recalc = makeButton(period, QStringLiteral("再計算"), "Command4", 9560, 180, 915, 375, true);
  connect(recalc, &QPushButton::clicked, this, &AnalysisWindow::recalculate);
  auto* note = new QLabel(kPeriodNote, period);
  note->setWordWrap(true);
  place(note, 10540, 120, 2400, 480);
  note->setObjectName(QStringLiteral("periodNote"));

  buildConditions();
  buildDetail();
  buildViewControls();
  // The note's three lines in a Japanese face are taller than the form's
  // box: the period frame grows, and everything below moves down.
  ui::giveRoomBelow(note);
}

// Builds the lists whose row numbers go straight into CountConditions, so the order of their texts
// must match the meaning of its fields. The menu kind gets time bands and a menu class; the
// traffic kind gets display item and order instead.
void AnalysisWindow::buildConditions() {
  const bool menu = kind() == AnalysisKind::Menu;
  list1_ = list(this, "List1", weekdayTexts(), menu ? 600 : 1710, 900);
  connect(list1_, &QListWidget::currentRowChanged, this, [this] {
    if (!loading_) requestRecalculation();
  });
  if (menu) {
    list2_ = list(this, "List2", timeBandTexts(), 3165, 900);
    connect(list2_, &QListWidget::currentRowChanged, this, [this] {
      if (!loading_) requestRecalculation();
    });
  }
  list3_ = list(this, "List3", customerTypeTexts(), 5730, 900);
  connect(list3_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The controls must be made before the frame is shown: Qt shows children along with a hidden
    // parent, but widgets added to a visible one stay hidden until shown themselves.
    if (row == kDetailedCustomerType) fillDetail();
    frame1_->setVisible(row == kDetailedCustomerType);
    if (!loading_) requestRecalculation();
  });

  if (menu) {
    ui::placedLabel(this, QStringLiteral("メニュー分類"), 390, 3030);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    place(combo2_, 1530, 2970, 2295, 300);
    combo2_->addItem(QStringLiteral("全て"));
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this] {
      // classListFilling_ covers the refill in deptChosen, which empties and fills this box and
      // would otherwise recount with a half-built list.
      if (!classListFilling_ && !loading_) requestRecalculation();
    });
  } else {
    auto* item = new QGroupBox(QStringLiteral("表示項目"), this);
    item->setObjectName(QStringLiteral("itemFrame"));
    place(item, 3870, 1170, 1665, 1305);
    auto* items = new QButtonGroup(this);
    option8_[0] = radio(item, QStringLiteral("来客数"), QStringLiteral("Option8_0"), 120, 360, 1400);
    option8_[1] = radio(item, QStringLiteral("売上金額"), QStringLiteral("Option8_1"), 120, 780, 1400);
    items->addButton(option8_[0], 0);
    items->addButton(option8_[1], 1);
    // A change of choice toggles two buttons, one off and one on; only the one switched on is
    // handled. The session is told and the charts are redrawn, but no recount is requested.
    // loading_ is not checked, so the first choice in the constructor also emits both signals.
    connect(items, &QButtonGroup::idToggled, this, [this](int id, bool on) {
      if (!on) return;
      list3_->setVisible(id == 0);  // the customer type does not apply to sales
      session_.setDisplayItem(DisplayItem(id));
      emit resultChanged();
      emit seriesChanged();
    });
    auto* visitorNote = new QLabel(kVisitorNote, this);
    visitorNote->setWordWrap(true);
    place(visitorNote, 120, 1000, 1530, 1750);
    auto* order = new QGroupBox(QStringLiteral("表示形式"), this);
    order->setObjectName(QStringLiteral("orderFrame"));
    place(order, 360, 2820, 3585, 645);
    auto* orders = new QButtonGroup(this);
    option9_[0] = radio(order, QStringLiteral("順位順"), QStringLiteral("Option9_0"), 240, 270, 1200);
    option9_[1] = radio(order, QStringLiteral("時間順"), QStringLiteral("Option9_1"), 1800, 270, 1200);
    orders->addButton(option9_[0], 0);
    orders->addButton(option9_[1], 1);
    // As with the display item, this changes how the figures are presented and does not read the
    // conditions again.
    connect(orders, &QButtonGroup::idToggled, this, [this](int id, bool on) {
      if (!on) return;
      session_.setDisplayOrder(DisplayOrder(id));
      emit resultChanged();
      emit seriesChanged();
    });
  }
}

void AnalysisWindow::buildDetail() {
  // The frame stands in its place from the start; its controls are made when
  // it is first shown (fillDetail), as most analyses never ask for head counts.
  frame1_ = new QGroupBox(QStringLiteral("詳細条件"), this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  place(frame1_, 7980, 810, 5655, 1965);
  frame1_->hide();
}

// Makes four rows of controls, one per kind of person, each with a number box, a stepper and three
// mode buttons. The row number is the index into headCounts_ and headCountModes_. A filled
// text5_[0] marks the work as done, so choosing the detailed type again keeps the earlier entries.
void AnalysisWindow::fillDetail() {
  if (text5_[0]) return;
  const QString names[4] = {QStringLiteral("男性"), QStringLiteral("女性"), QStringLiteral("男児"), QStringLiteral("女児")};
  const QString modes[3] = {QStringLiteral("ピタ"), QStringLiteral("以上"), QStringLiteral("未満")};
  for (int row = 0; row < 4; ++row) {
    const int top = 180 + 420 * row;
    auto* label = new QLabel(names[row], frame1_);
    place(label, 180, top + 60, 450, 255);
    auto* box = new QLineEdit(QStringLiteral("0"), frame1_);
    box->setObjectName(QStringLiteral("Text5_%1").arg(row));
    ui::qt::startDigitsOnly(box);
    box->setAlignment(Qt::AlignRight);
    place(box, 630, top, 855, 375);
    text5_[std::size_t(row)] = box;
    // textEdited fires for typing only, not for setText, so neither the stepper nor the correction
    // in headCountTyped comes back through this handler.
    connect(box, &QLineEdit::textEdited, this, [this, row](const QString& t) { headCountTyped(row, t); });
    auto* spin = new ui::Stepper(frame1_);
    spin->setObjectName(QStringLiteral("VScroll5_%1").arg(row));
    place(spin, 1470, top, 255, 375);
    connect(spin, &ui::Stepper::stepped, this, [this, row](int d) {
      auto& v = headCounts_[std::size_t(row)];
      // The sum is clamped at both ends: stepping down from 0 stays at 0, and stepping up from
      // kHeadCountMax stays there. The box then shows the stored number, replacing whatever text
      // was typed.
      v = std::clamp(v + d, 0, kHeadCountMax);
      text5_[std::size_t(row)]->setText(QString::number(v));
    });
    auto* person = new QLabel(QStringLiteral("人"), frame1_);
    place(person, 1800, top + 60, 200, 255);
    auto* modeBox = new QWidget(frame1_);
    place(modeBox, 2010, top + 60, 2400, 255);
    // Each row needs a group of its own, for its buttons are to exclude one another but not those
    // of the other rows. The button id is the HeadCountMode value.
    auto* group = new QButtonGroup(this);
    for (int m = 0; m < 3; ++m) {
      auto* r = radio(modeBox, modes[m], QStringLiteral("Option%1_%2").arg(row + 3).arg(m), m == 0 ? 0 : m == 1 ? 810 : 1590, 0, 735);
      modeButtons_[std::size_t(row)][std::size_t(m)] = r;
      group->addButton(r, m);
    }
    // Checked before the handler is connected, so the default choice does not write to
    // headCountModes_.
    modeButtons_[std::size_t(row)][0]->setChecked(true);
    connect(group, &QButtonGroup::idToggled, this, [this, row](int id, bool on) {
      if (on) headCountModes_[std::size_t(row)] = id;  // used at the next 再計算
    });
  }
  auto* recalc = makeButton(frame1_, QStringLiteral("再計算"), "Command3", 4590, 1380, 915, 375, true);
  connect(recalc, &QPushButton::clicked, this, &AnalysisWindow::recalculate);
  // Tab goes through the controls where the frame stands, as though they
  // had been made with it, and Enter on 再計算 is a click like everywhere else.
  QWidget* previous = frame1_->previousInFocusChain();
  while (previous != this && !(previous->focusPolicy() & Qt::TabFocus)) previous = previous->previousInFocusChain();
  // Links the new controls one after another behind that widget. Plain containers and labels take
  // no Tab focus and are passed over, and previous moves along so that the chain follows the order
  // of creation.
  for (QWidget* w : frame1_->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    if (previous != this) QWidget::setTabOrder(previous, w);
    previous = w;
  }
  // Repeated from the constructor, whose call ran before this button existed.
  ui::noDefaultButton(this);
}

// Builds the result side of the window: the ranking grid, the two charts and the controls that
// print, copy, export or change how they are drawn.
void AnalysisWindow::buildViewControls() {
  const bool menu = kind() == AnalysisKind::Menu;
  grid1_ = new ui::qt::GridWidget(this);
  grid1_->setObjectName(QStringLiteral("Grid1"));
  place(grid1_, menu ? 180 : 150, menu ? 3390 : 3510, 3915, 4005);
  // The grid works on the session's own model, so no code here copies figures into it after a
  // recount.
  grid1_->setModel(&session_.grid());
  grid1_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  connect(grid1_, &ui::qt::GridWidget::cellClicked, this, [this](int row, int, Qt::MouseButton) {
    // Row 0 holds the headings, so a click there chooses nothing.
    if (row < 1) return;
    // The menu analysis shows the hourglass while it builds and draws the series.
    std::optional<ui::WaitCursor> wait;
    if (kind() == AnalysisKind::Menu) wait.emplace();
    // Only the line chart depends on the chosen row, so resultChanged is not emitted; it would
    // clear that chart and redraw the ranking for nothing.
    if (session_.chooseRow(row)) emit seriesChanged();
  });
  const int buttonTop = menu ? 7500 : 7620;
  auto* tablePrint = makeButton(this, QStringLiteral("表印刷"), "Command5", menu ? 330 : 300, buttonTop, 1425, 435);
  connect(tablePrint, &QPushButton::clicked, this, &AnalysisWindow::printTableRequested);
  auto* tableCsv = makeButton(this, QStringLiteral("CSVファイル"), "Command6", menu ? 2280 : 2250, buttonTop, 1425, 435);
  connect(tableCsv, &QPushButton::clicked, this, &AnalysisWindow::exportTable);

  chart_ = new ChartView(ChartView::Frame::Ranking, this);
  chart_->setObjectName(QStringLiteral("Picture1"));
  place(chart_, 4170, 2910, 7845, 5145);
  lineChart_ = new ChartView(ChartView::Frame::Line, this);
  lineChart_->setObjectName(QStringLiteral("Picture4"));
  place(lineChart_, 300, 8130, 11895, 2325);

  auto* kindFrame = new QGroupBox(QStringLiteral("グラフの種類"), this);
  place(kindFrame, 12240, 2910, 2800, 900);
  auto* kinds = new QButtonGroup(this);
  option1_[0] = radio(kindFrame, QStringLiteral("棒グラフ"), QStringLiteral("Option1_0"), 120, 300, 1300);
  option1_[1] = radio(kindFrame, QStringLiteral("円グラフ"), QStringLiteral("Option1_1"), 1440, 300, 1300);
  kinds->addButton(option1_[0], 0);
  kinds->addButton(option1_[1], 1);
  // Changing the chart kind runs a full recount, not just a redraw, so dates and head counts still
  // waiting for the button take effect here too.
  connect(kinds, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (!on) return;
    chartKind_ = id;
    if (!loading_) requestRecalculation();
  });
  auto* chartPrint = makeButton(this, QStringLiteral("グラフの印刷"), "Command1", 12240, 3900, 2800, 435);
  connect(chartPrint, &QPushButton::clicked, this, &AnalysisWindow::printChartRequested);
  auto* copyFrame = new QGroupBox(QStringLiteral("クリップボードに"), this);
  place(copyFrame, 12240, 4440, 2800, 1250);
  auto* copyLabel = new QLabel(QStringLiteral("グラフのコピー"), copyFrame);
  place(copyLabel, 120, 280, 2500, 255);
  auto* copy0 = makeButton(copyFrame, QStringLiteral("図だけ"), "Command2_0", 120, 620, 1250, 435);
  auto* copy1 = makeButton(copyFrame, QStringLiteral("図と文字"), "Command2_1", 1440, 620, 1250, 435);
  // The number tells copyChart which chart and which form is wanted: 0 and 1 are the ranking
  // chart, 2 and 3 the line chart, and the odd ones include the text.
  connect(copy0, &QPushButton::clicked, this, [this] { emit copyChartRequested(0); });
  connect(copy1, &QPushButton::clicked, this, [this] { emit copyChartRequested(1); });

  auto* axisFrame = new QGroupBox(QStringLiteral("グラフ横軸"), this);
  place(axisFrame, 12240, 5760, 2800, 700);
  auto* axes = new QButtonGroup(this);
  const QString axisNames[3] = {QStringLiteral("日"), QStringLiteral("週"), QStringLiteral("月")};
  for (int a = 0; a < 3; ++a) {
    option7_[std::size_t(a)] = radio(axisFrame, axisNames[a], QStringLiteral("Option7_%1").arg(a), 120 + 880 * a, 300, 800);
    axes->addButton(option7_[std::size_t(a)], a);
  }
  // Changing the axis affects the line chart alone, so the session's figures are kept and just the
  // series is redrawn.
  connect(axes, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (!on || loading_) return;
    std::optional<ui::WaitCursor> wait;
    if (kind() == AnalysisKind::Menu) wait.emplace();
    session_.setAxis(Axis(id));
    emit seriesChanged();
  });
  auto* linePrint = makeButton(this, QStringLiteral("グラフの印刷"), "Command7", 12300, 8130, 1400, 435);
  connect(linePrint, &QPushButton::clicked, this, &AnalysisWindow::printLineChartRequested);
  auto* seriesCsv = makeButton(this, QStringLiteral("CSVファイル"), "Command8", 13740, 8130, 1400, 435);
  connect(seriesCsv, &QPushButton::clicked, this, &AnalysisWindow::exportSeries);
  auto* lineCopy = new QGroupBox(QStringLiteral("クリップボードにグラフのコピー"), this);
  place(lineCopy, 12300, 8700, 2840, 900);
  auto* copy2 = makeButton(lineCopy, QStringLiteral("図だけ"), "Command2_2", 120, 330, 1250, 435);
  auto* copy3 = makeButton(lineCopy, QStringLiteral("図と文字"), "Command2_3", 1440, 330, 1250, 435);
  connect(copy2, &QPushButton::clicked, this, [this] { emit copyChartRequested(2); });
  connect(copy3, &QPushButton::clicked, this, [this] { emit copyChartRequested(3); });
}

// Gathers the current state of the controls into one value for the session. A date group that does
// not hold a valid date contributes its last valid one, so a half-typed date does not reach the
// count. The order of the two dates is not checked here.
CountConditions AnalysisWindow::conditions() const {
  CountConditions c;
  std::array<QDate, 2> dates;
  for (int g = 0; g < 2; ++g) {
    const auto d = dates_[std::size_t(g)]->group().date();
    dates[std::size_t(g)] = d ? *d : lastValid_[std::size_t(g)];
  }
  c.period = periodOf(dates[0], dates[1]);
  // currentRow is -1 when no row is selected; this becomes 0, the entry for no restriction. The
  // traffic window has no time band list and passes 0 for it.
  c.weekday = std::max(0, list1_->currentRow());
  c.timeBand = list2_ ? std::max(0, list2_->currentRow()) : 0;
  c.customerType = std::max(0, list3_->currentRow());
  // Taken from the stored numbers, not parsed from the boxes again, so the typing and stepper
  // handlers must keep headCounts_ up to date.
  c.headCounts = headCounts_;
  c.headCountModes = headCountModes_;
  return c;
}

// Checks the option's button and, for a preset, fills both date groups and starts a recount. It
// serves the user's click as well as the constructor, where loading_ suppresses the recount.
void AnalysisWindow::choosePeriodOption(PeriodOption option) {
  option2_[std::size_t(option)]->setChecked(true);
  const auto p = presetPeriod(option, today());
  if (!p) return;  // 自由: the dates stay
  // Filling the groups can signal changed, and dateChanged would then switch the option to Free.
  // The flag spans both showDate calls so that the chosen preset stays checked.
  periodOptionFilling_ = true;
  dates_[0]->showDate(p->startYear, p->startMonth, p->startDay);
  dates_[1]->showDate(p->endYear, p->endMonth, p->endDay);
  // Set for both groups together, so that the fallback dates belong to the same preset as the
  // boxes.
  lastValid_ = {QDate(p->startYear, p->startMonth, p->startDay), QDate(p->endYear, p->endMonth, p->endDay)};
  periodOptionFilling_ = false;
  if (!loading_) requestRecalculation();
}

// Keeps lastValid_ in step with the boxes. While the year box has the focus an invalid date is
// left alone, as the user may be partway through a year; dateEdited settles it once typing ends.
void AnalysisWindow::dateChanged(int g) {
  ui::DateEntryWidget* w = dates_[std::size_t(g)];
  if (const auto d = w->group().date()) {
    lastValid_[std::size_t(g)] = *d;
  } else if (!w->yearBox()->hasFocus()) {
    // A spinner went past the years a date may have: the group keeps its
    // last date.
    const QDate last = lastValid_[std::size_t(g)];
    w->showDate(last.year(), last.month(), last.day());
  }
  // A changed date waits for 再計算.
  if (!periodOptionFilling_) option2_[std::size_t(PeriodOption::Free)]->setChecked(true);
}

void AnalysisWindow::dateEdited(int g) {
  // Once typing ends the boxes show the date that is used.
  ui::DateEntryWidget* w = dates_[std::size_t(g)];
  const auto d = w->group().date();
  const QDate shown = d ? *d : lastValid_[std::size_t(g)];
  // Before a first valid date has been stored there is nothing to show, and the boxes are left as
  // they are.
  if (shown.isValid()) w->showDate(shown.year(), shown.month(), shown.day());
}

void AnalysisWindow::headCountTyped(int row, const QString& typed) {
  QString text = typed;
  headCounts_[std::size_t(row)] = typedHeadCount(text);
  // Written back only if the text was altered, since setText moves the cursor to the end. Typing
  // 150 stores 100 and shows "100"; typing 12 leaves the box untouched.
  if (text != typed) text5_[std::size_t(row)]->setText(text);  // used at the next 再計算
}

// Reacts to a new department, from the user or from the constructor. An index of -1 means no
// choice, and if the session does not take the department the rest is skipped and the previous
// figures stay.
void AnalysisWindow::deptChosen(int index) {
  if (index < 0 || !session_.chooseDept(index)) return;
  if (combo2_) {
    // Emptying, filling and selecting each can change the current index. The flag keeps these
    // steps from starting recounts, and one recount follows when the new class list is complete.
    classListFilling_ = true;
    combo2_->clear();
    combo2_->addItems(session_.menuClassTexts());
    combo2_->setCurrentIndex(0);
    classListFilling_ = false;
  }
  // Reports files found damaged while the department was chosen, before the count starts and even
  // if that count gives no result.
  showDamaged();
  requestRecalculation();
}

void AnalysisWindow::recalculate() {
  // Clicking the button may leave an invalid date in the boxes; settling both groups first makes
  // them show the dates that conditions() is about to use.
  for (int g = 0; g < 2; ++g) dateEdited(g);
  requestRecalculation();
}

// The common path for recounts. It does nothing until a department is chosen, and if recompute
// returns false no signal is emitted, so the charts keep their last state.
void AnalysisWindow::requestRecalculation() {
  if (session_.dept() < 0) return;
  ui::WaitCursor wait;
  if (!session_.recompute(conditions(), combo2_ ? std::max(0, combo2_->currentIndex()) : 0)) return;
  showDamaged();
  // This one goes first: drawRankingChart clears the line chart, and drawLineChart then fills it
  // again if a row is chosen. Reversed, the line chart would end up empty.
  emit resultChanged();
  emit seriesChanged();
}

// Tells the user about unreadable files by name. reported_ remembers the full paths, and insert
// yields true only for a new one, so a file is named once per window however often it is counted.
// With nothing new, no message appears.
void AnalysisWindow::showDamaged() {
  QStringList names;
  for (const QString& path : session_.damagedFiles())
    if (reported_.insert(path).second) names << QFileInfo(path).fileName();
  if (names.isEmpty()) return;
  dialogs_.message(QStringLiteral("次のファイルが壊れているため読めません。このファイルは書き換えません。\n") +
                       names.join(QLatin1Char('\n')),
                   {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

QWidget* AnalysisWindow::chartHost() const { return chart_; }
QWidget* AnalysisWindow::lineChartHost() const { return lineChart_; }

void AnalysisWindow::drawRankingChart() {
  // The menu analysis shows the hourglass while it draws.
  std::optional<ui::WaitCursor> wait;
  if (kind() == AnalysisKind::Menu) wait.emplace();
  // Built afresh from the session on each draw, so the chart reflects the last recount and not the
  // present contents of the boxes.
  const ChartInputs in = chartInputs(session_);
  // Either ranking chart starts from cleared pictures, the line chart's too.
  lineChart_->clearChart();
  if (chartKind_ == 1)
    chart_->showPieChart(in.items, in.heading);
  else
    chart_->showBarChart(in.items, in.heading);
}

void AnalysisWindow::drawLineChart() {
  const ItemSeries& series = session_.series();
  if (!series.chosen) return;  // no row chosen: the line chart stays as the ranking chart left it
  const ChartInputs in = chartInputs(session_);
  lineChart_->showLineChart(in.line, in.heading);
}

// Prints from the session's figures, not from the picture on screen, choosing the same chart kind
// as drawRankingChart. Conditions changed since the last recount are therefore not in the
// printout.
void AnalysisWindow::printChart() {
  const ChartInputs in = chartInputs(session_);
  ui::BusyPrinter busy(printer());
  if (chartKind_ == 1)
    printPieChart(dialogs_, busy, in.items, in.heading);
  else
    printBarChart(dialogs_, busy, in.items, in.heading);
}

void AnalysisWindow::printLineChart() {
  const ChartInputs in = chartInputs(session_);
  ui::BusyPrinter busy(printer());
  // The namespace has to be written out: inside the class the plain name finds this member
  // function, which hides the free one.
  analysis::printLineChart(dialogs_, busy, in.line, in.heading);
}

void AnalysisWindow::printTable() {
  const ChartInputs in = chartInputs(session_);
  ui::BusyPrinter busy(printer());
  printRankTable(dialogs_, busy, in.table, in.heading);
}

// Index 3, for example, is not below 2 and so selects the line chart, and its remainder of 1 asks
// for the picture with text. Numbers outside 0 to 3 are ignored.
void AnalysisWindow::copyChart(int index) {
  if (index < 0 || index > 3) return;
  const ChartView* view = index < 2 ? chart_ : lineChart_;
  view->copyToClipboard(index % 2 == 1);
}

// Exports the ranking as the session holds it, so it matches the grid and takes no account of
// conditions still waiting for a recount.
void AnalysisWindow::exportTable() {
  ui::WaitCursor wait;
  ui::exportCsv(dialogs_, ui::analysisExportStartFolder(shared_.folder.base()), session_.rankingCsvText(),
                ui::analysisExportOptions());
}

// Does the same for the series behind the line chart, with the same start folder and export
// options as the ranking.
void AnalysisWindow::exportSeries() {
  ui::WaitCursor wait;
  ui::exportCsv(dialogs_, ui::analysisExportStartFolder(shared_.folder.base()), session_.seriesCsvText(),
                ui::analysisExportOptions());
}

}  // namespace kotori::analysis
