#include "app/startup.h"

#include "files/childdept.h"
#include "files/dates.h"
#include "masters/damagedfile.h"
#include "masters/taxrates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace kotori::app {

using files::DataFolder;
using files::PasswordLogin;
using files::ReadResult;
using ui::Dialogs;

namespace {

bool rootFileExists(const DataFolder& folder, const QString& name) {
  return QFileInfo(folder.rootFile(name)).isFile();
}

// The data root holds data of an earlier installation: a department list or
// the ID counters.
bool holdsData(const DataFolder& folder) {
  return rootFileExists(folder, QStringLiteral("misena.dat")) || rootFileExists(folder, QStringLiteral("ttid.dat"));
}

// The most lines of one list a message shows; then how many more.
constexpr qsizetype kShownLines = 10;

QString moreLine(qsizetype more) { return QStringLiteral("…ほか%1件").arg(more); }

}  // namespace

QString folderCheckText(const QString& checkOutput) {
  const QStringList lines = checkOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (lines.isEmpty()) return texts::kFolderCheckUnavailable;
  static const QRegularExpression damagedLine(QStringLiteral("^DAMAGED +(.+?)(?: \\([^()]*\\))?: "));
  static const QRegularExpression summary(
      QStringLiteral("^(\\d+) files read, (\\d+) damaged(?:, (\\d+) not known to this version)?$"));
  QStringList shown;
  qsizetype damaged = 0;
  for (const QString& line : lines) {
    const QRegularExpressionMatch m = damagedLine.match(line);
    if (m.hasMatch() && ++damaged <= kShownLines)
      shown << texts::kCheckDamagedFile.arg(QDir::toNativeSeparators(m.captured(1)));
  }
  if (damaged > kShownLines) shown << moreLine(damaged - kShownLines);
  const QRegularExpressionMatch m = summary.match(lines.last().trimmed());
  if (!m.hasMatch()) {
    shown << lines.last();
  } else {
    shown << texts::kCheckSummary.arg(m.captured(1), m.captured(2));
    if (m.captured(3).toLongLong() > 0) shown << texts::kCheckUnknownFiles.arg(m.captured(3));
  }
  return shown.join(QLatin1Char('\n'));
}

files::SharedState sharedStateFrom(const StartState& start) {
  files::SharedState s;
  s.folder = start.folder;
  s.isChildMachine = start.childMachine;
  s.timeClockOnly = start.timeClockOnly;
  s.idCounters = start.idCounters;
  s.timecardSettings = start.timecardSettings;
  s.options = start.options;
  s.installInfo = start.installInfo;
  s.currentTaxRate = start.currentTaxRate;
  s.exchange = start.exchange;
  s.depts = start.depts;
  s.currentDept = start.currentDeptIndex;
  s.today = start.today;
  s.workYear = start.today.year();
  s.workMonth = start.today.month();
  return s;
}

