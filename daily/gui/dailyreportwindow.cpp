#include "daily/gui/dailyreportwindow.h"

#include "ui/qt/digitbox.h"
#include "ui/qt/uifonts.h"
#include "books/gui/voucherbookwindow.h"
#include "daily/gui/customerslipswindow.h"
#include "daily/hourly.h"
#include "daily/monthlyreport.h"
#include "daily/reportprints.h"
#include "files/vbformat.h"
#include "masters/gui/masterwindows.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"

#include <QAbstractItemView>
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
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kotori::daily {

namespace {

using files::DailyFigure;
using Sheet = CashCounts::Sheet;

constexpr ui::GridColor kExemptYellow = ui::gridRgb(255, 255, 0);

QLabel* valueLabel(QWidget* parent, const QString& name, int minWidth = 90) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(minWidth);
  // A border on all four sides: a sunken panel's light edges vanish on the
  // white, and the box then looks cut off by the frame around it.
  l->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(128, 128, 128); padding-right: 2px;"));
  return l;
}

QLabel* text(const QString& t, QWidget* parent) { return new QLabel(t, parent); }

void setQuietly(QLineEdit* box, const QString& t) {
  if (!box || box->text() == t) return;
  const QSignalBlocker b(box);
  const bool typing = box->hasFocus();
  const int cursor = box->cursorPosition();
  box->setText(t);
  if (typing) box->setCursorPosition(std::min<int>(cursor, int(t.size())));
}

void setLabel(QLabel* l, const QString& t) {
  if (l && l->text() != t) l->setText(t);
}

QString gridName(DayList list) {
  switch (list) {
    case DayList::Petty: return QStringLiteral("Grid2");
    case DayList::Credit: return QStringLiteral("Grid7");
    case DayList::Deposits: return QStringLiteral("Grid3");
    case DayList::Withdrawals: return QStringLiteral("Grid4");
    case DayList::Receivables: return QStringLiteral("Grid5");
  }
  return {};
}

// The picker laid over a name cell: its list opens no wider than the cell,
// so it never covers the 金額 beside it (a long name is cut short with …).
class CellPicker : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (popup != window() && popup->width() > width()) popup->resize(width(), popup->height());
  }
};

// The names of each list's picker, amount box, tax-exempt box and delete button.
struct ListNames {
  const char* picker;
  const char* amount;
  const char* exempt;
  const char* remove;
};
ListNames listNames(DayList list) {
  switch (list) {
    case DayList::Petty: return {"Combo2", "Text25", "Check1", "Command2_1"};
    case DayList::Credit: return {"Combo6", "Text6", "Check2", "Command2_4"};
    case DayList::Deposits: return {"Combo3", "Text26", nullptr, "Command2_2"};
    case DayList::Withdrawals: return {"Combo4", "Text3", nullptr, "Command2_0"};
    case DayList::Receivables: return {"Combo5", "Text4", nullptr, "Command2_3"};
  }
  return {};
}

const char* const kDenominationCaptions[10] = {"10,000", "5,000", "2,000", "1,000", "500",
                                               "100",    "50",    "10",    "5",     "1"};

}  // namespace

DailyReportWindow::DailyReportWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : GuardedDialog(parent), session_(shared, dialogs), shared_(shared), dialogs_(dialogs) {
  editRow_.fill(-1);
  build();
  ui::noDefaultButton(this);
}

DailyReportWindow::~DailyReportWindow() = default;

void DailyReportWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  DailyReportWindow w(shared, dialogs, parent);
  w.start();
  w.exec();
}

void DailyReportWindow::start() {
  filling_ = true;
  fillStores();
  session_.open();
  filling_ = false;
  fillStaff();
  refresh();
}

// ---------------------------------------------------------------- building

