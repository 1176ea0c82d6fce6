#include "files/installinfo.h"

namespace kotori::files {

namespace {
const QString kFileName = QStringLiteral("abc.dat");
}

const Layout<InstallInfo>& installInfoLayout() {
  static const Layout<InstallInfo> layout = [] {
    Layout<InstallInfo> l;
    l.field("FirstStartDate", &InstallInfo::firstStartDate)
        .tolerant()
        .field("SpareInteger", &InstallInfo::spareInteger)
        .field("ReservedInteger", &InstallInfo::reservedInteger)
        .field("MachineRole", &InstallInfo::machineRole)
        .field("ShiftPrintTimes", &InstallInfo::shiftPrintTimes)
        .field("ShiftPrintHalfMonth", &InstallInfo::shiftPrintHalfMonth);
    return l;
  }();
  return layout;
}

FileKind installInfoKind() {
  return makeKind<InstallInfo>("abc", "install information", FileKind::Place::Root, "abc\\.dat",
                               installInfoLayout);
}

ReadResult readInstallInfo(const DataFolder& folder, InstallInfo& info) {
  return readFile(folder.rootFile(kFileName), installInfoLayout(), info);
}

WriteResult writeInstallInfo(const DataFolder& folder, const InstallInfo& info) {
  return writeFile(folder.rootFile(kFileName), installInfoLayout(), info);
}

}  // namespace kotori::files
