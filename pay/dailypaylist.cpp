/*
 * Works out what every employee of a department earned and worked on one day, and lays the result
 * out as rows. buildDailyPayList finds the day's column in the loaded month and runs dailyPayOf
 * once for each row that has a roster employee. It then lists those results form by form, followed
 * by the employees outside every form. Each listed employee is added to the running total, and
 * addTotalRow closes the list, so it has to come last. fillDailyGrid afterwards copies the ready
 * texts into the grid and calculates no pay.
 */
#include "pay/dailypaylist.h"

#include "pay/payrolllist.h"
#include "pay/paytexts.h"
#include "ui/grid.h"

#include <unordered_map>

namespace kotori::pay {

namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The head count as a group row and the grid's 合計 cell show it: " 3名".
QString headCountText(int n) { return signedText(n) + QStringLiteral("名"); }

// The texts of an employee row: every cell, zero or not.
std::array<QString, 9> employeeTexts(const DailyPay& pay) {
  const DailyFigures& f = pay.figures;
  // Slot k belongs to grid column 3 + k. The bands fill slots 3 to 7 and the overtime slot 8,
  // which holds only while kBands is 5.
  std::array<QString, 9> t;
  t[0] = dailyTimeText(f.work);
  t[1] = dailyTimeText(f.outing);
  t[2] = basePayText(pay.payKind, f.basePay);
  for (int b = 0; b < kBands; ++b) t[at(3 + b)] = dailyTimeText(f.bands[at(b)]);
  t[8] = dailyTimeText(f.overtime);
  return t;
}

// The texts of a group or the 合計 row: only the sums above 0.
std::array<QString, 9> sumTexts(const DailyFigures& f) {
  std::array<QString, 9> t;
  // A sum of 0 gives an empty text, which fillDailyGrid skips, so the cell stays blank.
  auto time = [](int minutes) { return minutes > 0 ? dailyTimeText(minutes) : QString(); };
  t[0] = time(f.work);
  t[1] = time(f.outing);
  // The sum goes without a (月) or (日) prefix, because one group can mix wage kinds.
  if (compare(f.basePay, Decimal{}) > 0) t[2] = f.basePay.text();
  for (int b = 0; b < kBands; ++b) t[at(3 + b)] = time(f.bands[at(b)]);
  t[8] = time(f.overtime);
  return t;
}

}  // namespace

void DailyFigures::add(const DailyFigures& o) {
  work += o.work;
  outing += o.outing;
  basePay = basePay + o.basePay;
  for (int b = 0; b < kBands; ++b) bands[at(b)] += o.bands[at(b)];
  overtime += o.overtime;
}

DailyPay dailyPayOf(const files::EmployeeRecord& employee, const files::TimeBandSettings& bands,
                    std::int16_t timeRounding, const QDate& day, int dayMark, const DayStamps& stamps,
                    const QDateTime& now, const Stamp& nextClockIn) {
  // The engine gets counted.stamps instead of the raw stamps, and the shift state comes from the
  // same call, so the figures and the 勤務中 or 外出中 text describe the same moment.
  const StampsUpToNow counted = stampsUpToNow(stamps, day, now, nextClockIn);
  PeriodDay pd;
  pd.date = day;
  pd.dayMark = dayMark;
  pd.stamped = counted.stamps;
  PayCalcOptions options = PayCalcOptions::timecard();
  options.oneDay = 1;
  const PeriodPayResult r = computePeriodPay(periodPayInput({pd}, bands, employee, timeRounding), options);

  DailyPay out;
  out.shift = counted.state;
  out.payKind = r.payKind;
  // The input holds a single day, so the first result is that day's. front() needs r.days to have
  // at least one entry.
  const DayPay& d = r.days.front();
  out.counted = d.times.counted;
  for (int b = 0; b < kBands; ++b) {
    out.figures.bands[at(b)] = d.times.dayBandHours[at(b)];
    // The working time is added up from the same bands the list shows, so a row's bands always sum
    // to its 労働時間. Despite the field names the values are minutes: dailyTimeText multiplies them
    // by 60.
    out.figures.work += d.times.dayBandHours[at(b)];
    out.figures.outing += d.times.dayOutingHours[at(b)];
  }
  out.figures.overtime = d.overtimeMinutes;
  // The engine's wage total of the one day: the day pay with its overtime
  // premium, or the daily wage once for a day that counts; no monthly wage.
  if (r.payKind != files::PayKind::Monthly) out.figures.basePay = r.wageTotal;
  return out;
}