void DailyReportWindow::build() {
  setObjectName(QStringLiteral("frmNippou2"));
  setWindowTitle(QStringLiteral("日報"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setFont(ui::gothicFont(9));
  resize(1180, 760);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(8, 8, 8, 8);
  auto* row = new QHBoxLayout;
  row->addWidget(text(QStringLiteral("部署名"), this));
  for (int k = 0; k < 3; ++k) {
    combo1_[std::size_t(k)] = new QComboBox(this);
    combo1_[std::size_t(k)]->setObjectName(QStringLiteral("Combo1_%1").arg(k));
  }
  combo1_[0]->setMinimumWidth(140);
  row->addWidget(combo1_[0]);
  date_ = new ui::DateEntryWidget(ui::DateEntryGroup::Boxes::YearMonthDay, this);
  row->addWidget(date_);
  row->addWidget(text(QStringLiteral("曜日"), this));
  row->addSpacing(12);
  row->addWidget(text(QStringLiteral("天気"), this));
  combo1_[1]->addItems(weatherNames());
  combo1_[1]->setCurrentIndex(-1);
  row->addWidget(combo1_[1]);
  row->addWidget(text(QStringLiteral("担当"), this));
  combo1_[2]->setMinimumWidth(120);
  row->addWidget(combo1_[2]);
  row->addStretch();
  command5_ = new QPushButton(QStringLiteral("日報印刷"), this);
  command5_->setObjectName(QStringLiteral("Command5"));
  command4_ = new QPushButton(QStringLiteral("伝票入力"), this);
  command4_->setObjectName(QStringLiteral("Command4"));
  command1_ = new QPushButton(QStringLiteral("戻る"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  row->addWidget(command5_);
  row->addWidget(command4_);
  row->addWidget(command1_);
  top->addLayout(row);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  // Each page is made inside the tabs, so that it and every box on it take
  // the window's font as they are made: a figure box has a style sheet of
  // its own, and such a control no longer follows a font its parent takes
  // later, when the page is added.
  tabs_->addTab(buildSalesTab(), QStringLiteral("売上"));
  tabs_->addTab(buildPurchaseTab(), QStringLiteral("仕入・小口・値引き等"));
  tabs_->addTab(buildStaffTab(), QStringLiteral("勤務"));
  tabs_->addTab(buildCashTab(), QStringLiteral("レジ金種"));
  tabs_->addTab(buildBalanceTab(), QStringLiteral("集計"));
  top->addWidget(tabs_, 1);

  connect(tabs_, &QTabWidget::currentChanged, this, [this] { hideListEditors(); });
  connect(command1_, &QPushButton::clicked, this, [this] { reject(); });
  connect(command3_, &QPushButton::clicked, this, &DailyReportWindow::customerRegistration);
  connect(command5_, &QPushButton::clicked, this, &DailyReportWindow::printReport);
  connect(command4_, &QPushButton::clicked, this, &DailyReportWindow::openVoucherBook);
  connect(combo1_[0], &QComboBox::currentIndexChanged, this, [this](int index) {
    hideListEditors();
    if (filling_ || index < 0) return;
    if (!session_.chooseStore(index)) {
      const QSignalBlocker b(combo1_[0]);
      combo1_[0]->setCurrentIndex(session_.storeIndex());
    }
    fillStaff();
    refresh();
  });
  connect(combo1_[1], &QComboBox::activated, this, [this](int index) { session_.chooseWeather(index); });
  connect(combo1_[2], &QComboBox::activated, this, [this](int index) { session_.chooseStaff(index); });
  connect(date_, &ui::DateEntryWidget::changed, this, &DailyReportWindow::onDateChanged);
}

QWidget* DailyReportWindow::figure(int i, QWidget* parent) {
  auto* stack = new QStackedWidget(parent);
  auto* label = valueLabel(stack, QStringLiteral("Label10_%1").arg(i));
  label->setText(QStringLiteral("0"));
  label->installEventFilter(this);
  auto* box = new QLineEdit(stack);
  box->setObjectName(QStringLiteral("txt_%1").arg(i));
  box->setAlignment(Qt::AlignRight);
  ui::qt::startDigitsOnly(box);
  box->installEventFilter(this);
  stack->addWidget(label);
  stack->addWidget(box);
  stack->setFixedHeight(box->sizeHint().height());
  stack->setMinimumWidth(100);
  label10_[std::size_t(i)] = label;
  txt_[std::size_t(i)] = box;
  stacks_[std::size_t(i)] = stack;
  connect(box, &QLineEdit::textEdited, this, [this, i](const QString& t) {
    session_.typeFigure(i, t);
    refresh();
  });
  return stack;
}

// A figure row of a frame: caption, figure, and the unit or marker after it.
static void addFigureRow(QGridLayout* g, int row, const QString& caption, QWidget* figureWidget,
                         const QString& after = QStringLiteral("円")) {
  g->addWidget(new QLabel(caption), row, 0);
  g->addWidget(figureWidget, row, 1);
  if (!after.isEmpty()) g->addWidget(new QLabel(after), row, 2);
}

QWidget* DailyReportWindow::listPanel(DayList list, const QString& name, QWidget* parent) {
  auto* panel = new QWidget(parent);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  auto* grid = new ui::qt::GridWidget(panel);
  grid->setObjectName(name);
  grid->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid->setMinimumHeight(130);
  grids_[std::size_t(list)] = grid;
  setUpGrid(list);
  v->addWidget(grid, 1);
  const ListNames names = listNames(list);
  auto* remove = new QPushButton(QStringLiteral("削除"), panel);
  remove->setObjectName(QString::fromLatin1(names.remove));
  deletes_[std::size_t(list)] = remove;
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(remove);
  v->addLayout(h);

  // The editors laid over the clicked cell.
  auto* picker = new CellPicker(grid->viewport());
  picker->setObjectName(QString::fromLatin1(names.picker));
  picker->view()->setTextElideMode(Qt::ElideRight);
  picker->installEventFilter(this);
  picker->hide();
  pickers_[std::size_t(list)] = picker;
  auto* amount = new QLineEdit(grid->viewport());
  amount->setObjectName(QString::fromLatin1(names.amount));
  amount->setAlignment(Qt::AlignRight);
  ui::qt::startDigitsOnly(amount);
  amount->hide();
  amounts_[std::size_t(list)] = amount;
  if (names.exempt) {
    auto* check = new QCheckBox(grid->viewport());
    check->setObjectName(QString::fromLatin1(names.exempt));
    check->setStyleSheet(QStringLiteral("background: rgb(255,255,0);"));
    check->hide();
    exempts_[std::size_t(list)] = check;
    connect(check, &QCheckBox::clicked, this, [this, list](bool on) {
      if (!session_.setExempt(list, editRow_[std::size_t(list)] - 1, on)) hideListEditors();
      refresh();
    });
  }
  connect(grid, &ui::qt::GridWidget::cellClicked, this,
          [this, list](int r, int c, Qt::MouseButton) { openListCell(list, r, c); });
  connect(picker, &QComboBox::activated, this, [this, list](int entry) {
    if (!session_.choosePick(list, editRow_[std::size_t(list)] - 1, entry)) hideListEditors();
    refresh();
  });
  connect(amount, &QLineEdit::textEdited, this, [this, list](const QString& t) {
    if (!session_.typeAmount(list, editRow_[std::size_t(list)] - 1, t)) {
      hideListEditors();
    } else {
      const int row = editRow_[std::size_t(list)] - 1;
      if (row >= 0 && row < int(session_.rows(list).size()))
        setQuietly(amounts_[std::size_t(list)], session_.rows(list)[std::size_t(row)].amount);
    }
    refresh();
  });
  connect(remove, &QPushButton::clicked, this, [this, list] {
    hideListEditors();
    session_.deleteRow(list, grids_[std::size_t(list)]->model().currentRow() - 1);
    refresh();
  });
  return panel;
}

void DailyReportWindow::setUpGrid(DayList list) {
  ui::GridModel& m = grids_[std::size_t(list)]->model();
  const bool purchases = hasExemptColumn(list);
  const bool bank = list == DayList::Deposits || list == DayList::Withdrawals;
  m.setColumnCount(purchases ? 3 : 2);
  m.setRowCount(2);
  m.setFixedRows(1);
  m.setText(0, 0, purchases ? QStringLiteral("仕入先") : bank ? QStringLiteral("銀行名") : QStringLiteral("お客様名"));
  m.setText(0, 1, QStringLiteral("金額"));
  m.setColumnWidthTwips(0, bank ? 4560 : 1300);
  m.setColumnWidthTwips(1, 1000);
  m.setColumnAlignment(1, ui::GridAlign::Right);
  if (purchases) {
    m.setText(0, 2, QStringLiteral("非課税"));
    m.setPointSize(0, 2, 8);
    m.setColumnWidthTwips(2, 800);
    m.setColumnAlignment(2, ui::GridAlign::Center);
  }
}

QWidget* DailyReportWindow::buildSalesTab() {
  auto* tab = new QWidget(tabs_);
  auto* h = new QHBoxLayout(tab);

  auto* left = new QVBoxLayout;
  auto* sales = new QGroupBox(QStringLiteral("売上"), tab);
  auto* sg = new QGridLayout(sales);
  addFigureRow(sg, 0, QStringLiteral("現金売上"), figure(DailyFigure::CashSales, sales));
  addFigureRow(sg, 1, QStringLiteral("現金消費税"), figure(DailyFigure::CashSalesTax, sales));
  addFigureRow(sg, 2, QStringLiteral("カード売上"), figure(DailyFigure::CardSales, sales));
  addFigureRow(sg, 3, QStringLiteral("値引き"), figure(DailyFigure::PriceReductions, sales));
  addFigureRow(sg, 4, QStringLiteral("割引き"), figure(DailyFigure::Discounts, sales));
  addFigureRow(sg, 5, QStringLiteral("売掛金合計"), figure(DailyFigure::CreditSalesTotal, sales));
  addFigureRow(sg, 6, QStringLiteral("総売上 ⑯"), figure(DailyFigure::TotalSales, sales));
  auto* note = new QLabel(QStringLiteral("売上が税込みの場合は消費税の欄は0円にしておいてください"), sales);
  note->setWordWrap(true);
  sg->addWidget(note, 7, 0, 1, 3);
  sg->addWidget(text(QStringLiteral("売掛金"), sales), 8, 0, 1, 3);
  sg->addWidget(listPanel(DayList::Receivables, gridName(DayList::Receivables), sales), 9, 0, 1, 3);
  command3_ = new QPushButton(QStringLiteral("売掛用お客様登録"), sales);
  command3_->setObjectName(QStringLiteral("Command3"));
  sg->addWidget(command3_, 10, 0, 1, 3);
  left->addWidget(sales);
  left->addStretch();
  h->addLayout(left);

  auto* middle = new QVBoxLayout;
  auto* totals = new QGroupBox(QStringLiteral("集計"), tab);
  auto* tg = new QGridLayout(totals);
  tg->addWidget(text(QStringLiteral("総客数"), totals), 0, 0);
  auto* counts = new QHBoxLayout;
  counts->addWidget(figure(DailyFigure::GroupCount, totals));
  counts->addWidget(text(QStringLiteral("組 ⑱"), totals));
  counts->addWidget(figure(DailyFigure::CustomerCount, totals));
  counts->addWidget(text(QStringLiteral("名様 ⑰"), totals));
  tg->addLayout(counts, 0, 1, 1, 2);
  addFigureRow(tg, 1, QStringLiteral("客単価 (⑯÷⑰)"), figure(DailyFigure::SalesPerCustomer, totals));
  addFigureRow(tg, 2, QStringLiteral("組単価 (⑯÷⑱)"), figure(DailyFigure::SalesPerGroup, totals));
  addFigureRow(tg, 3, QStringLiteral("仮想粗利"), figure(DailyFigure::VirtualGrossProfit, totals));
  addFigureRow(tg, 4, QStringLiteral("累計総売上"), figure(DailyFigure::CumulativeSales, totals));
  tg->addWidget(text(QStringLiteral("累計仮想粗利"), totals), 5, 0);
  lblRuikei_ = valueLabel(totals, QStringLiteral("lblRuikei"));
  tg->addWidget(lblRuikei_, 5, 1);
  label11_ = text(QString(), totals);
  label11_->setObjectName(QStringLiteral("Label11"));
  tg->addWidget(label11_, 6, 0, 1, 3);
  lblCred_ = valueLabel(totals, QStringLiteral("lblCred"));
  tg->addWidget(lblCred_, 7, 1);
  tg->addWidget(text(QStringLiteral("今月の月間固定費"), totals), 8, 0);
  text1_ = new QLineEdit(totals);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setAlignment(Qt::AlignRight);
  ui::qt::startDigitsOnly(text1_);
  tg->addWidget(text1_, 8, 1);
  tg->addWidget(text(QStringLiteral("仮想粗利=総売上-月間固定費/30-出金合計"), totals), 9, 0, 1, 3);
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
    hideListEditors();
    session_.typeFixedCost(t);
    refresh();
  });
  middle->addWidget(totals);

  auto* report = new QGroupBox(QStringLiteral("月報集計用"), tab);
  auto* rg = new QGridLayout(report);
  rg->addWidget(text(QStringLiteral("見出し"), report), 0, 0);
  rg->addWidget(text(QStringLiteral("値"), report), 0, 1);
  rg->addWidget(text(QStringLiteral("構成比"), report), 0, 2);
  for (int k = 0; k < 3; ++k) {
    text7_[std::size_t(k)] = new QLineEdit(report);
    text7_[std::size_t(k)]->setObjectName(QStringLiteral("Text7_%1").arg(k));
    text8_[std::size_t(k)] = new QLineEdit(report);
    text8_[std::size_t(k)]->setObjectName(QStringLiteral("Text8_%1").arg(k));
    text8_[std::size_t(k)]->setAlignment(Qt::AlignRight);
    ui::qt::startDigitsOnly(text8_[std::size_t(k)]);
    label24_[std::size_t(k)] = valueLabel(report, QStringLiteral("Label24_%1").arg(k), 60);
    rg->addWidget(text7_[std::size_t(k)], k + 1, 0);
    rg->addWidget(text8_[std::size_t(k)], k + 1, 1);
    rg->addWidget(label24_[std::size_t(k)], k + 1, 2);
    connect(text7_[std::size_t(k)], &QLineEdit::textEdited, this,
            [this, k](const QString& t) { session_.typeReportItemName(k, t); });
    connect(text8_[std::size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) {
      session_.typeExtraValue(k, t);
      refresh();
    });
  }
  rg->addWidget(text(QStringLiteral("人件費"), report), 4, 0);
  label21_ = valueLabel(report, QStringLiteral("Label21"));
  label22_ = valueLabel(report, QStringLiteral("Label22"), 60);
  rg->addWidget(label21_, 4, 1);
  rg->addWidget(label22_, 4, 2);
  middle->addWidget(report);
  middle->addStretch();
  h->addLayout(middle);

  auto* right = new QVBoxLayout;
  auto* hourly = new QGroupBox(QStringLiteral("時間帯別売上"), tab);
  auto* hv = new QVBoxLayout(hourly);
  grid6_ = new ui::qt::GridWidget(hourly);
  grid6_->setObjectName(QStringLiteral("Grid6"));
  grid6_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  {
    ui::GridModel& m = grid6_->model();
    m.setColumnCount(2);
    m.setRowCount(25);
    m.setFixedRows(1);
    m.setText(0, 0, QStringLiteral("時間帯"));
    m.setText(0, 1, QStringLiteral("売上"));
    m.setColumnWidthTwips(0, 1400);
    m.setColumnWidthTwips(1, 1700);
    m.setColumnAlignment(1, ui::GridAlign::Right);
  }
  grid6_->setMinimumWidth(3100 / 15 + 30);
  hv->addWidget(grid6_, 1);
  // The first hour's editor over row 1 of 時間帯, and the amount editor.
  frame9_ = new QFrame(grid6_->viewport());
  frame9_->setObjectName(QStringLiteral("Frame9"));
  frame9_->setFrameShape(QFrame::Box);
  frame9_->setAutoFillBackground(true);
  {
    auto* fh = new QHBoxLayout(frame9_);
    fh->setContentsMargins(2, 0, 2, 0);
    text2_ = new QLineEdit(frame9_);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setAlignment(Qt::AlignRight);
    ui::qt::startDigitsOnly(text2_);
    fh->addWidget(text2_);
    fh->addWidget(new QLabel(QStringLiteral("時台"), frame9_));
  }
  frame9_->hide();
  text5_ = new QLineEdit(grid6_->viewport());
  text5_->setObjectName(QStringLiteral("Text5"));
  text5_->setAlignment(Qt::AlignRight);
  ui::qt::startDigitsOnly(text5_);
  text5_->hide();
  // A press anywhere on the grid closes the editors; a click opens one.
  connect(grid6_, &ui::qt::GridWidget::cellPressed, this, [this](int, int, Qt::MouseButton) { hideListEditors(); });
  connect(grid6_, &ui::qt::GridWidget::cellClicked, this,
          [this](int r, int c, Qt::MouseButton) { openHourlyCell(r, c); });
  connect(text2_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (session_.typeHourlyStartHour(t)) refreshHourly();
  });
  connect(text5_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int row = hourlyRow_;  // the row the editor was opened on
    if (row < 1) return;
    session_.typeHourlySales(row, t);
    grid6_->model().setText(row, 1, session_.hourlySalesText(row));
    refresh();
  });
  command6_ = new QPushButton(QStringLiteral("詳細情報入力"), hourly);
  command6_->setObjectName(QStringLiteral("Command6"));
  hv->addWidget(command6_);
  connect(command6_, &QPushButton::clicked, this, &DailyReportWindow::openSlips);
  right->addWidget(hourly, 1);

  auto* yoy = new QGroupBox(QStringLiteral("対前年比"), tab);
  auto* yg = new QGridLayout(yoy);
  const QString captions[7] = {QStringLiteral("前年同月総売上"), QStringLiteral("前年同月xxxx日までの売上"),
                               QStringLiteral("前年同月売上平均"), QStringLiteral("対総売上達成率"),
                               QStringLiteral("対同日達成率"),     QStringLiteral("今月売上平均"),
                               QStringLiteral("売上平均達成率")};
  for (int k = 0; k < 7; ++k) {
    auto* caption = text(captions[k], yoy);
    if (k == 1) {
      caption->setObjectName(QStringLiteral("Label2_15"));
      label2_15_ = caption;
    }
    yg->addWidget(caption, k, 0);
    yoy_[std::size_t(k)] = valueLabel(yoy, QStringLiteral("Label%1").arg(25 + k));
    yg->addWidget(yoy_[std::size_t(k)], k, 1);
    yg->addWidget(text(k == 3 || k == 4 || k == 6 ? QStringLiteral("％") : QStringLiteral("円"), yoy), k, 2);
  }
  right->addWidget(yoy);
  h->addLayout(right);
  return tab;
}

