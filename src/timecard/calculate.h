#pragma once
// The hours calculation: reads the fourteen day rows from the worksheet panel
// into the card, works out regular hours, overtime and totals, and writes the
// results back to the panel.

#include <cstdint>

#include "host/host.h"
#include "timecard/sheet.h"

namespace timecard {

// `flags` is the settings flag word; only DailyOvertime is read.
void Calculate(host::Host& host, host::HostHandle window, host::HostHandle keyboard, Sheet& sheet,
               std::int16_t flags);

}  // namespace timecard
