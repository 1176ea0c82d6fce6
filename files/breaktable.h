#pragma once
// kkjikan.dat: the legacy break table. Several windows load it, no
// calculation uses it; it is carried for the files that still hold it.
//
// Older versions wrote the file as "kkJikan.dat". Readers find either
// spelling; a save replaces the existing file under its own spelling, and a
// new file is written as "kkjikan.dat", the name the data folder lists.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <array>
#include <cstdint>

namespace kotori::files {

inline constexpr int kBreakRuleCount = 6;  // the window edits rows 0 to 4

// A working-time boundary and the break for the span that starts there.
struct BreakRule {
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  std::int16_t breakMinutes = 0;
  bool operator==(const BreakRule&) const = default;
};

struct BreakTable {
  std::array<BreakRule, kBreakRuleCount> rules{};  // BreakRules
  bool operator==(const BreakTable&) const = default;
};

// Strict: 18 Integers. A shorter file fails; the rows read before the
// failure are replaced, the others keep their values.
const Layout<BreakTable>& breakTableLayout();
extern const DataFile<BreakTable> kBreakTableFile;

ReadResult readBreakTable(const DataFolder& folder, BreakTable& table);
WriteResult writeBreakTable(const DataFolder& folder, const BreakTable& table);

}  // namespace kotori::files
