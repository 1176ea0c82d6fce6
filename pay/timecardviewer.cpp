/*
 * Holds one employee's timecard and answers every question about it from what is loaded. A change
 * of department or month runs through load(), which reads the department, the period and the
 * confirmed pay again and ends in show(). A change of employee needs show() alone, which picks his
 * period row and confirmed record out of the loaded data. The grid methods prefer confirmed stamps
 * to the period row, while the printed page takes the period row only. open() comes first, because
 * the constructor loads nothing.
 */
#include "pay/timecardviewer.h"

#include "pay/daytimes.h"
#include "pay/paytexts.h"
#include "pay/timecardsession.h"
#include "ui/printfile.h"
#include "ui/printjob.h"

#include <QDir>

namespace kotori::pay {

namespace {

using Dialogs = ui::Dialogs;

// A negative index would turn into a huge one here, so the range is checked before the call.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// What the viewer needs of the period rows: the stamps and the hand-edit
// marks; nothing for saving.
PeriodLoadOptions viewerLoad() {
  // The hand-edit marks are needed by cellColour(), which tests them before anything else.
  PeriodLoadOptions o;
  o.editedFlags = true;
  o.stampState = false;
  o.offPeriodDays = false;
  return o;
}

// Hour and minute pairs in the order of cells 0 to 7, so a cell number indexes the result
// directly. Confirmed records keep their stamps in the same order, see shownDay().
std::array<std::int16_t, 8> stampsOf(const files::AttendanceDay& d) {
  return {d.clockInHour, d.clockInMinute, d.goOutHour, d.goOutMinute,
          d.backInHour,  d.backInMinute,  d.clockOutHour, d.clockOutMinute};
}

}  // namespace

// The dialogs are held by reference and must outlive the viewer. The starting employee goes into
// selected_, where the load(true) of open() picks him up.
TimecardViewer::TimecardViewer(Setup setup, Dialogs& dialogs) : setup_(std::move(setup)), dialogs_(dialogs) {
  selected_ = setup_.selectedEmployee;
}

void TimecardViewer::open() {
  // Makes load() replace the calendar month set below by the pay period's month, which cannot be
  // told before the closing day is read.
  firstLoad_ = true;
  const QDate today = setup_.today.isValid() ? setup_.today : QDate::currentDate();
  year_ = today.year();
  month_ = today.month();
  // An index outside the name list becomes -1, and load() then shows an empty viewer.
  deptIndex_ = setup_.deptIndex >= 0 && setup_.deptIndex < setup_.deptNames.size() ? setup_.deptIndex : -1;
  load(true);
}

QStringList TimecardViewer::employeeNames() const {
  QStringList names;
  for (const files::EmployeeRecord& e : dept_.roster.employees) names << e.name;
  return names;
}

// The pointer leads into dept_, which load() replaces, so it must not be kept across a change of
// department or month.
const files::EmployeeRecord* TimecardViewer::shownEmployee() const {
  if (current_ < 0 || current_ >= dept_.roster.count()) return nullptr;
  return &dept_.roster.employees[at(current_)];
}

QString TimecardViewer::caption() const {
  const files::EmployeeRecord* e = shownEmployee();
  return e ? cardCaption(e->name, dept_.workClosingDay, year_, month_) : QString();
}

// A roster index means something only within its own department: with the viewer on department 2
// and the main window on 0, nothing is handed back.
std::optional<int> TimecardViewer::employeeForMainWindow(int mainDeptIndex) const {
  if (deptIndex_ < 0 || deptIndex_ != mainDeptIndex) return std::nullopt;
  if (selected_ < 0 || selected_ >= dept_.roster.count()) return std::nullopt;
  return selected_;
}

void TimecardViewer::load(bool keepEmployee) {
  current_ = keepEmployee ? selected_ : 0;
  // Emptied before the department test, so that the early return leaves nothing of the former card
  // behind.
  dept_ = PayDepartment();
  period_ = TimecardPeriod();
  book_ = ConfirmedPayBook();
  if (deptIndex_ < 0) {
    // No department: nothing to show.
    current_ = -1;
    show();
    // firstLoad_ is still set here, so a department chosen later starts with the month of today's
    // pay period.
    return;
  }
  const QString name = deptName();
  // A department whose folder is missing loads as one without files: no
  // employees, the calendar month.
  dept_ = loadPayDepartment(setup_.folder, name);
  if (firstLoad_) {
    const QDate today = setup_.today.isValid() ? setup_.today : QDate::currentDate();
    // Has to follow loadPayDepartment(), which supplies the closing day, and precede loadPeriod(),
    // which needs the final month.
    const masters::YearMonth ym = masters::payPeriodMonthOf(today, dept_.workClosingDay);
    year_ = ym.year;
    month_ = ym.month;
    firstLoad_ = false;
  }
  period_ = loadPeriod(setup_.folder, name, year_, month_, dept_.workClosingDay, dept_.roster, viewerLoad());

  // What exists but cannot be read is named once; the viewer shows what
  // could be read of it and writes nothing.
  QStringList damaged;
  // Damaged files of the department and of the period's months are gathered first, so that one
  // message lists them all, a line each.
  for (const QString& f : dept_.damagedFiles) damaged << QDir::toNativeSeparators(f);
  for (const PeriodMonth& m : period_.months) {
    if (m.attendanceDamaged()) damaged << QDir::toNativeSeparators(m.attendanceReadFrom);
    if (m.holidayDamaged()) damaged << QDir::toNativeSeparators(m.holidayReadFrom);
  }
  if (!damaged.isEmpty())
    dialogs_.message(viewerTexts::kDamaged + QLatin1Char('\n') + damaged.join(QLatin1Char('\n')), {},
                     Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  for (const QString& t : duplicateIdTexts(period_)) dialogs_.message(t, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  // If either part is not valid, the book stays as newly made above and no confirmed pay is read.
  if (dept_.isValid() && period_.isValid()) book_.load(setup_.folder, name, year_, month_, dialogs_);

  // An index past the roster's end, or an empty roster, shows nobody. selected_ is changed only
  // when the index fits.
  if (current_ < 0 || current_ >= dept_.roster.count()) current_ = -1;
  else selected_ = current_;
  show();
}

void TimecardViewer::show() {
  // Cleared before the employee is looked up, so that the return for nobody cannot leave the
  // former employee's stamps on display.
  confirmed_.reset();
  periodRow_ = -1;
  boxSelected_ = false;
  const files::EmployeeRecord* e = shownEmployee();
  if (!e) return;
  boxSelected_ = true;
  periodRow_ = period_.rowOf(e->id);
  // Both lookups go by employee ID, since the book and the period rows have their own order, apart
  // from the roster index.
  if (const std::optional<int> index = book_.indexOf(e->id)) {
    dialogs_.message(viewerTexts::kShowsConfirmed);
    confirmed_ = book_.month().records[at(*index)];
  }
}

void TimecardViewer::chooseDepartment(int index) {
  if (index < 0 || index >= setup_.deptNames.size()) return;
  deptIndex_ = index;
  load(false);
}

void TimecardViewer::chooseEmployee(int index) {
  if (index < 0 || index >= dept_.roster.count()) return;
  current_ = selected_ = index;
  // Nothing is read from the files: show() finds the new row in the period already loaded.
  show();
}

void TimecardViewer::previousMonth() {
  // Year and month are both taken from the result, as a step can cross the turn of the year.
  const masters::YearMonth ym = masters::stepMonth({year_, month_}, -1);
  year_ = ym.year;
  month_ = ym.month;
  load(true);
}

void TimecardViewer::nextMonth() {
  const masters::YearMonth ym = masters::stepMonth({year_, month_}, 1);
  year_ = ym.year;
  month_ = ym.month;
  load(true);
}

int TimecardViewer::searchNumber(const QString& number) {
  if (number.isEmpty()) return -1;
  // Cleared before the search. On a hit chooseEmployee() reaches show(), which sets it again; on a
  // miss it stays cleared while current_ keeps the card.
  boxSelected_ = false;
  const int i = period_.rosterIndexOfNumber(dept_.roster, number);
  if (i >= 0) chooseEmployee(i);
  return i;
}

// Columns count from 1 and the day list from 0, so column 1 is days[0]. Outside the period the
// date is invalid.
QDate TimecardViewer::dayDate(int column) const {
  return column >= 1 && column <= dayCount() ? period_.days[at(column - 1)].date() : QDate();
}

bool TimecardViewer::dayIsHoliday(int column) const {
  return column >= 1 && column <= dayCount() && period_.days[at(column - 1)].mark == files::kHolidayMark;
}

QString TimecardViewer::cellText(int column, int cell) const {
  if (column < 1 || column > dayCount() || cell < 0 || cell > 7) return {};
  if (confirmed_) {
    // Confirmed stamps are indexed by the column itself, not by column - 1, so the column must
    // stay below kConfirmedStampRows.
    if (column >= files::kConfirmedStampRows) return {};
    return QString::number(confirmed_->stamps[at(column)][at(cell)]);
  }
  if (periodRow_ < 0) return {};
  return QString::number(stampsOf(period_.rows[at(periodRow_)].day(column))[at(cell)]);
}

std::optional<files::AttendanceDay> TimecardViewer::shownDay(int column) const {
  if (column < 1 || column > dayCount()) return std::nullopt;
  files::AttendanceDay day;
  // Only the eight stamp values are overwritten below, so the day's other fields remain those of
  // the period row, or the defaults without one.
  if (periodRow_ >= 0) day = period_.rows[at(periodRow_)].day(column);
  if (confirmed_) {
    if (column >= files::kConfirmedStampRows) return std::nullopt;
    const auto& v = confirmed_->stamps[at(column)];
    day.clockInHour = v[0];
    day.clockInMinute = v[1];
    day.goOutHour = v[2];
    day.goOutMinute = v[3];
    day.backInHour = v[4];
    day.backInMinute = v[5];
    day.clockOutHour = v[6];
    day.clockOutMinute = v[7];
  } else if (periodRow_ < 0) {
    return std::nullopt;
  }
  return day;
}

MissingStamps TimecardViewer::dayMissing(int column) const {
  const std::optional<files::AttendanceDay> day = shownDay(column);
  if (!day) return {};
  if (!confirmed_) return missingOn(*day, column);
  // The next day's clock-in as shown too, as the timecard reads a confirmed card.
  Stamp next;
  // For the last column the following day lies outside the grid, so its clock-in comes from the
  // loaded period. In a period of 31 days, column 30 looks at column 31 as shown, and column 31
  // uses dayAfterClockIn().
  if (column < dayCount()) {
    if (const auto after = shownDay(column + 1)) next = stampsOn(*after, column + 1)[ClockIn];
  } else if (periodRow_ >= 0) {
    next = dayAfterClockIn(period_, periodRow_);
  }
  return missingStamps(stampsOn(*day, column), dayDate(column), presentMoment(), next);
}

DayStamps TimecardViewer::stampsOn(const files::AttendanceDay& day, int column) const {
  // As the timecard reads them: a 0:00 the clock pressed is a stamp.
  if (periodRow_ < 0 || !period_.logged) return stampedTimes(day);
  return loggedDayStamps(day, *period_.logged, period_.rows[at(periodRow_)].employeeId, dayDate(column));
}

MissingStamps TimecardViewer::missingOn(const files::AttendanceDay& day, int column) const {
  // The next day's clock-in ends a shift left open.
  const Stamp next = periodRow_ >= 0 ? nextClockIn(period_, periodRow_, column) : Stamp{};
  return missingStamps(stampsOn(day, column), dayDate(column), presentMoment(), next);
}

std::optional<std::uint32_t> TimecardViewer::cellColour(int column, int cell) const {
  if (column < 1 || column > dayCount() || cell < 0 || cell > 7) return std::nullopt;
  // The order of the tests is the order of precedence. Edit marks belong to single cells, so on a
  // day lacking a stamp two cells can carry the edit colour while the other six carry the colour
  // of the whole day.
  if (!confirmed_ && periodRow_ >= 0 && period_.rows[at(periodRow_)].day(column).editedFlags[at(cell)])
    return kEditedCellColour;
  if (dayMissing(column).any()) return kOddStampsColour;
  if (confirmed_ || periodRow_ < 0) return std::nullopt;
  return stampCellColour(stampCount(stampsOn(period_.rows[at(periodRow_)].day(column), column)), false);
}

// Reads the row directly and calls missingOn(), because shownDay() and dayMissing() would bring in
// the confirmed stamps.
std::optional<TimecardPage> TimecardViewer::printPage() const {
  const files::EmployeeRecord* e = shownEmployee();
  if (!e || periodRow_ < 0) return std::nullopt;
  TimecardPage page;
  page.employeeNumber = e->text(files::EmployeeNumber);
  page.name = e->name;
  const int n = dayCount();
  page.period = printPeriodText(dayDate(1), dayDate(n));
  const files::AttendanceRow& row = period_.rows[at(periodRow_)];
  for (int d = 1; d <= n; ++d) {
    TimecardPage::Day day;
    day.date = dayDate(d);
    day.holiday = dayIsHoliday(d);
    day.stamps = stampsOf(row.day(d));
    day.missing = missingOn(row.day(d), d);
    page.days.push_back(day);
  }
  return page;
}

CardPrintOutcome printViewerTimecard(const TimecardViewer& viewer, ui::Printer& printer, Dialogs& dialogs) {
  if (!viewer.shownEmployee()) return CardPrintOutcome::NoEmployee;
  const std::optional<TimecardPage> page = viewer.printPage();
  if (!page) {
    dialogs.message(viewerTexts::kNoCard);
    return CardPrintOutcome::NoCard;
  }
  // Set once the drawing callback runs, which tells a job that broke off while drawing from one
  // that ended before it.
  bool drawing = false;
  printer.setFileTitle(ui::monthFileTitle(QStringLiteral("タイムカード"), viewer.year(), viewer.month()));
  const bool printed = ui::runPrintJob(dialogs, printer, ui::Orientation::Portrait, QStringLiteral("タイムカード"),
                                       [&](ui::PrintSurface& surface) {
                                         drawing = true;
                                         drawTimecard(surface, *page);
                                       });
  if (printed) return CardPrintOutcome::Printed;
  // Without a drawn page or a printer failure, the job counts as cancelled.
  return drawing || printer.failed() ? CardPrintOutcome::Failed : CardPrintOutcome::Cancelled;
}

}  // namespace kotori::pay
