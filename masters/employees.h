#pragma once
// Rules on employee records that need no file: the wage in force on a day,
// the wage history's order, the ID of a new employee, the capacities, and the
// account-type names that the legacy bank list learns.
#include "files/bankbranchlist.h"
#include "files/employees.h"

#include <QDate>

#include <cstdint>
#include <optional>

namespace kotori::masters {

// The hourly wage in force on a day: the wage of the last history entry whose
// start date is on or before the day. None before the first entry (or for an
// empty history). Start dates are compared as year, month, day, so a stored
// date that is not a calendar date still sorts where its numbers put it.
std::optional<float> wageInForce(const files::EmployeeRecord& e, int year, int month, int day);
std::optional<float> wageInForce(const files::EmployeeRecord& e, const QDate& day);
// The index in the history of that entry.
std::optional<std::size_t> wageEntryInForce(const files::EmployeeRecord& e, int year, int month, int day);

// Adds a wage entry in start-date order: before the first entry that starts
// later, so an entry with the same start date as an existing one goes after it
// (and is then the one in force). Returns the entry's index, or nothing when
// the history already holds 1001 entries.
std::optional<int> addWageEntry(files::EmployeeRecord& e, const files::WageEntry& entry);

// The ID of a new employee of the department from the employee counter: one
// more than the larger of (counter + 1) and the highest ID in the table (the
// records already there, not the new one). The counter becomes the new ID;
// the caller saves ttid.dat together with meibo.dat. Counter 10 with highest
// 30 gives 31; counter 40 gives 42; a counter ahead of every ID gives IDs two
// apart. Nothing (and the counter unchanged) when the ID would not fit a Long.
std::optional<std::int32_t> newEmployeeId(std::int32_t& employeeCounter, const files::EmployeeTable& table);

// Whether one more employee fits the department (at most 1001).
bool canAddEmployee(const files::EmployeeTable& table);

// Appends an empty record with a new ID at the end of the table. Returns its
// index, or nothing (table and counter unchanged) when the department is full
// or no ID fits.
std::optional<int> appendEmployee(files::EmployeeTable& table, std::int32_t& employeeCounter);

// The account-type list of the employee window loses the focus with an entry
// chosen: a text the legacy list does not hold yet is learned at its end.
enum class AccountTypeLearning { Nothing, Known, Learned, Full };
AccountTypeLearning learnAccountType(files::BankBranchFile& list, const QString& chosen);

}  // namespace kotori::masters
