#pragma once
// kinmu.dat: a department's work kinds (勤務) with their abbreviations and
// standard times. The list order is the order of the schedule's palette.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kWorkKindCapacity = 2001;
inline constexpr int kWorkKindTimeCount = 9;

// Positions in WorkKind::times.
enum WorkKindTime : int {
  kClockInHour = 0, kClockInMinute = 1,
  kGoOutHour = 2, kGoOutMinute = 3,
  kBackInHour = 4, kBackInMinute = 5,
  kClockOutHour = 6, kClockOutMinute = 7,
  kReservedTime = 8,  // 0 for a new kind; carried with its kind, used nowhere
};

struct WorkKind {
  std::int32_t id = 0;  // from KindIdCounter, shared with the employment forms
  QString name;
  QString abbrev;       // shown on the schedule's palette and cells
  std::array<std::int16_t, kWorkKindTimeCount> times{};  // Times
  bool operator==(const WorkKind&) const = default;
};

struct WorkKindList {
  std::vector<WorkKind> kinds;  // its size is WorkKindCount
  bool operator==(const WorkKindList&) const = default;
};

// Integer n; first block n × (Id Long, Name, Abbrev, Times[0..4]) strict;
// second block n × Times[5..8], added later and tolerant. The reader empties
// the list first: a missing or damaged file (also one announcing more than
// 2001 kinds) leaves no kinds, and a file without the second block gives its
// kinds the times 5 to 8 as 0.
const Layout<WorkKindList>& workKindsLayout();
extern const DataFile<WorkKindList> kWorkKindsFile;

ReadResult readWorkKinds(const DataFolder& folder, const QString& dept, WorkKindList& list);
WriteResult writeWorkKinds(const DataFolder& folder, const QString& dept, const WorkKindList& list);

}  // namespace kotori::files
