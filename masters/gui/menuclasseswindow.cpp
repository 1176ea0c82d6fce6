/*
 * Supplies the host, options, object names and texts for the menu class list and leaves all
 * behaviour to MenuListWindow; with no detail controls to add, the constructor can call
 * finishBuilding at once.
 */
#include "masters/gui/menuclasseswindow.h"

#include "masters/ruletexts.h"

namespace kotori::masters {

MenuClassesWindow::MenuClassesWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : MenuListWindow(std::make_unique<MenuClassesHost>(shared, dialogs), menuClassesEditorOptions(), dialogs,
                     shared.isChildMachine, QStringLiteral("Combo1"), ruletexts::kMenuClassesCaption,
                     ruletexts::kMenuClassRenameCaption, ruletexts::kMenuClassesHint, parent) {
  setObjectName(QStringLiteral("frmMenuB"));
  finishBuilding();
}

}  // namespace kotori::masters