// ---- texts

QString dailyTimeText(int minutes) { return durationText(std::int64_t{minutes} * 60); }

QString dailyPrintTimeText(int minutes) {
  const bool negative = minutes < 0;
  // The sign is taken off before dividing, since -45 / 60 is 0 in C++ and the minus would be lost.
  // So 125 gives " 2:05" and -45 gives "-0:45".
  const int m = negative ? -minutes : minutes;
  return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(m / 60) + QLatin1Char(':') +
         QStringLiteral("%1").arg(m % 60, 2, 10, QLatin1Char('0'));
}

QString basePayText(files::PayKind kind, const Decimal& pay) {
  switch (kind) {
    // The amount passed in is ignored for a monthly wage; the text is the same whatever pay holds.
    case files::PayKind::Monthly: return dailyTexts::kMonthly + QStringLiteral(" 0");
    case files::PayKind::Daily:
      // The blank is added only from 0 upwards; a negative amount follows the prefix directly.
      return dailyTexts::kDaily + (compare(pay, Decimal{}) >= 0 ? QStringLiteral(" ") : QString()) + pay.text();
    case files::PayKind::Hourly: break;
  }
  return pay.text();
}

// The text stops at the day number because the callers end it differently: dailyCaption adds " 日",
// the CSV heading "日の労働一覧".
QString dailyDayText(const QString& deptName, const QDate& day) {
  return deptName + QStringLiteral("  ： ") + signedText(day.year()) + QStringLiteral(" 年 ") + signedText(day.month()) +
         QStringLiteral(" 月") + signedText(day.day());
}

QString dailyCaption(const QString& deptName, const QDate& day) {
  return dailyDayText(deptName, day) + QStringLiteral(" 日");
}

// ---- the list

int DailyPayList::listRowCount() const { return totalRow() ? static_cast<int>(rows.size()) - 1 : static_cast<int>(rows.size()); }

// Only the last row is looked at, so nothing may be appended after the 合計 row. The pointer leads
// into rows and is no longer valid once rows reallocates.
const DailyRow* DailyPayList::totalRow() const {
  return !rows.empty() && rows.back().kind == DailyRowKind::Total ? &rows.back() : nullptr;
}

namespace {

void setLayout(DailyPayList& list, const QString& deptName, const QDate& day, const files::TimeBandSettings& bands) {
  list.deptName = deptName;
  list.day = day;
  list.caption = dailyCaption(deptName, day);
  for (int b = 0; b < kBands; ++b) list.bandNames[at(b)] = bands.bandNames[at(b)];
  const char* heads[] = {"名前", "従業形態", "データ種別", "労働時間", "外出時間", "基本給"};
  for (int c = 0; c < 6; ++c) list.headings[at(c)] = QString::fromUtf8(heads[c]);
  // Six fixed headings, five bands and 残業対象 at 11 fill the twelve columns; another kBands would
  // collide with index 11.
  for (int b = 0; b < kBands; ++b) list.headings[at(6 + b)] = list.bandNames[at(b)];
  list.headings[11] = QStringLiteral("残業対象");
}

void addTotalRow(DailyPayList& list, const DailyFigures& total) {
  DailyRow row;
  row.kind = DailyRowKind::Total;
  row.code = dailyTexts::kTotal;
  // shownCount is read here, so every employee must have been listed before this call.
  row.countText = headCountText(list.shownCount);
  row.figures = total;
  row.texts = sumTexts(total);
  list.rows.push_back(std::move(row));
}

}  // namespace

DailyPayList emptyDailyPayList(const QString& deptName, const QDate& day, const files::TimeBandSettings& bands) {
  DailyPayList list;
  setLayout(list, deptName, day, bands);
  // Zero figures leave all nine sum texts empty; only the label and a head count of 0 show.
  addTotalRow(list, {});
  return list;
}

