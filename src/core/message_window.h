#pragma once
// The message window: a few lines in the host's pop-up box, shown until the
// user dismisses it.

#include <initializer_list>
#include <string>

#include "core/context.h"

namespace core {

// Shows the first `count` message lines; returns what dismissed the box (see
// Host::ShowPopup).
int ShowMessage(Context& context, int count);

// Puts `lines` into the message lines from index 0 and shows exactly those.
int ShowMessageLines(Context& context, std::initializer_list<std::string> lines);

}  // namespace core
