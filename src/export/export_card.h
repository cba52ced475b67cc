#pragma once
// Export: the card with its figures (the menu has the card calculated
// first), written under a name the user types, in the format its extension
// chooses. The current card file stays as it is.

#include "config/settings_record.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace card_export {

// Runs in the applied "Filename" panel; refuses an empty card.
void ExportCard(core::Context& context, const core::PanelWindow& panel,
                const config::Settings& settings, const timecard::Sheet& sheet);

}  // namespace card_export
