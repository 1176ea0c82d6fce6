/*
 * Builds the month's time record list, one block per employee, and turns it into printed pages or
 * CSV text. buildTimeRecordList() settles the order of the employees, and employeeBlock() sends
 * each one's stamps through the pay engine and adds up the days it lists. The resulting
 * TimeRecordList holds durations and totals as plain minutes, so the page and the CSV only format
 * them and show the same figures. Both also share the title, the date labels and the stamp texts.
 */
#include "pay/timerecordlist.h"

#include "files/textutil.h"
#include "pay/payengine.h"
#include "pay/worksummary.h"
#include "ui/exportflow.h"
#include "ui/printfit.h"
#include "ui/printfile.h"
#include "ui/printjob.h"

#include <map>

namespace kotori::pay {

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

const QString kCrLf = QStringLiteral("\r\n");
const ui::Font kFont11{QString(), 11};
const ui::Font kFont9{QString(), 9};
// The width in page units that putRight() assumes for each character; the text is not measured.
constexpr double kCharWidth = 6;
constexpr double kHeavy = 4;
constexpr double kThin = 1;

// A cell never holds the separator (see the salary list CSV).
QString cellText(const QString& text) {
  // Commas are dropped, not quoted: "1,200" becomes "1200".
  if (!text.contains(QLatin1Char(','))) return text;
  return QString(text).remove(QLatin1Char(','));
}

// The duration text of whole minutes: " 8:30", " 161:05"; the CSV's " 8: 30".
QString minutesText(int minutes) { return durationText(std::int64_t{minutes} * 60); }
QString csvMinutesText(int minutes) { return durationCsvText(minutesText(minutes)); }

// The stamps of a confirmed record's period day: its cells hold hour and
// minute of 出勤, 外出, 再入 and 退出 in turn.
DayStamps confirmedStamps(const files::ConfirmedPayRecord& r, int day) {
  // The record's rows are indexed by the period column from 1, unlike the period's day list. Stamp
  // k takes cells 2k and 2k + 1, so k = 1 reads cells 2 and 3.
  const auto& cells = r.stamps[at(day)];
  DayStamps out;
  for (int k = ClockIn; k <= ClockOut; ++k) out[at(k)] = Stamp{cells[at(2 * k)], cells[at(2 * k + 1)], {}};
  return out;
}

// The hour and minute cells of a stamp as the list shows them.
QString stampCellText(const Stamp& s) { return stampText(s.hour, s.minute); }

// One employee's block: the days that hold a stamp, with the pay engine's
// figures for each of them.
TimeRecordEmployee employeeBlock(const PayrollInputs& in, const std::vector<const PayrollRow*>& slips, int periodRow,
                                 const files::EmployeeRecord& e) {
  // The period and the department are used without a test here; buildTimeRecordList() returns
  // before this call if either is absent.
  const TimecardPeriod& period = *in.period;
  TimeRecordEmployee out;
  out.periodRow = periodRow;
  out.employeeId = e.id;
  out.nameText = e.text(files::EmployeeNumber) + QLatin1Char(' ') + e.name;
  // The first slip with the employee's ID supplies the wage text. Without one, the printed name
  // stands alone.
  for (const PayrollRow* row : slips) {
    if (row->employeeId != e.id) continue;
    out.hasListRow = true;
    out.wageText = row->wageSetting;
    break;
  }
  const std::optional<int> confirmedIndex = in.confirmed ? in.confirmed->indexOf(e.id) : std::nullopt;
  out.confirmed = confirmedIndex.has_value();

  // The stamps of every column: the confirmed record's, else the period row's.
  const int columns = std::min(period.columnCount(), kMaxPeriodDays);
  // Column d is kept at index d - 1, and the engine's results are read back by the same index
  // below.
  std::vector<PeriodDay> days(at(columns));
  const files::AttendanceRow& row = period.rows[at(periodRow)];
  for (int d = 1; d <= columns; ++d) {
    // Starts empty, so a column beyond the end of a short attendance row counts as a day without
    // stamps.
    DayStamps stamps{};
    if (out.confirmed) stamps = confirmedStamps(in.confirmed->records[at(*confirmedIndex)], d);
    else if (d - 1 < static_cast<int>(row.days.size())) stamps = stampedTimes(row.days[at(d - 1)]);
    const PeriodColumn& col = period.days[at(d - 1)];
    days[at(d - 1)] = PeriodDay{col.date(), col.mark, stamps, {}};
  }

  // The engine's day results over the whole period, as the timecard counts them.
  const PeriodPayResult pay =
      computePeriodPay(periodPayInput(days, in.dept->bands, e, in.dept->timeRounding()), PayCalcOptions::timecard());

  // Days skipped in this loop were still part of the engine's input, so leaving one out of the
  // list does not change the figures of the others.
  for (int d = 1; d <= columns; ++d) {
    const DayStamps& stamps = days[at(d - 1)].stamped;
    // Hours and minutes are added together only to test for zero: 9:00 and 18:30 give 9 + 0 + 18 +
    // 30 = 57, which is no duration.
    int sum = 0;
    for (const Stamp& st : stamps) sum += st.hour + st.minute;
    // A day whose hours and minutes add up to nothing holds no stamp to list
    // (a lone stamp at 0:00, pressed or not, adds no time).
    if (sum <= 0) continue;
    const DayPay& dp = pay.days[at(d - 1)];
    TimeRecordDay day;
    day.column = d;
    day.date = days[at(d - 1)].date;
    day.stamps = stamps;
    // The band figures are summed as minutes: 240 in one band and 90 in another make 330, which is
    // shown as 5:30.
    for (int b = 0; b < kBands; ++b) {
      day.workMinutes += dp.times.dayBandHours[at(b)];
      day.breakMinutes += dp.times.dayOutingHours[at(b)];
    }
    day.overtimeMinutes = dp.overtimeMinutes;
    // The totals grow only with listed days, so they equal the sum of the lines above them.
    out.breakTotal += day.breakMinutes;
    out.workTotal += day.workMinutes;
    out.overtimeTotal += day.overtimeMinutes;
    out.days.push_back(day);
  }
  return out;
}

}  // namespace

