/*
 * Runs the main window: the running time, the staff list with its four stamp buttons, and the
 * launcher buttons that open the other windows. Work that covers the window goes through
 * runCovered(), which stops the timer, sets busy_, runs the work and then reloads the current
 * department through reactivate(). While busy_ is set, ticks, stamps and reactivation return at
 * once. The constructor builds the widgets and load() must follow to fill them. Closing the window
 * runs the exit steps a single time, and after a recovery nothing is reloaded first.
 */
#include "app/mainwindow.h"

#include "pay/gui/dailypaylistwindow.h"
#include "pay/stampexceptions.h"
#include "pay/gui/annualemployeewindow.h"
#include "pay/gui/annualpaywindow.h"
#include "pay/gui/payrolllistwindow.h"

#include "backup/gui/exportdepartmentdialog.h"
#include "daily/gui/dailyreportwindow.h"
#include "backup/gui/mediumcopywindow.h"
#include "app/exchangefolderwindow.h"
#include "clock/gui/stampconfirmdialog.h"
#include "app/loginwindow.h"
#include "app/loginchange.h"
#include "ui/qt/uifonts.h"
#include "analysis/gui/analysiswindow.h"
#include "daily/gui/monthlyreportwindow.h"
#include "daily/gui/salestotalswindow.h"
#include "masters/damagedfile.h"
#include "masters/gui/masterwindows.h"
#include "pay/gui/timecardviewerwindow.h"
#include "pay/gui/timecardwindow.h"
#include "clock/mainload.h"
#include "books/gui/voucherbookwindow.h"
#include "files/childdept.h"
#include "shift/gui/shiftwindow.h"
#include "shift/gui/weekschedulewindow.h"
#include "ui/qt/copyprogressdialog.h"
#include "ui/qt/digitbox.h"
#include "ui/qt/launcherbinder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kotori::app {

using files::StampKind;

namespace {

// One second, because the time label shows seconds.
constexpr int kTickMs = 1000;

const QString kNote = QStringLiteral(
    "出勤を打刻忘れた場合、日付をまたいだ｢外出」「再入」「退出」は次の日に表示されてしまいます。後で訂正してください。");

// The launcher buttons: control name, caption, tool tip.
struct Launcher {
  // Becomes the button's object name and its key in launchers_, so the connections in the
  // constructor depend on this spelling.
  const char* control;
  const char16_t* caption;
  // Null when the button has no tool tip.
  const char16_t* tip;
};

const Launcher kSales[] = {
    {"Command23", u"日報", nullptr},       {"Command24", u"伝票処理", nullptr},
    {"Command41", u"月報", nullptr},       {"Command25", u"売上集計", nullptr},
    {"Command34", u"売れ筋メニュー", nullptr}, {"Command35", u"集客状況", nullptr},
};
const Launcher kAllDepts[] = {
    {"Command14", u"部署の設定", nullptr},   {"Command26", u"仕入先", nullptr},
    {"Command28", u"勘定科目", nullptr},     {"Command29", u"補助科目", nullptr},
    {"Command31", u"振り込み手数料", nullptr}, {"Command27", u"銀行マスター", nullptr},
    {"Command30", u"支店マスター", nullptr},
};
const Launcher kPerDept[] = {
    {"Command11", u"勤務設定", nullptr},       {"Command9", u"従業形態設定", nullptr},
    {"Command16", u"給料日", nullptr},         {"Command18", u"締め日", nullptr},
    {"Command4", u"従業員管理", nullptr},       {"Command32", u"メニュー分類項目", nullptr},
    {"Command33", u"メニュー", nullptr},        {"Command13", u"時間帯設定", nullptr},
    {"Command37", u"休日設定", nullptr},        {"Command39", u"給料計算設定", nullptr},
};
const Launcher kTools[] = {
    {"Command1", u"勤務表", nullptr},         {"Command40", u"週間勤務表", nullptr},
    {"Command2", u"タイムカード", nullptr},     {"Command36", u"給料一覧(当日)", nullptr},
    {"Command12", u"給料一覧", nullptr},       {"Command15", u"年間給料", nullptr},
    {"Command19", u"個人年間給料", nullptr},
};
const Launcher kFiles[] = {
    {"Command6", u"バックアップ", u"勤務のデータを一括でバックアップします"},
    {"Command5", u"リカバリー", u"勤務のデータを一括でリカバリーします"},
};
const Launcher kExchange[] = {
    {"Command7", u"書き出しデータ作成", u"子機用のフロッピーデータを作成します。"},
    {"Command8", u"データ読み取り", u"フロッピーから子機のデータを吸い上げます。"},
};

}  // namespace

