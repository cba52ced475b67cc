#pragma once
// Card files: the card with the employee name and department as 150 text lines.

#include <optional>
#include <string>

#include "cardfile/card_layout.h"
#include "config/settings_record.h"
#include "core/context.h"
#include "host/failure.h"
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

// What a name that was to be read as a card file is when it is no file at
// all, for Load and the command line alike: "That is not a card file: it is
// a directory"; nothing for any other failure.
std::optional<std::string> NotACardFile(const host::Failure& failure);

}  // namespace cardfile
