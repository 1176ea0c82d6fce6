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

int main(int argc, char** argv) {
  kotori::files::ignoreFileSizeLimitSignal();
  kotori::ui::useJapaneseLocale();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ことり帳"));
  QApplication::setApplicationName(QStringLiteral("ことり帳"));
  kotori::ui::installQtTranslations();
  kotori::roster::gui::installEmployeeListOutputs();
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
  // The bank database's upgrade (an older file's indexes and record of
  // shared names) is made here, while this start holds its data folder;
  // the commands that only read never make it.
  kotori::masters::bankDatabase().open();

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
