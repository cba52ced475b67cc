/*
 * Turns tracked intervals into one record per day worked. The intervals are sorted, merged where
 * they touch, and cut into shifts at long gaps; shifts that start on one date are then joined, and
 * DayOf reduces each group to clock times, a lunch and minutes worked. No intervals give no days.
 */
#include "timeclock/tracked_days.h"

#include <algorithm>
#include <tuple>

#include "core/time_arithmetic.h"
#include "host/local_time.h"

namespace timeclock {

namespace {

// In seconds; TrackedDays keeps `end` from falling before `start`.
struct Span {
  long long start;
  long long end;
};

constexpr long long kSecondsPerMinute = 60;

std::string ClockOf(long long seconds) {
  const host::Moment local = host::LocalMomentOf(seconds);
  return core::MinutesToClock(local.time.hour * 60 + local.time.minute);
}

core::CalendarDate DateOf(long long seconds) {
  const host::Moment local = host::LocalMomentOf(seconds);
  return {local.date.year, local.date.month, local.date.day};
}

bool SameDate(const core::CalendarDate& one, const core::CalendarDate& other) {
  return std::tie(one.year, one.month, one.day) == std::tie(other.year, other.month, other.day);
}

// Needs at least one span, in time order. The largest gap becomes the lunch, the first of equals
// winning: 08:00-12:00, 12:30-15:00 and 15:10-17:00 give lunch 12:00 to 12:30, two gaps and 500
// minutes worked.
TrackedDay DayOf(const std::vector<Span>& spans) {
  TrackedDay day;
  day.date = DateOf(spans.front().start);
  day.in = ClockOf(spans.front().start);
  day.out = ClockOf(spans.back().end);
  day.gaps = static_cast<int>(spans.size()) - 1;
  long long worked = 0;
  std::size_t lunch = 0;  // the span the largest gap follows
  for (std::size_t i = 0; i < spans.size(); ++i) {
    worked += spans[i].end - spans[i].start;
    if (i + 1 < spans.size() &&
        spans[i + 1].start - spans[i].end > spans[lunch + 1].start - spans[lunch].end) {
      lunch = i;
    }
  }
  if (spans.size() > 1) {
    day.lunchOut = ClockOf(spans[lunch].end);
    day.lunchIn = ClockOf(spans[lunch + 1].start);
  }
  // Rounded once, on the sum of seconds: 89 seconds make 1 minute, 90 make 2.
  day.worked = static_cast<int>((worked + kSecondsPerMinute / 2) / kSecondsPerMinute);
  return day;
}

}  // namespace

std::vector<TrackedDay> TrackedDays(std::vector<card_export::TrackedInterval> finished,
                                    long long gapSeconds) {
  std::sort(finished.begin(), finished.end(),
            [](const auto& one, const auto& other) { return one.start < other.start; });
  // The intervals, those that touch or overlap made one, cut into shifts.
  std::vector<std::vector<Span>> shifts;
  for (const card_export::TrackedInterval& interval : finished) {
    // Each interval must have an end; one that lies before the start counts as zero length.
    const Span span{interval.start, std::max(interval.start, *interval.end)};
    if (!shifts.empty() && span.start <= shifts.back().back().end) {
      // The later end is kept, since an interval may lie wholly inside the one before.
      shifts.back().back().end = std::max(shifts.back().back().end, span.end);
    } else if (!shifts.empty() && span.start - shifts.back().back().end < gapSeconds) {
      // A gap of exactly gapSeconds already starts a new shift.
      shifts.back().push_back(span);
    } else {
      shifts.push_back({span});
    }
  }
  // A day's shifts, when it began more than one, are its intervals together.
  std::vector<std::vector<Span>> days;
  for (std::vector<Span>& shift : shifts) {
    // The date is that of the shift's start, so a shift from 22:00 to 06:00 stays whole on the day
    // it began.
    if (!days.empty() && SameDate(DateOf(days.back().front().start), DateOf(shift.front().start))) {
      days.back().insert(days.back().end(), shift.begin(), shift.end());
    } else {
      days.push_back(std::move(shift));
    }
  }
  std::vector<TrackedDay> tracked;
  for (const std::vector<Span>& spans : days) tracked.push_back(DayOf(spans));
  return tracked;
}

}  // namespace timeclock
