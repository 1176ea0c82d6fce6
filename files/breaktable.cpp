#include "files/breaktable.h"

#include "files/rootfile.h"

namespace kotori::files {

namespace {

const QString kFileName = QStringLiteral("kkjikan.dat");

void addRuleField(Layout<BreakTable>& l, int row, const char* name, std::int16_t BreakRule::*member) {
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
    for (int i = 0; i < kBreakRuleCount; ++i) {
      addRuleField(l, i, "Hours", &BreakRule::hours);
      addRuleField(l, i, "Minutes", &BreakRule::minutes);
      addRuleField(l, i, "BreakMinutes", &BreakRule::breakMinutes);
    }
    return l;
  }();
  return layout;
}

FileKind breakTableKind() {
  return strictKeepingKind(makeKind<BreakTable>("kkjikan", "legacy break table", FileKind::Place::Root,
                                                "kkjikan\\.dat", breakTableLayout));
}

ReadResult readBreakTable(const DataFolder& folder, BreakTable& table) {
  return readStrictKeeping(folder.rootFile(kFileName), breakTableLayout(), table);
}

WriteResult writeBreakTable(const DataFolder& folder, const BreakTable& table) {
  return writeFile(folder.rootFile(kFileName), breakTableLayout(), table);
}

}  // namespace kotori::files
