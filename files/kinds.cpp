#include "files/kinds.h"

#include "files/idcounters.h"

namespace kotori::files {

const std::vector<FileKind>& allKinds() {
  static const std::vector<FileKind> kinds = [] {
    std::vector<FileKind> k;
    k.push_back(idCountersKind());
    addWorkRuleKinds(k);
    addStaffKinds(k);
    return k;
  }();
  return kinds;
}

const FileKind* findKind(const QString& name) {
  for (const FileKind& k : allKinds())
    if (k.name.compare(name, Qt::CaseInsensitive) == 0) return &k;
  return nullptr;
}

const FileKind* kindOfFile(const QString& fileName, FileKind::Place place) {
  for (const FileKind& k : allKinds())
    if (k.place == place && k.fileName.match(fileName).hasMatch()) return &k;
  return nullptr;
}

}  // namespace kotori::files
