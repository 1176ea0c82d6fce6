/*
 * Installs and recognises a record of shared kanji names inside the SQLite file. One routine
 * compares the stored schema with the texts below; the other, when that comparison fails, rebuilds
 * the record in a single transaction. The trigger texts serve both for creating and for comparing,
 * so a change to one makes databases holding the former text go through the rebuild.
 */
#include "masters/banknames.h"

#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <string>

namespace kotori::masters {

namespace {

// Tables already present are kept, so the fill empties them first. The primary keys hold each name
// once, which the triggers' INSERT OR IGNORE relies on.
const char* const kRecordTables[] = {
    "CREATE TABLE IF NOT EXISTS \"共有漢字金融機関名\" (\"漢字金融機関名\" TEXT PRIMARY KEY) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS \"共有漢字支店名\" (\"金融機関コード\" TEXT, \"漢字支店名\" TEXT,"
    " PRIMARY KEY (\"金融機関コード\", \"漢字支店名\")) WITHOUT ROWID",
};

// The names shared now; the triggers keep the record from there on. A
// missing name (NULL, in a table made by hand) equals none, not even another.
const char* const kRecordFill[] = {
    "DELETE FROM \"共有漢字金融機関名\"",
    "DELETE FROM \"共有漢字支店名\"",
    "INSERT INTO \"共有漢字金融機関名\" SELECT \"漢字金融機関名\" FROM \"金融機関コード\""
    " WHERE \"漢字金融機関名\" IS NOT NULL GROUP BY \"漢字金融機関名\" HAVING count(*) > 1",
    "INSERT INTO \"共有漢字支店名\" SELECT \"金融機関コード\", \"漢字支店名\" FROM \"支店コード\""
    " WHERE \"金融機関コード\" IS NOT NULL AND \"漢字支店名\" IS NOT NULL GROUP BY \"金融機関コード\", \"漢字支店名\" HAVING count(*) > 1",
};

// Each trigger by its name, its text exactly as SQLite keeps it in its schema.
struct Trigger {
  const char* name;
  const char* sql;
};
// Runs after the write, so the new row is counted too: a count of 2 means one other row has the
// name. A third row finds the name recorded and is ignored. A NULL name equals nothing, counts 0
// and adds nothing.
#define KOTORI_BANK_NAME_SHARED                                                                   \
  " WHEN (SELECT count(*) FROM \"金融機関コード\" WHERE \"漢字金融機関名\" = NEW.\"漢字金融機関名\") > 1" \
  " BEGIN INSERT OR IGNORE INTO \"共有漢字金融機関名\" VALUES (NEW.\"漢字金融機関名\"); END"
// Counts within one bank only, so the same branch name at two banks is not recorded.
#define KOTORI_BRANCH_NAME_SHARED                                                                  \
  " WHEN (SELECT count(*) FROM \"支店コード\" WHERE \"金融機関コード\" = NEW.\"金融機関コード\""          \
  " AND \"漢字支店名\" = NEW.\"漢字支店名\") > 1"                                                    \
  " BEGIN INSERT OR IGNORE INTO \"共有漢字支店名\" VALUES (NEW.\"金融機関コード\", NEW.\"漢字支店名\"); END"
const Trigger kTriggers[] = {
    {"共有漢字金融機関名_追加",
     "CREATE TRIGGER \"共有漢字金融機関名_追加\" AFTER INSERT ON \"金融機関コード\"" KOTORI_BANK_NAME_SHARED},
    {"共有漢字金融機関名_変更",
     "CREATE TRIGGER \"共有漢字金融機関名_変更\" AFTER UPDATE OF \"漢字金融機関名\" ON \"金融機関コード\"" KOTORI_BANK_NAME_SHARED},
    {"共有漢字支店名_追加",
     "CREATE TRIGGER \"共有漢字支店名_追加\" AFTER INSERT ON \"支店コード\"" KOTORI_BRANCH_NAME_SHARED},
    {"共有漢字支店名_変更",
     "CREATE TRIGGER \"共有漢字支店名_変更\" AFTER UPDATE OF \"金融機関コード\", \"漢字支店名\" ON \"支店コード\"" KOTORI_BRANCH_NAME_SHARED},
};
#undef KOTORI_BANK_NAME_SHARED
#undef KOTORI_BRANCH_NAME_SHARED

// error may be null; it is written only on failure.
bool exec(QSqlQuery& q, const char* sql, QString* error) {
  if (q.exec(QString::fromUtf8(sql))) return true;
  if (error) *error = q.lastError().text();
  return false;
}

}  // namespace

bool sharedNamesRecorded(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name LIKE '共有漢字%'"))) return false;
  std::map<QString, QString> triggers;
  int tables = 0;
  while (q.next()) {
    const QString type = q.value(0).toString(), name = q.value(1).toString();
    // The trigger texts are collected by name and compared after the loop, since the rows come in
    // no set order.
    if (type == QLatin1String("trigger")) triggers[name] = q.value(2).toString();
    // The tables the triggers write: a trigger stands without its table.
    else if (type == QLatin1String("table") &&
             (name == QStringLiteral("共有漢字金融機関名") || name == QStringLiteral("共有漢字支店名")))
      ++tables;
  }
  for (const Trigger& t : kTriggers) {
    const auto it = triggers.find(QString::fromUtf8(t.name));
    // A trigger of the right name but with other text counts as missing, which leads
    // recordSharedNames() to replace it.
    if (it == triggers.end() || it->second != QString::fromUtf8(t.sql)) return false;
  }
  return tables == 2;
}

bool recordSharedNames(QSqlDatabase& db, QString* error) {
  if (sharedNamesRecorded(db)) return true;
  if (!db.transaction()) {
    if (error) *error = db.lastError().text();
    return false;
  }
  QSqlQuery q(db);
  bool ok = true;
  // Once ok is false the remaining statements are skipped, so error keeps the reason of the first
  // failure.
  for (const char* s : kRecordTables) ok = ok && exec(q, s, error);
  // CREATE TRIGGER fails on a name already in use, so triggers left from a partial or differing
  // record go first.
  for (const Trigger& t : kTriggers)
    ok = ok && exec(q, (std::string("DROP TRIGGER IF EXISTS \"") + t.name + "\"").c_str(), error);
  for (const char* s : kRecordFill) ok = ok && exec(q, s, error);
  for (const Trigger& t : kTriggers) ok = ok && exec(q, t.sql, error);
  // Ends the last statement so that none is still active at the commit.
  q.finish();
  if (ok && db.commit()) return true;
  // Only a failed commit needs its reason fetched here; exec() has already set it for a failed
  // statement.
  if (ok && error) *error = db.lastError().text();
  // SQLite rolls back schema changes as well, so the dropped triggers and emptied tables return as
  // they were.
  db.rollback();
  return false;
}

}  // namespace kotori::masters
