/*
 * Decides by file name alone which files an export copies, may send or takes away. The two lists
 * are fixed; the month tests turn a name into the first day of its month and compare that with
 * today's month, shifted by the export's constants. A name that yields no month, or an invalid
 * today, makes all three tests answer false.
 */
#include "files/exportfiles.h"

#include "files/datafolder.h"
#include "files/fixedfolders.h"
#include "files/stamplog.h"

#include <QRegularExpression>

namespace kotori::files {

namespace {

// Both sides of a month comparison must be first days. From 31 January, two months back would be
// 30 November, and November's file, dated the 1st, would wrongly fall before it.
QDate firstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

}  // namespace

const QStringList& exportRootFileNames() {
  static const QStringList names{QStringLiteral("GKitem.dat"), QStringLiteral("kkjikan.dat"),
                                 QStringLiteral("opt.dat"),    QStringLiteral("Sitem.dat"),
                                 QStringLiteral("misena.dat"), QStringLiteral("ttid.dat")};
  return names;
}

const QStringList& deptMasterFileNames() {
  static const QStringList names{QStringLiteral("jpt.dat"),    QStringLiteral("kinmu.dat"), QStringLiteral("kyday.dat"),
                                 QStringLiteral("meibo.dat"),  QStringLiteral("simebi.dat"), QStringLiteral("jikan.dat"),
                                 QStringLiteral("mbun.dat"),   QStringLiteral("menud.dat"), QStringLiteral("kesan.dat")};
  return names;
}

std::optional<QDate> monthOfMonthFile(const QString& fileName) {
  // The year's four digits, then the month without a leading zero, then the
  // kind: the whole digit run is the month's ("sif200711.dat" is November).
  static const QRegularExpression spelled(
      QStringLiteral("^(?:sif|mt|kkd)?([1-9]\\d{3})([1-9]|1[0-2])(?:\\.dat|\\.vbdat|u\\.dat|v\\.dat|vk\\.dat|kt\\.dat)$"),
      QRegularExpression::CaseInsensitiveOption);
  if (!isMonthFileName(fileName)) return std::nullopt;
  const QRegularExpressionMatch m = spelled.match(fileName);
  if (!m.hasMatch()) return std::nullopt;
  return QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
}

bool exportNoLongerSends(const QString& fileName, const QDate& today) {
  const std::optional<QDate> month = monthOfMonthFile(fileName);
  // The shift is 1 - (4 - 1) = -2: on 15 March 2024 the bound is 1 January, so December 2023 is no
  // longer sent and January still is.
  return month && today.isValid() &&
         *month < firstOfMonth(today).addMonths(kExportMonthsAhead - (kExportMonthCount - 1));
}

bool exportMaySend(const QString& monthFileName, const QDate& today) {
  const std::optional<QDate> month = monthOfMonthFile(monthFileName);
  return month && today.isValid() && *month <= firstOfMonth(today).addMonths(kExportMonthsAhead);
}

bool exportMayJoinStampLog(const QString& fileName, const QDate& today) {
  // Spelled as the program spells it: "kiroku200701.dat" is none.
  const std::optional<QDate> month = monthOfStampLog(fileName);
  // The name is rebuilt from the month read and must match it but for case.
  return month && today.isValid() && sameFileName(fileName, stampLogFileName(month->year(), month->month())) &&
         *month <= firstOfMonth(today).addMonths(kExportMonthsAhead);
}

}  // namespace kotori::files
