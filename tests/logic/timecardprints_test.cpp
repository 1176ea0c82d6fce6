// The timecard window's two prints: the timecard page and the pay slip as
// recorded on the print surface, and the frame around them (hand-back,
// caution, reminder, printer dialog, failure, the offer to confirm), driven
// on copies of the fixture departments as the window drives them.
#include <gtest/gtest.h>

#include "print_support.h"
#include "test_support.h"
#include "timecard_support.h"

#include "files/attendance.h"
#include "files/confirmedpay.h"
#include "files/vbformat.h"
#include "pay/timecardprints.h"
#include "ui/printjob.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <cmath>
#include <limits>

using namespace kotori;
using namespace timecard_support;
using print_support::recorded;
using print_support::startingWith;
using pay::CardPrintOutcome;
using pay::TimecardSession;
using Answer = ui::Dialogs::Answer;
using Outcome = ui::RecordingPrinter::Outcome;

namespace {

QString num(double v) { return ui::formatNumber(v); }

QString line(double x1, double y1, double x2, double y2, int width) {
  return QStringLiteral("line %1,%2-%3,%4 %5px").arg(num(x1), num(y1), num(x2), num(y2)).arg(width);
}

// A card of n days from `first`, every stamp 0, the Sundays holidays.
pay::TimecardPage cardOf(const QDate& first, int n) {
  pay::TimecardPage page;
  page.employeeNumber = QStringLiteral("A12");
  page.name = QStringLiteral("山田 花子");
  page.period = pay::printPeriodText(first, first.addDays(n - 1));
  page.wageText = QStringLiteral(" 時給 ¥1,000");
  for (int i = 0; i < n; ++i) {
    pay::TimecardPage::Day d;
    d.date = first.addDays(i);
    d.holiday = d.date.dayOfWeek() == 7;
    page.days.push_back(d);
  }
  return page;
}

// A session on 本店 (index 0, month end) or 支店 (index 1, closing day 20)
// opened on 10 June 2007, with a recording printer.
struct Window {
  PayRoot root;
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  std::unique_ptr<TimecardSession> s;
  std::array<QString, 11> itemNames{QStringLiteral("皆勤手当"), QStringLiteral("家族手当"), QString(),
                                    QStringLiteral("控除1"),    QStringLiteral("控除2"),    QStringLiteral("控除3"),
                                    QStringLiteral("控除4"),    QStringLiteral("健康保険"), QStringLiteral("厚生年金"),
                                    QStringLiteral("雇用保険"), QStringLiteral("保険4")};

  explicit Window(int dept = 0, int employee = 0) {
    TimecardSession::Setup setup;
    setup.folder = root.folder;
    setup.deptNames = {kMainShop, kBranch};
    setup.deptIndex = dept;
    setup.selectedEmployee = employee;
    setup.today = QDate(2007, 6, 10);
    s = std::make_unique<TimecardSession>(setup, dialogs);
    s->open();
  }
  CardPrintOutcome card() { return pay::printTimecard(*s, printer, dialogs); }
  pay::PaySlipPrint slip() { return pay::printPaySlip(*s, itemNames, printer, dialogs); }
  // The texts of the messages shown since `from`.
  QStringList messagesSince(std::size_t from) const {
    QStringList out;
    for (std::size_t i = from; i < dialogs.log.size(); ++i) out << dialogs.log[i].text;
    return out;
  }
  QString confirmedPath() const { return files::confirmedPayPath(root.folder, kMainShop, 2007, 6); }
};

}  // namespace

// ---- texts

