/*
 * Maps abc.dat in the data root to InstallInfo and passes reads and writes straight to the shared
 * DataFile code, adding no checks of its own.
 */
#include "files/installinfo.h"

namespace kotori::files {

const Layout<InstallInfo>& installInfoLayout() {
  // tolerant() must stay behind the first field: placed before it, an empty file would read as a
  // parent machine instead of failing, and the caller would not ask for the role.
  static const auto layout = Layout<InstallInfo>().field("FirstStartDate", &InstallInfo::firstStartDate)
      .tolerant()
      .field("SpareInteger", &InstallInfo::spareInteger)
      .field("ReservedInteger", &InstallInfo::reservedInteger)
      .field("MachineRole", &InstallInfo::machineRole)
      .field("ShiftPrintTimes", &InstallInfo::shiftPrintTimes)
      .field("ShiftPrintHalfMonth", &InstallInfo::shiftPrintHalfMonth);
  return layout;
}

constexpr DataFile<InstallInfo> kInstallInfoFile{
    .name = "abc", .description = "install information", .place = FileKind::Place::Root, .fileName = "abc.dat",
    .layout = installInfoLayout};

ReadResult readInstallInfo(const DataFolder& folder, InstallInfo& info) { return kInstallInfoFile.read(folder, info); }

WriteResult writeInstallInfo(const DataFolder& folder, const InstallInfo& info) {
  return kInstallInfoFile.write(folder, info);
}

}  // namespace kotori::files
