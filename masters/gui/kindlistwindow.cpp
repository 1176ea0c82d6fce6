/*
 * Runs a dialog that edits one department's list of named kinds, each with a short abbreviation,
 * while a subclass supplies the storage and any further details through virtual hooks. The
 * ListEditor drives it: its view callbacks store the boxes into one item and show another. The
 * host holds the departments and the loaded list, and the panel carries the list widget and its
 * buttons. A subclass constructor adds its own controls and then calls finishBuilding; prepare
 * must return true before the window is shown.
 */
#include "masters/gui/kindlistwindow.h"
#include "ui/qt/enterkeys.h"

#include "files/textutil.h"
#include "ui/qt/listeditorpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::masters {

namespace {

// Gives the options as a single expression, which the constructor's initializer list needs.
ui::ListEditor::Options plainOptions(const QString& word) {
  ui::ListEditor::Options o;
  o.form = ui::ListEditor::Form::Plain;
  o.word = word;
  return o;
}

}  // namespace

// host_ is declared before editor_, so it is in place when the editor takes *host_ and is
// destroyed after the editor. The pure virtual hooks appear only inside lambdas: the subclass part
// does not exist yet, so none of them may be called while this constructor runs.
KindListWindow::KindListWindow(std::unique_ptr<DeptKindList> host, ui::Dialogs& dialogs, bool childMachine,
                               const QString& caption, const QString& word, const QString& instruction,
                               const QString& abbrevHint, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      host_(std::move(host)),
      childMachine_(childMachine),
      word_(word),
      editor_(std::make_unique<ui::ListEditor>(plainOptions(word), *host_, dialogs)),
      rename_(ui::renamePromptFor(this)) {
  setWindowTitle(caption);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  panel_ = new ui::ListEditorPanel(*editor_, *host_, this, QStringLiteral("Text3"), false);
  panel_->list->setMinimumSize(200, 240);
  panel_->onBack = [this] { reject(); };
  panel_->afterOperation = [this] {
    fillSymbols();
    refreshCaptions();
  };

  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(200);
  text4_ = new QLineEdit(this);
  text4_->setObjectName(QStringLiteral("Text4"));
  text4_->setMaxLength(2);
  text4_->setMaximumWidth(60);
  combo2_ = new QComboBox(this);
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->setToolTip(kindtexts::kSymbolTip);
  instruction_ = new QLabel(instruction, this);
  instruction_->setWordWrap(true);
  if (!abbrevHint.isEmpty()) {
    abbrevHint_ = new QLabel(abbrevHint, this);
    abbrevHint_->setWordWrap(true);
  }

  auto* deptRow = new QHBoxLayout;
  deptRow->addWidget(new QLabel(QStringLiteral("部署名"), this));
  deptRow->addWidget(combo1_);
  deptRow->addStretch();

  auto* left = new QVBoxLayout;
  left->addWidget(instruction_);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(panel_->list, 1);
  listRow->addLayout(panel_->movesColumn(false));
  left->addLayout(listRow, 1);
  panel_->addNameRows(left);

  // Left empty for the subclass, which reaches it through detailArea; whatever it adds stands
  // above the abbreviation row.
  details_ = new QVBoxLayout;
  auto* abbrev = new QVBoxLayout;
  if (abbrevHint_) abbrev->addWidget(abbrevHint_);
  auto* abbrevRow = new QHBoxLayout;
  abbrevRow->addWidget(new QLabel(QStringLiteral("表示略語"), this));
  abbrevRow->addWidget(text4_);
  abbrevRow->addSpacing(16);
  abbrevRow->addWidget(new QLabel(QStringLiteral("記号リスト"), this));
  abbrevRow->addWidget(combo2_);
  abbrevRow->addStretch();
  abbrev->addLayout(abbrevRow);

  auto* right = new QVBoxLayout;
  right->addLayout(details_);
  right->addLayout(abbrev);
  right->addStretch();

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 2);
  columns->addSpacing(12);
  columns->addLayout(right, 3);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(panel_->back);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(deptRow);
  layout->addLayout(columns, 1);
  layout->addLayout(bottom);

  // The callbacks in order: store the boxes into item i, show item i, refill the list, ask for a
  // new name. A negative i in the second means no item, so the box is emptied and abbrevOf, which
  // may index without a check, is not called; showDetails still gets the negative index and has to
  // cope with it.
  editor_->setView({
      [this](int i) {
        setAbbrev(i, text4_->text());
        storeDetails(i);
      },
      [this](int i) {
        text4_->setText(i >= 0 ? abbrevOf(i) : QString());
        showDetails(i);
        refreshCaptions();
      },
      [this] { panel_->refill(); },
      [this](int i) { return rename_(kindtexts::kRenameCaption, host_->nameAt(i)); },
  });

  connect(combo1_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int index) { chooseDepartment(index); });
  // Commas are taken out as they come in. For "A," the inner setText("A") calls this handler
  // again, and that second pass reports the edit, so the first one just returns. Text put in while
  // the editor is filling is not an edit.
  connect(text4_, &QLineEdit::textChanged, this, [this](const QString& t) {
    const QString clean = stripCommas(t);
    if (clean != t) {
      text4_->setText(clean);
      return;
    }
    if (!editor_->filling()) editor_->detailEdited();
  });
  // activated comes only from the user's choice, so refilling the symbols leaves the abbreviation
  // alone. Setting the text box lets its own handler report the edit.
  connect(combo2_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index >= 0) text4_->setText(combo2_->itemText(index));
  });
  ui::noDefaultButton(this);
}

