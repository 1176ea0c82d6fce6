/*
 * Builds a modal row of seven buttons and reports which was pressed. A click stores the zero-based
 * index before accepting, so the caller reads the choice, not the dialog's result code.
 */
#include "transfer/gui/feepatterndialog.h"

#include "ui/qt/uifonts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::transfer {

FeePatternDialog::FeePatternDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelTes"));
  setWindowTitle(QStringLiteral("振り込み手数料"));
  // A small fixed window without control box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(ui::gothicFont(9));
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  for (int n = 0; n < 7; ++n) {
    auto* b = new QPushButton(QStringLiteral("パターン%1").arg(n + 1), this);
    b->setObjectName(QStringLiteral("Command2_%1").arg(n));
    // Without this, Enter could press a button and pick a pattern by accident.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, n] {
      chosen_ = n;
      accept();
    });
    buttons_[n] = b;
    row->addWidget(b);
  }
  outer->addLayout(row);
  cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel_->setObjectName(QStringLiteral("Command1"));
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects too
  outer->addWidget(cancel_, 0, Qt::AlignHCenter);
  setFixedSize(sizeHint());
}

// Takes the zero-based index, so 0 gives パターン1; outside 0 to 6 it returns null.
QPushButton* FeePatternDialog::patternButton(int n) const { return n >= 0 && n < 7 ? buttons_[n] : nullptr; }

std::optional<int> pickFeePattern(QWidget* parent) {
  FeePatternDialog d(parent);
  // The result can be ignored: chosen_ is set only by a pattern button, so cancelling leaves it
  // nullopt.
  d.exec();
  return d.chosen();
}

}  // namespace kotori::transfer
