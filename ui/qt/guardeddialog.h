#pragma once
// A window that may refuse to close: 戻る, Esc and the close box all ask it
// first (the save question, handing state back to its opener). Once it has
// let itself go it stays gone, so a close box after a reject, or a reject
// while the close event runs, asks nothing twice.
#include <QDialog>

class QCloseEvent;

namespace kotori::ui {

class GuardedDialog : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

  void reject() override;  // Esc and 戻る close as the close box does

 protected:
  // False keeps the window open (the user chose キャンセル). Called at most
  // until it first answers true.
  virtual bool mayClose() = 0;
  // True once the window has agreed to close.
  bool closing() const { return closing_; }

  void closeEvent(QCloseEvent* event) override;

 private:
  bool agreeToClose();

  bool closing_ = false;
};

}  // namespace kotori::ui
