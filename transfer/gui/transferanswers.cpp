#include "transfer/gui/transferanswers.h"

#include "app/uifonts.h"
#include "files/textutil.h"
#include "transfer/gui/feepatterndialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace kotori::transfer {

// date dialog: wired at merge. A plain month and day choice until the
// transfer date dialog (振込み日の設定) takes its place; the year comes from
// transferDateYear and the day is kept within that month.
std::optional<TransferDate> pickRunTransferDate(QWidget* parent, int listYear, int listMonth, int presetMonth,
                                                int presetDay) {
  QDialog d(parent);
  d.setObjectName(QStringLiteral("jiset"));
  d.setWindowTitle(QStringLiteral("振込み日の設定"));
  d.setFont(app::gothicFont(9));
  auto* outer = new QVBoxLayout(&d);
  auto* row = new QHBoxLayout;
  auto* month = new QSpinBox(&d);
  month->setObjectName(QStringLiteral("txm"));
  month->setRange(1, 12);
  month->setValue(std::clamp(presetMonth, 1, 12));
  auto* day = new QSpinBox(&d);
  day->setObjectName(QStringLiteral("txd"));
  day->setRange(1, 31);
  auto lastDay = [&] {
    const int m = month->value();
    return daysInMonth(transferDateYear(listYear, listMonth, m, 1), m);
  };
  day->setValue(std::clamp(presetDay, 1, lastDay()));
  QObject::connect(month, &QSpinBox::valueChanged, &d, [&] { day->setValue(std::min(day->value(), lastDay())); });
  row->addWidget(month);
  row->addWidget(new QLabel(QStringLiteral("月"), &d));
  row->addWidget(day);
  row->addWidget(new QLabel(QStringLiteral("日"), &d));
  outer->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), &d);
  ok->setObjectName(QStringLiteral("Command6"));
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), &d);
  cancel->setObjectName(QStringLiteral("Command1"));
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  TransferDate date;
  date.month = month->value();
  date.year = transferDateYear(listYear, listMonth, date.month, day->value());
  date.day = std::min(day->value(), daysInMonth(date.year, date.month));
  return date;
}

std::optional<int> WindowTransferAnswers::pickFeePattern() { return transfer::pickFeePattern(parent_); }

std::optional<TransferDate> WindowTransferAnswers::pickDate(int listYear, int listMonth, int presetMonth, int presetDay) {
  return pickRunTransferDate(parent_, listYear, listMonth, presetMonth, presetDay);
}

}  // namespace kotori::transfer
