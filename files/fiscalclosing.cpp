#include "files/fiscalclosing.h"

namespace kotori::files {

namespace {

const QString kFileName = QStringLiteral("kesan.dat");

}  // namespace

const Layout<FiscalClosing>& fiscalClosingLayout() {
  static const Layout<FiscalClosing> layout = [] {
    Layout<FiscalClosing> l;
    l.field("FiscalClosingMonth", &FiscalClosing::fiscalClosingMonth)
        .field("FiscalClosingDay", &FiscalClosing::fiscalClosingDay);
    return l;
  }();
  return layout;
}

FileKind fiscalClosingKind() {
  return makeKind<FiscalClosing>("kesan", "accounting closing date of a department", FileKind::Place::Department,
                                 "kesan\\.dat", fiscalClosingLayout);
}

ReadResult readFiscalClosing(const DataFolder& folder, const QString& dept, FiscalClosing& closing) {
  return readFile(folder.deptFile(dept, kFileName), fiscalClosingLayout(), closing);
}

WriteResult writeFiscalClosing(const DataFolder& folder, const QString& dept, const FiscalClosing& closing) {
  return writeFile(folder.deptFile(dept, kFileName), fiscalClosingLayout(), closing);
}

}  // namespace kotori::files
