/*
 * Answers from a single reading of the system clock, split into local fields.
 */
#include "host/clock.h"

#include <ctime>
#include <thread>

namespace host {

Date SystemClock::Today() { return Now().date; }

Moment SystemClock::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 99 and 11 become 1999 and 12.
  return Moment{{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                {local.tm_hour, local.tm_min}};
}

void SystemClock::Pause(std::chrono::milliseconds length) { std::this_thread::sleep_for(length); }

}  // namespace host
