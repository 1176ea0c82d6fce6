// GKitem.dat, the legacy bank and branch list, and the account-type names it
// learns from the employee window.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/bankbranchlist.h"
#include "files/cp932.h"
#include "files/kinds.h"
#include "masters/employees.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace kotori::files;
using kotori::masters::AccountTypeLearning;
using kotori::masters::learnAccountType;
using Status = ReadResult::Status;

namespace {

QByteArray crlf(const QStringList& lines) {
  QString text;
  // Each line gets its CR LF, the last one too, so a list cut with mid() yields a file that stops
  // cleanly at a line end.
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return kotori::cp932::encode(text);
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  // The marker tells a missing file from an empty one and lets a file that comes into being count
  // as a change when two results are compared.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // ASSERT needs a function returning void and leaves only this helper, not the test that called
  // it. The file is flushed and closed when f goes out of scope, before the test reads it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Two banks of one and two branches, two account types.
const QStringList kTwoBanks = {
    "2", "2",
    "\"三菱UFJ銀行\"", "1", "\"本店\"", "1.5", "0",
    "\"りそな銀行\"", "2", "\"新宿支店\"", "3", "-4.25", "\"渋谷支店\"", "1E+20", "0.1",
    "\"普通\"", "\"当座\""};

}  // namespace

TEST(StaffBankList, RoundTripByteForByte) {
  const QByteArray bytes = crlf(kTwoBanks);
  BankBranchList list;
  ASSERT_EQ(readBankBranchList(bytes, list).status, Status::Ok);
  ASSERT_EQ(list.banks.size(), 2u);
  EXPECT_EQ(list.banks[1].branches[0].name, QStringLiteral("新宿支店"));
  // The file holds one value per account type, here two; the rest of the four places stay 0.
  EXPECT_EQ(list.banks[1].branches[0].values, (std::array<double, 4>{3, -4.25, 0, 0}));
  EXPECT_EQ(list.typeNames, (std::vector<QString>{QStringLiteral("普通"), QStringLiteral("当座")}));
  // Equal bytes mean that 1.5, -4.25, 1E+20 and 0.1 are written just as they were spelled in the
  // file.
  EXPECT_EQ(bankBranchListBytes(list), bytes);

  EXPECT_EQ(bankBranchListBytes(BankBranchList{}), QByteArray("0\r\n0\r\n"));
  // list still holds the two banks from above, so this also shows that reading replaces the old
  // content.
  EXPECT_EQ(readBankBranchList(QByteArray("0\r\n0\r\n"), list).status, Status::Ok);
  EXPECT_EQ(list, BankBranchList{});
}

TEST(StaffBankList, DamagedFilesKeepWhatWasRead) {
  struct Case {
    const char* what;
    QStringList lines;
    std::function<void(const BankBranchList&)> check;
  };
  // The list runs: bank count, type count, then per bank its name, branch count and, per branch, a
  // name and one value per type; the type names come last. Hence index 1 is the type count, 11 the
  // second value of the first branch of bank 2, and 8 the branch count of that bank.
  QStringList fiveTypes = kTwoBanks;
  fiveTypes[1] = "5";
  QStringList badValue = kTwoBanks;
  badValue[11] = "x";
  QStringList tooManyBranches = kTwoBanks;
  tooManyBranches[8] = "52";
  const std::vector<Case> cases = {
      {"cut before the type names", kTwoBanks.mid(0, 15),
       [](const BankBranchList& l) {
         // The first 15 lines reach to the last branch value, so the banks are complete and only
         // the two type names are absent.
         ASSERT_EQ(l.banks.size(), 2u);
         EXPECT_EQ(l.banks[1].branches[1].values[1], 0.1);
         EXPECT_EQ(l.typeNames.size(), 2u);
       }},
      {"more than four types", fiveTypes, [](const BankBranchList& l) { EXPECT_TRUE(l.typeNames.empty()); }},
      {"a value that is no number", badValue,
       [](const BankBranchList& l) {
         // Reading stops at the bad value: the one before it stays, and the next branch exists
         // from the count but has no name yet.
         EXPECT_EQ(l.banks[1].branches[0].values[0], 3.0);
         EXPECT_TRUE(l.banks[1].branches[1].name.isEmpty());
       }},
      {"a bank of 52 branches", tooManyBranches,
       [](const BankBranchList& l) {
         EXPECT_EQ(l.banks[1].name, QStringLiteral("りそな銀行"));
         EXPECT_TRUE(l.banks[1].branches.empty());
       }},
      {"only the bank count", {"1"}, [](const BankBranchList& l) { EXPECT_TRUE(l.banks.size() <= 1u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BankBranchList list;
    // Content from before must not shine through, not even when the read fails early.
    list.typeNames = {QStringLiteral("前の内容")};
    EXPECT_EQ(readBankBranchList(crlf(c.lines), list).status, Status::Failed);
    c.check(list);
  }
  QTemporaryDir dir;
  BankBranchList list;
  list.typeNames = {QStringLiteral("前の内容")};
  EXPECT_EQ(readBankBranchList(dir.filePath("GKitem.dat"), list).status, Status::Missing);
  EXPECT_EQ(list, BankBranchList{});
}

TEST(StaffBankList, AccountTypesAreLearnedUpToFour) {
  BankBranchFile state;
  EXPECT_EQ(learnAccountType(state, QString()), AccountTypeLearning::Nothing);
  EXPECT_FALSE(state.changed);
  EXPECT_EQ(learnAccountType(state, QStringLiteral("普通")), AccountTypeLearning::Learned);
  EXPECT_EQ(learnAccountType(state, QStringLiteral("普通")), AccountTypeLearning::Known);
  // Checked after the second call: meeting a known type does not take back the mark that the first
  // one set.
  EXPECT_TRUE(state.changed);
  EXPECT_EQ(bankBranchListBytes(state.data), crlf({"0", "1", QStringLiteral("\"普通\"")}));

  // Three more fill the list to four, as many as a branch has values. The fifth below is turned
  // away and leaves the list as it is.
  for (const char16_t* t : {u"当座", u"貯蓄", u"その他"}) learnAccountType(state, QString::fromUtf16(t));
  EXPECT_EQ(state.data.typeNames.size(), 4u);
  EXPECT_EQ(learnAccountType(state, QStringLiteral("別段")), AccountTypeLearning::Full);
  EXPECT_EQ(state.data.typeNames.size(), 4u);

  // A type learned into a list with branches gives each branch a 0 for it.
  BankBranchFile withBanks;
  ASSERT_TRUE(readBankBranchList(crlf(kTwoBanks), withBanks.data));
  EXPECT_EQ(learnAccountType(withBanks, QStringLiteral("貯蓄")), AccountTypeLearning::Learned);
  BankBranchList back;
  ASSERT_EQ(readBankBranchList(bankBranchListBytes(withBanks.data), back).status, Status::Ok);
  // The new third type needs a third value in each branch. Were it not written, the reader would
  // take the next line for it and everything after would shift, so the read back proves count and
  // values fit together.
  EXPECT_EQ(back.banks[0].branches[0].values, (std::array<double, 4>{1.5, 0, 0, 0}));
  EXPECT_EQ(back.typeNames.back(), QStringLiteral("貯蓄"));
}

TEST(StaffBankList, WrittenOnlyWhenChangedAndReadWhole) {
  struct Case {
    const char* what;
    std::optional<QByteArray> onDisk;
    LearnedWrite::Outcome outcome;
    bool fileChanges;
  };
  const QByteArray whole = crlf(kTwoBanks);
  const std::vector<Case> cases = {
      {"whole", whole, LearnedWrite::Outcome::Written, true},
      {"damaged", crlf(kTwoBanks.mid(0, 10)), LearnedWrite::Outcome::KeptDamaged, false},
      {"missing", std::nullopt, LearnedWrite::Outcome::Written, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir base;
    DataFolder folder(base.path());
    ASSERT_TRUE(folder.ensureTree());
    const QString path = folder.rootFile("GKitem.dat");
    if (c.onDisk) put(path, *c.onDisk);
    const QByteArray before = fileBytes(path);

    BankBranchFile state;
    loadBankBranchList(folder, state);
    // A close without a change writes nothing.
    EXPECT_EQ(saveBankBranchListIfChanged(folder, state).outcome, LearnedWrite::Outcome::Unchanged);
    // For the missing file both sides are the marker, so saving without a change does not create
    // it either.
    EXPECT_EQ(fileBytes(path), before);

    learnAccountType(state, QStringLiteral("貯蓄"));
    // The learned type marks all three states as changed. Only the damaged file is kept: writing
    // the partly read list over it would lose the lines that were not understood.
    EXPECT_EQ(saveBankBranchListIfChanged(folder, state).outcome, c.outcome);
    EXPECT_EQ(fileBytes(path) != before, c.fileChanges);
    if (c.fileChanges) {
      BankBranchList back;
      ASSERT_EQ(readBankBranchList(folder, back).status, Status::Ok);
      EXPECT_EQ(back.typeNames.back(), QStringLiteral("貯蓄"));
    }
  }
}

TEST(StaffBankList, TheDataCheckerKnowsTheFile) {
  // The name is in lower case on purpose; the lookup has to find GKitem.dat whatever the case.
  const FileKind* k = kindOfFile(QStringLiteral("gkitem.dat"), FileKind::Place::Root);
  ASSERT_NE(k, nullptr);
  const QByteArray bytes = crlf(kTwoBanks);
  QByteArray again;
  EXPECT_EQ(k->rewrite(bytes, &again).status, Status::Ok);
  EXPECT_EQ(again, bytes);
  QJsonObject dump;
  ASSERT_TRUE(k->dump(bytes, &dump));
  EXPECT_EQ(dump.value("Banks").toArray()[1].toObject().value("Branches").toArray().size(), 2);
  // Sixteen of seventeen lines: with just the last type name gone, the file already counts as
  // failed.
  EXPECT_EQ(k->rewrite(crlf(kTwoBanks.mid(0, 16)), &again).status, Status::Failed);
}
