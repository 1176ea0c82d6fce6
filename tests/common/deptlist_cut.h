#pragma once
// A shop's department list as the program writes it (every block filled)
// and the same list cut short, for the tests of its readers: cut inside its
// first block (the count, names and IDs) nothing of it can be shown; cut
// inside its last line (the pay-item names) the departments can.
#include "files/datafolder.h"
#include "files/deptlist.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

namespace kotori::deptlist_test {

enum class Cut { InFirstBlock, InLastLine };

inline const char* cutName(Cut c) { return c == Cut::InFirstBlock ? "cut in its first block" : "cut in its last line"; }

// Writes misena.dat with names into folder and returns its bytes.
inline QByteArray writeFullList(const files::DataFolder& folder, const QStringList& names) {
  files::DeptList list;
  for (const QString& n : names) {
    files::DeptRecord d;
    d.name = n;
    d.id = std::int32_t(list.records.size() * 2 + 2);
    d.prefecture = QStringLiteral("東京都");
    d.city = QStringLiteral("千代田区");
    d.town = QStringLiteral("丸の内");
    d.addressRest = QStringLiteral("1-1");
    d.tel = QStringLiteral("03-1234-5678");
    d.zip = QStringLiteral("100-0005");
    d.transferKind = 1;
    d.consignorCode = QStringLiteral("0123456789");
    d.consignorName = QStringLiteral("ｺﾄﾘｼｮｳｼﾞ");
    d.bankName = QStringLiteral("みずほ銀行");
    d.bankCode = QStringLiteral("0001");
    d.accountNumber = QStringLiteral("1234567");
    d.extraBankNames[0] = QStringLiteral("りそな銀行");
    d.payItemNames[11] = QStringLiteral("食事代");
    list.records.push_back(d);
  }
  files::buildSharedLists(list);
  if (!files::writeDeptList(folder, list).ok) return {};
  QFile f(folder.rootFile(QStringLiteral("misena.dat")));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole list's bytes cut: inside the second name's line, or three bytes
// before the end (inside the last pay-item name's line).
inline QByteArray cutList(const QByteArray& whole, Cut c) {
  if (c == Cut::InLastLine) return whole.left(whole.size() - 3);
  const qsizetype secondLine = whole.indexOf('\n') + 1;
  return whole.left(secondLine + 3);
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

}  // namespace kotori::deptlist_test