// buildWindow() has to run before the launcherButton() lookups, because it creates the buttons.
// The clock passed in must outlive the window: its address is given to the pay code here and
// withdrawn in the destructor.
MainWindow::MainWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::Clock& clock, QWidget* parent)
    : QMainWindow(parent), shared_(shared), dialogs_(dialogs), timeSource_(clock), clock_(shared, dialogs, clock) {
  // The lists and their questions take the present moment from the
  // program's one clock, the time clock's.
  pay::setPresentClock(&clock);
  // The question onStamp() asks before it records anything; it gets the employee's name and the
  // caption of the pressed button.
  confirm_ = [this](const QString& name, const QString& caption) { return clock::StampConfirmDialog::ask(this, name, caption); };
  timer_ = new QTimer(this);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &MainWindow::tick);
  buildWindow();
  // No department is loaded yet, so there is nobody to stamp. onDepartmentChosen() turns the
  // buttons on.
  setStampsEnabled(false);
  showTime();

  // The launcher: the windows built so far open from their buttons, and the
  // buttons are enabled as the login and the machine role allow;
  // the buttons that need employees follow each department selection.
  const masters::MasterWindowContext windows{shared_, dialogs_, this};
  // The master windows receive runCovered() as their opener, so the clock stops and the department
  // reloads around them just as for the buttons connected below.
  masters::connectLaunchers([this](const QString& c) { return launcherButton(c); },
                            [this](const std::function<void()>& open) { runCovered(open); }, windows);
  auto* launcher = new ui::LauncherBinder([this](const QString& c) { return launcherButton(c); }, this);
  launcher->setObjectName(QStringLiteral("launcherStates"));
  // The set holds window names, not the Command names of the buttons. It is completed before it is
  // moved into the binder, and that happens before the first applyLogin() below.
  std::set<QString> available = masters::masterWindowNames();
  available.insert(QStringLiteral("frmItiran"));
  available.insert(QStringLiteral("frmItiran7"));
  available.insert(QStringLiteral("frmItiran2"));
  available.insert(QStringLiteral("frmItiran3"));
  available.insert(QStringLiteral("Shift"));
  available.insert(QStringLiteral("frmNippou2"));
  available.insert(QStringLiteral("frmWeekSchedule"));
  available.insert(QStringLiteral("timecard"));
  available.insert(QStringLiteral("timecard3"));
  available.insert(QStringLiteral("frmSiire"));
  available.insert(QStringLiteral("frmUitiran"));
  available.insert(QStringLiteral("frmGeppou"));
  available.insert(QStringLiteral("frmUresuji"));
  available.insert(QStringLiteral("frmKyaku"));
  available.insert(QStringLiteral("backup"));
  available.insert(QStringLiteral("recovery"));
  available.insert(QStringLiteral("export"));
  available.insert(QStringLiteral("import"));
  launcher->setAvailable(std::move(available));
  // The handlers below follow one pattern: the call that opens the window is wrapped in
  // runCovered(), which reloads the department as soon as the inner call returns.
  connect(launcherButton(QStringLiteral("Command23")), &QPushButton::clicked, this, [this] {
    runCovered([this] { daily::DailyReportWindow::open(shared_, dialogs_, this); });
  });
  connect(launcherButton(QStringLiteral("Command12")), &QPushButton::clicked, this, [this] {
    runCovered([this] { pay::PayrollListWindow::open(shared_, dialogs_, this); });
  });
  connect(launcherButton(QStringLiteral("Command36")), &QPushButton::clicked, this, [this] {
    runCovered([this] { pay::DailyPayListWindow::open(shared_, dialogs_, timeSource_, this); });
  });
  connect(launcherButton(QStringLiteral("Command41")), &QPushButton::clicked, this, [this] {
    runCovered([this] { daily::MonthlyReportWindow::open(shared_, dialogs_, timeSource_, this); });
  });
  connect(launcherButton(QStringLiteral("Command25")), &QPushButton::clicked, this, [this] {
    runCovered([this] { daily::SalesTotalsWindow::open(shared_, dialogs_, this); });
  });
  connect(launcherButton(QStringLiteral("Command34")), &QPushButton::clicked, this, [this] {
    runCovered([this] { analysis::AnalysisWindow::open(analysis::AnalysisKind::Menu, shared_, dialogs_, this); });
  });
  connect(launcherButton(QStringLiteral("Command35")), &QPushButton::clicked, this, [this] {
    runCovered([this] { analysis::AnalysisWindow::open(analysis::AnalysisKind::Traffic, shared_, dialogs_, this); });
  });
  connect(launcherButton(QStringLiteral("Command15")), &QPushButton::clicked, this, [this] {
    runCovered([this] { pay::AnnualPayWindow::open(shared_, dialogs_, this); });
  });
  connect(launcherButton(QStringLiteral("Command19")), &QPushButton::clicked, this, [this] {
    runCovered([this] { pay::AnnualEmployeeWindow::open(shared_, dialogs_, this); });
  });
  connect(launcherButton(QStringLiteral("Command24")), &QPushButton::clicked, this, [this] {
    runCovered([this] { books::gui::VoucherBookWindow::open(shared_, dialogs_, this); });
  });
  connect(launcherButton(QStringLiteral("Command1")), &QPushButton::clicked, this, [this] {
    // The window is a local of the inner function, so it is already destroyed when runCovered()
    // reloads the department.
    runCovered([this] {
      shift::ShiftWindow w(shared_, dialogs_, this);
      w.run();
    });
  });
  connect(launcherButton(QStringLiteral("Command40")), &QPushButton::clicked, this, [this] {
    runCovered([this] {
      shift::WeekScheduleWindow w(shared_, dialogs_, this);
      w.run();
    });
  });
  connect(launcherButton(QStringLiteral("Command2")), &QPushButton::clicked, this, [this] {
    runCovered([this] {
      pay::TimecardWindow w(shared_, dialogs_, this);
      w.run();
    });
  });
  // タイムカード表示: read only, in every mode; the main window keeps its
  // department and working month.
  connect(launcherButton(QStringLiteral("Command21")), &QPushButton::clicked, this, [this] {
    runCovered([this] {
      pay::TimecardViewerWindow w(shared_, dialogs_, this);
      w.run();
    });
  });
  connect(launcherButton(QStringLiteral("Command6")), &QPushButton::clicked, this, &MainWindow::openBackup);
  connect(launcherButton(QStringLiteral("Command5")), &QPushButton::clicked, this, &MainWindow::openRecovery);
  connect(launcherButton(QStringLiteral("Command7")), &QPushButton::clicked, this, &MainWindow::openExport);
  connect(launcherButton(QStringLiteral("Command8")), &QPushButton::clicked, this, &MainWindow::openImport);
  // Returns nothing unless OK was pressed. The voucher choice is read from the shared settings
  // after exec(), because the window changes them in place.
  exchangeFolder_ = [this](bool importing) -> std::optional<ExchangeFolder> {
    ExchangeFolderWindow w(shared_.folder, shared_.exchange, dialogs_, importing ? ExchangeFolderWindow::Mode::Import : ExchangeFolderWindow::Mode::Export, this);
    w.exec();
    if (w.DialogResult() != 1) return std::nullopt;
    return ExchangeFolder{w.ChosenFolder(), w.NewExchangeFolder(), shared_.exchange.receiveVouchers == 1};
  };
  deptChoice_ = [this](const files::DeptList& depts) { return backup::ExportDepartmentDialog::choose(depts, dialogs_, this); };
  // Used before a recovery and an import. Cancelling and closing the window both count as a failed
  // check, and neither touches the time-clock-only flag.
  passwordCheck_ = [this](files::PasswordLogin& login) {
    QtLoginPrompt prompt(this);
    return prompt.showLogin(login, LoginPrompt::Window::PasswordCheck) == LoginOutcome::Accepted;
  };
  launcher->applyLogin(shared_.timeClockOnly, shared_.isChildMachine);
  // The mode flags are read when the signal arrives, not when it is connected, so a reload after a
  // login change applies the new mode.
  connect(this, &MainWindow::departmentLoaded, launcher, [this, launcher](int employees) {
    launcher->applyDepartment(employees, shared_.timeClockOnly, shared_.isChildMachine);
  });
  connect(launcherButton(QStringLiteral("Command38")), &QPushButton::clicked, this, [this, launcher] {
    runCovered([this, launcher] {
      QtLoginPrompt prompt(this);
      changeLogin(shared_, dialogs_, prompt);
      // Needed besides the reload that follows: with no current department, fillDepartments()
      // emits no departmentLoaded, and this call is then what brings the new mode to the buttons.
      launcher->applyLogin(shared_.timeClockOnly, shared_.isChildMachine);
    });
  });
  // The first-run set-up, unless the caller gave another.
  firstRun_ = [windows] { masters::runFirstRunChain(windows, {}, {.longBandHint = true}); };
}

