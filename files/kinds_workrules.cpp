/*
 * Appends the kinds of the work rule files, from time bands to holiday months, each built from its
 * own module's description.
 */
#include "files/kinds.h"

#include "files/closingdays.h"
#include "files/employmentforms.h"
#include "files/fiscalclosing.h"
#include "files/holidaymonth.h"
#include "files/menus.h"
#include "files/timebands.h"
#include "files/workkinds.h"

namespace kotori::files {

// Nothing looks for duplicates: a second call on the same list enters these kinds again.
void addWorkRuleKinds(std::vector<FileKind>& kinds) {
  kinds.push_back(kRootTimeBandsFile.kind());
  kinds.push_back(kEmploymentFormsFile.kind());
  kinds.push_back(kWorkKindsFile.kind());
  kinds.push_back(kTimeBandsFile.kind());
  kinds.push_back(kClosingDaysFile.kind());
  kinds.push_back(kPayDayFile.kind());
  kinds.push_back(kFiscalClosingFile.kind());
  kinds.push_back(kMenuClassesFile.kind());
  kinds.push_back(kMenuItemsFile.kind());
  kinds.push_back(kHolidayMonthFile.kind());
}

}  // namespace kotori::files
