#pragma once
// New: an empty card for the period of a chosen Friday.

#include "config/settings_record.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace timecard {

// Runs in the applied "new" panel. Fills the working days with the default
// times of `settings` and takes the name and department back from the
// configuration file; the new card belongs to no file. A cancelled choice
// leaves everything as it was.
void NewCard(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
             Sheet& sheet);

}  // namespace timecard
