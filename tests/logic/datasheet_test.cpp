// The employee data sheet: its texts, the remarks wrap, one recorded page
// and the run of 表示ページだけ and 全て.
#include "roster/datasheet.h"

#include "print_support.h"
#include "test_support.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace kotori;
using roster::PlacedChar;

namespace {

files::EmployeeRecord employee(const QString& name) {
  files::EmployeeRecord e;
  e.name = name;
  return e;
}

// Puts the department in the list before buildSharedLists, which works from that list, and points
// currentDept at index 0, the one record there is. The day passed last, 1 April 2007, decides
// which hourly wage the page test expects.
roster::SheetContext shopContext() {
  files::SharedState shared;
  files::DeptRecord dept;
  dept.name = QStringLiteral("本店");
  // Names the second allowance column, not the first: on the page 交通費 stands at x = 90 without
  // being set here, and this name follows at x = 310, above the amount from allowances[1].
  dept.payItemNames[0] = QStringLiteral("皆勤手当");
  shared.depts.records.push_back(dept);
  files::buildSharedLists(shared.depts);
  shared.currentDept = 0;
  files::WorkKindList kinds;
  kinds.kinds.push_back({3, QStringLiteral("早番"), QStringLiteral("早"), {}});
  kinds.kinds.push_back({7001, QStringLiteral("遅番"), QStringLiteral("遅"), {}});  // an ID past 1000
  files::EmploymentFormList forms;
  forms.forms.push_back({5, QStringLiteral("社員"), QStringLiteral("社")});
  forms.forms.push_back({6, QStringLiteral("パート"), QStringLiteral("パ")});
  forms.forms.push_back({5, QStringLiteral("正社員"), QStringLiteral("正")});  // the same ID again: the last counts
  return roster::sheetContext(shared, kinds, forms, QDate(2007, 4, 1));
}

}  // namespace

TEST(DataSheetTexts, DatesPayAndDependants) {
  files::EmployeeRecord e;
  // A blank record still prints its date lines, with zeros in them, and era 0 reads 昭和.
  EXPECT_EQ(roster::birthDateText(e), QStringLiteral("昭和 0年 0月 0日生まれ"));
  EXPECT_EQ(roster::hireDateText(e), QStringLiteral(" 0年 0月 0日入社"));
  e.choices[files::BirthEra] = 1;
  e.dateYears[files::BirthDate] = 3;
  e.dateMonths[files::BirthDate] = 12;
  e.dateDays[files::BirthDate] = 24;
  // The hire year is stored in full and printed without an era name, unlike the birth year, which
  // counts within its era.
  e.dateYears[files::HireDate] = 2005;
  e.dateMonths[files::HireDate] = 4;
  e.dateDays[files::HireDate] = 1;
  EXPECT_EQ(roster::birthDateText(e), QStringLiteral("平成 3年 12月 24日生まれ"));
  EXPECT_EQ(roster::hireDateText(e), QStringLiteral(" 2005年 4月 1日入社"));
  // Only the era and the year change, so month 12 and day 24 from above stay in the expected text.
  e.choices[files::BirthEra] = 0;
  e.dateYears[files::BirthDate] = 70;  // past the era's end: printed as stored
  EXPECT_EQ(roster::birthDateText(e), QStringLiteral("昭和 70年 12月 24日生まれ"));

  struct DependantsCase {
    double value;
    const char* text;
  };
  // Whole numbers print without a decimal part, while 1.5 keeps its fraction. Zero still prints
  // here, unlike a typed amount of 0 below.
  for (const DependantsCase& c : {DependantsCase{0, " 0人"}, {2, " 2人"}, {1.5, " 1.5人"}})
    EXPECT_EQ(roster::dependantsText(c.value), QString::fromUtf8(c.text)) << c.value;

  EXPECT_EQ(roster::typedMoneyText(QString()), QString());
  EXPECT_EQ(roster::typedMoneyText(QStringLiteral("0")), QString());  // a number or nothing
  EXPECT_EQ(roster::typedMoneyText(QStringLiteral("1500")), QStringLiteral("¥1,500"));
}

