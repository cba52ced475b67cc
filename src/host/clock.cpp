#include "host/clock.h"

#include <ctime>
#include <thread>

namespace host::clock {

namespace {
TestClock* testClock = nullptr;
}

Date Today() {
  if (testClock != nullptr) return testClock->today;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Pause(std::chrono::milliseconds length) {
  if (testClock != nullptr) {
    testClock->paused += length;
    return;
  }
  std::this_thread::sleep_for(length);
}

void UseTestClock(TestClock* clock) { testClock = clock; }

}  // namespace host::clock
