#pragma once
// Cards of any period, filled as New fills them, for the time clock's tests.

#include <string>

#include "core/card_date.h"
#include "core/time_arithmetic.h"
#include "print/sample_cards.h"
#include "timecard/card_figures.h"

namespace timeclock_test {

// A card made by New for the period whose Friday is `friday`, with the
// default times 08:00, 12:00, 13:00 and 17:00 on the working days.
inline timecard::Sheet NewCardOf(const core::CalendarDate& friday) {
  timecard::Sheet sheet = testing_support::NewCard();
  sheet.slots[timecard::kPeriodDate] = core::FormatDate(friday.month, friday.day, friday.year);
  sheet.slots[timecard::kDayDates].clear();
  for (int day = 1; day <= timecard::kDayCount; ++day) {
    const core::CalendarDate date = core::AddDays(friday, day - 13);
    sheet.slots[timecard::kDayDates] += core::FormatDate(date.month, date.day, date.year);
  }
  return sheet;
}

// The same card as F9 leaves it.
inline timecard::Sheet CalculatedCardOf(const core::CalendarDate& friday) {
  return timecard::FigureCard(NewCardOf(friday), {}).card;
}

}  // namespace timeclock_test
