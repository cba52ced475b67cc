#include "timecard/card_figures.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/time_arithmetic.h"

namespace timecard {

namespace {

constexpr int kDailyLimit = 8 * 60;
constexpr int kWeeklyLimit = 40 * 60;
constexpr int kDaysPerWeek = 7;

// The time from start to end; an end before its start (both given) ran past
// midnight.
int Span(const CardTime& start, const CardTime& end) {
  const int span = end.minutes - start.minutes;
  return span < 0 && start.Given() && end.Given() ? span + core::kMinutesPerDay : span;
}

// Where a clock time falls in the day's shift, counted from the arrival; an
// end at the arrival's own clock time a day later is a whole day on.
int IntoShift(const CardTime& arrival, const CardTime& time, bool end) {
  const int into =
      ((time.minutes - arrival.minutes) % core::kMinutesPerDay + core::kMinutesPerDay) %
      core::kMinutesPerDay;
  return end && into == 0 && time.minutes != arrival.minutes ? core::kMinutesPerDay : into;
}

DayFigures FigureDay(const CardDay& reading, const OvertimeRules& rules) {
  const CardTime& arrival = reading.In();
  const CardTime& lunchStart = reading.LunchOut();
  const CardTime& lunchEnd = reading.LunchIn();
  const CardTime& leaving = reading.Out();
  const bool manualRegular = reading.manualRegular;

  DayFigures day;
  // The clock times count only from an arrival to a leaving time.
  const bool counted = arrival.Given() && leaving.Given();
  // The clock times of a day whose regular hours are typed by hand do not
  // count, so only a computed day's are marked.
  day.notCounted = !manualRegular && leaving.Given() && !arrival.Given();
  const int shift = counted ? Span(arrival, leaving) : 0;
  int worked = shift;
  day.impossibleLunch = !manualRegular && lunchStart.Given() != lunchEnd.Given();
  if (counted && lunchStart.Given() && lunchEnd.Given()) {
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
    day.regular = reading.Regular().minutes;
    day.overtime = reading.Overtime().minutes;
  } else {
    const DailySplit split = SplitDay(worked, rules);
    day.regular = split.regular;
    day.overtime = split.overtime;
  }
  day.vacation = reading.Vacation().minutes;
  day.sick = reading.Sick().minutes;
  day.holiday = reading.Holiday().minutes;
  return day;
}

// Each week's regular hours above 40 become overtime, from its last day back.
// Regular hours typed by hand count toward the 40 but are the user's own, so
// they stay; vacation, sick and holiday hours are no work.
void SplitWeeklyOvertime(const CardReading& reading, CardFigures& figures) {
  for (int first = 1; first <= kDayCount; first += kDaysPerWeek) {
    const int last = first + kDaysPerWeek - 1;
    int regular = 0;
    for (int d = first; d <= last; ++d)
      regular += figures.days[static_cast<std::size_t>(d)].regular;
    int above = regular - kWeeklyLimit;
    for (int d = last; d >= first && above > 0; --d) {
      if (reading.days[static_cast<std::size_t>(d)].manualRegular) continue;
      DayFigures& day = figures.days[static_cast<std::size_t>(d)];
      const int moved = std::min(above, std::max(day.regular, 0));
      day.regular -= moved;
      day.overtime += moved;
      above -= moved;
    }
  }
}

}  // namespace

DailySplit SplitDay(int worked, const OvertimeRules& rules) {
  if (worked > kDailyLimit && rules.daily) return {kDailyLimit, worked - kDailyLimit};
  return {worked, 0};
}

OvertimeRules RulesOf(const config::Settings& settings) {
  return {settings.DailyOvertime(), settings.WeeklyOvertime()};
}

CardFigures FigureCard(Sheet card, const OvertimeRules& rules) {
  CardFigures figures{std::move(card), {}};
  auto& slots = figures.card.slots;
  DayFigures sums;
  int grandTotal = 0;
  std::string dayTotals;
  const CardReading reading = ReadCard(figures.card);
  for (int d = 1; d <= kDayCount; ++d) {
    const CardDay& read = reading.days[static_cast<std::size_t>(d)];
    figures.days[static_cast<std::size_t>(d)] = FigureDay(read, rules);
    for (std::size_t i = 0; i < read.times.size(); ++i) {
      slots[static_cast<std::size_t>(TimeIn(d)) + i] = SlotText(read.times[i]);
    }
  }
  if (rules.weekly) SplitWeeklyOvertime(reading, figures);
  for (int d = 1; d <= kDayCount; ++d) {
    const DayFigures& day = figures.days[static_cast<std::size_t>(d)];
    if (!reading.days[static_cast<std::size_t>(d)].manualRegular) {
      slots[Regular(d)] = RegularText(day.regular);
      slots[Overtime(d)] = AmountText(day.overtime);
    }
    sums.regular += day.regular;
    sums.overtime += day.overtime;
    sums.vacation += day.vacation;
    sums.sick += day.sick;
    sums.holiday += day.holiday;
    grandTotal += day.Total();
    dayTotals += TotalText(day.Total());
  }
  slots[kRegularTotal] = TotalText(sums.regular);
  slots[kOvertimeTotal] = TotalText(sums.overtime);
  slots[kVacationTotal] = TotalText(sums.vacation);
  slots[kSickTotal] = TotalText(sums.sick);
  slots[kHolidayTotal] = TotalText(sums.holiday);
  slots[kDayTotals] = dayTotals + TotalText(grandTotal);
  return figures;
}

}  // namespace timecard
