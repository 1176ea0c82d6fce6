/*
 * Works on copies of one period row and its employee: show() fills cells and pay boxes, either
 * from a confirmed record or from the row and the roster. calculate() turns lastDays_ and the
 * boxes into pay_, which figures() renders as label texts. Changes to the pay fields reach the
 * employee table at once, but typed stamps stay in cells_ until handBack() puts them into the
 * period row. open() has to come first because it builds the entry lists that the other methods
 * index, and close() comes last to hand back the card and set attendanceChanged_.
 */
#include "pay/timecard2session.h"

#include "files/deptlist.h"
#include "files/timecardsettings.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/employeeedit.h"
#include "pay/paytexts.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace kotori::pay {

namespace {

using Dialogs = ui::Dialogs;

// Only a cast, without a range check: a negative index turns into a huge one, so callers test the
// range first.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr std::uint32_t kCursorColour = 0xFFFF00;  // the cell under the editor (yellow)

// Removes the ASCII comma and the full-width one (U+FF0C), so "5,000" becomes "5000". Other
// characters stay, and the result is not checked to be a number.
QString stripCommas(QString t) {
  t.remove(QLatin1Char(','));
  t.remove(QChar(0xFF0C));
  return t;
}


// Keeps the place of the sign: "850" becomes " 850", while "-5" stays as it is.
QString signBlank(const QString& plain) {
  return plain.startsWith(QLatin1Char('-')) ? plain : QLatin1Char(' ') + plain;
}

}  // namespace

std::array<QString, 11> defaultSlipItemNames() {
  std::array<QString, 11> names;
  for (int k = 0; k < 11; ++k) names[at(k)] = files::defaultPayItemName(k);
  return names;
}

// The initialisers read setup_, not the moved-from parameter; it is declared first, so it is ready
// for the members after it. The period, the employee table, the dialogs and any tables passed in
// are held by reference and must outlive the session. employeesAtOpen_ is a full copy, the state
// that employeesChanged() compares with.
Timecard2Session::Timecard2Session(Setup setup, TimecardPeriod& period, files::EmployeeTable& employees,
                                   Dialogs& dialogs)
    : setup_(std::move(setup)),
      period_(period),
      employees_(employees),
      employeesAtOpen_(employees),
      dialogs_(dialogs),
      tables_(setup_.tables ? *setup_.tables : WithholdingTables::installed()),
      dept_(setup_.dept) {
  // The shared rounding replaces the one that came with the department; close() compares against
  // the same value to tell whether the user changed it.
  dept_.timecard.timeRounding = setup_.timeRounding;
}

// Entries are built one per period row and in row order, so an entry number is also the row index
// in period_.rows and the index in editedRows_.
void Timecard2Session::open() {
  book_.load(setup_.folder, dept_.dept, setup_.workYear, setup_.workMonth, dialogs_);
  entryEmployees_.clear();
  for (const files::AttendanceRow& row : period_.rows) {
    int found = -1;
    for (int e = 0; e < employees_.count(); ++e)
      if (employees_.employees[at(e)].id == row.employeeId) {
        // With a duplicate id the first employee in the table wins; a row without a match keeps
        // -1.
        found = e;
        break;
      }
    entryEmployees_.push_back(found);
  }
  editedRows_.assign(entryEmployees_.size(), false);
  // While this is set, chooseEntry() skips handBack(), so filling the list cannot write a card
  // into the period.
  listFilling_ = true;
  if (employees_.count() > 0) chooseEntry(setup_.currentRow);
  listFilling_ = false;
}

QStringList Timecard2Session::entryNames() const {
  QStringList names;
  for (int e : entryEmployees_)
    names << (e >= 0 ? employees_.employees[at(e)].name : timecard2Texts::kNoEmployeeEntry);
  return names;
}

int Timecard2Session::employeeOfEntry(int entry) const {
  return entry >= 0 && entry < entryCount() ? entryEmployees_[at(entry)] : -1;
}

