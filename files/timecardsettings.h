#pragma once
// tcdt.dat: the stamp rounding of the timecards and a legacy table that is
// only carried.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>

namespace kotori::files {

// TimeRounding: how stamped times count in the pay calculation.
enum class RoundingMode : std::int16_t {
  EveryMinute = 0,  // "1分毎"
  QuarterHour = 1,  // "15分未満切り捨て"
  HalfHour = 2,     // "30分未満切り捨て"
};

struct TimecardSettings {
  // 5 rows by 4 columns, row by row; read by nothing, written back as read.
  std::array<std::int16_t, 20> legacyTable{};
  std::int16_t timeRounding = 0;  // RoundingMode
  bool operator==(const TimecardSettings&) const = default;
};

const Layout<TimecardSettings>& timecardSettingsLayout();
extern const DataFile<TimecardSettings> kTimecardSettingsFile;

// Strict: a missing or short file fails; the values read before the failure
// stay and the rest keep their previous contents (so the rounding stays 0 in
// a fresh process). There is no default file.
ReadResult readTimecardSettings(const DataFolder& folder, TimecardSettings& settings);
WriteResult writeTimecardSettings(const DataFolder& folder, const TimecardSettings& settings);

}  // namespace kotori::files
