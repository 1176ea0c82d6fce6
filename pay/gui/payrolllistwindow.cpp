/*
 * Shows a department's month table and runs the menu's commands on it. A choice in Combo1 goes to
 * departmentChosen and a month step to monthMoved; both drop the day range and then call rebuild,
 * which loads the month, works out table_ and fills the grid. calculateRange sets a shorter range
 * and ends in the same rebuild. The prints, the CSV files and the transfer run read dept_, month_
 * and table_ as rebuild left them, so the three have to belong together. Department, year and
 * month are kept in shared_, not in the window.
 */
#include "pay/gui/payrolllistwindow.h"

#include "pay/gui/listwindowparts.h"
#include "ui/qt/menubar.h"

#include "ui/qt/uifonts.h"
#include "files/dates.h"
#include "masters/bankdb.h"
#include "masters/gui/masterwindows.h"
#include "masters/payperiod.h"
#include "transfer/gui/transferanswers.h"
#include "transfer/transferlist.h"
#include "pay/payrollcsv.h"
#include "pay/payrollprints.h"
#include "pay/timerecordlist.h"
#include "pay/worksummary.h"
#include "transfer/transferprints.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/stepper.h"

#include "ui/qt/windowparts.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::pay {

namespace {

// Controls placed on the body give their geometry in twips and convert it here; positions inside
// Frame4_0 are already pixels.
constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

// Null pointers are replaced first, because rebuild and the transfer run use tables_ and banks_
// unchecked. The window is built before the departments are filled in, since choosing one already
// writes to the grid and the spinner labels.
PayrollListWindow::PayrollListWindow(files::SharedState& shared, ui::Dialogs& dialogs, masters::BankDatabase* banks,
                                     const WithholdingTables* tables, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), banks_(banks), tables_(tables) {
  if (!tables_) tables_ = &WithholdingTables::installed();
  if (!banks_) banks_ = &masters::bankDatabase();
  buildWindow();
  ui::noDefaultButton(this);

  // Open: the bank table for the transfer run (a failed open is tried once
  // more; the list itself does without it), today's month, the departments.
  if (!banks_->open()) {
    banks_->close();
    banks_->open();
  }
  // The month has to stand in shared_ before the box is filled: setting its index runs
  // departmentChosen, which takes the spinner days and the month's files from workYear and
  // workMonth. If the current department is not listed, the index stays at -1 and no month is
  // loaded until the user chooses.
  shared_.selectedEmployee = 0;
  shared_.workYear = shared_.today.year();
  shared_.workMonth = shared_.today.month();
  // A new installation has no department list yet: the first-run set-up
  // leads to a department first.
  masters::readDepartmentsOrSetUp(masters::MasterWindowContext{shared_, dialogs_, this, nullptr, {}, {}});
  fillDepartmentChoice(combo1_, shared_, filling_);
}

// Defined here because the header only declares BankDatabase, and destroying the unique_ptr member
// needs the complete type from bankdb.h.
PayrollListWindow::~PayrollListWindow() = default;

void PayrollListWindow::open(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent) {
  PayrollListWindow w(shared, dialogs, nullptr, nullptr, parent);
  w.exec();
}

void PayrollListWindow::buildWindow() {
  setObjectName(QStringLiteral("frmItiran"));
  setWindowTitle(payrollTexts::kInitialCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(ui::gothicFont(9, true));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  const QString print = QStringLiteral("印刷"), csv = QStringLiteral("CSVファイル");
  ui::addMenuBar(this, outer,
                 {{print, {}, QStringLiteral("給料明細の一括印刷"), "mnuPriAll", [this] { printPayslips(); }},
                  {print, {}, QStringLiteral("給料一覧表の印刷"), "mnuPri", [this] { printSalaryList(); }},
                  {print, {}, QStringLiteral("給料一覧第2方式"), "zest", [this] { printWorkSummary(); }},
                  {print, {}, QStringLiteral("タイムカード一覧印刷"), "tcp", [this] { printTimeRecords(); }},
                  {{}, {}, QStringLiteral("全銀データ作成"), "zengin", [this] { runTransfer(); }},
                  {csv, {}, QStringLiteral("タイムカード一覧"), "csvti", [this] { exportTimeRecords(); }},
                  {csv, {}, QStringLiteral("給料一覧"), "mnucsv", [this] { exportSalaryList(); }},
                  {csv, {}, QStringLiteral("振込み一覧"), "mnucsvzen", [this] { exportTransferList(); }},
                  {csv, {}, QStringLiteral("給料一覧第2方式"), "zestcsv", [this] { exportWorkSummary(); }},
                  {{}, {}, QStringLiteral("前の月"), "mae", [this] { previousMonth(); }},
                  {{}, {}, QStringLiteral("次の月"), "tugi", [this] { nextMonth(); }}});

  auto* body = new QWidget(this);
  body->setFixedSize(px(15240), px(9735));
  outer->addWidget(body);

  combo1_ = new QComboBox(body);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(px(0), px(30), px(2475), px(300) + 2);
  // Without the flag, adding the names would make the first department current and read it at
  // once, though nobody chose it.
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!filling_) departmentChosen(i);
  });
  ui::placedLabel(body, QStringLiteral("タイムカードに登録してあるデータから計算しています。"), 2550, 60)->setObjectName("Label1");
  ui::placedLabel(body, QStringLiteral("所得税を計算するかしないかは、各部署個別設定の給料計算設定で行ってください。"), 60, 420, true)
      ->setObjectName("Label4");

  grid1View_ = new ui::qt::GridWidget(body);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setGeometry(px(30), px(720), px(15135), px(6225));
  grid1View_->setModel(&grid_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);

  ui::placedLabel(body, QStringLiteral("口座に不備があるか、金額が少なくて手数料を差し引くとマイナスになってしまう人が表示されます。"),
        930, 6990)
      ->setObjectName("Label2_1");
  grid2View_ = new ui::qt::GridWidget(body);
  grid2View_->setObjectName(QStringLiteral("Grid2"));
  grid2View_->setGeometry(px(30), px(7260), px(11295), px(2355));
  grid2View_->setModel(&grid2_);
  grid2View_->setEditTriggers(ui::qt::GridWidget::NoEditing);

  auto* frame = new QFrame(body);
  frame->setObjectName(QStringLiteral("Frame4_0"));
  frame->setGeometry(px(11490), px(7020), px(3555), px(2385));
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  QPalette pal = frame->palette();
  pal.setColor(QPalette::Window, QColor(255, 224, 192));
  frame->setPalette(pal);
  auto* caption = new QLabel(QStringLiteral("期間計算"), frame);
  caption->move(8, 4);
  // Two lines of year, month and day, each a value label with its spinner.
  const char* names[3] = {"y", "m", "d"};
  const QString units[2][3] = {{QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日～")},
                               {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")}};
  const int lefts[3] = {8, 84, 144};
  const int widths[3] = {40, 24, 24};
  // Value, spinner and unit stand side by side: the year label starts at 8 and is 40 wide, so its
  // spinner stands at 49 and 年 at 65. The second line lies 34 lower, at 60 instead of 26. In both
  // arrays the first index is the field (year, month, day) and the second the line (start, end),
  // as in spinner().
  for (int line = 0; line < 2; ++line) {
    const int top = 26 + line * 34;
    for (int w = 0; w < 3; ++w) {
      auto* value = new QLabel(frame);
      value->setObjectName(QStringLiteral("lb%1_%2").arg(QLatin1String(names[w])).arg(line));
      value->setGeometry(lefts[w], top, widths[w], 20);
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value->setStyleSheet(QStringLiteral("background: white; border: 1px solid #808080; padding-right: 2px;"));
      labels_[std::size_t(w)][std::size_t(line)] = value;
      auto* step = new ui::Stepper(frame);
      step->setObjectName(QStringLiteral("VS%12_%2").arg(QLatin1String(names[w])).arg(line));
      step->setGeometry(lefts[w] + widths[w] + 1, top - 2, 14, 24);
      steppers_[std::size_t(w)][std::size_t(line)] = step;
      connect(step, &ui::Stepper::stepped, this, [this, w, line](int delta) { stepSpinner(w, line, delta); });
      auto* unit = new QLabel(units[line][w], frame);
      unit->move(lefts[w] + widths[w] + 17, top + 2);
    }
  }
  command9_ = new QPushButton(QStringLiteral("期間給与計算"), frame);
  command9_->setObjectName(QStringLiteral("Command9"));
  command9_->setGeometry(8, 96, px(3555) - 16, 26);
  connect(command9_, &QPushButton::clicked, this, &PayrollListWindow::calculateRange);
  auto* note = new QLabel(QStringLiteral("確定の給料がある場合は期間計算はできません"), frame);
  note->setObjectName(QStringLiteral("Label17"));
  note->setStyleSheet(QStringLiteral("color: #ff0000;"));
  note->setWordWrap(true);
  note->setGeometry(8, 124, px(3555) - 16, 36);

  // The headings are measured with grid2View_, so the view must exist by now. The fixed size comes
  // last, when menu bar and body are both in the layout and its size hint covers them.
  resetNotPaidGrid();
  setFixedSize(sizeHint());
}

// Grid2's heading row: the employees the transfer run leaves unpaid.
void PayrollListWindow::resetNotPaidGrid() {
  // Cutting the rows back to one drops the employees of an earlier run. rebuild comes through here
  // too, so that no names stay from another month or department.
  grid2_.setColumnCount(5);
  grid2_.setRowCount(1);
  const std::pair<const char*, int> heads[] = {
      {"銀行名", 1500}, {"支店名", 1800}, {"口座番号・口座名義", 4400}, {"振り込み額", 1600}, {"従業員名(口座不備)", 1500}};
  for (int c = 0; c < 5; ++c) {
    const QString head = QString::fromUtf8(heads[c].first);
    grid2_.setText(0, c, head);
    // The grid is wider than its columns: a heading that needs more room
    // (従業員名(口座不備)) takes it rather than be cut.
    grid2_.setColumnWidthTwips(c, std::max(heads[c].second, grid2View_->textWidthTwips(head)));
  }
  grid2_.setFixedRows(1);
}

// The rows follow the heading in row 0: with two unpaid employees and one paid by hand, the unpaid
// take rows 1 and 2, the second heading row 3 and the one paid by hand row 4. With nobody paid by
// hand the second heading is left out.
void PayrollListWindow::showNotPaid(const std::vector<transfer::NotPaidRow>& rows,
                                    const std::vector<transfer::NotPaidRow>& byHand) {
  grid2View_->hide();
  resetNotPaidGrid();
  ui::GridModel::Batch batch(grid2_);
  auto add = [this](const transfer::NotPaidRow& row) {
    const int r = grid2_.appendRow();
    for (int c = 0; c < 5; ++c) grid2_.setText(r, c, row.cells[size_t(c)]);
  };
  for (const transfer::NotPaidRow& row : rows) add(row);
  if (!byHand.empty()) {
    // Those paid by hand are no fault of their accounts: they come apart,
    // under a heading of their own, with the net pay they are handed.
    const int r = grid2_.appendRow();
    const QString heads[] = {QString(), QString(), transfer::transferTexts::kByHandHeading, transfer::transferTexts::kByHandAmount,
                             QStringLiteral("従業員名")};
    for (int c = 0; c < 5; ++c) grid2_.setText(r, c, heads[c]);
    grid2_.setRangeBackColor({r, 0, r, 4}, ui::gridRgb(224, 224, 224));
    grid2_.setRangeBold({r, 0, r, 4}, true);
    for (int c = 0; c < 5; ++c) grid2_.setAlignment(r, c, ui::GridAlign::Center);
    for (const transfer::NotPaidRow& row : byHand) add(row);
  }
  grid2View_->show();
}

void PayrollListWindow::setTransferPrints(PrintHook statement, PrintHook coverSheet) {
  printStatement_ = std::move(statement);
  printCoverSheet_ = std::move(coverSheet);
}

// The guard comes first because currentDept indexes records below. The context only borrows: its
// pointers lead into shared_, dept_ and table_, so a rebuild or a change of department during the
// run would alter the data under it.
void PayrollListWindow::runTransfer() {
  if (!dept_.error.isEmpty() || !shared_.depts.contains(shared_.currentDept)) return;
  // The window's own answers are made at the first run that needs them and are owned by
  // ownAnswers_; answers_ is a plain pointer, so an object set from outside is not deleted here.
  if (!answers_) {
    ownAnswers_ = std::make_unique<transfer::WindowTransferAnswers>(this);
    answers_ = ownAnswers_.get();
  }
  transfer::TransferRunContext c;
  c.folder = shared_.folder;
  c.dept = &shared_.depts.records[size_t(shared_.currentDept)];
  c.employees = &dept_.pay.roster;
  c.netPays = &table_.netPays;
  // The days are named as they stand when the question is asked.
  c.goOnFirst = [this](ui::Dialogs& d) {
    PayrollInputs in = payrollInputs(dept_, month_, *tables_, range_);
    in.now = presentMoment();
    return goOnDespiteExceptions(payrollExceptions(table_, in), d);
  };
  c.fees = &shared_.transferFees;
  c.banks = banks_;
  c.workYear = shared_.workYear;
  c.workMonth = shared_.workMonth;
  c.today = shared_.today;
  c.payDay = dept_.pay.payDay;
  c.startFolder = ui::exportStartFolder(shared_.folder.base());
  transfer::TransferRunHooks hooks;
  hooks.notPaidCleared = [this] { resetNotPaidGrid(); };
  hooks.notPaidShown = [this](const std::vector<transfer::NotPaidRow>& rows,
                              const std::vector<transfer::NotPaidRow>& byHand) { showNotPaid(rows, byHand); };
  // The statement and the cover sheet on the window's printer, unless a test
  // has put its own in their place.
  const files::DeptRecord dept = *c.dept;
  // Year, month and a copy of the department are captured by value, so the default prints carry
  // what held when the run began.
  const int year = shared_.workYear, month = shared_.workMonth;
  hooks.printStatement = printStatement_ ? printStatement_ : [this, year, month](const transfer::TransferRunSummary& run) {
    transfer::printTransferStatement(dialogs_, printer(), run, year, month);
  };
  hooks.printCoverSheet = printCoverSheet_ ? printCoverSheet_
                                           : [this, dept, year, month](const transfer::TransferRunSummary& run) {
                                               transfer::printCoverSheet(dialogs_, printer(), dept, run, year, month);
                                             };
  transfer::runTransfer(c, transferState_, dialogs_, *answers_, hooks);
}

// Works from the last table and needs no transfer run before it; the fee pattern is whatever
// transferState_ holds, the same object that runTransfer hands to the run. Unlike in the
// constructor, a bank database that does not open ends the work here.
void PayrollListWindow::exportTransferList() {
  if (!dept_.error.isEmpty() || !shared_.depts.contains(shared_.currentDept)) return;
  const files::DeptRecord& dept = shared_.depts.records[size_t(shared_.currentDept)];
  if (!banks_->open()) {
    dialogs_.message(QStringLiteral("銀行データベースを開けないため、振込み一覧を作れません。\n%1")
                         .arg(QDir::toNativeSeparators(banks_->path())),
                     {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Critical);
    return;
  }
  // The department's bank comes first, then one name for each employee, repeats and empty names
  // included: three employees give four names.
  QStringList bankNames{dept.bankName};
  for (const files::EmployeeRecord& e : dept_.pay.roster.employees) bankNames << e.bankName;
  const transfer::BankTables tables = transfer::loadBankTables(*banks_, bankNames);
  transfer::TransferSource source;
  source.dept = &dept;
  source.employees = &dept_.pay.roster;
  source.netPays = &table_.netPays;
  source.fees = &shared_.transferFees;
  source.banks = &tables;
  source.feePattern = transferState_.feePattern;
  const transfer::TransferListText list = transfer::transferListText(source, shared_.currentDeptName(), shared_.workYear,
                                                                     shared_.workMonth, dept_.pay.workClosingDay);
  if (!list.error.isEmpty()) {
    dialogs_.message(list.error, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Critical);
    return;
  }
  ui::exportCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), list.text);
}

// The order matters: resetRange takes the closing day from dept_, so the department is read first,
// and rebuild uses the range, so it comes last. A department that could not be read still goes on
// to rebuild, which then empties the table. An index below 0, as when the box is cleared, leaves
// the present list standing.
void PayrollListWindow::departmentChosen(int index) {
  if (index < 0) return;
  shared_.currentDept = index;
  dept_ = readListDepartment(shared_, dialogs_, index);
  resetRange();
  rebuild();
}

// dept_ is kept and only the month is loaded anew. A range calculated before is dropped, since its
// days belong to the month being left.
void PayrollListWindow::monthMoved(int delta) {
  const masters::YearMonth to = masters::stepMonth({shared_.workYear, shared_.workMonth}, delta);
  shared_.workYear = to.year;
  shared_.workMonth = to.month;
  resetRange();
  rebuild();
}

void PayrollListWindow::previousMonth() { monthMoved(-1); }
void PayrollListWindow::nextMonth() { monthMoved(1); }

// Goes through the box, so the same handler runs as for the user's choice; an index that is
// already current emits no signal and reloads nothing.
void PayrollListWindow::chooseDepartment(int index) { combo1_->setCurrentIndex(index); }

// Returns the spinners to the month's own days but does not redo the list: the caller has to
// follow with rebuild, or the table would still show the old range.
void PayrollListWindow::resetRange() {
  range_.reset();
  spinners_ = rangeSpinners(shared_.workYear, shared_.workMonth, dept_.pay.workClosingDay);
  showSpinners();
}

// Returns a reference into spinners_, so that stepSpinner changes the stored value. Anything but 0
// or 1 in which means the day; index is not checked and must be 0 or 1.
Spinner& PayrollListWindow::spinner(int which, int index) {
  auto& set = which == 0 ? spinners_.year : which == 1 ? spinners_.month : spinners_.day;
  return set[std::size_t(index)];
}

void PayrollListWindow::stepSpinner(int which, int index, int delta) {
  // The qualifier reaches the free function, as the plain name would find this method itself. The
  // list does not follow until calculateRange runs.
  pay::stepSpinner(spinner(which, index), delta);
  showSpinners();
}

void PayrollListWindow::showSpinners() {
  for (int w = 0; w < 3; ++w)
    for (int i = 0; i < 2; ++i) labels_[std::size_t(w)][std::size_t(i)]->setText(QString::number(spinner(w, i).value));
}

// The dates are checked against the days of the month that the last rebuild loaded. When they are
// refused, range_ keeps its former value and so still matches the list shown; an accepted range
// survives rebuild, which does not reset it.
void PayrollListWindow::calculateRange() {
  const QDate start = normalisedDate(spinners_.year[0].value, spinners_.month[0].value, spinners_.day[0].value);
  const QDate end = normalisedDate(spinners_.year[1].value, spinners_.month[1].value, spinners_.day[1].value);
  const RangeCheck check = checkCalcRange(start, end, month_.period.days);
  if (!check.range) {
    dialogs_.message(check.message);
    return;
  }
  range_ = check.range;
  rebuild();
}

// Reads the month's files again at each call and applies range_ as it stands. When the department
// is unreadable or not listed, month_ and table_ are emptied, so that prints and CSV files cannot
// go on with the pay of the department before.
void PayrollListWindow::rebuild() {
  ui::WaitCursor wait;
  grid1View_->hide();
  if (dept_.error.isEmpty() && shared_.depts.contains(shared_.currentDept)) {
    month_ = loadPayrollMonth(shared_.folder, dept_, shared_.workYear, shared_.workMonth);
    PayrollInputs in = payrollInputs(dept_, month_, *tables_, range_);
    in.now = presentMoment();
    table_ = buildPayrollTable(in);
  } else {
    month_ = {};
    table_ = {};
  }
  fillPayrollGrid(table_, grid_);
  resetNotPaidGrid();
  if (!table_.caption.isEmpty()) setWindowTitle(table_.caption);
  grid1View_->show();
  // The messages wait until the grid is visible again, so the finished list already stands behind
  // them.
  warnDamagedFiles(dialogs_, month_.damaged);
  for (const QString& p : table_.taxProblems) dialogs_.message(p, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  if (!table_.rowLimitNotice.isEmpty()) dialogs_.message(table_.rowLimitNotice, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Information);
  for (const QString& p : periodLoadTexts(month_.period))
    dialogs_.message(p, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

// The prints and the CSV read the table as the last rebuild left it.
void PayrollListWindow::printPayslips() { pay::printPayslips(dialogs_, printer(), table_); }

void PayrollListWindow::printSalaryList() { pay::printSalaryList(dialogs_, printer(), table_); }

void PayrollListWindow::exportSalaryList() {
  exportSalaryListCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), table_);
}

void PayrollListWindow::printWorkSummary() { pay::printWorkSummary(dialogs_, printer(), table_); }

void PayrollListWindow::exportWorkSummary() {
  exportWorkSummaryCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), table_);
}

// The time-record list reads the period and the confirmed pay the list was
// built from, and the list's own rows for the wage settings.
TimeRecordList PayrollListWindow::timeRecords() const {
  return buildTimeRecordList(payrollInputs(dept_, month_, *tables_, range_), table_);
}

void PayrollListWindow::printTimeRecords() { printTimeRecordList(dialogs_, printer(), timeRecords()); }

void PayrollListWindow::exportTimeRecords() {
  // Its save dialog starts where the dialog does by itself.
  exportTimeRecordCsv(dialogs_, QString(), timeRecords());
}

void PayrollListWindow::closeEvent(QCloseEvent* e) {
  // The bank database stays with the process; the window only needed it open.
  QDialog::closeEvent(e);
}

}  // namespace kotori::pay