// Takes back what outlives the window: the pay code's pointer to the clock, and the folder fences
// that load() sets on a child machine.
MainWindow::~MainWindow() {
  pay::setPresentClock(nullptr);
  if (shared_.isChildMachine) files::setFencedFolders({});
}

// ------------------------------------------------------------ the window

void MainWindow::buildWindow() {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(ui::kAppTitle);
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(14);
  row->addWidget(buildClockSide(), 0);
  row->addWidget(buildLauncherSide(), 1);
  setCentralWidget(central);
  resize(1180, 740);
}

QWidget* MainWindow::buildClockSide() {
  auto* side = new QWidget(this);
  side->setFixedWidth(470);
  auto* v = new QVBoxLayout(side);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(6);

  time_ = new QLabel(side);
  time_->setObjectName(QStringLiteral("Label5"));
  time_->setFont(ui::gothicFont(44, true));
  time_->setAlignment(Qt::AlignCenter);
  time_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  time_->setMinimumHeight(84);
  v->addWidget(time_);

  date_ = new QLabel(side);
  date_->setObjectName(QStringLiteral("Label1"));
  date_->setFont(ui::gothicFont(22, true));
  date_->setAlignment(Qt::AlignCenter);
  v->addWidget(date_);

  combo_ = new QComboBox(side);
  combo_->setObjectName(QStringLiteral("Combo1"));
  combo_->setFont(ui::gothicFont(12));
  combo_->setMinimumHeight(30);
  connect(combo_, &QComboBox::activated, this, &MainWindow::onDepartmentChosen);
  v->addWidget(combo_);

  auto* searchRow = new QHBoxLayout;
  auto* searchLabel = new QLabel(QStringLiteral("社員番号検索"), side);
  searchLabel->setFont(ui::gothicFont(11));
  search_ = new QLineEdit(side);
  search_->setObjectName(QStringLiteral("Text1"));
  search_->setFont(ui::gothicFont(12));
  ui::qt::startDigitsOnly(search_);
  connect(search_, &QLineEdit::textChanged, this, &MainWindow::onSearch);
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(search_, 1);
  v->addLayout(searchRow);

  list_ = new QListWidget(side);
  list_->setObjectName(QStringLiteral("List1"));
  list_->setFont(ui::gothicFont(16));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The stamp goes to the line the list shows selected: a Ctrl+click that
  // clears the highlight leaves no one selected, whatever the current row.
  connect(list_, &QListWidget::itemSelectionChanged, this, &MainWindow::onStaffSelection);
  v->addWidget(list_, 1);

  auto* stampRow = new QHBoxLayout;
  stampRow->setSpacing(8);
  for (int i = 0; i < 4; ++i) {
    // The loop index serves as enum value, object name suffix and position in stamps_ alike, so
    // the StampKind values 0 to 3 must keep the order in which the buttons stand.
    const auto kind = static_cast<StampKind>(i);
    auto* b = new QPushButton(files::stampCaption(kind), side);
    b->setObjectName(QStringLiteral("Command20_%1").arg(i));
    b->setFont(ui::gothicFont(22, true));
    b->setMinimumHeight(72);
    b->setFocusPolicy(Qt::StrongFocus);
    connect(b, &QPushButton::clicked, this, [this, kind] { onStamp(kind); });
    stamps_[static_cast<std::size_t>(i)] = b;
    stampRow->addWidget(b);
  }
  v->addLayout(stampRow);

  auto* note = new QLabel(kNote, side);
  note->setObjectName(QStringLiteral("LabelNote"));
  note->setFont(ui::gothicFont(10));
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color: #c00000;"));
  v->addWidget(note);
  return side;
}

