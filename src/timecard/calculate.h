#pragma once
// The hours calculation on the worksheet, in three steps: read the card from
// the panel, work out its figures (card_figures.h), and write them back with
// each day's colours.

#include <string>

#include "core/context.h"
#include "core/typed_time.h"
#include "timecard/card_figures.h"
#include "timecard/sheet.h"

namespace timecard {

// The reading of what day field `field` shows. What the card put there (the
// slot as ShownText shows it) is the card's own text, tidied; text the user
// typed over it is read as typed, so that midnight typed over an empty field
// is midnight. Typing into the overtime of a day whose overtime is
// calculated is refused.
core::TimeReading ReadDayField(const std::string& fieldText, const Sheet& sheet, int field);

// What the calculation takes into the slot from the field: its reading, or
// the slot's old text while the field holds a refused text.
std::string CountedText(const std::string& fieldText, const Sheet& sheet, int field);

// Step one: the card with its day slots as the worksheet's fields count.
Sheet ReadWorksheetCard(host::Host& host, host::HostHandle window, const Sheet& sheet);

// The three steps under the progress window: reads the day fields, works out
// the figures, takes them into `sheet` and writes them back, zero as empty
// fields, with each day's colours. Returns the figures, marks and all. The
// caller makes sure no field holds a refused text.
CardFigures Calculate(host::Host& host, const core::PanelWindow& worksheet, Sheet& sheet,
                      const OvertimeRules& rules);

}  // namespace timecard