TEST(TimecardPrintTexts, TitlesNameThePeriodsOwnMonths) {
  struct Case {
    QDate first, last;
    const char* period;
  };
  const Case cases[] = {
      {QDate(2007, 6, 1), QDate(2007, 6, 30), " 2007 年  6"},                    // month end
      {QDate(2007, 5, 21), QDate(2007, 6, 20), " 2007 年  5 月～ 6"},            // closing day 20
      {QDate(2006, 12, 21), QDate(2007, 1, 20), " 2006 年  12 月～ 2007 年  1"},  // across the new year
      // Closing day 30 after a short February: the whole period lies in March.
      {QDate(2007, 3, 1), QDate(2007, 3, 30), " 2007 年  3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pay::printPeriodText(c.first, c.last), QString::fromUtf8(c.period)) << c.period;

  pay::TimecardPage card = cardOf(QDate(2007, 5, 21), 31);
  EXPECT_EQ(pay::timecardTitle(card),
            QStringLiteral("社員コード; A12   山田 花子 さん ：  2007 年  5 月～ 6 月のタイムカード 時給 ¥1,000"));
  pay::PaySlipPage slip;
  slip.employeeNumber = QStringLiteral("7");
  slip.name = QStringLiteral("鈴木 三郎");
  slip.period = pay::printPeriodText(QDate(2006, 12, 21), QDate(2007, 1, 20));
  EXPECT_EQ(pay::paySlipTitle(slip),
            QStringLiteral("社員コード; 7   鈴木 三郎 さんの給料明細：  2006 年  12 月～ 2007 年  1 月分"));
}

// Every print's money goes through one text: halves away from zero; 0 yen
// prints nothing, not the yen sign alone.
TEST(TimecardPrintTexts, MoneyText) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0, ""},          {0.4, ""},         {-0.4, ""},           {2.5, "¥3"},
                        {-2.5, "-¥3"},      {1234.5, "¥1,235"}, {1234567, "¥1,234,567"}, {-1200, "-¥1,200"},
                        {std::nan(""), ""}};
  for (const Case& c : cases) EXPECT_EQ(yenText(c.value), QString::fromUtf8(c.text)) << c.value;
  EXPECT_EQ(yenText(std::int64_t{-9876543}), QStringLiteral("-¥9,876,543"));
  EXPECT_EQ(yenText(std::numeric_limits<std::int64_t>::max()), QStringLiteral("¥9,223,372,036,854,775,807"));
}

// ---- the timecard page