QWidget* MainWindow::buildLauncherSide() {
  auto* side = new QWidget(this);
  auto* v = new QVBoxLayout(side);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(8);

  const auto addButtons = [this](QWidget* parent, QGridLayout* grid, const Launcher* first, const Launcher* last,
                                 int columns) {
    // The index fills the grid row by row. With 3 columns, index 4 goes to row 4 / 3 = 1 and
    // column 4 % 3 = 1, so the order in a table is the order on screen.
    int i = 0;
    for (const Launcher* l = first; l != last; ++l, ++i) {
      auto* b = new QPushButton(QString::fromUtf16(l->caption), parent);
      b->setObjectName(QString::fromLatin1(l->control));
      b->setFont(ui::gothicFont(10));
      b->setMinimumHeight(30);
      if (l->tip) b->setToolTip(QString::fromUtf16(l->tip));
      b->setEnabled(false);  // each window plugs itself in when it exists
      // Registered under its name so that code outside this function can find it without a member
      // for each button.
      launchers_.insert(b->objectName(), b);
      grid->addWidget(b, i / columns, i % columns);
    }
  };
  const auto group = [&](QWidget* parent, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setFont(ui::gothicFont(10, true));
    return g;
  };
  const auto buttonGroup = [&](QWidget* parent, const QString& caption, const Launcher* first, const Launcher* last,
                               int columns) {
    QGroupBox* g = group(parent, caption);
    auto* grid = new QGridLayout(g);
    grid->setSpacing(5);
    addButtons(g, grid, first, last, columns);
    return g;
  };

  v->addWidget(buttonGroup(side, QStringLiteral("売り上げ関連"), std::begin(kSales), std::end(kSales), 3));

  QGroupBox* settings = group(side, QStringLiteral("設定"));
  auto* settingsRow = new QHBoxLayout(settings);
  settingsRow->addWidget(
      buttonGroup(settings, QStringLiteral("全部所共通設定"), std::begin(kAllDepts), std::end(kAllDepts), 2), 2);
  settingsRow->addWidget(
      buttonGroup(settings, QStringLiteral("各部署個別設定"), std::begin(kPerDept), std::end(kPerDept), 2), 2);
  v->addWidget(settings);

  QGroupBox* work = group(side, QStringLiteral("勤務関係"));
  auto* workRow = new QHBoxLayout(work);
  workRow->addWidget(buttonGroup(work, QStringLiteral("ツール"), std::begin(kTools), std::end(kTools), 3), 3);
  auto* viewer = new QGridLayout;
  const Launcher viewerButton[] = {{"Command21", u"タイムカード表示", nullptr}};
  addButtons(work, viewer, std::begin(viewerButton), std::end(viewerButton), 1);
  // The empty second row takes the spare height and keeps the single button at the top.
  viewer->setRowStretch(1, 1);
  workRow->addLayout(viewer, 1);
  v->addWidget(work);

  auto* lower = new QHBoxLayout;
  lower->addWidget(buttonGroup(side, QStringLiteral("ファイル処理"), std::begin(kFiles), std::end(kFiles), 2));
  lower->addWidget(
      buttonGroup(side, QStringLiteral("データ受け渡し処理"), std::begin(kExchange), std::end(kExchange), 2));
  v->addLayout(lower);

  auto* apart = new QHBoxLayout;
  auto* apartGrid = new QGridLayout;
  const Launcher apartButtons[] = {{"Command38", u"ログイン変更", nullptr}, {"Command3", u"終了", nullptr}};
  addButtons(side, apartGrid, std::begin(apartButtons), std::end(apartButtons), 2);
  apart->addStretch(1);
  apart->addLayout(apartGrid);
  v->addLayout(apart);

  // Two buttons the window has always carried without showing them.
  const Launcher hidden[] = {{"Command10", u"休憩時間設定", nullptr}, {"Command22", u"日付変更時間", nullptr}};
  // They are made by addButtons() like the rest, so they are also in launchers_ and can be found
  // by name.
  auto* hiddenGrid = new QGridLayout;
  addButtons(side, hiddenGrid, std::begin(hidden), std::end(hidden), 2);
  for (const Launcher& h : hidden) launchers_.value(QString::fromLatin1(h.control))->setVisible(false);
  v->addLayout(hiddenGrid);
  v->addStretch(1);

  // 終了 closes the main window, which runs the exit.
  QPushButton* exit = launchers_.value(QStringLiteral("Command3"));
  // addButtons() creates its buttons disabled, so this one is switched on by hand.
  exit->setEnabled(true);
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  return side;
}

