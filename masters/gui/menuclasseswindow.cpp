#include "masters/gui/frmmenub.h"

#include "masters/ruletexts.h"

namespace kotori::masters {

FrmMenuB::FrmMenuB(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : MenuListWindow(std::make_unique<MenuClassesHost>(shared, dialogs), menuClassesEditorOptions(), dialogs,
                     shared.isChildMachine, QStringLiteral("Combo1"), ruletexts::kMenuClassesCaption,
                     ruletexts::kMenuClassRenameCaption, ruletexts::kMenuClassesHint, parent) {
  setObjectName(QStringLiteral("frmMenuB"));
  finishBuilding();
}

}  // namespace kotori::masters
