/*
 * Builds the shared controls as children of the window and wires their signals to the ListEditor.
 * Picked rows and the buttons that edit the list go through run, which performs the operation,
 * recomputes the enabled states and then tells the window through afterOperation. refill copies
 * the host's names into the list; refilling_ and the editor's filling() keep selection changes
 * made by the program from being taken for the user's.
 */
#include "ui/qt/listeditorpanel.h"

#include "files/textutil.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kotori::ui {

namespace {

// The list box of a list window: only a click or a key that moves the
// current line picks an entry. Qt makes the first line current when the list
// takes the focus (Tab); that is no choice of the user's.
class PickList : public QListWidget {
 public:
  using QListWidget::QListWidget;
  std::function<void(int)> picked;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The base class moves the current row, so comparing before and after tells a real move from a
    // key that changed nothing, such as Up on the first row.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0 && picked) picked(currentRow());
  }
};

}  // namespace

TurnedCaptionButton::TurnedCaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(parent), caption_(caption) {
  // The button's own text stays empty because the caption is painted by hand, so assistive tools
  // need the name from here.
  setAccessibleName(caption);
}

QSize TurnedCaptionButton::sizeHint() const {
  const QSize s = fontMetrics().size(Qt::TextSingleLine, caption_);
  // Height and width trade places because the text is drawn turned: a caption 30 wide and 20 high
  // asks for 36 by 42.
  return {std::max(32, s.height() + 16), std::max(28, s.width() + 12)};
}

void TurnedCaptionButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  p.drawControl(QStyle::CE_PushButtonBevel, option);
  // With the origin at the centre and a turn of -90 degrees, the text runs up the button, so the
  // rectangle takes height() as its width. A button 36 wide and 40 high gives (-20, -18, 40, 36).
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(-90);
  const QRect r(-height() / 2, -width() / 2, height(), width());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.drawText(r, Qt::AlignCenter, caption_);
}

