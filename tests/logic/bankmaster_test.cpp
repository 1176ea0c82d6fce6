// The bank and branch masters over a small database: codes checked for the
// transfer file's widths, duplicate codes and kanji names refused, the
// proposed code, the enabling of the buttons, deleting after the question,
// literal finding, sorting; and the kanji names the check lists.
#include "masters/bankdb.h"
#include "masters/bankmaster.h"
#include "ui/scripteddialogs.h"
#include "ui/unheldtext.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kotori::masters;
using kotori::ui::Dialogs;
using kotori::ui::ScriptedDialogs;
using Store = BankDatabase::Store;
using State = BankMaster::State;
namespace T = bankmasterTexts;

namespace {

class Banks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ensureCoreApplication();
  }

  // Banks 0001, 0005, 0009 (kana out of kanji order) and a bank with an
  // apostrophe; branches of 0005 and 1234.
  void SetUp() override {
    static int n = 0;
    ++n;
    db = std::make_unique<BankDatabase>(tmp.path() + QStringLiteral("/db%1.sqlite").arg(n), tmp.path() + QStringLiteral("/none"),
                                        QStringLiteral("bankmaster-%1").arg(n));
    ASSERT_TRUE(db->open()) << db->lastError().toStdString();
    put("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)", {"0001", "みずほ銀行", "ﾐｽﾞﾎ"});
    put("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)", {"0009", "三井住友銀行", "ﾐﾂｲｽﾐﾄﾓ"});
    put("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)", {"0005", "三菱ＵＦＪ銀行", "ﾐﾂﾋﾞｼﾕ-ｴﾌｼﾞｴ-"});
    put("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)", {"1234", "ことり'信用金庫", "ｺﾄﾘｼﾝｷﾝ"});
    put("INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"漢字支店名\", \"カナ支店名\") VALUES (?, ?, ?, ?)",
        {"0005", "001", "本店", "ﾎﾝﾃﾝ"});
    put("INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"漢字支店名\", \"カナ支店名\") VALUES (?, ?, ?, ?)",
        {"0005", "002", "丸の内支店", "ﾏﾙﾉｳﾁ"});
    put("INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"漢字支店名\", \"カナ支店名\") VALUES (?, ?, ?, ?)",
        {"1234", "010", "駅前支店", "ｴｷﾏｴ"});
  }

  void put(const char* sql, const QStringList& values) {
    QSqlQuery q(db->database());
    q.prepare(QString::fromUtf8(sql));
    for (const QString& v : values) q.addBindValue(v);
    ASSERT_TRUE(q.exec());
  }

  static QStringList codes(const BankMaster& m) {
    QStringList out;
    for (const MasterRow& r : m.rows()) out << r.code;
    return out;
  }

  QTemporaryDir tmp;
  std::unique_ptr<BankDatabase> db;
  ScriptedDialogs dialogs;
};

}  // namespace

TEST(BankCodes, OneToFourDigitsForBanksAndOneToThreeForBranches) {
  const struct {
    const char16_t* typed;
    int width;
    const char16_t* stored;  // nullptr: refused
  } cases[] = {
      {u"5", 4, u"0005"},    {u"１２", 4, u"0012"}, {u" 7 ", 4, u"0007"}, {u"9999", 4, u"9999"},
      {u"10000", 4, nullptr}, {u"12a", 4, nullptr}, {u"", 4, nullptr},    {u"-1", 4, nullptr},
      {u"1.5", 4, nullptr},  {u"1", 3, u"001"},     {u"999", 3, u"999"},  {u"1234", 3, nullptr},
  };
  for (const auto& c : cases) {
    const auto code = BankDatabase::validCode(QString::fromUtf16(c.typed), c.width);
    if (c.stored)
      EXPECT_EQ(code, QString::fromUtf16(c.stored)) << QString::fromUtf16(c.typed).toStdString();
    else
      EXPECT_FALSE(code) << QString::fromUtf16(c.typed).toStdString();
  }
}

