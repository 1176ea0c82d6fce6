#include <QApplication>

#include "app/exchangefolderwindow.h"
#include "app/loginwindow.h"
#include "app/mainwindow.h"
#include "app/splashwindow.h"
#include "app/startup.h"
#include "files/writer.h"
#include "masters/bankdb.h"
#include "roster/gui/rosteroutputs.h"
#include "files/clock.h"
#include "ui/qt/qtdialogs.h"
#include "ui/qt/windowshow.h"

int main(int argc, char** argv) {
  kotori::files::ignoreFileSizeLimitSignal();
  kotori::ui::useJapaneseLocale();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ことり帳"));
  QApplication::setApplicationName(QStringLiteral("ことり帳"));
  kotori::ui::installQtTranslations();
  kotori::roster::gui::installEmployeeListOutputs();
  // Every window opens inside the screen's free room.
  kotori::ui::WindowShow::install();
  // Message boxes of the start come and go before the main window exists.
  QApplication::setQuitOnLastWindowClosed(false);

  kotori::app::SplashWindow splash;
  splash.showNow();

  kotori::ui::QtDialogs dialogs;
  kotori::app::QtLoginPrompt login;
  kotori::app::QtFolderPrompt folders;
  kotori::app::Startup startup(dialogs, login, folders);
  const auto state = startup.run();
  if (!state) return 0;

  kotori::files::SharedState shared = kotori::app::sharedStateFrom(*state);
  kotori::files::SystemClock clock;
  kotori::app::MainWindow window(shared, dialogs, clock);
  dialogs.setParent(&window);
  window.load();
  splash.close();
  window.show();
  QApplication::setQuitOnLastWindowClosed(true);
  const int rc = QApplication::exec();
  kotori::masters::bankDatabase().close();
  return rc;
}
