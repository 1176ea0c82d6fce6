// Prints whose texts stay where they belong: each print drawn on the
// recording printer for a shop whose amounts reach seven and eight digits,
// every text measured in the face the printer sets it in. No text leaves the
// page, and none runs across a column rule, a row rule or a frame (a
// right-aligned amount ends before its rule; a name on more lines keeps
// within its row).
#include "analysis/chartprints.h"
#include "books/cashbook.h"
#include "books/monthlyexpense.h"
#include "books/periodsummary.h"
#include "daily/reportprints.h"
#include "daily/salestotals.h"
#include "files/timebands.h"
#include "pay/annualprints.h"
#include "pay/dailypayprints.h"
#include "pay/payrollprints.h"
#include "pay/payslipsheet.h"
#include "pay/paytexts.h"
#include "pay/timecard2prints.h"
#include "pay/timecardprints.h"
#include "pay/timerecordlist.h"
#include "pay/worksummary.h"
#include "roster/datasheet.h"
#include "roster/rosterprint.h"
#include "shift/planmarks.h"
#include "shift/scheduleprints.h"
#include "shift/weekprints.h"
#include "transfer/transferprints.h"
#include "ui/pagearea.h"
#include "ui/printfit.h"
#include "ui/qt/qtprinter.h"
#include "ui/recordingprinter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <limits>

using namespace kotori;

using DrawPrint = std::function<void(ui::PrintSurface&)>;
// QTest::addColumn<DrawPrint> and QFETCH carry a row's value through Qt's meta-type system, which
// knows a std::function type only once it is declared here. The macro has to stand at global
// scope, outside the unnamed namespace that follows.
Q_DECLARE_METATYPE(DrawPrint)

namespace {

// Millimetres to inches to points: 210 mm gives about 595.28 points and 297 mm about 841.89.
// misplacedTexts() divides by these to turn points into page units.
constexpr double kA4ShortPt = 210.0 / 25.4 * 72.0;
constexpr double kA4LongPt = 297.0 / 25.4 * 72.0;

// Points on a device of 72 dots an inch: one pixel is one point.
const QPaintDevice* pointDevice() {
  // Built once and kept for the whole run, because the font metrics are handed a pointer to it. 72
  // / 0.0254 rounds to 2835 dots a metre, which is 72 dots an inch; on a screen's own resolution
  // the same point size would measure differently.
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(72 / 0.0254));
    i.setDotsPerMeterY(qRound(72 / 0.0254));
    return i;
  }();
  return &image;
}

// An upright rule at x. Here and in RuleAcross the ends are stored sorted, the smaller value
// first, so the overlap tests need no case for lines drawn backwards or for an upward axis.
struct Rule {
  double x, top, bottom;
};
// A rule across: at y from left to right.
struct RuleAcross {
  double y, left, right;
};

// The inked box of one text on its page.
struct Placed {
  // The finished wording of the text's page, content, place and size, kept so that a later
  // overprint message can name both texts.
  QString where;
  // Left and right leave out blanks at the ends. Top and bottom hold only the middle three fifths
  // of the line's height, so lines set close together do not count as overprinting.
  double left, right, top, bottom;
};

// Declared ahead because misplacedTexts() needs the list, while the names in it are defined
// further down.
const QStringList& neverCut();

// What is wrong on the pages of one recorded print.
QStringList misplacedTexts(const ui::RecordingPrinter& printer) {
  // The recorder's log is plain text, read back by these patterns. A line such as: text 10,20 "合計"
  // default 9pt bold, gives x 10, y 20, the text, the family, size 9 and a filled sixth group. The
  // text group is greedy, so a quotation mark inside the text does not end it early. A change in
  // the recorder's wording must be followed here, since a line that matches no pattern is passed
  // over.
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
  // Until a page sets its own units, one unit is one point and the origin is the paper's corner.
  // These stand outside the page loop, so units and origin set on one page stay in force on the
  // next unless it sets them again.
  double unitsW = paperW, unitsH = paperH, left = 0, top = 0;
  for (std::size_t p = 0; p < printer.pages.size(); ++p) {
    const QStringList& page = printer.pages[p];
    std::vector<Rule> rules;
    std::vector<RuleAcross> across;
    std::vector<Placed> placed;
    // A first pass collects the rules of the whole page, since a rule may be drawn after the text
    // it meets. Checking each text as it comes would miss those.
    for (const QString& l : page) {
      if (const auto m = lineLine.match(l); m.hasMatch()) {
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
        // Only exactly upright or level lines count. Slanted lines, such as those in a chart, and
        // lines of no length are left out.
        if (x1 == x2 && y1 != y2) rules.push_back({x1, std::min(y1, y2), std::max(y1, y2)});
        if (y1 == y2 && x1 != x2) across.push_back({y1, std::min(x1, x2), std::max(x1, x2)});
      } else if (const auto b = boxLine.match(l); b.hasMatch()) {
        const double x = b.captured(1).toDouble(), y = b.captured(2).toDouble();
        const double w = b.captured(3).toDouble(), h = b.captured(4).toDouble();
        // A box counts as its four edges. The height may be negative on an upward axis: y 100 with
        // height -20 becomes an edge from 80 to 100.
        rules.push_back({x, std::min(y, y + h), std::max(y, y + h)});
        rules.push_back({x + w, std::min(y, y + h), std::max(y, y + h)});
        across.push_back({y, std::min(x, x + w), std::max(x, x + w)});
        across.push_back({y + h, std::min(x, x + w), std::max(x, x + w)});
      }
    }
    for (const QString& l : page) {
      // The second pass follows the log in order, so units and origin apply to the texts recorded
      // after them.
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
      // The log writes "default" for a font without a family; turned back into an empty name,
      // printFont() is asked for the same face as in the print.
      font.family = t.captured(4) == QLatin1String("default") ? QString() : t.captured(4);
      font.pointSize = t.captured(5).toDouble();
      font.bold = !t.captured(6).isEmpty();
      const QString text = t.captured(3);
      // Measured 16 times the size, as a printer of 1152 dots an inch would
      // (a device of 72 rounds a size such as 7.5 pt to whole pixels).
      constexpr double kScale = 16;
      ui::Font large = font;
      large.pointSize *= kScale;
      // The cast only suits the constructor's parameter type: the metrics read the device's
      // resolution and draw nothing on it.
      const QFontMetricsF fm(ui::printFont(large), const_cast<QPaintDevice*>(pointDevice()));
      const double x = t.captured(1).toDouble(), y = t.captured(2).toDouble();
      // Blanks at the end print nothing.
      qsizetype inked = text.size();
      while (inked > 0 && text.at(inked - 1) == QLatin1Char(' ')) --inked;
      // The advance is divided by 16 to get points, then scaled to page units. On an upright page
      // 1000 units wide, 55 points become 55 × 1000 / 595.28, about 92.4 units. The width is
      // counted from x, leading blanks included, so x + w is where the ink ends. Only the ordinary
      // blank is trimmed; a full-width one counts as ink.
      const double w = fm.horizontalAdvance(text.left(inked)) / kScale * unitsW / paperW;
      // ... and so do blanks at the start: the ink begins after them.
      qsizetype lead = 0;
      while (lead < inked && text.at(lead) == QLatin1Char(' ')) ++lead;
      // For a text of blanks alone both counts stay 0, so the ink has no width and begins at x;
      // such a text is not kept for the overprint test.
      const double inkLeft = x + fm.horizontalAdvance(text.left(lead)) / kScale * unitsW / paperW;
      // The page height is negative when the axis runs upward, hence the absolute value. For
      // example, 12 points on an upright page of 4800 units are about 68.4 units.
      const double h = font.pointSize * std::abs(unitsH) / paperH;
      // Half a page unit of slack, so that rounding in the recorded numbers is not reported. It is
      // in units, not points, so on a page of coarse units it allows more on paper.
      const double eps = 0.5;
      const QString where = QStringLiteral("page %1: \"%2\" at %3,%4 (%5 pt, %6 wide)")
                                .arg(p + 1)
                                .arg(text)
                                .arg(x)
                                .arg(y)
                                .arg(font.pointSize)
                                .arg(w, 0, 'f', 1);
      // The left edge is tested at x itself, leading blanks included. The upper and lower edges
      // are tested only where y grows downward.
      if (x < left - eps || x + w > left + unitsW + eps || (unitsH > 0 && (y < top - eps || y + h > top + unitsH + eps)))
        problems << where + QStringLiteral(" leaves the page");
      // A text set smaller to fit stops at the size a person still reads;
      // only an amount, which is never cut, goes on below it.
      static const QRegularExpression digit(QStringLiteral("[0-9]"));
      // The tiny tolerance keeps a size computed as exactly the limit from failing on a
      // floating-point remainder. One half-width digit anywhere makes the text count as an amount
      // here.
      if (font.pointSize < ui::kSmallestPrintPoints - 1e-9 && !text.contains(digit))
        problems << where + QStringLiteral(" is set below %1 pt").arg(ui::kSmallestPrintPoints);
      // The middle of the line, clear of the rules a row touches.
      // (On an upward axis the text hangs below y, towards smaller values.)
      const double bandTop = unitsH > 0 ? y + 0.2 * h : y - 0.8 * h;
      // With a height of 10 at y 100 the band runs from 102 to 108 on a downward axis and from 92
      // to 98 on an upward one. Either way bandTop is the smaller number, which the comparisons
      // below rely on.
      const double bandBottom = unitsH > 0 ? y + 0.8 * h : y - 0.2 * h;
      // The rule must lie inside the ink by more than the slack on both sides, so an amount that
      // ends right at its rule passes. One crossing is enough for a text; the break keeps a text
      // over several columns from filling the list.
      for (const Rule& r : rules)
        if (r.x > inkLeft + eps && r.x < x + w - eps && r.top < bandBottom && r.bottom > bandTop) {
          problems << where + QStringLiteral(" runs across the rule at x %1").arg(r.x);
          break;
        }
      // A rule level with the top or bottom of the line is outside the band, so an underline or a
      // row's border is accepted; only a rule through the middle of the characters is reported.
      for (const RuleAcross& r : across)
        if (r.y > bandTop && r.y < bandBottom && r.left < x + w - eps && r.right > inkLeft + eps) {
          problems << where + QStringLiteral(" runs across the rule at y %1").arg(r.y);
          break;
        }
      if (inked > 0) placed.push_back({where, inkLeft, x + w, bandTop, bandBottom});
      // A name or an amount is never cut: only a plain text ends in "…".
      static const QRegularExpression cutFigure(QStringLiteral("[0-9¥,]…"));
      // What stands before the "…" is compared with the beginnings of the known names: "駅前中央…" is
      // reported because kStore40 starts that way. An empty remainder is left out, since every
      // string starts with the empty one. The second pattern catches figures such as "12,3…",
      // whose last kept character is a digit, a comma or a yen sign.
      if (const qsizetype cut = text.indexOf(QStringLiteral("…")); cut >= 0) {
        const QString kept = text.left(cut).trimmed();
        const bool name = std::any_of(neverCut().begin(), neverCut().end(),
                                      [&](const QString& n) { return !kept.isEmpty() && n.startsWith(kept); });
        if (name || text.contains(cutFigure)) problems << where + QStringLiteral(" is a name or an amount cut");
      }
    }
    // No text prints over another (the middles of their lines meet and their
    // inks overlap by more than a hair).
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        // Each pair is compared once, as j starts after i, and the problem is reported under the
        // text drawn first.
        const Placed& a = placed[i];
        const Placed& b = placed[j];
        // This number hides the list of level rules that has the same name in the enclosing loop.
        // A negative result means a gap between the two inks.
        const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
        const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        // The vertical test needs no slack of its own, because the bands already leave out a fifth
        // of the height at each end.
        if (across > 0.5 && down > 0) problems << a.where + QStringLiteral(" overprints ") + b.where;
      }
  }
  return problems;
}

