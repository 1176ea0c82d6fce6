#pragma once
// fcset.dat: the folder last used for the data exchange with child machines
// and whether the import also takes the voucher files.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>

namespace kotori::files {

struct ExchangeSettings {
  QString exchangeFolder;            // the folder last chosen with OK
  std::int16_t receiveVouchers = 0;  // 1: "伝票処理のデータも受け取る"
  bool operator==(const ExchangeSettings&) const = default;
};

// Strict; a short file fails, keeping what was read before the failure.
// Missing: nothing changes (no folder remembered, the box unticked).
const Layout<ExchangeSettings>& exchangeSettingsLayout();
extern const DataFile<ExchangeSettings> kExchangeSettingsFile;

ReadResult readExchangeSettings(const DataFolder& folder, ExchangeSettings& settings);
WriteResult writeExchangeSettings(const DataFolder& folder, const ExchangeSettings& settings);

}  // namespace kotori::files