TEST(DataSheetTexts, TheWageInForceOnTheDayAndThePayTypes) {
  files::EmployeeRecord hourly;
  // Each entry is year, month, day and yen. The last two share a date on purpose: the later one in
  // the list has to win, which gives ¥1,010 and not ¥1,000.
  hourly.wages = {{2007, 1, 1, 900}, {2007, 4, 1, 950}, {2008, 1, 1, 1000}, {2008, 1, 1, 1010}};
  struct Case {
    QDate day;
    const char* amount;
  };
  // A day before the first entry has no amount but keeps its type. 31 March 2007 still falls under
  // the January wage of 900, and 1 April already gets 950, so a wage counts from its own day on.
  for (const Case& c : {Case{QDate(2006, 12, 31), ""}, Case{QDate(2007, 3, 31), "¥900"},
                        Case{QDate(2007, 4, 1), "¥950"}, Case{QDate(2008, 1, 1), "¥1,010"}}) {
    const roster::PayLine line = roster::payLine(hourly, c.day);
    EXPECT_EQ(line.type, QStringLiteral("時給"));
    EXPECT_EQ(line.amount, QString::fromUtf8(c.amount)) << c.day.toString().toStdString();
  }

  files::EmployeeRecord e;
  // Pay type 0, the default the hourly record above relies on, reads the dated wage list. Types 1
  // and 2 take their amount from a typed text instead, so the day makes no difference to these
  // expectations.
  e.params[files::PayType] = 1;
  e.text(files::MonthlyWage) = QStringLiteral("250000");
  EXPECT_EQ(roster::payLine(e, QDate(2007, 4, 1)).type, QStringLiteral("月給"));
  EXPECT_EQ(roster::payLine(e, QDate(2007, 4, 1)).amount, QStringLiteral("¥250,000"));
  // With no typed wage the amount is empty, not ¥0.
  e.text(files::MonthlyWage).clear();
  EXPECT_EQ(roster::payLine(e, QDate(2007, 4, 1)).amount, QString());
  e.params[files::PayType] = 2;
  // The monthly text was cleared above, so ¥8,000 can only come from the daily one.
  e.text(files::DailyWage) = QStringLiteral("8000");
  EXPECT_EQ(roster::payLine(e, QDate(2007, 4, 1)).type, QStringLiteral("日給"));
  EXPECT_EQ(roster::payLine(e, QDate(2007, 4, 1)).amount, QStringLiteral("¥8,000"));
  // A pay type outside 0 to 2 gives neither type nor amount, even though the daily wage of 8000 is
  // still in the record.
  e.params[files::PayType] = 3;
  EXPECT_EQ(roster::payLine(e, QDate(2007, 4, 1)).type, QString());
  EXPECT_EQ(roster::payLine(e, QDate(2007, 4, 1)).amount, QString());
}

TEST(DataSheetRemarks, FourLinesOf53Then54Characters) {
  auto chars = [](const QString& text) { return roster::remarksLayout(text); };
  EXPECT_TRUE(chars(QString()).empty());

  // 53 characters fill the first line from x = 105 to 885.
  const auto one = chars(QString(53, QChar(u'あ')));
  // Asserted, not just expected, because front() and back() below need a filled list. Characters
  // stand 15 apart: 105 + 52 × 15 = 885.
  ASSERT_EQ(one.size(), 53u);
  EXPECT_EQ(one.front(), (PlacedChar{105, 1750, QChar(u'あ')}));
  EXPECT_EQ(one.back(), (PlacedChar{885, 1750, QChar(u'あ')}));
  // The 54th starts the continuation line at x = 90, which then holds 54.
  const auto wrapped = chars(QString(53, QChar(u'あ')) + QString(54, QChar(u'い')) + QStringLiteral("う"));
  EXPECT_EQ(wrapped[53], (PlacedChar{90, 1800, QChar(u'い')}));
  // Index 106 is the 54th character of the second line: 90 + 53 × 15 = 885, the same right edge as
  // the first line. The next one moves down 50 to y = 1850.
  EXPECT_EQ(wrapped[106], (PlacedChar{885, 1800, QChar(u'い')}));
  EXPECT_EQ(wrapped[107], (PlacedChar{90, 1850, QChar(u'う')}));

  // Five lines print their first four; an empty line between two collapses;
  // a break before the first character is dropped.
  const auto five = chars(QStringLiteral("一\r\n二\r\n三\r\n四\r\n五"));
  ASSERT_EQ(five.size(), 4u);
  // The fourth line lies at 1750 + 3 × 50 = 1900. A line begun by a typed break starts at x = 105;
  // only a wrapped one starts at 90.
  EXPECT_EQ(five.back(), (PlacedChar{105, 1900, QChar(u'四')}));
  const auto gap = chars(QStringLiteral("上\r\n\r\n下"));
  ASSERT_EQ(gap.size(), 2u);
  // y = 1800 is the line directly below the first; had the empty line been kept, this would be
  // 1850.
  EXPECT_EQ(gap[1], (PlacedChar{105, 1800, QChar(u'下')}));
  const auto stored = chars(QStringLiteral("∨∧頭"));  // the stored form of a break
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0], (PlacedChar{105, 1750, QChar(u'頭')}));
}

