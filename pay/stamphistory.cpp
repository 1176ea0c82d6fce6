#include "pay/stamphistory.h"

#include "files/stamprules.h"

#include <QDate>
#include <QDir>

#include <optional>
#include <unordered_map>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

QString blankNumber(int n) { return QLatin1Char(' ') + QString::number(n); }

int daysOfMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

// The card day a logged stamp belongs to. The clock puts a 外出, 再入 or
// 退出 earlier in the day than the open shift's clock-in on the day before;
// the clock-in of each employee's open shift is carried from entry to entry
// and month to month (midnight before the first).
class CardDaySorter {
 public:
  struct CardDay {
    int year = 0, month = 0, day = 0;
  };
  // None for an entry whose day or kind is no card cell (a clock-in still
  // opens the shift).
  std::optional<CardDay> place(const StampHistoryMonth& m, const files::StampLogEntry& e) {
    const int d = e.day, time = e.hour * 60 + e.minute;
    const bool dayKnown = d >= 1 && d <= 31;
    if (e.kind == 0) {
      shiftStart_[e.employeeId] = time;
      if (!dayKnown) return std::nullopt;
      return CardDay{m.year, m.month, d};
    }
    if (e.kind < 1 || e.kind > 3 || !dayKnown) return std::nullopt;
    const auto it = shiftStart_.find(e.employeeId);
    if (!files::belongsToPreviousDay(it == shiftStart_.end() ? 0 : it->second, time)) return CardDay{m.year, m.month, d};
    if (d > 1) return CardDay{m.year, m.month, d - 1};
    const int prevYear = m.month == 1 ? m.year - 1 : m.year, prevMonth = m.month == 1 ? 12 : m.month - 1;
    return CardDay{prevYear, prevMonth, daysOfMonth(prevYear, prevMonth)};
  }

 private:
  std::unordered_map<std::int32_t, int> shiftStart_;  // minutes after midnight
};

std::uint64_t dayKey(std::int32_t employeeId, const QDate& date) {
  return (std::uint64_t(std::uint32_t(employeeId)) << 32) | std::uint32_t(date.toJulianDay());
}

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
  if (month < 1 || month > 12 || day < 1 || day > 31 || c < 0 || c > 7) return 0;
  return cells[at(month)][at(day)][at(c)];
}

StampHistory buildStampHistory(const std::vector<StampHistoryMonth>& months, std::int32_t employeeId,
                               const QString& name) {
  StampHistory h;
  CardDaySorter sorter;
  for (const StampHistoryMonth& m : months) {
    StampHistoryLine monthLine;
    monthLine.monthLine = true;
    monthLine.texts[2] = blankNumber(m.year) + QStringLiteral("年");
    monthLine.texts[3] = blankNumber(m.month) + QStringLiteral("月");
    h.lines.push_back(monthLine);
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

LoggedStamps LoggedStamps::build(const std::vector<StampHistoryMonth>& months) {
  LoggedStamps out;
  CardDaySorter sorter;
  for (const StampHistoryMonth& m : months) {
    if (m.month < 1 || m.month > 12) continue;
    for (const files::StampLogEntry& e : m.log.entries) {
      const auto card = sorter.place(m, e);
      if (!card) continue;
      const QDate date(card->year, card->month, card->day);
      if (!date.isValid()) continue;
      Day& day = out.days_[dayKey(e.employeeId, date)];
      day.cells[at(2 * e.kind)] = e.hour;
      day.cells[at(2 * e.kind + 1)] = e.minute;
      day.logged[at(e.kind)] = true;
    }
  }
  return out;
}

bool LoggedStamps::holds(std::int32_t employeeId, const QDate& cardDay, files::StampKind kind, int hour,
                         int minute) const {
  const auto it = days_.find(dayKey(employeeId, cardDay));
  if (it == days_.end()) return false;
  const int k = static_cast<int>(kind);
  return it->second.logged[at(k)] && it->second.cells[at(2 * k)] == hour && it->second.cells[at(2 * k + 1)] == minute;
}

LoggedStamps loadLoggedStamps(const TimecardPeriod& period) {
  std::vector<StampHistoryMonth> months;
  if (period.days.empty()) return {};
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
