/*
 * Works out, for each schedule row, the planned minutes and the pay they would bring, and gives
 * the results as table texts. computeRow takes the hours from plannedTimeOf and the pay by the
 * employee's pay kind; total then sums the stored rows, and cellText reads only what was stored. A
 * caller therefore recomputes after a change of the schedule or the settings and before reading
 * cells.
 */
#include "shift/scheduleestimate.h"

#include "shift/schedulecounts.h"

namespace kotori::shift {

namespace {

constexpr int kDayMinutes = 24 * 60;

int minutesOf(std::int16_t hour, std::int16_t minute) { return hour * 60 + minute; }

// From a to b, across midnight when b is earlier.
int span(int a, int b) { return a > b ? b + kDayMinutes - a : b - a; }

}  // namespace

// Entry i heads column i + 1 of cellText, since column 0 holds the row title.
const std::array<QString, 8>& estimateTitles() {
  static const std::array<QString, 8> titles = {
      QStringLiteral("労働時間"), QStringLiteral("外出時間"),   QStringLiteral("差引時間"), QStringLiteral("出勤日数"),
      QStringLiteral("時給(算出)"), QStringLiteral("基本給"), QStringLiteral("交通費"),   QStringLiteral("他手当て")};
  return titles;
}

PlannedTime plannedTimeOf(const files::AttendanceRow& row, int columnCount) {
  PlannedTime t;
  // Columns count from 1; the second bound keeps row.day within the days an attendance row holds.
  for (int c = 1; c <= columnCount && c <= files::kAttendanceDays; ++c) {
    const files::AttendanceDay& d = row.day(c);
    const int s = minutesOf(d.planStartHour, d.planStartMinute);
    const int e = minutesOf(d.planEndHour, d.planEndMinute);
    const int b = minutesOf(d.planBackInHour, d.planBackInMinute);
    const int f = minutesOf(d.planFinalEndHour, d.planFinalEndMinute);
    // An end equal to the back-in time means no gap between the parts, so the day runs from start
    // to final end. A day with all times equal has length 0 and is not counted.
    if (d.planEndHour == d.planBackInHour && d.planEndMinute == d.planBackInMinute) {
      const int length = span(s, f);
      t.workMinutes += length;
      if (length > 0) ++t.days;
      continue;
    }
    t.workMinutes += span(s, e) + span(b, f);
    // 9:00 to 12:00 and 13:00 to 18:00 give 180 + 300 minutes of work and 60 of outing. If either
    // part has no length there is nothing to be out between, so no outing is added.
    if (b != f && s != e) t.outingMinutes += span(e, b);
    ++t.days;
  }
  return t;
}

QString hoursText(int minutes) {
  const bool negative = minutes < 0;
  const long long m = negative ? -static_cast<long long>(minutes) : minutes;
  // Hundredths of an hour: 20 minutes give (4000 + 60) / 120 = 33, shown as 0.33; 450 minutes give
  // 750, shown as 7.5.
  const long long hundredths = (m * 100 * 2 + 60) / 120;  // halves up
  QString out = QString::number(hundredths / 100);
  const long long frac = hundredths % 100;
  if (frac % 10 != 0) out += QStringLiteral(".%1").arg(frac, 2, 10, QLatin1Char('0'));
  else if (frac != 0) out += QStringLiteral(".%1").arg(frac / 10);
  return negative && hundredths != 0 ? QLatin1Char('-') + out : out;
}

QString derivedWageText(const pay::Decimal& base, int workMinutes) {
  if (workMinutes <= 0) return QStringLiteral("-");
  // base × 60 / minutes, to the nearest yen with halves away from zero.
  const __int128 num = static_cast<__int128>(base.units) * 60;
  const __int128 den = static_cast<__int128>(pay::powerOfTen(base.scale)) * workMinutes;
  const bool negative = num < 0;
  const __int128 mag = negative ? -num : num;
  // 10000 yen at scale 0 over 525 minutes: (1200000 + 525) / 1050 = 1143. Doubling both sides
  // keeps the rounding in whole numbers, and the sign is put back afterwards because integer
  // division cuts toward zero.
  const __int128 q = (2 * mag + den) / (2 * den);
  if (q == 0) return {};
  const long long v = static_cast<long long>(negative ? -q : q);
  return QString::number(v);
}

EstimateRow ScheduleEstimate::computeRow(const Schedule& s, const Settings& settings, int r) const {
  EstimateRow out;
  const files::EmployeeRecord* e = s.employeeOf(r);
  const files::AttendanceRow& row = s.row(r);
  out.title = personTitle(e, settings.forms);
  out.planned = plannedTimeOf(row, s.columnCount());
  // Without an employee the planned time is still filled in, so those hours count in the totals
  // while the pay stays at its initial value.
  if (!e) return out;
  out.hasEmployee = true;
  out.otherAllowances = pay::Decimal::ofAmountText(e->allowances[1]) + pay::Decimal::ofAmountText(e->allowances[2]) +
                        pay::Decimal::ofAmountText(e->allowances[3]);
  const pay::Decimal transport = pay::Decimal::ofAmountText(e->allowances[0]);
  switch (pay::payKindOf(e->payType())) {
    case files::PayKind::Hourly: {
      std::vector<pay::PeriodDay> days;
      days.reserve(std::size_t(s.columnCount()));
      for (int c = 1; c <= s.columnCount(); ++c)
        days.push_back(pay::periodDayOf(s.period().days[std::size_t(c - 1)].date(), s.markOf(c), row.day(c)));
      // Transport also comes from the engine's result here, not from the allowance text read
      // above.
      const pay::PeriodPayResult pay = pay::computePeriodPay(
          pay::periodPayInput(std::move(days), settings.bands, *e, settings.timeRounding),
          pay::PayCalcOptions::scheduleEstimate());
      out.basePay = pay.wageTotal;
      out.transport = pay.transportAmount;
      break;
    }
    case files::PayKind::Monthly:
      out.basePay = pay::Decimal::ofAmountText(e->text(files::MonthlyWage));
      out.transport = transport;
      break;
    case files::PayKind::Daily:
      out.basePay = pay::Decimal::ofAmountText(e->text(files::DailyWage)) * out.planned.days;
      out.transport = transport * out.planned.days;
      break;
  }
  return out;
}

void ScheduleEstimate::total() {
  totals_ = {};
  for (const EstimateRow& r : rows_) {
    totals_.workMinutes += r.planned.workMinutes;
    totals_.outingMinutes += r.planned.outingMinutes;
    totals_.netMinutes += r.planned.workMinutes - r.planned.outingMinutes;
    totals_.days += r.planned.days;
    totals_.basePay = totals_.basePay + r.basePay;
    totals_.transport = totals_.transport + r.transport;
    totals_.otherAllowances = totals_.otherAllowances + r.otherAllowances;
  }
}

void ScheduleEstimate::recomputeAll(const Schedule& s, const Settings& settings) {
  rows_.clear();
  rows_.reserve(std::size_t(s.rowCount()));
  for (int r = 0; r < s.rowCount(); ++r) rows_.push_back(computeRow(s, settings, r));
  total();
}

void ScheduleEstimate::recomputeRow(const Schedule& s, const Settings& settings, int r) {
  // Stored rows that no longer match the schedule's row count can't be patched singly. Otherwise
  // the other rows keep their results, so changed settings need recomputeAll.
  if (static_cast<int>(rows_.size()) != s.rowCount()) {
    recomputeAll(s, settings);
    return;
  }
  if (r < 0 || r >= s.rowCount()) return;
  rows_[std::size_t(r)] = computeRow(s, settings, r);
  total();
}

QString ScheduleEstimate::cellText(int row, int column) const {
  const int n = static_cast<int>(rows_.size());
  // With 3 persons, rows 0 to 2 are theirs and row 3 is the total; with none, row 0 is the total.
  if (row < 0 || row > n || column < 0 || column > 8) return {};
  if (row == n) {
    const EstimateTotals& t = totals_;
    switch (column) {
      case 0: return QStringLiteral("合計");
      case 1: return hoursText(t.workMinutes);
      case 2: return hoursText(t.outingMinutes);
      case 3: return hoursText(t.netMinutes);
      case 4: return QString::number(t.days);
      case 5: return {};
      case 6: return t.basePay.text();
      case 7: return t.transport.text();
      case 8: return t.otherAllowances.text();
    }
    return {};
  }
  const EstimateRow& r = rows_[std::size_t(row)];
  switch (column) {
    case 0: return r.title;
    case 1: return hoursText(r.planned.workMinutes);
    case 2: return hoursText(r.planned.outingMinutes);
    case 3: return hoursText(r.planned.workMinutes - r.planned.outingMinutes);
    case 4: return QString::number(r.planned.days);
    case 5: return r.hasEmployee ? derivedWageText(r.basePay, r.planned.workMinutes)
                                 : (r.planned.workMinutes > 0 ? QString() : QStringLiteral("-"));
    case 6: return r.basePay.text();
    case 7: return r.transport.text();
    case 8: return r.otherAllowances.text();
  }
  return {};
}

}  // namespace kotori::shift
