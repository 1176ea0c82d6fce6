// The second timecard form's outputs: the timecard, the portrait pay slip
// and the offer to confirm after it, the landscape page with both, the
// second-style list and the CSV; the pages as recorded, the CSV as written,
// the form's figures left as they were.
#include <gtest/gtest.h>

#include "print_support.h"
#include "test_support.h"
#include "timecard2_support.h"

#include "files/confirmedpay.h"
#include "files/cp932.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "pay/timecard2prints.h"
#include "ui/exportflow.h"
#include "ui/printjob.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using namespace kotori;
using namespace timecard2_support;
using print_support::recorded;
using print_support::startingWith;
using pay::CardPrintOutcome;
using pay::ConfirmOutcome;
using pay::PaySlipStyle;
using Answer = ui::Dialogs::Answer;
using Field = pay::Timecard2Session::Field;
using Outcome = ui::RecordingPrinter::Outcome;

namespace {

QString num(double v) { return ui::formatNumber(v); }

QString text(double x, double y, const QString& t, int pt = 12) {
  return QStringLiteral("text %1,%2 \"%3\" default %4pt").arg(num(x), num(y), t).arg(pt);
}

QString line(double x1, double y1, double x2, double y2, int width = 1) {
  return QStringLiteral("line %1,%2-%3,%4 %5px").arg(num(x1), num(y1), num(x2), num(y2)).arg(width);
}

QStringList sorted(QStringList l) {
  l.sort();
  return l;
}

// A slip whose figures differ from each other, so a misplaced one shows:
// 22 days, 1,000 yen of holiday and 500 of Saturday premium, allowance 1
// typed as 2.5, a seven-digit tax and a negative net pay.
pay::Timecard2SlipPage slipPage() {
  pay::Timecard2SlipPage p;
  p.employeeNumber = QStringLiteral("007");
  p.name = QStringLiteral("山田");
  p.period = pay::printPeriodText(QDate(2007, 6, 1), QDate(2007, 6, 30));
  p.bandNames = {QStringLiteral("早朝1"), QString(), QStringLiteral("普通"), QStringLiteral("夜間"),
                 QStringLiteral("深夜")};
  p.payItemNames = {QStringLiteral("皆勤"),   QStringLiteral("家族"),   QString(),
                    QStringLiteral("控除1"),  QStringLiteral("控除2"),  QStringLiteral("控除3"),
                    QStringLiteral("控除4"),  QStringLiteral("健康保険"), QStringLiteral("年金"),
                    QStringLiteral("年金基金"), QStringLiteral("労働保険")};
  pay::Timecard2Figures& f = p.figures;
  f.bandHours = {QStringLiteral(" 0: 0"), QStringLiteral(" 1: 5"), QStringLiteral(" 170: 30"),
                 QStringLiteral(" 2: 0"), QStringLiteral(" 0: 0"), QStringLiteral(" 8: 0"),
                 QStringLiteral(" 4: 0")};
  f.bandAmounts = {QStringLiteral("0"),    QStringLiteral("1083"), QStringLiteral("170500"),
                   QStringLiteral("2500"), QStringLiteral("0"),    QStringLiteral("1000"),
                   QStringLiteral("500")};
  f.workingHours = QStringLiteral(" 173: 35");
  f.daysWorked = QStringLiteral("22");
  f.totalWage = QStringLiteral("175583");
  f.totals = {QString(),           QStringLiteral("12000"),   QStringLiteral("11003"),
              QStringLiteral("300"), QStringLiteral("186586"), QStringLiteral("163586"),
              QStringLiteral("1234567"), QStringLiteral("-5000")};
  p.boxes[0] = {QStringLiteral("9000"), QStringLiteral("3000"), QStringLiteral("0"), QString()};
  p.boxes[1] = {QStringLiteral("500"), QStringLiteral("2.5"), QStringLiteral("0"), QStringLiteral("0")};
  p.boxes[2] = {QStringLiteral("300"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
  return p;
}

// The card of June 2007 for the landscape page: 1 June 9:05 to 18:00, a
// holiday on 3 June.
pay::TimecardPage juneCard() {
  pay::TimecardPage c;
  c.employeeNumber = QStringLiteral("007");
  c.name = QStringLiteral("山田");
  c.period = pay::printPeriodText(QDate(2007, 6, 1), QDate(2007, 6, 30));
  for (int d = 1; d <= 30; ++d) {
    pay::TimecardPage::Day day;
    day.date = QDate(2007, 6, d);
    day.holiday = d == 3;
    if (d == 1) day.stamps = {9, 5, 0, 0, 0, 0, 18, 0};
    c.days.push_back(day);
  }
  return c;
}

// A confirmed record of 鈴木 (id 3) with its own days worked.
files::ConfirmedPayRecord suzukiRecord(int daysWorked) {
  files::ConfirmedPayRecord r;
  r.employeeId = 3;
  r.daysWorked = static_cast<std::int16_t>(daysWorked);
  r.workTimes[2] = 1.0f;
  r.amounts[2] = 50000;
  r.totalWage = 50000;
  r.grossPay = 50000;
  r.taxableAmount = 50000;
  r.incomeTax = 1500;
  r.netPay = 48500;
  return r;
}

// The form on 本店 showing 山田 (4 June 9:00–18:00, 5 June 9:05–18:30 with
// an hour out, 29 June a clock-in at 22:00), with a recording printer; the
// month's confirmed pay holds records when given.
struct Printing : Form {
  ui::RecordingPrinter printer;
  explicit Printing(const QString& dept = kMainShop, const std::vector<files::ConfirmedPayRecord>& records = {})
      : Form(dept) {
    if (!records.empty()) confirmed(records);
    for (const files::ConfirmedPayRecord& r : records)
      if (r.employeeId == 1) dialogs.answer(Answer::Ok);  // the notice of 山田's confirmed pay
    open(rowOf(1));
  }
  // Types into the grid: period day d, cell 0..7.
  void type(int d, int cell, const QString& t) {
    s->clickCell(d + 1, pay::kFirstStampColumn + cell);
    s->typeText(t);
  }
  const files::AttendanceRow& row(std::int32_t id) const { return period.rows[std::size_t(rowOf(id))]; }
  QString number(std::int32_t id) const {
    for (const files::EmployeeRecord& e : employees.employees)
      if (e.id == id) return e.text(files::EmployeeNumber);
    return {};
  }
  QStringList messagesSince(std::size_t from) const {
    QStringList out;
    for (std::size_t i = from; i < dialogs.log.size(); ++i) out << dialogs.log[i].text;
    return out;
  }
};

}  // namespace

// ---- the texts

TEST(Timecard2PrintTexts, YenTextOfAFieldRoundsHalfAwayAndGroups) {
  struct Case {
    const char* field;
    const char* text;
  };
  const Case cases[] = {{"0", "¥"},           {"", "¥"},         {"0.4", "¥"},           {"2.5", "¥3"},
                        {"-2.5", "-¥3"},      {"-5000", "-¥5,000"}, {"1234567", "¥1,234,567"},
                        {"999999.5", "¥1,000,000"}, {"12abc", "¥12"}};
  for (const Case& c : cases)
    EXPECT_EQ(pay::fieldYenText(QString::fromUtf8(c.field)), QString::fromUtf8(c.text)) << c.field;
}

// ---- the timecard

// The card as the grid shows it, an edit not yet handed back included: the
// heading, a row every 50 units from 300, the stamps right-aligned on their
// edges by their digits, the holiday's weekday in red, the frame to 1790.
TEST(Timecard2CardPrint, TheGridOnThePortraitCard) {
  Printing f;
  f.type(11, 0, QStringLiteral("7"));  // 11 June 出勤 7:45, not handed back yet
  f.type(11, 1, QStringLiteral("45"));
  f.dialogs.answer(Answer::Ok);
  EXPECT_EQ(pay::printTimecard(*f.s, f.printer, f.dialogs), CardPrintOutcome::Printed);
  EXPECT_EQ(f.dialogs.messageTexts(), QStringList{ui::kPortraitReminder});
  EXPECT_EQ(f.printer.orientation, ui::Orientation::Portrait);
  EXPECT_EQ(f.row(1).day(11).clockInHour, 7);  // the grid went into the period row
  EXPECT_EQ(f.row(1).day(11).clockInMinute, 45);

  const QStringList& l = f.printer.pages.front();
  EXPECT_EQ(l.value(0), QStringLiteral("units 1000x2000"));
  EXPECT_EQ(l.value(1), text(200, 100,
                             QStringLiteral("社員コード; ") + f.number(1) +
                                 QStringLiteral("   山田 花子 さん ：  2007 年  6 月のタイムカード")));
  const QString red = QStringLiteral(" #ff0000");
  const QString expected[] = {
      text(250, 250, QStringLiteral("出勤時間")), text(930, 250, QStringLiteral("分")),
      line(80, 289, 975, 289), line(80, 291, 975, 291),
      text(100, 300, QStringLiteral(" 6月 1日")), text(200, 300, QStringLiteral("(金)")),
      text(200, 400, QStringLiteral("(日)")) + red,   // 3 June, a Sunday holiday
      text(200, 700, QStringLiteral("(土)")) + red,   // 9 June, a Saturday stored as a holiday
      text(200, 1050, QStringLiteral("(土)")),        // 16 June, marked Saturday: black
      text(310, 450, QStringLiteral(" 9")),           // 4 June 出勤 9 on 320
      text(400, 450, QStringLiteral(" 0")),           // its minute 0 on 410
      text(840, 450, QStringLiteral(" 18")),          // 退出 18 on 860
      text(400, 500, QStringLiteral(" 5")),           // 5 June 9:05
      text(480, 500, QStringLiteral(" 12")),          // 外出 12 on 500
      text(930, 500, QStringLiteral(" 30")),          // 退出 minute 30 on 950
      text(310, 800, QStringLiteral(" 7")), text(390, 800, QStringLiteral(" 45")),  // the edit
      line(80, 340, 970, 340),                        // the first row's rule stops at 970
      line(80, 240, 975, 240, 6), line(80, 1790, 975, 1790, 6),  // 290 + 50 × 30
      line(250, 240, 250, 1790), line(340, 290, 340, 1790), line(880, 290, 880, 1790),
  };
  for (const QString& e : expected) EXPECT_TRUE(l.contains(e)) << e.toStdString();
  // Only the weekdays of the holidays are red: the Sundays and 9 June.
  QStringList reds;
  for (int d : {3, 9, 10, 17, 24})
    reds << text(200, 250 + 50 * d, QStringLiteral("(") + pay::cardWeekdayText(QDate(2007, 6, d)) + QStringLiteral(")")) + red;
  EXPECT_EQ(l.filter(red), reds);
  EXPECT_TRUE(f.dialogs.allScripted()) << f.dialogs.problems().toStdString();
}

// No output runs for a "削除者" entry, nor after a search that found no
// one: nothing is asked, printed, written or handed back.
TEST(Timecard2Outputs, NothingWithoutAChosenEmployee) {
  using Command = std::function<void(Printing&)>;
  const std::pair<const char*, Command> commands[] = {
      {"timecard", [](Printing& f) { pay::printTimecard(*f.s, f.printer, f.dialogs); }},
      {"slip", [](Printing& f) { pay::printPaySlip(*f.s, f.printer, f.dialogs); }},
      {"both", [](Printing& f) { pay::printCombined(*f.s, f.printer, f.dialogs); }},
      {"list", [](Printing& f) { pay::printTimeRecord(*f.s, f.printer, f.dialogs); }},
      {"csv", [](Printing& f) { pay::exportTimecardCsv(*f.s, f.dialogs, f.root.base.path()); }},
  };
  for (const auto& [name, run] : commands) {
    for (bool deleted : {true, false}) {
      SCOPED_TRACE(std::string(name) + (deleted ? " 削除者" : " no match"));
      Printing f;
      f.type(11, 0, QStringLiteral("7"));
      if (deleted)
        f.s->chooseEntry(f.rowOf(9));  // hands 山田's card back first
      else
        ASSERT_EQ(f.s->searchNumber(QStringLiteral("no such number")), -1);
      const files::AttendanceRow before = f.row(1);
      run(f);
      EXPECT_TRUE(f.dialogs.log.empty()) << f.dialogs.transcript().toStdString();
      EXPECT_EQ(f.printer.jobs, 0);
      EXPECT_EQ(f.row(1), before);
    }
  }
}

// A cancelled printer dialog ends silently with the grid handed back; a
// printer failure says so once and offers no confirmation.
TEST(Timecard2Outputs, CancelAndPrinterFailure) {
  struct Case {
    Outcome printer;
    CardPrintOutcome result;
    QStringList messages;
  };
  const Case cases[] = {
      {Outcome::Cancel, CardPrintOutcome::Cancelled, {ui::kPortraitReminder}},
      {Outcome::FailWhileDrawing, CardPrintOutcome::Failed, {ui::kPortraitReminder, ui::kPrinterFailure}},
      {Outcome::FailAtEnd, CardPrintOutcome::Failed, {ui::kPortraitReminder, ui::kPrinterFailure}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.printer));
    Printing f;
    f.type(11, 0, QStringLiteral("7"));
    f.printer.simulate(c.printer);
    const pay::PaySlipPrint p = pay::printPaySlip(*f.s, f.printer, f.dialogs);
    EXPECT_EQ(p.print, c.result);
    EXPECT_FALSE(p.confirm);
    EXPECT_EQ(f.dialogs.messageTexts(), c.messages);
    EXPECT_EQ(f.row(1).day(11).clockInHour, 7);
    EXPECT_FALSE(QFile::exists(f.kkd()));
  }
}

// ---- the portrait pay slip

// The slip in its own coordinates (x 70 to 1070): the 37 captions (an empty
// name prints nothing, "給与" stands alone), the 35 figures right-aligned on
// their edges at 10 units a character, the column rules, the frame and the
// sixteen row rules.
TEST(Timecard2Slip, CaptionsFiguresAndRules) {
  const pay::PaySlipSheet sheet = pay::paySlipSheetOf(slipPage(), PaySlipStyle::SecondTimecard);
  const QStringList l = recorded([&](ui::PrintSurface& s) { pay::drawPaySlipSheet(s, sheet, PaySlipStyle::SecondTimecard); });
  EXPECT_EQ(l.value(0), text(200, 100, QStringLiteral("社員コード; 007   山田 さんの給料明細：  2007 年  6 月分")));

  struct Item {
    double x, y;
    const char* text;
  };
  const Item captions[] = {
      {160, 250, "出勤日数"}, {160, 300, "労働時間"}, {160, 350, "早朝1"}, {440, 350, "普通"}, {580, 350, "夜間"},
      {720, 350, "深夜"}, {860, 350, "合計時間"}, {160, 450, "休日手当て分時間"}, {560, 450, "土曜手当て分時間"},
      {160, 500, "給与 （休日手当てには休日手当てと土曜手当てを含みます)"}, {130, 550, "早朝1給与"}, {250, 550, "給与"},
      {370, 550, "普通給与"}, {490, 550, "夜間給与"}, {610, 550, "深夜給与"}, {730, 550, "休日手当て"},
      {850, 550, "合計"}, {160, 650, "交通費"}, {340, 650, "皆勤"}, {520, 650, "家族"}, {880, 650, "手当て合計"},
      {700, 750, "支給額合計"}, {160, 800, "健康保険"}, {340, 800, "年金"}, {520, 800, "年金基金"},
      {700, 800, "労働保険"}, {880, 800, "保険等合計"}, {160, 900, "課税対象額"}, {560, 900, "所得税"},
      {160, 950, "控除1"}, {340, 950, "控除2"}, {520, 950, "控除3"}, {700, 950, "控除4"}, {880, 950, "控除額合計"},
      {700, 1050, "差し引き支給額"},
  };
  const Item figures[] = {
      {300, 250, "22日"},
      {130, 400, " 0: 0時間"}, {270, 400, " 1: 5時間"}, {410, 400, " 170: 30時間"}, {550, 400, " 2: 0時間"},
      {690, 400, " 0: 0時間"}, {830, 400, " 173: 35時間"},
      {400, 450, " 8: 0時間"}, {850, 450, " 4: 0時間"},
      {225, 600, "¥"},            // 0 on 235: the sign alone
      {295, 600, "¥1,083"},       // 355 − 60
      {395, 600, "¥170,500"},     // 475 − 80
      {535, 600, "¥2,500"}, {705, 600, "¥"},
      {775, 600, "¥1,500"},       // holiday 1,000 with Saturday 500, on 835
      {930, 600, "¥175,583"},     // 8 characters on 1010
      {255, 700, "¥500"}, {455, 700, "¥3"}, {645, 700, "¥"}, {825, 700, "¥"},  // allowance 1 typed as 2.5
      {940, 700, "¥11,003"}, {930, 750, "¥186,586"},
      {235, 850, "¥9,000"}, {415, 850, "¥3,000"}, {645, 850, "¥"}, {825, 850, "¥"},  // an empty box reads 0
      {940, 850, "¥12,000"},
      {400, 900, "¥163,586"}, {700, 900, "¥1,234,567"},  // left-aligned whatever their length
      {255, 1000, "¥300"}, {465, 1000, "¥"}, {645, 1000, "¥"}, {825, 1000, "¥"}, {970, 1000, "¥300"},
      {940, 1050, "-¥5,000"},     // 7 characters on 1010
  };
  // Every text of the page is one of these: nothing for the empty band
  // name (300, 350) and the empty allowance name (700, 650), no overtime.
  QStringList texts{l.value(0)};
  for (const Item& c : captions) texts << text(c.x, c.y, QString::fromUtf8(c.text));
  for (const Item& c : figures) texts << text(c.x, c.y, QString::fromUtf8(c.text));
  const QStringList printed = startingWith(l, QStringLiteral("text "));
  for (const QString& t : texts) EXPECT_TRUE(printed.contains(t)) << "missing " << t.toStdString();
  for (const QString& t : printed) EXPECT_TRUE(texts.contains(t)) << "not expected " << t.toStdString();

  QStringList rules;
  for (int x : {260, 400, 540, 680, 820}) rules << line(x, 340, x, 440);
  for (int x : {240, 360, 480, 600, 720, 840}) rules << line(x, 540, x, 640);
  for (int x : {300, 480, 660}) rules << line(x, 640, x, 740);
  rules << line(840, 640, 840, 790);
  for (int x : {300, 480, 660, 840}) rules << line(x, 790, x, 890) << line(x, 940, x, 1040);
  rules << line(120, 240, 120, 1090, 6) << line(1020, 240, 1020, 1090, 6) << line(120, 240, 1020, 240, 6)
        << line(120, 1090, 1020, 1090, 6);
  for (int i = 1; i <= 16; ++i) {
    const bool thick = i == 1 || i == 5 || i == 11 || i == 13 || i == 14 || i == 16;
    rules << line(120, 240 + 50 * i, 1020, 240 + 50 * i, thick ? 4 : 1);
  }
  EXPECT_EQ(sorted(startingWith(l, QStringLiteral("line "))), sorted(rules));
  // The frame and then the row rules come last, after every text.
  EXPECT_EQ(l.mid(l.size() - 20), rules.mid(rules.size() - 20));
}

// On the page the slip's x runs from 70: the recording shows every x less
// 70; the landscape half and the CSV name no employee in the slip's title.
TEST(Timecard2Slip, PageStartsAtSeventyAndTheLandscapeTitle) {
  const QStringList l = recorded([](ui::PrintSurface& s) { pay::drawTimecard2Slip(s, slipPage()); });
  EXPECT_EQ(l.value(0), QStringLiteral("units 1000x2000"));
  EXPECT_TRUE(l.contains(text(870, 1050, QStringLiteral("-¥5,000"))));
  EXPECT_TRUE(l.contains(line(50, 240, 50, 1090, 6)));
  EXPECT_EQ(pay::paySlipSheetOf(slipPage(), PaySlipStyle::SecondTimecardCombined).heading,
            QStringLiteral("給料明細：  2007 年  6 月分"));
}

// After the slip: the question, then on Yes the confirmed pay with the
// overwrite question of a record already there; a failed save says that the
// confirmed pay could not be saved (never that the printer failed) and the
// month stays as its file holds it.
TEST(Timecard2Slip, ConfirmationAfterThePrintedSlip) {
  struct Case {
    const char* what;
    bool recordBefore;
    bool folderInTheWay;
    std::vector<Answer> answers;  // after the reminder's OK
    ConfirmOutcome outcome;
    int messages;                 // shown in all, the reminder included
  };
  const Case cases[] = {
      {"No", false, false, {Answer::No}, ConfirmOutcome::Declined, 2},
      {"Yes", false, false, {Answer::Yes, Answer::Ok}, ConfirmOutcome::Done, 3},
      {"Yes, then No to overwriting", true, false, {Answer::Yes, Answer::No}, ConfirmOutcome::Declined, 3},
      {"Yes, then Yes to overwriting", true, false, {Answer::Yes, Answer::Yes, Answer::Ok}, ConfirmOutcome::Done, 4},
      {"Yes, and the file cannot be written", false, true, {Answer::Yes, Answer::Ok}, ConfirmOutcome::WriteFailed, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files::ConfirmedPayRecord old = suzukiRecord(20);
    old.employeeId = 1;
    Printing f(kMainShop, c.recordBefore ? std::vector<files::ConfirmedPayRecord>{old}
                                         : std::vector<files::ConfirmedPayRecord>{});
    if (c.folderInTheWay) {
      ASSERT_TRUE(QDir().mkpath(f.kkd()));
    }
    const std::size_t from = f.dialogs.log.size();
    f.dialogs.answer(Answer::Ok);
    for (Answer a : c.answers) f.dialogs.answer(a);
    const files::ConfirmedPayMonth before = f.stored();
    const pay::PaySlipPrint p = pay::printPaySlip(*f.s, f.printer, f.dialogs);
    EXPECT_EQ(p.print, CardPrintOutcome::Printed);
    EXPECT_EQ(p.confirm, c.outcome);
    const QStringList shown = f.messagesSince(from);
    ASSERT_EQ(shown.size(), c.messages) << f.dialogs.transcript().toStdString();
    EXPECT_EQ(shown[1], pay::confirmTexts::kPrintQuestion);
    EXPECT_EQ(f.dialogs.log[from + 1].title, pay::confirmTexts::kPrintQuestionTitle);
    EXPECT_FALSE(shown.contains(ui::kPrinterFailure));
    EXPECT_TRUE(f.printer.ended);  // the page went out before the question
    const files::ConfirmedPayMonth after = f.stored();
    if (c.outcome == ConfirmOutcome::Done) {
      ASSERT_EQ(after.count(), 1);
      EXPECT_EQ(after.records[0].employeeId, 1);
      EXPECT_EQ(after.records[0].daysWorked, f.s->shownPay().daysWorked);
      EXPECT_EQ(after.records[0].netPay, *f.s->shownPay().netPay);
      EXPECT_EQ(after.records[0].stamps[4][0], c.recordBefore ? 0 : 9);  // 4 June's clock-in, from the grid
      EXPECT_EQ(shown.last(), pay::confirmTexts::kConfirmed);
    } else {
      EXPECT_EQ(after.records, before.records);
    }
    if (c.folderInTheWay) {
      EXPECT_TRUE(shown[2].startsWith(QStringLiteral("確定データのファイル"))) << shown[2].toStdString();
      // The table is still the file's: once the folder is gone, confirming
      // again appends the record without asking to overwrite it.
      ASSERT_TRUE(QDir(f.kkd()).removeRecursively());
      f.dialogs.answer(Answer::Ok);
      EXPECT_EQ(f.s->confirm(), ConfirmOutcome::Done);
      EXPECT_EQ(f.stored().count(), 1);
    }
    EXPECT_TRUE(f.dialogs.allScripted()) << f.dialogs.problems().toStdString();
  }
}

// The days worked are those on display: an employee shown from his
// confirmed record prints the record's days, not those of the employee
// calculated before him; the dates are the period's own.
TEST(Timecard2Slip, DaysWorkedOfTheFiguresOnDisplay) {
  Printing f(kMainShop, {suzukiRecord(20)});
  pay::Timecard2Session& s = *f.s;
  ASSERT_EQ(s.shownPay().daysWorked, 3);  // 山田, calculated
  f.dialogs.answer(Answer::Ok);           // the notice of 鈴木's confirmed pay
  s.chooseEntry(f.rowOf(3));
  ASSERT_TRUE(s.showingConfirmed());
  const std::optional<pay::Timecard2SlipPage> page = pay::slipPageOf(s);
  ASSERT_TRUE(page);
  EXPECT_EQ(pay::paySlipSheetOf(*page, PaySlipStyle::SecondTimecard).daysText, QStringLiteral("20日"));
  const std::optional<pay::TimecardPage> card = pay::timecardPageOf(s);
  ASSERT_TRUE(card);
  EXPECT_TRUE(pay::timecard2CsvText(s.deptName(), *card, *page).contains(QStringLiteral("\r\n出勤日数,20日,")));

  Printing branch(kBranch);
  const std::optional<pay::TimecardPage> may = pay::timecardPageOf(*branch.s);
  ASSERT_TRUE(may);
  EXPECT_EQ(may->period, QStringLiteral(" 2007 年  5 月～ 6"));
  EXPECT_EQ(may->days.front().date, QDate(2007, 5, 21));
  EXPECT_EQ(may->days.back().date, QDate(2007, 6, 20));
}