QWidget* DailyReportWindow::buildPurchaseTab() {
  auto* tab = new QWidget(tabs_);
  auto* h = new QHBoxLayout(tab);
  auto* petty = new QGroupBox(QStringLiteral("小口現金仕入れ"), tab);
  auto* pv = new QGridLayout(petty);
  pv->addWidget(listPanel(DayList::Petty, gridName(DayList::Petty), petty), 0, 0, 1, 3);
  addFigureRow(pv, 1, QStringLiteral("小口現金仕入れ小計"), figure(DailyFigure::PettyPurchaseTotal, petty));
  pv->addWidget(text(QStringLiteral("対売上"), petty), 2, 0);
  lblKogutiWariai_ = valueLabel(petty, QStringLiteral("lblKogutiWariai"), 60);
  pv->addWidget(lblKogutiWariai_, 2, 1);
  pv->addWidget(text(QStringLiteral("％"), petty), 2, 2);
  h->addWidget(petty, 1);

  auto* credit = new QGroupBox(QStringLiteral("掛け仕入れ"), tab);
  auto* cv = new QGridLayout(credit);
  cv->addWidget(listPanel(DayList::Credit, gridName(DayList::Credit), credit), 0, 0, 1, 3);
  cv->addWidget(text(QStringLiteral("仕入れ合計"), credit), 1, 0);
  lblSiireKei_ = valueLabel(credit, QStringLiteral("lblSiireKei"));
  cv->addWidget(lblSiireKei_, 1, 1);
  cv->addWidget(text(QStringLiteral("円"), credit), 1, 2);
  cv->addWidget(text(QStringLiteral("対売上"), credit), 2, 0);
  lblSiireWariai_ = valueLabel(credit, QStringLiteral("lblSiireWariai"), 60);
  cv->addWidget(lblSiireWariai_, 2, 1);
  cv->addWidget(text(QStringLiteral("％"), credit), 2, 2);
  h->addWidget(credit, 1);

  auto* other = new QGroupBox(tab);
  auto* og = new QGridLayout(other);
  addFigureRow(og, 0, QStringLiteral("その他1"), figure(DailyFigure::OtherPayout1, other));
  addFigureRow(og, 1, QStringLiteral("その他2"), figure(DailyFigure::OtherPayout2, other));
  addFigureRow(og, 2, QStringLiteral("合計 ⑮"), figure(DailyFigure::PayoutTotal, other));
  og->setRowStretch(3, 1);
  h->addWidget(other);
  return tab;
}

