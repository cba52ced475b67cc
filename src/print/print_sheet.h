#pragma once
// The printed card: one PCL page sent to the printer.

#include "config/settings_record.h"
#include "core/context.h"
#include "host/printer.h"
#include "timecard/sheet.h"

namespace print {

// Prints the card on `printer`; refuses an empty card. A piece the printer
// fails on is sent again once the user has put the printer right; the user
// may instead give up the page. The print job is named after the card
// ("HourSlate 25-Dec-26 Ann Smith"); Esc stops a queue that keeps the program
// waiting. A page the queue took is confirmed in the message window.
void PrintSheet(core::Context& context, host::Printer& printer, const config::Settings& settings,
                const timecard::Sheet& sheet);

}  // namespace print
