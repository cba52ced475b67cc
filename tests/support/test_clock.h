#pragma once
// A clock for tests: a fixed date and time, and pauses that are only added up.

#include <chrono>

#include "host/clock.h"

namespace testing_support {

class TestClock : public host::Clock {
 public:
  host::Date Today() override { return today; }
  host::Moment Now() override { return {today, time}; }
  void Pause(std::chrono::milliseconds length) override { paused += length; }

  host::Date today{1990, 1, 15};
  host::TimeOfDay time{8, 3};
  std::chrono::milliseconds paused{0};  // the sum of all pauses asked for
};

}  // namespace testing_support