// A name of twelve characters with its blank, the longest the roster takes.
const QString kLongName = QStringLiteral("長谷川部 アレクサンドラ");
// Staff names in katakana of 12 to 16 characters, as shops have them.
const QStringList kKatakanaNames{QStringLiteral("グエン・ティ・トゥ・ハン"), QStringLiteral("グエン・ティ・トゥ・リン"),
                                 QStringLiteral("マクシミリアンシュナイダーヴァ")};
// The name of row i of a list: the long names in turn.
QString rowName(int i) { return i % 4 == 0 ? kLongName : kKatakanaNames[(i % 4) - 1]; }

// The ordinary case beside kStore40: the sales totals and the detailed daily report are drawn once
// with each.
const QString kStore = QStringLiteral("駅前中央通り店");
// Names longer than their places on paper: a store of 16 characters and a
// person of 19.
const QString kLongStore = QStringLiteral("駅前中央通り商店街北口第二号店舗");
// A store name of 40 full-width characters, the longest a print may meet.
const QString kStore40 = QStringLiteral("駅前中央通り商店街北口第二号店舗").repeated(3).left(40);
const QString kLongPerson = QStringLiteral("長谷川部アレクサンドラ美奈子ジョセフィ");
// A supplier's name of 16 characters.
const QString kLongSupplier = QStringLiteral("株式会社駅前中央通り酒類食品販売");

// The slip of a month whose pay reaches eight digits, its title and wage
// long ones.
pay::PaySlipSheet bigSlip(bool landscape) {
  // The landscape heading leaves out the employee's code and name, because that slip is drawn
  // beside bigCard(), which holds both.
  pay::PaySlipSheet s;
  s.heading = landscape ? QStringLiteral("給料明細：  2007 年  12 月～ 2008 年  1 月分")
                        : QStringLiteral("社員コード; 123456   ") + kLongPerson +
                              QStringLiteral(" さんの給料明細：  2007 年  12 月～ 2008 年  1 月分");
  // The default band names (a band name of four characters fills its
  // caption cell on the second timecard form's slip, with "給与" after it).
  for (int k = 0; k < 5; ++k) s.bandNames[std::size_t(k)] = files::defaultBandName(k);
  for (int k = 0; k < 11; ++k) s.payItemNames[std::size_t(k)] = QStringLiteral("住宅手当");
  s.daysText = QStringLiteral("31日");
  s.wageText = QStringLiteral(" 月給 ¥12,345,678");
  for (int c = pay::SlipBandHours; c <= pay::SlipOvertimeHours; ++c)
    s.figures[std::size_t(c)] = QStringLiteral("312:45時間");
  // The order of these fills matters. Every money cell first gets a seven-digit amount, then the
  // four largest are overwritten with nine digits and the deduction total with a negative. Moved
  // below them, this loop would wipe out the widest cases.
  for (int c = pay::SlipBandPay; c < pay::kSlipCells; ++c) s.figures[std::size_t(c)] = QStringLiteral("¥1,234,567");
  for (int c : {pay::SlipBaseWage, pay::SlipGrossPay, pay::SlipTaxable, pay::SlipNetPay})
    s.figures[std::size_t(c)] = QStringLiteral("¥123,456,789");
  s.figures[pay::SlipDeductionTotal] = QStringLiteral("-¥1,234,567");
  return s;
}

pay::TimecardPage bigCard() {
  pay::TimecardPage page;
  page.employeeNumber = QStringLiteral("123456");
  page.name = kLongName;
  page.period = pay::printPeriodText(QDate(2007, 12, 21), QDate(2008, 1, 20));
  page.wageText = QStringLiteral(" 月給 ¥12,345,678");
  // From 21 December to 20 January is 31 days, the most a period from one closing day to the next
  // can have, and it crosses the year end. The eight numbers of a day are chosen for two digits
  // each, not to follow one another in time. Day 7 of the week is Sunday in Qt.
  for (QDate d(2007, 12, 21); d <= QDate(2008, 1, 20); d = d.addDays(1))
    page.days.push_back({d, d.dayOfWeek() == 7, {23, 59, 12, 30, 13, 45, 47, 59}, {}});
  return page;
}

// The second timecard form's pay of a month of long days: three-digit
// hours with the leading blank the form shows them with, eight-digit
// amounts, band names of three full-width characters.
pay::Timecard2SlipPage bigSecondFormSlip() {
  pay::Timecard2SlipPage p;
  p.employeeNumber = QStringLiteral("123456");
  p.name = kLongName;
  p.period = pay::printPeriodText(QDate(2007, 12, 21), QDate(2008, 1, 20));
  p.bandNames = {QStringLiteral("早朝帯"), QStringLiteral("午前帯"), QStringLiteral("日中帯"), QStringLiteral("夜間帯"),
                 QStringLiteral("深夜帯")};
  p.payItemNames = pay::defaultSlipItemNames();
  auto& f = p.figures;
  for (auto& h : f.bandHours) h = pay::blankHoursText(148 * 60 + 37);  // " 148:37"
  for (auto& a : f.bandAmounts) a = QStringLiteral("1234567");
  for (auto& o : f.outingHours) o = pay::blankHoursText(148 * 60 + 37);
  // Five bands of 148:37 add up to 743:05, just under the 744 hours that 31 days hold, so a real
  // month cannot give a longer text.
  f.workingHours = pay::blankHoursText(743 * 60 + 5);
  f.daysWorked = QStringLiteral("31");
  f.totalWage = QStringLiteral("12345678");
  f.wageUnit = QStringLiteral("円(月給)");
  // Starts at 1: entry 0 keeps its default value.
  for (std::size_t i = 1; i < f.totals.size(); ++i) f.totals[i] = QStringLiteral("12345678");
  for (auto& group : p.boxes)
    for (auto& b : group) b = QStringLiteral("1234567");
  return p;
}

