/*
 * Edits one employee record at a time: the EmployeeSession holds the data, fill() copies the shown
 * record into the widgets, and the handlers made in connectEdits() pass user input back to the
 * session. The constructor builds the widgets, then connects them, then maps the Enter key; exec()
 * runs prepare(), which reads the lists and opens the session before the dialog appears. Most
 * handlers listen to signals that Qt sends for user action alone, and fill() puts the session in
 * loading mode for the others. showRecord() and newEmployee() ask the session first and refill the
 * widgets only if it agrees. Closing passes through done(), where the session writes its lists and
 * finishes.
 */
#include "masters/gui/employeewindow.h"

#include "ui/unheldtext.h"

#include "masters/gui/zenginnamebox.h"
#include "files/zengintext.h"
#include "ui/qt/enterkeys.h"

#include "ui/qt/uifonts.h"
#include "files/bankbranchlist.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/employees.h"
#include "masters/gui/searchresultswindow.h"
#include "masters/gui/perswidgets.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kotori::masters::gui {

namespace {

// The hourglass while the window is busy.
struct Hourglass {
  // Override cursors stack in Qt, so each object has to be matched by its own restore; tying that
  // to scope covers early returns too. The users below put it in a small block that ends before a
  // message box can open, so the user does not face a question under an hourglass.
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

// Plain text is forced because a QLabel otherwise guesses the format and could read a text with
// angle brackets as markup.
QLabel* caption(const QString& text, QWidget* parent = nullptr) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A box followed by its unit.
QWidget* withUnit(QLineEdit* box, const QString& unit) {
  // The wrapper is what showPayType() shows or hides, so a box and its unit come and go together.
  // It has no parent yet; the layout it is added to supplies one.
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  row->addWidget(box);
  row->addWidget(caption(unit));
  row->addStretch(1);
  return w;
}

// Push buttons in a dialog are auto-default, which would let Enter press one of them. Enter is
// used here to move from box to box, so both properties are switched off.
void noDefault(QPushButton* b) {
  b->setAutoDefault(false);
  b->setDefault(false);
}

// A checked button in an exclusive group cannot be unchecked, so exclusivity is lifted for the
// loop and restored afterwards. No click signal arises, so the session hears nothing.
void clearChoice(QButtonGroup* group) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

// Clearing first matters when the id has no button: a stored value of 5 in a group with ids 0 to 2
// then shows no choice and not the choice of the employee shown before.
void choose(QButtonGroup* group, int id) {
  clearChoice(group);
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

// The input method as far as the platform allows: "disabled" and "off"
// boxes take Latin text only; the Japanese modes are left to the user's
// input method.
void imeOff(QLineEdit* box) {
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  box->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}

// Leaves the box untouched when the text is already right, so the cursor and selection survive
// ordinary typing. Otherwise the cursor keeps its number, limited to the new length: "1,200" with
// the cursor at 5 becomes "1200" with the cursor at 4. setText() does not raise textEdited, so the
// edit handlers that call this do not run again.
void setBoxText(QLineEdit* box, const QString& text) {
  if (box->text() == text) return;
  const int cursor = box->cursorPosition();
  box->setText(text);
  box->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

// Cleans what the user sees and returns the same text, so the box and the value passed to the
// session cannot differ.
QString cleanBox(QLineEdit* box) {
  const QString cleaned = stripCommas(box->text());
  setBoxText(box, cleaned);
  return cleaned;
}

// The pairs have to be replaced before the single carriage returns. In the other order "a\r\nb"
// would turn into two line breaks, and the remarks would gain an empty line on screen.
QString remarksForBox(const QString& stored) {
  QString shown = files::shownRemarks(stored);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

// ctx_ comes out of session_, so session_ has to be declared before it. The order of the calls in
// the body counts too: connectEdits() walks over text1_, which is filled while build() runs, and
// setupEnterKeys() stores pointers to finished boxes. runModal_ holds the way a sub-dialog is run,
// by default its exec().
EmployeeWindow::EmployeeWindow(PersContext context, PersOpening opening, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(context, opening),
      ctx_(session_.context()),
      runModal_([](QDialog& d) { d.exec(); }) {
  setObjectName(QStringLiteral("frmpers"));
  setModal(true);
  setFont(ui::gothicFont(9));
  setWindowTitle(ctx_.shared.currentDeptName() + QStringLiteral("のデータです"));
  build();
  connectEdits();
  setupEnterKeys();
  ui::noDefaultButton(this);
}

EmployeeWindow::~EmployeeWindow() = default;

// The two print actions are enabled only while a handler is set, so passing an empty one turns
// printing off again. The handlers of the actions test print_ once more before calling it.
void EmployeeWindow::setPrintHandler(PrintHandler handler) {
  print_ = std::move(handler);
  printPage_->setEnabled(static_cast<bool>(print_));
  printAll_->setEnabled(static_cast<bool>(print_));
}

// ---- Layout -------------------------------------------------------------

QLineEdit* EmployeeWindow::textBox(files::EmployeeText field) {
  // Creates a box and registers it under its field. connectEdits() and fill() go through text1_,
  // so a box made here is wired to the session and filled from the record with no further code.
  // Use one box per field: a second call would replace the pointer, and the earlier box would be
  // left unconnected.
  auto* box = new QLineEdit;
  box->setObjectName(QStringLiteral("Text1_%1").arg(int(field)));
  text1_[field] = box;
  return box;
}

void EmployeeWindow::build() {
  auto* menu = new QMenuBar(this);
  QMenu* printMenu = menu->addMenu(QStringLiteral("印刷"));
  printPage_ = printMenu->addAction(QStringLiteral("表示ページだけ"));
  printAll_ = printMenu->addAction(QStringLiteral("全て"));
  printPage_->setEnabled(false);
  printAll_->setEnabled(false);
  // Both actions share one handler signature; the last argument tells them apart, false for the
  // page on show and true for the whole set. The index is read at the moment of the click, so it
  // follows the record then on show.
  connect(printPage_, &QAction::triggered, this, [this] {
    if (print_) print_(this, ctx_, session_.index(), false);
  });
  connect(printAll_, &QAction::triggered, this, [this] {
    if (print_) print_(this, ctx_, session_.index(), true);
  });
  QMenu* searchMenu = menu->addMenu(QStringLiteral("検索"));
  QAction* byName = searchMenu->addAction(QStringLiteral("名前"));
  QAction* byNumber = searchMenu->addAction(QStringLiteral("社員番号"));
  byName->setObjectName(QStringLiteral("mnukenitem_0"));
  byNumber->setObjectName(QStringLiteral("mnukenitem_1"));
  connect(byName, &QAction::triggered, this, [this] { search(SearchField::Name); });
  connect(byNumber, &QAction::triggered, this, [this] { search(SearchField::EmployeeNumber); });
  QAction* mnuNew = menu->addAction(QStringLiteral("新規追加"));
  mnuNew->setObjectName(QStringLiteral("mnuNew"));
  connect(mnuNew, &QAction::triggered, this, [this] { newEmployee(); });
  QAction* mnuEnd = menu->addAction(QStringLiteral("戻る"));
  mnuEnd->setObjectName(QStringLiteral("mnuend"));
  connect(mnuEnd, &QAction::triggered, this, &QDialog::close);

  auto* all = new QVBoxLayout(this);
  all->setMenuBar(menu);
  all->setContentsMargins(10, 6, 10, 10);
  all->setSpacing(6);
  all->addWidget(buildHead());

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->addTab(buildPayTab(), QStringLiteral("給料関係"));
  tabs_->addTab(buildWorkTab(), QStringLiteral("勤務設定"));
  tabs_->addTab(buildPersonalTab(), QStringLiteral("個人情報"));
  all->addWidget(tabs_, 1);

  auto* remarksRow = new QHBoxLayout;
  auto* remarksCaption = caption(QStringLiteral("備考"));
  remarksCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  remarks_ = new QPlainTextEdit(this);
  remarks_->setObjectName(QStringLiteral("Text2_0"));
  remarks_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  remarks_->setFixedHeight(46);
  // Tab leaves the remarks for the next control and does not type a tab character. Enter still
  // starts a new line here, as the remarks box is not a source in the Enter map.
  remarks_->setTabChangesFocus(true);
  remarksRow->addWidget(remarksCaption);
  remarksRow->addWidget(remarks_, 1);
  all->addLayout(remarksRow);
}

QWidget* EmployeeWindow::buildHead() {
  auto* head = new QWidget(this);
  auto* grid = new QGridLayout(head);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(6);

  QLineEdit* furigana = textBox(files::Furigana);
  // The name is not made with textBox(), because it is kept in the record's own name member and
  // not among the indexed texts. It therefore has its own handler, nameEdited(), and its own line
  // in fill().
  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("Text1_55"));
  QLineEdit* name = name_;
  QLineEdit* number = textBox(files::EmployeeNumber);
  furigana->setFixedWidth(170);
  name->setFixedWidth(170);
  number->setFixedWidth(100);
  imeOff(number);
  formList_ = new QComboBox(head);
  formList_->setObjectName(QStringLiteral("Combo1_4"));
  formList_->setMinimumWidth(170);
  formList_->addItems(employmentFormEntries(ctx_.forms));
  // A combo box selects its first entry when items are added to an empty one. Without this reset
  // the form would look chosen before a record is shown. The other lists in this window are reset
  // for the same reason.
  formList_->setCurrentIndex(-1);

  auto* row1 = new QHBoxLayout;
  row1->setSpacing(6);
  row1->addWidget(caption(QStringLiteral("フリガナ")));
  row1->addWidget(furigana);
  row1->addSpacing(10);
  row1->addWidget(caption(QStringLiteral("氏名")));
  row1->addWidget(name);
  row1->addSpacing(10);
  row1->addWidget(caption(QStringLiteral("社員番号")));
  row1->addWidget(number);
  row1->addSpacing(10);
  row1->addWidget(caption(QStringLiteral("従業形態")));
  row1->addWidget(formList_);
  row1->addStretch(1);
  grid->addLayout(row1, 0, 0);

  retired_ = new QCheckBox(QStringLiteral("退社済み"), head);
  retired_->setObjectName(QStringLiteral("Check1"));
  counter_ = new QLabel(head);
  counter_->setObjectName(QStringLiteral("Label9_0"));
  counter_->setMinimumWidth(70);
  counter_->setAlignment(Qt::AlignCenter);
  counter_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  prev_ = new QPushButton(QStringLiteral("▲"), head);
  next_ = new QPushButton(QStringLiteral("▼"), head);
  first_ = new QPushButton(QStringLiteral("▲▲"), head);
  last_ = new QPushButton(QStringLiteral("▼▼"), head);
  prev_->setObjectName(QStringLiteral("Command2"));
  next_->setObjectName(QStringLiteral("Command3"));
  first_->setObjectName(QStringLiteral("Command4"));
  last_->setObjectName(QStringLiteral("Command5"));
  newButton_ = new QPushButton(QStringLiteral("新規追加"), head);
  newButton_->setObjectName(QStringLiteral("Command6"));
  backButton_ = new QPushButton(QStringLiteral("戻る"), head);
  backButton_->setObjectName(QStringLiteral("Command9"));

  auto* row2 = new QHBoxLayout;
  row2->setSpacing(6);
  row2->addWidget(retired_);
  row2->addStretch(1);
  row2->addWidget(counter_);
  for (QPushButton* b : {prev_, next_, first_, last_}) {
    b->setToolTip(QStringLiteral("表示する人を切り替えます"));
    b->setFixedWidth(40);
    row2->addWidget(b);
  }
  row2->addSpacing(16);
  for (QPushButton* b : {newButton_, backButton_}) {
    b->setMinimumWidth(90);
    row2->addWidget(b);
  }
  grid->addLayout(row2, 1, 0);
  // Has to come after the buttons have been created, as it looks them up among the children of the
  // head. The tab builders end in the same way.
  for (QPushButton* b : head->findChildren<QPushButton*>()) noDefault(b);
  return head;
}

QWidget* EmployeeWindow::buildPayTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);

  // 給料設定
  auto* pay = new QGroupBox(QStringLiteral("給料設定"), tab);
  auto* payLayout = new QVBoxLayout(pay);
  payType_ = new QButtonGroup(this);
  auto* types = new QHBoxLayout;
  const QString typeNames[3] = {QStringLiteral("時給"), QStringLiteral("月給"), QStringLiteral("日給")};
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(typeNames[i], pay);
    o->setObjectName(QStringLiteral("Option2_%1").arg(i));
    // The ids are the stored pay type itself: 0 hourly, 1 monthly, 2 daily. showPayType() and
    // fill() rely on these numbers, so the order of typeNames must not change by itself.
    payType_->addButton(o, i);
    types->addWidget(o);
  }
  types->addStretch(1);
  payLayout->addLayout(types);
  QLineEdit* monthly = textBox(files::MonthlyWage);
  QLineEdit* daily = textBox(files::DailyWage);
  monthly->setFixedWidth(100);
  daily->setFixedWidth(100);
  monthly->setAlignment(Qt::AlignRight);
  daily->setAlignment(Qt::AlignRight);
  monthlyBox_ = withUnit(monthly, QStringLiteral("円"));
  dailyBox_ = withUnit(daily, QStringLiteral("円"));
  auto* amounts = new QHBoxLayout;
  amounts->addWidget(monthlyBox_);
  amounts->addWidget(dailyBox_);
  amounts->addStretch(1);
  payLayout->addLayout(amounts);

  wageFrame_ = new QGroupBox(pay);
  wageFrame_->setObjectName(QStringLiteral("Frame2_1"));
  auto* wage = new QVBoxLayout(wageFrame_);
  wage->setContentsMargins(6, 6, 6, 6);
  wageDate_ = new PersDateEntry(QStringLiteral("日から"), wageFrame_);
  wageDate_->setBoxNames(QStringLiteral("txy_4"), QStringLiteral("txm_4"), QStringLiteral("txd_4"));
  wage->addWidget(wageDate_);
  auto* rateRow = new QHBoxLayout;
  wageRate_ = new QLineEdit(wageFrame_);
  wageRate_->setObjectName(QStringLiteral("Text5"));
  wageRate_->setFixedWidth(80);
  wageRate_->setAlignment(Qt::AlignRight);
  imeOff(wageRate_);
  wageAdd_ = new QPushButton(QStringLiteral("追加"), wageFrame_);
  wageAdd_->setObjectName(QStringLiteral("Command11"));
  rateRow->addWidget(caption(QStringLiteral("時給￥")));
  rateRow->addWidget(wageRate_);
  rateRow->addWidget(wageAdd_);
  rateRow->addStretch(1);
  wage->addLayout(rateRow);
  wageList_ = new QListWidget(wageFrame_);
  wageList_->setObjectName(QStringLiteral("List1"));
  wageList_->setMinimumHeight(90);
  wage->addWidget(wageList_, 1);
  wageRemove_ = new QPushButton(QStringLiteral("選択した時給の削除"), wageFrame_);
  wageRemove_->setObjectName(QStringLiteral("Command10"));
  wage->addWidget(wageRemove_, 0, Qt::AlignLeft);
  fixedBands_ = new QCheckBox(QStringLiteral("時間帯にかかわらず固定"), wageFrame_);
  fixedBands_->setObjectName(QStringLiteral("Check5"));
  fixedWeekdays_ = new QCheckBox(QStringLiteral("曜日にかかわらず固定"), wageFrame_);
  fixedWeekdays_->setObjectName(QStringLiteral("Check7"));
  wage->addWidget(fixedBands_);
  wage->addWidget(fixedWeekdays_);
  payLayout->addWidget(wageFrame_, 10);
  payLayout->addStretch(1);  // keeps the choices at the top while the history is hidden
  grid->addWidget(pay, 0, 0, 2, 1);

  // Builds a group of four amounts and hands the boxes back through the array. The row number is
  // also the slot in the array, and connectEdits() and fill() use the same number for the slot in
  // the record, so reordering the names would put amounts under the wrong label.
  auto amountGroup = [&](const QString& title, const QString names[4], std::array<QLineEdit*, 4>& boxes,
                         const QString& objectPrefix) {
    auto* g = new QGroupBox(title, tab);
    auto* gl = new QGridLayout(g);
    gl->setHorizontalSpacing(6);
    gl->setVerticalSpacing(4);
    for (int i = 0; i < 4; ++i) {
      auto* box = new QLineEdit(g);
      box->setObjectName(objectPrefix + QString::number(i));
      box->setFixedWidth(90);
      box->setAlignment(Qt::AlignRight);
      imeOff(box);
      boxes[static_cast<std::size_t>(i)] = box;
      gl->addWidget(caption(names[i]), i, 0);
      gl->addWidget(box, i, 1);
      gl->addWidget(caption(QStringLiteral("円")), i, 2);
    }
    gl->setColumnStretch(3, 1);
    return g;
  };

  const QString allowanceNames[4] = {QStringLiteral("交通費"), QStringLiteral("手当て1"), QStringLiteral("手当て2"),
                                     QStringLiteral("手当て3")};
  QGroupBox* allowances = amountGroup(QStringLiteral("手当て"), allowanceNames, allowances_, QStringLiteral("Text9_"));
  auto* note = caption(QStringLiteral("交通費だけは日給・時給の設定の人だけ出勤日数と掛け算します"));
  note->setWordWrap(true);
  // Row 4 is the first one free below the four amounts. The cast holds because amountGroup() gives
  // its group a grid layout.
  static_cast<QGridLayout*>(allowances->layout())->addWidget(note, 4, 0, 1, 4);
  const QString deductionNames[4] = {QStringLiteral("控除1"), QStringLiteral("控除2"), QStringLiteral("控除3"),
                                     QStringLiteral("控除4")};
  QGroupBox* deductions = amountGroup(QStringLiteral("控除"), deductionNames, deductions_, QStringLiteral("Text10_"));
  const QString insuranceNames[4] = {QStringLiteral("健康保険"), QStringLiteral("年金"), QStringLiteral("年金基金"),
                                     QStringLiteral("労働保険")};
  QGroupBox* insurance =
      amountGroup(QStringLiteral("社会保険税額等"), insuranceNames, insurance_, QStringLiteral("Text7_"));

  auto* tax = new QGroupBox(QStringLiteral("所得税設定"), tab);
  auto* tl = new QGridLayout(tax);
  taxKou_ = new QCheckBox(QStringLiteral("甲申告"), tax);
  taxKou_->setObjectName(QStringLiteral("Check2"));
  dependants_ = new QLineEdit(tax);
  dependants_->setObjectName(QStringLiteral("Text6"));
  dependants_->setFixedWidth(50);
  dependants_->setAlignment(Qt::AlignRight);
  imeOff(dependants_);
  hostess_ = new QCheckBox(QStringLiteral("ホステス式課税"), tax);
  hostess_->setObjectName(QStringLiteral("Check3"));
  tl->addWidget(taxKou_, 0, 0, 1, 3);
  tl->addWidget(caption(QStringLiteral("扶養家族")), 1, 0);
  tl->addWidget(dependants_, 1, 1);
  tl->addWidget(caption(QStringLiteral("人")), 1, 2);
  tl->addWidget(hostess_, 2, 0, 1, 3);
  tl->setColumnStretch(3, 1);

  grid->addWidget(allowances, 0, 1);
  grid->addWidget(deductions, 1, 1);
  grid->addWidget(tax, 0, 2);
  grid->addWidget(insurance, 1, 2);

  // 支払方法
  auto* paymentBox = new QGroupBox(QStringLiteral("支払方法"), tab);
  auto* pl = new QHBoxLayout(paymentBox);
  pl->setSpacing(12);
  payment_ = new QButtonGroup(this);
  auto* methods = new QVBoxLayout;
  methods->setSpacing(10);
  const QString methodNames[2] = {QStringLiteral("振込み"), QStringLiteral("手渡し")};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(methodNames[i], paymentBox);
    o->setObjectName(QStringLiteral("Option3_%1").arg(i));
    // Id 0 is the bank transfer and id 1 payment by hand; showPaymentMethod() shows the bank frame
    // for 0 alone.
    payment_->addButton(o, i);
    methods->addWidget(o);
  }
  methods->addStretch(1);
  pl->addLayout(methods);

