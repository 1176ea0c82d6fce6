#pragma once
// The folders the program makes in the data root for itself.
#include <QString>

namespace kotori::files {

// data, sift or siire, in any case: no department may be made or renamed to
// such a name, for its files would mix with the program's own.
bool isFixedDataFolderName(const QString& name);

}  // namespace kotori::files
