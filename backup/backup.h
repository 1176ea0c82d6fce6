#pragma once
// Backup of the whole data folder to another medium and recovery from it
// (the main window's バックアップ and リカバリー), and the texts they share
// with the automatic backup at the exit.
//
// The user picks a folder, a mounted medium or any other folder; the copy
// goes to, or comes from, the folder "hnkotori" inside it, laid out like the
// data folder. Both copies merge: files the target has and the source lacks
// stay. A copy that fails or is cancelled is a failure, never a success, and
// its message says which file stopped it. A recovery first reads every
// known file of the backup and refuses one that would bring back worse data
// than the data folder holds; then it copies all its files or none. A
// backup (here and at the exit) reads every known file of the data folder
// first and leaves out, naming it, one that would put worse data over the
// backup's copy, which stays for a recovery.
//
//   MediumCopy backup(MediumCopy::Operation::Backup, shared, dialogs);
//   if (!backup.refusedHere()) ... the window; its OK calls
//   backup.submit(chosenFolder, &progress)   // true: the window closes
#include "files/foldercopy.h"
#include "files/password.h"
#include "files/sharedstate.h"
#include "ui/dialogs.h"

#include <functional>
#include <optional>

namespace kotori::backup {

namespace backuptexts {
// The exit's question, title "バックアップの確認".
inline const QString kAutoBackupQuestion = QStringLiteral(
    "自動バックアップに上書きしますか？\n"
    "エラーが出た場合は上書きしないでここでは「いいえ」を選択し、あとで自動バックアップを復元してください。\n"
    "バックアップに上書き保存する場合は「はい」を押してください。");
inline const QString kAutoBackupTitle = QStringLiteral("バックアップの確認");
inline const QString kBackupDone = QStringLiteral("バックアップが正常に終了しました");
inline const QString kBackupFailed = QStringLiteral(
    "書き込みに失敗しました。フロッピーディスクならば書込み保護か、またはデータが入りきらない可能性があります。"
    "その場合は別のデバイス(MOなど)をご用意ください。");
inline const QString kRecoveryDone = QStringLiteral(
    "リカバリーが正常に終了しました。リカバリーしたデータを利用するためにソフトを終了しますので、"
    "もう一度起動してください。");
inline const QString kRecoveryFailed = QStringLiteral("リカバリー失敗しました。");

// The windows.
inline const QString kBackupCaption = QStringLiteral("データのバックアップ");
inline const QString kBackupLabel = QStringLiteral("バックアップ先のドライブを指定してください。");
inline const QString kRecoveryCaption = QStringLiteral("データのリカバリー");
inline const QString kRecoveryLabel = QStringLiteral("バックアップの保存してあるドライブを指定してください。");
inline const QString kNoFolder = QStringLiteral("フォルダが選択されていません");
inline const QString kNotReady = QStringLiteral("デバイスが準備されていません");
inline const QString kSameDriveBackup = QStringLiteral("同じドライブには処理できません。");
inline const QString kSameDriveRecovery = QStringLiteral("同じドライブから処理できません。");
inline const QString kNoBackupData = QStringLiteral("そのドライブにバックアップデータはありません");

// The recovery road.
inline const QString kPasswordMismatch = QStringLiteral("パスワードが一致しないのでこの処理は出来ません。");
// "%1" is the path of passw.dat.
inline const QString kPasswordUnreadable =
    QStringLiteral("パスワードのファイルを読み込めないため、この処理は出来ません。\n%1");
inline const QString kRecoveryWarning = QStringLiteral(
    "データのリカバリーは本体の勤務データを全て破棄する行為ですので、本体のデータが壊れたためにリカバリーするとき以外は"
    "使用しないで下さい。リカバリーしますか？");
inline const QString kRecoveryWarningTitle = QStringLiteral("警告！！");

// Before a recovery copies anything. "%1": the files, one a line, each
// followed by one of the reasons below.
inline const QString kBackupUnusable = QStringLiteral(
    "バックアップの次のファイルが読み込めないため、リカバリーしませんでした。本体のデータはそのままです。\n%1");
inline const QString kFileMissing = QStringLiteral("（ありません）");
inline const QString kFileDamaged = QStringLiteral("（壊れています）");
inline const QString kFileCut = QStringLiteral("（途中までしか読めません）");
inline const QString kFileNotAFile = QStringLiteral("（ファイルではありません（リンクなど））");
// A backup that left out files of the data folder that cannot be read, or
// read only partly, so that the good copies the backup holds stay. "%1":
// the files, one a line, each followed by its reason.
inline const QString kBackupDoneExcept = QStringLiteral(
    "バックアップしましたが、次のファイルは読み込めないため、バックアップしませんでした。"
    "バックアップ先のファイルは前のままです。\n%1");
inline const QString kNotBackedUp = QStringLiteral(
    "次のファイルは読み込めないため、バックアップしませんでした。バックアップ先のファイルは前のままです。\n%1");
// After a copy that left links and special files out. "%1": them, one a line.
inline const QString kLeftOut =
    QStringLiteral("次のものはファイルではない（リンクなど）ため、コピーしませんでした。\n%1");

// The second line of a failure message.
inline const QString kCopyCancelled = QStringLiteral("コピーは途中で中止されました。");
// "%1" is the file or folder.
inline const QString kCopyStoppedAt = QStringLiteral("コピーできなかったファイル: %1");
// Before anything is written, when the medium (or the disk of the data
// folder) lacks the room: "%1" the folder, "%2" the room the work takes,
// "%3" the room free there, "%4" how much more must be made free.
inline const QString kNoRoom = QStringLiteral(
    "%1 の空き容量が足りないため、何も書き込みませんでした。\n"
    "この処理には %2 の空きが必要ですが、空きは %3 です。あと %4 の空きを作ってからもう一度お試しください。");
}  // namespace backuptexts

// The failure message of an operation (kBackupFailed, kRecoveryFailed) with
// a line saying what stopped the copy: the cancel, or the file that failed.
QString copyFailureText(const QString& failureMessage, const files::CopyResult& result);

// kCopyStoppedAt with the file that stopped a failed copy, and why when it
// is no file (a link or a FIFO in the target); kNoRoom for a copy that
// found too little room before it wrote anything.
QString copyStoppedAtText(const files::CopyResult& result);
// A size of room as the user reads it ("58 KB", "3.2 MB"); up rounds up
// (room needed), else down (room free).
QString roomText(qint64 bytes, bool up);

// The success message of an operation (kBackupDone, kRecoveryDone), with what
// the copy left out (links, FIFOs and other special files) when it did.
QString copyDoneText(const QString& doneMessage, const files::CopyResult& result);

// The files of a backup (a data root) that may not replace the data
// folder's, each with its reason: a department list that is missing, every
// known file that is no file (a link, a FIFO), and every known file that is
// damaged or reads only partly where the data folder's reads whole. Empty:
// the backup may be restored.
QStringList unusableBackupFiles(const QString& backupRoot, const QString& dataRoot);

// The known files of a data root (source) that may not replace their copies
// in another (target), each as its path inside the root followed by its
// reason: damaged, or reading only partly where the target's copy reads
// whole (files/replacement.h). Empty: every known file may replace its copy.
QStringList refusedReplacements(const QString& sourceRoot, const QString& targetRoot);

// A backup of a data root into another: a merging copy that leaves out the
// files refusedReplacements() names, so that a damaged or partly read file
// never replaces the good copy a recovery would need. kept receives them.
// A file whose backup copy already holds its bytes is neither read nor
// copied again (the copy keeps its times).
files::CopyResult backUpFolder(const QString& dataRoot, const QString& backupRoot, files::CopyProgress* progress,
                               QStringList& kept);

// What a backup tells at its end: kBackupDone (with what the copy left out),
// kBackupDoneExcept when files were kept out, or the failure.
QString backupOutcomeText(const files::CopyResult& result, const QStringList& kept);

// The folder a medium's copy lives in: chosen + "/hnkotori".
QString mediumDataFolder(const QString& chosenFolder);

// frmBuckUp and frmRecov without their window.
class MediumCopy {
 public:
  enum class Operation { Backup, Recovery };

