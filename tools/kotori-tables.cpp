// kotori-tables: turns the pinned npm packages into the program's tables.
//   kotori-tables banks ZENGIN_DATA_JS OUT.sqlite   the seed of the bank database
//   kotori-tables postal ZIPCODE_MASTER_DIR OUT.csv  KenAll.csv (CP932, CR LF)
// Run by the build; the outputs land in the program's share folder.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <map>

#include "files/cp932.h"
#include "masters/banknames.h"

namespace {

// Prints the reason and ends the process with status 1. It does not return, so callers go on
// without checking; locals are not destroyed either, which is why a failed banks run can leave its
// .tmp file behind.
void fail(const QString& why) {
  std::fprintf(stderr, "kotori-tables: %s\n", why.toUtf8().constData());
  std::exit(1);
}

// Reads a whole file as one JSON object, or ends the run. With jsModule set, only the text from
// the first '{' to the last '}' is parsed, so "module.exports = {"a":1};" becomes {"a":1}.
QJsonObject readJson(const QString& path, bool jsModule) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail(path + ": " + f.errorString());
  QByteArray bytes = f.readAll();
  if (jsModule) {  // "module.exports = { ... };"
    const qsizetype open = bytes.indexOf('{');
    const qsizetype close = bytes.lastIndexOf('}');
    if (open < 0 || close < open) fail(path + ": not a data module");
    bytes = bytes.mid(open, close - open + 1);
  }
  QJsonParseError err;
  QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
  // A parse error and valid JSON whose root is not an object both end here.
  if (!doc.isObject()) fail(path + ": " + err.errorString());
  return doc.object();
}

// Builds the database under OUT.tmp and moves it to OUT only when it is complete, so a failure
// while filling it leaves an existing OUT as it was.
int banks(const QString& source, const QString& out) {
  const QJsonObject data = readJson(source, true);
  const QString tmp = out + ".tmp";
  // A .tmp left by a failed run already has the tables, and CREATE TABLE would fail on it.
  QFile::remove(tmp);
  {
    // The connection and its queries live in this block because Qt wants them gone before
    // removeDatabase below drops the name "seed".
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "seed");
    db.setDatabaseName(tmp);
    if (!db.open()) fail(db.lastError().text());
    QSqlQuery q(db);
    const char* schema[] = {
        "CREATE TABLE \"金融機関コード\" (\"金融機関コード\" TEXT PRIMARY KEY NOT NULL,"
        " \"漢字金融機関名\" TEXT NOT NULL DEFAULT '', \"カナ金融機関名\" TEXT NOT NULL DEFAULT '')",
        "CREATE TABLE \"支店コード\" (\"金融機関コード\" TEXT NOT NULL, \"支店コード\" TEXT NOT NULL,"
        " \"漢字支店名\" TEXT NOT NULL DEFAULT '', \"カナ支店名\" TEXT NOT NULL DEFAULT '',"
        " PRIMARY KEY (\"金融機関コード\", \"支店コード\"))",
        "CREATE TABLE \"かり\" (\"銀行\" TEXT, \"支店\" TEXT)",
    };
    for (const char* s : schema)
      if (!q.exec(QString::fromUtf8(s))) fail(q.lastError().text());
    // One transaction for all rows; otherwise SQLite would commit each insert by itself, which is
    // far slower.
    db.transaction();
    QSqlQuery bank(db), branch(db);
    bank.prepare("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)");
    branch.prepare("INSERT INTO \"支店コード\" VALUES (?, ?, ?, ?)");
    int nb = 0, nr = 0;
    for (auto it = data.begin(); it != data.end(); ++it) {
      const QJsonObject b = it.value().toObject();
      // Values bind by position, in the column order of the table; after exec the next
      // addBindValue starts at the first placeholder again.
      bank.addBindValue(b.value("code").toString());
      bank.addBindValue(b.value("name").toString());
      bank.addBindValue(b.value("kana").toString());
      if (!bank.exec()) fail(bank.lastError().text());
      ++nb;
      const QJsonObject branches = b.value("branches").toObject();
      for (auto jt = branches.begin(); jt != branches.end(); ++jt) {
        const QJsonObject r = jt.value().toObject();
        // The bank's code is half of the primary key, so two banks may use the same branch code,
        // but one bank may not repeat it.
        branch.addBindValue(b.value("code").toString());
        branch.addBindValue(r.value("code").toString());
        branch.addBindValue(r.value("name").toString());
        branch.addBindValue(r.value("kana").toString());
        if (!branch.exec()) fail(branch.lastError().text());
        ++nr;
      }
    }
    // The same indexes the program gives every database it opens (masters/bankdb.cpp).
    for (const char* s : {"CREATE INDEX \"支店コード_漢字支店名\" ON \"支店コード\" (\"金融機関コード\", \"漢字支店名\")",
                          "CREATE INDEX \"金融機関コード_漢字金融機関名\" ON \"金融機関コード\" (\"漢字金融機関名\")"})
      if (!q.exec(QString::fromUtf8(s))) fail(q.lastError().text());
    db.commit();
    // And the record of the kanji names shared, as the program keeps it.
    QString why;
    if (!kotori::masters::recordSharedNames(db, &why)) fail(why);
    db.close();
    std::printf("kotori-tables: %d banks, %d branches\n", nb, nr);
  }
  QSqlDatabase::removeDatabase("seed");
  // QFile::rename does not overwrite an existing file, so the old OUT has to go first.
  QFile::remove(out);
  if (!QFile::rename(tmp, out)) fail("cannot write " + out);
  return 0;
}

