// The transfer run's two printouts on the recording printer: the statement's
// layout, its page breaks at 42 and 45 rows and its totals row, the money
// form, and the cover sheet's texts with the weekday of the transfer date in
// its own year.
#include <gtest/gtest.h>

#include "test_support.h"

#include "transfer/transferprints.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"
#include "print_support.h"

using namespace kotori;
using kotori::transfer::StatementRow;
using kotori::transfer::TransferRunSummary;
using kotori::ui::RecordingPrinter;
using kotori::ui::ScriptedDialogs;

namespace {

// Each recorded line becomes UTF-8, so a page can be compared with a list of plain string literals
// and a failed comparison shows the Japanese text.
std::vector<std::string> strings(const QStringList& lines) {
  std::vector<std::string> out;
  for (const QString& l : lines) out.push_back(l.toStdString());
  return out;
}

// Bank name, net pay and fee vary; the other texts are fixed. The amount is worked out here as net
// less fee, so 200000 with a fee of 220 gives 199780. All three numbers are plain digits without
// yen sign or commas, because the statement prints a row's texts as it gets them and puts the
// money form only on its totals.
StatementRow row(const QString& bank, std::int64_t net, std::int64_t fee) {
  StatementRow r;
  r.bankName = bank;
  r.bankCode = QStringLiteral("1");
  r.branchName = QStringLiteral("渋谷");
  r.branchCode = QStringLiteral("210");
  r.accountType = QStringLiteral("普通");
  r.accountNumber = QStringLiteral("1234567");
  r.holder = QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ");
  r.netPay = QString::number(net);
  r.fee = QString::number(fee);
  r.amount = QString::number(net - fee);
  return r;
}

// The rows are named R1, R2 and so on, so a test can tell from the bank column which row landed in
// which slot. The totals grow along with the rows: three rows give net pay 600000, fees 660 and a
// transfer total of 599340, the figure the cover sheet test expects. The date is left at its
// default, so a test that prints one sets it itself.
TransferRunSummary runOf(int rows) {
  TransferRunSummary run;
  for (int i = 1; i <= rows; ++i) {
    run.rows.push_back(row(QStringLiteral("R%1").arg(i), 200000, 220));
    run.netPayTotal += 200000;
    run.feeTotal += 220;
    run.transferTotal += 200000 - 220;
  }
  run.transferCount = rows;
  return run;
}

// The recorded line that starts with prefix on the page, or "" when none.
std::string lineStarting(const QStringList& page, const QString& prefix) {
  // The first match wins, and no match gives an empty string, so the same helper also serves to
  // check that nothing was printed at a position. Prefixes end in a blank after the coordinates,
  // so that \"text 80,100 \" cannot match a longer number.
  for (const QString& l : page)
    if (l.startsWith(prefix)) return l.toStdString();
  return {};
}

// The line of an 8 pt figure the statement right-aligns by its measure on
// right.
QString rightAt(double right, double y, const QString& text) {
  // The width has to be measured with the 8 pt font, the 1000 units across and the portrait page
  // the statement itself uses, or the left edge comes out different. At 6.5 units a character,
  // 215000 is 39 wide and starts at 721 to end on 760.
  const double w = print_support::recordedWidth(text, ui::Font{QString(), 8}, 1000, ui::Orientation::Portrait);
  return QStringLiteral("text %1,%2 \"%3\" default 8pt").arg(ui::formatNumber(right - w), ui::formatNumber(y), text);
}

// Counts lines, not occurrences: contains gives 0 or 1, so a line that holds the text twice still
// adds one.
int countContaining(const std::vector<QStringList>& pages, const QString& part) {
  int n = 0;
  for (const QStringList& p : pages)
    for (const QString& l : p) n += l.contains(part);
  return n;
}

}  // namespace

