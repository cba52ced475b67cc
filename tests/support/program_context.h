#pragma once
// A fresh running program for flow tests: its state, a test clock and the
// shell's error trap over a TestHost.

#include <filesystem>

#include "core/context.h"
#include "shell/error_trap.h"
#include "support/test_clock.h"
#include "support/test_host.h"

namespace testing_support {

struct ProgramContext {
  explicit ProgramContext(std::filesystem::path configDir = {},
                          host::PanelSizes panels = host::ContractPanels())
      : host(0x0201, std::move(panels)) {
    run.configDir = std::move(configDir);
  }

  host::TestHost host;
  TestClock clock;
  // Nothing set: no test depends on the machine's paper, locale or places.
  host::Environment environment;
  core::RunState run;
  shell::ErrorTrap trap{host, clock, environment, run};
  core::Context context{host, clock, environment, run, trap};
};

}  // namespace testing_support
