/*
 * Puts the program's state on disk at closing time, gathering every outcome in one ExitReport that
 * is returned even when the sequence ends early. Each root file passes through one template that
 * tests the copy on disk before replacing it. The shared state is only read here, and either step
 * callback may be empty. The backup copies the data folder from disk, not from memory, so the root
 * files have to be written before it.
 */
#include "clock/exit.h"

#include "files/deptlist.h"
#include "files/idcounters.h"
#include "files/installinfo.h"
#include "masters/ruletexts.h"
#include "backup/backup.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace kotori::clock {

using ui::Dialogs;

namespace {

// Writes one root file from memory, unless the file on disk exists and
// cannot be read: such a file is the user's to replace, never the exit's.
template <class R>
void writeRootFile(const files::DataFolder& folder, const QString& name, const R& inMemory,
                   files::ReadResult (*read)(const files::DataFolder&, R&),
                   files::WriteResult (*write)(const files::DataFolder&, const R&), ExitReport& report) {
  // The read fills a throwaway object just for its status. Only Failed holds the write back, so a
  // missing file is created.
  const QString path = folder.rootFile(name);
  R onDisk{};
  if (read(folder, onDisk).status == files::ReadResult::Status::Failed) {
    report.keptDamaged << path;
    return;
  }
  if (write(folder, inMemory))
    report.written << name;
  else
    report.unwritable << path;
}

}  // namespace

files::CopyResult copyToAutomaticBackup(const files::DataFolder& folder, files::CopyProgress* progress,
                                        QStringList& kept) {
  return backup::backUpFolder(folder.dataRoot(), folder.backupRoot(), progress, kept);
}

ExitReport runExit(const files::SharedState& shared, ui::Dialogs& dialogs, const ExitOptions& options,
                   const ExitSteps& steps) {
  ExitReport report;
  const files::DataFolder& folder = shared.folder;
  const bool parent = !shared.isChildMachine;

  if (!options.afterRecovery) {
    writeRootFile(folder, QStringLiteral("ttid.dat"), shared.idCounters, &files::readIdCounters,
                  &files::writeIdCounters, report);
    writeRootFile(folder, QStringLiteral("misena.dat"), shared.depts, &files::readDeptList, &files::writeDeptList,
                  report);
    // The install information is kept whatever the backup's outcome, and
    // before it, so that the backup holds it too.
    if (parent)
      writeRootFile(folder, QStringLiteral("abc.dat"), shared.installInfo, &files::readInstallInfo,
                    &files::writeInstallInfo, report);
    // Only failed writes are told to the user; paths in keptDamaged go into the report without a
    // message.
    for (const QString& path : report.unwritable)
      dialogs.message(masters::ruletexts::kFileUnwritable.arg(QDir::toNativeSeparators(path)), {},
                      Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }

  if (steps.closeOtherWindows) steps.closeOtherWindows();

  if (options.placement) {
    // Declared outside the if so that the object behind the settings pointer lives until after
    // sync().
    std::unique_ptr<QSettings> own;
    QSettings* settings = options.settings;
    if (!settings) {
      own = std::make_unique<QSettings>(QStringLiteral("ことり帳"), QStringLiteral("ことり帳"));
      settings = own.get();
    }
    const WindowPlacement& p = *options.placement;
    const int values[] = {p.left, p.top, p.width, p.height};
    settings->beginGroup(QStringLiteral("Settings"));
    // Both arrays are walked by the same index, so their order must match: a left of 1500 goes
    // under MainLeft as the text "1500".
    for (int i = 0; i < 4; ++i) settings->setValue(QLatin1String(kPlacementKeys[i]), QString::number(values[i]));
    settings->endGroup();
    // Forces the write now, so that status() also covers errors in storing the values.
    settings->sync();
    report.placementSaved = settings->status() == QSettings::NoError;
  }

  if (!parent) return report;

  if (steps.closeBankDatabase) steps.closeBankDatabase();

  report.askedBackup = true;
  const Dialogs::Answer answer =
      dialogs.message(backup::backuptexts::kAutoBackupQuestion, backup::backuptexts::kAutoBackupTitle,
                      Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
  // Here askedBackup is true while backup stays empty, which tells a declined backup from a child
  // machine's exit.
  if (answer != Dialogs::Answer::Yes) return report;

  report.backup = copyToAutomaticBackup(folder, steps.progress, report.keptInBackup);
  const QString outcome = backup::backupOutcomeText(*report.backup, report.keptInBackup);
  if (report.backup->ok() && !report.keptInBackup.isEmpty())
    dialogs.message(outcome, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  else
    dialogs.message(outcome);
  return report;
}

}  // namespace kotori::clock
