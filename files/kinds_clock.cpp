#include "files/attendance.h"
#include "files/kinds.h"
#include "files/stamplog.h"

namespace kotori::files {

// The time clock's department files: the attendance months and the stamp
// logs.
void addTimeClockKinds(std::vector<FileKind>& kinds) {
  kinds.push_back(kAttendanceFile.kind());
  kinds.push_back(kStampLogFile.kind());
}

}  // namespace kotori::files
