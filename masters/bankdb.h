#pragma once
// The bank database: the banks and branches of Japan with their codes, kanji
// and kana names, read by the bank and branch pickers and the transfer run
// and edited by the bank masters.
//
// It is an SQLite file db2.sqlite in the per-user application data folder
// (~/.local/share/ことり帳, or $XDG_DATA_HOME/ことり帳), made on first use as a
// copy of the seed db2-seed.sqlite in the program folder; without a seed it
// starts empty with the tables below, so the windows that use it still open.
// Earlier builds kept it one folder deeper (…/ことり帳/ことり帳/db2.sqlite);
// the first use moves that file up, so the user's edits are kept. Tables and
// columns:
//   "金融機関コード" ("金融機関コード" TEXT key, "漢字金融機関名", "カナ金融機関名")
//   "支店コード"     ("金融機関コード", "支店コード", "漢字支店名", "カナ支店名")
//   "かり"           ("銀行", "支店")   the work table of the old bound boxes
// Codes are text with their leading zeros: banks "0005", branches "001".
//
// Every query is prepared with bound values; typed search text is matched
// literally (instr, never LIKE).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>
#include <vector>

namespace kotori::masters {

struct Bank {
  QString code;  // "0005"
  QString name;  // 漢字金融機関名
  QString kana;  // カナ金融機関名
  bool operator==(const Bank&) const = default;
};

struct Branch {
  QString bankCode;  // "0005"
  QString code;      // "001"
  QString name;      // 漢字支店名
  QString kana;      // カナ支店名
  bool operator==(const Branch&) const = default;
};

// A code as stored: full-width digits become ASCII, blanks go, and a code of
// digits shorter than width gets its leading zeros ("5" -> "0005"). Text
// that is not all digits is returned trimmed, unchanged otherwise (it then
// simply matches nothing).
QString codeText(const QString& code, int width);
inline QString bankCodeText(const QString& code) { return codeText(code, 4); }
inline QString branchCodeText(const QString& code) { return codeText(code, 3); }

class BankDatabase {
 public:
  // The working database in the per-user application data folder.
  static QString defaultPath();
  // Where earlier builds kept it: an application folder inside an
  // organisation folder of the same name.
  static QString doubledFolderPath();
  // The seed in the program folder.
  static QString defaultSeedPath();
  // The database the program uses, for a command that only reads it: the
  // user's, else the one an earlier build kept, else the seed it is made
  // from; empty when there is none yet.
  static QString pathInUse();

  // Nothing is opened yet; the first use opens (and, when the file is
  // missing, creates) the database. connectionName must be unique in the
  // process. earlierPath names where an earlier build kept the database:
  // when path is missing and earlierPath is a file, the first use moves it
  // (with its journal, if any) to path instead of making a new one.
  explicit BankDatabase(QString path = defaultPath(), QString seedPath = defaultSeedPath(),
                        QString connectionName = QStringLiteral("DEMain"), QString earlierPath = QString());
  ~BankDatabase();
  BankDatabase(const BankDatabase&) = delete;
  BankDatabase& operator=(const BankDatabase&) = delete;

  // Opens the connection; when the file is missing, moves the earlier one
  // into place or else creates it from the seed (or with the empty tables).
  // True when open; a failure is in lastError() and the next use tries
  // again (a move that fails leaves the earlier file where it was, and no
  // new database is made in its place).
  bool open();
  bool isOpen() const;
  // Closing ignores failures (the program's exit).
  void close();

  const QString& path() const { return path_; }
  const QString& lastError() const { return error_; }
  // The open connection for models of the masters (QSqlTableModel); invalid
  // when it cannot be opened.
  QSqlDatabase database();

  // All banks by code (BKCMD).
  std::vector<Bank> banks();
  std::optional<Bank> bank(const QString& code);
  // The first bank whose kanji name is exactly name (the transfer run finds
  // banks by the names the pickers stored).
  std::optional<Bank> bankByName(const QString& name);
  // Banks whose kanji or kana name contains text literally, or whose code is
  // text; by code.
  std::vector<Bank> searchBanks(const QString& text);

