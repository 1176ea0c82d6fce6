#pragma once
// A program's start run in a child process that a test holds at the looks
// of its claim (files/leftovers.h, setStartHoldForTests), so that another
// start can run while it waits there. The child says each look it comes to
// ('0' + the look) and, at a look it is to be held at, waits for the test;
// at its end it says the letter its work returned and waits for the test
// before it ends (a claim lasts as long as its process).
#include "files/leftovers.h"

#include <functional>
#include <initializer_list>
#include <set>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace kotori::testing {

class HeldStart {
 public:
  using Look = files::StartLook;

  HeldStart(std::initializer_list<Look> holds, const std::function<char()>& work) {
    int says[2], hears[2];
    if (::pipe(says) != 0 || ::pipe(hears) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(says[0]);
      ::close(hears[1]);
      const std::set<Look> held(holds);
      const int out = says[1], in = hears[0];
      files::setStartHoldForTests([held, out, in](Look look) {
        const char c = char('0' + int(look));
        char go = 0;
        if (::write(out, &c, 1) != 1 || (held.count(look) && ::read(in, &go, 1) != 1)) ::_exit(3);
      });
      const char result = work();
      char end = 0;
      if (::write(out, &result, 1) != 1) ::_exit(3);
      (void)::read(in, &end, 1);
      ::_exit(0);
    }
    ::close(says[1]);
    ::close(hears[0]);
    from_ = says[0];
    to_ = hears[1];
  }
  ~HeldStart() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {from_, to_})
      if (fd >= 0) ::close(fd);
  }
  HeldStart(const HeldStart&) = delete;
  HeldStart& operator=(const HeldStart&) = delete;

  // Waits until the start has come to look (held there when it is one of
  // its holds); false when it ended first or before it came there.
  bool reached(Look look) {
    const char want = char('0' + int(look));
    for (char c = 0; read(c);) {
      if (c == want) return true;
      if (c < '0' || c > '3') {
        result_ = c;
        return false;
      }
    }
    return false;
  }
  // Lets a held start go on from where it waits.
  void release() {
    const char go = 'g';
    (void)::write(to_, &go, 1);
  }
  // What the start's work returned, once it has ended ('\0' when it died).
  char result() {
    for (char c = 0; result_ == 0 && read(c);)
      if (c < '0' || c > '3') result_ = c;
    return result_;
  }
  // Ends the child (its claim goes with it); true when it ended of itself.
  bool end() {
    release();
    int status = 0;
    const bool ended = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    pid_ = -1;
    return ended;
  }

 private:
  bool read(char& c) { return ::read(from_, &c, 1) == 1; }

  pid_t pid_ = -1;
  int from_ = -1, to_ = -1;
  char result_ = 0;
};

}  // namespace kotori::testing