  bankFrame_ = new QGroupBox(paymentBox);
  bankFrame_->setObjectName(QStringLiteral("Frame9"));
  auto* bl = new QGridLayout(bankFrame_);
  bl->setHorizontalSpacing(8);
  bl->setVerticalSpacing(4);
  bankPicker_ = new QComboBox(bankFrame_);
  bankPicker_->setObjectName(QStringLiteral("DataCombo1"));
  branchPicker_ = new QComboBox(bankFrame_);
  branchPicker_->setObjectName(QStringLiteral("DataCombo5"));
  for (QComboBox* picker : {bankPicker_, branchPicker_}) {
    // This has to come first: the combo box gets its completer when it becomes editable, and the
    // lines below use it without a test for null. MatchContains lets part of a name find the bank,
    // not just its beginning. NoInsert keeps typed text out of the list, whose rows must match the
    // session's banks and branches.
    picker->setEditable(true);
    picker->setInsertPolicy(QComboBox::NoInsert);
    picker->setMaxVisibleItems(20);
    picker->completer()->setFilterMode(Qt::MatchContains);
    picker->completer()->setCompletionMode(QCompleter::PopupCompletion);
    picker->completer()->setCaseSensitivity(Qt::CaseSensitive);
  }
  bankPicker_->setMinimumWidth(190);
  branchPicker_->setMinimumWidth(170);
  accountType_ = new QComboBox(bankFrame_);
  accountType_->setObjectName(QStringLiteral("cmbGK_2"));
  accountType_->addItems(accountTypes());
  accountType_->setCurrentIndex(-1);
  accountType_->setMinimumWidth(80);
  QLineEdit* accountNumber = textBox(files::AccountNumber);
  accountNumber->setMaxLength(7);
  accountNumber->setFixedWidth(80);
  imeOff(accountNumber);
  QLineEdit* holder = textBox(files::AccountHolder);
  holder->setMaxLength(30);
  // The text is checked when the box is left, with the session's dialogs used for the answer, so
  // typing itself is not interrupted.
  checkZenginTextOnLeaving(holder, files::accountHolderProblem, ctx_.dialogs);
  holder->setMinimumWidth(200);
  QLineEdit* bankCode = textBox(files::BankCode);
  QLineEdit* branchCode = textBox(files::BranchCode);
  bankCode->setFixedWidth(60);
  branchCode->setFixedWidth(50);
  imeOff(bankCode);
  imeOff(branchCode);

