#pragma once
// The message window: a few lines in the host's pop-up box, shown until the
// user dismisses it.

#include <initializer_list>
#include <string>
#include <vector>

#include "core/context.h"

namespace core {

// What dismissed the message window, as ShowMessage returns it.
inline constexpr int kAnsweredEnter = 13;
inline constexpr int kAnsweredEscape = 27;

// Shows the first `count` message lines; returns what dismissed the box (see
// Host::ShowPopup), which may also be `letter` when one is given.
int ShowMessage(Context& context, int count, int letter = 0);

// Puts `lines` into the message lines from index 0 and shows exactly those.
int ShowMessageLines(Context& context, std::initializer_list<std::string> lines, int letter = 0);
// The same for lines put together first.
int ShowMessageLines(Context& context, const std::vector<std::string>& lines, int letter = 0);

// A question in the message window: true when the user answers with Enter;
// Esc, Q or a click answer no.
bool AskMessageLines(Context& context, std::initializer_list<std::string> lines);

}  // namespace core
