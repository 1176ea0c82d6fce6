/*
 * Keeps the user's list of banks and branches in an SQLite file under the per-user data folder,
 * with lookups, searches, checked edits and a search for names that several rows share. Nothing on
 * disk is touched until open(), which brings the file into being by moving an earlier one, copying
 * the seed or building an empty one. The lookups and edits get their connection from database(),
 * which opens on demand, and send their SQL through run(), which leaves the text of a failure in
 * error_. Typed codes are brought to one form before they are stored. bankDatabase() hands out the
 * one instance the process shares.
 */
#include "masters/bankdb.h"

#include "files/datafolder.h"
#include "masters/banknames.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>

namespace kotori::masters {

namespace {

// Each statement carries IF NOT EXISTS because createSchema() runs the whole list at every
// read-write open. The tables must stand before the indexes built on them.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS \"金融機関コード\" (\"金融機関コード\" TEXT PRIMARY KEY NOT NULL,"
    " \"漢字金融機関名\" TEXT NOT NULL DEFAULT '', \"カナ金融機関名\" TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS \"支店コード\" (\"金融機関コード\" TEXT NOT NULL, \"支店コード\" TEXT NOT NULL,"
    " \"漢字支店名\" TEXT NOT NULL DEFAULT '', \"カナ支店名\" TEXT NOT NULL DEFAULT '',"
    " PRIMARY KEY (\"金融機関コード\", \"支店コード\"))",
    "CREATE TABLE IF NOT EXISTS \"かり\" (\"銀行\" TEXT, \"支店\" TEXT)",
    // The kanji names in order within each bank: the search for names two
    // branches share, and the refusal of a shared name, read these instead of
    // sorting every branch. A database from an older seed gets them at its
    // first read-write open.
    "CREATE INDEX IF NOT EXISTS \"支店コード_漢字支店名\" ON \"支店コード\" (\"金融機関コード\", \"漢字支店名\")",
    "CREATE INDEX IF NOT EXISTS \"金融機関コード_漢字金融機関名\" ON \"金融機関コード\" (\"漢字金融機関名\")",
};

// The application's folder in the per-user data folder: its name, once.
const QString kAppFolder = QStringLiteral("ことり帳");
const QString kFileName = QStringLiteral("db2.sqlite");

// SQLite's files beside a database: a rollback journal left by a crash, or
// the write-ahead log and its index, belong to it and move with it.
const QString kCompanions[] = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

// Moves one file, or when it cannot be renamed (another file system) copies
// it beside the target and renames the copy into place, leaving the source.
bool moveFile(const QString& from, const QString& to) {
  // QFile::rename does not overwrite, so the caller has to clear the target first.
  if (QFile::rename(from, to)) return true;
  const QString tmp = to + QStringLiteral(".new");
  // QFile::copy refuses an existing target too, so a copy left by an interrupted move would block
  // this one.
  QFile::remove(tmp);
  if (QFile::copy(from, tmp) && QFile::rename(tmp, to)) return true;
  QFile::remove(tmp);
  return false;
}

// bankRows() reads these by position (0 code, 1 kanji name, 2 kana name), so a change of order
// here must be made there as well.
const QString kBankColumns = QStringLiteral("\"金融機関コード\", \"漢字金融機関名\", \"カナ金融機関名\"");
// The order differs from that of the Branch fields: branchRows() picks columns 3, 1, 0, 2 to fill
// bank code, code, name and kana.
const QString kBranchColumns = QStringLiteral("\"漢字支店名\", \"支店コード\", \"カナ支店名\", \"金融機関コード\"");

}  // namespace