// ------------------------------------------------------------ loading and reloading

void MainWindow::load(bool deptListNamed) {
  // The department list is read first because the first-run set-up, the child's fences and the
  // combo box depend on it. Filling the combo box loads the staff of the current department, and
  // the clock starts last.
  if (shared_.isChildMachine) combo_->setEnabled(false);
  clock_.setWorkMonthToToday();

  // A damaged department list is named and left alone; no set-up runs over it.
  const files::ReadResult depts = masters::readDepartmentList(shared_.folder, shared_.depts, dialogs_, deptListNamed);
  // Only a missing list starts the set-up; a damaged one has another status. No reload is needed
  // after it, since the lists are loaded and the combo box filled further down.
  if (depts.status == files::ReadResult::Status::Missing && firstRun_) runCoveredWithoutReload(firstRun_);
  if (shared_.isChildMachine) {
    // A child serves the department it started on (its kore.dat) and writes
    // into no other department's folder, whichever window tries.
    files::setFencedFolders(files::otherDeptFolders(shared_.folder, shared_.depts, shared_.currentDept));
  }
  clock::loadMainWindowLists(shared_, dialogs_);
  fillDepartments();
  showTime();
  startClock();
}

// Leaves the timer stopped on return: the caller decides whether to reactivate, as runCovered()
// does, or to go on without reloading, as a finished recovery does. busy_ is cleared at the end
// and not put back to an earlier value, so this expects to be entered with busy_ false.
void MainWindow::runCoveredWithoutReload(const std::function<void()>& open) {
  stopClock();
  busy_ = true;
  open();
  busy_ = false;
}