TEST(TimecardPrintPage, RowsStampsAndFrameFor28And31Days) {
  for (const int n : {28, 31}) {
    SCOPED_TRACE(n);
    pay::TimecardPage page = cardOf(n == 28 ? QDate(2007, 2, 1) : QDate(2007, 5, 21), n);
    // 9:05 to 23:45 on the first day; a negative value keeps its sign.
    page.days[0].stamps = {9, 5, 12, 0, 13, 0, 23, 45};
    page.days[1].stamps = {-1, 0, 0, 0, 0, 0, 0, 0};
    const QStringList lines = recorded([&](ui::PrintSurface& s) { pay::drawTimecard(s, page); });

    EXPECT_EQ(lines.value(0), QStringLiteral("units 1000x2000"));
    // The title keeps its place; with a period of two months and the wage
    // it would end past the page's edge at 12 pt and is set smaller.
    EXPECT_EQ(lines.value(1), QStringLiteral("text 200,100 \"%1\" default %2pt")
                                  .arg(pay::timecardTitle(page), n == 28 ? QStringLiteral("12") : QStringLiteral("11.25")));
    EXPECT_TRUE(lines.contains(QStringLiteral("text 790,250 \"退出時間\" default 12pt")));
    EXPECT_TRUE(lines.contains(line(80, 289, 975, 289, 1)));
    EXPECT_TRUE(lines.contains(line(80, 291, 975, 291, 1)));

    // The stamps stand with their last digit on the same edges.
    EXPECT_TRUE(lines.contains(QStringLiteral("text 310,300 \" 9\" default 12pt")));   // edge 320
    EXPECT_TRUE(lines.contains(QStringLiteral("text 400,300 \" 5\" default 12pt")));   // edge 410
    EXPECT_TRUE(lines.contains(QStringLiteral("text 840,300 \" 23\" default 12pt")));  // edge 860
    EXPECT_TRUE(lines.contains(QStringLiteral("text 930,300 \" 45\" default 12pt")));  // edge 950
    EXPECT_TRUE(lines.contains(QStringLiteral("text 300,350 \"-1\" default 12pt")));
    EXPECT_EQ(startingWith(lines, QStringLiteral("text 400,")).size(), n);  // a zero minute on every day

    // One date label, weekday and row rule a day; the last row ends at B.
    const double lastY = 250 + 50 * n;
    const double b = 290 + 50 * n;
    EXPECT_EQ(startingWith(lines, QStringLiteral("text 100,")).size(), n);
    const QDate last = page.days.back().date;
    EXPECT_TRUE(lines.contains(QStringLiteral("text 100,%1 \"%2\" default 12pt").arg(num(lastY), pay::cardDateText(last))));
    EXPECT_TRUE(lines.contains(line(80, b, 970, b, 1)));
    EXPECT_EQ(b, n == 28 ? 1690 : 1840);
    // The holiday's weekday is red, the Saturday's black.
    for (const pay::TimecardPage::Day& d : page.days) {
      const double y = 250 + 50 * (d.date.toJulianDay() - page.days[0].date.toJulianDay() + 1);
      const QString weekday = QStringLiteral("text 200,%1 \"(%2)\" default 12pt").arg(num(y), pay::cardWeekdayText(d.date));
      EXPECT_TRUE(lines.contains(d.holiday ? weekday + QStringLiteral(" #ff0000") : weekday)) << weekday.toStdString();
    }
    // The frame comes last: the borders in 6, the separators in 1.
    const QStringList frame = lines.mid(lines.size() - 12);
    EXPECT_EQ(frame, (QStringList{line(80, 240, 975, 240, 6), line(80, 240, 80, b, 6), line(975, 240, 975, b, 6),
                                  line(80, b, 975, b, 6), line(250, 240, 250, b, 1), line(430, 240, 430, b, 1),
                                  line(610, 240, 610, b, 1), line(790, 240, 790, b, 1), line(340, 290, 340, b, 1),
                                  line(520, 290, 520, b, 1), line(700, 290, 700, b, 1), line(880, 290, 880, b, 1)}));
    EXPECT_TRUE(startingWith(lines, QStringLiteral("newPage")).isEmpty());
  }
}

// ---- the pay slip

