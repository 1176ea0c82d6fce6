#pragma once
// What every window shares while the program runs: the data folder, the
// machine role and login state, the department list and the current
// department with its employees, the working month, today's date, and the
// root lists that the main window reads when it loads.
//
// The working month (workYear, workMonth) is set by each window that moves
// through months and restored by nothing; the main window's clock brings it
// back to the current month. Today's date is taken at start and renewed only
// when the clock sees a new month.
#include "files/accountlists.h"
#include "files/bankbranchlist.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/employees.h"
#include "files/exchangesettings.h"
#include "files/idcounters.h"
#include "files/installinfo.h"
#include "files/options.h"
#include "files/timecardsettings.h"
#include "files/transferfees.h"

#include <QDate>

namespace kotori::files {

struct SharedState {
  DataFolder folder;
  bool isChildMachine = false;  // IsChildMachine: serves the one department of its medium
  bool timeClockOnly = false;   // TimeClockOnly: the login was cancelled
  IdCounters idCounters;

  // Read at start and needed later: the stamp rounding of tcdt.dat (the
  // timecards), the options of opt.dat (the pay), abc.dat with the print
  // options (written back at the exit), and the tax rate a child sets when
  // its medium has no opt.dat (0: none set at start).
  TimecardSettings timecardSettings;
  OptionSet options;
  InstallInfo installInfo;
  int currentTaxRate = 0;       // CurrentTaxRate

  DeptList depts;               // DeptNames, DeptIds, DeptCount
  int currentDept = 0;          // CurrentDeptIndex
  EmployeeTable employees;      // Employees of the current department
  int selectedEmployee = 0;     // SelectedEmployeeIndex: the timecards open on this employee

  int workYear = 0;             // WorkYear
  int workMonth = 0;            // WorkMonth
  QDate today;                  // TodayYear, TodayMonth, TodayDay

  // Read by the main window when it loads.
  BankBranchFile bankBranches;  // GKitem.dat
  SupplierList suppliers;       // siire.dat
  TransferFeeTable transferFees;  // fkts.dat
  AccountTitleList accountTitles;  // tekiyou.dat
  SubAccountList subAccounts;   // ty.dat
  ExchangeSettings exchange;    // fcset.dat

  // The current department's name; empty when the index is outside the list.
  QString currentDeptName() const {
    return depts.contains(currentDept) ? depts.records[static_cast<std::size_t>(currentDept)].name : QString();
  }
};

}  // namespace kotori::files
