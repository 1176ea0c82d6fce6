#include "books/gui/periodsummarywindow.h"

#include "app/uifonts.h"
#include "ui/exportflow.h"
#include "ui/qt/dateentrywidget.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/windowparts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace kotori::books::gui {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

PeriodSummaryWindow::PeriodSummaryWindow(files::SharedState& shared, ui::Dialogs& dialogs,
                                         const files::FiscalClosing& closing, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), store_(shared.currentDept) {
  buildWindow();
  ui::noDefaultButton(this);
  fillLists();
  const QDate today = shared_.today.isValid() ? shared_.today : QDate::currentDate();
  const SummaryPeriod p = defaultSummaryPeriod(today, closing);
  date_[1]->showDate(p.end.year, p.end.month, p.end.day);
  date_[0]->showDate(p.start.year, p.start.month, p.start.day);
  refresh();
}

PeriodSummaryWindow::~PeriodSummaryWindow() = default;

void PeriodSummaryWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, const files::FiscalClosing& closing,
                               QWidget* parent) {
  PeriodSummaryWindow w(shared, dialogs, closing, parent);
  w.exec();
}

void PeriodSummaryWindow::buildWindow() {
  setObjectName(QStringLiteral("frmYHJ"));
  setWindowTitle(summarytexts::kCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setStyleSheet(QStringLiteral("QDialog#frmYHJ { background: #c0ffc0; }"));
  QFont f = app::gothicFont(9);
  f.setBold(true);
  setFont(f);
  setFixedSize(px(14145), px(9765));

  auto combo = [this](QWidget* parent, int index, int left, int top) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("Combo1_%1").arg(index));
    c->setGeometry(px(left), px(top), px(1935), px(300));
    combo_[std::size_t(index)] = c;
    connect(c, &QComboBox::activated, this, [this, index](int i) { listChosen(index, i); });
  };
  ui::placedLabel(this, QStringLiteral("種別"), 60, 480);
  combo(this, KindList, 60, 720);
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setGeometry(px(2040), px(120), px(5895), px(1095));
  ui::placedLabel(frame1, QStringLiteral("どこから"), 120, 240);
  combo(frame1, FromList, 120, 480);
  ui::placedLabel(frame1, QStringLiteral("どこへ"), 2160, 240);
  combo(frame1, ToList, 2160, 480);
  auto* group = new QButtonGroup(this);
  const QString options[2] = {summarytexts::kBothMatch, summarytexts::kEitherMatch};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(options[i], frame1);
    o->setObjectName(QStringLiteral("Option1_%1").arg(i));
    o->setGeometry(px(4260), px(i == 0 ? 300 : 720), px(i == 0 ? 1275 : 1515), px(255));
    group->addButton(o, i);
    option_[std::size_t(i)] = o;
  }
  option_[0]->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this,
          [this](int id) { setMatchMode(id == 1 ? MatchMode::Either : MatchMode::Both); });
  ui::placedLabel(this, QStringLiteral("勘定科目"), 8040, 480);
  combo(this, TitleList, 8040, 720);
  ui::placedLabel(this, QStringLiteral("補助科目"), 10080, 480);
  combo(this, SubAccountList, 10080, 720);

  grid1View_ = new ui::qt::GridWidget(this);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setGeometry(px(180), px(1560), px(13455), px(5115));
  grid1View_->setModel(&grid1_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid1View_->setShowCurrentCell(false);
  grid2View_ = new ui::qt::GridWidget(this);
  grid2View_->setObjectName(QStringLiteral("Grid2"));
  grid2View_->setGeometry(px(180), px(6660), px(13455), px(915));
  grid2View_->setModel(&grid2_);
  grid2View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid2View_->setShowCurrentCell(false);

  auto* frame4 = new QGroupBox(QStringLiteral("計算期間"), this);
  frame4->setObjectName(QStringLiteral("Frame4"));
  frame4->setGeometry(px(1800), px(7680), px(7455), px(735));
  ui::DateEntryWidget::Options dateOptions;
  dateOptions.weekdayLabel = false;
  dateOptions.pageStep = 100;
  for (int i = 0; i < 2; ++i) {
    auto* d = new ui::DateEntryWidget(masters::DateEntryGroup::Boxes::YearMonthDay, dateOptions, frame4);
    d->setObjectName(QStringLiteral("Date%1").arg(i));
    d->setGeometry(px(i == 0 ? 120 : 3180), px(200), px(3000), px(420));
    date_[std::size_t(i)] = d;
  }
  ui::placedLabel(frame4, QStringLiteral("～"), 3060, 300);
  auto* recompute = new QPushButton(QStringLiteral("再計算"), frame4);
  recompute->setObjectName(QStringLiteral("Command4"));
  recompute->setGeometry(px(6300), px(240), px(915), px(375));
  connect(recompute, &QPushButton::clicked, this, &PeriodSummaryWindow::refresh);

  auto* print = new QPushButton(QStringLiteral("印刷"), this);
  print->setObjectName(QStringLiteral("Command5"));
  print->setGeometry(px(9960), px(7920), px(1275), px(315));
  print->setStyleSheet(QStringLiteral("background: #ffff00;"));
  connect(print, &QPushButton::clicked, this, &PeriodSummaryWindow::printSummary);
  auto* csv = new QPushButton(QStringLiteral("CSVファイル"), this);
  csv->setObjectName(QStringLiteral("Command1"));
  csv->setGeometry(px(9930), px(8430), px(1365), px(345));
  connect(csv, &QPushButton::clicked, this, &PeriodSummaryWindow::exportCsv);
  auto* back = new QPushButton(QStringLiteral("戻る"), this);
  back->setObjectName(QStringLiteral("Command3"));
  back->setGeometry(px(12720), px(8400), px(975), px(435));
  connect(back, &QPushButton::clicked, this, &PeriodSummaryWindow::reject);
}

