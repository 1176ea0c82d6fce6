#pragma once
// 打刻の確認.
// The stamp confirmation: "<name> さんの <stamp> でよろしいですか？" with はい and
// いいえ. いいえ, Esc and the close button all decline.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kotori::clock {

class StampConfirmDialog : public QDialog {
  Q_OBJECT

 public:
  StampConfirmDialog(const QString& employeeName, const QString& stampCaption, QWidget* parent = nullptr);

  // Shows the dialog modally; true when はい was pressed.
  static bool ask(QWidget* parent, const QString& employeeName, const QString& stampCaption);

  QPushButton* yesButton() const { return yes_; }
  QPushButton* noButton() const { return no_; }

 private:
  QLabel* name_ = nullptr;
  QLabel* stamp_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
};

}  // namespace kotori::clock
