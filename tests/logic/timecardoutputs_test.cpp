// The timecard window's further outputs: the second-style timecard (stamped
// days with the engine's break and work), the timecard and pay slip CSV, and
// the combined landscape page with the pay slip drawn by the one slip
// builder; the pages as recorded, the CSV as written, and the window's pay
// left as it was.
#include <gtest/gtest.h>

#include "print_support.h"
#include "test_support.h"
#include "timecard_support.h"

#include "files/confirmedpay.h"
#include "files/cp932.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "pay/timecardprints.h"
#include "ui/exportflow.h"
#include "ui/printjob.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

using namespace kotori;
using namespace timecard_support;
using print_support::recorded;
using print_support::startingWith;
using pay::CardPrintOutcome;
using pay::TimecardSession;
using Answer = ui::Dialogs::Answer;

namespace {

QString num(double v) { return ui::formatNumber(v); }

QString text(double x, double y, const QString& t, int pt) {
  return QStringLiteral("text %1,%2 \"%3\" default %4pt").arg(num(x), num(y), t).arg(pt);
}

QString line(double x1, double y1, double x2, double y2, int width) {
  return QStringLiteral("line %1,%2-%3,%4 %5px").arg(num(x1), num(y1), num(x2), num(y2)).arg(width);
}

std::array<std::int16_t, 8> stamps(int inH, int inM, int outH, int outM, int goH = 0, int goM = 0, int backH = 0,
                                   int backM = 0) {
  return {std::int16_t(inH), std::int16_t(inM), std::int16_t(goH),  std::int16_t(goM),
          std::int16_t(backH), std::int16_t(backM), std::int16_t(outH), std::int16_t(outM)};
}

// A slip of figures that differ from each other, so a misplaced one shows.
pay::PaySlipPage slipPage() {
  pay::PaySlipPage p;
  p.employeeNumber = QStringLiteral("12");
  p.name = QStringLiteral("山田 花子");
  p.period = pay::printPeriodText(QDate(2007, 2, 1), QDate(2007, 2, 28));
  p.bandNames = {QStringLiteral("早朝"), QStringLiteral("朝"), QStringLiteral("普通"), QStringLiteral("夜間"),
                 QStringLiteral("深夜")};
  p.payItemNames = {QStringLiteral("皆勤,手当"), QStringLiteral("家族手当"), QString(),
                    QStringLiteral("控除1"),     QStringLiteral("控除2"),    QStringLiteral("控除3"),
                    QStringLiteral("控除4"),     QStringLiteral("健康,保険"), QStringLiteral("厚生年金"),
                    QStringLiteral("雇用保険"),  QStringLiteral("保険4")};
  pay::ShownPay& s = p.pay;
  s.daysWorked = 2;
  s.bandHours = {0, 0, 17.25f / 24, 0, 0, 2.0f / 24, 1.0f / 24};
  s.overtimeHours = 0.5f / 24;
  s.bandAmounts = {0, 0, 20700, 0, 0, 600, 300};
  s.overtimePay = 150;
  s.totalWage = 20850;
  s.allowanceAmounts = {500, 1000, 0, 0};
  s.allowanceTotal = 2000;  // 1,000 of transport (500 × 2 days) and 1,000
  s.grossPay = 22850;
  s.insuranceAmounts = {300, 0, 0, 0};
  s.insuranceTotal = 300;
  s.taxableAmount = 21550;
  s.incomeTax = 1234567;
  s.deductionAmounts = {200, 0, 0, 0};
  s.deductionTotal = 200;
  s.netPay = -1234;
  s.wageText = QStringLiteral(" 時給 ¥1,200");
  p.texts = pay::payTextsOf(s);
  return p;
}

// The card of February 2007 (28 days) with two stamped days.
pay::TimecardPage februaryCard() {
  pay::TimecardPage c;
  c.employeeNumber = QStringLiteral("12");
  c.name = QStringLiteral("山田 花子");
  c.period = pay::printPeriodText(QDate(2007, 2, 1), QDate(2007, 2, 28));
  c.wageText = QStringLiteral(" 時給 ¥1,200");
  for (int d = 1; d <= 28; ++d) {
    pay::TimecardPage::Day day;
    day.date = QDate(2007, 2, d);
    day.holiday = day.date.dayOfWeek() == 7;
    if (d == 5) day.stamps = stamps(9, 0, 18, 0);
    if (d == 6) day.stamps = stamps(9, 30, 17, 45, 12, 0, 13, 0);
    c.days.push_back(day);
  }
  return c;
}

// A session on 本店 (month end) opened on 10 June 2007, with a recording printer.
struct Window {
  PayRoot root;
  ui::ScriptedDialogs dialogs;
  ui::RecordingPrinter printer;
  std::unique_ptr<TimecardSession> s;
  std::array<QString, 11> itemNames{QStringLiteral("皆勤手当"), QStringLiteral("家族手当"), QString(),
                                    QStringLiteral("控除1"),    QStringLiteral("控除2"),    QStringLiteral("控除3"),
                                    QStringLiteral("控除4"),    QStringLiteral("健康保険"), QStringLiteral("厚生年金"),
                                    QStringLiteral("雇用保険"), QStringLiteral("保険4")};

