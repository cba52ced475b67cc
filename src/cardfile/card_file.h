#pragma once
// Card files: the card with the employee name and department as 150 text lines.

#include <cstdint>
#include <string>

#include "host/host.h"
#include "timecard/sheet.h"

namespace cardfile {

void SaveSheet(host::Host& host, std::string& currentFile, timecard::Sheet& sheet,
               std::string& employeeName, std::string& department, host::HostHandle window,
               host::HostHandle keyboard);

void LoadSheet(host::Host& host, std::string& currentFile, timecard::Sheet& sheet,
               std::string& employeeName, std::string& department, host::HostHandle window,
               host::HostHandle keyboard, std::int16_t& flags);

}  // namespace cardfile