// Null for an entry out of range or without an employee. The pointer leads into the table itself,
// not to a copy.
const files::EmployeeRecord* Timecard2Session::employeeOf(int entry) const {
  const int e = employeeOfEntry(entry);
  return e >= 0 && e < employees_.count() ? &employees_.employees[at(e)] : nullptr;
}

// The cast is allowed because employees_ is a non-const reference. Requiring hasCard() keeps a
// field change from reaching an employee whose card is not the chosen one.
files::EmployeeRecord* Timecard2Session::currentEmployee() {
  return hasCard() ? const_cast<files::EmployeeRecord*>(employeeOf(current_)) : nullptr;
}

QString Timecard2Session::caption() const {
  return caption_.isEmpty() ? timecard2Texts::kFirstCaption : caption_;
}

QString Timecard2Session::bandName(int k) const {
  if (k < 0 || k > 4) return {};
  const QString name = dept_.bands.bandNames[at(k)];
  return name.isEmpty() ? files::defaultBandName(k) : name;
}

// handBack() must run before current_ changes, because hasCard() compares shown_ with current_.
// Going from entry 2 to entry 5, a later call would find 2 against 5, skip the hand-back and lose
// the typed stamps.
void Timecard2Session::chooseEntry(int entry) {
  if (entry < 0 || entry >= entryCount()) return;
  if (!listFilling_) handBack();
  current_ = selected_ = entry;
  // shown_ keeps the previous entry while current_ has moved on, so hasCard() turns false and
  // typing, field changes and outputs stop.
  if (!employeeOf(entry)) return;  // "削除者": the display stays as it was
  show(entry);
}

// The selection is cleared before the search, so a miss leaves -1 and canOutput() is false, while
// current_ and shown_ stay and the card can still be changed. An empty number returns earlier and
// leaves the selection alone.
int Timecard2Session::searchNumber(const QString& number) {
  if (number.isEmpty()) return -1;
  selected_ = -1;
  for (int r = 0; r < entryCount(); ++r) {
    const files::EmployeeRecord* e = employeeOf(r);
    if (e && sameNumberText(e->text(files::EmployeeNumber), number)) {
      chooseEntry(r);
      return r;
    }
  }
  return -1;
}

