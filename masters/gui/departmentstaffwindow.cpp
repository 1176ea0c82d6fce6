/*
 * Shows one department's employees and edits them in memory, in shared_.employees, until a save
 * writes them to the department's files. Choosing a department runs through selectDepartment() and
 * selTenpo(), which reads the files and rebuilds both lists. The edits set dataChanged_, and
 * kakunin() asks about it before a department change or a close lets them go. selected_ is the
 * index that deleting and moving work on, apart from the list's own highlight, and resetting_ is
 * set while code changes the lists, so that their signals are not taken for the user's choice.
 */
#include "masters/gui/departmentstaffwindow.h"
#include "masters/damagedfile.h"
#include "ui/qt/enterkeys.h"

#include "ui/qt/uifonts.h"
#include "masters/gui/perswidgets.h"
#include "masters/ruletexts.h"
#include "ui/closeunsaved.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <new>

namespace kotori::masters::gui {

namespace {

// Shows the wait cursor for the length of a scope. Qt keeps override cursors on a stack, so each
// one set has to be taken off once; the destructor does this on an early return or an exception as
// well.
struct Hourglass {
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

DepartmentStaffWindow::DepartmentStaffWindow(files::SharedState& shared, ui::Dialogs& dialogs, BankDatabase& banks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      shared_(shared),
      dialogs_(dialogs),
      banks_(banks),
      runModal_([](QDialog& d) { d.exec(); }) {
  setObjectName(QStringLiteral("frmbusyo"));
  setModal(true);
  setFont(ui::gothicFont(9));
  build();
  ui::noDefaultButton(this);
}

void DepartmentStaffWindow::build() {
  auto* title = new QLabel(busyoTexts::kTitle, this);
  title->setObjectName(QStringLiteral("Label1"));
  title->setFont(ui::gothicFont(16, true));
  deptList_ = new QComboBox(this);
  deptList_->setObjectName(QStringLiteral("Combo1"));
  deptList_->setMinimumWidth(200);

  allList_ = new QListWidget(this);
  allList_->setObjectName(QStringLiteral("List1"));
  allList_->setToolTip(QStringLiteral("この部署に所属する人の一覧です"));
  staffList_ = new QListWidget(this);
  staffList_->setObjectName(QStringLiteral("List2"));
  staffList_->setSelectionMode(QAbstractItemView::NoSelection);
  staffList_->setFocusPolicy(Qt::NoFocus);
  for (QListWidget* l : {allList_, staffList_}) l->setMinimumSize(180, 300);

  auto button = [this](const QString& text, const QString& tip, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    if (!tip.isEmpty()) b->setToolTip(tip);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Enter is handled in keyPressEvent() instead.
    b->setAutoDefault(false);
    return b;
  };
  newButton_ = button(QStringLiteral("新規追加"), QStringLiteral("新しい人を登録します"), QStringLiteral("cmdname_3"));
  showButton_ = button(QStringLiteral("変更・表示"), QStringLiteral("リストで選んだ人の名前を変更します。"),
                       QStringLiteral("cmdname_2"));
  deleteButton_ = button(QStringLiteral("削除"), QStringLiteral("リストで選択した人を削除します"),
                         QStringLiteral("cmdname_1"));
  moves_[0] = button(QStringLiteral("∧"), QStringLiteral("ひとつ上へ移動します"), QStringLiteral("Command4_0"));
  moves_[1] = button(QStringLiteral("∨"), QStringLiteral("ひとつ下へ移動します"), QStringLiteral("Command4_1"));
  moves_[2] = new SidewaysButton(QStringLiteral("≫"), this);
  moves_[2]->setObjectName(QStringLiteral("Command4_2"));
  moves_[2]->setToolTip(QStringLiteral("一番上へ移動します"));
  moves_[3] = new SidewaysButton(QStringLiteral("≪"), this);
  moves_[3]->setObjectName(QStringLiteral("Command4_3"));
  moves_[3]->setToolTip(QStringLiteral("一番下へ移動します"));
  for (QPushButton* b : moves_) {
    b->setAutoDefault(false);
    b->setFixedSize(36, 34);
  }
  saveButton_ = button(QStringLiteral("名簿の保存"), QStringLiteral("名簿の変更や個人データの変更・入力等を保存します"),
                       QStringLiteral("Command5"));
  rosterButton_ = button(QStringLiteral("名簿の一覧"), QStringLiteral("個人データで登録した内容を一覧できます"),
                         QStringLiteral("Command3"));
  closeButton_ = button(QStringLiteral("メイン画面に戻る"), {}, QStringLiteral("Command6"));
  rosterButton_->setEnabled(false);

  auto* hint = new QLabel(busyoTexts::kHint, this);
  hint->setWordWrap(true);
  hint->setObjectName(QStringLiteral("Label3"));

  auto* top = new QHBoxLayout;
  top->addWidget(title);
  top->addStretch(1);
  top->addWidget(deptList_);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral(" "), this));  // level with the caption of the right list
  left->addWidget(allList_, 1);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(6);
  middle->addSpacing(18);
  for (QPushButton* b : {newButton_, showButton_, deleteButton_}) middle->addWidget(b);
  middle->addSpacing(12);
  auto* moveGrid = new QGridLayout;
  moveGrid->setSpacing(6);
  moveGrid->addWidget(moves_[0], 0, 0);
  moveGrid->addWidget(moves_[2], 0, 1);
  moveGrid->addWidget(moves_[1], 1, 0);
  moveGrid->addWidget(moves_[3], 1, 1);
  auto* moveRow = new QHBoxLayout;
  moveRow->addStretch(1);
  moveRow->addLayout(moveGrid);
  moveRow->addStretch(1);
  middle->addLayout(moveRow);
  middle->addSpacing(12);
  middle->addWidget(hint);
  middle->addStretch(1);

