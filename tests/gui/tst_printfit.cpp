// Prints whose texts stay where they belong: each print drawn on the
// recording printer for a shop whose amounts reach seven and eight digits,
// every text measured in the face the printer sets it in. No text leaves the
// page, and none runs across a column rule or a frame (a right-aligned
// amount ends before its rule).
#include "files/timebands.h"
#include "pay/dailypayprints.h"
#include "pay/payslipsheet.h"
#include "pay/timecardprints.h"
#include "pay/timerecordlist.h"
#include "ui/pagearea.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

using namespace kotori;

using DrawPrint = std::function<void(ui::PrintSurface&)>;
Q_DECLARE_METATYPE(DrawPrint)

namespace {

constexpr double kA4ShortPt = 210.0 / 25.4 * 72.0;
constexpr double kA4LongPt = 297.0 / 25.4 * 72.0;

// Points on a device of 72 dots an inch: one pixel is one point.
const QPaintDevice* pointDevice() {
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(72 / 0.0254));
    i.setDotsPerMeterY(qRound(72 / 0.0254));
    return i;
  }();
  return &image;
}

struct Rule {
  double x, top, bottom;
};

// What is wrong on the pages of one recorded print.
QStringList misplacedTexts(const ui::RecordingPrinter& printer) {
  static const QRegularExpression textLine(
      QStringLiteral("^text (\\S+),(\\S+) \"(.*)\" (.*) ([0-9.]+)pt( bold)?( italic)?( underline)?( #[0-9a-f]{6})?$"));
  static const QRegularExpression lineLine(QStringLiteral("^(?:line|dashedLine) (\\S+),(\\S+)-(\\S+),(\\S+) "));
  static const QRegularExpression boxLine(QStringLiteral("^box (\\S+),(\\S+) (\\S+)x(\\S+) "));
  static const QRegularExpression unitsLine(QStringLiteral("^units (\\S+)x(\\S+)$"));
  static const QRegularExpression originLine(QStringLiteral("^origin (\\S+),(\\S+)$"));
  const bool portrait = printer.orientation == ui::Orientation::Portrait;
  const double paperW = portrait ? kA4ShortPt : kA4LongPt;
  const double paperH = portrait ? kA4LongPt : kA4ShortPt;

  QStringList problems;
  double unitsW = paperW, unitsH = paperH, left = 0, top = 0;
  for (std::size_t p = 0; p < printer.pages.size(); ++p) {
    const QStringList& page = printer.pages[p];
    std::vector<Rule> rules;
    for (const QString& l : page) {
      if (const auto m = lineLine.match(l); m.hasMatch()) {
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
        if (x1 == x2 && y1 != y2) rules.push_back({x1, std::min(y1, y2), std::max(y1, y2)});
      } else if (const auto b = boxLine.match(l); b.hasMatch()) {
        const double x = b.captured(1).toDouble(), y = b.captured(2).toDouble();
        const double w = b.captured(3).toDouble(), h = b.captured(4).toDouble();
        rules.push_back({x, std::min(y, y + h), std::max(y, y + h)});
        rules.push_back({x + w, std::min(y, y + h), std::max(y, y + h)});
      }
    }
    for (const QString& l : page) {
      if (const auto u = unitsLine.match(l); u.hasMatch()) {
        unitsW = u.captured(1).toDouble();
        unitsH = u.captured(2).toDouble();
        continue;
      }
      if (const auto o = originLine.match(l); o.hasMatch()) {
        left = o.captured(1).toDouble();
        top = o.captured(2).toDouble();
        continue;
      }
      const auto t = textLine.match(l);
      if (!t.hasMatch()) continue;
      ui::Font font;
      font.family = t.captured(4) == QLatin1String("default") ? QString() : t.captured(4);
      font.pointSize = t.captured(5).toDouble();
      font.bold = !t.captured(6).isEmpty();
      const QString text = t.captured(3);
      const QFontMetricsF fm(ui::printFont(font), const_cast<QPaintDevice*>(pointDevice()));
      const double x = t.captured(1).toDouble(), y = t.captured(2).toDouble();
      const double w = fm.horizontalAdvance(text) * unitsW / paperW;
      const double h = font.pointSize * std::abs(unitsH) / paperH;
      const double eps = 0.5;
      const QString where = QStringLiteral("page %1: \"%2\" at %3,%4 (%5 wide)")
                                .arg(p + 1)
                                .arg(text)
                                .arg(x)
                                .arg(y)
                                .arg(w, 0, 'f', 1);
      if (x < left - eps || x + w > left + unitsW + eps || (unitsH > 0 && (y < top - eps || y + h > top + unitsH + eps)))
        problems << where + QStringLiteral(" leaves the page");
      // The middle of the line, clear of the rules a row touches.
      const double bandTop = y + 0.2 * h, bandBottom = y + 0.8 * h;
      for (const Rule& r : rules)
        if (r.x > x + eps && r.x < x + w - eps && r.top < bandBottom && r.bottom > bandTop) {
          problems << where + QStringLiteral(" runs across the rule at x %1").arg(r.x);
          break;
        }
    }
  }
  return problems;
}

