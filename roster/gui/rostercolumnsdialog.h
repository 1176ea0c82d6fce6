#pragma once
// 印刷項目の選択.
// The roster print's column choice: nine check boxes, 名前, 電話番号 and 住所
// ticked each time it opens, OK and キャンセル (also Esc and the close box).
// OK is taken with no box ticked too; the print then prints nothing.
//
//   if (auto columns = roster::gui::RosterColumnsDialog::ask(this)) ...
#include "roster/rosterprint.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QPushButton;

namespace kotori::roster::gui {

class RosterColumnsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RosterColumnsDialog(QWidget* parent = nullptr);

  // The boxes as they are ticked now.
  RosterColumnChoice choice() const;
  QCheckBox* box(int index) const { return boxes_[std::size_t(index)]; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // Shows the dialog modally: the ticked columns after OK, nothing after a
  // cancel.
  static std::optional<RosterColumnChoice> ask(QWidget* parent);

 private:
  std::array<QCheckBox*, kRosterPrintColumns> boxes_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace kotori::roster::gui
