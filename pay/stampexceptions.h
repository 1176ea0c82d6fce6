#pragma once
// Days whose pay does not rest on their own clock-in and clock-out. The pay
// counts a stamp never made as 0:00, so a forgotten stamp pays a day that was
// never worked: a go-out without a back-in is an outing up to midnight, a
// clock-out without a clock-in is work from midnight, a clock-in without a
// clock-out is work up to midnight, a day of only a go-out and a back-in is
// work from midnight to midnight round the outing. The count stays as it is
// (the shop corrects the day in the timecard); such a day is marked wherever
// its pay is shown or printed, and named before the month's pay is confirmed
// or transferred.
//
// A day is unpaired when it holds any stamp (pressed, typed, or filed onto it
// from the next morning by the time clock's day rule) and
//  - lacks its own clock-in or its own clock-out, whatever else it holds; or
//  - its stamps, read in the order 出勤, 外出, 再入, 退出 and each after the one
//    before (through midnight when earlier, as the pay reads them), run longer
//    than 16 hours from the first to the last: no shift a shop plans, it is a
//    stamp the day rule filed onto the wrong day (a 12:00 clock-out after a
//    13:00 clock-in is 23 hours); or
//  - a go-out lacks its back-in, or a back-in its go-out; or
//  - a stamp is no time of day (an hour above 23 or a minute above 59, as a
//    foreign or old file may hold: nothing typed here is one), "時刻の範囲外".
// Every test reads a stamp as the pay does (Stamp::clockMinutes, an hour of
// 24 or more as it stands), so the mark and the pay never read a day apart.
// A shift is going on, and lacks its clock-out (and while out its back-in)
// without being named yet, only while a clock-out pressed at `now` would still
// be filed on its day by the clock's day rule and would end a shift of at most
// 16 hours (pay/openshift.h). A fixed break written on clock-out fills both
// the go-out and the back-in, so it pairs. An invalid `now` takes every shift
// as ended.
//
// "Now" is the moment the list is drawn or the question asked
// (presentMoment()), never the day the program was started.
//
// A stamp is a press at 0:00 when the month file holds 0:00 and the stamp log
// holds it as the clock's last press of that kind for the day (not changed by
// hand since): the month file alone cannot tell it from an empty stamp.
#include "pay/daytimes.h"
#include "files/clock.h"
#include "pay/openshift.h"
#include "pay/payengine.h"
#include "pay/stamphistory.h"
#include "pay/timecardperiod.h"
#include "ui/dialogs.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::pay {

namespace exceptionTexts {
// The mark of such a day in the lists, their prints and their CSV files.
inline const QString kMark = QStringLiteral("打刻漏れ");
// The question before 給料の確定 and 全銀データ作成 (いいえ the default).
inline const QString kQuestionHead = QStringLiteral("打刻のそろっていない日があります。");
inline const QString kQuestionTail =
    QStringLiteral("このままの打刻で計算した給料になります。続けますか？\n"
                   "（打刻を直す場合は「いいえ」を選び、タイムカードで修正してください。）");
inline const QString kQuestionTitle = QStringLiteral("打刻漏れ確認");
// What a missing stamp shows in its place: "再入なし".
inline const QString kNoStamp = QStringLiteral("なし");
// The line at the foot of every print that carries "※", saying what it
// means: every kind of such day.
inline const QString kFootNote = QStringLiteral(
    "※ 打刻漏れ：打刻のそろっていない日、打刻の間が16時間を超える日、または打刻の時刻が範囲外の日です。"
    "このままの打刻で計算しています。");
// Of a day whose stamps span more than 16 hours (in captions() and the mark).
inline const QString kOverlong = QStringLiteral("16時間超");
// Of a day with a stamp that is no time of day.
inline const QString kOutOfRange = QStringLiteral("時刻の範囲外");
// The same two words over a card's two cells of a stamp, as "再入" and "なし"
// stand for a missing one.
inline const QString kOverlongCells[2] = {QStringLiteral("16時間"), QStringLiteral("超")};
inline const QString kOutOfRangeCells[2] = {QStringLiteral("時刻の"), QStringLiteral("範囲外")};
}  // namespace exceptionTexts

