#pragma once
// The printed card: one PCL page sent to the printer.

#include <cstdint>
#include <string>

#include "host/host.h"
#include "host/printer.h"
#include "timecard/sheet.h"

namespace print {

// Prints on the first parallel printer.
void PrintSheet(host::Host& host, const std::string& employeeName, const std::string& department,
                const timecard::Sheet& sheet, std::int16_t flags);

// Prints on `printer`. A piece the printer fails on is sent again once the
// user has put the printer right; the user may instead give up the page.
void PrintSheet(host::Host& host, host::Printer& printer, const std::string& employeeName,
                const std::string& department, const timecard::Sheet& sheet, std::int16_t flags);

}  // namespace print