  auto* right = new QVBoxLayout;
  auto* staffCaption = new QLabel(QStringLiteral("現存者一覧"), this);
  staffCaption->setObjectName(QStringLiteral("Label2"));
  right->addWidget(staffCaption);
  right->addWidget(staffList_, 1);

  auto* middleColumn = new QWidget(this);
  middleColumn->setLayout(middle);
  middleColumn->setFixedWidth(180);
  middle->setContentsMargins(0, 0, 0, 0);
  auto* lists = new QHBoxLayout;
  lists->setSpacing(12);
  lists->addLayout(left, 1);
  lists->addWidget(middleColumn);
  lists->addLayout(right, 1);

  auto* bottom = new QHBoxLayout;
  for (QPushButton* b : {saveButton_, rosterButton_}) {
    b->setMinimumWidth(110);
    bottom->addWidget(b);
  }
  bottom->addStretch(1);
  closeButton_->setMinimumWidth(140);
  bottom->addWidget(closeButton_);

  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(14, 10, 14, 12);
  all->setSpacing(10);
  all->addLayout(top);
  all->addLayout(lists, 1);
  all->addLayout(bottom);

  // activated comes only from the user, and also when the department already shown is picked
  // again, which reads its files afresh.
  connect(deptList_, &QComboBox::activated, this, [this](int index) {
    if (!resetting_) selectDepartment(index);
  });
  connect(allList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!resetting_ && row >= 0) select(row);
  });
  // A click on the row that is already current changes no row, so currentRowChanged alone would
  // miss it. When both signals come for one click, the second select() sets the same values again.
  connect(allList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { select(allList_->row(item)); });
  connect(allList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    select(allList_->row(item));
    showEmployee();
  });
  connect(newButton_, &QPushButton::clicked, this, &DepartmentStaffWindow::addEmployee);
  connect(showButton_, &QPushButton::clicked, this, &DepartmentStaffWindow::showEmployee);
  connect(deleteButton_, &QPushButton::clicked, this, &DepartmentStaffWindow::deleteEmployee);
  // In the order of moves_: 0 up, 1 down, 2 top, 3 bottom. Changing one array without the other
  // would make a button move the wrong way.
  const ListMove kinds[4] = {ListMove::Up, ListMove::Down, ListMove::Top, ListMove::Bottom};
  for (int i = 0; i < 4; ++i) {
    const ListMove m = kinds[i];
    connect(moves_[i], &QPushButton::clicked, this, [this, m] { move(m); });
  }
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
  connect(rosterButton_, &QPushButton::clicked, this, [this] {
    if (!roster_ || !hasDepartment()) return;
    shared_.currentDept = shownDept_;
    // The handler gets its own copy, so nothing it does with the table can depend on or disturb
    // the one being edited here.
    const files::EmployeeTable copy = shared_.employees;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    roster_(this, copy, forms_);
    QApplication::restoreOverrideCursor();
  });
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
  enableSelection(false);
  resize(660, 480);
}