// The timecard window's list of a month's stamps, for the longest store and
// employee names.
pay::TimeRecordPage bigTimeRecordPage() {
  pay::TimeRecordPage page;
  // The store name alone is 40 characters, and the month, the title and the period still follow it
  // on the same heading.
  page.title = kStore40 + QStringLiteral("  ：  2008 年  1 月度　タイムレコード一覧　対象期間") +
               pay::recordPeriodText(QDate(2007, 12, 21), QDate(2008, 1, 20));
  page.deptLine = QStringLiteral("店舗(部署)名: ") + kStore40;
  page.nameLine = QStringLiteral("氏名: 123456 ") + kLongPerson + QStringLiteral("      月給 ¥123,456,789");
  for (QDate d(2007, 12, 21); d <= QDate(2008, 1, 20); d = d.addDays(1))
    page.days.push_back({d, {23, 59, 12, 30, 13, 45, 47, 59}, 600, 899, {}});
  return page;
}

pay::TimeRecordList bigTimeRecords() {
  pay::TimeRecordList list;
  list.deptName = kStore40;
  list.workYear = 2008;
  list.workMonth = 1;
  list.closingDay = 20;
  pay::TimeRecordEmployee e;
  e.nameText = QStringLiteral("123456 ") + kLongName;
  e.wageText = QStringLiteral(" 月給 ¥12,345,678");
  e.hasListRow = true;
  int column = 0;
  // Columns count from 1, as the increment comes before the use. The first day gets column 1 and
  // the last one column 31.
  for (QDate d(2007, 12, 21); d <= QDate(2008, 1, 20); d = d.addDays(1))
    e.days.push_back({++column, d, {pay::Stamp{9, 0, {}}, pay::Stamp{12, 0, {}}, pay::Stamp{13, 0, {}}, pay::Stamp{23, 59, {}}}, 600, 899, 359});
  // The totals are the daily figures times the 31 days filled above: 600 gives 18600, 899 gives
  // 27869 and 359 gives 11129. A change of the period or of a daily figure has to be repeated here
  // to keep the sums true.
  e.breakTotal = 31 * 600;
  e.workTotal = 31 * 899;
  e.overtimeTotal = 31 * 359;
  list.employees.push_back(e);
  return list;
}

pay::DailyPayList bigDailyList() {
  pay::DailyPayList list;
  list.deptName = kStore40;
  list.day = QDate(2007, 12, 31);
  for (int k = 0; k < 5; ++k) list.bandNames[std::size_t(k)] = files::defaultBandName(k);
  for (int k = 0; k < 3; ++k) {
    pay::DailyRow row;
    row.code = QStringLiteral("123456");
    row.name = rowName(k);
    // One row of the three carries a missing stamp, so the list is also drawn with whatever mark
    // it sets for that.
    if (k == 1) row.missing.missing[3] = true;
    row.form = QStringLiteral("アルバイト");
    // A day's pay as the list shows it for each kind of wage.
    const QString pays[3] = {QStringLiteral("(日) 11000"), QStringLiteral("(月) 0"), QStringLiteral("1234567")};
    row.texts = {QStringLiteral("23:59"), QStringLiteral("12:05"), pays[k]};
    // 1439 minutes are 23:59, the longest time that fits in a day.
    row.figures.bands = {1439, 1439, 1439, 1439, 1439};
    row.figures.overtime = 1439;
    list.rows.push_back(row);
  }
  pay::DailyRow total;
  total.kind = pay::DailyRowKind::Total;
  // The total row agrees with the three rows above: three times 23:59 is 71:57, and three times
  // 12:05 is 36:15. In the same way the 4317 minutes below are three times 1439.
  total.texts = {QStringLiteral("71:57"), QStringLiteral("36:15"), QStringLiteral("¥12,345,678")};
  total.figures.bands = {4317, 4317, 4317, 4317, 4317};
  total.figures.overtime = 4317;
  list.rows.push_back(total);
  // Counts the employees only; the rows hold four entries because the total is one of them.
  list.shownCount = 3;
  return list;
}

// The names the prints meet, which they never cut.
const QStringList& neverCut() {
  // Built at the first call, when the constants it copies are already set. The check compares
  // beginnings, so each name must stand here in full for its shortened forms to be recognised. A
  // new fixture name has to be added here too, or a print that cuts it can pass unnoticed.
  static const QStringList names = QStringList{kLongName, kLongPerson, kLongStore, kStore40, kLongSupplier,
                                               QStringLiteral("駅前中央通り酒販株式会社"),
                                               QStringLiteral("みずほ銀行"), QStringLiteral("新宿西口支"),
                                               QStringLiteral("ﾊｾｶﾞﾜ ﾐﾅｺｻﾏ"), QStringLiteral("みどり信金 本町 7654321")} +
                                   kKatakanaNames;
  return names;
}
// The widest amounts the prints meet: eight digits and a negative seven.
const QString kBigPlain = QStringLiteral("12345678");
// The sign makes this as wide as the eight digits of kBigPlain. Both are written without commas or
// a yen sign because bigPayroll() reads them with toLongLong(), which gives 0 for a text it cannot
// parse.
const QString kBigNegativePlain = QStringLiteral("-1234567");

// A payroll list of three employees and its 合計 row, every amount eight
// digits (a deduction negative), times of a month of long days.
pay::PayrollTable bigPayroll() {
  pay::PayrollTable t;
  t.deptName = kStore40;
  t.workYear = 2008;
  t.workMonth = 1;
  t.closingDay = 20;
  for (int b = 0; b < 5; ++b) t.bandNames[std::size_t(b)] = files::defaultBandName(b);
  // Every figure eight digits, 控除額合計 a refund, times of long days.
  auto fill = [](pay::PayrollFigures& f, bool total) {
    // The amounts come from the same text constants that the table fixtures use, so all prints are
    // tried with the same widths.
    const std::int64_t big = kBigPlain.toLongLong();
    f.dependants = double(big);
    f.daysWorked = total ? 93 : 31;
    f.workSeconds = std::int64_t{743} * 3600 + 59 * 60;
    // A negative time, -12:30, so that the column is also measured with a sign in front.
    f.outingSeconds = -(12 * 3600 + 30 * 60);
    f.wageTotal = f.transport = f.allowanceTotal = f.grossPay = f.insuranceTotal = f.taxableAmount = big;
    f.allowances.fill(big);
    f.insurance.fill(big);
    f.deductions.fill(big);
    f.incomeTax = f.netPay = big;
    f.deductionTotal = kBigNegativePlain.toLongLong();
    // An employee's band is 743:59. Three of them make 2231:57, and the total row uses 2231 full
    // hours, which tries the column with four digits of hours.
    const std::int64_t band = total ? std::int64_t{2231} * 3600 : std::int64_t{743} * 3600 + 59 * 60;
    f.bandSeconds.fill(band);
    f.overtimeSeconds = band;
  };
  for (int i = 0; i < 3; ++i) {
    // emplace_back() returns a reference into the vector, and the next emplace_back() may move the
    // rows. It is therefore used only within this turn of the loop, and the total row takes its
    // own reference after the last one.
    pay::PayrollRow& row = t.rows.emplace_back();
    fill(row.figures, false);
    row.name = rowName(i);
    // The second employee has one day listed as an exception, so the list is drawn both with and
    // without one.
    if (i == 1) row.exceptions.push_back({QDate(2008, 1, 5), {}});
    row.form = QStringLiteral("アルバイト");
    row.number = QStringLiteral("123456");
    // The wage texts as the list writes them, for each kind of wage.
    const QString wages[3] = {QStringLiteral(" 月給 ¥12,345,678"), QStringLiteral(" 時給 ¥1,110"),
                              QStringLiteral(" 日給 ¥12,345")};
    row.wageSetting = wages[i];
    const files::PayKind kinds[3] = {files::PayKind::Monthly, files::PayKind::Hourly, files::PayKind::Daily};
    row.figures.payKind = kinds[i];
    if (i == 2) row.figures.wageTotal = 1234567;
  }
  // Three employees are listed; the total row added next is not counted.
  t.listedCount = 3;
  pay::PayrollRow& total = t.rows.emplace_back();
  total.kind = pay::PayrollRowKind::Total;
  total.persons = 3;
  fill(total.sums, true);
  return t;
}

