#pragma once
// The stamp history panel of the timecard window: a dark blue panel laid
// over the day grid with the logged stamps of the employee shown (Grid2),
// "←このデータを移行する" and "非表示". The window fills it from
// pay::StampHistory each time it shows an employee; the panel stays shown or
// hidden as the user leaves it.
#include "pay/stamphistory.h"

#include <QFrame>

class QPushButton;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::pay {

class StampHistoryPanel : public QFrame {
  Q_OBJECT

 public:
  explicit StampHistoryPanel(QWidget* parent = nullptr);

  void fill(const StampHistory& history);

  ui::qt::GridWidget* grid() const { return grid_; }
  QPushButton* copyButton() const { return copy_; }
  QPushButton* hideButton() const { return hide_; }

 signals:
  void copyRequested();

 private:
  ui::qt::GridWidget* grid_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* hide_ = nullptr;
};

}  // namespace kotori::pay