// The slip's page runs from x = 70 at the printable area's left edge: the
// recording shows every x less 70.
TEST(PaySlipPage, RulesFrameAndColumnSeparators) {
  pay::PaySlipPage page;
  page.bandNames = {QStringLiteral("早朝1"), QStringLiteral("早朝2"), QStringLiteral("普通"), QStringLiteral("夜間"),
                    QStringLiteral("一二三四五六七八九十一二三四五")};  // 15 characters
  page.payItemNames[0] = QStringLiteral("皆勤手当");
  const QStringList lines = recorded([&](ui::PrintSurface& s) { pay::drawPaySlip(s, page); });
  EXPECT_EQ(lines.value(0), QStringLiteral("units 1000x2000"));

  // The frame and the 16 row rules, after the last figure.
  QStringList expected{line(50, 240, 50, 1190, 6), line(950, 240, 950, 1190, 6), line(50, 240, 950, 240, 6),
                       line(50, 1190, 950, 1190, 6)};
  struct Rule {
    int y, width;
  };
  const Rule rules[] = {{290, 4}, {340, 1}, {440, 1}, {490, 1},  {540, 4},  {590, 1},  {690, 1},  {740, 1},
                        {790, 1}, {840, 1}, {890, 4}, {940, 1},  {990, 4},  {1040, 4}, {1090, 1}, {1140, 4}};
  for (const Rule& r : rules) expected << line(50, r.y, 950, r.y, r.width);
  EXPECT_EQ(lines.mid(lines.size() - 20), expected);

  // 5 + 7 + 4 + 4 + 4 column separators, each group after its row of figures.
  QStringList separators;
  for (const QString& l : startingWith(lines, QStringLiteral("line "))) {
    const QStringList p = l.mid(5).split(QRegularExpression(QStringLiteral("[,\\- ]")));
    if (p[0] == p[2] && l.endsWith(QStringLiteral(" 1px"))) separators << l;
  }
  ASSERT_EQ(separators.size(), 24);
  EXPECT_EQ(separators[0], line(190, 340, 190, 490, 1));
  EXPECT_EQ(separators[4], line(750, 340, 750, 490, 1));
  EXPECT_EQ(separators[5], line(160, 590, 160, 740, 1));
  EXPECT_EQ(separators[11], line(820, 590, 820, 740, 1));
  EXPECT_EQ(separators[12], line(230, 740, 230, 840, 1));
  EXPECT_EQ(separators[16], line(230, 890, 230, 990, 1));
  EXPECT_EQ(separators[23], line(770, 1040, 770, 1140, 1));
  const int afterTotalHours = int(lines.indexOf(separators[0]));
  EXPECT_TRUE(lines[afterTotalHours - 1].startsWith(QStringLiteral("text 760,450 ")));  // 合計時間's figure before
  EXPECT_TRUE(lines[afterTotalHours + 5].startsWith(QStringLiteral("text 230,500 ")));  // 休日手当て分's after

  // A band name in two lines of 7 characters; the 15th is not printed.
  EXPECT_TRUE(lines.contains(QStringLiteral("text 610,350 \"一二三四五六七\" default 9pt")));
  EXPECT_TRUE(lines.contains(QStringLiteral("text 610,400 \"八九十一二三四\" default 9pt")));
  EXPECT_TRUE(lines.contains(QStringLiteral("text 490,650 \"八九十一二三四\" default 9pt")));
  EXPECT_TRUE(lines.contains(QStringLiteral("text 270,750 \"皆勤手当\" default 9pt")));
  EXPECT_TRUE(lines.contains(QStringLiteral("text 230,250 \"0日\" default 9pt")));
  // A short name has no second line; an empty pay-item name prints nothing.
  EXPECT_TRUE(startingWith(lines, QStringLiteral("text 50,400 ")).isEmpty());
  EXPECT_TRUE(startingWith(lines, QStringLiteral("text 450,750 ")).isEmpty());
}

TEST(PaySlipPage, MoneyRightAlignedOnItsEdge) {
  pay::ShownPay pay;
  pay.bandAmounts = {0, 19416, 0, 0, 0, 1200, 300};
  pay.totalWage = 1234567;  // seven digits: "¥1,234,567", ten characters
  pay.allowanceAmounts = {500, 1000, 0, 0};
  pay.allowanceTotal = 11000;  // 10,000 of transport (500 × 20 days) and 1,000
  pay.taxableAmount = 1234;
  pay.incomeTax = 56;
  pay.netPay = -12345;
  pay::PayTexts texts;
  texts.bandHours[0] = QStringLiteral("8:5");
  const std::vector<pay::SlipFigure> f = pay::paySlipFigures(pay, texts);
  ASSERT_EQ(f.size(), 36u);

  struct Case {
    int item;  // 1..36
    double x, y;
    const char* text;
  };
  const Case cases[] = {
      {1, 130, 450, "8:5時間"},
      {2, 270, 450, "時間"},                 // an empty hours text
      {10, 225, 700, ""},                     // 0: nothing, not the yen sign alone
      {11, 335 - 7.5 * 7, 700, "¥19,416"},
      {15, 775 - 7.5 * 6, 700, "¥1,500"},     // holiday and Saturday premiums together
      {17, 1015 - 75, 700, "¥1,234,567"},
      {18, 295 - 7.5 * 7, 800, "¥10,000"},    // the period's transport, not the entry
      {19, 475 - 7.5 * 6, 800, "¥1,000"},
      {22, 1010 - 7.5 * 7, 800, "¥11,000"},
      {29, 400, 1000, "¥1,234"},              // taxable amount and tax start at fixed x
      {30, 700, 1000, "¥56"},
      {36, 1010 - 7.5 * 8, 1150, "-¥12,345"},  // the sign counts as one character
  };
  for (const Case& c : cases) {
    const pay::SlipFigure& g = f[std::size_t(c.item - 1)];
    EXPECT_EQ(g.text, QString::fromUtf8(c.text)) << c.item;
    EXPECT_DOUBLE_EQ(g.x, c.x) << c.item;
    EXPECT_DOUBLE_EQ(g.y, c.y) << c.item;
  }

  // Without a tax figure neither the tax nor the net pay is printed.
  pay.incomeTax.reset();
  pay.netPay.reset();
  const std::vector<pay::SlipFigure> none = pay::paySlipFigures(pay, texts);
  EXPECT_TRUE(none[29].text.isEmpty());
  EXPECT_TRUE(none[35].text.isEmpty());
  EXPECT_EQ(none[28].text, QStringLiteral("¥1,234"));
}

