#pragma once
// A tracker's intervals as the days of a card: intervals whose gap is shorter
// than `gap` are one shift (across midnight too), a shift belongs to the day
// it began, and a day's shifts are its intervals together; the first start
// is its In, the last end its Out, the largest gap its lunch.

#include <string>
#include <vector>

#include "core/card_date.h"
#include "export/imported_data.h"

namespace timeclock {

struct TrackedDay {
  core::CalendarDate date;  // local, the day its first interval began
  // Local clock times, hh:mm; the lunch "" for a day of one interval.
  std::string in;
  std::string lunchOut;
  std::string lunchIn;
  std::string out;
  int gaps = 0;    // between its intervals: more than one is more than the card holds
  int worked = 0;  // minutes: the sum of its intervals
};

// The days of the finished intervals, in date order; `gapSeconds` is the
// shortest gap that parts two shifts. Intervals that touch or overlap are one.
std::vector<TrackedDay> TrackedDays(std::vector<card_export::TrackedInterval> finished,
                                    long long gapSeconds);

}  // namespace timeclock
