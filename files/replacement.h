#pragma once
// What may replace a stored data file (an import, a recovery): the newcomer
// is read with its layout first.
#include "files/kinds.h"

#include <QFileInfo>

#include <functional>

namespace kotori::files {

// Every entry of a data root: each root entry and each entry of a department
// folder with its kind, or nullptr for one this version does not know
// (folders of the root are not reported). A department folder is a
// sub-folder other than the program's own data, sift and siire, and every
// folder of a department the root's misena.dat lists, whatever its name.
// Entries of every sort, links and FIFOs too, in name order.
void walkDataRoot(const QString& dataRoot, const std::function<void(const QFileInfo&, const FileKind*)>& visit);

// A damaged newcomer may not replace a stored file; nor one that reads only
// partly where the stored file reads whole: one that ends inside a tolerant
// block (which is also what a cut file looks like) where the stored file
// reads to its end; one that leaves lines unread (a lowered count line)
// where the stored file leaves none; one whose last line lacks its CR LF or
// whose last text lacks its closing quote (cut inside its last value) where
// the stored file ends whole. A missing or damaged stored file may be
// replaced by any newcomer that reads.
enum class Replacement { Accepted, Damaged, Shorter };
Replacement replacementOf(const FileKind& kind, const QString& newcomer, const QString& stored);

}  // namespace kotori::files
