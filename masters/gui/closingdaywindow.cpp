#include "masters/gui/frmsime.h"

#include "masters/ruletexts.h"

namespace kotori::masters {

FrmSime::FrmSime(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : DaySettingWindow(QStringLiteral("frmSime"), ruletexts::kClosingDayCaption,
                       ruletexts::kWorkClosingDayFrame, parent),
      session_(shared, dialogs) {
  addDayBoxAndOk();
}

}  // namespace kotori::masters
