#include "roster/gui/meibowindow.h"

#include "roster/gui/rostercolumnsdialog.h"
#include "ui/exportflow.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"
#include "ui/qt/menubar.h"
#include "ui/qt/uifonts.h"
#include "ui/qt/qtprinter.h"
#include "ui/qt/windowparts.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kotori::roster::gui {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

MeiboWindow::MeiboWindow(const files::SharedState& shared, const files::EmployeeTable& employees,
                         const files::EmploymentFormList& forms, ui::Dialogs& dialogs, const QDate& today,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      shared_(shared),
      employees_(employees),
      dialogs_(dialogs),
      chooser_([](QWidget* p) { return RosterColumnsDialog::ask(p); }) {
  setObjectName(QStringLiteral("Meibo"));
  setModal(true);
  setFont(ui::gothicFont(9));

  // The address lists for the sort by address; a damaged file is named.
  if (const QString damaged = readSortAddresses(shared_.folder, tree_); !damaged.isEmpty())
    dialogs_.message(kAddressesDamaged.arg(QDir::toNativeSeparators(damaged)), {}, ui::Dialogs::Buttons::Ok,
                     ui::Dialogs::Icon::Warning);
  ctx_.deptName = shared_.currentDeptName();
  ctx_.forms = forms;
  ctx_.today = today;
  setWindowTitle(rosterCaption(ctx_.deptName));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  std::vector<ui::MenuEntry> menu = {
      {{}, {}, QStringLiteral("印刷"), QStringLiteral("print"), [this] { print(); }},
      {{}, {}, QStringLiteral("CSVファイル作成"), QStringLiteral("mnucsv"), [this] { exportCsv(); }}};
  const std::array<std::pair<QString, RosterSort>, 3> sorts = {
      std::pair{QStringLiteral("社員番号"), RosterSort::ByNumber}, std::pair{QStringLiteral("名前"), RosterSort::ByReading},
      std::pair{QStringLiteral("住所"), RosterSort::ByAddress}};
  for (int i = 0; i < 3; ++i) {
    const RosterSort sort = sorts[std::size_t(i)].second;
    menu.push_back({QStringLiteral("並べ替え"), QStringLiteral("mnukae"), sorts[std::size_t(i)].first,
                    QStringLiteral("mnukaeitem_%1").arg(i), [this, sort] { sortBy(sort); }});
  }
  menu.push_back({{}, {}, QStringLiteral("終了"), QStringLiteral("mnuend"), [this] { close(); }});
  ui::addMenuBar(this, outer, menu);

  auto* body = new QWidget(this);
  outer->addWidget(body);
  grid1View_ = new ui::qt::GridWidget(body);
  grid1View_->setObjectName(QStringLiteral("Grid1"));
  grid1View_->setModel(&grid_);
  grid1View_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid1View_->setShowCurrentCell(false);  // the grid only shows the list
  ui::noDefaultButton(this);
  resize(px(11895), px(8010));

  showRows(rosterOrder(employees_, RosterSort::Stored, tree_));
}

MeiboWindow::~MeiboWindow() {
  if (arrowShown_) QGuiApplication::restoreOverrideCursor();
}

void MeiboWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The window is up: the normal pointer over the opener's hourglass, for
  // as long as the window is shown.
  if (!arrowShown_) {
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    arrowShown_ = true;
  }
}

void MeiboWindow::hideEvent(QHideEvent* e) {
  if (arrowShown_) {
    QGuiApplication::restoreOverrideCursor();
    arrowShown_ = false;
  }
  QDialog::hideEvent(e);
}

void MeiboWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The grid takes the inner width and the inner height less 900 twips.
  QWidget* body = grid1View_->parentWidget();
  grid1View_->setGeometry(0, 0, body->width(), std::max(0, body->height() - px(900)));
}

void MeiboWindow::showRows(const std::vector<int>& order) {
  grid1View_->hide();
  rows_ = rosterRows(employees_, order, ctx_);
  fillRosterGrid(grid_, rows_);
  grid1View_->show();
}

void MeiboWindow::sortBy(RosterSort sort) {
  ui::WaitCursor wait;
  showRows(rosterOrder(employees_, sort, tree_));
}

void MeiboWindow::exportCsv() {
  ui::exportCsv(dialogs_, ui::exportStartFolder(shared_.folder.base()), rosterCsv(ctx_.deptName, rows_));
}

void MeiboWindow::print() {
  const std::optional<RosterColumnChoice> columns = chooser_(this);
  if (!columns) return;
  printRoster(dialogs_, printer(), ctx_.deptName, rows_, *columns);
}

}  // namespace kotori::roster::gui