// Only minutes from 0 to 9 get a leading zero: 5 becomes "05", while 30 or a negative value is
// written as it is.
QString stampText(int hour, int minute) {
  return signedText(hour) + QLatin1Char(':') +
         (minute >= 0 && minute < 10 ? QStringLiteral("0") + QString::number(minute) : QString::number(minute));
}

QString shortWeekday(const QDate& date) {
  static const char* const names[] = {"月", "火", "水", "木", "金", "土", "日"};
  // Must precede the lookup: Qt numbers Monday to Sunday 1 to 7 but gives 0 for an invalid date,
  // which would index before the array.
  if (!date.isValid()) return {};
  return QString::fromUtf8(names[date.dayOfWeek() - 1]);
}

TimeRecordList buildTimeRecordList(const PayrollInputs& in, const PayrollTable& table) {
  TimeRecordList list;
  list.deptName = in.deptName;
  // Filled in before the return below, so that even a list without employees has the month for its
  // title and file name.
  if (in.period) {
    list.workYear = in.period->year;
    list.workMonth = in.period->month;
    list.closingDay = in.period->closingDay;
  }
  if (!in.period || !in.dept) return list;
  const TimecardPeriod& period = *in.period;
  const auto& roster = in.dept->roster.employees;

  // An ID's employee, as the payroll list finds it (the last entry of the ID).
  std::map<std::int32_t, int> rosterIndexOf;
  // A later entry overwrites an earlier one: with the same ID at indexes 2 and 5, the map ends
  // with 5.
  for (int i = 0; i < static_cast<int>(roster.size()); ++i) rosterIndexOf[roster[at(i)].id] = i;
  // Gives nullptr for a period row whose ID is not in the roster; both passes below leave such a
  // row out.
  auto employeeOf = [&](std::size_t row) -> const files::EmployeeRecord* {
    const auto it = rosterIndexOf.find(period.rows[row].employeeId);
    return it == rosterIndexOf.end() ? nullptr : &roster[at(it->second)];
  };

  const std::vector<const PayrollRow*> slips = payslipRowsOf(table);
  // Employees are grouped by employment form, in the order of the forms and, within a form, of the
  // period rows. If the forms are 1 and 2 and rows 0, 1 and 2 have forms 2, 1 and 2, the list runs
  // 1, 0, 2. The marks keep a row from being listed twice.
  std::vector<bool> placed(period.rows.size(), false);
  if (in.forms) {
    for (const files::EmploymentForm& form : in.forms->forms) {
      for (std::size_t i = 0; i < period.rows.size(); ++i) {
        if (placed[i]) continue;
        const files::EmployeeRecord* e = employeeOf(i);
        if (!e || e->choices[files::EmploymentFormId] != form.id) continue;
        placed[i] = true;
        list.employees.push_back(employeeBlock(in, slips, static_cast<int>(i), *e));
      }
    }
  }
  // Takes up the rows whose form is not among the forms, in period order; without any forms this
  // pass lists everybody.
  for (std::size_t i = 0; i < period.rows.size(); ++i) {
    if (placed[i]) continue;
    if (const files::EmployeeRecord* e = employeeOf(i))
      list.employees.push_back(employeeBlock(in, slips, static_cast<int>(i), *e));
  }
  return list;
}

