#pragma once
// A day of more hours than a day has: the calculation refuses the card on
// every path (F9, the punch, the export, the report) until it is mended.

#include <string>

#include "timecard/card_figures.h"
#include "timecard/sheet.h"

namespace timecard {

// The first day (1 to 14) above 24 hours in all, 0 when none is.
int OverfullDay(const CardFigures& figures);

// F9's words for it: "Monday 14-Dec-26 comes to more than 24 hours".
std::string OverfullDayText(const Sheet& sheet, int day);

}  // namespace timecard
