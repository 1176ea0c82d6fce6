#include "backup/backup.h"

#include "files/replacement.h"
#include "files/writer.h"
#include "ui/launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace kotori::backup {

using ui::Dialogs;

QString copyFailureText(const QString& failureMessage, const files::CopyResult& result) {
  if (result.cancelled()) return failureMessage + QLatin1Char('\n') + backuptexts::kCopyCancelled;
  if (!result.failedPath.isEmpty()) return failureMessage + QLatin1Char('\n') + copyStoppedAtText(result);
  return failureMessage;
}

QString roomText(qint64 bytes, bool up) {
  constexpr qint64 kKB = 1024, kMB = 1024 * 1024;
  if (bytes < 10 * kMB) {
    const qint64 kb = up ? (bytes + kKB - 1) / kKB : bytes / kKB;
    return QStringLiteral("%1 KB").arg(kb);
  }
  // Tenths of a megabyte.
  const qint64 tenths = up ? (bytes * 10 + kMB - 1) / kMB : bytes * 10 / kMB;
  return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

QString copyStoppedAtText(const files::CopyResult& result) {
  if (result.noRoom)
    return backuptexts::kNoRoom.arg(QDir::toNativeSeparators(result.failedPath), roomText(result.roomNeeded, true),
                                    roomText(result.roomFree, false),
                                    roomText(std::max<qint64>(1, result.roomNeeded - result.roomFree), true));
  return backuptexts::kCopyStoppedAt.arg(QDir::toNativeSeparators(result.failedPath) +
                                         (result.notAFile ? backuptexts::kFileNotAFile : QString()));
}

QString copyDoneText(const QString& doneMessage, const files::CopyResult& result) {
  if (result.skipped.isEmpty()) return doneMessage;
  QStringList shown;
  for (const QString& path : result.skipped) shown << QDir::toNativeSeparators(path);
  return doneMessage + QLatin1Char('\n') + backuptexts::kLeftOut.arg(shown.join(QLatin1Char('\n')));
}

namespace {

// Each known file of source that may not replace its copy in target: its
// path inside source and the reason. With same, a file whose copy in target
// holds its very bytes replaces nothing: it is not read, and its path is put
// in same.
void forEachRefused(const QString& sourceRoot, const QString& targetRoot,
                    const std::function<void(const QString& rel, const QString& reason)>& visit,
                    QSet<QString>* same = nullptr) {
  const QDir source(sourceRoot);
  files::walkDataRoot(sourceRoot, [&](const QFileInfo& fi, const files::FileKind* kind) {
    // Links and special files are never copied, so never read either.
    if (!kind || fi.isSymLink() || !fi.isFile()) return;
    const QString rel = source.relativeFilePath(fi.filePath());
    const int slash = rel.lastIndexOf(QLatin1Char('/'));
    const QString storedDir = slash < 0 ? targetRoot : files::findFile(targetRoot, rel.left(slash));
    const QString stored = files::findFile(storedDir, fi.fileName());
    if (same && files::sameBytes(fi.filePath(), stored)) {
      same->insert(rel);
      return;
    }
    switch (files::replacementOf(*kind, fi.filePath(), stored)) {
      case files::Replacement::Accepted: return;
      case files::Replacement::Damaged: visit(rel, backuptexts::kFileDamaged); return;
      case files::Replacement::Shorter: visit(rel, backuptexts::kFileCut); return;
    }
  });
}

}  // namespace

QStringList refusedReplacements(const QString& sourceRoot, const QString& targetRoot) {
  QStringList out;
  forEachRefused(sourceRoot, targetRoot,
                 [&](const QString& rel, const QString& reason) { out << QDir::toNativeSeparators(rel) + reason; });
  return out;
}

QStringList unusableBackupFiles(const QString& backupRoot, const QString& dataRoot) {
  QStringList out;
  // Without its department list a backup is no data folder, and a list that
  // is a link or a FIFO would be left out of the copy: the data folder would
  // come back without one.
  const QString deptList = QStringLiteral("misena.dat");
  const QFileInfo list(files::findFile(backupRoot, deptList));
  if (!list.exists() && !list.isSymLink()) out << deptList + backuptexts::kFileMissing;
  else if (list.isSymLink() || !list.isFile()) out << deptList + backuptexts::kFileNotAFile;
  // So with every other data file: a link or a FIFO in its place would be
  // left out, and the data folder would keep its own file beside the
  // backup's others.
  const QDir backup(backupRoot);
  files::walkDataRoot(backupRoot, [&](const QFileInfo& fi, const files::FileKind* kind) {
    if (!kind || kind->name == QLatin1String("misena")) return;
    if (fi.isSymLink() || !fi.isFile())
      out << QDir::toNativeSeparators(backup.relativeFilePath(fi.filePath())) + backuptexts::kFileNotAFile;
  });
  return out + refusedReplacements(backupRoot, dataRoot);
}

files::CopyResult backUpFolder(const QString& dataRoot, const QString& backupRoot, files::CopyProgress* progress,
                               QStringList& kept) {
  kept.clear();
  // Only what differs from the backup's copy is read and copied: after a
  // day's work a few files of years.
  QSet<QString> left;
  forEachRefused(
      dataRoot, backupRoot,
      [&](const QString& rel, const QString& reason) {
        kept << QDir::toNativeSeparators(rel) + reason;
        left.insert(rel);
      },
      &left);
  files::FolderCopyOptions options;
  options.onlyChanged = true;  // the files of no known kind too
  if (!left.isEmpty()) options.filter = [&left](const QString& rel, bool) { return !left.contains(rel); };
  return files::FolderCopier(dataRoot, backupRoot, options).run(progress);
}

QString backupOutcomeText(const files::CopyResult& result, const QStringList& kept) {
  const QString keptLines = kept.join(QLatin1Char('\n'));
  if (!result.ok()) {
    const QString failed = copyFailureText(backuptexts::kBackupFailed, result);
    return kept.isEmpty() ? failed : failed + QLatin1Char('\n') + backuptexts::kNotBackedUp.arg(keptLines);
  }
  return copyDoneText(kept.isEmpty() ? backuptexts::kBackupDone : backuptexts::kBackupDoneExcept.arg(keptLines),
                      result);
}

QString mediumDataFolder(const QString& chosenFolder) {
  return QDir::cleanPath(chosenFolder + QLatin1Char('/') + QString::fromLatin1(files::kDataFolderName));
}

MediumCopy::MediumCopy(Operation operation, const files::SharedState& shared, ui::Dialogs& dialogs)
    : operation_(operation), shared_(shared), dialogs_(dialogs) {}

QString MediumCopy::caption() const {
  return operation_ == Operation::Backup ? backuptexts::kBackupCaption : backuptexts::kRecoveryCaption;
}

QString MediumCopy::label() const {
  return operation_ == Operation::Backup ? backuptexts::kBackupLabel : backuptexts::kRecoveryLabel;
}

void MediumCopy::tell(const QString& text) { dialogs_.message(text); }

bool MediumCopy::refusedHere() {
  if (!shared_.isChildMachine) return false;
  tell(ui::childRefusalMessage());
  return true;
}

bool MediumCopy::submit(const QString& chosenFolder, files::CopyProgress* progress) {
  const bool backup = operation_ == Operation::Backup;
  const QString chosen = chosenFolder.trimmed();
  if (chosen.isEmpty()) {
    tell(backuptexts::kNoFolder);
    return false;
  }
  const QFileInfo folder(chosen);
  // A typed relative path would be taken from the program's working folder,
  // which the user never sees.
  if (!QDir::isAbsolutePath(chosen) || !files::mediumReady(chosen)) {
    tell(backuptexts::kNotReady);
    return false;
  }
  const QString medium = mediumDataFolder(folder.absoluteFilePath());
  const QString data = shared_.folder.dataRoot();
  // The data folder itself (or a folder inside it, or one holding it) is no
  // other medium.
  if (files::foldersOverlap(medium, data)) {
    tell(backup ? backuptexts::kSameDriveBackup : backuptexts::kSameDriveRecovery);
    return false;
  }
  if (!backup && !QFileInfo(medium).isDir()) {
    tell(backuptexts::kNoBackupData);
    return false;
  }

  if (!backup) {
    // Nothing of the data folder is replaced by what cannot be read back.
    const QStringList unusable = unusableBackupFiles(medium, data);
    if (!unusable.isEmpty()) {
      dialogs_.message(backuptexts::kBackupUnusable.arg(unusable.join(QLatin1Char('\n'))), {}, Dialogs::Buttons::Ok,
                       Dialogs::Icon::Warning);
      return false;
    }
  }

  if (backup) {
    // The medium's good copies stay where the data folder's file is worse.
    lastCopy_ = backUpFolder(data, medium, progress, keptOnMedium_);
    const QString text = backupOutcomeText(*lastCopy_, keptOnMedium_);
    if (lastCopy_->ok() && keptOnMedium_.isEmpty()) tell(text);
    else dialogs_.message(text, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return lastCopy_->ok();
  }

  files::FolderCopyOptions options;
  options.allOrNothing = true;
  lastCopy_ = files::FolderCopier(medium, data, options).run(progress);
  if (lastCopy_->ok()) {
    tell(copyDoneText(backuptexts::kRecoveryDone, *lastCopy_));
    restored_ = true;
    return true;
  }
  tell(copyFailureText(backuptexts::kRecoveryFailed, *lastCopy_));
  return false;
}

bool passwordAccepted(const files::SharedState& shared, ui::Dialogs& dialogs, const PasswordCheck& check) {
  using files::PasswordLogin;
  const PasswordLogin::Loaded loaded = PasswordLogin::load(shared.folder);
  if (loaded.state == PasswordLogin::State::Unreadable) {
    // A damaged passw.dat is not "no password": nobody may go on over the data.
    dialogs.message(backuptexts::kPasswordUnreadable.arg(files::passwordFilePath(shared.folder)), {},
                    Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return false;
  }
  PasswordLogin login(shared.folder, loaded.stored, loaded.state == PasswordLogin::State::NoPassword);
  if (!check || !check(login)) {
    dialogs.message(backuptexts::kPasswordMismatch);
    return false;
  }
  return true;
}

bool mayStartRecovery(const files::SharedState& shared, ui::Dialogs& dialogs, const PasswordCheck& check) {
  if (shared.isChildMachine) {
    dialogs.message(ui::childRefusalMessage());
    return false;
  }
  if (!passwordAccepted(shared, dialogs, check)) return false;
  return dialogs.message(backuptexts::kRecoveryWarning, backuptexts::kRecoveryWarningTitle, Dialogs::Buttons::YesNo) ==
         Dialogs::Answer::Yes;
}

}  // namespace kotori::backup
