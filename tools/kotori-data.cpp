// kotori-data: looks into the data files of ことり帳 and computes what its
// windows show. `kotori-data --help` lists every command (helpText below; the
// README shows the same text). The file commands (kinds, dump, check,
// roundtrip) and holidays live here, the computing commands in tools/data/.
// Exit status: 0 all good (warnings included), 1 a file is damaged or differs, 2 usage error.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>
#include <vector>

#include "files/attendance.h"
#include "files/datafolder.h"
#include "files/foldercopy.h"
#include "files/io.h"
#include "files/kinds.h"
#include "files/replacement.h"
#include "files/writer.h"
#include "masters/bankdb.h"
#include "masters/holidays.h"
#include "tools/data/commands.h"

using namespace kotori::files;

namespace {

void out(const QString& s) { std::fputs(s.toUtf8().constData(), stdout); }
void err(const QString& s) { std::fputs(s.toUtf8().constData(), stderr); }

// The commands of this file; the computing commands register themselves
// from tools/data/.
struct OwnCommand {
  const char* name;
  const char* usage;  // the usage line without "kotori-data "
};
const OwnCommand kOwnCommands[] = {{"kinds", "kinds"},
                                   {"dump", "dump KIND FILE"},
                                   {"check", "check FOLDER"},
                                   {"roundtrip", "roundtrip KIND FILE OUT"},
                                   {"holidays", "holidays YEAR"}};

QString usageLine(const QString& command) {
  for (const OwnCommand& c : kOwnCommands)
    if (command == QLatin1String(c.name)) return QLatin1String(c.usage);
  for (const kotori::tools::DataCommand& c : kotori::tools::dataCommands())
    if (command == QLatin1String(c.name)) return QLatin1String(c.usage);
  return {};
}

// The help, in the order it lists the commands, with what each gives (lines
// after the first of a text are indented alike). The README shows this very
// text; a test compares the two.
struct HelpEntry {
  const char* name;
  const char* what;
};
struct HelpGroup {
  const char* title;
  std::vector<HelpEntry> entries;
};
const HelpGroup kHelpGroups[] = {
    {"The data files:",
     {{"kinds", "the file kinds it knows: name, place (root or department), what the file holds"},
      {"dump", "one file's content as JSON"},
      {"check", "reads every known file under a data folder and names the damaged, older and unknown ones\n"
                "(exit 1 for a damaged file, or for a data folder without one data file in it);\n"
                "lists the kanji names two banks (or two branches of a bank) share in the bank database"},
      {"roundtrip", "reads a file and writes it again to OUT; exit 1 when the bytes differ"}}},
    {"What the windows show, worked out by the windows' own code:",
     {{"holidays", "the public holidays of a year, YYYY-MM-DD<TAB>name"},
      {"withholding", "the income tax withheld, in yen: KIND kou (甲) or otsu (乙), AMOUNT the monthly taxable\n"
                      "amount, by the monthly table in force on PAYDATE"},
      {"timecard", "each employee's period pay as the timecard (タイムカード) computes it, JSON, with\n"
                   "its days with a missing stamp (StampExceptions);\n"
                   "second: as the second timecard form does (without automatic breaks and overtime)"},
      {"payroll", "the payroll list (給与一覧) of a month, JSON, with the days with a missing stamp\n"
                  "(StampExceptions)"},
      {"worktime", "the time-record list (タイムカード一覧) or the work summary (給料一覧第2方式), CSV"},
      {"transfer", "writes the Zengin transfer file (全銀データ作成) into OUT: MMDD the transfer date,\n"
                   "N the fee pattern 1 to 7 (パターン1 to パターン7), --separators a CR LF after every record,\n"
                   "FILE a bank database in place of the program's own; each day with a missing stamp is\n"
                   "named on standard error"},
      {"daily", "the daily pay list (給料一覧(当日)) of a day, CSV; TIME (HH:MM) counts shifts still open up to then"},
      {"annual", "the annual pay list (年間給料) of a year, JSON; TODAY decides which months have begun"},
      {"schedule", "the totals of the shift schedule (勤務表): counts the days and persons of each work kind,\n"
                   "hours the persons at work hour by hour, estimate the planned hours and pay"},
      {"week", "the weekly schedule (週間スケジュール表) of the week (Sunday to Saturday) that holds the day"},
      {"roster", "the roster (名簿一覧) in one of its sorts, CSV; DATE the day whose hourly wage is shown"},
      {"post", "the vouchers that saving the day's daily report (日報) posts; --write posts them"},
      {"slips", "a day's customer slips (詳細) and the totals they carry into the daily report"},
      {"uriage", "the sales totals (売上集計) of a month, CSV"},
      {"geppou", "the monthly report (月報) of a month, CSV"},
      {"cashbook", "the cash book (出納帳) of a month: 先月残高 and its CSV; ACCOUNT 0 the store's cash (the\n"
                   "default), 1 本部, 2 to 5 the store's bank accounts"},
      {"kikan", "the period summary (期間集計表) of the vouchers from FROM to TO, CSV"},
      {"gekkan", "the monthly expense summary (月間支出集計) of a closing-day month, CSV; CLOSINGDAY the\n"
                 "purchase closing day (default: the store's own)"},
      {"analysis", "the ranking of 売れ筋メニュー (menu) or 集客状況 (traffic, by visitors or sales), CSV"}}},
};
const char* const kHelpFooter =
    "DATAROOT is the data folder (hnkotori) or the base folder that holds it; DEPT and STORE name a\n"
    "department (a store) listed in its misena.dat; YEAR MONTH are a year of four digits and a month\n"
    "1 to 12; DATE, FROM, TO, START, END, TODAY and PAYDATE are days YYYY-MM-DD. Output is UTF-8.\n"
    "Exit status: 0 all good; 1 a file is damaged or differs, or the data cannot give the answer;\n"
    "2 a usage error.\n";

QString helpText() {
  QString text = QStringLiteral("usage: kotori-data COMMAND ARGUMENTS\n");
  QStringList listed;
  auto entry = [&text, &listed](const QString& name, const QString& what) {
    text += QStringLiteral("  kotori-data %1\n").arg(usageLine(name));
    if (!what.isEmpty())
      text += QStringLiteral("      ") + QString(what).replace(QLatin1Char('\n'), QStringLiteral("\n      ")) +
              QLatin1Char('\n');
    listed << name;
  };
  for (const HelpGroup& g : kHelpGroups) {
    text += QLatin1Char('\n') + QString::fromUtf8(g.title) + QLatin1Char('\n');
    for (const HelpEntry& e : g.entries)
      if (!usageLine(QLatin1String(e.name)).isEmpty()) entry(QLatin1String(e.name), QString::fromUtf8(e.what));
  }
  // A command registered without a place in the help above still shows.
  for (const kotori::tools::DataCommand& c : kotori::tools::dataCommands())
    if (!listed.contains(QLatin1String(c.name))) entry(QLatin1String(c.name), {});
  return text + QLatin1Char('\n') + QString::fromUtf8(kHelpFooter);
}

// A call it does not know: the help on standard error.
int usage() {
  err(helpText());
  return 2;
}

// The usage line of one command, for a call of it with a wrong number of
// arguments; the whole help for a name that is no command.
int usageOf(const QString& command) {
  const QString line = usageLine(command);
  if (line.isEmpty()) return usage();
  err(QStringLiteral("usage: kotori-data %1\n").arg(line));
  return 2;
}

QString describe(const ReadResult& r) {
  QString s = statusName(r.status);
  if (r.line > 0) s += QStringLiteral(" at line %1").arg(r.line);
  if (!r.message.isEmpty() && r.status != ReadResult::Status::Ok) s += QStringLiteral(": ") + r.message;
  return s;
}

const FileKind* kindOrComplain(const QString& name) {
  const FileKind* k = findKind(name);
  if (!k) err(QStringLiteral("unknown file kind: %1 (see: kotori-data kinds)\n").arg(name));
  return k;
}

int dump(const QString& kind, const QString& file) {
  const FileKind* k = kindOrComplain(kind);
  if (!k) return 2;
  QByteArray bytes;
  ReadResult r = readBytes(file, bytes);
  QJsonObject content;
  if (r.ok()) r = k->dump(bytes, &content);
  if (!r.ok()) {
    err(QStringLiteral("%1: %2\n").arg(file, describe(r)));
    return 1;
  }
  QJsonObject doc;
  doc.insert(QStringLiteral("kind"), k->name);
  doc.insert(QStringLiteral("status"), statusName(r.status));
  if (r.status == ReadResult::Status::Partial) {
    doc.insert(QStringLiteral("stoppedAtLine"), r.line);
    doc.insert(QStringLiteral("reason"), r.message);
  }
  doc.insert(QStringLiteral("content"), content);
  out(QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented)));
  return 0;
}