// ---- the frame

// The card as the grid shows it, unsaved edits included; the edit reaches
// the period even when the print is cancelled.
TEST(TimecardPrintFrame, PrintsTheGridAsItStands) {
  Window w;
  w.s->clickCell(12, 2);  // 11 June, 出勤
  w.s->typeText(QStringLiteral("930"));
  w.printer.simulate(Outcome::Cancel);
  w.dialogs.answer(Answer::Ok);
  EXPECT_EQ(w.card(), CardPrintOutcome::Cancelled);
  EXPECT_EQ(w.s->period().rows[std::size_t(w.s->period().rowOf(1))].day(11).clockInHour, 9);

  w.printer.simulate(Outcome::Print);
  w.dialogs.answer(Answer::Ok);
  EXPECT_EQ(w.card(), CardPrintOutcome::Printed);
  EXPECT_TRUE(w.printer.ended);
  EXPECT_EQ(w.printer.orientation, ui::Orientation::Portrait);
  const QStringList& page = w.printer.pages.front();
  EXPECT_TRUE(page.value(1).startsWith(QStringLiteral("text 200,100 \"社員コード; ")));
  EXPECT_TRUE(page.value(1).contains(QStringLiteral("山田 花子 さん ：  2007 年  6 月のタイムカード 時給 ¥1,000")));
  EXPECT_TRUE(page.contains(QStringLiteral("text 310,800 \" 9\" default 12pt")));   // 11 June, y 250 + 550
  EXPECT_TRUE(page.contains(QStringLiteral("text 390,800 \" 30\" default 12pt")));
  EXPECT_TRUE(page.contains(line(80, 1790, 975, 1790, 6)));  // 30 days
  EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.problems().toStdString();
}

// A cancelled printer dialog ends without a word; a failing printer says so
// once; the slip asks its question only after a printed page.
TEST(TimecardPrintFrame, CancelAgainstFailure) {
  struct Case {
    Outcome outcome;
    CardPrintOutcome expected;
  };
  const Case cases[] = {{Outcome::Cancel, CardPrintOutcome::Cancelled},
                        {Outcome::FailToStart, CardPrintOutcome::Failed},
                        {Outcome::FailWhileDrawing, CardPrintOutcome::Failed},
                        {Outcome::FailAtEnd, CardPrintOutcome::Failed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.outcome));
    Window w;
    w.printer.simulate(c.outcome);
    const bool failed = c.expected == CardPrintOutcome::Failed;
    QStringList expected{ui::kPortraitReminder};
    if (failed) expected << ui::kPrinterFailure;

    w.dialogs.answer(Answer::Ok);
    if (failed) w.dialogs.answer(Answer::Ok);
    EXPECT_EQ(w.card(), c.expected);
    EXPECT_EQ(w.messagesSince(0), expected);
    EXPECT_FALSE(w.printer.ended);

    const std::size_t before = w.dialogs.log.size();
    w.dialogs.answer(Answer::Ok);
    if (failed) w.dialogs.answer(Answer::Ok);
    const pay::PaySlipPrint slip = w.slip();
    EXPECT_EQ(slip.print, c.expected);
    EXPECT_FALSE(slip.confirm.has_value());
    EXPECT_EQ(w.messagesSince(before), expected);  // no 保存確認
    EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.problems().toStdString();
    EXPECT_FALSE(QFile::exists(w.confirmedPath()));
  }
}

