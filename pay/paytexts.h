#pragma once
// What the timecard window shows of a period's pay: the hours texts, the
// figures of its result labels and the colours of the day rows. Pure
// functions over the engine's results, so the window only puts them in place.
#include "pay/payengine.h"
#include "ui/print.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kotori::pay {

// Hours text of whole minutes: the whole hours (which may exceed 24), a colon
// and two-digit minutes: 425 is "7:05", 1800 is "30:00".
QString hoursText(int minutes);

// Hours text of a duration kept as a Single fraction of a day (the figures
// of a confirmed-pay record), the same way: the time to the nearest second,
// and a value less than half a second short of whole days shows the whole
// days: 0.5 is "12:00", 1.25 "30:00", 8 h 5 min "8:05", 0.4 s short of 2 days
// "48:00".
QString hoursText(float days);

// The same text after one blank when it is not negative, as the second
// timecard form shows it: 510 minutes is " 8:30", 5 is " 0:05", -5 "-0:05".
QString blankHoursText(int minutes);
QString blankHoursText(float days);

// The timecards' CSV forms of such a shown text (any other text as it is):
// the minutes without a leading zero, "7:5" for "7:05"; and, for the second
// form, each number in sign-blank form (one blank before a number that is
// not negative, a minus sign before a negative one): " 8: 30", " 0: 5",
// " 0:-5" for "-0:05".
QString csvHoursText(const QString& shown);
QString csvBlankHoursText(const QString& shown);

// "円" for 時給, "円(月給)" for 月給, "円(日給)" for 日給.
QString wageUnitText(files::PayKind kind);

// Plain decimal numbers as the result labels hold them.
QString plainNumber(std::int64_t yen);

struct TimecardFigures {
  std::array<QString, 8> hours;        // bands 0..4, 休日手当て対象, 土曜手当て対象, 残業手当
  std::array<QString, 7> amounts;      // pay of bands 0..4, holiday premium, Saturday premium
  std::array<QString, 7> outings;      // 外出 of bands 0..4, holiday, Saturday
  QString workHours;                   // 労働時間: bands 0..4
  QString wageTotal;                   // 合計
  QString wageUnit;                    // the unit beside it
  QString daysWorked;                  // 出勤日数
  QString allowanceTotal;              // 手当て合計
  QString overtimePay;                 // 残業手当
};
TimecardFigures timecardFigures(const PeriodPayResult& result);

// Background colours of the day grid's stamp cells, as 0xRRGGBB.
inline constexpr std::uint32_t kEditedCellColour = 0xFF8000;     // changed by hand (orange)
inline constexpr std::uint32_t kOddStampsColour = 0xFF8080;      // 1 or 3 stamps: one is missing (light red)
inline constexpr std::uint32_t kEvenStampsColour = 0xC0FFC0;     // 2 or 4 stamps (light green)
inline constexpr std::uint32_t kNoStampsColour = 0xFFFFFF;       // no stamp (white)
// The letters that mark a day whose stamps do not pair ("※" and the missing
// stamp's name), on screen and on paper: a dark red that reads at better than
// 4.5 : 1 on each of the cell colours here, under the editor (yellow) and on
// grey paper, where red letters on the light red read at 1.65 : 1.
inline constexpr std::uint32_t kMissingStampInk = 0x700000;
inline constexpr ui::Rgb kMissingStampPrintInk{int((kMissingStampInk >> 16) & 0xFF),
                                               int((kMissingStampInk >> 8) & 0xFF), int(kMissingStampInk & 0xFF)};

// Under a print that carries "※": the line saying what it means, from x on
// the line at y, in the print's own font, set smaller to end before right.
// Where it would not fit even at the smallest size, its last sentence goes
// on a second line under the first, both in one size: never cut.
void drawMissingStampNote(ui::PrintSurface& page, double x, double y, const ui::Font& font, double right);

// The colour of a stamp cell of a day with this many stamps; a cell changed
// by hand keeps its orange.
std::uint32_t stampCellColour(int stampCount, bool editedByHand);

}  // namespace kotori::pay
