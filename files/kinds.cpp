#include "files/kinds.h"

#include "files/accountlists.h"
#include "files/breaktable.h"
#include "files/childdept.h"
#include "files/deptlist.h"
#include "files/exchangesettings.h"
#include "files/idcounters.h"
#include "files/installinfo.h"
#include "files/options.h"
#include "files/password.h"
#include "files/timecardsettings.h"
#include "files/transferfees.h"

namespace kotori::files {

const std::vector<FileKind>& allKinds() {
  static const std::vector<FileKind> kinds = [] {
    std::vector<FileKind> k;
    // Root files.
    k.push_back(idCountersKind());
    k.push_back(deptListKind());
    k.push_back(optionsKind());
    k.push_back(timecardSettingsKind());
    k.push_back(accountTitlesKind());
    k.push_back(subAccountsKind());
    k.push_back(suppliersKind());
    k.push_back(managersKind());
    k.push_back(transferFeesKind());
    k.push_back(exchangeSettingsKind());
    k.push_back(installInfoKind());
    k.push_back(passwordKind());
    k.push_back(childDeptIndexKind());
    k.push_back(breakTableKind());
    addWorkRuleKinds(k);
    addStaffKinds(k);
    addTimeClockKinds(k);
    addPayKinds(k);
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