TEST(TransferStatement, OneRowLaidOutInFull) {
  // The totals are set by hand beside the row. A fee total of 0 is chosen so that the totals row
  // has its label but no figure after it.
  TransferRunSummary run;
  run.rows.push_back(row(QStringLiteral("みずほ"), 215000, 0));
  run.transferCount = 1;
  run.netPayTotal = 215000;
  run.transferTotal = 215000;
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(transfer::printTransferStatement(dialogs, printer, run, 2007, 6));

  EXPECT_TRUE(dialogs.log.empty()) << dialogs.transcript().toStdString();
  EXPECT_EQ(printer.log.value(0), QStringLiteral("begin Portrait \"振込み明細票\""));
  EXPECT_EQ(printer.log.back(), QStringLiteral("end"));
  ASSERT_EQ(printer.pageCount(), 1);
  // A slot n has its text at y = 100n, and the rule under it lies 90 further down. The heading in
  // slot 4 is at 400 with its rule at 490, the row in slot 5 at 500 with its rule at 590. The
  // frame starts at 390 and is 200 high, so it ends on that last rule. The totals text is at 500 +
  // 180 = 680, and its box starts 10 above, at 670.
  const std::vector<std::string> expected{
      "units 1000x5000",
      "text 300,150 \" 2007年 6月　\" default 12pt",
      "text 400,250 \"振込み明細票\" default 14pt",
      // the heading row in slot 4
      "text 80,400 \"振込銀行\" default 8pt",
      "text 160,400 \"コード\" default 8pt",
      "text 240,400 \"支店\" default 8pt",
      "text 320,400 \"コード\" default 8pt",
      "text 400,400 \"預金種目\" default 8pt",
      "text 480,400 \"口座番号\" default 8pt",
      "text 560,400 \"口座名義\" default 8pt",
      "text 680,400 \"金額\" default 8pt",
      "text 775,400 \"相手負担手数料\" default 7.5pt",  // set smaller before the rule at 870
      "text 880,400 \"振り込み額\" default 8pt",
      "line 60,490-980,490 3px",
      // the row in slot 5; numbers end at 760, 860 and 960 at 6.5 a character
      "text 80,500 \"みずほ\" default 8pt",
      "text 160,500 \"1\" default 8pt",
      "text 240,500 \"渋谷\" default 8pt",
      "text 320,500 \"210\" default 8pt",
      "text 400,500 \"普通\" default 8pt",
      "text 480,500 \"1234567\" default 8pt",
      "text 560,500 \"ﾔﾏﾀﾞ ﾀﾛｳ\" default 8pt",
      rightAt(760, 500, "215000").toStdString(),
      rightAt(860, 500, "0").toStdString(),
      rightAt(960, 500, "215000").toStdString(),
      "line 60,590-980,590 1px",
      // the table's frame, 10 above the heading down to the row's rule
      "box 60,390 920x200 4px",
      "line 150,390-150,590 1px",
      "line 230,390-230,590 1px",
      "line 310,390-310,590 1px",
      "line 390,390-390,590 1px",
      "line 470,390-470,590 1px",
      "line 550,390-550,590 1px",
      "line 670,390-670,590 1px",
      "line 770,390-770,590 1px",
      "line 870,390-870,590 1px",
      // the totals row 180 under the last row; a zero total prints nothing
      "text 80,680 \"振り込み件数\" default 8pt",
      rightAt(180, 680, "1").toStdString(),
      "text 200,680 \"金額合計\" default 8pt",
      rightAt(380, 680, "¥215,000").toStdString(),
      "text 400,680 \"相手負担手数料合計\" default 8pt",
      "text 610,680 \"振り込み額合計\" default 8pt",
      rightAt(770, 680, "¥215,000").toStdString(),
      "box 60,670 920x100 4px",
      "line 190,670-190,770 1px",
      "line 390,670-390,770 1px",
      "line 600,670-600,770 1px",
      "line 780,670-780,770 1px",
  };
  // The whole page is compared as one list, so the order of the drawing calls counts too: a moved,
  // added or dropped call fails here even when the sheet would look the same.
  EXPECT_EQ(strings(printer.pages[0]), expected);
}

