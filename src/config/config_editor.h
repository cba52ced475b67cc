#pragma once
// The configuration editor: name, department, default times and the two
// overtime options, saved to "HrSlat.Cfg" with the old file kept as "Old.Cfg".

#include "config/settings_record.h"
#include "core/context.h"

namespace config {

// Runs in the applied "config" panel; changes the persistent part of `settings`.
void EditSettings(core::Context& context, const core::PanelWindow& panel, Settings& settings);

}  // namespace config
