#pragma once
// Copies of the pay-period fixture departments with pay settings, for the
// timecard pay and timecard window logic tests.
#include "datatool_support.h"
#include "files/closingdays.h"
#include "files/datafolder.h"
#include "files/employees.h"
#include "files/timebands.h"
#include "pay/stampexceptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace timecard_support {

using namespace kotori;

inline const QString kMainShop = QStringLiteral("本店");  // month end
inline const QString kBranch = QStringLiteral("支店");    // closing day 20

inline QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The fixture departments with pay settings: bands from 3, 6, 9, 18 and 22
// o'clock without premiums or overtime, pay day the 25th of the month.
// Employee 1 is paid 1000 yen an hour, 500 yen transport a day, allowance 1
// "1,000", insurance 300, deduction 200, 乙 column (the others are 甲); employee 3 is paid
// "200,000" a month with 800 transport, 甲 column without dependants.
struct PayRoot {
  QTemporaryDir base;
  files::DataFolder folder{base.path()};
  // The moment the lists and their questions take: the night of 29 June
  // 2007, while the shift 山田 began at 22:00 (本店's open shift) goes on.
  files::SetClock present{QDateTime(QDate(2007, 6, 29), QTime(23, 0))};

  PayRoot(const PayRoot&) = delete;
  PayRoot& operator=(const PayRoot&) = delete;
  ~PayRoot() { pay::setPresentClock(nullptr); }
  PayRoot() {
    pay::setPresentClock(&present);
    const QString from = QStringLiteral(KOTORI_FIXTURES "/period");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString rel = QDir(from).relativeFilePath(f);
      if (!rel.contains(QLatin1Char('/'))) continue;
      put(folder.dataRoot() + QLatin1Char('/') + rel, bytesOf(f));
    }
    for (const QString& dept : {kMainShop, kBranch}) {
      files::TimeBandSettings bands;
      const std::int16_t starts[5] = {3, 6, 9, 18, 22};
      for (std::size_t b = 0; b < 5; ++b) bands.bandStartHours[b] = starts[b];
      bands.overtimeThreshold = 1.0;
      EXPECT_TRUE(files::writeTimeBands(folder, dept, bands).ok);
      EXPECT_TRUE(files::writePayDay(folder, dept, files::PayDaySetting{25, 0}).ok);

      files::EmployeeTable t;
      EXPECT_TRUE(files::readEmployees(folder, dept, t).ok());
      for (files::EmployeeRecord& e : t.employees) {
        if (e.id == 1) {
          e.wages = {files::WageEntry{2000, 1, 1, 1000}};
          e.allowances[0] = QStringLiteral("500");
          e.allowances[1] = QStringLiteral("1,000");
          e.insuranceAmounts[0] = 300;
          e.deductions[0] = QStringLiteral("200");
          e.taxColumnKou = 0;
        } else if (e.id == 3) {
          e.params[files::PayType] = 1;
          e.text(files::MonthlyWage) = QStringLiteral("200,000");
          e.allowances[0] = QStringLiteral("800");
          e.taxColumnKou = 1;
        }
      }
      EXPECT_TRUE(files::writeEmployees(folder, dept, t).ok);
    }
  }
  QString file(const QString& dept, const QString& name) const { return folder.deptFile(dept, name); }
  // misena.dat listing both departments, as kotori-data needs it.
  void listDepartments() const { datatool_support::listDepartments(folder, {kMainShop, kBranch}); }
};

}  // namespace timecard_support