// Brings a typed code to the stored form: drops half- and full-width spaces, turns full-width
// digits into ASCII and pads with zeros on the left. With width 4, "１ ２" becomes "0012". Text that
// is not all digits, such as "12a", comes back unpadded, and a code longer than the width is not
// cut; validCode() is what refuses those.
QString codeText(const QString& code, int width) {
  QString out;
  for (QChar c : code) {
    const char16_t u = c.unicode();
    if (u == u' ' || u == 0x3000) continue;
    if (u >= 0xFF10 && u <= 0xFF19) out += QChar(u'0' + (u - 0xFF10));
    else out += c;
  }
  // Starting from "not empty" keeps an empty input empty; otherwise it would be padded to "0000"
  // and pass for a code.
  bool digits = !out.isEmpty();
  for (QChar c : out)
    if (c < u'0' || c > u'9') digits = false;
  if (digits && out.size() < width) out = QString(width - out.size(), u'0') + out;
  return out;
}

// Qt's AppDataLocation appends the organisation and the application name,
// both ことり帳; the folder is the application's own, once.
QString BankDatabase::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + kAppFolder +
         QLatin1Char('/') + kFileName;
}

// The place with the application folder nested in itself. bankDatabase() passes it as the earlier
// path, so a database found there is moved to defaultPath() at the first read-write open.
QString BankDatabase::doubledFolderPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + kAppFolder +
         QLatin1Char('/') + kAppFolder + QLatin1Char('/') + kFileName;
}

QString BankDatabase::defaultSeedPath() { return files::programFolder() + QStringLiteral("/db2-seed.sqlite"); }

// Shared by branchQuery() and branchesOf(); both bind by the name :Param1, so renaming the
// placeholder means changing both.
QString BankDatabase::branchQueryText() {
  return QStringLiteral("SELECT ") + kBranchColumns +
         QStringLiteral(" FROM \"支店コード\" WHERE (\"金融機関コード\" = :Param1) ORDER BY \"支店コード\"");
}

BankDatabase::BankDatabase(QString path, QString seedPath, QString connectionName, QString earlierPath)
    : path_(std::move(path)),
      seedPath_(std::move(seedPath)),
      connection_(std::move(connectionName)),
      earlierPath_(std::move(earlierPath)) {}

// Qt wants no live handle on a connection when it is removed. The handle close() uses is local and
// gone by then, but a QSqlQuery still held by a caller, such as one from branchQuery(), must have
// ended before this.
BankDatabase::~BankDatabase() {
  close();
  if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
}

// The false argument matters: by default QSqlDatabase::database() opens the connection it returns,
// and the question would change its own answer.
bool BankDatabase::isOpen() const {
  return QSqlDatabase::contains(connection_) && QSqlDatabase::database(connection_, false).isOpen();
}

// The connection stays registered under its name, and a later open() takes it up again.
void BankDatabase::close() {
  if (!QSqlDatabase::contains(connection_)) return;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  db.close();
}

// Looks without opening, moving or creating anything: the proper place first, then the doubled
// folder, then the seed. Empty when none of them is a file.
QString BankDatabase::pathInUse() {
  for (const QString& p : {defaultPath(), doubledFolderPath(), defaultSeedPath()})
    if (QFileInfo(p).isFile()) return p;
  return {};
}