int roundtrip(const QString& kind, const QString& file, const QString& target) {
  const FileKind* k = kindOrComplain(kind);
  if (!k) return 2;
  QByteArray bytes, again;
  ReadResult r = readBytes(file, bytes);
  if (r.ok()) r = k->rewrite(bytes, &again);
  if (!r.ok()) {
    err(QStringLiteral("%1: %2\n").arg(file, describe(r)));
    return 1;
  }
  const WriteResult w = writeBytes(target, again);
  if (!w.ok) {
    err(QStringLiteral("%1: cannot write: %2\n").arg(target, w.message));
    return 1;
  }
  if (again != bytes) {
    err(QStringLiteral("%1: written again, the bytes differ (%2)\n").arg(file, describe(r)));
    return 1;
  }
  return 0;
}

// The bank database the program uses (the user's; else the one an earlier
// build kept; else the seed it is made from), read-only: the kanji names
// that two banks, or two branches of one bank, share. The transfer run finds
// banks and branches by these names, so each is a warning with its codes.
void checkBankDatabase() {
  using kotori::masters::BankDatabase;
  const QString path = BankDatabase::pathInUse();
  if (path.isEmpty()) {
    out(QStringLiteral("bank database: none yet\n"));
    return;
  }
  BankDatabase db(path, QString(), QStringLiteral("check"));
  db.setReadOnly(true);
  if (!db.open()) {
    out(QStringLiteral("warning  bank database %1: cannot be opened: %2\n").arg(path, db.lastError()));
    return;
  }
  const auto banks = db.duplicateBankNames();
  const auto branches = db.duplicateBranchNames();
  if (!db.lastError().isEmpty()) {
    out(QStringLiteral("warning  bank database %1: cannot be read: %2\n").arg(path, db.lastError()));
    return;
  }
  for (const BankDatabase::NameDuplicate& d : banks)
    out(QStringLiteral("warning  bank database: bank name %1 is held by codes %2\n").arg(d.name, d.codes.join(QStringLiteral(", "))));
  for (const BankDatabase::NameDuplicate& d : branches)
    out(QStringLiteral("warning  bank database: branch name %1 of bank %2 is held by codes %3\n")
            .arg(d.name, d.bankCode, d.codes.join(QStringLiteral(", "))));
  out(QStringLiteral("bank database %1: %2 kanji names shared\n").arg(path).arg(banks.size() + branches.size()));
}

