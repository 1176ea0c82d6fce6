#pragma once
// The record of the kanji names that two banks, or two branches of one bank,
// share, which the bank database keeps itself: two tables of the names
// ("共有漢字金融機関名" ("漢字金融機関名"), "共有漢字支店名" ("金融機関コード",
// "漢字支店名")) and triggers that add a name there whenever an insert or an
// update gives it a second row. Any writer of the file keeps the record so,
// the program's windows, its masters' table models or another SQLite tool
// alike. Nothing takes a name out (a REPLACE deletes without its triggers),
// so a name listed may be shared no longer: readers count its rows again.
// Without the record, finding the shared names is a grouping of every
// branch of every bank (some 29,000).
//
// Only Qt Sql: kotori-tables writes the record into the seed as well.
#include <QSqlDatabase>
#include <QString>

namespace kotori::masters {

// True when the database holds the record and each of its triggers as
// recordSharedNames() made them; its names can then be read instead of
// grouping the tables. False also when the schema cannot be read.
bool sharedNamesRecorded(QSqlDatabase& db);

// Makes the record, in one transaction: its tables filled with the names
// shared now, then its triggers. A database that already holds it is left
// as it is. False, with the reason in error, when the database refuses.
bool recordSharedNames(QSqlDatabase& db, QString* error);

}  // namespace kotori::masters