transfer::TransferRunSummary bigTransferRun() {
  transfer::TransferRunSummary run;
  for (int i = 0; i < 3; ++i) {
    transfer::StatementRow r;
    r.bankName = QStringLiteral("みずほ銀行");
    r.bankCode = QStringLiteral("9999");
    r.branchName = QStringLiteral("新宿西口支");
    r.branchCode = QStringLiteral("999");
    r.accountType = QStringLiteral("普通");
    r.accountNumber = QStringLiteral("1234567");
    r.holder = QStringLiteral("ﾊｾｶﾞﾜ ﾐﾅｺｻﾏ");
    r.netPay = QStringLiteral("12345678");
    r.fee = QStringLiteral("880");
    // The net pay less the fee: 12345678 - 880 = 12344798. The text is written by hand, so it has
    // to change together with the two above it.
    r.amount = QStringLiteral("12344798");
    run.rows.push_back(r);
  }
  run.transferCount = 3;
  // Three rows of 12345678 make 37037034, the fees make 2640, and the transfer total comes to
  // 37034394. The factor 3 repeats the number of turns in the loop above.
  run.netPayTotal = 3 * 12345678LL;
  run.feeTotal = 3 * 880;
  run.transferTotal = run.netPayTotal - run.feeTotal;
  run.date = {2008, 12, 25};
  return run;
}

pay::AnnualTable bigAnnualList() {
  pay::AnnualTable t;
  t.deptName = kStore40;
  t.year = 2008;
  // Three named rows of eight-digit amounts, then a fourth without a name whose amounts have nine
  // digits.
  for (int i = 0; i < 4; ++i) {
    auto& row = t.rows.emplace_back();
    for (std::size_t c = 1; c < row.size(); ++c) row[c] = i < 3 ? kBigPlain : QStringLiteral("123456789");
    row[0] = i < 3 ? rowName(i) : QString();
    // Columns 5, 6 and 25 are overwritten after the general fill: two texts of hours, one of them
    // negative, and one negative amount.
    row[5] = QStringLiteral("8927:59");
    row[6] = QStringLiteral("-12:30");
    row[25] = kBigNegativePlain;
  }
  return t;
}

pay::AnnualEmployeeTable bigAnnualEmployee() {
  pay::AnnualEmployeeTable t;
  t.deptName = kStore40;
  t.employeeName = kLongName;
  t.year = 2008;
  for (std::size_t m = 0; m < t.rows.size(); ++m) {
    auto& row = t.rows[m];
    // The last row is the total and gets nine digits. Columns 1 to 3 are filled here as well, then
    // replaced by the short texts below on every row.
    for (std::size_t c = 1; c < row.size(); ++c) row[c] = m + 1 < t.rows.size() ? kBigPlain : QStringLiteral("123456789");
    row[0] = m + 1 < t.rows.size() ? QStringLiteral(" 2008年 12月") : QStringLiteral("合計");
    row[1] = QStringLiteral("確定給料");
    row[2] = QStringLiteral("7");
    row[3] = QStringLiteral("甲");
  }
  return t;
}

daily::SalesTotals bigSalesTotals() {
  // Built from an empty month, so that the tables have their real numbers of rows and columns and
  // their headings. The loops then overwrite only the cells of figures, which is why they start
  // past the first row and the label columns.
  daily::SalesTotals t = daily::buildSalesTotals(2007, 12, files::DailyReportMonth{}, {});
  for (std::size_t d = 1; d < t.dayRows.size(); ++d)
    for (std::size_t c = 2; c < t.dayRows[d].size(); ++c) t.dayRows[d][c] = c == 3 ? kBigNegativePlain : QStringLiteral("1234567");
  // 38271577 is 31 times 1234567, the sum of a December in which each day has the amount used
  // above.
  for (std::size_t r = 1; r < t.summary.size(); ++r)
    for (std::size_t c = 1; c < t.summary[r].size(); ++c) t.summary[r][c] = QStringLiteral("38271577");
  return t;
}

books::CashBookScan bigCashBook() {
  books::CashBookScan scan;
  scan.opening = 12345678;
  for (int i = 0; i < 4; ++i) {
    books::CashBookRow r;
    // Rows 0 and 2 are receipts, rows 1 and 3 payments, which is why each total below is two times
    // the amount.
    r.receipt = i % 2 == 0;
    r.month = 12;
    r.day = 31;
    r.amount = 12345678;
    r.balance = i % 2 ? -1234567 : 12345678;
    r.cells[books::CashColDate] = books::cashBookDate(12, 31);
    // All four amount cells are filled on each row, whether it is a receipt or a payment, so that
    // no column escapes measuring.
    for (int c : {books::CashColReceipt, books::CashColReceiptsToDate, books::CashColPayment,
                  books::CashColPaymentsToDate})
      r.cells[std::size_t(c)] = QStringLiteral("¥12,345,678");
    r.cells[books::CashColBalance] = QStringLiteral("-¥1,234,567");
    r.cells[books::CashColCounterpart] = QStringLiteral("みどり信金 本町 7654321");
    r.cells[books::CashColTitle] = QStringLiteral("水道光熱費・通信費");
    r.cells[books::CashColSubAccount] = QStringLiteral("水道光熱費・通信費");
    r.cells[books::CashColMemo] = QStringLiteral("十二月分の電気代金、駅前中央通り店");
    scan.rows.push_back(r);
  }
  scan.receipts = scan.payments = 2 * 12345678LL;
  return scan;
}

books::SummaryResult bigSummary() {
  books::SummaryResult r;
  r.period = {{2007, 12, 21}, {2008, 1, 20}};
  for (int i = 0; i < 4; ++i) {
    books::SummaryRow row;
    row.date = {2007, 12, 31};
    // Odd rows hold negative amounts of eight digits and even rows positive ones of nine, which
    // come out equally wide once the sign is counted.
    row.net = i % 2 ? -12345678 : 123456789;
    row.netRunning = 123456789;
    row.tax = i % 2 ? -1234567 : 123456789;
    row.taxRunning = 123456789;
    row.amount = i % 2 ? -12345678 : 123456789;
    row.amountRunning = 123456789;
    row.from = i < 2 ? QStringLiteral("みどり信金 本町 7654321") : kStore40;
    // The last two rows join a store of 16 characters and a person of 19 into one name of 35,
    // beside a from-party of 40.
    row.to = i < 2 ? QStringLiteral("駅前中央通り酒販株式会社") : kLongStore + kLongPerson;
    r.rows.push_back(row);
  }
  r.netTotal = r.amountTotal = 987654321;
  r.taxTotal = 98765432;
  r.filters.fromText = kStore40;
  r.filters.toText = kLongStore + kLongPerson;
  return r;
}

daily::DayReportPage bigDayReport() {
  daily::DayReportPage p;
  p.store = kStore40;
  p.year = 2007;
  p.month = 12;
  p.day = 31;
  p.weather = QStringLiteral("暴風雨");
  p.staff = kLongPerson;
  for (double& v : p.record.values) v = 123456789;
  for (auto& n : p.record.morningCash) n = 9999;
  for (auto& n : p.record.afternoonCash) n = 9999;
  p.record.extraValues = {12345678, -1234567, 12345678};
  p.record.labourCost = 123456789;
  // The ids 1 and 2 given here are the ones the credit and petty entries below refer to.
  p.suppliers.suppliers = {{QStringLiteral("駅前中央通り酒販株式会社"), 1, 0}, {kLongSupplier, 2, 0}};
  for (int i = 0; i < 10; ++i) {
    // A float keeps about seven digits, so this value is really 123456792. The number of digits,
    // which is what counts on paper, stays the same.
    p.record.credit.push_back({i % 2 ? 2 : 1, 123456789.0f, 0});
    p.record.petty.push_back({1, -123456.0f, 1});
  }
  // The shares and totals are texts written at their widest; they are not computed from the record
  // and need not agree with it.
  p.morningTotal = p.afternoonTotal = QStringLiteral("¥123,456,789");
  p.countedTotal = QStringLiteral("123,456,789");
  p.startCash = QStringLiteral("1,234,567");
  p.cashSales = QStringLiteral("12,345,678");
  p.difference = QStringLiteral("-1,234,567");
  p.creditShare = p.pettyShare = QStringLiteral("-100.00");
  p.itemNames = {QStringLiteral("広告宣伝費用"), QStringLiteral("水道光熱費用"), QStringLiteral("修繕費用")};
  p.labourShare = QStringLiteral("100.00%");
  p.extraShares = {QStringLiteral("-100.00%"), QStringLiteral("100.00%"), QStringLiteral("100.00%")};
  for (int i = 0; i < 5; ++i)
    p.staffRows.push_back({i == 0 ? kLongPerson : rowName(i), QStringLiteral("¥12,345"), QStringLiteral("23:59"), QStringLiteral("12:30"),
                           QStringLiteral("¥123,456,789")});
  return p;
}

