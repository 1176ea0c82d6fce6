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
  const Case cases[] = {{"0", ""},           {"", ""},         {"0.4", ""},           {"2.5", "¥3"},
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
  // The 11th, a clock-in typed without a clock-out: its ※, and its 退出
  // named across the stamp's two cells, in the mark's dark red.
  const QString mark = QStringLiteral(" #700000");
  QStringList marks;
  for (const QString& x : l.filter(mark)) marks << x.section(QLatin1Char('"'), 1, 1);
  EXPECT_EQ(marks, (QStringList{QStringLiteral("※"), QStringLiteral("退出"), QStringLiteral("なし")}));
  EXPECT_TRUE(l.filter(mark).filter(QStringLiteral(",800 ")).size() == 3);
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
      // 0 on 235 prints nothing, not the yen sign alone
      {295, 600, "¥1,083"},       // 355 − 60
      {395, 600, "¥170,500"},     // 475 − 80
      {535, 600, "¥2,500"},
      {775, 600, "¥1,500"},       // holiday 1,000 with Saturday 500, on 835
      {930, 600, "¥175,583"},     // 8 characters on 1010
      {255, 700, "¥500"}, {455, 700, "¥3"},  // allowance 1 typed as 2.5
      {940, 700, "¥11,003"}, {930, 750, "¥186,586"},
      {235, 850, "¥9,000"}, {415, 850, "¥3,000"},  // an empty box reads 0
      {940, 850, "¥12,000"},
      {400, 900, "¥163,586"}, {700, 900, "¥1,234,567"},  // left-aligned whatever their length
      {255, 1000, "¥300"}, {970, 1000, "¥300"},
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

// ---- the landscape page with both

// The timecard squeezed into x 60 to 720, the slip in 750 to 1650: its
// values right-aligned at 12 units a character, the holiday column with the
// Saturday premium in it (so the pay row adds up to 合計), no Saturday hours.
TEST(Timecard2Both, TimecardLeftSlipRight) {
  const QStringList l =
      recorded([](ui::PrintSurface& s) { pay::drawTimecard2Both(s, juneCard(), slipPage()); }, ui::Orientation::Landscape);
  EXPECT_EQ(l.value(0), QStringLiteral("units 1700x2000"));
  struct Item {
    double x, y;
    const char* text;
  };
  const Item items[] = {
      // The headings.
      {400, 25, "社員コード; 007   山田 さんの"}, {100, 95, " 2007 年  6 月のタイムカード"},
      {830, 95, "給料明細：  2007 年  6 月分"},
      // The timecard half: captions, 1 June 9:05 to 18:00 on edges 280 to 700.
      {280, 195, "出勤"}, {640, 195, "退出"}, {245, 245, "時間"}, {680, 245, "分"},
      {185, 295, "(金)"}, {268, 295, " 9"}, {328, 295, " 5"}, {388, 295, " 0"},
      {616, 295, " 18"}, {688, 295, " 0"},
      // The slip half's figures.
      {930, 245, "22日"}, {760, 395, " 0: 0時間"}, {1460, 395, " 173: 35時間"},
      {1030, 445, " 8: 0時間"},
      {913, 595, "¥1,083"}, {1009, 595, "¥170,500"},
      {1393, 595, "¥1,500"},  // holiday 1,000 and Saturday 500 on 1465
      {1544, 595, "¥175,583"},
      {877, 695, "¥500"}, {1081, 695, "¥3"}, {1556, 695, "¥11,003"}, {1544, 745, "¥186,586"},
      {1030, 895, "¥163,586"}, {1330, 895, "¥1,234,567"}, {1556, 1045, "-¥5,000"},
      // Its captions, where they leave the portrait's x + 630.
      {770, 345, "早朝1"}, {1470, 345, "合計時間"}, {790, 445, "休日手当て分時間"}, {790, 495, "給与 （休日手当てには休日手当てと土曜手当てを含みます)"},
      {750, 545, "早朝1給与"}, {870, 545, "給与"}, {1000, 545, "普通給与"}, {1360, 545, "休日手当"},
      {1480, 545, "合計"}, {1330, 1045, "差し引き支給額"},
  };
  for (const Item& i : items) {
    const QString t = text(i.x, i.y, QString::fromUtf8(i.text));
    EXPECT_TRUE(l.contains(t)) << t.toStdString();
  }
  // Three-digit hours with their blank would cross the rule after 普通 at
  // 12 pt: they keep their place and are set smaller.
  const QStringList normal = l.filter(QStringLiteral("text 1040,395 \" 170: 30時間\" default "));
  ASSERT_EQ(normal.size(), 1);
  EXPECT_FALSE(normal[0].endsWith(QStringLiteral(" 12pt"))) << normal[0].toStdString();
  EXPECT_TRUE(l.contains(text(185, 395, QStringLiteral("(日)")) + QStringLiteral(" #ff0000")));
  // On the landscape page a two-digit day keeps clear of the weekday at its size.
  EXPECT_TRUE(l.contains(text(70, 295, QStringLiteral(" 6月 1日"))));
  EXPECT_TRUE(l.contains(QStringLiteral("text 70,1745 \" 6月 30日\" default 12pt")));
  // Saturday is named only where the pay block's heading says what its premium column holds.
  EXPECT_EQ(l.filter(QStringLiteral("土曜")), l.filter(QStringLiteral("休日手当てには休日手当てと土曜手当てを含みます")));
  EXPECT_TRUE(l.filter(QStringLiteral(" 4: 0時間")).isEmpty());  // the Saturday hours
  EXPECT_TRUE(l.filter(QStringLiteral("¥1,000\"")).isEmpty());   // no premium alone

  const QString expectedLines[] = {
      line(60, 289, 720, 289), line(60, 340, 720, 340), line(60, 190, 720, 190, 6), line(60, 1790, 720, 1790, 6),
      line(240, 240, 720, 240), line(600, 190, 600, 1790), line(660, 240, 660, 1790),
      line(750, 240, 750, 1090, 6), line(1650, 240, 1650, 1090, 6), line(750, 1090, 1650, 1090, 6),
      line(750, 290, 1650, 290, 4), line(750, 340, 1650, 340, 1), line(750, 1040, 1650, 1040, 4),
      line(890, 340, 890, 440), line(870, 540, 870, 640), line(1470, 640, 1470, 790), line(1470, 940, 1470, 1040),
  };
  for (const QString& e : expectedLines) EXPECT_TRUE(l.contains(e)) << e.toStdString();
  // Every line stays in its half.
  for (const QString& ln : startingWith(l, QStringLiteral("line "))) {
    const QStringList xy = ln.mid(5).section(QLatin1Char(' '), 0, 0).split(QRegularExpression(QStringLiteral("[,-]")));
    const double x1 = xy.value(0).toDouble(), x2 = xy.value(2).toDouble();
    EXPECT_TRUE((x1 >= 60 && x2 <= 720) || (x1 >= 750 && x2 <= 1650)) << ln.toStdString();
  }
  // The slip's figures come before its title, its frame and rules last.
  EXPECT_LT(l.indexOf(text(930, 245, QStringLiteral("22日"))),
            l.indexOf(text(830, 95, QStringLiteral("給料明細：  2007 年  6 月分"))));
  EXPECT_EQ(l.last(), line(750, 1040, 1650, 1040, 4));
}

TEST(Timecard2Both, LandscapeThenTheOfferToConfirm) {
  Printing f;
  f.dialogs.answer(Answer::Ok).answer(Answer::No);
  const pay::PaySlipPrint p = pay::printCombined(*f.s, f.printer, f.dialogs);
  EXPECT_EQ(p.print, CardPrintOutcome::Printed);
  EXPECT_EQ(p.confirm, ConfirmOutcome::Declined);
  EXPECT_EQ(f.printer.orientation, ui::Orientation::Landscape);
  EXPECT_EQ(f.dialogs.messageTexts(), (QStringList{ui::kLandscapeReminder, pay::confirmTexts::kPrintQuestion}));
  const QStringList& l = f.printer.pages.front();
  EXPECT_TRUE(l.contains(text(930, 245, QStringLiteral("3日"))));
  const QString net = yenText(*f.s->shownPay().netPay);
  EXPECT_TRUE(l.contains(text(1640 - 12 * double(net.size()), 1045, net)));
  EXPECT_FALSE(QFile::exists(f.kkd()));
  EXPECT_TRUE(f.dialogs.allScripted()) << f.dialogs.problems().toStdString();
}

// ---- the second-style list

// The stamped days packed from 280, with the outing (休憩) and the work
// (実労) of the form's own calculation, the totals and the box; the form's
// figures are the period's before and after.
TEST(Timecard2List, StampedDaysWithTheFormsSplitAndTheFiguresUntouched) {
  Printing f;
  const pay::Timecard2Figures before = f.s->figures();
  EXPECT_EQ(pay::printTimeRecord(*f.s, f.printer, f.dialogs), CardPrintOutcome::Printed);
  EXPECT_TRUE(f.dialogs.log.empty());  // no orientation reminder
  const QStringList& l = f.printer.pages.front();
  EXPECT_EQ(l.value(0), QStringLiteral("units 800x2000"));
  const QString expected[] = {
      text(200, 50, QStringLiteral(" 2007 年  6 月度　タイムレコード一覧　対象期間 2007/ 6/ 1～ 2007/ 6/ 30"), 11),
      text(100, 110, QStringLiteral("店舗(部署)名: 本店"), 11),
      text(100, 160, QStringLiteral("氏名: ") + f.number(1) + QStringLiteral(" 山田 花子"), 11),
      text(70, 280, QStringLiteral(" 6月 4日"), 9), text(128, 280, QStringLiteral(" (月)"), 9),
      text(210, 280, QStringLiteral(" 9:00"), 9), text(304, 280, QStringLiteral(" 18:00"), 9),
      text(610, 280, QStringLiteral(" 0:00"), 9), text(710, 280, QStringLiteral(" 9:00"), 9),
      line(60, 315, 760, 315),
      text(70, 330, QStringLiteral(" 6月 5日"), 9), text(210, 330, QStringLiteral(" 9:05"), 9),
      text(404, 330, QStringLiteral(" 12:00"), 9), text(504, 330, QStringLiteral(" 13:00"), 9),
      text(610, 330, QStringLiteral(" 1:00"), 9), text(710, 330, QStringLiteral(" 8:25"), 9),
      text(70, 380, QStringLiteral(" 6月 29日"), 9), text(204, 380, QStringLiteral(" 22:00"), 9),
      text(610, 430, QStringLiteral(" 1:00"), 9), text(70, 430, QStringLiteral("合計"), 9),
      text(70, 480, QStringLiteral("日数"), 9), text(170, 480, QStringLiteral(" 3日"), 9),
      QStringLiteral("box 60,205 700x260 4px"), line(60, 265, 760, 265, 4), line(660, 205, 660, 465),
  };
  for (const QString& e : expected) EXPECT_TRUE(l.contains(e)) << e.toStdString();

  const pay::Timecard2Figures after = f.s->figures();
  EXPECT_EQ(after.bandHours, before.bandHours);
  EXPECT_EQ(after.bandAmounts, before.bandAmounts);
  EXPECT_EQ(after.daysWorked, QStringLiteral("3"));
  EXPECT_EQ(after.totalWage, before.totalWage);
  EXPECT_EQ(after.totals, before.totals);
  // Confirming afterwards stores the period's figures, not a day's.
  f.dialogs.answer(Answer::Ok);
  ASSERT_EQ(f.s->confirm(), ConfirmOutcome::Done);
  EXPECT_EQ(f.stored().records.at(0).daysWorked, 3);
  EXPECT_TRUE(f.dialogs.allScripted()) << f.dialogs.problems().toStdString();
}

// Without a stamped day the list holds the totals of 0 and the box down to
// 315; over the month end each day carries its own month.
TEST(Timecard2List, NoStampedDayAndAPeriodOverTheMonthEnd) {
  Printing f;
  f.s->chooseEntry(f.rowOf(3));  // 鈴木: a row without stamps
  ASSERT_EQ(pay::printTimeRecord(*f.s, f.printer, f.dialogs), CardPrintOutcome::Printed);
  const QStringList& l = f.printer.pages.front();
  const QString expected[] = {
      text(610, 280, QStringLiteral(" 0:00"), 9), text(710, 280, QStringLiteral(" 0:00"), 9),
      text(70, 280, QStringLiteral("合計"), 9),    text(170, 330, QStringLiteral(" 0日"), 9),
      QStringLiteral("box 60,205 700x110 4px"),    line(160, 205, 160, 315),
  };
  for (const QString& e : expected) EXPECT_TRUE(l.contains(e)) << e.toStdString();
  EXPECT_EQ(startingWith(l, QStringLiteral("line 60,")), QStringList{line(60, 265, 760, 265, 4)});

  Printing branch(kBranch);
  const std::optional<pay::TimeRecordPage> page = pay::timeRecordPageOf(*branch.s);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->title.endsWith(QStringLiteral("対象期間 2007/ 5/ 21～ 2007/ 6/ 20")));
  ASSERT_FALSE(page->days.empty());
  EXPECT_EQ(page->days.front().date, QDate(2007, 5, 25));
  EXPECT_EQ(page->days.back().date, QDate(2007, 6, 5));
}

