#pragma once
// Today's date, the time now and the pauses the program takes, injected so
// that tests can fix the clock and skip the waiting.

#include <chrono>

namespace host {

struct Date {
  int year;   // four digits
  int month;  // 1 to 12
  int day;    // 1 to 31
};

// A local time of day to the minute.
struct TimeOfDay {
  int hour;    // 0 to 23
  int minute;  // 0 to 59
};

// Today and the time, read together so that they never straddle midnight.
struct Moment {
  Date date;
  TimeOfDay time;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() = 0;
  virtual Moment Now() = 0;
  // Waits; never a busy loop.
  virtual void Pause(std::chrono::milliseconds length) = 0;
};

// The system's local date and real sleeps.
class SystemClock : public Clock {
 public:
  Date Today() override;
  Moment Now() override;
  void Pause(std::chrono::milliseconds length) override;
};

}  // namespace host
