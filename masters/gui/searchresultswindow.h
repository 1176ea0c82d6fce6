#pragma once
// frmkekka (検索結果): the lines the employee window's search found; a click
// on a line chooses that employee and closes the window.
#include <QDialog>
#include <QStringList>

class QListWidget;

namespace kotori::masters::gui {

class SearchResultsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SearchResultsWindow(const QStringList& lines, QWidget* parent = nullptr);
  // The line clicked, or -1 when the window was closed without a click.
  int chosenLine() const { return chosen_; }
  QListWidget* list() const { return list_; }

 private:
  QListWidget* list_ = nullptr;
  int chosen_ = -1;
};

}  // namespace kotori::masters::gui
