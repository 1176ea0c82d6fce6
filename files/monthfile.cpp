/*
 * Formats a month's older file name, without zero padding, and the user's damage notice, empty
 * unless the load recorded a damaged path.
 */
#include "files/monthfile.h"

#include "files/textutil.h"

namespace kotori::files {

QString olderMonthFileName(int year, int month, const QString& suffix) {
  return QStringLiteral(" %1 %2").arg(year).arg(month) + suffix;
}

QString MonthFileLoad::damageMessage() const {
  if (!damaged()) return {};
  return QStringLiteral("次のファイルが壊れているため読めません。このファイルは書き換えません。\n%1")
      .arg(pathLines({damagedPath}));
}

}  // namespace kotori::files
