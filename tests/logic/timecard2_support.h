#pragma once
// The second timecard form as the schedule opens it, on copies of the pay
// fixture departments, for the form's logic and output tests.
#include "timecard_support.h"

#include "files/confirmedpay.h"
#include "pay/paydept.h"
#include "pay/timecard2session.h"
#include "pay/timecardperiod.h"
#include "ui/scripteddialogs.h"

#include <memory>
#include <vector>

namespace timecard2_support {

using namespace timecard_support;

// The schedule's side: 本店 (month end) or 支店 (closing day 20), June 2007,
// loaded as the schedule loads it, and the form opened on a row.
struct Form {
  PayRoot root;
  ui::ScriptedDialogs dialogs;
  pay::PayDepartment dept;
  files::EmployeeTable employees;
  pay::TimecardPeriod period;
  std::unique_ptr<pay::Timecard2Session> s;

  explicit Form(const QString& name = kMainShop) {
    dept = pay::loadPayDepartment(root.folder, name);
    employees = dept.roster;
    period = pay::loadPeriod(root.folder, name, 2007, 6, dept.workClosingDay, employees);
  }
  void confirmed(const std::vector<files::ConfirmedPayRecord>& records) {
    files::ConfirmedPayMonth m;
    m.records = records;
    ASSERT_TRUE(files::writeConfirmedPays(kkd(), m));
  }
  QString kkd() const { return files::confirmedPayPath(root.folder, dept.dept, 2007, 6); }
  files::ConfirmedPayMonth stored() const {
    files::ConfirmedPayMonth m;
    files::readConfirmedPays(kkd(), m);
    return m;
  }
  pay::Timecard2Session& open(int row = 0, std::int16_t rounding = 0) {
    pay::Timecard2Session::Setup setup;
    setup.folder = root.folder;
    setup.dept = dept;
    setup.workYear = 2007;
    setup.workMonth = 6;
    setup.currentRow = row;
    setup.timeRounding = rounding;
    setup.today = QDate(2007, 6, 10);  // as the timecard's tests: the 29th's open shift has not ended
    s = std::make_unique<pay::Timecard2Session>(setup, period, employees, dialogs);
    s->open();
    return *s;
  }
  int rowOf(std::int32_t id) const { return period.rowOf(id); }
};

}  // namespace timecard2_support