// 明細表印刷: the page, then 保存確認; Yes stores the shown pay, a second Yes
// meets the overwrite question; while confirmed pay is shown the caution
// comes first.
TEST(TimecardPrintFrame, SlipThenTheOfferToConfirm) {
  using namespace pay::confirmTexts;
  Window w;
  const std::int64_t net = *w.s->shownPay().netPay;
  w.dialogs.answer(Answer::Ok).answer(Answer::Yes).answer(Answer::Ok);
  pay::PaySlipPrint p = w.slip();
  EXPECT_EQ(p.print, CardPrintOutcome::Printed);
  EXPECT_EQ(p.confirm, pay::ConfirmOutcome::Done);
  EXPECT_EQ(w.messagesSince(0), (QStringList{ui::kPortraitReminder, kPrintQuestion, kConfirmed}));
  EXPECT_EQ(w.dialogs.log[1].title, kPrintQuestionTitle);
  EXPECT_EQ(w.dialogs.log[1].buttons, ui::Dialogs::Buttons::YesNo);
  EXPECT_FALSE(w.s->showingConfirmed());  // the window goes on showing what it showed
  files::ConfirmedPayMonth book;
  ASSERT_TRUE(files::readConfirmedPays(w.confirmedPath(), book).ok());
  ASSERT_EQ(book.count(), 1);
  EXPECT_EQ(book.records[0].netPay, net);

  // The page holds the window's figures.
  const QStringList& page = w.printer.pages.front();
  const pay::PayTexts t = w.s->payTexts();
  EXPECT_TRUE(page.contains(QStringLiteral("text 230,250 \"%1日\" default 9pt").arg(t.daysWorked)));
  const QString netText = yenText(net);
  EXPECT_TRUE(page.contains(
      QStringLiteral("text %1,1150 \"%2\" default 9pt").arg(num(1010 - 7.5 * netText.size() - 70), netText)));
  EXPECT_TRUE(page.contains(QStringLiteral("text 270,750 \"皆勤手当\" default 9pt")));

  std::size_t from = w.dialogs.log.size();
  w.dialogs.answer(Answer::Ok).answer(Answer::Yes).answer(Answer::No);
  EXPECT_EQ(w.slip().confirm, pay::ConfirmOutcome::Declined);
  EXPECT_EQ(w.messagesSince(from), (QStringList{ui::kPortraitReminder, kPrintQuestion, kOverwriteQuestion}));

  from = w.dialogs.log.size();
  w.dialogs.answer(Answer::Ok).answer(Answer::No);
  EXPECT_EQ(w.slip().confirm, pay::ConfirmOutcome::Declined);
  EXPECT_EQ(w.messagesSince(from), (QStringList{ui::kPortraitReminder, kPrintQuestion}));

  // Shown again, the employee's confirmed pay: the caution before the reminder.
  w.dialogs.answer(Answer::Ok);  // the notice that confirmed pay is shown
  w.s->chooseEmployee(0);
  ASSERT_TRUE(w.s->showingConfirmed());
  from = w.dialogs.log.size();
  w.printer.simulate(Outcome::Cancel);
  w.dialogs.answer(Answer::Ok).answer(Answer::Ok);
  EXPECT_EQ(w.slip().print, CardPrintOutcome::Cancelled);
  EXPECT_EQ(w.messagesSince(from), (QStringList{pay::kConfirmedCaution, ui::kPortraitReminder}));
  EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.problems().toStdString();
}