  Window() {
    TimecardSession::Setup setup;
    setup.folder = root.folder;
    setup.deptNames = {kMainShop, kBranch};
    setup.deptIndex = 0;
    setup.today = QDate(2007, 6, 10);
    s = std::make_unique<TimecardSession>(setup, dialogs);
    s->open();
  }
  // Types a time into an hour cell of period day d (cell 0 出勤, 2 外出, 4 再入, 6 退出).
  void type(int d, int cell, const QString& time) {
    s->clickCell(d + 1, pay::kFirstStampColumn + cell);
    s->typeText(time);
  }
  QStringList messagesSince(std::size_t from) const {
    QStringList out;
    for (std::size_t i = from; i < dialogs.log.size(); ++i) out << dialogs.log[i].text;
    return out;
  }
};

}  // namespace

// ---- the second-style timecard

TEST(TimeRecordTexts, StampsDurationsAndPeriod) {
  struct StampCase {
    int h, m;
    const char* text;
  };
  const StampCase stampCases[] = {{9, 5, " 9:05"}, {0, 0, " 0:00"}, {17, 30, " 17:30"}, {23, 59, " 23:59"}};
  for (const StampCase& c : stampCases) EXPECT_EQ(pay::recordStampText(c.h, c.m), QString::fromUtf8(c.text));

  struct DurationCase {
    int minutes;
    const char* text;
  };
  const DurationCase durations[] = {{485, " 8:05"}, {9150, " 152:30"}, {0, " 0:00"},
                                    {59, " 0:59"},  {1440, " 24:00"},  {600, " 10:00"}};
  for (const DurationCase& c : durations)
    EXPECT_EQ(pay::recordDurationText(c.minutes), QString::fromUtf8(c.text)) << c.minutes;

  EXPECT_EQ(pay::recordPeriodText(QDate(2007, 5, 21), QDate(2007, 6, 20)),
            QStringLiteral(" 2007/ 5/ 21～ 2007/ 6/ 20"));
  EXPECT_EQ(pay::recordPeriodText(QDate(2006, 12, 21), QDate(2007, 1, 20)),
            QStringLiteral(" 2006/ 12/ 21～ 2007/ 1/ 20"));
}