KindListWindow::~KindListWindow() = default;

// Called at the end of the subclass constructor, so that the size takes in the controls it added.
void KindListWindow::finishBuilding() { adjustSize(); }

bool KindListWindow::filling() const { return editor_->filling(); }

void KindListWindow::fillSymbols() {
  const QSignalBlocker b(combo2_);
  combo2_->clear();
  combo2_->addItems(abbrevSymbols());
  combo2_->setCurrentIndex(0);
}

bool KindListWindow::prepare() {
  // Before open, so that a message shown there does not come up under the hourglass.
  QApplication::restoreOverrideCursor();
  combo1_->setEnabled(!childMachine_);
  if (!host_->open()) return false;
  fillSymbols();
  const int first = host_->firstDept();
  // Filling the box selects item 0 on the way; the flag stops chooseDepartment from switching to
  // that department before any list is loaded.
  fillingCombo_ = true;
  combo1_->clear();
  combo1_->addItems(host_->depts().names);
  combo1_->setCurrentIndex(first);
  fillingCombo_ = false;
  // Loaded directly, since the flag above kept chooseDepartment from doing it.
  host_->load(first);
  editor_->loaded(true);
  panel_->updateButtons();
  refreshCaptions();
  return true;
}

void KindListWindow::run() {
  if (!prepare()) return;
  exec();
}

// The load is handed to switchList rather than done here, so the editor can refuse while the old
// list is still in the host. On a refusal the box returns to the loaded department, with its
// signals blocked.
void KindListWindow::chooseDepartment(int index) {
  if (fillingCombo_ || index < 0) return;
  const int loaded = host_->loadedDept();
  if (index == loaded) return;
  if (!editor_->switchList([this, index] { host_->load(index); })) {
    const QSignalBlocker b(combo1_);
    combo1_->setCurrentIndex(loaded);
    return;
  }
  panel_->updateButtons();
  refreshCaptions();
}

// A refused askClose leaves the window open. Once closing is agreed, closing_ makes a further call
// return at once, so the question is not put twice.
void KindListWindow::reject() {
  if (closing_) return;
  if (!editor_->askClose()) return;
  closing_ = true;
  editor_->clearChanged();
  QDialog::reject();
}

// 従業形態設定.

EmploymentFormsWindow::EmploymentFormsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : KindListWindow(std::make_unique<EmploymentFormsList>(shared, dialogs), dialogs, shared.isChildMachine,
                     kindtexts::kFormsCaption, kindtexts::kFormWord,
                     QStringLiteral("新規で従業形態を登録する場合は従業形態名を下のテキストボックスに記入して"
                                    "挿入ボタンをクリックしてください。"),
                     QStringLiteral("左のリストの中の従業形態を選んで、シフト表などで表示する略語を下のテキストボックスに"
                                    "記入してください。下の記号リストのものも利用できます。"),
                     parent) {
  setObjectName(QStringLiteral("frmJK"));
  // A new form is selected as well as shown, so its abbreviation takes
  // typing at once.
  editor().setSelectInserted(true);
  finishBuilding();
}

// The cast holds because this class's constructor always passes an EmploymentFormsList as host.
// The index is not checked, so it must be that of an existing form; the same goes for setAbbrev.
QString EmploymentFormsWindow::abbrevOf(int index) const {
  return static_cast<const EmploymentFormsList&>(host()).list().forms[std::size_t(index)].abbrev;
}

void EmploymentFormsWindow::setAbbrev(int index, const QString& abbrev) {
  forms().list().forms[std::size_t(index)].abbrev = abbrev;
}

}  // namespace kotori::masters