TEST(DataSheetPage, OneEmployeesBlocksPhotoWorkPatternAndRemarks) {
  const roster::SheetContext ctx = shopContext();
  files::EmployeeRecord e = employee(QStringLiteral("山田"));
  // ID 5 is listed twice in the context, so the page has to show 正社員 and not 社員.
  e.choices[files::EmploymentFormId] = 5;
  e.text(files::EmployeeNumber) = QStringLiteral("A-7");
  e.photoPath = QStringLiteral("/photos/yamada.jpg");
  // 23 characters fill the first address line and the other five go to the line below, at y = 350.
  e.text(files::AddressRest) = QString(23, QChar(u'丁')) + QStringLiteral("目番地ビル");
  e.text(files::EmergencyMemo) = QString(40, QChar(u'メ'));
  e.choices[files::CommuteMode] = 1;
  e.text(files::CommuteHours) = QStringLiteral("1");
  e.text(files::CommuteMinutes) = QStringLiteral("30");
  // Index 0 is Sunday, and the columns start at x = 80 + 125 × index, so Monday's 早番 lands at 205
  // and Saturday at 830. 9999 prints 出勤不可 though no kind has that ID; 12345 has no kind either and
  // leaves Thursday's column at 580 blank.
  e.weekdayKinds = {0, 3, 7001, 9999, 12345, 3, 9999, 0};  // 12345: a deleted kind
  e.wages = {{2007, 1, 1, 900}, {2007, 4, 1, 950}};
  e.allowances[0] = QStringLiteral("500");
  e.allowances[1] = QStringLiteral("0");
  e.dependants = 2;
  e.text(files::BankCode) = QStringLiteral("0005");
  e.text(files::BranchCode) = QStringLiteral("001");
  e.accountTypeText = QStringLiteral("普通");
  e.text(files::AccountNumber) = QStringLiteral("1234567");
  e.text(files::AccountHolder) = QStringLiteral("ﾔﾏﾀﾞ");
  e.memos[files::Remarks] = QStringLiteral("鍵当番∨∧月末");

  // Each drawing call becomes one line of text, in the order drawn, which is what lets front() and
  // back() check what comes first and last.
  const QStringList page = print_support::recorded([&](ui::PrintSurface& s) { roster::drawEmployeeSheet(s, e, ctx); });
  // The frame first: the heavy outer box, the thin and the dashed rules.
  EXPECT_EQ(page.front(), QStringLiteral("line 70,92-70,1952 4px"));
  for (const char* line : {"line 70,1692-950,1692 4px", "line 820,892-820,992 1px", "line 290,1642-290,1692 1px",
                           "dashedLine 290,542-950,542 1px", "dashedLine 730,1442-730,1542 1px"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(line))) << line;

  const QStringList expected = {
      "text 80,40 \"本店山田さんのデータ\" default 12pt bold",
      "text 400,100 \"従業形態\" default 9pt bold",
      "text 550,100 \"正社員\" default 9pt bold",
      "text 870,100 \"A-7\" default 9pt bold",
      "picture 700,160 230x260 /photos/yamada.jpg",
      "text 200,300 \"丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁丁\" default 9pt bold",
      "text 200,350 \"目番地ビル\" default 9pt bold",
      "text 290,650 \"メメメメメメメメメメメメメメメメメメメメメメメメメメメ\" default 9pt bold",
      "text 200,700 \"電車・バス等\" default 9pt bold",
      "text 600,700 \"1時間30分\" default 9pt bold",
      "text 205,950 \"早番\" default 9pt bold",
      "text 330,950 \"遅番\" default 9pt bold",
      "text 455,950 \"出勤不可\" default 9pt bold",
      "text 830,950 \"出勤不可\" default 9pt bold",
      "text 500,1050 \"¥950\" default 9pt bold",
      "text 400,1100 \"手当て\" default 9pt bold",
      "text 90,1150 \"交通費\" default 9pt",
      "text 310,1150 \"皆勤手当\" default 9pt",
      "text 80,1200 \"¥500\" default 9pt",
      "text 400,1250 \"控除\" default 9pt bold",
      "text 90,1450 \"健康保険\" default 9pt",
      "text 100,1550 \"乙申告\" default 9pt",
      "text 500,1550 \" 2人\" default 9pt",
      "text 400,1600 \"振込み\" default 9pt",
      "text 300,1650 \"0005001普通 1234567 ﾔﾏﾀﾞ\" default 9pt",
      "text 100,1700 \"備考\" default 9pt",
      "text 105,1750 \"鍵\" default 9pt",
      "text 105,1800 \"月\" default 9pt",
  };
  // Whole lines are compared, so a changed position, font, size or weight fails as well as a
  // changed text. The order among them is not checked.
  for (const QString& line : expected) EXPECT_TRUE(page.contains(line)) << line.toStdString();
  // The deleted kind (Thursday) and the empty Sunday print nothing; 備考
  // closes the block and the remarks end the page.
  EXPECT_TRUE(print_support::startingWith(page, QStringLiteral("text 580,950")).isEmpty());
  // Matching only the start of the line catches any text drawn at this position, whatever it says.
  EXPECT_TRUE(print_support::startingWith(page, QStringLiteral("text 80,950")).isEmpty());
  // An allowance typed as 0 and an insurance of 0 yen print nothing, not the yen sign alone.
  EXPECT_TRUE(print_support::startingWith(page, QStringLiteral("text 300,1200")).isEmpty());
  EXPECT_TRUE(print_support::startingWith(page, QStringLiteral("text 740,1500")).isEmpty());
  // 末 is the second character after the stored break, one step of 15 to the right of 月 at 105.
  EXPECT_EQ(page.back(), QStringLiteral("text 120,1800 \"末\" default 9pt"));
}