// 31 stamped days fill the page down to the day count at 1880; the texts are
// right-aligned by 6 units a character, the leading blank included.
TEST(TimeRecordPage, ThirtyOneDaysRightAlignedByCharacters) {
  pay::TimeRecordPage page;
  page.title = QStringLiteral("本店  ：  2007 年  5 月度　タイムレコード一覧　対象期間 2007/ 5/ 1～ 2007/ 5/ 31");
  page.deptLine = QStringLiteral("店舗(部署)名: 本店");
  page.nameLine = QStringLiteral("氏名: 12 山田 花子      時給 ¥1,000");
  for (int d = 1; d <= 31; ++d) {
    pay::TimeRecordPage::Day day;
    day.date = QDate(2007, 5, d);
    day.stamps = d == 31 ? stamps(17, 30, 23, 0) : stamps(9, 5, 17, 30);
    day.breakMinutes = d == 31 ? 0 : 10;
    day.workMinutes = d == 31 ? 300 : 295;  // 30 × 295 + 300 = 9150: 152 hours 30
    page.days.push_back(day);
  }
  const QStringList l = recorded([&](ui::PrintSurface& s) { pay::drawTimeRecord(s, page); });
  EXPECT_EQ(l.value(0), QStringLiteral("units 800x2000"));
  EXPECT_EQ(l.value(1), text(200, 50, page.title, 11));
  EXPECT_EQ(l.value(2), text(100, 110, page.deptLine, 11));
  EXPECT_EQ(l.value(3), text(100, 160, page.nameLine, 11));
  EXPECT_EQ(l.value(4), text(70, 230, QStringLiteral("日付"), 9));

  const QString expected[] = {
      text(70, 280, QStringLiteral(" 5月 1日"), 9),
      text(128, 280, QStringLiteral(" (火)"), 9),
      text(210, 280, QStringLiteral(" 9:05"), 9),     // 240 − 6 × 5
      text(304, 280, QStringLiteral(" 17:30"), 9),    // 退出 before 外出
      text(410, 280, QStringLiteral(" 0:00"), 9),     // no outing
      text(510, 280, QStringLiteral(" 0:00"), 9),
      text(610, 280, QStringLiteral(" 0:10"), 9),
      text(710, 280, QStringLiteral(" 4:55"), 9),
      line(60, 315, 760, 315, 1),
      text(204, 1780, QStringLiteral(" 17:30"), 9),   // the 31st's clock-in: 240 − 6 × 6
      text(610, 1830, QStringLiteral(" 5:00"), 9),   // 30 × 10 minutes of break
      text(698, 1830, QStringLiteral(" 152:30"), 9), // 740 − 6 × 7
      text(70, 1830, QStringLiteral("合計"), 9),
      text(70, 1880, QStringLiteral("日数"), 9),
      text(170, 1880, QStringLiteral(" 31日"), 9),
      QStringLiteral("box 60,205 700x1660 4px"),     // down to 1865
      line(60, 265, 760, 265, 4),
  };
  for (const QString& e : expected) EXPECT_TRUE(l.contains(e)) << e.toStdString();
  EXPECT_EQ(startingWith(l, QStringLiteral("line 60,")).size(), 31 + 1);  // row rules and the head rule
  QStringList separators;
  for (int x : {160, 260, 360, 460, 560, 660}) separators << line(x, 205, x, 1865, 1);
  EXPECT_EQ(l.mid(l.size() - 6), separators);
  EXPECT_TRUE(startingWith(l, QStringLiteral("newPage")).isEmpty());
}

TEST(TimeRecordPage, NoStampedDayPrintsZeroTotals) {
  pay::TimeRecordPage page;
  page.title = QStringLiteral("本店");
  const QStringList l = recorded([&](ui::PrintSurface& s) { pay::drawTimeRecord(s, page); });
  const QString expected[] = {
      text(610, 280, QStringLiteral(" 0:00"), 9), text(710, 280, QStringLiteral(" 0:00"), 9),
      text(70, 280, QStringLiteral("合計"), 9),    text(70, 330, QStringLiteral("日数"), 9),
      text(170, 330, QStringLiteral(" 0日"), 9),   QStringLiteral("box 60,205 700x110 4px"),
      line(160, 205, 160, 315, 1),                 line(660, 205, 660, 315, 1),
  };
  for (const QString& e : expected) EXPECT_TRUE(l.contains(e)) << e.toStdString();
  EXPECT_EQ(startingWith(l, QStringLiteral("line 60,")), QStringList{line(60, 265, 760, 265, 4)});  // no row rule
  // Nothing is printed for an empty department or name line.
  EXPECT_EQ(startingWith(l, QStringLiteral("text 100,")).size(), 0);
}