namespace {

// What kotori-data check (beside the program) prints of dataRoot.
QString checkWithDataTool(const QString& dataRoot) {
  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kotori-data"), {QStringLiteral("check"), dataRoot});
  if (!tool.waitForStarted() || !tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit) return {};
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// Each path of a list on a line of its own (the first kShownLines), or
// kNoFiles.
QString fileLines(const QStringList& files, const QStringList& removed) {
  if (files.isEmpty()) return texts::kNoFiles;
  QStringList lines;
  for (const QString& f : files.mid(0, kShownLines))
    lines << QDir::toNativeSeparators(f) + (removed.contains(f) ? texts::kFileRemoved : QString());
  if (files.size() > kShownLines) lines << moreLine(files.size() - kShownLines);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

Startup::Startup(ui::Dialogs& dialogs, LoginPrompt& login, FolderPrompt& folders, StartEnvironment env)
    : dialogs_(dialogs), loginPrompt_(login), folders_(folders), env_(std::move(env)) {
  if (!env_.mediumBase) env_.mediumBase = [](const QString& folder) { return DataFolder::baseOfMedium(folder); };
  if (!env_.checkFolder) env_.checkFolder = checkWithDataTool;
}

std::optional<StartState> Startup::run() {
  StartState s;
  s.today = env_.today.isValid() ? env_.today : QDate::currentDate();

  // The data folder tree on the installation's base.
  s.localFolder = DataFolder(env_.base.isEmpty() ? DataFolder::defaultBase() : env_.base);
  s.folder = s.localFolder;
  const DataFolder& local = s.localFolder;
  // This process uses the data folder from now on, and what killed runs
  // left in it goes; a folder another program is using is left before
  // anything is made or written in it. A recovery or an import cut short
  // has been ended by then, before any file of the folder is read.
  // A new installation's folder is made under a claim of the base, so that
  // of two first starts only one makes and holds it.
  bool createdRoot = false;
  const files::LeftoverSweep leftovers = files::claimDataFolderAtStart(local, &createdRoot);
  if (!claimed(local, leftovers)) return std::nullopt;
  if (!reportRepair(leftovers.repair, local)) return std::nullopt;
  if (!local.ensureTree()) {
    dialogs_.message(texts::kFolderUnmade.arg(local.dataRoot()), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
    return std::nullopt;
  }

  // The machine role, asked once. A missing or damaged abc.dat is a new
  // installation only on a data root without data; beside existing data it
  // is reported and the role asked again, and the stored password stays.
  const ReadResult abc = files::readInstallInfo(local, s.installInfo);
  if (!abc.ok()) {
    const bool newData = !holdsData(local);
    if (!newData)
      dialogs_.message(texts::kInstallInfoDamaged.arg(local.rootFile(QStringLiteral("abc.dat"))), {},
                       Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    // Both answers are written for good: only the two buttons answer, Esc
    // and the close button do nothing.
    const bool parent = dialogs_.message(texts::kRoleQuestion, {}, Dialogs::Buttons::YesNo, Dialogs::Icon::None, 0,
                                         Dialogs::Escape::Refused) == Dialogs::Answer::Yes;
    files::InstallInfo info;
    info.machineRole = static_cast<std::int16_t>(parent ? files::MachineRole::Parent : files::MachineRole::Child);
    info.firstStartDate = kotori::oleDate(s.today);
    s.installInfo = info;
    if (!files::writeInstallInfo(local, info)) reportUnwritable(local.rootFile(QStringLiteral("abc.dat")));
    s.firstStart = newData;
  }
  s.childMachine = s.installInfo.isChildMachine();
  files::readExchangeSettings(local, s.exchange);  // none yet: no folder remembered

  if (s.childMachine) {
    if (!childStart(s)) return std::nullopt;
    return s;
  }

  parentLogin(s, s.firstStart);

  const ReadResult ids = files::readIdCounters(local, s.idCounters);
  if (!ids.ok() && !createdRoot &&
      (ids.status == ReadResult::Status::Failed || rootFileExists(local, QStringLiteral("misena.dat"))))
    dialogs_.message(texts::kIdFileWarning);

  files::readTimecardSettings(local, s.timecardSettings);  // unreadable: the rounding stays every minute

  const files::DefaultsResult opt = files::loadOptionsAtStart(local, false, s.options);
  if (opt.read.status == ReadResult::Status::Failed) {
    dialogs_.message(texts::kFileUnreadable.arg(local.rootFile(QStringLiteral("opt.dat"))), {},
                     Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    // A damaged file keeps what was read before the bad value; one that
    // could not be read at all gives the defaults (in memory only).
    if (opt.read.line == 0) s.options = files::parentDefaultOptions();
  } else if (opt.wroteDefaults && !opt.write.ok) {
    reportUnwritable(local.rootFile(QStringLiteral("opt.dat")));
  }
  return s;
}

bool Startup::reportRepair(const files::ReplaceRepair& repair, const DataFolder& folder) {
  using Outcome = files::ReplaceRepair::Outcome;
  if (repair.outcome == Outcome::None) return true;
  const QString what = backup::replaceName(repair.purpose);
  const QString shown = QDir::toNativeSeparators(folder.dataRoot());
  switch (repair.outcome) {
    case Outcome::RolledBack:
    case Outcome::RolledForward:
      dialogs_.message((repair.outcome == Outcome::RolledBack ? texts::kReplaceRolledBack : texts::kReplaceRolledForward)
                           .arg(what, shown),
                       {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      // Said: the record goes (a start stopped before this says it again).
      files::dismissReplaceRecord(repair);
      return true;
    case Outcome::Refused: {
      const QString record = QDir::toNativeSeparators(repair.record);
      if (dialogs_.message(texts::kReplaceRecordRefused.arg(record, shown), {}, Dialogs::Buttons::YesNo,
                           Dialogs::Icon::Warning, 1) != Dialogs::Answer::Yes)
        return false;
      // What the stopped replace had put in place, read before the record
      // leaves its name.
      const files::ReplaceAccount account = files::replaceAccount(repair);
      const QString aside = files::setReplaceRecordAside(repair);
      if (aside.isEmpty()) {
        dialogs_.message(texts::kReplaceRecordNotSetAside.arg(record), {}, Dialogs::Buttons::Ok,
                         Dialogs::Icon::Critical);
        return false;
      }
      const QString done =
          account.known         ? texts::kReplaceAccount.arg(backup::replaceName(account.purpose),
                                                             fileLines(account.placed, account.removed),
                                                             fileLines(account.notPlaced, {}))
          : account.fromFolders ? texts::kReplaceAccountFromFolders.arg(fileLines(account.placed, account.removed),
                                                                        fileLines(account.notPlaced, {}))
                                : texts::kReplaceAccountUnknown;
      dialogs_.message(texts::kReplaceRecordSetAside.arg(QDir::toNativeSeparators(aside), done,
                                                         folderCheckText(env_.checkFolder(folder.dataRoot()))),
                       {}, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
      return true;
    }
    default:
      dialogs_.message(texts::kReplaceUnfinished.arg(what, shown), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
      return false;
  }
}

void Startup::parentLogin(StartState& s, bool firstStart) {
  const DataFolder& folder = s.localFolder;
  PasswordLogin::Loaded loaded = PasswordLogin::load(folder);
  if (firstStart && loaded.state == PasswordLogin::State::NoPassword) {
    // The password of a new installation is the user's answer here; it is
    // stored at once, and the login window then checks it.
    const QString answer = askFirstPassword();
    const auto verifier = files::makePasswordVerifier(answer);
    if (verifier && files::writePassword(folder, *verifier)) {
      loaded.state = PasswordLogin::State::Stored;
      loaded.stored = *verifier;
    } else {
      reportUnwritable(files::passwordFilePath(folder));
    }
  }
  login(s, loaded, LoginPrompt::Window::Login);
}

QString Startup::askFirstPassword() {
  for (;;) {
    const auto first = dialogs_.input(texts::kFirstPassword, {}, {}, true);
    if (!first || first->isEmpty()) return {};
    const auto again = dialogs_.input(texts::kFirstPasswordAgain, {}, {}, true);
    if (!again) continue;
    if (*again == *first) return *first;
    dialogs_.message(texts::kPasswordsDiffer);
  }
}

bool Startup::login(StartState& s, const PasswordLogin::Loaded& loaded, LoginPrompt::Window window) {
  s.timeClockOnly = false;
  if (loaded.state == PasswordLogin::State::Unreadable) {
    // An existing passw.dat that cannot be read is not "no password".
    dialogs_.message(texts::kPasswordUnreadable.arg(files::passwordFilePath(s.folder)), {}, Dialogs::Buttons::Ok,
                     Dialogs::Icon::Warning);
    s.timeClockOnly = true;
    return true;
  }
  PasswordLogin pl(s.folder, loaded.stored, loaded.state == PasswordLogin::State::NoPassword);
  switch (loginPrompt_.showLogin(pl, window)) {
    case LoginOutcome::Accepted:
      if (!pl.upgradeClearPassword()) reportUnwritable(files::passwordFilePath(s.folder));
      return true;
    case LoginOutcome::Cancelled:
      s.timeClockOnly = true;
      return true;
    case LoginOutcome::Closed:
      // A child's login closed without OK or Cancel ends the program.
      if (window == LoginPrompt::Window::ChildLogin) return false;
      s.timeClockOnly = true;
      return true;
  }
  return true;
}

bool Startup::childStart(StartState& s) {
  const auto chosen = folders_.chooseMediumFolder(s.localFolder, s.exchange);
  if (!chosen) return false;
  s.chosenFolder = *chosen;  // used as chosen: paths keep their case

  // The data root is the data folder at the root of the medium holding the
  // chosen folder, whatever folder inside it was chosen.
  QString base;
  for (;;) {
    base = env_.mediumBase(s.chosenFolder);
    if (!base.isEmpty()) break;
    if (!retry(texts::kInsertMedium)) return false;
  }
  const DataFolder medium(base);
  // The medium is this machine's data folder now, unless a program on
  // another machine (or this one) is working on it. An export cut short
  // while it moved files onto it is ended before anything on it is read.
  // A department folder a rename in another case left under its temporary
  // name is put back, as on the parent's own. Held, it is cleared of what
  // killed exports left beside it; without locks only the replace is ended.
  // A data folder that went (the medium pulled) or cannot be opened between
  // the look and the claim is held by nobody: that is no claim, and it is
  // asked for again.
  files::LeftoverSweep held;
  for (;;) {
    while (!medium.dataRootExists())
      if (!retry(texts::kNoDataOnMedium)) return false;
    held = files::claimDataFolder(medium, false);
    if (held.mayGoOn() || held.inUse) break;
    if (!retry(texts::kNoDataOnMedium)) return false;
  }
  if (!claimed(medium, held)) return false;
  const files::ReplaceRepair repair = files::mendFolder(medium.dataRoot(), held.claimed);
  if (!reportRepair(repair, medium)) return false;
  // The medium's department list, read as every window reads it: damaged,
  // in its first block or after it, it is named once.
  while (!masters::readDepartmentList(medium, s.depts, dialogs_, s.deptListNamed).usable())
    if (!retry(texts::kNoDataOnMedium)) return false;
  files::ChildDeptIndex index;
  // The index is checked against the medium's department list.
  while (!files::readChildDeptIndex(medium, s.depts, index).ok())
    if (!retry(texts::kNoDataOnMedium)) return false;
  s.currentDeptIndex = index.deptIndex;
  s.folder = medium;

  files::readIdCounters(medium, s.idCounters);  // unreadable: silent

  const files::DefaultsResult opt = files::loadOptionsAtStart(medium, true, s.options);
  if (opt.wroteDefaults) {
    // The rate of the law in force today.
    s.currentTaxRate =
        masters::taxRateOn(s.options.taxPeriods, s.today.year(), s.today.month(), s.today.day()).value_or(0);
    if (!opt.write.ok) reportUnwritable(medium.rootFile(QStringLiteral("opt.dat")));
  } else if (opt.read.status == ReadResult::Status::Failed) {
    dialogs_.message(texts::kFileUnreadable.arg(medium.rootFile(QStringLiteral("opt.dat"))), {},
                     Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    s.currentTaxRate = 5;
  }

  return login(s, PasswordLogin::load(medium), LoginPrompt::Window::ChildLogin);
}

bool Startup::claimed(const DataFolder& folder, const files::LeftoverSweep& claim) {
  const QString shown = QDir::toNativeSeparators(folder.dataRoot());
  if (claim.noLocks && !toldNoLocks_) {
    toldNoLocks_ = true;
    dialogs_.message(texts::kNoLocks.arg(shown), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }
  // Only with the claim in hand (or told that none can be taken): that
  // nobody else holds the folder is no claim.
  if (claim.mayGoOn()) return true;
  if (claim.inUse)
    dialogs_.message(texts::kAlreadyRunning.arg(shown), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  else if (claim.unmade)
    dialogs_.message(texts::kFolderUnmade.arg(folder.dataRoot()), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
  else
    dialogs_.message(texts::kFolderUnopened.arg(shown), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
  return false;
}

bool Startup::retry(const QString& text) {
  return dialogs_.message(text, texts::kMediumTitle, Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok;
}

void Startup::reportUnwritable(const QString& path) {
  dialogs_.message(texts::kFileUnwritable.arg(path), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

}  // namespace kotori::app
