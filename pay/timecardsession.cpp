/*
 * Holds the state behind a window that shows one employee's stamps for a pay period, turns typed
 * cells and pay fields into pay, and saves or confirms the result. Opening, changing department
 * and stepping the month all go through loadDepartment, which reads the files and ends in
 * showEmployee; that fills the cells from a confirmed record or from the period row. Typing
 * changes only the cells and their flags, and calculate turns them into the shown pay. handBack
 * moves the cells into the period in memory and writes the roster when it changed; the period
 * itself is written only after the save question in askSave. So anything that leaves the period
 * must hand back first and ask afterwards.
 */
#include "pay/timecardsession.h"
#include "ui/closeunsaved.h"
#include "ui/unheldtext.h"

#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/damagedfile.h"
#include "masters/employeeedit.h"
#include "masters/payperiod.h"
#include "pay/paytexts.h"

#include <QDir>

#include <cmath>

namespace kotori::pay {

namespace {

using Dialogs = ui::Dialogs;

// The index must not be negative: the cast would turn -1 into a huge subscript, so callers check
// their range first.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr std::uint32_t kCursorColour = 0xFFFF00;  // the cell under the editor (light yellow)


QString blankNumber(int n) { return QLatin1Char(' ') + QString::number(n); }

}  // namespace

QString cardDateText(const QDate& date) {
  return blankNumber(date.month()) + QStringLiteral("月") + blankNumber(date.day()) + QStringLiteral("日");
}

// Qt counts Monday as 1 and Sunday as 7, so the remainder by 7 puts Sunday at 0, the head of the
// table. An invalid date has day 0 and would read as Sunday, hence the check.
QString cardWeekdayText(const QDate& date) {
  static const QString names[7] = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                                   QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
  return date.isValid() ? names[date.dayOfWeek() % 7] : QString();
}

QString cardCaption(const QString& name, int closingDay, int year, int month) {
  return name + QStringLiteral(" さんのタイムカード： ") + masters::periodMonthsText(year, month, closingDay) +
         QStringLiteral(" 月のタイムカード");
}

// The cursor stops at the edges of the stamp cells instead of wrapping; lastRow is itself a row
// the cursor may stand on. Enter and Backspace change nothing here.
CardCursor movedCursor(CardCursor c, CardKey key, int lastRow) {
  switch (key) {
    case CardKey::Left:
      if (c.col >= kFirstStampColumn + 1) --c.col;
      break;
    case CardKey::Up:
      if (c.row >= kCardHeadingRows + 1) --c.row;
      break;
    case CardKey::Right:
      if (c.col <= kLastStampColumn - 1) ++c.col;
      break;
    case CardKey::Down:
      if (c.row < lastRow) ++c.row;
      break;
    case CardKey::Enter:
    case CardKey::Backspace: break;
  }
  return c;
}

namespace {

// True for an empty text as well, so callers test the length themselves. Only ASCII digits count.
bool allDigits(const QString& text) {
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// A whole text without commas as a stamp cell reads it: accepted, or refused.
CardTyping readStampText(const QString& text, bool hourCell) {
  CardTyping t;
  t.editorText = text;
  // An empty text sets no cell, so typeText stores nothing for it: emptying the editor does not
  // blank a stamp.
  if (text.isEmpty()) return t;
  // Three or four digits in an hour cell are hour and minute in one, the last two being the
  // minute: "905" gives 9 and 5, "1730" gives 17 and 30. Both go through a number, so the minute
  // 05 is stored as "5".
  if (hourCell && (text.size() == 3 || text.size() == 4) && allDigits(text)) {
    const int hour = text.left(text.size() - 2).toInt(), minute = text.right(2).toInt();
    if (!isTimeOfDay(hour, minute)) {
      t.outcome = CardTypingOutcome::Refused;
      return t;
    }
    t.cell = QString::number(hour);
    t.minuteCell = QString::number(minute);
    return t;
  }
  // Everything else is one cell's value, checked with 0 standing in for the other half of the
  // time. The cell then keeps the text itself, not the number read from it.
  const int value = stampCellValue(text);
  if (!(hourCell ? isTimeOfDay(value, 0) : isTimeOfDay(0, value))) {
    t.outcome = CardTypingOutcome::Refused;
    return t;
  }
  t.cell = text;
  return t;
}

// Digits in an hour cell that one or two more digits make a time.
bool becomesTime(const QString& text) {
  // "173" would be 1:73 and is refused, but one more digit can make it 1730, so it counts as a
  // beginning. A text of four digits has no room left and is judged as it is.
  if (text.isEmpty() || text.size() > 3 || !allDigits(text)) return false;
  for (int digits = 1; digits <= 2 && text.size() + digits <= 4; ++digits)
    for (int more = 0; more < (digits == 1 ? 10 : 100); ++more) {
      // The padding makes the two-digit round try 00 to 09 too, so that times such as 9:05 are
      // found from their first digit.
      const QString tail = QString::number(more).rightJustified(digits, QLatin1Char('0'));
      if (readStampText(text + tail, true).outcome == CardTypingOutcome::Accepted) return true;
    }
  return false;
}

}  // namespace

CardTyping cardTyping(const QString& typed, int col) {
  // Hour and minute cells alternate from the first stamp column, so an even distance from it is an
  // hour.
  const bool hourCell = col >= kFirstStampColumn && col <= kLastStampColumn && (col - kFirstStampColumn) % 2 == 0;
  CardTyping t = readStampText(typedNumberText(typed), hourCell);
  // Only a refused hour text is looked at again: Unfinished lets the user type on without a
  // message, while Refused clears the editor in typeText.
  if (t.outcome == CardTypingOutcome::Refused && hourCell && becomesTime(t.editorText))
    t.outcome = CardTypingOutcome::Unfinished;
  return t;
}

void tellNoTimeOfDay(ui::Dialogs& dialogs, const QString& typed) {
  dialogs.message(cardTexts::kNoTimeOfDay.arg(typed), cardTexts::kNoTimeOfDayTitle, Dialogs::Buttons::Ok,
                  Dialogs::Icon::Warning);
}

// A value that is infinite or not a number becomes 0, so neither can reach the employee record or
// the sums.
double typedNumber(const QString& clean) {
  const double v = leadingNumber(clean);
  return std::isfinite(v) ? v : 0.0;
}

// Writes one typed pay field into the employee record and returns the cleaned text with its
// number. With figures given, as for a confirmed card, the same amount also goes into the shown
// pay in yen.
StoredPayField storePayField(files::EmployeeRecord& e, PayField group, int k, const QString& typed,
                             ShownPay* figures) {
  StoredPayField f{typedNumberText(typed), 0};
  // An index outside 0 to 3 stores nothing; the caller still gets the cleaned text back, with the
  // number 0.
  if (k < 0 || k > 3) return f;
  f.number = typedNumber(f.text);
  switch (group) {
    case PayField::Insurance: e.insuranceAmounts[at(k)] = static_cast<float>(f.number); break;
    case PayField::Allowance: e.allowances[at(k)] = masters::plainNumber(f.number); break;
    case PayField::Deduction: e.deductions[at(k)] = masters::plainNumber(f.number); break;
  }
  if (figures) {
    // The yen are taken from the form the record keeps, a float for insurance and a text for the
    // other two, so the shown amount and the stored one come from the same value.
    const std::int64_t yen = group == PayField::Insurance ? yenOfSingle(static_cast<float>(f.number))
                                                          : yenOfText(masters::plainNumber(f.number));
    switch (group) {
      case PayField::Insurance: figures->insuranceAmounts[at(k)] = yen; break;
      case PayField::Allowance: figures->allowanceAmounts[at(k)] = yen; break;
      case PayField::Deduction: figures->deductionAmounts[at(k)] = yen; break;
    }
  }
  return f;
}

QString cardBankText(const files::EmployeeRecord& e) {
  return e.text(files::BankCode) + e.text(files::BranchCode) + e.accountTypeText + e.texts[57];
}

// Gathers the results of a calculation, the employee's own entry and the grid's cells into the one
// structure that is shown, printed and confirmed.
ShownPay shownPayOf(const TimecardPay& p, const std::vector<CardDayCells>& cells, const files::EmployeeRecord& e) {
  ShownPay s;
  const PeriodPayResult& r = p.period;
  const NetPayResult& n = p.net;
  s.daysWorked = r.daysWorked;
  for (int k = 0; k < 7; ++k) {
    // Dividing by 1440, the minutes of a day, gives a fraction of a day: 480 becomes about 0.333.
    s.bandHours[at(k)] = static_cast<float>(r.bandHours[at(k)] / 1440.0);
    s.outingHours[at(k)] = static_cast<float>(r.outingHours[at(k)] / 1440.0);
    s.bandAmounts[at(k)] = r.bandPay[at(k)];
  }
  s.overtimeHours = static_cast<float>(r.overtimeHours / 1440.0);
  s.overtimePay = r.overtimePay;
  s.totalWage = n.wageTotal;
  // Slot 0 is the employee's own entry, not multiplied by the days worked. The three allowances of
  // the net pay input move up one place, so its index 2 lands in slot 3.
  s.allowanceAmounts[0] = yenOfText(e.allowances[0]);
  for (int k = 0; k < 3; ++k) s.allowanceAmounts[at(k + 1)] = p.netInput.allowances[at(k)];
  s.allowanceTotal = n.allowanceTotal;
  s.grossPay = n.grossPay;
  s.insuranceAmounts = p.netInput.insuranceAmounts;
  s.insuranceTotal = n.insuranceTotal;
  s.taxableAmount = n.taxableAmount;
  s.incomeTax = n.incomeTax;
  s.deductionAmounts = p.netInput.deductionAmounts;
  s.deductionTotal = n.deductionTotal;
  s.netPay = n.netPay;
  s.taxProblem = n.taxProblem;
  for (const CardDayCells& day : cells) {
    // The stamps are a copy of the cells at this moment. Cells typed later are not in it until the
    // pay is calculated again.
    std::array<std::int16_t, 8> v{};
    for (std::size_t c = 0; c < 8; ++c) v[c] = stampCellValue(day[c]);
    s.stamps.push_back(v);
  }
  s.wageText = r.wageText;
  return s;
}

// ---- the session

TimecardSession::TimecardSession(Setup setup, Dialogs& dialogs)
    : setup_(std::move(setup)),
      dialogs_(dialogs),
      tables_(setup_.tables ? *setup_.tables : WithholdingTables::installed()) {
  // The argument has been moved into setup_ by now, so the rest of the constructor reads setup_
  // only.
  selected_ = setup_.selectedEmployee;
  depts_ = setup_.depts;
  // With bare names and no records, a list is built from the names alone. madeFromNames_ marks it,
  // so that it is not written out as misena.dat when that file is missing.
  if (depts_.records.empty() && !setup_.deptNames.isEmpty()) {
    for (const QString& name : setup_.deptNames) {
      files::DeptRecord d;
      d.name = name;
      depts_.records.push_back(d);
    }
    files::buildSharedLists(depts_);
    madeFromNames_ = true;
  }
}

void TimecardSession::open(bool deptListNamed) {
  deptListNamed_ = deptListNamed;
  // The list must be read before the department is loaded, because loadDepartment finds the
  // department's name in it by index.
  readDeptList();
  deptIndex_ = setup_.deptIndex;
  loadDepartment(true);
}

// The department list as misena.dat holds it now. A damaged file keeps the
// list the program read at its start and is never written here; it is named
// unless this open named it already.
void TimecardSession::readDeptList() {
  // The file is read into a separate list, so a failed read leaves the list in memory as it was.
  files::DeptList fresh;
  const files::ReadResult r = masters::readDepartmentList(setup_.folder, fresh, dialogs_, deptListNamed_);
  if (r.ok()) {
    depts_ = std::move(fresh);
    madeFromNames_ = false;
    deptListWritable_ = true;
  } else if (r.status == files::ReadResult::Status::Missing) {
    // A missing file may be written anew from memory, but only from a list of real records, not
    // from one built out of bare names.
    deptListWritable_ = !madeFromNames_ && !depts_.records.empty();
  } else {
    deptListWritable_ = false;
  }
}

QString TimecardSession::payItemName(int k) const {
  if (k < 0 || k >= 11) return {};
  // The table can have fewer rows than there are departments; such a department gets the default
  // names.
  if (depts_.contains(deptIndex_) && at(deptIndex_) < depts_.payItemNameTable.size())
    return depts_.payItemNameTable[at(deptIndex_)][at(k)];
  return files::defaultPayItemName(k);
}

void TimecardSession::setPayItemName(int k, const QString& text) {
  if (k < 0 || k >= 11 || !depts_.contains(deptIndex_)) return;
  // The name stands in two places: close() checks the one in the records before writing, and
  // payItemName reads the one in the table. Both have to change together.
  QString& stored = depts_.records[at(deptIndex_)].payItemNames[at(k)];
  if (stored == text) return;
  stored = text;  // as typed: a caption keeps its commas
  if (at(deptIndex_) < depts_.payItemNameTable.size()) depts_.payItemNameTable[at(deptIndex_)][at(k)] = text;
  deptListChanged_ = true;
}

void TimecardSession::refreshHistory() {
  history_ = loadStampHistory(setup_.folder, dept_.dept, year_, month_, shownEmployee());
  // The history is loaded again at each change of employee. Remembering the logs already named
  // keeps the same message from coming back every time.
  QStringList fresh;
  for (const QString& f : history_.damagedLogs)
    if (!reportedLogs_.contains(f)) {
      reportedLogs_.insert(f);
      fresh << f;
    }
  if (!fresh.isEmpty())
    dialogs_.message(historyTexts::kDamagedLog + QLatin1Char('\n') + fresh.join(QLatin1Char('\n')), {},
                     Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

bool TimecardSession::copyHistory() {
  if (dialogs_.message(historyTexts::kCopyQuestion, historyTexts::kCopyTitle, Dialogs::Buttons::OkCancel,
                       Dialogs::Icon::Question) != Dialogs::Answer::Ok)
    return false;
  if (showingConfirmed_) {
    // A confirmed month's card changes only after its record is deleted.
    dialogs_.message(confirmTexts::kShowsConfirmed);
    return false;
  }
  // Only the cells change here. The shown pay stays that of the last calculation until the pay is
  // calculated again.
  const bool copied = hasCard() && copyHistoryIntoCard(history_, period_, cells_);
  gridEdited_ = true;  // also without a card, as any change of the card counts
  editor_.clearText();
  return copied;
}

QStringList TimecardSession::employeeNames() const {
  QStringList names;
  for (const files::EmployeeRecord& e : dept_.roster.employees) names << e.name;
  return names;
}

// Null when current_ is outside the roster, which is how the rest of the class learns that nobody
// is shown. The pointer goes into dept_, so it must not be kept across loadDepartment, which
// replaces dept_.
const files::EmployeeRecord* TimecardSession::shownEmployee() const {
  if (current_ < 0 || current_ >= dept_.roster.count()) return nullptr;
  return &dept_.roster.employees[at(current_)];
}

// The cast takes back the const that shownEmployee() adds, so one range check serves both. Changes
// made through it are in the roster at once and reach the file through handBack.
files::EmployeeRecord* TimecardSession::employee() {
  return const_cast<files::EmployeeRecord*>(shownEmployee());
}

QString TimecardSession::caption() const {
  const files::EmployeeRecord* e = shownEmployee();
  return e ? cardCaption(e->name, dept_.workClosingDay, year_, month_) : QString();
}

void TimecardSession::loadDepartment(bool keepEmployee) {
  // Taken before dept_ is replaced below, since the new department would bring the rounding of its
  // own file. On the first open it comes from the setup.
  const std::int16_t rounding = firstOpen_ ? setup_.timeRounding : dept_.timecard.timeRounding;
  const QString name = depts_.names.value(deptIndex_);
  dept_ = loadPayDepartment(setup_.folder, name);
  dept_.timecard.timeRounding = rounding;  // the rounding lives for the whole run
  if (!dept_.isValid()) {
    dialogs_.message(dept_.problemText(), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  } else if (!dept_.damagedFiles.isEmpty()) {
    dialogs_.message(dept_.problemText(), {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }
  if (firstOpen_) {
    QDate d = setup_.today;
    const int c = dept_.workClosingDay;
    // After the closing day the work already belongs to the next month's period: with closing day
    // 20, 21 May opens June. Any closing day outside 1 to 30 means the calendar month.
    if (c >= 1 && c <= 30 && d.day() > c) d = d.addMonths(1);
    year_ = d.year();
    month_ = d.month();
    firstOpen_ = false;
  }
  period_ = loadPeriod(setup_.folder, name, year_, month_, dept_.workClosingDay, dept_.roster);
  QStringList damaged;
  for (const PeriodMonth& m : period_.months) {
    if (m.attendanceDamaged()) damaged << QDir::toNativeSeparators(m.attendanceReadFrom);
    if (m.holidayDamaged()) damaged << QDir::toNativeSeparators(m.holidayReadFrom);
  }
  if (!damaged.isEmpty())
    dialogs_.message(QStringLiteral("次のファイルが壊れているため、読み込めない部分があります。"
                                    "このファイルには保存しませんので、ファイルを確認してください。\n%1")
                         .arg(damaged.join(QLatin1Char('\n'))),
                     {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  for (const QString& t : periodLoadTexts(period_))
    dialogs_.message(t, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  // A department that could not be loaded gets an empty book, so the records of the one shown
  // before do not stay behind.
  if (dept_.isValid()) book_.load(setup_.folder, name, year_, month_, dialogs_);
  else book_ = ConfirmedPayBook();
  // This copy is what handBack compares the roster with to see whether a pay field changed.
  savedRoster_ = dept_.roster;
  gridEdited_ = false;
  attendanceChanged_ = false;
  if (!keepEmployee) selected_ = 0;  // a month step and the close then go on from the employee shown
  // selected_ keeps the wanted position even when this roster is too short for it, while current_
  // falls to -1 and shows nobody. A later load with a longer roster can show that position again.
  current_ = selected_;
  if (current_ < 0 || current_ >= dept_.roster.count()) current_ = -1;
  showEmployee();
}

// Starts the card afresh for current_. The unfinished-digits message comes first because it
// concerns the card being left, and needs that card's editor and confirmed state before both are
// reset.
void TimecardSession::showEmployee() {
  // Digits left before they were a time: the cell kept what it held.
  if (editor_.unfinished() && !showingConfirmed_) tellNoTimeOfDay(dialogs_, editor_.text());
  showingConfirmed_ = false;
  editor_.hide();
  pay_.reset();
  shown_ = {};
  // Cells, flags and counts all get one entry per day of the period; the other methods index them
  // by column - 1 after checking against dayCount() alone.
  cells_.assign(at(dayCount()), CardDayCells{});
  edited_.assign(at(dayCount()), {});
  stampCounts_.assign(at(dayCount()), 0);
  const files::EmployeeRecord* e = shownEmployee();
  periodRow_ = -1;
  zeroedFields_ = false;
  refreshHistory();
  if (!e) return;
  periodRow_ = period_.rowOf(e->id);
  // A confirmed record takes the place of the calculation. The return below leaves pay_ empty, and
  // recomputeTotals knows by that to total from the record's figures.
  if (const std::optional<int> index = confirmedRecordToShow(book_, *e, dialogs_)) {
    showingConfirmed_ = true;
    const files::ConfirmedPayRecord& record = book_.month().records[at(*index)];
    const ConfirmedView v = confirmedView(record, *e, dayCount());
    shown_ = v.pay;
    confirmedShown_ = v.pay;
    // Dependants and tax column come from the record, since the employee's own may have changed
    // after the pay was confirmed.
    shownDependants_ = record.dependants;
    shownKou_ = record.taxColumnKou == 1;
    // The record may hold fewer or more days than the period has now; only the days both have are
    // copied.
    for (int d = 0; d < dayCount() && d < static_cast<int>(v.texts.stamps.size()); ++d)
      for (std::size_t c = 0; c < 8; ++c) cells_[at(d)][c] = v.texts.stamps[at(d)][c];
    wageUnit_ = wageUnitText(payKindOf(e->payType()));
    return;
  }
  if (e->name == kDeletedEmployeeName) {
    zeroedFields_ = true;
    for (auto& group : zeroFieldTexts_) group.fill(QStringLiteral("0"));
  }
  fillCardFromRow();
  calculate(cardDays());
}

// The employee as his pay fields stand: his record, except for a 削除者
// entry, whose fields start at 0 whatever the record holds.
files::EmployeeRecord TimecardSession::amountsEmployee() const {
  // Works on a copy, so the roster keeps its own amounts. An employee must be shown, as the
  // pointer is used unchecked.
  files::EmployeeRecord e = *shownEmployee();
  if (zeroedFields_)
    for (std::size_t k = 0; k < 4; ++k) {
      // The groups are insurance 0, allowances 1 and deductions 2. The field methods index the
      // same array by the enum's value, so the two orders must agree.
      e.insuranceAmounts[k] = static_cast<float>(yenOfText(zeroFieldTexts_[0][k]));
      e.allowances[k] = zeroFieldTexts_[1][k];
      e.deductions[k] = zeroFieldTexts_[2][k];
    }
  return e;
}

void TimecardSession::fillCardFromRow() {
  if (periodRow_ < 0) return;  // no row: blank cells
  const files::AttendanceRow& row = period_.rows[at(periodRow_)];
  for (int d = 1; d <= dayCount(); ++d) {
    const files::AttendanceDay& day = row.day(d);
    // The cells run clock-in, going out, coming back, clock-out, so the clock-out is in cells 6
    // and 7 although it pairs with cells 0 and 1.
    const std::int16_t v[8] = {day.clockInHour, day.clockInMinute, day.goOutHour, day.goOutMinute,
                               day.backInHour,  day.backInMinute,  day.clockOutHour, day.clockOutMinute};
    for (std::size_t c = 0; c < 8; ++c) cells_[at(d - 1)][c] = QString::number(v[c]);
  }
}

// Lays the grid's cells over a copy of each stored day. The period itself is not touched, so typed
// cells can be calculated before they are handed back.
std::vector<PeriodDay> TimecardSession::cardDays() const {
  std::vector<PeriodDay> days;
  for (int d = 1; d <= dayCount(); ++d) {
    files::AttendanceDay day;
    if (periodRow_ >= 0) day = period_.rows[at(periodRow_)].day(d);
    putCardStamps(cells_[at(d - 1)], day);
    const PeriodColumn& col = period_.days[at(d - 1)];
    days.push_back(periodDayOf(col.date(), col.mark, day));
  }
  return days;
}

// The days are taken by value and kept in lastDays_, so that a later change of a pay field can be
// calculated without reading the grid again.
void TimecardSession::calculate(std::vector<PeriodDay> days) {
  const files::EmployeeRecord* e = shownEmployee();
  if (!e) return;
  lastDays_ = std::move(days);
  const files::EmployeeRecord amounts = amountsEmployee();
  pay_ = computeTimecardPay(dept_, lastDays_, amounts, tables_, year_, month_);
  shown_ = shownPayOf(*pay_, cells_, amounts);
  for (int d = 0; d < dayCount() && d < kMaxPeriodDays; ++d) stampCounts_[at(d)] = pay_->period.stampCounts[at(d)];
  wageUnit_ = wageUnitText(pay_->period.payKind);
}

// Makes a period calculation of its own and keeps none of it in the session, so the shown pay
// stays even when the grid has been typed in since.
std::vector<DayWorkAndBreak> TimecardSession::cardDayTimes() const {
  std::vector<DayWorkAndBreak> out;
  if (!shownEmployee()) return out;
  const PeriodPayResult r =
      computePeriodPay(periodPayInput(cardDays(), dept_.bands, amountsEmployee(), dept_.timeRounding()),
                       PayCalcOptions::timecard());
  for (const DayPay& day : r.days) out.push_back(workAndBreakOf(day.times));
  return out;
}

void TimecardSession::recompute() {
  if (!shownEmployee()) return;
  // Also on a confirmed card: the pay of its stamps as they are paid now;
  // the record itself changes only through 給料の確定.
  calculate(cardDays());
}

void TimecardSession::recomputeTotals() {
  // A confirmed card without a calculation has no days to work from, only the record's sums.
  if (showingConfirmed_ && !pay_) {
    confirmedTotals();
    return;
  }
  if (!pay_) return;
  // The sums follow the fields at once; the days stay those of the last
  // calculation until 再計算.
  const std::vector<PeriodDay> days = lastDays_;
  calculate(days);
}

// A confirmed card's fields changed: the sums and the totals follow the
// fields as they stand (the record's amounts and what was typed over them)
// from the record's wage total and days worked.
void TimecardSession::confirmedTotals() {
  const files::EmployeeRecord* shown = shownEmployee();
  if (!shown) return;
  retotalShownPay(shown_, payKindOf(shown->payType()), shownKou_ ? 1 : 0, shownDependants_, dept_.noIncomeTax(),
                  payDateOf(dept_.payDay, year_, month_), tables_);
}

// Columns count from 1. One outside the period gives an invalid date, which cardWeekdayText turns
// into an empty text.
QDate TimecardSession::dayDate(int column) const {
  return column >= 1 && column <= dayCount() ? period_.days[at(column - 1)].date() : QDate();
}

bool TimecardSession::dayIsHoliday(int column) const {
  return column >= 1 && column <= dayCount() && period_.days[at(column - 1)].mark == files::kHolidayMark;
}

QString TimecardSession::cellText(int column, int cell) const {
  if (column < 1 || column > dayCount() || cell < 0 || cell > 7) return {};
  return cells_[at(column - 1)][at(cell)];
}

bool TimecardSession::cellEdited(int column, int cell) const {
  if (column < 1 || column > dayCount() || cell < 0 || cell > 7) return false;
  // Cells typed since the card was shown are in edited_; earlier corrections are flagged in the
  // period's row. A confirmed card's cells come from its record, so the row's flags do not apply
  // to it.
  if (edited_[at(column - 1)][at(cell)]) return true;
  if (showingConfirmed_ || periodRow_ < 0) return false;
  return period_.rows[at(periodRow_)].day(column).editedFlags[at(cell)];
}

DayStamps TimecardSession::cardDayStamps(int column) const {
  // The column is not checked here and must be between 1 and the number of cells; dayMissing and
  // cellColour see to that.
  files::AttendanceDay day;
  putCardStamps(cells_[at(column - 1)], day);
  const files::EmployeeRecord* e = shownEmployee();
  if (!period_.logged || !e) return stampedTimes(day);
  // A cell typed since the load is the shop's, not the clock's press.
  for (int c = 0; c < 8; ++c) day.editedFlags[at(c)] = cellEdited(column, c);
  return loggedDayStamps(day, *period_.logged, e->id, dayDate(column));
}

MissingStamps TimecardSession::dayMissing(int column) const {
  if (!hasCard() || column < 1 || column > dayCount() || at(column) > cells_.size()) return {};
  // Each day is judged together with the next day's clock-in. Day 5 takes it from column 6, while
  // the last day has no next column and asks dayAfterClockIn for the day beyond the period.
  const Stamp next = column < dayCount() && at(column) < cells_.size() ? cardDayStamps(column + 1)[ClockIn]
                     : column == period_.columnCount()                 ? dayAfterClockIn(period_, periodRow_)
                                                                       : Stamp{};
  return missingStamps(cardDayStamps(column), dayDate(column), presentMoment(), next);
}

std::vector<StampException> TimecardSession::cardExceptions() const {
  std::vector<StampException> out;
  for (int d = 1; d <= dayCount(); ++d)
    if (const MissingStamps m = dayMissing(d); m.any()) out.push_back({dayDate(d), m});
  return out;
}

// The first match wins: an edited cell keeps its colour even under the cursor, and the cursor's
// colour goes before that of a day lacking stamps. The stamp count decides only when none of these
// apply.
std::uint32_t TimecardSession::cellColour(int column, int cell) const {
  if (cellEdited(column, cell)) return kEditedCellColour;
  if (editor_.isAt(column, cell)) return kCursorColour;
  if (dayMissing(column).any()) return kOddStampsColour;
  const int count =
      column >= 1 && column <= dayCount() ? coloursStampCount(stampCounts_[at(column - 1)], cardDayStamps(column)) : 0;
  return stampCellColour(count, false);
}

void TimecardSession::clickCell(int gridRow, int gridCol) {
  if (!hasCard() || !CardEditor::isStampCell(gridRow, gridCol, lastGridRow())) return;
  // A confirmed card lets the cursor through even without a row, because typeText changes no cell
  // there.
  if (periodRow_ < 0 && !showingConfirmed_) {
    // Nothing typed here could be stored: the card takes no typing.
    dialogs_.message(periodTexts::kNoRowToType, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  // Digits left before they were a time: the cell kept what it held.
  if (editor_.unfinished() && !showingConfirmed_) tellNoTimeOfDay(dialogs_, editor_.text());
  editor_.moveTo(gridRow, gridCol);
}

void TimecardSession::typeText(const QString& text) {
  if (!editor_.shown()) return;
  const CardTyping t = editor_.type(text);
  if (showingConfirmed_) return;  // a confirmed card is not corrected here
  // Grid row 2 is day column 1.
  const int column = editor_.cursor().row - 1;
  // The day goes back to what it held when the typing began, then takes
  // what the text reads as; a text that is no time of day leaves it so.
  CardTypingStart now{cells_[at(column - 1)], edited_[at(column - 1)], {}, gridEdited_};
  // The row's flags belong to the saved state because put() below writes them straight into the
  // period, while the stamps wait for handBack.
  if (periodRow_ >= 0) now.rowFlags = period_.rows[at(periodRow_)].day(column).editedFlags;
  // The editor gives back the day as it was before the first character, so each text is applied to
  // the same start. Typing 905 stores hour 9 at "9"; "90" is no hour but can become 9:00, so the
  // cell goes back; "905" stores 9 and 5.
  const CardTypingStart start = editor_.typingStart(now);
  cells_[at(column - 1)] = start.cells;
  edited_[at(column - 1)] = start.cardFlags;
  if (periodRow_ >= 0) period_.rows[at(periodRow_)].day(column).editedFlags = start.rowFlags;
  gridEdited_ = start.edited;
  // The day is already back at its start here, so a refused text leaves the old stamp and the old
  // flags.
  if (t.outcome == CardTypingOutcome::Refused) {
    editor_.clearText();
    tellNoTimeOfDay(dialogs_, t.editorText);
    return;
  }
  if (t.outcome != CardTypingOutcome::Accepted || !t.cell) return;
  auto put = [&](int col, const QString& value) {
    const int cell = col - kFirstStampColumn;
    cells_[at(column - 1)][at(cell)] = value;
    edited_[at(column - 1)][at(cell)] = true;
    if (periodRow_ >= 0) period_.rows[at(periodRow_)].day(column).editedFlags[at(cell)] = true;
  };
  put(editor_.cursor().col, *t.cell);
  // A minute comes only from an hour cell, so the column to its right is still a stamp column.
  if (t.minuteCell) put(editor_.cursor().col + 1, *t.minuteCell);
  // Nothing is calculated while typing; the shown pay follows on a recalculation or in confirm().
  gridEdited_ = true;
}

void TimecardSession::pressKey(CardKey key) { pressCardEditorKey(*this, editor_, key, lastGridRow()); }

QStringList TimecardSession::wageHistory() const {
  const files::EmployeeRecord* e = shownEmployee();
  return e ? masters::wageLines(*e) : QStringList();
}

QString TimecardSession::bankText() const {
  const files::EmployeeRecord* e = shownEmployee();
  return e ? cardBankText(*e) : QString();
}

QString TimecardSession::amountFieldText(Field group, int k) const {
  const files::EmployeeRecord* e = shownEmployee();
  if (!e || k < 0 || k > 3) return {};
  // A confirmed card shows the record's amounts as they stand in shown_, not the employee's.
  // showEmployee does not set zeroedFields_ on such a card, so the two cases do not meet.
  if (showingConfirmed_) {
    switch (group) {
      case Field::Insurance: return QString::number(shown_.insuranceAmounts[at(k)]);
      case Field::Allowance: return QString::number(shown_.allowanceAmounts[at(k)]);
      case Field::Deduction: return QString::number(shown_.deductionAmounts[at(k)]);
    }
  }
  if (zeroedFields_) return zeroFieldTexts_[at(static_cast<int>(group))][at(k)];
  switch (group) {
    case Field::Insurance: return masters::plainNumber(e->insuranceAmounts[at(k)]);
    case Field::Allowance: return e->allowances[at(k)];
    case Field::Deduction: break;
  }
  return e->deductions[at(k)];
}

QString TimecardSession::setAmountField(Field group, int k, const QString& text) {
  files::EmployeeRecord* e = employee();
  if (!e) return typedNumberText(text);
  // The employee's record takes the amount in any case, on a confirmed card too. There shown_ is
  // changed as well, because the totals are then made from it.
  const StoredPayField f = storePayField(*e, group, k, text, showingConfirmed_ ? &shown_ : nullptr);
  if (k < 0 || k > 3) return f.text;
  // The calculation reads these texts for such an entry, so they must follow the typing. Insurance
  // passes through a float to match what the record keeps.
  if (zeroedFields_)
    zeroFieldTexts_[at(static_cast<int>(group))][at(k)] = group == Field::Insurance
                                                              ? masters::plainNumber(static_cast<float>(f.number))
                                                              : masters::plainNumber(f.number);
  recomputeTotals();
  return f.text;
}

QString TimecardSession::dependantsText() const {
  const files::EmployeeRecord* e = shownEmployee();
  if (!e) return {};
  return masters::plainNumber(showingConfirmed_ ? shownDependants_ : e->dependants);
}

bool TimecardSession::taxColumnKou() const {
  const files::EmployeeRecord* e = shownEmployee();
  if (!e) return false;
  return showingConfirmed_ ? shownKou_ : e->taxColumnKou == 1;
}

QString TimecardSession::setDependants(const QString& text) {
  const QString clean = typedNumberText(text);
  if (files::EmployeeRecord* e = employee()) {
    e->dependants = typedNumber(clean);
    shownDependants_ = e->dependants;
    recomputeTotals();
  }
  return clean;
}

void TimecardSession::setTaxColumnKou(bool kou) {
  if (files::EmployeeRecord* e = employee()) {
    e->taxColumnKou = kou ? 1 : 0;
    shownKou_ = kou;
    recomputeTotals();
  }
}

void TimecardSession::setTimeRounding(int mode) {
  // Choosing the mode already set is ignored; otherwise it would bring up the save question
  // without a change.
  if (mode < 0 || mode > 2 || mode == dept_.timecard.timeRounding) return;
  dept_.timecard.timeRounding = static_cast<std::int16_t>(mode);
  gridEdited_ = true;  // leaving asks the save question; the pay waits for 再計算
}

// ---- handing back and saving

bool TimecardSession::handBack() {
  writeProblem_.clear();
  if (!shownEmployee()) return true;
  // The pay fields live in the roster: written when they changed, never
  // over a roster file that could not be read.
  if (!(dept_.roster == savedRoster_)) {
    if (dept_.rosterRead.status == files::ReadResult::Status::Failed) {
      writeProblem_ = QDir::toNativeSeparators(setup_.folder.deptFile(dept_.dept, QStringLiteral("meibo.dat")));
    } else if (files::writeEmployees(setup_.folder, dept_.dept, dept_.roster)) {
      // Only a successful write moves the copy forward, so after a failure the roster still
      // differs and the next hand-back tries again.
      savedRoster_ = dept_.roster;
    } else {
      writeProblem_ = QDir::toNativeSeparators(setup_.folder.deptFile(dept_.dept, QStringLiteral("meibo.dat")));
    }
  }
  // A confirmed card's grid holds the record's stamps, not corrections.
  if (!showingConfirmed_ && periodRow_ >= 0) takeCardStamps(period_, periodRow_, cells_);
  // The stamps go into the period in memory even when the roster could not be written; only
  // askSave puts the period into its files.
  return writeProblem_.isEmpty();
}

void TimecardSession::handBackAndTell() {
  if (!handBack())
    dialogs_.message(QStringLiteral("社員のファイル %1 を保存できませんでした。入力した内容は画面に残っています。")
                         .arg(writeProblem_),
                     {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
}

bool TimecardSession::goOnWithout(const QStringList& files, const QString& question) {
  return dialogs_.message(leaveTexts::kNotSaved + QLatin1Char('\n') + files.join(QLatin1Char('\n')) +
                              QLatin1Char('\n') + question,
                          {}, Dialogs::Buttons::YesNo, Dialogs::Icon::Warning, ui::kKeepTypedButton) ==
         Dialogs::Answer::Yes;
}

bool TimecardSession::askSave(bool closing) {
  if (!attendanceChanged_) return true;
  // Lowered while the questions run. Each way out that returns false raises it again, so the next
  // attempt to leave asks once more.
  attendanceChanged_ = false;
  const Dialogs::Answer a =
      dialogs_.message(dept_.dept + QStringLiteral("のシフトの内容に変更があります。保存しますか？"),
                       QStringLiteral("保存確認"), Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question);
  if (a == Dialogs::Answer::Yes) {
    const PeriodSave s = savePeriod(period_);
    if (s.ok()) return true;
    QStringList shown;
    for (const QString& f : s.notSaved()) shown << QDir::toNativeSeparators(f);
    const QString failure = QStringLiteral("次のファイルを保存できませんでした。修正した内容は画面に残っています。\n%1")
                                .arg(shown.join(QLatin1Char('\n')));
    // A closing window may go without the month; a move stays with it.
    if (closing) {
      if (ui::closeWithoutSaving(dialogs_, failure)) return true;
    } else {
      dialogs_.message(failure, {}, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
    }
    attendanceChanged_ = true;
    return false;
  }
  // No must be confirmed a second time. Cancel, or any answer but Yes to the second question,
  // keeps the window where it is with the changes still pending.
  if (a == Dialogs::Answer::No) {
    const Dialogs::Answer again =
        dialogs_.message(QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください"),
                         QStringLiteral("保存再確認"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
    if (again == Dialogs::Answer::Yes) return true;
  }
  attendanceChanged_ = true;
  return false;
}

bool TimecardSession::leavePeriod(bool closing, const QStringList& notSavedBefore) {
  QStringList notSaved = notSavedBefore;
  // The hand-back has to come before askSave, because savePeriod writes the period and the typed
  // cells are not in it until then.
  if (!handBack()) notSaved << writeProblem_;
  // What could not be written stays on screen unless the user lets it go.
  if (!notSaved.isEmpty() && !goOnWithout(notSaved, closing ? ui::kCloseUnsaved : leaveTexts::kGoOnMoving))
    return false;
  // The edit becomes a pending change of the period, which outlives a cancelled question.
  if (gridEdited_) {
    attendanceChanged_ = true;
    gridEdited_ = false;
  }
  return askSave(closing);
}

// Returns false for the department already shown, for a child machine, and when the user chose to
// stay. The index changes only once leaving succeeded, so a cancelled move keeps the old
// department.
bool TimecardSession::chooseDepartment(int index) {
  if (index < 0 || index >= depts_.names.size() || index == deptIndex_ || setup_.childMachine) return false;
  if (!leavePeriod()) return false;
  deptIndex_ = index;
  loadDepartment(false);
  return true;
}

void TimecardSession::chooseEmployee(int index) {
  if (index < 0 || index >= dept_.roster.count()) return;
  // Moving to another employee asks no save question: the stamps go into the period in memory and
  // gridEdited_ stays set until the period is left. A failed roster write is told but does not
  // stop the move.
  handBackAndTell();
  current_ = selected_ = index;
  showEmployee();
}

bool TimecardSession::changeMonth(int delta) {
  if (!leavePeriod()) return false;
  // Counting from day 1 avoids the shortening of dates like the 31st; a step on from December 2006
  // gives January 2007.
  const QDate d = QDate(year_, month_, 1).addMonths(delta);
  year_ = d.year();
  month_ = d.month();
  loadDepartment(true);
  return true;
}

bool TimecardSession::previousMonth() { return changeMonth(-1); }
bool TimecardSession::nextMonth() { return changeMonth(1); }

// A negative result means the number was not found, and the shown card is then left alone.
int TimecardSession::searchNumber(const QString& number) {
  const int i = period_.rosterIndexOfNumber(dept_.roster, number);
  if (i >= 0) chooseEmployee(i);
  return i;
}

bool TimecardSession::close() {
  // First the captions and the rounding, whatever the save question brings.
  // A damaged misena.dat or tcdt.dat is left as it is; an edit that cannot
  // reach it is named.
  // A caption goes into misena.dat as CP932: a character it lacks is named
  // first, and いいえ keeps the window open to change it.
  if (deptListWritable_ && deptListChanged_) {
    QStringList captions;
    for (const files::DeptRecord& r : depts_.records) captions << QStringList(r.payItemNames.begin(), r.payItemNames.end());
    if (!ui::mayStoreUnheldCharacters(dialogs_, captions)) return false;
  }
  QStringList notSaved;
  const QString misena = QDir::toNativeSeparators(setup_.folder.rootFile(QStringLiteral("misena.dat")));
  // Each is written only when it differs from what its file holds.
  if (deptListWritable_) {
    // Unchanged captions go back only into a misena.dat that is gone (or
    // cannot be read); the writer leaves a file of the same bytes alone.
    files::DeptList onDisk;
    // Unchanged captions with a readable file need no write. The file is read only for unchanged
    // captions, as changed ones are written in any case.
    const bool held = !deptListChanged_ && files::readDeptList(setup_.folder, onDisk).ok();
    if (held || files::writeDeptList(setup_.folder, depts_).ok) deptListChanged_ = false;
    else notSaved << misena;
  } else if (deptListChanged_ && !madeFromNames_) {
    // A changed caption that cannot go into the file is reported; the names of a list built from
    // bare names are not, as they have no file behind them.
    notSaved << misena;
  }
  const QString tcdt = QDir::toNativeSeparators(setup_.folder.rootFile(QStringLiteral("tcdt.dat")));
  if (dept_.timecardRead.status != files::ReadResult::Status::Failed) {
    // A missing file counts every minute: the defaults need no file. A file
    // that holds these settings already is left alone by the writer.
    const bool defaultsWithoutFile = dept_.timecardRead.status == files::ReadResult::Status::Missing &&
                                     dept_.timecard == files::TimecardSettings{};
    if (!defaultsWithoutFile && !files::writeTimecardSettings(setup_.folder, dept_.timecard)) notSaved << tcdt;
  } else if (dept_.timecard.timeRounding != setup_.timeRounding) {
    // Only a rounding changed during this run would be lost, so an untouched one is not reported.
    notSaved << tcdt;
  }
  // The files that failed are handed on, so that they and a failed roster are put to the user in
  // one question.
  return leavePeriod(true, notSaved);
}

// ---- confirming

ConfirmOutcome TimecardSession::confirm() {
  const files::EmployeeRecord* e = shownEmployee();
  if (!e) return ConfirmOutcome::NoEmployee;
  // What is confirmed is the grid as it stands, typed cells included.
  if (!showingConfirmed_) calculate(cardDays());
  // This must follow the calculation, which replaces shown_ as a whole and would drop the
  // exceptions.
  shown_.exceptions = cardExceptions();
  const ConfirmOutcome o = confirmPay(book_, e, shown_, dialogs_);
  if (o == ConfirmOutcome::Done) {
    // The order matters: showEmployee will find the new record and mark the card as confirmed, and
    // handBack takes no stamps from a confirmed card.
    handBackAndTell();  // the corrections stay in the period
    showEmployee();
  }
  return o;
}

ConfirmOutcome TimecardSession::deleteConfirmed() {
  const files::EmployeeRecord* e = shownEmployee();
  if (!e) return ConfirmOutcome::NoEmployee;
  const ConfirmOutcome o = deleteConfirmedPay(book_, e, dialogs_);
  if (o == ConfirmOutcome::Done) {
    // The card still counts as confirmed here, so the record's stamps are not taken into the
    // period. showEmployee then fills the grid from the period's own row, unless it finds another
    // record to show.
    handBackAndTell();
    showEmployee();
  }
  return o;
}

// ---- printing

bool TimecardSession::handBackForPrint() {
  handBackAndTell();
  // handBackAndTell returns nothing, so the result is read from the problem text, which handBack
  // clears at its start. With no employee shown it is true.
  return writeProblem_.isEmpty();
}

ConfirmOutcome TimecardSession::confirmAfterPrint() {
  // Unlike confirm(), this makes no new calculation: shown_ goes on as it stands, and only the
  // exceptions are read from the grid again.
  shown_.exceptions = cardExceptions();
  return confirmAfterPrinting(book_, shownEmployee(), shown_, dialogs_);
}

}  // namespace kotori::pay
