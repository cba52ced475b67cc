#include "timecard/card_figures.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/text.h"
#include "core/time_arithmetic.h"
#include "host/text.h"

namespace timecard {

namespace {

constexpr int kDailyLimit = 8 * 60;
constexpr int kWeeklyLimit = 40 * 60;
constexpr int kDaysPerWeek = 7;
constexpr std::size_t kRegularWidth = 5;

// A clock slot's time: none for an empty or zero text, except midnight
// spelt "0:00" where a span starts.
struct ClockTime {
  bool given = false;
  int minutes = 0;
};

ClockTime ReadClock(const std::string& text, int slot) {
  const int minutes = core::TextToMinutes(text);
  if (minutes != 0) return {true, minutes};
  return {IsMidnightStart(text, slot), 0};
}

// The time from start to end; an end before its start (both given) ran past
// midnight.
int Span(const ClockTime& start, const ClockTime& end) {
  const int span = end.minutes - start.minutes;
  return span < 0 && start.given && end.given ? span + core::kMinutesPerDay : span;
}

// Where a clock time falls in the day's shift, counted from the arrival; an
// end at the arrival's own clock time a day later is a whole day on.
int IntoShift(const ClockTime& arrival, const ClockTime& time, bool end) {
  const int into =
      ((time.minutes - arrival.minutes) % core::kMinutesPerDay + core::kMinutesPerDay) %
      core::kMinutesPerDay;
  return end && into == 0 && time.minutes != arrival.minutes ? core::kMinutesPerDay : into;
}

bool TypedByHand(const Sheet& card, int d) {
  return card.manualRegular[static_cast<std::size_t>(d)] == 1;
}

DayFigures FigureDay(Sheet& card, int d, const OvertimeRules& rules) {
  auto& slots = card.slots;
  const ClockTime arrival = ReadClock(slots[TimeIn(d)], TimeIn(d));
  const ClockTime lunchStart = ReadClock(slots[LunchOut(d)], LunchOut(d));
  const ClockTime lunchEnd = ReadClock(slots[LunchIn(d)], LunchIn(d));
  const ClockTime leaving = ReadClock(slots[TimeOut(d)], TimeOut(d));
  const bool manualRegular = TypedByHand(card, d);

  DayFigures day;
  // The clock times count only from an arrival to a leaving time.
  const bool counted = arrival.given && leaving.given;
  // The clock times of a day whose regular hours are typed by hand do not
  // count, so only a computed day's are marked.
  day.notCounted = !manualRegular && leaving.given && !arrival.given;
  const int shift = counted ? Span(arrival, leaving) : 0;
  int worked = shift;
  day.impossibleLunch = !manualRegular && lunchStart.given != lunchEnd.given;
  if (counted && lunchStart.given && lunchEnd.given) {
    const int start = IntoShift(arrival, lunchStart, false);
    const int end = IntoShift(arrival, lunchEnd, true);
    // Only the part of the lunch within the shift was time not worked; a
    // lunch whose end comes before its start deducts nothing.
    const int within = start < end ? std::max(0, std::min(end, shift) - start) : 0;
    // A lunch break as long as the day or longer is not deducted.
    if (within > 0 && within < shift) worked -= within;
    if (!manualRegular) day.impossibleLunch = start > end || end > shift;
  }
  day.worked = worked;

  if (manualRegular) {
    day.regular = core::TextToMinutes(slots[Regular(d)]);
    day.overtime = core::TextToMinutes(slots[Overtime(d)]);
  } else {
    const DailySplit split = SplitDay(worked, rules);
    day.regular = split.regular;
    day.overtime = split.overtime;
  }
  day.vacation = core::TextToMinutes(slots[Vacation(d)]);
  day.sick = core::TextToMinutes(slots[Sick(d)]);
  day.holiday = core::TextToMinutes(slots[Holiday(d)]);

  for (int slot = TimeIn(d); slot <= Holiday(d); ++slot)
    slots[slot] = TidiedSlot(slots[slot], slot);
  return day;
}

// Each week's regular hours above 40 become overtime, from its last day back.
// Regular hours typed by hand count toward the 40 but are the user's own, so
// they stay; vacation, sick and holiday hours are no work.
void SplitWeeklyOvertime(CardFigures& figures) {
  for (int first = 1; first <= kDayCount; first += kDaysPerWeek) {
    const int last = first + kDaysPerWeek - 1;
    int regular = 0;
    for (int d = first; d <= last; ++d)
      regular += figures.days[static_cast<std::size_t>(d)].regular;
    int above = regular - kWeeklyLimit;
    for (int d = last; d >= first && above > 0; --d) {
      if (TypedByHand(figures.card, d)) continue;
      DayFigures& day = figures.days[static_cast<std::size_t>(d)];
      const int moved = std::min(above, std::max(day.regular, 0));
      day.regular -= moved;
      day.overtime += moved;
      above -= moved;
    }
  }
}

std::string Total(int minutes) {
  return core::RightAligned(core::MinutesToClock(minutes), kDayTotalWidth);
}

}  // namespace

core::TimeColumn ColumnOf(int slot) {
  const int column = (slot - TimeIn(1)) % 9;
  if (column <= LunchOut(1) - TimeIn(1)) return core::TimeColumn::kClockStart;
  if (column <= TimeOut(1) - TimeIn(1)) return core::TimeColumn::kClockEnd;
  return core::TimeColumn::kHours;
}

DailySplit SplitDay(int worked, const OvertimeRules& rules) {
  if (worked > kDailyLimit && rules.daily) return {kDailyLimit, worked - kDailyLimit};
  return {worked, 0};
}

OvertimeRules RulesOf(const config::Settings& settings) {
  return {settings.DailyOvertime(), settings.WeeklyOvertime()};
}

bool IsMidnightStart(std::string_view text, int slot) {
  return ColumnOf(slot) == core::TimeColumn::kClockStart &&
         host::TrimBlanks(text) == core::kMidnightStart;
}

std::string TidiedSlot(const std::string& text, int slot) {
  if (IsMidnightStart(text, slot)) return std::string(core::kMidnightStart);
  return core::MinutesToClock(core::TextToMinutes(text));
}

CardFigures FigureCard(Sheet card, const OvertimeRules& rules) {
  CardFigures figures{std::move(card), {}};
  auto& slots = figures.card.slots;
  DayFigures sums;
  int grandTotal = 0;
  std::string dayTotals;
  for (int d = 1; d <= kDayCount; ++d) {
    figures.days[static_cast<std::size_t>(d)] = FigureDay(figures.card, d, rules);
  }
  if (rules.weekly) SplitWeeklyOvertime(figures);
  for (int d = 1; d <= kDayCount; ++d) {
    const DayFigures& day = figures.days[static_cast<std::size_t>(d)];
    if (!TypedByHand(figures.card, d)) {
      slots[Regular(d)] = core::RightAligned(core::MinutesToClock(day.regular), kRegularWidth);
      slots[Overtime(d)] = core::MinutesToClock(day.overtime);
    }
    sums.regular += day.regular;
    sums.overtime += day.overtime;
    sums.vacation += day.vacation;
    sums.sick += day.sick;
    sums.holiday += day.holiday;
    grandTotal += day.Total();
    dayTotals += Total(day.Total());
  }
  slots[kRegularTotal] = Total(sums.regular);
  slots[kOvertimeTotal] = Total(sums.overtime);
  slots[kVacationTotal] = Total(sums.vacation);
  slots[kSickTotal] = Total(sums.sick);
  slots[kHolidayTotal] = Total(sums.holiday);
  slots[kDayTotals] = dayTotals + Total(grandTotal);
  return figures;
}

}  // namespace timecard
