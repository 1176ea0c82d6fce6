#pragma once
// 決算日の設定: the accounting closing date of the current department, a
// month and a day (kesan.dat), entered through the date-entry group in the
// year 1999, so that 29 February never is a closing date.
//
// Modal; opened by the voucher book's menu 決算日(&Y). Every close, by OK or
// by the close box, saves a changed date; there is no question unless the
// save fails, which asks whether to close without saving.
//
//   kotori::masters::FiscalClosingWindow w(shared, dialogs, parent);          // from kesan.dat
//   kotori::masters::FiscalClosingWindow w(shared, dialogs, closing, parent); // from the caller's values
//   w.exec();  // w.closing() then holds the date saved
#include "files/fiscalclosing.h"
#include "files/sharedstate.h"
#include "masters/deptsettings.h"
#include "ui/dialogs.h"

#include <QDialog>

class QPushButton;

namespace kotori::ui {
class DateEntryWidget;
}

namespace kotori::masters {

class FiscalClosingWindow : public QDialog {
  Q_OBJECT

 public:
  // Starts from the current department's kesan.dat (31 March without one).
  FiscalClosingWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  // Starts from the values the caller holds for the current department.
  FiscalClosingWindow(files::SharedState& shared, ui::Dialogs& dialogs, const files::FiscalClosing& start,
            QWidget* parent = nullptr);

  // FiscalClosingMonth and FiscalClosingDay as the boxes stand.
  files::FiscalClosing closing() const { return session_.closing(); }
  FiscalClosingSession& session() { return session_; }
  ui::DateEntryWidget* dateEntry() const { return date_; }
  QPushButton* okButton() const { return command1_; }

 public slots:
  void done(int result) override;  // every close saves

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void showClosing();  // hyouji3

  FiscalClosingSession session_;
  ui::DateEntryWidget* date_ = nullptr;
  QPushButton* command1_ = nullptr;
};

}  // namespace kotori::masters
