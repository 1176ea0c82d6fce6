/*
 * Shows one window for either the bank list or the branch list, chosen by the kind given at
 * construction. BankMaster holds the current row and the state; the window passes typing and
 * button presses to it, and refresh then redraws boxes and buttons from it. The branch kind adds a
 * bank picker and a bank code box: a pick goes through the code box, whose change makes the master
 * list that bank's branches. prepare has to succeed before the window is shown, and closing asks
 * the master first.
 */
#include "masters/gui/bankmasterwindow.h"

#include "ui/qt/digitbox.h"
#include "masters/gui/rulewidgets.h"
#include "ui/launcher.h"
#include "ui/qt/enterkeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kotori::masters {

namespace {

// The wording that differs between the two kinds, so that build can make the same buttons and
// menus for both.
struct Captions {
  const char16_t* add;
  const char16_t* store;
  const char16_t* remove;
  const char16_t* findMenu;
  const char16_t* findCode;
  const char16_t* findName;
  const char16_t* hint;
};

const Captions kBankCaptions{u"新しい銀行", u"銀行登録", u"銀行削除", u"銀行検索", u"コード", u"銀行名",
                             u"コードや銀行名で検索するときはメニューの銀行検索を行ってください"};
const Captions kBranchCaptions{u"新しい支店", u"支店登録", u"支店削除", u"支店検索", u"支店コード", u"支店名",
                               u"コードや支店名で検索するときはメニューの支店検索を行ってください"};

QString t(const char16_t* s) { return QString::fromUtf16(s); }

QPushButton* button(QWidget* parent, const QString& caption, const QString& name) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Keeps Enter in a text box from pressing this button, as QDialog otherwise makes its push
  // buttons auto-default.
  b->setAutoDefault(false);
  return b;
}

QLineEdit* box(QWidget* parent, const QString& name, int maxLength = 0) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  // 0 sets no limit here and leaves Qt's default length.
  if (maxLength > 0) e->setMaxLength(maxLength);
  return e;
}

}  // namespace

BankMasterWindow::BankMasterWindow(Kind kind, files::SharedState& shared, ui::Dialogs& dialogs, BankDatabase& db, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), db_(db), master_(kind, db, dialogs) {
  // The master only knows a callback for its beep; the call into QApplication stays in the window.
  master_.setBeep([] { QApplication::beep(); });
  build();
  ui::noDefaultButton(this);
}

