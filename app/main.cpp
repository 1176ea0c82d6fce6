#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "app/frmds.h"
#include "app/frmlogin.h"
#include "app/frmsplash.h"
#include "app/startup.h"
#include "masters/bankdb.h"
#include "ui/qt/qtdialogs.h"

namespace {

// Stands in for the main window until the time clock arrives: shows where
// the program works and in which mode.
class PlaceholderMainWindow : public QMainWindow {
 public:
  explicit PlaceholderMainWindow(const kotori::app::StartState& s) {
    setWindowTitle(kotori::ui::kAppTitle);
    QStringList lines;
    lines << kotori::ui::kAppTitle;
    lines << QStringLiteral("データフォルダ: %1").arg(s.folder.dataRoot());
    lines << (s.childMachine ? QStringLiteral("子機") : QStringLiteral("親機"));
    if (s.childMachine && s.depts.contains(s.currentDeptIndex))
      lines << QStringLiteral("部署: %1").arg(s.depts.names.value(s.currentDeptIndex));
    if (s.timeClockOnly) lines << QStringLiteral("タイムカード機能だけが使用できます");
    lines << s.today.toString(QStringLiteral("yyyy年M月d日"));
    auto* label = new QLabel(lines.join(QLatin1Char('\n')));
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(640, 400);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ことり帳"));
  QApplication::setApplicationName(QStringLiteral("ことり帳"));
  // Message boxes of the start come and go before the main window exists.
  QApplication::setQuitOnLastWindowClosed(false);

  kotori::app::frmSplash splash;
  splash.showNow();

  kotori::ui::QtDialogs dialogs;
  kotori::app::QtLoginPrompt login;
  kotori::app::QtFolderPrompt folders;
  kotori::app::Startup startup(dialogs, login, folders);
  const auto state = startup.run();
  if (!state) return 0;

  PlaceholderMainWindow window(*state);
  splash.close();
  window.show();
  QApplication::setQuitOnLastWindowClosed(true);
  const int rc = QApplication::exec();
  kotori::masters::bankDatabase().close();
  return rc;
}
