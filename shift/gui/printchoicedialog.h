#pragma once
// 印刷方法の選択: what the schedule window's 印刷 prints (the chart, the
// hourly head-count table or both), with the chart's two options, and
// 印刷範囲の選択, the half (前半 / 後半) asked when the half-period option
// is on. The choices themselves and their rules are shift::PrintChoice and
// PrintChoiceDialogState (shift/scheduleprints.h); these are their windows.
//
//   shift::PrintChoice& choice = shift::sessionPrintChoice();
//   shift::PrintChoiceDialog d(choice, shift::halfPeriodTooltips(period), parent);
//   if (d.exec() == QDialog::Accepted) ... print by choice.method ...
//
// The boxes change the choice as they are clicked, so a tick stays also
// when the dialog is then cancelled.
#include "shift/scheduleprints.h"

#include <QDialog>

#include <functional>
#include <utility>

class QCheckBox;
class QPushButton;

namespace kotori::shift {

// The print method and the half last for the whole run of the program
// (times and halfPeriod are the install settings' and are copied in and out
// by the schedule window).
PrintChoice& sessionPrintChoice();

class HalfPeriodDialog : public QDialog {
  Q_OBJECT
 public:
  // tooltips: the days of the first and of the second half.
  HalfPeriodDialog(const std::pair<QString, QString>& tooltips, QWidget* parent = nullptr);

  QPushButton* firstButton() const { return first_; }
  QPushButton* secondButton() const { return second_; }
  // Valid after exec(): 後半 was pressed.
  bool secondHalf() const { return secondPressed_; }

 public slots:
  void reject() override;  // Esc does nothing: only the two buttons close it

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void choose(bool second);

  QPushButton* first_ = nullptr;
  QPushButton* second_ = nullptr;
  bool secondPressed_ = false;
  bool chosen_ = false;
};

class PrintChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  PrintChoiceDialog(PrintChoice& choice, std::pair<QString, QString> halfTooltips, QWidget* parent = nullptr);

  QPushButton* methodButton(PrintMethod m) const { return methods_[int(m)]; }
  QPushButton* cancelButton() const { return cancel_; }
  QCheckBox* timesBox() const { return check1_; }
  QCheckBox* halfPeriodBox() const { return check2_; }
  // How 印刷範囲の選択 is run; the default is its exec(). Tests answer it.
  void setModalRunner(std::function<void(QDialog&)> runner) { runModal_ = std::move(runner); }

 private:
  void choose(PrintMethod m);
  void showBoxes();

  PrintChoice& choice_;
  PrintChoiceDialogState state_;
  std::pair<QString, QString> halfTooltips_;
  QPushButton* methods_[3] = {};
  QPushButton* cancel_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  std::function<void(QDialog&)> runModal_;
};

}  // namespace kotori::shift
