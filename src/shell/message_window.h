#pragma once
// The message window: a few lines in the host's pop-up box, shown until the
// user dismisses it.

#include <initializer_list>
#include <string>

#include "host/host.h"

namespace shell {

// Shows lines[0..count-1]; returns what dismissed the box (see Host::ShowPopup).
int ShowMessage(host::Host& host, const host::PopupLines& lines, int count);

// Puts `lines` into MessageLines from index 0 and shows exactly those.
int ShowMessageLines(host::Host& host, std::initializer_list<std::string> lines);

}  // namespace shell
