#pragma once
// ttid.dat: the ten counters of the last ID handed out per list, and the three
// rules by which the list editors hand out new IDs.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>
#include <optional>
#include <span>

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
extern const DataFile<IdCounters> kIdCountersFile;

// ttid.dat in the data root. Missing: the counters stay as they were.
ReadResult readIdCounters(const DataFolder& folder, IdCounters& counters);
// Each counter is written no lower than the largest ID of its lists in the
// folder (idsInUse), so a counter lost or read short never hands out an ID
// again.
WriteResult writeIdCounters(const DataFolder& folder, const IdCounters& counters);

// The largest ID in use of each counter's lists, as far as the files read:
// employees (every department's meibo.dat), employment forms and work kinds,
// suppliers, account titles, sub-accounts, store bank accounts, and the
// departments with their menu classes and items. The unused counters are 0.
IdCounters idsInUse(const DataFolder& folder);

// Each counter the larger of the two (the import from a child machine).
IdCounters largerCounters(const IdCounters& a, const IdCounters& b);

// ID allotment. `counter` is the list's counter, `largest` the largest ID
// already in the list that receives the new entry (largestId()). Each rule
// moves the counter and returns the new ID; when the new ID would not fit a
// Long it returns nothing and leaves the counter alone.
//
// Above the largest (departments, menu classes and items, suppliers, account
// titles, sub-accounts): c = (c < M ? M + 1 : c + 1) + 1, so IDs advance by
// two. Employee: c = max(c + 1, M) + 1. Plain (employment forms and work
// kinds, store bank accounts): c = max(c, M) + 1, which is c + 1 whenever the
// counter is intact; after a lost ttid.dat it still starts above every ID in
// use. For the kind counter, M is the largest form or work-kind ID over all
// departments, as both lists share it.
std::optional<std::int32_t> allotAboveLargest(std::int32_t& counter, std::int32_t largest);
std::optional<std::int32_t> allotEmployeeId(std::int32_t& counter, std::int32_t largest);
std::optional<std::int32_t> allotPlain(std::int32_t& counter, std::int32_t largest);

// 9999 is no work kind and no employment form: an employee's weekday kind
// 9999 means 出勤不可, and the schedule marks a day planned without a known
// kind with it ("Help").
inline constexpr std::int32_t kReservedKindId = 9999;
// The plain rule for the shared kind counter (employment forms and work
// kinds): never hands out kReservedKindId, stepping over it as if it had
// been given.
std::optional<std::int32_t> allotKindId(std::int32_t& counter, std::int32_t largest);

// The largest of the IDs, 0 for none (or when all are below 0).
std::int32_t largestId(std::span<const std::int32_t> ids);

}  // namespace kotori::files