  MediumCopy(Operation operation, const files::SharedState& shared, ui::Dialogs& dialogs);

  // A child machine may not back up or recover: says so (true) and the
  // window is not shown.
  bool refusedHere();

  // OK with the folder chosen: checks it, copies, and tells the outcome.
  // True when the copy succeeded and the window closes; false keeps it open
  // (nothing chosen, a folder not there, the data folder itself, no backup
  // on it, a backup with files that cannot be read, a failed or cancelled
// copy). A recovery reads the backup's files first and replaces the data
// folder's files all together or not at all.
  bool submit(const QString& chosenFolder, files::CopyProgress* progress = nullptr);

  // DialogResult of the recovery window: the data were restored.
  bool restored() const { return restored_; }
  // The last copy made, if any.
  const std::optional<files::CopyResult>& lastCopy() const { return lastCopy_; }
  // The files the last backup left out, keeping the medium's copies
  // (refusedReplacements()).
  const QStringList& keptOnMedium() const { return keptOnMedium_; }

  Operation operation() const { return operation_; }
  QString caption() const;
  QString label() const;

 private:
  void tell(const QString& text);

  Operation operation_;
  const files::SharedState& shared_;
  ui::Dialogs& dialogs_;
  bool restored_ = false;
  std::optional<files::CopyResult> lastCopy_;
  QStringList keptOnMedium_;
};

// The login window shown for a password check: true when it accepted.
using PasswordCheck = std::function<bool(files::PasswordLogin& login)>;

// The password check of the recovery and of the import from a child machine:
// a passw.dat that exists but cannot be read refuses, naming it; with no
// passw.dat yet the first text typed becomes the password; a cancelled or
// wrong login says kPasswordMismatch. True when the login accepted.
bool passwordAccepted(const files::SharedState& shared, ui::Dialogs& dialogs, const PasswordCheck& check);

// The recovery road up to the window (Command5): a child machine is refused;
// the login window checks the password of the data folder (with no passw.dat
// yet the first text typed becomes the password; a passw.dat that cannot be
// read refuses, naming it); then the warning question. True when the
// recovery window is to be shown.
bool mayStartRecovery(const files::SharedState& shared, ui::Dialogs& dialogs, const PasswordCheck& check);

}  // namespace kotori::backup