// The entry must have an employee, since the pointer is dereferenced unchecked; chooseEntry() sees
// to that. The unfinished-digits test concerns the card being left, so it needs the old
// showingConfirmed_ and the editor text before either is reset.
void Timecard2Session::show(int entry) {
  const files::EmployeeRecord& e = *employeeOf(entry);
  // Digits left before they were a time: the cell kept what it held.
  if (editor_.unfinished() && !showingConfirmed_) tellNoTimeOfDay(dialogs_, editor_.text());
  shown_ = entry;
  caption_ = cardCaption(e.name, dept_.workClosingDay, setup_.workYear, setup_.workMonth);
  editor_.hide();
  // The size given to cells_ here is what dayCount() reports, so a period longer than
  // kMaxPeriodDays shows and pays only its first days.
  const int days = std::min(period_.columnCount(), kMaxPeriodDays);
  cells_.assign(at(days), CardDayCells{});
  stampCounts_.assign(at(days), 0);
  // Stays empty for a confirmed record. retotal() then goes by recordFigures_ and does not need it
  // until recompute() fills it.
  lastDays_.clear();
  wageUnit_ = wageUnitText(payKindOf(e.payType()));

  if (const std::optional<int> index = confirmedRecordToShow(book_, e, dialogs_)) {
    // The record's own figures, fields, tax settings and stamps; nothing of
    // it reaches the employee record or the period.
    const files::ConfirmedPayRecord& record = book_.month().records[at(*index)];
    // The two flags part later: recompute() clears recordFigures_, but showingConfirmed_ lasts
    // until the next show() and keeps the stamps locked.
    showingConfirmed_ = recordFigures_ = true;
    pay_ = shownPayOf(record, days);
    for (std::size_t k = 0; k < 4; ++k) {
      boxes_[0][k] = QString::number(pay_.insuranceAmounts[k]);
      boxes_[1][k] = QString::number(pay_.allowanceAmounts[k]);
      boxes_[2][k] = QString::number(pay_.deductionAmounts[k]);
    }
    dependants_ = record.dependants;
    kou_ = record.taxColumnKou == 1;
    // The record may hold another number of days than the period: surplus days are dropped, and
    // days it lacks stay blank.
    for (int d = 0; d < days && d < static_cast<int>(pay_.stamps.size()); ++d)
      for (std::size_t c = 0; c < 8; ++c) cells_[at(d)][c] = QString::number(pay_.stamps[at(d)][c]);
    return;
  }

  showingConfirmed_ = recordFigures_ = false;
  // Insurance is stored as numbers, allowances and deductions as text, hence the two conversions.
  for (std::size_t k = 0; k < 4; ++k) {
    boxes_[0][k] = masters::plainNumber(e.insuranceAmounts[k]);
    boxes_[1][k] = stripCommas(e.allowances[k]);
    boxes_[2][k] = stripCommas(e.deductions[k]);
  }
  dependants_ = e.dependants;
  kou_ = e.taxColumnKou == 1;
  if (entry < static_cast<int>(period_.rows.size())) {
    const files::AttendanceRow& row = period_.rows[at(entry)];
    for (int d = 1; d <= days; ++d) {
      const files::AttendanceDay& day = row.day(d);
      // Cells go in pairs, the hour at an even index and its minute at the next; typing and
      // confirming rely on this order.
      const std::int16_t v[8] = {day.clockInHour, day.clockInMinute, day.goOutHour,   day.goOutMinute,
                                 day.backInHour,  day.backInMinute,  day.clockOutHour, day.clockOutMinute};
      for (std::size_t c = 0; c < 8; ++c) cells_[at(d - 1)][c] = QString::number(v[c]);
    }
  }
  // cardDays() reads cells_ and shown_, so it can only run once both are set for the new entry.
  lastDays_ = cardDays();
  calculate();
}

// Lays the boxes and tax settings over a copy of the record, so a calculation can use what is
// shown without changing the table. Wages and the rest still come from the employee's present
// record, even for a confirmed card.
files::EmployeeRecord Timecard2Session::payEmployee() const {
  files::EmployeeRecord e = *employeeOf(shown_);
  for (std::size_t k = 0; k < 4; ++k) {
    e.insuranceAmounts[k] = static_cast<float>(typedNumber(boxes_[0][k]));
    e.allowances[k] = boxes_[1][k];
    e.deductions[k] = boxes_[2][k];
  }
  e.dependants = dependants_;
  e.taxColumnKou = kou_ ? 1 : 0;
  return e;
}

// Starts from the row's own day and overlays the grid's stamps, so whatever else the day holds is
// kept. Without a row the day starts from its defaults.
std::vector<PeriodDay> Timecard2Session::cardDays() const {
  std::vector<PeriodDay> days;
  for (int d = 1; d <= dayCount(); ++d) {
    files::AttendanceDay day;
    if (shown_ >= 0 && shown_ < static_cast<int>(period_.rows.size())) day = period_.rows[at(shown_)].day(d);
    putCardStamps(cells_[at(d - 1)], day);
    const PeriodColumn& col = period_.days[at(d - 1)];
    days.push_back(periodDayOf(col.date(), col.mark, day));
  }
  return days;
}

// Hours come from lastDays_, not from the grid, so callers decide whether newly typed stamps
// count: recompute() refreshes it first, retotal() does not.
void Timecard2Session::calculate() {
  const files::EmployeeRecord e = payEmployee();
  const TimecardPay p = computeTimecardPay(dept_, lastDays_, e, tables_, setup_.workYear, setup_.workMonth,
                                           PayCalcOptions::secondTimecard());
  pay_ = shownPayOf(p, cells_, e);
  for (int d = 0; d < dayCount(); ++d) stampCounts_[at(d)] = p.period.stampCounts[at(d)];
  wageUnit_ = wageUnitText(p.period.payKind);
}

