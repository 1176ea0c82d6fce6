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

#include <optional>

#include <cstdio>
#include <cstring>

namespace {

// What `kotori --help` prints.
const char* const kUsage =
    "使い方: kotori [--help | --version]\n"
    "  オプションなしで起動すると、ことり帳のウィンドウを開きます。\n"
    "  データフォルダ hnkotori は、環境変数 KOTORI_BASE の指すフォルダ（なければ設定のフォルダ、\n"
    "  それもなければホームフォルダ）に置かれます。\n"
    "  --help, -h  この使い方を表示して終わります\n"
    "  --version   版を表示して終わります\n";

// --help and --version answer on standard output and end the program
// before anything else runs: no window, no setting, no data folder is
// claimed or made. Nothing for any other command line.
std::optional<int> answerCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      const QByteArray line = (kotori::ui::kAppTitle + QLatin1Char(' ') + kotori::app::kProductVersion).toUtf8();
      std::printf("%s\n", line.constData());
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> rc = answerCommandLine(argc, argv)) return *rc;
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
  // The bank database's upgrade (an older file's indexes and record of
  // shared names) is made here, while this start holds its data folder;
  // the commands that only read never make it.
  kotori::masters::bankDatabase().open();

  kotori::files::SharedState shared = kotori::app::sharedStateFrom(*state);
  kotori::files::SystemClock clock;
  kotori::app::MainWindow window(shared, dialogs, clock);
  dialogs.setParent(&window);
  window.load(state->deptListNamed);
  splash.close();
  window.show();
  QApplication::setQuitOnLastWindowClosed(true);
  const int rc = QApplication::exec();
  kotori::masters::bankDatabase().close();
  return rc;
}
