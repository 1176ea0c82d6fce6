#pragma once
// Helpers shared by the modules of the root files (the files directly in the
// data root: ttid.dat, misena.dat, opt.dat and the others).
#include "files/io.h"

namespace kotori::files {

// What a "read, and write the defaults when the file is missing" step did.
// Defaults are written only over a missing file: a file that exists but
// cannot be read is reported in `read` and left alone.
struct DefaultsResult {
  ReadResult read;            // what reading the file gave
  bool wroteDefaults = false; // the file was missing: the defaults were set and written
  WriteResult write;          // how that write went (ok when none was made)

  // The file is usable: read, or missing and created.
  bool ok() const { return read.ok() || (wroteDefaults && write.ok); }
};

// Some strict files keep the values read before a failure (the rest keep
// their previous contents) instead of leaving the target untouched. Their
// layouts are tolerant throughout, and their readers report an early end as
// a failure, as a strict file's reader does (EarlyEnd::Damage in
// files/filekind.h).
inline ReadResult strictKeepingRead(ReadResult r) {
  if (r.status == ReadResult::Status::Partial) r.status = ReadResult::Status::Failed;
  r.keptRead = false;  // a strict file is whole or not usable
  return r;
}

// A list longer than its file can hold is not written: the file would not
// read back. The caller tells the user the list is full.
inline bool overCapacity(std::size_t count, int capacity, const QString& what, WriteResult& refusal) {
  if (count <= static_cast<std::size_t>(capacity)) return false;
  refusal = {false, QStringLiteral("%1: %2 entries, at most %3 can be stored").arg(what).arg(count).arg(capacity)};
  return true;
}

}  // namespace kotori::files
