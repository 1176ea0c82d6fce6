/*
 * Walks the table once in order, making a menu when its caption is first met and reusing it for
 * later entries, whose menuName is then not read. Each action keeps its own copy of run, which
 * must not be empty.
 */
#include "ui/qt/menubar.h"

#include <QBoxLayout>
#include <QMap>
#include <QMenuBar>

namespace kotori::ui {

QMenuBar* addMenuBar(QWidget* window, QBoxLayout* layout, const std::vector<MenuEntry>& entries) {
  auto* bar = new QMenuBar(window);
  bar->setObjectName(QStringLiteral("menu"));
  layout->setMenuBar(bar);
  QMap<QString, QMenu*> menus;
  for (const MenuEntry& e : entries) {
    QAction* a = nullptr;
    if (e.menu.isEmpty()) {
      a = bar->addAction(e.caption);
    } else {
      QMenu*& m = menus[e.menu];
      if (!m) {
        m = bar->addMenu(e.menu);
        m->setObjectName(e.menuName);
      }
      a = m->addAction(e.caption);
    }
    a->setObjectName(e.name);
    QObject::connect(a, &QAction::triggered, window, [run = e.run] { run(); });
  }
  return bar;
}

}  // namespace kotori::ui
