#include "files/idcounters.h"

namespace kotori::files {

const Layout<IdCounters>& idCountersLayout() {
  static const Layout<IdCounters> layout = [] {
    Layout<IdCounters> l;
    l.tolerant()
        .field("EmployeeIdCounter", &IdCounters::employee)
        .field("StoreModeIdCounter", &IdCounters::storeMode)
        .field("ManagerIdCounter", &IdCounters::manager)
        .field("KindIdCounter", &IdCounters::kind)
        .field("SupplierIdCounter", &IdCounters::supplier)
        .field("AccountTitleIdCounter", &IdCounters::accountTitle)
        .field("SubAccountIdCounter", &IdCounters::subAccount)
        .field("SpareIdCounter", &IdCounters::spare)
        .field("BankAccountIdCounter", &IdCounters::bankAccount)
        .field("DeptMenuIdCounter", &IdCounters::deptMenu);
    return l;
  }();
  return layout;
}

FileKind idCountersKind() {
  return makeKind<IdCounters>("ttid", "ID counters", FileKind::Place::Root, "ttid\\.dat", idCountersLayout);
}

}  // namespace kotori::files
