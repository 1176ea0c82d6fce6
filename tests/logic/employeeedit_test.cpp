// The employee window's rules without the window (typed amounts, wage
// history, breaks, zodiac, transfer marks, weekday and form lists, a new
// employee's defaults, the search) and the department employee list's moves,
// deletes, blank-name drop and save.
#include <gtest/gtest.h>

#include "test_support.h"

#include "files/employees.h"
#include "files/idcounters.h"
#include "masters/employeeedit.h"
#include "masters/employeelist.h"
#include "masters/employees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kotori::masters;
using namespace kotori::files;

namespace {

// Builds a table whose IDs run 1, 2, 3 in list order, with the other fields at their defaults.
// Names go in as given, so a test can put empty or blank ones in on purpose.
EmployeeTable tableOf(const QStringList& names) {
  EmployeeTable t;
  int id = 1;
  for (const QString& n : names) {
    EmployeeRecord e;
    e.name = n;
    e.id = id++;
    t.employees.push_back(e);
  }
  return t;
}

QStringList namesOf(const EmployeeTable& t) {
  QStringList names;
  for (const auto& e : t.employees) names.append(e.name);
  return names;
}

// The casts are needed because brace initialisation refuses to narrow an int to the entry's 16-bit
// date fields.
WageEntry wage(int y, int m, int d, float rate) {
  return {static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), static_cast<std::int16_t>(d), rate};
}

}  // namespace

