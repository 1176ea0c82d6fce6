/*
 * Shows a copy's progress in a dialog made only inside advance(), so a copy shorter than
 * showAfter_ opens none. begin() stores the totals, restarts the clock and puts up the wait
 * cursor; advance() refreshes the bar, lets events run and answers whether to go on. end() and the
 * destructor both go through finish(), which may run twice.
 */
#include "ui/qt/copyprogressdialog.h"

#include "ui/dialogs.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

namespace kotori::ui {

namespace {
constexpr int kSteps = 1000;
}

CopyProgressDialog::CopyProgressDialog(QWidget* parent, QString label) : parent_(parent), label_(std::move(label)) {
  if (label_.isEmpty()) label_ = QStringLiteral("コピーしています...");
}

CopyProgressDialog::~CopyProgressDialog() { finish(); }

void CopyProgressDialog::begin(qint64 totalFiles, qint64 totalBytes) {
  totalFiles_ = totalFiles;
  totalBytes_ = totalBytes;
  cancelled_ = false;
  lastEvents_ = 0;
  clock_.start();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  cursor_ = true;
}

bool CopyProgressDialog::advance(qint64 filesDone, qint64 bytesDone, const QString& file) {
  if (!clock_.isValid()) clock_.start();
  const qint64 elapsed = clock_.elapsed();
  if (!dialog_ && elapsed >= showAfter_) {
    dialog_ = new QProgressDialog(parent_);
    dialog_->setObjectName(QStringLiteral("copyProgress"));
    dialog_->setWindowTitle(kAppTitle);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setRange(0, kSteps);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), dialog_);
    cancel->setObjectName(QStringLiteral("cancelCopy"));
    dialog_->setCancelButton(cancel);
    QObject::connect(dialog_, &QProgressDialog::canceled, [this] { cancelled_ = true; });
    dialog_->show();
  }
  // Updates are at least 50 ms apart, so that a copy of many small files does not spend its time
  // repainting; while lastEvents_ is still 0 the first one goes through at once.
  if (dialog_ && (elapsed - lastEvents_ >= 50 || lastEvents_ == 0)) {
    lastEvents_ = elapsed;
    // Files and bytes both move the bar: many small files count as much as a few large ones.
    const double share = totalBytes_ > 0 ? double(bytesDone) / double(totalBytes_)
                                         : (totalFiles_ > 0 ? double(filesDone) / double(totalFiles_) : 0.0);
    // 250 of 1000 bytes gives 250 of the 1000 steps. Files count only when totalBytes_ is 0, and a
    // source that grew cannot push the bar past its end.
    dialog_->setValue(int(std::min(1.0, share) * kSteps));
    dialog_->setLabelText(QStringLiteral("%1\n%2 / %3 ファイル\n%4").arg(label_).arg(filesDone).arg(totalFiles_).arg(file));
    QApplication::processEvents();
  } else if (elapsed - lastEvents_ >= 50) {
    lastEvents_ = elapsed;
    // Before the dialog shows, the window still answers (and repaints).
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  return !cancelled_ && !(dialog_ && dialog_->wasCanceled());
}

void CopyProgressDialog::end() { finish(); }

void CopyProgressDialog::finish() {
  if (dialog_) {
    dialog_->close();
    // Deleting the dialog clears the QPointer, so a second finish() skips it.
    delete dialog_;
  }
  if (cursor_) {
    QApplication::restoreOverrideCursor();
    cursor_ = false;
  }
}

}  // namespace kotori::ui
