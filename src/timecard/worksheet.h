#pragma once
// The worksheet: the panel on which the user fills in the card.

#include <cstdint>
#include <string>

#include "host/host.h"
#include "timecard/sheet.h"

namespace timecard {

void WorksheetEntry(host::Host& host, host::HostHandle window, const std::string& employeeName,
                    const std::string& department, host::HostHandle keyboard, std::int16_t& flags,
                    Sheet& sheet);

}  // namespace timecard