  bl->addWidget(caption(QStringLiteral("銀行名")), 0, 0, 1, 2);
  bl->addWidget(caption(QStringLiteral("支店名")), 0, 2, 1, 2);
  bl->addWidget(caption(QStringLiteral("口座")), 0, 4);
  bl->addWidget(caption(QStringLiteral("口座番号")), 0, 5);
  bl->addWidget(caption(QStringLiteral("口座名義(半角カタカナ)")), 0, 6);
  bl->addWidget(bankPicker_, 1, 0, 1, 2);
  bl->addWidget(branchPicker_, 1, 2, 1, 2);
  bl->addWidget(accountType_, 1, 4);
  bl->addWidget(accountNumber, 1, 5);
  bl->addWidget(holder, 1, 6);
  bl->addWidget(caption(QStringLiteral("金融機関コード:")), 2, 0);
  bl->addWidget(bankCode, 2, 1, Qt::AlignLeft);
  bl->addWidget(caption(QStringLiteral("支店コード:")), 2, 2);
  bl->addWidget(branchCode, 2, 3, Qt::AlignLeft);
  firstTransfer_ = new QCheckBox(QStringLiteral("新規振込み者"), bankFrame_);
  firstTransfer_->setObjectName(QStringLiteral("Check4"));
  bl->addWidget(firstTransfer_, 2, 4, 1, 2);
  accountChanged_ = new TwoWayCheckBox(QStringLiteral("指定口座変更"), bankFrame_);
  accountChanged_->setObjectName(QStringLiteral("Check6"));
  auto* changedNote =
      caption(QStringLiteral("指定口座を変更した場合は銀行へのデータ作成のためこのチェックにチェックを入れておいてください。"));
  changedNote->setWordWrap(true);
  auto* changedRow = new QHBoxLayout;
  changedRow->setSpacing(12);
  changedRow->addWidget(accountChanged_);
  changedRow->addWidget(changedNote, 1);
  bl->addLayout(changedRow, 3, 0, 1, 7);
  bl->setColumnStretch(6, 1);
  pl->addWidget(bankFrame_, 1);
  // The frames that the pay type and the payment method hide keep their
  // room, so the tab does not jump about.
  for (QWidget* frame : {static_cast<QWidget*>(bankFrame_), static_cast<QWidget*>(wageFrame_)}) {
    QSizePolicy keep = frame->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    frame->setSizePolicy(keep);
  }
  grid->addWidget(paymentBox, 2, 0, 1, 3);
  grid->setColumnStretch(0, 4);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 3);
  grid->setRowStretch(1, 1);

  for (QPushButton* b : tab->findChildren<QPushButton*>()) noDefault(b);
  return tab;
}

QWidget* EmployeeWindow::buildWorkTab() {
  auto* tab = new QWidget;
  auto* row = new QHBoxLayout(tab);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);

  auto* pattern = new QGroupBox(QStringLiteral("基本出勤パターン"), tab);
  auto* pg = new QGridLayout(pattern);
  pg->setHorizontalSpacing(8);
  pg->setVerticalSpacing(6);
  const QString days[7] = {QStringLiteral("日曜日"), QStringLiteral("月曜日"), QStringLiteral("火曜日"),
                           QStringLiteral("水曜日"), QStringLiteral("木曜日"), QStringLiteral("金曜日"),
                           QStringLiteral("土曜日")};
  const QStringList entries = weekdayEntries(ctx_.workKinds);
  // Row and position agree: d counts from Sunday as 0, and the same number picks the weekday in
  // the session and in the record's weekdayKinds. The clear button beside a list is needed because
  // a drop-down offers no way back to no choice.
  for (int d = 0; d < 7; ++d) {
    auto* list = new QComboBox(pattern);
    list->setObjectName(QStringLiteral("Combo3_%1").arg(d));
    list->addItems(entries);
    list->setCurrentIndex(-1);
    list->setMinimumWidth(200);
    auto* clear = new QPushButton(QStringLiteral("取り消し"), pattern);
    clear->setObjectName(QStringLiteral("Command8_%1").arg(d));
    weekdays_[static_cast<std::size_t>(d)] = list;
    weekdayClear_[static_cast<std::size_t>(d)] = clear;
    pg->addWidget(caption(days[d]), d, 0);
    pg->addWidget(list, d, 1);
    pg->addWidget(clear, d, 2);
  }
  pg->setRowStretch(7, 1);
  row->addWidget(pattern, 0, Qt::AlignTop);

  auto* breaksBox = new QGroupBox(QStringLiteral("自動設定休憩時間"), tab);
  auto* bl = new QVBoxLayout(breaksBox);
  bl->setSpacing(8);
  auto* note1 = caption(QStringLiteral("ここに休憩時間を設定すると、退勤時に自動的に外出・再入が記録されます。"));
  note1->setWordWrap(true);
  bl->addWidget(note1);
  const QString names[4] = {QStringLiteral("Text4_%1"), QStringLiteral("Text8_%1"), QStringLiteral("Text11_%1"),
                            QStringLiteral("Text12_%1")};
  const QString units[4] = {QStringLiteral("時"), QStringLiteral("分～"), QStringLiteral("時"),
                            QStringLiteral("分まで")};
  for (int w = 0; w < 2; ++w) {
    auto* frame = new QGroupBox(w == 0 ? QStringLiteral("第1設定") : QStringLiteral("第2設定"), breaksBox);
    auto* fl = new QHBoxLayout(frame);
    fl->setSpacing(4);
    // The four boxes of a setting stand in the order start hour, start minute, end hour, end
    // minute. breakEdited() and fill() read them by these positions, and connectEdits() takes the
    // first two as the start.
    for (int b = 0; b < 4; ++b) {
      auto* box = new QLineEdit(frame);
      box->setObjectName(names[b].arg(w));
      box->setFixedWidth(40);
      box->setAlignment(Qt::AlignRight);
      imeOff(box);
      breaks_[static_cast<std::size_t>(w)][static_cast<std::size_t>(b)] = box;
      fl->addWidget(box);
      fl->addWidget(caption(units[b]));
      if (b == 1) fl->addSpacing(6);
    }
    fl->addStretch(1);
    bl->addWidget(frame);
  }
  auto* note2 = caption(QStringLiteral("第1設定に該当した日は第2設定は計算しません。"));
  note2->setWordWrap(true);
  bl->addWidget(note2);
  bl->addStretch(1);
  row->addWidget(breaksBox, 1, Qt::AlignTop);

  for (QPushButton* b : tab->findChildren<QPushButton*>()) noDefault(b);
  return tab;
}

