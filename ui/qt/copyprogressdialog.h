#pragma once
// The progress of a long folder copy: a progress dialog that appears once
// the copy has run half a second, with a キャンセル button that stops it, and
// the hourglass pointer while it runs.
//
//   ui::CopyProgressDialog progress(window, QStringLiteral("バックアップしています..."));
//   files::FolderCopier(from, to).run(&progress);
#include "files/foldercopy.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

namespace kotori::ui {

class CopyProgressDialog : public files::CopyProgress {
 public:
  explicit CopyProgressDialog(QWidget* parent, QString label = {});
  ~CopyProgressDialog() override;

  void begin(qint64 totalFiles, qint64 totalBytes) override;
  bool advance(qint64 filesDone, qint64 bytesDone, const QString& file) override;
  void end() override;

  // How long the copy runs before the dialog appears (milliseconds).
  void setShowAfter(int ms) { showAfter_ = ms; }
  // The dialog, once shown (for tests).
  QProgressDialog* dialog() const { return dialog_; }

 private:
  void finish();

  QWidget* parent_;
  QString label_;
  int showAfter_ = 500;
  qint64 totalFiles_ = 0;
  qint64 totalBytes_ = 0;
  QElapsedTimer clock_;
  qint64 lastEvents_ = 0;
  bool cursor_ = false;
  bool cancelled_ = false;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace kotori::ui
