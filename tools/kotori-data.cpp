// kotori-data: looks into the data files of ことり帳.
//   kotori-data dump KIND FILE         the parsed content of one file as JSON
//   kotori-data check FOLDER           reads every known file under a data root, and
//                                      lists the kanji names shared in the bank database
//   kotori-data roundtrip KIND FILE OUT  reads a file and writes it again
//   kotori-data kinds                  lists the file kinds
//   kotori-data holidays YEAR          the public holidays of a year, YYYY-MM-DD<TAB>name
// Exit status: 0 all good (warnings included), 1 a file is damaged or differs, 2 usage error.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

#include "files/attendance.h"
#include "files/datafolder.h"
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

int usage() {
  err(QStringLiteral("usage: kotori-data dump KIND FILE\n"
                     "       kotori-data check FOLDER\n"
                     "       kotori-data roundtrip KIND FILE OUT\n"
                     "       kotori-data kinds\n"
                     "       kotori-data holidays YEAR\n"));
  for (const kotori::tools::DataCommand& c : kotori::tools::dataCommands())
    err(QStringLiteral("       kotori-data %1\n").arg(QLatin1String(c.usage)));
  return 2;
}

// The usage line of one command, for a call of it with a wrong number of
// arguments; the whole usage for a name that is no command.
int usageOf(const QString& command) {
  static const char* const own[][2] = {{"dump", "dump KIND FILE"},
                                       {"check", "check FOLDER"},
                                       {"roundtrip", "roundtrip KIND FILE OUT"},
                                       {"kinds", "kinds"},
                                       {"holidays", "holidays YEAR"}};
  for (const auto& c : own)
    if (command == QLatin1String(c[0])) {
      err(QStringLiteral("usage: kotori-data %1\n").arg(QLatin1String(c[1])));
      return 2;
    }
  for (const kotori::tools::DataCommand& c : kotori::tools::dataCommands())
    if (command == QLatin1String(c.name)) {
      err(QStringLiteral("usage: kotori-data %1\n").arg(QLatin1String(c.usage)));
      return 2;
    }
  return usage();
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
  QString path;
  for (const QString& p : {BankDatabase::defaultPath(), BankDatabase::doubledFolderPath(), BankDatabase::defaultSeedPath()}) {
    if (QFileInfo(p).isFile()) {
      path = p;
      break;
    }
  }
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
  // Accept the data root itself or a base folder holding hnkotori.
  if (root.exists(QLatin1String(kDataFolderName)) && !root.exists(QStringLiteral("misena.dat")))
    root.cd(QLatin1String(kDataFolderName));

  int files = 0, damaged = 0;
  QStringList unknown;
  // Every entry is listed, FIFOs and other special files too: whatever
  // stands where a data file belongs is read, and anything but a regular
  // file is damage.
  auto checkOne = [&](const QFileInfo& fi, const FileKind& k) {
    ++files;
    QByteArray bytes;
    ReadResult r = readBytes(fi.filePath(), bytes);
    if (r.ok()) r = k.dump(bytes, nullptr);
    const QString rel = root.relativeFilePath(fi.filePath());
    if (r.status == ReadResult::Status::Failed) {
      ++damaged;
      out(QStringLiteral("DAMAGED  %1 (%2): %3\n").arg(rel, k.name, describe(r)));
    } else if (r.status == ReadResult::Status::Partial) {
      out(QStringLiteral("older    %1 (%2): %3\n").arg(rel, k.name, describe(r)));
    }
    // A file that reads but holds what the program passes over is a warning.
    if (r.ok() && k.name == QLatin1String("sif"))
      for (const QString& w : attendanceWarnings(bytes)) out(QStringLiteral("warning  %1 (%2): %3\n").arg(rel, k.name, w));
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
