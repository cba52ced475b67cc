#pragma once
// Card files: the card with the employee name and department as 150 text lines.

#include "cardfile/card_layout.h"
#include "config/settings.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace cardfile {

// Both run in the applied "Filename" panel and make the typed name the
// current file (settings.currentFile). A card written whole counts as saved.
void SaveSheet(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
               timecard::Sheet& sheet);

// Puts a card read from a file in memory: its slots, marks, name and department.
void TakeCard(Card& card, timecard::Sheet& sheet, config::Settings& settings);

// Takes the card and its name and department from the file; asks again when
// the file does not open.
void LoadSheet(core::Context& context, const core::PanelWindow& panel, config::Settings& settings,
               timecard::Sheet& sheet);

}  // namespace cardfile