int check(const QString& folder) {
  QDir root(folder);
  if (!root.exists()) {
    err(QStringLiteral("%1: no such folder\n").arg(folder));
    return 2;
  }
  // Accept the data root itself or a base folder holding hnkotori. A folder
  // that is neither (named otherwise, no department list) holds no data
  // folder: nothing read there would say anything of the shop's data.
  const QString dataFolderName = QLatin1String(kDataFolderName);
  const bool listsDepts = root.exists(QStringLiteral("misena.dat"));
  if (!listsDepts && root.exists(dataFolderName)) {
    if (!root.cd(dataFolderName)) {
      err(QStringLiteral("%1: no data folder there (%2 is not a folder)\n").arg(folder, dataFolderName));
      return 1;
    }
  } else if (!listsDepts &&
             QFileInfo(root.absolutePath()).fileName().compare(dataFolderName, Qt::CaseInsensitive) != 0) {
    err(QStringLiteral("%1: no data folder there (no %2 in it)\n").arg(folder, dataFolderName));
    return 1;
  }

  int files = 0, damaged = 0;
  QStringList unknown;
  // A recovery or an import cut short: old and new files may stand side by
  // side until the program's next start ends it.
  if (replacePending(root.path())) {
    ++damaged;
    out(QStringLiteral("DAMAGED  %1: a recovery or import was cut short while it replaced files; "
                       "the program's next start finishes or undoes it\n")
            .arg(QDir::toNativeSeparators(replaceRecordPath(root.path()))));
  }
  // Every entry is listed, FIFOs and other special files too: whatever
  // stands where a data file belongs is read, and anything but a regular
  // file is damage.
  auto checkOne = [&](const QFileInfo& fi, const FileKind& k) {
    ++files;
    QByteArray bytes;
    QStringList warnings;
    ReadResult r = readBytes(fi.filePath(), bytes);
    if (r.ok()) r = k.check(bytes, &warnings);
    const QString rel = root.relativeFilePath(fi.filePath());
    if (r.status == ReadResult::Status::Failed) {
      ++damaged;
      out(QStringLiteral("DAMAGED  %1 (%2): %3\n").arg(rel, k.name, describe(r)));
    } else if (r.status == ReadResult::Status::Partial) {
      out(QStringLiteral("older    %1 (%2): %3\n").arg(rel, k.name, describe(r)));
    }
    // A file that reads but holds what the program passes over is a warning.
    for (const QString& w : warnings) out(QStringLiteral("warning  %1 (%2): %3\n").arg(rel, k.name, w));
  };
  walkDataRoot(root.path(), [&](const QFileInfo& fi, const FileKind* k) {
    if (k) checkOne(fi, *k);
    else if (!fi.isDir()) unknown.append(root.relativeFilePath(fi.filePath()));
  });
  for (const QString& name : unknown) out(QStringLiteral("unknown  %1\n").arg(name));
  checkBankDatabase();
  out(QStringLiteral("%1 files read, %2 damaged, %3 not known to this version\n")
          .arg(files)
          .arg(damaged)
          .arg(unknown.size()));
  // A data folder without one file of the program's (an empty hnkotori, a
  // stick never written) holds no data: nothing here says the shop's is sound.
  if (files == 0) {
    err(QStringLiteral("%1: no data there (no data file in %2)\n").arg(folder, QDir::toNativeSeparators(root.path())));
    return 1;
  }
  return damaged ? 1 : 0;
}

