#pragma once
// ttid.dat: the ten counters of the last ID handed out per list.
#include "files/kinds.h"

#include <cstdint>

namespace kotori::files {

struct IdCounters {
  std::int32_t employee = 0;     // EmployeeIdCounter
  std::int32_t storeMode = 0;    // StoreModeIdCounter (kept, unused)
  std::int32_t manager = 0;      // ManagerIdCounter (kept, unused)
  std::int32_t kind = 0;         // KindIdCounter: employment forms and work kinds
  std::int32_t supplier = 0;     // SupplierIdCounter
  std::int32_t accountTitle = 0; // AccountTitleIdCounter
  std::int32_t subAccount = 0;   // SubAccountIdCounter
  std::int32_t spare = 0;        // SpareIdCounter (kept, unused)
  std::int32_t bankAccount = 0;  // BankAccountIdCounter
  std::int32_t deptMenu = 0;     // DeptMenuIdCounter: departments, menu classes, menu items
  bool operator==(const IdCounters&) const = default;
};

// Every counter is tolerant: a short file leaves the rest as they were.
const Layout<IdCounters>& idCountersLayout();
FileKind idCountersKind();

}  // namespace kotori::files
