#pragma once
// A root list that the program reads once, lets the windows add to while it
// runs, and writes back when a window closes: the address tree (Sitem.dat) and
// the legacy bank and branch list (GKitem.dat).
//
// Such a write happens without the user asking, so it must never cut a file
// down to the part of it that could be read: it is made only when something
// was added since the last read or write, and only when that read took the
// whole file (or found no file, which the first write then creates).
#include "files/io.h"

#include <functional>

namespace kotori::files {

template <class R>
struct LearnedFile {
  R data;
  ReadResult lastRead = ReadResult::missing();
  bool changed = false;

  // The last read took the whole file, or there was none.
  bool readWhole() const {
    return lastRead.status == ReadResult::Status::Ok || lastRead.status == ReadResult::Status::Missing;
  }
  bool needsWrite() const { return changed && readWhole(); }
};

// What writeIfChanged() did.
struct LearnedWrite {
  enum class Outcome { Written, Unchanged, KeptDamaged, Failed };
  Outcome outcome = Outcome::Unchanged;
  QString message;  // for Failed (developer text)
  bool ok() const { return outcome != Outcome::Failed; }
};

// Reads the file into state.data (through read) and starts a new round of
// changes.
template <class R>
ReadResult loadLearned(LearnedFile<R>& state, const std::function<ReadResult(R&)>& read) {
  state.lastRead = read(state.data);
  state.changed = false;
  return state.lastRead;
}

// Writes state.data through write when needsWrite(); a file that could not be
// read whole is left alone (KeptDamaged) even when something was learned.
template <class R>
LearnedWrite writeIfChanged(LearnedFile<R>& state, const std::function<WriteResult(const R&)>& write) {
  if (!state.changed) return {};
  if (!state.readWhole()) return {LearnedWrite::Outcome::KeptDamaged, {}};
  const WriteResult w = write(state.data);
  if (!w.ok) return {LearnedWrite::Outcome::Failed, w.message};
  state.changed = false;
  state.lastRead = ReadResult{};  // the file now holds exactly the data
  return {LearnedWrite::Outcome::Written, {}};
}

}  // namespace kotori::files
