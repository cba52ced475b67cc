#pragma once
// The card kept when the program is ended from outside (a hang-up, a
// logout) while it held changes no card file has: a card file beside the
// settings, offered at the next start.

#include <string>

#include "config/settings.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace cardfile {

// The program's own name stem, as the settings file has it; not ".SAV", so
// neither a plain name given to Save nor the user's list of cards meets it.
inline constexpr const char* kRecoveryFileName = "HrSlat.Rec";

// Writes the card to the configuration directory, whole or not at all;
// raises the file's failure.
void WriteRecoveryCard(const std::string& configDir, const config::Settings& settings,
                       const timecard::Sheet& sheet);

// When a kept card is there, offers it: Enter (or a click) loads it, as a
// card no file holds, so it counts as changed, and with its figures not yet
// taken as calculated; D discards it; Esc leaves it
// for the next start. True when it was loaded.
bool OfferRecoveryCard(core::Context& context, config::Settings& settings, timecard::Sheet& sheet);

// Once the kept card is saved or given up, nothing is left to recover.
void RemoveRecoveryCard(const std::string& configDir);

}  // namespace cardfile
