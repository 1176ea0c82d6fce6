#pragma once
// jpt.dat: a department's employment forms (従業形態), each with its ID and a
// short abbreviation. The list order is the order of every list of forms and
// of the groups of the payroll lists.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <cstdint>
#include <vector>

namespace kotori::files {

inline constexpr int kEmploymentFormCapacity = 101;  // what the file may hold
inline constexpr int kEmploymentFormWindowLimit = 50;  // what the form editor accepts

struct EmploymentForm {
  std::int32_t id = 0;  // from KindIdCounter, shared with the work kinds
  QString name;
  QString abbrev;       // at most 2 characters when typed
  bool operator==(const EmploymentForm&) const = default;
};

struct EmploymentFormList {
  std::vector<EmploymentForm> forms;  // its size is EmploymentFormCount
  bool operator==(const EmploymentFormList&) const = default;
};

// Integer n, then n × (Id Long, Name, Abbrev); strict throughout. The reader
// empties the list first, so a missing or damaged file (also one announcing
// more than 101 forms) leaves no forms.
const Layout<EmploymentFormList>& employmentFormsLayout();
extern const DataFile<EmploymentFormList> kEmploymentFormsFile;

ReadResult readEmploymentForms(const DataFolder& folder, const QString& dept, EmploymentFormList& list);
WriteResult writeEmploymentForms(const DataFolder& folder, const QString& dept, const EmploymentFormList& list);

}  // namespace kotori::files
