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

// A damaged newcomer may never replace a stored file: Shorter where it
// reads only partly (it ends inside a block or inside its last line, or
// leaves lines unread after a lowered count line), else Damaged. An older
// newcomer (one that ends whole where a later block begins) is Shorter
// where the stored file reads to its end. A missing or damaged stored file
// may be replaced by any newcomer that reads.
enum class Replacement { Accepted, Damaged, Shorter };
Replacement replacementOf(const FileKind& kind, const QString& newcomer, const QString& stored);

}  // namespace kotori::files
