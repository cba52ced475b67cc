#pragma once
// Today's date and the pauses the program takes. Tests put a TestClock in
// place of the system clock.

#include <chrono>

namespace host::clock {

struct Date {
  int year;   // four digits
  int month;  // 1 to 12
  int day;    // 1 to 31
};

Date Today();

// Sleeps; never a busy loop.
void Pause(std::chrono::milliseconds length);

struct TestClock {
  Date today{1990, 1, 15};
  std::chrono::milliseconds paused{0};  // the sum of all pauses asked for
};

// Makes Today and Pause use `clock` (no sleeping); nullptr restores the system.
void UseTestClock(TestClock* clock);

}  // namespace host::clock