void Timecard2Session::recompute() {
  if (!hasCard()) return;
  // Also over a confirmed record's card: the pay of its stamps as paid now.
  // The record itself changes only through 給料の確定.
  recordFigures_ = false;
  lastDays_ = cardDays();
  calculate();
}

// The totals follow the fields at once: a confirmed record's figures from
// its own wage total and days worked, a calculation over the days it last
// ran on (the stamps wait for 再計算).
void Timecard2Session::retotal() {
  if (!hasCard()) return;
  if (recordFigures_) {
    // The pay kind is taken from the employee's present record, while wage total and days worked
    // stay those held in pay_.
    const files::EmployeeRecord& e = *employeeOf(shown_);
    retotalShownPay(pay_, payKindOf(e.payType()), kou_ ? 1 : 0, dependants_, dept_.noIncomeTax(),
                    payDateOf(dept_.payDay, setup_.workYear, setup_.workMonth), tables_);
  } else {
    calculate();
  }
}

Timecard2Figures Timecard2Session::figures() const {
  Timecard2Figures f;
  for (std::size_t k = 0; k < 7; ++k) {
    f.bandHours[k] = blankHoursText(pay_.bandHours[k]);
    f.bandAmounts[k] = QString::number(pay_.bandAmounts[k]);
    f.outingHours[k] = blankHoursText(pay_.outingHours[k]);
  }
  f.workingHours = blankHoursText(pay_.workingHours());
  f.daysWorked = QString::number(pay_.daysWorked);
  f.totalWage = QString::number(pay_.totalWage);
  f.wageUnit = wageUnit_;
  f.totals[1] = QString::number(pay_.insuranceTotal);
  f.totals[2] = QString::number(pay_.allowanceTotal);
  f.totals[3] = QString::number(pay_.deductionTotal);
  f.totals[4] = QString::number(pay_.grossPay);
  f.totals[5] = QString::number(pay_.taxableAmount);
  // Without a value the text stays empty, which keeps "no figure" apart from a calculated "0".
  if (pay_.incomeTax) f.totals[6] = QString::number(*pay_.incomeTax);
  if (pay_.netPay) f.totals[7] = QString::number(*pay_.netPay);
  return f;
}

// Goes by shown_ rather than current_, so the history stays with the card on display after a "削除者"
// entry is chosen. The entries are walked from the back without sorting; latest first holds only
// if they are stored oldest first.
QStringList Timecard2Session::wageHistory() const {
  QStringList lines;
  const files::EmployeeRecord* e = employeeOf(shown_);
  if (!e) return lines;
  for (auto it = e->wages.rbegin(); it != e->wages.rend(); ++it)
    lines << signBlank(QString::number(it->year)) + QStringLiteral("年") + signBlank(QString::number(it->month)) +
                 QStringLiteral("月") + signBlank(QString::number(it->day)) + QStringLiteral("日～") +
                 signBlank(masters::plainNumber(it->hourlyWage)) + QStringLiteral("円");
  return lines;
}

QString Timecard2Session::bankText() const {
  const files::EmployeeRecord* e = employeeOf(shown_);
  return e ? cardBankText(*e) : QString();
}

// ---- the grid

QDate Timecard2Session::dayDate(int column) const {
  return column >= 1 && column <= dayCount() ? period_.days[at(column - 1)].date() : QDate();
}

bool Timecard2Session::dayIsHoliday(int column) const {
  return column >= 1 && column <= dayCount() && period_.days[at(column - 1)].mark == files::kHolidayMark;
}

QString Timecard2Session::cellText(int column, int cell) const {
  if (column < 1 || column > dayCount() || cell < 0 || cell > 7) return {};
  return cells_[at(column - 1)][at(cell)];
}

