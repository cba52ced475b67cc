#pragma once
// The program's working life: the start panel, then the menu and the
// operations it dispatches to, until Quit.

#include "host/host.h"

namespace shell {

void RunMainLoop(host::Host& host);

}  // namespace shell