// The slip of a month whose pay reaches eight digits, its title and wage
// long ones.
pay::PaySlipSheet bigSlip(bool landscape) {
  pay::PaySlipSheet s;
  s.heading = landscape ? QStringLiteral("給料明細：  2007 年  12 月～ 2008 年  1 月分")
                        : QStringLiteral("社員コード; 123456   長谷川 美奈子 さんの給料明細：  2007 年  12 月～ 2008 年  1 月分");
  // The default band names (a band name of four characters fills its
  // caption cell on the second timecard form's slip, with "給与" after it).
  for (int k = 0; k < 5; ++k) s.bandNames[std::size_t(k)] = files::defaultBandName(k);
  for (int k = 0; k < 11; ++k) s.payItemNames[std::size_t(k)] = QStringLiteral("住宅手当");
  s.daysText = QStringLiteral("31日");
  s.wageText = QStringLiteral(" 月給 ¥12,345,678");
  for (int c = pay::SlipBandHours; c <= pay::SlipOvertimeHours; ++c)
    s.figures[std::size_t(c)] = QStringLiteral("312:45時間");
  for (int c = pay::SlipBandPay; c < pay::kSlipCells; ++c) s.figures[std::size_t(c)] = QStringLiteral("¥1,234,567");
  for (int c : {pay::SlipBaseWage, pay::SlipGrossPay, pay::SlipTaxable, pay::SlipNetPay})
    s.figures[std::size_t(c)] = QStringLiteral("¥12,345,678");
  s.figures[pay::SlipDeductionTotal] = QStringLiteral("-¥1,234,567");
  return s;
}

pay::TimecardPage bigCard() {
  pay::TimecardPage page;
  page.employeeNumber = QStringLiteral("123456");
  page.name = QStringLiteral("長谷川 美奈子");
  page.period = pay::printPeriodText(QDate(2007, 12, 21), QDate(2008, 1, 20));
  page.wageText = QStringLiteral(" 月給 ¥12,345,678");
  for (QDate d(2007, 12, 21); d <= QDate(2008, 1, 20); d = d.addDays(1))
    page.days.push_back({d, d.dayOfWeek() == 7, {23, 59, 12, 30, 13, 45, 47, 59}});
  return page;
}

pay::TimeRecordList bigTimeRecords() {
  pay::TimeRecordList list;
  list.deptName = QStringLiteral("駅前中央通り店");
  list.workYear = 2008;
  list.workMonth = 1;
  list.closingDay = 20;
  pay::TimeRecordEmployee e;
  e.nameText = QStringLiteral("123456 長谷川 美奈子");
  e.wageText = QStringLiteral(" 月給 ¥12,345,678");
  e.hasListRow = true;
  int column = 0;
  for (QDate d(2007, 12, 21); d <= QDate(2008, 1, 20); d = d.addDays(1))
    e.days.push_back({++column, d, {9, 0, 12, 0, 13, 0, 23, 59}, 600, 899, 359});
  e.breakTotal = 31 * 600;
  e.workTotal = 31 * 899;
  e.overtimeTotal = 31 * 359;
  list.employees.push_back(e);
  return list;
}

pay::DailyPayList bigDailyList() {
  pay::DailyPayList list;
  list.deptName = QStringLiteral("駅前中央通り店");
  list.day = QDate(2007, 12, 31);
  for (int k = 0; k < 5; ++k) list.bandNames[std::size_t(k)] = files::defaultBandName(k);
  for (int k = 0; k < 3; ++k) {
    pay::DailyRow row;
    row.code = QStringLiteral("123456");
    row.name = QStringLiteral("長谷川 美奈子");
    row.form = QStringLiteral("アルバイト");
    row.texts = {QStringLiteral("23:59"), QStringLiteral("12:05"), QStringLiteral("¥1,234,567")};
    row.figures.bands = {1439, 1439, 1439, 1439, 1439};
    row.figures.overtime = 1439;
    list.rows.push_back(row);
  }
  pay::DailyRow total;
  total.kind = pay::DailyRowKind::Total;
  total.texts = {QStringLiteral("71:57"), QStringLiteral("36:15"), QStringLiteral("¥12,345,678")};
  total.figures.bands = {4317, 4317, 4317, 4317, 4317};
  total.figures.overtime = 4317;
  list.rows.push_back(total);
  list.shownCount = 3;
  return list;
}

}  // namespace

