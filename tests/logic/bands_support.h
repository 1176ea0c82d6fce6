#pragma once
// The time bands the pay and payroll tests set up their shops with.
#include "files/timebands.h"

#include <cstdint>

namespace bands_support {

// Five bands from 3, 6, 9, 18 and 22 o'clock under their default names,
// overtime past 8 hours a day, no premiums and no automatic break.
inline kotori::files::TimeBandSettings shopBands() {
  kotori::files::TimeBandSettings bands;
  const std::int16_t starts[5] = {3, 6, 9, 18, 22};
  for (std::size_t b = 0; b < 5; ++b) {
    bands.bandStartHours[b] = starts[b];
    bands.bandNames[b] = kotori::files::defaultBandName(static_cast<int>(b));
  }
  bands.overtimeThreshold = 8.0 / 24.0;
  return bands;
}

}  // namespace bands_support
