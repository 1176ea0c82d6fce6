#include "files/workkinds.h"

namespace kotori::files {

namespace {

const QString kFileName = QStringLiteral("kinmu.dat");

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

FileKind workKindsKind() {
  return makeKind<WorkKindList>("kinmu", "work kinds of a department", FileKind::Place::Department, "kinmu\\.dat",
                                workKindsLayout);
}

ReadResult readWorkKinds(const DataFolder& folder, const QString& dept, WorkKindList& list) {
  return readFile(folder.deptFile(dept, kFileName), workKindsLayout(), list);
}

WriteResult writeWorkKinds(const DataFolder& folder, const QString& dept, const WorkKindList& list) {
  return writeFile(folder.deptFile(dept, kFileName), workKindsLayout(), list);
}

}  // namespace kotori::files
