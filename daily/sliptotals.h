#pragma once
// What a day's customer slips add up to, for the daily report: the parties
// (組), the guests (名様), the settled amounts by payment kind and by the hour
// the party came in. The daily report's button 詳細情報入力 carries these
// into the day sheet and into the hourly sales when the slips window closes.
//
//   const daily::SlipDayTotals t = daily::slipDayTotals(day.slips);
//   t.cash;        // 現金 and 未選択 together
//   t.hours[18];   // the settled amounts of the parties that came in at 18:xx
#include "files/dailyreport.h"

#include <array>
#include <vector>

namespace kotori::daily {

struct SlipDayTotals {
  int groups = 0;         // the number of slips
  double customers = 0;   // men, women, boys and girls over every slip
  double cash = 0;        // payment kind 0 (未選択) and 1 (現金)
  double card = 0;        // 2 (カード)
  double credit = 0;      // 3 (売掛)
  std::array<double, 24> hours{};  // by entry hour 0..23; other hours add nothing
};

// A payment kind as its slip holds it (a Single): rounded halves to even;
// 0..3, anything else -1 (it then counts in no payment total).
int slipPaymentKind(float stored);

// The sums are exact over the stored Singles (formed in double precision),
// so a day of many slips loses no yen. A payment kind other than 0..3 (a
// file from elsewhere) counts in no payment total but still in the hours.
SlipDayTotals slipDayTotals(const std::vector<files::DailySlip>& slips);

}  // namespace kotori::daily