QWidget* EmployeeWindow::buildPersonalTab() {
  auto* tab = new QWidget;
  auto* row = new QHBoxLayout(tab);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);

  auto* photoColumn = new QVBoxLayout;
  photo_ = new QLabel(tab);
  photo_->setObjectName(QStringLiteral("Image1"));
  photo_->setFixedSize(150, 190);
  photo_->setFrameStyle(QFrame::Box | QFrame::Plain);
  photo_->setAlignment(Qt::AlignCenter);
  photo_->setAutoFillBackground(true);
  QPalette white = photo_->palette();
  white.setColor(QPalette::Window, Qt::white);
  photo_->setPalette(white);
  photoName_ = new QLabel(tab);
  photoName_->setObjectName(QStringLiteral("Label_name"));
  photoName_->setAlignment(Qt::AlignCenter);
  photoName_->setTextFormat(Qt::PlainText);
  photoName_->setFixedWidth(150);
  photoButton_ = new QPushButton(QStringLiteral("写真ファイル指定"), tab);
  photoButton_->setObjectName(QStringLiteral("Command1"));
  photoColumn->addWidget(photo_);
  photoColumn->addWidget(photoName_);
  photoColumn->addWidget(photoButton_);
  photoColumn->addStretch(1);
  row->addLayout(photoColumn);

  auto* data = new QGroupBox(QStringLiteral("個人データ"), tab);
  auto* g = new QGridLayout(data);
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(12);
  // Counts the rows used so far. line() captures it by reference and raises it with each call, so
  // rows appear in the order of the calls and a new one can be put in without renumbering. What is
  // left at the end is the first free row, which takes the stretch.
  int r = 0;
  auto line = [&](const QString& label, QLayout* content) {
    g->addWidget(caption(label), r, 0);
    g->addLayout(content, r, 1);
    ++r;
  };
  auto hbox = [] {
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    return h;
  };

  QLineEdit* zip = textBox(files::PostalCode);
  zip->setFixedWidth(90);
  imeOff(zip);
  postalButton_ = new QPushButton(QStringLiteral("〒"), data);
  postalButton_->setObjectName(QStringLiteral("Command7"));
  postalButton_->setFixedWidth(34);
  auto* zipRow = hbox();
  zipRow->addWidget(zip);
  zipRow->addWidget(postalButton_);
  zipRow->addStretch(1);
  line(QStringLiteral("郵便番号"), zipRow);

  auto* kanaRow = hbox();
  kanaRow->addWidget(textBox(files::AddressKana), 1);
  line(QStringLiteral("フリガナ"), kanaRow);

  const QString groupNames[2] = {QStringLiteral("Combo2_%1"), QStringLiteral("Combo22_%1")};
  // Used for both addresses: group 0 is the home address and 1 the emergency contact. The same
  // numbers index address_ and are cast to AddressGroup, so they must agree with that enum. The
  // level runs over the three combos, followed by a plain box for the rest.
  auto addressRow = [&](int group, files::EmployeeText rest) {
    auto* h = hbox();
    const int widths[3] = {100, 130, 130};
    for (int level = 0; level < 3; ++level) {
      auto* c = new QComboBox(data);
      c->setObjectName(groupNames[group].arg(level));
      c->setEditable(true);
      c->setInsertPolicy(QComboBox::NoInsert);
      c->setFixedWidth(widths[level]);
      // Removes the completer that setEditable() brings along. What the address boxes hold is
      // decided by the session's address group and syncAddress(), and automatic completion would
      // put in text that the user did not type.
      c->setCompleter(nullptr);
      address_[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)] = c;
      h->addWidget(c);
    }
    h->addWidget(textBox(rest), 1);
    return h;
  };
  line(QStringLiteral("現住所"), addressRow(0, files::AddressRest));

  auto* telRow = hbox();
  QLineEdit* tel = textBox(files::Phone);
  QLineEdit* mobile = textBox(files::MobilePhone);
  tel->setFixedWidth(130);
  mobile->setFixedWidth(130);
  imeOff(tel);
  imeOff(mobile);
  telRow->addWidget(tel);
  telRow->addSpacing(16);
  telRow->addWidget(caption(QStringLiteral("携帯電話")));
  telRow->addWidget(mobile);
  telRow->addStretch(1);
  line(QStringLiteral("TEL"), telRow);

  hireDate_ = new PersDateEntry(QStringLiteral("日"), data);
  hireDate_->setBoxNames(QStringLiteral("txy_0"), QStringLiteral("txm_0"), QStringLiteral("txd_0"));
  auto* hireRow = hbox();
  hireRow->addWidget(hireDate_);
  hireRow->addStretch(1);
  line(QStringLiteral("入社年月日(西暦)"), hireRow);

  line(QStringLiteral("緊急連絡先住所"), addressRow(1, files::EmergencyAddressRest));

  auto* emergencyRow = hbox();
  QLineEdit* emergencyPhone = textBox(files::EmergencyPhone);
  emergencyPhone->setFixedWidth(130);
  imeOff(emergencyPhone);
  emergencyRow->addWidget(emergencyPhone);
  emergencyRow->addStretch(1);
  line(QStringLiteral("緊急連絡電話番号"), emergencyRow);

  auto* memoRow = hbox();
  memoRow->addWidget(textBox(files::EmergencyMemo), 1);
  line(QStringLiteral("緊急連絡先メモ"), memoRow);

  commute_ = new QComboBox(data);
  commute_->setObjectName(QStringLiteral("Combo1_2"));
  commute_->addItems(commuteModes());
  commute_->setCurrentIndex(-1);
  commute_->setMinimumWidth(130);
  QLineEdit* hours = textBox(files::CommuteHours);
  QLineEdit* minutes = textBox(files::CommuteMinutes);
  hours->setFixedWidth(40);
  minutes->setFixedWidth(40);
  hours->setAlignment(Qt::AlignRight);
  minutes->setAlignment(Qt::AlignRight);
  imeOff(hours);
  imeOff(minutes);
  auto* commuteRow = hbox();
  commuteRow->addWidget(commute_);
  commuteRow->addSpacing(16);
  commuteRow->addWidget(hours);
  commuteRow->addWidget(caption(QStringLiteral("時間")));
  commuteRow->addWidget(minutes);
  commuteRow->addWidget(caption(QStringLiteral("分")));
  commuteRow->addStretch(1);
  line(QStringLiteral("通勤形態"), commuteRow);

  auto* stationRow = hbox();
  QLineEdit* station = textBox(files::NearestStation);
  station->setFixedWidth(150);
  stationRow->addWidget(station);
  stationRow->addSpacing(16);
  stationRow->addWidget(caption(QStringLiteral("通勤経路")));
  stationRow->addWidget(textBox(files::CommuteRoute), 1);
  line(QStringLiteral("最寄駅"), stationRow);

  era_ = new QComboBox(data);
  era_->setObjectName(QStringLiteral("Combo1_3"));
  era_->addItems(birthEras());
  era_->setCurrentIndex(-1);
  era_->setMinimumWidth(70);
  birthDate_ = new PersDateEntry(QStringLiteral("日"), data);
  birthDate_->setBoxNames(QStringLiteral("txy_1"), QStringLiteral("txm_1"), QStringLiteral("txd_1"));
  sex_ = new QButtonGroup(this);
  auto* male = new QRadioButton(QStringLiteral("男"), data);
  auto* female = new QRadioButton(QStringLiteral("女"), data);
  male->setObjectName(QStringLiteral("Option1_0"));
  female->setObjectName(QStringLiteral("Option1_1"));
  // The ids 0 and 1 are the values that setSex() receives and that fill() looks up in the record.
  sex_->addButton(male, 0);
  sex_->addButton(female, 1);
  zodiac_ = new QComboBox(data);
  zodiac_->setObjectName(QStringLiteral("Combo1_0"));
  zodiac_->addItems(zodiacNames());
  zodiac_->setCurrentIndex(-1);
  zodiac_->setMinimumWidth(90);
  auto* birthRow = hbox();
  birthRow->addWidget(era_);
  birthRow->addWidget(birthDate_);
  birthRow->addSpacing(16);
  birthRow->addWidget(male);
  birthRow->addWidget(female);
  birthRow->addSpacing(16);
  birthRow->addWidget(caption(QStringLiteral("干支")));
  birthRow->addWidget(zodiac_);
  birthRow->addStretch(1);
  line(QStringLiteral("生年月日"), birthRow);

  g->setColumnStretch(1, 1);
  g->setRowStretch(r, 1);
  row->addWidget(data, 1);

  for (QPushButton* b : tab->findChildren<QPushButton*>()) noDefault(b);
  return tab;
}

// ---- Edits ----------------------------------------------------------------

