#pragma once
// Card files: the card with the employee name and department as 150 text lines.

#include "config/settings.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace cardfile {

// Both run in the applied "Filename" panel and make the typed name the
// current file (settings.currentFile).
void SaveSheet(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
               const timecard::Sheet& sheet);

// Takes the card and its name and department from the file; asks again when
// the file does not open.
void LoadSheet(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
               timecard::Sheet& sheet);

}  // namespace cardfile