void BankMasterWindow::build() {
  const bool banks = master_.kind() == Kind::Banks;
  const Captions& c = banks ? kBankCaptions : kBranchCaptions;
  setObjectName(banks ? QStringLiteral("frmGinko") : QStringLiteral("frmGinko2"));
  setWindowTitle(bankmasterTexts::kBankCaption);
  rulewidgets::withCloseBox(this);

  auto* layout = new QVBoxLayout(this);
  auto* menuBar = new QMenuBar(this);
  QMenu* find = menuBar->addMenu(t(c.findMenu));
  findCode_ = find->addAction(t(c.findCode));
  findName_ = find->addAction(t(c.findName));
  QMenu* sort = menuBar->addMenu(QStringLiteral("並べ替え"));
  sortCode_ = sort->addAction(QStringLiteral("コード順"));
  sortKana_ = sort->addAction(QStringLiteral("名前順"));
  // The menu titles are kept apart from their entries so that refresh can disable both.
  menus_ = {find->menuAction(), sort->menuAction()};
  layout->setMenuBar(menuBar);

  // picker_, bankCode_ and branchBank_ exist only for branches and stay null for banks, so code
  // used by both kinds tests them first.
  if (!banks) {
    auto* top = new QGridLayout;
    picker_ = new QComboBox(this);
    picker_->setObjectName(QStringLiteral("DataCombo1"));
    picker_->setMinimumWidth(220);
    bankCode_ = box(this, QStringLiteral("Text5"), 4);
    ui::qt::startDigitsOnly(bankCode_);
    bankCode_->setMaximumWidth(80);
    top->addWidget(new QLabel(QStringLiteral("銀行名"), this), 0, 0);
    top->addWidget(picker_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("金融機関コード:"), this), 0, 2);
    top->addWidget(bankCode_, 0, 3);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);
  }

  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  if (banks) {
    code_ = box(frame, QStringLiteral("Text1"), 4);
    ui::qt::startDigitsOnly(code_);
    kana_ = box(frame, QStringLiteral("Text2"), 15);
    name_ = box(frame, QStringLiteral("Text3"));
    grid->addWidget(new QLabel(QStringLiteral("金融機関コード:"), frame), 0, 0);
    grid->addWidget(code_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("カナ金融機関名:"), frame), 1, 0);
    grid->addWidget(kana_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("漢字金融機関名:"), frame), 2, 0);
    grid->addWidget(name_, 2, 1);
  } else {
    // The object names follow the order of the boxes, which differs by kind: Text1 is the code for
    // banks but the name for branches. Look boxes up by member, not by name.
    name_ = box(frame, QStringLiteral("Text1"));
    code_ = box(frame, QStringLiteral("Text2"), 4);
    ui::qt::startDigitsOnly(code_);
    kana_ = box(frame, QStringLiteral("Text3"), 15);
    branchBank_ = box(frame, QStringLiteral("Text4"), 4);
    ui::qt::startDigitsOnly(branchBank_);
    // Only displays the bank of the row; refresh fills it but never enables it, since the bank is
    // chosen above.
    branchBank_->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("漢字支店名:"), frame), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("支店コード:"), frame), 1, 0);
    grid->addWidget(code_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("カナ支店名:"), frame), 2, 0);
    grid->addWidget(kana_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("金融機関コード:"), frame), 3, 0);
    grid->addWidget(branchBank_, 3, 1);
  }
  code_->setMaximumWidth(80);
  kana_->setMinimumWidth(200);
  name_->setMinimumWidth(200);
  grid->setColumnStretch(1, 1);
  layout->addWidget(frame);

  auto* moves = new QHBoxLayout;
  first_ = button(this, QStringLiteral("<<"), QStringLiteral("cmdFirst"));
  previous_ = button(this, QStringLiteral("<"), QStringLiteral("cmdPrevious"));
  next_ = button(this, QStringLiteral(">"), QStringLiteral("cmdNext"));
  last_ = button(this, QStringLiteral(">>"), QStringLiteral("cmdLast"));
  for (QPushButton* b : {first_, previous_, next_, last_}) {
    b->setMaximumWidth(48);
    moves->addWidget(b);
  }
  moves->addStretch();
  layout->addLayout(moves);

  auto* actions = new QHBoxLayout;
  add_ = button(this, t(c.add), QStringLiteral("cmdAdd"));
  store_ = button(this, t(c.store), QStringLiteral("cmdUpdate"));
  cancel_ = button(this, QStringLiteral("取消"), QStringLiteral("cmdCancel"));
  delete_ = button(this, t(c.remove), QStringLiteral("cmdDelete"));
  for (QPushButton* b : {add_, store_, cancel_, delete_}) actions->addWidget(b);
  layout->addLayout(actions);

  auto* hint = new QLabel(t(c.hint), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);

  // textEdited fires for the user's typing only, so the texts refresh puts in are not sent back to
  // the master.
  connect(code_, &QLineEdit::textEdited, this, [this](const QString& s) { master_.typeCode(s); });
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& s) { master_.typeName(s); });
  connect(kana_, &QLineEdit::textEdited, this, [this](const QString& s) { master_.typeKana(s); });
  connect(first_, &QPushButton::clicked, this, [this] { act(&BankMaster::first); });
  connect(previous_, &QPushButton::clicked, this, [this] { act(&BankMaster::previous); });
  connect(next_, &QPushButton::clicked, this, [this] { act(&BankMaster::next); });
  connect(last_, &QPushButton::clicked, this, [this] { act(&BankMaster::last); });
  connect(add_, &QPushButton::clicked, this, [this] {
    act(&BankMaster::add);
    // The focus moves only if the master really went into adding; otherwise it stays where it was.
    if (master_.state() == BankMaster::State::Adding) name_->setFocus();
  });
  connect(store_, &QPushButton::clicked, this, [this] {
    master_.store();
    refresh();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { act(&BankMaster::cancel); });
  connect(delete_, &QPushButton::clicked, this, [this] {
    act(&BankMaster::remove);
    // When the last row is gone there is nothing left to edit, so the focus goes to the button for
    // a new one.
    if (master_.state() == BankMaster::State::Empty) add_->setFocus();
  });
  connect(findCode_, &QAction::triggered, this, [this] { act(&BankMaster::findCode); });
  connect(findName_, &QAction::triggered, this, [this] { act(&BankMaster::findName); });
  connect(sortCode_, &QAction::triggered, this, [this] { act(&BankMaster::sortByCode); });
  connect(sortKana_, &QAction::triggered, this, [this] { act(&BankMaster::sortByKana); });
  if (picker_) {
    connect(picker_, &QComboBox::activated, this, [this](int index) {
      if (filling_ || index < 0) return;
      const QString code = picker_->itemData(index).toString();
      bankCode_->setText(code);  // its change lists the branches
      // Remembered only if the master took the bank. If it kept the old one, bankCodeChanged has
      // already put the old code back, the two differ, and the earlier pick stays remembered.
      if (master_.bankCode() == code) db_.setPickedBank(code);
    });
    // textChanged rather than textEdited, so that a code set by the picker or by prepare lists the
    // branches just as a typed one does.
    connect(bankCode_, &QLineEdit::textChanged, this, &BankMasterWindow::bankCodeChanged);
  }
  setMinimumWidth(460);
}