QWidget* DailyReportWindow::buildStaffTab() {
  auto* tab = new QWidget(tabs_);
  auto* v = new QVBoxLayout(tab);
  grdSyain_ = new ui::qt::GridWidget(tab);
  grdSyain_->setObjectName(QStringLiteral("GrdSyain"));
  grdSyain_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  v->addWidget(grdSyain_, 1);
  labourNote_ = new QLabel(tab);
  labourNote_->setObjectName(QStringLiteral("LabourNote"));
  labourNote_->setStyleSheet(QStringLiteral("color: #c00000;"));
  labourNote_->setWordWrap(true);
  labourNote_->hide();
  v->addWidget(labourNote_);
  auto* h = new QHBoxLayout;
  h->addWidget(text(QStringLiteral("月給日割り日数"), tab));
  text9_ = new QLineEdit(tab);
  text9_->setObjectName(QStringLiteral("Text9"));
  text9_->setFixedWidth(60);
  text9_->setAlignment(Qt::AlignRight);
  ui::qt::startDigitsOnly(text9_);
  h->addWidget(text9_);
  h->addWidget(text(QStringLiteral("日"), tab));
  h->addSpacing(20);
  h->addWidget(text(QStringLiteral("修正はタイムカード画面で行ってください"), tab));
  h->addStretch();
  v->addLayout(h);
  connect(text9_, &QLineEdit::editingFinished, this, [this] { finishDivisor(); });
  return tab;
}