QString timeRecordTitle(const TimeRecordList& list) {
  return signedText(list.workYear) + QStringLiteral(" 年 ") + signedText(list.workMonth) +
         QStringLiteral(" 月度　タイムレコード一覧　対象期間") +
         periodDatesText(list.workYear, list.workMonth, list.closingDay);
}

QString dayLabelText(const QDate& date) {
  return signedText(date.month()) + QStringLiteral("月") + signedText(date.day()) + QStringLiteral("日");
}

// The leading blank parts the weekday from the date, as the CSV joins both in one cell.
QString weekdayLabelText(const QDate& date) {
  return QStringLiteral(" (") + shortWeekday(date) + QStringLiteral(")");
}

// ---- the print: 900 by 2000, portrait, one page per employee

namespace {

void putRight(ui::PrintSurface& page, double right, double y, const QString& text) {
  // The start is worked back from the right edge: " 8:30" has five characters, so with a right
  // edge of 640 it begins at 640 - 30 = 610.
  if (!text.isEmpty()) page.text(right - kCharWidth * static_cast<double>(text.size()), y, text, kFont9);
}

struct Heading {
  const char* text;
  double x;
};
// Each heading starts 10 units right of its column's left rule. The order has to match the calls
// in drawEmployee(), which put the clock-out before the outing, unlike the order of the stamps.
constexpr Heading kHeadings[] = {{"日付", 70},  {"出勤時間", 170}, {"退出時間", 270}, {"外出", 370},
                                 {"再入", 470}, {"休憩", 570},     {"実労", 670},     {"残業", 770}};

void drawEmployee(ui::PrintSurface& page, const TimeRecordList& list, const TimeRecordEmployee& e) {
  // The title keeps its place and ends within the page.
  ui::fittedText(page, 200, 50, list.deptName + QStringLiteral("  ： ") + timeRecordTitle(list), kFont11, 900,
                 ui::kBlack, ui::TextKind::Name);
  // The store's and the employee's names end within the page, never cut.
  ui::fittedText(page, 100, 110, QStringLiteral("店舗(部署)名: ") + list.deptName, kFont11, 900, ui::kBlack,
                 ui::TextKind::Name);
  QString name = e.nameText;
  if (e.hasListRow) name += QStringLiteral("  ") + e.wageText;
  ui::fittedText(page, 100, 160, QStringLiteral("氏名: ") + name, kFont11, 900, ui::kBlack, ui::TextKind::Name);
  for (const Heading& h : kHeadings) page.text(h.x, 230, QString::fromUtf8(h.text), kFont9);

  int r = -1;
  for (const TimeRecordDay& d : e.days) {
    ++r;
    // Rows are 50 units apart: the third day has r = 2, its text at 380 and the rule below it at
    // 415.
    const double y = 50 * r + 280;
    // Two-digit months and days are set smaller to end before the weekday.
    ui::fittedText(page, 70, y, dayLabelText(d.date), kFont9, 134);  // the weekday's blank, then "("
    ui::fittedText(page, 128, y, weekdayLabelText(d.date), kFont9, 160);  // before the date column's rule
    putRight(page, 240, y, stampCellText(d.stamps[ClockIn]));
    putRight(page, 340, y, stampCellText(d.stamps[ClockOut]));
    putRight(page, 440, y, stampCellText(d.stamps[GoOut]));
    putRight(page, 540, y, stampCellText(d.stamps[BackIn]));
    putRight(page, 640, y, minutesText(d.breakMinutes));
    putRight(page, 740, y, minutesText(d.workMinutes));
    putRight(page, 840, y, minutesText(d.overtimeMinutes));
    page.line(60, 50 * r + 315, 860, 50 * r + 315, kThin);
  }

  // The totals take the row after the last day and the day count the one below. With 31 days these
  // lie at 1830 and 1880, still within the page height of 2000.
  const int R = static_cast<int>(e.days.size());
  const double y = 50 * R + 280;
  putRight(page, 640, y, minutesText(e.breakTotal));
  putRight(page, 740, y, minutesText(e.workTotal));
  putRight(page, 840, y, minutesText(e.overtimeTotal));
  page.text(70, y, QStringLiteral("合計"), kFont9);
  page.text(70, 50 * R + 330, QStringLiteral("日数"), kFont9);
  page.text(170, 50 * R + 330, signedText(R) + QStringLiteral("日"), kFont9);

  // The frame closes below the totals and leaves the day count outside. Without days it ends at
  // 315, so the totals at 280 still fit under the heading rule at 265.
  const double bottom = 50 * R + 315;
  page.box(60, 205, 800, bottom - 205, kHeavy);
  page.line(60, 265, 860, 265, kHeavy);
  // Seven rules divide the width from 60 to 860 into eight columns of 100.
  for (int x = 160; x <= 760; x += 100) page.line(x, 205, x, bottom, kThin);
}

}  // namespace

