#pragma once
// Days whose stamps do not pair. The pay counts a stamp never made as 0:00,
// so a forgotten stamp pays a day that was never worked: a go-out without a
// back-in is an outing up to midnight, a clock-out without a clock-in is work
// from midnight, a clock-in without a clock-out is work up to midnight. The
// count stays as it is (the shop corrects the day in the timecard); such a
// day is marked wherever its pay is shown or printed, and named before the
// month's pay is confirmed or transferred.
//
// A day is an exception when
//  - it has a go-out and no back-in (再入 missing) and is not on that outing
//    at `now`, or a back-in and no go-out (外出 missing);
//  - it has a clock-out and no clock-in (出勤 missing);
//  - it has a clock-in and no clock-out, and the day has ended at `now`: its
//    date is past and it has no shift still running past midnight
//    (pay/openshift.h) (退出 missing). Today's shift is no exception yet.
// A fixed break written on clock-out fills both the go-out and the back-in,
// so it pairs. An invalid `now` takes every day as ended.
#include "pay/daytimes.h"
#include "pay/payengine.h"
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
// The line at the foot of every print that carries "※", saying what it means.
inline const QString kFootNote = QStringLiteral("※ 打刻漏れ：打刻のそろっていない日です。このままの打刻で計算しています。");
}  // namespace exceptionTexts

// The stamps a day lacks, by StampIndex.
struct MissingStamps {
  std::array<bool, 4> missing{};
  bool any() const { return missing[0] || missing[1] || missing[2] || missing[3]; }
  // The captions of the missing stamps joined by "・": "再入", "出勤・退出".
  QString captions() const;
  // The mark with the stamps: "打刻漏れ(再入)"; empty for a day that pairs.
  QString markText() const;
  // What a missing stamp (StampIndex) shows where its time would stand:
  // "再入なし"; empty for a stamp the day has.
  QString stampText(int stamp) const;
  // The same over a card's two cells of the stamp (cell 0..7: 出勤 hour,
  // minute, 外出 hour, …): the caption in the hour cell, "なし" in the
  // minute cell, so that the pair reads "再入なし"; empty for the cells of a
  // stamp the day has.
  QString cellText(int cell) const;
  bool operator==(const MissingStamps&) const = default;
};

MissingStamps missingStamps(const DayStamps& stamps, const QDate& day, const QDateTime& now);

// One employee's days that are exceptions.
struct StampException {
  QDate day;
  MissingStamps missing;
};
std::vector<StampException> periodExceptions(const std::vector<PeriodDay>& days, const QDateTime& now);
// The same of stamp cells as a card or a confirmed record keeps them (出勤 h,
// m, 外出 h, m, 再入 h, m, 退出 h, m), one per period column.
std::vector<StampException> cellExceptions(const std::vector<std::array<std::int16_t, 8>>& cells,
                                           const std::vector<PeriodColumn>& columns, const QDateTime& now);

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

// The present moment as the lists take it: today's date as the program
// holds it with the computer's time of day (an invalid date: now).
QDateTime nowOn(const QDate& today);

}  // namespace kotori::pay
