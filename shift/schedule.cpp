/*
 * Holds one department's pay period in memory, edits its days and saves it. load() fills the
 * period along with copies of the roster and the work kinds. Kind edits go through putPosition()
 * and chart edits through putChartPlan(); both write the plan and let the stamps follow only if
 * the period reflects plans into the timecard and no recorded stamp stands in the way. Undo is a
 * single copy of all rows, which has to be taken before the rows change.
 */
#include "shift/schedule.h"

#include "masters/payperiod.h"

#include <algorithm>

namespace kotori::shift {

using files::AttendanceDay;

// The order is start, end of the first part, return, final end, each as hour and minute.
// setPlanTimes(), a kind's standard times and the stamp array in holdsRecordedStamps() rely on the
// same order, since they are compared element by element.
PlanTimes planTimesOf(const AttendanceDay& d) {
  return {d.planStartHour,    d.planStartMinute,  d.planEndHour,        d.planEndMinute,
          d.planBackInHour,   d.planBackInMinute, d.planFinalEndHour,   d.planFinalEndMinute};
}

void setPlanTimes(AttendanceDay& d, const PlanTimes& t) {
  d.planStartHour = t[0];
  d.planStartMinute = t[1];
  d.planEndHour = t[2];
  d.planEndMinute = t[3];
  d.planBackInHour = t[4];
  d.planBackInMinute = t[5];
  d.planFinalEndHour = t[6];
  d.planFinalEndMinute = t[7];
}

void setStampsFromPlan(AttendanceDay& d) {
  d.clockInHour = d.planStartHour;
  d.clockInMinute = d.planStartMinute;
  d.goOutHour = d.planEndHour;
  d.goOutMinute = d.planEndMinute;
  d.backInHour = d.planBackInHour;
  d.backInMinute = d.planBackInMinute;
  d.clockOutHour = d.planFinalEndHour;
  d.clockOutMinute = d.planFinalEndMinute;
  // Flags left set would make holdsRecordedStamps() take the copied plan for the shop's record,
  // and later plan edits would no longer carry the stamps along.
  d.editedFlags = {};
}

PlanTimes standardTimesOf(const files::WorkKind& k) {
  PlanTimes t{};
  for (int i = 0; i < 8; ++i) t[std::size_t(i)] = k.times[std::size_t(i)];
  return t;
}

KindIndex::KindIndex(const files::WorkKindList& kinds) : count_(static_cast<int>(kinds.kinds.size())) {
  byId_.reserve(kinds.kinds.size() * 2);
  // When an id occurs twice the later position overwrites the earlier one.
  for (int k = 0; k < count_; ++k) byId_[kinds.kinds[std::size_t(k)].id] = k;
}

bool isHelpDay(const AttendanceDay& d, const KindIndex& kinds) {
  // A day whose kind is in the department's list is not a help day, whatever its times are.
  if (kinds.positionOf(d.kindId) >= 0) return false;
  return d.planStartHour != 0 || d.planStartMinute != 0 || d.planEndHour != 0 || d.planBackInMinute != 0 ||
         d.planFinalEndHour != 0 || d.planFinalEndMinute != 0 || (d.planEndMinute != 0 && d.planBackInHour != 0);
}

bool differsFromKind(const AttendanceDay& d, const files::WorkKind& kind) {
  return planTimesOf(d) != standardTimesOf(kind);
}

// Kinds run through the palette in blocks of seven: position 6 gives colour 6, 7 gives 8, 13 gives
// 14, and 14 starts again at 0. Entries 7 and 15 are left out, and positions outside 0 to 55 get
// colour 0.
int kindColor(int k) {
  if (k < 0 || k >= 56) return 0;
  const int block = k / 7;  // even blocks start at palette 0, odd ones at 8
  return (block % 2 == 0 ? 0 : 8) + k % 7;
}

std::array<int, 3> paletteColor(int n) {
  static const std::array<std::array<int, 3>, 16> palette = {{{0, 0, 0},       {0, 0, 128},     {0, 128, 0},
                                                               {0, 128, 128},   {128, 0, 0},     {128, 0, 128},
                                                               {128, 128, 0},   {192, 192, 192}, {128, 128, 128},
                                                               {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
                                                               {255, 0, 0},     {255, 0, 255},   {255, 255, 0},
                                                               {255, 255, 255}}};
  return n >= 0 && n < 16 ? palette[std::size_t(n)] : palette[0];
}

CellLook cellLook(const AttendanceDay& d, const files::WorkKindList& kinds, const KindIndex& index) {
  const int k = index.positionOf(d.kindId);
  if (k >= 0) {
    const files::WorkKind& kind = kinds.kinds[std::size_t(k)];
    // The brackets tell the reader that the day's plan was changed away from the standard times of
    // its kind.
    return {differsFromKind(d, kind) ? QLatin1Char('(') + kind.abbrev + QLatin1Char(')') : kind.abbrev, kindColor(k),
            false};
  }
  if (isHelpDay(d, index)) return {QStringLiteral("Help"), kHelpColor, true};
  return {};
}

QString periodHeading(int year, int month, int closingDay) {
  return masters::periodMonthsText(year, month, closingDay);
}

QString scheduleCaption(const QString& dept, int year, int month, int closingDay) {
  return dept + QStringLiteral("  ： ") + periodHeading(year, month, closingDay) + QStringLiteral(" 月");
}

// ------------------------------------------------------------ loading

Schedule Schedule::load(const files::DataFolder& folder, const QString& dept, int year, int month, int closingDay,
                        const files::EmployeeTable& roster, const files::WorkKindList& kinds) {
  Schedule s;
  s.period_ = pay::loadPeriod(folder, dept, year, month, closingDay, roster, pay::PeriodLoadOptions::schedule());
  s.roster_ = roster;
  s.kinds_ = kinds;
  s.kindIndex_ = KindIndex(kinds);
  // holdsRecordedStamps() looks here to tell a clocked stamp from one copied from an identical
  // plan.
  if (s.period_.logged) s.logged_ = *s.period_.logged;  // the load read the period's logs
  s.mapEmployees();
  // Taken last, so that the copy matches the loaded rows. takeUndo() offers no undo by itself; the
  // edits do that through undoAvailable_.
  s.takeUndo();
  return s;
}

void Schedule::mapEmployees() {
  employeeById_.clear();
  // Filled from the end so that the first of several roster entries with the same id wins.
  for (int i = roster_.count() - 1; i >= 0; --i) employeeById_[roster_.employees[std::size_t(i)].id] = i;
}

files::AddedEmployees Schedule::addMissingEmployees(const files::EmployeeTable& roster) {
  roster_ = roster;
  mapEmployees();
  files::AttendanceMonth ids;
  ids.rows.resize(period_.rows.size());
  for (std::size_t i = 0; i < period_.rows.size(); ++i) ids.rows[i].employeeId = period_.rows[i].employeeId;
  const std::size_t before = ids.rows.size();
  const files::AddedEmployees added = files::appendMissingEmployees(ids, roster_);
  for (std::size_t i = before; i < ids.rows.size(); ++i) {
    files::AttendanceRow row;
    row.employeeId = ids.rows[i].employeeId;
    period_.rows.push_back(row);
    // The off-period rows grow by the same row, so that the two lists keep matching positions.
    if (period_.carriesOffPeriodDays) period_.offPeriodRows.push_back(row);
  }
  return added;
}

// The pointer leads into roster_ and must not be kept across addMissingEmployees(), which replaces
// the roster. It is null for a row outside the period and for an employee no longer in the roster.
const files::EmployeeRecord* Schedule::employeeOf(int r) const {
  if (r < 0 || r >= rowCount()) return nullptr;
  const auto it = employeeById_.find(period_.rows[std::size_t(r)].employeeId);
  return it == employeeById_.end() ? nullptr : &roster_.employees[std::size_t(it->second)];
}

int Schedule::weekdayOf(int column) const {
  if (column < 1 || column > columnCount()) return -1;
  // Qt counts Monday as 1 and Sunday as 7; the remainder makes Sunday 0 and Saturday 6, the index
  // used for weekdayKinds.
  return period_.days[std::size_t(column - 1)].date().dayOfWeek() % 7;
}

// Gathers the names for each sort of trouble, so that each sort gives one message with a name per
// line. A load without trouble gives an empty list.
QStringList Schedule::loadMessages() const {
  QStringList out;
  QStringList damaged;
  for (const pay::PeriodMonth& m : period_.months) {
    if (m.attendanceDamaged()) damaged << m.attendanceReadFrom;
    if (m.holidayDamaged()) damaged << m.holidayReadFrom;
  }
  if (!damaged.isEmpty()) out << scheduletexts::kDamagedFiles.arg(damaged.join(QLatin1Char('\n')));
  if (!period_.added.full.isEmpty()) out << scheduletexts::kRowsFull.arg(period_.added.full.join(QLatin1Char('\n')));
  if (!period_.added.idOutOfRange.isEmpty())
    out << scheduletexts::kIdOutOfRange.arg(period_.added.idOutOfRange.join(QLatin1Char('\n')));
  out << pay::duplicateIdTexts(period_);
  return out;
}

void Schedule::setReflectsToTimecard(bool on) {
  const std::int16_t flag = on ? 1 : 0;
  // Setting the value it already has must not mark the period as changed. A real change touches no
  // existing stamps; it affects the edits that follow.
  if (period_.reflectFlag == flag) return;
  period_.reflectFlag = flag;
  changed_ = true;
}

bool Schedule::unavailableOn(int r, int column) const {
  const files::EmployeeRecord* e = employeeOf(r);
  const int w = weekdayOf(column);
  return e && w >= 0 && e->weekdayKinds[std::size_t(w)] == files::kCannotWork;
}

// ------------------------------------------------------------ editing

bool Schedule::inChart(int r, int column) const {
  return r >= 0 && r < rowCount() && column >= 1 && column <= columnCount();
}

// There is one level of undo, and each call overwrites the copy before. The call also resets
// clickedCell_ and undoIsRedo_, so callers that need them set do so afterwards.
void Schedule::takeUndo() {
  undo_ = period_.rows;
  clickedCell_ = {-1, -1};
  undoIsRedo_ = false;
}

bool Schedule::holdsRecordedStamps(int r, int column) const {
  if (!inChart(r, column)) return false;
  const files::AttendanceRow& row = period_.rows[std::size_t(r)];
  const AttendanceDay& d = row.day(column);
  // A value typed on a timecard is the shop's record, whatever it is: a
  // stamp cleared there (0 typed over it) too.
  if (std::find(d.editedFlags.begin(), d.editedFlags.end(), true) != d.editedFlags.end()) return true;
  const PlanTimes stamps{d.clockInHour, d.clockInMinute, d.goOutHour,   d.goOutMinute,
                         d.backInHour,  d.backInMinute,  d.clockOutHour, d.clockOutMinute};
  // This test has to precede the comparison with the plan: a planned day without stamps would
  // otherwise differ from its plan and count as recorded.
  if (stamps == PlanTimes{}) return false;
  if (stamps != planTimesOf(d)) return true;
  // Equal to the plan: still the shop's record when the clock logged it.
  const QDate date = period_.days[std::size_t(column - 1)].date();
  for (int k = 0; k < 4; ++k) {
    const auto kind = static_cast<files::StampKind>(k);
    if (!d.holdsStamp(kind)) continue;
    if (logged_.holds(row.employeeId, date, kind, d.stampHour(kind), d.stampMinute(kind))) return true;
  }
  return false;
}

bool Schedule::replacesStamps(int r, int column) const {
  return reflectsToTimecard() && holdsRecordedStamps(r, column);
}

// The caller has checked row and column. A position outside the list, such as the -1 of erase(),
// clears the kind and the plan, and following stamps go to 0:00 with them.
void Schedule::putPosition(int r, int column, int k, bool overStamps) {
  // Decided before the plan is written, because holdsRecordedStamps() compares the stamps with the
  // present plan. Asked afterwards, stamps copied from the old plan would look recorded and stay
  // behind.
  const bool stampsFollow = reflectsToTimecard() && (overStamps || !holdsRecordedStamps(r, column));
  AttendanceDay& d = period_.rows[std::size_t(r)].day(column);
  if (k >= 0 && k < kindIndex_.count()) {
    const files::WorkKind& kind = kinds_.kinds[std::size_t(k)];
    d.kindId = kind.id;
    setPlanTimes(d, standardTimesOf(kind));
  } else {
    d.kindId = 0;
    setPlanTimes(d, {});
  }
  if (stampsFollow) setStampsFromPlan(d);
}

bool Schedule::putKind(int r, int column, int kindPosition) {
  if (!inChart(r, column)) return false;
  takeUndo();
  putPosition(r, column, kindPosition);
  // Remembered after takeUndo(), which resets it, so that cycleKind() can tell that a double-click
  // continues this click.
  clickedCell_ = {r, column};
  undoAvailable_ = changed_ = true;
  return true;
}

bool Schedule::erase(int r, int column) { return putKind(r, column, -1); }

// Unlike erase(), this does not go through putPosition(): the stamps stay even when plans are
// reflected, and undoAvailable_ keeps its value.
bool Schedule::eraseNow(int r, int column) {
  if (!inChart(r, column)) return false;
  takeUndo();
  AttendanceDay& d = period_.rows[std::size_t(r)].day(column);
  d.kindId = 0;
  setPlanTimes(d, {});
  changed_ = true;
  return true;
}

// previousKindId is the kind to step on from, which the click before may have replaced already.
// With three named kinds, position 1 leads to 2, position 2 back to 0, and a day without a kind to
// 0. The result is the new position, or -1 when nothing was set.
int Schedule::cycleKind(int r, int column, std::int32_t previousKindId) {
  if (!inChart(r, column)) return -1;
  // The double-click and the click before it are one edit: undo goes back
  // to the day as it was before that click.
  if (!undoAvailable_ || clickedCell_ != std::pair{r, column}) takeUndo();
  // Cleared so that another double-click on the cell without a click between takes its own undo
  // copy.
  clickedCell_ = {-1, -1};
  AttendanceDay& d = period_.rows[std::size_t(r)].day(column);
  d.kindId = previousKindId;
  const int k = std::max(kindIndex_.positionOf(previousKindId), 0);
  int next = 0;
  // An entry with an empty abbreviation ends the cycle just as the end of the list does.
  if (previousKindId != 0 && k + 1 < kindIndex_.count() && !kinds_.kinds[std::size_t(k + 1)].abbrev.isEmpty())
    next = k + 1;
  if (next >= kindIndex_.count()) next = -1;  // a department without kinds
  putPosition(r, column, next);
  undoAvailable_ = changed_ = true;
  return next;
}

// Fills the whole row as one undo step. Days on which the employee cannot work, and days whose
// weekday kind is not in the list, lose their kind and plan.
bool Schedule::fillFromWeekdays(int r) {
  const files::EmployeeRecord* e = employeeOf(r);
  if (!e) return false;
  takeUndo();
  for (int c = 1; c <= columnCount(); ++c) {
    const std::int32_t kind = e->weekdayKinds[std::size_t(weekdayOf(c))];
    const int k = kind == files::kCannotWork ? -1 : kindIndex_.positionOf(kind);
    putPosition(r, c, k, false);  // a recorded stamp stays; the day takes the plan
  }
  undoAvailable_ = changed_ = true;
  return true;
}

// Takes no undo copy: the day marks are not part of the rows, and undo() restores them only after
// redo().
bool Schedule::toggleHoliday(int column) {
  if (column < 1 || column > columnCount()) return false;
  pay::PeriodColumn& day = period_.days[std::size_t(column - 1)];
  day.mark = day.mark == files::kHolidayMark ? files::kOrdinaryDay : files::kHolidayMark;
  changed_ = true;
  return true;
}

// Plan and stamps stay as they are, and neither changed_ nor the undo is touched.
void Schedule::markHelpDays() {
  for (files::AttendanceRow& row : period_.rows)
    for (int c = 1; c <= columnCount(); ++c)
      if (isHelpDay(row.day(c), kindIndex_)) row.day(c).kindId = kHelpKindId;
}

bool Schedule::undo() {
  if (!undoAvailable_) return false;
  // Rows added since the copy was taken (新規名簿登録者の追加) stay as they are.
  const std::size_t n = std::min(undo_.size(), period_.rows.size());
  // Rows are matched by position, which holds because new rows are only appended. The employee id
  // is not copied back, since no edit here changes it.
  for (std::size_t i = 0; i < n; ++i) {
    files::AttendanceRow& row = period_.rows[i];
    const files::AttendanceRow& was = undo_[i];
    row.days = was.days;
    row.lastClockInHour = was.lastClockInHour;
    row.lastClockInMinute = was.lastClockInMinute;
    row.stampState = was.stampState;
    row.periodStampCopies = was.periodStampCopies;
  }
  if (undoIsRedo_)
    for (std::size_t d = 0; d < std::min(undoDayMarks_.size(), period_.days.size()); ++d)
      period_.days[d].mark = undoDayMarks_[d];
  undoAvailable_ = false;
  clickedCell_ = {-1, -1};
  undoIsRedo_ = false;
  // An ordinary undo is still offered after save(), so the files may hold the very state that was
  // just taken back.
  changed_ = true;
  return true;
}

// Makes the present rows the new starting point. An older copy would wipe out the outside edits on
// undo, so it is dropped, and the next chart change takes a fresh one.
void Schedule::keepOutsideEdits() {
  takeUndo();
  undoAvailable_ = false;
  chartUndoTaken_ = false;
}

bool Schedule::putChartPlan(int r, int column, const DayPlan& plan, bool overRecorded) {
  // Returns before the undo copy is taken, so a visit that alters no plan leaves the earlier undo
  // usable and the period unchanged.
  if (!inChart(r, column)) return false;
  // A day whose plan stays as it is keeps its stamps too.
  if (planOf(period_.rows[std::size_t(r)].day(column)) == plan) return true;
  // As in putPosition(), this has to be settled while the old plan is still in place.
  const bool stampsFollow = reflectsToTimecard() && (overRecorded || !holdsRecordedStamps(r, column));
  if (!chartUndoTaken_) {
    // Later writes of the same visit share this copy, so one undo takes back all the days edited
    // in it.
    takeUndo();  // before the visit's first change
    chartUndoTaken_ = true;
  }
  AttendanceDay& d = period_.rows[std::size_t(r)].day(column);
  putPlan(d, plan);
  if (stampsFollow) setStampsFromPlan(d);
  undoAvailable_ = changed_ = true;
  return true;
}

// Empties the period: kinds, plans, stamps and holiday marks go, while rows and employees remain.
// A day that keeps a hand-edit flag still counts as recorded for holdsRecordedStamps().
void Schedule::redo() {
  takeUndo();  // the whole period as it was: plans, stamps, marks, open shifts
  // Every day goes back to an ordinary day; the undo of the redo brings the
  // holiday marks back with the rows.
  undoDayMarks_.clear();
  for (pay::PeriodColumn& day : period_.days) {
    undoDayMarks_.push_back(day.mark);
    day.mark = files::kOrdinaryDay;
  }
  for (files::AttendanceRow& row : period_.rows) {
    for (int c = 1; c <= columnCount(); ++c) {
      // The hand-edit marks stay with the files' cells, as they always did.
      const std::array<bool, 8> marks = row.day(c).editedFlags;
      row.day(c) = AttendanceDay{};
      row.day(c).editedFlags = marks;
    }
    row.lastClockInHour = row.lastClockInMinute = row.stampState = 0;
    row.periodStampCopies = {};
  }
  // Set after takeUndo(), which clears undoIsRedo_; without that flag undo() would not bring back
  // the holiday marks.
  undoAvailable_ = undoIsRedo_ = changed_ = true;
}

// ------------------------------------------------------------ saving

pay::PeriodSave Schedule::save() {
  pay::PeriodSave result = pay::savePeriod(period_);
  // After a failed save changed_ and the undo stay as they were, so the user can try again or go
  // back.
  if (result.ok()) {
    changed_ = false;
    // The emptied period is in the files now: the redo is no longer undone.
    if (undoIsRedo_) undoAvailable_ = undoIsRedo_ = false;
  }
  return result;
}

QString Schedule::saveMessage(const pay::PeriodSave& result) {
  if (result.ok()) return {};
  return scheduletexts::kSaveFailed.arg(result.notSaved().join(QLatin1Char('\n')));
}

// ------------------------------------------------------------ the previous period

std::vector<int> PreviousPeriod::lastDays(int count) const {
  std::vector<int> out;
  const int n = period.columnCount();
  // Counts back from the last column: 7 days of a 30-column period are columns 24 to 30. A period
  // shorter than count gives all its days. lastKinds() walks the same columns, so the two lists
  // match entry by entry.
  for (int c = std::max(1, n - count + 1); c <= n; ++c) out.push_back(period.dayOfColumn(c));
  return out;
}

std::vector<std::int32_t> PreviousPeriod::lastKinds(int r, int count) const {
  std::vector<std::int32_t> out;
  if (r < 0 || r >= static_cast<int>(period.rows.size())) return out;
  const int n = period.columnCount();
  for (int c = std::max(1, n - count + 1); c <= n; ++c) out.push_back(period.rows[std::size_t(r)].day(c).kindId);
  return out;
}

PreviousPeriod loadPreviousPeriod(const files::DataFolder& folder, const QString& dept, int year, int month,
                                  int closingDay, const files::EmployeeTable& roster) {
  // The month before is loaded with the same closing day and with the read-only options.
  const masters::YearMonth before = masters::stepMonth({year, month}, -1);
  return {pay::loadPeriod(folder, dept, before.year, before.month, closingDay, roster,
                          pay::PeriodLoadOptions::readOnly())};
}

}  // namespace kotori::shift
