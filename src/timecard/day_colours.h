#pragma once
// The colours of a day's hours on the worksheet: regular hours typed by hand,
// and a day worth a look shown in the warning colour on the field that holds
// its hours, so that it is seen before the card is printed: a worked time too
// long to be meant (5:00 typed for 5 pm counts past midnight), a leaving time
// without an arrival, a lunch that cannot have been.

#include "host/host.h"
#include "timecard/card_figures.h"
#include "timecard/sheet.h"

namespace timecard {

// Display attributes of the hours fields.
inline constexpr int kManualRegular = 4;  // red: regular hours typed by hand
inline constexpr int kComputed = 0x0E;    // yellow: regular hours the calculation gave
inline constexpr int kPlainHours = 0x0F;
inline constexpr int kOverlong = 4;  // the warning colour, as hours typed by hand

// Whether day `day` is worth a look: shown in the warning colour, and named
// by the calculation. Regular hours typed by hand count instead of the clock
// times, so such a day never is.
bool WorthALook(const Sheet& sheet, int day, const DayFigures& figures);

// Colours day `day`'s regular and overtime fields for the figures its
// calculation gave.
void ShowDayColours(host::Host& host, host::HostHandle window, const Sheet& sheet, int day,
                    const DayFigures& figures);

// Colours every day of a card the worksheet shows afresh (New, Load), as its
// calculation would.
void ShowCardColours(host::Host& host, host::HostHandle window, const Sheet& sheet,
                     const OvertimeRules& rules);

}  // namespace timecard