// The column must lie in 1..dayCount(); it is not checked here. Without a log or a shown employee
// the stamps are read from the cells alone.
DayStamps Timecard2Session::cardDayStamps(int column) const {
  files::AttendanceDay day;
  putCardStamps(cells_[at(column - 1)], day);
  const files::EmployeeRecord* e = shownEmployee();
  if (!period_.logged || !e) return stampedTimes(day);
  // A cell typed since the load is the shop's, not the clock's press.
  if (shown_ < static_cast<int>(period_.rows.size())) day.editedFlags = period_.rows[at(shown_)].day(column).editedFlags;
  return loggedDayStamps(day, *period_.logged, e->id, dayDate(column));
}

MissingStamps Timecard2Session::dayMissing(int column) const {
  if (!hasCard() || column < 1 || column > dayCount()) return {};
  // The next day's clock-in comes from the grid when that day is on the card. In a period of 30
  // columns, column 29 looks at column 30, and column 30 asks dayAfterClockIn(). If the card was
  // cut short of the period, its last day gets an empty stamp.
  const Stamp next = column < dayCount()                 ? cardDayStamps(column + 1)[ClockIn]
                     : column == period_.columnCount() ? dayAfterClockIn(period_, shown_)
                                                       : Stamp{};
  return missingStamps(cardDayStamps(column), dayDate(column), presentMoment(), next);
}

std::vector<StampException> Timecard2Session::cardExceptions() const {
  std::vector<StampException> out;
  for (int d = 1; d <= dayCount(); ++d)
    if (const MissingStamps m = dayMissing(d); m.any()) out.push_back({dayDate(d), m});
  return out;
}

// The order sets the priority: the editor's cell, then a day with missing stamps, then the count.
// The range test before the count is needed because cardDayStamps() indexes cells_ unchecked.
std::uint32_t Timecard2Session::cellColour(int column, int cell) const {
  if (editor_.isAt(column, cell)) return kCursorColour;
  if (dayMissing(column).any()) return kOddStampsColour;
  const int count =
      column >= 1 && column <= dayCount() ? coloursStampCount(stampCounts_[at(column - 1)], cardDayStamps(column)) : 0;
  return stampCellColour(count, false);
}

void Timecard2Session::clickCell(int gridRow, int gridCol) {
  if (!hasCard() || !CardEditor::isStampCell(gridRow, gridCol, lastGridRow())) return;
  // Digits left before they were a time: the cell kept what it held.
  if (editor_.unfinished() && !showingConfirmed_) tellNoTimeOfDay(dialogs_, editor_.text());
  editor_.moveTo(gridRow, gridCol);
}

void Timecard2Session::typeText(const QString& text) {
  if (!editor_.shown() || !hasCard()) return;
  // The timecard's reading of a typed cell: "930" in an hour cell is 9:30.
  const CardTyping t = editor_.type(text);
  // A confirmed record's card changes only after the record is deleted and
  // the employee shown again.
  if (showingConfirmed_) return;
  // The first row below the headings is day index 0, while row.day() counts from 1, hence the + 1
  // further down.
  const int dayIndex = editor_.cursor().row - kCardHeadingRows;
  CardDayCells& day = cells_[at(dayIndex)];
  const int cell = editor_.cursor().col - kFirstStampColumn;
  // The day goes back to what it held when the typing began, then takes
  // what the text reads as; a text that is no time of day leaves it so.
  const bool hasRow = shown_ < static_cast<int>(period_.rows.size());
  // The editor reads its whole text again at each keystroke. Typing "930" ends as hour 9 and
  // minute 30, and whatever "9" or "93" wrote on the way is undone first, so no half-typed reading
  // stays in either cell.
  CardTypingStart now{day, {}, {}, editedRows_[at(shown_)]};
  if (hasRow) now.rowFlags = period_.rows[at(shown_)].day(dayIndex + 1).editedFlags;
  const CardTypingStart start = editor_.typingStart(now);
  day = start.cells;
  // The edited mark goes back too, so typing that ends refused does not by itself make the entry
  // count as changed.
  editedRows_[at(shown_)] = start.edited;
  if (hasRow) period_.rows[at(shown_)].day(dayIndex + 1).editedFlags = start.rowFlags;
  if (t.outcome == CardTypingOutcome::Refused) {
    // The text is cleared before the message opens; the message therefore takes the digits from
    // t.editorText.
    editor_.clearText();
    tellNoTimeOfDay(dialogs_, t.editorText);
    return;
  }
  if (t.outcome != CardTypingOutcome::Accepted || !t.cell) return;
  day[at(cell)] = *t.cell;
  // The minute goes into the cell to the right, which exists only when the typing began in an hour
  // cell.
  if (t.minuteCell) day[at(cell + 1)] = *t.minuteCell;
  editedRows_[at(shown_)] = true;
  // A typed stamp is the shop's record: its hand-edit mark keeps it from a plan.
  if (shown_ < static_cast<int>(period_.rows.size())) {
    // These marks go into the period row at once, unlike the stamps, which wait for handBack().
    // That is why the marks had to be restored above along with the cells.
    std::array<bool, 8>& flags = period_.rows[at(shown_)].day(dayIndex + 1).editedFlags;
    flags[at(cell)] = true;
    if (t.minuteCell) flags[at(cell + 1)] = true;
  }
}