// An employee whose every text on the data sheet is longer than its place.
files::EmployeeRecord bigEmployee() {
  files::EmployeeRecord e;
  e.name = kLongPerson;
  e.text(files::EmployeeNumber) = QStringLiteral("12345678");
  // Form 1 is the one entry in the list of forms in bigSheetContext(), so the sheet can find its
  // long name. The two fixtures have to be changed together.
  e.choices[files::EmploymentFormId] = 1;
  e.choices[files::CommuteMode] = 0;
  e.homeAddress = {QStringLiteral("神奈川県"), QStringLiteral("足柄上郡中井町"), QStringLiteral("比奈窪字中村下")};
  e.emergencyAddress = e.homeAddress;
  // A run of one full-width character gives a length that is easy to count and has no blank at
  // which a line could break.
  e.text(files::AddressRest) = QString(46, QChar(u'番'));
  e.text(files::EmergencyAddressRest) = QString(50, QChar(u'丁'));
  e.text(files::EmergencyMemo) = QString(27, QChar(u'母'));
  e.text(files::Phone) = QStringLiteral("0465-12-345678");
  e.text(files::MobilePhone) = QStringLiteral("090-1234-567890");
  e.text(files::EmergencyPhone) = QStringLiteral("090-1234-567890");
  e.text(files::NearestStation) = QString(30, QChar(u'駅'));
  e.text(files::CommuteRoute) = QString(50, QChar(u'線'));
  e.text(files::CommuteHours) = QStringLiteral("12");
  e.text(files::CommuteMinutes) = QStringLiteral("59");
  e.params[files::PayType] = 1;
  e.text(files::MonthlyWage) = QStringLiteral("12345678");
  // Kind 7 on every weekday goes with workKindNames[7] in bigSheetContext(), the one kind that is
  // given a long name there.
  e.weekdayKinds.fill(7);
  for (QString& a : e.allowances) a = QStringLiteral("12345678");
  for (QString& d : e.deductions) d = QStringLiteral("12345678");
  e.insuranceAmounts.fill(12345678);
  e.dependants = 12;
  e.text(files::BankCode) = QStringLiteral("9999");
  e.text(files::BranchCode) = QStringLiteral("999");
  e.accountTypeText = QStringLiteral("普通");
  e.text(files::AccountNumber) = QStringLiteral("1234567");
  e.text(files::AccountHolder) = QStringLiteral("ﾊｾｶﾞﾍﾞ ｱﾚｸｻﾝﾄﾞﾗﾐﾅｺｼﾞｮｾﾌｨｰﾇｻﾏ");
  e.memos[files::Remarks] = QString(250, QChar(u'記'));
  return e;
}

roster::SheetContext bigSheetContext() {
  roster::SheetContext ctx;
  ctx.deptName = kLongStore;
  for (QString& name : ctx.payItemNames) name = QStringLiteral("資格手当（調理師免許）");
  ctx.workKindNames[7] = QStringLiteral("早番（厨房・仕込み）");
  ctx.forms.forms = {{1, QStringLiteral("アルバイト（学生・深夜）"), QStringLiteral("ア")}};
  ctx.today = QDate(2008, 1, 20);
  return ctx;
}

std::vector<files::DailySlip> bigSlips() {
  // Parties of 99 in each kind, seated from 0:00 to 23:59, settling seven digits.
  std::vector<files::DailySlip> slips(3);
  // Taken by reference, so that the values are written into the slips and not into copies.
  for (auto& s : slips) {
    using namespace files;
    for (int k : {SlipMen, SlipWomen, SlipBoys, SlipGirls}) s.values[std::size_t(k)] = 99;
    s.values[SlipEntryHour] = 0;
    s.values[SlipEntryMinute] = 0;
    s.values[SlipExitHour] = 23;
    s.values[SlipExitMinute] = 59;
    s.values[SlipSettled] = 1234567;
    s.values[SlipPaymentKind] = 1;
  }
  return slips;
}

analysis::ChartHeading bigHeading(bool traffic) {
  analysis::ChartHeading h;
  h.title = traffic ? QStringLiteral("集客状況レポート") : QStringLiteral("売れ筋メニューレポート");
  h.itemLabel = QStringLiteral("【特製ビーフカレー大盛り】");
  h.periodLine = QStringLiteral("【売れ筋メニュー 2007年 12月 21日～ 2008年 1月 20日 ");
  // The opening bracket stands in this text and the closing one at the end of the conditions, so
  // the two are halves of one line and neither is complete alone.
  const QString conditions = QStringLiteral(
      " 曜日:全て  時間帯:全て  客層:詳細設定  男性: 2人以上  女性: 0人ピタ  男児: 0人ピタ  女児: 0人ピタ  分類:全て】");
  h.barPrintConditions = h.chartPrintConditions = h.tablePrintConditions = conditions;
  return h;
}

analysis::ChartItems bigItems(bool traffic) {
  analysis::ChartItems items;
  items.traffic = traffic;
  // One item for each hour of the day, or twelve dishes.
  for (int i = 0; i < (traffic ? 24 : 12); ++i) {
    items.labels.push_back(traffic ? QStringLiteral("%1時").arg(i) : QStringLiteral("特製ビーフカレー大盛り%1").arg(i));
    // The values fall from 12345678 to half, a third and so on, which gives bars and slices from
    // large to small. Item 3 is negative, so a chart also has to place a label for a value below
    // zero.
    items.values.push_back(i == 3 ? -300 : 12345678.0 / (i + 1));
  }
  return items;
}

analysis::ChartLine bigLine() {
  analysis::ChartLine line;
  // 45 points crowd the axis. The months run through 1 to 12 again and again, and the values
  // repeat every seven points, apart from the single negative one at index 3.
  for (int i = 0; i < 45; ++i) {
    line.labels.push_back(QStringLiteral("2008年%1月").arg(i % 12 + 1));
    line.values.push_back(i == 3 ? -1234567 : 12345678.0 / (i % 7 + 1));
  }
  return line;
}

analysis::PrintedTable bigRankTable() {
  analysis::PrintedTable t;
  for (int i = 1; i <= 12; ++i)
    t.rows.push_back({QString::number(i), QStringLiteral("特製ビーフカレー大盛り%1").arg(i), QStringLiteral("12,345,678")});
  return t;
}

// A schedule of a closing-day period across the year end: twelve employees
// with long names, every day planned with one of three kinds.
struct BigSchedule {
  // Members are destroyed in reverse order, so the temporary folder, declared first, outlives
  // everything loaded from it. The prints use the object while drawing, so it must live until they
  // return.
  QTemporaryDir base;
  shift::Schedule schedule;
  shift::ScheduleCounts counts;
  shift::ScheduleEstimate estimate;
  files::EmploymentFormList forms;

  BigSchedule() {
    const files::DataFolder folder(base.path());
    QDir().mkpath(folder.deptFolder(kStore40));
    files::WorkKindList kinds;
    // Four pairs of hour and minute for each kind: 9:00 to 17:00, 13:00 to 22:00, and the split
    // 9:00 to 12:00 with 13:00 to 23:59. The kinds without a break leave the two middle pairs at
    // zero.
    const std::array<std::array<std::int16_t, 8>, 3> times{{{9, 0, 0, 0, 0, 0, 17, 0},
                                                            {13, 0, 0, 0, 0, 0, 22, 0},
                                                            {9, 0, 12, 0, 13, 0, 23, 59}}};
    const QString names[3] = {QStringLiteral("早番勤務"), QStringLiteral("遅番勤務"), QStringLiteral("分割勤務")};
    for (int k = 0; k < 3; ++k) {
      files::WorkKind kind;
      // The ids run from 11 to 13, while putKind() below is given the numbers 0 to 2, a kind's
      // position in this list. The gap between the two ranges makes a mix-up of id and position
      // visible.
      kind.id = 11 + k;
      kind.name = names[k];
      kind.abbrev = names[k].left(1);
      for (int i = 0; i < 8; ++i) kind.times[std::size_t(i)] = times[std::size_t(k)][std::size_t(i)];
      kinds.kinds.push_back(kind);
    }
    files::EmployeeTable roster;
    for (int i = 1; i <= 12; ++i) {
      files::EmployeeRecord e;
      e.id = i;
      e.name = rowName(i);
      roster.employees.push_back(e);
    }
    // No attendance file has been written to the folder at this point, so the plans come from the
    // loop below.
    schedule = shift::Schedule::load(folder, kStore40, 2008, 1, 20, roster, kinds);
    const int days = int(schedule.period().days.size());
    for (int row = 1; row <= 12; ++row)
      for (int column = 1; column <= days; ++column) schedule.putKind(row, column, (row + column) % 3);
    // Counts and estimate come last because they are worked out from the plans; computed before
    // the loop they would describe a schedule not yet filled.
    counts.recountAll(schedule.period(), schedule.kindIndex());
    estimate.recomputeAll(schedule, {});
  }
};

