/*
 * A modal pick list: it shows the lines it is given, remembers the row of the one clicked and
 * closes as accepted. Any other way of closing leaves the row at its starting value of -1.
 */
#include "masters/gui/searchresultswindow.h"
#include "ui/qt/enterkeys.h"

#include "ui/qt/uifonts.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kotori::masters::gui {

SearchResultsWindow::SearchResultsWindow(const QStringList& lines, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmkekka"));
  setWindowTitle(QStringLiteral("検索結果"));
  setModal(true);
  setFont(ui::gothicFont(9));
  auto* label = new QLabel(QStringLiteral("表示したい人の名前をクリックしてください。"), this);
  label->setObjectName(QStringLiteral("Label1"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  list_->addItems(lines);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(list_, 1);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Items stand in the order of the lines passed in and are not sorted, so the row is also the
    // index into the caller's list.
    chosen_ = list_->row(item);
    accept();
  });
  resize(360, 300);
  ui::noDefaultButton(this);
}

}  // namespace kotori::masters::gui
