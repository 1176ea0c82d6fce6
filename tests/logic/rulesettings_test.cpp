// The small work-rule windows without their windows: the day box of the
// closing-day and pay-day windows, their saving when the department choice
// moves and on OK, the income-tax switch, the accounting closing date, and
// the boxes of the legacy break table and of the older premium editor.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/breaktable.h"
#include "files/closingdays.h"
#include "files/cp932.h"
#include "files/deptlist.h"
#include "files/fiscalclosing.h"
#include "files/sharedstate.h"
#include "files/timebands.h"
#include "masters/deptsettings.h"
#include "masters/timebands.h"
#include "masters/timerows.h"
#include "ui/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kotori;
using masters::DayBox;
using masters::TimeRowsForm;

namespace {

struct Office {
  QTemporaryDir base;
  files::SharedState shared;
  ui::ScriptedDialogs dialogs;

  explicit Office(const QStringList& names) {
    shared.folder = files::DataFolder(base.path());
    shared.folder.ensureTree();
    files::DeptList list;
    for (const QString& n : names) {
      files::DeptRecord r;
      r.name = n;
      list.records.push_back(r);
      shared.folder.ensureDeptFolder(n);
    }
    EXPECT_TRUE(files::writeDeptList(shared.folder, list).ok);
    files::buildSharedLists(list);
    shared.depts = list;
  }
  QString path(const QString& dept, const QString& file) const { return shared.folder.deptFile(dept, file); }
  void put(const QString& dept, const QString& file, const QStringList& lines) const {
    QFile f(path(dept, file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  }
  QStringList lines(const QString& dept, const QString& file) const {
    QFile f(path(dept, file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = cp932::decodeLossy(f.readAll()).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
  }
  bool exists(const QString& dept, const QString& file) const { return QFile::exists(path(dept, file)); }
};

const QString kA = QStringLiteral("本店");
const QString kB = QStringLiteral("駅前店");

}  // namespace

TEST(RuleDayBox, TypingAndSpinning) {
  struct Case {
    const char* typed;
    const char* shows;
    int stores;
  } cases[] = {
      {"20", "20", 20}, {"45", "31", 31},   {"0", "0", 31},    {"1,5", "15", 15}, {"1，2", "12", 12},
      {"-3", "0", 31},  {"abc", "abc", 31}, {"", "", 31},      {"2.5", "2.5", 2}, {"3.5", "3.5", 4},
  };
  for (const Case& c : cases) {
    DayBox box;
    box.show(10);
    box.type(QString::fromUtf8(c.typed));
    EXPECT_EQ(box.text(), QString::fromUtf8(c.shows)) << c.typed;
    EXPECT_EQ(box.day(), c.stores) << c.typed;
  }
  struct Spin {
    int from, delta, to;
  } spins[] = {{31, +1, 1}, {1, -1, 31}, {15, +1, 16}, {15, -1, 14}};
  for (const Spin& s : spins) {
    DayBox box;
    box.show(s.from);
    box.step(s.delta);
    EXPECT_EQ(box.day(), s.to);
    EXPECT_EQ(box.text(), QString::number(s.to));
  }
}

TEST(RuleDeptSettings, ClosingDaysSaveWhenTheChoiceMovesAndOnOk) {
  Office office({kA, kB});
  office.put(kA, QStringLiteral("simebi.dat"), {QStringLiteral("20"), QStringLiteral("25")});  // the older two lines
  office.shared.currentDept = 0;
  masters::ClosingDaysSession s(office.shared, office.dialogs);
  ASSERT_TRUE(s.open());
  EXPECT_EQ(s.shownDept(), 0);
  EXPECT_EQ(s.box().text(), QStringLiteral("20"));
  EXPECT_EQ(s.days(), (files::ClosingDays{20, 25, 31, 31}));

  s.type(QStringLiteral("15"));
  ASSERT_TRUE(s.choose(1));  // A is written before B is shown, without a question
  EXPECT_EQ(office.lines(kA, QStringLiteral("simebi.dat")),
            (QStringList{QStringLiteral("15"), QStringLiteral("25"), QStringLiteral("31"), QStringLiteral("31")}));
  EXPECT_EQ(s.box().text(), QStringLiteral("31"));  // B has no file
  EXPECT_FALSE(office.exists(kB, QStringLiteral("simebi.dat")));
  // Nothing changed in B: OK writes nothing, nor does moving back to A; a
  // text that keeps the day changes nothing either.
  s.type(QStringLiteral("0"));
  ASSERT_TRUE(s.finish());
  ASSERT_TRUE(s.choose(0));
  ASSERT_TRUE(s.choose(1));
  EXPECT_FALSE(office.exists(kB, QStringLiteral("simebi.dat")));
  s.step(+1);
  s.step(-1);  // changed and back: what was read, nothing written
  ASSERT_TRUE(s.finish());
  EXPECT_FALSE(office.exists(kB, QStringLiteral("simebi.dat")));
  s.step(-1);
  ASSERT_TRUE(s.finish());
  EXPECT_EQ(office.lines(kB, QStringLiteral("simebi.dat")),
            (QStringList{QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("31"), QStringLiteral("31")}));
  s.step(+1);
  s.step(-1);  // the file now holds 30: changed and back again writes nothing
  QFile::remove(office.path(kB, QStringLiteral("simebi.dat")));
  ASSERT_TRUE(s.finish());
  EXPECT_FALSE(office.exists(kB, QStringLiteral("simebi.dat")));
  EXPECT_TRUE(office.dialogs.log.empty());
  // The shared current department did not move.
  EXPECT_EQ(office.shared.currentDept, 0);
}

TEST(RuleDeptSettings, DamagedFilesAreLeftAloneUntilEdited) {
  Office office({kA, kB});
  office.put(kA, QStringLiteral("simebi.dat"), {QStringLiteral("x")});
  masters::ClosingDaysSession s(office.shared, office.dialogs);
  ASSERT_TRUE(s.open());
  EXPECT_TRUE(s.damaged());
  ASSERT_EQ(office.dialogs.messageTexts().size(), 1);
  EXPECT_TRUE(office.dialogs.messageTexts().front().contains(office.path(kA, QStringLiteral("simebi.dat"))));
  ASSERT_TRUE(s.choose(1));
  EXPECT_EQ(office.lines(kA, QStringLiteral("simebi.dat")), QStringList{QStringLiteral("x")});
  ASSERT_TRUE(s.choose(0));
  s.step(-1);  // the user's own change may replace it
  ASSERT_TRUE(s.finish());
  EXPECT_EQ(office.lines(kA, QStringLiteral("simebi.dat")).front(), QStringLiteral("30"));

  // No department file.
  Office empty({});
  QFile::remove(empty.shared.folder.rootFile(QStringLiteral("misena.dat")));
  masters::ClosingDaysSession none(empty.shared, empty.dialogs);
  EXPECT_FALSE(none.open());
  EXPECT_EQ(empty.dialogs.messageTexts(), QStringList{QStringLiteral("先に部署を登録する必要があります。")});
}

TEST(RuleDeptSettings, PayDay) {
  struct Case {
    QStringList file;
    int day, offset;
    QStringList written;  // after the day is stepped down once, and OK
  } cases[] = {
      {{QStringLiteral("0"), QStringLiteral("1")}, 31, 1, {QStringLiteral("30"), QStringLiteral("1")}},
      {{QStringLiteral("25"), QStringLiteral("0")}, 25, 0, {QStringLiteral("24"), QStringLiteral("0")}},
      {{QStringLiteral("10"), QStringLiteral("5")}, 10, 5, {QStringLiteral("9"), QStringLiteral("5")}},  // carried
      {{}, 31, 0, {QStringLiteral("30"), QStringLiteral("0")}},  // no file
  };
  for (const Case& c : cases) {
    Office office({kA});
    if (!c.file.isEmpty()) office.put(kA, QStringLiteral("kyday.dat"), c.file);
    masters::PayDaySession s(office.shared, office.dialogs);
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.setting().payDayOfMonth, c.day);
    EXPECT_EQ(s.setting().payMonthOffset, c.offset);
    s.chooseOffset(c.offset);  // the option already chosen changes nothing
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(office.lines(kA, QStringLiteral("kyday.dat")), c.file);  // nothing written
    s.step(-1);
    s.step(+1);  // changed and back: what was read
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(office.lines(kA, QStringLiteral("kyday.dat")), c.file);  // nothing written
    s.step(-1);
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(office.lines(kA, QStringLiteral("kyday.dat")), c.written);
  }
  Office office({kA});
  masters::PayDaySession s(office.shared, office.dialogs);
  ASSERT_TRUE(s.open());
  s.chooseOffset(1);
  s.type(QStringLiteral("25"));
  ASSERT_TRUE(s.finish());
  EXPECT_EQ(office.lines(kA, QStringLiteral("kyday.dat")), (QStringList{QStringLiteral("25"), QStringLiteral("1")}));
}

TEST(RuleDeptSettings, IncomeTaxSwitch) {
  Office office({kA, kB});
  // A complete file of department A.
  files::TimeBandSettings a = masters::newDepartmentTimeBands();
  a.bandPremiums[3] = 25;
  a.breakMinutes[0] = 45;
  ASSERT_TRUE(files::writeTimeBands(office.shared.folder, kA, a).ok);
  const QStringList before = office.lines(kA, QStringLiteral("jikan.dat"));
  ASSERT_EQ(before.size(), 122);

  masters::PaySettingsSession s(office.shared, office.dialogs);
  ASSERT_TRUE(s.open());
  EXPECT_EQ(s.noIncomeTax(), 0);
  s.chooseNoIncomeTax(1);
  s.chooseNoIncomeTax(0);  // changed and back: nothing to save
  EXPECT_FALSE(s.changed());
  s.chooseNoIncomeTax(1);  // しない
  ASSERT_TRUE(s.choose(1));  // saved without a question
  QStringList expected = before;
  expected[19] = QStringLiteral("1");
  EXPECT_EQ(office.lines(kA, QStringLiteral("jikan.dat")), expected);

  // B has no file: する, and ok creates it with the default band starts
  // (without it the pay would read no bands at all); a second ok, with
  // nothing changed since, writes nothing.
  EXPECT_EQ(s.noIncomeTax(), 0);
  s.chooseNoIncomeTax(0);  // the option already chosen
  ASSERT_TRUE(s.finish());
  files::TimeBandSettings b;
  ASSERT_TRUE(files::readTimeBands(office.shared.folder, kB, b).read.ok());
  EXPECT_EQ(b, masters::newDepartmentTimeBands());
  ASSERT_TRUE(QFile::remove(office.path(kB, QStringLiteral("jikan.dat"))));
  ASSERT_TRUE(s.finish());
  EXPECT_FALSE(office.exists(kB, QStringLiteral("jikan.dat")));
  EXPECT_EQ((std::array<int, 5>{b.bandStartHours[0], b.bandStartHours[1], b.bandStartHours[2], b.bandStartHours[3],
                                b.bandStartHours[4]}),
            (std::array<int, 5>{3, 5, 8, 20, 22}));

  // An older file of 18 values comes back at full length.
  Office older({kA});
  QStringList eighteen;
  for (int i = 0; i < 6; ++i) eighteen << QString::number(3 + i) << QStringLiteral("0") << QStringLiteral("0");
  older.put(kA, QStringLiteral("jikan.dat"), eighteen);
  masters::PaySettingsSession t(older.shared, older.dialogs);
  ASSERT_TRUE(t.open());
  EXPECT_FALSE(t.damaged());
  t.chooseNoIncomeTax(1);
  ASSERT_TRUE(t.finish());
  const QStringList after = older.lines(kA, QStringLiteral("jikan.dat"));
  ASSERT_EQ(after.size(), 122);
  EXPECT_EQ(after.mid(0, 18), eighteen);
  EXPECT_EQ(after[19], QStringLiteral("1"));
}

TEST(RuleDeptSettings, FiscalClosingDate) {
  Office office({kA});
  masters::FiscalClosingSession s(office.shared, office.dialogs);
  s.open();  // no kesan.dat: 31 March
  EXPECT_EQ(s.closing(), (files::FiscalClosing{3, 31}));
  // Month 2 with day 31: 28 February (the year is 1999), never the 29th.
  s.group().spinMonth(2);
  s.edited();
  EXPECT_EQ(s.closing(), (files::FiscalClosing{2, 28}));
  s.group().spinDay(29);
  EXPECT_EQ(s.closing(), (files::FiscalClosing{3, 1}));
  ASSERT_TRUE(s.close());
  EXPECT_EQ(office.lines(kA, QStringLiteral("kesan.dat")), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));

  // Only the month changed: the day stays.
  office.put(kA, QStringLiteral("kesan.dat"), {QStringLiteral("12"), QStringLiteral("20")});
  s.open();
  s.group().typeMonth(QStringLiteral("6"));
  s.edited();
  ASSERT_TRUE(s.close());
  EXPECT_EQ(office.lines(kA, QStringLiteral("kesan.dat")), (QStringList{QStringLiteral("6"), QStringLiteral("20")}));

  // Closing without a change writes nothing; a damaged file is left alone.
  QFile::remove(office.path(kA, QStringLiteral("kesan.dat")));
  s.open();
  ASSERT_TRUE(s.close());
  EXPECT_FALSE(office.exists(kA, QStringLiteral("kesan.dat")));
  office.put(kA, QStringLiteral("kesan.dat"), {QStringLiteral("6")});
  s.open();
  EXPECT_EQ(s.closing(), (files::FiscalClosing{3, 31}));
  ASSERT_TRUE(s.close());
  EXPECT_EQ(office.lines(kA, QStringLiteral("kesan.dat")), QStringList{QStringLiteral("6")});
}

TEST(RuleTimeRows, BreakTableRows) {
  files::BreakTable t;
  const int starts[][3] = {{0, 0, 0}, {4, 0, 15}, {6, 0, 45}, {8, 0, 60}, {10, 30, 90}, {12, 0, 7}};
  for (int i = 0; i < 6; ++i) t.rules[std::size_t(i)] = {std::int16_t(starts[i][0]), std::int16_t(starts[i][1]),
                                                          std::int16_t(starts[i][2])};
  TimeRowsForm f = masters::breakTableForm(t);
  using TB = TimeRowsForm::TimeBox;
  // Each end is a minute before the next start; row 4 ends before row 0.
  const char* ends[][2] = {{"3", "59"}, {"5", "59"}, {"7", "59"}, {"10", "29"}, {"23", "59"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(f.timeText(TB::EndHour, i), QString::fromLatin1(ends[i][0])) << i;
    EXPECT_EQ(f.timeText(TB::EndMinute, i), QString::fromLatin1(ends[i][1])) << i;
  }
  // A new end of row 1 moves row 2's start to the same time.
  f.setTimeText(TB::EndHour, 1, QStringLiteral("7"));
  f.setTimeText(TB::EndMinute, 1, QStringLiteral("30"));
  EXPECT_EQ(f.timeText(TB::StartHour, 2), QStringLiteral("7"));
  EXPECT_EQ(f.timeText(TB::StartMinute, 2), QStringLiteral("30"));
  EXPECT_EQ(f.timeText(TB::EndMinute, 1), QStringLiteral("30"));  // not passed back
  // A new start of row 3 moves row 2's end to a minute before.
  f.setTimeText(TB::StartHour, 3, QStringLiteral("9"));
  EXPECT_EQ(f.timeText(TB::EndHour, 2), QStringLiteral("8"));
  EXPECT_EQ(f.timeText(TB::EndMinute, 2), QStringLiteral("59"));
  // Row 0's start and row 4's end pass nothing on.
  f.setTimeText(TB::StartHour, 0, QStringLiteral("1"));
  EXPECT_EQ(f.timeText(TB::EndHour, 4), QStringLiteral("23"));
  f.setTimeText(TB::EndHour, 4, QStringLiteral("2"));
  EXPECT_EQ(f.timeText(TB::StartHour, 0), QStringLiteral("1"));
  // Breaks: 0..200, the spinner cycling.
  f.setNumberText(0, QStringLiteral("250"));
  EXPECT_EQ(f.numberText(0), QStringLiteral("200"));
  f.stepNumber(0, +1);
  EXPECT_EQ(f.numberText(0), QStringLiteral("0"));
  f.stepNumber(0, -1);
  EXPECT_EQ(f.numberText(0), QStringLiteral("200"));
  f.setNumberText(1, QStringLiteral("12.5"));

  const files::BreakTable stored = masters::storedBreakTable(f, t);
  EXPECT_EQ(stored.rules[0], (files::BreakRule{1, 0, 200}));
  EXPECT_EQ(stored.rules[1], (files::BreakRule{4, 0, 12}));  // halves to even
  EXPECT_EQ(stored.rules[2], (files::BreakRule{7, 30, 45}));
  EXPECT_EQ(stored.rules[3], (files::BreakRule{9, 0, 60}));
  EXPECT_EQ(stored.rules[5], t.rules[5]);  // row 5 as read
}

TEST(RuleTimeRows, LegacyBandsRows) {
  files::TimeBandSettings s = masters::newDepartmentTimeBands();
  s.bandPremiums = {};
  s.bandPremiums[0] = 10;
  s.bandPremiums[3] = 25;
  s.bandPremiums[4] = 35;
  s.bandPremiums[5] = 99;  // Saturday premium: not shown, kept
  s.breakMinutes[2] = 30;
  TimeRowsForm f = masters::legacyBandsForm(s);
  using TB = TimeRowsForm::TimeBox;
  EXPECT_EQ(f.timeText(TB::EndHour, 4), QStringLiteral("3"));  // band 4 ends where band 0 starts
  EXPECT_EQ(f.timeText(TB::EndHour, 0), QStringLiteral("5"));
  EXPECT_EQ(f.numberText(3), QStringLiteral("25"));
  EXPECT_EQ(f.numberText(4), QStringLiteral("35"));

  // In a circle, both ways.
  f.setTimeText(TB::StartHour, 0, QStringLiteral("4"));
  EXPECT_EQ(f.timeText(TB::EndHour, 4), QStringLiteral("4"));
  f.setTimeText(TB::EndMinute, 4, QStringLiteral("30"));
  EXPECT_EQ(f.timeText(TB::StartMinute, 0), QStringLiteral("30"));
  // "24" stays as typed and shows 0 in the spinner and the previous band's end.
  f.setTimeText(TB::StartHour, 3, QStringLiteral("24"));
  EXPECT_EQ(f.timeText(TB::StartHour, 3), QStringLiteral("24"));
  EXPECT_EQ(f.timeSpinner(TB::StartHour, 3), 0);
  EXPECT_EQ(f.timeText(TB::EndHour, 2), QStringLiteral("0"));
  // A minute spinner carries into the hour, and the neighbour follows.
  f.setTimeText(TB::StartMinute, 1, QStringLiteral("59"));
  f.stepTime(TB::StartMinute, 1, +1);
  EXPECT_EQ(f.timeText(TB::StartMinute, 1), QStringLiteral("0"));
  EXPECT_EQ(f.timeText(TB::StartHour, 1), QStringLiteral("6"));
  EXPECT_EQ(f.timeText(TB::EndHour, 0), QStringLiteral("6"));
  EXPECT_EQ(f.timeText(TB::EndMinute, 0), QStringLiteral("0"));
  // Premiums 0..200.
  f.setNumberText(1, QStringLiteral("500"));
  EXPECT_EQ(f.numberText(1), QStringLiteral("200"));
  f.stepNumber(2, -1);
  EXPECT_EQ(f.numberText(2), QStringLiteral("200"));

  const files::TimeBandSettings stored = masters::storedLegacyBands(f, s);
  EXPECT_EQ((std::array<int, 5>{stored.bandStartHours[0], stored.bandStartHours[1], stored.bandStartHours[2],
                                stored.bandStartHours[3], stored.bandStartHours[4]}),
            (std::array<int, 5>{4, 6, 8, 24, 22}));
  EXPECT_EQ(stored.bandStartMinutes[0], 30);
  EXPECT_EQ((std::array<int, 5>{stored.bandPremiums[0], stored.bandPremiums[1], stored.bandPremiums[2],
                                stored.bandPremiums[3], stored.bandPremiums[4]}),
            (std::array<int, 5>{10, 200, 200, 25, 35}));
  EXPECT_EQ(stored.bandPremiums[5], 99);
  EXPECT_EQ(stored.breakMinutes, s.breakMinutes);
  EXPECT_EQ(stored.noIncomeTax, s.noIncomeTax);
}
