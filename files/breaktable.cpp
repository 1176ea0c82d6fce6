/*
 * Lays out a table of 6 rows with 3 Integers each as one flat run of 18 values and ties that
 * layout to kkjikan.dat. Reading and writing go through the same descriptor, so both use the same
 * value order.
 */
#include "files/breaktable.h"

namespace kotori::files {

namespace {

void addRuleField(Layout<BreakTable>& l, int row, const char* name, std::int16_t BreakRule::*member) {
  // row and member are captured by value because the static layout keeps the accessor after this
  // call has returned.
  l.field<std::int16_t>(QStringLiteral("BreakRules[%1].%2").arg(row).arg(QLatin1String(name)),
                        [row, member](BreakTable& t) -> std::int16_t& {
                          return t.rules[static_cast<std::size_t>(row)].*member;
                        });
}

}  // namespace

const Layout<BreakTable>& breakTableLayout() {
  static const Layout<BreakTable> layout = [] {
    Layout<BreakTable> l;
    // Tolerant so that what was read stays; the reader reports an early end as a failure.
    l.tolerant();
    // The call order is the file order: row i begins at value 3 * i + 1, so row 4 begins at value
    // 13.
    for (int i = 0; i < kBreakRuleCount; ++i) {
      addRuleField(l, i, "Hours", &BreakRule::hours);
      addRuleField(l, i, "Minutes", &BreakRule::minutes);
      addRuleField(l, i, "BreakMinutes", &BreakRule::breakMinutes);
    }
    return l;
  }();
  return layout;
}

constexpr DataFile<BreakTable> kBreakTableFile{
    .name = "kkjikan", .description = "legacy break table", .place = FileKind::Place::Root, .fileName = "kkjikan.dat",
    .layout = breakTableLayout, .earlyEnd = EarlyEnd::Damage};

ReadResult readBreakTable(const DataFolder& folder, BreakTable& table) { return kBreakTableFile.read(folder, table); }

WriteResult writeBreakTable(const DataFolder& folder, const BreakTable& table) {
  return kBreakTableFile.write(folder, table);
}

}  // namespace kotori::files