// Brings the window back to its state after loading: the clock's month, the departments from
// shared memory, an empty search box and a running timer. The staff list is rebuilt on the way,
// because fillDepartments() selects the current department again. Override cursors are stacked, so
// the loop takes off all that a window left behind, not just the top one.
void MainWindow::reactivate() {
  if (busy_) return;
  clock_.setWorkMonthToToday();  // whatever month the window left, the clock's month is shown
  fillDepartments();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  search_->clear();
  startClock();
}

// The usual way to open something from this window. openRecovery() does without it, because
// restored files must not be followed by a reload.
void MainWindow::runCovered(const std::function<void()>& open) {
  runCoveredWithoutReload(open);
  reactivate();
}

void MainWindow::fillDepartments() {
  combo_->clear();
  combo_->addItems(shared_.depts.names);
  // A combo box that was empty selects its first item when items are added. Clearing that keeps it
  // blank if the current department is not in the list.
  combo_->setCurrentIndex(-1);
  if (shared_.depts.contains(shared_.currentDept)) {
    combo_->setCurrentIndex(shared_.currentDept);
    // setCurrentIndex() does not emit activated, which is the signal this slot is connected to, so
    // the department has to be loaded by a direct call.
    onDepartmentChosen(shared_.currentDept);
  } else {
    // The current department is gone (or there is none): nothing to stamp into.
    clock_.clearDepartment();
    fillStaffList();
    setStampsEnabled(false);
  }
}

void MainWindow::onDepartmentChosen(int index) {
  // The index is -1 when nothing is chosen; the loaded department then stays.
  if (index < 0) return;
  // The old value is restored at the end, so a call made while other work holds busy_ does not
  // release it early.
  const bool wasBusy = busy_;
  busy_ = true;
  stopClock();
  // Off while the list is replaced, so that a press cannot hit a row of the department being left.
  setStampsEnabled(false);
  const bool loaded = clock_.selectDepartment(index);
  fillStaffList();
  emit departmentLoaded(shared_.employees.count());
  // When loading fails, the list is still refilled and the signal still sent, but the stamp
  // buttons stay off.
  setStampsEnabled(loaded);
  busy_ = wasBusy;
  startClock();
}

void MainWindow::fillStaffList() {
  // Without the blocker, clearing and refilling would run onStaffSelection() in the middle of the
  // change. As it is, shared_.selectedEmployee keeps its value although no line is highlighted
  // afterwards.
  const QSignalBlocker block(list_);
  list_->clear();
  list_->addItems(clock_.listedNames());
  list_->setCurrentRow(-1);
  list_->clearSelection();
}

// The list allows a single selection, so the first selected item is the only one. The result is -1
// when nothing is highlighted.
int MainWindow::selectedRow() const {
  const QList<QListWidgetItem*> chosen = list_->selectedItems();
  return chosen.isEmpty() ? -1 : list_->row(chosen.front());
}