void BankMasterWindow::fillPicker() {
  filling_ = true;
  picker_->clear();
  for (const Bank& b : db_.banks()) picker_->addItem(b.name, b.code);
  // Qt selects the first item added to an empty box; no bank is chosen yet, so the selection is
  // taken away.
  picker_->setCurrentIndex(-1);
  filling_ = false;
}

void BankMasterWindow::bankCodeChanged(const QString& text) {
  if (!master_.chooseBank(text)) {
    // The branch kept to be typed again: the box names its bank again.
    const QSignalBlocker quiet(bankCode_);
    // Signals are blocked here because setting the text would otherwise run this function again.
    bankCode_->setText(master_.bankCode());
  }
  if (!filling_) {
    // The picker shows the bank of the code in the box, when there is one.
    filling_ = true;
    // findData gives -1 for a code no bank has, which leaves the picker blank. The code is taken
    // from the master, so after a refusal the picker returns to the old bank too.
    picker_->setCurrentIndex(picker_->findData(master_.bankCode()));
    filling_ = false;
  }
  refresh();
}

bool BankMasterWindow::prepare() {
  // Both kinds are refused on a child machine, before the master opens anything. The wait cursor
  // is taken off first so that it does not lie over the message.
  if (shared_.isChildMachine) {
    QApplication::restoreOverrideCursor();
    dialogs_.message(ui::childRefusalMessage());
    return false;
  }
  master_.open();
  if (picker_) {
    fillPicker();
    refresh();
    // The box shows the bank last chosen in a picker, which lists its branches.
    const QString picked = db_.pickedBank();
    // Setting the text runs bankCodeChanged, so this must follow fillPicker, or the picker would
    // have no item to show for the code. An empty pick leaves the box as it is.
    if (!picked.isEmpty()) bankCode_->setText(picked);
  }
  refresh();
  // Restored only after the loading, so a wait cursor set by the opener lasts until the window is
  // ready.
  QApplication::restoreOverrideCursor();
  return true;
}

// False means the window was refused and never shown, not that the user cancelled it.
bool BankMasterWindow::run() {
  if (!prepare()) return false;
  exec();
  return true;
}

// Runs one command of the master and redraws, since a command can change the row, the state and
// which buttons apply.
void BankMasterWindow::act(void (BankMaster::*step)()) {
  (master_.*step)();
  refresh();
}

void BankMasterWindow::refresh() {
  const MasterRow row = master_.shown();
  const BankMaster::State state = master_.state();
  // In the other states, such as Empty, there is no row to type into, so the three boxes are
  // closed.
  const bool editable = state == BankMaster::State::Browsing || state == BankMaster::State::Adding;
  for (QLineEdit* e : {code_, name_, kana_}) e->setEnabled(editable);
  rulewidgets::setQuietly(code_, row.code);
  rulewidgets::setQuietly(name_, row.name);
  rulewidgets::setQuietly(kana_, row.kana);
  if (branchBank_) rulewidgets::setQuietly(branchBank_, row.bankCode);
  const BankMaster::Enabled on = master_.enabled();
  for (QPushButton* b : {first_, previous_, next_, last_}) b->setEnabled(on.moves);
  add_->setEnabled(on.add);
  store_->setEnabled(on.store);
  cancel_->setEnabled(on.cancel);
  delete_->setEnabled(on.remove);
  for (QAction* a : menus_) a->setEnabled(on.menus);
  for (QAction* a : {findCode_, findName_, sortCode_, sortKana_}) a->setEnabled(on.menus);
  // The picker cannot change the bank of a branch being added.
  if (picker_) {
    picker_->setEnabled(state != BankMaster::State::Adding);
    // The code box is locked along with the picker, as typing a code there would change the bank
    // just the same.
    bankCode_->setEnabled(state != BankMaster::State::Adding);
  }
}

// QDialog's accept, reject and close box all end in done, so asking the master here covers each
// way out.
void BankMasterWindow::done(int result) {
  // いいえ to a name the files cannot hold keeps the window open.
  if (!master_.close()) {
    // The window stays open, so it is redrawn from whatever state the master has after the
    // attempt.
    refresh();
    return;
  }
  QDialog::done(result);
}

}  // namespace kotori::masters
