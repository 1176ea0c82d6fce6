#pragma once
// abc.dat: the install information, above all whether this computer is the
// parent machine or a child machine.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>

namespace kotori::files {

enum class MachineRole : std::int16_t { Parent = 0, Child = 1 };

struct InstallInfo {
  double firstStartDate = 0;       // date number of the first start, whole days (kotori::oleDate)
  std::int16_t spareInteger = 0;   // carried
  std::int16_t reservedInteger = 0;  // carried
  std::int16_t machineRole = 0;    // MachineRole
  bool shiftPrintTimes = false;    // schedule printing shows times instead of abbreviations
  bool shiftPrintHalfMonth = false;  // schedule printing by half month
  bool isChildMachine() const { return machineRole == static_cast<std::int16_t>(MachineRole::Child); }
  bool operator==(const InstallInfo&) const = default;
};

// The first value is strict, the other five tolerant: a file that ends after
// the first line gives the parent role and both print options false.
const Layout<InstallInfo>& installInfoLayout();
extern const DataFile<InstallInfo> kInstallInfoFile;

// Missing, or Failed when the first value cannot be read: the caller asks
// the role question.
ReadResult readInstallInfo(const DataFolder& folder, InstallInfo& info);
WriteResult writeInstallInfo(const DataFolder& folder, const InstallInfo& info);

}  // namespace kotori::files
