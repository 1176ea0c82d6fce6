#pragma once
// Where the program takes the current date and time from. The time clock and
// every window that needs "now" ask a Clock, so that tests can set the time:
// midnight, the turn of a month, the 1st of a month.
#include <QDateTime>

namespace kotori::files {

class Clock {
 public:
  virtual ~Clock() = default;
  // The local date and time.
  virtual QDateTime now() const = 0;
};

// The computer's clock.
class SystemClock final : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that shows what it was set to, for tests.
class SetClock final : public Clock {
 public:
  SetClock() = default;
  explicit SetClock(QDateTime t) : now_(std::move(t)) {}
  void set(const QDateTime& t) { now_ = t; }
  void set(int year, int month, int day, int hour, int minute, int second = 0) {
    now_ = QDateTime(QDate(year, month, day), QTime(hour, minute, second));
  }
  void advance(int seconds) { now_ = now_.addSecs(seconds); }
  QDateTime now() const override { return now_; }

 private:
  QDateTime now_;
};

}  // namespace kotori::files