// The listed days are the grid's stamped ones with the engine's break and
// work; printing leaves the window's pay as it was, so confirming afterwards
// stores the period's own figures.
TEST(TimeRecordPrint, StampedDaysWithTheEnginesSplitAndThePayUntouched) {
  Window w;
  w.type(4, 0, QStringLiteral("900"));   // 4 June: 9:00 to 18:00 with an hour out
  w.type(4, 2, QStringLiteral("1200"));
  w.type(4, 4, QStringLiteral("1300"));
  w.type(4, 6, QStringLiteral("1800"));
  w.s->recompute();
  const pay::ShownPay before = w.s->shownPay();
  const pay::PayTexts textsBefore = w.s->payTexts();
  ASSERT_GT(before.daysWorked, 1);

  w.printer.simulate(ui::RecordingPrinter::Outcome::Print);
  EXPECT_EQ(pay::printTimeRecord(*w.s, w.printer, w.dialogs), CardPrintOutcome::Printed);
  EXPECT_TRUE(w.dialogs.log.empty());  // no orientation reminder
  EXPECT_EQ(w.printer.orientation, ui::Orientation::Portrait);
  const QStringList& l = w.printer.pages.front();

  // One row per day whose eight cells add up to more than 0, in order.
  int stamped = 0;
  int row4 = -1;
  for (int d = 1; d <= w.s->dayCount(); ++d) {
    int sum = 0;
    for (int c = 0; c < 8; ++c) sum += pay::stampCellValue(w.s->cellText(d, c));
    if (sum <= 0) continue;
    if (d == 4) row4 = stamped;
    ++stamped;
  }
  ASSERT_GE(row4, 0);
  const double y = 280 + 50 * row4;
  EXPECT_EQ(startingWith(l, QStringLiteral("text 70,")).size(), std::size_t(stamped) + 3);  // + 日付, 合計, 日数
  EXPECT_TRUE(l.contains(text(70, y, QStringLiteral(" 6月 4日"), 9)));
  EXPECT_TRUE(l.contains(text(128, y, QStringLiteral(" (月)"), 9)));
  EXPECT_TRUE(l.contains(text(210, y, QStringLiteral(" 9:00"), 9)));
  EXPECT_TRUE(l.contains(text(304, y, QStringLiteral(" 18:00"), 9)));
  EXPECT_TRUE(l.contains(text(404, y, QStringLiteral(" 12:00"), 9)));
  EXPECT_TRUE(l.contains(text(504, y, QStringLiteral(" 13:00"), 9)));
  EXPECT_TRUE(l.contains(text(610, y, QStringLiteral(" 1:00"), 9)));  // the outing
  EXPECT_TRUE(l.contains(text(710, y, QStringLiteral(" 8:00"), 9)));  // 3 + 5 hours
  EXPECT_TRUE(l.contains(text(170, 330 + 50 * stamped, pay::stampPrintText(stamped) + QStringLiteral("日"), 9)));

  // The window's figures are those of the period, before and after.
  const pay::ShownPay after = w.s->shownPay();
  EXPECT_EQ(after.daysWorked, before.daysWorked);
  EXPECT_EQ(after.allowanceTotal, before.allowanceTotal);
  EXPECT_EQ(after.grossPay, before.grossPay);
  EXPECT_EQ(after.netPay, before.netPay);
  EXPECT_EQ(w.s->payTexts().totals, textsBefore.totals);
  // A typed field recomputes the sums from the period's days worked, not one day's.
  w.s->setAmountField(TimecardSession::Field::Allowance, 0, QStringLiteral("500"));
  EXPECT_EQ(w.s->shownPay().allowanceTotal, before.allowanceTotal);
  w.dialogs.answer(Answer::Ok).answer(Answer::Ok);  // 確定データを作成しました, the notice
  ASSERT_EQ(w.s->confirm(), pay::ConfirmOutcome::Done);
  files::ConfirmedPayMonth book;
  ASSERT_TRUE(
      files::readConfirmedPays(files::confirmedPayPath(w.root.folder, kMainShop, 2007, 6), book).ok());
  ASSERT_EQ(book.count(), 1);
  EXPECT_EQ(book.records[0].daysWorked, before.daysWorked);
  EXPECT_EQ(book.records[0].netPay, *before.netPay);
  EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.problems().toStdString();
}

