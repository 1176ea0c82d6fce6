#pragma once
// ドライブ選択.
// The drive and folder window frmDS: a folder chosen through the folder
// browser for the child start, the export to a child machine (with a new
// sub-folder) and the import from one (with the voucher choice). OK
// remembers the folder in the exchange settings and writes fcset.dat.
#include "app/startup.h"
#include "files/datafolder.h"
#include "files/exchangesettings.h"
#include "ui/dialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kotori::app {

class ExchangeFolderWindow : public QDialog {
  Q_OBJECT

 public:
  enum class Mode {
    Export,      // the new-folder fields show; a typed name must be a valid folder name
    Import,      // the voucher check box shows (ImportMode = -1)
    ChildStart,  // the export layout; the new-folder name is not used
  };

  // folder: the data root whose fcset.dat OK writes; settings: the shared
  // ExchangeFolder and ReceiveVouchers, changed in place.
  ExchangeFolderWindow(const files::DataFolder& folder, files::ExchangeSettings& settings, ui::Dialogs& dialogs, Mode mode,
        QWidget* parent = nullptr);

  int DialogResult() const { return dialogResult_; }          // 1 OK, 0 Cancel
  const QString& ChosenFolder() const { return chosenFolder_; }
  const QString& NewExchangeFolder() const { return newExchangeFolder_; }
  // How writing fcset.dat on OK went (ok when OK was not pressed).
  const files::WriteResult& settingsWrite() const { return write_; }

  // The folder browser: the folder chosen, or initial when it was cancelled.
  static QString ShowFolders(ui::Dialogs& dialogs, const QString& title, const QString& initial);

  QLabel* Label1 = nullptr;
  QPushButton* Command3 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  void Command3_Click();
  void Command1_Click();
  void Command2_Click();

  files::DataFolder folder_;
  files::ExchangeSettings& settings_;
  ui::Dialogs& dialogs_;
  Mode mode_;
  int dialogResult_ = 0;
  QString chosenFolder_;
  QString newExchangeFolder_;
  files::WriteResult write_;
};

inline const QString kNoFolderChosen = QStringLiteral("フォルダが選択されていません");
inline const QString kBadFolderName = QStringLiteral(
    "フォルダ名に使えない文字が含まれています。\n/ \\ : * ? \" < > | や、末尾の空白・ピリオドは使えません。");
inline const QString kChooseFolderTitle = QStringLiteral("フォルダを指定してください");

// Shows frmDS modally for the child start.
class QtFolderPrompt : public FolderPrompt {
 public:
  explicit QtFolderPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<QString> chooseMediumFolder(const files::DataFolder& local,
                                            files::ExchangeSettings& settings) override;

 private:
  QWidget* parent_;
};

}  // namespace kotori::app
