#pragma once
// simebi.dat and kyday.dat: a department's closing days and its pay day.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>

namespace kotori::files {

// Each a day of the month 1 to 31, where 31 stands for the month's end; 0
// (nothing stored) is read as 31.
struct ClosingDays {
  std::int16_t workClosingDay = 0;      // 勤務の締め日: fixes the pay period
  std::int16_t purchaseClosingDay = 0;  // 現金仕入れの締め日
  std::int16_t payClosingDay = 0;       // 給料の締め日: carried
  std::int16_t creditClosingDay = 0;    // クレジット締め日
  bool operator==(const ClosingDays&) const = default;
};

struct PayDaySetting {
  std::int16_t payDayOfMonth = 0;  // 1 to 31; 0 is read as 31
  std::int16_t payMonthOffset = 0; // 0 当月 (the month the period closes), 1 来月
  bool operator==(const PayDaySetting&) const = default;
};

// simebi.dat: WorkClosingDay and PurchaseClosingDay strict, PayClosingDay and
// CreditClosingDay added later (tolerant). A failed read leaves the values as
// they were.
const Layout<ClosingDays>& closingDaysLayout();
extern const DataFile<ClosingDays> kClosingDaysFile;
ReadResult readClosingDays(const DataFolder& folder, const QString& dept, ClosingDays& days);
WriteResult writeClosingDays(const DataFolder& folder, const QString& dept, const ClosingDays& days);

// What every window uses: the file's values with each 0 (or a missing or
// unreadable file) turned into 31. `result`, when given, tells how the read
// went.
ClosingDays loadClosingDays(const DataFolder& folder, const QString& dept, ReadResult* result = nullptr);

// kyday.dat: PayDayOfMonth and PayMonthOffset, both strict.
const Layout<PayDaySetting>& payDayLayout();
extern const DataFile<PayDaySetting> kPayDayFile;
ReadResult readPayDay(const DataFolder& folder, const QString& dept, PayDaySetting& setting);
WriteResult writePayDay(const DataFolder& folder, const QString& dept, const PayDaySetting& setting);

// The file's setting with a pay day of 0 turned into 31; a missing or
// unreadable file gives 31 and 当月.
PayDaySetting loadPayDay(const DataFolder& folder, const QString& dept, ReadResult* result = nullptr);

}  // namespace kotori::files
