#include "roster/gui/rostercolumnsdialog.h"

#include "ui/qt/uifonts.h"
#include "ui/grid.h"
#include "ui/qt/enterkeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace kotori::roster::gui {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

struct Place {
  int left;
  int top;
};

// Check1(0) … Check1(8), in twips.
constexpr std::array<Place, kRosterPrintColumns> kBoxPlaces = {
    Place{900, 1080},  Place{900, 1700},  Place{900, 2320},  Place{900, 2940}, Place{3660, 1080},
    Place{3660, 1700}, Place{3660, 2320}, Place{3660, 2940}, Place{3660, 3510}};

}  // namespace

RosterColumnsDialog::RosterColumnsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmSentaku"));
  setWindowTitle(QStringLiteral("印刷項目の選択"));
  setModal(true);
  setFont(ui::gothicFont(9, true));
  setFixedSize(px(7050), px(4545));

  auto* label = new QLabel(QStringLiteral("印刷する項目にチェックを入れてください"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setGeometry(px(660), px(240), px(4635), px(375));

  const RosterColumnChoice ticked = defaultRosterColumns();
  for (int k = 0; k < kRosterPrintColumns; ++k) {
    auto* b = new QCheckBox(rosterPrintHeadings()[std::size_t(k)], this);
    b->setObjectName(QStringLiteral("Check1_%1").arg(k));
    b->setGeometry(px(kBoxPlaces[std::size_t(k)].left), px(kBoxPlaces[std::size_t(k)].top), px(1815), px(255) + 4);
    b->setChecked(ticked[std::size_t(k)]);
    boxes_[std::size_t(k)] = b;
  }

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setGeometry(px(4080), px(4020), px(1155), px(375));
  cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel_->setObjectName(QStringLiteral("Command2"));
  cancel_->setGeometry(px(5640), px(4020), px(1155), px(375));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  ui::noDefaultButton(this);
}

RosterColumnChoice RosterColumnsDialog::choice() const {
  RosterColumnChoice c{};
  for (int k = 0; k < kRosterPrintColumns; ++k) c[std::size_t(k)] = boxes_[std::size_t(k)]->isChecked();
  return c;
}

std::optional<RosterColumnChoice> RosterColumnsDialog::ask(QWidget* parent) {
  RosterColumnsDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

}  // namespace kotori::roster::gui
