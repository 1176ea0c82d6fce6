/*
 * Builds and runs four modal list windows on one base, which owns the data host and the list
 * editor working on it. A derived constructor adds any widgets of its own to the top or detail
 * area and then calls finishBuilding, which joins the areas into one layout. run goes through
 * prepare, which loads by the virtual openList before anything is listed. For suppliers the editor
 * calls back into showDetails, while the click and typing handlers write straight into the
 * selected record; filling keeps the showing of a record from being taken for an edit.
 */
#include "masters/gui/accountlistwindow.h"

#include "files/textutil.h"
#include "masters/gui/rulewidgets.h"
#include "ui/launcher.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/listeditorpanel.h"
#include "ui/qt/stepper.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kotori::masters {

namespace {

// The light cyan of the account titles and the blue of the bank accounts.
const QColor kLightCyan(192, 255, 255);
const QColor kBankBlue(128, 128, 255);

// Leaves none of the exclusive buttons ticked (their group would keep one).
template <std::size_t N>
void untick(const std::array<QRadioButton*, N>& buttons) {
  // The group is taken from the first button, so the buttons passed must all belong to the same
  // one.
  QButtonGroup* group = buttons[0]->group();
  if (group) group->setExclusive(false);
  for (QRadioButton* b : buttons) {
    // Qt refuses to untick the ticked button of an exclusive set, so auto-exclusiveness is lifted
    // around the change as well as the group's own.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
  if (group) group->setExclusive(true);
}

}  // namespace

// The editor keeps working on *host_, so host_ is filled first. It is also declared before
// editor_, which makes the editor go first at destruction.
AccountListWindow::AccountListWindow(std::unique_ptr<AccountListHost> host, ui::ListEditor::Options options,
                                     ui::Dialogs& dialogs, const QString& windowName, const QString& caption,
                                     const QString& instruction, const QString& renameCaption,
                                     const QColor& background, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      host_(std::move(host)),
      rename_(ui::renamePromptFor(this)),
      renameCaption_(renameCaption) {
  setObjectName(windowName);
  setWindowTitle(caption);
  // No close box: 戻る is the way out.
  rulewidgets::withoutCloseBox(this);
  // An invalid colour, as the supplier and sub-account windows pass, leaves the normal window
  // background.
  if (background.isValid()) {
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    setAutoFillBackground(true);
  }
  editor_ = std::make_unique<ui::ListEditor>(std::move(options), *host_, dialogs_);
  panel_ = new ui::ListEditorPanel(*editor_, *host_, this, QStringLiteral("Text1"), true);
  instruction_ = new QLabel(instruction, this);
  instruction_->setObjectName(QStringLiteral("Label2"));
  instruction_->setWordWrap(true);
  // Neither layout has a parent yet; they join the window in finishBuilding, after the derived
  // constructor has filled them.
  top_ = new QVBoxLayout;
  details_ = new QVBoxLayout;

  ui::ListEditor::View view;
  // Without a selection showDetails gets -1, whatever index the editor hands over.
  view.show = [this](int shown) { showDetails(editor_->selected() < 0 ? -1 : shown); };
  view.refill = [this] { panel_->refill(); };
  // rename_ is looked up at the time of the call, so a prompt set later by setRenamePrompt is the
  // one used.
  view.renameDialog = [this](int index) { return rename_(renameCaption_, host_->nameAt(index)); };
  editor_->setView(std::move(view));

  panel_->onSave = [this] { editor_->save(); };
  // 戻る takes the same way as Esc, so both meet the save question in reject().
  panel_->onBack = [this] { reject(); };
  ui::noDefaultButton(this);
}

AccountListWindow::~AccountListWindow() = default;

bool AccountListWindow::filling() const { return editor_->filling(); }

// To be called once, as the last step of a derived constructor: it sets the window's only layout
// and sizes the window to what has been added by then.
void AccountListWindow::finishBuilding() {
  QVBoxLayout* moves = panel_->movesColumn(true);

  auto* listColumn = new QVBoxLayout;
  listColumn->addLayout(top_);
  listColumn->addWidget(instruction_);
  panel_->list->setMinimumSize(240, 300);
  listColumn->addWidget(panel_->list, 1);
  panel_->addNameRows(listColumn);

  auto* detailColumn = new QVBoxLayout;
  detailColumn->addLayout(details_);
  // The stretch keeps the details at the top and pushes 保存 and 戻る to the bottom of the column.
  detailColumn->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(panel_->save);
  buttons->addWidget(panel_->back);
  detailColumn->addLayout(buttons);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(listColumn, 1);
  layout->addLayout(moves);
  layout->addSpacing(8);
  layout->addLayout(detailColumn);
  adjustSize();
}

bool AccountListWindow::prepare() {
  // Takes off a wait cursor the opener may have set, before a message or the window appears; Qt
  // ignores the call when there is none.
  QApplication::restoreOverrideCursor();
  // The refusal goes by the object name given to the constructor, so renaming a window here can
  // change whether a child machine may open it.
  if (host_->shared().isChildMachine && ui::keptFromChildMachine(objectName())) {
    dialogs_.message(ui::childRefusalMessage());
    return false;
  }
  // openList is virtual and so runs here, not in the base constructor, where the derived version
  // would not be reached. It must come before the listing, which shows what it loaded.
  openList();
  editor_->listedUnselected(true);
  panel_->updateButtons();
  panel_->nameBox->setFocus();
  return true;
}

void AccountListWindow::run() {
  if (!prepare()) return;
  exec();
}

// QDialog sends Esc and a close request here too. When askClose answers false the window simply
// stays open.
void AccountListWindow::reject() {
  if (!editor_->askClose()) return;
  QDialog::reject();
}

// 仕入先一覧.

SupplierListWindow::SupplierListWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : AccountListWindow(std::make_unique<SupplierListHost>(shared, dialogs), supplierEditorOptions(), dialogs,
                        QStringLiteral("frmiin2"), accounttexts::kSupplierCaption, accounttexts::kSupplierInstruction,
                        accounttexts::kSupplierRenameCaption, QColor(), parent),
      shared_(shared) {
  // The two buttons end up under different parents, the first inside dayFrame and the second
  // outside it, so Qt's exclusiveness among siblings would not link them; the group does.
  auto* terms = new QButtonGroup(this);
  option1_[0] = new QRadioButton(QStringLiteral("買い掛け"), this);
  option1_[1] = new QRadioButton(QStringLiteral("現金仕入れ"), this);
  auto* dayFrame = new QFrame(this);
  dayFrame->setFrameShape(QFrame::StyledPanel);
  auto* dayLayout = new QVBoxLayout(dayFrame);
  dayLayout->addWidget(option1_[0]);
  // The rows read "[31] 日締め" and "支払い [1] 月後"; the empty first text means no label in front of the
  // closing day.
  const QString before[] = {QString(), QStringLiteral("支払い")};
  const QString after[] = {QStringLiteral("日締め"), QStringLiteral("月後")};
  for (int i = 0; i < 2; ++i) {
    option1_[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    terms->addButton(option1_[std::size_t(i)], i);
    text4_[std::size_t(i)] = rulewidgets::numberBox(this, QStringLiteral("Text4_%1").arg(i), 48);
    vscroll3_[std::size_t(i)] = new ui::Stepper(this);
    vscroll3_[std::size_t(i)]->setObjectName(QStringLiteral("VScroll3_%1").arg(i));
    auto* row = new QHBoxLayout;
    if (!before[i].isEmpty()) row->addWidget(new QLabel(before[i], this));
    row->addWidget(text4_[std::size_t(i)]);
    row->addWidget(vscroll3_[std::size_t(i)]);
    row->addWidget(new QLabel(after[i], this));
    row->addStretch();
    dayLayout->addLayout(row);
    // clicked comes from the user's click and not from setChecked, so showing a record does not
    // run the handler.
    connect(option1_[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { payKindClicked(i); });
    // textChanged also fires for setText. dayTyped relies on this to keep the stepper's number in
    // step with the box while a record is shown.
    connect(text4_[std::size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) { dayTyped(i, t); });
    connect(vscroll3_[std::size_t(i)], &ui::Stepper::stepped, this, [this, i](int d) { dayStepped(i, d); });
  }
  setDaysEnabled(false);

  auto* classFrame = new QGroupBox(QStringLiteral("分類"), this);
  auto* classLayout = new QVBoxLayout(classFrame);
  auto* classes = new QButtonGroup(this);
  const QString classNames[] = {QStringLiteral("酒類"), QStringLiteral("食品一般"), QStringLiteral("その他雑費")};
  for (int i = 0; i < 3; ++i) {
    option2_[std::size_t(i)] = new QRadioButton(classNames[i], classFrame);
    option2_[std::size_t(i)]->setObjectName(QStringLiteral("Option2_%1").arg(i));
    classes->addButton(option2_[std::size_t(i)], i);
    classLayout->addWidget(option2_[std::size_t(i)]);
    connect(option2_[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { categoryClicked(i); });
  }

  list2_ = new QListWidget(this);
  list2_->setObjectName(QStringLiteral("List2"));
  list2_->setMinimumHeight(120);
  connect(list2_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { storeClicked(list2_->row(item)); });

  detailArea()->addWidget(dayFrame);
  detailArea()->addWidget(option1_[1]);
  detailArea()->addWidget(classFrame);
  auto* label1 = new QLabel(QStringLiteral("該当事業"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  detailArea()->addWidget(label1);
  detailArea()->addWidget(list2_);
  finishBuilding();
}

void SupplierListWindow::openList() {
  // The suppliers are read first; the store rows built below are what showDetails later uses to
  // find a supplier's store.
  host().reload();
  // The store list: 全て, then the departments as memory holds them.
  deptRow_.clear();
  list2_->clear();
  list2_->addItem(QStringLiteral("全て"));
  const auto& records = shared_.depts.records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    list2_->addItem(records[i].name);
    // Row 0 is 全て, so the record at index 2 gets row 3. Should an ID occur twice, emplace keeps
    // the first row.
    deptRow_.emplace(records[i].id, int(i) + 1);
  }
}

void SupplierListWindow::setDaysEnabled(bool on) {
  for (int i = 0; i < 2; ++i) {
    text4_[std::size_t(i)]->setEnabled(on);
    vscroll3_[std::size_t(i)]->setEnabled(on);
  }
}

void SupplierListWindow::showDetails(int index) {
  // With -1 or an index past the end nothing is touched, so the details stay as they were last
  // shown.
  if (index < 0 || index >= host().count()) return;
  const files::Supplier& s = host().supplier(index);
  // Marks the editor as filling until the function ends; without it the setText calls below would
  // reach dayTyped and count as the user's edits.
  ui::ListEditor::Filling f(editor());
  // Any kind other than 0 is shown as 現金仕入れ, for which the day boxes are disabled.
  const int kind = s.payKind == 0 ? 0 : 1;
  option1_[std::size_t(kind)]->setChecked(true);
  setDaysEnabled(kind == 0);
  // A stored class outside 0 to 2 has no button, and the one ticked for the previous supplier must
  // not remain.
  if (s.category >= 0 && s.category < 3) {
    option2_[std::size_t(s.category)]->setChecked(true);
  } else {
    untick(option2_);
  }
  text4_[0]->setText(QString::number(s.closingDay));
  text4_[1]->setText(QString::number(s.payMonthsLater));
  int row = 0;
  if (s.storeId != 0) {
    const auto it = deptRow_.find(s.storeId);
    // An ID no longer among the departments falls to row 1, the first department, or to no row
    // when the list holds 全て alone. With departments 5 and 8, store 8 gives row 2, store 9 row 1
    // and store 0 row 0.
    row = it != deptRow_.end() ? it->second : (list2_->count() > 1 ? 1 : -1);
  }
  list2_->setCurrentRow(row);
}

// Asked just before a detail is written: the editor may refuse the edit, and the index is checked
// against the list because callers use it directly.
int SupplierListWindow::editable() {
  if (!editor().detailEdited()) return -1;
  const int i = editor().selected();
  return i >= 0 && i < host().count() ? i : -1;
}

// After a refused click the options show again what is stored: the selected
// supplier's, or nothing without one.
void SupplierListWindow::showStored() {
  const int i = editor().selected();
  if (i >= 0 && i < host().count()) {
    showDetails(i);
    return;
  }
  // showDetails returns at once without a valid index, so the options are cleared here instead.
  untick(option1_);
  untick(option2_);
}

void SupplierListWindow::payKindClicked(int kind) {
  if (filling()) return;
  const int i = editable();
  // Qt has already ticked the clicked button by now, so a refusal has to put the stored choice
  // back.
  if (i < 0) return showStored();
  host().supplier(i).payKind = std::int16_t(kind);
  setDaysEnabled(kind == 0);
}

void SupplierListWindow::categoryClicked(int kind) {
  if (filling()) return;
  const int i = editable();
  if (i < 0) return showStored();
  // The button's index is the stored value, 0 to 2, the same range showDetails tests.
  host().supplier(i).category = kind;
}

// Runs for typing, for steps of the stepper and for a record being shown. All three update spin_,
// but the supplier is written only when nothing is being filled.
void SupplierListWindow::dayTyped(int box, const QString& text) {
  QLineEdit* edit = text4_[std::size_t(box)];
  const QString clean = stripCommas(text);
  if (clean != text) {
    edit->setText(clean);  // runs this again with the clean text
    // The nested call has already stored the clean text, so this one must not go on with the old
    // text.
    return;
  }
  const DayBoxValue v = dayBoxValue(text);
  if (!filling()) {
    const int i = editable();
    if (i < 0) return;
    files::Supplier& s = host().supplier(i);
    (box == 0 ? s.closingDay : s.payMonthsLater) = v.value;
    // The box is rewritten only when the accepted text differs, since setting a text moves the
    // cursor to its end.
    if (v.boxText != text) rulewidgets::setQuietly(edit, v.boxText);
  }
  if (!spinGuard_) {
    spinGuard_ = true;
    spin_[std::size_t(box)] = v.spinner;
    spinGuard_ = false;
  }
}

// Writes nothing to the supplier itself: setText runs dayTyped, which stores the value. A step
// that yields the number already in the box raises no textChanged and so stores nothing.
void SupplierListWindow::dayStepped(int box, int delta) {
  if (spinGuard_) return;
  spin_[std::size_t(box)] = dayBoxStep(spin_[std::size_t(box)], delta);
  text4_[std::size_t(box)]->setText(QString::number(spin_[std::size_t(box)]));
}

void SupplierListWindow::storeClicked(int row) {
  if (filling() || row < 0) return;
  const int i = editable();
  if (i < 0) return;
  const auto& records = shared_.depts.records;
  // The reverse of the rows made in openList: row 3 stores the ID of records[2], row 0 stores 0
  // for 全て. It counts on the department records keeping their order while the window is open.
  host().supplier(i).storeId = row == 0 || row > int(records.size()) ? 0 : records[std::size_t(row - 1)].id;
}

// 勘定科目登録.

AccountTitlesWindow::AccountTitlesWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : AccountListWindow(std::make_unique<AccountTitleListHost>(shared, dialogs), accountTitleEditorOptions(), dialogs,
                        QStringLiteral("frmiin"), accounttexts::kTitleCaption, accounttexts::kTitleInstruction,
                        accounttexts::kTitleRenameCaption, kLightCyan, parent) {
  // This window adds nothing to the top or detail area, so the common layout is complete at once.
  finishBuilding();
}

// 補助科目一覧.

SubAccountsWindow::SubAccountsWindow(files::SharedState& shared, ui::Dialogs& dialogs, bool creditCustomers, QWidget* parent)
    : AccountListWindow(std::make_unique<SubAccountListHost>(shared, dialogs), subAccountEditorOptions(), dialogs,
                        QStringLiteral("frmiin3"), accounttexts::kSubCaption, accounttexts::kSubInstruction,
                        accounttexts::kSubRenameCaption, QColor(), parent),
      creditCustomers_(creditCustomers) {
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(200);
  auto* label1 = new QLabel(QStringLiteral("勘定科目"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  topArea()->addWidget(label1);
  topArea()->addWidget(combo1_);
  // This signal fires for changes made by code as well, which is why openList raises fillingCombo_
  // around its filling.
  connect(combo1_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) { chooseTitle(index); });
  finishBuilding();
}

void SubAccountsWindow::openList() {
  // The sub-accounts are those in memory; ty.dat is read only to throw
  // changes away.
  fillingCombo_ = true;
  combo1_->clear();
  for (const files::AccountTitle& t : host().shared().accountTitles.titles) combo1_->addItem(t.name);
  const int first = host().openingTitle(creditCustomers_);
  combo1_->setCurrentIndex(first);
  fillingCombo_ = false;
  // chooseTitle of the window was held back during the filling, so the host is told directly;
  // prepare then lists the entries and sets the buttons.
  host().chooseTitle(first);
}

void SubAccountsWindow::chooseTitle(int index) {
  if (fillingCombo_) return;
  host().chooseTitle(index);
  // The list now belongs to another title, so it is shown afresh with nothing selected, and the
  // buttons must follow.
  editor().listedUnselected(false);
  panel().updateButtons();
}

// 銀行登録.

AccountBanksWindow::AccountBanksWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : AccountListWindow(std::make_unique<BankAccountListHost>(shared, dialogs), bankAccountEditorOptions(), dialogs,
                        QStringLiteral("frmiinGK"), accounttexts::kBankCaption, accounttexts::kBankInstruction,
                        accounttexts::kBankRenameCaption, kBankBlue, parent) {
  panel().commasAtInsert = true;
  finishBuilding();
}

}  // namespace kotori::masters
