#pragma once
// The worksheet: the panel on which the user fills in the card.

#include <string>

#include "config/settings_record.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace timecard {

// Runs on the worksheet panel until the user leaves it; refuses an empty card.
void WorksheetEntry(core::Context& context, const core::PanelWindow& worksheet,
                    const config::Settings& settings, Sheet& sheet);

// Whether the card holds typing the calculation has not taken in: a day field
// that shows other hours than the card holds, or a refused text (once the
// worksheet has shown this card), or, on a card that came back from the kept
// file, figures that are not the calculation's.
bool HoldsUncountedTyping(host::Host& host, host::HostHandle window,
                          const config::Settings& settings, const Sheet& sheet);

// What a use of the card's figures needs first.
enum class FiguresUse {
  kCardStays,   // the card does not go out
  kAsTyped,     // a card file: the card as it stands, once its typing is counted
  kCalculated,  // the page and the export show the figures: the card must be calculated
};

// Before the card goes out: when it holds uncounted typing (or, for
// kCalculated, figures other than the calculation's) asks whether to
// calculate it; Enter calculates. False when the user goes back to the menu
// or the calculation refuses a time, which is then named.
bool CalculateBeforeUse(core::Context& context, const core::PanelWindow& worksheet,
                        const config::Settings& settings, Sheet& sheet, FiguresUse use);

// The card as the worksheet shows it: the day fields read as the calculation
// reads them (a field holding a refused text keeps its slot's old time); the
// totals as the last calculation left them.
Sheet ShownCard(host::Host& host, host::HostHandle window, const Sheet& sheet);

}  // namespace timecard
