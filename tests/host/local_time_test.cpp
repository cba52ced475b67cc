#include "host/local_time.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"

namespace {

// Each zone's offsets, and the two mornings a year when the clocks change.
TEST(LocalTimestamp, GivesTheOffsetInForceAndMeetsEachChangeOfClocks) {
  struct Case {
    const char* zone;
    host::Date date;
    int minutes;
    const char* instant;
  };
  const Case cases[] = {
      {"Europe/Berlin", {2026, 12, 22}, 22 * 60, "2026-12-22T22:00:00+01:00"},
      {"Europe/Berlin", {2026, 7, 1}, 8 * 60, "2026-07-01T08:00:00+02:00"},
      {"Europe/Berlin", {2026, 12, 22}, 24 * 60, "2026-12-23T00:00:00+01:00"},
      {"Europe/Berlin", {2026, 12, 31}, 24 * 60 + 90, "2027-01-01T01:30:00+01:00"},
      // Twice that morning: the first time, still in summer.
      {"Europe/Berlin", {2026, 10, 25}, 2 * 60 + 30, "2026-10-25T02:30:00+02:00"},
      {"Europe/Berlin", {2026, 10, 25}, 3 * 60 + 30, "2026-10-25T03:30:00+01:00"},
      // Never that morning: an hour later, when the clocks have gone forward.
      {"Europe/Berlin", {2026, 3, 29}, 2 * 60 + 30, "2026-03-29T03:30:00+02:00"},
      {"Europe/Berlin", {2026, 3, 29}, 3 * 60 + 30, "2026-03-29T03:30:00+02:00"},
      {"Europe/Berlin", {2026, 3, 29}, 1 * 60 + 30, "2026-03-29T01:30:00+01:00"},
      {"America/St_Johns", {2026, 12, 22}, 9 * 60, "2026-12-22T09:00:00-03:30"},
      {"Asia/Kolkata", {2026, 12, 22}, 9 * 60, "2026-12-22T09:00:00+05:30"},
      {"UTC", {2026, 12, 22}, 9 * 60, "2026-12-22T09:00:00+00:00"},
  };
  for (const Case& c : cases) {
    testing_support::ScopedEnvironment zone("TZ", c.zone);
    EXPECT_EQ(host::LocalTimestamp(c.date, c.minutes), c.instant) << c.zone << " " << c.minutes;
  }
}

}  // namespace