class TestPrintFit : public QObject {
  Q_OBJECT

 private slots:
  void textsStayOnThePageAndInsideTheirColumns_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<DrawPrint>("draw");
    using Draw = DrawPrint;
    const auto portraitSlip = [](pay::PaySlipStyle style) {
      return Draw([style](ui::PrintSurface& s) {
        ui::PageArea area(s, 70, 0, 1070, 2000);
        pay::drawPaySlipSheet(area, bigSlip(false), style);
      });
    };
    const auto combined = [](pay::PaySlipStyle style) {
      return Draw([style](ui::PrintSurface& s) {
        pay::PaySlipSheet slip = bigSlip(true);
        // The second form's landscape slip gives a band's pay 115 units at 12
        // units a character (and so the holiday premium): six-digit amounts.
        if (style == pay::PaySlipStyle::SecondTimecardCombined)
          for (int c = pay::SlipBandPay; c <= pay::SlipPremiumPay; ++c) slip.figures[std::size_t(c)] = QStringLiteral("¥987,654");
        pay::drawCombinedPage(s, bigCard(), slip, style);
      });
    };
    const int portrait = int(ui::Orientation::Portrait), landscape = int(ui::Orientation::Landscape);
    QTest::newRow("payroll list slip") << portrait << portraitSlip(pay::PaySlipStyle::PayrollList);
    QTest::newRow("timecard slip") << portrait << portraitSlip(pay::PaySlipStyle::Timecard);
    QTest::newRow("second timecard slip") << portrait << portraitSlip(pay::PaySlipStyle::SecondTimecard);
    QTest::newRow("combined page") << landscape << combined(pay::PaySlipStyle::Combined);
    QTest::newRow("second combined page") << landscape << combined(pay::PaySlipStyle::SecondTimecardCombined);
    QTest::newRow("timecard") << portrait << Draw([](ui::PrintSurface& s) { pay::drawTimecard(s, bigCard()); });
    QTest::newRow("daily pay list")
        << landscape << Draw([](ui::PrintSurface& s) { pay::drawDailyList(s, bigDailyList()); });
    QTest::newRow("time-record list")
        << portrait << Draw([](ui::PrintSurface& s) { pay::drawTimeRecordList(s, bigTimeRecords()); });
  }

  void textsStayOnThePageAndInsideTheirColumns() {
    QFETCH(int, orientation);
    QFETCH(DrawPrint, draw);
    ui::RecordingPrinter printer;
    auto surface = printer.begin(ui::Orientation(orientation), QStringLiteral("fit"));
    QVERIFY(surface);
    draw(*surface);
    surface.reset();
    QVERIFY(printer.end());
    const QStringList problems = misplacedTexts(printer);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // KOTORI_SHOTS names a folder for the same print on paper, to look at.
    const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
    if (!shots.isEmpty()) {
      QDir().mkpath(shots);
      auto paper = ui::QtPrinter::toPdf(shots + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) +
                                        QStringLiteral(".pdf"));
      auto page = paper->begin(ui::Orientation(orientation), QStringLiteral("fit"));
      QVERIFY(page);
      draw(*page);
      page.reset();
      QVERIFY(paper->end());
    }
  }

  void thePrintFaceIsMonospacedJapanese() {
    // A half-width character is half an em and a full-width one an em, as
    // the prints' column budgets assume.
    const QFontMetricsF fm(ui::printFont(ui::Font{{}, 10}), const_cast<QPaintDevice*>(pointDevice()));
    QVERIFY(qAbs(fm.horizontalAdvance(QStringLiteral("¥12,345,678")) - 55.0) < 0.2);
    QVERIFY(qAbs(fm.horizontalAdvance(QStringLiteral("合計金額")) - 40.0) < 0.2);
    QCOMPARE(QFontInfo(ui::printFont(ui::Font{{}, 10})).family(), QStringLiteral("Kotori Mono JP"));
  }
};

QTEST_MAIN(TestPrintFit)
#include "tst_printfit.moc"