// ---- the CSV

pay::Timecard2SlipPage exampleSlip() {
  pay::Timecard2SlipPage p;
  p.employeeNumber = QStringLiteral("007");
  p.name = QStringLiteral("山田");
  p.period = pay::printPeriodText(QDate(2007, 6, 1), QDate(2007, 6, 30));
  for (int k = 0; k < 5; ++k) p.bandNames[std::size_t(k)] = files::defaultBandName(k);
  p.payItemNames = pay::defaultSlipItemNames();
  pay::Timecard2Figures& f = p.figures;
  f.bandHours.fill(QStringLiteral(" 0: 0"));
  f.bandHours[2] = QStringLiteral(" 8: 55");
  f.bandAmounts.fill(QStringLiteral("0"));
  f.bandAmounts[2] = QStringLiteral("8916");
  f.workingHours = QStringLiteral(" 8: 55");
  f.daysWorked = QStringLiteral("1");
  f.totalWage = QStringLiteral("8916");
  f.totals = {QString(), QStringLiteral("0"), QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("9416"),
              QStringLiteral("8916"), QStringLiteral("0"), QStringLiteral("9416")};
  for (auto& group : p.boxes) group.fill(QStringLiteral("0"));
  p.boxes[1][0] = QStringLiteral("500");
  return p;
}

