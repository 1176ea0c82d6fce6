/*
 * Shows the accounting closing date as a month and a day and passes changes on to the session,
 * which holds the date and saves it. Both constructors build the widgets, open the session and
 * then copy its group into the boxes; edits travel back through the changed signal. OK and the
 * close box both end in done(), where the session is asked to save.
 */
#include "masters/gui/fiscalclosingwindow.h"
#include "ui/qt/enterkeys.h"

#include "masters/gui/rulewidgets.h"
#include "masters/ruletexts.h"
#include "ui/qt/dateentrywidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kotori::masters {

FiscalClosingWindow::FiscalClosingWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(shared, dialogs) {
  // Must come first: showClosing() writes to date_, which is null until build() has run.
  build();
  session_.open();
  showClosing();
  ui::noDefaultButton(this);
}

FiscalClosingWindow::FiscalClosingWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::FiscalClosing& start,
                     QWidget* parent)
    : QDialog(parent), session_(shared, dialogs) {
  build();
  session_.open(start);
  showClosing();
  ui::noDefaultButton(this);
}

void FiscalClosingWindow::build() {
  setObjectName(QStringLiteral("frmKoguti"));
  setWindowTitle(ruletexts::kFiscalClosingCaption);
  rulewidgets::withCloseBox(this);

  ui::DateEntryWidget::Options options;
  options.fixedYear = ui::kFiscalClosingYear;
  options.weekdayLabel = false;  // Label6 stays hidden here
  date_ = new ui::DateEntryWidget(ui::DateEntryGroup::Boxes::MonthDay, options, this);
  command1_ = new QPushButton(QStringLiteral("OK"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setMinimumWidth(80);
  command1_->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(date_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command1_);
  layout->addLayout(buttons);
  setMinimumWidth(220);

  connect(date_, &ui::DateEntryWidget::changed, this, [this] {
    // The group is copied before edited() is called, so the session works on the date as the boxes
    // now show it.
    session_.group() = date_->group();
    session_.edited();
  });
  connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
}

void FiscalClosingWindow::showClosing() {
  // The session has typed the stored month and day into its group.
  date_->setGroup(session_.group());
}

// Takes one override cursor off Qt's stack when the window appears; Qt ignores the call if none is
// set.
void FiscalClosingWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QApplication::restoreOverrideCursor();
}

// QDialog's accept() and reject() both come through here, so one override covers both. When
// close() returns false the base is not called, and exec() keeps running.
void FiscalClosingWindow::done(int result) {
  if (!session_.close()) return;  // not written, and the user chose to stay
  QDialog::done(result);
}

}  // namespace kotori::masters