// Does nothing when already open. A read-only database must already have its file, since this mode
// neither creates nor moves one; a read-write one gets its file first, then its schema.
bool BankDatabase::open() {
  if (isOpen()) return true;
  error_.clear();
  if (readOnly_ && !QFileInfo(path_).isFile()) {
    error_ = QStringLiteral("no bank database at %1").arg(path_);
    return false;
  }
  if (!QFileInfo::exists(path_)) {
    // An earlier database goes before the seed, so that the user's own edits are carried over
    // rather than replaced by a fresh copy.
    const bool earlier = !earlierPath_.isEmpty() && QFileInfo(earlierPath_).isFile();
    if (!(earlier ? moveEarlier() : create())) return false;
  }
  // addDatabase() with a name already in use would replace that connection, so one left registered
  // by close() is reused.
  QSqlDatabase db = QSqlDatabase::contains(connection_) ? QSqlDatabase::database(connection_, false)
                                                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  if (!db.isValid()) {
    error_ = QStringLiteral("the SQLite driver is not available");
    return false;
  }
  db.setDatabaseName(path_);
  // Set at each open, to empty for read-write, because the reused connection keeps the options it
  // had before.
  db.setConnectOptions(readOnly_ ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
  if (!db.open()) {
    error_ = db.lastError().text();
    return false;
  }
  // The schema statements would have to write, so a read-only database is taken with the tables it
  // has.
  if (readOnly_) return true;
  // A file copied from an older seed, or made by hand, still gets every table.
  if (!createSchema(db)) {
    // Left open, the connection would make the next open() return true at once, without trying the
    // schema again.
    db.close();
    return false;
  }
  return true;
}

// Builds the file for path_ under a temporary name, from the seed if there is one, else as empty
// tables. Called by open() only when nothing stands at path_.
bool BankDatabase::create() {
  const QFileInfo target(path_);
  if (!QDir().mkpath(target.absolutePath())) {
    error_ = QStringLiteral("cannot make the folder %1").arg(target.absolutePath());
    return false;
  }
  // Copy beside the target, then rename, so a broken copy never stands as the database.
  const QString tmp = path_ + QStringLiteral(".new");
  // A leftover from an attempt cut short would make the copy fail, or be opened as if it were the
  // new database.
  QFile::remove(tmp);
  if (QFileInfo(seedPath_).isFile()) {
    if (!QFile::copy(seedPath_, tmp)) {
      error_ = QStringLiteral("cannot copy the seed %1").arg(seedPath_);
      QFile::remove(tmp);
      return false;
    }
    // An installed seed is read-only; the copy is the user's to edit.
    QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner);
  } else {
    // A connection name of its own keeps the main connection from being tied to the temporary
    // file.
    const QString name = connection_ + QStringLiteral("-create");
    {
      // The inner block ends the life of db before removeDatabase() below, which must not find the
      // connection still in use.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(tmp);
      bool ok = db.open() && createSchema(db);
      // createSchema() has already filled error_ when it was the one to fail; only a failed open()
      // still needs its text fetched here.
      if (!ok && error_.isEmpty()) error_ = db.lastError().text();
      db.close();
      if (!ok) {
        // This path leaves from inside the block, so the handle is dropped by assigning an empty
        // one before the connection is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        QFile::remove(tmp);
        return false;
      }
    }
    QSqlDatabase::removeDatabase(name);
  }
  if (!QFile::rename(tmp, path_)) {
    error_ = QStringLiteral("cannot place the database at %1").arg(path_);
    QFile::remove(tmp);
    return false;
  }
  return true;
}

// Brings the database at earlierPath_ to path_ together with SQLite's companion files, whose
// unfinished transactions would be lost if they stayed behind.
bool BankDatabase::moveEarlier() {
  const QFileInfo target(path_);
  if (!QDir().mkpath(target.absolutePath())) {
    error_ = QStringLiteral("cannot make the folder %1").arg(target.absolutePath());
    return false;
  }
  // The companions first, the database last: a move cut short is taken up
  // again by the next use, since the target is still missing.
  for (const QString& suffix : kCompanions) {
    const QString from = earlierPath_ + suffix;
    // This test has to come before the removal below: on a second attempt, a companion already
    // moved has no source any more, and its copy at the target must be kept.
    if (!QFileInfo::exists(from)) continue;
    QFile::remove(path_ + suffix);
    if (!moveFile(from, path_ + suffix)) {
      error_ = QStringLiteral("cannot move %1 to %2").arg(from, path_ + suffix);
      return false;
    }
  }
  if (!moveFile(earlierPath_, path_)) {
    error_ = QStringLiteral("cannot move the bank database %1 to %2").arg(earlierPath_, path_);
    return false;
  }
  // The doubled folder goes when nothing else is in it.
  const QString earlierFolder = QFileInfo(earlierPath_).absolutePath();
  // rmdir() removes only an empty folder, and its result is ignored: a source that had to be left
  // behind keeps its folder, and the move still counts as done.
  if (earlierFolder != target.absolutePath()) QDir().rmdir(earlierFolder);
  return true;
}

