#pragma once
// A local date and time of day as the instant it was, in the system's time
// zone: what other programs need to read a clock time without guessing.

#include <string>

#include "host/clock.h"

namespace host {

// ISO 8601 with the UTC offset then in force, "2026-12-22T22:00:00+01:00",
// for `minutes` after the start of `date` (1440 and more fall on later days).
// A time that a change of clocks makes happen twice is the first of the two;
// one that it skips is moved forward by the change.
std::string LocalTimestamp(const Date& date, int minutes);

// The local date and time of day, to the minute (the seconds dropped), of
// the instant `seconds` after 1970-01-01 00:00 UTC.
Moment LocalMomentOf(long long seconds);

}  // namespace host
