#pragma once
// The employee name keeps kNameWidth characters, in the settings file and on
// the card; a longer one (a user's wider panel, a hand-edited card file) is
// cut, and the user is told.

#include <string_view>

#include "core/context.h"

namespace config {

// Shows the message window naming what is kept when `name` (without its
// trailing blanks) is longer than kNameWidth; nothing otherwise.
void TellWhenNameIsCut(core::Context& context, std::string_view name);

}  // namespace config