TEST_F(Banks, StoringRefusesBadCodesAndDuplicateCodesAndKanjiNames) {
  const struct {
    const char* oldCode;
    Bank bank;
    Store expected;
  } banks[] = {
      {"", {"12345", "新銀行", ""}, Store::BadCode},
      {"", {"5", "新銀行", ""}, Store::DuplicateCode},
      {"", {"20", "みずほ銀行", "ﾍﾞﾂ"}, Store::DuplicateName},
      {"0005", {"0009", "三菱ＵＦＪ銀行", ""}, Store::DuplicateCode},
      {"0005", {"0005", "三井住友銀行", ""}, Store::DuplicateName},
      {"0005", {"0005", "三菱ＵＦＪ銀行", "ﾐﾂﾋﾞｼ"}, Store::Stored},  // the own name stays
      {"0001", {"2", "みずほ銀行", "ﾐｽﾞﾎ"}, Store::Stored},            // a new code of its own
      {"", {"21", "", ""}, Store::Stored},                             // no kanji name yet
      {"", {"22", "", ""}, Store::DuplicateName},                      // nor here: two banks alike
      {"", {"20", "ことり銀行", "ｺﾄﾘ"}, Store::Stored},
  };
  for (const auto& c : banks) {
    Bank stored;
    EXPECT_EQ(db->storeBank(QString::fromUtf8(c.oldCode), c.bank, &stored), c.expected)
        << c.oldCode << " " << c.bank.code.toStdString();
  }
  ASSERT_TRUE(db->bank(QStringLiteral("20")));
  EXPECT_EQ(db->bank(QStringLiteral("20"))->code, QStringLiteral("0020"));
  EXPECT_FALSE(db->bank(QStringLiteral("1")));
  EXPECT_TRUE(db->bank(QStringLiteral("2")));
  EXPECT_EQ(db->bank(QStringLiteral("5"))->kana, QStringLiteral("ﾐﾂﾋﾞｼ"));
  EXPECT_EQ(db->banks().size(), 6u);

  const struct {
    const char* oldCode;
    Branch branch;
    Store expected;
  } branches[] = {
      {"", {"0005", "1234", "新支店", ""}, Store::BadCode},
      {"", {"0005", "1", "新支店", ""}, Store::DuplicateCode},
      {"", {"0005", "3", "本店", ""}, Store::DuplicateName},
      {"", {"1234", "1", "本店", "ﾎﾝﾃﾝ"}, Store::Stored},  // the same code and name under another bank
      {"", {"0777", "1", "本店", ""}, Store::Failed},      // no such bank
      {"002", {"0005", "001", "丸の内支店", ""}, Store::DuplicateCode},
      {"002", {"0005", "002", "本店", ""}, Store::DuplicateName},
      {"002", {"0005", "003", "丸の内支店", "ﾏﾙﾉｳﾁ"}, Store::Stored},
  };
  for (const auto& c : branches) {
    Branch stored;
    EXPECT_EQ(db->storeBranch(QString::fromUtf8(c.oldCode), c.branch, &stored), c.expected)
        << c.oldCode << " " << c.branch.bankCode.toStdString() << "-" << c.branch.code.toStdString();
  }
  EXPECT_TRUE(db->branch(QStringLiteral("1234"), QStringLiteral("1")));
  EXPECT_TRUE(db->branch(QStringLiteral("0005"), QStringLiteral("3")));
  EXPECT_FALSE(db->branch(QStringLiteral("0005"), QStringLiteral("2")));
  EXPECT_TRUE(db->branchesOf(QStringLiteral("0777")).empty());
}

TEST_F(Banks, CheckListsTheKanjiNamesThatAreShared) {
  EXPECT_TRUE(db->duplicateBankNames().empty());
  EXPECT_TRUE(db->duplicateBranchNames().empty());
  // Older data may already hold shared names: they are listed with their codes.
  put("INSERT INTO \"金融機関コード\" VALUES (?, ?, ?)", {"0010", "みずほ銀行", ""});
  put("INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"漢字支店名\", \"カナ支店名\") VALUES (?, ?, ?, ?)",
      {"0005", "718", "本店", ""});
  put("INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"漢字支店名\", \"カナ支店名\") VALUES (?, ?, ?, ?)",
      {"1234", "001", "本店", ""});  // another bank: not shared
  using D = BankDatabase::NameDuplicate;
  EXPECT_EQ(db->duplicateBankNames(), (std::vector<D>{{{}, "みずほ銀行", {"0001", "0010"}}}));
  EXPECT_EQ(db->duplicateBranchNames(), (std::vector<D>{{"0005", "本店", {"001", "718"}}}));
  // A row that already shares its name may still be corrected.
  EXPECT_EQ(db->storeBank(QStringLiteral("0010"), {"0010", "みずほ銀行", "ﾐｽﾞﾎ2"}), Store::Stored);
}