QWidget* DailyReportWindow::buildCashTab() {
  auto* tab = new QWidget(tabs_);
  auto* h = new QHBoxLayout(tab);
  const QString titles[2] = {QStringLiteral("午前金種集計"), QStringLiteral("午後金種集計")};
  const char* prefixes[2] = {"txtKinAM", "txtKinPM"};
  const char* amountPrefixes[2] = {"lblKinAM", "lblKinPM"};
  for (int s = 0; s < 2; ++s) {
    auto* box = new QGroupBox(titles[s], tab);
    auto* g = new QGridLayout(box);
    for (int k = 0; k < 10; ++k) {
      g->addWidget(text(QString::fromLatin1(kDenominationCaptions[k]), box), k, 0, Qt::AlignRight);
      auto* count = new QLineEdit(box);
      count->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(prefixes[s])).arg(k));
      count->setFixedWidth(60);
      count->setAlignment(Qt::AlignRight);
      ui::qt::startDigitsOnly(count);
      counts_[std::size_t(s)][std::size_t(k)] = count;
      g->addWidget(count, k, 1);
      g->addWidget(text(QStringLiteral("枚="), box), k, 2);
      auto* amount = valueLabel(box, QStringLiteral("%1_%2").arg(QString::fromLatin1(amountPrefixes[s])).arg(k));
      countAmounts_[std::size_t(s)][std::size_t(k)] = amount;
      g->addWidget(amount, k, 3);
      const Sheet sheet = s == 0 ? Sheet::Morning : Sheet::Afternoon;
      connect(count, &QLineEdit::textEdited, this, [this, sheet, k](const QString& t) {
        session_.typeCount(sheet, k, t);
        refresh();
      });
    }
    auto* line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    g->addWidget(line, 10, 0, 1, 4);
    g->addWidget(text(QStringLiteral("現金合計"), box), 11, 0, 1, 2);
    auto* total = valueLabel(box, QStringLiteral("%1_10").arg(QString::fromLatin1(amountPrefixes[s])));
    countAmounts_[std::size_t(s)][10] = total;
    g->addWidget(total, 11, 3);
    g->setRowStretch(12, 1);
    h->addWidget(box);
  }
  auto* check = new QGroupBox(tab);
  auto* cg = new QGridLayout(check);
  const QString captions[4] = {QStringLiteral("現金合計"), QStringLiteral("つり銭(スタート金)"),
                               QStringLiteral("現金売上"), QStringLiteral("現金誤差")};
  QLabel** labels[4] = {&lblGoukei_, &lblStartKin_, &lblGenkinUriage_, &lblGosa_};
  const char* names[4] = {"lblGoukei", "lblStartKin", "lblGenkinUriage", "lblGosa"};
  for (int k = 0; k < 4; ++k) {
    cg->addWidget(text(captions[k], check), k, 0);
    *labels[k] = valueLabel(check, QString::fromLatin1(names[k]));
    cg->addWidget(*labels[k], k, 1);
    cg->addWidget(text(QStringLiteral("円"), check), k, 2);
  }
  cg->setRowStretch(4, 1);
  h->addWidget(check);
  h->addStretch();
  return tab;
}

