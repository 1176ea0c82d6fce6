#include "files/exchangesettings.h"

#include "files/rootfile.h"

namespace kotori::files {

namespace {
const QString kFileName = QStringLiteral("fcset.dat");
}

const Layout<ExchangeSettings>& exchangeSettingsLayout() {
  static const Layout<ExchangeSettings> layout = [] {
    Layout<ExchangeSettings> l;
    // Tolerant so that what was read stays; the reader reports an early end as a failure.
    l.tolerant()
        .field("ExchangeFolder", &ExchangeSettings::exchangeFolder)
        .field("ReceiveVouchers", &ExchangeSettings::receiveVouchers);
    return l;
  }();
  return layout;
}

FileKind exchangeSettingsKind() {
  return strictKeepingKind(makeKind<ExchangeSettings>("fcset", "exchange settings", FileKind::Place::Root,
                                                      "fcset\\.dat", exchangeSettingsLayout));
}

ReadResult readExchangeSettings(const DataFolder& folder, ExchangeSettings& settings) {
  return readStrictKeeping(folder.rootFile(kFileName), exchangeSettingsLayout(), settings);
}

WriteResult writeExchangeSettings(const DataFolder& folder, const ExchangeSettings& settings) {
  return writeFile(folder.rootFile(kFileName), exchangeSettingsLayout(), settings);
}

}  // namespace kotori::files
