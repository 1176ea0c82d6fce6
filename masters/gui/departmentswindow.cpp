/*
 * Shows and edits one department at a time: the list editor picks the department, showDept() fills
 * the widgets from its record and storeDept() copies the widgets back. build() creates and
 * connects the widgets once, and prepare() reads the data, so it has to succeed before the dialog
 * is shown, as run() sees to. User input in the data fields ends in edited(), which tells the
 * editor about the change unless loading_ or the editor's own filling shows that the program is
 * writing. Address choices pass through group_ and address_, which keep their own changed flag.
 * Saving and the question on closing are left to the editor.
 */
#include "masters/gui/departmentswindow.h"

#include "masters/gui/zenginnamebox.h"
#include "files/zengintext.h"
#include "ui/qt/digitbox.h"
#include "ui/qt/enterkeys.h"

#include "files/textutil.h"
#include "masters/gui/addresscombos.h"
#include "ui/launcher.h"
#include "ui/qt/listeditorpanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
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

ui::ListEditor::Options deptListOptions() {
  ui::ListEditor::Options o;
  o.form = ui::ListEditor::Form::Guarded;
  o.word = depttexts::kWord;
  o.listName = depttexts::kListName;
  o.deleteWarning = depttexts::kDeleteWarning;
  o.renameWarning = depttexts::kRenameWarning;
  o.departmentStyle = true;
  return o;
}

QLabel* wrapped(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

// Sets a box's text without running its change handlers.
void quietly(QLineEdit* box, const QString& text) {
  const QSignalBlocker b(box);
  box->setText(text);
}

}  // namespace

// editor_ and group_ are built from host_, so host_ has to stay declared before both of them in
// the class. The rename prompt and the postal code path get defaults here; setRenamePrompt() and
// setPostalCodesPath() replace them, the path in time for prepare(), which passes it on when it
// opens the data.
DepartmentsWindow::DepartmentsWindow(files::SharedState& shared, ui::Dialogs& dialogs, BankDatabase* banks, QWidget* parent)
    : QDialog(parent),
      shared_(shared),
      dialogs_(dialogs),
      banks_(banks),
      host_(shared, dialogs),
      editor_(std::make_unique<ui::ListEditor>(deptListOptions(), host_, dialogs)),
      group_(host_.tree()),
      rename_(ui::renamePromptFor(this)),
      postalPath_(files::postalCodesPath()) {
  setObjectName(QStringLiteral("frmtenpo"));
  setWindowTitle(depttexts::kCaption);
  setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowContextHelpButtonHint);
  build();
  // The editor drives the window through these callbacks: store a department, show one, refill the
  // list, ask for a new name. They are handed over after build() because the first three work on
  // widgets that build() creates.
  editor_->setView({[this](int i) { storeDept(i); }, [this](int i) { showDept(i); }, [this] { refill(); },
                    [this](int i) { return rename_(depttexts::kRenameCaption, host_.nameAt(i)); }});
  ui::noDefaultButton(this);
}

DepartmentsWindow::~DepartmentsWindow() = default;