QWidget* DailyReportWindow::buildBalanceTab() {
  auto* tab = new QWidget(tabs_);
  auto* h = new QHBoxLayout(tab);

  auto* left = new QVBoxLayout;
  auto* reg = new QGroupBox(QStringLiteral("レジ現金"), tab);
  auto* rg = new QGridLayout(reg);
  addFigureRow(rg, 0, QStringLiteral("スタート金"), figure(DailyFigure::StartCash, reg));
  addFigureRow(rg, 1, QStringLiteral("現金売上"), figure(DailyFigure::RegisterCashSales, reg));
  addFigureRow(rg, 2, QStringLiteral("レジ最終現金 ⑧"), figure(DailyFigure::RegisterClosingCash, reg));
  left->addWidget(reg);

  auto* reserve = new QGroupBox(QStringLiteral("店舗保留金"), tab);
  auto* sg = new QGridLayout(reserve);
  addFigureRow(sg, 0, QStringLiteral("前日残現金 ①"), figure(DailyFigure::PreviousDayCash, reserve));
  sg->addWidget(text(QStringLiteral("銀行から引出し"), reserve), 1, 0, 1, 3);
  sg->addWidget(listPanel(DayList::Withdrawals, gridName(DayList::Withdrawals), reserve), 2, 0, 1, 3);
  addFigureRow(sg, 3, QStringLiteral("銀行引出し合計 ②"), figure(DailyFigure::BankWithdrawalTotal, reserve));
  addFigureRow(sg, 4, QStringLiteral("本部から入金 ③"), figure(DailyFigure::ReceivedFromHeadOffice, reserve));
  addFigureRow(sg, 5, QStringLiteral("その他から入金 ④"), figure(DailyFigure::ReceivedOther, reserve));
  addFigureRow(sg, 6, QStringLiteral("売掛金入金 ⑤"), figure(DailyFigure::ReceivableCollections, reserve));
  addFigureRow(sg, 7, QStringLiteral("レジ補充 ⑥"), figure(DailyFigure::RegisterTopUp, reserve));
  addFigureRow(sg, 8, QStringLiteral("残高 ⑦ (①+②+③+④+⑤-⑥)"), figure(DailyFigure::ReserveBalance, reserve));
  left->addWidget(reserve);
  h->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* after = new QGroupBox(QStringLiteral("閉店後処理"), tab);
  auto* ag = new QGridLayout(after);
  addFigureRow(ag, 0, QStringLiteral("本部へ入金"), figure(DailyFigure::PaidToHeadOffice, after));
  addFigureRow(ag, 1, QStringLiteral("その他へ出金"), figure(DailyFigure::PaidOutOther, after));
  ag->addWidget(text(QStringLiteral("銀行へ入金"), after), 2, 0, 1, 3);
  ag->addWidget(listPanel(DayList::Deposits, gridName(DayList::Deposits), after), 3, 0, 1, 3);
  addFigureRow(ag, 4, QStringLiteral("銀行入金合計"), figure(DailyFigure::BankDepositTotal, after));
  addFigureRow(ag, 5, QStringLiteral("閉店後出金合計 ⑪"), figure(DailyFigure::AfterClosingPayoutTotal, after));
  right->addWidget(after);

  auto* balance = new QGroupBox(QStringLiteral("収支"), tab);
  auto* bg = new QGridLayout(balance);
  addFigureRow(bg, 0, QStringLiteral("出金合計 ⑨"), figure(DailyFigure::PaidOutTotal, balance));
  addFigureRow(bg, 1, QStringLiteral("実在現金合計 ⑩ (⑦+⑧-⑨)"), figure(DailyFigure::CashOnHand, balance));
  addFigureRow(bg, 2, QStringLiteral("最終残高 (⑩-⑪)"), figure(DailyFigure::FinalBalance, balance));
  right->addWidget(balance);
  right->addStretch();
  h->addLayout(right, 1);
  return tab;
}

// ---------------------------------------------------------------- filling

void DailyReportWindow::fillStores() {
  const QSignalBlocker b(combo1_[0]);
  combo1_[0]->clear();
  combo1_[0]->addItems(session_.storeNames());
  combo1_[0]->setCurrentIndex(-1);
  combo1_[0]->setEnabled(session_.storeChoiceEnabled());
}

void DailyReportWindow::fillStaff() {
  const QSignalBlocker b(combo1_[2]);
  combo1_[2]->clear();
  combo1_[2]->addItems(session_.staffNames());
}