// The last slot on a page is 46. With the heading in slot 4 the first page has slots 5 to 46,
// which is 42 rows; with the heading in slot 1 a further page has slots 2 to 46, which is 45 rows.
// Two pages therefore hold 87.
TEST(TransferStatement, FortyTwoRowsOnTheFirstPageAndFortyFiveOnEachFurther) {
  struct Case {
    // 42 and 87 rows fill their last page exactly, 43 and 88 put a single row on a new one. A full
    // page ends with its row at 4600, so the totals are at 4780; a lone row is at 200 and the
    // totals at 380. The frames follow from the rules: 390 to 4690 is 4300 high, 90 to 4690 is
    // 4600, and 90 to 290 is 200.
    int rows;
    int pages;
    std::vector<std::string> frames;  // each page's table frame, in order
    double totalsY;                   // on the last page
  } cases[] = {
      {42, 1, {"box 60,390 920x4300 4px"}, 4780},
      {43, 2, {"box 60,390 920x4300 4px", "box 60,90 920x200 4px"}, 380},
      {87, 2, {"box 60,390 920x4300 4px", "box 60,90 920x4600 4px"}, 4780},
      {88, 3, {"box 60,390 920x4300 4px", "box 60,90 920x4600 4px", "box 60,90 920x200 4px"}, 380},
  };
  for (const Case& c : cases) {
    RecordingPrinter printer;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(transfer::printTransferStatement(dialogs, printer, runOf(c.rows), 2007, 6)) << c.rows;
    ASSERT_EQ(printer.pageCount(), c.pages) << c.rows;
    std::vector<std::string> frames;
    // The box around the totals row is 100 high and is left out by that height. A table frame with
    // at least one row is 200 or more, so it is kept; a run without rows could not be checked this
    // way.
    for (const QStringList& page : printer.pages)
      for (const QString& l : page)
        if (l.startsWith(QStringLiteral("box ")) && !l.contains(QStringLiteral("x100 "))) frames.push_back(l.toStdString());
    EXPECT_EQ(frames, c.frames) << c.rows;

    // The pay month and the title on the first page only, the heading on every page.
    EXPECT_EQ(countContaining(printer.pages, QStringLiteral("\"振込み明細票\"")), 1) << c.rows;
    EXPECT_EQ(countContaining(printer.pages, QStringLiteral("\"振込銀行\"")), c.pages) << c.rows;
    // Row 42 in the first page's last slot; every further page starts with
    // its heading in slot 1 and its first row in slot 2.
    EXPECT_EQ(lineStarting(printer.pages[0], QStringLiteral("text 80,4600 ")), "text 80,4600 \"R42\" default 8pt");
    // p counts from 0, so p = 1 is the second page. Its first row is 43 + 45 * 0 = 43, and the
    // third page starts with 43 + 45 = 88.
    for (int p = 1; p < c.pages; ++p) {
      EXPECT_EQ(lineStarting(printer.pages[p], QStringLiteral("text 80,100 ")), "text 80,100 \"振込銀行\" default 8pt");
      EXPECT_EQ(lineStarting(printer.pages[p], QStringLiteral("text 80,200 ")),
                QStringLiteral("text 80,200 \"R%1\" default 8pt").arg(43 + 45 * (p - 1)).toStdString())
          << c.rows << " page " << p + 1;
    }
    // Each page but the last ends with newPage; the totals follow the last row.
    for (int p = 0; p + 1 < c.pages; ++p) EXPECT_EQ(printer.pages[p].back(), QStringLiteral("newPage"));
    const QString totals =
        QStringLiteral("text 80,%1 \"振り込み件数\" default 8pt").arg(ui::formatNumber(c.totalsY));
    // The totals stay on the page of the last row even when that page is full: 4780 still lies
    // inside the 5000 units of the page, so no extra page is begun for them.
    EXPECT_TRUE(printer.pages.back().contains(totals)) << c.rows;
    EXPECT_EQ(countContaining(printer.pages, QStringLiteral("\"振り込み件数\"")), 1) << c.rows;
    EXPECT_TRUE(printer.pages.back().contains(rightAt(180, c.totalsY, QString::number(c.rows))))
        << c.rows;
  }
}

TEST(TransferStatement, TextsAsTheRunGaveThemAndAmountsRightAligned) {
  TransferRunSummary run;
  StatementRow r = row(QStringLiteral("三菱ＵＦＪ"), 1234567890, 0);
  r.amount = QStringLiteral("1234567890");
  run.rows.push_back(r);
  run.transferCount = 1;
  run.netPayTotal = 1234567890;
  // The only row has a fee of 0, yet ¥1,100 is expected further down. The totals row therefore
  // prints the summary's own figures and does not add up the rows, so whoever fills the summary
  // has to keep the two in step.
  run.feeTotal = 1100;
  run.transferTotal = 1234566790;
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(transfer::printTransferStatement(dialogs, printer, run, 2026, 12));
  const QStringList& page = printer.pages[0];
  // 10 characters ending on the right edge 760.
  EXPECT_TRUE(page.contains(rightAt(760, 500, QStringLiteral("1234567890"))));
  // A bank name wider than its column is set smaller before the rule at 150.
  EXPECT_TRUE(page.contains(QStringLiteral("text 80,500 \"三菱ＵＦＪ\" default 7.5pt")));
  // A month of two digits is printed with the same single blank before it as a month of one digit;
  // nothing is padded to a common width.
  EXPECT_TRUE(page.contains(QStringLiteral("text 300,150 \" 2026年 12月　\" default 12pt")));
  EXPECT_TRUE(page.contains(rightAt(380, 680, QStringLiteral("¥1,234,567,890"))));
  EXPECT_TRUE(page.contains(rightAt(590, 680, QStringLiteral("¥1,100"))));
}

