#include "files/exchangesettings.h"

namespace kotori::files {

const Layout<ExchangeSettings>& exchangeSettingsLayout() {
  // Tolerant so that what was read stays; the reader reports an early end as a failure.
  static const auto layout = Layout<ExchangeSettings>().tolerant()
      .field("ExchangeFolder", &ExchangeSettings::exchangeFolder)
      .field("ReceiveVouchers", &ExchangeSettings::receiveVouchers);
  return layout;
}

constexpr DataFile<ExchangeSettings> kExchangeSettingsFile{
    .name = "fcset", .description = "exchange settings", .place = FileKind::Place::Root, .fileName = "fcset.dat",
    .layout = exchangeSettingsLayout, .earlyEnd = EarlyEnd::Damage};

ReadResult readExchangeSettings(const DataFolder& folder, ExchangeSettings& settings) {
  return kExchangeSettingsFile.read(folder, settings);
}

WriteResult writeExchangeSettings(const DataFolder& folder, const ExchangeSettings& settings) {
  return kExchangeSettingsFile.write(folder, settings);
}

}  // namespace kotori::files
