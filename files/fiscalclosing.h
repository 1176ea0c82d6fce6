#pragma once
// kesan.dat: a department's accounting closing date (決算日), month and day.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>

namespace kotori::files {

struct FiscalClosing {
  std::int16_t fiscalClosingMonth = 3;  // 1 to 12
  std::int16_t fiscalClosingDay = 31;   // 1 to 31
  bool operator==(const FiscalClosing&) const = default;
};

// Both values strict. A missing or unreadable file leaves the value as it
// was; a department without the file starts from 31 March (the defaults of
// FiscalClosing).
const Layout<FiscalClosing>& fiscalClosingLayout();
extern const DataFile<FiscalClosing> kFiscalClosingFile;
ReadResult readFiscalClosing(const DataFolder& folder, const QString& dept, FiscalClosing& closing);
WriteResult writeFiscalClosing(const DataFolder& folder, const QString& dept, const FiscalClosing& closing);

}  // namespace kotori::files
