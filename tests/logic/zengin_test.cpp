// The Zengin transfer file: the records byte for byte, the refusals that
// name the employee and the field, the matching and grouping by bank and
// branch, the fee lookup, the transfer list CSV and kt.dat.
#include <gtest/gtest.h>

#include "test_support.h"
#include "transfer_fixture.h"

#include "files/cp932.h"
#include "files/kinds.h"
#include "transfer/transferlist.h"
#include "transfer/zenginfile.h"
#include "files/zengintext.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kotori;
using namespace kotori::transfer;

namespace {

QByteArray fixture(const char* name) {
  QFile f(QStringLiteral(KOTORI_FIXTURES "/zengin/") + QString::fromUtf8(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The shared transfer office (transfer_fixture.h); 山田 is the worked example
// of the transfer file's records.
struct Office {
  BankTables banks;
  files::DeptRecord dept;
  files::EmployeeTable staff;
  std::vector<std::optional<std::int64_t>> nets;
  files::TransferFeeTable fees;

  Office() {
    banks.banks = transfer_fixture::banks();
    for (const masters::Branch& b : transfer_fixture::branches()) banks.branches[b.bankCode].push_back(b);
    dept.name = "本店";
    transfer_fixture::setTransferAccount(dept);
    add(transfer_fixture::suzuki(), 150000);
    add(transfer_fixture::yamada(), 200000);
    transfer_fixture::setPatternOneFees(fees);
  }
  files::EmployeeRecord& add(const files::EmployeeRecord& e, std::int64_t net) {
    staff.employees.push_back(e);
    nets.push_back(net);
    return staff.employees.back();
  }
  files::EmployeeRecord& add(int number, const char* name, const char* bank, const char* branch, const char* type,
                             const char* account, const char* holder, std::int64_t net, int first, int changed) {
    return add(transfer_fixture::transferEmployee(number, name, branch, type, account, holder, first, changed, bank), net);
  }
  files::EmployeeRecord& employee(int i) { return staff.employees[size_t(i)]; }
  TransferSource source(int pattern = 0) const {
    TransferSource s;
    s.dept = &dept;
    s.employees = &staff;
    s.netPays = &nets;
    s.fees = &fees;
    s.banks = &banks;
    s.feePattern = pattern;
    return s;
  }
  TransferFile file(bool separators = false) const { return buildTransferFile(source(), {2007, 6, 25}, separators); }
};

QString record(const QByteArray& bytes, int n, int stride = 120) {
  return cp932::decode(bytes.mid(n * stride, 120)).value_or(QString());
}

}  // namespace

TEST(ZenginFile, TwoEmployeesByteForByte) {
  Office o;
  const TransferFile with = o.file(true);
  ASSERT_TRUE(with.ok()) << with.error.toStdString();
  EXPECT_EQ(with.bytes.size(), 5 * 122);
  EXPECT_EQ(with.bytes, fixture("two-employees-crlf.dat"));
  for (int n = 0; n < 5; ++n) EXPECT_EQ(with.bytes.mid(n * 122 + 120, 2), "\r\n") << n;  // never a bare CR
  const TransferFile without = o.file(false);
  ASSERT_TRUE(without.ok()) << without.error.toStdString();
  EXPECT_EQ(without.bytes.size(), 5 * 120);
  EXPECT_EQ(without.bytes, fixture("two-employees.dat"));
  EXPECT_FALSE(without.bytes.contains('\r'));
  EXPECT_EQ(record(with.bytes, 4, 122), record(without.bytes, 4));

  // The run's data for the statement, the cover sheet and kt.dat.
  const TransferRunSummary& s = with.summary;
  EXPECT_EQ(s.transferCount, 2);
  EXPECT_EQ(s.netPayTotal, 350000);
  EXPECT_EQ(s.feeTotal, 945);
  EXPECT_EQ(s.transferTotal, 349055);
  EXPECT_EQ(s.date.year, 2007);
  ASSERT_EQ(s.rows.size(), 2u);
  const StatementRow& r = s.rows[0];
  EXPECT_EQ(QStringList({r.bankName, r.bankCode, r.branchName, r.branchCode, r.accountType, r.accountNumber, r.holder,
                         r.netPay, r.fee, r.amount}),
            QStringList({"テスト銀行", "9", "本店", "12", "普通", "123", "ﾔﾏﾀﾞ ﾀﾛｳ", "200000", "420", "199580"}));
  ASSERT_EQ(with.records.count(), 2);
  EXPECT_EQ(with.records.records[1], (files::TransferRecord{107, 150000, 525, 149475, 9, 34}));
  // Building the file changes no employee; the run marks them after writing.
  EXPECT_EQ(o.employee(1).firstTransferState, 0);
}

TEST(ZenginFile, KindCodesDatesAndTheEmptyRun) {
  Office o;
  o.dept.transferKind = 3;
  TransferFile f = buildTransferFile(o.source(), {2007, 3, 6}, false);
  ASSERT_TRUE(f.ok());
  EXPECT_EQ(record(f.bytes, 0).mid(1, 2), "21");
  EXPECT_EQ(record(f.bytes, 0).mid(54, 4), "0306");
  EXPECT_EQ(record(f.bytes, 1).mid(111, 2), "7 ");
  o.dept.transferKind = 2;
  f = buildTransferFile(o.source(), {2007, 12, 25}, false);
  EXPECT_EQ(record(f.bytes, 0).mid(1, 2), "12");
  EXPECT_EQ(record(f.bytes, 0).mid(54, 4), "1225");
  EXPECT_EQ(record(f.bytes, 2).mid(111, 2), "  ");

  // Nobody paid: header, an empty trailer and the end record.
  for (auto& n : o.nets) n = 0;
  f = o.file();
  ASSERT_TRUE(f.ok());
  EXPECT_EQ(f.bytes.size(), 3 * 120);
  EXPECT_EQ(record(f.bytes, 1), "8" + QString(18, u'0') + QString(101, u' '));
  EXPECT_EQ(f.plan.notPaid.size(), 2u);
}

// Each stored value that would not give a sound record stops the file with a
// message naming the employee (or the header) and the field.
TEST(ZenginFile, RefusalsNameTheEmployeeAndTheField) {
  struct Case {
    const char* what;
    std::function<void(Office&)> change;
    QStringList said;
  };
  const std::vector<Case> cases = {
      {"kanji in the holder", [](Office& o) { o.employee(1).text(files::AccountHolder) = "山田 太郎"; },
       {"データエラー　ID：15", "山田 太郎", "口座名義", "「山」"}},
      {"small kana in the holder", [](Office& o) { o.employee(1).text(files::AccountHolder) = "ｷｬｸ"; },
       {"ID：15", "口座名義", "「ｬ」"}},
      {"a four-digit branch code", [](Office& o) { o.banks.branches["0009"][1].code = "1234"; },
       {"ID：7", "支店コード", "3桁まで", "1234"}},
      {"an employee number over 10 digits", [](Office& o) { o.employee(0).text(files::EmployeeNumber) = "12345678901"; },
       {"ID：12345678901", "社員番号", "10桁まで"}},
      {"a letter in the account number", [](Office& o) { o.employee(1).text(files::AccountNumber) = "12A"; },
       {"ID：15", "口座番号", "数字以外"}},
      {"no account number", [](Office& o) { o.employee(1).text(files::AccountNumber).clear(); }, {"ID：15", "口座番号"}},
      {"a full-width blank after the account number", [](Office& o) { o.employee(1).text(files::AccountNumber) = "123　"; },
       {"データエラー　口座番号にスペースがついています。ID：15"}},
      {"a holder over 30 characters", [](Office& o) { o.employee(0).text(files::AccountHolder) = QString(31, u'ｱ'); },
       {"ID：7", "口座名義", "30文字まで"}},
      {"a nine-digit consignor code", [](Office& o) { o.dept.consignorCode = "123456789"; },
       {"データエラー　ヘッダーデータ", "会社コード"}},
      {"kanji in the consignor name", [](Office& o) { o.dept.consignorName = "ことり商会"; },
       {"ヘッダーデータ", "会社名"}},
      {"the department's branch missing", [](Office& o) { o.dept.branchName = "西口"; }, {"ヘッダーデータ", "西口"}},
      {"no transfer kind", [](Office& o) { o.dept.transferKind = 0; }, {"振込みの種別"}},
      {"a bank kana name beyond 15", [](Office& o) { o.banks.banks[1].kana = "テストギンコウテストギンコウ"; },
       {"ヘッダーデータ", "銀行名(カナ)"}},
  };
  for (const Case& c : cases) {
    Office o;
    c.change(o);
    const TransferFile f = o.file();
    EXPECT_FALSE(f.ok()) << c.what;
    EXPECT_TRUE(f.bytes.isEmpty()) << c.what;
    for (const QString& s : c.said) EXPECT_TRUE(f.error.contains(s)) << c.what << ": " << f.error.toStdString();
  }
}

// The boxes where the company name and the holders are typed refuse with the
// transfer file's own words; what the file takes they take.
TEST(ZenginFile, TheEntryChecksAreTheFilesOwn) {
  {
    Office o;
    o.dept.consignorName = "ｶ)ｺﾄﾘｼｮｳｶｲ";
    const QString problem = files::consignorNameProblem(o.dept.consignorName);
    EXPECT_TRUE(problem.contains("「ｮ」")) << problem.toStdString();
    EXPECT_EQ(o.file().error, transferTexts::kHeaderError + "\n" + problem);
  }
  {
    Office o;
    o.employee(1).text(files::AccountHolder) = "ﾔﾏﾀﾞ ﾀﾛｳｯ";
    const QString problem = files::accountHolderProblem(o.employee(1).text(files::AccountHolder));
    EXPECT_TRUE(problem.contains("「ｯ」")) << problem.toStdString();
    EXPECT_TRUE(o.file().error.endsWith("\n" + problem)) << o.file().error.toStdString();
  }
  EXPECT_TRUE(files::accountHolderProblem(QString(31, u'ｱ')).contains("30文字まで"));
  EXPECT_TRUE(files::consignorNameProblem("ｶ)ｺﾄﾘｼﾖｳｶｲ").isEmpty());
  EXPECT_TRUE(files::consignorNameProblem("カ）コトリシヨウカイ").isEmpty());  // narrowed as the file narrows it
  EXPECT_FALSE(files::consignorNameProblem("カ）コトリショウカイ").isEmpty());  // ョ narrows to the small ｮ
  EXPECT_TRUE(files::accountHolderProblem("ﾔﾏﾀﾞ ﾀﾛｳ").isEmpty());
  Office o;
  o.dept.consignorName = "ｶ)ｺﾄﾘｼﾖｳｶｲ";
  EXPECT_TRUE(o.file().ok()) << o.file().error.toStdString();
}

TEST(ZenginFile, NarrowingToTheZenginCharacters) {
  EXPECT_EQ(files::narrowToHalfWidth("テストギンコウ"), "ﾃｽﾄｷﾞﾝｺｳ");
  EXPECT_EQ(files::narrowToHalfWidth("ヴァＡ１－（）　ポ"), "ｳﾞｧA1-() ﾎﾟ");
  EXPECT_EQ(files::narrowToHalfWidth("￥ー「」"), "\\ｰ｢｣");
  EXPECT_EQ(files::narrowToHalfWidth("山田ヶ"), "山田ヶ");
  EXPECT_TRUE(files::firstNonZenginChar("ｶ)ｺﾄﾘ ｼﾖｳｶｲ-./\\｢｣ｦﾞﾟAZ09").isNull());
  for (const char* bad : {"ｬ", "ｯ", "ｰ", "a", ",", "あ", "山", "･"})
    EXPECT_EQ(files::firstNonZenginChar(QString::fromUtf8(bad)), QString::fromUtf8(bad).front()) << bad;
  // A full-width voiced kana is narrowed before its field is filled, so the
  // record keeps its length.
  Office o;
  o.dept.consignorName = "カ）ゴトウ";
  const TransferFile f = o.file();
  ASSERT_TRUE(f.ok()) << f.error.toStdString();
  EXPECT_EQ(record(f.bytes, 0).mid(14, 40), "ｶ)ｺﾞﾄｳ" + QString(34, u' '));
}

TEST(ZenginFile, GroupedByBankThenBranchThenTable) {
  Office o;
  o.add(3, "青木", "みずほ", "東京営業部", "普通", "1111111", "ｱｵｷ", 100000, 1, 0);
  o.add(4, "千葉", "テスト銀行", "駅前", "普通", "2222222", "ﾁﾊﾞ", 100000, 1, 0);
  o.add(5, "馬場", "テスト銀行", "本店", "普通", "3333333", "ﾊﾞﾊﾞ", 100000, 1, 0);
  const TransferPlan plan = planTransfers(o.source());
  ASSERT_TRUE(plan.ok());
  std::vector<int> order;
  for (const PlannedTransfer& t : plan.transfers) order.push_back(t.employee);
  // みずほ (0001) first; then テスト銀行 本店 (012): 山田, 馬場; then 駅前 (034): 鈴木, 千葉.
  EXPECT_EQ(order, (std::vector<int>{2, 1, 4, 0, 3}));
}

TEST(ZenginFile, OneRecordPerEmployeeAndAmbiguousNamesStop) {
  Office o;
  o.banks.branches["0009"].push_back({"0009", "013", "本店", "ホンテン2"});
  o.dept.branchCode.clear();
  TransferPlan plan = planTransfers(o.source());
  EXPECT_FALSE(plan.ok());  // the department's own 本店 fits two branches
  EXPECT_TRUE(plan.error.contains("ヘッダーデータ"));
  EXPECT_TRUE(plan.error.contains("012、013")) << plan.error.toStdString();

  // The stored code settles it; an employee without one stops the run.
  o.dept.branchCode = "12";
  plan = planTransfers(o.source());
  ASSERT_FALSE(plan.ok());
  EXPECT_TRUE(plan.error.contains("ID：15")) << plan.error.toStdString();
  EXPECT_TRUE(plan.error.contains("本店"));
  EXPECT_TRUE(buildTransferFile(o.source(), {2007, 6, 25}, false).bytes.isEmpty());
  o.employee(1).text(files::BranchCode) = "013";
  plan = planTransfers(o.source());
  ASSERT_TRUE(plan.ok()) << plan.error.toStdString();
  ASSERT_EQ(plan.transfers.size(), 2u);  // one record each, in branch-query order
  EXPECT_EQ(plan.transfers[0].employee, 0);
  EXPECT_EQ(plan.transfers[0].match.branch->code, "034");
  EXPECT_EQ(plan.transfers[1].employee, 1);
  EXPECT_EQ(plan.transfers[1].match.branch->code, "013");

  // Two banks of one name: the same.
  Office b;
  b.banks.banks.push_back({"0010", "テスト銀行", "テストギンコウ"});
  b.banks.branches["0010"] = {{"0010", "012", "本店", "ホンテン"}};
  EXPECT_FALSE(planTransfers(b.source()).ok());
  b.dept.bankCode = "9";
  for (auto& e : b.staff.employees) e.text(files::BankCode) = "0009";
  const TransferPlan settled = planTransfers(b.source());
  ASSERT_TRUE(settled.ok()) << settled.error.toStdString();
  EXPECT_EQ(settled.transfers.size(), 2u);
}

TEST(ZenginFile, NotPaidList) {
  Office o;
  // Paid by hand, with the bank fields of an earlier transfer still stored.
  o.add(3, "青木 一郎", "テスト銀行", "本店", "普通", "1111111", "ｱｵｷ ｲﾁﾛｳ", 180000, 1, 0).paymentMethod = 1;
  o.add(4, "千葉", "テスト銀行", "本店", "普通", "2222222", "ﾁﾊﾞ", 420, 1, 0);    // pay equal to the fee
  o.add(5, "馬場", "テスト銀行", "本店", "普通", "3333333", "ﾊﾞﾊﾞ", 300, 1, 0);    // below the fee
  o.add(6, "伊藤", "無い銀行", "本店", "普通", "4444444", "ｲﾄｳ", 100000, 1, 0);    // no such bank
  o.add(8, "加藤", "テスト銀行", "西口", "普通", "5555555", "ｶﾄｳ", 100000, 1, 0);  // no such branch
  const TransferFile f = o.file();
  ASSERT_TRUE(f.ok()) << f.error.toStdString();
  EXPECT_EQ(f.summary.transferCount, 2);
  // Paid by hand is no fault of the account: listed apart, with the whole
  // net pay (no transfer, so no fee), and none of the stale bank fields.
  ASSERT_EQ(f.plan.byHand.size(), 1u);
  const NotPaidRow& hand = f.plan.byHand[0];
  EXPECT_EQ(hand.reason, "手渡し");
  EXPECT_EQ(hand.employee, 2);
  EXPECT_EQ(QStringList(hand.cells.begin(), hand.cells.end()), QStringList({"", "", "手渡し", "180000", "青木 一郎"}));
  ASSERT_EQ(f.plan.notPaid.size(), 4u);
  EXPECT_EQ(QStringList(f.plan.notPaid[0].cells.begin(), f.plan.notPaid[0].cells.end()),
            QStringList({"テスト銀行", "本店", "普通2222222  ﾁﾊﾞ", "0", "千葉"}));
  EXPECT_EQ(f.plan.notPaid[1].cells[3], "-120");
  EXPECT_EQ(f.plan.notPaid[2].cells[4], "伊藤");
  EXPECT_EQ(f.plan.notPaid[3].cells[4], "加藤");
  for (const NotPaidRow& r : f.plan.notPaid) EXPECT_TRUE(r.reason.isEmpty());

  // No net pay at all (the tax table could not be read): nothing is made.
  o.nets[1].reset();
  EXPECT_FALSE(o.file().ok());
}

TEST(ZenginFile, NewCodeFollowsTheMarks) {
  struct Case {
    int first, changed;
    const char* code;
    int firstAfter, changedAfter;
  };
  for (const Case& c : std::vector<Case>{{0, 0, "1", 2, 0}, {2, 0, "1", 2, 0}, {1, 1, "2", 1, 2},
                                         {1, 2, "2", 1, 2}, {0, 1, "1", 2, 2}, {1, 0, "0", 1, 0}}) {
    files::EmployeeRecord e;
    e.firstTransferState = std::int16_t(c.first);
    e.accountChangedState = std::int16_t(c.changed);
    markTransferred(e);
    EXPECT_EQ(newCodeOf(e), c.code) << c.first << c.changed;
    EXPECT_EQ(e.firstTransferState, c.firstAfter);
    EXPECT_EQ(e.accountChangedState, c.changedAfter);
  }
}

// TesuuKeisan: each pattern's brackets (strictly below a bound; a bound of 0
// never matches) and the relation from the codes.
TEST(TransferFee, PatternsBracketsAndRelations) {
  files::TransferFeeTable t;
  auto row = [&](int r, float bound, float same, float branch, float other) {
    t.setCell(1, r, bound);
    t.setCell(2, r, same);
    t.setCell(3, r, branch);
    t.setCell(4, r, other);
  };
  row(0, 30000, 100, 200, 300);  // パターン1: 30,000 / 0 / 0 / 0
  row(4, 0, 105, 210, 420);
  row(5, 10000, 1, 2, 3);  // パターン2: 10,000 / 30,000 / 50,000 / 100,000
  row(6, 30000, 11, 12, 13);
  row(7, 50000, 21, 22, 23);
  row(8, 100000, 31, 32, 33);
  row(9, 0, 41, 42, 43);
  row(34, 0, 7, 8, 9);  // パターン7: only the last bracket
  struct Case {
    int pattern;
    std::int64_t net;
    const char* deptBank;
    const char* deptBranch;
    const char* bank;
    const char* branch;
    double fee;
  };
  const std::vector<Case> cases = {
      {0, 20000, "0009", "012", "0005", "001", 300},  // another bank, bracket 0
      {0, 29999, "0009", "012", "0009", "012", 100},  // same branch
      {0, 30000, "0009", "012", "0005", "001", 420},  // equal to the bound: the last bracket
      {0, 30000, "0009", "012", "0009", "034", 210},  // same bank, another branch
      {1, 9999, "0009", "012", "0009", "012", 1},
      {1, 10000, "0009", "012", "0009", "012", 11},
      {1, 25000, "0009", "012", "0005", "012", 13},
      {1, 49999, "0009", "012", "0009", "034", 22},
      {1, 99999, "0009", "012", "0009", "034", 32},
      {1, 100000, "0009", "012", "0009", "012", 41},
      {1, 5000000, "0009", "012", "0005", "001", 43},
      {6, 1, "0009", "012", "0009", "012", 7},
      {0, 20000, "9", "12", "0009", "012", 100},   // codes compared as codes
      {0, 20000, "0009", "012", "", "", 300},      // an employee without codes: another bank
      {3, 20000, "0009", "012", "0009", "012", 0},  // an empty pattern: no fee
  };
  for (const Case& c : cases)
    EXPECT_EQ(transferFeeFor(t, c.pattern, c.net, c.deptBank, c.deptBranch, c.bank, c.branch), c.fee)
        << c.pattern << " " << c.net << " " << c.bank << c.branch;

  // In a run the relation comes from the bank and branch matched for the
  // department and the employee, never from the record's unused fee codes.
  Office o;
  o.employee(1).text(files::LegacyBankCode) = "0005";
  o.employee(0).text(files::LegacyBankCode) = "0009";
  o.employee(0).text(files::LegacyBranchCode) = "012";
  const TransferPlan plan = planTransfers(o.source());
  ASSERT_EQ(plan.transfers.size(), 2u);
  EXPECT_EQ(plan.transfers[0].fee, 420);  // 山田: same branch
  EXPECT_EQ(plan.transfers[1].fee, 525);  // 鈴木: same bank, 駅前
  o.employee(1).bankName = "みずほ";
  o.employee(1).branchName = "東京営業部";
  EXPECT_EQ(planTransfers(o.source()).transfers[0].fee, 630);
}

TEST(TransferList, TitleAndTwoEmployees) {
  EXPECT_EQ(transferListTitle("本店", 2008, 1, 20), "本店  ： 2007 年 12 月～2008 年 1 月の給料振込み一覧");
  EXPECT_EQ(transferListTitle("本店", 2008, 3, 20), "本店  ： 2008 年 2 月～3 月の給料振込み一覧");
  EXPECT_EQ(transferListTitle("本店", 2008, 3, 31), "本店  ： 2008 年 3 月の給料振込み一覧");
  EXPECT_EQ(transferListTitle("本店", 2008, 3, 0), "本店  ： 2008 年 3 月の給料振込み一覧");
  // Closing day 30 in March: 3/1 to 3/30, one month.
  EXPECT_EQ(transferListTitle("本店", 2007, 3, 30), "本店  ： 2007 年 3 月の給料振込み一覧");

  Office o;
  const TransferListText list = transferListText(o.source(), "本店", 2007, 6, 31);
  ASSERT_TRUE(list.error.isEmpty());
  EXPECT_EQ(list.text,
            "本店  ： 2007 年 6 月の給料振込み一覧\r\n"
            "従業員名,銀行名,支店名,口座,口座番号,口座名義,振込み額(手数料引き済み),手数料\r\n"
            "山田 太郎,テスト銀行,本店,普通,123,ﾔﾏﾀﾞ ﾀﾛｳ,199580,420\r\n"
            "鈴木 花子,テスト銀行,駅前,当座,7654321,ｽｽﾞｷ ﾊﾅｺ,149475,525\r\n");
  for (auto& n : o.nets) n = 0;
  EXPECT_EQ(transferListText(o.source(), "本店", 2007, 6, 31).text,
            "本店  ： 2007 年 6 月の給料振込み一覧\r\n"
            "従業員名,銀行名,支店名,口座,口座番号,口座名義,振込み額(手数料引き済み),手数料\r\n");
}

TEST(TransferRecords, RoundTripAndTheDataChecker) {
  QTemporaryDir dir;
  const files::DataFolder folder(dir.path());
  EXPECT_EQ(files::transferRecordFileName(2007, 6), "20076kt.dat");
  EXPECT_EQ(files::transferRecordFileName(2007, 12), "200712kt.dat");
  const QString path = files::transferRecordPath(folder, "本店", 2007, 6);
  EXPECT_TRUE(path.endsWith("/hnkotori/本店/20076kt.dat")) << path.toStdString();
  EXPECT_TRUE(files::transferRecordPath(folder, "../x", 2007, 6).isEmpty());

  QDir().mkpath(folder.deptFolder("本店"));
  files::TransferRecordMonth m;
  m.records = {{101, 200000, 420, 199580, 9, 12}, {7, 150000.5f, 525, 149475, 5, 34}};
  ASSERT_TRUE(files::writeTransferRecords(path, m).ok);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("2\r\n101\r\n200000\r\n420\r\n199580\r\n9\r\n12\r\n"
                                    "7\r\n150000.5\r\n525\r\n149475\r\n5\r\n34\r\n"));
  files::TransferRecordMonth back;
  EXPECT_EQ(files::readTransferRecords(path, back).status, files::ReadResult::Status::Ok);
  EXPECT_EQ(back, m);

  ASSERT_TRUE(files::writeTransferRecords(path, {}).ok);
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("0\r\n"));

  // The checker knows the kind by its name and refuses a short file.
  const files::FileKind* kind = files::kindOfFile("200712kt.dat", files::FileKind::Place::Department);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->name, "kt");
  QByteArray again;
  EXPECT_TRUE(kind->rewrite(QByteArray("1\r\n5\r\n100\r\n0\r\n100\r\n9\r\n12\r\n"), &again).ok());
  EXPECT_EQ(again, QByteArray("1\r\n5\r\n100\r\n0\r\n100\r\n9\r\n12\r\n"));
  EXPECT_FALSE(kind->rewrite(QByteArray("2\r\n5\r\n100\r\n0\r\n100\r\n9\r\n12\r\n"), &again).ok());
}
