#pragma once
// 詳細: the customer slips of the day the daily report shows, one grid row
// per party with its guests, times, settled amount and payment kind, and a
// panel with the menu lines of one slip. The daily report's button
// 詳細情報入力 opens it modally; every edit goes straight into the day's
// record, so the window has no save of its own and closes with its close box.
//
// Everything it decides lives in daily::SlipSession; the window lays the
// editors over the clicked cells and passes the typing on.
//
//   kotori::daily::CustomerSlipsWindow w(day, classes, items, dialogs, 2007, 6, 7, parent);
//   w.exec();
//   w.session().slipsChanged();
#include "daily/slipsession.h"
#include "ui/print.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::daily {

class CustomerSlipsWindow : public QDialog {
  Q_OBJECT

 public:
  CustomerSlipsWindow(files::DailyReportDay& day, const files::MenuClassList& classes, const files::MenuItemList& items,
             ui::Dialogs& dialogs, int year, int month, int dayOfMonth, QWidget* parent = nullptr);
  ~CustomerSlipsWindow() override;

  SlipSession& session() { return session_; }
  // Where 詳細日報の印刷 prints, and the store its heading names.
  void setPrinting(ui::Printer* printer, const QString& store) {
    printer_ = printer;
    store_ = store;
  }

  // Controls by their names.
  ui::qt::GridWidget* slipGrid() const { return grid1_; }
  QLineEdit* cellEditor() const { return text4_; }
  QComboBox* paymentList() const { return combo2_; }
  QFrame* menuPanel() const { return picture1_; }
  QLabel* panelTitle() const { return label1_; }
  QComboBox* filterList() const { return combo1_; }
  ui::qt::GridWidget* menuGrid() const { return grid2_; }
  QLineEdit* quantityEditor() const { return text1_; }
  QCheckBox* applyBox() const { return check1_; }
  QPushButton* deleteButton() const { return command1_; }
  QPushButton* printButton() const { return command2_; }

  // A click on a cell of the slip grid or of the menu grid.
  void clickSlipCell(int row, int col);
  void clickMenuCell(int row, int col);

 public slots:
  // 詳細日報の印刷: the detailed report of the day's slips.
  void printDetails();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void build();
  void opened(SlipSession::Opens what);
  void hideEditors();   // the cell editor, the panel and the payment list
  void showPanel();
  void deleteSlip();

  SlipSession session_;
  ui::qt::GridWidget* grid1_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QFrame* picture1_ = nullptr;
  QLabel* label1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  ui::qt::GridWidget* grid2_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  bool filling_ = false;
  ui::Printer* printer_ = nullptr;
  QString store_;
};

}  // namespace kotori::daily