void DailyReportWindow::refresh() {
  const ReportSession& s = session_;
  const DaySheet& sheet = s.sheet();
  setWindowTitle(s.caption().isEmpty() ? QStringLiteral("日報") : s.caption());
  {
    const QSignalBlocker b0(combo1_[0]);
    combo1_[0]->setCurrentIndex(s.storeIndex());
    const QSignalBlocker b1(combo1_[1]);
    combo1_[1]->setCurrentIndex(s.weather());
    const QSignalBlocker b2(combo1_[2]);
    combo1_[2]->setCurrentIndex(s.staff());
  }
  if (s.year() > 0 && (date_->group().year() != s.year() || date_->group().month() != s.month() ||
                       date_->group().day() != s.day()))
    date_->showDate(s.year(), s.month(), s.day());

  for (int i = 0; i < kSheetBoxes; ++i) {
    if (!txt_[std::size_t(i)]) continue;
    setQuietly(txt_[std::size_t(i)], sheet.boxText(i));
    const QString shown = sheet.labelText(i);
    setLabel(label10_[std::size_t(i)], shown.isEmpty() ? QStringLiteral("0") : shown);
  }
  setQuietly(text1_, sheet.fixedCostText());
  for (int k = 0; k < 3; ++k) {
    setQuietly(text7_[std::size_t(k)], s.reportItemName(k));
    setQuietly(text8_[std::size_t(k)], sheet.extraValueText(k));
    setLabel(label24_[std::size_t(k)], sheet.extraShareText(k));
  }
  if (!text9_->hasFocus()) setQuietly(text9_, s.divisorDaysText());
  // The labour cost of the day, as the last showing worked it out.
  if (labourShown_ != s.labourRun()) {
    pay::fillLabourGrid(s.labour(), grdSyain_->model());
    // A heading gets the room it needs ("時給(日給・月給)", a long band name):
    // the grid scrolls sideways rather than cut it.
    ui::GridModel& labour = grdSyain_->model();
    for (int c = 0; c < labour.columnCount(); ++c)
      labour.setColumnWidthTwips(c, std::max(labour.columnWidthTwips(c), grdSyain_->textWidthTwips(labour.text(0, c))));
    labourShown_ = s.labourRun();
  }
  setLabel(label21_, s.labourCostText());
  setLabel(label22_, s.labourShareText());
  labourNote_->setText(s.labourNote());
  labourNote_->setVisible(!s.labourNote().isEmpty());
  setLabel(lblRuikei_, sheet.cumulativeProfitText());
  setLabel(lblCred_, sheet.cardTotalText());
  setLabel(label11_, sheet.cardHeading());

  setLabel(yoy_[0], s.lastYearMonthText());
  setLabel(yoy_[1], s.lastYearToDayText());
  setLabel(label2_15_, s.lastYearToDayCaption().isEmpty() ? QStringLiteral("前年同月xxxx日までの売上")
                                                           : s.lastYearToDayCaption());
  setLabel(yoy_[2], s.lastYearAverageText());
  setLabel(yoy_[3], sheet.monthAchievementText());
  setLabel(yoy_[4], sheet.sameDayAchievementText());
  setLabel(yoy_[5], sheet.dailyAverageText());
  setLabel(yoy_[6], sheet.averageAchievementText());

  for (int l = 0; l < kDayLists; ++l) refreshGrid(DayList(l));
  setLabel(lblSiireKei_, s.creditTotalText());
  setLabel(lblKogutiWariai_, s.shareText(DayList::Petty));
  setLabel(lblSiireWariai_, s.shareText(DayList::Credit));

  const CashCounts& cash = sheet.cash();
  for (int sh = 0; sh < 2; ++sh) {
    const Sheet which = sh == 0 ? Sheet::Morning : Sheet::Afternoon;
    for (int k = 0; k < 10; ++k) {
      setQuietly(counts_[std::size_t(sh)][std::size_t(k)], cash.countText(which, k));
      setLabel(countAmounts_[std::size_t(sh)][std::size_t(k)], cash.amountText(which, k));
    }
    setLabel(countAmounts_[std::size_t(sh)][10], cash.totalText(which));
  }
  setLabel(lblGoukei_, cash.countedTotalText());
  setLabel(lblStartKin_, sheet.startCashLabel());
  setLabel(lblGenkinUriage_, sheet.cashSalesLabel());
  setLabel(lblGosa_, cash.differenceText());
  command6_->setEnabled(s.storeIndex() >= 0);
  refreshHourly();
}

void DailyReportWindow::refreshGrid(DayList list) {
  ui::GridModel& m = grids_[std::size_t(list)]->model();
  const std::vector<ListRow>& rows = session_.rows(list);
  const bool exempt = hasExemptColumn(list);
  const ui::GridModel::Batch batch(m);
  const int wanted = int(rows.size()) + 2;
  if (m.rowCount() != wanted) m.setRowCount(wanted);
  for (int r = 1; r < wanted; ++r) {
    const ListRow* row = r - 1 < int(rows.size()) ? &rows[std::size_t(r - 1)] : nullptr;
    m.setText(r, 0, row ? row->party : QString());
    m.setText(r, 1, row ? row->amount : QString());
    if (exempt) {
      m.setText(r, 2, row && row->exempt ? reportTexts::kExemptMark : QString());
      m.setBackColor(r, 2, kExemptYellow);
    }
  }
}

void DailyReportWindow::refreshHourly() {
  ui::GridModel& m = grid6_->model();
  const ui::GridModel::Batch batch(m);
  const int start = shared_.options.hourlyStartHour;
  for (int r = 1; r <= kHourRows; ++r) {
    m.setText(r, 0, QStringLiteral("%1時台").arg(hourOfRow(start, r)));
    m.setText(r, 1, session_.hourlySalesText(r));
  }
}

// ---------------------------------------------------------------- editing

