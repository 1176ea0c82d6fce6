#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "files/datafolder.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ことり帳"));
  QApplication::setApplicationName(QStringLiteral("ことり帳"));

  kotori::files::DataFolder folder(kotori::files::DataFolder::defaultBase());
  folder.ensureTree();

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("ことり帳"));
  auto* label = new QLabel(QStringLiteral("ことり帳\nデータフォルダ: %1").arg(folder.dataRoot()));
  label->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(label);
  window.resize(640, 400);
  window.show();
  return app.exec();
}
