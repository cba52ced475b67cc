#include "cardfile/card_file.h"

namespace cardfile {

void SaveSheet(host::Host&, std::string&, timecard::Sheet&, std::string&, std::string&,
               host::HostHandle, host::HostHandle) {}

void LoadSheet(host::Host&, std::string&, timecard::Sheet&, std::string&, std::string&,
               host::HostHandle, host::HostHandle, std::int16_t&) {}

}  // namespace cardfile
