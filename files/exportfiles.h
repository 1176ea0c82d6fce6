#pragma once
// What an export (書き出しデータ作成) writes onto a child's medium, by name:
// the root files, the department masters, the months it sends, and the month
// files it takes away again. The export chooses its files by these rules,
// and the reader of a replace record (files/replacerecord.h) follows an
// export's record only in the same shapes, so that the two never part.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kotori::files {

// The six root files the export copies, in copying order.
const QStringList& exportRootFileNames();
// The nine department masters, in copying order.
const QStringList& deptMasterFileNames();
// The export's own record of what it wrote ("kakidasi.dat", files/exchangemark.h),
// which goes into the medium's data root with the copy.
inline constexpr char kExportMarkFileName[] = "kakidasi.dat";

// The months an export on day today sends: from today's month and
// kExportMonthsAhead downwards, kExportMonthCount of them (next month back
// to the month before last).
inline constexpr int kExportMonthsAhead = 1;
inline constexpr int kExportMonthCount = 4;

// The first day of the month a department's month file is of, for a name as
// the program spells it (monthFileName: "sif20076.dat" is June 2007, in any
// case); nullopt for any other name, a month file name the program never
// writes ("sif200706.dat", "sif200713.dat") included.
std::optional<QDate> monthOfMonthFile(const QString& fileName);

// Whether a department's month file on the medium is one the export on day
// today no longer sends: of a month before every month it sends. Only such
// a file goes with the export's replace; a month it sends (the current
// month above all) or a later one never does, nor a name monthOfMonthFile
// does not read.
bool exportNoLongerSends(const QString& fileName, const QDate& today);

// Whether the export on day today could send a department's month file of
// this name: one of a month no later than the last month it sends. (An
// export of an earlier day sent earlier months; none a later one.)
bool exportMaySend(const QString& monthFileName, const QDate& today);

// Whether the export on day today could bring a department's stamp log of
// this name (kiroku<y><m>.dat, the parent's presses joined into the
// medium's): one of a month no later than the last month it sends, as its
// month files. Never removed.
bool exportMayJoinStampLog(const QString& fileName, const QDate& today);

}  // namespace kotori::files
