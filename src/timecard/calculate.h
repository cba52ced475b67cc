#pragma once
// The hours calculation: reads the fourteen day rows from the worksheet panel
// into the card, works out regular hours, overtime and totals, and writes the
// results back to the panel.

#include <string>

#include "core/context.h"
#include "timecard/sheet.h"

namespace timecard {

// One day's amounts, in centihours (hundredths of an hour).
struct DayAmounts {
  float regular = 0;
  float overtime = 0;
  float vacation = 0;
  float sick = 0;
  float holiday = 0;
  float Total() const { return regular + overtime + vacation + sick + holiday; }
};

// What the calculation takes into a day slot from the text its field shows.
std::string CountedText(const std::string& fieldText);

// The day's arithmetic on its tidied slots: worked time less lunch, overtime
// above 8 hours when `dailyOvertime` is on and the regular hours were not
// typed by hand. Writes the day's regular slot (unless typed by hand) and its
// overtime slot.
DayAmounts CalculateDay(Sheet& sheet, int day, bool manualRegular, bool dailyOvertime);

// Reads the fourteen day rows of the worksheet panel into `sheet`, calculates
// them and the totals, and writes the results back to the panel.
void Calculate(host::Host& host, const core::PanelWindow& worksheet, Sheet& sheet,
               bool dailyOvertime);

}  // namespace timecard