TEST_F(Banks, AddingProposesTheHighestCodePlusOneAndSortsByCode) {
  BankMaster m(BankMaster::Kind::Banks, *db, dialogs);
  m.open();
  EXPECT_EQ(m.state(), State::Browsing);
  EXPECT_EQ(m.shown().code, QStringLiteral("0001"));
  m.last();
  EXPECT_EQ(m.shown().code, QStringLiteral("1234"));
  put("DELETE FROM \"金融機関コード\" WHERE \"金融機関コード\" = ?", {"1234"});
  m.open();
  EXPECT_EQ(codes(m), (QStringList{"0001", "0005", "0009"}));
  m.sortByKana();
  EXPECT_EQ(codes(m), (QStringList{"0001", "0009", "0005"}));

  m.add();
  EXPECT_EQ(m.state(), State::Adding);
  EXPECT_EQ(m.enabled(), (BankMaster::Enabled{.store = true, .cancel = true}));
  EXPECT_EQ(m.shown(), (MasterRow{"10", "", "", ""}));
  EXPECT_EQ(codes(m), (QStringList{"0001", "0005", "0009"}));  // in code order from now on
  m.typeName(QStringLiteral("ことり銀行"));
  m.typeKana(QStringLiteral("ｺﾄﾘ"));
  EXPECT_TRUE(m.store());
  EXPECT_EQ(m.state(), State::Browsing);
  EXPECT_EQ(m.shown(), (MasterRow{"0010", "ことり銀行", "ｺﾄﾘ", ""}));
  EXPECT_EQ(db->bank(QStringLiteral("10"))->name, QStringLiteral("ことり銀行"));

  // A duplicate name on 銀行登録: the new row is dropped, as after 取消.
  m.add();
  EXPECT_EQ(m.shown().code, QStringLiteral("11"));
  m.typeName(QStringLiteral("みずほ銀行"));
  EXPECT_FALSE(m.store());
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kDuplicateBankName});
  EXPECT_EQ(m.state(), State::Browsing);
  EXPECT_EQ(m.shown().code, QStringLiteral("0010"));
  EXPECT_FALSE(db->bank(QStringLiteral("11")));

  // A code longer than the transfer file's field.
  m.add();
  m.typeCode(QStringLiteral("10000"));
  m.typeName(QStringLiteral("長い銀行"));
  EXPECT_FALSE(m.store());
  EXPECT_EQ(dialogs.messageTexts().back(), T::kBadBankCode);
  EXPECT_EQ(db->banks().size(), 4u);
}

TEST_F(Banks, AnEmptyTableProposesOneAndCancelReturnsToIt) {
  put("DELETE FROM \"金融機関コード\"", {});
  BankMaster m(BankMaster::Kind::Banks, *db, dialogs);
  m.open();
  EXPECT_EQ(m.state(), State::Empty);
  EXPECT_EQ(m.enabled(), (BankMaster::Enabled{.add = true}));
  EXPECT_EQ(m.shown(), MasterRow{});
  m.add();
  EXPECT_EQ(m.shown().code, QStringLiteral("1"));
  m.typeName(QStringLiteral("ことり銀行"));
  m.cancel();
  EXPECT_EQ(m.state(), State::Empty);
  EXPECT_EQ(m.enabled(), (BankMaster::Enabled{.add = true}));
  EXPECT_TRUE(db->banks().empty());
}

TEST_F(Banks, LeavingARowStoresItsChangeOrUndoesARefusedOne) {
  BankMaster m(BankMaster::Kind::Banks, *db, dialogs);
  m.open();  // 0001 0005 0009 1234
  m.next();
  EXPECT_EQ(m.shown().code, QStringLiteral("0005"));
  m.typeCode(QStringLiteral("1"));  // another bank's code
  EXPECT_TRUE(m.pending());
  m.next();
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kDuplicateBankCode});
  EXPECT_EQ(m.shown().code, QStringLiteral("0009"));  // moved on
  EXPECT_EQ(codes(m), (QStringList{"0001", "0005", "0009", "1234"}));
  EXPECT_TRUE(db->bank(QStringLiteral("5")));

  m.typeKana(QStringLiteral("ﾐﾂｲ"));
  m.previous();
  EXPECT_EQ(db->bank(QStringLiteral("9"))->kana, QStringLiteral("ﾐﾂｲ"));
  EXPECT_EQ(dialogs.messageTexts().size(), 1);

  // Past either end shows the end row; typing the same text again stores nothing.
  m.first();
  m.previous();
  EXPECT_EQ(m.position(), 0);
  m.last();
  m.next();
  EXPECT_EQ(m.position(), 3);

  // Closing stores; a refused change is said and dropped.
  m.typeName(QStringLiteral("みずほ銀行"));
  m.close();
  EXPECT_EQ(dialogs.messageTexts().back(), T::kDuplicateBankName);
  EXPECT_EQ(db->bank(QStringLiteral("1234"))->name, QStringLiteral("ことり'信用金庫"));
}

