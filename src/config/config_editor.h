#pragma once
// The configuration editor: name, department, default times and the
// daily-overtime option, saved to "HrSlat.Cfg" with the old file kept as "Old.Cfg".

#include <cstdint>
#include <string>

#include "host/host.h"

namespace config {

void EditSettings(host::Host& host, host::HostHandle window, host::HostHandle keyboard,
                  std::string& employeeName, std::string& department, std::string& defaultIn,
                  std::string& defaultOut, std::string& defaultLunchOut,
                  std::string& defaultLunchIn, std::int16_t& flags);

}  // namespace config
