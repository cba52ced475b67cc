#pragma once
// The printed card: one PCL page sent to the printer.

#include <cstdint>
#include <string>

#include "host/host.h"
#include "timecard/sheet.h"

namespace print {

void PrintSheet(host::Host& host, const std::string& employeeName, const std::string& department,
                const timecard::Sheet& sheet, std::int16_t flags);

}  // namespace print