DailyPayList buildDailyPayList(const DailyPayInputs& in) {
  // bands is a reference, so the default settings used without a department must outlive this
  // statement.
  static const files::TimeBandSettings noBands;
  const files::TimeBandSettings& bands = in.dept ? in.dept->bands : noBands;
  DailyPayList list;
  setLayout(list, in.deptName, in.day, bands);
  if (!in.dept || !in.period || !in.period->isValid()) {
    addTotalRow(list, {});
    return list;
  }
  const TimecardPeriod& period = *in.period;
  const std::vector<files::EmployeeRecord>& roster = in.dept->roster.employees;
  std::unordered_map<std::int32_t, int> rosterIndexOf;
  rosterIndexOf.reserve(roster.size());
  // emplace keeps the first entry: if an ID stands at roster positions 2 and 5, its rows use
  // position 2.
  for (int i = 0; i < static_cast<int>(roster.size()); ++i) rosterIndexOf.emplace(roster[at(i)].id, i);

  // The column of the day in the loaded month.
  int column = -1;
  // column stays -1 when the day lies outside the loaded month. Every row is then skipped below,
  // and the list has only group rows with 0 people and the 合計 row.
  for (int k = 0; k < period.columnCount(); ++k)
    if (period.days[at(k)].date() == in.day) column = k;

  // Every row's day, computed once; rows without a roster employee are left out.
  struct Computed {
    // -1 marks a period row that is never listed; the grouping loop and listEmployee both test for
    // it.
    int rosterIndex = -1;
    DailyPay pay;
    MissingStamps missing;
  };
  // Runs parallel to period.rows: computed[r] belongs to period row r, also when that row is
  // skipped.
  std::vector<Computed> computed(period.rows.size());
  for (std::size_t r = 0; r < period.rows.size(); ++r) {
    const auto it = rosterIndexOf.find(period.rows[r].employeeId);
    if (it == rosterIndexOf.end() || column < 0) continue;
    computed[r].rosterIndex = it->second;
    // The stamp functions count days from 1 and column counts from 0, so column 14 is passed as
    // day 15.
    const DayStamps stamps = periodDayStamps(period, static_cast<int>(r), column + 1);
    const Stamp next = nextClockIn(period, static_cast<int>(r), column + 1);
    computed[r].pay = dailyPayOf(roster[at(it->second)], bands, in.dept->timeRounding(), in.day,
                                 period.days[at(column)].mark, stamps, in.now, next);
    // Uses the same now and next clock-in as dailyPayOf, so the mark and the figures rest on the
    // same view of the shift.
    computed[r].missing = missingStamps(stamps, in.day, in.now, next);
  }

  const std::vector<files::EmploymentForm> noForms;
  const std::vector<files::EmploymentForm>& forms = in.forms ? in.forms->forms : noForms;
  // An upper bound: at most one row per period row, one per form and the 合計 row.
  list.rows.reserve(period.rows.size() + forms.size() + 1);
  DailyFigures total;

  auto listEmployee = [&](std::size_t r, const QString& formName) -> bool {
    const Computed& c = computed[r];
    // A marked day is listed with its mark even where the engine counts
    // nothing (stamps pressed at 0:00 alone), as it is when they were not.
    if (c.rosterIndex < 0 || (!c.pay.listed() && !c.missing.any())) return false;
    const files::EmployeeRecord& e = roster[at(c.rosterIndex)];
    DailyRow row;
    row.kind = DailyRowKind::Employee;
    row.employeeId = e.id;
    row.rosterIndex = c.rosterIndex;
    row.shift = c.pay.shift;
    row.missing = c.missing;
    row.code = e.text(files::EmployeeNumber);
    row.name = e.name;
    row.form = formName;
    row.figures = c.pay.figures;
    row.texts = employeeTexts(c.pay);
    list.rows.push_back(std::move(row));
    // The overall total grows here, once per listed employee, and not from the group sums, so
    // employees outside every form are included. The caller adds up its own group.
    total.add(c.pay.figures);
    ++list.shownCount;
    if (c.pay.shift != ShiftState::Closed) ++list.openCount;
    return true;
  };

  std::vector<bool> grouped(period.rows.size(), false);
  for (const files::EmploymentForm& form : forms) {
    DailyFigures sum;
    int count = 0;
    for (std::size_t r = 0; r < period.rows.size(); ++r) {
      const int e = computed[r].rosterIndex;
      // The e < 0 test has to stand before the roster access, which would otherwise use a negative
      // index.
      if (grouped[r] || e < 0 || roster[at(e)].choices[files::EmploymentFormId] != form.id) continue;
      // Set even when listEmployee then lists nothing, so no later form and not the final loop
      // takes the row again. If two forms share an ID, the first gets the employees and the second
      // shows 0.
      grouped[r] = true;
      if (listEmployee(r, form.name)) {
        sum.add(computed[r].pay.figures);
        ++count;
      }
    }
    // The group row follows its employees and is added even when the form has nobody that day.
    DailyRow group;
    group.kind = DailyRowKind::Group;
    group.code = form.name + QStringLiteral("計");
    group.form = headCountText(count);
    group.figures = sum;
    group.texts = sumTexts(sum);
    list.rows.push_back(std::move(group));
  }
  // The employees outside every listed form, without a group of their own.
  for (std::size_t r = 0; r < period.rows.size(); ++r)
    if (!grouped[r]) listEmployee(r, QString());

  addTotalRow(list, total);
  return list;
}

