#pragma once
// The day as the worksheet's messages name it.

#include <string>
#include <string_view>

#include "timecard/sheet.h"

namespace timecard {

// Day `day`'s date as the card holds it.
std::string_view DayDate(const Sheet& sheet, int day);

// The weekday of day `day`'s place on the card (1 to 14), counted from
// Sunday: "Sunday" ... "Saturday".
std::string_view WeekdayOfPlace(int day);

// Weekday and the card's date of day `day` (1 to 14): "Monday 14-Dec-26".
std::string DayName(const Sheet& sheet, int day);

}  // namespace timecard