void DepartmentStaffWindow::setRosterHandler(RosterHandler handler) {
  roster_ = std::move(handler);
  // Both a handler and a usable department are needed. selTenpo() applies the same condition again
  // at each department change, so the handler may be set before or after prepare().
  rosterButton_->setEnabled(static_cast<bool>(roster_) && hasDepartment());
}

bool DepartmentStaffWindow::prepare() {
  // prepared_ is set only at the end of a successful run, so after a refusal the next call reads
  // the department list again.
  if (prepared_) return true;
  dataChanged_ = false;
  deptList_->setEnabled(!shared_.isChildMachine);
  if (!readDepartmentList(shared_.folder, shared_.depts, dialogs_).usable()) {
    dialogs_.message(busyoTexts::kNoDepartments);
    return false;
  }
  resetting_ = true;
  deptList_->clear();
  deptList_->addItems(shared_.depts.names);
  // Adding items to an empty combo box makes the first one current. Without this line the box
  // would name the first department even when none is shown.
  deptList_->setCurrentIndex(-1);
  resetting_ = false;
  if (shared_.depts.contains(shared_.currentDept)) {
    resetting_ = true;
    deptList_->setCurrentIndex(shared_.currentDept);
    resetting_ = false;
    selTenpo(shared_.currentDept);
  } else {
    // No department to show (the index points past the list): nothing to
    // register into or save until one is chosen.
    shownDept_ = -1;
    setWindowTitle(busyoTexts::kTitle);
    lstIre();
    for (QPushButton* b : {newButton_, showButton_, saveButton_, rosterButton_}) b->setEnabled(false);
  }
  enableSelection(false);
  prepared_ = true;
  return true;
}

int DepartmentStaffWindow::exec() {
  if (!prepare()) return QDialog::Rejected;
  return QDialog::exec();
}

bool DepartmentStaffWindow::hasDepartment() const { return shared_.depts.isUsable(shownDept_); }

// When kakunin() holds the change back, the combo box already shows the new choice and has to be
// put back. With department 2 shown and 5 picked, Cancel returns the box to 2 and no file is read.
void DepartmentStaffWindow::selectDepartment(int index) {
  if (!kakunin()) {
    resetting_ = true;
    deptList_->setCurrentIndex(shared_.depts.contains(shared_.currentDept) ? shared_.currentDept : -1);
    resetting_ = false;
    return;
  }
  if (!shared_.depts.contains(index)) return;
  resetting_ = true;
  deptList_->setCurrentIndex(index);
  resetting_ = false;
  selTenpo(index);
}