// A confirmed month prints its own days worked and transport, whatever was
// calculated or typed since.
TEST(TimecardPrintFrame, ConfirmedMonthPrintsItsOwnFigures) {
  Window w;
  const pay::ShownPay computed = w.s->shownPay();
  ASSERT_GT(computed.daysWorked, 0);
  w.dialogs.answer(Answer::Ok).answer(Answer::Ok);  // 確定データを作成しました, the notice
  ASSERT_EQ(w.s->confirm(), pay::ConfirmOutcome::Done);
  ASSERT_TRUE(w.s->showingConfirmed());

  // Another employee's calculation, then the confirmed card again, whose
  // transport entry is changed in the box.
  w.s->chooseEmployee(2);
  w.dialogs.answer(Answer::Ok);
  w.s->chooseEmployee(0);
  w.s->setAmountField(TimecardSession::Field::Allowance, 0, QStringLiteral("900"));

  w.dialogs.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::No);
  ASSERT_EQ(w.slip().print, CardPrintOutcome::Printed);
  const QStringList& page = w.printer.pages.front();
  EXPECT_TRUE(page.contains(QStringLiteral("text 230,250 \"%1日\" default 9pt").arg(computed.daysWorked)));
  const QString transport = yenText(std::int64_t{500} * computed.daysWorked);
  EXPECT_TRUE(page.contains(
      QStringLiteral("text %1,800 \"%2\" default 9pt").arg(num(295 - 7.5 * transport.size() - 70), transport)));
  EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.problems().toStdString();
}

// Nobody shown: nothing. No card of his own in the period: a message, no
// print. An employee file that cannot be written: named, no print.
TEST(TimecardPrintFrame, NothingToPrintOrNotSaved) {
  {
    Window w(0, 99);
    ASSERT_EQ(w.s->shownEmployee(), nullptr);
    EXPECT_EQ(w.card(), CardPrintOutcome::NoEmployee);
    EXPECT_EQ(w.slip().print, CardPrintOutcome::NoEmployee);
    EXPECT_TRUE(w.dialogs.log.empty());
    EXPECT_EQ(w.printer.jobs, 0);
  }
  {
    Window w(1, 1);  // 支店's retired 佐藤 次郎 has no row in the June period
    ASSERT_NE(w.s->shownEmployee(), nullptr);
    ASSERT_FALSE(w.s->hasPeriodRow());
    const std::size_t from = w.dialogs.log.size();
    w.dialogs.answer(Answer::Ok);
    EXPECT_EQ(w.card(), CardPrintOutcome::NoCard);
    EXPECT_EQ(w.messagesSince(from),
              QStringList{QStringLiteral("佐藤 次郎 さんにはこの期間のタイムカードがないため、印刷できません。")});
    EXPECT_EQ(w.printer.jobs, 0);
  }
  {
    Window w;
    w.s->setAmountField(TimecardSession::Field::Deduction, 1, QStringLiteral("250"));
    const QString meibo = w.root.file(kMainShop, QStringLiteral("meibo.dat"));
    ASSERT_TRUE(QFile::remove(meibo));
    ASSERT_TRUE(QDir().mkpath(meibo));  // a folder in its place: the write fails
    w.dialogs.answer(Answer::Ok);
    EXPECT_EQ(w.card(), CardPrintOutcome::NotSaved);
    w.dialogs.answer(Answer::Ok);
    EXPECT_EQ(w.slip().print, CardPrintOutcome::NotSaved);
    ASSERT_EQ(w.dialogs.log.size(), 2u);
    EXPECT_TRUE(w.dialogs.log[0].text.contains(QStringLiteral("meibo.dat")));
    EXPECT_EQ(w.printer.jobs, 0);
  }
}

// A confirmation that fails after a printed slip says that the confirmed
// pay was not stored, not that the printer failed.
TEST(TimecardPrintFrame, FailedConfirmationIsNotAPrinterFailure) {
  Window w;
  ASSERT_TRUE(QDir().mkpath(w.confirmedPath()));  // a folder in the file's place
  w.dialogs.answer(Answer::Ok).answer(Answer::Yes).answer(Answer::Ok);
  const pay::PaySlipPrint p = w.slip();
  EXPECT_EQ(p.print, CardPrintOutcome::Printed);
  EXPECT_EQ(p.confirm, pay::ConfirmOutcome::WriteFailed);
  const QStringList shown = w.messagesSince(0);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[2].startsWith(QStringLiteral("確定データのファイル"))) << shown[2].toStdString();
  EXPECT_FALSE(shown.contains(ui::kPrinterFailure));
  EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.problems().toStdString();
}
