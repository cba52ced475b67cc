#pragma once
// New: an empty card for the period of a chosen Friday.

#include <cstdint>
#include <string>

#include "host/host.h"
#include "timecard/sheet.h"

namespace timecard {

void NewCard(host::Host& host, host::HostHandle window, host::HostHandle keyboard, Sheet& sheet,
             std::string& employeeName, std::string& department, const std::string& defaultIn,
             const std::string& defaultLunchOut, const std::string& defaultLunchIn,
             const std::string& defaultOut, std::int16_t& flags);

}  // namespace timecard