void Timecard2Session::pressKey(CardKey key) { pressCardEditorKey(*this, editor_, key, lastGridRow()); }

// ---- the pay fields

QString Timecard2Session::amountFieldText(Field group, int k) const {
  if (k < 0 || k > 3) return {};
  return boxes_[at(static_cast<int>(group))][at(k)];
}

// pay_ is passed on only while the figures are the record's own, because calculate() does not run
// then; otherwise the amount reaches the pay through the box and payEmployee(). The box must
// therefore be set before retotal().
QString Timecard2Session::setAmountField(Field group, int k, const QString& text) {
  files::EmployeeRecord* e = k >= 0 && k <= 3 ? currentEmployee() : nullptr;
  if (!e) return typedNumberText(text);  // nothing is stored for a "削除者" entry
  const StoredPayField f = storePayField(*e, group, k, text, recordFigures_ ? &pay_ : nullptr);
  boxes_[at(static_cast<int>(group))][at(k)] = f.text;
  retotal();
  return f.text;
}

QString Timecard2Session::dependantsText() const {
  return shown_ >= 0 ? masters::plainNumber(dependants_) : QString();
}

bool Timecard2Session::taxColumnKou() const { return kou_; }

// The cleaned text is returned even when nothing is stored. dependants_ is set before retotal(),
// which reads it on both of its paths.
QString Timecard2Session::setDependants(const QString& text) {
  const QString clean = typedNumberText(text);
  if (files::EmployeeRecord* e = currentEmployee()) {
    e->dependants = typedNumber(clean);
    dependants_ = e->dependants;
    retotal();
  }
  return clean;
}

void Timecard2Session::setTaxColumnKou(bool kou) {
  if (files::EmployeeRecord* e = currentEmployee()) {
    e->taxColumnKou = kou ? 1 : 0;
    kou_ = kou;
    retotal();
  }
}

// Modes outside 0..2 and the mode already set are ignored. A change marks the shown entry as
// edited although no stamp changed, so attendanceChanged() is true after close().
void Timecard2Session::setTimeRounding(int mode) {
  if (mode < 0 || mode > 2 || mode == dept_.timecard.timeRounding) return;
  dept_.timecard.timeRounding = static_cast<std::int16_t>(mode);
  // The schedule is asked to save the card shown; the pay waits for 再計算.
  if (hasCard() && !showingConfirmed_) editedRows_[at(shown_)] = true;
}

// ---- confirming

// The stamps as the grid shows them now go with the confirmed pay.
void Timecard2Session::takeGridStampsIntoPay() {
  // Rebuilt from nothing, so pay_ holds one set of eight values per day of the grid, whatever it
  // held before.
  pay_.stamps.clear();
  for (const CardDayCells& day : cells_) {
    std::array<std::int16_t, 8> v{};
    for (std::size_t c = 0; c < 8; ++c) v[c] = stampCellValue(day[c]);
    pay_.stamps.push_back(v);
  }
}

