#pragma once
// タイムカード表示 without its widgets: looking at one employee's stamps of a
// pay period of any department, stepping through departments, employees and
// months, and printing the card, without any way to change data. Nothing
// here writes a file.
//
// The viewer keeps its own department, month and employee: the main window's
// current department and working month stay as they were, whatever is shown
// here (on a child machine the time clock keeps its department). Only the
// employee last shown goes back to the main window, and only when the viewer
// ends on the main window's department, so the next timecard opens on him.
//
// Each department choice, month step and employee choice loads anew from the
// files through the one period loader: the closing day and the roster
// (pay/paydept.h), the one or two attendance and holiday month files of the
// period (pay/timecardperiod.h) and the month's confirmed pay.
#include "files/datafolder.h"
#include "pay/confirmedpay.h"
#include "pay/paydept.h"
#include "pay/stampexceptions.h"
#include "pay/timecardperiod.h"
#include "pay/timecardprints.h"
#include "ui/dialogs.h"
#include "ui/print.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kotori::pay {

namespace viewerTexts {
// Shown each time an employee with confirmed pay of the month is shown.
inline const QString kShowsConfirmed = QStringLiteral("給料確定データがあるので、そちらを表示します。");
// タイムカード印刷 for an employee without a row in the period.
inline const QString kNoCard = QStringLiteral("その人の勤務データはありません");
inline const QString kDamaged = QStringLiteral(
    "次のファイルが壊れているため、読み込めない部分があります。ファイルを確認してください。");
}  // namespace viewerTexts

class TimecardViewer {
 public:
  struct Setup {
    files::DataFolder folder;
    QStringList deptNames;
    int deptIndex = 0;         // the main window's department: the viewer opens on it
    int selectedEmployee = 0;  // roster index of the employee to show first
    QDate today;               // the working month is chosen from it
  };

  TimecardViewer(Setup setup, ui::Dialogs& dialogs);

  // Loads the department of Setup::deptIndex with the month of today's
  // period and shows Setup::selectedEmployee.
  void open();

  // ---- where the viewer stands
  const QStringList& deptNames() const { return setup_.deptNames; }
  int deptIndex() const { return deptIndex_; }  // -1: none
  QString deptName() const { return setup_.deptNames.value(deptIndex_); }
  QStringList employeeNames() const;
  // The employee shown (roster index), -1 for none.
  int currentEmployee() const { return current_; }
  // The entry the employee box shows selected: the employee shown, or -1
  // after an employee-number search that found nobody.
  int boxSelection() const { return boxSelected_ ? current_ : -1; }
  // The employee last chosen: month steps show him again.
  int selectedEmployee() const { return selected_; }
  const files::EmployeeRecord* shownEmployee() const;
  int year() const { return year_; }  // the work month: the month the period ends in
  int month() const { return month_; }
  int closingDay() const { return dept_.workClosingDay; }
  QString caption() const;  // empty while nobody is shown
  const TimecardPeriod& period() const { return period_; }
  const PayDepartment& department() const { return dept_; }
  // What the employee's handing back to the main window gives (see above):
  // the roster index, or nullopt when the main window keeps its own.
  std::optional<int> employeeForMainWindow(int mainDeptIndex) const;

  // ---- moving
  // The user's choice in the department box: its first employee.
  void chooseDepartment(int index);
  void chooseEmployee(int index);
  void previousMonth();
  void nextMonth();
  // The employee-number search (every change of the text): an empty text
  // does nothing; else the box loses its selection, and the first employee,
  // in the order of the period rows, whose number is the whole text is
  // shown. Returns his roster index, or -1 (the card stays as it was).
  int searchNumber(const QString& number);

  // ---- the day grid
  int dayCount() const { return period_.columnCount(); }
  QDate dayDate(int column) const;  // period column 1..n
  bool dayIsHoliday(int column) const;
  bool hasPeriodRow() const { return periodRow_ >= 0; }
  bool showingConfirmed() const { return confirmed_.has_value(); }
  // The stamp cell (column 1..n, cell 0..7: 出勤 hour, minute, 外出, 再入,
  // 退出); empty without a period row or a confirmed record.
  QString cellText(int column, int cell) const;
  // The stamps the day shown lacks, as the timecard finds them
  // (missingStamps over the stamps shown, confirmed ones too, at the
  // present moment).
  MissingStamps dayMissing(int column) const;
  // The cell's back colour (0xRRGGBB): orange for a cell changed by hand on
  // the timecard, light red on a day that lacks a stamp, else by the stamps
  // the day holds (white, light red for one or three, light green for two or
  // four). Confirmed stamps are coloured only on a day that lacks a stamp.
  // None: the cell is not coloured.
  std::optional<std::uint32_t> cellColour(int column, int cell) const;

  // ---- the print
  // The page of the employee shown, always from his period row (the month
  // files), also while confirmed stamps are shown; nullopt without a row.
  std::optional<TimecardPage> printPage() const;

 private:
  void load(bool keepEmployee);
  void show();
  // Column k's day as shown: the month file's, with a confirmed record's
  // stamps when one is shown; none without a card.
  std::optional<files::AttendanceDay> shownDay(int column) const;
  // The stamps of day (column's), read as the timecard reads them, and what
  // they lack.
  DayStamps stampsOn(const files::AttendanceDay& day, int column) const;
  MissingStamps missingOn(const files::AttendanceDay& day, int column) const;

  Setup setup_;
  ui::Dialogs& dialogs_;
  bool firstLoad_ = true;
  int deptIndex_ = -1;
  int year_ = 0, month_ = 0;
  PayDepartment dept_;
  TimecardPeriod period_;
  ConfirmedPayBook book_;
  int current_ = -1;
  int selected_ = 0;
  bool boxSelected_ = false;
  int periodRow_ = -1;
  std::optional<files::ConfirmedPayRecord> confirmed_;
};

// タイムカード印刷 of the viewer: "その人の勤務データはありません" for an employee
// without a period row; else the orientation reminder, the printer dialog
// and the portrait timecard page. Nobody shown: nothing happens.
CardPrintOutcome printViewerTimecard(const TimecardViewer& viewer, ui::Printer& printer, ui::Dialogs& dialogs);

}  // namespace kotori::pay