TEST(TimeRecordPrint, TitleAndHeaderOfTheShownPeriod) {
  Window w;
  const std::optional<pay::TimeRecordPage> page = pay::timeRecordPageOf(*w.s);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title,
            QStringLiteral("本店  ：  2007 年  6 月度　タイムレコード一覧　対象期間 2007/ 6/ 1～ 2007/ 6/ 30"));
  EXPECT_EQ(page->deptLine, QStringLiteral("店舗(部署)名: 本店"));
  EXPECT_TRUE(page->nameLine.startsWith(QStringLiteral("氏名: ")));
  EXPECT_TRUE(page->nameLine.endsWith(QStringLiteral(" 山田 花子      時給 ¥1,000")));

}

// ---- the CSV

TEST(TimecardCsv, TwentyEightDaysWithTheSlipBlockByteExact) {
  const QString csv = pay::timecardCsvText(QStringLiteral("本,店"), februaryCard(), slipPage());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("card.csv"));
  ASSERT_TRUE(writeExportText(path, csv).ok);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.endsWith(",\r\n"));
  EXPECT_FALSE(bytes.contains("\r\n\r\n\r\n"));
  const std::optional<QString> decoded = cp932::decode(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(bytes.mid(0, 4), QByteArray("\x96\x7B\x93\x58", 4));  // 本店 in CP932, the comma removed

  QStringList lines = decoded->split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.takeLast(), QString());  // after the final CR LF
  ASSERT_EQ(lines.size(), 43);             // 5 + 28 + 1 + 9
  EXPECT_EQ(lines[0], QStringLiteral("本店"));
  EXPECT_EQ(lines[1], QStringLiteral("社員コード; 12   山田 花子 さんの 2007 年  2 月のタイムカード"));
  EXPECT_EQ(lines[2], QStringLiteral(" 時給 ,1200"));
  EXPECT_EQ(lines[3], QStringLiteral(",,出勤,,外出,,再入,,退出,"));
  EXPECT_EQ(lines[4], QStringLiteral(",,時間,分,時間,分,時間,分,時間,分,"));
  EXPECT_EQ(lines[5], QStringLiteral(" 2月 1日,(木), 0, 0, 0, 0, 0, 0, 0, 0,"));
  EXPECT_EQ(lines[9], QStringLiteral(" 2月 5日,(月), 9, 0, 0, 0, 0, 0, 18, 0,"));
  EXPECT_EQ(lines[10], QStringLiteral(" 2月 6日,(火), 9, 30, 12, 0, 13, 0, 17, 45,"));
  EXPECT_EQ(lines[32], QStringLiteral(" 2月 28日,(水), 0, 0, 0, 0, 0, 0, 0, 0,"));
  EXPECT_EQ(lines[33], QString());
  const QStringList slip{
      QStringLiteral("給料明細：  2007 年  2 月分"),
      QStringLiteral("出勤日数,2日,早朝,0:0時間,朝,0:0時間,普通,17:15時間,夜間,0:0時間,深夜,0:0時間,"
                     "合計時間,17:15時間,休日手当て分時間,2:0時間,"),
      // 休日・土曜手当 holds the holiday premium (600) with the Saturday premium (300).
      QStringLiteral("早朝給与,0,朝給与,0,普通給与,20700,夜間給与,0,深夜給与,0,休日・土曜手当,900,合計,20850,"),
      // The captions lose their commas, so the columns stay in place.
      QStringLiteral("交通費,500,皆勤手当,1000,家族手当,0,,0,手当て合計,2000,"),
      QStringLiteral("支給額合計,22850,"),
      QStringLiteral("健康保険,300,厚生年金,0,雇用保険,0,保険4,0,保険等合計,300,"),
      QStringLiteral("課税対象額,21550,所得税,1234567,"),
      QStringLiteral("控除1,200,控除2,0,控除3,0,控除4,0,控除額合計,200,"),
      QStringLiteral("差し引き支給額,-1234,"),
  };
  EXPECT_EQ(lines.mid(34), slip);
  for (const QString& l : lines.mid(34)) EXPECT_LE(l.count(QLatin1Char(',')), 16) << l.toStdString();
}

