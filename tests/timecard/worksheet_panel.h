#pragma once
// A running program's context on a TestHost, with the worksheet panel
// applied to its worksheet window.

#include <string>

#include "support/program_context.h"

namespace timecard_test {

struct WorksheetPanel {
  WorksheetPanel() {
    window = host.NewWindow("Input", 25, 80);
    host.ApplyPanel(host.NewPanel(), window, "worksht", window, keyboard);
  }
  std::string Field(int field) const { return host.FieldText(window, field); }
  // How often `operation` was called on `field` of the worksheet window.
  int Calls(const std::string& operation, int field) const {
    const std::string call = operation + " " + std::to_string(window) + " " + std::to_string(field);
    int count = 0;
    for (const std::string& entry : host.log) {
      if (entry.rfind(call, 0) == 0 && (entry.size() == call.size() || entry[call.size()] == ' ')) {
        ++count;
      }
    }
    return count;
  }

  core::PanelWindow Worksheet() const { return {window, keyboard}; }

  testing_support::ProgramContext program;
  host::TestHost& host = program.host;
  host::HostHandle window = 0;
  host::HostHandle keyboard = 0;
};

}  // namespace timecard_test
