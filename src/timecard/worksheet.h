#pragma once
// The worksheet: the panel on which the user fills in the card.

#include <string>

#include "config/settings.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace timecard {

// Runs on the worksheet panel until the user leaves it; refuses an empty card.
void WorksheetEntry(core::Context& context, const core::PanelWindow& worksheet,
                    const config::Settings& settings, Sheet& sheet);

// The field's text tidied to hh:mm, or five blanks when it is zero.
std::string NormalizeTimeField(host::Host& host, host::HostHandle window, int field);

}  // namespace timecard