// The heading takes the place of the last row. The frame runs from 390 to the heading's rule at
// 490, so it is 100 high, and the totals are 180 under the heading, at 580. The count is printed
// as 0, while money totals of 0 print nothing.
TEST(TransferStatement, ARunWithoutRowsClosesItsTableUnderTheHeading) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(transfer::printTransferStatement(dialogs, printer, TransferRunSummary{}, 2007, 6));
  ASSERT_EQ(printer.pageCount(), 1);
  const QStringList& page = printer.pages[0];
  EXPECT_TRUE(page.contains(QStringLiteral("box 60,390 920x100 4px")));
  EXPECT_TRUE(page.contains(QStringLiteral("text 80,580 \"振り込み件数\" default 8pt")));
  EXPECT_TRUE(page.contains(rightAt(180, 580, QStringLiteral("0"))));
  for (const QString& l : page) EXPECT_FALSE(l.contains(u'¥')) << l.toStdString();  // no yen sign alone
}

TEST(TransferPrints, CancelEndsSilentlyAndAFailureShowsTheOneMessage) {
  for (bool cover : {false, true}) {
    RecordingPrinter printer;
    ScriptedDialogs dialogs;
    printer.simulate(RecordingPrinter::Outcome::Cancel);
    const files::DeptRecord dept;
    // One call for both printouts, repeated under each outcome. It captures by reference, so the
    // second call sees the outcome set on the printer in between.
    auto print = [&] {
      return cover ? transfer::printCoverSheet(dialogs, printer, dept, runOf(3), 2007, 6)
                   : transfer::printTransferStatement(dialogs, printer, runOf(3), 2007, 6);
    };
    EXPECT_FALSE(print());
    EXPECT_TRUE(dialogs.log.empty()) << cover;
    EXPECT_EQ(printer.pageCount(), 0) << cover;
    EXPECT_EQ(printer.orientation, ui::Orientation::Portrait);

    // The answer for the message box has to be scripted before the print. The dialogs are the same
    // ones as in the cancelled print, so a list with exactly one text also shows that the cancel
    // added no message.
    printer.simulate(RecordingPrinter::Outcome::FailWhileDrawing);
    dialogs.answer(ui::Dialogs::Answer::Ok);
    EXPECT_FALSE(print());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("プリンターが接続されていません")}) << cover;
    EXPECT_EQ(dialogs.log.back().title, ui::kAppTitle);
    EXPECT_FALSE(printer.ended);
  }
}

namespace {

// Bank and branch are joined without a blank on the sheet, and the consignor's code follows the
// name in brackets. Kind 1 prints as 給与振込.
files::DeptRecord coverDept() {
  files::DeptRecord d;
  d.name = QStringLiteral("本店");
  d.bankName = QStringLiteral("みずほ銀行");
  d.branchName = QStringLiteral("渋谷支店");
  d.consignorName = QStringLiteral("ｶ)ｺﾄﾘ");
  d.consignorCode = QStringLiteral("0123456789");
  d.transferKind = 1;
  return d;
}

}  // namespace