void DepartmentsWindow::build() {
  panel_ = new ui::ListEditorPanel(*editor_, host_, this, QStringLiteral("Text1"), true);
  panel_->list->setMinimumSize(220, 260);
  panel_->onSave = [this] { save(); };
  panel_->onBack = [this] { reject(); };

  // The list side.
  auto* left = new QVBoxLayout;
  left->addWidget(wrapped(
      QStringLiteral("新規で会社を登録する場合は会社名を下のテキストボックスに記入して挿入ボタンをクリックしてください。"),
      this));
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(panel_->list, 1);
  listRow->addLayout(panel_->movesColumn(false));
  left->addLayout(listRow, 1);
  panel_->addNameRows(left);

  // The address.
  for (int i = 0; i < 6; ++i) {
    text2_[std::size_t(i)] = new QLineEdit(this);
    text2_[std::size_t(i)]->setObjectName(QStringLiteral("Text2_%1").arg(i));
  }
  text2_[4]->hide();  // no box of this index
  ui::qt::startDigitsOnly(text2_[3]);  // 郵便番号
  for (int i = 0; i < 3; ++i) {
    combo2_[std::size_t(i)] = new QComboBox(this);
    combo2_[std::size_t(i)]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
    combo2_[std::size_t(i)]->setMinimumWidth(120);
  }
  address_ = new AddressCombos(group_, combo2_, this);
  // With no department on show there is no record an address could belong to, so the choice is
  // refused with the same message the other data fields give.
  address_->allowChoice = [this] {
    if (editor_->shown() >= 0) return true;
    dialogs_.message(editor_->noSelectionMessage());
    return false;
  };
  // The group's flag is read and cleared in one go, so one change is reported once. While loading_
  // is set the flag is still cleared but the editor is not told, which keeps the program's own
  // filling from counting as an edit.
  address_->changed = [this] {
    if (group_.dataChanged()) {
      group_.clearDataChanged();
      if (!loading_) editor_->markChanged();
    }
  };
  address_->chosen = [this](int) { editor_->storeShown(); };

  auto* zipButton = new QPushButton(QStringLiteral("〒"), this);
  zipButton->setObjectName(QStringLiteral("Command1"));
  zipButton->setFixedWidth(40);
  text2_[3]->setMaximumWidth(110);
  auto* addressBox = new QGridLayout;
  addressBox->addWidget(new QLabel(QStringLiteral("〒"), this), 0, 0);
  auto* zipRow = new QHBoxLayout;
  zipRow->addWidget(text2_[3]);
  zipRow->addWidget(zipButton);
  zipRow->addStretch();
  addressBox->addLayout(zipRow, 0, 1);
  addressBox->addWidget(new QLabel(QStringLiteral("現住所"), this), 1, 0);
  auto* combos = new QHBoxLayout;
  for (QComboBox* c : combo2_) combos->addWidget(c, 1);
  addressBox->addLayout(combos, 1, 1);
  addressBox->addWidget(text2_[0], 2, 1);
  auto* phones = new QHBoxLayout;
  phones->addWidget(text2_[1], 1);
  phones->addWidget(new QLabel(QStringLiteral("Fax"), this));
  phones->addWidget(text2_[2], 1);
  addressBox->addWidget(new QLabel(QStringLiteral("TEL"), this), 3, 0);
  addressBox->addLayout(phones, 3, 1);

  // The Zengin header.
  auto* header = new QGroupBox(QStringLiteral("全銀データヘッダー"), this);
  auto* kinds = new QGroupBox(QStringLiteral("振り込み種別"), header);
  transferKinds_ = new QButtonGroup(this);
  auto* kindsLayout = new QVBoxLayout(kinds);
  const QString kindCaptions[] = {QStringLiteral("給与振込"), QStringLiteral("賞与振込"), QStringLiteral("総合振込")};
  for (int i = 0; i < 3; ++i) {
    option1_[std::size_t(i)] = new QRadioButton(kindCaptions[i], kinds);
    option1_[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    // The button ids are 0 to 2, while the record numbers the transfer kinds 1 to 3. storeDept()
    // adds the one and setTransferKind() takes it off again; change these ids only together with
    // both.
    transferKinds_->addButton(option1_[std::size_t(i)], i);
    kindsLayout->addWidget(option1_[std::size_t(i)]);
  }
  text3_ = new QLineEdit(header);
  text3_->setObjectName(QStringLiteral("Text3"));
  text3_->setMaxLength(10);
  // The box was created with the window as its parent, in the loop over text2_; it is moved here
  // because it sits inside the header group.
  text2_[5]->setParent(header);
  text2_[5]->setMaxLength(40);
  checkZenginTextOnLeaving(text2_[5], files::consignorNameProblem, dialogs_);
  bankPicker_ = new QComboBox(header);
  bankPicker_->setObjectName(QStringLiteral("DataCombo1"));
  branchPicker_ = new QComboBox(header);
  branchPicker_->setObjectName(QStringLiteral("DataCombo5"));
  for (QComboBox* c : {bankPicker_, branchPicker_}) {
    // Editable, so that a name missing from the list can still be typed. NoInsert keeps Enter from
    // adding the typed text as a new item, which would have no code behind it for bankChosen() or
    // branchChosen() to read.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(170);
  }
  text4_ = new QLineEdit(header);
  text4_->setObjectName(QStringLiteral("Text4"));
  text5_ = new QLineEdit(header);
  text5_->setObjectName(QStringLiteral("Text5"));
  for (QLineEdit* e : {text4_, text5_}) {
    e->setMinimumWidth(60);
    e->setMaximumWidth(80);
  }
  accountType_ = new QComboBox(header);
  accountType_->setObjectName(QStringLiteral("Combo1"));
  text6_ = new QLineEdit(header);
  text6_->setObjectName(QStringLiteral("Text6"));
  text6_->setMaxLength(7);
  text6_->setMinimumWidth(90);
  text6_->setMaximumWidth(110);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("会社コード(10桁)"), header), 0, 0);
  fields->addWidget(text3_, 0, 1, 1, 3);
  fields->addWidget(new QLabel(QStringLiteral("会社名(半角カナ)"), header), 1, 0);
  fields->addWidget(text2_[5], 1, 1, 1, 3);
  fields->addWidget(new QLabel(QStringLiteral("銀行名"), header), 2, 0);
  fields->addWidget(bankPicker_, 2, 1);
  fields->addWidget(new QLabel(QStringLiteral("金融機関コード:"), header), 2, 2);
  fields->addWidget(text4_, 2, 3);
  fields->addWidget(new QLabel(QStringLiteral("支店名"), header), 3, 0);
  fields->addWidget(branchPicker_, 3, 1);
  fields->addWidget(new QLabel(QStringLiteral("支店コード:"), header), 3, 2);
  fields->addWidget(text5_, 3, 3);
  fields->addWidget(new QLabel(QStringLiteral("口座種別"), header), 4, 0);
  fields->addWidget(accountType_, 4, 1);
  fields->addWidget(new QLabel(QStringLiteral("口座番号"), header), 4, 2);
  fields->addWidget(text6_, 4, 3);
  fields->setColumnStretch(1, 1);

  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->addWidget(
      wrapped(QStringLiteral("振り込み元となる銀行の情報です。会社コードは銀行と契約を済ますと銀行から発行されます。"), header));
  auto* headerRow = new QHBoxLayout;
  headerRow->addWidget(kinds, 0, Qt::AlignTop);
  headerRow->addLayout(fields, 1);
  headerLayout->addLayout(headerRow);

  auto* right = new QVBoxLayout;
  right->addLayout(addressBox);
  right->addSpacing(8);
  right->addWidget(wrapped(QStringLiteral("それぞれの会社に全銀ヘッダーを登録する必要があります。"
                                          "それぞれの会社名をクリックしてから全銀ヘッダー部分を記入してください。"),
                           this));
  right->addWidget(header);
  right->addStretch();

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 2);
  columns->addSpacing(12);
  columns->addLayout(right, 5);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(panel_->save);
  bottom->addWidget(panel_->back);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(bottom);
  resize(860, 560);

  // Change handlers.
  for (int i : {0, 1, 2, 3, 5}) {
    QLineEdit* box = text2_[std::size_t(i)];
    connect(box, &QLineEdit::textChanged, this, [this, box](const QString& t) {
      // Setting the cleaned text fires textChanged again, and that inner call finds no comma and
      // runs edited(). The return therefore keeps one keystroke from being reported twice.
      const QString clean = stripCommas(t);
      if (clean != t) {
        // setText() sends the cursor to the end, so its place is worked out first: in "12,3" with
        // the cursor at 3, one comma goes and the cursor lands at 2, still between 2 and 3. The
        // lower bound of 0 covers a cursor that stood before the removed commas.
        const int cursor = box->cursorPosition() - int(t.size() - clean.size());
        box->setText(clean);
        box->setCursorPosition(std::max(0, cursor));
        return;
      }
      edited();
    });
  }
  for (QLineEdit* box : {text3_, text5_, text6_}) connect(box, &QLineEdit::textChanged, this, [this] { edited(); });
  // This listens to textChanged, not textEdited, so the branch list follows the bank code however
  // it gets there: typed, set by bankChosen() or loaded by showDept().
  connect(text4_, &QLineEdit::textChanged, this, [this] {
    edited();
    showBranches();
  });
  connect(text2_[3], &QLineEdit::returnPressed, this, [this] { lookUpPostalCode(); });
  connect(zipButton, &QPushButton::clicked, this, [this] { lookUpPostalCode(); });
  // idClicked and the activated signals below come from user action alone. setTransferKind() and
  // setCurrentIndex() do not raise them, so showing a department does not run these handlers.
  connect(transferKinds_, &QButtonGroup::idClicked, this, [this] { edited(); });
  connect(accountType_, qOverload<int>(&QComboBox::activated), this, [this] { edited(); });
  connect(bankPicker_, qOverload<int>(&QComboBox::activated), this, [this](int i) { bankChosen(i); });
  connect(branchPicker_, qOverload<int>(&QComboBox::activated), this, [this](int i) { branchChosen(i); });
  for (QComboBox* c : {bankPicker_, branchPicker_})
    connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { edited(); });

  // While no department is shown a click into a data field only says so.
  dataFields_ = {text2_[0], text2_[1], text2_[2], text2_[3], text2_[5], text3_, text4_, text5_, text6_,
                 accountType_, bankPicker_, branchPicker_, option1_[0], option1_[1], option1_[2]};
  for (QComboBox* c : combo2_) dataFields_ << c;
  // The loop walks over a copy because its body appends to dataFields_; growing the list being
  // walked could invalidate the iterators. The inner line edits of the editable pickers are added
  // since a click on the text lands on the line edit, not on the combo box.
  for (QWidget* w : QList<QWidget*>(dataFields_)) {
    w->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) {
      c->lineEdit()->installEventFilter(this);
      dataFields_ << c->lineEdit();
    }
  }
}