// A week of January 2008 in which twelve employees with long names work
// every day: half of them 10:00 to 19:00, half a split shift 10～14 17～22
// whose first hour is the week's first marked hour.
struct BigWeek {
  QTemporaryDir base;
  shift::WeekSchedule week;

  BigWeek() {
    const files::DataFolder folder(base.path());
    QDir().mkpath(folder.deptFolder(kStore40));
    files::EmployeeTable roster;
    files::AttendanceMonth month;
    for (int i = 1; i <= 12; ++i) {
      files::EmployeeRecord e;
      e.id = i;
      e.name = rowName(i);
      roster.employees.push_back(e);
      files::AttendanceRow row;
      row.employeeId = std::int16_t(i);
      // 6 to 12 January 2008, Sunday to Saturday. The week lies within one month, so a single
      // attendance file covers it.
      for (int d = 6; d <= 12; ++d)
        shift::putPlan(row.day(d), i % 2 ? shift::DayPlan{10, 0, 0, 0, 0, 0, 19, 0}
                                         : shift::DayPlan{10, 0, 14, 0, 17, 0, 22, 0});
      month.rows.push_back(row);
    }
    // The plans reach the week through this file, so it has to be written before load() is called,
    // and for the same store, year and month.
    files::writeAttendanceMonth(files::attendancePath(folder, kStore40, 2008, 1), month);
    week = shift::WeekSchedule::load(folder, kStore40, QDate(2008, 1, 6), roster);
  }
};

// Roster rows with every column at its longest.
std::vector<roster::RosterRow> bigRoster() {
  std::vector<roster::RosterRow> rows;
  for (int i = 0; i < 3; ++i)
    rows.push_back({kLongName, QStringLiteral("123456"), QStringLiteral("アルバイト"), QStringLiteral("03-1234-5678"),
                    QStringLiteral("090-1234-5678"), QStringLiteral("東京都新宿区西新宿二丁目８番１号 駅前中央通りビル"),
                    QStringLiteral("昭和 45年 3月 12日"), QStringLiteral("月給12345678円"),
                    QStringLiteral("みずほ銀行 新宿西口支店 普通 1234567"), QString()});
  return rows;
}

}  // namespace

// The first test takes its rows from the _data function: each names a print, its orientation and a
// function that draws it with the widest fixture data. The test runs that function on a
// RecordingPrinter and passes the log to misplacedTexts(), so a new print is covered by adding one
// row. The other tests look at the parts the prints rest on: cutting and tails, lines for names
// and amounts over generated input, and the widths of the print face.
class TestPrintFit : public QObject {
  Q_OBJECT

