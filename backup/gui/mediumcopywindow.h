#pragma once
// バックアップ and リカバリー.
// The backup window frmBuckUp and the recovery window frmRecov: the folder
// of the medium (a mounted medium or any folder) in a box, chosen with
// フォルダ選択 or typed, and OK to copy the data folder to that folder's "hnkotori"
// or back from it. Both are refused on a child machine.
//
//   BackupWindow::open(shared, dialogs, mainWindow);
//   if (RecoveryWindow::open(shared, dialogs, mainWindow)) ... the data were restored
#include "files/sharedstate.h"
#include "backup/backup.h"
#include "ui/dialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kotori::backup {

class MediumCopyWindow : public QDialog {
  Q_OBJECT

 public:
  MediumCopyWindow(backup::MediumCopy::Operation operation, const files::SharedState& shared, ui::Dialogs& dialogs,
                QWidget* parent = nullptr);

  // ChosenFolder: the folder in the box (empty until one is chosen or typed).
  QString chosenFolder() const;
  void setChosenFolder(const QString& folder);

  // DialogResult of the recovery: 1 when the data were restored.
  int DialogResult() const { return copy_.restored() ? 1 : 0; }
  const backup::MediumCopy& copy() const { return copy_; }

  QLabel* Label1 = nullptr;       // the label
  QLineEdit* Drive1 = nullptr;    // the chosen or typed folder
  QPushButton* Command3 = nullptr;  // フォルダ選択
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // キャンセル

 protected:
  // Shows the window modally unless the machine refuses it.
  int openHere();

 private:
  void chooseFolder();
  void submit();
  QString startFolder() const;

  const files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  backup::MediumCopy copy_;
};

class BackupWindow : public MediumCopyWindow {
  Q_OBJECT

 public:
  BackupWindow(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  static void open(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
};

class RecoveryWindow : public MediumCopyWindow {
  Q_OBJECT

 public:
  RecoveryWindow(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  // True when the data were restored (the program is then to end).
  static bool open(const files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent = nullptr);
};

}  // namespace kotori::backup