TEST(TimecardCsv, ExportWritesTheShownCardAfterHandingItBack) {
  Window w;
  w.type(4, 0, QStringLiteral("845"));  // not saved yet
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("timecard"));  // no extension: used as typed
  w.dialogs.choose(path).answer(Answer::Ok);
  EXPECT_TRUE(pay::exportTimecardCsv(*w.s, w.itemNames, w.dialogs, dir.path()));
  EXPECT_EQ(w.dialogs.messageTexts(), QStringList{ui::kExportDone});
  EXPECT_EQ(w.s->period().rows[std::size_t(w.s->period().rowOf(1))].day(4).clockInHour, 8);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = cp932::decodeLossy(f.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 5 + 30 + 1 + 9 + 1);
  EXPECT_EQ(lines[0], QStringLiteral("本店"));
  EXPECT_TRUE(lines[8].startsWith(QStringLiteral(" 6月 4日,(月), 8, 45,"))) << lines[8].toStdString();
  EXPECT_TRUE(lines[37].startsWith(QStringLiteral("出勤日数,%1日,").arg(w.s->printedPay().daysWorked)));

  // A cancelled save dialog writes nothing and says nothing.
  w.dialogs.choose(QString());
  EXPECT_FALSE(pay::exportTimecardCsv(*w.s, w.itemNames, w.dialogs, dir.path()));
  EXPECT_EQ(w.dialogs.messageTexts(), QStringList{ui::kExportDone});
  EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.problems().toStdString();
}

// ---- the combined page

// Every slip's premium column holds the holiday premium with the Saturday
// premium, and every slip says so in the heading of its pay block, the
// landscape halves too.
TEST(PaySlipSheet, EverySlipNamesBothPremiumsOfItsPremiumColumn) {
  using pay::PaySlipStyle;
  const struct {
    PaySlipStyle style;
    const char* name;
  } styles[] = {{PaySlipStyle::Timecard, "timecard"},
                {PaySlipStyle::PayrollList, "payroll list"},
                {PaySlipStyle::Combined, "combined"},
                {PaySlipStyle::SecondTimecard, "second timecard"},
                {PaySlipStyle::SecondTimecardCombined, "second combined"}};
  for (const auto& c : styles) {
    pay::PaySlipSheet sheet;
    sheet.figures[pay::SlipPremiumPay] = QStringLiteral("¥1,500");  // holiday 1,000 and Saturday 500
    const QStringList l = recorded([&](ui::PrintSurface& s) { pay::drawPaySlipSheet(s, sheet, c.style); });
    EXPECT_FALSE(l.filter(QStringLiteral("\"給与 （休日手当てには休日手当てと土曜手当てを含みます)\"")).isEmpty())
        << c.name;
  }
}

