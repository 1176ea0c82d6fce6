#include "pay/periodpay.h"

#include "files/holidaymonth.h"
#include "masters/employees.h"
#include "masters/timebands.h"

#include <limits>

namespace kotori::pay {

namespace {

using Wide = __int128;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// An hourly rate num / den yen, den > 0.
struct Rate {
  Wide num = 0;
  Wide den = 1;
};

Rate rateOf(const Decimal& d) { return {d.units, powerOfTen(d.scale)}; }
Rate plusYen(Rate r, int yen) { return {r.num + Wide(yen) * r.den, r.den}; }
Rate plusPercent(Rate r, int percent) { return {r.num * (100 + percent), r.den * 100}; }

Wide floorDiv(Wide a, Wide b) {
  // Nearly every pay fits 64 bits, whose division is many times quicker.
  constexpr Wide hi = std::numeric_limits<std::int64_t>::max();
  if (a >= -hi && a <= hi && b >= -hi && b <= hi && b != 0) {
    const auto a64 = static_cast<std::int64_t>(a), b64 = static_cast<std::int64_t>(b);
    std::int64_t q = a64 / b64;
    if (a64 % b64 != 0 && ((a64 < 0) != (b64 < 0))) --q;
    return q;
  }
  Wide q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t yen(Wide v) {
  constexpr auto hi = std::numeric_limits<std::int64_t>::max();
  constexpr auto lo = std::numeric_limits<std::int64_t>::min();
  return v > hi ? hi : v < lo ? lo : static_cast<std::int64_t>(v);
}

// floor(minutes × rate / 60)
std::int64_t payOf(int minutes, const Rate& r) {
  if (minutes == 0) return 0;  // most bands of a day
  return yen(floorDiv(Wide(minutes) * r.num, r.den * 60));
}

// floor(minutes × wage × percent / 6000): a premium in percent of the wage.
std::int64_t percentOf(int minutes, const Decimal& wage, const Decimal& percent) {
  return yen(floorDiv(Wide(minutes) * wage.units * percent.units,
                      Wide(6000) * powerOfTen(wage.scale) * powerOfTen(percent.scale)));
}

bool on(std::int16_t option) { return option == 1; }

}  // namespace

WageHistory::WageHistory(const files::EmployeeRecord& employee) : employee_(&employee) {
  wages_.reserve(employee.wages.size());
  for (const auto& w : employee.wages) wages_.push_back(Decimal::ofSingle(w.hourlyWage));
}

std::optional<Decimal> WageHistory::inForce(const QDate& day) const {
  if (!day.isValid()) return std::nullopt;
  int y = 0, m = 0, d = 0;
  day.getDate(&y, &m, &d);  // one calendar lookup instead of three
  const auto i = masters::wageEntryInForce(*employee_, y, m, d);
  if (!i) return std::nullopt;
  return wages_[*i];
}

BandPayCase bandPayCaseOf(const files::TimeBandSettings& s) {
  const bool yenBands = s.bandPremiumUnit != files::kPremiumPercent;
  if (on(s.bandOptions[1])) return yenBands ? BandPayCase::A : BandPayCase::B;
  return yenBands ? BandPayCase::C : BandPayCase::D;
}

WageSwitches wageSwitchesOf(const files::EmployeeRecord& e) {
  return {e.fixedWageAllBands != 0, e.fixedWageAllWeekdays != 0};
}

std::array<std::int64_t, kTimeSlots> dayBandPay(const files::TimeBandSettings& s, WageSwitches sw, int dayMark,
                                                const Decimal& wage, const SevenMinutes& minutes) {
  std::array<std::int64_t, kTimeSlots> pay{};
  const BandPayCase c = bandPayCaseOf(s);
  const bool holiday = dayMark == files::kHolidayMark;
  const bool saturday = dayMark == files::kSaturdayMark;
  const int mark = holiday || saturday ? dayMark : files::kOrdinaryDay;

  // The day's rate: in case D the holiday or Saturday premium may be built in.
  Rate dayRate = rateOf(wage);
  bool premiumInRate = false;
  if (c == BandPayCase::D && on(s.bandOptions[0]) && !sw.fixedAllWeekdays && (holiday || saturday)) {
    const bool yenUnit = (holiday ? s.holidayPremiumUnit : s.saturdayPremiumUnit) != files::kPremiumPercent;
    const int p = masters::dayPremium(s, mark);
    dayRate = yenUnit ? plusYen(dayRate, p) : plusPercent(dayRate, p);
    premiumInRate = true;
  }

  for (int b = 0; b < kBands; ++b) {
    Rate r = dayRate;
    if (!sw.fixedAllBands && b != masters::kNormalBand) {
      // Cases A and B take the day kind's own slot, C and D the ordinary one.
      const int p = masters::bandPremium(s, b, mark);
      r = (c == BandPayCase::A || c == BandPayCase::C) ? plusYen(r, p) : plusPercent(r, p);
    }
    pay[at(b)] = payOf(minutes[at(b)], r);
  }

  // The holiday or Saturday premium on top: cases C and D, unless case D
  // built it into the rate or the employee is paid the same every day.
  if (c == BandPayCase::A || c == BandPayCase::B || premiumInRate || sw.fixedAllWeekdays) return pay;
  if (holiday || saturday) {
    const int slot = holiday ? kHolidayTime : kSaturdayTime;
    const bool yenUnit = (holiday ? s.holidayPremiumUnit : s.saturdayPremiumUnit) != files::kPremiumPercent;
    const int p = masters::dayPremium(s, mark);
    pay[at(slot)] = yenUnit ? payOf(minutes[at(slot)], Rate{p, 1}) : percentOf(minutes[at(slot)], wage, Decimal::whole(p));
  }
  return pay;
}

std::int64_t overtimePay(const files::TimeBandSettings& s, const Decimal& premium, const Decimal& wage,
                         int overtimeMinutes) {
  if (s.overtimePremiumUnit != 0) return payOf(overtimeMinutes, rateOf(premium));
  return percentOf(overtimeMinutes, wage, premium);
}

}  // namespace kotori::pay