void DailyReportWindow::openFigure(int i) {
  if (i < 0 || i >= kSheetBoxes || !stacks_[std::size_t(i)]) return;
  hideListEditors();
  // The tab that holds the box comes to the front.
  for (int t = 0; t < tabs_->count(); ++t)
    if (tabs_->widget(t)->isAncestorOf(stacks_[std::size_t(i)])) tabs_->setCurrentIndex(t);
  stacks_[std::size_t(i)]->setCurrentIndex(1);
  QLineEdit* box = txt_[std::size_t(i)];
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

void DailyReportWindow::closeFigure(int i) {
  if (stacks_[std::size_t(i)]) stacks_[std::size_t(i)]->setCurrentIndex(0);
}

void DailyReportWindow::openListCell(DayList list, int row, int col) {
  hideListEditors();
  ui::qt::GridWidget* grid = grids_[std::size_t(list)];
  if (row < 1 || row >= grid->model().rowCount()) return;
  grid->model().setCurrentCell(row, col);
  editRow_[std::size_t(list)] = row;
  const QRect cell = grid->cellRect(row, col);
  const int entry = row - 1;
  if (col == 0) {
    QComboBox* picker = pickers_[std::size_t(list)];
    {
      const QSignalBlocker b(picker);
      picker->clear();
      picker->addItems(session_.pickerEntries(list));
      picker->setCurrentIndex(session_.pickerIndexOf(list, entry));
    }
    picker->setGeometry(cell.x(), cell.y(), cell.width(), cell.height() + 4);
    picker->show();
    picker->raise();
    picker->setFocus(Qt::OtherFocusReason);
  } else if (col == 1) {
    QLineEdit* amount = amounts_[std::size_t(list)];
    const QString current = grid->model().text(row, 1);
    const QSignalBlocker b(amount);
    amount->setText(leadingNumber(current) > 0 ? current : QString());
    amount->setGeometry(cell.adjusted(0, 0, -1, -1));
    amount->show();
    amount->raise();
    amount->setFocus(Qt::OtherFocusReason);
    amount->selectAll();
  } else if (col == 2 && exempts_[std::size_t(list)]) {
    QCheckBox* check = exempts_[std::size_t(list)];
    const QSignalBlocker b(check);
    check->setChecked(!grid->model().text(row, 2).isEmpty());
    // Only the box itself answers a click: it sits in the middle of the cell.
    const QSize box = check->sizeHint().boundedTo(cell.size());
    check->setGeometry(QRect(cell.center() - QPoint(box.width() / 2, box.height() / 2), box));
    check->show();
    check->raise();
    check->setFocus(Qt::OtherFocusReason);
  }
}

void DailyReportWindow::openHourlyCell(int row, int col) {
  hideListEditors();
  if (row < 1 || row > kHourRows) return;
  const QRect cell = grid6_->cellRect(row, col);
  if (col == 0 && row == 1) {
    setQuietly(text2_, QString::number(session_.hourlyStartHour()));
    frame9_->setGeometry(cell.x(), cell.y(), std::max(cell.width(), 90), cell.height() + 2);
    frame9_->show();
    frame9_->raise();
    text2_->setFocus(Qt::OtherFocusReason);
    text2_->selectAll();
  } else if (col == 1) {
    grid6_->model().setCurrentCell(row, col);
    hourlyRow_ = row;
    setQuietly(text5_, session_.hourlySalesPlainText(row));
    text5_->setGeometry(cell.adjusted(0, 0, -1, -1));
    text5_->show();
    text5_->raise();
    text5_->setFocus(Qt::OtherFocusReason);
    text5_->selectAll();
  }
}

void DailyReportWindow::hideListEditors() {
  if (frame9_) frame9_->hide();
  if (text5_) text5_->hide();
  hourlyRow_ = 0;
  for (int l = 0; l < kDayLists; ++l) {
    if (pickers_[std::size_t(l)]) pickers_[std::size_t(l)]->hide();
    if (amounts_[std::size_t(l)]) amounts_[std::size_t(l)]->hide();
    if (exempts_[std::size_t(l)]) exempts_[std::size_t(l)]->hide();
  }
}

void DailyReportWindow::onDateChanged() {
  hideListEditors();
  const ui::DateEntryGroup& g = date_->group();
  if (g.dateInvalid()) return;  // a year outside 100..9999: nothing moves until the date is one
  if (!session_.moveTo(g.year(), g.month(), g.day())) date_->showDate(session_.year(), session_.month(), session_.day());
  refresh();
}

void DailyReportWindow::openSlips() {
  hideListEditors();
  files::DailyReportDay* day = session_.slipDay();
  if (!day) return;
  bool changed = false;
  {
    CustomerSlipsWindow slips(*day, session_.menuClasses(), session_.menuItems(), dialogs_, session_.year(), session_.month(),
                     session_.day(), this);
    slips.setPrinting(&printer(), session_.storeName());
    slips.exec();
    changed = slips.session().slipsChanged();
  }
  session_.slipsClosed(changed);
  refresh();
}

void DailyReportWindow::customerRegistration() {
  hideListEditors();
  const masters::MasterWindowContext ctx{.shared = shared_, .dialogs = dialogs_, .parent = this};
  masters::openSubAccounts(ctx, true);
  session_.refreshCustomers();
  // The master may have moved the shared working month; this window's day stays.
  shared_.workYear = session_.year();
  shared_.workMonth = session_.month();
  refresh();
}

void DailyReportWindow::openVoucherBook() {
  hideListEditors();
  if (session_.storeIndex() < 0) return;
  shared_.currentDept = session_.storeIndex();
  books::gui::VoucherBookWindow::open(shared_, dialogs_, this, QDate(session_.year(), session_.month(), session_.day()));
  // The book may have chosen another store, another month and edited the
  // customers: this window's store and day stay.
  shared_.currentDept = session_.storeIndex();
  shared_.workYear = session_.year();
  shared_.workMonth = session_.month();
  session_.refreshCustomers();
  refresh();
}

void DailyReportWindow::printReport() {
  hideListEditors();
  printDayReport(dialogs_, printer(), session_, shared_);
  refresh();
}

bool DailyReportWindow::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a picker closes it, the name it shows chosen.
  for (int l = 0; l < kDayLists; ++l) {
    if (watched != pickers_[std::size_t(l)] || event->type() != QEvent::KeyPress) continue;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
    hideListEditors();
    grids_[std::size_t(l)]->setFocus(Qt::OtherFocusReason);
    return true;
  }
  for (int i = 0; i < kSheetBoxes; ++i) {
    if (!txt_[std::size_t(i)]) continue;
    if (watched == label10_[std::size_t(i)] && event->type() == QEvent::MouseButtonPress) {
      openFigure(i);
      return true;
    }
    if (watched == txt_[std::size_t(i)]) {
      if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
          const int next = nextSheetBox(i);
          closeFigure(i);
          if (next >= 0) openFigure(next);
          return true;
        }
      } else if (event->type() == QEvent::FocusOut) {
        closeFigure(i);
      } else if (event->type() == QEvent::MouseButtonPress) {
        hideListEditors();
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DailyReportWindow::finishDivisor() {
  // The divisor is taken when its entry is finished (Enter, leaving the box,
  // closing), never from the digits on the way. A divisor below 1 would
  // count each monthly salary whole: refused as the monthly report refuses
  // it, and the box shows the divisor in force again.
  const QString typed = text9_->text();
  if (typed == session_.divisorDaysText()) return;
  if (session_.typeDivisorDays(typed)) {
    setQuietly(text9_, session_.divisorDaysText());
    return;
  }
  setQuietly(text9_, session_.divisorDaysText());
  dialogs_.message(kDivisorRefused, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

bool DailyReportWindow::mayClose() {
  finishDivisor();
  hideListEditors();
  if (session_.close()) return true;
  refresh();
  return false;
}

}  // namespace kotori::daily