void PeriodSummaryWindow::fillLists() {
  filling_ = true;
  lists_ = summaryLists(shared_, store_);
  combo_[KindList]->addItems(lists_.ioKinds);
  for (QComboBox* c : {combo_[FromList], combo_[ToList]}) {
    c->addItem(summarytexts::kAll);
    for (const PartyChoice& p : lists_.parties) c->addItem(p.text);
  }
  combo_[TitleList]->addItem(summarytexts::kAll);
  for (const files::AccountTitle& t : lists_.titles) combo_[TitleList]->addItem(t.name);
  for (int i : {ToList, FromList, TitleList, KindList}) {
    combo_[std::size_t(i)]->setCurrentIndex(0);
    listChosen(i, 0);
  }
  filling_ = false;
}

void PeriodSummaryWindow::choose(List which, int index) {
  QComboBox* c = combo_[std::size_t(which)];
  if (index < 0 || index >= c->count()) return;
  c->setCurrentIndex(index);
  listChosen(which, index);
}

void PeriodSummaryWindow::listChosen(int which, int index) {
  const QString text = combo_[std::size_t(which)]->itemText(index);
  const auto partyAt = [this](int i) -> std::optional<PartyChoice> {
    if (i <= 0 || i > int(lists_.parties.size())) return std::nullopt;
    return lists_.parties[std::size_t(i - 1)];
  };
  switch (which) {
    case ToList:
      filters_.to = partyAt(index);
      filters_.toText = text;
      break;
    case FromList:
      filters_.from = partyAt(index);
      filters_.fromText = text;
      break;
    case TitleList: {
      filters_.titleText = text;
      filters_.subAccountId.reset();
      filters_.subAccountText.clear();
      subAccounts_.clear();
      QComboBox* subs = combo_[SubAccountList];
      subs->clear();
      if (index <= 0 || index > int(lists_.titles.size())) {
        filters_.accountTitleId.reset();
        break;
      }
      filters_.accountTitleId = lists_.titles[std::size_t(index - 1)].id;
      subAccounts_ = subAccountsOf(shared_.subAccounts, *filters_.accountTitleId);
      subs->addItem(summarytexts::kAll);
      for (const files::SubAccount& s : subAccounts_) subs->addItem(s.name);
      subs->setCurrentIndex(0);
      filters_.subAccountText = summarytexts::kAll;
      break;
    }
    case SubAccountList:
      filters_.subAccountText = text;
      if (index <= 0 || index > int(subAccounts_.size())) filters_.subAccountId.reset();
      else filters_.subAccountId = subAccounts_[std::size_t(index - 1)].id;
      break;
    case KindList:
      filters_.ioKind = index > 0 && index < lists_.ioKinds.size() ? index : 0;
      filters_.ioKindText = text;
      break;
    default: return;
  }
  if (!filling_) refresh();
}

void PeriodSummaryWindow::setMatchMode(MatchMode mode) {
  filters_.match = mode;
  option_[mode == MatchMode::Either ? 1 : 0]->setChecked(true);
  refresh();
}

void PeriodSummaryWindow::refresh() {
  ui::WaitCursor wait;
  const masters::DateEntryGroup& a = date_[0]->group();
  const masters::DateEntryGroup& b = date_[1]->group();
  const SummaryPeriod period{{a.year(), a.month(), a.day()}, {b.year(), b.month(), b.day()}};
  result_ = summarizePeriod(shared_, store_, period, filters_);
  fillSummaryGrids(result_, grid1_, grid2_);
  const QString message = result_.message();
  if (!message.isEmpty()) dialogs_.message(message, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

ui::Printer& PeriodSummaryWindow::printer() {
  if (printer_) return *printer_;
  if (!ownPrinter_) ownPrinter_ = std::make_unique<ui::QtPrinter>(this);
  return *ownPrinter_;
}

void PeriodSummaryWindow::printSummary() { books::printSummary(dialogs_, printer(), result_); }

void PeriodSummaryWindow::exportCsv() {
  ui::WaitCursor wait;
  exportSummaryCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), result_);
}

}  // namespace kotori::books::gui
