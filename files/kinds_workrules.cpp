#include "files/kinds.h"

#include "files/closingdays.h"
#include "files/employmentforms.h"
#include "files/fiscalclosing.h"
#include "files/holidaymonth.h"
#include "files/menus.h"
#include "files/timebands.h"
#include "files/workkinds.h"

namespace kotori::files {

void addWorkRuleKinds(std::vector<FileKind>& kinds) {
  kinds.push_back(rootTimeBandsKind());
  kinds.push_back(employmentFormsKind());
  kinds.push_back(workKindsKind());
  kinds.push_back(timeBandsKind());
  kinds.push_back(closingDaysKind());
  kinds.push_back(payDayKind());
  kinds.push_back(fiscalClosingKind());
  kinds.push_back(menuClassesKind());
  kinds.push_back(menuItemsKind());
  kinds.push_back(holidayMonthKind());
}

}  // namespace kotori::files