 private slots:
  void textsStayOnThePageAndInsideTheirColumns_data() {
    // The orientation travels as an int, which Qt's meta-type system already knows, and is cast
    // back in the test. Column names and types must match the QFETCH lines there.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<DrawPrint>("draw");
    using Draw = DrawPrint;
    // Returns a function that draws one style of slip. The style is captured by value, because the
    // function runs long after this data function has returned.
    const auto portraitSlip = [](pay::PaySlipStyle style) {
      return Draw([style](ui::PrintSurface& s) {
        ui::PageArea area(s, 70, 0, 1070, 2000);
        pay::drawPaySlipSheet(area, bigSlip(false), style);
      });
    };
    const auto combined = [](pay::PaySlipStyle style) {
      return Draw([style](ui::PrintSurface& s) { pay::drawCombinedPage(s, bigCard(), bigSlip(true), style); });
    };
    const int portrait = int(ui::Orientation::Portrait), landscape = int(ui::Orientation::Landscape);
    QTest::newRow("payroll list slip") << portrait << portraitSlip(pay::PaySlipStyle::PayrollList);
    QTest::newRow("timecard slip") << portrait << portraitSlip(pay::PaySlipStyle::Timecard);
    QTest::newRow("second timecard slip") << portrait << portraitSlip(pay::PaySlipStyle::SecondTimecard);
    // On the combined pages the slip shares the sheet with the timecard, so bigSlip(true) supplies
    // the shorter landscape heading.
    QTest::newRow("combined page") << landscape << combined(pay::PaySlipStyle::Combined);
    QTest::newRow("second combined page") << landscape << combined(pay::PaySlipStyle::SecondTimecardCombined);
    QTest::newRow("second form slip") << portrait << Draw([](ui::PrintSurface& s) {
      pay::drawTimecard2Slip(s, bigSecondFormSlip());
    });
    QTest::newRow("second form both") << landscape << Draw([](ui::PrintSurface& s) {
      pay::drawTimecard2Both(s, bigCard(), bigSecondFormSlip());
    });
    QTest::newRow("timecard") << portrait << Draw([](ui::PrintSurface& s) { pay::drawTimecard(s, bigCard()); });
    QTest::newRow("time records")
        << portrait << Draw([](ui::PrintSurface& s) { pay::drawTimeRecord(s, bigTimeRecordPage()); });
    QTest::newRow("daily pay list")
        << landscape << Draw([](ui::PrintSurface& s) { pay::drawDailyList(s, bigDailyList()); });
    QTest::newRow("time-record list")
        << portrait << Draw([](ui::PrintSurface& s) { pay::drawTimeRecordList(s, bigTimeRecords()); });
    QTest::newRow("salary list")
        << landscape << Draw([](ui::PrintSurface& s) { pay::drawSalaryList(s, bigPayroll()); });
    QTest::newRow("payroll list slips")
        << portrait << Draw([](ui::PrintSurface& s) { pay::drawPayslips(s, bigPayroll()); });
    QTest::newRow("work summary")
        << landscape << Draw([](ui::PrintSurface& s) { pay::drawWorkSummary(s, bigPayroll()); });
    QTest::newRow("transfer statement") << portrait << Draw([](ui::PrintSurface& s) {
      transfer::printTransferStatement(s, bigTransferRun(), 2008, 12);
    });
    QTest::newRow("transfer cover sheet") << portrait << Draw([](ui::PrintSurface& s) {
      // Only the name is set; the cover sheet's other department fields keep their defaults.
      files::DeptRecord dept;
      dept.name = kStore40;
      transfer::printCoverSheet(s, dept, bigTransferRun(), 2008, 12);
    });
    QTest::newRow("annual list")
        << landscape << Draw([](ui::PrintSurface& s) { pay::drawAnnualList(s, bigAnnualList()); });
    QTest::newRow("annual employee")
        << landscape << Draw([](ui::PrintSurface& s) { pay::drawAnnualEmployee(s, bigAnnualEmployee()); });
    QTest::newRow("sales totals")
        << landscape << Draw([](ui::PrintSurface& s) { daily::drawSalesTotals(s, bigSalesTotals(), kStore); });
    QTest::newRow("cash book") << landscape << Draw([](ui::PrintSurface& s) {
      books::CashBookPrintTitle title{2007, 12, QStringLiteral("全て"), QStringLiteral("店全て"), QString(), QString()};
      books::drawCashBook(s, title, bigCashBook());
    });
    QTest::newRow("period summary")
        << landscape << Draw([](ui::PrintSurface& s) { books::drawSummaryPages(s, bigSummary()); });
    QTest::newRow("monthly summary") << landscape << Draw([](ui::PrintSurface& s) {
      books::MonthlyExpense m;
      m.year = 2008;
      m.month = 1;
      m.closingDay = 20;
      m.summary = bigSummary();
      books::drawMonthlyPages(s, m);
    });
    QTest::newRow("daily report")
        << portrait << Draw([](ui::PrintSurface& s) { daily::drawDayReport(s, bigDayReport()); });
    // The flag picks 24 hours or 12 dishes as well as the heading, and the row's name is put
    // together from the kind, such as "menu bar chart".
    for (const bool traffic : {false, true}) {
      const char* kind = traffic ? "traffic" : "menu";
      QTest::addRow("%s bar chart", kind) << portrait << Draw([traffic](ui::PrintSurface& s) {
        analysis::drawBarChartPrint(s, bigItems(traffic), bigHeading(traffic));
      });
      QTest::addRow("%s pie chart", kind) << portrait << Draw([traffic](ui::PrintSurface& s) {
        analysis::drawPieChartPrint(s, bigItems(traffic), bigHeading(traffic));
      });
    }
    QTest::newRow("line chart") << landscape << Draw([](ui::PrintSurface& s) {
      analysis::drawLineChartPrint(s, bigLine(), bigHeading(false));
    });
    QTest::newRow("rank table") << portrait << Draw([](ui::PrintSurface& s) {
      analysis::drawRankTablePrint(s, bigRankTable(), bigHeading(false));
    });
    using shift::PrintChoice;
    // The first entry uses the default choice; the others print the chart alone with different
    // switches. The captured copy is needed because the array is gone when the row runs.
    const struct {
      const char* name;
      PrintChoice choice;
    } charts[] = {{"schedule chart", {}},
                  {"schedule chart with times", {shift::PrintMethod::ChartOnly, true, true, false}},
                  {"schedule chart second half", {shift::PrintMethod::ChartOnly, false, true, true}}};
    for (const auto& c : charts)
      QTest::newRow(c.name) << landscape << Draw([choice = c.choice](ui::PrintSurface& s) {
        // Built inside the function, so its folder exists only while this row draws. Each call
        // also starts from fresh data, which matters because the test calls the function a second
        // time when it writes a PDF.
        BigSchedule b;
        shift::drawScheduleChart(s, b.schedule, choice);
      });
    QTest::newRow("hourly table") << landscape << Draw([](ui::PrintSurface& s) {
      BigSchedule b;
      shift::drawHourlyTable(s, b.schedule, b.counts);
    });
    QTest::newRow("per-employee table") << landscape << Draw([](ui::PrintSurface& s) {
      BigSchedule b;
      shift::drawPerEmployeeTable(s, b.schedule, b.counts, b.forms);
    });
    QTest::newRow("daily table") << landscape << Draw([](ui::PrintSurface& s) {
      BigSchedule b;
      shift::drawDailyTable(s, b.schedule, b.counts);
    });
    QTest::newRow("estimate table") << landscape << Draw([](ui::PrintSurface& s) {
      BigSchedule b;
      shift::drawEstimateTable(s, b.schedule, b.estimate);
    });
    QTest::newRow("dense chart with table") << landscape << Draw([](ui::PrintSurface& s) {
      BigSchedule b;
      shift::drawDenseChartWithTable(s, b.schedule, b.counts);
    });
    QTest::newRow("week by date") << portrait << Draw([](ui::PrintSurface& s) {
      BigWeek b;
      shift::drawWeekByDate(s, b.week, kStore40);
    });
    QTest::newRow("week list") << landscape << Draw([](ui::PrintSurface& s) {
      BigWeek b;
      shift::drawWeekList(s, b.week);
    });
    QTest::newRow("roster with every column") << landscape << Draw([](ui::PrintSurface& s) {
      roster::RosterColumnChoice all;
      all.fill(true);
      roster::drawRoster(s, kStore40, bigRoster(), all);
    });
    QTest::newRow("data sheet") << portrait << Draw([](ui::PrintSurface& s) {
      // The units are set here before the sheet is drawn, and this call is what puts the sheet's
      // scale into the log for misplacedTexts().
      s.setPageUnits(roster::kSheetWidth, roster::kSheetHeight);
      roster::drawEmployeeSheet(s, bigEmployee(), bigSheetContext());
    });
    QTest::newRow("detailed daily report") << portrait << Draw([](ui::PrintSurface& s) {
      daily::drawSlipDetails(s, kStore, 2007, 12, 31, bigSlips());
    });
    // A store name of 40 characters: the heading keeps its date, title and
    // page number on the page, the name set smaller and then cut.
    QTest::newRow("detailed daily report, store of 40") << portrait << Draw([](ui::PrintSurface& s) {
      daily::drawSlipDetails(s, kStore40, 2007, 12, 31, bigSlips());
    });
    // The largest figures the files hold: every amount set smaller within
    // its column's rules.
    QTest::newRow("daily report, largest figures") << portrait << Draw([](ui::PrintSurface& s) {
      daily::DayReportPage p = bigDayReport();
      // Twelve digits in each value, and the largest 32-bit number for each count of notes and
      // coins. The totals below show the digits of 2147483647 × 10000, which is
      // 21,474,836,470,000.
      for (double& v : p.record.values) v = 999999999999;
      for (auto& n : p.record.morningCash) n = std::numeric_limits<std::int32_t>::max();
      for (auto& n : p.record.afternoonCash) n = std::numeric_limits<std::int32_t>::max();
      p.morningTotal = p.afternoonTotal = p.countedTotal = QStringLiteral("¥-21,474,836,470,000");
      p.startCash = p.cashSales = p.difference = QStringLiteral("-21,474,836,470,000");
      daily::drawDayReport(s, p);
    });
    QTest::newRow("detailed daily report, largest figures") << portrait << Draw([](ui::PrintSurface& s) {
      std::vector<files::DailySlip> slips = bigSlips();
      for (auto& slip : slips) {
        for (int k : {files::SlipMen, files::SlipWomen, files::SlipBoys, files::SlipGirls})
          slip.values[std::size_t(k)] = 9999999;
        // Not a time of day: the value is there for the width it takes when printed, sign
        // included.
        slip.values[files::SlipEntryHour] = -9999999;
        slip.values[files::SlipSettled] = -999999999;
      }
      daily::drawSlipDetails(s, kStore, 2007, 12, 31, slips);
    });
    QTest::newRow("sales totals, store of 40")
        << landscape << Draw([](ui::PrintSurface& s) { daily::drawSalesTotals(s, bigSalesTotals(), kStore40); });
  }

