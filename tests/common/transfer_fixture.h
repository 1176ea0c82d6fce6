// The office the transfer tests share: 本店 banks at テスト銀行 本店 as
// consignor 1234567890 ｶ)ｺﾄﾘｼﾖｳｶｲ; 鈴木 花子 (駅前, 当座, her first transfer
// done, account changed) stands before 山田 太郎 (本店, 普通, new); the bank
// tables hold みずほ (0001) with 東京営業部 (001) and テスト銀行 (0009) with
// 本店 (012) and 駅前 (034); パターン1 of the fees has no bounds, so every
// amount takes its last bracket (420 / 525 / 630 yen).
#pragma once

#include "files/deptlist.h"
#include "files/employees.h"
#include "files/transferfees.h"
#include "masters/bankdb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace kotori::transfer_fixture {

struct BankRow {
  const char* code;
  const char* name;
  const char* kana;
};
struct BranchRow {
  const char* bank;
  const char* code;
  const char* name;
  const char* kana;
};

inline constexpr BankRow kBanks[] = {{"0001", "みずほ", "ミズホ"}, {"0009", "テスト銀行", "テストギンコウ"}};
inline constexpr BranchRow kBranches[] = {{"0001", "001", "東京営業部", "トウキヨウ"},
                                          {"0009", "012", "本店", "ホンテン"},
                                          {"0009", "034", "駅前", "エキマエ"}};

// The department's own transfer account, written over whatever d held.
inline void setTransferAccount(files::DeptRecord& d) {
  d.transferKind = 1;
  d.consignorCode = QStringLiteral("1234567890");
  d.consignorName = QStringLiteral("ｶ)ｺﾄﾘｼﾖｳｶｲ");
  d.bankName = QStringLiteral("テスト銀行");
  d.bankCode = QStringLiteral("0009");
  d.branchName = QStringLiteral("本店");
  d.branchCode = QStringLiteral("012");
  d.accountType = 0;
  d.accountNumber = QStringLiteral("1234567");
}

// An employee paid by transfer; the ID is 100 + the employee number.
inline files::EmployeeRecord transferEmployee(int number, const char* name, const char* branch, const char* type,
                                              const char* account, const char* holder, int firstTransfer,
                                              int accountChanged, const char* bank = "テスト銀行") {
  files::EmployeeRecord e;
  e.id = 100 + number;
  e.name = QString::fromUtf8(name);
  e.text(files::EmployeeNumber) = QString::number(number);
  e.bankName = QString::fromUtf8(bank);
  e.branchName = QString::fromUtf8(branch);
  e.accountTypeText = QString::fromUtf8(type);
  e.text(files::AccountNumber) = QString::fromUtf8(account);
  e.text(files::AccountHolder) = QString::fromUtf8(holder);
  e.firstTransferState = std::int16_t(firstTransfer);
  e.accountChangedState = std::int16_t(accountChanged);
  return e;
}

inline files::EmployeeRecord suzuki() { return transferEmployee(7, "鈴木 花子", "駅前", "当座", "7654321", "ｽｽﾞｷ ﾊﾅｺ", 1, 1); }
inline files::EmployeeRecord yamada() { return transferEmployee(15, "山田 太郎", "本店", "普通", "123", "ﾔﾏﾀﾞ ﾀﾛｳ", 0, 0); }

inline void setPatternOneFees(files::TransferFeeTable& fees) {
  fees.setCell(2, 4, 420);
  fees.setCell(3, 4, 525);
  fees.setCell(4, 4, 630);
}

inline std::vector<masters::Bank> banks() {
  std::vector<masters::Bank> out;
  for (const BankRow& b : kBanks)
    out.push_back({QString::fromUtf8(b.code), QString::fromUtf8(b.name), QString::fromUtf8(b.kana)});
  return out;
}
inline std::vector<masters::Branch> branches() {
  std::vector<masters::Branch> out;
  for (const BranchRow& b : kBranches)
    out.push_back({QString::fromUtf8(b.bank), QString::fromUtf8(b.code), QString::fromUtf8(b.name),
                   QString::fromUtf8(b.kana)});
  return out;
}

// Puts the banks and branches into an open bank database; the first failing
// statement's error, or an empty text.
inline QString fillBankDatabase(QSqlDatabase db) {
  QSqlQuery q(db);
  for (const masters::Bank& b : banks()) {
    q.prepare(QStringLiteral("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)"));
    q.addBindValue(b.code);
    q.addBindValue(b.name);
    q.addBindValue(b.kana);
    if (!q.exec()) return q.lastError().text();
  }
  for (const masters::Branch& b : branches()) {
    q.prepare(QStringLiteral("INSERT INTO \"支店コード\" VALUES (?, ?, ?, ?)"));
    q.addBindValue(b.bankCode);
    q.addBindValue(b.code);
    q.addBindValue(b.name);
    q.addBindValue(b.kana);
    if (!q.exec()) return q.lastError().text();
  }
  return {};
}

}  // namespace kotori::transfer_fixture