TEST(DataSheetRun, ShownPageAllPagesAndTheWaysOut) {
  const roster::SheetContext ctx = shopContext();
  files::EmployeeTable table;
  for (const char* n : {"青木", "馬場", "千田"}) table.employees.push_back(employee(QString::fromUtf8(n)));
  // The retired employee is the one printed alone first, so the comparison further down also shows
  // that retirement changes nothing between the two runs.
  table.employees[1].retired = 1;

  ui::RecordingPrinter single;
  ui::ScriptedDialogs dialogs;
  ASSERT_TRUE(roster::printEmployeeSheets(dialogs, single, table, 1, false, ctx));
  EXPECT_EQ(dialogs.messageTexts(), QStringList{roster::kSheetAdvice});
  ASSERT_EQ(single.pageCount(), 1);
  EXPECT_EQ(single.orientation, ui::Orientation::Portrait);

  // 全て: one page per employee in table order, the retired one included,
  // each the same as printed alone, and nothing after the last.
  ui::RecordingPrinter all;
  // The index is still 1, yet the pages begin with 青木: with the flag set, the chosen employee does
  // not limit or shift the run.
  ASSERT_TRUE(roster::printEmployeeSheets(dialogs, all, table, 1, true, ctx));
  ASSERT_EQ(all.pageCount(), 3);
  EXPECT_TRUE(all.pages[0].contains(QStringLiteral("text 190,100 \"青木\" default 9pt bold")));
  EXPECT_TRUE(all.pages[2].contains(QStringLiteral("text 190,100 \"千田\" default 9pt bold")));
  QStringList second = all.pages[1];
  // The newPage and units lines depend on a page's place in the job, not on the employee. They are
  // taken out of both pages so that the rest can be compared line by line.
  second.removeAll(QStringLiteral("newPage"));
  QStringList alone = single.pages[0];
  alone.removeAll(QStringLiteral("units 1000x2000"));
  EXPECT_EQ(second, alone);
  // Three pages need two breaks, since the first page starts without one; a third would mean a
  // blank sheet at the end.
  EXPECT_EQ(all.log.filter(QStringLiteral("newPage")).size(), 2);
  EXPECT_TRUE(all.ended);

  // A cancelled printer dialog prints nothing and says nothing more; 全て of
  // no one ends without a page and without a message.
  for (const bool cancel : {true, false}) {
    ui::RecordingPrinter printer;
    ui::ScriptedDialogs quiet;
    if (cancel) printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
    // The first round cancels with a full table, the second prints an empty table on a working
    // printer. Both return false after showing the advice, and the job is never ended.
    EXPECT_FALSE(roster::printEmployeeSheets(quiet, printer, cancel ? table : files::EmployeeTable{}, 0, true, ctx));
    EXPECT_FALSE(printer.ended);
    EXPECT_EQ(quiet.messageTexts(), QStringList{roster::kSheetAdvice});
  }

  // A printer that fails while drawing says so.
  ui::RecordingPrinter broken;
  broken.simulate(ui::RecordingPrinter::Outcome::FailWhileDrawing);
  ui::ScriptedDialogs told;
  EXPECT_FALSE(roster::printEmployeeSheets(told, broken, table, 0, false, ctx));
  // Only the last message is compared, as the failure is reported after whatever was shown before
  // drawing began.
  EXPECT_EQ(told.messageTexts().back(), QStringLiteral("プリンターが接続されていません"));
}