// The editor and the host are held by reference and must outlive the panel, which the window owns
// as its QObject parent.
ListEditorPanel::ListEditorPanel(ListEditor& editor, ListEditorHost& host, QWidget* window, const QString& nameBoxName,
                                 bool withSaveButton)
    : QObject(window), editor_(editor), host_(host) {
  namespace t = listtexts;
  auto* pickList = new PickList(window);
  list = pickList;
  list->setObjectName(QStringLiteral("List1"));
  list->setSelectionMode(QAbstractItemView::SingleSelection);

  nameBox = new QLineEdit(window);
  nameBox->setObjectName(nameBoxName);
  nameBox->setToolTip(t::kNameBoxTip);

  const QString captions[] = {t::kInsert, t::kDelete, t::kRename};
  const QString tips[] = {t::kInsertTip, t::kDeleteTip, t::kRenameTip};
  QPushButton* named[3];
  for (int i = 0; i < 3; ++i) {
    named[i] = new QPushButton(captions[i], window);
    named[i]->setObjectName(QStringLiteral("cmdname_%1").arg(i));
    named[i]->setToolTip(tips[i]);
  }
  insert = named[0];
  remove = named[1];
  rename = named[2];

  moves[0] = new QPushButton(QStringLiteral("∧"), window);
  moves[1] = new QPushButton(QStringLiteral("∨"), window);
  moves[2] = new TurnedCaptionButton(QStringLiteral("≫"), window);
  moves[3] = new TurnedCaptionButton(QStringLiteral("≪"), window);
  const QString moveTips[] = {t::kUpTip, t::kDownTip, t::kTopTip, t::kBottomTip};
  for (int i = 0; i < 4; ++i) {
    moves[std::size_t(i)]->setObjectName(QStringLiteral("Command4_%1").arg(i));
    moves[std::size_t(i)]->setToolTip(moveTips[i]);
    moves[std::size_t(i)]->setFixedWidth(36);
  }
  if (withSaveButton) {
    save = new QPushButton(t::kSave, window);
    save->setObjectName(QStringLiteral("Command5"));
    save->setToolTip(t::kSaveTip);
  }
  back = new QPushButton(t::kBack, window);
  back->setObjectName(QStringLiteral("Command6"));

  connect(nameBox, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QString clean = commasAtInsert ? text : stripCommas(text);
    if (clean != text) {
      // The cursor is read before setText, which moves it to the end and also raises textChanged
      // again, running this handler nested. If one character of three is dropped, a cursor at 3
      // goes back to 2.
      const int cursor = nameBox->cursorPosition() - int(text.size() - clean.size());
      nameBox->setText(clean);
      nameBox->setCursorPosition(std::max(0, cursor));
    }
    updateButtons();
  });
  connect(nameBox, &QLineEdit::returnPressed, this, [this] {
    if (insert->isEnabled()) insert->click();
  });
  connect(insert, &QPushButton::clicked, this, [this] {
    run([this] {
      QString name = nameBox->text();
      if (commasAtInsert) {
        name.remove(QLatin1Char(','));
        if (name != nameBox->text()) nameBox->setText(name);
      }
      // When insert returns false the name stays in the box.
      if (editor_.insert(name)) nameBox->clear();
    });
  });
  connect(remove, &QPushButton::clicked, this, [this] { run([this] { editor_.remove(); }); });
  connect(rename, &QPushButton::clicked, this, [this] { run([this] { editor_.rename(); }); });
  const ListEditor::Move kinds[] = {ListEditor::Move::Up, ListEditor::Move::Down, ListEditor::Move::Top,
                                    ListEditor::Move::Bottom};
  for (int i = 0; i < 4; ++i) {
    const ListEditor::Move m = kinds[i];
    connect(moves[std::size_t(i)], &QPushButton::clicked, this, [this, m] { run([this, m] { editor_.move(m); }); });
  }
  auto clicked = [this](int row) {
    // Shared by the keyboard and mouse paths. Rows that become current while the list is being
    // filled are not picks.
    if (refilling_ || editor_.filling() || row < 0) return;
    run([this, row] { editor_.click(row); });
  };
  pickList->picked = clicked;
  // A Ctrl+click on the selected entry clears the selection: that click
  // picks nothing.
  connect(list, &QListWidget::itemClicked, this, [this, clicked](QListWidgetItem* item) {
    if (item->isSelected()) clicked(list->row(item));
  });
  connect(list, &QListWidget::itemSelectionChanged, this, [this] {
    // Only a selection that has become empty outside a refill matters here. If the editor accepts
    // the clearing, the buttons follow; otherwise its selected row is put back with the list's
    // signals blocked, so that the repair is not reported as another change.
    if (refilling_ || editor_.filling() || !list->selectedItems().isEmpty()) return;
    if (editor_.selectionCleared()) {
      updateButtons();
      return;
    }
    const QSignalBlocker b(list);
    list->setCurrentRow(editor_.selected());
  });
  if (save)
    connect(save, &QPushButton::clicked, this, [this] {
      if (onSave) onSave();
      updateButtons();
    });
  connect(back, &QPushButton::clicked, this, [this] {
    if (onBack) onBack();
  });
  updateButtons();
}

// The order matters: the buttons are recomputed from the editor's state after op, and
// afterOperation sees both settled. The list's rows are not rebuilt here; that takes a call to
// refill.
void ListEditorPanel::run(const std::function<void()>& op) {
  op();
  updateButtons();
  if (afterOperation) afterOperation();
}

void ListEditorPanel::refill() {
  // Clearing the list and setting the current row both raise selection signals, which would reach
  // the editor as picks or clearings without this flag.
  refilling_ = true;
  list->clear();
  for (int i = 0; i < host_.count(); ++i) list->addItem(host_.nameAt(i));
  const int sel = editor_.selected();
  // A selection outside the list leaves no current row: with three names, selected() must be 0 to
  // 2.
  if (sel >= 0 && sel < list->count())
    list->setCurrentRow(sel);
  else
    list->setCurrentRow(-1);
  refilling_ = false;
}

void ListEditorPanel::updateButtons() {
  insert->setEnabled(ListEditor::insertEnabled(nameBox->text()));
  const bool row = editor_.rowButtonsEnabled();
  remove->setEnabled(row);
  rename->setEnabled(row);
  for (QPushButton* b : moves) b->setEnabled(row);
}

// The returned layout has no parent yet, so the caller must add it to one of the window's layouts.
QVBoxLayout* ListEditorPanel::movesColumn(bool centred) const {
  auto* column = new QVBoxLayout;
  if (centred) column->addStretch();
  for (QPushButton* b : moves) column->addWidget(b);
  column->addStretch();
  return column;
}

void ListEditorPanel::addNameRows(QVBoxLayout* column) const {
  column->addWidget(nameBox);
  auto* named = new QHBoxLayout;
  named->addWidget(insert);
  named->addWidget(remove);
  named->addWidget(rename);
  column->addLayout(named);
}

}  // namespace kotori::ui
