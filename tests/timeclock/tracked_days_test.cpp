/*
 * Turns intervals of UTC seconds into working days through timeclock::TrackedDays and compares
 * them, as lines of text, with the clock times expected in Berlin. Each row of the table goes
 * through Days, which has Shown write one line for each day returned. The input is UTC and the
 * expected text local, so the time zone has to be set before the first call.
 */
#include "timeclock/tracked_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/imported_data.h"
#include "support/scoped_environment.h"

namespace {

using card_export::TrackedInterval;

// 14 December 2026, 00:00 UTC; Berlin is an hour ahead in winter.
constexpr long long kMonday = 1797206400;
constexpr long long kHour = 3600;
constexpr long long kMinute = 60;
constexpr long long kFourHours = 4 * kHour;

// An interval of UTC hours (and minutes) after Monday's midnight.
TrackedInterval Utc(double from, double to) {
  // The cast cuts off fractions of a second; the quarter and half hours used here are exact, as
  // 9.25 * 3600 = 33300.
  return {kMonday + static_cast<long long>(from * kHour),
          kMonday + static_cast<long long>(to * kHour)};
}

// An empty lunch still leaves its separators, so a day without one shows three spaces between In
// and Out.
std::string Shown(const timeclock::TrackedDay& day) {
  return core::IsoDate(day.date) + " " + day.in + " " + day.lunchOut + " " + day.lunchIn + " " +
         day.out + " gaps " + std::to_string(day.gaps) + " worked " + std::to_string(day.worked);
}

std::vector<std::string> Days(std::vector<TrackedInterval> intervals, long long gap = kFourHours) {
  std::vector<std::string> shown;
  for (const timeclock::TrackedDay& day : timeclock::TrackedDays(std::move(intervals), gap)) {
    shown.push_back(Shown(day));
  }
  return shown;
}

TEST(TrackedDays, GapsUnderTheShiftGapAreOneShiftOfTheDayItBegan) {
  const testing_support::ScopedEnvironment zone("TZ", "Europe/Berlin");
  struct {
    const char* what;
    std::vector<TrackedInterval> intervals;
    // In seconds; a pause of exactly this length already parts two shifts.
    long long gap;
    // One line per shift, earliest first. Worked is in minutes without the pauses: 120 + 105 + 255
    // = 480 for the three intervals. The last case lasts 59 minutes 30 seconds and counts as 60.
    std::vector<std::string> days;
  } cases[] = {
      {"one interval: no lunch",
       {Utc(7, 15.5)},
       kFourHours,
       {"2026-12-14 08:00   16:30 gaps 0 worked 510"}},
      {"a lunch, given out of order",
       {Utc(12, 16), Utc(7, 11)},
       kFourHours,
       {"2026-12-14 08:00 12:00 13:00 17:00 gaps 1 worked 480"}},
      {"three intervals: the largest gap is the lunch",
       {Utc(7, 9), Utc(9.25, 11), Utc(11.75, 16)},
       kFourHours,
       {"2026-12-14 08:00 12:00 12:45 17:00 gaps 2 worked 480"}},
      {"a night shift across midnight, to the day it began",
       {Utc(21, 25), Utc(25.5, 29.25)},
       kFourHours,
       {"2026-12-14 22:00 02:00 02:30 06:15 gaps 1 worked 465"}},
      {"a gap of four hours parts two shifts",
       {Utc(7, 11), Utc(15, 16), Utc(31, 35)},
       kFourHours,
       {"2026-12-14 08:00 12:00 16:00 17:00 gaps 1 worked 300",
        "2026-12-15 08:00   12:00 gaps 0 worked 240"}},
      {"a shorter gap named parts a night shift",
       {Utc(21, 25), Utc(25.5, 29.25)},
       20 * kMinute,
       {"2026-12-14 22:00   02:00 gaps 0 worked 240",
        "2026-12-15 02:30   06:15 gaps 0 worked 225"}},
      {"intervals that touch or overlap are one",
       {Utc(7, 9), Utc(9, 11), Utc(10.5, 12)},
       kFourHours,
       {"2026-12-14 08:00   13:00 gaps 0 worked 300"}},
      {"seconds are summed, the clock times keep the minute",
       {{kMonday + 7 * kHour + 59, kMonday + 8 * kHour + 29}},
       kFourHours,
       {"2026-12-14 08:00   09:00 gaps 0 worked 60"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing whole lists makes an extra, missing or misplaced day fail too.
    EXPECT_EQ(Days(c.intervals, c.gap), c.days);
  }
}

}  // namespace
