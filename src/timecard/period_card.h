#pragma once
// The card New makes for a period, wherever it is made from.

#include <cstdint>

#include "config/settings_record.h"
#include "timecard/sheet.h"

namespace timecard {

// Makes `sheet` the card of the period whose second week ends on the Friday
// `friday` (a day number): its dates, the working days filled with the
// default times of `settings`, every other slot of the days and every
// figure empty, no hours typed by hand. Slots before the period's and the
// state are the caller's.
void FillPeriodCard(Sheet& sheet, std::int32_t friday, const config::Settings& settings);

}  // namespace timecard
