#include "config/config_editor.h"

namespace config {

void EditSettings(host::Host&, host::HostHandle, host::HostHandle, std::string&, std::string&,
                  std::string&, std::string&, std::string&, std::string&, std::int16_t&) {}

}  // namespace config
