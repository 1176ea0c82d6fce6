/*
 * Turns the monthly stamp logs into two views of one employee's presses: list lines in log order,
 * and a table of card cells by month and day. The load functions gather consecutive months, oldest
 * first, and pass them to buildStampHistory or LoggedStamps::build; the card day of a stamp
 * depends on the entries before it, so that order matters. copyHistoryIntoCard fills a card from
 * the table, not from the list.
 */
#include "pay/stamphistory.h"


#include <QDate>
#include <QDir>

#include <optional>
#include <unordered_map>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

QString blankNumber(int n) { return QLatin1Char(' ') + QString::number(n); }

}  // namespace

const std::array<QString, 5>& stampHistoryHeadings() {
  static const std::array<QString, 5> h = {QStringLiteral("名前"), QStringLiteral("勤務"), QStringLiteral("日"),
                                           QStringLiteral("時"), QStringLiteral("分")};
  return h;
}

QString stampKindWord(int kind) {
  switch (kind) {
    case 0: return QStringLiteral("出勤");
    case 1: return QStringLiteral("外出");
    case 2: return QStringLiteral("再入");
    case 3: return QStringLiteral("退出");
    default: return {};
  }
}

std::int16_t StampHistory::cell(int month, int day, int c) const {
  // An index out of range gives 0 as well, so a caller cannot tell it from a press at 0:00 or from
  // no press.
  if (month < 1 || month > 12 || day < 1 || day > 31 || c < 0 || c > 7) return 0;
  return cells[at(month)][at(day)][at(c)];
}

StampHistory buildStampHistory(const std::vector<StampHistoryMonth>& months, std::int32_t employeeId,
                               const QString& name) {
  StampHistory h;
  // One sorter serves the whole run, so a shift may cross a month's end: after a clock-in at 18:00
  // on 30 June, a clock-out logged at 1:30 on 1 July lands in cells[6][30], 1 in cell 6 and 30 in
  // cell 7, while its list line still shows day 1.
  files::StampDaySorter sorter;
  for (const StampHistoryMonth& m : months) {
    StampHistoryLine monthLine;
    monthLine.monthLine = true;
    monthLine.texts[2] = blankNumber(m.year) + QStringLiteral("年");
    monthLine.texts[3] = blankNumber(m.month) + QStringLiteral("月");
    h.lines.push_back(monthLine);
    // The month line stays, but cells has no row for such a month, so its entries go into neither
    // view.
    if (m.month < 1 || m.month > 12) continue;
    for (const files::StampLogEntry& e : m.log.entries) {
      if (e.employeeId != employeeId) continue;
      if (const auto card = sorter.place(m, e)) {
        const int c = 2 * e.kind;
        h.cells[at(card->month)][at(card->day)][at(c)] = e.hour;
        h.cells[at(card->month)][at(card->day)][at(c + 1)] = e.minute;
      }
      StampHistoryLine l;
      l.texts = {name, stampKindWord(e.kind), QString::number(e.day), QString::number(e.hour),
                 QString::number(e.minute)};
      h.lines.push_back(l);
    }
  }
  return h;
}

LoggedStamps loadLoggedStamps(const TimecardPeriod& period) {
  std::vector<StampHistoryMonth> months;
  if (period.days.empty()) return {};
  // Counting from day 1 keeps addMonths from clipping the day: a period from 21 May to 20 June
  // runs from 1 April to 1 July, four logs.
  const QDate first = QDate(period.days.front().year, period.days.front().month, 1).addMonths(-1);
  const QDate last = QDate(period.days.back().year, period.days.back().month, 1).addMonths(1);
  for (QDate d = first; d <= last; d = d.addMonths(1)) {
    StampHistoryMonth m;
    m.year = d.year();
    m.month = d.month();
    const QString path = files::stampLogPath(period.folder, period.dept, m.year, m.month);
    if (!path.isEmpty()) files::readStampLog(path, m.log);  // whatever could be read counts
    months.push_back(std::move(m));
  }
  return LoggedStamps::build(months);
}

StampHistory loadStampHistory(const files::DataFolder& folder, const QString& dept, int year, int month,
                              const files::EmployeeRecord* employee) {
  std::vector<StampHistoryMonth> months;
  QStringList damaged;
  const QDate first = QDate(year, month, 1).addMonths(-1);
  for (int k = 0; k < 3; ++k) {
    const QDate d = first.addMonths(k);
    StampHistoryMonth m;
    m.year = d.year();
    m.month = d.month();
    const QString path = files::stampLogPath(folder, dept, m.year, m.month);
    if (employee && !path.isEmpty()) {
      const files::ReadResult r = files::readStampLog(path, m.log);
      if (r.status == files::ReadResult::Status::Failed) {
        // Drops what was read before the failure, so that neither the list nor the cells show part
        // of a damaged log; loadLoggedStamps keeps such entries.
        m.log.entries.clear();
        damaged << QDir::toNativeSeparators(path);
      }
    }
    months.push_back(std::move(m));
  }
  // Without an employee no log was read: the month lines only.
  StampHistory h = buildStampHistory(months, employee ? employee->id : 0, employee ? employee->name : QString());
  h.damagedLogs = damaged;
  return h;
}

bool copyHistoryIntoCard(const StampHistory& history, const TimecardPeriod& period,
                         std::vector<CardDayCells>& cells) {
  if (cells.empty() || static_cast<int>(cells.size()) != period.columnCount()) return false;
  for (int b = 1; b <= period.columnCount(); ++b) {
    const PeriodColumn& col = period.days[at(b - 1)];
    for (int c = 0; c < 8; ++c) cells[at(b - 1)][at(c)] = QString::number(history.cell(col.month, col.day, c));
  }
  return true;
}

}  // namespace kotori::pay