// A name counts as blank only when it is empty or a short run of one kind of space. Five
// half-width spaces are blank and six are not; three ideographic ones are blank and six are not. A
// mix of the two kinds is a name, even at two characters. dropBlankNames, tested below, keeps and
// drops by the same cases.
TEST(StaffWindowRules, BlankNames) {
  struct Case {
    QString name;
    bool blank;
  } cases[] = {
      {QString(), true},
      {QStringLiteral(" "), true},
      {QStringLiteral("     "), true},           // five half-width
      {QStringLiteral("      "), false},         // six
      {QStringLiteral("　　　"), true},           // three ideographic
      {QStringLiteral("　　　　　　"), false},     // six ideographic
      {QStringLiteral("　 "), false},             // the two kinds mixed
      {QStringLiteral(" 田 "), false},
      {QStringLiteral("山田"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isBlankName(c.name), c.blank) << c.name.toStdString();
}

// The same typed text goes through two conversions. Half-width and full-width commas, blanks and 円
// are ignored in both, so "1，5 00" gives 1500. Text without a number becomes "0" as an allowance
// or deduction, and 0 as an insurance amount.
TEST(StaffWindowRules, TypedAmountsBecomeStoredValues) {
  struct Case {
    QString typed;
    QString amount;    // allowances and deductions
    float insurance;
    QString shownInsurance;
  } cases[] = {
      {QStringLiteral("1,200"), QStringLiteral("1200"), 1200, QStringLiteral("1200")},
      {QStringLiteral("1200円"), QStringLiteral("1200"), 1200, QStringLiteral("1200")},
      {QStringLiteral("1，5 00"), QStringLiteral("1500"), 1500, QStringLiteral("1500")},
      {QStringLiteral("12.5"), QStringLiteral("12.5"), 12.5f, QStringLiteral("12.5")},
      {QStringLiteral("abc"), QStringLiteral("0"), 0, QString()},
      {QString(), QStringLiteral("0"), 0, QString()},
      {QStringLiteral("-300"), QStringLiteral("-300"), -300, QString()},
      {QStringLiteral("12000000"), QStringLiteral("12000000"), 12000000, QStringLiteral("12000000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(amountText(c.typed), c.amount);
    EXPECT_EQ(insuranceAmount(c.typed), c.insurance);
    // The insurance text is made from the stored amount, not from what was typed. Zero and
    // negative amounts show as an empty box: "-300" is stored as -300 and yet shown as nothing.
    EXPECT_EQ(insuranceText(insuranceAmount(c.typed)), c.shownInsurance);
  }
  // The number of dependants stops at 7, and capped tells the caller that the typed value was
  // lowered: 9 gives 7 with the mark, while a typed 7 gives 7 without it. Fractions such as 1.5
  // are kept.
  struct Dep {
    QString typed;
    double value;
    bool capped;
  } deps[] = {{QStringLiteral("9"), 7, true}, {QStringLiteral("7"), 7, false}, {QStringLiteral("2"), 2, false},
              {QString(), 0, false}, {QStringLiteral("1.5"), 1.5, false}};
  for (const auto& d : deps) {
    const DependantsEntry e = dependantsEntry(d.typed);
    EXPECT_EQ(e.value, d.value) << d.typed.toStdString();
    EXPECT_EQ(e.capped, d.capped) << d.typed.toStdString();
  }
  EXPECT_EQ(plainNumber(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(plainNumber(0), QStringLiteral("0"));
  EXPECT_EQ(plainSingle(1e7f), QStringLiteral("10000000"));  // never the exponent form
}

// Entries are stored oldest first and listed newest first, so list line n stands for entry size -
// 1 - n. The steps below build one history of four entries, which the refusals and the removals
// then work on.
TEST(StaffWindowRules, WageHistoryKeepsDateOrderAndListsNewestFirst) {
  EmployeeRecord e;
  ASSERT_EQ(addWage(e, 2007, 4, 1, QStringLiteral("950")).status, WageAdd::Added);
  // The same start date goes after the entry already there and is then in force.
  const WageAddResult same = addWage(e, 2007, 4, 1, QStringLiteral("1,000"));
  ASSERT_EQ(same.status, WageAdd::Added);
  EXPECT_EQ(same.index, 1);
  // A rate applies from its start date on, that day included. Of two entries with the same date
  // the later one in the vector wins, which is why the new entry has to go in behind the old one.
  EXPECT_EQ(wageInForce(e, 2007, 4, 1), 1000.0f);
  // An earlier entry goes first and is listed last.
  EXPECT_EQ(addWage(e, 2006, 10, 16, QStringLiteral("900円")).index, 0);
  // Three entries start before this date (one in 2006, two on 2007/4/1), so the new one lands at
  // index 3, the end.
  EXPECT_EQ(addWage(e, 2007, 10, 16, QStringLiteral("1000.5")).index, 3);
  EXPECT_EQ(wageLines(e), (QStringList{QStringLiteral("2007年10月16日～1000.5円"), QStringLiteral("2007年4月1日～1000円"),
                                       QStringLiteral("2007年4月1日～950円"), QStringLiteral("2006年10月16日～900円")}));

  // Refusals change nothing.
  struct Refused {
    // Each row has a single reason for refusal: the NoRate and NotPlain rows carry a valid date,
    // the InvalidDate rows a valid rate. A typed "0" counts as no rate at all, and a year of 20 is
    // refused just like 30 February.
    int y, m, d;
    QString rate;
    WageAdd status;
    QString message;
  } refused[] = {
      {2008, 1, 1, QString(), WageAdd::NoRate, QStringLiteral("時給が入力されていません")},
      {2008, 1, 1, QStringLiteral("abc"), WageAdd::NoRate, QStringLiteral("時給が入力されていません")},
      {2008, 1, 1, QStringLiteral("0"), WageAdd::NoRate, QStringLiteral("時給が入力されていません")},
      // Not a plain number of yen: what a box that kept the last rate gives
      // when a new one is typed after it, and other texts with a number in front.
      {2008, 1, 1, QStringLiteral("12001100円"), WageAdd::NotPlain, persTexts::kWageNotPlain},
      {2008, 1, 1, QStringLiteral("1200円1100"), WageAdd::NotPlain, persTexts::kWageNotPlain},
      {2008, 1, 1, QStringLiteral("12a"), WageAdd::NotPlain, persTexts::kWageNotPlain},
      {2008, 1, 1, QStringLiteral("-900"), WageAdd::NotPlain, persTexts::kWageNotPlain},
      {2008, 1, 1, QStringLiteral("9.5.1"), WageAdd::NotPlain, persTexts::kWageNotPlain},
      {2008, 1, 1, QStringLiteral("1e3"), WageAdd::NotPlain, persTexts::kWageNotPlain},
      {2007, 2, 30, QStringLiteral("900"), WageAdd::InvalidDate, persTexts::kWageDateInvalid},
      {20, 4, 1, QStringLiteral("900"), WageAdd::InvalidDate, persTexts::kWageDateInvalid},
  };
  for (const auto& r : refused) {
    const WageAddResult result = addWage(e, r.y, r.m, r.d, r.rate);
    EXPECT_EQ(result.status, r.status);
    EXPECT_EQ(result.message(), r.message);
  }
  // Still the four entries added above; a refused call must not leave a half-made entry behind.
  EXPECT_EQ(e.wages.size(), 4u);
  // Blanks and a trailing 円 are allowed, up to the largest rate.
  float rate = 0;
  // The rate pointer may be left out, as in the two calls below, when only the verdict is wanted.
  EXPECT_EQ(checkWageRate(QStringLiteral(" 1 200 円"), &rate), WageAdd::Added);
  EXPECT_EQ(rate, 1200.0f);
  EXPECT_EQ(checkWageRate(QStringLiteral("999999")), WageAdd::Added);
  // One yen above the largest accepted rate gets the same status as text that is not a number.
  EXPECT_EQ(checkWageRate(QStringLiteral("1000000")), WageAdd::NotPlain);

  // Removing the top line removes the newest entry; a line outside the list nothing.
  EXPECT_TRUE(removeWageLine(e, 0));
  EXPECT_EQ(e.wages.back(), wage(2007, 4, 1, 1000));
  // Three lines are left, 0 to 2, so 3 is the first position past the end.
  EXPECT_FALSE(removeWageLine(e, 3));
  EXPECT_FALSE(removeWageLine(e, -1));
  EXPECT_EQ(e.wages.size(), 3u);
}

TEST(StaffWindowRules, AFullWageHistoryRefusesTheNextEntry) {
  EmployeeRecord e;
  // The history is filled exactly to the limit. The new entry has a valid date and a plain rate,
  // so only the count can refuse it.
  e.wages.assign(kMaxWageEntries, wage(2000, 1, 1, 800));
  EXPECT_EQ(addWage(e, 2001, 1, 1, QStringLiteral("900")).status, WageAdd::Full);
  EXPECT_EQ(e.wages.size(), static_cast<std::size_t>(kMaxWageEntries));
}

// A break time is stored as a fraction of a day: 13:30 is 13.5 / 24 = 0.5625. Empty or unreadable
// parts count as 0, so "6" with "abc" is 6:00, or 0.25. A fractional hour is rounded to a whole
// one before the minutes are added, and does not turn into minutes.
TEST(StaffWindowRules, BreakTimes) {
  struct Case {
    QString hour, minute;
    double stored;
  } cases[] = {
      {QStringLiteral("12"), QString(), 0.5},
      {QStringLiteral("13"), QStringLiteral("30"), 0.5625},
      {QString(), QString(), 0},
      {QStringLiteral("12.5"), QStringLiteral("0"), 0.5},  // halves to even
      {QStringLiteral("13.5"), QStringLiteral("0"), 14.0 / 24},
      {QStringLiteral("6"), QStringLiteral("abc"), 0.25},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(breakTime(c.hour, c.minute), c.stored) << c.hour.toStdString();
  EXPECT_EQ(breakHourMinute(0), std::make_pair(0, 0));
  EXPECT_EQ(breakHourMinute(0.5625), std::make_pair(13, 30));
  // 9:10 is 550 / 1440 of a day, which a double cannot hold exactly. The way back therefore has to
  // round to the minute; cutting off the fraction could lose one.
  EXPECT_EQ(breakHourMinute(breakTime(QStringLiteral("9"), QStringLiteral("10"))), std::make_pair(9, 10));
}

// The expected indexes follow (year + 1) mod 12 for era 0 and (year + 4) mod 12 for era 1. Year 45
// of era 0 gives 46 mod 12 = 10, and year 8 of era 1 gives 12 mod 12 = 0. Unreadable text counts
// as year 0, hence 4 in era 1. With no era chosen (-1) the index is 0 whatever the year.
TEST(StaffWindowRules, ZodiacFromEraAndBirthYear) {
  struct Case {
    int era;
    QString year;
    int zodiac;
  } cases[] = {
      {0, QStringLiteral("1"), 2},   {0, QStringLiteral("45"), 10}, {1, QStringLiteral("1"), 5},
      {1, QStringLiteral("19"), 11}, {1, QStringLiteral("8"), 0},   {-1, QStringLiteral("45"), 0},
      {1, QStringLiteral("abc"), 4},
  };
  for (const auto& c : cases) EXPECT_EQ(zodiacFor(c.era, c.year), c.zodiac) << c.era << " " << c.year.toStdString();
  // Ties the index to the order of the names: 10 is the result for year 45 of era 0 above.
  EXPECT_EQ(zodiacNames().value(10), QStringLiteral("いぬ"));
}

// The two marks are stored the opposite way round. For the first transfer 0 means checked and
// every other value tried means unchecked; for the changed account 1 means checked, 0 unchecked
// and 2 grey.
TEST(StaffWindowRules, TransferMarks) {
  EXPECT_TRUE(firstTransferChecked(0));
  EXPECT_FALSE(firstTransferChecked(1));
  EXPECT_FALSE(firstTransferChecked(2));
  EXPECT_EQ(firstTransferState(true), 0);
  EXPECT_EQ(firstTransferState(false), 1);

  struct Case {
    std::int16_t stored;
    TriState shown;
    TriState afterClick;
    std::int16_t storedAfterClick;
  } cases[] = {
      {0, TriState::Unchecked, TriState::Checked, 1},
      {1, TriState::Checked, TriState::Unchecked, 0},
      {2, TriState::Grey, TriState::Checked, 1},  // a click never gives the grey state
  };
  for (const auto& c : cases) {
    EXPECT_EQ(accountChangedShown(c.stored), c.shown);
    EXPECT_EQ(clickedState(c.shown), c.afterClick);
    // The state goes back to storage as a bool, so a stored 2 cannot survive a click: it becomes
    // 1, and a further click makes it 0.
    EXPECT_EQ(accountChangedState(clickedState(c.shown) == TriState::Checked), c.storedAfterClick);
  }
}

// The weekday list has one fixed entry in front, stored as 9999, so each work kind sits one
// position below its place in the kind list. Kinds are found by their ID: 33 is the second kind
// and has position 2.
TEST(StaffWindowRules, WeekdayAndEmploymentFormLists) {
  WorkKindList kinds;
  kinds.kinds = {{31, QStringLiteral("早番"), QStringLiteral("早"), {}}, {33, QStringLiteral("遅番"), QStringLiteral("遅"), {}}};
  EXPECT_EQ(weekdayEntries(kinds), (QStringList{QStringLiteral("出勤不可"), QStringLiteral("早番"), QStringLiteral("遅番")}));
  struct Case {
    std::int16_t stored;
    int position;
  } shown[] = {{9999, 0}, {31, 1}, {33, 2}, {0, -1}, {35, -1}};
  // Neither 0 nor the ID of a kind that is not in the list has a position; -1 leaves nothing
  // chosen.
  for (const auto& c : shown) EXPECT_EQ(weekdayPosition(c.stored, kinds), c.position) << c.stored;
  struct Back {
    int position;
    std::int16_t stored;
  } chosen[] = {{0, 9999}, {1, 31}, {2, 33}, {-1, 0}, {3, 0}};
  // The way back. No choice (-1) and a position past the last kind (3) both give 0, the value that
  // shows as no choice again.
  for (const auto& c : chosen) EXPECT_EQ(weekdayKindAt(c.position, kinds), c.stored) << c.position;

  EmploymentFormList forms;
  forms.forms = {{5, QStringLiteral("社員"), QStringLiteral("社")}, {7, QStringLiteral("パート"), QStringLiteral("パ")}};
  EXPECT_EQ(employmentFormEntries(forms), (QStringList{QStringLiteral("社員 (社)"), QStringLiteral("パート (パ)")}));
  // The stored value is the form's ID, not its place: 7 is found at position 1, and an ID that no
  // form has gives -1.
  EXPECT_EQ(employmentFormPosition(7, forms), 1);
  EXPECT_EQ(employmentFormPosition(9, forms), -1);
  EXPECT_EQ(accountTypePosition(QStringLiteral("貯蓄")), 2);
  EXPECT_EQ(accountTypePosition(QStringLiteral("普通預金")), -1);
  EXPECT_EQ(accountTypePosition(QString()), -1);
}

// Only the ID survives. The record is filled with an old name and an old wage first, to show that
// leftovers in a reused record are cleared.
TEST(StaffWindowRules, ANewEmployeeStartsWithTheDefaults) {
  EmployeeRecord e;
  e.id = 42;
  e.name = QStringLiteral("前の内容");
  e.wages.push_back(wage(2000, 1, 1, 800));
  prepareNewEmployee(e, QDate(2024, 5, 17));

  EmployeeRecord expected;
  expected.id = 42;
  expected.hostessTaxation = 1;
  expected.dateYears[HireDate] = 2024;
  expected.dateMonths[HireDate] = 5;
  expected.dateDays[HireDate] = 17;
  // The birth year is a year within the era chosen below, not a calendar year, so it starts at 1,
  // while month and day are taken from the given date.
  expected.dateYears[BirthDate] = 1;
  expected.dateMonths[BirthDate] = 5;
  expected.dateDays[BirthDate] = 17;
  expected.dateYears[LastWageEntryDate] = 2024;
  expected.dateMonths[LastWageEntryDate] = 5;
  expected.dateDays[LastWageEntryDate] = 17;
  expected.choices[BirthEra] = 1;
  // Agrees with zodiacFor for year 1 of era 1: (1 + 4) mod 12 = 5. The index is stored apart from
  // the birth year and era, so these defaults have to be changed together.
  expected.choices[ZodiacIndex] = 5;
  // Comparing whole records also catches a field that was left over or set without being listed
  // here.
  EXPECT_EQ(e, expected);
}

// The search finds the typed text anywhere in the field and returns table indexes in table order.
// It tells upper from lower case and full-width from half-width characters, so "tanaka" does not
// find "Tanaka". Retired employees are found too: index 4 is in the first result.
TEST(StaffWindowRules, SearchByNameOrNumber) {
  EmployeeTable t = tableOf({QStringLiteral("山田太郎"), QStringLiteral("田中"), QStringLiteral("佐藤"),
                             QStringLiteral("Tanaka"), QStringLiteral("本田")});
  const QString numbers[5] = {QStringLiteral("0101"), QStringLiteral("1001"), QStringLiteral("0202"),
                              QStringLiteral("A01"), QStringLiteral("9")};
  for (int i = 0; i < 5; ++i) t.employees[i].text(EmployeeNumber) = numbers[i];
  t.employees[4].retired = 1;
  EXPECT_EQ(searchEmployees(t, QStringLiteral("田"), SearchField::Name), (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(searchEmployees(t, QStringLiteral("tanaka"), SearchField::Name), std::vector<int>{});
  EXPECT_EQ(searchEmployees(t, QStringLiteral("０１"), SearchField::EmployeeNumber), std::vector<int>{});
  EXPECT_EQ(searchEmployees(t, QStringLiteral("01"), SearchField::EmployeeNumber), (std::vector<int>{0, 1, 3}));
  // An empty search finds nobody, although an empty text is contained in every name.
  EXPECT_EQ(searchEmployees(t, QString(), SearchField::Name), std::vector<int>{});
  EXPECT_EQ(searchLine(t.employees[1]), QStringLiteral("1001 ; 田中"));
}

// The return value is the employee's index after the move, so that the caller can keep the
// selection on them. At the edge of the list nothing moves and the same index comes back; an index
// outside the list gives -1. Top and Bottom shift the employees in between by one instead of
// swapping two: C moved to the top gives C, A, B, D.
TEST(StaffEmployeeList, Moves) {
  struct Case {
    int index;
    ListMove move;
    int to;
    QStringList order;
  } cases[] = {
      {1, ListMove::Up, 0, {"B", "A", "C", "D"}},
      {0, ListMove::Up, 0, {"A", "B", "C", "D"}},
      {1, ListMove::Down, 2, {"A", "C", "B", "D"}},
      {3, ListMove::Down, 3, {"A", "B", "C", "D"}},
      {2, ListMove::Top, 0, {"C", "A", "B", "D"}},
      {1, ListMove::Bottom, 3, {"A", "C", "D", "B"}},
      {5, ListMove::Top, -1, {"A", "B", "C", "D"}},
  };
  for (const auto& c : cases) {
    EmployeeTable t = tableOf({"A", "B", "C", "D"});
    EXPECT_EQ(moveEmployee(t, c.index, c.move), c.to) << c.index;
    EXPECT_EQ(namesOf(t), c.order) << c.index;
  }
}

TEST(StaffEmployeeList, DeleteAndTheBlankNameDrop) {
  EmployeeTable t = tableOf({"A", "B", "C"});
  EXPECT_TRUE(removeEmployee(t, 0));
  EXPECT_EQ(namesOf(t), (QStringList{"B", "C"}));
  // Indexes count in the shortened list: after A is gone, 1 is C. The same index is past the end
  // once C is removed, and the call then returns false.
  EXPECT_TRUE(removeEmployee(t, 1));
  EXPECT_EQ(namesOf(t), QStringList{"B"});
  EXPECT_FALSE(removeEmployee(t, 1));

  // Only the empty name and the single ideographic space are dropped. Six half-width spaces and
  // the mixed pair are names by the rule of isBlankName and stay.
  EmployeeTable blanks = tableOf({"A", "", "　", "B", "      ", "　 "});
  EXPECT_EQ(dropBlankNames(blanks), 2);
  EXPECT_EQ(namesOf(blanks), (QStringList{"A", "B", "      ", "　 "}));
}

TEST(StaffEmployeeList, RetiredEmployeesAreListedOnTheLeftOnly) {
  EmployeeTable t = tableOf({"A", "B", "C"});
  t.employees[1].retired = 1;
  const EmployeeListLines lines = employeeListLines(t);
  EXPECT_EQ(lines.all, (QStringList{"A", "B", "C"}));
  EXPECT_EQ(lines.inService, (QStringList{"A", "C"}));
  EXPECT_EQ(lines.inServiceSlots, (std::vector<int>{0, 2}));
}

// The save drops blank names from the caller's table as well as from the file, so the indexes of
// later employees change: B moves from 2 to 1. No folder is made for 本店 beforehand; the save has
// to see to that.
TEST(StaffEmployeeList, SaveWritesTheTableWithoutBlankNamesAndTheCounters) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  DataFolder folder(dir.path());
  ASSERT_TRUE(folder.ensureTree());
  EmployeeTable t = tableOf({"A", "", "B"});
  IdCounters counters;
  counters.employee = 14;
  const EmployeeListSave saved = saveEmployeeList(folder, QStringLiteral("本店"), t, counters);
  EXPECT_TRUE(saved.ok());
  EXPECT_EQ(saved.dropped, 1);
  EXPECT_EQ(namesOf(t), (QStringList{"A", "B"}));
  EmployeeTable back;
  ASSERT_EQ(readEmployees(folder, QStringLiteral("本店"), back).status, ReadResult::Status::Ok);
  // The table in memory and the one on disk must be equal after the save, not just the names.
  EXPECT_EQ(back, t);
  IdCounters counted;
  ASSERT_TRUE(readIdCounters(folder, counted));
  EXPECT_EQ(counted.employee, 14);

  // A department name that cannot be a folder: nothing is written for it,
  // and the counters still are.
  counters.employee = 20;
  const EmployeeListSave refused = saveEmployeeList(folder, QStringLiteral("a/b"), t, counters);
  EXPECT_FALSE(refused.ok());
  // Only the employee file is reported as failed; the counters are written independently of it.
  EXPECT_EQ(refused.failedPaths.size(), 1);
  ASSERT_TRUE(readIdCounters(folder, counted));
  EXPECT_EQ(counted.employee, 20);
}

// The schedule's save after its second timecard form: every record kept as it
// is, meibo.dat only when asked for, and a ttid.dat that cannot be read left
// as it is.
TEST(StaffEmployeeList, TheSchedulesSaveKeepsRecordsAndAnUnreadableCounterFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  DataFolder folder(dir.path());
  ASSERT_TRUE(folder.ensureTree());
  // The folder is made up front, so a missing meibo.dat below can only mean that the file was not
  // written.
  ASSERT_TRUE(folder.ensureDeptFolder(QStringLiteral("本店")));
  const QString meibo = folder.deptFile(QStringLiteral("本店"), QStringLiteral("meibo.dat"));
  const QString ttid = folder.rootFile(QStringLiteral("ttid.dat"));
  IdCounters counters;
  counters.employee = 31;
  EmployeeListSaveRules rules;
  // Keeping blank names keeps every employee at the same index, which the default rules do not
  // promise.
  rules.dropBlankNames = false;
  rules.keepUnreadableCounters = true;

  // First round: the employee file is switched off, and the counters must reach the disk all the
  // same.
  rules.writeEmployees = false;
  EmployeeTable t = tableOf({"A", "", "B"});
  EXPECT_TRUE(saveEmployeeList(folder, QStringLiteral("本店"), t, counters, rules).ok());
  EXPECT_FALSE(QFile::exists(meibo));
  IdCounters counted;
  ASSERT_TRUE(readIdCounters(folder, counted));
  EXPECT_EQ(counted.employee, 31);

  {
    // Replaces the good counter file of the first round with text that does not read as counters.
    // The block closes the file, so its bytes are on disk before the save looks at it.
    QFile f(ttid);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\r\ny\r\n");
  }
  rules.writeEmployees = true;
  counters.employee = 40;
  const EmployeeListSave saved = saveEmployeeList(folder, QStringLiteral("本店"), t, counters, rules);
  // Leaving an unreadable counter file alone counts as success: the new counter value 40 stays in
  // memory only, and no failure is reported.
  EXPECT_TRUE(saved.ok());
  EXPECT_EQ(saved.dropped, 0);
  EmployeeTable back;
  ASSERT_EQ(readEmployees(folder, QStringLiteral("本店"), back).status, ReadResult::Status::Ok);
  EXPECT_EQ(namesOf(back), (QStringList{"A", "", "B"}));
  QFile f(ttid);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compared byte for byte, so that a rewrite with default or partly read counters would show.
  EXPECT_EQ(f.readAll(), QByteArray("x\r\ny\r\n"));
}