// Both ways out restore the override cursor, so a caller may set the hourglass before calling. The
// account types and banks are filled before the editor is told that the data is loaded, since
// showDept() selects among entries that must already exist.
bool DepartmentsWindow::prepare() {
  if (shared_.isChildMachine) {
    QApplication::restoreOverrideCursor();
    dialogs_.message(ui::childRefusalMessage());
    return false;
  }
  // Held during the filling so that edited() ignores the signals it sets off.
  loading_ = true;
  accountType_->clear();
  accountType_->addItems({QStringLiteral("普通"), QStringLiteral("当座"), QStringLiteral("その他")});
  fillBanks();
  host_.open(postalPath_);
  loading_ = false;
  editor_->loaded(true);
  panel_->updateButtons();
  panel_->nameBox->setFocus();
  QApplication::restoreOverrideCursor();
  return true;
}

void DepartmentsWindow::run() {
  if (!prepare()) return;
  exec();
}

// The list is rebuilt first, then the prefecture choices and the address boxes. The three boxes
// are emptied with their signals blocked, so the department that was on show is not marked as
// edited by losing its text on screen.
void DepartmentsWindow::refill() {
  panel_->refill();
  group_.fillPrefectureList();
  loading_ = true;
  for (int i = 0; i < 3; ++i) quietly(text2_[std::size_t(i)], {});
  loading_ = false;
  address_->refresh();
}