// Used for a new file in create() and again for each read-write open. Only a failing table or
// index statement makes it return false.
bool BankDatabase::createSchema(QSqlDatabase& db) {
  QSqlQuery q(db);
  for (const char* s : kSchema) {
    if (!q.exec(QString::fromUtf8(s))) {
      error_ = q.lastError().text();
      return false;
    }
  }
  q.finish();
  // The record of the shared kanji names (banknames.h), which a database
  // from an older seed gets here too. Without it the search for shared
  // names groups every name, so a database that cannot take it now (another
  // program is writing it) still opens, and a later open makes it.
  recordSharedNames(db, nullptr);
  return true;
}

// On failure the result is an invalid QSqlDatabase whose isOpen() is false, which is what the
// callers test; the reason is in error_.
QSqlDatabase BankDatabase::database() {
  if (!open()) return {};
  return QSqlDatabase::database(connection_, false);
}

// Success does not clear error_, so a caller that wants to know whether a query failed must clear
// it beforehand, as storeBank() and storeBranch() do.
bool BankDatabase::run(QSqlQuery& q) {
  if (q.exec()) return true;
  error_ = q.lastError().text();
  return false;
}

// Expects a prepared query selecting kBankColumns. A failed query and one without rows both give
// an empty list; only error_ tells them apart.
std::vector<Bank> BankDatabase::bankRows(QSqlQuery& q) {
  std::vector<Bank> out;
  if (!run(q)) return out;
  while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
  return out;
}

// Like bankRows(), for queries selecting kBranchColumns.
std::vector<Branch> BankDatabase::branchRows(QSqlQuery& q) {
  std::vector<Branch> out;
  if (!run(q)) return out;
  while (q.next())
    out.push_back({q.value(3).toString(), q.value(1).toString(), q.value(0).toString(), q.value(2).toString()});
  return out;
}

std::vector<Bank> BankDatabase::banks() {
  QSqlDatabase db = database();
  if (!db.isOpen()) return {};
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT ") + kBankColumns + QStringLiteral(" FROM \"金融機関コード\" ORDER BY \"金融機関コード\""));
  return bankRows(q);
}

std::optional<Bank> BankDatabase::bank(const QString& code) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return std::nullopt;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT ") + kBankColumns + QStringLiteral(" FROM \"金融機関コード\" WHERE \"金融機関コード\" = ?"));
  q.addBindValue(bankCodeText(code));
  auto rows = bankRows(q);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Exact match on the kanji name. When several banks share it, the one with the lowest code is
// returned.
std::optional<Bank> BankDatabase::bankByName(const QString& name) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return std::nullopt;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT ") + kBankColumns +
            QStringLiteral(" FROM \"金融機関コード\" WHERE \"漢字金融機関名\" = ? ORDER BY \"金融機関コード\" LIMIT 1"));
  q.addBindValue(name);
  auto rows = bankRows(q);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Finds the text anywhere in either name, or as the whole code. instr() takes % and _ literally,
// unlike LIKE, and an empty text, being found in every string, lists all banks.
std::vector<Bank> BankDatabase::searchBanks(const QString& text) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return {};
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT ") + kBankColumns +
            QStringLiteral(" FROM \"金融機関コード\" WHERE instr(\"漢字金融機関名\", ?) > 0"
                           " OR instr(\"カナ金融機関名\", ?) > 0 OR \"金融機関コード\" = ?"
                           " ORDER BY \"金融機関コード\""));
  q.addBindValue(text);
  q.addBindValue(text);
  q.addBindValue(bankCodeText(text));
  return bankRows(q);
}

// Returns the query already run and standing before its first row, for callers that step through
// it themselves. It depends on the open connection, so it must not outlive close(). After a
// failure it has no rows to give.
QSqlQuery BankDatabase::branchQuery(const QString& bankCode) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return QSqlQuery();
  QSqlQuery q(db);
  q.prepare(branchQueryText());
  q.bindValue(QStringLiteral(":Param1"), bankCodeText(bankCode));
  run(q);
  return q;
}

