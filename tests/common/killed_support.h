#pragma once
// A replace killed at one of its steps, standing for a crash there: the work
// runs in a child process that ends at that step of moving files into place
// (files/foldercopy.h, setPlacementStepHook), leaving the folder, the record,
// the stage and the aside folder as a crash would.
#include "files/foldercopy.h"

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace kotori::testing {

// Runs work in a child process ended at step stop. True when the child ended
// there (not before it, nor by running to the end).
inline bool killedAtStep(int stop, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    files::setPlacementStepHook([stop](int step) {
      if (step == stop) ::_exit(0);
    });
    work();
    ::_exit(1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The steps work takes, counted as it runs whole in this process.
inline int placementSteps(const std::function<void()>& work) {
  int steps = 0;
  files::setPlacementStepHook([&](int step) { steps = step + 1; });
  work();
  files::setPlacementStepHook({});
  return steps;
}

}  // namespace kotori::testing