// The stamps a day lacks, by StampIndex, whether its stamps span more than
// 16 hours, and whether a stamp is no time of day.
struct MissingStamps {
  std::array<bool, 4> missing{};
  bool overlong = false;
  bool outOfRange = false;
  // The stamps that hold no time, where the day's words stand (not compared).
  std::array<bool, 4> empty{};
  bool any() const { return missing[0] || missing[1] || missing[2] || missing[3] || overlong || outOfRange; }
  // The captions of the missing stamps joined by "・": "再入", "出勤・退出";
  // "16時間超" after them for a day that spans more than 16 hours, then
  // "時刻の範囲外" for a day with a stamp that is no time of day.
  QString captions() const;
  // The mark with the stamps: "打刻漏れ(再入)"; empty for a day that pairs.
  QString markText() const;
  // What a missing stamp (StampIndex) shows where its time would stand:
  // "再入なし"; empty for a stamp the day has. The words "16時間超" and
  // "時刻の範囲外" of the day stand likewise, each in the place of the next
  // stamp that holds no time and is not missing, in the order of captions().
  QString stampText(int stamp) const;
  // The same over a card's two cells of the stamp (cell 0..7: 出勤 hour,
  // minute, 外出 hour, …): the caption in the hour cell, "なし" in the
  // minute cell, so that the pair reads "再入なし" ("16時間" and "超",
  // "時刻の" and "範囲外" for the day's words); empty for the cells of a
  // stamp the day has.
  QString cellText(int cell) const;
  bool operator==(const MissingStamps& o) const {
    return missing == o.missing && overlong == o.overlong && outOfRange == o.outOfRange;
  }

 private:
  // The word standing in the place of the stamp: 0 none, 1 16時間超, 2 時刻の範囲外.
  int wordAt(int stamp) const;
};

// The whole rule, for one day's stamps; nextClockIn is the next day's
// clock-in where it is known (pay/openshift.h).
MissingStamps missingStamps(const DayStamps& stamps, const QDate& day, const QDateTime& now,
                            const Stamp& nextClockIn = {});

// A day's stamps as the month file holds them, with a 0:00 stamp taken as a
// press when the log holds it as one for the employee's day and it was not
// changed by hand (no edited flag on its hour or minute).
DayStamps loggedDayStamps(const files::AttendanceDay& day, const LoggedStamps& logged, std::int32_t employeeId,
                          const QDate& date);
// The same of column k of period row r (the stamps as the month file holds
// them when the period holds no log).
DayStamps periodDayStamps(const TimecardPeriod& period, int row, int column);
// The clock-in of the day after the period's last day (period.dayAfter).
Stamp dayAfterClockIn(const TimecardPeriod& period, int row);
// The clock-in of the day after column k: the next column's, or after the
// last column the day after the period's.
Stamp nextClockIn(const TimecardPeriod& period, int row, int column);

// The stamps a day holds as its cells' and rows' colours count them: the
// pay engine's count (engineCount, which takes every 0:00 for an empty
// stamp) and the presses at 0:00 the log holds (stamps, as loggedDayStamps
// reads them), so a pressed 0:00 never colours a day as one stamp short.
int coloursStampCount(int engineCount, const DayStamps& stamps);

// One employee's days that are exceptions.
struct StampException {
  QDate day;
  MissingStamps missing;
};
std::vector<StampException> periodExceptions(const std::vector<PeriodDay>& days, const QDateTime& now);
// The same of stamp cells as a card or a confirmed record keeps them (出勤 h,
// m, 外出 h, m, 再入 h, m, 退出 h, m), one per period column; with the log of
// the period and the employee, a 0:00 cell the clock pressed is a press
// unless the employee's period row (handEdits, by column) marks it changed by
// hand, as the timecard reads it; dayAfterIn is the clock-in of the day after
// the last column.
std::vector<StampException> cellExceptions(const std::vector<std::array<std::int16_t, 8>>& cells,
                                           const std::vector<PeriodColumn>& columns, const QDateTime& now,
                                           const LoggedStamps* logged = nullptr, std::int32_t employeeId = 0,
                                           const Stamp& dayAfterIn = {},
                                           const files::AttendanceRow* handEdits = nullptr);

// A named employee's exceptions, as a question lists them.
struct NamedExceptions {
  QString name;
  std::vector<StampException> days;
};
// One line per day: "山田 花子　1月21日　再入の打刻なし".
QStringList exceptionLines(const std::vector<NamedExceptions>& employees);
// Asks whether to go on when any day is listed (いいえ the default); true
// without a question when none is. At most 20 lines are listed, then how
// many more there are.
bool goOnDespiteExceptions(const std::vector<NamedExceptions>& employees, ui::Dialogs& dialogs);

// The present moment of the lists and their questions: the clock's date and
// time each time it is asked (the computer's clock unless one is set).
QDateTime presentMoment();
// Sets the clock presentMoment() reads; nullptr gives the computer's clock
// back. The clock must outlive its use (tests set their own).
void setPresentClock(const files::Clock* clock);

}  // namespace kotori::pay