// The same rows as branchQuery(), but copied out, so the result does not depend on the connection.
std::vector<Branch> BankDatabase::branchesOf(const QString& bankCode) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return {};
  QSqlQuery q(db);
  q.prepare(branchQueryText());
  q.bindValue(QStringLiteral(":Param1"), bankCodeText(bankCode));
  return branchRows(q);
}

// Both codes are needed, since a branch code is unique only within its bank.
std::optional<Branch> BankDatabase::branch(const QString& bankCode, const QString& branchCode) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return std::nullopt;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT ") + kBranchColumns +
            QStringLiteral(" FROM \"支店コード\" WHERE \"金融機関コード\" = ? AND \"支店コード\" = ?"));
  q.addBindValue(bankCodeText(bankCode));
  q.addBindValue(branchCodeText(branchCode));
  auto rows = branchRows(q);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Looks within one bank only; of several branches with the name, the lowest code is returned.
std::optional<Branch> BankDatabase::branchByName(const QString& bankCode, const QString& name) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return std::nullopt;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT ") + kBranchColumns +
            QStringLiteral(" FROM \"支店コード\" WHERE \"金融機関コード\" = ? AND \"漢字支店名\" = ?"
                           " ORDER BY \"支店コード\" LIMIT 1"));
  q.addBindValue(bankCodeText(bankCode));
  q.addBindValue(name);
  auto rows = branchRows(q);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::vector<Branch> BankDatabase::searchBranches(const QString& bankCode, const QString& text) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return {};
  QSqlQuery q(db);
  // The parentheses hold the three alternatives together. AND binds tighter than OR, so without
  // them a match on the kana name or the code would bring in branches of other banks.
  q.prepare(QStringLiteral("SELECT ") + kBranchColumns +
            QStringLiteral(" FROM \"支店コード\" WHERE \"金融機関コード\" = ? AND (instr(\"漢字支店名\", ?) > 0"
                           " OR instr(\"カナ支店名\", ?) > 0 OR \"支店コード\" = ?) ORDER BY \"支店コード\""));
  q.addBindValue(bankCodeText(bankCode));
  q.addBindValue(text);
  q.addBindValue(text);
  q.addBindValue(branchCodeText(text));
  return branchRows(q);
}

// ---------------------------------------------------------------- editing

