#pragma once
// Today's date and the pauses the program takes, injected so that tests can
// fix the date and skip the waiting.

#include <chrono>

namespace host {

struct Date {
  int year;   // four digits
  int month;  // 1 to 12
  int day;    // 1 to 31
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() = 0;
  // Waits; never a busy loop.
  virtual void Pause(std::chrono::milliseconds length) = 0;
};

// The system's local date and real sleeps.
class SystemClock : public Clock {
 public:
  Date Today() override;
  void Pause(std::chrono::milliseconds length) override;
};

}  // namespace host
