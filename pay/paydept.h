#pragma once
// What the pay of a department needs, read once: its roster, its time bands
// (with the income-tax switch), its work closing day, its pay day and the
// stamp rounding of the timecards. The timecard window, the payroll list and
// `kotori-data timecard` load a department this way, so one employee's pay is
// computed from the same settings wherever it is shown.
#include "files/closingdays.h"
#include "files/datafolder.h"
#include "files/employees.h"
#include "files/layout.h"
#include "files/timebands.h"
#include "files/timecardsettings.h"

#include <QString>
#include <QStringList>

namespace kotori::pay {

// The message naming damaged files the pay is computed from (full paths,
// shown with native separators).
QString damagedPayFilesText(const QStringList& files);

struct PayDepartment {
  files::DataFolder folder;
  QString dept;
  // Set when the department cannot be loaded at all: a name that is not a
  // folder name, or no such department folder. Everything else is then empty.
  QString error;

  files::EmployeeTable roster;             // meibo.dat
  files::TimeBandSettings bands;           // jikan.dat
  int workClosingDay = 31;                 // simebi.dat, 0 read as 31
  files::PayDaySetting payDay{31, 0};      // kyday.dat, 0 read as 31
  files::TimecardSettings timecard;        // tcdt.dat of the data root (the rounding)

  files::ReadResult rosterRead = files::ReadResult::missing();
  files::ReadResult bandsRead = files::ReadResult::missing();
  files::ReadResult closingRead = files::ReadResult::missing();
  files::ReadResult payDayRead = files::ReadResult::missing();
  files::ReadResult timecardRead = files::ReadResult::missing();

  // The files that exist but could not be read (full paths), in the order
  // above. A missing file is not damaged: its defaults are used.
  QStringList damagedFiles;

  bool isValid() const { return error.isEmpty(); }
  // The pay can be trusted: the department exists and no file is damaged.
  bool ok() const { return isValid() && damagedFiles.isEmpty(); }
  // A Japanese message naming the damaged files (or the error); empty when ok.
  QString problemText() const;
  bool noIncomeTax() const { return bands.noIncomeTax == 1; }
  std::int16_t timeRounding() const { return timecard.timeRounding; }
};

// Reads the department's files. Never fails on the files: a missing file
// gives its defaults, a damaged one is named in damagedFiles and what could
// be read of it is kept. The attendance files are the period loader's.
PayDepartment loadPayDepartment(const files::DataFolder& folder, const QString& dept);

}  // namespace kotori::pay