namespace {

// A value as bound: never NULL (Qt binds a null QString as NULL, which the
// NOT NULL columns refuse and no comparison matches).
QString text(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

}  // namespace

// Normalises first and checks afterwards, so the width applies to the cleaned code. With width 4,
// "１２" gives "0012", while "12345", "12a" and blank input are refused.
std::optional<QString> BankDatabase::validCode(const QString& typed, int width) {
  const QString code = codeText(typed, width);
  if (code.isEmpty() || code.size() > width) return std::nullopt;
  for (QChar c : code)
    if (c < u'0' || c > u'9') return std::nullopt;
  return code;
}

// Adds a bank when oldCode is empty, else changes the bank that has oldCode. The checks go from
// code form to code clash to name clash, and the first that fails decides the answer; stored is
// written only on success.
BankDatabase::Store BankDatabase::storeBank(const QString& oldCode, const Bank& bank, Bank* stored) {
  const std::optional<QString> code = validCode(bank.code, 4);
  if (!code) return Store::BadCode;
  // Cleared so that, when the old bank is not found below, an empty error_ means the row is
  // missing and a filled one that the query failed.
  error_.clear();
  QSqlDatabase db = database();
  if (!db.isOpen()) return Store::Failed;
  std::optional<Bank> old;
  if (!oldCode.isEmpty()) {
    // this-> is needed because the parameter bank hides the method of that name.
    old = this->bank(oldCode);
    if (!old) {
      if (error_.isEmpty()) error_ = QStringLiteral("the bank %1 is no longer in the database").arg(oldCode);
      return Store::Failed;
    }
  }
  // An unchanged code is not looked up, as the bank would find itself. Should the lookup itself
  // fail, the primary key still refuses a second row and the result is Failed.
  if ((!old || old->code != *code) && this->bank(*code)) return Store::DuplicateCode;
  // A name left as it was is not checked, so a bank that already shares its name can still have
  // its code or kana changed.
  if (!old || old->name != bank.name) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM \"金融機関コード\" WHERE \"漢字金融機関名\" = ? AND \"金融機関コード\" <> ?"));
    q.addBindValue(text(bank.name));
    // For a new bank this binds an empty string, which differs from every real code. A NULL would
    // make the <> comparison yield NULL for each row, the count would be 0, and a shared name
    // would get through.
    q.addBindValue(text(old ? old->code : QString()));
    if (!run(q) || !q.next()) return Store::Failed;
    if (q.value(0).toInt() > 0) return Store::DuplicateName;
  }
  QSqlQuery q(db);
  if (old) {
    q.prepare(QStringLiteral("UPDATE \"金融機関コード\" SET \"金融機関コード\" = ?, \"漢字金融機関名\" = ?, \"カナ金融機関名\" = ?"
                             " WHERE \"金融機関コード\" = ?"));
  } else {
    q.prepare(QStringLiteral("INSERT INTO \"金融機関コード\" (\"金融機関コード\", \"漢字金融機関名\", \"カナ金融機関名\")"
                             " VALUES (?, ?, ?)"));
  }
  q.addBindValue(text(*code));
  q.addBindValue(text(bank.name));
  q.addBindValue(text(bank.kana));
  // Only the UPDATE has a fourth placeholder, and positional values must match the placeholders in
  // number and order.
  if (old) q.addBindValue(text(old->code));
  if (!run(q)) return Store::Failed;
  // Hands back the code as stored, which may differ from the typed one: "１２" comes back as "0012".
  if (stored) *stored = {*code, bank.name, bank.kana};
  return Store::Stored;
}

// Works like storeBank(), with three-digit codes and with both code and name compared only among
// the branches of the same bank. That bank must exist; otherwise the answer is Failed.
BankDatabase::Store BankDatabase::storeBranch(const QString& oldCode, const Branch& branch, Branch* stored) {
  const std::optional<QString> code = validCode(branch.code, 3);
  if (!code) return Store::BadCode;
  error_.clear();
  QSqlDatabase db = database();
  if (!db.isOpen()) return Store::Failed;
  const std::optional<Bank> bank = this->bank(branch.bankCode);
  if (!bank) {
    if (error_.isEmpty()) error_ = QStringLiteral("no bank %1").arg(branch.bankCode);
    return Store::Failed;
  }
  std::optional<Branch> old;
  if (!oldCode.isEmpty()) {
    // From here on the code read from the bank's row is used, not the one the caller gave, so the
    // branch is filed under exactly the key its bank has.
    old = this->branch(bank->code, oldCode);
    if (!old) {
      if (error_.isEmpty()) error_ = QStringLiteral("the branch %1-%2 is no longer in the database").arg(bank->code, oldCode);
      return Store::Failed;
    }
  }
  if ((!old || old->code != *code) && this->branch(bank->code, *code)) return Store::DuplicateCode;
  if (!old || old->name != branch.name) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM \"支店コード\" WHERE \"金融機関コード\" = ? AND \"漢字支店名\" = ?"
                             " AND \"支店コード\" <> ?"));
    q.addBindValue(text(bank->code));
    q.addBindValue(text(branch.name));
    q.addBindValue(text(old ? old->code : QString()));
    if (!run(q) || !q.next()) return Store::Failed;
    if (q.value(0).toInt() > 0) return Store::DuplicateName;
  }
  QSqlQuery q(db);
  if (old) {
    q.prepare(QStringLiteral("UPDATE \"支店コード\" SET \"支店コード\" = ?, \"漢字支店名\" = ?, \"カナ支店名\" = ?"
                             " WHERE \"金融機関コード\" = ? AND \"支店コード\" = ?"));
  } else {
    q.prepare(QStringLiteral("INSERT INTO \"支店コード\" (\"支店コード\", \"漢字支店名\", \"カナ支店名\", \"金融機関コード\")"
                             " VALUES (?, ?, ?, ?)"));
  }
  q.addBindValue(text(*code));
  q.addBindValue(text(branch.name));
  q.addBindValue(text(branch.kana));
  q.addBindValue(text(bank->code));
  if (old) q.addBindValue(text(old->code));
  if (!run(q)) return Store::Failed;
  if (stored) *stored = {bank->code, *code, branch.name, branch.kana};
  return Store::Stored;
}