bool drawTimeRecordList(ui::PrintSurface& page, const TimeRecordList& list) {
  // Returns before the page is touched; the result tells the print job whether anything was drawn.
  if (list.employees.empty()) return false;
  page.setPageOrigin(0, 0);
  page.setPageUnits(900, 2000);
  bool started = false;
  for (const TimeRecordEmployee& e : list.employees) {
    // Called only between two employees, so there is no blank page before the first or after the
    // last.
    if (started) page.newPage();
    started = true;
    drawEmployee(page, list, e);
  }
  return true;
}

bool printTimeRecordList(ui::Dialogs& dialogs, ui::Printer& printer, const TimeRecordList& list) {
  // Set before the job starts, so that the name already carries the list's month when the printer
  // is used.
  printer.setFileTitle(ui::monthFileTitle(kTimeRecordDocument, list.workYear, list.workMonth));
  return ui::runPrintJobIfAny(
      dialogs, printer, ui::Orientation::Portrait, kTimeRecordDocument,
      [&](ui::PrintSurface& page) { return drawTimeRecordList(page, list); }, /*remindOrientation=*/false);
}

// ---- the CSV

QString timeRecordCsv(const TimeRecordList& list) {
  QString out;
  const QString title = timeRecordTitle(list);
  for (const TimeRecordEmployee& e : list.employees) {
    // Title and headings are repeated for each employee, which makes every block complete in
    // itself.
    out += title + kCrLf;
    // The wage text is spread over two cells, cut after its fourth character.
    const QString& wage = e.wageText;
    out += QStringLiteral("店舗(部署)名: ,") + cellText(list.deptName) + QStringLiteral(",氏名: ,") +
           cellText(e.nameText) + QLatin1Char(',') + cellText(wage.left(4)) + QLatin1Char(',') +
           csvCellText(wage).mid(4) + kCrLf;
    out += QStringLiteral("日付,出勤時間,退出時間,外出,再入,休憩,実労,残業対象") + kCrLf;
    for (const TimeRecordDay& d : e.days) {
      // The eight cells follow the heading line above one for one, so a change of order has to be
      // made in both.
      const QStringList cells = {dayLabelText(d.date) + weekdayLabelText(d.date),
                                 stampCellText(d.stamps[ClockIn]),
                                 stampCellText(d.stamps[ClockOut]),
                                 stampCellText(d.stamps[GoOut]),
                                 stampCellText(d.stamps[BackIn]),
                                 csvMinutesText(d.breakMinutes),
                                 csvMinutesText(d.workMinutes),
                                 csvMinutesText(d.overtimeMinutes)};
      out += cells.join(QLatin1Char(',')) + kCrLf;
    }
    // Labels and values alternate in one line. The day count is the number of days listed, not the
    // length of the period.
    out += QStringLiteral("休憩合計,") + csvMinutesText(e.breakTotal) + QStringLiteral(",実労合計,") +
           csvMinutesText(e.workTotal) + QStringLiteral(",残業対象,") + csvMinutesText(e.overtimeTotal) +
           QStringLiteral(",日数,") + signedText(static_cast<std::int64_t>(e.days.size())) + QStringLiteral("日") +
           kCrLf;
  }
  // One more line end closes the text, so an empty list yields a single line break and not an
  // empty string.
  return out + kCrLf;
}

bool exportTimeRecordCsv(ui::Dialogs& dialogs, const QString& startFolder, const TimeRecordList& list) {
  return ui::exportCsv(dialogs, startFolder, timeRecordCsv(list));
}

}  // namespace kotori::pay
