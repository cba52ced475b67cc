#pragma once
// A card that was never made or loaded cannot be worked on, printed or saved.

#include "core/context.h"
#include "timecard/sheet.h"

namespace timecard {

// True when `sheet` is empty; the user has then been told to load or make one.
bool RefuseEmptyCard(core::Context& context, const Sheet& sheet);

}  // namespace timecard