TimecardPeriod loadDailyMonth(const files::DataFolder& folder, const PayrollDepartment& dept, const QDate& day) {
  return loadPeriod(folder, dept.name, day.year(), day.month(), 31, dept.pay.roster, PeriodLoadOptions::payrollList());
}

QStringList damagedMonthFiles(const TimecardPeriod& month) {
  QStringList damaged;
  for (const PeriodMonth& m : month.months) {
    // A month can contribute two paths, attendance before holidays. An empty result means no file
    // was found damaged.
    if (m.attendanceDamaged()) damaged << m.attendanceReadFrom;
    if (m.holidayDamaged()) damaged << m.holidayReadFrom;
  }
  return damaged;
}

int dailyColumnTwips(int column) {
  switch (column) {
    case 0: return 1800;
    case 1:
    case 2:
    case 3:
    case 4: return 1200;
    default: return 0;
  }
}

void fillDailyGrid(const DailyPayList& list, ui::GridModel& grid) {
  // Has to stay a named local so that it lasts until the function returns; an unnamed temporary
  // would end on this line.
  ui::GridModel::Batch batch(grid);
  grid.clearMerges();
  grid.setRowCount(0);
  grid.setColumnCount(kDailyColumns);
  grid.setRowCount(1 + static_cast<int>(list.rows.size()));
  grid.clear();
  for (int c = 0; c < kDailyColumns; ++c) {
    const int twips = dailyColumnTwips(c);
    grid.setColumnWidthTwips(c, twips > 0 ? twips : ui::GridModel::kDefaultColumnTwips);
    grid.setText(0, c, list.headings[at(c)]);
  }
  for (std::size_t r = 0; r < list.rows.size(); ++r) {
    const DailyRow& row = list.rows[r];
    // Grid row 0 holds the headings, so list row r stands in grid row r + 1.
    const int g = static_cast<int>(r) + 1;
    switch (row.kind) {
      case DailyRowKind::Employee:
        grid.setText(g, 0, row.name);
        grid.setPointSize(g, 0, 8);
        grid.setText(g, 1, row.form);
        if (row.shift == ShiftState::AtWork) grid.setText(g, kDailyKindColumn, dailyTexts::kAtWork);
        if (row.shift == ShiftState::OnOuting) grid.setText(g, kDailyKindColumn, dailyTexts::kOnOuting);
        if (row.missing.any()) {
          // Written after the shift texts because it uses the same cell: an open shift that also
          // lacks stamps shows the mark, not 勤務中 or 外出中.
          grid.setText(g, kDailyKindColumn, row.missing.markText());
          grid.setForeColor(g, kDailyKindColumn, 0xFF000000u | kMissingStampInk);
          const auto rgb = kOddStampsColour;
          // The colour is split as 0xRRGGBB, so 0xFFE0C0 would give 255, 224, 192. The range
          // covers this one row across all columns.
          grid.setRangeBackColor({g, 0, g, kDailyColumns - 1},
                                 ui::gridRgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)));
        }
        break;
      case DailyRowKind::Group:
        grid.setText(g, 0, row.code);
        grid.setText(g, 1, row.form);
        break;
      case DailyRowKind::Total:
        grid.setText(g, 0, row.code);
        // The total's head count is in countText, while a group keeps its count in form.
        grid.setText(g, 1, row.countText);
        break;
    }
    // Text k goes to column 3 + k, so the base pay (k = 2) lands in column 5. Skipping empty texts
    // relies on the grid having been cleared above.
    for (int k = 0; k < 9; ++k)
      if (!row.texts[at(k)].isEmpty()) grid.setText(g, 3 + k, row.texts[at(k)]);
  }
  grid.setFixedRows(1);
}

}  // namespace kotori::pay
