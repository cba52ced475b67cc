/*
 * Calculates the card afresh and compares the result with the card itself, slot by slot, as text.
 */
#include "timecard/figures_check.h"

namespace timecard {

bool FiguresAreCalculated(const Sheet& card, const OvertimeRules& rules) {
  const Sheet figured = FigureCard(card, rules).card;
  for (int slot = TimeIn(1); slot <= kDayTotals; ++slot) {
    if (figured.slots[slot] != card.slots[slot]) return false;
  }
  return true;
}

}  // namespace timecard