// A negative index means that no department is selected: the fields are then filled from a default
// record. loading_ and the group's loading mode are both on for the whole method, and the group's
// changed flag is cleared at the end, so showing a department leaves no trace of an edit.
void DepartmentsWindow::showDept(int index) {
  loading_ = true;
  group_.setLoading(true);
  files::DeptRecord empty;
  // The default record is a named local so that d can refer to it until the method ends; the same
  // line binds d to the editor's own record when there is one.
  const files::DeptRecord& d = index >= 0 ? host_.record(index) : empty;
  group_.show({d.prefecture, d.city, d.town});
  address_->refresh();
  text2_[0]->setText(d.addressRest);
  text2_[1]->setText(d.tel);
  text2_[2]->setText(d.fax);
  text2_[3]->setText(d.zip);
  setTransferKind(d.transferKind);
  text3_->setText(d.consignorCode);
  text2_[5]->setText(d.consignorName);
  // Deselecting also empties the edit text, so it has to come before setEditText(). The stored
  // name is shown as text and need not be in the list.
  bankPicker_->setCurrentIndex(-1);
  bankPicker_->setEditText(d.bankName);
  text4_->setText(d.bankCode);  // lists the bank's branches
  branchPicker_->setCurrentIndex(-1);
  branchPicker_->setEditText(d.branchName);
  text5_->setText(d.branchCode);
  // A stored type outside 0 to 2 shows as no choice; 3, for instance, becomes -1. storeDept() then
  // leaves the stored number alone.
  accountType_->setCurrentIndex(d.accountType >= 0 && d.accountType < 3 ? d.accountType : -1);
  text6_->setText(d.accountNumber);
  group_.setLoading(false);
  group_.clearDataChanged();
  loading_ = false;
}