int holidays(const QString& yearText) {
  bool ok = false;
  const int year = yearText.toInt(&ok);
  if (!ok || year < 1 || year > 9999) {
    err(QStringLiteral("not a year: %1\n").arg(yearText));
    return 2;
  }
  for (const kotori::masters::PublicHoliday& h : kotori::masters::publicHolidays(year))
    out(h.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\t') + h.name + QLatin1Char('\n'));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ignoreFileSizeLimitSignal();
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return usage();
  const QString cmd = args[0];
  if (args.size() == 1 && (cmd == QLatin1String("--help") || cmd == QLatin1String("-h"))) {
    out(helpText());
    return 0;
  }
  if (cmd == QLatin1String("dump") && args.size() == 3) return dump(args[1], args[2]);
  if (cmd == QLatin1String("roundtrip") && args.size() == 4) return roundtrip(args[1], args[2], args[3]);
  if (cmd == QLatin1String("check") && args.size() == 2) return check(args[1]);
  if (cmd == QLatin1String("holidays") && args.size() == 2) return holidays(args[1]);
  for (const kotori::tools::DataCommand& c : kotori::tools::dataCommands()) {
    const int n = static_cast<int>(args.size()) - 1;
    if (cmd == QLatin1String(c.name) && n >= c.minArgs && n <= c.maxArgs) return c.run(args.mid(1));
  }
  if (cmd == QLatin1String("kinds") && args.size() == 1) {
    for (const FileKind& k : allKinds())
      out(QStringLiteral("%1\t%2\t%3\n").arg(k.name, k.place == FileKind::Place::Root ? "root" : "department", k.description));
    return 0;
  }
  return usageOf(cmd);
}
