/*
 * Describes a department's closing month and day once, as a layout and a DataFile, and reads and
 * writes the file through that description.
 */
#include "files/fiscalclosing.h"

namespace kotori::files {

const Layout<FiscalClosing>& fiscalClosingLayout() {
  static const auto layout = Layout<FiscalClosing>().field("FiscalClosingMonth", &FiscalClosing::fiscalClosingMonth)
      .field("FiscalClosingDay", &FiscalClosing::fiscalClosingDay);
  return layout;
}

// The header's extern declaration gives this constexpr object external linkage. With earlyEnd left
// at OlderFile, parse() passes on the layout's result unchanged.
constexpr DataFile<FiscalClosing> kFiscalClosingFile{
    .name = "kesan", .description = "accounting closing date of a department", .place = FileKind::Place::Department,
    .fileName = "kesan.dat", .layout = fiscalClosingLayout};

ReadResult readFiscalClosing(const DataFolder& folder, const QString& dept, FiscalClosing& closing) {
  return kFiscalClosingFile.read(folder, dept, closing);
}

WriteResult writeFiscalClosing(const DataFolder& folder, const QString& dept, const FiscalClosing& closing) {
  return kFiscalClosingFile.write(folder, dept, closing);
}

}  // namespace kotori::files