// The code is compared as given, without normalising, so it must be in stored form. True means the
// statement ran, even if no row matched.
bool BankDatabase::deleteBank(const QString& code) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return false;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM \"金融機関コード\" WHERE \"金融機関コード\" = ?"));
  q.addBindValue(text(code));
  return run(q);
}

// Takes both codes in stored form, as deleteBank() does.
bool BankDatabase::deleteBranch(const QString& bankCode, const QString& code) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return false;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM \"支店コード\" WHERE \"金融機関コード\" = ? AND \"支店コード\" = ?"));
  q.addBindValue(text(bankCode));
  q.addBindValue(text(code));
  return run(q);
}

namespace {

// Rows of (bank code, name, code) ordered by bank code and name: one entry
// per name that more than one row has.
std::vector<BankDatabase::NameDuplicate> groupDuplicates(QSqlQuery& q) {
  // Compares each row only with the last entry, so the queries must sort equal names together.
  // Rows (0001, 本店, 001) and (0001, 本店, 005) become one entry with two codes; unsorted, the same
  // name could appear in several entries.
  std::vector<BankDatabase::NameDuplicate> out;
  while (q.next()) {
    const QString bank = q.value(0).toString(), name = q.value(1).toString(), code = q.value(2).toString();
    if (out.empty() || out.back().bankCode != bank || out.back().name != name) out.push_back({bank, name, {}});
    out.back().codes << code;
  }
  return out;
}

}  // namespace

// Where the database keeps its record of the shared names (banknames.h),
// the names listed there whose rows still number two or more, each found
// through the name index (CROSS JOIN keeps the short list outside); else
// every name grouped.
std::vector<BankDatabase::NameDuplicate> BankDatabase::duplicateBankNames() {
  QSqlDatabase db = database();
  if (!db.isOpen()) return {};
  QSqlQuery q(db);
  // Both queries select an empty string as the first column, where groupDuplicates() expects a
  // bank code, so the banks are grouped by name alone.
  if (sharedNamesRecorded(db)) {
    q.prepare(QStringLiteral(
        "SELECT '', b.\"漢字金融機関名\", b.\"金融機関コード\" FROM \"共有漢字金融機関名\" s"
        " CROSS JOIN \"金融機関コード\" b ON b.\"漢字金融機関名\" = s.\"漢字金融機関名\""
        " WHERE (SELECT count(*) FROM \"金融機関コード\" c WHERE c.\"漢字金融機関名\" = s.\"漢字金融機関名\") > 1"
        " ORDER BY b.\"漢字金融機関名\", b.\"金融機関コード\""));
  } else {
    q.prepare(QStringLiteral(
        "SELECT '', \"漢字金融機関名\", \"金融機関コード\" FROM \"金融機関コード\" WHERE \"漢字金融機関名\" IN"
        " (SELECT \"漢字金融機関名\" FROM \"金融機関コード\" GROUP BY \"漢字金融機関名\" HAVING count(*) > 1)"
        " ORDER BY \"漢字金融機関名\", \"金融機関コード\""));
  }
  if (!run(q)) return {};
  return groupDuplicates(q);
}

