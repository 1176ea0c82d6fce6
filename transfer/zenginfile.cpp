/*
 * Turns a payroll list's net pays into the bytes of a bank transfer file, together with the
 * statement rows, totals and transfer records that describe the same payments. planTransfers comes
 * first: it matches the accounts through matchAccount, subtracts the fee and sorts the employees
 * into transfers, not paid and by hand. buildTransferFile then runs over the planned transfers,
 * assembling each record in a RecordBuilder and adding to the totals once the record has passed.
 * The matches point into the caller's BankTables, so those tables must stay alive and unchanged
 * while a plan or a TransferFile is in use. The first error ends the run, and its text is returned
 * in place of the file's bytes.
 */
#include "transfer/zenginfile.h"

#include "files/cp932.h"
#include "files/zengintext.h"

#include <algorithm>
#include <cmath>

namespace kotori::transfer {

namespace {

constexpr int kRecordLength = 120;

// True for an empty text as well, so callers that need a value have to test for emptiness or
// length themselves.
bool allDigits(const QString& s) {
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QString codesOf(const std::vector<QString>& codes) { return QStringList(codes.begin(), codes.end()).join(QStringLiteral("、")); }

// One record being put together field by field; the first field that does
// not fit stops it and says why.
class RecordBuilder {
 public:
  // Appends even after a failure, unlike the checked fields. That does no harm, because bytes()
  // gives nothing once a problem is set.
  void fixed(const QString& text) { record_ += text; }
  void blanks(int n) { record_ += QString(n, u' '); }

  // A number zero-filled to width: digits only (full-width digits are
  // narrowed), at most width of them. required: an empty value is refused.
  void number(const QString& field, const QString& value, int width, bool required = false) {
    // A failed record skips its remaining checked fields, so the message stays with the first
    // field that was wrong.
    if (failed()) return;
    const QString v = files::narrowToHalfWidth(value);
    // An empty value that is not required passes the digit check and comes out as width zeros.
    if (v.isEmpty() && required) return fail(QStringLiteral("「%1」が入っていません。").arg(field));
    if (!allDigits(v)) return fail(QStringLiteral("「%1」に数字以外の文字があります（%2）。").arg(field, value));
    // The width is measured after narrowing. A value that fits is filled on the left: "12345" at
    // width 7 becomes "0012345".
    if (v.size() > width)
      return fail(QStringLiteral("「%1」は%2桁までですが、%3桁あります（%4）。").arg(field).arg(width).arg(v.size()).arg(value));
    record_ += QString(width - v.size(), u'0') + v;
  }
  void number(const QString& field, std::int64_t value, int width) {
    if (failed()) return;
    // The sign is refused here with its own message; otherwise the minus would be reported as a
    // character that is not a digit.
    if (value < 0) return fail(QStringLiteral("「%1」がマイナスです（%2）。").arg(field).arg(value));
    number(field, QString::number(value), width);
  }

  // Exactly width digits, as stored.
  void exactNumber(const QString& field, const QString& value, int width) {
    if (failed()) return;
    const QString v = files::narrowToHalfWidth(value);
    // No filling here: a code one digit short is refused, where number() would put a zero in front
    // of it.
    if (v.size() != width || !allDigits(v))
      return fail(QStringLiteral("「%1」は数字%2桁で入れてください（今は「%3」）。").arg(field).arg(width).arg(value));
    record_ += v;
  }

  // A text narrowed to half-width and blank-filled to width.
  void text(const QString& field, const QString& value, int width) {
    if (failed()) return;
    // The check has to come before the padding, which counts on the narrowed text being no longer
    // than width.
    if (const QString problem = files::zenginTextProblem(field, value, width); !problem.isEmpty()) return fail(problem);
    const QString v = files::narrowToHalfWidth(value);
    record_ += v + QString(width - v.size(), u' ');
  }

  void fail(const QString& why) {
    if (problem_.isEmpty()) problem_ = why;
  }
  bool failed() const { return !problem_.isEmpty(); }
  const QString& problem() const { return problem_; }

  // The record's bytes; a record that is not 120 one-byte characters fails.
  QByteArray bytes() {
    // Call this before reading failed() for the last time, since the length check below can itself
    // set the problem.
    if (failed()) return {};
    const QByteArray b = cp932::encode(record_);
    // Characters and bytes are both counted: a character that takes two bytes in CP932 would leave
    // the character count at 120 and still shift the fields behind it.
    if (record_.size() != kRecordLength || b.size() != kRecordLength) {
      fail(QStringLiteral("レコードが%1バイトになりました（%2バイトのはずです）。").arg(b.size()).arg(kRecordLength));
      return {};
    }
    return b;
  }

 private:
  QString record_;
  QString problem_;
};

QString twoDigits(int v) { return v <= 9 ? QStringLiteral("0") + QString::number(v) : QString::number(v); }

QString employeeMessage(const files::EmployeeRecord& e, const QString& problem) {
  return transferTexts::kRecordError + e.text(files::EmployeeNumber) + QStringLiteral("　") + e.name +
         QLatin1Char('\n') + problem;
}

// Whole amounts print without a decimal point. Others get six decimals and lose the trailing
// zeros: 12.5 becomes "12.500000", then "12.5". The point stops the loop before it reaches the
// integer digits and is then removed if nothing follows it.
QString plainText(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
  QString s = QString::number(v, 'f', 6);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s.chop(1);
  return s;
}

}  // namespace

// Two wanted banks with the same code share one entry, so the branch query runs once per code. A
// bank whose name was not asked for has no entry, which matchAccount reports as NoBranch.
BankTables loadBankTables(masters::BankDatabase& db, const QStringList& bankNames) {
  BankTables t;
  t.banks = db.banks();
  for (const masters::Bank& b : t.banks)
    if (bankNames.contains(b.name) && !t.branches.count(b.code)) t.branches[b.code] = db.branchesOf(b.code);
  return t;
}

// Works in two stages, the bank and then the branch within it, each by exact name first and by
// stored code only when several rows share the name. An empty name never matches, even against a
// row whose name is empty. The result keeps pointers into tables.
AccountMatch matchAccount(const BankTables& tables, const QString& bankName, const QString& branchName,
                          const QString& storedBankCode, const QString& storedBranchCode) {
  AccountMatch m;
  std::vector<int> banks;
  for (int i = 0; i < int(tables.banks.size()); ++i)
    if (!bankName.isEmpty() && tables.banks[size_t(i)].name == bankName) banks.push_back(i);
  if (banks.size() > 1) {
    // The stored code is brought to the table's form before comparing. With two banks of one name
    // under 0005 and 0150, a stored "5" picks the first.
    const QString code = masters::bankCodeText(storedBankCode);
    std::vector<int> same;
    for (int i : banks)
      if (tables.banks[size_t(i)].code == code) same.push_back(i);
    // Both no hit and several hits leave the choice open, so neither is guessed at; the message
    // lists the codes of the rows sharing the name.
    if (same.size() != 1) {
      std::vector<QString> codes;
      for (int i : banks) codes.push_back(tables.banks[size_t(i)].code);
      m.status = AccountMatch::Status::Ambiguous;
      m.problem = QStringLiteral("銀行名「%1」の銀行が銀行マスターに%2件あります（銀行コード %3）。銀行マスターで名前を区別してください。")
                      .arg(bankName)
                      .arg(banks.size())
                      .arg(codesOf(codes));
      return m;
    }
    banks = same;
  }
  if (banks.empty()) return m;
  m.bankIndex = banks.front();
  m.bank = &tables.banks[size_t(m.bankIndex)];
  // Set ahead of the branch search, so the returns below that find no branch already carry the
  // right status along with the bank.
  m.status = AccountMatch::Status::NoBranch;
  const auto it = tables.branches.find(m.bank->code);
  if (it == tables.branches.end()) return m;
  const std::vector<masters::Branch>& rows = it->second;
  std::vector<int> branches;
  for (int i = 0; i < int(rows.size()); ++i)
    if (!branchName.isEmpty() && rows[size_t(i)].name == branchName) branches.push_back(i);
  if (branches.size() > 1) {
    // The same rule as for banks, limited to this bank's branches. An Ambiguous result from here
    // still has its bank set, while one from the bank stage has none.
    const QString code = masters::branchCodeText(storedBranchCode);
    std::vector<int> same;
    for (int i : branches)
      if (rows[size_t(i)].code == code) same.push_back(i);
    if (same.size() != 1) {
      std::vector<QString> codes;
      for (int i : branches) codes.push_back(rows[size_t(i)].code);
      m.status = AccountMatch::Status::Ambiguous;
      m.problem = QStringLiteral("%1の支店名「%2」の支店が支店マスターに%3件あります（支店コード %4）。支店マスターで名前を区別してください。")
                      .arg(bankName, branchName)
                      .arg(branches.size())
                      .arg(codesOf(codes));
      return m;
    }
    branches = same;
  }
  if (branches.empty()) return m;
  m.branchIndex = branches.front();
  m.branch = &rows[size_t(m.branchIndex)];
  m.status = AccountMatch::Status::Found;
  return m;
}

double transferFeeFor(const files::TransferFeeTable& fees, int pattern, std::int64_t netPay,
                      const QString& deptBankCode, const QString& deptBranchCode, const QString& bankCode,
                      const QString& branchCode) {
  // All four codes pass through the same conversion first, so a difference in leading zeros cannot
  // make one bank look like two.
  const files::AccountRelation relation =
      files::accountRelation(masters::bankCodeText(deptBankCode), masters::branchCodeText(deptBranchCode),
                             masters::bankCodeText(bankCode), masters::branchCodeText(branchCode));
  // Where the fee table yields no value, the fee counts as 0.
  return static_cast<double>(files::transferFee(fees, pattern, netPay, relation).value_or(0.0f));
}

// Other states are left alone, so marking a record a second time changes nothing.
void markTransferred(files::EmployeeRecord& e) {
  if (e.firstTransferState == 0) e.firstTransferState = 2;
  if (e.accountChangedState == 1) e.accountChangedState = 2;
}

QString newCodeOf(const files::EmployeeRecord& e) {
  // The first transfer takes precedence: an employee with states 2 and 2 gets "1", and the changed
  // account shows as "2" only once firstTransferState is 1.
  if (e.firstTransferState != 1) return QStringLiteral("1");
  if (e.accountChangedState == 2) return QStringLiteral("2");
  return QStringLiteral("0");
}

QString plainNumberText(const QString& code) {
  bool ok = false;
  // Read as base 10, so leading zeros do not change the value. A code that is not a number is
  // returned as it stands.
  const qlonglong v = code.toLongLong(&ok);
  return ok ? QString::number(v) : code;
}

// Goes through the employees in table order and puts each in one of three lists. An unmatched
// department does not stop the plan, so the lists can still be made; buildTransferFile refuses it
// when it builds the header.
TransferPlan planTransfers(const TransferSource& s) {
  TransferPlan plan;
  const files::DeptRecord& dept = *s.dept;
  plan.deptMatch = matchAccount(*s.banks, dept.bankName, dept.branchName, dept.bankCode, dept.branchCode);
  if (plan.deptMatch.status == AccountMatch::Status::Ambiguous) {
    plan.error = transferTexts::kHeaderError + QLatin1Char('\n') + plan.deptMatch.problem;
    return plan;
  }
  // The matched codes win over the stored ones. The stored codes are the fallback, so that a fee
  // can still be looked up without a match.
  plan.deptBankCode = plan.deptMatch.bank ? plan.deptMatch.bank->code : dept.bankCode;
  plan.deptBranchCode = plan.deptMatch.branch ? plan.deptMatch.branch->code : dept.branchCode;

  const auto& staff = s.employees->employees;
  for (int i = 0; i < int(staff.size()); ++i) {
    const files::EmployeeRecord& e = staff[size_t(i)];
    // An index past the end of the net pays counts as 0, while an entry without a value stops the
    // run. This comes before the payment method is looked at, so it applies to those paid by hand
    // too.
    const std::optional<std::int64_t> net =
        size_t(i) < s.netPays->size() ? (*s.netPays)[size_t(i)] : std::optional<std::int64_t>(0);
    if (!net) {
      plan.error = QStringLiteral("%1さんの差引支給額がありません（所得税の税額表が読めません）。振込みデータは作れません。").arg(e.name);
      return plan;
    }
    const bool byHand = e.paymentMethod == 1;
    if (byHand) {
      // No transfer, so no fee: the whole net pay is handed over.
      NotPaidRow row;
      row.employee = i;
      row.reason = transferTexts::kPaidByHand;
      row.cells = {QString(), QString(), transferTexts::kPaidByHand, QString::number(*net), e.name};
      plan.byHand.push_back(row);
      continue;
    }
    AccountMatch m = matchAccount(*s.banks, e.bankName, e.branchName, e.text(files::BankCode), e.text(files::BranchCode));
    // An ambiguous name stops the run only when there is money to send; with a net pay of 0 or
    // less the employee goes to the not-paid list.
    if (m.status == AccountMatch::Status::Ambiguous && *net > 0) {
      plan.error = employeeMessage(e, m.problem);
      return plan;
    }
    const QString bankCode = m.bank ? m.bank->code : e.text(files::BankCode);
    const QString branchCode = m.branch ? m.branch->code : e.text(files::BranchCode);
    const double fee =
        transferFeeFor(*s.fees, s.feePattern, *net, plan.deptBankCode, plan.deptBranchCode, bankCode, branchCode);
    const double rest = static_cast<double>(*net) - fee;
    // A net pay of 250000 with a fee of 330 gives a transfer of 249670. A net pay equal to the fee
    // leaves 0 and is not paid.
    if (m.found() && rest > 0) {
      plan.transfers.push_back({i, m, *net, fee, static_cast<std::int64_t>(std::floor(rest))});
      continue;
    }
    NotPaidRow row;
    row.employee = i;
    // The amount shown is the remainder after the fee and can be negative: a net pay of 100 with a
    // fee of 330 shows "-230".
    row.cells = {e.bankName, e.branchName,
                 e.accountTypeText + e.text(files::AccountNumber) + QStringLiteral("  ") + e.text(files::AccountHolder),
                 plainText(rest), e.name};
    plan.notPaid.push_back(row);
  }
  // Sorts by position in the bank tables, not by code. The sort must be stable, because employees
  // of the same branch keep their table order only through it.
  std::stable_sort(plan.transfers.begin(), plan.transfers.end(), [](const PlannedTransfer& a, const PlannedTransfer& b) {
    if (a.match.bankIndex != b.match.bankIndex) return a.match.bankIndex < b.match.bankIndex;
    return a.match.branchIndex < b.match.branchIndex;
  });
  return plan;
}

// The bytes are assigned at the very end, so they stay empty on each error return, although rows
// and records may already be partly filled by then. Check ok() before using any of them.
TransferFile buildTransferFile(const TransferSource& s, const TransferDate& date, bool separators) {
  TransferFile f;
  f.plan = planTransfers(s);
  if (!f.plan.ok()) {
    f.error = f.plan.error;
    return f;
  }
  const files::DeptRecord& dept = *s.dept;
  // With separators every record ends with CR LF; without them the file is the records alone.
  const QByteArray separator = separators ? QByteArray("\r\n") : QByteArray();

  // Header.
  const char* kindCode = dept.transferKind == 1 ? "11" : dept.transferKind == 2 ? "12" : dept.transferKind == 3 ? "21" : nullptr;
  if (!kindCode) {
    f.error = transferTexts::kTransferKindMissing;
    return f;
  }
  RecordBuilder h;
  h.fixed(QStringLiteral("1") + QLatin1String(kindCode) + QStringLiteral("0"));
  h.exactNumber(QStringLiteral("会社コード"), dept.consignorCode, 10);
  h.text(files::kConsignorNameField, dept.consignorName, files::kConsignorNameWidth);
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
    h.fail(QStringLiteral("振込み日が正しくありません（%1月%2日）。").arg(date.month).arg(date.day));
  // Both numbers take two characters: 25 June becomes "0625".
  h.fixed(twoDigits(date.month) + twoDigits(date.day));
  const AccountMatch& dm = f.plan.deptMatch;
  if (!dm.bank)
    h.fail(QStringLiteral("部署の銀行「%1」が銀行マスターにありません。").arg(dept.bankName));
  else if (!dm.branch)
    h.fail(QStringLiteral("部署の支店「%1」が%2の支店マスターにありません。").arg(dept.branchName, dept.bankName));
  // Also protects the pointers: a missing bank or branch has set a problem just above, so neither
  // is dereferenced when null.
  if (!h.failed()) {
    h.number(QStringLiteral("銀行コード"), dm.bank->code, 4, true);
    h.text(QStringLiteral("銀行名(カナ)"), dm.bank->kana, 15);
    h.number(QStringLiteral("支店コード"), dm.branch->code, 3, true);
    h.text(QStringLiteral("支店名(カナ)"), dm.branch->kana, 15);
  }
  const char* type = dept.accountType == 0 ? "1" : dept.accountType == 1 ? "2" : dept.accountType == 2 ? "9" : nullptr;
  if (!type) h.fail(QStringLiteral("口座の種類が選ばれていません。"));
  else h.fixed(QLatin1String(type));
  h.number(QStringLiteral("口座番号"), dept.accountNumber, 7, true);
  h.blanks(17);
  // The parts other than the consignor name add up to 80 characters, so the record reaches 120
  // only with a name width of 40.
  const QByteArray header = h.bytes();
  if (h.failed()) {
    f.error = transferTexts::kHeaderError + QLatin1Char('\n') + h.problem();
    return f;
  }
  QByteArray out = header + separator;

  // Data records.
  std::vector<files::EmployeeRecord> marked;
  std::int64_t count = 0, netTotal = 0, transferTotal = 0;
  double feeTotal = 0;
  for (const PlannedTransfer& t : f.plan.transfers) {
    // A copy, so that marking does not touch the caller's employee table. It must be marked before
    // newCodeOf reads it below.
    files::EmployeeRecord e = s.employees->employees[size_t(t.employee)];
    markTransferred(e);
    const QString& number = e.text(files::AccountNumber);
    // Tested ahead of the digit check, so that a half-width or full-width blank gets its own
    // message with the employee number.
    if (number.contains(u' ') || number.contains(QChar(0x3000))) {
      f.error = transferTexts::kAccountBlank + e.text(files::EmployeeNumber);
      return f;
    }
    RecordBuilder r;
    r.fixed(QStringLiteral("2"));
    r.number(QStringLiteral("銀行コード"), t.match.bank->code, 4, true);
    r.text(QStringLiteral("銀行名(カナ)"), t.match.bank->kana, 15);
    r.number(QStringLiteral("支店コード"), t.match.branch->code, 3, true);
    r.text(QStringLiteral("支店名(カナ)"), t.match.branch->kana, 15);
    r.fixed(QStringLiteral("0000"));
    const QString& kind = e.accountTypeText;
    r.fixed(kind == QStringLiteral("普通")   ? QStringLiteral("1")
            : kind == QStringLiteral("当座") ? QStringLiteral("2")
            : kind == QStringLiteral("貯蓄") ? QStringLiteral("4")
                                             : QStringLiteral("9"));
    r.number(QStringLiteral("口座番号"), number, 7, true);
    r.text(files::kAccountHolderField, e.text(files::AccountHolder), files::kAccountHolderWidth);
    r.number(QStringLiteral("振込み額"), t.amount, 10);
    r.fixed(newCodeOf(e));
    // Not required: an employee without a number gets ten zeros.
    r.number(QStringLiteral("社員番号"), e.text(files::EmployeeNumber), 10);
    r.fixed(QStringLiteral("0000000000"));
    // Both choices are two characters long, which keeps the record length the same for each kind
    // of transfer.
    r.fixed(dept.transferKind == 3 ? QStringLiteral("7 ") : QStringLiteral("  "));
    r.blanks(7);
    // Without the holder the fields come to 90 characters, leaving 30 for the holder's width.
    const QByteArray rec = r.bytes();
    if (r.failed()) {
      f.error = employeeMessage(e, r.problem());
      return f;
    }
    out += rec + separator;

    // Counted only after the record has passed, so the trailer agrees with the records already in
    // out.
    ++count;
    netTotal += t.netPay;
    transferTotal += t.amount;
    feeTotal += t.fee;
    StatementRow row;
    row.bankName = t.match.bank->name.left(5);
    row.bankCode = plainNumberText(t.match.bank->code);
    row.branchName = t.match.branch->name.left(5);
    row.branchCode = plainNumberText(t.match.branch->code);
    row.accountType = e.accountTypeText;
    row.accountNumber = number;
    row.holder = e.text(files::AccountHolder).left(12);
    row.netPay = QString::number(t.netPay);
    row.fee = plainText(t.fee);
    row.amount = QString::number(t.amount);
    f.summary.rows.push_back(row);
    files::TransferRecord kt;
    kt.employeeId = e.id;
    kt.netPay = static_cast<float>(t.netPay);
    kt.fee = static_cast<float>(t.fee);
    kt.transferAmount = static_cast<float>(t.amount);
    // The codes fit 16 bits, since the record above accepted at most 4 and 3 digits for them.
    kt.bankCode = static_cast<std::int16_t>(t.match.bank->code.toInt());
    kt.branchCode = static_cast<std::int16_t>(t.match.branch->code.toInt());
    f.records.records.push_back(kt);
  }

  // Trailer and end.
  RecordBuilder tr;
  tr.fixed(QStringLiteral("8"));
  tr.number(QStringLiteral("合計件数"), count, 6);
  // The total is of the amounts sent, after fees, not of the net pays. 1 + 6 + 12 + 101 characters
  // make up the 120.
  tr.number(QStringLiteral("合計金額"), transferTotal, 12);
  tr.blanks(101);
  const QByteArray trailer = tr.bytes();
  RecordBuilder end;
  end.fixed(QStringLiteral("9"));
  end.blanks(119);
  // Built from constant parts of 1 and 119 characters, so only the trailer needs its failure
  // checked.
  const QByteArray endRecord = end.bytes();
  if (tr.failed()) {
    f.error = transferTexts::kFooterError + QLatin1Char('\n') + tr.problem();
    return f;
  }
  out += trailer + separator + endRecord + separator;

  f.bytes = out;
  f.summary.transferCount = count;
  f.summary.netPayTotal = netTotal;
  f.summary.transferTotal = transferTotal;
  // The fees are summed unrounded and rounded once: two fees of 110.5 give 221.
  f.summary.feeTotal = std::llround(feeTotal);
  f.summary.date = date;
  return f;
}

}  // namespace kotori::transfer