  void textsStayOnThePageAndInsideTheirColumns() {
    QFETCH(int, orientation);
    QFETCH(DrawPrint, draw);
    ui::RecordingPrinter printer;
    auto surface = printer.begin(ui::Orientation(orientation), QStringLiteral("fit"));
    QVERIFY(surface);
    draw(*surface);
    // The surface is given up before the printer is asked to end the job; the PDF below keeps the
    // same order.
    surface.reset();
    QVERIFY(printer.end());
    const QStringList problems = misplacedTexts(printer);
    // Each one on its own line: the test's message would cut a long list.
    for (const QString& problem : problems) qWarning().noquote() << problem;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 texts misplaced").arg(problems.size())));

    // KOTORI_SHOTS names a folder for the same print on paper, to look at.
    const QString shots = qEnvironmentVariable("KOTORI_SHOTS");
    // A failed check above leaves the function, so a PDF is written only for a print without
    // problems. The file takes the row's name, for example "timecard.pdf".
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

  // A text is set smaller down to 6 points and no further; past that it is
  // cut with "…". A heading keeps the name in it and its tail (date, title,
  // page number) whole, on two lines of one size.
  void aTextTooLongAtTheSmallestSizeIsCut() {
    ui::RecordingPrinter printer;
    auto s = printer.begin(ui::Orientation::Portrait, QStringLiteral("fit"));
    QVERIFY(s);
    s->setPageUnits(1020, 4800);
    const ui::Font font{{}, 12};
    // 80 characters in 300 of 1020 units, which is about 175 points across. At 12 points some 14
    // full-width characters fit, at 6 points about 29, so this name has to be cut even at the
    // smallest size.
    const QString name = kStore40.repeated(2);
    const ui::FittedText fit = ui::fitText(*s, name, font, 300);
    QCOMPARE(fit.font.pointSize, ui::kSmallestPrintPoints);
    QVERIFY(fit.text.endsWith(QStringLiteral("…")));
    QVERIFY(s->textWidth(fit.text, fit.font) <= 300);
    // A text that fits a little smaller is set smaller, not cut.
    const ui::FittedText shorter = ui::fitText(*s, kStore40.left(20), font, 300);
    // Twenty characters need 240 points at full size and 120 at the smallest, so a size between
    // the two, about 8.7 points, fits the 175 points without a cut.
    QVERIFY(shorter.font.pointSize < 12 && shorter.font.pointSize >= ui::kSmallestPrintPoints);
    QCOMPARE(shorter.text, kStore40.left(20));

    const QString tail = QStringLiteral("  ： 2007 年 12 月31 日の詳細日報2/3");
    ui::fittedTextWithTail(*s, 200, 60, name, tail, font, 980);
    s.reset();
    QVERIFY(printer.end());
    const QStringList drawn = printer.pages.at(0).filter(QRegularExpression(QStringLiteral("^text ")));
    QCOMPARE(drawn.size(), 2);
    QString lines;
    for (const QString& l : drawn) {
      // The last word of a recorded text is its size when the font is plain, as it is here, so
      // equal last words mean both lines are set in one size.
      QVERIFY2(l.section(QLatin1Char(' '), -1) == drawn.first().section(QLatin1Char(' '), -1), qPrintable(l));
      lines += l.section(QLatin1Char('"'), 1, 1);
    }
    // Blanks are left out on both sides because the break between the two lines may swallow some.
    // Everything else of name and tail must be there, in order.
    QCOMPARE(lines.remove(QLatin1Char(' ')), QString(name + tail).remove(QLatin1Char(' ')));
    QVERIFY(misplacedTexts(printer).isEmpty());
  }

  // A name or an amount keeps every character, over generated names and
  // figures in rooms from narrow to wide and rows of one to several lines:
  // an amount stays one line set as small as it takes; a name keeps to one
  // line down to 6 points, then breaks into lines that each fit the room and
  // together fit the row, never below 6 points while the row holds the
  // lines it takes.
  void aNameOrAnAmountKeepsEveryCharacter() {
    ui::RecordingPrinter printer;
    auto s = printer.begin(ui::Orientation::Portrait, QStringLiteral("fit"));
    QVERIFY(s);
    s->setPageUnits(1000, 1000);
    // The last entry takes two UTF-16 units, and so does the half-width kana with its mark, so a
    // name of 24 picks can be longer than 24 in QString's count.
    const QStringList characters{QStringLiteral("グ"), QStringLiteral("エ"), QStringLiteral("ン"), QStringLiteral("・"),
                             QStringLiteral(" "), QStringLiteral("長"), QStringLiteral("A"), QStringLiteral("1"),
                             QStringLiteral("ｸﾞ"), QStringLiteral("𠮷")};
    const QStringList figures{QStringLiteral("¥257,995,123"), QStringLiteral("-1234567"), QStringLiteral("(月) 12345678"),
                              QStringLiteral(" 月給 ¥12,345,678"), QStringLiteral("743:59")};
    const ui::Font font{{}, 9};
    ui::Font six = font;
    six.pointSize = ui::kSmallestPrintPoints;
    const double em6 = 0.95 * s->emHeight(six);  // the lines' pitch at 6 points
    const auto noBlanks = [](QString t) { return t.remove(QLatin1Char(' ')); };
    std::uint32_t seed = 12345;
    const auto next = [&](std::uint32_t n) {
      // A fixed seed and a plain generator give the same names on every run and machine, so a
      // failure can be repeated. Unsigned arithmetic wraps by definition, and the upper bits are
      // used because the low ones repeat in short cycles.
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    for (int c = 0; c < 600; ++c) {
      QString name;
      const int length = 1 + int(next(24));
      for (int i = 0; i < length; ++i) name += characters[int(next(std::uint32_t(characters.size())))];
      // A pick of blanks alone leaves nothing to fit and is skipped.
      name = name.trimmed();
      if (name.isEmpty()) continue;
      const double room = std::vector<double>{5, 25, 45, 80, 150, 400}[next(6)];
      // Room for 0.9, 1.5, 2.2 or 3.5 lines at 6 points, which makes 0, 1, 2 or 3 whole ones. Each
      // pick takes the next number of the sequence, so adding or reordering picks changes all the
      // cases that follow.
      const double band = std::vector<double>{0.9, 1.5, 2.2, 3.5}[next(4)] * em6;
      const QString what = QStringLiteral("\"%1\" in %2 units across, %3 down").arg(name).arg(room).arg(band);
      const ui::FittedLines fit = ui::fitLines(*s, name, font, room, ui::TextKind::Name, band);
      // Blanks do not count, since a break at a blank may drop it from both lines.
      QVERIFY2(noBlanks(fit.lines.join(QString())) == noBlanks(name), qPrintable(what + QStringLiteral(" lost characters")));
      // A character of two UTF-16 units broken in the middle would leave its second half at the
      // front of a line or its first half at the end of one.
      for (const QString& line : fit.lines)
        QVERIFY2(!line.front().isLowSurrogate() && !line.back().isHighSurrogate(),
                 qPrintable(what + QStringLiteral(": a line splits a character")));
      // Two cases may run over: a line of at most two units, which may be a single character that
      // cannot be divided, and a font already down to a quarter of a point.
      for (const QString& line : fit.lines)
        QVERIFY2(s->textWidth(line, fit.font) <= room + 1e-6 || line.size() <= 2 || fit.font.pointSize <= 0.25,
                 qPrintable(what + QStringLiteral(": \"%1\" runs past its room").arg(line)));
      // The whole lines the row takes at 6 points, but at least one: 0.9 counts as 1, 2.2 as 2. A
      // size below 6 is accepted only if the name is wider than those lines less one full-width
      // character each. With two lines in a room of 80 and a character of about 10 units, that is
      // some 140 units, so a name of ten characters must not go below 6 there.
      const qsizetype held = std::max<qsizetype>(1, qsizetype(band / em6 + 1e-9));
      // A single line is not held to the row's height, because the lowest row is less than one
      // line at 6 points.
      if (fit.lines.size() > 1)
        QVERIFY2(double(fit.lines.size()) * 0.95 * s->emHeight(fit.font) <= band + 1e-6,
                 qPrintable(what + QStringLiteral(": its %1 lines leave the row").arg(fit.lines.size())));
      // (A full line may leave less than one full-width character unused.)
      if (fit.font.pointSize < ui::kSmallestPrintPoints)
        QVERIFY2(s->textWidth(name, six) > double(held) * (room - s->textWidth(QStringLiteral("グ"), six)),
                 qPrintable(what + QStringLiteral(" is set below 6 points where its lines would fit")));
      // The reverse case: a name that fits the room at 6 points must be neither broken nor set
      // smaller than that, however low the row is.
      if (s->textWidth(name, six) <= room)
        QVERIFY2(fit.lines.size() == 1 && fit.font.pointSize >= ui::kSmallestPrintPoints,
                 qPrintable(what + QStringLiteral(" fits one line yet was broken")));
    }
    for (const QString& figure : figures)
      for (const double room : {5.0, 20.0, 40.0, 80.0, 400.0}) {
        const QString what = QStringLiteral("\"%1\" in %2 units").arg(figure).arg(room);
        const ui::FittedLines fit = ui::fitLines(*s, figure, font, room, ui::TextKind::Amount);
        // Compared with its blanks, unlike the names: an amount comes back as one line exactly as
        // given, the leading blank included.
        QVERIFY2(fit.lines == QStringList{figure}, qPrintable(what + QStringLiteral(" was cut")));
        // In the narrowest room, 5 units or about 3 points, the twelve half-width characters of
        // "¥257,995,123" take six ems, so the size drops to about half a point. That is still
        // above the quarter point at which running over is accepted.
        QVERIFY2(s->textWidth(figure, fit.font) <= room + 1e-6 || fit.font.pointSize <= 0.25,
                 qPrintable(what + QStringLiteral(" runs past its room")));
      }
  }

  void thePrintFaceIsMonospacedJapanese() {
    // A half-width character is half an em and a full-width one an em, as
    // the prints' column budgets assume.
    const QFontMetricsF fm(ui::printFont(ui::Font{{}, 10}), const_cast<QPaintDevice*>(pointDevice()));
    // Eleven half-width characters at 10 points are 11 × 5 = 55 points, and the four full-width
    // ones below are 4 × 10 = 40.
    QVERIFY(qAbs(fm.horizontalAdvance(QStringLiteral("¥12,345,678")) - 55.0) < 0.2);
    QVERIFY(qAbs(fm.horizontalAdvance(QStringLiteral("合計金額")) - 40.0) < 0.2);
    // QFontInfo reports the face really found, not the one asked for, so a missing font replaced
    // by another one fails here even if its widths happen to agree.
    QCOMPARE(QFontInfo(ui::printFont(ui::Font{{}, 10})).family(), QStringLiteral("Kotori Mono JP"));
  }
};

// Supplies main() with a GUI application, which Qt's font classes need before any text can be
// measured. The .moc file is included after it because the class with Q_OBJECT is declared in a
// source file, not in a header.
QTEST_MAIN(TestPrintFit)
#include "tst_printfit.moc"