void MainWindow::onStaffSelection() {
  const int row = selectedRow();
  // Rows of the list widget and entries of listedEmployees() run in parallel, because
  // fillStaffList() fills one from clock_'s names. The range check covers -1, and an empty
  // selection leaves the last employee in place.
  const auto& lines = clock_.listedEmployees();
  if (row >= 0 && row < static_cast<int>(lines.size())) shared_.selectedEmployee = lines[static_cast<std::size_t>(row)];
}

void MainWindow::onSearch(const QString& text) {
  // reactivate() clears the box and so arrives here too; an empty text leaves the selection as it
  // is.
  if (text.isEmpty()) return;
  // The old selection goes before the search, so a number without a match leaves no one selected
  // and not the person found before.
  list_->setCurrentRow(-1);
  list_->clearSelection();
  const int line = clock_.lineOfEmployeeNumber(text);
  // In single-selection mode this also highlights the line, which in turn runs onStaffSelection().
  if (line >= 0) list_->setCurrentRow(line);
}

// ------------------------------------------------------------ backup, recovery and the exit

void MainWindow::openBackup() {
  runCovered([this] { backup::BackupWindow::open(shared_, dialogs_, this); });
}

void MainWindow::openRecovery() {
  bool restored = false;
  // The flag stays false when the recovery is refused at the start or ends without restoring. The
  // window then comes back as after any other covered work.
  runCoveredWithoutReload([this, &restored] {
    if (backup::mayStartRecovery(shared_, dialogs_, passwordCheck_)) restored = backup::RecoveryWindow::open(shared_, dialogs_, this);
  });
  if (!restored) {
    reactivate();
    return;
  }
  // The restored files are read at the next start: nothing in memory may be
  // written over them, so the window closes without loading them.
  afterRecovery_ = true;
  // close() delivers its event at once, and runExitOnce() passes afterRecovery_ on from there, so
  // the flag has to be set before this call.
  close();
}

// ------------------------------------------------------------ the exchange with a child machine

void MainWindow::openExport() {
  // The clock stays stopped while the folder and department are chosen and
  // the files copied; reactivating afterwards restarts it.
  runCovered([this] {
    // A return from this inner function leaves only the export. runCovered() still reactivates the
    // window, so the early exits need no clean-up of their own.
    if (backup::exchangeRefusedHere(shared_, dialogs_)) return;
    // A hook that is not set counts as a cancelled choice.
    const std::optional<ExchangeFolder> where = exchangeFolder_ ? exchangeFolder_(false) : std::nullopt;
    if (!where) return;
    ui::CopyProgressDialog progress(this, QStringLiteral("書き出しデータを作成しています..."));
    // One reading gives both the date and the time, so they belong together even when the export
    // starts just before midnight.
    const QDateTime now = timeSource_.now();
    backup::exportForChild(shared_, dialogs_, {where->folder, where->newSubFolder, now.date(), now.time()},
                          deptChoice_, &progress);
  });
}

void MainWindow::openImport() {
  // Reactivating afterwards reloads the current department, so what was
  // taken back shows at once.
  runCovered([this] {
    if (backup::exchangeRefusedHere(shared_, dialogs_)) return;
    // True asks for the import layout, whose answer carries the voucher choice where the export's
    // carries the new sub-folder.
    const std::optional<ExchangeFolder> where = exchangeFolder_ ? exchangeFolder_(true) : std::nullopt;
    if (!where) return;
    ui::CopyProgressDialog progress(this, QStringLiteral("子機のデータを読み取っています..."));
    // Read once, after the folder window has closed, so the date and time are those of the import
    // itself.
    const QDateTime now = timeSource_.now();
    backup::importFromChild(shared_, dialogs_, {where->folder, where->receiveVouchers, now.date(), now.time()},
                           passwordCheck_, &progress);
  });
}

// A twip is 1/1440 inch, so pixels are scaled by 1440 over the dots per inch: 100 pixels are 1500
// twips at 96 dpi and 1000 at 144 dpi. The product is formed in 64 bits so that it cannot overflow
// an int, the divisor is at least 1, and fractions are cut off. The size includes the window
// frame.
clock::WindowPlacement MainWindow::placementInTwips() const {
  const QRect r = frameGeometry();
  const auto twipsX = [this](int px) { return int(qint64(px) * 1440 / std::max(1, logicalDpiX())); };
  const auto twipsY = [this](int px) { return int(qint64(px) * 1440 / std::max(1, logicalDpiY())); };
  return {twipsX(r.x()), twipsY(r.y()), twipsX(r.width()), twipsY(r.height())};
}

