#pragma once
// The cards kept when the program is ended from outside (a hang-up, a
// logout) while it held changes no card file has: card files beside the
// settings, offered at the next start.

#include <string>
#include <vector>

#include "config/settings.h"
#include "core/context.h"
#include "timecard/sheet.h"

namespace cardfile {

// The first kept card's name. A card kept while another is left for later
// gets the next of HrSlat.R02, HrSlat.R03 and so on, so no kept card ever
// replaces another. Not ".SAV", so neither a plain name given to Save nor
// the user's list of cards meets them.
inline constexpr const char* kRecoveryFileName = "HrSlat.Rec";

// The kept cards' file names in the configuration directory, newest first.
std::vector<std::string> KeptCards(const std::string& configDir);

// Writes the card to the configuration directory, whole or not at all: over
// `loadedKeptCard`, the kept card loaded at this start that the card in
// memory still is, or else under a name no kept card has. Gives the file
// written as the system names it; raises the file's failure.
std::string WriteRecoveryCard(const std::string& configDir, const config::Settings& settings,
                              const timecard::Sheet& sheet, const std::string& loadedKeptCard);

// Offers the kept cards, newest first: Enter (or a click) loads one, as a
// card no file holds, so it counts as changed, and with its figures not yet
// taken as calculated, and ends the offers; D discards it; Esc leaves it for
// the next start. The loaded kept card's file name, "" when none was loaded.
std::string OfferRecoveryCard(core::Context& context, config::Settings& settings,
                              timecard::Sheet& sheet);

// Once a kept card is saved or given up, its file goes.
void RemoveRecoveryCard(const std::string& configDir, const std::string& keptCard);

}  // namespace cardfile