  // The branches of one bank by branch code (CHSUBCMD with its parameter
  // Param1). An unknown bank gives an empty list.
  std::vector<Branch> branchesOf(const QString& bankCode);
  // The same query prepared and executed, columns 漢字支店名, 支店コード,
  // カナ支店名, 金融機関コード, for a picker's QSqlQueryModel. Inactive when
  // the database cannot be opened.
  QSqlQuery branchQuery(const QString& bankCode);
  std::optional<Branch> branch(const QString& bankCode, const QString& branchCode);
  std::optional<Branch> branchByName(const QString& bankCode, const QString& name);
  // Branches of one bank whose kanji or kana name contains text literally,
  // or whose code is text.
  std::vector<Branch> searchBranches(const QString& bankCode, const QString& text);

  // The text of the branch query; its one value is bound as :Param1.
  static QString branchQueryText();

  // ---- editing, for the bank and branch masters

  // The code as stored when typed is one to width digits (full-width digits
  // and blanks allowed: "5" -> "0005"); nothing for anything else (letters,
  // a sign, more digits than the transfer file's field holds, nothing).
  static std::optional<QString> validCode(const QString& typed, int width);

  enum class Store {
    Stored,
    BadCode,        // not one to four (bank) or three (branch) digits
    DuplicateCode,  // another bank (another branch of the bank) has the code
    DuplicateName,  // another bank (branch of the bank) has the kanji name
    Failed,         // the database refused or cannot be opened: lastError()
  };
  // Adds a bank (oldCode empty) or replaces the bank stored under oldCode.
  // The transfer run finds banks by their kanji names, so a name another
  // bank has is refused when it is new or changed (rows that already share
  // a name keep it; kotori-data check lists them). On success stored (when
  // given) holds the row as stored, its code with its leading zeros.
  Store storeBank(const QString& oldCode, const Bank& bank, Bank* stored = nullptr);
  // The same for a branch of branch.bankCode; the bank must exist.
  Store storeBranch(const QString& oldCode, const Branch& branch, Branch* stored = nullptr);
  // Deletes the one row; its branches (of a bank) stay in the branch table.
  bool deleteBank(const QString& code);
  bool deleteBranch(const QString& bankCode, const QString& code);

  // Kanji names that more than one bank has, or more than one branch of the
  // same bank, with the codes that have them (by bank code, name, code).
  struct NameDuplicate {
    QString bankCode;  // the bank of the branches; empty for banks
    QString name;
    QStringList codes;
    bool operator==(const NameDuplicate&) const = default;
  };
  std::vector<NameDuplicate> duplicateBankNames();
  std::vector<NameDuplicate> duplicateBranchNames();

  // The bank last chosen in a bank picker (the field 銀行 of the one row of
  // the work table かり); empty when none.
  QString pickedBank();
  bool setPickedBank(const QString& code);

  // Before the first use: open the file as it is, read-only, never making,
  // moving or upgrading one (kotori-data's commands, which only read). The
  // upgrade of an older file (its indexes and the record of shared names)
  // is made by the program's start, which holds its data folder.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

 private:
  bool create();
  bool moveEarlier();
  bool createSchema(QSqlDatabase& db);
  std::vector<Bank> bankRows(QSqlQuery& q);
  std::vector<Branch> branchRows(QSqlQuery& q);
  bool run(QSqlQuery& q);

  QString path_;
  QString seedPath_;
  QString connection_;
  QString earlierPath_;
  QString error_;
  bool readOnly_ = false;
};

// The one connection of the process (DEMain), on the default paths, taking
// over the database of the doubled folder. Tests make their own BankDatabase
// instead.
BankDatabase& bankDatabase();

}  // namespace kotori::masters
