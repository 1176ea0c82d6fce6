// kotori-bench-window KIND FOLDER: opens one window offscreen on the data
// folder FOLDER/hnkotori (its first department, on December 2026), shows it, paints
// it once and ends, for the whole-process figures of bench/window-ratio.sh.
// KIND menu (売れ筋メニュー), traffic (集客状況) or empty: an empty window,
// the floor of a window's start.
#include "analysis/gui/analysiswindow.h"
#include "files/deptlist.h"
#include "ui/qt/windowshow.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <cstdio>
#include <memory>

using namespace kotori;

namespace {

// Counts the window's paints.
class Paints : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // As in the program: every window is fitted into the screen's free room.
  ui::WindowShow::install();
  const QStringList args = app.arguments();
  const QString kind = args.value(1);
  if (args.size() != 3 || (kind != QLatin1String("menu") && kind != QLatin1String("traffic") &&
                           kind != QLatin1String("empty"))) {
    std::fputs("usage: kotori-bench-window menu|traffic|empty FOLDER\n", stderr);
    return 2;
  }
  files::SharedState shared;
  shared.folder = files::DataFolder(args[2]);
  if (!files::readDeptList(shared.folder, shared.depts).ok() || shared.depts.records.empty()) {
    std::fputs("kotori-bench-window: no department list\n", stderr);
    return 1;
  }
  shared.currentDept = 0;
  shared.today = QDate(2027, 1, 15);
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<QDialog> window;
  if (kind == QLatin1String("empty"))
    window = std::make_unique<QDialog>();
  else
    window = std::make_unique<analysis::AnalysisWindow>(
        kind == QLatin1String("menu") ? analysis::AnalysisKind::Menu : analysis::AnalysisKind::Traffic, shared, dialogs);
  // Painted once, as a user's first sight of it: the paint of the window's
  // first exposure, or one asked for where the platform gave none.
  Paints paints;
  window->installEventFilter(&paints);
  window->show();
  QApplication::processEvents();
  if (paints.count == 0) window->repaint();
  return dialogs.transcript().isEmpty() ? 0 : 1;
}
