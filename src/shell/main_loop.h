#pragma once
// The program's working life: the start panel, then the menu and the
// operations it dispatches to, until Quit.

#include "core/context.h"

namespace shell {

void RunMainLoop(core::Context& context);

}  // namespace shell
