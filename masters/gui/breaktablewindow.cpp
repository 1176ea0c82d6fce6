/*
 * Edits a stored table as rows of number boxes and writes it only when the rows differ from what
 * was read. The constructor builds the boxes first, then reads table_, turns it into form_ and
 * refreshes the display. save() goes the other way, merging form_ with table_ into the table to
 * store, and returns a message only when the write fails.
 */
#include "masters/gui/breaktablewindow.h"

#include "masters/ruletexts.h"

#include <QGridLayout>
#include <QLabel>

namespace kotori::masters {

BreakTableWindow::BreakTableWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : TimeRowsWindow(TimeRowsForm::Kind::BreakTable,
                     {QStringLiteral("時間"), QStringLiteral("分　～"), QStringLiteral("時間"), QStringLiteral("分")},
                     parent),
      shared_(shared),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmKyukei"));
  setWindowTitle(ruletexts::kBreakTableCaption);
  rowsGrid()->addWidget(new QLabel(QStringLiteral("労働時間"), this), 0, 0, 1, 6);
  for (int row = 0; row < TimeRowsForm::kRows; ++row)
    addNumberBox(row, row + 1, 12, QStringLiteral("　休憩"), QStringLiteral("分"));
  finish({ruletexts::kBreakTableNote});

  // A table that cannot be read leaves the rows as they were (all 0 here).
  const files::ReadResult r = files::readBreakTable(shared_.folder, table_);
  if (r.status == files::ReadResult::Status::Failed)
    dialogs_.message(ruletexts::kFileUnreadable.arg(shared_.folder.rootFile(QStringLiteral("kkjikan.dat"))), {},
                     ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  form_ = breakTableForm(table_);
  refresh();
}

std::optional<QString> BreakTableWindow::save() {
  // The rows as read (all 0 without a file): nothing to write.
  const files::BreakTable stored = storedBreakTable(form_, table_);
  if (stored == table_) return std::nullopt;
  if (!files::writeBreakTable(shared_.folder, stored).ok)
    return ruletexts::kFileUnwritable.arg(shared_.folder.rootFile(QStringLiteral("kkjikan.dat")));
  // The table just written becomes the one to compare with, so saving again without edits writes
  // nothing. After a failed write table_ stays as it was, and another save() tries again.
  table_ = stored;
  return std::nullopt;
}

}  // namespace kotori::masters
