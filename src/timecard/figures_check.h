#pragma once
// Whether a card's figures are the ones the calculation gives for its times.

#include "timecard/card_figures.h"
#include "timecard/sheet.h"

namespace timecard {

// True when every slot the calculation writes holds what it would write: the
// card was calculated after its last change.
bool FiguresAreCalculated(const Sheet& card, const OvertimeRules& rules);

}  // namespace timecard
