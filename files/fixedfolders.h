#pragma once
// The folders the program makes in the data root for itself.
#include <QString>

namespace kotori::files {

// data, sift or siire, in any case: no department may be made or renamed to
// such a name, for its files would mix with the program's own.
bool isFixedDataFolderName(const QString& name);

// Whether the lookup of a name in a folder (findFile) takes the two names
// for one file or folder: equal but for case, full-width letters included
// (full-width and half-width stay apart).
bool sameFileName(const QString& a, const QString& b);
// The form of a name that the lookup compares: two names are one file or
// folder when their keys are equal (for sets and tables of names).
QString fileNameKey(const QString& name);

}  // namespace kotori::files