// The slip half is the portrait slip moved by x + 630 and y − 5, but for the
// cells the combined page lays out its own way.
TEST(CombinedPage, SlipFiguresMapOntoThePortraitSlip) {
  const pay::PaySlipPage page = slipPage();
  const std::vector<pay::SlipFigure> portrait =
      pay::placedSlipFigures(pay::paySlipSheetOf(page, pay::PaySlipStyle::Timecard), pay::PaySlipStyle::Timecard);
  const pay::PaySlipSheet sheet = pay::paySlipSheetOf(page, pay::PaySlipStyle::Combined);
  const std::vector<pay::SlipFigure> combined = pay::placedSlipFigures(sheet, pay::PaySlipStyle::Combined);
  ASSERT_EQ(portrait.size(), std::size_t(pay::kSlipCells));
  ASSERT_EQ(combined.size(), std::size_t(pay::kSlipCells));

  auto isRight = [](int c) { return c >= pay::SlipBandPay && c != pay::SlipTaxable && c != pay::SlipIncomeTax; };
  for (int c = 0; c < pay::kSlipCells; ++c) {
    SCOPED_TRACE(c);
    const pay::SlipFigure& p = portrait[std::size_t(c)];
    const pay::SlipFigure& m = combined[std::size_t(c)];
    switch (c) {
      case pay::SlipSaturdayHours:
      case pay::SlipOvertimeHours:
      case pay::SlipOvertimePay: EXPECT_TRUE(m.text.isEmpty()); continue;  // not on the combined page
      case pay::SlipHolidayHours:
        EXPECT_EQ(m.text, p.text);
        EXPECT_EQ(m.x, 1030);
        EXPECT_EQ(m.y, 495);  // on the row of "休日手当て分時間", not in the 給与 row
        continue;
      default: break;
    }
    EXPECT_EQ(m.y, p.y - 5);
    if (!isRight(c)) {
      EXPECT_EQ(m.text, p.text);
      EXPECT_EQ(m.x, p.x + 630);
      continue;
    }
    const double edge = m.x + 9 * double(m.text.size());
    if (c >= pay::SlipBandPay && c <= pay::SlipBaseWage) {
      // The pay row: six columns of 120 from 750, the base wage on 1640.
      const double expected = c == pay::SlipBaseWage ? 1640 : 865 + 120 * (c - pay::SlipBandPay);
      EXPECT_EQ(edge, expected);
      continue;
    }
    EXPECT_EQ(edge, p.x + 7.5 * double(p.text.size()) + 630);
    if (c != pay::SlipTransport) {
      EXPECT_EQ(m.text, p.text);
    }
  }
  // The combined page prints the transport as typed; both hold the holiday
  // and Saturday premiums in the holiday column, so the row adds up to 合計.
  EXPECT_EQ(combined[pay::SlipTransport].text, QStringLiteral("¥500"));
  EXPECT_EQ(portrait[pay::SlipTransport].text, QStringLiteral("¥1,000"));
  EXPECT_EQ(combined[pay::SlipPremiumPay].text, QStringLiteral("¥900"));
  EXPECT_EQ(portrait[pay::SlipPremiumPay].text, QStringLiteral("¥900"));
  // A million yen or more: ten characters, 90 units left of the edge.
  EXPECT_EQ(combined[pay::SlipIncomeTax].text, QStringLiteral("¥1,234,567"));
  EXPECT_EQ(sheet.heading, QStringLiteral("給料明細：  2007 年  2 月分"));
}

