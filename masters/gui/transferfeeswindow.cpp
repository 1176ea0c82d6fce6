/*
 * Shows the transfer fee table as one page per pattern and passes each typed text on to editor_,
 * which holds the values and does the saving. build() creates the boxes once, and prepare() opens
 * the editor and fills them, so it must come before the window is shown; run() does both in that
 * order. The tab bar and the page stack are separate widgets kept together by showPattern(). Both
 * the boxes and their object names use one running row number across all patterns.
 */
#include "masters/gui/transferfeeswindow.h"
#include "ui/closeunsaved.h"

#include "masters/gui/rulewidgets.h"
#include "ui/launcher.h"
#include "ui/qt/enterkeys.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace kotori::masters {

namespace {

constexpr int kAmountWidth = 90;
constexpr int kFeeWidth = 70;

}  // namespace

TransferFeesWindow::TransferFeesWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), editor_(shared, dialogs) {
  build();
  ui::noDefaultButton(this);
}

// The rows of all patterns lie in one array: with five brackets, pattern 2, bracket 3 is row 2 * 5
// + 3 = 13. FeeBox counts from 1, hence the - 1. Pattern and bracket outside the table give null;
// which is not checked.
QLineEdit* TransferFeesWindow::box(int pattern, int bracket, FeeBox which) const {
  if (pattern < 0 || pattern >= files::kFeePatterns || bracket < 0 || bracket >= files::kFeeBrackets) return nullptr;
  return boxes_[static_cast<std::size_t>(pattern * files::kFeeBrackets + bracket)]
               [static_cast<std::size_t>(which) - 1];
}

void TransferFeesWindow::build() {
  setObjectName(QStringLiteral("frmTesuu"));
  setWindowTitle(feeTexts::kCaption);
  rulewidgets::withCloseBox(this);

  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabStrip1"));
  tabs_->setExpanding(false);
  pages_ = new QStackedWidget(this);
  for (int p = 0; p < files::kFeePatterns; ++p) {
    tabs_->addTab(feeTexts::patternCaption(p));
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("Picture1_%1").arg(p));
    auto* rows = new QVBoxLayout(page);
    rows->setSpacing(4);
    auto* header = new QHBoxLayout;
    // Each heading is as wide as the box and unit label below it plus 4 for the gap: 90 + 46 + 4 =
    // 140 for the amount, 70 + 16 + 4 = 90 for a fee.
    const std::pair<const QString*, int> heads[] = {{&feeTexts::kAmountHeader, kAmountWidth + 50},
                                                    {&feeTexts::kSameBranchHeader, kFeeWidth + 20},
                                                    {&feeTexts::kOtherBranchHeader, kFeeWidth + 20},
                                                    {&feeTexts::kOtherBankHeader, kFeeWidth + 20}};
    for (const auto& [text, width] : heads) {
      auto* l = new QLabel(*text, page);
      l->setFixedWidth(width);
      l->setAlignment(Qt::AlignCenter);
      header->addWidget(l);
    }
    header->addStretch();
    rows->addLayout(header);
    for (int b = 0; b < files::kFeeBrackets; ++b) {
      const int k = p * files::kFeeBrackets + b;
      auto* frame = new QFrame(page);
      frame->setFrameShape(QFrame::StyledPanel);
      auto* line = new QHBoxLayout(frame);
      line->setContentsMargins(6, 3, 6, 3);
      for (int c = 1; c <= 4; ++c) {
        auto* e = rulewidgets::numberBox(frame, QStringLiteral("Text%1_%2").arg(c).arg(k), c == 1 ? kAmountWidth : kFeeWidth);
        boxes_[static_cast<std::size_t>(k)][static_cast<std::size_t>(c - 1)] = e;
        // Only the amount column changes its caption: kFrom in the last row, kBelow in the rows
        // above it. The fee columns carry kYen throughout.
        const QString unit = c > 1 ? feeTexts::kYen : (b < files::kFeeBrackets - 1 ? feeTexts::kBelow : feeTexts::kFrom);
        auto* l = new QLabel(unit, frame);
        l->setFixedWidth(c == 1 ? 46 : 16);
        line->addWidget(e);
        line->addWidget(l);
        // textEdited leaves out setText, so filling the boxes in prepare() is not taken for
        // typing. Nothing is written back to the box here.
        connect(e, &QLineEdit::textEdited, this,
                [this, p, b, c](const QString& s) { editor_.setText(p, b, static_cast<FeeBox>(c), s); });
      }
      line->addStretch();
      rows->addWidget(frame);
    }
    rows->addStretch();
    pages_->addWidget(page);
  }
  layout->addWidget(tabs_);
  layout->addWidget(pages_);

  auto* note = new QLabel(feeTexts::kNote, this);
  note->setObjectName(QStringLiteral("Label1"));
  note->setWordWrap(true);
  layout->addWidget(note);

  command1_ = new QPushButton(QStringLiteral("OK"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setMinimumWidth(90);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command1_);
  layout->addLayout(buttons);

  // Connected after the tabs and pages exist, so the change of current tab while they were added
  // does not reach showPattern().
  connect(tabs_, &QTabBar::currentChanged, this, &TransferFeesWindow::showPattern);
  // A failed save with a failure text offers to close without saving. One with an empty text asks
  // nothing here and leaves the window open.
  connect(command1_, &QPushButton::clicked, this, [this] {
    if (editor_.save()) accept();
    else if (!editor_.failure().isEmpty() && ui::closeWithoutSaving(dialogs_, editor_.failure())) reject();
  });
  setMinimumWidth(640);  // the seven tabs side by side
}

void TransferFeesWindow::showPattern(int pattern) {
  // QTabBar reports -1 when it has no current tab; such an index leaves the page as it is.
  if (pattern >= 0 && pattern < pages_->count()) pages_->setCurrentIndex(pattern);
}

bool TransferFeesWindow::prepare() {
  // Removes one override cursor, if one is set, before the message, so the user does not answer it
  // under that cursor. The normal path does the same at its end.
  if (shared_.isChildMachine) {
    QApplication::restoreOverrideCursor();
    dialogs_.message(ui::childRefusalMessage());
    return false;
  }
  editor_.open();
  // k is split back into pattern and bracket, the reverse of box(): 13 / 5 = 2 and 13 % 5 = 3. The
  // editor must be open by now, as the texts come from it.
  for (int k = 0; k < TransferFeeEditor::kBoxes; ++k)
    for (int c = 1; c <= 4; ++c)
      rulewidgets::setQuietly(boxes_[static_cast<std::size_t>(k)][static_cast<std::size_t>(c - 1)],
                              editor_.text(k / files::kFeeBrackets, k % files::kFeeBrackets, static_cast<FeeBox>(c)));
  // If tab 0 is already current, no signal is sent, so the page is also set directly.
  tabs_->setCurrentIndex(0);
  showPattern(0);
  QApplication::restoreOverrideCursor();
  return true;
}

// True means only that the window was shown, not that anything was saved.
bool TransferFeesWindow::run() {
  if (!prepare()) return false;
  exec();
  return true;
}

}  // namespace kotori::masters
