#pragma once
// A typed time that was refused, shown in the message window: the text, the
// forms that work and, when the refusal stopped a step, which one.

#include <string>

#include "core/context.h"
#include "core/typed_time.h"

namespace core {

// The refusal of a field the user just left or accepted.
void ShowTimeRefusal(Context& context, const TimeReading& reading);

// The refusal that keeps `notDone` (one line: what did not happen) from running.
void ShowTimeRefusal(Context& context, const TimeReading& reading, const std::string& notDone);

}  // namespace core
