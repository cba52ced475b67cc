#pragma once
// The hours calculation on the card alone, without a screen: from the texts
// the day slots hold and the overtime rules to every figure F9 writes, with
// what the worksheet marks on each day. Amounts are whole minutes, so every
// total is the sum of the day figures shown.

#include <array>

#include "config/settings_record.h"
#include "core/time_arithmetic.h"
#include "timecard/card_reading.h"
#include "timecard/sheet.h"

namespace timecard {

// The overtime options the calculation follows, one member per rule.
struct OvertimeRules {
  bool daily = false;  // worked time above 8 hours in a day is overtime
  // Regular hours above 40 in a week (days 1 to 7, 8 to 14: Sunday to
  // Saturday) are overtime, taken from the week's latest calculated days;
  // with `daily` too, only what a day keeps as regular counts toward the 40.
  bool weekly = false;
};

OvertimeRules RulesOf(const config::Settings& settings);

// Worked minutes as the daily rule splits them: above 8 hours overtime when
// the rule is on.
struct DailySplit {
  int regular = 0;
  int overtime = 0;
};
DailySplit SplitDay(int worked, const OvertimeRules& rules);

// One day's figures, in minutes, and its marks.
struct DayFigures {
  int worked = 0;  // clock time less lunch, before any overtime is split off
  int regular = 0;
  int overtime = 0;
  int vacation = 0;
  int sick = 0;
  int holiday = 0;
  // A leaving time without an arrival: the clock times count nothing.
  bool notCounted = false;
  // A lunch that cannot have been (one end only, an end before its start, a
  // leaving time before its end): counted as given, but worth a look.
  bool impossibleLunch = false;

  int Total() const { return regular + overtime + vacation + sick + holiday; }
  // More hours than a day has: the calculation on the worksheet refuses it.
  bool AboveWholeDay() const { return Total() > core::kMinutesPerDay; }
};

struct CardFigures {
  // The card with slots 5 to 136 as the calculation writes them: tidied day
  // slots, regular (unless typed by hand), overtime, the totals and the day
  // totals. Every other slot, the marks and the state as given.
  Sheet card;
  std::array<DayFigures, kDayCount + 1> days{};  // entry 0 unused

  // The first day (1 to 14) for which `test` holds, 0 when none does.
  template <typename Test>
  int FirstDay(Test test) const {
    for (int d = 1; d <= kDayCount; ++d) {
      if (test(days[static_cast<std::size_t>(d)])) return d;
    }
    return 0;
  }
};

// What F9 gives for `card`, whose day slots hold card texts (as stored, or as
// the worksheet's reading put them there), read as card_reading.h reads them.
CardFigures FigureCard(Sheet card, const OvertimeRules& rules);

}  // namespace timecard
