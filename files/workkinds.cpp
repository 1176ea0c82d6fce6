/*
 * Describes a department's work-kind file once and reads and writes it through that description.
 */
#include "files/workkinds.h"

namespace kotori::files {

namespace {

// Both ends are included. The accessor captures i by value because the layout keeps it and calls
// it after the loop has ended.
void addTimes(Layout<WorkKind>& l, int from, int to) {
  for (int i = from; i <= to; ++i)
    l.field<std::int16_t>(QStringLiteral("Times[%1]").arg(i), [i](WorkKind& k) -> std::int16_t& {
      return k.times[static_cast<std::size_t>(i)];
    });
}

}  // namespace

const Layout<WorkKindList>& workKindsLayout() {
  static const Layout<WorkKindList> layout = [] {
    Layout<WorkKind> first;
    first.field("Id", &WorkKind::id).field("Name", &WorkKind::name).field("Abbrev", &WorkKind::abbrev);
    // The split falls inside a pair: the back-in hour is position 4, its minute position 5. A file
    // without the second block therefore gives a back-in hour of 13 the minute 0, and a clock-out
    // of 0:00.
    addTimes(first, 0, 4);
    Layout<WorkKind> second;
    addTimes(second, 5, 8);

    Layout<WorkKindList> l;
    l.emptiesTarget()
        .count("WorkKindCount", ValueType::Integer, &WorkKindList::kinds, kWorkKindCapacity)
        .entries("WorkKinds", &WorkKindList::kinds, first)
        .tolerant()
        .entries("WorkKinds", &WorkKindList::kinds, second);
    return l;
  }();
  return layout;
}

constexpr DataFile<WorkKindList> kWorkKindsFile{
    .name = "kinmu", .description = "work kinds of a department", .place = FileKind::Place::Department,
    .fileName = "kinmu.dat", .layout = workKindsLayout};

ReadResult readWorkKinds(const DataFolder& folder, const QString& dept, WorkKindList& list) {
  return kWorkKindsFile.read(folder, dept, list);
}

WriteResult writeWorkKinds(const DataFolder& folder, const QString& dept, const WorkKindList& list) {
  return kWorkKindsFile.write(folder, dept, list);
}

}  // namespace kotori::files
