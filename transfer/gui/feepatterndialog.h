#pragma once
// 振り込み手数料 (frmSelTes): the fee pattern of a transfer run. Seven buttons
// パターン1 .. パターン7 in one row and キャンセル (also Esc) below them.
#include <QDialog>

#include <optional>

class QPushButton;

namespace kotori::transfer {

class FeePatternDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FeePatternDialog(QWidget* parent = nullptr);

  // The pattern 0..6 chosen; nullopt while none is (cancelled).
  std::optional<int> chosen() const { return chosen_; }
  QPushButton* patternButton(int n) const;  // Command2(n)
  QPushButton* cancelButton() const { return cancel_; }

 private:
  std::optional<int> chosen_;
  QPushButton* buttons_[7] = {};
  QPushButton* cancel_ = nullptr;
};

// Shows the dialog modally; the pattern, or nullopt when cancelled.
std::optional<int> pickFeePattern(QWidget* parent);

}  // namespace kotori::transfer
