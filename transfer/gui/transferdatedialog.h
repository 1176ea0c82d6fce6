#pragma once
// 振込み日の設定: the small modal dialog in which a transfer run picks the
// day the bank is to make the transfers. A month box and a day box with their
// spinners, the weekday, OK and キャンセル (also Esc). The boxes follow
// transfer::transferDateEntry: the year is never shown, it is the year in
// which the month and day next come from the payroll list's month, and every
// date is checked in that year.
#include "transfer/transferrun.h"

#include <QDialog>

#include <optional>

class QPushButton;

namespace kotori::ui {
class DateEntryWidget;
}

namespace kotori::transfer {

inline const QString kTransferDateCaption = QStringLiteral("振込み日の設定");

class TransferDateDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on presetMonth/presetDay (normally the list's month and the
  // department's pay day; a day the month does not have becomes its last).
  TransferDateDialog(int listYear, int listMonth, int presetMonth, int presetDay, QWidget* parent = nullptr);

  // The date shown, with its year; nullopt when it is no date.
  std::optional<TransferDate> date() const;

  ui::DateEntryWidget* dateEntry() const { return date_; }
  QPushButton* okButton() const { return command6_; }
  QPushButton* cancelButton() const { return command1_; }

 private:
  void refreshOk();

  ui::DateEntryWidget* date_ = nullptr;
  QPushButton* command6_ = nullptr;  // OK
  QPushButton* command1_ = nullptr;  // キャンセル
};

// Shows the dialog modally; the chosen date with its year, nullopt when the
// user cancelled (キャンセル, Esc or the close box).
std::optional<TransferDate> pickTransferDate(QWidget* parent, int listYear, int listMonth, int presetMonth,
                                             int presetDay);

}  // namespace kotori::transfer
