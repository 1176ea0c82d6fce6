/*
 * Keeps each wage history in order of start date, finds the rate for a given day, adds employees
 * under a new ID and extends the list of account types. The lookup depends on the order that
 * addWageEntry maintains. When a limit is reached the data stays unchanged and the caller gets an
 * empty optional or a status.
 */
#include "masters/employees.h"

#include "files/idcounters.h"

#include <algorithm>

namespace kotori::masters {

namespace {

// 1 April 2007 becomes 20070401, so comparing keys compares dates. 64 bits keep a large year from
// overflowing.
std::int64_t dateKey(std::int64_t year, std::int64_t month, std::int64_t day) {
  return year * 10000 + month * 100 + day;
}

std::int64_t startKey(const files::WageEntry& w) { return dateKey(w.year, w.month, w.day); }

}  // namespace

std::optional<std::size_t> wageEntryInForce(const files::EmployeeRecord& e, int year, int month, int day) {
  const std::int64_t key = dateKey(year, month, day);
  // Walks from the latest entry back and stops at the first that has begun. With entries from
  // 20070401 and 20080401, the key 20071231 finds the first; a day before both finds none.
  for (std::size_t i = e.wages.size(); i-- > 0;)
    if (startKey(e.wages[i]) <= key) return i;
  return std::nullopt;
}

std::optional<float> wageInForce(const files::EmployeeRecord& e, int year, int month, int day) {
  const auto i = wageEntryInForce(e, year, month, day);
  if (!i) return std::nullopt;
  return e.wages[*i].hourlyWage;
}

std::optional<float> wageInForce(const files::EmployeeRecord& e, const QDate& day) {
  if (!day.isValid()) return std::nullopt;
  int y = 0, m = 0, d = 0;
  day.getDate(&y, &m, &d);  // one calendar lookup instead of three
  return wageInForce(e, y, m, d);
}

std::optional<int> addWageEntry(files::EmployeeRecord& e, const files::WageEntry& entry) {
  if (e.wages.size() >= static_cast<std::size_t>(files::kMaxWageEntries)) return std::nullopt;
  const std::int64_t key = startKey(entry);
  // Searching for a strictly later start puts a same-day entry behind the existing one, so
  // wageEntryInForce picks the one added last.
  const auto at = std::find_if(e.wages.begin(), e.wages.end(),
                               [key](const files::WageEntry& w) { return startKey(w) > key; });
  // Taken before the insert, which may invalidate the iterator.
  const auto index = at - e.wages.begin();
  e.wages.insert(at, entry);
  return static_cast<int>(index);
}

std::optional<std::int32_t> newEmployeeId(std::int32_t& employeeCounter, const files::EmployeeTable& table) {
  std::vector<std::int32_t> ids;
  ids.reserve(table.employees.size());
  for (const auto& e : table.employees) ids.push_back(e.id);
  return files::allotEmployeeId(employeeCounter, files::largestId(ids));
}

bool canAddEmployee(const files::EmployeeTable& table) { return table.count() < files::kMaxEmployees; }

std::optional<int> appendEmployee(files::EmployeeTable& table, std::int32_t& employeeCounter) {
  // Checked before an ID is requested, so a full table leaves the counter alone.
  if (!canAddEmployee(table)) return std::nullopt;
  const auto id = newEmployeeId(employeeCounter, table);
  if (!id) return std::nullopt;
  files::EmployeeRecord e;
  e.id = *id;
  table.employees.push_back(std::move(e));
  return table.count() - 1;
}

AccountTypeLearning learnAccountType(files::BankBranchFile& list, const QString& chosen) {
  if (chosen.isEmpty()) return AccountTypeLearning::Nothing;
  auto& names = list.data.typeNames;
  // Comes before the limit test so that a name already in a full list is Known, not Full.
  if (std::find(names.begin(), names.end(), chosen) != names.end()) return AccountTypeLearning::Known;
  if (names.size() >= static_cast<std::size_t>(files::kMaxAccountTypes)) return AccountTypeLearning::Full;
  names.push_back(chosen);
  list.changed = true;
  return AccountTypeLearning::Learned;
}

}  // namespace kotori::masters