void EmployeeWindow::connectEdits() {
  // The text boxes (and the name box): commas go at once, the field takes
  // the cleaned text.
  for (auto& [field, box] : text1_) {
    // Plain copies for the lambda, which runs long after the loop has ended. textEdited is used
    // and not textChanged, so the setText() calls in fill() do not write a record's values back to
    // the session.
    QLineEdit* b = box;
    const files::EmployeeText f = field;
    connect(b, &QLineEdit::textEdited, this, [this, f, b] { textEdited(f, b); });
  }
  connect(name_, &QLineEdit::textEdited, this, &EmployeeWindow::nameEdited);
  connect(retired_, &QCheckBox::clicked, this, [this](bool on) { session_.setRetired(on); });
  // The arrows check the bounds before they move: at index 0 the back button does nothing, and
  // with 15 employees the forward button stops at index 14. With an empty list the first and last
  // buttons stay without effect, so showRecord() is not given -1.
  connect(prev_, &QPushButton::clicked, this, [this] {
    if (session_.index() > 0) showRecord(session_.index() - 1);
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    if (session_.index() < session_.count() - 1) showRecord(session_.index() + 1);
  });
  connect(first_, &QPushButton::clicked, this, [this] {
    if (session_.count() > 0) showRecord(0);
  });
  connect(last_, &QPushButton::clicked, this, [this] {
    if (session_.count() > 0) showRecord(session_.count() - 1);
  });
  connect(newButton_, &QPushButton::clicked, this, [this] { newEmployee(); });
  connect(backButton_, &QPushButton::clicked, this, &QDialog::close);
  // QPlainTextEdit has no signal for user edits alone, so this one also fires when fill() sets the
  // remarks. That call happens while the session is marked as loading.
  connect(remarks_, &QPlainTextEdit::textChanged, this, [this] { session_.setRemarks(remarks_->toPlainText()); });
  connect(formList_, &QComboBox::activated, this, [this](int row) { session_.chooseEmploymentForm(row); });

  // 給料関係
  connect(payType_, &QButtonGroup::idClicked, this, [this](int id) {
    session_.setPayType(id);
    showPayType(id);
  });
  // The date is passed to the session in three parts and not checked here, since it may be
  // incomplete while it is being typed. addWage() reads the three boxes afresh when the button is
  // pressed.
  connect(wageDate_, &PersDateEntry::changed, this, [this] {
    session_.setDate(files::LastWageEntryDate, wageDate_->year(), wageDate_->month(), wageDate_->day());
  });
  // Typing a rate only removes commas. Nothing reaches the session until addWage() reads the box,
  // so a half-typed rate does not become part of the wage history.
  connect(wageRate_, &QLineEdit::textEdited, this, [this] { cleanBox(wageRate_); });
  connect(wageAdd_, &QPushButton::clicked, this, &EmployeeWindow::addWage);
  connect(wageList_, &QListWidget::itemClicked, this, [this] { wageRemove_->setEnabled(true); });
  connect(wageRemove_, &QPushButton::clicked, this, [this] {
    // Switched off until the list is clicked again, so a second press cannot remove the line that
    // moved into the place of the removed one.
    wageRemove_->setEnabled(false);
    // A list can have a current row that is not selected, so both are tested. Without a real
    // selection the session is given -1, and the list is rebuilt only if a line was removed.
    const bool chosen = wageList_->currentItem() && wageList_->currentItem()->isSelected();
    if (session_.removeWageLine(chosen ? wageList_->currentRow() : -1)) fillWageList();
  });
  auto fixedFlags = [this](bool bands, bool on) {
    // The session decides what both boxes show, and that may differ from the click, so both are
    // set from its answer and not just the one clicked. setChecked() does not raise clicked, so
    // this does not loop.
    const masters::EmployeeSession::FixedWage shown = session_.setFixedWage(bands, on);
    fixedBands_->setChecked(shown.bands);
    fixedWeekdays_->setChecked(shown.weekdays);
  };
  connect(fixedBands_, &QCheckBox::clicked, this, [fixedFlags](bool on) { fixedFlags(true, on); });
  connect(fixedWeekdays_, &QCheckBox::clicked, this, [fixedFlags](bool on) { fixedFlags(false, on); });
  for (int i = 0; i < 4; ++i) {
    // Each amount is cleaned of commas before it is passed on, so "12,000" reaches the session as
    // "12000" and the box shows the same. The slot number is captured by value because the loop
    // variable is gone when the user types.
    QLineEdit* a = allowances_[static_cast<std::size_t>(i)];
    connect(a, &QLineEdit::textEdited, this, [this, i, a] { session_.setAllowance(i, cleanBox(a)); });
    QLineEdit* d = deductions_[static_cast<std::size_t>(i)];
    connect(d, &QLineEdit::textEdited, this, [this, i, d] { session_.setDeduction(i, cleanBox(d)); });
    QLineEdit* s = insurance_[static_cast<std::size_t>(i)];
    connect(s, &QLineEdit::textEdited, this, [this, i, s] { session_.setInsurance(i, cleanBox(s)); });
  }
  connect(dependants_, &QLineEdit::textEdited, this, [this] {
    // When the entry is over the limit the box is set back to 7. The session gets the typed text
    // without its commas, not the text of the box. setBoxText() does not raise textEdited, so the
    // correction does not start the handler again.
    const QString typed = cleanBox(dependants_);
    if (dependantsEntry(typed).capped) setBoxText(dependants_, QStringLiteral("7"));
    session_.setDependants(typed);
  });
  connect(taxKou_, &QCheckBox::clicked, this, [this](bool on) { session_.setTaxColumnKou(on); });
  connect(hostess_, &QCheckBox::clicked, this, [this](bool on) { session_.setHostessTaxation(on); });
  connect(payment_, &QButtonGroup::idClicked, this, [this](int id) {
    session_.setPaymentMethod(id);
    showPaymentMethod(id);
  });
  connect(bankPicker_, &QComboBox::activated, this, &EmployeeWindow::chooseBank);
  connect(branchPicker_, &QComboBox::activated, this, &EmployeeWindow::chooseBranch);
  connect(accountType_, &QComboBox::activated, this,
          [this](int row) { session_.setAccountType(accountType_->itemText(row)); });
  connect(firstTransfer_, &QCheckBox::clicked, this, [this](bool on) { session_.setFirstTransfer(on); });
  connect(accountChanged_, &QCheckBox::clicked, this, [this] {
    // The state is read before the third state is switched off. fill() may show a grey box for a
    // stored state of 2; after the user's click the box is an ordinary two-way one, and the
    // session learns a plain yes or no.
    const bool on = accountChanged_->checkState() == Qt::Checked;
    accountChanged_->setTristate(false);
    session_.setAccountChanged(on);
  });

  // 勤務設定
  for (int d = 0; d < 7; ++d) {
    QComboBox* list = weekdays_[static_cast<std::size_t>(d)];
    connect(list, &QComboBox::activated, this, [this, d](int row) { session_.chooseWeekday(d, row); });
    connect(weekdayClear_[static_cast<std::size_t>(d)], &QPushButton::clicked, this, [this, d, list] {
      // Changing the index from code does not raise activated, so the session has to be told
      // separately. Without the second call the list would look empty while the record kept its
      // work kind.
      list->setCurrentIndex(-1);
      session_.clearWeekday(d);
    });
  }
  for (int w = 0; w < 2; ++w)
    for (int b = 0; b < 4; ++b) {
      QLineEdit* box = breaks_[static_cast<std::size_t>(w)][static_cast<std::size_t>(b)];
      // Only the amount boxes drop commas: here "1,5" stays as typed and
      // reads as 1 (the leading number), never as 15.
      connect(box, &QLineEdit::textEdited, this, [this, w, b] { breakEdited(w, b < 2); });
      // Lets eventFilter() select the content of a break box when it gets the focus.
      box->installEventFilter(this);
    }

  // 個人情報
  connect(photoButton_, &QPushButton::clicked, this, &EmployeeWindow::choosePhoto);
  connect(postalButton_, &QPushButton::clicked, this, &EmployeeWindow::postalLookup);
  for (int group = 0; group < 2; ++group)
    for (int level = 0; level < 3; ++level) {
      QComboBox* c = address_[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)];
      connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, group, level](const QString& t) {
        // The group works on its own copy of the address: it takes the typed text, syncAddress()
        // then shows the result in the three combos, and storeAddresses() passes it to the record.
        // The loading state is handed over first, so that the group knows whether this is user
        // input. The order matters, since the group has to hold the new text before it is shown or
        // stored.
        auto& g = session_.addresses(masters::AddressGroup(group));
        g.setLoading(session_.loading());
        g.setText(level, t);
        syncAddress(group);
        session_.storeAddresses();
      });
      connect(c, &QComboBox::activated, this, [this, group, level](int row) {
        auto& g = session_.addresses(masters::AddressGroup(group));
        g.setLoading(session_.loading());
        // A refused choice ends here, and neither the combos nor the record are touched.
        if (!g.choose(level, row)) return;
        syncAddress(group);
        session_.storeAddresses();
      });
      c->installEventFilter(this);
      c->lineEdit()->installEventFilter(this);
    }
  connect(hireDate_, &PersDateEntry::changed, this, [this] {
    session_.setDate(files::HireDate, hireDate_->year(), hireDate_->month(), hireDate_->day());
  });
  connect(birthDate_, &PersDateEntry::changed, this, [this] {
    session_.setDate(files::BirthDate, birthDate_->year(), birthDate_->month(), birthDate_->day());
  });
  connect(birthDate_, &PersDateEntry::yearChanged, this, [this] {
    // Full-width digits are turned into half-width ones before the number is read. The zodiac sign
    // is worked out again only for a year from 0 to 10000; outside that range the one on show
    // stays.
    const double y = leadingNumber(halfWidthFigures(birthDate_->yearText()));
    if (y >= 0 && y <= 10000) eto();
  });
  connect(era_, &QComboBox::activated, this, [this](int row) {
    // The sign is derived from the era and the year, so a new era calls for a new sign. eto()
    // reads the era from the list itself, so it does not depend on setEra() having run.
    if (session_.loading()) return;
    eto();
    session_.setEra(row);
  });
  connect(zodiac_, &QComboBox::activated, this, [this](int row) { session_.setZodiac(row); });
  connect(commute_, &QComboBox::activated, this, [this](int row) { session_.setCommuteMode(row); });
  connect(sex_, &QButtonGroup::idClicked, this, [this](int id) { session_.setSex(id); });

  // Leaving boxes.
  name_->installEventFilter(this);
  for (QComboBox* picker : {bankPicker_, branchPicker_}) {
    picker->installEventFilter(this);
    picker->lineEdit()->installEventFilter(this);
  }
  accountType_->installEventFilter(this);
}