// A kanji name goes with a department's or an employee's bank into CP932
// files: one holding a character CP932 lacks is named at every step that
// would store it. いいえ keeps it typed and the row where it was, the step not
// taken; はい stores it as typed.
TEST_F(Banks, ANameTheFilesCannotHoldIsAskedAboutAtEveryStore) {
  using Kind = BankMaster::Kind;
  // Each step says whether it was taken.
  const std::pair<const char*, std::function<bool(BankMaster&)>> steps[] = {
      {"first", [](BankMaster& m) { m.first(); return !m.pending(); }},
      {"next", [](BankMaster& m) { m.next(); return !m.pending(); }},
      {"last", [](BankMaster& m) { m.last(); return !m.pending(); }},
      {"store", [](BankMaster& m) { return m.store(); }},
      {"add", [](BankMaster& m) { m.add(); return m.state() == State::Adding; }},
      {"sort", [](BankMaster& m) { m.sortByKana(); return !m.pending(); }},
      {"find", [](BankMaster& m) { m.findCode(); return !m.pending(); }},
      {"another bank", [](BankMaster& m) { return m.chooseBank(QStringLiteral("1234")); }},
      {"close", [](BankMaster& m) { return m.close(); }},
  };
  const QString typed = QStringLiteral("𠮷野");
  for (const Kind kind : {Kind::Banks, Kind::Branches})
    for (const auto& [step, run] : steps)
      for (const bool yes : {false, true}) {
        if (kind == Kind::Banks && std::string_view(step) == "another bank") continue;  // no bank box
        const std::string where = std::string(kind == Kind::Banks ? "banks, " : "branches, ") + step +
                                  (yes ? ", はい" : ", いいえ");
        SetUp();
        ScriptedDialogs d;
        BankMaster m(kind, *db, d);
        m.open();
        if (kind == Kind::Branches) m.chooseBank(QStringLiteral("0005"));
        m.next();
        const int at = m.position();
        const QString code = m.shown().code;
        m.typeName(typed);
        d.answer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No).type(QStringLiteral("1"));
        const bool went = run(m);
        const auto stored = [&] {
          if (kind == Kind::Banks) return db->bank(code)->name;
          for (const Branch& b : db->branchesOf(QStringLiteral("0005")))
            if (b.code == code) return b.name;
          return QString();
        };
        ASSERT_FALSE(d.messages().empty()) << where;
        EXPECT_EQ(d.messages().front().text, kotori::masters::bankmasterTexts::kUnheldInOtherFiles.arg(QStringLiteral("「𠮷」")))
            << where;
        EXPECT_EQ(d.messages().front().defaultButton, 1) << where;
        if (!yes) {
          EXPECT_FALSE(went) << where;
          EXPECT_TRUE(m.pending()) << where;
          EXPECT_EQ(m.position(), at) << where;
          EXPECT_EQ(m.shown().name, typed) << where;
          EXPECT_NE(stored(), typed) << where;
          if (kind == Kind::Branches) {
            EXPECT_EQ(m.bankCode(), QStringLiteral("0005")) << where;
          }
        } else {
          EXPECT_TRUE(went) << where;
          EXPECT_EQ(stored(), typed) << where;
        }
      }
  // A name the files hold is stored without a question.
  SetUp();
  BankMaster m(Kind::Banks, *db, dialogs);
  m.open();
  m.typeName(QStringLiteral("ことり銀行"));
  EXPECT_TRUE(m.store());
  EXPECT_TRUE(dialogs.messages().empty()) << dialogs.transcript().toStdString();
}

