#pragma once
// The hours calculation: reads the fourteen day rows from the worksheet panel
// into the card, works out regular hours, overtime and totals, and writes the
// results back to the panel.

#include <string>

#include "core/context.h"
#include "core/typed_time.h"
#include "timecard/sheet.h"

namespace timecard {

// One day's amounts, in centihours (hundredths of an hour).
struct DayAmounts {
  float worked = 0;  // clock time less lunch, before any overtime is split off
  float regular = 0;
  float overtime = 0;
  float vacation = 0;
  float sick = 0;
  float holiday = 0;
  float Total() const { return regular + overtime + vacation + sick + holiday; }
};

// What a day field's time means: In and Lunch out start a span, Lunch in and
// Out end one, the other five are hours.
core::TimeColumn ColumnOf(int field);

// The reading of what day field `field` shows. Text the user typed over what
// the card filled in (the slot's text, or blanks for a zero slot) is read as
// typed; the card's own text converts as it always did, so that a weekend's
// "00:00" leaving time stays a day not worked.
core::TimeReading ReadDayField(const std::string& fieldText, const Sheet& sheet, int field);

// What the calculation takes into the slot from the field: its reading, or
// the slot's old time while the field holds a refused text.
std::string CountedText(const std::string& fieldText, const Sheet& sheet, int field);

// The day's arithmetic on its tidied slots: worked time less lunch, overtime
// above 8 hours when `dailyOvertime` is on and the regular hours were not
// typed by hand. Writes the day's regular slot (unless typed by hand) and its
// overtime slot.
DayAmounts CalculateDay(Sheet& sheet, int day, bool manualRegular, bool dailyOvertime);

// Reads the fourteen day rows of the worksheet panel into `sheet`, calculates
// them and the totals, and writes the results back to the panel, with each
// day's colours. The caller makes sure no field holds a refused text.
void Calculate(host::Host& host, const core::PanelWindow& worksheet, Sheet& sheet,
               bool dailyOvertime);

}  // namespace timecard
