#pragma once
// What every operation is given: the host it works through, the clock, the
// environment the program started in, the running program's state and the
// error trap.

#include "core/run_state.h"
#include "core/trap.h"
#include "host/clock.h"
#include "host/environment.h"
#include "host/host.h"

namespace core {

struct Context {
  host::Host& host;
  host::Clock& clock;
  const host::Environment& environment;
  RunState& run;
  Trap& trap;
};

// The window a panel was applied to and the keyboard to read it from.
struct PanelWindow {
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
};

}  // namespace core