// Makes the department at index the shown and the current one, replacing the table in memory with
// what its files hold. Edits not yet saved are lost here, so a caller with pending changes must go
// through kakunin() first.
void DepartmentStaffWindow::selTenpo(int index) {
  Hourglass wait;
  const auto& folder = shared_.folder;
  const QString name = shared_.depts.names.value(index);
  shownDept_ = index;
  if (!shared_.depts.isUsable(index)) {
    // A department that cannot be used gets empty tables, so that the employees of the one shown
    // before do not appear under its name.
    meibo_.clear();
    shared_.employees = files::EmployeeTable{};
    workKinds_ = {};
    forms_ = {};
    timeBands_ = {};
    QApplication::restoreOverrideCursor();
    dialogs_.message(busyoTexts::kUnusableDept.arg(name), {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    // The wait cursor is lifted for the message and then set again, because the destructor of wait
    // will take one off. Without this line it would remove a cursor set by someone else, if there
    // was one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    // A department whose files cannot be read is shown with what could be
    // read of them. A damaged meibo.dat is named, and 名簿の保存 asks before
    // it replaces it.
    const files::ReadResult employees = files::readEmployees(folder, name, shared_.employees);
    files::readWorkKinds(folder, name, workKinds_);
    files::readEmploymentForms(folder, name, forms_);
    QApplication::restoreOverrideCursor();
    meibo_.noteRead(dialogs_, folder.deptFile(name, QStringLiteral("meibo.dat")), employees);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  setWindowTitle(name + QStringLiteral("のデータを表示しています"));
  // The old index belongs to the previous department's table and could name another employee in
  // the new one.
  selected_ = -1;
  lstIre();
  shared_.currentDept = index;
  if (shared_.depts.isUsable(index)) {
    timeBands_ = {};
    files::readTimeBands(folder, name, timeBands_);
  }
  enableSelection(false);
  const bool usable = hasDepartment();
  // 変更・表示 needs no selected row, unlike deleting and moving, since showEmployee() falls back on
  // the first employee.
  newButton_->setEnabled(usable);
  showButton_->setEnabled(usable);
  saveButton_->setEnabled(usable);
  rosterButton_->setEnabled(usable && static_cast<bool>(roster_));
}

// Rebuilds both lists from the table in memory. The rows of the left list serve as indices into
// shared_.employees; those of the right list, with only the staff in service, do not. The
// highlight is lost and selected_ is left alone, so callers either reset selected_ or set the row
// again.
void DepartmentStaffWindow::lstIre() {
  const EmployeeListLines lines = employeeListLines(shared_.employees);
  resetting_ = true;
  allList_->clear();
  allList_->addItems(lines.all);
  staffList_->clear();
  staffList_->addItems(lines.inService);
  resetting_ = false;
}

void DepartmentStaffWindow::enableSelection(bool on) {
  deleteButton_->setEnabled(on);
  for (QPushButton* b : moves_) b->setEnabled(on);
}

// A row outside the table leaves the earlier selection as it is.
void DepartmentStaffWindow::select(int row) {
  if (row < 0 || row >= shared_.employees.count()) return;
  selected_ = row;
  enableSelection(true);
}

void DepartmentStaffWindow::addEmployee() {
  if (!hasDepartment()) return;
  openEmployeeWindow(PersOpening::newEmployee());
}

// Opens the selected employee, or a new one when the table is empty. With three employees and
// selected_ at -1, row 0 is highlighted and opened.
void DepartmentStaffWindow::showEmployee() {
  if (!hasDepartment()) return;
  if (shared_.employees.count() == 0) {
    openEmployeeWindow(PersOpening::newEmployee());
    return;
  }
  if (selected_ < 0 || selected_ >= shared_.employees.count()) {
    resetting_ = true;
    allList_->setCurrentRow(0);
    resetting_ = false;
    selected_ = 0;
  }
  openEmployeeWindow(PersOpening::existing(selected_));
}

void DepartmentStaffWindow::openEmployeeWindow(PersOpening opening) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    EmployeeWindow window({shared_, workKinds_, forms_, timeBands_, dialogs_, banks_}, opening, this);
    if (print_) window.setPrintHandler(print_);
    // The wait cursor covers only the building of the window; it has to be gone before prepare()
    // or the window itself waits for the user.
    QApplication::restoreOverrideCursor();
    if (window.prepare()) runModal_(window);
    // The flag is only ever raised here. If an employee was deleted before and this window closes
    // without a change, the deletion still counts as unsaved.
    if (window.dataChanged()) dataChanged_ = true;
  } catch (const std::bad_alloc&) {
    QApplication::restoreOverrideCursor();
    dialogs_.message(busyoTexts::kNoMemory);
  }
  // Runs after a failure too. The table may have changed in the employee window, so the old index
  // is dropped and the lists are built anew.
  enableSelection(false);
  selected_ = -1;
  lstIre();
}

// Asks twice, and anything but OK to either question leaves the table alone. The employee goes
// from memory only; the files change at the next save.
void DepartmentStaffWindow::deleteEmployee() {
  if (selected_ < 0 || selected_ >= shared_.employees.count()) return;
  using B = ui::Dialogs::Buttons;
  using I = ui::Dialogs::Icon;
  if (dialogs_.message(busyoTexts::kDeleteQuestion, busyoTexts::kDeleteTitle, B::OkCancel, I::Critical) !=
      ui::Dialogs::Answer::Ok)
    return;
  if (dialogs_.message(busyoTexts::kDeleteAgain, busyoTexts::kDeleteAgainTitle, B::OkCancel, I::Warning) !=
      ui::Dialogs::Answer::Ok)
    return;
  removeEmployee(shared_.employees, selected_);
  dataChanged_ = true;
  enableSelection(false);
  selected_ = -1;
  lstIre();
}

void DepartmentStaffWindow::move(ListMove m) {
  dataChanged_ = true;
  if (selected_ < 0 || selected_ >= shared_.employees.count()) return;
  // moveEmployee() returns the index where the employee now stands. Keeping it in selected_ and
  // highlighting that row lets the user press a move button repeatedly for the same person.
  selected_ = moveEmployee(shared_.employees, selected_, m);
  lstIre();
  resetting_ = true;
  allList_->setCurrentRow(selected_);
  resetting_ = false;
}

// LeftUnsaved arises only when closing, so here the outcome is Saved or Kept, and Kept gives
// false.
bool DepartmentStaffWindow::save() { return save(false) == SaveOutcome::Saved; }

// Kept means the caller must not go on, Saved and LeftUnsaved that it may. A return before the
// write leaves the selection and dataChanged_ untouched; once writing was tried, the selection is
// dropped whether it worked or not.
DepartmentStaffWindow::SaveOutcome DepartmentStaffWindow::save(bool closing) {
  if (!hasDepartment()) return SaveOutcome::Kept;
  const QString name = shared_.depts.names.value(shownDept_);
  // A damaged meibo.dat is replaced only when the user, told so, says so.
  if (!meibo_.mayReplace(dialogs_)) return SaveOutcome::Kept;
  EmployeeListSave result;
  {
    // The inner block ends the wait cursor before a message about failed files can appear.
    Hourglass wait;
    result = saveEmployeeList(shared_.folder, name, shared_.employees, shared_.idCounters);
  }
  // The save can fail for some files and not for others. When meibo.dat is not among the failed
  // paths it has been written, so its damage is over even if another file failed.
  if (!result.failedPaths.contains(shared_.folder.deptFile(name, QStringLiteral("meibo.dat")))) meibo_.replaced();
  selected_ = -1;
  enableSelection(false);
  lstIre();
  if (!result.ok()) {
    const QString unwritable = busyoTexts::kUnwritable.arg(result.failedPaths.join(QLatin1Char('\n')));
    if (!closing) {
      // dataChanged_ stays set on this path, so a later close or department change asks about the
      // edits again.
      dialogs_.message(unwritable, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
      return SaveOutcome::Kept;
    }
    // Closing: はい leaves without saving (a file not written stays as it was);
    // いいえ stays to try again.
    if (!ui::closeWithoutSaving(dialogs_, unwritable)) return SaveOutcome::Kept;
    // Clears the flag although the save failed, because the user has agreed to leave. The edits
    // themselves are still in shared_.employees.
    dataChanged_ = false;
    return SaveOutcome::LeftUnsaved;
  }
  dataChanged_ = false;
  return SaveOutcome::Saved;
}

// True lets the pending action go on: nothing was changed, the save did not end in Kept, or the
// user said No. Cancel gives false and keeps dataChanged_ set.
bool DepartmentStaffWindow::kakunin(bool closing) {
  if (!dataChanged_) return true;
  const auto answer = dialogs_.message(busyoTexts::kSaveQuestion, busyoTexts::kSaveTitle,
                                       ui::Dialogs::Buttons::YesNoCancel, ui::Dialogs::Icon::Question);
  switch (answer) {
    case ui::Dialogs::Answer::Yes:
      // A save that failed holds the department change back, so the edits
      // are not lost without a word; closing offers to go without them.
      return save(closing) != SaveOutcome::Kept;
    case ui::Dialogs::Answer::No:
      // Only the flag is dropped; the table keeps the edits. On a department change selTenpo()
      // then reads over them, while after a close they remain in the shared table.
      dataChanged_ = false;
      return true;
    default:
      return false;
  }
}

// The close button, the title bar's close box and Esc all come through here, so the save question
// is asked in one place. Returning without the base call keeps the window open.
void DepartmentStaffWindow::done(int result) {
  if (!kakunin(true)) return;
  QDialog::done(result);
}

void DepartmentStaffWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (allList_->hasFocus() && allList_->currentRow() >= 0) {
      // A row can be current while selected_ is -1, so the row is selected first; otherwise
      // showEmployee() would open the first employee instead.
      select(allList_->currentRow());
      showEmployee();
    }
    // Enter is consumed wherever the focus is and does not reach QDialog, which would look for a
    // default button to press. Other keys go on, so Esc still closes by way of done().
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace kotori::masters::gui
