#pragma once
// The panel library shipped with the program, used when the configuration
// directory holds none of its own.

#include <string_view>

namespace host {

extern const std::string_view kBuiltinPanelLibrary;

}  // namespace host
