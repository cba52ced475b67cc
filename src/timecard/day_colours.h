#pragma once
// The colours of a day's hours on the worksheet: regular hours typed by hand,
// and a day whose worked time is too long to be meant (5:00 typed for 5 pm
// counts past midnight), shown in the warning colour on the field that holds
// those hours, so that it is seen before the card is printed.

#include "host/host.h"
#include "timecard/calculate.h"
#include "timecard/sheet.h"

namespace timecard {

// Display attributes of the hours fields.
inline constexpr int kTypedByHand = 4;  // red: regular hours typed by hand
inline constexpr int kComputed = 0x0E;  // yellow: regular hours the calculation gave
inline constexpr int kPlainHours = 0x0F;
inline constexpr int kOverlong = 4;  // the warning colour, as hours typed by hand

// Colours day `day`'s regular and overtime fields for the amounts its
// calculation gave.
void ShowDayColours(host::Host& host, host::HostHandle window, const Sheet& sheet, int day,
                    const DayAmounts& amounts);

// Colours every day of a card the worksheet shows afresh (New, Load), as its
// calculation would.
void ShowCardColours(host::Host& host, host::HostHandle window, const Sheet& sheet,
                     bool dailyOvertime);

}  // namespace timecard
