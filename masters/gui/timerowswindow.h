#pragma once
// What the two older work-rule windows share: five rows of start and end
// boxes with their spinners and one number box each (or none), over a
// TimeRowsForm, with "ok" and "キャンセル".
#include "masters/timerows.h"
#include "ui/dialogs.h"

#include <QDialog>

#include <array>
#include <optional>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace kotori::ui {
class Stepper;
}

namespace kotori::masters {

class TimeRowsWindow : public QDialog {
  Q_OBJECT

 public:
  TimeRowsForm& form() { return form_; }
  QLineEdit* timeBox(TimeRowsForm::TimeBox box, int row) const { return time_[box][std::size_t(row)]; }
  ui::Stepper* timeSpinner(TimeRowsForm::TimeBox box, int row) const { return timeSpin_[box][std::size_t(row)]; }
  QLineEdit* numberBox(int k) const { return number_[std::size_t(k)]; }
  ui::Stepper* numberSpinner(int k) const { return numberSpin_[std::size_t(k)]; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  // timeCaptions: after the start hour, start minute, end hour and end
  // minute boxes.
  TimeRowsWindow(TimeRowsForm::Kind kind, const std::array<QString, 4>& timeCaptions, QWidget* parent);

  // The grid of the rows: row r of the window's rows is grid row r + 1
  // (grid row 0 is free for a heading), the time boxes take columns 0..11.
  QGridLayout* rowsGrid() const { return grid_; }
  // Puts number box k with its spinner into the grid.
  void addNumberBox(int k, int gridRow, int gridColumn, const QString& before, const QString& after);
  // Every box from the form.
  void refresh();
  // The layout under the rows (notes) and the buttons.
  void finish(const QStringList& notes);

  // ok: writes what the rows hold when it differs from the file. Nothing
  // when it went in (or nothing needed writing), else the message naming
  // what could not be written; ok then offers to close without saving.
  virtual std::optional<QString> save() = 0;
  // Where ok asks.
  virtual ui::Dialogs& dialogs() = 0;

  TimeRowsForm form_;

 private:
  std::array<std::array<QLineEdit*, TimeRowsForm::kRows>, 4> time_{};
  std::array<std::array<ui::Stepper*, TimeRowsForm::kRows>, 4> timeSpin_{};
  std::array<QLineEdit*, TimeRowsForm::kNumbers> number_{};
  std::array<ui::Stepper*, TimeRowsForm::kNumbers> numberSpin_{};
  QGridLayout* grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace kotori::masters