// The name under the photo follows the typing, from the same cleaned text that goes to the
// session.
void EmployeeWindow::nameEdited() {
  const QString cleaned = cleanBox(name_);
  photoName_->setText(cleaned);
  session_.setName(cleaned);
}

// The handler shared by the boxes in text1_. The bank code is the special case: the branches on
// offer belong to it, so the list is rebuilt after the session has taken the new code, not before.
void EmployeeWindow::textEdited(files::EmployeeText field, QLineEdit* box) {
  session_.setText(field, cleanBox(box));
  if (field == files::BankCode) loadBranches();
}

// The session takes a time as hour and minute together, so both boxes of the pair are sent even
// though just one was edited. The other end of the break is left alone.
void EmployeeWindow::breakEdited(int w, bool start) {
  const auto& boxes = breaks_[static_cast<std::size_t>(w)];
  if (start)
    session_.setBreak(w, true, boxes[0]->text(), boxes[1]->text());
  else
    session_.setBreak(w, false, boxes[2]->text(), boxes[3]->text());
}

// Works out the sign from what the widgets show, then sets both the list and the session, because
// setting the list from code does not raise activated. If no sign can be worked out, the result of
// zodiacFor() is still passed to both, so they stay the same.
void EmployeeWindow::eto() {
  const int z = zodiacFor(era_->currentIndex(), birthDate_->yearText());
  zodiac_->setCurrentIndex(z);
  session_.setZodiac(z);
}

// The session judges the date and the rate; on refusal its message is shown and nothing else
// changes. After success the rate stays in its box, so a further entry with another date can be
// added quickly.
void EmployeeWindow::addWage() {
  const WageAddResult r = session_.addWage(wageDate_->year(), wageDate_->month(), wageDate_->day(), wageRate_->text());
  if (r.status != WageAdd::Added) {
    ctx_.dialogs.message(r.message());
    return;
  }
  fillWageList();
}

// Rebuilt from the record and not patched line by line, so the row numbers match the record's
// order that removeWageLine() counts in. Clearing the list also drops the selection.
void EmployeeWindow::fillWageList() {
  wageList_->clear();
  wageList_->addItems(wageLines(rec()));
}

// ---- Banks ---------------------------------------------------------------

void EmployeeWindow::loadBranches() {
  // The session's list is renewed first, and the picker then takes the same entries in the same
  // order, because chooseBranch() hands the picker's row straight to the session. clear() would
  // empty the edit text, so the name on show is saved and put back.
  session_.loadBranches();
  const QString shown = branchPicker_->currentText();
  const QSignalBlocker block(branchPicker_);
  branchPicker_->clear();
  for (const Branch& b : session_.branches()) branchPicker_->addItem(b.name, b.code);
  branchPicker_->setCurrentIndex(-1);
  branchPicker_->setEditText(shown);
}

// The row counts in the session's bank list, which prepare() put into the picker in the same
// order. A row the session does not accept gives null and changes nothing. Setting the code from
// here does not raise textEdited, so textEdited() does not run and the branches have to be loaded
// by this method itself.
void EmployeeWindow::chooseBank(int row) {
  const Bank* bank = session_.chooseBank(row);
  if (!bank) return;
  bankPicker_->setEditText(bank->name);
  box(files::BankCode)->setText(bank->code);
  loadBranches();
}

// Works like chooseBank(), but on the branches last loaded. It sets only the name and the code, as
// nothing further depends on the branch.
void EmployeeWindow::chooseBranch(int row) {
  const Branch* branch = session_.chooseBranch(row);
  if (!branch) return;
  branchPicker_->setEditText(branch->name);
  box(files::BranchCode)->setText(branch->code);
}

// Settles a typed bank or branch name, true standing for the bank. Text equal to the stored name
// needs nothing. A full match with a list entry goes through the same path as a choice, so that
// the code changes together with the name. Anything else, an empty box included, is replaced by
// the stored name; this keeps a name from standing beside the code of another bank.
void EmployeeWindow::bankPickerLeft(bool bank) {
  QComboBox* picker = bank ? bankPicker_ : branchPicker_;
  const QString typed = picker->currentText();
  const QString stored = bank ? rec().bankName : rec().branchName;
  if (typed == stored) return;
  // A name typed in full is taken as a choice; anything else gives the
  // picker back the stored name, which only a choice changes.
  const int row = picker->findText(typed, Qt::MatchExactly);
  if (row >= 0) {
    bank ? chooseBank(row) : chooseBranch(row);
    return;
  }
  const QSignalBlocker block(picker);
  picker->setEditText(stored);
}

// ---- Photo -----------------------------------------------------------------