TEST_F(Banks, DeletingAsksFirstAndShowsTheRowBefore) {
  BankMaster m(BankMaster::Kind::Banks, *db, dialogs);
  int beeps = 0;
  m.setBeep([&beeps] { ++beeps; });
  m.open();
  dialogs.answer(Dialogs::Answer::No);
  m.remove();
  EXPECT_EQ(db->banks().size(), 4u);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const auto q = dialogs.messages().front();
  EXPECT_EQ(q.text, T::kDeleteQuestion);
  EXPECT_EQ(q.title, T::kDeleteTitle);
  EXPECT_EQ(q.buttons, Dialogs::Buttons::YesNo);
  EXPECT_EQ(q.icon, Dialogs::Icon::Question);
  EXPECT_EQ(q.defaultButton, 1);
  EXPECT_EQ(beeps, 1);

  // The first bank: the new first is shown.
  dialogs.answer(Dialogs::Answer::Yes);
  m.remove();
  EXPECT_EQ(m.shown().code, QStringLiteral("0005"));
  EXPECT_FALSE(db->bank(QStringLiteral("1")));
  // A later one: the one before it.
  m.last();
  dialogs.answer(Dialogs::Answer::Yes);
  m.remove();
  EXPECT_EQ(m.shown().code, QStringLiteral("0009"));
  // The last bank of all: an empty table with only 新しい銀行.
  for (int i = 0; i < 2; ++i) {
    dialogs.answer(Dialogs::Answer::Yes);
    m.remove();
  }
  EXPECT_EQ(m.state(), State::Empty);
  EXPECT_EQ(m.enabled(), (BankMaster::Enabled{.add = true}));
  EXPECT_EQ(m.shown(), MasterRow{});
  EXPECT_TRUE(db->banks().empty());
  EXPECT_TRUE(dialogs.allScripted()) << dialogs.problems().toStdString();
}

TEST_F(Banks, FindingMatchesTheTypedTextLiterallyInTheCurrentOrder) {
  BankMaster m(BankMaster::Kind::Banks, *db, dialogs);
  int beeps = 0;
  m.setBeep([&beeps] { ++beeps; });
  m.open();  // 0001 みずほ, 0005 三菱ＵＦＪ, 0009 三井住友, 1234 ことり'
  const struct {
    bool byCode;
    const char16_t* typed;
    const char16_t* found;  // nullptr: not found, the shown bank stays
  } cases[] = {
      {false, u"三", u"0005"},         // the first in the list's order
      {false, u"ことり'", u"1234"},    // an apostrophe is a letter like any other
      {false, u"%", nullptr},          {false, u"_", nullptr},
      {false, u"銀行", nullptr},       // the beginning of the name only
      {true, u"5", u"0005"},           {true, u"０００９", u"0009"},
      {true, u"abc", nullptr},         {true, u"0005' OR '1'='1", nullptr},
  };
  for (const auto& c : cases) {
    m.first();
    m.next();  // from the second row
    dialogs.type(QString::fromUtf16(c.typed));
    const int before = dialogs.messages().size();
    c.byCode ? m.findCode() : m.findName();
    const QString typed = QString::fromUtf16(c.typed);
    if (c.found) {
      EXPECT_EQ(m.shown().code, QString::fromUtf16(c.found)) << typed.toStdString();
      EXPECT_EQ(int(dialogs.messages().size()), before) << typed.toStdString();
    } else {
      EXPECT_EQ(m.shown().code, QStringLiteral("0005")) << typed.toStdString();
      ASSERT_EQ(int(dialogs.messages().size()), before + 1) << typed.toStdString();
      EXPECT_EQ(dialogs.messages().back().text, T::kNotFound);
      EXPECT_EQ(dialogs.messages().back().title, T::kSearchTitle);
    }
  }
  EXPECT_EQ(beeps, 5);
  const auto inputs = [&] {
    QStringList out;
    for (const auto& c : dialogs.log)
      if (c.kind == ScriptedDialogs::Kind::Input) out << c.text + u'/' + c.title;
    return out;
  }();
  EXPECT_EQ(inputs.front(), T::kBankNamePrompt + u'/' + T::kSearchTitle);
  EXPECT_EQ(inputs.back(), T::kBankCodePrompt + u'/' + T::kSearchTitle);
  // Cancel and an empty answer do nothing.
  dialogs.type(std::nullopt).type(QString());
  m.findName();
  m.findCode();
  EXPECT_EQ(m.shown().code, QStringLiteral("0005"));
  EXPECT_EQ(beeps, 5);

  // After 名前順 (by the kana name) the same search finds in the new order.
  m.sortByKana();  // ｺﾄﾘ, ﾐｽﾞﾎ, ﾐﾂｲ, ﾐﾂﾋﾞ
  EXPECT_EQ(codes(m), (QStringList{"1234", "0001", "0009", "0005"}));
  EXPECT_EQ(m.position(), 0);
  dialogs.type(QStringLiteral("三"));
  m.findName();
  EXPECT_EQ(m.shown().code, QStringLiteral("0009"));
  m.sortByCode();
  EXPECT_EQ(codes(m), (QStringList{"0001", "0005", "0009", "1234"}));
}

