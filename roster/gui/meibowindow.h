#pragma once
// The roster window (Meibo, "<部署>の名簿一覧"): the employees that the
// employee list holds, unsaved edits included, one row each, with the sorts
// 社員番号, 名前 (the reading) and 住所, the CSV file and the print. Each sort
// starts again from the stored order; nothing is written but the CSV file.
//
//   roster::gui::MeiboWindow w(shared, table, forms, dialogs, QDate::currentDate(), this);
//   w.exec();
#include "files/addresstree.h"
#include "files/employees.h"
#include "files/employmentforms.h"
#include "files/sharedstate.h"
#include "roster/roster.h"
#include "roster/rosterprint.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/print.h"
#include "ui/qt/qtprinter.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>


namespace kotori::ui::qt {
class GridWidget;
}

namespace kotori::roster::gui {

class MeiboWindow : public QDialog {
  Q_OBJECT

 public:
  // shared: the data folder (for Sitem.dat and the export's folder) and the
  // current department's name. today: the day whose hourly wage is shown.
  MeiboWindow(const files::SharedState& shared, const files::EmployeeTable& employees,
              const files::EmploymentFormList& forms, ui::Dialogs& dialogs, const QDate& today,
              QWidget* parent = nullptr);
  ~MeiboWindow() override;

  // The menu's commands, public for tests.
  void sortBy(RosterSort sort);  // 並べ替え
  void exportCsv();              // CSVファイル作成
  void print();                  // 印刷
  const std::vector<RosterRow>& rows() const { return rows_; }
  const ui::GridModel& gridModel() const { return grid_; }

  // The printer; null (the default) the system's.
  void setPrinter(ui::Printer* printer) { printer_.set(printer); }
  // How the columns are asked for; the default is the column dialog.
  using ColumnChooser = std::function<std::optional<RosterColumnChoice>(QWidget* parent)>;
  void setColumnChooser(ColumnChooser chooser) { chooser_ = std::move(chooser); }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void showRows(const std::vector<int>& order);  // Hyouji
  ui::Printer& printer() { return printer_.get(); }

  const files::SharedState& shared_;
  files::EmployeeTable employees_;  // the window's own copy
  RosterContext ctx_;
  files::AddressTree tree_;
  ui::Dialogs& dialogs_;
  std::vector<RosterRow> rows_;
  ui::PrinterChoice printer_{this};
  ColumnChooser chooser_;
  bool arrowShown_ = false;

  ui::GridModel grid_;
  ui::qt::GridWidget* grid1View_ = nullptr;
};

}  // namespace kotori::roster::gui