// Copies the widgets into the record of that index, which must be a valid one. Transfer kind and
// account type are written only when something is chosen, so a department shown without a choice
// keeps its old value. The button id is shifted by one: id 2 is stored as 3.
void DepartmentsWindow::storeDept(int index) {
  files::DeptRecord& d = host_.record(index);
  d.prefecture = combo2_[0]->currentText();
  d.city = combo2_[1]->currentText();
  d.town = combo2_[2]->currentText();
  if (const int kind = transferKinds_->checkedId(); kind >= 0) d.transferKind = std::int16_t(kind + 1);
  d.consignorCode = text3_->text();
  d.consignorName = text2_[5]->text();
  d.bankName = bankPicker_->currentText();
  d.bankCode = text4_->text();
  d.branchName = branchPicker_->currentText();
  d.branchCode = text5_->text();
  if (accountType_->currentIndex() >= 0) d.accountType = std::int16_t(accountType_->currentIndex());
  d.accountNumber = text6_->text();
  d.addressRest = text2_[0]->text();
  d.tel = text2_[1]->text();
  d.fax = text2_[2]->text();
  d.zip = text2_[3]->text();
}

// The meeting point of the field handlers. Input counts as an edit only when neither this window
// nor the editor is filling the fields.
void DepartmentsWindow::edited() {
  if (loading_ || editor_->filling()) return;
  editor_->detailEdited();
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted while
// the buttons are cleared. A kind of 2 checks option1_[1]; 0 or 4 leaves the three buttons empty.
void DepartmentsWindow::setTransferKind(int kind) {
  transferKinds_->setExclusive(false);
  for (QRadioButton* b : option1_) b->setChecked(false);
  transferKinds_->setExclusive(true);
  if (kind >= 1 && kind <= 3) option1_[std::size_t(kind - 1)]->setChecked(true);
}

// Needs a department on show and a code that is found; otherwise a message is the only effect. The
// address goes into the group first and reaches the combos by refresh(). The editor is marked as
// changed only if the group reports a difference.
void DepartmentsWindow::lookUpPostalCode() {
  if (editor_->shown() < 0) {
    dialogs_.message(editor_->noSelectionMessage());
    return;
  }
  const PostalLookup found = lookupPostalCode(host_.postalCodes(), text2_[3]->text());
  if (!found.found()) {
    dialogs_.message(found.message());
    return;
  }
  group_.fill(found.row);
  address_->refresh();
  if (group_.dataChanged()) {
    group_.clearDataChanged();
    editor_->markChanged();
  }
}

// The bank code travels with each name as item data, which bankChosen() reads back. Without a bank
// database the list stays empty and names can still be typed. The final -1 undoes the automatic
// selection of the first bank added.
void DepartmentsWindow::fillBanks() {
  const QSignalBlocker b(bankPicker_);
  bankPicker_->clear();
  if (!banks_) return;
  for (const Bank& bank : banks_->banks()) bankPicker_->addItem(bank.name, bank.code);
  bankPicker_->setCurrentIndex(-1);
}

// clear() wipes the edit text along with the items, so the text is saved first and put back last.
// The branch name on show thus survives a change of the bank code, and a blank code just leaves an
// empty list.
void DepartmentsWindow::showBranches() {
  const QString text = branchPicker_->currentText();
  const QSignalBlocker b(branchPicker_);
  branchPicker_->clear();
  if (banks_ && !text4_->text().trimmed().isEmpty())
    for (const Branch& branch : banks_->branchesOf(text4_->text())) branchPicker_->addItem(branch.name, branch.code);
  branchPicker_->setCurrentIndex(-1);
  branchPicker_->setEditText(text);
}

// Setting the code lists the bank's branches through the box's textChanged handler. When the code
// is the same as before, that signal does not come, so edited() is called here as well to report
// the newly chosen name.
void DepartmentsWindow::bankChosen(int index) {
  if (index < 0) return;
  text4_->setText(bankPicker_->itemData(index).toString());
  edited();
}

void DepartmentsWindow::branchChosen(int index) {
  if (index < 0) return;
  text5_->setText(branchPicker_->itemData(index).toString());
  edited();
}

// Swallows the mouse press after the message, so the field does not react to it. Other events, and
// presses while a department is shown, take the normal path.
bool DepartmentsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && editor_ && editor_->shown() < 0 &&
      dataFields_.contains(qobject_cast<QWidget*>(watched))) {
    dialogs_.message(editor_->noSelectionMessage());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void DepartmentsWindow::save() { editor_->save(); }

// The editor may keep the window open by refusing. Once it agrees, closing_ makes a further call
// do nothing, so the question is not asked twice and the data is closed once. The flag is not
// reset, so a new opening takes a new window object.
void DepartmentsWindow::reject() {
  if (closing_) return;
  if (!editor_->askClose()) return;
  closing_ = true;
  host_.close();
  QDialog::reject();
}

}  // namespace kotori::masters