void MainWindow::runExitOnce() {
  if (exited_) return;
  // Set before the work begins, so another close event that arrives while the exit is running
  // returns at once.
  exited_ = true;
  stopClock();
  // Not cleared again in this function: from here on, ticks and stamps stay shut out while the
  // window goes away.
  busy_ = true;
  clock::ExitOptions options;
  options.afterRecovery = afterRecovery_;
  // A minimised window has no useful position, so the placement option is then left unset.
  if (!isMinimized()) options.placement = placementInTwips();
  options.settings = exitSettings_;
  ui::CopyProgressDialog progress(this, QStringLiteral("自動バックアップしています..."));
  clock::ExitSteps steps;
  // These are only callbacks; runExit() decides when they run.
  steps.closeOtherWindows = [this] {
    // The list is a snapshot that contains the main window as well. It is skipped because its own
    // close is what started this exit.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
      if (*it != this) (*it)->close();
  };
  steps.closeBankDatabase = [] { masters::bankDatabase().close(); };
  steps.progress = &progress;
  exitReport_ = clock::runExit(shared_, dialogs_, options, steps);
}

// The event is accepted whatever the exit reported, so a problem there does not keep the window
// open.
void MainWindow::closeEvent(QCloseEvent* event) {
  runExitOnce();
  event->accept();
}

// ------------------------------------------------------------ clock

bool MainWindow::clockRunning() const { return timer_->isActive(); }
// Starting a timer that already runs just begins its interval anew, so the repeated calls on the
// way through load() and reactivate() do no harm.
void MainWindow::startClock() { timer_->start(kTickMs); }
void MainWindow::stopClock() { timer_->stop(); }

void MainWindow::tick() {
  if (busy_) return;
  // Message boxes run their own event loop, in which the timer goes on firing; the flag stops such
  // a nested tick from entering this step again.
  busy_ = true;
  // In an ordinary second this is false and only the labels change. When it is true, the staff
  // list is rebuilt, which drops the selection, and the stamp buttons return only if there is a
  // department.
  if (clock_.followCurrentMonth()) {
    setStampsEnabled(false);
    fillStaffList();
    setStampsEnabled(clock_.hasDepartment());
  }
  busy_ = false;
  showTime();
}

void MainWindow::showTime() {
  // Both labels come from one reading, so at midnight the time and the date change together.
  const QDateTime now = timeSource_.now();
  time_->setText(now.time().toString(QStringLiteral("H:mm:ss")));
  date_->setText(QStringLiteral("%1月%2日").arg(now.date().month()).arg(now.date().day()));
}

void MainWindow::setStampsEnabled(bool on) {
  for (QPushButton* b : stamps_) b->setEnabled(on);
}

// ------------------------------------------------------------ stamps

void MainWindow::onStamp(StampKind kind) {
  if (busy_) return;
  const auto& lines = clock_.listedEmployees();
  const int row = selectedRow();
  // Covers both no highlighted line, where the row is -1, and a row beyond the employees clock_
  // lists.
  if (row < 0 || row >= static_cast<int>(lines.size())) {
    dialogs_.message(clock::kNoSelection);
    return;
  }
  // The employee and the name are fixed before the question, so the person confirmed is the person
  // stamped.
  const int employee = lines[static_cast<std::size_t>(row)];
  const QString name = list_->item(row)->text();

  busy_ = true;
  stopClock();
  // The caption comes from the button itself, so the question uses the very word the user pressed.
  // The timer is stopped and busy_ set meanwhile, so no month change can rebuild the list behind
  // the question.
  const bool confirmed = confirm_(name, stampButton(kind)->text());
  busy_ = false;
  if (!confirmed) {
    // As after any window opened from the main window.
    reactivate();
    return;
  }
  // Set again while the stamp is made, since clock_ holds the dialogs and a message would let
  // other events in.
  busy_ = true;
  clock_.stamp(kind, employee);
  busy_ = false;
  // After a stamp only the clock restarts. The list is not refilled, so the selection and the
  // search text remain, whereas a declined question goes through reactivate() and clears both.
  startClock();
  showTime();
}

}  // namespace kotori::app