TEST(CombinedPage, TimecardLeftSlipRight) {
  const pay::TimecardPage card = februaryCard();
  const QStringList l =
      recorded([&](ui::PrintSurface& s) { pay::drawCombinedPage(s, card, slipPage()); }, ui::Orientation::Landscape);
  EXPECT_EQ(l.value(0), QStringLiteral("units 1700x2000"));
  const QString expected[] = {
      text(400, 25, QStringLiteral("社員コード; 12   山田 花子 さんの"), 12),
      text(100, 95, QStringLiteral(" 2007 年  2 月のタイムカード"), 12),
      text(280, 195, QStringLiteral("出勤"), 12),
      text(680, 245, QStringLiteral("分"), 12),
      line(60, 289, 720, 289, 1),
      text(70, 295, QStringLiteral(" 2月 1日"), 12),
      text(185, 295, QStringLiteral("(木)"), 12),
      text(268, 295, QStringLiteral(" 0"), 12),          // 280 − 12
      text(268, 495, QStringLiteral(" 9"), 12),          // 5 February
      text(616, 495, QStringLiteral(" 18"), 12),         // 640 − 12 × 2
      text(316, 545, QStringLiteral(" 30"), 12),         // 6 February, 340 − 24
      line(60, 340, 720, 340, 1),
      line(60, 190, 720, 190, 6),
      line(60, 1690, 720, 1690, 6),                      // 290 + 50 × 28
      line(240, 240, 720, 240, 1),
      line(240, 190, 240, 1690, 1),
      line(660, 240, 660, 1690, 1),
      // The slip half.
      text(930, 245, QStringLiteral("2日"), 9),
      text(1230, 245, QStringLiteral(" 時給 ¥1,200"), 9),
      text(830, 95, QStringLiteral("給料明細：  2007 年  2 月分"), 9),
      text(790, 495, QStringLiteral("休日手当て分時間"), 9),
      text(1030, 495, QStringLiteral("2:00時間"), 9),
      text(790, 545, QStringLiteral("給与 （休日手当てには休日手当てと土曜手当てを含みます)"), 9),
      text(1360, 545, QStringLiteral("休日手当"), 9),
      text(1480, 545, QStringLiteral("合計"), 9),
      text(990, 595, QStringLiteral("普通"), 9),         // 750 + 120 × 2
      text(1470, 345, QStringLiteral("合計時間"), 9),
      text(970, 745, QStringLiteral("皆勤,手当"), 9),    // printed as stored
      text(1640 - 9 * 7, 695, QStringLiteral("¥20,850"), 9),
      line(870, 590, 870, 740, 1),
      line(1470, 590, 1470, 740, 1),
      line(890, 340, 890, 490, 1),
      line(750, 240, 750, 1190, 6),
      line(750, 1140, 1650, 1140, 4),
  };
  for (const QString& e : expected) EXPECT_TRUE(l.contains(e)) << e.toStdString();
  // The holiday premium's row holds only its caption and the two pay captions.
  EXPECT_EQ(startingWith(l, QStringLiteral("text 1030,545")).size(), 0);
  EXPECT_FALSE(l.contains(line(970, 590, 970, 740, 1)));  // no portrait pay column
  // Saturday is named only where the pay block's heading says what its premium column holds.
  EXPECT_EQ(l.filter(QStringLiteral("土曜")), l.filter(QStringLiteral("休日手当てには休日手当てと土曜手当てを含みます")));
  EXPECT_TRUE(l.filter(QStringLiteral("残業")).isEmpty());
  // The slip's first values, figures, title, captions, then its box.
  EXPECT_LT(l.indexOf(text(930, 245, QStringLiteral("2日"), 9)), l.indexOf(text(830, 95, QStringLiteral("給料明細：  2007 年  2 月分"), 9)));
  EXPECT_EQ(l.last(), line(750, 1140, 1650, 1140, 4));
}

TEST(CombinedPrint, LandscapeWithTheReminderThenTheOfferToConfirm) {
  Window w;
  w.dialogs.answer(Answer::Ok).answer(Answer::No);
  const pay::PaySlipPrint p = pay::printCombined(*w.s, w.itemNames, w.printer, w.dialogs);
  EXPECT_EQ(p.print, CardPrintOutcome::Printed);
  EXPECT_EQ(p.confirm, pay::ConfirmOutcome::Declined);
  EXPECT_EQ(w.printer.orientation, ui::Orientation::Landscape);
  EXPECT_EQ(w.messagesSince(0), (QStringList{ui::kLandscapeReminder, pay::confirmTexts::kPrintQuestion}));
  const QStringList& l = w.printer.pages.front();
  EXPECT_TRUE(l.contains(line(60, 1790, 720, 1790, 6)));  // 30 June days
  const pay::ShownPay& shown = w.s->shownPay();
  EXPECT_TRUE(l.contains(text(930, 245, QString::number(shown.daysWorked) + QStringLiteral("日"), 9)));
  const QString net = yenText(*shown.netPay);
  EXPECT_TRUE(l.contains(text(1640 - 9 * double(net.size()), 1145, net, 9)));

  // A cancelled printer dialog: no question.
  const std::size_t from = w.dialogs.log.size();
  w.printer.simulate(ui::RecordingPrinter::Outcome::Cancel);
  w.dialogs.answer(Answer::Ok);
  EXPECT_EQ(pay::printCombined(*w.s, w.itemNames, w.printer, w.dialogs).print, CardPrintOutcome::Cancelled);
  EXPECT_EQ(w.messagesSince(from), QStringList{ui::kLandscapeReminder});
  EXPECT_TRUE(w.dialogs.allScripted()) << w.dialogs.problems().toStdString();
}