std::vector<BankDatabase::NameDuplicate> BankDatabase::duplicateBranchNames() {
  QSqlDatabase db = database();
  if (!db.isOpen()) return {};
  QSqlQuery q(db);
  // A name counts as shared only within one bank: 本店 in two different banks is no duplicate, hence
  // the bank code in every join and grouping.
  if (sharedNamesRecorded(db)) {
    q.prepare(QStringLiteral(
        "SELECT b.\"金融機関コード\", b.\"漢字支店名\", b.\"支店コード\" FROM \"共有漢字支店名\" s"
        " CROSS JOIN \"支店コード\" b ON b.\"金融機関コード\" = s.\"金融機関コード\" AND b.\"漢字支店名\" = s.\"漢字支店名\""
        " WHERE (SELECT count(*) FROM \"支店コード\" c"
        "  WHERE c.\"金融機関コード\" = s.\"金融機関コード\" AND c.\"漢字支店名\" = s.\"漢字支店名\") > 1"
        " ORDER BY b.\"金融機関コード\", b.\"漢字支店名\", b.\"支店コード\""));
  } else {
    q.prepare(QStringLiteral(
        "SELECT b.\"金融機関コード\", b.\"漢字支店名\", b.\"支店コード\" FROM \"支店コード\" b JOIN"
        " (SELECT \"金融機関コード\" AS bank, \"漢字支店名\" AS name FROM \"支店コード\""
        "  GROUP BY \"金融機関コード\", \"漢字支店名\" HAVING count(*) > 1) d"
        " ON b.\"金融機関コード\" = d.bank AND b.\"漢字支店名\" = d.name"
        " ORDER BY b.\"金融機関コード\", b.\"漢字支店名\", b.\"支店コード\""));
  }
  if (!run(q)) return {};
  return groupDuplicates(q);
}

// Empty when nothing has been picked, and also when the query fails. LIMIT 1 needs no ordering,
// since setPickedBank() inserts only into an empty table.
QString BankDatabase::pickedBank() {
  QSqlDatabase db = database();
  if (!db.isOpen()) return {};
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT \"銀行\" FROM \"かり\" LIMIT 1"));
  if (!run(q) || !q.next()) return {};
  return q.value(0).toString();
}

bool BankDatabase::setPickedBank(const QString& code) {
  QSqlDatabase db = database();
  if (!db.isOpen()) return false;
  // The table has no key by which SQLite could replace a row, so counting first decides between
  // changing the existing row and inserting the first one.
  QSqlQuery count(db);
  count.prepare(QStringLiteral("SELECT count(*) FROM \"かり\""));
  if (!run(count) || !count.next()) return false;
  QSqlQuery q(db);
  q.prepare(count.value(0).toInt() > 0 ? QStringLiteral("UPDATE \"かり\" SET \"銀行\" = ?")
                                       : QStringLiteral("INSERT INTO \"かり\" (\"銀行\") VALUES (?)"));
  q.addBindValue(text(code));
  return run(q);
}

namespace {

// Runs while the application object is being destroyed, when Qt's connection list still exists.
// The name must be the one given to the instance in bankDatabase().
void releaseProcessDatabase() {
  bankDatabase().close();
  if (QSqlDatabase::contains(QStringLiteral("DEMain"))) QSqlDatabase::removeDatabase(QStringLiteral("DEMain"));
}

}  // namespace

// The first call builds the object but opens no file; that waits for the first use. Qt allows a
// connection only in the thread that created it, so the shared instance belongs to the thread that
// first opens it.
BankDatabase& bankDatabase() {
  // Never destroyed: a static would go after Qt's list of connections. Its
  // connection is released with the application instead.
  static BankDatabase* db = [] {
    auto* d = new BankDatabase(BankDatabase::defaultPath(), BankDatabase::defaultSeedPath(), QStringLiteral("DEMain"),
                               BankDatabase::doubledFolderPath());
    // qAddPostRoutine ties the release to the application object, so it is registered only if one
    // exists at the first call.
    if (QCoreApplication::instance()) qAddPostRoutine(releaseProcessDatabase);
    return d;
  }();
  return *db;
}

}  // namespace kotori::masters
