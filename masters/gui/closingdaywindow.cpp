/*
 * Joins the shared day-setting dialog to a ClosingDaysSession, with nothing placed in the frame
 * before the day box.
 */
#include "masters/gui/closingdaywindow.h"

#include "masters/ruletexts.h"

namespace kotori::masters {

ClosingDayWindow::ClosingDayWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : DaySettingWindow(QStringLiteral("frmSime"), ruletexts::kClosingDayCaption,
                       ruletexts::kWorkClosingDayFrame, parent),
      session_(shared, dialogs) {
  addDayBoxAndOk();
}

}  // namespace kotori::masters