TEST(Timecard2Csv, TheExampleByteExact) {
  pay::TimecardPage card = juneCard();
  const QString csv = pay::timecard2CsvText(QStringLiteral("本店"), card, exampleSlip());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("card.csv"));
  ASSERT_TRUE(writeExportText(path, csv).ok);
  EXPECT_EQ(timecard_support::bytesOf(path),
            timecard_support::bytesOf(QStringLiteral(KOTORI_FIXTURES "/timecard2/card.csv")));

  // The holiday column with the Saturday premium; an empty box an empty cell.
  pay::Timecard2SlipPage slip = exampleSlip();
  slip.figures.bandAmounts[5] = QStringLiteral("200");
  slip.figures.bandAmounts[6] = QStringLiteral("300");
  slip.boxes[1][2] = QString();
  const QStringList lines = pay::timecard2CsvText(QStringLiteral("本店"), card, slip).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.value(37), QStringLiteral("早朝1給与,0,早朝2給与,0,普通給与,8916,夜間給与,0,深夜給与,0,休日・土曜手当,500,合計,8916,"));
  EXPECT_EQ(lines.value(38), QStringLiteral("交通費,500,手当て1,0,手当て2,,手当て3,0,手当て合計,500,"));
}

// The grid as it stands goes out; an existing file is replaced only on
// Yes, No shows the save dialog again; a cancelled dialog writes nothing.
TEST(Timecard2Csv, ExportWithItsOverwriteQuestion) {
  Printing f;
  f.type(11, 0, QStringLiteral("7"));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("card.csv"));
  put(path, "old");
  f.dialogs.choose(path).answer(Answer::No).choose(path).answer(Answer::Yes).answer(Answer::Ok);
  EXPECT_TRUE(pay::exportTimecardCsv(*f.s, f.dialogs, dir.path()));
  EXPECT_EQ(f.dialogs.messageTexts(), (QStringList{ui::kOverwriteQuestion, ui::kOverwriteQuestion, ui::kExportDone}));
  EXPECT_EQ(f.dialogs.log.front().filter, ui::kCsvFilter);
  EXPECT_EQ(f.dialogs.log.front().startFolder, dir.path());
  EXPECT_EQ(f.row(1).day(11).clockInHour, 7);
  const QStringList lines = cp932::decodeLossy(timecard_support::bytesOf(path)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4 + 30 + 2 + 8 + 1);  // the last CR LF ends the net pay line
  EXPECT_EQ(lines[0], QStringLiteral("本店"));
  EXPECT_EQ(lines[14], QStringLiteral(" 6月 11日,(月), 7, 0, 0, 0, 0, 0, 0, 0,"));
  EXPECT_TRUE(lines[36].startsWith(QStringLiteral("出勤日数,3日,早朝1,"))) << lines[36].toStdString();
  EXPECT_EQ(lines[43], QStringLiteral("差し引き支給額,") + f.s->figures().totals[7] + QStringLiteral(","));

  const std::size_t calls = f.dialogs.log.size();
  f.dialogs.choose(QString());
  EXPECT_FALSE(pay::exportTimecardCsv(*f.s, f.dialogs, dir.path()));
  EXPECT_EQ(f.dialogs.log.size(), calls + 1);  // the dialog alone
  EXPECT_TRUE(f.dialogs.allScripted()) << f.dialogs.problems().toStdString();
}
