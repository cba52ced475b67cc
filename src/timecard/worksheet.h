#pragma once
// The worksheet: the panel on which the user fills in the card.

#include <string>

#include "config/settings.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace timecard {

// Runs on the worksheet panel until the user leaves it; refuses an empty card.
void WorksheetEntry(core::Context& context, const core::PanelWindow& worksheet,
                    const config::Settings& settings, Sheet& sheet);

// Whether a day field shows other hours than the card holds, or a refused
// text: typing the calculation has not taken in. Only once the worksheet has
// shown this card.
bool HoldsUncountedTyping(host::Host& host, host::HostHandle window, const Sheet& sheet);

// The card as the worksheet shows it: the day fields read as the calculation
// reads them (a field holding a refused text keeps its slot's old time); the
// totals as the last calculation left them.
Sheet ShownCard(host::Host& host, host::HostHandle window, const Sheet& sheet);

}  // namespace timecard
