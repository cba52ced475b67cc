#pragma once
// How the worksheet names a day of the card in its messages.

#include <string>

#include "timecard/sheet.h"

namespace timecard {

// Day `day`'s weekday in full and its date as the card holds it: "Monday 14-Dec-26".
std::string DayInFull(const Sheet& sheet, int day);

}  // namespace timecard