TEST_F(Banks, TheBranchFormListsTheBranchesOfTheBankInItsBox) {
  BankMaster m(BankMaster::Kind::Branches, *db, dialogs);
  m.open();
  EXPECT_EQ(m.state(), State::NoList);
  EXPECT_EQ(m.enabled(), (BankMaster::Enabled{.menus = true}));
  m.sortByCode();
  dialogs.type(QStringLiteral("1"));
  m.findCode();
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{T::kChooseBank, T::kChooseBank}));
  EXPECT_EQ(dialogs.unusedAnswers(), 1);  // nothing was asked
  dialogs = ScriptedDialogs();

  // Typing 0005 key by key: the branches of 0, 0, 0 and 5.
  const struct {
    const char* text;
    int branches;
  } typing[] = {{"0", 0}, {"00", 0}, {"000", 0}, {"0005", 2}, {"", 0}, {"5x", 2}};
  for (const auto& t : typing) {
    m.chooseBank(QString::fromUtf8(t.text));
    EXPECT_EQ(m.count(), t.branches) << t.text;
  }
  EXPECT_EQ(m.bankCode(), QStringLiteral("0005"));
  EXPECT_EQ(m.shown(), (MasterRow{"001", "本店", "ﾎﾝﾃﾝ", "0005"}));

  // A correction of the shown branch is stored when another bank is chosen;
  // a refused one is undone.
  m.typeName(QStringLiteral("本店営業部"));
  m.chooseBank(QStringLiteral("1234"));
  EXPECT_EQ(db->branch(QStringLiteral("5"), QStringLiteral("1"))->name, QStringLiteral("本店営業部"));
  m.typeCode(QStringLiteral("1234"));
  m.chooseBank(QStringLiteral("5"));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{T::kBadBranchCode});
  EXPECT_TRUE(db->branch(QStringLiteral("1234"), QStringLiteral("10")));

  // A bank without branches: only 新しい支店, proposing 1 under that bank.
  m.chooseBank(QStringLiteral("9"));
  EXPECT_EQ(m.state(), State::Empty);
  EXPECT_EQ(m.enabled(), (BankMaster::Enabled{.add = true}));
  m.add();
  EXPECT_EQ(m.shown(), (MasterRow{"1", "", "", "0009"}));
  m.typeName(QStringLiteral("本店"));  // the same name as a branch of another bank
  EXPECT_TRUE(m.store());
  EXPECT_EQ(db->branch(QStringLiteral("9"), QStringLiteral("1"))->name, QStringLiteral("本店"));

  // The next proposal is the bank's highest branch code plus one; a name the
  // bank has already is refused.
  m.chooseBank(QStringLiteral("5"));
  m.add();
  EXPECT_EQ(m.shown().code, QStringLiteral("3"));
  m.typeName(QStringLiteral("丸の内支店"));
  EXPECT_FALSE(m.store());
  EXPECT_EQ(dialogs.messageTexts().back(), T::kDuplicateBranchName);

  // A code the bank has already: refused on leaving the row.
  m.first();
  m.typeCode(QStringLiteral("2"));
  m.next();
  EXPECT_EQ(dialogs.messageTexts().back(), T::kDuplicateBranchCode);
  EXPECT_EQ(db->branchesOf(QStringLiteral("5")).size(), 2u);

  // No branch can be added to a bank that is not in the bank table.
  m.chooseBank(QStringLiteral("777"));
  m.add();
  EXPECT_EQ(m.state(), State::Empty);
  EXPECT_EQ(dialogs.messageTexts().back(), T::kChooseBank);
}

TEST_F(Banks, ThePickedBankIsRemembered) {
  EXPECT_EQ(db->pickedBank(), QString());
  EXPECT_TRUE(db->setPickedBank(QStringLiteral("0005")));
  EXPECT_TRUE(db->setPickedBank(QStringLiteral("0009")));
  EXPECT_EQ(db->pickedBank(), QStringLiteral("0009"));
  QSqlQuery q(db->database());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM \"かり\"")) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}
