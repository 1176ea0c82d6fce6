/*
 * Edits the time bands and premium percentages of the jikan.dat in the data root, on the row form
 * of TimeRowsWindow. The constructor reads the file into settings_ and fills the form from it;
 * save lays the form over settings_ and writes only when something differs.
 */
#include "masters/gui/legacypremiumwindow.h"

#include "masters/ruletexts.h"

#include <QGridLayout>
#include <QLabel>

namespace kotori::masters {

LegacyPremiumWindow::LegacyPremiumWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : TimeRowsWindow(TimeRowsForm::Kind::Bands,
                     {QStringLiteral("時"), QStringLiteral("分　～"), QStringLiteral("時"), QStringLiteral("分")}, parent),
      shared_(shared),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmJiSet"));
  setWindowTitle(ruletexts::kLegacyBandsCaption);
  // A negative slot means the row has no premium, so it gets no box.
  for (int row = 0; row < TimeRowsForm::kRows; ++row)
    if (const int slot = legacyPremiumSlotOfRow(row); slot >= 0)
      addNumberBox(slot, row + 1, 12, QStringLiteral("　割増"), QStringLiteral("％"));
  addNumberBox(4, TimeRowsForm::kRows + 1, 12, QStringLiteral("休日割増"), QStringLiteral("％"));
  finish({ruletexts::kLegacyBandsOrder, ruletexts::kLegacyBandsHoliday});

  // A missing file leaves the settings cleared; no defaults here.
  const files::TimeBandRead r = files::readTimeBandsFile(filePath(), settings_);
  // A partial read that is only an older layout passes without a warning. After a warning the
  // window still opens, on whatever settings_ holds.
  if (r.read.status == files::ReadResult::Status::Failed ||
      (r.read.status == files::ReadResult::Status::Partial && !r.olderLayout))
    dialogs_.message(ruletexts::kFileUnreadable.arg(filePath()), {}, ui::Dialogs::Buttons::Ok,
                     ui::Dialogs::Icon::Warning);
  form_ = legacyBandsForm(settings_);
  refresh();
}

QString LegacyPremiumWindow::filePath() const { return shared_.folder.rootFile(QStringLiteral("jikan.dat")); }

// Returns nothing when the file is written or needs no writing, else the message text. settings_
// follows only after a successful write, so after a failure the next save still finds the
// difference and tries again.
std::optional<QString> LegacyPremiumWindow::save() {
  // The rows as read (cleared without a file): nothing to write.
  const files::TimeBandSettings stored = storedLegacyBands(form_, settings_);
  if (stored == settings_) return std::nullopt;
  if (!files::writeTimeBandsFile(filePath(), stored).ok) return ruletexts::kFileUnwritable.arg(filePath());
  settings_ = stored;
  return std::nullopt;
}

}  // namespace kotori::masters
