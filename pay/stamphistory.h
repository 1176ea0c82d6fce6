#pragma once
// The stamp history beside a timecard: the time clock's log of every press
// (kiroku<y><m>.dat) for the month before the work month, the work month and
// the month after, listed for one employee, and the same stamps sorted into
// the card's cells so that the card can be rebuilt from the log.
//
// The log keeps the calendar day of each press. The time clock puts a 外出,
// 再入 or 退出 whose time of day is earlier than the open shift's clock-in on
// the day before (a shift past midnight), and the history sorts the log by
// the same day rule, so that it rebuilds the card the clock wrote: the last
// clock-in is carried from entry to entry and month to month (midnight
// before the first). A later press of the same kind for the same card day
// replaces the earlier one.
//
//   const pay::StampHistory h = pay::loadStampHistory(folder, dept, 2007, 6, employee);
//   for (const pay::StampHistoryLine& l : h.lines) ...        // the list
//   pay::copyHistoryIntoCard(h, period, cells);                // 移行
#include "files/datafolder.h"
#include "files/employees.h"
#include "files/loggedstamps.h"
#include "files/stamplog.h"
#include "pay/timecardperiod.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kotori::pay {

// One line of the list below its heading row: a month line (" 2007年" and
// " 6月" in columns 2 and 3) or one logged stamp (name, 出勤/外出/再入/退出,
// day, hour, minute as logged).
struct StampHistoryLine {
  bool monthLine = false;
  std::array<QString, 5> texts;
};

// The headings of the list: 名前, 勤務, 日, 時, 分.
const std::array<QString, 5>& stampHistoryHeadings();
// 出勤, 外出, 再入, 退出 for the kinds 0 to 3; empty for any other.
QString stampKindWord(int kind);

struct StampHistory {
  std::vector<StampHistoryLine> lines;
  // The logged stamps sorted into card cells by month (1..12) and day of
  // month (1..31): clock-in hour, minute, go-out hour, minute, back-in hour,
  // minute, clock-out hour, minute; 0 where nothing was logged.
  std::array<std::array<std::array<std::int16_t, 8>, 32>, 13> cells{};
  // Logs that exist but could not be read (their months list no stamps).
  QStringList damagedLogs;

  std::int16_t cell(int month, int day, int c) const;
};

// One month of the log as read.
using StampHistoryMonth = files::StampLogMonth;

// The history of the employee with this ID and name over the given months,
// in order (normally three consecutive months).
StampHistory buildStampHistory(const std::vector<StampHistoryMonth>& months, std::int32_t employeeId,
                               const QString& name);

// Reads the logs of the month before year/month, year/month and the month
// after from the department's folder and builds the employee's history. A
// log that is missing lists no stamps; one cut short lists the entries
// before the cut; a damaged one lists none and is named in damagedLogs.
// Without an employee only the three month lines are listed.
StampHistory loadStampHistory(const files::DataFolder& folder, const QString& dept, int year, int month,
                              const files::EmployeeRecord* employee);

// The time clock's stamps sorted onto card days (files/loggedstamps.h).
using LoggedStamps = files::LoggedStamps;

// Reads the department's logs of the months from the one before the period's
// first day to the one after its last (a stamp after midnight of the last day
// is logged on the day after). A log cut short or damaged gives the entries
// that could be read, so that no stamp it holds is taken for a plan.
LoggedStamps loadLoggedStamps(const TimecardPeriod& period);

// 移行: every stamp cell of every day of the period gets the history's value
// for that column's month and day ("0" where nothing was logged), whatever
// the card held; days outside the period are never touched. cells holds one
// entry per period column; a card of another length is left alone. Returns
// whether anything was written.
bool copyHistoryIntoCard(const StampHistory& history, const TimecardPeriod& period,
                         std::vector<CardDayCells>& cells);

}  // namespace kotori::pay