TEST(CoverSheet, TheSheetOfAJuneRun) {
  TransferRunSummary run = runOf(3);
  // runOf leaves the date alone, so it is set here; 25 June 2007 is a Monday, which gives the (月)
  // on the sheet.
  run.date = {2007, 6, 25};
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  ASSERT_TRUE(transfer::printCoverSheet(dialogs, printer, coverDept(), run, 2007, 6));
  EXPECT_TRUE(dialogs.log.empty());
  EXPECT_EQ(printer.log.value(0), QStringLiteral("begin Portrait \"フロッピーディスク添付書\""));
  EXPECT_EQ(printer.log.back(), QStringLiteral("end"));
  ASSERT_EQ(printer.pageCount(), 1);
  // This page is 2000 units high, not the statement's 5000, so a y value here cannot be compared
  // with one of the statement.
  const std::vector<std::string> expected{
      "units 1000x2000",
      "text 300,150 \"フロッピーディスク添付書\" default 14pt underline",
      "text 800,200 \" 2007年 6月　\" default 12pt",
      "text 150,250 \"みずほ銀行渋谷支店 御中\" default 12pt",
      "text 600,350 \"委託者名(委託者コード)\" default 12pt",
      "text 600,450 \"ｶ)ｺﾄﾘ(0123456789)\" default 12pt",
      "text 300,600 \"下記により振込、振替を依頼します。\" default 12pt",
      "text 480,700 \"記\" default 12pt",
      "text 200,800 \"種類\" default 12pt",
      "text 400,800 \"給与振込\" default 12pt",
      "text 200,900 \"引落日\" default 12pt",
      "text 400,900 \" 6月 25日(月)\" default 12pt",
      "text 200,1000 \"依頼総額\" default 12pt",
      "text 500,1000 \" 3件\" default 12pt",
      "text 600,1000 \"¥599,340\" default 12pt",
  };
  EXPECT_EQ(strings(printer.pages[0]), expected);
}

// A year of 0 is filled in from the list: a transfer month before the list's month belongs to the
// next year, so January for a December 2025 list is January 2026. A date that does not exist, such
// as 29 February 2027, keeps its month and day and gets empty brackets. Kinds 1, 2 and 3 have a
// text; 0 and 4 print none.
TEST(CoverSheet, WeekdayInTheTransferDatesOwnYearAndTheKinds) {
  struct Case {
    const char* what;
    int workYear, workMonth;
    transfer::TransferDate date;
    int kind;
    std::int64_t total;
    const char* dateText;
    const char* kindText;  // nullptr: nothing printed after 種類
    const char* totalText;
  } cases[] = {
      // 10 January 2026 is a Saturday; in 2025 it was a Friday.
      {"December list paid in January", 2025, 12, {2026, 1, 10}, 2, 1000, " 1月 10日(土)", "賞与振込", "¥1,000"},
      {"a run that left the year to the list", 2025, 12, {0, 1, 10}, 3, 0, " 1月 10日(土)", "総合振込", ""},
      {"pay day in the list's month", 2025, 12, {0, 12, 25}, 1, 5, " 12月 25日(木)", "給与振込", "¥5"},
      {"an unknown kind", 2028, 2, {2028, 2, 29}, 4, 0, " 2月 29日(火)", nullptr, ""},
      {"no such date in that year", 2027, 2, {2027, 2, 29}, 0, 0, " 2月 29日()", nullptr, ""},
  };
  for (const Case& c : cases) {
    files::DeptRecord dept = coverDept();
    dept.transferKind = std::int16_t(c.kind);
    TransferRunSummary run;
    // The run has a count and a total but no rows, which is enough because the sheet's total comes
    // from the summary.
    run.transferCount = 1;
    run.transferTotal = c.total;
    run.date = c.date;
    RecordingPrinter printer;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(transfer::printCoverSheet(dialogs, printer, dept, run, c.workYear, c.workMonth)) << c.what;
    const QStringList& page = printer.pages[0];
    EXPECT_EQ(lineStarting(page, QStringLiteral("text 400,900 ")),
              QStringLiteral("text 400,900 \"%1\" default 12pt").arg(QString::fromUtf8(c.dateText)).toStdString())
        << c.what;
    const std::string kindLine = lineStarting(page, QStringLiteral("text 400,800 "));
    if (c.kindText)
      EXPECT_EQ(kindLine,
                QStringLiteral("text 400,800 \"%1\" default 12pt").arg(QString::fromUtf8(c.kindText)).toStdString())
          << c.what;
    else
      EXPECT_EQ(kindLine, "") << c.what;
    // A total of 0 yen prints nothing, not the yen sign alone.
    EXPECT_EQ(lineStarting(page, QStringLiteral("text 600,1000 ")),
              *c.totalText ? QStringLiteral("text 600,1000 \"%1\" default 12pt").arg(QString::fromUtf8(c.totalText)).toStdString()
                           : std::string())
        << c.what;
  }
}
