/*
 * Fills the shared lists one file after another and carries on after each failure, so a damaged
 * list costs a message, not the whole load. The department list and the ID counters must already
 * be in the shared state, because the time band move walks the former and the default lists use
 * the latter.
 */
#include "clock/mainload.h"

#include "clock/timeclock.h"
#include "ui/exportflow.h"

#include <QFile>
#include <QFileInfo>

namespace kotori::clock {

namespace {

const QString kBandsFile = QStringLiteral("jikan.dat");

// A list the windows use that exists but cannot be read.
void tellDamaged(const files::ReadResult& r, const QString& path, ui::Dialogs& dialogs) {
  if (r.status == files::ReadResult::Status::Failed)
    dialogs.message(kDamagedFile + QLatin1Char('\n') + path, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
}

// Shows at most one message: a failed read rules out the second test, which concerns only defaults
// that could not be stored.
void tellDefaults(const files::DefaultsResult& r, const QString& path, ui::Dialogs& dialogs) {
  tellDamaged(r.read, path, dialogs);
  if (r.read.status != files::ReadResult::Status::Failed && r.wroteDefaults && !r.write.ok)
    dialogs.message(ui::kWriteFailure + QLatin1Char('\n') + path, {}, ui::Dialogs::Buttons::Ok,
                    ui::Dialogs::Icon::Critical);
}

}  // namespace

SharedBandsMove moveSharedTimeBands(const files::DataFolder& folder, const files::DeptList& depts) {
  SharedBandsMove out;
  const QString shared = folder.rootFile(kBandsFile);
  if (!QFileInfo(shared).isFile()) return out;
  out.found = true;
  QByteArray bytes;
  // An unreadable root file ends the move with found true and both lists empty, so it stays in
  // place and the caller shows nothing.
  if (!files::readBytes(shared, bytes).ok()) return out;
  for (int i = 0; i < depts.count(); ++i) {
    const QString dir = depts.folderOf(folder, i);
    // A skipped department does not count as failed and so does not hold back the removal below.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) continue;
    const QString name = depts.records[static_cast<std::size_t>(i)].name;
    if (files::writeBytes(folder.deptFile(name, kBandsFile), bytes).ok) out.copiedTo << name;
    else out.failed << name;
  }
  // With three departments, one lacking its folder, two good writes leave failed empty and the
  // root file goes; one bad write keeps it, and the next load copies to all of them again.
  if (out.failed.isEmpty()) out.removed = QFile::remove(shared);
  return out;
}

void loadMainWindowLists(files::SharedState& shared, ui::Dialogs& dialogs) {
  const files::DataFolder& folder = shared.folder;
  files::loadBankBranchList(folder, shared.bankBranches);
  // The suppliers name the party of the vouchers and the books; the fee
  // table prices every transfer.
  tellDamaged(files::readSuppliers(folder, shared.suppliers), folder.rootFile(QStringLiteral("siire.dat")), dialogs);
  tellDamaged(files::readTransferFees(folder, shared.transferFees), folder.rootFile(QStringLiteral("fkts.dat")),
              dialogs);
  tellDefaults(files::loadAccountTitles(folder, shared.accountTitles, shared.idCounters),
               folder.rootFile(QStringLiteral("tekiyou.dat")), dialogs);
  tellDefaults(files::loadSubAccounts(folder, shared.subAccounts, shared.idCounters),
               folder.rootFile(QStringLiteral("ty.dat")), dialogs);
  const SharedBandsMove moved = moveSharedTimeBands(folder, shared.depts);
  if (!moved.failed.isEmpty())
    dialogs.message(ui::kWriteFailure + QLatin1Char('\n') + moved.failed.join(QLatin1Char('\n')), {},
                    ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Critical);
  files::readExchangeSettings(folder, shared.exchange);
}

}  // namespace kotori::clock