void EmployeeWindow::choosePhoto() {
  // An empty path means that the user cancelled, and the photo stays as it is.
  const QString path = ctx_.dialogs.openFile(QStringLiteral("写真ファイル指定"), QString(), QString());
  if (path.isEmpty()) return;
  QPixmap picture;
  {
    Hourglass wait;
    picture = loadPhoto(path);
  }
  if (picture.isNull()) {
    // The photo stays as it was.
    ctx_.dialogs.message(persTexts::kNoPicture);
    return;
  }
  // The picture is fitted into the label less 4 pixels each way, to leave room for the frame: 150
  // by 190 gives 146 by 186, and a picture of 300 by 400 is drawn at 139 by 186 with its
  // proportions kept.
  photo_->setPixmap(picture.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // Stored as an absolute path, so that it does not depend on the folder the program happens to
  // run in. It is stored only after the file could be read as a picture.
  session_.setPhotoPath(QFileInfo(path).absoluteFilePath());
}

void EmployeeWindow::showPhoto(bool) {
  // Cleared before the tests, so an employee without a photo, or with one that cannot be read,
  // does not appear with the picture of the person shown before.
  photo_->clear();
  const QString& path = rec().photoPath;
  if (path.isEmpty()) return;
  QPixmap picture;
  {
    Hourglass wait;
    picture = loadPhoto(path);
  }
  // A file that is gone (a drive not attached, say) is named as missing; the
  // record keeps its path, so the photo shows again once the file is back.
  if (picture.isNull()) {
    ctx_.dialogs.message(persTexts::kPhotoNotFound);
    return;
  }
  photo_->setPixmap(picture.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- Addresses ---------------------------------------------------------------

void EmployeeWindow::syncAddress(int group) {
  // Brings the three combos in line with the address group, lists first and texts second. It is
  // called while the user is typing, so it changes only what differs: rebuilding a list or setting
  // the same text again would disturb the cursor for nothing. The combos' own signals are blocked,
  // and setting text from code does not raise textEdited, so the handlers that call this are not
  // started again.
  const auto& g = session_.addresses(masters::AddressGroup(group));
  for (int level = 0; level < 3; ++level) {
    QComboBox* c = address_[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)];
    const QSignalBlocker block(c);
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items.append(c->itemText(i));
    if (items != g.list(level)) {
      // Taken before clear(), which empties the edit text of an editable combo as well.
      const QString text = c->currentText();
      c->clear();
      c->addItems(g.list(level));
      c->setCurrentIndex(-1);
      c->setEditText(text);
    }
    if (c->currentText() != g.text(level)) c->setEditText(g.text(level));
  }
}

// Tells the group that a level has been left and shows the result. The record is not written here;
// the edit and choice handlers have done that already.
void EmployeeWindow::leaveAddress(int group, int level) {
  session_.addresses(masters::AddressGroup(group)).leave(level);
  syncAddress(group);
}

// Fills the home address only, group 0. A lookup without a result leaves the combos and the record
// as they are.
void EmployeeWindow::postalLookup() {
  if (!session_.postalLookup(box(files::PostalCode)->text())) return;
  syncAddress(0);
  session_.storeAddresses();
}

// ---- Showing -------------------------------------------------------------------

bool EmployeeWindow::prepare() {
  // The work is done once: a caller may prepare the window ahead, and exec() then finds it ready.
  // The flag is set only at the very end, so after a failed opening a later call tries again.
  if (prepared_) return true;
  {
    Hourglass wait;
    session_.readLists();
  }
  {
    // The rows follow the order of the session's banks, which chooseBank() depends on. The code is
    // kept as item data.
    const QSignalBlocker block(bankPicker_);
    for (const Bank& b : session_.banks()) bankPicker_->addItem(b.name, b.code);
    bankPicker_->setCurrentIndex(-1);
  }
  syncAddress(0);
  syncAddress(1);
  // Comes after the lists, since showing a record needs the address and bank entries in place. A
  // refusal goes back through exec() as Rejected, and the window does not appear.
  if (!session_.open()) return false;
  fill(session_.showingNew());
  if (session_.showingNew()) startInFirstBox();
  prepared_ = true;
  return true;
}

// Preparing comes before the base class shows the dialog, so the window appears filled, or not at
// all.
int EmployeeWindow::exec() {
  if (!prepare()) return QDialog::Rejected;
  return QDialog::exec();
}

// The session may refuse, in which case the present record stays on show. After success the
// widgets are filled as for a fresh record, where several choices start empty.
bool EmployeeWindow::newEmployee() {
  if (!session_.newEmployee()) return false;
  fill(true);
  startInFirstBox();
  return true;
}

// A new employee is typed from the first box of the head, wherever the
// window was opened from; a hidden window gives it the focus when shown.
void EmployeeWindow::startInFirstBox() {
  box(files::Furigana)->setFocus(Qt::OtherFocusReason);
}

// The session may decline to show a record; the widgets are then left alone and still match the
// one it holds. The steps of the arrows and the search both come through here.
void EmployeeWindow::showRecord(int index) {
  if (!session_.show(index)) return;
  fill(false);
}

// Copies the session's current record into the widgets. The session is in loading mode from the
// first line to the last, so that signals set off on the way are not taken for user edits; a
// return added in between would leave it in that mode. With fresh set, the fields a new employee
// should fill in start empty, even where the record already holds a number.
void EmployeeWindow::fill(bool fresh) {
  session_.setLoading(true);
  const files::EmployeeRecord& e = rec();

  retired_->setChecked(e.retired == 1);
  // The third state is allowed only for a stored 2, so a box that shows plain yes or no cannot be
  // clicked into grey.
  accountChanged_->setTristate(e.accountChangedState == 2);
  switch (accountChangedShown(e.accountChangedState)) {
    case TriState::Unchecked: accountChanged_->setCheckState(Qt::Unchecked); break;
    case TriState::Checked: accountChanged_->setCheckState(Qt::Checked); break;
    case TriState::Grey: accountChanged_->setCheckState(Qt::PartiallyChecked); break;
  }
  firstTransfer_->setChecked(firstTransferChecked(e.firstTransferState));
  // Covers the boxes made by textBox(); the name, the amounts and the remarks have lines of their
  // own. A field added with textBox() needs nothing here.
  for (auto& [field, b] : text1_) b->setText(e.text(field));
  for (int i = 0; i < 4; ++i) {
    allowances_[static_cast<std::size_t>(i)]->setText(e.allowances[static_cast<std::size_t>(i)]);
    deductions_[static_cast<std::size_t>(i)]->setText(e.deductions[static_cast<std::size_t>(i)]);
  }
  const int zodiac = e.choices[files::ZodiacIndex];
  // A number outside the list shows as no choice, so a damaged or unset value does not select a
  // wrong entry. The era and the commuting mode are guarded in the same way.
  zodiac_->setCurrentIndex(zodiac >= 0 && zodiac < zodiac_->count() ? zodiac : -1);
  formList_->setCurrentIndex(employmentFormPosition(e.choices[files::EmploymentFormId], ctx_.forms));
  for (int w = 0; w < 2; ++w) {
    // A stored break time is split into hour and minute, one pair for the start and one for the
    // end, and goes into the boxes in the order breakEdited() reads them.
    const auto start = breakHourMinute(e.breakStarts[static_cast<std::size_t>(w)]);
    const auto end = breakHourMinute(e.breakEnds[static_cast<std::size_t>(w)]);
    auto& boxes = breaks_[static_cast<std::size_t>(w)];
    // A new employee's break boxes start empty.
    const auto shown = [fresh](int n) { return fresh ? QString() : QString::number(n); };
    boxes[0]->setText(shown(start.first));
    boxes[1]->setText(shown(start.second));
    boxes[2]->setText(shown(end.first));
    boxes[3]->setText(shown(end.second));
  }
  // The rate of the next wage entry: kept while the same employee is shown
  // (the Part's 追加 leaves it for another entry), emptied for a new one so
  // that typing never appends to the last employee's rate.
  if (fresh) wageRate_->clear();
  // The branch list is rebuilt before the names are set, because loadBranches() keeps the text it
  // finds, and at this point that is still the name from the record shown before. The lines below
  // replace it.
  loadBranches();
  {
    const QSignalBlocker b1(bankPicker_);
    const QSignalBlocker b2(branchPicker_);
    // Deselecting empties the edit text, so the stored name has to follow it. The name is shown
    // even if the list no longer has it.
    bankPicker_->setCurrentIndex(-1);
    bankPicker_->setEditText(e.bankName);
    branchPicker_->setCurrentIndex(-1);
    branchPicker_->setEditText(e.branchName);
  }
  accountType_->setCurrentIndex(accountTypePosition(e.accountTypeText));
  // The groups take over the stored addresses first; syncAddress() then copies them into the
  // combos. In the other order the combos would show the last employee's address.
  session_.addresses(masters::AddressGroup::Home).show(e.homeAddress);
  session_.addresses(masters::AddressGroup::Emergency).show(e.emergencyAddress);
  syncAddress(0);
  syncAddress(1);
  // For a new employee the number in the record is passed over. Shown as it is, a 0 would appear
  // as the first entry of the list, as if somebody had chosen it. The same goes for sex and pay
  // type below.
  if (fresh) {
    commute_->setCurrentIndex(-1);
  } else {
    const int commute = e.choices[files::CommuteMode];
    commute_->setCurrentIndex(commute >= 0 && commute < commute_->count() ? commute : -1);
  }
  const int era = e.choices[files::BirthEra];
  era_->setCurrentIndex(era >= 0 && era < era_->count() ? era : -1);
  name_->setText(e.name);
  photoName_->setText(e.name);
  if (fresh) {
    clearChoice(sex_);
    clearChoice(payType_);
    // No pay type is chosen yet, so -1 hides the hourly history and both amount boxes until the
    // user picks one.
    showPayType(-1);
  } else {
    choose(sex_, e.params[files::Sex]);
    choose(payType_, e.params[files::PayType]);
    showPayType(e.params[files::PayType]);
  }
  choose(payment_, e.paymentMethod);
  showPaymentMethod(e.paymentMethod);
  showPhoto(true);
  showCounter();
  remarks_->setPlainText(remarksForBox(e.memos[files::Remarks]));
  hireDate_->showStored(e.dateYears[files::HireDate], e.dateMonths[files::HireDate], e.dateDays[files::HireDate]);
  birthDate_->showStored(e.dateYears[files::BirthDate], e.dateMonths[files::BirthDate],
                         e.dateDays[files::BirthDate]);
  // The program's own date is preferred, and the system clock is used only if that date is not
  // valid. It is offered as the start of the next wage entry and does not come from the record.
  const QDate today = ctx_.shared.today.isValid() ? ctx_.shared.today : QDate::currentDate();
  wageDate_->showStored(today.year(), today.month(), today.day());
  for (int d = 0; d < 7; ++d)
    weekdays_[static_cast<std::size_t>(d)]->setCurrentIndex(
        weekdayPosition(e.weekdayKinds[static_cast<std::size_t>(d)], ctx_.workKinds));
  fillWageList();
  // The button starts enabled with each record; a press without a selected line passes -1 to the
  // session and does no harm to the list. After a press it waits for a click in the list.
  wageRemove_->setEnabled(true);
  taxKou_->setChecked(e.taxColumnKou == 1);
  dependants_->setText(fresh ? QString() : plainNumber(e.dependants));
  hostess_->setChecked(e.hostessTaxation == 1);
  fixedBands_->setChecked(e.fixedWageAllBands == 1);
  fixedWeekdays_->setChecked(e.fixedWageAllWeekdays == 1);
  for (int i = 0; i < 4; ++i)
    insurance_[static_cast<std::size_t>(i)]->setText(insuranceText(e.insuranceAmounts[static_cast<std::size_t>(i)]));

  // The date groups write what they show into the record's date slots.
  writeDateSlots();
  session_.setLoading(false);
}

// Passes the three date groups to the session as they stand on screen. fill() calls it before it
// ends the loading mode, so the record's slots agree with the boxes without this counting as the
// user's input.
void EmployeeWindow::writeDateSlots() {
  session_.setDate(files::HireDate, hireDate_->year(), hireDate_->month(), hireDate_->day());
  session_.setDate(files::BirthDate, birthDate_->year(), birthDate_->month(), birthDate_->day());
  session_.setDate(files::LastWageEntryDate, wageDate_->year(), wageDate_->month(), wageDate_->day());
}

// Shows one of the three pay inputs, or none for another number such as -1. The hourly frame keeps
// its space while hidden, so the groups beside it do not move.
void EmployeeWindow::showPayType(int type) {
  wageFrame_->setVisible(type == 0);
  monthlyBox_->setVisible(type == 1);
  dailyBox_->setVisible(type == 2);
}

void EmployeeWindow::showPaymentMethod(int method) { bankFrame_->setVisible(method == 0); }

// The session counts from 0 and the user from 1: index 2 of 15 employees reads "3/15".
void EmployeeWindow::showCounter() {
  counter_->setText(QStringLiteral("%1/%2").arg(session_.index() + 1).arg(session_.count()));
}

// ---- Search ----------------------------------------------------------------------

void EmployeeWindow::search(SearchField field) {
  // Cancelling and an empty entry both end the search without a message; an empty text could
  // otherwise match without limit.
  const auto typed = ctx_.dialogs.input(searchPrompt(field), persTexts::kSearchTitle);
  if (!typed || typed->isEmpty()) return;
  std::vector<int> hits;
  QStringList lines;
  {
    Hourglass wait;
    // hits holds positions in the employee list, and lines gets one text for each hit in the same
    // order. A line chosen in the result window therefore leads straight back to its position.
    hits = searchEmployees(ctx_.shared.employees, *typed, field);
    for (int slot : hits) lines.append(searchLine(ctx_.shared.employees.employees[static_cast<std::size_t>(slot)]));
  }
  if (hits.empty()) {
    QApplication::beep();
    ctx_.dialogs.message(persTexts::kNotFound);
    return;
  }
  SearchResultsWindow result(lines, this);
  runModal_(result);
  const int line = result.chosenLine();
  if (line >= 0 && line < static_cast<int>(hits.size())) showRecord(hits[static_cast<std::size_t>(line)]);
}

// ---- Keys and focus -----------------------------------------------------------------

void EmployeeWindow::setupEnterKeys() {
  // Fills the table that eventFilter() uses for Enter: from one widget to the next. A widget has
  // one successor, so mapping it twice would keep the later one. A null target is allowed and
  // means that Enter is taken but the focus stays.
  auto map = [this](QWidget* from, QWidget* to) {
    enterNext_[from] = to;
    from->installEventFilter(this);
  };
  auto comboSource = [this](QComboBox* c) -> QObject* {
    return c->isEditable() ? static_cast<QObject*>(c->lineEdit()) : static_cast<QObject*>(c);
  };
  // An editable combo box consists of two objects, the box and its line edit. Both get the same
  // target, so Enter is handled whichever of them receives the key. For a plain drop-down the two
  // are the same object, and one entry is enough.
  auto mapCombo = [&](QComboBox* from, QWidget* to) {
    QObject* src = comboSource(from);
    enterNext_[src] = to;
    src->installEventFilter(this);
    if (src != from) {
      enterNext_[from] = to;
      from->installEventFilter(this);
    }
  };
  // 給料関係
  for (int i = 0; i < 3; ++i) map(allowances_[static_cast<std::size_t>(i)], allowances_[static_cast<std::size_t>(i + 1)]);
  map(allowances_[3], deductions_[0]);
  for (int i = 0; i < 3; ++i) map(deductions_[static_cast<std::size_t>(i)], deductions_[static_cast<std::size_t>(i + 1)]);
  map(deductions_[3], insurance_[0]);
  for (int i = 0; i < 3; ++i) map(insurance_[static_cast<std::size_t>(i)], insurance_[static_cast<std::size_t>(i + 1)]);
  // The chain of amounts returns to the head of the window, which is visible whatever tab is open.
  map(insurance_[3], box(files::Furigana));
  map(dependants_, weekdays_[0]);
  for (int d = 0; d < 6; ++d) mapCombo(weekdays_[static_cast<std::size_t>(d)], weekdays_[static_cast<std::size_t>(d + 1)]);
  map(wageDate_->yearBox(), wageDate_->monthBox());
  map(wageDate_->monthBox(), wageDate_->dayBox());
  map(wageDate_->dayBox(), wageRate_);
  // Without a successor, Enter adds the wage and leaves the cursor in the rate box. The action is
  // stored apart from the target, because eventFilter() finds an action only for a widget that has
  // an entry in enterNext_; the null entry is therefore needed.
  map(wageRate_, nullptr);
  enterAction_[wageRate_] = [this] { addWage(); };
  // 個人情報 and the head: 氏名, then its フリガナ, then 社員番号
  map(name_, box(files::Furigana));
  map(box(files::Furigana), box(files::EmployeeNumber));
  map(box(files::EmployeeNumber), hireDate_->yearBox());
  map(hireDate_->yearBox(), hireDate_->monthBox());
  map(hireDate_->monthBox(), hireDate_->dayBox());
  map(hireDate_->dayBox(), era_);
  mapCombo(era_, birthDate_->yearBox());
  map(birthDate_->yearBox(), birthDate_->monthBox());
  map(birthDate_->monthBox(), birthDate_->dayBox());
  map(birthDate_->dayBox(), zodiac_);
  mapCombo(zodiac_, box(files::PostalCode));
  map(box(files::PostalCode), address_[0][0]);
  // The lookup runs before the focus moves on, so the user arrives at the prefecture box with the
  // address already filled in.
  enterAction_[box(files::PostalCode)] = [this] { postalLookup(); };
  mapCombo(address_[0][0], address_[0][1]);
  mapCombo(address_[0][1], address_[0][2]);
  mapCombo(address_[0][2], box(files::AddressRest));
  map(box(files::AddressRest), box(files::AddressKana));
  map(box(files::AddressKana), box(files::Phone));
  map(box(files::Phone), box(files::MobilePhone));
  map(box(files::MobilePhone), box(files::EmergencyPhone));
  mapCombo(address_[1][0], address_[1][1]);
  mapCombo(address_[1][1], address_[1][2]);
  mapCombo(address_[1][2], box(files::EmergencyAddressRest));
  map(box(files::EmergencyAddressRest), box(files::EmergencyMemo));
  map(box(files::EmergencyMemo), commute_);
  mapCombo(commute_, box(files::CommuteHours));
  map(box(files::CommuteHours), box(files::CommuteMinutes));
  map(box(files::CommuteMinutes), box(files::NearestStation));
  map(box(files::NearestStation), box(files::CommuteRoute));
  map(box(files::CommuteRoute), remarks_);
  // 支払方法
  mapCombo(bankPicker_, branchPicker_);
  mapCombo(branchPicker_, accountType_);
  // The codes lead backwards, from branch to bank and on to the account holder and number. The
  // account number has no successor; keyPressEvent() takes care of Enter there.
  map(box(files::BranchCode), box(files::BankCode));
  map(box(files::BankCode), box(files::AccountHolder));
  map(box(files::AccountHolder), box(files::AccountNumber));
}

bool EmployeeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
      const auto it = enterNext_.find(watched);
      if (it != enterNext_.end()) {
        // A drop-down that is open takes Enter for its own choice.
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->view()->isVisible()) return false;
        // The action comes first and the move second, so a target that the action makes visible
        // can already be reached.
        if (const auto action = enterAction_.find(watched); action != enterAction_.end()) action->second();
        // A hidden or disabled target is not given the focus. The dependants box leads to the
        // Sunday list on another tab, for example; while that tab is closed the cursor stays where
        // it is. Enter is used up either way and does not go on to the dialog.
        if (QWidget* to = it->second; to && to->isVisible() && to->isEnabled()) to->setFocus(Qt::TabFocusReason);
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut && !closing_) {
    // Opening a drop-down and switching to another window also take the focus away, but the user
    // has not finished with the box then. Neither counts as leaving, so no message or correction
    // interrupts.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const bool left = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    if (left) {
      if (watched == name_) {
        // Delayed until the focus change is over, as a message box opened in the middle of it
        // would interfere with the control that is just getting the focus. nameLeft() checks again
        // whether the message is still wanted.
        QTimer::singleShot(0, this, &EmployeeWindow::nameLeft);
      } else if (watched == accountType_) {
        // Without a choice there is nothing to learn, so an empty type is not added.
        if (accountType_->currentIndex() >= 0) session_.learnAccountType(accountType_->currentText());
      } else {
        for (int group = 0; group < 2; ++group)
          for (int level = 0; level < 3; ++level) {
            QComboBox* c = address_[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)];
            if (watched == c->lineEdit()) leaveAddress(group, level);
          }
        if (watched == bankPicker_->lineEdit()) bankPickerLeft(true);
        if (watched == branchPicker_->lineEdit()) bankPickerLeft(false);
      }
    }
  } else if (event->type() == QEvent::FocusIn) {
    // This filter runs before the box handles the event itself, so selecting at once could be
    // undone by that handling. The timer lets it finish first. The box is the timer's context, so
    // the call is dropped if the box no longer exists.
    for (const auto& boxes : breaks_)
      for (QLineEdit* box : boxes)
        if (watched == box) QTimer::singleShot(0, box, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(watched, event);
}

void EmployeeWindow::nameLeft() {
  // The call arrives late, after the event loop has gone on, so the window may be closing or
  // hidden by now; the message would then have nothing to refer to. A blank name is reported but
  // not prevented.
  if (closing_ || !isVisible()) return;
  if (isBlankName(name_->text())) ctx_.dialogs.message(persTexts::kBlankName);
}

void EmployeeWindow::keyPressEvent(QKeyEvent* event) {
  // Enter in a box without a next control does nothing (no default button).
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// ---- Closing ------------------------------------------------------------------------

void EmployeeWindow::done(int result) {
  // The dialog's ways of closing lead here, and closing_ sees to it that the work is done once; a
  // further call goes straight to the base class. The question about characters comes before the
  // flag is set, so that a refusal leaves the window just as it was.
  if (!closing_) {
    // What was typed goes into meibo.dat as CP932: a character it lacks is
    // named first, and いいえ leaves the window open to change it.
    if (session_.dataChanged()) {
      QStringList typed;
      // The texts of the whole employee list are gathered, not just those of the record on show,
      // since earlier records may have been edited in the same session.
      for (const files::EmployeeRecord& e : ctx_.shared.employees.employees) typed << files::storedTexts(e);
      if (!ui::mayStoreUnheldCharacters(ctx_.dialogs, typed)) return;
    }
    // From here on eventFilter() and nameLeft() ignore boxes losing the focus, so closing does not
    // bring up the blank name message.
    closing_ = true;
    // A box being left as the window closes still learns what it holds.
    if (QWidget* f = focusWidget()) {
      for (int group = 0; group < 2; ++group)
        for (int level = 0; level < 3; ++level)
          if (f == address_[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)]->lineEdit())
            leaveAddress(group, level);
      if (f == accountType_ && accountType_->currentIndex() >= 0)
        session_.learnAccountType(accountType_->currentText());
    }
    // Written after the last box has been learned from; the other way round, its entry would be
    // missing from the lists.
    masters::EmployeeSession::ListWrites writes;
    {
      Hourglass wait;
      writes = session_.writeLists();
    }
    // Receives the outcome of the writes and runs outside the block above, so the hourglass is
    // gone should the session have something to say. The dialog itself ends only after this.
    session_.finish(writes);
  }
  QDialog::done(result);
}

}  // namespace kotori::masters::gui