// recompute() comes first because calculate() replaces pay_ as a whole and would drop stamps and
// exceptions added earlier. Over a confirmed record it is skipped, and the figures on display are
// confirmed as they are.
ConfirmOutcome Timecard2Session::confirm() {
  if (!hasCard()) return ConfirmOutcome::NoEmployee;
  // What is confirmed is the grid as it stands, typed cells included.
  if (!showingConfirmed_) recompute();
  takeGridStampsIntoPay();
  pay_.exceptions = cardExceptions();
  const files::EmployeeRecord e = payEmployee();
  return confirmPay(book_, &e, pay_, dialogs_, ConfirmScope::WithoutOvertimeAndWageText);
}

// Does not recompute, unlike confirm(): the figures offered for saving are those on display, while
// stamps and exceptions come from the grid as it stands.
ConfirmOutcome Timecard2Session::confirmAfterPrint() {
  if (!hasCard()) return ConfirmOutcome::NoEmployee;
  takeGridStampsIntoPay();
  pay_.exceptions = cardExceptions();
  const files::EmployeeRecord e = payEmployee();
  return confirmAfterPrinting(book_, &e, pay_, dialogs_, ConfirmScope::WithoutOvertimeAndWageText);
}

// Runs on a fresh cardDays() instead of lastDays_, so a stamp typed since the last 再計算 already
// counts here. The result stays local.
std::vector<DayWorkAndBreak> Timecard2Session::cardDayTimes() const {
  std::vector<DayWorkAndBreak> out;
  if (!hasCard()) return out;
  const PeriodPayResult r =
      computePeriodPay(periodPayInput(cardDays(), dept_.bands, payEmployee(), dept_.timecard.timeRounding),
                       PayCalcOptions::secondTimecard());
  for (const DayPay& day : r.days) out.push_back(workAndBreakOf(day.times));
  return out;
}

// showingConfirmed_ is not reset, so the grid stays locked until the employee is shown again.
ConfirmOutcome Timecard2Session::deleteConfirmed() {
  if (!hasCard()) return ConfirmOutcome::NoEmployee;
  return deleteConfirmedPay(book_, employeeOf(current_), dialogs_);
}

// ---- handing back and closing

void Timecard2Session::handBack() {
  if (!hasCard() || showingConfirmed_) return;
  takeCardStamps(period_, shown_, cells_);
}

// When tcdt.dat could not be read it is left untouched, and the message appears only if the
// rounding was changed since opening. Neither failure stops the close: the hand-back still
// follows.
void Timecard2Session::close() {
  const QString tcdt = QDir::toNativeSeparators(setup_.folder.rootFile(QStringLiteral("tcdt.dat")));
  if (dept_.timecardRead.status != files::ReadResult::Status::Failed) {
    // A missing file counts every minute: the defaults need no file.
    const bool defaultsWithoutFile = dept_.timecardRead.status == files::ReadResult::Status::Missing &&
                                     dept_.timecard == files::TimecardSettings{};
    if (!defaultsWithoutFile && !files::writeTimecardSettings(setup_.folder, dept_.timecard))
      dialogs_.message(QStringLiteral("タイムカードの設定のファイル %1 を保存できませんでした。").arg(tcdt), {},
                       Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  } else if (dept_.timecard.timeRounding != setup_.timeRounding) {
    dialogs_.message(QStringLiteral("タイムカードの設定のファイル %1 が壊れているため、計算基準を保存しませんでした。")
                         .arg(tcdt),
                     {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }
  handBack();
  // Goes by the marks, not by comparing values: a stamp typed again with the same time still
  // counts as a change.
  attendanceChanged_ = std::find(editedRows_.begin(), editedRows_.end(), true) != editedRows_.end();
}

// Compares the whole table by value, so a field changed and then set back to exactly what it held
// counts as unchanged.
bool Timecard2Session::employeesChanged() const { return !(employees_ == employeesAtOpen_); }

}  // namespace kotori::pay