// KenAll.csv rows: postal code, prefecture, city, town; one table row for
// each seven-digit code.
int postal(const QString& dir, const QString& out) {
  const QJsonObject pref = readJson(dir + "/pref.json", false).value("pref").toObject();
  const QJsonObject city = readJson(dir + "/city.json", false).value("city").toObject();
  const QJsonObject zip5 = readJson(dir + "/zip5.json", false).value("zip5").toObject();
  const QJsonObject zip7 = readJson(dir + "/zip7.json", false).value("zip7").toObject();
  // As the package's own lookup does: the five-digit row, then the
  // seven-digit row; a number names the city of the town names after it.
  std::map<QString, QStringList> rows;  // sorted by code
  // Each seven-digit code gets its rows from two sources read in turn by the same parser, which
  // remembers the current city between them.
  for (auto it = zip7.begin(); it != zip7.end(); ++it) {
    const QString code = it.key();
    if (code.size() != 7) continue;
    qint64 cityCode = 0;
    // Hides the path parameter out until the end of the loop body. The reference stays good
    // because std::map does not move its entries.
    QStringList& out = rows[code];
    // A number sets the current city and gives no row; a string is a town of that city. Towns
    // before the first number, or whose city or prefecture has no name, are left out.
    auto parse = [&](const QJsonValue& v) {
      if (v.isDouble()) {
        cityCode = v.toInteger();
        return;
      }
      if (!v.isString() || cityCode <= 0) return;
      // City keys have five digits, the first two being the prefecture key: 1101 becomes "01101"
      // and looks up prefecture "01".
      const QString cityKey = QString::number(cityCode).rightJustified(5, '0');
      const QString prefName = pref.value(cityKey.left(2)).toArray().at(0).toString();
      const QString cityName = city.value(cityKey).toArray().at(0).toString();
      if (prefName.isEmpty() || cityName.isEmpty()) return;
      QString town = v.toString();
      // The fields are written without quoting, so a comma or quote in a town name would break the
      // columns.
      town.remove(',').remove(QChar(0xFF0C)).remove('"');
      out << code + ',' + prefName + ',' + cityName + ',' + town + "\r\n";
    };
    // A row may be an array or a single value; a code without a five-digit row gives undefined and
    // is skipped.
    auto parseRow = [&](const QJsonValue& row) {
      if (row.isArray()) {
        for (const QJsonValue& v : row.toArray()) parse(v);
      } else if (!row.isUndefined() && !row.isNull()) {
        parse(row);
      }
    };
    // Must run before the seven-digit row: for 1000001 the row "10000" comes first, and its city
    // still holds for the towns that follow unless another number replaces it.
    parseRow(zip5.value(code.left(5)));
    parseRow(it.value());
    // Drops codes that gave nothing, so the count printed at the end covers only codes with rows.
    // The reference out must not be used after this.
    if (out.isEmpty()) rows.erase(code);
  }
  QString text;
  text.reserve(static_cast<qsizetype>(rows.size()) * 32);
  std::size_t count = 0;
  for (const auto& [code, list] : rows) {
    for (const QString& row : list) text += row;
    count += static_cast<std::size_t>(list.size());
  }
  QSaveFile f(out);
  if (!f.open(QIODevice::WriteOnly)) fail(out + ": " + f.errorString());
  // The result is not checked here because QSaveFile remembers a write error and commit then
  // fails, leaving the old file in place.
  f.write(kotori::cp932::encode(text));
  if (!f.commit()) fail(out + ": " + f.errorString());
  std::printf("kotori-tables: %zu postal codes, %zu rows\n", rows.size(), count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() == 4 && a[1] == "banks") return banks(a[2], a[3]);
  if (a.size() == 4 && a[1] == "postal") return postal(a[2], a[3]);
  std::fprintf(stderr, "usage: kotori-tables banks ZENGIN_DATA_JS OUT.sqlite | postal MASTER_DIR OUT.csv\n");
  return 2;
}
