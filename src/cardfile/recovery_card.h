#pragma once
// The cards kept when the program ends with changes no card file has (a
// hang-up, a logout, an unexpected error): card files beside the settings,
// or, where that directory cannot hold one, in the user's state directory
// under a name made from the directory's real path. The next start on the
// directory offers them. Each kept card has a twin that names the card file
// the card came from and what that file was then, so that a loaded kept
// card is saved where it belongs, and a card file changed meanwhile is asked
// about.

#include <filesystem>
#include <string>
#include <vector>

#include "config/settings_record.h"
#include "core/context.h"
#include "host/environment.h"
#include "timecard/sheet.h"

namespace cardfile {

// The first kept card's name. A card kept while another is left for later
// gets the next of HrSlat.R02, HrSlat.R03 and so on, so no kept card ever
// replaces another. Not ".SAV", so neither a plain name given to Save nor
// the user's list of cards meets them.
inline constexpr const char* kRecoveryFileName = "HrSlat.Rec";
// The twin of HrSlat.Rec; HrSlat.N02 is HrSlat.R02's, and so on.
inline constexpr const char* kRecoveryTwinName = "HrSlat.Nam";

// The kept cards of the configuration directory, newest first, then those
// kept for it in the state directory `environment` names, newest first: each
// a full name.
std::vector<std::string> KeptCards(const host::Environment& environment,
                                   const std::filesystem::path& configDir);

// Where a changed card went at the end of the program.
struct Keeping {
  std::string file;  // the kept card as the system names it; "" when none could be written
  std::string why;   // what refused each place tried, "; " between them
};

// Writes the card and its twin, whole or not at all: over `loadedKeptCard`,
// the kept card loaded at this start that the card in memory still is, or
// else under a name no kept card has, in the configuration directory, and
// when that cannot hold it in the state directory `environment` names.
Keeping KeepCard(const host::Environment& environment, const std::filesystem::path& configDir,
                 const config::Settings& settings, const timecard::Sheet& sheet,
                 const std::string& loadedKeptCard);

// Offers the kept cards, newest first: Enter (or a click) loads one, as a
// card no file holds, so it counts as changed, with its figures not yet
// taken as calculated and its card file current again, and ends the offers;
// D discards it after asking once; Esc leaves it for the next start. A kept
// card that cannot be read is named as damaged, and D removes it. The
// loaded kept card's full name, "" when none was loaded.
std::string OfferRecoveryCard(core::Context& context, config::Settings& settings,
                              timecard::Sheet& sheet);

// Once a kept card is saved or given up, its file goes, and its twin.
void RemoveRecoveryCard(const std::string& keptCard);

}  // namespace cardfile
